// The surface a print job draws on: a page of the printer (or of the
// preview) measured in hundredths of an inch with y growing upward. The job
// sets a window origin, so that it draws its page area from (0, 0) down to
// negative y. Text is placed one byte per fixed advance, so that columns
// line up whatever the font.
//
// RecordingDevice keeps every call instead of drawing, for tests and for
// anyone who wants to know what a page holds.
#pragma once

#include <string>
#include <vector>

#include "editor/document.h"

namespace editor {

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;
    // The printable area in logical units: width and height.
    virtual void PageExtent(int* width, int* height) const = 0;
    // Logical point (x, y) is drawn at the top-left corner of the printable
    // area.
    virtual void SetWindowOrigin(int x, int y) = 0;
    // The font of the text calls that follow.
    virtual void SelectFont(const FontDesc& font) = 0;
    // The width and height of "M" in the selected font (logical units).
    virtual TextMetrics::Size MeasureM() = 0;
    // Bytes of CP932 text, the cell at (x, y) its top-left corner, each byte
    // advance units after the one before; a double-byte character covers
    // two advances.
    virtual void TextOut(int x, int y, const std::string& bytes, int advance) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
};

// Records what a page would show, in page coordinates (the window origin
// taken into account by the caller's logic, not applied here).
class RecordingDevice : public PrintDevice {
  public:
    struct Text {
        int x, y;
        std::string bytes;
        int advance;
    };
    struct Stroke {
        int x1, y1, x2, y2;
    };
    int width = 850, height = 1100;  // a letter sheet
    TextMetrics::Size cell{10, 12};  // "M"
    int originX = 0, originY = 0;
    FontDesc font;
    std::vector<Text> texts;
    std::vector<Stroke> lines;

    void PageExtent(int* w, int* h) const override {
        *w = width;
        *h = height;
    }
    void SetWindowOrigin(int x, int y) override {
        originX = x;
        originY = y;
    }
    void SelectFont(const FontDesc& f) override { font = f; }
    TextMetrics::Size MeasureM() override { return cell; }
    void TextOut(int x, int y, const std::string& bytes, int advance) override {
        texts.push_back({x, y, bytes, advance});
    }
    void Line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
    void Clear() {
        texts.clear();
        lines.clear();
    }
};

}  // namespace editor
