// The exported conversions of the item-conversion library.
#include "itemconv/itemconv.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "itemconv/codeconv.h"
#include "itemconv/numeric.h"

using namespace itemconv;

namespace {

// H is left out of the A to G run because fileForm stores it as a binary number. This set divides
// the work: LHOrgToDisp and LHDispToOrg answer -20 to letters outside it, while LHNumberToChar and
// LHCharToNumber answer -20 to letters inside it.
inline bool isCharacterLetter(char l) {
    return (l >= 'A' && l <= 'G') || l == 'I' || l == 'J';
}
inline bool isNationalLetter(char l) {
    return l == 'I' || l == 'J';
}
// Items with these letters are copied byte for byte in both directions, so neither a code table
// nor digits, decimals and sign affect their content.
inline bool isRawLetter(char l) {
    return l == 'U' || l == 'V' || l == 'Z';
}

const uint8_t* u8(const char* p) {
    return reinterpret_cast<const uint8_t*>(p);
}
uint8_t* u8(char* p) {
    return reinterpret_cast<uint8_t*>(p);
}

// Result code of a character conversion from the converter's flags.
int32_t characterResult(int32_t flags) {
    // The first matching flag decides, so the order is a ranking. A text that was both cut and had
    // characters substituted returns -30, and the caller does not learn of the cut from the code.
    if (flags & kCodeSubstituted) return -30;
    if (flags & kCodeCut) return -31;
    if (flags & kCodeBadKind) return -39;
    return 0;
}

// Result code of a numeric conversion from the engine's flags.
int32_t numericResult(int32_t flags) {
    // Several flags can be set at once and the order of the tests ranks them: a text with a bad
    // digit that also lost digits returns -8, not -9. A flag that no test names ends as -2, so a
    // new flag needs its own line here to be told apart.
    if (flags == 0) return 0;
    if (flags & kNumInvalidDigit) return -8;
    if (flags & kNumInvalidSign) return -3;
    if (flags & kNumDigitsLost) return -9;
    if (flags & 0x10) return -11;  // invalid zone
    if (flags & kNumMalformed) return -4;
    if (flags & kNumTooLong) return -99;
    return -2;
}

// Bit count of a one-bit-per-position item: digits less decimals (a nonzero
// decimals is refused by the bit conversions), kept within 32 bits.
inline int32_t bitCount(int32_t digits, int32_t decimals) {
    // Subtracting in 64 bits keeps extreme arguments from overflowing before the clamp, for
    // example digits INT32_MIN with decimals 1.
    int64_t n = int64_t{digits} - decimals;
    return n < INT32_MIN ? INT32_MIN : (n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n));
}

// The decimals that count: a scale larger than the digits counts as 0.
inline int32_t effectiveDecimals(int32_t digits, int32_t decimals) {
    // Digits 5 with decimals 7 give 0, while digits 2 with decimals 2 keep 2, a number with no
    // integer places. Negative decimals also give 0, so callers can use the result as a scale
    // without checking it again.
    return (decimals > digits || decimals < 0) ? 0 : decimals;
}

// Storage form of a numeric letter; false for letters without one.
bool fileForm(const tagDATAFILE_INF* ctx, char letter, bool isSigned, int32_t& type, int32_t& sign,
              int32_t& littleEndian) {
    // Set before the switch so that the letters that do not touch it, S, T and X among them, stay
    // big-endian whatever the context says. Type and sign, in contrast, are left unset when the
    // function returns false, so callers must give up in that case.
    littleEndian = 0;
    switch (letter) {
        case 'H':
        case 'Y':
            type = kNumBinary;
            sign = isSigned ? kSignDefault : kSignNone;
            // H and Y are the letters whose byte order follows the context: a zero UnixBinaryMode
            // means the lowest byte comes first.
            littleEndian = ctx->UnixBinaryMode == 0 ? 1 : 0;
            return true;
        case 'S':
        case 'T':
        case 'X':
            type = kNumBinary;
            sign = isSigned ? kSignDefault : kSignNone;
            return true;
        case 'R':
        case 'W':
            type = kNumPacked;
            sign = isSigned ? kSignDefault : kSignNone;
            return true;
        case 'M':
        case 'N':
        case 'O':
        case 'P':
        case 'Q': {
            // Indexed by the distance from 'M', so the order of the entries is the mapping: M
            // takes the leading zone, N the trailing zone, O the leading separate sign, P the
            // trailing separate sign and Q the default.
            static const int32_t kinds[] = {kSignLeadingZone, kSignTrailingZone,
                                            kSignLeadingSeparate, kSignTrailingSeparate,
                                            kSignDefault};
            type = kNumZoned;
            sign = isSigned ? kinds[letter - 'M'] : kSignNone;
            return true;
        }
        default:
            return false;
    }
}

const LHCodeTable* tableFor(const tagDATAFILE_INF* ctx, char letter, bool toDisplay) {
    bool national = isNationalLetter(letter) && ctx->InCodeMode == CODE_MODE_UNICODE;
    int index = toDisplay
                    ? (national ? CODE_TABLE_NATIONAL_FILE_TO_DISPLAY : CODE_TABLE_FILE_TO_DISPLAY)
                    : (national ? CODE_TABLE_NATIONAL_DISPLAY_TO_FILE : CODE_TABLE_DISPLAY_TO_FILE);
    return ctx->codeTables[index];
}

inline bool isUcs2Kind(int k) {
    return k == LH_KIND_UCS2_LE || k == LH_KIND_UCS2_BE || k == LH_KIND_UCS2_LE2;
}

}  // namespace

extern "C" {

// displayLength goes in as the size of the display area in bytes and comes out as the length of
// the text. It is set to 0 before the table lookup and the conversion, so a missing table or a
// failed allocation leaves a length of 0. A refused letter leaves it unchanged.
int32_t LHOrgToDisp(tagDATAFILE_INF* ctx, int32_t fileLength, const char* fileBytes,
                    int32_t* displayLength, char* displayText, char letter) try {
    if (!isCharacterLetter(letter)) return -20;
    int32_t capacity = *displayLength < 0 ? 0 : *displayLength;
    *displayLength = 0;
    const LHCodeTable* table = tableFor(ctx, letter, true);
    if (!table) return -39;
    bool national = isNationalLetter(letter);
    LHConvOptions o;
    o.emptySource = 1;
    o.trimming = ctx->DefaultWord == DEFAULT_WORD_NULS ? 2 : 1;
    o.pureDoubleSource = national ? 1 : 0;
    o.pureDoubleTarget = (national && ctx->InCodeMode != CODE_MODE_UNICODE) ? 1 : 0;
    o.singleByteSource = (!national && ctx->EucJis8Mode == 1) ? 1 : 0;
    int32_t produced = capacity;
    int32_t flags = LHConvertCode(table, o, fileLength, u8(fileBytes), &produced, u8(displayText));
    // The text is terminated here, so that its length excludes the terminator.
    int32_t nul = isUcs2Kind(table->target.kind) ? 2 : 1;
    // A UCS-2 target needs two zero bytes as terminator, other targets one. If 10 bytes are
    // produced into an area of 10, no terminator is written and the text counts as cut, although
    // the converter itself may have had room for it.
    if (produced + nul <= capacity) {
        std::memset(displayText + produced, 0, static_cast<size_t>(nul));
    } else {
        flags |= kCodeCut;
    }
    *displayLength = produced;
    return characterResult(flags);
} catch (const std::bad_alloc&) {
    // The function has C linkage, so the exception is turned into a result code here instead of
    // travelling into the caller.
    return -1;
}

// The counterpart of LHOrgToDisp, with the file item as the target. Nothing is terminated on this
// side; the length written goes to the context, not to an argument. LHNumberInit calls it with an
// empty text to get the initial content of a character item.
int32_t LHDispToOrg(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes,
                    int32_t displayLength, const char* displayText, char letter) try {
    if (!isCharacterLetter(letter)) return -20;
    if (fileCapacity < 0) fileCapacity = 0;
    const LHCodeTable* table = tableFor(ctx, letter, false);
    if (!table) return -39;
    bool national = isNationalLetter(letter);
    bool nulFill = ctx->DefaultWord == DEFAULT_WORD_NULS;
    LHConvOptions o;
    o.trimming = 2;
    o.termination = nulFill ? 0 : 1;
    o.pureDoubleTarget = national ? 1 : 0;
    o.noSingleShift2 = (!national && ctx->EucJis8Mode == 1) ? 1 : 0;
    int32_t produced = fileCapacity;
    int32_t flags =
        LHConvertCode(table, o, displayLength, u8(displayText), &produced, u8(fileBytes));
    // With NULs as the default, the rest of the item behind the converted text is cleared here, so
    // no old bytes remain after a shorter text.
    if (nulFill && produced < fileCapacity)
        std::memset(fileBytes + produced, 0, static_cast<size_t>(fileCapacity - produced));
    // Stored even when the flags lead to an error code, but not after the early returns or a
    // failed allocation; then the context still holds the length of an earlier call.
    ctx->convertedLength = produced;
    return characterResult(flags);
} catch (const std::bad_alloc&) {
    return -1;
}

// Bits are numbered from the highest bit of the first byte. The text gets one character per bit
// and no terminator; count is 0 on each refusal and equals bits on success.
int32_t LHBitToChar(int32_t fileLength, const char* fileBytes, int32_t* count, char* text,
                    char /*sign*/, int32_t bits, int32_t decimals, int32_t bitOffset) {
    *count = 0;
    int64_t itemBits = int64_t{fileLength} * 8;
    if (fileLength < 0 || bits > itemBits) return -1;
    if (decimals != 0 || bitOffset < 0 || bitOffset > 7 || bits < 0) return -99;
    // The bits must lie inside the item.
    if (int64_t{bits} + bitOffset > itemBits) return -1;
    const uint8_t* p = u8(fileBytes);
    for (int32_t i = 0; i < bits; ++i) {
        int32_t bit = bitOffset + i;
        // The bit number splits into byte and mask: with bitOffset 3 and i 6 the bit is 9, so byte
        // 1 is tested with 0x80 >> 1, which is 0x40.
        text[i] = (p[bit >> 3] & (0x80 >> (bit & 7))) ? '1' : '0';
    }
    *count = bits;
    return 0;
}

int32_t LHBitToChar1(tagDATAFILE_INF* /*ctx*/, int32_t fileLength, const char* fileBytes,
                     int32_t* count, char* text, char /*sign*/, int32_t /*bits*/,
                     int32_t decimals) {
    *count = 0;
    if (decimals != 0) return -4;
    for (int32_t i = 0; i < fileLength; ++i) {
        // Each position is a whole byte and the low nibble alone decides, so the ASCII digit 0x31
        // and the EBCDIC digit 0xF1 both read as '1' without a look at the code mode. A nibble
        // above 1 stops with -8 while count is still 0, though text may already hold earlier
        // positions.
        uint8_t low = u8(fileBytes)[i] & 0x0F;
        if (low > 1) return -8;
        text[i] = low ? '1' : '0';
    }
    *count = fileLength < 0 ? 0 : fileLength;
    return 0;
}

int32_t LHCharToBit(int32_t fileCapacity, char* fileBytes, int32_t count, const char* text,
                    char /*sign*/, int32_t bits, int32_t decimals, int32_t bitOffset) {
    if (count > bits || decimals != 0 || bitOffset < 0 || bitOffset > 7 || count < 0) return -99;
    // The room is checked for the declared bits, not for the characters given: a text of 2
    // characters for a 12-bit item still needs 2 bytes. The sum is taken in 64 bits so that large
    // arguments cannot overflow.
    if (static_cast<int64_t>(fileCapacity) * 8 < static_cast<int64_t>(bits) + bitOffset) return -5;
    // Every character is checked before the item is cleared: a refused text
    // leaves the item as it was, never half written.
    for (int32_t i = 0; i < count; ++i)
        if (text[i] != '0' && text[i] != '1') return -8;
    uint8_t* p = u8(fileBytes);
    if (fileCapacity > 0) {
        // The bits in front of the item in its first byte belong to something else and must
        // survive the clearing. With bitOffset 3, 0xFF >> 3 is 0x1F, so the mask 0xE0 keeps the
        // top three bits; all bits after them, to the end of fileCapacity, become 0.
        uint8_t keep = static_cast<uint8_t>(p[0] & ~(0xFF >> bitOffset));
        std::memset(p, 0, static_cast<size_t>(fileCapacity));
        p[0] = keep;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The area is zero by now, so just the ones are set, and positions beyond a short text
        // stay 0.
        if (text[i] == '1') {
            int32_t bit = bitOffset + i;
            p[bit >> 3] = static_cast<uint8_t>(p[bit >> 3] | (0x80 >> (bit & 7)));
        }
    }
    return 0;
}

int32_t LHCharToBit1(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes, int32_t count,
                     const char* text) {
    if (count > fileCapacity) return -5;
    if (count < 0) count = 0;
    for (int32_t i = 0; i < count; ++i)
        if (text[i] != '0' && text[i] != '1') return -8;
    // The text arrives with the digits '0' and '1', but the item needs those of its own code set,
    // 0xF0 and 0xF1 for EBCDIC. Bytes behind a short text are filled with the zero digit, not with
    // a blank or NUL.
    bool ebcdic = ctx->InCodeMode == CODE_MODE_EBCDIC;
    char zero = ebcdic ? '\xF0' : '0';
    char one = ebcdic ? '\xF1' : '1';
    for (int32_t i = 0; i < fileCapacity; ++i)
        fileBytes[i] = (i < count && text[i] == '1') ? one : zero;
    return 0;
}

[[gnu::flatten]] int32_t LHNumberToChar(tagDATAFILE_INF* ctx, int32_t fileLength, const char* fileBytes,
                       int32_t* displayLength, char* displayText, char sign, char letter,
                       int32_t digits, int32_t decimals, int32_t bitOffset) {
    if (letter < 'A' || letter > 'Z' || isCharacterLetter(letter)) return -20;
    bool isSigned = sign == 'S';
    int32_t m = effectiveDecimals(digits, decimals);
    // Room for the digits, a sign, a decimal point and a leading zero when there are no integer
    // places. Signed 5 digits with 2 decimals need 7, as in "+123.45"; signed 2 digits with 2
    // decimals need 5, as in "+0.45".
    int64_t wide = int64_t{digits} + (isSigned ? 1 : 0) + (m > 0 ? 1 : 0) + (digits == m ? 1 : 0);
    int32_t width = wide < 0 ? 0 : (wide > INT32_MAX ? INT32_MAX : static_cast<int32_t>(wide));
    int32_t capacity = *displayLength;  // a positive value is the caller's area size
    *displayLength = width;
    if (fileLength < 0) fileLength = 0;

    // What the conversion writes must fit the caller's area when it was given.
    int32_t need = width;
    if (letter == 'K') need = bitCount(digits, decimals);
    if (letter == 'L' || isRawLetter(letter)) need = fileLength;
    // A size of zero or less means the caller gave none, so nothing is checked and the area must
    // hold what is needed. On refusal displayLength already carries the computed width.
    if (capacity > 0 && capacity < need) return -99;

    if (letter == 'K')
        return LHBitToChar(fileLength, fileBytes, displayLength, displayText, sign,
                           bitCount(digits, decimals), decimals, bitOffset);
    if (letter == 'L')
        return LHBitToChar1(ctx, fileLength, fileBytes, displayLength, displayText, sign, digits,
                            decimals);
    if (isRawLetter(letter)) {
        std::memcpy(displayText, fileBytes, static_cast<size_t>(fileLength));
        *displayLength = fileLength;
        return 0;
    }

    LHNumFormat f;
    if (!fileForm(ctx, letter, isSigned, f.sourceType, f.sourceSign, f.sourceLittleEndian))
        return -20;
    f.sourceDigits = digits;
    f.sourceScale = m;
    f.targetType = kNumDisplay;
    f.targetSign = isSigned ? kSignDefault : kSignNone;
    f.targetDigits = digits;
    f.targetScale = m;
    // An item made up of NUL bytes counts as empty, so an unfilled packed item reads as zero
    // instead of failing over its contents.
    f.emptySource = 1;
    // With suppression the text is as short as the value allows: a signed value 123.40 in 7 digits
    // with 2 decimals reads "+00123.40" at fixed width and "+123.4" when zeros are suppressed.
    f.fixedWidth = ctx->ZeroSuppress == 1 ? 0 : 1;
    int32_t produced = width;
    int32_t flags = LHNumConvert(ctx->codeTables[CODE_TABLE_FILE_TO_DISPLAY], f, fileLength,
                                 u8(fileBytes), &produced, u8(displayText));
    if (capacity > produced) displayText[produced] = 0;
    *displayLength = produced;
    return numericResult(flags);
}

[[gnu::flatten]] int32_t LHCharToNumber(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes,
                       int32_t displayLength, const char* displayText, char sign, char letter,
                       int32_t digits, int32_t decimals, int32_t bitOffset) {
    if (letter < 'A' || letter > 'Z' || isCharacterLetter(letter)) return -20;
    // Both lengths are raised to 0 before use, because the raw branch casts them to size_t, where
    // a negative number would become a huge one.
    if (displayLength < 0) displayLength = 0;
    if (fileCapacity < 0) fileCapacity = 0;
    if (letter == 'K')
        return LHCharToBit(fileCapacity, fileBytes, displayLength, displayText, sign,
                           bitCount(digits, decimals), decimals, bitOffset);
    if (letter == 'L')
        return LHCharToBit1(ctx, fileCapacity, fileBytes, displayLength, displayText);
    if (isRawLetter(letter)) {
        // Tested before the item is cleared, so a text that is too long leaves the old bytes in
        // place. A shorter one is padded with NULs.
        if (displayLength > fileCapacity) return -1;
        std::memset(fileBytes, 0, static_cast<size_t>(fileCapacity));
        std::memcpy(fileBytes, displayText, static_cast<size_t>(displayLength));
        return 0;
    }
    bool isSigned = sign == 'S';
    int32_t m = effectiveDecimals(digits, decimals);
    LHNumFormat f;
    if (!fileForm(ctx, letter, isSigned, f.targetType, f.targetSign, f.targetLittleEndian))
        return -20;
    f.sourceType = kNumDisplay;
    f.sourceSign = isSigned ? kSignDefault : kSignNone;
    f.sourceDigits = digits;
    f.sourceScale = m;
    f.targetDigits = digits;
    f.targetScale = m;
    int32_t produced = fileCapacity;
    int32_t flags = LHNumConvert(ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE], f, displayLength,
                                 u8(displayText), &produced, u8(fileBytes));
    return numericResult(flags);
}

// Sets an item to its empty value, mostly by converting an empty text through the regular
// conversions. The result is 0 in all cases; a conversion that fails shows just in the item being
// filled with zero bytes.
int32_t LHNumberInit(tagDATAFILE_INF* ctx, int32_t fileLength, char* fileBytes, char sign,
                     char letter, int32_t digits, int32_t decimals) {
    if (letter < 'A' || letter > 'Z' || fileLength <= 0) return 0;
    int32_t rc = 0;
    if (isCharacterLetter(letter)) {
        rc = LHDispToOrg(ctx, fileLength, fileBytes, 0, "", letter);
    } else if (letter == 'L') {
        std::memset(fileBytes, 0x30, static_cast<size_t>(fileLength));
    } else if (isRawLetter(letter)) {
        std::memset(fileBytes, 0, static_cast<size_t>(fileLength));
    } else if (letter == 'K') {
        // Decimals are passed as 0 because LHCharToBit refuses anything else; the digits alone
        // then give the bit count.
        rc = LHCharToNumber(ctx, fileLength, fileBytes, 0, "", sign, letter, digits, 0, 0);
    } else {
        rc = LHCharToNumber(ctx, fileLength, fileBytes, 0, "", sign, letter, digits, decimals, 0);
    }
    if (rc != 0) std::memset(fileBytes, 0, static_cast<size_t>(fileLength));
    return 0;
}

// Copies up to the end of the text, a newline or the delimiter. The target has no size argument,
// so it must have room for the copied bytes and the terminator; length leaves the terminator out.
int32_t LHGetString(const char* source, char* target, char delimiter, int32_t* length) {
    int32_t n = 0;
    for (const char* p = source; *p && *p != '\n' && *p != delimiter;) {
        uint8_t b = static_cast<uint8_t>(*p);
        target[n++] = *p++;
        // These are the lead byte ranges of Shift_JIS. The byte after a lead byte is copied
        // without comparing it, since it may look like a delimiter: in 0x83 0x7C the second byte
        // equals '|' but belongs to the character.
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead) {
            if (!*p) break;  // a lead byte at the very end stands alone
            target[n++] = *p++;
        }
    }
    target[n] = 0;
    *length = n;
    return 0;
}

int32_t LHDataTypeDisplay(int32_t byteLength, char* text, char sign, char letter, int32_t digits,
                          int32_t decimals, int32_t* width) {
    if (letter < 'A' || letter > 'Z') return 0;
    // Counted wide: no digits value can overflow the width.
    long long dec = decimals, integer;
    // More decimals than digits are dropped, as in effectiveDecimals: 3 digits with 5 decimals are
    // shown as "9(3)". Otherwise 7 digits with 2 decimals split into 5 and 2, shown as
    // "9(5)V9(2)".
    if (digits < decimals) {
        dec = 0;
        integer = digits;
    } else {
        integer = static_cast<long long>(digits) - decimals;
    }
    char picture[32];
    if (dec > 0) {
        std::snprintf(picture, sizeof picture, "9(%lld)V9(%lld)", integer, dec);
    } else {
        std::snprintf(picture, sizeof picture, "9(%lld)", integer);
    }
    long long w = sign == 'S' ? 1 : 0;
    w += integer;
    // The extra places are the decimal point and, without integer places, the zero in front of it,
    // the same count LHNumberToChar uses: signed 5 digits with 2 decimals give 7.
    if (dec > 0) w += dec + 1 + (integer == 0 ? 1 : 0);
    const char* head = sign == 'S' ? "S" : "";

    // Callers size the text for the longest picture ("S9(n)V9(m) C2" and the like).
    constexpr size_t kText = 48;
    switch (letter) {
        case 'A':
            std::snprintf(text, kText, "X(%lld) A", integer);
            break;
        case 'B':
            std::snprintf(text, kText, "X(%lld)", integer);
            break;
        case 'C':
            std::snprintf(text, kText, "#X(%lld) A", integer);
            break;
        case 'D':
            std::snprintf(text, kText, "X(%lld) I", integer);
            break;
        case 'E':
            std::snprintf(text, kText, "#X(%lld) 9", integer);
            break;
        case 'F':
        case 'G': {
            long long len = integer;
            // Without a declared length, the byte length of the item serves both as the count in
            // the text and as the width.
            if (integer == 0) {
                len = byteLength;
                w = byteLength;
            }
            std::snprintf(text, kText, "X(%lld) %s", len, letter == 'F' ? "FG" : "VG");
            break;
        }
        case 'I':
        case 'J':
            std::snprintf(text, kText, "%s(%lld)", letter == 'I' ? "N" : "#N", integer);
            // Each national character takes two positions, so N(10) without a sign has width 20.
            w *= 2;
            break;
        case 'K':
        case 'L':
            std::snprintf(text, kText, "%s1(%lld) %s", head, integer, letter == 'K' ? "B" : "D");
            break;
        default: {
            static const char* const suffix[] = {
                " P",                                 // H
                "",      "", "", "", "", "", "", "",  // I..P (I, J, K, L handled above; M..P none)
                "",                                   // Q
                " PD",                                // R
                " B",                                 // S
                " C",                                 // T
                " C1",                                // U
                " C2",                                // V
                " C3",                                // W
                " C4",                                // X
                " C5",                                // Y
                "E9(E)",                              // Z
            };
            std::snprintf(text, kText, "%s%s%s", head, picture, suffix[letter - 'H']);
            break;
        }
    }
    *width = static_cast<int32_t>(w < INT32_MIN ? INT32_MIN : (w > INT32_MAX ? INT32_MAX : w));
    return 1;
}

int32_t LHItemLevel(char* text, int32_t level, int32_t depth) {
    std::memset(text, 0, 8);
    if (depth < 1) depth = 1;
    // Each depth adds one blank and the fifth and deeper ones share an indent of 4, so depth 3
    // with level 5 gives two blanks and "05". The area must be 8 bytes long, as it is cleared in
    // full first.
    int32_t indent = depth >= 5 ? 4 : depth - 1;
    std::snprintf(text, 8, "%*s%02d", indent, "", level);
    return 1;
}

}  // extern "C"
