// The document loader's event handler: turns the parser's events into the nodes of a
// document, with the DTD collected into a CWynLoadDtd, attribute defaults, namespaces,
// entity expansion by nested parsers, the well-formedness rules that need the declarations,
// and validation while loading.
#pragma once

#include <atomic>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dtdfill.h"
#include "dtdmodel.h"
#include "markscan/parser.h"
#include "xmltree/document.h"

namespace RAVAZ {

class CWynDomBuildHandler : public CWynXmlDocParseEventHandler {
  public:
    struct Options {
        bool validate = false;
        int external = 3;   // 0 no external file, 1 general entities, 2 DTD and parameter
                            // entities, 3 all
        int buildMode = 1;  // 0 expansion in place, 1 inside reference nodes, 2 empty refs
        bool namespaces = true;
        CXmlFileSystem* fileSystem = nullptr;  // serves external entities when set
    };

    CWynDomBuildHandler(CWynDocument* document, const Options& options);
    ~CWynDomBuildHandler() override;

    // A flag another thread may set to stop the parse (it stays the caller's).
    void setAbortFlag(std::atomic<bool>* flag) { m_abortFlag = flag; }

    // Parses the document from the reader; uri is its absolute system id (may be empty).
    // Returns the first error (no error when the load succeeded).
    CQnDOMException run(CAdminObject<CWynXmlStreamReader>& reader, const U16& uri);

    const MemManager* getAllocInfo() const override;

    void Flush() override {}
    void OnEndDocument(int success) override;
    void OnFindVersion(CVovidString& v) override;
    void OnFindEncoding(CVovidString& v) override;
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

  private:
    struct Frame {
        CWynDocParserBaseImpl* parser;
        U16 uri;
        bool ownResource;
    };
    // An entity referred to in the DTD whose replacement text is being read.
    struct RefFrame {
        U16 name;
        bool parameter;
    };
    struct Pending {
        U16 name, value;
        CWynAttr* node;
        bool specified;
    };
    struct ElementState {
        const DtdElementDecl* decl;
        std::vector<int> states;
        bool sawContent;
        size_t bindings;
    };

    void fail(unsigned short code);
    void fail(const CQnDOMException& e);
    void invalid(unsigned short code);
    // True once the parse has an error; an abort asked for from another thread becomes the
    // error 0x1101 here, on the parse's own thread.
    bool stopped() {
        if (m_abortFlag && m_abortFlag->load(std::memory_order_acquire) && !m_error.IsError())
            fail(0x1101);
        return m_error.IsError();
    }
    bool runParser(CAdminObject<CWynXmlStreamReader>& reader, int entityType, const U16& uri,
                   bool ownResource);
    // The parser reading the current entity; every parser of the load is part of the
    // document's parse and draws on its budget (limits and units expanded).
    CWynDocParserBaseImpl* readingParser() const;
    U16 currentBase() const;
    U16 resolve(const U16& base, const U16& systemId) const;
    bool externallyDeclaredNow() const;
    bool inInternalSubset() const;
    bool undeclaredIsFatal() const;
    const DtdEntityDecl* lookupGeneral(const U16& name, bool inAttribute);
    bool readExternalText(const U16& uri, U16& out);
    CWynXmlStreamReader* openReader(const U16& uri) const;
    void expandInAttribute(const DtdEntityDecl* e, int depth);
    long long expandedSize(const DtdEntityDecl* e, int depth);
    void flushText();
    void noteCharacterData(const U16& text, bool cdata);
    void childElementStarts(const U16& name);
    void checkAttributeValue(const DtdAttDef& def, const U16& value, bool inUse);
    void finishStartTag();
    void resolveNamespaces(CWynElement* element);
    void finishDtd();
    void buildDoctypeMaps();
    void appendNode(CWynNode* node);
    CVovidString vs(const U16& s) const;
    CVovidString intern(const U16& s);
    // Hands a DTD event on to the DTD tree's filler; its refusal ends the load.
    template <class F>
    void toTree(F event);

    CWynDocument* m_doc;
    std::atomic<bool>* m_abortFlag = nullptr;
    Options m_opt;
    CQnDOMException m_error;
    std::vector<Frame> m_frames;
    std::vector<U16> m_bases;
    std::vector<RefFrame> m_refs;
    std::vector<U16> m_openGeneral;  // general entities being expanded in content
    CWynLoadDtd* m_dtd = nullptr;
    std::unordered_map<U16, CVovidString> m_names;

    // Document side.
    CWynNode* m_current = nullptr;
    U16 m_text;
    bool m_rootSeen = false;
    bool m_inAttribute = false;
    bool m_inDoctype = false;
    bool m_inExternalSubset = false;
    bool m_hasExternalSubset = false;
    bool m_sawPEReference = false;
    bool m_skippedExternal = false;
    int m_standalone = 0;  // 1 yes, 2 no
    U16 m_doctypeName, m_doctypeSystem, m_doctypePublic;
    bool m_hasDoctype = false;
    U16 m_piTarget;
    CWynElement* m_element = nullptr;
    std::vector<Pending> m_attrs;
    U16 m_attrName, m_attrValue;
    std::vector<ElementState> m_stack;
    std::vector<std::pair<U16, U16>> m_bindings;
    std::unordered_set<U16> m_ids;
    std::vector<U16> m_idrefs;
    int m_entityDepth = 0;
    std::unordered_map<const DtdEntityDecl*, long long> m_expandedSizes;

    // DTD side: the document's DTD tree and the filler that builds it from the events.
    CDtdTree m_tree;
    DtdTreeFiller* m_filler = nullptr;
};

}  // namespace RAVAZ
