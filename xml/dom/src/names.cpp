// XML name tests of the node model.
#include "names.h"

namespace RAVAZ::dom {

const char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

namespace {

bool nameStart(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool nameChar(char32_t c) {
    if (nameStart(c)) return true;
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Reads one character at i (a surrogate pair as one); 0xFFFFFFFF for a lone
// surrogate.
char32_t next(const char16_t* p, unsigned long n, unsigned long& i) {
    char32_t c = p[i++];
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (i < n && p[i] >= 0xDC00 && p[i] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00);
        } else {
            return 0xFFFFFFFF;
        }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
        return 0xFFFFFFFF;
    }
    return c;
}

bool scan(const CVovidString& s, bool colonAllowed) {
    const unsigned long n = s.length();
    if (n == 0) return false;
    const char16_t* p = s.getBuffer();
    unsigned long i = 0;
    char32_t c = next(p, n, i);
    if (!nameStart(c) || (!colonAllowed && c == ':')) return false;
    while (i < n) {
        c = next(p, n, i);
        if (!nameChar(c) || (!colonAllowed && c == ':')) return false;
    }
    return true;
}

}  // namespace

bool isName(const CVovidString& s) {
    return scan(s, true);
}
bool isNCName(const CVovidString& s) {
    return scan(s, false);
}

}  // namespace RAVAZ::dom
