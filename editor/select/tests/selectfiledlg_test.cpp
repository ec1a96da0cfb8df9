// Select Data File offscreen, driven by control ids: a GnuCOBOL-written
// fixed sequential file with a layout-definition layout through Data File
// Setup and OK lands record by record in the work file; a new file forces
// Add, a read-only one View; OK keeps the recent files in order; binary
// access refuses what it cannot read before anything is written; OK
// without an analysis is refused.
#include "select/selectfiledlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "datasetupdlg.h"
#include "editor/document.h"
#include "editor/workfile.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "recio/recio.h"
#include "select_shot.h"
#include "select_test_support.h"

namespace {

namespace fs = std::filesystem;
using plat::qtest::control;

// The bytes come back unchanged, so files can be compared before and after an action. A file that
// is not there reads as an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HaveCobol() {
    return std::system("cobc --version >/dev/null 2>&1") == 0;
}

// Each test gets its own registry, work, information and data folders below one scratch folder.
// The dialogs a test builds share doc, so what one OK leaves in the context and in the information
// file is what the next dialog starts from; several tests open the same file twice to see just
// that.
class SelectFile : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        dir = seltest::ScratchFolder("selectfile");
        for (const char* d : {"reg", "work", "cases", "src", "data"})
            fs::create_directories(dir / d);
        plat::registry_set_folder((dir / "reg").string());
        ctx = doc.Context();
        // Message numbers stay on because LastBox reads the number from the start of the text.
        ctx->messageNumbersOff = 0;
        std::strcpy(ctx->workFolder, (dir / "work").c_str());
        std::strcpy(ctx->backupFolder, (dir / "work").c_str());
        std::strcpy(ctx->testCasePath, (dir / "cases").c_str());
        ctx->analysisOptions->CopyFileType = 3;
        ctx->runTimeV60 = 1;
        doc.recordAccessReady = 1;
        // One 12-byte item over the whole record.
        std::ofstream(dir / "src" / "L.lay", std::ios::binary)
            << "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n"
               "ITEM=0;A,X;;1;12;0;0;,X;;1;12;0;0;,;;;;,;,,\r\n";
        plat::set_message_presenter(&boxes);
    }
    // The work file and the record-access library are let go before the registry and the folders
    // they use disappear. LICobTerm runs just for tests that set cobolOpen, which they do right
    // after LICobInit has succeeded.
    void TearDown() override {
        plat::set_message_presenter(nullptr);
        doc.binaryIO.Close();
        if (cobolOpen) LICobTerm(ctx);
        plat::registry_set_folder("");
        // A file or folder without owner rights could make remove_all fail, so the rights are
        // given back first.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    // The dialog over data/<name>, answering Data File Setup with the
    // layout definition, the organisation and record form given, and the
    // extraction confirmation with OK.
    std::unique_ptr<editor::ClSelectFileDlg> Dialog(const std::string& name, int organization = 0,
                                                    bool variable = false) {
        auto d = std::make_unique<editor::ClSelectFileDlg>(&doc);
        d->fullPath = (dir / "data" / name).string();
        // The function runs later, when the dialog is shown and Dialog has returned, so
        // organization and variable are captured by value. It drives Data File Setup through its
        // controls without running it modally, and hands back the dialog's own result as exec
        // would.
        d->runSetup = [this, organization, variable](editor::ClDataSetupDlg& s) {
            s.chooseFile = [this](const std::string&, const std::string&, const std::string&) {
                return std::optional<std::string>((dir / "src" / "L.lay").string());
            };
            if (!s.OnInitDialog()) return int(QDialog::Rejected);
            // This button asks for the layout file, which chooseFile answers with L.lay, so no
            // file dialog opens.
            control<QPushButton>(&s, 1035)->click();
            auto* org = control<QComboBox>(&s, 1341);
            org->setCurrentIndex(organization);
            // Setting the index from code does not send activated, which Qt keeps for a choice
            // made by the user. Without the emit the setup dialog would not hear of the new
            // organisation.
            emit org->activated(organization);
            control<QRadioButton>(&s, variable ? 1343 : 1342)->click();
            if (setupCode) {
                auto* code = control<QComboBox>(&s, 1352);
                code->setCurrentIndex(setupCode);
                emit code->activated(setupCode);
            }
            // 12 is the length of the single item in L.lay. A variable record also needs its
            // second length, here 4.
            control<QLineEdit>(&s, 1344)->setText("12");
            if (variable) control<QLineEdit>(&s, 1346)->setText("4");
            control<QPushButton>(&s, 1)->click();
            // Runs are counted here so that a test can tell a file that went through setup from
            // one whose information file was read: the count then stays where it was.
            ++setupRuns;
            return s.result();
        };
        // The answer is OK unless a test replaces this function, and confirmed keeps the record
        // counts asked about. An empty confirmed therefore shows that the load was stopped before
        // the question.
        d->confirmExtraction = [this](std::int32_t n) {
            confirmed.push_back(n);
            return true;
        };
        return d;
    }
    std::vector<std::string> WorkFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "work"))
            names.push_back(e.path().filename().string());
        return names;
    }
    // All the messages in one line, printed when a check fails so that the reason for a refusal
    // can be seen.
    std::string Boxes() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += b.text + " | ";
        return all;
    }
    // The number of the last message, or 0 when none was shown. Tests clear boxes before the step
    // they check, since an older message would be taken for its result.
    int LastBox() const { return boxes.count() ? std::atoi(boxes.shown().back().text.c_str()) : 0; }
    // Folder k and file k form one pair, and all the pairs get the data folder. There are five
    // pairs, so names must not hold more than five.
    void SetRecent(std::initializer_list<const char*> names) {
        char* folders[] = {ctx->recentFolder1, ctx->recentFolder2, ctx->recentFolder3,
                           ctx->recentFolder4, ctx->recentFolder5};
        char* files[] = {ctx->recentFile1, ctx->recentFile2, ctx->recentFile3, ctx->recentFile4,
                         ctx->recentFile5};
        int k = 0;
        for (const char* n : names) {
            std::strcpy(folders[k], (dir / "data").c_str());
            std::strcpy(files[k++], n);
        }
    }
    // Every one of the five names is followed by a comma, the last one too, and an empty pair
    // shows as a bare comma.
    std::string Recent() const {
        std::string s;
        for (const char* f : {ctx->recentFile1, ctx->recentFile2, ctx->recentFile3,
                              ctx->recentFile4, ctx->recentFile5})
            s += std::string(f) + ",";
        return s;
    }

    fs::path dir;
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = nullptr;
    plat::ScriptedMessagePresenter boxes;
    std::vector<std::int32_t> confirmed;
    int setupRuns = 0;
    int setupCode = 0;  // the character-code entry Data File Setup chooses
    bool cobolOpen = false;

    // Names the built file manager in the test registry; false without it.
    bool FileManager() {
        // The steps are joined by &&, so nothing is written to the registry unless the variable is
        // set. A test calls this before LICobInit, which needs the entry to find the file manager.
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        plat::RegKey key;
        return bin &&
               plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key) ==
                   0 &&
               plat::reg_set_string(key, "RTS_Product_Directory", bin) == 0;
    }
};

TEST_F(SelectFile, GnuCobolFileThroughSetupIntoTheWorkFile) {
    if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!FileManager())
        GTEST_SKIP() << "ORVANE_BIN_DIR is not set; the file manager cannot be found";
    std::ofstream(dir / "data" / "w.cob")
        << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. W.\n"
           "       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
           "           SELECT F ASSIGN TO \"DATA.DAT\" ORGANIZATION SEQUENTIAL.\n"
           "       DATA DIVISION.\n       FILE SECTION.\n       FD F.\n"
           "       01 R.\n           05 NM PIC X(4).\n           05 QT PIC S9(7) COMP-3.\n"
           "           05 BN PIC S9(9) COMP-5.\n       WORKING-STORAGE SECTION.\n"
           "       01 I PIC 9(3).\n       PROCEDURE DIVISION.\n           OPEN OUTPUT F.\n"
           "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3\n"
           "               MOVE \"R&\" TO NM\n               COMPUTE QT = I * -321\n"
           "               COMPUTE BN = I * 70000\n               WRITE R\n"
           "           END-PERFORM.\n           CLOSE F.\n           STOP RUN.\n";
    ASSERT_EQ(
        std::system(
            ("cd '" + (dir / "data").string() + "' && cobc -x -o w w.cob 2>w.err && ./w").c_str()),
        0)
        << Slurp(dir / "data" / "w.err");
    const std::string data = Slurp(dir / "data" / "DATA.DAT");
    // Three records of 12 bytes: 4 for the text, 4 for seven packed digits with their sign and 4
    // for the binary number.
    ASSERT_EQ(data.size(), 36u);
    ASSERT_EQ(LICobInit(ctx), 0) << ctx->messageText;
    cobolOpen = true;
    // The file to be opened is already in third place. After OK it must be in front with the
    // others in their old order and must not appear twice: A,B,DATA.DAT,D,E becomes
    // DATA.DAT,A,B,D,E.
    SetRecent({"A", "B", "DATA.DAT", "D", "E"});

    auto d = Dialog("DATA.DAT");
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    // infoState is 1 while there is no information file for the data file, and 0 once Data File
    // Setup has supplied its contents.
    EXPECT_EQ(d->infoState, 1);
    EXPECT_EQ(d->editModeIndex, 0);
    d->show();  // no information file yet: Data File Setup runs at once
    EXPECT_EQ(setupRuns, 1);
    ASSERT_EQ(d->analysisReady, 1) << Boxes();
    EXPECT_EQ(d->infoState, 0);
    EXPECT_EQ(control<QLabel>(d.get(), 1323)->text(), "L.lay");
    EXPECT_EQ(control<QLabel>(d.get(), 1326)->text(), "12");
    EXPECT_EQ(control<QLabel>(d.get(), 1329)->text(), "Layout Definition");
    EXPECT_EQ(control<QLabel>(d.get(), 1331)->text(), "Sequential");
    EXPECT_EQ(control<QLabel>(d.get(), 1332)->text(), "Fixed length");
    EXPECT_EQ(control<QLabel>(d.get(), 1187)->text(), "ASCII");
    EXPECT_FALSE(control<QLabel>(d.get(), 1330)->isVisible());
    EXPECT_TRUE(control<QComboBox>(d.get(), 1337)->isEnabled());
    // The range button stays off while all records are chosen; the list beside it is what turns it
    // on.
    EXPECT_FALSE(control<QPushButton>(d.get(), 1338)->isEnabled());
    seltest::Shot(d.get(), "edload-selectfile");

    control<QPushButton>(d.get(), 1)->click();
    ASSERT_EQ(d->result(), QDialog::Accepted) << Boxes();
    EXPECT_EQ(confirmed, std::vector<std::int32_t>{3});
    EXPECT_EQ(d->newFileResult, 0);
    EXPECT_EQ(ctx->EDITMODE, 1);
    EXPECT_EQ(ctx->viewMode, 2);
    EXPECT_STREQ(ctx->testCaseFileName, "DATA.DAT.RBX");
    EXPECT_TRUE(fs::exists(dir / "cases" / "DATA.DAT.RBX"));
    EXPECT_EQ(Recent(), "DATA.DAT,A,B,D,E,");
    const std::string work = Slurp(dir / "work" / ctx->workFileName);
    // A slot is the 20-byte header and the 12-byte record, so record i starts at i * 32 and its
    // bytes at i * 32 + 20. They must equal the data file's bytes, packed and binary fields
    // included.
    ASSERT_EQ(work.size(), 3u * 32);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(work.substr(i * 32 + 20, 12), data.substr(i * 12, 12)) << "record " << i + 1;
    EXPECT_EQ(doc.labels.Count() > 0, true);
    std::int32_t failures = 0;
    LICobWrite(ctx, 0x60, 0, 0, 12, 0, (dir / "data" / "DATA.DAT").c_str(),
               (dir / "work" / ctx->workFileName).c_str(), &failures);
}

// An indexed file in the run time's own format: Data File Setup takes its
// key from the file, OK loads it through the record-access library, and
// the next opening reads the key from the file again.
TEST_F(SelectFile, IndexedFileKeysComeFromTheFile) {
    if (!FileManager())
        GTEST_SKIP() << "ORVANE_BIN_DIR is not set; the file manager cannot be found";
    ASSERT_EQ(LICobInit(ctx), 0) << ctx->messageText;
    cobolOpen = true;
    // The length is given because the first byte is NUL: taken as a C string this would be empty.
    const std::string keys("\0\0\4\0\0\0", 6);
    std::string buildSlots;
    // The records are first laid out as work-file slots, a 20-byte header carrying the length 12
    // and then the record, because LICobBuild makes the indexed file from a file in that form.
    for (const char* r : {"0001ALPHA   ", "0002BETA    ", "0003GAMMA   "}) {
        unsigned char h[20];
        editor::PutSlotHeader(h, {12, 0, 0, 0, 8});
        buildSlots += std::string(reinterpret_cast<char*>(h), 20) + r;
    }
    std::ofstream(dir / "work" / "BUILD.DT1", std::ios::binary) << buildSlots;
    const std::string data = (dir / "data" / "IDX.DAT").string();
    std::int32_t failures = 0;
    ctx->organization = 3;
    ASSERT_EQ(
        LICobBuild(ctx, 4 | 0x60, 3, 12, 0, reinterpret_cast<const LICobKeyEntry*>(keys.data()),
                   data.c_str(), (dir / "work" / "BUILD.DT1").c_str(), &failures),
        0)
        << ctx->messageText;
    fs::remove(dir / "work" / "BUILD.DT1");

    // Index 2 in the organisation list is Indexed. The key is not entered in the setup steps, so a
    // tableCount of 1 shows that it was taken from the file.
    auto d = Dialog("IDX.DAT", 2);
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    ASSERT_EQ(d->analysisReady, 1) << Boxes();
    EXPECT_EQ(control<QLabel>(d.get(), 1331)->text(), "Indexed");
    EXPECT_TRUE(control<QPushButton>(d.get(), 1150)->isEnabled());
    ASSERT_EQ(d->Block()->tableCount, 1);
    control<QPushButton>(d.get(), 1)->click();
    ASSERT_EQ(d->result(), QDialog::Accepted) << Boxes();
    EXPECT_EQ(confirmed, std::vector<std::int32_t>{3});
    EXPECT_EQ(doc.GetKeysValid(), 1);
    const std::string work = Slurp(dir / "work" / ctx->workFileName);
    ASSERT_EQ(work.size(), 3u * 32);
    // The second slot starts at 32 and its record at 32 + 20 = 52.
    EXPECT_EQ(work.substr(52, 12), "0002BETA    ");
    LICobWrite(ctx, 4 | 0x60, 0, 0, 12, 0, data.c_str(), (dir / "work" / ctx->workFileName).c_str(),
               &failures);

    // The organisation passed here is the default and plays no part: the information file exists,
    // so setup does not run. The key must match, byte for byte, the one the file was built with.
    auto again = Dialog("IDX.DAT");
    ASSERT_EQ(again->OnInitDialog(), 1) << Boxes();
    EXPECT_EQ(again->infoState, 0);
    EXPECT_EQ(again->analysisReady, 1);
    ASSERT_EQ(again->Block()->tableCount, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(again->Block()->table), 6), keys);
    EXPECT_EQ(ctx->keyDuplicates[0], 0);
    EXPECT_EQ(control<QLabel>(again.get(), 1333)->text(), "12");
}

// A line-sequential file set up as Unicode whose form the probe cannot
// tell (no byte-order mark) is named "Unicode" alone.
TEST_F(SelectFile, AUnicodeFileOfUnknownFormIsNamedUnicode) {
    if (!FileManager())
        GTEST_SKIP() << "ORVANE_BIN_DIR is not set; the file manager cannot be found";
    ASSERT_EQ(LICobInit(ctx), 0) << ctx->messageText;
    cobolOpen = true;
    // Entry 2 in the character-code list is Unicode; the other tests leave the list as it comes
    // up.
    setupCode = 2;
    auto d = Dialog("U.DAT", 1);
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    ASSERT_EQ(setupRuns, 1);
    ASSERT_EQ(d->infoState, 0) << Boxes();
    // The data file does not exist yet at this point, so nothing contradicts the setup and the
    // label names a form after the slash.
    EXPECT_EQ(control<QLabel>(d.get(), 1187)->text().left(8), "Unicode/");
    d->reject();
    std::ofstream(dir / "data" / "U.DAT", std::ios::binary) << "abcdefghijkl\n";
    // This makes sure of the starting point: the library answers with a negative code for the file
    // just written, and so the second dialog has no form to name.
    ASSERT_LT(LICobCodeGet(ctx, (dir / "data" / "U.DAT").c_str()), 0);
    auto again = Dialog("U.DAT", 1);
    ASSERT_EQ(again->OnInitDialog(), 1) << Boxes();
    EXPECT_EQ(again->infoState, 0);
    EXPECT_EQ(control<QLabel>(again.get(), 1187)->text(), "Unicode");
    again->reject();
}

TEST_F(SelectFile, NewFileForcesAddAndOkNeedsTheAnalysis) {
    auto d = Dialog("NEW.DAT");
    // Setup is cancelled at once, so the dialog stays open without an analysis, the state the rest
    // of the test needs.
    d->runSetup = [](editor::ClDataSetupDlg&) { return int(QDialog::Rejected); };
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    EXPECT_EQ(d->editModeIndex, 2);
    EXPECT_TRUE(control<QRadioButton>(d.get(), 1321)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d.get(), 1319)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(d.get(), 1320)->isEnabled());
    EXPECT_FALSE(control<QComboBox>(d.get(), 1337)->isEnabled());
    // The range button is disabled for a new file and click does nothing on a disabled button, so
    // its handler is called directly. The other two go through their buttons, and all three must
    // give the same message.
    for (int id : {1, 32789, 1338}) {
        boxes.clear();
        if (id == 1338)
            d->OnRangeSetup();
        else
            control<QPushButton>(d.get(), id)->click();
        EXPECT_EQ(LastBox(), 41076) << id;
    }
    // A refused OK must have made nothing: no work file, no information file and no data file.
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_FALSE(fs::exists(dir / "cases" / "NEW.DAT.RBX"));
    EXPECT_FALSE(fs::exists(dir / "data" / "NEW.DAT"));
    // After Data File Setup the dialog is never a strip without its controls.
    d->resize(460, 30);
    QApplication::processEvents();
    EXPECT_GE(d->height(), d->minimumSizeHint().height());
    seltest::Shot(d.get(), "edselect-selectfile-after-setup");
}

// The settings the dialog reads again take only what the settings' dialog
// accepts: a number out of range or past 32 bits leaves the document's.
TEST_F(SelectFile, SettingsOutOfTheirRangeLeaveTheDocumentsValues) {
    // 4294967298 is 2^32 + 2 and would pass for 2 if it were cut to 32 bits. 2147483649 is 2^31 +
    // 1 and would turn negative; -2 fits but is below the range. The context values set below
    // differ from these results, so a wrapped number that got through would show.
    ASSERT_EQ(doc.SetRegString(0, "InCodeMode", "4294967298"), 0);  // 2 when wrapped
    ASSERT_EQ(doc.SetRegString(0, "LsqnUnicodeType", "-2"), 0);
    ASSERT_EQ(doc.SetRegString(0, "EucJis8Mode", "2147483649"), 0);
    ctx->InCodeMode = 0;
    ctx->LsqnUnicodeType = 1;
    ctx->EucJis8Mode = 0;
    auto d = Dialog("NEW.DAT");
    d->runSetup = [](editor::ClDataSetupDlg&) { return int(QDialog::Rejected); };
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    EXPECT_EQ(ctx->InCodeMode, 0);
    EXPECT_EQ(ctx->LsqnUnicodeType, 1);
    EXPECT_EQ(ctx->EucJis8Mode, 0);
}

TEST_F(SelectFile, LongFoldersAndAmpersandsAsShown) {
    // A folder of 61 characters or more: the label shows its first 60, counted
    // in the characters the file system's name shows as (a folder named in the
    // user's language, a 4-byte character among them), never cut inside one.
    const QString base = plat::path_to_qstring((dir / "data").string() + "/");
    // The count is taken in UCS-4, where a character outside the basic plane is one unit. In a
    // QString it takes two, and a cut at 60 of those units could fall between its halves.
    const int baseLength = static_cast<int>(base.toUcs4().size());
    for (const std::string& name :
         {std::string("f"), std::string("データ 置き場 \xF0\x9F\x98\x80 日本語 フォルダ")}) {
        std::string leaf = name;
        // The name is put in front of itself until the whole path has at least 61 characters. The
        // scratch folder's own length differs from machine to machine, so a fixed name could end
        // up too short.
        while (baseLength + static_cast<int>(plat::path_to_qstring(leaf).toUcs4().size()) < 61)
            leaf = name + leaf;
        const fs::path folder = dir / "data" / leaf;
        SCOPED_TRACE(folder.string());
        fs::create_directories(folder);
        auto d = Dialog((fs::path(leaf) / "A&B.DAT").string());
        d->runSetup = [](editor::ClDataSetupDlg&) { return int(QDialog::Rejected); };
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        const auto full = plat::path_to_qstring(folder.string()).toUcs4();
        EXPECT_EQ(control<QLabel>(d.get(), 1317)->text(),
                  QString::fromUcs4(full.data(), 60) + "...");
        EXPECT_EQ(control<QLabel>(d.get(), 1318)->text(), "A&B.DAT");
        if (name != "f") seltest::Shot(d.get(), "edselect-selectfile-long-folder");
        // The information and condition files are named after the data file alone; the long folder
        // does not become part of their path.
        EXPECT_EQ(d->infoPath, (dir / "cases" / "A&B.DAT.RBX").string());
        EXPECT_EQ(d->conditionPath, (dir / "cases" / "A&B.DAT.RDE").string());
    }
}

// One information file per data file: "<name>.RBX", or the older "<name>.RDC"
// when only that one exists; either is read without a new Data File Setup.
TEST_F(SelectFile, TheInformationFileIsFoundUnderEitherName) {
    std::ofstream(dir / "data" / "SEQ.DAT") << std::string(24, 's');
    auto d = Dialog("SEQ.DAT");
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    ASSERT_EQ(d->analysisReady, 1) << Boxes();
    EXPECT_EQ(d->infoPath, (dir / "cases" / "SEQ.DAT.RBX").string());
    EXPECT_EQ(setupRuns, 1);
    // The first dialog has written SEQ.DAT.RBX. It is destroyed before the rename, so that the
    // next one starts from the files and not from its state.
    d.reset();
    fs::rename(dir / "cases" / "SEQ.DAT.RBX", dir / "cases" / "SEQ.DAT.RDC");
    // In the first round just the .RDC file exists and is used. The copy made at the end of that
    // round puts a .RBX beside it, and in the second round the .RBX comes first although both are
    // there. setupRuns stays at 1 throughout.
    for (const char* info : {"SEQ.DAT.RDC", "SEQ.DAT.RBX"}) {
        SCOPED_TRACE(info);
        d = Dialog("SEQ.DAT");
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        d->show();
        ASSERT_EQ(d->analysisReady, 1) << Boxes();
        EXPECT_EQ(d->infoPath, (dir / "cases" / info).string());
        EXPECT_EQ(setupRuns, 1);
        d.reset();
        fs::copy_file(dir / "cases" / "SEQ.DAT.RDC", dir / "cases" / "SEQ.DAT.RBX",
                      fs::copy_options::overwrite_existing);
    }
}

// A condition file left empty (the program ended while this dialog was
// shown) holds no conditions; a damaged one is reported, the open stops, and
// the file is left as it was for its owner to mend or delete.
TEST_F(SelectFile, AnEmptyConditionFileOpensWithoutConditionsADamagedOneStopsTheOpen) {
    // The first dialog goes through setup and leaves an information file, so the rounds below
    // differ in the condition file alone.
    std::ofstream(dir / "data" / "SEQ.DAT") << std::string(24, 's');
    auto d = Dialog("SEQ.DAT");
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    ASSERT_EQ(d->analysisReady, 1) << Boxes();
    d.reset();
    struct Case {
        std::string contents;
        int message;  // 0: none
    };
    const fs::path file = dir / "cases" / "SEQ.DAT.RDE";
    // "RALDO" is a file broken off after five bytes, and the 700 x's are long enough but hold the
    // wrong contents; the two get different messages. The file is written anew in each round, and
    // the comparison at the end shows that the refused open did not rewrite it.
    for (const Case& c : {Case{"", 0}, Case{"RALDO", 53112}, Case{std::string(700, 'x'), 53127}}) {
        SCOPED_TRACE(c.message);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
        boxes.clear();
        d = Dialog("SEQ.DAT");
        EXPECT_EQ(d->OnInitDialog(), c.message == 0 ? 1 : 0) << Boxes();
        if (c.message == 0) {
            d->show();
            EXPECT_EQ(d->analysisReady, 1) << Boxes();
        }
        EXPECT_EQ(LastBox(), c.message) << Boxes();
        d.reset();
        if (c.message != 0) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents);
        }
    }
}

TEST_F(SelectFile, FileThatCannotBeWrittenForcesView) {
    // Read-only, or held by another program (the platform's advisory lock,
    // which also holds for root), also alone (as a COBOL program holds a
    // file it updates): in use, not out of reach.
    std::ofstream(dir / "data" / "RO.DAT") << "0123456789AB";
    for (plat::Share share : {plat::Share::kDenyWrite, plat::Share::kDenyAll}) {
        SCOPED_TRACE(static_cast<int>(share));
        // The lock is held until holder ends with the round. holder is declared before the dialog,
        // so the file stays locked for as long as the dialog exists.
        plat::File holder;
        ASSERT_TRUE(holder.open((dir / "data" / "RO.DAT").string(), plat::Access::kRead, share,
                                plat::Disposition::kOpenExisting));
        auto d = Dialog("RO.DAT");
        d->runSetup = [](editor::ClDataSetupDlg&) { return int(QDialog::Rejected); };
        // EDITMODE 1 is Update, which would give index 0. Index 1 below therefore comes from the
        // lock and not from the mode the context remembered.
        ctx->EDITMODE = 1;
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        EXPECT_EQ(d->choice.writable, 0);
        EXPECT_EQ(d->editModeIndex, 1);
        EXPECT_TRUE(control<QRadioButton>(d.get(), 1320)->isChecked());
        // Update is not taken away: View is chosen for the user, but the button stays enabled
        // because the file is merely in use.
        EXPECT_TRUE(control<QRadioButton>(d.get(), 1319)->isEnabled());
    }
}

TEST_F(SelectFile, BinaryAccessRefusesBeforeWriting) {
    std::ofstream(dir / "data" / "BIN.DAT") << std::string(36, 'b');
    ctx->AccessMode = 1;
    // Binary access reads fixed-length sequential files. Organisations 1 and 3 of the list are
    // refused with 41102, variable records with 41103 and range kind 2, the data condition, with
    // 41104. The last row is a file that could be read, so its range alone stops it.
    struct Case {
        int organization;
        bool variable;
        int rangeKind, message;
    } cases[] = {
        {1, false, 0, 41102}, {3, false, 0, 41102}, {0, true, 0, 41103}, {0, false, 2, 41104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without its information file the data file goes through setup again, which is how the
        // organisation and form of this row get in. A file left by the row before would be read
        // instead.
        fs::remove(dir / "cases" / "BIN.DAT.RBX");
        fs::remove(dir / "cases" / "BIN.DAT.RDE");
        auto d = Dialog("BIN.DAT", c.organization, c.variable);
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        EXPECT_EQ(d->windowTitle(), "Select Data File (BINARY)");
        d->show();
        ASSERT_EQ(d->analysisReady, 1) << Boxes();
        d->rangeKind = c.rangeKind;
        // The contents are taken after setup and before OK, so the comparison below shows whether
        // the refused OK wrote to the file.
        const std::string info = Slurp(dir / "cases" / "BIN.DAT.RBX");
        boxes.clear();
        control<QPushButton>(d.get(), 1)->click();
        EXPECT_EQ(LastBox(), c.message) << Boxes();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(Slurp(dir / "cases" / "BIN.DAT.RBX"), info);
        EXPECT_TRUE(WorkFiles().empty());
        EXPECT_TRUE(confirmed.empty());
    }
}

// A data condition needs a condition: OK checks the condition file's
// header before anything is written.
TEST_F(SelectFile, DataConditionWithoutConditionsIsRefused) {
    std::ofstream(dir / "data" / "SEQ.DAT") << std::string(24, 's');
    auto d = Dialog("SEQ.DAT");
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    ASSERT_EQ(d->analysisReady, 1) << Boxes();
    auto* range = control<QComboBox>(d.get(), 1337);
    range->setCurrentIndex(2);
    // Kind 2 is the data condition. As the index was set from code, the signal has to be sent for
    // the dialog to take it up.
    emit range->activated(2);
    const std::string info = Slurp(dir / "cases" / "SEQ.DAT.RBX");
    boxes.clear();
    control<QPushButton>(d.get(), 1)->click();
    EXPECT_EQ(LastBox(), 53123) << Boxes();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(Slurp(dir / "cases" / "SEQ.DAT.RBX"), info);
    // The condition file is there but holds no condition, so its presence alone is not enough for
    // OK.
    EXPECT_TRUE(fs::exists(dir / "cases" / "SEQ.DAT.RDE"));
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(SelectFile, BinaryLoadAndAFileInNoRecentPair) {
    std::string data;
    // A record is "record", one digit and five control bytes: 6 + 1 + 5 = 12, the length given in
    // setup.
    for (int i = 0; i < 4; ++i) data += "record" + std::to_string(i) + "\x01\x02\x03\x04\x05";
    std::ofstream(dir / "data" / "BIN.DAT", std::ios::binary) << data;
    ctx->AccessMode = 1;
    ctx->layoutFlag = 1;
    SetRecent({"A", "B", "C", "D", "E"});
    auto d = Dialog("BIN.DAT");
    ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
    d->show();
    control<QPushButton>(d.get(), 1)->click();
    ASSERT_EQ(d->result(), QDialog::Accepted) << Boxes();
    // The file was in none of the five pairs, so it goes in front, the others move down by one and
    // E drops out.
    EXPECT_EQ(Recent(), "BIN.DAT,A,B,C,D,");
    // New information takes the context's layout flag into its flag byte.
    const fs::path info = dir / "cases" / "BIN.DAT.RBX";
    std::string header = Slurp(info);
    ASSERT_GT(header.size(), 545u);
    EXPECT_EQ(header[545], '1');
    EXPECT_EQ(ctx->layoutFlag, 1);
    doc.binaryIO.Close();
    const std::string work = Slurp(dir / "work" / ctx->workFileName);
    ASSERT_EQ(work.size(), 4u * 32);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(work.substr(i * 32 + 20, 12), data.substr(i * 12, 12));

    // Opened again, the information file is read (its flag byte '2' clears
    // the context's flag); Add resets the range; a cancelled extraction keeps
    // the dialog open without a work file; the dialog cannot be closed while
    // the records are read; View opens in table form.
    fs::remove(dir / "work" / ctx->workFileName);
    // The flag byte is changed in the file while the context's flag is still 1. layoutFlag 0 at
    // the end can then come from reading the file and not from a value left over.
    header[545] = '2';
    std::ofstream(info, std::ios::binary | std::ios::trunc) << header;
    auto again = Dialog("BIN.DAT");
    ASSERT_EQ(again->OnInitDialog(), 1) << Boxes();
    EXPECT_EQ(again->infoState, 0);
    EXPECT_EQ(again->analysisReady, 1);
    again->show();
    EXPECT_EQ(setupRuns, 1);
    auto* range = control<QComboBox>(again.get(), 1337);
    range->setCurrentIndex(1);
    emit range->activated(1);
    EXPECT_EQ(again->rangeKind, 1);
    EXPECT_TRUE(control<QPushButton>(again.get(), 1338)->isEnabled());
    // Add takes no records from the file, so the range goes back to all and its list is disabled.
    // Choosing View next gives the test a mode that loads records again.
    control<QRadioButton>(again.get(), 1321)->click();
    EXPECT_EQ(again->rangeKind, 0);
    EXPECT_FALSE(range->isEnabled());
    control<QRadioButton>(again.get(), 1320)->click();
    again->confirmExtraction = [](std::int32_t) { return false; };
    control<QPushButton>(again.get(), 1)->click();
    EXPECT_NE(again->result(), QDialog::Accepted);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_FALSE(doc.binaryIO.IsOpen());
    // closed starts as true and is set by the callback, so the check below fails if the callback
    // is not reached as well as if the window does close.
    bool closed = true;
    // This runs in the middle of the load. Both ways out are tried, close and reject, and neither
    // may take effect; after the callback returns true the load goes on and ends in Accepted.
    again->confirmExtraction = [&](std::int32_t) {
        closed = again->close();
        again->reject();
        return true;
    };
    control<QPushButton>(again.get(), 1)->click();
    EXPECT_FALSE(closed);
    ASSERT_EQ(again->result(), QDialog::Accepted) << Boxes();
    EXPECT_EQ(ctx->viewMode, 3);
    EXPECT_EQ(ctx->EDITMODE, 2);
    EXPECT_EQ(ctx->layoutFlag, 0);
}

}  // namespace

namespace {

// A record range whose load fails (its first record beyond the file's end)
// or is declined at the extraction confirmation leaves the dialog open with
// its state and the information file as OK wrote it: the next open offers
// that range again, for the user to keep or change.
TEST_F(SelectFile, ARangeThatDoesNotLoadStaysAsOkWroteIt) {
    std::string data;
    for (int i = 0; i < 4; ++i) data += "record" + std::to_string(i) + "\x01\x02\x03\x04\x05";
    std::ofstream(dir / "data" / "BIN.DAT", std::ios::binary) << data;
    ctx->AccessMode = 1;
    // The two rows fail in different ways. Record 999 of a file of four cannot be reached, which
    // brings a message; 2 to 3 can be read but is declined, which brings none. That is why a box
    // is expected exactly when confirm is true.
    const struct {
        std::int32_t first, last;
        bool confirm;
    } rows[] = {{999, 0, true}, {2, 3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        auto d = Dialog("BIN.DAT");
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        d->show();
        control<QRadioButton>(d.get(), 1320)->click();
        auto* range = control<QComboBox>(d.get(), 1337);
        range->setCurrentIndex(1);
        emit range->activated(1);
        ASSERT_EQ(d->rangeKind, 1) << Boxes();
        // The range is put into the context directly, in place of the range dialog, after the
        // range kind has been chosen.
        ctx->rangeStart = row.first;
        ctx->rangeEnd = row.last;
        d->confirmExtraction = [&row](std::int32_t) { return row.confirm; };
        boxes.clear();
        control<QPushButton>(d.get(), 1)->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(boxes.count() >= 1u, row.confirm) << Boxes();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->rangeKind, 1);
        const std::string info = Slurp(dir / "cases" / "BIN.DAT.RBX");
        ASSERT_GE(info.size(), 856u);
        std::int32_t written[3];
        // Three 32-bit numbers lie in a row from byte 840: the range kind, the first record and
        // the last. They are copied out with memcpy because the string's bytes need not be aligned
        // for an int.
        std::memcpy(written, info.data() + 840, sizeof written);
        EXPECT_EQ(written[0], 1);
        EXPECT_EQ(written[1], row.first);
        EXPECT_EQ(written[2], row.last);
        d.reset();
        // A new dialog has nothing but the information file to go by, so range kind 1 here shows
        // that the refused load did not take the range back.
        auto again = Dialog("BIN.DAT");
        ASSERT_EQ(again->OnInitDialog(), 1) << Boxes();
        EXPECT_EQ(again->rangeKind, 1);
    }
}

// An information file whose lengths, codes or range lie outside their limits
// is refused before anything is used or made (a damaged file 41036, a record
// longer than 32,760 bytes 76004), also for a data file not there yet; a
// record range that cannot be read is shown as 47001 and the dialog offers
// All.
TEST_F(SelectFile, InformationFieldsOutOfTheirLimits) {
    std::string data;
    for (int i = 0; i < 4; ++i) data += "record" + std::to_string(i) + "\x01\x02\x03\x04\x05";
    ctx->AccessMode = 1;
    std::ofstream(dir / "data" / "BIN.DAT", std::ios::binary) << data;
    {
        // This dialog goes through setup and so writes an intact information file. The rows below
        // damage copies of it.
        auto d = Dialog("BIN.DAT");
        ASSERT_EQ(d->OnInitDialog(), 1) << Boxes();
        d->show();
    }
    const std::string good = Slurp(dir / "cases" / "BIN.DAT.RBX");
    // The highest offset used below is 852, and four bytes from there end at 856, so put stays
    // inside the string for every row.
    ASSERT_GE(good.size(), 856u);
    auto put = [](std::string* s, size_t at, std::int32_t v) {
        std::memcpy(s->data() + at, &v, 4);
    };
    // fields holds the byte offsets to overwrite and their new values; opens is what OnInitDialog
    // must return. 32761 is one past the longest record, and 13 at 836 is one more than the
    // 12-byte record set up here. The last two rows change three fields at once to form a range
    // that cannot be read, such as 5 to 3, and those still open.
    struct Case {
        std::vector<std::pair<size_t, std::int32_t>> fields;
        bool newFile;
        int message, opens;
    } cases[] = {
        {{{556, -1}}, true, 41036, 0},
        {{{556, -1}}, false, 41036, 0},
        {{{556, 2147483647}}, false, 76004, 0},
        {{{556, 32761}}, true, 76004, 0},
        {{{836, -5}}, false, 41036, 0},
        {{{836, 13}}, false, 41036, 0},
        {{{552, -1}}, false, 41036, 0},
        {{{828, 9}}, false, 41036, 0},
        {{{840, 7}}, false, 41036, 0},
        {{{852, -1}}, false, 41036, 0},
        {{{840, 1}, {844, 0}, {848, 2147483647}}, false, 47001, 1},
        {{{840, 1}, {844, 5}, {848, 3}}, false, 47001, 1},
    };
    for (const Case& c : cases) {
        // A row with one field is named by its offset. The two range rows change three fields and
        // share the name 844.
        SCOPED_TRACE(c.fields.size() == 1 ? c.fields[0].first : 844);
        std::string info = good;
        for (const auto& [at, v] : c.fields) put(&info, at, v);
        std::ofstream(dir / "cases" / "BIN.DAT.RBX", std::ios::binary) << info;
        // The data file is written again when a row needs it, because the row before may have
        // removed it.
        if (c.newFile)
            fs::remove(dir / "data" / "BIN.DAT");
        else
            std::ofstream(dir / "data" / "BIN.DAT", std::ios::binary) << data;
        boxes.clear();
        auto d = Dialog("BIN.DAT");
        EXPECT_EQ(d->OnInitDialog(), c.opens) << Boxes();
        ASSERT_GE(boxes.count(), 1u);
        // The first message is compared, not the last, because the cause must come first even if
        // more boxes follow.
        EXPECT_EQ(std::atoi(boxes.shown().front().text.c_str()), c.message) << Boxes();
        EXPECT_TRUE(WorkFiles().empty());
        if (c.opens) {
            // The range that could not be read is dropped whole: the kind goes back to all records
            // and both ends to 0, so no half of it reaches a later load.
            EXPECT_EQ(d->rangeKind, 0);
            EXPECT_EQ(ctx->rangeStart, 0);
            EXPECT_EQ(ctx->rangeEnd, 0);
        }
    }
}

}  // namespace
