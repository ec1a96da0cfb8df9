// The processor's tree model: source documents, documents read by document(),
// stylesheets and result tree fragments are all trees of StylesheetNode.
//
// Names are ExpandedName records whose parts are interned in one NameTable,
// so two names are equal exactly when their local names and namespace URIs
// are the same interned buffers (the prefix does not count).
//
// The children of a node form a ring: the next sibling of the last child is
// the first child and the previous sibling of the first child is the last
// child. Attribute and namespace nodes are never children; their parent is
// their element. Every node of a source tree carries a document-order
// number; within a tree they ascend in document order (root, element, its
// namespace nodes, its attributes, its content).
//
// A node owns its children, an element its attribute and namespace nodes, a
// root its unparsed-entity records. A tree is freed by deleting its root.
// The builder places the nodes of a source tree in its root's NodePool
// (marked `pooled`): their memory goes with the root, so such a node is never
// deleted on its own nor moved into another tree. Nodes made with new (the
// namespace nodes made on demand, nodes of other trees) are deleted as usual.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "styleproc/export.h"
#include "xmlbase/xmlbase.h"

namespace RAVAZ {

// Interning table of the names of the trees read by one processor. intern
// answers the table's own copy of an equal string, sharing its buffer with
// every other answer for an equal string.
class STYLEPROC_API NameTable {
  public:
    // 3539 buckets at most 0.75 full, the size the facade makes.
    NameTable();
    // A table of that many buckets, grown when their load passes maxLoad.
    NameTable(std::size_t buckets, float maxLoad);
    ~NameTable();
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    CVovidString intern(const CVovidString& s);
    CVovidString intern(const char16_t* p, std::size_t n);
    CVovidString intern(std::u16string_view s) { return intern(s.data(), s.size()); }
    const CVovidString& emptyString() const { return m_empty; }
    std::size_t size() const { return m_strings.size(); }

  private:
    std::unordered_map<std::u16string_view, CVovidString> m_strings;
    CVovidString m_empty;
};

// The namespace name that Namespaces in XML binds to the prefix xml.
STYLEPROC_API const char16_t* xmlNamespaceUri();

// Local name, namespace URI and prefix, each interned in a NameTable.
class STYLEPROC_API ExpandedName {
  public:
    ExpandedName() = default;
    ExpandedName(NameTable& table, const CVovidString& localName, const CVovidString& uri,
                 const CVovidString& prefix);
    // Parts that are already the table's own strings (no lookup).
    struct Interned {};
    ExpandedName(Interned, const CVovidString& localName, const CVovidString& uri,
                 const CVovidString& prefix)
        : m_local(localName), m_uri(uri), m_prefix(prefix) {}

    const CVovidString& localName() const { return m_local; }
    const CVovidString& namespaceURI() const { return m_uri; }
    const CVovidString& prefix() const { return m_prefix; }
    // Same interned local name and namespace URI.
    bool operator==(const ExpandedName& o) const {
        return m_local.getBuffer() == o.m_local.getBuffer() &&
               m_uri.getBuffer() == o.m_uri.getBuffer();
    }
    bool operator!=(const ExpandedName& o) const { return !(*this == o); }
    // Hash of the identities of the local name and the URI.
    std::size_t identityHash() const {
        return reinterpret_cast<std::uintptr_t>(m_local.getBuffer()) +
               reinterpret_cast<std::uintptr_t>(m_uri.getBuffer());
    }

  private:
    CVovidString m_local, m_uri, m_prefix;
};

class RootNode;
class NamespaceNode;
class AttributeNode;

// Node kinds of the XPath data model.
enum NodeKind : int {
    kRootNode = 0,
    kElementNode = 1,
    kAttributeNode = 2,
    kNamespaceNode = 3,
    kTextNode = 4,
    kProcessingInstructionNode = 5,
    kCommentNode = 6,
};

class STYLEPROC_API StylesheetNode {
  public:
    StylesheetNode() = default;
    StylesheetNode(const StylesheetNode&) = delete;
    StylesheetNode& operator=(const StylesheetNode&) = delete;
    virtual ~StylesheetNode();

    // The XPath string value: for roots and elements the text of every
    // descendant text node in document order.
    virtual CVovidString stringValue() const;
    // Appends the string value to `out` (no intermediate string).
    virtual void appendStringValue(std::u16string& out) const;

    // Appends `child` as the last child of this node.
    void appendChild(StylesheetNode* child);
    StylesheetNode* lastChild() const { return firstChild ? firstChild->previousSibling : nullptr; }
    bool isLastChild() const { return parent == nullptr || nextSibling == parent->firstChild; }
    bool isFirstChild() const { return parent == nullptr || parent->firstChild == this; }

    int kind = 0;
    bool pooled = false;  // placed in the root's NodePool (see above)
    RootNode* document = nullptr;
    StylesheetNode* parent = nullptr;
    StylesheetNode* previousSibling = nullptr;
    StylesheetNode* nextSibling = nullptr;
    StylesheetNode* firstChild = nullptr;
    std::uint32_t order = 0;  // document order within a tree (compared unsigned)
    int siblingGroup = -1;    // number of the child ring the node stands in

    // Ends a node owned by a tree: runs its destructor, and frees it unless
    // its memory belongs to the root's pool.
    static void destroy(StylesheetNode* node) noexcept;

  protected:
    // Destroys every child (the node has none afterwards).
    void destroyChildren() noexcept;
};

// Memory for the nodes of one tree, given out in document order from chunks
// that are freed together when the pool goes. As a memory resource it holds
// the nodes' own lists (an element's attributes), whose memory goes the same
// way: giving it back does nothing.
class STYLEPROC_API NodePool final : public std::pmr::memory_resource {
  public:
    NodePool() = default;
    ~NodePool() override;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A node of type T made in the pool and marked pooled.
    template <class T, class... Args>
    T* make(Args&&... args) {
        static_assert(alignof(T) <= kAlign);
        T* node = new (allocate(sizeof(T))) T(std::forward<Args>(args)...);
        node->pooled = true;
        return node;
    }
    // size bytes aligned for any node (pointer alignment).
    void* allocate(std::size_t size);

  private:
    void* do_allocate(std::size_t size, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    // Nodes hold pointers and integers only: 8-byte steps keep a text node
    // at 72 bytes where 16-byte ones would make it 80.
    static constexpr std::size_t kAlign = alignof(void*);
    struct Chunk {
        void* memory;
        std::size_t size;
    };
    std::vector<Chunk> m_chunks;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

// True when a precedes b in document order.
inline bool documentOrderLess(const StylesheetNode* a, const StylesheetNode* b) {
    return a->order < b->order;
}

// A prefix bound to a namespace URI; the default namespace has the empty prefix.
struct NamespaceBinding {
    CVovidString prefix;
    CVovidString uri;
};
using NamespaceBindings = std::vector<NamespaceBinding>;

class STYLEPROC_API AttributeNode final : public StylesheetNode {
  public:
    AttributeNode(const CVovidString& qualifiedName, const CVovidString& value);
    CVovidString stringValue() const override { return value; }
    void appendStringValue(std::u16string& out) const override;

    CVovidString qualifiedName;
    CVovidString value;
    ExpandedName name;
};

class STYLEPROC_API NamespaceNode final : public StylesheetNode {
  public:
    NamespaceNode(RootNode* doc, const CVovidString& uri, const CVovidString& prefix);
    CVovidString stringValue() const override { return uri; }
    void appendStringValue(std::u16string& out) const override;

    CVovidString uri;
    CVovidString prefix;  // the node's name; empty for the default namespace
};

class STYLEPROC_API ElementNode : public StylesheetNode {
  public:
    // `lists`: where the attribute list is kept (a tree's NodePool).
    explicit ElementNode(std::pmr::memory_resource* lists = std::pmr::get_default_resource());
    ~ElementNode() override;

    // The URI bound to a prefix by the element's own declarations, then by
    // the inherited ones; "xml" (any case) is always bound. An empty answer
    // with found == false means the prefix is not declared.
    CVovidString namespaceForPrefix(const CVovidString& prefix, bool* found) const;
    // The expanded name of a QName written in an attribute value at this
    // element: a prefix resolves as above (XSLTException 8205 when it is not
    // declared); an unprefixed name takes the default namespace unless
    // ignoreDefault. Interned in the element's document's name table.
    ExpandedName expandQName(const CVovidString& qname, bool ignoreDefault) const;
    // Every namespace in scope at the element (own, inherited, xml), as
    // namespace nodes whose parent is this element, in document order. The
    // nodes of inherited bindings are made on first request.
    const std::vector<NamespaceNode*>& namespaceAxis() const;

    ExpandedName name;
    CVovidString baseURI;
    CVovidString idValue;
    std::pmr::vector<AttributeNode*> attributes;  // start-tag order
    std::vector<NamespaceNode*> namespaceDecls;  // own declarations, in declaration order
    // Bindings in scope (own and inherited, without xml); shared with the
    // parent when the element declares nothing.
    std::shared_ptr<const NamespaceBindings> inScopeNamespaces;
    int space = 0;  // xml:space: 0 none, 1 preserve, 2 default
    // First document-order number reserved for the namespace nodes.
    std::uint32_t namespaceOrder = 0;

  private:
    // The namespace axis, made on first request: the in-scope nodes, and
    // those of them made for it (owned here).
    struct NamespaceAxis {
        std::vector<NamespaceNode*> nodes;
        std::vector<NamespaceNode*> made;
    };
    mutable std::unique_ptr<NamespaceAxis> m_axis;
};

class STYLEPROC_API TextNode final : public StylesheetNode {
  public:
    explicit TextNode(const CVovidString& t);
    explicit TextNode(CVovidString&& t);
    CVovidString stringValue() const override { return text; }
    void appendStringValue(std::u16string& out) const override;
    CVovidString text;
};

class STYLEPROC_API CommentNode final : public StylesheetNode {
  public:
    explicit CommentNode(const CVovidString& t);
    CVovidString stringValue() const override { return text; }
    void appendStringValue(std::u16string& out) const override;
    CVovidString text;
};

class STYLEPROC_API ProcessingInstructionNode final : public StylesheetNode {
  public:
    ProcessingInstructionNode(const CVovidString& target, const CVovidString& data);
    CVovidString stringValue() const override { return data; }
    void appendStringValue(std::u16string& out) const override;
    CVovidString target;
    CVovidString data;
    CVovidString baseURI;
};

// An unparsed entity declared by the document's DTD.
struct STYLEPROC_API UnparsedEntity {
    CVovidString base;  // system id of the entity in which the declaration stood
    CVovidString name;
    CVovidString publicId;
    CVovidString systemId;
    CVovidString notationName;
};

class STYLEPROC_API RootNode final : public StylesheetNode {
  public:
    explicit RootNode(NameTable* table);
    ~RootNode() override;

    // The URI an unparsed entity's system id resolves to, or "" when the
    // document declares no unparsed entity of that name.
    CVovidString unparsedEntityUri(const CVovidString& name) const;
    // The first element in document order whose ID is `id`, or null. The
    // index behind it is made on first use; a tree does not change once
    // built.
    ElementNode* elementWithId(std::u16string_view id) const;
    // For a builder that meets the elements in document order: files the
    // element's ID unless an earlier element has it, and, once every element
    // is filed, marks the index made so that no lookup walks the tree.
    void fileId(ElementNode* element);
    void idsFiled() const;

    CVovidString systemId;
    std::vector<UnparsedEntity*> unparsedEntities;
    NameTable* nameTable;
    std::uint32_t orderCounter = 0;  // last order number given out
    // Units of all the tree's text nodes together (the length of the root's
    // string value), kept by the builder; 0 when not known.
    std::size_t textLength = 0;
    NodePool pool;  // memory of the pooled nodes of this tree
    // Where the builder makes the values of the tree's texts, comments and
    // attributes (one share, dropped with the root; every string keeps its
    // own), or null for the default heap.
    MemManagerWithKeeper* textMemory = nullptr;

  private:
    // Set once the index is complete; the mutex only orders the first
    // lookups of threads that share a tree whose builder did not file it.
    mutable std::atomic<bool> m_idsMade{false};
    mutable std::mutex m_idsMaking;
    // Views of the elements' own idValue buffers.
    mutable std::unordered_map<std::u16string_view, ElementNode*> m_ids;
};

// Walks the nodes below a start node in document order through child and
// sibling links only (attribute and namespace nodes are not visited).
class STYLEPROC_API DescendantIterator {
  public:
    explicit DescendantIterator(const StylesheetNode* start) : m_start(start), m_current(nullptr) {}
    StylesheetNode* first();
    StylesheetNode* next();
    // Continues the walk from `node`; false, and no change, when the node is
    // not below the start node.
    bool positionAt(const StylesheetNode* node);

  private:
    const StylesheetNode* m_start;
    const StylesheetNode* m_current;
};

}  // namespace RAVAZ
