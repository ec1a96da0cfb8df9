#include "platform/qt_splash.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "platform/clock.h"

namespace plat {

SplashWindow::SplashWindow(QWidget* parent, QSize size, int milliseconds)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    const QRect owner = parent && parent->isVisible() ? parent->frameGeometry()
                        : QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 800, 600);
    move(owner.center() - rect().center());
    qApp->installEventFilter(this);
    start_ = tick_count64();
    // The tick is looked at often, so that a test's clock is followed.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, milliseconds] {
        if (tick_count64() - start_ >= static_cast<std::uint64_t>(milliseconds)) HideSplash();
    });
    timer->start(50);
}

SplashWindow::~SplashWindow() {
    qApp->removeEventFilter(this);
}

void SplashWindow::HideSplash() {
    qApp->removeEventFilter(this);
    OnHidden();
    close();
    if (QWidget* owner = parentWidget()) owner->update();
}

namespace {

// Takes the rest of a keystroke whose modifier key hid the splash: the keys
// pressed while that modifier is held (Ctrl+O, Alt+F) would otherwise run
// their command once the splash is gone. Ends at the modifier's release or a
// mouse button.
class ChordTaker : public QObject {
  public:
    explicit ChordTaker(int modifier) : QObject(qApp), modifier_(modifier) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                event->accept();
                return true;
            case QEvent::KeyPress:
                return true;
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == modifier_) End();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
                End();
                return false;
            default:
                return false;
        }
    }

  private:
    void End() {
        qApp->removeEventFilter(this);
        deleteLater();
    }
    int modifier_;
};

bool IsModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

bool SplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Asked before a key can run a shortcut (a menu command, a
            // mnemonic): taken here, so the key press that follows comes as
            // a plain key, which hides the splash and goes no further.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (const int key = static_cast<QKeyEvent*>(event)->key(); IsModifierKey(key))
                new ChordTaker(key);
            HideSplash();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            HideSplash();
            return true;
        default:
            return false;
    }
}

}  // namespace plat
