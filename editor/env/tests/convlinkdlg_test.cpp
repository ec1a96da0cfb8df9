// The Link to Vesna Converter dialog over a plain file's work file: which
// roads it offers, the import checks, CSV files written by Python's csv
// module imported into the work file, the XML import through the engine
// library, and an export whose job the conversion program runs in batch.
#include "env/convlinkdlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "env/convlink.h"
#include "grid_fixture.h"
#include "link_support.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;
using plat::qtest::control;

// Runs python3 with a script and arguments; false when python3 is missing
// or the script failed.
bool Python(const std::string& script, std::vector<std::string> args) {
    // The script's own arguments end up behind "-c" and the script text, so inside Python they are
    // sys.argv[1], sys.argv[2] and so on.
    args.insert(args.begin(), {"python3", "-c", script});
    // The return value of run_process tells whether the program started, the code how it ended.
    // Starting from -1 keeps an exit code that was not filled in from passing as success.
    int code = -1;
    return plat::run_process(args, {}, &code) == 0 && code == 0;
}

// Fixture that owns one dialog at a time in dlg_. The helpers below reach their controls through
// dlg_, so Dialog() has to run before them; a dialog that a test builds as a local variable is out
// of their reach.
class LinkDialog : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        // The registry is moved into the scratch folder before the first value is written; the
        // settings below and those of the derived fixtures then land there.
        fs::create_directories(dir_ / "reg");
        plat::registry_set_folder(dir_ / "reg");
        ctx()->viewMode = VIEW_MODE_TABLE;
        // The converter's log stays in the scratch folder.
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::CurrentUser, "Software\\Vantrel\\ORVANE\\",
                                      "KW-HALVEX_32", "LogFile", dir_ / "RECSHIFT.LOG"),
                  0);
        // The same folder that Export::RdoFiles searches for the files of an export job.
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::CurrentUser, "Software\\Vantrel\\ORVANE\\",
                                      "KW-HALVEX_32", "TempDirectory", dir_.str()),
                  0);
    }
    // The dialog keeps a pointer to doc_, so it goes first, while the base fixture still has the
    // document up.
    void TearDown() override {
        dlg_.reset();
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    // A failed ASSERT in here ends only this helper. The test is marked as failed but runs on
    // without the value.
    void SetMachineValue(const char* name, const std::string& value) {
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                                      "KW-HALVEX_32", name, value),
                  0);
    }
    // A new dialog over the work file (of records records, made once).
    editor::ClConverterLinkDlg& Dialog(int records = 5) {
        // Only the first call in a test opens the work file; the records argument of later calls
        // has no effect, and they see the file as earlier imports left it.
        if (!opened_) Open(records, 100);
        opened_ = true;
        // Replacing dlg_ destroys the dialog before it, so a reference returned by an earlier call
        // must not be used afterwards.
        dlg_ = std::make_unique<editor::ClConverterLinkDlg>(&doc_);
        // Set ahead of OnInitDialog, which takes the upper limit of the up-down from this count.
        dlg_->recordCount = doc_.records.Count();
        dlg_->OnInitDialog();
        return *dlg_;
    }
    bool On(int id) { return control<QWidget>(dlg_.get(), id)->isEnabled(); }
    bool Checked(int id) { return control<QAbstractButton>(dlg_.get(), id)->isChecked(); }
    // Qt ignores click() on a disabled button. A test therefore has to switch to a direction that
    // enables a choice before it clicks that choice.
    void Click(int id) { control<QAbstractButton>(dlg_.get(), id)->click(); }
    void SetText(int id, const std::string& text) {
        control<QLineEdit>(dlg_.get(), id)->setText(QString::fromStdString(text));
    }
    // Each message is reduced to the number its text begins with, so tests compare numbers and not
    // wording. The list is emptied on the way out: a second call returns only what was shown since
    // the first, which lets table tests check row by row.
    std::vector<int> Shown() {
        std::vector<int> numbers;
        for (const auto& s : boxes_.shown()) {
            numbers.push_back(std::atoi(s.text.c_str()));
            if (numbers.back() == 0) ADD_FAILURE() << s.text;  // not from the catalogue
        }
        boxes_.clear();
        return numbers;
    }
    std::vector<std::string> WorkRecords() { return edtest::WorkRecords(dir_); }
    bool BackupLeft() { return !edtest::ImportLeftovers(dir_).empty(); }
    // Appends the lines of a CSV file to the work file through the dialog;
    // the work file's records afterwards.
    std::vector<std::string> AppendCsv(const std::string& text) {
        edtest::Spit(dir_ / "append.csv", text);
        // Position 0 appends after the last record. Any other position n puts the first new record
        // in place n and moves the old record n and its followers down.
        SetText(1189, "0");
        SetText(1510, dir_ / "append.csv");
        dlg_->OnRunConverter();
        return WorkRecords();
    }
    // A CSV file written by Python's csv module from a Python list of rows.
    std::string WriteCsv(const std::string& rows) {
        const std::string path = (dir_ / "in.csv");
        // The rows text is pasted into the script as Python source, so it must be a valid list
        // expression. Opening with newline='' keeps the "\r\n" line ends the csv module writes. An
        // empty path returned tells the caller to skip.
        if (!Python("import csv,sys\nwith open(sys.argv[1],'w',newline='') as f:\n"
                    " csv.writer(f).writerows(" +
                        rows + ")\n",
                    {path}))
            return "";
        return path;
    }

    std::unique_ptr<editor::ClConverterLinkDlg> dlg_;
    bool opened_ = false;
};

// Import needs a sequential file, update mode and a range mode other than 2, all at once. Each
// refused row breaks just one of these, so a condition that is dropped shows up as one failing
// row.
TEST_F(LinkDialog, ImportIsOfferedOnlyForAnEditableSequentialFile) {
    struct Case {
        const char* what;
        int organization, editMode, rangeMode;
        bool importOffered;
    } cases[] = {
        {"sequential, update", ORG_SEQUENTIAL, EDIT_MODE_UPDATE, 0, true},
        {"indexed", ORG_INDEXED, EDIT_MODE_UPDATE, 0, false},
        {"relative", ORG_RELATIVE, EDIT_MODE_UPDATE, 0, false},
        {"view mode", ORG_SEQUENTIAL, EDIT_MODE_VIEW, 0, false},
        {"data condition", ORG_SEQUENTIAL, EDIT_MODE_UPDATE, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The context is filled before Dialog(), because the choices checked below are already
        // settled when OnInitDialog returns.
        ctx()->organization = c.organization;
        ctx()->EDITMODE = c.editMode;
        ctx()->rangeMode = c.rangeMode;
        Dialog();
        EXPECT_EQ(On(1179), c.importOffered);
        // Where import is offered it is also the preset direction; otherwise the dialog starts on
        // export.
        EXPECT_EQ(Checked(1179), c.importOffered);
        EXPECT_EQ(Checked(1182), !c.importOffered);
        EXPECT_EQ(Checked(1206), c.importOffered);  // CSV in place of DATA
        EXPECT_EQ(On(1204), !c.importOffered);
        EXPECT_EQ(On(1189), c.importOffered);
        EXPECT_EQ(On(1510), c.importOffered);
        // The layout path belongs to the XML format, which neither starting direction selects.
        EXPECT_FALSE(On(1502));
    }
}

TEST_F(LinkDialog, SwitchingDirectionsAndFormats) {
    // With the fixture's default context the dialog starts on import, so DATA is disabled until
    // the click on export.
    Dialog();
    Click(1182);  // Export: DATA comes back
    EXPECT_TRUE(On(1204));
    Click(1204);
    EXPECT_TRUE(On(1210));
    EXPECT_FALSE(On(1510));
    // Import has no DATA format, so the dialog cannot keep the current choice and moves it to CSV
    // while disabling DATA.
    Click(1179);  // Import while DATA is chosen: CSV
    EXPECT_TRUE(Checked(1206));
    EXPECT_FALSE(On(1204));
    EXPECT_TRUE(On(1308));
    // The labels' "&" is their field's access key, not a character shown.
    for (int id : {1314, 1307}) {
        auto* label = control<QLabel>(dlg_.get(), id);
        ASSERT_TRUE(label && label->buddy()) << id;
    }
    // Saves a picture of the import page only if the variable names a folder; a normal run skips
    // it.
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
        dlg_->grab().save(QString::fromUtf8(dir) + "/edenv-convlink-import.png");
    Click(1500);  // XML: the layout controls, the data file
    EXPECT_TRUE(On(1502) && On(1504) && On(1510));
    EXPECT_FALSE(On(1308) || On(1210));
    // Going back to export under XML drops the data file field, but the layout path stays because
    // both directions use a layout.
    Click(1182);
    EXPECT_FALSE(On(1510));
    EXPECT_TRUE(On(1502));
}

TEST_F(LinkDialog, TheUpDownStopsAt32767) {
    // Opens the work file behind doc_; the dialogs under test are the local ones in the loop.
    Dialog();
    // The limit follows the record count up to 32767, the largest signed 16-bit number: 10 records
    // give 10, 40000 records give 32767.
    for (auto [count, top] : {std::pair{10, 10}, {40000, 32767}}) {
        editor::ClConverterLinkDlg d(&doc_);
        d.recordCount = count;
        d.OnInitDialog();
        EXPECT_EQ(control<QSpinBox>(&d, 1309)->maximum(), top) << count;
    }
}

// Each click of the up-down moves the number in field 1189 by one, starting
// from the number the field holds: the preset position, or what was typed.
TEST_F(LinkDialog, TheUpDownStepsTheFieldByOne) {
    Dialog();
    editor::ClConverterLinkDlg d(&doc_);
    d.recordCount = 10;
    d.insertPosition = 5;
    d.OnInitDialog();
    auto* field = control<QLineEdit>(&d, 1189);
    auto* updown = control<QSpinBox>(&d, 1309);
    EXPECT_EQ(field->text(), "5");
    // The rows run on one dialog and build on each other: 5 goes to 6, back to 5, then to 4. A
    // typed 2 replaces that and steps to 3 or 1. A typed 10 stays 10, since the maximum is the
    // record count of 10.
    const struct {
        const char* typed;  // null: the field as it stands
        int steps;
        const char* shown;
    } clicks[] = {{nullptr, 1, "6"}, {nullptr, -1, "5"}, {nullptr, -1, "4"},
                  {"2", 1, "3"},     {"2", -1, "1"},     {"10", 1, "10"}};
    for (const auto& c : clicks) {
        if (c.typed) field->setText(c.typed);
        updown->stepBy(c.steps);
        EXPECT_EQ(field->text(), c.shown) << (c.typed ? c.typed : "-") << " " << c.steps;
    }
}

// Each row must stop with one message of its own, leave imported at 0, leave no backup behind and
// keep the five records.
TEST_F(LinkDialog, ImportRefusals) {
    edtest::Spit(dir_ / "empty.csv", "");
    edtest::Spit(dir_ / "one.csv", "1,A\n");
    struct Case {
        const char* what;
        std::string position, file;
        int records;
        int message;
    } cases[] = {
        {"position above 100000", "100001", "one.csv", 5, 49045},
        {"100000 records held", "0", "one.csv", 100000, 49044},
        {"no file", "0", "", 5, 49016},
        {"missing file", "0", "none.csv", 5, 49017},
        {"empty file", "0", "empty.csv", 5, 49028},
        {"file without access", "0", "locked.csv", 5, 49018},
        {"folder", "0", "folder.csv", 5, 49018},
    };
    edtest::Spit(dir_ / "locked.csv", "1,A\n");
    // From here until clear() this file cannot be opened although it exists and has content. That
    // separates 49018 from the 49017 of a missing file; a folder in place of a file gives 49018 as
    // well.
    plat::fault::fail_open(dir_ / "locked.csv", 5);
    fs::create_directory(dir_ / "folder.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& d = Dialog();
        // Overrides only the count the dialog checks against. The work file still holds five
        // records, so the limit is tested without building a full file.
        d.recordCount = c.records;
        SetText(1189, c.position);
        // An empty name is passed on as empty text; joined with dir_ it would become a folder path
        // and hit a different check.
        SetText(1510, c.file.empty() ? "" : (dir_ / c.file));
        d.OnRunConverter();
        EXPECT_EQ(Shown(), std::vector<int>{c.message});
        EXPECT_EQ(d.imported, 0);
        EXPECT_FALSE(BackupLeft());
        EXPECT_EQ(WorkRecords().size(), 5u);
    }
    plat::fault::clear();
    // 100000 passes the check; past the file's end the work file refuses
    // it and stays as it was.
    auto& d = Dialog();
    // The whole file is compared byte for byte, because this refusal comes after the checks, when
    // the import has already turned to the work file.
    const std::string before = edtest::Slurp(dir_ / "WT.DT1");
    SetText(1189, "100000");
    SetText(1510, (dir_ / "one.csv"));
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{49011});
    EXPECT_EQ(d.imported, 0);
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1"), before);
    EXPECT_FALSE(BackupLeft());
}

// With the timing trace on, an import's start is marked once its position
// has passed its check.
TEST_F(LinkDialog, TheTimingTraceMarksTheStartOfAnImport) {
    doc_.trace.SetEnable(1);
    struct Case {
        const char* position;
        size_t entries;
    };
    // With 100000 records held, position 0 is refused as well, only later than 100001. The single
    // trace entry thus comes from the start of the run and does not depend on records being
    // imported.
    for (const Case& c : {Case{"100001", 0}, Case{"0", 1}}) {
        SCOPED_TRACE(c.position);
        auto& d = Dialog();
        d.recordCount = 100000;
        // Counted after Dialog(), so entries made while the file or the dialog opens do not enter
        // the difference.
        const size_t before = doc_.trace.Count();
        SetText(1189, c.position);
        d.OnRunConverter();
        EXPECT_EQ(doc_.trace.Count(), before + c.entries);
    }
    doc_.trace.SetEnable(0);
}

// Covers how values fit the record of a four-digit ID and a six-character NAME: padding, quoting,
// missing and surplus values, a bad number and leading blanks.
TEST_F(LinkDialog, CsvFromPythonBecomesRecordsAtThePosition) {
    auto& d = Dialog();
    const std::string csv =
        WriteCsv(R"([["7", "ALPHA"], ["8", 'a"b,c'], ["9"], ["10", "B", "extra"], ["12a4", "BAD"],)"
                 R"( ["  11", "  LEAD"]])");
    if (csv.empty()) GTEST_SKIP() << "python3 is not available";
    SetText(1189, "2");
    SetText(1510, csv);
    // Entry 1 turns on double quotes. Python writes the second row as 8,"a""b,c" and the import
    // has to undo the doubled quote and keep the comma inside the value.
    control<QComboBox>(&d, 1308)->setCurrentIndex(1);
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{});
    // A flag and not a count: it is 1 although six records were added, and it stays 1 although one
    // value was rejected.
    EXPECT_EQ(d.imported, 1);
    EXPECT_EQ(d.errors, 1);
    // "7" is filled with zeros to 0007 and "  11" loses its blanks to become 0011. The lone "9"
    // gets a blank NAME, and "extra" is dropped. "12a4" is no number, so its ID stays four zero
    // bytes while BAD is still stored. All six stand before the old record 2, as position 2 asks.
    const std::vector<std::string> want = {
        "0001N00001", "0007ALPHA ", "0008a\"b,c ",
        "0009      ", "0010B     ", std::string(4, '\0') + "BAD   ",
        "0011LEAD  ", "0002N00002", "0003N00003",
        "0004N00004", "0005N00005"};
    EXPECT_EQ(WorkRecords(), want);
    EXPECT_FALSE(BackupLeft());
    // One line per rejected value: line, item right-aligned, the text of
    // the 60000 group without its number.
    EXPECT_EQ(edtest::Slurp(dir_ / "raldoimp.err"), std::string("000005 ") + std::string(28, ' ') +
                                                        "ID " + editor::CatalogueText(60008) +
                                                        "\n");
}

TEST_F(LinkDialog, WithoutQuotesDoubleQuotesAreOrdinaryCharacters) {
    Dialog();
    // The second value of the second line is the five characters "C""" and is stored whole,
    // followed by one blank. The "\r" counts as part of the line end; if it were kept it would
    // show up in NAME.
    const std::vector<std::string> records = AppendCsv("1,\"AB\"\r\n2,\"C\"\"\"\r\n");
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[5], "0001\"AB\"  ");
    EXPECT_EQ(records[6], "0002\"C\"\"\" ");
}

// The work file holds at most 100000 records. With 99990 present the first ten lines fit and the
// other ten are left out, while those already added stay.
TEST_F(LinkDialog, TwentyLinesIntoAnAlmostFullFileImportTen) {
    Dialog(99990);
    std::string lines;
    for (int i = 1; i <= 20; ++i) lines += std::to_string(i) + ",X\n";
    const std::vector<std::string> records = AppendCsv(lines);
    ASSERT_EQ(records.size(), 100000u);
    EXPECT_EQ(records[99990], "0001X     ");
    EXPECT_EQ(records.back(), "0010X     ");
}

TEST_F(LinkDialog, AnErrorFileThatCannotBeMadeCostsNoValues) {
    auto& d = Dialog();
    fs::create_directory(dir_ / "raldoimp.err");  // cannot be opened for writing
    // The first line has a bad number, so the import wants to report it. Its NAME, the following
    // line and the error count must come out as if the report had been written.
    const std::vector<std::string> records = AppendCsv("1a,FIRST\n2,SECOND\n");
    EXPECT_EQ(d.imported, 1);
    EXPECT_EQ(d.errors, 1);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[5], std::string(4, '\0') + "FIRST ");
    EXPECT_EQ(records[6], "0002SECOND");
}

TEST_F(LinkDialog, AReadFailureRestoresTheWorkFile) {
    auto& d = Dialog();
    const std::string before = edtest::Slurp(dir_ / "WT.DT1");
    // ImportCsv is called directly because OnRunConverter would refuse a folder with 49018 before
    // any read. The members it normally takes over from the controls are therefore set by hand.
    d.dataFilePath = dir_.str();  // a folder: every read fails
    d.insertPosition = 0;
    d.quotes = 0;
    // The return value is 1 even though the read failed; the failure shows in the message and in
    // imported staying 0.
    EXPECT_EQ(d.ImportCsv(), 1);
    EXPECT_EQ(Shown(), std::vector<int>{49011});
    EXPECT_EQ(d.imported, 0);
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1"), before);
    EXPECT_FALSE(BackupLeft());
}

}  // namespace

namespace {

// The XML import through the engine library of the install folder.
class XmlImport : public LinkDialog {
  protected:
    void SetUp() override {
        LinkDialog::SetUp();
        // The error viewer: a program that notes what it was asked to show.
        viewer_ = dir_ / "viewer.sh";
        // The script writes its arguments, one per line, to a file named after itself with ".args"
        // added, which ViewerArgs reads.
        edtest::Spit(viewer_, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        ::chmod(viewer_.c_str(), 0755);
        edtest::Spit(dir_ / "in.xml", "<ROOT><R><ID>12</ID><NAME>XY</NAME></R></ROOT>");
        SetMachineValue("VersionLevel", "V3.0L40");
    }
    // The variable belongs to the whole process, so it is removed here to keep one test's engine
    // result out of the next test.
    void TearDown() override {
        ::unsetenv("ORVANE_FAKE_HVAPI_RESULT");
        LinkDialog::TearDown();
    }
    // Dialog() comes first because the clicks and fields act on dlg_. XML is chosen before the
    // new-layout button, which goes with that format. Position 1 puts imported records ahead of
    // the first one.
    editor::ClConverterLinkDlg& XmlDialog(const std::string& layout) {
        auto& d = Dialog();
        std::strcpy(ctx()->editorName, viewer_.c_str());
        Click(1500);
        Click(1505);  // a new layout file
        SetText(1502, layout);
        SetText(1189, "1");
        SetText(1510, dir_ / "in.xml");
        return d;
    }
    // The viewer's arguments once it has run.
    std::string ViewerArgs() {
        // The viewer runs on its own after OnRunConverter returns, so its file is polled up to 250
        // times at 20 ms, about five seconds. qWait keeps Qt's events running meanwhile. If
        // nothing arrives the result is empty and the comparison fails.
        for (int i = 0; i < 250 && edtest::Slurp(viewer_ + ".args").empty(); ++i) QTest::qWait(20);
        return edtest::Slurp(viewer_ + ".args");
    }
    std::string viewer_;
};

TEST_F(XmlImport, TheEnginesResultDecidesWhatIsInserted) {
    // The library in this folder answers with the result named in the environment variable, so
    // each row can choose how the engine call ends.
    SetMachineValue("Product_Directory", FAKE_API_DIR);
    struct Case {
        const char* result;
        std::vector<int> messages;
        bool inserted, viewer;
    } cases[] = {
        {"0", {}, true, false},
        {"1", {49030}, true, true},
        {"2", {49031}, false, false},  // failed, although an error file was written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ::setenv("ORVANE_FAKE_HVAPI_RESULT", c.result, 1);
        // Removes the note of an earlier row; otherwise ViewerArgs could return at once with old
        // arguments.
        fs::remove(viewer_ + ".args");
        // Each row has a layout name of its own, because a successful run keeps its layout and a
        // new layout may not reuse an existing file.
        const std::string layout = dir_ / ("new" + std::string(c.result) + ".lay");
        auto& d = XmlDialog(layout);
        // Read anew in each row, since the rows before may have inserted their record into the
        // same work file.
        const std::vector<std::string> before = WorkRecords();
        d.OnRunConverter();
        EXPECT_EQ(Shown(), c.messages);
        EXPECT_EQ(d.imported, c.inserted ? 1 : 0);
        EXPECT_EQ(d.result(), c.inserted ? QDialog::Accepted : QDialog::Rejected);
        std::vector<std::string> want = before;
        if (c.inserted) want.insert(want.begin(), "9999FAKE  ");
        EXPECT_EQ(WorkRecords(), want);
        EXPECT_FALSE(BackupLeft());
        EXPECT_EQ(fs::exists(layout), c.inserted);  // a new layout goes with a failure
        if (c.viewer) {
            // The newline in the expected text is the one printf adds after the viewer's single
            // argument, the path of the error file.
            EXPECT_EQ(ViewerArgs(), dir_ / "raldoimp.err\n");
        }
    }
}

TEST_F(XmlImport, LayoutFileChecks) {
    // Only the dialog object is needed; the loop below sets the members that CheckLayoutFile reads
    // and leaves the controls alone.
    auto& d = XmlDialog("");
    // Layouts of both directions, as the link writes them.
    for (int import : {1, 0}) {
        // The link's import flag runs opposite to the dialog's direction: import 1 makes in.lay,
        // which passes for direction 0, and import 0 makes out.lay, which passes for direction 1.
        editor::ConverterLink link;
        link.doc = &doc_;
        link.format = 2;
        link.import = import;
        link.layoutPath = dir_ / (import ? "in.lay" : "out.lay");
        ASSERT_EQ(editor::BuildXmlLayoutFile(link), 1);
    }
    edtest::Spit(dir_ / "empty.lay", "");
    // Choice 0 uses an existing layout, choice 1 makes a new one. An existing layout must be
    // there, have content, open, and match the direction. A new one needs a path in an existing
    // folder and a name not yet taken, so even the empty or unreadable file gives 49025.
    struct Case {
        int direction, choice;
        std::string path;
        int message;  // 0: passes
    } cases[] = {
        {0, 0, dir_ / "in.lay", 0},
        {0, 0, dir_ / "out.lay", 49023},
        {1, 0, dir_ / "in.lay", 49024},
        {1, 0, dir_ / "out.lay", 0},
        {0, 0, dir_ / "none.lay", 49020},
        {0, 0, dir_ / "empty.lay", 49020},
        {0, 1, dir_ / "empty.lay", 49025},
        {0, 1, dir_ / "in.lay", 49025},
        {0, 1, dir_ / "new.lay", 0},
        {0, 1, dir_ / "no/new.lay", 49033},
        {0, 1, "", 49019},
        {0, 0, dir_ / "locked.lay", 49021},
        {0, 1, dir_ / "locked.lay", 49025},
    };
    edtest::Spit(dir_ / "locked.lay", "x");
    plat::fault::fail_open(dir_ / "locked.lay", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.direction) + std::to_string(c.choice));
        d.direction = c.direction;
        d.layoutChoice = c.choice;
        d.layoutPath = c.path;
        d.outRecLength = 0;
        EXPECT_EQ(d.CheckLayoutFile(), c.message == 0 ? 1 : 0);
        EXPECT_EQ(Shown(), c.message ? std::vector<int>{c.message} : std::vector<int>{});
    }
    plat::fault::clear();
}

TEST_F(XmlImport, OnlyAnAsciiDataFileTakesXml) {
    SetMachineValue("Product_Directory", FAKE_API_DIR);
    // The engine folder is valid here, so the code of the data file is the only reason left for
    // the refusal.
    ctx()->InCodeMode = 1;  // EUC
    auto& d = XmlDialog(dir_ / "new.lay");
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{49015});
    EXPECT_EQ(d.imported, 0);
    EXPECT_FALSE(fs::exists(dir_ / "new.lay"));
}

TEST_F(XmlImport, AnEngineThatCannotBeUsed) {
    fs::create_directories(dir_ / "empty");
    edtest::Spit(dir_ / "empty/convcore.so", "not a library");
    // Three stages of failure: no folder is registered, the folder's convcore.so cannot be loaded,
    // and the library loads but lacks the needed entry point.
    struct Case {
        const char* folder;
        int message;
    } cases[] = {{nullptr, 49001}, {"empty", 49026}, {"env", 49027}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.folder == nullptr) {
            plat::RegKey key;
            plat::reg_create_key(plat::RegRoot::LocalMachine,
                                 "SOFTWARE\\Vantrel\\ORVANE\\KW-HALVEX_32", key);
            plat::reg_delete_value(key, "Product_Directory");
        } else if (std::string(c.folder) == "env") {
            // A library without HVApi: the DOM server's.
            fs::create_directories(dir_ / "noapi");
            // The copy takes the name convcore.so because the dialog looks for the engine under
            // that name.
            fs::copy_file(DOMCOM2_PATH, dir_ / "noapi/convcore.so");
            SetMachineValue("Product_Directory", dir_ / "noapi");
        } else {
            SetMachineValue("Product_Directory", dir_ / c.folder);
        }
        // The current folder belongs to the whole process, so a failed attempt to load the engine
        // must leave it where it was.
        const std::string cwd = fs::current_path().string();
        auto& d = XmlDialog(dir_ / "new.lay");
        d.OnRunConverter();
        EXPECT_EQ(Shown(), std::vector<int>{c.message});
        EXPECT_EQ(d.imported, 0);
        // The next row asks for the same new layout; a file left over here would stop it with
        // 49025 before the engine is tried.
        EXPECT_FALSE(fs::exists(dir_ / "new.lay"));
        EXPECT_EQ(fs::current_path().string(), cwd);
        EXPECT_EQ(WorkRecords().size(), 5u);
    }
}

TEST_F(XmlImport, EndToEndThroughTheEngineAndTheDomServer) {
    const std::string registry = dir_ / "reg";
    ::setenv("ORVANE_REGISTRY", registry.c_str(), 1);
    int code = -1;
    // registry_set_folder redirects only this process. The child finds the scratch registry
    // through ORVANE_REGISTRY, which is removed before the checks below so that a failing one
    // cannot leave it set.
    const uint32_t started = plat::run_process({COMREG_PATH, "register", DOMCOM2_PATH}, {}, &code);
    ::unsetenv("ORVANE_REGISTRY");
    ASSERT_EQ(started, 0u);
    ASSERT_EQ(code, 0);
    SetMachineValue("Product_Directory", ENGINE_DIR);
    edtest::Spit(dir_ / "in.xml",
                 "<?xml version=\"1.0\"?>\n<ROOT>\n<R><ID>12</ID><NAME>XY</NAME></R>\n"
                 "<R><ID>345</ID><NAME>&amp;Z</NAME></R>\n</ROOT>\n");
    auto& d = XmlDialog(dir_ / "xml.lay");
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{});
    EXPECT_EQ(d.imported, 1);
    const std::vector<std::string> records = WorkRecords();
    // Five old records and one for each R element. The new ones come first in document order, 345
    // is filled to 0345, and &amp; arrives as a plain &.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0], "0012XY    ");
    EXPECT_EQ(records[1], "0345&Z    ");
    EXPECT_EQ(records[2], "0001N00001");
    EXPECT_FALSE(BackupLeft());
}

// An export: the files for the conversion program and its start.
class Export : public LinkDialog {
  protected:
    void SetUp() override {
        LinkDialog::SetUp();
        fs::create_directories(dir_ / "tool");
        edtest::Spit(dir_ / "tool/recshift", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        ::chmod((dir_ / "tool/recshift").c_str(), 0755);
        SetMachineValue("Product_Directory", dir_ / "tool");
        SetMachineValue("VersionLevel", "V3.0L40");
    }
    // Folder iteration has no fixed order, so tests should rely on the number of names and not on
    // their sequence.
    std::vector<std::string> RdoFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.str()))
            if (e.path().filename().string().rfind("RDO", 0) == 0)
                names.push_back(e.path().string());
        return names;
    }
};

TEST_F(Export, CsvExportRunsThroughTheConversionProgram) {
    auto& d = Dialog();
    Click(1182);
    Click(1206);
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{});
    ASSERT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.converter.valid());
    // The arguments file is complete only once the program has ended, so the test waits up to five
    // seconds before reading it.
    ASSERT_TRUE(d.converter.wait(5000));
    // Started by its full path with "/L" and the conversion file.
    EXPECT_EQ(edtest::Slurp(dir_ / "tool/recshift.args"), "/L\n" + d.conversionPath + "\n");
    EXPECT_EQ(RdoFiles().size(), 3u);
    EXPECT_EQ(edtest::Slurp(d.localPath), edtest::PlainRecords(5));

    // The user completes the output side in the conversion program: the
    // separator and the quote; then it converts the job in batch.
    std::string job = edtest::Slurp(d.conversionPath);
    // Each entry must be found, so a changed job format fails here and not later in the
    // conversion. 2C and 22 are the ASCII codes of the comma and the double quote. The last
    // pattern includes the line end, so it matches only an empty OUT-RDLM.
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"OUT-CSV-DLMT=00", "OUT-CSV-DLMT=2C"},
          {"OUT-CSV-QUOT=00", "OUT-CSV-QUOT=22"},
          {"OUT-RATTR=FREC", "OUT-RATTR=VREC"},
          {"OUT-RDLM=\r\n", "OUT-RDLM=LF\r\n"}}) {
        const size_t at = job.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        job.replace(at, from.size(), to);
    }
    edtest::Spit(d.conversionPath, job);
    const std::string out = dir_ / "out.csv";
    fs::create_directories(dir_ / "tmp");
    ::setenv("ORVANE_REGISTRY", (dir_ / "reg").c_str(), 1);
    int code = -1;
    plat::ProcessOptions options;
    options.working_folder = dir_.str();
    const uint32_t started =
        plat::run_process({RECSHIFT_PATH, "-B", d.conversionPath, "-O", out, "-F"}, options, &code);
    ::unsetenv("ORVANE_REGISTRY");
    ASSERT_EQ(started, 0u);
    // On failure the log is printed as the reason; SetUp pointed LogFile at this path.
    ASSERT_EQ(code, 0) << edtest::Slurp(dir_ / "RECSHIFT.LOG");
    // Python's csv module reads it back: the items' values of every record.
    const std::string rows = dir_ / "rows.txt";
    // Without Python only this last comparison is skipped; the start and the conversion have been
    // checked by then.
    if (!Python(
            "import csv,sys\nwith open(sys.argv[1],newline='',encoding='cp932') as f,"
            " open(sys.argv[2],'w') as o:\n for r in csv.reader(f): o.write('|'.join(r)+'\\n')\n",
            {out, rows}))
        GTEST_SKIP() << "python3 is not available";
    // The ID is written as a number without its leading zeros, so record 0001N00001 reads back as
    // 1 and N00001.
    EXPECT_EQ(edtest::Slurp(rows), "1|N00001\n2|N00002\n3|N00003\n4|N00004\n5|N00005\n");
}

TEST_F(Export, AProgramThatCannotStartLeavesNoFiles) {
    // Replaces the folder from SetUp with one that does not exist, so there is no program to
    // start.
    SetMachineValue("Product_Directory", dir_ / "nowhere");
    auto& d = Dialog();
    Click(1182);
    Click(1204);
    d.OnRunConverter();
    EXPECT_EQ(Shown(), std::vector<int>{49002});
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The job's files must be gone again after the failed start, since no program will pick them
    // up.
    EXPECT_TRUE(RdoFiles().empty());
}

}  // namespace
