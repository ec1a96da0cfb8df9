// ClCommands: the main window's commands of the record editor. It takes the
// frame's command(id) signal, runs the command of that id and then brings
// every menu entry and tool-bar button up to date by the command rules.
#pragma once

#include <QObject>

class QMimeData;
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editor/trace.h"
#include "mainframe.h"

namespace recbench {

// The control files of a data file of that name (file name with its
// extension) in the information folder: ".RBX" information file, ".RBF"
// generation format, ".RBY" a further control file.
std::string ControlFilePath(const std::string& infoFolder, const std::string& dataFileName,
                            const char* extension);

// Edits not to be saved: every record's status cleared, and a new last
// record that never reached the work file removed.
void DiscardEdits(editor::ClRecordList& records);

// Records a window of the table format holds: a work file of up to 128 KB
// whole, else 128 KB of slots but at least 100 records; never more than
// 30,000 cells (records x shown items) nor more than the records there are.
int RecordWindowSize(int64_t workFileBytes, int slotSize, int shownItems, int recordCount);
// The window of the document's open work file: its slots, and the items of
// the label list's cell window (the items whose cells the records carry).
int HeldWindowSize(editor::CMainDoc& doc, int recordCount);

class ClCommands : public QObject {
    Q_OBJECT
  public:
    explicit ClCommands(editor::CMainFrame& frame);

    // Runs the command; false when this program has none of that id.
    bool Execute(int id);
    // Other parts of the program (the application: help, About) add theirs.
    void Add(int id, std::function<void()> handler) { handlers_[id] = std::move(handler); }
    // The menu entries and tool-bar buttons by the command rules.
    void UpdateCommands();

    // The application's timing trace (entries only while the document's
    // trace is on).
    editor::ClTraceList* trace = nullptr;

    // Moving between records in record format.
    void OnRecPrevious();
    void OnRecNext();
    void OnRecnoJump();
    void OnRecTop();
    void OnRecBottom();

    // Save and Close Data File, Close Data File and the close step at the
    // end of the program (1: the user cancelled or the data could not be
    // saved; the file stays open with its edits).
    void OnSaveEnd();
    void OnExit();
    int OnDocClose();
    // Opening a data file: the folder checks, the file prompt (without a
    // folder and name), the Select Data File step, the labels, the work file
    // of a new data file, the bars and the first records. 0 open, 1 nothing
    // opened, else a failure (the message shown; the caller resets).
    int InitialData(const std::string& folder, const std::string& name);
    // The Select Data File step (1 cancelled, 0 accepted; *newFile: the file
    // does not exist yet). The program sets the dialog; tests set a fake.
    std::function<int(editor::CMainFrame& frame, const std::string& path, const std::string& name,
                      int* newFile)>
        selectDataFile;
    // Open Data File, the recent files (1 to 5), a dropped file, New Data File.
    void OnOpen(const std::string& folder = {}, const std::string& name = {});
    void OnLatestFile(int n);
    void OnDropFile(const std::string& path);
    // Files dropped on the window: the first one.
    void OnDrop(const QMimeData& mime);
    void OnNewDataFile();

    // View commands: Table Format, Record Format, the label columns (Level
    // Number, Description, Offset).
    void OnChangeDisplay();
    void OnChangeRecord();
    void OnToggleColumn(int id);
    // Font: the display font chosen from 6 to 26 points; Hexadecimal Edit
    // bar: the bar shown or hidden ("HexEditBar").
    void OnFont();
    void OnHexEditBar();

    // Save as Data File: the records to another file with the information
    // file carried over; the open file stays as it was and stays open.
    void OnSaveAnotherfile();

    // Select Items: the shown items of the record format chosen again; the
    // record being edited is written first, the labels rebuilt.
    void OnItemselect();

    // Help by context id (0x20000 plus a dialog's template id); the
    // application sets it.
    std::function<void(unsigned context)> help;

    // The application's stop-allowed flag, set when Close Data File ends.
    int* stopAllowed = nullptr;

  protected:
    // The main window's close request: only the preview while one is shown,
    // else the close step decides; then "WindowSizeMax" is written.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The saving and the tear-down the three closes share. A failed save
    // stops before anything is torn down: 1; else 0.
    int FinishClose(bool saving, int itemSelection, int saveFailure, const char* process);
    int CommitPending();
    // The view commands commit the input field alone: the cell editor (with
    // the hexadecimal bar's value) or the record editor; no record length
    // check and no placing of a new record. 0 committed.
    int CommitInputField();
    // The program's close commits the pending input; in record format a new
    // record whose key or relative number is taken is dropped (added count
    // lowered) while the rest is saved. 1 when the close must stop.
    int CommitOnClose(int* added);
    // Add mode: the first record made ready for its values (the key items of
    // an indexed file emptied, a relative file's number 0) and the record
    // bar showing it as record 1 of 1, added.
    void PrepareFirstAddedRecord();
    // Panes 0 to 3: organisation, record format, edit mode, code.
    void ShowFilePanes();
    void ShowBars();
    // The current record's pending edit in its editor (status still 0).
    int PendingEdits() const;
    // Commit, leave the current record, read record t and show it.
    void MoveTo(int t, bool jump, bool clearModifiedOfTarget, const char* handler);
    int Commit(int ask);
    void TraceEntry(const char* label, bool start);

    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
    std::map<int, std::function<void()>> handlers_;
};

// The printing commands (Print, Print Preview, Setup Print Page).
void AddPrintCommands(ClCommands& commands, editor::CMainFrame& frame);

}  // namespace recbench
