// The document parse-event handler: turns the parser's document events into a checked,
// consistent stream of state that a derived handler turns into output (a DOM tree, a
// source tree of the XSLT processor, SAX events).
//
// What it does for every derived handler:
// - collects the DOCTYPE and the external subset into the document's DTD tree and compiles
//   the declarations in force;
// - attribute handling: repeated attributes, normalisation of values by declared type, and
//   the attributes the DTD defaults for an element, replayed at the end of the start tag as
//   ordinary OnStartAttribute / OnFindAttributeValue / OnEndAttribute calls (with
//   m_addingDefaults set) after the written ones;
// - namespaces (unless SetDisableNamespace): declarations with their scopes, the reserved
//   prefixes, the namespace of the element and of every prefixed attribute, unique
//   expanded attribute names;
// - general-entity references, expanded by nested parsers that report into this same
//   handler, with the well-formedness rules the parser leaves to the owner of the
//   declarations (undeclared, recursive, standalone, unparsed and external entities);
// - validation while loading, and error positions of the innermost external entity.
//
// A derived handler overrides the events it needs, calls this class's version first and
// then reads the protected fields listed under "Results for derived handlers". Problems
// are not thrown out of events: the first one becomes the parse's error (ParseDocument
// returns it) and stops every parser; only exhausted memory is thrown (0x1102).
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "markscan/parser.h"
#include "xmltree/dtdtree.h"
#include "xmltree/export.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

class DtdTreeFiller;
class CXmlEntityNamespace;
class CWynLoadDtd;
struct DtdElementDecl;
struct DtdEntityDecl;
struct DtdAttDef;

class XMLTREE_API CWynXmlParseEventHandler : public CWynXmlDocParseEventHandler {
  public:
    using U16 = std::u16string;

    struct Options {
        bool validate = false;
        int external = 3;  // 0 no external file, 1 general entities, 2 DTD and parameter
                           // entities, 3 all
        bool namespaces = true;
        CXmlFileSystem* fileSystem = nullptr;  // serves external entities when set
        // The caller's entity namespace (it stays the caller's), used for the parse in
        // place of one of its own: its look-ups give the ids external entities are read
        // through.
        CXmlEntityNamespace* entityNamespace = nullptr;
    };

    explicit CWynXmlParseEventHandler(const Options& options);
    ~CWynXmlParseEventHandler() override;

    // Namespace processing; set before the parse.
    void SetDisableNamespace(bool off) { m_namespacesDisabled = off; }
    // The parse's options (validation, external files, namespaces, file system), for a
    // handler made before they were known; set before the parse.
    void SetParseOptions(const Options& options) {
        m_opt = options;
        m_namespacesDisabled = !options.namespaces;
    }
    bool IsDisableNamespace() const { return m_namespacesDisabled; }

    // A flag another thread may set to stop the parse (it stays the caller's).
    void setAbortFlag(std::atomic<bool>* flag) { m_abortFlag = flag; }

    // Parses a document from the reader; uri is its absolute system id (may be empty).
    // Returns the first error, or no error when the document is well-formed (and valid when
    // validating). One handler parses one document: a second ParseDocument returns 0x114B
    // and reads nothing.
    CQnDOMException ParseDocument(CAdminObject<CWynXmlStreamReader>& reader, const U16& uri);
    // Parses the document a system id names through the parser the id makes (a file, URL,
    // stream or file-system id, or a text in memory); the id is the first entry of the
    // load's entity namespace when it has a location of its own.
    CQnDOMException ParseDocument(const CXmlSystemId& source);
    // The parse control of the handler interface: parses the document source names with
    // the given validation (1 validates), external files (expansion: 0 none, 1 general
    // entities, 2 the DTD and parameter entities, 3 all) and the caller's entity namespace
    // (may be null). With a sink and not synchronous the parse runs on a worker thread of
    // the handler and false comes back at once; the sink hears of the end (OnThreadStart
    // before the parse, OnThreadEnd last), and IsProcessFinished answers false until then.
    // Otherwise the parse runs here, the sink (when given) hears of its end, and true comes
    // back, or the parse's error is thrown. Like ParseDocument it reads one document: a
    // second start answers 0x114B.
    bool StartParse(CXmlSystemId& source, DocumentEvents* sink, CXmlEntityNamespace* entities,
                    EnumXmlValidation validation, EnumXmlEntRefExpansion expansion,
                    bool synchronous) override;
    bool IsProcessFinished() override { return !m_working.load(std::memory_order_acquire); }

    void Abort() override;
    // e takes the position of the resource being read (its decoded system id, public id,
    // line and column); nothing when no parse runs.
    void SetErrorPosition(CQnDOMException& e) override;
    void Flush() override {}
    void OnEndDocument(int success) override;
    void OnFindVersion(CVovidString& v) override;
    void OnFindEncoding(CVovidString& v) override;
    // The encoding the reader found: the external subset's goes to its subset in the tree.
    void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) override;
    void OnFindStandalone(CVovidString& v) override;
    void OnStartElement(const char16_t* name, int length) override;
    void OnEndElement(const char16_t* name, int length) override;
    void OnStartAttribute(const char16_t* name, int length) override;
    void OnEndAttribute() override;
    void OnFindAttributeValue(const char16_t* chars, int length) override;
    void OnFindText(const char16_t* chars, int length) override;
    void OnFindCDataSection(CVovidString& text) override;
    void OnFindEntityReference(CVovidString& name) override;
    void OnCloseSTag(const char16_t* name, int length, bool empty) override;
    void OnError(const CQnDOMException& e) override;
    void OnStartComment() override;
    void OnFindComment(CVovidString& text) override;
    void OnEndComment() override;
    void OnStartDOCTYPE() override;
    void OnEndDOCTYPE() override;
    void OnFindRootElementDecl(CVovidString& name) override;
    void OnFindInternalDTD() override;
    void OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) override;
    void OnFindCharacterReference(const char16_t* chars) override;
    void OnFindProcessingInstructionTarget(CVovidString& target) override;
    void OnFindProcessingInstructionContent(CVovidString& content) override;
    void OnStartElementDeclaration() override;
    void OnEndElementDeclaration() override;
    void OnFindElementName(CVovidString& name) override;
    void OnFindElementContentName(H::EnumDtdElementContent kind) override;
    void OnFindElementContentChild(H::EnumDtdElementChild) override;
    void OnFindElementContentChild(CVovidString& name) override;
    void OnFindOrder(H::EnumDtdOrder order) override;
    void OnFindOccurs(H::EnumDtdOccurs occurs) override;
    void OnStartGroup() override;
    void OnEndGroup() override;
    void OnStartAttlistDeclaration() override;
    void OnEndAttlistDeclaration() override;
    void OnFindAttlistDeclarationElementName(CVovidString& name) override;
    void OnStartAttributeDeclaration() override;
    void OnEndAttributeDeclaration() override;
    void OnFindAttributeName(CVovidString& name) override;
    void OnFindAttributeType(CVovidString& token) override;
    void OnFindAttributeType(H::EnumDtdAttributeType type) override;
    void OnStartAttributeDefaultValue() override;
    void OnEndAttributeDefaultValue() override;
    void OnFindAttributeDefaultValue(CVovidString& chunk) override;
    void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault kind) override;
    void OnFindAttributeDefaultValueFixed(CVovidString& chunk) override;
    void OnFindNOTATIONDeclaredName(CVovidString& name) override;
    void OnStartParamEntityDeclaration() override;
    void OnEndParamEntityDeclaration() override;
    void OnFindParamEntityDeclarationName(CVovidString& name) override;
    void OnFindEntityLiteral(CVovidString& text) override;
    void OnStartGeneralEntityDeclaration() override;
    void OnEndGeneralEntityDeclaration() override;
    void OnFindGeneralEntityDeclarationName(CVovidString& name) override;
    void OnFindExternalID(H::EnumDtdExternalID kind) override;
    void OnFindPublicLiteral(CVovidString& text) override;
    void OnFindSystemLiteral(CVovidString& text) override;
    void OnFindNDATADeclaredName(CVovidString& name) override;
    void OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) override;
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override;
    void OnEndReferenceLiteral() override;
    void OnStartNotationDeclaration() override;
    void OnEndNotationDeclaration() override;
    void OnFindNotationName(CVovidString& name) override;
    void OnStartConditionalSection() override;
    void OnEndConditionalSection() override;
    void OnFindConditionalKeyword(H::EnumDtdConditionalKeyword keyword) override;
    void OnFindConditionalContentStart() override;
    void OnFindConditionalContent(CVovidString& text) override;
    void OnStartDTD() override;
    void OnEndDTD() override;
    void OnStartTextDeclaration() override;
    void OnEndTextDeclaration() override;

    // Position of the innermost entity read from its own resource (the document's when no
    // external entity is open): line, column, absolute system id (as a URI, and with its
    // escapes decoded) and public id. Errors of the parse carry the decoded id.
    int getLineNumber() const;
    int getColumnNumber() const;
    CVovidString getSystemId() const;
    CVovidString getSystemIdDecoded() const;
    CVovidString getPublicId() const;
    // The id of the innermost external general entity being read, or an empty id.
    CXmlSystemId GetExternalGeneralEntityXmlSystemId() const;
    // The entity namespace of the parse: the document, its external subset and the general
    // entities the subsets declare, each with the id it is read through.
    CXmlEntityNamespace* GetEntityNamespace() const;

  protected:
    // A general entity in content is about to be expanded (OnStartEntityExpansion, after the
    // reference passed its checks and the text before it was moved to m_textBefore) or was
    // expanded or skipped (OnEndEntityExpansion, the expansion's trailing text moved to
    // m_textBefore). Nested events of the expansion come between the two. skipped is true
    // when the entity is not read (an external entity the options leave out, or an
    // undeclared one that is not an error).
    virtual void OnStartEntityExpansion(const U16& name, bool skipped);
    virtual void OnEndEntityExpansion(const U16& name, bool skipped);

    // True once the parse has an error; an abort asked for from another thread becomes the
    // error 0x1101 here, on the parse's own thread.
    bool stopped() {
        if (!m_error.IsError() && (m_abortRequested.load(std::memory_order_acquire) ||
                                   (m_abortFlag && m_abortFlag->load(std::memory_order_acquire))))
            fail(0x1101);
        return m_error.IsError();
    }
    // Records the parse's first error (with the position of the innermost external entity)
    // and stops every parser.
    void fail(unsigned short code);
    void fail(const CQnDOMException& e);
    // True while the document entity itself is read outside the DOCTYPE (the XML
    // declaration's properties belong to it alone).
    bool readingDocumentEntity() const { return m_frames.size() == 1 && !m_inDoctype; }
    // True inside an element (character data outside the root element is dropped).
    bool insideElement() const { return !m_stack.empty(); }

    // Results for derived handlers.
    Options m_opt;
    bool m_namespacesDisabled = false;
    int m_standalone = 0;  // 0 none declared, 1 yes, 2 no
    bool m_newerVersion = false;  // the document declared a version other than 1.0
    bool m_inDoctype = false;
    bool m_inAttribute = false;
    U16 m_doctypeName, m_doctypeSystem, m_doctypePublic;
    bool m_hasInternalSubset = false;
    bool m_hasExternalSubset = false;
    CDtdTree m_dtdTree;            // the document's DTD tree (set by OnStartDOCTYPE)
    CWynLoadDtd* m_dtd = nullptr;  // its declarations in force, from the end of the DOCTYPE
    U16 m_elementName;             // the element whose start tag is being read
    U16 m_attrQName;               // the current attribute
    U16 m_attrValue;               // its finished value (at OnEndAttribute)
    bool m_attrHasDtdDefault = false;
    U16 m_attrDtdDefault;
    bool m_addingDefaults = false;  // OnCloseSTag replays the DTD's defaulted attributes
    bool m_attrIsNsDecl = false;    // the current attribute declares a namespace
    int m_attrType = 1;             // declared type of the current attribute (1 CDATA)
    // At OnCloseSTag: the element's namespace name and, for the prefixed attributes that
    // are not declarations, their positions among the start tag's attributes (written
    // ones, then defaulted ones) and their namespace names.
    U16 m_elementNamespace;
    std::vector<int> m_prefixedAttrIndexes;
    std::vector<U16> m_prefixedAttrNamespaces;
    U16 m_piTarget;
    // Character data is collected since the last markup event; every markup event moves it
    // into m_textBefore (validated), where the derived handler takes it.
    U16 m_text;
    U16 m_textBefore;
    // Set with m_textBefore when validating: the text is white space in element content.
    bool m_textBeforeIgnorable = false;

    // Moves the collected character data into m_textBefore, validating it.
    void moveText();

  private:
    struct Frame {
        CWynDocParserBaseImpl* parser;
        U16 uri;
        bool ownResource;
        CXmlSystemId id;  // empty for text in memory
    };
    // The innermost frame read from its own resource, or null.
    const Frame* innermostResource() const;
    static CVovidString decodedUri(const U16& uri);
    static CVovidString publicIdOf(const Frame& f);
    // An entity referred to in the DTD whose replacement text is being read.
    struct RefFrame {
        U16 name;
        bool parameter;
    };
    struct Pending {
        U16 name, value;
        bool specified;
    };
    struct ElementState {
        const DtdElementDecl* decl;
        std::vector<int> states;
        size_t bindings;
    };

    void invalid(unsigned short code);
    bool runParser(CAdminObject<CWynXmlStreamReader>& reader, int entityType, const U16& uri,
                   bool ownResource);
    bool runParser(CAdminObject<CWynDocParserBaseImpl>& parser, const U16& uri, bool ownResource,
                   const CXmlSystemId& id);
    bool runEntity(const CXmlSystemId& id, bool ownResource);
    // A document parse: run reads the document entity, source (may be empty) is its id.
    template <class Run>
    CQnDOMException parseDocument(const U16& uri, const CXmlSystemId& source, Run run);
    CXmlSystemId fileId(const U16& publicId, const U16& systemId, const CXmlSystemId& declaring,
                        CXmlSystemId::EnumXmlEntityType type) const;
    void registerEntities(const CXmlSystemId& subset);
    CXmlSystemId externalEntityId(const DtdEntityDecl* e);
    // The parser reading the current entity; every parser of the load is part of the
    // document's parse and draws on its budget (limits and units expanded).
    CWynDocParserBaseImpl* readingParser() const;
    // The limits of the parse, and the charge of units an attribute value's references
    // expand to. A parser this handler did not start (another id's, driving it directly)
    // is not known here: the default limits hold then, on units counted by the handler.
    const XmlParseLimits& parseLimits() const;
    void chargeExpansion(long long units);
    U16 currentBase() const;
    bool externallyDeclaredNow() const;
    bool undeclaredIsFatal() const;
    const DtdEntityDecl* lookupGeneral(const U16& name);
    void expandInAttribute(const DtdEntityDecl* e, int depth);
    long long expandedSize(const DtdEntityDecl* e, int depth);
    void noteCharacterData(const U16& text, bool cdata);
    void noteMarkupInContent();
    void childElementStarts(const U16& name, const DtdElementDecl* decl);
    void checkAttributeValue(const DtdAttDef& def, const U16& value, bool inUse);
    // The checks and the ID and IDREF records of a value the element carries, written or
    // defaulted.
    void validateValue(const DtdAttDef& def, const U16& value);
    // Whether the start tag gave (or defaulted) an attribute of that name already: a scan of
    // the few a start tag usually has, a hash set of the names past that.
    bool attributeGiven(const U16& name) const;
    void appendAttributeText(const char16_t* chars, int length);
    void addDefaults();
    void resolveNamespaces();
    bool bindDeclaration();
    void bindPrefix(const U16& prefix, const U16& uri);
    void unbindTo(size_t count);
    void finishDtd();
    // Hands a DTD event on to the DTD tree's filler; its refusal ends the load.
    template <class F>
    void toTree(F event);

    std::atomic<bool>* m_abortFlag = nullptr;
    std::thread m_worker;                // a StartParse on a worker thread
    std::atomic<bool> m_working{false};  // that parse has not ended yet
    std::atomic<bool> m_abortRequested{false};
    CQnDOMException m_error;
    std::vector<Frame> m_frames;
    std::vector<U16> m_bases;
    std::vector<RefFrame> m_refs;
    std::vector<U16> m_openGeneral;  // general entities being expanded
    bool m_rootSeen = false;
    bool m_parseStarted = false;  // ParseDocument has run once
    bool m_hasDoctype = false;
    bool m_inExternalSubset = false;
    bool m_sawPEReference = false;
    std::vector<Pending> m_attrs;
    std::unordered_set<U16> m_attrNames;  // the names in m_attrs, once there are many
    std::vector<ElementState> m_stack;
    // Namespace declarations in scope, outermost first; by prefix, their positions in
    // m_bindings (the last one is in force).
    std::vector<std::pair<U16, U16>> m_bindings;
    std::unordered_map<U16, std::vector<size_t>> m_bindingsByPrefix;
    std::unordered_set<U16> m_ids;
    std::vector<U16> m_idrefs;
    int m_entityDepth = 0;
    std::unordered_map<const DtdEntityDecl*, long long> m_expandedSizes;
    long long m_unitsWithoutParser = 0;
    DtdTreeFiller* m_filler = nullptr;
    CDtdEntityNamespace m_entities;
};

}  // namespace RAVAZ
