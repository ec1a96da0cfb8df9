// Which menu and tool-bar commands of the record editor are available now.
//
// CommandState is what the rules read (the document's state, the current
// record and item, a few frame flags); UpdateCommand decides one command from
// it; ReadCommandState takes the state from an open window and
// ApplyCommandRules sets every ruled action of the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {
class CMainFrame;
}

namespace recbench {

struct CommandState {
    int viewMode = 1;     // 1 no file, 2 record format, 3 table format
    int editMode = 1;     // 1 Update, 2 View, 3 Add
    int grid = 1;         // the grid's pane has a size
    int records = 0;      // records in the record list
    int liveRecords = 0;  // of them not marked deleted
    int currentDeleted = 0, currentModified = 0;
    int organization = 1;  // 1 sequential, 2 line sequential, 3 indexed, 4 relative
    int range = 0;         // 0 all, 1 selection, 2 data condition
    int keysValid = 1;
    int noKeyYet = 0;      // indexed: the current record has no key bytes
    int noRelativeNo = 0;  // relative: the current record's number is 0
    int recordFormat = 0;  // 0 fixed, 1 variable
    int recordLength = 0;
    // The current item's label (hasLabel 0: none).
    int hasLabel = 0;
    char letter = 0;
    int labelIsKey = 0, labelOffset = 0, labelLength = 0;
    int cellForItem = 1;      // record format: the current record has a cell for it
    int keyCellHasBytes = 1;  // record format: a key item's cell has file bytes
    int searchKind = 0;       // 0 none, 1 character, 2 hexadecimal
    int preview = 0, keyWindow = 0;
    int sorted = 0, recordLimitHit = 0;
    int hexEditOn = 0;  // the hexadecimal edit bar or dialog is switched on
    int hexEditBar = 0, hexEditDialog = 0;
    // The frame's label columns: level number, description, offset.
    int levelNo = 0, attribute = 0, seqPos = 0;
    int ntFamily = 1, inCodeMode = 0;
    // The converter link: its installation found, its level, a run still going.
    int converterFound = 0;
    std::string converterLevel;
    int converterRunning = 0;
    // Sort: the product, a sortable item, the reference label's length.
    int sortAvailable = 0, sortableItem = 0, sortLabelLength = 0;
};

struct CommandUpdate {
    bool enabled = true;
    int checked = -1;  // -1: the rule sets no check mark
};

// Whether the converter the link dialog started (its process id; 0 none) is
// still running. Only a child of this program counts: an id that names
// another program, or one that ended, is not the converter.
bool ConverterRunning(intptr_t process);

// The commands these rules decide.
const std::vector<int>& RuledCommands();
CommandUpdate UpdateCommand(int id, const CommandState& s);

CommandState ReadCommandState(editor::CMainFrame& frame);
void ApplyCommandRules(editor::CMainFrame& frame, const CommandState& s);

}  // namespace recbench
