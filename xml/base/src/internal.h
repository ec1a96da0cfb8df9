// Pieces of the base layer shared between its source files (not exported).
#pragma once

#include "xmlbase/alloc.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ::detail {

// The default string allocator and its shared empty value.
IMemString* defaultStringAllocator() noexcept;
const TrickValue& defaultEmptyValue() noexcept;

// ASCII-only case mapping and the white-space set of the string layer
// (tab, line feed, vertical tab, form feed, carriage return, blank): the
// same in every locale.
constexpr char16_t toLowerAscii(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
}
constexpr char16_t toUpperAscii(char16_t c) noexcept {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
}
constexpr bool isSpaceUnit(char16_t c) noexcept {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

}  // namespace RAVAZ::detail
