// The page grid of a print job and its column pages.
#include <cstdlib>

#include "editor/messages.h"
#include "print/printjob.h"

namespace editor {

namespace {

// Millimetres in hundredths of an inch, truncated: 10 mm is 39, 25 mm 99.
int MarginUnits(int mm) {
    // Widened to double, 0.04f lies just under 0.04, so whole results fall just short and the cast
    // drops them by one. Writing 0.04 instead would turn 39 into 40 for 10 mm.
    return static_cast<int>(mm * 100 * static_cast<double>(0.04f));
}

// Marks the items that MakePageList may cut only after an even number of columns. A missing label
// counts as not national.
bool National(const ClLabel* label) {
    return label && (label->attribute == 'I' || label->attribute == 'J');
}

}  // namespace

void ClPrintJob::Message(int detail) {
    ShowMessage(doc_.Context(), 50, -detail, kMessageWarning);
}

// Columns kept free at the left of the first column page: 8 for the record number and 7 for the
// status, so 15 with both in the standard format.
int ClPrintJob::Reserve0() const {
    return (doc_.print.PrnRecNoSet ? 8 : 0) + (Standard() && doc_.print.PrnStatusSet ? 7 : 0);
}

// The same for later column pages, where the status takes no room.
int ClPrintJob::ReserveN() const {
    return doc_.print.PrnRecNoSet && doc_.print.PrnRecNoAllSet == 0 ? 8 : 0;
}

// An item is as wide as the widest thing printed in its column: a 4-column value under a
// 6-character name takes 6. The gap between items is added by MakePageList.
int ClPrintJob::ItemWidth(int i) const {
    const ClLabel* l = doc_.printLabels.GetByNo(i);
    if (!l) return 0;
    int w = std::max(l->dispLength, static_cast<int>(l->name.size()));
    if (ShowDescription()) w = std::max(w, static_cast<int>(l->typeText.size()));
    if (doc_.print.PrnHexFlg && l->attribute != 'K') w = std::max(w, l->byteLength);
    return w;
}

// The dump format's record line: every print item's bytes. No label of the
// record model carries an extra byte, so the line is exactly the items.
int ClPrintJob::DumpLineWidth() const {
    int w = 0;
    for (int i = 1; i <= doc_.printLabels.Count(); ++i)
        w += doc_.printLabels.GetByNo(i)->byteLength;
    return w;
}

// An end of 0 means the last record, and a larger end is clipped: with 50 records, both 0 and 80
// give 50.
int ClPrintJob::LastRecordNo() const {
    const int count = doc_.records.Count();
    const int last = doc_.print.lastRecord;
    return last == 0 || last > count ? count : last;
}

// A page runs from column start of item first to item last. A part of 0 means the last item is not
// cut on this page. The result is true in every case, which lets MakePageList end with this call.
bool ClPrintJob::AddPage(uint32_t first, uint32_t last, uint32_t start, uint32_t part) {
    auto page = std::make_unique<ClPrintpage>();
    page->SetFirstItem(first);
    page->SetLastItem(last);
    page->SetStartColumn(start);
    page->SetPartWidth(part);
    pageList.AddTail(std::move(page));
    return true;
}

// Works in hundredths of an inch with y growing upward, so the bottom edge is negative. For a page
// of 827 by 1169 with 10 mm margins, top is 39, bottom -1130 and left -39, which leaves a width of
// 749 and a height of 1091.
void ClPrintJob::SetPageLayout(PrintDevice& dc, PrintInfo& info) {
    int R = 0, B = 0;
    dc.PageExtent(&R, &B);
    const PrintSettings& ps = doc_.print;
    const int top = MarginUnits(ps.PrnBlankTop);
    const int bottom = -B + MarginUnits(ps.PrnBlankBottom);
    const int left = 0 - MarginUnits(ps.PrnBlankLeft);
    const int right = R - MarginUnits(ps.PrnBlankRight);
    const int width = right - std::abs(left);
    const int height = std::abs(bottom) - top;
    if (width < 0 || height < 0) {
        Message(101);
        error = 1;
        return;
    }
    originX = left;
    originY = top;
    // The font has to be selected before measuring, since the grid is built from its cell. A cell
    // height of 16 gives lines of 20.
    dc.SelectFont(doc_.printLogFont);
    const TextMetrics::Size m = dc.MeasureM();
    cellWidth = m.width;
    cellHeight = m.height;
    lineHeight = cellHeight + cellHeight / 4;
    if (cellWidth <= 0 || lineHeight <= 0) {
        Message(101);
        error = 1;
        return;
    }
    linesPerPage = static_cast<unsigned>(height / lineHeight);
    columnsPerLine = static_cast<unsigned>(width / cellWidth);
    const bool standard = Standard();
    const int desc = standard && ShowDescription() ? 1 : 0;
    const int off = standard && ShowOffset() ? 1 : 0;
    // The least that leaves room for one record once the heading lines are taken off below: one
    // line, or three with the hex lines.
    const unsigned minLines =
        2 + (standard ? 1 : 0) + (ps.PrnHeadFlg ? 3 : 0) + (ps.PrnHexFlg ? 2 : 0) + desc + off;
    const unsigned minColumns = standard ? Reserve0() : (ps.PrnRecNoSet ? 8 : 0);
    if (linesPerPage < minLines || columnsPerLine < minColumns) {
        Message(101);
        error = 1;
        return;
    }
    const int mode = doc_.GetViewMode();
    if (mode == VIEW_MODE_RECORD || mode == VIEW_MODE_TABLE) {
        if (!MakePageList()) {
            Message(101);
            error = 1;
            return;
        }
        columnPages = pageList.GetCount();
        recordsPerPage = static_cast<int>(linesPerPage) - (ps.PrnHeadFlg ? 3 : 0) -
                         (standard ? 2 + desc + off : 1);
        // With the hex lines a record takes three lines; 50 free lines hold 16 records.
        if (ps.PrnHexFlg) recordsPerPage /= 3;
    }
    // Other view modes set neither value and end here, before the division.
    if (recordsPerPage <= 0 || columnPages <= 0) return;
    int n = LastRecordNo() - ps.firstRecord + 1;
    if (!ps.PrnDelRecFlg) n -= deletedCount;
    // Rounds the blocks of records up, then multiplies by the column pages: 45 records at 20 per
    // page with 3 column pages make 9 pages.
    totalPages = (std::max(n, 0) + recordsPerPage - 1) / recordsPerPage * columnPages;
    info.minPage = 1;
    info.maxPage = totalPages;
}

// Cuts the line of items into column pages. s is the first item of the open page, c the column at
// which that item resumes (0 if it starts there), and u the columns already used. With C = 30, 8
// reserved columns and three items of width 10, the pages hold items 1 to 2 and item 3.
bool ClPrintJob::MakePageList() {
    const bool standard = Standard();
    const int C = static_cast<int>(columnsPerLine);
    const int reserveN = ReserveN();
    const int avail = C - reserveN;
    const int count = static_cast<int>(itemCount);
    int s = 1, c = 0, u = Reserve0();
    for (int i = 1; i <= count; ++i) {
        int w = 0;
        if (standard) {
            w = ItemWidth(i);
            // Items are followed by two blank columns. If only the item fits, it takes what is
            // left of the line: with C = 30, u = 19 and w = 10, w becomes 11.
            if (w + u != C) {
                if (w + 2 + u > C && w + u <= C)
                    w = C - u;
                else
                    w += 2;
            }
        } else {
            w = DumpLineWidth();
            // The dump line is handled as one wide item, so the loop runs once.
            s = i = count;
        }
        const bool national = National(doc_.printLabels.GetByNo(i));
        const bool last = i == count;
        if (w + u - C >= avail) {
            // The item needs the rest of this page and more than one further
            // page. A later page that has no room at all can never hold it.
            if (avail <= 0 || (standard && national && avail % 2 && avail - 1 <= 0)) return false;
            const int total = w + u;
            // The item needs q pages when w + u - reserveN is at most q times avail. For C = 30, u
            // = 8, w = 62 and avail = 22, base is 62 and q rounds up to 3, with pages starting at
            // columns 0, 23 and 45.
            const int base = reserveN == 8 ? total - 8 : total;
            int q = base / avail;
            const int r = total % avail;
            if (standard && national) {
                const int r2 = r + ((C - u) % 2 ? 1 : 0);
                if (avail % 2 == 0)
                    q += (r2 + avail - 1) / avail;
                else
                    q += (r2 + q + avail - 2) / (avail - 1);
            } else if (base % avail) {
                q += 1;
            }
            for (int k = 1; k <= q - 1; ++k) {
                int part = C - u;
                if (standard && national && part % 2) part -= 1;
                AddPage(s, i, c, part);
                c = k == 1 ? part + 1 : c + part;
                s = i;
                u = reserveN;
            }
            if (last) return AddPage(s, i, c, 0);
            // What remains of the item runs from column c to w: 62 + 1 - 45 = 18.
            w = w + 1 - c;
            // The upper bound allows for the two blank columns, which may fall off the edge.
            if (w + u >= C && w + u <= C + 2) {
                AddPage(s, i, c, 0);
                s = i + 1;
                c = 0;
                u = reserveN;
                w = 0;
            }
            u += w;
            continue;
        }
        if (last && w + u < C) return AddPage(s, i, c, 0);
        if (w + u == C) {
            AddPage(s, i, c, 0);
            s = i + 1;
            c = 0;
            u = reserveN;
            w = 0;
        }
        if (w + u <= C) {
            u += w;
            continue;
        }
        int part = C - u;
        // An even part keeps a two-column character from being split. If no column is left, the
        // page ends with the item before.
        if (national) {
            if (part % 2) part -= 1;
            if (part == 0)
                AddPage(s, i - 1, c, 0);
            else
                AddPage(s, i, c, part);
        } else {
            AddPage(s, i, c, part);
        }
        s = i;
        // Columns inside an item count from 1, so after a part of 6 the next page resumes at 7.
        c = part + 1;
        u = reserveN;
        w -= part;
        if (last) return AddPage(i, i, c, 0);
        u += w;
    }
    // Reached when the last item filled its page exactly and that page is already stored.
    return true;
}

}  // namespace editor
