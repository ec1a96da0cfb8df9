// The application object of the suite's window programs (target platform_ui).
#pragma once

#include <QApplication>
#include <functional>

namespace plat {

// A QApplication whose event delivery stops at a failed allocation: the
// event's work ends there, the program's own out-of-memory message is shown
// (the handler given), and the program goes on with its data as the work
// left it. Each program's command dispatch catches the same failure itself;
// this catches it in everything else an event runs (typing into a grid, a
// dialog's own buttons, timers).
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv, std::function<void()> onOutOfMemory);
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    std::function<void()> onOutOfMemory_;
};

}  // namespace plat
