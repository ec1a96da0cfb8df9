// The conversion wizard offscreen, driven by its control ids.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app.h"
#include "dialogs.h"
#include "hvcommon/layfile.h"
#include "hvcommon/layout.h"
#include "hvcommon/settings.h"
#include "layoutpage.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "testsupport/path_names.h"
#include "ui_support.h"
#include "wizard_ui.h"

namespace recshift {
namespace {

using plat::qtest::control;

// Holds a wizard filled from an empty new job but not yet started, so that a test can change
// sheet_->data before Start shows it. Buttons of the frame are looked up in sheet_ (12323 goes
// back, 12324 goes on, 12325 finishes), the fields through Page(), because pages reuse ids: 1044
// is the input name on page 2 and the output name on page 3, and 1001 is a radio button on page 0
// but a label on page 2. Page indexes count from 0, the titles from 1.
class WizardTest : public rstest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        WriteFile("a.lay", rstest::kLayout4);
        sheet_ = std::make_unique<CHVPPropertySheet>();
        HVConvInfo job{};
        job.codeMode = 1;  // a new job
        JobToWizard(job, sheet_->data);
    }
    void Start() {
        sheet_->Start();
        sheet_->show();
        QApplication::processEvents();
    }
    // Looked up anew at each call, as the active page changes with every accepted move; a kept
    // pointer would go on naming the old page.
    QWidget* Page() { return sheet_->Page(sheet_->ActiveIndex()); }
    // Through the first two pages with the test's folder and a.lay.
    void StartOnTheInputPage() {
        Start();
        SetText(Page(), 1002, dir_);
        Click(sheet_.get(), 12324);
        SetText(Page(), 1038, "a.lay");
        Click(sheet_.get(), 12324);
        // A failed assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(sheet_->ActiveIndex(), 2);
    }
    bool Enabled(int id) { return control<QPushButton>(sheet_.get(), id)->isEnabled(); }
    bool Visible(int id) { return control<QPushButton>(sheet_.get(), id)->isVisible(); }
    std::unique_ptr<CHVPPropertySheet> sheet_;
};

// Walks through the five pages in order, trying refused moves before the accepted one, and ends by
// turning the result into a job. A refused Next leaves the index as it was and shows a message.
TEST_F(WizardTest, NavigationValidatesOnlyForwardAndDerivesNames) {
    Start();
    EXPECT_EQ(sheet_->windowTitle(), "Conversion Wizard - Step 1 of 5");
    EXPECT_FALSE(Enabled(12323));
    // A folder that does not exist cannot be left.
    SetText(Page(), 1002, Path("nowhere"));
    Click(sheet_.get(), 12324);
    EXPECT_EQ(sheet_->ActiveIndex(), 0);
    EXPECT_EQ(LastText(), "Incorrect folder specified.");
    SetText(Page(), 1002, dir_);
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 1);
    rstest::Shot(sheet_.get(), "wizard_layout");
    EXPECT_EQ(sheet_->windowTitle(), "Conversion Wizard - Step 2 of 5");
    // Back checks nothing; Next refuses an empty or missing layout file.
    Click(sheet_.get(), 12323);
    EXPECT_EQ(sheet_->ActiveIndex(), 0);
    Click(sheet_.get(), 12324);
    // Counted here so that the two refusals below, the empty name and b.lay, are seen to add
    // exactly two messages.
    const size_t boxes = BoxCount();
    Click(sheet_.get(), 12324);
    EXPECT_EQ(sheet_->ActiveIndex(), 1);
    EXPECT_EQ(LastText(), "Specify the file name.");
    SetText(Page(), 1038, "b.lay");
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "Specified file does not exist.");
    EXPECT_EQ(BoxCount(), boxes + 2);
    SetText(Page(), 1038, "a.lay");
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 2);
    EXPECT_EQ(control<QLabel>(Page(), 1001)->text(), "INPUT File Information Setup.  Format: Data");
    // Both numbers come from IN-RECLENG=4 in the layout: 1019 displays it, 1051 starts from it and
    // can be edited.
    EXPECT_EQ(control<QLabel>(Page(), 1019)->text(), "4");
    EXPECT_EQ(control<QLineEdit>(Page(), 1051)->text(), "4");
    rstest::Shot(sheet_.get(), "wizard_input");
    // The record length's arrows (1050) show and step the edit's number.
    {
        auto* arrows = control<QAbstractSpinBox>(Page(), 1050);
        ASSERT_NE(arrows, nullptr);
        EXPECT_TRUE(arrows->isVisible());
        arrows->stepBy(1);
        EXPECT_EQ(control<QLineEdit>(Page(), 1051)->text(), "5");
        // The step up made 4 into 5; the Down key pressed in the edit itself must step the same
        // number back to 4.
        QTest::keyClick(control<QLineEdit>(Page(), 1051), Qt::Key_Down);
        EXPECT_EQ(control<QLineEdit>(Page(), 1051)->text(), "4");
    }
    // The input page: no name refused; a name typed goes on.
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "Specify the file name.");
    SetText(Page(), 1044, Path("IN.DAT"));
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 3);
    // Derived from the input name by changing the extension, IN.DAT to IN.out, with its folder
    // kept.
    EXPECT_EQ(control<QLineEdit>(Page(), 1044)->text().toStdString(), Path("IN.out"));
    rstest::Shot(sheet_.get(), "wizard_output");
    // Back from the output page never validates it.
    SetText(Page(), 1044, "");
    Click(sheet_.get(), 12323);
    EXPECT_EQ(sheet_->ActiveIndex(), 2);
    Click(sheet_.get(), 12324);
    SetText(Page(), 1044, "IN.DAT");  // the input, relative to the default folder
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "Same input and output file name. Specify a different file name.");
    SetText(Page(), 1044, "OUT.DAT");
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 4);
    EXPECT_TRUE(Visible(12325));
    EXPECT_FALSE(Visible(12324));
    // The error file follows the input name, not the output: OUT.DAT was typed last, yet the name
    // is IN.err in the input's folder.
    EXPECT_EQ(control<QLineEdit>(Page(), 1022)->text().toStdString(), Path("IN.err"));
    EXPECT_EQ(sheet_->data.other.errLimit, 100);
    rstest::Shot(sheet_.get(), "wizard_other");
    Click(sheet_.get(), 12325);
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    HVConvInfo job{};
    ASSERT_EQ(WizardToJob(sheet_->data, job, nullptr), 0);
    // Names reach the job as typed: the input with its folder, the output as the bare relative
    // name. codeMode was 1 on the way in and is 0 now.
    EXPECT_STREQ(job.in.fileName, Path("IN.DAT").c_str());
    EXPECT_STREQ(job.out.fileName, "OUT.DAT");
    EXPECT_EQ(job.errMax, 100);
    EXPECT_EQ(job.codeMode, 0);
    HVFreeConvInfo(&job);
}

// File and folder names count their bytes as the file system has them
// (UTF-8): typing stops at the edit's 100 bytes, whole characters only; a
// longer name the wizard is given or derives is shown whole and kept; one
// longer than the job's fields is refused.
TEST_F(WizardTest, NamesCountTheirBytesAndLongerNamesGivenStayWhole) {
    // An existing folder of 164 bytes is taken as it is.
    std::string folder = dir_ + "/";
    // The subtraction below is unsigned and would wrap if the test folder's path were too long
    // already. With a path of 40 bytes folder has 41 here, and 123 letters bring it to 164.
    ASSERT_LT(folder.size(), 164u);
    folder += std::string(164 - folder.size(), 'f');
    std::filesystem::create_directory(folder);
    Start();
    SetText(Page(), 1002, folder);
    EXPECT_EQ(plat::path_from_qstring(control<QLineEdit>(Page(), 1002)->text()), folder);
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 1) << LastText();
    EXPECT_EQ(sheet_->data.init.folder, folder);
    // Named relative to dir_, so only the padded part is rebuilt: in the same example 164 - 40 - 1
    // = 123 letters.
    WriteFile(std::string(164 - dir_.size() - 1, 'f') + "/a.lay", rstest::kLayout4);
    SetText(Page(), 1038, "a.lay");
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 2) << LastText();

    // 60 kanji typed as an input method hands them over: 33 (99 bytes) are taken.
    auto* name = control<QLineEdit>(Page(), 1044);
    name->setFocus();
    // SetText would bypass the typing limit, as names given by the program stay whole. A commit
    // event takes the way of typed text; at 3 bytes a character the 34th would make 102 and pass
    // the limit of 100.
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf16(u"漢").repeated(60));
    QApplication::sendEvent(name, &typed);
    QApplication::processEvents();
    std::string kanji;
    for (int i = 0; i < 33; ++i) kanji += "漢";
    EXPECT_EQ(plat::path_from_qstring(name->text()), kanji);
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 3) << LastText();
    // The derived names (103 bytes) are shown whole.
    EXPECT_EQ(plat::path_from_qstring(control<QLineEdit>(Page(), 1044)->text()), kanji + ".out");
    SetText(Page(), 1044, "OUT.DAT");
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 4) << LastText();
    EXPECT_EQ(plat::path_from_qstring(control<QLineEdit>(Page(), 1022)->text()), kanji + ".err");
    Click(sheet_.get(), 12325);
    EXPECT_EQ(sheet_->result(), QDialog::Accepted) << LastText();
    HVConvInfo job{};
    ASSERT_EQ(WizardToJob(sheet_->data, job, nullptr), 0);
    EXPECT_EQ(std::string(job.in.fileName), kanji);
    EXPECT_EQ(std::string(job.errFile), kanji + ".err");
    EXPECT_EQ(std::string(job.currentDir), folder);
    HVFreeConvInfo(&job);
}

TEST_F(WizardTest, ANameLongerThanTheJobHoldsIsRefusedOnFinish) {
    sheet_->data.init.mode = 1;
    sheet_->data.in.fileName = "in.txt";
    sheet_->data.out.fileName = "out.txt";
    std::string kanji;
    for (int i = 0; i < 87; ++i) kanji += "漢";  // 261 bytes
    sheet_->data.other.errFile = kanji;
    Start();
    // Three moves reach the last page, since text mode goes 0, 2, 3, 4.
    for (int k = 0; k < 3; ++k) Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 4);
    EXPECT_EQ(plat::path_from_qstring(control<QLineEdit>(Page(), 1022)->text()), kanji);
    Click(sheet_.get(), 12325);
    EXPECT_EQ(LastText(), "Enter no more than 259 characters.");
    EXPECT_TRUE(sheet_->isVisible());
    // Shortened by one character it fits (258 bytes).
    control<QLineEdit>(Page(), 1022)->end(false);
    // The cursor stands at the end with nothing selected, so one whole character goes: 86 remain,
    // 86 * 3 = 258 bytes.
    QTest::keyClick(control<QLineEdit>(Page(), 1022), Qt::Key_Backspace);
    Click(sheet_.get(), 12325);
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    EXPECT_EQ(sheet_->data.other.errFile, kanji.substr(0, 258));
}

TEST_F(WizardTest, TheLayoutIsBrowsedToInAFolderNamedInTheUsersLanguage) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = Path(name);
        std::filesystem::create_directories(folder);
        WriteFile(std::string(name) + "/a.lay", rstest::kLayout4);
        // A new wizard for each folder, as the one before was moved on and rejected. Its data must
        // be filled again as in SetUp.
        sheet_ = std::make_unique<CHVPPropertySheet>();
        HVConvInfo fresh{};
        fresh.codeMode = 1;
        JobToWizard(fresh, sheet_->data);
        Start();
        SetText(Page(), 1002, folder);
        Click(sheet_.get(), 12324);
        ASSERT_EQ(sheet_->ActiveIndex(), 1) << LastText();
        QString opened;
        plat::qtest::when_modal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            opened = dialog->directory().absolutePath();
            dialog->selectFile("a.lay");
            // accept is protected in QFileDialog, so it is called by name through the meta object.
            // The handler is armed before the click because Click returns only when the dialog has
            // closed.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Click(Page(), 1039);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        EXPECT_EQ(opened, plat::path_to_qstring(folder));
        EXPECT_EQ(control<QLineEdit>(Page(), 1038)->text(), "a.lay");
        presenter_.clear();
        Click(sheet_.get(), 12324);
        EXPECT_EQ(sheet_->ActiveIndex(), 2) << LastText();  // the file is found
        EXPECT_EQ(control<QLabel>(Page(), 1019)->text(), "4");
        sheet_->reject();
    }
}

TEST_F(WizardTest, RecordLengthOutOfRangeIsRefusedOnThePage) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheInputPage());
    SetText(Page(), 1044, "in.dat");
    // The one accepted value stands last: a refusal keeps the wizard on page 2 for the next case,
    // while 32767 moves it on. 32768 is the first number above the range, 0 the one below.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"99999", true}, {"0", true}, {"32768", true}, {"12x", true}, {"32767", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        presenter_.clear();
        SetText(Page(), 1051, c.text);
        Click(sheet_.get(), 12324);
        if (c.refused) {
            EXPECT_EQ(sheet_->ActiveIndex(), 2);
            EXPECT_EQ(LastText(), "Please enter an integer between 1 and 32767.");
            EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(Page(), 1051));
        } else {
            EXPECT_EQ(sheet_->ActiveIndex(), 3);
            EXPECT_EQ(BoxCount(), 0u) << LastText();
            EXPECT_EQ(sheet_->data.in.recordLength, 32767);
        }
    }
}

TEST_F(WizardTest, F1OpensThePageOfTheStepShown) {
    std::vector<std::string> opened;
    // Replaces the stub of SetUp: the page names are kept in order, and true tells the caller that
    // the page opened, so no message is expected.
    CHVPApp::Instance().openPage = [&](const std::string& page) {
        opened.push_back(page);
        return true;
    };
    CHVPApp::Instance().Start();
    Start();
    sheet_->activateWindow();
    // Qt passes shortcuts only to the active window; without the wait the key could arrive too
    // early and open nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet_.get()));
    // F1 is a shortcut of the wizard's window: pressed in an edit of the page.
    auto pressF1 = [&](int id) {
        auto* edit = control<QLineEdit>(Page(), id);
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_F1);
    };
    pressF1(1002);
    SetText(Page(), 1002, dir_);
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 1);
    pressF1(1038);
    // Comparing the whole list also proves that one key press opens one page: 1201 for the first
    // step, 1202 for the second.
    EXPECT_EQ(opened, (std::vector<std::string>{binDir_ + "/help/html/hvp_1201.htm",
                                                binDir_ + "/help/html/hvp_1202.htm"}));
    EXPECT_EQ(BoxCount(), 0u) << LastText();
}

TEST_F(WizardTest, TextModeSkipsTheLayoutPageBothWays) {
    Start();
    control<QRadioButton>(Page(), 1001)->setChecked(true);
    Click(sheet_.get(), 12324);
    // From page 0 straight to 2, and below from 2 back to 0. The title still counts the skipped
    // page, so index 2 reads Step 3.
    ASSERT_EQ(sheet_->ActiveIndex(), 2);
    EXPECT_EQ(sheet_->windowTitle(), "Conversion Wizard - Step 3 of 5");
    EXPECT_EQ(control<QLabel>(Page(), 1001)->text(), "INPUT File Information Setup.  ");
    EXPECT_FALSE(control<QComboBox>(Page(), 1045)->isEnabled());
    Click(sheet_.get(), 12323);
    EXPECT_EQ(sheet_->ActiveIndex(), 0);
}

TEST_F(WizardTest, FinishRefusesAConversionTheEngineCannotDo) {
    sheet_->data.init.mode = 1;
    sheet_->data.in.fileName = "in.txt";
    sheet_->data.out.fileName = "out.txt";
    sheet_->data.out.code = HV_CODE_LATIN1;
    sheet_->data.out.recordLength = 80;  // fixed records of Latin1
    Start();
    for (int k = 0; k < 3; ++k) Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 4);
    // The pages let these values pass; the clash of output code and record length is found only at
    // Finish.
    Click(sheet_.get(), 12325);
    EXPECT_EQ(LastText(), "Cannot convert specified input format to specified output format.");
    EXPECT_TRUE(sheet_->isVisible());
    // The wizard stayed open, so the data can be changed under it. Finish does not take the output
    // code from the last page but judges the new value.
    sheet_->data.out.code = HV_CODE_SJIS;
    Click(sheet_.get(), 12325);
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
}

TEST_F(WizardTest, LinkModeOpensOnTheOutputPageWithoutBack) {
    // Must be set before Start, which picks the first page from it. The input name is already
    // given, and Back is disabled, so the earlier pages cannot be reached.
    sheet_->data.linked = true;
    sheet_->data.in.fileName = "RDO1.tmp";
    Start();
    EXPECT_EQ(sheet_->ActiveIndex(), 3);
    EXPECT_EQ(sheet_->windowTitle(), "Conversion Wizard - Step 4 of 5");
    EXPECT_FALSE(Enabled(12323));
    EXPECT_TRUE(Enabled(12324));
    SetText(Page(), 1044, "out.dat");
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 4);
    EXPECT_EQ(sheet_->data.other.errFile, "RDO1.err");
}

TEST_F(WizardTest, EnablingFollowsTheChoicesOnThePage) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheInputPage());
    // One pointer serves the whole test, because each Next in it is refused and the page stays the
    // same.
    QWidget* page = Page();
    auto* codes = control<QComboBox>(page, 1042);
    codes->setCurrentIndex(ChoiceIndex(kGeneralCodes, HV_CODE_CODEPAGE));
    EXPECT_TRUE(control<QLineEdit>(page, 1085)->isEnabled());
    SetText(page, 1044, "in.dat");
    SetText(page, 1085, "123456789");
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "The range of code page number is number of between 0 and 4294967295.");
    codes->setCurrentIndex(ChoiceIndex(kGeneralCodes, HV_CODE_UCS));
    EXPECT_FALSE(control<QLineEdit>(page, 1085)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(page, 1056)->isEnabled());
    control<QComboBox>(page, 1045)->setCurrentIndex(ChoiceIndex(kFileTypes, HV_FTYPE_SEQ));
    // The file type acts on the same radio buttons as the code: 1056, enabled under HV_CODE_UCS,
    // goes off again for HV_FTYPE_SEQ while 1054 is on.
    EXPECT_FALSE(control<QRadioButton>(page, 1056)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(page, 1054)->isEnabled());
    rstest::Shot(sheet_.get(), "wizard_input_unicode");
    // A COBOL file without the COBOL run time installed.
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "COBOL not installed.");
    // Back to the first file type, so that the COBOL refusal no longer comes first and the check
    // of the record form is reached.
    control<QComboBox>(page, 1045)->setCurrentIndex(0);
    control<QRadioButton>(page, 1049)->setChecked(true);
    control<QComboBox>(page, 1046)->setCurrentIndex(0);
    Click(sheet_.get(), 12324);
    EXPECT_EQ(LastText(), "Binary or Text file variable length records must be separated");
}

TEST_F(WizardTest, DataConditionsThroughTheLibraryLoadedFromTheInstallFolder) {
    // The wizard is never started: RunLayoutConditions works on the data alone, so folder and
    // layout name are put in directly.
    WizardData& w = sheet_->data;
    w.init.folder = dir_;
    w.layout.fileName = "a.lay";
    // Arms one answer for the next modal dialog, so it is called before each run that opens one.
    // Button 1 is OK and 2 is Cancel; 132 is the name the loaded dialog must carry.
    auto answer = [](int button) {
        plat::qtest::when_modal([button](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "132");
            control<QPushButton>(dialog, button)->click();
        });
    };
    // OK on a job without conditions gives a list of its own; Cancel keeps
    // the very list that was there.
    answer(2);
    RunLayoutConditions(w, nullptr, binDir_);
    EXPECT_EQ(w.layout.conds, nullptr);
    answer(1);
    RunLayoutConditions(w, nullptr, binDir_);
    ASSERT_NE(w.layout.conds, nullptr);
    EXPECT_EQ(w.layout.conds->count, 0);
    HVCondList* kept = w.layout.conds;
    answer(2);
    RunLayoutConditions(w, nullptr, binDir_);
    EXPECT_EQ(w.layout.conds, kept);
    // Not from the job's folder: a library there is never loaded.
    RunLayoutConditions(w, nullptr, dir_);
    // The run ends with a message instead of a dialog, which is why no answer was armed for it.
    EXPECT_EQ(LastText(), "extractdlg.DLL not found.");
    EXPECT_EQ(w.layout.conds, kept);
}

TEST_F(WizardTest, AnalyzeWritesALayoutFromACopyLibrary) {
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", binDir_.c_str());
    WriteFile("ORDER.cpy",
              "       01 ORDER-REC.\n           05 ORD-ID  PIC X(4).\n"
              "           05 ORD-AMT PIC S9(5)V99.\n");
    Start();
    SetText(Page(), 1002, dir_);
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 1);
    std::string title;
    // Takes the place of the file dialog: the title is kept for the check and the copy library
    // returned as the choice. TearDown removes the answer, which refers to variables of this test.
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        title = r.title;
        return std::optional<std::string>(Path("ORDER.cpy"));
    });
    std::string proposed;
    plat::qtest::when_modal([&](QWidget* dialog) {
        // Read before OK closes the dialog. 1043 selects the output type found as HV_DTYPE_CSV in
        // the written file.
        proposed = control<QLineEdit>(dialog, 1031)->text().toStdString();
        control<QRadioButton>(dialog, 1043)->setChecked(true);
        control<QPushButton>(dialog, 1)->click();
    });
    Click(Page(), 1047);
    EXPECT_EQ(title, "Specify saved COBOL library");
    EXPECT_EQ(proposed, Path("ORDER.lay"));
    EXPECT_EQ(control<QLineEdit>(Page(), 1038)->text(), "ORDER.lay") << LastText();
    // One layout, the analysed one, written without a question.
    for (const auto& box : presenter_.shown()) ADD_FAILURE() << box.text;
    tagMLAYOUT read{};
    ASSERT_EQ(HVReadLayoutFile(nullptr, Path("ORDER.lay").c_str(), &read), 0) << LastText();
    EXPECT_EQ(read.count, 1);
    // Repeats the check as a fatal one, since entries[0] must exist before it is read.
    ASSERT_GE(read.count, 1);
    const tagLAYOUT& written = read.entries[0].layout;
    EXPECT_EQ(written.outDataType, HV_DTYPE_CSV);
    ASSERT_GE(written.itemCount, 2);
    EXPECT_STREQ(written.items[written.itemCount - 1].name, "ORD-AMT");
    // written refers into read, so this comes after its last use.
    HVFreeMLayout(nullptr, &read);
    // The new layout leads to the file pages with its data types.
    Click(sheet_.get(), 12324);
    ASSERT_EQ(sheet_->ActiveIndex(), 2);
    EXPECT_EQ(sheet_->data.out.dataType, HV_DTYPE_CSV);
    EXPECT_EQ(sheet_->data.layout.layoutCount, 1);
    // PIC X(4) takes 4 bytes and S9(5)V99 takes 7, one for each digit, as neither the sign nor the
    // implied point takes a byte of its own: 4 + 7 = 11.
    EXPECT_EQ(control<QLabel>(Page(), 1019)->text(), "11");
    EXPECT_TRUE(control<QRadioButton>(Page(), 1048)->isEnabled());
}

// The name Analyze writes its layout under: an existing file is replaced
// only after Yes; No keeps the file and the dialog open on the name.
TEST_F(WizardTest, AnalyzeAsksBeforeReplacingALayoutFile) {
    const std::string handmade = "LAYOUT-VER=7\r\nREM=made by hand\r\n";
    WriteFile("ORDER.lay", handmade);
    // The No and Yes cases name the file that exists, and NEW.lay is free. As no round changes
    // ORDER.lay, their order does not matter.
    struct Case {
        std::string name;
        int answer;  // 0: no question
        int result;
    } const cases[] = {{Path("ORDER.lay"), HV_IDNO, QDialog::Rejected},
                       {Path("ORDER.lay"), HV_IDYES, QDialog::Accepted},
                       {Path("NEW.lay"), 0, QDialog::Accepted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const size_t before = presenter_.shown().size();
        if (c.answer != 0) presenter_.queue_answer(c.answer);
        CHVPLayoutCreateDlg create;
        create.fileName = c.name;
        bool stayed = false;
        plat::qtest::when_modal([&](QWidget* dialog) {
            control<QPushButton>(dialog, 1)->click();
            // After No the dialog must still be open. It is then ended with Cancel, or exec would
            // not return, and that gives Rejected; after Yes and for the new name OK has closed
            // it.
            stayed = dialog->isVisible();
            if (stayed) control<QPushButton>(dialog, 2)->click();
        });
        EXPECT_EQ(create.exec(), c.result);
        EXPECT_EQ(stayed, c.answer == HV_IDNO);
        ASSERT_EQ(presenter_.shown().size(), before + (c.answer != 0 ? 1 : 0));
        if (c.answer != 0) {
            EXPECT_EQ(presenter_.shown().back().text,
                      c.name + " already exists.\nDo you want to replace it?");
        }
    }
    EXPECT_EQ(ReadFile(Path("ORDER.lay")), handmade);  // the dialog itself writes nothing
}

TEST_F(WizardTest, CodeConversionKeysAndXmlTemplateDialogs) {
    using V = std::vector<std::string>;
    // Entries needs no dialog object. The other arguments can narrow the names of a code: for 0, a
    // last argument of 0 gives three and 3 gives sjisms alone. A name it does not know, OTHER,
    // gives an empty list.
    EXPECT_EQ(CHVPTranzoDlg::Entries(0, "", 0), (V{"sjisdos", "sjisms", "sjis"}));
    EXPECT_EQ(CHVPTranzoDlg::Entries(0, "", 3), (V{"sjisms"}));
    EXPECT_EQ(CHVPTranzoDlg::Entries(3, "JIPE", 0), (V{"N_JIPSEAUG", "N_JIPSECORE"}));
    EXPECT_EQ(CHVPTranzoDlg::Entries(3, "OTHER", 0), V{});
    EXPECT_EQ(CHVPTranzoDlg::Entries(6, "", 0), (V{"Kvfkana", "Kvfcorekana", "Kvfaugkana"}));
    CHVPTranzoDlg tranzo;
    // The codes set before exec decide what the two lists show; the row chosen, counted from 0, is
    // copied out on accept.
    tranzo.inCode = 2;
    tranzo.outCode = 4;
    plat::qtest::when_modal([&](QWidget*) {
        EXPECT_EQ(control<QComboBox>(&tranzo, 1023)->currentText(), "Kvfkana");
        EXPECT_EQ(control<QComboBox>(&tranzo, 1024)->currentText(), "UCS2");
        control<QComboBox>(&tranzo, 1023)->setCurrentIndex(2);
        tranzo.accept();
    });
    ASSERT_EQ(tranzo.exec(), QDialog::Accepted);
    EXPECT_EQ(tranzo.inIndex, 2);

    CHVPXmlInfoDlg xml;
    xml.templateFile = "t.xml";
    plat::qtest::when_modal([&](QWidget*) {
        EXPECT_EQ(control<QLineEdit>(&xml, 1068)->text(), "t.xml");
        control<QCheckBox>(&xml, 1072)->setChecked(true);
        EXPECT_FALSE(control<QLineEdit>(&xml, 1068)->isEnabled());
        EXPECT_FALSE(control<QPushButton>(&xml, 1039)->isEnabled());
        xml.accept();
    });
    ASSERT_EQ(xml.exec(), QDialog::Accepted);
    EXPECT_TRUE(xml.standard);
    EXPECT_EQ(xml.templateFile, "");

    // The name typed is the name the job keeps: at most 259 bytes are taken.
    xml.standard = false;
    xml.templateFile.clear();
    plat::qtest::when_modal([&](QWidget*) {
        auto* edit = control<QLineEdit>(&xml, 1068);
        edit->setFocus();
        // Sent key by key, as typing is what the limit applies to; of 300 letters of one byte each
        // the first 259 stay.
        QTest::keyClicks(edit, QString(300, 'n'));
        xml.accept();
    });
    ASSERT_EQ(xml.exec(), QDialog::Accepted);
    EXPECT_EQ(xml.templateFile, std::string(259, 'n'));
}

TEST_F(WizardTest, CsvPresetsAndKeyDialog) {
    CHVPCsvDlg csv;
    csv.isInput = true;
    // The checks run inside the open dialog, because isVisible is false for every control of a
    // hidden window.
    plat::qtest::when_modal([&](QWidget*) {
        rstest::Shot(&csv, "csv_information");
        // Every label's "&" marks its mnemonic: each has the control it names.
        for (int id : {1052, 1053}) {
            auto* control = plat::qtest::control<QWidget>(&csv, id);
            const auto labels = csv.findChildren<QLabel*>();
            // Qt gives a label's mnemonic an effect only when a buddy is set.
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
                return l->buddy() == control;
            })) << id;
        }
        // Preset 5 stands for quoted, comma separated fields with doubled quotes and no heading,
        // as the checks after exec show.
        csv.ApplyPreset(5);
        EXPECT_EQ(control<QComboBox>(&csv, 1052)->currentText(), "\"");
        EXPECT_FALSE(control<QWidget>(&csv, 1056)->isVisible());
        csv.accept();
    });
    ASSERT_EQ(csv.exec(), QDialog::Accepted);
    EXPECT_EQ(csv.quote, "\"");
    EXPECT_EQ(csv.delimiter, ",");
    EXPECT_TRUE(csv.quoteDoubling);
    EXPECT_FALSE(csv.heading);
    CHVPCsvDlg out;
    plat::qtest::when_modal([&](QWidget*) {
        out.ApplyPreset(1);
        out.accept();
    });
    ASSERT_EQ(out.exec(), QDialog::Accepted);
    EXPECT_TRUE(out.nullForm);

    CHVPKeyDlg keys;
    keys.recordLength = 30;
    plat::qtest::when_modal([&](QWidget*) {
        control<QLineEdit>(&keys, 301)->setText("1;8;20;4");
        // The numbers are pairs of position and length. Against a record of 30 bytes, 20 with 4
        // ends at 23 and fits, while 25 with 8 would end at 32, so this second text is refused.
        control<QLineEdit>(&keys, 302)->setText("1,8/25,8");
        // A refused accept leaves the dialog open, so the same handler can clear the second key
        // and accept again.
        keys.accept();
        EXPECT_EQ(LastText(), "Error in specified key.");
        EXPECT_TRUE(keys.isVisible());
        control<QLineEdit>(&keys, 302)->clear();
        keys.accept();
    });
    ASSERT_EQ(keys.exec(), QDialog::Accepted);
    // A secondary key text with the primary empty becomes the primary key.
    EXPECT_EQ(FormatKey(keys.keys[0]), "1,8/20,4");
    // Position 0 marks an unused part, as positions count from 1.
    EXPECT_EQ(keys.keys[1].position[0], 0);

    CHVPReplaceDlg replace;
    replace.fileName = "out.dat";
    plat::qtest::when_modal([&](QWidget* w) { w->close(); });
    EXPECT_EQ(replace.exec(), 1);  // closing is No
}

}  // namespace
}  // namespace recshift
