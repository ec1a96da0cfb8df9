/*
 * Draws and measures in hundredths of an inch on a Qt paint device, and carries printer settings
 * between Qt and the device mode record. Drawing passes through X() and Y(), which apply the
 * window origin and scale by the device's dpi; measuring scales the other way. SelectFont() sets
 * the font that both MeasureM() and TextOut() use, so it comes before them. Without a painter,
 * measuring still works and drawing does nothing.
 */
#include "print/qtprintdevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/qt_text.h"

namespace editor {

namespace {

// First byte of a two-byte Shift-JIS character; the gap from 0xA0 to 0xDF holds single-byte
// characters such as half-width katakana.
bool LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace

QtPrintDevice::QtPrintDevice(QPainter* painter, QPaintDevice& device)
    : painter_(painter),
      device_(device),
      dpiX_(std::max(device.logicalDpiX(), 1)),
      dpiY_(std::max(device.logicalDpiY(), 1)) {}

// The product is taken in 64 bits and the quotient truncated: 4960 pixels at 600 dpi give 826.
void QtPrintDevice::PageExtent(int* width, int* height) const {
    *width = static_cast<int>(static_cast<int64_t>(device_.width()) * 100 / dpiX_);
    *height = static_cast<int>(static_cast<int64_t>(device_.height()) * 100 / dpiY_);
}

void QtPrintDevice::SetWindowOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
}

QFont QtPrintDevice::MakePrintFont(const FontDesc& desc, int dpi) {
    QFont font;
    font.setFamilies({plat::to_qstring(desc.face), QStringLiteral("IPAGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("Monospace")});
    font.setStyleHint(QFont::TypeWriter);
    // The sign of the height is dropped, and at least one pixel is kept because Qt rejects a pixel
    // size of 0: -12 at 600 dpi gives 72.
    font.setPixelSize(std::max(std::abs(desc.height) * dpi / 100, 1));
    font.setWeight(desc.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(desc.italic != 0);
    return font;
}

void QtPrintDevice::SelectFont(const FontDesc& font) {
    font_ = MakePrintFont(font, dpiY_);
    if (painter_) painter_->setFont(font_);
}

TextMetrics::Size QtPrintDevice::MeasureM() {
    const QFontMetricsF m(font_, &device_);
    return {static_cast<int>(std::lround(m.horizontalAdvance(QLatin1Char('M')) * 100 / dpiX_)),
            static_cast<int>(std::lround(m.height() * 100 / dpiY_))};
}

double QtPrintDevice::X(int x) const {
    return static_cast<double>(x - originX_) * dpiX_ / 100;
}

// y grows upward here but downward on the device, hence the reversed subtraction: origin 0 and y
// -50 at 600 dpi give 300.
double QtPrintDevice::Y(int y) const {
    return static_cast<double>(originY_ - y) * dpiY_ / 100;
}

void QtPrintDevice::TextOut(int x, int y, const std::string& bytes, int advance) {
    if (!painter_) return;
    const QFontMetricsF m(font_, &device_);
    // y is the top of the text, while drawText() wants the baseline.
    const double baseline = Y(y) + m.ascent();
    // One character at a time, each at its own cell.
    for (size_t k = 0; k < bytes.size();) {
        // Cells are counted in bytes: with advance 10, an A, a two-byte character and a B land at
        // x, x + 10 and x + 30. A lead byte at the very end is taken alone.
        const size_t n =
            LeadByte(static_cast<unsigned char>(bytes[k])) && k + 1 < bytes.size() ? 2 : 1;
        const QString ch = plat::to_qstring(std::string_view(bytes).substr(k, n));
        if (ch != QLatin1String(" "))
            painter_->drawText(QPointF(X(x + static_cast<int>(k) * advance), baseline), ch);
        k += n;
    }
}

void QtPrintDevice::Line(int x1, int y1, int x2, int y2) {
    if (painter_) painter_->drawLine(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
}

int PaperCodeOf(int pageSizeId) {
    const int code = QPageSize::windowsId(static_cast<QPageSize::PageSizeId>(pageSizeId));
    // 0 means that the paper has no code from 1 to 41.
    return code >= 1 && code <= 41 ? code : 0;
}

bool PageSizeIdOf(int code, int* pageSizeId) {
    if (code < 1 || code > 41) return false;
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom) return false;
    *pageSizeId = id;
    return true;
}

DeviceMode DeviceModeFromPrinter(const QPrinter& printer) {
    DeviceMode mode;
    mode.printerName = plat::from_qstring(printer.printerName());
    mode.paperCode = PaperCodeOf(printer.pageLayout().pageSize().id());
    mode.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return mode;
}

void ApplyDeviceMode(const PrinterDeviceMode& record, QPrinter* printer) {
    DeviceMode mode;
    // A record that does not decode leaves the printer as it was; an unknown printer name or paper
    // code skips just its own setting.
    if (!DecodeDeviceMode(record, &mode)) return;
    if (!mode.printerName.empty() &&
        !QPrinterInfo::printerInfo(plat::to_qstring(mode.printerName)).isNull())
        printer->setPrinterName(plat::to_qstring(mode.printerName));
    int id = 0;
    if (PageSizeIdOf(mode.paperCode, &id))
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    printer->setPageOrientation(mode.orientation == 1 ? QPageLayout::Portrait
                                                      : QPageLayout::Landscape);
}

bool DefaultDeviceMode(PrinterDeviceMode* record) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer *record stays untouched.
    if (info.isNull()) return false;
    DeviceMode mode;
    mode.printerName = plat::from_qstring(info.printerName());
    mode.paperCode = PaperCodeOf(info.defaultPageSize().id());
    mode.orientation = 1;
    *record = EncodeDeviceMode(mode);
    return true;
}

}  // namespace editor
