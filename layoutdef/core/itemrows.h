// The rows of the item grid and the line commands on them.
//
// CItemRows holds one CItemCellArray per grid row, in grid order, together
// with the grid's current column, the band texts (number and name of the
// focused row) and the internal clipboard of rows. The Qt grid shows it
// through an observer; the commands here take the selected rows (ascending)
// from the caller, show their own messages and report whether rows changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cells.h"

namespace hvl {

class RowsObserver {
  public:
    virtual ~RowsObserver() = default;
    virtual void RowsAboutToBeInserted(int first, int count) = 0;
    virtual void RowsInserted() = 0;
    virtual void RowsAboutToBeRemoved(int first, int count) = 0;
    virtual void RowsRemoved() = 0;
    virtual void RowsChanged(int first, int last) = 0;
};

// A layout never holds more rows than this.
inline constexpr int kMaxRows = 3000;

// What a line command did: the message it showed (0 none) and whether the
// rows changed (the document is then modified).
struct LineResult {
    int message = 0;
    bool changed = false;
};

class CItemRows {
  public:
    void SetObserver(RowsObserver* observer) { observer_ = observer; }
    void SetOwner(void* owner) { owner_ = owner; }

    int Count() const { return static_cast<int>(rows_.size()); }
    CItemCellArray& Row(int i) { return *rows_[i]; }
    const CItemCellArray& Row(int i) const { return *rows_[i]; }

    void Clear();
    void Insert(int index, std::unique_ptr<CItemCellArray> row);
    void Remove(int index);
    // Tells the observer that texts of rows first..last changed.
    void Changed(int first, int last);
    // Sets cell 0 of every row to start + i * step.
    void Renumber(int start = 1, int step = 1);
    // Marks the cells of columns 1 and 2 editable in every row.
    void SyncCellsFromTexts();

    // Band texts of the focused row, painted above the grid.
    std::string bandNumber;
    std::string bandName;
    void SetBand(int row);
    // Current column of the grid: 1 to 24.
    int currentColumn = 1;

    // Line commands; selected holds the selected rows in ascending order.
    LineResult InsertLine(const std::vector<int>& selected);
    LineResult AppendLine();
    LineResult DeleteLines(const std::vector<int>& selected);
    LineResult CopyLines(const std::vector<int>& selected);
    LineResult CutLines(const std::vector<int>& selected);
    LineResult PasteLines(const std::vector<int>& selected);

    bool ClipboardFilled() const { return clipboardFilled_; }
    int ClipboardMode() const { return clipboardMode_; }
    int ClipboardCount() const { return static_cast<int>(clipboard_.size()); }
    const CItemCellArray& ClipboardRow(int i) const { return *clipboard_[i]; }

  private:
    // Copies the selected rows into the clipboard; the number copied, or -1
    // after the memory message when a copy could not be made.
    int FillClipboard(const std::vector<int>& selected, int* copied);
    void RemoveRows(const std::vector<int>& rows);

    std::vector<std::unique_ptr<CItemCellArray>> rows_;
    std::vector<std::unique_ptr<CItemCellArray>> clipboard_;
    bool clipboardFilled_ = false;
    int clipboardMode_ = 0;
    RowsObserver* observer_ = nullptr;
    void* owner_ = nullptr;
};

}  // namespace hvl
