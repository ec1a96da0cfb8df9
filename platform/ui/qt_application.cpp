/*
 * Delivers events inside RunReportingOutOfMemory, so that running out of memory in a handler is
 * reported through the given callback, or on stderr without one.
 */
#include "platform/qt_application.h"

#include <cstdio>
#include <new>

#include "platform/out_of_memory.h"

namespace plat {

GuardedApplication::GuardedApplication(int& argc, char** argv, std::function<void()> onOutOfMemory)
    : QApplication(argc, argv), onOutOfMemory_(std::move(onOutOfMemory)) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    const bool finished =
        RunReportingOutOfMemory([&] { handled = QApplication::notify(receiver, event); },
                                [&] {
                                    // Calling an empty std::function would throw, hence the test.
                                    if (onOutOfMemory_) {
                                        onOutOfMemory_();
                                    } else {
                                        std::fputs("Out of memory.\n", stderr);
                                    }
                                });
    // A delivery that did not finish counts as not handled.
    return finished && handled;
}

}  // namespace plat
