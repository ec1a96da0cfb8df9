// The Sort, Search and Replace commands of the record editor's main window:
// Sort (32822), Search (32809), Search for Hexadecimal Data (32812),
// Previous (32814), Next (32817), Search for Item Name (32815), Replace
// (32821), Hexadecimal Data Replacement (32825) and Unicode Edit (32826). They drive the
// document's search engine and bring the record and item found into view.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "mainframe.h"
#include "platform/module.h"
#include "search/searchdlgs.h"

namespace recbench {

class ClCommands;

class ClSearchCommands : public QObject {
  public:
    ClSearchCommands(ClCommands& commands, editor::CMainFrame& frame);

    void OnDataSort();
    void OnSearch();
    void OnSearchHex();
    void OnSearchPrev() { Continue(1); }
    void OnSearchNext() { Continue(0); }
    void OnSearchItem();
    void OnReplace();
    void OnReplaceHex();
    // Unicode Edit (32826): the current character item edited as Unicode
    // text in the wideedit window.
    void OnUnicodeEdit();
    // The editor library's name, loaded from the program's folder.
    std::string wideEditName = "wideedit";

    // The replace dialogs' buttons: 0 done, 1 nothing (more) found, else a
    // failure.
    int ReplaceSearchNext();
    int ReplaceCurrent();
    int ReplaceAll();
    int HexReplaceSearchNext();
    int HexReplaceCurrent();
    int HexReplaceAll();

    // The frame's replace dialogs, kept for the life of the frame.
    editor::ClReplaceDlg& ReplaceDialog();
    editor::ClHexReplaceDlg& HexReplaceDialog();

  private:
    // Commits the pending edit of the shown format: 0, or refused.
    int CommitPending();
    // The cursor (record, item) the engine starts from, taken from the view.
    void TakeCursor();
    // Brings the engine's cursor into view.
    void ShowFound();
    // Reports a search result; 0 and 1 add text to the history by add.
    void Report(int rc, const std::function<void()>& addHistory);
    void Continue(int backward);
    // The Next of a replace dialog (hexadecimal or character).
    int SearchNext(bool hex);
    // Loads the dialog's replace and runs it over the current record (all 0)
    // or every record: the engine's 0 or 1, 212 after a failure (shown), or
    // the result of a failed check or reload.
    int RunReplace(bool hex, int all);
    // The patterns and the replacement of the character replace: 0 or the
    // failing check's result.
    int LoadReplace();
    void LoadPatterns(const editor::ClReplaceDlgBase& dlg, int kind, const std::string& pattern,
                      const std::string& with);
    // The search restricted to the item, or all items when it is null.
    void Restrict(const editor::ClLabel* label);
    int LoadHexReplace();
    int AfterReplaceAll(bool hex);
    std::string CurrentItemName() const;

    ClCommands& commands_;
    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
    std::unique_ptr<editor::ClReplaceDlg> replace_;
    std::unique_ptr<editor::ClHexReplaceDlg> hexReplace_;
    plat::Module wideEdit_;
};

}  // namespace recbench
