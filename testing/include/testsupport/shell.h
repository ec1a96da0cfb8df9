// A word for a command line run by the shell (std::system, popen): the text
// in single quotes, so that a path with spaces, quotes or letters of any
// language is one word and nothing in it is expanded.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

inline std::string ShellQuote(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

}  // namespace testsupport
