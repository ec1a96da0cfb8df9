// Character classes of XML 1.0 and tests of whole strings against its productions.
#pragma once

#include "markscan/base.h"
#include "markscan/export.h"

namespace RAVAZ {

// One UTF-16 code unit (or code point for isUcs4Char) against the XML 1.0 classes.
class MARKSCAN_API CXmlCType {
  public:
    static bool isChar(unsigned int c);
    static bool isContentChar(unsigned int c);
    static bool isUcs4Char(unsigned long c);
    static bool isSpace(unsigned int c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D; }
    static bool isNameChar(unsigned int c);
    static bool isNameStartChar(unsigned int c);
    static bool isLetter(unsigned int c);
    static bool isPubidChar(unsigned int c);
    static bool isVersionNumChar(unsigned int c) {
        return isAsciiAlpha(c) || isAsciiDigit(c) || c == '.' || c == '-' || c == '_' || c == ':';
    }
    static bool isEncNameChar(unsigned int c) {
        return isAsciiAlpha(c) || isAsciiDigit(c) || c == '.' || c == '-' || c == '_';
    }
    static bool isAsciiUpper(unsigned int c) { return c >= 'A' && c <= 'Z'; }
    static bool isAsciiLower(unsigned int c) { return c >= 'a' && c <= 'z'; }
    static bool isAsciiAlpha(unsigned int c) { return isAsciiUpper(c) || isAsciiLower(c); }
    static bool isAsciiDigit(unsigned int c) { return c >= '0' && c <= '9'; }
    static bool isAsciiXdigit(unsigned int c) {
        return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
};

// 0 when n is 0 or the first n units are equal; otherwise -1 or 1 by the first unit that
// differs (compared as unsigned 16-bit values).
MARKSCAN_API int compareUnits(const char16_t* a, const char16_t* b, unsigned n);

// A whole string against one XML production; null and empty strings are false.
class MARKSCAN_API CXmlStringType {
  public:
    static bool isName(const CVovidString& s);
    static bool isNames(const CVovidString& s);
    static bool isNCName(const CVovidString& s);
    static bool isNmtoken(const CVovidString& s);
    static bool isNmtokens(const CVovidString& s);
    static bool isEntityValue(const CVovidString& s);
    static bool isAttValue(const CVovidString& s);
    static bool isSystemLiteral(const CVovidString& s);
    static bool isPubidLiteral(const CVovidString& s);
    static bool isComment(const CVovidString& s);
    static bool isEncName(const CVovidString& s);
    static bool isVersionNum(const CVovidString& s);
    static int getNextNots(const CVovidString& text, int from);
    // Not exported in the original interface, kept for the namespace checks of the DOM.
    static bool isQName(const CVovidString& s);
};

// Conversions of system and public identifiers.
class MARKSCAN_API CXmlUtility {
  public:
    static CVovidString toEscapedUri(const CVovidString& uri);
    static CVovidString fromEscapedUri(const CVovidString& uri);
    static CVovidString normalizeAsPubid(const CVovidString& id);

    // fromEscapedUri for a text that will become a file path: refuses (returns false) a
    // decoded NUL and an escaped "/" so that escapes cannot change which file is opened.
    static bool fromEscapedPath(const CVovidString& uri, CVovidString& out);
    // toEscapedUri for a URI that may hold escapes already: what a URI cannot hold (a space,
    // a character outside ASCII, a "%" that starts no escape) is escaped, and each escape is
    // kept as written, so that "%2F" never becomes a slash nor "%3A" a scheme's colon. A
    // text no URI can hold (a surrogate standing alone) comes back unchanged.
    static CVovidString toEscapedUriKeepingEscapes(const CVovidString& uri);

  private:
    CXmlUtility() {}
};

}  // namespace RAVAZ
