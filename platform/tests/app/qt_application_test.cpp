// The window programs' application object: an event whose work runs out of
// memory ends with the program's message, and the program goes on.
#include "platform/qt_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <vector>

#include "testsupport/alloc_failure.h"

namespace {

// Takes user events; the first one's work cannot have its buffer.
class Receiver : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (++taken == 1) {
            testsupport::FailAllocations fail(0);
            std::vector<char> buffer(1024);
        }
        ++finished;
        return true;
    }
    int taken = 0, finished = 0;
};

TEST(GuardedApplication, AnEventThatRunsOutOfMemoryEndsWithTheProgramsMessage) {
    static int argc = 1;
    static char name[] = "platform_app_tests";
    static char* argv[] = {name, nullptr};
    int reports = 0;
    plat::GuardedApplication app(argc, argv, [&reports] { ++reports; });
    Receiver receiver;

    QEvent first(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &first));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(receiver.finished, 0);

    // Posted events after it are delivered as usual.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.taken, 2);
    EXPECT_EQ(receiver.finished, 1);
    EXPECT_EQ(reports, 1);
}

}  // namespace
