// The typed operations of the DTD tree over its generic model: factories by kind, subsets,
// declaration walks, the per-subset numbering, placeholders, the edits by kind and the
// attribute defaults of an element type (see xmltree/dtdtree.h).
#include <algorithm>

#include "dtdmodel.h"
#include "markscan/chartype.h"
#include "u16text.h"
#include "xmltree/dtdtree.h"
#include "xmltree/entityns.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using u16text::str;

CVovidString vs(const U16& s) {
    // Empty text takes the single-character constructor, so the data-and-length one is used only
    // with at least one character.
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

bool isLeading(const CWynDtdNode* n) {
    // Null is accepted and answers false, so callers can pass a lookup result directly.
    return n && n->getNodeType() == DTD_SUBSET && n->code() == DTD_SUBSET_LEADING;
}

// The sequence group holding "#PCDATA" that placeholder declarations get as content.
CDtdNode pcdataGroup() {
    CDtdNode group(new CWynDtdNodeOrder(2));
    group->appendChildNode(CDtdNode(new CWynDtdNodePCDATA()));
    return group;
}

}  // namespace

// ---------------------------------------------------------------- factories

// A node made while a parameter entity's replacement text is read belongs to that
// reference's group, with the children it is made with.
CDtdNode CWynDtdTree::joinGroup(const CDtdNode& n) const {
    CWynDtdNode* reference = getParameterEntityNow();
    // Outside replacement text there is no current reference, and the node is returned unlinked.
    // An empty handle also passes straight through.
    if (!n || !reference) return n;
    n->linkPEName(CDtdNode(reference));
    // The walk is bounded by n, so it links the children n was made with and does not run on into
    // other nodes.
    for (CWynDtdNode* c = n->getNextLinearNode(n.get()); c; c = c->getNextLinearNode(n.get()))
        c->linkPEName(CDtdNode(reference));
    return n;
}

CDtdNodeDeclElement CWynDtdTree::createNodeDeclElement(const CVovidString& name) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclElement(str(name))));
}

CDtdNodeDeclAttlist CWynDtdTree::createNodeDeclAttlist(const CVovidString& elementName) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclAttlist(str(elementName))));
}

CDtdNodeAttribute CWynDtdTree::createNodeAttribute(const CVovidString& name) {
    return joinGroup(CDtdNode(new CWynDtdNodeAttribute(str(name))));
}

CDtdNodeAttribute CWynDtdTree::createNodeAttribute(const CVovidString& name, const CDtdNode& type,
                                                   const CDtdNode& dflt) {
    // The attribute is joined to the group before type and dflt are attached, so joinGroup does
    // not visit them here. They keep whatever group they got when they were made.
    CDtdNodeAttribute a = createNodeAttribute(name);
    if (type) a->setAttributeType(type);
    if (dflt) a->setAttributeDefault(dflt);
    return a;
}

CDtdNodeAttributeType CWynDtdTree::createNodeAttributeType(int type) {
    return joinGroup(CDtdNode(new CWynDtdNodeAttributeType(type, std::u16string())));
}

CDtdNodeAttributeType CWynDtdTree::createNodeAttributeType(int type, const CVovidString& value) {
    return joinGroup(CDtdNode(new CWynDtdNodeAttributeType(type, str(value))));
}

CDtdNodeAttributeDefault CWynDtdTree::createNodeAttributeDefault(int kind,
                                                                 const CVovidString& value) {
    return joinGroup(CDtdNode(new CWynDtdNodeAttributeDefault(kind, str(value))));
}

CDtdNodeDeclGeneralEntity CWynDtdTree::createNodeDeclGeneralEntity(const CVovidString& name,
                                                                   const CVovidString& literal) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclGeneralEntity(str(name), str(literal))));
}

// The external form: the system literal is escaped as a URI before it is stored, while the public
// literal and the notation are passed on unchanged. A non-empty notation later changes the entity
// type chosen in getCXmlSystemId().
CDtdNodeDeclGeneralEntity CWynDtdTree::createNodeDeclGeneralEntity(
    const CVovidString& name, const CVovidString& systemLiteral, const CVovidString& publicLiteral,
    const CVovidString& notation) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclGeneralEntity(
        str(name), CXmlUtility::toEscapedUri(systemLiteral), publicLiteral, notation)));
}

CDtdNodeDeclParameterEntity CWynDtdTree::createNodeDeclParameterEntity(
    const CVovidString& name, const CVovidString& literal) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclParameterEntity(str(name), str(literal))));
}

// The last parameter is unnamed and ignored; it only keeps the signature parallel to the general
// entity factory, as a parameter entity is built without a notation.
CDtdNodeDeclParameterEntity CWynDtdTree::createNodeDeclParameterEntity(
    const CVovidString& name, const CVovidString& systemLiteral, const CVovidString& publicLiteral,
    const CVovidString&) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclParameterEntity(
        str(name), CXmlUtility::toEscapedUri(systemLiteral), publicLiteral)));
}

// The int argument is ignored; the notation is built from its name and its two literals alone.
CDtdNodeDeclNotation CWynDtdTree::createNodeDeclNotation(const CVovidString& name, int,
                                                         const CVovidString& systemLiteral,
                                                         const CVovidString& publicLiteral) {
    return joinGroup(CDtdNode(new CWynDtdNodeDeclNotation(
        str(name), CXmlUtility::toEscapedUri(systemLiteral), publicLiteral)));
}

CDtdNodeComment CWynDtdTree::createNodeComment(const CVovidString& text) {
    return joinGroup(CDtdNode(new CWynDtdNodeComment(str(text))));
}

CDtdNodeProcessingInstruction CWynDtdTree::createNodeProcessingInstruction(
    const CVovidString& target, const CVovidString& data) {
    return joinGroup(CDtdNode(new CWynDtdNodeProcessingInstruction(str(target), str(data))));
}

CDtdNodeOccurs CWynDtdTree::createNodeOccurs(int occurs) {
    return joinGroup(CDtdNode(new CWynDtdNodeOccurs(occurs)));
}

CDtdNodeOrder CWynDtdTree::createNodeOrder(int order) {
    return joinGroup(CDtdNode(new CWynDtdNodeOrder(order)));
}

CDtdNodeElement CWynDtdTree::createNodeElement(const CVovidString& name) {
    return joinGroup(CDtdNode(new CWynDtdNodeElement(str(name))));
}

CDtdNodePCDATA CWynDtdTree::createNodePCDATA() {
    return joinGroup(CDtdNode(new CWynDtdNodePCDATA()));
}

CDtdNodeNotation CWynDtdTree::createNodeNotation(const CVovidString& name) {
    return joinGroup(CDtdNode(new CWynDtdNodeNotation(str(name))));
}

CDtdNodeContent CWynDtdTree::createNodeContent(int content) {
    return joinGroup(CDtdNode(new CWynDtdNodeContent(content)));
}

CDtdNodeParameterEntity CWynDtdTree::createNodeParameterEntity(const CVovidString& name) {
    return joinGroup(CDtdNode(new CWynDtdNodeParameterEntity(str(name))));
}

CDtdNodeConditionalSection CWynDtdTree::createNodeConditionalSection(int keyword) {
    return joinGroup(CDtdNode(new CWynDtdNodeConditionalSection(keyword)));
}

CDtdNodeText CWynDtdTree::createNodeText(const CVovidString& text) {
    return joinGroup(CDtdNode(new CWynDtdNodeText(str(text))));
}

CDtdNodeUndefined CWynDtdTree::createNodeUndefined(const CDtdNode& decl) {
    // An empty handle is a caller error and throws 0x1103, as in the other operations here that
    // need a node. Refusals that depend on the tree's state return an empty handle instead.
    if (!decl) throw CQnDOMException(0x1103);
    CDtdNode u(new CWynDtdNodeUndefined(decl->name()));
    // The placeholder carries the declaration's name and, as its code, the declaration's node
    // type, so both can be read without looking at the child. If the declaration cannot be
    // appended, the result is empty.
    u->setCode(decl->getNodeType());
    if (!u->appendChildNode(decl)) return {};
    return u;
}

// ---------------------------------------------------------------- subsets

CDtdTreeSubset CWynDtdTree::getTreeSubset(int subsetKind) const {
    for (int i = 0; i < getChildCount(); ++i) {
        CWynDtdNode* s = child(i);
        // Subsets are expected to come first among the tree's children, so the first child of
        // another type ends the search.
        if (s->getNodeType() != DTD_SUBSET) break;
        if (s->code() == subsetKind) return CDtdNode(s);
    }
    return {};
}

CDtdTreeSubset CWynDtdTree::getExternalSubset() const {
    return getTreeSubset(DTD_SUBSET_EXTERNAL);
}

CDtdTreeSubset CWynDtdTree::getInternalSubset() const {
    return getTreeSubset(DTD_SUBSET_INTERNAL);
}

bool CWynDtdTree::hasExternalDecl() const {
    for (int i = 0; i < getChildCount(); ++i)
        if (child(i)->getNodeType() == DTD_SUBSET && child(i)->code() == DTD_SUBSET_EXTERNAL)
            return true;
    return false;
}

// Adds s as the tree's next subset. An empty tree takes s itself; otherwise the last child must be
// the internal subset, and a shallow copy of s is appended and filled by moving the declarations
// over one at a time. Once an external subset is present, nothing more is accepted.
CDtdTreeSubset CWynDtdTree::addTreeSubset(const CDtdNode& s) {
    if (!s) throw CQnDOMException(0x1103);
    if (hasExternalDecl()) return {};
    if (!hasChildNodes()) return appendChildNode(s);
    CWynDtdNode* last = child(getChildCount() - 1);
    if (last->getNodeType() != DTD_SUBSET || last->code() != DTD_SUBSET_INTERNAL) return {};
    CDtdNode copy = s->cloneNode(false);
    appendChildNode(copy);
    // The cast is unchecked, so s must be a container node, because its clone is one only then.
    auto* target = static_cast<CWynDtdNodeContainer*>(copy.get());
    CWynDtdNode* d = s->hasChildNodes() ? s->child(0)->getFirstIncludeDecl() : nullptr;
    // The include walk can run past the end of s, so every step is checked to be still inside it.
    while (d && d->isDescendant(s.get())) {
        // The successor is looked up before the move, because afterwards d sits in the copy and
        // its next declaration would be found there.
        CWynDtdNode* next = d->nextIncludeDecl();
        if (next && !next->isDescendant(s.get())) next = nullptr;
        CDtdNode moving(d);
        // A refused declaration goes back where it stood in s: it is never lost.
        CDtdNode from = moving->getParentNode(), after = moving->getNextSiblingNode();
        moving->remove();
        if (!target->appendCheckedDecl(moving)) {
            // Only a declaration left without a parent is put back, in front of its old next
            // sibling. Declarations moved earlier stay in the copy, which remains in the tree
            // although the result is empty.
            if (!moving->getParentNode()) from->insertBeforeNode(moving, after);
            return {};
        }
        d = next;
    }
    return copy;
}

// ---------------------------------------------------------------- declaration walks

CDtdNodeDecl CWynDtdTree::getNextIncludeDecl(const CDtdNode& d) const {
    if (!d) throw CQnDOMException(0x1103);
    return CDtdNode(d->nextIncludeDecl());
}

// Returns the first match by node type and exact name, in the order of the include walk. A
// placeholder has its own node type, DTD_UNDEFINED, so it does not match a search for the kind of
// declaration it stands in for.
CDtdNodeDecl CWynDtdTree::searchDecl(short kind, const CVovidString& name) const {
    if (!hasChildNodes()) return {};
    const U16 wanted = str(name);
    CWynDtdNode* first = child(0);
    // When the tree begins with the leading subset, the walk starts directly at that subset's
    // first child; otherwise the first child works out its own first included declaration.
    CWynDtdNode* d =
        isLeading(first) && first->hasChildNodes() ? first->child(0) : first->getFirstIncludeDecl();
    for (; d; d = d->nextIncludeDecl())
        if (d->getNodeType() == kind && d->name() == wanted) return CDtdNode(d);
    return {};
}

// Unlike the include walk, this looks only at the first child of each subset. A subset that is
// empty or starts with something other than a declaration is passed over.
CDtdNodeDecl CWynDtdTree::getFirstDecl() const {
    for (int i = 0; i < getChildCount(); ++i) {
        CWynDtdNode* s = child(i);
        if (s->hasChildNodes() && s->child(0)->isDeclNode()) return CDtdNode(s->child(0));
    }
    return {};
}

CDtdNodeDecl CWynDtdTree::getNextDecl(const CDtdNode& d) const {
    if (!d) throw CQnDOMException(0x1103);
    // A sibling is returned whatever its kind. Only when there is none does the walk cross into
    // the parent's next sibling, and there the first child must be a declaration.
    if (CDtdNode next = d->getNextSiblingNode()) return next;
    CWynDtdNode* p = d->parent();
    if (!p) return {};
    CDtdNode after = p->getNextSiblingNode();
    if (after && after->hasChildNodes() && after->child(0)->isDeclNode())
        return CDtdNode(after->child(0));
    return {};
}

CDtdNodeDecl CWynDtdTree::getLastDecl(CDtdNodeDecl&) const {
    return getLastDecl();
}

CDtdNodeDecl CWynDtdTree::getLastDecl() const {
    return getLastChildNode();
}

namespace {

CDtdNodeDecl firstOfKind(const CWynDtdTree* tree, short kind) {
    // The iterator takes a non-const tree handle, hence the cast; the loop itself only reads.
    CDtdDeclIterator it{CDtdTree(const_cast<CWynDtdTree*>(tree))};
    for (CDtdNode d = it.next(); d; d = it.next())
        if (d->getNodeType() == kind) return d;
    return {};
}

}  // namespace

CDtdNodeDeclElement CWynDtdTree::getFirstElementDecl() const {
    return firstOfKind(this, DTD_DECL_ELEMENT);
}
CDtdNodeDeclParameterEntity CWynDtdTree::getFirstParameterDecl() const {
    return firstOfKind(this, DTD_DECL_PARAMETER_ENTITY);
}
CDtdNodeDeclGeneralEntity CWynDtdTree::getFirstGeneralDecl() const {
    return firstOfKind(this, DTD_DECL_GENERAL_ENTITY);
}
CDtdNodeDeclNotation CWynDtdTree::getFirstNotationDecl() const {
    return firstOfKind(this, DTD_DECL_NOTATION);
}

// ---------------------------------------------------------------- per-subset numbering

CDtdNodeDecl CWynDtdTree::getOrderDecl(int n) {
    int base = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        auto* c = dynamic_cast<CWynDtdNodeContainer*>(child(i));
        if (!c) continue;
        if (c->getDeclCount() == 0) {
            if (CDtdNode r = c->numberFrom(base, n)) return r;
        } else if (base > n) {
            return c->numberFrom(base, n);
        } else {
            base += c->getDeclCount();
        }
    }
    return {};
}

// Finds the declaration for number n, where numbers start at 0 and run on across the subsets. n is
// also an output: if it lies past the last number, it is lowered to that number.
CDtdNodeDecl CWynDtdTree::getOrderedDeclNo(int& n) {
    int base = 0;
    CWynDtdTreeSubset* last = nullptr;
    for (int i = 0; i < getChildCount(); ++i) {
        auto* c = dynamic_cast<CWynDtdTreeSubset*>(child(i));
        if (!c) continue;
        last = c;
        // A count of zero marks a subset that is not numbered yet. The search ends there, with
        // base as the number its first declaration would get.
        if (c->getDeclCount() == 0) return c->lastNumberedUpTo(base, n);
        base += c->getDeclCount();
        // base already includes this subset, so its count is taken off again to get its first
        // number. With subsets of 3 and 4 declarations and n = 5, base goes 3, then 7, and the
        // second subset is asked with start 3.
        if (base > n) return c->lastNumberedUpTo(base - c->getDeclCount(), n);
    }
    if (!last) return {};
    // Every subset is numbered and n is too large. With 3 and 4 declarations, n = 9 becomes 6 and
    // the last included declaration is returned.
    n = base - 1;
    return CDtdNode(last->getLastIncludeDecl());
}

CDtdNodeDecl CWynDtdTree::getClearedDeclNo() {
    CWynDtdTreeSubset* remembered = nullptr;
    // Going backwards, remembered ends up as the earliest subset of the uncounted run at the end
    // of the tree. The first subset with a count stops the walk, and the result is empty if
    // nothing uncounted follows it.
    for (int i = getChildCount() - 1; i >= 0; --i) {
        auto* s = dynamic_cast<CWynDtdTreeSubset*>(child(i));
        if (!s) continue;
        if (s->getDeclCount() != 0) return remembered ? remembered->firstUnnumbered() : CDtdNode();
        remembered = s;
    }
    // No subset has a count, so remembered is the first one and numbering would begin with its
    // first included declaration.
    if (!remembered || !remembered->hasChildNodes()) return {};
    return CDtdNode(remembered->child(0)->getFirstIncludeDecl());
}

// Clears the numbering from d to the end of the tree, since numbers run on across subsets and the
// later ones depend on the earlier. Returns the sum of what the subsets report, or -1 if d is not
// in a subset of this tree.
int CWynDtdTree::clearDeclNo(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    CDtdNode s = d->getSubsetNode();
    auto* subset = dynamic_cast<CWynDtdNodeContainer*>(s.get());
    if (!subset || subset->getTreeNode().get() != this) return -1;
    // The subset's own declaration among its children is where the clearing starts.
    CDtdNode at = d;
    while (at && at->parent() != subset) at = at->getParentNode();
    int result = subset->clearNumbersAfter(at);
    for (CDtdNode t = s->getNextSiblingNode(); t; t = t->getNextSiblingNode()) {
        auto* later = dynamic_cast<CWynDtdTreeSubset*>(t.get());
        if (!later || !later->hasChildNodes()) continue;
        // Later subsets are cleared starting at their first child; empty ones have nothing to
        // clear.
        result += later->clearNumbersAfter(later->getFirstChildNode());
    }
    return result;
}

// Returns the declaration that had number n, so the caller knows where clearing began. If there is
// none, the result is empty and no number is cleared.
CDtdNodeDecl CWynDtdTree::clearDeclNo(int n) {
    CDtdNode d = orderDeclNo(n);
    if (d) clearDeclNo(d);
    return d;
}

// ---------------------------------------------------------------- registry by kind

void CWynDtdTree::unregisterDecl(int table, const CDtdNode& decl) {
    if (!decl) throw CQnDOMException(0x1103);
    auto it = m_tables[table].find(decl->name());
    // The name stays in the table with a null value, so code reading the tables must treat a null
    // entry like a missing one.
    if (it != m_tables[table].end()) it->second = nullptr;
}

// Table 0 holds element declarations by name, and clearUndefinedElementDecl() writes to it too;
// table 1 holds general entities and table 3 notations. The wrappers keep these indexes out of
// callers' hands.
void CWynDtdTree::unregisterDeclElement(const CDtdNode& decl) {
    unregisterDecl(0, decl);
}
void CWynDtdTree::unregisterDeclGeneralEntity(const CDtdNode& decl) {
    unregisterDecl(1, decl);
}
void CWynDtdTree::unregisterDeclNotation(const CDtdNode& decl) {
    unregisterDecl(3, decl);
}

// Only answers whether the referenced name has a parameter entity declaration; the reference
// itself is not stored here.
bool CWynDtdTree::registerNodeParameterEntity(const CDtdNode& ref) {
    if (!ref) throw CQnDOMException(0x1103);
    return static_cast<bool>(getDeclParameterEntity(ref->name()));
}

// Looks for an element name used in the tree, not for its declaration. Uses inside a placeholder
// are skipped, because they do not come from the DTD's own declarations.
CDtdNodeElement CWynDtdTree::getFirstElement(const CVovidString& name) const {
    const U16 wanted = str(name);
    for (CWynDtdNode* n = getNextLinearNode(this); n; n = n->getNextLinearNode(this))
        if (n->getNodeType() == DTD_ELEMENT && n->name() == wanted && !n->getParentUndefinedNode())
            return CDtdNode(n);
    return {};
}

// ---------------------------------------------------------------- exceptions

bool CWynDtdTree::isError() const noexcept {
    return m_first.IsError();
}

// The pointer leads into the tree itself, so it must not be used after the tree is gone. Null
// means that no error is recorded.
const CQnDOMException* CWynDtdTree::getFirstException() const noexcept {
    return m_first.IsError() ? &m_first : nullptr;
}

const CQnDOMException* CWynDtdTree::getLastException() const noexcept {
    return m_last.IsError() ? &m_last : nullptr;
}

// Null when the tree has no namespace holder; getCXmlSystemId() relies on this to return an empty
// id.
CXmlEntityNamespace* CWynDtdTree::getEntityNamespace() const {
    return m_entityNamespace.isNull() ? nullptr : m_entityNamespace->GetNamespace();
}

// ---------------------------------------------------------------- edits by kind

CDtdNode CWynDtdTree::editCheckDecl(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    // The mode is saved first, so a tree that was already in edit mode stays in it after the
    // check.
    bool edit = isModeEdit();
    setModeEdit(true);
    d->edit();
    CDtdNode refused = checkDecl(d);
    setModeEdit(edit);
    return refused;
}

CDtdNodeDecl CWynDtdTree::insertFirstChildDecl(const CDtdNode& d, const CDtdNode& container) {
    if (!d || !container) throw CQnDOMException(0x1103);
    // A container lying inside d would end up inside itself. The refusal comes before d is
    // removed, so d keeps its place.
    if (!container->isContainerNode() || container->isDescendant(d.get())) {
        setException(0x1000);
        return {};
    }
    // d is taken out before the first child is looked up. If d were already the first child, it
    // would otherwise be named as the node to insert itself before.
    d->remove();
    return placeDecl(d, container.get(), container->getFirstChildNode());
}

// Returns d itself when it must stay, which is the case for a notation still in use. An empty
// result means no objection, and force mode skips the check.
CDtdNode CWynDtdTree::checkRemoveDecl(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    if (isModeForceNode() || d->getNodeType() != DTD_DECL_NOTATION) return {};
    return isNotationUsed(d.get()) ? d : CDtdNode();
}

CDtdNodeDecl CWynDtdTree::cloneDecl(const CDtdNode& d) const {
    if (!d) throw CQnDOMException(0x1103);
    return d->cloneNode(true);
}

namespace {

// A removal that only a declaration of the kind may ask for.
bool ofKind(CWynDtdTree* tree, const CDtdNode& d, short kind) {
    if (!d) throw CQnDOMException(0x1103);
    // The kind is tested before removeDecl() runs, so a declaration of another kind stays where it
    // is, 0x1000 is recorded and the caller gets an empty handle.
    if (d->getNodeType() == kind) return true;
    tree->setException(0x1000);
    return false;
}

}  // namespace

CDtdNodeDeclElement CWynDtdTree::removeDeclElement(const CDtdNode& d) {
    return ofKind(this, d, DTD_DECL_ELEMENT) ? removeDecl(d) : CDtdNode();
}

CDtdNodeDeclAttlist CWynDtdTree::removeDeclAttlist(const CDtdNode& d) {
    return ofKind(this, d, DTD_DECL_ATTLIST) ? removeDecl(d) : CDtdNode();
}

CDtdNodeDeclParameterEntity CWynDtdTree::removeDeclParameterEntity(const CDtdNode& d) {
    return ofKind(this, d, DTD_DECL_PARAMETER_ENTITY) ? removeDecl(d) : CDtdNode();
}

CDtdNodeConditionalSection CWynDtdTree::insertConditionalSection(const CDtdNode& s,
                                                                 const CDtdNode& first,
                                                                 const CDtdNode& last) {
    if (!s || !first || !last) throw CQnDOMException(0x1103);
    CWynDtdNode* p = first->parent();
    // first and last must be siblings in this order, s must be a conditional section, and the
    // parent must be able to hold it. Nothing has been changed when one of these fails.
    if (!p || p != last->parent() || s->getNodeType() != DTD_CONDITIONAL_SECTION ||
        last->getChildNo() < first->getChildNo() || !canPlace(s, p)) {
        setException(0x1000);
        return {};
    }
    // The run is collected before s goes in, because the insertion shifts child numbers: nodes 2
    // to 4 become 3 to 5 once s stands at 2. The handles also keep the nodes alive while they are
    // moved or removed.
    std::vector<CDtdNode> run;
    for (int i = first->getChildNo(); i <= last->getChildNo(); ++i) run.emplace_back(p->child(i));
    if (!p->insertBeforeNode(s, first)) {
        setException(0x1000);
        return {};
    }
    auto* section = static_cast<CWynDtdNodeConditionalSection*>(s.get());
    if (section->isInclude()) {
        // In an INCLUDE section the declarations remain nodes and are moved in their old order.
        for (const CDtdNode& n : run) s->appendChildNode(n);
    } else {
        // Ignored declarations stay as the text they are written as.
        CDtdCommand command = createDtdCommand(1);
        U16 text;
        for (const CDtdNode& n : run) {
            // The text is produced while the declaration is still in the tree; only then is it
            // removed.
            text += command->declarationText(n);
            n->remove();
        }
        section->appendIgnoredText(vs(text));
    }
    // Moving declarations into a section or turning them into text can change what is in force, so
    // the whole tree is checked again.
    checkAll();
    return s;
}

CDtdNodeConditionalSection CWynDtdTree::removeConditionalSection(const CDtdNode& s) {
    if (!s) throw CQnDOMException(0x1103);
    // A section that belongs to a reference's replacement text cannot be removed on its own, since
    // that text comes from the entity.
    if (s->getNodeType() != DTD_CONDITIONAL_SECTION || DtdInReferenceText(s.get())) {
        setException(0x1000);
        return {};
    }
    auto* section = static_cast<CWynDtdNodeConditionalSection*>(s.get());
    if (section->isInclude()) {
        // keep holds the section after it leaves the tree and is also the result. The section's
        // children take its place.
        CDtdNode keep = s;
        s->removeAsParent();
        checkAll();
        return keep;
    }
    // Without a parent there is no place where the ignored text's declarations could go.
    if (!s->parent()) return {};
    CVovidString ignored = section->getIgnoredText();
    // Remembered so that a parse which adds nothing can be told apart: parseText() then answers
    // with the child that was already last.
    const CDtdNode last = getLastChildNode();
    CDtdNode parsed = parseText(str(ignored));
    // Ignored text need not be declarations (XML 1.0 section 3.4 asks only that its
    // sections nest): when it does not parse, the section stays and the parse's error
    // stays recorded.
    if (!parsed) return {};
    CDtdNode keep = s;
    if (parsed != last) {  // the text's declarations take the section's place
        // The parsed declarations arrive in a node of their own. It is moved in front of the
        // section and then dissolved, so that its children stand directly in the section's parent.
        parsed->remove();
        s->parent()->insertBeforeNode(parsed, s);
        parsed->removeAsParent();
    }
    s->DTDremove();
    checkAll();
    return keep;
}

// ---------------------------------------------------------------- placeholders

CDtdNodeUndefined CWynDtdTree::createUndefinedDeclElement(const CVovidString& name) {
    // Built directly, not through createNodeDeclElement(), so joinGroup() is bypassed and the
    // placeholder is not tied to a parameter entity that happens to be being read.
    CDtdNode element(new CWynDtdNodeDeclElement(str(name)));
    element->appendChildNode(pcdataGroup());
    return createNodeUndefined(element);
}

CDtdNodeUndefined CWynDtdTree::createUndefinedDeclParameterEntity(const CVovidString& name) {
    // The empty literal gives the entity no replacement text; the #PCDATA group is attached as its
    // content instead.
    CDtdNode entity(new CWynDtdNodeDeclParameterEntity(str(name), U16()));
    entity->appendChildNode(pcdataGroup());
    return createNodeUndefined(entity);
}

CDtdNodeUndefined CWynDtdTree::appendUndefinedDecl(const CDtdNode& u) {
    if (!u) throw CQnDOMException(0x1103);
    // Placeholders go only into the leading subset. It is not created here, so without it the
    // result is empty and u is not placed.
    if (!hasChildNodes() || !isLeading(child(0))) return {};
    return child(0)->appendChildNode(u);
}

void CWynDtdTree::appendUndefined(const CDtdNode& u) {
    if (!u) throw CQnDOMException(0x1103);
    // Other node types are ignored silently. This ring is separate from the tree position that
    // appendUndefinedDecl() gives, so a placeholder may need both calls.
    if (u->getNodeType() != DTD_UNDEFINED) return;
    // u (with the ring it is on) goes before the head: after the last placeholder.
    static_cast<CWynDtdNodeUndefined*>(u.get())->undefinedLink().spliceBefore(&m_undefinedRing);
}

// Takes a placeholder off the ring, out of its parameter entity list and out of the tree, and
// returns it still alive. A node of another type skips only the ring step.
CDtdNodeUndefined CWynDtdTree::removeUndefinedDecl(const CDtdNode& u) {
    if (!u) throw CQnDOMException(0x1103);
    if (u->getNodeType() == DTD_UNDEFINED)
        static_cast<CWynDtdNodeUndefined*>(u.get())->leaveUndefined();
    CDtdNode keep = u;
    u->leavePEList();
    u->removeWithoutPE();
    return keep;
}

CDtdNodeUndefined CWynDtdTree::clearUndefinedElementDecl(const CDtdNode& d) {
    if (!d) throw CQnDOMException(0x1103);
    // The element registered under this name may be missing or a real declaration. Only one that
    // sits inside a placeholder can be replaced by d.
    CWynDtdNode* prior = lookup(0, d->name());
    CWynDtdNode* u = prior ? prior->getParentUndefinedNode() : nullptr;
    if (!u || d->getNodeType() != DTD_DECL_ELEMENT) return {};
    // The attribute lists go with the name: the declaration takes the placeholder's place.
    m_tables[0][d->name()] = d.get();
    // The placeholder is only returned, not removed; that is left to the caller, for example
    // through removeUndefinedDecl().
    return CDtdNode(u);
}

std::vector<CDtdNode> CWynDtdTree::namesLinkedWith(const CWynDtdNode* ref) {
    std::vector<CDtdNode> out;
    // A reference without a name link has no linked names, so the list is empty.
    if (!ref->m_nameLink) return out;
    const CDtdString* own = ref->m_nameLink.get();
    // Walks the cross ring from the reference's own string back to it, leaving that string out.
    // Strings without an owner node are skipped, and collecting handles first lets the caller
    // change the ring afterwards.
    for (CDtdString* s = own->getCrossNext(); s != own; s = s->getCrossNext())
        if (s->getOwner()) out.emplace_back(s->getOwner());
    return out;
}

CDtdNodeParameterEntity CWynDtdTree::removePEwithUndo(const CDtdNode& ref) {
    if (!ref) throw CQnDOMException(0x1103);
    if (ref->getNodeType() != DTD_PARAMETER_ENTITY) {
        setException(0x1000);
        return {};
    }
    // An active command takes over the removal unless it is undoing; in that case the tree does
    // the work itself below.
    if (CWynDtdCommand* command = getCommand(); command && !command->isUndoing()) {
        CDtdTree self(this);
        return command->removeParameterEntityReference(self, ref);
    }
    // A reference between declarations gives way to the declarations of its text; one
    // inside a declaration only leaves the declaration's list.
    if (ref->parent()) return dissolveReference(ref);
    return static_cast<CWynDtdNodeParameterEntity*>(ref.get())->detach();
}

// ---------------------------------------------------------------- attribute defaults

void CWynDtdTree::normalizeAttributeDefaultValue(const CDtdNode& a) {
    if (!a) throw CQnDOMException(0x1103);
    // As long as the tree has a reference to an undeclared entity, default values are left as they
    // were written.
    if (hasNotDecledEntityReference()) return;
    CDtdNodeAttributeDefault d = a->getAttributeDefault();
    if (!d.get()) return;
    CDtdNodeAttributeType t = static_cast<CWynDtdNodeAttribute*>(a.get())->getTypeNode();
    // Type 1 is CDATA. An attribute without a type node takes the other branch and is normalized
    // as tokens.
    if (t.get() && t->getType() == 1)
        d->normalizeCDATA();
    else
        d->normalizeTokens();
}

namespace {

// Of an element type's definitions in its lists' order, whether a has a #FIXED or plain
// default and is the definition in force for its name.
bool hasBindingDefault(const CWynDtdTree* tree, const CWynDtdNode* a) {
    if (a->getNodeType() != DTD_ATTRIBUTE) return false;
    CDtdNode d = a->getAttributeDefault();
    // Codes 1 and 2 are the kinds without a default value, so such definitions never count.
    if (!d || d->code() == 1 || d->code() == 2) return false;
    // When a name is defined more than once for an element, getAttributeDef() yields one
    // definition. Comparing identities drops the others, even if they have a default of their own.
    return tree->getAttributeDef(a->parent()->name(), a->name()).get() == a;
}

}  // namespace

CVovidString CWynDtdTree::getDefaultAttrValue(const CVovidString& element,
                                              const CVovidString& attribute) const {
    const U16 e = str(element);
    // An element type without a declaration gives an empty string even if attribute lists name it.
    // An undefined attribute also gives an empty string, so callers cannot tell these cases from
    // an empty default.
    if (!getDeclElement(e)) return vs({});
    CDtdNodeAttribute a = getAttributeDef(e, str(attribute));
    return a.get() ? a->getDefaultValue() : vs({});
}

CDtdNodeAttribute CWynDtdTree::getFirstAttributeWithDefault(const CVovidString& element) const {
    for (const CDtdNode& list : getDeclAttlists(str(element)))
        for (int i = 0; i < list->getChildCount(); ++i)
            if (hasBindingDefault(this, list->child(i))) return CDtdNode(list->child(i));
    return {};
}

// Walks the element's lists from the start on each call until it has passed a, then returns the
// next binding default, going on into later lists if needed. a need not have a default itself.
CDtdNodeAttribute CWynDtdTree::getNextAttributeWithDefault(const CDtdNode& a) const {
    if (!a) throw CQnDOMException(0x1103);
    CWynDtdNode* own = a->parent();
    if (!own) return {};
    bool after = false;
    for (const CDtdNode& list : getDeclAttlists(own->name())) {
        for (int i = 0; i < list->getChildCount(); ++i) {
            CWynDtdNode* c = list->child(i);
            // Tested before a is compared, so a itself is not returned. Without a match after a,
            // the result is empty.
            if (after && hasBindingDefault(this, c)) return CDtdNode(c);
            if (c == a.get()) after = true;
        }
    }
    return {};
}

// ---------------------------------------------------------------- iterators

CDtdDeclIterator CWynDtdTree::createDeclIterator() const {
    return CDtdDeclIterator(CDtdTree(const_cast<CWynDtdTree*>(this)));
}

CDtdSameDeclIterator CWynDtdTree::createSameDeclIterator(const CDtdNode& decl) const {
    return CDtdSameDeclIterator(decl);
}

CDtdSubsetIterator CWynDtdTree::createSubsetIterator() const {
    return CDtdSubsetIterator(CDtdTree(const_cast<CWynDtdTree*>(this)));
}

CDtdCommand CWynDtdTree::createDtdCommandUndoable() {
    return createDtdCommand(2);
}

// ---------------------------------------------------------------- node kinds

CWynDtdNodeContainer::~CWynDtdNodeContainer() {
    // Closes the ring around the container being destroyed. A container alone on its ring only
    // writes to its own links here.
    m_previousContainer->m_nextContainer = m_nextContainer;
    m_nextContainer->m_previousContainer = m_previousContainer;
}

// Joins c's whole ring in front of this container, that is, at the end of its ring: this,x and c,y
// become this,x,c,y.
void CWynDtdNodeContainer::linkContainer(CWynDtdNodeContainer* c) {
    if (!c) throw CQnDOMException(0x1103);
    // If c is already on this ring, nothing is done, since the same relinking would then cut the
    // ring in two.
    for (CWynDtdNodeContainer* m = m_nextContainer; m != this; m = m->m_nextContainer)
        if (m == c) return;
    if (c == this) return;
    CWynDtdNodeContainer* last = c->m_previousContainer;
    m_previousContainer->m_nextContainer = c;
    c->m_previousContainer = m_previousContainer;
    last->m_nextContainer = this;
    m_previousContainer = last;
}

void CWynDtdNodeContainer::linkContainer(const CDtdNode& c) {
    // An empty handle and a node that is no container both fail the cast and throw 0x1103.
    auto* container = dynamic_cast<CWynDtdNodeContainer*>(c.get());
    if (!container) throw CQnDOMException(0x1103);
    linkContainer(container);
}

CDtdNodeParameterEntity CWynDtdNodeContainer::getLinkedParameterEntity() const {
    // A container that is its own neighbour is linked with nothing. Otherwise the answer is the
    // next member of the ring.
    if (m_nextContainer == this) return {};
    return CDtdNode(m_nextContainer);
}

bool CWynDtdNodeAttributeDefault::hasPEText() const {
    // The default itself or one of its direct children may be tied to a parameter entity; deeper
    // nodes are not looked at.
    if (isPEName()) return true;
    for (int k = 0; k < getChildCount(); ++k)
        if (child(k)->isPEName()) return true;
    return false;
}

CDtdNodeAttribute CWynDtdNodeAttribute::insertAttributeBefore(const CDtdNode& a) {
    CWynDtdNode* list = parent();
    // The definition must already be in a list, because that list does the insertion.
    if (!list || !a) throw CQnDOMException(0x1103);
    // The list's answer: empty when it refuses a (this definition itself, or the list or
    // what holds it).
    return list->insertBeforeNode(a, CDtdNode(this));
}

// The first definition of a name is the binding one in XML. Earlier siblings in this list are
// checked first, then the lists that come before it for the element.
bool CWynDtdNodeAttribute::isFirstDefinition(const CDtdNode& elementDecl) const {
    if (!elementDecl) throw CQnDOMException(0x1103);
    for (CDtdNode p = getPreviousSiblingNode(); p; p = p->getPreviousSiblingNode())
        if (p->getNodeType() == DTD_ATTRIBUTE && p->name() == name()) return false;
    CDtdTree tree = elementDecl->getTreeNode();
    if (!tree) return true;
    for (const CDtdNode& list : tree->getDeclAttlists(elementDecl->name())) {
        // Reaching this definition's own list ends the search: its earlier entries were already
        // checked, and later lists cannot come first.
        if (list.get() == parent()) return true;
        for (int i = 0; i < list->getChildCount(); ++i)
            if (list->child(i)->getNodeType() == DTD_ATTRIBUTE && list->child(i)->name() == name())
                return false;
    }
    return true;
}

CXmlSystemId CWynDtdNodeDeclEntity::getCXmlSystemId() const {
    CWynDtdNode* top = getTopNode();
    // Ids come from the tree's entity namespace, so a declaration that is not in a tree gets an
    // empty id.
    if (top->getNodeType() != DTD_TREE) return {};
    CXmlEntityNamespace* ns = static_cast<CWynDtdTree*>(top)->getEntityNamespace();
    if (!ns) return {};
    // Parameter entities get 2 when external and 1 when internal. General entities get 5 with a
    // notation, 4 when external without one and 3 when internal. The notation is tested before
    // isExternal(), because an entity with a notation also has a system literal and would
    // otherwise get 4.
    int type = getNodeType() == DTD_DECL_PARAMETER_ENTITY ? (isExternal() ? 2 : 1)
               : !notation().empty()                      ? 5
               : isExternal()                             ? 4
                                                          : 3;
    return ns->GetEntryEntityXmlSystemId(getNodeName(),
                                         static_cast<CXmlSystemId::EnumXmlEntityType>(type));
}

}  // namespace RAVAZ
