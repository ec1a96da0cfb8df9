/*
 * Derives column widths and line height from the display font and answers the grid's width
 * questions. CalcColumnWidths has to run before GetColumnWidth, which relies on the line height
 * and character width it stores.
 */
#include <algorithm>

#include "editor/document.h"

namespace editor {

void CMainDoc::CalcColumnWidths() {
    if (!metrics_) return;
    const TextMetrics::Size m = metrics_->Measure(displayLogFont, "M");
    int height = 0;
    for (int n = 1; n <= labels.Count(); ++n) {
        ClLabel* label = labels.GetByNo(n);
        const TextMetrics::Size name = metrics_->Measure(displayLogFont, label->name);
        int width = std::max(name.width, label->dispLength * m.width);
        width = std::max(width, metrics_->Measure(displayLogFont, label->typeText).width);
        // The limit in "M"s; a negative one (not a setting the sheet lets
        // through) limits nothing.
        const long long limit = static_cast<long long>(ctx_->ColumnWidth) * m.width;
        // With a ColumnWidth of 10 and an "M" 8 wide the cap is 80, and the margin added below
        // makes the column 88. The product is taken in 64 bits so that a large setting cannot
        // overflow.
        if (ctx_->ColumnWidth > 0 && width > limit) width = static_cast<int>(limit);
        label->columnWidth = width + 8;
        height = name.height;
    }
    if (labels.Count() == 0)
        lineHeight_ = 12;
    else
        lineHeight_ = height != 0 ? height : m.height;
    charWidth_ = m.width;
}

int CMainDoc::GetColumnWidth(const ClLabel& label) const {
    if (!label.isDataItem || label.excluded) return 0;
    int width = 0, height = 0;
    frame_->TableViewSize(&width, &height);
    const int bar = frame_->VerticalScrollBarWidth();
    // The vertical scroll bar shows when the lines do not fit.
    if (height <= (lineHeight_ + 8) * labels.Count() && width > bar) width -= bar;
    // The view's width caps the column: 20 characters of width 8 ask for 172, but a view of 150
    // gives 150.
    return std::min(width, charWidth_ * label.dispLength + 12);
}

int CMainDoc::GetItemColumnWidth(int n) const {
    const ClLabel* label = n < 1 ? nullptr : labels.GetByNo(n);
    return label ? label->columnWidth : 0;
}

int CMainDoc::GetRecordViewColumn(int n) const {
    return n >= 1 && n <= 5 ? recordViewColumns_[n - 1] : 0;
}

void CMainDoc::SetRecordViewColumn(int n, int width) {
    if (n >= 1 && n <= 5) recordViewColumns_[n - 1] = width;
}

}  // namespace editor
