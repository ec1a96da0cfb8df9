// Reader of the compiler's structure-analysis file: the items of the first
// 01-level record become layout items (the format is described in
// saireader.cpp).
#pragma once

#include <string>

#include "hvcommon/layout.h"

namespace copybuild {

enum class SaiResult {
    kOk,          // items were read
    kNoItems,     // the record has no items
    kTooMany,     // more than 3000 items
    kCannotOpen,  // the file cannot be opened
    kInvalid,     // a read error, a record of the wrong length, OCCURS DEPENDING ON
};

// Reads path into layout->items (room for HV_MAX_ITEMS items, zero-filled),
// setting layout->itemCount as items are written and the record name on
// success. dropPlainGroups: group items without OCCURS are left out and the
// items below them keep the group's depth. *alphanumericUsed is set when an
// item's usage had no attribute of its own and was given 'X'.
SaiResult ReadStructureFile(const std::string& path, tagLAYOUT* layout, bool dropPlainGroups,
                            bool* alphanumericUsed);

}  // namespace copybuild
