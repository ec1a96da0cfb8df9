/*
 * Takes paths apart and puts them together as plain bytes, with "/" as the only separator; only
 * make_absolute asks the system anything, namely the current folder. The functions that cut a path
 * return views into their argument, so the caller has to keep that text alive, while those that
 * build one return a new string. Nothing here checks that a file exists.
 */
#include "platform/path.h"

#include <unistd.h>

#include <vector>

namespace plat::path {

bool is_absolute(std::string_view p) {
    return !p.empty() && p.front() == kSeparator;
}

// The separator is the byte "/", which no UTF-8 character and no CP932
// second byte contains: a plain byte search is exact for any name.
std::size_t last_separator(std::string_view p) {
    return p.rfind(kSeparator);
}

std::string_view folder(std::string_view p) {
    std::size_t pos = last_separator(p);
    if (pos == std::string_view::npos) return {};
    // "/a" lies in "/", not in an empty folder name.
    if (pos == 0) return p.substr(0, 1);
    return p.substr(0, pos);
}

std::string_view file_name(std::string_view p) {
    std::size_t pos = last_separator(p);
    return pos == std::string_view::npos ? p : p.substr(pos + 1);
}

namespace {
// Offset of the extension's dot within p, or npos.
std::size_t extension_dot(std::string_view p) {
    std::size_t start = last_separator(p);
    start = start == std::string_view::npos ? 0 : start + 1;
    std::string_view name = p.substr(start);
    std::size_t dot = name.rfind('.');  // as "/", no second byte is a "."
    // A leading dot belongs to the name and starts no extension: ".profile" has none, while
    // "a.tar.gz" has ".gz".
    if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
    return start + dot;
}
}  // namespace

std::string_view extension(std::string_view p) {
    std::size_t dot = extension_dot(p);
    return dot == std::string_view::npos ? std::string_view{} : p.substr(dot);
}

std::string_view without_extension(std::string_view p) {
    std::size_t dot = extension_dot(p);
    return dot == std::string_view::npos ? p : p.substr(0, dot);
}

// ext has to bring its own dot: "a.txt" with ".so" gives "a.so".
std::string replace_extension(std::string_view p, std::string_view ext) {
    std::string out(without_extension(p));
    out += ext;
    return out;
}

std::string join(std::string_view a, std::string_view b) {
    // An absolute b stands alone, so a is dropped.
    if (a.empty() || is_absolute(b)) return std::string(b);
    std::string out = with_trailing_separator(a);
    out += b;
    return out;
}

std::string with_trailing_separator(std::string_view p) {
    std::string out(p);
    if (!out.empty() && last_separator(out) != out.size() - 1) out += kSeparator;
    return out;
}

// Gives an empty string when the current folder cannot be read or is too long for the buffer.
std::string make_absolute(std::string_view p) {
    std::string full;
    if (is_absolute(p)) {
        full = p;
    } else {
        std::vector<char> buffer(4096);
        if (!::getcwd(buffer.data(), buffer.size())) return {};
        full = join(buffer.data(), p);
    }
    // Resolve "." and ".." by name; ".." at the root stays at the root.
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        std::size_t cut = rest.find(kSeparator);
        std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += kSeparator;
        out += part;
    }
    // A trailing separator is kept: "/a/b/../" gives "/a/", and "/.." leaves no parts and gives
    // "/".
    if (out.empty() || (full.size() > 1 && full.back() == kSeparator)) out += kSeparator;
    return out;
}

}  // namespace plat::path
