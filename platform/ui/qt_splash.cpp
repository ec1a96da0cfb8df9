#include "platform/qt_splash.h"

#include <QApplication>
#include <QEvent>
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

bool SplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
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
