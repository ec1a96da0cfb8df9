// CMainApp: the record editor's application. It finds the program folder
// (the running executable's), the help folder "HELP/" and the user table
// beside it, creates the main window with its commands, shows the start-up
// splash, opens the data file named on the command line, routes help
// requests to the help pages and runs About. At the end it writes the timing
// trace into the help folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands.h"
#include "editor/trace.h"
#include "mainframe.h"
#include "platform/files.h"

namespace recbench {

class CMainApp {
  public:
    CMainApp();
    ~CMainApp();
    static CMainApp* Instance();

    // Tests set these before InitInstance: the program folder (empty: the
    // executable's) and how a help page is opened (the desktop's handler).
    std::string programFolder;
    std::function<bool(const std::string& page)> openPage;
    // Called with the frame once it exists, before the command line is
    // opened (tests put their openers in place there).
    std::function<void(editor::CMainFrame&)> frameCreated;

    std::string helpFolder;     // programFolder + "/HELP/"
    std::string userTablePath;  // programFolder + "/Usertbl.def"
    int stopAllowed = 0;        // a tool-manager STOP may close the program
    int toolRegistered = 0;

    // Creates the main window and opens the data file named by the first
    // argument after the program's name. False: the program ends at once.
    bool InitInstance(int argc, char** argv);
    int ExitInstance(int code);

    // The help page of a help context (0x20000 + a window's template id),
    // relative to the help folder; the main window's (0x20080) follows the
    // display state and, last, the printing flag.
    static std::string HelpPage(unsigned context, int viewMode, int printing);
    void WinHelp(unsigned context);
    void OnAppAbout();

    editor::CMainFrame* Frame() const { return frame_.get(); }
    ClCommands* Commands() const { return commands_.get(); }

  private:
    // This editor's share of its work folder, held for its whole life.
    plat::File workFolderHold_;
    std::unique_ptr<editor::CMainFrame> frame_;
    std::unique_ptr<ClCommands> commands_;
};

// The program's main road once the QApplication exists: message boxes shown
// by Qt, the application started with the command line, the event loop run
// and the application ended. The program's exit code.
int RunProgram(int argc, char** argv);

}  // namespace recbench
