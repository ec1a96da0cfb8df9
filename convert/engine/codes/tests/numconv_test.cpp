// Numeric item conversion: zoned, packed and binary numbers and numeric text
// in ASCII and EBCDIC, sign kinds, rescaling, overflow and invalid data.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

using namespace codestest;

namespace {

// Fills the descriptor by position, so the arguments must stay in the member order of NumItemSide.
// The digit count includes the decimals: packed 12345D with 5 digits and 2 decimals reads as
// -123.45. Binary sides default to big-endian; a row passes 1 last for little-endian.
NumItemSide Side(int32_t form, int32_t sign, int32_t digits, int32_t decimals, int32_t le = 0) {
    return NumItemSide{form, sign, digits, decimals, le};
}
constexpr int32_t T = kNumFormText, Z = kNumFormZoned, P = kNumFormPacked, B = kNumFormBinary;

// One conversion and its expected outcome. The input bytes are read as the from side describes and
// written as the to side describes, within capacity bytes. Rows are aggregate-initialised by
// position, so a new member belongs at the end with a default, or the existing rows shift.
struct Case {
    const char* name;
    int32_t in, out;  // table indexes
    NumItemSide from, to;
    const char* input;  // hex
    // In bytes, not hex digits; the test passes it as the output length and checks the byte just
    // behind it.
    int32_t capacity;
    // Compared after the output is cut to the returned length. Where the result has
    // kItemCannotConvert set the comparison is skipped, so the text of such a row has no effect.
    const char* expect;  // hex
    // The whole result mask, compared for equality: an extra warning fails the row just as a
    // missing one does.
    int32_t bits;
    // Options default to off. Being positional, a later one needs the earlier ones spelled out:
    // the low-value rows write check, fixed and spaces before their rule.
    int32_t check = 0, fixed = 0, spaces = 0, lowValue = 0;
};

// Many rows lose part of the value yet still expect output. Zoned 123456 with 3 decimals is
// 123.456; 5 digits with 2 decimals keep 123.45, written 12345 and reported as truncated. Binary
// FFFF is 65535 and keeps 5535 in 4 digits. Text 40000 is 9C40, and a signed two-byte field keeps
// 1C40, without the top bit. A bad character in text or a bad digit in zoned input counts as 0
// (12a gives 120), while a bad packed digit or a second point makes the whole value 0.
const Case kCases[] = {
    // Zoned input, sign kinds 0 to 5.
    {"zoned positive zone", 0, 0, Side(Z, 1, 3, 0), Side(T, 1, 3, 0), "313243", 8, "2B313233", 0},
    {"zoned unsigned", 0, 0, Side(Z, 0, 3, 0), Side(T, 0, 3, 0), "313233", 8, "313233", 0},
    {"zoned bad zone checked", 0, 0, Side(Z, 1, 3, 0), Side(T, 0, 3, 0), "413243", 8, "313233",
     kItemInvalidZone, 1},
    {"zoned bad sign checked", 0, 0, Side(Z, 1, 3, 0), Side(T, 0, 3, 0), "313263", 8, "313233",
     kItemInvalidSign, 1},
    {"zoned bad sign unchecked", 0, 0, Side(Z, 1, 3, 0), Side(T, 0, 3, 0), "313263", 8, "313233",
     0},
    // GnuCOBOL's ASCII sign: zone 0x7 is negative (read only; 0x5 is written).
    {"zoned zone 7 trailing", 0, 0, Side(Z, 1, 3, 0), Side(T, 1, 3, 0), "313273", 8, "2D313233", 0,
     1},
    {"zoned zone 7 leading", 0, 0, Side(Z, 2, 3, 0), Side(Z, 3, 3, 0), "713233", 3, "313253", 0, 1},
    {"zoned zone 7 euc", 1, 1, Side(Z, 1, 3, 0), Side(T, 1, 3, 0), "313279", 8, "2D313239", 0},
    {"zoned zone 7 in ebcdic is no sign", 2, 0, Side(Z, 1, 3, 0), Side(T, 1, 3, 0), "F1F273", 8,
     "2B313233", kItemInvalidSign, 1},
    {"zoned bad digit", 0, 0, Side(Z, 0, 3, 0), Side(T, 0, 3, 0), "313A33", 8, "313033",
     kItemInvalidDigit},
    {"zoned leading sign", 0, 0, Side(Z, 2, 3, 0), Side(Z, 4, 3, 0), "513233", 4, "2D313233", 0},
    {"zoned trailing sign", 0, 0, Side(Z, 3, 3, 0), Side(Z, 5, 3, 0), "313253", 4, "3132332D", 0},
    {"zoned leading separate", 0, 0, Side(Z, 4, 3, 0), Side(Z, 2, 3, 0), "2D313233", 3, "513233",
     0},
    {"zoned trailing separate", 0, 0, Side(Z, 5, 3, 0), Side(Z, 3, 3, 0), "3132332B", 3, "313243",
     0},
    {"zoned ebcdic negative", 2, 0, Side(Z, 1, 3, 0), Side(Z, 1, 3, 0), "F1F2D3", 3, "313253", 0},
    {"zoned to ebcdic", 0, 2, Side(Z, 1, 3, 0), Side(Z, 1, 4, 0), "313253", 4, "F0F1F2D3", 0},
    {"zoned to ebcdic separate", 0, 2, Side(Z, 1, 3, 0), Side(Z, 4, 3, 0), "313253", 4,
     "60F1F2F3", 0},
    {"zoned rescaled, digit dropped", 0, 0, Side(Z, 0, 6, 3), Side(Z, 0, 5, 2), "313233343536", 5,
     "3132333435", kItemTruncated},
    {"zoned high digits lost", 0, 0, Side(Z, 0, 4, 0), Side(Z, 0, 2, 0), "31323334", 2, "3334",
     kItemTruncated},
    {"zoned output too short", 0, 0, Side(Z, 0, 3, 0), Side(Z, 0, 5, 0), "313233", 4, "", 0x80},
    {"zoned over 18 digits", 0, 0, Side(Z, 0, 19, 0), Side(Z, 0, 3, 0), "31", 3, "", 0x80},
    // Packed.
    {"packed positive", 0, 0, Side(P, 1, 5, 0), Side(T, 1, 5, 0), "12345C", 8, "2B3132333435", 0},
    {"packed negative", 0, 0, Side(P, 1, 5, 2), Side(T, 1, 5, 2), "12345D", 8, "2D3132332E3435",
     0},
    {"packed bad sign checked", 0, 0, Side(P, 1, 5, 0), Side(T, 0, 5, 0), "12345A", 8,
     "3132333435", kItemInvalidSign, 1},
    {"packed unsigned needs F", 0, 0, Side(P, 0, 5, 0), Side(T, 0, 5, 0), "12345C", 8,
     "3132333435", kItemInvalidSign, 1},
    {"packed bad digit", 0, 0, Side(P, 1, 5, 0), Side(T, 0, 5, 0), "1A345C", 8, "30",
     kItemInvalidDigit},
    {"to packed signed", 0, 0, Side(T, 1, 5, 0), Side(P, 1, 5, 0), "2D313233", 3, "00123D", 0},
    {"to packed unsigned", 0, 0, Side(T, 0, 5, 0), Side(P, 0, 5, 0), "313233", 3, "00123F", 0},
    {"to packed too short", 0, 0, Side(T, 0, 5, 0), Side(P, 0, 5, 0), "313233", 2, "",
     kItemTruncated | kItemCannotConvert},
    {"to packed overflow", 0, 0, Side(T, 0, 5, 0), Side(P, 1, 3, 0), "31323334", 2, "234C",
     kItemTruncated},
    // Binary: B big-endian, 5 native (little-endian), S and L.
    {"binary negative", 0, 0, Side(B, 1, 4, 0), Side(T, 1, 4, 0), "FFFE", 8, "2D32", 0},
    {"binary native order", 0, 0, Side(B, 1, 4, 0, 1), Side(T, 1, 4, 0), "FEFF", 8, "2D32", 0},
    {"short", 0, 0, Side(B, 1, 5, 0, 1), Side(T, 0, 5, 0), "3930", 8, "3132333435", 0},
    {"long", 0, 0, Side(B, 1, 10, 2, 1), Side(T, 1, 10, 2), "D2029649", 16,
     "2B31323334353637382E3930", 0},
    {"binary unsigned", 0, 0, Side(B, 0, 5, 0), Side(T, 0, 5, 0), "FFFF", 8, "3635353335", 0},
    {"binary digits dropped", 0, 0, Side(B, 0, 4, 0), Side(T, 0, 5, 0), "FFFF", 8, "35353335",
     kItemTruncated},
    {"binary over 18 digits", 0, 0, Side(B, 0, 18, 0), Side(P, 0, 18, 0), "FFFFFFFFFFFFFFFF", 10,
     "0999999999999999999F", kItemTruncated},
    {"binary over 8 bytes", 0, 0, Side(B, 0, 18, 0), Side(T, 0, 5, 0), "000000000000000001", 8,
     "30", kItemCannotConvert},
    {"to binary", 0, 0, Side(T, 1, 4, 0), Side(B, 1, 4, 0), "2D32", 2, "FFFE", 0},
    {"to binary native", 0, 0, Side(T, 1, 4, 0), Side(B, 1, 4, 0, 1), "2D32", 2, "FEFF", 0},
    {"to binary sign bit", 0, 0, Side(T, 0, 5, 0), Side(B, 1, 5, 0), "3430303030", 2, "1C40",
     kItemTruncated},
    {"to binary unsigned negative", 0, 0, Side(T, 1, 4, 0), Side(B, 0, 4, 0), "2D32", 2, "0002",
     0},
    {"to binary 8 bytes", 0, 0, Side(T, 1, 18, 0), Side(B, 1, 18, 0), "2D31", 8,
     "FFFFFFFFFFFFFFFF", 0},
    // Numeric text.
    {"text to zoned", 0, 0, Side(T, 1, 4, 1), Side(Z, 1, 4, 2), "202D31322E3520", 4, "31323550",
     0},
    {"text trailing sign", 0, 0, Side(T, 1, 4, 0), Side(T, 1, 4, 0), "31322D", 8, "2D3132", 0},
    {"text two points", 0, 0, Side(T, 0, 4, 0), Side(T, 0, 4, 0), "312E322E33", 8, "30",
     kItemTwoPoints},
    {"text bad character", 0, 0, Side(T, 0, 4, 0), Side(T, 0, 4, 0), "313261", 8, "313230",
     kItemInvalidDigit},
    {"text two signs", 0, 0, Side(T, 1, 4, 0), Side(T, 0, 4, 0), "2B2D31", 8, "31",
     kItemInvalidSign},
    {"text sign on unsigned", 0, 0, Side(T, 0, 4, 0), Side(T, 0, 4, 0), "2D31", 8, "31",
     kItemInvalidSign, 1},
    {"text over 18 digits", 0, 0, Side(T, 0, 18, 0), Side(T, 0, 18, 0),
     "31323334353637383930313233343536373839", 24, "323334353637383930313233343536373839",
     kItemTruncated},
    {"text leading zeros", 0, 0, Side(T, 0, 4, 0), Side(T, 0, 4, 0), "30303037", 8, "37", 0},
    {"text cut at nul", 0, 0, Side(T, 0, 4, 0), Side(T, 0, 4, 0), "31003233", 8, "31", 0},
    {"text fixed", 0, 0, Side(T, 1, 3, 1), Side(T, 1, 5, 2), "31322E35", 8, "2B3031322E3530", 0,
     0, 1},
    {"text fixed spaces", 0, 0, Side(T, 1, 3, 1), Side(T, 1, 5, 2), "31322E35", 8,
     "2B2031322E3530", 0, 0, 1, 1},
    {"text fixed too short", 0, 0, Side(T, 1, 3, 1), Side(T, 1, 5, 2), "31322E35", 6, "",
     kItemCannotConvert, 0, 1},
    {"text too short", 0, 0, Side(T, 1, 3, 0), Side(T, 1, 3, 0), "313233", 2, "2B31",
     kItemTruncated},
    {"text ebcdic", 2, 0, Side(T, 1, 4, 0), Side(T, 1, 4, 0), "60F14BF5", 8, "2D312E35", 0},
    {"text to ebcdic", 0, 2, Side(T, 1, 4, 0), Side(T, 1, 4, 1), "2D312E35", 8, "60F14BF5", 0},
    // Low values.
    {"null packed to text", 0, 0, Side(P, 1, 5, 0), Side(T, 1, 5, 0), "000000", 8, "", 0, 0, 0, 0,
     2},
    {"null packed to packed", 0, 0, Side(P, 1, 5, 0), Side(P, 1, 5, 0), "000000", 3, "000000", 0,
     0, 0, 0, 2},
    {"empty packed to packed", 0, 0, Side(P, 1, 5, 0), Side(P, 1, 5, 0), "000000", 3, "00000C", 0,
     1, 0, 0, 1},
    {"empty packed to text", 0, 0, Side(P, 0, 5, 0), Side(T, 0, 5, 0), "000000", 8, "30", 0, 1, 0,
     0, 1},
};

// Runs each row with a context of its own, so no state passes from one row to the next through it.
// Mismatches are EXPECT checks, so one run can report several wrong rows.
TEST(NumericItem, Cases) {
    for (const Case& c : kCases) {
        // Adds the row's name to any failure below, which would otherwise show just the shared
        // line of the loop.
        SCOPED_TRACE(c.name);
        auto ctx = MakeContext(c.in, c.out);
        // A missing context ends the whole test here, rows after this one included, because the
        // calls below need it.
        ASSERT_TRUE(ctx);
        // Value-initialised, so a descriptor member that no row sets is zero rather than left over
        // from the stack.
        NumItemDesc d{};
        d.in = c.from;
        d.out = c.to;
        d.checkFlag = c.check;
        d.fixedOutput = c.fixed;
        d.spacePadding = c.spaces;
        d.lowValueRule = c.lowValue;
        Bytes in = Hex(c.input);
        // One byte longer than the converter is told. With capacity 4 the buffer has 5 bytes, and
        // index 4 must still hold 0xEE after the call.
        Bytes out(static_cast<size_t>(c.capacity) + 1, 0xEE);
        // Goes in as the capacity and comes back as the number of bytes written.
        int32_t len = c.capacity;
        int32_t bits = ConvertNumericItem(ctx.get(), &d, static_cast<int32_t>(in.size()), in.data(),
                                          &len, out.data());
        // Has to come before the resize below, which cuts the guard byte off.
        EXPECT_EQ(out[static_cast<size_t>(c.capacity)], 0xEE) << "wrote past the capacity";
        EXPECT_EQ(bits, c.bits);
        // Other bits, such as truncation or an invalid sign, still come with usable output, so
        // those rows have their bytes checked too.
        if (!(bits & kItemCannotConvert)) {
            // Drops the unused 0xEE filler: text 0007 with capacity 8 returns length 1, leaving 37
            // to compare.
            out.resize(static_cast<size_t>(len));
            EXPECT_EQ(ToHex(out), c.expect);
        }
    }
}

}  // namespace
