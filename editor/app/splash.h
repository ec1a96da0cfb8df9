// The start-up splash window: our own picture over the main window, hidden
// when 5,000 ms have passed on the platform's tick (tests drive it with
// plat::clock_advance_tick) or at the first key or mouse button, which it
// takes so that the program never sees it.
#pragma once

#include <QWidget>
#include <cstdint>

namespace recbench {

class ClSplashWnd : public QWidget {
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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit ClSplashWnd(QWidget* parent);
    ~ClSplashWnd() override;
    std::uint64_t start_ = 0;
};

}  // namespace recbench
