// The editable DTD model: a DTD kept as a tree of counted nodes that can be read from DTD
// text (a DTD file, DTD text in memory, or the internal and external subsets of a
// document), checked against the rules of XML 1.0, edited with undo, and written back as
// DTD text.
//
// A tree (CWynDtdTree, kind 10) holds subsets (kind 21): first the leading subset, which
// holds placeholders (kind 23) for names used but not declared, then the subsets read in
// the order they were read. A subset holds declaration-level nodes: declarations,
// comments, processing instructions, text, parameter-entity references between
// declarations (kind 6, whose replacement text hangs below them as a subset of kind 3)
// and conditional sections (kind 17). Content models, attribute definitions, types and
// defaults are child nodes of their declarations.
//
// Contract: checks and edits never throw for a refused change; they record the error
// code in the tree (getException, the first one is kept until clearException) and return
// an empty handle or false. Only a missing node (0x1103, an empty handle used) and
// exhausted memory (0x1102) are thrown. Loads throw the parse's first error as a
// CQnDOMException carrying its position.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "markscan/handler.h"
#include "xmlbase/baseobject.h"
#include "xmltree/dtdstring.h"
#include "xmltree/export.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

class CWynDtdNode;
class CWynDtdTree;
class CWynDtdCommand;
class CXmlFileSystem;
class CXmlSystemId;
class DocumentEvents;
class CWynDtdEntityNamespace;

class CWynDtdNodeUndefined;

// A link of a ring of placeholders (kind 23): each placeholder has one, and a tree has one
// without owner at the head of the ring its appendUndefined builds. A link leaves its ring
// when it goes, so the others stay linked with each other.
struct XMLTREE_API DtdUndefinedLink {
    explicit DtdUndefinedLink(CWynDtdNodeUndefined* node) noexcept : owner(node) {}
    DtdUndefinedLink(const DtdUndefinedLink&) = delete;
    DtdUndefinedLink& operator=(const DtdUndefinedLink&) = delete;
    ~DtdUndefinedLink() { unlink(); }
    void unlink() noexcept {
        prev->next = next;
        next->prev = prev;
        next = prev = this;
    }
    // Puts the ring this link is in before at, in at's ring (nothing when they share one).
    void spliceBefore(DtdUndefinedLink* at) noexcept;
    bool isAlone() const noexcept { return next == this; }
    CWynDtdNodeUndefined* owner;
    DtdUndefinedLink* next = this;
    DtdUndefinedLink* prev = this;
};

// Counted handle of the entity-namespace holder that a DTD parse and its tree share
// (xmltree/entityns.h).
class XMLTREE_API CDtdEntityNamespace {
  public:
    CDtdEntityNamespace() noexcept = default;
    explicit CDtdEntityNamespace(CWynDtdEntityNamespace* holder) noexcept;
    CDtdEntityNamespace(const CDtdEntityNamespace& other) noexcept;
    CDtdEntityNamespace& operator=(const CDtdEntityNamespace& other) noexcept;
    ~CDtdEntityNamespace();

    CWynDtdEntityNamespace* operator->() const noexcept { return m_holder; }
    CWynDtdEntityNamespace* get() const noexcept { return m_holder; }
    bool isNull() const noexcept { return m_holder == nullptr; }

  private:
    CWynDtdEntityNamespace* m_holder = nullptr;
};

// Counted handle on a DTD node; operator-> on an empty handle throws 0x1103.
//
// A node's count is one per handle that holds it, plus one while it is a child (its
// parent holds it). So a node in a parent is never freed by a handle; a node without a
// parent goes with its last handle, and with it the children that no handle holds.
template <class T>
class CDtdHandle {
    template <class U>
    static constexpr bool kRelated =
        !std::is_same_v<T, U> && (std::is_base_of_v<T, U> || std::is_base_of_v<U, T>);

  public:
    CDtdHandle() noexcept = default;
    CDtdHandle(T* p) noexcept : p_(p) {  // NOLINT: implicit like a pointer
        if (p_) p_->addRef();
    }
    CDtdHandle(const CDtdHandle& o) noexcept : CDtdHandle(o.p_) {}
    // A handle of a related class holds the same node: a tree or command handle converts
    // to a CDtdNode, and a CDtdNode (or a kind handle) to a tree or command handle when
    // the node is one; on a node of another class that handle is empty, as no member of
    // that class can be used on it.
    template <class U, std::enable_if_t<kRelated<U>, int> = 0>
    CDtdHandle(const CDtdHandle<U>& o) noexcept  // NOLINT: implicit like a pointer
        : CDtdHandle(cast(o.get())) {}
    CDtdHandle(CDtdHandle&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~CDtdHandle() { reset(); }
    CDtdHandle& operator=(CDtdHandle o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* operator->() const {
        if (!p_) throw CQnDOMException(0x1103);
        return p_;
    }
    T& operator*() const { return *operator->(); }
    T* get() const noexcept { return p_; }
    bool isNull() const noexcept { return p_ == nullptr; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool operator==(const CDtdHandle& o) const noexcept { return p_ == o.p_; }
    bool operator!=(const CDtdHandle& o) const noexcept { return p_ != o.p_; }
    // A pointer compares without a handle being made for it (which would count it).
    bool operator==(const T* p) const noexcept { return p_ == p; }
    bool operator!=(const T* p) const noexcept { return p_ != p; }
    // Handles of related classes are equal when they hold the same node.
    template <class U, std::enable_if_t<kRelated<U>, int> = 0>
    bool operator==(const CDtdHandle<U>& o) const noexcept {
        return p_ == o.get();
    }
    template <class U, std::enable_if_t<kRelated<U>, int> = 0>
    bool operator!=(const CDtdHandle<U>& o) const noexcept {
        return p_ != o.get();
    }
    void reset() noexcept {
        if (p_) p_->release();
        p_ = nullptr;
    }

  private:
    template <class U>
    static T* cast(U* p) noexcept {
        if constexpr (std::is_base_of_v<T, U>)
            return p;
        else
            return dynamic_cast<T*>(p);
    }
    T* p_ = nullptr;
};

using CDtdNode = CDtdHandle<CWynDtdNode>;
using CDtdTree = CDtdHandle<CWynDtdTree>;
using CDtdCommand = CDtdHandle<CWynDtdCommand>;

// The typed handles of the node kinds (defined in xmltree/dtdkinds.h).
template <class T>
class CDtdKindHandle;
class CWynDtdNodeDecl;
class CWynDtdNodeDeclExternal;
class CWynDtdNodeDeclEntity;
class CWynDtdNodeContainer;
class CWynDtdTreeSubset;
class CWynDtdNodeDeclElement;
class CWynDtdNodeDeclAttlist;
class CWynDtdNodeText;
class CWynDtdNodeDeclGeneralEntity;
class CWynDtdNodeParameterEntity;
class CWynDtdNodeDeclParameterEntity;
class CWynDtdNodeProcessingInstruction;
class CWynDtdNodeComment;
class CWynDtdNodeDeclNotation;
class CWynDtdNodeNotation;
class CWynDtdNodeAttributeType;
class CWynDtdNodeOccurs;
class CWynDtdNodeOrder;
class CWynDtdNodeAttribute;
class CWynDtdNodeConditionalSection;
class CWynDtdNodeContent;
class CWynDtdNodePCDATA;
class CWynDtdNodeElement;
class CWynDtdNodeAttributeDefault;
class CWynDtdNodeUndefined;
class CWynDtdNodeExternalId;
class CWynDtdNodeGeneralEntity;

using CDtdNodeDecl = CDtdKindHandle<CWynDtdNodeDecl>;
using CDtdNodeContainer = CDtdKindHandle<CWynDtdNodeContainer>;
using CDtdTreeSubset = CDtdKindHandle<CWynDtdTreeSubset>;
using CDtdNodeDeclElement = CDtdKindHandle<CWynDtdNodeDeclElement>;
using CDtdNodeDeclAttlist = CDtdKindHandle<CWynDtdNodeDeclAttlist>;
using CDtdNodeText = CDtdKindHandle<CWynDtdNodeText>;
using CDtdNodeDeclGeneralEntity = CDtdKindHandle<CWynDtdNodeDeclGeneralEntity>;
using CDtdNodeParameterEntity = CDtdKindHandle<CWynDtdNodeParameterEntity>;
using CDtdNodeDeclParameterEntity = CDtdKindHandle<CWynDtdNodeDeclParameterEntity>;
using CDtdNodeProcessingInstruction = CDtdKindHandle<CWynDtdNodeProcessingInstruction>;
using CDtdNodeComment = CDtdKindHandle<CWynDtdNodeComment>;
using CDtdNodeDeclNotation = CDtdKindHandle<CWynDtdNodeDeclNotation>;
using CDtdNodeNotation = CDtdKindHandle<CWynDtdNodeNotation>;
using CDtdNodeAttributeType = CDtdKindHandle<CWynDtdNodeAttributeType>;
using CDtdNodeOccurs = CDtdKindHandle<CWynDtdNodeOccurs>;
using CDtdNodeOrder = CDtdKindHandle<CWynDtdNodeOrder>;
using CDtdNodeAttribute = CDtdKindHandle<CWynDtdNodeAttribute>;
using CDtdNodeConditionalSection = CDtdKindHandle<CWynDtdNodeConditionalSection>;
using CDtdNodeContent = CDtdKindHandle<CWynDtdNodeContent>;
using CDtdNodePCDATA = CDtdKindHandle<CWynDtdNodePCDATA>;
using CDtdNodeElement = CDtdKindHandle<CWynDtdNodeElement>;
using CDtdNodeAttributeDefault = CDtdKindHandle<CWynDtdNodeAttributeDefault>;
using CDtdNodeUndefined = CDtdKindHandle<CWynDtdNodeUndefined>;
using CDtdNodeExternalId = CDtdKindHandle<CWynDtdNodeExternalId>;
using CDtdNodeGeneralEntity = CDtdKindHandle<CWynDtdNodeGeneralEntity>;

// Node kinds (the values getNodeType answers).
enum EnumDtdNodeType : short {
    DTD_DECL_ELEMENT = 1,
    DTD_DECL_ATTLIST = 2,
    DTD_TEXT = 3,
    DTD_DECL_GENERAL_ENTITY = 5,
    DTD_PARAMETER_ENTITY = 6,  // a parameter-entity reference
    DTD_DECL_PARAMETER_ENTITY = 7,
    DTD_PROCESSING_INSTRUCTION = 8,
    DTD_COMMENT = 9,
    DTD_TREE = 10,
    DTD_DECL_NOTATION = 11,
    DTD_NOTATION = 12,
    DTD_ATTRIBUTE_TYPE = 13,
    DTD_OCCURS = 14,
    DTD_ORDER = 15,
    DTD_ATTRIBUTE = 16,
    DTD_CONDITIONAL_SECTION = 17,
    DTD_CONTENT = 18,
    DTD_PCDATA = 19,
    DTD_ELEMENT = 20,
    DTD_SUBSET = 21,
    DTD_ATTRIBUTE_DEFAULT = 22,
    DTD_UNDEFINED = 23,
    DTD_EXTERNAL_ID = 24,
    DTD_COMMAND = 25,
    DTD_GENERAL_ENTITY = 26,
};

// Subset kinds.
enum EnumDtdSubset {
    DTD_SUBSET_EXTERNAL = 1,
    DTD_SUBSET_INTERNAL = 2,
    DTD_SUBSET_ENTITY = 3,
    DTD_SUBSET_LEADING = 4
};

// One node of a DTD tree. The meaning of the name, the code and the value depends on the
// kind:
//   element declaration (1): name = element type; children = its content type (EMPTY, ANY or a content model)
//   attribute-list declaration (2): name = element type; children = attribute definitions
//   text (3): name = the text (ignored contents, text kept as it stood)
//   general / parameter entity declaration (5 / 7): name, value = the literal's replacement
//       text; publicId, systemId, notation for external and unparsed entities; base = URI
//       of the entity that holds the declaration
//   parameter-entity reference (6): name; code 0 between declarations (child: a subset of
//       kind 3 with the declarations of its replacement text), 1 inside a declaration
//   processing instruction (8): name = target, value = data
//   comment (9): name = the comment's text
//   notation declaration (11): name, publicId, systemId; code bit 1 = has SYSTEM literal,
//       bit 2 = has PUBLIC literal
//   attribute type (13): code EnumDtdAttributeType (0 an enumerated value, name = value;
//       9 with a name = one notation of a NOTATION type)
//   occurrence (14): code 1 "?", 2 "*", 3 "+"; child = the particle
//   group (15): code 1 choice, 2 sequence; children = the particles or enumerated values
//   attribute definition (16): name; children = type (or group of values), then default
//   conditional section (17): code 1 IGNORE, 2 INCLUDE; children = declarations, or one
//       text node with the ignored contents
//   content (18): code 1 EMPTY, 2 ANY
//   element name (20): name
//   subset (21): code EnumDtdSubset; systemId = its absolute URI; value and notation =
//       version and encoding name of its text declaration; name = the root element type
//       named by the DOCTYPE (internal subset)
//   attribute default (22): code 1 #REQUIRED, 2 #IMPLIED, 3 #FIXED, 4 a value; value
//   placeholder (23): name; code = the kind of the declaration it stands for
class XMLTREE_API CWynDtdNode : public virtual CBaseObject {
  public:
    explicit CWynDtdNode(short kind, std::u16string name = {});
    // A node of kind 0 without a name.
    CWynDtdNode() : CWynDtdNode(short{0}) {}
    ~CWynDtdNode() override;
    CWynDtdNode(const CWynDtdNode&) = delete;
    CWynDtdNode& operator=(const CWynDtdNode&) = delete;

  protected:
    // A node of kind 0 named by the string's text, or by the zero-terminated text (a null
    // pointer gives an empty name); the kind classes name their nodes so.
    explicit CWynDtdNode(CVovidString name);
    explicit CWynDtdNode(const unsigned short* name);

  public:

    // A name held as the library's string, as the node keeps it (0x1102 without memory).
    static std::u16string nameText(const CVovidString& s) {
        try {
            return s.length() ? std::u16string(s.getBuffer(), s.length()) : std::u16string();
        } catch (const std::bad_alloc&) {
            throw CQnDOMException(0x1102);
        }
    }

    short getNodeType() const noexcept { return m_kind; }
    CVovidString getNodeName() const;
    void setNodeName(const CVovidString& name);
    // The name as a DTD string record owned by this node (alone in its rings).
    CDtdString getNameString() const {
        return CDtdString(getNodeName(), const_cast<CWynDtdNode*>(this));
    }
    const std::u16string& name() const noexcept { return m_name; }
    void setName(std::u16string name) { m_name = std::move(name); }
    int code() const noexcept { return m_code; }
    void setCode(int code) noexcept { m_code = code; }
    const std::u16string& value() const noexcept { return m_value; }
    void setValue(std::u16string v) { m_value = std::move(v); }
    const std::u16string& publicId() const noexcept { return m_publicId; }
    const std::u16string& systemId() const noexcept { return m_systemId; }
    const std::u16string& notation() const noexcept { return m_notation; }
    const std::u16string& base() const noexcept { return m_base; }
    void setPublicId(std::u16string v) { m_publicId = std::move(v); }
    void setSystemId(std::u16string v) { m_systemId = std::move(v); }
    void setNotation(std::u16string v) { m_notation = std::move(v); }
    void setBase(std::u16string v) { m_base = std::move(v); }
    // Entities: declared with an external identifier (SYSTEM or PUBLIC).
    bool isExternal() const noexcept { return m_external; }
    void setExternal(bool on) noexcept { m_external = on; }

    // Structure. Parents hold their children; a node without a parent is a top node.
    CDtdNode getParentNode() const { return m_parent; }
    CWynDtdNode* parent() const noexcept { return m_parent; }
    bool IsTopNode() const noexcept { return m_parent == nullptr; }
    CWynDtdNode* getTopNode() const noexcept;
    CDtdTree getTreeNode() const;
    CDtdNode getFirstChildNode() const;
    CDtdNode getLastChildNode() const;
    bool hasChildNodes() const noexcept { return !m_children.empty(); }
    int getChildCount() const noexcept { return static_cast<int>(m_children.size()); }
    CDtdNode getChildNode(int i) const;
    CWynDtdNode* child(int i) const noexcept { return m_children[static_cast<size_t>(i)]; }
    int getChildNo() const noexcept;
    CDtdNode getNextSiblingNode() const;
    CDtdNode getPreviousSiblingNode() const;
    // The nearest ancestor-or-self of a declaration kind, of a container kind, a subset.
    CDtdNode getDeclNode() const;
    CDtdNode getContainerNode() const;
    CDtdNode getSubsetNode() const;
    bool isInInternalSubset() const;
    // True when n is this node or one of its ancestors.
    bool isDescendant(const CWynDtdNode* n) const noexcept;
    // The parent's first child; empty for a top node.
    CDtdNode getFirstSiblingNode() const;
    CDtdNode searchTreeSubsetNode() const { return getSubsetNode(); }
    // The ancestor-or-self that is a child of the tree; null for a top node or outside a
    // tree.
    CWynDtdNode* getTreeSubsetNode() const noexcept;
    // The parent when it is a placeholder (kind 23), the node itself when it is a
    // placeholder without a parent; null otherwise.
    CWynDtdNode* getParentUndefinedNode() const noexcept;
    // The node or the nearest ancestor of a declaration kind, stopping empty at a subset.
    CDtdNode searchParentDeclNode() const;
    bool isNotContainerNode() const noexcept { return !isContainerNode(); }
    // The entity the node was read in, by its nearest container: type (the entity types
    // of system ids) 7 the external subset, 6 the document (internal subset, or text
    // parsed on its own), 2 an external parameter entity (name = the reference's name);
    // false with type 9 when it cannot be told (inside a reference within a declaration,
    // outside any subset).
    bool getEntityNameNow(CXmlSystemId::EnumXmlEntityType& type, CVovidString& name) const;
    bool getEntityNameNow(int& type, CVovidString& name) const;
    // Marks the node's subset as edited.
    void edit() const;
    // text with the five XML special characters as entity references.
    CVovidString composeConvert(const CVovidString& text) const;
    // The first included declaration at this node, inside it or after it among its
    // following siblings: parameter-entity references, INCLUDE sections and subsets are
    // looked through, an IGNORE section is one declaration, the leading subset is
    // skipped. Null when there is none.
    CWynDtdNode* getFirstIncludeDecl() const;
    // The last included declaration at or inside this node, reached through the last
    // children (a container whose children hold none is passed by for the child before
    // it); a declaration without children is itself the answer; an empty container, an
    // empty conditional section and the leading subset answer null.
    CWynDtdNode* getLastIncludeDecl() const;
    // The included declaration after this node in document order, across levels (see
    // getFirstIncludeDecl); null at the end of the tree.
    CWynDtdNode* nextIncludeDecl() const;
    // The included declaration before this node: the last one reached through the last
    // children of the previous sibling, or of the parent's previous sibling for a first
    // child, going back from there; null for a top node or when there is none.
    CWynDtdNode* previousIncludeDecl() const;
    // As nextIncludeDecl, but from the next sibling on only the first included declaration
    // at or after it is tried; climbing from a node without parent throws 0x1103.
    CDtdNodeDecl nextIncludeDeclHandle() const;
    // Walks that take containers as they are: the first node of a declaration or container
    // kind at or after this node among its following siblings and then those of its
    // ancestors; the next such node after this one, a container being entered first; the
    // first declaration walking backwards, containers entered from their last child.
    // Null for a top node or at the end.
    CWynDtdNode* DTDgetFirstIncludeDecl() const;
    CWynDtdNode* DTDgetNextIncludeDecl() const;
    CWynDtdNode* DTDgetLastIncludeDecl() const;

    // Children edits without checks; the appended node leaves its old parent first.
    // Each answers the node placed, or an empty handle when the place is not possible
    // (a node into its own subtree).
    CDtdNode appendChildNode(const CDtdNode& n);
    CDtdNode insertBeforeNode(const CDtdNode& n, const CDtdNode& ref);
    CDtdNode removeChildNode(const CDtdNode& n);
    CDtdNode replaceChildNode(const CDtdNode& n, const CDtdNode& old);
    // Takes the node out of its parent (nothing for a top node) and out of the reference
    // list of its name; its parameter-entity list stays (see DTDremove). Answers the node.
    CDtdNode remove();
    // Puts n in this node's place and this node below n, after n's children. n must be
    // detached: a top node in no parameter-entity or reference list, not this node's
    // ancestor; otherwise, and for a top node, nothing changes and the answer is empty.
    // An empty n throws 0x1103.
    CDtdNode insertAsParent(const CDtdNode& n);
    // A copy of the node made by its kind's class (with its subtree when deep); the copy
    // is a top node in no list. The kinds named by their code (content, group,
    // occurrence, attribute default, keyword type, #PCDATA) are named by it again. A tree's copy is cloneTree's empty tree (with the load
    // options) that takes copies of the subsets when deep.
    CDtdNode cloneNode(bool deep) const;
    // The plain copy: a node of the base class with this node's kind and name only.
    CDtdNode cloneNode() const;
    // Takes the node out of its parent and puts its children in its place, in their
    // order; answers the node, now a childless top node (empty for a top node).
    CDtdNode removeAsParent();
    // Places n right after this node under the same parent (n leaves its old place
    // first); false when this node is a top node or n is this node or an ancestor.
    bool addSibling(CWynDtdNode* n);
    // Places n right after old, a child of this node; old stays. Answers old; empty when
    // old is not a child or n cannot go there. An empty n or old throws 0x1103.
    CDtdNode replaceChild(const CDtdNode& n, const CDtdNode& old);
    // Takes the node out of its parent and lets go of its children (each becomes a top
    // node that keeps its own subtree and lives on only while a handle holds it); the
    // node itself goes when its last handle does.
    void delNode();
    void delChildren();
    // Takes the node out of its parent after dissolving its parameter-entity list;
    // removeWithoutPE keeps the list. Both answer the node.
    CWynDtdNode* DTDremove();
    CWynDtdNode* removeWithoutPE() {
        remove();
        return this;
    }

    // Parameter-entity list: the references a declaration holds (those met inside it).
    // The list is read from its first member (the head) on; each member is held by it.
    // appendPENode puts n, with the members of n's own list, at the end of this node's
    // list; answers n (an empty n throws 0x1103).
    CDtdNode appendPENode(const CDtdNode& n);
    // The member after this node in its list (after the last: the head); empty when alone.
    CDtdNode getNextPENode() const;
    CDtdNode getFirstPENode() const { return getNextPENode(); }
    // The neighbours on the list as a ring: a node alone is its own neighbour.
    CDtdNode DTDgetNextPENode() const;
    CDtdNode DTDgetPreviousPENode() const;
    // The first member after this node with that name, looking on from the first member
    // only while the members are references (kind 6); empty when none.
    CDtdNode findPENodeByName(const CVovidString& name) const;
    // Appends a deep copy of every member of src's list after src to this node's list.
    void copyPE(const CDtdNode& src);
    // Takes every member out of the node's list; each stands alone.
    void leavePEList();
    // Takes only this node out of its list (after the head: the next member heads the
    // rest).
    void leavePENode();
    bool hasPENodes() const noexcept { return m_peHead != nullptr || !m_peNodes.empty(); }

    // Reference list: the later declarations of the name of the one in force. appendRef
    // puts n, with the members of its own list, at the end of this node's list.
    void appendRef(const CDtdNode& n);
    CDtdNode getNextRefNode() const;
    // The member before this node in its list (before the head: the last); empty when
    // alone.
    CDtdNode getPreviousRefNode() const;
    CDtdNode getRefHead() const;
    void leaveRefList();
    // The list as a ring: linkAfterRefNode puts n's list, read from n on, between this
    // node's previous member and this node (after the last member when this node heads
    // its list); unlinkAfterRefNode takes this node's previous member out, alone. The
    // head stays the head while it is in the list; a list without it is headed by the
    // first member.
    void linkAfterRefNode(CDtdNode& n);
    void unlinkAfterRefNode();

    // Name provenance: a node whose name (or text) came from a parameter-entity reference
    // is linked with that reference node.
    void linkPEName(const CDtdNode& reference);
    // True when the name came from a parameter-entity reference.
    bool isPEName() const noexcept { return m_nameLink && m_nameLink->isLinked(); }
    // The reference the name came from (the first reference linked with it); null when
    // none.
    CWynDtdNode* searchPENode() const noexcept;
    // Undoes the name link of this node; unlinkPENames undoes the links of every other
    // node with this one (a reference that goes).
    void unlinkPEName() noexcept;
    void unlinkPENames() noexcept;

    // The element type's attribute lists: an element declaration and the attribute-list
    // declarations of its name, in document order from the element declaration in force
    // (or its placeholder) on, as a ring. hasAttributeNodes tells whether the node has
    // neighbours on it; the neighbours are empty when it has none.
    bool hasAttributeNodes() const;
    CDtdNode getNextAttributeNode() const;
    CDtdNode getPreviousAttributeNode() const;
    // The node's own name record (made on first use), and setting a record's text with
    // this node as its owner.
    CDtdString* getPointerDTDString();
    void setStringName(CDtdString& record, const CVovidString& text);

    // Compares name and kind; when deep, also the members of the parameter-entity lists
    // after both nodes pairwise (name, kind and their subtrees).
    bool equals(const CDtdNode& other, bool deep) const;

    // Numbering: true when this declaration comes no later than y in the tree's order;
    // false when either is outside the numbered declarations of one tree.
    bool isNotAfter(const CDtdNode& y) const;
    // Clears the numbers of the node's subset and the numbered subsets after it (up to
    // the first one without a declaration count), then from this node on while they are
    // set.
    void clearNumbersFrom();

    // Classification.
    bool isDeclNode() const noexcept;
    bool isContainerNode() const noexcept;
    bool isContainerOrDeclNode() const noexcept { return isDeclNode() || isContainerNode(); }

    // Document order: the node after this one (first child, next sibling, or the next
    // sibling of an ancestor below stop); null at the end.
    CWynDtdNode* getNextLinearNode(const CWynDtdNode* stop) const noexcept;
    CWynDtdNode* getNextLinearParentNode(const CWynDtdNode* stop) const noexcept;
    // The same, the climb ending (null) at a parent of the kind stop.
    CWynDtdNode* getNextLinearParentNode(EnumDtdNodeType stop) const noexcept;

    // Order number of a declaration-level node (see CWynDtdTree::numberDecls): the first
    // subset after the leading one is 0, and 0 is also a node not numbered yet.
    int getOrderNo() const noexcept { return m_order; }
    void setOrderNo(int n) noexcept { m_order = n; }

    // Attribute definitions: the type node (13 or the group of values) and the default.
    CDtdNode getAttributeType() const;
    CDtdNode getAttributeDefault() const;
    // Attribute types as text: the keyword, or the enumeration "(a|b)" or
    // "NOTATION (a|b)".
    std::u16string attributeTypeText() const;

  protected:
    // The raw neighbours: the parent, or the node itself for a top node; the next and
    // previous child of the parent, wrapping round (the node itself for a top node).
    CDtdNode DTDgetParentNode() const;
    CDtdNode DTDgetNextSiblingNode() const;
    CDtdNode DTDgetPreviousSiblingNode() const;
    // The splice of two lists read as rings: n's list, read from n on, goes before this
    // node; when both are in one list, it parts in two at them (so crossing a node with
    // its next member takes it out alone).
    void crossPE(CWynDtdNode* n);
    void crossRef(CWynDtdNode* n);

  private:
    friend class CWynDtdTree;
    void noteChildNo(long i) const noexcept;
    // cloneNode(deep) with allocation failures left as they are.
    CDtdNode copyOf(bool deep) const;
    // Takes the node out of its parent's children alone (a move keeps its lists).
    void detach();
    short m_kind;
    bool m_external = false;
    int m_code = 0;
    int m_order = 0;
    CWynDtdNode* m_parent = nullptr;
    std::vector<CWynDtdNode*> m_children;  // each holds one reference
    // Where the node last stood among its parent's children (low half) and how many
    // children the parent had lost by then (high half); getChildNo starts there.
    mutable std::atomic<unsigned long long> m_childNoHint{0};
    unsigned m_removals = 0;  // children removed from this node so far
    // Lists (see appendPENode, appendRef): the head holds its members; a member knows
    // its head.
    CWynDtdNode* m_peHead = nullptr;
    std::vector<CDtdNode> m_peNodes;
    CWynDtdNode* m_refHead = nullptr;
    std::vector<CDtdNode> m_refNodes;
    std::unique_ptr<CDtdString> m_nameLink;  // made on the first name link
    std::u16string m_name, m_value, m_publicId, m_systemId, m_notation, m_base;
};

// The text writer: DTD text of declarations, containers and subsets, always re-parseable
// to the same tree.
class XMLTREE_API CWynDtdFormatter {
  public:
    virtual ~CWynDtdFormatter();
    virtual void checkAbort() {}
    virtual void appendLineEnd(std::u16string& text) { text += m_lineEnd; }
    virtual std::u16string getSeparator() { return m_separator; }
    virtual std::u16string getOptionalSpace() { return m_optionalSpace; }

    void setLineEnd(std::u16string s) { m_lineEnd = std::move(s); }
    void setOptionalSpace(std::u16string s) { m_optionalSpace = std::move(s); }

    // Appends the text of a declaration or of a container's declarations; false (nothing
    // appended) for a node that is neither. The text depends on the node alone: the tree
    // the node belongs to, which callers pass, is not read.
    bool WriteDtdNode(const CDtdNode& node, std::u16string& text);
    bool WriteDtdNode(const CDtdTree& tree, const CDtdNode& node, CVovidString& text);
    bool WriteDtdDeclarations(const CDtdNode& container, std::u16string& text);
    std::u16string WriteDtdDeclaration(const CDtdNode& decl);
    std::u16string WriteTextDeclaration(const CDtdNode& subset);
    // A literal in quotation marks that reads back as the same text: an entity value
    // (references kept, "%", "&" without a name, '"' and CR as character references) or
    // an attribute value ("<", "&", '"', TAB, LF, CR as references).
    static std::u16string QuoteDtdLiteral(const std::u16string& literal, bool entityValue);

  private:
    // Parts of a declaration that came from a parameter-entity reference's replacement
    // text are written as the reference, once: the first such part gives "%name;" and
    // the parts after it that came from the same replacement give nothing. True when n
    // came from a reference (t then holds what to write for it); false, ending the
    // replacement being skipped, when n is written as itself.
    bool fromReference(const CWynDtdNode* n, std::u16string& t);
    // The children of a group from first on: each through item, with the layout
    // between them, the separator left out inside a replacement being skipped.
    struct GroupLayout;
    std::u16string groupItems(const CWynDtdNode* group, int first, const GroupLayout& layout);
    std::u16string particle(const CWynDtdNode* n);
    std::u16string attribute(const CWynDtdNode* n);
    std::u16string externalId(const CWynDtdNode* n, bool notation);
    std::u16string composeDeclaration(const CDtdNode& decl);
    // The reference whose replacement text is being skipped; none between declarations.
    const CWynDtdNode* m_currentRef = nullptr;
    // The references written in the declaration being composed; every part is written
    // as itself while m_expandReferences is set.
    std::vector<const CWynDtdNode*> m_written;
    bool m_expandReferences = false;
    std::u16string m_lineEnd = u"\n";
    std::u16string m_separator = u" ";
    std::u16string m_optionalSpace;
};

// Walks the declarations of a tree in document order, through parameter-entity
// references between declarations and INCLUDE sections (the contents of IGNORE sections
// are not declarations), then the placeholders of the leading subset. The tree may be
// edited between steps: the walk holds the node it returned last and the one it goes on
// from, goes on after the first when the second left the tree, and takes each placeholder
// once also when an edit made the placeholders again.
class XMLTREE_API CDtdDeclIterator {
  public:
    explicit CDtdDeclIterator(const CDtdTree& tree);
    // The next declaration (comments, processing instructions and text included); an
    // empty handle at the end.
    CDtdNode next();
    // Equal when both walk the same tree and stand on the same node.
    bool operator==(const CDtdDeclIterator& o) const {
        return m_tree == o.m_tree && m_current == o.m_current;
    }
    bool operator!=(const CDtdDeclIterator& o) const { return !(*this == o); }

  private:
    CDtdTree m_tree;
    CDtdNode m_current;
    CDtdNode m_next;
    std::unordered_set<std::u16string> m_placeholdersTaken;
    bool m_started = false;
    bool m_leadingDone = false;
};

// Walks the subsets of a tree but the leading one, in order.
class XMLTREE_API CDtdSubsetIterator {
  public:
    explicit CDtdSubsetIterator(const CDtdTree& tree) : m_tree(tree) {}
    CDtdNode next();
    // The subset before the one returned last; null from a fresh iterator and before the
    // first subset.
    CDtdNode previous();
    bool operator==(const CDtdSubsetIterator& o) const {
        return m_tree == o.m_tree && m_index == o.m_index;
    }
    bool operator!=(const CDtdSubsetIterator& o) const { return !(*this == o); }

  private:
    CDtdTree m_tree;
    int m_index = 0;
};

// Walks what a tree holds for the name of a declaration: the declaration in force, the
// later declarations of the same name and kind, then the nodes that refer to the name
// (element names of content models, notation names of NOTATION types, parameter-entity
// references), each in document order.
class XMLTREE_API CDtdSameDeclIterator {
  public:
    explicit CDtdSameDeclIterator(const CDtdNode& decl);
    CDtdNode next();
    bool operator==(const CDtdSameDeclIterator& o) const {
        return m_nodes == o.m_nodes && m_index == o.m_index;
    }
    bool operator!=(const CDtdSameDeclIterator& o) const { return !(*this == o); }

  private:
    std::vector<CDtdNode> m_nodes;
    size_t m_index = 0;
};

// Walks the group of a parameter-entity reference between declarations: the nodes made
// while its replacement text was read, in document order, from the reference node on. A
// step that would reach another parameter-entity reference (the start of a nested group)
// or leave the group answers an empty handle and does not move.
class XMLTREE_API CDtdPEGroupIterator {
  public:
    CDtdPEGroupIterator() = default;
    // Empty unless reference is a parameter-entity reference node.
    explicit CDtdPEGroupIterator(const CDtdNode& reference);
    CDtdNode next();
    CDtdNode previous();
    CDtdNode current() const { return m_current; }
    bool operator==(const CDtdPEGroupIterator& o) const {
        return m_reference == o.m_reference && m_current == o.m_current;
    }

  private:
    bool inOwnGroup(const CWynDtdNode* n) const;
    CDtdNode m_reference;
    CDtdNode m_current;
};

// Options of a DTD load.
struct DtdLoadOptions {
    bool validate = false;                 // apply the validity constraints of declarations
    bool readExternal = true;              // read external subsets and external parameter entities
    CXmlFileSystem* fileSystem = nullptr;  // serves external files when set
};

class XMLTREE_API CWynDtdTree : public CWynDtdNode {
  public:
    CWynDtdTree();
    ~CWynDtdTree() override;

    // Factories; every node starts as a top node with a count of 0.
    CDtdNode createNode(short kind, std::u16string name = {}, int code = 0);
    CDtdNode createTreeSubset(int subsetKind);

    // The subset of a kind (the first one), or of the last one read.
    CDtdNode getSubset(int subsetKind) const;
    CDtdNode getLastSubset() const { return getLastChildNode(); }

    // Registry: the declaration in force for a name (the first one declared); empty when
    // none.
    CDtdNode getDeclElement(const std::u16string& name) const;
    CDtdNode getDeclGeneralEntity(const std::u16string& name) const;
    CDtdNode getDeclParameterEntity(const std::u16string& name) const;
    CDtdNode getDeclNotation(const std::u16string& name) const;
    // The attribute-list declarations of an element type, in document order.
    std::vector<CDtdNode> getDeclAttlists(const std::u16string& element) const;
    // The attribute definition in force for an element type and an attribute name.
    CDtdNode getAttributeDef(const std::u16string& element, const std::u16string& attr) const;

    // Checks one declaration-level node against the tree and registers it; the node
    // refused (code recorded), empty when it passes: a node of an element's content
    // model or a reference written in the declaration that names no entity, else the
    // declaration itself. Full re-check: empties the registry and the leading subset and
    // checks every declaration again in document order.
    CDtdNode checkDecl(const CDtdNode& decl);
    // The steps of checkDecl, public for callers that check one kind: each runs the check
    // of its declaration kind (which registers the declaration, as checkDecl does) and
    // answers the rejected node or an empty handle; a declaration of another kind is
    // rejected (0x1000). checkElementNode tests one node of d's content model;
    // checkElementPCDATA always answers false and empties n when the mixed content that
    // starts at the #PCDATA node n is acceptable (0x131E otherwise); checkElementContent
    // tells whether EMPTY or ANY (c) is d's only child (0x131D); checkAttribute tests one
    // attribute definition of its list; checkAttributeDefaultEntity tells whether name is
    // an unparsed entity or may become one (a placeholder is made for it).
    CDtdNode checkElementDecl(const CDtdNode& d);
    bool checkElementNode(const CDtdNode& d, const CDtdNode& n);
    bool checkElementPCDATA(const CDtdNode& d, CDtdNode& n);
    bool checkElementContent(const CDtdNode& d, const CDtdNode& c);
    CDtdNode checkGeneralEntityDecl(const CDtdNode& e);
    CDtdNode checkParameterEntityDecl(const CDtdNode& e);
    CDtdNode checkNotationDecl(const CDtdNode& n);
    CDtdNode checkAttlistDecl(const CDtdNode& d);
    CDtdNode checkAttribute(const CDtdNode& a);
    bool checkAttributeDefaultEntity(const CVovidString& name, const CDtdNode& def);
    // Checks and registers every declaration again, in the tree's own mode; the declaration
    // an edit placed (edited) is checked in the edit mode, as editCheckDecl checks it.
    bool checkAll(const CWynDtdNode* edited = nullptr);
    // False (first exception recorded) when names are used that no declaration declares:
    // the leading subset holds placeholders for them.
    bool checkUndefined();

    // Declaration edits with checks (a refused edit changes nothing and records its code).
    // Declarations in a parameter entity's text (below a reference between declarations)
    // are not edited, as the writer writes the reference and not that text (0x1000); an
    // edit that would give a referenced parameter entity another declaration in force is
    // refused alike. removeDecl of a placeholder removes the declaration it wraps (made
    // again while the name is used), of the parameter-entity declaration in force dissolves
    // the references to it; replaceDecl answers the new declaration and keeps a notation in
    // use (0x1000).
    CDtdNode appendDecl(const CDtdNode& decl, const CDtdNode& ref);
    CDtdNode insertBeforeDecl(const CDtdNode& decl, const CDtdNode& ref);
    CDtdNode removeDecl(const CDtdNode& decl);
    CDtdNode replaceDecl(const CDtdNode& decl, const CDtdNode& old);
    bool treeSetElementName(const CDtdNode& decl, const std::u16string& name);
    bool treeSetElementName(const CDtdNode& decl, const CVovidString& name);
    // Puts the declarations of a parameter-entity reference between declarations in its
    // place (the reference is taken out, its replacement stays as declarations of their
    // own); answers the reference.
    CDtdNode dissolveReference(const CDtdNode& ref);

    // Order numbers: a walk in document order from the first subset after the leading
    // one numbers that subset 0 and every declaration-level node after it 1, 2, ...; it
    // enters subsets, parameter-entity references and conditional sections, never a
    // declaration. numberDecls numbers the whole tree and answers the count;
    // getOrderDeclNo numbers up to d and answers its number (-1 when the walk does not
    // meet it), DTDgetOrderDeclNo likewise; orderDeclNo and getDeclByOrderNo answer the
    // node numbered n (empty when none).
    int numberDecls();
    CDtdNode getDeclByOrderNo(int n);
    int getOrderDeclNo(const CDtdNode& d);
    int DTDgetOrderDeclNo(const CDtdNode& d);
    CDtdNodeDecl orderDeclNo(int n);
    // The per-subset numbering (declaration numbers and the subsets' declaration counts,
    // see CWynDtdNodeContainer): the declaration numbered n, numbering the subsets that
    // have no count; the last declaration that carries its expected number up to n (n
    // set to its number); the first declaration without a number after the numbered
    // subsets; clearing the numbers from d on (answers how many, -1 when d is in no
    // subset of this tree), or from the declaration numbered n (answered).
    CDtdNodeDecl getOrderDecl(int n);
    CDtdNodeDecl getOrderedDeclNo(int& n);
    CDtdNodeDecl getClearedDeclNo();
    int clearDeclNo(const CDtdNode& d);
    CDtdNodeDecl clearDeclNo(int n);

    // Edit commands (undo mode 1 applies edits directly, 2 records them for undo).
    CDtdCommand createDtdCommand(int undoMode = 1);
    CDtdCommand createDtdCommandUndoable();

    // Typed factories: each makes a top node of its kind. While a parameter-entity
    // reference's replacement text is read (getParameterEntityNow), the node and the
    // children it is made with join that reference's group (linkPEName). System literals
    // are stored URI-escaped; the external-identifier kind of a notation is told by the
    // literals given, and a parameter entity has no notation.
    CDtdNodeDeclElement createNodeDeclElement(const CVovidString& name);
    CDtdNodeDeclAttlist createNodeDeclAttlist(const CVovidString& elementName);
    CDtdNodeAttribute createNodeAttribute(const CVovidString& name);
    CDtdNodeAttribute createNodeAttribute(const CVovidString& name, const CDtdNode& type,
                                          const CDtdNode& dflt);
    CDtdNodeAttributeType createNodeAttributeType(int type);
    CDtdNodeAttributeType createNodeAttributeType(int type, const CVovidString& value);
    CDtdNodeAttributeDefault createNodeAttributeDefault(int kind, const CVovidString& value);
    CDtdNodeDeclGeneralEntity createNodeDeclGeneralEntity(const CVovidString& name,
                                                          const CVovidString& literal);
    CDtdNodeDeclGeneralEntity createNodeDeclGeneralEntity(const CVovidString& name,
                                                          const CVovidString& systemLiteral,
                                                          const CVovidString& publicLiteral,
                                                          const CVovidString& notation);
    CDtdNodeDeclParameterEntity createNodeDeclParameterEntity(const CVovidString& name,
                                                              const CVovidString& literal);
    CDtdNodeDeclParameterEntity createNodeDeclParameterEntity(const CVovidString& name,
                                                              const CVovidString& systemLiteral,
                                                              const CVovidString& publicLiteral,
                                                              const CVovidString& notation);
    CDtdNodeDeclNotation createNodeDeclNotation(const CVovidString& name, int externalIdKind,
                                                const CVovidString& systemLiteral,
                                                const CVovidString& publicLiteral);
    CDtdNodeComment createNodeComment(const CVovidString& text);
    CDtdNodeProcessingInstruction createNodeProcessingInstruction(const CVovidString& target,
                                                                  const CVovidString& data);
    CDtdNodeOccurs createNodeOccurs(int occurs);
    CDtdNodeOrder createNodeOrder(int order);
    CDtdNodeElement createNodeElement(const CVovidString& name);
    CDtdNodePCDATA createNodePCDATA();
    CDtdNodeNotation createNodeNotation(const CVovidString& name);
    CDtdNodeContent createNodeContent(int content);
    CDtdNodeParameterEntity createNodeParameterEntity(const CVovidString& name);
    CDtdNodeConditionalSection createNodeConditionalSection(int keyword);
    CDtdNodeText createNodeText(const CVovidString& text);
    // A placeholder (kind 23) named as decl, standing for decl's kind, with decl as its
    // child; not placed and not joined to a group.
    CDtdNodeUndefined createNodeUndefined(const CDtdNode& decl);

    // Subsets: the first subset of a kind among the leading children that are subsets;
    // whether any child is an external subset.
    CDtdTreeSubset getTreeSubset(int subsetKind) const;
    CDtdTreeSubset getExternalSubset() const;
    CDtdTreeSubset getInternalSubset() const;
    bool hasExternalDecl() const;
    // Adds s: as the only child of an empty tree; after an internal subset as a copy of s
    // into which s's included declarations move through the checks (empty at the first
    // refused one, the ones moved so far staying). Empty when the tree already has an
    // external subset or its last child is no internal subset.
    CDtdTreeSubset addTreeSubset(const CDtdNode& s);

    // Declaration walks: the first node of kind and name from the placeholders on
    // (searchDecl); the first child of the first subset that starts with a declaration;
    // the next sibling of d, or at the end of its container the first child of the
    // container's next sibling when that is a declaration; the tree's last child; the
    // next included declaration in document order; the first declaration of a kind that
    // a CDtdDeclIterator yields.
    CDtdNodeDecl searchDecl(short kind, const CVovidString& name) const;
    CDtdNodeDecl getFirstDecl() const;
    CDtdNodeDecl getNextDecl(const CDtdNode& d) const;
    CDtdNodeDecl getLastDecl() const;
    // The same; the argument is not used.
    CDtdNodeDecl getLastDecl(CDtdNodeDecl&) const;
    CDtdNodeDecl getNextIncludeDecl(const CDtdNode& d) const;
    CDtdNodeDeclElement getFirstElementDecl() const;
    CDtdNodeDeclParameterEntity getFirstParameterDecl() const;
    CDtdNodeDeclGeneralEntity getFirstGeneralDecl() const;
    CDtdNodeDeclNotation getFirstNotationDecl() const;

    // Registry by kind: the name no longer answers for a declaration (until the next full
    // check); whether a parameter-entity reference's name is declared; the first
    // element-name item of a content model with that name; emptying the registry.
    void unregisterDeclElement(const CDtdNode& decl);
    void unregisterDeclGeneralEntity(const CDtdNode& decl);
    void unregisterDeclNotation(const CDtdNode& decl);
    bool registerNodeParameterEntity(const CDtdNode& ref);
    CDtdNodeElement getFirstElement(const CVovidString& name) const;
    void clearHashTables() { clearRegistry(); }

    // Iterators over the tree.
    CDtdDeclIterator createDeclIterator() const;
    CDtdSameDeclIterator createSameDeclIterator(const CDtdNode& decl) const;
    CDtdSubsetIterator createSubsetIterator() const;

    // Edits by kind. editCheckDecl checks d in edit mode and marks its subset edited;
    // the refused node, empty when d passes. insertFirstChildDecl places d first in a
    // container, with the checks. checkRemoveDecl answers d when its removal is refused
    // (a notation that an attribute type or an unparsed entity names), empty when it may
    // go. cloneDecl is a deep copy, not placed. The removals by kind refuse (0x1000) a
    // declaration of another kind.
    CDtdNode editCheckDecl(const CDtdNode& d);
    CDtdNodeDecl insertFirstChildDecl(const CDtdNode& d, const CDtdNode& container);
    CDtdNode checkRemoveDecl(const CDtdNode& d);
    CDtdNodeDecl cloneDecl(const CDtdNode& d) const;
    CDtdNodeDeclElement removeDeclElement(const CDtdNode& d);
    CDtdNodeDeclAttlist removeDeclAttlist(const CDtdNode& d);
    CDtdNodeDeclParameterEntity removeDeclParameterEntity(const CDtdNode& d);
    // Puts section s before first and the siblings from first to last into it: as nodes
    // for INCLUDE, as their DTD text for IGNORE. Empty (0x1000) when first and last have
    // not one parent in this tree or last comes before first.
    CDtdNodeConditionalSection insertConditionalSection(const CDtdNode& s, const CDtdNode& first,
                                                        const CDtdNode& last);
    // Puts the contents of s in its place: an INCLUDE section's declarations, an IGNORE
    // section's text parsed again as declarations; answers s (empty for an IGNORE section
    // without parent).
    CDtdNodeConditionalSection removeConditionalSection(const CDtdNode& s);

    // Placeholders: a new one wrapping an element declaration, or a parameter-entity
    // declaration with an empty literal, of that name, each with a sequence group holding
    // "#PCDATA" (not placed); appending one to the leading subset (empty when the tree's
    // first child is no leading subset); the ring of placeholders appendUndefined builds
    // and removeUndefinedDecl leaves (which also takes the placeholder out of the tree);
    // clearUndefinedElementDecl lets the element declaration d take the place of the
    // placeholder of its name in the registry and answers that placeholder for the
    // caller to remove (empty when the name has none).
    CDtdNodeUndefined createUndefinedDeclElement(const CVovidString& name);
    CDtdNodeUndefined createUndefinedDeclParameterEntity(const CVovidString& name);
    CDtdNodeUndefined appendUndefinedDecl(const CDtdNode& u);
    void appendUndefined(const CDtdNode& u);
    CDtdNodeUndefined removeUndefinedDecl(const CDtdNode& u);
    CDtdNodeUndefined clearUndefinedElementDecl(const CDtdNode& d);
    // Dissolves a parameter-entity reference: through the command in progress (undoably)
    // when there is one, else the reference leaves its parameter-entity list and the names
    // that came from it lose their link (no node moves).
    CDtdNodeParameterEntity removePEwithUndo(const CDtdNode& ref);

    // Attribute defaults: normalised in place by the definition's type (CDATA or tokens;
    // nothing while hasNotDecledEntityReference); the default value in force for an
    // attribute of a declared element type (normalised by type, empty when none); the
    // definitions in force of an element type that have a #FIXED or plain default, in
    // the order of its attribute lists.
    void normalizeAttributeDefaultValue(const CDtdNode& a);
    CVovidString getDefaultAttrValue(const CVovidString& element,
                                     const CVovidString& attribute) const;
    CDtdNodeAttribute getFirstAttributeWithDefault(const CVovidString& element) const;
    CDtdNodeAttribute getNextAttributeWithDefault(const CDtdNode& a) const;

    // Parses DTD text into a new subset at the end of the tree; the subset, or an empty
    // handle with the error recorded.
    CDtdNode parseText(const std::u16string& text);

    // Exceptions of checks, edits and parses.
    // setException keeps the first exception until clearException and always the last;
    // true when the exception is the first one.
    bool setException(const CQnDOMException& e);
    bool setException(unsigned short code) { return setException(CQnDOMException(code)); }
    const CQnDOMException& getException() const noexcept { return m_first; }
    // The first and the last exception; null when none is held.
    const CQnDOMException* getFirstException() const noexcept;
    const CQnDOMException* getLastException() const noexcept;
    bool isError() const noexcept;
    void clearException();

    // Modes.
    bool isModeNotValid() const noexcept { return m_notValid; }
    void setModeNotValid(bool on) noexcept { m_notValid = on; }
    bool isModeEdit() const noexcept { return m_edit; }
    void setModeEdit(bool on) noexcept { m_edit = on; }
    bool isModeStandAloneYes() const noexcept { return m_standalone; }
    void setModeStandAloneYes(bool on) noexcept { m_standalone = on; }
    const DtdLoadOptions& loadOptions() const noexcept { return m_options; }
    void setLoadOptions(const DtdLoadOptions& o) { m_options = o; }
    bool isModeNotExtendExternalEntity() const noexcept { return m_notExtendExternal; }
    void setModeNotExtendExternalEntity(bool on) noexcept { m_notExtendExternal = on; }
    bool isModeForceNode() const noexcept { return m_forceNode; }
    void setModeForceNode(bool on) noexcept { m_forceNode = on; }
    bool getCompatibilityCharacter() const noexcept { return m_compatibility; }
    void setCompatibilityCharacter(bool on) noexcept { m_compatibility = on; }
    // Set when a parse met a reference to a parameter entity that nothing declares.
    bool hasNotDecledEntityReference() const noexcept { return m_notDecledEntityRef; }
    void setNotDecledEntityReference(bool on) noexcept { m_notDecledEntityRef = on; }
    // Set when a parse left an external parameter entity unread.
    bool isNotExtendParameterEntity() const noexcept { return m_notExtendParameter; }
    void setNotExtendParameterEntity(bool on) noexcept { m_notExtendParameter = on; }
    // The parameter-entity reference (between declarations) whose replacement text a parse
    // is building; null outside one.
    CWynDtdNode* getParameterEntityNow() const noexcept { return m_parameterEntityNow.get(); }
    void setParameterEntityNow(CWynDtdNode* ref) noexcept { m_parameterEntityNow = ref; }
    // The edit command whose edit is in progress; null outside one.
    CWynDtdCommand* getCommand() const noexcept { return m_command; }
    void setCommand(CWynDtdCommand* command) noexcept { m_command = command; }

    // Options of the tree's DTD loads (read by the DTD manager's loads) and saves: load
    // validation (default 1), external-file and entity-reference expansion, save end of
    // line and optional white space.
    void setLoadValidation(unsigned v) noexcept { m_loadValidation = v; }
    unsigned getLoadValidation() const noexcept { return m_loadValidation; }
    void setLoadExtFileExpansion(unsigned v) noexcept { m_loadExtFile = v; }
    unsigned getLoadExtFileExpansion() const noexcept { return m_loadExtFile; }
    void setLoadEntrefExpansion(unsigned v) noexcept { m_loadEntref = v; }
    unsigned getLoadEntrefExpansion() const noexcept { return m_loadEntref; }
    void setSaveEndOfLine(unsigned v) noexcept { m_saveEndOfLine = v; }
    unsigned getSaveEndOfLine() const noexcept { return m_saveEndOfLine; }
    void setSaveOptionalWhiteSpace(unsigned v) noexcept { m_saveOptionalSpace = v; }
    unsigned getSaveOptionalWhiteSpace() const noexcept { return m_saveOptionalSpace; }

    // The sink the tree's DTD loads and saves report to (not counted; the tree never calls
    // it itself).
    void setEventListener(DocumentEvents* sink) noexcept { m_listener = sink; }
    DocumentEvents* getEventListener() const noexcept { return m_listener; }

    // The busy mark: the one handler that fills or writes the tree at the moment. Refused
    // (false) while another handler is present; any thread may ask.
    bool setPresentHandler(const CXmlDocParseEventHandler& handler);
    void clearPresentHandler();
    CXmlDocParseEventHandler getPresentHandler() const;
    // The handler that parses DTD text into the tree for later edits.
    void setParseEventHandler(const CXmlDocParseEventHandler& handler);
    CXmlDocParseEventHandler getParseEventHandler() const { return m_parseHandler; }

    // Ring of chained trees: appendTree splices t's ring after the last tree of this ring
    // and leaves the not-valid mode; a tree leaves its ring when destroyed.
    bool appendTree(CWynDtdTree* t);
    CWynDtdTree* DTDgetNextTree() const noexcept { return m_ring.next->owner; }
    CWynDtdTree* DTDgetPreviousTree() const noexcept { return m_ring.prev->owner; }
    // A new, empty tree with this tree's modes.
    CDtdTree cloneTree() const;
    // The group walk of a parameter-entity reference node of this tree.
    CDtdPEGroupIterator createPEGroupIterator(const CDtdNode& reference) const {
        return CDtdPEGroupIterator(reference);
    }
    // The entity namespace shared with the parse that fills the tree: its holder (setting
    // returns the previous holder), and the namespace the holder contains (null when there
    // is no holder or it holds none).
    CDtdEntityNamespace setDtdEntityNamespace(const CDtdEntityNamespace& holder) {
        CDtdEntityNamespace previous = m_entityNamespace;
        m_entityNamespace = holder;
        return previous;
    }
    CDtdEntityNamespace getDtdEntityNamespace() const { return m_entityNamespace; }
    CXmlEntityNamespace* getEntityNamespace() const;
    // Set for a DTD read by itself: the checks enter each entity's first declaration into
    // the entity namespace (a document's loader enters them itself).
    void setEntityEntriesFromChecks(bool on) noexcept { m_entityEntries = on; }

  private:
    struct Entry;
    friend class CDtdChecker;
    friend class CWynDtdCommand;
    friend class CWynDtdNodeContainer;
    bool registerDecl(CWynDtdNode* decl);
    CDtdNode checkKind(const CDtdNode& decl, short kind);
    bool recheckOrUndo(const std::function<void()>& undo, const CWynDtdNode* edited);
    std::vector<std::pair<CWynDtdNode*, CWynDtdNode*>> referencedEntities() const;
    bool canPlace(const CDtdNode& decl, const CWynDtdNode* container);
    // Places decl in container before the node given (at the end for none), checked and
    // re-checked as an edit; null (the tree as it was) when refused.
    CDtdNode placeDecl(const CDtdNode& decl, CWynDtdNode* container, const CDtdNode& before);
    bool dissolveReferencesOf(const CDtdNode& decl);
    // The nodes whose names are linked with a parameter-entity reference's (searchPENode).
    static std::vector<CDtdNode> namesLinkedWith(const CWynDtdNode* ref);
    void restoreElementName(const CDtdNode& decl, const std::u16string& name);
    void clearRegistry();
    void useName(int table, const std::u16string& name, CWynDtdNode* user, bool systemId = false);
    CWynDtdNode* lookup(int table, const std::u16string& name) const;
    CDtdNode joinGroup(const CDtdNode& n) const;
    void unregisterDecl(int table, const CDtdNode& decl);
    // Whether an attribute type or an unparsed entity names the notation declared by n.
    bool isNotationUsed(const CWynDtdNode* n) const;
    // Placeholder (kind 23) of a name used before its declaration, wrapping the declaration
    // that stands for it; asks for an unparsed entity or a notation with a system literal
    // when systemId is set.
    CDtdNode makeUndefined(int table, const std::u16string& name, bool systemId);
    DtdUndefinedLink m_undefinedRing{nullptr};  // head of the ring of appendUndefined

    std::unordered_map<std::u16string, CWynDtdNode*> m_tables[4];  // element, GE, PE, notation
    std::unordered_map<std::u16string, std::vector<CWynDtdNode*>> m_attlists;
    // Of the registered attribute lists by element: the attribute names they define and
    // their ID and NOTATION definitions.
    struct AttlistNames {
        std::unordered_map<std::u16string, char> names;
        int ids = 0, notations = 0;
    };
    std::unordered_map<std::u16string, AttlistNames> m_attlistNames;
    // The placeholders of the leading subset by table and name, the subset and how many
    // nodes it holds (when it is another subset or holds another number, the index is made
    // again from it).
    std::unordered_map<std::u16string, CWynDtdNode*> m_placeholders[4];
    const CWynDtdNode* m_placeholderSubset = nullptr;
    size_t m_placeholderCount = 0;
    CWynDtdNode* placeholder(int table, const std::u16string& name);
    CQnDOMException m_first, m_last;
    bool m_notValid = false, m_edit = false, m_standalone = false;
    DtdLoadOptions m_options;
    bool m_notExtendExternal = false, m_forceNode = false, m_compatibility = false;
    bool m_notDecledEntityRef = false, m_notExtendParameter = false;
    CDtdNode m_parameterEntityNow;
    CWynDtdCommand* m_command = nullptr;
    unsigned m_loadValidation = 1, m_loadExtFile = 0, m_loadEntref = 0;
    unsigned m_saveEndOfLine = 0, m_saveOptionalSpace = 0;
    DocumentEvents* m_listener = nullptr;
    CXmlDocParseEventHandler m_parseHandler;
    CXmlDocParseEventHandler m_presentHandler;
    mutable std::mutex m_presentLock;
    // The tree's link in its ring; it unlinks itself when the tree goes.
    struct RingLink {
        explicit RingLink(CWynDtdTree* t) : owner(t) {}
        RingLink(const RingLink&) = delete;
        RingLink& operator=(const RingLink&) = delete;
        ~RingLink() {
            prev->next = next;
            next->prev = prev;
        }
        CWynDtdTree* owner;
        RingLink* next = this;
        RingLink* prev = this;
    };
    RingLink m_ring{this};
    CDtdEntityNamespace m_entityNamespace;
    bool m_entityEntries = false;
};

// One undo record of an edit command: kind 1 boundary, 2 inserted, 3 removed, 4 removed
// last, 5 replaced, 6 renamed, 7 reference dissolved (0 in a slot that holds no record);
// number is an order number or, for a boundary, its code; count is the number of
// declarations a dissolved reference held (1 for every other kind).
struct DtdUndoRecord {
    int kind = 0;
    int number = 0;
    int count = 1;
    CDtdNode node;
    std::vector<CDtdNode> linked = {};  // the nodes whose names came from a removed reference
};

// The records of an edit command, kept in blocks of 256 so that pushing does not allocate
// per record (defined with the command).
class CWynDtdUndoStack;

// An undoable edit command on one tree. In undo mode 2 every edit pushes a record that
// names the place by order number, so that undo finds it again after other edits.
class XMLTREE_API CWynDtdCommand : public CWynDtdNode {
  public:
    // 1: edits are applied directly, nothing is recorded; 2: undoable.
    enum EnumDtdUndoMode { DTD_UNDO_DIRECT = 1, DTD_UNDO_RECORD = 2 };
    explicit CWynDtdCommand(int undoMode);
    // The same with a parse context of its own, a handler and the tree it fills, which
    // the command holds while it lives (its edits parse through the tree's handler all
    // the same).
    CWynDtdCommand(int undoMode, const CXmlDocParseEventHandler& handler, const CDtdTree& tree);
    ~CWynDtdCommand() override;

    CDtdNode append(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref);
    CDtdNode insertBefore(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref);
    // insertBefore answering whether the declaration was placed.
    bool insertBeforeBool(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref);
    CDtdNode remove(CDtdTree& tree, const CDtdNode& decl);
    CDtdNode replace(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& old);
    bool renameElement(CDtdTree& tree, const CDtdNode& decl, const std::u16string& name);
    // Renames the element declaration that a placeholder (kind 23) wraps; false when the
    // placeholder wraps no element declaration.
    bool renameUndefinedElement(CDtdTree& tree, const CDtdNode& undefined,
                                const std::u16string& name);
    // Attribute edits: the attribute-list declaration is copied, changed and put in the
    // place of the original (undone as one replacement). Each answers the attribute in the
    // new declaration, or an empty handle when the change is refused.
    CDtdNode insertAttribute(CDtdTree& tree, const CDtdNode& attlist, int index,
                             const CDtdNode& attribute);
    CDtdNode removeAttribute(CDtdTree& tree, const CDtdNode& attribute);
    CDtdNode replaceAttribute(CDtdTree& tree, const CDtdNode& attribute,
                              const CDtdNode& replacement);
    // Dissolves a parameter-entity reference between declarations (see
    // CWynDtdTree::dissolveReference).
    CDtdNode removeParameterEntityReference(CDtdTree& tree, const CDtdNode& ref);
    // Removes the run of comments right before decl (the last one only when decl is a
    // declaration); false when no comment stands there or a removal is refused.
    bool removeLeadingComments(CDtdTree& tree, const CDtdNode& decl);
    // Puts decl before ref in place of the comments right before ref; false, with the tree
    // as it was (in undo mode 2), when there are none or decl is refused.
    bool replaceLeadingComments(CDtdTree& tree, const CDtdNode& decl, const CDtdNode& ref);
    // Removes an element declaration together with its attribute-list declarations.
    bool removeElementWithAttlists(CDtdTree& tree, const CDtdNode& decl);
    // Parses text through the tree's parse-event handler; the new subset, taken out of the
    // tree, whose children are the parsed declarations (empty when nothing was parsed).
    CDtdNode parseText(CDtdTree& tree, const CVovidString& text);
    // Pushes a boundary record (codes 1 to 3); undo(code) replays records back to the
    // boundary with that code (0: all records).
    bool pushBoundary(int code);
    bool undo(CDtdTree& tree, int code);
    bool setUndoMode(int mode);
    EnumDtdUndoMode getUndoMode() const noexcept { return static_cast<EnumDtdUndoMode>(m_mode); }
    bool isUndoing() const noexcept { return m_undoing; }
    size_t recordCount() const noexcept;

    // The formatter that writes declaration texts (made on first use with the default
    // layout); setting one takes it over and deletes the one there was.
    CWynDtdFormatter* getFormatter();
    void setFormatter(CWynDtdFormatter* formatter);
    // The DTD text of one declaration; a copy of text with LF turned into CR LF.
    std::u16string declarationText(const CDtdNode& decl);
    static std::u16string lineEnds(const std::u16string& text);

  private:
    using Record = DtdUndoRecord;
    bool recording() const noexcept { return m_mode == 2 && !m_undoing; }
    static CDtdNode refuse(CDtdTree& tree);
    static CDtdNode firstUser(CDtdTree& tree, const CWynDtdNode* wrapped);
    CDtdNode editAttributes(CDtdTree& tree, const CDtdNode& attlist,
                            const std::function<CDtdNode(CWynDtdNode* copy)>& change);
    bool replay(CDtdTree& tree, Record& r);
    int m_mode;
    bool m_undoing = false;
    std::unique_ptr<CWynDtdUndoStack> m_records;
    std::unique_ptr<CWynDtdFormatter> m_formatter;
    std::unique_ptr<std::pair<CXmlDocParseEventHandler, CDtdTree>> m_parseContext;
};

// DTD output: the text of a subset or declaration, and DTD files. A file is written in the
// encoding its subset's text declaration names (UTF-8 without one), as a new file that
// replaces the target only when complete: a failed or aborted output leaves the target as
// it was and throws its error (0x1101 aborted, 0x1143 a character the encoding cannot
// hold, 0x114D a target that is no file:, http: or ftp: URL or path).
//
// Output through a tree marks the tree busy while it runs (0x1100 when another handler
// fills or writes it) and reports to the tree's event listener when it has one; one subset
// written with a listener runs on a worker thread (OnThreadStart, OnSaveEnd or OnErrorEnd,
// OnThreadEnd). Such outputs need a counted writer (made with new and held by a handle).
class XMLTREE_API CWynDtdTextWriter : public CWynXmlDocParseEventHandler {
  public:
    CWynDtdTextWriter();
    ~CWynDtdTextWriter() override;
    CWynDtdTextWriter(const CWynDtdTextWriter&) = delete;
    CWynDtdTextWriter& operator=(const CWynDtdTextWriter&) = delete;

    // The text of node (a subset with its text declaration, a container, a declaration);
    // empty for any other node.
    CVovidString GetDtdText(const CDtdNode& node);
    CVovidString GetDtdText(const CDtdTree& tree, const CDtdNode& node);
    // As above, with sink as the sink of the output (not counted).
    CVovidString GetDtdText(const CDtdTree& tree, const CDtdNode& node, DocumentEvents* sink);
    // 0: no optional blanks; 1: one blank where XML allows it.
    void SetOptionalWhiteSpace(unsigned mode);
    // Optional white space as above; line ends: 1 CR, 2 CR LF, any other LF (the default
    // of DTD files is CR LF, of text LF). Every line end of a file follows it, also the line
    // feeds inside comments and processing instructions.
    void SetSaveLayout(unsigned optionalWhiteSpace, unsigned endOfLine);
    // The encoding a file of subset is written in: the one its text declaration names (the
    // little-endian form of UTF-16 when the subset was read so), else the one its text was
    // read in. 0x1103 for an empty handle, 0x1104 for a node that is no subset.
    static CXmlEncoding::EnumXmlEncodingType getSubsetEncodingType(const CDtdNode& subset);
    // The tree an output is writing (empty when none runs) and the sink of the last output
    // or text.
    CDtdTree getTree() const { return m_tree; }
    DocumentEvents* getSink() const noexcept { return m_sink; }
    // Stops the output at its next step (any thread may call it).
    void Abort() override;
    bool IsProcessFinished() override;
    const MemManager* getAllocInfo() const override;
    // Writes subset to target (a path or a URI) on the caller's thread.
    void SaveDtdFile(const CDtdNode& subset, const CVovidString& target);
    // Writes one subset of tree to target; on a worker thread when the tree has a listener.
    void SaveDtdFile(const CDtdTree& tree, const CDtdNode& subset, const CVovidString& target);
    void SaveDtdFile(const CDtdTree& tree, const CDtdNode& subset, const CXmlSystemId& target);
    // Writes every subset of the tree that has a system id, but the leading one and the
    // internal subset (which stands in its document), to that system id, and so the text of
    // every external parameter entity read into them, in document order, on the caller's
    // thread; stops at the first failure, which is thrown, or reported to the tree's
    // listener (OnErrorEnd; OnSaveEnd when all are written).
    void SaveDtdFiles(const CDtdTree& tree);
    // The same; each subset goes to its own system id, so id names nothing further.
    void SaveDtdFiles(const CDtdTree& tree, const CXmlSystemId& id);

  private:
    class Formatter;
    void WriteSubset(const CDtdTree& tree, const CDtdNode& subset, const std::u16string& target,
                     DocumentEvents* sink);
    void FinishOutput();
    void OutputThread(DocumentEvents* sink);
    void JoinWorker();
    std::unique_ptr<Formatter> m_formatter;
    int m_fileLineEnds = 3;  // the file writer's open mode: 1 LF, 2 CR, 3 CR LF
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    CDtdTree m_tree;
    CDtdNode m_node;
    std::u16string m_target;
    DocumentEvents* m_sink = nullptr;
};

// The whole text of a subset, of a tree (every subset but the leading one) or of one
// declaration, written with the default layout.
XMLTREE_API std::u16string DtdTreeText(const CDtdNode& node);

}  // namespace RAVAZ

#include "xmltree/dtdkinds.h"
