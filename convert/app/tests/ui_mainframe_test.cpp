// The main window and its commands offscreen: summary, open and save,
// Convert with its questions, Preview, Display Errors, the layout program.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app.h"
#include "appcore.h"
#include "hvcommon/settings.h"
#include "mainframe.h"
#include "platform/keystate.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "testsupport/text_util.h"
#include "ui_support.h"
#include "wizard_ui.h"

namespace fs = std::filesystem;
using convtest::Crlf;

namespace recshift {
namespace {

// Gives each test a shown main window with an empty document and a layout file a.lay for 4-byte
// records. A test writes a job with Job, opens it in frame_ and then reads the summary through
// List, the message boxes through the presenter, or the files on disk.
class MainFrameTest : public rstest::UiTest {
  protected:
    // The base class goes first because WriteFile needs its test folder. a.lay has to be there
    // before a job is opened, as each job written by Job names it.
    void SetUp() override {
        UiTest::SetUp();
        WriteFile("a.lay", rstest::kLayout4);
        frame_ = std::make_unique<CHVPFrame>();
        frame_->resize(800, 600);
        frame_->NewDocument();
        frame_->show();
        QApplication::processEvents();
    }
    // A test may leave the document changed; clearing the flag keeps the save question from coming
    // up while the window goes away. The window is destroyed before the base class takes down what
    // it set up.
    void TearDown() override {
        frame_->Document().SetModifiedFlag(false);
        frame_.reset();
        UiTest::TearDown();
    }
    // Writes a job file without opening it. Both sides use fixed records of 4 bytes, so ABCDEFGH
    // is two records. Relative names are resolved against CURRENT-DIR, the test folder, even when
    // the job itself is written to a subfolder. Lines in extra come last, and each needs its own
    // line feed.
    void Job(const std::string& name, const std::string& in, const std::string& out,
             const std::string& extra = "") {
        WriteFile(
            name,
            Crlf("CONTROL-VER=3\nCURRENT-DIR=" + dir_ +
                 "\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\n"
                 "ERR-MAX=100\nIN-CODE=SJIS\nIN-FNAME=" +
                 in +
                 "\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\nIN-FTYPE=BINARY\n"
                 "OUT-CODE=SJIS\nOUT-FNAME=" +
                 out + "\nOUT-RATTR=FREC\nOUT-RECL=4\nOUT-DTYPE=DATA\nOUT-FTYPE=BINARY\n" + extra));
    }
    QTableWidget* List() { return frame_->View()->List(); }
    // Lists what is in the work folder at this moment, in no fixed order. The folder must exist,
    // because directory_iterator throws otherwise.
    std::vector<std::string> WorkFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Path("work")))
            names.push_back(e.path().filename());
        return names;
    }
    // Held by pointer so that a test can replace the window halfway and TearDown can destroy it at
    // a chosen point.
    std::unique_ptr<CHVPFrame> frame_;
};

TEST_F(MainFrameTest, SummaryOfNoJobAndOfAnOpenedJob) {
    EXPECT_EQ(List()->columnCount(), 2);
    EXPECT_EQ(List()->rowCount(), 0);
    EXPECT_EQ(List()->horizontalHeaderItem(1)->text(), "Setup Value");
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE_AS)->isEnabled());
    EXPECT_FALSE(plat::qtest::control<QPushButton>(frame_.get(), ID_CONVERT)->isEnabled());
    rstest::Shot(frame_.get(), "mainframe_empty");
    Job("job.cif", "in.dat", "out.dat", "AMEND1=5F00\n");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    // Rows are addressed by position below: row 11 is the input file name and row 29, the last of
    // the 30, shows the AMEND1 value, where 5F00 appears as 0x5F. A row added to the summary moves
    // these numbers.
    ASSERT_EQ(List()->rowCount(), 30);
    EXPECT_EQ(List()->item(11, 1)->text(), "in.dat");
    EXPECT_EQ(List()->item(29, 1)->text(), "0x5F");
    EXPECT_TRUE(plat::qtest::control<QPushButton>(frame_.get(), ID_CONVERT)->isEnabled());
    EXPECT_TRUE(frame_->Action(ID_FILE_SAVE_AS)->isEnabled());
    // A job that was just opened has no changes, so Save is off while Save As is on.
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE)->isEnabled());
    rstest::Shot(frame_.get(), "mainframe_job");
    // Save As writes the job; Open reads it back.
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest& r) {
        EXPECT_FALSE(r.open);
        return std::optional<std::string>(Path("copy.cif"));
    });
    frame_->RunCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(fs::exists(Path("copy.cif")));
    // Save As remembers the folder of the chosen file, and the Open dialog below must start in it.
    EXPECT_EQ(CHVPApp::Instance().lastFolder, dir_);
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest& r) {
        EXPECT_TRUE(r.open);
        EXPECT_EQ(r.folder, dir_);
        return std::optional<std::string>(Path("copy.cif"));
    });
    frame_->RunCommand(ID_FILE_OPEN);
    EXPECT_EQ(frame_->Document().GetPathName(), Path("copy.cif"));
    // The amendment is still there after being written to copy.cif and read back.
    EXPECT_EQ(List()->item(29, 1)->text(), "0x5F");
}

TEST_F(MainFrameTest, TheSummaryShowsFoldersAndFilesAsTheyAreNamed) {
    // Neither data file exists; opening a job reads the job and its layout, so names alone are
    // enough here.
    Job("job.cif", "Données 😀/in.dat", "日本 語/out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    std::vector<QString> shown;  // the values of the rows that name a folder or file
    for (int r = 0; r < List()->rowCount(); ++r) {
        const QString label = List()->item(r, 0)->text();
        // Three labels give four values, because File Name occurs once for the input and once for
        // the output. They are collected in row order, which the expected list follows.
        if (label == "  Default Folder" || label == "  File Name" ||
            label == "  Conversion Error Storage File")
            shown.push_back(List()->item(r, 1)->text());
    }
    const std::vector<QString> expected = {plat::path_to_qstring(dir_),
                                           plat::path_to_qstring("Données 😀/in.dat"),
                                           plat::path_to_qstring("日本 語/out.dat"), "job.err"};
    EXPECT_EQ(shown, expected);
}

TEST_F(MainFrameTest, AtTheDefaultSizeEveryToolAndTheWholeSummaryShow) {
    Job("job.cif", "in.dat", "out.dat", "AMEND1=5F00\n");
    // As the program starts on a file: the window placed without stored
    // values (600 x 450) and shown, then the job opened.
    frame_->Document().SetModifiedFlag(false);
    // The new window is built before the assignment destroys the old one, so both exist for a
    // moment. Unlike in SetUp, nothing resizes it, so the size checked next is the window's own
    // default.
    frame_ = std::make_unique<CHVPFrame>();
    ASSERT_EQ(frame_->size(), QSize(600, 450));
    frame_->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    QApplication::processEvents();
    rstest::Shot(frame_.get(), "mainframe_600");
    // No tool hides behind the bar's extension button.
    auto* bar = frame_->findChild<QToolBar*>("toolbar128");
    ASSERT_NE(bar, nullptr);
    // Qt gives the extension button this object name. The loop also passes when the bar has no
    // such button, so the Help tool is checked for being visible as well.
    for (auto* extension : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
        EXPECT_FALSE(extension->isVisible());
    EXPECT_TRUE(bar->widgetForAction(frame_->Action(ID_HELP_TOPICS))->isVisible());
    EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
    // The View menu names the bar as the menu of the program does.
    EXPECT_EQ(bar->toggleViewAction()->text(), "&Toolbar");
    // QToolBar copies its window title to the toggle action by default, so the two texts can
    // differ only when the action gets its own after the title.
    EXPECT_EQ(bar->windowTitle(), "Main");
}

TEST_F(MainFrameTest, NewSetupCancelKeepsTheJobAndReopenReadsTheDisk) {
    Job("job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    frame_->Document().SetModifiedFlag();
    // The answer has to be queued before the command, which asks and acts on it in one call.
    presenter_.queue_answer(plat::kIdCancel);
    frame_->RunCommand(ID_NEW_SETUP);  // no wizard may open: nothing answers it
    EXPECT_EQ(LastText(), "Save changes to job.cif?");
    EXPECT_TRUE(frame_->Document().IsLoaded());
    EXPECT_TRUE(frame_->Document().IsModified());
    // The same file opened again is read again.
    frame_->Document().SetModifiedFlag(false);
    Job("job.cif", "other.dat", "out.dat");
    // The path is the one already open, so a document that kept its loaded job for an unchanged
    // path would still show in.dat.
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    EXPECT_EQ(List()->item(11, 1)->text(), "other.dat");
}

TEST_F(MainFrameTest, ConvertAsksBeforeReplacingAndBeforeDeletingTheErrorFile) {
    for (const char* n : {"a1", "a2", "a3"}) {
        WriteFile(std::string(n) + ".dat", "ABCD");
        WriteFile(std::string(n) + ".out", "old!");
    }
    // The output is just an extension, so each input gets its own file: a1.dat goes to a1.out,
    // a2.dat to a2.out and a3.dat to a3.out.
    Job("job.cif", Path("a?.dat"), ".out");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    // No for the first, Overwrite All for the second: the third is not asked.
    int asked = 0;
    plat::qtest::when_modal([&](QWidget* w) {
        ++asked;
        // The handler for the second question is registered before the first is answered, because
        // the click lets the conversion run on to the next file within the same command.
        plat::qtest::when_modal([&](QWidget* second) {
            ++asked;
            plat::qtest::control<QPushButton>(second, 1050)->click();
        });
        plat::qtest::control<QPushButton>(w, 1046)->click();
    });
    frame_->RunCommand(ID_CONVERT);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadFile(Path("a1.out")), "old!");
    EXPECT_EQ(ReadFile(Path("a2.out")), "ABCD");
    EXPECT_EQ(ReadFile(Path("a3.out")), "ABCD");
    // The job must still hold the pattern after the run and not the name of the last input, or a
    // second Convert would take one file instead of three.
    EXPECT_STREQ(frame_->Document().Job().in.fileName, Path("a?.dat").c_str());
    EXPECT_TRUE(frame_->isEnabled());

    // An existing error file asks 218; Cancel converts nothing.
    WriteFile("job.err", "old errors");
    // Put back to the old text so that an unchanged file proves that nothing was converted.
    WriteFile("a2.out", "old!");
    // Two kinds of question are answered here: the error file question is a message box and takes
    // the queued Cancel, while the replace question is a dialog and gets Overwrite All. With that
    // answer a2.out would be replaced if Cancel did not stop the run.
    presenter_.queue_answer(plat::kIdCancel);
    plat::qtest::when_modal(
        [&](QWidget* w) { plat::qtest::control<QPushButton>(w, 1050)->click(); });
    frame_->RunCommand(ID_CONVERT);
    EXPECT_EQ(LastText(), "Error file already exists. Do you want to delete this file?");
    EXPECT_EQ(ReadFile(Path("a2.out")), "old!");
    EXPECT_EQ(ReadFile(Path("job.err")), "old errors");
}

TEST_F(MainFrameTest, NoToReplacingAJoinedOutputSkipsThatInputAndGoesOn) {
    WriteFile("b1.dat", "ABCD");
    WriteFile("b2.dat", "EFGH");
    // A full output name with a wildcard input joins the inputs in one file, unlike the bare
    // extension in the test above.
    Job("job.cif", Path("b?.dat"), "all.out");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    // The buttons of the replace question: 1051 Yes, 1046 No.
    const struct {
        std::vector<int> answers;
        const char* output;
    } cases[] = {
        {{1046, 1051}, "EFGH"},  // the second input starts the output again
        {{1046, 1046}, "old!"},  // both skipped: the old output stays
        {{1051}, "ABCDEFGH"},    // the second input is appended, not asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        WriteFile("all.out", "old!");
        // Drops the boxes of the previous case, so that the search for an I/O error below sees
        // those of this run.
        presenter_.clear();
        size_t asked = 0;
        // The handler registers itself again by name, which needs a std::function, as a lambda
        // held in auto cannot refer to itself while it is being defined.
        std::function<void(QWidget*)> answer = [&](QWidget* w) {
            const int button = c.answers[asked++];
            // Registered again only while answers are left, and before the click that lets the
            // next question come up. With the single answer 1051 asked is already 1, so no handler
            // waits and none is expected to be needed.
            if (asked < c.answers.size()) plat::qtest::when_modal(answer);
            plat::qtest::control<QPushButton>(w, button)->click();
        };
        plat::qtest::when_modal(answer);
        frame_->RunCommand(ID_CONVERT);
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(ReadFile(Path("all.out")), c.output);
        for (const auto& box : presenter_.shown())
            EXPECT_EQ(box.text.find("File I/O error"), std::string::npos) << box.text;
        EXPECT_TRUE(frame_->isEnabled());
    }
}

TEST_F(MainFrameTest, FailingPreviewLeavesNoTemporaryFiles) {
    Job("job.cif", "missing.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    // The work folder must be empty beforehand, or the check after the preview would say nothing
    // about it.
    ASSERT_TRUE(WorkFiles().empty());
    frame_->RunCommand(ID_PREVIEW);
    // The text after << is evaluated only when the check fails, and then the list has at least one
    // name, so front is valid.
    EXPECT_TRUE(WorkFiles().empty()) << WorkFiles().front();
    EXPECT_TRUE(frame_->isEnabled());
    EXPECT_FALSE(fs::exists(Path("out.dat")));
}

TEST_F(MainFrameTest, PreviewShowsTheRecordsAndRemovesItsTemporaryFiles) {
    WriteFile("in.dat", "ABCDEFGH");
    Job("job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    bool shown = false;
    plat::qtest::when_modal([&](QWidget* w) {
        shown = true;
        // The main window is locked while the preview is open and must be usable again once it
        // closes.
        EXPECT_FALSE(frame_->isEnabled());
        rstest::Shot(w, "preview");
        w->close();
    });
    frame_->RunCommand(ID_PREVIEW);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frame_->isEnabled());
    EXPECT_TRUE(WorkFiles().empty());
    // The preview converts into the work folder, so the output file of the job is never created.
    EXPECT_FALSE(fs::exists(Path("out.dat")));
}

// A wildcard input collected into one CSV output with a heading: the preview
// shows the first input as Convert writes it, heading first.
TEST_F(MainFrameTest, PreviewOfAJoinedOutputShowsItsHeading) {
    // Replaces the layout from SetUp with two items of two bytes each, so the record abcd becomes
    // the fields ab and cd.
    WriteFile("a.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                            "OUT-DTYPE=CSV\nIN-RECLENG=4\nOUT-RECLENG=0\nITEM-COUNT=2\n"
                            "ITEM=0;AA,X;;1;2;0;0;,M;;0;2;0;0;,;;;;,;,,\n"
                            "ITEM=0;BB,X;;3;2;0;0;,M;;0;2;0;0;,;;;;,;,,\n"));
    WriteFile("in1.dat", "abcd");
    WriteFile("in2.dat", "efgh");
    // Job always writes fixed records of type DATA, so this job with CSV output, line feeds and a
    // heading is written out in full.
    WriteFile("job.cif",
              Crlf("CONTROL-VER=3\nCURRENT-DIR=" + dir_ +
                   "\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\nERR-MAX=100\n"
                   "IN-CODE=SJIS\nIN-FNAME=in*.dat\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\n"
                   "IN-FTYPE=BINARY\nOUT-CODE=SJIS\nOUT-FNAME=all.csv\nOUT-RATTR=VREC\n"
                   "OUT-RDLM=LF\nOUT-DTYPE=CSV\nOUT-FTYPE=BINARY\nOUT-CSV-DLMT=2C\n"
                   "OUT-CSV-LABEL=YES\n"));
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    std::vector<std::string> shown;
    plat::qtest::when_modal([&](QWidget* w) {
        // The files have to be read while the preview is open, since they are gone when it has
        // closed. Their names are not assumed.
        for (const std::string& name : WorkFiles()) shown.push_back(ReadFile(Path("work/" + name)));
        w->close();
    });
    frame_->RunCommand(ID_PREVIEW);
    // The whole text is compared, so a file that also held efgh from the second input would not
    // match.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "AA,BB\nab,cd\n"), shown.end())
        << (shown.empty() ? std::string("no preview") : shown.front());
    EXPECT_TRUE(WorkFiles().empty());
}

// The recent files are entries of the File menu itself; the caps-lock and
// num-lock panes follow the keyboard's lock state.
TEST_F(MainFrameTest, RecentFilesInTheFileMenuAndLockIndicators) {
    // The menu is read anew on each call because its entries change as files are opened.
    auto fileTexts = [&] {
        QStringList texts;
        for (QAction* a : frame_->menuBar()->actions().front()->menu()->actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    };
    // With no recent files the menu shows a placeholder entry, which must disappear once there is
    // a real one.
    EXPECT_TRUE(fileTexts().contains("Recent File"));
    AddRecentFile("/jobs/x.cif");
    frame_->NewDocument();
    Job("job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    const QStringList texts = fileTexts();
    EXPECT_EQ(texts.back(), "E&xit");
    // The file opened last takes number 1 and moves x.cif, which was added before it, to number 2.
    EXPECT_TRUE(texts.contains(QString("&1 ") + plat::path_to_qstring(Path("job.cif"))))
        << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("&2 /jobs/x.cif")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.contains("Recent File"));

    plat::FixedKeyState keys;
    keys.caps = true;
    plat::set_key_state(&keys);
    // The simulated key does not switch a lock; it makes the window read the state again, and that
    // comes from keys. The struct was handed over by address, so the later changes to it count
    // without another set_key_state.
    QTest::keyClick(frame_.get(), Qt::Key_CapsLock);
    EXPECT_TRUE(frame_->findChild<QLabel*>("indicator-CAP")->isEnabled());
    EXPECT_FALSE(frame_->findChild<QLabel*>("indicator-NUM")->isEnabled());
    keys.caps = false;
    keys.num = true;
    QTest::keyClick(frame_.get(), Qt::Key_NumLock);
    EXPECT_FALSE(frame_->findChild<QLabel*>("indicator-CAP")->isEnabled());
    EXPECT_TRUE(frame_->findChild<QLabel*>("indicator-NUM")->isEnabled());
    // keys is a local variable, so the pointer to it must be taken back before the test returns.
    plat::set_key_state(nullptr);
    rstest::Shot(frame_.get(), "mainframe_indicators");
}

TEST_F(MainFrameTest, TheFirstRecentFileGivesTheInitialFolder) {
    // Only "File1" counts: without it the dialogs start in the documents folder.
    const std::string recent = std::string(HV_SETTINGS_KEY) + "\\Recent File List";
    HVRegSetString(HV_HKEY_CURRENT_USER, recent.c_str(), "File2", "/older/y.cif");
    CHVPApp::Instance().lastFolder = "/stale";
    // Construct works out the initial folder again from the registry. The stale value must be
    // cleared and not merely left alone when there is no File1.
    CHVPApp::Instance().Construct();
    EXPECT_EQ(CHVPApp::Instance().lastFolder, "");
    // The test does not create this folder; the part of the path before the file name is used as
    // it stands.
    AddRecentFile("/gone/folder/x.cif");
    CHVPApp::Instance().Construct();
    EXPECT_EQ(CHVPApp::Instance().lastFolder, "/gone/folder");
    std::string folder;
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        folder = r.folder;
        // An empty answer stands for a dialog closed without a choice: the test wants just the
        // folder the dialog was given.
        return std::optional<std::string>();
    });
    frame_->RunCommand(ID_FILE_OPEN);
    EXPECT_EQ(folder, "/gone/folder");

    // Save As of a job opened from another folder (a recent file, the
    // command line) starts in the last folder too, with the job's name.
    fs::create_directories(Path("sub"));
    // The job lies in sub, but its CURRENT-DIR is still the test folder, so a.lay is found.
    Job("sub/job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("sub/job.cif")));
    std::string name;
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        folder = r.folder;
        name = r.file_name;
        return std::optional<std::string>();
    });
    frame_->RunCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(folder, "/gone/folder");
    EXPECT_EQ(name, "job.cif");
}

// Cancel after the wizard read the layout file: the document reads its own
// layout file again, which the layout program may have changed meanwhile.
TEST_F(MainFrameTest, WizardCancelAfterTheLayoutPageRereadsTheLayoutFile) {
    Job("job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    // A reference into the document's job and not a copy, so the checks after the command see what
    // the document holds by then.
    const tagMLAYOUT& m = frame_->Document().Job().mlayout;
    ASSERT_EQ(m.count, 1);
    ASSERT_EQ(m.entries[0].layout.itemCount, 1);
    // The new file splits the same 4 bytes into two items, so an item count of 2 tells a fresh
    // read from the old layout with 1.
    WriteFile("a.lay",
              "LAYOUT-VER=6\r\nLAYOUT-NAME=L\r\nRECORD-NAME=R\r\nIN-DTYPE=DATA\r\n"
              "OUT-DTYPE=DATA\r\nIN-RECLENG=4\r\nOUT-RECLENG=4\r\nITEM-COUNT=2\r\n"
              "ITEM=0;A,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,\r\n"
              "ITEM=0;B,X;;3;2;0;0;,X;;3;2;0;0;,;;;;,;,,\r\n");
    int page = -1;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* sheet = qobject_cast<CHVPPropertySheet*>(w);
        ASSERT_NE(sheet, nullptr);
        sheet->Next();
        // Two steps pass the folder page and the layout page, so the layout file has been read
        // when the sheet is cancelled on page 2.
        sheet->Next();
        page = sheet->ActiveIndex();
        sheet->reject();
    });
    frame_->RunCommand(ID_WIZARD);
    EXPECT_EQ(page, 2) << LastText();
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m.entries[0].layout.itemCount, 2);
    // A cancelled wizard must not mark the job as changed, although its layout was read again.
    EXPECT_FALSE(frame_->Document().IsModified());
}

// A Finish whose layout file cannot be read leaves the job cleared and the
// document not loaded: Convert and Save As cannot run or write an empty job.
TEST_F(MainFrameTest, AFailedWizardFinishLeavesTheDocumentNotLoaded) {
    Job("job.cif", "in.dat", "out.dat");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    ASSERT_TRUE(frame_->Document().IsLoaded());
    plat::qtest::when_modal([&](QWidget* w) {
        auto* sheet = qobject_cast<CHVPPropertySheet*>(w);
        ASSERT_NE(sheet, nullptr);
        fs::remove(Path("a.lay"));  // gone before Finish reads it
        sheet->accept();
    });
    frame_->RunCommand(ID_WIZARD);
    EXPECT_FALSE(frame_->Document().IsLoaded());
    // The document counts as changed but not as loaded, so the two flags have to be looked at
    // separately.
    EXPECT_TRUE(frame_->Document().IsModified());
    EXPECT_FALSE(plat::qtest::control<QPushButton>(frame_.get(), ID_CONVERT)->isEnabled());
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE_AS)->isEnabled());
    EXPECT_EQ(List()->rowCount(), 0);
}

TEST_F(MainFrameTest, MissingErrorViewerNamesTheCommand) {
    Job("job.cif", "in.dat", "out.dat");
    // The error file has to exist for Display Errors to be enabled, so that the command gets as
    // far as starting the viewer.
    WriteFile("job.err", "errors");
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "ConvErrViwer", "/no/such/viewer");
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("job.cif")));
    ASSERT_TRUE(plat::qtest::control<QPushButton>(frame_.get(), ID_DISPLAY_ERRORS)->isEnabled());
    frame_->RunCommand(ID_DISPLAY_ERRORS);
    // The message quotes the path of the error file as it was passed, and 2 is the system's code
    // for a file that does not exist.
    EXPECT_EQ(LastText(), "Cannot  display the conversion errors.\nCall : /no/such/viewer \"" +
                              Path("job.err") + "\"\nError : 2");
}

TEST_F(MainFrameTest, LayoutProgramStartsOnceAtATime) {
    fs::create_directories(Path("install"));
    WriteFile("install/layout", "#!/bin/sh\nsleep 1\n");
    fs::permissions(Path("install/layout"), fs::perms::owner_all);
    CHVPApp::Instance().installFolder = Path("install");
    frame_->RunCommand(ID_LAYOUT_DEFINITION);
    EXPECT_EQ(BoxCount(), 0u);
    frame_->RunCommand(ID_LAYOUT_DEFINITION);
    EXPECT_EQ(LastText(), "Layout Definition already started. Switch to current session.");
    while (CHVPApp::Instance().LayoutProgramRunning()) QApplication::processEvents();
    frame_->RunCommand(ID_LAYOUT_DEFINITION);
    // The one box is the earlier refusal: once the first program has ended, a new start adds no
    // message.
    EXPECT_EQ(BoxCount(), 1u);
    CHVPApp::Instance().installFolder = Path("none");
    while (CHVPApp::Instance().LayoutProgramRunning()) QApplication::processEvents();
    // The second program has ended by now; otherwise the command would report it as already
    // started and never reach the missing file.
    frame_->RunCommand(ID_LAYOUT_DEFINITION);
    EXPECT_EQ(LastText(), "Cannot start the layout definition program.\nCall : " +
                              Path("none/layout") + "\nError : 2");
}

TEST_F(MainFrameTest, HelpOpensThePageOfTheContext) {
    std::string opened;
    // Takes the place of the real opener, so no browser starts and the requested page can be
    // compared.
    CHVPApp::Instance().openPage = [&](const std::string& page) {
        opened = page;
        return true;
    };
    CHVPApp::Instance().Start();
    frame_->RunCommand(ID_HELP_TOPICS);
    EXPECT_EQ(opened, binDir_ + "/help/html/hvp_1100.htm");
    // Help finds its page through this map, so with the map empty the command must report that and
    // open nothing.
    CHVPApp::Instance().helpMap.clear();
    frame_->RunCommand(ID_HELP_TOPICS);
    EXPECT_EQ(LastText(), "Help not found.");
}

}  // namespace
}  // namespace recshift
