// System identifiers: paths made absolute URIs, and references resolved against a base.
#include <unistd.h>

#include <climits>
#include <string>

#include "markscan/chartype.h"
#include "platform/codepage.h"
#include "xmltree/dommanager.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

U16 str(const CVovidString& s) {
    return U16(s.getBuffer(), s.length());
}

CVovidString make(const U16& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// The index of the colon that ends a scheme at the start of the text, or -1.
long schemeColon(const U16& s) {
    if (s.empty() || !((s[0] | 0x20) >= u'a' && (s[0] | 0x20) <= u'z')) return -1;
    for (size_t i = 1; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c == u':') return static_cast<long>(i);
        bool ok = ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || (c >= u'0' && c <= u'9') ||
                  c == u'+' || c == u'-' || c == u'.';
        if (!ok) return -1;
    }
    return -1;
}

// Escapes what a URI cannot hold, keeping escapes already there.
U16 reescape(const U16& s) {
    try {
        return str(CXmlUtility::toEscapedUri(CXmlUtility::fromEscapedUri(make(s))));
    } catch (const CQnDOMException&) {
        return str(CXmlUtility::toEscapedUri(make(s)));
    }
}

// RFC 3986, section 5.2.4.
U16 removeDotSegments(U16 in) {
    U16 out;
    while (!in.empty()) {
        if (in.compare(0, 3, u"../") == 0) {
            in.erase(0, 3);
        } else if (in.compare(0, 2, u"./") == 0) {
            in.erase(0, 2);
        } else if (in.compare(0, 3, u"/./") == 0) {
            in.erase(0, 2);
        } else if (in == u"/.") {
            in = u"/";
        } else if (in.compare(0, 4, u"/../") == 0 || in == u"/..") {
            in = in.size() == 3 ? U16(u"/") : in.substr(3);
            size_t slash = out.rfind(u'/');
            out.erase(slash == U16::npos ? 0 : slash);
        } else if (in == u"." || in == u"..") {
            in.clear();
        } else {
            size_t start = in[0] == u'/' ? 1 : 0;
            size_t next = in.find(u'/', start);
            if (next == U16::npos) next = in.size();
            out += in.substr(0, next);
            in.erase(0, next);
        }
    }
    return out;
}

U16 currentDirectory() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return U16();
    return plat::to_utf16(buf, plat::kCpUtf8);
}

}  // namespace

CVovidString ResolveUriReference(const CVovidString& baseText, const CVovidString& refText) {
    U16 ref = reescape(str(refText));
    size_t hash = ref.find(u'#');
    if (hash != U16::npos) ref.erase(hash);
    if (schemeColon(ref) > 0) return make(ref);
    U16 base = str(baseText);
    long colon = schemeColon(base);
    if (colon <= 0) return make(ref);
    U16 scheme = base.substr(0, colon + 1);
    U16 rest = base.substr(colon + 1);
    U16 authority, path;
    if (rest.compare(0, 2, u"//") == 0) {
        size_t slash = rest.find(u'/', 2);
        authority = rest.substr(0, slash == U16::npos ? rest.size() : slash);
        path = slash == U16::npos ? U16() : rest.substr(slash);
    } else {
        path = rest;
    }
    size_t query = path.find_first_of(u"?#");
    if (query != U16::npos) path.erase(query);
    if (ref.compare(0, 2, u"//") == 0) return make(scheme + ref);
    if (ref.empty()) return make(scheme + authority + path);
    if (ref[0] == u'/') return make(scheme + authority + removeDotSegments(ref));
    size_t last = path.rfind(u'/');
    U16 merged =
        (last == U16::npos ? (authority.empty() ? U16() : U16(u"/")) : path.substr(0, last + 1)) +
        ref;
    return make(scheme + authority + removeDotSegments(merged));
}

CVovidString ResolveSystemIdPath(const CVovidString& pathText) {
    U16 path = str(pathText);
    if (path.size() < 3) return pathText;
    if (path[0] == u'/') return make(u"file://" + str(CXmlUtility::toEscapedUri(make(path))));
    long colon = schemeColon(path);
    if (colon > 0) {
        U16 uri = reescape(path);
        if (static_cast<size_t>(colon) + 1 < path.size() && path[colon + 1] == u'/')
            return make(uri);
        path = uri;
    } else {
        path = str(CXmlUtility::toEscapedUri(make(path)));
    }
    U16 dir = currentDirectory();
    if (dir.empty()) return make(path);
    U16 base = u"file://" + str(CXmlUtility::toEscapedUri(make(dir)));
    if (base.back() != u'/') base += u'/';
    return ResolveUriReference(make(base), make(path));
}

// ---------------------------------------------------------------- system-id objects

CXmlSystemId::CXmlSystemId(CWynXmlSystemId* object) noexcept : m_object(object) {
    if (m_object) m_object->addRef();
}

CXmlSystemId::CXmlSystemId(const CXmlSystemId& other) noexcept : m_object(other.m_object) {
    if (m_object) m_object->addRef();
}

CXmlSystemId& CXmlSystemId::operator=(const CXmlSystemId& other) noexcept {
    if (other.m_object) other.m_object->addRef();
    CWynXmlSystemId* old = m_object;
    m_object = other.m_object;
    if (old) old->release();
    return *this;
}

CXmlSystemId::~CXmlSystemId() {
    if (m_object) m_object->release();
}

CVovidString CWynXmlSystemId::GetLiteralEntityValue() const {
    return make(U16());
}
void CWynXmlSystemId::SetLiteralEntityValue(const CVovidString&) {}
bool CWynXmlSystemId::GetResolvedPublicId(CVovidString& publicId) const {
    publicId = make(U16());
    return false;
}
void CWynXmlSystemId::SetUnresolvedPublicId(const CVovidString&) {}
void CWynXmlSystemId::SetResolvedPublicId(const CVovidString&) {}
CVovidString CWynXmlSystemId::GetAbsoluteSystemId() const {
    return make(U16());
}
void CWynXmlSystemId::SetSystemId(const CVovidString&) {}
CVovidString CWynXmlSystemId::GetNotationName() const {
    return make(U16());
}
void CWynXmlSystemId::SetNotationName(const CVovidString&) {}
CXmlSystemId CWynXmlSystemId::GetDeclLocatedXmlSystemId() const {
    return CXmlSystemId();
}
CVovidString CWynXmlSystemId::GetAccount() const {
    return make(U16());
}
CVovidString CWynXmlSystemId::GetPassword() const {
    return make(U16());
}
CVovidString CWynXmlSystemId::GetContentType() const {
    return make(U16());
}
CXmlSystemId CWynXmlSystemId::CreateRelativeXmlSystemId(const CVovidString&, const CVovidString&,
                                                         CXmlSystemId::EnumXmlEntityType) {
    return CXmlSystemId();
}
CXmlFileSystem* CWynXmlSystemId::GetFileSystem() const {
    return nullptr;
}

CVovidString CWynXmlSystemId::StoredSystemId(const CVovidString& systemId) {
    U16 text = str(systemId);
    long colon = schemeColon(text);
    if (colon <= 0) return make(text);
    for (long i = 0; i < colon; ++i)
        if (text[i] >= u'A' && text[i] <= u'Z') text[i] = static_cast<char16_t>(text[i] | 0x20);
    return make(text);
}

CVovidString CWynXmlSystemId::AbsoluteSystemId(const CVovidString& stored,
                                               const CXmlSystemId& declaring) {
    U16 text = str(stored);
    long colon = schemeColon(text);
    if (colon > 0 && static_cast<size_t>(colon) + 1 < text.size() && text[colon + 1] == u'/')
        return make(text);
    if (declaring.isNull()) return make(text);
    U16 base = str(declaring->GetAbsoluteSystemId());
    if (base.empty()) return make(text);
    return ResolveUriReference(make(base), make(text));
}

CWynXmlSystemIdInternalEntity::CWynXmlSystemIdInternalEntity() : m_value(make(U16())) {}

CWynXmlSystemIdInternalEntity::CWynXmlSystemIdInternalEntity(const CVovidString& value,
                                                             const CXmlSystemId& declaringId)
    : m_value(value), m_declaring(declaringId) {}

CWynXmlSystemIdUnparsedEntity::CWynXmlSystemIdUnparsedEntity()
    : m_publicId(make(U16())), m_systemId(make(U16())), m_notation(make(U16())) {}

CWynXmlSystemIdUnparsedEntity::CWynXmlSystemIdUnparsedEntity(const CVovidString& publicId,
                                                             const CVovidString& systemId,
                                                             const CXmlSystemId& declaringId,
                                                             const CVovidString& notation)
    : m_publicId(publicId), m_declaring(declaringId), m_notation(notation) {
    SetSystemId(systemId);
}

bool CWynXmlSystemIdUnparsedEntity::GetResolvedPublicId(CVovidString& publicId) const {
    publicId = m_publicId;
    return m_resolved;
}

void CWynXmlSystemIdUnparsedEntity::SetUnresolvedPublicId(const CVovidString& publicId) {
    m_publicId = publicId;
    m_resolved = false;
}

void CWynXmlSystemIdUnparsedEntity::SetResolvedPublicId(const CVovidString& publicId) {
    m_publicId = publicId;
    m_resolved = true;
}

CVovidString CWynXmlSystemIdUnparsedEntity::GetAbsoluteSystemId() const {
    return AbsoluteSystemId(m_systemId, m_declaring);
}

void CWynXmlSystemIdUnparsedEntity::SetSystemId(const CVovidString& systemId) {
    m_systemId = StoredSystemId(systemId);
}

}  // namespace RAVAZ
