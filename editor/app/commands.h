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

  private:
    // Commit, leave the current record, read record t and show it.
    void MoveTo(int t, bool jump, bool clearModifiedOfTarget, const char* handler);
    int Commit(int ask);
    void TraceEntry(const char* label, bool start);

    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
    std::map<int, std::function<void()>> handlers_;
};

}  // namespace recbench
