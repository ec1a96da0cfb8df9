// The File menu's printing commands: Print (57607) and Print Preview
// (57609) run through the heading corner's view; Setup Print Page (57606)
// edits the print settings in their sheet.
#include "commands.h"
#include "print/printsetsheet.h"

namespace recbench {

namespace {

// Commits the pending input first; a refused value stops the command.
void OnFilePrintSetup(editor::CMainFrame& frame) {
    editor::CMainDoc& doc = frame.Document();
    const int mode = doc.GetViewMode();
    if (mode == VIEW_MODE_TABLE && frame.DataView()->CellEditor()->CommitValue() != 0) return;
    if (mode == VIEW_MODE_RECORD && (frame.CommitRecord(0) != 0 || frame.CheckRecLength() != 0))
        return;
    editor::ClPrintSetSheet sheet(doc, "Setup Print Page", &frame, 0);
    sheet.exec();
    frame.UpdateFocus();
}

}  // namespace

void AddPrintCommands(ClCommands& commands, editor::CMainFrame& frame) {
    editor::ClStaticView* view = frame.StaticView();
    commands.Add(57607, [view] { view->OnFilePrint(); });
    commands.Add(57609, [view] { view->OnFilePrintPreview(); });
    commands.Add(57606, [&frame] { OnFilePrintSetup(frame); });
}

}  // namespace recbench
