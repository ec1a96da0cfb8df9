// Grid rows and their traffic with layout items.
//
// A grid row is a CItemCellArray: 26 cells of text in grid-column order
// (0 row number, 1 Lv, 2 Repeat, 3 Item-name, 4-10 input side, 11-17 output
// side, 18-24 flags, NULL, EXTEND, TAG, 25 filler). Cells 1 to 24 may be
// edited. A row also keeps the item members that no column shows (the
// repetition-line field and the EXTEND flag and byte), so an item that passes
// through the grid comes back unchanged.
//
// The item row text is the texts of columns 1 to 24 joined by TAB; it is the
// form in which one row is handed to the item-definition template.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hvcommon/layout.h"

namespace hvl {

inline constexpr int kColumnCount = 26;
inline constexpr int kFirstEditColumn = 1;
inline constexpr int kLastEditColumn = 24;

enum Column : int {
    COL_NUMBER = 0,
    COL_LEVEL = 1,
    COL_REPEAT = 2,
    COL_NAME = 3,
    COL_IN_ATTR = 4,   // input side: attribute, sign, position, length, digits, decimals, quote
    COL_OUT_ATTR = 11,  // output side: the same seven
    COL_INPUT_CHECK = 18,
    COL_NO_CONVERSION = 19,
    COL_FIXED_OUTPUT = 20,
    COL_ZERO_SUPPRESS = 21,
    COL_NULL = 22,
    COL_EXTEND = 23,
    COL_TAG = 24,
    COL_FILLER = 25,
};

struct CItemCell {
    int editable = 0;
    int locked = 0;
    std::string text;
};

// The item members that no grid column carries.
struct HiddenItemFields {
    int32_t groupItems = 0;
    int32_t extendFlag = 0;
    uint8_t extendByte = 0;
};

class CItemCellArray {
  public:
    std::array<CItemCell, kColumnCount> cells;
    HiddenItemFields hidden;

    // An empty row; throws std::bad_alloc when memory runs out.
    static std::unique_ptr<CItemCellArray> Make();
    // A copy of a row's texts and hidden members under a new number, cells 1-24 editable.
    static std::unique_ptr<CItemCellArray> Copy(const CItemCellArray& source, int number);
    // A blank row: the number in cell 0, other texts empty, cells 1-24 editable.
    static std::unique_ptr<CItemCellArray> Blank(int number);
    // The row of an item (new-row rule: a group shows only columns 0-3 and 24).
    static std::unique_ptr<CItemCellArray> FromItem(const tagLAYITEM& item, int number);

    const std::string& Text(int column) const { return cells[column].text; }
    void SetText(int column, std::string text) { cells[column].text = std::move(text); }
    bool IsEditable(int column) const {
        return column >= 0 && column < kColumnCount && cells[column].editable == 1 &&
               cells[column].locked == 0;
    }
};

// Tests: the next `rows` row allocations succeed, the one after fails
// (-1: no limit).
void SetRowAllocationLimit(int rows);

// Numeric attribute letters (Z, P, B, 5, V, D, S, L) and character letters
// (X, N, M, C, R, Y).
bool IsNumericLetter(char letter);
bool IsCharacterLetter(char letter);

// "S", "L", "T", "LS", "TS" for sign kinds 1 to 5; "" otherwise.
const char* SignText(int32_t sign);
// The sign kind of a sign text; 0 for any other text.
int32_t SignFromText(const std::string& text);

// Rewrites columns 1-24 of an existing row from an item. For a group item
// columns 4-22 are emptied and column 23 keeps its text.
void WriteItemToRow(const tagLAYITEM& item, CItemCellArray& row);

// The item row text of a row: columns 1-24 joined by TAB (23 TABs).
std::string RowItemText(const CItemCellArray& row);

// The item of a row as the document copies it from the grid. next is the row
// after it (null for the last row): an empty Repeat text gives 1 when the next
// row's Lv text is greater, else 0.
tagLAYITEM ItemFromRow(const CItemCellArray& row, const CItemCellArray* next);

// Parses one item row text. Fields are split at TAB only, each trimmed of
// blanks at its ends, so names keep their inner blanks. A repetition count
// above 1 takes only level, count, name and TAG. Sign kind, total digits and
// decimals are taken only for a numeric attribute letter.
tagLAYITEM ItemFromRowText(const std::string& text);

}  // namespace hvl
