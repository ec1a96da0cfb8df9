// Layouts from COBOL by compilation: HVLcob writes a small program that
// copies a record description, has the COBOL compiler (cblcomp32 in the
// product folder) write its structure-analysis file, and reads the items of
// the first 01-level record from it into a layout.
//
// HVLcob returns 0 when the layout was built (message 607 may have said that
// unsupported usages became alphanumeric items) and -1 after its message
// (shown, or logged in the batch mode of the caller's batch block). The item
// array (3000 items) is allocated here with HVGlobalAlloc and belongs to the
// caller, also after a failure; pass a layout that holds no item array.
// Calls must not overlap: the library keeps copies of the caller's settings
// and batch block for the length of one call.
#pragma once

#include "hvcommon/layout.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"

extern "C" {

__attribute__((visibility("default"))) int HVLcob(void* hwnd, tagLAYOUT* layout,
                                                  const char* sourcePath, tagREGIST_INF* settings,
                                                  HVBatchInfo* batch);

}  // extern "C"
