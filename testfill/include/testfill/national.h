// The national alphabet of generated double-byte values: every double-byte
// character that code page 932 assigns from 0x8142 to 0xEEF6 in code order,
// then 0xFA48, 0xFA49, 0x81CA, 0xFA55, 0xFA56, 0xFA57. A character's digit
// value is the position of its first occurrence.
#pragma once

#include <vector>

namespace testfill {

const std::vector<unsigned>& NationalAlphabet();
// Digit value of a double-byte code, -1 when it is not in the alphabet.
int NationalDigit(unsigned code);
// Whether two bytes form a character that code page 932 assigns.
bool LegalDoubleByte(unsigned char lead, unsigned char trail);

}  // namespace testfill
