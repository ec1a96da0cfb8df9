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
