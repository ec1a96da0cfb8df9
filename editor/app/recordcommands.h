// The record commands of the main window: Insert, Append, Add and Copy
// create records (Insert, Append and Copy optionally with item values the
// test-data library generates), Delete marks records deleted, Restore takes
// the mark off, Undo drops the unsaved edits of the current record, and
// Generate item values replaces chosen items of every record with generated
// values. AddRecordCommands registers them with the window's commands.
#pragma once

#include <QObject>

#include "commands.h"

namespace recbench {

class ClRecordCommands : public QObject {
    Q_OBJECT
  public:
    ClRecordCommands(ClCommands& commands, editor::CMainFrame& frame);

    void OnRecInsert();
    void OnRecLastadd();
    void OnRecAdd();
    void OnRecCopy();
    void OnRecDelete();
    void OnRecRecover();
    void OnRecUndo();
    void OnReplaceData();

  private:
    // Generated values for new records (the dialog's item-list file): false
    // when the command ends (the library failed and said so).
    bool PrepareGenerated(int generate, int prepared, const std::string& itemList, bool copy,
                          const char* traceLabel);
    // Refuses a result above the record limit with 20038 (the item-list
    // file removed): true when refused.
    bool LimitRefused(int adding, const std::string& itemList);
    // Insert and Append up to their document operation: the dialog, the
    // limit, the generated values and the record being left. The number of
    // new records (the wait cursor on), or 0 when the command has ended.
    int BeginNewRecords(const char* handler);
    // Add and Copy: the room for a new slot (probe), then the record being
    // edited committed and a new indexed or relative record placed, asking
    // first (20031) when the setting MessageUp is on. false: the command ends.
    bool BeginKeyedPlacement(bool probe);
    // After the records were made: the error-file question when applying the
    // generated values recorded errors.
    void AskErrorFile();
    // Writes the current record when it carries the modified mark (new
    // records appended, others rewritten in place); release frees its
    // cells, also when unmodified (freeUnmodified). 0 or the write's code.
    int LeaveRecord(bool applyLength, bool release, bool freeUnmodified);
    // The record bar, the views and the focus after a record command.
    void Refresh(bool selectAll);
    void TraceEntry(const char* label, bool start);
    // Generate item values: the pending input written to the work file; 0
    // when the command may go on.
    int CommitForReplace();
    // The position of the current item among the generatable ones (from 1).
    int CurrentItemPosition() const;
    // Shows the records again after Generate item values, from record show.
    void ReloadAfterReplace(int show);
    int Count() const { return doc_.records.Count(); }

    ClCommands& commands_;
    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
};

// Creates the record commands for the window (owned by it).
void AddRecordCommands(ClCommands& commands, editor::CMainFrame& frame);

}  // namespace recbench
