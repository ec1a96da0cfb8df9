// The offscreen application and the control lookup of the window tests.
// Apart from the watchers (qt_test_support.cpp), which report to the running
// test, so that a program that only needs an application object (a
// benchmark) does not take in the test framework.
#include <QApplication>
#include <cstdlib>

#include "platform/qt_test_support.h"

namespace plat::qtest {

QApplication* application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "orvane-tests";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the test binary: Qt allows one application object.
    return new QApplication(argc, argv);
}

QWidget* find_control(QWidget* parent, int id) {
    if (!parent) return nullptr;
    return parent->findChild<QWidget*>(QString::number(id));
}

}  // namespace plat::qtest

// Under the leak checker: the font library keeps caches for the life of the
// process, which the checker would otherwise report from every Qt test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
