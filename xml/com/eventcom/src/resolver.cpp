/*
 * Places the application's entity resolver between the parser and external entities. The namespace
 * looks an id up as its base class does and wraps it if it names an external entity or the
 * external DTD subset. When a wrapped id is asked for a parser, it calls the resolver and reads
 * from the text, byte stream or system id that comes back. If nothing usable comes back, the
 * original id, kept inside the wrapper, creates the parser instead.
 */
#include "eventcom/resolver.h"

#include "markscan/readers.h"

namespace RAVAZ {

template class CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId>;

namespace {

bool resolvable(CXmlSystemId::EnumXmlEntityType t) {
    return t == CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY ||
           t == CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY ||
           t == CXmlSystemId::XML_EXTERNAL_DTD_SUBSET;
}

CVovidString none() {
    return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
}

// The public id as given (resolved or not).
CVovidString publicIdOf(const CWynXmlSystemId& id) {
    CVovidString p;
    id.GetResolvedPublicId(p);
    return p.getBuffer() ? p : none();
}

}  // namespace

CWynXmlSystemIdEntityResolver::CWynXmlSystemIdEntityResolver() = default;

// The base is built from the public id, absolute system id and type of id, so the wrapper can
// stand in for it. The original stays in m_wrapped for the fallback in CreateParser.
CWynXmlSystemIdEntityResolver::CWynXmlSystemIdEntityResolver(CXmlSystemId& id,
                                                             EntityResolver* resolver)
    : CWynXmlSystemIdFile(publicIdOf(*id.get()), id->GetAbsoluteSystemId(), CXmlSystemId(),
                          id->GetEntityType(), none(), none(), none()),
      m_resolver(resolver),
      m_wrapped(id) {}

CWynXmlSystemIdEntityResolver::CWynXmlSystemIdEntityResolver(
    const CWynXmlSystemIdEntityResolver& other)
    : CWynXmlSystemIdFile(other),  // every field of the base, the resolved public id among them
      m_resolver(other.m_resolver),
      m_wrapped(other.m_wrapped),
      m_streamKeeper(other.m_streamKeeper) {
    // A new object starts uncounted: the base's copy took the other's count word.
    CBaseObject::operator=(CBaseObject());
}

CWynXmlSystemIdEntityResolver& CWynXmlSystemIdEntityResolver::operator=(
    const CWynXmlSystemIdEntityResolver& other) {
    if (this == &other) return *this;
    // The target keeps its own count word, whatever it is (0 for an object no handle holds
    // yet): the base's assignment copies the other's, which is put back at once.
    const CBaseObject ownCount(*this);
    CWynXmlSystemIdFile::operator=(other);
    CBaseObject::operator=(ownCount);
    m_resolver = other.m_resolver;
    m_wrapped = other.m_wrapped;
    m_streamKeeper = other.m_streamKeeper;
    return *this;
}

CWynXmlSystemIdEntityResolver::~CWynXmlSystemIdEntityResolver() {
    m_streamKeeper.reset();
    m_wrapped = CXmlSystemId();
}

CAdminObject<CWynXmlDocParser> CWynXmlSystemIdEntityResolver::CreateParser(
    CXmlDocParseEventHandler& handler) {
    const CXmlSystemId::EnumXmlEntityType type = GetEntityType();
    auto asDeclared = [&] {
        return m_wrapped.isNull() ? CAdminObject<CWynXmlDocParser>()
                                  : m_wrapped->CreateParser(handler);
    };
    // XML_EXTERNAL_LITERAL is accepted here although resolvable rejects it:
    // GetEntryEntityXmlSystemId wraps by the type asked for, while this tests the id's own type.
    if (!m_resolver || !(resolvable(type) || type == CXmlSystemId::XML_EXTERNAL_LITERAL))
        return asDeclared();
    CAdminObject<InputSource> input =
        m_resolver->resolveEntity(publicIdOf(*this), GetAbsoluteSystemId());
    if (!input) return asDeclared();
    // From here on this object carries the resolver's ids. The fallback is unaffected, because
    // m_wrapped still has the declared ones.
    SetSystemId(input->getSystemId());
    SetResolvedPublicId(input->getPublicId());
    CAdminObject<CWynXmlStreamReader> reader;
    if (input->hasText()) {
        reader = CAdminObject<CWynXmlStreamReader>(new CWynXmlStringReader(input->getText()));
    } else if (CXmlSequentialStream* stream = input->getByteStream()) {
        // Holds a reference to the stream for as long as this id lives, since input, the local
        // handle, is released on return while the parser may still have to read.
        m_streamKeeper = CAdminObject<CBaseObject>(stream);
        const CXmlEncoding encoding(input->getEncoding());
        reader = CAdminObject<CWynXmlStreamReader>(
            new CWynXmlByteStreamReader(new CXmlByteStreamForReadingByIStreamImpl(stream),
                                        encoding.getType() != 0 ? &encoding : nullptr));
    } else if (!input->getSystemId().isEmpty()) {
        // The new id is not wrapped, so the resolver is not asked again about the id it has just
        // supplied.
        CXmlSystemId redirected = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
            publicIdOf(*this), GetAbsoluteSystemId(), CXmlSystemId(), type, none(), none(), none());
        return redirected.isNull() ? asDeclared() : redirected->CreateParser(handler);
    } else {
        return asDeclared();
    }
    return CWynXmlSystemIdFile::CreateParser(handler, reader);
}

CXmlSystemId CSAXEntityNamespace::wrap(CXmlSystemId id) {
    // A null id must stay null, as the caller takes it for a failed lookup; a wrapper around it
    // would hide that.
    if (id.isNull() || !m_resolver) return id;
    return CXmlSystemId(new CWynXmlSystemIdEntityResolver(id, m_resolver));
}

CXmlSystemId CSAXEntityNamespace::GetEntryEntityXmlSystemId(const CVovidString& name,
                                                            EntityType type) {
    CXmlSystemId id = CXmlEntityNamespace::GetEntryEntityXmlSystemId(name, type);
    // The test uses the type asked for, so id may still be null here; wrap passes that through.
    return resolvable(type) ? wrap(id) : id;
}

CXmlSystemId CSAXEntityNamespace::GetEntryGeneralEntityXmlSystemId(const CVovidString& name) {
    CXmlSystemId id = CXmlEntityNamespace::GetEntryGeneralEntityXmlSystemId(name);
    // The type is read from the id itself, so the null test has to come first. Ids of other types
    // are returned unwrapped and never reach the resolver.
    return !id.isNull() && resolvable(id->GetEntityType()) ? wrap(id) : id;
}

CXmlSystemId CSAXEntityNamespace::GetEntryParameterEntityXmlSystemId(const CVovidString& name) {
    CXmlSystemId id = CXmlEntityNamespace::GetEntryParameterEntityXmlSystemId(name);
    return !id.isNull() && resolvable(id->GetEntityType()) ? wrap(id) : id;
}

}  // namespace RAVAZ
