// Slots of the small caches of strings met lately (not exported).
//
// The parser's adapter and the source tree builder keep the names and short
// values they met lately in direct-mapped tables, so that a repeated one is
// handed on as a share instead of being made, hashed and looked up again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace RAVAZ::detail {

// The slot of a name in a table of `slots` entries (a power of two). A
// document uses a few dozen names; two of them in one slot would push each
// other out at every turn, so the slot depends on every unit of the name.
inline std::size_t recentNameSlot(std::u16string_view s, std::size_t slots) noexcept {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char16_t c : s) h = (h ^ c) * 16777619u;
    return (h ^ (h >> 15)) & (slots - 1);
}

// The slot of a short value (not empty): its length and three of its units,
// which tell apart the indentations of the levels of a document and most
// values that repeat, at a cost that does not grow with the value.
inline std::size_t recentValueSlot(std::u16string_view s, std::size_t slots) noexcept {
    std::size_t h = s.size();
    h = h * 131 + s.front();
    h = h * 131 + s[s.size() / 2];
    h = h * 131 + s.back();
    return (h ^ (h >> 9)) & (slots - 1);
}

// Equal units, compared as bytes (the character traits of char16_t compare
// unit by unit).
inline bool sameUnits(std::u16string_view a, std::u16string_view b) noexcept {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * 2) == 0;
}

}  // namespace RAVAZ::detail
