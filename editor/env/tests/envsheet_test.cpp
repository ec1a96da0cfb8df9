// The Environment Setup sheet offscreen, by control ids: what each page
// shows, the checks on leaving a page, the values OK writes to the registry
// and the messages of failed writes.
#include "env/envsheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "editor/document.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "env/folderbrowser.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_folder.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using editor::ClEnvSetSheet;
using plat::qtest::control;

// The key under CurrentUser that Registry reads, SetRegistry fills and the failed-write test
// blocks.
constexpr char kKey[] = "Software\\Vantrel\\ORVANE\\KW-RALDO_32\\Cobol_Stand";
// The values are positions: they go to SetActivePage, come back from ActiveIndex and index the
// template table in On, so the order here must match that table.
enum PageIndex { kFolders, kWorkEnv, kBackup, kAnalysis, kCode, kDisplay };

// Every sheet in a test works on the same document and the same registry folder, so a second sheet
// starts from what the first one stored. Tests set context fields and registry values first, then
// build a sheet, drive its controls by id, and compare the boxes shown, the registry and the
// context.
class EnvSheetTest : public ::testing::Test {
  protected:
    // The application comes first because no widget can exist without it. The info and work
    // folders are made on disk and entered in the context, so an untouched folder page passes its
    // checks and a test sees only the message it provokes.
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("envsheet");
        dir_ = scratch_->path();
        fs::create_directories(dir_ + "/reg");
        fs::create_directories(dir_ + "/info");
        fs::create_directories(dir_ + "/work");
        plat::registry_set_folder(dir_ + "/reg");
        doc_ = std::make_unique<editor::CMainDoc>();
        // The starting point has everything available: record access, the compiler (runTimeState
        // 0) and the code converter. Tests take one away by changing its field before they build a
        // sheet.
        doc_->recordAccessReady = 1;
        doc_->runTimeState = 0;
        doc_->codeConverterReady = 1;
        // The run time flag is held twice, and the tests clear the copies separately: the work
        // environment test clears the one in subDocument, the code page test the one in the
        // context.
        doc_->subDocument.runTimeV60 = 1;
        Ctx()->runTimeV60 = 1;
        std::strcpy(Ctx()->testCasePath, (dir_ + "/info").c_str());
        std::strcpy(Ctx()->workFolder, (dir_ + "/work").c_str());
    }
    // Registry failures, the dialog answer and the registry folder are set outside the fixture and
    // would carry over into the next test. The answer may also hold references to locals of the
    // finished test. The registry is turned away from the scratch folder before that folder is
    // released.
    void TearDown() override {
        plat::registry_clear_failures();
        plat::set_file_dialog_answer(nullptr);
        plat::registry_set_folder("");
        scratch_.reset();
    }
    tagDATAFILE_INF* Ctx() { return doc_->Context(); }

    // Uses show() rather than exec(), which would block, so the test keeps control and can work
    // the page that is up. The sheet holds a plain pointer to doc_ and must be gone before the
    // document is; the tests keep it in a local variable.
    std::unique_ptr<ClEnvSetSheet> Sheet(int first = 0) {
        auto sheet = std::make_unique<ClEnvSetSheet>(doc_.get(), nullptr, first);
        sheet->show();
        return sheet;
    }
    // The numbers of the boxes shown since the last call (each text begins
    // "<number>:"), or -1 for a box without one. What the user reads after
    // the number is the catalogue's text of that number, never nothing.
    std::vector<int> Shown() {
        std::vector<int> numbers;
        for (const auto& s : presenter_.shown()) {
            char* end = nullptr;
            long n = std::strtol(s.text.c_str(), &end, 10);
            // For "45002:text" strtol stops at the colon and 45002 is kept. A text without leading
            // digits leaves end on its first character, which gives -1, and the catalogue
            // comparison below is skipped.
            numbers.push_back(end && *end == ':' ? static_cast<int>(n) : -1);
            if (numbers.back() < 0) continue;
            const char* text = editor::CatalogueText(numbers.back());
            EXPECT_TRUE(text && *text) << s.text;
            EXPECT_EQ(std::string(end + 1), text ? text : "") << s.text;
        }
        // Emptied on each call, so a test that needs a box's text must read presenter_ before it
        // calls Shown.
        presenter_.clear();
        return numbers;
    }
    // A missing key or value gives nullopt, which differs from a stored empty string: EditorName
    // can be "" after OK, while a value that was never written compares as false.
    std::optional<std::string> Registry(const char* name) {
        plat::RegKey key;
        std::string value;
        if (plat::reg_open_key(plat::RegRoot::CurrentUser, kKey, plat::RegAccess::Read, key) != 0 ||
            plat::reg_get_string(key, name, value) != 0)
            return std::nullopt;
        return value;
    }
    // Creates the key if it is not there yet. The ASSERTs leave only this helper, so the calling
    // test runs on after a failure here.
    void SetRegistry(const char* name, const char* value) {
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, kKey, key), 0u);
        ASSERT_EQ(plat::reg_set_string(key, name, value), 0u);
    }
    // Turns a PageIndex into the page's template number and looks the control up there by id. The
    // same id can stand on two pages, as 1293 does on the work environment and analysis pages, so
    // the page must be given too.
    template <class T>
    T* On(ClEnvSetSheet& sheet, int page, int id) {
        // In the order of PageIndex: kFolders is 149, kWorkEnv 154, and so on to kDisplay, 163.
        static const int templates[] = {149, 154, 151, 9007, 9001, 163};
        T* w = control<T>(sheet.Page(templates[page]), id);
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    // Saves a picture only when ORVANE_SHOT_DIR names a folder; in an ordinary run it does
    // nothing.
    void Shot(QWidget* w, const char* name) {
        const char* d = std::getenv("ORVANE_SHOT_DIR");
        if (d && *d) w->grab().save(QString("%1/%2.png").arg(d, name));
    }

    std::string dir_;
    // Held by pointer so that TearDown decides when the folder goes, after the registry has let go
    // of it.
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::unique_ptr<editor::CMainDoc> doc_;
    plat::ScriptedMessagePresenter presenter_;
    // Declared after presenter_, whose address it takes, so it is destroyed first and the
    // presenter outlives its use.
    plat::ScopedMessagePresenter scoped_{&presenter_};
};

// A path must be absolute and free of dot steps: "/work/../work" gets the same 45017 as a relative
// path although it leads to an existing folder. The root has its own message, also when written
// "//". The two edits have separate numbers for empty, relative and missing, so the number tells
// which one was refused.
TEST_F(EnvSheetTest, FolderChecksOnLeavingThePage) {
    const std::string info = dir_ + "/info", work = dir_ + "/work";
    std::ofstream(dir_ + "/plain.txt") << "x";
    struct Case {
        std::string info, work;
        int message;  // 0: the page may be left
    } cases[] = {
        {"", work, 45002},
        {info, "", 45004},
        {"info", work, 45016},
        {info, "work/files", 45017},
        {info, dir_ + "/work/../work", 45017},
        {info, "/", 45031},
        {info, "//", 45031},
        {dir_ + "/missing", work, 45001},
        {info, dir_ + "/missing", 45003},
        {info, dir_ + "/plain.txt", 45003},  // a file, not a folder
        {work, work, 0},                     // the same folder for both is accepted
        {info, work, 0},
    };
    // A new sheet for each case, so that no text or active page is left from the case before.
    for (const Case& c : cases) {
        auto sheet = Sheet();
        On<QLineEdit>(*sheet, kFolders, 1142)->setText(QString::fromStdString(c.info));
        On<QLineEdit>(*sheet, kFolders, 1141)->setText(QString::fromStdString(c.work));
        EXPECT_EQ(sheet->SetActivePage(kWorkEnv), c.message == 0) << c.info << " | " << c.work;
        EXPECT_EQ(Shown(), c.message ? std::vector<int>{c.message} : std::vector<int>{})
            << c.info << " | " << c.work;
        EXPECT_EQ(sheet->ActiveIndex(), c.message ? kFolders : kWorkEnv);
    }
}

TEST_F(EnvSheetTest, FolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    fs::create_directories(dir_ + "/locked");
    // Read and execute stay, so the folder exists and can be entered; the missing write permission
    // is the one thing left to refuse.
    fs::permissions(dir_ + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto sheet = Sheet();
    On<QLineEdit>(*sheet, kFolders, 1141)->setText(QString::fromStdString(dir_ + "/locked"));
    EXPECT_FALSE(sheet->SetActivePage(kBackup));
    EXPECT_EQ(Shown(), std::vector<int>{45003});
    fs::permissions(dir_ + "/locked", fs::perms::owner_all);
}

TEST_F(EnvSheetTest, OkWritesTheFoldersAndTheBackupPageStartsFromTheWorkFolder) {
    fs::create_directories(dir_ + "/work2");
    // With no backup folder stored, the backup page has to take its start value from elsewhere.
    Ctx()->backupFolder[0] = 0;
    auto sheet = Sheet();
    Shot(sheet.get(), "edenv-folders");
    // Tab goes from each edit to its Browse button.
    auto* page = sheet->Page(149);
    auto next = [](QWidget* w) {
        // The focus chain is a ring that also holds widgets Tab passes over, such as labels, so
        // the loop steps on until one accepts Tab focus.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    const int order[] = {1142, 1139, 1141, 1140};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(next(control<QWidget>(page, order[i])), control<QWidget>(page, order[i + 1]))
            << order[i];
    On<QLineEdit>(*sheet, kFolders, 1141)->setText(QString::fromStdString(dir_ + "/work2"));
    ASSERT_TRUE(sheet->SetActivePage(kBackup));
    Shot(sheet.get(), "edenv-backup");
    // The page takes the work folder just typed, work2, although OK has not been pressed and the
    // context still has the old one.
    EXPECT_EQ(On<QLineEdit>(*sheet, kBackup, 1276)->text().toStdString(), dir_ + "/work2");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Shown(), std::vector<int>{});
    // The folder page is no longer the active one when OK is pressed, yet its values are written
    // with those of the backup page.
    EXPECT_EQ(Registry("TestCasePath"), dir_ + "/info");
    EXPECT_EQ(Registry("WorkFolderPath"), dir_ + "/work2");
    EXPECT_EQ(Registry("BackupFlag"), "1");
    EXPECT_EQ(Registry("BackUpFolderPath"), dir_ + "/work2");
    EXPECT_EQ(std::string(Ctx()->workFolder), dir_ + "/work2");
    EXPECT_EQ(std::string(Ctx()->backupFolder), dir_ + "/work2");
    // The editor now uses work2: a start there leaves its work files alone.
    std::ofstream(dir_ + "/work2/WT2026Dec14120000.DT1") << "in use";
    // The file was made after OK, so HoldWorkFolder is the one call here that could have removed
    // it.
    plat::File other;
    EXPECT_EQ(editor::HoldWorkFolder(dir_ + "/work2", &other), 0);
    EXPECT_TRUE(fs::exists(dir_ + "/work2/WT2026Dec14120000.DT1"));
}

TEST_F(EnvSheetTest, BackupChecksAndItsSwitch) {
    std::strcpy(Ctx()->backupFolder, (dir_ + "/work").c_str());
    struct Case {
        std::string folder;
        int message;
    } cases[] = {{"", 45014},  {"backup", 45015},          {dir_ + "/./work", 45015},
                 {"/", 45031}, {dir_ + "/missing", 45012}, {dir_ + "/work", 0}};
    // The sheet opens directly on the backup page, so the folder page's checks play no part. As
    // there, "/./work" counts as not absolute and gives 45015.
    for (const Case& c : cases) {
        auto sheet = Sheet(kBackup);
        On<QLineEdit>(*sheet, kBackup, 1276)->setText(QString::fromStdString(c.folder));
        EXPECT_EQ(sheet->SetActivePage(kDisplay), c.message == 0) << c.folder;
        EXPECT_EQ(Shown(), c.message ? std::vector<int>{c.message} : std::vector<int>{})
            << c.folder;
    }
    // Off: the folder is neither checked nor editable.
    auto sheet = Sheet(kBackup);
    auto* flag = On<QCheckBox>(*sheet, kBackup, 1149);
    // The box starts ticked, so this click turns the backup off; click() also sends the signals
    // that grey the edit and its button.
    flag->click();
    EXPECT_FALSE(On<QLineEdit>(*sheet, kBackup, 1276)->isEnabled());
    EXPECT_FALSE(On<QPushButton>(*sheet, kBackup, 1277)->isEnabled());
    // A disabled edit still takes text from the program. With the switch on, a relative folder
    // would be refused with 45015; here OK accepts it and stores it as it stands.
    On<QLineEdit>(*sheet, kBackup, 1276)->setText("relative");
    sheet->accept();
    EXPECT_EQ(Shown(), std::vector<int>{});
    EXPECT_EQ(Registry("BackupFlag"), "0");
    EXPECT_EQ(Registry("BackUpFolderPath"), "relative");
    EXPECT_FALSE(Registry("TestCasePath"));  // pages never shown store nothing
}

// The edit mode comes from the registry, while DefaultWord and AccessMode come from the context,
// which is why the test prepares them in different places.
TEST_F(EnvSheetTest, WorkEnvironmentShowsAndWritesItsValues) {
    SetRegistry("EDITMODE", "2");
    Ctx()->DefaultWord = 2;
    Ctx()->AccessMode = 0;
    auto sheet = Sheet(kWorkEnv);
    Shot(sheet.get(), "edenv-workenv");
    auto* mode = On<QComboBox>(*sheet, kWorkEnv, 1147);
    EXPECT_EQ(mode->currentText(), "View");
    EXPECT_TRUE(On<QRadioButton>(*sheet, kWorkEnv, 1143)->isChecked());
    EXPECT_TRUE(On<QRadioButton>(*sheet, kWorkEnv, 1434)->isChecked());
    EXPECT_EQ(On<QLineEdit>(*sheet, kWorkEnv, 1178)->text(), "");

    // The list position is one less than the stored value: 2 was shown as "View", and position 2
    // is written as 3. DefaultWord likewise goes from 2 to 1, so the table below shows changed
    // values and not the starting ones.
    mode->setCurrentIndex(2);
    On<QRadioButton>(*sheet, kWorkEnv, 1144)->click();
    On<QRadioButton>(*sheet, kWorkEnv, 1356)->click();
    On<QCheckBox>(*sheet, kWorkEnv, 1233)->click();
    On<QCheckBox>(*sheet, kWorkEnv, 1293)->click();
    sheet->accept();
    EXPECT_EQ(Shown(), std::vector<int>{});
    const std::pair<const char*, const char*> written[] = {
        {"DefaultWord", "1"}, {"AccessMode", "0"}, {"GBFileSize", "1"},   {"EDITMODE", "3"},
        {"MessageUp", "1"},   {"EditorName", ""},  {"AllSelEditFlg", "1"}};
    for (const auto& [name, value] : written) EXPECT_EQ(Registry(name), value) << name;
    EXPECT_EQ(Ctx()->EDITMODE, 3);
    EXPECT_EQ(doc_->subDocument.allSelEdit, 1);

    // "EDITMODE" other than 1 and 2 shows Add; binary access where COBOL
    // access is missing.
    for (const char* value : {"1", "7"}) {
        // Overwrites the 3 that OK has just stored, since the next sheet reads the mode from the
        // registry again.
        SetRegistry("EDITMODE", value);
        auto s = Sheet(kWorkEnv);
        EXPECT_EQ(On<QComboBox>(*s, kWorkEnv, 1147)->currentText(),
                  value[0] == '1' ? "Update" : "Add");
    }
}

// 1434 chooses COBOL access and 1435 binary access. The dependent controls must follow both the
// stored mode when the page opens and each later click.
TEST_F(EnvSheetTest, BinaryAccessDisablesTheCobolControls) {
    doc_->subDocument.runTimeV60 = 0;  // no large files
    Ctx()->AccessMode = 1;
    auto sheet = Sheet(kWorkEnv);
    const int cobol[] = {1354, 1355, 1356, 1233};
    for (int id : cobol) EXPECT_FALSE(On<QWidget>(*sheet, kWorkEnv, id)->isEnabled()) << id;
    On<QRadioButton>(*sheet, kWorkEnv, 1434)->click();
    for (int id : cobol) EXPECT_TRUE(On<QWidget>(*sheet, kWorkEnv, id)->isEnabled()) << id;
    On<QRadioButton>(*sheet, kWorkEnv, 1435)->click();
    for (int id : cobol) EXPECT_FALSE(On<QWidget>(*sheet, kWorkEnv, id)->isEnabled()) << id;

    // The stored mode 0 asks for COBOL access, but without record access the page has to select
    // binary and disable the other choice.
    doc_->recordAccessReady = 0;
    Ctx()->AccessMode = 0;
    auto s = Sheet(kWorkEnv);
    EXPECT_FALSE(On<QWidget>(*s, kWorkEnv, 1434)->isEnabled());
    EXPECT_TRUE(On<QRadioButton>(*s, kWorkEnv, 1435)->isChecked());
    for (int id : cobol) EXPECT_FALSE(On<QWidget>(*s, kWorkEnv, id)->isEnabled()) << id;
}

// The edit shows only the last part of the path, while OK stores the whole path. The program lies
// in a folder called "Viewer.exe.d", so cutting the name at the first ".exe" would give a wrong
// result.
TEST_F(EnvSheetTest, TheEditorMustBeAnExecutableFile) {
    const std::string text = dir_ + "/notes.txt", program = dir_ + "/Viewer.exe.d/viewer";
    std::ofstream(text) << "x";
    fs::create_directories(dir_ + "/Viewer.exe.d");
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    std::strcpy(Ctx()->editorName, "/usr/bin/xdg-open");
    std::string title;
    std::string answer = text;
    // The lambda refers to answer and title in this test, so assigning a new answer changes what
    // the next Browse click returns.
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        title = r.title;
        return std::optional<std::string>(answer);
    });
    auto sheet = Sheet(kWorkEnv);
    auto* name = On<QLineEdit>(*sheet, kWorkEnv, 1178);
    EXPECT_EQ(name->text(), "xdg-open");
    On<QPushButton>(*sheet, kWorkEnv, 1181)->click();
    EXPECT_EQ(title, "Specifying the Editor Used to Display an Error File");
    // A newly written text file has no execute permission. The refusal must leave the earlier
    // editor in place.
    EXPECT_EQ(Shown(), std::vector<int>{45011});
    EXPECT_EQ(name->text(), "xdg-open");
    answer = dir_ + "/Viewer.exe.d";  // a folder is no program either
    On<QPushButton>(*sheet, kWorkEnv, 1181)->click();
    EXPECT_EQ(Shown(), std::vector<int>{45011});
    answer = program;
    On<QPushButton>(*sheet, kWorkEnv, 1181)->click();
    EXPECT_EQ(Shown(), std::vector<int>{});
    EXPECT_EQ(name->text(), "viewer");
    sheet->accept();
    EXPECT_EQ(Registry("EditorName"), program);
}

// The key cannot be opened, so every value of a shown page fails and brings its own box. The
// expected list has seven for the work environment, eleven for code conversion and three for
// display, in the order the pages write them. A page that was never brought up would add none.
TEST_F(EnvSheetTest, FailedWritesShowTheirMessagesAndTheOtherWritesGoOn) {
    plat::registry_fail_open(plat::RegRoot::CurrentUser, kKey);
    auto sheet = Sheet(kWorkEnv);
    On<QCheckBox>(*sheet, kWorkEnv, 1293)->click();
    ASSERT_TRUE(sheet->SetActivePage(kCode));
    ASSERT_TRUE(sheet->SetActivePage(kDisplay));
    On<QLineEdit>(*sheet, kDisplay, 1177)->setText("80");
    sheet->accept();
    // ASSERT, because the next line reads the first box. It must also come before Shown, which
    // empties the list.
    ASSERT_FALSE(presenter_.shown().empty());
    EXPECT_EQ(presenter_.shown()[0].text,
              "10003:Error saving the COBOL embedded characters setting in the registry.");
    EXPECT_EQ(Shown(), (std::vector<int>{10003, 10035, 10029, 10004, 10017, 10019, 10030,  //
                                         10011, 10012, 10013, 10015, 10015, 10015, 10015,
                                         10016, 10099, 10027, 10028,  //
                                         10021, 10022, 10018}));
    // The settings in memory have changed all the same.
    EXPECT_EQ(doc_->subDocument.allSelEdit, 1);
    // A failed registry write does not undo the setting: the 80 typed above is in the context and
    // is used for this session.
    EXPECT_EQ(Ctx()->ColumnWidth, 80);
}

// 1082 stands for a layout file, for which none of the COBOL source options apply. The first sheet
// shows that greyed controls still write their values; the second goes through the choices that
// bring them back.
TEST_F(EnvSheetTest, AnalysisPageFollowsTheFileTypeAndMethod) {
    tagANALYSIS_OPTIONS* o = Ctx()->analysisOptions;
    o->CopyFileType = 3;
    o->AnlyzeType = 1;
    std::strcpy(o->CopyOptBinary, "BYTE");
    std::strcpy(o->SrfPrg2, "FREE");
    auto sheet = Sheet(kAnalysis);
    Shot(sheet.get(), "edenv-analysis");
    EXPECT_TRUE(On<QRadioButton>(*sheet, kAnalysis, 1082)->isChecked());
    for (int id : {1301, 1300, 1291, 1292, 1293, 1308, 1310, 1006, 1208, 1328, 1327, 1322})
        EXPECT_FALSE(On<QWidget>(*sheet, kAnalysis, id)->isEnabled()) << id;
    // The disabled controls' values are written all the same.
    sheet->accept();
    const std::pair<const char*, const char*> written[] = {
        {"AnlyzeType", "1"},     {"CopyFileType", "3"},     {"Code", "ASCII"},
        {"SrfPrg2", "FREE"},     {"CopyOptBinary", "BYTE"}, {"CopyOptCheckAddString", "0"},
        {"CopyOptAddString", ""}};
    for (const auto& [name, value] : written) EXPECT_EQ(Registry(name), value) << name;

    auto s = Sheet(kAnalysis);
    On<QRadioButton>(*s, kAnalysis, 1294)->click();
    EXPECT_TRUE(On<QWidget>(*s, kAnalysis, 1291)->isEnabled());
    EXPECT_TRUE(On<QWidget>(*s, kAnalysis, 1310)->isEnabled());  // the compiler: WORD and BYTE
    // 1301 is the method without the compiler (stored as 0). BYTE is not offered there, so the
    // choice has to move from 1310 to 1308 rather than stay on a disabled button.
    On<QRadioButton>(*s, kAnalysis, 1301)->click();
    EXPECT_FALSE(On<QWidget>(*s, kAnalysis, 1310)->isEnabled());
    EXPECT_TRUE(On<QRadioButton>(*s, kAnalysis, 1308)->isChecked());
    EXPECT_FALSE(On<QWidget>(*s, kAnalysis, 1322)->isEnabled());
    // Ticking 1328 opens the edit for the additional string, and with a source file an empty
    // string then stops the page with 45022.
    On<QCheckBox>(*s, kAnalysis, 1328)->click();
    EXPECT_TRUE(On<QWidget>(*s, kAnalysis, 1322)->isEnabled());
    EXPECT_FALSE(s->SetActivePage(kCode));
    EXPECT_EQ(Shown(), std::vector<int>{45022});
    On<QRadioButton>(*s, kAnalysis, 1082)->click();  // a layout file: the empty string is fine
    EXPECT_TRUE(s->SetActivePage(kCode));
    s->accept();
    EXPECT_EQ(Shown(), std::vector<int>{});
    // The flag is stored as 0 although 1328 was ticked before the change to a layout file.
    EXPECT_EQ(Registry("CopyOptCheckAddString"), "0");
    EXPECT_EQ(Registry("AnlyzeType"), "0");
}

TEST_F(EnvSheetTest, AnalysisPageWithoutTheCompiler) {
    // Any stored wish for the compiler method has to give way: AnlyzeType 1 shows as 1301, and the
    // controls that need the compiler are disabled.
    doc_->runTimeState = 1;
    tagANALYSIS_OPTIONS* o = Ctx()->analysisOptions;
    o->AnlyzeType = 1;
    // "EUC" and "ODD" match none of the buttons. The page leaves them all unchecked instead of
    // picking one, and OK then keeps the stored text, so opening the sheet does not lose a value
    // it cannot show.
    std::strcpy(o->Code, "EUC");
    std::strcpy(o->SrfPrg2, "ODD");
    std::strcpy(o->CopyOptAddString, "REPLACING ==A== BY ==B==");
    o->CopyOptCheckAddString = 1;
    auto sheet = Sheet(kAnalysis);
    EXPECT_TRUE(On<QRadioButton>(*sheet, kAnalysis, 1301)->isChecked());
    for (int id : {1300, 1308, 1310}) EXPECT_FALSE(On<QWidget>(*sheet, kAnalysis, id)->isEnabled());
    for (int id : {1006, 1208, 1291, 1292, 1293})
        EXPECT_FALSE(On<QRadioButton>(*sheet, kAnalysis, id)->isChecked()) << id;
    sheet->accept();
    EXPECT_EQ(Registry("Code"), "EUC");  // no choice: unchanged
    EXPECT_EQ(Registry("SrfPrg2"), "ODD");
    EXPECT_EQ(Registry("CopyOptCheckAddString"), "1");
    EXPECT_EQ(Registry("CopyOptAddString"), "REPLACING ==A== BY ==B==");
}

TEST_F(EnvSheetTest, TheAdditionalStringHoldsSixtyFourShiftJisBytes) {
    auto sheet = Sheet(kAnalysis);
    // A source file and the ticked box are both needed first, as the edit is disabled otherwise.
    On<QRadioButton>(*sheet, kAnalysis, 1294)->click();
    On<QCheckBox>(*sheet, kAnalysis, 1328)->click();
    auto* add = On<QLineEdit>(*sheet, kAnalysis, 1322);
    add->setFocus();
    // Each pair takes four bytes in Shift JIS, so 20 pairs make 80 bytes and 16 pairs exactly 64.
    // The limit counts bytes and not characters, and the rest is cut at a whole character.
    add->insert(QString::fromUtf16(u"置換").repeated(20));  // 40 kanji: 32 fit
    EXPECT_EQ(add->text(), QString::fromUtf16(u"置換").repeated(16));
    sheet->accept();
    std::string bytes;
    // The pair as Shift JIS bytes. Both the registry and the context must hold these and not the
    // UTF-8 or UTF-16 form of the text.
    for (int i = 0; i < 16; ++i) bytes += "\x92\x75\x8A\xB7";
    EXPECT_EQ(Registry("CopyOptAddString"), bytes);
    EXPECT_EQ(std::string(Ctx()->analysisOptions->CopyOptAddString), bytes);
}

TEST_F(EnvSheetTest, CodeConversionPage) {
    SetRegistry("InCodeMode", "1");  // EUC is not on the list: ASCII
    SetRegistry("LsqnUnicodeType", "0");
    SetRegistry("HexInterface", "0");
    Ctx()->Ucs2EndianMode = 0;
    auto sheet = Sheet(kCode);
    Shot(sheet.get(), "edenv-code");
    auto* type = On<QComboBox>(*sheet, kCode, 1165);
    EXPECT_EQ(type->currentText(), "ASCII");
    EXPECT_EQ(type->count(), 3);
    EXPECT_FALSE(On<QWidget>(*sheet, kCode, 1180)->isVisible());
    auto* mode = On<QComboBox>(*sheet, kCode, 1378);
    mode->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself. This one choice sets the other list to "Little" and turns both HexInterface
    // and Ucs2EndianMode from 0 to 1.
    emit mode->activated(1);
    EXPECT_EQ(On<QComboBox>(*sheet, kCode, 1377)->currentText(), "Little");
    sheet->accept();
    const std::pair<const char*, const char*> written[] = {
        {"TranzoUse", "0"},           {"EucJis8Mode", "0"},
        {"InCodeMode", "0"},          {"SJISIconvKeyword", "sjisms"},
        {"EUCIconvKeyword", "S90"},   {"KVFIconvKeyword", "Kvfkana"},
        {"InIconvKeyword", "sjisms"}, {"OutIconvKeyword", "sjisms"},
        {"Ucs2EndianMode", "1"},      {"LsqnUnicodeType", "0"},
        {"HexInterface", "1"}};
    for (const auto& [name, value] : written) EXPECT_EQ(Registry(name), value) << name;

    // An older run time offers no Unicode; a stored Unicode leaves no choice.
    Ctx()->runTimeV60 = 0;
    // Unlike the 1 above, which falls back to ASCII, a stored 3 is not replaced when the list
    // lacks Unicode: the page stays without a choice and cannot be left until one is made.
    SetRegistry("InCodeMode", "3");
    auto s = Sheet(kCode);
    EXPECT_EQ(On<QComboBox>(*s, kCode, 1165)->count(), 2);
    EXPECT_FALSE(s->SetActivePage(kDisplay));
    EXPECT_EQ(Shown(), std::vector<int>{45007});
}

TEST_F(EnvSheetTest, CodeConversionKeywordsWithTheConversionProduct) {
    Ctx()->TranzoUse = 1;
    SetRegistry("InCodeMode", "2");
    auto sheet = Sheet(kCode);
    EXPECT_EQ(On<QComboBox>(*sheet, kCode, 1165)->currentText(), "EBCDIC");
    const std::pair<int, int> keywords[] = {{1168, 45008}, {1173, 45009}, {1176, 45010}};
    // One keyword is emptied at a time and put back afterwards, so each refusal can come only from
    // the keyword under test.
    for (const auto& [id, message] : keywords) {
        auto* combo = On<QComboBox>(*sheet, kCode, id);
        const QString before = combo->currentText();
        combo->setEditText("");
        EXPECT_FALSE(sheet->SetActivePage(kDisplay));
        EXPECT_EQ(Shown(), std::vector<int>{message});
        combo->setEditText(before);
    }
    // With EBCDIC chosen, the input keyword is taken from this list, while the output keyword
    // stays "sjisms". A keyword that is typed and not picked from the list is accepted.
    On<QComboBox>(*sheet, kCode, 1176)->setEditText("Kvfcorekana");
    sheet->accept();
    EXPECT_EQ(Registry("TranzoUse"), "1");
    EXPECT_EQ(Registry("InIconvKeyword"), "Kvfcorekana");
    EXPECT_EQ(Registry("OutIconvKeyword"), "sjisms");
    EXPECT_EQ(Registry("InCodeMode"), "2");

    // Without the product the use flag is cleared.
    doc_->codeConverterReady = 0;
    auto s = Sheet(kCode);
    EXPECT_FALSE(On<QCheckBox>(*s, kCode, 1180)->isChecked());
}

// The item width may be 0 or 11 to 60. 10 lies within the general range and meets the page's own
// check, 45018; 61 and "x" already fail the range check, whose box has no number.
TEST_F(EnvSheetTest, DisplayItemWidthRange) {
    struct Case {
        const char* width;
        int message;  // -1: the range check's own box
    } cases[] = {{"10", 45018}, {"0", 0}, {"11", 0}, {"60", 0}, {"61", -1}, {"x", -1}};
    for (const Case& c : cases) {
        auto sheet = Sheet(kDisplay);
        On<QLineEdit>(*sheet, kDisplay, 1183)->setText(c.width);
        EXPECT_EQ(sheet->SetActivePage(kFolders), c.message == 0) << c.width;
        EXPECT_EQ(Shown(), c.message ? std::vector<int>{c.message} : std::vector<int>{}) << c.width;
    }
    auto sheet = Sheet(kDisplay);
    Shot(sheet.get(), "edenv-display");
    // One more than the largest value allowed. OK is refused with one box and the sheet stays
    // usable, so the same sheet is corrected and accepted below.
    On<QLineEdit>(*sheet, kDisplay, 1177)->setText("32768");
    sheet->accept();
    ASSERT_EQ(presenter_.count(), 1u);
    EXPECT_EQ(presenter_.shown()[0].text, "Please enter an integer between 0 and 32767.");
    // Called only to empty the presenter, after the text has been read.
    Shown();
    On<QLineEdit>(*sheet, kDisplay, 1177)->setText("32767");
    On<QLineEdit>(*sheet, kDisplay, 1183)->setText("60");
    On<QCheckBox>(*sheet, kDisplay, 1232)->click();
    sheet->accept();
    EXPECT_EQ(Registry("ColumnWidth"), "32767");
    EXPECT_EQ(Registry("ColumnLength"), "60");
    EXPECT_EQ(Registry("ZeroSuppress"), "1");
}

TEST_F(EnvSheetTest, CancelStoresNothing) {
    auto sheet = Sheet(kWorkEnv);
    On<QCheckBox>(*sheet, kWorkEnv, 1293)->click();
    // Leaving a page checks it but must not store it, or Cancel would come too late for this
    // change. The 20 entered next is a valid width, so no refusal keeps it out of the context.
    ASSERT_TRUE(sheet->SetActivePage(kDisplay));
    On<QLineEdit>(*sheet, kDisplay, 1183)->setText("20");
    sheet->reject();
    EXPECT_EQ(doc_->subDocument.allSelEdit, 0);
    EXPECT_EQ(Ctx()->ColumnLength, 0);
    EXPECT_FALSE(Registry("AllSelEditFlg"));
}

TEST_F(EnvSheetTest, FoldersNamedInTheUsersLanguageAreBrowsedToAndStoredAsTheyAre) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = dir_ + "/" + name;
        fs::create_directories(folder);
        auto sheet = Sheet();
        // The answer is prepared before the click, because the click does not return until the
        // folder dialog has closed.
        plat::qtest::when_modal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            // From the second name on, the dialog opens at the folder stored in the round before,
            // so it is first sent to the parent that holds the new one.
            plat::folder_chooser_go(d, dir_);
            EXPECT_TRUE(plat::folder_chooser_select(d, name));
            d->accept();
        });
        On<QPushButton>(*sheet, kFolders, 1139)->click();
        // Makes sure no other dialog came up that the prepared answer did not deal with.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        EXPECT_EQ(On<QLineEdit>(*sheet, kFolders, 1142)->text(), plat::path_to_qstring(folder));
        sheet->accept();
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
        EXPECT_EQ(Shown(), std::vector<int>{});
        EXPECT_EQ(std::string(Ctx()->testCasePath), folder);
        EXPECT_EQ(Registry("TestCasePath"), folder);

        // The browser opens at the stored folder again.
        editor::ClFolderBrowser browser(nullptr, Ctx()->testCasePath);
        std::string opened;
        plat::qtest::when_modal([&](QWidget* w) {
            opened = plat::folder_chooser_folder(w);
            static_cast<QDialog*>(w)->accept();
        });
        // Browse returns 1 when the dialog is accepted and 0 when it is cancelled. Accepting
        // without moving must give back exactly the folder it opened at, byte for byte.
        EXPECT_EQ(browser.Browse(), 1);
        EXPECT_EQ(opened, folder);
        EXPECT_EQ(browser.Folder(), folder);
    }
}

TEST_F(EnvSheetTest, FolderBrowserStartsAtTheEnteredFolder) {
    fs::create_directories(dir_ + "/info/sub");
    auto sheet = Sheet();
    std::string opened;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Select Folder.");
        opened = plat::folder_chooser_folder(d);
        Shot(d, "edenv-folderbrowser");
        // Accepting takes the folder the dialog is in, so going into "sub" is enough and nothing
        // needs to be selected.
        plat::folder_chooser_go(d, dir_ + "/info/sub");
        d->accept();
    });
    On<QPushButton>(*sheet, kFolders, 1139)->click();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(opened, dir_ + "/info");
    EXPECT_EQ(On<QLineEdit>(*sheet, kFolders, 1142)->text().toStdString(), dir_ + "/info/sub");

    // An empty folder starts at the current folder.
    const fs::path before = fs::current_path();
    fs::create_directories(dir_ + "/current");
    fs::current_path(dir_ + "/current");
    editor::ClFolderBrowser fromCurrent(sheet.get(), "");
    plat::qtest::when_modal([&](QWidget* w) {
        opened = plat::folder_chooser_folder(w);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(fromCurrent.Browse(), 0);
    fs::current_path(before);
    EXPECT_EQ(opened, dir_ + "/current");
    // The dialog did open at the current folder, but after Cancel the browser still holds the
    // empty path it was given.
    EXPECT_EQ(fromCurrent.Folder(), "");

    // Cancel keeps the folder.
    editor::ClFolderBrowser browser(sheet.get(), dir_ + "/work");
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(browser.Browse(), 0);
    EXPECT_EQ(browser.Folder(), dir_ + "/work");
}

}  // namespace
