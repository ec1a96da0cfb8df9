// The developer tools' conversions between UTF-8 (command line, terminal)
// and the library's strings.
#pragma once

#include <string>

#include "platform/codepage.h"
#include "xmlbase/xmlbase.h"

namespace RAVAZ::tools {

inline CVovidString text(const char* utf8) {
    const std::u16string u = plat::to_utf16(utf8, plat::kCpUtf8);
    return CVovidString(g_pETC_MemMngMalloc, u.data(), u.size());
}

inline std::string utf8(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

}  // namespace RAVAZ::tools
