// Inside of the preview: the index entry, the display filter and the
// preview's model (records, scroll positions, visible rows), kept apart from
// the widgets so that the rules are tested without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"

class QWidget;

namespace convview {

struct IndexEntry {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The bytes a row shows, one per byte of data: 0x20-0x7E and 0xA0-0xDF stay,
// a Shift-JIS pair (lead 0x81-0x9F or 0xE0-0xEF, then 0x40-0xFC other than
// 0x7F, both within the row) stays, every other byte becomes 0xA5.
std::string DisplayBytes(std::string_view bytes);
// Whether the display byte at pos starts a kept Shift-JIS pair.
bool StartsPair(std::string_view display, size_t pos);

// One preview: the records through the index, the character cell, the scroll
// positions and their maxima, and the visible part of each visible row.
class PreviewModel {
  public:
    static constexpr int kRowHeight = 12;

    ~PreviewModel();

    // Reads up to 100 entries of the index (missing entries stay 0, 0) and
    // opens the data file. A file that cannot be opened or read is reported
    // to owner; the preview then shows no rows. False after such a failure.
    bool Open(QWidget* owner, const std::string& dataPath, const std::string& indexPath);
    void Close();

    // Recomputes rows and columns from the client size. opening: the window
    // is being created (its first ranges), else a refresh after a size,
    // grid or display change.
    void Layout(int clientWidth, int clientHeight, bool opening);
    // Sets the scroll positions (clamped to 0..maximum) and re-reads the rows.
    void ScrollTo(int top, int left);
    // Re-reads every visible row from the top record on.
    void Fill();

    void SetHex(bool hex) { hex_ = hex; }
    bool hex() const { return hex_; }
    int CellWidth() const { return hex_ ? 12 : 6; }
    int RowPitch() const { return hex_ ? 2 * kRowHeight : kRowHeight; }

    int count() const { return HV_RECORDS; }
    int longest() const { return longest_; }
    int top() const { return top_; }
    int left() const { return left_; }
    int verticalMax() const { return vmax_; }
    int horizontalMax() const { return hmax_; }
    int fullRows() const { return fullRows_; }
    int fullColumns() const { return fullCols_; }
    int visibleRows() const { return visibleRows_; }
    int visibleColumns() const { return visibleCols_; }
    const std::vector<IndexEntry>& entries() const { return entries_; }
    // Bytes of visible row i from the left column on ("" without a record).
    const std::string& Row(int i) const;
    // Whether visible row i stands for a record (i.e. top + i < count).
    bool HasRecord(int i) const { return top_ + i < count(); }

  private:
    static constexpr int HV_RECORDS = 100;
    bool ReadRow(int record, std::string& out);

    QWidget* owner_ = nullptr;
    std::vector<IndexEntry> entries_ = std::vector<IndexEntry>(HV_RECORDS);
    int longest_ = 0;
    HVFileBlock data_{};
    bool dataOpen_ = false;
    bool hex_ = false;
    int fullRows_ = 0, fullCols_ = 0, visibleRows_ = 0, visibleCols_ = 0;
    int top_ = 0, left_ = 0, vmax_ = 0, hmax_ = 0;
    std::vector<std::string> rows_;
};

}  // namespace convview
