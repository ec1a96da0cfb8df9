/*
 * Holds the state the program's windows share in one object, and routes help, file choosing, the
 * layout program and tool registration through it. Start() settles the install folder and fills
 * the help map from it; WinHelp() later looks its pages up in that map, so help asked for before
 * Start() finds no page. The layout program started last stays in layout_, which decides whether
 * another may start.
 */
#include "app.h"

#include <QWidget>
#include <fstream>
#include <sstream>

#include "appcore.h"
#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/syserror.h"
#include "toolmgr.h"

namespace recshift {

CHVPApp& CHVPApp::Instance() {
    static CHVPApp app;
    return app;
}

void CHVPApp::Construct() {
    // The folder of the most recent file only: with no "File1" the file
    // dialogs start in the user's documents folder.
    const std::string first = RecentFile(1);
    lastFolder.clear();
    if (!first.empty()) SetLastFolder(first);
    HVGetRegistInf(0, HVGetProgramSettings());
}

void CHVPApp::Start() {
    // A folder set beforehand is kept; the help folder and the map file below both derive from it.
    if (installFolder.empty()) installFolder = plat::program_folder();
    tranzoInstalled = HVTranzoInstalled();
    rtsInstalled = HVRtsInstalled();
    helpFolder = plat::path::join(installFolder, "help") + "/";
    // Cleared before the read, so when the map file can't be read the map stays empty and
    // HelpPage() returns "" for every key.
    helpMap.clear();
    std::string text;
    if (!plat::read_file(plat::path::join(installFolder, "KWHVP32.HMP"), &text)) {
        HVMessageBox(nullptr, 216, nullptr);
        return;
    }
    helpMap = ReadHelpMap(text, helpFolder);
}

std::string CHVPApp::HelpPage(int key) const {
    auto it = helpMap.find(key);
    return it == helpMap.end() ? std::string() : it->second;
}

void CHVPApp::WinHelp(unsigned context, QWidget* owner) {
    const std::string page = HelpPage(HelpKeyOfContext(context));
    // One message covers three failures: no page for the key, a page file that is missing, and an
    // opener that fails. openPage reports success as true, open_document as 0.
    const bool opened = !page.empty() && plat::file_exists(page) &&
                        (openPage ? openPage(page) : plat::open_document(page) == 0);
    if (!opened) HVMessageBox(owner, 216, nullptr);
}

bool CHVPApp::LayoutProgramRunning() {
    return layout_.valid() && layout_.running();
}

void CHVPApp::StartLayoutProgram(QWidget* owner, const std::string& layoutFile) {
    if (LayoutProgramRunning()) {
        HVMessageBox(owner, 43, nullptr);
        return;
    }
    // From the install folder by its full path, never through a shell.
    const std::vector<std::string> argv = LayoutProgramCommand(installFolder, layoutFile);
    plat::Process process;
    const std::uint32_t error = plat::start_process(argv, {}, process);
    if (error != 0) {
        char text[700];
        std::snprintf(text, sizeof text, "Call : %s\nError : %u", CommandText(argv).c_str(), error);
        HVMessageBox(owner, 42, text);
        return;
    }
    // Reached only after a successful start with no earlier program running, so a failed start
    // leaves layout_ as it was.
    layout_ = std::move(process);
}

void CHVPApp::SetLastFolder(const std::string& path) {
    lastFolder = std::string(plat::path::folder(path));
}

void CHVPApp::SetToolBusy(bool busy) {
    if (toolRegistered) HVSetToolReady(busy);
}

void CHVPApp::RegisterTool(QWidget* mainWindow) {
    // Only a result of 1 counts as registered; SetToolBusy() and UnregisterTool() do nothing
    // without this flag.
    toolRegistered = HVRegisterToolManager(mainWindow) == 1;
}

void CHVPApp::UnregisterTool() {
    if (toolRegistered) HVEndToolManager();
    toolRegistered = false;
}

std::optional<std::string> CHVPApp::FileDialog(QWidget* owner, bool open, const std::string& filter,
                                               const std::string& defaultExt,
                                               const std::string& fileName,
                                               const std::string& title, const std::string& folder,
                                               bool mustExist) {
    plat::FileDialogRequest request;
    request.open = open;
    request.filter = filter;
    request.default_extension = defaultExt;
    request.title = title;
    request.folder = folder;
    request.file_name = fileName;
    request.must_exist = open || mustExist;
    request.confirm_overwrite = true;
    return plat::choose_file(owner, request);
}

}  // namespace recshift
