// The main window's commands that open a tool for the current item, the open
// file or the whole program: Hexadecimal Edit (32802), Key Information
// (32816), Environment Setup (32776) and Link to Vesna Converter (32813).
// They are added to ClCommands; the object lives as long as
// the commands.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "commands.h"

namespace editor {
class ClKeyInfoDlg;
class ClConverterLinkDlg;
}  // namespace editor

namespace recbench {

class ClEnvCommands : public QObject {
    Q_OBJECT
  public:
    // stopAllowed: the application's flag that lets a tool-manager STOP close
    // the program.
    ClEnvCommands(ClCommands& commands, editor::CMainFrame& frame, int* stopAllowed);

    // Ctrl+H: the hexadecimal bar's field gets the focus, or with
    // "HexEditDialog" on the Hexadecimal Edit dialog edits the current item's
    // bytes.
    void OnHexEdit();
    // Shows the Key Information window beside the data, or closes it.
    void OnKeyInfo();
    // Runs the Environment Setup sheet (a STOP request is refused meanwhile).
    void OnEnvironment();
    // The converter link: an export, or an import at a chosen position
    // after which the views show the work file again and the error file is
    // offered when the conversion reported errors.
    void OnHalvex();

    editor::ClKeyInfoDlg* KeyInfoWindow() const { return keyInfo_; }

    // Help for a window's context (the sheet's pages).
    std::function<void(unsigned context)> help;
    // The application's timing trace (the end of an import is marked).
    editor::ClTraceList* trace = nullptr;
    // Runs the converter link dialog (tests set a stand-in); the dialog's
    // result.
    std::function<int(editor::ClConverterLinkDlg& dialog)> runLinkDialog;
    // Loads records first to last for the views after an import
    // (CMainDoc::LoadData; tests stand in for a failure).
    std::function<int(int first, int last)> loadRecords;

  private:
    // The pending input of the grid's cell editor or the record editor; 0
    // when the command may go on.
    int CommitInput();
    void CloseKeyInfo();
    // The views after an import from the work file, from record position on
    // (record format); false when no data file is shown any more.
    bool ReloadAfterImport(int position);

    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
    int* stopAllowed_;
    editor::ClKeyInfoDlg* keyInfo_ = nullptr;
};

}  // namespace recbench
