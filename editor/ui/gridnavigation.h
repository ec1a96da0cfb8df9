// Moves through the record grid without a window: the scroll codes of both
// bars in table format and of the vertical bar in record format, and what
// each does to the shown ranges, the current cell and the memory windows.
// The widget turns Qt's scroll actions, keys and the wheel into these codes
// and applies the returned moves to the document.
#pragma once

#include "gridgeometry.h"

namespace editor {

enum ScrollCode {
    kScrollLineBack,     // line up / line left
    kScrollLineForward,  // line down / line right
    kScrollPageBack,
    kScrollPageForward,
    kScrollThumbPosition,  // the thumb released at track
    kScrollThumbTrack,     // the thumb dragged: nothing moves yet
};

// What a vertical move does to the held records.
struct HeldStep {
    enum Kind {
        kKeep,         // the held window stays
        kLineBack,     // free the last held record, read the new first shown one
        kLineForward,  // free the first held record, read the new last shown one
        kRange,        // release the held records, hold first..last
    };
    Kind kind = kKeep;
    int first = 0, last = 0;
    bool operator==(const HeldStep&) const = default;
};

struct GridMove {
    bool moved = false;  // the position changes and the other panes follow
    int pos = 0;         // the new scroll position (pixels)
    HeldStep held;
    bool cellWindowMoved = false;  // horizontal: the cell window moved
    bool currentChanged = false;   // the input bar shows another cell
};

// Rows of a vertical page in table format: the height less a shown
// horizontal bar, by line height, at least 1.
int RowsPerPage(int height, int lineHeight, bool horizontalBar, int barHeight);

// Table format, vertical bar: rows whole rows fit in the view.
GridMove ScrollTableVertically(TableGrid& g, ScrollCode code, int track, int rows, int lineHeight);

// Table format, horizontal bar: columns of clientWidth pixels; track for
// the thumb. The cell window in g moves with the shown items.
GridMove ScrollTableHorizontally(const GridMetrics& m, TableGrid& g, ScrollCode code, int track,
                                 int clientWidth);

// Record format, vertical bar over count items.
GridMove ScrollRecordRows(int count, int* firstShown, int* lastShown, ScrollCode code, int track,
                          int rows, int lineHeight);

}  // namespace editor
