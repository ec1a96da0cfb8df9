// Byte-text helpers for names in the system's multi-byte code page (CP932):
// a lead byte and the byte after it form one character, so neither a "\" nor
// an ASCII letter in a trail position is taken for itself.
#pragma once

#include <string>
#include <string_view>

namespace plat::dbcs {

inline bool is_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The text with single-byte ASCII letters folded to upper case.
inline std::string fold(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (is_lead_byte(c) && i + 1 < out.size()) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

inline char upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

inline bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (is_lead_byte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (upper_ascii(a[i]) != upper_ascii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace plat::dbcs
