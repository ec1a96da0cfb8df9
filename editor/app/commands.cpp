/*
 * Carries out the commands of the main window: a command number goes through Execute to its
 * handler, and the handler works on the document and the frame. The record moves share MoveTo,
 * which stores the record being left before it reads the target. Opening runs through InitialData,
 * whether the path comes from a chooser, the recent list or a drop, and the ways of closing meet
 * in FinishClose. Steps report through integers, where 0 from a commit or a load means go on and
 * any other value ends the handler or is shown. The view mode ties it together: VIEW_MODE_NONE
 * means no file is open, and the table and record formats keep their pending edits in different
 * places.
 */
#include "commands.h"

#include <unistd.h>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "commandrules.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/out_of_memory.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_fontdialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "searchcommands.h"
#include "select/itemselectdlg.h"
#include "select/recorddlgs.h"
#include "valueeditors.h"

namespace recbench {

namespace {

// The internal trace of a failed step.
std::string Trace(const char* process, const char* function) {
    // No separator is put between a label and the name after it. With an empty function the text
    // ends right after "Internal function", which lets InitialData build the common part once and
    // append the name of whichever step failed.
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

}  // namespace

// The frame is the QObject parent, so Qt deletes this object together with it. The lambdas handed
// out below capture this and rely on that shared lifetime.
ClCommands::ClCommands(editor::CMainFrame& frame)
    : QObject(&frame), frame_(frame), doc_(frame.Document()) {
    // The command number is the key, and Execute does nothing for a number that has no entry here.
    // The three column commands share one handler and pass their own number, from which
    // OnToggleColumn finds the flag to switch.
    handlers_ = {
        {32793, [this] { OnRecPrevious(); }},
        {32794, [this] { OnRecNext(); }},
        {32791, [this] { OnRecnoJump(); }},
        {32792, [this] { OnRecTop(); }},
        {32795, [this] { OnRecBottom(); }},
        {32778, [this] { OnSaveEnd(); }},
        {32798, [this] { OnExit(); }},
        {32771, [this] { OnOpen(); }},
        {32772, [this] { OnLatestFile(1); }},
        {32773, [this] { OnLatestFile(2); }},
        {32774, [this] { OnLatestFile(3); }},
        {32803, [this] { OnLatestFile(4); }},
        {32804, [this] { OnLatestFile(5); }},
        {32805, [this] { OnNewDataFile(); }},
        {32787, [this] { OnChangeDisplay(); }},
        {32799, [this] { OnChangeRecord(); }},
        {32800, [this] { OnToggleColumn(32800); }},
        {32801, [this] { OnToggleColumn(32801); }},
        {32788, [this] { OnToggleColumn(32788); }},
        {32796, [this] { OnFont(); }},
        {32828, [this] { OnHexEditBar(); }},
        {32819, [this] { OnSaveAnotherfile(); }},
        {32789, [this] { OnItemselect(); }},
    };
    frame_.initialData = [this](const std::string& folder, const std::string& name) {
        return InitialData(folder, name);
    };
    new ClSearchCommands(*this, frame_);
    // The answer follows OnDocClose: 0 lets the close go on, 1 keeps the window and the file.
    frame_.closeQuery = [this] { return OnDocClose(); };
    frame_.updateCommands = [this] { UpdateCommands(); };
    // Installed on the frame so that eventFilter sees its drag, drop and close events before the
    // frame handles them.
    frame_.installEventFilter(this);
    // The command states are worked out again after the handler, because a command may open or
    // close a file or change the view format, and that decides what is enabled next.
    connect(&frame_, &editor::CMainFrame::command, this, [this](int id) {
        Execute(id);
        UpdateCommands();
    });
    // The menus are brought up to date when they open, the tool bar when the
    // program is idle.
    for (QMenu* menu : frame_.menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &ClCommands::UpdateCommands);
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &ClCommands::UpdateCommands);
    // At 250 ms the command states are refreshed about four times a second for as long as the
    // program runs, so UpdateCommands has to stay cheap and must not open a dialog.
    idle->start(250);
    UpdateCommands();
}

// The result tells whether the number is known, not whether the command succeeded: false for a
// number without a handler, true for a disabled command and also for one that ended in an error
// message. The states are refreshed before the test because the last timer tick may be up to a
// quarter of a second old.
bool ClCommands::Execute(int id) {
    const auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    // A disabled command (a shortcut, a pop-up menu) does nothing.
    UpdateCommands();
    // A command that has no action in the frame gives null here and runs without an enabled test.
    if (QAction* a = frame_.Command(id); a && !a->isEnabled()) return true;
    // A command that runs out of memory ends there with the memory-shortage
    // message; what it had done stays done.
    plat::RunReportingOutOfMemory(
        it->second, [this] { editor::ShowMessage(doc_.Context(), 73, -3, editor::kMessageError); });
    return true;
}

void ClCommands::UpdateCommands() {
    ApplyCommandRules(frame_, ReadCommandState(frame_));
}

// Gives 0 when both the record and its length are accepted. A refused record ends the check at
// once, so the user gets no second complaint about the length. The ask value is handed on
// unchanged; the jump to a record number passes 1, the other moves pass 0.
int ClCommands::Commit(int ask) {
    if (const int rc = frame_.CommitRecord(ask)) return rc;
    return frame_.CheckRecLength();
}

// Expects the caller to have committed the current record and to have checked that t lies between
// 1 and the record count; neither is tested again here. The handler name appears in the trace of a
// failed write. With jump set, the record left behind keeps its modified mark.
void ClCommands::MoveTo(int t, bool jump, bool clearModifiedOfTarget, const char* handler) {
    // Leave the current record: a changed one is written, else its cells go.
    frame_.ApplyRecLength();
    // Taken before SetCurrentNo, since the write below has to go to the record being left and not
    // to the target.
    const int n = doc_.records.currentNo;
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) {
        if (r->modified) {
            int rc = 0;
            {
                // The inner block ends the life of the wait cursor before an error message can
                // open below.
                editor::FrameWaitCursor wait(frame_);
                // A record that was inserted or carries the add status goes through WriteWorkFile;
                // a record that was already there is rewritten in its place.
                rc = r->inserted || (r->status & editor::kStatusAdd)
                         ? doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, true)
                         : doc_.workFile.RewriteRecords(n, &doc_.labels, &doc_.records, true);
            }
            if (rc != 0) doc_.ShowError(rc, Trace(handler, "ClWorkFile::WriteWorkFile"));
        } else {
            // An unchanged record has nothing to store, so its cells can be dropped: a later move
            // back to it reads them from the work file again.
            r->DeleteCells();
        }
        if (!jump) r->modified = 0;
    }
    doc_.records.SetCurrentNo(t);
    const int rc = doc_.workFile.ReadRecord(t, &doc_.labels, &doc_.records);
    editor::ClRecord* target = doc_.records.GetCurrentRecord();
    // A failed read is not reported when the target is marked as deleted; such a record can still
    // be moved to and shown.
    if (rc != 0 && !(target && (target->status & editor::kStatusDelete))) doc_.ShowError(rc);
    if (target && clearModifiedOfTarget) target->modified = 0;
    if (target) frame_.UpdateRecBar(*target);
    frame_.RefreshViews();
    doc_.subDocument.SelectAllOnEntry(*doc_.Context());
}

// Does nothing when the current record cannot be committed, so a refused value stays on the screen
// to be corrected. On the first record, message 8 is shown and no move is made.
void ClCommands::OnRecPrevious() {
    if (Commit(0) != 0) return;
    if (doc_.records.currentNo <= 1) {
        doc_.ShowConvError(8);
        return;
    }
    frame_.DataView()->setFocus();
    MoveTo(doc_.records.currentNo - 1, false, false, "CMainFrame::OnRecPrevious");
}

void ClCommands::OnRecNext() {
    if (Commit(0) != 0) return;
    // Record numbers start at 1, so the last one equals the count: on record 10 of 10 message 9
    // appears, on record 9 the move goes to 10.
    if (doc_.records.currentNo >= doc_.records.Count()) {
        doc_.ShowConvError(9);
        return;
    }
    frame_.DataView()->setFocus();
    MoveTo(doc_.records.currentNo + 1, false, true, "CMainFrame::OnRecNext");
}

// The record is committed before the dialog opens, so a cancelled dialog leaves a committed record
// and needs only the focus put back.
void ClCommands::OnRecnoJump() {
    if (Commit(1) != 0) return;
    editor::ClRecNoDlg dlg(&doc_, &frame_);
    dlg.recordNo = static_cast<uint32_t>(doc_.records.currentNo);
    dlg.maxRecordNo = static_cast<uint32_t>(doc_.records.Count());
    if (dlg.exec() != QDialog::Accepted) {
        frame_.UpdateFocus();
        return;
    }
    const int count = doc_.records.Count();
    // Entering 0 stands for the last record. With 50 records, 0 goes to 50, 50 goes to 50, and 51
    // is refused with error 207 before anything is moved.
    const int t = dlg.recordNo == 0 ? count : static_cast<int>(dlg.recordNo);
    if (t > count) {
        doc_.ShowError(207);
        return;
    }
    MoveTo(t, true, false, "CMainFrame::OnRecnoJump");
}

// Without a trace object, or with tracing switched off in the document, this does nothing, so
// handlers may call it unconditionally. With start set, the start time is reset before the entry
// is added, so the entries that follow are measured from this command.
void ClCommands::TraceEntry(const char* label, bool start) {
    if (!trace || !doc_.traceEnabled) return;
    if (start) trace->ResetStart();
    trace->AddEntry(label);
}

// The timing-trace labels of First and Last Record.
const char kTopStart[] =
    "\x90\xe6\x93\xaa\x83\x8c\x83\x52\x81\x5b\x83\x68\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e";
const char kTopEnd[] =
    "\x90\xe6\x93\xaa\x83\x8c\x83\x52\x81\x5b\x83\x68\x8f\x88\x97\x9d\x81\x69\x95\x5c\x8e\xa6"
    "\x8a\xdc\x82\xde\x81\x6a\x8f\x49\x97\xb9";
const char kBottomStart[] =
    "\x8d\xc5\x8f\x49\x83\x8c\x83\x52\x81\x5b\x83\x68\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e";
const char kBottomEnd[] =
    "\x8d\xc5\x8f\x49\x83\x8c\x83\x52\x81\x5b\x83\x68\x8f\x88\x97\x9d\x81\x69\x95\x5c\x8e\xa6"
    "\x8a\xdc\x82\xde\x81\x6a\x8f\x49\x97\xb9";

// The start entry is made before the commit, so that the time of the commit counts too. The end
// entry follows a real move only: a refused commit, or being on record 1 already, leaves the start
// entry by itself.
void ClCommands::OnRecTop() {
    TraceEntry(kTopStart, true);
    if (Commit(0) != 0) return;
    if (doc_.records.currentNo == 1) return;
    MoveTo(1, false, false, "CMainFrame::OnRecTop");
    TraceEntry(kTopEnd, false);
}

void ClCommands::OnRecBottom() {
    TraceEntry(kBottomStart, true);
    if (Commit(0) != 0) return;
    const int count = doc_.records.Count();
    if (doc_.records.currentNo == count) return;
    MoveTo(count, false, false, "CMainFrame::OnRecBottom");
    TraceEntry(kBottomEnd, false);
}

}  // namespace recbench

// Closing a data file.

namespace recbench {

namespace {

const char kSaveStart[] =
    "\x95\xdb\x91\xb6\x8f\x88\x97\x9d\x8a\x4a\x8e\x6e\x81\x40\x8d\x58\x90\x56\x8a\x6d\x94\x46"
    "\x89\xe6\x96\xca\x82\x6e\x82\x6a";
const char kSaveEnd[] = "\x95\xdb\x91\xb6\x8f\x88\x97\x9d\x8f\x49\x97\xb9";

// A question of group 20 (17: save the changes, 28: save the item view)
// asked with Yes, No and Cancel.
int Ask(editor::CMainFrame& frame, int detail) {
    editor::CMainDoc& doc = frame.Document();
    // GetMessageText leaves its text in the context's messageText, which the message box reads
    // next. Another message fetched in between would replace the question.
    editor::GetMessageText(doc.Context(), 20, detail);
    return plat::message_box(&frame, doc.Context()->messageText, editor::kApplicationTitle,
                             plat::kMbYesNoCancel | plat::kMbIconInformation);
}

// Binary access: the saved plain file must stay below 2 GB (10301 shown).
bool SaveSizeOk(editor::CMainDoc& doc, int added, int inserted, int deleted) {
    // The limit is checked for access mode 1 only; any other mode passes. When the size of the
    // data file cannot be read, the length counts as 0 and just the record counts are weighed.
    if (doc.Context()->AccessMode != 1) return true;
    std::error_code ec;
    const auto length = std::filesystem::file_size(doc.DataPath(), ec);
    editor::SaveSizeInput in;
    in.accessMode = 1;
    in.fileLength = ec ? 0 : static_cast<std::int64_t>(length);
    in.recordLength = doc.Context()->recordLength;
    return editor::CheckSaveSize(in, added, inserted, deleted) != 0;
}

}  // namespace

// Brings a value still being typed into the record, by the route of the current view format. 0
// means go on, which is also the answer when no file is open or the table has no cell editor. Any
// other value means the input was refused and the caller should stop.
int ClCommands::CommitPending() {
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        // The cell editor's commit takes a value typed in the hexadecimal bar
        // first, also while the cell editor itself is hidden.
        if (auto* cell = frame_.DataView()->findChild<editor::ClGridEdit*>("3000"))
            return cell->CommitValue();
        return 0;
    }
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) return Commit(0);
    return 0;
}

// Narrower than CommitPending: in the record format it takes the value of the input field and
// leaves out the record commit and the length check of Commit. Commands that only change the
// display use it, so that a half-filled new record does not have to be complete first.
int ClCommands::CommitInputField() {
    if (doc_.GetViewMode() == VIEW_MODE_RECORD)
        return frame_.DataView()->RecordEditor()->CommitValue();
    return CommitPending();
}

// Counts input that is typed but not committed, which the closing commands add to the updated
// records of CountChanges. Otherwise a file whose only change is still in an input field would
// close without a question. The result is 0, 1 or 2, as the hexadecimal bar counts separately; the
// callers care about the total being above 0.
int ClCommands::PendingEdits() const {
    int pending = 0;
    const editor::ClRecord* r = doc_.GetViewMode() == VIEW_MODE_TABLE
                                    ? doc_.records.GetByNo(doc_.gridCurrentRecord)
                                    : doc_.records.GetCurrentRecord();
    // A record with a status is already marked as changed, so its pending input adds nothing.
    // Without a current record there is nothing to count either.
    if (!r || r->status != 0) return 0;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        auto* cell = frame_.DataView()->findChild<editor::ClGridEdit*>("3000");
        pending += cell && cell->isVisible() && cell->isModified();
    } else if (auto* edit = frame_.DataView()->RecordEditor()) {
        pending += edit->isModified();
    }
    if (frame_.InputHexBar() && frame_.InputHexBar()->Field()->isModified()) ++pending;
    return pending;
}

// Resets the marks in memory only. Note the two ways of numbering: GetByNo counts from 1 and
// Remove from 0, so with 5 records the last one is GetByNo(5) and goes with Remove(4).
void DiscardEdits(editor::ClRecordList& records) {
    for (int i = 1; i <= records.Count(); ++i) records.GetByNo(i)->status = 0;
    // A new record never stored in the work file goes with its edits.
    if (const editor::ClRecord* last = records.Last(); last && last->inserted)
        records.Remove(records.Count() - 1);
}

// The common end of every close. Returns 0 when the file is closed and 1 when it stays open with
// its edits. A saveFailure other than 0 replaces the table save's own error code: OnSaveEnd passes
// 801, the other callers pass 0 and so show the real code. The process name goes into the trace
// and also tells the program's close from the menu commands.
int ClCommands::FinishClose(bool saving, int itemSelection, int saveFailure, const char* process) {
    frame_.BeginWaitCursor();
    // Leaves the wait cursor and redraws, and gives the 1 that tells the caller the file is still
    // open. Each early return uses it, so that BeginWaitCursor is matched by an end.
    const auto stop = [this] {
        frame_.EndWaitCursor();
        frame_.RefreshViews();
        return 1;
    };
    // The edits reach the work file and the data file first: when either
    // fails, nothing is torn down and the user can try again or save under
    // another name.
    // The program's close names the document for the table's save and the
    // main window for the other steps.
    const bool programClose = std::strcmp(process, "CMainDoc::OnClose") == 0;
    const char* stepProcess = programClose ? "CMainFrame::OnClose" : process;
    // The table format may hold edits in many records and saves through SaveData. In the record
    // format earlier records were written as they were left, so just the current one can still be
    // waiting.
    if (saving && doc_.GetViewMode() == VIEW_MODE_TABLE) {
        if (const int rc = doc_.SaveData()) {
            doc_.ShowError(saveFailure ? saveFailure : rc, Trace(process, "CMainDoc::SaveData"));
            return stop();
        }
    } else if (saving && doc_.GetViewMode() == VIEW_MODE_RECORD) {
        frame_.ApplyRecLength();
        editor::ClRecord* r = doc_.records.GetCurrentRecord();
        if (r && r->modified) {
            const int n = doc_.records.currentNo;
            if (const int rc = doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, true)) {
                doc_.ShowError(rc, Trace(stepProcess, "ClWorkFile::WriteWorkFile"));
                return stop();
            }
            // Cleared once the record is in the work file. If the save of the data file fails
            // further down and the user tries again, the record is not written a second time.
            r->modified = 0;
        }
    }
    // The item selection goes to the test-case file first; a failure there
    // is shown and the closing goes on.
    if (const int rc = doc_.TestcaseSave(itemSelection, 0)) {
        // The sign picks the kind of message: a negative result is shown as a file access error, a
        // positive one is an error number of the program itself.
        if (rc < 0)
            doc_.ShowFileAccessError(70, rc, Trace(stepProcess, "CMainDoc::TestcaseSave"));
        else
            doc_.ShowError(rc, Trace(stepProcess, "CMainDoc::TestcaseSave"));
    }
    // Must come before DataFileSave, which is called whether or not the edits are to be kept. With
    // the marks cleared, it finds no edit left to carry over.
    if (!saving) DiscardEdits(doc_.records);
    // Shown by the document (the program's close adds its trace). Edits are
    // kept when they were to be saved; discarded ones have nothing left to
    // lose, so the closing goes on.
    const std::string saveTrace =
        programClose ? Trace("CMainDoc::OnClose", "ClWorkFile::DataFileSave") : std::string();
    if (doc_.DataFileSave(saveTrace) != 0 && saving) return stop();

    // From here on nothing returns early: the bars, temporary files, titles and tables are taken
    // down and the result is 0. A step that could refuse the close belongs above this line.
    frame_.DestroyInputBar();
    frame_.DestroyRecBar();
    frame_.DestroyInputHexBar();
    doc_.workFile.generator.Reset();
    const tagDATAFILE_INF* c = doc_.Context();
    // For a data file named A.dat this removes ~A.dat.CSV and ~A.dat.log from the work folder. The
    // result of the removal is ignored, since either file may never have been made.
    for (const char* format : {"~%s.CSV", "~%s.log"}) {
        char name[300];
        std::snprintf(name, sizeof name, format, c->recentFile1);
        std::remove((std::string(c->workFolder) + "/" + name).c_str());
    }
    doc_.UpdateFileMenu();
    frame_.setWindowTitle(QStringLiteral("Untitled - Vesna Editor"));
    static const char* const kIdle[4] = {"ORGN", "ATTR", "MODE", "Code information    "};
    for (int pane = 0; pane < 4; ++pane) frame_.SetPaneText(pane, kIdle[pane]);
    frame_.SetStatusText(editor::kReady);
    doc_.SetViewMode(VIEW_MODE_NONE);
    // The name is fetched before ResetData clears the document. An empty name means there is no
    // work file to delete.
    const std::string work = doc_.workFile.GetWorkFileName();
    if (!work.empty()) std::remove(work.c_str());
    // The document shows its own failure; the program's close names its step too.
    if (doc_.TermAnalyzeTable() == 0 && programClose)
        doc_.ShowError(801, Trace("CMainFrame::OnClose", "CMainDoc::TermAnalyzeTable"));
    doc_.ResetData();
    frame_.Splitter()->cornerWidth = frame_.width();
    frame_.Splitter()->cornerHeight = frame_.height();
    frame_.RefreshViews();
    frame_.keyInfoShown = 0;
    doc_.search.Clear();
    frame_.EndWaitCursor();
    return 0;
}

// Asks with a summary of the changes, then saves and closes. The commit comes first so that a
// value still being typed is part of the counts shown. Cancelling the dialog, or a refused space
// or size check, leaves the file open.
void ClCommands::OnSaveEnd() {
    if (doc_.GetViewMode() == VIEW_MODE_NONE) return;
    if (CommitPending() != 0) return;
    int u, a, d, i;
    doc_.CountChanges(&u, &a, &d, &i);
    // The net growth in records: with 5 added, 2 inserted and 3 deleted, room is asked for 4. A
    // result of 0 means the space does not suffice and the command ends.
    if (doc_.CheckDiskSpace(i - d + a) == 0) return;
    bool saving = false;
    int itemSelection = 0;
    doc_.writeSortOrder = 0;
    // A changed sort order or item view is reason enough to ask, even when no record was touched.
    // With none of these the file closes without a dialog, and saving stays false.
    if (doc_.sorted || frame_.changed || u + a + d + i > 0) {
        editor::ClUpdateConfirmDlg dlg(&doc_, &frame_);
        dlg.updated = static_cast<uint32_t>(u);
        dlg.added = static_cast<uint32_t>(a + i);
        dlg.deleted = static_cast<uint32_t>(d);
        if (dlg.exec() != QDialog::Accepted) {
            frame_.UpdateFocus();
            return;
        }
        TraceEntry(kSaveStart, true);
        if (!SaveSizeOk(doc_, a, i, d)) {
            frame_.UpdateFocus();
            return;
        }
        itemSelection = dlg.saveItems;
        doc_.writeSortOrder = dlg.writeSortOrder;
        saving = true;
    }
    if (FinishClose(saving, itemSelection, 801, "CMainFrame::OnSaveEnd") != 0) return;
    TraceEntry(kSaveEnd, false);
}

// Closes the file with a question instead of the summary dialog. In view mode there can be no
// record changes, so the item view is the one thing asked about. Uncommitted input is only counted
// before the question and is committed after a Yes; with No it is simply dropped.
void ClCommands::OnExit() {
    if (doc_.GetViewMode() == VIEW_MODE_NONE) return;
    doc_.writeSortOrder = 0;
    int itemSelection = 0;
    bool saving = false;
    if (doc_.GetEditMode() == EDIT_MODE_VIEW) {
        if (frame_.changed) {
            const int answer = Ask(frame_, 28);
            if (answer == plat::kIdCancel) return;
            itemSelection = answer == plat::kIdYes;
        }
    } else {
        int u, a, d, i;
        doc_.CountChanges(&u, &a, &d, &i);
        u += PendingEdits();
        const bool partial = doc_.GetRangeMode() != 0 || doc_.subDocument.recordLimitHit;
        // A document sorted while only part of its records was read is not offered for saving. A
        // sorted one that was read whole is offered even with no change counted, since the order
        // itself is new. An unsorted one is offered when at least one change is counted.
        const bool ask = !(doc_.sorted && partial) && (doc_.sorted || u + a + d + i > 0);
        if (ask && !doc_.exitMsgOff) {
            const int answer = Ask(frame_, 17);
            if (answer == plat::kIdCancel) {
                frame_.UpdateFocus();
                return;
            }
            if (answer == plat::kIdYes) {
                if (doc_.CheckDiskSpace(i - d + a) == 0) return;
                itemSelection = 1;
                if (!SaveSizeOk(doc_, a, i, d)) {
                    frame_.UpdateFocus();
                    return;
                }
                // The commit comes after the space and size checks, and a refusal ends the command
                // before FinishClose, so nothing has been torn down when the user returns to the
                // field.
                if (CommitPending() != 0) return;
                saving = true;
            }
        }
        // With no record change, a changed item view gets its own question. When records did
        // change, a Yes to the first question has already set itemSelection, so the view is saved
        // along with them.
        if (u + a + d + i == 0 && frame_.changed) {
            const int answer = Ask(frame_, 28);
            if (answer == plat::kIdCancel) return;
            itemSelection = answer == plat::kIdYes;
        }
    }
    if (FinishClose(saving, itemSelection, 0, "CMainFrame::OnExit") != 0) return;
    // Set after a finished close only. A cancelled or failed one returns earlier and leaves the
    // flag as it was.
    if (stopAllowed) *stopAllowed = 1;
}

// Returning true ends the event here, false passes it on to the frame. Closing is decided in
// steps: an open preview is closed in place of the window, then OnDocClose may refuse, and in both
// cases the event is ignored so that the window stays.
bool ClCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &frame_) return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        OnDrop(*static_cast<QDropEvent*>(event)->mimeData());
        return true;
    }
    if (event->type() != QEvent::Close) return false;
    if (doc_.preview) {
        frame_.StaticView()->ClosePreview();
        event->ignore();
        return true;
    }
    if (OnDocClose() == 1) {
        event->ignore();
        return true;
    }
    // Reached only when the window is really going to close, so a cancelled close does not store
    // the bar and window state.
    frame_.SaveBarState();
    doc_.SetRegString(0, "WindowSizeMax", frame_.isMaximized() ? "1" : "0");
    return false;
}

// Returns 0 when the window may close and 1 when it must stay. After a finished close the view
// mode is VIEW_MODE_NONE, so a further call returns 0 at once and does not ask twice.
int ClCommands::OnDocClose() {
    if (doc_.GetViewMode() == VIEW_MODE_NONE) return 0;
    doc_.writeSortOrder = 0;
    bool saving = false;
    int itemSelection = 0;
    int u = 0, a = 0, d = 0, i = 0;
    if (doc_.GetEditMode() != EDIT_MODE_VIEW) {
        doc_.CountChanges(&u, &a, &d, &i);
        u += PendingEdits();
        const bool partial = doc_.GetRangeMode() != 0 || doc_.subDocument.recordLimitHit;
        const bool ask = !(doc_.sorted && partial) && (doc_.sorted || u + a + d + i > 0);
        if (ask) {
            // With the exit message switched off the answer counts as No: the file closes and the
            // changes are not saved.
            const int answer = doc_.exitMsgOff ? plat::kIdNo : Ask(frame_, 17);
            if (answer == plat::kIdCancel) {
                frame_.UpdateFocus();
                return 1;
            }
            if (answer == plat::kIdYes) {
                if (doc_.CheckDiskSpace(i - d + a) == 0) return 1;
                if (!SaveSizeOk(doc_, a, i, d)) {
                    frame_.UpdateFocus();
                    return 1;
                }
                itemSelection = 1;
                // The added count goes by pointer because the commit may drop a new record.
                // Example: one added record and nothing else changed gives a = 1; once it is
                // dropped a is 0, and the test below can still ask about a changed item view.
                if (CommitOnClose(&a) != 0) return 1;
                saving = true;
            }
        }
    }
    if (u + a + d + i == 0 && frame_.changed) {
        const int answer = Ask(frame_, 28);
        if (answer == plat::kIdCancel) {
            frame_.UpdateFocus();
            return 1;
        }
        itemSelection = answer == plat::kIdYes;
    }
    return FinishClose(saving, itemSelection, 0, "CMainDoc::OnClose");
}

// Returns 0 to go on with the close and 1 to stay. It differs from CommitPending in the record
// format, where a new record with a key or number already in use does not hold up the close.
int ClCommands::CommitOnClose(int* added) {
    if (doc_.GetViewMode() != VIEW_MODE_RECORD) return CommitPending();
    const int rc = frame_.CommitRecordOnClose();
    editor::ClRecord* last = doc_.records.Last();
    // The record is dropped only if it is the last, was inserted and is the current one, and if
    // another record remains after it. Otherwise the same error keeps the program open, as any
    // other failed commit does.
    if ((rc == editor::kDuplicateKey || rc == editor::kDuplicateRelativeNo) && last &&
        last->inserted && last == doc_.records.GetCurrentRecord() && doc_.records.Count() > 1) {
        // The new record whose key or number is taken is dropped (it was
        // never placed in the work file); the other changes are saved.
        doc_.records.Remove(doc_.records.Count() - 1);
        // The removed record was the current one, so the current number moves to the new last
        // record before the bar and the length check below use it.
        doc_.records.SetCurrentNo(doc_.records.Count());
        if (*added > 0) --*added;
        if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    } else if (rc != 0) {
        // A value that does not convert, a missing key, a failed write: the
        // edit stays and so does the program, for the user to mend it.
        return 1;
    }
    return frame_.CheckRecLength() != 0 ? 1 : 0;
}

}  // namespace recbench

// Opening a data file.

namespace recbench {

namespace {

// Labels and patterns alternate, separated by a bar, and a double bar ends the list.
const char* const kDataFilter = "All files (*.*)|*.*|Data files (*.dat)|*.dat||";

// Splits at the last slash: "/data/a.dat" gives "/data" and "a.dat". Without a slash the folder is
// empty and the whole text is the name.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.rfind('/');
    *folder = slash == std::string::npos ? "" : path.substr(0, slash);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// What is at a path the user chose: kPathFree (nothing), kPathTaken (a file
// or folder), or kPathUnusable when the file system cannot say (a name too
// long, a folder without access, a loop of links); errno's code in *error.
enum PathState { kPathFree, kPathTaken, kPathUnusable };
PathState StateOfPath(const std::string& path, int* error) {
    std::error_code ec;
    // A path where nothing exists is not an error for this overload: the code stays clear and the
    // result is false. An error code is therefore left for the paths that cannot be examined at
    // all.
    const bool taken = std::filesystem::exists(path, ec);
    *error = ec.value();
    if (ec) return kPathUnusable;
    return taken ? kPathTaken : kPathFree;
}

// The warning for a path the file system refuses: its length, or its name.
void WarnUnusablePath(tagDATAFILE_INF* c, int error) {
    if (error == ENAMETOOLONG)
        editor::ShowMessage(c, 41, 32, editor::kMessageWarning);
    else
        editor::ShowMessage(c, 10, 205, editor::kMessageWarning);
}

// A data file of fixed-length records whose last record is cut short is
// read with that record filled up; the user is told, since the file's owner
// reads it short. Binary access knows the short length; a COBOL sequential
// file of fixed records holds nothing but the records.
void ReportShortLastRecord(editor::CMainDoc& doc, const std::string& path, QWidget* owner) {
    const tagDATAFILE_INF* c = doc.Context();
    const long long length = c->recordLength;
    // Only fixed-length records have an expected length to compare with. The test for a positive
    // length also keeps the remainder below from dividing by 0.
    if (length <= 0 || c->recordFormat != 0) return;
    long long have = 0;
    if (c->AccessMode) {
        have = doc.binaryIO.RemainderBytes();
    } else if (c->organization == ORG_SEQUENTIAL && c->rangeMode == 0) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // For a file of 1050 bytes and records of 100 the remainder is 50, reported as 50 of 100
        // bytes. A remainder of 0 means the last record is whole and no message appears.
        if (!ec) have = static_cast<long long>(size % static_cast<unsigned long long>(length));
    }
    if (have <= 0) return;
    plat::message_box(owner,
                      "The last record of the data file is shorter than the record length (" +
                          std::to_string(have) + " of " + std::to_string(length) +
                          " bytes).\nIt is shown filled up to the record length.",
                      editor::kApplicationTitle, plat::kMbOk | plat::kMbIconInformation);
}

}  // namespace

// Returns 0 when the file is open, 1 when nothing was opened and nothing has to be undone (a
// missing folder setting, a cancelled dialog), and another code when the opening failed part way.
// In that last case the caller has to reset the document, as OnOpen and OnDropFile do.
int ClCommands::InitialData(const std::string& folder, const std::string& name) {
    const auto allow = [this](int value) {
        if (stopAllowed) *stopAllowed = value;
    };
    allow(0);
    tagDATAFILE_INF* c = doc_.Context();
    // Emptied before the Select Data File step, because an empty name afterwards is what marks a
    // new data file below.
    c->workFileName[0] = '\0';
    // A folder not set up keeps the stop-allowed flag clear; only a cancelled dialog sets it.
    if (c->testCasePath[0] == '\0') {
        editor::ShowMessage(c, 41, 10, editor::kMessageWarning);
        return 1;
    }
    if (c->workFolder[0] == '\0') {
        editor::ShowMessage(c, 41, 11, editor::kMessageWarning);
        return 1;
    }
    std::string path = folder + "/" + name, file = name;
    // The chooser appears when neither a folder nor a name was given; the recent list and a
    // dropped file bring their own path and skip it.
    if (folder.empty() && name.empty()) {
        plat::FileDialogRequest request;
        request.open = true;
        request.filter = kDataFilter;
        request.folder = c->commonFolder;
        const std::optional<std::string> chosen = plat::choose_file(&frame_, request);
        if (!chosen) {
            allow(1);
            return 1;
        }
        std::string ignored;
        path = *chosen;
        SplitPath(path, &ignored, &file);
    }
    frame_.changed = 0;
    int newFile = 0;
    // With no selection step installed the opening ends just like a cancelled one.
    if (!selectDataFile || selectDataFile(frame_, path, file, &newFile) != 0) {
        allow(1);
        return 1;
    }
    frame_.newDataFile = newFile;
    frame_.keyInfoShown = 0;
    frame_.BeginWaitCursor();
    // Every failure after BeginWaitCursor returns through this, so the wait cursor is always ended
    // and the code is handed on unchanged.
    const auto fail = [this](int rc) {
        frame_.EndWaitCursor();
        return rc;
    };
    doc_.sorted = doc_.writeSortOrder = 0;
    doc_.gridCurrentRecord = doc_.gridCurrentItem = 1;
    doc_.records.SetCurrentNo(1);
    doc_.InitRecordValues();
    const std::string trace = Trace("CMainFrame::InitialData", "");
    if (c->workFileName[0] == '\0') {
        // A new data file: one added record of initial values.
        if (const int rc = doc_.SetLabel()) {
            doc_.ShowError(rc, trace + "CMainDoc::SetLabel");
            return fail(104);
        }
        if (doc_.GetFileOrg() == ORG_INDEXED) doc_.MarkKeyItems();
        doc_.CalcColumnWidths();
        const std::string work = plat::format_local_time(plat::local_time(), "WT%Y%b%d%H%M%S.DT1");
        std::snprintf(c->workFileName, 256, "%s", work.c_str());
        const std::string workPath = std::string(c->workFolder) + "/" + work;
        // Checked before the length is used to size the slot below. A length under 1 and one over
        // 32760 get different messages.
        if (c->recordLength < 1 || c->recordLength > 32760) {
            editor::ShowMessage(c, c->recordLength < 1 ? 41 : 76, c->recordLength < 1 ? 9 : 4,
                                editor::kMessageWarning);
            return fail(104);
        }
        // One slot of the work file is a 20-byte header followed by the record. The header holds
        // the length in its first 4 bytes and the status at byte 16; the rest stays zero. A record
        // of 80 bytes makes a slot of 100, with the data in bytes 20 to 99. HeldWindowSize counts
        // with the same 20 bytes.
        std::string slot(20 + static_cast<size_t>(c->recordLength), '\0');
        const uint32_t length = static_cast<uint32_t>(c->recordLength);
        std::memcpy(slot.data(), &length, 4);
        slot[16] = static_cast<char>(editor::kStatusAdd);
        const std::vector<unsigned char>& initial = doc_.workFile.InitialRecord();
        // The copy is limited by the record, by the layout and by the initial data at hand. With a
        // record of 100 bytes and a layout of 80, at most 80 bytes are copied and the last 20 stay
        // zero.
        const int fill = std::max(0, std::min(c->recordLength, c->layoutRecordLength));
        std::memcpy(slot.data() + 20, initial.data(),
                    std::min({initial.size(), slot.size() - 20, static_cast<size_t>(fill)}));
        plat::File out;
        const bool written = out.create(workPath) && out.write(slot);
        // Closed before the result is looked at, so that a file that could not be filled is no
        // longer open when it is removed.
        out.close();
        if (!written) {
            // Any failure of the first slot ends the open, not only a full disk.
            std::remove(workPath.c_str());
            c->workFileName[0] = '\0';
            doc_.ShowError(505, trace + "CFile::Write");
            return fail(505);
        }
        if (const int rc = doc_.OpenWorkFile(workPath)) {
            doc_.ShowError(rc, trace + "CMainDoc::OpenWorkFile");
            return fail(rc);
        }
        doc_.ReadRecords();
        doc_.relativeCountAtOpen = 0;
    } else {
        const std::string workPath = std::string(c->workFolder) + "/" + c->workFileName;
        const std::string where =
            std::string("\n     Folder") + c->recentFolder1 + "\n   Data file " + c->recentFile1;
        // The data file the Select Data File step left open is let go.
        const auto release = [this, &workPath, &where] {
            if (const int rc = doc_.ReleaseDataFile(workPath))
                doc_.ShowFileAccessError(72, rc, where);
        };
        std::error_code ec;
        const auto size = std::filesystem::file_size(workPath, ec);
        // The work file must hold at least one record length, or one byte when no length is set. A
        // smaller file or one whose size cannot be read ends the opening, after the data file has
        // been released.
        if (ec || size < static_cast<uintmax_t>(std::max(c->recordLength, 1))) {
            release();
            doc_.ShowError(801, trace + "ClWorkFile::SaveLocalFile" + where);
            return fail(105);
        }
        if (const int rc = doc_.OpenWorkFile(workPath)) {
            doc_.ShowError(rc, trace + "CMainDoc::OpenWorkFile");
            release();
            return fail(rc);
        }
        if (const int rc = doc_.SetLabel()) {
            doc_.ShowError(rc, trace + "CMainDoc::SetLabel");
            release();
            return fail(rc);
        }
        if (doc_.GetFileOrg() == ORG_INDEXED) doc_.MarkKeyItems();
        doc_.CalcColumnWidths();
        doc_.ReadRecords();
        // The disk-space check of a save asks room only for records past this one.
        doc_.relativeCountAtOpen = 0;
        // Only a relative file read without an upper range limit reaches its last record, so only
        // then is the last relative number taken as the starting point.
        if (doc_.GetFileOrg() == ORG_RELATIVE && c->rangeEnd == 0)
            doc_.relativeCountAtOpen = static_cast<unsigned>(doc_.GetLastRelativeNo());
    }
    ShowFilePanes();
    doc_.records.SetCurrentNo(1);
    // The grid brings the current record into view at its next update.
    doc_.layoutPending = 1;
    editor::ClInputEdit* recordEditor = frame_.DataView()->RecordEditor();
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        frame_.CreateInputBar();
        // INT_MAX stands for no limit by the record count: the window then depends on the size of
        // the work file, the slot size and the number of items shown.
        const int n = HeldWindowSize(doc_, INT_MAX);
        if (const int rc = doc_.LoadData(1, n)) {
            doc_.ShowError(rc, trace + "CMainDoc::LoadData");
            // Error 302 ends the opening and takes the input bar down again. Other load errors are
            // shown and the file still opens.
            if (rc == 302) {
                frame_.DestroyInputBar();
                return fail(302);
            }
        }
        doc_.records.heldCount = n;
        doc_.labels.firstShown = 0;
    } else {
        frame_.CreateRecBar();
        // The record editor starts on no item: the first editable one of this
        // file is chosen when the record is shown, not the item it was on in
        // the file opened before.
        recordEditor->SetItemNo(0);
        const bool adding = doc_.GetEditMode() == EDIT_MODE_ADD;
        const int rc = doc_.LoadData(1, 1);
        if (rc != 0) {
            doc_.ShowError(rc, trace + "CMainDoc::LoadData");
            // Apart from error 302, a failed load ends the opening only when there is no record to
            // show. In add mode the record to be filled in is set up next, so the opening goes on.
            if (rc == 302 || (!adding && doc_.records.Count() == 0)) {
                frame_.DestroyRecBar();
                return fail(rc == 302 ? 302 : 104);
            }
        }
        if (adding)
            PrepareFirstAddedRecord();
        else if (const editor::ClRecord* r = doc_.records.GetCurrentRecord())
            frame_.UpdateRecBar(*r);
    }
    frame_.CreateInputHexBar();
    // Bars made while the window is shown are shown with it.
    for (QWidget* bar :
         {static_cast<QWidget*>(frame_.InputBar()), static_cast<QWidget*>(frame_.RecBar()),
          static_cast<QWidget*>(frame_.InputHexBar())})
        if (bar) bar->show();
    frame_.DataView()->UpdateCurrentItem();
    doc_.print.firstRecord = 1;
    doc_.print.lastRecord = doc_.records.Count();
    // The name is in the system code page, as every name the program keeps.
    frame_.setWindowTitle(plat::path_to_qstring(c->recentFile1) + " - Vesna Editor");
    recordEditor->SetItemNo(0);
    frame_.EndWaitCursor();
    // Comes after the wait cursor has ended, since the message box waits for the user. A new data
    // file has no stored records to compare and is left out.
    if (!newFile) ReportShortLastRecord(doc_, path, &frame_);
    return 0;
}

// Makes the first record of add mode ready for typing. Both the shown and the stored value of the
// key cells are emptied, so that the initial value is not taken for a key the user entered. For a
// relative file the number is set to 0 in the same way.
void ClCommands::PrepareFirstAddedRecord() {
    editor::ClRecord* r = doc_.records.GetByNo(1);
    if (r && doc_.GetFileOrg() == ORG_INDEXED) {
        // The key of the new record is the user's to type.
        for (int no = 1; no <= doc_.labels.Count(); ++no) {
            const editor::ClLabel* label = doc_.labels.GetByNo(no);
            if (!label->isRelativeNo) continue;
            if (editor::ClSellData* cell = r->cells.FindByItemNo(label->seqNo)) {
                cell->SetDispData(nullptr, 0);
                cell->SetOrgData(nullptr, 0);
            }
        }
    }
    if (r && doc_.GetFileOrg() == ORG_RELATIVE) r->relativeNo = 0;
    editor::ClRecBar* bar = frame_.RecBar();
    if (!bar) return;
    bar->SetStatus(editor::kStatusAdd);
    bar->SetRecordCount(1);
    bar->SetRecordNo(1);
    // Format 1 is variable length, where the length field takes the record's own length and stays
    // open for typing. In any other format the length is that of the file, and the field is
    // locked.
    if (doc_.GetRecFormat() == 1) {
        bar->SetRecLength(r ? r->recordLength : doc_.Context()->recordLength);
    } else {
        bar->SetRecLength(doc_.Context()->recordLength);
        bar->LengthField()->setEnabled(false);
        editor::SetFieldWritable(bar->LengthField(), false);
    }
}

// Organization and edit mode count from 1 while the tables start at 0, hence the minus 1:
// organization 3 shows INDX, edit mode 2 shows VIEW. A value outside the tables shows blanks,
// which also wipes the text of the file opened before.
void ClCommands::ShowFilePanes() {
    const tagDATAFILE_INF* c = doc_.Context();
    static const char* const kOrg[] = {"SEQ", "LINE", "INDX", "REL"};
    static const char* const kEdit[] = {"UPDT", "VIEW", "ADD"};
    const char* blank = "        ";
    frame_.SetPaneText(
        0, c->organization >= 1 && c->organization <= 4 ? kOrg[c->organization - 1] : blank);
    frame_.SetPaneText(1, c->recordFormat == 0 ? "FIX" : c->recordFormat == 1 ? "VAR" : blank);
    frame_.SetPaneText(2, c->EDITMODE >= 1 && c->EDITMODE <= 3 ? kEdit[c->EDITMODE - 1] : blank);
    std::string code;
    // The byte order matters for code mode 3 alone. With Ucs2EndianMode 0 the pane reads
    // UnicodeBE, or Unicode/UCS2BE for a line sequential file of type 0; UTF8 carries no byte
    // order.
    const std::string order = c->Ucs2EndianMode == 0 ? "BE" : "LE";
    switch (c->InCodeMode) {
        case 0:
            code = "ASCII";
            break;
        case 1:
            code = c->EucJis8Mode ? "EUC/JIS8" : "EUC";
            break;
        case 2:
            code = "EBCDIC";
            break;
        case 3:
            if (c->organization == ORG_LINE_SEQUENTIAL)
                code = c->LsqnUnicodeType ? "Unicode/UTF8" : "Unicode/UCS2" + order;
            else
                code = "Unicode" + order;
            break;
        default:
            break;
    }
    frame_.SetPaneText(3, code);
}

void ClCommands::OnOpen(const std::string& folder, const std::string& name) {
    const int rc = InitialData(folder, name);
    if (rc == 0) {
        frame_.RefreshViews();
        return;
    }
    // A result of 1 means the opening stopped before the document was set up, so there is nothing
    // to reset. Any other failure left labels, tables or records behind, which the calls below
    // clear.
    if (rc == 1) return;
    doc_.SetViewMode(VIEW_MODE_NONE);
    doc_.UpdateFileMenu();
    doc_.TermAnalyzeTable();
    doc_.ResetData();
}

void ClCommands::OnLatestFile(int n) {
    const tagDATAFILE_INF* c = doc_.Context();
    const char* folders[5] = {c->recentFolder1, c->recentFolder2, c->recentFolder3,
                              c->recentFolder4, c->recentFolder5};
    const char* files[5] = {c->recentFile1, c->recentFile2, c->recentFile3, c->recentFile4,
                            c->recentFile5};
    // Slots count from 1 to 5, and an empty file name means the slot is unused. The call to OnOpen
    // turns the texts into strings of its own, so the recent list may change during the opening
    // without altering its arguments.
    if (n < 1 || n > 5 || files[n - 1][0] == '\0') return;
    OnOpen(folders[n - 1], files[n - 1]);
}

// Of several dropped items only the first is opened, and only when it is a local file; other links
// are ignored.
void ClCommands::OnDrop(const QMimeData& mime) {
    const QList<QUrl> urls = mime.urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        OnDropFile(plat::path_from_local_url(urls.front()));
}

void ClCommands::OnDropFile(const std::string& path) {
    // A drop is ignored while a file is open, so it cannot replace a document with unsaved edits.
    if (doc_.GetViewMode() != VIEW_MODE_NONE || path.empty()) return;
    // The whole path, as the command line's: a path cut to a fixed length
    // would name another file, or a new one.
    std::string folder, name;
    SplitPath(path, &folder, &name);
    const int rc = InitialData(folder, name);
    if (rc == 0) {
        frame_.RefreshViews();
    } else if (rc != 1) {
        doc_.SetViewMode(VIEW_MODE_NONE);
        doc_.TermAnalyzeTable();
        doc_.ResetData();
    }
}

void ClCommands::OnNewDataFile() {
    if (stopAllowed) *stopAllowed = 0;
    tagDATAFILE_INF* c = doc_.Context();
    // InitialData makes the same two folder tests. Made here as well, they stop the command before
    // the user has typed a name in the chooser.
    if (c->testCasePath[0] == '\0') {
        editor::ShowMessage(c, 41, 10, editor::kMessageWarning);
        return;
    }
    if (c->workFolder[0] == '\0') {
        editor::ShowMessage(c, 41, 11, editor::kMessageWarning);
        return;
    }
    // A new name is typed here: a save-style chooser, and an existing file is refused below.
    plat::FileDialogRequest request;
    request.open = false;
    request.title = "Create Files";
    request.filter = kDataFilter;
    request.folder = c->commonFolder;
    request.must_exist = false;
    request.confirm_overwrite = false;
    const std::optional<std::string> chosen = plat::choose_file(&frame_, request);
    if (!chosen) {
        if (stopAllowed) *stopAllowed = 1;
        return;
    }
    int error = 0;
    // Only a path where nothing exists goes on to OnOpen. An existing file or folder gives error
    // 506, and a path that cannot be examined gets the warning for its error code.
    switch (StateOfPath(*chosen, &error)) {
        case kPathTaken:
            doc_.ShowError(506);
            return;
        case kPathUnusable:
            WarnUnusablePath(c, error);
            return;
        case kPathFree:
            break;
    }
    std::string folder, name;
    SplitPath(*chosen, &folder, &name);
    OnOpen(folder, name);
}

}  // namespace recbench

// View commands.

namespace recbench {

// Works out how many records the table keeps in memory. At most about 30000 cells are held, so 50
// shown items allow 600 records; with no item shown the divisor is taken as 1. The result can be
// 0, for a slot size of 0 or an empty work file, and OnChangeDisplay has a branch for that.
int RecordWindowSize(int64_t workFileBytes, int slotSize, int shownItems, int recordCount) {
    if (slotSize <= 0) return 0;
    const int64_t cellCap = 30000 / std::max(shownItems, 1);
    int64_t n;
    if (workFileBytes > 131072) {
        // For a file over 131072 bytes: slots of 100 bytes give 1310 records, and 10 items allow
        // 3000, so 1310 are held if the file has that many. Slots of 5000 bytes give 26, raised to
        // 100. The cell limit comes after the raise, so with 1000 items shown the result falls to
        // 30.
        n = std::max<int64_t>(131072 / slotSize, 100);
        n = std::min(n, cellCap);
        n = std::min<int64_t>(n, recordCount);
    } else {
        // A small file is held whole unless the cell limit is lower: 50000 bytes in slots of 100
        // make 500 records. The record count is not needed, as it follows from the size.
        n = std::min(workFileBytes / slotSize, cellCap);
    }
    return static_cast<int>(n);
}

// Feeds RecordWindowSize with the size of the work file and a slot of the record length plus its
// 20-byte header. When the size cannot be read it counts as 0, which gives a window of 0.
int HeldWindowSize(editor::CMainDoc& doc, int recordCount) {
    std::error_code ec;
    const auto bytes =
        static_cast<int64_t>(std::filesystem::file_size(doc.workFile.GetWorkFileName(), ec));
    return RecordWindowSize(ec ? 0 : bytes, doc.Context()->recordLength + 20,
                            doc.labels.GetShownCount(), recordCount);
}

// Changes from the record format to the table. The current record is stored before the labels are
// built anew, because writing it needs the labels its cells were made with. Up to that point a
// failure leaves the record format as it was.
void ClCommands::OnChangeDisplay() {
    if (doc_.GetViewMode() != VIEW_MODE_RECORD) return;
    if (Commit(0) != 0) return;
    frame_.BeginWaitCursor();
    const int n = std::max(doc_.records.currentNo, 1);
    if (doc_.GetEditMode() == EDIT_MODE_VIEW) {
        // In view mode no record can hold an edit, so the cells of all of them are dropped without
        // a look at the modified mark.
        for (int i = 1; i <= doc_.records.Count(); ++i) doc_.records.GetByNo(i)->DeleteCells();
    } else {
        frame_.StaticView()->setFocus();
        frame_.ApplyRecLength();
        if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) {
            if (r->modified) {
                if (const int rc =
                        doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, true)) {
                    // The record stays in the record format, nothing lost.
                    doc_.ShowError(rc);
                    frame_.EndWaitCursor();
                    return;
                }
                r->modified = 0;
            } else {
                r->DeleteCells();
            }
        }
    }
    // 0 for both means that no range of records is held; the old range must not survive, since its
    // cells are gone.
    doc_.records.firstHeld = doc_.records.lastHeld = 0;
    const std::string trace = "CMainDoc::OnChangeDisplay";
    frame_.DestroyRecBar();
    frame_.DestroyInputHexBar();
    frame_.CreateInputBar();
    frame_.CreateInputHexBar();
    doc_.SetViewMode(VIEW_MODE_TABLE);
    if (doc_.SetLabel() != 0) doc_.ShowError(602, Trace(trace.c_str(), "CMainDoc::SetLabel\n"));
    if (doc_.GetFileOrg() == ORG_INDEXED) doc_.MarkKeyItems();
    doc_.CalcColumnWidths();
    const int count = doc_.records.Count();
    const int window = HeldWindowSize(doc_, count);
    doc_.records.heldCount = window;
    int rc;
    if (window > 0) {
        // The window starts at the current record and is moved back when it would pass the end.
        // With 100 records, a window of 30 and record 90, the end 119 becomes 100 and the start
        // 71, so record 90 is still inside.
        int last = n + window - 1, first = n;
        if (last > count) {
            last = count;
            first = std::max(last - window + 1, 1);
        }
        rc = doc_.LoadData(first, last);
    } else {
        rc = doc_.LoadData(n, 0);
    }
    if (rc != 0) doc_.ShowError(801, Trace("CMainFrame::OnChangeDisplay", "CMainDoc::LoadData"));
    doc_.records.SetCurrentNo(n);
    doc_.gridCurrentRecord = n;
    doc_.layoutPending = 1;
    doc_.labels.firstShown = 0;
    doc_.records.firstShown = n;
    ShowBars();
    frame_.RefreshViews();
    frame_.EndWaitCursor();
}

// The way back from the table to the record format. The record to show is the grid's current one,
// not records.currentNo, since the cursor moves in the grid while the table is shown. SaveData
// must succeed before the view mode changes.
void ClCommands::OnChangeRecord() {
    if (doc_.GetViewMode() != VIEW_MODE_TABLE) return;
    if (CommitPending() != 0) return;
    frame_.BeginWaitCursor();
    const int n = std::max(doc_.gridCurrentRecord, 1);
    // A failed save keeps the table format: the edits stay in memory.
    if (const int rc = doc_.SaveData()) {
        doc_.ShowError(rc);
        frame_.EndWaitCursor();
        return;
    }
    doc_.SetViewMode(VIEW_MODE_RECORD);
    // The record format starts on no item: the first editable one is chosen.
    frame_.DataView()->RecordEditor()->SetItemNo(0);
    if (const int rc = doc_.SetLabel())
        doc_.ShowError(rc, Trace("CMainFrame::OnChangeRecord", "CMainDoc::SetLabel"));
    if (doc_.GetFileOrg() == ORG_INDEXED) doc_.MarkKeyItems();
    doc_.CalcColumnWidths();
    doc_.records.SetCurrentNo(n);
    // Read again after SetLabel, so that the cells of the record match the labels of the record
    // format.
    const int read = doc_.workFile.ReadRecord(n, &doc_.labels, &doc_.records);
    if (read != 0) doc_.ShowError(read);
    frame_.DestroyInputBar();
    frame_.DestroyInputHexBar();
    frame_.CreateRecBar();
    frame_.CreateInputHexBar();
    doc_.layoutPending = 1;
    ShowBars();
    doc_.records.SetCurrentNo(n);
    if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    frame_.RefreshViews();
    frame_.EndWaitCursor();
}

void ClCommands::OnToggleColumn(int id) {
    if (CommitInputField() != 0) return;
    // A reference, so the change below reaches the frame's own flag. A number other than 32800 and
    // 32801 switches the item position column.
    int& flag = id == 32800 ? frame_.LevelNo : id == 32801 ? frame_.Attribute : frame_.SeqPos;
    flag = flag == 1 ? 0 : 1;
    frame_.Command(id)->setChecked(flag == 1);
    // All three settings are handed to the views each time, not just the changed one, so the views
    // cannot drift away from the frame's flags.
    frame_.StaticView()->levelNo = frame_.LevelNo == 1;
    frame_.StaticView()->description = frame_.Attribute != 0;
    frame_.StaticView()->offset = frame_.SeqPos == 1;
    frame_.LabelView()->SetShowDescription(frame_.Attribute != 0);
    frame_.LabelView()->SetShowOffset(frame_.SeqPos == 1);
    frame_.RefreshViews();
}

namespace {

// The display font as the font chooser takes it: points at 96 dots an inch.
plat::FontChoice FontChoiceOf(const editor::FontDesc& font) {
    plat::FontChoice c;
    c.face = font.face;
    // Adding 48, half of 96, rounds to the nearest point. The sign of the height is dropped: -13
    // gives (936 + 48) / 96 = 10 points, and -16 gives 12.
    c.points = (std::abs(font.height) * 72 + 48) / 96;
    // The chooser knows just bold or not. A weight of 600 counts as not bold and comes back from
    // FontDescOf as 400.
    c.bold = font.weight >= 700;
    c.italic = font.italic != 0;
    c.underline = font.underline != 0;
    c.strike_out = font.strikeOut != 0;
    return c;
}

// Takes the old font by value and overwrites what the chooser can set, so any other field keeps
// its value.
editor::FontDesc FontDescOf(const plat::FontChoice& c, editor::FontDesc font) {
    font.face = c.face;
    // The reverse of the rounding in FontChoiceOf, with a negative height: 10 points give (960 +
    // 36) / 72 = 13 and so -13, the height the first example there started from.
    font.height = -((c.points * 96 + 36) / 72);
    font.width = 0;
    font.weight = c.bold ? 700 : 400;
    font.italic = c.italic;
    font.underline = c.underline;
    font.strikeOut = c.strike_out;
    return font;
}

}  // namespace

void ClCommands::OnFont() {
    // The input field alone (no placing of a new record), then in record
    // format the record length typed in the record bar.
    if (CommitInputField() != 0) return;
    if (doc_.GetViewMode() == VIEW_MODE_RECORD && frame_.CheckRecLength() != 0) return;
    plat::FontDialogRequest request;
    request.initial = FontChoiceOf(doc_.displayLogFont);
    request.min_points = 6;
    request.max_points = 26;
    if (const std::optional<plat::FontChoice> chosen = plat::choose_font(&frame_, request)) {
        doc_.displayLogFont = FontDescOf(*chosen, doc_.displayLogFont);
        const QFont font = editor::MakeQFont(doc_.displayLogFont);
        // The input field and the cell editor are widgets with a font of their own, so each is
        // given the new one. Either may be absent.
        if (editor::ClInputEdit* field = frame_.DataView()->RecordEditor()) field->setFont(font);
        if (auto* cell = frame_.DataView()->findChild<editor::ClGridEdit*>("3000"))
            cell->setFont(font);
        // Column widths follow from the font and the labels, so they are worked out again only
        // while a file is open.
        if (doc_.GetViewMode() != VIEW_MODE_NONE) doc_.CalcColumnWidths();
        doc_.layoutPending = 1;
        frame_.StaticView()->update();
    }
    frame_.RefreshViews();
    if (doc_.GetViewMode() != VIEW_MODE_NONE) doc_.subDocument.SelectAllOnEntry(*doc_.Context());
}

void ClCommands::OnHexEditBar() {
    // Done before the bar is taken down, since a value typed in the bar would go with it. If the
    // value is refused, the bar stays as it is.
    if (CommitInputField() != 0) return;
    if (frame_.HexEditBar == 1) {
        if (frame_.DestroyInputHexBar() != 0)
            doc_.ShowError(602,
                           Trace("CMainFrame::OnHexEditBar", "CMainFrame::DestroyInputHexBar"));
        frame_.Command(32828)->setChecked(false);
        frame_.HexEditBar = 0;
    } else {
        frame_.Command(32828)->setChecked(true);
        frame_.HexEditBar = 1;
        if (frame_.CreateInputHexBar() != 0)
            doc_.ShowError(602, Trace("CMainFrame::OnHexEditBar", "CMainFrame::CreateInputHexBar"));
        ShowBars();
    }
    frame_.RefreshViews();
}

void ClCommands::ShowBars() {
    // Bars made while the window is shown are shown with it.
    for (QWidget* bar :
         {static_cast<QWidget*>(frame_.InputBar()), static_cast<QWidget*>(frame_.RecBar()),
          static_cast<QWidget*>(frame_.InputHexBar())})
        if (bar) bar->show();
}

}  // namespace recbench

// Saving under another name.

namespace recbench {

// The extension is added to the full name of the data file: "/info" with "a.dat" and ".RBX" gives
// "/info/a.dat.RBX". A slash is put in only where the folder does not end in one, and an empty
// folder gives the bare file name.
std::string ControlFilePath(const std::string& infoFolder, const std::string& dataFileName,
                            const char* extension) {
    std::string path = infoFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + dataFileName + extension;
}

// Writes a copy of the data and its control file under a new name while the open file stays open.
// The questions and checks on the target come before the first write to it, so a refusal leaves
// what stands there untouched.
void ClCommands::OnSaveAnotherfile() {
    if (doc_.GetViewMode() == VIEW_MODE_NONE) return;
    if (CommitPending() != 0) return;
    tagDATAFILE_INF* c = doc_.Context();
    // The copy is written as a whole, so every live record counts as an added one in the space and
    // size checks. With no live record there is nothing to copy and the command ends.
    const int live = doc_.CountLiveRecords();
    if (doc_.CheckDiskSpace(live) == 0) return;
    if (live == 0 || !SaveSizeOk(doc_, live, 0, 0)) {
        frame_.UpdateFocus();
        return;
    }
    plat::FileDialogRequest request;
    request.open = false;
    request.filter = kDataFilter;
    request.folder = c->recentFolder1;
    const std::optional<std::string> chosen = plat::choose_file(&frame_, request);
    if (!chosen) {
        frame_.UpdateFocus();
        return;
    }
    frame_.BeginWaitCursor();
    const auto stop = [this] {
        frame_.EndWaitCursor();
        frame_.UpdateFocus();
    };
    // The pending changes go to the work file first.
    int rc = 0;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        // In the table only the range held in memory can contain edits; a firstHeld of 0 means
        // none is held, and in view mode there is nothing to store.
        if (doc_.GetEditMode() != EDIT_MODE_VIEW && doc_.records.firstHeld > 0)
            rc = doc_.workFile.UpdateWorkFile(doc_.records.firstHeld, doc_.records.lastHeld,
                                              &doc_.labels, &doc_.records, false);
    } else {
        frame_.ApplyRecLength();
        editor::ClRecord* r = doc_.records.GetCurrentRecord();
        // The modified mark stays set after this write, so the record is still stored in the usual
        // way when it is left or the file is closed.
        if (r && r->modified)
            rc = doc_.workFile.WriteWorkFile(doc_.records.currentNo, &doc_.labels, &doc_.records,
                                             false);
    }
    if (rc != 0) {
        doc_.ShowError(rc);
        return stop();
    }
    std::string folder, name;
    SplitPath(*chosen, &folder, &name);
    const std::string info = ControlFilePath(c->testCasePath, name, ".RBX");
    const std::string format = ControlFilePath(c->testCasePath, name, ".RBF");
    const std::string further = ControlFilePath(c->testCasePath, name, ".RBY");
    const auto warn = [this, c](int detail) {
        editor::ShowMessage(c, 10, detail, editor::kMessageWarning);
    };
    const auto ask = [this, c](int detail) {
        editor::GetMessageText(c, 10, detail);
        return plat::message_box(&frame_, c->messageText, editor::kApplicationTitle,
                                 plat::kMbYesNo | plat::kMbIconInformation) == plat::kIdYes;
    };
    // Passes when the system grants write access to the file and the program's own check agrees.
    const auto writable = [](const std::string& path) {
        return access(path.c_str(), W_OK) == 0 && editor::CheckFolderWritable(path, true) == 1;
    };
    // The comma runs the warning first and then stop, which ends the wait cursor and puts the
    // focus back. Each refusal below follows this pattern.
    if (info.size() > 260) return warn(201), stop();
    // The open data file is never overwritten by its own copy, however the
    // path is spelled.
    if (editor::SameFile(*chosen, doc_.DataPath())) return warn(206), stop();
    if (editor::CheckFolderWritable(folder.empty() ? "." : folder) != 1) return warn(203), stop();
    int error = 0;
    const PathState chosenState = StateOfPath(*chosen, &error);
    if (chosenState == kPathUnusable) return WarnUnusablePath(c, error), stop();
    // An existing data file needs the user's consent first, then write access, then a check that
    // no one else holds it. The control file below goes through the same three steps with a
    // question of its own.
    if (chosenState == kPathTaken) {
        if (!ask(211)) return stop();
        if (!writable(*chosen)) return warn(204), stop();
        if (editor::CheckWriteFile(*chosen) != 0) return warn(207), stop();
    }
    // CheckWriteFile opens for reading alone: no other program may hold
    // the file.
    const PathState infoState = StateOfPath(info, &error);
    if (infoState == kPathUnusable) return WarnUnusablePath(c, error), stop();
    if (infoState == kPathTaken) {
        if (!ask(212)) return stop();
        if (!writable(info)) return warn(204), stop();
        if (editor::CheckWriteFile(info) != 0) return warn(207), stop();
    }
    // These two files need no question, but when present they are to be removed after the save. A
    // file held elsewhere is found out here, before anything is written.
    for (const std::string& control : {format, further})
        if (editor::CheckReadFile(control) == 0 && editor::CheckWriteFile(control) != 0)
            return warn(207), stop();
    // The two save steps below take no path, so the targets are left in the sub-document and have
    // to be set before either is called.
    doc_.subDocument.otherDataPath = *chosen;
    doc_.subDocument.otherTestCasePath = info;
    const std::string trace = "CMainFrame::OnSaveAnotherfile";
    doc_.DataFileSaveAnother();  // a failure is shown by the document
    if (const int t = doc_.TestcaseSave(1, 1)) {
        if (t < 0)
            doc_.ShowFileAccessError(70, t, Trace(trace.c_str(), "CMainDoc::TestcaseSave"));
        else
            doc_.ShowError(t, Trace(trace.c_str(), "CMainDoc::TestcaseSave"));
    }
    // Files that an earlier data file of this name left behind do not belong to the new copy and
    // go once it has been written.
    for (const std::string& stale : {format, further})
        if (editor::CheckReadFile(stale) == 0) std::remove(stale.c_str());
    frame_.RefreshViews();
    stop();
}

}  // namespace recbench

// Select Items.

namespace recbench {

// Changes which items are shown, in the record format only. The length and the input field are
// checked before the dialog opens, since the field may belong to an item that is gone afterwards.
void ClCommands::OnItemselect() {
    if (doc_.GetViewMode() != VIEW_MODE_RECORD) return;
    if (frame_.CheckRecLength() != 0) return;
    if (frame_.DataView()->RecordEditor()->CommitValue() != 0) return;
    frame_.StaticView()->setFocus();
    // The dialog edits a copy, so cancelling it needs nothing undone. The document takes the copy
    // over through SetSettings further down.
    tagDATAFILE_INF copy;
    doc_.GetSettings(&copy);
    const int layoutBefore = copy.layoutIndex;
    editor::ClItemSelectDlg dlg(&copy, &frame_);
    if (dlg.exec() != QDialog::Accepted) {
        frame_.UpdateFocus();
        return;
    }
    if (doc_.GetFileOrg() == ORG_INDEXED) doc_.CheckKeyPositions();
    const int n = doc_.records.currentNo;
    if (doc_.GetEditMode() == EDIT_MODE_VIEW) {
        for (int i = 1; i <= doc_.records.Count(); ++i) doc_.records.GetByNo(i)->DeleteCells();
    } else if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) {
        // The current record is written before SetSettings and SetLabel, while the labels still
        // describe the cells it holds. An unchanged record just loses its cells, which LoadData
        // makes again for the new items.
        if (r->modified) {
            if (const int rc = doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, true))
                doc_.ShowError(rc, Trace("CMainFrame::OnItemselect", "ClWorkFile::WriteWorkFile"));
            else
                r->modified = 0;
        } else {
            r->DeleteCells();
        }
    }
    doc_.records.firstHeld = doc_.records.lastHeld = 0;
    doc_.SetSettings(copy);
    // This mark is what makes the closing commands ask about saving the item view, even when no
    // record was changed.
    frame_.changed = 1;
    // The initial values belong to the record layout, so they are built again only when the dialog
    // changed the layout, not for a mere change of shown items.
    if (doc_.Context()->layoutIndex != layoutBefore) doc_.InitRecordValues();
    if (const int rc = doc_.SetLabel()) {
        doc_.ShowError(rc, Trace("CMainFrame::OnItemselect", "CMainDoc::SetLabel"));
        return;
    }
    if (doc_.GetFileOrg() == ORG_INDEXED) doc_.MarkKeyItems();
    doc_.CalcColumnWidths();
    doc_.layoutPending = 1;
    // The item numbers may have changed: the record editor starts on no item
    // and the view chooses the first one it may edit.
    frame_.DataView()->RecordEditor()->SetItemNo(0);
    // The record format shows a single record, so the range starts and ends at the current one.
    if (const int rc = doc_.LoadData(n, n))
        doc_.ShowError(rc, Trace("CMainFrame::OnItemselect", "CMainDoc::LoadData"));
    doc_.records.SetCurrentNo(n);
    if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
    doc_.search.Clear();
    frame_.RefreshViews();
}

}  // namespace recbench
