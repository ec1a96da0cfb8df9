// The exported item conversions: attribute letters, widths, result codes,
// bits and booleans, initial values, picture texts and level columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "testsupport/test_tables.h"

using testtables::Code;
using testtables::hexOf;

namespace {

// A context whose two conversion directions use tables with the same code on both sides. The
// context holds only pointers to the tables kept here, so this object must outlive the calls made
// with its context.
struct Fixture {
    testtables::Context ctx;
    LHCodeTable toDisplay =
        testtables::numericTable(testtables::side(Code::Sjis), testtables::side(Code::Sjis));
    LHCodeTable toFile = toDisplay;
    Fixture() {
        ctx->codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &toDisplay;
        ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile;
    }
};

}  // namespace

// Each row is converted with an incoming length of 0, which must yield the text and result code,
// and then with a length one short of the width, which must be refused with -99.
TEST(ItemNumbers, FileFormToDisplayByLetter) {
    struct Case {
        char letter;
        char sign;
        int digits, decimals;
        std::string file;
        int zeroSuppress;
        int unixBinary;
        // One column per digit, plus one each for a sign, a decimal point and the leading 0 when
        // digits equal decimals: Q with 2 digits and 2 decimals gives 4.
        int32_t width;  // reported before converting
        std::string text;
        int32_t rc;
    };
    // Packed 00 12 34 5C holds the digits 0012345 and a plus nibble, so two decimals give
    // +00123.45. FF FF is 65535; four digits keep 5535 and the result is -9. A bad packed digit,
    // as in 1A 3C, yields zero with -8, while a zero sign nibble reads as plus.
    const Case cases[] = {
        {'R', 'S', 7, 2, std::string("\x00\x12\x34\x5C", 4), 0, 0, 9, "+00123.45", 0},
        {'W', 'S', 7, 2, std::string("\x00\x12\x34\x5D", 4), 1, 0, 9, "-123.45", 0},
        {'Q', ' ', 2, 2, "05", 0, 0, 4, "0.05", 0},
        {'M', 'S', 3, 0,
         "\x51"
         "23",
         0, 0, 4, "-123", 0},
        {'N', 'S', 3, 0, "12\x53", 0, 0, 4, "-123", 0},
        {'O', 'S', 3, 0, "+123", 0, 0, 4, "+123", 0},
        {'P', 'S', 3, 0, "123-", 0, 0, 4, "-123", 0},
        {'S', 'S', 4, 0, "\xFF\x85", 0, 0, 5, "-0123", 0},
        {'T', ' ', 4, 1, std::string("\x01\x00", 2), 0, 0, 5, "025.6", 0},
        {'X', ' ', 4, 0, "\xFF\xFF", 0, 0, 4, "5535", -9},  // wider than the picture
        {'Y', ' ', 4, 0, "\x39\x30", 0, 0, 4, "2345", -9},  // 12345, little-endian
        {'Y', ' ', 5, 0, "\x30\x39", 0, 1, 5, "12345", 0},  // big-endian
        {'H', ' ', 5, 0, "\x39\x30", 1, 0, 5, "12345", 0},
        {'R', 'S', 3, 0, "\x1A\x3C", 0, 0, 4, "+000", -8},
        {'R', 'S', 3, 0, std::string("\x00\x00", 2), 0, 0, 4, "+000", 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.ctx->ZeroSuppress = c.zeroSuppress;
        f.ctx->UnixBinaryMode = c.unixBinary;
        char text[64] = {};
        // An incoming length of 0 does not count as too small an area. Zero suppression shows in
        // the length returned: row W gives 7 characters although its width is 9.
        int32_t len = 0;
        int32_t rc = LHNumberToChar(f.ctx.get(), static_cast<int32_t>(c.file.size()), c.file.data(),
                                    &len, text, c.sign, c.letter, c.digits, c.decimals, 0);
        EXPECT_EQ(rc, c.rc) << c.letter << " " << hexOf(c.file);
        EXPECT_EQ(std::string(text, static_cast<size_t>(len)), c.text) << c.letter;
        // The width comes first: a caller that passes a smaller area is refused.
        int32_t small = c.width - 1;
        if (small > 0) {
            EXPECT_EQ(
                LHNumberToChar(f.ctx.get(), static_cast<int32_t>(c.file.size()), c.file.data(),
                               &small, text, c.sign, c.letter, c.digits, c.decimals, 0),
                -99);
            EXPECT_EQ(small, c.width);
        }
    }
}

TEST(ItemNumbers, DisplayToFileFormByLetter) {
    struct Case {
        char letter;
        char sign;
        int digits, decimals;
        std::string text;
        // Size in bytes of the item area, which must hold the declared digits: five packed digits
        // need 3 bytes, so 2 give -99.
        int capacity;
        int unixBinary;
        std::string file;
        int32_t rc;
    };
    // The picture keeps the low digits: 1234 in three digits leaves 234 with -9. A bad character
    // keeps its place as a zero, so 12a is stored as 120 with -8. A second decimal point gives
    // zero with -4, and +1- is stored as -1 with -3. Y reverses the bytes FF 85 unless
    // UnixBinaryMode is set.
    const Case cases[] = {
        {'R', 'S', 7, 2, "-123.45", 4, 0, std::string("\x00\x12\x34\x5D", 4), 0},
        {'Q', 'S', 3, 0, "-12", 3, 0, "01\x52", 0},
        {'O', 'S', 3, 0, "7", 4, 0, "+007", 0},
        {'T', 'S', 4, 0, "-123", 2, 0, "\xFF\x85", 0},
        {'Y', 'S', 4, 0, "-123", 2, 0, "\x85\xFF", 0},
        {'Y', 'S', 4, 0, "-123", 2, 1, "\xFF\x85", 0},
        {'R', 'S', 3, 0, "1.2.3", 2, 0, std::string("\x00\x0C", 2), -4},
        {'R', 'S', 3, 0, "+1-", 2, 0, std::string("\x00\x1D", 2), -3},
        {'R', 'S', 3, 0, "12a", 2, 0, std::string("\x12\x0C", 2), -8},
        {'R', 'S', 3, 0, "1234", 2, 0, std::string("\x23\x4C", 2), -9},
        {'R', 'S', 5, 0, "1", 2, 0, "", -99},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.ctx->UnixBinaryMode = c.unixBinary;
        std::string file(static_cast<size_t>(c.capacity), '\x00');
        int32_t rc = LHCharToNumber(f.ctx.get(), c.capacity, file.data(),
                                    static_cast<int32_t>(c.text.size()), c.text.c_str(), c.sign,
                                    c.letter, c.digits, c.decimals, 0);
        EXPECT_EQ(rc, c.rc) << c.letter << " " << c.text;
        if (!c.file.empty()) {
            EXPECT_EQ(hexOf(file), hexOf(c.file)) << c.letter << " " << c.text;
        }
    }
}

// The calls split the letters between them: the number calls refuse character letters, and
// LHOrgToDisp and LHDispToOrg refuse number letters, both with -20.
TEST(ItemNumbers, CharacterLettersAreRefused) {
    Fixture f;
    char text[16];
    int32_t len = 16;
    char file[4] = {};
    // In ASCII @ stands directly before A and [ directly after Z, so they test both ends of the
    // letter range.
    for (char l : {'A', 'B', 'G', 'I', 'J', '@', '['}) {
        EXPECT_EQ(LHNumberToChar(f.ctx.get(), 4, file, &len, text, ' ', l, 4, 0, 0), -20) << l;
        EXPECT_EQ(LHCharToNumber(f.ctx.get(), 4, file, 1, "1", ' ', l, 4, 0, 0), -20) << l;
    }
    for (char l : {'H', 'K', 'R', 'Z'}) {
        EXPECT_EQ(LHOrgToDisp(f.ctx.get(), 4, file, &len, text, l), -20) << l;
        EXPECT_EQ(LHDispToOrg(f.ctx.get(), 4, file, 1, "1", l), -20) << l;
    }
}

TEST(ItemNumbers, FloatingItemsAreCopiedRaw) {
    Fixture f;
    const char bytes[] = "\x41\x20\x00\x00";
    char text[16] = {};
    int32_t len = 0;
    EXPECT_EQ(LHNumberToChar(f.ctx.get(), 4, bytes, &len, text, ' ', 'U', 0, 0, 0), 0);
    EXPECT_EQ(len, 4);
    EXPECT_EQ(std::string(text, 4), std::string(bytes, 4));
    char file[8];
    // The fill makes the padding visible: the 4 bytes the source does not cover must come out as
    // NUL.
    std::memset(file, 0x55, sizeof file);
    EXPECT_EQ(LHCharToNumber(f.ctx.get(), 8, file, 4, bytes, ' ', 'V', 0, 0, 0), 0);
    EXPECT_EQ(std::string(file, 8), std::string(bytes, 4) + std::string(4, '\0'));
    // A floating value is not cut to fit: 4 bytes into an area of 2 fail with -1.
    EXPECT_EQ(LHCharToNumber(f.ctx.get(), 2, file, 4, bytes, ' ', 'Z', 0, 0, 0), -1);
}

TEST(ItemBits, BitsToCharactersAndBack) {
    char text[32] = {};
    int32_t n = 0;
    // The last argument is the first bit, counted from 0 at the high end. 2C is 00101100, so five
    // bits from bit 2 are 10110.
    EXPECT_EQ(LHBitToChar(1, "\x2C", &n, text, ' ', 5, 0, 2), 0);
    EXPECT_EQ(std::string(text, static_cast<size_t>(n)), "10110");
    EXPECT_EQ(LHBitToChar(1, "\x2C", &n, text, ' ', 9, 0, 0), -1);
    EXPECT_EQ(LHBitToChar(1, "\x2C", &n, text, ' ', 7, 0, 2), -1);  // would run past the item
    // A bit item takes no decimals, and the first bit must lie in 0 to 7; breaking either rule
    // gives -99.
    EXPECT_EQ(LHBitToChar(1, "\x2C", &n, text, ' ', 4, 1, 0), -99);
    EXPECT_EQ(LHBitToChar(1, "\x2C", &n, text, ' ', 4, 0, 8), -99);

    char item[2] = {'\xFF', '\xFF'};
    // Ten bits from bit 3 cover bits 3 to 12. The four given go in first and the other six are
    // filled with 0.
    EXPECT_EQ(LHCharToBit(2, item, 4, "1001", ' ', 10, 0, 3), 0);
    EXPECT_EQ(static_cast<uint8_t>(item[0]), 0xE0 | 0x10 | 0x02);  // three kept bits, then 1001
    // Bits 13 to 15 lie behind the field and were 1 before; they are cleared as well, so only the
    // bits in front of the field are kept.
    EXPECT_EQ(static_cast<uint8_t>(item[1]), 0x00);
    EXPECT_EQ(LHCharToBit(2, item, 4, "1021", ' ', 10, 0, 3), -8);
    EXPECT_EQ(static_cast<uint8_t>(item[0]), 0xF2);  // a refused text changes nothing
    EXPECT_EQ(LHCharToBit(2, item, 5, "10011", ' ', 4, 0, 0), -99);
    EXPECT_EQ(LHCharToBit(1, item, 4, "1001", ' ', 8, 0, 3), -5);
    EXPECT_EQ(LHCharToBit(2, item, 4, "1001", ' ', 8, 1, 0), -99);
}

TEST(ItemBits, BytesPerPosition) {
    Fixture f;
    char text[8] = {};
    int32_t n = 0;
    // Reading accepts the EBCDIC and the ASCII forms of 0 and 1, even mixed in one item; 32 is
    // neither and gives -8.
    EXPECT_EQ(LHBitToChar1(f.ctx.get(), 3, "\xF1\xF0\x31", &n, text, ' ', 3, 0), 0);
    EXPECT_EQ(std::string(text, 3), "101");
    EXPECT_EQ(LHBitToChar1(f.ctx.get(), 2, "\x32\x30", &n, text, ' ', 2, 0), -8);
    EXPECT_EQ(LHBitToChar1(f.ctx.get(), 2, "00", &n, text, ' ', 2, 1), -4);

    char item[4];
    f.ctx->InCodeMode = CODE_MODE_EBCDIC;
    // Writing follows InCodeMode, and positions beyond the text are filled with the character 0 of
    // that code, not with NUL.
    EXPECT_EQ(LHCharToBit1(f.ctx.get(), 4, item, 2, "10"), 0);
    EXPECT_EQ(hexOf(std::string(item, 4)), "F1F0F0F0");
    f.ctx->InCodeMode = CODE_MODE_ASCII;
    EXPECT_EQ(LHCharToBit1(f.ctx.get(), 4, item, 2, "01"), 0);
    EXPECT_EQ(std::string(item, 4), "0100");
    EXPECT_EQ(LHCharToBit1(f.ctx.get(), 1, item, 2, "01"), -5);
    EXPECT_EQ(LHCharToBit1(f.ctx.get(), 4, item, 2, "0x"), -8);
    // Through the letters K and L.
    int32_t len = 0;
    EXPECT_EQ(LHNumberToChar(f.ctx.get(), 1, "\x2C", &len, text, ' ', 'K', 8, 0, 0), 0);
    EXPECT_EQ(std::string(text, static_cast<size_t>(len)), "00101100");
}

TEST(ItemInit, InitialValuesByLetter) {
    struct Case {
        char letter;
        char sign;
        int digits, decimals, length;
        int inCode, defaultWord;
        std::string expect;
    };
    // Zero takes the form of the letter: packed ends in C when signed and F when unsigned, and O
    // puts its sign in front. For B, DefaultWord 1 gives blanks and 2 gives NUL bytes. Nine packed
    // digits need 5 bytes, and an area too short for them still returns 0.
    const Case cases[] = {
        {'R', 'S', 5, 2, 3, 0, 1, std::string("\x00\x00\x0C", 3)},
        {'R', ' ', 5, 0, 3, 0, 1, std::string("\x00\x00\x0F", 3)},
        {'Q', ' ', 3, 0, 3, 0, 1, "000"},
        {'O', 'S', 3, 0, 4, 0, 1, "+000"},
        {'T', 'S', 4, 0, 2, 0, 1, std::string(2, '\0')},
        {'L', ' ', 3, 0, 3, CODE_MODE_EBCDIC, 1, "000"},
        {'U', ' ', 0, 0, 4, 0, 1, std::string(4, '\0')},
        {'K', ' ', 8, 0, 1, 0, 1, std::string(1, '\0')},
        {'B', ' ', 4, 0, 4, 0, 1, "    "},
        {'B', ' ', 4, 0, 4, 0, 2, std::string(4, '\0')},
        {'R', 'S', 9, 0, 2, 0, 1, std::string(2, '\0')},  // area too short: NUL bytes
    };
    for (const auto& c : cases) {
        Fixture f;
        LHCodeTable chars =
            testtables::numericTable(testtables::side(Code::Sjis), testtables::side(Code::Sjis));
        f.ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &chars;
        f.ctx->InCodeMode = c.inCode;
        f.ctx->DefaultWord = c.defaultWord;
        // Filled with 77 so that a byte left unwritten shows up in the comparison.
        std::string item(static_cast<size_t>(c.length), '\x77');
        EXPECT_EQ(LHNumberInit(f.ctx.get(), c.length, item.data(), c.sign, c.letter, c.digits,
                               c.decimals),
                  0);
        EXPECT_EQ(hexOf(item), hexOf(c.expect)) << c.letter;
    }
    Fixture f;
    std::string item = "abc";
    LHNumberInit(f.ctx.get(), 3, item.data(), ' ', '1', 3, 0);
    EXPECT_EQ(item, "abc");
}

TEST(ItemLabels, PictureTexts) {
    struct Case {
        int byteLength;
        char sign, letter;
        int digits, decimals;
        std::string text;
        int width;
    };
    // The count before V is digits less decimals, so 7 and 2 give S9(5)V9(2). Decimals beyond the
    // digits are dropped, as in 9(1). N items take two columns per character, so 2000000000 of
    // them would need 4000000000.
    const Case cases[] = {
        {5, 'S', 'R', 7, 2, "S9(5)V9(2) PD", 9},
        {4, ' ', 'B', 4, 0, "X(4)", 4},
        {10, ' ', 'I', 5, 0, "N(5)", 10},
        {10, ' ', 'J', 5, 0, "#N(5)", 10},
        {12, ' ', 'F', 0, 0, "X(12) FG", 12},
        {12, ' ', 'G', 3, 0, "X(3) VG", 3},
        {3, ' ', 'A', 3, 0, "X(3) A", 3},
        {3, ' ', 'C', 3, 0, "#X(3) A", 3},
        {3, ' ', 'D', 3, 0, "X(3) I", 3},
        {3, ' ', 'E', 3, 0, "#X(3) 9", 3},
        {1, 'S', 'K', 8, 0, "S1(8) B", 9},
        {4, ' ', 'L', 4, 0, "1(4) D", 4},
        {2, ' ', 'Q', 2, 2, "9(0)V9(2)", 4},
        {2, ' ', 'Q', 1, 2, "9(1)", 1},
        {4, 'S', 'H', 9, 0, "S9(9) P", 10},
        {4, ' ', 'M', 4, 0, "9(4)", 4},
        {2, ' ', 'S', 4, 0, "9(4) B", 4},
        {2, ' ', 'T', 4, 0, "9(4) C", 4},
        {4, ' ', 'U', 4, 0, "9(4) C1", 4},
        {8, ' ', 'V', 4, 0, "9(4) C2", 4},
        {3, ' ', 'W', 5, 0, "9(5) C3", 5},
        {2, ' ', 'X', 4, 0, "9(4) C4", 4},
        {2, ' ', 'Y', 4, 0, "9(4) C5", 4},
        {6, ' ', 'Z', 4, 0, "9(4)E9(E)", 4},
        // A width beyond 32 bits stops at the largest value.
        {10, ' ', 'I', 2000000000, 0, "N(2000000000)", 2147483647},
    };
    for (const auto& c : cases) {
        char text[48] = {};
        int32_t width = -1;
        EXPECT_EQ(
            LHDataTypeDisplay(c.byteLength, text, c.sign, c.letter, c.digits, c.decimals, &width),
            1);
        EXPECT_EQ(std::string(text), c.text) << c.letter;
        EXPECT_EQ(width, c.width) << c.letter;
    }
    char text[48];
    int32_t width;
    EXPECT_EQ(LHDataTypeDisplay(4, text, ' ', 'a', 4, 0, &width), 0);
}

TEST(ItemLabels, LevelColumn) {
    struct Case {
        int level, depth;
        const char* text;
    };
    // The indent is depth less one, held between 0 and 4 blanks: depth 3 gives two, depth 0 none,
    // depth 9 still four. The longest text with its NUL takes 7 of the 8 bytes.
    const Case cases[] = {{5, 3, "  05"},    {1, 1, "01"},      {1, 0, "01"},
                          {77, 5, "    77"}, {10, 9, "    10"}, {3, 2, " 03"}};
    for (const auto& c : cases) {
        char text[8];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(LHItemLevel(text, c.level, c.depth), 1);
        EXPECT_STREQ(text, c.text) << c.level << "/" << c.depth;
    }
}

TEST(ItemLabels, GetString) {
    struct Case {
        const char* source;
        char delimiter;
        const char* text;
    };
    // A newline ends the text even when the delimiter is a comma. The double-byte literals are
    // split before b, since b is a hex digit and would join the escape.
    const Case cases[] = {
        {"abc\ndef", ',', "abc"},
        {"abc,def", ',', "abc"},
        {"\x83\x5C"
         "b,c",
         '\\',
         "\x83\x5C"
         "b,c"},  // the trail byte 0x5C is no delimiter
        {"plain", ',', "plain"},
        {"ab\x83", ',', "ab\x83"},  // a lead byte at the end stands alone
    };
    for (const auto& c : cases) {
        char target[32];
        int32_t len = -1;
        EXPECT_EQ(LHGetString(c.source, target, c.delimiter, &len), 0);
        EXPECT_STREQ(target, c.text);
        EXPECT_EQ(len, static_cast<int32_t>(std::strlen(c.text)));
    }
}
