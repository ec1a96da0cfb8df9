// Pieces shared by the sources of the code tables and the item conversions.
#pragma once

#include <cstdint>

#include "convcodes/codetables.h"
#include "convcodes/jiscodes.h"

namespace convcodes {

inline bool IsUcsKind(uint8_t kind) {
    return kind == kCodeKindUcs2Le || kind == kCodeKindUcs2Be || kind == kCodeKindUcs2Le2 ||
           kind == kCodeKindUtf8;
}
inline bool IsUcsIndex(int32_t index) {
    return index == kCodeIndexUcs2Le || index == kCodeIndexUcs2Be || index == kCodeIndexUcs2Le2 ||
           index == kCodeIndexUtf8;
}
inline bool IsCodePageIndex(int32_t index) {
    return index == kCodeIndexLatin1 || index == kCodeIndexCodePageAscii ||
           index == kCodeIndexCodePageEbcdic;
}

// Writes one table entry: flags and two output bytes.
inline void SetEntry(uint8_t* out, uint8_t* flags, uint32_t at, uint8_t f, uint8_t b0, uint8_t b1) {
    flags[at] = static_cast<uint8_t>((flags[at] & kCodeEntryLead) | f);
    out[2 * at] = b0;
    out[2 * at + 1] = b1;
}

// Loads a user conversion-table file over the context's tables. Returns true,
// or false with the error recorded.
bool LoadUserConvTable(CodeConvContext* context, const CodeConvRequest* request,
                       CodeConvError* error);

// The descriptor index of a request side: index 9 resolved by the code name
// (10 to 13), or -1 when the name has no code set.
int32_t ResolveCodeIndex(int32_t index, const char* codeName);

// UTF-8 decoding shared by the checked decoder and the character conversion:
// writes UCS-2 units (bad sequences as U+FEFF or U+FEFE) and, when starts is
// not null, for each unit the input offset where its sequence begins.
// Returns 0 when the input is decoded, 1 when the output filled first, -1 when
// a sequence is cut off by the end of the input (*consumed stops before it).
int32_t DecodeUtf8Status(const uint8_t* input, int32_t inputLength, uint8_t* output,
                         int32_t capacity, int32_t littleEndian, int32_t* written,
                         int32_t* consumed, int32_t* starts);

}  // namespace convcodes
