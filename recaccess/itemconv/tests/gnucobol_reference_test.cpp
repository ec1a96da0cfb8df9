// Reference bytes from a real COBOL compiler: a small program compiled with
// GnuCOBOL writes zoned, packed and binary items with known values, one item
// per record; decoding those bytes must give the values, and encoding the
// values must give those bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "platform/process.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/test_tables.h"

namespace fs = std::filesystem;

using testtables::hexOf;

namespace {

constexpr int kRecord = 20;

struct Case {
    const char* clause;  // PICTURE and usage of the item
    const char* value;   // COBOL literal, also the display text to encode
    char letter;
    char sign;
    int digits, decimals, length;
    const char* shown;  // display text without zero fill
};

const Case kCases[] = {
    {"PIC S9(5)V99", "-123.45", 'Q', 'S', 7, 2, 7, "-123.45"},
    {"PIC S9(5)V99", "+123.45", 'Q', 'S', 7, 2, 7, "+123.45"},
    {"PIC 9(4)", "42", 'Q', ' ', 4, 0, 4, "42"},
    {"PIC S9(3) SIGN LEADING", "-12", 'M', 'S', 3, 0, 3, "-12"},
    {"PIC S9(3) SIGN TRAILING", "-12", 'N', 'S', 3, 0, 3, "-12"},
    {"PIC S9(3) SIGN LEADING SEPARATE", "-12", 'O', 'S', 3, 0, 4, "-12"},
    {"PIC S9(3)V9 SIGN TRAILING SEPARATE", "+12.5", 'P', 'S', 4, 1, 5, "+12.5"},
    {"PIC S9(7)V99 COMP-3", "-1234.5", 'W', 'S', 9, 2, 5, "-1234.5"},
    {"PIC 9(5) COMP-3", "12345", 'W', ' ', 5, 0, 3, "12345"},
    {"PIC S9(4) PACKED-DECIMAL", "+7", 'R', 'S', 4, 0, 3, "+7"},
    {"PIC S9(4) COMP", "-123", 'T', 'S', 4, 0, 2, "-123"},
    {"PIC 9(4) BINARY", "9999", 'S', ' ', 4, 0, 2, "9999"},
    {"PIC S9(2) COMP-4", "-5", 'X', 'S', 2, 0, 1, "-5"},
    {"PIC S9(3)V99 COMP", "+1.5", 'T', 'S', 5, 2, 4, "+1.5"},
    {"PIC S9(18) COMP", "-123456789012345678", 'T', 'S', 18, 0, 8, "-123456789012345678"},
    {"PIC S9(9) COMP-5", "-123456", 'Y', 'S', 9, 0, 4, "-123456"},
    {"PIC 9(4) COMP-5", "1234", 'Y', ' ', 4, 0, 2, "1234"},
    // Zero has no sign, and the longest items hold 18 digits.
    {"PIC S9(3) COMP-3", "-0", 'W', 'S', 3, 0, 2, "+0"},
    {"PIC S9(3)", "-0", 'Q', 'S', 3, 0, 3, "+0"},
    {"PIC S9(18) COMP-3", "-999999999999999999", 'W', 'S', 18, 0, 10, "-999999999999999999"},
    {"PIC 9(18)", "123456789012345678", 'Q', ' ', 18, 0, 18, "123456789012345678"},
};

// GnuCOBOL's ASCII conventions: positive zone 3, negative zone 7, separate
// signs "+" and "-", packed signs C, D and F.
LHCodeSide gnucobolSide() {
    LHCodeSide s = testtables::side(testtables::Code::Sjis);
    std::memset(s.positiveZone, 0, sizeof s.positiveZone);
    std::memset(s.negativeZone, 0, sizeof s.negativeZone);
    s.positiveZone[0] = 0x30;
    s.negativeZone[0] = 0x70;
    return s;
}

std::string program() {
    std::ostringstream p;
    p << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. REFBYTES.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT OUT-FILE ASSIGN TO \"REF.DAT\"\n"
         "               ORGANIZATION IS SEQUENTIAL.\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD OUT-FILE.\n"
         "       01 OUT-REC PIC X("
      << kRecord
      << ").\n"
         "       WORKING-STORAGE SECTION.\n";
    int n = 0;
    for (const auto& c : kCases) {
        ++n;
        p << "       01 G" << n << ".\n"
          << "           05 V" << n << " " << c.clause << "\n"
          << "               VALUE " << c.value << ".\n";
    }
    p << "       PROCEDURE DIVISION.\n"
         "           OPEN OUTPUT OUT-FILE\n";
    for (int i = 1; i <= n; ++i) p << "           MOVE G" << i << " TO OUT-REC WRITE OUT-REC\n";
    p << "           CLOSE OUT-FILE\n"
         "           STOP RUN.\n";
    return p.str();
}

}  // namespace

TEST(GnuCobolReference, ZonedPackedAndBinaryBytes) {
    const testsupport::ScratchFolder scratch("itemconv-ref-");
    fs::path dir = scratch.path();
    std::ofstream(dir / "refbytes.cob") << program();

    plat::ProcessOptions opts;
    opts.working_folder = dir.string();
    opts.stdout_file = (dir / "cobc.log").string();
    opts.stderr_to_stdout = true;
    int code = -1;
    std::uint32_t err =
        plat::run_process({"cobc", "-x", "-o", "refbytes", "refbytes.cob"}, opts, &code);
    if (err == 2) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed; reference bytes not checked";
    ASSERT_EQ(err, 0u);
    std::ifstream logIn(dir / "cobc.log");
    ASSERT_EQ(code, 0) << std::string(std::istreambuf_iterator<char>(logIn), {});
    ASSERT_EQ(plat::run_process({(dir / "refbytes").string()}, opts, &code), 0u);
    ASSERT_EQ(code, 0);

    std::ifstream in(dir / "REF.DAT", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(data.size(), sizeof kCases / sizeof kCases[0] * kRecord);

    LHCodeTable toDisplay =
        testtables::numericTable(gnucobolSide(), testtables::side(testtables::Code::Sjis));
    LHCodeTable toFile =
        testtables::numericTable(testtables::side(testtables::Code::Sjis), gnucobolSide());
    testtables::Context ctx;
    ctx->codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &toDisplay;
    ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile;
    ctx->ZeroSuppress = 1;
    ctx->UnixBinaryMode = 0;  // COMP-5 is native (little-endian) here

    size_t at = 0;
    for (const auto& c : kCases) {
        std::string record = data.substr(at, kRecord);
        at += kRecord;
        std::string item = record.substr(0, static_cast<size_t>(c.length));
        // The rest of the record is the blanks of the group move: the length is right.
        EXPECT_EQ(record.substr(static_cast<size_t>(c.length)),
                  std::string(static_cast<size_t>(kRecord - c.length), ' '))
            << c.clause;

        char text[40] = {};
        int32_t len = sizeof text;
        EXPECT_EQ(LHNumberToChar(ctx.get(), c.length, item.data(), &len, text, c.sign, c.letter,
                                 c.digits, c.decimals, 0),
                  0)
            << c.clause;
        EXPECT_EQ(std::string(text, static_cast<size_t>(len)), c.shown)
            << c.clause << " bytes " << hexOf(item);

        std::string ours(static_cast<size_t>(c.length), '\x77');
        EXPECT_EQ(LHCharToNumber(ctx.get(), c.length, ours.data(),
                                 static_cast<int32_t>(std::strlen(c.value)), c.value, c.sign,
                                 c.letter, c.digits, c.decimals, 0),
                  0)
            << c.clause;
        EXPECT_EQ(hexOf(ours), hexOf(item)) << c.clause << " " << c.value;
    }
}
