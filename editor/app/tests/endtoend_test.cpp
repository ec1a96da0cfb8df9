// The program end to end, offscreen: a file GnuCOBOL wrote from a copy
// member is opened from the command line through the real Select Data File
// and Data File Setup dialogs (the member analysed by the analyzer), values
// are typed into the cell editor and the record editor, Save and Close
// writes the file back with a backup, and a second COBOL program reads
// exactly the edits. A new data file is made through the same dialogs, and a
// full disk during the save costs nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "app.h"
#include "controlbars.h"
#include "datasetupdlg.h"
#include "dataview.h"
#include "editor/document.h"
#include "mainframe.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "select/recorddlgs.h"
#include "select/selectfiledlg.h"
#include "splash.h"
#include "test_support.h"
#include "testsupport/scratch_folder.h"
#include "valueeditors.h"

namespace {

namespace fs = std::filesystem;
using plat::qtest::control;

constexpr char kMember[] =
    "       01 REC.\n"
    "           05 NM   PIC X(6).\n"
    "           05 ZD   PIC S9(5).\n"
    "           05 PK   PIC S9(7) COMP-3.\n"
    "           05 BN   PIC S9(4) COMP.\n";

// The organisations the main road runs over: the COBOL clause, the entry of
// Data File Setup's organisation list, the bytes of one record in the file.
struct Organization {
    const char* clause;
    int setupIndex;
    size_t recordBytes;
};
constexpr Organization kSequential{"SEQUENTIAL", 0, 17};
constexpr Organization kLineSequential{"LINE SEQUENTIAL", 1, 18};

std::string Program(const Organization& org, const char* id, const char* files, const char* body) {
    return std::string("       IDENTIFICATION DIVISION.\n       PROGRAM-ID. ") + id +
           ".\n       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n"
           "       FILE-CONTROL.\n           SELECT F ASSIGN TO \"DATA.DAT\"\n"
           "               ORGANIZATION " +
           org.clause +
           ".\n"
           "       DATA DIVISION.\n       FILE SECTION.\n       FD F.\n"
           "       COPY \"REC.CPY\".\n       WORKING-STORAGE SECTION.\n" +
           files + "       PROCEDURE DIVISION.\n" + body + "           STOP RUN.\n";
}

// The values keep clear of the line end's bytes, so a line sequential file
// holds them as they are.
std::string Writer(const Organization& org) {
    return Program(org, "W", "       01 I PIC 9(3).\n",
                   "           OPEN OUTPUT F.\n"
                   "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 25\n"
                   "               MOVE SPACES TO NM\n"
                   "               STRING \"REC\" I DELIMITED BY SIZE INTO NM\n"
                   "               IF I = 5 MOVE X\"93FA967B8CEA\" TO NM END-IF\n"
                   "               IF I = 6 MOVE X\"B1B2B3\" TO NM END-IF\n"
                   "               COMPUTE ZD = I * -3\n"
                   "               COMPUTE PK = I * -1000 - 7\n"
                   "               COMPUTE BN = I * 7\n"
                   "               WRITE REC\n"
                   "           END-PERFORM.\n"
                   "           CLOSE F.\n");
}

// A program that reads DATA.DAT to its end and runs perRecord on each record.
std::string ReadEach(const Organization& org, const char* id, const std::string& storage,
                     const char* perRecord) {
    return Program(org, id, ("       01 EOF PIC X VALUE 'N'.\n" + storage).c_str(),
                   (std::string("           OPEN INPUT F.\n"
                                "           PERFORM UNTIL EOF = 'Y'\n"
                                "             READ F AT END MOVE 'Y' TO EOF\n"
                                "             NOT AT END\n") +
                    perRecord +
                    "             END-READ\n"
                    "           END-PERFORM.\n"
                    "           CLOSE F.\n")
                       .c_str());
}

std::string Reader(const Organization& org) {
    return ReadEach(org, "R",
                    "       01 ZX PIC X(5).\n       01 PE PIC -9(7).\n"
                    "       01 BE PIC -9(4).\n",
                    "               MOVE REC(7:5) TO ZX MOVE PK TO PE MOVE BN TO BE\n"
                    "               DISPLAY NM \"|\" ZX \"|\" PE \"|\" BE\n");
}

// Shows each record's ZD as GnuCOBOL reads it: its value, or NOT NUMERIC.
std::string ZonedReader(const Organization& org) {
    return ReadEach(org, "Z", "       01 ZE PIC -9(5).\n",
                    "               IF ZD IS NUMERIC MOVE ZD TO ZE DISPLAY ZE\n"
                    "               ELSE DISPLAY \"NOT NUMERIC\" END-IF\n");
}

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("recbench_e2e_");
        dir_ = scratch_->path();
        for (const char* d : {"reg", "install", "work", "cases", "src", "data", "backup", "tool"})
            fs::create_directories(dir_ / d);
        plat::set_message_presenter(&boxes_);
    }
    void TearDown() override {
        app_.reset();
        plat::set_file_dialog_answer(nullptr);
        plat::set_message_presenter(nullptr);
        plat::registry_set_folder("");
        scratch_.reset();
    }
    // The built tools in an installation folder the registry names, and the
    // editor's folders and analysis method as a user sets them.
    bool Install() {
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin) return false;
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so" || n == "cblcomp32")
                fs::create_symlink(e.path(), dir_ / "install" / n);
        }
        if (!fs::exists(dir_ / "install" / "anapass3.so")) return false;
        plat::registry_set_folder((dir_ / "reg").string());
        auto set = [](plat::RegRoot root, const char* key, const char* name,
                      const std::string& value) {
            plat::RegKey k;
            EXPECT_EQ(plat::reg_create_key(root, key, k), 0u) << key;
            EXPECT_EQ(plat::reg_set_string(k, name, value), 0u) << name;
        };
        const auto m = plat::RegRoot::LocalMachine;
        set(m, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB", "Product_Directory", dir_ / "install");
        set(m, "SOFTWARE\\Vantrel\\COBOL", "Product_Directory", dir_ / "install");
        set(m, "SOFTWARE\\Vantrel\\COBOL", "RTS_Product_Directory", bin);
        set(m, "SOFTWARE\\Vantrel\\TRZ/COBOL", "Product_Directory", dir_ / "tool");
        editor::CMainDoc settings;
        settings.SetRegString(0, "TestCasePath", (dir_ / "cases").c_str());
        settings.SetRegString(0, "WorkFolderPath", (dir_ / "work").c_str());
        settings.SetRegString(0, "BackUpFolderPath", (dir_ / "backup").c_str());
        settings.SetRegString(0, "BackupFlag", "1");
        settings.SetRegString(0, "AnlyzeType", "0");
        settings.SetRegString(0, "CopyFileType", "0");
        return true;
    }
    // Answers each dialog the open road shows, in whatever order they come
    // (the watch for the next one is set first: a click may open it and wait).
    void DriveDialogs() {
        plat::qtest::when_modal([this](QWidget* w) {
            if (auto* setup = dynamic_cast<editor::ClDataSetupDlg*>(w)) {
                seen_ += "setup,";
                DriveDialogs();
                control<QPushButton>(setup, 1035)->click();
                auto* org = control<QComboBox>(setup, 1341);
                org->setCurrentIndex(org_.setupIndex);
                emit org->activated(org_.setupIndex);
                control<QRadioButton>(setup, 1342)->click();
                control<QPushButton>(setup, 1)->click();
            } else if (auto* select = dynamic_cast<editor::ClSelectFileDlg*>(w)) {
                seen_ += "select,";
                // Nothing is extracted for a new file or in Add mode.
                if (!newFile_ && !addMode_) DriveDialogs();
                if (addMode_) control<QRadioButton>(select, 1321)->click();
                control<QPushButton>(select, 1)->click();
            } else if (dynamic_cast<editor::ClExtractConfirmDlg*>(w)) {
                seen_ += "extract,";  // the last dialog of the open
                qobject_cast<QDialog*>(w)->accept();
            } else {
                seen_ += "other:" + w->windowTitle().toStdString() + ",";
                qobject_cast<QDialog*>(w)->reject();
            }
        });
    }
    // GnuCOBOL writes DATA.DAT in data/ with the writer program given.
    bool WriteWithCobol(const std::string& writer) {
        edtest::Spit(dir_ / "data" / "REC.CPY", kMember);
        edtest::Spit(dir_ / "src" / "REC.CPY", kMember);
        EXPECT_TRUE(edtest::RunCobol((dir_ / "data").string(), "w", writer))
            << edtest::Slurp(dir_ / "data" / "w.err");
        return !::testing::Test::HasFailure();
    }
    // GnuCOBOL writes DATA.DAT in data/ and reads it back into r.out.
    bool WriteWithCobol() {
        if (!WriteWithCobol(Writer(org_))) return false;
        EXPECT_TRUE(edtest::RunCobol((dir_ / "data").string(), "r", Reader(org_)))
            << edtest::Slurp(dir_ / "data" / "r.err");
        return !::testing::Test::HasFailure();
    }
    // The record format, on the first record when the table format was shown.
    void ToRecordFormat() {
        if (doc().GetViewMode() != VIEW_MODE_RECORD) {
            doc().gridCurrentRecord = 1;
            app_->Commands()->Execute(32799);
        }
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    }
    // What the COBOL reader shows of DATA.DAT in folder.
    std::string ReadWithCobol(const fs::path& folder) const {
        edtest::Spit(folder / "REC.CPY", kMember);
        EXPECT_TRUE(edtest::RunCobol(folder.string(), "r", Reader(org_)))
            << edtest::Slurp(folder / "r.err");
        return edtest::Slurp(folder / "r.out");
    }
    // ZD of each record of DATA.DAT in folder as GnuCOBOL reads it, one a line.
    std::string ReadZonedWithCobol(const fs::path& folder) const {
        edtest::Spit(folder / "REC.CPY", kMember);
        EXPECT_TRUE(edtest::RunCobol(folder.string(), "z", ZonedReader(org_)))
            << edtest::Slurp(folder / "z.err");
        return edtest::Slurp(folder / "z.out");
    }
    // The program started with the command line args, its window shown; the
    // file prompts answer with the copy member (and the new data file's
    // path when one is asked for).
    void Start(std::vector<std::string> args, const std::string& newPath = "") {
        plat::set_file_dialog_answer([this, newPath](const plat::FileDialogRequest& r) {
            return std::optional<std::string>(
                r.title == "Create Files" ? newPath : (dir_ / "src" / "REC.CPY").string());
        });
        DriveDialogs();
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.string();
        app_->openPage = [](const std::string&) { return true; };
        args.insert(args.begin(), "recbench");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ASSERT_TRUE(app_->InitInstance(static_cast<int>(argv.size()), argv.data()));
        if (auto* splash = recbench::ClSplashWnd::Current()) splash->HideSplashScreen();
        frame().resize(900, 500);
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    // Runs a command whose dialog takes the fields given (by control id).
    void Run(int id, std::vector<std::pair<int, std::string>> fields) {
        plat::qtest::when_modal([fields](QWidget* dlg) {
            for (const auto& [id, text] : fields)
                control<QLineEdit>(dlg, id)->setText(QString::fromStdString(text));
            QMetaObject::invokeMethod(dlg, "accept");
        });
        app_->Commands()->Execute(id);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty()) << id;
    }
    // Save and Close with the Confirm Update dialog answered with OK.
    void SaveAndClose() {
        plat::qtest::when_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        app_->Commands()->Execute(32778);
    }
    // New Data File on "new/DATA.DAT", which does not exist yet.
    void StartNewDataFile() {
        edtest::Spit(dir_ / "src" / "REC.CPY", kMember);
        fs::create_directories(dir_ / "new");
        newFile_ = true;
        Start({}, (dir_ / "new" / "DATA.DAT").string());
        app_->Commands()->Execute(32805);
    }
    // The new file's record, as "ALPHA |0012S| 0004567|-0089" reads it back.
    void TypeNewRecord() {
        for (const auto& [item, value] :
             {std::pair{"NM", "ALPHA"}, {"ZD", "-123"}, {"PK", "4567"}, {"BN", "-89"}})
            TypeInRecord(item, value);
    }
    // Save and Close with the disk filling at each write of the save in
    // turn, until one save gets through; after each failed one, which must
    // be reported, check() looks at what it left. Returns the write that
    // got through first.
    int SaveAndCloseOnFillingDisk(const std::function<void()>& check) {
        int nth = 1;
        for (; nth < 200; ++nth) {
            SCOPED_TRACE(nth);
            boxes_.clear();
            plat::fault::fail_write_after(nth);
            SaveAndClose();
            plat::fault::clear();
            if (doc().GetViewMode() == VIEW_MODE_NONE) break;
            EXPECT_GE(boxes_.count(), 1u);
            check();
            if (::testing::Test::HasFatalFailure()) break;
        }
        return nth;
    }
    // The record editor on item name of the current record: value typed and
    // entered.
    void TypeInRecord(const char* name, const char* value) {
        auto* edit = control<editor::ClInputEdit>(&frame(), 2000);
        ASSERT_TRUE(edit && edit->isVisible());
        for (int i = 0; i < 8 && edit->ItemNo() != LabelNo(name); ++i)
            QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(edit->ItemNo(), LabelNo(name)) << name;
        Type(edit, value);
    }
    // The cell editor over item name of a record in the table format: value
    // typed and entered.
    void TypeInCell(int record, const char* name, const char* value) {
        doc().gridCurrentRecord = record;
        doc().gridCurrentItem = LabelNo(name);
        QTest::keyClick(frame().DataView(), Qt::Key_F2);
        auto* cell = control<QLineEdit>(&frame(), 3000);
        ASSERT_TRUE(cell && cell->isVisible()) << name;
        Type(cell, value);
    }
    std::string Cell(int record, const char* name) {
        const editor::ClRecord* r = doc().records.GetByNo(record);
        const editor::ClSellData* c = r ? r->cells.FindByItemNo(LabelNo(name)) : nullptr;
        return c && c->GetDispText() ? std::string(c->GetDispText(), size_t(c->GetDispLength()))
                                     : std::string();
    }
    // The main road over the file GnuCOBOL wrote with the organisation org_.
    void EditRoad();
    editor::CMainFrame& frame() { return *app_->Frame(); }
    editor::CMainDoc& doc() { return frame().Document(); }
    std::string Boxes() const {
        std::string all;
        for (const auto& b : boxes_.shown()) all += b.text + " | ";
        return all;
    }
    // Types text over the whole of an editor's value and presses Enter.
    // Text beyond ASCII arrives as an input method's committed string.
    static void Type(QLineEdit* edit, const char* text) {
        edit->selectAll();
        const QString chars = QString::fromUtf8(text);
        if (chars.toLatin1() == text) {
            QTest::keyClicks(edit, chars);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(chars);
            QApplication::sendEvent(edit, &commit);
        }
        QTest::keyClick(edit, Qt::Key_Return);
    }
    std::vector<std::string> LabelNames() {
        std::vector<std::string> names;
        for (int no = 1; no <= doc().labels.Count(); ++no)
            names.push_back(doc().labels.GetByNo(no)->name);
        return names;
    }
    int LabelNo(const char* name) {
        for (int no = 1; no <= doc().labels.Count(); ++no)
            if (doc().labels.GetByNo(no)->name == name) return no;
        return 0;
    }

    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    plat::ScriptedMessagePresenter boxes_;
    std::unique_ptr<recbench::CMainApp> app_;
    std::string seen_;
    bool newFile_ = false;
    bool addMode_ = false;
    Organization org_ = kSequential;
};

TEST_F(EndToEnd, EditsTypedInBothFormatsReachAGnuCobolReader) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    EditRoad();
}

TEST_F(EndToEnd, ALineSequentialFileTakesTheSameEdits) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    org_ = kLineSequential;
    EditRoad();
}

void EndToEnd::EditRoad() {
    ASSERT_TRUE(WriteWithCobol());
    const std::string original = edtest::Slurp(dir_ / "data" / "DATA.DAT");
    const std::string before = edtest::Slurp(dir_ / "data" / "r.out");
    ASSERT_EQ(original.size(), 25u * org_.recordBytes);

    Start({(dir_ / "data" / "DATA.DAT").string()});
    EXPECT_EQ(seen_, "setup,select,extract,") << Boxes();
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << seen_ << Boxes();
    ASSERT_EQ(doc().records.Count(), 25);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());

    // Table format: the cell editor over record 7's ZD and record 12's NM.
    if (doc().GetViewMode() != VIEW_MODE_TABLE) app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE) << Boxes();
    // GnuCOBOL's negative zoned values read as negative.
    const editor::ClSellData* zd = doc().records.GetByNo(8)->cells.FindByItemNo(LabelNo("ZD"));
    ASSERT_TRUE(zd && zd->GetDispText());
    EXPECT_EQ(std::string(zd->GetDispText(), size_t(zd->GetDispLength())), "-00024");
    editor::ClDataView* grid = frame().DataView();
    auto* cell = control<QLineEdit>(&frame(), 3000);
    ASSERT_TRUE(cell);
    // Record 5's name, written by GnuCOBOL in Shift_JIS, is shown as its characters.
    doc().gridCurrentRecord = 5;
    doc().gridCurrentItem = LabelNo("NM");
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->text(), QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"));
    QTest::keyClick(cell, Qt::Key_Escape);
    // Half-width katakana are text: shown, and taken when typed.
    EXPECT_EQ(Cell(6, "NM"), "\xb1\xb2\xb3");
    EXPECT_EQ(doc().records.GetByNo(6)->cells.FindByItemNo(LabelNo("NM"))->errorFlag, 0);
    // Record 3's name is typed as characters and stored in Shift_JIS.
    for (const auto& [record, item, text] : {std::tuple{7, "ZD", "-4321"},
                                             {12, "NM", "OMEGA"},
                                             {14, "NM", "\xef\xbd\xb6\xef\xbe\x85"},
                                             {3, "NM", "\xe6\xbc\xa2\xe5\xad\x97"}}) {
        doc().gridCurrentRecord = record;
        doc().gridCurrentItem = LabelNo(item);
        ASSERT_GT(doc().gridCurrentItem, 0) << item;
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(cell->isVisible()) << item;
        Type(cell, text);
    }
    // Record format on record 20: the record editor over ZD and PK.
    doc().gridCurrentRecord = 20;
    app_->Commands()->Execute(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    ASSERT_EQ(doc().records.currentNo, 20);
    TypeInRecord("ZD", "-98765");
    auto* edit = control<editor::ClInputEdit>(&frame(), 2000);
    ASSERT_TRUE(edit && edit->isVisible());
    for (int i = 0; i < 6 && edit->ItemNo() != LabelNo("PK"); ++i)
        QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(edit->ItemNo(), LabelNo("PK"));
    edit->selectAll();
    QTest::keyClicks(edit, "-1234567");

    // Save as Data File: a copy with the edits; the open file is unchanged.
    fs::create_directories(dir_ / "copy");
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest&) {
        return std::optional<std::string>((dir_ / "copy" / "DATA.DAT").string());
    });
    app_->Commands()->Execute(32819);
    plat::set_file_dialog_answer(nullptr);
    EXPECT_EQ(edtest::Slurp(dir_ / "data" / "DATA.DAT"), original) << Boxes();
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);

    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());

    const std::string after = ReadWithCobol(dir_ / "data");
    std::string expected = before;
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // A typed signed zoned value keeps the file's sign zones: GnuCOBOL's
    // negative zone 0x7 here, as the item's bytes show.
    replace("REC007|0002q|", "REC007|0432q|");
    replace("REC012|", "OMEGA |");
    replace("REC014|", "\xb6\xc5    |");
    replace("REC003|", "\x8a\xbf\x8e\x9a  |");  // record 5's Shift_JIS name stays as it was
    replace("REC020|0006p|-0020007|", "REC020|9876u|-1234567|");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(ReadWithCobol(dir_ / "copy"), expected);
    // GnuCOBOL reads every signed zoned value, typed or not, as a number.
    std::string zoned;
    for (int i = 1; i <= 25; ++i) {
        const int value = i == 7 ? 4321 : i == 20 ? 98765 : 3 * i;
        zoned +=
            "-" + std::string(5 - std::to_string(value).size(), '0') + std::to_string(value) + "\n";
    }
    EXPECT_EQ(ReadZonedWithCobol(dir_ / "data"), zoned);
    // The backup holds the file as it was.
    std::string backup;
    for (const auto& e : fs::directory_iterator(dir_ / "backup"))
        if (e.path().extension() == ".bak") backup = edtest::Slurp(e.path());
    EXPECT_EQ(backup, original);
}

}  // namespace

namespace {

TEST_F(EndToEnd, ANewDataFileTypedInReachesAGnuCobolReader) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    StartNewDataFile();
    EXPECT_EQ(seen_, "setup,select,") << Boxes();
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    EXPECT_EQ(frame().StatusPane(2)->text(), "ADD");
    // One record of initial values.
    ASSERT_EQ(doc().records.Count(), 1);
    EXPECT_EQ(Cell(1, "ZD"), "+00000");
    EXPECT_EQ(frame().RecBar()->RecordNumberText().toStdString(), " Record Number : 1/1");
    TypeNewRecord();
    EXPECT_FALSE(fs::exists(dir_ / "new" / "DATA.DAT"));  // written only by the save

    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(ReadWithCobol(dir_ / "new"), "ALPHA |0012S| 0004567|-0089\n");
}

// The same with binary access (the data file read and written by the editor
// itself): the new file's work file is the one the save takes.
TEST_F(EndToEnd, ANewDataFileInBinaryAccessReachesAGnuCobolReader) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    editor::CMainDoc().SetRegString(0, "AccessMode", "1");
    StartNewDataFile();
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    ASSERT_EQ(doc().Context()->AccessMode, 1);
    TypeNewRecord();
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    EXPECT_EQ(ReadWithCobol(dir_ / "new"), "ALPHA |0012S| 0004567|-0089\n");
}

// A save of a new data file that fails (the disk fills at each write in
// turn) leaves no file behind: until a save gets through there is none.
TEST_F(EndToEnd, AFailedSaveOfANewDataFileLeavesNoFile) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    StartNewDataFile();
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    TypeNewRecord();
    const int nth =
        SaveAndCloseOnFillingDisk([&] { ASSERT_FALSE(fs::exists(dir_ / "new" / "DATA.DAT")); });
    ASSERT_GT(nth, 1);  // at least one save failed
    ASSERT_LT(nth, 200);
    EXPECT_EQ(ReadWithCobol(dir_ / "new"), "ALPHA |0012S| 0004567|-0089\n");
}

// Save as carries the information file with its item selection over to the
// new name: the copy opens without Data File Setup and shows the same items.
TEST_F(EndToEnd, ACopySavedUnderAnotherNameOpensWithItsInformation) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    ASSERT_TRUE(WriteWithCobol());
    Start({(dir_ / "data" / "DATA.DAT").string()});
    EXPECT_EQ(seen_, "setup,select,extract,") << Boxes();
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    if (doc().GetViewMode() != VIEW_MODE_RECORD) app_->Commands()->Execute(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    const std::vector<std::string> all = LabelNames();
    // Select Items: only NM and PK.
    plat::qtest::when_modal([](QWidget* w) {
        auto* list = control<QListWidget>(w, 1154);
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text().mid(33).trimmed();
            if (name == "NM" || name == "PK") list->item(i)->setSelected(true);
        }
        control<QPushButton>(w, 1)->click();
    });
    app_->Commands()->Execute(32789);
    const std::vector<std::string> chosen = LabelNames();
    ASSERT_LT(chosen.size(), all.size()) << Boxes();

    fs::create_directories(dir_ / "copy");
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest&) {
        return std::optional<std::string>((dir_ / "copy" / "COPY.DAT").string());
    });
    app_->Commands()->Execute(32819);
    plat::set_file_dialog_answer(nullptr);
    ASSERT_TRUE(fs::exists(dir_ / "copy" / "COPY.DAT")) << Boxes();
    boxes_.queue_answer(plat::kIdYes);  // keep the item view
    app_->Commands()->Execute(32798);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();

    seen_.clear();
    DriveDialogs();
    app_->Commands()->OnOpen((dir_ / "copy").string(), "COPY.DAT");
    EXPECT_EQ(seen_, "select,extract,") << Boxes();
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    if (doc().GetViewMode() != VIEW_MODE_RECORD) app_->Commands()->Execute(32799);
    EXPECT_EQ(LabelNames(), chosen);
    EXPECT_EQ(doc().records.Count(), 25);
}

TEST_F(EndToEnd, ADiskFullDuringSaveAndCloseKeepsTheFileOpenWithItsEdits) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    ASSERT_TRUE(WriteWithCobol());
    const std::string original = edtest::Slurp(dir_ / "data" / "DATA.DAT");
    std::string expected = edtest::Slurp(dir_ / "data" / "r.out");
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    if (doc().GetViewMode() != VIEW_MODE_TABLE) app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
    doc().gridCurrentRecord = 3;
    doc().gridCurrentItem = LabelNo("NM");
    QTest::keyClick(frame().DataView(), Qt::Key_F2);
    Type(control<QLineEdit>(&frame(), 3000), "KAPPA");

    // The disk fills at each write of the save in turn, until one save
    // gets through: every failed one is reported and costs nothing.
    const int nth = SaveAndCloseOnFillingDisk([&] {
        // The edit as the grid shows it, from memory or the work file, and
        // still marked for the next save.
        ASSERT_EQ(doc().records.GetByNo(3)->status, editor::kStatusUpdate) << Boxes();
        if (!doc().records.GetByNo(3)->cellsBuilt) {
            ASSERT_EQ(doc().workFile.ReadRecord(3, &doc().labels, &doc().records), 0);
        }
        ASSERT_EQ(Cell(3, "NM"), "KAPPA") << Boxes();
        ASSERT_EQ(edtest::Slurp(dir_ / "data" / "DATA.DAT"), original);
        ASSERT_TRUE(frame().InputBar());
    });
    EXPECT_GT(nth, 1);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    expected.replace(expected.find("REC003|"), 7, "KAPPA |");
    EXPECT_EQ(ReadWithCobol(dir_ / "data"), expected);
}

}  // namespace

namespace {

// A line-sequential file with two edited lines: a save that fails at any
// write leaves the data file as it was and the older backup (read-only, left
// from some earlier run) as it was, and never blocks the next save; the save
// that gets through writes both lines and backs up the file as it was.
TEST_F(EndToEnd, ALineSequentialSaveIsWholeOrNothing) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    org_ = kLineSequential;
    ASSERT_TRUE(WriteWithCobol());
    const std::string original = edtest::Slurp(dir_ / "data" / "DATA.DAT");
    std::string expected = edtest::Slurp(dir_ / "data" / "r.out");
    const fs::path backup = dir_ / "backup" / "DATA.DAT.bak";
    edtest::Spit(backup, "an older backup");
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    // Made read-only while the file is open (as a failed save of a
    // read-only data file used to leave it).
    fs::permissions(backup, fs::perms::owner_read | fs::perms::group_read);
    if (doc().GetViewMode() != VIEW_MODE_TABLE) app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
    for (const auto& [record, text] : {std::pair{3, "KAPPA"}, {12, "OMEGA"}}) {
        doc().gridCurrentRecord = record;
        doc().gridCurrentItem = LabelNo("NM");
        QTest::keyClick(frame().DataView(), Qt::Key_F2);
        Type(control<QLineEdit>(&frame(), 3000), text);
    }
    // What the data and backup folders hold before the save.
    auto names = [this] {
        std::set<std::string> all;
        for (const char* folder : {"data", "backup"})
            for (const auto& e : fs::directory_iterator(dir_ / folder))
                all.insert(e.path().filename().string());
        return all;
    };
    const std::set<std::string> before = names();
    int nth = 1;
    for (; nth < 200; ++nth) {
        SCOPED_TRACE(nth);
        plat::fault::fail_write_after(nth);
        SaveAndClose();
        plat::fault::clear();
        if (doc().GetViewMode() == VIEW_MODE_NONE) break;
        ASSERT_TRUE(edtest::Slurp(dir_ / "data" / "DATA.DAT") == original) << Boxes();
        ASSERT_EQ(edtest::Slurp(backup), "an older backup");
        ASSERT_EQ(names(), before);
    }
    EXPECT_GT(nth, 1);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    expected.replace(expected.find("REC003|"), 7, "KAPPA |");
    expected.replace(expected.find("REC012|"), 7, "OMEGA |");
    EXPECT_EQ(ReadWithCobol(dir_ / "data"), expected);
    EXPECT_TRUE(edtest::Slurp(backup) == original);
    EXPECT_EQ(names(), before);
}

}  // namespace

namespace {

// An address that a REDEFINES covers whole.
constexpr char kRedefinesMember[] =
    "       01 REC.\n"
    "           05 C-ID   PIC 9(3).\n"
    "           05 C-ADDR.\n"
    "               10 C-STREET PIC X(15).\n"
    "               10 C-CITY   PIC X(10).\n"
    "           05 C-ADDR-R REDEFINES C-ADDR.\n"
    "               10 C-ADDR-ALL PIC X(25).\n";

// A value typed into an item that a REDEFINES also covers, in either format
// and in a new record, is what GnuCOBOL reads after Save and Close; every
// other item over the same bytes shows it at once.
TEST_F(EndToEnd, AValueTypedUnderARedefinesReachesAGnuCobolReader) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    const fs::path data = dir_ / "data";
    edtest::Spit(data / "REC.CPY", kRedefinesMember);
    edtest::Spit(dir_ / "src" / "REC.CPY", kRedefinesMember);
    ASSERT_TRUE(edtest::RunCobol(data.string(), "w",
                                 Program(org_, "W", "       01 I PIC 9(3).\n",
                                         "           OPEN OUTPUT F.\n"
                                         "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8\n"
                                         "               MOVE I TO C-ID\n"
                                         "               MOVE SPACES TO C-ADDR\n"
                                         "               STRING \"STREET\" I DELIMITED BY SIZE\n"
                                         "                   INTO C-STREET\n"
                                         "               STRING \"CITY\" I DELIMITED BY SIZE\n"
                                         "                   INTO C-CITY\n"
                                         "               WRITE REC\n"
                                         "           END-PERFORM.\n"
                                         "           CLOSE F.\n")))
        << edtest::Slurp(data / "w.err");
    Start({(data / "DATA.DAT").string()});
    ASSERT_EQ(doc().records.Count(), 8) << seen_ << Boxes();

    // Table format: record 5's city, record 2's whole address.
    if (doc().GetViewMode() != VIEW_MODE_TABLE) app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE) << Boxes();
    auto* cell = control<QLineEdit>(&frame(), 3000);
    for (const auto& [record, item, text] :
         {std::tuple{5, "C-CITY", "VIENNA"}, {2, "C-ADDR-ALL", "MAIN ROAD      OSLO"}}) {
        doc().gridCurrentRecord = record;
        doc().gridCurrentItem = LabelNo(item);
        ASSERT_GT(doc().gridCurrentItem, 0) << item;
        QTest::keyClick(frame().DataView(), Qt::Key_F2);
        ASSERT_TRUE(cell && cell->isVisible()) << item;
        Type(cell, text);
    }
    EXPECT_EQ(Cell(5, "C-ADDR-ALL"), "STREET005      VIENNA");
    EXPECT_EQ(Cell(2, "C-STREET"), "MAIN ROAD");
    EXPECT_EQ(Cell(2, "C-CITY"), "OSLO");
    EXPECT_EQ(doc().records.GetByNo(5)->status, editor::kStatusUpdate);

    // Record format: record 6's street; a record inserted before record 8
    // with its city.
    doc().gridCurrentRecord = 6;
    app_->Commands()->Execute(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    ASSERT_EQ(doc().records.currentNo, 6);
    TypeInRecord("C-STREET", "NEW STREET");
    EXPECT_EQ(Cell(6, "C-ADDR-ALL"), "NEW STREET     CITY006");
    Run(32791, {{1036, "8"}});
    Run(32780, {{1169, "1"}});
    ASSERT_EQ(doc().records.Count(), 9) << Boxes();
    ASSERT_EQ(doc().records.currentNo, 8);
    TypeInRecord("C-CITY", "LONDON");
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();

    ASSERT_TRUE(edtest::RunCobol(
        data.string(), "r",
        ReadEach(org_, "R", "",
                 "               DISPLAY C-ID \"|\" C-STREET \"|\" C-CITY \"|\" C-ADDR-ALL\n")))
        << edtest::Slurp(data / "r.err");
    std::string expected;
    for (int i = 1; i <= 8; ++i) {
        const std::string n = "00" + std::to_string(i);
        std::string street = "STREET" + n + "      ", city = "CITY" + n + "   ";
        if (i == 2) street = "MAIN ROAD      ", city = "OSLO      ";
        if (i == 5) city = "VIENNA    ";
        if (i == 6) street = "NEW STREET     ";
        if (i == 8)
            expected += "000|" + std::string(15, ' ') + "|LONDON    |" + std::string(15, ' ') +
                        "LONDON    \n";
        expected += n + "|" + street + "|" + city + "|" + street + city + "\n";
    }
    EXPECT_EQ(edtest::Slurp(data / "r.out"), expected);
}

}  // namespace

namespace {

// A file GnuCOBOL wrote with mostly positive signed zoned values (zone 0x3,
// which tells nothing of the writer on its own) and two negative ones.
std::string MostlyPositiveWriter(const Organization& org) {
    return Program(org, "W", "       01 I PIC 9(3).\n",
                   "           OPEN OUTPUT F.\n"
                   "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 25\n"
                   "               MOVE SPACES TO NM\n"
                   "               STRING \"REC\" I DELIMITED BY SIZE INTO NM\n"
                   "               COMPUTE ZD = I * 3\n"
                   "               IF I = 4 OR I = 9 COMPUTE ZD = I * -3 END-IF\n"
                   "               COMPUTE PK = I * 1000 + 7\n"
                   "               COMPUTE BN = I * 7\n"
                   "               WRITE REC\n"
                   "           END-PERFORM.\n"
                   "           CLOSE F.\n");
}

// ZD of the file as the zoned reader shows it, 25 records of I * 3 (records
// 4 and 9 negative).
std::vector<std::string> MostlyPositiveZoned() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 25; ++i) {
        const std::string digits = std::to_string(3 * i);
        lines.push_back((i == 4 || i == 9 ? "-" : " ") + std::string(5 - digits.size(), '0') +
                        digits);
    }
    return lines;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Signed zoned values typed into new records, inserted in the record format
// and appended in the table format, take the zones of the file GnuCOBOL
// wrote: GnuCOBOL reads each as the number typed.
TEST_F(EndToEnd, NewRecordsTakeTheZonesOfAGnuCobolFile) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    ASSERT_TRUE(WriteWithCobol(MostlyPositiveWriter(org_)));
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_EQ(doc().records.Count(), 25) << seen_ << Boxes();
    ASSERT_NO_FATAL_FAILURE(ToRecordFormat());
    // Record format: one record inserted before record 3, its ZD typed.
    Run(32791, {{1036, "3"}});
    Run(32780, {{1169, "1"}});
    ASSERT_EQ(doc().records.Count(), 26) << Boxes();
    ASSERT_EQ(doc().records.currentNo, 3);
    TypeInRecord("ZD", "-12");
    // One record appended at the end, its ZD typed in the table format.
    Run(32781, {{1169, "1"}});
    ASSERT_EQ(doc().records.Count(), 27) << Boxes();
    app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE) << Boxes();
    TypeInCell(27, "ZD", "34");
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();

    std::vector<std::string> zoned = MostlyPositiveZoned();
    zoned.insert(zoned.begin() + 2, "-00012");
    zoned.push_back(" 00034");
    EXPECT_EQ(ReadZonedWithCobol(dir_ / "data"), Lines(zoned));
}

// In Add mode the file's records are not read into the work file, but the
// first record and the records appended still take the zones of the file
// they are added to.
TEST_F(EndToEnd, RecordsAddedInAddModeTakeTheZonesOfAGnuCobolFile) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    ASSERT_TRUE(WriteWithCobol(MostlyPositiveWriter(org_)));
    addMode_ = true;
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << seen_ << Boxes();
    ASSERT_EQ(doc().Context()->EDITMODE, EDIT_MODE_ADD);
    if (doc().GetViewMode() != VIEW_MODE_RECORD) app_->Commands()->Execute(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD) << Boxes();
    // The first record's ZD typed in the record format, a second record's
    // in the table format.
    TypeInRecord("ZD", "-56");
    Run(32781, {{1169, "1"}});
    ASSERT_EQ(doc().records.Count(), 2) << Boxes();
    app_->Commands()->Execute(32787);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE) << Boxes();
    TypeInCell(2, "ZD", "78");
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();

    std::vector<std::string> zoned = MostlyPositiveZoned();
    zoned.push_back("-00056");
    zoned.push_back(" 00078");
    EXPECT_EQ(ReadZonedWithCobol(dir_ / "data"), Lines(zoned));
}

// A new record of a relative file (not yet in the work file) undone and
// typed again keeps the zones of the file GnuCOBOL wrote.
TEST_F(EndToEnd, AnUndoneNewRecordKeepsTheZonesOfAGnuCobolFile) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    org_ = Organization{"RELATIVE", 3, 17};
    ASSERT_TRUE(WriteWithCobol(MostlyPositiveWriter(org_)));
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_EQ(doc().records.Count(), 25) << seen_ << Boxes();
    ASSERT_NO_FATAL_FAILURE(ToRecordFormat());
    const auto typeAt = [this](const char* name, const char* value) {
        frame().DataView()->PlaceRecordEditor(LabelNo(name));
        auto* edit = control<editor::ClInputEdit>(&frame(), 2000);
        ASSERT_EQ(edit->ItemNo(), LabelNo(name)) << name;
        Type(edit, value);
    };
    app_->Commands()->Execute(32782);  // Add
    ASSERT_EQ(doc().records.Count(), 26) << Boxes();
    typeAt("Relative record number", "26");
    typeAt("ZD", "-12");
    boxes_.queue_answer(plat::kIdOk);
    app_->Commands()->Execute(32779);  // Undo
    ASSERT_EQ(Cell(26, "ZD"), "+00000") << Boxes();
    typeAt("Relative record number", "26");
    typeAt("ZD", "-12");
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
    std::vector<std::string> zoned = MostlyPositiveZoned();
    zoned.push_back("-00012");
    EXPECT_EQ(ReadZonedWithCobol(dir_ / "data"), Lines(zoned));
}

}  // namespace

namespace {

// Records inserted and copied in the program land where the user put them,
// on Save and Close as on Save as: GnuCOBOL reads both files in one order.
TEST_F(EndToEnd, InsertedAndCopiedRecordsKeepTheirPlacesOnSaveAndClose) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    ASSERT_TRUE(WriteWithCobol());
    const std::string before = edtest::Slurp(dir_ / "data" / "r.out");
    Start({(dir_ / "data" / "DATA.DAT").string()});
    ASSERT_EQ(doc().records.Count(), 25) << seen_ << Boxes();
    ASSERT_NO_FATAL_FAILURE(ToRecordFormat());
    // One record inserted before record 5, named NEW; record 2 copied twice to 8.
    Run(32791, {{1036, "5"}});
    ASSERT_EQ(doc().records.currentNo, 5);
    Run(32780, {{1169, "1"}});
    ASSERT_EQ(doc().records.Count(), 26) << Boxes();
    TypeInRecord("NM", "NEW");
    Run(32791, {{1036, "2"}});
    Run(32783, {{1118, "8"}, {1162, "2"}});
    ASSERT_EQ(doc().records.Count(), 28) << Boxes();

    fs::create_directories(dir_ / "copy");
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest&) {
        return std::optional<std::string>((dir_ / "copy" / "DATA.DAT").string());
    });
    app_->Commands()->Execute(32819);
    plat::set_file_dialog_answer(nullptr);
    SaveAndClose();
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();

    // The records in file order, each as the reader shows it; a new record's
    // line by its name only (its initial values are another matter).
    auto records = [](const std::string& out) {
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(out.compare(at, 7, "NEW   |") == 0 ? "NEW" : out.substr(at, end - at));
        return lines;
    };
    const std::vector<std::string> was = records(before);
    ASSERT_EQ(was.size(), 25u);
    std::vector<std::string> expected;
    for (size_t i = 0; i < 25; ++i) {
        if (i == 4) expected.push_back("NEW");
        if (i == 6) expected.insert(expected.end(), 2, was[1]);
        expected.push_back(was[i]);
    }
    EXPECT_EQ(records(ReadWithCobol(dir_ / "data")), expected);
    EXPECT_EQ(records(ReadWithCobol(dir_ / "copy")), expected);
}

}  // namespace

namespace {

constexpr Organization kRelative{"RELATIVE", 3, 25};

// Each record as GnuCOBOL DISPLAYs it, the numbers signed as the editor
// shows them.
std::string DisplayReader(const Organization& org) {
    return ReadEach(org, "D",
                    "       01 ZE PIC +9(5).\n       01 PE PIC +9(7).\n"
                    "       01 BE PIC +9(4).\n",
                    "               MOVE ZD TO ZE MOVE PK TO PE MOVE BN TO BE\n"
                    "               DISPLAY NM \"|\" ZE \"|\" PE \"|\" BE\n");
}

// The same lines from the cells the editor shows (the names without their
// trailing blanks on both sides).
std::string TrimNames(const std::string& lines) {
    std::string out;
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        std::string line = lines.substr(at, end - at);
        const size_t bar = line.find('|');
        if (bar != std::string::npos) {
            const size_t keep = line.find_last_not_of(' ', bar - 1);
            line = line.substr(0, keep == std::string::npos ? 0 : keep + 1) + line.substr(bar);
        }
        out += line + "\n";
        at = end + 1;
    }
    return out;
}

struct OpenCase {
    const char* name;
    Organization org;
    const char* pane;  // status pane 0
};

class OpenRoads : public EndToEnd, public ::testing::WithParamInterface<OpenCase> {
  protected:
    std::string Shown() {
        if (doc().GetViewMode() != VIEW_MODE_TABLE) app_->Commands()->Execute(32787);
        std::string lines;
        for (int r = 1; r <= doc().records.Count(); ++r) {
            const editor::ClRecord* rec = doc().records.GetByNo(r);
            if (!rec || !rec->cellsBuilt) {
                EXPECT_EQ(doc().workFile.ReadRecord(r, &doc().labels, &doc().records), 0) << r;
            }
            lines += Cell(r, "NM") + "|" + Cell(r, "ZD") + "|" + Cell(r, "PK") + "|" +
                     Cell(r, "BN") + "\n";
        }
        return lines;
    }
    std::string Setting(const char* name) {
        editor::CMainDoc settings;
        char value[300] = {};
        settings.GetRegString(0, name, value, sizeof value);
        return value;
    }
};

// A file GnuCOBOL wrote opens by every road a user takes (the command line,
// the recent-file entry, Open Data File, a file dropped on the window) with
// exactly the records GnuCOBOL reads, its panes, title and recent-file
// settings; Close Data File ends each.
TEST_P(OpenRoads, ShowTheRecordsGnuCobolReads) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!Install()) GTEST_SKIP() << "the built analyzer and file manager are not found";
    org_ = GetParam().org;
    ASSERT_TRUE(WriteWithCobol());
    const fs::path data = dir_ / "data";
    ASSERT_TRUE(edtest::RunCobol(data.string(), "d", DisplayReader(org_)))
        << edtest::Slurp(data / "d.err");
    const std::string expected = TrimNames(edtest::Slurp(data / "d.out"));
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 25);
    const std::string path = (data / "DATA.DAT").string();

    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"command line", [&] { Start({path}); }},
        {"recent file 1", [&] { app_->Commands()->Execute(32772); }},
        {"Open Data File",
         [&] {
             plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
                 EXPECT_TRUE(r.open);
                 EXPECT_EQ(r.folder, Setting("CommonFolderPath"));
                 return std::optional<std::string>(path);
             });
             app_->Commands()->Execute(32771);
             plat::set_file_dialog_answer(nullptr);
         }},
        {"dropped file",
         [&] {
             QMimeData mime;
             mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
             app_->Commands()->OnDrop(mime);
         }},
    };
    bool first = true;
    for (const auto& [road, open] : roads) {
        SCOPED_TRACE(road);
        seen_.clear();
        if (!first) DriveDialogs();  // Start() answers the first open's
        open();
        // Data File Setup only the first time: the information file knows the
        // layout afterwards.
        EXPECT_EQ(seen_, first ? "setup,select,extract," : "select,extract,") << Boxes();
        ASSERT_NE(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
        EXPECT_EQ(Boxes(), first ? "42015:Analyze the Library REC.CPY? | " : "");
        first = false;
        EXPECT_EQ(frame().windowTitle().toStdString(), "DATA.DAT - Vesna Editor");
        const char* panes[4] = {GetParam().pane, "FIX", "UPDT", "ASCII"};
        for (int pane = 0; pane < 4; ++pane)
            EXPECT_EQ(frame().StatusPane(pane)->text().toStdString(), panes[pane]) << pane;
        EXPECT_EQ(Setting("DataFolder1"), data.string());
        EXPECT_EQ(Setting("DataFile1"), "DATA.DAT");
        EXPECT_EQ(Shown(), expected);
        if (const char* shots = std::getenv("ORVANE_SHOT_DIR"); shots && *shots) {
            frame().RefreshViews();
            frame().grab().save(QString::fromUtf8(shots) + "/open-" + GetParam().name + ".png");
        }
        app_->Commands()->Execute(32798);
        ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << Boxes();
        boxes_.clear();
    }
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    // Nothing the opens did changed the file.
    ASSERT_TRUE(edtest::RunCobol(data.string(), "d", DisplayReader(org_)));
    EXPECT_EQ(TrimNames(edtest::Slurp(data / "d.out")), expected);
}

INSTANTIATE_TEST_SUITE_P(Organizations, OpenRoads,
                         ::testing::Values(OpenCase{"Sequential", kSequential, "SEQ"},
                                           OpenCase{"LineSequential", kLineSequential, "LINE"},
                                           OpenCase{"Relative", kRelative, "REL"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
