// XML name tests of the node model: the parser's own productions, so that a
// name the DOM accepts is one the parser reads back.
#include "names.h"

#include "markscan/chartype.h"

namespace RAVAZ::dom {

const char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

namespace {

// Names made of ASCII alone (nearly all) are decided here; any other unit leaves the
// decision to the parser's productions.
enum class Ascii { No, Yes, Other };

bool startsName(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool continuesName(char16_t c) {
    return startsName(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// A name of ASCII units; colons: 0 none allowed, 1 one between two NCNames, 2 any
// (a Name).
Ascii asciiName(const CVovidString& s, int colons) {
    const char16_t* p = s.getBuffer();
    const unsigned long n = s.length();
    if (n == 0) return Ascii::No;
    bool ok = true, atStart = true;
    int seen = 0;
    for (unsigned long i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x80) return Ascii::Other;
        if (c == u':') {
            if (colons == 2) {
                atStart = false;
                continue;
            }
            if (colons == 0 || ++seen > 1 || atStart || i + 1 == n) ok = false;
            atStart = true;
            continue;
        }
        if (atStart ? !startsName(c) : !continuesName(c)) ok = false;
        atStart = false;
    }
    return ok ? Ascii::Yes : Ascii::No;
}

}  // namespace

bool isName(const CVovidString& s) {
    const Ascii a = asciiName(s, 2);
    return a == Ascii::Other ? CXmlStringType::isName(s) : a == Ascii::Yes;
}
bool isNCName(const CVovidString& s) {
    const Ascii a = asciiName(s, 0);
    return a == Ascii::Other ? CXmlStringType::isNCName(s) : a == Ascii::Yes;
}
bool isQName(const CVovidString& s) {
    const Ascii a = asciiName(s, 1);
    return a == Ascii::Other ? CXmlStringType::isQName(s) : a == Ascii::Yes;
}

}  // namespace RAVAZ::dom
