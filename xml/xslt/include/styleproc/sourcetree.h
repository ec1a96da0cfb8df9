// The handler that turns the events of a source document into a tree
// (StylesheetNode and its kinds): names interned in the given NameTable,
// document-order numbers from documentBase + 1 on, the ID value of each
// element (its first attribute of declared type ID), xml:space, unparsed
// entities, and the sibling-group numbers once the document is complete.
//
// Text outside the document element never becomes a node. Adjacent
// character events merge into one text node; a merged text that is all
// white space is dropped when the white-space rules strip its element.
//
// The builder never frees the tree: the caller of getRoot owns it, also
// after a failed parse (an undeclared prefix ends it with XSLTException 8205;
// a parse error with the ModifiedSAXParseException given to fatalError).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "styleproc/exception.h"
#include "styleproc/nodes.h"
#include "styleproc/sax.h"

namespace RAVAZ {

// The stylesheet's xsl:strip-space and xsl:preserve-space rules.
class STYLEPROC_API WhitespaceRules {
  public:
    // True when white-space-only text directly in `element` is dropped.
    virtual bool stripText(const ElementNode* element) const = 0;

  protected:
    ~WhitespaceRules() = default;
};

class STYLEPROC_API SourceTreeBuilder final : public ModifiedSAXHandler {
  public:
    SourceTreeBuilder();
    ~SourceTreeBuilder();

    void setNameTable(NameTable* table) { m_names = table; }
    void setWhitespaceRules(const WhitespaceRules* rules) { m_rules = rules; }
    void setDocumentBase(int base) { m_documentBase = base; }
    RootNode* getRoot() const { return m_root; }
    // A copy of the last 8205 that an element name raised, or null.
    const XSLTException* savedException() const { return m_saved.get(); }

    void notationDecl(CVovidString&, CVovidString&, CVovidString&) override {}
    void unparsedEntityDecl(CVovidString& name, CVovidString& publicId, CVovidString& systemId,
                            CVovidString& notation) override;
    void setDocumentLocator(Locator* locator) override { m_locator = locator; }
    void startDocument() override;
    void endDocument() override;
    void startElement(CVovidString& name, AttributeList& attributes,
                      NamespaceDeclList& namespaces) override;
    void endElement(CVovidString& name) override;
    void characters(CVovidString& text) override;
    void takeCharacters(CVovidString&& text) override;
    void ignorableWhitespace(CVovidString&) override {}
    void processingInstruction(CVovidString& target, CVovidString& data) override;
    void warning(ModifiedSAXParseException) override {}
    void error(ModifiedSAXParseException) override {}
    void fatalError(ModifiedSAXParseException e) override { throw e; }
    void comment(CVovidString& text) override;
    IMemString* valueAllocator() override;

  private:
    void flushText();
    void append(StylesheetNode* node);
    std::uint32_t nextOrder() { return ++m_root->orderCounter; }
    CVovidString systemId() const;
    // A copy of n units at p in the tree's own text memory.
    CVovidString keep(const char16_t* p, std::size_t n) const;
    // s itself where it is already made there (the parser made it on
    // valueAllocator()), else a copy there.
    CVovidString keep(const CVovidString& s) const;
    // True when s is made in the tree's own text memory already.
    bool isKept(const CVovidString& s) const;
    const CVovidString* boundUri(const ElementNode* element, std::u16string_view prefix);
    ExpandedName internName(std::u16string_view local, const CVovidString* uri,
                            std::u16string_view prefix);
    // The name table's string for s, through a small cache of the names met
    // lately: a document repeats few names, and comparing one with a cached
    // string costs less than hashing it.
    CVovidString internRecent(std::u16string_view s);

    NameTable* m_names = nullptr;
    const WhitespaceRules* m_rules = nullptr;
    int m_documentBase = 0;
    RootNode* m_root = nullptr;
    StylesheetNode* m_current = nullptr;
    int m_siblingGroups = 0;  // child rings numbered so far
    Locator* m_locator = nullptr;
    std::unique_ptr<XSLTException> m_saved;
    // Character data not yet made a node: the text of a single event as it
    // came, or the collected text of several.
    CVovidString m_single;
    std::u16string m_text;
    CVovidString m_xmlUri;
    struct RecentName {
        CVovidString name;
        bool filled = false;
    };
    RecentName m_recent[128];
    // The expanded names of element names met lately. The parser's adapter
    // hands a repeated name on as the same string, so one is known again by
    // its buffer (held here, so that the buffer is not used anew) and the
    // bindings in scope (held by the tree's elements while it is built).
    struct RecentElementName {
        CVovidString qname;
        const NamespaceBindings* scope = nullptr;
        ExpandedName name;
    };
    RecentElementName m_recentElementNames[64];
};

// Parses a document (path or URI) into a new tree over `table`; the caller
// owns the root. `externalFiles` says which external files are read
// (ModifiedSAXParser::ExternalFiles). Errors: ModifiedSAXParseException,
// XSLTException.
STYLEPROC_API RootNode* buildSourceTree(const CVovidString& systemId, NameTable& table,
                                        const WhitespaceRules* rules = nullptr,
                                        int externalFiles = ModifiedSAXParser::kExternalAll);
// The same for a document given as text.
STYLEPROC_API RootNode* buildSourceTreeFromText(
    const CVovidString& text, NameTable& table, const WhitespaceRules* rules = nullptr,
    int externalFiles = ModifiedSAXParser::kExternalAll);

}  // namespace RAVAZ
