#include "app.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <map>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "env/convlinkdlg.h"
#include "env/envsheet.h"
#include "env/toollink.h"
#include "envcommands.h"
#include "platform/message.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/qt_message.h"
#include "recordcommands.h"
#include "search/sortdlg.h"
#include "select/selectfiledlg.h"
#include "splash.h"
#include "startstamps.h"
#include "versiondlg.h"

namespace recbench {

namespace {

CMainApp* g_app = nullptr;

const std::map<unsigned, const char*> kHelpPages = {
    {0x20082, "html/rdo_058.htm"}, {0x20085, "html/rdo_059.htm"}, {0x20087, "html/rdo_060.htm"},
    {0x200A6, "html/rdo_061.htm"}, {0x20088, "html/rdo_062.htm"}, {0x22330, "html/rdo_063.htm"},
    {0x22335, "html/rdo_064.htm"}, {0x2008C, "html/rdo_065.htm"}, {0x2009E, "html/rdo_066.htm"},
    {0x21F41, "html/rdo_067.htm"}, {0x21F45, "html/rdo_067.htm"}, {0x21F4B, "html/rdo_067.htm"},
    {0x21F4C, "html/rdo_067.htm"}, {0x21F42, "html/rdo_068.htm"}, {0x2008B, "html/rdo_069.htm"},
    {0x200A1, "html/rdo_070.htm"}, {0x200AE, "html/rdo_071.htm"}, {0x200AA, "html/rdo_073.htm"},
    {0x2232E, "html/rdo_074.htm"}, {0x2232B, "html/rdo_075.htm"}, {0x21F43, "html/rdo_075.htm"},
    {0x20091, "html/rdo_076.htm"}, {0x2008D, "html/rdo_077.htm"}, {0x20090, "html/rdo_078.htm"},
    {0x20095, "html/rdo_115.htm"}, {0x2009A, "html/rdo_117.htm"}, {0x20097, "html/rdo_119.htm"},
    {0x2232F, "html/rdo_120.htm"}, {0x22329, "html/rdo_121.htm"}, {0x200A3, "html/rdo_122.htm"},
    {0x2232D, "html/rdo_132.htm"}, {0x2232C, "html/rdo_133.htm"}, {0x200A9, "html/rdo_134.htm"},
    {0x200A4, "html/rdo_135.htm"}, {0x200AF, "html/rdo_166.htm"}, {0x22336, "html/rdo_167.htm"},
    {0x22EE0, "html/rdo_171.htm"},
};

// The template id a window is known by (its numeric object name); 0 without one.
unsigned TemplateId(const QWidget* w) {
    bool ok = false;
    const unsigned id = w ? w->objectName().toUInt(&ok) : 0;
    return ok ? id : 0;
}

// The help context of a dialog: its shown page's template for a sheet of
// pages, else its own; 0 (the index page) for a window without one.
unsigned DialogHelpContext(QWidget* dialog) {
    if (auto* tabs = dialog->findChild<QTabWidget*>())
        if (const unsigned page = TemplateId(tabs->currentWidget())) return 0x20000u + page;
    const unsigned id = TemplateId(dialog);
    return id ? 0x20000u + id : 0;
}

// The Help button of a dialog (IDHELP 9, ID_HELP 57670, or -7866).
QPushButton* HelpButton(QWidget* dialog) {
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        const QString id = b->objectName();
        if ((id == "9" || id == "57670" || id == "-7866") && b->window() == dialog) return b;
    }
    return nullptr;
}

// Dialogs that hand their help requests to the program themselves.
bool RoutesItsOwnHelp(QWidget* dialog) {
    return dynamic_cast<editor::ClEnvSetSheet*>(dialog) ||
           dynamic_cast<editor::ClConverterLinkDlg*>(dialog) ||
           dynamic_cast<editor::ClSortSet*>(dialog);
}

// Help in every dialog of the program, its own and the test-data library's:
// the Help button and F1 open the dialog's help page.
class DialogHelp : public QObject {
  public:
    DialogHelp(CMainApp& app, QObject* parent) : QObject(parent), app_(app) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && !dialog->property("help-routed").toBool() && !RoutesItsOwnHelp(dialog)) {
                dialog->setProperty("help-routed", true);
                if (QPushButton* help = HelpButton(dialog))
                    connect(help, &QPushButton::clicked, dialog,
                            [this, dialog] { app_.WinHelp(DialogHelpContext(dialog)); });
            }
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
                   static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            auto* w = qobject_cast<QWidget*>(watched);
            QWidget* dialog = w ? w->window() : nullptr;
            if (dialog && qobject_cast<QDialog*>(dialog)) {
                QPushButton* help = HelpButton(dialog);
                if (help && help->isVisible() && help->isEnabled())
                    help->click();
                else
                    app_.WinHelp(DialogHelpContext(dialog));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    CMainApp& app_;
};

}  // namespace

CMainApp::CMainApp() {
    g_app = this;
}

CMainApp::~CMainApp() {
    if (toolRegistered) editor::EndToolManager();
    commands_.reset();
    frame_.reset();
    if (g_app == this) g_app = nullptr;
}

CMainApp* CMainApp::Instance() {
    return g_app;
}

std::string CMainApp::HelpPage(unsigned context, int viewMode, int printing) {
    std::string page = "rdo_idx.htm";
    if (context == 0x20080) {
        if (viewMode == VIEW_MODE_RECORD) page = "html/rdo_020.htm";
        if (viewMode == VIEW_MODE_TABLE) page = "html/rdo_045.htm";
        if (printing) page = "html/rdo_042.htm";
    } else if (const auto it = kHelpPages.find(context); it != kHelpPages.end()) {
        page = it->second;
    }
    return page;
}

void CMainApp::WinHelp(unsigned context) {
    int viewMode = VIEW_MODE_NONE, printing = 0;
    if (frame_) {
        viewMode = frame_->Document().GetViewMode();
        printing = frame_->Document().preview;
    }
    const std::string path = helpFolder + HelpPage(context, viewMode, printing);
    const bool opened = openPage ? openPage(path) : plat::open_document(path) == 0;
    // Without the desktop's opener nothing would happen at all: say so.
    if (!opened)
        plat::message_box(nullptr,
                          "The help page cannot be opened: no program to open it (xdg-open) "
                          "was found.\nInstall the desktop's file opener to read the help.\n" +
                              path,
                          editor::kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
}

void CMainApp::OnAppAbout() {
    ClVersionDlg dlg(frame_.get());
    dlg.exec();
    if (frame_ && frame_->Document().GetViewMode() == VIEW_MODE_RECORD) frame_->UpdateFocus();
}

bool CMainApp::InitInstance(int argc, char** argv) {
    ClSplashWnd::EnableSplashScreen(true);
    if (programFolder.empty()) programFolder = plat::program_folder();
    helpFolder = programFolder + "/HELP/";
    userTablePath = programFolder + "/Usertbl.def";

    frame_ = std::make_unique<editor::CMainFrame>();
    editor::CMainDoc& doc = frame_->Document();
    doc.LoadSettings();
    // Temporary files of editors killed during a save, in the folders saves
    // write to; those a running editor holds stay. The work folder's own
    // leftovers go only when no other editor uses that folder.
    if (const tagDATAFILE_INF* c = doc.Context()) {
        if (c->workFolder) editor::HoldWorkFolder(c->workFolder, &workFolderHold_);
        for (const char* folder : {c->workFolder, c->backupFolder, c->testCasePath,
                                   c->recentFolder1, c->recentFolder2, c->recentFolder3,
                                   c->recentFolder4, c->recentFolder5})
            if (folder) editor::RemoveStaleTempFiles(folder);
    }
    doc.UpdateFileMenu();  // the recent files of the settings
    stopAllowed = 1;
    commands_ = std::make_unique<ClCommands>(*frame_);
    // One timing trace, the document's: the commands, the Select Data File
    // load and the layout analysis all stamp into it.
    commands_->trace = &doc.trace;
    AddRecordCommands(*commands_, *frame_);
    // Select Data File: the chosen file checked, its information read or set
    // up, and its records loaded into a new work file.
    commands_->selectDataFile = [](editor::CMainFrame& frame, const std::string& path,
                                   const std::string& /*name*/, int* newFile) {
        editor::ClSelectFileDlg dialog(&frame.Document(), &frame);
        dialog.fullPath = path;
        if (dialog.exec() != QDialog::Accepted) return 1;
        *newFile = dialog.newFileResult;
        return 0;
    };
    commands_->stopAllowed = &stopAllowed;
    commands_->Add(57664, [this] { OnAppAbout(); });
    commands_->Add(57667, [this] { WinHelp(0); });
    commands_->help = [this](unsigned context) { WinHelp(context); };
    commands_->Add(57665, [this] { frame_->close(); });
    AddPrintCommands(*commands_, *frame_);
    auto* env = new ClEnvCommands(*commands_, *frame_, &stopAllowed);
    env->help = [this](unsigned context) { WinHelp(context); };
    env->trace = &doc.trace;
    // F1: the main window's help, by its display state.
    auto* f1 = new QAction(frame_.get());
    f1->setObjectName("help-context");
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    frame_->addAction(f1);
    QObject::connect(f1, &QAction::triggered, frame_.get(), [this] { WinHelp(0x20080); });
    // F1 and the Help buttons inside the dialogs.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new DialogHelp(*this, frame_.get()));

    // A tool manager may start, stop and show the program.
    editor::ToolLinkHost tool;
    tool.stopAllowed = &stopAllowed;
    tool.mainWindow = [this]() -> QWidget* { return frame_.get(); };
    toolRegistered = editor::RegisterToolManager(tool);
    if (frameCreated) frameCreated(*frame_);
    WatchStartStamps(*frame_);
    frame_->show();
    ClSplashWnd::ShowSplashScreen(frame_.get());
    if (argc > 1 && argv[1][0] != '\0') frame_->OpenFromCommandLine(argv[1]);
    commands_->UpdateCommands();
    return true;
}

int CMainApp::ExitInstance(int code) {
    if (!frame_) return code;
    editor::ClTraceList& trace = frame_->Document().trace;
    if (trace.Count() > 0) {
        trace.SetResolution(1);
        trace.WriteFile(helpFolder + "KWRAL32.abi");
    }
    return code;
}

int RunProgram(int argc, char** argv) {
    // Every message of the Parts is a box the user answers, not a line on
    // standard error.
    plat::install_qt_message_presenter();
    // The menus stay in the window, as the program's users know them: no
    // desktop-wide menu bar is looked for, which would cost the start a
    // session-bus connection (and, without a session bus, a launcher run).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    CMainApp app;
    if (!app.InitInstance(argc, argv)) return 1;
    const int rc = QApplication::exec();
    return app.ExitInstance(rc);
}

}  // namespace recbench
