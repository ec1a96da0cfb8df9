/*
 * Paints the start-up splash and keeps track of the single live one. ShowSplashScreen works only
 * after EnableSplashScreen(true); the live window is held in a file-wide pointer, which the
 * destructor clears. Size and display time are handed to the base class, and this class adds only
 * the picture.
 */
#include "splash.h"

#include <QLinearGradient>
#include <QPainter>

namespace recshift {

namespace {

bool g_enabled = false;
CHVPSplashWnd* g_current = nullptr;

}  // namespace

void CHVPSplashWnd::EnableSplashScreen(bool enable) {
    g_enabled = enable;
}

CHVPSplashWnd* CHVPSplashWnd::Current() {
    return g_current;
}

void CHVPSplashWnd::ShowSplashScreen(QWidget* parent) {
    // The switch starts off, and a call made while a splash is alive does nothing, so two never
    // overlap.
    if (!g_enabled || g_current != nullptr) return;
    g_current = new CHVPSplashWnd(parent);
    g_current->show();
}

CHVPSplashWnd::CHVPSplashWnd(QWidget* parent)
    : plat::SplashWindow(parent, QSize(324, 324), kMilliseconds) {}

CHVPSplashWnd::~CHVPSplashWnd() {
    // Clears the pointer so that Current() gives null, not a destroyed window, and a later splash
    // can be shown.
    if (g_current == this) g_current = nullptr;
}

void CHVPSplashWnd::paintEvent(QPaintEvent*) {
    // The program's own start-up picture.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(24, 62, 110));
    g.setColorAt(1, QColor(8, 24, 48));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(120, 190, 255), 3));
    for (int i = 0; i < 4; ++i) {
        // Lines at y 90, 112, 134 and 156, broken between x 130 and 194 to leave room for the
        // arrow.
        const int y = 90 + i * 22;
        p.drawLine(40, y, 130, y);
        p.drawLine(194, y, 284, y);
    }
    p.setBrush(QColor(120, 190, 255));
    QPolygon arrow;
    arrow << QPoint(140, 100) << QPoint(184, 123) << QPoint(140, 146);
    p.drawPolygon(arrow);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 190, width(), 40), Qt::AlignCenter, "Vesna Converter");
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 232, width(), 24), Qt::AlignCenter, "COBOL data file conversion");
}

}  // namespace recshift
