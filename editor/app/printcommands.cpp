// The File menu's printing commands: Print (57607) and Print Preview
// (57609) run through the heading corner's view.
#include "commands.h"

namespace recbench {

void AddPrintCommands(ClCommands& commands, editor::CMainFrame& frame) {
    editor::ClStaticView* view = frame.StaticView();
    commands.Add(57607, [view] { view->OnFilePrint(); });
    commands.Add(57609, [view] { view->OnFilePrintPreview(); });
}

}  // namespace recbench
