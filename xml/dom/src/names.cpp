// XML name tests of the node model: the parser's own productions, so that a
// name the DOM accepts is one the parser reads back.
#include "names.h"

#include <array>
#include <string_view>

#include "markscan/chartype.h"
#include "xmltree/document.h"
#include "xmltree/nodebase.h"

namespace RAVAZ::dom {

const char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

namespace {

// Names made of ASCII alone (nearly all) are decided here; any other unit leaves the
// decision to the parser's productions.

// The classes of the ASCII units: kStarts may start a Name (letters, '_', ':'),
// kContinues may stand anywhere after the first unit (those, digits, '-', '.').
constexpr unsigned char kStarts = 1, kContinues = 2;
constexpr auto kAsciiClass = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[c] = kStarts | kContinues;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = kStarts | kContinues;
    for (int c = '0'; c <= '9'; ++c) t[c] = kContinues;
    t['_'] = t[':'] = kStarts | kContinues;
    t['-'] = t['.'] = kContinues;
    return t;
}();

// A name read in one pass: whether it is ASCII, and what it is as a Name and as a
// qualified name when it is. The units are tested one by one and the loop ends at the
// first non-ASCII unit; a colon, rare, takes the only other branch.
struct AsciiScan {
    bool ascii;
    bool name;    // a Name (colons anywhere)
    bool colons;  // holds a colon
    bool qname;   // an NCName, or NCName ":" NCName
};

AsciiScan scan(const CVovidString& s) {
    const char16_t* p = s.getBuffer();
    const unsigned long n = s.length();
    if (n == 0) return {true, false, false, false};
    unsigned classes = kContinues;
    unsigned long colonCount = 0, lastColon = 0;
    for (unsigned long i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x80) return {false, false, false, false};
        classes &= kAsciiClass[c];
        if (c == u':') {
            ++colonCount;
            lastColon = i;
        }
    }
    const bool name = (classes & kContinues) && (kAsciiClass[p[0]] & kStarts);
    // A colon only once, with an NCName on each side.
    const bool qname = name && (colonCount == 0 ||
                                (colonCount == 1 && lastColon != 0 && lastColon + 1 != n &&
                                 (kAsciiClass[p[lastColon + 1]] & kStarts)));
    return {true, name, colonCount != 0, qname};
}

}  // namespace

bool isName(const CVovidString& s) {
    const AsciiScan a = scan(s);
    return a.ascii ? a.name : CXmlStringType::isName(s);
}
bool isNCName(const CVovidString& s) {
    const AsciiScan a = scan(s);
    return a.ascii ? a.name && !a.colons : CXmlStringType::isNCName(s);
}
bool isQName(const CVovidString& s) {
    const AsciiScan a = scan(s);
    return a.ascii ? a.qname : CXmlStringType::isQName(s);
}
NameKind nameKind(const CVovidString& s) {
    const AsciiScan a = scan(s);
    if (a.ascii) return !a.name ? NameKind::None : a.qname ? NameKind::QName : NameKind::Name;
    if (!CXmlStringType::isName(s)) return NameKind::None;
    return CXmlStringType::isQName(s) ? NameKind::QName : NameKind::Name;
}

void checkQualifiedName(const CVovidString& namespaceURI, const CVovidString& qualifiedName,
                        bool attribute) {
    const NameKind kind = nameKind(qualifiedName);
    if (kind == NameKind::None) ThrowDomException(INVALID_CHARACTER_ERR);
    if (kind != NameKind::QName) ThrowDomException(NAMESPACE_ERR);
    // The prefix compared in place (the name "xmlns" stands for its own prefix).
    const int colon = qualifiedName.find(u':');
    const std::u16string_view prefix(
        qualifiedName.getBuffer(),
        colon < 0 ? qualifiedName.length() : static_cast<unsigned long>(colon));
    if (colon >= 0 && prefix == u"xml" && namespaceURI != kXmlNamespace)
        ThrowDomException(NAMESPACE_ERR);
    if (attribute && prefix == u"xmlns" && namespaceURI != kXmlnsNamespace)
        ThrowDomException(NAMESPACE_ERR);
}

}  // namespace RAVAZ::dom

namespace RAVAZ {

const CVovidString g_xmlConstStrings[kXmlConstStringCount] = {
    CVovidString2(u"text/xml"),
    CVovidString2(u"1.0"),
    CVovidString2(u"#REQUIRED"),
    CVovidString2(u"#IMPLIED"),
    CVovidString2(u"#FIXED"),
    CVovidString2(u"#PCDATA"),
    CVovidString2(u"#Undefined"),
    CVovidString2(dom::kXmlNamespace),
    CVovidString2(dom::kXmlnsNamespace),
    CVovidString2(u'\u0018'),
    CVovidString2(u" "),
    CVovidString2(u"lt"),
    CVovidString2(u"gt"),
    CVovidString2(u"amp"),
    CVovidString2(u"apos"),
    CVovidString2(u"quot"),
    CVovidString2(u"NORMAL"),
    CVovidString2(u"&#60;"),
    CVovidString2(u"&#38;"),
    CVovidString2(u">"),
    CVovidString2(u"'"),
    CVovidString2(u"\""),
    CVovidString2(u","),
    CVovidString2(u"|"),
    CVovidString2(u"?"),
    CVovidString2(u"*"),
    CVovidString2(u"+"),
    CVovidString2(u"&#38;#60;"),
    CVovidString2(u"&#62;"),
    CVovidString2(u"&#38;#38;"),
    CVovidString2(u"&#39;"),
    CVovidString2(u"&#34;"),
    CVovidString2(u"systemId"),
    CVovidString2(u"notationName"),
    CVovidString2(u"\n"),
    CVovidString2(u"\r"),
    CVovidString2(u"\r\n"),
};

}  // namespace RAVAZ
