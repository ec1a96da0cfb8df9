// The main window's commands that open a tool for the current item, the open
// file or the whole program: Hexadecimal Edit (32802), Key Information
// (32816) and Environment Setup (32776). They are added to ClCommands; the object lives as long as
// the commands.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "commands.h"

namespace editor {
class ClKeyInfoDlg;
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

    editor::ClKeyInfoDlg* KeyInfoWindow() const { return keyInfo_; }

    // Help for a window's context (the sheet's pages).
    std::function<void(unsigned context)> help;

  private:
    // The pending input of the grid's cell editor or the record editor; 0
    // when the command may go on.
    int CommitInput();
    void CloseKeyInfo();

    editor::CMainFrame& frame_;
    editor::CMainDoc& doc_;
    int* stopAllowed_;
    editor::ClKeyInfoDlg* keyInfo_ = nullptr;
};

}  // namespace recbench
