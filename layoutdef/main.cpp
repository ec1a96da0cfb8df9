// layout: the layout-definition program. Opens the layout-definition file
// named on the command line, or a new layout, in the main window.
#include <QFont>
#include <csignal>

#include "app.h"
#include "hvcommon/settings.h"
#include "mainframe.h"
#include "platform/module.h"
#include "platform/qt_application.h"
#include "platform/qt_message.h"
#include "resstr.h"
#include "settings.h"
#include "view.h"

int main(int argc, char** argv) {
    // A file-size limit fails a save with a message instead of ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
    plat::GuardedApplication app(argc, argv, [] { hvl::AppMessage(nullptr, hvl::IDS_NO_MEMORY); });
    app.setApplicationName("Layout Definition");
    plat::install_qt_message_presenter();

    hvl::CHVLApp& hvl = hvl::CHVLApp::Instance();
    hvl.Construct();
    hvl.LoadHelpMap(plat::program_folder());

    hvl::CMainFrame frame;
    frame.PlaceFromSettings();
    // The file name as the system passed it: paths are bytes, never decoded.
    // (QApplication has taken its own options out of argv.)
    bool ok = argc > 1 ? frame.OpenDocumentFile(argv[1]) : frame.NewDocument();
    if (!ok) return 1;
    frame.show();
    return app.exec();
}
