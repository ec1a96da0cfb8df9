// Code tables of the conversion engine.
//
// A conversion run builds one code-conversion context for its pair of code
// sets (input, output). The context holds a descriptor of each code set (its
// space, zero, sign and decimal-point characters, shift codes, substitutes)
// and three lookup tables that map an input character of one, two or three
// bytes to an output character of one, two or three bytes. The tables come
// from built-in rules, from the platform's code pages (Latin-1 and numbered
// code pages) and last from an optional user conversion-table file.
//
// A context is built once, read by the item conversions and never changed
// afterwards; a caller may copy the block (the copy shares the tables) to
// change the code kinds of its copy per item. Only FreeCodeConvContext on the
// original releases the tables.
//
// Failures of CreateCodeConvContext are recorded in a CodeConvError (codes
// 200 file I/O, 300 memory, 501 table file missing, 502 table syntax) and
// turned into text by FormatCodeConvError.
#pragma once

#include <cstddef>
#include <cstdint>

// Table indexes (the set-up turns a job's code number into one of these).
enum : int32_t {
    kCodeIndexAscii = 0,       // ASCII / Shift-JIS
    kCodeIndexEuc = 1,         // EUC
    kCodeIndexEbcdic = 2,      // EBCDIC
    kCodeIndexUcs2Le = 3,      // UCS-2 little-endian (job code 4)
    kCodeIndexJis = 4,         // JIS (ISO-2022 escape sequences)
    kCodeIndexKvf = 5,         // KVF
    kCodeIndexUcs2Be = 6,      // UCS-2 big-endian
    kCodeIndexUcs2Le2 = 7,     // UCS-2 little-endian (job code 8)
    kCodeIndexUtf8 = 8,        // UTF-8
    kCodeIndexHost = 9,        // host code chosen by its name (10 to 13)
    kCodeIndexHostIbm = 10,
    kCodeIndexHostKeis = 11,
    kCodeIndexHostJipj = 12,
    kCodeIndexHostJipe = 13,
    kCodeIndexLatin1 = 14,
    kCodeIndexCodePageAscii = 15,   // numbered code page, ASCII-based
    kCodeIndexCodePageEbcdic = 16,  // numbered code page, EBCDIC-based
};

// Internal code kinds (field 1 of a descriptor).
enum : uint8_t {
    kCodeKindAscii = 1,
    kCodeKindEuc = 2,
    kCodeKindEbcdic = 3,
    kCodeKindUcs2Le = 4,
    kCodeKindJis = 5,
    kCodeKindKvf = 6,
    kCodeKindUcs2Be = 7,
    kCodeKindUcs2Le2 = 8,
    kCodeKindUtf8 = 9,
    kCodeKindIbm = 16,
    kCodeKindKeis = 17,
    kCodeKindJipj = 18,
    kCodeKindJipe = 19,
    kCodeKindLatin1 = 20,
    kCodeKindCodePage = 21,
};

// Families (field 2 of a descriptor).
enum : uint8_t { kCodeFamilyEbcdic = 1, kCodeFamilyAscii = 2 };

// Flag bits of a table entry.
enum : uint8_t {
    kCodeEntryDefined = 0x01,   // the character converts
    kCodeEntryTwoBytes = 0x02,  // the output has two bytes (else the entry's first byte)
    kCodeEntryEucThree = 0x04,  // the output is SS3 followed by the entry's two bytes
    kCodeEntryLead = 0x80,      // single-byte table: first byte of a two-byte character
};

inline constexpr uint8_t kEucSs2 = 0x8E;
inline constexpr uint8_t kEucSs3 = 0x8F;

// Fields 1 to 15 of a code set's descriptor: what both the input and the output
// side of a context carry. The first member of each sign set is what writers
// use; readers accept any member (a 0 ends a set early).
struct CodeSetFields {
    uint8_t kind;
    uint8_t family;
    uint8_t space;
    uint8_t dbSpace[2];
    uint8_t kanjiIn[2];   // 0 0 = none; a one-byte code has 0 in its second byte
    uint8_t kanjiOut[2];
    uint8_t zero;            // its high nibble is the zone of zoned digits
    uint8_t packedUnsigned;  // sign nibble of an unsigned packed item
    uint8_t posZones[4];
    uint8_t negZones[4];
    uint8_t posSigns[4];     // separate sign characters
    uint8_t negSigns[4];
    uint8_t posPacked[4];    // packed sign nibbles
    uint8_t negPacked[4];
    uint8_t point;
};
static_assert(sizeof(CodeSetFields) == 36);

// `CodeSetDesc`: the whole descriptor of one code set, 39 bytes.
struct CodeSetDesc {
    CodeSetFields set;
    uint8_t substitute;       // single-byte substitute
    uint8_t dbSubstitute[2];  // double-byte substitute; a 0 second byte makes it one byte
};
static_assert(sizeof(CodeSetDesc) == 39);

// The input side of a context: the code set, then SS2 and SS3 for EUC (else 0 0).
struct CodeConvInDesc {
    CodeSetFields set;
    uint8_t ss2;
    uint8_t ss3;
};

// The output side: as the input side, then the output code set's substitutes.
struct CodeConvOutDesc {
    CodeSetFields set;
    uint8_t ss2;
    uint8_t ss3;
    uint8_t substitute;
    uint8_t dbSubstitute[2];
};

// `CodeConvContext`: descriptors and tables for one pair of code sets.
// Output tables hold two bytes per entry (entry i at [2 * i]); the double-byte
// tables are indexed by first byte * 256 + second byte, the three-byte ones by
// the two bytes after an EUC SS3 (present only for EUC input, else null).
struct CodeConvContext {
    CodeConvInDesc in;
    CodeConvOutDesc out;
    uint8_t* singleOut;     // 256 x 2 bytes
    uint8_t* singleFlags;   // 256
    uint8_t* doubleOut;     // 65,536 x 2 bytes
    uint8_t* doubleFlags;   // 65,536
    uint8_t* tripleOut;     // 65,536 x 2 bytes, or null
    uint8_t* tripleFlags;   // 65,536, or null
};

// `CodeConvRequest`: what the run's set-up asks for. The iconv names and the
// program folder are carried for the job's other conversion modes, which the
// engine runs through the same tables as the standard mode.
struct CodeConvRequest {
    int32_t inIndex;
    int32_t outIndex;
    int32_t tranzo;               // 1 when the mode is TRANZO
    const char* inIconvName;
    const char* outIconvName;
    const char* inCodeName;       // host-code name, code-page number text, "SJIS" for XML input, or null
    const char* outCodeName;
    const char* programFolder;    // for the CODETABLE mode
    const char* userTablePath;    // the job's CV-TABLE, or null when empty
};

// `CodeConvError`: why a context could not be built.
struct CodeConvError {
    int32_t code;    // 200, 300, 501, 502
    int32_t number;  // system error number or line number
    char api[32];    // failed call, empty when none
    char object[264];  // the file concerned, empty when none (longer paths are cut)
};

// Builds the context for the request; null with the error record filled.
CodeConvContext* CreateCodeConvContext(const CodeConvRequest* request, CodeConvError* error);
// Frees the tables and the block; null is accepted.
void FreeCodeConvContext(CodeConvContext* context);

// The error's text, cut to size - 1 characters and terminated.
void FormatCodeConvError(const CodeConvError* error, char* buffer, size_t size);
// Fills the record; a null API name or object leaves that text empty. Texts
// longer than their fields are cut, never overrun.
void SetCodeConvError(CodeConvError* error, int32_t code, int32_t number, const char* api,
                      const char* object);

// The byte that stands for the ASCII character ch in the input (inputSide
// nonzero) or output code set, by the built-in EBCDIC table; 0 when none. A
// TAB (a CSV separator) is the set's horizontal tab: 05 in EBCDIC, else 09.
uint8_t MapFillChar(const CodeConvContext* context, int inputSide, uint8_t ch);

// The descriptor of a table index; index 9 (and any index out of range)
// leaves the descriptor untouched.
void GetCodeSetDesc(int32_t index, CodeSetDesc* desc);

// Up to 18 decimal digits between optional spaces; anything else gives 0 with
// *ok cleared. An empty text gives 0 with *ok set. ok may be null.
uint64_t ParseDecimal64(const char* text, int* ok);

// 0 when the code page cannot be converted, 1 for an ASCII-based code page,
// 2 for an EBCDIC-based one.
int ProbeCodePage(uint32_t codePage);

// The table index of a job's code number (0 to 11) and code name (host-code
// name for code 3, code-page number for code 11). Returns 0 with *index set;
// 252 or 253, the converter messages that refuse a code page (not a number or
// above 32 bits; one the system cannot convert); or -1 for a code number out
// of range or a host-code name without a code set (the job is then refused
// before conversion starts).
int32_t CodeTableIndexForJob(int32_t jobCode, const char* codeName, int32_t* index);
