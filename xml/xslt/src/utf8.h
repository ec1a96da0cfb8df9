// The bytes of a character's UTF-8 form, for texts that are written as
// hexadecimal digits of them (generated identifiers, %-escaped URIs).
#pragma once

namespace RAVAZ {

// Calls put(byte) for each byte of the UTF-8 form of code point c, in order.
template <class Put>
void utf8Bytes(char32_t c, Put put) {
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace RAVAZ
