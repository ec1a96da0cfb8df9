// The start-up splash window a program shows over its main window (target
// platform_ui): centred on its owner (or the screen), hidden when its time
// has passed on the platform's tick (tests drive it with
// plat::clock_advance_tick) or at the first key or mouse button, which it
// takes so that the program never sees it (a shortcut key runs no command
// either). A program paints its own picture.
#pragma once

#include <QWidget>
#include <cstdint>

namespace plat {

class SplashWindow : public QWidget {
  public:
    void HideSplash();

  protected:
    SplashWindow(QWidget* parent, QSize size, int milliseconds);
    ~SplashWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called as the splash hides, before it closes.
    virtual void OnHidden() {}

  private:
    std::uint64_t start_ = 0;
};

}  // namespace plat
