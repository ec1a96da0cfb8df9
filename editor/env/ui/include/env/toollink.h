// The record editor's link to a tool manager: the messaging library toolmsg
// (found through HKLM "SOFTWARE\Vantrel\Benchmoor\QGX", "Product_Directory")
// is loaded by name, the editor registers under the tool class "DATA-KWRL",
// announces STARTING, READY and at the end NOTRUNNING, and answers START,
// STOP, NORMALIZE, MINIMIZE and MAXIMIZE. A STOP while the application's
// stop-allowed flag is 0 (a data file open or being opened, the Environment
// Setup sheet shown) is answered BUSY and the editor keeps running; a STOP
// that does not come from a tool manager is not obeyed. Messages of other
// users never arrive: the library drops them. Without the library the editor
// runs unlinked and says nothing.
#pragma once

#include <functional>

class QWidget;

namespace editor {

struct ToolLinkHost {
    int* stopAllowed = nullptr;
    // The main window, fetched again by each window command.
    std::function<QWidget*()> mainWindow;
};

// An entry point of the messaging library by name (null when missing).
using ToolEntryLookup = std::function<void*(const char* name)>;

// 1 linked, 0 not. Without lookup the library is loaded from its folder;
// tests hand in the entry points of a library of their own.
int RegisterToolManager(const ToolLinkHost& host, const ToolEntryLookup& lookup = {});
// Unregisters, announces NOTRUNNING and STOP, closes the channel and frees
// the library; 1 when closing succeeded. Nothing when not linked.
int EndToolManager();
// Whether any messaging call was made since the last registration began.
bool ToolManagerCalled();

}  // namespace editor
