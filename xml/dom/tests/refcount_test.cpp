// Handles, reference counts and the trash rule: which object frees a node,
// and when.
#include "test_support.h"

namespace domtest {
namespace {

// Checks when nodes are freed as handles come and go, by counting live pool objects and reading
// back what stays reachable. A node without a parent of its own is an entry of the document's
// trash node, and a detached subtree stays there as one unit while a handle to its nodes,
// attributes, child list or attribute map remains. Nodes placed in the document tree need no
// handle. Emptying the document cuts held nodes loose, with no root, and from then on ownership
// runs from parent to child. The order in which handles are reset is therefore part of each
// scenario: one forgotten handle changes the counts that follow.
class RefCountTest : public DocTest {};

TEST_F(RefCountTest, CreatedNodeDroppedIsFreedAtOnceAndTreeUnchanged) {
    {
        ElementHandle e = elem(u"a");
        EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
        EXPECT_EQ(e->GetCount(), 1);
    }
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 0);
    EXPECT_FALSE(doc->hasChildNodes());
    EXPECT_FALSE(doc->trash().hasChildNodes());
}

// Both temporaries passed to append are gone when it returns, and root is reset as well, so the
// count of 1 for each pool comes from tree membership alone.
TEST_F(RefCountTest, NodesInTheTreeAreNeverFreedByHandles) {
    append(doc, elem(u"root"));
    ElementHandle root = doc->getDocumentElement();
    append(root, text(u"t"));
    root = ElementHandle();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Text), 1);
    EXPECT_EQ(U(doc->getDocumentElement()->getFirstChild()->getNodeValue()), u"t");
}

TEST_F(RefCountTest, RemovedSubtreeStaysUsableThenIsFreedWhole) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle sub = elem(u"sub");
    append(sub, elem(u"leaf"));
    append(sub, text(u"x"));
    append(root, sub);
    // Leaves the tree as the sole owner, so that removed is later the one handle that decides the
    // subtree's life.
    sub = ElementHandle();
    Node child = root->getFirstChild();
    Node removed = root->removeChild(child);
    // child and removed refer to the same node. With child still set, resetting removed below
    // would free nothing.
    child = Node();
    EXPECT_EQ(U(removed->getFirstChild()->getNodeName()), u"leaf");
    EXPECT_TRUE(removed->getParentNode().isNull());
    EXPECT_EQ(removed->getIndex(), 0u);
    // Three elements are root, sub and leaf. Dropping removed takes sub, leaf and the text
    // together, which leaves root alone.
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 3);
    removed = Node();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Text), 0);
}

// Two handles below the detached top, one on leaf and one on leaf's attribute, each suffice to
// keep the whole subtree, ancestors included. It goes only with the second of them.
TEST_F(RefCountTest, RemovedSubtreeWithHeldDescendantLivesUntilTheDescendantGoes) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle sub = elem(u"sub");
    ElementHandle leaf = elem(u"leaf");
    append(sub, leaf);
    AttrHandle attr = doc->createAttribute(S(u"a"));
    leaf->setAttributeNode(attr);
    append(root, sub);
    // A second handle on sub, so that the typed one can be reset before the removal and s alone
    // holds the top afterwards.
    Node s(sub);
    sub = ElementHandle();
    root->removeChild(s);
    s = Node();  // the top goes, the descendant is still held
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 3);
    // Walking upwards from leaf must still work, which is why sub may not be freed while only
    // something beneath it is held.
    EXPECT_EQ(U(leaf->getParentNode()->getNodeName()), u"sub");
    leaf = ElementHandle();  // the attribute still holds the subtree
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 3);
    EXPECT_EQ(U(attr->getOwnerElement()->getNodeName()), u"leaf");
    attr = AttrHandle();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Attribute), 0);
}

// A child list handle or an attribute map handle counts as a hold on its element. They are
// released one after the other to show that the map alone is enough, and that the element, the map
// and the attribute then go together.
TEST_F(RefCountTest, ChildListAndAttributeMapHandlesKeepADetachedNode) {
    ElementHandle e = elem(u"e");
    e->setAttribute(S(u"a"), S(u"1"));
    NodeListHandle kids = e->getChildNodes();
    NamedNodeMapHandle attrs = e->getAttributes();
    e = ElementHandle();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    kids.release();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    EXPECT_EQ(U(attrs->item(0)->getNodeValue()), u"1");
    attrs.release();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 0);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::NamedNodeMap), 0);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Attribute), 0);
}

TEST_F(RefCountTest, DetachedSubtreeGoesWhenItsLastHeldNodeMovesOut) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle n = elem(u"n");
    {
        ElementHandle t = elem(u"t");
        append(t, n);
    }  // t stays for n
    // One entry, not two: n sits under t, so only the top of the detached subtree is listed in the
    // trash.
    EXPECT_EQ(doc->trash().getLength(), 1u);
    append(root, n);  // nothing in t is referenced any more
    EXPECT_EQ(doc->trash().getLength(), 0u);
    // The two left are root and n. The move itself has to trigger the check on t, since no handle
    // is dropped at that point.
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 2);
}

// Assignment must not let go of the old node before it has taken the new one: here both are the
// same node with count 1, so a release first would free it.
TEST_F(RefCountTest, AssignmentToItselfKeepsTheNode) {
    Node n = elem(u"a");
    Node& same = n;
    // Going through a reference makes this a real self-assignment without writing n = n.
    n = same;
    EXPECT_EQ(n->GetCount(), 1);
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
    ElementHandle copy(static_cast<CWynElement*>(n.get()));
    EXPECT_EQ(n->GetCount(), 2);
    // Different handles, same node: one hold is taken and one dropped, so the count stays at 2.
    n = copy;
    EXPECT_EQ(n->GetCount(), 2);
}

TEST_F(RefCountTest, DocumentTypeFromTheImplementationIsFreedWithItsHandle) {
    DOMImplementation impl = DOMImplementation::CreateInstance();
    DocumentTypeHandle dt = impl->createDocumentType(S(u"d"), S(u"p"), S(u"s"));
    NamedNodeMapHandle entities = dt->getEntities();
    // Created by the implementation and not by a document, the type has no root, so its own handle
    // decides when it goes.
    EXPECT_TRUE(dt->getRoot() == nullptr);
    dt = DocumentTypeHandle();  // the map handle keeps nothing alive on its own
    // Unlike an element's attribute map, this map does not hold its node. The handle stays valid
    // but answers as an empty map.
    EXPECT_EQ(entities->getLength(), 0u);
}

// Of four elements, root and a have no handle and go. b, held inside the tree, and c, held in the
// trash, survive, which gives the count of 2.
TEST_F(RefCountTest, EmptyingTheDocumentFreesUnheldNodesAndLeavesHeldOnesUsable) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    append(root, elem(u"a"));
    ElementHandle held = elem(u"b");
    append(root, held);
    root = ElementHandle();
    Node trashOnly = elem(u"c");
    doc->releaseDocument();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 2);
    EXPECT_TRUE(held->getRoot() == nullptr);
    EXPECT_TRUE(held->getParentNode().isNull());
    EXPECT_EQ(U(held->getNodeName()), u"b");
    held = ElementHandle();
    trashOnly = Node();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 0);
    EXPECT_FALSE(doc->hasChildNodes());
}

// A free-standing node (no root) that still has a parent is one of that
// parent's children: its last handle leaves it in the parent's list, and it
// goes when the parent goes.
TEST_F(RefCountTest, HeldChildOfAFreeStandingNodeGoesWithItsParent) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle held = elem(u"b");
    append(root, held);
    ElementHandle child = elem(u"c");
    append(held, child);
    append(child, text(u"t"));
    root = ElementHandle();
    doc->releaseDocument();
    ASSERT_TRUE(child->getRoot() == nullptr);
    ASSERT_EQ(child->getParentNode(), Node(held.get()));

    child = ElementHandle();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 2);
    // Taking a new handle through the parent and dropping it again shows that a count returning to
    // zero does not free a node that has a free-standing parent.
    Node kept = held->getFirstChild();
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(U(kept->getNodeName()), u"c");
    EXPECT_EQ(U(kept->getFirstChild()->getNodeValue()), u"t");
    kept = Node();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 2);
    held = ElementHandle();  // takes its child along
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 0);
}

// Builds content that draws on the document in several ways, then removes the document in two
// stages: releaseDocument empties it, and the last handle to it destroys it. Reads on the held
// subtree must keep working, while calls that need document storage must fail with a code.
TEST_F(RefCountTest, HeldNodeKeepsItsContentAndOutlivesTheDocument) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle held = doc->createElementNS(S(u"urn:x"), S(u"b"));
    append(root, held);
    ElementHandle gone = elem(u"gone");  // not held when the document goes
    append(root, gone);
    gone->setAttribute(S(u"g"), S(u"1"));
    NamedNodeMapHandle orphanMap = gone->getAttributes();
    gone = ElementHandle();
    TextHandle t = text(u"t");
    NodeListHandle noChildren = t->getChildNodes();  // the document's shared empty list
    append(held, t);
    t->appendData(S(u"u"));  // data from the document's own string memory
    t = TextHandle();
    append(held, elem(u"i"));
    held->setAttribute(S(u"a"), S(u"v"));
    held->setPrefix(S(u"p"));  // a name joined in the document's string memory
    NodeListHandle found = doc->getElementsByTagName(S(u"i"));
    root = ElementHandle();
    doc->releaseDocument();
    doc = DocumentHandle();  // the document itself goes once the list does

    EXPECT_EQ(names(held.get()), u"tu,i");
    EXPECT_EQ(U(held->getNodeName()), u"p:b");
    EXPECT_EQ(U(held->getNamespaceURI()), u"urn:x");
    EXPECT_EQ(U(held->getAttribute(S(u"a"))), u"v");
    EXPECT_TRUE(held->getFirstChild()->getRoot() == nullptr);
    EXPECT_TRUE(held->getOwnerDocument().isNull());
    ASSERT_EQ(found->getLength(), 1u);
    EXPECT_EQ(found->item(0), held->getLastChild());
    // doc has been reset, so the list is what still keeps the document, now without children.
    // Releasing the list on the next line lets it go, and the checks after that depend on it being
    // gone.
    EXPECT_FALSE(found->getOwnerDocument()->hasChildNodes());
    found.release();
    EXPECT_EQ(noChildren->getLength(), 0u);
    EXPECT_TRUE(noChildren->getOwnerDocumentP() == nullptr);
    noChildren.release();

    // What needs the document's storage is refused instead of reaching
    // for a document that is gone.
    Node first = held->getFirstChild();
    AttrHandle attr = held->getAttributeNode(S(u"a"));
    // Its attributes and their map keep no link to the document either.
    EXPECT_TRUE(attr->getRoot() == nullptr);
    EXPECT_TRUE(attr->getOwnerDocumentP() == nullptr);
    EXPECT_TRUE(held->attributeMap()->getRoot() == nullptr);
    EXPECT_TRUE(held->attributeMap()->getOwnerDocumentP() == nullptr);
    // Each entry is run by CodeOf, which yields the error code of the refused call. The lambdas
    // capture by reference, so held, first and attr must stay set until the loop is done.
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"element cloneNode", [&] { held->cloneNode(true); }},
        {"element cloneNodeP", [&] { held->cloneNodeP(true); }},
        {"text cloneNode", [&] { first->cloneNode(false); }},
        {"text splitText", [&] { static_cast<CWynText*>(first.get())->splitText(1); }},
        {"attribute cloneNode", [&] { attr->cloneNode(true); }},
        {"attribute children", [&] { attr->getFirstChild(); }},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.call), 0x1102) << k.what;
    // The refused splitText(1) must not have cut anything: the value is still "tu", not "t". Plain
    // reads, including the empty child lists of a text node, need no document.
    EXPECT_EQ(U(first->getNodeValue()), u"tu");
    EXPECT_EQ(first->getChildNodes()->getLength(), 0u);
    EXPECT_EQ(first->getChildNodesP()->getLength(), 0u);
    EXPECT_FALSE(first->hasChildNodes());

    // The map of an element that went lives on empty, with no link to the
    // document that is gone.
    EXPECT_EQ(orphanMap->getLength(), 0u);
    EXPECT_TRUE(orphanMap->getOwnerDocument().isNull());
    orphanMap.release();

    first = Node();
    attr = AttrHandle();
    held = ElementHandle();  // frees the whole subtree
}

// A trash entry stores its own index, so taking one out of the middle has to renumber those behind
// it. The test removes entries from the middle, the end and the front and checks the numbering
// each time.
TEST_F(RefCountTest, TrashEntriesStayNumberedWhateverOrderNodesLeaveIn) {
    CWynTrashNode& trash = doc->trash();
    // True when entry i reports index i and names the trash node as parent. getParentNodeP is used
    // because getParentNode answers null for such entries.
    auto numbered = [&] {
        for (unsigned long i = 0; i < trash.getLength(); ++i) {
            CWynNode* n = trash.itemP(i);
            if (n->getIndex() != i || n->getParentNodeP() != &trash) return false;
        }
        return true;
    };
    ElementHandle r = elem(u"r");
    append(doc, r);
    std::vector<Node> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(elem(u"n"));
    append(r, nodes[0]);
    // The new child comes out of the middle of the trash, the old one goes in.
    r->replaceChild(nodes[5], nodes[0]);
    EXPECT_TRUE(numbered());
    EXPECT_EQ(nodes[0]->getParentNodeP(), &trash);
    // The new child is the trash node's last entry.
    r->replaceChild(nodes[0], nodes[5]);
    EXPECT_TRUE(numbered());
    EXPECT_EQ(nodes[5]->getParentNodeP(), &trash);
    EXPECT_EQ(r->getFirstChild(), nodes[0]);
    // Handles let go from the front, as a vector does.
    for (int i = 1; i < 20; i += 2) nodes[i] = Node();
    EXPECT_TRUE(numbered());
    nodes.clear();
    EXPECT_TRUE(numbered());
    // nodes[0] also lost its handle but is a child of r, so it survives and is the single "n"
    // expected below.
    EXPECT_EQ(trash.getLength(), 0u);
    EXPECT_EQ(names(r.get()), u"n");
}

// Every list below `node` holds its children at their indexes, each child
// names `node` as parent and shares the root.
bool WellLinked(CWynNode* node) {
    // A node without children is well linked, which ends the recursion. A child's links are
    // compared before descending, so a wrong parent or root is reported without walking further.
    const unsigned long n = node->childLength();
    for (unsigned long i = 0; i < n; ++i) {
        CWynNode* child = node->itemP(i);
        if (child->getIndex() != i || child->getParentNodeP() != node ||
            child->getRoot() != node->getRoot() || !WellLinked(child))
            return false;
    }
    return true;
}

// Applies 3000 pseudo-random edits to a pool of held nodes and checks all links after each step.
// Edits may be refused; what matters is that they leave the lists intact.
TEST_F(RefCountTest, RandomEditRunsKeepTreesLinkedAndFreeEverything) {
    // The fixed seed makes every run identical, so a reported step number can be reproduced.
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t bound) {
        // Unsigned arithmetic wraps at 32 bits by definition. The low 8 bits are shifted away
        // because they repeat with a short period in such a generator. bound must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    ElementHandle root = elem(u"root");
    append(doc, root);
    std::vector<Node> held{root};
    for (int step = 0; step < 3000; ++step) {
        // Copies, not references: push_back may move the vector's storage and erase may drop the
        // node, while a and b are still needed for the rest of the step.
        Node a = held[next(static_cast<std::uint32_t>(held.size()))];
        Node b = held[next(static_cast<std::uint32_t>(held.size()))];
        // May be null when a has no children. insertBefore then appends, whereas replace and
        // remove are skipped.
        Node firstOfA = a->getFirstChild();
        switch (next(9)) {
            case 0:
                held.push_back(elem(u"e"));
                break;
            case 1:
                held.push_back(text(u"t"));
                break;
            case 2:
                // a and b may be the same node, a may be a text node, or b may be an ancestor of
                // a. CodeOf absorbs the resulting errors and its code is ignored.
                CodeOf([&] { a->appendChild(b); });
                break;
            case 3:
                CodeOf([&] { a->insertBefore(b, firstOfA); });
                break;
            case 4:
                if (!firstOfA.isNull()) CodeOf([&] { a->replaceChild(b, firstOfA); });
                break;
            case 5:
                if (!firstOfA.isNull()) CodeOf([&] { a->removeChild(firstOfA); });
                break;
            case 6:
                // Index 0, the root, is never erased, so held stays non-empty and next never gets
                // a bound of 0. With 4 entries, next(3) gives 0 to 2 and positions 1 to 3 can go.
                if (held.size() > 1)
                    held.erase(held.begin() + 1 +
                               next(static_cast<std::uint32_t>(held.size() - 1)));
                break;
            case 7: {
                DocumentFragmentHandle f = doc->createDocumentFragment();
                Node fn(f);
                // b moves into the fragment first, then the fragment's content moves into a. If b
                // was firstOfA, it has already left a, so the second call gets a reference node
                // that is no longer a child there.
                CodeOf([&] { f->appendChild(b); });
                CodeOf([&] { a->insertBefore(fn, firstOfA); });
                break;
            }
            default:
                // held contains text nodes too, so the type check must come before the cast. Value
                // 8 is what reaches this branch.
                if (a->getNodeType() == CWynNode::ELEMENT_NODE) {
                    auto* e = static_cast<CWynElement*>(a.get());
                    if (next(2))
                        e->setAttribute(S(u"x"), S(u"1"));
                    else
                        e->removeAttribute(S(u"x"));
                }
                break;
        }
        // Both trees are walked because detached subtrees hang under the trash node, not under the
        // document. ASSERT stops at the first broken step, before further edits run on damaged
        // lists.
        ASSERT_TRUE(WellLinked(doc.get())) << "step " << step;
        ASSERT_TRUE(WellLinked(&doc->trash())) << "step " << step;
    }
    // root is held twice, here and by its own handle. An edit may have moved it under a detached
    // node, so both must go before the trash can be expected empty.
    held.clear();
    root = ElementHandle();
    EXPECT_EQ(doc->trash().getLength(), 0u);  // every detached node went
}

// The trash node is a parent internally but stays out of the DOM view: its type is 0, which is no
// DOM node type, and its entries report a null parent through getParentNode.
TEST_F(RefCountTest, TrashNodeAnswersAsAnEmptyListWhenEmpty) {
    EXPECT_TRUE(doc->trash().getLastChild().isNull());
    EXPECT_TRUE(doc->trash().isTrash());
    EXPECT_EQ(doc->trash().getNodeType(), 0);
    Node n = elem(u"a");
    EXPECT_EQ(doc->trash().getLastChild(), n);
    EXPECT_TRUE(n->getParentNode().isNull());
}

}  // namespace
}  // namespace domtest
