/*
 * Turns scroll codes into new shown ranges for the grid and tells the caller what has to follow.
 * The scroll functions move the first and last shown numbers in place and return a GridMove with
 * the new pixel position. The two for table format also pull the current cell into view and keep
 * the memory windows around the shown range, the vertical one for held records and the horizontal
 * one for the cell window. TableGrid is already updated on return, so the caller must carry out
 * the returned move for the document to match it.
 */
#include "gridnavigation.h"

#include <algorithm>

namespace editor {

namespace {

// The held range after a move upwards past the held window.
HeldStep HoldAbove(const TableGrid& g, int rows) {
    // Reads the shown range after the move. With h 100 and pages of 20 rows, first shown 200 gives
    // 150..250, while 30 lies in the first half window and gives 1..100. From 50 rows up the
    // window ends on the last shown record, so the spare records lie above, where the scrolling is
    // heading.
    const int h = g.heldSize, half = h / 2, fs = g.firstShownRecord, ls = g.lastShownRecord;
    HeldStep s{HeldStep::kRange, 0, 0};
    if (fs <= half) {
        s.first = ls > h ? ls - h + 1 : 1;
        s.last = ls > h ? ls : h;
    } else if (rows < half) {
        s.first = fs - half;
        s.last = fs + half;
    } else {
        s.first = ls - h + 1;
        s.last = ls;
    }
    return s;
}

// The held range after a move downwards past the held window.
HeldStep HoldBelow(const TableGrid& g, int rows) {
    // Mirrors HoldAbove at the other end. With 1000 records and h 100, shown records 941..960 give
    // 901..1000. Tall pages start the window at the first shown record and leave the spare ones
    // below.
    const int h = g.heldSize, half = h / 2, n = g.recordCount;
    const int fs = g.firstShownRecord, ls = g.lastShownRecord;
    HeldStep s{HeldStep::kRange, 0, 0};
    if (ls >= n - half) {
        s.first = fs >= n - h ? n - h + 1 : fs;
        s.last = fs >= n - h ? n : fs + h - 1;
    } else if (rows < half) {
        s.first = ls - half;
        s.last = ls + half;
    } else {
        s.first = fs;
        s.last = fs + h - 1;
    }
    return s;
}

// Line steps and kKeep pass through unchanged; a range can reach outside the records, because the
// centred windows are worked out without looking at both ends.
HeldStep Clamped(HeldStep s, int n) {
    if (s.kind != HeldStep::kRange) return s;
    s.first = std::clamp(s.first, 1, std::max(n, 1));
    s.last = std::clamp(s.last, s.first, std::max(n, 1));
    return s;
}

// Gives the pixel position of the item's left edge, 0 for item 1.
int SumBefore(const GridMetrics& m, int item) {
    int sum = 0;
    for (int i = 1; i < item; ++i) sum += m.ColumnWidth(i);
    return sum;
}

// The last item shown from first on: the next one when first alone is wider
// than the view, else the one at which the columns fill it (or the last).
int LastShownFrom(const GridMetrics& m, int first, int cw) {
    const int count = m.ItemCount();
    if (m.ColumnWidth(first) > cw) return std::min(first + 1, count);
    int left = cw;
    // With widths 40, 50, 60 and a view of 100 the room left goes 60, 10, -50: item 3 is the last
    // shown although just 10 pixels of it are visible.
    for (int i = first; i <= count; ++i) {
        left -= m.ColumnWidth(i);
        if (left <= 0) return i;
    }
    return count;
}

// The first item of the right-aligned last page: the columns from it to the
// last item fit the view.
int LastPageStart(const GridMetrics& m, int cw) {
    const int count = m.ItemCount();
    int left = cw;
    for (int i = count; i >= 1; --i) {
        // A last column wider than the view stops the walk at once; std::min then gives count
        // instead of count + 1.
        if (m.ColumnWidth(i) > left) return std::min(i + 1, count);
        left -= m.ColumnWidth(i);
    }
    return 1;
}

}  // namespace

int RowsPerPage(int height, int lineHeight, bool horizontalBar, int barHeight) {
    const int h = horizontalBar ? height - barHeight : height;
    // The minimum of 1 holds even when the bar is taller than the view. With 0 rows a shown range
    // would end before it begins.
    return std::max(h / lineHeight, 1);
}

GridMove ScrollTableVertically(TableGrid& g, ScrollCode code, int track, int rows, int lineH) {
    GridMove mv;
    const int n = g.recordCount;
    // These are references into g, so HoldAbove and HoldBelow, which read g, already see the moved
    // range.
    int& fs = g.firstShownRecord;
    int& ls = g.lastShownRecord;
    const int oldCurrent = g.currentRecord;
    switch (code) {
        case kScrollLineBack:
            // Already at the top: the range is fitted to the page size again, but no move is
            // reported and the current record stays.
            if (fs <= 1) {
                fs = 1;
                ls = std::min(rows, n);
                return mv;
            }
            --fs, --ls;
            // One record past the held window needs just one read. The window's own bounds are
            // shifted after the switch.
            if (fs < g.firstHeld) mv.held = {HeldStep::kLineBack, fs, fs};
            if (g.currentRecord > ls) g.currentRecord = ls;
            break;
        case kScrollLineForward:
            if (ls >= n) {
                ls = n;
                fs = std::max(n - rows + 1, 1);
                return mv;
            }
            ++fs, ++ls;
            if (ls > g.lastHeld) mv.held = {HeldStep::kLineForward, ls, ls};
            if (g.currentRecord < fs) g.currentRecord = fs;
            break;
        case kScrollPageBack:
            if (fs <= 1) return mv;
            // A page is rows - 1 records, so one row stays in view: 21..30 with 10 rows becomes
            // 12..21. Nearer the top than that, the view stops at record 1.
            if (fs <= rows - 1) {
                fs = 1;
                ls = std::min(rows, n);
            } else {
                fs -= rows - 1, ls -= rows - 1;
            }
            if (fs < g.firstHeld) mv.held = HoldAbove(g, rows);
            g.currentRecord = std::min(g.currentRecord, ls);
            break;
        case kScrollPageForward:
            if (ls >= n) {
                ls = n;
                fs = std::max(n - rows + 1, 1);
                return mv;
            }
            // Less than a whole step is left: with 50 records and 10 rows, a last shown record of
            // 42 goes straight to 41..50.
            if (ls > n - rows + 1) {
                fs = std::max(n - rows + 1, 1);
                ls = n;
            } else {
                fs += rows - 1, ls += rows - 1;
            }
            if (ls > g.lastHeld) mv.held = HoldBelow(g, rows);
            g.currentRecord = std::max(g.currentRecord, fs);
            break;
        case kScrollThumbPosition:
            // Rounds down to the record that contains the track position: 205 with 20-pixel lines
            // gives record 11.
            fs = std::clamp(track / lineH + 1, 1, std::max(n, 1));
            ls = std::min(fs + rows - 1, n);
            if (fs < g.firstHeld)
                mv.held = HoldAbove(g, rows);
            else if (ls > g.lastHeld)
                mv.held = HoldBelow(g, rows);
            // The thumb can jump either way, so the current record is limited on both sides, where
            // line and page moves need one.
            g.currentRecord = std::clamp(g.currentRecord, fs, ls);
            break;
        case kScrollThumbTrack:
            return mv;
    }
    mv.held = Clamped(mv.held, n);
    // Line steps slide both ends by one, so the held window keeps its size; a range replaces it.
    if (mv.held.kind == HeldStep::kLineBack) --g.firstHeld, --g.lastHeld;
    if (mv.held.kind == HeldStep::kLineForward) ++g.firstHeld, ++g.lastHeld;
    if (mv.held.kind == HeldStep::kRange) g.firstHeld = mv.held.first, g.lastHeld = mv.held.last;
    mv.moved = true;
    mv.pos = (fs - 1) * lineH;
    mv.currentChanged = g.currentRecord != oldCurrent;
    return mv;
}

GridMove ScrollTableHorizontally(const GridMetrics& m, TableGrid& g, ScrollCode code, int track,
                                 int cw) {
    GridMove mv;
    const int count = m.ItemCount();
    if (count == 0) return mv;
    int& fs = g.firstShownItem;
    const int lastPage = LastPageStart(m, cw);
    const int oldCurrent = g.currentItem;
    switch (code) {
        case kScrollLineBack:
        case kScrollPageBack: {
            if (fs <= 1) return mv;
            int to = fs - 1;
            if (code == kScrollPageBack) {
                // Takes in columns to the left while they fit whole beside the one before the old
                // first. With 40-pixel columns, a view of 100 and first item 6, it arrives at 4.
                int left = cw - m.ColumnWidth(to);
                while (to > 1 && m.ColumnWidth(to - 1) <= left) left -= m.ColumnWidth(--to);
            }
            fs = to;
            g.lastShownItem = LastShownFrom(m, fs, cw);
            break;
        }
        case kScrollLineForward:
        case kScrollPageForward: {
            // Nothing past the right-aligned last page (the last item when
            // its column is wider than the view).
            if (fs >= lastPage) return mv;
            int to = fs + 1;
            if (code == kScrollPageForward) {
                // Skips the columns that are wholly in view, so one cut off at the edge comes
                // first on the next page: with the same columns, from 4 to 6.
                int left = cw - m.ColumnWidth(fs);
                while (to < count && m.ColumnWidth(to) <= left) left -= m.ColumnWidth(to++);
            }
            // Never past the right-aligned last page.
            fs = std::min(to, lastPage);
            g.lastShownItem = LastShownFrom(m, fs, cw);
            if (fs >= lastPage) g.lastShownItem = count;
            break;
        }
        case kScrollThumbPosition: {
            int left = 0;
            fs = 1;
            // Finds the column under the track. With 40-pixel columns, 100 falls in item 3, and a
            // track exactly on a right edge, such as 80, takes the next item.
            for (int i = 1; i <= count; ++i) {
                const int right = left + m.ColumnWidth(i);
                if (right > track) {
                    fs = i;
                    break;
                }
                if (right == track) {
                    fs = std::min(i + 1, count);
                    break;
                }
                left = right;
            }
            g.lastShownItem = LastShownFrom(m, fs, cw);
            break;
        }
        case kScrollThumbTrack:
            return mv;
    }

    // The cell window follows: 200 items at a time on line and page moves,
    // recentred on a thumb move (and whenever a step is not enough).
    const int size = std::min(kCellWindowSize, count);
    int wf = g.windowFirst, wl = g.windowLast;
    if (fs < wf || g.lastShownItem > wl) {
        if (code != kScrollThumbPosition && fs < wf) {
            wf = wf < 200 ? 1 : wf - 200;
        } else if (code != kScrollThumbPosition) {
            // Of 1000 items the window 1..300 becomes 201..500, then 401..700, 601..900 and at
            // last 701..1000. The overlap of 100 items keeps the columns around the edge covered.
            wf = wf + 200 > count - 200 ? count - size + 1 : wf + 200;
        }
        wl = wf + size - 1;
        if (code == kScrollThumbPosition || fs < wf || g.lastShownItem > wl) {
            const int shown = g.lastShownItem - fs + 1;
            // Puts half of the spare items on each side: shown items 500..509 of 1000 leave 290
            // spare, so the window becomes 355..654.
            wf = g.lastShownItem < 200 ? 1 : fs - (size - shown) / 2;
            wf = std::clamp(wf, 1, count - size + 1);
            if (wf > count - 200) wf = count - size + 1;
            wl = wf + size - 1;
        }
        wf = std::max(wf, 1);
        wl = std::min(wl, count);
        // Has to be compared before g is overwritten; a window that ends up where it was is not
        // reported as moved.
        mv.cellWindowMoved = wf != g.windowFirst || wl != g.windowLast;
        g.windowFirst = wf;
        g.windowLast = wl;
    }
    g.currentItem = std::clamp(g.currentItem, fs, g.lastShownItem);
    mv.currentChanged = g.currentItem != oldCurrent;
    mv.moved = true;
    mv.pos = SumBefore(m, fs);
    return mv;
}

GridMove ScrollRecordRows(int count, int* first, int* last, ScrollCode code, int track, int rows,
                          int lineH) {
    GridMove mv;
    // A view shorter than one line may come in with 0 rows, which would make the ranges below
    // empty.
    rows = std::max(rows, 1);
    switch (code) {
        case kScrollLineBack:
            if (*first <= 1) {
                *first = 1;
                *last = std::min(rows, count);
                return mv;
            }
            --*first, --*last;
            break;
        case kScrollLineForward:
            if (*last >= count) {
                *last = count;
                *first = std::max(count - rows + 1, 1);
                return mv;
            }
            ++*first, ++*last;
            break;
        case kScrollPageBack:
            // The page cases have no early return, so moved is true even when the range was
            // already at that end.
            if (*first <= rows - 1) {
                *first = 1;
                *last = std::min(rows, count);
            } else {
                *first -= rows - 1, *last -= rows - 1;
            }
            break;
        case kScrollPageForward:
            if (*last >= count - rows + 1) {
                *first = std::max(count - rows + 1, 1);
                *last = count;
            } else {
                *first += rows - 1;
                *last = *first + rows - 1;
            }
            break;
        case kScrollThumbPosition:
            *first = std::clamp(track / lineH + 1, 1, std::max(count, 1));
            *last = std::min(*first + rows - 1, count);
            break;
        case kScrollThumbTrack:
            return mv;
    }
    mv.moved = true;
    mv.pos = (*first - 1) * lineH;
    return mv;
}

}  // namespace editor
