// The context's display tables for ASCII data files (printable bytes map to
// themselves), shared by the editor benchmarks.
#pragma once

#include <cstdint>

#include "editor/codetables.h"
#include "testsupport/test_tables.h"

namespace editorbench {

// false when a table cannot be made.
inline bool BuildAsciiTables(tagDATAFILE_INF* ctx) {
    const LHCodeSide sjis = testtables::side(testtables::Code::Sjis);
    const uint8_t dbSubstitute[2] = {0x81, 0xA1};
    for (int slot : {CODE_TABLE_FILE_TO_DISPLAY, CODE_TABLE_DISPLAY_TO_FILE}) {
        LHCodeTable* t = editor::BuildCodeTable(ctx, slot, sjis, sjis, 0x5F, dbSubstitute);
        if (!t) return false;
        for (int b = 0x20; b < 0x7F; ++b) {
            t->singleMap[2 * b] = static_cast<uint8_t>(b);
            t->singleFlags[b] = LH_MAP_PRESENT;
        }
    }
    return true;
}

}  // namespace editorbench
