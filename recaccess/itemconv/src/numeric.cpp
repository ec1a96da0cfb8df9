#include "itemconv/numeric.h"

#include <cstring>

namespace itemconv {
namespace {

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

constexpr uint64_t kLimit = kPow10[kMaxDigits];  // 10^18: the first value that does not fit

LHCodeSide makeAsciiSide() {
    LHCodeSide s{};
    s.kind = LH_KIND_SYSTEM;
    s.width = 2;
    s.space = 0x20;
    s.dbSpace[0] = 0x81;
    s.dbSpace[1] = 0x40;
    s.digitZero = 0x30;
    s.unsignedNibble = 0x0F;
    s.positiveZone[0] = 0x40;
    s.positiveZone[1] = 0x30;
    s.negativeZone[0] = 0x50;
    s.plusChar[0] = '+';
    s.minusChar[0] = '-';
    s.positiveNibble[0] = 0x0C;
    s.positiveNibble[1] = 0x0F;
    s.negativeNibble[0] = 0x0D;
    s.decimalPoint = '.';
    return s;
}

inline bool inSet(uint8_t b, const uint8_t set[4]) {
    return b != 0 && (b == set[0] || b == set[1] || b == set[2] || b == set[3]);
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
        if (k >= kMaxDigits) {
            if (d.value != 0) flags |= kNumDigitsLost;
            d.value = 0;
        } else {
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
            if (d.value % kPow10[k] != 0) flags |= kNumDigitsLost;
            d.value /= kPow10[k];
        }
    }
    d.scale = scale;
    return flags;
}

}  // namespace

const LHCodeSide& LHAsciiSide() {
    static const LHCodeSide side = makeAsciiSide();
    return side;
}

bool LHCharInSet(uint8_t byte, const uint8_t set[4]) {
    return inSet(byte, set);
}

bool LHHighDigitsSet(int32_t count, const LHDigits& digits) {
    if (count <= 0) return digits.value != 0;
    if (count >= kMaxDigits) return false;
    return digits.value >= kPow10[count];
}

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
        if (count == kMaxDigits) {
            out.value = value;
            out.scale = scale;
            return flags | kNumDigitsLost;
        }
        unsigned d = static_cast<uint8_t>(c - s.digitZero);
        if (d > 9) {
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
    if (digits > kMaxDigits) return kNumTooLong;
    if (length <= 0) return 0;
    int32_t first = 0, end = length;
    switch (sign) {
        case kSignDefault:
        case kSignTrailingZone:
            out.negative = inSet(bytes[length - 1] & 0xF0, s.negativeZone);
            break;
        case kSignLeadingZone:
            out.negative = inSet(bytes[0] & 0xF0, s.negativeZone);
            break;
        case kSignLeadingSeparate:
            out.negative = inSet(bytes[0], s.minusChar);
            first = 1;
            break;
        case kSignTrailingSeparate:
            out.negative = inSet(bytes[length - 1], s.minusChar);
            end = length - 1;
            break;
        default:
            break;
    }
    int32_t flags = 0;
    uint64_t value = 0;
    int32_t count = 0;
    for (int32_t i = end - 1; i >= first && count < digits; --i, ++count) {
        unsigned d = bytes[i] & 0x0F;
        if (d > 9) {
            flags |= kNumInvalidDigit;
            d = 0;
        }
        value += d * kPow10[count];
    }
    out.value = value;
    return flags;
}

int32_t LHDecodePacked(const LHCodeSide& s, int32_t sign, int32_t digits, int32_t scale,
                       int32_t length, const uint8_t* bytes, LHDigits& out, int32_t strict) {
    out.scale = scale < 0 ? 0 : scale;
    out.value = 0;
    out.negative = 0;
    if (length <= 0) return digits > kMaxDigits ? kNumTooLong : 0;
    uint8_t signNibble = bytes[length - 1] & 0x0F;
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
    if (area < digits || area <= 0) return flags | kNumTooLong;
    for (int32_t i = first + area - 1; i >= first; --i) {
        bytes[i] = static_cast<uint8_t>((v % 10) | s.digitZero);
        v /= 10;
    }
    // Without declared digits the area is the limit.
    if (v != 0) flags |= kNumDigitsLost;
    uint8_t zone = in.negative ? s.negativeZone[0] : s.positiveZone[0];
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
    if (length <= 0 || 2 * length - 1 < digits) return flags | kNumTooLong;
    uint8_t nibble = sign == kSignNone ? s.unsignedNibble
                                       : (in.negative ? s.negativeNibble[0] : s.positiveNibble[0]);
    bytes[length - 1] = static_cast<uint8_t>(((v % 10) << 4) | (nibble & 0x0F));
    v /= 10;
    for (int32_t i = length - 2; i >= 0; --i) {
        unsigned lo = v % 10;
        v /= 10;
        unsigned hi = v % 10;
        v /= 10;
        bytes[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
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
    if (bits < 64 && (v >> bits) != 0) {
        flags |= kNumDigitsLost;
        v &= (uint64_t{1} << bits) - 1;
    }
    bool negative = in.negative && v != 0;
    if (sign != kSignNone) {
        uint64_t top = uint64_t{1} << (bits - 1);
        if ((v & top) && !(negative && v == top)) {
            v &= ~top;
            flags |= kNumDigitsLost;
        }
        if (negative) v = ~v + 1;
    }
    if (littleEndian) {
        for (int32_t i = 0; i < length; ++i, v >>= 8) bytes[i] = static_cast<uint8_t>(v);
    } else {
        for (int32_t i = length - 1; i >= 0; --i, v >>= 8) bytes[i] = static_cast<uint8_t>(v);
    }
    return flags;
}

int32_t LHEncodeDisplay(const LHCodeSide& s, int32_t sign, int32_t fixedWidth, int32_t spaceFill,
                        const LHDigits& in, int32_t capacity, uint8_t* text, int32_t* produced) {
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
            uint64_t d = k < 20 ? (fraction / kPow10[k]) % 10 : 0;
            put(static_cast<uint8_t>(s.digitZero + d));
        }
    }
    if (sign == kSignTrailingSeparate) put(signChar);
    if (pos < w) text[pos] = 0;
    if (!fits) flags |= kNumDigitsLost;
    *produced = pos;
    return flags;
}

int32_t LHNumConvert(const LHCodeTable* table, const LHNumFormat& f, int32_t sourceLength,
                     const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    const LHCodeSide& in = table ? table->source : LHAsciiSide();
    const LHCodeSide& out = table ? table->target : LHAsciiSide();
    if (sourceLength < 0) sourceLength = 0;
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
                return kNumTooLong;
        }
    }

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
