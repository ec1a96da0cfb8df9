// System identifiers: paths made absolute URIs, and references resolved against a base.
#include "xmltree/sysid.h"

#include <string>

#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "markscan/entitytext.h"
#include "markscan/readers.h"
#include "writehandler.h"
#include "xmltree/dommanager.h"
#include "u16text.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::str;
using u16text::make;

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

// Escapes what a URI cannot hold, keeping each escape already there as written.
U16 reescape(const U16& s) {
    return str(CXmlUtility::toEscapedUriKeepingEscapes(make(s)));
}

// RFC 3986, section 5.2.4.
U16 removeDotSegments(U16 in) {
    // Moves the path segment by segment from in to out. For "/a/b/../c", out grows to "/a/b", the
    // "/../" cuts it back to "/a", and "/c" is then added, giving "/a/c".
    U16 out;
    while (!in.empty()) {
        if (in.compare(0, 3, u"../") == 0) {
            in.erase(0, 3);
        } else if (in.compare(0, 2, u"./") == 0) {
            in.erase(0, 2);
        } else if (in.compare(0, 3, u"/./") == 0) {
            // Only "/." is removed; the second slash stays as the start of the next segment.
            in.erase(0, 2);
        } else if (in == u"/.") {
            in = u"/";
        } else if (in.compare(0, 4, u"/../") == 0 || in == u"/..") {
            in = in.size() == 3 ? U16(u"/") : in.substr(3);
            // Drops the last segment already written together with its slash. When out holds no
            // slash it is emptied, so a ".." that would climb above the root has no further
            // effect.
            size_t slash = out.rfind(u'/');
            out.erase(slash == U16::npos ? 0 : slash);
        } else if (in == u"." || in == u"..") {
            in.clear();
        } else {
            // Takes one segment with its leading slash, up to but not including the next slash. At
            // least one character is moved, so the loop comes to an end.
            size_t start = in[0] == u'/' ? 1 : 0;
            size_t next = in.find(u'/', start);
            if (next == U16::npos) next = in.size();
            out += in.substr(0, next);
            in.erase(0, next);
        }
    }
    return out;
}

}  // namespace

CVovidString ResolveUriReference(const CVovidString& baseText, const CVovidString& refText) {
    // The fragment goes before escaping, which would turn its "#" into "%23" and so
    // into part of the file's name; an escaped "%23" stays a character of the name.
    U16 ref = str(refText);
    size_t hash = ref.find(u'#');
    if (hash != U16::npos) ref.erase(hash);
    ref = reescape(ref);
    // A reference with its own scheme stands alone: it is returned escaped and without its
    // fragment, but its dot segments are left as they are.
    if (schemeColon(ref) > 0) return make(ref);
    U16 base = str(baseText);
    long colon = schemeColon(base);
    // A base without a scheme cannot serve as one, so the escaped reference comes back still
    // relative.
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
    // The base's query and fragment are cut before the last slash is looked for, as a slash inside
    // a query would otherwise be taken for a folder boundary.
    size_t query = path.find_first_of(u"?#");
    if (query != U16::npos) path.erase(query);
    if (ref.compare(0, 2, u"//") == 0) return make(scheme + ref);
    // An empty reference, or one that was nothing but a fragment, names the base document itself,
    // without its query.
    if (ref.empty()) return make(scheme + authority + path);
    if (ref[0] == u'/') return make(scheme + authority + removeDotSegments(ref));
    size_t last = path.rfind(u'/');
    U16 merged =
        (last == U16::npos ? (authority.empty() ? U16() : U16(u"/")) : path.substr(0, last + 1)) +
        ref;
    return make(scheme + authority + removeDotSegments(merged));
}

// Resolves only when the base is a scheme followed by a slash and the reference is not. In the
// other cases the reference is returned exactly as given, neither escaped nor cut at its fragment.
CVovidString CXmlSystemId::GetAbsolutePath(const CVovidString& base,
                                           const CVovidString& reference) {
    if (base.isEmpty() || reference.isEmpty()) return reference;
    const U16 b = str(base), r = str(reference);
    long colon = schemeColon(b);
    if (colon < 1 || static_cast<size_t>(colon) + 1 >= b.size() || b[colon + 1] != u'/')
        return reference;
    long refColon = schemeColon(r);
    if (refColon >= 1 && static_cast<size_t>(refColon) + 1 < r.size() && r[refColon + 1] == u'/')
        return reference;
    return ResolveUriReference(base, reference);
}

int CXmlSystemId::GetAbsoluteUriColonPos(const CVovidString& uri) {
    return static_cast<int>(schemeColon(str(uri)));
}

int CXmlSystemId::GetAbsoluteUriAbsPathStartPos(const CVovidString& uri, int colonPos) {
    const U16 u = str(uri);
    const long n = static_cast<long>(u.size()), c = colonPos;
    if (n == 0 || c < 0 || c + 1 >= n || u[c + 1] != u'/' || c + 2 >= n) return -1;
    if (u[c + 2] != u'/') return static_cast<int>(c + 2);
    if (c + 3 >= n) return -1;
    size_t slash = u.find(u'/', static_cast<size_t>(c + 3));
    if (slash == U16::npos || static_cast<long>(slash) + 1 >= n) return -1;
    return static_cast<int>(slash + 1);
}

int CXmlSystemId::GetAbsoluteUriLastSlashPos(const CVovidString& uri, int fromPos) {
    const U16 u = str(uri);
    const long n = static_cast<long>(u.size());
    if (n == 0 || fromPos < 0 || fromPos >= n - 1) return -1;
    size_t slash = u.rfind(u'/');
    return slash != U16::npos && static_cast<long>(slash) > fromPos ? static_cast<int>(slash) : -1;
}

CVovidString ResolveSystemIdPath(const CVovidString& pathText) {
    U16 path = str(pathText);
    if (path.size() < 3) return pathText;
    if (path[0] == u'/') return make(u"file://" + str(CXmlUtility::toEscapedUri(make(path))));
    long colon = schemeColon(path);
    if (colon > 0) {
        // A text with a scheme may already contain escapes, which must survive, so it takes the
        // escaping that keeps them. Without a slash after the colon it still goes through
        // ResolveUriReference, which returns it on its own because it has a scheme.
        U16 uri = reescape(path);
        if (static_cast<size_t>(colon) + 1 < path.size() && path[colon + 1] == u'/')
            return make(uri);
        path = uri;
    } else {
        path = str(CXmlUtility::toEscapedUri(make(path)));
    }
    // Resolution keeps the base up to its last slash, so the folder's own name counts only if this
    // URI ends in a slash. With no folder known, the escaped path stays relative.
    const CVovidString base = currentFolderUri();
    if (base.isEmpty()) return make(path);
    return ResolveUriReference(base, make(path));
}

// ---------------------------------------------------------------- system-id objects

CXmlSystemId::CXmlSystemId(CWynXmlSystemId* object) noexcept : m_object(object) {
    if (m_object) m_object->addRef();
}

CXmlSystemId::CXmlSystemId(const CXmlSystemId& other) noexcept : m_object(other.m_object) {
    if (m_object) m_object->addRef();
}

CXmlSystemId& CXmlSystemId::operator=(const CXmlSystemId& other) noexcept {
    // The new object gains its reference before the old one loses one. In the other order,
    // assigning a handle to itself could destroy the object in between.
    if (other.m_object) other.m_object->addRef();
    CWynXmlSystemId* old = m_object;
    m_object = other.m_object;
    if (old) old->release();
    return *this;
}

CXmlSystemId::~CXmlSystemId() {
    if (m_object) m_object->release();
}

void CXmlSystemId::addRef() const noexcept {
    if (m_object) m_object->addRef();
}

// Gives back a reference taken with addRef. The count is read beforehand, as the object may be
// gone afterwards. When that was the last reference the handle becomes null, so its destructor
// does not release again; otherwise the handle keeps its object and its own reference.
void CXmlSystemId::release() noexcept {
    if (!m_object) return;
    const bool last = m_object->GetCount() == 1;
    m_object->release();
    if (last) m_object = nullptr;
}

// From here to GetFileSystem, the base class answers for ids that lack a property: null handles,
// empty texts, and setters that ignore their value. Callers must therefore test a parser or
// handler for null before using it.
CAdminObject<CWynXmlDocParser> CWynXmlSystemId::CreateParser(CXmlDocParseEventHandler&) {
    return CAdminObject<CWynXmlDocParser>();
}
CXmlDocParseEventHandler CWynXmlSystemId::CreateEventHandler() {
    return CXmlDocParseEventHandler();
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
// The null handle is what ends the walks along the declaring ids in AbsoluteSystemId and
// CreateRelativeXmlSystemId.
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
    // Already absolute, so the declaring ids are not consulted.
    if (colon > 0 && static_cast<size_t>(colon) + 1 < text.size() && text[colon + 1] == u'/')
        return make(text);
    // A text held in memory has no location of its own and resolves nothing, except the
    // text of an internal parameter entity: a relative id declared in it resolves against
    // the entity that declares that text. The base is used as GetAbsolutePath uses it.
    U16 base;
    // Climbs until an id has a location, but moves past an id without one only if it is an
    // internal parameter entity. Any other id without a location stops the walk with an empty
    // base, and the text is then returned still relative.
    for (CXmlSystemId at = declaring; !at.isNull(); at = at->GetDeclLocatedXmlSystemId()) {
        base = str(at->GetAbsoluteSystemId());
        if (!base.empty() || at->GetEntityType() != CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY)
            break;
    }
    if (base.empty()) return make(text);
    return CXmlSystemId::GetAbsolutePath(make(base), make(text));
}

CWynXmlSystemIdInternalEntity::CWynXmlSystemIdInternalEntity() : m_value(make(U16())) {}

CWynXmlSystemIdInternalEntity::CWynXmlSystemIdInternalEntity(const CVovidString& value,
                                                             const CXmlSystemId& declaringId)
    : m_value(value), m_declaring(declaringId) {}

CWynXmlSystemIdExternal::CWynXmlSystemIdExternal()
    : m_publicId(make(U16())), m_systemId(make(U16())) {}

CWynXmlSystemIdExternal::CWynXmlSystemIdExternal(const CVovidString& publicId,
                                                 const CVovidString& systemId,
                                                 const CXmlSystemId& declaringId)
    : m_publicId(publicId), m_systemId(StoredSystemId(systemId)), m_declaring(declaringId) {}

// The stored public id is handed out in both cases; the result tells whether it was set as
// resolved or as unresolved.
bool CWynXmlSystemIdExternal::GetResolvedPublicId(CVovidString& publicId) const {
    publicId = m_publicId;
    return m_resolved;
}

void CWynXmlSystemIdExternal::SetUnresolvedPublicId(const CVovidString& publicId) {
    m_publicId = publicId;
    m_resolved = false;
}

void CWynXmlSystemIdExternal::SetResolvedPublicId(const CVovidString& publicId) {
    m_publicId = publicId;
    m_resolved = true;
}

// Worked out anew on each call from the stored text and the declaring id, so a later SetSystemId
// takes effect at once.
CVovidString CWynXmlSystemIdExternal::GetAbsoluteSystemId() const {
    return AbsoluteSystemId(m_systemId, m_declaring);
}

// Passes through StoredSystemId as the constructor does, so the scheme is in small letters however
// the id was set.
void CWynXmlSystemIdExternal::SetSystemId(const CVovidString& systemId) {
    m_systemId = StoredSystemId(systemId);
}

CWynXmlSystemIdUnparsedEntity::CWynXmlSystemIdUnparsedEntity() : m_notation(make(U16())) {}

CWynXmlSystemIdUnparsedEntity::CWynXmlSystemIdUnparsedEntity(const CVovidString& publicId,
                                                             const CVovidString& systemId,
                                                             const CXmlSystemId& declaringId,
                                                             const CVovidString& notation)
    : CWynXmlSystemIdExternal(publicId, systemId, declaringId), m_notation(notation) {}

// ---------------------------------------------------------------- files and URLs

CWynXmlSystemIdFile::CWynXmlSystemIdFile()
    : m_account(make(U16())), m_password(make(U16())), m_contentType(make(U16())) {}

CWynXmlSystemIdFile::CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                                         const CXmlSystemId& declaringId,
                                         CXmlSystemId::EnumXmlEntityType type,
                                         CXmlFileSystem* fileSystem,
                                         const CVovidString& contentType)
    : CWynXmlSystemIdExternal(publicId, systemId, declaringId),
      m_account(make(U16())),
      m_password(make(U16())),
      m_contentType(contentType),
      m_fileSystem(fileSystem),
      m_type(type) {}

// Leaves the stream and the file system unset, so CreateParser and CreateWriter fall through to
// the plain file reader and writer.
CWynXmlSystemIdFile::CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                                         const CXmlSystemId& declaringId,
                                         CXmlSystemId::EnumXmlEntityType type,
                                         const CVovidString& account, const CVovidString& password,
                                         const CVovidString& contentType)
    : CWynXmlSystemIdExternal(publicId, systemId, declaringId),
      m_account(account),
      m_password(password),
      m_contentType(contentType),
      m_type(type) {}

CWynXmlSystemIdFile::CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                                         const CXmlSystemId& declaringId,
                                         CXmlSystemId::EnumXmlEntityType type,
                                         CXmlSequentialStream* stream, const CXmlEncoding& encoding,
                                         const CVovidString& contentType)
    : CWynXmlSystemIdExternal(publicId, systemId, declaringId),
      m_account(make(U16())),
      m_password(make(U16())),
      m_contentType(contentType),
      m_stream(stream),
      m_encoding(encoding),
      m_type(type) {}

namespace {

// The entity types a file-like id is parsed as: external parameter entity, external parsed
// entity, document, external subset and external literal.
bool parsedFromResource(CXmlSystemId::EnumXmlEntityType type) {
    return type == CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY ||
           type == CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY ||
           type == CXmlSystemId::XML_DOCUMENT_ENTITY ||
           type == CXmlSystemId::XML_EXTERNAL_DTD_SUBSET ||
           type == CXmlSystemId::XML_EXTERNAL_LITERAL;
}

}  // namespace

// Types that are not parsed from a resource, such as internal or unparsed entities, yield a null
// parser, and the given reader is not used.
CAdminObject<CWynXmlDocParser> CWynXmlSystemIdFile::CreateParser(
    CXmlDocParseEventHandler& handler, CAdminObject<CWynXmlStreamReader>& reader) {
    if (!parsedFromResource(m_type)) return CAdminObject<CWynXmlDocParser>();
    return CAdminObject<CWynXmlDocParser>(new CWynDocParserBaseImpl(reader, handler, m_type));
}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdFile::CreateParser(
    CXmlDocParseEventHandler& handler) {
    // Tested here as well as in the overload called below, so that a refused type does not cause a
    // reader to be created.
    if (!parsedFromResource(m_type)) return CAdminObject<CWynXmlDocParser>();
    CAdminObject<CWynXmlStreamReader> reader;
    // The source is chosen in a fixed order: the stream, then the file system, then a plain file.
    // CreateWriter uses the same order, so an id reads from and writes to the same place.
    if (m_stream) {
        // Encoding type 0 stands for none given, and the reader then gets null in place of a
        // declared encoding.
        const CXmlEncoding* declared = m_encoding.getType() != 0 ? &m_encoding : nullptr;
        reader = CAdminObject<CWynXmlStreamReader>(new CWynXmlByteStreamReader(
            new CXmlByteStreamForReadingByIStreamImpl(m_stream), declared));
    } else if (m_fileSystem) {
        reader = CAdminObject<CWynXmlStreamReader>(new CWynXmlByteStreamReader(
            new CXmlByteStreamForReadingImpl(GetAbsoluteSystemId(), m_fileSystem), nullptr));
    } else {
        reader = CAdminObject<CWynXmlStreamReader>(
            new CWynXmlFileReader(GetAbsoluteSystemId(), nullptr));
    }
    return CreateParser(handler, reader);
}

namespace {

// The save target's handler over a new writer; the handle keeps the handler.
CXmlDocParseEventHandler writeHandler(CAdminObject<CWynXmlStreamWriter> writer, unsigned flags,
                                      bool encodes, CWynXmlSystemId* target) {
    auto* handler = new CWynDomWriteHandler(writer, flags, encodes, CXmlSystemId(target));
    return CXmlDocParseEventHandler(handler);
}

}  // namespace

CAdminObject<CWynXmlStreamWriter> CWynXmlSystemIdFile::CreateWriter(
    CWynXmlStreamWriter::EnumOpenMode mode) {
    if (m_stream)
        return CAdminObject<CWynXmlStreamWriter>(new CWynXmlByteStreamWriter(
            new CXmlByteStreamForWritingByIStreamImpl(m_stream), mode, nullptr, m_contentType));
    if (m_fileSystem)
        return CAdminObject<CWynXmlStreamWriter>(new CWynXmlByteStreamWriter(
            new CXmlByteStreamForWritingImpl(GetAbsoluteSystemId(), m_fileSystem), mode, nullptr,
            m_contentType));
    // The plain file writer takes no content type, unlike the two byte stream writers above.
    return CAdminObject<CWynXmlStreamWriter>(
        new CWynXmlFileWriter(GetAbsoluteSystemId(), mode, nullptr));
}

CXmlDocParseEventHandler CWynXmlSystemIdFile::CreateEventHandler() {
    // Without flags from the caller, a save uses CR LF line ends and the optional white space of
    // flag 0x10.
    return writeHandler(CreateWriter(CWynXmlStreamWriter::MODE_CRLF), 0x10, true, this);
}

CXmlDocParseEventHandler CWynXmlSystemIdFile::CreateEventHandler(unsigned int flags) {
    // The same flags serve twice: their low four bits choose the writer's line end, and the whole
    // value goes to the handler. 0x12 therefore means CR LF with optional white space.
    return writeHandler(CreateWriter(SaveOpenMode(flags)), flags, true, this);
}

CAdminObject<CWynXmlStreamWriter> CWynXmlSystemIdHttp::CreateWriter(
    CWynXmlStreamWriter::EnumOpenMode mode) {
    return CAdminObject<CWynXmlStreamWriter>(new CWynXmlHttpWriter(
        GetAbsoluteSystemId(), mode, nullptr, GetAccount(), GetPassword(), GetContentType()));
}

// Uses the same writer class as the HTTP id, but with an empty content type.
CAdminObject<CWynXmlStreamWriter> CWynXmlSystemIdFtp::CreateWriter(
    CWynXmlStreamWriter::EnumOpenMode mode) {
    return CAdminObject<CWynXmlStreamWriter>(new CWynXmlHttpWriter(
        GetAbsoluteSystemId(), mode, nullptr, GetAccount(), GetPassword(), make(U16())));
}

// A relative id reads through the plain file reader: it takes the account and password
// but neither the stream nor the file system of this id.
CXmlSystemId CWynXmlSystemIdFile::CreateRelativeXmlSystemId(const CVovidString& publicId,
                                                            const CVovidString& systemId,
                                                            CXmlSystemId::EnumXmlEntityType type) {
    // This id becomes the declaring id of the new one, so a relative system id given here is
    // resolved against this id's absolute one.
    CXmlSystemId self(this);
    return CXmlSystemId(new CWynXmlSystemIdFile(publicId, systemId, self, type, GetAccount(),
                                                GetPassword(), make(U16())));
}

namespace {

// HTTP and FTP ids share this reader, and their account and password are passed on with the
// absolute address.
CAdminObject<CWynXmlStreamReader> netReader(const CWynXmlSystemIdFile& id) {
    return CAdminObject<CWynXmlStreamReader>(new CWynXmlHttpReader(
        id.GetAbsoluteSystemId(), nullptr, id.GetAccount(), id.GetPassword()));
}

}  // namespace

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdHttp::CreateParser(
    CXmlDocParseEventHandler& handler) {
    if (!parsedFromResource(GetEntityType())) return CAdminObject<CWynXmlDocParser>();
    CAdminObject<CWynXmlStreamReader> reader = netReader(*this);
    // The class name is needed because the one-argument CreateParser declared in this class hides
    // the base overload that takes a reader.
    return CWynXmlSystemIdFile::CreateParser(handler, reader);
}

// A relative id stays an HTTP id and inherits account, password and content type from this one.
CXmlSystemId CWynXmlSystemIdHttp::CreateRelativeXmlSystemId(const CVovidString& publicId,
                                                            const CVovidString& systemId,
                                                            CXmlSystemId::EnumXmlEntityType type) {
    CXmlSystemId self(this);
    return CXmlSystemId(new CWynXmlSystemIdHttp(publicId, systemId, self, type, GetAccount(),
                                                GetPassword(), GetContentType()));
}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdFtp::CreateParser(CXmlDocParseEventHandler& handler) {
    if (!parsedFromResource(GetEntityType())) return CAdminObject<CWynXmlDocParser>();
    CAdminObject<CWynXmlStreamReader> reader = netReader(*this);
    return CWynXmlSystemIdFile::CreateParser(handler, reader);
}

CXmlSystemId CWynXmlSystemIdFtp::CreateRelativeXmlSystemId(const CVovidString& publicId,
                                                           const CVovidString& systemId,
                                                           CXmlSystemId::EnumXmlEntityType type) {
    CXmlSystemId self(this);
    return CXmlSystemId(new CWynXmlSystemIdFtp(publicId, systemId, self, type, GetAccount(),
                                               GetPassword(), make(U16())));
}

CXmlSystemId CWynXmlSystemIdInternalEntity::CreateRelativeXmlSystemId(
    const CVovidString& publicId, const CVovidString& systemId,
    CXmlSystemId::EnumXmlEntityType type) {
    // An entity's text has no location of its own, so the nearest declaring id with an absolute
    // system id supplies the service, account and password. Without such an id there is nothing to
    // read from, and the result is null.
    CXmlSystemId holder = m_declaring;
    while (!holder.isNull() && holder->GetAbsoluteSystemId().isEmpty())
        holder = holder->GetDeclLocatedXmlSystemId();
    if (holder.isNull()) return CXmlSystemId();
    // The new id is declared by this entity and not by the holder, so the chain of declarations
    // keeps this level.
    CXmlSystemId self(this);
    const CVovidString account = holder->GetAccount(), password = holder->GetPassword();
    switch (CXmlSystemIdFileFactory::GetServiceType(holder->GetAbsoluteSystemId())) {
        case CXmlSystemIdFileFactory::SERVICE_HTTP:
            return CXmlSystemId(new CWynXmlSystemIdHttp(publicId, systemId, self, type, account,
                                                        password, holder->GetContentType()));
        case CXmlSystemIdFileFactory::SERVICE_FTP:
            return CXmlSystemId(new CWynXmlSystemIdFtp(publicId, systemId, self, type, account,
                                                       password, make(U16())));
        default:
            return CXmlSystemId(new CWynXmlSystemIdFile(publicId, systemId, self, type, account,
                                                        password, make(U16())));
    }
}

bool CXmlSystemIdFileFactory::IsAbsolutePath(const CVovidString& systemId) {
    U16 text = str(systemId);
    long colon = schemeColon(text);
    return colon >= 1 && static_cast<size_t>(colon) + 1 < text.size() && text[colon + 1] == u'/';
}

CXmlSystemIdFileFactory::EnumInetServiceType CXmlSystemIdFileFactory::GetServiceType(
    const CVovidString& systemId) {
    U16 text = str(systemId);
    auto startsWith = [&text](const char16_t* scheme) { return UriStartsWithScheme(text, scheme); };
    if (startsWith(u"http:")) return SERVICE_HTTP;
    if (startsWith(u"ftp:")) return SERVICE_FTP;
    if (startsWith(u"file:")) return SERVICE_FILE;
    return SERVICE_NONE;
}

// An absolute system id decides its own class from its scheme. A relative one is left to the
// declaring id if there is one, and becomes a plain file id otherwise.
CXmlSystemId CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
    const CVovidString& publicId, const CVovidString& systemId, const CXmlSystemId& declaringId,
    CXmlSystemId::EnumXmlEntityType type, const CVovidString& account, const CVovidString& password,
    const CVovidString& contentType) {
    const CVovidString none = make(U16());
    if (IsAbsolutePath(systemId)) {
        switch (GetServiceType(systemId)) {
            case SERVICE_HTTP:
                // The declaring id is dropped for absolute ids, since resolving them does not need
                // it.
                return CXmlSystemId(new CWynXmlSystemIdHttp(publicId, systemId, CXmlSystemId(),
                                                            type, account, password, contentType));
            case SERVICE_FTP:
                return CXmlSystemId(new CWynXmlSystemIdFtp(publicId, systemId, CXmlSystemId(), type,
                                                           account, password, none));
            // Takes file URIs and also schemes that GetServiceType does not recognise.
            default:
                return CXmlSystemId(new CWynXmlSystemIdFile(publicId, systemId, CXmlSystemId(),
                                                            type, account, password, none));
        }
    }
    // The account, password and content type passed in are not used on this path; the declaring id
    // chooses those of the new id.
    if (!declaringId.isNull())
        return declaringId->CreateRelativeXmlSystemId(publicId, systemId, type);
    // The system id stays relative here, because no declaring id provides a base to resolve it
    // against.
    return CXmlSystemId(
        new CWynXmlSystemIdFile(publicId, systemId, CXmlSystemId(), type, account, password, none));
}

// ---------------------------------------------------------------- texts in memory

CWynXmlSystemIdLiteral::CWynXmlSystemIdLiteral() : m_value(make(U16())) {}

CWynXmlSystemIdLiteral::CWynXmlSystemIdLiteral(const CVovidString& value,
                                               const CXmlSystemId& declaringId,
                                               CXmlSystemId::EnumXmlEntityType type)
    : m_value(value), m_declaring(declaringId), m_type(type) {}

// Text in memory can be parsed as an internal general entity or as a whole document. The other
// types give a null parser.
CAdminObject<CWynXmlDocParser> CWynXmlSystemIdLiteral::CreateParser(
    CXmlDocParseEventHandler& handler, CAdminObject<CWynXmlStreamReader>& reader) {
    CXmlSystemId::EnumXmlEntityType type = GetEntityType();
    if (type != CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY &&
        type != CXmlSystemId::XML_DOCUMENT_ENTITY)
        return CAdminObject<CWynXmlDocParser>();
    return CAdminObject<CWynXmlDocParser>(new CWynDocParserBaseImpl(reader, handler, type));
}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdLiteral::CreateParser(
    CXmlDocParseEventHandler& handler) {
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(m_value));
    return CreateParser(handler, reader);
}

namespace {

// A string writer into a buffer of its own, which lives as long as the writer.
struct ScratchBuffer {
    CStringBuffer buffer{nullptr};
};
// The buffer sits in a base class listed first, so it is constructed before the string writer that
// receives its address and destroyed after it. As a member it would be constructed too late and
// destroyed too early.
class ScratchStringWriter : private ScratchBuffer, public CWynXmlStringWriter {
  public:
    explicit ScratchStringWriter(EnumOpenMode mode) : CWynXmlStringWriter(&buffer, mode) {}
};

}  // namespace

// The text goes into the writer's own buffer and disappears with it. The overload taking a buffer
// is the one that delivers the text to the caller.
CXmlDocParseEventHandler CWynXmlSystemIdLiteral::CreateEventHandler() {
    return writeHandler(CAdminObject<CWynXmlStreamWriter>(
                            new ScratchStringWriter(CWynXmlStreamWriter::MODE_CRLF)),
                        0x10, false, this);
}

CXmlDocParseEventHandler CWynXmlSystemIdLiteral::CreateEventHandler(CStringBuffer& buffer,
                                                                    unsigned int flags) {
    // Earlier content is discarded as soon as the handler is created, before anything is written.
    // The writer keeps the buffer's address, so the buffer must outlive the handler.
    buffer.empty();
    return writeHandler(
        CAdminObject<CWynXmlStreamWriter>(new CWynXmlStringWriter(&buffer, SaveOpenMode(flags))),
        flags, false, this);
}

// The text is referenced, not copied, so the caller must keep it alive and unchanged while this id
// is in use. The base class's own value stays empty.
CWynXmlSystemIdLiteralBuffer::CWynXmlSystemIdLiteralBuffer(const char16_t* text,
                                                           unsigned int length,
                                                           const CXmlSystemId& declaringId,
                                                           CXmlSystemId::EnumXmlEntityType type)
    : CWynXmlSystemIdLiteral(make(U16()), declaringId, type), m_text(text), m_length(length) {}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdLiteralBuffer::CreateParser(
    CXmlDocParseEventHandler& handler) {
    // Builds the reader over the referenced text, as the base class's version would read its empty
    // value. The check of the entity type is left to the base overload.
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(m_text, m_length));
    return CWynXmlSystemIdLiteral::CreateParser(handler, reader);
}

CVovidString CWynXmlSystemIdLiteralBuffer::GetLiteralEntityValue() const {
    // Counts up to the first zero character or the given length, whichever comes first: with
    // length 4, "ab", a zero and "c" give "ab". A null text gives an empty value.
    unsigned int n = 0;
    while (m_text && n < m_length && m_text[n] != 0) ++n;
    return make(m_text ? U16(m_text, n) : U16());
}

void CWynXmlSystemIdLiteralBuffer::SetLiteralEntityValue(const CVovidString& value) {
    // The copy is stored first and m_text then points into it, so the text no longer depends on
    // the caller. Any later change to m_keep must set m_text and m_length again.
    m_keep = value;
    m_text = m_keep.getBuffer();
    m_length = static_cast<unsigned int>(m_keep.length());
}

}  // namespace RAVAZ
