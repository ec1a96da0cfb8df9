// The control block of every analyzer pass call and the record that pass 1
// leaves for the later passes. In-process blocks: native pointer widths, the
// field order and the sized fields as the callers fill them.
#pragma once

#include <cstdint>

namespace ana {

struct ProgramCurrencyEntry {
    char* name;         // program name, own global block
    uint32_t currency;  // currency sign of the program, 0 = default
    ProgramCurrencyEntry* next;
};

struct PassStatusRecord {
    ProgramCurrencyEntry* currencyList;
    uint16_t errorListWritten;
    uint16_t reserved;
};

struct AnalyzerPassBlock {
    uint32_t context;
    uint32_t root;
    const char* optionsProfile;
    const char* source;
    const char* markedSource;
    const char* tokenStream;
    int32_t errorLine;
    uint16_t status;
    uint16_t keep;
    PassStatusRecord* statusRecord;
};

// The block's error line for a line of library text, as every pass counts
// it: at depth 1 (a member the source copies) the line within that member
// counts from base, the source's line of the COPY that brought it in (7 for a
// lone member, which pass 1 wraps into a generated program of seven lines);
// text of a deeper member stands at memberLine, the depth-1 member's line of
// the COPY that leads to it. A line of the source itself (depth 0) is its own.
inline int32_t ErrorLineOf(int32_t depth, int64_t ownLine, int64_t base, int64_t memberLine) {
    int64_t line = ownLine;
    if (depth == 1) line = base + ownLine;
    if (depth >= 2) line = base + memberLine;
    return static_cast<int32_t>(line < 0 ? 0 : line > INT32_MAX ? INT32_MAX : line);
}

// Frees a pass status record and its program list (global memory).
void FreePassStatusRecord(PassStatusRecord* record);
void FreeCurrencyList(ProgramCurrencyEntry* list);

}  // namespace ana
