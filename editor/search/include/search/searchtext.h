// The checks the search and replace dialogs make of a typed text, as plain
// functions (no window): hexadecimal texts to bytes, the byte order of a
// Unicode item's hexadecimal text, the characters a search text may not hold.
#pragma once

#include <string>

#include "editor/records.h"
#include "recaccess/datafile_context.h"

namespace editor {

// "0A1b..." two digits a byte (0-9, A-F, a-f); false at any other character
// or an odd count.
bool HexToBytes(const std::string& text, std::string* bytes);
// The text in groups of four characters, the two halves of each swapped.
std::string SwapUcs2Bytes(const std::string& text);
// True when the text holds "_" or the double-byte character 0x81 0xA1.
bool HasReservedCharacter(const std::string& text);
// True when a hexadecimal text for the item is typed in the other byte order
// than the file holds (Unicode file, national item, orders differing).
bool HexNeedsSwap(const tagDATAFILE_INF* ctx, const ClLabel* label);

}  // namespace editor
