// Code-set descriptors, context set-up, the built-in tables and the user
// conversion-table file.
#include "convcodes/codetables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convcodes/jiscodes.h"
#include "platform/files.h"
#include "platform/globalmem.h"
#include "test_support.h"
#include "testsupport/read_failure.h"

using namespace codestest;

namespace {

TEST(CodeSetDesc, RowsOfTheDescriptorTable) {
    struct Row {
        int32_t index;
        // The kind is numbered apart from the index: index 2 has kind 3 and index 10 has kind 16.
        // In these rows family 1 goes with the EBCDIC space 40 and zero F0, family 2 with 20 and
        // 30.
        uint8_t kind, family, space;
        const char* dbSpace;
        const char* kanjiIn;
        uint8_t zero, point, substitute;
        const char* dbSubstitute;
    };
    // Double-byte values are held high byte first even for index 3, UCS-2 little-endian: its space
    // is 0020 here, though padded output of that code carries 2000. In row 4 the kanji-in bytes
    // 2442 are the part of the JIS escape 1B2442 that follows ESC.
    const Row rows[] = {
        {0, 1, 2, 0x20, "2020", "0000", 0x30, '.', '_', "5F00"},
        {1, 2, 2, 0x20, "2020", "0000", 0x30, '.', '_', "5F00"},
        {2, 3, 1, 0x40, "4040", "0000", 0xF0, 0x4B, 0x6D, "6D00"},
        {3, 4, 2, 0x20, "0020", "0000", 0x30, '.', '_', "005F"},
        {4, 5, 2, 0x20, "2121", "2442", 0x30, '.', '_', "2223"},
        {5, 6, 1, 0x40, "4040", "0000", 0xF0, 0x4B, 0x6D, "6D00"},
        {8, 9, 2, 0x20, "0020", "0000", 0x30, '.', '_', "005F"},
        {10, 16, 1, 0x40, "4040", "0E00", 0xF0, 0x4B, 0x6D, "44EA"},
        {11, 17, 1, 0x40, "A1A1", "0A42", 0xF0, 0x4B, 0x6D, "A2A3"},
        {13, 19, 1, 0x40, "4F4F", "3F75", 0xF0, 0x4B, 0x6D, "7F7B"},
        {14, 20, 2, 0x20, "2020", "0000", 0x30, '.', '_', "5F00"},
        {16, 21, 1, 0x40, "4040", "0000", 0xF0, 0x4B, 0x6D, "6D00"},
    };
    for (const Row& r : rows) {
        CodeSetDesc d{};
        GetCodeSetDesc(r.index, &d);
        SCOPED_TRACE(r.index);
        EXPECT_EQ(d.set.kind, r.kind);
        EXPECT_EQ(d.set.family, r.family);
        EXPECT_EQ(d.set.space, r.space);
        EXPECT_EQ(ToHex(Bytes(d.set.dbSpace, d.set.dbSpace + 2)), r.dbSpace);
        EXPECT_EQ(ToHex(Bytes(d.set.kanjiIn, d.set.kanjiIn + 2)), r.kanjiIn);
        EXPECT_EQ(d.set.zero, r.zero);
        EXPECT_EQ(d.set.point, r.point);
        EXPECT_EQ(d.substitute, r.substitute);
        EXPECT_EQ(ToHex(Bytes(d.dbSubstitute, d.dbSubstitute + 2)), r.dbSubstitute);
    }
    CodeSetDesc ebcdic{};
    GetCodeSetDesc(2, &ebcdic);
    // Positive zoned signs are the zones C and F, positive packed signs the nibbles C and F, and
    // 60 is the EBCDIC minus. Entries that are not used stay zero.
    EXPECT_EQ(ToHex(Bytes(ebcdic.set.posZones, ebcdic.set.posZones + 4)), "C0F00000");
    EXPECT_EQ(ebcdic.set.negSigns[0], 0x60);
    EXPECT_EQ(ToHex(Bytes(ebcdic.set.posPacked, ebcdic.set.posPacked + 4)), "0C0F0000");

    CodeSetDesc untouched;
    // The pattern shows whether the call wrote anything. Index 9, which the job code for named
    // host codes gives, has no row of its own, and the descriptor must be left as it was.
    std::memset(&untouched, 0xAB, sizeof untouched);
    GetCodeSetDesc(9, &untouched);
    EXPECT_EQ(untouched.set.kind, 0xAB);
}

TEST(CodeTables, ParseDecimal64) {
    struct Row {
        const char* text;
        uint64_t value;
        int ok;
    };
    // Blanks around the digits are allowed, and blank text counts as a valid 0. The limit is 18
    // digits: 19 are refused even where the number would fit 64 bits, so the sum cannot overflow.
    const Row rows[] = {
        {"932", 932, 1},           {"  1252  ", 1252, 1},   {"", 0, 1},
        {"   ", 0, 1},             {"12a", 0, 0},           {"-1", 0, 0},
        {"12 3", 0, 0},            {"999999999999999999", 999999999999999999ull, 1},
        {"1000000000000000000", 0, 0},
    };
    for (const Row& r : rows) {
        // Neither 0 nor 1, so a call that forgets to store its verdict fails the check.
        int ok = -1;
        EXPECT_EQ(ParseDecimal64(r.text, &ok), r.value) << r.text;
        EXPECT_EQ(ok, r.ok) << r.text;
    }
    // The caller may pass null when it does not need the verdict.
    EXPECT_EQ(ParseDecimal64("77", nullptr), 77u);
}

TEST(CodeTables, JobCodesGiveTableIndexes) {
    struct Row {
        int32_t code;
        const char* name;
        int32_t result;
        int32_t index;
    };
    // Result -1 is an unknown job code or host name, and host names must be in upper case. 252 is
    // a code page name that gives no usable number, and 253 a number whose code page does not
    // exist. 4294967296 is 2 to the power of 32: cut to 32 bits it would turn into 0, so it has to
    // be refused before that. Empty text parses as 0 but is refused here as well.
    const Row rows[] = {
        {0, nullptr, 0, 0},  {1, nullptr, 0, 1},    {2, nullptr, 0, 2},   {3, "IBM", 0, 9},
        {3, "JIPE", 0, 9},   {3, "ibm", -1, 0},     {3, "ABCD", -1, 0},   {4, nullptr, 0, 3},
        {5, nullptr, 0, 4},  {6, nullptr, 0, 5},    {7, nullptr, 0, 6},   {8, nullptr, 0, 7},
        {9, nullptr, 0, 8},  {10, nullptr, 0, 14},  {11, "932", 0, 15},   {11, "1252", 0, 15},
        {11, "65001", 0, 15}, {11, "x12", 252, 0},  {11, "4294967296", 252, 0},
        {11, "", 252, 0},    {11, "4711", 253, 0},  {12, nullptr, -1, 0}, {-1, nullptr, -1, 0},
    };
    for (const Row& r : rows) {
        int32_t index = 0;
        // The name is null in many rows, and a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::to_string(r.code) + " " + (r.name ? r.name : "-"));
        EXPECT_EQ(CodeTableIndexForJob(r.code, r.name, &index), r.result);
        // The index has a meaning only after result 0, so it is left unchecked for the refused
        // rows.
        if (r.result == 0) {
            EXPECT_EQ(index, r.index);
        }
    }
    EXPECT_EQ(ProbeCodePage(28591), 1);
    EXPECT_EQ(ProbeCodePage(4711), 0);
}

TEST(CodeTables, ErrorTexts) {
    CodeConvError e{};
    char buf[300];
    // The meaning of the number depends on the code: for 200 and 300 it is a system error, for 502
    // the line in the table file, and for 501 it does not appear in the text.
    SetCodeConvError(&e, 200, 5, "CreateFile", "/t/a.tbl");
    FormatCodeConvError(&e, buf, sizeof buf);
    EXPECT_STREQ(buf, "File I/O error. \nFile: /t/a.tbl\nAPI:CreateFile, Error code:5");
    SetCodeConvError(&e, 300, 8, nullptr, nullptr);
    FormatCodeConvError(&e, buf, sizeof buf);
    EXPECT_STREQ(buf, "Memory allocation error.Error code:8");
    SetCodeConvError(&e, 501, 0, nullptr, "x.tbl");
    FormatCodeConvError(&e, buf, sizeof buf);
    EXPECT_STREQ(buf, "Cannot find the user definition conversion table file.\nFile: x.tbl");
    SetCodeConvError(&e, 502, 12, nullptr, "x.tbl");
    FormatCodeConvError(&e, buf, sizeof buf);
    EXPECT_STREQ(buf, "Syntax error in user definition conversion table.\nFile: x.tbl\nLine:12");
    // A short buffer gets the first size - 1 characters.
    FormatCodeConvError(&e, buf, 7);
    EXPECT_STREQ(buf, "Syntax");
    // Texts longer than the record's fields are cut, never overrun.
    std::string longPath(1000, 'p'), longApi(100, 'a');
    SetCodeConvError(&e, 200, 1, longApi.c_str(), longPath.c_str());
    EXPECT_EQ(std::strlen(e.object), sizeof e.object - 1);
    EXPECT_EQ(std::strlen(e.api), sizeof e.api - 1);
    // Null stands for an empty text. It also has to clear the long strings left by the call
    // before, since the record is used again.
    SetCodeConvError(&e, 200, 1, nullptr, nullptr);
    EXPECT_STREQ(e.api, "");
    EXPECT_STREQ(e.object, "");
}

TEST(CodeTables, ContextDescriptorsAndFillCharacters) {
    auto ctx = MakeContext(kCodeIndexEuc, kCodeIndexEbcdic);
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->in.set.kind, kCodeKindEuc);
    // The single shifts are set for EUC only. 8E leads a half-width katakana and 8F a three-byte
    // character; the EBCDIC side has 0.
    EXPECT_EQ(ctx->in.ss2, 0x8E);
    EXPECT_EQ(ctx->in.ss3, 0x8F);
    EXPECT_EQ(ctx->out.set.kind, kCodeKindEbcdic);
    EXPECT_EQ(ctx->out.ss2, 0);
    EXPECT_EQ(ctx->out.substitute, 0x6D);
    EXPECT_NE(ctx->tripleOut, nullptr);  // kept for EUC input
    // The second argument picks the side: 1 gives the character in the input code, 0 in the output
    // code. A space is thus 20 for EUC and 40 for EBCDIC.
    EXPECT_EQ(MapFillChar(ctx.get(), 1, ' '), 0x20);
    EXPECT_EQ(MapFillChar(ctx.get(), 0, ' '), 0x40);
    EXPECT_EQ(MapFillChar(ctx.get(), 0, '0'), 0xF0);
    // A character that has no place as a fill gives 0 on both sides.
    EXPECT_EQ(MapFillChar(ctx.get(), 1, 0x01), 0);
    EXPECT_EQ(MapFillChar(ctx.get(), 0, 0x01), 0);
    EXPECT_EQ(MapFillChar(ctx.get(), 1, 0x09), 0x09);  // a TAB separator
    // 05 is the EBCDIC TAB. The conversion table toward EBCDIC leaves TAB undefined, so a
    // separator must be mapped here and not through that table.
    EXPECT_EQ(MapFillChar(ctx.get(), 0, 0x09), 0x05);

    auto sjis = MakeContext(kCodeIndexAscii, kCodeIndexAscii);
    EXPECT_EQ(sjis->tripleOut, nullptr);
    EXPECT_EQ(sjis->tripleFlags, nullptr);

    auto host = MakeContext(kCodeIndexHost, kCodeIndexAscii, nullptr, "KEIS");
    EXPECT_EQ(host->in.set.kind, kCodeKindKeis);
    // The host index alone does not tell the code. The name picks the descriptor, here the one
    // whose double-byte space is A1A1.
    EXPECT_EQ(ToHex(Bytes(host->in.set.dbSpace, host->in.set.dbSpace + 2)), "A1A1");
}

TEST(CodeTables, MemoryFailureIsError300) {
    // Fails the first allocation, then the second, up to the seventh, so that each step of the
    // set-up is broken once. EUC input is used because it needs the three-byte tables too. If the
    // set-up came to need fewer than seven allocations, the last rounds would build a context and
    // fail the test.
    for (uint32_t nth = 1; nth <= 7; ++nth) {
        CodeConvError e{};
        plat::global_fail_allocation(nth);
        auto ctx = MakeContext(kCodeIndexEuc, kCodeIndexAscii, nullptr, nullptr, nullptr, &e);
        // Switched off before the checks, so that the failure cannot reach a context built later.
        plat::global_fail_allocation(0);
        EXPECT_FALSE(ctx) << nth;
        EXPECT_EQ(e.code, 300) << nth;
        // 8 is the Windows code for too little memory.
        EXPECT_EQ(e.number, 8) << nth;
    }
}

TEST(CodeTables, SingleByteTables) {
    // EBCDIC to ASCII: every byte of the EBCDIC table, others undefined.
    auto e2a = MakeContext(kCodeIndexEbcdic, kCodeIndexAscii);
    // Bit 0 of a flag says that the code has a mapping.
    EXPECT_EQ(e2a->singleFlags[0xC1] & 1, 1);
    // Each code owns two output bytes, so entry c starts at 2 * c. A single-byte result stands in
    // the first of them.
    EXPECT_EQ(e2a->singleOut[2 * 0xC1], 'A');
    EXPECT_EQ(e2a->singleOut[2 * 0x79], '`');
    EXPECT_EQ(e2a->singleFlags[0x41] & 1, 0);
    // ASCII to EBCDIC by the reverse table; TAB only toward ASCII-like outputs.
    auto a2e = MakeContext(kCodeIndexAscii, kCodeIndexEbcdic);
    EXPECT_EQ(a2e->singleOut[2 * '{'], 0xC0);
    EXPECT_EQ(a2e->singleFlags[0x09] & 1, 0);
    auto a2a = MakeContext(kCodeIndexAscii, kCodeIndexEuc);
    EXPECT_EQ(a2a->singleFlags[0x09] & 1, 1);
    // UCS input: U+00A1 to U+00FF have no single byte in any built-in
    // output (in Shift-JIS those bytes are kana and lead bytes).
    for (int32_t out :
         {kCodeIndexAscii, kCodeIndexEuc, kCodeIndexJis, kCodeIndexEbcdic, kCodeIndexKvf}) {
        // UCS-2 and UTF-8 input are both tried, as both must keep these characters undefined while
        // plain ASCII still converts.
        for (int32_t in : {kCodeIndexUcs2Be, kCodeIndexUtf8}) {
            auto u = MakeContext(in, out);
            ASSERT_TRUE(u) << in << " " << out;
            for (int b : {0xA1, 0xDF, 0xE0, 0xE9, 0xFC, 0xFF}) {
                EXPECT_EQ(u->singleFlags[b] & 1, 0) << in << " " << out << " " << b;
            }
            EXPECT_EQ(u->singleFlags['A'] & 1, 1);
        }
    }
}

// The built-in single-byte rule that the engine's tables and the record
// editor's converters are built from: one row per byte asked about.
TEST(SingleByteRule, FamiliesAndKana) {
    using F = convcodes::SingleByteFamily;
    // The target matters for undefined rows as well: they expect byte 0, so an entry without a
    // mapping must not keep an old value.
    struct {
        F in, out;
        int byte;
        bool defined;
        uint8_t target;
    } rows[] = {
        // Half-width katakana between Shift-JIS and EUC, either way.
        {F::kShiftJis, F::kEuc, 0xB1, true, 0xB1},
        {F::kEuc, F::kShiftJis, 0xA1, true, 0xA1},
        {F::kEuc, F::kEuc, 0xDF, true, 0xDF},
        {F::kShiftJis, F::kShiftJis, 0xDF, true, 0xDF},
        {F::kShiftJis, F::kEuc, 0xA0, false, 0},
        {F::kShiftJis, F::kEuc, 0xE0, false, 0},
        // No kana toward or from the other codes.
        {F::kShiftJis, F::kAscii, 0xB1, false, 0},
        {F::kAscii, F::kShiftJis, 0xB1, false, 0},
        {F::kShiftJis, F::kEbcdic, 0xB1, false, 0},
        // ASCII and TAB.
        {F::kShiftJis, F::kEuc, 'A', true, 'A'},
        {F::kShiftJis, F::kEbcdic, 'A', true, 0xC1},
        {F::kAscii, F::kEuc, 0x09, true, 0x09},
        {F::kShiftJis, F::kEbcdic, 0x09, false, 0},
        {F::kShiftJis, F::kEuc, 0x7F, false, 0},
        // EBCDIC input.
        {F::kEbcdic, F::kShiftJis, 0xC1, true, 'A'},
        {F::kEbcdic, F::kEbcdic, 0xC1, true, 0xC1},
        {F::kEbcdic, F::kShiftJis, 0x41, false, 0},
        {F::kEbcdic, F::kShiftJis, 0xB1, false, 0},
        // A code without built-in single bytes.
        {F::kNone, F::kShiftJis, 'A', false, 0},
    };
    for (const auto& r : rows) {
        convcodes::SingleByteTarget table[256];
        convcodes::BuildSingleByteRule(r.in, r.out, table);
        SCOPED_TRACE(testing::Message() << static_cast<int>(r.in) << "->" << static_cast<int>(r.out)
                                        << " byte " << std::hex << r.byte);
        // The kana range is A1 to DF on both sides. A0 and E0 lie just outside it and must stay
        // undefined, as E0 is already a Shift-JIS lead byte.
        EXPECT_EQ(table[r.byte].defined, r.defined);
        EXPECT_EQ(table[r.byte].byte, r.target);
    }
    // The engine's tables follow it: EUC kana read after SS2 become the
    // Shift-JIS byte.
    auto e2s = MakeContext(kCodeIndexEuc, kCodeIndexAscii);
    EXPECT_EQ(e2s->singleFlags[0xB1] & 1, 1);
    EXPECT_EQ(e2s->singleOut[2 * 0xB1], 0xB1);
}

TEST(CodeTables, CodePageTables) {
    // Latin-1 from UCS: U+0020-U+007E and U+00A0-U+00FF through 00 xx.
    auto u2l = MakeContext(kCodeIndexUcs2Be, kCodeIndexLatin1);
    // In UCS-2 the byte 00 starts a pair. Reading goes on in the double-byte tables, where U+00E9
    // is entry 00E9 with the single byte E9 as its output.
    EXPECT_TRUE(u2l->singleFlags[0x00] & kCodeEntryLead);
    EXPECT_EQ(u2l->doubleFlags[0x00E9] & 1, 1);
    EXPECT_EQ(u2l->doubleOut[2 * 0x00E9], 0xE9);
    EXPECT_EQ(u2l->doubleFlags[0x0009] & 1, 1);
    EXPECT_EQ(u2l->doubleFlags[0x3042] & 1, 0);
    // Code page 932 to Latin-1: the yen sign and kana have no Latin-1 code.
    auto s2l = MakeContext(kCodeIndexCodePageAscii, kCodeIndexLatin1, nullptr, "932");
    EXPECT_EQ(s2l->singleOut[2 * 'A'], 'A');
    // B1 is a half-width katakana in code page 932 and a plus-minus sign in Latin-1. Copying the
    // byte would change the character without an error.
    EXPECT_EQ(s2l->singleFlags[0xB1] & 1, 0);
    // Latin-1 to UTF-8: the code-page-to-UCS table.
    auto l2u = MakeContext(kCodeIndexLatin1, kCodeIndexUtf8);
    // Bit 1 next to bit 0 marks an output of two bytes. For UTF-8 output the table holds UCS-2,
    // high byte first, and the UTF-8 bytes are made from that during conversion.
    EXPECT_EQ(l2u->singleFlags[0xE9] & 3, 3);
    EXPECT_EQ(ToHex(Bytes(l2u->singleOut + 2 * 0xE9, l2u->singleOut + 2 * 0xE9 + 2)), "00E9");
}

// --- The user conversion-table file ---------------------------------------

struct TableCase {
    const char* name;
    const char* text;
    int32_t in, out;
    int32_t error;  // 0, or the code recorded
    int32_t line;
};

TEST(UserTable, SyntaxErrorsAndAcceptedFiles) {
    // A line starting with a star is a comment, one with # names the input and output code of a
    // section, and mappings start with a space, so a TAB or a letter there is an error. Codes have
    // two, four or six digits, and the code set limits them further: UCS needs two bytes, and EUC
    // needs a whole character, so 8E alone is refused. A left side without a colon is accepted.
    const TableCase cases[] = {
        {"ok", "* comment\n\n# ASCI EBCD\n 41 : C2\n", 0, 2, 0, 0},
        {"crlf", "# ASCI EBCD\r\n 41:C2\r\n", 0, 2, 0, 0},
        {"three digits", "# ASCI EBCD\n 41 : C2\n 414 : C1\n", 0, 2, 502, 3},
        {"eight digits", "# ASCI EBCD\n 41424344 : C1\n", 0, 2, 502, 2},
        {"tab start", "# ASCI EBCD\n\t41 : C1\n", 0, 2, 502, 2},
        {"letter start", "ASCI EBCD\n", 0, 2, 502, 1},
        {"long name", "# ASCIIIIII EBCD\n", 0, 2, 502, 1},
        {"one name", "# ASCI\n", 0, 2, 502, 1},
        {"no right", "# ASCI EBCD\n 41 :\n", 0, 2, 502, 2},
        {"not hex", "# ASCI EBCD\n 4G : C1\n", 0, 2, 502, 2},
        {"left only", "# ASCI EBCD\n 41\n 41   \n", 0, 2, 0, 0},
        {"three bytes to ascii", "# EBCD ASCI\n C1 : 414243\n", 2, 0, 502, 2},
        {"euc ss2 alone", "# EUC ASCI\n 8E : 41\n", 1, 0, 502, 2},
        {"euc ss3 pair", "# EUC ASCI\n 8FA1 : 41\n", 1, 0, 502, 2},
        {"euc three without ss3", "# EUC ASCI\n A1A1A1 : 41\n", 1, 0, 502, 2},
        {"ucs one byte", "# UCS2 ASCI\n 41 : 41\n", 6, 0, 502, 2},
        {"errors in skipped sections count", "# JIS EBCD\n 4 : 4\n", 0, 2, 502, 2},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteScratchFile("t.tbl", c.text);
        CodeConvError e{};
        auto ctx = MakeContext(c.in, c.out, path.c_str(), nullptr, nullptr, &e);
        if (c.error == 0) {
            // Accepted files are checked only for building a context. What their mappings do is
            // covered by the tests further down.
            EXPECT_TRUE(ctx);
        } else {
            EXPECT_FALSE(ctx);
            EXPECT_EQ(e.code, c.error);
            // Lines count from 1 and include comments, blank lines and headers, as someone would
            // count them in an editor.
            EXPECT_EQ(e.number, c.line);
            EXPECT_EQ(std::string(e.object), path);
        }
    }
}

// The file is read as its lines are taken: a device without end stops at its
// first line, and a long file's lines come whole across the reads.
TEST(UserTable, TablesAreReadLineByLine) {
    CodeConvError e{};
    EXPECT_FALSE(MakeContext(0, 2, "/dev/zero", nullptr, nullptr, &e));
    EXPECT_EQ(e.code, 502);
    EXPECT_EQ(e.number, 1);

    std::string text = "# ASCI EBCD\n";
    // About 1.5 million bytes of comments, so that lines are likely to be split between two reads
    // of the file.
    for (int k = 0; k < 40000; ++k) text += "* a comment line of some length " + std::to_string(k) + "\n";
    // The comment has 251 characters, just below the 255 at which a line would be cut and counted
    // as two.
    text += "*" + std::string(250, 'x') + "\n 41 : C2\n";
    std::string path = WriteScratchFile("long.tbl", text);
    auto ctx = MakeContext(0, 2, path.c_str(), nullptr, nullptr, &e);
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->singleOut[2 * 0x41], 0xC2);
    path = WriteScratchFile("late.tbl", text + " 4G : C1\n");
    EXPECT_FALSE(MakeContext(0, 2, path.c_str(), nullptr, nullptr, &e));
    EXPECT_EQ(e.code, 502);
    EXPECT_EQ(e.number, 1 + 40000 + 3);
}

TEST(UserTable, MissingAndUnreadableFiles) {
    CodeConvError e{};
    std::string missing = ScratchFolder() + "/none.tbl";
    EXPECT_FALSE(MakeContext(0, 2, missing.c_str(), nullptr, nullptr, &e));
    EXPECT_EQ(e.code, 501);
    // A missing folder is reported like a missing file and not as an I/O error, and the message
    // still shows the full path.
    std::string noFolder = ScratchFolder() + "/nofolder/none.tbl";
    EXPECT_FALSE(MakeContext(0, 2, noFolder.c_str(), nullptr, nullptr, &e));
    EXPECT_EQ(e.code, 501);
    char text[400];
    FormatCodeConvError(&e, text, sizeof text);
    EXPECT_EQ(std::string(text),
              "Cannot find the user definition conversion table file.\nFile: " + noFolder);

    std::string locked = WriteScratchFile("locked.tbl", "# ASCI EBCD\n");
    // The file exists, but opening it fails with system error 5, access denied. That must give the
    // I/O error 200 with this number and not the code for a missing table.
    plat::fault::fail_open(locked, 5);
    EXPECT_FALSE(MakeContext(0, 2, locked.c_str(), nullptr, nullptr, &e));
    // Cleared before the checks, so that later opens work again.
    plat::fault::clear();
    EXPECT_EQ(e.code, 200);
    EXPECT_EQ(e.number, 5);
    EXPECT_STREQ(e.api, "CreateFile");

    // A read error part way is the file's error, never the end of the table.
    std::string body = "# ASCI EBCD\n";
    for (int k = 0; k < 1000; ++k) body += "* comment " + std::to_string(k) + "\n";
    const std::string failing = WriteScratchFile("failing.tbl", body + " 41 : C1\n");
    {
        // The file has nearly 14,000 bytes, so byte 5000 falls among the comments and all text
        // before it is valid. If the failed read were taken for the end of the file, a context
        // would be built without the mapping in the last line.
        const auto fail = testsupport::FailReads::FromByte(5000, "failing.tbl");
        EXPECT_FALSE(MakeContext(0, 2, failing.c_str(), nullptr, nullptr, &e));
        // Proves that the failure was really met; otherwise the refusal could have another cause.
        EXPECT_GT(fail.Failed(), 0);
    }
    EXPECT_EQ(e.code, 200);
    EXPECT_EQ(e.number, 31);
    EXPECT_STREQ(e.api, "ReadFile");
}

TEST(UserTable, MappingsForwardReverseAndDeleted) {
    std::string path = WriteScratchFile("map.tbl",
                                        " 41 : 00\n"          // before any section: skipped
                                        "# EBCD ASCI\n"       // forward for EBCDIC to ASCII
                                        " C1 : 61\n"          // 'A' becomes 'a'
                                        " C2:NO\n"            // 'B' deleted
                                        " NO : 44\n"          // no-op
                                        " 4040 : 8140\n"      // double byte
                                        "# ascI ebcd\n"       // reverse, any case
                                        " 5A : C3\n"          // EBCDIC 'C' becomes '!'... later wins
                                        "# JIS EUC\n"         // another pair: skipped
                                        " C4 : 00\n"
                                        " 7A : 7B\r\n"
                                        "# EBCD ASCI\n"
                                        " C5 : 7E");          // last line without LF
    // Only sections that name this pair of codes count, in either order, and a later section for
    // the same pair adds to the earlier one.
    auto ctx = MakeContext(kCodeIndexEbcdic, kCodeIndexAscii, path.c_str());
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->singleOut[2 * 0xC1], 'a');
    // NO on the right clears the built-in mapping of EBCDIC 'B', so bit 0 is off.
    EXPECT_EQ(ctx->singleFlags[0xC2] & 1, 0);
    // The section is written ASCII to EBCDIC but the context runs the other way, so the line is
    // read from right to left: input C3 gives 5A.
    EXPECT_EQ(ctx->singleOut[2 * 0xC3], 0x5A);
    // The C4 line stands in a JIS to EUC section, so the built-in 'D' stays.
    EXPECT_EQ(ctx->singleOut[2 * 0xC4], 'D');
    EXPECT_EQ(ctx->singleOut[2 * 0xC5], '~');
    EXPECT_EQ(ctx->doubleFlags[0x4040] & 3, 3);
    // The entry starts at 2 * 4040 and holds 81 40. This is its second byte.
    EXPECT_EQ(ctx->doubleOut[2 * 0x4040 + 1], 0x40);

    // The deleted character converts to the substitute.
    CharItemDesc desc{};
    // A zeroed descriptor means unpadded output and the code's own substitute: C1 gives 61, the
    // deleted C2 gives 5F and C3 gives 5A. The map marks only the middle byte.
    auto r = ConvertChars(ctx.get(), desc, Hex("C1C2C3"), 10);
    EXPECT_EQ(ToHex(r.out), "615F5A");
    EXPECT_EQ(r.bits, kItemSubstituted);
    EXPECT_EQ(ToHex(r.errorMap), "000100");
}

TEST(UserTable, LongLinesAndCtrlZ) {
    // A 300-character mapping line: its first 255 characters are one line and
    // characters 257 to 300 the next; the 256th is read into neither.
    std::string line = " 41 : 61" + std::string(247, ' ');  // 255 characters
    // The X would be a syntax error at the start of the second line, where a space is needed. That
    // the context is built shows that the character is dropped.
    line += 'X';                                            // the 256th
    line += " 42 : 62" + std::string(36, ' ');              // 257 to 300
    ASSERT_EQ(line.size(), 300u);
    std::string path = WriteScratchFile("long.tbl", "# ASCI EBCD\n" + line + "\n 43 : 63\n");
    auto ctx = MakeContext(kCodeIndexAscii, kCodeIndexEbcdic, path.c_str());
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->singleOut[2 * 'A'], 0x61);
    // The built-in value would be C2, so 62 shows that the second part of the cut line was read as
    // a mapping of its own.
    EXPECT_EQ(ctx->singleOut[2 * 'B'], 0x62);
    EXPECT_EQ(ctx->singleOut[2 * 'C'], 0x63);

    // Ctrl-Z ends the file, even in the middle of a line.
    path = WriteScratchFile("ctrlz.tbl", "# ASCI EBCD\n 41 : 61\r\x1a\n 42 : 62\n");
    ctx = MakeContext(kCodeIndexAscii, kCodeIndexEbcdic, path.c_str());
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->singleOut[2 * 'A'], 0x61);
    EXPECT_EQ(ctx->singleOut[2 * 'B'], 0xC2);
}

TEST(UserTable, EucAndUcsCodes) {
    std::string path = WriteScratchFile("euc.tbl",
                                        "# EUC UCS2\n"
                                        " 8EB1 : FF71\n"      // half-width katakana
                                        " 8FA2AF : 02D8\n"    // three-byte code
                                        " A4A2 : 3042\n"
                                        " 41 : 0041\n");
    auto ctx = MakeContext(kCodeIndexEuc, kCodeIndexUcs2Be, path.c_str());
    ASSERT_TRUE(ctx);
    // The three EUC forms go to three tables, each without its shift byte: 8EB1 to the single-byte
    // entry B1, 8FA2AF to the three-byte entry A2AF, and A4A2 to the double-byte entry of the same
    // number.
    EXPECT_EQ(ctx->singleFlags[0xB1] & 3, 3);
    EXPECT_EQ(ctx->tripleFlags[0xA2AF] & 7, 3);
    EXPECT_EQ(ctx->doubleOut[2 * 0xA4A2], 0x30);
    CharItemDesc desc{};
    // The capacity of 20 leaves room to spare, and the blanks only part the characters for the
    // reader. Four characters of one, two, three and two bytes become four UCS-2 pairs.
    auto r = ConvertChars(ctx.get(), desc, Hex("41 8EB1 8FA2AF A4A2"), 20);
    EXPECT_EQ(ToHex(r.out), "0041FF7102D83042");
    EXPECT_EQ(r.bits, 0);

    // Toward EUC: a three-byte output is SS3 and its two bytes.
    path = WriteScratchFile("toeuc.tbl", "# UCS EUC\n 02D8 : 8FA2AF\n 00E9 : 8FABB1\n");
    ctx = MakeContext(kCodeIndexUcs2Be, kCodeIndexEuc, path.c_str());
    ASSERT_TRUE(ctx);
    r = ConvertChars(ctx.get(), desc, Hex("02D8 00E9 0041"), 20);
    // The ASCII letter needs no line in the file. The user's mappings are laid over the built-in
    // ones and do not replace them.
    EXPECT_EQ(ToHex(r.out), "8FA2AF8FABB141");

    // Toward Shift-JIS: a Latin-1 letter the code lacks converts only by
    // the user table; the one it does not map stays an error.
    path = WriteScratchFile("tosjis.tbl", "# UCS ASCI\n 00E9 : 8540\n");
    ctx = MakeContext(kCodeIndexUcs2Be, kCodeIndexAscii, path.c_str());
    ASSERT_TRUE(ctx);
    // 00E9 takes the user's 8540, 00E8 has no mapping and gives 5F with the substitute bit, and
    // 0041 is converted by the built-in table.
    r = ConvertChars(ctx.get(), desc, Hex("00E9 00E8 0041"), 20);
    EXPECT_EQ(ToHex(r.out), "85405F41");
    EXPECT_EQ(r.bits, kItemSubstituted);
}

TEST(UserTable, CodePageAndHostHeaders) {
    // Numbered code pages and host codes are named by the job's code name.
    std::string path = WriteScratchFile("cp.tbl", "# 932 latin1\n 41 : 42\n# IBM ASCI\n C1 : 5A\n");
    // The section header must carry the name given for the numbered code page, here 932, since the
    // index alone does not identify it.
    auto ctx = MakeContext(kCodeIndexCodePageAscii, kCodeIndexLatin1, path.c_str(), "932");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->singleOut[2 * 0x41], 0x42);
    // 43 is not in the file and keeps its built-in mapping.
    EXPECT_EQ(ctx->singleOut[2 * 0x43], 0x43);
    ctx = MakeContext(kCodeIndexHost, kCodeIndexAscii, path.c_str(), "IBM");
    ASSERT_TRUE(ctx);
    // The same file serves another pair of codes: this time the IBM section applies and the 932
    // section is passed over, so C1 gives 5A and not the built-in 41.
    EXPECT_EQ(ctx->singleOut[2 * 0xC1], 0x5A);
}

}  // namespace
