// The document node, its XML-declaration record, the view of its DTD that
// the node model needs, and the DOM implementation.
#pragma once

#include <functional>
#include <utility>

#include "xmlbase/encoding.h"
#include "xmlbase/stringlist.h"
#include "xmltree/nodes.h"

namespace RAVAZ {

class CWynDtdTree;

// What the node model asks of a document's DTD: the default attributes of an
// element type, whether an attribute is declared with type ID, and the
// internal subset as DTD text. The DTD model implements it.
class XMLTREE_API CWynDtdLookup : public CBaseObject {
  public:
    ~CWynDtdLookup() override;
    using DefaultFn = std::function<void(const CVovidString& name, const CVovidString& value)>;
    // Calls fn for each active attribute definition of the element type that
    // is #FIXED or has a plain default, in declaration order; false when the
    // element type is not declared.
    virtual bool forEachDefault(const CVovidString& element, const DefaultFn& fn) const = 0;
    virtual bool hasElementDecl(const CVovidString& element) const = 0;
    virtual bool isIdAttribute(const CVovidString& element,
                               const CVovidString& attribute) const = 0;
    virtual CVovidString internalSubsetText() const = 0;
    // The editable DTD tree behind the lookups (null when there is none). The internal
    // subset text (and a save) follows edits of the tree; the other lookups answer the
    // declarations as they were loaded.
    virtual CWynDtdTree* getEditableTree() const { return nullptr; }
};

// The per-document XML-declaration record.
class XMLTREE_API CWynDocumentXmlInfo {
  public:
    CWynDocumentXmlInfo() noexcept = default;
    CWynDocumentXmlInfo(const CWynDocumentXmlInfo&) = delete;
    CWynDocumentXmlInfo& operator=(const CWynDocumentXmlInfo&) = delete;
    ~CWynDocumentXmlInfo();

    // The DTD tree (null when the document has none); setting takes a share.
    CWynDtdLookup* getDtdTree() const noexcept { return dtd_; }
    void setDtdTree(CWynDtdLookup* dtd) noexcept;
    CVovidString getDoctypeSystemId() const { return doctypeSystemId; }
    CVovidString getDoctypePublicId() const { return doctypePublicId; }

    // Plain accessors of the fields below; nothing is checked here (the manager's
    // properties check what callers give). An encoding set by name also sets its type, one
    // set by type its canonical name. The standalone declaration reads "" (none), "yes" or
    // "no"; any other text is taken as none.
    CVovidString GetXmlSystemId() const { return systemId; }
    void SetXmlSystemId(const CVovidString& s) { systemId = s; }
    CVovidString GetXmlVersion() const { return version; }
    void SetXmlVersion(const CVovidString& v) { version = v; }
    CVovidString GetXmlEncoding() const { return encodingName; }
    void SetXmlEncoding(const CVovidString& name, CXmlEncoding::EnumXmlByteOrder order);
    CXmlEncoding::EnumXmlEncodingType GetXmlEncodingType() const {
        return static_cast<CXmlEncoding::EnumXmlEncodingType>(encodingType);
    }
    void SetXmlEncodingType(CXmlEncoding::EnumXmlEncodingType type);
    CVovidString GetXmlStandaloneDecl() const;
    void SetXmlStandaloneDecl(const CVovidString& s);
    bool GetHasInternalDtd() const noexcept { return hasInternalSubset; }
    void SetHasInternalDtd(bool has) noexcept { hasInternalSubset = has; }
    CVovidString getDtdSystemId() const { return doctypeSystemId; }
    void setDtdSystemId(const CVovidString& s) { doctypeSystemId = s; }
    CVovidString getDtdPublicId() const { return doctypePublicId; }
    void setDtdPublicId(const CVovidString& s) { doctypePublicId = s; }
    CWynDocument* getDocument() const noexcept { return document; }
    void setDocument(CWynDocument* d) noexcept { document = d; }

    CWynDocument* document = nullptr;
    CVovidString systemId;
    CVovidString version = CVovidString2(u"1.0");
    CVovidString encodingName;
    int encodingType = 1;  // UTF-8
    int standalone = 0;
    bool hasInternalSubset = false;
    CVovidString doctypeSystemId;
    CVovidString doctypePublicId;

  private:
    CWynDtdLookup* dtd_ = nullptr;
};

// The constant strings the document and DTD layers share, made when the library is loaded:
// 0 "text/xml", 1 "1.0", 2 "#REQUIRED", 3 "#IMPLIED", 4 "#FIXED", 5 "#PCDATA",
// 6 "#Undefined", 7 the namespace name of the prefix xml, 8 that of xmlns declarations,
// 9 U+0018, 10 " ", 11 "lt", 12 "gt", 13 "amp", 14 "apos", 15 "quot", 16 "NORMAL",
// 17 "&#60;", 18 "&#38;", 19 ">", 20 "'", 21 a double quote, 22 ",", 23 "|", 24 "?", 25 "*",
// 26 "+", 27 "&#38;#60;", 28 "&#62;", 29 "&#38;#38;", 30 "&#39;", 31 "&#34;", 32 "systemId",
// 33 "notationName", 34 LF, 35 CR, 36 CR LF.
inline constexpr int kXmlConstStringCount = 37;
XMLTREE_API extern const CVovidString g_xmlConstStrings[kXmlConstStringCount];

// The DOM implementation: the feature test and the two factories that exist
// before any document does.
class XMLTREE_API CWynDOMImplementation : public CBaseObject {
  public:
    bool hasFeature(CVovidString feature, CVovidString version) const;
    DocumentTypeHandle createDocumentType(const CVovidString& qualifiedName,
                                          const CVovidString& publicId,
                                          const CVovidString& systemId);
    DocumentHandle createDocument(const CVovidString& namespaceURI,
                                  const CVovidString& qualifiedName, DocumentTypeHandle& doctype);
};

// Counted handle on an implementation (plain counted-object rule).
class XMLTREE_API DOMImplementation {
  public:
    DOMImplementation() noexcept : p_(nullptr) {}
    explicit DOMImplementation(CWynDOMImplementation* p) noexcept;
    DOMImplementation(const DOMImplementation& other) noexcept;
    DOMImplementation& operator=(const DOMImplementation& other) noexcept;
    ~DOMImplementation();

    static DOMImplementation CreateInstance();
    CWynDOMImplementation* operator->() const noexcept { return p_; }
    CWynDOMImplementation* get() const noexcept { return p_; }
    bool isNull() const noexcept { return p_ == nullptr; }

  private:
    CWynDOMImplementation* p_;
};

// The document: root of its tree, factory and storage of its nodes.
class XMLTREE_API CWynDocument : public CWynParentNode {
  public:
    // Throws 0x1102 when the storage cannot be set up.
    CWynDocument();
    ~CWynDocument() override;
    static void* operator new(std::size_t size) { return CBaseObject::operator new(size); }
    static void operator delete(void* p) noexcept { CBaseObject::operator delete(p); }

    DocumentHandle getOwnerDocument() override { return DocumentHandle(); }
    CVovidString getNodeName() const override;
    CVovidString getNodeValue() const override;
    unsigned short getNodeType() const override { return DOCUMENT_NODE; }
    Node getParentNode() const override { return Node(); }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void removeAllChildNodesAndAttributes() override;
    void setRootNodeUnderSubTree(CWynNode* root) override;
    void appendChildNoCheck(Node& newChild) override;

    DOMImplementation getImplementation() const { return implementation_; }
    void setImplementation(DOMImplementation& implementation);
    DocumentTypeHandle getDoctype() const;
    ElementHandle getDocumentElement() const;
    void setDoctype(const DocumentTypeHandle& doctype);

    ElementHandle createElement(const CVovidString& tagName);
    ElementHandle createElementNoAddDefaultAttr(const CVovidString& tagName);
    ElementHandle createElementNS(const CVovidString& namespaceURI,
                                  const CVovidString& qualifiedName);
    AttrHandle createAttribute(const CVovidString& name);
    AttrHandle createAttributeNS(const CVovidString& namespaceURI,
                                 const CVovidString& qualifiedName);
    TextHandle createTextNode(const CVovidString& data);
    CommentHandle createComment(const CVovidString& data);
    CDATASectionHandle createCDATASection(const CVovidString& data);
    ProcessingInstructionHandle createProcessingInstruction(const CVovidString& target,
                                                            const CVovidString& data);
    EntityReferenceHandle createEntityReference(const CVovidString& name);
    DocumentFragmentHandle createDocumentFragment();

    NodeListHandle getElementsByTagName(const CVovidString& tagName);
    NodeListHandle getElementsByTagNameNS(const CVovidString& namespaceURI,
                                          const CVovidString& localName);
    ElementHandle getElementById(const CVovidString& elementId);
    Node importNode(const Node& importedNode, bool deep);
    Node renameNode(Node& n, const CVovidString& namespaceURI, const CVovidString& qualifiedName);

    void releaseDocument();
    bool SetInitialHeapSizeForLoad(unsigned int size);
    bool SetInitialHeapSizeForSave(unsigned int size);

    // Unchecked factories of the document builder: no name checks, not
    // under the trash node, count 0; the caller attaches the node.
    CWynElement* createElementByBuilder(const CVovidString& tagName);
    CWynText* createTextNodeByBuilder(const CVovidString& data);
    CWynText* createTextNodeForAttr(CWynAttr* attr);
    CWynComment* createCommentByBuilder(const CVovidString& data);
    CWynCDATASection* createCDATASectionByBuilder(const CVovidString& data);
    CWynProcessingInstruction* createProcessingInstructionByBuilder(const CVovidString& target,
                                                                    const CVovidString& data);
    CWynAttr* createAttributeByBuilder(const CVovidString& name);
    CWynAttr* createAttributeNSByBuilder(const CVovidString& namespaceURI,
                                         const CVovidString& qualifiedName);
    CWynEntityReference* createEntityReferenceByBuilder(const CVovidString& name);
    CWynEntity* createEntityByBuilder(const CVovidString& name);
    CWynNotation* createNotationByBuilder(const CVovidString& name);
    CWynDocumentType* createDocumentTypeByBuilder(const CVovidString& name);
    CWynDocumentFragment* createDocumentFragmentByBuilder();
    CWynNamedNodeMap* createNamedNodeMapByBuilder();
    CWynNodeList* createNodeListByBuilder();
    CWynNodeList* createNodeListByBuilderBlk();

    // Storage and shared objects of the document's nodes.
    CWynNodeStorage& storage() const noexcept { return *storagePtr_; }
    CWynNodeStorage& ownStorage() noexcept { return storage_; }
    CWynTrashNode& trash() noexcept { return trash_; }
    CWynNode* emptyParent() const noexcept { return const_cast<CWynParentNode*>(&emptyParent_); }
    NodeListHandle emptyList() const { return emptyListHandle_; }
    IMemString* stringPool() const noexcept { return storage_.manager()->nameAlloc; }
    IMemString* valuePool() const noexcept { return storage_.manager()->valueAlloc; }
    CVovidStringInterningContext& interning() noexcept { return *interning_; }
    CWynDocumentXmlInfo& xmlInfo() noexcept { return xmlInfo_; }
    const CWynDocumentXmlInfo& xmlInfo() const noexcept { return xmlInfo_; }
    CQnDOMException& lastException() noexcept { return lastException_; }
    // Takes a pooled object of class T (0x1102 when none) and constructs it.
    template <class T, class... Args>
    T* makePooled(PoolKind kind, Args&&... args);
    // Holds a namespace record for uri (0x1102 when none can be had).
    CWynNamespaceRecord* takeNamespaceRecord(const CVovidString& uri);
    // Redirects the storage new nodes come from (copies into another
    // document); restored by the returned guard's owner.
    CWynNodeStorage* redirectStorage(CWynNodeStorage* to) noexcept {
        CWynNodeStorage* old = storagePtr_;
        storagePtr_ = to;
        return old;
    }

    // Values kept for the DOM manager's loading and saving.
    void* eventSink = nullptr;
    void* runningHandler = nullptr;
    std::uint32_t loadOption1 = 0, loadOption2 = 0, loadOption3 = 0;
    std::uint32_t saveOption1 = 0, saveOption2 = 0;
    std::uint32_t loadOption128 = 0, saveOption128 = 0;
    std::uint32_t loadOption32768 = 0, saveOption32768 = 0;
    std::uint32_t loadHeapSize = 0, saveHeapSize = 0;
    CVovidString contentType;
    CVovidString systemId;
    std::uint32_t saveOption3 = 0;
    bool namespacesDisabled = false;

  private:
    // The document's child rules (checks only).
    void checkChildRules(const Node& newChild, const Node* oldChild, int operation);
    void addDtdDefaults(CWynElement* element);
    void expandEntityReference(CWynEntityReference* ref, bool deep);
    bool setHeapSize(IMemBasis*& slot, std::uint32_t& sizeField, unsigned int size);
    template <class Handle>
    Handle toTrash(CWynNode* node);

    DOMImplementation implementation_;
    CWynDocumentXmlInfo xmlInfo_;
    CQnDOMException lastException_;
    CWynNodeStorage storage_;
    CWynNodeStorage* storagePtr_;
    CVovidStringInterningContext* interning_;
    CWynParentNode emptyParent_;
    NodeListHandle emptyListHandle_;
    CWynTrashNode trash_;
};

template <class T, class... Args>
T* CWynDocument::makePooled(PoolKind kind, Args&&... args) {
    std::uint8_t slot = 0;
    void* mem = storage().TakePoolSlotOrThrow(kind, sizeof(CWynPooledNode<T>), slot);
    auto* node = ::new (mem) CWynPooledNode<T>(std::forward<Args>(args)...);
    node->setPoolSlot(slot);
    return node;
}

}  // namespace RAVAZ
