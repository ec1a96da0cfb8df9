#include "commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "commandrules.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "platform/message.h"
#include "select/recorddlgs.h"
#include "valueeditors.h"

namespace recbench {

namespace {

// The internal trace of a failed step.
std::string Trace(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

}  // namespace

ClCommands::ClCommands(editor::CMainFrame& frame)
    : QObject(&frame), frame_(frame), doc_(frame.Document()) {
    handlers_ = {
        {32793, [this] { OnRecPrevious(); }}, {32794, [this] { OnRecNext(); }},
        {32791, [this] { OnRecnoJump(); }},   {32792, [this] { OnRecTop(); }},
        {32795, [this] { OnRecBottom(); }},   {32778, [this] { OnSaveEnd(); }},
        {32798, [this] { OnExit(); }},
    };
    frame_.closeQuery = [this] { return OnDocClose(); };
    frame_.installEventFilter(this);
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
    idle->start(250);
    UpdateCommands();
}

bool ClCommands::Execute(int id) {
    const auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    // A disabled command (a shortcut, a pop-up menu) does nothing.
    UpdateCommands();
    if (QAction* a = frame_.Command(id); a && !a->isEnabled()) return true;
    it->second();
    return true;
}

void ClCommands::UpdateCommands() {
    ApplyCommandRules(frame_, ReadCommandState(frame_));
}

int ClCommands::Commit(int ask) {
    if (const int rc = frame_.CommitRecord(ask)) return rc;
    return frame_.CheckRecLength();
}

void ClCommands::MoveTo(int t, bool jump, bool clearModifiedOfTarget, const char* handler) {
    // Leave the current record: a changed one is written, else its cells go.
    frame_.ApplyRecLength();
    const int n = doc_.records.currentNo;
    if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) {
        if (r->modified) {
            const int rc = r->inserted || (r->status & editor::kStatusAdd)
                               ? doc_.workFile.WriteWorkFile(n, &doc_.labels, &doc_.records, true)
                               : doc_.workFile.RewriteRecords(n, &doc_.labels, &doc_.records, true);
            if (rc != 0) doc_.ShowError(rc, Trace(handler, "ClWorkFile::WriteWorkFile"));
        } else {
            r->DeleteCells();
        }
        if (!jump) r->modified = 0;
    }
    doc_.records.SetCurrentNo(t);
    const int rc = doc_.workFile.ReadRecord(t, &doc_.labels, &doc_.records);
    editor::ClRecord* target = doc_.records.GetCurrentRecord();
    if (rc != 0 && !(target && (target->status & editor::kStatusDelete))) doc_.ShowError(rc);
    if (target && clearModifiedOfTarget) target->modified = 0;
    if (target) frame_.UpdateRecBar(*target);
    frame_.RefreshViews();
    doc_.subDocument.SelectAllOnEntry(*doc_.Context());
}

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
    if (doc_.records.currentNo >= doc_.records.Count()) {
        doc_.ShowConvError(9);
        return;
    }
    frame_.DataView()->setFocus();
    MoveTo(doc_.records.currentNo + 1, false, true, "CMainFrame::OnRecNext");
}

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
    const int t = dlg.recordNo == 0 ? count : static_cast<int>(dlg.recordNo);
    if (t > count) {
        doc_.ShowError(207);
        return;
    }
    MoveTo(t, true, false, "CMainFrame::OnRecnoJump");
}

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
    editor::GetMessageText(doc.Context(), 20, detail);
    return plat::message_box(&frame, doc.Context()->messageText, editor::kApplicationTitle,
                             plat::kMbYesNoCancel | plat::kMbIconInformation);
}

// Binary access: the saved plain file must stay below 2 GB (10301 shown).
bool SaveSizeOk(editor::CMainDoc& doc, int added, int inserted, int deleted) {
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

int ClCommands::CommitPending() {
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        if (auto* cell = frame_.DataView()->findChild<editor::ClGridEdit*>("3000");
            cell && cell->isVisible())
            return cell->CommitValue();
        return 0;
    }
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) return Commit(0);
    return 0;
}

int ClCommands::PendingEdits() const {
    int pending = 0;
    const editor::ClRecord* r = doc_.GetViewMode() == VIEW_MODE_TABLE
                                    ? doc_.records.GetByNo(doc_.gridCurrentRecord)
                                    : doc_.records.GetCurrentRecord();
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

int ClCommands::FinishClose(bool saving, int itemSelection, int saveFailure, const char* process) {
    frame_.BeginWaitCursor();
    const auto stop = [this] {
        frame_.EndWaitCursor();
        frame_.RefreshViews();
        return 1;
    };
    // The edits reach the work file and the data file first: when either
    // fails, nothing is torn down and the user can try again or save under
    // another name.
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
                doc_.ShowError(rc, Trace(process, "ClWorkFile::WriteWorkFile"));
                return stop();
            }
            r->modified = 0;
        }
    }
    if (!saving) {
        for (int i = 1; i <= doc_.records.Count(); ++i) doc_.records.GetByNo(i)->status = 0;
    }
    if (doc_.DataFileSave() != 0) return stop();  // shown by the document

    if (const int rc = doc_.TestcaseSave(itemSelection, 0)) {
        if (rc < 0)
            doc_.ShowFileAccessError(70, rc, Trace(process, "CMainDoc::TestcaseSave"));
        else
            doc_.ShowError(rc, Trace(process, "CMainDoc::TestcaseSave"));
    }
    frame_.DestroyInputBar();
    frame_.DestroyRecBar();
    frame_.DestroyInputHexBar();
    doc_.workFile.generator.Reset();
    const tagDATAFILE_INF* c = doc_.Context();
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
    const std::string work = doc_.workFile.GetWorkFileName();
    if (!work.empty()) std::remove(work.c_str());
    doc_.TermAnalyzeTable();
    doc_.ResetData();
    frame_.Splitter()->cornerWidth = frame_.width();
    frame_.Splitter()->cornerHeight = frame_.height();
    frame_.RefreshViews();
    frame_.keyInfoShown = 0;
    doc_.search = editor::ClSearch();
    frame_.EndWaitCursor();
    return 0;
}

void ClCommands::OnSaveEnd() {
    if (doc_.GetViewMode() == VIEW_MODE_NONE) return;
    if (CommitPending() != 0) return;
    int u, a, d, i;
    doc_.CountChanges(&u, &a, &d, &i);
    if (doc_.CheckDiskSpace(i - d + a) == 0) return;
    bool saving = false;
    int itemSelection = 0;
    doc_.writeSortOrder = 0;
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
                if (CommitPending() != 0) return;
                saving = true;
            }
        }
        if (u + a + d + i == 0 && frame_.changed) {
            const int answer = Ask(frame_, 28);
            if (answer == plat::kIdCancel) return;
            itemSelection = answer == plat::kIdYes;
        }
    }
    if (FinishClose(saving, itemSelection, 0, "CMainFrame::OnExit") != 0) return;
    if (stopAllowed) *stopAllowed = 1;
}

bool ClCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &frame_ || event->type() != QEvent::Close) return false;
    if (doc_.preview) {
        doc_.preview = 0;
        frame_.RefreshViews();
        event->ignore();
        return true;
    }
    if (OnDocClose() == 1) {
        event->ignore();
        return true;
    }
    doc_.SetRegString(0, "WindowSizeMax", frame_.isMaximized() ? "1" : "0");
    return false;
}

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
                if (CommitPending() != 0) return 1;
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

}  // namespace recbench
