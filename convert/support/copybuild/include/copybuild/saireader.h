// Reader of the compiler's structure-analysis file: the items of the first
// 01-level record become layout items (the format is described in
// saireader.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The fields of a data-item record (kind 13), for readers that build
// layouts of their own.
struct SaiItemRecord {
    uint32_t itemNumber;
    uint32_t flags, nameKind, usage, sign, binaryKind, level, length, digits, offset;
    int16_t scale;
    bool redefines, signClause;
    uint8_t clauses[6];  // the clause bits as stored
    uint32_t category;   // the binary sub-kind as stored (binaryKind maps 18 to 0)
    uint32_t bitStart;
    std::string name;
};

// Decodes a data-item record of size bytes (header included). exact: the
// record must end exactly after its fields (the two bytes after the name
// included); otherwise it must only hold the fields up to the name, and
// what follows is not read.
bool DecodeSaiItem(const uint8_t* data, size_t size, SaiItemRecord* record, bool exact);

// Reads the structure file record by record and hands each record (header
// included) to visit, which returns false to stop. kCannotOpen (the system
// error number tells why), kInvalid when a record header is cut short, a
// record states a length below its header or the file ends inside a
// record; else kOk.
SaiResult ForEachStructureRecord(
    const std::string& path,
    const std::function<bool(uint32_t kind, const uint8_t* data, size_t size)>& visit);

}  // namespace copybuild
