// The code converters: built-in rules, code page 932, code table files, user
// definition tables and the codeconv means, checked against glibc iconv and
// Python's cp500 where those are real peers.
#include "select/codeconverter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace {

using editor::CodeConverter;
using editor::CodeConvRequest;
using editor::ConvErrorBlock;
using editor::CreateCodeConverter;

// Pairs each CreateCodeConverter with FreeCodeConverter, also when an ASSERT leaves the test
// early.
struct ConverterDeleter {
    void operator()(CodeConverter* c) const { editor::FreeCodeConverter(c); }
};
using Converter = std::unique_ptr<CodeConverter, ConverterDeleter>;

// Null means the request was refused; the reason is then in e, if the caller gave one.
Converter Build(const CodeConvRequest& r, ConvErrorBlock* e = nullptr) {
    return Converter(CreateCodeConverter(r, e));
}
// Takes the built-in road, with no table folder, user table or codeconv keywords. In these tests 0
// is Shift-JIS, 1 EUC, 2 EBCDIC, 4 JIS and 6 Unicode with the high byte first.
Converter Build(int s, int t) {
    CodeConvRequest r;
    r.source = s;
    r.target = t;
    return Build(r);
}

// The map holds two bytes for each code, high byte first: code 0x8140 lies at index 0x10280 and
// 0x10281.
uint16_t DoubleTarget(const CodeConverter* c, unsigned code) {
    return static_cast<uint16_t>(c->doubleMap[2 * code] << 8 | c->doubleMap[2 * code + 1]);
}
// Same layout as the double map. A one-byte result stands in the high byte, so EBCDIC 'A' reads as
// 0xC100, while a two-byte result fills both.
uint16_t SingleTarget(const CodeConverter* c, unsigned b) {
    return static_cast<uint16_t>(c->singleMap[2 * b] << 8 | c->singleMap[2 * b + 1]);
}

std::filesystem::path Scratch() {
    // Static, so all tests of the process write to the same folder, and a file of the same name is
    // overwritten.
    static std::filesystem::path dir = testsupport::KeptScratchFolder("edsel");
    return dir;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::string path = (Scratch() / name).string();
    // Binary mode lets CR, Ctrl-Z and zero bytes reach the converter as written. The unnamed
    // stream is closed at the end of the statement, so the file is complete before its path is
    // used.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// glibc's conversion of one character; empty when glibc has none.
std::string Glibc(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    char out[16];
    char* ip = const_cast<char*>(in.data());
    char* op = out;
    size_t il = in.size(), ol = sizeof out;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // Input left over counts as a failure too, so a half-read character is not taken for a result.
    if (r == static_cast<size_t>(-1) || il != 0) return {};
    return std::string(out, op);
}

std::string Pair(unsigned code) {
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(CodeConverterBuiltIn, EdgeCases) {
    // Each row gives source, target, code, table, flag and target value. The built-in double-byte
    // rules leave the flag at 0 even where a target exists, so in those rows the target value, 0
    // for none, tells whether the code is mapped. Single bytes have the lowest flag bit set when
    // mapped.
    struct Case {
        int s, t;
        unsigned code;
        bool single;
        uint8_t flag;
        uint16_t target;
    } cases[] = {
        {0, 1, 0x8140, false, 0, 0xA1A1}, {0, 1, 0x889F, false, 0, 0xB0A1},
        {0, 1, 0xEFFC, false, 0, 0xFEFE}, {0, 1, 0xF040, false, 0, 0x0000},
        {1, 0, 0xA1A1, false, 0, 0x8140}, {1, 0, 0xFEFE, false, 0, 0xEFFC},
        {2, 0, 0x4040, false, 0, 0x8140}, {2, 0, 0xA1A1, false, 0, 0x0000},
        {2, 1, 0x4040, false, 0, 0xA1A1}, {2, 5, 0x4040, false, 0, 0x4040},
        {2, 5, 0x5AA1, false, 0, 0x5AA1}, {0, 2, 0x8140, false, 0, 0x4040},
        {1, 5, 0xA1A1, false, 0, 0x4040}, {0, 0, 0x9FFC, false, 0, 0x9FFC},
        {0, 2, 0x41, true, 1, 0xC100},    {0, 2, 0x09, true, 0, 0x0000},
        {0, 1, 0x09, true, 1, 0x0900},    {2, 0, 0xC1, true, 1, 0x4100},
        {2, 5, 0xC1, true, 1, 0xC100},    {2, 0, 0x6A, true, 1, 0x7C00},
        {2, 0, 0x41, true, 0, 0x0000},
        // Half-width katakana stay single bytes of Shift-JIS text, and
        // convert to and from EUC (where they follow SS2) as the same byte;
        // in EUC text the same bytes still start two-byte characters.
        {0, 0, 0xA1, true, 1, 0xA100},    {0, 0, 0xDF, true, 1, 0xDF00},
        {0, 0, 0xA0, true, 0, 0x0000},    {0, 1, 0xB1, true, 1, 0xB100},
        {1, 0, 0xDF, true, 0x81, 0xDF00}, {1, 1, 0xA1, true, 0x81, 0xA100},
        {0, 4, 0xB1, true, 0, 0x0000},    {0, 2, 0xB1, true, 0, 0x0000},
    };
    for (const Case& c : cases) {
        Converter cv = Build(c.s, c.t);
        ASSERT_TRUE(cv);
        SCOPED_TRACE(testing::Message() << c.s << "->" << c.t << " code " << std::hex << c.code);
        if (c.single) {
            EXPECT_EQ(cv->singleFlags[c.code], c.flag);
            EXPECT_EQ(SingleTarget(cv.get(), c.code), c.target);
        } else {
            EXPECT_EQ(cv->doubleFlags[c.code], c.flag);
            EXPECT_EQ(DoubleTarget(cv.get(), c.code), c.target);
        }
    }
}

// A multibyte source marks its lead bytes, so the item conversion takes the
// byte after one as part of the same character; other sources mark none.
TEST(CodeConverterBuiltIn, MultibyteSourcesMarkTheirLeadBytes) {
    // The bytes next to the limits are tested as well: Shift-JIS leads run from 0x81 to 0x9F and
    // from 0xE0 to 0xFC, so 0x80, 0xA1, 0xDF and 0xFD must not be marked. In EUC, 0x8E and 0x8F
    // stay unmarked although they start multibyte codes of their own.
    struct Case {
        int s, t;
        unsigned byte;
        bool lead;
    } cases[] = {
        {0, 0, 0x81, true},  {0, 0, 0x9F, true},  {0, 0, 0xE0, true},  {0, 0, 0xFC, true},
        {0, 1, 0x93, true},  {0, 0, 0x80, false}, {0, 0, 0xA1, false}, {0, 0, 0xDF, false},
        {0, 0, 0xFD, false}, {0, 0, 0x41, false}, {1, 0, 0xA1, true},  {1, 0, 0xFE, true},
        {1, 0, 0x8E, false}, {1, 0, 0x8F, false}, {1, 0, 0x41, false}, {2, 0, 0xC1, false},
        {2, 5, 0x81, false},
    };
    for (const Case& c : cases) {
        Converter cv = Build(c.s, c.t);
        ASSERT_TRUE(cv);
        SCOPED_TRACE(testing::Message() << c.s << "->" << c.t << " byte " << std::hex << c.byte);
        EXPECT_EQ((cv->singleFlags[c.byte] & LH_MAP_LEAD) != 0, c.lead);
    }
}

TEST(CodeConverterBuiltIn, RecordsAndThreeByteTables) {
    Converter euc = Build(1, 1);
    ASSERT_TRUE(euc);
    EXPECT_EQ(euc->source.kind, LH_KIND_EUC);
    EXPECT_EQ(euc->source.ss2, 0x8E);
    EXPECT_EQ(euc->source.ss3, 0x8F);
    ASSERT_NE(euc->tripleMap, nullptr);
    // Three-byte codes are indexed by the two bytes after SS3: 0x8FB0A1 is entry 0xB0A1. EUC to
    // EUC gives it flag 4 and keeps its bytes.
    EXPECT_EQ(euc->tripleFlags[0xB0A1], 4);
    EXPECT_EQ(euc->tripleMap[2 * 0xB0A1], 0xB0);

    Converter ebc = Build(0, 2);
    ASSERT_TRUE(ebc);
    // Neither side is EUC here, so there is no three-byte table.
    EXPECT_EQ(ebc->tripleMap, nullptr);
    EXPECT_EQ(ebc->target.kind, LH_KIND_HOST);
    EXPECT_EQ(ebc->target.width, 1);
    EXPECT_EQ(ebc->target.shiftOut[0], 0x28);
    // Digits, minus and point follow EBCDIC: '0' is 0xF0, '-' is 0x60 and '.' is 0x4B. The
    // substitute 0x6D is the underscore.
    EXPECT_EQ(ebc->target.digitZero, 0xF0);
    EXPECT_EQ(ebc->target.negativeZone[0], 0xD0);
    EXPECT_EQ(ebc->target.minusChar[0], 0x60);
    EXPECT_EQ(ebc->target.decimalPoint, 0x4B);
    EXPECT_EQ(ebc->substitute, 0x6D);
    EXPECT_EQ(ebc->dbSubstitute[0], 0xA2);
    EXPECT_EQ(ebc->source.dbSpace[0], 0x81);
    EXPECT_EQ(ebc->source.positiveZone[1], 0x30);
    // ASCII: GnuCOBOL's negative zone is read too; EBCDIC has only its own.
    EXPECT_EQ(ebc->source.negativeZone[0], 0x50);
    EXPECT_EQ(ebc->source.negativeZone[1], 0x70);
    EXPECT_EQ(ebc->target.negativeZone[1], 0);
}

// Every JIS X 0208 character that glibc assigns converts alike by the
// built-in arithmetic and by glibc, both ways.
TEST(CodeConverterBuiltIn, SjisEucEqualsGlibc) {
    // Both converters are checked from one glibc answer: EUC 0xB0A1 gives Shift-JIS 0x889F, which
    // must convert back to 0xB0A1.
    Converter toEuc = Build(0, 1), toSjis = Build(1, 0);
    ASSERT_TRUE(toEuc && toSjis);
    int compared = 0;
    for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1) {
        for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
            const unsigned euc = b1 << 8 | b2;
            std::string sj = Glibc("SHIFT_JIS", "EUC-JP", Pair(euc));
            if (sj.size() != 2) continue;
            const unsigned sjis = static_cast<uint8_t>(sj[0]) << 8 | static_cast<uint8_t>(sj[1]);
            ASSERT_EQ(DoubleTarget(toSjis.get(), euc), sjis) << std::hex << euc;
            ASSERT_EQ(DoubleTarget(toEuc.get(), sjis), euc) << std::hex << sjis;
            ++compared;
        }
    }
    // JIS X 0208 has 6879 characters. The lower bound makes the test fail if glibc gave few or no
    // answers to compare.
    EXPECT_GT(compared, 6800);
}

TEST(CodeConverterCodePage932, MatchesGlibcCp932ApartFromTheListedDeviations) {
    Converter toUcs = Build(0, 6), fromUcs = Build(6, 0);
    ASSERT_TRUE(toUcs && fromUcs);
    // Shift-JIS to Unicode: glibc's CP932 decode, except the codes glibc
    // leaves unassigned, which stay unmapped here (the U+30FB skip).
    int mapped = 0;
    for (unsigned b1 = 0x81; b1 <= 0xFC; ++b1) {
        // 0xA0 to 0xDF do not lead a two-byte code; half-width katakana lie there as single bytes.
        if (b1 >= 0xA0 && b1 < 0xE0) continue;
        for (unsigned b2 = 0x40; b2 <= 0xFC; ++b2) {
            if (b2 == 0x7F) continue;
            const unsigned code = b1 << 8 | b2;
            std::string u = Glibc("UCS-2BE", "CP932", Pair(code));
            // glibc's U+30FB counts as a real answer just for 0x8145, its own code; for another
            // code it is treated like no mapping.
            if (u.size() != 2 || (u == "\x30\xFB" && code != 0x8145)) {
                EXPECT_EQ(toUcs->doubleFlags[code], 0) << std::hex << code;
                continue;
            }
            const unsigned want = static_cast<uint8_t>(u[0]) << 8 | static_cast<uint8_t>(u[1]);
            ASSERT_EQ(toUcs->doubleFlags[code], 3) << std::hex << code;
            ASSERT_EQ(DoubleTarget(toUcs.get(), code), want) << std::hex << code;
            ++mapped;
        }
    }
    // Guards against both sides mapping next to nothing, which the loop alone would accept.
    EXPECT_GT(mapped, 7000);
    // Unicode to Shift-JIS: glibc's CP932 encode, except where several codes
    // decode to the value (the last one wins here) and the twelve fix-ups.
    const unsigned kFixed[] = {0x222A, 0x2229, 0xFFE2, 0x2220, 0x22A5,
                               0x2261, 0x2252, 0x221A, 0x2235, 0x222B};
    int lastWins = 0;
    for (unsigned u = 0x80; u < 0x10000; ++u) {
        // Takes just the two-byte results; half-width katakana have flag 1 and are checked further
        // down.
        if (fromUcs->doubleFlags[u] != 3) continue;
        const unsigned got = DoubleTarget(fromUcs.get(), u);
        std::string sj = Glibc("CP932", "UCS-2BE", Pair(u));
        ASSERT_EQ(sj.size(), 2u) << std::hex << u;
        const unsigned want = static_cast<uint8_t>(sj[0]) << 8 | static_cast<uint8_t>(sj[1]);
        if (got == want) continue;
        if (std::find(std::begin(kFixed), std::end(kFixed), u) != std::end(kFixed)) continue;
        // CP932 has some characters under more than one code. A different code is accepted only if
        // glibc decodes it back to the same character.
        EXPECT_EQ(Glibc("UCS-2BE", "CP932", Pair(got)), Pair(u)) << std::hex << u;
        ++lastWins;
    }
    EXPECT_GT(lastWins, 0);
    // The loop lets the listed fix-ups differ from glibc without checking their value, so exact
    // codes are pinned here.
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0x222A), 0x81BE);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0xFFE2), 0x81CA);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0x30FB), 0x8145);
    // Half-width katakana toward Shift-JIS are its single bytes.
    EXPECT_EQ(fromUcs->doubleFlags[0xFF61], 1);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0xFF61), 0xA100);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0xFF9F), 0xDF00);
    // Single bytes: Unicode rule toward Unicode, general rule from it.
    EXPECT_EQ(toUcs->singleFlags['A'], 3);
    EXPECT_EQ(SingleTarget(toUcs.get(), 'A'), 0x0041);
    EXPECT_EQ(fromUcs->singleFlags['A'], 1);
    EXPECT_EQ(SingleTarget(fromUcs.get(), 'A'), 0x4100);
}

// The EBCDIC single-byte rules equal Python's cp500 on the printable ASCII
// characters, but for the vertical bar, which cp500 puts at 0xBB (0x6A is
// the broken bar there).
TEST(CodeConverterBuiltIn, EbcdicSingleBytesEqualPythonCp500) {
    FILE* p = popen(
        "python3 -c \"import sys; sys.stdout.write(''.join('%02X' % c for c in "
        "bytes(range(0x20, 0x7F)).decode('ascii').encode('cp500')))\" 2>/dev/null",
        "r");
    ASSERT_NE(p, nullptr);
    char buf[512] = {};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    // 95 characters give 190 hex digits. Another length means Python or its codec did not answer,
    // and the test is skipped, not failed.
    if (n != 2 * 95) GTEST_SKIP() << "python3 with cp500 is not available";
    Converter toEbc = Build(0, 2), fromEbc = Build(2, 0);
    ASSERT_TRUE(toEbc && fromEbc);
    for (unsigned c = 0x20; c < 0x7F; ++c) {
        // Two digits for each character from 0x20 on: 'A' (0x41) is at position 2 * 33 = 66.
        unsigned e =
            static_cast<unsigned>(std::stoul(std::string(buf + 2 * (c - 0x20), 2), nullptr, 16));
        // The bar is checked toward EBCDIC only and leaves out the way back, since 0xBB is not its
        // code here.
        if (c == '|') {
            EXPECT_EQ(e, 0xBBu);
            EXPECT_EQ(SingleTarget(toEbc.get(), c), 0x6A00);
            continue;
        }
        EXPECT_EQ(SingleTarget(toEbc.get(), c), e << 8) << char(c);
        EXPECT_EQ(SingleTarget(fromEbc.get(), e), c << 8) << char(c);
    }
    int defined = 0;
    for (int b = 0; b < 256; ++b) defined += fromEbc->singleFlags[b] == 1;
    // The 95 printable ASCII characters account for every byte with flag 1; control codes have no
    // built-in rule from EBCDIC.
    EXPECT_EQ(defined, 95);
}

// Builds with a user table and packs the outcome into one string, so that a case is one
// comparison: flag and target of 0x8140, then of 'A', or the error code and line. Each call
// rewrites the same file, which works because the table is read while the converter is built.
std::string Request(int s, int t, const std::string& table) {
    CodeConvRequest r;
    r.source = s;
    r.target = t;
    r.userTablePath = WriteFile("Usertbl.def", table);
    ConvErrorBlock e;
    Converter cv = Build(r, &e);
    if (!cv) return "error " + std::to_string(e.code) + " line " + std::to_string(e.number);
    char out[32];
    std::snprintf(out, sizeof out, "%02X %04X %02X %04X", cv->doubleFlags[0x8140],
                  DoubleTarget(cv.get(), 0x8140), cv->singleFlags['A'],
                  SingleTarget(cv.get(), 'A'));
    return out;
}

TEST(CodeConverterUserTable, SyntaxAndSections) {
    // The untouched built-in answer is "00 4040 01 C100", so a case shows at once whether its
    // lines took effect. A mapping to two bytes raises the flag to 03, and NO clears both flag and
    // target. Syntax errors give 502 with the line counted from 1, section line included.
    struct Case {
        const char* table;
        const char* result;  // Shift-JIS to EBCDIC: 0x8140 flag/target, 'A' flag/target
    } cases[] = {
        {"", "00 4040 01 C100"},
        {"# ASCI EBCD\n 8140 : NO\n", "00 0000 01 C100"},
        {"# EBCD ASCI\n 8140 : NO\n", "00 4040 01 C100"},  // the source is "NO"
        // A "NO" source does nothing, also beside a target its code refuses.
        {"# EBCD ASCI\n 8EA1A1 : NO\n c2:41\n", "00 4040 01 C200"},
        {"# EBCD ASCI\n NO : 8140\n", "00 0000 01 C100"},  // reversed section
        {"#asci   ebcd  \n 41:c2\n", "00 4040 01 C200"},   // names and digits in any case
        {"# ASCI EBCD\n 8140:4141\n", "03 4141 01 C100"},
        {"# ASCI EBCD\n 41 : 4142\n", "00 4040 03 4142"},
        {"# ASCI EBCD\n 8140\n", "00 4040 01 C100"},  // a left side alone
        {"* comment\n\n# ASCI EBCD\r\n 8140:4141\r\n", "03 4141 01 C100"},
        {" 8140:4141\n", "00 4040 01 C100"},             // before any section
        {"# EUC KVFA\n 8140:zz\n", "00 4040 01 C100"},   // not checked where not applying
        {"# ASCI EBCD\n 8140:4141", "03 4141 01 C100"},  // last line without line end
        {"# ASCI EBCD\n 8140:\n", "error 502 line 2"},
        {"# ASCI EBCD\nX 8140:4141\n", "error 502 line 2"},
        {"# ASCI\n", "error 502 line 1"},
        {"# ASCII EBCD\n", "error 502 line 1"},
        {"# ASCI EBCD X\n", "error 502 line 1"},
        {"# ASCI EBCD\n 8140:414\n", "error 502 line 2"},
        {"# ASCI EBCD\n 8140:4141424\n", "error 502 line 2"},
        {"# ASCI EBCD\n 814041:4141\n", "error 502 line 2"},  // three bytes for Shift-JIS
        {"# ASCI EBCD\n 8140:4141 x\n", "error 502 line 2"},
        {"# ASCI EBCD\n 8140:4141\x1a 8140:NO\n", "03 4141 01 C100"},  // Ctrl-Z ends the file
    };
    for (const Case& c : cases) EXPECT_EQ(Request(0, 2, c.table), c.result) << c.table;
}

TEST(CodeConverterUserTable, LongLinesAreReadWholeUpToTheirBound) {
    // A mapping after 300 spaces is one line, not a cut line and a second one.
    std::string table = "# ASCI EBCD\n" + std::string(300, ' ') + "8140:4141\n";
    EXPECT_EQ(Request(0, 2, table), "03 4141 01 C100");
    std::string tooLong =
        "# ASCI EBCD\n" + std::string(editor::kUserTableLineMax, ' ') + "8140:4141\n";
    // A line above kUserTableLineMax is refused as a syntax error, not shortened.
    EXPECT_EQ(Request(0, 2, tooLong), "error 502 line 2");
}

TEST(CodeConverterUserTable, KindsOfCodes) {
    // EUC: SS2 katakana become single bytes, SS3 codes three-byte entries.
    CodeConvRequest r;
    r.source = 1;
    r.target = 0;
    r.userTablePath = WriteFile("euc.def", "# EUC ASCI\n 8EB1:B2\n 8FB0A1:889F\n A1A1:NO\n");
    Converter cv = Build(r);
    ASSERT_TRUE(cv);
    // The entry serves the byte after SS2; the byte itself still starts a
    // two-byte character of EUC text.
    EXPECT_EQ(cv->singleFlags[0xB1], LH_MAP_PRESENT | LH_MAP_LEAD);
    EXPECT_EQ(SingleTarget(cv.get(), 0xB1), 0xB200);
    // Flag 3 marks the mapping from the table, where the EUC to EUC rule gave 4. The target 0x889F
    // lies in the map high byte first.
    EXPECT_EQ(cv->tripleFlags[0xB0A1], 3);
    EXPECT_EQ(cv->tripleMap[2 * 0xB0A1], 0x88);
    // NO clears the built-in mapping of 0xA1A1, which would be 0x8140.
    EXPECT_EQ(cv->doubleFlags[0xA1A1], 0);
    EXPECT_EQ(DoubleTarget(cv.get(), 0xA1A1), 0);
    // Toward EUC a three-byte target sets the three-byte flag.
    r.source = 0;
    r.target = 1;
    r.userTablePath = WriteFile("euc2.def", "# ASCI EUC\n 889F:8FB0A1\n 41:8EB1\n");
    cv = Build(r);
    ASSERT_TRUE(cv);
    // 7 is 3 for a mapping plus 4 for the three-byte target. The map keeps only the two bytes
    // after 0x8F, so the flag alone tells that SS3 belongs before them.
    EXPECT_EQ(cv->doubleFlags[0x889F], 7);
    EXPECT_EQ(DoubleTarget(cv.get(), 0x889F), 0xB0A1);
    EXPECT_EQ(cv->singleFlags['A'], 1);
    // SS2 is dropped in the same way: 8EB1 is stored as the single byte 0xB1.
    EXPECT_EQ(SingleTarget(cv.get(), 'A'), 0xB100);
    // Refused codes.
    for (const char* line : {" 8E:41\n", " 8F:41\n", " 8FA1:41\n", " B0A1A1:41\n"}) {
        // The lines name, in turn, SS2 alone, SS3 alone, SS3 with one byte, and three bytes that
        // do not start with SS3.
        r.source = 1;
        r.target = 0;
        r.userTablePath = WriteFile("euc3.def", std::string("# EUC ASCI\n") + line);
        ConvErrorBlock e;
        EXPECT_FALSE(Build(r, &e)) << line;
        EXPECT_EQ(e.code, 502) << line;
    }
    // Unicode: two bytes only; 00xx below 0x80 is the single byte xx.
    r.source = 6;
    r.target = 0;
    r.userTablePath = WriteFile("ucs.def", "# UCS ASCI\n 0041:8260\n 3042:82A0\n");
    cv = Build(r);
    ASSERT_TRUE(cv);
    // 0041 went to the entry of the single byte 'A'. Its target has two bytes, hence flag 3 in
    // place of the built-in 1.
    EXPECT_EQ(cv->singleFlags['A'], 3);
    EXPECT_EQ(SingleTarget(cv.get(), 'A'), 0x8260);
    EXPECT_EQ(DoubleTarget(cv.get(), 0x3042), 0x82A0);
    r.userTablePath = WriteFile("ucs2.def", "# UCS2 ASCI\n 41:41\n");
    ConvErrorBlock e;
    EXPECT_FALSE(Build(r, &e));
    EXPECT_EQ(e.code, 502);
}

TEST(CodeConverterUserTable, MissingFileAndMessages) {
    CodeConvRequest r;
    r.source = 0;
    r.target = 1;
    r.userTablePath = (Scratch() / "none.def").string();
    ConvErrorBlock e;
    EXPECT_FALSE(Build(r, &e));
    EXPECT_EQ(e.code, 501);
    char text[512];
    editor::FormatConvError(e, text, sizeof text);
    EXPECT_EQ(std::string(text),
              "Cannot find the user definition conversion table file.\nFile: " + r.userTablePath);
    // The size counts the terminator: 11 leaves room for ten characters.
    editor::FormatConvError(e, text, 11);
    EXPECT_STREQ(text, "Cannot fin");
    ConvErrorBlock syntax;
    syntax.code = 502;
    syntax.number = 7;
    std::strcpy(syntax.text2, "u.def");
    editor::FormatConvError(syntax, text, sizeof text);
    EXPECT_STREQ(text, "Syntax error in user definition conversion table.\nFile: u.def\nLine:7");
}

// A code table file of two codes: signature, two headers and two blocks.
std::string TableFile(const char* signature, uint8_t firstKind, uint8_t secondKind) {
    // A signature area of 8 bytes and two headers of 124 put the first block at 256. Each block
    // starts with 256 single flags, 512 bytes of single map, 65536 double flags and 131072 bytes
    // of double map; the other 196608 of its 393984 bytes stay zero here.
    std::string f(8 + 2 * 124 + 2 * 393984, '\0');
    std::memcpy(f.data(), signature, std::strlen(signature));
    f[8] = static_cast<char>(firstKind);
    // Byte 36 of a header is the substitute. The two values differ, so a test can tell which
    // header was used.
    f[8 + 36] = 0x11;
    f[132] = static_cast<char>(secondKind);
    f[132 + 36] = 0x22;
    for (int block = 0; block < 2; ++block) {
        // Block 0 serves the forward direction and block 1 the way back.
        const size_t at = 256 + static_cast<size_t>(block) * 393984;
        f[at + 'A'] = 1;  // single flag of 'A'
        f[at + 256 + 2 * 'A'] = static_cast<char>(block ? 0x41 : 0xC1);
        f[at + 768 + 0x8140] = 3;  // double flag
        f[at + 768 + 65536 + 2 * 0x8140] = static_cast<char>(block ? 0x81 : 0x40);
    }
    return f;
}

TEST(CodeConverterTableFile, NameDirectionAndErrors) {
    // The closing slash is needed, since the path expected below is folder and file name with
    // nothing put between them.
    const std::string folder = (Scratch() / "tables").string() + "/";
    std::filesystem::create_directories(folder);
    CodeConvRequest r;
    r.tableFolder = folder;
    r.source = 0;
    r.target = 9;
    // For code 9 the ID supplies its half of the file name, which gives ASCIEBCD.TBL.
    r.targetCodeId = "EBCD";
    ConvErrorBlock e;
    EXPECT_FALSE(Build(r, &e));
    EXPECT_EQ(e.code, 101);
    EXPECT_EQ(std::string(e.text2), folder + "ASCIEBCD.TBL");

    std::ofstream(folder + "ASCIEBCD.TBL", std::ios::binary) << TableFile("2", 1, 3);
    Converter forward = Build(r, &e);
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->source.kind, 1);
    // Forward, the substitute comes from the second header, the one of the target.
    EXPECT_EQ(forward->substitute, 0x22);
    EXPECT_EQ(SingleTarget(forward.get(), 'A'), 0xC100);
    // The same file serves the opposite direction: EBCD to ASCI still uses ASCIEBCD.TBL, with the
    // headers and the block changed over.
    r.source = 9;
    r.sourceCodeId = "EBCD";
    r.target = 0;
    Converter back = Build(r, &e);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->source.kind, 3);
    EXPECT_EQ(back->substitute, 0x11);
    EXPECT_EQ(SingleTarget(back.get(), 'A'), 0x4100);  // block 2
    EXPECT_EQ(DoubleTarget(back.get(), 0x8140), 0x8100);

    // EBCDIC to UCS-2 goes through the table file "EBCDUCSB.TBL"; the kind of
    // the little-endian side becomes 8.
    std::ofstream(folder + "EBCDUCSB.TBL", std::ios::binary) << TableFile("2", 3, 4);
    r.source = 2;
    r.target = 3;
    Converter ucs = Build(r, &e);
    ASSERT_TRUE(ucs);
    EXPECT_EQ(ucs->target.kind, LH_KIND_UCS2_LE2);

    // A wrong signature gives 102, a file cut short at 5000 bytes gives 103.
    struct Bad {
        std::string bytes;
        int code;
    } bad[] = {{TableFile("3", 1, 3), 102}, {TableFile("2", 1, 3).substr(0, 5000), 103}};
    for (const Bad& b : bad) {
        std::ofstream(folder + "ASCIEBCD.TBL", std::ios::binary | std::ios::trunc) << b.bytes;
        r.source = 0;
        r.target = 9;
        EXPECT_FALSE(Build(r, &e));
        EXPECT_EQ(e.code, b.code);
    }
    r.targetCodeId = "EBCDX";
    EXPECT_FALSE(Build(r, &e));
    EXPECT_EQ(e.code, 900);
    char text[256];
    editor::FormatConvError(e, text, sizeof text);
    EXPECT_STREQ(text, "Mistakes in the specifications of Conversion target code ID.(\"EBCDX\").");
}

// codeconv through its test double over glibc iconv.
class CodeConverterIconv : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the library the tests are skipped; fake_ then stays null, which TearDown allows
        // for.
        if (!std::filesystem::exists(FAKE_CODECONV_DIR "codeconv.so"))
            GTEST_SKIP() << "the codeconv test double is not built";
        // The registry is kept in a scratch folder, so a real installation is neither read nor
        // changed.
        static std::string reg = testsupport::KeptScratchFolder("edreg");
        plat::registry_set_folder(reg);
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\TRANZO\\Tranzo", key),
                  plat::kRegSuccess);
        // insdir leads the converter to the test double, and ver gives a level that it accepts.
        ASSERT_EQ(plat::reg_set_string(key, "insdir", FAKE_CODECONV_DIR), plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "ver", "V2.1L00"), plat::kRegSuccess);
        // Opening the same file again yields the same loaded instance, so what is set through this
        // handle also holds for the converter's use of the library.
        fake_ = dlopen(FAKE_CODECONV_DIR "codeconv.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(fake_, nullptr) << dlerror();
        // Reset comes first, so settings of an earlier test do not carry over.
        reinterpret_cast<void (*)()>(dlsym(fake_, "fake_codeconv_reset"))();
        reinterpret_cast<void (*)(const char*, int)>(dlsym(fake_, "fake_codeconv_set"))("glibc", 1);
    }
    void TearDown() override {
        plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRANZO\\Tranzo");
        if (fake_) dlclose(fake_);
    }
    static CodeConvRequest Iconv(int s, int t, const char* from, const char* to) {
        CodeConvRequest r;
        r.source = s;
        r.target = t;
        r.iconv = 1;
        r.sourceKeyword = from;
        r.targetKeyword = to;
        return r;
    }
    void* fake_ = nullptr;
};

TEST_F(CodeConverterIconv, UnicodeToShiftJisAsCp932WithFixUps) {
    ConvErrorBlock e;
    Converter cv = Build(Iconv(6, 0, "UCS2", "sjisms"), &e);
    ASSERT_TRUE(cv) << e.code << " " << e.text1;
    EXPECT_EQ(cv->doubleFlags[0x3042], 3);
    EXPECT_EQ(DoubleTarget(cv.get(), 0x3042), 0x82A0);
    // The fix-ups apply on this road as well, with the same code as the built-in converter gives.
    EXPECT_EQ(DoubleTarget(cv.get(), 0x222A), 0x81BE);
    EXPECT_EQ(DoubleTarget(cv.get(), 0xFF3F), 0x8151);  // the substitute's own code
    EXPECT_EQ(DoubleTarget(cv.get(), 0xFF61), 0xA100);
    EXPECT_EQ(cv->doubleFlags[0xFF61], 1);
}

TEST_F(CodeConverterIconv, ShiftJisToEucEqualsTheBuiltInRules) {
    ConvErrorBlock e;
    Converter viaIconv = Build(Iconv(0, 1, "sjis", "S90"), &e);
    ASSERT_TRUE(viaIconv) << e.code << " " << e.text1;
    Converter builtIn = Build(0, 1);
    int same = 0;
    for (unsigned b1 = 0x81; b1 < 0xF0; ++b1) {
        for (unsigned b2 = 0x40; b2 <= 0xFC; ++b2) {
            const unsigned code = b1 << 8 | b2;
            // Codes that codeconv did not map are left out; the count below keeps that from
            // emptying the test.
            if (viaIconv->doubleFlags[code] != 3) continue;
            ASSERT_EQ(DoubleTarget(viaIconv.get(), code), DoubleTarget(builtIn.get(), code))
                << std::hex << code;
            ++same;
        }
    }
    EXPECT_GT(same, 6800);
}

// JIS output and input follow the escape sequences; half-width katakana
// from Unicode have no rule toward JIS and stay unmapped.
TEST_F(CodeConverterIconv, JisFollowsItsEscapes) {
    ConvErrorBlock e;
    Converter toJis = Build(Iconv(0, 4, "sjis", "JIS"), &e);
    ASSERT_TRUE(toJis) << e.code << " " << e.text1;
    EXPECT_EQ(toJis->doubleFlags[0x889F], 3);
    // The result holds no escape bytes: 0x3021 is the EUC code 0xB0A1 less 0x8080.
    EXPECT_EQ(DoubleTarget(toJis.get(), 0x889F), 0x3021);
    EXPECT_EQ(DoubleTarget(toJis.get(), 0xEAA4), 0x7426);
    EXPECT_EQ(toJis->doubleFlags[0x8740], 0);  // not in JIS X 0208: substituted, skipped
    EXPECT_EQ(DoubleTarget(toJis.get(), 0x8741), 0);
    // U+4E9C is the character of Shift-JIS 0x889F, so both sources must give 0x3021.
    Converter fromUcs = Build(Iconv(6, 4, "UCS2", "JIS"), &e);
    ASSERT_TRUE(fromUcs) << e.code << " " << e.text1;
    EXPECT_EQ(fromUcs->doubleFlags[0x4E9C], 3);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0x4E9C), 0x3021);
    EXPECT_EQ(fromUcs->doubleFlags[0xFF61], 0);
    EXPECT_EQ(DoubleTarget(fromUcs.get(), 0xFF61), 0);
}

TEST_F(CodeConverterIconv, EucThreeByteCodesToUnicode) {
    ConvErrorBlock e;
    Converter cv = Build(Iconv(1, 6, "U90", "UCS2"), &e);
    ASSERT_TRUE(cv) << e.code << " " << e.text1;
    EXPECT_EQ(DoubleTarget(cv.get(), 0xA4A2), 0x3042);
    EXPECT_EQ(DoubleTarget(cv.get(), 0x8EB1), 0xFF71);
    // JIS X 0212 0x3021 is U+4E02.
    ASSERT_NE(cv->tripleMap, nullptr);
    // Entry 0xB0A1 is 0x3021 with 0x8080 added, the two bytes after SS3.
    EXPECT_EQ(cv->tripleFlags[0xB0A1], 3);
    EXPECT_EQ(cv->tripleMap[2 * 0xB0A1] << 8 | cv->tripleMap[2 * 0xB0A1 + 1], 0x4E02);
}

TEST_F(CodeConverterIconv, LevelOfTheInstalledLibrary) {
    // The level asked for is V2.1L00. A lower one is refused, an equal or higher one accepted, and
    // case makes no difference.
    struct Case {
        const char* installed;
        int answer;
    } cases[] = {{"V2.0L10", 0}, {"V2.1L00", 1}, {"V3.0L10", 1}, {"v2.1l00", 1}};
    for (const Case& c : cases) {
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\TRANZO\\Tranzo", key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "ver", c.installed), plat::kRegSuccess);
        std::string level = "V2.1L00";
        EXPECT_EQ(editor::GetIconvLevel(&level), c.answer) << c.installed;
        if (c.answer) {
            // On success the string passed in holds the installed level, spelled as in the
            // registry.
            EXPECT_EQ(level, c.installed);
        }
    }
    std::string none;
    EXPECT_EQ(editor::GetIconvLevel(&none), 1);
    // With the key gone there is no level to read, and the answer turns to 0.
    plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRANZO\\Tranzo");
    none.clear();
    EXPECT_EQ(editor::GetIconvLevel(&none), 0);
}

TEST_F(CodeConverterIconv, RefusedPairs) {
    ConvErrorBlock e;
    // 111 refuses the pair of keywords itself, and the message repeats both as given.
    EXPECT_FALSE(Build(Iconv(0, 5, "sjisms", "Kvfkana"), &e));
    EXPECT_EQ(e.code, 111);
    char text[256];
    editor::FormatConvError(e, text, sizeof text);
    EXPECT_STREQ(text,
                 "Cannot convert as per TRANZO using specfied keyword.\nConversion Object:sjisms "
                 "Conversion Target:Kvfkana");
    EXPECT_FALSE(Build(Iconv(6, 8, "UCS2", "UCS2"), &e));
    EXPECT_EQ(e.code, 111);
    plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRANZO\\Tranzo");
    // The same request succeeds in the Shift-JIS to EUC test; only the missing key makes it fail
    // here, and text1 names the step.
    EXPECT_FALSE(Build(Iconv(0, 1, "sjis", "S90"), &e));
    EXPECT_EQ(e.code, 400);
    EXPECT_STREQ(e.text1, "get registry");
}

}  // namespace
