// Scroll codes over the grid's state: shown ranges, the current cell and
// the memory windows after each move, in tables of cases.
#include "gridnavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using editor::HeldStep;
using editor::ScrollCode;
using editor::TableGrid;

// 1,000 records, 100 held, 10 rows a page, 20-pixel lines.
TableGrid Records(int first, int firstHeld, int lastHeld, int current) {
    TableGrid g;
    g.recordCount = 1000;
    g.heldSize = 100;
    g.firstShownRecord = first;
    // Both ends count, so ten rows starting at 91 end at 100. The scroll call below is given the
    // same page of 10, and the two must agree.
    g.lastShownRecord = first + 9;
    g.firstHeld = firstHeld;
    g.lastHeld = lastHeld;
    g.currentRecord = current;
    return g;
}

// Every case scrolls a copy of its grid once, then compares the shown page, the current record and
// the held window. A record that leaves the page is pulled to the nearest shown row: current 59
// becomes 58 when the page turns into 49 to 58, while 101 stays put on 100 to 109.
TEST(GridNavigation, VerticalMovesInTableFormat) {
    struct Case {
        const char* name;
        TableGrid before;
        ScrollCode code;
        int track;
        bool moved;
        // The expected pos is the pixel offset of the first shown row, (first - 1) * 20, so record
        // 49 gives 960. Rows that don't move hold 0 here, which is not compared.
        int first, last, current, pos;
        // A line step names the single record that enters the window while one drops off the other
        // end: 100 comes in and 101 to 200 becomes 100 to 199. A range step names the whole new
        // window, and an empty step means the page is still inside the held records.
        HeldStep held;
        int firstHeld, lastHeld;
    };
    using editor::kScrollLineBack;
    using editor::kScrollLineForward;
    using editor::kScrollPageBack;
    using editor::kScrollPageForward;
    using editor::kScrollThumbPosition;
    using editor::kScrollThumbTrack;
    // Pages step by 9 of the 10 rows, so one row stays in view: 91 goes to 100, and 989 stops at
    // 991, the last full page. A new range starts 50 records, half of heldSize, before the last
    // shown record going down (109 - 50 = 59) and before the first shown going up (96 - 50 = 46).
    const std::vector<Case> cases = {
        {"line up at record 1",
         Records(1, 1, 100, 1),
         kScrollLineBack,
         0,
         false,
         1,
         10,
         1,
         0,
         {},
         1,
         100},
        {"line up inside",
         Records(50, 1, 100, 59),
         kScrollLineBack,
         0,
         true,
         49,
         58,
         58,
         960,
         {},
         1,
         100},
        {"line up past the window",
         Records(101, 101, 200, 101),
         kScrollLineBack,
         0,
         true,
         100,
         109,
         101,
         1980,
         {HeldStep::kLineBack, 100, 100},
         100,
         199},
        {"line down past the window",
         Records(91, 1, 100, 91),
         kScrollLineForward,
         0,
         true,
         92,
         101,
         92,
         1820,
         {HeldStep::kLineForward, 101, 101},
         2,
         101},
        {"line down at the end",
         Records(991, 901, 1000, 995),
         kScrollLineForward,
         0,
         false,
         991,
         1000,
         995,
         0,
         {},
         901,
         1000},
        {"page down past the window",
         Records(91, 1, 100, 91),
         kScrollPageForward,
         0,
         true,
         100,
         109,
         100,
         1980,
         {HeldStep::kRange, 59, 159},
         59,
         159},
        {"page down to the end",
         Records(989, 901, 1000, 989),
         kScrollPageForward,
         0,
         true,
         991,
         1000,
         991,
         19800,
         {},
         901,
         1000},
        {"page up near the top",
         Records(105, 101, 200, 105),
         kScrollPageBack,
         0,
         true,
         96,
         105,
         105,
         1900,
         {HeldStep::kRange, 46, 146},
         46,
         146},
        {"page up at the top",
         Records(1, 1, 100, 3),
         kScrollPageBack,
         0,
         false,
         1,
         10,
         3,
         0,
         {},
         1,
         100},
        // The thumb's 32-bit track: far beyond 65,535 pixels.
        {"thumb far down",
         Records(1, 1, 100, 1),
         kScrollThumbPosition,
         70010,
         true,
         3501,
         3510,
         3501,
         70000,
         {HeldStep::kRange, 3460, 3560},
         3460,
         3560},
        {"thumb dragged",
         Records(1, 1, 100, 1),
         kScrollThumbTrack,
         70010,
         false,
         1,
         10,
         1,
         0,
         {},
         1,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableGrid g = c.before;
        // At 20 pixels a row, 1,000 records span only 20,000 pixels. Track 70010 needs the longer
        // table to reach record 70010 / 20 + 1 = 3501.
        if (c.code == kScrollThumbPosition) g.recordCount = 10000;
        const editor::GridMove mv = editor::ScrollTableVertically(g, c.code, c.track, 10, 20);
        EXPECT_EQ(mv.moved, c.moved);
        EXPECT_EQ(g.firstShownRecord, c.first);
        EXPECT_EQ(g.lastShownRecord, c.last);
        EXPECT_EQ(g.currentRecord, c.current);
        if (c.moved) {
            EXPECT_EQ(mv.pos, c.pos);
        }
        // Compared for unmoved cases too, since a scroll that goes nowhere must not ask for
        // records.
        EXPECT_EQ(mv.held, c.held);
        EXPECT_EQ(g.firstHeld, c.firstHeld);
        EXPECT_EQ(g.lastHeld, c.lastHeld);
    }
}

class Columns : public editor::GridMetrics {
  public:
    explicit Columns(std::vector<int> widths) : widths_(std::move(widths)) {}
    int LineHeight() const override { return 20; }
    int ItemCount() const override { return static_cast<int>(widths_.size()); }
    // Items count from 1 and the vector from 0. An item number out of range throws from at()
    // instead of reading past the widths.
    int ColumnWidth(int n) const override { return widths_.at(static_cast<size_t>(n - 1)); }
    int VerticalBarWidth() const override { return 16; }
    int HorizontalBarHeight() const override { return 16; }

  private:
    std::vector<int> widths_;
};

// A partly visible column counts as shown, so 350 pixels from item 1 show 1 to 4. Page right makes
// the last shown column the first (1 to 4), and page left makes the first shown the last (8 to 5,
// showing 5 to 8).
TEST(GridNavigation, HorizontalMovesGoByWholeColumns) {
    struct Case {
        const char* name;
        int first;
        ScrollCode code;
        int track;
        bool moved;
        int newFirst, newLast, pos;
    };
    // Ten columns of 100 pixels in a view of 350: the last page starts at 8.
    const std::vector<Case> cases = {
        {"line left at item 1", 1, editor::kScrollLineBack, 0, false, 1, 0, 0},
        {"line left", 5, editor::kScrollLineBack, 0, true, 4, 7, 300},
        {"line right", 5, editor::kScrollLineForward, 0, true, 6, 9, 500},
        {"line right onto the last page", 7, editor::kScrollLineForward, 0, true, 8, 10, 700},
        {"line right on the last page", 8, editor::kScrollLineForward, 0, false, 8, 0, 0},
        {"page right", 1, editor::kScrollPageForward, 0, true, 4, 7, 300},
        {"page right to the last page", 6, editor::kScrollPageForward, 0, true, 8, 10, 700},
        {"page left", 8, editor::kScrollPageBack, 0, true, 5, 8, 400},
        {"page left to item 1", 2, editor::kScrollPageBack, 0, true, 1, 4, 0},
        {"thumb inside a column", 1, editor::kScrollThumbPosition, 450, true, 5, 8, 400},
        {"thumb on a boundary", 1, editor::kScrollThumbPosition, 500, true, 6, 9, 500},
        {"thumb beyond the end", 5, editor::kScrollThumbPosition, 5000, true, 1, 4, 0},
    };
    const Columns m(std::vector<int>(10, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableGrid g;
        g.firstShownItem = c.first;
        // Zero is no real last item, so the expected page steps have to come from the widths and
        // the view, not from this field.
        g.lastShownItem = 0;
        g.currentItem = c.first;
        g.windowFirst = 1;
        g.windowLast = 10;
        const editor::GridMove mv = editor::ScrollTableHorizontally(m, g, c.code, c.track, 350);
        EXPECT_EQ(mv.moved, c.moved);
        EXPECT_EQ(g.firstShownItem, c.newFirst);
        if (!c.moved) continue;
        EXPECT_EQ(g.lastShownItem, c.newLast);
        EXPECT_EQ(mv.pos, c.pos);
        // The current item starts at the old first column, which may have scrolled out of view. It
        // has to end up within the new range.
        EXPECT_GE(g.currentItem, g.firstShownItem);
        EXPECT_LE(g.currentItem, g.lastShownItem);
        // The window 1 to 10 already covers all ten columns, so no move can leave it.
        EXPECT_FALSE(mv.cellWindowMoved);
    }
}

// One grid is carried through all four moves, so their order matters: each starts from the window
// the previous one left.
TEST(GridNavigation, CellWindowMovesBy200Items) {
    // 1,000 columns of 10 pixels, 40 in the view.
    const Columns m(std::vector<int>(1000, 10));
    TableGrid g;
    g.firstShownItem = 261;
    g.lastShownItem = 300;
    g.currentItem = 261;
    g.windowFirst = 1;
    g.windowLast = 300;
    // The page becomes 262 to 301, one item past the window's end at 300, which triggers the
    // shift.
    editor::GridMove mv = editor::ScrollTableHorizontally(m, g, editor::kScrollLineForward, 0, 400);
    EXPECT_TRUE(mv.cellWindowMoved);
    EXPECT_EQ(g.windowFirst, 201);
    EXPECT_EQ(g.windowLast, 500);
    EXPECT_EQ(g.currentItem, 262);
    EXPECT_TRUE(mv.currentChanged);

    // One column back from 201 is 200, just before the window, so it shifts back by 200.
    g.firstShownItem = 201;
    mv = editor::ScrollTableHorizontally(m, g, editor::kScrollLineBack, 0, 400);
    EXPECT_TRUE(mv.cellWindowMoved);
    EXPECT_EQ(g.windowFirst, 1);
    EXPECT_EQ(g.windowLast, 300);

    // A thumb far to the right recentres the window on the shown items.
    mv = editor::ScrollTableHorizontally(m, g, editor::kScrollThumbPosition, 6000, 400);
    EXPECT_EQ(g.firstShownItem, 601);
    EXPECT_EQ(g.lastShownItem, 640);
    // The 260 window items not in view are split evenly: 471 to 770 leaves 130 before item 601 and
    // 130 after item 640.
    EXPECT_EQ(g.windowFirst, 601 - (300 - 40) / 2);
    EXPECT_EQ(g.windowLast, g.windowFirst + 299);

    // Near the end: the last 300 items.
    mv = editor::ScrollTableHorizontally(m, g, editor::kScrollThumbPosition, 9500, 400);
    EXPECT_EQ(g.firstShownItem, 951);
    // Centring would give 821 to 1120, past the last item, so the window is held at 1000 - 299.
    EXPECT_EQ(g.windowFirst, 701);
    EXPECT_EQ(g.windowLast, 1000);
}

// Paging again keeps one row: 5 goes to 14, and 15 stops at 21, the first item of the last full
// page.
TEST(GridNavigation, RecordFormatRows) {
    struct Case {
        int first;
        ScrollCode code;
        int track;
        bool moved;
        int newFirst, newLast;
    };
    // 30 items, 10 rows.
    const std::vector<Case> cases = {
        {1, editor::kScrollLineBack, 0, false, 1, 10},
        {5, editor::kScrollLineBack, 0, true, 4, 13},
        {21, editor::kScrollLineForward, 0, false, 21, 30},
        {5, editor::kScrollPageForward, 0, true, 14, 23},
        {15, editor::kScrollPageForward, 0, true, 21, 30},
        {5, editor::kScrollPageBack, 0, true, 1, 10},
        {15, editor::kScrollPageBack, 0, true, 6, 15},
        {1, editor::kScrollThumbPosition, 200, true, 11, 20},
        {1, editor::kScrollThumbTrack, 200, false, 1, 10},
    };
    for (const Case& c : cases) {
        int first = c.first, last = c.first + 9;
        const editor::GridMove mv =
            editor::ScrollRecordRows(30, &first, &last, c.code, c.track, 10, 20);
        // These cases have no name, so the start item and scroll code identify a failure.
        EXPECT_EQ(mv.moved, c.moved) << c.first << " " << c.code;
        EXPECT_EQ(first, c.newFirst) << c.first << " " << c.code;
        EXPECT_EQ(last, c.newLast) << c.first << " " << c.code;
        if (mv.moved) {
            EXPECT_EQ(mv.pos, (first - 1) * 20);
        }
    }
}

}  // namespace
