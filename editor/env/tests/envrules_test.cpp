// The hexadecimal text rules of Hexadecimal Edit without a window: the text
// shown for an item's bytes, in the byte order the settings ask for, and the
// bytes a typed text gives back.
#include "env/envrules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case runs both ways: the bytes must give the text, and the text must give the same bytes
// back. Swapping works on pairs, so 00 41 FF 7F shows as 41 00 7F FF. The lengths are passed
// explicitly because the data starts with a zero byte, and length 0 must give an empty text and
// still return 0.
TEST(HexEditRules, BytesToTextAndBack) {
    struct Case {
        std::string bytes;
        bool swapped;
        std::string shown;
    } cases[] = {
        {std::string("\x00\x41\xff\x7f", 4), false, "0041FF7F"},
        {std::string("\x00\x41\xff\x7f", 4), true, "41007FFF"},  // UCS-2 units in the other order
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const int length = static_cast<int>(c.bytes.size());
        EXPECT_EQ(editor::HexEditText(bytes, length, c.swapped), c.shown);
        // Filled with '?' so that a byte the call leaves unwritten fails the comparison.
        std::string back(c.bytes.size(), '?');
        EXPECT_EQ(editor::HexEditBytes(c.shown, length, c.swapped,
                                       reinterpret_cast<unsigned char*>(back.data())),
                  0);
        EXPECT_EQ(back, c.bytes);
    }
}

// Two bytes need four digits, so three or six give 46002, while four characters with a bad one
// among them give 46003. In "00G1" the first pair is valid, yet out[0] must stay 0x12: nothing may
// be stored before the whole text has passed.
TEST(HexEditRules, ATypedTextOfTheWrongLengthOrNotHexadecimalChangesNothing) {
    struct Case {
        const char* text;
        int refusal;
    } cases[] = {{"004", 46002}, {"0041FF", 46002}, {"00G1", 46003}, {"0 41", 46003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned char out[2] = {0x12, 0x34};
        EXPECT_EQ(editor::HexEditBytes(c.text, 2, false, out), c.refusal);
        EXPECT_EQ(out[0], 0x12);
        EXPECT_EQ(out[1], 0x34);
    }
}

TEST(HexEditRules, OnlyNationalItemsOfAUnicodeFileShowAByteOrder) {
    tagDATAFILE_INF ctx{};
    struct Case {
        int code, attribute, hexInterface, fileOrder;
        bool order, swapped;
    } cases[] = {
        {3, 'I', 0, 0, true, false},  {3, 'J', 0, 1, true, true},   {3, 'I', 1, 0, true, true},
        {3, 'X', 0, 1, false, false}, {0, 'I', 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.code << char(c.attribute) << c.hexInterface << c.fileOrder);
        ctx.InCodeMode = c.code;
        ctx.HexInterface = c.hexInterface;
        ctx.Ucs2EndianMode = c.fileOrder;
        EXPECT_EQ(editor::HexShowsByteOrder(&ctx, c.attribute), c.order);
        EXPECT_EQ(editor::HexShownSwapped(&ctx, c.attribute), c.swapped);
    }
}

}  // namespace
