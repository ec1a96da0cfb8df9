// The conversion engine convcore: one conversion run from an input file to an
// output file as a job block describes it, and the saved-job entry that runs a
// whole job for the record editor.
//
// HVengine returns 0 (no conversion errors), 2 (conversion errors) or -1
// (failed, stopped at the error-limit question, or aborted in the progress
// window; nothing of such a run's output is kept); its messages go through
// the engine's own converter message box, which logs them when the engine's
// batch block (mirrored in with HVdll_SetBatch) says batch. HVApi returns 0,
// 1 (conversion errors) or 2 (failed) and always runs in batch mode.
#pragma once

#include <cstdint>

#include "convcore/convinfo.h"
#include "hvcommon/message.h"

#define HV_ENGINE_EXPORT __attribute__((visibility("default")))

extern "C" {

// The record editor's link block: what its Link to converter dialog set.
struct HVApiLink {
    char convFile[260];
    char inFile[260];
    char outFile[260];
    char errFile[260];
    char layoutFile[260];
    char currentDir[260];
    int32_t inKind;   // 0 text, 1 data, 2 CSV, 3 XML, 4 SEQ, 5 LSQ, 6 REL, 7 IDX
    int32_t outKind;  // the same; 7 also takes the key text
    int32_t errMax;   // 0 = 100
    int32_t nonStop;
    int32_t inCodeChoice;  // 1..8: EUC, KVF, JIS, KVFA, UCSB, UCSL, UTF8, named
    char inCodeName[12];
    int32_t outCodeChoice;
    char outCodeName[12];
    int32_t iconvUse;
    int32_t inIconvName;
    int32_t outIconvName;
    char cvTable[260];
    char amend1[2];  // hexadecimal digits up to the first zero byte
    char amend2[2];
    int32_t inDelimiter;
    int32_t outDelimiter;
    char outKeys[260];  // "pos;len;...[;dup],..." primary key first
    int32_t inRecordAttr;
    int32_t outRecordAttr;
    uint8_t csvSeparator;  // 255 = ",", 0 none
    uint8_t csvQuote;      // 255 = '"', 0 none
    int32_t quoteDoubling;
    int32_t csvNull;
    int32_t csvLabel;
};

HV_ENGINE_EXPORT int32_t HVengine(HVConvInfo* job, int32_t noWindow, int32_t preview,
                                  int32_t firstFile);
HV_ENGINE_EXPORT int32_t HVApi(HVApiLink* link);
HV_ENGINE_EXPORT void HVdll_SetBatch(const HVBatchInfo* batch);
HV_ENGINE_EXPORT void HVdll_GetBatch(HVBatchInfo* batch);

}  // extern "C"
