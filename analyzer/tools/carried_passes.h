// The entry points of the passes this program carries (the same code as the
// pass libraries').
#pragma once

#include <cstdint>

#include "analyzer/passblock.h"
#include "pass1/entry.h"
#include "pass2/entry.h"
#include "pass3/database.h"
#include "pass3/records.h"

extern "C" {
// Declares the session, pass 3 and layout query functions with C linkage, under the same names
// layout_print.cpp looks up in a loaded library. Queries that lead to objects return the address
// as uintptr_t, and the printer takes 0 and 1 as none. The Delete functions take back the objects
// once they are printed.
int32_t InitializeAnalyzer(uint32_t* session, uint32_t* root);
void TerminateAnalyzer(uint32_t session);
int32_t PASS3(pass3::AnalysisResult** result, ana::AnalyzerPassBlock* block);
uintptr_t GetProgInModule(pass3::AnalysisResult* result);
uintptr_t GetDefineItemInProg(PROGRAMINFO* program);
uintptr_t GetChildLevel(ITEMINFO* item);
int32_t GetLevelNo(ITEMINFO* item);
uint32_t GetLength(ITEMINFO* item);
uintptr_t GetRelative(ITEMINFO* item);
int32_t GetDataClass(ITEMINFO* item);
uintptr_t GetAttributeOfNumericItem(ITEMINFO* item);
uintptr_t GetUsage(ITEMINFO* item);
void DeleteITEMINFO(ITEMINFO* item);
void DeletePROGRAMINFO(PROGRAMINFO* program);
void DeleteDISPDATA(DISPDATA* data);
void DeleteNUMERICDATA(NUMERICDATA* data);
uintptr_t GetOccurs(ITEMINFO* item);
uintptr_t GetInternalProg(PROGRAMINFO* program);
void DeleteOCCURSDATA(OCCURSDATA* data);
}
