/*
 * Converts layout items to grid rows and back, and rows to the TAB-joined text and from that text
 * to items. On the way out, AllTexts turns an item into cell texts, and FromItem and
 * WriteItemToRow then blank the cells a group does not show. On the way in, ItemFromRow reads
 * cells and ItemFromRowText reads split fields through the same small text readers. Both
 * directions rely on the column numbers, so a moved column must change in the writers and the
 * readers together. New rows come from Make, which counts down a file-wide allocation limit.
 */
#include "cells.h"

#include <cstring>
#include <new>
#include <vector>

#include "hvcommon/fileio.h"

namespace hvl {

namespace {

// Zero is shown as an empty cell, so a member holding 0 and one never filled in look alike in the
// grid; 12 gives "12".
std::string NumberText(int32_t value) { return value == 0 ? std::string() : std::to_string(value); }
std::string FlagText(int32_t flag) { return flag ? "Y" : ""; }
std::string CharText(char c) { return c ? std::string(1, c) : std::string(); }
std::string NullText(int32_t kind) { return kind == 1 ? "I" : kind == 2 ? "N" : ""; }

int32_t Num(const std::string& text) { return HVStrToNum(text.c_str(), nullptr); }
// The match is exact: "y" or "Yes" reads as 0.
int32_t Flag(const std::string& text) { return text == "Y" ? 1 : 0; }
// The inverse of NullText; a kind outside 1 and 2 is written as "" and so comes back as 0.
int32_t NullKind(const std::string& text) { return text == "I" ? 1 : text == "N" ? 2 : 0; }
char FirstChar(const std::string& text) { return text.empty() ? 0 : text[0]; }

// Fills seven cells in a row from first on: 4 covers columns 4-10, 11 covers 11-17. The offsets
// must stay the same as in SideFromTexts.
void SideTexts(const tagLAYATTR& side, std::array<CItemCell, kColumnCount>& cells, int first) {
    cells[first].text = CharText(side.attribute);
    // A sign kind kept beside a non-numeric letter is not shown, so it does not survive a trip
    // through the row.
    cells[first + 1].text = IsNumericLetter(side.attribute) ? SignText(side.sign) : "";
    cells[first + 2].text = NumberText(side.position);
    cells[first + 3].text = NumberText(side.length);
    cells[first + 4].text = NumberText(side.digits);
    cells[first + 5].text = NumberText(side.decimals);
    cells[first + 6].text = FlagText(side.quote);
}

// Takes all seven texts as they stand, whatever the attribute letter; the letter decides about
// sign, digits and decimals in ItemFromRowText instead.
void SideFromTexts(const CItemCellArray& row, int first, tagLAYATTR& side) {
    side.attribute = FirstChar(row.Text(first));
    side.sign = SignFromText(row.Text(first + 1));
    side.position = Num(row.Text(first + 2));
    side.length = Num(row.Text(first + 3));
    side.digits = Num(row.Text(first + 4));
    side.decimals = Num(row.Text(first + 5));
    side.quote = Flag(row.Text(first + 6));
}

// Writes every text of an item into cells 1-24 (the non-group form).
void AllTexts(const tagLAYITEM& item, std::array<CItemCell, kColumnCount>& cells) {
    cells[COL_LEVEL].text = std::to_string(item.level);
    // Counts 0 and 1 both show as empty; ItemFromRow tells them apart again by the level of the
    // following row.
    cells[COL_REPEAT].text = item.repetitions >= 2 ? std::to_string(item.repetitions) : "";
    // strnlen bounds the read, so a name that fills its array without a terminator is cut at
    // HV_NAME_SIZE - 1 characters.
    cells[COL_NAME].text = std::string(item.name, strnlen(item.name, HV_NAME_SIZE - 1));
    SideTexts(item.in, cells, COL_IN_ATTR);
    SideTexts(item.out, cells, COL_OUT_ATTR);
    cells[COL_INPUT_CHECK].text = FlagText(item.inputCheck);
    cells[COL_NO_CONVERSION].text = FlagText(item.noConversion);
    cells[COL_FIXED_OUTPUT].text = FlagText(item.fixedOutput);
    cells[COL_ZERO_SUPPRESS].text = FlagText(item.zeroSuppress);
    cells[COL_NULL].text = NullText(item.nullMode);
    cells[COL_EXTEND].text = CharText(item.maskMark);
    cells[COL_TAG].text = CharText(item.xmlTag);
}

// Strips blanks but no other white space. For "  A B " b is 2 and e is 4, so three characters from
// 2 give "A B"; a text of blanks alone gives "".
std::string Trim(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

}  // namespace

bool IsNumericLetter(char letter) {
    // The test for 0 is needed because strchr also finds the terminating zero of the letter list,
    // which would make an empty attribute numeric.
    return letter != 0 && std::strchr("ZPB5VDSL", letter) != nullptr;
}

bool IsCharacterLetter(char letter) {
    return letter != 0 && std::strchr("XNMCRY", letter) != nullptr;
}

const char* SignText(int32_t sign) {
    static const char* const kTexts[] = {"", "S", "L", "T", "LS", "TS"};
    return sign >= 1 && sign <= 5 ? kTexts[sign] : "";
}

int32_t SignFromText(const std::string& text) {
    // Starts at 1 because the text of kind 0 is "", which falls through to the same result as an
    // unknown text.
    for (int32_t kind = 1; kind <= 5; ++kind) {
        if (text == SignText(kind)) return kind;
    }
    return 0;
}

namespace {
// Counts the rows that may still be made; a negative value means no limit. Copy, Blank and
// FromItem all draw on it through Make.
int g_rowsBeforeFailure = -1;
}

void SetRowAllocationLimit(int rows) { g_rowsBeforeFailure = rows; }

std::unique_ptr<CItemCellArray> CItemCellArray::Make() {
    // Zero is tested before the count goes down: with a limit of 2, two calls succeed and the
    // third throws. The count then stays at 0, so later calls throw too until a new limit is set.
    if (g_rowsBeforeFailure == 0) throw std::bad_alloc();
    if (g_rowsBeforeFailure > 0) --g_rowsBeforeFailure;
    return std::make_unique<CItemCellArray>();
}

std::unique_ptr<CItemCellArray> CItemCellArray::Copy(const CItemCellArray& source, int number) {
    auto row = Make();
    row->cells = source.cells;
    row->hidden = source.hidden;
    // The cells were copied with the source's flags, so a locked or read-only source cell is
    // opened again here.
    for (int c = kFirstEditColumn; c <= kLastEditColumn; ++c) {
        row->cells[c].editable = 1;
        row->cells[c].locked = 0;
    }
    row->cells[COL_NUMBER] = CItemCell{0, 0, std::to_string(number)};
    row->cells[COL_FILLER].editable = 0;
    return row;
}

std::unique_ptr<CItemCellArray> CItemCellArray::Blank(int number) {
    auto row = Make();
    for (int c = kFirstEditColumn; c <= kLastEditColumn; ++c) row->cells[c].editable = 1;
    row->cells[COL_NUMBER].text = std::to_string(number);
    return row;
}

std::unique_ptr<CItemCellArray> CItemCellArray::FromItem(const tagLAYITEM& item, int number) {
    auto row = Blank(number);
    AllTexts(item, row->cells);
    // Any count other than 0 marks a group, 1 included. Its columns 4-23 are cleared after
    // AllTexts has filled them, which leaves TAG in place.
    if (item.repetitions != 0) {
        for (int c = COL_IN_ATTR; c <= COL_EXTEND; ++c) row->cells[c].text.clear();
    }
    row->hidden = {item.groupItems, item.extendFlag, item.extendByte};
    return row;
}

void WriteItemToRow(const tagLAYITEM& item, CItemCellArray& row) {
    std::string extend = row.Text(COL_EXTEND);
    // The texts are built in a copy and just those of columns 1-24 go back, so the row keeps its
    // number and the editable and locked flags of its cells.
    auto cells = row.cells;
    AllTexts(item, cells);
    if (item.repetitions != 0) {
        for (int c = COL_IN_ATTR; c <= COL_NULL; ++c) cells[c].text.clear();
        // AllTexts has put the item's own mark here; a group gets back the text the row had
        // before, unlike in FromItem, which clears it.
        cells[COL_EXTEND].text = extend;
    }
    // The hidden members stay with the row: the item row text does not carry them.
    for (int c = kFirstEditColumn; c <= kLastEditColumn; ++c) row.cells[c].text = cells[c].text;
}

std::string RowItemText(const CItemCellArray& row) {
    std::string text;
    for (int c = kFirstEditColumn; c <= kLastEditColumn; ++c) {
        // Empty cells still get their TAB, since ItemFromRowText finds a column purely by its
        // position.
        if (c > kFirstEditColumn) text += '\t';
        text += row.Text(c);
    }
    return text;
}

tagLAYITEM ItemFromRow(const CItemCellArray& row, const CItemCellArray* next) {
    tagLAYITEM item{};
    item.level = static_cast<int16_t>(Num(row.Text(COL_LEVEL)));
    const std::string& repeat = row.Text(COL_REPEAT);
    if (!repeat.empty()) {
        item.repetitions = Num(repeat);
    } else {
        // The levels are compared as strings, character by character: "3" followed by "5" gives 1,
        // "5" followed by "5" gives 0. The last row has no follower and gives 0.
        item.repetitions = next && next->Text(COL_LEVEL) > row.Text(COL_LEVEL) ? 1 : 0;
    }
    HVCopyText(item.name, sizeof item.name, row.Text(COL_NAME).c_str());
    SideFromTexts(row, COL_IN_ATTR, item.in);
    SideFromTexts(row, COL_OUT_ATTR, item.out);
    item.inputCheck = Flag(row.Text(COL_INPUT_CHECK));
    item.noConversion = Flag(row.Text(COL_NO_CONVERSION));
    item.fixedOutput = Flag(row.Text(COL_FIXED_OUTPUT));
    item.zeroSuppress = Flag(row.Text(COL_ZERO_SUPPRESS));
    item.nullMode = NullKind(row.Text(COL_NULL));
    item.maskMark = FirstChar(row.Text(COL_EXTEND));
    item.xmlTag = FirstChar(row.Text(COL_TAG));
    item.groupItems = row.hidden.groupItems;
    item.extendFlag = row.hidden.extendFlag;
    item.extendByte = row.hidden.extendByte;
    return item;
}

tagLAYITEM ItemFromRowText(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops after 25 fields, one more than the columns used, so that text behind a 24th TAB does
    // not run into TAG.
    while (fields.size() < 25) {
        std::size_t tab = text.find('\t', start);
        fields.push_back(Trim(text.substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // A short text is padded with empty fields, so every field number used below is in range.
    fields.resize(25);
    // Fields are numbered from 1 to agree with the grid columns: field(3) is fields[2], the name.
    auto field = [&](int n) -> const std::string& { return fields[n - 1]; };

    tagLAYITEM item{};
    item.level = static_cast<int16_t>(Num(field(1)));
    item.repetitions = Num(field(2));
    HVCopyText(item.name, sizeof item.name, field(3).c_str());
    // A count of exactly 1 does not return here; its sides and flags are read like those of a
    // single item.
    if (item.repetitions > 1) {
        item.xmlTag = FirstChar(field(24));
        return item;
    }
    auto side = [&](int first, tagLAYATTR& s) {
        s.attribute = FirstChar(field(first));
        bool numeric = IsNumericLetter(s.attribute);
        if (numeric) s.sign = SignFromText(field(first + 1));
        s.position = Num(field(first + 2));
        s.length = Num(field(first + 3));
        if (numeric) {
            s.digits = Num(field(first + 4));
            s.decimals = Num(field(first + 5));
        }
        s.quote = Flag(field(first + 6));
    };
    side(4, item.in);
    side(11, item.out);
    item.inputCheck = Flag(field(18));
    item.noConversion = Flag(field(19));
    item.fixedOutput = Flag(field(20));
    item.zeroSuppress = Flag(field(21));
    item.nullMode = NullKind(field(22));
    item.maskMark = FirstChar(field(23));
    item.xmlTag = FirstChar(field(24));
    // groupItems, extendFlag and extendByte are still zero here, because the text has no field for
    // them.
    return item;
}

}  // namespace hvl
