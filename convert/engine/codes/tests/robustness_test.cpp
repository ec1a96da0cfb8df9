// Random items of every code-set pair and numeric form: the conversions stay
// inside their output capacity and report what they could not do, whatever
// the bytes and descriptors.
#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

using namespace codestest;

namespace {

// Converts 60 random items for each of the 100 ordered index pairs, same-code pairs included. The
// seed is fixed and the mt19937 sequence is defined by the standard, so a failure repeats on the
// next run. The guard byte is checked inside ConvertChars.
TEST(Robustness, RandomCharacterItems) {
    const int32_t indexes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 14};
    std::mt19937 rng(20261214);
    // Gives 0 to n - 1, so n must be above 0. An added or removed draw changes all the items that
    // follow it.
    auto pick = [&](int n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
    for (int32_t in : indexes) {
        for (int32_t out : indexes) {
            auto ctx = MakeContext(in, out);
            ASSERT_TRUE(ctx);
            for (int k = 0; k < 60; ++k) {
                CharItemDesc d{};
                // Zero in about two of three items; otherwise a random byte.
                d.substitute1[0] = static_cast<uint8_t>(pick(3) ? 0 : pick(256));
                d.substitute2[0] = static_cast<uint8_t>(pick(3) ? 0 : pick(256));
                d.substitute2[1] = static_cast<uint8_t>(pick(2) ? 0 : pick(256));
                d.lowValueRule = pick(3);
                d.inputForm = pick(3);
                d.outputForm = pick(3);
                d.nationalInput = pick(2);
                d.nationalOutput = pick(2);
                d.singleByteInput = pick(2);
                d.noSingleShift = pick(2);
                d.nulEndedInput = pick(2);
                Bytes input(static_cast<size_t>(pick(40)));
                // About one byte in four is forced to ESC, which begins the shift sequences of JIS
                // text and would be rare in uniform bytes.
                for (auto& b : input) b = static_cast<uint8_t>(pick(4) ? pick(256) : 0x1B);
                auto r = ConvertChars(ctx.get(), d, input, pick(50));
                // Bits 0x80, 0x02 and 0x01 may appear in any mix; any other bit fails.
                EXPECT_EQ(r.bits & ~0x83, 0);
            }
        }
    }
}

TEST(Robustness, RandomNumericItems) {
    std::mt19937 rng(1214);
    auto pick = [&](int n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
    const int32_t indexes[] = {0, 2, 6};
    for (int32_t in : indexes) {
        for (int32_t out : indexes) {
            auto ctx = MakeContext(in, out);
            for (int k = 0; k < 400; ++k) {
                NumItemDesc d{};
                for (NumItemSide* s : {&d.in, &d.out}) {
                    s->form = pick(4);
                    s->sign = pick(6);
                    // Up to 20 digits, beyond the 18 that the table tests treat as the limit, and
                    // decimals may exceed digits.
                    s->digits = pick(21);
                    s->decimals = pick(6);
                    s->littleEndian = pick(2);
                }
                d.lowValueRule = pick(3);
                d.checkFlag = pick(2);
                d.fixedOutput = pick(2);
                d.spacePadding = pick(2);
                Bytes input(static_cast<size_t>(pick(12)));
                for (auto& b : input) b = static_cast<uint8_t>(pick(256));
                const int32_t cap = pick(14);
                Bytes output(static_cast<size_t>(cap) + 1, 0xEE);
                int32_t len = cap;
                // The result mask is ignored because any outcome is acceptable for random input;
                // the checks below cover just the guard byte and the returned length.
                ConvertNumericItem(ctx.get(), &d, static_cast<int32_t>(input.size()), input.data(),
                                   &len, output.data());
                EXPECT_EQ(output[static_cast<size_t>(cap)], 0xEE);
                EXPECT_GE(len, 0);
                EXPECT_LE(len, cap);
            }
        }
    }
}

}  // namespace
