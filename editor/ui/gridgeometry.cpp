/*
 * Works out from column widths, line height and window size which records and items are visible,
 * which records and cells have to be in memory, and how the scroll bars stand. LayOutTable settles
 * the bars first, because they shrink the area the shown ranges are measured against; those ranges
 * then decide whether the held records and the cell window move. Its TableGrid argument carries
 * the state from one layout to the next. FitRecordRows does the smaller job for record format, and
 * the last two functions cut a cell's text and choose its colour number.
 */
#include "gridgeometry.h"

#include <algorithm>

namespace editor {

namespace {

// Takes a bar's size off a client extent; a client no larger than the bar
// keeps the bar's size.
int Without(int extent, int bar) {
    return extent <= bar ? bar : extent - bar;
}

// Clamps a range of records to 1..n.
HeldMove Hold(int first, int last, int n, bool moveCells) {
    HeldMove move;
    move.load = true;
    move.moveCells = moveCells;
    // std::max(n, 1) keeps the clamp bounds in order when n is 0. The last record is clamped from
    // loadFirst up, so the range cannot turn round: -30..70 of 1000 records becomes 1..70.
    move.loadFirst = std::clamp(first, 1, std::max(n, 1));
    move.loadLast = std::clamp(last, move.loadFirst, std::max(n, 1));
    return move;
}

int SumBefore(const GridMetrics& m, int item) {
    int sum = 0;
    for (int i = 1; i < item; ++i) sum += m.ColumnWidth(i);
    return sum;
}

}  // namespace

// *first is input as well as output: the test reads the present window start. With 1000 items and
// a window at 1, first shown 500 gives 400..699, while 950 is pulled back to 701..1000.
void MoveCellWindow(int count, int firstShownItem, int* first, int* last) {
    const int size = std::min(kCellWindowSize, count);
    if (*first <= count - 200) {
        *first = std::max(firstShownItem - 100, 1);
        *first = std::max(std::min(*first, count - kCellWindowSize + 1), 1);
        *last = std::min(*first + kCellWindowSize - 1, count);
    } else {
        *first = count - size + 1;
        *last = count;
    }
}

TableLayout LayOutTable(const GridMetrics& m, int width, int height, TableGrid& g) {
    TableLayout out;
    if (width <= 0 || height <= 0) return out;
    const int lineH = m.LineHeight();
    const int count = m.ItemCount();
    const int n = g.recordCount;

    if (g.firstShownItem == 0) g.firstShownItem = g.currentItem = 1;
    if (g.firstShownRecord == 0) {
        g.firstShownRecord = 1;
        g.currentRecord = g.firstHeld > 0 ? g.firstHeld : 1;
    }
    if (g.currentRecord < g.firstShownRecord || g.currentRecord > g.lastShownRecord)
        g.currentRecord = g.firstShownRecord;
    // The sum is kept in g between layouts, so whoever changes a column width must set totalWidth
    // back to 0.
    if (g.totalWidth == 0)
        for (int i = 1; i <= count; ++i) g.totalWidth += m.ColumnWidth(i);
    const int total = g.totalWidth;

    // Scroll bars: the vertical one when the records do not fit, then the
    // horizontal one when the columns do not fit beside it, and then the
    // vertical one after all when the horizontal bar leaves the records no
    // room (else the last record would lie below the view with no bar to
    // reach it).
    int cw = width, ch = height;
    // Captures ch by reference, so the second call sees the height the horizontal bar has left.
    // The product is 64-bit because line height times a large record count can pass the int range.
    const auto recordsFit = [&] { return static_cast<long long>(lineH) * n <= ch; };
    if (!recordsFit()) {
        cw = Without(cw, m.VerticalBarWidth());
        out.verticalBar = true;
    }
    // A single column gets no horizontal bar however wide it is, as there is no other column to
    // scroll to.
    if (total > cw && count != 1) {
        ch = Without(ch, m.HorizontalBarHeight());
        out.horizontalBar = true;
        if (!out.verticalBar && !recordsFit()) {
            cw = Without(cw, m.VerticalBarWidth());
            out.verticalBar = true;
        }
    }
    out.clientWidth = cw;
    out.clientHeight = ch;
    const int vpage = lineH * std::max(ch / lineH, 1);

    // The horizontal range and where the last page of columns starts.
    const int lastW = count > 0 ? m.ColumnWidth(count) : 0;
    int hmax, lastPageStart;
    if (lastW < cw) {
        hmax = total;
        lastPageStart = count;
    } else {
        hmax = total + cw - lastW;
        lastPageStart = count - 1;
    }
    // Widths 40, 50, 60, 30 in a view of 100: going back from the end leaves 70, then 10, and the
    // 50 does not fit. The last page starts at item 3, position 90, and hmax becomes 180 + 10 =
    // 190, which is that position plus the page.
    if (total > cw && lastW < cw) {
        int left = cw;
        for (int i = count; i >= 1; --i) {
            if (m.ColumnWidth(i) > left) {
                lastPageStart = i + 1;
                hmax += left;
                break;
            }
            left -= m.ColumnWidth(i);
        }
    }
    lastPageStart = std::max(lastPageStart, 1);

    // Shown items.
    if (total <= cw) {
        g.firstShownItem = 1;
        g.lastShownItem = count;
    } else {
        g.firstShownItem = std::min(g.firstShownItem, lastPageStart);
        if (m.ColumnWidth(g.firstShownItem) >= cw) {
            g.lastShownItem = std::min(g.firstShownItem + 1, count);
            g.currentItem = g.firstShownItem;
        } else {
            int left = cw;
            g.lastShownItem = 0;
            for (int i = g.firstShownItem; i <= count; ++i) {
                left -= m.ColumnWidth(i);
                if (left <= 0) {
                    g.lastShownItem = i;
                    break;
                }
            }
            // The columns up to the last one left room over, so the view is refilled from the
            // right and the first item moves back. A column that uses up the room exactly (left is
            // 0) is still whole and counts.
            if (g.lastShownItem == 0) {
                g.lastShownItem = count;
                if (lastW < cw) {
                    left = cw;
                    for (int i = count; i >= 1; --i) {
                        left -= m.ColumnWidth(i);
                        if (left <= 0) {
                            g.firstShownItem = left == 0 ? i : i + 1;
                            break;
                        }
                    }
                }
            }
        }
    }

    // Shown records; a partly visible last row does not count.
    if (static_cast<long long>(lineH) * n <= ch) {
        g.firstShownRecord = n > 0 ? 1 : 0;
        g.lastShownRecord = n;
    } else {
        const int rows = ch / lineH;
        // Fewer records remain than rows, so the page is pulled back to end on the last one: 50
        // records, first 45 and 10 rows give 41..50.
        if (n - g.firstShownRecord + 1 < rows) {
            g.lastShownRecord = n;
            g.firstShownRecord = n - rows + 1;
        } else if (ch <= lineH) {
            // Below one line of height rows is 0; rounding up instead keeps one record shown.
            g.lastShownRecord = g.firstShownRecord + (ch + lineH - 1) / lineH - 1;
        } else {
            g.lastShownRecord = g.firstShownRecord + rows - 1;
        }
    }

    // The memory windows.
    const bool moveCells = (g.lastShownItem > g.windowLast && g.windowLast != count) ||
                           g.firstShownItem < g.windowFirst;
    const int h = g.heldSize, half = h / 2;
    const int fs = g.firstShownRecord, ls = g.lastShownRecord;
    const int shown = ls - fs + 1;
    // A held range that covers the shown one stays. If just the cell window moves, the same
    // records are loaded again, since their cells belong to the old window.
    if (n > 0 && fs >= g.firstHeld && ls <= g.lastHeld && g.firstHeld > 0) {
        if (moveCells) out.held = Hold(g.firstHeld, g.lastHeld, n, true);
    } else if (n > 0 && fs < g.firstHeld) {
        // With 100 to hold and 20 shown from record 200 on, the load is centred on the first shown
        // one: 150..250. From record 30 on it is 1..100.
        if (fs > half)
            out.held = shown >= half ? Hold(fs + shown - h + 1, fs + shown, n, moveCells)
                                     : Hold(fs - half, fs + half, n, moveCells);
        else
            out.held = ls >= h ? Hold(fs, fs + h, n, moveCells) : Hold(1, h, n, moveCells);
    } else if (n > 0) {
        // Also reached when nothing is held yet, as firstHeld is then 0. Shown records 1..20 of
        // 1000 ask for -30..70, which Hold trims.
        if (ls < n - half)
            out.held = shown >= half ? Hold(ls - shown, ls - shown + h, n, moveCells)
                                     : Hold(ls - half, ls + half, n, moveCells);
        else
            out.held = fs > n - h ? Hold(n - h, n, n, moveCells) : Hold(fs, fs + h, n, moveCells);
    } else if (moveCells) {
        out.held.moveCells = true;
    }
    if (out.held.moveCells) MoveCellWindow(count, g.firstShownItem, &g.windowFirst, &g.windowLast);
    // g takes the new held range at once, so it matches the document only after the caller has
    // carried out the returned move.
    if (out.held.load) {
        g.firstHeld = out.held.loadFirst;
        g.lastHeld = out.held.loadLast;
    }

    if (g.currentItem < g.firstShownItem || g.currentItem > g.lastShownItem)
        g.currentItem = g.firstShownItem;
    // Without records the range is 0..0 and the current record becomes 0, so the next layout
    // places the view afresh.
    g.currentRecord = std::clamp(g.currentRecord, g.firstShownRecord, g.lastShownRecord);

    out.horizontal = {hmax, cw, SumBefore(m, g.firstShownItem)};
    // A page that reaches the whole range is set a line height beyond it, so page is greater than
    // max and not just equal.
    if (out.horizontal.page >= out.horizontal.max) out.horizontal.page = out.horizontal.max + lineH;
    out.vertical = {lineH * n, vpage, (std::max(fs, 1) - 1) * lineH};
    if (out.vertical.page >= out.vertical.max) out.vertical.page = out.vertical.max + lineH;
    return out;
}

RecordRows FitRecordRows(int count, int lineH, int height, int first) {
    RecordRows r;
    const int rows = height / lineH;
    const int fit = std::max(rows, 1);
    const bool allFit = count <= rows;
    // A first item outside 1..count starts again from the top; with no items this gives the empty
    // range 1..0.
    if (first <= 0 || first > count) {
        r.firstShown = 1;
        r.lastShown = allFit ? count : fit;
    } else if (allFit) {
        r.firstShown = 1;
        r.lastShown = count;
    } else if (first + rows > count) {
        r.lastShown = count;
        r.firstShown = count + 1 - fit;
    } else {
        r.firstShown = first;
        r.lastShown = first + fit - 1;
    }
    // 20 items, 5 rows and 20-pixel lines give max 380 and page 80. The last position, 15 * 20 =
    // 300, plus the page then reaches max exactly.
    r.vertical = {lineH * std::max(count - 1, 0), lineH * std::max(rows - 1, 1),
                  (r.firstShown - 1) * lineH};
    if (r.vertical.page >= r.vertical.max) r.vertical.max += lineH;
    return r;
}

std::string ClipToViewWidth(std::string_view text, int viewWidth, int charWidth) {
    const size_t max =
        charWidth > 0 ? static_cast<size_t>(std::max(viewWidth / charWidth, 0)) : text.size();
    if (text.size() <= max) return std::string(text);
    // The walk has to start at the first byte, since a trail byte can have a value from the lead
    // ranges. With max 5 and three two-byte characters it stops at 4 and keeps two of them.
    size_t i = 0;
    while (i < max) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && i + 1 >= max) break;  // the character would be split
        i += lead ? 2 : 1;
    }
    return std::string(text.substr(0, i));
}

// The order of the tests decides when several bits are set: status 5, deleted and updated, gives
// 3. A conversion error outranks everything, and a status with none of the four low bits, such as
// 16, ends as 4.
int CellKind(int status, bool conversionError, bool relativeNumberItem) {
    if (conversionError) return 4;
    if (relativeNumberItem) return 5;
    if (status == 0) return 0;
    if (status & 1) return 3;
    if (status & 8) return 2;
    if (status & 2) return 2;
    if (status & 4) return 1;
    return 4;
}

}  // namespace editor
