// CHVPApp: the conversion program's application state: the command line,
// the help map and help by context, the layout program it starts, the last
// folder of its file dialogs, the companion installations and the busy state
// it reports to the tool manager.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "batch.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"

class QWidget;

namespace recshift {

class CHVPApp {
  public:
    static CHVPApp& Instance();

    // Construction step: the last folder from the first recent file and the
    // settings block. Start-up (after the command line): install lookups and
    // the help map of installFolder.
    void Construct();
    void Start();

    CommandLine commandLine;
    bool linkMode() const { return commandLine.link; }
    std::string installFolder;  // the program's folder (tests set it)
    std::string helpFolder;     // installFolder + "/help/"
    std::map<int, std::string> helpMap;
    bool tranzoInstalled = false;
    bool rtsInstalled = false;
    bool toolRegistered = false;
    std::string lastFolder;
    // Opens a help page; tests replace it (the desktop's handler otherwise).
    std::function<bool(const std::string&)> openPage;

    // Help by context (131072 + the window's resource number).
    void WinHelp(unsigned context, QWidget* owner = nullptr);
    // The page of a help key ("" when the map has none).
    std::string HelpPage(int key) const;
    // Starts the layout program on layoutFile (none when empty): message 43
    // while one started earlier still runs, 42 when it cannot be started.
    void StartLayoutProgram(QWidget* owner, const std::string& layoutFile);
    bool LayoutProgramRunning();
    void SetLastFolder(const std::string& path);
    void SetToolBusy(bool busy);
    void RegisterTool(QWidget* mainWindow);
    void UnregisterTool();

    // The program's file dialog (CHVPFileDialog): filter "a|b|...||"; it
    // opens in the folder of fileName, else in folder, else in the user's
    // documents folder.
    std::optional<std::string> FileDialog(QWidget* owner, bool open, const std::string& filter,
                                          const std::string& defaultExt,
                                          const std::string& fileName,
                                          const std::string& title = {},
                                          const std::string& folder = {}, bool mustExist = false);

  private:
    plat::Process layout_;
};

}  // namespace recshift
