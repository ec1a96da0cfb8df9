// Small helpers of the conversion tests.
#pragma once

#include <string>

namespace convtest {

// The text with every line feed preceded by a carriage return.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// ASCII text as UCS-2 little-endian units.
inline std::string Ucs2le(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

}  // namespace convtest
