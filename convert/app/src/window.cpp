// The window side of the conversion program (see window.h).
#include "window.h"

#include "app.h"
#include "convprogress/progress_window.h"
#include "hvcommon/message.h"
#include "hvcommon/restext.h"
#include "mainframe.h"
#include "platform/qt_application.h"
#include "platform/qt_message.h"
#include "platform/qt_text.h"
#include "splash.h"

namespace {

// Work an event was doing when memory ran out ends with message 300.
void ReportOutOfMemory() {
    HVMessageBox(nullptr, 300, nullptr);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int RecshiftWindowMain(
    int* argc, char** argv, const recshift::CommandLine* commandLine) {
    // Interactive runs of the engine show the progress window.
    HVSetProgressHandler(HVProgressWindowHandler());
    if (commandLine->batch) {
        // -X with a display: the runs show the progress window.
        plat::GuardedApplication application(*argc, argv, ReportOutOfMemory);
        return recshift::BatchConvert(*commandLine);
    }
    plat::GuardedApplication application(*argc, argv, ReportOutOfMemory);
    plat::install_qt_message_presenter();
    plat::install_text_input_guard();
    if (!commandLine->windowMessage.empty()) {
        hvcommon::ShowProgramText(nullptr, commandLine->windowMessage,
                                  plat::kMbOk | plat::kMbIconExclamation);
    }
    recshift::CHVPApp& app = recshift::CHVPApp::Instance();
    app.commandLine = *commandLine;
    app.Construct();
    app.Start();
    recshift::CHVPSplashWnd::EnableSplashScreen(commandLine->fileToOpen.empty());
    recshift::CHVPFrame frame;
    frame.show();
    frame.OnCreate(true);
    if (!commandLine->fileToOpen.empty()) {
        if (!frame.OpenDocumentFile(commandLine->fileToOpen)) return HVGetBatchInfo()->status;
    } else {
        frame.NewDocument();
    }
    frame.View()->OnInitialUpdate();
    application.exec();
    return HVGetBatchInfo()->status;
}
