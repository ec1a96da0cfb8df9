// Item values: an item's file form and its display text, converted through
// the item-conversion library by the item's attribute letter, and the
// editor's message numbers for the library's negative codes.
//
// Character letters (A-G, I, J) go to LHOrgToDisp/LHDispToOrg; H and K-Z to
// LHNumberToChar/LHCharToNumber; any other letter is not convertible (-20).
// The context's record buffer (32,767 bytes) is the scratch area for display
// text.
#pragma once

#include <cstdint>

#include "editor/records.h"
#include "recaccess/datafile_context.h"

namespace editor {

// 0 or a negative item-conversion code. textLength: in capacity, out length.
int FileToDisp(tagDATAFILE_INF* ctx, const ClLabel& label, const char* bytes, int length,
               char* text, int32_t* textLength);
// 0 or a negative code; -31 when a national text in Unicode mode needs
// more than capacity bytes of UTF-16.
int DispToFile(tagDATAFILE_INF* ctx, const ClLabel& label, const char* text, int textLength,
               char* bytes, int capacity);
// How a data file writes the sign of signed zoned items in ASCII: the
// suite's own zones (0x4 positive, 0x5 negative, the converter's form) or
// GnuCOBOL's (0x3 positive, 0x7 negative); kUnknown where nothing tells.
enum class SignZones { kUnknown, kSuite, kGnuCobol };
// The zones a signed zoned item's stored value is in (kUnknown for any
// other item, a blank or invalid value).
SignZones StoredSignZones(const ClLabel& label, const char* bytes, int length);
// Rewrites the converter's sign zone of a signed zoned value as GnuCOBOL's.
void UseGnuCobolZones(const ClLabel& label, char* bytes, int length);
// DispToFile for a value typed over the stored one: a signed zoned item
// keeps the zones its stored value is in, so the file keeps its own
// convention; where the stored value tells nothing (a new or blank item, an
// invalid value), the file's convention fileZones decides, and without one
// the converter's form stays.
int TypedToFile(tagDATAFILE_INF* ctx, const ClLabel& label, const char* text, int textLength,
                const ClSellData* stored, char* bytes, int capacity,
                SignZones fileZones = SignZones::kUnknown);
// Converts an entered value (through TypedToFile, over the cell's stored
// value) and stores the round-tripped display text and the file form in the
// cell; 0 or a message number (cell unchanged).
int SetItemValue(tagDATAFILE_INF* ctx, const char* text, const ClLabel& label, ClSellData& cell,
                 SignZones fileZones = SignZones::kUnknown);
// Copies the item's bits from the cell's file form into a record image.
int PutBitItem(const ClLabel& label, const ClSellData& cell, unsigned char* data);
// -1..-10, -30, -31, -39, -99 become 400 + |code|; any other value 420.
int MapConvError(int code);
// 1 for 401..499.
int IsConvError(int number);

}  // namespace editor
