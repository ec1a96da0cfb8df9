// Table-driven character code conversion between a data file's code set and
// the display code set, plus the UCS-2 / UTF-8 helpers it is built on.
#ifndef ITEMCONV_CODECONV_H
#define ITEMCONV_CODECONV_H

#include <cstdint>

#include "recaccess/codetable.h"

namespace itemconv {

// Options of one conversion, nine fields.
struct LHConvOptions {
    uint8_t substitute[2] = {0, 0};    // single-byte substitute (second byte for Unicode targets)
    uint8_t dbSubstitute[2] = {0, 0};  // double-byte substitute; all four 0: the table's
    int32_t emptySource = 0;           // 1: a source of NUL bytes only is empty
    int32_t trimming = 0;              // 1: drop trailing spaces; 2: source ends at its first NUL
    int32_t termination = 0;           // 1: pad to capacity; 2: append a NUL
    int32_t pureDoubleSource = 0;      // source is 2-byte characters without shift sequences
    int32_t pureDoubleTarget = 0;      // write 2-byte characters only, no shift sequences
    int32_t singleByteSource = 0;      // kind 2 source: every byte is a single-byte character
    int32_t noSingleShift2 = 0;        // kind 2 target: bytes 0x80 and above without the prefix
    int32_t stopAtNul = 0;             // source ends at its first NUL
};

// Result flags, ORed.
enum : int32_t {
    kCodeCut = 0x01,          // the target was cut or a character did not fit
    kCodeSubstituted = 0x02,  // at least one character was replaced by a substitute
    kCodeBadKind = 0x80       // unsupported code-set kind
};

// Converts sourceLength bytes. targetLength holds the capacity on entry and the
// produced length (terminator and padding included) on return. Returns flags.
int32_t LHConvertCode(const LHCodeTable* table, const LHConvOptions& options, int32_t sourceLength,
                      const uint8_t* source, int32_t* targetLength, uint8_t* target);

// Conversion between the system code page (kind 1) and a Unicode kind through
// the platform's code-page service. Returns kCodeCut when the result was cut
// and kCodeSubstituted when a character had no equivalent.
int32_t LHConvertViaSystem(const LHCodeTable* table, const LHConvOptions& options,
                           int32_t sourceLength, const uint8_t* source, int32_t* targetLength,
                           uint8_t* target);

// UCS-2 (of the given byte order) to UTF-8. capacity holds the target size on
// entry and the bytes written on return. 0 done, 1 target full, -1 odd length
// (the whole units before the last byte are converted) or a negative length.
// A surrogate pair becomes one 4-byte sequence; a lone surrogate becomes
// U+FFFD.
int32_t Ucs2ToUtf8(const uint8_t* source, int32_t length, uint8_t* target, int32_t* capacity,
                   int32_t littleEndian);

// UTF-8 to UCS-2 of the given byte order. 0 done, 1 target full, -1 a sequence
// cut off at the end (it is written as U+FFFD). A malformed sequence becomes
// U+FFFD; a character beyond U+FFFF becomes a surrogate pair.
int32_t Utf8ToUcs2(const uint8_t* source, int32_t length, uint8_t* target, int32_t* capacity,
                   int32_t littleEndian);

// Bytes up to the first 0x0000 unit (an even count).
int32_t Ucs2Length(const uint8_t* text, int32_t length);

// Copies source to target with the halves of each unit exchanged: mode 0 units
// of 2 bytes, mode 1 units of 4 bytes with halves of 2. A trailing part shorter
// than a unit is not touched. Returns the bytes processed.
int32_t SwapUcs2Bytes(const uint8_t* source, uint8_t* target, int32_t length, int32_t mode);

}  // namespace itemconv

#endif
