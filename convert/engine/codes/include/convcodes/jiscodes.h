// The suite's one copy of the Japanese code arithmetic, of the built-in
// EBCDIC single-byte table and of the built-in single-byte rule, shared by
// the conversion engine, the record editor's code converters and the
// host-code library.
//
// Shift-JIS double-byte codes (lead 0x81-0x9F then 0xE0-0xFC, trail
// 0x40-0xFC without 0x7F) are numbered by their position in that code space
// (188 cells a lead byte); EUC codes 0xA1A1-0xFEFE by theirs (94 cells a
// row). The JIS X 0208 rows 0x21-0x7E and the user rows 0x7F-0x98 beyond them
// take the positions of the Shift-JIS codes in the same order, so the standard
// Shift-JIS <-> EUC <-> JIS mapping is a matter of position.
#pragma once

#include <cstdint>

namespace convcodes {

// EBCDIC byte -> ASCII character of the built-in table (the 95 printable ASCII
// characters and no others have an EBCDIC code); 0 when none.
extern const uint8_t kEbcdicToAscii[256];
// Its reverse: the EBCDIC byte of each ASCII character, 0 when none.
const uint8_t* AsciiToEbcdic();

// What the built-in single-byte rule knows of a code set.
enum class SingleByteFamily : uint8_t {
    kEbcdic,    // EBCDIC, KVF and the host codes: the EBCDIC table
    kShiftJis,  // Shift-JIS: ASCII, and half-width katakana as single bytes
    kEuc,       // EUC: ASCII, and half-width katakana after SS2
    kAscii,     // the other ASCII-based codes (JIS, the UCS forms, ...)
    kNone,      // a code without built-in single bytes (input side only)
};

// One entry of the built-in single-byte rule: whether a byte of the input
// code converts, and the byte it becomes.
struct SingleByteTarget {
    bool defined = false;
    uint8_t byte = 0;
};

// The built-in single-byte rule from code family in to out, one entry per
// input byte:
// - EBCDIC input: the bytes of the EBCDIC table, as themselves toward an
//   EBCDIC output, else as their ASCII characters;
// - ASCII-based input: 0x20-0x7E as themselves (their EBCDIC bytes toward an
//   EBCDIC output), and TAB toward an ASCII-based output;
// - half-width katakana 0xA1-0xDF as themselves between Shift-JIS and EUC,
//   either way (the EUC writer puts SS2 before them, the EUC reader takes
//   the byte after SS2);
// - nothing for kNone.
void BuildSingleByteRule(SingleByteFamily in, SingleByteFamily out, SingleByteTarget* table);

inline bool IsSjisLead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool IsSjisTrail(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Number of Shift-JIS double-byte codes (60 lead bytes x 188 trail bytes).
inline constexpr int kSjisCodeCount = 60 * 188;

// Position of a Shift-JIS code among all Shift-JIS codes, and the reverse.
inline int SjisPosition(unsigned b1, unsigned b2) {
    int row = b1 <= 0x9F ? static_cast<int>(b1) - 0x81 : static_cast<int>(b1) - 0xE0 + 31;
    int cell = b2 < 0x7F ? static_cast<int>(b2) - 0x40 : static_cast<int>(b2) - 0x41;
    return row * 188 + cell;
}
inline void SjisAt(int pos, uint8_t* out) {
    int row = pos / 188, cell = pos % 188;
    out[0] = static_cast<uint8_t>(row < 31 ? 0x81 + row : 0xE0 + row - 31);
    out[1] = static_cast<uint8_t>(cell < 63 ? 0x40 + cell : 0x41 + cell);
}

// Position of an EUC code A1A1-FEFE, and the reverse.
inline int EucPosition(unsigned b1, unsigned b2) {
    return (static_cast<int>(b1) - 0xA1) * 94 + static_cast<int>(b2) - 0xA1;
}
inline void EucAt(int pos, uint8_t* out) {
    out[0] = static_cast<uint8_t>(0xA1 + pos / 94);
    out[1] = static_cast<uint8_t>(0xA1 + pos % 94);
}

// JIS row and cell (rows 0x21-0x98, cells 0x21-0x7E) of a Shift-JIS code;
// false when the two bytes are not a Shift-JIS double-byte code.
inline bool SjisToJisRowCell(unsigned b1, unsigned b2, unsigned* row, unsigned* cell) {
    if (!IsSjisLead(b1) || !IsSjisTrail(b2)) return false;
    int pos = SjisPosition(b1, b2);
    *row = 0x21u + static_cast<unsigned>(pos / 94);
    *cell = 0x21u + static_cast<unsigned>(pos % 94);
    return true;
}
// The Shift-JIS code of a JIS row (0x21-0x98) and cell (0x21-0x7E).
inline void JisRowCellToSjis(unsigned row, unsigned cell, uint8_t* out) {
    SjisAt(static_cast<int>(row - 0x21) * 94 + static_cast<int>(cell - 0x21), out);
}

}  // namespace convcodes
