// The COBOL analysis driver with the real analyzer passes: copy members, file
// definitions and TRZ include files to layouts, the walk's
// repetition lines, the clauses it refuses, and clean-up of every work file.
#include "hvcommon/cobol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "testsupport/common_test.h"
#include "testsupport/ffd_fixture.h"

namespace {

namespace fs = std::filesystem;

class CobolTest : public hvtest::CommonTest {
  protected:
    tagLAYOUT layout{};

    void SetUp() override {
        CommonTest::SetUp();
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "anapass3.so"))
            GTEST_SKIP() << "the analyzer passes are not built";
        const fs::path install = Path("install");
        fs::create_directories(install);
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so")
                fs::create_symlink(e.path(), install / n);
        }
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", install.c_str());
        fs::create_directories(Path("work"));
        std::snprintf(HVGetProgramSettings()->workFolder, HV_MAX_PATH, "%s/", Path("work").c_str());
    }
    void TearDown() override {
        if (layout.items) HVGlobalFree(nullptr, layout.items);
        CommonTest::TearDown();
    }
    int Analyze(const std::string& member) {
        WriteFile("MEMBER.CPY", member);
        return HVAnalyzeCobol(nullptr, &layout, Path("MEMBER.CPY").c_str());
    }
    bool WorkFolderEmpty() const { return fs::is_empty(Path("work")); }
};

struct Expected {
    int level;
    const char* name;
    int repetitions;
    char letter;
    int position, length, digits, decimals, sign;
};

void ExpectItems(const tagLAYOUT& layout, std::initializer_list<Expected> items) {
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
        EXPECT_EQ(it.out.attribute, x.letter);
    }
}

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
    EXPECT_EQ(layout.itemCount, 10);
    EXPECT_STREQ(layout.items[3].name, "G1");
    EXPECT_EQ(layout.items[3].level, 0);
    EXPECT_EQ(layout.items[4].repetitions, 3);
    EXPECT_STREQ(layout.items[4].name, "");
}

TEST_F(CobolTest, MemberWithoutRecordIsAnalysedUnderTheGeneratedRecord) {
    ASSERT_EQ(Analyze("           05 A PIC X(3).\n           05 B PIC 9(2).\n"), 0) << LastText();
    EXPECT_STREQ(layout.recordName, "KW-HALVEX-ADDREC");
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 3, 0, 0, 0}, {0, "B", 0, 'Z', 4, 2, 2, 0, 0}});
}

TEST_F(CobolTest, RefusedClausesAndSourceErrorsFailCleanly) {
    const std::pair<const char*, const char*> cases[] = {
        {"       01 R.\n           05 A PIC X.\n           05 B PIC S9(4) COMP SYNC.\n",
         "SYNCHRONIZED clause"},
        {"       01 R.\n           05 N PIC 9.\n           05 T OCCURS 1 TO 5 DEPENDING ON N.\n"
         "               10 E PIC X.\n",
         "DEPENDING ON clause"},
        {"       01 R.\n           05 A PIC X(3\n", "API-PASS"},
    };
    for (auto [member, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Analyze(member), -1);
        EXPECT_NE(LastText().find(text), std::string::npos) << LastText();
        EXPECT_TRUE(WorkFolderEmpty());
    }
}

TEST_F(CobolTest, RedefiningEntriesArePassedOver) {
    ASSERT_EQ(Analyze("       01 R.\n           05 A PIC X(2).\n           05 B REDEFINES A.\n"
                      "               10 B1 PIC 9.\n           05 C PIC X.\n"),
              0)
        << LastText();
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 2, 0, 0, 0}, {0, "C", 0, 'X', 3, 1, 0, 0, 0}});
}

TEST_F(CobolTest, MissingInstallationIsReported) {
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", "");
    EXPECT_EQ(Analyze(kMember), -1);
    EXPECT_NE(LastText().find("Analysis library not installed."), std::string::npos);
    EXPECT_TRUE(WorkFolderEmpty());
}

// An old-generation file definition in host code: a key group, a text, a
// packed and a repeated binary item (36 bytes).
std::string OrderDefinition() {
    using namespace ffdtest;
    auto item = [](const char* kind, const char* name, int offset, int depth, char type,
                   int digits, int length, int decimals = 0, int sign = 0x40, int occurs = 0) {
        Rec r = Item(kind, NameField(0, ""), Text8(0, name), offset, length, Ebc(type), depth,
                     digits);
        r.u8(34, sign).u8(35, decimals).be16(58, occurs);
        return r;
    };
    auto text = [](const char* name) { return NameText("EX", 1, Ebcdic(name)); };
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "ORDREC"), 36));
    d.add(text("ORDER-RECORD"));
    d.add(item("IG", "ORDKEY", 0, 1, 'G', 0, 8)).add(text("ORDER-KEY"));
    d.add(item("IT", "ORDNO", 0, 2, 'Z', 8, 8, 0, 0xE2)).add(text("ORDER-NUMBER"));
    d.add(item("IT", "ITEM", 8, 1, 'X', 12, 12)).add(text("ITEM-NAME"));
    d.add(item("IT", "QTY", 20, 1, 'P', 5, 3)).add(text("QUANTITY"));
    d.add(item("IT", "PRICE", 23, 1, 'B', 9, 4, 2, 0xE2, 2)).add(text("PRICES"));
    d.add(En()).zeroFill(512);
    return d.bytes;
}

TEST_F(CobolTest, FileDefinitionsGiveTheLayoutTheyDescribe) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    if (!fs::exists(fs::path(bin) / "ffdaccess.so") || !fs::exists(fs::path(bin) / "ffdloader.so"))
        GTEST_SKIP() << "the described-file access library is not built";
    HVGetProgramSettings()->CobolFileType = 2;
    fs::create_directories(Path("RECSRC"));
    WriteFile("RECSRC/ORDREC.FFD", OrderDefinition());
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("RECSRC/ORDREC.FFD").c_str()), 0)
        << LastText();
    EXPECT_STREQ(layout.recordName, "ORDER-RECORD");
    ExpectItems(layout, {{0, "ORDER-KEY", 1, 0, 0, 0, 0, 0, 0},
                         {1, "ORDER-NUMBER", 0, 'Z', 1, 8, 8, 0, 1},
                         {0, "ITEM-NAME", 0, 'X', 9, 12, 0, 0, 0},
                         {0, "QUANTITY", 0, 'P', 21, 3, 5, 0, 0},
                         {0, "", 2, 0, 0, 0, 0, 0, 0},
                         {1, "PRICES", 0, 'B', 24, 4, 9, 2, 1}});
    EXPECT_TRUE(WorkFolderEmpty());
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
    WriteFile("a)b/M.FFD", "x");
    EXPECT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("a)b/M.FFD").c_str()), -1);
    EXPECT_TRUE(WorkFolderEmpty());
}

// A member named relative to the current folder is found from there, not
// from the work folder where the generated program lies.
TEST_F(CobolTest, ARelativeMemberPathIsTakenFromTheCurrentFolder) {
    WriteFile("MEMBER.CPY", kMember);
    const fs::path before = fs::current_path();
    fs::current_path(Path(""));
    const int rc = HVAnalyzeCobol(nullptr, &layout, "MEMBER.CPY");
    fs::current_path(before);
    ASSERT_EQ(rc, 0) << LastText();
    EXPECT_STREQ(layout.recordName, "CUST");
    EXPECT_EQ(layout.itemCount, 11);
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(CobolTest, TrzIncludeIsExpandedFirst) {
    HVGetProgramSettings()->CobolFileType = 1;
    const fs::path trz = Path("install");
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", trz.c_str());
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "VersionLevel", "V4.1L10");
    WriteFile("install/TRZCOB.INI", "/x\n");
    WriteFile("PART.INC", "           05 B PIC 9(4).\n");
    WriteFile("ORDER.TRZ", "       01 REC.\n           05 A PIC X(2).\n       %INCLUDE PART.INC\n");
    ASSERT_EQ(HVAnalyzeCobol(nullptr, &layout, Path("ORDER.TRZ").c_str()), 0) << LastText();
    EXPECT_STREQ(layout.recordName, "REC");
    ExpectItems(layout, {{0, "A", 0, 'X', 1, 2, 0, 0, 0}, {0, "B", 0, 'Z', 3, 4, 4, 0, 0}});
    EXPECT_TRUE(WorkFolderEmpty());
    // Without the tool's folder: message 901 and no work file.
    char out[HV_MAX_PATH] = {};
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", "");
    EXPECT_EQ(HVTrzExpand(nullptr, Path("ORDER.TRZ").c_str(), out), -1);
    EXPECT_NE(LastText().find("not installed"), std::string::npos);
    EXPECT_TRUE(WorkFolderEmpty());
}

}  // namespace
