// The application offscreen: help pages by context through the open hook,
// the splash on the platform's tick, the command line, the About box, the
// command rules on the window and moving between records.
#include "app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "commandrules.h"
#include "commands.h"
#include "controlbars.h"
#include "datasetupdlg.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "editor/workfile.h"
#include "env/hexeditdlg.h"
#include "grid_fixture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_fontdialog.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "print/printsetsheet.h"
#include "recio/recio.h"
#include "records/recorddlgs.h"
#include "search/searchdlgs.h"
#include "select/conditiondlg.h"
#include "select/itemfinddlg.h"
#include "select/itemselectdlg.h"
#include "select/keyinfodlg.h"
#include "select/recorddlgs.h"
#include "select/selectfiledlg.h"
#include "splash.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"
#include "versiondlg.h"

namespace {

using recbench::CMainApp;

// Runs the real program object over a scratch folder, with its settings folder, clock and help
// opener under the test's control. SetUp makes app_ but does not start it, so a test can still set
// hooks on it; Start then brings up the main window. frame() and doc() dereference that window and
// may be called only after Start.
class App : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        // Settings are read and written below the scratch folder, so values one test stores are
        // not met by another test or by the user's own settings. It is set before CMainApp is
        // made, because the program object may read settings from then on.
        plat::registry_set_folder(dir_ / "reg");
        app_ = std::make_unique<CMainApp>();
        app_->programFolder = dir_.str();
        // Stands in for the desktop's opener: the page is noted in pages_ and reported as opened,
        // so no browser starts. Tests compare the whole vector, which checks the order and the
        // number of the pages as well as their names.
        app_->openPage = [this](const std::string& page) {
            pages_.push_back(page);
            return true;
        };
    }
    void TearDown() override {
        // The program object goes first, while the test's clock and settings folder are still in
        // force, so whatever it does on its way out still meets them.
        app_.reset();
        plat::clock_reset();
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    // Starts the program with the given command line; the opener shows
    // the plain file of count records in mode.
    void Start(std::vector<const char*> args, int mode = VIEW_MODE_RECORD, int count = 40) {
        // A hook that is already there is kept. The Opening fixture sets its own in SetUp, so for
        // its tests mode and count have no effect. A test that replaces app_ by a new object gets
        // this hook again at its next Start.
        if (!app_->frameCreated)
            app_->frameCreated = [this, mode, count](editor::CMainFrame& frame) {
                // Takes the place of the step that opens a file: it fills the document straight
                // from generated records and returns 0 for success. It captures mode and count by
                // value because it runs after the enclosing lambda has returned.
                frame.initialData = [this, &frame, mode, count](const std::string& folder,
                                                                const std::string& name) {
                    // Folder and name are kept exactly as the program passed them. The string
                    // stays empty when the opener is not called, which is how a test sees that no
                    // file was asked for.
                    opened_ = folder + "|" + name;
                    editor::CMainDoc& doc = frame.Document();
                    Prepare(doc);
                    doc.Context()->viewMode = mode;
                    OpenIn(doc, count, 100);
                    std::strcpy(doc.Context()->testCasePath, dir_.str().c_str());
                    std::strcpy(doc.Context()->testCaseFileName, "DATA.RDC");
                    // The two formats need different set-up. The record format works on a current
                    // record, so record 1 is loaded and made current before its bar is created,
                    // while the table format gets the input bar instead.
                    if (mode == VIEW_MODE_RECORD) {
                        doc.LoadData(1, 1);
                        doc.records.SetCurrentNo(1);
                        frame.CreateRecBar();
                    } else {
                        frame.CreateInputBar();
                    }
                    return 0;
                };
            };
        // args is the function's own copy, so the program name can be put in front of it. A call
        // with {"DATA.DAT"} becomes an argument count of 2, and {} becomes 1.
        args.insert(args.begin(), "recbench");
        ASSERT_TRUE(
            app_->InitInstance(static_cast<int>(args.size()), const_cast<char**>(args.data())));
        frame().resize(900, 500);
        QApplication::setActiveWindow(&frame());
        // Key events and focus depend on the active window, and activation arrives through the
        // event loop. Without this wait a test's first keystroke could come before the window is
        // ready for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        // A splash that is still up would take the first key a test sends, because its filter sits
        // on the whole application.
        if (auto* splash = recbench::ClSplashWnd::Current()) splash->HideSplashScreen();
        QApplication::processEvents();
    }
    editor::CMainFrame& frame() { return *app_->Frame(); }
    editor::CMainDoc& doc() { return frame().Document(); }
    // Runs the command rules again before reading the action, so the answer fits the state the
    // test has just set and not that of an earlier refresh.
    bool Enabled(int id) {
        app_->Commands()->UpdateCommands();
        return frame().Command(id)->isEnabled();
    }
    // Record 1's NAME typed as text in the record editor, not yet committed.
    void TypeName(const char* text) {
        auto* edit = plat::qtest::control<editor::ClInputEdit>(&frame(), 2000);
        ASSERT_TRUE(edit);
        // Item 3 is NAME because the plain layout shows R, ID and NAME in that order. A test with
        // another layout has to look the number up by name instead.
        frame().DataView()->PlaceRecordEditor(3);
        // The whole old value is selected, so the first typed character replaces it. Nothing is
        // committed here, which lets a test see whether the command it runs next takes the value
        // over.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Answers an empty string for a record that is not held, for an item without a cell and for a
    // cell without text alike, so an empty result does not tell these apart. The text is cut by
    // its stored length and not by a terminator.
    std::string FrameCell(int record, int item) {
        const editor::ClRecord* rec = doc().records.GetByNo(record);
        const editor::ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
        return cell && cell->GetDispText()
                   ? std::string(cell->GetDispText(), size_t(cell->GetDispLength()))
                   : std::string();
    }
    std::string Pane4() { return frame().StatusPane(4)->text().toStdString(); }

    std::unique_ptr<CMainApp> app_;
    std::vector<std::string> pages_;
    std::string opened_;
};

// The page depends on the context together with the state of the window. Context 0x20080 gives
// page 020 in the record format, 045 in the table format and 042 while printing, but the index
// when no file is shown. Contexts without a page, here 0x20081 and 0, give the index too.
TEST(HelpPages, ByContextAndDisplayState) {
    struct Case {
        unsigned context;
        int viewMode, printing;
        const char* page;
    } cases[] = {
        {0x20080, VIEW_MODE_RECORD, 0, "html/rdo_020.htm"},
        {0x20080, VIEW_MODE_TABLE, 0, "html/rdo_045.htm"},
        {0x20080, VIEW_MODE_TABLE, 1, "html/rdo_042.htm"},
        {0x20080, VIEW_MODE_NONE, 0, "rdo_idx.htm"},
        {0x20082, VIEW_MODE_TABLE, 1, "html/rdo_058.htm"},
        {0x21F4C, VIEW_MODE_NONE, 0, "html/rdo_067.htm"},
        {0x22EE0, VIEW_MODE_NONE, 0, "html/rdo_171.htm"},
        {0x20081, VIEW_MODE_RECORD, 0, "rdo_idx.htm"},
        {0, VIEW_MODE_RECORD, 0, "rdo_idx.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainApp::HelpPage(c.context, c.viewMode, c.printing), c.page) << c.context;
}

TEST(HelpPages, EveryPageIsBuiltBesideTheProgram) {
    // applicationDirPath needs an application object, and this test does not use the fixture that
    // would make one.
    plat::qtest::application();
    const std::string help = QCoreApplication::applicationDirPath().toStdString() + "/HELP/";
    if (!std::filesystem::exists(help + "rdo_idx.htm")) GTEST_SKIP() << "help pages not built";
    // Walks 0x3000 contexts, three view modes and both printing states, 73,728 combinations in
    // all. Contexts without a page are meant to be among them, since they must lead to an index
    // that exists. ASSERT ends the walk at the first missing page, so a build without one page
    // does not print thousands of failures.
    for (unsigned context = 0x20000; context < 0x23000; ++context)
        for (int mode : {1, 2, 3})
            for (int printing : {0, 1}) {
                const std::string page = CMainApp::HelpPage(context, mode, printing);
                ASSERT_TRUE(std::filesystem::exists(help + page)) << page;
            }
}

TEST_F(App, HelpOpensThePageOfTheWindowInTheHelpFolder) {
    Start({"DATA.DAT"});
    QTest::keyClick(&frame(), Qt::Key_F1);
    // This command opens the index whatever the window shows, so its page is the second one
    // expected below, between the record format's page and that of the preview.
    app_->Commands()->Execute(57667);
    // F1 in the print preview's own window.
    ASSERT_TRUE(app_->Commands()->Execute(57609));
    QWidget* preview = frame().StaticView()->Preview();
    ASSERT_NE(preview, nullptr);
    preview->activateWindow();
    QApplication::setActiveWindow(preview);
    QTest::keyClick(preview, Qt::Key_F1);
    // The preview is closed before the comparison, so a failure there leaves no second window open
    // behind it.
    frame().StaticView()->ClosePreview();
    EXPECT_EQ(pages_,
              (std::vector<std::string>{dir_ / "HELP/html/rdo_020.htm", dir_ / "HELP/rdo_idx.htm",
                                        dir_ / "HELP/html/rdo_042.htm"}));
    EXPECT_EQ(app_->userTablePath, dir_ / "Usertbl.def");
}

// The Help button and F1 of each dialog open its page; a sheet's page is
// the one shown. The test-data library's dialogs are found by the same
// template id and Help button (8002, 57670) as the stand-in here.
TEST_F(App, HelpButtonsAndF1InTheDialogsOpenTheirPages) {
    // Each dialog is opened in turn, its Help button is clicked if it has one, and F1 is pressed
    // in it. Both ways must lead to the same page. The dialogs are shown with show() and not run
    // modally, so the test keeps control and can send the events itself.
    Start({"DATA.DAT"});
    struct Case {
        const char* name;
        // A maker and not a ready dialog, so that each dialog is built when its turn comes and is
        // gone before the next one appears.
        std::function<QDialog*()> make;
        const char* page;
    };
    editor::CMainDoc* d = &doc();
    QWidget* owner = &frame();
    unsigned char hexBytes[4] = {0x4E, 0x41, 0x4D, 0x45};
    const Case cases[] = {
        {"Select Data File", [&] { return new editor::ClSelectFileDlg(d, owner); },
         "HELP/html/rdo_058.htm"},
        {"Data File Setup", [&] { return new editor::ClDataSetupDlg(d, owner); },
         "HELP/html/rdo_059.htm"},
        {"Specify Record Number", [&] { return new editor::ClRecNoDlg(d, owner); },
         "HELP/html/rdo_076.htm"},
        {"Select Items", [&] { return new editor::ClItemSelectDlg(d->Context(), owner); },
         "HELP/html/rdo_069.htm"},
        {"Setup Print Page",
         [&] { return new editor::ClPrintSetSheet(*d, "Setup Print Page", owner); },
         "HELP/html/rdo_132.htm"},
        {"Item value update by Generation",
         [&] {
             auto* dlg = new QDialog(owner);
             dlg->setObjectName("8002");
             (new QPushButton("Help", dlg))->setObjectName("57670");
             return dlg;
         },
         "HELP/html/rdo_068.htm"},
        {"Set Conditions", [&] { return new editor::ClConditionDlg(d, owner); },
         "HELP/html/rdo_063.htm"},
        {"Copy Current Record", [&] { return new editor::ClRecCopyDlg(d, owner); },
         "HELP/html/rdo_065.htm"},
        // Dialogs without a Help button: F1 alone.
        {"Record", [&] { return new editor::ClRecordDlg(d, owner); }, "HELP/html/rdo_066.htm"},
        {"Search", [&] { return new editor::ClSearchDlg(d, owner); }, "HELP/html/rdo_073.htm"},
        {"Replace", [&] { return new editor::ClReplaceDlg(d, owner); }, "HELP/html/rdo_166.htm"},
        {"Confirm Update", [&] { return new editor::ClUpdateConfirmDlg(d, owner); },
         "HELP/html/rdo_078.htm"},
        {"Key Information", [&] { return new editor::ClKeyInfoDlg(d, owner); },
         "HELP/html/rdo_061.htm"},
        {"Search for Item Name", [&] { return new editor::ClItemFindDlg(d, owner); },
         "HELP/html/rdo_075.htm"},
        {"Hexadecimal Edit",
         [&] {
             return new editor::ClHexEditDlg(d, hexBytes, sizeof hexBytes, 'B', "(NAME)", nullptr,
                                             nullptr, owner);
         },
         "HELP/html/rdo_077.htm"},
        {"Search the hexadecimal data", [&] { return new editor::ClHexSearchDlg(d, owner); },
         "HELP/html/rdo_074.htm"},
        {"Replace Hexadecimal", [&] { return new editor::ClHexReplaceDlg(d, owner); },
         "HELP/html/rdo_167.htm"},
    };
    // Rests on the order of the table: the loop demands a Help button of cases 0 to 7. A new case
    // with a button belongs before "Record", and this number grows with it.
    const size_t withButton = 8;  // the cases before have a Help button
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        pages_.clear();
        // The dialog has the main window as parent and a unique_ptr as owner. That is allowed,
        // because a deleted QObject takes itself off its parent's list and so is not deleted
        // twice.
        std::unique_ptr<QDialog> dlg(c.make());
        dlg->show();
        QApplication::processEvents();
        auto* help = plat::qtest::control<QPushButton>(dlg.get(), 57670);
        // The button is looked up under several ids, as the dialogs do not all use the same one.
        // -7866 is 57670 held in a signed 16-bit number (57670 - 65536).
        if (!help) help = plat::qtest::control<QPushButton>(dlg.get(), -7866);
        if (!help) help = plat::qtest::control<QPushButton>(dlg.get(), 9);
        if (i < withButton) {
            ASSERT_TRUE(help) << c.name;
        }
        if (help) help->click();
        // The key goes to the focus widget when there is one, as a real key would, so the test
        // also covers F1 travelling from a field up to its dialog.
        QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg.get(), Qt::Key_F1);
        const std::string page = dir_ / c.page;
        // The click and the key each open the page, so two equal entries are expected where a
        // button was found and one where there is only F1. An extra or a missing opening fails the
        // comparison as well as a wrong page.
        EXPECT_EQ(pages_, std::vector<std::string>(help ? 2 : 1, page)) << c.name;
        // Only a dialog with tabs comes in here. Its first page was checked above; tab index 2
        // must now give page 134, which shows that the page follows the tab in front and not the
        // sheet as a whole.
        if (auto* tabs = dlg->findChild<QTabWidget*>()) {  // the Margin page of the sheet
            tabs->setCurrentIndex(2);
            pages_.clear();
            QTest::keyClick(dlg.get(), Qt::Key_F1);
            EXPECT_EQ(pages_, std::vector<std::string>{dir_ / "HELP/html/rdo_134.htm"});
        }
    }
    // A dialog without a page of its own opens the index.
    pages_.clear();
    // This dialog has no object name or title that could be matched to a page.
    QDialog plain(&frame());
    plain.show();
    QTest::keyClick(&plain, Qt::Key_F1);
    EXPECT_EQ(pages_, std::vector<std::string>{dir_ / "HELP/rdo_idx.htm"});
}

// Without the desktop's opener, help says so in a box instead of nothing.
TEST_F(App, HelpWithoutTheDesktopOpenerSaysSo) {
    Start({"DATA.DAT"});
    // Removing the hook sends the program to its own way of opening a page, which looks for a
    // helper program. The PATH set below names a folder that does not exist, so none can be found.
    app_->openPage = nullptr;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir_ / "no-such-folder").c_str(), 1);
    boxes_.clear();
    QTest::keyClick(&frame(), Qt::Key_F1);
    ::setenv("PATH", path.c_str(), 1);
    // PATH is already back at this point. A failed ASSERT leaves the test at once, and the tests
    // after it would otherwise run with the useless search path.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("The help page cannot be opened"), std::string::npos);
    EXPECT_NE(boxes_.shown()[0].text.find("HELP/html/rdo_020.htm"), std::string::npos);
}

// A command that throws for want of memory must end in one message box, with the data untouched
// and the window still up. The test registers a command of its own, because the failure has to
// come at a known place.
TEST_F(App, ACommandThatRunsOutOfMemoryEndsWithTheShortageMessage) {
    Start({"DATA.DAT"});
    const auto records = doc().workFile.RecordCount();
    const std::string name = FrameCell(1, 3);
    // A command whose work area cannot be had.
    constexpr int kCommand = 0x7FF0;
    // Starts as true and is cleared only after the vector has been made. If the allocation throws,
    // that line is not reached and the value stays true, which proves that the command was left by
    // the exception.
    bool ended = true;
    app_->Commands()->Add(kCommand, [&ended] {
        testsupport::FailAllocations fail(0);
        std::vector<char> area(4096);
        ended = false;
    });
    boxes_.clear();
    // Execute still answers true: the command was known and was handled, although its work broke
    // off.
    EXPECT_TRUE(app_->Commands()->Execute(kCommand));
    EXPECT_TRUE(ended);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("A memory shortage occurred during Vesna Editor"),
              std::string::npos);
    // The data is as it was, and the program goes on.
    EXPECT_EQ(doc().workFile.RecordCount(), records);
    EXPECT_EQ(FrameCell(1, 3), name);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(App, TheSortDialogsHelpButtonOpensItsPage) {
    Start({"DATA.DAT"});
    // Set by hand so that the sort command is enabled whether or not the machine has a sort
    // library.
    doc().sortAvailable = 1;  // the sort library is installed
    // The answer is registered before the command runs, because Execute does not return while the
    // dialog is open. The callback clicks Help and then rejects the dialog, since without the
    // second step the command would wait for ever.
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QPushButton>(dlg, 57670)->click();
        QMetaObject::invokeMethod(dlg, "reject");
    });
    app_->Commands()->Execute(32822);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(pages_, std::vector<std::string>{dir_ / "HELP/html/rdo_071.htm"});
}

// A name without a folder is taken relative to the working folder of the process, so that is the
// folder the opener must receive. With the file open, the command that opens another one is off
// and the switch to the table format is on.
TEST_F(App, CommandLineOpensTheFileRightAway) {
    Start({"DATA.DAT"});
    EXPECT_EQ(opened_, std::filesystem::current_path().string() + "|DATA.DAT");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    EXPECT_FALSE(Enabled(32771));
    EXPECT_TRUE(Enabled(32787));
    frame().RefreshViews();
    Save(frame().grab().toImage(), "recbench-window");
}

// The recent files of the settings are in the File menu from the start,
// above Exit, and open their file.
TEST_F(App, TheFileMenuListsTheRecentFilesOfTheSettings) {
    {
        // A document of its own writes the settings and goes out of scope before the program
        // starts. What the menu shows has therefore come by way of the stored settings and not
        // from a shared object.
        editor::CMainDoc settings;
        settings.SetRegString(0, "DataFolder1", "/data/sales");
        settings.SetRegString(0, "DataFile1", "CUST.DAT");
        settings.SetRegString(0, "DataFolder2", "/data/stock");
        settings.SetRegString(0, "DataFile2", "ITEMS.DAT");
    }
    Start({});
    QMenu* file = frame().menuBar()->actions().front()->menu();
    ASSERT_TRUE(file);
    QStringList texts;
    for (QAction* a : file->actions()) texts << (a->isSeparator() ? "-" : a->text());
    // Separators are written as "-", so one string checks the order, the texts and the grouping.
    // Two entries were stored, and exactly two numbered lines stand between the separators, with
    // none for the entries that are empty.
    EXPECT_EQ(texts.join("|").toStdString(),
              "&New Data File ...|&Open Data File ...|S&ave as Data File ...|"
              "&Save and Close Data File ...|&Close Data File|-|&Print ...|Pre&view|"
              "S&etup Print Page ...|-|&1 /data/sales/CUST.DAT|&2 /data/stock/ITEMS.DAT|-|E&xit");
    EXPECT_TRUE(Enabled(32772));
    EXPECT_TRUE(Enabled(32773));
    // The View menu's submenu and Help's About carry the menu's own texts.
    QStringList bar;
    for (QAction* a : frame().menuBar()->actions()) bar << a->text();
    ASSERT_EQ(bar.join("|").toStdString(), "&File|&Record|&Edit|&Locate|&View|&Options|&Help");
    QStringList view, help;
    // Only the entries that have a submenu are gathered from the View menu, as its other texts are
    // not the concern of this test.
    for (QAction* a : frame().menuBar()->actions()[4]->menu()->actions())
        if (a->menu()) view << a->text();
    for (QAction* a : frame().menuBar()->actions()[6]->menu()->actions()) help << a->text();
    EXPECT_EQ(view.join("|").toStdString(), "&Screen Format");
    EXPECT_EQ(help.join("|").toStdString(), "&Help Topics|&About Vesna Editor");
    // popup() returns at once, while exec() would block the test until somebody chose an entry.
    file->popup(frame().mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    Save(file->grab().toImage(), "file-menu");
    file->hide();
    std::vector<int> sent;
    auto c = QObject::connect(&frame(), &editor::CMainFrame::command,
                              [&sent](int id) { sent.push_back(id); });
    // Triggering the second recent file must send exactly its own command id, once. The connection
    // is taken off straight afterwards because the lambda refers to the local vector sent, which
    // ends with the test.
    frame().Command(32773)->trigger();
    QObject::disconnect(c);
    EXPECT_EQ(sent, std::vector<int>{32773});
}

// The grid's pop-up menu enables its entries as the command rules do.
TEST_F(App, PopUpMenuEntriesFollowTheCommandRules) {
    Start({"DATA.DAT"});
    QWidget* grid = frame().DataView();
    editor::PopUpGridMenu(grid, doc(), grid->mapToGlobal(QPoint(5, 5)));
    // The menu is found by its object name among the grid's children: 134 in the record format and
    // 132 in the table format.
    auto* menu = grid->findChild<QMenu*>("134");
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // Each entry carries its command id as data, which ties it to the main menu's action with
        // the same id. Both must be enabled alike, so a rule that reaches just one of the two
        // menus fails here with the id in the message.
        const int id = a->data().toInt();
        ASSERT_TRUE(frame().Command(id)) << id;
        EXPECT_EQ(a->isEnabled(), frame().Command(id)->isEnabled()) << id;
    }
    // Record 1 is neither changed nor deleted: no Undo, no Restore.
    EXPECT_FALSE(menu->findChild<QAction*>("32779")->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>("32785")->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>("32784")->isEnabled());
    menu->close();
}

// The table format's pop-up menu carries the search kind as the check mark
// of Search, as the main menu does.
TEST_F(App, PopUpMenuCarriesTheSearchCheckMark) {
    Start({"DATA.DAT"}, VIEW_MODE_TABLE);
    // The search kind is set in the document before the menu is built, as the menu takes over the
    // check marks when it is made.
    doc().search.SetDataKind(1);
    QWidget* grid = frame().DataView();
    editor::PopUpGridMenu(grid, doc(), grid->mapToGlobal(QPoint(5, 5)));
    auto* menu = grid->findChild<QMenu*>("132");
    ASSERT_TRUE(menu);
    QAction* search = menu->findChild<QAction*>("32809");
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isEnabled());
    EXPECT_TRUE(search->isChecked());
    EXPECT_TRUE(frame().Command(32809)->isChecked());
    EXPECT_TRUE(menu->findChild<QAction*>("32817")->isEnabled());
    // The neighbouring entry is enabled but not checked, which shows that the mark belongs to
    // Search and was not given to the menu's entries in general.
    EXPECT_FALSE(menu->findChild<QAction*>("32817")->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>("32784")->isEnabled());  // a record command
    QApplication::processEvents();
    Save(menu->grab().toImage(), "grid-popup-table");
    menu->close();
}

// Link to Vesna Converter reads the converter's installation from the local
// machine's settings and follows the converter process it started.
TEST_F(App, TheConverterLinkNeedsTheInstalledLevelAndNoRunningConverter) {
    Start({"DATA.DAT"});
    // The lambda returns nothing because ASSERT_EQ needs a function without a result. A failed
    // ASSERT leaves only the lambda, and the test goes on.
    const auto set = [](const char* name, const std::string& text) {
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                                      "KW-HALVEX_32", name, text),
                  0);
    };
    // Asks the rule directly with a freshly read state. Enabled() goes by way of the action
    // instead, and the test uses it at two points to show that the action follows the rule.
    const auto linkEnabled = [this] {
        return recbench::UpdateCommand(32813, recbench::ReadCommandState(frame())).enabled;
    };
    EXPECT_FALSE(linkEnabled());  // not installed
    set("VersionLevel", "V3.0L30");
    EXPECT_FALSE(linkEnabled());   // no product folder
    set("Product_Directory", "");  // empty, still found
    EXPECT_TRUE(linkEnabled());
    set("Product_Directory", std::string(300, 'p'));  // longer than the buffer, still found
    EXPECT_TRUE(linkEnabled());
    // By now both values are there: the level V3.0L30 is enough, and the product folder has merely
    // to exist as a value, empty or too long. The next steps go below the lowest accepted level
    // with V3.0L29 and then beyond what the buffer can hold.
    EXPECT_TRUE(Enabled(32813));
    set("VersionLevel", "V3.0L29");
    EXPECT_FALSE(linkEnabled());
    set("VersionLevel", std::string(300, 'V'));  // cannot be read whole
    EXPECT_FALSE(linkEnabled());
    set("VersionLevel", "V4.0L10");
    plat::Process converter;
    // A real process is needed, since the rule looks at whether the process still lives. The level
    // was put back to an accepted one just before, so the running process is the only thing that
    // can turn the link off here. The sleep of 30 seconds bounds its life if an assertion ends the
    // test early.
    ASSERT_EQ(plat::start_process({"sleep", "30"}, {}, converter), 0u);
    doc().SetConverterProcess(converter.pid());
    EXPECT_FALSE(linkEnabled());
    EXPECT_FALSE(Enabled(32813));
    converter.kill();
    // The document still holds the process number at this point. The link comes back because that
    // process has ended, not because the number was cleared.
    EXPECT_TRUE(linkEnabled());
    doc().SetConverterProcess(0);
    doc().Context()->recordFormat = 1;  // variable-length records
    EXPECT_FALSE(linkEnabled());
    doc().Context()->recordFormat = 0;
}

// A grid pane without height (a window shrunk below the headings) takes
// nearly every file command away; Save and Close, Exit and Font stay.
TEST_F(App, ACollapsedGridDisablesTheFileCommands) {
    Start({"DATA.DAT"}, VIEW_MODE_TABLE);
    EXPECT_TRUE(Enabled(32819));
    editor::ClSplit* split = frame().Splitter();
    const int corner = split->cornerHeight;
    // A heading corner ten pixels higher than the whole splitter leaves the grid pane a height of
    // 0. The old value is kept so that the test can also show the commands coming back.
    split->cornerHeight = split->height() + 10;
    split->RecalcLayout();
    QApplication::processEvents();
    ASSERT_EQ(frame().DataView()->height(), 0);
    EXPECT_EQ(doc().gridVisible, 0);
    for (int id : {32819, 32798, 57607, 57609, 57606, 32809, 32815, 32799, 32800, 32828})
        EXPECT_FALSE(Enabled(id)) << id;
    // The counterpart of the list above: without these a rule that simply turned everything off
    // would pass as well.
    for (int id : {32778, 57665, 32796}) EXPECT_TRUE(Enabled(id)) << id;
    split->cornerHeight = corner;
    split->RecalcLayout();
    QApplication::processEvents();
    EXPECT_EQ(doc().gridVisible, 1);
    EXPECT_TRUE(Enabled(32819));
}

// The sort's reference label: the first label with a length, the record
// number's successor in a relative file; it must fit in the record.
TEST_F(App, TheSortRuleMeasuresItsReferenceLabel) {
    Start({"DATA.DAT"});
    doc().sortAvailable = 1;
    editor::ClLabelList& labels = doc().labels;
    ASSERT_EQ(labels.Count(), 3);  // R (10 bytes), ID (4), NAME (6)
    ASSERT_TRUE(labels.sortableItemPresent);
    // The real lengths are kept because the loop writes to the labels of the open document, which
    // is still in use when the program is taken down.
    const int lengths[3] = {labels.GetByNo(1)->byteLength, labels.GetByNo(2)->byteLength,
                            labels.GetByNo(3)->byteLength};
    struct Case {
        int organization;
        int lengths[3];
        int reference;
    };
    // In a sequential file {0, 4, 6} gives 4, the first length that is not 0. In a relative file
    // {10, 4, 6} also gives 4, because label 1 is the record number and the one after it counts.
    // That successor is taken as it is: {10, 0, 6} gives 0 and does not go on to 6.
    const Case cases[] = {
        {ORG_SEQUENTIAL, {10, 4, 6}, 10}, {ORG_SEQUENTIAL, {0, 4, 6}, 4},
        {ORG_SEQUENTIAL, {0, 0, 6}, 6},   {ORG_SEQUENTIAL, {0, 0, 0}, 0},
        {ORG_SEQUENTIAL, {11, 4, 6}, 11}, {ORG_RELATIVE, {10, 4, 6}, 4},
        {ORG_RELATIVE, {10, 0, 6}, 0},    {ORG_RELATIVE, {10, 12, 6}, 12},
    };
    const int organization = doc().Context()->organization;
    const int editMode = doc().Context()->EDITMODE;
    doc().Context()->EDITMODE = EDIT_MODE_VIEW;  // a relative file sorts in View mode only
    for (const Case& c : cases) {
        doc().Context()->organization = c.organization;
        for (int no = 1; no <= 3; ++no) labels.GetByNo(no)->byteLength = c.lengths[no - 1];
        const recbench::CommandState s = recbench::ReadCommandState(frame());
        EXPECT_EQ(s.sortLabelLength, c.reference) << c.organization << " " << c.lengths[0];
        // The record has 10 bytes, so a reference of 11 or 12 turns the sort off. A reference of
        // 0, with no label of any length, leaves it on.
        EXPECT_EQ(recbench::UpdateCommand(32822, s).enabled, c.reference <= 10)
            << c.organization << " " << c.lengths[0];
    }
    doc().Context()->organization = organization;
    doc().Context()->EDITMODE = editMode;
    for (int no = 1; no <= 3; ++no) labels.GetByNo(no)->byteLength = lengths[no - 1];
}

TEST_F(App, WithoutAFileTheEmptyFrameOnlyOffersOpening) {
    Start({});
    EXPECT_EQ(opened_, "");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    // The panes read as they do after a close, not empty.
    const char* const idle[4] = {"ORGN", "ATTR", "MODE", "Code information    "};
    for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(frame().StatusPane(pane)->text(), idle[pane]);
    // The two lists together fix the state without a file: opening, creating and leaving are
    // offered, while whatever needs a file is not.
    for (int id : {32771, 32805, 32776, 57665, 57664}) EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {32778, 32798, 32819, 32787, 32799, 32792, 32789})
        EXPECT_FALSE(Enabled(id)) << id;
}

// A start alone in its work folder clears what a killed editor left there;
// its share of the folder then keeps a later start from removing its files.
TEST_F(App, StartAloneInTheWorkFolderClearsAKilledEditorsFiles) {
    const std::string work = dir_ / "work";
    std::filesystem::create_directory(work);
    // Four names of the kinds the editor leaves in its work folder. The file notes.txt, written
    // next to them, fits none of the patterns and must outlive the clearing.
    const char* leftovers[] = {"WT2026Dec14120000.DT1", "WT2026Dec14120000.DTU", "4711.tmp",
                               "4711.tmp.rfmtmp"};
    for (const char* name : leftovers) edtest::Spit(work + "/" + name, "x");
    edtest::Spit(work + "/notes.txt", "keep");
    editor::CMainDoc settings;
    settings.SetRegString(0, "WorkFolderPath", work.c_str());
    Start({});
    for (const char* name : leftovers) EXPECT_FALSE(edtest::Exists(work + "/" + name)) << name;
    EXPECT_TRUE(edtest::Exists(work + "/notes.txt"));
    // This file appears after the program has started, as one in use would. The second call to
    // HoldWorkFolder succeeds with 0 but must leave the file alone, because the running program
    // still has its share of the folder.
    edtest::Spit(work + "/WT2026Dec14130000.DT1", "in use");
    plat::File other;
    EXPECT_EQ(editor::HoldWorkFolder(work, &other), 0);
    EXPECT_TRUE(edtest::Exists(work + "/WT2026Dec14130000.DT1"));
}

TEST_F(App, SplashEndsAfterFiveSecondsOfTheTick) {
    Start({});
    // The tick is fixed before the splash is made, so its start value is exactly 1000. After 4999
    // more the difference is 4999, which is below kMilliseconds; one tick more makes it 5000 and
    // the splash goes.
    plat::clock_set_tick(1000);
    recbench::ClSplashWnd::EnableSplashScreen(true);
    recbench::ClSplashWnd::ShowSplashScreen(&frame());
    // A QPointer turns null when the window is destroyed, so the checks below see the real end of
    // the object and not just a hidden window.
    QPointer<recbench::ClSplashWnd> splash = recbench::ClSplashWnd::Current();
    ASSERT_TRUE(splash);
    plat::clock_advance_tick(4999);
    // The tick stands still by itself, but the timer that looks at it runs on real time every 50
    // ms. The wait of 150 ms gives it room to fire.
    QTest::qWait(150);
    EXPECT_TRUE(splash);
    plat::clock_advance_tick(1);
    QTest::qWait(150);
    EXPECT_FALSE(splash);
    EXPECT_EQ(recbench::ClSplashWnd::Current(), nullptr);
}

TEST_F(App, AKeyClosesTheSplashAndIsTaken) {
    Start({});
    auto* edit = new QLineEdit(&frame());
    edit->show();
    edit->setFocus();
    recbench::ClSplashWnd::EnableSplashScreen(true);
    recbench::ClSplashWnd::ShowSplashScreen(&frame());
    QPointer<recbench::ClSplashWnd> splash = recbench::ClSplashWnd::Current();
    ASSERT_TRUE(splash);
    QTest::keyClick(edit, Qt::Key_A);
    // Closing only schedules the deletion of the window. The event loop has to run before the
    // pointer can turn null.
    QApplication::processEvents();
    EXPECT_FALSE(splash);
    EXPECT_EQ(edit->text(), "");
    // The same key again, now without a splash: it arrives, which shows that the empty field
    // before was the splash's doing and not a matter of focus.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    // A shortcut key (its modifier pressed first, as a keyboard sends it)
    // closes the splash and runs no command; without the splash it does.
    int opened = 0;
    QObject::connect(frame().Command(32771), &QAction::triggered, [&] { ++opened; });
    const auto focusEdit = [&] {
        QApplication::setActiveWindow(&frame());
        edit->setFocus();
    };
    focusEdit();
    // Run once with no splash up, to show that the shortcut works in this set-up. The count of 1
    // is the base for the check after the loop.
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(opened, 1);
    boxes_.clear();
    for (const auto& [key, modifier] :
         {std::pair{Qt::Key_O, Qt::ControlModifier}, {Qt::Key_F, Qt::AltModifier}}) {
        recbench::ClSplashWnd::ShowSplashScreen(&frame());
        splash = recbench::ClSplashWnd::Current();
        ASSERT_TRUE(splash);
        focusEdit();
        QTest::keyClick(edit, key, modifier);
        QApplication::processEvents();
        EXPECT_FALSE(splash) << key;
        EXPECT_EQ(edit->text(), "a") << key;
        EXPECT_FALSE(QApplication::activePopupWidget()) << key;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(boxes_.count(), 0u);
    // The keys after the keystroke reach the program again.
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "ab");
    // A modifier whose release never came: the next key pressed without it
    // reaches the program.
    recbench::ClSplashWnd::ShowSplashScreen(&frame());
    focusEdit();
    QTest::keyPress(edit, Qt::Key_Control);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->text(), "abc");
}

// The program's own main road: a data file named on the command line with
// no folders set up is answered by a message box on the screen, not by a
// line on standard error.
TEST(MainRoad, TheProgramsMessagesAreBoxesTheUserAnswers) {
    // Goes through RunProgram itself and not through the App fixture, so the message presenter
    // that the program installs is the one under test.
    plat::qtest::application();
    const testsupport::ScratchFolder scratch("recbench_road_");
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir / "reg");
    plat::registry_set_folder((dir / "reg").string());
    std::string data = (dir / "DATA.DAT").string();
    std::ofstream(data).flush();  // an empty data file
    QString shown, caption;
    QTimer end;  // the event loop ends once the box was answered
    // RunProgram returns only when the event loop ends, so something has to end it. The timer is
    // started from the answer to the box, and exit(0) then gives the return code that is checked
    // below.
    QObject::connect(&end, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    plat::qtest::when_modal([&](QWidget* w) {
        // The text and the caption are copied here because the box is gone by the time RunProgram
        // returns. A modal window of another kind leaves both empty and fails the checks below.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            caption = box->windowTitle();
        }
        end.start(50);
        QMetaObject::invokeMethod(w, "reject");
    });
    std::string program = "recbench";
    // The argument list ends with a null pointer, as main receives it. data() gives writable
    // characters because both strings are not const.
    char* argv[] = {program.data(), data.data(), nullptr};
    const int rc = recbench::RunProgram(2, argv);
    // The timer repeats, so it has to be stopped or it would end the event loops of later tests in
    // the same process.
    end.stop();
    plat::set_message_presenter(nullptr);
    plat::registry_set_folder("");
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(caption, QString(editor::kApplicationTitle));
    EXPECT_TRUE(shown.startsWith("41010:")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Environment Setup")) << shown.toStdString();
}

TEST_F(App, AboutShowsTheVersionsAndTheCobolLibraryLevel) {
    for (const char* level : {"", "V6.0L20"}) {
        // The level is read as the box opens.
        recbench::ClVersionDlg dlg;
        // The first round stores no level at all and expects "Not Installed"; the second stores
        // one and expects it at the end of the label. The order matters, since the value stays in
        // the settings once it has been written.
        if (*level) {
            ASSERT_EQ(
                editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                                    "KESTLIB", "VersionLevel", level),
                0);
        }
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.windowTitle(), "Vesna Editor Version Information");
        EXPECT_EQ(plat::qtest::control<QLabel>(&dlg, 1164)->text(), "V3.0L60(3.60.0.0)");
        EXPECT_TRUE(plat::qtest::control<QLabel>(&dlg, 1282)
                        ->text()
                        .endsWith(*level ? level : "Not Installed"));
        Save(dlg.grab().toImage(), *level ? "about-level" : "about-none");
    }
}

TEST_F(App, MovingBetweenRecords) {
    Start({"DATA.DAT"});
    recbench::ClCommands& c = *app_->Commands();
    auto at = [this] { return doc().records.currentNo; };
    // A move that cannot be made leaves the current record alone and puts its message in the
    // status pane. It opens no box, so a user holding the key down is not stopped by a dialog.
    c.Execute(32793);  // Previous on record 1
    EXPECT_EQ(Pane4(), "20019:First record.");
    EXPECT_EQ(at(), 1);
    c.Execute(32794);
    EXPECT_EQ(at(), 2);
    EXPECT_EQ(FrameCell(2, 3), "N00002");
    c.Execute(32795);
    EXPECT_EQ(at(), 40);
    // A known text is put into the pane, so that the next check can tell "nothing was shown" from
    // "the same message was shown again". Next on the last record does give its message, while
    // Last does not.
    frame().SetStatusText("Ready");
    c.Execute(32795);  // Last on the last record: nothing, nothing shown
    EXPECT_EQ(Pane4(), "Ready");
    c.Execute(32794);
    EXPECT_EQ(Pane4(), "20020:Last record.");
    c.Execute(32792);
    EXPECT_EQ(at(), 1);
    // A typed 0 names the last record; a negative number is refused and the
    // dialog stays.
    boxes_.clear();
    // The dialog is filled in by a callback registered beforehand, because the command returns
    // only after the dialog has closed.
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QLineEdit>(dlg, 1036)->setText("0");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    c.Execute(32791);
    EXPECT_EQ(at(), 40);
    EXPECT_EQ(boxes_.count(), 0u);
    // Back to record 1, so that the refusal of -1 can be told from a move to the last record,
    // where the test stood after the typed 0.
    c.Execute(32792);
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QLineEdit>(dlg, 1036)->setText("-1");
        QMetaObject::invokeMethod(dlg, "accept");
        // The refused accept must leave the dialog open with its field. The reject after it is
        // needed to let the command return, and the current record stays 1.
        EXPECT_TRUE(dlg->isVisible());
        QMetaObject::invokeMethod(dlg, "reject");
    });
    c.Execute(32791);
    EXPECT_EQ(at(), 1);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Please enter an integer between 0 and 100000.");
    // Moved to the last record first, so that arriving on 7 is a real move and not a leftover
    // position.
    c.Execute(32795);
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QLineEdit>(dlg, 1036)->setText("7");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    c.Execute(32791);
    EXPECT_EQ(at(), 7);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
}

// The timing trace is one list: the stamps of the Select Data File load
// (taken in the document) and those of the commands go into the one file
// written at exit.
TEST_F(App, OneTimingTraceWithEveryStampIsWrittenAtExit) {
    Start({"DATA.DAT"});
    doc().traceEnabled = 1;
    doc().trace.SetEnable(1);
    // The order matters: the trace is switched on and its start time reset before the first stamp
    // goes in.
    doc().trace.ResetStart();
    ASSERT_EQ(doc().trace.AddEntry("/data/DATA.DAT"), 0);  // as the load stamps them
    ASSERT_EQ(doc().trace.AddEntry("40"), 0);
    app_->Commands()->Execute(32795);  // Last Record: its start and end
    // Two entries made by hand and two from the command, its start and its end, make four in one
    // list.
    ASSERT_EQ(doc().trace.Count(), 4u);
    // The trace is written into the HELP folder below the program folder, which the scratch folder
    // does not have yet.
    ASSERT_TRUE(plat::create_folders(dir_ / "HELP"));
    // The exit code passed in must come back unchanged, whatever happens to the trace.
    EXPECT_EQ(app_->ExitInstance(3), 3);
    std::string written;
    ASSERT_TRUE(plat::read_file(dir_ / "HELP/KWRAL32.abi", &written));
    std::vector<std::string> labels;
    for (size_t at = 0; at < written.size();) {
        const size_t end = written.find('\n', at);
        const std::string line = written.substr(at, end - at);
        // Takes the text before the last comma and drops the blanks that pad it. In "40   ,12" the
        // comma is at 5 and the last character that is not blank at 1, so the label is "40".
        // Searching from the right keeps a comma inside a path in the label.
        labels.push_back(line.substr(0, line.find_last_not_of(' ', line.rfind(',') - 1) + 1));
        // A last line without a line feed gives npos here, and setting the position to the size of
        // the text ends the loop.
        at = end == std::string::npos ? written.size() : end + 1;
    }
    ASSERT_EQ(labels.size(), 4u) << written;
    EXPECT_EQ(labels[0], "/data/DATA.DAT");
    EXPECT_EQ(labels[1], "40");
}

TEST_F(App, LeavingAChangedRecordWritesItFirst) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    // Moving on is what commits the value typed in the editor. The test goes back afterwards to
    // see that the record shown again carries the change.
    app_->Commands()->Execute(32794);
    EXPECT_EQ(doc().records.currentNo, 2);
    app_->Commands()->Execute(32793);
    EXPECT_EQ(FrameCell(1, 3), "ZETA");
    // A slot of the work file is a header of 20 bytes followed by the record, so offset 20 is the
    // first byte of record 1. NAME is padded with blanks to its six bytes.
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1").substr(20, 10), "0001ZETA  ");
}

TEST_F(App, RecordMovesAreOffInTableFormat) {
    Start({"DATA.DAT"}, VIEW_MODE_TABLE);
    // The moves are off because the table format has no single current record to move from. The
    // second list shows that the table's own commands and the save stay available.
    for (int id : {32793, 32794, 32791, 32792, 32795, 32787}) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {32799, 32809, 32778}) EXPECT_TRUE(Enabled(id)) << id;
}

}  // namespace

namespace {

// Adds what the tests of closing need: an answer for the confirmation and a look at the two files
// on disk. Whether the work file is still there tells if the close was carried through, as a
// completed close removes it.
class Close : public App {
  protected:
    static void AcceptConfirmation() {
        // Registers one accept for the next dialog, so it has to be called again before each
        // command that asks for confirmation.
        plat::qtest::when_modal([](QWidget* dlg) { QMetaObject::invokeMethod(dlg, "accept"); });
    }
    std::string Data() { return edtest::Slurp(dir_ / "DATA.DAT"); }
    bool WorkFileThere() { return std::filesystem::exists(dir_ / "WT.DT1"); }
};

TEST_F(Close, SaveAndCloseWritesTheEditsAndCloses) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    TypeName("ZETA");
    AcceptConfirmation();
    app_->Commands()->Execute(32778);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    // Compares the whole file and not just the first record, so damage to any of the other 39
    // records would show as well.
    EXPECT_EQ(Data(), "0001ZETA  " + before.substr(10));
    EXPECT_FALSE(WorkFileThere());
    EXPECT_TRUE(Enabled(32771));
    EXPECT_EQ(frame().StatusPane(0)->text(), "ORGN");
}

TEST_F(Close, AFailedSaveKeepsTheFileOpenWithItsEdits) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    TypeName("ZETA");
    app_->Commands()->Execute(32794);  // record 1 now waits in the work file
    // A full disk at each write of the save in turn, until the save passes.
    int nth = 1;
    // Each round lets a later write of the save fail, so each point at which the disk can fill up
    // is tried once. The loop ends in the round where the save gets through; the bound of 50 keeps
    // a save that fails every time from looping without end.
    for (; nth < 50 && doc().GetViewMode() != VIEW_MODE_NONE; ++nth) {
        boxes_.clear();
        plat::fault::fail_write_after(nth);
        AcceptConfirmation();
        app_->Commands()->Execute(32778);
        // The fault is cleared before the checks, which read files and must not run into it.
        plat::fault::clear();
        // Leaves before nth is raised and before the checks that belong to a failed save.
        if (doc().GetViewMode() == VIEW_MODE_NONE) break;
        EXPECT_GE(boxes_.count(), 1u) << nth;
        EXPECT_EQ(Data(), before) << nth;
        EXPECT_TRUE(WorkFileThere()) << nth;
        EXPECT_TRUE(frame().RecBar()) << nth;
        // The user is still on record 2, where the move had put him: a failed save must not move
        // the view.
        EXPECT_EQ(doc().records.currentNo, 2) << nth;
    }
    // At least one round must have failed, or the checks inside the loop were not reached and the
    // test has shown nothing.
    EXPECT_GT(nth, 1);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(Data(), "0001ZETA  " + before.substr(10));
}

// Save and Close writes the test-case file before it rebuilds the data
// file: a failed rebuild keeps the file open, the test-case step has run.
TEST_F(Close, SaveAndCloseWritesTheTestCaseFileBeforeTheDataFile) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    // Both steps are made to fail, each with its own message. The order of the two boxes is then
    // the order of the steps, which could not be seen if they succeeded.
    doc().Context()->testCaseFileName[0] = '\0';  // the test-case step fails, shown
    doc().Context()->AccessMode = 0;  // the rebuild fails: no open COBOL file to write
    boxes_.clear();
    AcceptConfirmation();
    app_->Commands()->Execute(32778);
    plat::qtest::take_unanswered();
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_NE(boxes_.shown()[0].text.find("CMainDoc::TestcaseSave"), std::string::npos)
        << boxes_.shown()[0].text;
    EXPECT_EQ(boxes_.shown()[1].caption, "COBOL file access");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    EXPECT_TRUE(WorkFileThere());
}

TEST_F(Close, CloseDataFileAsksAndKeepsTheFileOnNo) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    TypeName("ZETA");
    // The queued answer goes to the next message box. Cancel must leave the file open, and the
    // same command run again with No then closes it and drops the edit.
    boxes_.queue_answer(plat::kIdCancel);
    app_->Commands()->Execute(32798);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("Do you want to save the changes?"), std::string::npos);
    boxes_.queue_answer(plat::kIdNo);
    app_->Commands()->Execute(32798);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(Data(), before);
    EXPECT_FALSE(WorkFileThere());
    // Once the file is closed, the program may be ended again without asking.
    EXPECT_EQ(app_->stopAllowed, 1);
}

TEST(DiscardEdits, ClearsTheStatusesAndDropsANeverStoredLastRecord) {
    // A record's inserted mark of 1 means that it is not in the work file yet. In {{4, 0}, {2, 1}}
    // the last record has the mark and is dropped, which leaves one. In {{2, 1}, {1, 0}} the
    // marked record is not the last, so both stay.
    struct Case {
        std::vector<std::pair<int, int>> records;  // status, not yet in the work file
        int left;
    } cases[] = {
        {{}, 0},
        {{{4, 0}, {8, 0}}, 2},  // an added record in the work file stays
        {{{4, 0}, {2, 1}}, 1},  // one never stored goes
        {{{2, 1}, {1, 0}}, 2},  // only the last record can be one
    };
    for (const Case& c : cases) {
        editor::ClRecordList list;
        for (const auto& [status, inserted] : c.records) {
            auto r = std::make_unique<editor::ClRecord>();
            r->status = status;
            r->inserted = inserted;
            list.Append(std::move(r));
        }
        recbench::DiscardEdits(list);
        ASSERT_EQ(list.Count(), c.left) << c.records.size();
        // Record numbers count from 1. The status is cleared on each record that is left, whatever
        // it was before.
        for (int i = 1; i <= list.Count(); ++i) EXPECT_EQ(list.GetByNo(i)->status, 0);
    }
}

TEST_F(Close, DiscardedEditsCloseEvenWhenTheDataFileCannotBeLetGo) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    TypeName("ZETA");
    // Through the record-access library, which has no open file to let go.
    doc().Context()->AccessMode = 0;
    boxes_.queue_answer(plat::kIdNo);
    app_->Commands()->Execute(32798);
    // Failing to let go of the data file is reported, but it does not stop the close, because the
    // user has chosen to drop the edits and there is nothing left to rescue.
    EXPECT_EQ(boxes_.count(), 2u);  // the question and the failure
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(Data(), before);
    EXPECT_FALSE(WorkFileThere());
}

TEST_F(Close, SortedSelectionClosesWithoutAsking) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    // With the records sorted and a range selected no question comes up, and the data file is left
    // as it was even though no answer was given.
    doc().sorted = 1;
    doc().Context()->rangeMode = 1;
    app_->Commands()->Execute(32798);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(Data(), before);
}

// One row is one combination of settings. The question is a piece of the expected text, and a null
// pointer means that no box may appear.
struct CloseQuestion {
    const char* name;
    int editMode, exitMsgOff, itemsChanged;
    const char* question;  // nullptr: none is asked
};

class CloseQuestions : public Close, public ::testing::WithParamInterface<CloseQuestion> {};

TEST_P(CloseQuestions, CloseDataFileAsksOnlyWhatTheSettingsAndEditModeLeave) {
    const CloseQuestion& c = GetParam();
    Start({"DATA.DAT"});
    const std::string before = Data();
    doc().Context()->EDITMODE = c.editMode;
    doc().exitMsgOff = c.exitMsgOff;
    frame().changed = c.itemsChanged;
    // Nothing can be typed in the View mode, so the only change there is the one to the shown
    // items, set through frame().changed.
    if (c.editMode != EDIT_MODE_VIEW) TypeName("ZETA");
    // Queued even where no question is expected. A question that comes up wrongly is then answered
    // and counted, and the check below reports it.
    boxes_.queue_answer(plat::kIdNo);
    app_->Commands()->Execute(32798);
    if (c.question) {
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_NE(boxes_.shown()[0].text.find(c.question), std::string::npos);
    } else {
        EXPECT_EQ(boxes_.count(), 0u);
    }
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(Data(), before);
    EXPECT_FALSE(WorkFileThere());
    EXPECT_EQ(app_->stopAllowed, 1);
}

// The lambda turns the name field into the test's name, so each name must be made of letters and
// digits and be used once. In the first row the warning is switched off, and the edit is dropped
// without asking.
INSTANTIATE_TEST_SUITE_P(
    Close, CloseQuestions,
    ::testing::Values(CloseQuestion{"NoQuestionSetTheEditGoes", EDIT_MODE_UPDATE, 1, 0, nullptr},
                      CloseQuestion{"ViewModeItemsAsTheyWere", EDIT_MODE_VIEW, 0, 0, nullptr},
                      CloseQuestion{"ViewModeItemsChanged", EDIT_MODE_VIEW, 0, 1,
                                    "Save the item view setting?"}),
    [](const ::testing::TestParamInfo<CloseQuestion>& info) { return info.param.name; });

TEST_F(Close, TheProgramsCloseNamesTheMainWindowInAFailedStep) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    doc().Context()->testCaseFileName[0] = '\0';  // the item selection cannot be written
    boxes_.queue_answer(plat::kIdYes);
    EXPECT_TRUE(frame().close());
    // The texts of the boxes are joined because the test asks whether the trace was shown, not in
    // which box. The failed item selection does not hold back the data: record 1 is saved all the
    // same.
    std::string all;
    for (const auto& b : boxes_.shown()) all += b.text + "|";
    EXPECT_NE(
        all.find("Internal processCMainFrame::OnClose\nInternal functionCMainDoc::TestcaseSave"),
        std::string::npos)
        << all;
    EXPECT_EQ(Data().substr(0, 10), "0001ZETA  ");
}

// A failed rebuild of the data file at the program's close is shown in one
// box that names the close step, whether the edits were to be saved or
// dropped; Close Data File's box stays without it.
TEST_F(Close, AFailedRebuildAtTheProgramsCloseNamesTheCloseStep) {
    // The trace expected at the end of the failure box. It names the step of the close first and
    // then the function in which the save broke off.
    const std::string trace =
        "\nInternal processCMainDoc::OnClose\nInternal functionClWorkFile::DataFileSave";
    struct Case {
        const char* name;
        int answer;
        bool programClose;
        int organization;  // 0: the file's own
        bool closed;       // a save that failed keeps the file open with its edits
        const char* caption;
        const char* text;  // what the box starts with
        bool traced;
    } cases[] = {
        // The record-access library has no open file to write.
        {"no", plat::kIdNo, true, 0, true, "COBOL file access", "", true},
        {"yes", plat::kIdYes, true, 0, false, "COBOL file access", "", true},
        {"close data file", plat::kIdNo, false, 0, true, "COBOL file access", "", false},
        // An organisation the save cannot write.
        {"no, unknown organisation", plat::kIdNo, true, 99, true, "Vesna Editor",
         "20015:Internal process error.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old program object is destroyed before the new one is made. Assigning directly would
        // build the second one while the first still exists.
        app_.reset();
        app_ = std::make_unique<CMainApp>();
        app_->programFolder = dir_.str();
        Start({"DATA.DAT"});
        const std::string before = Data();
        TypeName("ZETA");
        doc().Context()->AccessMode = 0;
        const int organization = doc().Context()->organization;
        if (c.organization) doc().Context()->organization = c.organization;
        boxes_.clear();
        boxes_.queue_answer(c.answer);
        if (c.programClose)
            EXPECT_EQ(frame().close(), c.closed);
        else
            app_->Commands()->Execute(32798);
        ASSERT_EQ(boxes_.count(), 2u);  // the question and the failure
        const auto failure = boxes_.shown()[1];
        EXPECT_EQ(failure.caption, c.caption);
        // rfind with position 0 is a test for the beginning of the text. An empty expectation
        // matches any text, so those rows leave the wording open.
        EXPECT_EQ(failure.text.rfind(c.text, 0), 0u) << failure.text;
        // The size is compared first, so the subtraction in substr cannot fall below zero for a
        // short text.
        const bool traced = failure.text.size() > trace.size() &&
                            failure.text.substr(failure.text.size() - trace.size()) == trace;
        EXPECT_EQ(traced, c.traced) << failure.text;
        // Looks for a second trace after the first one, which would mean that two layers had each
        // added theirs. If there is none at all, at is npos, at + 1 wraps round to 0 and the
        // search runs over the whole text, again without a hit.
        const size_t at = failure.text.find("\nInternal process");
        EXPECT_EQ(failure.text.find("\nInternal process", at + 1), std::string::npos)
            << failure.text;
        EXPECT_EQ(doc().GetViewMode(), c.closed ? VIEW_MODE_NONE : VIEW_MODE_RECORD);
        EXPECT_EQ(WorkFileThere(), !c.closed);
        EXPECT_EQ(Data(), before);
        // Only the row that answers Yes comes here, as its failed save kept the file open.
        // Answering No now closes it, so the next round does not meet a program with unsaved
        // edits.
        if (!c.closed) {
            doc().Context()->organization = organization;
            boxes_.queue_answer(plat::kIdNo);
            EXPECT_TRUE(frame().close());
            EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
        }
    }
}

TEST_F(Close, TheProgramStaysOpenExactlyOnCancel) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    // close() answers false on Cancel, which is how Qt tells that the window refused, and the file
    // stays open. With Yes the same call saves and lets the window go.
    boxes_.queue_answer(plat::kIdCancel);
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    boxes_.queue_answer(plat::kIdYes);
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(edtest::Slurp(dir_ / "DATA.DAT").substr(0, 10), "0001ZETA  ");
}

}  // namespace

namespace {

// The Select Data File step done as the dialog does it: the layout analysed,
// the records copied into the work file (none for a new file), the context
// set; the labels, bars and records are the open road's.
class Opening : public App {
  protected:
    void SetUp() override {
        App::SetUp();
        // Set before Start, so Start leaves it alone and no file is opened on its own. The inner
        // hook replaces the Select Data File step, while the rest of the open is the program's own
        // code.
        app_->frameCreated = [this](editor::CMainFrame&) {
            app_->Commands()->selectDataFile = [this](editor::CMainFrame& frame,
                                                      const std::string& path,
                                                      const std::string& name, int* newFile) {
                chosen_ = path + "|" + name;
                // Returns before the document is touched, as a user's Cancel would leave it.
                if (cancel_) return 1;
                editor::CMainDoc& doc = frame.Document();
                tagDATAFILE_INF* c = doc.Context();
                // The members are read when a file is opened and not when the hook is installed. A
                // test may therefore change mode_, organization_ and the others after Prepared(),
                // and again between two opens.
                c->viewMode = mode_;
                c->EDITMODE = editMode_;
                c->organization = organization_;
                c->recordFormat = recordFormat_;
                // The information file is written anew at each open from the layout and the keys
                // of the moment, so changing those two members is enough to open another kind of
                // file.
                edtest::Spit(dir_ / "DATA.RDC", infofile::Build({layout_}, keys_));
                EXPECT_EQ(LGOpnAna(c, (dir_ / "DATA.RDC").c_str(), 0), 0);
                c->recordLength = c->layoutRecordLength = 10;
                c->AccessMode = 1;
                doc.SetKeysValid(1);  // as Select Data File's key check leaves it
                *newFile = !std::filesystem::exists(path);
                if (cobol_) {
                    // The records read through the record-access library,
                    // which keeps the data file open.
                    c->AccessMode = 0;
                    // A session that is already there is used again, since a test may open several
                    // files one after the other with the same document.
                    if (!c->recordAccessSession) {
                        EXPECT_EQ(LICobInit(c), 0);
                    }
                    const auto flags =
                        static_cast<uint8_t>(RecioOrganization(organization_) | 0x60);
                    EXPECT_GE(
                        LICobRead(c, flags, 1, 0, 10, 0, path.c_str(), (dir_ / "WT.DT1").c_str()),
                        0)
                        << c->messageText;
                    std::strcpy(c->workFileName, "WT.DT1");
                } else if (!*newFile) {
                    // The plain way reads the data file without the library and copies its records
                    // into WT.DT1. For a file that does not exist yet neither way of reading is
                    // taken, and the work file is left to the program.
                    editor::DataFileParams p;
                    p.dataFile = path;
                    p.backupFolder = dir_.str();
                    p.recordLength = 10;
                    EXPECT_EQ(doc.binaryIO.SetParams(&p), 0);
                    EXPECT_EQ(doc.binaryIO.Open(), 0);
                    EXPECT_GE(doc.binaryIO.ReadRecords(dir_ / "WT.DT1"), 0);
                    std::strcpy(c->workFileName, "WT.DT1");
                }
                return 0;
            };
        };
    }
    void Prepared() {
        // Starts without a file and then gives the document its folders, with the view mode set
        // back to none. This is the state of a program that is set up but has nothing open, from
        // which OnOpen can run.
        Start({});
        Prepare(doc());
        doc().Context()->viewMode = VIEW_MODE_NONE;
        std::strcpy(doc().Context()->testCasePath, dir_.str().c_str());
    }
    // The organisation code of the record-access library, by ORG_*.
    static int RecioOrganization(int organization) {
        // Indexed by the ORG_ value, which must lie between 0 and 4, as nothing checks the range
        // here.
        static const int kCodes[] = {0, 0, 1, 4, 2};
        return kCodes[organization];
    }
    // A COBOL file of count plain records written through the record-access
    // library (relative record numbers 1 to count).
    void BuildCobolFile(const std::string& path, int organization, int count) {
        editor::CMainDoc builder;
        tagDATAFILE_INF* c = builder.Context();
        ASSERT_EQ(LICobInit(c), 0);
        std::string work;
        const std::string records = edtest::PlainRecords(count);
        for (int i = 0; i < count; ++i) {
            unsigned char h[20];
            // Each record gets a slot header of 20 bytes in front of its 10 data bytes, so slot i
            // starts at byte 30 * i. The header carries the record length 10 and the relative
            // number i + 1.
            editor::PutSlotHeader(h, {10, 0, 0, static_cast<uint32_t>(i + 1), 8});
            work += std::string(reinterpret_cast<char*>(h), 20) + records.substr(10 * i, 10);
        }
        edtest::Spit(dir_ / "BUILD.DT1", work);
        // An older file of that name is removed first, so that the build starts with nothing
        // there. remove() does not mind if there is none.
        std::filesystem::remove(path);
        // Filled in by the library. The return value is what is checked, and the library's own
        // message text is printed if it is not 0.
        int32_t failures = 0;
        EXPECT_EQ(LICobBuild(c, static_cast<uint8_t>(RecioOrganization(organization) | 0x60), count,
                             10, 0, reinterpret_cast<const LICobKeyEntry*>(keys_.data()),
                             path.c_str(), (dir_ / "BUILD.DT1").c_str(), &failures),
                  0)
            << c->messageText;
        LICobTerm(c);
    }
    // DATA.DAT of count records of the organisation, which the next open takes
    // (an indexed file keyed on ID).
    void CobolDataFile(int organization, int count) {
        organization_ = organization;
        // The length 6 has to be given because the key description contains zero bytes, at which a
        // plain C string would end. It describes a key of 4 bytes at offset 0, the place of ID.
        keys_ = organization == ORG_INDEXED ? std::string("\0\0\4\0\0\0", 6) : "";
        BuildCobolFile(dir_ / "DATA.DAT", organization, count);
    }
    // Whether this process still holds path open.
    static bool HeldOpen(const std::string& path) {
        // On Linux each entry of this folder is a link to an open file. The form of read_symlink
        // with an error code is used because a descriptor can be gone before it is read, and that
        // must not end the search with an exception.
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (std::filesystem::read_symlink(e.path(), ec) == path) return true;
        }
        return false;
    }
    std::string chosen_;
    int cancel_ = 0;
    int mode_ = VIEW_MODE_TABLE;
    int editMode_ = EDIT_MODE_UPDATE;
    int organization_ = ORG_SEQUENTIAL;
    int recordFormat_ = 0;
    int cobol_ = 0;
    std::string keys_;
    infofile::Record layout_ = edtest::PlainLayout();
};

TEST_F(Opening, OpenShowsTheRecordsWithTheirPanes) {
    Prepared();
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(40));
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    // Shows what the select step was given: the full path first and then the bare name, joined by
    // a bar.
    EXPECT_EQ(chosen_, dir_ / "DATA.DAT|DATA.DAT");
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
    EXPECT_EQ(doc().records.Count(), 40);
    EXPECT_EQ(boxes_.count(), 0u);
    // The record format counts three labels for the same layout (R, ID and NAME). The group R has
    // no column of its own.
    EXPECT_EQ(doc().labels.Count(), 2);  // the group is left out of the table
    ASSERT_TRUE(frame().InputBar());
    EXPECT_TRUE(frame().InputBar()->isVisible());
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_EQ(frame().StatusPane(pane)->text().toStdString(),
                  (std::vector<std::string>{"SEQ", "FIX", "UPDT", "ASCII"})[pane]);
    EXPECT_TRUE(Enabled(32799));
    EXPECT_FALSE(Enabled(32771));
    frame().RefreshViews();
    Save(frame().grab().toImage(), "recbench-table");
}

// A file whose last record is cut short opens with that record filled up,
// and the user is told so (whole records open without a word: above).
class ShortLastRecord : public Opening, public ::testing::WithParamInterface<int> {};

TEST_P(ShortLastRecord, IsReportedWhenTheFileOpens) {
    cobol_ = GetParam();
    Prepared();
    if (cobol_ && !edtest::UseBuiltFileManager(dir_ / "reg"))
        GTEST_SKIP() << "ORVANE_BIN_DIR is not set; the file manager cannot be found";
    // Five whole records and three bytes make 53 bytes, so the sixth record is the short one and
    // the message must say 3 of 10.
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(5) + "ABC");
    boxes_.clear();
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    EXPECT_EQ(doc().records.Count(), 6);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              "The last record of the data file is shorter than the record length (3 of 10 "
              "bytes).\nIt is shown filled up to the record length.");
}

// Runs the test once with the plain reading and once with the record-access library, as each finds
// the short record in its own way.
INSTANTIATE_TEST_SUITE_P(Access, ShortLastRecord, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Cobol" : "Binary"; });

TEST_F(Opening, ADroppedFileOpensOnlyWhileNoneIsOpen) {
    Prepared();
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(5));
    auto drop = [this] {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir_ / "DATA.DAT"))});
        app_->Commands()->OnDrop(mime);
    };
    drop();
    EXPECT_EQ(chosen_, dir_ / "DATA.DAT|DATA.DAT");
    EXPECT_EQ(doc().records.Count(), 5);
    // Emptied so that the second drop can be seen to do nothing: with a file open the select step
    // must not even be reached.
    chosen_.clear();
    drop();
    EXPECT_EQ(chosen_, "");
    app_->Commands()->Execute(32798);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    // A path longer than 260 characters is taken whole, never cut into the
    // name of another file.
    const std::filesystem::path deep =
        std::filesystem::path(dir_.str()) / std::string(200, 'a') / std::string(100, 'b');
    // The two folder names alone take 301 characters with their separator, which is beyond 260,
    // while each single name stays below the usual limit of 255.
    std::filesystem::create_directories(deep);
    edtest::Spit(deep / "DATA.DAT", edtest::PlainRecords(3));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(deep / "DATA.DAT"))});
    app_->Commands()->OnDrop(mime);
    EXPECT_EQ(chosen_, (deep / "DATA.DAT").string() + "|DATA.DAT");
    EXPECT_EQ(doc().records.Count(), 3);
}

TEST_F(Opening, ADroppedFileInAFolderNamedInTheUsersLanguageOpensThatFile) {
    Prepared();
    int records = 1;
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = dir_ / name;
        std::filesystem::create_directories(folder);
        // Each round writes one record more than the round before, so the number of records tells
        // whether the file just dropped was opened and not one of an earlier round.
        edtest::Spit(folder + "/OLD.DAT", edtest::PlainRecords(++records));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(plat::path_to_qstring(folder + "/OLD.DAT"))});
        chosen_.clear();
        app_->Commands()->OnDrop(mime);
        EXPECT_EQ(chosen_, folder + "/OLD.DAT|OLD.DAT");
        EXPECT_EQ(doc().records.Count(), records);  // that file, not a new one
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
    // A folder named in CP932 bytes, which a file manager's URL escapes byte
    // by byte.
    const std::string folder = dir_ / "\x83\x5C\x95\x5C x";
    // Two bytes of this name are 0x5C, the backslash of ASCII. Code that took them for a separator
    // would cut the name in the middle of a character.
    std::filesystem::create_directories(folder);
    edtest::Spit(folder + "/OLD.DAT", edtest::PlainRecords(++records));
    QMimeData mime;
    // Built from percent-encoded bytes, because the name is not valid UTF-8 and would not survive
    // the way through a QString. The slash is left out of the encoding so that the folders stay
    // apart.
    mime.setUrls({QUrl::fromEncoded(
        "file://" + QByteArray::fromStdString(folder + "/OLD.DAT").toPercentEncoding("/"))});
    chosen_.clear();
    app_->Commands()->OnDrop(mime);
    EXPECT_EQ(chosen_, folder + "/OLD.DAT|OLD.DAT");
    EXPECT_EQ(doc().records.Count(), records);
    app_->Commands()->Execute(32798);
}

TEST_F(Opening, FoldersNotSetUpOpenNoDialog) {
    Prepared();
    doc().Context()->testCasePath[0] = '\0';
    app_->stopAllowed = 1;
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    EXPECT_EQ(app_->stopAllowed, 0);  // cleared on entry, and a missing folder keeps it clear
    doc().Context()->workFolder[0] = '\0';
    // The first folder is put back, so the second call can fail only on the work folder and must
    // show the other message.
    std::strcpy(doc().Context()->testCasePath, dir_.str().c_str());
    app_->stopAllowed = 1;
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    EXPECT_EQ(app_->stopAllowed, 0);
    // The select step was not reached in either call, which is what keeps the user from choosing a
    // file that could not be opened.
    EXPECT_EQ(chosen_, "");
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(
        boxes_.shown()[0].text,
        "41010:The information files (.RDC) folder is either not set up or appropriate access "
        "authority has not been set.\nPlease set up an information files (.RDC) folder to "
        "which you have authority in Environment Setup.");
    EXPECT_EQ(boxes_.shown()[1].text,
              "41011:The workfiles folder is either not set up or appropriate access authority has "
              "not been set.\nPlease set up a workfiles folder to which you have authority in "
              "Environment Setup.");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
}

TEST_F(Opening, CancelOpensNothingAndAllowsStopAgain) {
    Prepared();
    cancel_ = 1;
    app_->stopAllowed = 0;
    // The select step answers 1 here. The open then ends without a message and the program may be
    // ended again, unlike the case of a missing folder.
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(app_->stopAllowed, 1);
}

TEST_F(Opening, NewDataFileStartsWithOneAddedRecord) {
    Prepared();
    mode_ = VIEW_MODE_RECORD;
    edtest::Spit(dir_ / "OLD.DAT", "x");
    // Two answers for two runs of the command. The first names a file that exists and is refused,
    // the second one that does not. Each call of the chooser takes the front entry away.
    std::vector<std::string> answers = {dir_ / "OLD.DAT", dir_ / "NEW.DAT"};
    plat::set_file_dialog_answer([&answers](const plat::FileDialogRequest& r) {
        EXPECT_EQ(r.title, "Create Files");
        EXPECT_FALSE(r.open);  // the chooser takes a name that does not exist yet
        EXPECT_FALSE(r.must_exist);
        std::optional<std::string> a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    app_->Commands()->Execute(32805);  // an existing file is refused
    EXPECT_EQ(chosen_, "");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("The file already exists."), std::string::npos);
    app_->Commands()->Execute(32805);
    // The answer refers to the local vector, so it has to be removed before that vector ends.
    plat::set_file_dialog_answer(nullptr);
    EXPECT_EQ(chosen_, dir_ / "NEW.DAT|NEW.DAT");
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    EXPECT_EQ(doc().records.Count(), 1);
    const std::string work = edtest::Slurp(doc().workFile.GetWorkFileName());
    // One slot: 20 bytes of header and 10 of data. The record length is found at byte 0 and the
    // value 8 at byte 16, the same as in the headers BuildCobolFile writes.
    ASSERT_EQ(work.size(), 30u);
    EXPECT_EQ(work[0], 10);
    EXPECT_EQ(work[16], 8);
}

// A new name the file system cannot ask about gets its warning and opens
// nothing: a name longer than the file system takes, a path through a loop
// of links.
TEST_F(Opening, NewDataFileRefusesAPathTheFileSystemCannotTake) {
    Prepared();
    // A link that points to itself. Asking about a file below it fails with an error, which is not
    // the same answer as "does not exist".
    std::filesystem::create_directory_symlink(dir_ / "loop", dir_ / "loop");
    const struct {
        std::string path;
        const char* box;
    } cases[] = {
        {dir_ / (std::string(300, 'n') + ".DAT"),
         "41032:Cannot create the file because the fully-qualified filename is too long. \nEnter a "
         "shorter filename or change folders in the path to create a shorter fully-qualified "
         "filename."},
        {dir_ / "loop/NEW.DAT",
         "10205:The specified file name is not valid. \nSpecify another data file name."},
    };
    for (const auto& k : cases) {
        // Just the last 12 characters, since the first path is over 300 characters long and would
        // fill the test's output.
        SCOPED_TRACE(k.path.substr(k.path.size() - 12));
        boxes_.clear();
        plat::set_file_dialog_answer(
            [&k](const plat::FileDialogRequest&) { return std::optional<std::string>(k.path); });
        app_->Commands()->Execute(32805);
        plat::set_file_dialog_answer(nullptr);
        EXPECT_EQ(chosen_, "");
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, k.box);
        EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
}

// One row per kind of file. What differs is the value ID starts with and whether the user may
// change the record length, which goes together with the variable record format.
struct AddCase {
    const char* name;
    int organization, recordFormat;
    const char* id;  // record 1's ID afterwards
    bool lengthEditable;
};

class AddMode : public Opening, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddMode, PreparesTheFirstRecordForItsValues) {
    const AddCase& k = GetParam();
    Prepared();
    mode_ = VIEW_MODE_RECORD;
    editMode_ = EDIT_MODE_ADD;
    organization_ = k.organization;
    recordFormat_ = k.recordFormat;
    if (k.organization == ORG_INDEXED) keys_ = std::string("\0\0\4\0\0\0", 6);
    // NEW.DAT does not exist, so the select step reports a new file and the program itself has to
    // make the first record.
    app_->Commands()->OnOpen(dir_.str(), "NEW.DAT");
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    ASSERT_EQ(doc().records.Count(), 1);
    const editor::ClLabel* id = doc().labels.FindByName("ID");
    ASSERT_TRUE(id);
    EXPECT_EQ(FrameCell(1, id->seqNo), k.id);
    // The relative number is still 0 at this point, for a record that has not been saved yet.
    EXPECT_EQ(doc().records.GetByNo(1)->relativeNo, 0);
    editor::ClRecBar* bar = frame().RecBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->StatusText().toStdString(), "Status :    Add  ");
    EXPECT_EQ(bar->RecordNumberText().toStdString(), " Record Number : 1/1");
    EXPECT_EQ(bar->LengthField()->text().toStdString(), "10");
    // Enabled and read-only are checked together because the field has to show both in the same
    // way: a length that cannot be changed is greyed out as well as closed to typing.
    EXPECT_EQ(bar->LengthField()->isEnabled(), k.lengthEditable);
    EXPECT_EQ(bar->LengthField()->isReadOnly(), !k.lengthEditable);
}

INSTANTIATE_TEST_SUITE_P(Organizations, AddMode,
                         ::testing::Values(AddCase{"Sequential", ORG_SEQUENTIAL, 0, "0000", false},
                                           // the key is the user's to type
                                           AddCase{"Indexed", ORG_INDEXED, 0, "", false},
                                           AddCase{"RelativeVariable", ORG_RELATIVE, 1, "0000",
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Opening, AFailedOpenLetsGoOfTheDataFile) {
    Prepared();
    for (const int cobol : {0, 1}) {
        if (cobol && !edtest::UseBuiltFileManager(dir_ / "reg")) continue;
        SCOPED_TRACE(cobol);
        cobol_ = cobol;
        edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(5));
        // The records copied by the Select Data File step then go missing.
        app_->Commands()->selectDataFile = [this, step = app_->Commands()->selectDataFile](
                                               editor::CMainFrame& frame, const std::string& path,
                                               const std::string& name, int* newFile) {
            // step is a copy of the hook as it stood before. In the second round it is already the
            // wrapper of the first, so the check and the removal run twice; removing a file that
            // is gone is no error.
            const int rc = step(frame, path, name, newFile);
            // The data file must really be held at this point, or the check after the open that it
            // was let go would prove nothing.
            EXPECT_TRUE(HeldOpen(path));
            std::filesystem::remove(dir_ / "WT.DT1");
            return rc;
        };
        app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
        EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_NE(boxes_.shown()[0].text.find("Internal process error."), std::string::npos);
        EXPECT_FALSE(HeldOpen(dir_ / "DATA.DAT"));
        boxes_.clear();
    }
}

// The four panes name the organisation, the record format, the edit mode
// and the code of the opened file.
TEST_F(Opening, ThePanesNameTheFilesOrganisationFormatModeAndCode) {
    Prepared();
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(4));
    struct Case {
        int organization, recordFormat, editMode, code, jis8, utf8, littleEndian;
        const char* panes[4];
    };
    // For code 3 the name depends on the organisation. A line sequential file shows UTF8 if that
    // flag is set and otherwise UCS2 with its byte order. The other organisations go by the byte
    // order alone: the sequential row has the UTF8 flag set and still reads UnicodeBE. An unknown
    // code, here 7, leaves the pane empty.
    const Case cases[] = {
        {ORG_SEQUENTIAL, 0, EDIT_MODE_UPDATE, 0, 0, 0, 0, {"SEQ", "FIX", "UPDT", "ASCII"}},
        {ORG_LINE_SEQUENTIAL, 1, EDIT_MODE_VIEW, 1, 0, 0, 0, {"LINE", "VAR", "VIEW", "EUC"}},
        {ORG_SEQUENTIAL, 0, EDIT_MODE_UPDATE, 1, 1, 0, 0, {"SEQ", "FIX", "UPDT", "EUC/JIS8"}},
        {ORG_RELATIVE, 0, EDIT_MODE_UPDATE, 2, 0, 0, 0, {"REL", "FIX", "UPDT", "EBCDIC"}},
        {ORG_LINE_SEQUENTIAL,
         0,
         EDIT_MODE_UPDATE,
         3,
         0,
         1,
         0,
         {"LINE", "FIX", "UPDT", "Unicode/UTF8"}},
        {ORG_LINE_SEQUENTIAL,
         0,
         EDIT_MODE_UPDATE,
         3,
         0,
         0,
         0,
         {"LINE", "FIX", "UPDT", "Unicode/UCS2BE"}},
        {ORG_LINE_SEQUENTIAL,
         0,
         EDIT_MODE_UPDATE,
         3,
         0,
         0,
         1,
         {"LINE", "FIX", "UPDT", "Unicode/UCS2LE"}},
        {ORG_SEQUENTIAL, 0, EDIT_MODE_UPDATE, 3, 0, 1, 0, {"SEQ", "FIX", "UPDT", "UnicodeBE"}},
        {ORG_RELATIVE, 0, EDIT_MODE_UPDATE, 3, 0, 0, 1, {"REL", "FIX", "UPDT", "UnicodeLE"}},
        {ORG_SEQUENTIAL, 0, EDIT_MODE_UPDATE, 7, 0, 0, 0, {"SEQ", "FIX", "UPDT", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.panes[3]);
        organization_ = k.organization;
        recordFormat_ = k.recordFormat;
        editMode_ = k.editMode;
        tagDATAFILE_INF* c = doc().Context();
        // These four are set before the open because the select step of this fixture does not
        // touch them, while organisation, format and edit mode come from its members.
        c->InCodeMode = k.code;
        c->EucJis8Mode = k.jis8;
        c->LsqnUnicodeType = k.utf8;
        c->Ucs2EndianMode = k.littleEndian;
        app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
        ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE);
        for (int pane = 0; pane < 4; ++pane)
            EXPECT_EQ(frame().StatusPane(pane)->text().toStdString(), k.panes[pane]) << pane;
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
}

// Each recent-file command opens its own entry of the list (the folder and
// name of DataFolder<n> and DataFile<n>); an empty entry opens nothing.
TEST_F(Opening, EachRecentFileCommandOpensItsEntry) {
    Prepared();
    tagDATAFILE_INF* c = doc().Context();
    char* folders[5] = {c->recentFolder1, c->recentFolder2, c->recentFolder3, c->recentFolder4,
                        c->recentFolder5};
    char* files[5] = {c->recentFile1, c->recentFile2, c->recentFile3, c->recentFile4,
                      c->recentFile5};
    // Entry n gets its own file with n records, so both the name and the record count show which
    // entry was opened.
    for (int n = 0; n < 5; ++n) {
        const std::string name = "DATA" + std::to_string(n + 1) + ".DAT";
        edtest::Spit(dir_ / name, edtest::PlainRecords(n + 1));
        std::snprintf(folders[n], 260, "%s", dir_.str().c_str());
        std::snprintf(files[n], 260, "%s", name.c_str());
    }
    // The ids do not run on: entries 4 and 5 have numbers of their own, away from the first three,
    // so they cannot be worked out by counting up.
    const int ids[5] = {32772, 32773, 32774, 32803, 32804};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n + 1);
        chosen_.clear();
        app_->Commands()->Execute(ids[n]);
        const std::string name = "DATA" + std::to_string(n + 1) + ".DAT";
        EXPECT_EQ(chosen_, dir_ / name + "|" + name);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
        EXPECT_EQ(doc().records.Count(), n + 1);
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
    // Emptying only the name is enough: entry 5 then counts as missing although its folder is
    // still filled. OnLatestFile counts from 1.
    files[4][0] = '\0';
    chosen_.clear();
    app_->Commands()->OnLatestFile(5);
    EXPECT_EQ(chosen_, "");
}

// A file opened again in the record format starts on its first item, not
// on the item the editor was left on in the file before; the title names the
// file in the system code page.
TEST_F(Opening, AnOpenStartsOnTheFirstItemAndNamesTheFile) {
    Prepared();
    mode_ = VIEW_MODE_RECORD;
    const std::string name = "\x83\x66\x81\x5B\x83\x5E.DAT";  // a Shift_JIS name
    edtest::Spit(dir_ / name, edtest::PlainRecords(5));
    // Puts the name into the first recent entry after the normal step has run. The title is
    // expected to show this name converted from Shift_JIS, written below as UTF-8 bytes.
    app_->Commands()->selectDataFile = [this, step = app_->Commands()->selectDataFile](
                                           editor::CMainFrame& frame, const std::string& path,
                                           const std::string& file, int* newFile) {
        const int rc = step(frame, path, file, newFile);
        std::snprintf(frame.Document().Context()->recentFile1, 260, "%s", file.c_str());
        return rc;
    };
    // Taken once, because the view keeps the same editor through both opens. That is why its old
    // position could carry over from one file to the next.
    editor::ClInputEdit* edit = frame().DataView()->RecordEditor();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        app_->Commands()->OnOpen(dir_.str(), name);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << boxes_.count();
        EXPECT_EQ(frame().windowTitle(),
                  QString::fromUtf8("\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.DAT - Vesna Editor"));
        EXPECT_EQ(edit->ItemNo(), doc().labels.FindByName("ID")->seqNo);
        // Leaves the editor on NAME before the file is closed. The second round can then tell a
        // fresh start on ID from a position that was kept.
        frame().DataView()->PlaceRecordEditor(doc().labels.FindByName("NAME")->seqNo);
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
}

// In the View edit mode the fields of the input bar and the hexadecimal bar
// are read-only and grey from the open on; in the Update mode they take input.
TEST_F(Opening, TheViewEditModeOpensWithReadOnlyBars) {
    Prepared();
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(5));
    // Switches the hexadecimal bar on before the open, so that both bars are created by the open
    // itself.
    frame().HexEditBar = 1;
    for (const int mode : {EDIT_MODE_VIEW, EDIT_MODE_UPDATE}) {
        SCOPED_TRACE(mode);
        editMode_ = mode;
        app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
        ASSERT_TRUE(frame().InputBar() && frame().InputHexBar());
        // The two fields are of different classes, so each is cast to QLineEdit to fit into one
        // list.
        for (QLineEdit* field : {static_cast<QLineEdit*>(frame().InputBar()->Value()),
                                 static_cast<QLineEdit*>(frame().InputHexBar()->Field())}) {
            EXPECT_EQ(field->isReadOnly(), mode == EDIT_MODE_VIEW)
                << field->objectName().toStdString();
            EXPECT_EQ(field->palette().color(QPalette::Base),
                      mode == EDIT_MODE_VIEW ? QColor(192, 192, 192) : QColor(Qt::white));
        }
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
}

// A work file the document cannot take (here an indexed file's key reaches
// past the record length) ends the open with its message and trace, never
// silently, and the window is left as it was without a file.
TEST_F(Opening, AWorkFileThatCannotBeTakenIsReported) {
    Prepared();
    organization_ = ORG_INDEXED;
    keys_ = std::string("\6\0\4\0\0\0", 6);  // bytes 7 to 10
    edtest::Spit(dir_ / "DATA.DAT", edtest::PlainRecords(5));
    app_->Commands()->selectDataFile = [this, step = app_->Commands()->selectDataFile](
                                           editor::CMainFrame& frame, const std::string& path,
                                           const std::string& name, int* newFile) {
        const int rc = step(frame, path, name, newFile);
        // The length is cut to 8 after the select step has succeeded, so the fault shows up later.
        // The key takes bytes 7 to 10 and no longer fits into the record.
        frame.Document().Context()->recordLength = 8;
        return rc;
    };
    const QString title = frame().windowTitle();
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(
        boxes_.shown()[0].text.find(
            "\nInternal processCMainFrame::InitialData\nInternal functionCMainDoc::OpenWorkFile"),
        std::string::npos)
        << boxes_.shown()[0].text;
    // The data file was already open when the step failed, so the failing open has to release it.
    EXPECT_FALSE(HeldOpen(dir_ / "DATA.DAT"));
    EXPECT_FALSE(frame().InputBar());
    EXPECT_FALSE(frame().RecBar());
    EXPECT_EQ(frame().windowTitle(), title);
    frame().RefreshViews();
    Save(frame().grab().toImage(), "recbench-failed-open");
}

// The program's close saves: a new record whose key or relative number is
// taken is dropped with its message and the other changes are saved; a new
// record refused for another reason keeps the program open with its edits.
TEST_F(Opening, TheProgramsCloseDropsANewRecordWhoseKeyIsTaken) {
    Prepared();
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    struct Case {
        const char* name;
        int organization;
        const char* key;  // typed into the new record's key or number
        int result;       // of the close
        const char* box;  // shown after the save question
    };
    const Case cases[] = {
        {"relative, number taken", ORG_RELATIVE, "2", 0,
         "20035:Duplicate relative record number. \nThe duplicate record is ignored."},
        {"indexed, key taken", ORG_INDEXED, "2", 0,
         "20022:Duplicate key error. \n The duplicate record is ignored."},
        {"relative, number 0", ORG_RELATIVE, "0", 1,
         "20029:The relative record number is out of range. \nEnter a number between 1 and "
         "99999."},
    };
    // The records go through the record-access library, because it is the rebuild of the keyed or
    // numbered file that finds the taken key.
    cobol_ = 1;
    mode_ = VIEW_MODE_RECORD;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CobolDataFile(k.organization, 5);
        app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << boxes_.count();
        std::strcpy(doc().Context()->testCaseFileName, "DATA.RDC");
        auto type = [this](int item, const char* text) {
            frame().DataView()->PlaceRecordEditor(item);
            auto* edit = frame().DataView()->RecordEditor();
            edit->setText(text);
            // setText clears the field's modified mark, so it is set again by hand. Without it the
            // editor would hold a value that nobody had typed, and it would not be committed.
            edit->setModified(true);
        };
        const int name = doc().labels.FindByName("NAME")->seqNo;
        int key = doc().labels.FindByName("ID")->seqNo;
        // In a relative file the key is the record number, which is a label of its own. The loop
        // looks for it by its flag; for an indexed file ID is kept.
        for (int no = 1; no <= doc().labels.Count(); ++no)
            if (k.organization == ORG_RELATIVE && doc().labels.GetByNo(no)->isRelativeNo) key = no;
        // Record 1 changed, then a record added with a key already in use.
        type(name, "EDITED");
        app_->Commands()->Execute(32782);
        ASSERT_EQ(doc().records.Count(), 6);
        type(key, k.key);
        boxes_.clear();
        boxes_.queue_answer(plat::kIdYes);
        // Called directly and not through the window, because its result is what counts: 0 lets
        // the program end and 1 keeps it open.
        EXPECT_EQ(app_->Commands()->OnDocClose(), k.result);
        ASSERT_GE(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20017:");
        if (k.result != 0) {
            // Nothing is lost: the file stays open with both edits.
            ASSERT_EQ(boxes_.count(), 2u);
            EXPECT_EQ(boxes_.shown()[1].text, k.box);
            EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
            EXPECT_EQ(doc().records.Count(), 6);
            EXPECT_TRUE(doc().records.Last()->inserted);
            // The number 0 kept the file open, so it is closed here without saving before the loop
            // goes on to another case.
            boxes_.queue_answer(plat::kIdNo);
            app_->Commands()->Execute(32798);
            ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
            continue;
        }
        ASSERT_EQ(boxes_.count(), 2u) << boxes_.shown().back().text;
        EXPECT_EQ(boxes_.shown()[1].text, k.box);
        EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
        // The saved file: five records, the first one edited.
        editor::CMainDoc reader;
        tagDATAFILE_INF* c = reader.Context();
        ASSERT_EQ(LICobInit(c), 0);
        const auto flags = static_cast<uint8_t>(RecioOrganization(k.organization) | 0x60);
        EXPECT_EQ(LICobRead(c, flags, 1, 0, 10, 0, (dir_ / "DATA.DAT").c_str(),
                            (dir_ / "BACK.DT1").c_str()),
                  5)
            << c->messageText;
        LICobWrite(c, flags, 0, 0, 10, 0, nullptr, nullptr, nullptr);
        LICobTerm(c);
        const std::string back = edtest::Slurp(dir_ / "BACK.DT1");
        ASSERT_EQ(back.size(), 150u);
        // A slot takes 30 bytes with its header of 20, so record 1 has its data at byte 20 and
        // record 2 at byte 50. The first one carries the edit and the second is as it was.
        EXPECT_EQ(back.substr(20, 10), "0001EDITED");
        EXPECT_EQ(back.substr(50, 10), edtest::PlainRecords(5).substr(10, 10));
    }
}

// Copy on a keyed file commits the current record first; a new record moves
// to its key's place then, and the copy is made of that record, byte for
// byte, also the bytes no item covers.
TEST_F(Opening, AKeyedCopyIsMadeOfTheRecordTheCommitPlaced) {
    Prepared();
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    cobol_ = 1;
    mode_ = VIEW_MODE_RECORD;
    // With NAME cut to 4 bytes the items cover 8 of the 10 bytes. The last two belong to no item,
    // so copying item by item would lose them.
    layout_.items[2].digits = layout_.items[2].length = 4;  // NAME X(4): bytes 9-10 free
    CobolDataFile(ORG_INDEXED, 5);
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << boxes_.count();
    std::strcpy(doc().Context()->testCaseFileName, "DATA.RDC");
    auto type = [this](const char* item, const char* text) {
        frame().DataView()->PlaceRecordEditor(doc().labels.FindByName(item)->seqNo);
        auto* edit = frame().DataView()->RecordEditor();
        edit->setText(text);
        edit->setModified(true);
        EXPECT_EQ(edit->CommitValue(), 0);
    };
    app_->Commands()->Execute(32782);  // Add
    ASSERT_EQ(doc().records.Count(), 6);
    // Key 0 sorts before 0001, so when Copy commits this record it moves from the end to the
    // front. The copy must be made from there and not from whatever record now stands in the old
    // place.
    type("ID", "0");
    type("NAME", "NEWR");
    app_->Commands()->Execute(32783);  // Copy
    ASSERT_EQ(doc().records.Count(), 7) << (boxes_.count() ? boxes_.shown().back().text : "");
    type("ID", "9");
    boxes_.clear();
    boxes_.queue_answer(plat::kIdYes);
    // Both new records are saved here: the one with key 0 and its copy, which has been given key
    // 9.
    EXPECT_EQ(app_->Commands()->OnDocClose(), 0);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    editor::CMainDoc reader;
    tagDATAFILE_INF* c = reader.Context();
    ASSERT_EQ(LICobInit(c), 0);
    const auto flags = static_cast<uint8_t>(RecioOrganization(ORG_INDEXED) | 0x60);
    EXPECT_EQ(
        LICobRead(c, flags, 1, 0, 10, 0, (dir_ / "DATA.DAT").c_str(), (dir_ / "BACK.DT1").c_str()),
        7)
        << c->messageText;
    LICobWrite(c, flags, 0, 0, 10, 0, nullptr, nullptr, nullptr);
    LICobTerm(c);
    const std::string back = edtest::Slurp(dir_ / "BACK.DT1");
    ASSERT_EQ(back.size(), 7u * 30);
    const std::string added = back.substr(20, 10);
    EXPECT_EQ(added.substr(0, 8), "0000NEWR");
    // Slot 6, counted from 0, is the last of the seven and starts at byte 180. Its last two bytes
    // are compared with those of the original, as no item shows them.
    EXPECT_EQ(back.substr(6 * 30 + 20, 10), "0009NEWR" + added.substr(8));
}

// Font commits the record editor's value and checks the record length, but
// does not place a new keyed record: one whose key is taken stays where it
// was added, with its value, and no duplicate-key message comes up.
TEST_F(Opening, FontCommitsTheValueOfANewKeyedRecordWithoutPlacingIt) {
    Prepared();
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    cobol_ = 1;
    mode_ = VIEW_MODE_RECORD;
    CobolDataFile(ORG_INDEXED, 5);
    app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << boxes_.count();
    app_->Commands()->Execute(32782);  // Add
    ASSERT_EQ(doc().records.Count(), 6);
    const int id = doc().labels.FindByName("ID")->seqNo;
    frame().DataView()->PlaceRecordEditor(id);
    auto* edit = frame().DataView()->RecordEditor();
    // Typed as "2" but held as "0002" after the commit, since ID has four digits. That form is
    // equal to the key of record 2 and would be a duplicate if the record were placed.
    edit->setText("2");  // the key of record 2
    edit->setModified(true);
    int asked = 0;
    plat::set_font_dialog_answer([&](const plat::FontDialogRequest& r) {
        ++asked;
        plat::FontChoice c = r.initial;
        c.points = 12;
        return std::optional<plat::FontChoice>(c);
    });
    boxes_.clear();
    app_->Commands()->Execute(32796);
    plat::set_font_dialog_answer(nullptr);
    // The text after << is evaluated only when the check fails, and then there is at least one
    // box, so back() has something to return.
    EXPECT_EQ(boxes_.count(), 0u) << boxes_.shown().back().text;
    EXPECT_EQ(asked, 1);
    // Twelve points are 16 pixels at 96 dots per inch (12 * 96 / 72). The minus sign marks a
    // character height, as in a Windows LOGFONT.
    EXPECT_EQ(doc().displayLogFont.height, -16);
    ASSERT_EQ(doc().records.Count(), 6);
    const editor::ClRecord* added = doc().records.GetCurrentRecord();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->inserted);
    EXPECT_EQ(doc().records.currentNo, 6);
    EXPECT_EQ(FrameCell(6, id), "0002");
    EXPECT_FALSE(edit->isModified());

    // A record length the record bar refuses ends the command before the
    // font dialog.
    doc().Context()->recordFormat = 1;
    // The bar is refreshed after the record format has changed, so that its length field fits a
    // file with variable records before a value goes in.
    frame().UpdateRecBar(*added);
    QLineEdit* length = frame().RecBar()->LengthField();
    length->setText("999");
    length->setModified(true);
    boxes_.clear();
    plat::set_font_dialog_answer([&](const plat::FontDialogRequest& r) {
        ++asked;
        return std::optional<plat::FontChoice>(r.initial);
    });
    app_->Commands()->Execute(32796);
    plat::set_font_dialog_answer(nullptr);
    // Still 1 from the first half: the refused length of 999 for a record of 10 bytes stopped the
    // command before the dialog was asked for.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20034:");
    EXPECT_TRUE(doc().records.GetCurrentRecord()->inserted);
}

// The rules read from files of each organisation opened through the
// record-access library: the key flag marks an indexed file's key items and
// a relative file's record number, and a relative file keeps its last record
// number for the disk-space check of a save.
TEST_F(Opening, CommandRulesFollowTheOpenedFile) {
    Prepared();
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    struct Case {
        const char* name;
        int organization;
        bool firstIsKey;
    };
    const Case cases[] = {{"sequential", ORG_SEQUENTIAL, false},
                          {"line sequential", ORG_LINE_SEQUENTIAL, false},
                          {"relative", ORG_RELATIVE, true},
                          {"indexed", ORG_INDEXED, true}};
    cobol_ = 1;
    mode_ = VIEW_MODE_TABLE;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CobolDataFile(k.organization, 25);
        // A wrong value on purpose. Finding 0 for the files that are not relative shows that the
        // open wrote the number and did not just leave it alone.
        doc().relativeCountAtOpen = 99;
        app_->Commands()->OnOpen(dir_.str(), "DATA.DAT");
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
        ASSERT_EQ(doc().records.Count(), 25);
        EXPECT_EQ(doc().relativeCountAtOpen, k.organization == ORG_RELATIVE ? 25u : 0u);
        doc().gridCurrentItem = 1;  // the record number, else ID
        recbench::CommandState s = recbench::ReadCommandState(frame());
        EXPECT_EQ(s.organization, k.organization);
        EXPECT_EQ(s.records, 25);
        EXPECT_EQ(s.labelIsKey, k.firstIsKey);
        EXPECT_EQ(recbench::UpdateCommand(32823, s).enabled, !k.firstIsKey);
        EXPECT_EQ(recbench::UpdateCommand(32816, s).enabled, k.organization == ORG_INDEXED);
        // The last label is not a key in any of the four kinds, so the same file gives both
        // answers, depending on the item the grid stands on.
        doc().gridCurrentItem = doc().labels.Count();  // NAME, never a key
        s = recbench::ReadCommandState(frame());
        EXPECT_FALSE(s.labelIsKey);
        EXPECT_TRUE(recbench::UpdateCommand(32823, s).enabled);
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    }
}

TEST_F(Opening, AFailedFirstSlotEndsTheOpen) {
    Prepared();
    // Makes the very first write fail, which for a new file is the slot of its first record.
    plat::fault::fail_write_after(1);
    app_->Commands()->OnOpen(dir_.str(), "NEW.DAT");
    plat::fault::clear();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("Insufficient disk space."), std::string::npos);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    // The half-made work file must be gone as well. Its name is chosen by the program, so the test
    // looks at the extension of whatever is in the folder.
    for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
        EXPECT_NE(e.path().extension(), ".DT1") << e.path();
}

}  // namespace

namespace {

// A file of up to 131,072 bytes is held whole. Above that as many slots as fit into this size are
// held (131072 / 220 = 595), but not fewer than 100. The cell limit comes last and works out at
// 30,000 cells: 400 shown items allow 75 records and 1,000 allow 30. The number of records in the
// file is the upper bound.
TEST(RecordWindow, SizesByWorkFileSlotsAndShownItems) {
    struct Case {
        int64_t bytes;
        int slot, shown, count, window;
    } cases[] = {
        {1200, 30, 2, 40, 40},                  // a small file whole
        {131072, 1024, 2, 128, 128},            // 128 KB is still whole
        {100000 * 220LL, 220, 2, 100000, 595},  // 128 KB of slots
        {5000 * 2068LL, 2068, 2, 5000, 100},    // at least 100 records
        {5000 * 2068LL, 2068, 400, 5000, 75},   // the cell limit wins over 100
        {1200, 30, 1000, 40, 30},               // the cell limit of a small file
        {60 * 4000LL, 4000, 2, 60, 60},         // never more than the records
    };
    for (const Case& c : cases)
        EXPECT_EQ(recbench::RecordWindowSize(c.bytes, c.slot, c.shown, c.count), c.window)
            << c.bytes << " " << c.slot << " " << c.shown;
}

// The cell limit counts the items of the label list's cell window (at most
// 300 in the table format), not every label: 4,000 slots of 30 bytes with
// 400 labels hold 100 records, not 75.
TEST(RecordWindow, TheCellLimitCountsTheCellWindow) {
    plat::qtest::application();
    testsupport::ScratchFolder dir("window");
    const std::string work = dir / "WT.DT1";
    // 120,000 bytes, below the 131,072 up to which a file is held whole, so the cell limit alone
    // decides the results here.
    edtest::Spit(work, std::string(4000 * 30, '\0'));
    editor::CMainDoc doc;
    doc.Context()->recordLength = 10;
    doc.workFile.SetWorkFileName(work);
    for (int i = 0; i < 400; ++i) doc.labels.Append(std::make_unique<editor::ClLabel>());
    doc.labels.firstItem = 1;
    doc.labels.lastItem = 300;
    // Items 1 to 300 are 300 cells for each record, and 30,000 / 300 gives 100. Counting the 400
    // labels would give 75. The window from 101 to 250 has 150 items and so gives 200.
    EXPECT_EQ(recbench::HeldWindowSize(doc, 4000), 100);
    doc.labels.firstItem = 101;
    doc.labels.lastItem = 400;
    EXPECT_EQ(recbench::HeldWindowSize(doc, 4000), 100);
    doc.labels.lastItem = 250;  // 150 items in the window
    EXPECT_EQ(recbench::HeldWindowSize(doc, 4000), 200);
}

TEST_F(App, SwitchingFormatsKeepsTheEdits) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    // The switch has to commit the typed value before it takes the record format down, because the
    // editor that holds it goes out of use with that format.
    app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
    EXPECT_TRUE(frame().InputBar());
    EXPECT_FALSE(frame().RecBar());
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1").substr(20, 10), "0001ZETA  ");
    EXPECT_EQ(doc().records.heldCount, 40);
    EXPECT_FALSE(Enabled(32787));
    // The record the grid stands on is the one the record format must come up with, so it is set
    // to something other than the first.
    doc().gridCurrentRecord = 5;
    app_->Commands()->Execute(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    EXPECT_TRUE(frame().RecBar());
    EXPECT_FALSE(frame().InputBar());
    EXPECT_EQ(doc().records.currentNo, 5);
    EXPECT_EQ(FrameCell(5, 3), "N00005");
    // The input field starts on the first editable item, not on NAME,
    // where it was left.
    EXPECT_EQ(frame().DataView()->RecordEditor()->ItemNo(), 2);
}

TEST_F(App, ColumnCommandsToggleTheirCheckMarks) {
    Start({"DATA.DAT"});
    for (int id : {32800, 32801, 32788}) {
        ASSERT_TRUE(frame().Command(id)->isChecked()) << id;
        app_->Commands()->Execute(id);
        EXPECT_FALSE(frame().Command(id)->isChecked()) << id;
    }
    // One sum for three switches that are 0 or 1, so 0 means that each of them is off.
    EXPECT_EQ(frame().LevelNo + frame().Attribute + frame().SeqPos, 0);
    EXPECT_FALSE(frame().StaticView()->levelNo);
    app_->Commands()->Execute(32800);
    EXPECT_EQ(frame().LevelNo, 1);
    // The heading view keeps a copy of the switch, and it must follow both when the column goes
    // and when it comes back.
    EXPECT_TRUE(frame().StaticView()->levelNo);
}

TEST_F(App, HexadecimalEditBarCommandShowsAndHidesTheBar) {
    Start({"DATA.DAT"});
    ASSERT_EQ(frame().HexEditBar, 0);
    ASSERT_FALSE(frame().InputHexBar());
    app_->Commands()->Execute(32828);
    EXPECT_EQ(frame().HexEditBar, 1);
    EXPECT_TRUE(frame().InputHexBar());
    EXPECT_TRUE(frame().Command(32828)->isChecked());
    app_->Commands()->Execute(32828);
    EXPECT_EQ(frame().HexEditBar, 0);
    EXPECT_FALSE(frame().InputHexBar());
    EXPECT_FALSE(frame().Command(32828)->isChecked());
    // The bar and the dialog exclude each other. With the dialog chosen the command is off, and
    // running it by its id must do nothing either.
    frame().HexEditDialog = 1;  // editing in the dialog: the command is off
    app_->Commands()->Execute(32828);
    EXPECT_FALSE(frame().InputHexBar());
    EXPECT_FALSE(frame().Command(32828)->isEnabled());
}

TEST_F(App, FontCommandChangesTheDisplayFontWithinItsSizes) {
    Start({"DATA.DAT"});
    plat::FontDialogRequest asked;
    plat::set_font_dialog_answer([&](const plat::FontDialogRequest& r) {
        // The request is copied so that the limits and the starting size handed to the dialog can
        // be checked after the command has returned.
        asked = r;
        plat::FontChoice c = r.initial;
        c.points = 20;
        c.bold = true;
        return std::optional<plat::FontChoice>(c);
    });
    const int before = frame().DataView()->RecordEditor()->font().pixelSize();
    app_->Commands()->Execute(32796);
    EXPECT_EQ(asked.min_points, 6);
    EXPECT_EQ(asked.max_points, 26);
    EXPECT_EQ(asked.initial.points, 8);  // the default 11-pixel font
    // Twenty points are 26.67 pixels at 96 dots per inch, rounded to 27. The 11 pixels of the
    // default font are 8.25 points and were offered as 8.
    EXPECT_EQ(doc().displayLogFont.height, -27);
    EXPECT_EQ(doc().displayLogFont.weight, 700);
    EXPECT_GT(frame().DataView()->RecordEditor()->font().pixelSize(), before);

    // Cancel keeps the font.
    plat::set_font_dialog_answer(
        [](const plat::FontDialogRequest&) { return std::optional<plat::FontChoice>(); });
    app_->Commands()->Execute(32796);
    plat::set_font_dialog_answer(nullptr);
    EXPECT_EQ(doc().displayLogFont.height, -27);
    // The heading corner is wider than the window: the data pane keeps its
    // room and the scroll bar brings it into view.
    QApplication::processEvents();
    frame().RefreshViews();
    editor::ClSplit* split = frame().Splitter();
    ASSERT_GT(split->cornerWidth, split->width());
    auto* bar = split->findChild<QScrollBar*>("split-hbar");
    ASSERT_TRUE(bar && bar->isVisible());
    bar->setValue(bar->maximum());
    const QRect data = frame().DataView()->geometry();
    EXPECT_GE(data.left(), 0);
    EXPECT_LE(data.right(), split->width());
    // However wide the headings get, the data pane keeps at least a quarter of the splitter's
    // width. The scroll bar, set to its end, brings the pane inside the visible range.
    EXPECT_GE(data.width(), split->width() / 4);
    Save(frame().grab().toImage(), "record-font-20");
}

}  // namespace

namespace {

class SaveAs : public Close {
  protected:
    void SaveTo(const std::string& path) {
        // The path is captured by value and the answer is removed after the command, so nothing of
        // it is left for a later file dialog.
        plat::set_file_dialog_answer(
            [path](const plat::FileDialogRequest&) { return std::optional<std::string>(path); });
        app_->Commands()->Execute(32819);
        plat::set_file_dialog_answer(nullptr);
    }
};

TEST(ControlFiles, AreNamedAfterTheDataFileWithItsExtension) {
    // The extension is added to the full name and does not replace the old one, so NEW.DAT and
    // NEW.TXT in one folder do not share a control file. A slash at the end of the folder is not
    // doubled.
    EXPECT_EQ(recbench::ControlFilePath("/info", "NEW.DAT", ".RBX"), "/info/NEW.DAT.RBX");
    EXPECT_EQ(recbench::ControlFilePath("/info/", "NEW", ".RBF"), "/info/NEW.RBF");
}

TEST_F(SaveAs, WritesACopyAndKeepsTheOpenFile) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    // A leftover control file of an earlier NEW.DAT. The save must remove it, or it would be taken
    // to belong to the new file.
    edtest::Spit(dir_ / "NEW.DAT.RBF", "stale");
    TypeName("ZETA");
    SaveTo(dir_ / "NEW.DAT");
    EXPECT_EQ(edtest::Slurp(dir_ / "NEW.DAT"), "0001ZETA  " + before.substr(10));
    // The copy has the typed value while the open file keeps its old content, as its own save has
    // not been asked for.
    EXPECT_EQ(Data(), before);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    EXPECT_TRUE(WorkFileThere());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "NEW.DAT.RBX"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.DAT.RBF"));
    EXPECT_EQ(edtest::Slurp(dir_ / "DATA.RDC").size() > 0, true);
}

// A value typed in the hexadecimal bar of the table format and not yet
// entered reaches the file by each road that saves it.
TEST_F(SaveAs, AHexadecimalBarEditIsSavedByEveryRoad) {
    for (const char* road : {"save and close", "close, yes", "program close, yes", "save as"}) {
        SCOPED_TRACE(road);
        const std::string way = road;
        app_.reset();
        app_ = std::make_unique<CMainApp>();
        app_->programFolder = dir_.str();
        std::filesystem::remove(dir_ / "NEW.DAT");
        Start({"DATA.DAT"}, VIEW_MODE_TABLE);
        const std::string before = Data();
        // The bar's setting is kept from the run before: off, then on again.
        for (int i = 0; i < 2 && !frame().InputHexBar(); ++i) app_->Commands()->Execute(32828);
        ASSERT_TRUE(frame().InputHexBar());
        QLineEdit* hex = frame().InputHexBar()->Field();
        // The bar shows the bytes of ID in hexadecimal: 30303031 is the text 0001 in ASCII. Typing
        // 39303031 makes it 9001.
        ASSERT_EQ(hex->text(), "30303031");
        hex->setFocus();
        hex->selectAll();
        QTest::keyClicks(hex, "39303031");
        // The value is still just text in the field. Each road below has to commit it without an
        // Enter from the user.
        ASSERT_TRUE(hex->isModified());
        boxes_.clear();
        if (way == "save and close") {
            AcceptConfirmation();
            app_->Commands()->Execute(32778);
        } else if (way == "close, yes") {
            boxes_.queue_answer(plat::kIdYes);
            AcceptConfirmation();
            app_->Commands()->Execute(32798);
        } else if (way == "program close, yes") {
            boxes_.queue_answer(plat::kIdYes);
            AcceptConfirmation();
            EXPECT_TRUE(frame().close());
        } else {
            SaveTo(dir_ / "NEW.DAT");
            // Save As puts the edit into the copy and leaves the open file alone. The file is then
            // saved and closed as well, so that the checks after the branches hold for this road
            // too.
            EXPECT_EQ(edtest::Slurp(dir_ / "NEW.DAT"), "9001N00001" + before.substr(10));
            EXPECT_EQ(Data(), before);
            AcceptConfirmation();
            app_->Commands()->Execute(32778);
        }
        EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
        EXPECT_EQ(Data(), "9001N00001" + before.substr(10));
        plat::qtest::take_unanswered();
        // The original content is put back, so the next road starts from the same file.
        edtest::Spit(dir_ / "DATA.DAT", before);
    }
}

TEST_F(SaveAs, TheOpenFileUnderAnotherSpellingIsRefused) {
    Start({"DATA.DAT"});
    const std::string before = Data();
    std::filesystem::create_directory(dir_ / "sub");
    std::filesystem::create_symlink(dir_ / "DATA.DAT", dir_ / "LINK.DAT");
    TypeName("ZETA");
    // The three paths reach the open file through a parent folder, a dot and a symbolic link.
    // Comparing the names as text would miss them all and write over the open file.
    for (const std::string& path :
         {dir_ / "sub/../DATA.DAT", dir_ / "./DATA.DAT", dir_ / "LINK.DAT"}) {
        boxes_.clear();
        SaveTo(path);
        ASSERT_EQ(boxes_.count(), 1u) << path;
        EXPECT_EQ(boxes_.shown()[0].text,
                  "10206:The specified file is already open in Vesna Editor. \n Specify another "
                  "data file name.")
            << path;
        EXPECT_EQ(Data(), before) << path;
    }
}

TEST_F(SaveAs, ControlFilesAnotherProgramHoldsAreRefused) {
    Start({"DATA.DAT"});
    for (const char* held : {"NEW.DAT.RBX", "NEW.DAT.RBF", "NEW.DAT.RBY"}) {
        SCOPED_TRACE(held);
        edtest::Spit(dir_ / held, "held");
        plat::File holder;
        // The handle is kept open while the save runs, which is how another program using the file
        // looks to the editor.
        ASSERT_TRUE(holder.open(dir_ / held, plat::Access::kRead, plat::Share::kDenyNone,
                                plat::Disposition::kOpenExisting));
        boxes_.clear();
        boxes_.queue_answer(plat::kIdYes);  // the information file may be replaced
        SaveTo(dir_ / "NEW.DAT");
        // The last box is taken, as a question about the information file may come before it. The
        // check on NEW.DAT shows that the refusal comes before anything is written.
        EXPECT_EQ(boxes_.shown().back().text,
                  "10207:The specified file is being used by another application. \nClose the "
                  "application that is using the file, or specify another data file name.");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.DAT"));
        EXPECT_EQ(edtest::Slurp(dir_ / held), "held");
        // Let go and removed at the end of each round, so that a single control file is held in
        // the next one.
        holder.close();
        std::filesystem::remove(dir_ / held);
    }
}

TEST_F(SaveAs, TheInformationFileIsNotRemovedByItsOwnCopy) {
    Start({"DATA.DAT"});
    const std::string info = edtest::Slurp(dir_ / "DATA.RDC");
    doc().subDocument.otherDataPath = dir_ / "DATA.DAT";
    // The target is the file itself under another spelling. If it were treated as a different one,
    // clearing the target before the copy would destroy the source.
    doc().subDocument.otherTestCasePath = dir_ / "./DATA.RDC";
    doc().TestcaseSave(0, 1);
    EXPECT_EQ(edtest::Slurp(dir_ / "DATA.RDC"), info);
}

}  // namespace

namespace {

TEST_F(App, SelectItemsTakesTheChosenRecordDescription) {
    Start({"DATA.DAT"});
    // A second description S of the same record: CODE (2 digits) and REST.
    const infofile::Record other{10,
                                 {{1, 1, "S", ' ', 'F', false, true, 0, 10, 0, 10},
                                  {2, 5, "CODE", ' ', 'Q', false, false, 0, 2, 0, 2},
                                  {3, 5, "REST", ' ', 'B', false, false, 0, 8, 2, 8}},
                                 {}};
    edtest::Spit(dir_ / "DATA.RDC", infofile::Build({edtest::PlainLayout(), other}));
    // The document reads the new information file here, so that both descriptions are there for
    // the dialog to offer. Until one is chosen, the labels on show are still those of the first.
    ASSERT_EQ(LGOpnAna(doc().Context(), (dir_ / "DATA.RDC").c_str(), 0), 0);
    // A copy and not a reference, as the document replaces its own vector when the description
    // changes.
    const std::vector<unsigned char> initialBefore = doc().workFile.InitialRecord();
    plat::qtest::when_modal([](QWidget* dlg) {
        auto* format = plat::qtest::control<QComboBox>(dlg, 1026);
        ASSERT_TRUE(format);
        ASSERT_EQ(format->count(), 2);
        format->setCurrentIndex(1);
        auto* list = plat::qtest::control<QListWidget>(dlg, 1154);
        ASSERT_TRUE(list);
        // Selects each item except the group S, found by the blank in front of its name in the
        // list.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(!list->item(i)->text().contains(" S"));
        QMetaObject::invokeMethod(dlg, "accept");
    });
    app_->Commands()->Execute(32789);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(doc().Context()->layoutIndex, 1);
    EXPECT_EQ(doc().labels.FindByName("ID"), nullptr);
    EXPECT_NE(doc().labels.FindByName("CODE"), nullptr);
    EXPECT_NE(doc().labels.FindByName("REST"), nullptr);
    int code = 0;
    for (int no = 1; no <= doc().labels.Count(); ++no)
        if (doc().labels.GetByNo(no) == doc().labels.FindByName("CODE")) code = no;
    // The record still starts with 0001, and CODE covers its first two bytes, so the cell shows
    // 00.
    EXPECT_EQ(FrameCell(1, code), "00");
    // New records take the initial values of the description now in use.
    EXPECT_NE(doc().workFile.InitialRecord(), initialBefore);
    EXPECT_EQ(std::string(doc().workFile.InitialRecord().begin(),
                          doc().workFile.InitialRecord().begin() + 2),
              "00");
}

TEST_F(App, SelectItemsShowsThePickedItemsAndKeepsTheEdit) {
    Start({"DATA.DAT"});
    TypeName("ZETA");
    // Cancel changes nothing.
    plat::qtest::when_modal([](QWidget* dlg) { QMetaObject::invokeMethod(dlg, "reject"); });
    // The dialog is left by Cancel first, to show that opening it does not count as a change of
    // the items.
    app_->Commands()->Execute(32789);
    EXPECT_EQ(frame().changed, 0);
    // Only ID stays shown.
    plat::qtest::when_modal([](QWidget* dlg) {
        auto* list = plat::qtest::control<QListWidget>(dlg, 1154);
        ASSERT_TRUE(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(list->item(i)->text().contains("ID"));
        QMetaObject::invokeMethod(dlg, "accept");
    });
    app_->Commands()->Execute(32789);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(frame().changed, 1);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    // NAME is no longer shown, but the value typed into it was committed before the items changed
    // and is in the work file.
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1").substr(20, 10), "0001ZETA  ");
    EXPECT_EQ(doc().labels.FindByName("NAME"), nullptr);
    EXPECT_NE(doc().labels.FindByName("ID"), nullptr);
}

// Select Items renumbers the shown items: the record editor starts again on
// the first item it may edit, never on the item that now has its old number.
// The column commands and the Hexadecimal Edit bar commit the record
// editor's value alone: a record length typed in the record bar is not
// checked by them.
TEST_F(App, ViewCommandsCommitTheRecordEditorAlone) {
    Start({"DATA.DAT"});
    doc().Context()->recordFormat = 1;
    ASSERT_TRUE(frame().RecBar());
    QLineEdit* length = frame().RecBar()->LengthField();
    // This length would be refused if it were checked, since the records have 10 bytes. No message
    // box during the loop therefore means that the commands left the field alone.
    length->setText("999");
    length->setModified(true);
    TypeName("ZETA");
    for (const int id : {32800, 32801, 32788, 32828}) {
        SCOPED_TRACE(id);
        const bool checked = frame().Command(id)->isChecked();
        boxes_.clear();
        app_->Commands()->Execute(id);
        EXPECT_EQ(boxes_.count(), 0u) << boxes_.shown().back().text;
        // The check mark must have changed, which shows that the command ran to its end and was
        // not quietly dropped.
        EXPECT_NE(frame().Command(id)->isChecked(), checked);
    }
    EXPECT_EQ(FrameCell(1, 3), "ZETA");
    EXPECT_EQ(length->text(), "999");
}

TEST_F(App, SelectItemsPutsTheRecordEditorOnTheFirstShownItem) {
    Start({"DATA.DAT"});
    infofile::Record layout{10, {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10}}, {}};
    // Five items A to E of two bytes each, lying one after the other from offset 0 to offset 8, so
    // that together they fill the record of 10 bytes.
    for (int i = 0; i < 5; ++i)
        layout.items.push_back(
            {i + 2, 5, std::string(1, char('A' + i)), ' ', 'B', false, false, 0, 2, 2 * i, 2});
    edtest::Spit(dir_ / "DATA.RDC", infofile::Build({layout}));
    ASSERT_EQ(LGOpnAna(doc().Context(), (dir_ / "DATA.RDC").c_str(), 0), 0);
    auto select = [this](const char* left) {
        plat::qtest::when_modal([left](QWidget* dlg) {
            auto* list = plat::qtest::control<QListWidget>(dlg, 1154);
            ASSERT_TRUE(list);
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(!list->item(i)->text().contains(left));
            QMetaObject::invokeMethod(dlg, "accept");
        });
        app_->Commands()->Execute(32789);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    };
    auto editorItem = [this] {
        // Compares by name, because hiding an item shifts the numbers of those after it and the
        // same number then means another item.
        const editor::ClLabel* l =
            doc().labels.GetByNo(frame().DataView()->RecordEditor()->ItemNo());
        return l ? l->name : std::string();
    };
    // No entry contains this text, so each of them gets selected and the test starts with all the
    // items shown.
    select("no item");
    ASSERT_NE(doc().labels.FindByName("B"), nullptr);
    int b = 0;
    for (int no = 1; no <= doc().labels.Count(); ++no)
        if (doc().labels.GetByNo(no)->name == "B") b = no;
    frame().DataView()->PlaceRecordEditor(b);
    ASSERT_EQ(editorItem(), "B");
    // Leaves out A alone. B moves up to its place and is the first item that can be edited, so the
    // editor must end up on it.
    select(" A");
    ASSERT_EQ(doc().labels.FindByName("A"), nullptr);
    EXPECT_EQ(editorItem(), "B");
}

}  // namespace
