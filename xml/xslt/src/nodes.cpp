// Tree nodes, names and the name table.
#include "styleproc/nodes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/largepages.h"
#include "styleproc/exception.h"
#include "transform.h"

namespace RAVAZ {

namespace {

constexpr char16_t kXmlUri[] = u"http://www.w3.org/XML/1998/namespace";

void append(std::u16string& out, const CVovidString& s) {
    if (s.length() >
        CVovidString::kMaxLength - std::min<std::size_t>(out.size(), CVovidString::kMaxLength))
        CVovidString::ThrowLenException();
    out.append(s.getBuffer(), s.length());
}

}  // namespace

const char16_t* xmlNamespaceUri() {
    return kXmlUri;
}

namespace {
// The table's empty string: a constant, so that the names of the many nodes
// without a namespace or a prefix take and drop it without a share step.
constexpr ConstText<1> kEmptyName = MakeConstText(u"");
}  // namespace

// ---------------------------------------------------------------------------
// NameTable

NameTable::NameTable() : NameTable(3539, 0.75f) {}

NameTable::NameTable(std::size_t buckets, float maxLoad) : m_empty(kEmptyName) {
    if (maxLoad > 0) m_strings.max_load_factor(maxLoad);
    m_strings.rehash(buckets);
    m_strings.emplace(std::u16string_view(), m_empty);
}

NameTable::~NameTable() = default;

CVovidString NameTable::intern(const char16_t* p, std::size_t n) {
    auto it = m_strings.find(std::u16string_view(p, n));
    if (it != m_strings.end()) return it->second;
    CVovidString copy(g_pETC_MemMngMalloc, p, n);
    // The key views the table's own copy, whose buffer never changes: every
    // holder shares it, and a writer unshares first.
    m_strings.emplace(std::u16string_view(copy.getBuffer(), n), copy);
    return copy;
}

CVovidString NameTable::intern(const CVovidString& s) {
    return intern(s.getBuffer(), s.length());
}

ExpandedName::ExpandedName(NameTable& table, const CVovidString& localName, const CVovidString& uri,
                           const CVovidString& prefix)
    : m_local(table.intern(localName)), m_uri(table.intern(uri)), m_prefix(table.intern(prefix)) {}

// ---------------------------------------------------------------------------
// StylesheetNode

StylesheetNode::~StylesheetNode() {
    destroyChildren();
}

void StylesheetNode::destroy(StylesheetNode* node) noexcept {
    if (node == nullptr) return;
    if (node->pooled) {
        node->~StylesheetNode();
    } else {
        delete node;
    }
}

// Every node below goes in one loop, in document order: a node's children
// are spliced into the list ahead of its next sibling before it goes, so that
// no destructor finds children of its own. A deep tree costs no stack, and a
// node costs no call of this function.
void StylesheetNode::destroyChildren() noexcept {
    StylesheetNode* list = firstChild;
    if (list == nullptr) return;
    firstChild = nullptr;
    // Break the ring first so that the walk ends at the last child.
    list->previousSibling->nextSibling = nullptr;
    while (list != nullptr) {
        StylesheetNode* node = list;
        list = node->nextSibling;
        if (StylesheetNode* child = node->firstChild) {
            child->previousSibling->nextSibling = list;
            list = child;
            node->firstChild = nullptr;
        }
        destroy(node);
    }
}

// ---------------------------------------------------------------------------
// NodePool

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define STYLEPROC_PLAIN_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STYLEPROC_PLAIN_POOL 1
#endif
#endif

constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kLastChunk = 4 * 1024 * 1024;
constexpr std::size_t kHugePage = plat::kLargePage;

// A chunk of at least `size` bytes, or null. Large chunks are mapped on
// huge-page boundaries and asked to be backed by huge pages: a big tree then
// costs a page fault per 2 MB instead of one per 4 KB. The sanitizer build
// takes every chunk from the heap so that its checks see them.
void* mapChunk(std::size_t size) noexcept {
#ifdef STYLEPROC_PLAIN_POOL
    return ::operator new(size, std::nothrow);
#else
    if (size < kHugePage) return ::operator new(size, std::nothrow);
    return plat::map_large_pages(size);
#endif
}

void unmapChunk(void* chunk, std::size_t size) noexcept {
#ifdef STYLEPROC_PLAIN_POOL
    (void)size;
    ::operator delete(chunk);
#else
    if (size < kHugePage) {
        ::operator delete(chunk);
    } else {
        plat::unmap_large_pages(chunk, size);
    }
#endif
}

// Raw memory for very long strings, taken straight from mapChunk; a 16-byte
// head in front of each piece keeps its mapped size.
class LargeBasis final : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override {
        const std::size_t total = (size + kHead + 4095) & ~std::size_t{4095};
        void* mem = mapChunk(total);
        if (mem == nullptr) return nullptr;
        *static_cast<std::size_t*>(mem) = total;
        return static_cast<char*>(mem) + kHead;
    }
    void* Realloc(void* p, std::size_t size) override {
        if (p == nullptr) return Alloc(size);
        if (size == 0) {
            Free(p);
            return nullptr;
        }
        void* q = Alloc(size);
        if (q == nullptr) return nullptr;
        std::memcpy(q, p, std::min(size, mappedSize(p) - kHead));
        Free(p);
        return q;
    }
    void Free(void* p) override {
        if (p != nullptr) unmapChunk(static_cast<char*>(p) - kHead, mappedSize(p));
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

  private:
    static constexpr std::size_t kHead = 16;
    static std::size_t mappedSize(void* p) noexcept {
        return *reinterpret_cast<std::size_t*>(static_cast<char*>(p) - kHead);
    }
};

// The string allocator of string values of 2 MB and more: stand-alone pieces
// on LargeBasis, which a string frees through its piece header.
class LargeTextAllocator final : public IMemString {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override { return CExtVarAloneImpl::CreateData(size, &m_basis, this); }
    void* Realloc(void* p, std::size_t size) override {
        if (p == nullptr) return Alloc(size);
        if (size == 0) {
            Free(p);
            return nullptr;
        }
        return CExtVarAloneImpl::ResizeData(p, size);
    }
    void Free(void* p) override {
        if (p != nullptr) CExtVarAloneImpl::DeleteData(p);
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

  private:
    LargeBasis m_basis;
};

// The allocator for a string value of `units` units.
IMemString* textAllocator(std::size_t units) {
    // Never destroyed: strings made on it may outlive every static object.
    static LargeTextAllocator* const large = new LargeTextAllocator;
    return units * 2 >= kHugePage ? static_cast<IMemString*>(large) : g_pETC_MemMngMalloc;
}

}  // namespace

NodePool::~NodePool() {
    for (const Chunk& c : m_chunks) unmapChunk(c.memory, c.size);
}

void* NodePool::allocate(std::size_t size) {
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (static_cast<std::size_t>(m_end - m_next) < size) {
        // A small tree (a stylesheet, a short document) keeps to its first
        // chunk; a tree that outgrows it goes on in huge-page chunks at once,
        // whose every 2 MB costs one page fault where chunks of ordinary pages
        // on the way up would cost one per 4 KB. A larger request gets its own.
        std::size_t chunk = m_chunks.empty() ? kFirstChunk
                                             : std::min(std::max(m_chunks.back().size * 2, kHugePage),
                                                        kLastChunk);
        if (size > chunk) chunk = (size + 4095) & ~std::size_t{4095};
        m_chunks.reserve(m_chunks.size() + 1);
        void* memory = mapChunk(chunk);
        if (memory == nullptr) throw std::bad_alloc();
        m_chunks.push_back({memory, chunk});
        m_next = static_cast<char*>(memory);
        m_end = m_next + chunk;
    }
    void* p = m_next;
    m_next += size;
    return p;
}

void* NodePool::do_allocate(std::size_t size, std::size_t alignment) {
    if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();
    if (alignment > kAlign) {
        // A list of wider elements: step up to their boundary, or leave the
        // rest of the chunk, since every chunk starts on such a boundary.
        const auto at = reinterpret_cast<std::uintptr_t>(m_next);
        const std::size_t skip = ((at + alignment - 1) & ~(alignment - 1)) - at;
        m_next = static_cast<std::size_t>(m_end - m_next) >= skip + size ? m_next + skip : m_end;
    }
    return allocate(size);
}

void StylesheetNode::appendChild(StylesheetNode* child) {
    if (firstChild == nullptr) {
        firstChild = child;
        child->previousSibling = child;
    } else {
        child->previousSibling = firstChild->previousSibling;
    }
    child->parent = this;
    child->nextSibling = firstChild;
    child->previousSibling->nextSibling = child;
    firstChild->previousSibling = child;
}

void StylesheetNode::appendStringValue(std::u16string& out) const {
    DescendantIterator it(this);
    for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
        if (n->kind == kTextNode) append(out, static_cast<TextNode*>(n)->text);
    }
}

CVovidString StylesheetNode::stringValue() const {
    // A single text child is the common case: share its text.
    if (firstChild != nullptr && firstChild->nextSibling == firstChild &&
        firstChild->kind == kTextNode)
        return static_cast<TextNode*>(firstChild)->text;
    // The root knows the length of its value: one walk copies every text
    // into a buffer of that size. Elsewhere measure first, then copy.
    DescendantIterator it(this);
    std::size_t total = kind == kRootNode ? static_cast<const RootNode*>(this)->textLength : 0;
    if (total == 0) {
        for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
            if (n->kind == kTextNode) total += static_cast<TextNode*>(n)->text.length();
        }
    }
    if (total > CVovidString::kMaxLength) CVovidString::ThrowLenException();
    CVovidString value(textAllocator(total));
    if (total == 0) return value;
    value.resize(static_cast<unsigned long>(total));
    char16_t* const begin = &value[0];
    char16_t* out = begin;
    for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
        if (n->kind != kTextNode) continue;
        const CVovidString& t = static_cast<TextNode*>(n)->text;
        if (t.length() > total - static_cast<std::size_t>(out - begin)) {
            // The kept length is short of the texts: measure after all.
            std::u16string all;
            appendStringValue(all);
            return CVovidString(g_pETC_MemMngMalloc, all.data(), all.size());
        }
        out = std::copy_n(t.getBuffer(), t.length(), out);
    }
    if (static_cast<std::size_t>(out - begin) != total)
        value.resize(static_cast<unsigned long>(out - begin));
    return value;
}

// ---------------------------------------------------------------------------
// Leaf nodes

AttributeNode::AttributeNode(const CVovidString& qn, const CVovidString& v)
    : qualifiedName(qn), value(v) {
    kind = kAttributeNode;
}
void AttributeNode::appendStringValue(std::u16string& out) const {
    append(out, value);
}

NamespaceNode::NamespaceNode(RootNode* doc, const CVovidString& u, const CVovidString& p)
    : uri(u), prefix(doc ? doc->nameTable->intern(p) : p) {
    kind = kNamespaceNode;
    document = doc;
}
void NamespaceNode::appendStringValue(std::u16string& out) const {
    append(out, uri);
}

TextNode::TextNode(const CVovidString& t) : text(t) {
    kind = kTextNode;
}
TextNode::TextNode(CVovidString&& t) : text(std::move(t)) {
    kind = kTextNode;
}
void TextNode::appendStringValue(std::u16string& out) const {
    append(out, text);
}

CommentNode::CommentNode(const CVovidString& t) : text(t) {
    kind = kCommentNode;
}
void CommentNode::appendStringValue(std::u16string& out) const {
    append(out, text);
}

ProcessingInstructionNode::ProcessingInstructionNode(const CVovidString& t, const CVovidString& d)
    : target(t), data(d) {
    kind = kProcessingInstructionNode;
}
void ProcessingInstructionNode::appendStringValue(std::u16string& out) const {
    append(out, data);
}

// ---------------------------------------------------------------------------
// ElementNode

ElementNode::ElementNode(std::pmr::memory_resource* lists) : attributes(lists) {
    kind = kElementNode;
}

ElementNode::~ElementNode() {
    for (AttributeNode* a : attributes) destroy(a);
    for (NamespaceNode* n : namespaceDecls) destroy(n);
    if (m_axis)
        for (NamespaceNode* n : m_axis->made) destroy(n);
}

CVovidString ElementNode::namespaceForPrefix(const CVovidString& prefix, bool* found) const {
    if (found) *found = true;
    for (auto it = namespaceDecls.rbegin(); it != namespaceDecls.rend(); ++it) {
        if ((*it)->prefix == prefix) return (*it)->uri;
    }
    if (inScopeNamespaces) {
        for (const NamespaceBinding& b : *inScopeNamespaces) {
            if (b.prefix == prefix) return b.uri;
        }
    }
    CVovidString lower(g_pETC_MemMngMalloc, prefix.getBuffer(), prefix.length());
    lower.toLowerCase();
    if (lower == u"xml") return CVovidString(g_pETC_MemMngMalloc, kXmlUri);
    if (found) *found = false;
    return CVovidString(g_pETC_MemMngMalloc);
}

ExpandedName ElementNode::expandQName(const CVovidString& qname, bool ignoreDefault) const {
    NameTable& table = *document->nameTable;
    const int colon = qname.find(u':');
    CVovidString prefix = table.emptyString(), local = qname, uri = table.emptyString();
    if (colon >= 0) {
        prefix = CVovidString(g_pETC_MemMngMalloc, qname.getBuffer(), static_cast<unsigned long>(colon));
        local = CVovidString(g_pETC_MemMngMalloc, qname.getBuffer() + colon + 1,
                             qname.length() - static_cast<unsigned long>(colon) - 1);
    }
    if (colon >= 0 || !ignoreDefault) {
        bool found = false;
        uri = namespaceForPrefix(prefix, &found);
        if (!found && colon >= 0) throw XSLTException(kXsltUndeclaredPrefix);
    }
    return ExpandedName(table, local, uri, prefix);
}

const std::vector<NamespaceNode*>& ElementNode::namespaceAxis() const {
    if (m_axis) return m_axis->nodes;
    // The axis is made whole before it is kept: a failure part way (memory)
    // leaves no half-made axis for later calls and no node behind.
    auto axis = std::make_unique<NamespaceAxis>();
    try {
        // inScopeNamespaces holds every binding in force (own ones included);
        // an undeclared default namespace (xmlns="") is no binding.
        std::vector<NamespaceBinding> bindings;
        if (inScopeNamespaces) bindings = *inScopeNamespaces;
        bindings.push_back({document ? document->nameTable->intern(u"xml") : CVovidString(),
                            CVovidString(g_pETC_MemMngMalloc, kXmlUri)});
        axis->nodes.reserve(bindings.size());
        axis->made.reserve(bindings.size());
        std::uint32_t order = namespaceOrder;
        for (const NamespaceBinding& b : bindings) {
            if (b.uri.isEmpty()) continue;
            NamespaceNode* node = nullptr;
            for (NamespaceNode* own : namespaceDecls) {
                if (own->prefix == b.prefix && own->uri == b.uri) node = own;
            }
            if (node == nullptr) {
                node = new NamespaceNode(document, b.uri, b.prefix);
                node->parent = const_cast<ElementNode*>(this);
                axis->made.push_back(node);  // room reserved: no throw
            }
            node->order = order++;
            axis->nodes.push_back(node);
        }
    } catch (...) {
        for (NamespaceNode* n : axis->made) destroy(n);
        throw;
    }
    m_axis = std::move(axis);
    return m_axis->nodes;
}

// ---------------------------------------------------------------------------
// RootNode

RootNode::RootNode(NameTable* table) : nameTable(table) {
    kind = kRootNode;
    document = this;
}

RootNode::~RootNode() {
    for (UnparsedEntity* e : unparsedEntities) delete e;
    // The children first: pooled ones live in the pool, which goes next.
    destroyChildren();
    if (textMemory) textMemory->Release();
}

CVovidString RootNode::unparsedEntityUri(const CVovidString& name) const {
    for (const UnparsedEntity* e : unparsedEntities) {
        if (e->name != name) continue;
        // Without a base (a document read from text) the id stays as written.
        if (e->base.isEmpty()) return e->systemId;
        // Resolved as document() resolves a reference: "." and ".." taken out.
        const std::u16string uri =
            resolveUri(std::u16string_view(e->base.getBuffer(), e->base.length()),
                       std::u16string_view(e->systemId.getBuffer(), e->systemId.length()));
        return CVovidString(g_pETC_MemMngMalloc, uri.data(), uri.size());
    }
    return CVovidString(g_pETC_MemMngMalloc);
}

void RootNode::fileId(ElementNode* e) {
    m_ids.emplace(std::u16string_view(e->idValue.getBuffer(), e->idValue.length()), e);
}

// A plain flag, not std::call_once: completing a once-flag wakes its
// waiters with a system call, one per source document.
void RootNode::idsFiled() const {
    m_idsMade.store(true, std::memory_order_release);
}

ElementNode* RootNode::elementWithId(std::u16string_view id) const {
    if (!m_idsMade.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(m_idsMaking);
        if (!m_idsMade.load(std::memory_order_relaxed)) {
            DescendantIterator it(this);
            for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
                if (n->kind != kElementNode) continue;
                auto* e = static_cast<ElementNode*>(n);
                if (e->idValue.isEmpty()) continue;
                m_ids.emplace(std::u16string_view(e->idValue.getBuffer(), e->idValue.length()), e);
            }
            m_idsMade.store(true, std::memory_order_release);
        }
    }
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// DescendantIterator

StylesheetNode* DescendantIterator::first() {
    m_current = m_start->firstChild;
    return const_cast<StylesheetNode*>(m_current);
}

StylesheetNode* DescendantIterator::next() {
    const StylesheetNode* c = m_current;
    if (c == nullptr) return nullptr;
    if (c->firstChild != nullptr) {
        m_current = c->firstChild;
        return const_cast<StylesheetNode*>(m_current);
    }
    while (c != m_start) {
        if (!c->isLastChild()) {
            m_current = c->nextSibling;
            return const_cast<StylesheetNode*>(m_current);
        }
        c = c->parent;
    }
    m_current = nullptr;
    return nullptr;
}

bool DescendantIterator::positionAt(const StylesheetNode* node) {
    for (const StylesheetNode* p = node ? node->parent : nullptr; p != nullptr; p = p->parent) {
        if (p == m_start) {
            m_current = node;
            return true;
        }
    }
    return false;
}

}  // namespace RAVAZ
