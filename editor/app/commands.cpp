#include "commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "commandrules.h"
#include "select/recorddlgs.h"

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
        {32795, [this] { OnRecBottom(); }},
    };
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
