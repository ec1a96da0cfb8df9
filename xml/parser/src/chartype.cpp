// Character classes and string productions of XML 1.0.
#include "markscan/chartype.h"

#include "charclass_tables.h"

namespace RAVAZ {

namespace {

using chartab::flagsOf;

// PubidChar for 0x00-0x7F, one bit per unit.
constexpr unsigned short kPubidBits[8] = {
    0x0000, 0x0000,  // 0x00-0x1F: only CR and LF, set below
    0xFFBB,          // 0x20-0x2F: space ! # $ % ' ( ) * + , - . /
    0xAFFF,          // 0x30-0x3F: 0-9 : ; = ?
    0xFFFF,          // 0x40-0x4F: @ A-O
    0x87FF,          // 0x50-0x5F: P-Z _
    0xFFFE,          // 0x60-0x6F: a-o
    0x07FF,          // 0x70-0x7F: p-z
};

// Tests UTF-16 units against the character classes of XML 1.0, and whole strings against
// productions such as names, literals, references and comments. The class tests read flags from
// the shared tables. The string tests lay a View over the text and pass an index to helpers, which
// move it past what they matched; a caller accepts the string when the index has reached the
// expected end. For quoted literals literalBounds runs first and supplies the index of the closing
// quote, which then limits the checks of the inside.
bool pubid(unsigned c) {
    if (c == 0x0A || c == 0x0D) return true;
    if (c >= 0x80) return false;
    // The high digit picks the word and the low digit the bit: "!" is 0x21, bit 1 of 0xFFBB, which
    // is set, while "&" is 0x26, bit 6, which is clear.
    return (kPubidBits[c >> 4] >> (c & 15)) & 1;
}

}  // namespace

// Orders by unit value, not by code point: a surrogate pair, starting at 0xD800 or above, sorts
// before a unit such as 0xFF5E although its character is higher.
int compareUnits(const char16_t* a, const char16_t* b, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The range test comes first, since flagsOf indexes its tables without checking and accepts
// nothing above 0x10000.
bool CXmlCType::isChar(unsigned int c) {
    return c < 0x10000 && (flagsOf(c) & chartab::kChar);
}
bool CXmlCType::isContentChar(unsigned int c) {
    return c < 0x10000 && (flagsOf(c) & chartab::kContent);
}
// Takes a whole code point, so surrogate values are refused here, before the table is asked. Above
// 0xFFFF there are no flags, and everything up to 0x10FFFF is accepted.
bool CXmlCType::isUcs4Char(unsigned long c) {
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    if (c < 0x10000) return flagsOf(static_cast<unsigned>(c)) & chartab::kChar;
    return c <= 0x10FFFF;
}
bool CXmlCType::isNameChar(unsigned int c) {
    return c < 0x10000 && (flagsOf(c) & chartab::kName);
}
bool CXmlCType::isLetter(unsigned int c) {
    return c < 0x10000 && (flagsOf(c) & chartab::kLetter);
}
// The colon counts as a start here; nameAt has to turn it away itself when a name without colons
// is wanted.
bool CXmlCType::isNameStartChar(unsigned int c) {
    return c == '_' || c == ':' || isLetter(c);
}
bool CXmlCType::isPubidChar(unsigned int c) {
    return pubid(c);
}

namespace {

// Borrows the buffer of a string without owning it, so it must not outlive that string.
struct View {
    const char16_t* p;
    unsigned long n;
};

View viewOf(const CVovidString& s) {
    return {s.getBuffer(), s.length()};
}

// Stops at the first unit that does not belong to the name instead of failing: "a:b" without
// colons allowed succeeds with i at 1. On failure i is unchanged.
bool nameAt(const View& v, unsigned long& i, bool allowColon) {
    if (i >= v.n || !CXmlCType::isNameStartChar(v.p[i]) || (!allowColon && v.p[i] == ':'))
        return false;
    ++i;
    while (i < v.n && CXmlCType::isNameChar(v.p[i]) && (allowColon || v.p[i] != ':')) ++i;
    return true;
}

bool nmtokenAt(const View& v, unsigned long& i) {
    unsigned long start = i;
    while (i < v.n && CXmlCType::isNameChar(v.p[i])) ++i;
    // Unlike a name, a token may begin with any name character, such as a digit, but it needs at
    // least one unit.
    return i > start;
}

// A list of tokens separated by white space, nothing before or after.
template <class Token>
bool tokenList(const View& v, Token token) {
    if (v.n == 0) return false;
    unsigned long i = 0;
    for (;;) {
        // A token that succeeds has moved i by at least one unit, so the loop always makes
        // progress.
        if (!token(v, i)) return false;
        if (i == v.n) return true;
        if (!CXmlCType::isSpace(v.p[i])) return false;
        while (i < v.n && CXmlCType::isSpace(v.p[i])) ++i;
        // White space with nothing behind it is refused: "a b" passes, "a " does not.
        if (i == v.n) return false;
    }
}

// A character reference after "&#" at i; on success i is behind ";" and value holds it.
bool charRefAt(const View& v, unsigned long& i, unsigned long& value) {
    bool hex = false;
    if (i < v.n && v.p[i] == 'x') {
        hex = true;
        ++i;
    }
    unsigned long start = i;
    while (i < v.n && (hex ? CXmlCType::isAsciiXdigit(v.p[i]) : CXmlCType::isAsciiDigit(v.p[i])))
        ++i;
    if (i == start || i >= v.n || v.p[i] != ';') return false;
    // Leading zeros are skipped so that they do not count against the digit limit; the last digit
    // is always kept, even if it is a zero.
    unsigned long first = start;
    while (first + 1 < i && v.p[first] == '0') ++first;
    // Eight hexadecimal or ten decimal digits fit easily into 64 bits, so the sum below cannot
    // overflow before it is compared with 0x10FFFF.
    if (i - first > (hex ? 8u : 10u)) return false;
    unsigned long long val = 0;
    for (unsigned long k = first; k < i; ++k) {
        unsigned d = v.p[k];
        // Setting bit 0x20 folds capitals: "F" becomes "f", and 0x66 - 0x61 + 10 is 15. For "x41;"
        // the result is 65, with i four units further on.
        d = d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10;
        val = val * (hex ? 16 : 10) + d;
    }
    ++i;
    if (val > 0x10FFFF || !CXmlCType::isUcs4Char(static_cast<unsigned long>(val))) return false;
    value = static_cast<unsigned long>(val);
    return true;
}

// A surrogate must be the half of a pair, the high one followed by a low one before end;
// returns false when it is not, and steps i onto the low half of a pair.
bool pairOk(const View& v, unsigned long& i, unsigned long end) {
    unsigned c = v.p[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 >= end || v.p[i + 1] < 0xDC00 || v.p[i + 1] > 0xDFFF) return false;
        ++i;
    }
    return true;
}

// Finds the closing quote of a literal; false unless it is the last unit.
bool literalBounds(const View& v, unsigned long& end) {
    // The shortest literal is a pair of quotes with nothing inside, giving end 1. The other kind
    // of quote may appear within, but a second quote of the opening kind before the last unit
    // fails.
    if (v.n < 2 || (v.p[0] != '"' && v.p[0] != '\'')) return false;
    for (unsigned long i = 1; i < v.n; ++i)
        if (v.p[i] == v.p[0]) {
            end = i;
            return i == v.n - 1;
        }
    return false;
}

}  // namespace

bool CXmlStringType::isName(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long i = 0;
    return nameAt(v, i, true) && i == v.n;
}
bool CXmlStringType::isNCName(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long i = 0;
    return nameAt(v, i, false) && i == v.n;
}
bool CXmlStringType::isQName(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long i = 0;
    // The prefix stops at its colon and the second call reads the local part. "a:b:c" stops again
    // at index 3, short of the length 5, and is refused.
    if (!nameAt(v, i, false)) return false;
    if (i == v.n) return true;
    if (v.p[i] != ':' || i + 1 >= v.n) return false;
    ++i;
    return nameAt(v, i, false) && i == v.n;
}
bool CXmlStringType::isNames(const CVovidString& s) {
    return tokenList(viewOf(s), [](const View& v, unsigned long& i) { return nameAt(v, i, true); });
}
bool CXmlStringType::isNmtoken(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long i = 0;
    return nmtokenAt(v, i) && i == v.n;
}
bool CXmlStringType::isNmtokens(const CVovidString& s) {
    return tokenList(viewOf(s), nmtokenAt);
}

bool CXmlStringType::isSystemLiteral(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long end;
    if (!literalBounds(v, end)) return false;
    // pairOk moves i onto the low half of a pair, and the loop's own step then leaves it, so a
    // pair is checked once as a whole.
    for (unsigned long i = 1; i < end; ++i)
        if (!CXmlCType::isChar(v.p[i]) || !pairOk(v, i, end)) return false;
    return true;
}

bool CXmlStringType::isPubidLiteral(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long end;
    if (!literalBounds(v, end)) return false;
    for (unsigned long i = 1; i < end; ++i)
        if (!CXmlCType::isPubidChar(v.p[i])) return false;
    return true;
}

bool CXmlStringType::isAttValue(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long end;
    if (!literalBounds(v, end)) return false;
    for (unsigned long i = 1; i < end;) {
        unsigned c = v.p[i];
        if (c == '&') {
            // The shortest reference is "&a;", so at least two more units have to stand before the
            // closing quote.
            if (i + 2 >= end) return false;
            ++i;
            if (v.p[i] == '#') {
                ++i;
                unsigned long val;
                if (!charRefAt(v, i, val) || i > end) return false;
            } else {
                if (!nameAt(v, i, true) || i >= end || v.p[i] != ';') return false;
                ++i;
            }
            continue;
        }
        // A "]" is admitted by name in addition to the content class.
        if (!(CXmlCType::isContentChar(c) || c == ']') || !pairOk(v, i, end)) return false;
        ++i;
    }
    return true;
}

bool CXmlStringType::isEntityValue(const CVovidString& s) {
    View v = viewOf(s);
    unsigned long end;
    if (!literalBounds(v, end)) return false;
    for (unsigned long i = 1; i < end;) {
        unsigned c = v.p[i];
        // Parameter entity references are recognised here and not in isAttValue, so a bare "%" is
        // an error in this production alone.
        if (c == '%') {
            ++i;
            if (!nameAt(v, i, true) || i >= end || v.p[i] != ';') return false;
            ++i;
        } else if (c == '&') {
            ++i;
            if (i < end && v.p[i] == '#') {
                ++i;
                unsigned long val;
                // Any character may be written by reference, "&" too: the text that
                // follows it is the value's own and is parsed only where it is used.
                if (!charRefAt(v, i, val) || i > end) return false;
            } else {
                if (!nameAt(v, i, true) || i >= end || v.p[i] != ';') return false;
                ++i;
            }
        } else {
            if (!CXmlCType::isChar(c) || !pairOk(v, i, end)) return false;
            ++i;
        }
    }
    return true;
}

bool CXmlStringType::isComment(const CVovidString& s) {
    View v = viewOf(s);
    // Seven units is the empty comment, "<!---->".
    if (v.n < 7 || v.p[0] != '<' || v.p[1] != '!' || v.p[2] != '-' || v.p[3] != '-') return false;
    for (unsigned long i = 4; i < v.n; ++i) {
        if (v.p[i] == '-') {
            if (i + 1 >= v.n) return false;
            // Two hyphens may appear solely as part of the end. In "<!--a-->" they start at index
            // 5, and 5 + 3 is the length 8; "<!--a--->" has length 9 and fails.
            if (v.p[i + 1] == '-') return i + 3 == v.n && v.p[i + 2] == '>';
            // Steps over a single hyphen; the unit behind it is checked in this same pass.
            ++i;
        }
        if (!CXmlCType::isChar(v.p[i]) || !pairOk(v, i, v.n)) return false;
    }
    return false;
}

bool CXmlStringType::isEncName(const CVovidString& s) {
    View v = viewOf(s);
    if (v.n == 0 || !CXmlCType::isAsciiAlpha(v.p[0])) return false;
    for (unsigned long i = 1; i < v.n; ++i)
        if (!CXmlCType::isEncNameChar(v.p[i])) return false;
    return true;
}

bool CXmlStringType::isVersionNum(const CVovidString& s) {
    View v = viewOf(s);
    if (v.n == 0) return false;
    for (unsigned long i = 0; i < v.n; ++i)
        if (!CXmlCType::isVersionNumChar(v.p[i])) return false;
    return true;
}

// Gives the index of the first unit at or after from that is not white space: for "ab  c" and 2
// the answer is 4. A negative from, one at or past the end, or nothing but white space gives -1.
int CXmlStringType::getNextNots(const CVovidString& text, int from) {
    View v = viewOf(text);
    if (from < 0 || static_cast<unsigned long>(from) >= v.n) return -1;
    for (unsigned long i = from; i < v.n; ++i)
        if (!CXmlCType::isSpace(v.p[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace RAVAZ
