// Path helpers.
//
// The separator is "/" and an absolute path starts with "/". A path is the
// file system's own bytes (UTF-8 names, CP932 names), never converted as
// text; "/" and "." are found as bytes, which no UTF-8 character and no
// CP932 second byte contains.
#pragma once

#include <string>
#include <string_view>

namespace plat::path {

inline constexpr char kSeparator = '/';

// Whether p starts with "/".
bool is_absolute(std::string_view p);
// Position of the last "/" in p, or std::string_view::npos.
std::size_t last_separator(std::string_view p);
// The folder part without its trailing "/" ("/a/b.txt" -> "/a", "/b" -> "/",
// "b.txt" -> "").
std::string_view folder(std::string_view p);
// The name after the last "/".
std::string_view file_name(std::string_view p);
// The extension of the name with its dot ("a/b.tar.gz" -> ".gz"), or "".
// A name that only starts with a dot (".profile") has none.
std::string_view extension(std::string_view p);
// p without the extension of its name.
std::string_view without_extension(std::string_view p);
// p with the extension of its name replaced by ext (ext includes its dot).
std::string replace_extension(std::string_view p, std::string_view ext);
// a + "/" + b, with exactly one separator between; b absolute gives b.
std::string join(std::string_view a, std::string_view b);
// p ending in "/" (unless empty).
std::string with_trailing_separator(std::string_view p);
// p made absolute against the current folder, "." and ".." resolved by
// name (links are not followed); empty when the current folder is unknown.
std::string make_absolute(std::string_view p);

}  // namespace plat::path
