// The capturing result handlers: result tree fragments and collected text.
#include "styleproc/result.h"

#include <algorithm>

namespace RAVAZ {

// An empty view takes the allocator-only constructor, because its data pointer may be null.
CVovidString makeString(std::u16string_view text) {
    if (text.empty()) return CVovidString(g_pETC_MemMngMalloc);
    return CVovidString(g_pETC_MemMngMalloc, text.data(), static_cast<unsigned long>(text.size()));
}

// Gives "p:item" for prefix "p" and local name "item". Without a prefix the local name is returned
// alone, with no colon.
CVovidString ResultName::qualified() const {
    if (prefix.isEmpty()) return local;
    CVovidString q = prefix;
    q += u':';
    q += local;
    return q;
}

ResultHandler::~ResultHandler() = default;

// ---------------------------------------------------------------------------
// FragmentBuilder

FragmentBuilder::FragmentBuilder(NameTable& names) : m_names(names) {
    m_root = new RootNode(&names);
    m_current = m_root;
}

// Frees the tree only if takeRoot has not handed it over; after that m_root is null and the delete
// does nothing.
FragmentBuilder::~FragmentBuilder() {
    delete m_root;
}

// Passes ownership of the tree to the caller. Both pointers become null, so later events add no
// nodes and a second call returns null.
RootNode* FragmentBuilder::takeRoot() {
    RootNode* root = m_root;
    m_root = nullptr;
    m_current = nullptr;
    // The ID index is left to be made on first use: the fragment's elements
    // carry no IDs, and marking it made costs a system call per fragment.
    if (root) root->textLength = 0;
    return root;
}

// Callers check m_root first. Numbers come from one counter in the root, so nodes are ordered as
// they are appended. Setting m_hasContent ends the time in which the current element accepts
// attributes and namespaces.
void FragmentBuilder::append(StylesheetNode* node) {
    node->document = m_root;
    node->order = ++m_root->orderCounter;
    m_current->appendChild(node);
    m_hasContent = true;
}

// Returns the current element only while it has no content yet; null at the root, after a child,
// or once the tree is taken.
ElementNode* FragmentBuilder::openElement() const {
    if (m_current == nullptr || m_current->kind != kElementNode || m_hasContent) return nullptr;
    return static_cast<ElementNode*>(m_current);
}

void FragmentBuilder::startElement(const ResultName& name) {
    if (m_root == nullptr) return;
    auto* element = new ElementNode();
    const auto* parent =
        m_current->kind == kElementNode ? static_cast<const ElementNode*>(m_current) : nullptr;
    // The parent's binding list is shared, not copied; namespaceDefinition swaps in a new list
    // when this element adds a binding.
    element->inScopeNamespaces = parent ? parent->inScopeNamespaces : nullptr;
    append(element);
    element->name = ExpandedName(m_names, name.local, name.uri, name.prefix);
    // If the element got order 5, its namespace nodes start at 6, the counter moves to 69 and the
    // next attribute or child gets 70.
    element->namespaceOrder = m_root->orderCounter + 1;
    m_root->orderCounter += 64;  // room for the namespace nodes
    m_current = element;
    // Must follow append, which has just set the flag on the parent's behalf.
    m_hasContent = false;
    if (!name.uri.isEmpty() || !name.prefix.isEmpty()) namespaceDefinition(name.prefix, name.uri);
}

void FragmentBuilder::endElement() {
    if (m_current == nullptr || m_current->parent == nullptr) return;  // unbalanced: ignored
    m_current = m_current->parent;
    m_hasContent = true;
}

void FragmentBuilder::namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) {
    ElementNode* element = openElement();
    if (element == nullptr) return;
    bool found = false;
    const CVovidString bound = element->namespaceForPrefix(prefix, &found);
    if (found && bound == uri) return;
    // Undeclaring a default namespace matters only where one is in scope.
    if (prefix.isEmpty() && uri.isEmpty() && !found) return;
    const CVovidString p = m_names.intern(prefix), u = m_names.intern(uri);
    for (NamespaceNode* own : element->namespaceDecls)
        if (own->prefix == p) return;  // the first binding of a prefix stays
    auto* node = new NamespaceNode(m_root, u, p);
    node->parent = element;
    element->namespaceDecls.push_back(node);
    // The old list may be shared with the parent and siblings, so a copy is changed. Erasing the
    // prefix first keeps one binding for each prefix.
    auto bindings = std::make_shared<NamespaceBindings>();
    if (element->inScopeNamespaces) *bindings = *element->inScopeNamespaces;
    std::erase_if(*bindings, [&](const NamespaceBinding& b) { return b.prefix == p; });
    bindings->push_back({p, u});
    element->inScopeNamespaces = std::move(bindings);
}

void FragmentBuilder::attribute(const ResultName& name, const CVovidString& value) {
    ElementNode* element = openElement();
    if (element == nullptr) {
        m_warnings.push_back(XSLTException(kXsltDefault));
        return;
    }
    const ExpandedName expanded(m_names, name.local, name.uri, name.prefix);
    // A repeated attribute replaces the value but keeps the node and its order.
    for (AttributeNode* a : element->attributes) {
        if (a->name == expanded) {
            a->value = value;
            return;
        }
    }
    auto* a = new AttributeNode(m_names.intern(name.qualified()), value);
    a->name = expanded;
    a->document = m_root;
    a->parent = element;
    a->order = ++m_root->orderCounter;
    element->attributes.push_back(a);
    if (!name.prefix.isEmpty()) namespaceDefinition(name.prefix, name.uri);
}

// Adjacent texts merge into one node. Empty text is dropped before it can count as content, so
// attributes may still follow it.
void FragmentBuilder::characters(const CVovidString& text) {
    if (m_root == nullptr || text.isEmpty()) return;
    StylesheetNode* last = m_current->lastChild();
    if (last != nullptr && last->kind == kTextNode) {
        static_cast<TextNode*>(last)->text += text;
        return;
    }
    append(new TextNode(text));
}

void FragmentBuilder::comment(const CVovidString& text) {
    if (m_root) append(new CommentNode(text));
}

void FragmentBuilder::processingInstruction(const CVovidString& target, const CVovidString& data) {
    if (m_root) append(new ProcessingInstructionNode(target, data));
}

// ---------------------------------------------------------------------------
// TextCollector

void TextCollector::characters(const CVovidString& text) {
    // Compares with the room left, so that no sum can overflow; min keeps the subtraction from
    // wrapping. With a limit of 100 and 90 units held, 10 more pass and 11 throw.
    if (text.length() >
        CVovidString::kMaxLength - std::min<std::size_t>(m_text.size(), CVovidString::kMaxLength))
        CVovidString::ThrowLenException();
    m_text.append(text.getBuffer(), text.length());
}

// Clears the buffer after copying it, so the next text starts empty.
CVovidString TextCollector::takeText() {
    CVovidString s = makeString(m_text);
    m_text.clear();
    return s;
}

}  // namespace RAVAZ
