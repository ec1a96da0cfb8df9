// Layouts derived from COBOL members by both roads (the analyzer passes and
// the compiler stand-in) and from C headers, the option commands that the
// derivation reads, the replace commands and the old-format output. The
// COBOL and C checks need the analyzer, the compiler stand-in, cobc and gcc
// built or installed and skip otherwise.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app.h"
#include "filedialog.h"
#include "hvcommon/layfile.h"
#include "hvcommon/settings.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "resstr.h"
#include "settings.h"
#include "structoptions.h"
#include "testsupport/layfile_fixtures.h"
#include "ui_support.h"
#include "view.h"

namespace fs = std::filesystem;

namespace hvl {
namespace {

// A CardDemo-like account record: display, signed zoned, packed, binary and a table.
const char* const kAccount =
    "       01 ACCOUNT-RECORD.\n"
    "           05 ACCT-ID            PIC 9(11).\n"
    "           05 ACCT-STATUS        PIC X(1).\n"
    "           05 ACCT-BALANCE       PIC S9(10)V99 COMP-3.\n"
    "           05 ACCT-LIMIT         PIC S9(7)V99.\n"
    "           05 ACCT-CYCLES        PIC S9(4) COMP.\n"
    "           05 ACCT-HIST OCCURS 3.\n"
    "              10 HIST-DATE       PIC X(10).\n"
    "              10 HIST-AMT        PIC S9(5)V99 COMP-3.\n"
    "           05 ACCT-ZIP           PIC X(10).\n";

// Drives the frame window as a user would: a helper sets the file dialog's answer and a handler
// for the next modal dialog, then a menu command runs. The results are read from the grid rows,
// the document and, for COBOL, from programs built with cobc in the test's own folder.
class DeriveTest : public hvltest::FrameTest {
  protected:
    void SetUp() override {
        // The base fixture comes first, since the folder behind Path and the private registry
        // store have to exist before the lines below use them.
        hvltest::FrameTest::SetUp();
        fs::create_directories(Path("work"));
        // Temporary files go to a folder inside the test's own; the value is stored with its
        // closing slash.
        HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "TempDirectory",
                       (Path("work") + "/").c_str());
    }
    // The analyzer and the compiler stand-in from the build, cobc installed.
    bool CobolReady() {
        // getenv gives null when the variable is not set, so that is tested before a path is built
        // from it.
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "anapass3.so") ||
            !fs::exists(fs::path(bin) / "cblcomp32") ||
            std::system("cobc --version >/dev/null 2>&1") != 0) {
            return false;
        }
        // Child processes inherit the environment, so this hands them the path of the test's own
        // registry. Set it before a command starts any of them.
        setenv("ORVANE_REGISTRY", Path("registry").c_str(), 1);
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL\\", "Product_Directory",
                       bin);
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", bin);
        return true;
    }
    void TearDown() override {
        // The variable belongs to the whole process; left in place, it would point the next test
        // at this test's folder.
        unsetenv("ORVANE_REGISTRY");
        hvltest::FrameTest::TearDown();
    }
    // The path is captured by value because the callback runs after this method has returned.
    void Answer(const std::string& path) {
        plat::set_file_dialog_answer(
            [path](const plat::FileDialogRequest&) -> std::optional<std::string> { return path; });
    }
    // Create from COBOL library; the Data Format dialog is accepted as it opens.
    void CreateFromCobol(const std::string& path) {
        Answer(path);
        // Set before the command runs: the dialog has its own event loop, so RunCommand does not
        // return until something closes the dialog.
        plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        frame_->RunCommand(ID_CREATE_FROM_COBOL);
        // The modified flag tells whether a layout was made and so whether the dialog opened. A
        // caller that runs this twice has to clear the flag in between, or a second run that fails
        // would pass for a success.
        if (!frame_->Document().IsModified()) {
            // No layout, no Data Format dialog: the answer goes to a dialog of its own.
            QDialog unused;
            // Uses up the waiting handler. Otherwise it would accept whatever modal dialog a later
            // step opens.
            unused.exec();
        }
    }
    CItemRows& Rows() { return frame_->View()->Rows(); }
    tagMLAYOUT& Multi() { return frame_->Document().MultiLayout(); }
    // Runs in the test's folder, so commands can use bare file names. The result is the raw status
    // of system, of which callers use only whether it is 0.
    int Shell(const std::string& command) {
        return std::system(("cd '" + dir_ + "' && " + command).c_str());
    }
    // What GnuCOBOL gives for the record of copy member member: the record's
    // length, then the offset and length of every named elementary item of
    // the grid (first occurrence of a table).
    std::string Offsets(const std::string& member, const std::string& record) {
        // Each pointer is redefined as a binary integer, so N1 - N0 is the distance in bytes from
        // the start of the record to an item. The names come from the grid, but the positions come
        // from the copy member as cobc lays it out.
        std::string program =
            "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. OFFS.\n"
            "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
            "       01 P0 USAGE POINTER.\n       01 N0 REDEFINES P0 PIC S9(18) COMP-5.\n"
            "       01 P1 USAGE POINTER.\n       01 N1 REDEFINES P1 PIC S9(18) COMP-5.\n"
            "       01 OFS PIC 9(6).\n"
            "       COPY \"" +
            member +
            "\".\n       PROCEDURE DIVISION.\n"
            "           DISPLAY LENGTH OF " +
            record + "\n           SET P0 TO ADDRESS OF " + record + "\n";
        // Works as a stack. A row first removes the tables at its own level or deeper: after a
        // table at level 1, rows at level 2 belong to it, and the next row at level 1 ends it.
        std::vector<int> tables;  // levels of the tables around the row
        for (int i = 0; i < Rows().Count(); ++i) {
            const CItemCellArray& row = Rows().Row(i);
            const int level = std::atoi(row.Text(COL_LEVEL).c_str());
            while (!tables.empty() && tables.back() >= level) tables.pop_back();
            // The table row itself prints nothing; it only adds a subscript to the rows below it.
            // This test comes after the stack is cut back, so a table that follows another at the
            // same level replaces it.
            if (!row.Text(COL_REPEAT).empty()) {
                tables.push_back(level);
                continue;
            }
            // Groups have no attribute, and FILLER or a row without a name cannot be referred to
            // in COBOL.
            if (row.Text(COL_IN_ATTR).empty() || row.Text(COL_NAME).empty() ||
                row.Text(COL_NAME) == "FILLER") {
                continue;
            }
            std::string ref = row.Text(COL_NAME);
            // One subscript for each open table, each of them 1: HIST-AMT inside one table becomes
            // HIST-AMT(1), and an item two tables deep ends in (1, 1).
            for (std::size_t s = 0; s < tables.size(); ++s) ref += s == 0 ? "(1" : ", 1";
            if (!tables.empty()) ref += ")";
            // Each reference on a line of its own, within column 72.
            program += "           SET P1 TO ADDRESS OF\n               " + ref +
                       "\n           COMPUTE OFS = N1 - N0\n"
                       "           DISPLAY \"" +
                       row.Text(COL_NAME) + " \" OFS \" \" LENGTH OF\n               " + ref + "\n";
        }
        program += "           STOP RUN.\n";
        WriteFile("offs.cbl", program);
        // When the build fails, the compiler's messages come back in place of the offsets. Two
        // equal error texts would compare as equal, so callers first check that the result really
        // lists items.
        if (Shell("cobc -x -o offs offs.cbl >cobc.out 2>&1") != 0)
            return ReadFile(Path("cobc.out"));
        Shell("./offs > offs.out");
        return ReadFile(Path("offs.out"));
    }
};

// A round trip on each road: member to grid, grid to new copy text, and both texts measured by
// cobc. Comparing offsets and lengths instead of text leaves the new member free to use other
// level numbers or clauses.
TEST_F(DeriveTest, CopyMemberThroughBothRoadsGivesCopyTextOfTheSameRecord) {
    if (!CobolReady()) GTEST_SKIP() << "the analyzer, the compiler stand-in or cobc is missing";
    WriteFile("ACCOUNT.cpy", kAccount);
    for (int road : {0, 1}) {
        SCOPED_TRACE(road);
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAnalyzType", road);
        presenter_.clear();
        CreateFromCobol(Path("ACCOUNT.cpy"));
        ASSERT_GT(Rows().Count(), 5) << LastText();
        EXPECT_STREQ(frame_->Document().WorkingLayout().recordName, "ACCOUNT-RECORD");
        EXPECT_TRUE(frame_->Document().IsModified());
        EXPECT_EQ(frame_->statusBar()->currentMessage(), "Ready");
        // Measured before the copy text is written again. The second call uses the same grid rows,
        // so the two results differ only if the members give items another place or length.
        const std::string original = Offsets("ACCOUNT.cpy", "ACCOUNT-RECORD");
        ASSERT_NE(original.find("HIST-AMT"), std::string::npos) << original;

        // Create COBOL library from the rows: the same record again.
        Answer(Path("regen.cpy"));
        // Creating the copy text opens a modal dialog too, besides the file dialog that Answer
        // serves.
        plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        frame_->RunCommand(ID_CREATE_COPY);
        // Compiles the new member alone first, so that a syntax error shows up here with the
        // member's text. The doubled backslashes leave \n for the shell's printf to turn into line
        // ends.
        ASSERT_EQ(Shell("printf '       IDENTIFICATION DIVISION.\\n       PROGRAM-ID. S.\\n"
                        "       DATA DIVISION.\\n       WORKING-STORAGE SECTION.\\n"
                        "       COPY \"regen.cpy\".\\n' > s.cbl && cobc -fsyntax-only s.cbl"),
                  0)
            << ReadFile(Path("regen.cpy"));
        EXPECT_EQ(Offsets("regen.cpy", "ACCOUNT-RECORD"), original) << ReadFile(Path("regen.cpy"));
        // CreateFromCobol reads this flag on the next round to tell whether a layout was made.
        frame_->Document().SetModifiedFlag(false);
    }
}

// The same round trip on record descriptions cut out of whole programs, where the clauses were not
// written with this test in mind.
TEST_F(DeriveTest, RecordsCutFromTheNistProgramsComeBackTheSame) {
    if (!CobolReady()) GTEST_SKIP() << "the analyzer, the compiler stand-in or cobc is missing";
    // Relative to the directory the test is started from; started elsewhere, the test skips.
    const std::string nist = "../shared/testdata/cobol/nist/";
    if (!fs::exists(nist + "SQ108A.CBL")) GTEST_SKIP() << "no COBOL-85 corpus";
    // The corpus is in fixed form: identification text past column 72.
    HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolCopyType", 0);
    // Line numbers count from 1 and both ends belong to the cut, so 99 to 149 takes 51 lines.
    struct Cut {
        const char* program;
        int first, last;
    } cuts[] = {{"SQ108A.CBL", 99, 149}, {"IX204A.CBL", 128, 145}};
    for (const Cut& c : cuts) {
        std::ifstream in(nist + c.program);
        std::string line, member;
        for (int n = 1; std::getline(in, line); ++n) {
            // getline drops the line end, so it is added back. The rest of the line, including
            // columns 73 and up, goes into the member as it stands.
            if (n >= c.first && n <= c.last) member += line + "\n";
        }
        WriteFile("CUT.cpy", member);
        for (int road : {0, 1}) {
            SCOPED_TRACE(std::string(c.program) + " road " + std::to_string(road));
            HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAnalyzType", road);
            CreateFromCobol(Path("CUT.cpy"));
            EXPECT_GT(Rows().Count(), 1) << LastText();
            // One row is what a grid without a derived layout holds. EXPECT with continue, unlike
            // ASSERT, lets the other road and the other program still run.
            if (Rows().Count() <= 1) continue;
            const std::string record = frame_->Document().WorkingLayout().recordName;
            const std::string original = Offsets("CUT.cpy", record);
            // If cobc rejects the cut, Offsets returns its messages, and comparing those would
            // prove nothing.
            ASSERT_EQ(original.find("error"), std::string::npos) << original;
            // The first and last line ends are the same when just the record length was printed,
            // so at least one item line must follow it.
            ASSERT_NE(original.find('\n'), original.rfind('\n')) << original;  // items listed
            Answer(Path("regen.cpy"));
            plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
            frame_->RunCommand(ID_CREATE_COPY);
            EXPECT_EQ(Offsets("regen.cpy", record), original) << ReadFile(Path("regen.cpy"));
            frame_->Document().SetModifiedFlag(false);
        }
    }
}

TEST_F(DeriveTest, CobolFilterFollowsTheSourceKindAndCancelLeavesTheDocument) {
    std::string filter;
    frame_->View()->Rows().Row(0).SetText(COL_NAME, "KEEP");
    struct Case {
        int kind;
        const char* pattern;
    } cases[] = {{2, "*.ffd"}, {7, "*.cob"}, {1, "*.rez"}};
    for (const Case& c : cases) {
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolFileType", c.kind);
        CHVLViewCore::FileRequest seen;
        // Replaces just the question for a file; OnCreateFromCobol itself is the real code, so the
        // filter and title are those the program builds from the registry value.
        struct Spy : CHVLViewCore {
            using CHVLViewCore::CHVLViewCore;
            CHVLViewCore::FileRequest* seen;
            bool AskFile(const FileRequest& r, std::string*) override {
                *seen = r;
                // False means no file was chosen, so the command ends before it reads a member.
                return false;
            }
        } spy(&frame_->Document());
        // Set before the command, because AskFile writes the request through this pointer.
        spy.seen = &seen;
        spy.OnCreateFromCobol();
        EXPECT_NE(std::string(seen.filter).find(c.pattern), std::string::npos) << c.kind;
        EXPECT_EQ(seen.title, "Specify saved COBOL library");
        // The spy is destroyed at the end of each round, so the frame's view is put back first and
        // the document does not keep a pointer to a dead object.
        frame_->Document().SetView(frame_->View());
    }
    EXPECT_EQ(frame_->View()->Rows().Row(0).Text(COL_NAME), "KEEP");
}

// Opens the real file dialog, unlike the tests that set an answer, to see which names its filter
// lets through.
TEST_F(DeriveTest, TheRealCobolDialogsListMembersOfEveryCopyExtension) {
    fs::create_directories(Path("members"));
    for (const char* name : {"a.cob", "b.cbl", "c.cpy", "D.CBL", "e.txt", "notes"})
        WriteFile(std::string("members/") + name, "x");
    // The dialog starts in the folder remembered here, so no test has to move through folders.
    CHVLApp::Instance().lastFolder = Path("members") + "/";
    for (int command : {ID_CREATE_FROM_COBOL, ID_REPLACE_COBOL}) {
        SCOPED_TRACE(command);
        // D.CBL shows that the extension is matched without regard to case; it comes first because
        // capitals sort before small letters. e.txt and the name without an extension are left
        // out.
        const std::vector<std::string> expected = {"D.CBL", "a.cob", "b.cbl", "c.cpy"};
        std::vector<std::string> listed;
        plat::qtest::when_modal([&](QWidget* w) {
            // The dialog reads its folder in the background.
            plat::qtest::when_ready(
                w,
                [&listed, &expected, w] {
                    // Assigns and compares in one step, so listed keeps the latest listing seen
                    // and a mismatch below can show what the dialog held.
                    return (listed = plat::file_dialog_listing(w)) == expected;
                },
                [w] { static_cast<QDialog*>(w)->reject(); });
        });
        frame_->RunCommand(command);
        EXPECT_EQ(listed, expected);
        // An entry here would mean that a modal dialog opened for which no handler was waiting.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    // The application object outlives the test, so the folder is cleared for the tests that
    // follow.
    CHVLApp::Instance().lastFolder.clear();
}

TEST_F(DeriveTest, CobolOptionsGoToTheRegistry) {
    HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolCopyType", 9);
    plat::qtest::when_modal([](QWidget* w) {
        // The check runs while the dialog is open, before the choice changes: it proves how the
        // bad stored value was read.
        EXPECT_TRUE(plat::qtest::control<QRadioButton>(w, 1291)->isChecked());  // 9 read as 0
        plat::qtest::control<QRadioButton>(w, 1293)->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_COBOL_OPTION);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolCopyType"), 2);
    // The program's settings show the new choice at once, as well as the registry.
    EXPECT_EQ(HVGetProgramSettings()->CobolCopyType, 2);
}

// Follows the options through four openings of the dialog: defaults with a change on one page,
// Cancel, stored values that are out of range, and a missing value.
TEST_F(DeriveTest, StructOptionsKeepEachSide) {
    const std::string in = std::string(kProgramKey) + "\\CLIB\\IN";
    const std::string out = std::string(kProgramKey) + "\\CLIB\\OUT";
    // Nothing stored: long and 8 bytes on both pages; short and 2 bytes on
    // the output page only.
    plat::qtest::when_modal([](QWidget* w) {
        hvltest::Shot(w, "struct_options");
        // Both pages use the same control numbers, so a control has to be looked up within its
        // page: 146 is input, 148 output. Button 1052 is long and 1053 short; list entry 3 is 8
        // bytes and entry 1 is 2 bytes.
        for (int id : {146, 148}) {
            QWidget* page = plat::qtest::find_control(w, id);
            EXPECT_TRUE(plat::qtest::control<QRadioButton>(page, 1052)->isChecked());
            EXPECT_EQ(plat::qtest::control<QComboBox>(page, 1054)->currentIndex(), 3);
        }
        QWidget* output = plat::qtest::find_control(w, 148);
        plat::qtest::control<QRadioButton>(output, 1053)->setChecked(true);
        plat::qtest::control<QComboBox>(output, 1054)->setCurrentIndex(1);
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_C_OPTIONS);
    // IntegerSize is stored as 0 for long and 1 for short; AlignmentSize is the index in the list,
    // not the number of bytes.
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, in.c_str(), "IntegerSize"), 0);
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, in.c_str(), "AlignmentSize"), 3);
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, out.c_str(), "IntegerSize"), 1);
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, out.c_str(), "AlignmentSize"), 1);
    // Cancel keeps them.
    plat::qtest::when_modal([](QWidget* w) {
        QWidget* input = plat::qtest::find_control(w, 146);
        // Changes the input page before Cancel, so that an unwanted save would turn the stored 0
        // into 1.
        plat::qtest::control<QRadioButton>(input, 1053)->setChecked(true);
        static_cast<QDialog*>(w)->reject();
    });
    frame_->RunCommand(ID_C_OPTIONS);
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, in.c_str(), "IntegerSize"), 0);

    // Values out of range keep their defaults and the reading goes on, also
    // 0xFFFFFFFF and 0xFFFFFFFE (which a program other than this one may
    // have stored); a missing value ends it.
    HVRegSetDword(HV_HKEY_CURRENT_USER, in.c_str(), "IntegerSize", -1);
    HVRegSetDword(HV_HKEY_CURRENT_USER, in.c_str(), "AlignmentSize", -2);
    HVRegSetDword(HV_HKEY_CURRENT_USER, out.c_str(), "IntegerSize", 1);
    HVRegSetDword(HV_HKEY_CURRENT_USER, out.c_str(), "AlignmentSize", 0);
    // One row per side, input first; each holds whether short is chosen and the index in the
    // alignment list.
    int shown[2][2] = {};
    auto look = [&](QWidget* w) {
        for (int side = 0; side < 2; ++side) {
            QWidget* page = plat::qtest::find_control(w, side == 0 ? 146 : 148);
            shown[side][0] = plat::qtest::control<QRadioButton>(page, 1053)->isChecked() ? 1 : 0;
            shown[side][1] = plat::qtest::control<QComboBox>(page, 1054)->currentIndex();
        }
        // Leaves by Cancel, so that looking does not write corrected values over the ones under
        // test.
        static_cast<QDialog*>(w)->reject();
    };
    plat::qtest::when_modal(look);
    frame_->RunCommand(ID_C_OPTIONS);
    // The input side had -1 and -2 stored and shows the defaults long and entry 3. The output side
    // had 1 and 0, both valid, and shows them as stored, so an index of 0 is not taken for a
    // missing value.
    EXPECT_EQ(shown[0][0], 0);
    EXPECT_EQ(shown[0][1], 3);
    EXPECT_EQ(shown[1][0], 1);
    EXPECT_EQ(shown[1][1], 0);
    plat::RegKey key;
    ASSERT_EQ(plat::reg_open_key(plat::RegRoot::CurrentUser, out, plat::RegAccess::Write, key),
              plat::kRegSuccess);
    // AlignmentSize stays stored as 0 on the output side. The list below still shows 3, since the
    // reading stops at the missing IntegerSize and never reaches it.
    plat::reg_delete_value(key, "IntegerSize");
    plat::qtest::when_modal(look);
    frame_->RunCommand(ID_C_OPTIONS);
    EXPECT_EQ(shown[1][0], 0);
    EXPECT_EQ(shown[1][1], 3);
}

// gcc's offsets of members in the 32-bit model (-m32 -malign-double) under
// #pragma pack(pack), read from the assembly of a file without headers.
std::map<std::string, int> GccOffsets(const std::string& dir, const std::string& structText,
                                      const std::vector<std::string>& members, int pack) {
    std::string program = "#pragma pack(" + std::to_string(pack) + ")\n" + structText;
    for (const std::string& m : members) {
        // Makes one global integer per member, so the compiler works out the offset and writes it
        // as data under a label such as o_count. Nothing has to be linked or run, so no 32-bit
        // libraries are needed.
        program += "int o_" + m + " = __builtin_offsetof(struct rec, " + m + ");\n";
    }
    std::ofstream(dir + "/off.c") << program;
    // Returned empty when gcc fails, which the caller notices by the number of entries.
    std::map<std::string, int> offsets;
    if (std::system(("cd '" + dir + "' && gcc -m32 -malign-double -S -o off.s off.c").c_str()) !=
        0) {
        return offsets;
    }
    std::ifstream in(dir + "/off.s");
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("o_", 0) == 0 && line.back() == ':') {
            // Takes the name out of the label: o_count: has 8 characters, so 8 - 3 = 5 characters
            // from position 2 give count.
            current = line.substr(2, line.size() - 3);
        } else if (!current.empty() && line.find(".long") != std::string::npos) {
            offsets[current] = std::atoi(line.substr(line.find(".long") + 5).c_str());
            // Ends the search for this member; a later .long without a label of ours is then
            // passed over.
            current.clear();
        } else if (!current.empty() && line.find(".zero") != std::string::npos) {
            // The number after .zero is a size in bytes, not the value, so it must not be read as
            // the offset.
            offsets[current] = 0;  // a zero goes to .bss
            current.clear();
        }
    }
    return offsets;
}

// Compares the positions in the grid with those gcc gives for the same struct. The input and
// output sides are checked under different options, so a mix-up of the two would show.
TEST_F(DeriveTest, CHeaderPositionsAreGccsUnderTheChosenOptions) {
    // Tries the 32-bit model on an empty source, since a gcc may be installed that lacks it.
    if (std::system("gcc -m32 -S -o /dev/null -x c /dev/null 2>/dev/null") != 0) {
        GTEST_SKIP() << "no gcc for the 32-bit model";
    }
    const std::vector<std::string> members = {"flag", "count", "n", "amount", "rate", "tail"};
    const std::string header =
        "struct rec {\n    char flag;\n    short count;\n    int n;\n    long amount;\n"
        "    double rate;\n    char tail;\n};\n";
    WriteFile("rec.h", header);
    // Without the option installed: 701, no file dialog.
    bool asked = false;
    // Gives no path and notes that it was called, which shows whether the command stops at the
    // missing option before it asks for a file.
    plat::set_file_dialog_answer([&asked](const plat::FileDialogRequest&) {
        asked = true;
        return std::optional<std::string>();
    });
    frame_->RunCommand(ID_CREATE_FROM_C);
    EXPECT_EQ(LastText(), "C language option not installed.");
    EXPECT_FALSE(asked);

    // Input: int as long, 8-byte alignment; output: int as short, 2 bytes.
    plat::qtest::when_modal([](QWidget* w) {
        QWidget* output = plat::qtest::find_control(w, 148);
        plat::qtest::control<QRadioButton>(output, 1053)->setChecked(true);
        plat::qtest::control<QComboBox>(output, 1054)->setCurrentIndex(1);
        static_cast<QDialog*>(w)->accept();
    });
    // The options have to be stored before the header is read, because the positions are worked
    // out from them at that time.
    frame_->RunCommand(ID_C_OPTIONS);
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "Software\\Vantrel\\ORVANE\\KW-HALVEX_32\\CLIB",
                   "Install", "YES");
    Answer(Path("rec.h"));
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    frame_->RunCommand(ID_CREATE_FROM_C);
    ASSERT_GT(Rows().Count(), 1) << LastText();
    EXPECT_TRUE(frame_->Document().IsModified());

    std::string shortInt = header;
    // gcc has no switch that makes int two bytes wide, so the output side is modelled by declaring
    // that member short.
    shortInt.replace(shortInt.find("int n"), 5, "short n");
    // Worked by hand, input under pack 8 has flag 0, count 2, n 4, amount 8, rate 16 and tail 24.
    // Output under pack 2 has n as a short at 4, amount at 6, rate at 10 and tail at 18.
    const auto in = GccOffsets(dir_, header, members, 8);
    const auto out = GccOffsets(dir_, shortInt, members, 2);
    ASSERT_EQ(in.size(), members.size());
    int compared = 0;
    for (int i = 0; i < Rows().Count(); ++i) {
        const std::string& name = Rows().Row(i).Text(COL_NAME);
        // Skips rows that do not carry the name of a member.
        if (!in.count(name)) continue;
        ++compared;
        // Grid positions count from 1 and offsets from 0: rate at offset 16 stands at position 17
        // on the input side and at 11 on the output side.
        EXPECT_EQ(std::atoi(Rows().Row(i).Text(COL_IN_ATTR + 2).c_str()), in.at(name) + 1) << name;
        EXPECT_EQ(std::atoi(Rows().Row(i).Text(COL_OUT_ATTR + 2).c_str()), out.at(name) + 1)
            << name;
    }
    // Without this count, a grid that lacked the names would pass with nothing compared.
    EXPECT_EQ(compared, static_cast<int>(members.size()));
}

// An array in a C header becomes a row with a repeat count and no name. The second half reads a
// header without a struct and expects neither a message nor a layout.
TEST_F(DeriveTest, CHeaderRepetitionsLoseTheirNamesAndNoStructGivesNothing) {
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "Software\\Vantrel\\ORVANE\\KW-HALVEX_32\\CLIB",
                   "Install", "YES");
    WriteFile("codes.h", "struct rec {\n    short codes[3];\n    char c;\n};\n");
    Answer(Path("codes.h"));
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    frame_->RunCommand(ID_CREATE_FROM_C);
    ASSERT_GT(Rows().Count(), 1) << LastText();
    int repeats = 0;
    for (int i = 0; i < Rows().Count(); ++i) {
        if (Rows().Row(i).Text(COL_REPEAT).empty()) continue;
        ++repeats;
        EXPECT_EQ(Rows().Row(i).Text(COL_NAME), "");
    }
    EXPECT_EQ(repeats, 1);

    // Clears what the first header left behind, so that the checks on messages and on the modified
    // flag speak of the second one alone.
    frame_->Document().SetModifiedFlag(false);
    presenter_.clear();
    WriteFile("none.h", "int x;\n");
    Answer(Path("none.h"));
    // No handler for a modal dialog is set here: with no struct found, the Data Format dialog is
    // not expected to open.
    frame_->RunCommand(ID_CREATE_FROM_C);
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    // The rows of the first header are gone as well; the grid is back to a single row.
    EXPECT_EQ(Rows().Count(), 1);
    EXPECT_FALSE(frame_->Document().IsModified());
}

// End to end: a copy member becomes a layout whose output side Data Format
// makes CSV; recshift converts by it a file that a COBOL program wrote
// with that member, and Python's csv module reads back the values written.
TEST_F(DeriveTest, CopyMemberLayoutConvertsWhatGnuCobolWroteToCsv) {
    if (!CobolReady()) GTEST_SKIP() << "the analyzer, the compiler stand-in or cobc is missing";
    // The variable is known to be set here, since CobolReady returns true only after it has tested
    // it.
    const std::string recshift = std::string(std::getenv("ORVANE_BIN_DIR")) + "/recshift";
    if (!fs::exists(recshift) || std::system("python3 --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no recshift or python3";
    }
    // The record takes 30 bytes: 6 + 8 + 5 + 5 + 2 * 3. COMP-3 packs two digits to a byte with a
    // half byte for the sign, so 9 digits need 5 bytes and 5 digits need 3. IN-RECL in the job
    // below has to match this sum.
    WriteFile("ACCT.cpy",
              "       01 ACCT-REC.\n"
              "           05 ACCT-ID      PIC 9(6).\n"
              "           05 ACCT-NAME    PIC X(8).\n"
              "           05 ACCT-BAL     PIC S9(7)V99 COMP-3.\n"
              "           05 ACCT-LIM     PIC S9(5).\n"
              "           05 ACCT-HIST OCCURS 2.\n"
              "              10 HIST-AMT  PIC S9(3)V99 COMP-3.\n");
    // The values cover both signs in packed fields, a negative number in display form, a zero and
    // fields filled to their limits, such as 999999 and 999.99.
    WriteFile("w.cbl",
              "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. W.\n"
              "       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n"
              "       FILE-CONTROL.\n"
              "           SELECT F ASSIGN TO \"acct.dat\" ORGANIZATION SEQUENTIAL.\n"
              "       DATA DIVISION.\n       FILE SECTION.\n       FD F.\n"
              "       COPY \"ACCT.cpy\".\n       PROCEDURE DIVISION.\n"
              "           OPEN OUTPUT F.\n"
              "           MOVE 1 TO ACCT-ID MOVE \"ALPHA\" TO ACCT-NAME\n"
              "           MOVE 12345.67 TO ACCT-BAL MOVE -42 TO ACCT-LIM\n"
              "           MOVE 1.5 TO HIST-AMT(1) MOVE -2.25 TO HIST-AMT(2)\n"
              "           WRITE ACCT-REC.\n"
              "           MOVE 999999 TO ACCT-ID MOVE \"OMEGA\" TO ACCT-NAME\n"
              "           MOVE -0.01 TO ACCT-BAL MOVE 7 TO ACCT-LIM\n"
              "           MOVE 0 TO HIST-AMT(1) MOVE 999.99 TO HIST-AMT(2)\n"
              "           WRITE ACCT-REC.\n"
              "           CLOSE F.\n           STOP RUN.\n");
    // Builds and runs the program in one step; it leaves acct.dat with two records in the test's
    // folder.
    ASSERT_EQ(Shell("cobc -x -o w w.cbl >cobc.out 2>&1 && ./w"), 0) << ReadFile(Path("cobc.out"));

    // Create from COBOL library; Data Format: input data file, output CSV.
    HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAnalyzType", 0);
    Answer(Path("ACCT.cpy"));
    // Chooses the output format in the dialog before accepting it, which is why CreateFromCobol
    // cannot be used here.
    plat::qtest::when_modal([](QWidget* w) {
        w->findChild<QRadioButton*>("output1")->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_CREATE_FROM_COBOL);
    // Asserted, not merely expected: with another output type the saved layout would not fit the
    // CSV job and the steps after it would fail with less telling messages.
    ASSERT_EQ(frame_->Document().WorkingLayout().outDataType, HV_DTYPE_CSV) << LastText();
    ASSERT_TRUE(frame_->Document().OnSaveDocument(Path("acct.lay"))) << LastText();

    // The names in the job are relative and resolve because Shell changes to the test's folder
    // first. LAYOUT-FILE is the file saved just above, so the job has to run after the save.
    WriteFile("job.cif",
              hvltest::Crlf("CONTROL-VER=3\nFILECV-MODE=DATA\nLAYOUT-FILE=acct.lay\n"
                            "ERR-FILE=job.err\nERR-MAX=100\nIN-CODE=SJIS\nIN-FNAME=acct.dat\n"
                            "IN-RATTR=FREC\nIN-RECL=30\nIN-DTYPE=DATA\nIN-FTYPE=BINARY\n"
                            "OUT-CODE=SJIS\nOUT-FNAME=acct.csv\nOUT-RATTR=VREC\nOUT-RECL=0\n"
                            "OUT-DTYPE=CSV\nOUT-FTYPE=BINARY\nOUT-RDLM=LF\nOUT-CSV-DLMT=2C\n"));
    // TMPDIR is set for this one command and points to the work folder that SetUp made.
    ASSERT_EQ(Shell("TMPDIR='" + dir_ + "/work' '" + recshift + "' -B job.cif 2>recshift.err"), 0)
        << ReadFile(Path("recshift.err")) << ReadFile(Path("acct.lay"));
    // The numbers of rows and fields are compared before zip, which would silently drop any
    // surplus. Numbers are compared as Decimal, so leading or trailing zeros do not matter, and
    // names are stripped because the 8-byte field may be padded with blanks. sys.exit with a text
    // prints it to the error output and ends with status 1, which Shell reports as not 0.
    WriteFile("check.py",
              "import csv, sys\nfrom decimal import Decimal\n"
              "want = [['1', 'ALPHA', '12345.67', '-42', '1.5', '-2.25'],\n"
              "        ['999999', 'OMEGA', '-0.01', '7', '0', '999.99']]\n"
              "rows = list(csv.reader(open('acct.csv', newline='')))\n"
              "if len(rows) != 2: sys.exit('rows %r' % rows)\n"
              "for got, w in zip(rows, want):\n"
              "    if len(got) != len(w): sys.exit('fields %r' % got)\n"
              "    for g, x in zip(got, w):\n"
              "        same = g.strip() == x if x.isalpha() else Decimal(g) == Decimal(x)\n"
              "        if not same: sys.exit('got %r want %r' % (got, w))\n");
    EXPECT_EQ(Shell("python3 check.py 2>check.err"), 0)
        << ReadFile(Path("check.err")) << ReadFile(Path("acct.csv"));
}

// Adds layout files made from one shared text: two layouts as they are, or cut down to a single
// layout with formats of the test's choice.
class ReplaceTest : public DeriveTest {
  protected:
    void OpenMulti() {
        WriteFile("m.lay", hvltest::Crlf(hvtest::kMulti));
        ASSERT_TRUE(frame_->OpenDocumentFile(Path("m.lay")));
    }
    // A one-layout file of the given data formats.
    std::string OneLayout(const char* in, const char* out) {
        // Each replaced length is that of the text searched for, so the two have to change
        // together. If a search text is not found, std::string::replace throws instead of giving a
        // wrong file.
        std::string text = hvtest::kMulti;
        std::size_t at = text.find("LAYOUT-COUNT=2");
        // Cuts the second layout off. The position found before stays valid because the count
        // stands ahead of the cut.
        text = text.substr(0, text.find("MLAYOUT-NAME=SECOND"));
        text.replace(at, 14, "LAYOUT-COUNT=1");
        text.replace(text.find("IN-DTYPE=DATA"), 13, std::string("IN-DTYPE=") + in);
        text.replace(text.find("OUT-DTYPE=CSV"), 13, std::string("OUT-DTYPE=") + out);
        text.replace(text.find("RECORD-NAME=REC"), 15, "RECORD-NAME=NEWREC");
        return hvltest::Crlf(text);
    }
};

TEST_F(ReplaceTest, ReplaceLayoutFileKeepsTheConditionAndSpreadsTheRecordName) {
    OpenMulti();
    // Layout 2 of two is replaced by a file of its formats.
    frame_->findChild<QComboBox*>("1088")->setCurrentIndex(1);
    WriteFile("one.lay", OneLayout("DATA", "CSV"));
    Answer(Path("one.lay"));
    // Queued before the command, which asks its question while it runs.
    presenter_.queue_answer(plat::kIdYes);
    frame_->RunCommand(ID_REPLACE_LAYOUT);
    EXPECT_EQ(LastText(), LoadResString(IDS_ASK_REPLACE));
    ASSERT_EQ(Multi().count, 2);
    EXPECT_STREQ(Multi().entries[1].name, "SECOND");
    // The name and the condition belong to the entry and stay, although one.lay brought its own;
    // only the layout inside the entry is exchanged.
    EXPECT_EQ(Multi().entries[1].condKind, HV_COND_NOT);
    EXPECT_EQ(Multi().entries[1].layout.itemCount, 4);
    EXPECT_STREQ(Multi().entries[1].layout.items[0].name, "CODE");
    // The first layout was not replaced, yet it takes the new record name: the layouts of one file
    // share it.
    EXPECT_STREQ(Multi().entries[0].layout.recordName, "NEWREC");
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "CODE");
    EXPECT_TRUE(frame_->Document().IsModified());

    // Two layouts, or other formats: refused, nothing replaced.
    frame_->Document().SetModifiedFlag(false);
    // A name that occurs in neither file, so any replacement of the rows would show.
    Rows().Row(0).SetText(COL_NAME, "MINE");
    // m.lay is refused because it holds two layouts, csv.lay because its input is CSV while the
    // open file has DATA.
    for (auto [file, message] :
         {std::pair{std::string("m.lay"), 11161}, std::pair{std::string("csv.lay"), 11162}}) {
        WriteFile("csv.lay", OneLayout("CSV", "CSV"));
        Answer(Path(file));
        // The question comes before the file is judged: the answer is Yes and the refusal is then
        // the last message.
        presenter_.queue_answer(plat::kIdYes);
        frame_->RunCommand(ID_REPLACE_LAYOUT);
        EXPECT_EQ(LastText(), HVFindMessage(message)->text);
        EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "MINE");
        // The document counts as modified after a refusal too, so the flag does not tell whether a
        // layout was replaced.
        EXPECT_TRUE(frame_->Document().IsModified());
    }
    // No to the question changes nothing.
    presenter_.queue_answer(plat::kIdNo);
    Answer(Path("one.lay"));
    frame_->RunCommand(ID_REPLACE_LAYOUT);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "MINE");
}

// Neither a question nor a Data Format dialog is expected on a new document, so no answer is
// queued and no modal handler is set.
TEST_F(ReplaceTest, ReplaceCobolFileOnANewDocumentAsksNothing) {
    if (!CobolReady()) GTEST_SKIP() << "the analyzer, the compiler stand-in or cobc is missing";
    WriteFile("ACCOUNT.cpy", kAccount);
    Answer(Path("ACCOUNT.cpy"));
    frame_->RunCommand(ID_REPLACE_COBOL);
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "ACCT-ID");
    // Without that dialog both data types are 0 after the command.
    EXPECT_EQ(frame_->Document().WorkingLayout().inDataType, 0);
    EXPECT_EQ(frame_->Document().WorkingLayout().outDataType, 0);
    EXPECT_TRUE(frame_->Document().IsModified());
}

// Same rules as for a replacing layout file, but with the layout derived from a copy member.
TEST_F(ReplaceTest, ReplaceCobolFileKeepsTheConditionOfTheLayoutItReplaces) {
    if (!CobolReady()) GTEST_SKIP() << "the analyzer, the compiler stand-in or cobc is missing";
    OpenMulti();
    frame_->findChild<QComboBox*>("1088")->setCurrentIndex(1);
    WriteFile("ACCOUNT.cpy", kAccount);
    Answer(Path("ACCOUNT.cpy"));
    presenter_.queue_answer(plat::kIdYes);
    frame_->RunCommand(ID_REPLACE_COBOL);
    EXPECT_EQ(LastText(), LoadResString(IDS_ASK_REPLACE));
    ASSERT_EQ(Multi().count, 2);
    EXPECT_STREQ(Multi().entries[1].name, "SECOND");
    EXPECT_EQ(Multi().entries[1].condKind, HV_COND_NOT);
    EXPECT_STREQ(Multi().entries[1].layout.items[0].name, "ACCT-ID");
    EXPECT_STREQ(Multi().entries[0].layout.recordName, "ACCOUNT-RECORD");
    // The other layout takes over the record name alone; its items stay as they were.
    EXPECT_STREQ(Multi().entries[0].layout.items[0].name, "CODE");
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "ACCT-ID");
}

// Chooses the second of two layouts, writes it in the old format and reads the file back with the
// common library's reader.
TEST_F(ReplaceTest, OldFormatFileHoldsTheCurrentLayout) {
    OpenMulti();
    frame_->findChild<QComboBox*>("1088")->setCurrentIndex(1);
    Answer(Path("old.lay"));
    frame_->RunCommand(ID_OUTPUT_OLD);
    tagMLAYOUT read{};
    ASSERT_EQ(HVReadLayoutFile(nullptr, Path("old.lay").c_str(), &read), 0) << LastText();
    // The file holds one layout, although the open document has two.
    ASSERT_EQ(read.count, 1);
    const tagLAYOUT& second = Multi().entries[1].layout;
    ASSERT_EQ(read.entries[0].layout.itemCount, second.itemCount);
    for (int i = 0; i < second.itemCount; ++i) {
        EXPECT_STREQ(read.entries[0].layout.items[i].name, second.items[i].name);
    }
    // The reader allocated what read holds, so it is released here, after the last comparison that
    // uses it.
    HVFreeMLayout(nullptr, &read);
    // Writing the old format is an export: the document keeps its own path, so a later save still
    // goes to m.lay.
    EXPECT_EQ(frame_->Document().GetPathName(), Path("m.lay"));
}

}  // namespace
}  // namespace hvl
