// The source tree builder.
#include "styleproc/sourcetree.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "recentslot.h"

namespace RAVAZ {

namespace {

bool allWhiteSpace(std::u16string_view s) {
    for (char16_t c : s)
        if (!(c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D)) return false;
    return true;
}

// Splits a qualified name at its first colon.
void splitQName(const CVovidString& qn, std::u16string_view& prefix, std::u16string_view& local) {
    const std::u16string_view all(qn.getBuffer(), qn.length());
    const std::size_t colon = all.find(u':');
    if (colon == std::u16string_view::npos) {
        prefix = {};
        local = all;
        return;
    }
    prefix = all.substr(0, colon);
    local = all.substr(colon + 1);
}

}  // namespace

SourceTreeBuilder::SourceTreeBuilder() = default;
SourceTreeBuilder::~SourceTreeBuilder() = default;

CVovidString SourceTreeBuilder::systemId() const {
    return m_locator ? m_locator->getSystemId() : CVovidString(g_pETC_MemMngMalloc);
}

IMemString* SourceTreeBuilder::valueAllocator() {
    return m_root != nullptr && m_root->textMemory != nullptr ? m_root->textMemory->valueAlloc
                                                              : nullptr;
}

CVovidString SourceTreeBuilder::keep(const char16_t* p, std::size_t n) const {
    IMemString* alloc = m_root->textMemory ? m_root->textMemory->valueAlloc : g_pETC_MemMngMalloc;
    return CVovidString(alloc, p, static_cast<unsigned long>(n));
}

bool SourceTreeBuilder::isKept(const CVovidString& s) const {
    return m_root->textMemory != nullptr && !s.isEmpty() &&
           s.GetAllocator() == m_root->textMemory->valueAlloc;
}

CVovidString SourceTreeBuilder::keep(const CVovidString& s) const {
    if (isKept(s)) return s;
    return keep(s.getBuffer(), s.length());
}

// A child ring gets its number when its first child comes: every ring
// whose parent precedes in document order has its first child by then, so
// the rings are numbered as a pre-order walk of the finished tree would
// number them, and no such walk is needed.
void SourceTreeBuilder::append(StylesheetNode* node) {
    node->document = m_root;
    node->siblingGroup =
        m_current->firstChild ? m_current->firstChild->siblingGroup : ++m_siblingGroups;
    m_current->appendChild(node);
}

void SourceTreeBuilder::unparsedEntityDecl(CVovidString& name, CVovidString& publicId,
                                           CVovidString& systemId, CVovidString& notation) {
    if (m_root == nullptr) return;
    auto* e = new UnparsedEntity{this->systemId(), name, publicId, systemId, notation};
    m_root->unparsedEntities.push_back(e);
}

void SourceTreeBuilder::startDocument() {
    if (m_names == nullptr) throw XSLTException(kXsltDefault);
    m_root = new RootNode(m_names);
    // Values go to memory of the tree's own (huge-page chunks); without it,
    // to the heap.
    m_root->textMemory = MemManagerWithKeeper::CreateObject();
    if (m_root->textMemory) m_root->textMemory->AddRef();
    m_root->siblingGroup = 0;
    m_siblingGroups = 0;
    for (RecentElementName& r : m_recentElementNames) r = RecentElementName();
    m_root->order = static_cast<std::uint32_t>(m_documentBase + 1);
    m_root->orderCounter = m_root->order;
    m_current = m_root;
}

void SourceTreeBuilder::endDocument() {
    flushText();
    if (m_root == nullptr || m_current != m_root) return;
    m_root->systemId = systemId();
    m_root->idsFiled();
}

void SourceTreeBuilder::startElement(CVovidString& name, AttributeList& attributes,
                                     NamespaceDeclList& namespaces) {
    flushText();
    auto* element = m_root->pool.make<ElementNode>(&m_root->pool);
    append(element);
    m_current = element;
    element->order = nextOrder();
    element->baseURI = systemId();

    // Namespace declarations: own nodes, and the bindings in scope.
    const auto* parentElement =
        element->parent->kind == kElementNode ? static_cast<ElementNode*>(element->parent) : nullptr;
    std::shared_ptr<const NamespaceBindings> inherited =
        parentElement ? parentElement->inScopeNamespaces : nullptr;
    const int declarations = namespaces.getLength();
    if (declarations == 0) {
        element->inScopeNamespaces = inherited;
    } else {
        auto bindings = std::make_shared<NamespaceBindings>();
        if (inherited) *bindings = *inherited;
        // Room first: a node made is always kept by its element, whose end
        // releases it.
        element->namespaceDecls.reserve(static_cast<std::size_t>(declarations));
        for (int i = 0; i < declarations; ++i) {
            const CVovidString prefix = m_names->intern(namespaces.getPrefix(i));
            // Interned, so that names can take the binding's URI as it is.
            const CVovidString uri = m_names->intern(namespaces.getNamespaceUri(i));
            auto* node = m_root->pool.make<NamespaceNode>(m_root, uri, prefix);
            node->parent = element;
            element->namespaceDecls.push_back(node);
            std::erase_if(*bindings, [&](const NamespaceBinding& b) { return b.prefix == prefix; });
            bindings->push_back({prefix, uri});
        }
        element->inScopeNamespaces = std::move(bindings);
    }
    // Order numbers of the namespace nodes (made when the namespace axis is
    // first asked), then of the attributes: XPath puts namespaces first.
    std::uint32_t bound = 1;  // xml
    if (element->inScopeNamespaces) {
        for (const NamespaceBinding& b : *element->inScopeNamespaces)
            if (!b.uri.isEmpty()) ++bound;
    }
    element->namespaceOrder = m_root->orderCounter + 1;
    m_root->orderCounter += bound;

    const int count = attributes.getLength();
    element->attributes.reserve(static_cast<std::size_t>(count));
    bool haveId = false;
    for (int i = 0; i < count; ++i) {
        // The qualified name is a name like any other: one shared copy.
        const CVovidString value = attributes.getValue(i);
        const CVovidString& qname = attributes.getName(i);
        auto* a = m_root->pool.make<AttributeNode>(
            internRecent(std::u16string_view(qname.getBuffer(), qname.length())),
            keep(value));
        a->document = m_root;
        a->parent = element;
        a->order = nextOrder();
        element->attributes.push_back(a);
        if (!haveId && attributes.getType(i) == u"ID") {
            element->idValue = a->value;
            haveId = true;
            if (!element->idValue.isEmpty()) m_root->fileId(element);
        }
        if (a->qualifiedName == u"xml:space") {
            if (a->value == u"preserve") element->space = 1;
            if (a->value == u"default") element->space = 2;
        }
    }

    // The element's name, then the attributes' names.
    std::u16string_view prefix, local;
    const auto at = reinterpret_cast<std::uintptr_t>(name.getBuffer());
    RecentElementName& recent =
        m_recentElementNames[((at >> 4) ^ (at >> 11)) % std::size(m_recentElementNames)];
    if (!name.isEmpty() && recent.qname.getBuffer() == name.getBuffer() &&
        recent.scope == element->inScopeNamespaces.get()) {
        element->name = recent.name;
    } else {
        splitQName(name, prefix, local);
        const CVovidString* uri = boundUri(element, prefix);
        if (uri == nullptr && !prefix.empty()) {
            XSLTException e(kXsltUndeclaredPrefix);
            m_saved = std::make_unique<XSLTException>(e);
            throw e;
        }
        element->name = internName(local, uri, prefix);
        recent.qname = name;
        recent.scope = element->inScopeNamespaces.get();
        recent.name = element->name;
    }
    for (AttributeNode* a : element->attributes) {
        splitQName(a->qualifiedName, prefix, local);
        if (prefix.empty()) {
            // No namespace; the local name is the qualified name, interned already.
            const CVovidString& empty = m_names->emptyString();
            a->name = ExpandedName(ExpandedName::Interned{}, a->qualifiedName, empty, empty);
            continue;
        }
        const CVovidString* uri = boundUri(element, prefix);
        if (uri == nullptr) throw XSLTException(kXsltUndeclaredPrefix);
        a->name = internName(local, uri, prefix);
    }
}

// The URI a prefix is bound to at the element ("xml" in any case always
// is); null when it is not bound. The empty prefix is the default namespace.
const CVovidString* SourceTreeBuilder::boundUri(const ElementNode* element,
                                                std::u16string_view prefix) {
    if (element->inScopeNamespaces) {
        for (const NamespaceBinding& b : *element->inScopeNamespaces)
            if (std::u16string_view(b.prefix.getBuffer(), b.prefix.length()) == prefix)
                return &b.uri;
    }
    if (prefix.size() == 3 && (prefix[0] | 0x20) == u'x' && (prefix[1] | 0x20) == u'm' &&
        (prefix[2] | 0x20) == u'l') {
        if (m_xmlUri.isEmpty()) m_xmlUri = m_names->intern(std::u16string_view(xmlNamespaceUri()));
        return &m_xmlUri;
    }
    return nullptr;
}

ExpandedName SourceTreeBuilder::internName(std::u16string_view local, const CVovidString* uri,
                                           std::u16string_view prefix) {
    const CVovidString& empty = m_names->emptyString();
    // uri is the table's own string: the builder interned every URI it binds.
    return ExpandedName(ExpandedName::Interned{}, internRecent(local), uri ? *uri : empty,
                        prefix.empty() ? empty : internRecent(prefix));
}

CVovidString SourceTreeBuilder::internRecent(std::u16string_view s) {
    if (s.empty()) return m_names->emptyString();
    RecentName& slot = m_recent[detail::recentNameSlot(s, std::size(m_recent))];
    if (!slot.filled ||
        !detail::sameUnits(std::u16string_view(slot.name.getBuffer(), slot.name.length()), s)) {
        slot.name = m_names->intern(s);
        slot.filled = true;
    }
    return slot.name;
}

void SourceTreeBuilder::endElement(CVovidString&) {
    flushText();
    if (m_current != nullptr && m_current->parent != nullptr) m_current = m_current->parent;
}

void SourceTreeBuilder::characters(CVovidString& text) {
    takeCharacters(CVovidString(text));
}

void SourceTreeBuilder::takeCharacters(CVovidString&& text) {
    if (m_current == nullptr || m_current == m_root || text.isEmpty()) return;
    // A text that comes in one event is kept as it is; a second event
    // starts the collecting buffer.
    if (m_text.empty() && m_single.isEmpty()) {
        m_single = std::move(text);
        return;
    }
    if (!m_single.isEmpty()) {
        m_text.assign(m_single.getBuffer(), m_single.length());
        m_single.Clear();
    }
    m_text.append(text.getBuffer(), text.length());
}

// Makes the collected character data a text node. The white-space test
// looks at the whole merged text, never at one event of it.
void SourceTreeBuilder::flushText() {
    if (m_text.empty() && m_single.isEmpty()) return;
    // Moved, not copied: every share taken or dropped is a step on the text's
    // share word, a locked one once the process has threads.
    CVovidString value;
    if (m_single.isEmpty()) {
        value = keep(m_text.data(), m_text.size());
        m_text.clear();  // keeps its room for the next text
    } else if (isKept(m_single)) {
        value = std::move(m_single);
    } else {
        value = keep(m_single.getBuffer(), m_single.length());
        m_single.Clear();
    }
    if (m_current == nullptr || m_current == m_root) return;
    if (m_rules != nullptr && m_current->kind == kElementNode &&
        allWhiteSpace(std::u16string_view(value.getBuffer(), value.length())) &&
        m_rules->stripText(static_cast<ElementNode*>(m_current)))
        return;
    m_root->textLength += value.length();
    StylesheetNode* last = m_current->lastChild();
    if (last != nullptr && last->kind == kTextNode) {
        static_cast<TextNode*>(last)->text += value;
        return;
    }
    auto* node = m_root->pool.make<TextNode>(std::move(value));
    node->order = nextOrder();
    append(node);
}

void SourceTreeBuilder::processingInstruction(CVovidString& target, CVovidString& data) {
    if (m_root == nullptr) return;
    flushText();
    auto* node = m_root->pool.make<ProcessingInstructionNode>(m_names->intern(target), data);
    node->order = nextOrder();
    node->baseURI = systemId();
    append(node);
}

void SourceTreeBuilder::comment(CVovidString& text) {
    if (m_root == nullptr) return;
    flushText();
    auto* node = m_root->pool.make<CommentNode>(keep(text.getBuffer(), text.length()));
    node->order = nextOrder();
    append(node);
}

namespace {

RootNode* build(NameTable& table, const WhitespaceRules* rules, int externalFiles,
                void (*run)(ModifiedSAXParser&, const CVovidString&), const CVovidString& arg) {
    SourceTreeBuilder builder;
    builder.setNameTable(&table);
    builder.setWhitespaceRules(rules);
    ModifiedSAXParser parser(&builder);
    parser.setExternalFiles(externalFiles);
    try {
        run(parser, arg);
    } catch (...) {
        delete builder.getRoot();
        throw;
    }
    return builder.getRoot();
}

}  // namespace

RootNode* buildSourceTree(const CVovidString& systemId, NameTable& table,
                          const WhitespaceRules* rules, int externalFiles) {
    return build(
        table, rules, externalFiles,
        [](ModifiedSAXParser& p, const CVovidString& id) { p.parse(id); }, systemId);
}

RootNode* buildSourceTreeFromText(const CVovidString& text, NameTable& table,
                                  const WhitespaceRules* rules, int externalFiles) {
    return build(
        table, rules, externalFiles,
        [](ModifiedSAXParser& p, const CVovidString& t) {
            CVovidString copy = t;
            ModifiedInputSource source(&copy);
            p.parse(&source);
        },
        text);
}

}  // namespace RAVAZ
