// SAX-style event types and the parser driver.
//
// The driver runs the XML parser (markscan) itself: the parser reports raw
// events and leaves entities to its handler, so the adapter below keeps the
// DTD's entity declarations and expands references (internal texts through
// a nested parser, external ones read relative to the entity that declared
// them), decodes attribute values, and learns the declared attribute types
// and defaults from the attribute-list declarations (DtdFacts).
#include "styleproc/sax.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dtdfacts.h"
#include "markscan/bytestreams.h"
#include "markscan/entitytext.h"
#include "markscan/handler.h"
#include "markscan/library.h"
#include "markscan/parser.h"
#include "markscan/readers.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/path.h"
#include "recentslot.h"
#include "styleproc/sourcetree.h"
#include "validation.h"
#include "xmlbase/memmanager.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using U16View = std::u16string_view;

U16 str(const CVovidString& s) {
    return U16(s.getBuffer(), s.length());
}
CVovidString vs(const U16& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}
CVovidString vs(const char16_t* s) {
    return CVovidString(g_pETC_MemMngMalloc, s);
}
bool isWs(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}
U16 collapse(const U16& v) {
    U16 out;
    for (char16_t c : v) {
        if (c == u' ') {
            if (!out.empty() && out.back() != u' ') out += u' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

// Errors the adapter detects itself (the parser keeps no entity table).
enum : unsigned short {
    kRecursiveEntity = 0x1570,
    kUnparsedEntityReference = 0x1571,
    kExternalEntityInValue = 0x1572,
    kLessThanInValue = 0x1573,
    kPEReferenceInDeclaration = 0x1301,
    kDuplicateAttribute = 0x1303,
    kUndeclaredEntity = 0x1307,
};

const char16_t* const kTypeNames[] = {u"NMTOKEN", u"CDATA",   u"ID",       u"IDREF",
                                      u"IDREFS",  u"ENTITY",  u"ENTITIES", u"NMTOKEN",
                                      u"NMTOKENS", u"NOTATION"};

// Resolves a system id against the URI or path of the entity that declared it.
U16 resolveAgainst(const U16& base, const U16& id) {
    if (id.find(u"://") != U16::npos || id.rfind(u"file:", 0) == 0 || (!id.empty() && id[0] == '/'))
        return id;
    const std::size_t slash = base.rfind(u'/');
    return slash == U16::npos ? id : base.substr(0, slash + 1) + id;
}

// A reader for a URI or path: "file:" URIs and paths read files, "http:"
// and "ftp:" URLs go to the URL reader.
CWynXmlStreamReader* openReader(const U16& uri) { return OpenEntityReader(uri, nullptr); }

// The validating pass's entry point, from the library beside this one,
// loaded on first use and kept for the process; null when it cannot be
// loaded (`why` then says why).
ValidateEntry validateEntry(std::string& why) {
    struct Loaded {
        plat::Module module;
        ValidateEntry entry = nullptr;
        std::string error;
    };
    static Loaded* const loaded = [] {
        auto* l = new Loaded;
        const std::string self = plat::module_path_of(reinterpret_cast<const void*>(&openReader));
        const std::string folder = self.substr(0, self.find_last_of('/') + 1);
        if (!l->module.load("styleproc_validate.so", folder)) {
            l->error = l->module.error_text();
        } else {
            l->entry = l->module.entry<ValidateEntry>(kValidateEntry);
            if (l->entry == nullptr) l->error = "no entry point " + std::string(kValidateEntry);
        }
        return l;
    }();
    why = loaded->error;
    return loaded->entry;
}

// The DOM handler's external-file choice for one of ModifiedSAXParser::ExternalFiles.
int domExternalFiles(int which) {
    switch (which) {
        case ModifiedSAXParser::kExternalNothing:
            return 0;
        case ModifiedSAXParser::kExternalGeneralEntities:
            return 1;
        case ModifiedSAXParser::kExternalDtdAndParameterEntities:
            return 2;
        default:
            return 3;
    }
}

// Turns parser events into ModifiedSAXHandler calls.
class SaxEventAdapter final : public CWynXmlDocParseEventHandler, public Locator {
  public:
    SaxEventAdapter(ModifiedSAXHandler* handler, const U16& uri, int externalFiles)
        : m_handler(handler),
          m_doctypeMarkup(dynamic_cast<SourceTreeBuilder*>(handler) == nullptr),
          m_readExternalGeneral(externalFiles == ModifiedSAXParser::kExternalAll ||
                                externalFiles == ModifiedSAXParser::kExternalGeneralEntities),
          m_readExternalDtd(externalFiles == ModifiedSAXParser::kExternalAll ||
                            externalFiles == ModifiedSAXParser::kExternalDtdAndParameterEntities) {
        addRef();  // owned by the driver's stack frame, never by a handle
        m_documentUri = uri;
    }

    const MemManager* getAllocInfo() const override { return &m_mem; }

    // Runs the document; the first error goes to the handler's fatalError.
    void run(CAdminObject<CWynXmlStreamReader>& reader) {
        try {
            runParser(reader, CWynDocParserBaseImpl::kDocument, m_documentUri);
        } catch (const CQnDOMException& e) {
            noteError(e);
        }
        if (m_error.IsError()) {
            m_handler->fatalError(ModifiedSAXParseException(m_error));
        }
    }

    // ---- Locator ----
    // The public id of the external entity being read; "" in the document.
    CVovidString getPublicId() override {
        return m_publicIds.empty() ? CVovidString(g_pETC_MemMngMalloc) : vs(m_publicIds.back());
    }
    CVovidString getSystemId() override {
        if (m_announcedBase != nullptr) return vs(*m_announcedBase);
        if (!m_systemIdValid) {
            m_systemId = vs(m_bases.empty() ? m_documentUri : m_bases.back());
            m_systemIdValid = true;
        }
        return m_systemId;
    }
    int getLineNumber() override { return m_parsers.empty() ? -1 : m_parsers.back()->getLine(); }
    int getColumnNumber() override {
        return m_parsers.empty() ? -1 : m_parsers.back()->getColumn();
    }

    // ---- document ----
    void OnStartDocument() override {
        if (m_parsers.size() > 1) return;
        m_handler->startDocument();
        m_handler->setDocumentLocator(this);
    }
    void OnEndDocument(int) override {
        if (m_parsers.size() > 1 || stopped()) return;
        flushText();
        m_handler->endDocument();
    }
    void OnError(const CQnDOMException& e) override { noteError(e); }
    void OnFindVersion(CVovidString& v) override {
        if (!isSupportedXMLVersion(v)) noteError(CQnDOMException(0x1131));
    }

    // ---- DOCTYPE ----
    void OnStartDOCTYPE() override { m_inDoctype = true; }
    void OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) override {
        m_externalDtd = str(systemId);
        m_externalDtdPublicId = str(publicId);
        m_hasExternalSubset = true;
    }
    void OnEndDOCTYPE() override {
        if (!m_externalDtd.empty() && !stopped() && m_readExternalDtd) {
            const U16 uri = resolveAgainst(currentBase(), m_externalDtd);
            m_externalDtd.clear();
            try {
                CAdminObject<CWynXmlStreamReader> reader(openReader(uri));
                m_inExternalSubset = true;
                runParser(reader, CWynDocParserBaseImpl::kExternalSubset, uri,
                          &m_externalDtdPublicId);
            } catch (const CQnDOMException& e) {
                noteError(e);
            }
            m_inExternalSubset = false;
        }
        m_inDoctype = false;
        if (stopped()) return;
        // Literals as the DTD writes them, in the order of the declarations;
        // meanwhile the locator names the entity that held the declaration,
        // the base its system id resolves against.
        struct Announcing {
            const U16*& base;
            ~Announcing() { base = nullptr; }
        } announcing{m_announcedBase};
        for (const DtdFacts::Announced& a : m_facts.announced()) {
            const DtdFacts::Entity& e = a.declaration;
            m_announcedBase = &e.base;
            CVovidString name = vs(e.name), pub = vs(e.publicId), sys = vs(e.systemId);
            if (a.notation) {
                m_handler->notationDecl(name, pub, sys);
            } else {
                CVovidString notation = vs(e.notation);
                m_handler->unparsedEntityDecl(name, pub, sys, notation);
            }
        }
    }

    // ---- declarations: which one is open ----
    void OnStartElementDeclaration() override { m_inDeclaration = true; }
    void OnEndElementDeclaration() override { m_inDeclaration = false; }
    void OnStartAttlistDeclaration() override { m_inDeclaration = true; }
    void OnEndAttlistDeclaration() override { m_inDeclaration = false; }
    void OnStartNotationDeclaration() override { startDecl(kNotation); }
    void OnFindNotationName(CVovidString& n) override { m_decl.name = str(n); }
    void OnEndNotationDeclaration() override {
        m_facts.addNotation(m_decl);
        m_declaring = kNone;
        m_inDeclaration = false;
    }

    // ---- attribute-list declarations ----
    void OnFindAttlistDeclarationElementName(CVovidString& n) override { m_attlistElement = str(n); }
    void OnStartAttributeDeclaration() override {
        m_attDef = DtdFacts::Attribute();
        m_inDefault = false;
    }
    void OnFindAttributeName(CVovidString& n) override { m_attDef.name = str(n); }
    // A token of an enumeration, or of a NOTATION type's list: an attribute
    // with an enumeration is reported (and normalized) as NMTOKEN is.
    void OnFindAttributeType(CVovidString&) override {
        if (m_attDef.type != H::DTD_NOTATION) m_attDef.type = 0;
    }
    void OnFindAttributeType(H::EnumDtdAttributeType t) override { m_attDef.type = t; }
    void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) override {
        m_attDef.defaultKind = k;
    }
    void OnStartAttributeDefaultValue() override { m_inDefault = true; }
    void OnEndAttributeDefaultValue() override { m_inDefault = false; }
    void OnFindAttributeDefaultValue(CVovidString& chunk) override { addDefault(chunk); }
    void OnFindAttributeDefaultValueFixed(CVovidString& chunk) override {
        m_attDef.defaultKind = H::DTD_FIXED;
        addDefault(chunk);
    }
    void OnEndAttributeDeclaration() override {
        m_inDefault = false;
        if (m_attDef.type != H::DTD_CDATA) m_attDef.defaultValue = collapse(m_attDef.defaultValue);
        m_attDef.hasDefault = m_attDef.defaultKind == 0 || m_attDef.defaultKind == H::DTD_FIXED;
        m_facts.addAttribute(m_attlistElement, m_attDef);
    }

    // ---- entity declarations ----
    void OnStartGeneralEntityDeclaration() override { startDecl(kGeneral); }
    void OnStartParamEntityDeclaration() override { startDecl(kParameter); }
    void OnFindGeneralEntityDeclarationName(CVovidString& n) override { m_decl.name = str(n); }
    void OnFindParamEntityDeclarationName(CVovidString& n) override { m_decl.name = str(n); }
    void OnFindEntityLiteral(CVovidString& t) override { m_decl.value = str(t); }
    void OnFindPublicLiteral(CVovidString& t) override {
        if (m_declaring != kNone) m_decl.publicId = str(t);
    }
    void OnFindSystemLiteral(CVovidString& t) override {
        if (m_declaring == kNone) return;
        m_decl.systemId = str(t);
        m_decl.external = true;
    }
    void OnFindNDATADeclaredName(CVovidString& n) override { m_decl.notation = str(n); }
    void OnEndGeneralEntityDeclaration() override {
        m_facts.addGeneralEntity(m_decl);
        m_declaring = kNone;
        m_inDeclaration = false;
    }
    void OnEndParamEntityDeclaration() override {
        m_facts.addParameterEntity(m_decl);
        m_declaring = kNone;
        m_inDeclaration = false;
    }
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override {
        m_sawPEReference = true;
        // In the internal subset itself a reference stands only between
        // declarations (XML 1.0 section 2.8, PEs in Internal Subset).
        if (m_inDeclaration && !m_inExternalSubset && m_openParameterEntities == 0)
            noteError(CQnDOMException(kPEReferenceInDeclaration));
        const DtdFacts::Entity* e = m_facts.parameterEntity(str(name));
        m_referenceIsParameter.push_back(true);
        ++m_openParameterEntities;
        if (e == nullptr || stopped()) {
            m_referenceBases.push_back(currentBase());
            return;
        }
        if (!e->external) {
            // Declarations in an internal entity's text resolve against the
            // entity that refers to it (XML 1.0 second edition erratum E18).
            m_referenceBases.push_back(currentBase());
            value = vs(e->value);
            return;
        }
        const U16 uri = resolveAgainst(e->base, e->systemId);
        m_referenceBases.push_back(uri);
        U16 text;
        if (m_readExternalDtd && readLiteral(uri, text)) value = vs(text);
    }
    void OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) override {
        // A reference in an attribute default.
        m_referenceIsParameter.push_back(false);
        m_referenceBases.push_back(currentBase());
        const DtdFacts::Entity* e = m_facts.generalEntity(str(name));
        if (e == nullptr) return;
        if (e->external || !e->notation.empty()) return noteError(CQnDOMException(kExternalEntityInValue));
        if (e->value.find(u'<') != U16::npos) return noteError(CQnDOMException(kLessThanInValue));
        value = vs(e->value);
    }
    void OnEndReferenceLiteral() override {
        if (!m_referenceBases.empty()) m_referenceBases.pop_back();
        if (m_referenceIsParameter.empty()) return;
        if (m_referenceIsParameter.back()) --m_openParameterEntities;
        m_referenceIsParameter.pop_back();
    }

    // ---- content ----
    void OnStartElement(const char16_t* name, int length) override {
        if (stopped()) return;
        flushText();
        m_element.assign(name, length);
        m_attributes.clear();
        m_namespaces.clear();
        m_seen.clear();
    }
    void OnStartAttribute(const char16_t* name, int length) override {
        m_inAttribute = true;
        m_attrName.assign(name, length);
        m_attrValue.clear();
    }
    void OnFindAttributeValue(const char16_t* chars, int length) override {
        for (int i = 0; i < length; ++i) m_attrValue += isWs(chars[i]) ? u' ' : chars[i];
    }
    void OnEndAttribute() override {
        m_inAttribute = false;
        if (stopped()) return;
        if (!m_seen.insert(m_attrName).second)
            return noteError(CQnDOMException(kDuplicateAttribute));
        const DtdFacts::Attribute* def =
            m_facts.hasAttributes() ? m_facts.attribute(m_element, m_attrName) : nullptr;
        const int type = def ? def->type : H::DTD_CDATA;
        if (type != H::DTD_CDATA) m_attrValue = collapse(m_attrValue);
        fileAttribute(m_attrName, type, m_attrValue);
    }
    void OnCloseSTag(const char16_t*, int, bool) override {
        if (stopped()) return;
        // Attributes the DTD defaults and the start tag omits.
        for (const DtdFacts::Attribute& a : m_facts.attributesOf(m_element)) {
            if (!a.hasDefault || m_seen.count(a.name) != 0) continue;
            fileAttribute(a.name, a.type, a.defaultValue);
        }
        // Handed on as it stands in the list of open elements (a copy would
        // cost two share steps): should the handler change it, the
        // end tag no longer matches it and gets a string of its own.
        m_openNames.push_back(sharedName(m_element));
        m_handler->startElement(m_openNames.back(), m_attributes, m_namespaces);
    }
    void OnEndElement(const char16_t* name, int length) override {
        if (stopped()) return;
        flushText();
        // The end tag names the element its start tag opened: that string
        // is handed on again rather than made anew.
        CVovidString n;
        if (!m_openNames.empty()) {
            n = std::move(m_openNames.back());
            m_openNames.pop_back();
        }
        if (!detail::sameUnits(U16View(n.getBuffer(), n.length()),
                               U16View(name, static_cast<std::size_t>(length))))
            n = CVovidString(g_pETC_MemMngMalloc, name, static_cast<unsigned long>(length));
        m_handler->endElement(n);
    }
    void OnFindText(const char16_t* chars, int length) override {
        if (m_inAttribute) return OnFindAttributeValue(chars, length);
        if (m_inDoctype) return;
        m_text.append(chars, length);
    }
    void OnFindCharacterReference(const char16_t* chars) override {
        const int n = chars[1] ? 2 : 1;
        if (m_inAttribute) {
            m_attrValue.append(chars, n);
        } else if (m_inDefault) {
            m_attDef.defaultValue.append(chars, n);
        } else if (!m_inDoctype) {
            m_text.append(chars, n);
        }
    }
    void OnFindCDataSection(CVovidString& text) override {
        if (!m_inDoctype) m_text += str(text);
    }
    // Comments and instructions of the document type declaration reach the
    // handler too (before the document element), except a source tree's
    // builder: XPath's data model holds nothing of the DTD.
    void OnFindComment(CVovidString& text) override {
        if ((m_inDoctype && !m_doctypeMarkup) || stopped()) return;
        flushText();
        m_handler->comment(text);
    }
    void OnFindProcessingInstructionTarget(CVovidString& t) override { m_piTarget = t; }
    void OnFindProcessingInstructionContent(CVovidString& data) override {
        if ((m_inDoctype && !m_doctypeMarkup) || stopped()) return;
        flushText();
        m_handler->processingInstruction(m_piTarget, data);
    }
    void OnFindEntityReference(CVovidString& nameRef) override {
        if (stopped()) return;
        const U16 name = str(nameRef);
        const DtdFacts::Entity* e = m_facts.generalEntity(name);
        // Without external declarations every entity must be declared.
        if (e == nullptr && !m_hasExternalSubset && !m_sawPEReference)
            return noteError(CQnDOMException(kUndeclaredEntity));
        if (m_inAttribute) {
            if (e == nullptr) return;
            try {
                // The whole expansion is measured and charged to the
                // document's budget before any of it is made, so that an
                // exponential one fails at once.
                m_parsers.back()->chargeExpansion(expandedSize(*e, 0));
                U16 expanded;
                m_open.push_back(name);
                expandInAttribute(*e, expanded, 1);
                m_open.pop_back();
                m_attrValue += expanded;
            } catch (const CQnDOMException& ex) {
                noteError(ex);
            }
            return;
        }
        if (e == nullptr) return;
        if (!e->notation.empty()) return noteError(CQnDOMException(kUnparsedEntityReference));
        if (e->external && !m_readExternalGeneral) return;  // left out by the caller's choice
        if (std::find(m_open.begin(), m_open.end(), name) != m_open.end())
            return noteError(CQnDOMException(kRecursiveEntity));
        if (!e->external && m_open.empty() && m_parsers.size() == 1 && isPlainText(e->value) &&
            m_parsers.back()->limits().maxEntityDepth > 0) {
            // Replacement text without markup, references, carriage returns
            // or "]": a parser of its own would only report it as text. It
            // costs the document's budget what that parser would charge.
            try {
                m_parsers.back()->chargeExpansion(kPlainExpansionCost +
                                                  static_cast<long long>(e->value.size()));
                m_text += e->value;
            } catch (const CQnDOMException& ex) {
                noteError(ex);
            }
            return;
        }
        m_open.push_back(name);
        try {
            if (!e->external) {
                CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(vs(e->value)));
                runParser(reader, CWynDocParserBaseImpl::kInternalGE, currentBase());
            } else {
                const U16 uri = resolveAgainst(e->base, e->systemId);
                CAdminObject<CWynXmlStreamReader> reader(openReader(uri));
                runParser(reader, CWynDocParserBaseImpl::kExternalParsedEntity, uri, &e->publicId);
            }
        } catch (const CQnDOMException& ex) {
            noteError(ex);
        }
        m_open.pop_back();
    }

  private:
    enum DeclKind { kNone, kGeneral, kParameter, kNotation };
    // What the parser charges for reading a replacement text besides its units.
    static constexpr long long kPlainExpansionCost = 20;

    static bool isPlainText(const U16& v) {
        for (char16_t c : v)
            if (c == u'<' || c == u'&' || c == u'\r' || c == u']') return false;
        return true;
    }

    bool stopped() const { return m_error.IsError(); }

    void noteError(const CQnDOMException& e) {
        if (!m_error.IsError()) {
            m_error = e;
            if (!m_parsers.empty()) {
                m_error.SetLine(m_parsers.back()->getLine());
                m_error.SetColumn(m_parsers.back()->getColumn());
            }
            m_error.SetURI(vs(currentBase()));
        }
        for (auto* p : m_parsers) p->StopParse();
    }

    // Runs a parser over an entity. base is the URI the entity's relative
    // ids resolve against; publicId that of an external entity (the document
    // and internal entities have none of their own: they inherit it).
    void runParser(CAdminObject<CWynXmlStreamReader>& reader, int type, const U16& base,
                   const U16* publicId = nullptr) {
        CXmlDocParseEventHandler self(this);
        CAdminObject<CWynDocParserBaseImpl> parser(new CWynDocParserBaseImpl(reader, self, type));
        // The three stacks stay in step also when a push runs out of memory:
        // no entry may name a parser that is gone.
        int pushed = 0;
        try {
            m_parsers.push_back(parser.get());
            ++pushed;
            m_bases.push_back(base);
            ++pushed;
            m_publicIds.push_back(publicId              ? *publicId
                                  : m_publicIds.empty() ? U16()
                                                        : m_publicIds.back());
            ++pushed;
            m_systemIdValid = false;
            parser->Parse();
        } catch (...) {
            if (pushed > 0) m_parsers.pop_back();
            if (pushed > 1) m_bases.pop_back();
            if (pushed > 2) m_publicIds.pop_back();
            m_systemIdValid = false;
            throw;
        }
        m_parsers.pop_back();
        m_bases.pop_back();
        m_publicIds.pop_back();
        m_systemIdValid = false;
    }

    bool readLiteral(const U16& uri, U16& out) {
        CQnDOMException error = ReadEntityText(uri, nullptr, out);
        if (error.IsError()) {
            noteError(error);
            return false;
        }
        return true;
    }

    U16 currentBase() const {
        if (!m_referenceBases.empty()) return m_referenceBases.back();
        return m_bases.empty() ? m_documentUri : m_bases.back();
    }

    void startDecl(DeclKind kind) {
        m_inDeclaration = true;
        m_declaring = kind;
        m_decl = DtdFacts::Entity();
        m_decl.base = currentBase();
    }

    void addDefault(const CVovidString& chunk) {
        for (char16_t c : str(chunk)) m_attDef.defaultValue += isWs(c) ? u' ' : c;
    }

    // The units an entity adds to an attribute value through the entities it
    // refers to (capped just above the budget; remembered per entity). Every
    // reference costs at least the length of its own text, so that a cascade
    // of references to empty texts is bounded as well.
    long long expandedSize(const DtdFacts::Entity& e, int depth) {
        const XmlParseLimits& limits = m_parsers.back()->limits();
        const long long cap = limits.maxExpandedUnits + 1;
        const auto known = m_expandedSizes.find(&e);
        if (known != m_expandedSizes.end()) return known->second;
        if (depth > limits.maxEntityDepth) return cap;
        // A reference back into the chain being measured counts nothing
        // here: the expansion reports it as recursion.
        m_expandedSizes[&e] = 0;
        long long size = 0;
        const U16& v = e.value;
        for (std::size_t i = 0; i < v.size() && size < cap; ++i) {
            if (v[i] != u'&') {
                ++size;
                continue;
            }
            const std::size_t end = v.find(u';', i);
            if (end == U16::npos) break;
            if (v[i + 1] == u'#') {
                ++size;
            } else if (const DtdFacts::Entity* inner =
                           m_facts.generalEntity(v.substr(i + 1, end - i - 1))) {
                const long long referenceText = static_cast<long long>(end - i + 1);
                size +=
                    std::max(referenceText, inner->external ? 0 : expandedSize(*inner, depth + 1));
            }
            i = end;
        }
        if (size > cap) size = cap;
        m_expandedSizes[&e] = size;
        return size;
    }

    // The replacement text of an entity referred to in an attribute value:
    // character references decoded, white space as spaces, nested references
    // expanded.
    void expandInAttribute(const DtdFacts::Entity& e, U16& out, int depth) {
        if (e.external || !e.notation.empty()) throw CQnDOMException(kExternalEntityInValue);
        if (depth > 64) throw CQnDOMException(kXmlErrEntityDepth);
        const U16& v = e.value;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const char16_t c = v[i];
            if (c == u'<') throw CQnDOMException(kLessThanInValue);
            if (c != u'&') {
                out += isWs(c) ? u' ' : c;
                continue;
            }
            const std::size_t end = v.find(u';', i);
            if (end == U16::npos) break;
            const U16 ref = v.substr(i + 1, end - i - 1);
            i = end;
            if (!ref.empty() && ref[0] == u'#') {
                const bool hex = ref.size() > 1 && ref[1] == u'x';
                unsigned long code = std::stoul(std::string(ref.begin() + (hex ? 2 : 1), ref.end()),
                                                nullptr, hex ? 16 : 10);
                if (code >= 0x10000) {
                    code -= 0x10000;
                    out += static_cast<char16_t>(0xD800 + (code >> 10));
                    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
                } else {
                    out += static_cast<char16_t>(code);
                }
                continue;
            }
            static const std::pair<const char16_t*, char16_t> kPredefined[] = {
                {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"apos", u'\''}, {u"quot", u'"'}};
            bool predefined = false;
            for (const auto& p : kPredefined) {
                if (ref == p.first) {
                    out += p.second;
                    predefined = true;
                }
            }
            if (predefined) continue;
            const DtdFacts::Entity* inner = m_facts.generalEntity(ref);
            if (inner == nullptr) continue;
            if (std::find(m_open.begin(), m_open.end(), ref) != m_open.end())
                throw CQnDOMException(kRecursiveEntity);
            m_open.push_back(ref);
            expandInAttribute(*inner, out, depth + 1);
            m_open.pop_back();
        }
    }

    void fileAttribute(const U16& name, int type, const U16& value) {
        if (name.rfind(u"xmlns", 0) == 0 && (name.size() == 5 || name[5] == u':')) {
            CVovidString prefix = name.size() == 5 ? CVovidString(g_pETC_MemMngMalloc)
                                                   : vs(name.substr(6));
            m_namespaces.addNamespaceDecl(prefix, vs(value));
            return;
        }
        // Made once and freed when the library is unloaded.
        static const std::array<CVovidString, 10> kTypes = [] {
            std::array<CVovidString, 10> types;
            for (int i = 0; i < 10; ++i) types[i] = vs(kTypeNames[i]);
            return types;
        }();
        m_attributes.addAttribute(sharedName(name), kTypes[type >= 0 && type <= 9 ? type : 1],
                                  madeValue(value));
    }

    // Element and attribute names repeat: the string of a name met lately is
    // handed on again (a share) in place of a new one per tag.
    CVovidString sharedName(const U16& s) {
        if (s.empty()) return vs(s);
        CVovidString& slot = m_recentNames[detail::recentNameSlot(s, std::size(m_recentNames))];
        if (!detail::sameUnits(U16View(slot.getBuffer(), slot.length()), s)) slot = vs(s);
        return slot;
    }

    // A text or attribute value, made where the handler keeps its values.
    // Short values repeat (the indentation between elements, a town, a
    // flag): one met lately is handed on again as a share, which spares the
    // tree a block per value; a writer unshares it first as usual.
    CVovidString madeValue(const U16& s) {
        IMemString* alloc = m_handler->valueAllocator();
        if (s.empty() || s.size() > kSharedValueUnits) return made(alloc, s);
        RecentValue& slot = m_recentValues[detail::recentValueSlot(s, std::size(m_recentValues))];
        if (slot.alloc != alloc ||
            !detail::sameUnits(U16View(slot.value.getBuffer(), slot.value.length()), s)) {
            slot.value = made(alloc, s);
            slot.alloc = alloc;
        }
        return slot.value;
    }
    static CVovidString made(IMemString* alloc, const U16& s) {
        return alloc ? CVovidString(alloc, s.data(), static_cast<unsigned long>(s.size())) : vs(s);
    }

    void flushText() {
        if (m_text.empty()) return;
        CVovidString text = madeValue(m_text);
        m_text.clear();
        m_handler->takeCharacters(std::move(text));
    }

    ModifiedSAXHandler* m_handler;
    MemManager m_mem{true};
    bool m_systemIdValid = false;  // m_systemId is made again when the base changes
    // While a notation or unparsed entity is announced: the URI of the entity
    // that declared it, which the locator names.
    const U16* m_announcedBase = nullptr;
    CVovidString m_systemId;
    CQnDOMException m_error;
    U16 m_documentUri;
    std::vector<CWynDocParserBaseImpl*> m_parsers;
    std::vector<U16> m_bases;
    std::vector<U16> m_publicIds;  // beside m_bases
    std::vector<U16> m_referenceBases;
    std::vector<U16> m_open;  // general entities being expanded
    DtdFacts m_facts;
    std::vector<bool> m_referenceIsParameter;  // beside m_referenceBases
    int m_openParameterEntities = 0;           // replacement texts of those being read
    std::unordered_map<const DtdFacts::Entity*, long long> m_expandedSizes;
    const bool m_doctypeMarkup;  // the DTD's comments and instructions go to the handler
    const bool m_readExternalGeneral, m_readExternalDtd;
    bool m_hasExternalSubset = false, m_sawPEReference = false;
    bool m_inDoctype = false, m_inExternalSubset = false, m_inAttribute = false,
         m_inDefault = false, m_inDeclaration = false;
    U16 m_externalDtd, m_externalDtdPublicId;
    U16 m_attlistElement;
    DtdFacts::Attribute m_attDef;
    DeclKind m_declaring = kNone;
    DtdFacts::Entity m_decl;
    U16 m_element, m_attrName, m_attrValue, m_text;
    std::vector<CVovidString> m_openNames;  // names of the open elements, innermost last
    CVovidString m_recentNames[128];        // see sharedName
    static constexpr std::size_t kSharedValueUnits = 32;
    struct RecentValue {
        CVovidString value;
        IMemString* alloc = nullptr;  // where value was made
    };
    RecentValue m_recentValues[128];  // see madeValue
    std::unordered_set<U16> m_seen;  // attribute names of the start tag
    CVovidString m_piTarget;
    AttributeList m_attributes;
    NamespaceDeclList m_namespaces;
};

}  // namespace

// ---------------------------------------------------------------------------
// StringFactory

char* StringFactory::stringToCharPtr(const CVovidString& s) {
    std::string narrow;
    try {
        narrow = plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpAcp);
    } catch (...) {
        narrow.clear();
    }
    char* out = new char[narrow.size() + 1];
    std::memcpy(out, narrow.c_str(), narrow.size() + 1);
    return out;
}

CVovidString* StringFactory::createString(const char* text) {
    const U16 wide = text ? plat::to_utf16(text, plat::kCpAcp) : U16();
    return new CVovidString(vs(wide));
}

bool StringFactory::isWhitespaceString(const CVovidString& s) {
    for (unsigned long i = 0; i < s.length(); ++i)
        if (!isWs(s.getBuffer()[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Exceptions

CVovidString ModifiedSAXException::getMessage() const {
    if (!m_message.isEmpty() || !m_hasException) return m_message;
    return m_exception.Description();
}

// ---------------------------------------------------------------------------
// AttributeList

namespace {
CVovidString at(const std::vector<CVovidString>& v, int i) {
    if (i < 0 || i >= static_cast<int>(v.size())) return CVovidString(g_pETC_MemMngMalloc);
    return v[static_cast<std::size_t>(i)];
}
int firstIndex(const std::vector<CVovidString>& v, const CVovidString& key) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == key) return static_cast<int>(i);
    return -1;
}
}  // namespace

int AttributeList::indexOf(const CVovidString& name) const {
    return firstIndex(m_names, name);
}
void AttributeList::addAttribute(const CVovidString& name, const CVovidString& type,
                                 const CVovidString& value) {
    m_names.push_back(name);
    m_types.push_back(type);
    m_values.push_back(value);
}
void AttributeList::resetAttribute(const CVovidString& name, const CVovidString& type,
                                   const CVovidString& value) {
    const int i = indexOf(name);
    if (i < 0) return addAttribute(name, type, value);
    m_types[static_cast<std::size_t>(i)] = type;
    m_values[static_cast<std::size_t>(i)] = value;
}
void AttributeList::removeAttribute(const CVovidString& name) {
    const int i = indexOf(name);
    if (i < 0) return;
    m_names.erase(m_names.begin() + i);
    m_types.erase(m_types.begin() + i);
    m_values.erase(m_values.begin() + i);
}
void AttributeList::clear() {
    m_names.clear();
    m_types.clear();
    m_values.clear();
}
CVovidString AttributeList::getName(int i) const {
    return at(m_names, i);
}
CVovidString AttributeList::getType(int i) const {
    return at(m_types, i);
}
CVovidString AttributeList::getValue(int i) const {
    return at(m_values, i);
}
CVovidString AttributeList::getType(const CVovidString& name) const {
    return at(m_types, indexOf(name));
}
CVovidString AttributeList::getValue(const CVovidString& name) const {
    return at(m_values, indexOf(name));
}

// ---------------------------------------------------------------------------
// NamespaceDeclList

void NamespaceDeclList::addNamespaceDecl(const CVovidString& prefix, const CVovidString& uri) {
    m_prefixes.push_back(prefix);
    m_uris.push_back(uri);
}
void NamespaceDeclList::resetNamespaceDecl(const CVovidString& prefix, const CVovidString& uri) {
    const int i = firstIndex(m_prefixes, prefix);
    if (i < 0) return addNamespaceDecl(prefix, uri);
    m_uris[static_cast<std::size_t>(i)] = uri;
}
void NamespaceDeclList::removeNamespaceDecl(const CVovidString& prefix) {
    const int i = firstIndex(m_prefixes, prefix);
    if (i < 0) return;
    m_prefixes.erase(m_prefixes.begin() + i);
    m_uris.erase(m_uris.begin() + i);
}
void NamespaceDeclList::clear() {
    m_prefixes.clear();
    m_uris.clear();
}
CVovidString NamespaceDeclList::getPrefix(int i) const {
    return at(m_prefixes, i);
}
CVovidString NamespaceDeclList::getNamespaceUri(int i) const {
    return at(m_uris, i);
}
CVovidString NamespaceDeclList::getNamespaceUri(const CVovidString& prefix) const {
    return at(m_uris, firstIndex(m_prefixes, prefix));
}

// ---------------------------------------------------------------------------
// Input source and driver

bool ModifiedInputSource::isAbsolute(const CVovidString& id) {
    const int scheme = id.find(u"://");
    return scheme > 0 || (id.length() > 0 && id.getBuffer()[0] == u'/');
}

namespace {

// A relative path (UTF-8) made absolute against the current folder, whose
// name stays the bytes it is, UTF-8 or not; "." and ".." resolved by name.
// Empty when the folder cannot be read.
std::string absolutePathBytes(const CVovidString& relative) {
    return plat::path::make_absolute(
        plat::from_utf16(U16View(relative.getBuffer(), relative.length()), plat::kCpUtf8));
}

}  // namespace

CVovidString ModifiedInputSource::relativeToAbsolute(const CVovidString& id) {
    const std::string path = absolutePathBytes(id);
    return path.empty() ? id : localPathText(path);
}

ModifiedInputSource::ModifiedInputSource(const CVovidString& systemId)
    : m_systemId(isAbsolute(systemId) ? systemId : relativeToAbsolute(systemId)) {}

CVovidString ModifiedSAXParser::toEscapedURI(const CVovidString& id) {
    U16 s = str(id);
    if (s.find(u"://") == U16::npos && s.rfind(u"file:", 0) != 0) {
        // A path: a relative one is taken in the current folder, whose name
        // is escaped byte by byte (it need not be UTF-8).
        if (!s.empty() && s[0] == u'/') return localPathUri(plat::from_utf16(s, plat::kCpUtf8));
        const std::string path = absolutePathBytes(id);
        if (!path.empty()) return localPathUri(path);
        return CXmlUtility::toEscapedUri(vs(u"file://" + s));
    }
    return CXmlUtility::toEscapedUriKeepingEscapes(vs(s));
}

void ModifiedSAXParser::run(const CVovidString* text, const CVovidString& uri) {
    if (m_handler == nullptr)
        throw ModifiedSAXParseException(vs(u"Handler must be set before calling parse() method."));
    const auto open = [&] {
        return CAdminObject<CWynXmlStreamReader>(
            text ? static_cast<CWynXmlStreamReader*>(new CWynXmlStringReader(*text))
                 : openReader(str(uri)));
    };
    if (m_validate) {
        // The DOM library's validating handler reads the document first: its
        // first validity (or well-formedness) error ends the parse as a
        // parse error, before the handler has seen any event.
        std::string why;
        const ValidateEntry validate = validateEntry(why);
        if (validate == nullptr)
            return m_handler->fatalError(
                ModifiedSAXParseException(vs(u"The validating reader could not be loaded: " +
                                             plat::to_utf16(why, plat::kCpUtf8))));
        CQnDOMException error;
        const U16 name = str(uri);
        ValidationRun pass;
        pass.external = domExternalFiles(m_externalFiles);
        pass.uri = &name;
        pass.error = &error;
        try {
            CAdminObject<CWynXmlStreamReader> reader = open();
            pass.reader = &reader;
            validate(&pass);
        } catch (const CQnDOMException& e) {
            error = e;
        }
        if (error.IsError()) return m_handler->fatalError(ModifiedSAXParseException(error));
    }
    SaxEventAdapter adapter(m_handler, str(uri), m_externalFiles);
    CAdminObject<CWynXmlStreamReader> reader = open();
    adapter.run(reader);
}

void ModifiedSAXParser::parse(const CVovidString& systemId) {
    run(nullptr, toEscapedURI(systemId));
}

void ModifiedSAXParser::parse(ModifiedInputSource* source) {
    if (source->getCharacterStream() != nullptr) {
        run(source->getCharacterStream(), CVovidString(g_pETC_MemMngMalloc));
    } else {
        run(nullptr, toEscapedURI(source->getSystemId()));
    }
}

}  // namespace RAVAZ
