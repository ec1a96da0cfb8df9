// The display-text encoder and decoder against straightforward reference
// versions of themselves (digit by digit, every character bounds-checked):
// the faster forms must give byte-identical text, values and flags over many
// values, scales, signs, widths and texts, with both code sets' characters.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "itemconv/numeric.h"
#include "testsupport/test_tables.h"

using namespace itemconv;

namespace {

// Both tests draw random input from a fixed seed, give the same arguments to the reference and the
// library routine, and stop at the first difference. The encoder test compares flags, length and
// the whole output buffer, the decoder test flags and the fields of LHDigits. Both references use
// this table for place values. Its last entry, 10 to the 19th, is the largest power of ten that
// fits 64 bits, so a higher index must be ruled out before a lookup.
constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

// Trims both ends, drops leading zeros, then adds up digits from the right, so the digits counted
// when the point turns up are the scale. In "-0.05" the first zero goes, 5 and 0 are counted, and
// the result is value 5, scale 2, negative 1. Empty or blank text gives 0 without flags.
int32_t referenceDecodeDisplay(const LHCodeSide& s, int32_t sign, int32_t length,
                               const uint8_t* text, LHDigits& out, int32_t strict) {
    int32_t left = 0, right = length;
    int signs = 0;
    bool negative = false;
    // Blanks and sign characters around the number, first from the left, then
    // from the right down to where the left scan stopped.
    auto blankOrSign = [&](uint8_t c) {
        if (c == s.space) return true;
        if (LHCharInSet(c, s.minusChar)) {
            negative = true;
            ++signs;
            return true;
        }
        if (LHCharInSet(c, s.plusChar)) {
            ++signs;
            return true;
        }
        return false;
    };
    while (left < right && blankOrSign(text[left])) ++left;
    while (right > left && blankOrSign(text[right - 1])) --right;
    int32_t flags = 0;
    // Two or more signs make the number negative whichever they are: for a signed item "+5+" reads
    // as -5 with kNumInvalidSign.
    if (signs > 1) {
        negative = true;
        flags |= kNumInvalidSign;
    }
    if (sign == kSignNone) {
        if (strict && signs > 0) flags |= kNumInvalidSign;
        negative = false;
    }
    out.negative = negative ? 1 : 0;

    while (left < right && text[left] == s.digitZero) ++left;
    int points = 0;
    for (int32_t i = left; i < right; ++i) {
        // A second point gives value 0 and scale 0, while out.negative keeps what the signs
        // decided.
        if (text[i] == s.decimalPoint && ++points > 1) {
            out.value = 0;
            out.scale = 0;
            return flags | kNumMalformed;
        }
    }

    uint64_t value = 0;
    int32_t count = 0, scale = 0;
    for (int32_t i = right - 1; i >= left; --i) {
        uint8_t c = text[i];
        if (c == s.decimalPoint) {
            scale = count;
            continue;
        }
        // Reading from the right keeps the low-order digits of a text that is too long. This limit
        // also guards kPow10[count], so kMaxDigits must not exceed 20.
        if (count == kMaxDigits) {
            out.value = value;
            out.scale = scale;
            return flags | kNumDigitsLost;
        }
        // The cast wraps characters below the zero to large numbers, so one comparison catches
        // both sides: an ASCII blank gives 0x20 - 0x30 = 240.
        unsigned d = static_cast<uint8_t>(c - s.digitZero);
        if (d > 9) {
            // A bad character still takes up a position as 0, so "1A5" gives 105 plus the flag.
            flags |= kNumInvalidDigit;
            d = 0;
        }
        value += d * kPow10[count];
        ++count;
    }
    out.value = value;
    out.scale = scale;
    return flags;
}

// Builds the text from left to right through put, which drops what lies past the capacity, so
// produced counts characters stored, not characters wanted. With width 8, a leading sign and zero
// fill, -12345 at scale 2 becomes "-0123.45"; without fixed width it is "-123.45". The scale must
// not be negative, as it indexes kPow10.
int32_t referenceEncodeDisplay(const LHCodeSide& s, int32_t sign, int32_t fixedWidth,
                               int32_t spaceFill, const LHDigits& in, int32_t capacity,
                               uint8_t* text, int32_t* produced) {
    int32_t flags = 0;
    int32_t w = capacity < 0 ? 0 : capacity;
    int32_t pos = 0;
    bool fits = true;
    auto put = [&](uint8_t c) {
        if (pos < w) {
            text[pos++] = c;
        } else {
            fits = false;
        }
    };
    uint8_t signChar = in.negative ? s.minusChar[0] : s.plusChar[0];
    bool leadingSign = sign >= kSignDefault && sign <= kSignLeadingSeparate;
    bool signed_ = sign != kSignNone;
    if (leadingSign) {
        if (w == 0) {
            *produced = 0;
            return kNumTooLong;
        }
        put(signChar);
    }

    // Split the value into its integer part and its decimals.
    int32_t scale = in.scale;
    // From scale 20 on the divisor is larger than any 64-bit value, so the integer part is 0 and
    // the whole value is fraction.
    uint64_t intPart = scale < 20 ? in.value / kPow10[scale] : 0;
    uint64_t fraction = scale < 20 ? in.value % kPow10[scale] : in.value;
    char intDigits[20];
    int32_t nInt = 0;
    for (uint64_t v = intPart; v != 0; v /= 10) intDigits[nInt++] = static_cast<char>(v % 10);

    if (fixedWidth) {
        int32_t positions = w - (signed_ ? 1 : 0) - (scale > 0 ? 1 : 0);
        if (scale > positions) {
            *produced = pos;
            if (pos < w) text[pos] = 0;
            return flags | kNumTooLong;
        }
        // A zero integer part still needs a position for the 0 written below. Width 8 less sign
        // and point leaves 6, and scale 2 with three integer digits makes the pad 1. A negative
        // pad writes nothing, and put then notices the overflow.
        int32_t pad = positions - scale - nInt - (nInt == 0 ? 1 : 0);
        uint8_t padChar = spaceFill ? s.space : s.digitZero;
        for (int32_t i = 0; i < pad; ++i) put(padChar);
    }
    if (nInt == 0) put(s.digitZero);
    for (int32_t i = nInt - 1; i >= 0; --i) put(static_cast<uint8_t>(s.digitZero + intDigits[i]));

    // Decimals: up to the last nonzero one, or all of them with fixed width.
    int32_t shown = 0;
    if (fraction != 0) {
        shown = scale;
        uint64_t f = fraction;
        // Dropping trailing zeros changes the count but not the place values: 1250 at scale 3 has
        // fraction 250, shown falls from 3 to 2, and "1.25" is written.
        while (shown > 0 && f % 10 == 0) {
            f /= 10;
            --shown;
        }
    }
    if (fixedWidth) shown = scale;
    if (shown > 0) {
        put(s.decimalPoint);
        for (int32_t i = 0; i < shown; ++i) {
            int32_t k = scale - 1 - i;
            // Starting at scale - 1 brings out the zeros after the point, as in 1.005. Places from
            // 20 up lie beyond the table and are 0 in a 64-bit value.
            uint64_t d = k < 20 ? (fraction / kPow10[k]) % 10 : 0;
            put(static_cast<uint8_t>(s.digitZero + d));
        }
    }
    if (sign == kSignTrailingSeparate) put(signChar);
    // The zero byte is stored only if a position is free and is not counted in produced, so a full
    // buffer has no terminator.
    if (pos < w) text[pos] = 0;
    if (!fits) flags |= kNumDigitsLost;
    *produced = pos;
    return flags;
}

// The EBCDIC characters, with a second minus character.
LHCodeSide ebcdicSide() {
    LHCodeSide s = testtables::side(testtables::Code::Ebcdic);
    s.minusChar[1] = 0x5A;
    return s;
}

// A value of a random digit count (none up to the full 64 bits).
uint64_t randomValue(std::mt19937_64& rng) {
    // Choosing the digit count first makes short numbers as common as long ones. It is an upper
    // bound, since rng() % 1000 can be 7, and 20 needs its own draw because that power is not in
    // the table.
    int digits = static_cast<int>(rng() % 21);
    if (digits == 20) return rng();
    return digits == 0 ? 0 : rng() % kPow10[digits];
}

TEST(DisplayTextReference, EncoderGivesTheReferenceText) {
    std::mt19937_64 rng(52);
    const LHCodeSide sides[] = {LHAsciiSide(), ebcdicSide()};
    for (int n = 0; n < 400000; ++n) {
        const LHCodeSide& side = sides[n % 2];
        LHDigits d;
        d.value = randomValue(rng);
        d.scale = static_cast<int32_t>(rng() % 24);
        d.negative = static_cast<int32_t>(rng() % 2);
        auto sign = static_cast<int32_t>(rng() % 6);
        auto fixedWidth = static_cast<int32_t>(rng() % 2);
        auto spaceFill = static_cast<int32_t>(rng() % 2);
        // Capacities run from -2 to 31, which leaves at least 17 bytes of each buffer as a guard
        // area holding 0xEE.
        auto capacity = static_cast<int32_t>(rng() % 34) - 2;
        uint8_t want[48], got[48];
        std::memset(want, 0xEE, sizeof want);
        std::memset(got, 0xEE, sizeof got);
        int32_t wantLen = -7, gotLen = -7;
        int32_t wantFlags =
            referenceEncodeDisplay(side, sign, fixedWidth, spaceFill, d, capacity, want, &wantLen);
        int32_t gotFlags =
            LHEncodeDisplay(side, sign, fixedWidth, spaceFill, d, capacity, got, &gotLen);
        ASSERT_EQ(gotFlags, wantFlags) << n;
        ASSERT_EQ(gotLen, wantLen) << n;
        // All 48 bytes are compared, so a write past the capacity or a missing terminator shows up
        // as well.
        ASSERT_EQ(0, std::memcmp(got, want, sizeof want))
            << n << " value " << d.value << " scale " << d.scale << " sign " << sign;
    }
}

TEST(DisplayTextReference, DecoderReadsLikeTheReference) {
    std::mt19937_64 rng(3);
    const LHCodeSide sides[] = {LHAsciiSide(), ebcdicSide()};
    for (int n = 0; n < 400000; ++n) {
        const LHCodeSide& side = sides[n % 2];
        // Mostly numbers as they are written (blanks, sign, zeros, digits,
        // a point), sometimes any mix of those characters and others.
        const uint8_t zero = side.digitZero;
        const uint8_t alphabet[] = {side.space,
                                    side.plusChar[0],
                                    side.minusChar[0],
                                    side.decimalPoint,
                                    zero,
                                    static_cast<uint8_t>(zero + 5),
                                    static_cast<uint8_t>(zero + 9),
                                    'A',
                                    0x3A};
        std::vector<uint8_t> t;
        if (rng() % 4 == 0) {
            size_t len = rng() % 26;
            for (size_t i = 0; i < len; ++i) t.push_back(alphabet[rng() % std::size(alphabet)]);
        } else {
            for (int i = static_cast<int>(rng() % 3); i > 0; --i) t.push_back(side.space);
            if (rng() % 2) t.push_back(rng() % 2 ? side.plusChar[0] : side.minusChar[0]);
            for (int i = static_cast<int>(rng() % 4); i > 0; --i) t.push_back(zero);
            int intDigits = static_cast<int>(rng() % 22), decimals = static_cast<int>(rng() % 8);
            for (int i = 0; i < intDigits; ++i)
                t.push_back(static_cast<uint8_t>(zero + rng() % 10));
            if (rng() % 3) {
                t.push_back(side.decimalPoint);
                for (int i = 0; i < decimals; ++i)
                    t.push_back(static_cast<uint8_t>(zero + rng() % 10));
            }
            if (rng() % 8 == 0) t.push_back(side.minusChar[0]);
            // A point inserted here can be the second one and lead to kNumMalformed. The empty
            // check keeps the modulus from being zero.
            if (!t.empty() && rng() % 16 == 0)
                t.insert(t.begin() + static_cast<long>(rng() % t.size()), side.decimalPoint);
            for (int i = static_cast<int>(rng() % 2); i > 0; --i) t.push_back(side.space);
        }
        auto sign = static_cast<int32_t>(rng() % 2);
        auto strict = static_cast<int32_t>(rng() % 2);
        LHDigits want, got;
        // No decode gives 77 as scale or negative, so a decoder that leaves either field unset is
        // noticed.
        want.value = got.value = 77;
        want.scale = got.scale = 77;
        want.negative = got.negative = 77;
        // The text can be empty, and data() may then be null, so a decoder must not read at length
        // 0.
        auto len = static_cast<int32_t>(t.size());
        int32_t wantFlags = referenceDecodeDisplay(side, sign, len, t.data(), want, strict);
        int32_t gotFlags = LHDecodeDisplay(side, sign, len, t.data(), got, strict);
        std::string shown(t.begin(), t.end());
        ASSERT_EQ(gotFlags, wantFlags) << n << " " << shown;
        ASSERT_EQ(got.value, want.value) << n << " " << shown;
        ASSERT_EQ(got.scale, want.scale) << n << " " << shown;
        ASSERT_EQ(got.negative, want.negative) << n << " " << shown;
    }
}

}  // namespace
