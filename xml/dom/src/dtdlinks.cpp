// DTD node members below the declaration edits: moving nodes up and beside each other,
// letting go of nodes, the parameter-entity and reference lists of declarations, the
// links of names with the parameter-entity references they came from, deep comparison
// and the order of two declarations (see xmltree/dtdtree.h).
#include <algorithm>

#include "dtdmodel.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

// ---------------------------------------------------------------- structure

CDtdNode CWynDtdNode::removeAsParent() {
    // A node without a parent has no level to hand its children to, so it returns an empty handle
    // and changes nothing.
    if (!m_parent) return {};
    // The parent's list may hold the last reference to this node. The handle keeps it alive past
    // remove() and is what the caller gets back.
    CDtdNode self(this);
    CWynDtdNode* parent = m_parent;
    // The room is made before anything moves, so a failed allocation leaves the tree as it was.
    DtdReserve(parent->m_children, m_children.size());
    leavePENode();
    leaveRefList();
    std::vector<CWynDtdNode*> kids;
    kids.swap(m_children);
    // Each child's reference moves from this node to the parent with it.
    for (CWynDtdNode* c : kids) c->m_parent = parent;
    auto& siblings = parent->m_children;
    // The children go in right behind this node, which is still in the list and so marks the
    // place. With parent [x, this, y] and children [a, b] the list becomes [x, this, a, b, y], and
    // remove() then leaves [x, a, b, y].
    siblings.insert(siblings.begin() + getChildNo() + 1, kids.begin(), kids.end());
    remove();
    return self;
}

bool CWynDtdNode::addSibling(CWynDtdNode* n) {
    // Refuses when this node lies below n, since n would then become a descendant of itself.
    if (!n || !m_parent || isDescendant(n)) return false;
    CDtdNode keep(n);
    CWynDtdNode* parent = m_parent;
    DtdReserve(parent->m_children, 1);
    n->detach();
    // The child list holds plain pointers, so the reference the new parent has on n is counted by
    // hand here; delChildren gives such references back with release().
    n->addRef();
    // The position is read after the detach, because n may have been an earlier sibling. With [n,
    // a, this] the detach leaves [a, this], this node is now at 1, and n goes in at 2.
    parent->m_children.insert(parent->m_children.begin() + getChildNo() + 1, n);
    n->m_parent = parent;
    return true;
}

CDtdNode CWynDtdNode::replaceChild(const CDtdNode& n, const CDtdNode& old) {
    if (!n || !old) throw CQnDOMException(0x1103);
    if (old->m_parent != this || !old->addSibling(n.get())) return {};
    return old;
}

void CWynDtdNode::delChildren() {
    std::vector<CWynDtdNode*> kids;
    // The list is emptied before any child is released, so code run by a release finds no
    // half-released children here. Each child's parent pointer is cleared first, as a child held
    // by another handle lives on.
    kids.swap(m_children);
    for (CWynDtdNode* c : kids) {
        c->m_parent = nullptr;
        c->release();
    }
}

void CWynDtdNode::delNode() {
    // Leaving the parent or a list may drop the last reference, and the children are still to be
    // released after that.
    CDtdNode keep(this);
    DTDremove();
    leaveRefList();
    delChildren();
}

CWynDtdNode* CWynDtdNode::DTDremove() {
    CDtdNode keep(this);
    // This dissolves the whole parameter-entity list, so the other members end up alone too.
    // leavePENode, in contrast, takes out this node only.
    leavePEList();
    remove();
    return this;
}

// ---------------------------------------------------------------- lists

namespace {

// Puts n's list (n's head with its members) at the end of the list of node's head.
template <CWynDtdNode* CWynDtdNode::*Head, std::vector<CDtdNode> CWynDtdNode::*Members>
void joinList(CWynDtdNode* node, const CDtdNode& n) {
    if (!n) throw CQnDOMException(0x1103);
    // A null head pointer means that the node is itself the head, or alone. The head's vector
    // holds the members but not the head, so a list has no counted reference to its head.
    CWynDtdNode* head = node->*Head ? node->*Head : node;
    CDtdNode other(n.get()->*Head ? n.get()->*Head : n.get());
    // Two nodes of one list are already joined; going on would append the list to itself.
    if (other.get() == head) return;
    // The room first, so that both lists stay whole when there is none.
    DtdReserve(head->*Members, (other.get()->*Members).size() + 1);
    std::vector<CDtdNode> moved;
    DtdReserve(moved, (other.get()->*Members).size() + 1);
    // The other head loses that role and becomes an ordinary member, followed by its former
    // members in order. Joining A[B] with C[D] gives A[B, C, D].
    moved.push_back(other);
    for (CDtdNode& m : other.get()->*Members) moved.push_back(std::move(m));
    (other.get()->*Members).clear();
    for (CDtdNode& m : moved) {
        m.get()->*Head = head;
        (head->*Members).push_back(std::move(m));
    }
}

// The member after node in its list, the head after the last; empty when alone.
template <CWynDtdNode* CWynDtdNode::*Head, std::vector<CDtdNode> CWynDtdNode::*Members>
CDtdNode nextInList(const CWynDtdNode* node) {
    const CWynDtdNode* head = node->*Head ? node->*Head : node;
    const auto& list = head->*Members;
    if (list.empty()) return {};
    // The list is read as a ring: for A[B, C], A gives B, B gives C and C gives A again. Walks
    // over it must therefore stop on meeting their starting node, not only on an empty handle.
    if (head == node) return list.front();
    auto at = std::find_if(list.begin(), list.end(),
                           [node](const CDtdNode& m) { return m.get() == node; });
    if (at == list.end() || ++at == list.end()) return CDtdNode(const_cast<CWynDtdNode*>(head));
    return *at;
}

}  // namespace

CDtdNode CWynDtdNode::appendPENode(const CDtdNode& n) {
    joinList<&CWynDtdNode::m_peHead, &CWynDtdNode::m_peNodes>(this, n);
    return n;
}

CDtdNode CWynDtdNode::getNextPENode() const {
    return nextInList<&CWynDtdNode::m_peHead, &CWynDtdNode::m_peNodes>(this);
}

CDtdNode CWynDtdNode::DTDgetNextPENode() const {
    CDtdNode next = getNextPENode();
    // A node alone in its list gives itself here, where getNextPENode gives an empty handle, so a
    // caller can rely on a node.
    return next ? next : CDtdNode(const_cast<CWynDtdNode*>(this));
}

CDtdNode CWynDtdNode::DTDgetPreviousPENode() const {
    CDtdNode previous(const_cast<CWynDtdNode*>(this));
    // There are no backward links, so the ring is walked once round, and the last node seen before
    // coming back to this one is the previous. Every step searches the head's vector, so long
    // lists make this costly.
    for (CDtdNode n = getNextPENode(); n && n.get() != this; n = n->getNextPENode()) previous = n;
    return previous;
}

CDtdNode CWynDtdNode::findPENodeByName(const CVovidString& name) const {
    const std::u16string wanted(name.getBuffer(), name.length());
    // The walk starts behind this node, whose own name is not compared.
    for (CDtdNode m = getNextPENode(); m && m.get() != this; m = m->getNextPENode()) {
        if (m->name() == wanted) return m;
        CDtdNode next = m->getNextPENode();
        // The search ends before the first following node that is not a parameter entity, so it
        // covers just the unbroken run of them. The node at hand has been compared already by
        // then.
        if (!next || next->getNodeType() != DTD_PARAMETER_ENTITY) break;
    }
    return {};
}

void CWynDtdNode::copyPE(const CDtdNode& src) {
    if (!src) throw CQnDOMException(0x1103);
    std::vector<CDtdNode> members;
    // The members are gathered before any clone is appended: src may be in this node's own list,
    // and a walk over a list that grows meanwhile would meet the clones. The node src itself is
    // not cloned.
    for (CDtdNode m = src->getNextPENode(); m && m != src; m = m->getNextPENode())
        members.push_back(m);
    for (const CDtdNode& m : members) appendPENode(m->cloneNode(true));
}

void CWynDtdNode::leavePEList() {
    // Dissolves the whole list the node is in; the members let go last, as one of them
    // may be held by the list alone.
    CWynDtdNode* head = m_peHead ? m_peHead : this;
    std::vector<CDtdNode> gone;
    gone.swap(head->m_peNodes);
    for (CDtdNode& m : gone) m->m_peHead = nullptr;
}

void CWynDtdNode::appendRef(const CDtdNode& n) {
    joinList<&CWynDtdNode::m_refHead, &CWynDtdNode::m_refNodes>(this, n);
}

CDtdNode CWynDtdNode::getRefHead() const {
    return CDtdNode(const_cast<CWynDtdNode*>(m_refHead ? m_refHead : this));
}

CDtdNode CWynDtdNode::getNextRefNode() const {
    return nextInList<&CWynDtdNode::m_refHead, &CWynDtdNode::m_refNodes>(this);
}

namespace {

// Takes node out of its list alone; a head hands the rest to the next member.
template <CWynDtdNode* CWynDtdNode::*Head, std::vector<CDtdNode> CWynDtdNode::*Members>
void leaveOne(CWynDtdNode* node) {
    if (CWynDtdNode* head = node->*Head) {
        auto& list = head->*Members;
        // The head pointer is cleared while the node surely exists, as the erase below may free
        // it.
        node->*Head = nullptr;
        auto at = std::find_if(list.begin(), list.end(),
                               [node](const CDtdNode& m) { return m.get() == node; });
        if (at != list.end()) list.erase(at);  // may let go of the node's last hold
        return;
    }
    if ((node->*Members).empty()) return;
    CWynDtdNode* next = (node->*Members).front().get();
    // Room in the next member's vector comes before the swap, so that a failure leaves the old
    // list whole.
    DtdReserve(next->*Members, (node->*Members).size() - 1);
    std::vector<CDtdNode> rest;
    rest.swap(node->*Members);
    next->*Head = nullptr;
    // Starts at 1 because rest[0] is the new head, which is not listed among its own members. When
    // A leaves A[B, C, D], the result is B[C, D].
    for (size_t i = 1; i < rest.size(); ++i) {
        rest[i].get()->*Head = next;
        (next->*Members).push_back(rest[i]);
    }
}

}  // namespace

void CWynDtdNode::leaveRefList() {
    leaveOne<&CWynDtdNode::m_refHead, &CWynDtdNode::m_refNodes>(this);
}

namespace {

// The list node is in, read as a ring from node on.
template <CWynDtdNode* CWynDtdNode::*Head, std::vector<CDtdNode> CWynDtdNode::*Members>
std::vector<CDtdNode> ringFrom(CWynDtdNode* node) {
    CWynDtdNode* head = node->*Head ? node->*Head : node;
    std::vector<CDtdNode> ring;
    DtdReserve(ring, (head->*Members).size() + 1);
    ring.emplace_back(head);
    for (const CDtdNode& m : head->*Members) ring.push_back(m);
    // Turns the ring so that node comes first without changing the cyclic order: for A[B, C] and
    // node B, [A, B, C] becomes [B, C, A].
    std::rotate(ring.begin(),
                std::find_if(ring.begin(), ring.end(),
                             [node](const CDtdNode& m) { return m.get() == node; }),
                ring.end());
    return ring;
}

// The splice of two rings at a and b (b's ring read from b goes before a; one ring parts
// in two at them), each ring made a list again under the head it had, or its first member.
template <CWynDtdNode* CWynDtdNode::*Head, std::vector<CDtdNode> CWynDtdNode::*Members>
void crossLists(CWynDtdNode* a, CWynDtdNode* b) {
    if (!a || !b || a == b) return;
    // The old heads are noted before any relinking, as they decide further down which node leads
    // each resulting list.
    CWynDtdNode* heads[] = {a->*Head ? a->*Head : a, b->*Head ? b->*Head : b};
    std::vector<CDtdNode> first = ringFrom<Head, Members>(a), second;
    auto at = std::find_if(first.begin(), first.end(),
                           [b](const CDtdNode& m) { return m.get() == b; });
    // When b is not in a's ring, the two become one: [a, x] and [b, y] give [a, x, b, y], so b's
    // part ends just before a in the cycle. The emptied second ring is skipped by the loops below.
    if (at == first.end()) {
        second = ringFrom<Head, Members>(b);
        DtdReserve(first, second.size());
        first.insert(first.end(), second.begin(), second.end());
        second.clear();
    } else {
        // When both are in one ring, it is cut before b: [a, x, b, y] gives [a, x] and [b, y].
        // Crossing the same two nodes again joins the parts, so the operation is its own inverse.
        second.assign(at, first.end());
        first.erase(at, first.end());
    }
    for (std::vector<CDtdNode>* ring : {&first, &second}) {
        if (ring->empty()) continue;
        // The first old head met leads the new list. Crossing A[B] and C[D] at B and D gives the
        // ring [B, A, D, C], which is turned to A[D, C, B]. A part cut off without an old head
        // keeps a or b in front.
        auto head = std::find_if(ring->begin(), ring->end(), [&](const CDtdNode& m) {
            return m.get() == heads[0] || m.get() == heads[1];
        });
        std::rotate(ring->begin(), head == ring->end() ? ring->begin() : head, ring->end());
        DtdReserve(ring->front().get()->*Members, ring->size());
    }
    // Nothing fails from here on.
    for (std::vector<CDtdNode>* ring : {&first, &second})
        for (const CDtdNode& m : *ring) (m.get()->*Members).clear();
    // The vectors cleared above may have held the last references, so the handles in first and
    // second keep the nodes alive until the lists are filled again.
    for (std::vector<CDtdNode>* ring : {&first, &second}) {
        if (ring->empty()) continue;
        CWynDtdNode* head = ring->front().get();
        head->*Head = nullptr;
        for (size_t i = 1; i < ring->size(); ++i) {
            (*ring)[i].get()->*Head = head;
            (head->*Members).push_back((*ring)[i]);
        }
    }
}

}  // namespace

void CWynDtdNode::linkAfterRefNode(CDtdNode& n) {
    if (!n) throw CQnDOMException(0x1103);
    // If n is already in this node's list, the crossing parts the list instead of joining
    // anything, so callers must know which case they have.
    crossRef(n.get());
}

void CWynDtdNode::unlinkAfterRefNode() {
    CDtdNode previous = getPreviousRefNode();
    // Crossing two neighbours cuts off the earlier one alone: the ring [p, this, x] parts into [p]
    // and [this, x]. A node alone has no previous one, and nothing happens.
    if (previous) previous->crossRef(this);
}

void CWynDtdNode::crossRef(CWynDtdNode* n) {
    crossLists<&CWynDtdNode::m_refHead, &CWynDtdNode::m_refNodes>(this, n);
}

void CWynDtdNode::crossPE(CWynDtdNode* n) {
    crossLists<&CWynDtdNode::m_peHead, &CWynDtdNode::m_peNodes>(this, n);
}

CDtdNode CWynDtdNode::DTDgetParentNode() const {
    return CDtdNode(m_parent ? m_parent : const_cast<CWynDtdNode*>(this));
}

CDtdNode CWynDtdNode::DTDgetNextSiblingNode() const {
    if (!m_parent) return CDtdNode(const_cast<CWynDtdNode*>(this));
    const size_t n = m_parent->m_children.size();
    // The modulo closes the siblings to a ring: the last child gives the first, and an only child
    // gives itself.
    return CDtdNode(m_parent->m_children[(static_cast<size_t>(getChildNo()) + 1) % n]);
}

CDtdNode CWynDtdNode::DTDgetPreviousSiblingNode() const {
    if (!m_parent) return CDtdNode(const_cast<CWynDtdNode*>(this));
    const size_t n = m_parent->m_children.size();
    // Adding n before taking 1 off keeps the unsigned value from wrapping at child 0: with three
    // children, (0 + 3 - 1) % 3 is 2, the last.
    return CDtdNode(m_parent->m_children[(static_cast<size_t>(getChildNo()) + n - 1) % n]);
}

void CWynDtdNode::leavePENode() {
    leaveOne<&CWynDtdNode::m_peHead, &CWynDtdNode::m_peNodes>(this);
}

// ---------------------------------------------------------------- name provenance

void CWynDtdNode::linkPEName(const CDtdNode& reference) {
    if (!reference) throw CQnDOMException(0x1103);
    if (reference.get() == this) return;
    // Records are made on first need, so a node never linked has none, and the other link methods
    // must allow for a null m_nameLink.
    if (!m_nameLink) m_nameLink = std::make_unique<CDtdString>(CVovidString(), this);
    auto& other = reference->m_nameLink;
    if (!other) other = std::make_unique<CDtdString>(CVovidString(), reference.get());
    // Crossing two records of one ring would split it.
    for (CDtdString* s = m_nameLink->getCrossNext(); s != m_nameLink.get(); s = s->getCrossNext())
        if (s == other.get()) return;
    m_nameLink->cross(*other);
}

CWynDtdNode* CWynDtdNode::searchPENode() const noexcept {
    if (!m_nameLink) return nullptr;
    // The walk begins behind this node's own record, so a parameter-entity reference never finds
    // itself. With several on the ring, the nearest in ring order is returned.
    for (CDtdString* s = m_nameLink->getCrossNext(); s != m_nameLink.get(); s = s->getCrossNext())
        if (s->getOwner() && s->getOwner()->getNodeType() == DTD_PARAMETER_ENTITY)
            return s->getOwner();
    return nullptr;
}

void CWynDtdNode::unlinkPEName() noexcept {
    if (m_nameLink) m_nameLink->leaveCross();
}

void CWynDtdNode::unlinkPENames() noexcept {
    // Puts the other records out one at a time until this one is alone, so the names that shared
    // the ring lose their links with each other as well. unlinkPEName only takes this record out
    // and leaves the rest joined.
    if (m_nameLink)
        while (m_nameLink->isLinked()) m_nameLink->getCrossNext()->leaveCross();
}

// ---------------------------------------------------------------- comparing and order

bool CWynDtdNode::equals(const CDtdNode& other, bool deep) const {
    if (!other) throw CQnDOMException(0x1103);
    if (m_name != other->m_name || m_kind != other->m_kind) return false;
    if (!deep) return true;
    CDtdNode b = other->getNextPENode();
    for (CDtdNode a = getNextPENode(); a && a.get() != this; a = a->getNextPENode()) {
        // The two lists are walked in step; coming round to other, or finding it alone, while this
        // list still has a member means a difference.
        if (!b || b == other) return false;
        // Equal child counts are required before the loop, which indexes both nodes with the same
        // i.
        if (!a->equals(b, false) || a->getChildCount() != b->getChildCount()) return false;
        for (int i = 0; i < a->getChildCount(); ++i)
            if (!a->child(i)->equals(CDtdNode(b->child(i)), true)) return false;
        b = b->getNextPENode();
    }
    return true;
}

bool CWynDtdNode::isNotAfter(const CDtdNode& y) const {
    if (!y) throw CQnDOMException(0x1103);
    CDtdTree tree = getTreeNode();
    if (!tree || tree != y->getTreeNode()) return false;
    // Order numbers are brought up to date before they are read. A node still at 0 has no place in
    // the order, so the answer is false then, as it is for nodes of different trees.
    tree->numberDecls();
    if (m_order == 0 || y->m_order == 0) return false;
    return m_order <= y->m_order;
}

}  // namespace RAVAZ

namespace RAVAZ {

// ---------------------------------------------------------------- included declarations

namespace {

// The next included declaration after n in document order, leaving n's level upwards
// (through containers, up to the tree's level) when it is exhausted; null at the end.
CWynDtdNode* nextIncludeDecl(const CWynDtdNode* n) {
    for (;;) {
        CWynDtdNode* p = n->parent();
        if (!p) return nullptr;
        int i = n->getChildNo();
        if (i + 1 < p->getChildCount()) {
            if (CWynDtdNode* d = p->child(i + 1)->getFirstIncludeDecl()) return d;
            // Nothing was found from the next sibling on, so the walk jumps to the last child. The
            // next pass finds no sibling behind it and climbs to the parent.
            n = p->child(p->getChildCount() - 1);
            continue;
        }
        if (p->getNodeType() == DTD_TREE) return nullptr;
        n = p;
    }
}

// The included declaration before n: the previous sibling, or the parent's previous
// sibling for a first child (one level up only).
CWynDtdNode* previousIncludeDecl(const CWynDtdNode* n) {
    for (;;) {
        CWynDtdNode* p = n->parent();
        if (!p) return nullptr;
        int i = n->getChildNo();
        CWynDtdNode* s = nullptr;
        if (i > 0) {
            s = p->child(i - 1);
        } else {
            CWynDtdNode* pp = p->parent();
            int j = p->getChildNo();
            if (!pp || j == 0) return nullptr;
            s = pp->child(j - 1);
        }
        if (CWynDtdNode* d = s->getLastIncludeDecl()) return d;
        // The sibling held no included declaration, so the search goes on backwards from it.
        n = s;
    }
}

// The included declarations of container c in document order.
template <class Visit>
void forEachIncluded(const CWynDtdNode* c, Visit visit) {
    if (!c->hasChildNodes()) return;
    // The search from the first child can run past the end of c, so each declaration found is
    // checked to lie inside it. A visitor returns false to end the walk early.
    for (CWynDtdNode* d = c->child(0)->getFirstIncludeDecl(); d && d->isDescendant(c);
         d = nextIncludeDecl(d))
        if (!visit(d)) return;
}

}  // namespace

CDtdNode CWynDtdNodeContainer::numberFrom(int start, int end) {
    int running = start;
    CDtdNode result;
    forEachIncluded(this, [&](CWynDtdNode* d) {
        if (running == end) {
            result = CDtdNode(d);
            return false;
        }
        // Numbers already given are kept, but the count moves on over them. The declaration where
        // it reaches end is returned without a number: from 1 to 3, the first two get 1 and 2 and
        // the third is returned as it was. A walk that ends sooner gives an empty handle.
        if (d->getOrderNo() == 0) d->setOrderNo(running);
        ++running;
        return true;
    });
    return result;
}

int CWynDtdNodeContainer::countNumbers(int start, const CDtdNode& target) {
    int number = start, found = -1;
    forEachIncluded(this, [&](CWynDtdNode* d) {
        // Unlike numberFrom, this overwrites existing numbers.
        d->setOrderNo(number);
        if (d == target.get()) {
            found = number;
            return false;
        }
        ++number;
        return true;
    });
    // The count is stored only after a full walk, when the target was not met; three declarations
    // numbered from 5 get 5, 6 and 7, and the count is 3. Stopping at the target leaves the stored
    // count untouched.
    if (found < 0) setDeclCount(number - start);
    return found;
}

CDtdNode CWynDtdNodeContainer::numberUntil(int start, int end) {
    int number = start;
    CDtdNode result;
    forEachIncluded(this, [&](CWynDtdNode* d) {
        d->setOrderNo(number);
        // The end is included: the declaration returned has just been given the number end, where
        // numberFrom leaves it alone.
        if (number++ == end) {
            result = CDtdNode(d);
            return false;
        }
        return true;
    });
    return result;
}

CDtdNode CWynDtdTreeSubset::lastNumberedUpTo(int start, int& n) const {
    CWynDtdNode* last = nullptr;
    int expected = start;
    const int limit = n;
    CDtdNode result;
    bool stopped = false;
    forEachIncluded(this, [&](CWynDtdNode* d) {
        // The run has reached the limit, so this declaration, the first one beyond it, is the
        // result and n stays as passed in. With numbers 1, 2, 3, start 1 and n 2, the third
        // declaration is returned.
        if (last && expected > limit) {
            result = CDtdNode(d);
            stopped = true;
            return false;
        }
        if (d->getOrderNo() != expected) return false;
        last = d;
        ++expected;
        return true;
    });
    if (stopped) return result;
    if (last && expected > limit) return {};  // the walk ended right after the limit
    // The run broke off before the limit, so n is lowered to the last number that fitted and its
    // declaration is returned. Numbers 1, 2, 0 with start 1 and n 5 give n 2 and the second
    // declaration; if not even the first fits, n is start - 1 and the handle is empty.
    n = expected - 1;
    return CDtdNode(last);
}

CDtdNode CWynDtdTreeSubset::firstUnnumbered() const {
    if (!hasChildNodes()) return {};
    CWynDtdNode* d = getLastIncludeDecl();
    // Looking at the last declaration is enough, on the condition that numbers are given from the
    // front: if the last one has a number, those before it have one too.
    if (!d || d == this || d->getOrderNo() != 0) return {};
    CWynDtdNode* first = d;
    // The qualified name reaches the function above, which the member of the same name would
    // otherwise hide. Walking back over 1, 2, 0, 0 stops at the third declaration.
    for (CWynDtdNode* p = RAVAZ::previousIncludeDecl(d);
         p && p->getOrderNo() == 0 && p->isDescendant(this); p = RAVAZ::previousIncludeDecl(p))
        first = p;
    return CDtdNode(first);
}

void CWynDtdTreeSubset::clearSubsetNumbers() {
    if (!hasChildNodes()) return;
    // The walk ends at the first declaration numbered 0, not at the end of the subset, so it may
    // also clear numbers in the subsets that follow.
    for (CWynDtdNode* d = child(0)->getFirstIncludeDecl(); d && d->getOrderNo() != 0;
         d = d->nextIncludeDecl())
        d->setOrderNo(0);
    setDeclCount(0);
}

void CWynDtdNode::clearNumbersFrom() {
    for (CWynDtdNode* s = getTreeSubsetNode(); s; s = s->getNextSiblingNode().get()) {
        auto* subset = dynamic_cast<CWynDtdTreeSubset*>(s);
        if (!subset) continue;
        // A count of 0 marks a subset not fully numbered, and the ones behind it are not looked
        // at.
        if (subset->getDeclCount() == 0) break;
        subset->clearSubsetNumbers();
    }
    // A numbering that stopped at its target leaves numbers without a stored count, which the loop
    // above passes over. This one clears them from this node onwards.
    for (CWynDtdNode* d = this; d && d->getOrderNo() != 0; d = d->nextIncludeDecl())
        d->setOrderNo(0);
}

CWynDtdNode* CWynDtdNode::nextIncludeDecl() const {
    return RAVAZ::nextIncludeDecl(this);
}

CWynDtdNode* CWynDtdNode::previousIncludeDecl() const {
    return RAVAZ::previousIncludeDecl(this);
}

CDtdNodeDecl CWynDtdNode::nextIncludeDeclHandle() const {
    for (const CWynDtdNode* n = this;;) {
        // The next sibling's answer is final, even an empty one; the climb to the parent happens
        // only when there is no next sibling.
        if (CDtdNode s = n->getNextSiblingNode()) return CDtdNode(s->getFirstIncludeDecl());
        CWynDtdNode* p = n->parent();
        if (!p) throw CQnDOMException(0x1103);
        if (p->getNodeType() == DTD_TREE) return {};
        n = p;
    }
}

namespace {

bool isDeclOrContainer(const CWynDtdNode* n) {
    return n->isContainerOrDeclNode();
}

// Scans n and its following siblings, then level by level the following siblings of the
// ancestors, for a declaration or container.
CWynDtdNode* scanForward(const CWynDtdNode* n) {
    for (;;) {
        CWynDtdNode* p = n->parent();
        if (!p) return nullptr;
        for (int i = n->getChildNo(); i < p->getChildCount(); ++i)
            if (isDeclOrContainer(p->child(i))) return p->child(i);
        CWynDtdNode* pp = p->parent();
        // The scan moves up only while the parent has a following sibling; a parent that is a last
        // child ends it, even if nodes higher up have more siblings.
        if (!pp || p->getChildNo() + 1 >= pp->getChildCount()) return nullptr;
        n = pp->child(p->getChildNo() + 1);
    }
}

}  // namespace

CWynDtdNode* CWynDtdNode::DTDgetFirstIncludeDecl() const {
    return scanForward(this);
}

CWynDtdNode* CWynDtdNode::DTDgetNextIncludeDecl() const {
    // A container is entered before its siblings are looked at, so repeated calls visit a
    // container first and then its contents.
    if (isContainerNode())
        for (CWynDtdNode* c : m_children)
            if (isDeclOrContainer(c)) return c;
    for (const CWynDtdNode* n = this; n->parent(); n = n->parent()) {
        CWynDtdNode* p = n->parent();
        if (n->getChildNo() + 1 < p->getChildCount())
            return scanForward(p->child(n->getChildNo() + 1));
    }
    return nullptr;
}

CWynDtdNode* CWynDtdNode::DTDgetLastIncludeDecl() const {
    for (const CWynDtdNode* n = this;;) {
        CWynDtdNode* p = n->parent();
        if (!p) return nullptr;
        for (int i = n->getChildNo(); i >= 0; --i) {
            CWynDtdNode* s = p->child(i);
            // The leading subset bounds the backward search: nothing in it or before it is
            // returned.
            if (s->getNodeType() == DTD_SUBSET && s->code() == DTD_SUBSET_LEADING) return nullptr;
            if (s->isContainerNode()) {
                // The recursion starts at the container's last child and goes backwards, so the
                // latest declaration inside it is found first. Containers themselves are never the
                // result.
                if (s->hasChildNodes())
                    if (CWynDtdNode* d = s->m_children.back()->DTDgetLastIncludeDecl()) return d;
            } else if (s->isDeclNode()) {
                return s;
            }
        }
        CWynDtdNode* pp = p->parent();
        if (!pp || p->getChildNo() == 0) return nullptr;
        n = pp->child(p->getChildNo() - 1);
    }
}

// ---------------------------------------------------------------- attribute lists

namespace {

// The element type's ring: the declaration in force (or its placeholder's declaration)
// and the attribute-list declarations of the name; empty outside a tree.
std::vector<CDtdNode> attributeRing(const CWynDtdNode* n) {
    std::vector<CDtdNode> ring;
    if (n->getNodeType() != DTD_DECL_ELEMENT && n->getNodeType() != DTD_DECL_ATTLIST) return ring;
    CDtdTree tree = n->getTreeNode();
    if (!tree) return ring;
    CDtdNode element = tree->getDeclElement(n->name());
    if (element) ring.push_back(element);
    for (const CDtdNode& list : tree->getDeclAttlists(n->name())) ring.push_back(list);
    return ring;
}

CDtdNode ringNeighbour(const CWynDtdNode* n, int step) {
    std::vector<CDtdNode> ring = attributeRing(n);
    auto at =
        std::find_if(ring.begin(), ring.end(), [n](const CDtdNode& m) { return m.get() == n; });
    // A ring of one has no neighbour. A node can also be missing from its ring, for instance an
    // element declaration that the tree does not return for the name.
    if (ring.size() < 2 || at == ring.end()) return {};
    size_t i = static_cast<size_t>(at - ring.begin());
    // A step of -1 becomes a huge unsigned value, but the sum wraps back to i + size - 1. For
    // three nodes and i 0 that is 2, the last one.
    return ring[(i + ring.size() + static_cast<size_t>(step)) % ring.size()];
}

}  // namespace

bool CWynDtdNode::hasAttributeNodes() const {
    return static_cast<bool>(ringNeighbour(this, 1));
}

CDtdNode CWynDtdNode::getNextAttributeNode() const {
    return ringNeighbour(this, 1);
}

CDtdNode CWynDtdNode::getPreviousAttributeNode() const {
    return ringNeighbour(this, -1);
}

CDtdNode CWynDtdNode::getPreviousRefNode() const {
    const CWynDtdNode* head = m_refHead ? m_refHead : this;
    const auto& list = head->m_refNodes;
    if (list.empty()) return {};
    if (head == this) return list.back();
    auto at = std::find_if(list.begin(), list.end(),
                           [this](const CDtdNode& m) { return m.get() == this; });
    // The first member follows the head directly, so the head is its previous node.
    if (at == list.begin() || at == list.end()) return CDtdNode(const_cast<CWynDtdNode*>(head));
    return *(at - 1);
}

CDtdString* CWynDtdNode::getPointerDTDString() {
    if (!m_nameLink) m_nameLink = std::make_unique<CDtdString>(CVovidString(), this);
    // The text is set anew on each call, so it follows a changed node name. The record is the one
    // linkPEName puts on the ring, and it still belongs to this node.
    m_nameLink->setText(getNodeName());
    return m_nameLink.get();
}

void CWynDtdNode::setStringName(CDtdString& record, const CVovidString& text) {
    record.setText(text);
    // The owner is what searchPENode reads from a record it meets on the ring.
    record.setOwner(this);
}

}  // namespace RAVAZ

namespace RAVAZ {

// ---------------------------------------------------------------- kinds

CDtdNodeDeclParameterEntity CWynDtdNodeText::getSourceDecl() const {
    // The cast of a null result is null, so a text without a link and a link to another class of
    // node both end in an empty handle.
    auto* ref = dynamic_cast<CWynDtdNodeParameterEntity*>(searchPENode());
    if (!ref || !ref->isDeclEnabled()) return {};
    return ref->getDecl();
}

CVovidString CWynDtdNodeAttributeType::getPELiteral() const {
    auto* ref = dynamic_cast<CWynDtdNodeParameterEntity*>(searchPENode());
    if (!ref) return {};
    CDtdNodeDeclParameterEntity decl = ref->getDecl();
    // Whether the declaration is enabled is not asked here, unlike in getSourceDecl.
    return decl.get() ? decl->getLiteral() : CVovidString();
}

void CWynDtdNodeAttribute::linkDefaultText(CWynDtdNode* reference) {
    CDtdNode def = getAttributeDefault();
    if (!def || !reference) return;
    CDtdNode last = def->getLastChildNode();
    // Only a text at the very end of the default is linked; through that link getSourceDecl of the
    // text can then find the reference.
    if (last && last->getNodeType() == DTD_TEXT) last->linkPEName(CDtdNode(reference));
}

CDtdNodeParameterEntity CWynDtdNodeParameterEntity::detach() {
    CDtdNodeParameterEntity self(this);
    leavePENode();
    // After this, searchPENode of names that were linked to this reference no longer finds it.
    unlinkPENames();
    return self;
}

}  // namespace RAVAZ
