// Internal text conversions: UTF-16 to UTF-8 and the code page 932 (Shift_JIS) tables.
#pragma once

#include <cstdint>
#include <string>

namespace RAVAZ::textconv {

std::string toUtf8(const char16_t* p, unsigned long n);
std::u16string fromUtf8(const std::string& s);

// Code page 932: the unit of a one- or two-byte Shift_JIS character (two bytes given as
// lead << 8 | trail). Unmapped characters give U+FFFD.
char16_t sjisToUnicode(unsigned code);

// The Shift_JIS form of a UTF-16 unit: 0 when code page 932 has none, otherwise the one
// byte (below 0x100) or the two bytes (lead << 8 | trail).
unsigned short unicodeToSjis(char16_t unit);

// Shift_JIS lead bytes of code page 932.
inline bool isSjisLead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace RAVAZ::textconv
