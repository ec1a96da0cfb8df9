// The start-up splash window: a picture of our own over the main window,
// closed after 2 seconds on the platform tick or by the first key or mouse
// button (which it takes).
#pragma once

#include "platform/qt_splash.h"

namespace recshift {

class CHVPSplashWnd : public plat::SplashWindow {
    Q_OBJECT
  public:
    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget* parent);
    // The live splash, or null.
    static CHVPSplashWnd* Current();
    static constexpr int kMilliseconds = 2000;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit CHVPSplashWnd(QWidget* parent);
    ~CHVPSplashWnd() override;
};

}  // namespace recshift
