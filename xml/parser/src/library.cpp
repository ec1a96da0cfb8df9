// Constant strings of the parser library and the multi-byte text conversions.
#include "markscan/library.h"

#include <cstring>

#include "platform/codepage.h"

namespace RAVAZ {

namespace {
constexpr auto kAnonymous = MakeConstText(u"anonymous");
constexpr auto kApplicationXml = MakeConstText(u"application/xml");
constexpr auto kElement = MakeConstText(u"ELEMENT");
constexpr auto kAttlist = MakeConstText(u"ATTLIST");
constexpr auto kPcdata = MakeConstText(u"PCDATA");
constexpr auto kRequired = MakeConstText(u"REQUIRED");
constexpr auto kImplied = MakeConstText(u"IMPLIED");
constexpr auto kFixed = MakeConstText(u"FIXED");
constexpr auto kSystem = MakeConstText(u"SYSTEM");
constexpr auto kVersion = MakeConstText(u"version");
constexpr auto kEncoding = MakeConstText(u"encoding");
constexpr auto kStandalone = MakeConstText(u"standalone");
constexpr auto kXmlDecl = MakeConstText(u"<?xml");
constexpr auto kDoctype = MakeConstText(u"DOCTYPE");
constexpr auto kFtpPassword = MakeConstText(u"Revadez@");
}  // namespace

// Entries are used by position: the FTP code takes its user name from index 0 and its fallback
// password from index 14. Add new strings at the end and raise the size, or those indexes shift.
const CVovidString g_parserStrings[15] = {
    kAnonymous.head, kApplicationXml.head, kElement.head, kAttlist.head, kPcdata.head,
    kRequired.head,  kImplied.head,        kFixed.head,   kSystem.head,  kVersion.head,
    kEncoding.head,  kStandalone.head,     kXmlDecl.head, kDoctype.head, kFtpPassword.head,
};

std::string NarrowText(const CVovidString& text) {
    // Returns before the buffer is touched, so from_utf16 never sees empty text.
    if (text.isEmpty()) return std::string();
    return plat::from_utf16(std::u16string_view(text.getBuffer(), text.length()));
}

// Empty text gives a null pointer, not an empty string, so callers must check for it. Any other
// result comes from new[] and is the caller's to free with delete[].
char* NewNarrowText(const CVovidString& text) {
    if (text.isEmpty()) return nullptr;
    std::string narrow = NarrowText(text);
    // One extra byte holds the terminator, which c_str() supplies: 3 narrow bytes allocate and
    // copy 4.
    char* out = new char[narrow.size() + 1];
    std::memcpy(out, narrow.c_str(), narrow.size() + 1);
    return out;
}

// Null or empty text leaves out as it was, so a caller reusing a string keeps its old value.
// WidenUtf8 in the network code differs: it assigns out even for empty text.
void WidenText(const char* text, CVovidString& out) {
    if (!text) return;
    std::u16string wide = plat::to_utf16(text);
    if (wide.empty()) return;
    out = CVovidString(g_pETC_MemMngMalloc, wide.data(), wide.size());
}

}  // namespace RAVAZ
