// Two-level table of the XML 1.0 character classes over the 16-bit range.
#pragma once

namespace RAVAZ::chartab {

// Entry i names the page that holds the flags of units i*128 .. i*128+127;
// entry 512 serves the end-of-input value 0x10000 (all flags clear).
extern const unsigned char kClassIndex[513];
// Two units per byte: low nibble the even unit, high nibble the odd unit.
extern const unsigned char kClassPages[45][64];

enum : unsigned { kContent = 1, kLetter = 2, kName = 4, kChar = 8 };

// Flags of a unit 0..0x10000 (callers never pass anything larger).
inline unsigned flagsOf(unsigned c) {
    return (kClassPages[kClassIndex[c >> 7]][(c >> 1) & 63] >> ((c & 1) << 2)) & 15;
}

}  // namespace RAVAZ::chartab
