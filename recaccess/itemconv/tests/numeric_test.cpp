// The numeric engine: decoding and encoding of display text, zoned, packed and
// binary forms through the 18-digit intermediate value.
#include "itemconv/numeric.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_tables.h"

using namespace itemconv;

namespace {

using Bytes = std::vector<uint8_t>;

struct Result {
    int32_t flags;
    Bytes out;
};

// Runs one conversion without a code table, so characters are ASCII. The length goes in as the
// capacity and comes back as the bytes used, and the output is cut to it. The EE fill stays
// visible where nothing was written, which is how the rows for a refused area are checked.
Result convert(const LHNumFormat& f, const Bytes& src, int32_t capacity) {
    Bytes out(static_cast<size_t>(capacity) + 1, 0xEE);
    int32_t len = capacity;
    int32_t flags =
        LHNumConvert(nullptr, f, static_cast<int32_t>(src.size()), src.data(), &len, out.data());
    out.resize(static_cast<size_t>(len));
    return {flags, out};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
std::string str(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Describes an item to be read into display text with the same digits and scale. The sign argument
// also tells where a zoned item keeps its sign: 1 and 2 mean the zone of the last and first digit,
// 4 and 5 a separate character in front and behind, and 0 means unsigned.
LHNumFormat toDisplay(int32_t type, int32_t sign, int32_t digits, int32_t scale, bool fixed) {
    LHNumFormat f;
    f.sourceType = type;
    f.sourceSign = sign;
    f.sourceDigits = digits;
    f.sourceScale = scale;
    f.targetType = kNumDisplay;
    // The display side only needs to know whether there is a sign; where the item stores it does
    // not matter to the text.
    f.targetSign = sign ? kSignDefault : kSignNone;
    f.targetDigits = digits;
    f.targetScale = scale;
    f.emptySource = 1;
    // Fixed width fills with zeros to the full picture: packed 00100 with scale 2 is written as
    // +001.00, and without it as +1.
    f.fixedWidth = fixed ? 1 : 0;
    return f;
}

// The reverse of toDisplay. Digits and scale are set for the target only, because the text carries
// its own length and decimal point.
LHNumFormat fromDisplay(int32_t type, int32_t sign, int32_t digits, int32_t scale) {
    LHNumFormat f;
    f.sourceType = kNumDisplay;
    f.sourceSign = sign ? kSignDefault : kSignNone;
    f.targetType = type;
    f.targetSign = sign;
    f.targetDigits = digits;
    f.targetScale = scale;
    return f;
}

}  // namespace

TEST(NumericEngine, ItemFormsToDisplayText) {
    struct Case {
        const char* what;
        LHNumFormat format;
        Bytes source;
        int32_t capacity;
        std::string text;
        int32_t flags;
    };
    // Faults are treated differently by form. A bad packed digit turns the whole value to 0, so 1A
    // 00 0C gives +0, while a bad zoned digit costs only its own place: 3A 31 gives 01. A binary
    // value beyond 18 digits is held at eighteen nines, but 65535 in four digits keeps the low
    // 5535. A text area that is too narrow keeps the front, so +12345 becomes +12.
    const Case cases[] = {
        {"packed negative, fixed",
         toDisplay(kNumPacked, 1, 5, 2, true),
         {0x12, 0x34, 0x5D},
         7,
         "-123.45",
         0},
        {"packed +1 without zero fill",
         toDisplay(kNumPacked, 1, 5, 2, false),
         {0x00, 0x10, 0x0C},
         7,
         "+1",
         0},
        {"packed +1 with zero fill",
         toDisplay(kNumPacked, 1, 5, 2, true),
         {0x00, 0x10, 0x0C},
         7,
         "+001.00",
         0},
        {"packed bad digit",
         toDisplay(kNumPacked, 1, 5, 0, false),
         {0x1A, 0x00, 0x0C},
         6,
         "+0",
         kNumInvalidDigit},
        {"packed over 18 digits", toDisplay(kNumPacked, 1, 19, 0, false), Bytes(10, 0x11), 21, "+0",
         kNumTooLong},
        {"zoned all NUL reads as 0", toDisplay(kNumZoned, 1, 3, 0, false), {0, 0, 0}, 4, "+0", 0},
        {"zoned trailing negative zone",
         toDisplay(kNumZoned, 1, 3, 1, true),
         {0x31, 0x32, 0x53},
         5,
         "-12.3",
         0},
        {"zoned leading zone",
         toDisplay(kNumZoned, 2, 3, 0, true),
         {0x51, 0x32, 0x33},
         4,
         "-123",
         0},
        {"zoned leading separate",
         toDisplay(kNumZoned, 4, 3, 0, true),
         {'-', '0', '4', '2'},
         4,
         "-042",
         0},
        {"zoned trailing separate",
         toDisplay(kNumZoned, 5, 3, 0, true),
         {'0', '4', '2', '+'},
         4,
         "+042",
         0},
        {"zoned bad digit",
         toDisplay(kNumZoned, 0, 2, 0, true),
         {0x3A, 0x31},
         2,
         "01",
         kNumInvalidDigit},
        {"digits equal decimals", toDisplay(kNumZoned, 0, 2, 2, true), {0x30, 0x35}, 4, "0.05", 0},
        {"binary 2^63-1 as 18 digits",
         toDisplay(kNumBinary, 1, 18, 0, false),
         {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         19,
         "+999999999999999999",
         kNumDigitsLost},
        {"binary negative", toDisplay(kNumBinary, 1, 4, 0, true), {0xFF, 0x85}, 5, "-0123", 0},
        // A value wider than the picture keeps its low digits and is flagged.
        {"binary wider than picture",
         toDisplay(kNumBinary, 0, 4, 0, true),
         {0xFF, 0xFF},
         4,
         "5535",
         kNumDigitsLost},
        {"binary more than 8 bytes", toDisplay(kNumBinary, 0, 4, 0, false), Bytes(9, 0x01), 4, "0",
         kNumTooLong},
        {"display text too narrow",
         toDisplay(kNumPacked, 1, 5, 0, false),
         {0x12, 0x34, 0x5C},
         3,
         "+12",
         kNumDigitsLost},
        {"packed negative zero reads as +0",
         toDisplay(kNumPacked, 1, 3, 1, true),
         {0x00, 0x0D},
         5,
         "+00.0",
         0},
        {"packed 18 digits",
         toDisplay(kNumPacked, 1, 18, 0, false),
         {0x09, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9D},
         19,
         "-999999999999999999",
         0},
        // An even digit count leaves the first nibble out of the value.
        {"packed pad nibble",
         toDisplay(kNumPacked, 0, 4, 0, false),
         {0x71, 0x23, 0x4F},
         4,
         "1234",
         0},
        {"zoned 18 digits", toDisplay(kNumZoned, 1, 18, 18, false), Bytes(17, 0x39) + Bytes{0x59},
         21, "-0.999999999999999999", 0},
        {"zoned over 18 digits", toDisplay(kNumZoned, 0, 31, 0, false), Bytes(31, 0x31), 31, "0",
         kNumTooLong},
        {"binary 8 bytes most negative",
         toDisplay(kNumBinary, 1, 18, 0, false),
         {0x80, 0, 0, 0, 0, 0, 0, 0},
         19,
         "-999999999999999999",
         kNumDigitsLost},
        {"empty item", toDisplay(kNumPacked, 1, 3, 0, false), {}, 4, "+0", 0},
    };
    for (const auto& c : cases) {
        Result r = convert(c.format, c.source, c.capacity);
        EXPECT_EQ(str(r.out), c.text) << c.what;
        EXPECT_EQ(r.flags, c.flags) << c.what;
    }
}

TEST(NumericEngine, LittleEndianBinary) {
    LHNumFormat f = toDisplay(kNumBinary, 1, 9, 0, false);
    // Byte order is set for each side separately: this flag covers the item being read, and
    // targetLittleEndian the one being written.
    f.sourceLittleEndian = 1;
    // In 32 bits the value is FFFFFB2E, stored with its lowest byte 2E first.
    Result r = convert(f, {0x2E, 0xFB, 0xFF, 0xFF}, 10);  // -1234
    EXPECT_EQ(str(r.out), "-1234");
    LHNumFormat back = fromDisplay(kNumBinary, 1, 9, 0);
    back.targetLittleEndian = 1;
    EXPECT_EQ(convert(back, text("-1234"), 4).out, (Bytes{0x2E, 0xFB, 0xFF, 0xFF}));
}

// The 18-digit limit applies to the value, not to the size of a zoned target: 31 digits are
// written with leading zeros, although an item of 31 digits is refused when read.
TEST(NumericEngine, DisplayTextToItemForms) {
    struct Case {
        const char* what;
        LHNumFormat format;
        std::string source;
        // Declared digits must fit this area: three zoned digits in 2 bytes are refused with
        // kNumTooLong and nothing is written. With no declared digits the area sets the limit, so
        // 123 in 2 bytes keeps 23.
        int32_t capacity;
        Bytes bytes;
        int32_t flags;
    };
    // Text is aligned on its decimal point, so -12.5 with scale 2 is stored as 01250. Digits past
    // the scale are cut, not rounded: 12.345 becomes 12.34. A bad character counts as the digit 0,
    // so 1x is stored as 10. 40000 is 9C40, too large for a signed 2-byte item; its low 15 bits,
    // 1C40, are stored and the sign stays plus.
    const Case cases[] = {
        {"blanks around a decimal",
         fromDisplay(kNumPacked, 1, 5, 2),
         "  -12.5 ",
         3,
         {0x01, 0x25, 0x0D},
         0},
        {"unsigned packed", fromDisplay(kNumPacked, 0, 3, 0), "7", 2, {0x00, 0x7F}, 0},
        {"cut decimals",
         fromDisplay(kNumPacked, 1, 5, 2),
         "12.345",
         3,
         {0x01, 0x23, 0x4C},
         kNumDigitsLost},
        {"two decimal points",
         fromDisplay(kNumPacked, 1, 5, 2),
         "1.2.3",
         3,
         {0x00, 0x00, 0x0C},
         kNumMalformed},
        {"two signs", fromDisplay(kNumPacked, 1, 3, 0), "+1-", 2, {0x00, 0x1D}, kNumInvalidSign},
        {"bad character",
         fromDisplay(kNumPacked, 1, 3, 0),
         "1x",
         2,
         {0x01, 0x0C},
         kNumInvalidDigit},
        // The 19th digit from the right stops the reading: the lowest 18 remain.
        {"19 digits",
         fromDisplay(kNumBinary, 1, 18, 0),
         "1234567890123456789",
         8,
         {0x03, 0x41, 0x5A, 0x40, 0xD6, 0x85, 0x81, 0x15},
         kNumDigitsLost},
        {"binary signed overflow",
         fromDisplay(kNumBinary, 1, 5, 0),
         "40000",
         2,
         {0x1C, 0x40},
         kNumDigitsLost},
        {"binary most negative", fromDisplay(kNumBinary, 1, 5, 0), "-32768", 2, {0x80, 0x00}, 0},
        {"binary unsigned takes absolute value",
         fromDisplay(kNumBinary, 0, 4, 0),
         "-12",
         2,
         {0x00, 0x0C},
         0},
        {"zoned trailing zone", fromDisplay(kNumZoned, 1, 3, 0), "-12", 3, {0x30, 0x31, 0x52}, 0},
        {"zoned leading zone", fromDisplay(kNumZoned, 2, 3, 0), "12", 3, {0x40, 0x31, 0x32}, 0},
        {"zoned leading separate",
         fromDisplay(kNumZoned, 4, 3, 0),
         "-5",
         4,
         {'-', '0', '0', '5'},
         0},
        {"zoned trailing separate",
         fromDisplay(kNumZoned, 5, 3, 0),
         "5",
         4,
         {'0', '0', '5', '+'},
         0},
        {"zoned overflow", fromDisplay(kNumZoned, 0, 2, 0), "123", 2, {0x32, 0x33}, kNumDigitsLost},
        {"zoned area too short",
         fromDisplay(kNumZoned, 0, 3, 0),
         "1",
         2,
         {0xEE, 0xEE},
         kNumTooLong},
        {"packed area too short",
         fromDisplay(kNumPacked, 0, 4, 0),
         "1",
         2,
         {0xEE, 0xEE},
         kNumTooLong},
        // Zero has no sign, as a COBOL MOVE of -0 gives.
        {"minus zero packed", fromDisplay(kNumPacked, 1, 3, 0), "-0", 2, {0x00, 0x0C}, 0},
        {"minus zero zoned", fromDisplay(kNumZoned, 5, 2, 0), "-0", 3, {'0', '0', '+'}, 0},
        {"minus zero binary", fromDisplay(kNumBinary, 1, 4, 0), "-0", 2, {0x00, 0x00}, 0},
        {"negative value cut to zero",
         fromDisplay(kNumPacked, 1, 3, 2),
         "-0.001",
         2,
         {0x00, 0x0C},
         kNumDigitsLost},
        {"zoned without declared digits keeps to its area",
         fromDisplay(kNumZoned, 0, 0, 0),
         "123",
         2,
         {0x32, 0x33},
         kNumDigitsLost},
        {"packed 18 digits",
         fromDisplay(kNumPacked, 1, 18, 0),
         "-999999999999999999",
         10,
         {0x09, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9D},
         0},
        {"zoned 31 digits written", fromDisplay(kNumZoned, 0, 31, 0), "7", 31,
         Bytes(30, 0x30) + Bytes{0x37}, 0},
        {"empty text", fromDisplay(kNumPacked, 1, 3, 0), "", 2, {0x00, 0x0C}, 0},
    };
    for (const auto& c : cases) {
        Result r = convert(c.format, text(c.source), c.capacity);
        // Comparing whole vectors also checks the length returned, as convert cuts the output to
        // it.
        EXPECT_EQ(r.out, c.bytes) << c.what;
        EXPECT_EQ(r.flags, c.flags) << c.what;
    }
}

// With strict set, a sign that does not suit the declared format is flagged; without it, -5 passes
// for an unsigned target.
TEST(NumericEngine, CheckedReadingOfSigns) {
    struct Case {
        const char* what;
        LHNumFormat format;
        Bytes source;
        int32_t flags;
    };
    auto checked = [](LHNumFormat f) {
        f.strict = 1;
        return f;
    };
    // An unsigned packed item passes with the sign nibble F but not with C; a signed one passes
    // with D but not with A. One fault does not hide another: 1B 3A has a bad digit and a bad
    // sign, and both flags come back combined.
    const Case cases[] = {
        {"sign on an unsigned text", checked(fromDisplay(kNumPacked, 0, 3, 0)), text("+5"),
         kNumInvalidSign},
        {"sign on a signed text", checked(fromDisplay(kNumPacked, 1, 3, 0)), text("-5"), 0},
        {"unchecked sign on an unsigned text", fromDisplay(kNumPacked, 0, 3, 0), text("-5"), 0},
        {"packed unknown sign nibble",
         checked(toDisplay(kNumPacked, 1, 3, 0, false)),
         {0x12, 0x3A},
         kNumInvalidSign},
        {"packed negative nibble", checked(toDisplay(kNumPacked, 1, 3, 0, false)), {0x12, 0x3D}, 0},
        {"packed unsigned item with a signed nibble",
         checked(toDisplay(kNumPacked, 0, 3, 0, false)),
         {0x12, 0x3C},
         kNumInvalidSign},
        {"packed unsigned nibble", checked(toDisplay(kNumPacked, 0, 3, 0, false)), {0x12, 0x3F}, 0},
        {"packed bad digit and sign",
         checked(toDisplay(kNumPacked, 1, 3, 0, false)),
         {0x1B, 0x3A},
         kNumInvalidSign | kNumInvalidDigit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convert(c.format, c.source, 8).flags, c.flags) << c.what;
    }
}

TEST(NumericEngine, CharactersComeFromTheTable) {
    // EBCDIC file side to an ASCII display side and back.
    LHCodeTable toDisp = testtables::numericTable(testtables::side(testtables::Code::Ebcdic),
                                                  testtables::side(testtables::Code::Sjis));
    LHCodeTable toFile = testtables::numericTable(testtables::side(testtables::Code::Sjis),
                                                  testtables::side(testtables::Code::Ebcdic));
    LHNumFormat f = toDisplay(kNumZoned, 1, 4, 1, true);
    // The zone D of the last byte marks minus on the digit 3, so the digits 0123 with one decimal
    // give -012.3 in 6 characters.
    Bytes zoned = {0xF0, 0xF1, 0xF2, 0xD3};
    char out[8] = {};
    int32_t len = 6;
    EXPECT_EQ(LHNumConvert(&toDisp, f, 4, zoned.data(), &len, reinterpret_cast<uint8_t*>(out)), 0);
    EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "-012.3");

    // Sign 4 puts the sign in a byte of its own, so four digits need 5 bytes, and the minus must
    // arrive as 60, its EBCDIC code.
    LHNumFormat g = fromDisplay(kNumZoned, 4, 4, 1);
    Bytes file(5);
    len = 5;
    EXPECT_EQ(
        LHNumConvert(&toFile, g, 5, reinterpret_cast<const uint8_t*>("-12.3"), &len, file.data()),
        0);
    EXPECT_EQ(file, (Bytes{0x60, 0xF0, 0xF1, 0xF2, 0xF3}));
}

// A value must survive being written to each item form and read back, up to the full 18 digits.
TEST(NumericEngine, RoundTripsAcrossForms) {
    const char* values[] = {"0", "1", "-1", "999999999", "-999999999", "123456789012345678", "-5"};
    for (int type : {kNumZoned, kNumPacked, kNumBinary}) {
        for (const char* v : values) {
            LHNumFormat in = fromDisplay(type, 1, 18, 0);
            // Room for 18 signed digits: packed needs 18 digit nibbles and a sign nibble, 10 bytes
            // with the pad nibble; binary takes 8 bytes; zoned takes 18, as the sign shares the
            // byte of the last digit.
            Result file =
                convert(in, text(v), type == kNumPacked ? 10 : (type == kNumBinary ? 8 : 18));
            // Stops the test at the first flagged item, because reading it back would prove
            // nothing.
            ASSERT_EQ(file.flags, 0) << type << " " << v;
            Result back = convert(toDisplay(type, 1, 18, 0, false), file.out, 19);
            // The text of a signed item carries a sign even for plus and zero, so 0 comes back as
            // +0.
            std::string expect = v[0] == '-' ? v : std::string("+") + v;
            EXPECT_EQ(str(back.out), expect) << type << " " << v;
        }
    }
}
