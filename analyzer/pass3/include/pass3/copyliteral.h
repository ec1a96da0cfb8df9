// The COPY statement of a generated program names its member by a path in
// an alphanumeric literal; the programs that wrap a copy member for the
// analyzer write it with this.
#pragma once

#include <string>

namespace pass3 {

// The text as a COBOL literal: in apostrophes, an apostrophe inside doubled,
// so that no path can end the literal early.
inline std::string CobolLiteral(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

}  // namespace pass3
