// The inline character fetch of the parser's productions.
#pragma once

#include "charclass_tables.h"
#include "markscan/parser.h"

namespace RAVAZ {

// Character classes of the productions (units up to 0x10000, the end-of-input value).
inline bool xSpace(int c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}
// Nearly every unit is ASCII: its classes are told by tables of their own (the same classes
// as the two-level table's).
struct AsciiUnits {
    bool content[128];  // content characters
    bool text[128];     // content characters that continue a run of text (not line ends)
    bool value[128];    // units that continue a run of an attribute value ("]" too)
    bool name[128];
    bool start[128];  // name start characters
    constexpr AsciiUnits() : content(), text(), value(), name(), start() {
        for (int c = 0; c < 128; ++c) {
            const bool chr = c == 0x09 || c == 0x0A || c == 0x0D || c >= 0x20;
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            content[c] = chr && c != '&' && c != '<' && c != ']';
            text[c] = content[c] && c != 0x0A && c != 0x0D;
            value[c] = text[c] || c == ']';
            start[c] = letter || c == '_' || c == ':';
            name[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
        }
    }
};
inline constexpr AsciiUnits kAsciiUnits;

inline bool xNameChar(int c) {
    if (static_cast<unsigned>(c) < 128) return kAsciiUnits.name[c];
    return c < 0x10000 && (chartab::flagsOf(c) & chartab::kName);
}
inline bool xNameStart(int c) {
    if (static_cast<unsigned>(c) < 128) return kAsciiUnits.start[c];
    return c < 0x10000 && (chartab::flagsOf(c) & chartab::kLetter);
}
inline bool xChar(int c) {
    return c < 0x10000 && (chartab::flagsOf(c) & chartab::kChar);
}
inline bool xContent(int c) {
    if (static_cast<unsigned>(c) < 128) return kAsciiUnits.content[c];
    return c < 0x10000 && (chartab::flagsOf(c) & chartab::kContent);
}

// A target that spells "xml" in any case (reserved for the XML and text declarations).
inline bool isXmlAnyCase(const char16_t* p, int n) {
    return n == 3 && (p[0] | 0x20) == 'x' && (p[1] | 0x20) == 'm' && (p[2] | 0x20) == 'l';
}

// The next unit without crossing the end of an input layer; END at the end of the input.
inline int CWynDocParserBaseImpl::getc() {
    if (++m_pos >= m_end && !refillPlain()) return END;
    int c = m_buf[m_pos];
    ++m_column;
    if (c == '\n' || c == '\r') return lineEnd(c);
    return c;
}

// The position of the last unit read: at the start of a line (column 0) that is the line
// end of the line before. Taken at every event, so inline.
inline int lastLine(int line, int column) {
    return (column == 0 && line > 1) ? line - 1 : line;
}
inline int lastColumn(int column, int prevColumn) {
    return column == 0 ? prevColumn : column;
}

inline void CWynDocParserBaseImpl::locateLast(int& line, int& column) const {
    line = lastLine(m_line, m_column);
    column = lastColumn(m_column, m_prevColumn);
}

inline void CWynDocParserBaseImpl::setTopAtLast() {
    m_top = m_pos;
    locateLast(m_topLine, m_topColumn);
}

inline void CWynDocParserBaseImpl::setTailAtLast() {
    m_tail = m_pos;
    locateLast(m_tailLine, m_tailColumn);
}

}  // namespace RAVAZ
