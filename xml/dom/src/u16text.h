// Conversions between the library's strings and standard UTF-16 strings, for the
// parts of the DOM library that work on std::u16string.
#pragma once

#include <string>

#include "xmlbase/alloc.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ::u16text {

inline std::u16string str(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// A library string on the plain allocator; an empty text is an empty string, never a
// null one.
inline CVovidString make(const std::u16string& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

}  // namespace RAVAZ::u16text
