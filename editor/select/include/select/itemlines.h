// The lines of the Select Items list without a window: an item (or one
// occurrence of it) as the list shows it, and the check that the picked
// items share no byte or bit of the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layanalyze/layanalyze.h"

namespace editor {

// The characters of an item name a line shows.
inline constexpr int kItemNameRoom = 62;

// One line of the list: an item, or one occurrence of it.
struct ItemLine {
    int32_t number = 0;  // item number in the shown list
    const LGItem* item = nullptr;
    const LGExpandedItem* occurrence = nullptr;  // null in the plain list
    int32_t offset = 0;
    bool Group() const;
    bool Excluded() const;
};

// The item's name as a line shows it: at most kItemNameRoom characters, with
// an occurrence's subscripts or, outside the expanded list, "(1)" for an
// OCCURS item.
std::string ItemLineName(const ItemLine& line, bool occurrences);

// The 96-character list line of an entry (occurrences shows the expanded list).
std::string MakeItemLine(const ItemLine& line, bool occurrences);

// The overlap check over the record's bytes and bits: the index in lines of
// the first item that shares a byte or bit with an earlier one, or -1.
int CheckItemOverlap(const std::vector<ItemLine>& lines);

}  // namespace editor
