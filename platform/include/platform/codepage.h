// Code pages.
//
// Narrow text of the suite (messages, captions, names) is in the system
// multi-byte code page, CP932 (Shift_JIS with the NEC and IBM extension rows)
// unless changed with set_system_codepage(). Data bytes are never converted
// here except on request. The conversions follow the system's contract:
//  - an output buffer of size 0 (or null) asks for the size needed;
//  - lengths are in bytes (narrow) or UTF-16 code units (wide); a source
//    length of -1 means "up to and including the terminating zero";
//  - the result is the number of units written (or needed), 0 on failure with
//    last error 122 (buffer too small), 87 (bad argument or unknown code page);
//  - bytes that do not decode become U+30FB (CP932) or U+FFFD (UTF-8 and
//    others); characters that do not encode become the default character
//    ("?" unless given) and *used_default is set.
// CP932 runs from tables built once from the C library's converter; other code
// pages go through cached iconv handles; ASCII text takes a direct path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

inline constexpr unsigned kCpAcp = 0;  // the system code page
inline constexpr unsigned kCp932 = 932;
inline constexpr unsigned kCpUtf8 = 65001;
inline constexpr unsigned kCpLatin1 = 28591;
inline constexpr unsigned kCp1252 = 1252;
inline constexpr unsigned kCpAscii = 20127;
inline constexpr unsigned kCpEucJp = 51932;

// The system multi-byte code page (932 unless set). Setting 0 restores 932.
unsigned system_codepage();
void set_system_codepage(unsigned codepage);
// Whether a code page number can be converted.
bool is_valid_codepage(unsigned codepage);

// Whether b starts a double-byte character (CP932: 0x81-0x9F, 0xE0-0xFC; a
// UTF-8 system code page: any lead byte of a multi-byte sequence).
bool is_lead_byte(unsigned char b, unsigned codepage = kCpAcp);
// The next character after p (p itself at the terminating zero). A lead byte
// is paired only with a byte that can stand second in a character (CP932:
// 0x40-0x7E, 0x80-0xFC); followed by any other byte (the terminator, a "/")
// it is stepped over alone.
const char* char_next(const char* p, unsigned codepage = kCpAcp);
// The start of the character before p, scanning from start; start when p is start.
const char* char_prev(const char* start, const char* p, unsigned codepage = kCpAcp);
// Position of the next character in text after pos (text.size() at the end).
std::size_t char_next(std::string_view text, std::size_t pos, unsigned codepage = kCpAcp);
// The length of the longest beginning of text that takes at most max bytes
// and ends between characters: a fixed field of max bytes takes text cut
// there, never inside a double-byte character.
std::size_t fit_length(std::string_view text, std::size_t max, unsigned codepage = kCpAcp);
// Position of the last single-byte ch in text that is not a trail byte, or npos.
std::size_t find_last_char(std::string_view text, char ch, unsigned codepage = kCpAcp);
// Position of the first single-byte ch at or after from that is not a trail byte, or npos.
std::size_t find_char(std::string_view text, char ch, std::size_t from = 0,
                      unsigned codepage = kCpAcp);

// Narrow to UTF-16 with the size-query contract above.
int multibyte_to_wide(unsigned codepage, const char* src, int src_len, char16_t* dst, int dst_len);
// UTF-16 to narrow; default_char null means "?", used_default may be null.
int wide_to_multibyte(unsigned codepage, const char16_t* src, int src_len, char* dst, int dst_len,
                      const char* default_char = nullptr, bool* used_default = nullptr);

// Whole-string forms (never fail on bad input: they substitute as above; a
// code page that cannot be converted reads each byte as the character of
// that value and writes UTF-8).
std::u16string to_utf16(std::string_view text, unsigned codepage = kCpAcp);
std::string from_utf16(std::u16string_view text, unsigned codepage = kCpAcp,
                       bool* used_default = nullptr);
// Between a code page and UTF-8 (for terminals, logs and Qt).
std::string to_utf8(std::string_view text, unsigned codepage = kCpAcp);
std::string from_utf8(std::string_view utf8, unsigned codepage = kCpAcp,
                      bool* used_default = nullptr);

}  // namespace plat
