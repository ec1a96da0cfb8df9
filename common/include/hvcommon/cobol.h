// COBOL record descriptions as layouts: the analysis driver runs the three
// analyzer passes over a copy member (wrapped in a generated program), a TRZ
// include file (expanded first) or a file definition, and turns the
// items of the analysed record into the items of a layout.
//
// Every failure is shown once (or logged in batch mode) through the
// converter's numbered messages and gives -1; work files, the analyzer
// session and the pass libraries are released on every path.
#pragma once

#include <cstdint>

#include "hvcommon/layout.h"

extern "C" {


// The analyzer's pass libraries and the entry points the driver binds.
struct HVAnalyzerEntries {
    void* modules[3];  // pass 1, 2 and 3 (plat::Module)
    int32_t (*InitializeAnalyzer)(uint32_t*, uint32_t*);
    int32_t (*PASS1)(void*);
    int32_t (*PASS1COPY)(void*);
    int32_t (*PASS2)(void*);
    int32_t (*PASS3)(void**, void*);
    void (*TerminateAnalyzer)(uint32_t);
    uintptr_t (*GetProgInModule)(void*);
    uintptr_t (*GetDefineRecInProg)(void*);
    uintptr_t (*GetNextItem)(void*);
    uintptr_t (*GetChildLevel)(void*);
    int32_t (*GetLevelNo)(void*);
    uintptr_t (*GetRelative)(void*);
    uintptr_t (*GetRedefineBy)(void*);
    uintptr_t (*GetRedefineOf)(void*);
    uint32_t (*GetLength)(void*);
    uintptr_t (*GetUsage)(void*);
    uintptr_t (*GetOccurs)(void*);
    uintptr_t (*GetAttributeOfNumericItem)(void*);
    int32_t (*GetDataClass)(void*);
    uintptr_t (*CheckClauseData)(void*);
    void (*DeletePROGRAMINFO)(void*);
    void (*DeleteITEMINFO)(void*);
    void (*DeleteOCCURSDATA)(void*);
    void (*DeleteNUMERICDATA)(void*);
    void (*DeleteString)(void*);
    void (*DeleteCLAUSEDATA)(void*);
    void (*DeleteDISPDATA)(void*);
    uint32_t (*GetAnalyzerVersion)();
};

// One analysis: the pass block, the result of pass 3 and the work files.
struct HVAnalyzerRun {
    int32_t initialised;
    void* passBlock;
    void* analysisResult;
    char sourcePath[260];
    char profilePath[260];
    char markedPath[260];
    char tokenPath[260];
    char sparePath[260];
};

int HVAnalyzeCobol(void* hwnd, tagLAYOUT* layout, const char* sourcePath);
int HVLoadAnalyzer(void* hwnd, HVAnalyzerEntries* entries);
int HVRunAnalyzerPasses(void* hwnd, HVAnalyzerEntries* entries, HVAnalyzerRun* run);
int HVFreeAnalyzer(void* hwnd, HVAnalyzerEntries* entries, HVAnalyzerRun* run);
// 1 written, 0 failed (also for a source path that the option line could not
// carry unchanged).
int HVWriteAnalyzerProfile(void* hwnd, HVAnalyzerRun* run);
int HVMakeDummyProgram(void* hwnd, HVAnalyzerRun* run, const char* memberPath, int withRecord);
int HVMakeLayItem(void* hwnd, void* item, tagLAYITEM* layItem, HVAnalyzerEntries* entries,
                  int32_t ordinal, int32_t* otherClass);
int HVWriteSourceLine(void* file, const char* text, char lineEnd, char sequenceArea);

// TRZ include expansion: expands sourcePath with the tool's incexpand library
// into a new work file named in outputPath (260 bytes).
int HVTrzExpand(void* hwnd, const char* sourcePath, char* outputPath);

}  // extern "C"
