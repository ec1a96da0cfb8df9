/*
 * Draws print pages through a QPainter and carries printer settings between QPrinter and a stored
 * byte record. Positions arrive in hundredths of an inch with y growing upward and are turned into
 * device pixels just before drawing. SelectFont has to come before MeasureM and TextOut, which
 * both work with the font it keeps. The settings travel as a DeviceMode, written and read as lines
 * of text, with paper given as a code from 1 to 41.
 */
#include "print/qtprintdevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/qt_text.h"

namespace editor {

namespace {

// First line of a stored record; DecodeDeviceMode refuses a record that starts with anything else.
constexpr const char kDeviceModeTag[] = "ORVDM1";

// The position is the paper code minus one, so the order must not change.
const char* const kPaperTexts[41] = {
    "Letter (8 1/2 x 11 in)",
    "Letter Small (8 1/2 x 11 in)",
    "Tabloid (11 x 17 in)",
    "Ledger (17 x 11 in)",
    "Legal (8 1/2 x 14 in)",
    "Statement (5 1/2 x 8 1/2 in)",
    "Executive (7 1/2 x 10 1/2 in)",
    "A3 (297 x 420 mm)",
    "A4 (210 x 297 mm)",
    "A4 Small (210 x 297 mm)",
    "A5 (148 x 210 mm)",
    "B4 (250 x 354 mm)",
    "B5 (182 x 257 mm)",
    "Folio (8 1/2 x 13 in)",
    "Quarto (215 x 275 mm)",
    "10 x 14 in",
    "11 x 17 in",
    "Note (8 1/2 x 11 in)",
    "#9 Envelope (3 7/8 x 8 7/8 in)",
    "#10 Envelope (4 1/8 x 9 1/2 in)",
    "#11 Envelope (4 1/2 x 10 3/8 in)",
    "#12 Envelope (4 3/4 x 11 in)",
    "#14 Envelope (5 x 11 1/2 in)",
    "C size sheet (17 x 22 in)",
    "D size sheet (22 x 34 in)",
    "E size sheet (34 x 44 in)",
    "DL Envelope (110 x 220 mm)",
    "C5 Envelope (162 x 229 mm)",
    "C3 Envelope (324 x 458 mm)",
    "C4 Envelope (229 x 324 mm)",
    "C6 Envelope (114 x 162 mm)",
    "C65 Envelope (114 x 229 mm)",
    "B4 Envelope (250 x 353 mm)",
    "B5 Envelope (176 x 250 mm)",
    "B6 Envelope (176 x 125 mm)",
    "Italy Envelope (110 x 230 mm)",
    "Monarch Envelope (3 7/8 x 7 1/2 in)",
    "6 3/4 Envelope (3 5/8 x 6 1/2 in)",
    "US Std Fanfold (14 7/8 x 11 in)",
    "German Std Fanfold (8 1/2 x 12 in)",
    "German Legal Fanfold (8 1/2 x 13 in)",
};

// These are the first-byte ranges of two-byte Shift_JIS characters; the single-byte katakana lie
// between them.
bool LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace

// The painter may be null, in which case the object still measures but draws nothing. A resolution
// of at least 1 keeps the divisions below valid.
QtPrintDevice::QtPrintDevice(QPainter* painter, QPaintDevice& device)
    : painter_(painter),
      device_(device),
      dpiX_(std::max(device.logicalDpiX(), 1)),
      dpiY_(std::max(device.logicalDpiY(), 1)) {}

// Widened to 64 bits so that the product cannot overflow; 4960 pixels at 600 dpi give 826.
void QtPrintDevice::PageExtent(int* width, int* height) const {
    *width = static_cast<int>(static_cast<int64_t>(device_.width()) * 100 / dpiX_);
    *height = static_cast<int>(static_cast<int64_t>(device_.height()) * 100 / dpiY_);
}

// The origin is the logical point that lands on the device's top left corner. With -39 and 39, the
// point 0, 0 is printed 39 hundredths of an inch in from both edges.
void QtPrintDevice::SetWindowOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
}

QFont QtPrintDevice::MakePrintFont(const FontDesc& desc, int dpi) {
    QFont font;
    // The chosen face comes first; the others are fallbacks for systems that lack it.
    font.setFamilies({plat::to_qstring(desc.face), QStringLiteral("IPAGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("Monospace")});
    font.setStyleHint(QFont::TypeWriter);
    // The sign of the height is dropped and its size read as hundredths of an inch: -12 at 600 dpi
    // gives 72 pixels. Qt needs a pixel size above 0, hence the lower bound.
    font.setPixelSize(std::max(std::abs(desc.height) * dpi / 100, 1));
    font.setWeight(desc.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(desc.italic != 0);
    return font;
}

// The font is kept even without a painter, because MeasureM needs it.
void QtPrintDevice::SelectFont(const FontDesc& font) {
    font_ = MakePrintFont(font, dpiY_);
    if (painter_) painter_->setFont(font_);
}

TextMetrics::Size QtPrintDevice::MeasureM() {
    // Measuring against the device gives pixels at its resolution, which are then converted back:
    // an advance of 50 pixels at 600 dpi becomes 8.
    const QFontMetricsF m(font_, &device_);
    return {static_cast<int>(std::lround(m.horizontalAdvance(QLatin1Char('M')) * 100 / dpiX_)),
            static_cast<int>(std::lround(m.height() * 100 / dpiY_))};
}

double QtPrintDevice::X(int x) const {
    return static_cast<double>(x - originX_) * dpiX_ / 100;
}

// Subtracting from the origin flips the axis, as Qt's y grows downward. With an origin of 39 at
// 600 dpi, y = -100 lands on pixel 834.
double QtPrintDevice::Y(int y) const {
    return static_cast<double>(originY_ - y) * dpiY_ / 100;
}

// Places text by bytes: k counts bytes, so a two-byte character takes two cells. With an advance
// of 8, characters of one, two and one bytes start at x, x + 8 and x + 24.
void QtPrintDevice::TextOut(int x, int y, const std::string& bytes, int advance) {
    if (!painter_) return;
    const QFontMetricsF m(font_, &device_);
    // The caller gives the top of the text, while drawText expects the baseline.
    const double baseline = Y(y) + m.ascent();
    // One character at a time, each at its own cell.
    for (size_t k = 0; k < bytes.size();) {
        // A lead byte at the very end has no partner and is taken alone, so k never passes the
        // end.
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

// Writes tag, printer name, paper code and orientation, one per line. DecodeDeviceMode reads them
// in this order, so both must change together, and the name must not contain a line break.
PrinterDeviceMode EncodeDeviceMode(const DeviceMode& mode) {
    const std::string text = std::string(kDeviceModeTag) + "\n" + mode.printerName + "\n" +
                             std::to_string(mode.paperCode) + "\n" +
                             std::to_string(mode.orientation) + "\n";
    PrinterDeviceMode record;
    record.bytes.assign(text.begin(), text.end());
    return record;
}

// Fills mode only after all four lines were read; on false it is unchanged. A number that cannot
// be parsed becomes 0.
bool DecodeDeviceMode(const PrinterDeviceMode& record, DeviceMode* mode) {
    std::istringstream in(std::string(record.bytes.begin(), record.bytes.end()));
    std::string tag, name, paper, orientation;
    if (!std::getline(in, tag) || tag != kDeviceModeTag || !std::getline(in, name) ||
        !std::getline(in, paper) || !std::getline(in, orientation))
        return false;
    mode->printerName = name;
    mode->paperCode = std::atoi(paper.c_str());
    mode->orientation = std::atoi(orientation.c_str());
    return true;
}

std::string PaperSizeText(int code) {
    return code >= 1 && code <= 41 ? kPaperTexts[code - 1] : "Unknown";
}

// Sizes whose Windows paper number lies outside the table become 0, which PageSizeIdOf rejects and
// PaperSizeText shows as "Unknown".
int PaperCodeOf(int pageSizeId) {
    const int code = QPageSize::windowsId(static_cast<QPageSize::PageSizeId>(pageSizeId));
    return code >= 1 && code <= 41 ? code : 0;
}

bool PageSizeIdOf(int code, int* pageSizeId) {
    if (code < 1 || code > 41) return false;
    const QPageSize::PageSizeId id = QPageSize::id(code);
    // Qt answers Custom for a number it has no size for; pageSizeId is then left as it was.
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

// Applies what it can: an unreadable record changes nothing, and an unknown printer or paper code
// leaves that one setting as it is.
void ApplyDeviceMode(const PrinterDeviceMode& record, QPrinter* printer) {
    DeviceMode mode;
    if (!DecodeDeviceMode(record, &mode)) return;
    if (!mode.printerName.empty() &&
        !QPrinterInfo::printerInfo(plat::to_qstring(mode.printerName)).isNull())
        printer->setPrinterName(plat::to_qstring(mode.printerName));
    int id = 0;
    if (PageSizeIdOf(mode.paperCode, &id))
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    // Any orientation other than 1 is taken as landscape.
    printer->setPageOrientation(mode.orientation == 1 ? QPageLayout::Portrait
                                                      : QPageLayout::Landscape);
}

// Returns false and leaves the record alone if the system has no default printer. Otherwise the
// mode starts in portrait.
bool DefaultDeviceMode(PrinterDeviceMode* record) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    DeviceMode mode;
    mode.printerName = plat::from_qstring(info.printerName());
    mode.paperCode = PaperCodeOf(info.defaultPageSize().id());
    mode.orientation = 1;
    *record = EncodeDeviceMode(mode);
    return true;
}

}  // namespace editor
