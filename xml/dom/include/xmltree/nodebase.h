// The counted node base, the DOM node base with its tree operations, the
// child storage of the kinds that hold children, namespace-aware nodes and
// the per-document trash node.
#pragma once

#include <cstdint>

#include "xmlbase/baseobject.h"
#include "xmlbase/vovidstring.h"
#include "xmltree/export.h"
#include "xmltree/handles.h"

namespace RAVAZ {

class CWynNamespaceRecord;

// W3C DOM exception codes raised by the node model, and the library's
// out-of-memory code.
enum DomErrorCode : unsigned short {
    INDEX_SIZE_ERR = 1,
    HIERARCHY_REQUEST_ERR = 3,
    WRONG_DOCUMENT_ERR = 4,
    INVALID_CHARACTER_ERR = 5,
    NO_MODIFICATION_ALLOWED_ERR = 7,
    NOT_FOUND_ERR = 8,
    NOT_SUPPORTED_ERR = 9,
    INUSE_ATTRIBUTE_ERR = 10,
    NAMESPACE_ERR = 14,
    DOM_NO_MEMORY = 0x1102,
};

[[noreturn]] XMLTREE_API void ThrowDomException(unsigned short code);

// Base of every node object, node list and named node map: its own count,
// the root of the tree that holds it, the document that made it and a slot
// for the embedding application. The count never frees the object by itself;
// the handles and the trash node decide (see handles.h).
class XMLTREE_API CNodeBaseObject : public CBaseObject {
  public:
    CNodeBaseObject() noexcept;
    explicit CNodeBaseObject(CWynDocument* owner) noexcept;
    // Starts with one reference held (lists that their maker keeps).
    explicit CNodeBaseObject(bool) noexcept;
    CNodeBaseObject(const CNodeBaseObject&) = delete;
    CNodeBaseObject& operator=(const CNodeBaseObject&) = delete;
    ~CNodeBaseObject() override;

    // The child list of the object (empty here).
    virtual Node item(unsigned long index);
    virtual unsigned long getLength() const;
    virtual CWynNode* itemP(unsigned long index) const;
    virtual void InsertNode(const CWynNode* node, unsigned long index);
    virtual void InsertNode(const Node& node, unsigned long index);
    virtual unsigned long AddNodeP(CWynNode* node);
    virtual void RemoveNode(unsigned long index);
    virtual DocumentHandle getOwnerDocument();
    virtual void setOwnerDocument(const DocumentHandle& document);

    void addRef() noexcept { ++refs_; }
    // Count minus one, never below 0; never frees.
    void release() noexcept {
        if (refs_ > 0) --refs_;
    }
    std::int32_t GetCount() const noexcept { return refs_; }
    CWynNode* getRoot() const noexcept { return root_; }
    void setRoot(CWynNode* root) noexcept { root_ = root; }
    CWynDocument* getOwnerDocumentP() const noexcept { return ownerDocument_; }
    void setOwnerDocumentP(CWynDocument* document) noexcept { ownerDocument_ = document; }
    void* getWrapper() const noexcept { return wrapper_; }
    void setWrapper(void* wrapper) noexcept { wrapper_ = wrapper; }
    // Deletes the object when no handle holds it, else makes it belong to its
    // handles alone (root cleared).
    void enforceRelease() noexcept;

    // Slot of a pooled object inside its storage block.
    std::uint8_t getPoolSlot() const noexcept { return poolSlot_; }
    void setPoolSlot(std::uint8_t slot) noexcept { poolSlot_ = slot; }

  protected:
    std::int32_t refs_;
    CWynNode* root_;
    CWynDocument* ownerDocument_;
    void* wrapper_;
    std::uint8_t poolSlot_;
};

using NodeListHandle = CAdminNodeObject<CNodeBaseObject>;
using NamedNodeMapHandle = CAdminNodeObject<CWynNamedNodeMap>;

// The DOM node base: navigation, the four checked child edits, subtree walks,
// read-only marking and the defaults of every kind-specific operation.
class XMLTREE_API CWynNode : public CNodeBaseObject {
  public:
    enum NodeType : unsigned short {
        BASE_NODE = 0,
        ELEMENT_NODE = 1,
        ATTRIBUTE_NODE = 2,
        TEXT_NODE = 3,
        CDATA_SECTION_NODE = 4,
        ENTITY_REFERENCE_NODE = 5,
        ENTITY_NODE = 6,
        PROCESSING_INSTRUCTION_NODE = 7,
        COMMENT_NODE = 8,
        DOCUMENT_NODE = 9,
        DOCUMENT_TYPE_NODE = 10,
        DOCUMENT_FRAGMENT_NODE = 11,
        NOTATION_NODE = 12,
    };

    CWynNode() noexcept;
    explicit CWynNode(CWynDocument* owner) noexcept;
    ~CWynNode() override;

    virtual CVovidString getNodeName() const;
    virtual CVovidString getNodeValue() const;
    virtual void setNodeValue(const CVovidString& value);
    virtual unsigned short getNodeType() const;
    virtual Node getParentNode() const;
    virtual NodeListHandle getChildNodes();
    virtual CNodeBaseObject* getChildNodesP() const;
    virtual Node getFirstChild();
    virtual Node getLastChild();
    virtual NamedNodeMapHandle getAttributes();
    virtual Node insertBefore(Node& newChild, const Node& refChild);
    virtual Node replaceChild(Node& newChild, Node& oldChild);
    virtual Node removeChild(Node& oldChild);
    virtual Node appendChild(Node& newChild);
    virtual Node cloneNode(bool deep);
    virtual CWynNode* cloneNodeP(bool deep) const;
    virtual void normalize();
    virtual bool hasAttributes() const;
    virtual void removeAllChildNodesAndAttributes();
    virtual void setRootNodeUnderSubTree(CWynNode* root);
    virtual bool hasExtraReference() const;
    virtual bool isTrash() const;
    virtual const CVovidString& getNamespaceURI() const;
    virtual CVovidString getPrefix() const;
    virtual void setPrefix(const CVovidString& prefix);
    virtual CVovidString getLocalName() const;
    virtual void setOwnerDocumentUnderSubTree(CWynDocument* document);
    // Unchecked append used by the loader, the copies and the expansions:
    // moves the node (or a fragment's children) to the end, marking it
    // read-only when this node is.
    virtual void appendChildNoCheck(Node& newChild);
    virtual Node cloneNodeByImport(CWynDocument* document, bool deep);
    virtual void setNamespaceURI(const CVovidString& uri);
    // Forgets the child list without touching the children (after they were
    // freed or detached by an emptying walk).
    virtual void dropChildList() noexcept {}

    Node getParentNode_noVirtual() const;
    Node getPreviousSibling() const;
    Node getNextSibling() const;
    bool hasChildNodes() const;
    bool isSupported(const CVovidString& feature, const CVovidString& version) const;

    // Raw links, kept equal to the tree by every edit.
    CWynNode* getParentNodeP() const noexcept { return parent_; }
    void setParentNodeP(CWynNode* parent) noexcept { parent_ = parent; }
    void setParentNode(const Node& parent) noexcept { parent_ = parent.get(); }
    std::uint32_t getIndex() const noexcept { return index_; }
    void setIndex(std::uint32_t index) noexcept { index_ = index; }
    bool isReadOnly() const noexcept { return readOnly_; }
    // Sets the read-only flag (deep: on every child too; always on the
    // attribute map and its attributes).
    void setReadOnly(bool deep);

    // Unchecked removals (8 when the node is not a child of this one). The
    // first puts the child under the trash node, the second leaves its root.
    void removeChildNoCheck(CWynNode* oldChild);
    void removeChildNoCheckNoMoveTrash(CWynNode* oldChild);
    [[noreturn]] static void throwExceptionNoModificationAllowed();

    // Qualified names.
    static bool isQualifiedName(const CVovidString& name);
    static CVovidString prefixOfQualifiedName(const CVovidString& name);
    static CVovidString localPartOfQualifiedName(const CVovidString& name);
    static CVovidString joinQualifiedName(const CVovidString& localPart, const CVovidString& prefix,
                                          IMemString* pool);

    // The number of child nodes that exist (0 for the kinds without children
    // and for an attribute whose value is kept as a string).
    unsigned long childLength() const;
    // The child at an index below childLength().
    CWynNode* childAt(unsigned long index) const;

  protected:
    // Replaces the name (nothing for the kinds without one). Not a public edit: the
    // document's renameNode checks the read-only mark and the name first, and the kinds,
    // the document and the loader use it on nodes they make. A caller that renamed a
    // loaded entity or document type this way would lose its entry in the named map or
    // save a DOCTYPE that names another root.
    friend class CWynDocument;
    virtual void setNodeName(const CVovidString& name);
    // A node that an emptying walk leaves alive for its handles.
    static void detachSurvivor(CWynNode* node);
    // Clears the root and the owner document on the node's whole subtree (its children, an
    // element's attributes and map) in one walk.
    static void unlinkSubTree(CWynNode* node);
    // One node met by an emptying walk: a held node is detached with its
    // whole content; an unheld one is emptied the same way and deleted.
    static void freeOrDetach(CWynNode* node);
    // Renumbers the children from position `from` to the end.
    void renumberChildren(unsigned long from);
    // The node kinds an element-like container accepts (fragments by their
    // children); throws 3 otherwise.
    static void checkContentKind(const CWynNode* newChild);
    // The document that copies of this node and new nodes made for it come
    // from; 0x1102 for a node that outlived its document (no storage).
    CWynDocument* storageDocument() const;
    // Whether parent's child list holds node (at its index).
    static bool holdsChild(const CWynNode* parent, const CWynNode* node);
    // Puts nc at position p of this list (p counted while nc is still where
    // it was), taking it out of its present parent; the new entry is taken
    // before anything is unlinked. markReadOnly: copy this node's read-only
    // mark onto it (the unchecked appends).
    void placeChild(CWynNode* nc, unsigned long p, bool markReadOnly);
    // The same for every child of a fragment, all or nothing.
    void placeFragment(CWynNode* fragment, unsigned long p, bool markReadOnly);
    // The two steps of placeFragment: the entries (undone on failure; returns
    // their number), then the fragment's letting go of its children.
    unsigned long insertFragmentEntries(CWynNode* fragment, unsigned long p);
    void takeFragmentChildren(CWynNode* fragment, unsigned long p, bool markReadOnly);
    // Frees the detached subtree holding `old` when a move left nothing in it
    // referenced.
    static void examineLeftSubtree(CWynNode* old);
    // Gives a node joining this one's list this node's root, for its whole
    // subtree.
    void adoptRoot(CWynNode* node);
    // Entry moves and stores that need no memory in the child-holding kinds.
    void moveEntry(unsigned long from, unsigned long to);
    void replaceEntry(unsigned long index, CWynNode* node);

    // Declared smallest first, so that they fill the padding behind the counted base and a
    // node takes 8 bytes less.
    bool readOnly_;
    // Marks of the kinds that need them (an attribute's specified and has-default marks).
    std::uint8_t kindMarks_;
    // Set by the kinds that keep a child list of their own (CWynParentNode), so that the
    // walks over children read it without a virtual call.
    bool parentKind_;
    std::uint32_t index_;
    CWynNode* parent_;
};

// Child storage of the kinds that hold children: no children, one child kept
// inline, or an array whose capacity is the next multiple of 8.
class XMLTREE_API CWynParentNode : public CWynNode {
  public:
    CWynParentNode() noexcept;
    explicit CWynParentNode(CWynDocument* owner) noexcept;
    ~CWynParentNode() override;

    Node item(unsigned long index) override;
    unsigned long getLength() const override;
    CWynNode* itemP(unsigned long index) const override;
    void InsertNode(const CWynNode* node, unsigned long index) override;
    void InsertNode(const Node& node, unsigned long index) override;
    unsigned long AddNodeP(CWynNode* node) override;
    void RemoveNode(unsigned long index) override;
    NodeListHandle getChildNodes() override;
    CNodeBaseObject* getChildNodesP() const override;
    Node getFirstChild() override;
    Node getLastChild() override;

    // Stores node in the existing entry at index in place of the child there
    // (no allocation; nothing for an index past the end).
    void ReplaceItemP(unsigned long index, CWynNode* node) noexcept;
    // Moves the entry at from to position to, the others shifting by one.
    void MoveItem(unsigned long from, unsigned long to) noexcept;
    // Appends a node made for this one that has no parent, children or attributes yet (the
    // loader's nodes): the entry, the links, this node's root and its read-only mark. Throws
    // 0x1102 with nothing changed when the entry cannot be had.
    void appendFresh(CWynNode* child);
    // Frees or detaches the children (see freeOrDetach), reading the list directly.
    void removeAllChildNodesAndAttributes() override;

    // Inspection: the count word (-1 one inline child, n an array of n) and
    // the array capacity.
    std::int32_t childCountWord() const noexcept { return childCount_; }
    // The child list read without a virtual call: its length, and the child at an index
    // below it.
    unsigned long directLength() const noexcept {
        return childCount_ == -1 ? 1
               : childCount_ > 0 ? static_cast<unsigned long>(childCount_)
                                 : 0;
    }
    CWynNode* directItem(unsigned long index) const noexcept {
        return childCount_ == -1 ? static_cast<CWynNode*>(children_) : array()[index];
    }
    unsigned long childCapacity() const noexcept;
    void dropChildList() noexcept override { freeChildStorage(); }

  protected:
    // Gives the array back (not the children).
    void freeChildStorage() noexcept;
    CWynNode** array() const noexcept { return static_cast<CWynNode**>(children_); }

    void* children_;
    std::int32_t childCount_;
    // The trash node keeps an array of at least 8 entries.
    bool keepArray_ = false;
};

// Elements and attributes: a namespace record besides the name.
class XMLTREE_API CWynNodeNS : public CWynParentNode {
  public:
    CWynNodeNS() noexcept;
    explicit CWynNodeNS(CWynDocument* owner) noexcept;
    ~CWynNodeNS() override;

    const CVovidString& getNamespaceURI() const override;
    CVovidString getPrefix() const override;
    void setPrefix(const CVovidString& prefix) override;
    CVovidString getLocalName() const override;
    // Empty or null: the shared empty record; otherwise a pooled record with
    // the URI (0x1102 when none can be had; the node then stays as it was).
    void setNamespaceURI(const CVovidString& uri) override;

    CWynNamespaceRecord* getNamespaceRecord() const noexcept { return ns_; }
    // Gives this node a copy of another node's record (a new pooled record
    // sharing the URI, or the same null/shared-empty pointer).
    void copyNamespaceRecordFrom(const CWynNodeNS& other);
    // Gives the pooled record back; the node has none afterwards.
    void dropNamespaceRecord() noexcept;
    // Gives the pooled record back and takes `record` in its place.
    void replaceNamespaceRecord(CWynNamespaceRecord* record) noexcept {
        dropNamespaceRecord();
        ns_ = record;
    }

  protected:
    CWynNamespaceRecord* ns_;
};

// The per-document holder of every node that is not in the document tree.
class XMLTREE_API CWynTrashNode : public CWynParentNode {
  public:
    CWynTrashNode() noexcept;
    ~CWynTrashNode() override;

    void Init(CWynDocument* document);
    Node appendChild(Node& node) override;
    void appendChildP(CWynNode* node);
    CWynNode* appendAttr(CWynNode* node);
    // Frees the detached subtree holding the node when nothing in it is
    // referenced.
    void flash(CWynNode* node);
    void flash(CNodeBaseObject* listOrMap);
    bool isTrash() const override { return true; }
    void RemoveNode(unsigned long index) override;
    // Takes a child out of the trash (8 when it is not one).
    void removeChildP(CWynNode* node);
    // Removes the entry at index, the last entry taking its place.
    void takeOut(unsigned long index);
    // The two steps of an append: the entry (may need memory; returns the
    // index), then the node's parent, index and root.
    unsigned long reserveEntry(CWynNode* node);
    void settle(CWynNode* node, unsigned long index);
    // Gives the child array back (the document's destructor).
    void freeArray() noexcept { freeChildStorage(); }
    // Forgets every child but keeps the reserved array.
    void dropChildList() noexcept override { childCount_ = 0; }
};

}  // namespace RAVAZ
