/*
 * Converts a number between display text, zoned, packed and binary form by way of LHDigits, which
 * holds a magnitude, a scale and a negative flag. LHNumConvert runs the steps in order: a decoder
 * fills the LHDigits, rescale brings it to the target's decimals, the sign of a zero is dropped,
 * and an encoder writes the target. The digits, signs, zones and blanks on each side come from an
 * LHCodeSide, so the same routines serve different code sets. Problems are gathered as flag bits,
 * and many of them leave a usable value, so a target may be written although the result is not 0.
 * Decoded values stay below 10^18, and the arithmetic relies on that limit.
 */
#include "itemconv/numeric.h"

#include <cstring>

namespace itemconv {
namespace {

// The last entry, 10^19, still fits in 64 bits while 10^20 would not. Index 19 is therefore the
// highest one, and code that takes an index from a width must check it first.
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

// The two digits of 0..99, tens first.
struct DigitPairs {
    uint8_t pairs[100][2];
    constexpr DigitPairs() : pairs{} {
        for (int i = 0; i < 100; ++i) {
            pairs[i][0] = static_cast<uint8_t>(i / 10);
            pairs[i][1] = static_cast<uint8_t>(i % 10);
        }
    }
    // The index is not checked; callers pass a remainder of 100 or a value already below 100.
    // Entry 47 is the pair 4, 7.
    constexpr const uint8_t* operator[](unsigned i) const { return pairs[i]; }
};
constexpr DigitPairs kDigitPairs;

// A packed byte's two digits as 0..99, or 0xFF when a nibble is not a digit.
struct PackedPairs {
    // The marker 0xFF lies above 99, so one comparison finds a bad nibble on either side: 0x47
    // gives 47, while 0x4C gives 0xFF.
    uint8_t value[256];
    constexpr PackedPairs() : value{} {
        for (int b = 0; b < 256; ++b)
            value[b] = (b >> 4) <= 9 && (b & 0x0F) <= 9 ? static_cast<uint8_t>((b >> 4) * 10 + (b & 0x0F))
                                                      : 0xFF;
    }
};
constexpr PackedPairs kPackedPairs;

// 0..99 as a packed byte, tens in the high nibble.
struct PairBytes {
    // Built from plain values, so 47 becomes 0x47; LHEncodePacked uses it to store two digits with
    // one division.
    uint8_t bytes[100];
    constexpr PairBytes() : bytes{} {
        for (int i = 0; i < 100; ++i) bytes[i] = static_cast<uint8_t>(((i / 10) << 4) | (i % 10));
    }
};
constexpr PairBytes kPairBytes;

constexpr uint64_t kLimit = kPow10[kMaxDigits];  // 10^18: the first value that does not fit

LHCodeSide makeAsciiSide() {
    // Starts from all zeros, so the places of each list that are not set below remain 0, which
    // inSet treats as unused.
    LHCodeSide s{};
    s.kind = LH_KIND_SYSTEM;
    s.width = 2;
    s.space = 0x20;
    s.dbSpace[0] = 0x81;
    s.dbSpace[1] = 0x40;
    s.digitZero = 0x30;
    s.unsignedNibble = 0x0F;
    // The first place of each list is the one the encoders write. A last digit 5 thus becomes 0x45
    // when positive and 0x55 when negative.
    s.positiveZone[0] = 0x40;
    s.positiveZone[1] = 0x30;
    s.negativeZone[0] = 0x50;
    s.plusChar[0] = '+';
    s.minusChar[0] = '-';
    s.positiveNibble[0] = 0x0C;
    // A second accepted sign nibble: checked reading of packed items takes both 0x0C and 0x0F as
    // positive, but writing uses 0x0C.
    s.positiveNibble[1] = 0x0F;
    s.negativeNibble[0] = 0x0D;
    s.decimalPoint = '.';
    return s;
}

// A byte of a code set's list of up to four (unused places are 0), tested on
// all four places at once: a place equal to the byte becomes a zero byte.
inline bool inSet(uint8_t b, const uint8_t set[4]) {
    uint32_t places;
    // Copying the four bytes into an integer avoids alignment and aliasing trouble. Their order in
    // the integer depends on the platform but does not matter, since the test asks whether some
    // place matches, not which one.
    std::memcpy(&places, set, sizeof places);
    uint32_t x = places ^ (b * 0x01010101u);
    // The multiplication repeated the byte in all four places, and subtracting 1 from each place
    // sets its top bit if the place had become zero. The test for b != 0 is needed because a zero
    // byte would match the unused places.
    return b != 0 && ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

inline bool isSignChar(const LHCodeSide& s, uint8_t b) {
    return inSet(b, s.plusChar) || inSet(b, s.minusChar);
}

// The value cut to its lowest `digits` decimal digits (digits 1..18).
inline uint64_t lowDigits(uint64_t v, int32_t digits) {
    return (digits >= 1 && digits < kMaxDigits) ? v % kPow10[digits] : v;
}

// Digits above the target digits are lost; sets kNumDigitsLost when any is nonzero.
inline int32_t cutToDigits(uint64_t& v, int32_t digits) {
    // 12345 cut to 3 digits becomes 345 and is flagged. A digits value of 0 or less, or of 18 and
    // more, sets no limit, which also keeps the table index in range.
    if (digits >= 1 && digits < kMaxDigits && v >= kPow10[digits]) {
        v %= kPow10[digits];
        return kNumDigitsLost;
    }
    return 0;
}

// Brings the value to a new scale: more decimals shift digits to the front
// (a digit pushed beyond 18 positions is lost), fewer decimals cut digits at
// the end without rounding.
int32_t rescale(LHDigits& d, int32_t scale) {
    int32_t flags = 0;
    if (scale < 0) scale = 0;
    if (scale > d.scale) {
        int32_t k = scale - d.scale;
        // Handled apart because kMaxDigits - k would be a useless or negative index; a shift this
        // long pushes out all digits of a decoded value.
        if (k >= kMaxDigits) {
            if (d.value != 0) flags |= kNumDigitsLost;
            d.value = 0;
        } else {
            // Cutting before multiplying keeps the product below 10^18. Two more decimals leave
            // room for 16 digits, so anything from 10^16 up loses its top digits. A small value
            // just grows: 12.3 becomes 12.300 as 123 times 100.
            if (d.value >= kPow10[kMaxDigits - k]) {
                flags |= kNumDigitsLost;
                d.value %= kPow10[kMaxDigits - k];
            }
            d.value *= kPow10[k];
        }
    } else if (scale < d.scale) {
        int32_t k = d.scale - scale;
        if (k >= kMaxDigits) {
            if (d.value != 0) flags |= kNumDigitsLost;
            d.value = 0;
        } else {
            // The remainder must be looked at before the division removes it. 12.345 brought to 2
            // decimals gives 1234 and the flag; 12.340 gives the same value without one, because a
            // zero was cut.
            if (d.value % kPow10[k] != 0) flags |= kNumDigitsLost;
            d.value /= kPow10[k];
        }
    }
    d.scale = scale;
    return flags;
}

}  // namespace

const LHCodeSide& LHAsciiSide() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const LHCodeSide side = makeAsciiSide();
    return side;
}

bool LHCharInSet(uint8_t byte, const uint8_t set[4]) {
    return inSet(byte, set);
}

// Tells whether the value has digits above the lowest count places: with count 3, 999 gives false
// and 1000 gives true. From 18 places on the answer is false, as decoded values stay below 10^18.
bool LHHighDigitsSet(int32_t count, const LHDigits& digits) {
    if (count <= 0) return digits.value != 0;
    if (count >= kMaxDigits) return false;
    return digits.value >= kPow10[count];
}

// The text may carry blanks and a sign on either side, in any mixture, and may hold a decimal
// point; its position gives the scale. A character that is no digit does not end the reading but
// takes up a place as 0.
int32_t LHDecodeDisplay(const LHCodeSide& s, int32_t sign, int32_t length, const uint8_t* text,
                        LHDigits& out, int32_t strict) {
    int32_t left = 0, right = length;
    int signs = 0;
    bool negative = false;
    // Blanks and sign characters around the number, first from the left, then
    // from the right down to where the left scan stopped.
    auto blankOrSign = [&](uint8_t c) {
        if (c == s.space) return true;
        if (inSet(c, s.minusChar)) {
            negative = true;
            ++signs;
            return true;
        }
        if (inSet(c, s.plusChar)) {
            ++signs;
            return true;
        }
        return false;
    };
    while (left < right && blankOrSign(text[left])) ++left;
    while (right > left && blankOrSign(text[right - 1])) --right;
    int32_t flags = 0;
    // The two scans share one counter, so a sign on each side counts as two. More than one sign
    // makes the number negative and flags it, even when both are plus signs.
    if (signs > 1) {
        negative = true;
        flags |= kNumInvalidSign;
    }
    // An unsigned number loses its sign here; the presence of one is reported just under strict
    // reading.
    if (sign == kSignNone) {
        if (strict && signs > 0) flags |= kNumInvalidSign;
        negative = false;
    }
    out.negative = negative ? 1 : 0;

    while (left < right && text[left] == s.digitZero) ++left;

    // One pass from the left, digits in a tight run: up to 18 digits build the
    // value directly (beyond that it is read again below); a second decimal
    // point makes the text malformed whatever else it holds.
    const uint8_t zero = s.digitZero, point = s.decimalPoint;
    const uint8_t* const begin = text + left;
    const uint8_t* const end = text + right;
    uint64_t value = 0;
    int32_t pointAt = -1;
    int32_t digitFlags = 0;
    for (const uint8_t* p = begin;;) {
        for (; p < end; ++p) {
            // The cast to a byte makes characters below the zero digit wrap around to large
            // numbers, so the single test against 9 rejects characters on both sides of the digit
            // range. A text of more than 18 digits may overflow value here; that is defined for
            // unsigned numbers, and the result is not used.
            unsigned d = static_cast<uint8_t>(*p - zero);
            if (d > 9 || *p == point) break;
            value = value * 10 + d;
        }
        if (p == end) break;
        if (*p++ == point) {
            if (pointAt >= 0) {
                out.value = 0;
                out.scale = 0;
                return flags | kNumMalformed;
            }
            pointAt = static_cast<int32_t>(p - 1 - begin);
        } else {
            // The bad character still occupies a decimal place, so that the digits around it keep
            // their weight: "1A3" gives 103 with the flag. A blank between digits is treated the
            // same way.
            digitFlags |= kNumInvalidDigit;
            value *= 10;
        }
    }
    // Every character but the point counts as a digit.
    int32_t count = right - left - (pointAt >= 0 ? 1 : 0);
    if (count <= kMaxDigits) {
        out.value = value;
        // The digits behind the point are all digits less those in front of it: "12.345" has 5
        // digits and the point at index 2, so the scale is 3 and the value 12345.
        out.scale = pointAt >= 0 ? count - pointAt : 0;
        return flags | digitFlags;
    }

    // More than 18 digits: the lowest 18 are kept, read from the right.
    value = 0;
    count = 0;
    int32_t scale = 0;
    // Read from the right, the number of digits seen so far is both the power of ten for the next
    // one and, at the point, the scale. The text 1234567890123456789 keeps 234567890123456789 and
    // reports lost digits.
    for (int32_t i = right - 1; i >= left; --i) {
        uint8_t c = text[i];
        if (c == s.decimalPoint) {
            scale = count;
            continue;
        }
        if (count == kMaxDigits) {
            out.value = value;
            out.scale = scale;
            return flags | kNumDigitsLost;
        }
        unsigned d = static_cast<uint8_t>(c - s.digitZero);
        if (d > 9) {
            // Bad characters are judged again in this pass, and those from the first one are left
            // out of the result, so a bad character above the 18 kept places does not raise this
            // flag.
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

int32_t LHDecodeZoned(const LHCodeSide& s, int32_t sign, int32_t digits, int32_t scale,
                      int32_t length, const uint8_t* bytes, LHDigits& out) {
    out.scale = scale < 0 ? 0 : scale;
    out.negative = 0;
    out.value = 0;
    // The sign, scale and value were given defined contents above, so a caller that goes on in
    // spite of the flag finds zero.
    if (digits > kMaxDigits) return kNumTooLong;
    if (length <= 0) return 0;
    int32_t first = 0, end = length;
    switch (sign) {
        case kSignDefault:
        case kSignTrailingZone:
            // The sign sits in the high nibble of the last digit. A zone that is not in the
            // negative list counts as positive without any report.
            out.negative = inSet(bytes[length - 1] & 0xF0, s.negativeZone);
            break;
        case kSignLeadingZone:
            out.negative = inSet(bytes[0] & 0xF0, s.negativeZone);
            break;
        case kSignLeadingSeparate:
            out.negative = inSet(bytes[0], s.minusChar);
            // A separate sign takes a byte of its own, which must not be read as a digit; an item
            // of length 1 then has no digits and decodes to 0.
            first = 1;
            break;
        case kSignTrailingSeparate:
            out.negative = inSet(bytes[length - 1], s.minusChar);
            end = length - 1;
            break;
        default:
            break;
    }
    // The lowest `digits` places, from the left; a place that is no digit
    // reads as 0.
    int32_t start = end - first > digits ? end - (digits < 0 ? 0 : digits) : first;
    bool invalid = false;
    uint64_t value = 0;
    for (int32_t i = start; i < end; ++i) {
        // The low nibble alone carries the digit, so 0x35 and 0xF5 both read as 5, and the zone
        // that holds the sign does not disturb the value.
        unsigned d = bytes[i] & 0x0F;
        invalid |= d > 9;
        value = value * 10 + (d > 9 ? 0 : d);
    }
    out.value = value;
    return invalid ? kNumInvalidDigit : 0;
}

int32_t LHDecodePacked(const LHCodeSide& s, int32_t sign, int32_t digits, int32_t scale,
                       int32_t length, const uint8_t* bytes, LHDigits& out, int32_t strict) {
    out.scale = scale < 0 ? 0 : scale;
    out.value = 0;
    out.negative = 0;
    if (length <= 0) return digits > kMaxDigits ? kNumTooLong : 0;
    uint8_t signNibble = bytes[length - 1] & 0x0F;
    // The nibble is compared with the negative list alone, so an unknown sign reads as positive
    // unless strict is set.
    out.negative = (sign != kSignNone && inSet(signNibble, s.negativeNibble)) ? 1 : 0;
    if (digits > kMaxDigits) return kNumTooLong;
    // Checked reading: the sign nibble must be one of the code set's.
    int32_t signFlag = 0;
    if (strict) {
        bool known = sign != kSignNone ? (inSet(signNibble, s.positiveNibble) ||
                                          inSet(signNibble, s.negativeNibble))
                                       : signNibble == (s.unsignedNibble & 0x0F);
        if (!known) signFlag = kNumInvalidSign;
    }
    uint64_t value = 0;
    // A packed item of n bytes holds 2n - 1 digits, the last nibble being the sign. For 5 digits
    // in the bytes 12 34 5C the loop builds 12, then 1234, and the final high nibble makes it
    // 12345.
    if (digits >= 2 * length - 1) {
        // Every nibble is a digit of the value: a byte at a time from the left.
        for (int32_t i = 0; i < length - 1; ++i) {
            unsigned pair = kPackedPairs.value[bytes[i]];
            // In contrast to the zoned form, a bad digit ends the reading, and out.value is still
            // 0 from the start.
            if (pair > 99) return signFlag | kNumInvalidDigit;
            value = value * 100 + pair;
        }
        unsigned hi = bytes[length - 1] >> 4;
        if (hi > 9) return signFlag | kNumInvalidDigit;
        out.value = value * 10 + hi;
        return signFlag;
    }
    int32_t count = 0;
    // The high nibble of the last byte, then two digits a byte leftwards.
    for (int32_t i = length - 1; i >= 0 && count < digits; --i) {
        uint8_t b = bytes[i];
        if (i != length - 1) {
            unsigned lo = b & 0x0F;
            if (lo > 9) return signFlag | kNumInvalidDigit;
            value += lo * kPow10[count++];
            if (count >= digits) break;
        }
        unsigned hi = b >> 4;
        if (hi > 9) return signFlag | kNumInvalidDigit;
        value += hi * kPow10[count++];
    }
    out.value = value;
    return signFlag;
}

int32_t LHDecodeBinary(int32_t sign, int32_t digits, int32_t scale, int32_t littleEndian,
                       int32_t length, const uint8_t* bytes, LHDigits& out) {
    out.scale = scale < 0 ? 0 : scale;
    out.value = 0;
    out.negative = 0;
    // More than 8 bytes would not fit the 64-bit accumulator.
    if (length > 8 || digits > kMaxDigits) return kNumTooLong;
    uint64_t raw = 0;
    if (littleEndian) {
        for (int32_t i = length - 1; i >= 0; --i) raw = (raw << 8) | bytes[i];
    } else {
        for (int32_t i = 0; i < length; ++i) raw = (raw << 8) | bytes[i];
    }
    if (sign != kSignNone && length > 0) {
        int bits = length * 8;
        uint64_t top = uint64_t{1} << (bits - 1);
        if (raw & top) {
            // Two's complement over the item's length.
            uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
            raw = (~raw + 1) & mask;
            out.negative = 1;
        }
    }
    int32_t flags = 0;
    // Eight bytes can hold more than 18 digits. Such a magnitude is first replaced by 10^18 - 1,
    // and the cut to the declared digits follows from there.
    if (raw >= kLimit) {
        raw = kLimit - 1;
        flags |= kNumDigitsLost;
    }
    // A value wider than its picture is shown by its lowest digits, but never
    // silently: the lost digits are reported.
    flags |= cutToDigits(raw, digits);
    out.value = raw;
    return flags;
}

int32_t LHEncodeZoned(const LHCodeSide& s, int32_t sign, int32_t digits, const LHDigits& in,
                      int32_t length, uint8_t* bytes) {
    uint64_t v = in.value;
    int32_t flags = cutToDigits(v, digits);
    bool separate = sign == kSignLeadingSeparate || sign == kSignTrailingSeparate;
    int32_t first = sign == kSignLeadingSeparate ? 1 : 0;
    int32_t area = length - (separate ? 1 : 0);
    // Tested before the first write, so an area that is too small stays unchanged. The byte of a
    // separate sign does not count as a place for digits.
    if (area < digits || area <= 0) return flags | kNumTooLong;
    // Two places at a time from the right.
    int32_t i = first + area - 1;
    // Stops when fewer than two places are left. An area of 5 with the value 12345 writes 45, then
    // 23, and leaves the single first place to the step below.
    for (; i > first; i -= 2, v /= 100) {
        const uint8_t* pair = kDigitPairs[static_cast<unsigned>(v % 100)];
        bytes[i] = static_cast<uint8_t>(pair[1] | s.digitZero);
        bytes[i - 1] = static_cast<uint8_t>(pair[0] | s.digitZero);
    }
    if (i == first) {
        bytes[i] = static_cast<uint8_t>((v % 10) | s.digitZero);
        v /= 10;
    }
    // Without declared digits the area is the limit.
    if (v != 0) flags |= kNumDigitsLost;
    uint8_t zone = in.negative ? s.negativeZone[0] : s.positiveZone[0];
    // The sign must come after the digits, because a zone shares its byte with a digit and the
    // loop would overwrite it. The low nibble is kept: with the ASCII side, -12 ends in 0x32,
    // which becomes 0x52. An unsigned item keeps the plain digit.
    switch (sign) {
        case kSignDefault:
        case kSignTrailingZone:
            bytes[length - 1] = static_cast<uint8_t>((bytes[length - 1] & 0x0F) | (zone & 0xF0));
            break;
        case kSignLeadingZone:
            bytes[0] = static_cast<uint8_t>((bytes[0] & 0x0F) | (zone & 0xF0));
            break;
        case kSignLeadingSeparate:
            bytes[0] = in.negative ? s.minusChar[0] : s.plusChar[0];
            break;
        case kSignTrailingSeparate:
            bytes[length - 1] = in.negative ? s.minusChar[0] : s.plusChar[0];
            break;
        default:
            break;
    }
    return flags;
}

int32_t LHEncodePacked(const LHCodeSide& s, int32_t sign, int32_t digits, const LHDigits& in,
                       int32_t length, uint8_t* bytes) {
    uint64_t v = in.value;
    int32_t flags = cutToDigits(v, digits);
    // The last byte has room for one digit beside the sign nibble, hence 2 * length - 1 digits.
    // The check precedes all writes.
    if (length <= 0 || 2 * length - 1 < digits) return flags | kNumTooLong;
    uint8_t nibble = sign == kSignNone ? s.unsignedNibble
                                       : (in.negative ? s.negativeNibble[0] : s.positiveNibble[0]);
    // The lowest digit goes in front of the sign nibble and the others follow in pairs: -123 in 2
    // bytes with the ASCII side gives 0x3D here, and the loop then stores 12 as 0x12. Spare bytes
    // on the left become 0.
    bytes[length - 1] = static_cast<uint8_t>(((v % 10) << 4) | (nibble & 0x0F));
    v /= 10;
    for (int32_t i = length - 2; i >= 0; --i, v /= 100)
        bytes[i] = kPairBytes.bytes[static_cast<unsigned>(v % 100)];
    // Digits beyond the area are covered by the digits check above (the area
    // holds at least the declared digits), so v is 0 here unless digits is 0.
    if (v != 0) flags |= kNumDigitsLost;
    return flags;
}

int32_t LHEncodeBinary(int32_t sign, int32_t digits, int32_t littleEndian, const LHDigits& in,
                       int32_t length, uint8_t* bytes) {
    uint64_t v = in.value;
    int32_t flags = cutToDigits(v, digits);
    if (length <= 0 || length > 8) return flags | kNumTooLong;
    int bits = length * 8;
    // The test on bits avoids an undefined shift by 64. A magnitude too large for the item is cut
    // to its lowest bytes and reported, not refused.
    if (bits < 64 && (v >> bits) != 0) {
        flags |= kNumDigitsLost;
        v &= (uint64_t{1} << bits) - 1;
    }
    bool negative = in.negative && v != 0;
    if (sign != kSignNone) {
        uint64_t top = uint64_t{1} << (bits - 1);
        // A signed item has one bit less for the magnitude, with one exception: the lowest
        // negative number. In 2 bytes -32768 is stored exactly, while 40000 loses its top bit,
        // becomes 7232 and is flagged.
        if ((v & top) && !(negative && v == top)) {
            v &= ~top;
            flags |= kNumDigitsLost;
        }
        // The complement covers all 64 bits, and the store below takes just the lowest length
        // bytes, which form the right pattern for the item: -123 ends in FF 85.
        if (negative) v = ~v + 1;
    }
    if (littleEndian) {
        for (int32_t i = 0; i < length; ++i, v >>= 8) bytes[i] = static_cast<uint8_t>(v);
    } else {
        for (int32_t i = length - 1; i >= 0; --i, v >>= 8) bytes[i] = static_cast<uint8_t>(v);
    }
    return flags;
}

// Writes at most capacity characters and sets produced to their number. A fixed-width number that
// fits is filled in from the right; everything else goes through a digit array, which can also
// drop trailing zeros or cut the text.
int32_t LHEncodeDisplay(const LHCodeSide& s, int32_t sign, int32_t fixedWidth, int32_t spaceFill,
                        const LHDigits& in, int32_t capacity, uint8_t* text, int32_t* produced) {
    int32_t w = capacity < 0 ? 0 : capacity;
    uint8_t signChar = in.negative ? s.minusChar[0] : s.plusChar[0];
    // This range test rests on the numeric order of the sign constants, so renumbering them
    // changes which ones put the sign in front. A trailing separate sign is handled on its own
    // further down.
    bool leadingSign = sign >= kSignDefault && sign <= kSignLeadingSeparate;
    bool signed_ = sign != kSignNone;
    if (leadingSign && w == 0) {
        *produced = 0;
        return kNumTooLong;
    }
    int32_t lead = leadingSign ? 1 : 0;

    // Fixed width with room for the integer part: the text fills the area
    // exactly and is written from its end.
    if (fixedWidth && in.scale >= 0 && in.scale < kMaxDigits) {
        int32_t scale = in.scale;
        int32_t positions = w - (signed_ ? 1 : 0) - (scale > 0 ? 1 : 0);
        // At least one integer place is required, so that a zero can stand before the point. The
        // test for 20 positions comes first because the table ends at index 19; any 64-bit value
        // fits in 20 digits anyway.
        if (positions - scale >= 1 && (positions >= 20 || in.value < kPow10[positions])) {
            int32_t e = w;
            if (sign == kSignTrailingSeparate) text[--e] = signChar;
            // Two digits at a time from the value's low end.
            auto pair = [&](unsigned r) {
                text[--e] = static_cast<uint8_t>(s.digitZero + kDigitPairs[r][1]);
                text[--e] = static_cast<uint8_t>(s.digitZero + kDigitPairs[r][0]);
            };
            // Writes the decimals, the point and the integer part from right to left. With 2
            // decimals 12340 gives 40, the point, 23 and then 1, so "123.40". A zero integer part
            // still writes one digit.
            auto digits = [&](auto v) {
                int32_t k = 0;
                for (; k + 2 <= scale; k += 2, v /= 100) pair(static_cast<unsigned>(v % 100));
                if (k < scale) {
                    text[--e] = static_cast<uint8_t>(s.digitZero + v % 10);
                    v /= 10;
                }
                if (scale > 0) text[--e] = s.decimalPoint;
                for (; v >= 100; v /= 100) pair(static_cast<unsigned>(v % 100));
                if (v >= 10) {
                    pair(static_cast<unsigned>(v));
                } else {
                    text[--e] = static_cast<uint8_t>(s.digitZero + v);
                }
            };
            // The lambda is generic so that a value that fits is divided in 32 bits, and the
            // 64-bit divisions are kept for larger ones.
            if (in.value <= UINT32_MAX) {
                digits(static_cast<uint32_t>(in.value));
            } else {
                digits(in.value);
            }
            uint8_t padChar = spaceFill ? s.space : s.digitZero;
            // The pad in fixed-size pieces: a few characters, as a rule.
            for (; e - lead >= 8; e -= 8) std::memset(text + e - 8, padChar, 8);
            // Fewer than 8 places are left here, and pieces of 4, 2 and 1 cover each possible
            // rest, for example 7. The place of a leading sign is excluded, so the padding goes
            // between the sign and the digits.
            if (e - lead >= 4) {
                e -= 4;
                std::memset(text + e, padChar, 4);
            }
            if (e - lead >= 2) {
                e -= 2;
                std::memset(text + e, padChar, 2);
            }
            if (e > lead) text[--e] = padChar;
            if (lead) text[0] = signChar;
            *produced = w;
            // No terminator is written, since the text takes up the whole capacity. LHNumberToChar
            // adds one when its caller stated a larger area.
            return 0;
        }
    }

    // The value's digits, lowest first (a 64-bit value has at most 20), two
    // at a time: the integer part is what lies above the scale, the decimals
    // what lies below.
    int32_t scale = in.scale < 0 ? 0 : in.scale;
    // Entry k holds the digit of weight 10^k, so with a scale of 2 the entries 0 and 1 are the
    // decimals. The value 0 leaves the array empty, and the steps below must supply its zero.
    uint8_t digit[20];
    int32_t nDigits = 0;
    uint64_t v = in.value;
    for (; v >= 100; v /= 100) {
        auto pair = static_cast<uint32_t>(v % 100);
        digit[nDigits++] = static_cast<uint8_t>(pair % 10);
        digit[nDigits++] = static_cast<uint8_t>(pair / 10);
    }
    if (v >= 10) {
        digit[nDigits++] = static_cast<uint8_t>(v % 10);
        digit[nDigits++] = static_cast<uint8_t>(v / 10);
    } else if (v != 0) {
        digit[nDigits++] = static_cast<uint8_t>(v);
    }
    int32_t nInt = nDigits > scale ? nDigits - scale : 0;

    int32_t pad = 0;
    if (fixedWidth) {
        int32_t positions = w - (signed_ ? 1 : 0) - (scale > 0 ? 1 : 0);
        // Not even the decimals fit, so no digits are written: the result is the leading sign, if
        // there is one, followed by a terminator where there is room.
        if (scale > positions) {
            if (lead) text[0] = signChar;
            if (lead < w) text[lead] = 0;
            *produced = lead;
            return kNumTooLong;
        }
        // One place is set aside for the zero that stands in for a missing integer part. A
        // negative result means the number is too wide; the padding is then 0 and the cut below
        // reports it.
        pad = positions - scale - nInt - (nInt == 0 ? 1 : 0);
        if (pad < 0) pad = 0;
    }

    // Decimals: up to the last nonzero one, or all of them with fixed width.
    int32_t shown = scale;
    if (!fixedWidth) {
        // Counts zeros from the lowest decimal upwards without going into the integer part. 12340
        // with scale 3 has one, so two decimals remain and the text is "12.34"; 12000 shows none
        // and becomes "12" without a point.
        int32_t low = scale < nDigits ? scale : nDigits, zeros = 0;
        while (zeros < low && digit[zeros] == 0) ++zeros;
        shown = zeros < low ? scale - zeros : 0;
    }

    // The text in order; what goes beyond the capacity is cut off and reported.
    auto emit = [&](auto put) {
        if (lead) put(signChar);
        uint8_t padChar = spaceFill ? s.space : s.digitZero;
        for (int32_t i = 0; i < pad; ++i) put(padChar);
        if (nInt == 0) put(s.digitZero);
        for (int32_t i = nInt - 1; i >= 0; --i)
            put(static_cast<uint8_t>(s.digitZero + digit[scale + i]));
        if (shown > 0) {
            put(s.decimalPoint);
            // Places at or above nDigits lie between the point and the first digit of the value
            // and are written as zeros: 5 with scale 3 gives "0.005".
            for (int32_t k = scale - 1; k >= scale - shown; --k)
                put(static_cast<uint8_t>(s.digitZero + (k < nDigits ? digit[k] : 0)));
        }
        if (sign == kSignTrailingSeparate) put(signChar);
    };
    int64_t total = int64_t{lead} + pad + (nInt == 0 ? 1 : nInt) +
                    (shown > 0 ? 1 + int64_t{shown} : 0) + (sign == kSignTrailingSeparate ? 1 : 0);
    int32_t pos = 0;
    if (total <= w) {
        emit([&](uint8_t c) { text[pos++] = c; });
    } else {
        // The characters beyond the capacity are dropped from the end. For 0.45 in 3 places the
        // text is "0.4" and lost digits are reported.
        emit([&](uint8_t c) {
            if (pos < w) text[pos++] = c;
        });
    }
    if (pos < w) text[pos] = 0;
    *produced = pos;
    return total <= w ? 0 : kNumDigitsLost;
}

// targetLength goes in as the capacity of the target and, for display text, comes out as the
// length written. For the other forms the whole capacity is the item, so a length larger than
// needed is filled up, not shortened.
[[gnu::flatten]] int32_t LHNumConvert(const LHCodeTable* table, const LHNumFormat& f, int32_t sourceLength,
                     const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    // Without a table both sides use the ASCII set, so the number forms can be converted without
    // any code set information.
    const LHCodeSide& in = table ? table->source : LHAsciiSide();
    const LHCodeSide& out = table ? table->target : LHAsciiSide();
    if (sourceLength < 0) sourceLength = 0;
    // Taking such a source as empty skips the decoder, and with it the checks of digits and signs
    // that zero bytes might not pass.
    if (f.emptySource == 1 && sourceLength > 0) {
        bool allNul = true;
        for (int32_t i = 0; i < sourceLength && allNul; ++i) allNul = source[i] == 0;
        if (allNul) sourceLength = 0;
    }

    LHDigits d;
    int32_t flags = 0;
    if (sourceLength > 0) {
        switch (f.sourceType) {
            case kNumDisplay: {
                // A display text ends at its first NUL even if the stated length is larger; bytes
                // behind it are not looked at.
                const void* nul = std::memchr(source, 0, static_cast<size_t>(sourceLength));
                int32_t len = nul ? static_cast<int32_t>(static_cast<const uint8_t*>(nul) - source)
                                  : sourceLength;
                flags |= LHDecodeDisplay(in, f.sourceSign, len, source, d, f.strict);
                break;
            }
            case kNumZoned:
                flags |= LHDecodeZoned(in, f.sourceSign, f.sourceDigits, f.sourceScale,
                                       sourceLength, source, d);
                break;
            case kNumPacked:
                flags |= LHDecodePacked(in, f.sourceSign, f.sourceDigits, f.sourceScale,
                                        sourceLength, source, d, f.strict);
                break;
            case kNumBinary:
                flags |= LHDecodeBinary(f.sourceSign, f.sourceDigits, f.sourceScale,
                                        f.sourceLittleEndian, sourceLength, source, d);
                break;
            default:
                // Leaves before the target or its length has been touched, unlike an unknown
                // target type, which is found after decoding.
                return kNumTooLong;
        }
    }

    // Free-width text keeps the scale of the source, as its decimals are shown as they come. The
    // other targets have no place for a point, so the value must match their decimals: "12.5" for
    // a packed item with 2 decimals changes from 125 to 1250.
    if (f.targetType != kNumDisplay || f.fixedWidth == 1) flags |= rescale(d, f.targetScale);
    // Zero has no sign: "-0" and a negative zero in the item read and write as +0.
    if (d.value == 0) d.negative = 0;

    int32_t capacity = *targetLength;
    if (capacity < 0) capacity = 0;
    switch (f.targetType) {
        case kNumDisplay: {
            int32_t produced = 0;
            flags |= LHEncodeDisplay(out, f.targetSign, f.fixedWidth, f.spaceFill, d, capacity,
                                     target, &produced);
            *targetLength = produced;
            return flags;
        }
        case kNumZoned:
            flags |= LHEncodeZoned(out, f.targetSign, f.targetDigits, d, capacity, target);
            break;
        case kNumPacked:
            flags |= LHEncodePacked(out, f.targetSign, f.targetDigits, d, capacity, target);
            break;
        case kNumBinary:
            flags |= LHEncodeBinary(f.targetSign, f.targetDigits, f.targetLittleEndian, d, capacity,
                                    target);
            break;
        default:
            return flags | kNumTooLong;
    }
    *targetLength = capacity;
    return flags;
}

}  // namespace itemconv
