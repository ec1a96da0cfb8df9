// The grid's geometry over a fake of the font and the columns: shown
// ranges, memory windows and scroll bars in tables of cases.
#include "gridgeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using editor::GridScroll;
using editor::HeldMove;
using editor::TableGrid;

class FakeMetrics : public editor::GridMetrics {
  public:
    explicit FakeMetrics(std::vector<int> widths) : widths_(std::move(widths)) {}
    int LineHeight() const override { return 20; }
    int ItemCount() const override { return static_cast<int>(widths_.size()); }
    int ColumnWidth(int n) const override { return widths_.at(static_cast<size_t>(n - 1)); }
    int VerticalBarWidth() const override { return 16; }
    int HorizontalBarHeight() const override { return 16; }

  private:
    std::vector<int> widths_;
};

std::vector<int> Columns(int count, int width) {
    return std::vector<int>(static_cast<size_t>(count), width);
}

struct LayoutCase {
    const char* name;
    std::vector<int> widths;
    int width, height;
    int records, firstRecord, firstItem;
    // expected
    int firstShownItem, lastShownItem, currentItem;
    int firstShownRecord, lastShownRecord, currentRecord;
    bool hbar, vbar;
    GridScroll horizontal, vertical;
};

TEST(GridGeometry, TableLayoutShowsRangesAndSetsBars) {
    const std::vector<LayoutCase> cases = {
        // Everything fits: no bar can scroll (page beyond the range).
        {"all columns fit",
         {50, 50, 50},
         400,
         200,
         5,
         1,
         1,
         1,
         3,
         1,
         1,
         5,
         1,
         false,
         false,
         {150, 170, 0},
         {100, 120, 0}},
        // One item wider than the view: never a horizontal bar.
        {"one item",
         {1000},
         300,
         200,
         100,
         1,
         1,
         1,
         1,
         1,
         1,
         10,
         1,
         false,
         true,
         {284, 304, 0},
         {2000, 200, 0}},
        // A first column wider than the view: it and the next, and it is current.
        {"wide first column",
         {500, 50, 50},
         300,
         200,
         100,
         1,
         1,
         1,
         2,
         1,
         1,
         9,
         1,
         true,
         true,
         {784, 284, 0},
         {2000, 180, 0}},
        // Past the last page start: the columns up to the last fill the view.
        {"right-aligned last page",
         Columns(10, 100),
         350,
         200,
         3,
         1,
         9,
         8,
         10,
         9,
         1,
         3,
         1,
         true,
         false,
         {1050, 350, 700},
         {60, 80, 0}},
        {"middle page",
         Columns(10, 100),
         350,
         200,
         3,
         1,
         5,
         5,
         8,
         5,
         1,
         3,
         1,
         true,
         false,
         {1050, 350, 400},
         {60, 80, 0}},
        // Near the end of the records the last page is full.
        {"last records",
         {50},
         400,
         200,
         100,
         95,
         1,
         1,
         1,
         1,
         91,
         100,
         95,
         false,
         true,
         {50, 70, 0},
         {2000, 200, 1800}},
        // A partly visible row is not shown.
        {"partial row",
         {50},
         400,
         210,
         100,
         1,
         1,
         1,
         1,
         1,
         1,
         10,
         1,
         false,
         true,
         {50, 70, 0},
         {2000, 200, 0}},
        // The records fit the whole height but not above the horizontal bar:
        // the vertical bar is taken too, so the last record can be reached.
        {"horizontal bar pushes out the last record",
         Columns(10, 100),
         350,
         200,
         10,
         1,
         1,
         1,
         4,
         1,
         1,
         9,
         1,
         true,
         true,
         {1034, 334, 0},
         {200, 180, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMetrics m(c.widths);
        TableGrid g;
        g.recordCount = c.records;
        g.heldSize = 1000;
        g.firstShownRecord = c.firstRecord;
        g.firstShownItem = c.firstItem;
        g.currentItem = c.firstItem;
        g.windowFirst = 1;
        g.windowLast = m.ItemCount();
        const editor::TableLayout t = editor::LayOutTable(m, c.width, c.height, g);
        EXPECT_EQ(g.firstShownItem, c.firstShownItem);
        EXPECT_EQ(g.lastShownItem, c.lastShownItem);
        EXPECT_EQ(g.currentItem, c.currentItem);
        EXPECT_EQ(g.firstShownRecord, c.firstShownRecord);
        EXPECT_EQ(g.lastShownRecord, c.lastShownRecord);
        EXPECT_EQ(g.currentRecord, c.currentRecord);
        EXPECT_EQ(t.horizontalBar, c.hbar);
        EXPECT_EQ(t.verticalBar, c.vbar);
        EXPECT_EQ(t.horizontal, c.horizontal);
        EXPECT_EQ(t.vertical, c.vertical);
    }
}

TEST(GridGeometry, EmptyWindowLaysOutNothing) {
    FakeMetrics m({50});
    TableGrid g;
    g.recordCount = 10;
    const editor::TableLayout t = editor::LayOutTable(m, 0, 200, g);
    EXPECT_EQ(g.firstShownRecord, 0);
    EXPECT_FALSE(t.held.load);
}

struct HeldCase {
    const char* name;
    int firstRecord, firstHeld, lastHeld;
    HeldMove move;
};

TEST(GridGeometry, HeldWindowFollowsTheShownRecords) {
    // 1,000 records, 40 held, 10 rows shown.
    const std::vector<HeldCase> cases = {
        {"nothing held yet", 1, 0, 0, {true, false, 1, 30}},
        {"below the window", 500, 1, 40, {true, false, 489, 529}},
        {"above the window near the top", 10, 20, 60, {true, false, 1, 40}},
        {"above the window", 500, 600, 640, {true, false, 480, 520}},
        {"inside the window", 25, 20, 60, {false, false, 0, 0}},
        {"at the end", 995, 1, 40, {true, false, 960, 1000}},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMetrics m({50});
        TableGrid g;
        g.recordCount = 1000;
        g.heldSize = 40;
        g.firstShownRecord = c.firstRecord;
        g.firstHeld = c.firstHeld;
        g.lastHeld = c.lastHeld;
        g.windowFirst = g.windowLast = 1;
        const editor::TableLayout t = editor::LayOutTable(m, 400, 200, g);
        EXPECT_EQ(t.held, c.move);
        if (c.move.load) {
            EXPECT_EQ(g.firstHeld, c.move.loadFirst);
            EXPECT_EQ(g.lastHeld, c.move.loadLast);
        }
    }
}

TEST(GridGeometry, CellWindowMovesWithTheShownItems) {
    // 500 items of 10 pixels; a view of 40 columns.
    FakeMetrics m(Columns(500, 10));
    TableGrid g;
    g.recordCount = 5;
    g.heldSize = 100;
    g.firstShownRecord = g.firstHeld = 1;
    g.lastHeld = 5;
    g.firstShownItem = 450;
    g.windowFirst = 1;
    g.windowLast = 300;
    editor::TableLayout t = editor::LayOutTable(m, 400, 200, g);
    EXPECT_EQ(t.held, (HeldMove{true, true, 1, 5}));
    EXPECT_EQ(g.lastShownItem, 489);
    EXPECT_EQ(g.windowFirst, 201);
    EXPECT_EQ(g.windowLast, 500);

    // Back to the start: the window follows 100 items before the first shown.
    g.firstShownItem = 150;
    g.windowFirst = 180;
    g.windowLast = 479;
    t = editor::LayOutTable(m, 400, 200, g);
    EXPECT_TRUE(t.held.moveCells);
    EXPECT_EQ(g.windowFirst, 50);
    EXPECT_EQ(g.windowLast, 349);

    // Shown items inside the window: nothing moves.
    t = editor::LayOutTable(m, 400, 200, g);
    EXPECT_FALSE(t.held.load);
    EXPECT_FALSE(t.held.moveCells);
}

TEST(GridGeometry, CellWindowOfFewItemsCoversThemAll) {
    int first = 1, last = 0;
    editor::MoveCellWindow(120, 100, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 120);
}

TEST(GridGeometry, RecordFormatRowsFitTheHeight) {
    struct Case {
        int count, height, first;
        int firstShown, lastShown;
        GridScroll vertical;
    };
    const std::vector<Case> cases = {
        {30, 200, 25, 21, 30, {580, 180, 400}},  // the last items fill the view
        {30, 200, 5, 5, 14, {580, 180, 80}},    {30, 200, 0, 1, 10, {580, 180, 0}},
        {30, 200, 31, 1, 10, {580, 180, 0}},  // beyond the items: from the top
        {5, 200, 3, 1, 5, {100, 180, 0}},     // all fit: nothing to scroll
        {30, 10, 4, 4, 4, {580, 20, 60}},     // not one whole row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, height " << c.height);
        const editor::RecordRows r = editor::FitRecordRows(c.count, 20, c.height, c.first);
        EXPECT_EQ(r.firstShown, c.firstShown);
        EXPECT_EQ(r.lastShown, c.lastShown);
        EXPECT_EQ(r.vertical, c.vertical);
    }
}

TEST(GridGeometry, ClipKeepsWholeCharacters) {
    struct Case {
        const char* text;
        int viewWidth;
        const char* clipped;
    };
    const std::vector<Case> cases = {
        {"abc", 30, "abc"},
        {"abcdef", 30, "abc"},
        {"ab\x82\xa0"
         "cd",
         30, "ab"},  // the cut falls on a lead byte
        {"ab\x82\xa0"
         "cd",
         40, "ab\x82\xa0"},
        {"\x82\xa0\x82\xa0x", 30, "\x82\xa0"},
        {"\xb1\xb2\xb3\xb4", 30, "\xb1\xb2\xb3"},  // half-width kana are one byte
        {"abc", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::ClipToViewWidth(c.text, c.viewWidth, 10), c.clipped) << c.text;
}

TEST(GridGeometry, CellKindFollowsStatusAndErrors) {
    struct Case {
        int status;
        bool error, relative;
        int kind;
    };
    const std::vector<Case> cases = {
        {0, false, false, 0}, {4, false, false, 1},     {8, false, false, 2}, {2, false, false, 2},
        {1, false, false, 3}, {1 | 4, false, false, 3}, {9, false, false, 3}, {16, false, false, 4},
        {1, true, false, 4},  {0, false, true, 5},      {1, true, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::CellKind(c.status, c.error, c.relative), c.kind) << c.status;
}

}  // namespace
