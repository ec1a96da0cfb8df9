// The test-case file: a copy member analysed by the real analyzer passes
// and written item by item; the version check, the item check, the copy
// under a new name and the conversion of the older version.
#include "casegen/casegen.h"
#include "areakeep/areakeep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads a little-endian word whatever the byte order of the host. The top byte is made unsigned
// before the shift by 24, because a promoted int would be shifted into its sign bit. At least four
// bytes must exist from the offset on.
int32_t Get32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// The inverse of Get32. It overwrites four bytes in place and never lengthens the string, so the
// buffer must already reach offset + 4.
void Put32(std::string& s, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// Each test works in its own folder tree, with a private registry file and links to the built
// analyzer. The context holds raw pointers into the string members work and cases, so these
// strings must stay unchanged while a library call uses the context.
class CasegenTest : public ::testing::Test {
  protected:
    fs::path dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string work, cases, src;
    tagDATAFILE_INF ctx{};

    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("casegen_");
        dir = scratch_->path();
        for (const char* d : {"reg", "install", "work", "cases", "src"}) fs::create_directories(dir / d);
        work = (dir / "work").string();
        cases = (dir / "cases").string();
        src = (dir / "src").string();
        ctx.workFolder = work.data();
        ctx.testCasePath = cases.data();
        ctx.LsqnUnicodeType = 1;
        // Without this variable the install folder stays empty, HaveAnalyzer answers false and the
        // tests that need the passes skip themselves.
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (bin) {
            for (const auto& e : fs::directory_iterator(bin)) {
                // The name tests pick what the analyzer needs from the build folder; rfind with
                // position 0 is a prefix test. Links are made instead of copies, so a test can
                // remove a pass from its install folder without touching the build.
                const std::string n = e.path().filename().string();
                if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so")
                    fs::create_symlink(e.path(), dir / "install" / n);
            }
        }
        Write(dir / "reg" / "HKLM.reg",
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
              "\"Product_Directory\"=\"" + (dir / "install").string() + "\"\r\n");
        // The libraries find the install folder through this variable. setenv copies the text, so
        // the temporary path may end with the statement.
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
    }
    void TearDown() override {
        // The variable is cleared before the folder object is given up, so nothing run later is
        // pointed at this test's registry.
        unsetenv("ORVANE_REGISTRY");
        scratch_.reset();
    }
    // Replaces any earlier content. Binary mode keeps the CR LF pairs as written, and the
    // temporary stream closes at the end of the statement, so the file is complete before a
    // library opens it.
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // fs::exists follows the link, so a link whose target is missing counts as no analyzer.
    bool HaveAnalyzer() const { return fs::exists(dir / "install" / "anapass3.so"); }

    // Builds a request for operation '1' and, as a side effect, writes the profile it names into
    // the work folder. A successful run empties that folder, so every further run needs a new
    // call.
    tagLFTESTCASE_REQ Request(const char* member) {
        tagLFTESTCASE_REQ r{};
        std::strcpy(r.firstName, member);
        std::strcpy(r.secondName, "SECOND");
        std::strcpy(r.profileName, "ANALYZE.INI");
        std::strcpy(r.testCaseName, "CASE.ZIZ");
        std::strcpy(r.text, "TEXT");
        std::strcpy(r.dummyProgramName, "DUMMY.CBL");
        r.operation = '1';
        r.sourceFolder = src.c_str();
        // The variable form for the program, as the editor writes it: the
        // generated COPY line carries the member's whole path.
        Write(dir / "work" / "ANALYZE.INI",
              "[Compile Options]\r\n-WC,\"SRF(VAR,FIX)\"\r\n[Other Options]\r\nANALYZE=All\r\nERRORFILE=" +
                  (dir / "err.txt").string() + "\r\n");
        return r;
    }
};

TEST_F(CasegenTest, MemberBecomesTestCaseFile) {
    if (!HaveAnalyzer()) GTEST_SKIP() << "the analyzer passes are not built";
    Write(dir / "src" / "REC.CPY",
          "       01 REC.\n"
          "           05 F-A PIC X(3).\n"
          "           05 F-P PIC S9(5)V99 COMP-3.\n"
          "           05 F-Q PIC S9(5)V99 PACKED-DECIMAL.\n"
          "           05 F-T PIC S9(4) COMP.\n"
          "           05 F-S PIC S9(4) BINARY.\n"
          "           05 F-X PIC S9(4) COMP-4.\n"
          "           05 F-L PIC S9(3) SIGN LEADING SEPARATE.\n"
          "           05 F-D PIC 9(3).\n"
          "           05 F-N PIC N(5).\n"
          "           05 F-G OCCURS 2.\n"
          "               10 F-G1 PIC X.\n"
          "           88 FLAG VALUE 'Y'.\n"
          "           05 F-R REDEFINES F-D PIC X(3).\n"
          "           05 ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABC PIC X.\n");
    tagLFTESTCASE_REQ req = Request("REC.CPY");
    // The profile sends analyzer errors to err.txt; its text is added to the failure message.
    ASSERT_EQ(LFTstMain(&ctx, &req), 0) << Read(dir / "err.txt");
    const std::string f = Read(dir / "cases" / "CASE.ZIZ");
    ASSERT_GE(f.size(), 1656u + 32u);
    EXPECT_EQ(f.substr(0, 15), "KW-RALDO V50L10");
    EXPECT_EQ(f.substr(32, 7), "REC.CPY");
    EXPECT_EQ(Get32(f, 820), 1);
    const int32_t length = Get32(f, 552);
    // The sum is 37 bytes. The packed items hold 7 digits and a sign nibble in 4 bytes, the
    // separate sign makes 3 digits 4 bytes, N(5) takes 10, and F-G counts twice 1. F-R adds
    // nothing because it redefines F-D.
    EXPECT_EQ(length, 3 + 4 + 4 + 2 + 2 + 2 + 4 + 3 + 10 + 2 + 1);
    // The count block directly follows the 1656-byte header here, as this file has no table
    // entries between them.
    const size_t countAt = 1656;
    const int32_t items = Get32(f, countAt);
    EXPECT_EQ(items, 14);  // the record and its 13 items; the 88 is left out
    EXPECT_EQ(Get32(f, countAt + 8), 1);
    EXPECT_EQ(Get32(f, countAt + 12), length);
    // With 14 items this is 1656 + 32 + 1792 = 3480 bytes, so no selection entries follow. The
    // check must stop the test on failure, since the item reads below rely on this size.
    ASSERT_EQ(f.size(), countAt + 32 + 128u * items);
    auto item = [&](int i) { return f.substr(countAt + 32 + 128 * i, 128); };
    struct Row {
        int index;
        char sign, letter;
        int digits, offset, length, decimals;
    };
    // Each offset is the sum of the lengths before it: F-P starts at 3, F-Q at 3 + 4 = 7, F-T at
    // 11. COMP-3 and PACKED-DECIMAL give equal sizes but different letters (W, R), as do COMP,
    // BINARY and COMP-4 (T, S, X).
    const Row rows[] = {{0, ' ', 'F', 0, 0, length, 0},  {1, ' ', 'B', 3, 0, 3, 0},
                        {2, 'S', 'W', 7, 3, 4, 2},       {3, 'S', 'R', 7, 7, 4, 2},
                        {4, 'S', 'T', 4, 11, 2, 0},      {5, 'S', 'S', 4, 13, 2, 0},
                        {6, 'S', 'X', 4, 15, 2, 0},      {7, 'S', 'O', 3, 17, 4, 0},
                        {8, ' ', 'Q', 3, 21, 3, 0},      {9, ' ', 'I', 5, 24, 10, 0}};
    for (const Row& r : rows) {
        const std::string it = item(r.index);
        SCOPED_TRACE(r.index);
        EXPECT_EQ(it[76], r.sign);
        EXPECT_EQ(it[77], r.letter);
        EXPECT_EQ(Get32(it, 88), r.digits);
        EXPECT_EQ(Get32(it, 92), r.offset);
        EXPECT_EQ(Get32(it, 96), r.length);
        EXPECT_EQ(Get32(it, 100), r.decimals);
    }
    EXPECT_EQ(item(0)[80], '2');
    // Item 10 is F-G: byte 81 marks the OCCURS and word 84 holds its count of 2.
    EXPECT_EQ(item(10)[81], '1');
    EXPECT_EQ(Get32(item(10), 84), 2);
    // Item 12 is F-R, the item that redefines F-D.
    EXPECT_EQ(item(12)[79], '1');
    // Word 8 is the length of the item name; this name has 26 letters, a hyphen and 3 more
    // letters.
    EXPECT_EQ(Get32(item(13), 8), 30);
    // Work files, the profile and the dummy program are gone.
    EXPECT_TRUE(fs::is_empty(dir / "work"));
    EXPECT_EQ(LFFileChk(&ctx, (dir / "cases" / "CASE.ZIZ").c_str()), 0);
    EXPECT_EQ(LFCheckItem(&ctx, (dir / "cases" / "CASE.ZIZ").c_str()), 0);

    // A copy under a new name changes only the second name and words 840-848.
    const std::string copy = (dir / "cases" / "COPY.ZIZ").string();
    ASSERT_EQ(LFTransferTestcase(&ctx, (dir / "cases" / "CASE.ZIZ").c_str(), copy.c_str(), "OTHER"), 0);
    std::string expected = f;
    // The name field is 256 bytes, so 5 characters are followed by 251 NULs. Keeping the width
    // exact leaves all later offsets in place.
    expected.replace(288, 256, std::string("OTHER") + std::string(251, '\0'));
    Put32(expected, 840, 0);
    Put32(expected, 844, 1);
    Put32(expected, 848, 0);
    EXPECT_EQ(Read(copy), expected);

    // An item length above 32,767 fails the item check.
    std::string bad = f;
    // This is the length word of item 1, the first item after the record's own entry. 32768 is the
    // smallest value that fails.
    Put32(bad, countAt + 32 + 128 + 96, 32768);
    Write(dir / "cases" / "BAD.ZIZ", bad);
    EXPECT_EQ(LFCheckItem(&ctx, (dir / "cases" / "BAD.ZIZ").c_str()), -44);
}

TEST_F(CasegenTest, FailedAnalysisLeavesNoFile) {
    if (!HaveAnalyzer()) GTEST_SKIP() << "the analyzer passes are not built";
    // The picture lacks its closing parenthesis and the period, so the analysis itself must fail.
    Write(dir / "src" / "BAD.CPY", "       01 REC.\n           05 A PIC X(3\n");
    tagLFTESTCASE_REQ req = Request("BAD.CPY");
    EXPECT_NE(LFTstMain(&ctx, &req), 0);
    EXPECT_FALSE(fs::exists(dir / "cases" / "CASE.ZIZ"));
    req.operation = '9';
    EXPECT_EQ(LFTstMain(&ctx, &req), -999);
    // Removes the link in this test's install folder; a missing first pass gives -36, a different
    // code from a bad operation.
    fs::remove(dir / "install" / "anapass1.so");
    // A new request restores operation '1' and writes the profile again.
    req = Request("BAD.CPY");
    EXPECT_EQ(LFTstMain(&ctx, &req), -36);
}

// A record longer than 32,760 bytes: -40 for the first record, -24 for a
// later one; no file either way.
TEST_F(CasegenTest, OverlongRecordsAreRefused) {
    if (!HaveAnalyzer()) GTEST_SKIP() << "the analyzer passes are not built";
    struct Case {
        const char* source;
        int32_t code;
    } const cases[] = {
        {"       01 REC1 PIC X(40000).\n       01 REC2 PIC X(10).\n", -40},
        {"       01 REC1 PIC X(10).\n       01 REC2 PIC X(40000).\n", -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // In the second case REC1 is acceptable, so the failure comes at a later record and must
        // still leave no file behind.
        Write(dir / "src" / "LONG.CPY", c.source);
        tagLFTESTCASE_REQ req = Request("LONG.CPY");
        EXPECT_EQ(LFTstMain(&ctx, &req), c.code);
        EXPECT_EQ(LFGetLastCode(), c.code);
        EXPECT_FALSE(fs::exists(dir / "cases" / "CASE.ZIZ"));
    }
}

TEST_F(CasegenTest, VersionCheckAndConversion) {
    const fs::path missing = dir / "none.ZIZ", empty = dir / "empty.ZIZ", old = dir / "old.ZIZ";
    Write(empty, "");
    EXPECT_EQ(LFFileChk(&ctx, missing.c_str()), 1);
    EXPECT_EQ(LFFileChk(&ctx, empty.c_str()), -3);
    // An old file: header 840, one table entry, one record of one item.
    std::string o(840, '\0');
    o.replace(0, 15, "KW-RALDO V30L20");
    Put32(o, 820, 1);
    Put32(o, 824, 1);
    o += "TABLE!";
    // The older count block has 16 bytes: one item and one selection entry. The older items have
    // 120 bytes, against 32 and 128 in the current form.
    std::string count(16, '\0');
    Put32(count, 0, 1);
    Put32(count, 4, 1);
    o += count;
    std::string item(120, 'i');
    o += item;
    o += "SEL1";
    Write(old, o);
    EXPECT_EQ(LFFileChk(&ctx, old.c_str()), 3);
    ASSERT_EQ(LFVerchngTestcase(&ctx, old.c_str()), 0);
    const std::string n = Read(old);
    // The file is converted under its own name and grows from 840 + 6 + 16 + 120 + 4 = 986 bytes
    // to 1826.
    ASSERT_EQ(n.size(), 1656u + 6 + 32 + 128 + 4);
    EXPECT_EQ(n.substr(0, 15), "KW-RALDO V50L10");
    EXPECT_EQ(Get32(n, 844), 1);
    EXPECT_EQ(Get32(n, 852), 1);
    EXPECT_EQ(n.substr(1656, 6), "TABLE!");
    // The old item bytes are carried over unchanged from offset 1694, and the 8 bytes added to
    // each item are zero.
    EXPECT_EQ(n.substr(1662 + 32, 120), item);
    EXPECT_EQ(n.substr(1662 + 32 + 120, 8), std::string(8, '\0'));
    EXPECT_EQ(n.substr(n.size() - 4), "SEL1");
    EXPECT_EQ(LFFileChk(&ctx, old.c_str()), 0);
}

// A conversion that fails keeps the old file as it was: a damaged file
// whose counts ask for more than it holds, and a converted file that cannot
// take the old one's place (made on another file system).
TEST_F(CasegenTest, FailedConversionKeepsTheOldFile) {
    const fs::path old = dir / "cases" / "old.ZIZ";
    std::string o(840, '\0');
    o.replace(0, 15, "KW-RALDO V30L20");
    Put32(o, 820, 1);
    // At 6 bytes an entry this count passes the range of a 32-bit size, while the file holds a
    // single entry.
    Put32(o, 824, 0x7FFFFFF0);
    o += "TABLE!";
    Write(old, o);
    EXPECT_EQ(LFVerchngTestcase(&ctx, old.c_str()), 3);
    EXPECT_EQ(Read(old), o);

    // Now the counts match the content, no records and one table entry, so the conversion gets as
    // far as replacing the old file.
    Put32(o, 820, 0);
    Put32(o, 824, 1);
    Write(old, o);
    const fs::path elsewhere = "/dev/shm";
    struct stat a {}, b {};
    // Different device numbers are needed because a rename cannot cross file systems; on one
    // device the replacement would succeed.
    if (stat(elsewhere.c_str(), &b) != 0 || stat(old.c_str(), &a) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system for the work copy";
    // mkdtemp writes the chosen name over the X characters, so the string must be writable and
    // afterwards names the new folder.
    std::string otherPath = (elsewhere / "casegen-XXXXXX").string();
    ASSERT_NE(mkdtemp(otherPath.data()), nullptr);
    ctx.testCasePath = otherPath.data();
    EXPECT_EQ(LFVerchngTestcase(&ctx, old.c_str()), 4);
    // The context gets its own folder back before otherPath goes out of scope, or it would keep a
    // dangling pointer.
    ctx.testCasePath = cases.data();
    EXPECT_EQ(Read(old), o);
    // The converted copy that could not be moved must be removed as well.
    EXPECT_TRUE(fs::is_empty(otherPath));
    fs::remove_all(otherPath);
}

// A file of one record with two items (identifiers 1 and 2) and one
// selection entry, built here.
std::string SmallFile() {
    // The parts follow in file order: header 1656, one table entry 6, count block 32, two items of
    // 128, one selection entry 4, in all 1954 bytes. The two item lengths of 5 add up to the
    // record length of 10.
    std::string f(1656, '\0');
    f.replace(0, 15, "KW-RALDO V50L10");
    f.replace(32, 5, "FIRST");
    f.replace(288, 6, "SECOND");
    f[544] = 'a';
    f[546] = 'c';
    Put32(f, 552, 10);
    Put32(f, 556, 7);
    Put32(f, 820, 1);
    Put32(f, 824, 1);
    f += "TABLE1";
    std::string count(32, '\0');
    Put32(count, 0, 2);
    Put32(count, 4, 1);
    Put32(count, 12, 10);
    f += count;
    for (int id = 1; id <= 2; ++id) {
        std::string item(128, '\0');
        Put32(item, 0, id);
        Put32(item, 96, 5);
        f += item;
    }
    std::string sel(4, '\0');
    Put32(sel, 0, 1);
    return f + sel;
}

TEST_F(CasegenTest, HeaderReadUpdatedAndSelectionsReplaced) {
    const fs::path file = dir / "cases" / "CASE.ZIZ";
    Write(file, SmallFile());
    tagLFTESTCASE_REQ req{};
    std::strcpy(req.testCaseName, "CASE.ZIZ");
    req.operation = '3';
    ASSERT_EQ(LFTstMain(&ctx, &req), 0);
    EXPECT_STREQ(req.firstName, "FIRST");
    EXPECT_STREQ(req.secondName, "SECOND");
    EXPECT_EQ(req.settings[0], 'a');
    EXPECT_EQ(req.recordLength, 10);
    EXPECT_EQ(req.setting556, 7);
    EXPECT_EQ(req.recordCount, 1);
    // These two checks end the test on failure, because the table is read through the pointer
    // next.
    ASSERT_EQ(req.tableCount, 1);
    ASSERT_NE(req.table, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(req.table), 6), "TABLE1");
    // The table is the caller's area until it gives it back.
    EXPECT_EQ(LKFreeArea(req.tableHandle, req.table), 0);

    // '2': the request's names and table; zero settings bytes 3-5 and word
    // 556 keep the file's values; the records stay as they were.
    std::strcpy(req.secondName, "CHANGED");
    req.settings[2] = 0;
    req.setting556 = 0;
    // Two entries of 6 bytes without a terminator, matching the tableCount of 2.
    uint8_t table[12];
    std::memcpy(table, "NEWTABSECOND", 12);
    req.table = table;
    req.tableCount = 2;
    req.operation = '2';
    ASSERT_EQ(LFTstMain(&ctx, &req), 0) << LFGetLastCode();
    const std::string updated = Read(file);
    const std::string before = SmallFile();
    EXPECT_EQ(updated.substr(288, 8), std::string("CHANGED") + '\0');
    EXPECT_EQ(updated[546], 'c');
    EXPECT_EQ(Get32(updated, 556), 7);
    EXPECT_EQ(Get32(updated, 824), 2);
    EXPECT_EQ(updated.substr(1656, 12), "NEWTABSECOND");
    // The second table entry moves the records from 1662 to 1668; from there on the bytes must be
    // identical.
    EXPECT_EQ(updated.substr(1668), before.substr(1662));
    EXPECT_TRUE(fs::is_empty(dir / "work"));

    // The editor's selection replaces the record's selection entries.
    const int32_t selected[] = {2, 99};
    ASSERT_EQ(LFItemSelWrite(&ctx, selected, file.c_str(), 2, 0), 0);
    const std::string chosen = Read(file);
    const size_t count = 1656 + 12;
    EXPECT_EQ(Get32(chosen, count + 4), 1);
    EXPECT_EQ(chosen.size(), count + 32 + 256 + 4);
    EXPECT_EQ(Get32(chosen, chosen.size() - 4), 2);
    EXPECT_EQ(LFCheckItem(&ctx, file.c_str()), 0);
}

}  // namespace
