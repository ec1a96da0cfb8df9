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

// Frees a pass status record and its program list (global memory).
void FreePassStatusRecord(PassStatusRecord* record);
void FreeCurrencyList(ProgramCurrencyEntry* list);

}  // namespace ana
