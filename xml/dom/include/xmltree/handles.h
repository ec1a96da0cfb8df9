// Counted handles on DOM node objects and node containers.
//
// Every node object carries its own (non-atomic) count. A handle adds one
// reference while it holds the object. Releasing the last handle frees a node
// only when no document tree owns it: a free-standing node (no root) is
// deleted at once, a detached node (its root is the document's trash node) is
// freed together with its whole detached subtree once nothing in that subtree
// is referenced any more. Nodes in a document tree are never freed by handles.
#pragma once

#include "xmltree/export.h"

namespace RAVAZ {

class CNodeBaseObject;
class CWynNode;
class CWynNodeNS;
class CWynDocument;
class CWynElement;
class CWynAttr;
class CWynCharacterData;
class CWynText;
class CWynComment;
class CWynCDATASection;
class CWynProcessingInstruction;
class CWynDocumentType;
class CWynNotation;
class CWynEntity;
class CWynEntityReference;
class CWynDocumentFragment;
class CWynNamedNodeMap;
class CWynNodeList;
class CWynTrashNode;

// Handle on any node.
class XMLTREE_API Node {
  public:
    Node() noexcept : p_(nullptr) {}
    Node(CWynNode* node) noexcept;  // NOLINT: implicit on purpose, like a pointer
    Node(const Node& other) noexcept;
    Node(Node&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ~Node() { release(); }
    Node& operator=(const Node& other) noexcept;
    Node& operator=(Node&& other) noexcept;

    CWynNode* operator->() const noexcept { return p_; }
    CWynNode& operator*() const noexcept { return *p_; }
    CWynNode* get() const noexcept { return p_; }
    bool isNull() const noexcept { return p_ == nullptr; }
    bool operator==(const Node& other) const noexcept { return p_ == other.p_; }
    bool operator!=(const Node& other) const noexcept { return p_ != other.p_; }

    // Count plus one (when a node is held).
    void addRef() const noexcept;
    // Drops this handle's reference by the trash rule and empties the handle.
    void release() noexcept;

  protected:
    // Forgets the pointer without releasing it.
    void Init() noexcept { p_ = nullptr; }

    CWynNode* p_;
};

// Typed handle: the same single pointer and counting as Node, seen as a T.
template <class T, class Base>
class CInhNodeObj : public Base {
  public:
    CInhNodeObj() noexcept = default;
    explicit CInhNodeObj(T* node) noexcept : Base(node) {}
    CInhNodeObj(const CInhNodeObj& other) noexcept = default;
    CInhNodeObj(CInhNodeObj&& other) noexcept = default;
    CInhNodeObj& operator=(const CInhNodeObj& other) noexcept = default;
    CInhNodeObj& operator=(CInhNodeObj&& other) noexcept = default;

    T* operator->() const noexcept { return static_cast<T*>(this->p_); }
    T& operator*() const noexcept { return *static_cast<T*>(this->p_); }
    T* get() const noexcept { return static_cast<T*>(this->p_); }
};

// The typed handles the node model returns.
using DocumentHandle = CInhNodeObj<CWynDocument, Node>;
using NodeNSHandle = CInhNodeObj<CWynNodeNS, Node>;
using ElementHandle = CInhNodeObj<CWynElement, NodeNSHandle>;
using AttrHandle = CInhNodeObj<CWynAttr, NodeNSHandle>;
using CharacterDataHandle = CInhNodeObj<CWynCharacterData, Node>;
using TextHandle = CInhNodeObj<CWynText, CharacterDataHandle>;
using CommentHandle = CInhNodeObj<CWynComment, CharacterDataHandle>;
using CDATASectionHandle = CInhNodeObj<CWynCDATASection, TextHandle>;
using ProcessingInstructionHandle = CInhNodeObj<CWynProcessingInstruction, Node>;
using DocumentTypeHandle = CInhNodeObj<CWynDocumentType, Node>;
using EntityReferenceHandle = CInhNodeObj<CWynEntityReference, Node>;
using DocumentFragmentHandle = CInhNodeObj<CWynDocumentFragment, Node>;

// Out-of-line release of a container handle's reference (see CAdminNodeObject).
XMLTREE_API void ReleaseNodeContainer(CNodeBaseObject* object) noexcept;
XMLTREE_API void AddRefNodeContainer(CNodeBaseObject* object) noexcept;

// Handle on a node container: a child list, a node list or a named node map.
// Releasing the last handle deletes a container without a root, lets the
// trash node examine one whose root is a trash node, and leaves one that
// belongs to a document tree alone.
template <class T>
class CAdminNodeObject {
  public:
    CAdminNodeObject() noexcept : p_(nullptr) {}
    explicit CAdminNodeObject(T* object) noexcept : p_(object) { AddRefNodeContainer(p_); }
    CAdminNodeObject(const CAdminNodeObject& other) noexcept : p_(other.p_) {
        AddRefNodeContainer(p_);
    }
    CAdminNodeObject(CAdminNodeObject&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ~CAdminNodeObject() { release(); }
    CAdminNodeObject& operator=(const CAdminNodeObject& other) noexcept {
        T* old = p_;
        T* incoming = other.p_;
        AddRefNodeContainer(incoming);
        p_ = incoming;
        if (old) ReleaseNodeContainer(old);
        return *this;
    }
    CAdminNodeObject& operator=(CAdminNodeObject&& other) noexcept {
        if (this != &other) {
            release();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }

    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    T* get() const noexcept { return p_; }
    bool isNull() const noexcept { return p_ == nullptr; }

    void release() noexcept {
        if (p_) {
            T* old = p_;
            p_ = nullptr;
            ReleaseNodeContainer(old);
        }
    }

  private:
    T* p_;
};

}  // namespace RAVAZ
