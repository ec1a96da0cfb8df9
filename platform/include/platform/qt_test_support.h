// Helpers for GoogleTest binaries that test Qt windows offscreen (target
// platform_ui; run with QT_QPA_PLATFORM=offscreen, which is also the
// default these helpers set when nothing else is set).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QApplication;

namespace plat::qtest {

// The process's QApplication, created on first use and kept for the life of
// the test binary.
QApplication* application();

// The child of parent whose object name is the numeric control id ("1001").
QWidget* find_control(QWidget* parent, int id);
template <class T>
T* control(QWidget* parent, int id) {
    return qobject_cast<T*>(find_control(parent, id));
}

// Runs action on the next modal window that appears (a dialog or a message
// box), from the event loop of that window. Waits registered earlier are
// served first. The wait gives up after timeout_ms of an event loop that
// turned with no window coming (time the loop is held, a window still being
// built, does not count); a window that comes after that, while the same
// test runs, is closed (rejected) and the test fails with a message naming
// the window and the test, so that nothing is left waiting for an answer.
void when_modal(std::function<void(QWidget*)> action, int timeout_ms = 5000);

// Calls then() once done() holds, or once timeout_ms have passed, polling
// from the event loop that runs now; for a window that fills in the
// background (a file dialog reading its folder). The polling ends with owner.
// Unlike a wait inside a when_modal action, it runs no event loop of its own.
void when_ready(QObject* owner, std::function<bool()> done, std::function<void()> then,
                int timeout_ms = 3000);

// Answers the next modal QMessageBox with the button for result (kIdYes, ...),
// remembering its text in *text when given. Waits as when_modal does.
void answer_message_box(int result, QString* text = nullptr, int timeout_ms = 5000);

// What could not be done since the last call: for each answer_message_box
// that found no box in time (or no button for its result) that result, for
// each when_modal that timed out a 0. Empties the list.
std::vector<int> take_unanswered();

}  // namespace plat::qtest
