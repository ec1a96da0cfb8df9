// ClCommands: the main window's commands of the record editor. It takes the
// frame's command(id) signal, runs the command of that id and then brings
// every menu entry and tool-bar button up to date by the command rules.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "editor/trace.h"
#include "mainframe.h"

namespace recbench {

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

}  // namespace recbench
