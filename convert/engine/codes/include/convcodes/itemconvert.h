// Item conversion of the conversion engine.
//
// The engine's item loop calls ConvertCharacterItem for items whose output
// attribute is a character form (X, N, M, C, R, Y) and ConvertNumericItem for
// the numeric forms (Z, P, B, 5, S, L, V, D). Both read a code-conversion
// context (codetables.h) and a descriptor the item loop fills from the layout
// item and the job, and return result bits (below) that the loop turns into
// conversion errors. Neither ever stops a run: an unconvertible character is
// replaced by a substitute, a number that does not fit is cut, and the bits
// say so.
//
// ConvertCharacterItem works in static areas of kItemWorkAreaSize bytes, so
// it is not reentrant, and inputs and outputs are limited to that size (a
// longer input is cut with bit 0x01). The text helpers at the end are used by
// the record readers and writers too.
#pragma once

#include <cstdint>

#include "convcodes/codetables.h"

// Result bits of one item conversion.
enum : int32_t {
    kItemTruncated = 0x01,      // output too short, digits lost, overflow
    kItemSubstituted = 0x02,    // unconvertible characters replaced by substitutes
    kItemInvalidDigit = 0x04,
    kItemInvalidSign = 0x08,
    kItemInvalidZone = 0x10,
    kItemTwoPoints = 0x20,      // two decimal points in a numeric text
    kItemCannotConvert = 0x80,  // unsupported code kind, more than 18 digits, output too short
};

inline constexpr int32_t kItemWorkAreaSize = 65536;
inline constexpr int32_t kMaxDecimalDigits = 18;

// Low-value rule of a layout item.
enum : int32_t { kLowValueNone = 0, kLowValueEmpty = 1, kLowValueNull = 2 };

// `CharItemDesc`: nine 32-bit words.
struct CharItemDesc {
    uint8_t substitute1[2];  // for a one-byte character; 0 0 = the output code set's own
    uint8_t substitute2[2];  // for a two-byte character; 0 0 = the output code set's own
    int32_t lowValueRule;    // kLowValue*
    int32_t inputForm;       // 0 as delivered, 1 fixed (trailing spaces removed), 2 C string
    int32_t outputForm;      // 0 as converted, 1 padded to the capacity, 2 ended by a NUL
    int32_t nationalInput;   // input attribute N or Y
    int32_t nationalOutput;  // output attribute N or Y
    int32_t singleByteInput; // EUC input of an X item read byte by byte (JIS8)
    int32_t noSingleShift;   // EUC output of one-byte characters without SS2 (JIS8)
    int32_t nulEndedInput;   // input text ends at its first NUL
};
static_assert(sizeof(CharItemDesc) == 36);

// Numeric forms.
enum : int32_t { kNumFormText = 0, kNumFormZoned = 1, kNumFormPacked = 2, kNumFormBinary = 3 };

// Sign kinds.
enum : int32_t {
    kSignUnsigned = 0,
    kSignEmbedded = 1,        // in the last byte
    kSignLeading = 2,         // embedded in the first byte
    kSignTrailing = 3,        // embedded in the last byte
    kSignLeadingSeparate = 4,
    kSignTrailingSeparate = 5,
};

// One side (input or output) of a numeric descriptor.
struct NumItemSide {
    int32_t form;          // kNumForm*
    int32_t sign;          // sign kind (zoned), else 1 signed / 0 unsigned
    int32_t digits;
    int32_t decimals;
    int32_t littleEndian;  // binary only
};

// `NumItemDesc`: fourteen 32-bit words.
struct NumItemDesc {
    NumItemSide in;
    NumItemSide out;
    int32_t lowValueRule;   // kLowValue*
    int32_t checkFlag;      // report invalid signs and zones
    int32_t fixedOutput;
    int32_t spacePadding;   // numeric text pads with spaces instead of zeros
};
static_assert(sizeof(NumItemDesc) == 56);

// `DecimalValue`: at most 18 digits, most significant first, each 0 to 9.
struct DecimalValue {
    uint8_t digits[kMaxDecimalDigits];
    int32_t scale;
    int32_t negative;
};

// Converts one character item. *outputLength holds the capacity on entry and
// the length written on return. errorMap, when not null, has one byte per
// input byte; it is cleared and receives, where an unconvertible character
// begins, that character's length. Returns the result bits.
int32_t ConvertCharacterItem(const CodeConvContext* context, const CharItemDesc* desc,
                             int32_t inputLength, const uint8_t* input, int32_t* outputLength,
                             uint8_t* output, uint8_t* errorMap);

// Converts one numeric item; *outputLength as above. Returns the result bits.
int32_t ConvertNumericItem(const CodeConvContext* context, const NumItemDesc* desc,
                           int32_t inputLength, const uint8_t* input, int32_t* outputLength,
                           uint8_t* output);

// Readers (input code set of the context) and writers (output code set).
// Each returns result bits; a writer fills its whole output except the text
// writer, which ends its text with a NUL when room is left.
int32_t ReadZonedDecimal(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                         const uint8_t* input, DecimalValue* value, int32_t check);
int32_t ReadNumericText(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                        const uint8_t* input, DecimalValue* value, int32_t check);
int32_t ReadPackedDecimal(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                          const uint8_t* input, DecimalValue* value, int32_t check);
int32_t ReadBinaryNumber(const CodeConvContext* context, const NumItemSide* side, int32_t length,
                         const uint8_t* input, DecimalValue* value);
int32_t WriteZonedDecimal(const CodeConvContext* context, const DecimalValue* value,
                          const NumItemSide* side, int32_t length, uint8_t* output);
int32_t WriteNumericText(const CodeConvContext* context, const DecimalValue* value,
                         const NumItemSide* side, int32_t length, uint8_t* output,
                         int32_t fixed, int32_t spacePadding);
int32_t WritePackedDecimal(const CodeConvContext* context, const DecimalValue* value,
                           const NumItemSide* side, int32_t length, uint8_t* output);
int32_t WriteBinaryNumber(const CodeConvContext* context, const DecimalValue* value,
                          const NumItemSide* side, int32_t length, uint8_t* output);

// Text helpers.
//
// Utf8CharAt: steps over index characters of text (textLength bytes), copies
// the next character (1 to 3 bytes) into out (room for 3), stores its length
// in *length and returns its byte offset; -1 when the text ends first (a
// character cut off by the end of the text also counts as the end).
int32_t Utf8CharAt(const uint8_t* text, int32_t textLength, int32_t index, uint8_t* out,
                   int32_t* length);
// UTF-8 to UCS-2 (low byte first when littleEndian). *length holds the output
// capacity on entry and the bytes written on return. 0 done, 1 output full,
// -1 a sequence runs past the input. Continuation bytes are not checked.
int32_t Utf8ToUcs2(const uint8_t* input, int32_t inputLength, uint8_t* output, int32_t* length,
                   int32_t littleEndian);
// As Utf8ToUcs2, but a sequence with a bad continuation byte gives U+FEFF
// for its lead byte alone (the next byte is read again), a four- to six-byte
// sequence one U+FEFF for the whole sequence, and a stray continuation byte
// or 0xFE/0xFF U+FEFE for that one byte, so that no good character after a
// bad byte is lost; a full output ends decoding and returns 0.
int32_t Utf8ToUcs2Checked(const uint8_t* input, int32_t inputLength, uint8_t* output,
                          int32_t* length, int32_t littleEndian);
// UCS-2 to UTF-8 (one to three bytes a unit). 0 done, 1 output full (length so
// far), -1 an odd byte left over.
int32_t Ucs2ToUtf8(const uint8_t* input, int32_t inputLength, uint8_t* output, int32_t* length,
                   int32_t littleEndian);
