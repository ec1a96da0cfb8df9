// The wizard's layout page without its window: leaving it forward, the items
// handed to the data-condition dialog, the data-condition dialog binding and
// the layout that Analyze derives from a COBOL library.
#pragma once

#include <string>
#include <vector>

#include "convcore/convinfo.h"
#include "wizard.h"

namespace recshift {

// Leaving the layout page forward: reads the file (relative names against
// the current folder, which the first page made the default folder) and
// hands data types, record lengths and code lists to the file pages.
// id -1: the reader has reported the refusal.
PageRefusal LeaveLayoutPage(WizardData& wizard, void* owner);

// The kind byte of an item for the data-condition dialog by its input
// attribute (1 numeric, 0 character, 4 mixed, 3 national, 2 other).
unsigned char ConditionItemKind(char attribute);

// HVRunConditionDialog: runs the "Data Condition Setting" dialog of
// extractdlg, loaded by its full path in folder (the program's install
// folder when empty). Returns the list the job holds from now on: current
// itself, or a new list (current then freed).
HVCondList* HVRunConditionDialog(void* instance, void* owner, HVCondList* current,
                                 const char* baseFolder, const char* const* names,
                                 const unsigned char* kinds, int32_t count,
                                 const std::string& folder = {});

// Setting on the layout page: checks the layout file and runs the dialog on
// the first layout's items; the page's list is replaced by the result.
void RunLayoutConditions(WizardData& wizard, void* owner, const std::string& folder = {});

// The layout file Analyze proposes for a COBOL library ("ORDER.CBL" ->
// "ORDER.lay").
std::string ProposedLayoutName(const std::string& library);

// Analyze's data types: CSV (1) and XML (2) rewrite the side of every
// ordinary item (character items 'M', numeric items 'V'; CSV also quotes
// character items); Data (0) changes nothing.
void ApplyAnalyzedDataType(tagLAYOUT& layout, bool input, int dataType);

// Analyze's file: the analysed layout as the only layout of the file, checked
// as the layout program checks a file and written under fileName. 0, or -1
// after the checker's or the writer's message.
int WriteAnalyzedLayout(void* owner, const tagLAYOUT& layout, const std::string& fileName);

}  // namespace recshift
