// Reference bytes from a real COBOL compiler: a small program compiled with
// GnuCOBOL writes zoned, packed and binary items with known values, one item
// per record; decoding those bytes must give the values, and encoding the
// values must give those bytes. The other way round, a file written by the
// library is read by a GnuCOBOL program, which shows what it took each item
// for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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

// The first test generates a COBOL program from kCases, lets it write one record per row, and
// checks each record against the library in both directions. The second has the library build
// records from kWrites, and a generated reader prints one line per item for comparison with the
// expected text. Both go through compileAndRun in a scratch folder of their own, and a missing
// compiler skips the test instead of failing it. Nothing in the data names its row, so tables,
// generated statements, records and printed lines must keep the same order.
constexpr int kRecord = 20;

// digits counts every digit position, decimals included, while length is the item's bytes in the
// file. COMP-3 puts two digits in a byte and needs half a byte for the sign, so 9 digits take 5
// bytes and 4 digits take 3. value has to be valid both as a literal in the generated source and
// as input to the encoder.
struct Case {
    const char* clause;  // PICTURE and usage of the item
    const char* value;   // COBOL literal, also the display text to encode
    char letter;
    char sign;
    int digits, decimals, length;
    const char* shown;  // display text without zero fill
};

// Row n becomes item Gn and the n-th record of the file. No length may exceed kRecord, or the
// record would cut the item off.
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
    // Both arrays are cleared so that no other zones from the Sjis side stay next to the ones set
    // here. A signed final digit 5 is then 0x35 when positive and 0x75 when negative.
    std::memset(s.positiveZone, 0, sizeof s.positiveZone);
    std::memset(s.negativeZone, 0, sizeof s.negativeZone);
    s.positiveZone[0] = 0x30;
    s.negativeZone[0] = 0x70;
    return s;
}

// Generates fixed-format source: the leading blanks put division headers in column 8 and
// statements in column 12, and text past column 72 would be ignored. VALUE therefore stands on a
// line of its own, which leaves room for long clauses and literals.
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
    // Moving the group copies the item's bytes as they are and fills the record with blanks.
    // Moving the numeric item Vn itself would convert it to text, and the storage format would be
    // lost.
    for (int i = 1; i <= n; ++i) p << "           MOVE G" << i << " TO OUT-REC WRITE OUT-REC\n";
    p << "           CLOSE OUT-FILE\n"
         "           STOP RUN.\n";
    return p.str();
}

// Binary mode keeps the item bytes unchanged. A file that cannot be opened gives an empty string,
// which the callers' size and line checks then report.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class PeerRun { Done, NoCompiler, Failed };

// Compiles <name>.cob in the folder and runs it there; its output (and the
// compiler's) goes to cobc.log.
PeerRun compileAndRun(const fs::path& dir, const std::string& name) {
    plat::ProcessOptions opts;
    // The COBOL programs name REF.DAT and OURS.DAT without a folder, so the working folder decides
    // where they are looked for.
    opts.working_folder = dir.string();
    opts.stdout_file = (dir / "cobc.log").string();
    opts.stderr_to_stdout = true;
    int code = -1;
    std::uint32_t err = plat::run_process({"cobc", "-x", "-o", name, name + ".cob"}, opts, &code);
    // Error 2 from starting cobc is taken to mean that there is no compiler. Other start errors,
    // and a nonzero exit code from a compiler that did run, count as failures.
    if (err == 2) return PeerRun::NoCompiler;
    if (err != 0 || code != 0) return PeerRun::Failed;
    // The program is started by its full path because the scratch folder need not be on the search
    // path.
    if (plat::run_process({(dir / name).string()}, opts, &code) != 0 || code != 0)
        return PeerRun::Failed;
    return PeerRun::Done;
}

}  // namespace

TEST(GnuCobolReference, ZonedPackedAndBinaryBytes) {
    const testsupport::ScratchFolder scratch("itemconv-ref-");
    fs::path dir = scratch.path();
    // The temporary stream is destroyed at the end of this statement, so the source is flushed and
    // closed before the compiler opens it.
    std::ofstream(dir / "refbytes.cob") << program();

    const PeerRun run = compileAndRun(dir, "refbytes");
    if (run == PeerRun::NoCompiler)
        GTEST_SKIP() << "cobc (GnuCOBOL) is not installed; reference bytes not checked";
    ASSERT_EQ(run, PeerRun::Done) << readAll(dir / "cobc.log");

    const std::string data = readAll(dir / "REF.DAT");
    // Sequential records have no separators, so 21 rows of 20 bytes make exactly 420. The loop
    // below depends on this, since substr throws for an offset past the end.
    ASSERT_EQ(data.size(), sizeof kCases / sizeof kCases[0] * kRecord);

    // The two tables are mirror images: this one reads GnuCOBOL's conventions and writes display
    // text, the next does the reverse.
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
        // len goes in as the size of text and comes back as the length written. The comparison
        // below uses that length and not a terminator.
        int32_t len = sizeof text;
        EXPECT_EQ(LHNumberToChar(ctx.get(), c.length, item.data(), &len, text, c.sign, c.letter,
                                 c.digits, c.decimals, 0),
                  0)
            << c.clause;
        EXPECT_EQ(std::string(text, static_cast<size_t>(len)), c.shown)
            << c.clause << " bytes " << hexOf(item);

        // The filler byte makes a position the encoder leaves unwritten stand out in the hex
        // comparison.
        std::string ours(static_cast<size_t>(c.length), '\x77');
        // The literal is encoded here, not the decoded text, so "-0" goes in with its minus and
        // must still give the bytes GnuCOBOL stored for it.
        EXPECT_EQ(LHCharToNumber(ctx.get(), c.length, ours.data(),
                                 static_cast<int32_t>(std::strlen(c.value)), c.value, c.sign,
                                 c.letter, c.digits, c.decimals, 0),
                  0)
            << c.clause;
        EXPECT_EQ(hexOf(ours), hexOf(item)) << c.clause << " " << c.value;
    }
}

namespace {

// One item written by the library and read back by GnuCOBOL: the program
// moves it to a numeric item (de-editing an edited one) and shows that.
struct WriteCase {
    const char* clause;
    const char* text;  // display text given to the library
    char letter;
    char sign;
    int digits, decimals, length;
    int bigEndian;          // UnixBinaryMode for letter Y
    const char* cobolSees;  // the value as GnuCOBOL shows it, leading blanks dropped
};

// The expected values have six decimals whatever the item's own scale, because the reader moves
// each one through N and W: "-.07" in PIC SV99 is shown as "-0.070000".
const WriteCase kWrites[] = {
    {"PIC S9(5)V99", "-123.45", 'Q', 'S', 7, 2, 7, 0, "-123.450000"},
    {"PIC S9(5)V99", "99999.99", 'Q', 'S', 7, 2, 7, 0, "99999.990000"},
    {"PIC 9(4)", "  42 ", 'Q', ' ', 4, 0, 4, 0, "42.000000"},
    {"PIC S9(3) SIGN LEADING", "-7", 'M', 'S', 3, 0, 3, 0, "-7.000000"},
    {"PIC S9(3) SIGN TRAILING", "-999", 'N', 'S', 3, 0, 3, 0, "-999.000000"},
    {"PIC S9(3) SIGN LEADING SEPARATE", "-12", 'O', 'S', 3, 0, 4, 0, "-12.000000"},
    {"PIC S9(3)V9 SIGN TRAILING SEPARATE", "-.5", 'P', 'S', 4, 1, 5, 0, "-0.500000"},
    {"PIC S9(7)V99 COMP-3", "-1234567.89", 'W', 'S', 9, 2, 5, 0, "-1234567.890000"},
    {"PIC 9(5) COMP-3", "12345", 'W', ' ', 5, 0, 3, 0, "12345.000000"},
    {"PIC S9(4) PACKED-DECIMAL", "-1", 'R', 'S', 4, 0, 3, 0, "-1.000000"},
    {"PIC S9(4) COMP", "-9999", 'T', 'S', 4, 0, 2, 0, "-9999.000000"},
    {"PIC 9(4) BINARY", "9999", 'S', ' ', 4, 0, 2, 0, "9999.000000"},
    {"PIC S9(18) COMP", "-123456789012345678", 'T', 'S', 18, 0, 8, 0, "-123456789012345678.000000"},
    {"PIC S9(9) COMP-5", "-123456", 'Y', 'S', 9, 0, 4, 0, "-123456.000000"},
    {"PIC 9(4) COMP-5", "9999", 'Y', ' ', 4, 0, 2, 0, "9999.000000"},
    {"PIC SV99", "-.07", 'Q', 'S', 2, 2, 2, 0, "-0.070000"},
    {"PIC 9(18) COMP", "999999999999999999", 'T', ' ', 18, 0, 8, 0, "999999999999999999.000000"},
    {"PIC S99 COMP", "-99", 'T', 'S', 2, 0, 1, 0, "-99.000000"},
    {"PIC S9(17)V9 COMP-3", "-1234567890123456.7", 'W', 'S', 18, 1, 10, 0,
     "-1234567890123456.700000"},
    // Big-endian native binary is GnuCOBOL's COMP.
    {"PIC S9(9) COMP", "-123456", 'Y', 'S', 9, 0, 4, 1, "-123456.000000"},
    {"PIC S9(5)V99 COMP", "+1.01", 'H', 'S', 7, 2, 4, 1, "1.010000"},
    // Edited items are text: what the library writes GnuCOBOL de-edits.
    {"PIC -Z,ZZ9.99", "-1,234.50", 'E', ' ', 9, 0, 9, 0, "-1234.500000"},
    {"PIC ZZZ9.99-", "  12.30-", 'E', ' ', 8, 0, 8, 0, "-12.300000"},
    {"PIC $$$9.99CR", " $12.30CR", 'E', ' ', 9, 0, 9, 0, "-12.300000"},
};

// Generates a reader that sends each item through N, which has room for 18 integer digits and 6
// decimals, and then through W, whose floating minus puts the sign right before the first digit.
// The clauses carry no VALUE because the bytes come from the file.
std::string readerProgram() {
    std::ostringstream p;
    p << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. READBACK.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT IN-FILE ASSIGN TO \"OURS.DAT\"\n"
         "               ORGANIZATION IS SEQUENTIAL.\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD IN-FILE.\n"
         "       01 IN-REC PIC X("
      << kRecord
      << ").\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 N PIC S9(18)V9(6).\n"
         "       01 W PIC -(19)9.9(6).\n";
    int n = 0;
    for (const auto& c : kWrites) {
        ++n;
        p << "       01 G" << n << ".\n"
          << "           05 V" << n << " " << c.clause << ".\n";
    }
    p << "       PROCEDURE DIVISION.\n"
         "           OPEN INPUT IN-FILE\n";
    for (int i = 1; i <= n; ++i) {
        // The move to the group copies bytes without looking at them and cuts off the blank
        // filler. Interpretation starts with the move from V to N, which follows the item's
        // PICTURE and usage and also de-edits edited items.
        p << "           READ IN-FILE\n"
          << "           MOVE IN-REC TO G" << i << "\n"
          << "           MOVE V" << i << " TO N MOVE N TO W DISPLAY W\n";
    }
    p << "           CLOSE IN-FILE\n"
         "           STOP RUN.\n";
    return p.str();
}

}  // namespace

TEST(GnuCobolReference, GnuCobolReadsWhatTheLibraryWrites) {
    LHCodeTable toFile =
        testtables::numericTable(testtables::side(testtables::Code::Sjis), gnucobolSide());
    auto chars =
        testtables::iconvTable(testtables::Code::Sjis, "CP932", testtables::Code::Sjis, "CP932");
    testtables::Context ctx;
    ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile;
    std::string file;
    for (const auto& c : kWrites) {
        std::string item(static_cast<size_t>(c.length), '\x77');
        const int32_t len = static_cast<int32_t>(std::strlen(c.text));
        // Set anew for each row, so a big-endian row does not affect the ones after it.
        ctx->UnixBinaryMode = c.bigEndian;
        if (c.letter == 'E') {
            // Edited items are converted as characters, which needs a character table in the slot
            // that otherwise holds the numeric one.
            ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &chars->t;
            EXPECT_EQ(
                LHDispToOrg(ctx.get(), c.length, item.data(), len, c.text, c.letter), 0)
                << c.clause;
            // The numeric table goes back at once, because a later row may be a number again.
            ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile;
        } else {
            EXPECT_EQ(LHCharToNumber(ctx.get(), c.length, item.data(), len, c.text, c.sign,
                                     c.letter, c.digits, c.decimals, 0),
                      0)
                << c.clause << " " << c.text;
        }
        // Every record must be exactly kRecord bytes, or all the reads after it would start at the
        // wrong place.
        item.resize(kRecord, ' ');
        file += item;
    }

    const testsupport::ScratchFolder scratch("itemconv-back-");
    const fs::path dir = scratch.path();
    // Binary mode matters because packed and binary items can contain a byte equal to a line feed,
    // which text mode may expand.
    std::ofstream(dir / "OURS.DAT", std::ios::binary) << file;
    std::ofstream(dir / "readback.cob") << readerProgram();
    const PeerRun run = compileAndRun(dir, "readback");
    // The library calls above have been checked by now, so without a compiler just the reading
    // back is left out.
    if (run == PeerRun::NoCompiler) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed; not checked";
    ASSERT_EQ(run, PeerRun::Done) << readAll(dir / "cobc.log");

    // The log holds what DISPLAY printed, and its first line is taken for the first row. Any
    // message ahead of the program's own output would shift all the comparisons.
    std::istringstream shown(readAll(dir / "cobc.log"));
    std::string line;
    for (const auto& c : kWrites) {
        // Too few lines end the test here; going on would compare the remaining rows with a stale
        // or empty line.
        ASSERT_TRUE(std::getline(shown, line)) << c.clause;
        // W has a fixed width of 27 characters, so short values come with leading blanks. For an
        // all-blank line the search finds nothing and the whole line is erased, which then fails
        // the comparison.
        line.erase(0, line.find_first_not_of(' '));
        EXPECT_EQ(line, c.cobolSees) << c.clause << " " << c.text;
    }
}
