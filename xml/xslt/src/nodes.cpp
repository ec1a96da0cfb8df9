// Tree nodes, names and the name table.
#include "styleproc/nodes.h"

#include <algorithm>

#include "styleproc/exception.h"

namespace RAVAZ {

namespace {

constexpr char16_t kXmlUri[] = u"http://www.w3.org/XML/1998/namespace";

void append(std::u16string& out, const CVovidString& s) {
    out.append(s.getBuffer(), s.length());
}

}  // namespace

const char16_t* xmlNamespaceUri() {
    return kXmlUri;
}

// ---------------------------------------------------------------------------
// NameTable

NameTable::NameTable() : m_empty(g_pETC_MemMngMalloc) {
    m_strings.reserve(3539);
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
    StylesheetNode* child = firstChild;
    if (child == nullptr) return;
    // Break the ring first so that the walk ends at the last child.
    child->previousSibling->nextSibling = nullptr;
    while (child != nullptr) {
        StylesheetNode* next = child->nextSibling;
        delete child;
        child = next;
    }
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
    // Measure first, then copy every text once into a buffer of that size.
    std::size_t total = 0;
    DescendantIterator it(this);
    for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
        if (n->kind == kTextNode) total += static_cast<TextNode*>(n)->text.length();
    }
    CVovidString value(g_pETC_MemMngMalloc);
    if (total == 0) return value;
    value.resize(static_cast<unsigned long>(total));
    char16_t* out = &value[0];
    for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
        if (n->kind != kTextNode) continue;
        const CVovidString& t = static_cast<TextNode*>(n)->text;
        std::copy_n(t.getBuffer(), t.length(), out);
        out += t.length();
    }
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

ElementNode::ElementNode() {
    kind = kElementNode;
}

ElementNode::~ElementNode() {
    for (AttributeNode* a : attributes) delete a;
    for (NamespaceNode* n : namespaceDecls) delete n;
    for (NamespaceNode* n : m_madeForAxis) delete n;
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
    if (m_axisBuilt) return m_axis;
    m_axisBuilt = true;
    // inScopeNamespaces holds every binding in force (own ones included);
    // an undeclared default namespace (xmlns="") is no binding.
    std::vector<NamespaceBinding> bindings;
    if (inScopeNamespaces) bindings = *inScopeNamespaces;
    bindings.push_back({document ? document->nameTable->intern(u"xml") : CVovidString(),
                        CVovidString(g_pETC_MemMngMalloc, kXmlUri)});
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
            m_madeForAxis.push_back(node);
        }
        node->order = order++;
        m_axis.push_back(node);
    }
    return m_axis;
}

// ---------------------------------------------------------------------------
// RootNode

RootNode::RootNode(NameTable* table) : nameTable(table) {
    kind = kRootNode;
    document = this;
}

RootNode::~RootNode() {
    for (UnparsedEntity* e : unparsedEntities) delete e;
}

CVovidString RootNode::unparsedEntityUri(const CVovidString& name) const {
    for (const UnparsedEntity* e : unparsedEntities) {
        if (e->name != name) continue;
        const CVovidString& id = e->systemId;
        std::u16string s(id.getBuffer(), id.length());
        const bool absolute = (!s.empty() && s[0] == u'/') || s.find(u"://") != std::u16string::npos ||
                              s.rfind(u"file:", 0) == 0;
        if (absolute) return id;
        std::u16string base(e->base.getBuffer(), e->base.length());
        const std::size_t slash = base.rfind(u'/');
        base = slash == std::u16string::npos ? std::u16string() : base.substr(0, slash + 1);
        base += s;
        return CVovidString(g_pETC_MemMngMalloc, base.data(), base.size());
    }
    return CVovidString(g_pETC_MemMngMalloc);
}

void RootNode::fileId(ElementNode* e) {
    m_ids.emplace(std::u16string_view(e->idValue.getBuffer(), e->idValue.length()), e);
}

void RootNode::idsFiled() const {
    std::call_once(m_idsMade, [] {});
}

ElementNode* RootNode::elementWithId(std::u16string_view id) const {
    std::call_once(m_idsMade, [this] {
        DescendantIterator it(this);
        for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
            if (n->kind != kElementNode) continue;
            auto* e = static_cast<ElementNode*>(n);
            if (e->idValue.isEmpty()) continue;
            m_ids.emplace(std::u16string_view(e->idValue.getBuffer(), e->idValue.length()), e);
        }
    });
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
