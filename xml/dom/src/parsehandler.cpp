// The document parse-event handler (see xmltree/parsehandler.h).
//
// Entity rules the handler enforces, since it owns the declarations:
// - a reference to an undeclared general entity is not well-formed in a document without
//   an external subset and parameter-entity references, and in a standalone document;
//   otherwise it is a validity error and the entity is skipped;
// - a standalone document may only refer to entities declared in the internal subset;
// - no entity may refer to itself, directly or through others;
// - an attribute value may not refer to an external or unparsed entity, nor to one whose
//   replacement text holds "<";
// - in the internal subset a parameter-entity reference stands only between declarations,
//   its replacement text holds whole declarations, and conditional sections do not occur.
#include "xmltree/parsehandler.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "dtdfill.h"
#include "dtdmodel.h"
#include "internal.h"
#include "markscan/chartype.h"
#include "markscan/readers.h"
#include "u16text.h"
#include "xmltree/dommanager.h"
#include "xmltree/entityns.h"

namespace RAVAZ {

namespace {

const char16_t kXmlNs[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNs[] = u"http://www.w3.org/2000/xmlns/";

// Replacement texts up to this length without markup expand without a nested parser.
constexpr size_t kShortText = 32;

enum : unsigned short {
    kErrDuplicateAttribute = 0x1303,
    kErrExternalInAttribute = 0x1304,
    kErrUndeclaredEntity = 0x1307,
    kErrUnparsedReference = 0x1308,
    kErrRecursiveEntity = 0x1309,
    kErrExternalInDefault = 0x1330,
    kErrLessThanInValue = 0x1404,
    kErrVersion = 0x1131,
    kErrStandaloneEntity = 0x122E,
    kErrQName = 5,  // a name with a colon that is no qualified name of Namespaces in XML
};

bool isWs(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

bool allWs(const U16& s) {
    for (char16_t c : s)
        if (!isWs(c)) return false;
    return true;
}

// A name of the start tag into the string that held the last one (its room kept): clear and
// append, which copy straight into the room, where assign takes the general replace.
void setText(U16& s, const char16_t* p, int n) {
    s.clear();
    s.append(p, static_cast<size_t>(n));
}

// The attribute name "xmlns", and a name that starts "xmlns:" (told at every attribute, so
// without measuring a literal).
bool isXmlnsName(const U16& name) {
    return name.size() == 5 && std::char_traits<char16_t>::compare(name.data(), u"xmlns", 5) == 0;
}
bool isXmlnsPrefixed(const U16& name) {
    return name.size() >= 6 && std::char_traits<char16_t>::compare(name.data(), u"xmlns:", 6) == 0;
}

// A qualified name of Namespaces in XML, given a Name: no colon, or one colon with
// something before it and a name after it.
bool isQualifiedName(const U16& name) {
    const size_t colon = name.find(u':');
    if (colon == U16::npos) return true;
    if (colon == 0 || colon + 1 == name.size()) return false;
    if (!CXmlCType::isNameStartChar(name[colon + 1])) return false;
    return name.find(u':', colon + 1) == U16::npos;
}

// Value normalisation of a non-CDATA attribute: no leading or trailing spaces, single
// spaces between tokens.
U16 collapse(const U16& s) {
    U16 out;
    for (const U16& t : DtdTokens(s)) {
        if (!out.empty()) out += u' ';
        out += t;
    }
    return out;
}

// Whether a replacement text holds, outside every element it contains, a character
// reference to white space.
bool whiteSpaceCharRefAtTop(const U16& v) {
    int depth = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == u'<') {
            size_t close = v.find(u'>', i);
            if (close == U16::npos) return false;
            if (i + 1 < v.size() && v[i + 1] == u'/')
                --depth;
            else if (i + 1 < v.size() && v[i + 1] != u'!' && v[i + 1] != u'?' &&
                     v[close - 1] != u'/')
                ++depth;
            i = close;
        } else if (depth == 0 && v.compare(i, 2, u"&#") == 0) {
            size_t end = v.find(u';', i);
            if (end == U16::npos) return false;
            U16 ref = v.substr(i + 2, end - i - 2);
            unsigned long cp =
                ref.size() > 1 && ref[0] == u'x'
                    ? std::strtoul(std::string(ref.begin() + 1, ref.end()).c_str(), nullptr, 16)
                    : std::strtoul(std::string(ref.begin(), ref.end()).c_str(), nullptr, 10);
            if (cp == 0x20 || cp == 0x09 || cp == 0x0A || cp == 0x0D) return true;
            i = end;
        }
    }
    return false;
}

CVovidString make(IMemString* pool, const U16& s) {
    if (s.empty()) return CVovidString(pool, char16_t(0));
    return CVovidString(pool, s.data(), s.size());
}

}  // namespace

using U16 = std::u16string;
using u16text::str;

CWynXmlParseEventHandler::CWynXmlParseEventHandler(const Options& options)
    : m_opt(options), m_namespacesDisabled(!options.namespaces) {}

CWynXmlParseEventHandler::~CWynXmlParseEventHandler() {
    // The worker holds the handler while it parses; when its hold is the last one, the
    // handler goes on the worker itself, which then cannot wait for its own end.
    if (m_worker.joinable()) {
        if (m_worker.get_id() == std::this_thread::get_id())
            m_worker.detach();
        else
            m_worker.join();
    }
    if (m_filler) m_filler->release();
    if (m_dtd) m_dtd->release();
}

// ---------------------------------------------------------------- errors and parsers

void CWynXmlParseEventHandler::fail(unsigned short code) {
    fail(CQnDOMException(code));
}

void CWynXmlParseEventHandler::SetErrorPosition(CQnDOMException& e) {
    if (const Frame* f = innermostResource()) {
        e.SetLine(f->parser->getLine());
        e.SetColumn(f->parser->getColumn());
        e.SetURI(decodedUri(f->uri));
        e.setPublicId(publicIdOf(*f));
    }
}

void CWynXmlParseEventHandler::fail(const CQnDOMException& e) {
    if (!m_error.IsError()) {
        m_error = e;
        SetErrorPosition(m_error);
        SetError(m_error);
    }
    for (Frame& f : m_frames) f.parser->StopParse();
}

// Another thread may ask for the stop: the request is a flag that the parse's own thread
// turns into the error 0x1101 at its next event.
void CWynXmlParseEventHandler::Abort() {
    m_abortRequested.store(true, std::memory_order_release);
}

void CWynXmlParseEventHandler::invalid(unsigned short code) {
    if (m_opt.validate) fail(code);
}

void CWynXmlParseEventHandler::OnError(const CQnDOMException& e) {
    fail(e);
}

int CWynXmlParseEventHandler::getLineNumber() const {
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if (it->ownResource) return it->parser->getLine();
    return -1;
}

int CWynXmlParseEventHandler::getColumnNumber() const {
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if (it->ownResource) return it->parser->getColumn();
    return -1;
}

CVovidString CWynXmlParseEventHandler::getSystemId() const {
    const Frame* f = innermostResource();
    return f ? make(g_pETC_MemMngMalloc, f->uri) : CVovidString();
}

CVovidString CWynXmlParseEventHandler::getSystemIdDecoded() const {
    const Frame* f = innermostResource();
    return f ? decodedUri(f->uri) : CVovidString();
}

CVovidString CWynXmlParseEventHandler::getPublicId() const {
    const Frame* f = innermostResource();
    return f ? publicIdOf(*f) : CVovidString();
}

const CWynXmlParseEventHandler::Frame* CWynXmlParseEventHandler::innermostResource() const {
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if (it->ownResource) return &*it;
    return nullptr;
}

// The URI with its escapes decoded, as users read it in a message; the URI itself when it
// does not decode.
CVovidString CWynXmlParseEventHandler::decodedUri(const U16& uri) {
    CVovidString text = make(g_pETC_MemMngMalloc, uri);
    try {
        return CXmlUtility::fromEscapedUri(text);
    } catch (const CQnDOMException&) {
        return text;
    }
}

// The public id an entity was declared with (empty for the document and for text in memory).
CVovidString CWynXmlParseEventHandler::publicIdOf(const Frame& f) {
    CVovidString id;
    if (!f.id.isNull()) f.id->GetResolvedPublicId(id);
    return id;
}

bool CWynXmlParseEventHandler::runParser(CAdminObject<CWynXmlStreamReader>& reader, int entityType,
                                         const U16& uri, bool ownResource) {
    if (stopped()) return false;
    CXmlDocParseEventHandler self(this);
    CAdminObject<CWynDocParserBaseImpl> parser(new CWynDocParserBaseImpl(reader, self, entityType));
    return runParser(parser, uri, ownResource, CXmlSystemId());
}

// Reads the entity an id names through the parser the id makes for this handler.
bool CWynXmlParseEventHandler::runEntity(const CXmlSystemId& id, bool ownResource) {
    if (stopped()) return false;
    CXmlDocParseEventHandler self(this);
    CAdminObject<CWynXmlDocParser> made = id->CreateParser(self);
    CAdminObject<CWynDocParserBaseImpl> parser(dynamic_cast<CWynDocParserBaseImpl*>(made.get()));
    if (!parser) {
        fail(0x1000);
        return false;
    }
    return runParser(parser, str(id->GetAbsoluteSystemId()), ownResource, id);
}

bool CWynXmlParseEventHandler::runParser(CAdminObject<CWynDocParserBaseImpl>& parser,
                                         const U16& uri, bool ownResource, const CXmlSystemId& id) {
    m_frames.push_back({parser.get(), uri, ownResource, id});
    try {
        m_bases.push_back(ownResource ? uri : currentBase());
    } catch (...) {
        m_frames.pop_back();  // no frame may name a parser that is gone
        throw;
    }
    try {
        parser->Parse();
    } catch (...) {
        m_frames.pop_back();
        m_bases.pop_back();
        throw;
    }
    m_frames.pop_back();
    m_bases.pop_back();
    return !stopped();
}

CXmlSystemId CWynXmlParseEventHandler::GetExternalGeneralEntityXmlSystemId() const {
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if (it->ownResource)
            return it->parser->getEntityType() == CWynDocParserBaseImpl::kExternalParsedEntity
                       ? it->id
                       : CXmlSystemId();
    return CXmlSystemId();
}

CXmlEntityNamespace* CWynXmlParseEventHandler::GetEntityNamespace() const {
    return m_entities.isNull() ? nullptr : m_entities->GetNamespace();
}

// An id for an entity outside memory: on the load's file system when it has one, else by
// the scheme of the system id.
CXmlSystemId CWynXmlParseEventHandler::fileId(const U16& publicId, const U16& systemId,
                                              const CXmlSystemId& declaring,
                                              CXmlSystemId::EnumXmlEntityType type) const {
    const CVovidString none = make(g_pETC_MemMngMalloc, U16());
    CVovidString pub = make(g_pETC_MemMngMalloc, publicId);
    CVovidString sys = make(g_pETC_MemMngMalloc, systemId);
    if (m_opt.fileSystem)
        return CXmlSystemId(
            new CWynXmlSystemIdFile(pub, sys, declaring, type, m_opt.fileSystem, none));
    return CXmlSystemIdFileFactory::CreateXmlSystemIdFile(pub, sys, declaring, type, none, none,
                                                          none);
}

CQnDOMException CWynXmlParseEventHandler::ParseDocument(CAdminObject<CWynXmlStreamReader>& reader,
                                                        const U16& uri) {
    return parseDocument(uri, CXmlSystemId(),
                         [&] { runParser(reader, CWynDocParserBaseImpl::kDocument, uri, true); });
}

CQnDOMException CWynXmlParseEventHandler::ParseDocument(const CXmlSystemId& source) {
    if (source.isNull()) {
        fail(0x1104);
        return m_error;
    }
    const U16 uri = str(source->GetAbsoluteSystemId());
    return parseDocument(uri, uri.empty() ? CXmlSystemId() : source,
                         [&] { runEntity(source, true); });
}

bool CWynXmlParseEventHandler::StartParse(CXmlSystemId& source, DocumentEvents* sink,
                                          CXmlEntityNamespace* entities,
                                          EnumXmlValidation validation,
                                          EnumXmlEntRefExpansion expansion, bool synchronous) {
    if (m_parseStarted || m_working.load(std::memory_order_acquire)) throw CQnDOMException(0x114B);
    m_opt.validate = validation == 1;
    const int external = static_cast<int>(expansion);
    m_opt.external = external >= 0 && external <= 3 ? external : 3;
    if (entities) m_opt.entityNamespace = entities;
    if (sink && !synchronous) {
        CXmlDocParseEventHandler hold(this);  // the worker's reference
        m_working.store(true, std::memory_order_release);
        try {
            m_worker = std::thread([this, hold, sink, source] {
                CQnDOMException error;
                try {
                    error =
                        sink->OnThreadStart() < 0 ? CQnDOMException(0x1000) : ParseDocument(source);
                } catch (...) {
                    error = CQnDOMException(0x1000);
                }
                m_working.store(false, std::memory_order_release);
                // A sink that throws cannot end the process from the worker, and
                // its thread end comes last in any case.
                try {
                    ReportRunEnd(sink, error, false);
                } catch (...) {
                }
                try {
                    sink->OnThreadEnd();
                } catch (...) {
                }
            });
        } catch (const std::system_error&) {
            m_working.store(false, std::memory_order_release);
            throw CQnDOMException(0x113D);
        }
        return false;
    }
    const CQnDOMException error = ParseDocument(source);
    ReportRunEnd(sink, error, false);
    if (error.IsError()) throw error;
    return true;
}

// The entity namespace starts with the document (source, or an id made for uri): its
// external subset and entities are registered in it and opened through their ids. A
// document read from memory stands for the current folder, against which its relative
// ids resolve.
template <class Run>
CQnDOMException CWynXmlParseEventHandler::parseDocument(const U16& uri, const CXmlSystemId& source,
                                                        Run run) {
    // One handler parses one document: its state and the document a derived handler fills
    // are those of the first parse, so a second one is refused and reads nothing.
    if (m_parseStarted) return CQnDOMException(0x114B);
    m_parseStarted = true;
    try {
        m_entities = CDtdEntityNamespace(m_opt.entityNamespace
                                             ? new CWynDtdEntityNamespace(m_opt.entityNamespace)
                                             : new CWynDtdEntityNamespace());
        m_entities->CreateIfMissing();
        CXmlSystemId first = source;
        if (first.isNull()) {
            U16 location = uri;
            if (location.empty()) {
                location = str(ResolveSystemIdPath(make(g_pETC_MemMngMalloc, u"./x")));
                location.erase(location.rfind(u'/') + 1);
            }
            first = fileId(U16(), location, CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY);
        }
        m_entities->AddFirstEntry(first);
    } catch (const CQnDOMException& e) {
        fail(e);
        return m_error;
    }
    m_bases.push_back(uri);
    try {
        run();
    } catch (const CQnDOMException& e) {
        fail(e);
    } catch (const std::bad_alloc&) {
        fail(0x1102);
    }
    m_bases.clear();
    if (!m_error.IsError() && !m_rootSeen) fail(0x1436);
    return m_error;
}

CWynDocParserBaseImpl* CWynXmlParseEventHandler::readingParser() const {
    return m_frames.empty() ? nullptr : m_frames.back().parser;
}

const XmlParseLimits& CWynXmlParseEventHandler::parseLimits() const {
    static const XmlParseLimits kDefault;
    CWynDocParserBaseImpl* parser = readingParser();
    return parser ? parser->limits() : kDefault;
}

void CWynXmlParseEventHandler::chargeExpansion(long long units) {
    if (CWynDocParserBaseImpl* parser = readingParser()) return parser->chargeExpansion(units);
    const long long most = parseLimits().maxExpandedUnits;
    m_unitsWithoutParser =
        units < most - m_unitsWithoutParser ? m_unitsWithoutParser + units : most + 1;
    if (m_unitsWithoutParser > most) throw CQnDOMException(kXmlErrExpansionSize);
}

U16 CWynXmlParseEventHandler::currentBase() const {
    return m_bases.empty() ? U16() : m_bases.back();
}

// ---------------------------------------------------------------- declaration context

bool CWynXmlParseEventHandler::externallyDeclaredNow() const {
    if (m_inExternalSubset) return true;
    for (const RefFrame& r : m_refs)
        if (r.parameter) return true;
    return false;
}

// Whether a reference to an undeclared entity breaks well-formedness here.
bool CWynXmlParseEventHandler::undeclaredIsFatal() const {
    if (m_standalone == 1) return true;
    return !m_hasExternalSubset && !m_sawPEReference;
}

// ---------------------------------------------------------------- XML declaration

// Only a validating load holds the document to the one version it knows; without validation
// any version is read as 1.0. An external entity may not declare a newer version than its
// document (XML 1.0 erratum E38: a 1.0 document that refers to a 1.1 entity is not
// well-formed).
void CWynXmlParseEventHandler::OnFindVersion(CVovidString& v) {
    const bool supported = isSupportedXMLVersion(v);
    if (m_frames.size() == 1 && !m_inDoctype) m_newerVersion = !supported;
    if (!supported && (m_opt.validate || (m_frames.size() > 1 && !m_newerVersion))) {
        fail(kErrVersion);
        return;
    }
    if (m_inDoctype) toTree([&](DtdTreeFiller& f) { f.OnFindVersion(v); });
}

void CWynXmlParseEventHandler::OnFindEncoding(CVovidString& v) {
    if (m_inDoctype) toTree([&](DtdTreeFiller& f) { f.OnFindEncoding(v); });
}

void CWynXmlParseEventHandler::OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) {
    if (m_inExternalSubset && m_frames.size() == 2 && m_refs.empty())
        toTree([&](DtdTreeFiller& f) { f.OnDetectEncoding(t); });
}

void CWynXmlParseEventHandler::OnFindStandalone(CVovidString& v) {
    if (m_frames.size() != 1) return;
    m_standalone = str(v) == u"yes" ? 1 : 2;
}

// ---------------------------------------------------------------- DOCTYPE
//
// The declarations go into the document's DTD tree: every DTD event is handed on to the
// tree's filler, which builds, checks and registers the declarations. At the end of the
// DOCTYPE the declarations in force are compiled for the document's questions and for
// validation.

template <class F>
void CWynXmlParseEventHandler::toTree(F event) {
    if (!m_filler || stopped()) return;
    event(*m_filler);
    if (m_filler->treeError().IsError()) fail(m_filler->treeError());
}

#define XMLTREE_TO_TREE0(Event)                       \
    void CWynXmlParseEventHandler::Event() {          \
        toTree([&](DtdTreeFiller& f) { f.Event(); }); \
    }
#define XMLTREE_TO_TREE1(Event, Type)                  \
    void CWynXmlParseEventHandler::Event(Type a) {     \
        toTree([&](DtdTreeFiller& f) { f.Event(a); }); \
    }

XMLTREE_TO_TREE0(OnStartElementDeclaration)
XMLTREE_TO_TREE0(OnEndElementDeclaration)
XMLTREE_TO_TREE1(OnFindElementName, CVovidString&)
XMLTREE_TO_TREE1(OnFindElementContentName, H::EnumDtdElementContent)
XMLTREE_TO_TREE1(OnFindElementContentChild, H::EnumDtdElementChild)
XMLTREE_TO_TREE1(OnFindElementContentChild, CVovidString&)
XMLTREE_TO_TREE1(OnFindOrder, H::EnumDtdOrder)
XMLTREE_TO_TREE1(OnFindOccurs, H::EnumDtdOccurs)
XMLTREE_TO_TREE0(OnStartGroup)
XMLTREE_TO_TREE0(OnEndGroup)
XMLTREE_TO_TREE0(OnStartAttlistDeclaration)
XMLTREE_TO_TREE0(OnEndAttlistDeclaration)
XMLTREE_TO_TREE1(OnFindAttlistDeclarationElementName, CVovidString&)
XMLTREE_TO_TREE0(OnStartAttributeDeclaration)
XMLTREE_TO_TREE0(OnEndAttributeDeclaration)
XMLTREE_TO_TREE1(OnFindAttributeName, CVovidString&)
XMLTREE_TO_TREE1(OnFindAttributeType, CVovidString&)
XMLTREE_TO_TREE1(OnFindAttributeType, H::EnumDtdAttributeType)
XMLTREE_TO_TREE0(OnStartAttributeDefaultValue)
XMLTREE_TO_TREE0(OnEndAttributeDefaultValue)
XMLTREE_TO_TREE1(OnFindAttributeDefaultValue, CVovidString&)
XMLTREE_TO_TREE1(OnFindAttributeDefaultValue, H::EnumDtdAttributeDefault)
XMLTREE_TO_TREE1(OnFindAttributeDefaultValueFixed, CVovidString&)
XMLTREE_TO_TREE1(OnFindNOTATIONDeclaredName, CVovidString&)
XMLTREE_TO_TREE0(OnStartParamEntityDeclaration)
XMLTREE_TO_TREE0(OnEndParamEntityDeclaration)
XMLTREE_TO_TREE1(OnFindParamEntityDeclarationName, CVovidString&)
XMLTREE_TO_TREE1(OnFindEntityLiteral, CVovidString&)
XMLTREE_TO_TREE0(OnStartGeneralEntityDeclaration)
XMLTREE_TO_TREE0(OnEndGeneralEntityDeclaration)
XMLTREE_TO_TREE1(OnFindGeneralEntityDeclarationName, CVovidString&)
XMLTREE_TO_TREE1(OnFindExternalID, H::EnumDtdExternalID)
XMLTREE_TO_TREE1(OnFindPublicLiteral, CVovidString&)
XMLTREE_TO_TREE1(OnFindSystemLiteral, CVovidString&)
XMLTREE_TO_TREE1(OnFindNDATADeclaredName, CVovidString&)
XMLTREE_TO_TREE0(OnStartNotationDeclaration)
XMLTREE_TO_TREE0(OnEndNotationDeclaration)
XMLTREE_TO_TREE1(OnFindNotationName, CVovidString&)
XMLTREE_TO_TREE0(OnStartConditionalSection)
XMLTREE_TO_TREE0(OnEndConditionalSection)
XMLTREE_TO_TREE1(OnFindConditionalKeyword, H::EnumDtdConditionalKeyword)
XMLTREE_TO_TREE0(OnFindConditionalContentStart)
XMLTREE_TO_TREE1(OnFindConditionalContent, CVovidString&)
XMLTREE_TO_TREE0(OnStartDTD)
XMLTREE_TO_TREE0(OnEndDTD)
XMLTREE_TO_TREE0(OnStartTextDeclaration)
XMLTREE_TO_TREE0(OnEndTextDeclaration)

#undef XMLTREE_TO_TREE0
#undef XMLTREE_TO_TREE1

void CWynXmlParseEventHandler::OnStartDOCTYPE() {
    m_inDoctype = true;
    m_hasDoctype = true;
    DtdLoadOptions options;
    options.validate = m_opt.validate;
    options.readExternal = m_opt.external >= 2;
    options.fileSystem = m_opt.fileSystem;
    m_dtdTree = CDtdTree(new CWynDtdTree());
    m_dtdTree->setLoadOptions(options);
    m_dtdTree->setDtdEntityNamespace(m_entities);
    m_filler = CreateDtdTreeFiller(m_dtdTree, options);
    m_filler->forwardFrom([this] { return currentBase(); });
    // A standalone document's declarations are in force also after a parameter entity
    // that is not read.
    m_filler->setModeStandAloneYes(m_standalone == 1);
    m_filler->OnStartDOCTYPE();
}

void CWynXmlParseEventHandler::OnFindRootElementDecl(CVovidString& name) {
    m_doctypeName = str(name);
    toTree([&](DtdTreeFiller& f) { f.OnFindRootElementDecl(name); });
}

void CWynXmlParseEventHandler::OnFindInternalDTD() {
    m_hasInternalSubset = true;
}

void CWynXmlParseEventHandler::OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) {
    m_doctypeSystem = str(systemId);
    m_doctypePublic = str(publicId);
    m_hasExternalSubset = !m_doctypeSystem.empty();
}

void CWynXmlParseEventHandler::OnEndDOCTYPE() {
    toTree([](DtdTreeFiller& f) { f.OnEndDOCTYPE(); });
    if (stopped()) return;
    CXmlEntityNamespace* entities = GetEntityNamespace();
    CXmlSystemId subset;
    if (m_hasExternalSubset && entities &&
        entities->AddEntryExternalSubset(make(g_pETC_MemMngMalloc, m_doctypePublic),
                                         make(g_pETC_MemMngMalloc, m_doctypeSystem)))
        subset = entities->GetEntryEntityXmlSystemId(CVovidString(),
                                                     CXmlSystemId::XML_EXTERNAL_DTD_SUBSET);
    if (!subset.isNull() && m_opt.external >= 2) {
        m_filler->beginExternalSubset(str(subset->GetAbsoluteSystemId()), m_doctypePublic);
        m_inExternalSubset = true;
        try {
            runEntity(subset, true);
        } catch (const CQnDOMException& e) {
            fail(e);
        }
        m_inExternalSubset = false;
    }
    m_inDoctype = false;
    if (stopped()) return;
    m_dtd = new CWynLoadDtd();
    m_dtd->addRef();
    m_dtd->compile(m_dtdTree);
    finishDtd();
    registerEntities(subset);
}

// The entities declared in the DTD join the entity namespace in the order they were
// declared, each located in the entity whose text holds its declaration: the document
// (internal subset), the external subset, or the parameter entity whose replacement text
// was read there. An external id thus resolves against the entity that declares it. The
// first declaration of a name is the one registered, as it is the one in force.
void CWynXmlParseEventHandler::registerEntities(const CXmlSystemId& subset) {
    CXmlEntityNamespace* entities = GetEntityNamespace();
    if (!entities || stopped() || !m_dtdTree) return;
    using T = CXmlSystemId;
    auto text = [](const U16& s) { return make(g_pETC_MemMngMalloc, s); };
    const CVovidString none = text(U16());
    CDtdDeclIterator it(m_dtdTree);
    for (CDtdNode n = it.next(); n; n = it.next()) {
        const CWynDtdNode* d = n.get();
        const bool parameter = d->getNodeType() == DTD_DECL_PARAMETER_ENTITY;
        if (!parameter && d->getNodeType() != DTD_DECL_GENERAL_ENTITY) continue;
        // The declaring entity: the innermost parameter-entity reference above the
        // declaration, else the subset it stands in.
        CVovidString locName = none;
        T::EnumXmlEntityType locType = T::XML_UNSPECIFIED;
        for (const CWynDtdNode* p = d->parent(); p; p = p->parent()) {
            if (p->getNodeType() == DTD_PARAMETER_ENTITY) {
                locName = text(p->name());
                T pe = entities->GetEntryParameterEntityXmlSystemId(locName);
                if (!pe.isNull()) locType = pe->GetEntityType();
                break;
            }
            if (p->getNodeType() != DTD_SUBSET || p->code() == DTD_SUBSET_ENTITY) continue;
            if (p->code() == DTD_SUBSET_INTERNAL) locType = T::XML_DOCUMENT_ENTITY;
            if (p->code() == DTD_SUBSET_EXTERNAL && !subset.isNull())
                locType = T::XML_EXTERNAL_DTD_SUBSET;
            break;
        }
        if (locType == T::XML_UNSPECIFIED) continue;
        const CVovidString name = text(d->name());
        if (!d->isExternal())
            entities->AddEntryInternalEntity(
                name, parameter ? T::XML_INTERNAL_PARAMETER_ENTITY : T::XML_INTERNAL_GENERAL_ENTITY,
                locName, locType, text(d->value()));
        else
            entities->AddEntryExternalEntity(name,
                                             parameter ? T::XML_EXTERNAL_PARAMETER_ENTITY
                                             : d->notation().empty() ? T::XML_EXTERNAL_PARSED_ENTITY
                                                                     : T::XML_UNPARSED_ENTITY,
                                             locName, locType, text(d->publicId()),
                                             text(d->systemId()), text(d->notation()));
    }
}

// The id of an external parsed entity: the namespace's, which locates it in the entity
// that declared it; without a namespace one located at the URI of that entity.
CXmlSystemId CWynXmlParseEventHandler::externalEntityId(const DtdEntityDecl* e) {
    if (CXmlEntityNamespace* entities = GetEntityNamespace()) {
        CXmlSystemId id =
            entities->GetEntryGeneralEntityXmlSystemId(make(g_pETC_MemMngMalloc, e->name));
        if (!id.isNull() && id->GetEntityType() == CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY)
            return id;
    }
    CXmlSystemId declaring =
        fileId(U16(), e->base, CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY);
    return fileId(e->publicId, e->systemId, declaring, CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY);
}

// Checks of the whole DTD that validation makes once it is read.
void CWynXmlParseEventHandler::finishDtd() {
    if (!m_opt.validate) return;
    for (const DtdEntityDecl* e : m_dtd->entityOrder())
        if (e->unparsed && !m_dtd->notation(e->notation)) return invalid(0x1220);
    for (const auto& [element, list] : m_dtd->attlists()) {
        int ids = 0, notations = 0;
        const DtdElementDecl* decl = m_dtd->element(element);
        for (const DtdAttDef& d : list.defs) {
            if (d.type == 2) {
                ++ids;
                if (d.defaultKind != 1 && d.defaultKind != 2) return invalid(0x1212);
            }
            if (d.type == 9) {
                ++notations;
                for (const U16& n : d.values)
                    if (!m_dtd->notation(n)) return invalid(0x1218);
                if (decl && decl->content == DtdElementDecl::EMPTY) return invalid(0x1221);
            }
            if (d.type == 0 || d.type == 9) {
                std::set<U16> seen;
                for (const U16& v : d.values)
                    if (!seen.insert(v).second) return invalid(0x121B);
            }
            if (d.defaultKind >= 3) {
                checkAttributeValue(d, d.defaultValue, false);
                if (stopped()) return;
            }
        }
        if (ids > 1) return invalid(0x1211);
        if (notations > 1) return invalid(0x1221);
    }
}

// ---------------------------------------------------------------- references in the DTD

void CWynXmlParseEventHandler::OnFindParamEntityReference(CVovidString& name, CVovidString& value) {
    U16 n = str(name);
    bool external = externallyDeclaredNow();
    m_refs.push_back({n, true});
    m_bases.push_back(currentBase());
    if (stopped()) return;
    CDtdNode decl = m_dtdTree ? m_dtdTree->getDeclParameterEntity(n) : CDtdNode();
    if (!external || !decl) m_sawPEReference = true;
    toTree([&](DtdTreeFiller& f) { f.OnFindParamEntityReference(name, value); });
}

void CWynXmlParseEventHandler::OnFindGeneralEntityReference(CVovidString& name,
                                                            CVovidString& value) {
    // A general entity referred to in an attribute default value.
    U16 n = str(name);
    m_refs.push_back({n, false});
    m_bases.push_back(currentBase());
    if (stopped()) return;
    CDtdNode e = m_dtdTree ? m_dtdTree->getDeclGeneralEntity(n) : CDtdNode();
    if (!e) {
        static const char16_t* kPredefined[][2] = {{u"lt", u"&#60;"},
                                                   {u"gt", u">"},
                                                   {u"amp", u"&#38;"},
                                                   {u"apos", u"'"},
                                                   {u"quot", u"\""}};
        for (auto& p : kPredefined)
            if (n == p[0]) value = make(getAllocInfo()->valueAlloc, p[1]);
        if (!value.isEmpty()) return;
        if (undeclaredIsFatal())
            fail(kErrUndeclaredEntity);
        else
            invalid(0x121F);
        return;
    }
    if (!e->notation().empty()) return fail(kErrUnparsedReference);
    if (e->isExternal()) return fail(kErrExternalInDefault);
    if (m_standalone == 1 && DeclaredExternally(e.get())) return fail(kErrStandaloneEntity);
    for (size_t i = 0; i + 1 < m_refs.size(); ++i)
        if (!m_refs[i].parameter && m_refs[i].name == n) return fail(kErrRecursiveEntity);
    if (e->value().find(u'<') != U16::npos) return fail(kErrLessThanInValue);
    if (!e->value().empty()) value = make(getAllocInfo()->valueAlloc, e->value());
}

void CWynXmlParseEventHandler::OnEndReferenceLiteral() {
    if (m_refs.empty()) return;
    RefFrame r = m_refs.back();
    m_refs.pop_back();
    if (!m_bases.empty()) m_bases.pop_back();
    if (r.parameter) toTree([](DtdTreeFiller& f) { f.OnEndReferenceLiteral(); });
}

// ---------------------------------------------------------------- comments and PIs

void CWynXmlParseEventHandler::OnStartComment() {
    if (m_inDoctype) toTree([](DtdTreeFiller& f) { f.OnStartComment(); });
}

void CWynXmlParseEventHandler::OnEndComment() {
    if (m_inDoctype) toTree([](DtdTreeFiller& f) { f.OnEndComment(); });
}

void CWynXmlParseEventHandler::OnFindComment(CVovidString& text) {
    if (stopped()) return;
    if (m_inDoctype) return toTree([&](DtdTreeFiller& f) { f.OnFindComment(text); });
    moveText();
    noteMarkupInContent();
}

void CWynXmlParseEventHandler::OnFindProcessingInstructionTarget(CVovidString& target) {
    m_piTarget = str(target);
    if (m_inDoctype) toTree([&](DtdTreeFiller& f) { f.OnFindProcessingInstructionTarget(target); });
}

void CWynXmlParseEventHandler::OnFindProcessingInstructionContent(CVovidString& content) {
    if (stopped()) return;
    if (m_inDoctype)
        return toTree([&](DtdTreeFiller& f) { f.OnFindProcessingInstructionContent(content); });
    moveText();
    noteMarkupInContent();
}

// ---------------------------------------------------------------- content

void CWynXmlParseEventHandler::OnFindText(const char16_t* chars, int length) {
    if (m_inAttribute) return appendAttributeText(chars, length);
    if (m_inDoctype || !insideElement()) return;
    m_text.append(chars, length);
}

void CWynXmlParseEventHandler::OnFindCharacterReference(const char16_t* chars) {
    U16 c(chars, chars[1] ? 2 : 1);
    if (m_inAttribute) {
        m_attrValue += c;
    } else if (m_inDoctype) {
        toTree([&](DtdTreeFiller& f) { f.OnFindCharacterReference(chars); });
    } else if (insideElement()) {
        m_text += c;
    }
}

// Validation of character data in the open element: none at all in empty content (white
// space included), white space only in element content (none from a CDATA section), and
// there not under standalone="yes" when the element is declared outside the internal
// subset. An empty text counts as white space.
void CWynXmlParseEventHandler::noteCharacterData(const U16& text, bool cdata) {
    if (!m_opt.validate || m_stack.empty() || stopped()) return;
    ElementState& top = m_stack.back();
    if (!top.decl) return;
    if (top.decl->content == DtdElementDecl::EMPTY) {
        invalid(0x120E);
    } else if (top.decl->content == DtdElementDecl::CHILDREN && (cdata || !allWs(text))) {
        invalid(0x120E);
    } else if (top.decl->content == DtdElementDecl::CHILDREN && m_standalone == 1 &&
               top.decl->external) {
        invalid(0x1231);
    }
}

// A comment, processing instruction or entity reference in the open element: empty content
// holds none of them either (XML 1.0, validity constraint Element Valid).
void CWynXmlParseEventHandler::noteMarkupInContent() {
    if (!m_opt.validate || m_stack.empty() || stopped()) return;
    const ElementState& top = m_stack.back();
    if (top.decl && top.decl->content == DtdElementDecl::EMPTY) invalid(0x120E);
}

void CWynXmlParseEventHandler::moveText() {
    m_textBefore.clear();
    m_textBeforeIgnorable = false;
    if (m_text.empty()) return;
    m_textBefore.swap(m_text);
    if (!insideElement()) {
        m_textBefore.clear();
        return;
    }
    noteCharacterData(m_textBefore, false);
    if (m_opt.validate && m_stack.back().decl &&
        m_stack.back().decl->content == DtdElementDecl::CHILDREN)
        m_textBeforeIgnorable = allWs(m_textBefore);
}

void CWynXmlParseEventHandler::OnFindCDataSection(CVovidString& text) {
    if (stopped()) return;
    moveText();
    noteCharacterData(str(text), true);
}

// The element against its parent's content (decl: its own declaration, if any). An
// undeclared element is 0x1202 as the root, 0x1222 under ANY content and 0x1206 elsewhere,
// as the content model cannot match an undeclared element.
void CWynXmlParseEventHandler::childElementStarts(const U16& name, const DtdElementDecl* decl) {
    if (!m_opt.validate || stopped()) return;
    if (m_stack.empty()) {
        if (!m_hasDoctype) return invalid(0x1201);
        if (name != m_doctypeName) return invalid(0x1203);
        if (!decl) invalid(0x1202);
        return;
    }
    ElementState& top = m_stack.back();
    if (!top.decl) return;
    switch (top.decl->content) {
        case DtdElementDecl::EMPTY:
            invalid(0x1206);
            break;
        case DtdElementDecl::ANY:
            if (!decl) invalid(0x1222);
            break;
        case DtdElementDecl::MIXED:
            if (!decl || !top.decl->mixedNames.count(name)) invalid(0x1206);
            break;
        case DtdElementDecl::CHILDREN:
            top.states = top.decl->automaton.step(top.states, name);
            if (!decl || top.states.empty()) invalid(0x1206);
            break;
    }
}

void CWynXmlParseEventHandler::OnStartElement(const char16_t* name, int length) {
    if (stopped()) return;
    moveText();
    setText(m_elementName, name, length);
    const DtdElementDecl* decl = m_dtd ? m_dtd->element(m_elementName) : nullptr;
    childElementStarts(m_elementName, decl);
    m_rootSeen = true;
    m_attrs.clear();
    if (!m_attrNames.empty()) m_attrNames.clear();
    m_elementNamespace.clear();
    m_prefixedAttrIndexes.clear();
    m_prefixedAttrNamespaces.clear();
    ElementState st{decl, {}, m_bindings.size()};
    if (decl && decl->content == DtdElementDecl::CHILDREN) st.states = decl->automaton.start();
    m_stack.push_back(std::move(st));
    // The element's name is a qualified name, and its prefix is not xmlns, where it starts.
    if (m_namespacesDisabled || stopped()) return;
    if (!isQualifiedName(m_elementName)) return fail(kErrQName);
    if (isXmlnsPrefixed(m_elementName)) return fail(0x12C1);
}

// An attribute is checked where it starts: a repeated name, then its name as a qualified
// name (a declaration of the prefix xmlns included), then, validating, its declaration.
void CWynXmlParseEventHandler::OnStartAttribute(const char16_t* name, int length) {
    setText(m_attrQName, name, length);
    m_attrValue.clear();
    m_inAttribute = true;
    m_attrIsNsDecl = false;
    if (stopped()) return;
    if (attributeGiven(m_attrQName)) return fail(kErrDuplicateAttribute);
    if (!m_namespacesDisabled) {
        if (!isQualifiedName(m_attrQName)) return fail(kErrQName);
        if (m_attrQName == u"xmlns:xmlns") return fail(0x12C1);
        m_attrIsNsDecl = isXmlnsName(m_attrQName) || isXmlnsPrefixed(m_attrQName);
    }
    if (m_opt.validate && !m_addingDefaults &&
        !(m_dtd && m_dtd->attdef(m_elementName, m_attrQName)))
        return invalid(0x1209);
}

namespace {
constexpr size_t kAttributesScanned = 8;
}

bool CWynXmlParseEventHandler::attributeGiven(const U16& name) const {
    if (m_attrs.size() > kAttributesScanned) return m_attrNames.count(name) != 0;
    for (const Pending& p : m_attrs)
        if (p.name == name) return true;
    return false;
}

void CWynXmlParseEventHandler::OnFindAttributeValue(const char16_t* chars, int length) {
    if (m_addingDefaults) {
        m_attrValue.append(chars, length);
        return;
    }
    appendAttributeText(chars, length);
}

// White space in an attribute value becomes spaces.
void CWynXmlParseEventHandler::appendAttributeText(const char16_t* chars, int length) {
    const size_t from = m_attrValue.size();
    m_attrValue.append(chars, static_cast<size_t>(length));
    for (size_t i = from; i < m_attrValue.size(); ++i)
        if (isWs(m_attrValue[i])) m_attrValue[i] = u' ';
}

void CWynXmlParseEventHandler::OnEndAttribute() {
    m_inAttribute = false;
    if (stopped()) return;
    const DtdAttDef* def = m_dtd ? m_dtd->attdef(m_elementName, m_attrQName) : nullptr;
    m_attrType = def ? def->type : 1;
    if (!m_addingDefaults && def && def->type != 1) {
        U16 collapsed = collapse(m_attrValue);
        if (collapsed != m_attrValue && m_standalone == 1 && def->external) invalid(0x122F);
        m_attrValue = collapsed;
    }
    if (m_addingDefaults) {
        m_attrHasDtdDefault = true;
        m_attrDtdDefault = m_attrValue;
    } else if (def && def->defaultKind >= 3) {
        m_attrHasDtdDefault = true;
        m_attrDtdDefault = def->defaultValue;
    } else {
        m_attrHasDtdDefault = false;
        m_attrDtdDefault.clear();
    }
    // A namespace declaration binds its prefix where it ends (the names of the start tag are
    // resolved when it closes, so a declaration serves the whole tag).
    if (m_attrIsNsDecl && !bindDeclaration()) return;
    // The start tag's attributes by name (their values kept when validating); the derived
    // handler takes the value from m_attrValue.
    m_attrs.push_back({m_attrQName, m_opt.validate ? m_attrValue : U16(), !m_addingDefaults});
    if (m_attrs.size() == kAttributesScanned + 1) {
        for (const Pending& p : m_attrs) m_attrNames.insert(p.name);
    } else if (m_attrs.size() > kAttributesScanned + 1) {
        m_attrNames.insert(m_attrQName);
    }
    // Validation checks a written value as it ends (its name was checked at its start).
    if (m_opt.validate && !m_addingDefaults && def) validateValue(*def, m_attrValue);
}

// An entity referred to in an attribute value: its replacement text joins the value, with
// character references decoded, white space as spaces and nested references expanded.
void CWynXmlParseEventHandler::expandInAttribute(const DtdEntityDecl* e, int depth) {
    if (e->unparsed) return fail(kErrUnparsedReference);
    if (e->external) return fail(kErrExternalInAttribute);
    if (m_standalone == 1 && e->externallyDeclared) return fail(kErrStandaloneEntity);
    // The parser leaves references in attribute values to the loader: their nesting, added
    // to the entities open around the value, is held to the document's limit.
    if (depth + m_entityDepth > parseLimits().maxEntityDepth) return fail(kXmlErrEntityDepth);
    const U16& v = e->value;
    for (size_t i = 0; i < v.size() && !stopped(); ++i) {
        char16_t c = v[i];
        if (c == u'<') return fail(kErrLessThanInValue);
        if (c != u'&') {
            m_attrValue += isWs(c) ? u' ' : c;
            continue;
        }
        size_t end = v.find(u';', i);
        if (end == U16::npos) return fail(0x142B);
        U16 ref = v.substr(i + 1, end - i - 1);
        i = end;
        if (!ref.empty() && ref[0] == u'#') {
            // Checked as the parser checks a reference in content: digits of the radix
            // (0x1409), not too many of them (0x140C), and a character of XML (0x140B).
            unsigned long cp = 0;
            const bool hex = ref.size() > 1 && ref[1] == u'x';
            const size_t first = hex ? 2 : 1;
            if (first >= ref.size()) return fail(0x1409);
            size_t significant = 0;
            for (size_t k = first; k < ref.size(); ++k) {
                char16_t d = ref[k];
                int digit = d >= u'0' && d <= u'9'          ? d - u'0'
                            : hex && d >= u'a' && d <= u'f' ? d - u'a' + 10
                            : hex && d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                            : -1;
                if (digit < 0) return fail(0x1409);
                if (significant == 0 && digit == 0) continue;
                if (++significant > (hex ? 8u : 10u)) return fail(0x140C);
                cp = cp * (hex ? 16 : 10) + digit;
            }
            if (cp > 0x10FFFF || !CXmlCType::isUcs4Char(cp)) return fail(0x140B);
            if (cp >= 0x10000) {
                m_attrValue += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                m_attrValue += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                m_attrValue += static_cast<char16_t>(cp);
            }
            continue;
        }
        // A declaration takes its text as it stands, so the name of a reference in it is
        // checked here as the parser checks one it reads: it must start at the "&" (0x142B)
        // and run to the ";" (0x141E).
        if (ref.empty() || !CXmlCType::isNameStartChar(ref[0])) return fail(0x142B);
        if (!std::all_of(ref.begin() + 1, ref.end(),
                         [](char16_t u) { return CXmlCType::isNameChar(u); }))
            return fail(0x141E);
        const DtdEntityDecl* inner = lookupGeneral(ref);
        if (!inner) continue;
        if (std::find(m_openGeneral.begin(), m_openGeneral.end(), ref) != m_openGeneral.end())
            return fail(kErrRecursiveEntity);
        m_openGeneral.push_back(ref);
        expandInAttribute(inner, depth + 1);
        m_openGeneral.pop_back();
    }
}

// The units an internal entity adds to an attribute value, through the entities it refers to
// (capped just above the limit; remembered per entity). Every reference costs at least the
// length of its own text, so that a cascade of references to empty texts, which takes time to
// walk though it adds nothing, is bounded as well.
long long CWynXmlParseEventHandler::expandedSize(const DtdEntityDecl* e, int depth) {
    const XmlParseLimits& limits = parseLimits();
    const long long cap = limits.maxExpandedUnits + 1;
    auto known = m_expandedSizes.find(e);
    if (known != m_expandedSizes.end()) return known->second;
    if (depth > limits.maxEntityDepth) return cap;
    // A reference back into the chain being measured counts nothing here: the expansion
    // reports it as recursion.
    m_expandedSizes[e] = 0;
    long long size = 0;
    const U16& v = e->value;
    for (size_t i = 0; i < v.size() && size < cap; ++i) {
        if (v[i] != u'&') {
            ++size;
            continue;
        }
        size_t end = v.find(u';', i);
        if (end == U16::npos) break;
        if (v[i + 1] == u'#') {
            ++size;
        } else if (const DtdEntityDecl* inner =
                       m_dtd->entity(v.substr(i + 1, end - i - 1), false)) {
            long long referenceText = static_cast<long long>(end - i + 1);
            size += std::max(referenceText, inner->external ? 0 : expandedSize(inner, depth + 1));
        }
        i = end;
    }
    if (size > cap) size = cap;
    m_expandedSizes[e] = size;
    return size;
}

// The declaration of a general entity referred to in the document; null when it is
// skipped (the error, if any, is reported).
const DtdEntityDecl* CWynXmlParseEventHandler::lookupGeneral(const U16& name) {
    const DtdEntityDecl* e = m_dtd ? m_dtd->entity(name, false) : nullptr;
    if (!e) {
        static const char16_t* kPredefined[] = {u"lt", u"gt", u"amp", u"apos", u"quot"};
        for (const char16_t* p : kPredefined)
            if (name == p) return nullptr;  // the parser replaced them already
        if (undeclaredIsFatal())
            fail(kErrUndeclaredEntity);
        else
            invalid(0x121F);
        return nullptr;
    }
    if (m_standalone == 1 && e->externallyDeclared) {
        fail(kErrStandaloneEntity);
        return nullptr;
    }
    return e;
}

void CWynXmlParseEventHandler::OnStartEntityExpansion(const U16&, bool) {}
void CWynXmlParseEventHandler::OnEndEntityExpansion(const U16&, bool) {}

void CWynXmlParseEventHandler::OnFindEntityReference(CVovidString& nameRef) {
    // Every outcome but an expansion leaves the reference skipped (the flag a derived
    // handler reads after this call).
    struct SkippedMark {
        CWynXmlParseEventHandler& h;
        bool skipped = true;
        ~SkippedMark() { h.setSkippedEntity(skipped); }
    } mark{*this};
    if (stopped()) return;
    U16 name = str(nameRef);
    if (m_inAttribute) {
        const DtdEntityDecl* e = lookupGeneral(name);
        if (!e) return;
        // An entity open around this attribute (the value of a start tag in its text) refers
        // to itself: that is told before anything its text holds.
        if (std::find(m_openGeneral.begin(), m_openGeneral.end(), name) != m_openGeneral.end())
            return fail(kErrRecursiveEntity);
        // The whole expansion is measured and charged to the document's budget first, so that
        // an exponential one fails at once.
        try {
            chargeExpansion(expandedSize(e, 0));
        } catch (const CQnDOMException& ex) {
            return fail(ex);
        }
        m_openGeneral.push_back(name);
        expandInAttribute(e, 1);
        m_openGeneral.pop_back();
        mark.skipped = false;
        return;
    }
    const DtdEntityDecl* e = lookupGeneral(name);
    if (stopped()) return;
    if (e && e->unparsed) return fail(kErrUnparsedReference);
    if (std::find(m_openGeneral.begin(), m_openGeneral.end(), name) != m_openGeneral.end())
        return fail(kErrRecursiveEntity);
    moveText();
    // Empty content holds no reference at all; element content no character reference,
    // which the replacement text of an internal entity shows.
    noteMarkupInContent();
    if (e && !e->external && m_opt.validate && !m_stack.empty() && m_stack.back().decl &&
        m_stack.back().decl->content == DtdElementDecl::CHILDREN &&
        whiteSpaceCharRefAtTop(e->value))
        invalid(0x120E);
    if (stopped()) return;
    // An external entity is read when general entities are, and always for validation:
    // its content is checked like the rest of the document.
    bool read = e && (!e->external || m_opt.validate || m_opt.external == 1 || m_opt.external == 3);
    OnStartEntityExpansion(name, !read);
    m_textBefore.clear();
    mark.skipped = !read;
    if (read) {
        ++m_entityDepth;
        m_openGeneral.push_back(name);
        try {
            if (!e->external && e->value.size() <= kShortText &&
                std::none_of(e->value.begin(), e->value.end(),
                             [](char16_t c) { return c == u'<' || c == u'&' || c == u']'; })) {
                // A short plain text is character data as it stands and needs no parser of
                // its own. Short, so that what a reference adds stays within a small factor
                // of the reference text that the parser's expansion limits count.
                m_text += e->value;
            } else if (!e->external) {
                CAdminObject<CWynXmlStreamReader> reader(
                    new CWynXmlStringReader(make(getAllocInfo()->valueAlloc, e->value)));
                runParser(reader, CWynDocParserBaseImpl::kInternalGE, currentBase(), false);
            } else {
                runEntity(externalEntityId(e), true);
            }
        } catch (const CQnDOMException& ex) {
            fail(ex);
        }
        m_openGeneral.pop_back();
        --m_entityDepth;
    }
    moveText();
    OnEndEntityExpansion(name, !read);
}

// The value against its declared type; the entities an ENTITY value names are checked only
// for a value in use (a default need only be syntactically correct until it is applied).
void CWynXmlParseEventHandler::checkAttributeValue(const DtdAttDef& def, const U16& value,
                                                   bool inUse) {
    if (unsigned short code = DtdValueCode(inUse ? m_dtd : nullptr, def, value)) invalid(code);
}

// A #FIXED value is compared first: another value fails as such even when its type would
// refuse it too.
void CWynXmlParseEventHandler::validateValue(const DtdAttDef& def, const U16& value) {
    if (def.defaultKind == 3 && value != def.defaultValue) return invalid(0x121E);
    checkAttributeValue(def, value, true);
    if (stopped()) return;
    if (def.type == 2 && !m_ids.insert(value).second) return invalid(0x120F);
    if (def.type == 3 || def.type == 4)
        for (const U16& t : DtdTokens(value)) m_idrefs.push_back(t);
}

// The attributes the DTD defaults for the element and the start tag does not give, replayed
// as attribute events after the written ones.
void CWynXmlParseEventHandler::addDefaults() {
    const DtdAttList* list = m_dtd ? m_dtd->attlist(m_elementName) : nullptr;
    if (!list) return;
    // A #REQUIRED attribute that is missing is reported once every default has been added,
    // so that a fault of a default declared after it comes first.
    bool requiredMissing = false;
    for (const DtdAttDef& d : list->defs) {
        if (stopped()) return;
        if (attributeGiven(d.name)) continue;
        if (d.defaultKind == 1) {
            requiredMissing = true;
            continue;
        }
        if (d.defaultKind < 3) continue;
        if (m_standalone == 1 && d.external) invalid(0x122D);
        // A default is checked and recorded as a written value is (an IDREF default joins
        // the references resolved at the end).
        if (m_opt.validate) validateValue(d, d.defaultValue);
        m_addingDefaults = true;
        OnStartAttribute(d.name.data(), static_cast<int>(d.name.size()));
        OnFindAttributeValue(d.defaultValue.data(), static_cast<int>(d.defaultValue.size()));
        OnEndAttribute();
        m_addingDefaults = false;
    }
    if (requiredMissing && !stopped()) invalid(0x121C);
}

// Binds the start tag's namespace declarations and resolves the namespace names of the
// element and of its prefixed attributes.
void CWynXmlParseEventHandler::resolveNamespaces() {
    // Most start tags have no prefix and no declaration: the element takes the default
    // namespace in scope, and no attribute has a namespace.
    if (m_elementName.find(u':') == U16::npos &&
        std::none_of(m_attrs.begin(), m_attrs.end(), [](const Pending& p) {
            return p.name.find(u':') != U16::npos || isXmlnsName(p.name);
        })) {
        m_elementNamespace.clear();
        if (!m_bindings.empty()) {
            auto it = m_bindingsByPrefix.find(U16());
            if (it != m_bindingsByPrefix.end())
                m_elementNamespace = m_bindings[it->second.back()].second;
        }
        return;
    }
    auto lookup = [this](const U16& prefix, U16& uri) {
        if (prefix == u"xml") {
            uri = kXmlNs;
            return true;
        }
        auto it = m_bindingsByPrefix.find(prefix);
        if (it == m_bindingsByPrefix.end()) return prefix.empty();
        uri = m_bindings[it->second.back()].second;
        return !(prefix.size() && uri.empty());
    };
    // The names passed their checks where they started: one colon at most, with a name on
    // either side of it.
    auto split = [](const U16& q, U16& prefix, U16& local) {
        size_t colon = q.find(u':');
        if (colon == U16::npos) {
            prefix.clear();
            local = q;
            return;
        }
        prefix = q.substr(0, colon);
        local = q.substr(colon + 1);
    };
    U16 prefix, local, uri;
    split(m_elementName, prefix, local);
    if (!lookup(prefix, uri)) return fail(0x12C4);
    m_elementNamespace = uri;
    // Expanded names as the length of the namespace name, the namespace name and the local
    // name, which tells every pair apart.
    std::unordered_set<U16> expanded;
    for (size_t i = 0; i < m_attrs.size(); ++i) {
        const Pending& p = m_attrs[i];
        if (isXmlnsName(p.name) || isXmlnsPrefixed(p.name)) continue;
        split(p.name, prefix, local);
        if (prefix.empty()) continue;
        if (!lookup(prefix, uri)) return fail(0x12C4);
        U16 key;
        for (char d : std::to_string(uri.size())) key += static_cast<char16_t>(d);
        key.append(1, u':').append(uri).append(local);
        if (!expanded.insert(key).second) return fail(0x12C5);
        m_prefixedAttrIndexes.push_back(static_cast<int>(i));
        m_prefixedAttrNamespaces.push_back(uri);
    }
}

// The declaration just read binds its prefix, or the default namespace, to its value in
// the scope of the element; false (with the error reported) when it may not.
bool CWynXmlParseEventHandler::bindDeclaration() {
    const U16& uri = m_attrValue;
    if (isXmlnsName(m_attrQName)) {
        if (uri == kXmlNs || uri == kXmlnsNs) return fail(0x12C3), false;
        bindPrefix(U16(), uri);
        return true;
    }
    const U16 prefix = m_attrQName.substr(6);
    if (uri.empty()) return fail(0x12C2), false;
    if ((prefix == u"xml") != (uri == kXmlNs) || uri == kXmlnsNs) return fail(0x12C3), false;
    bindPrefix(prefix, uri);
    return true;
}

void CWynXmlParseEventHandler::bindPrefix(const U16& prefix, const U16& uri) {
    m_bindingsByPrefix[prefix].push_back(m_bindings.size());
    m_bindings.push_back({prefix, uri});
}

// Ends the scopes of the declarations after the first count.
void CWynXmlParseEventHandler::unbindTo(size_t count) {
    while (m_bindings.size() > count) {
        auto it = m_bindingsByPrefix.find(m_bindings.back().first);
        it->second.pop_back();
        if (it->second.empty()) m_bindingsByPrefix.erase(it);
        m_bindings.pop_back();
    }
}

void CWynXmlParseEventHandler::OnCloseSTag(const char16_t*, int, bool) {
    if (stopped()) return;
    // The written attributes were checked as they ended, in document order; the defaults
    // and the #REQUIRED check come after them, so a tag with faults of both kinds reports
    // its written attribute's.
    addDefaults();
    if (stopped()) return;
    if (!m_namespacesDisabled) resolveNamespaces();
}

void CWynXmlParseEventHandler::OnEndElement(const char16_t*, int) {
    if (stopped()) return;
    moveText();
    if (!m_stack.empty()) {
        ElementState& top = m_stack.back();
        if (m_opt.validate && top.decl && top.decl->content == DtdElementDecl::CHILDREN &&
            !top.decl->automaton.accepts(top.states))
            invalid(0x1207);
        unbindTo(top.bindings);
        m_stack.pop_back();
    }
}

void CWynXmlParseEventHandler::OnEndDocument(int) {
    if (stopped() || !m_opt.validate) return;
    for (const U16& r : m_idrefs)
        if (!m_ids.count(r)) return invalid(0x1213);
}

}  // namespace RAVAZ
