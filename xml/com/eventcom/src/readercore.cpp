/*
 * Holds the reader's settings and handlers and runs each parse through a fresh event bridge.
 * Features and handlers are set beforehand; parse then builds a document id from the input's text,
 * byte stream or system id, in that order of preference, and starts the bridge on the calling
 * thread. While it runs, m_parsing refuses feature changes and nested parses, whereas the handler
 * setters pass a new handler on to the running bridge. System ids are rewritten as URIs first,
 * relative ones against the current folder.
 */
#include "eventcom/readercore.h"

#include <memory>
#include <string>

#include "bridge.h"
#include "eventcom/resolver.h"
#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "xmltree/dommanager.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

constexpr char16_t kFeaturePrefix[] = u"http://xml.org/sax/features/";

// The order must stay that of kShort in featureOf, whose matching index is cast to this type.
enum Feature { kNamespaces, kNamespacePrefixes, kValidation, kGeneral, kParameter, kInterning };

// The feature a name stands for; throws 0x108B for a name outside the table.
Feature featureOf(const CVovidString& name) {
    static const char16_t* const kShort[] = {u"namespaces",
                                             u"namespace-prefixes",
                                             u"validation",
                                             u"external-general-entities",
                                             u"external-parameter-entities",
                                             u"string-interning"};
    const U16 n(name.getBuffer(), name.length());
    const U16 prefix(kFeaturePrefix);
    // A name shorter than the prefix compares unequal here, so the compare below never starts past
    // the end of n, which would throw out_of_range.
    if (n.compare(0, prefix.size(), prefix) == 0)
        for (int i = 0; i < 6; ++i)
            if (n.compare(prefix.size(), U16::npos, kShort[i]) == 0) {
                // String interning is a known name that can be neither read nor set, so it fails
                // with its own code rather than the 0x108B of an unknown name.
                if (i == kInterning) throw CQnDOMException(0x108F);
                return static_cast<Feature>(i);
            }
    throw CQnDOMException(0x108B);
}

CVovidString text(const U16& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

U16 str(const CVovidString& s) {
    return U16(s.getBuffer(), s.length());
}

bool isAlpha(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The position of the colon that ends a URI scheme at the start of s, or -1.
int schemeColon(const U16& s) {
    if (s.empty() || !isAlpha(s[0])) return -1;
    for (size_t i = 1; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u':') return static_cast<int>(i);
        if (!(isAlpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))
            return -1;
    }
    return -1;
}

// The current folder as an escaped "file:" base ending in "/".
CVovidString currentFolderBase() {
    CVovidString base = currentFolderUri();
    // NormalizeSystemId catches this and returns the id escaped but unresolved.
    if (base.isEmpty()) throw CQnDOMException(0x1000);
    return base;
}

}  // namespace

// The null handle means no replacement, so the entity is read as declared.
CAdminObject<InputSource> DefaultHandler::resolveEntity(const CVovidString&, const CVovidString&) {
    return CAdminObject<InputSource>();
}

CSAXReaderCore* CSAXReaderCore::Create() {
    return new CSAXReaderCore();
}

// The three handlers start at m_default and are never null, so callbacks need no null test. The
// entity resolver has no such default, and parse tests it.
CSAXReaderCore::CSAXReaderCore()
    : m_contentHandler(&m_default), m_dtdHandler(&m_default), m_errorHandler(&m_default) {}

CSAXReaderCore::~CSAXReaderCore() = default;

bool CSAXReaderCore::getFeature(const CVovidString& name) {
    switch (featureOf(name)) {
        case kNamespaces:
            return m_namespaces;
        case kNamespacePrefixes:
            return m_namespacePrefixes;
        case kValidation:
            return m_validation;
        case kGeneral:
            return (m_externalEntities & 1) != 0;
        case kParameter:
            return (m_externalEntities & 2) != 0;
        default:
            throw CQnDOMException(0x108B);
    }
}

void CSAXReaderCore::setFeature(const CVovidString& name, bool value) {
    // The running parse was given its settings at the start, so a handler that calls this gets
    // 0x108D, whatever the name.
    if (m_parsing) throw CQnDOMException(0x108D);
    auto bit = [&](unsigned b) {
        // Changes one flag and keeps the other: with both on (3), clearing bit 1 leaves 3 & ~1 =
        // 2, parameter entities only.
        m_externalEntities = value ? (m_externalEntities | b) : (m_externalEntities & ~b);
    };
    switch (featureOf(name)) {
        case kNamespaces:
            m_namespaces = value;
            break;
        case kNamespacePrefixes:
            m_namespacePrefixes = value;
            break;
        case kValidation:
            m_validation = value;
            break;
        case kGeneral:
            bit(1);
            break;
        case kParameter:
            bit(2);
            break;
        default:
            throw CQnDOMException(0x108B);
    }
}

void CSAXReaderCore::getProperty(const CVovidString&) {
    throw CQnDOMException(0x108C);
}

void CSAXReaderCore::setProperty(const CVovidString&, const CVovidString&) {
    throw CQnDOMException(0x108C);
}

void CSAXReaderCore::setEntityResolver(EntityResolver* resolver) {
    // Takes effect at the next parse: a running one keeps the resolver its entity namespace was
    // built with.
    m_entityResolver = resolver;
}
EntityResolver* CSAXReaderCore::getEntityResolver() {
    return m_entityResolver;
}

void CSAXReaderCore::setDTDHandler(DTDHandler* handler) {
    // Null restores m_default. The bridge holds its own pointer, so a change during a parse must
    // be handed to it too.
    m_dtdHandler = handler ? handler : &m_default;
    if (m_bridge) m_bridge->SetDTDHandler(m_dtdHandler);
}
DTDHandler* CSAXReaderCore::getDTDHandler() {
    // The built-in default is reported as null, so a caller sees only a handler it set itself.
    return m_dtdHandler == &m_default ? nullptr : m_dtdHandler;
}

void CSAXReaderCore::setContentHandler(ContentHandler* handler) {
    m_contentHandler = handler ? handler : &m_default;
    if (m_bridge) m_bridge->SetContentHandler(m_contentHandler);
}
ContentHandler* CSAXReaderCore::getContentHandler() {
    return m_contentHandler == &m_default ? nullptr : m_contentHandler;
}

void CSAXReaderCore::setErrorHandler(ErrorHandler* handler) {
    m_errorHandler = handler ? handler : &m_default;
    if (m_bridge) m_bridge->SetErrorHandler(m_errorHandler);
}
ErrorHandler* CSAXReaderCore::getErrorHandler() {
    return m_errorHandler == &m_default ? nullptr : m_errorHandler;
}

void CSAXReaderCore::parse(const CVovidString& systemId) {
    CAdminObject<InputSource> input(new InputSource());
    input->setSystemId(systemId);
    parse(input);
}

void CSAXReaderCore::parse(const CAdminObject<InputSource>& input) {
    // A parse from a handler of the running parse would replace the bridge that parse
    // still reads from.
    if (m_parsing) throw CQnDOMException(0x1100);
    // SAX names are reported by namespace, by prefixed name or both; with both features off there
    // would be no form left to report.
    if (!m_namespaces && !m_namespacePrefixes) throw CQnDOMException(0x1090);
    if (!input) throw CQnDOMException(0x1104);
    m_parseNamespaces = m_namespaces;
    m_parseNamespacePrefixes = m_namespacePrefixes;

    const CVovidString none = text(U16());
    CXmlSystemId document;
    if (input->hasText()) {
        document = CXmlSystemId(new CWynXmlSystemIdLiteral(input->getText(), CXmlSystemId(),
                                                           CXmlSystemId::XML_DOCUMENT_ENTITY));
    } else if (CXmlSequentialStream* stream = input->getByteStream()) {
        // The bytes come from the stream; the system id only accompanies it and may be empty.
        CVovidString id = input->getSystemId();
        if (!id.isEmpty()) id = NormalizeSystemId(id);
        document = CXmlSystemId(new CWynXmlSystemIdFile(
            none, id.isEmpty() ? none : id, CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY,
            stream, CXmlEncoding(input->getEncoding()), none));
    } else {
        CVovidString id = input->getSystemId();
        document = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
            none, id.isEmpty() ? none : NormalizeSystemId(id), CXmlSystemId(),
            CXmlSystemId::XML_DOCUMENT_ENTITY, none, none, none);
    }

    // Declared before bridge and running, so it is destroyed after them: the parse receives only a
    // raw pointer to it. It stays null without a resolver.
    std::unique_ptr<CSAXEntityNamespace> entities(
        m_entityResolver ? new CSAXEntityNamespace(m_entityResolver) : nullptr);
    CAdminObject<CSAXEventBridge> bridge(new CSAXEventBridge());
    bridge->SetHandlers(m_contentHandler, m_dtdHandler, m_errorHandler);
    bridge->SetDisableNamespace(!m_parseNamespaces);
    bridge->SetNamespacePrefixes(m_parseNamespacePrefixes);

    // Undoes the running state on a normal return and when StartParse throws. Otherwise one failed
    // parse would leave m_parsing set, and each later call would end in 0x1100.
    struct Running {
        CSAXReaderCore& core;
        ~Running() {
            core.m_parsing = false;
            core.m_bridge.reset();
        }
    } running{*this};
    m_bridge = bridge;
    m_parsing = true;
    // m_externalEntities is passed unchanged because its bits already match the expansion flags: 1
    // for general entities, 2 for parameter entities, 3 for both.
    bridge->StartParse(document, nullptr, entities.get(),
                       CWynXmlDocParseEventHandler::EnumXmlValidation(m_validation ? 1 : 0),
                       CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(m_externalEntities),
                       true);
}

// ---------------------------------------------------------------- system ids

CVovidString CSAXReaderCore::NormalizeSystemId(const CVovidString& id) {
    U16 s = str(id);
    // Shorter ids come back untouched, which also lets the tests below read s[0] to s[2].
    if (s.size() < 3) return id;
    U16 prefix;
    bool path = true;  // a Windows or an absolute path, written after prefix
    if (s[0] == u'\\' && s[1] == u'\\') {
        prefix = u"file:";
    } else if (s[0] == u'\\' || s[0] == u'/') {
        // The root of the current drive, or an absolute path: this system has one root.
        prefix = u"file://";
    } else if (isAlpha(s[0]) && s[1] == u':' && s[2] == u'\\') {
        prefix = u"file:///";
    } else {
        path = false;
    }
    try {
        bool absoluteUrl = false;
        // Paths skip the scheme search, since the drive letter of C:\d would pass for a scheme.
        const int colon = path ? -1 : schemeColon(s);
        if (colon > 0) {
            // Must be worked out before s is rewritten, as colon is an index into the old text.
            // Only a slash after the colon makes the URL absolute; an id such as "urn:x" goes
            // through ResolveUriReference.
            absoluteUrl = static_cast<size_t>(colon) + 1 < s.size() && s[colon + 1] == u'/';
            // A URL keeps the escapes it was written with: unescaping it would turn an
            // escaped "/" into a separator, and the bytes of a name that is no UTF-8 (a
            // folder named in CP932 bytes) into other bytes.
            s = str(CXmlUtility::toEscapedUriKeepingEscapes(text(s)));
        } else {
            // Done before escaping, so that backslashes count as separators: a\b.xml becomes
            // a/b.xml.
            for (char16_t& c : s)
                if (c == u'\\') c = u'/';
            s = str(CXmlUtility::toEscapedUri(text(s)));
        }
        if (path) return text(prefix + s);
        if (absoluteUrl) return text(s);
        return ResolveUriReference(currentFolderBase(), text(s));
    } catch (const CQnDOMException&) {
        // s is returned as far as it was rewritten, so a failed step costs the resolution but does
        // not fail the call.
        return text(s);
    }
}

}  // namespace RAVAZ
