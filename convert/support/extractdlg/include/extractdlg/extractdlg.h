// extractdlg: the "Data Condition Setting" dialog, in which the data
// conditions of a conversion job are edited: up to 10 conditions on item
// values joined by OR or AND, and the unmatched-record file.
//
// The library keeps its own copy of one condition list. A caller initialises
// it (a deep copy of the job's list), sets up the item table, runs the dialog
// and, after OK (1), copies the list that GetExtractDataDialog returns into
// the job. Cancel (2) keeps the edits in the library's copy only.
#pragma once

#include <cstdint>

#include "convcore/convinfo.h"

#define EXTRACTDLG_API __attribute__((visibility("default")))

extern "C" {

// Item kinds of the item table.
enum HVExtractItemKind : unsigned char {
    HV_ITEM_NUMERIC = 1,
    HV_ITEM_GROUP = 2,
    HV_ITEM_NATIONAL = 3,
    HV_ITEM_EMPTY_ALLOWED = 4,  // a character item that may be compared with an empty value
    // any other value: a character item
};

// Empties the library's list (no conditions, flag 0, empty file name) and
// forgets the item table. Returns 0.
EXTRACTDLG_API int InitializeExtractDataDialogDefault();
// Makes the library's list a deep copy of list (empty when null) and forgets
// the item table. Returns 0.
EXTRACTDLG_API int InitializeExtractDataDialog(const HVCondList* list);
// Keeps the base folder (the job's folder) and copies count item names and
// kind bytes. Returns 0, or 1 after "Memory allocation error.".
EXTRACTDLG_API int SetupExtractDataDialog(const char* baseFolder, const char* const* names,
                                          const unsigned char* kinds, int32_t count);
// Shows the dialog modally over owner (a QWidget* or null); instance is not
// used. Returns 1 (OK), 2 (Cancel) or -1 when the dialog cannot be shown.
EXTRACTDLG_API int RunExtractDataDialog(void* instance, void* owner);
// The library's list.
EXTRACTDLG_API HVCondList* GetExtractDataDialog();

}  // extern "C"
