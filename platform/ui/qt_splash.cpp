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
// their command once the splash is gone. Ends at the modifier's release, at
// a key pressed without it (its release went elsewhere), at a mouse button
// or when the program loses the keyboard.
class ChordTaker : public QObject {
  public:
    ChordTaker(int key, Qt::KeyboardModifier held) : QObject(qApp), key_(key), held_(held) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                if (!(static_cast<QKeyEvent*>(event)->modifiers() & held_)) {
                    End();
                    return false;
                }
                event->accept();
                return true;
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == key_) End();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::ApplicationDeactivate:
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
    int key_;
    Qt::KeyboardModifier held_;
};

// The modifier a key holds, or NoModifier for any other key.
Qt::KeyboardModifier HeldModifier(int key) {
    switch (key) {
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Meta:
            return Qt::MetaModifier;
        case Qt::Key_AltGr:
            return Qt::GroupSwitchModifier;
        default:
            return Qt::NoModifier;
    }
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
            if (const int key = static_cast<QKeyEvent*>(event)->key();
                HeldModifier(key) != Qt::NoModifier)
                new ChordTaker(key, HeldModifier(key));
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
