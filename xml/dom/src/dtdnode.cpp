// DTD nodes, the tree with its registry and checks, declaration edits, the declaration
// walk and order numbers (see xmltree/dtdtree.h).
#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>

#include "dtdmodel.h"
#include "markscan/chartype.h"
#include "xmltree/dtdtree.h"
#include "xmltree/entityns.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

CVovidString vs(const U16& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

bool isDeclKind(short k, int code) {
    switch (k) {
        case DTD_DECL_ELEMENT:
        case DTD_DECL_ATTLIST:
        case DTD_TEXT:
        case DTD_DECL_GENERAL_ENTITY:
        case DTD_DECL_PARAMETER_ENTITY:
        case DTD_PROCESSING_INSTRUCTION:
        case DTD_COMMENT:
        case DTD_DECL_NOTATION:
        case DTD_UNDEFINED:
            return true;
        case DTD_CONDITIONAL_SECTION:
            return code != 2;
        default:
            return false;
    }
}

// The fields of its own that a kind's copy takes over (the shared fields are copied by
// cloneNode).
void copyKindFields(const CWynDtdNode& from, CWynDtdNode& to) {
    if (auto* ref = dynamic_cast<const CWynDtdNodeParameterEntity*>(&from))
        static_cast<CWynDtdNodeParameterEntity&>(to).setHandlerFlag(ref->getHandlerFlag());
    else if (auto* subset = dynamic_cast<const CWynDtdTreeSubset*>(&from))
        static_cast<CWynDtdTreeSubset&>(to).setEncodingType(subset->getEncodingType());
    else if (auto* text = dynamic_cast<const CWynDtdNodeText*>(&from))
        // A piece of a default made from a character reference stays unnormalised.
        static_cast<CWynDtdNodeText&>(to).setCharRef(text->isCharRef());
}

// Whether a copy is named by the code it was made with rather than by the source's name: a
// content, group or occurrence node, an attribute default (by its kind) and a keyword type
// are, and a #PCDATA node is made anew; an enumerated value and a notation name keep theirs.
bool namedByCode(short kind, int code) {
    switch (kind) {
        case DTD_CONTENT:
        case DTD_ORDER:
        case DTD_OCCURS:
        case DTD_PCDATA:
        case DTD_ATTRIBUTE_DEFAULT:
            return true;
        case DTD_ATTRIBUTE_TYPE:
            return code != 0 && code != 9;
        default:
            return false;
    }
}

enum Table { kElement = 0, kGeneral = 1, kParameter = 2, kNotation = 3 };

}  // namespace

// ---------------------------------------------------------------- nodes

CWynDtdNode::CWynDtdNode(short kind, std::u16string name) : m_kind(kind), m_name(std::move(name)) {}

CWynDtdNode::CWynDtdNode(CVovidString name)
    : CWynDtdNode(0, DtdAllocating([&] { return nameText(name); })) {}

CWynDtdNode::CWynDtdNode(const unsigned short* name)
    : CWynDtdNode(0, DtdAllocating([&] {
          return name ? U16(reinterpret_cast<const char16_t*>(name)) : U16();
      })) {}

CWynDtdNode::~CWynDtdNode() {
    unlinkPEName();
    for (CDtdNode& m : m_peNodes) m->m_peHead = nullptr;
    for (CDtdNode& m : m_refNodes) m->m_refHead = nullptr;
    for (CWynDtdNode* c : m_children) {
        c->m_parent = nullptr;
        c->release();
    }
}

CVovidString CWynDtdNode::getNodeName() const {
    return vs(m_name);
}

void CWynDtdNode::setNodeName(const CVovidString& name) {
    m_name.assign(name.getBuffer(), name.length());
}

CWynDtdNode* CWynDtdNode::getTopNode() const noexcept {
    const CWynDtdNode* n = this;
    while (n->m_parent) n = n->m_parent;
    return const_cast<CWynDtdNode*>(n);
}

CDtdTree CWynDtdNode::getTreeNode() const {
    CWynDtdNode* top = getTopNode();
    if (top->m_kind != DTD_TREE) return {};
    return CDtdTree(static_cast<CWynDtdTree*>(top));
}

CDtdNode CWynDtdNode::getFirstChildNode() const {
    return m_children.empty() ? CDtdNode() : CDtdNode(m_children.front());
}

CDtdNode CWynDtdNode::getLastChildNode() const {
    return m_children.empty() ? CDtdNode() : CDtdNode(m_children.back());
}

CDtdNode CWynDtdNode::getChildNode(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_children.size()) return {};
    return CDtdNode(m_children[static_cast<size_t>(i)]);
}

// Searched outwards from where the node last stood and from where it stands when every
// child removed since was before it, so that walks over the children, edits near one place
// and removals from the front find it at once.
int CWynDtdNode::getChildNo() const noexcept {
    if (!m_parent) return -1;
    const auto& c = m_parent->m_children;
    const long n = static_cast<long>(c.size());
    const unsigned long long hint = m_childNoHint.load(std::memory_order_relaxed);
    const long last = std::clamp<long>(static_cast<long>(hint & 0xFFFFFFFFu), 0, n);
    const long removed =
        static_cast<long>(m_parent->m_removals - static_cast<unsigned>(hint >> 32));
    const long shifted = std::clamp<long>(last - removed, 0, n);
    auto at = [&](long i) { return i >= 0 && i < n && c[static_cast<size_t>(i)] == this; };
    for (long d = 0; d <= n; ++d) {
        for (long i : {last + d, shifted - d, shifted + d, last - d}) {
            if (!at(i)) continue;
            noteChildNo(i);
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(n);
}

void CWynDtdNode::noteChildNo(long i) const noexcept {
    const unsigned removals = m_parent ? m_parent->m_removals : 0;
    m_childNoHint.store(
        static_cast<unsigned long long>(removals) << 32 | static_cast<unsigned long long>(i),
        std::memory_order_relaxed);
}

CDtdNode CWynDtdNode::getNextSiblingNode() const {
    if (!m_parent) return {};
    return m_parent->getChildNode(getChildNo() + 1);
}

CDtdNode CWynDtdNode::getPreviousSiblingNode() const {
    if (!m_parent) return {};
    return m_parent->getChildNode(getChildNo() - 1);
}

CDtdNode CWynDtdNode::getDeclNode() const {
    for (const CWynDtdNode* n = this; n && n->m_parent; n = n->m_parent)
        if (n->isDeclNode()) return CDtdNode(const_cast<CWynDtdNode*>(n));
    return {};
}

CDtdNode CWynDtdNode::getContainerNode() const {
    for (const CWynDtdNode* n = this; n && n->m_parent; n = n->m_parent)
        if (n->isContainerNode()) return CDtdNode(const_cast<CWynDtdNode*>(n));
    return {};
}

CDtdNode CWynDtdNode::getSubsetNode() const {
    for (const CWynDtdNode* n = this; n && n->m_parent; n = n->m_parent)
        if (n->m_kind == DTD_SUBSET) return CDtdNode(const_cast<CWynDtdNode*>(n));
    return {};
}

bool CWynDtdNode::isInInternalSubset() const {
    CDtdNode s = getSubsetNode();
    return s && s->code() == DTD_SUBSET_INTERNAL;
}

bool CWynDtdNode::isDescendant(const CWynDtdNode* n) const noexcept {
    for (const CWynDtdNode* p = this; p; p = p->m_parent)
        if (p == n) return true;
    return false;
}

CDtdNode CWynDtdNode::getFirstSiblingNode() const {
    return m_parent ? m_parent->getFirstChildNode() : CDtdNode();
}

CWynDtdNode* CWynDtdNode::getTreeSubsetNode() const noexcept {
    for (const CWynDtdNode* n = this; n->m_parent; n = n->m_parent)
        if (n->m_parent->m_kind == DTD_TREE) return const_cast<CWynDtdNode*>(n);
    return nullptr;
}

CWynDtdNode* CWynDtdNode::getParentUndefinedNode() const noexcept {
    // A placeholder that stands alone is its own parent in that sense.
    const CWynDtdNode* p = m_parent ? m_parent : this;
    return p->m_kind == DTD_UNDEFINED ? const_cast<CWynDtdNode*>(p) : nullptr;
}

CDtdNode CWynDtdNode::searchParentDeclNode() const {
    for (const CWynDtdNode* n = this; n && n->m_kind != DTD_SUBSET; n = n->m_parent)
        if (n->isDeclNode()) return CDtdNode(const_cast<CWynDtdNode*>(n));
    return {};
}

bool CWynDtdNode::getEntityNameNow(CXmlSystemId::EnumXmlEntityType& type,
                                   CVovidString& name) const {
    int code = 9;
    bool known = getEntityNameNow(code, name);
    type = static_cast<CXmlSystemId::EnumXmlEntityType>(code);
    return known;
}

bool CWynDtdNode::getEntityNameNow(int& type, CVovidString& name) const {
    name = vs({});
    type = 9;
    CDtdNode c = getContainerNode();
    while (c && c->m_kind == DTD_CONDITIONAL_SECTION)
        c = c->m_parent ? c->m_parent->getContainerNode() : CDtdNode();
    if (!c || c->m_kind != DTD_SUBSET) return false;
    switch (c->m_code) {
        case DTD_SUBSET_EXTERNAL: type = 7; return true;
        case DTD_SUBSET_INTERNAL: type = 6; return true;
        case DTD_SUBSET_ENTITY:
            if (c->m_parent && c->m_parent->m_kind == DTD_PARAMETER_ENTITY) {
                type = 2;
                name = vs(c->m_parent->m_name);
            } else {
                type = 6;
            }
            return true;
        default: return false;
    }
}

void CWynDtdNode::edit() const {
    if (CDtdTreeSubset s = getSubsetNode()) s->setEdited(true);
}

CVovidString CWynDtdNode::composeConvert(const CVovidString& text) const {
    U16 out;
    for (unsigned long i = 0; i < text.length(); ++i) {
        switch (char16_t c = text.getBuffer()[i]) {
            case u'"': out += u"&quot;"; break;
            case u'&': out += u"&amp;"; break;
            case u'\'': out += u"&apos;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            default: out += c;
        }
    }
    return CVovidString(g_pDTD_MemMngMalloc, out.data(), out.size());
}

CWynDtdNode* CWynDtdNode::getFirstIncludeDecl() const {
    const CWynDtdNode* n = this;
    while (n) {
        const CWynDtdNode* inside = nullptr;
        switch (n->m_kind) {
            case DTD_CONDITIONAL_SECTION:
                if (n->m_code != 2 && n->hasChildNodes()) return const_cast<CWynDtdNode*>(n);
                if (n->m_code == 2) inside = n;
                break;
            case DTD_SUBSET:
                if (n->m_code != DTD_SUBSET_LEADING) inside = n;
                break;
            case DTD_PARAMETER_ENTITY:
            case DTD_TREE:
                inside = n;
                break;
            default:
                if (n->isDeclNode()) return const_cast<CWynDtdNode*>(n);
                return nullptr;
        }
        if (inside && inside->hasChildNodes())
            if (CWynDtdNode* d = inside->m_children.front()->getFirstIncludeDecl()) return d;
        // Nothing at or inside n: its following siblings.
        CDtdNode next = n->getNextSiblingNode();
        n = next.get();
    }
    return nullptr;
}

CWynDtdNode* CWynDtdNode::getLastIncludeDecl() const {
    // A container is looked through, never answered, also when it is empty; so is an
    // empty conditional section, as getFirstIncludeDecl passes it by.
    if (!hasChildNodes())
        return isDeclNode() && m_kind != DTD_CONDITIONAL_SECTION ? const_cast<CWynDtdNode*>(this)
                                                                 : nullptr;
    if (isDeclNode() && m_kind != DTD_TEXT) return const_cast<CWynDtdNode*>(this);
    bool through = m_kind == DTD_CONDITIONAL_SECTION || m_kind == DTD_PARAMETER_ENTITY ||
                   m_kind == DTD_TREE || (m_kind == DTD_SUBSET && m_code != DTD_SUBSET_LEADING);
    if (!through) return nullptr;
    // From the last child back to the first that holds an included declaration.
    for (auto c = m_children.rbegin(); c != m_children.rend(); ++c)
        if (CWynDtdNode* d = (*c)->getLastIncludeDecl()) return d;
    return nullptr;
}

bool CWynDtdNode::isDeclNode() const noexcept {
    return isDeclKind(m_kind, m_code);
}

bool CWynDtdNode::isContainerNode() const noexcept {
    return m_kind == DTD_PARAMETER_ENTITY || m_kind == DTD_CONDITIONAL_SECTION ||
           m_kind == DTD_SUBSET;
}

CDtdNode CWynDtdNode::appendChildNode(const CDtdNode& n) {
    if (!n || isDescendant(n.get())) return {};
    CDtdNode keep = n;
    // The room first: a node that cannot be placed stays where it was.
    DtdReserve(m_children, 1);
    n->detach();
    n->addRef();
    m_children.push_back(n.get());
    n->m_parent = this;
    n->noteChildNo(static_cast<long>(m_children.size() - 1));
    return n;
}

CDtdNode CWynDtdNode::insertBeforeNode(const CDtdNode& n, const CDtdNode& ref) {
    if (!ref) return appendChildNode(n);
    if (!n || ref->m_parent != this || isDescendant(n.get()) || n == ref) return {};
    CDtdNode keep = n;
    DtdReserve(m_children, 1);
    n->detach();
    n->addRef();
    m_children.insert(m_children.begin() + ref->getChildNo(), n.get());
    n->m_parent = this;
    return n;
}

CDtdNode CWynDtdNode::removeChildNode(const CDtdNode& n) {
    if (!n || n->m_parent != this) return {};
    n->remove();
    return n;
}

CDtdNode CWynDtdNode::replaceChildNode(const CDtdNode& n, const CDtdNode& old) {
    if (!n || !old || old->m_parent != this || n == old || isDescendant(n.get())) return {};
    if (!insertBeforeNode(n, old)) return {};
    old->remove();
    return old;
}

void CWynDtdNode::detach() {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    c.erase(c.begin() + getChildNo());
    ++m_parent->m_removals;
    m_parent = nullptr;
    release();
}

CDtdNode CWynDtdNode::remove() {
    CDtdNode self(this);  // the parent or the list may hold the last reference
    leaveRefList();
    detach();
    return self;
}

CDtdNode CWynDtdNode::insertAsParent(const CDtdNode& n) {
    if (!n) throw CQnDOMException(0x1103);
    // n must be detached; wrapping a node in its own ancestor would make a cycle.
    if (!m_parent || !n->IsTopNode() || n->hasPENodes() || n->m_refHead || !n->m_refNodes.empty() ||
        isDescendant(n.get()))
        return {};
    CDtdNode self(this);
    if (!m_parent->insertBeforeNode(n, self)) return {};
    n->appendChildNode(self);
    return n;
}

CDtdNode CWynDtdNode::cloneNode() const {
    return DtdAllocating([&] { return CDtdNode(new CWynDtdNode(m_kind, m_name)); });
}

CDtdNode CWynDtdNode::cloneNode(bool deep) const {
    // A copy that cannot be finished goes with its handle.
    return DtdAllocating([&] { return copyOf(deep); });
}

CDtdNode CWynDtdNode::copyOf(bool deep) const {
    CDtdNode copy;
    if (m_kind == DTD_TREE) {
        const auto* self = static_cast<const CWynDtdTree*>(this);
        CDtdTree t = self->cloneTree();
        t->setLoadOptions(self->loadOptions());
        copy = CDtdNode(t.get());
    } else if (m_kind == DTD_COMMAND) {
        return cloneNode();
    } else {
        CWynDtdNode* n = NewDtdNodeOfKind(m_kind, {}, m_code);
        copy = CDtdNode(n ? n : new CWynDtdNode(m_kind));
        copyKindFields(*this, *copy);
    }
    CWynDtdNode* c = copy.get();
    if (!namedByCode(m_kind, m_code)) c->m_name = m_name;
    c->m_code = m_code;
    c->m_external = m_external;
    c->m_value = m_value;
    c->m_publicId = m_publicId;
    c->m_systemId = m_systemId;
    c->m_notation = m_notation;
    c->m_base = m_base;
    // A conditional section's copy is named by its keyword.
    if (m_kind == DTD_CONDITIONAL_SECTION)
        static_cast<CWynDtdNodeConditionalSection*>(c)->setKeyword(m_code);
    if (deep)
        for (CWynDtdNode* child : m_children) c->appendChildNode(child->copyOf(true));
    return copy;
}

CWynDtdNode* CWynDtdNode::getNextLinearNode(const CWynDtdNode* stop) const noexcept {
    if (!m_children.empty()) return m_children.front();
    return getNextLinearParentNode(stop);
}

CWynDtdNode* CWynDtdNode::getNextLinearParentNode(EnumDtdNodeType stop) const noexcept {
    const CWynDtdNode* c = this;
    while (c->m_parent) {
        CWynDtdNode* p = c->m_parent;
        size_t i = static_cast<size_t>(c->getChildNo());
        if (i + 1 < p->m_children.size()) return p->m_children[i + 1];
        if (p->m_kind == stop) return nullptr;
        c = p;
    }
    return nullptr;
}

CWynDtdNode* CWynDtdNode::getNextLinearParentNode(const CWynDtdNode* stop) const noexcept {
    const CWynDtdNode* c = this;
    while (c->m_parent && c != stop) {
        CWynDtdNode* p = c->m_parent;
        size_t i = static_cast<size_t>(c->getChildNo());
        if (i + 1 < p->m_children.size()) return p->m_children[i + 1];
        if (p == stop) return nullptr;
        c = p;
    }
    return nullptr;
}

CDtdNode CWynDtdNode::getAttributeType() const {
    for (CWynDtdNode* c : m_children)
        if (c->m_kind == DTD_ATTRIBUTE_TYPE || c->m_kind == DTD_ORDER) return CDtdNode(c);
    return {};
}

CDtdNode CWynDtdNode::getAttributeDefault() const {
    for (CWynDtdNode* c : m_children)
        if (c->m_kind == DTD_ATTRIBUTE_DEFAULT) return CDtdNode(c);
    return {};
}

std::u16string CWynDtdNode::attributeTypeText() const {
    static const char16_t* kTypes[] = {u"",         u"CDATA",   u"ID",       u"IDREF",
                                       u"IDREFS",   u"ENTITY",  u"ENTITIES", u"NMTOKEN",
                                       u"NMTOKENS", u"NOTATION"};
    U16 text;
    bool notation = false;
    for (CWynDtdNode* c : m_children) {
        if (c->m_kind == DTD_ATTRIBUTE_TYPE && c->m_code >= 1 && c->m_code <= 9) {
            text = kTypes[c->m_code];
            notation = c->m_code == 9;
        } else if (c->m_kind == DTD_ORDER) {
            if (notation) text += u" ";
            text += u"(";
            for (size_t i = 0; i < c->m_children.size(); ++i)
                text += (i ? u"|" : u"") + c->m_children[i]->m_name;
            text += u")";
        }
    }
    return text;
}

// ---------------------------------------------------------------- tree

CWynDtdTree::CWynDtdTree() : CWynDtdNode(DTD_TREE, u"#Tree") {}

CWynDtdTree::~CWynDtdTree() = default;

CDtdNode CWynDtdTree::createNode(short kind, std::u16string name, int code) {
    if (kind == DTD_TREE || kind == DTD_COMMAND) return {};
    return DtdAllocating([&] {
        CDtdNode n(NewDtdNodeOfKind(kind, std::move(name), code));
        if (!n) {
            n = new CWynDtdNode(kind);
            n->setCode(code);
        }
        return n;
    });
}

CDtdNode CWynDtdTree::createTreeSubset(int subsetKind) {
    return createNode(DTD_SUBSET, {}, subsetKind);
}

CDtdNode CWynDtdTree::getSubset(int subsetKind) const {
    for (int i = 0; i < getChildCount(); ++i)
        if (child(i)->code() == subsetKind) return CDtdNode(child(i));
    return {};
}

bool CWynDtdTree::setException(const CQnDOMException& e) {
    m_last = e;
    if (m_first.IsError()) return false;
    m_first = e;
    return true;
}

void CWynDtdTree::clearException() {
    m_first = CQnDOMException();
    m_last = CQnDOMException();
}

CWynDtdNode* CWynDtdTree::lookup(int table, const std::u16string& name) const {
    auto it = m_tables[table].find(name);
    return it == m_tables[table].end() ? nullptr : it->second;
}

CDtdNode CWynDtdTree::getDeclElement(const std::u16string& name) const {
    return lookup(kElement, name);
}
CDtdNode CWynDtdTree::getDeclGeneralEntity(const std::u16string& name) const {
    return lookup(kGeneral, name);
}
CDtdNode CWynDtdTree::getDeclParameterEntity(const std::u16string& name) const {
    return lookup(kParameter, name);
}
CDtdNode CWynDtdTree::getDeclNotation(const std::u16string& name) const {
    return lookup(kNotation, name);
}

std::vector<CDtdNode> CWynDtdTree::getDeclAttlists(const std::u16string& element) const {
    std::vector<CDtdNode> out;
    auto it = m_attlists.find(element);
    if (it != m_attlists.end())
        for (CWynDtdNode* n : it->second) out.emplace_back(n);
    return out;
}

CDtdNode CWynDtdTree::getAttributeDef(const std::u16string& element,
                                      const std::u16string& attr) const {
    auto it = m_attlists.find(element);
    if (it == m_attlists.end()) return {};
    for (CWynDtdNode* list : it->second)
        for (int i = 0; i < list->getChildCount(); ++i)
            if (list->child(i)->getNodeType() == DTD_ATTRIBUTE && list->child(i)->name() == attr)
                return CDtdNode(list->child(i));
    return {};
}

void CWynDtdTree::clearRegistry() {
    for (auto& t : m_tables) t.clear();
    m_attlists.clear();
    m_attlistNames.clear();
}

// The placeholder of a name in the leading subset (nullptr when there is none).
CWynDtdNode* CWynDtdTree::placeholder(int table, const std::u16string& name) {
    static const short kKinds[] = {DTD_DECL_ELEMENT, DTD_DECL_GENERAL_ENTITY,
                                   DTD_DECL_PARAMETER_ENTITY, DTD_DECL_NOTATION};
    CDtdNode leading = getSubset(DTD_SUBSET_LEADING);
    if (!leading) return nullptr;
    if (leading.get() != m_placeholderSubset ||
        static_cast<size_t>(leading->getChildCount()) != m_placeholderCount) {
        for (auto& t : m_placeholders) t.clear();
        m_placeholderSubset = leading.get();
        m_placeholderCount = 0;
        for (int i = 0; i < leading->getChildCount(); ++i) {
            CWynDtdNode* u = leading->child(i);
            for (int k = 0; k < 4; ++k)
                if (u->code() == kKinds[k]) m_placeholders[k].emplace(u->name(), u);
            ++m_placeholderCount;
        }
    }
    auto it = m_placeholders[table].find(name);
    if (it == m_placeholders[table].end()) return nullptr;
    CWynDtdNode* u = it->second;
    if (u->parent() == leading.get() && u->name() == name && u->code() == kKinds[table]) return u;
    m_placeholders[table].erase(it);
    return nullptr;
}

// The placeholder of a name wraps the declaration that stands for it until the name is
// declared: an element with "#PCDATA" content, an unparsed entity or a notation (with the
// system literal "systemId" when systemId is set), a parameter entity with an empty
// literal.
CDtdNode CWynDtdTree::makeUndefined(int table, const std::u16string& name, bool systemId) {
    const CVovidString n = vs(name);
    switch (table) {
        case kElement:
            return createUndefinedDeclElement(n);
        case kGeneral:
            return createNodeUndefined(CDtdNode(new CWynDtdNodeDeclGeneralEntity(
                name, vs(u"systemId"), vs({}), vs(u"notationName"))));
        case kParameter:
            return createUndefinedDeclParameterEntity(n);
        default:
            return createNodeUndefined(CDtdNode(
                new CWynDtdNodeDeclNotation(name, vs(systemId ? u"systemId" : u""), vs({}))));
    }
}

// A name used by a declaration: when nothing declares it yet, the leading subset gets a
// placeholder for it (one per name and table). The element or notation a placeholder
// wraps answers for its name in the registry; an entity's placeholder does not, as the
// entity lookups tell whether a reference can be expanded.
void CWynDtdTree::useName(int table, const std::u16string& name, CWynDtdNode*, bool systemId) {
    if (lookup(table, name)) return;
    CDtdNode leading = getSubset(DTD_SUBSET_LEADING);
    if (!leading || placeholder(table, name)) return;
    CDtdNode u = makeUndefined(table, name, systemId);
    leading->appendChildNode(u);
    m_placeholders[table].emplace(name, u.get());
    ++m_placeholderCount;
    if (table == kElement || table == kNotation) m_tables[table][name] = u->child(0);
}

bool CWynDtdTree::isNotationUsed(const CWynDtdNode* n) const {
    if (lookup(kNotation, n->name()) != n) return false;
    for (const CWynDtdNode* u = getNextLinearNode(this); u; u = u->getNextLinearNode(this)) {
        if (u->getParentUndefinedNode()) continue;
        if (u->getNodeType() == DTD_DECL_GENERAL_ENTITY && u->notation() == n->name()) return true;
        if (u->getNodeType() == DTD_ATTRIBUTE_TYPE && u->code() == 9 && u->name() == n->name() &&
            u->parent() && u->parent()->getNodeType() == DTD_ORDER)
            return true;
    }
    return false;
}

// Registers a checked declaration; a declaration of a name takes away its placeholder.
bool CWynDtdTree::registerDecl(CWynDtdNode* d) {
    int table;
    switch (d->getNodeType()) {
        case DTD_DECL_ELEMENT:
            table = kElement;
            break;
        case DTD_DECL_GENERAL_ENTITY:
            table = kGeneral;
            break;
        case DTD_DECL_PARAMETER_ENTITY:
            table = kParameter;
            break;
        case DTD_DECL_NOTATION:
            table = kNotation;
            break;
        default:
            return false;
    }
    auto [at, added] = m_tables[table].emplace(d->name(), d);
    // A placeholder's declaration gives way to the real one.
    if (!added && at->second && !at->second->getParentUndefinedNode()) return false;
    at->second = d;
    if (CWynDtdNode* u = placeholder(table, d->name())) {
        m_placeholders[table].erase(d->name());
        --m_placeholderCount;
        u->remove();
    }
    return true;
}

// ---------------------------------------------------------------- checks

class CDtdChecker {
  public:
    explicit CDtdChecker(CWynDtdTree& t) : tree(t) {}
    CWynDtdTree& tree;
    // The node of a content model the check refused (the check's answer); null when the
    // refusal is the declaration's own.
    CWynDtdNode* rejected = nullptr;
    bool validating() const { return !tree.isModeNotValid(); }
    bool refuse(unsigned short code) {
        tree.setException(code);
        return false;
    }

    // One node of the content model of d. A refusal of a #PCDATA node sets the node
    // refused (rejected); of any other node, the caller names that node.
    bool elementNode(CWynDtdNode* d, CWynDtdNode* n) {
        if (!n->parent()) throw CQnDOMException(0x1103);
        switch (n->getNodeType()) {
            case DTD_CONTENT:
                if (n->parent() != d || d->getChildCount() != 1) return refuse(0x131D);
                return true;
            case DTD_OCCURS:
            case DTD_ORDER: {
                short pk = n->parent()->getNodeType();
                if (n->parent() != d && pk != DTD_OCCURS && pk != DTD_ORDER) return refuse(0x1000);
                return true;
            }
            case DTD_PCDATA:
                return mixed(d, n);
            case DTD_ELEMENT: {
                // An element name stands in the declaration, a group or an occurrence.
                const short pk = n->parent()->getNodeType();
                if (pk != DTD_DECL_ELEMENT && pk != DTD_OCCURS && pk != DTD_ORDER)
                    return refuse(0x131D);
                if (tree.isModeEdit() && !DtdIsName(n->name())) return refuse(0x131D);
                return true;
            }
            default:
                return refuse(0x131E);
        }
    }

    // The mixed-content shapes of XML 1.0 around the #PCDATA node n, which stands first:
    // (#PCDATA), (#PCDATA)* and (#PCDATA|a|...)* with distinct names (while validating).
    // A refusal names n, or the member of the group that is no element name.
    bool mixed(CWynDtdNode* d, CWynDtdNode* n) {
        rejected = n;
        const CWynDtdNode* group = n->parent();
        if (!group || group->getNodeType() != DTD_ORDER || group->child(0) != n)
            return refuse(0x131E);
        const CWynDtdNode* above = group->parent();
        const bool star = above && above->getNodeType() == DTD_OCCURS && above->code() == 2 &&
                          above->parent() == d;
        if (group->getChildCount() == 1) return above == d || star || refuse(0x131E);
        if (!star || group->code() != 1) return refuse(0x131E);
        std::set<U16> names;
        for (int i = 1; i < group->getChildCount(); ++i) {
            CWynDtdNode* m = group->child(i);
            if (m->getNodeType() != DTD_ELEMENT) {
                rejected = m;
                return refuse(0x131E);
            }
            if (!elementNode(d, m)) return false;
            if (!names.insert(m->name()).second && validating()) return refuse(0x120D);
        }
        return true;
    }

    bool element(CWynDtdNode* d) {
        if (tree.isModeEdit() && !DtdIsName(d->name())) return refuse(0x131D);
        // A second declaration of the type is told before its content model is looked at.
        CWynDtdNode* prior = tree.lookup(kElement, d->name());
        const bool second = prior && prior != d && !prior->getParentUndefinedNode();
        if (second && validating()) return refuse(0x120B);
        for (CWynDtdNode* n = d->getNextLinearNode(d); n; n = n->getNextLinearNode(d)) {
            rejected = n;
            if (!elementNode(d, n)) return false;
        }
        rejected = nullptr;
        if (second) return true;  // the first declaration stays in force
        tree.registerDecl(d);
        for (CWynDtdNode* n = d->getNextLinearNode(d); n; n = n->getNextLinearNode(d))
            if (n->getNodeType() == DTD_ELEMENT) tree.useName(kElement, n->name(), n);
        return true;
    }

    // A parsed entity declared for a name whose placeholder stands for an unparsed one
    // (an ENTITY or ENTITIES default named it first): 0x122B, or 0x122C when that default
    // names several entities.
    unsigned short parsedForUnparsedUse(const CWynDtdNode* d) {
        if (!validating() || !d->notation().empty()) return 0;
        CWynDtdNode* u = tree.placeholder(kGeneral, d->name());
        if (!u || !u->hasChildNodes() || u->child(0)->notation().empty()) return 0;
        const CWynDtdNode* user = firstEntityDefault(d->name());
        if (!user) return 0x1200;
        return static_cast<const CWynDtdNodeAttributeDefault*>(user)->hasSeveralTokens() ? 0x122C
                                                                                         : 0x122B;
    }

    // The first attribute default (in document order) of an ENTITY or ENTITIES definition
    // whose value names entity.
    const CWynDtdNode* firstEntityDefault(const U16& entity) const {
        for (const CWynDtdNode* n = tree.getNextLinearNode(&tree); n;
             n = n->getNextLinearNode(&tree)) {
            if (n->getNodeType() != DTD_ATTRIBUTE_DEFAULT || !n->parent()) continue;
            CDtdNode t = n->parent()->getAttributeType();
            if (!t || t->getNodeType() != DTD_ATTRIBUTE_TYPE || (t->code() != 5 && t->code() != 6))
                continue;
            for (const U16& v : DtdTokens(tokenValue(n->parent())))
                if (v == entity) return n;
        }
        return nullptr;
    }

    static U16 tokenValue(const CWynDtdNode* a) {
        CVovidString v = static_cast<const CWynDtdNodeAttribute*>(a)->getDefaultValue();
        return U16(v.getBuffer(), v.length());
    }

    static bool isAttValue(const U16& text) {
        U16 quoted = u"\"" + text + u"\"";
        return CXmlStringType::isAttValue(
            CVovidString(g_pETC_MemMngMalloc, quoted.data(), quoted.size()));
    }

    // The entity references a default is written with: each must name a general entity
    // declared before the attribute list.
    bool defaultReferences(CWynDtdNode* list, CWynDtdNode* def) {
        for (int i = 0; i < def->getChildCount(); ++i) {
            auto* piece = dynamic_cast<CWynDtdNodeText*>(def->child(i));
            if (!piece || piece->isCharRef()) continue;
            if (tree.isModeEdit() && !isAttValue(piece->name())) return refuse(0x121D);
            CVovidString name = piece->getEntityReferenceName();
            if (name.isEmpty()) continue;
            CDtdNode e = tree.getDeclGeneralEntity(U16(name.getBuffer(), name.length()));
            if (e && e->isNotAfter(CDtdNode(list))) continue;
            tree.setNotDecledEntityReference(true);
            if (validating()) return refuse(0x121F);
            if (!tree.isModeNotExtendExternalEntity() && tree.isModeStandAloneYes())
                return refuse(0x1307);
        }
        return true;
    }

    // True when name is, or stands for, an unparsed entity; a name not declared yet gets
    // an unparsed placeholder.
    bool checkAttributeDefaultEntity(const U16& name) {
        CDtdNode e = tree.getDeclGeneralEntity(name);
        if (e) return !e->notation().empty();
        tree.useName(kGeneral, name, nullptr);
        return true;
    }

    // The default value against the attribute's type (code 0 and 9 against the values
    // or notations listed).
    bool defaultFitsType(CWynDtdNode* a, int code) {
        const U16 v = tokenValue(a);
        auto all = [&v](bool (*test)(const U16&)) {
            std::vector<U16> t = DtdTokens(v);
            if (t.empty()) return false;
            for (const U16& x : t)
                if (!test(x)) return false;
            return true;
        };
        switch (code) {
            case 0:
            case 9: {
                CDtdNode values = a->getChildNode(code == 0 ? 0 : 1);
                if (values && values->getNodeType() == DTD_ORDER)
                    for (int k = 0; k < values->getChildCount(); ++k)
                        if (values->child(k)->name() == v) return true;
                return refuse(0x122A);
            }
            case 1: {
                U16 plain;
                CDtdNode def = a->getAttributeDefault();
                for (int k = 0; k < def->getChildCount(); ++k)
                    if (auto* p = dynamic_cast<CWynDtdNodeText*>(def->child(k));
                        p && !p->isCharRef())
                        plain += p->name();
                return isAttValue(plain) || refuse(0x1223);
            }
            case 3:
                return DtdIsName(v) || refuse(0x1224);
            case 4:
                return all(DtdIsName) || refuse(0x1225);
            case 5:
                if (!DtdIsName(v)) return refuse(0x1226);
                return checkAttributeDefaultEntity(v) || refuse(0x1227);
            case 6:
                if (!all(DtdIsName)) return refuse(0x1227);
                for (const U16& name : DtdTokens(v))
                    if (!checkAttributeDefaultEntity(name)) return refuse(0x1227);
                return true;
            case 7:
                return DtdIsNmtoken(v) || refuse(0x1228);
            case 8:
                return all(DtdIsNmtoken) || refuse(0x1229);
            default:
                return true;
        }
    }

    // One attribute definition by itself: its type and default, and the default's value.
    // Whether the refusal just recorded for definition a is its default's own (an ID's
    // default, its text or an entity it names).
    bool attributeRefusedByDefault(const CWynDtdNode* a) const {
        const CQnDOMException* last = tree.getLastException();
        const unsigned short code = last ? last->WCode() : 0;
        CDtdNode type = a->getAttributeType();
        return code == 0x1212 || code == 0x121D || code == 0x121F || code == 0x1307 ||
               (code == 0x1227 && type && type->getNodeType() == DTD_ATTRIBUTE_TYPE &&
                type->code() == 5);
    }

    bool attribute(CWynDtdNode* list, CWynDtdNode* a) {
        CDtdNode type = a->getAttributeType();
        CDtdNode def = a->getAttributeDefault();
        if (!type || !def) return refuse(0x1320);
        int code = type->getNodeType() == DTD_ORDER ? 0 : type->code();
        if (code < 0 || code > 9) return refuse(0x1000);
        if (tree.isModeEdit()) {
            if (!DtdIsName(a->name())) return refuse(0x1320);
            CWynDtdNode* values = type->getNodeType() == DTD_ORDER      ? type.get()
                                  : code == 9 && a->getChildCount() > 1 ? a->child(1)
                                                                        : nullptr;
            if (values && values->getNodeType() == DTD_ORDER)
                for (int k = 0; k < values->getChildCount(); ++k) {
                    const U16& v = values->child(k)->name();
                    if (code == 9 ? !DtdIsName(v) : !DtdIsNmtoken(v)) return refuse(0x1322);
                }
        }
        if (def->code() == 1 || def->code() == 2) return true;
        if (validating() && code == 2) return refuse(0x1212);
        if (!defaultReferences(list, def.get())) return false;
        if (!validating()) return true;
        return defaultFitsType(a, code);
    }

    // Where a DTD read by itself declares its entities: its entity namespace gets the
    // first declaration of each name, located in the entity that holds it.
    void enterEntity(const CWynDtdNode* d, bool parameter) {
        if (!tree.m_entityEntries || tree.lookup(parameter ? kParameter : kGeneral, d->name()))
            return;
        CXmlEntityNamespace* ns = tree.getEntityNamespace();
        int locType = 9;
        CVovidString locName;
        if (!ns || !d->getEntityNameNow(locType, locName) || locType == 9) return;
        using Type = CXmlSystemId::EnumXmlEntityType;
        const auto loc = static_cast<Type>(locType);
        const CVovidString name = d->getNodeName();
        auto text = [](const U16& v) {
            return CVovidString(g_pETC_MemMngMalloc, v.data(), v.size());
        };
        if (!d->isExternal()) {
            ns->AddEntryInternalEntity(name, static_cast<Type>(parameter ? 1 : 3), locName, loc,
                                       text(d->value()));
            return;
        }
        const int type = parameter ? 2 : d->notation().empty() ? 4 : 5;
        ns->AddEntryExternalEntity(name, static_cast<Type>(type), locName, loc,
                                   text(type == 5 ? U16() : d->publicId()), text(d->systemId()),
                                   text(U16()));
    }

    bool attlist(CWynDtdNode* d) {
        if (!tree.lookup(kElement, d->name())) {
            if (tree.isModeEdit() && !DtdIsName(d->name())) return refuse(0x1320);
            tree.useName(kElement, d->name(), d);
        }
        std::unordered_set<U16> names;
        // A list the tree holds already is checked again against the lists before it; it
        // keeps its place among the element's lists either way.
        std::vector<CWynDtdNode*>& lists = tree.m_attlists[d->name()];
        const auto at = std::find(lists.begin(), lists.end(), d);
        const bool again = at != lists.end();
        const size_t place = static_cast<size_t>(at - lists.begin());
        if (again) {
            lists.erase(at);
            tree.m_attlistNames[d->name()] = attlistNames(lists, place);
        }
        struct Restore {
            CWynDtdTree& tree;
            CWynDtdNode* list;
            size_t place;
            bool again;
            ~Restore() {
                if (!again) return;
                auto& all = tree.m_attlists[list->name()];
                all.insert(all.begin() + static_cast<std::ptrdiff_t>(place), list);
                tree.m_attlistNames[list->name()] = attlistNames(all, all.size());
            }
        } restore{tree, d, place, again};
        CWynDtdTree::AttlistNames& earlier = tree.m_attlistNames[d->name()];
        int ids = 0, notations = 0;
        // A definition of a name that an earlier list of the element already defines is
        // ignored; the first one holds.
        for (int i = 0; i < d->getChildCount(); ++i) {
            CWynDtdNode* a = d->child(i);
            if (a->getNodeType() != DTD_ATTRIBUTE) return refuse(0x1000);
            bool active = names.insert(a->name()).second && !earlier.names.count(a->name());
            static_cast<CWynDtdNodeAttribute*>(a)->setInForce(active);
            // The node refused is the definition, or its default when that is refused
            // for itself.
            rejected = a;
            if (!attribute(d, a)) {
                if (attributeRefusedByDefault(a)) rejected = a->getAttributeDefault().get();
                return false;
            }
            if (!active) continue;
            CDtdNode type = a->getAttributeType();
            int code = type->getNodeType() == DTD_ORDER ? 0 : type->code();
            // One ID and one NOTATION attribute per element type, told at the definition
            // that breaks the rule, before the checks of the definitions after it.
            if (code == 9) {
                if (++notations + earlier.notations > 1) return refuse(0x1221);
                if (CDtdNode g = a->getChildNode(1); g && g->getNodeType() == DTD_ORDER)
                    for (int k = 0; k < g->getChildCount(); ++k)
                        tree.useName(kNotation, g->child(k)->name(), g->child(k));
            }
            if (validating()) {
                if (code == 2 && ++ids + earlier.ids > 1) return refuse(0x1211);
                CWynDtdNode* values =
                    type->getNodeType() == DTD_ORDER ? type.get()
                    : a->getChildCount() > 1 && a->child(1)->getNodeType() == DTD_ORDER
                        ? a->child(1)
                        : nullptr;
                if (values) {
                    std::set<U16> seen;
                    for (int k = 0; k < values->getChildCount(); ++k)
                        if (!seen.insert(values->child(k)->name()).second) return refuse(0x121B);
                }
            }
        }
        rejected = nullptr;
        if (again) return true;
        lists.push_back(d);
        addAttlistNames(earlier, d);
        return true;
    }

    // What one list adds to the names, IDs and NOTATIONs of its element's lists.
    static void addAttlistNames(CWynDtdTree::AttlistNames& names, const CWynDtdNode* list) {
        for (int i = 0; i < list->getChildCount(); ++i) {
            names.names.emplace(list->child(i)->name(), 0);
            // Only a definition in force counts: an ignored redefinition of a name as ID
            // or NOTATION gives the element no further attribute of that type.
            if (!static_cast<const CWynDtdNodeAttribute*>(list->child(i))->isInForce()) continue;
            CDtdNode t = list->child(i)->getAttributeType();
            if (t && t->getNodeType() == DTD_ATTRIBUTE_TYPE && t->code() == 2) ++names.ids;
            if (t && t->getNodeType() == DTD_ATTRIBUTE_TYPE && t->code() == 9) ++names.notations;
        }
    }

    // What the first count lists of an element define.
    static CWynDtdTree::AttlistNames attlistNames(const std::vector<CWynDtdNode*>& lists,
                                                  size_t count) {
        CWynDtdTree::AttlistNames names;
        for (size_t i = 0; i < count && i < lists.size(); ++i) addAttlistNames(names, lists[i]);
        return names;
    }

    bool entity(CWynDtdNode* d, bool parameter) {
        if (tree.isModeEdit() && !DtdIsName(d->name())) return refuse(0x1327);
        if (tree.isModeEdit())
            if (unsigned short code = DtdEntityLiteralFault(d, parameter)) return refuse(code);
        if (!parameter) {
            // The predefined entities may only be declared as XML 1.0 section 4.6 shows.
            static const std::pair<const char16_t*, const char16_t*> kPredefined[] = {
                {u"lt", u"<"}, {u"gt", u">"}, {u"amp", u"&"}, {u"apos", u"'"}, {u"quot", u"\""}};
            for (const auto& [name, ch] : kPredefined) {
                if (d->name() != name) continue;
                std::string digits = std::to_string(static_cast<unsigned>(ch[0]));
                U16 ref = u"&#";
                for (char c : digits) ref += static_cast<char16_t>(c);
                ref += u';';
                bool ok = !d->isExternal() && (d->value() == ch || d->value() == ref);
                if (!ok) return refuse(0x132F);
            }
            if (!d->notation().empty() && validating())
                tree.useName(kNotation, d->notation(), d, true);
            if (unsigned short code = parsedForUnparsedUse(d)) return refuse(code);
        }
        enterEntity(d, parameter);
        tree.registerDecl(d);  // a later declaration of the same name is not in force
        return true;
    }

    bool notation(CWynDtdNode* d) {
        if (tree.isModeEdit() && !DtdIsName(d->name())) return refuse(0x132C);
        if (CWynDtdNode* prior = tree.lookup(kNotation, d->name());
            prior && prior != d && !prior->getParentUndefinedNode()) {
            // Unique Notation Name is a validity constraint: a load that does not validate
            // keeps the first declaration.
            if (validating()) return refuse(0x1232);
            return true;
        }
        tree.registerDecl(d);
        return true;
    }

    bool reference(CWynDtdNode* r) {
        // A reference between declarations joins the ring of the subset it stands in.
        auto* ref = dynamic_cast<CWynDtdNodeParameterEntity*>(r);
        auto* subset = dynamic_cast<CWynDtdNodeContainer*>(r->getSubsetNode().get());
        if (ref && subset && !ref->isContainerLinked()) subset->linkContainer(ref);
        if (!tree.lookup(kParameter, r->name())) {
            // The name keeps a placeholder while it is referred to (a removed declaration's
            // references, say).
            tree.useName(kParameter, r->name(), r);
            if (validating()) return refuse(0x121F);
            if (tree.isModeStandAloneYes()) return refuse(0x1307);
        }
        return true;
    }

    // The parameter-entity references written inside a declaration (its list) must name
    // declared entities: 0x1307 in a standalone document whose external entities are
    // read, else 0x121F while validating.
    bool referencesInside(CWynDtdNode* d) {
        for (CDtdNode p = d->getNextPENode(); p && p.get() != d; p = p->getNextPENode()) {
            if (p->getNodeType() != DTD_PARAMETER_ENTITY || tree.lookup(kParameter, p->name()))
                continue;
            rejected = p.get();  // held by the declaration's list
            if (!tree.isModeNotExtendExternalEntity() && tree.isModeStandAloneYes())
                return refuse(0x1307);
            if (validating()) return refuse(0x121F);
            rejected = nullptr;
        }
        return true;
    }

    bool decl(CWynDtdNode* d) {
        if (d->getNodeType() != DTD_PARAMETER_ENTITY && d->hasPENodes() && !referencesInside(d))
            return false;
        switch (d->getNodeType()) {
            case DTD_DECL_ELEMENT:
                return element(d);
            case DTD_DECL_ATTLIST:
                return attlist(d);
            case DTD_DECL_GENERAL_ENTITY:
                return entity(d, false);
            case DTD_DECL_PARAMETER_ENTITY:
                return entity(d, true);
            case DTD_DECL_NOTATION:
                return notation(d);
            case DTD_PARAMETER_ENTITY:
                return reference(d);
            case DTD_TEXT:
            case DTD_COMMENT:
            case DTD_PROCESSING_INSTRUCTION:
            case DTD_CONDITIONAL_SECTION:
            case DTD_SUBSET:
            case DTD_UNDEFINED:
                return true;
            default:
                return refuse(0x1000);
        }
    }
};

CDtdNode CWynDtdTree::checkDecl(const CDtdNode& decl) {
    if (!decl) throw CQnDOMException(0x1103);
    // A declaration that stands in no container is no declaration of a DTD: it is neither
    // checked nor registered (a reference there is refused without a code).
    if (!decl->parent()) {
        if (decl->getNodeType() != DTD_PARAMETER_ENTITY) setException(0x1000);
        return decl;
    }
    CDtdChecker checker(*this);
    if (checker.decl(decl.get())) return {};
    // A node of an element's content model, or a reference written in the declaration
    // that names no entity, is the node refused; else the declaration itself (an
    // attribute-list declaration also when one of its definitions is refused).
    CWynDtdNode* r = checker.rejected;
    if (r && (decl->getNodeType() == DTD_DECL_ELEMENT || r->getNodeType() == DTD_PARAMETER_ENTITY))
        return CDtdNode(r);
    return decl;
}

// The steps of checkDecl by kind: each runs the check of its kind, which registers the
// declaration as checkDecl does; the rejected node, or an empty handle.
CDtdNode CWynDtdTree::checkKind(const CDtdNode& decl, short kind) {
    if (!decl) throw CQnDOMException(0x1103);
    // A declaration that stands in no container is no declaration of a DTD: it is neither
    // checked nor registered.
    if (decl->getNodeType() != kind || !decl->parent()) {
        setException(0x1000);
        return decl;
    }
    CDtdChecker checker(*this);
    if (checker.decl(decl.get())) return {};
    return checker.rejected ? CDtdNode(checker.rejected) : decl;
}

CDtdNode CWynDtdTree::checkElementDecl(const CDtdNode& d) {
    return checkKind(d, DTD_DECL_ELEMENT);
}

CDtdNode CWynDtdTree::checkGeneralEntityDecl(const CDtdNode& e) {
    return checkKind(e, DTD_DECL_GENERAL_ENTITY);
}

CDtdNode CWynDtdTree::checkParameterEntityDecl(const CDtdNode& e) {
    return checkKind(e, DTD_DECL_PARAMETER_ENTITY);
}

CDtdNode CWynDtdTree::checkNotationDecl(const CDtdNode& n) {
    return checkKind(n, DTD_DECL_NOTATION);
}

CDtdNode CWynDtdTree::checkAttlistDecl(const CDtdNode& d) {
    return checkKind(d, DTD_DECL_ATTLIST);
}

bool CWynDtdTree::checkElementNode(const CDtdNode& d, const CDtdNode& n) {
    if (!d || !n) throw CQnDOMException(0x1103);
    // A #PCDATA node is answered by checkElementPCDATA, which answers false.
    if (n->getNodeType() == DTD_PCDATA) {
        CDtdNode m = n;
        return checkElementPCDATA(d, m);
    }
    return CDtdChecker(*this).elementNode(d.get(), n.get());
}

bool CWynDtdTree::checkElementPCDATA(const CDtdNode& d, CDtdNode& n) {
    if (!d || !n) throw CQnDOMException(0x1103);
    CDtdChecker checker(*this);
    n = checker.mixed(d.get(), n.get()) ? CDtdNode() : CDtdNode(checker.rejected);
    return false;
}

bool CWynDtdTree::checkElementContent(const CDtdNode& d, const CDtdNode& c) {
    if (!d || !c) throw CQnDOMException(0x1103);
    if (c->parent() != d.get() || d->getChildCount() != 1) {
        setException(0x131D);
        return false;
    }
    return true;
}

CDtdNode CWynDtdTree::checkAttribute(const CDtdNode& a) {
    if (!a) throw CQnDOMException(0x1103);
    if (!a->parent() || a->getNodeType() != DTD_ATTRIBUTE) {
        setException(0x1000);
        return a;
    }
    CDtdChecker checker(*this);
    if (checker.attribute(a->parent(), a.get())) return {};
    return checker.attributeRefusedByDefault(a.get()) ? a->getAttributeDefault() : a;
}

bool CWynDtdTree::checkAttributeDefaultEntity(const CVovidString& name, const CDtdNode& def) {
    if (!def) throw CQnDOMException(0x1103);
    return CDtdChecker(*this).checkAttributeDefaultEntity(U16(name.getBuffer(), name.length()));
}

bool CWynDtdTree::checkAll(const CWynDtdNode* edited) {
    clearRegistry();
    setNotDecledEntityReference(false);
    if (CDtdNode leading = getSubset(DTD_SUBSET_LEADING))
        while (leading->hasChildNodes()) leading->getFirstChildNode()->remove();
    CDtdChecker checker(*this);
    bool ok = true;
    CDtdDeclIterator it{CDtdTree(this)};
    for (CDtdNode d = it.next(); d; d = it.next()) {
        // The other declarations keep the tree's mode: their values are held as replacement
        // text, which a declaration read from a file need not spell as a literal would.
        const bool edit = isModeEdit();
        if (d.get() == edited) setModeEdit(true);
        try {
            if (!checker.decl(d.get())) ok = false;
        } catch (...) {
            setModeEdit(edit);
            throw;
        }
        setModeEdit(edit);
        // Parameter-entity references between declarations are checked with the others.
    }
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this))
        if (n->getNodeType() == DTD_PARAMETER_ENTITY && !checker.reference(n)) ok = false;
    return ok;
}

bool CWynDtdTree::checkUndefined() {
    CDtdNode leading = getSubset(DTD_SUBSET_LEADING);
    if (!leading || isModeNotValid()) return true;
    // Element types may be named before (or without) their declaration; notations and
    // the unparsed entities of ENTITY defaults must be declared.
    for (int i = 0; i < leading->getChildCount(); ++i) {
        CWynDtdNode* u = leading->child(i);
        if (!u->hasChildNodes()) continue;
        if (u->code() == DTD_DECL_NOTATION) {
            bool byEntity = false;
            for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this))
                if (n->getNodeType() == DTD_DECL_GENERAL_ENTITY && n->notation() == u->name() &&
                    lookup(kGeneral, n->name()) == n)
                    byEntity = true;
            setException(byEntity ? 0x1220 : 0x1218);
            return false;
        }
        if (u->code() == DTD_DECL_GENERAL_ENTITY) {
            const CWynDtdNode* user = CDtdChecker(*this).firstEntityDefault(u->name());
            setException(!user ? 0x1215
                         : static_cast<const CWynDtdNodeAttributeDefault*>(user)->hasSeveralTokens()
                             ? 0x122C
                             : 0x122B);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- edits

// An edit there would be lost in the written DTD.
bool DtdInReferenceText(const CWynDtdNode* n) {
    for (const CWynDtdNode* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p->getNodeType() == DTD_PARAMETER_ENTITY) return true;
    return false;
}

namespace {

bool isDeclLevel(const CDtdNode& n) {
    return n &&
           (n->isDeclNode() || n->getNodeType() == DTD_PARAMETER_ENTITY ||
            n->getNodeType() == DTD_CONDITIONAL_SECTION) &&
           n->getNodeType() != DTD_UNDEFINED;
}

bool inReferenceText(const CWynDtdNode* n) {
    return DtdInReferenceText(n);
}

// Whether n stands in the leading subset, where the placeholders live: they are made
// again by every re-check, so nothing placed there stays.
bool inLeadingSubset(const CWynDtdNode* n) {
    const CWynDtdNode* s = n ? n->getTreeSubsetNode() : nullptr;
    return s && s->getNodeType() == DTD_SUBSET && s->code() == DTD_SUBSET_LEADING;
}

}  // namespace

// The parameter-entity declarations in force for the names that references between
// declarations name, as the registry holds them before a re-check.
std::vector<std::pair<CWynDtdNode*, CWynDtdNode*>> CWynDtdTree::referencedEntities() const {
    std::vector<std::pair<CWynDtdNode*, CWynDtdNode*>> out;
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this))
        if (n->getNodeType() == DTD_PARAMETER_ENTITY)
            out.emplace_back(n, lookup(kParameter, n->name()));
    return out;
}

// Checks the whole tree after an edit; when the edit is refused, undo puts the tree back
// and the refusal's code stays recorded alone. An edit that gives a referenced parameter
// entity another declaration in force is refused too (0x1000): the reference's text was
// read from the declaration before, and the written reference would read the new one.
bool CWynDtdTree::recheckOrUndo(const std::function<void()>& undo, const CWynDtdNode* edited) {
    const auto before = referencedEntities();
    bool ok = checkAll(edited);
    if (ok)
        for (const auto& [ref, decl] : before)
            if (ref->getTreeNode().get() == this && lookup(kParameter, ref->name()) != decl) {
                clearException();
                setException(0x1000);
                ok = false;
                break;
            }
    if (ok) return true;
    CQnDOMException e = m_first;
    undo();
    checkAll();
    clearException();
    setException(e);
    return false;
}

// Where a new declaration may go: below a container of the tree that the writer writes
// (not into a parameter entity's text or the leading subset). Never a reference of its
// own, whose text would be read again from the entity when the DTD is read back, nor a
// text node, which stands for text the DTD keeps unprocessed (an IGNORE section's content,
// or declarations kept as text after a parameter entity that was not read).
bool CWynDtdTree::canPlace(const CDtdNode& decl, const CWynDtdNode* container) {
    if (!isDeclLevel(decl) || !decl->IsTopNode() || !container ||
        decl->getNodeType() == DTD_PARAMETER_ENTITY || decl->getNodeType() == DTD_TEXT ||
        container->getNodeType() == DTD_PARAMETER_ENTITY || inReferenceText(container) ||
        inLeadingSubset(container) || container->getTreeNode().get() != this) {
        setException(0x1000);
        return false;
    }
    return true;
}

// The declaration goes right after ref, in ref's container (a subset, a conditional section
// or a parameter-entity reference); a subset as ref takes it as its last child (see the
// README). No ref: nothing is placed and decl stays where it is.
CDtdNode CWynDtdTree::appendDecl(const CDtdNode& decl, const CDtdNode& ref) {
    if (!decl) throw CQnDOMException(0x1103);
    if (!ref) return {};
    if (ref->getNodeType() == DTD_SUBSET) return placeDecl(decl, ref.get(), {});
    return placeDecl(decl, ref->parent(), ref->getNextSiblingNode());
}

CDtdNode CWynDtdTree::placeDecl(const CDtdNode& decl, CWynDtdNode* container,
                                const CDtdNode& before) {
    if (!decl) throw CQnDOMException(0x1103);
    if (!container || !container->isContainerNode() || !canPlace(decl, container) ||
        !container->insertBeforeNode(decl, before)) {
        setException(0x1000);
        return {};
    }
    if (!recheckOrUndo([&] { decl->remove(); }, decl.get())) return {};
    return decl;
}

CDtdNode CWynDtdTree::insertBeforeDecl(const CDtdNode& decl, const CDtdNode& ref) {
    if (!decl || !ref) throw CQnDOMException(0x1103);
    if (!canPlace(decl, ref->parent()) || ref->parent()->getNodeType() == DTD_TREE) {
        setException(0x1000);
        return {};
    }
    if (!ref->parent()->insertBeforeNode(decl, ref)) {
        setException(0x1000);
        return {};
    }
    // Placed by a command, the declaration is checked in the edit mode (as appendDecl
    // checks what it places); by itself, in the tree's mode.
    if (!recheckOrUndo([&] { decl->remove(); }, getCommand() ? decl.get() : nullptr)) return {};
    return decl;
}

// Removing the parameter-entity declaration in force dissolves the references to it: a
// reference between declarations gives way to the declarations of its text, a reference
// inside a declaration leaves the declaration's list and the names that came from it lose
// their link (the declaration is then written as it stands). Refused (0x1000) when a reference stands in another entity's text.
bool CWynDtdTree::dissolveReferencesOf(const CDtdNode& decl) {
    if (decl->getNodeType() != DTD_DECL_PARAMETER_ENTITY ||
        lookup(kParameter, decl->name()) != decl.get())
        return true;
    if (inReferenceText(decl.get())) {
        setException(0x1000);
        return false;
    }
    std::vector<CDtdNode> between, inside;
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this)) {
        if (n->getNodeType() == DTD_PARAMETER_ENTITY && n->name() == decl->name()) {
            if (inReferenceText(n)) {
                setException(0x1000);
                return false;
            }
            between.emplace_back(n);
        }
        if (n->hasPENodes() && !n->getParentUndefinedNode())
            for (CDtdNode p = n->getNextPENode(); p && p.get() != n; p = p->getNextPENode())
                if (p->getNodeType() == DTD_PARAMETER_ENTITY && p->name() == decl->name())
                    inside.push_back(p);
    }
    // Each reference leaves its declaration's list as an edit of its own, so that undo
    // gives the names that came from it their link back.
    for (const CDtdNode& p : inside)
        if (!removePEwithUndo(p)) return false;
    for (const CDtdNode& r : between)
        if (!removePEwithUndo(r)) return false;
    return true;
}

CDtdNode CWynDtdTree::removeDecl(const CDtdNode& decl) {
    if (!decl) throw CQnDOMException(0x1103);
    if (decl->getNodeType() == DTD_UNDEFINED && decl->getTreeNode().get() == this &&
        decl->hasChildNodes()) {
        // A placeholder gives up the declaration it wraps; the re-check makes it again
        // while the name is still used.
        CDtdNode wrapped = decl->getFirstChildNode();
        wrapped->remove();
        checkAll();
        return wrapped;
    }
    if (decl->getNodeType() == DTD_SUBSET && decl->parent() == this &&
        decl->code() != DTD_SUBSET_LEADING) {
        // A subset goes with its declarations, each removed as removeDecl removes it, the
        // last first. One that may not go (a notation in use) keeps the subset in the tree
        // with what is left in it, so that nothing refused leaves the tree.
        CDtdNode keep = decl;
        while (CDtdNode last = decl->getLastChildNode())
            if (!removeDecl(last) || decl->getLastChildNode() == last) return {};
        decl->remove();
        checkAll();
        return keep;
    }
    if (!isDeclLevel(decl) || decl->getTreeNode().get() != this || inReferenceText(decl.get())) {
        setException(0x1000);
        return {};
    }
    // A notation that an attribute type or an unparsed entity names stays.
    if (checkRemoveDecl(decl)) return {};
    if (!dissolveReferencesOf(decl)) return {};
    CDtdNode keep = decl;
    decl->edit();
    decl->remove();
    checkAll();
    return keep;
}

CDtdNode CWynDtdTree::replaceDecl(const CDtdNode& decl, const CDtdNode& old) {
    if (!decl || !old) throw CQnDOMException(0x1103);
    if (!old->parent() || !canPlace(decl, old->parent()) || inReferenceText(old.get())) {
        setException(0x1000);
        return {};
    }
    // The old declaration goes: a notation in use may not (as for removeDecl).
    if (checkRemoveDecl(old)) {
        setException(0x1000);
        return {};
    }
    CWynDtdNode* parent = old->parent();
    if (!parent->replaceChildNode(decl, old)) {
        setException(0x1000);
        return {};
    }
    if (!recheckOrUndo([&] { parent->replaceChildNode(old, decl); },
                       getCommand() ? decl.get() : nullptr))
        return {};
    return decl;
}

// The element type gets the new name everywhere: its declaration, the element names of
// content models and its attribute-list declarations. A name that is declared or used
// already is refused (0x1000), as the two element types would become one; so is a
// declaration or a use in a parameter entity's text, which the writer does not write.
bool CWynDtdTree::treeSetElementName(const CDtdNode& decl, const CVovidString& name) {
    return treeSetElementName(decl, std::u16string(name.getBuffer(), name.length()));
}

bool CWynDtdTree::treeSetElementName(const CDtdNode& decl, const std::u16string& name) {
    if (!decl) throw CQnDOMException(0x1103);
    if (decl->getNodeType() != DTD_DECL_ELEMENT || !DtdIsName(name)) {
        setException(0x131D);
        return false;
    }
    const U16 old = decl->name();
    // The declaration's own name is a name the element table has already.
    if (name == old) {
        setException(0x1000);
        return false;
    }
    if (inReferenceText(decl.get())) {
        setException(0x1000);
        return false;
    }
    std::vector<CWynDtdNode*> uses;
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this)) {
        if (n->getParentUndefinedNode() || n->getTreeSubsetNode() == nullptr) continue;
        bool named = n->name() == name;
        short k = n->getNodeType();
        if (named && (k == DTD_DECL_ELEMENT || k == DTD_ELEMENT)) {
            setException(0x1000);
            return false;
        }
        if (n->name() == old && (k == DTD_ELEMENT || k == DTD_DECL_ATTLIST)) uses.push_back(n);
    }
    if (lookup(kElement, name)) {
        setException(0x1000);
        return false;
    }
    // Only the declaration in force speaks for the element type's uses.
    if (lookup(kElement, old) != decl.get()) uses.clear();
    for (const CWynDtdNode* n : uses)
        if (inReferenceText(n)) {
            setException(0x1000);
            return false;
        }
    auto rename = [&](const U16& to) {
        decl->setName(to);
        for (CWynDtdNode* n : uses) n->setName(to);
    };
    rename(name);
    if (!recheckOrUndo([&] { rename(old); }, nullptr)) return false;
    decl->edit();
    for (CWynDtdNode* n : uses) n->edit();
    return true;
}

// Undo of a rename: the declaration and the uses of its present name (all of them were
// renamed with it, as the new name had to be unused) take the old name back. Nothing is
// refused here, as the tree goes back to a state it held.
void CWynDtdTree::restoreElementName(const CDtdNode& decl, const std::u16string& name) {
    const U16 present = decl->name();
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this)) {
        if (n->getParentUndefinedNode() || n->getTreeSubsetNode() == nullptr ||
            inLeadingSubset(n) || n->name() != present)
            continue;
        short k = n->getNodeType();
        if (k == DTD_ELEMENT || k == DTD_DECL_ATTLIST) n->setName(name);
    }
    decl->setName(name);
}

CDtdNode CWynDtdTree::dissolveReference(const CDtdNode& ref) {
    if (!ref) throw CQnDOMException(0x1103);
    if (ref->getNodeType() != DTD_PARAMETER_ENTITY || !ref->parent() ||
        ref->getTreeNode().get() != this || inReferenceText(ref.get())) {
        setException(0x1000);
        return {};
    }
    CWynDtdNode* parent = ref->parent();
    CDtdNode keep = ref;
    // The nodes made from the reference's text no longer came from it.
    static_cast<CWynDtdNodeParameterEntity*>(ref.get())->detach();
    if (CDtdNode subset = ref->getFirstChildNode())
        while (subset->hasChildNodes()) parent->insertBeforeNode(subset->getFirstChildNode(), ref);
    ref->remove();
    checkAll();
    return keep;
}

// ---------------------------------------------------------------- order numbers and walk

namespace {

// The node after n in the numbering walk: the first declaration-level child of a
// container, else the next declaration-level node after n's subtree; null at the end.
// The tree's leading subset is passed over.
CWynDtdNode* nextNumbered(const CWynDtdNode* n) {
    if (n->isContainerNode())
        for (int i = 0; i < n->getChildCount(); ++i)
            if (n->child(i)->isContainerOrDeclNode()) return n->child(i);
    for (const CWynDtdNode* c = n; c->parent(); c = c->parent()) {
        CWynDtdNode* p = c->parent();
        for (int i = c->getChildNo() + 1; i < p->getChildCount(); ++i) {
            CWynDtdNode* s = p->child(i);
            if (s->isContainerOrDeclNode() &&
                !(p->getNodeType() == DTD_TREE && s->code() == DTD_SUBSET_LEADING))
                return s;
        }
        if (p->getNodeType() == DTD_TREE) return nullptr;
    }
    return nullptr;
}

// The first node of the walk: the first subset that is not the leading one.
CWynDtdNode* firstNumbered(const CWynDtdNode* tree) {
    for (int i = 0; i < tree->getChildCount(); ++i) {
        CWynDtdNode* s = tree->child(i);
        if (s->isContainerOrDeclNode() && s->code() != DTD_SUBSET_LEADING) return s;
    }
    return nullptr;
}

}  // namespace

int CWynDtdTree::numberDecls() {
    int n = 0;
    for (CWynDtdNode* d = firstNumbered(this); d; d = nextNumbered(d)) d->setOrderNo(n++);
    return n;
}

int CWynDtdTree::getOrderDeclNo(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    int n = 0;
    for (CWynDtdNode* x = firstNumbered(this); x; x = nextNumbered(x), ++n) {
        x->setOrderNo(n);
        if (x == d.get()) return n;
    }
    return -1;
}

// The numbers of the last walk may be out of date after an edit: the walk is made again.
int CWynDtdTree::DTDgetOrderDeclNo(const CDtdNode& d) {
    return getOrderDeclNo(d);
}

CDtdNodeDecl CWynDtdTree::orderDeclNo(int number) {
    if (number < 0) return {};
    int n = 0;
    for (CWynDtdNode* x = firstNumbered(this); x; x = nextNumbered(x), ++n) {
        x->setOrderNo(n);
        if (n == number) return CDtdNode(x);
    }
    return {};
}

CDtdNode CWynDtdTree::getDeclByOrderNo(int number) {
    return orderDeclNo(number);
}

CDtdDeclIterator::CDtdDeclIterator(const CDtdTree& tree) : m_tree(tree) {}

namespace {

bool isBelow(const CWynDtdNode* n, const CWynDtdNode* root) {
    for (; n; n = n->parent())
        if (n == root) return true;
    return false;
}

// A placeholder by what it stands for: the kind and name of the declaration it wraps.
U16 placeholderKey(const CWynDtdNode* n) {
    U16 key(1, char16_t(n->getNodeType()));
    key += n->name();
    if (n->hasChildNodes()) {
        key += char16_t(n->child(0)->getNodeType());
        key += n->child(0)->name();
    }
    return key;
}

}  // namespace

CDtdNode CDtdDeclIterator::next() {
    if (!m_tree) return {};
    CWynDtdNode* root = m_tree.get();
    CDtdNode leadingHandle = m_tree->getSubset(DTD_SUBSET_LEADING);
    CWynDtdNode* leading = leadingHandle.get();
    // The real subsets first (the leading subset's subtree skipped), then the placeholders
    // of the leading subset.
    CWynDtdNode* stop = m_leadingDone ? leading : root;
    CWynDtdNode* n = nullptr;
    if (!m_started) {
        n = root->getNextLinearNode(root);
    } else if (m_next && isBelow(m_next.get(), stop)) {
        n = m_next.get();
    } else if (m_current && isBelow(m_current.get(), stop)) {
        n = m_current->getNextLinearParentNode(stop);
    } else if (m_leadingDone && leading && leading->hasChildNodes()) {
        // The placeholders were made again: over them anew, but for those taken already.
        n = leading->child(0);
    }
    m_started = true;
    for (;;) {
        while (n) {
            if (n == leading && !m_leadingDone) {
                n = n->getNextLinearParentNode(root);
            } else if (n->isDeclNode()) {
                // Nothing below a declaration (its content model, the ignored text of an
                // IGNORE section) is a declaration of its own.
                CWynDtdNode* after = n->getNextLinearParentNode(stop);
                if (m_leadingDone && !m_placeholdersTaken.insert(placeholderKey(n)).second) {
                    n = after;
                    continue;
                }
                m_current = CDtdNode(n);
                m_next = CDtdNode(after);
                return m_current;
            } else {
                n = n->getNextLinearNode(stop);
            }
        }
        if (m_leadingDone || !leading || !leading->hasChildNodes()) break;
        m_leadingDone = true;
        stop = leading;
        n = leading->child(0);
    }
    m_current = CDtdNode();
    m_next = CDtdNode();
    return {};
}

CDtdNode CDtdSubsetIterator::next() {
    while (m_tree && m_index < m_tree->getChildCount()) {
        CWynDtdNode* s = m_tree->child(m_index++);
        if (s->code() != DTD_SUBSET_LEADING) return CDtdNode(s);
    }
    return {};
}

CDtdNode CDtdSubsetIterator::previous() {
    if (!m_tree) return {};
    for (int k = std::min(m_index, m_tree->getChildCount()) - 2; k >= 0; --k) {
        CWynDtdNode* s = m_tree->child(k);
        if (s->code() != DTD_SUBSET_LEADING) {
            m_index = k + 1;
            return CDtdNode(s);
        }
    }
    return {};
}

CDtdSameDeclIterator::CDtdSameDeclIterator(const CDtdNode& decl) {
    if (!decl) return;
    CDtdTree tree = decl->getTreeNode();
    if (!tree) return;
    short kind = decl->getNodeType();
    const U16& name = decl->name();
    CDtdNode inForce = kind == DTD_DECL_ELEMENT            ? tree->getDeclElement(name)
                       : kind == DTD_DECL_GENERAL_ENTITY   ? tree->getDeclGeneralEntity(name)
                       : kind == DTD_DECL_PARAMETER_ENTITY ? tree->getDeclParameterEntity(name)
                       : kind == DTD_DECL_NOTATION         ? tree->getDeclNotation(name)
                                                           : CDtdNode();
    if (!inForce) return;
    m_nodes.push_back(inForce);
    std::vector<CDtdNode> refs;
    CWynDtdNode* root = tree.get();
    for (CWynDtdNode* n = root->getNextLinearNode(root); n; n = n->getNextLinearNode(root)) {
        if (n == inForce.get() || n->name() != name) continue;
        short k = n->getNodeType();
        if (n->getParentUndefinedNode()) continue;
        if (k == kind && n->getParentNode()->getNodeType() != DTD_TREE &&
            n->parent()->code() != DTD_SUBSET_LEADING) {
            m_nodes.emplace_back(n);
        } else if ((kind == DTD_DECL_ELEMENT && k == DTD_ELEMENT) ||
                   (kind == DTD_DECL_NOTATION && k == DTD_ATTRIBUTE_TYPE && n->code() == 9) ||
                   (kind == DTD_DECL_PARAMETER_ENTITY && k == DTD_PARAMETER_ENTITY)) {
            refs.emplace_back(n);
        }
    }
    m_nodes.insert(m_nodes.end(), refs.begin(), refs.end());
}

CDtdNode CDtdSameDeclIterator::next() {
    return m_index < m_nodes.size() ? m_nodes[m_index++] : CDtdNode();
}

}  // namespace RAVAZ
