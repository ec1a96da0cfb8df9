/*
 * Shows a start-up picture over the main window and takes it away after a set span of ticks or at
 * the first key or button press. ShowSplashScreen makes the one live window and does nothing
 * unless EnableSplashScreen(true) came before it. The constructor puts an event filter on the
 * whole application and starts a polling timer, and both end in HideSplashScreen. g_current is the
 * shared mark that a splash is up.
 */
#include "splash.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/clock.h"

namespace recbench {

namespace {

bool g_enabled = false;
ClSplashWnd* g_current = nullptr;

}  // namespace

void ClSplashWnd::EnableSplashScreen(bool enable) {
    g_enabled = enable;
}

ClSplashWnd* ClSplashWnd::Current() {
    return g_current;
}

void ClSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!g_enabled || g_current != nullptr) return;
    g_current = new ClSplashWnd(parent);
    g_current->show();
}

ClSplashWnd::ClSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(360, 220);
    const QRect owner = parent && parent->isVisible() ? parent->frameGeometry()
                        : QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 800, 600);
    move(owner.center() - rect().center());
    // Set on the application object, so a key or click meant for another widget passes through
    // eventFilter first.
    qApp->installEventFilter(this);
    start_ = plat::tick_count64();
    // Timer 1: the tick is looked at often, so a test's clock is followed.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (plat::tick_count64() - start_ >= kMilliseconds) HideSplashScreen();
    });
    timer->start(50);
}

ClSplashWnd::~ClSplashWnd() {
    // Repeats the clean-up for a splash destroyed without HideSplashScreen, for example together
    // with its parent.
    qApp->removeEventFilter(this);
    if (g_current == this) g_current = nullptr;
}

void ClSplashWnd::HideSplashScreen() {
    // The filter and g_current go first because WA_DeleteOnClose frees the window later, from the
    // event loop. Until then Current() already answers null and the next key is no longer taken.
    qApp->removeEventFilter(this);
    if (g_current == this) g_current = nullptr;
    close();
    if (QWidget* owner = parentWidget()) owner->update();
}

bool ClSplashWnd::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            HideSplashScreen();
            return true;
        default:
            return false;
    }
}

void ClSplashWnd::paintEvent(QPaintEvent*) {
    // The program's own start-up picture: a grid of records on a dark field.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(30, 70, 60));
    g.setColorAt(1, QColor(10, 30, 26));
    p.fillRect(rect(), g);
    p.setPen(QColor(110, 200, 170));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) p.drawRect(30 + col * 50, 30 + row * 18, 44, 14);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 130, width(), 40), Qt::AlignCenter, QStringLiteral("Vesna Editor"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 170, width(), 24), Qt::AlignCenter, QStringLiteral("V3.0L60"));
}

}  // namespace recbench
