// The numeric conversion engine of the item-conversion library: converts a
// number between display text, zoned decimal, packed decimal and binary
// through an intermediate value of at most 18 decimal digits. The numeric
// characters of each side (digits, signs, sign zones and nibbles, decimal
// point, pad) come from a code table.
#ifndef ITEMCONV_NUMERIC_H
#define ITEMCONV_NUMERIC_H

#include <cstdint>

#include "recaccess/codetable.h"

namespace itemconv {

// Storage forms.
enum LHNumType : int32_t { kNumDisplay = 0, kNumZoned = 1, kNumPacked = 2, kNumBinary = 3 };

// Sign kinds: 0 unsigned; 1 signed (zoned: zone of the last byte; display:
// leading sign character; binary: two's complement); 2 zone of the first
// byte; 3 zone of the last byte; 4 separate sign in front; 5 separate sign at
// the end.
enum LHSignKind : int32_t {
    kSignNone = 0,
    kSignDefault = 1,
    kSignLeadingZone = 2,
    kSignTrailingZone = 3,
    kSignLeadingSeparate = 4,
    kSignTrailingSeparate = 5
};

// Result flags, ORed.
enum : int32_t {
    kNumDigitsLost = 0x01,    // overflow, nonzero decimals cut, more than 18 digits
    kNumInvalidDigit = 0x04,  // a digit outside 0..9
    kNumInvalidSign = 0x08,   // more than one sign character in display text
    kNumMalformed = 0x20,     // a second decimal point in display text
    kNumTooLong = 0x80        // more than 18 digits declared, or target too short
};

constexpr int kMaxDigits = 18;

// The intermediate value: up to 18 decimal digits held as one number
// (below 10^18), the count of digits right of the decimal point and the sign.
struct LHDigits {
    uint64_t value = 0;
    int32_t scale = 0;
    int32_t negative = 0;
};

// Description of one conversion, fourteen 32-bit fields.
struct LHNumFormat {
    int32_t sourceType = kNumDisplay;
    int32_t sourceSign = kSignNone;
    int32_t sourceDigits = 0;
    int32_t sourceScale = 0;
    int32_t sourceLittleEndian = 0;  // binary only
    int32_t targetType = kNumDisplay;
    int32_t targetSign = kSignNone;
    int32_t targetDigits = 0;
    int32_t targetScale = 0;
    int32_t targetLittleEndian = 0;
    int32_t emptySource = 0;  // 1: a source of NUL bytes only is the value 0
    int32_t strict = 0;       // 1: checked reading of signs (display and packed sources)
    int32_t fixedWidth = 0;   // 1: display text zero-filled to digits and scale
    int32_t spaceFill = 0;    // 1: fill with pad characters instead of zeros
};

// Converts sourceLength bytes of source into target. targetLength holds the
// capacity on entry and the produced length on return (display text: up to
// the first NUL; other forms: the capacity). Source characters come from
// table->source, target characters from table->target; a null table means
// ASCII characters on both sides. Returns the result flags.
int32_t LHNumConvert(const LHCodeTable* table, const LHNumFormat& format, int32_t sourceLength,
                     const uint8_t* source, int32_t* targetLength, uint8_t* target);

// Decoders and encoders, one per form. Each returns result flags.
// With strict set, a sign character on an unsigned text (display) and a sign
// nibble outside the code set's sets, or other than the unsigned nibble for an
// unsigned item (packed), give kNumInvalidSign.
int32_t LHDecodeDisplay(const LHCodeSide& side, int32_t sign, int32_t length, const uint8_t* text,
                        LHDigits& out, int32_t strict = 0);
int32_t LHDecodeZoned(const LHCodeSide& side, int32_t sign, int32_t digits, int32_t scale,
                      int32_t length, const uint8_t* bytes, LHDigits& out);
int32_t LHDecodePacked(const LHCodeSide& side, int32_t sign, int32_t digits, int32_t scale,
                       int32_t length, const uint8_t* bytes, LHDigits& out, int32_t strict = 0);
int32_t LHDecodeBinary(int32_t sign, int32_t digits, int32_t scale, int32_t littleEndian,
                       int32_t length, const uint8_t* bytes, LHDigits& out);
int32_t LHEncodeDisplay(const LHCodeSide& side, int32_t sign, int32_t fixedWidth, int32_t spaceFill,
                        const LHDigits& in, int32_t capacity, uint8_t* text, int32_t* produced);
int32_t LHEncodeZoned(const LHCodeSide& side, int32_t sign, int32_t digits, const LHDigits& in,
                      int32_t length, uint8_t* bytes);
int32_t LHEncodePacked(const LHCodeSide& side, int32_t sign, int32_t digits, const LHDigits& in,
                       int32_t length, uint8_t* bytes);
int32_t LHEncodeBinary(int32_t sign, int32_t digits, int32_t littleEndian, const LHDigits& in,
                       int32_t length, uint8_t* bytes);

// True when any digit above the lowest count digits of the value is nonzero.
bool LHHighDigitsSet(int32_t count, const LHDigits& digits);
// True when byte equals one of the non-NUL members of a four-byte set.
bool LHCharInSet(uint8_t byte, const uint8_t set[4]);

// The code-table side of the system's ASCII code set (digits 0x30.., "+", "-", ".", zones
// 0x40 and 0x30 positive and 0x50 negative, packed nibbles C and F positive, D negative).
const LHCodeSide& LHAsciiSide();

}  // namespace itemconv

#endif
