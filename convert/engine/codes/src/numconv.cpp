// Numeric item conversion: zoned, packed and binary numbers and numeric text,
// through a decimal value of at most 18 digits.
#include <algorithm>
#include <cstring>

#include "codes_internal.h"
#include "convcodes/itemconvert.h"

namespace convcodes {
namespace {

constexpr int kMax = kMaxDecimalDigits;
// The first value that no longer fits in 18 digits. It lies well within 64 bits, so the sums below
// can be kept in a uint64_t.
constexpr uint64_t kTen18 = 1000000000000000000ull;

// Searches a list of up to four bytes that ends at its first 0. The value 0 therefore matches
// nothing.
bool InSet(uint8_t v, const uint8_t set[4]) {
    for (int i = 0; i < 4 && set[i]; ++i) {
        if (set[i] == v) return true;
    }
    return false;
}

// digits[0] is the highest digit and digits[17] the lowest. The scale is ignored, so 1.23 gives
// 123.
uint64_t ToU64(const DecimalValue& v) {
    uint64_t x = 0;
    for (int i = 0; i < kMax; ++i) x = x * 10 + v.digits[i];
    return x;
}

// Fills the digits from the lowest upward and pads with zeros. Digits above the eighteenth would
// be lost without notice, so callers keep x below kTen18.
void FromU64(uint64_t x, DecimalValue* v) {
    for (int i = kMax - 1; i >= 0; --i) {
        v->digits[i] = static_cast<uint8_t>(x % 10);
        x /= 10;
    }
}

// The readers and writers use this to drop the minus sign of a zero, so that no negative zero is
// stored or written.
bool IsZero(const DecimalValue& v) {
    for (uint8_t d : v.digits) {
        if (d) return false;
    }
    return true;
}

// Whether a digit above the lowest count digits is not zero.
bool HighDigitsSet(const DecimalValue& v, int count) {
    for (int i = 0; i < kMax - count; ++i) {
        if (v.digits[i]) return true;
    }
    return false;
}

void Clear(DecimalValue* v) {
    std::memset(v, 0, sizeof *v);
}

// The digit count a side declares, or the room of its area when it declares none.
int DeclaredOr(int32_t digits, int room) {
    return digits > 0 ? digits : room;
}

// The digit of a character of a code set (its low nibble), -1 when the
// character is not a digit of that code set.
int DigitOf(const CodeSetFields& set, uint8_t c) {
    // The high nibble must match that of the set's zero: with zero 0xF0, 0xF7 is 7, while 0x37
    // gives -1.
    if ((c & 0xF0) != (set.zero & 0xF0) || (c & 0x0F) > 9) return -1;
    return c & 0x0F;
}

// Rescales a value to the given decimals.
int32_t Rescale(DecimalValue* v, int32_t decimals) {
    int32_t flags = 0;
    // Negative when decimals are dropped, positive when they are added. Limiting the shift to 18
    // places keeps the moves below inside the digit array.
    int32_t shift = decimals - v->scale;
    if (shift < 0) {
        int32_t drop = std::min(-shift, kMax);
        // Dropped decimals are cut, not rounded, and the flag is set if one of them was not zero.
        // Going from 12.345 to two decimals leaves 12.34 with kItemTruncated.
        for (int i = kMax - drop; i < kMax; ++i) {
            if (v->digits[i]) flags |= kItemTruncated;
        }
        std::memmove(v->digits + drop, v->digits, static_cast<size_t>(kMax - drop));
        std::memset(v->digits, 0, static_cast<size_t>(drop));
    } else if (shift > 0) {
        int32_t up = std::min(shift, kMax);
        // Adding decimals pushes digits out at the top, which is a loss when they are not zero.
        // Otherwise 12.3 at three decimals becomes 12300 with scale 3.
        for (int i = 0; i < up; ++i) {
            if (v->digits[i]) flags |= kItemTruncated;
        }
        std::memmove(v->digits, v->digits + up, static_cast<size_t>(kMax - up));
        std::memset(v->digits + kMax - up, 0, static_cast<size_t>(up));
    }
    v->scale = decimals;
    return flags;
}

}  // namespace
}  // namespace convcodes

using namespace convcodes;

// Finds the sign, then collects digits from right to left into the low end of the value. In
// EBCDIC, 0xF1 0xF2 0xD3 with an embedded sign and two decimals is read as -1.23. Problems are
// reported as flags, and in most cases reading goes on.
int32_t ReadZonedDecimal(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                         const uint8_t* input, DecimalValue* value, int32_t check) {
    Clear(value);
    if (length <= 0) return 0;
    const CodeSetFields& set = context->in.set;
    const int32_t sign = side->sign;
    int32_t flags = 0;
    int signAt = -1;
    bool negative = false;
    // This range test and the one for separate signs depend on the order of the kSign constants:
    // the separate kinds must follow the embedded ones.
    if (sign >= kSignEmbedded && sign <= kSignTrailingSeparate) {
        signAt = (sign == kSignLeading || sign == kSignLeadingSeparate) ? 0 : length - 1;
        uint8_t s = input[signAt];
        bool separate = sign >= kSignLeadingSeparate;
        // A separate sign is compared as a whole character, an embedded one by its zone nibble
        // alone, since the low nibble holds a digit.
        uint8_t probe = separate ? s : static_cast<uint8_t>(s & 0xF0);
        const uint8_t* pos = separate ? set.posSigns : set.posZones;
        const uint8_t* neg = separate ? set.negSigns : set.negZones;
        // GnuCOBOL's ASCII signed items carry a negative sign as zone 0x7
        // ("p" to "y"); it reads as negative beside the set's own zone 0x5.
        const bool gnuNegative = !separate && set.family == kCodeFamilyAscii && probe == 0x70;
        if (InSet(probe, neg) || gnuNegative) {
            negative = true;
        } else if (!InSet(probe, pos) && check) {
            // An unknown sign is read as positive and is reported only when checking is on.
            flags |= kItemInvalidSign;
        }
    }
    if (check) {
        for (int32_t i = 0; i < length; ++i) {
            if (i != signAt && (input[i] & 0xF0) != (set.zero & 0xF0)) flags |= kItemInvalidZone;
        }
    }
    // More than 18 declared digits cannot be held. The value stays zero, and the flags found so
    // far are returned with the error.
    if (side->digits > kMax) return flags | kItemCannotConvert;
    int32_t first = sign == kSignLeadingSeparate ? 1 : 0;
    int32_t last = sign == kSignTrailingSeparate ? length - 2 : length - 1;
    int32_t want = DeclaredOr(side->digits, kMax);
    int k = kMax - 1;
    // Stops after the declared digits, so bytes further to the left do not enter the value.
    // Without a declaration up to 18 are taken.
    for (int32_t i = last; i >= first && want > 0; --i, --want) {
        int d = input[i] & 0x0F;
        if (d > 9) {
            // Reported even without checking. The digit counts as 0, so the other digits keep
            // their places.
            flags |= kItemInvalidDigit;
            d = 0;
        }
        if (k >= 0) {
            value->digits[k--] = static_cast<uint8_t>(d);
        } else if (d) {
            flags |= kItemTruncated;
        }
    }
    value->scale = side->decimals;
    value->negative = negative && !IsZero(*value);
    return flags;
}

// Writes the digits right-aligned with leading zeros, then adds the sign. The side's decimals are
// not applied here, so the value must already have the wanted scale; ConvertNumericItem calls
// Rescale for that.
int32_t WriteZonedDecimal(const CodeConvContext* context, const DecimalValue* value,
                          const NumItemSide* side, int32_t length, uint8_t* output) {
    const CodeSetFields& set = context->out.set;
    const int32_t sign = side->sign;
    int32_t flags = 0;
    int32_t first = sign == kSignLeadingSeparate ? 1 : 0;
    int32_t area = length - (sign == kSignLeadingSeparate || sign == kSignTrailingSeparate ? 1 : 0);
    if (area <= 0) return kItemCannotConvert;
    int32_t digits = DeclaredOr(side->digits, std::min(area, kMax));
    if (digits > kMax) return kItemCannotConvert;
    // Digits above the declared count are left out and reported, while the low ones are still
    // written. If the area is smaller than the declared digits, the function returns before it
    // writes.
    if (HighDigitsSet(*value, digits)) flags |= kItemTruncated;
    if (area < digits) return flags | kItemCannotConvert;
    for (int32_t i = 0; i < area; ++i) {
        int32_t fromRight = area - 1 - i;  // 0 = lowest digit
        uint8_t d = fromRight < digits ? value->digits[kMax - 1 - fromRight] : 0;
        output[first + i] = static_cast<uint8_t>((set.zero & 0xF0) | d);
    }
    const bool negative = value->negative && !IsZero(*value);
    switch (sign) {
        case kSignEmbedded:
        case kSignTrailing:
        case kSignLeading: {
            if (length <= 0) break;
            uint8_t& b = output[sign == kSignLeading ? 0 : length - 1];
            uint8_t zone = negative ? set.negZones[0] : set.posZones[0];
            // Replaces the zone and keeps the digit already in the byte, so this must come after
            // the digit loop. For EBCDIC, -123 in four bytes becomes F0 F1 F2 D3. An unsigned item
            // keeps the zone of its zero character.
            b = static_cast<uint8_t>((zone & 0xF0) | (b & 0x0F));
            break;
        }
        case kSignLeadingSeparate:
            output[0] = negative ? set.negSigns[0] : set.posSigns[0];
            break;
        case kSignTrailingSeparate:
            output[length - 1] = negative ? set.negSigns[0] : set.posSigns[0];
            break;
        default:
            break;
    }
    return flags;
}

// Parses text with optional outer spaces, one sign and one decimal point. The scale comes from the
// digits after the point and not from the side's decimals, so "12.50" gives 1250 with scale 2.
int32_t ReadNumericText(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                        const uint8_t* input, DecimalValue* value, int32_t check) {
    Clear(value);
    const CodeSetFields& set = context->in.set;
    int32_t flags = 0;
    int32_t b = 0, e = length;
    while (b < e && input[b] == set.space) ++b;
    while (e > b && input[e - 1] == set.space) --e;
    int signs = 0;
    bool negative = false, point = false, started = false;
    uint64_t x = 0;
    int count = 0, scale = 0;
    for (int32_t i = b; i < e; ++i) {
        uint8_t c = input[i];
        if (InSet(c, set.posSigns) || InSet(c, set.negSigns)) {
            // One sign, before or after the digits.
            if (++signs > 1 || (i != b && i != e - 1)) flags |= kItemInvalidSign;
            if (InSet(c, set.negSigns)) negative = true;
            continue;
        }
        if (c == set.point) {
            // The value was cleared at the start and is filled at the end, so a second point
            // leaves it at zero.
            if (point) return flags | kItemTwoPoints;
            point = true;
            continue;
        }
        int d = DigitOf(set, c);
        if (d < 0) {
            flags |= kItemInvalidDigit;
            d = 0;
        }
        if (point) ++scale;
        // Zeros after the point are counted even when no other digit has come yet: "0.05" skips
        // its first 0 and then gives 5 with scale 2.
        if (!started && d == 0 && !point) continue;  // leading zeros
        started = true;
        if (count == kMax) {
            flags |= kItemTruncated;
            // Removes the highest of 18 digits, so that appending the next one keeps x below
            // kTen18, as FromU64 requires.
            x = x % (kTen18 / 10);  // keep the lowest digits
            --count;
        }
        x = x * 10 + static_cast<uint64_t>(d);
        ++count;
    }
    // A sign in an unsigned item is an error when checking is on, but a minus still takes effect
    // on the value.
    if (signs && side->sign == kSignUnsigned && check) flags |= kItemInvalidSign;
    FromU64(x, value);
    value->scale = scale;
    value->negative = negative && x != 0;
    return flags;
}

// Writes a number as text in two layouts. The free one shows the digits and scale the value has;
// the fixed one pads to the declared digits and decimals. With seven digits, two of them decimals,
// and a leading sign, 12.34 is "+12.34" or "+00012.34".
int32_t WriteNumericText(const CodeConvContext* context, const DecimalValue* value,
                         const NumItemSide* side, int32_t length, uint8_t* output, int32_t fixed,
                         int32_t spacePadding) {
    const CodeSetFields& set = context->out.set;
    const int32_t sign = side->sign;
    int32_t flags = 0;
    const int32_t scale = std::clamp(value->scale, 0, kMax);
    const bool negative = value->negative && !IsZero(*value);
    const uint8_t signChar = negative ? set.negSigns[0] : set.posSigns[0];
    const bool leadSign = sign >= kSignEmbedded && sign <= kSignLeadingSeparate;
    const bool trailSign = sign == kSignTrailingSeparate;
    // Integer digits of the value, without leading zeros.
    int firstInt = 0;
    while (firstInt < kMax - scale && value->digits[firstInt] == 0) ++firstInt;
    int nInt = kMax - scale - firstInt;
    int decimalsShown = scale;
    int padTo = 0;
    if (fixed) {
        int intDeclared = std::max(side->digits - side->decimals, 0);
        decimalsShown = std::max(side->decimals, 0);
        // Room for the sign, at least one integer digit, and the point with its decimals. In the
        // example above that is 1 + 5 + 3 = 9 bytes; with less room nothing is written.
        int need = (leadSign || trailSign ? 1 : 0) + std::max(intDeclared, 1) +
                   (decimalsShown ? decimalsShown + 1 : 0);
        if (side->digits > kMax || need > length) return kItemCannotConvert;
        if (nInt > intDeclared && intDeclared > 0) {
            flags |= kItemTruncated;
            // Skips the highest integer digits, so that the lowest declared ones remain: 123456
            // with five places shows 23456.
            firstInt = kMax - scale - intDeclared;
            nInt = intDeclared;
        }
        padTo = intDeclared;
    }
    int32_t pos = 0;
    bool fits = true;
    // Characters past the end are dropped and remembered in fits, which becomes kItemTruncated at
    // the end.
    auto put = [&](uint8_t c) {
        if (pos < length) {
            output[pos++] = c;
        } else {
            fits = false;
        }
    };
    if (leadSign) put(signChar);
    // Padding comes after a leading sign, so with spaces the sign stands apart from the digits.
    // Starting at no less than 1 leaves a place for the single zero written when the integer part
    // is empty.
    for (int i = std::max(nInt, 1); i < padTo; ++i) put(spacePadding ? set.space : set.zero);
    if (nInt == 0) put(set.zero);
    for (int i = firstInt; i < kMax - scale; ++i) put(static_cast<uint8_t>(set.zero + value->digits[i]));
    if (decimalsShown > 0) {
        put(set.point);
        for (int i = 0; i < decimalsShown; ++i) {
            int at = kMax - scale + i;
            // Decimals the value does not have are shown as zeros.
            put(i < scale ? static_cast<uint8_t>(set.zero + value->digits[at]) : set.zero);
        }
    }
    if (trailSign) put(signChar);
    // Marks the end of the text when there is room. ConvertNumericItem searches for this byte to
    // get the length, and text that fills the area has no such mark.
    if (pos < length) output[pos] = 0;
    if (!fits) flags |= kItemTruncated;
    return flags;
}

// Reads packed digits, two to a byte, with the sign in the low nibble of the last byte. 0x12 0x3D
// holds 123 and a negative sign. Two bytes give 2 * 2 - 1 = 3 digit nibbles.
int32_t ReadPackedDecimal(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                          const uint8_t* input, DecimalValue* value, int32_t check) {
    Clear(value);
    if (length <= 0) return 0;
    const CodeSetFields& set = context->in.set;
    int32_t flags = 0;
    const int nibbles = 2 * length - 1;
    const int digits = DeclaredOr(side->digits, nibbles);
    // Without declared digits the whole area counts, so ten bytes with 19 digit nibbles are
    // refused.
    if (digits > kMax) return kItemCannotConvert;
    const uint8_t signNibble = input[length - 1] & 0x0F;
    bool negative = false;
    if (side->sign != kSignUnsigned) {
        if (InSet(signNibble, set.negPacked)) {
            negative = true;
        } else if (!InSet(signNibble, set.posPacked) && check) {
            flags |= kItemInvalidSign;
        }
    } else if (check && signNibble != set.packedUnsigned) {
        flags |= kItemInvalidSign;
    }
    // Digit nibbles from the lowest (the high nibble of the last byte) upward.
    int k = kMax - 1;
    // Runs over the nibbles beyond the declared digits too, so that invalid or nonzero ones there
    // are still reported.
    for (int n = 0; n < nibbles; ++n) {
        int idx = nibbles - 1 - n;  // nibble index from the left
        uint8_t byte = input[idx / 2];
        int d = (idx % 2 == 0) ? byte >> 4 : byte & 0x0F;
        if (d > 9) {
            // An invalid nibble discards the whole value, unlike in ReadZonedDecimal, where a bad
            // digit becomes 0.
            Clear(value);
            return flags | kItemInvalidDigit;
        }
        if (n < digits) {
            value->digits[k--] = static_cast<uint8_t>(d);
        } else if (d) {
            flags |= kItemTruncated;
        }
    }
    value->scale = side->decimals;
    value->negative = negative && !IsZero(*value);
    return flags;
}

// Inverse of ReadPackedDecimal. It expects a value already brought to the output's scale, and it
// writes nothing when the area is too small for the declared digits. -123 in three bytes becomes
// 00 12 3D.
int32_t WritePackedDecimal(const CodeConvContext* context, const DecimalValue* value,
                           const NumItemSide* side, int32_t length, uint8_t* output) {
    const CodeSetFields& set = context->out.set;
    if (length <= 0) return kItemTruncated | kItemCannotConvert;
    const int nibbles = 2 * length - 1;
    const int digits = DeclaredOr(side->digits, std::min(nibbles, kMax));
    if (nibbles < digits || digits > kMax) return kItemTruncated | kItemCannotConvert;
    int32_t flags = HighDigitsSet(*value, digits) ? kItemTruncated : 0;
    // The nibbles are combined with OR below, so the area has to start at zero. This also supplies
    // the leading zeros.
    std::memset(output, 0, static_cast<size_t>(length));
    for (int n = 0; n < digits; ++n) {
        int idx = nibbles - 1 - n;
        uint8_t d = value->digits[kMax - 1 - n];
        output[idx / 2] |= static_cast<uint8_t>(idx % 2 == 0 ? d << 4 : d);
    }
    const bool negative = value->negative && !IsZero(*value);
    uint8_t s = side->sign == kSignUnsigned ? set.packedUnsigned
                                            : (negative ? set.negPacked[0] : set.posPacked[0]);
    output[length - 1] |= static_cast<uint8_t>(s & 0x0F);
    return flags;
}

// Reads an integer of one to eight bytes in either byte order, taking signed items as two's
// complement. An empty input gives zero, and more than eight bytes are refused.
int32_t ReadBinaryNumber(const CodeConvContext*, const NumItemSide* side, int32_t length,
                         const uint8_t* input, DecimalValue* value) {
    Clear(value);
    if (length > 8) return kItemCannotConvert;
    if (side->digits > kMax) return kItemCannotConvert;
    if (length <= 0) return 0;
    uint64_t raw = 0;
    for (int32_t i = 0; i < length; ++i) {
        uint8_t b = side->littleEndian ? input[length - 1 - i] : input[i];
        raw = (raw << 8) | b;
    }
    bool negative = false;
    uint64_t magnitude = raw;
    if (side->sign != kSignUnsigned && (raw >> (8 * length - 1)) & 1) {
        negative = true;
        // A shift by 64 is undefined in C++, so the eight-byte mask is given directly.
        uint64_t mask = length == 8 ? ~0ull : ((1ull << (8 * length)) - 1);
        // Negates within the item's width: for FF 85 in two bytes, 65413 becomes 123 and the value
        // is -123.
        magnitude = ((~raw) + 1) & mask;
        if (length == 8 && magnitude == 0) magnitude = 1ull << 63;  // the most negative value
    }
    int32_t flags = 0;
    if (magnitude >= kTen18) {
        // A number with more than 18 digits is replaced by eighteen nines and reported as
        // truncated.
        FromU64(kTen18 - 1, value);
        flags |= kItemTruncated;
    } else {
        FromU64(magnitude, value);
    }
    if (side->digits > 0 && HighDigitsSet(*value, side->digits)) {
        // Only the declared digits are kept.
        for (int i = 0; i < kMax - side->digits; ++i) value->digits[i] = 0;
        flags |= kItemTruncated;
    }
    value->scale = side->decimals;
    value->negative = negative && !IsZero(*value);
    return flags;
}

// Writes the digits as an integer of one to eight bytes; the value must already have the output's
// scale. Numbers that do not fit are reduced to the low bits and flagged.
int32_t WriteBinaryNumber(const CodeConvContext*, const DecimalValue* value,
                          const NumItemSide* side, int32_t length, uint8_t* output) {
    if (length <= 0) return kItemTruncated;
    if (length > 8) {
        std::memset(output, 0, static_cast<size_t>(length));
        return kItemCannotConvert;
    }
    int32_t flags = 0;
    // A copy, because the digits above the declared count are zeroed below and the caller's value
    // must not change.
    DecimalValue v = *value;
    if (side->digits > 0 && side->digits < kMax && HighDigitsSet(v, side->digits)) {
        for (int i = 0; i < kMax - side->digits; ++i) v.digits[i] = 0;
        flags |= kItemTruncated;
    }
    uint64_t magnitude = ToU64(v);
    const bool isSigned = side->sign != kSignUnsigned;
    // An unsigned item takes the magnitude alone, so -5 is written as 5.
    const bool negative = isSigned && v.negative && magnitude != 0;
    const int bits = 8 * length;
    uint64_t raw;
    if (isSigned) {
        uint64_t limit = 1ull << (bits - 1);  // the sign bit
        // The negative range reaches one further than the positive one: a single byte holds -128,
        // but 128 is already too large.
        if (negative ? magnitude > limit : magnitude >= limit) flags |= kItemTruncated;
        raw = negative ? (~magnitude) + 1 : magnitude;
        if (bits < 64) raw &= (1ull << bits) - 1;
        if (flags & kItemTruncated && ((raw >> (bits - 1)) & 1) != (negative ? 1u : 0u)) {
            // Keeps a positive value that overflowed from reading as negative: 200 in one byte is
            // 0xC8, and without the sign bit 0x48, which is 72.
            raw &= ~limit;
        }
    } else {
        raw = magnitude;
        if (bits < 64 && (magnitude >> bits) != 0) {
            flags |= kItemTruncated;
            raw &= (1ull << bits) - 1;
        }
    }
    for (int32_t i = 0; i < length; ++i) {
        uint8_t b = static_cast<uint8_t>(raw >> (8 * (length - 1 - i)));
        output[side->littleEndian ? length - 1 - i : i] = b;
    }
    return flags;
}

// Reads one item into a decimal value, adjusts the scale and writes it in the output form.
// outputLength holds the capacity on entry and the length used on return. Flags from the steps are
// combined, and output is written even if reading reported an error.
int32_t ConvertNumericItem(const CodeConvContext* context, const NumItemDesc* desc,
                           int32_t inputLength, const uint8_t* input, int32_t* outputLength,
                           uint8_t* output) {
    if (!context || !desc || !outputLength) return kItemCannotConvert;
    const int32_t cap = std::max(*outputLength, 0);
    if (inputLength < 0 || !input) inputLength = 0;
    const bool textOut = desc->out.form == kNumFormText && !desc->fixedOutput;
    // Handles an item of zero bytes according to the rule. An empty input passes this test as
    // well, since all_of is true for an empty range.
    if (desc->lowValueRule != kLowValueNone &&
        std::all_of(input, input + inputLength, [](uint8_t b) { return b == 0; })) {
        if (desc->lowValueRule == kLowValueNull) {
            if (textOut) {
                *outputLength = 0;
            } else {
                if (cap > 0) std::memset(output, 0, static_cast<size_t>(cap));
                *outputLength = cap;
            }
            return 0;
        }
        // Under the other rules the item is not read, so v stays zero and is written as a normal
        // number 0.
        inputLength = 0;
    }
    DecimalValue v{};
    int32_t flags = 0;
    if (inputLength > 0) {
        switch (desc->in.form) {
            case kNumFormZoned:
                flags |= ReadZonedDecimal(context, &desc->in, inputLength, input, &v, desc->checkFlag);
                break;
            case kNumFormPacked:
                flags |= ReadPackedDecimal(context, &desc->in, inputLength, input, &v, desc->checkFlag);
                break;
            case kNumFormBinary:
                flags |= ReadBinaryNumber(context, &desc->in, inputLength, input, &v);
                break;
            default: {
                // Text ends at its first zero byte, so what follows in a fixed-size field is not
                // parsed.
                const void* z = std::memchr(input, 0, static_cast<size_t>(inputLength));
                int32_t n = z ? static_cast<int32_t>(static_cast<const uint8_t*>(z) - input)
                              : inputLength;
                flags |= ReadNumericText(context, &desc->in, n, input, &v, desc->checkFlag);
                break;
            }
        }
    }
    // The writers place digits without looking at the value's scale, so it must be set first: 1.5
    // for an output with two decimals becomes 150. Free text keeps the scale it was read with.
    if (!textOut) flags |= Rescale(&v, std::clamp(desc->out.decimals, 0, kMax));
    switch (desc->out.form) {
        case kNumFormZoned:
            flags |= WriteZonedDecimal(context, &v, &desc->out, cap, output);
            *outputLength = cap;
            break;
        case kNumFormPacked:
            flags |= WritePackedDecimal(context, &v, &desc->out, cap, output);
            *outputLength = cap;
            break;
        case kNumFormBinary:
            flags |= WriteBinaryNumber(context, &v, &desc->out, cap, output);
            *outputLength = cap;
            break;
        default: {
            flags |= WriteNumericText(context, &v, &desc->out, cap, output, desc->fixedOutput,
                                      desc->spacePadding);
            const void* z = cap > 0 ? std::memchr(output, 0, static_cast<size_t>(cap)) : nullptr;
            *outputLength = z ? static_cast<int32_t>(static_cast<const uint8_t*>(z) - output) : cap;
            break;
        }
    }
    return flags;
}
