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
// DispToFile for a value typed over the stored one: where a signed zoned
// item's stored value is digits in GnuCOBOL's ASCII sign zones (0x3
// positive, 0x7 negative), the new value is written in them too, so the
// file keeps its own convention; a new or blank item, an invalid value and
// the suite's own zones (0x4, 0x5) keep the converter's form.
int TypedToFile(tagDATAFILE_INF* ctx, const ClLabel& label, const char* text, int textLength,
                const ClSellData* stored, char* bytes, int capacity);
// Converts an entered value (through TypedToFile, over the cell's stored
// value) and stores the round-tripped display text and the file form in the
// cell; 0 or a message number (cell unchanged).
int SetItemValue(tagDATAFILE_INF* ctx, const char* text, const ClLabel& label, ClSellData& cell);
// Copies the item's bits from the cell's file form into a record image.
int PutBitItem(const ClLabel& label, const ClSellData& cell, unsigned char* data);
// -1..-10, -30, -31, -39, -99 become 400 + |code|; any other value 420.
int MapConvError(int code);
// 1 for 401..499.
int IsConvError(int number);

}  // namespace editor
