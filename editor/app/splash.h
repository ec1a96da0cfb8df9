// The start-up splash window: our own picture over the main window, hidden
// when 5,000 ms have passed on the platform's tick (tests drive it with
// plat::clock_advance_tick) or at the first key or mouse button, which it
// takes so that the program never sees it.
#pragma once

#include "platform/qt_splash.h"

namespace recbench {

class ClSplashWnd : public plat::SplashWindow {
    Q_OBJECT
  public:
    static constexpr int kMilliseconds = 5000;
    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget* parent);
    // The live splash, or null.
    static ClSplashWnd* Current();
    void HideSplashScreen();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void OnHidden() override;

  private:
    explicit ClSplashWnd(QWidget* parent);
    ~ClSplashWnd() override;
};

}  // namespace recbench
