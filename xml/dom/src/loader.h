// The DOM build handler: the document parse-event handler's checked stream of events turned
// into the nodes of a document (elements, attributes with their DTD defaults and namespace
// names, text, CDATA sections, comments, processing instructions, entity references, the
// document type with its entities and notations) and the document's XML-declaration
// properties.
#pragma once

#include <string>
#include <vector>

#include "u16table.h"
#include "xmltree/document.h"
#include "xmltree/parsehandler.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

using U16 = std::u16string;

class CWynDomBuildHandler : public CWynXmlParseEventHandler {
  public:
    struct Options : CWynXmlParseEventHandler::Options {
        int buildMode = 1;  // 0 expansion in place, 1 inside reference nodes, 2 empty refs
    };

    CWynDomBuildHandler(CWynDocument* document, const Options& options);
    ~CWynDomBuildHandler() override;

    // Parses the document the source id names, through the parser the id makes, into the
    // (empty) document. Returns the first error (no error when the load succeeded).
    CQnDOMException run(const CXmlSystemId& source);

    const MemManager* getAllocInfo() const override;

    void OnDetectContentType(CVovidString& type) override;
    void OnFindVersion(CVovidString& v) override;
    void OnFindEncoding(CVovidString& v) override;
    void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) override;
    void OnFindStandalone(CVovidString& v) override;
    void OnFindRootElementDecl(CVovidString& name) override;
    void OnFindInternalDTD() override;
    void OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) override;
    void OnEndDOCTYPE() override;
    void OnStartElement(const char16_t* name, int length) override;
    void OnEndElement(const char16_t* name, int length) override;
    void OnEndAttribute() override;
    void OnCloseSTag(const char16_t* name, int length, bool empty) override;
    void OnFindCDataSection(CVovidString& text) override;
    void OnFindComment(CVovidString& text) override;
    void OnFindProcessingInstructionContent(CVovidString& content) override;

  protected:
    void OnStartEntityExpansion(const U16& name, bool skipped) override;
    void OnEndEntityExpansion(const U16& name, bool skipped) override;

  private:
    // An entity reference in content whose expansion is being read.
    struct Expansion {
        CWynNode* parent;
        CWynEntityReference* ref;  // null in build mode 0
        unsigned long before;      // children of parent before the expansion
    };
    struct BuiltAttr {
        CWynAttr* node;
        bool declaration;
    };

    void buildDoctypeMaps();
    void appendNode(CWynNode* node);
    // Appends the character data the base moved at the last markup event as a text node.
    void emitText();
    CVovidString vs(const U16& s) const;
    CVovidString intern(const U16& s);
    CVovidString internInTable(const U16& s);
    // The value of a text node or an attribute: a short one that repeats a recent one of
    // the same text shares its string.
    CVovidString shared(const U16& s);

    CWynDocument* m_doc;
    int m_buildMode;
    U16Table<CVovidString> m_names;
    static constexpr std::size_t kLastNames = 256;
    CVovidString m_lastNames[kLastNames];
    // Recent short values, one per slot of their hash (so never more than kSharedSlots).
    static constexpr std::size_t kSharedSlots = 1024;
    std::vector<CVovidString> m_shared;
    // Entities whose document-type node needs no copy of an expansion (it holds one, or the
    // document type has none): their expansions skip the lookup.
    U16Table<bool> m_settledEntities;
    CWynNode* m_current = nullptr;
    CWynElement* m_element = nullptr;
    CWynDocumentType* m_doctype = nullptr;  // made at the DOCTYPE's root element name
    CWynNode* m_ownerElement = nullptr;
    std::vector<BuiltAttr> m_attrNodes;
    std::vector<Expansion> m_expansions;
};

}  // namespace RAVAZ
