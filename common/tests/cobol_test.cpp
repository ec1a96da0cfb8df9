// The COBOL analysis driver with the real analyzer passes: copy members, file
// definitions and TRZ include files to layouts, the walk's
// repetition lines, the clauses it refuses, and clean-up of every work file.
#include "hvcommon/cobol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/settings.h"
#include "platform/process.h"
#include "testsupport/common_test.h"
#include "testsupport/ffd_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an installation folder made of links to the built analyzer passes, an empty work
// folder and one layout block that the analyses of the test fill.
class CobolTest : public hvtest::CommonTest {
  protected:
    // Zeroed at the start, so TearDown can tell by items whether there is anything to free.
    tagLAYOUT layout{};

    void SetUp() override {
        CommonTest::SetUp();
        // Without the built third pass, every test of this fixture is skipped and not failed.
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "anapass3.so"))
            GTEST_SKIP() << "the analyzer passes are not built";
        const fs::path install = Path("install");
        fs::create_directories(install);
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string n = e.path().filename().string();
            // Only the cbtab files and the shared libraries are linked. Having a folder of their
            // own lets a test add files to the installation, as the TRZ test does with its setup
            // file, without touching the build folder.
            if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so")
                fs::create_symlink(e.path(), install / n);
        }
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", install.c_str());
        fs::create_directories(Path("work"));
        // Written straight into the shared block, as no test here loads the settings from the
        // registry. The closing slash belongs to the value, just as HVGetWorkFolder would leave
        // it.
        std::snprintf(HVGetProgramSettings()->workFolder, HV_MAX_PATH, "%s/", Path("work").c_str());
    }
    void TearDown() override {
        // The items belong to the caller of the analysis, so they are freed here, ahead of the
        // base class's own clean-up.
        if (layout.items) HVGlobalFree(nullptr, layout.items);
        CommonTest::TearDown();
    }
    // Overwrites the same member file on each call, so one test can analyse many members in turn.
    // The tests take 0 as success and -1 as a refusal.
    int Analyze(const std::string& member) {
        WriteFile("MEMBER.CPY", member);
        return HVAnalyzeCobol(nullptr, &layout, Path("MEMBER.CPY").c_str());
    }
    // Looks at the fixture's own "work" folder only; a test that moves the work folder elsewhere
    // has to check that place itself.
    bool WorkFolderEmpty() const { return fs::is_empty(Path("work")); }
};

// One expected line of a layout. A repetitions value of 0 marks an item, 1 a plain group and a
// higher number a table; level counts the groups and tables around the line.
struct Expected {
    int level;
    const char* name;
    int repetitions;
    char letter;
    // Positions count from 1, and group and table lines have 0 for position and length after the
    // analysis. In the sign column 0 is unsigned, 1 a trailing or ordinary sign, 2 a leading one,
    // 4 a separate leading one and 5 a separate trailing one.
    int position, length, digits, decimals, sign;
};

void ExpectItems(const tagLAYOUT& layout, std::initializer_list<Expected> items) {
    // A wrong count ends the helper here, before the loop could read past the end of the items. It
    // ends only the helper: the calling test goes on with its next statement.
    ASSERT_EQ(layout.itemCount, static_cast<int32_t>(items.size()));
    int i = 0;
    for (const Expected& x : items) {
        const tagLAYITEM& it = layout.items[i++];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(it.level, x.level);
        EXPECT_STREQ(it.name, x.name);
        EXPECT_EQ(it.repetitions, x.repetitions);
        EXPECT_EQ(it.in.attribute, x.letter);
        EXPECT_EQ(it.in.position, x.position);
        EXPECT_EQ(it.in.length, x.length);
        EXPECT_EQ(it.in.digits, x.digits);
        EXPECT_EQ(it.in.decimals, x.decimals);
        EXPECT_EQ(it.in.sign, x.sign);
        // The output side must start out with the same letter as the input side.
        EXPECT_EQ(it.out.attribute, x.letter);
    }
}

// Ten entries below the record give eleven layout lines, because ARR is both an item and a table
// and so needs a repetition line of its own.
const char* const kMember =
    "       01 CUST.\n"
    "           05 CUST-ID PIC 9(5).\n"
    "           05 NAME PIC X(20).\n"
    "           05 AMT PIC S9(5)V99 COMP-3.\n"
    "           05 GRP.\n"
    "               10 G1 PIC X(2).\n"
    "           05 TAB OCCURS 3.\n"
    "               10 T1 PIC X(2).\n"
    "           05 ARR PIC 9(2) OCCURS 2.\n"
    "           05 S PIC S9(5) SIGN LEADING SEPARATE.\n"
    "           05 BIN PIC S9(4) COMP.\n";

TEST_F(CobolTest, MemberBecomesLayoutWithRepetitionLines) {
    ASSERT_EQ(Analyze(kMember), 0) << LastText();
    EXPECT_STREQ(layout.recordName, "CUST");
    // The positions follow from the sizes: CUST-ID takes 1 to 5, NAME 6 to 25, and AMT packs its 7
    // digits and the sign into 4 bytes from 26. TAB covers 3 times 2 bytes from 32, so ARR starts
    // at 38; its two occurrences end at 41. S has 5 digits and a sign byte of its own, 42 to 47,
    // which puts BIN at 48.
    ExpectItems(layout, {{0, "CUST-ID", 0, 'Z', 1, 5, 5, 0, 0},
                         {0, "NAME", 0, 'X', 6, 20, 0, 0, 0},
                         {0, "AMT", 0, 'P', 26, 4, 7, 2, 1},
                         {0, "GRP", 1, 0, 0, 0, 0, 0, 0},
                         {1, "G1", 0, 'X', 30, 2, 0, 0, 0},
                         {0, "TAB", 3, 0, 0, 0, 0, 0, 0},
                         {1, "T1", 0, 'X', 32, 2, 0, 0, 0},
                         {0, "", 2, 0, 0, 0, 0, 0, 0},
                         {1, "ARR", 0, 'Z', 38, 2, 2, 0, 0},
                         {0, "S", 0, 'Z', 42, 6, 5, 0, 4},
                         {0, "BIN", 0, 'B', 48, 2, 4, 0, 1}});
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(CobolTest, DisplayTypeOneLeavesPlainGroupsOut) {
    HVGetProgramSettings()->CobolDispType = 1;
    ASSERT_EQ(Analyze(kMember), 0) << LastText();
    // Only the line of GRP goes, so eleven lines become ten. G1 moves up to index 3 and level 0,
    // and TAB follows at index 4: a table must keep its line for the count of 3, but the line
    // loses its name.
    EXPECT_EQ(layout.itemCount, 10);
    EXPECT_STREQ(layout.items[3].name, "G1");
    EXPECT_EQ(layout.items[3].level, 0);
    EXPECT_EQ(layout.items[4].repetitions, 3);
    EXPECT_STREQ(layout.items[4].name, "");
}

TEST_F(CobolTest, MemberWithoutRecordIsAnalysedUnderTheGeneratedRecord) {
    ASSERT_EQ(Analyze("           05 A PIC X(3).\n           05 B PIC 9(2).\n"), 0) << LastText();
    // The entries start at level 05 without a record above them, so the record name comes from the
    // program that the analysis generates around them.
    EXPECT_STREQ(layout.recordName, "KW-HALVEX-ADDREC");
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 3, 0, 0, 0}, {0, "B", 0, 'Z', 4, 2, 2, 0, 0}});
}

TEST_F(CobolTest, RefusedClausesAndSourceErrorsFailCleanly) {
    // Each pair holds a member and a piece of the message it must cause. The third member breaks
    // the syntax, so its message names a pass and not a clause. In the fourth, T2 lays 6 bytes
    // over the 2 of T1: an occurrence takes 6 bytes, and the second one starts 6 bytes on and not
    // 2.
    const std::pair<const char*, const char*> cases[] = {
        {"       01 R.\n           05 A PIC X.\n           05 B PIC S9(4) COMP SYNC.\n",
         "SYNCHRONIZED clause"},
        {"       01 R.\n           05 N PIC 9.\n           05 T OCCURS 1 TO 5 DEPENDING ON N.\n"
         "               10 E PIC X.\n",
         "DEPENDING ON clause"},
        {"       01 R.\n           05 A PIC X(3\n", "API-PASS"},
        // A longer REDEFINES in a table moves every later occurrence; at the
        // end of the record it makes the record longer than its entries.
        {"       01 R.\n           05 A PIC X.\n           05 T OCCURS 3.\n"
         "               10 T1 PIC X(2).\n               10 T2 REDEFINES T1 PIC X(6).\n",
         "Error at line:2 (REDEFINES clause)"},
        {"       01 R.\n           05 T OCCURS 2.\n               10 U OCCURS 2.\n"
         "                   15 U1 PIC X.\n                   15 U2 REDEFINES U1 PIC 99.\n",
         "Error at line:2 (REDEFINES clause)"},
        {"       01 R.\n           05 A PIC X(2).\n           05 B REDEFINES A PIC X(8).\n",
         "Error at line:0 (REDEFINES clause)"},
    };
    for (auto [member, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Analyze(member), -1);
        EXPECT_NE(LastText().find(text), std::string::npos) << LastText();
        // A refusal must remove the work files just as a success does, whichever step gave up.
        EXPECT_TRUE(WorkFolderEmpty());
    }
}

// A syntax error is reported at its line of the member, whatever pass 1 put
// around it: the generated program, a member the member copies (an error in
// that one is shown at the COPY that brings it in), a REPLACE and a COPY
// statement of two lines.
TEST_F(CobolTest, SyntaxErrorsAreShownAtTheirLineOfTheMember) {
    // The members that the member copies are found beside the generated program.
    WriteFile("work/SUB.CBL",
              "           05 S1 PIC X.\n           05 S2 PIC X.\n           05 S3 PIC X.\n");
    // BAD has a clause in error on its own second line and LOST copies a member that does not
    // exist. Both must be reported at the COPY line of the outer member, not at a line of their
    // own.
    WriteFile("work/BAD.CBL", "           05 S1 PIC X.\n           05 S2 PIC X OCCURS.\n");
    WriteFile("work/LOST.CBL", "           05 S1 PIC X.\n           COPY NOSUCH.\n");
    // The three members above stay in the work folder throughout, so a run that cleans up leaves a
    // count of 3 and not an empty folder.
    const auto workFiles = [&] {
        return std::distance(fs::directory_iterator(Path("work")), fs::directory_iterator());
    };
    const std::string r = "       01 R.\n", a = "           05 A PIC X.\n",
                      bad = "           05 B PIC X OCCURS.\n";
    // Pass 1 finds a member that cannot be copied, pass 2 a clause in error.
    const std::string lost = "           COPY NOSUCH.\n";
    const struct {
        std::string member;
        int line;
        const char* pass;
    } cases[] = {
        {r + a + lost, 3, "API-PASS1COPY"},
        {r + "           COPY SUB.\n" + a + lost, 4, "API-PASS1COPY"},
        {r + a + a + "           COPY LOST.\n", 4, "API-PASS1COPY"},
        {r + a + bad + a, 3, nullptr},
        {bad, 1, nullptr},
        {r + "           COPY SUB.\n" + a + bad, 4, nullptr},
        {r + "           COPY SUB.\n" + "           COPY SUB.\n" + a + a + bad, 6, nullptr},
        {r + a + "           COPY BAD.\n" + a, 3, nullptr},
        {r + "       REPLACE ==PX== BY\n             ==PIC X==.\n" + "           05 A PX.\n" + bad,
         5, nullptr},
        {r + "       REPLACE ==PX== BY ==PIC\n             X==.\n" + "           05 A PX.\n" +
             "           05 C PX.\n" + bad,
         6, nullptr},
    };
    // The second round runs the same cases with an additional REPLACING text in the settings. The
    // expected line numbers are the same in both rounds.
    for (int twoLineCopy = 0; twoLineCopy < 2; ++twoLineCopy) {
        HVGetProgramSettings()->CobolAddCopy = twoLineCopy;
        std::snprintf(HVGetProgramSettings()->CobolAddString,
                      sizeof HVGetProgramSettings()->CobolAddString, "%s",
                      twoLineCopy ? "REPLACING ==QQ== BY ==RR==" : "");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.member);
            SCOPED_TRACE(twoLineCopy);
            EXPECT_EQ(Analyze(c.member), -1);
            // The whole message is compared, so an additional line or a wrong pass name fails as
            // well as a wrong line number.
            EXPECT_EQ(LastText(), "Analysis error.\nError at line:" + std::to_string(c.line) +
                                      " (" + (c.pass ? c.pass : "API-PASS2") + ")");
            EXPECT_EQ(workFiles(), 3);
        }
    }
}

// The limits of the layout: 3000 entries and seven nested tables; and an
// item of a class without a letter of its own, kept as alphanumeric.
TEST_F(CobolTest, LimitsOfTheLayoutAndItemsWithoutALetter) {
    std::string many = "       01 R.\n";
    // 3001 entries are one more than the layout takes.
    for (int i = 0; i < 3001; ++i) many += "           05 I" + std::to_string(i) + " PIC X.\n";
    EXPECT_EQ(Analyze(many), -1);
    EXPECT_EQ(LastText(), "Cannot process due to the large number of items.");
    EXPECT_TRUE(WorkFolderEmpty());

    // Builds tables nested in each other with levels 2, 3 and so on, each of two occurrences, and
    // one item at level 20 inside the innermost. Level 20 stays below every table, as eight tables
    // only reach level 9.
    auto nested = [](int tables) {
        std::string text = "       01 R.\n";
        for (int t = 1; t <= tables; ++t)
            text +=
                "           " + std::to_string(t + 1) + " T" + std::to_string(t) + " OCCURS 2.\n";
        return text + "           20 E PIC X.\n";
    };
    ASSERT_EQ(Analyze(nested(7)), 0) << LastText();
    // Seven table lines and the item E make eight lines. E is the last one, at index 7, and its
    // level is 7 because seven tables enclose it.
    EXPECT_EQ(layout.itemCount, 8);
    EXPECT_EQ(layout.items[7].level, 7);
    EXPECT_EQ(Analyze(nested(8)), -1);
    // One table too many ends in the general text alone, without a line or a clause.
    EXPECT_EQ(LastText(), "Analysis error.\n");
    EXPECT_TRUE(WorkFolderEmpty());

    // Drops the messages of the refused members, so that Texts() below holds just what this
    // analysis shows.
    presenter_.clear();
    ASSERT_EQ(Analyze("       01 R.\n           05 F COMP-2.\n           05 A PIC X.\n"), 0)
        << LastText();
    // The notice is no refusal: the analysis still returns 0 and the item is kept.
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Cannot use item attributes. Alphanumeric attributes used."});
    // COMP-2 takes 8 bytes, so F covers 1 to 8 and A starts at 9. F has the letter X and no
    // digits, like a text of that length.
    ExpectItems(layout, {{0, "F", 0, 'X', 1, 8, 0, 0, 0}, {0, "A", 0, 'X', 9, 1, 0, 0, 0}});
}

// Each class's letter, and the digits and sign kind of the numeric ones.
TEST_F(CobolTest, LettersDigitsAndSignKinds) {
    ASSERT_EQ(Analyze("       01 R.\n"
                      "           05 A PIC A(2).\n"
                      "           05 B PIC XXBXX.\n"
                      "           05 C PIC ZZ9.99-.\n"
                      "           05 D PIC N(3).\n"
                      "           05 E PIC S9(3)V99.\n"
                      "           05 F PIC S9(3) SIGN LEADING.\n"
                      "           05 G PIC S9(3) SIGN TRAILING.\n"
                      "           05 H PIC S9(3)V9 SIGN TRAILING SEPARATE.\n"
                      "           05 I PIC 9(4) COMP-3.\n"
                      "           05 J PIC S9(10)V9(2) BINARY.\n"
                      "           05 K PIC 9(5) COMP-5.\n"
                      "           05 L PIC S9(3) COMP-5.\n"),
              0)
        << LastText();
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 2, 0, 0, 0},
                         {0, "B", 0, 'X', 3, 5, 0, 0, 0},
                         {0, "C", 0, 'X', 8, 7, 0, 0, 0},
                         {0, "D", 0, 'N', 15, 6, 0, 0, 0},
                         {0, "E", 0, 'Z', 21, 5, 5, 2, 1},
                         {0, "F", 0, 'Z', 26, 3, 3, 0, 2},
                         {0, "G", 0, 'Z', 29, 3, 3, 0, 1},
                         {0, "H", 0, 'Z', 32, 5, 4, 1, 5},
                         {0, "I", 0, 'P', 37, 3, 4, 0, 0},
                         {0, "J", 0, 'B', 40, 8, 12, 2, 1},
                         {0, "K", 0, '5', 48, 4, 5, 0, 0},
                         {0, "L", 0, '5', 52, 2, 3, 0, 1}});
    // The analysed layout must also pass the check, which works out the record length: L starts at
    // 52 and takes 2 bytes, so the record ends at 53.
    EXPECT_EQ(HVCheckLayout(nullptr, &layout, 0), 0) << LastText();
    EXPECT_EQ(layout.inRecLength, 53);
}

// A table of more occurrences than a layout holds is refused by the check,
// not cut to a smaller count.
TEST_F(CobolTest, OccurrencesBeyondTheLayoutAreRefusedByTheCheck) {
    // 65537 is 65536 + 1, so a count squeezed into 16 bits would turn into 1 and look valid. The
    // analysis therefore has to deliver the full number.
    ASSERT_EQ(Analyze("       01 R.\n           05 T PIC X OCCURS 65537.\n"), 0) << LastText();
    ASSERT_EQ(layout.itemCount, 2);
    EXPECT_EQ(layout.items[0].repetitions, 65537);
    // The analysis accepts the member and the check refuses it. Item 1 in the message is the
    // unnamed repetition line, which stands before T.
    EXPECT_EQ(HVCheckLayout(nullptr, &layout, 0), -1);
    EXPECT_EQ(LastText(),
              "Error in the layout definition file contents.\nItem No.1Error in repetitions.");
}

TEST_F(CobolTest, RedefiningEntriesArePassedOver) {
    ASSERT_EQ(Analyze("       01 R.\n           05 A PIC X(2).\n           05 B REDEFINES A.\n"
                      "               10 B1 PIC 9.\n           05 C PIC X.\n"),
              0)
        << LastText();
    // B and the B1 inside it give no lines and take no room, so C starts at 3, directly behind the
    // two bytes of A.
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 2, 0, 0, 0}, {0, "C", 0, 'X', 3, 1, 0, 0, 0}});
}

TEST_F(CobolTest, MissingInstallationIsReported) {
    // The value still exists but is empty, which must count as no installation.
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", "");
    EXPECT_EQ(Analyze(kMember), -1);
    EXPECT_NE(LastText().find("Analysis library not installed."), std::string::npos);
    EXPECT_TRUE(WorkFolderEmpty());
    // A folder without the libraries, given with its "/" as users set it:
    // the failure names the library's path with one separator.
    std::filesystem::create_directories(Path("empty"));
    // The value ends in a slash on purpose, while the folder that SetUp registers has none.
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory",
                   (Path("empty") + "/").c_str());
    EXPECT_EQ(Analyze(kMember), -1);
    EXPECT_NE(LastText().find("\nFileName:" + Path("empty") + "/anapass1.DLL"), std::string::npos)
        << LastText();
}

// An old-generation file definition in host code: a key group, a text, a
// packed and a repeated binary item (36 bytes).
std::string OrderDefinition() {
    using namespace ffdtest;
    // Offsets count from 0 here and depth from 1. The defaults describe an unsigned item without
    // decimals that occurs once, so only the entries that differ name the later arguments.
    auto item = [](const char* kind, const char* name, int offset, int depth, char type,
                   int digits, int length, int decimals = 0, int sign = 0x40, int occurs = 0) {
        Rec r = Item(kind, NameField(0, ""), Text8(0, name), offset, length, Ebc(type), depth,
                     digits);
        // Sets the fields that Item takes no argument for: the sign, the decimals and the number
        // of occurrences.
        r.u8(34, sign).u8(35, decimals).be16(58, occurs);
        return r;
    };
    // The long name is a record of its own, added directly behind the entry it belongs to. It is
    // the long name that the layout shows, so ORDKEY appears as ORDER-KEY.
    auto text = [](const char* name) { return NameText("EX", 1, Ebcdic(name)); };
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "ORDREC"), 36));
    d.add(text("ORDER-RECORD"));
    // The key is a group at depth 1 with ORDNO at depth 2 inside it; both start at offset 0 and
    // cover the same 8 bytes.
    d.add(item("IG", "ORDKEY", 0, 1, 'G', 0, 8)).add(text("ORDER-KEY"));
    d.add(item("IT", "ORDNO", 0, 2, 'Z', 8, 8, 0, 0xE2)).add(text("ORDER-NUMBER"));
    d.add(item("IT", "ITEM", 8, 1, 'X', 12, 12)).add(text("ITEM-NAME"));
    d.add(item("IT", "QTY", 20, 1, 'P', 5, 3)).add(text("QUANTITY"));
    d.add(item("IT", "PRICE", 23, 1, 'B', 9, 4, 2, 0xE2, 2)).add(text("PRICES"));
    d.add(En()).zeroFill(512);
    return d.bytes;
}

TEST_F(CobolTest, FileDefinitionsGiveTheLayoutTheyDescribe) {
    // SetUp skips the test when the variable is unset, so bin is not null here.
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    // These two libraries are needed for file definitions alone, so their absence skips this test
    // and leaves the others running.
    if (!fs::exists(fs::path(bin) / "ffdaccess.so") || !fs::exists(fs::path(bin) / "ffdloader.so"))
        GTEST_SKIP() << "the described-file access library is not built";
    // Type 2 is the value that HVIsFileDefinition tests for; the settings block starts each test
    // with the COBOL text type unless a test changes it.
    HVGetProgramSettings()->CobolFileType = 2;
    fs::create_directories(Path("RECSRC"));
    WriteFile("RECSRC/ORDREC.FFD", OrderDefinition());
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("RECSRC/ORDREC.FFD").c_str()), 0)
        << LastText();
    EXPECT_STREQ(layout.recordName, "ORDER-RECORD");
    // The definition counts offsets from 0 and the layout from 1, so ITEM at offset 8 appears at 9
    // and PRICE at 23 appears at 24. PRICE occurs twice and gets an unnamed repetition line, just
    // like a COBOL item with OCCURS.
    ExpectItems(layout, {{0, "ORDER-KEY", 1, 0, 0, 0, 0, 0, 0},
                         {1, "ORDER-NUMBER", 0, 'Z', 1, 8, 8, 0, 1},
                         {0, "ITEM-NAME", 0, 'X', 9, 12, 0, 0, 0},
                         {0, "QUANTITY", 0, 'P', 21, 3, 5, 0, 0},
                         {0, "", 2, 0, 0, 0, 0, 0, 0},
                         {1, "PRICES", 0, 'B', 24, 4, 9, 2, 1}});
    EXPECT_TRUE(WorkFolderEmpty());
    // The definition is the user's own file and must be left exactly as it was.
    EXPECT_EQ(ReadFile(Path("RECSRC/ORDREC.FFD")), OrderDefinition());
    // A new-generation definition: the file's own group owns no items and
    // the record description behind it is the layout.
    const std::vector<ffdtest::ItemSpec> items = {
        {"CUSTNO", "CUSTOMER-NUMBER", 0, 6, 33, 1, 6},
        {"NAME", "", 6, 20, 145, 1, 20},
        {"ALT", "", 6, 20, 145, 1, 20, 0, 2},
        {"CNT", "COUNTS", 26, 3, 33, 1, 3},
    };
    WriteFile("RECSRC/CUSTREC.FFD", ffdtest::NewGen(items).bytes);
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("RECSRC/CUSTREC.FFD").c_str()), 0)
        << LastText();
    EXPECT_STREQ(layout.recordName, "CUSTOMER-RECORD");
    // NAME has no long name and keeps its short one. ALT lies over the same 20 bytes at offset 6
    // and gives no line, like a REDEFINES in a member. COUNTS follows at 27, from its offset of
    // 26.
    ExpectItems(layout, {{0, "CUSTOMER-NUMBER", 0, 'Z', 1, 6, 6, 0, 0},
                         {0, "NAME", 0, 'X', 7, 20, 0, 0, 0},
                         {0, "COUNTS", 0, 'Z', 27, 3, 3, 0, 0}});
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(CobolTest, AMemberPathCannotChangeTheGeneratedProgram) {
    // An apostrophe in the path stays inside the COPY literal.
    fs::create_directories(Path("it's"));
    WriteFile("it's/M.CPY", "           05 A PIC X(3).\n");
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("it's/M.CPY").c_str()), 0) << LastText();
    EXPECT_EQ(layout.itemCount, 1);
    // A file definition path that the option line cannot carry is refused.
    HVGetProgramSettings()->CobolFileType = 2;
    fs::create_directories(Path("a)b"));
    // The content is no file definition at all, yet the message expected below is about the path.
    WriteFile("a)b/M.FFD", "x");
    EXPECT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("a)b/M.FFD").c_str()), -1);
    EXPECT_TRUE(WorkFolderEmpty());
    EXPECT_EQ(LastText(), "Failed to initialize the analysis library.\nThe analysis options "
                          "cannot carry a path holding a parenthesis, a quotation mark or a line "
                          "break.\nFileName:" + Path("a)b/M.FFD"));
    // So is a work folder that holds the generated program of a copy member:
    // the message names the path, not a temporary-file error.
    HVGetProgramSettings()->CobolFileType = 0;
    fs::create_directories(Path("wk (1)"));
    // The member's own path is harmless this time; the parentheses are in the folder of the
    // generated program.
    std::snprintf(HVGetProgramSettings()->workFolder, HV_MAX_PATH, "%s/", Path("wk (1)").c_str());
    WriteFile("M.CPY", "           05 A PIC X(3).\n");
    EXPECT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("M.CPY").c_str()), -1);
    EXPECT_NE(LastText().find("cannot carry a path holding a parenthesis"), std::string::npos)
        << LastText();
    // The folder alone is looked for, since the name of the generated file behind it differs from
    // run to run.
    EXPECT_NE(LastText().find("FileName:" + Path("wk (1)") + "/"), std::string::npos)
        << LastText();
    // WorkFolderEmpty would look into the wrong folder here, as this run had its work folder
    // moved.
    EXPECT_TRUE(fs::is_empty(Path("wk (1)")));
}

// A member named relative to the current folder is found from there, not
// from the work folder where the generated program lies.
TEST_F(CobolTest, ARelativeMemberPathIsTakenFromTheCurrentFolder) {
    WriteFile("MEMBER.CPY", kMember);
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. It is put back right after the call, before
    // an assertion can end the test and leave later tests in another folder.
    fs::current_path(Path(""));
    const int rc = HVAnalyzeCobol(nullptr, &layout, "MEMBER.CPY");
    fs::current_path(before);
    ASSERT_EQ(rc, 0) << LastText();
    EXPECT_STREQ(layout.recordName, "CUST");
    // The same eleven lines as for the absolute path in the first test.
    EXPECT_EQ(layout.itemCount, 11);
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(CobolTest, TrzIncludeIsExpandedFirst) {
    // Type 1 is what HVIsTrzSource tests for.
    HVGetProgramSettings()->CobolFileType = 1;
    const fs::path trz = Path("install");
    // One folder serves as both installations here, so the libraries linked by SetUp are at hand
    // for the tool as well.
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", trz.c_str());
    // The lowest version level that HVTrzAvailable accepts.
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "VersionLevel", "V4.1L10");
    // HVTrzExpand copies this file and adds its own line to the copy, so the file has to exist for
    // the expansion to start.
    WriteFile("install/tzsetup.tzo", "/x\n");
    WriteFile("PART.INC", "           05 B PIC 9(4).\n");
    // The include names PART.INC without a folder; the file lies beside ORDER.TRZ.
    WriteFile("ORDER.TRZ", "       01 REC.\n           05 A PIC X(2).\n       %INCLUDE PART.INC\n");
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("ORDER.TRZ").c_str()), 0) << LastText();
    EXPECT_STREQ(layout.recordName, "REC");
    // B comes from the included file and follows the two bytes of A at 3, so the text was expanded
    // before the analysis.
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 2, 0, 0, 0}, {0, "B", 0, 'Z', 3, 4, 4, 0, 0}});
    EXPECT_TRUE(WorkFolderEmpty());
    // Without the tool's folder: message 901 and no work file.
    char out[HV_MAX_PATH] = {};
    // HVRegGetPath treats an empty value as a failure, which ends the expansion before any work
    // file is created.
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", "");
    EXPECT_EQ(HVTrzExpand(nullptr, Path("ORDER.TRZ").c_str(), out), -1);
    EXPECT_NE(LastText().find("not installed"), std::string::npos);
    EXPECT_TRUE(WorkFolderEmpty());
}

// GnuCOBOL beside the analysis: the member is analysed and checked as the
// layout programs do it, then compiled into a program that prints where
// GnuCOBOL puts each named item (its second occurrence in every table, so
// the spans of the repetition lines count too) and the record's size.
// cobc runs as the analyzer sizes items: binary items of 2, 4 and 8 bytes
// (-std=ibm), and a REDEFINES may be the longer (-flarger-redefines-ok).
class CompilerTest : public CobolTest {
  protected:
    void SetUp() override {
        CobolTest::SetUp();
        // A skip in the base class returns from its own SetUp only, so it has to be asked for here
        // before going on.
        if (IsSkipped()) return;
        if (std::system("cobc --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    }

    // Offsets count from 0. A length of -1 in a place from the layout means that the length is not
    // to be compared.
    struct Place {
        int offset = -1, length = -1;
    };

    // Item name -> where the layout puts the occurrence the program reads,
    // with the COBOL reference to it; "*" is the whole record.
    std::map<std::string, std::pair<std::string, Place>> LayoutPlaces() const {
        std::map<std::string, std::pair<std::string, Place>> places;
        // Holds the groups and tables around the current line, with the line of level n at index
        // n.
        std::vector<const tagLAYITEM*> open;  // repetition lines by level
        for (int32_t k = 0; k < layout.itemCount; ++k) {
            const tagLAYITEM& it = layout.items[k];
            // A line follows the group it belongs to, so cutting the list to the line's own level
            // drops the groups and tables that have ended. An item of level 0 leaves none open.
            open.resize(it.level);
            // Only a table has occurrences; a plain group (a line of one
            // repetition) is no table here: the members hold no OCCURS 1.
            std::string subscripts;
            // Needs a layout that HVCheckLayout has been through: the analysis itself leaves
            // position and length of the repetition lines at 0.
            int64_t offset = it.in.position - 1;
            auto occurrence = [&](const tagLAYITEM& line) {
                if (line.repetitions < 2) return;
                subscripts += subscripts.empty() ? "(2" : " 2";
                // The length of a table's line is the distance from one occurrence to the next.
                // R3-W1 first lies at offset 12; one step of 6 for R3-V and one of 2 for R3-W put
                // R3-W1 (2 2) at 20.
                offset += line.in.length;
            };
            for (const tagLAYITEM* line : open) occurrence(*line);
            if (it.repetitions > 0) {
                open.push_back(&it);
                // The table's own name needs a subscript too, so its line counts for itself as
                // well as for the lines inside it.
                occurrence(it);
            }
            // Unnamed lines and FILLER cannot be referred to in a COBOL statement, so there is
            // nothing to ask the compiler about.
            if (it.name[0] && std::string(it.name) != "FILLER") {
                if (!subscripts.empty()) subscripts += ")";
                // A plain group's line repeats once: its span is no stride,
                // and a longer REDEFINES passed over may lie beyond it.
                const int length = it.repetitions == 1 ? -1 : it.in.length;
                places[it.name] = {it.name + subscripts, Place{static_cast<int>(offset), length}};
            }
        }
        // The record starts at 0, and its length checks that nothing is missing behind the last
        // item.
        places["*"] = {layout.recordName, Place{0, layout.inRecLength}};
        return places;
    }

    // Where GnuCOBOL puts the same references.
    std::map<std::string, Place> CompilerPlaces(
        const std::map<std::string, std::pair<std::string, Place>>& refs) {
        // The generated program copies the member file that Analyze has written. Each pointer is
        // redefined as a binary number, because COBOL can subtract numbers but not addresses:
        // KW-N0 holds the start of the record and KW-N1 that of the item.
        std::string program =
            "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. OFFS.\n"
            "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
            "       COPY 'MEMBER.CPY'.\n"
            "       01 KW-P0 USAGE POINTER.\n"
            "       01 KW-N0 REDEFINES KW-P0 PIC S9(18) COMP-5.\n"
            "       01 KW-P1 USAGE POINTER.\n"
            "       01 KW-N1 REDEFINES KW-P1 PIC S9(18) COMP-5.\n"
            "       01 KW-D PIC -(9)9.\n       01 KW-L PIC -(9)9.\n"
            "       PROCEDURE DIVISION.\n"
            "           SET KW-P0 TO ADDRESS OF " +
            refs.at("*").first + "\n";
        // Each reference prints one line of name, offset and length, separated by blanks, which is
        // the form that the reading loop below expects.
        for (const auto& [name, ref] : refs) {
            program += "           SET KW-P1 TO ADDRESS OF " + ref.first +
                       "\n           COMPUTE KW-D = KW-N1 - KW-N0\n"
                       "           MOVE FUNCTION BYTE-LENGTH(" +
                       ref.first + ") TO KW-L\n           DISPLAY '" + name + " ' KW-D ' ' KW-L\n";
        }
        program += "           STOP RUN.\n";
        WriteFile("OFFS.CBL", program);
        plat::ProcessOptions o;
        // Compiler and member must share a folder, as the COPY and the output file are named
        // without one.
        o.working_folder = Path("");
        o.stdout_file = Path("cobc.txt");
        o.stderr_to_stdout = true;
        int exit = -1;
        if (plat::run_process(
                {"cobc", "-x", "-std=ibm", "-flarger-redefines-ok", "-o", "offs", "OFFS.CBL"}, o,
                &exit) != 0 ||
            exit != 0) {
            // Puts the compiler's own messages into the test report. The empty map returned next
            // also fails the comparison of the counts in the caller.
            ADD_FAILURE() << ReadFile(Path("cobc.txt"));
            return {};
        }
        o.stdout_file = Path("offs.txt");
        if (plat::run_process({Path("offs")}, o, &exit) != 0 || exit != 0) return {};
        std::map<std::string, Place> places;
        std::istringstream lines(ReadFile(Path("offs.txt")));
        std::string name;
        Place p;
        while (lines >> name >> p.offset >> p.length) places[name] = p;
        return places;
    }

    // The order matters: Analyze writes the member file and fills the layout, the check completes
    // the repetition lines and the record length, and only then can both sides be worked out. A
    // failure ends this member only, and the loop of the test goes on to the next.
    void ExpectCompilersLayout(const std::string& member) {
        ASSERT_EQ(Analyze(member), 0) << LastText();
        ASSERT_EQ(HVCheckLayout(nullptr, &layout, 0), 0) << LastText();
        const auto ours = LayoutPlaces();
        const auto theirs = CompilerPlaces(ours);
        // An item that the program did not print would show here first, together with the output
        // it did give.
        ASSERT_EQ(theirs.size(), ours.size()) << ReadFile(Path("offs.txt"));
        for (const auto& [name, ref] : ours) {
            SCOPED_TRACE(ref.first);
            ASSERT_TRUE(theirs.count(name));
            EXPECT_EQ(ref.second.offset, theirs.at(name).offset);
            // Plain groups are compared by their offset alone.
            if (ref.second.length >= 0) {
                EXPECT_EQ(ref.second.length, theirs.at(name).length);
            }
        }
    }
};

// Record descriptions whose layouts must lie where GnuCOBOL lays the record
// out, with each display type: nested tables, packed, binary and native
// binary items, the sign forms, national items, REDEFINES (passed over),
// FILLER and condition names.
TEST_F(CompilerTest, LayoutsLieWhereGnuCobolPutsTheItems) {
    // The first record shows what the strides must add up to. ORD-LINE starts at offset 6 + 5 =
    // 11. LN-DAY takes 4 + 3 + 2 = 9 bytes, four times 36, so one ORD-LINE has 5 + 2 + 36 + 1 = 44
    // bytes and three have 132. ORD-CNT therefore starts at 143, ORD-END at 147, and the record is
    // 149 bytes long.
    const char* const members[] = {
        "       01 ORDERS.\n"
        "           05 ORD-NO PIC 9(6).\n"
        "           05 ORD-AMT PIC S9(7)V99 COMP-3.\n"
        "           05 ORD-LINE OCCURS 3.\n"
        "               10 LN-ITEM PIC X(5).\n"
        "               10 LN-QTY PIC S9(4) COMP.\n"
        "               10 LN-DAY OCCURS 4.\n"
        "                   15 DY-QTY PIC S9(3) SIGN LEADING SEPARATE.\n"
        "                   15 DY-AMT PIC S9(5) COMP-3.\n"
        "                   15 DY-TAG PIC X OCCURS 2.\n"
        "               10 LN-FLAG PIC X.\n"
        "           05 ORD-CNT PIC 9(3) COMP-4 OCCURS 2.\n"
        "           05 ORD-END PIC X(2).\n",

        "       01 REC2.\n"
        "           05 R2-A PIC X(4).\n"
        "           05 R2-B REDEFINES R2-A PIC 9(4).\n"
        "           05 R2-G.\n"
        "               10 R2-G1 PIC X(3).\n"
        "               10 FILLER PIC X(2).\n"
        "               10 R2-G2 PIC S9(3) SIGN TRAILING SEPARATE.\n"
        "                   88 R2-ON VALUE 1.\n"
        "           05 R2-H REDEFINES R2-G.\n"
        "               10 R2-H1 PIC X(9).\n"
        "           05 R2-T OCCURS 2.\n"
        "               10 R2-T1 PIC X(2).\n"
        "               10 R2-T2 REDEFINES R2-T1 PIC 99.\n"
        "               10 R2-T3 PIC S9(3).\n"
        "           05 R2-C PIC S9(9) BINARY.\n"
        "           05 R2-D PIC S9(18) COMP.\n"
        "           05 R2-E PIC S9(5) COMP-5.\n"
        "           05 R2-F PIC 9(12) COMP-5.\n"
        "           05 R2-N PIC N(4).\n"
        "           05 R2-Z PIC S9(3) SIGN LEADING.\n"
        "           05 R2-Y PIC S9(3) SIGN TRAILING.\n"
        "           05 R2-P PIC 9(4) PACKED-DECIMAL.\n"
        "           05 R2-Q PIC ZZ9.99.\n",

        "       01 REC3.\n"
        "           05 R3-U OCCURS 2.\n"
        "               10 R3-U1 PIC X(2).\n"
        "               10 FILLER PIC X(3).\n"
        "           05 R3-V OCCURS 3.\n"
        "               10 R3-V1 PIC X(2).\n"
        "               10 R3-W OCCURS 2.\n"
        "                   15 R3-W1 PIC 9(3) COMP-3.\n"
        "                   15 R3-W2 REDEFINES R3-W1 PIC X(2).\n"
        "           05 R3-G.\n"
        "               10 R3-G1 PIC X(2).\n"
        "               10 R3-G2 REDEFINES R3-G1 PIC X(5).\n"
        "           05 R3-Z PIC X.\n",
    };
    // Display type 1 leaves out plain groups and the names of table groups, so fewer names are
    // compared, but the items that remain must lie at the same places.
    for (int dispType : {0, 1}) {
        HVGetProgramSettings()->CobolDispType = dispType;
        for (const char* member : members) {
            SCOPED_TRACE(std::to_string(dispType) + "\n" + member);
            ExpectCompilersLayout(member);
        }
    }
}

}  // namespace
