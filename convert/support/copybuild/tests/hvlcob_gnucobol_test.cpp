// Layouts that HVLcob builds through the compiler stand-in against GnuCOBOL:
// a program compiled with cobc copies the same member and DISPLAYs each
// item's offset (its address less the record's) and length; binary items in
// words against -fbinary-size=2-4-8 and in the fewest bytes against 1--8.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "copybuild/copybuild.h"
#include "hvcommon/fileio.h"
#include "platform/process.h"
#include "testsupport/common_test.h"
#include "testsupport/ffd_fixture.h"

namespace {

namespace fs = std::filesystem;

// No 01 level here, so the check program puts one before the COPY. The binary items are picked to
// differ between the two modes: BIG (12 digits) takes 8 bytes as words and 5 in the fewest bytes,
// MID and ODD take 4 and 3, T-FLAG 2 and 1. ALT-N stays at 4, because seven signed digits pass the
// 8,388,607 that three bytes hold.
const char kHandWritten[] =
    "       05 CUST-ID        PIC 9(6).\n"
    "       05 CUST-NAME      PIC X(20).\n"
    "       05 BAL            PIC S9(7)V99 COMP-3.\n"
    "       05 CNT            PIC S9(4) COMP.\n"
    "       05 BIG            PIC 9(12) BINARY.\n"
    "       05 MID            PIC S9(6) BINARY.\n"
    "       05 ODD            PIC 9(7) BINARY.\n"
    "       05 TBL OCCURS 3.\n"
    "          10 T-CODE      PIC X(2).\n"
    "          10 T-AMT       PIC S9(5) COMP.\n"
    "          10 T-SUB OCCURS 2.\n"
    "             15 T-FLAG   PIC 9 COMP.\n"
    "       05 NUMS           PIC 9(3) OCCURS 4.\n"
    "       05 ALT            PIC X(4).\n"
    "       05 ALT-R REDEFINES ALT.\n"
    "          10 ALT-N       PIC S9(7) COMP.\n"
    "       05 C5             PIC S9(3) COMP-5.\n"
    "       05 SHORTER        PIC X(8).\n"
    "       05 LONGER REDEFINES SHORTER.\n"
    "          10 L-BIN       PIC 9(10) COMP.\n"
    "       05 SGN            PIC S9(5) SIGN LEADING SEPARATE.\n"
    "       05 SGT            PIC S9(3) SIGN TRAILING SEPARATE.\n"
    "       05 NED            PIC ZZ,ZZ9.99-.\n"
    "       05 TAIL           PIC X.\n";

// Two records, of which only the first must reach the layout. Its items lie at offsets 0, 3, 7 and
// 10 with lengths 3, 4, 3 and 8, the same in both binary modes, since nine signed digits need 4
// bytes and seventeen need 8.
const char kOwnRecords[] =
    "       01 OWN-REC.\n"
    "          05 A           PIC X(3).\n"
    "          05 B           PIC S9(9) COMP.\n"
    "          05 C           PIC 9(3)V9 COMP-3.\n"
    "          05 D           PIC S9(17) COMP.\n"
    "       01 OTHER-REC.\n"
    "          05 Z           PIC X.\n";

// Lines first..last (1-based) of a program of the COBOL-85 corpus.
std::string NistLines(const char* program, int first, int last) {
    // A file that cannot be opened gives an empty string, not an error. Both ends count, so 99 to
    // 149 yields 51 lines.
    std::ifstream in(std::string("../shared/testdata/cobol/nist/") + program);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n)
        if (n >= first && n <= last) out += line + "\n";
    return out;
}

// HVLcob fills layout_, and Reference then writes its COBOL program from that same layout_, so the
// order in Compare matters. The items belong to the fixture: a test that calls HVLcob again first
// frees them and clears layout_, and TearDown frees the last set.
class HVLcobGnuCobol : public hvtest::CommonTest {
  protected:
    std::string cobc_;
    tagREGIST_INF settings_{};
    HVBatchInfo batch_{};
    tagLAYOUT layout_{};

    // A skip here leaves SetUp at once and the test body does not run, but TearDown still does,
    // which is why it must cope with a layout that was never filled.
    void SetUp() override {
        CommonTest::SetUp();
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "cblcomp32") ||
            !fs::exists(fs::path(bin) / "anapass3.so"))
            GTEST_SKIP() << "the compiler stand-in or the analyzer is not built";
        // No break, so a cobc in /usr/local/bin wins over one in /usr/bin.
        for (const char* p : {"/usr/bin/cobc", "/usr/local/bin/cobc"})
            if (fs::exists(p)) cobc_ = p;
        if (cobc_.empty()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
        // The compiler stand-in is a program of its own: it finds the
        // analyzer through the same registry store.
        setenv("ORVANE_REGISTRY", Path("registry").c_str(), 1);
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL\\", "Product_Directory",
                       bin);
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", bin);
        fs::create_directories(Path("work"));
        std::snprintf(settings_.workFolder, sizeof settings_.workFolder, "%s/",
                      Path("work").c_str());
        std::snprintf(settings_.logFile, sizeof settings_.logFile, "%s",
                      Path("RECSHIFT.LOG").c_str());
    }
    void TearDown() override {
        if (layout_.items) HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
        unsetenv("ORVANE_REGISTRY");
        CommonTest::TearDown();
    }

    // GnuCOBOL's offset and length of every named elementary item of the
    // layout, keyed by name.
    std::map<std::string, std::pair<int, int>> Reference(bool withAddedRecord, bool byte) {
        // Each pointer is redefined as an 8-byte native integer, so that COBOL can subtract
        // addresses. OFS and LEN print as six digits with leading zeros, and the stream below
        // reads 000026 as decimal 26.
        std::string program =
            "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. CHECK.\n"
            "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
            "       01 P0 USAGE POINTER.\n       01 N0 REDEFINES P0 PIC S9(18) COMP-5.\n"
            "       01 P1 USAGE POINTER.\n       01 N1 REDEFINES P1 PIC S9(18) COMP-5.\n"
            "       01 OFS PIC 9(6).\n       01 LEN PIC 9(6).\n";
        // The name must be the one HVLcob gives the record it adds, because the next statement
        // takes the address of layout_.recordName.
        if (withAddedRecord) program += "       01 KW-HALVEX-ADDREC.\n";
        program += "       COPY MEMBER.\n       PROCEDURE DIVISION.\n";
        program += std::string("           SET P0 TO ADDRESS OF ") + layout_.recordName + "\n";
        for (int i = 0; i < layout_.itemCount; ++i) {
            const tagLAYITEM& it = layout_.items[i];
            // Groups carry a repetition count, 1 when they do not repeat, while elementary items
            // have 0. Items without a name, or called FILLER, cannot be referred to in COBOL.
            if (it.repetitions || !it.name[0] || std::string(it.name) == "FILLER") continue;
            // One subscript per enclosing repetition.
            int subscripts = 0;
            // Walks back to the nearest earlier item of a lower level, which is the parent, then
            // on to its parent. Siblings are passed over. T-FLAG meets T-SUB (2) and TBL (3) and
            // becomes T-FLAG(1, 1); NUMS gets its one subscript from the unnamed group above it.
            for (int j = i - 1, level = it.level; j >= 0 && level > 0; --j) {
                if (layout_.items[j].level < level) {
                    level = layout_.items[j].level;
                    if (layout_.items[j].repetitions > 1) ++subscripts;
                }
            }
            // The reference gets a source line of its own because fixed format ends at column 72:
            // the MOVE text takes 37 columns, and a 30-character name with the closing ") TO LEN"
            // would reach 75.
            std::string ref = std::string("               ") + it.name;
            for (int s = 0; s < subscripts; ++s) ref += s == 0 ? "(1" : ", 1";
            if (subscripts) ref += ")";
            program += "           SET P1 TO ADDRESS OF\n" + ref + "\n";
            program += "           COMPUTE OFS = N1 - N0\n";
            program += "           MOVE FUNCTION BYTE-LENGTH(\n" + ref + ") TO LEN\n";
            program += std::string("           DISPLAY \"") + it.name + " \" OFS \" \" LEN\n";
        }
        program += "           STOP RUN.\n";
        WriteFile("CHECK.CBL", program);
        const std::string exe = Path("check");
        int code = -1;
        plat::ProcessOptions po;
        po.stdout_file = Path("cobc.out");
        po.stderr_to_stdout = true;
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After
        // a failed compile the rows stay empty, and Compare reports that as well.
        EXPECT_EQ(
            plat::run_process({cobc_, "-x", byte ? "-fbinary-size=1--8" : "-fbinary-size=2-4-8",
                               "-I", dir_, "-o", exe, Path("CHECK.CBL")},
                              po, &code),
            0u);
        EXPECT_EQ(code, 0) << ReadFile(Path("cobc.out"));
        po.stdout_file = Path("check.out");
        EXPECT_EQ(plat::run_process({exe}, po, &code), 0u);
        std::map<std::string, std::pair<int, int>> rows;
        std::istringstream in(ReadFile(Path("check.out")));
        std::string name;
        int offset = 0, length = 0;
        while (in >> name >> offset >> length) rows[name] = {offset, length};
        return rows;
    }

    void Compare(const std::string& member, bool withAddedRecord, bool byte) {
        WriteFile("MEMBER.CPY", member);
        // Must agree with the -fbinary-size option that Reference picks from the same flag.
        settings_.CobolBinary = byte ? 1 : 0;
        ASSERT_EQ(HVLcob(nullptr, &layout_, Path("MEMBER.CPY").c_str(), &settings_, &batch_), 0)
            << LastText() << ReadFile(Path("work/ANALYZE.ERR"));
        const auto reference = Reference(withAddedRecord, byte);
        int compared = 0;
        for (int i = 0; i < layout_.itemCount; ++i) {
            const tagLAYITEM& it = layout_.items[i];
            auto r = reference.find(it.name);
            if (it.repetitions || r == reference.end()) continue;
            ++compared;
            // Layout positions count from 1, GnuCOBOL's offsets from 0: CUST-NAME has position 7
            // and offset 6.
            EXPECT_EQ(it.in.position - 1, r->second.first) << it.name;
            EXPECT_EQ(it.in.length, r->second.second) << it.name;
        }
        // Two layout items of one name would both match a single row and make the count too high.
        EXPECT_EQ(compared, static_cast<int>(reference.size()));
        // Without this an empty reference would pass, as 0 equals 0.
        EXPECT_GT(compared, 0);
    }
};

TEST_F(HVLcobGnuCobol, HandWrittenMemberInWordsAndBytes) {
    Compare(kHandWritten, true, false);
    EXPECT_STREQ(layout_.recordName, "KW-HALVEX-ADDREC");
    HVGlobalFree(nullptr, layout_.items);
    layout_ = tagLAYOUT{};
    Compare(kHandWritten, true, true);
}

// A member named relative to the current folder is found from there, not
// from the work folder where the generated program lies.
TEST_F(HVLcobGnuCobol, ARelativeMemberPathIsTakenFromTheCurrentFolder) {
    WriteFile("MEMBER.CPY", kOwnRecords);
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const int rc = HVLcob(nullptr, &layout_, "MEMBER.CPY", &settings_, &batch_);
    // Restored before the first ASSERT, which may leave the test early; the corpus paths of other
    // tests are relative to the starting folder.
    fs::current_path(before);
    ASSERT_EQ(rc, 0) << LastText() << ReadFile(Path("work/ANALYZE.ERR"));
    EXPECT_STREQ(layout_.recordName, "OWN-REC");
    EXPECT_EQ(layout_.itemCount, 4);
}

TEST_F(HVLcobGnuCobol, MemberWithItsOwnRecords) {
    for (bool byte : {false, true}) {
        Compare(kOwnRecords, false, byte);
        EXPECT_STREQ(layout_.recordName, "OWN-REC");
        EXPECT_EQ(layout_.itemCount, 4);
        HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
    }
}

// A file definition goes through the compiler by its member name; the
// layout is the one it describes (no GnuCOBOL here: cobc has no such library).
TEST_F(HVLcobGnuCobol, FileDefinitionThroughTheCompiler) {
    // Not null here, because SetUp skips the test when the variable is unset.
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    if (!fs::exists(fs::path(bin) / "ffdaccess.so"))
        GTEST_SKIP() << "the described-file access library is not built";
    using namespace ffdtest;
    auto item = [](const char* kind, const char* name, int offset, int depth, char type, int digits,
                   int length) {
        return Item(kind, NameField(0, ""), Text8(0, name), offset, length, Ebc(type), depth,
                    digits)
            .u8(34, 0x40);
    };
    auto text = [](const char* name) { return NameText("EX", 1, Ebcdic(name)); };
    // Each text entry follows the entry it names, and the layout is expected to carry these long
    // names, not SHIPNO and PORT. The two items fill the record: 6 + 14 = 20 bytes.
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "SHIPREC"), 20));
    d.add(text("SHIP-RECORD"));
    d.add(item("IT", "SHIPNO", 0, 1, 'Z', 6, 6)).add(text("SHIP-NUMBER"));
    d.add(item("IT", "PORT", 6, 1, 'X', 14, 14)).add(text("PORT-NAME"));
    d.add(En()).zeroFill(512);
    fs::create_directories(Path("RECSRC"));
    WriteFile("RECSRC/SHIPREC.FFD", d.bytes);
    settings_.CobolFileType = 2;
    ASSERT_EQ(HVLcob(nullptr, &layout_, Path("RECSRC/SHIPREC.FFD").c_str(), &settings_, &batch_), 0)
        << LastText() << ReadFile(Path("work/ANALYZE.ERR"));
    EXPECT_STREQ(layout_.recordName, "SHIP-RECORD");
    ASSERT_EQ(layout_.itemCount, 2);
    EXPECT_STREQ(layout_.items[0].name, "SHIP-NUMBER");
    EXPECT_EQ(layout_.items[0].in.attribute, 'Z');
    EXPECT_EQ(layout_.items[0].in.length, 6);
    EXPECT_STREQ(layout_.items[1].name, "PORT-NAME");
    // Offset 6 in the definition, counted from 1 in the layout.
    EXPECT_EQ(layout_.items[1].in.position, 7);
    EXPECT_EQ(layout_.items[1].in.length, 14);
}

TEST_F(HVLcobGnuCobol, RecordsCutFromTheCorpus) {
    if (!fs::exists("../shared/testdata/cobol/nist/SQ108A.CBL"))
        GTEST_SKIP() << "the COBOL-85 corpus is not in ../shared/testdata";
    struct Row {
        const char* program;
        int first, last;
    } rows[] = {{"SQ108A.CBL", 99, 149}, {"SQ108A.CBL", 163, 175}, {"IX204A.CBL", 128, 145}};
    for (const Row& r : rows) {
        // The checks fail inside Compare, so the trace tells which cut was at work; the first line
        // is needed because SQ108A.CBL appears twice.
        SCOPED_TRACE(std::string(r.program) + " " + std::to_string(r.first));
        for (bool byte : {false, true}) {
            // No record is added, so each cut has to bring its own 01 level.
            Compare(NistLines(r.program, r.first, r.last), false, byte);
            HVGlobalFree(nullptr, layout_.items);
            layout_ = tagLAYOUT{};
        }
    }
}

}  // namespace
