// recshift: the conversion program. The command line is read first, before
// anything can show a box: with a batch option and a conversion file it
// converts without a main window and ends with the batch status as exit code;
// otherwise it opens its window on the named conversion file (in link mode
// with -L, the record editor's temporary job) or on a new job.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app.h"
#include "batch.h"
#include "hvcommon/message.h"
#include "mainframe.h"
#include "platform/qt_message.h"
#include "platform/qt_text.h"
#include "splash.h"

namespace {

// A window system to show the engine's progress window on.
bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    recshift::CommandLine commandLine;
    commandLine.Parse(argc, argv);
    if (commandLine.batch) {
        // -X shows the engine's progress window when there is a display to
        // show it on; otherwise it runs as -B does.
        std::unique_ptr<QApplication> app;
        if (!commandLine.noProgress && HaveDisplay())
            app = std::make_unique<QApplication>(argc, argv);
        return recshift::BatchConvert(commandLine);
    }
    // A refused command line has shown its usage: no window.
    if (commandLine.refused) return 3;
    QApplication application(argc, argv);
    plat::install_qt_message_presenter();
    plat::install_text_input_guard();
    recshift::CHVPApp& app = recshift::CHVPApp::Instance();
    app.commandLine = commandLine;
    app.Construct();
    app.Start();
    recshift::CHVPSplashWnd::EnableSplashScreen(commandLine.fileToOpen.empty());
    recshift::CHVPFrame frame;
    frame.show();
    frame.OnCreate(true);
    if (!commandLine.fileToOpen.empty()) {
        if (!frame.OpenDocumentFile(commandLine.fileToOpen)) return HVGetBatchInfo()->status;
    } else {
        frame.NewDocument();
    }
    frame.View()->OnInitialUpdate();
    application.exec();
    return HVGetBatchInfo()->status;
}
