// The record grid's geometry without a window: which records and items the
// table and record formats show, which records the document holds with
// cells and which items those cells cover (the cell window), and the scroll
// bars' ranges. Everything is in pixels and counts from 1.
//
// The view measures through GridMetrics (the widget implements it over the
// document and its font; tests fake it) and applies the returned moves of
// the held window to the document. Nothing here touches a record.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// What the layout knows of the font, the items and the scroll bars.
class GridMetrics {
  public:
    virtual ~GridMetrics() = default;
    virtual int LineHeight() const = 0;
    virtual int ItemCount() const = 0;
    // Width of item n's column (n from 1).
    virtual int ColumnWidth(int n) const = 0;
    virtual int VerticalBarWidth() const = 0;
    virtual int HorizontalBarHeight() const = 0;
};

// The cell window: the items whose cells held records carry.
inline constexpr int kCellWindowSize = 300;

// The table format's state as the document keeps it.
struct TableGrid {
    int recordCount = 0;
    int heldSize = 0;  // records to hold with cells
    int firstShownRecord = 0, lastShownRecord = 0;
    int firstShownItem = 0, lastShownItem = 0;
    int firstHeld = 0, lastHeld = 0;      // 0 and 0: nothing held
    int windowFirst = 0, windowLast = 0;  // the cell window
    int currentRecord = 0, currentItem = 0;
    int totalWidth = 0;  // sum of all column widths; 0 = not summed yet
};

// One scroll bar as the grid sets it: range 0..max, page, position.
struct GridScroll {
    int max = 0, page = 0, pos = 0;
    bool operator==(const GridScroll&) const = default;
};

// A move of the memory windows: release every held record, move the cell
// window to windowFirst..windowLast when moveCells, then hold
// loadFirst..loadLast (already clamped to the records). load false: the
// held records stay as they are.
struct HeldMove {
    bool load = false;
    bool moveCells = false;
    int loadFirst = 0, loadLast = 0;
    bool operator==(const HeldMove&) const = default;
};

struct TableLayout {
    int clientWidth = 0, clientHeight = 0;  // after the scroll bars
    bool horizontalBar = false, verticalBar = false;
    GridScroll horizontal, vertical;
    HeldMove held;
};

// Lays out the table format in a window of width x height pixels (scroll
// bars not yet taken off): brings the current record and item into view and
// decides the shown ranges, the memory windows and both scroll bars. The
// grid's new state is written back into g (the cell window already moved
// when the returned move says so). Nothing for an empty window.
TableLayout LayOutTable(const GridMetrics& m, int width, int height, TableGrid& g);

// The cell window around the shown items: 300 items from 100 before the
// first shown one, the last 300 near the end (all items when fewer).
void MoveCellWindow(int itemCount, int firstShownItem, int* windowFirst, int* windowLast);

// Record format: the items shown in a view height pixels tall, and the
// vertical bar for them (no horizontal bar).
struct RecordRows {
    int firstShown = 0, lastShown = 0;
    GridScroll vertical;
};
RecordRows FitRecordRows(int itemCount, int lineHeight, int height, int firstShown);

// The text of a cell cut to what fits in the view: at most viewWidth ÷
// charWidth bytes, never ending in the lead byte of a two-byte character.
std::string ClipToViewWidth(std::string_view text, int viewWidth, int charWidth);

// Text colour of a cell: 0 unchanged, 1 updated, 2 added or inserted,
// 3 deleted, 4 conversion error or an unknown status, 5 the relative number.
int CellKind(int recordStatus, bool conversionError, bool relativeNumberItem);

}  // namespace editor
