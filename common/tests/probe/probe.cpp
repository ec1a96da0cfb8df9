// A deliverable-like shared library carrying its own copy of the library, for
// the tests of what each copy keeps to itself and what crosses between copies.
#include "hvcommon/hvcommon.h"

extern "C" __attribute__((visibility("default"))) HVBatchInfo* ProbeBatchInfo() {
    return HVGetBatchInfo();
}

extern "C" __attribute__((visibility("default"))) tagREGIST_INF* ProbeSettings() {
    return HVGetProgramSettings();
}

// Fills a layout with a new item array of this copy's allocation.
extern "C" __attribute__((visibility("default"))) int ProbeFillLayout(tagLAYOUT* layout) {
    layout->itemCount = 2;
    layout->items = static_cast<tagLAYITEM*>(HVGlobalAlloc(nullptr, 2 * sizeof(tagLAYITEM)));
    return layout->items ? 0 : -1;
}

// The entries of the analysis libraries, all but the version: loaded as the
// three passes, the probe is an analyzer too old to say its version.
#define PROBE_ENTRY(name)                                          \
    extern "C" __attribute__((visibility("default"))) int name() { \
        return 1;                                                  \
    }
PROBE_ENTRY(PASS1)
PROBE_ENTRY(PASS1COPY)
PROBE_ENTRY(PASS2)
PROBE_ENTRY(PASS3)
PROBE_ENTRY(InitializeAnalyzer)
PROBE_ENTRY(TerminateAnalyzer)
PROBE_ENTRY(GetProgInModule)
PROBE_ENTRY(GetDefineRecInProg)
PROBE_ENTRY(GetNextItem)
PROBE_ENTRY(GetChildLevel)
PROBE_ENTRY(GetLevelNo)
PROBE_ENTRY(GetRelative)
PROBE_ENTRY(GetRedefineBy)
PROBE_ENTRY(GetRedefineOf)
PROBE_ENTRY(GetLength)
PROBE_ENTRY(GetUsage)
PROBE_ENTRY(GetOccurs)
PROBE_ENTRY(GetAttributeOfNumericItem)
PROBE_ENTRY(GetDataClass)
PROBE_ENTRY(CheckClauseData)
PROBE_ENTRY(DeletePROGRAMINFO)
PROBE_ENTRY(DeleteITEMINFO)
PROBE_ENTRY(DeleteOCCURSDATA)
PROBE_ENTRY(DeleteNUMERICDATA)
PROBE_ENTRY(DeleteString)
PROBE_ENTRY(DeleteCLAUSEDATA)
PROBE_ENTRY(DeleteDISPDATA)
