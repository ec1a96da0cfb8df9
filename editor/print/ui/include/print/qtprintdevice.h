// The Qt side of printing: a PrintDevice over a printer (or the preview's
// printer), and the printer settings record (devicemode.h) taken from a
// printer and applied to one.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <string>

#include "editor/document.h"
#include "print/devicemode.h"
#include "print/printdevice.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace editor {

// Draws on painter (null: measures only) over device, whose resolution
// turns hundredths of an inch into its pixels.
class QtPrintDevice : public PrintDevice {
  public:
    QtPrintDevice(QPainter* painter, QPaintDevice& device);
    void PageExtent(int* width, int* height) const override;
    void SetWindowOrigin(int x, int y) override;
    void SelectFont(const FontDesc& font) override;
    TextMetrics::Size MeasureM() override;
    void TextOut(int x, int y, const std::string& bytes, int advance) override;
    void Line(int x1, int y1, int x2, int y2) override;

    // The print font as Qt makes it on a device of dpi dots per inch: its
    // height in hundredths of an inch, a fixed-pitch face that holds the
    // Japanese characters.
    static QFont MakePrintFont(const FontDesc& desc, int dpi);

  private:
    double X(int x) const;
    double Y(int y) const;

    QPainter* painter_;
    QPaintDevice& device_;
    int dpiX_, dpiY_;
    int originX_ = 0, originY_ = 0;
    QFont font_;
};

// The code of a Qt page size (0 when it has none of 1..41), and back
// (false for an unknown code).
int PaperCodeOf(int pageSizeId);
bool PageSizeIdOf(int code, int* pageSizeId);

// The printer's settings as a record, and a record applied to a printer
// (a named printer that is not installed leaves the printer as it is).
DeviceMode DeviceModeFromPrinter(const QPrinter& printer);
void ApplyDeviceMode(const PrinterDeviceMode& record, QPrinter* printer);
// The platform's default printer; false when there is none.
bool DefaultDeviceMode(PrinterDeviceMode* record);

}  // namespace editor
