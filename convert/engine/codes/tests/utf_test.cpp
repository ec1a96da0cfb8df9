// The UTF-8 and UCS-2 text helpers.
#include <gtest/gtest.h>

#include "test_support.h"

using namespace codestest;

namespace {

struct HelperRun {
    int32_t status;
    std::string out;  // hex
};

using Fn = int32_t (*)(const uint8_t*, int32_t, uint8_t*, int32_t*, int32_t);

// Runs one helper with a guard byte behind its output. The length goes in as the capacity and
// comes back as the bytes written, also when the status is not 0, so partial output can be
// compared.
HelperRun Call(Fn fn, const std::string& hex, int32_t capacity, int32_t le) {
    Bytes in = Hex(hex);
    Bytes out(static_cast<size_t>(capacity) + 1, 0xEE);
    int32_t len = capacity;
    int32_t st = fn(in.data(), static_cast<int32_t>(in.size()), out.data(), &len, le);
    EXPECT_EQ(out[static_cast<size_t>(capacity)], 0xEE);
    out.resize(static_cast<size_t>(len));
    return {st, ToHex(out)};
}

TEST(TextHelpers, Utf8ToUcs2) {
    struct Row {
        Fn fn;
        const char* in;
        int32_t cap, le, status;
        const char* out;
    };
    // Status 0 is a finished run, -1 input that ends inside a character, and 1 a full output,
    // though the checked variant returns 0 for the last. Unchecked C328 becomes 00E8: the low 5
    // bits of C3 shifted left by 6, plus the low 6 bits of 28. The checked variant writes FEFF for
    // it and reads 28 again as a character of its own; a byte that cannot start a character gives
    // FEFE.
    const Row rows[] = {
        {Utf8ToUcs2, "41C3A9E38182", 16, 0, 0, "004100E93042"},
        {Utf8ToUcs2, "41C3A9E38182", 16, 1, 0, "4100E9004230"},
        {Utf8ToUcs2, "41E381", 16, 0, -1, "0041"},
        {Utf8ToUcs2, "414243", 4, 0, 1, "00410042"},
        {Utf8ToUcs2, "C328", 4, 0, 0, "00E8"},  // continuation bytes are not checked
        {Utf8ToUcs2Checked, "C328", 8, 0, 0, "FEFF0028"},
        {Utf8ToUcs2Checked, "E34142", 8, 0, 0, "FEFF00410042"},
        {Utf8ToUcs2Checked, "80414243", 8, 0, 0, "FEFE004100420043"},
        {Utf8ToUcs2Checked, "FF41", 8, 0, 0, "FEFE0041"},
        {Utf8ToUcs2Checked, "F09F988041", 8, 0, 0, "FEFF0041"},
        {Utf8ToUcs2Checked, "414243", 4, 0, 0, "00410042"},
        {Utf8ToUcs2Checked, "41E381", 8, 0, -1, "0041"},
        {Utf8ToUcs2Checked, "C3A9", 4, 1, 0, "E900"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        HelperRun run = Call(r.fn, r.in, r.cap, r.le);
        EXPECT_EQ(run.status, r.status);
        EXPECT_EQ(run.out, r.out);
    }
}

TEST(TextHelpers, Ucs2ToUtf8) {
    struct Row {
        const char* in;
        int32_t cap, le, status;
        const char* out;
    };
    // With capacity 3, the 41 leaves two bytes, too few for the three of 3042, so that character
    // is left out whole and the status is 1. 07FF and 0800 lie on either side of the step from two
    // to three bytes.
    const Row rows[] = {
        {"004100E93042", 16, 0, 0, "41C3A9E38182"},
        {"4100E9004230", 16, 1, 0, "41C3A9E38182"},
        {"004130420041", 3, 0, 1, "41"},
        {"004100", 8, 0, -1, "41"},
        {"07FF0800", 8, 0, 0, "DFBFE0A080"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        HelperRun run = Call(Ucs2ToUtf8, r.in, r.cap, r.le);
        EXPECT_EQ(run.status, r.status);
        EXPECT_EQ(run.out, r.out);
    }
}

// The index counts characters while the result is a byte offset: lengths 1, 2, 3 and 1 put the
// four characters at offsets 0, 1, 3 and 6.
TEST(TextHelpers, Utf8CharAt) {
    Bytes text = Hex("41C3A9E3818242");
    const int32_t n = static_cast<int32_t>(text.size());
    struct Row {
        int32_t index, offset, length;
        const char* ch;
    };
    const Row rows[] = {{0, 0, 1, "41"}, {1, 1, 2, "C3A9"}, {2, 3, 3, "E38182"}, {3, 6, 1, "42"}};
    for (const Row& r : rows) {
        uint8_t out[3] = {};
        int32_t len = 0;
        EXPECT_EQ(Utf8CharAt(text.data(), n, r.index, out, &len), r.offset);
        EXPECT_EQ(len, r.length);
        EXPECT_EQ(ToHex(Bytes(out, out + len)), r.ch);
    }
    uint8_t out[3];
    int32_t len = 0;
    // The text has characters 0 to 3, so index 4 is the first one past the end.
    EXPECT_EQ(Utf8CharAt(text.data(), n, 4, out, &len), -1);
    EXPECT_EQ(Utf8CharAt(text.data(), 5, 2, out, &len), -1);  // cut off by the end
}

}  // namespace
