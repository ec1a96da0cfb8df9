/*
 * Holds the grid's rows and clipboard and carries out the line commands on both. Rows enter and
 * leave only through Insert, Remove and Clear, which call the observer before and after the
 * change, so the view can follow each step. A command checks the selection or the row limit first,
 * then changes rows, and calls Renumber last because inserted and removed rows leave gaps or
 * repeats in the number column. Cut and copy share FillClipboard; paste copies out of the
 * clipboard again.
 */
#include "itemrows.h"

#include <new>

#include "resstr.h"

namespace hvl {

namespace {

LineResult Refuse(void* owner, int message) {
    AppMessage(owner, message);
    return {message, false};
}

}  // namespace

void CItemRows::Clear() {
    if (rows_.empty()) return;
    if (observer_) observer_->RowsAboutToBeRemoved(0, Count());
    rows_.clear();
    if (observer_) observer_->RowsRemoved();
}

void CItemRows::Insert(int index, std::unique_ptr<CItemCellArray> row) {
    // An index outside the grid appends: with 5 rows, both -1 and 9 become 5.
    if (index < 0 || index > Count()) index = Count();
    if (observer_) observer_->RowsAboutToBeInserted(index, 1);
    rows_.insert(rows_.begin() + index, std::move(row));
    if (observer_) observer_->RowsInserted();
}

void CItemRows::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    if (observer_) observer_->RowsAboutToBeRemoved(index, 1);
    rows_.erase(rows_.begin() + index);
    if (observer_) observer_->RowsRemoved();
}

void CItemRows::Changed(int first, int last) {
    // The range test also covers an empty grid, where Renumber passes 0 and -1 and nothing is
    // reported.
    if (observer_ && first <= last && first >= 0) observer_->RowsChanged(first, last);
}

void CItemRows::Renumber(int start, int step) {
    for (int i = 0; i < Count(); ++i) rows_[i]->SetText(COL_NUMBER, std::to_string(start + i * step));
    Changed(0, Count() - 1);
}

// Sets the two flags only; no text is read and the observer is not told.
void CItemRows::SyncCellsFromTexts() {
    for (auto& row : rows_) {
        row->cells[COL_LEVEL].editable = 1;
        row->cells[COL_REPEAT].editable = 1;
    }
}

void CItemRows::SetBand(int row) {
    if (row >= 0 && row < Count()) {
        bandNumber = Row(row).Text(COL_NUMBER);
        bandName = Row(row).Text(COL_NAME);
    } else {
        bandNumber.clear();
        bandName.clear();
    }
}

LineResult CItemRows::InsertLine(const std::vector<int>& selected) {
    if (selected.empty()) return Refuse(owner_, IDS_NO_SELECTED_LINE);
    // At 2999 rows one more still fits; at 3000 the command is refused.
    if (Count() > kMaxRows - 1) return Refuse(owner_, IDS_TOO_MANY_ITEMS);
    try {
        // The blank row goes above the first selected row. With row index 4 selected it is made
        // with number 5, and Renumber moves the later numbers up.
        Insert(selected.front(), CItemCellArray::Blank(selected.front() + 1));
    } catch (const std::bad_alloc&) {
        return Refuse(owner_, IDS_NO_MEMORY);
    }
    Renumber();
    return {0, true};
}

LineResult CItemRows::AppendLine() {
    if (Count() == 0) currentColumn = 1;
    if (Count() > kMaxRows - 1) return Refuse(owner_, IDS_TOO_MANY_ITEMS);
    try {
        Insert(Count(), CItemCellArray::Blank(Count() + 1));
    } catch (const std::bad_alloc&) {
        return Refuse(owner_, IDS_NO_MEMORY);
    }
    Renumber();
    return {0, true};
}

void CItemRows::RemoveRows(const std::vector<int>& rows) {
    // Goes from the last row to the first so that the remaining indexes stay valid. Removing 2
    // before 5 would take out what was row 6.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) Remove(*it);
}

LineResult CItemRows::DeleteLines(const std::vector<int>& selected) {
    if (selected.empty()) return Refuse(owner_, IDS_NO_SELECTED_LINE);
    RemoveRows(selected);
    Renumber();
    return {0, true};
}

// Returns 0 or IDS_NO_MEMORY and puts the number of rows copied in *copied. Rows copied before a
// failure stay in the clipboard, which CutLines relies on.
int CItemRows::FillClipboard(const std::vector<int>& selected, int* copied) {
    clipboard_.clear();
    *copied = 0;
    int message = 0;
    for (int row : selected) {
        try {
            clipboard_.push_back(CItemCellArray::Copy(Row(row), *copied));
        } catch (const std::bad_alloc&) {
            AppMessage(owner_, IDS_NO_MEMORY);
            message = IDS_NO_MEMORY;
            break;
        }
        ++*copied;
    }
    clipboardFilled_ = true;
    return message;
}

LineResult CItemRows::CopyLines(const std::vector<int>& selected) {
    if (selected.empty()) return Refuse(owner_, IDS_NO_SELECTED_LINE);
    int copied = 0;
    int message = FillClipboard(selected, &copied);
    clipboardMode_ = 1;
    return {message, false};
}

LineResult CItemRows::CutLines(const std::vector<int>& selected) {
    if (selected.empty()) return Refuse(owner_, IDS_NO_SELECTED_LINE);
    int copied = 0;
    int message = FillClipboard(selected, &copied);
    // Only the rows that reached the clipboard leave the grid, so nothing is lost
    // when memory runs out part way.
    RemoveRows(std::vector<int>(selected.begin(), selected.begin() + copied));
    Renumber();
    clipboardMode_ = 0;
    // If memory runs out on the third of three rows, two have left the grid: the message is set
    // and changed is still true.
    return {message, copied > 0};
}

LineResult CItemRows::PasteLines(const std::vector<int>& selected) {
    if (selected.empty()) return Refuse(owner_, IDS_NO_SELECTED_LINE);
    if (Count() > kMaxRows - 1) return Refuse(owner_, IDS_TOO_MANY_ITEMS);
    int message = 0;
    int at = selected.front();
    for (const auto& source : clipboard_) {
        // Tested for each row, so a paste can stop part way: with 2998 rows and five in the
        // clipboard, two go in.
        if (Count() > kMaxRows - 1) {
            AppMessage(owner_, IDS_TOO_MANY_ITEMS);
            message = IDS_TOO_MANY_ITEMS;
            break;
        }
        try {
            // Copies instead of moving, so the same clipboard can be pasted again. Advancing the
            // position keeps the clipboard's order above the selected row.
            Insert(at, CItemCellArray::Copy(*source, at + 1));
        } catch (const std::bad_alloc&) {
            AppMessage(owner_, IDS_NO_MEMORY);
            message = IDS_NO_MEMORY;
            break;
        }
        ++at;
    }
    Renumber();
    return {message, true};
}

}  // namespace hvl
