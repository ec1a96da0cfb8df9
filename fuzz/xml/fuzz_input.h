// What the XML fuzz targets share: an input cut into parts at a separator line, and
// the library's strings made from UTF-8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "xmlbase/xmlbase.h"

namespace fuzzxml {

// The line that separates the parts of an input (stylesheet and source, document and
// external subset, ...); it is in each target's dictionary.
inline constexpr std::string_view kSeparator = "\n@@@@\n";

// The input cut at every separator; the last part runs to the end.
inline std::vector<std::string_view> Parts(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), data ? size : 0);
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = rest.find(kSeparator)) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(rest);
    return parts;
}

// UTF-8 bytes as a string of the library (bad sequences become U+FFFD).
inline RAVAZ::CVovidString Text(std::string_view utf8) {
    const std::u16string u = plat::to_utf16(utf8, plat::kCpUtf8);
    if (u.empty()) return RAVAZ::CVovidString(RAVAZ::g_pETC_MemMngMalloc, char16_t(0));
    return RAVAZ::CVovidString(RAVAZ::g_pETC_MemMngMalloc, u.data(), u.size());
}

}  // namespace fuzzxml
