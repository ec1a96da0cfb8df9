// DTD node members over the tree's structure: moving and letting go of nodes, the
// parameter-entity and reference lists, name links with parameter-entity references,
// deep comparison and the order walks over declarations.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dtd_support.h"
#include "xmltree/dtdtree.h"

namespace {

using namespace domtest;
using U16 = std::u16string;

// The children's names, comma-separated.
U16 Names(const CDtdNode& n) {
    // The comma keeps one child named "ab" apart from two children "a" and "b". A node without
    // children gives the empty string.
    U16 out;
    for (int i = 0; i < n->getChildCount(); ++i) {
        if (i) out += u",";
        out += n->child(i)->name();
    }
    return out;
}

// A group node "p" with element-name children named by the letters of names.
struct Fixture {
    // The tree is declared before p because members are initialised in declaration order and p is
    // created from the tree.
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CDtdNode p = tree->createNode(DTD_ORDER, u"p", 2);
    // One child is made per character, so u"ABC" gives the children A, B and C in that order. The
    // body runs after held is constructed, and make needs nothing but the tree.
    explicit Fixture(const U16& names) {
        for (char16_t c : names) p->appendChildNode(make(U16(1, c)));
    }
    std::vector<CDtdNode> held;  // nodes an edit needs alive beside the group
    CDtdNode make(const U16& name) { return tree->createNode(DTD_ELEMENT, name); }
    // The handle is returned by value, so the caller's copy stays valid when a later hold makes
    // the vector grow and move its elements.
    CDtdNode hold(const CDtdNode& n) { return held.emplace_back(n); }
    CDtdNode at(int i) const { return p->getChildNode(i); }
};

// Table of edits that move or drop nodes. Some rows answer a handle and some a bool, and both are
// reduced to bool, so a refusal reads as false and must leave the children A, B, C as they were.
TEST(DtdLinks, StructureEditsPlaceNodesWhereTheyBelong) {
    struct Row {
        const char* what;
        std::function<bool(Fixture&)> edit;  // answers what the edit answered
        bool answer;
        U16 after;
    };
    const Row rows[] = {
        {"children take the place of their parent",
         [](Fixture& f) {
             // B is the middle child and gets x and y before it goes, so the expected order
             // A,x,y,C shows that its children fill the gap instead of going to the end. The
             // lambda also checks that B itself ends up with neither parent nor children.
             CDtdNode b = f.at(1);
             b->appendChildNode(f.make(u"x"));
             b->appendChildNode(f.make(u"y"));
             CDtdNode r = b->removeAsParent();
             return r == b && b->IsTopNode() && !b->hasChildNodes();
         },
         true, u"A,x,y,C"},
        {"a childless node just leaves", [](Fixture& f) { return bool(f.at(0)->removeAsParent()); },
         true, u"B,C"},
        {"a top node keeps its children", [](Fixture& f) { return bool(f.p->removeAsParent()); },
         false, u"A,B,C"},
        {"a new sibling goes right after",
         [](Fixture& f) { return f.at(0)->addSibling(f.make(u"D").get()); }, true, u"A,D,B,C"},
        {"a sibling moves within its parent",
         [](Fixture& f) { return f.at(0)->addSibling(f.at(2).get()); }, true, u"A,C,B"},
        {"the last child gets a follower",
         [](Fixture& f) { return f.at(2)->addSibling(f.make(u"D").get()); }, true, u"A,B,C,D"},
        {"an ancestor is refused", [](Fixture& f) { return f.at(0)->addSibling(f.p.get()); }, false,
         u"A,B,C"},
        {"the node itself is refused",
         [](Fixture& f) { return f.at(0)->addSibling(f.at(0).get()); }, false, u"A,B,C"},
        {"a node is put after the old one, which stays",
         [](Fixture& f) {
             // replaceChild differs from replaceChildNode in the later table: the old node b stays
             // where it is, n goes right behind it, and b is the answer.
             CDtdNode b = f.at(1);
             return f.p->replaceChild(f.make(u"n"), b) == b;
         },
         true, u"A,B,n,C"},
        {"an old node of another parent is refused",
         [](Fixture& f) { return bool(f.p->replaceChild(f.make(u"n"), f.make(u"o"))); }, false,
         u"A,B,C"},
        {"a deleted node leaves its parent and children",
         [](Fixture& f) {
             // Handles to b and x are taken before the edit because positions shift: once B has
             // gone, at(1) is C. The child x must end up without a parent rather than move up to
             // the group, which would show as A,x,C.
             CDtdNode b = f.at(1);
             CDtdNode x = f.make(u"x");
             b->appendChildNode(x);
             b->delNode();
             return b->IsTopNode() && !b->hasChildNodes() && x->IsTopNode();
         },
         true, u"A,C"},
        {"all children go, keeping their own",
         [](Fixture& f) {
             // The handle is needed because the group is empty afterwards and at(0) no longer
             // leads to A. The child x stays with A, so dropping the children goes one level deep.
             CDtdNode a = f.at(0);
             a->appendChildNode(f.make(u"x"));
             f.p->delChildren();
             return a->IsTopNode() && a->getChildCount() == 1;
         },
         true, u""},
    };
    for (const Row& r : rows) {
        // A new group for each row keeps the edits independent, so rows can be added or reordered
        // freely.
        Fixture f(u"ABC");
        EXPECT_EQ(r.edit(f), r.answer) << r.what;
        EXPECT_EQ(Names(f.p), r.after) << r.what;
        // The name list is read downwards, from parent to child. This loop checks the opposite
        // link, which an edit could leave pointing at the former parent although the names look
        // right.
        for (int i = 0; i < f.p->getChildCount(); ++i)
            EXPECT_EQ(f.p->child(i)->parent(), f.p.get()) << r.what;
    }
}

// An empty handle passed to these members is an error with the code 0x1103, unlike a node that is
// merely in the wrong place, which the table above expects to be refused with a plain answer.
TEST(DtdLinks, EmptyHandlesAreMissingNodes) {
    Fixture f(u"AB");
    EXPECT_EQ(CodeOf([&] { f.p->replaceChild(CDtdNode(), f.at(0)); }), 0x1103);
    // Both arguments of replaceChild are checked, the new node as well as the old one.
    EXPECT_EQ(CodeOf([&] { f.p->replaceChild(f.make(u"n"), CDtdNode()); }), 0x1103);
    EXPECT_EQ(CodeOf([&] { f.p->appendPENode(CDtdNode()); }), 0x1103);
    EXPECT_EQ(CodeOf([&] { f.p->copyPE(CDtdNode()); }), 0x1103);
    EXPECT_EQ(CodeOf([&] { f.p->appendRef(CDtdNode()); }), 0x1103);
    EXPECT_EQ(CodeOf([&] { f.p->isNotAfter(CDtdNode()); }), 0x1103);
}

// An INCLUDE section unwrapped in a parsed tree: its declarations stand where it stood,
// the tree still checks and writes them in that order.
TEST(DtdLinks, UnwrappedSectionLeavesItsDeclarationsInPlace) {
    CDtdTree tree = Load(
        u"<!ELEMENT x ANY>\n<![INCLUDE[\n<!ELEMENT a ANY>\n<!ELEMENT b EMPTY>\n]]>\n"
        u"<!ELEMENT y ANY>\n");
    ASSERT_TRUE(tree);
    // The INCLUDE section is the one conditional section in the text, so the kind alone finds it.
    CDtdNode section = Find(tree, DTD_CONDITIONAL_SECTION);
    ASSERT_TRUE(section);
    // The parent has to be read before the edit, because the section has no parent once it has
    // been removed.
    CDtdNode subset = section->getParentNode();
    EXPECT_EQ(section->removeAsParent(), section);
    // Names of one letter make the order readable as one string: x, then a and b from the section,
    // then y. Other kinds of children are passed over so that they cannot disturb it.
    U16 order;
    for (int i = 0; i < subset->getChildCount(); ++i)
        if (subset->child(i)->getNodeType() == DTD_DECL_ELEMENT) order += subset->child(i)->name();
    EXPECT_EQ(order, u"xaby");
    // The tree has to stay valid after the edit as well as have the right shape, and the written
    // text must no longer contain the section's own markup.
    EXPECT_TRUE(tree->checkAll());
    EXPECT_EQ(DtdTreeText(subset),
              u"<!ELEMENT x ANY>\n<!ELEMENT a ANY>\n<!ELEMENT b EMPTY>\n<!ELEMENT y ANY>\n");
}

// The members of a node's parameter-entity list after the node, by name.
U16 PEList(const CDtdNode& n) {
    // The list is a ring that includes n itself, so the walk ends when it comes back to n; without
    // that test it would go round forever. The test for an empty handle covers a node in no list,
    // and the result is then empty.
    U16 out;
    for (CDtdNode m = n->getNextPENode(); m && m != n; m = m->getNextPENode()) out += m->name();
    return out;
}

// Follows one list through joining, copying and leaving. The steps build on each other: decl keeps
// the members a, b, c from the first block until a leaves in a later one.
TEST(DtdLinks, ParameterEntityListsJoinCopyAndDissolve) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    auto ref = [&](const U16& name) { return tree->createNode(DTD_PARAMETER_ENTITY, name, 1); };
    CDtdNode decl = tree->createNode(DTD_DECL_ELEMENT, u"D");
    EXPECT_FALSE(decl->getFirstPENode());

    CDtdNode a = ref(u"a");
    decl->appendPENode(a);
    // b and c joined first: appending b brings c along, after b.
    CDtdNode b = ref(u"b");
    // At this point there are two separate rings, D with a, and b with c. Appending b to decl then
    // merges them into D, a, b, c.
    b->appendPENode(ref(u"c"));
    decl->appendPENode(b);
    EXPECT_EQ(PEList(decl), u"abc");
    // Read from a member, the list wraps round through the head.
    EXPECT_EQ(PEList(b), u"cDa");
    // The search goes by name over the members; a name that is not in the list gives an empty
    // handle, not an exception.
    EXPECT_EQ(decl->findPENodeByName(S(u"c"))->name(), u"c");
    EXPECT_FALSE(decl->findPENodeByName(S(u"z")));

    // Members held only by the list live on with it.
    b.reset();
    EXPECT_EQ(PEList(decl), u"abc");

    // A copy gets copies of the members, not the members.
    CDtdNode other = tree->createNode(DTD_DECL_ELEMENT, u"D");
    // The copied list hangs on a second declaration of the same kind and name, so that the
    // comparison below depends on nothing but the two lists.
    other->copyPE(decl);
    EXPECT_EQ(PEList(other), u"abc");
    // The names match, so the handles are compared instead: different nodes prove that the members
    // were duplicated.
    EXPECT_NE(other->getFirstPENode(), decl->getFirstPENode());
    EXPECT_TRUE(decl->equals(other, true));
    // Renaming a member of the copy makes the lists q, b, c and a, b, c. The deep comparison must
    // notice this, while the shallow one does not look at the lists and still finds the
    // declarations equal.
    other->getFirstPENode()->setName(u"q");
    EXPECT_FALSE(decl->equals(other, true));
    EXPECT_TRUE(decl->equals(other, false));

    // A member leaving alone keeps the rest; the head leaving hands the list on.
    a->leavePENode();
    EXPECT_EQ(PEList(decl), u"bc");
    EXPECT_FALSE(a->getNextPENode());
    // b is now the first member and is fetched while decl still has a list. After decl leaves, the
    // ring is b, c, so reading from b gives just c.
    CDtdNode first = decl->getFirstPENode();
    decl->leavePENode();
    EXPECT_FALSE(decl->getNextPENode());
    EXPECT_EQ(PEList(first), u"c");

    // Taking a node out of the tree with its list dissolves the list.
    Fixture f(u"AB");
    f.at(0)->appendPENode(ref(u"r"));
    // The handle is taken before the removal, since at(0) is B afterwards.
    CDtdNode x = f.at(0);
    x->DTDremove();
    EXPECT_TRUE(x->IsTopNode());
    EXPECT_FALSE(x->getNextPENode());
    EXPECT_EQ(Names(f.p), u"B");
}

TEST(DtdLinks, DeepComparisonWalksTheListsAndTheirSubtrees) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    // Builds an attribute-list declaration "e" with one reference per letter of refs, and gives
    // each reference one text child per letter of kids. For example, refs "ab" with kids "x" is e
    // with a(x) and b(x) in its list.
    auto decl = [&](const U16& refs, const U16& kids) {
        CDtdNode d = tree->createNode(DTD_DECL_ATTLIST, u"e");
        for (char16_t c : refs) {
            CDtdNode r = tree->createNode(DTD_PARAMETER_ENTITY, U16(1, c), 1);
            for (char16_t k : kids) r->appendChildNode(tree->createNode(DTD_TEXT, U16(1, k)));
            d->appendPENode(r);
        }
        return d;
    };
    struct Row {
        U16 refs1, kids1, refs2, kids2;
        bool equal;
    };
    // The comparison follows the list of the left side, so it is not symmetric: ab against a is
    // false because b has no partner, but a against ab is true because the left list has run out.
    // The children of a member are compared too: x against y and xy against x both fail.
    const Row rows[] = {
        {u"", u"", u"", u"", true},        {u"ab", u"x", u"ab", u"x", true},
        {u"ab", u"x", u"ac", u"x", false}, {u"ab", u"x", u"ab", u"y", false},
        {u"ab", u"x", u"a", u"x", false},  {u"a", u"x", u"ab", u"x", true},
        {u"a", u"xy", u"a", u"x", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(decl(r.refs1, r.kids1)->equals(decl(r.refs2, r.kids2), true), r.equal)
            << std::string(r.refs1.begin(), r.refs1.end()) << "/"
            << std::string(r.refs2.begin(), r.refs2.end());
    // Kind and name count even in the shallow comparison: the first check differs in the name
    // alone and the second in the kind alone.
    CDtdNode d = decl(u"", u"");
    EXPECT_FALSE(d->equals(tree->createNode(DTD_DECL_ATTLIST, u"f"), false));
    EXPECT_FALSE(d->equals(tree->createNode(DTD_DECL_ELEMENT, u"e"), false));
}

// The four declarations share the name e, so their order can be checked by node address but not by
// name.
TEST(DtdLinks, ReferenceListsKeepLaterDeclarationsOfAName) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    auto decl = [&] { return tree->createNode(DTD_DECL_GENERAL_ENTITY, u"e"); };
    CDtdNode first = decl(), second = decl(), third = decl(), fourth = decl();
    // Third and fourth are joined before third is appended to first, so the last append merges two
    // lists: first, second and third, fourth.
    third->appendRef(fourth);
    first->appendRef(second);
    first->appendRef(third);  // brings fourth along
    // The expected order is the order of appending with first as the head, and the head is not
    // part of the walk. Asking the last member for the head must lead back to first.
    std::vector<CWynDtdNode*> seen;
    for (CDtdNode m = first->getNextRefNode(); m && m != first; m = m->getNextRefNode())
        seen.push_back(m.get());
    EXPECT_EQ(seen, (std::vector<CWynDtdNode*>{second.get(), third.get(), fourth.get()}));
    EXPECT_EQ(fourth->getRefHead(), first);
    // Leaving from the middle closes the gap, so first is followed by third. When the head leaves
    // after that, third takes over as head for fourth, and first, now alone, is its own head.
    second->leaveRefList();
    EXPECT_EQ(first->getNextRefNode(), third);
    first->leaveRefList();
    EXPECT_EQ(fourth->getRefHead(), third);
    EXPECT_EQ(first->getRefHead(), first);
}

// The lists read as rings: the names of a ring from a node on.
U16 RefRing(const CDtdNode& n) {
    // Unlike PEList above, the result starts with the node's own name, so a node in no list gives
    // just that name.
    U16 names = n->name();
    for (CDtdNode m = n->getNextRefNode(); m && m != n; m = m->getNextRefNode()) names += m->name();
    return names;
}

TEST(DtdLinks, ReferenceListsLinkAndUnlinkAsRings) {
    // The nodes are constructed directly, without a tree, since the reference links need none.
    auto node = [](const char16_t* name) {
        return CDtdNode(new CWynDtdNodeDeclGeneralEntity(U16(name)));
    };
    // Unlinking at the head of three takes the third (the head's previous) out.
    CDtdNode a = node(u"a"), b = node(u"b"), c = node(u"c");
    a->appendRef(b);
    a->appendRef(c);
    // Before this call the ring is a, b, c. The node before a, going round, is c, so c comes out
    // and stands alone.
    a->unlinkAfterRefNode();
    EXPECT_EQ(RefRing(a), u"ab");
    EXPECT_EQ(RefRing(c), u"c");
    EXPECT_EQ(b->getRefHead(), a);
    // At a member, the one before it goes: here the head, and the rest heads itself.
    b->unlinkAfterRefNode();
    EXPECT_EQ(RefRing(a), u"a");
    EXPECT_EQ(b->getRefHead(), b);
    // Linking puts n's ring, read from n, before this node: at the end for a head.
    CDtdNode x = node(u"x"), y = node(u"y"), z = node(u"z");
    // The ring x, y, z is the target of the next calls, and a is alone again after the unlinking
    // above. Linking at y rather than at the head shows that the place follows from the node the
    // call is made on.
    x->appendRef(y);
    x->appendRef(z);
    y->linkAfterRefNode(a);  // a alone goes between x and y
    EXPECT_EQ(RefRing(x), u"xayz");
    EXPECT_EQ(a->getRefHead(), x);
    // b and c are both alone by now and are joined with b as the head. Passing c, not b, is
    // deliberate: the part added to x's ring starts at the node passed, so c comes before b.
    b->appendRef(c);
    x->linkAfterRefNode(c);  // c's ring read from c: c, b
    EXPECT_EQ(RefRing(x), u"xayzcb");
    EXPECT_EQ(b->getRefHead(), x);
    // The node before the head x is the last one, b, so xayzcb becomes xayzc.
    x->unlinkAfterRefNode();
    EXPECT_EQ(RefRing(x), u"xayzc");
    // An empty handle is reported by an exception here and not passed over.
    CDtdNode none;
    EXPECT_THROW(x->linkAfterRefNode(none), CQnDOMException);
}

// The raw members a kind class builds on.
struct RawNode : CWynDtdNode {
    explicit RawNode(const CVovidString& name) : CWynDtdNode(name) {}
    // Takes a zero-terminated array of 16-bit units. A null pointer is accepted and gives an empty
    // name, which the test below checks.
    explicit RawNode(const unsigned short* name) : CWynDtdNode(name) {}
    using CWynDtdNode::crossPE;
    using CWynDtdNode::crossRef;
    using CWynDtdNode::DTDgetNextSiblingNode;
    using CWynDtdNode::DTDgetParentNode;
    using CWynDtdNode::DTDgetPreviousSiblingNode;
};

TEST(DtdLinks, RawNeighboursWrapAndCrossingSplicesLists) {
    // The closing 0 ends the name, since the constructor is given no length. One character outside
    // ASCII shows that the units are taken over whole.
    static const unsigned short kName[] = {u'\x65e5', u'b', 0};
    EXPECT_EQ(CDtdNode(new RawNode(S(u"n")))->name(), u"n");
    EXPECT_EQ(CDtdNode(new RawNode(kName))->name(), u"\u65e5b");
    // The cast gives the null pointer the exact type that selects the array constructor.
    EXPECT_EQ(CDtdNode(new RawNode(static_cast<const unsigned short*>(nullptr)))->name(), u"");
    // A node made from the base class alone has no kind, and its type reads 0.
    EXPECT_EQ(CDtdNode(new RawNode(S(u"n")))->getNodeType(), 0);

    CDtdNode parent(new RawNode(S(u"p")));
    // Plain pointers are kept because the raw members are declared in RawNode. The handle made in
    // the loop is gone after each pass, so from then on it is the parent that keeps the children
    // alive.
    RawNode* kids[3];
    for (RawNode*& k : kids) {
        k = new RawNode(S(u"k"));
        parent->appendChildNode(CDtdNode(k));
    }
    // The raw neighbours form a ring: the one after the last child is the first, and the one
    // before the first is the last. The public getNextSiblingNode ends with an empty handle
    // instead, so a loop over the raw members needs its own stop condition.
    EXPECT_EQ(kids[2]->DTDgetNextSiblingNode(), kids[0]);
    EXPECT_FALSE(kids[2]->getNextSiblingNode());
    EXPECT_EQ(kids[0]->DTDgetPreviousSiblingNode(), kids[2]);
    EXPECT_EQ(kids[1]->DTDgetParentNode(), parent);
    // The cast is valid because this node was created as a RawNode. A top node answers itself for
    // parent and for both neighbours, so code using the raw members has to compare with the node
    // and not test for empty.
    RawNode* top = static_cast<RawNode*>(parent.get());
    EXPECT_EQ(top->DTDgetParentNode(), parent);
    EXPECT_EQ(top->DTDgetNextSiblingNode(), parent);
    EXPECT_EQ(top->DTDgetPreviousSiblingNode(), parent);

    // Crossing a node with its next member takes it out; crossing two lists joins them.
    CDtdNode d(new RawNode(S(u"d"))), p(new RawNode(S(u"p"))), q(new RawNode(S(u"q")));
    d->appendPENode(p);
    d->appendPENode(q);
    // The ring is d, p, q. After the crossing d stands alone and p, q remain linked to each other.
    static_cast<RawNode*>(d.get())->crossPE(p.get());
    EXPECT_FALSE(d->hasPENodes());
    EXPECT_EQ(p->getNextPENode(), q);
    // The same call now undoes the first one: d is alone and p, q form a ring, so crossing joins
    // them into d, p, q again.
    static_cast<RawNode*>(d.get())->crossPE(p.get());
    EXPECT_EQ(d->getNextPENode(), p);
    EXPECT_EQ(q->getNextPENode(), d);
    // Parameter-entity links and reference links are separate: d and q share the first kind of
    // ring at this point, yet both are alone in the second, so this crossing joins them with d as
    // the head.
    static_cast<RawNode*>(d.get())->crossRef(q.get());
    EXPECT_EQ(q->getRefHead(), d);

    // The entity a node was read in, as the system ids' entity type.
    CDtdTree tree = Load(u"<!ELEMENT e EMPTY>");
    ASSERT_TRUE(tree);
    CDtdNode e = tree->getDeclElement(u"e");
    // The member has one form for the enumeration and one for a plain int. Both are asked about
    // the same node and must agree in answer, code and name.
    CXmlSystemId::EnumXmlEntityType type = CXmlSystemId::XML_DOM_NODE;
    int code = 0;
    CVovidString name = S(u"?"), other = S(u"?");
    EXPECT_EQ(e->getEntityNameNow(type, name), e->getEntityNameNow(code, other));
    EXPECT_EQ(static_cast<int>(type), code);
    EXPECT_EQ(U(name), U(other));
    // p was made by hand and not read from a text, so no entity is known for it: the answer is
    // false and the type reads 9.
    EXPECT_FALSE(p->getEntityNameNow(type, name));
    EXPECT_EQ(static_cast<int>(type), 9);
}

TEST(DtdLinks, NamesKnowTheReferenceTheyCameFrom) {
    CDtdTree tree =
        Load(u"<!ENTITY % d '<!--c-->'>\n%d;\n<!ELEMENT e ANY>\n<!ATTLIST e a CDATA 'v'>\n");
    ASSERT_TRUE(tree);
    // A typed handle made from a node is empty when the node is of another class, so the
    // assertions on get() check that the node was found and that it has the expected class.
    CDtdNodeParameterEntity ref = Find(tree, DTD_PARAMETER_ENTITY, u"d");
    ASSERT_TRUE(ref.get());
    CDtdNodeAttributeType type = Find(tree, DTD_ATTRIBUTE_TYPE);
    CDtdNodeAttribute attr = Find(tree, DTD_ATTRIBUTE, u"a");
    ASSERT_TRUE(type.get() && attr.get());
    CDtdNodeText text = tree->createNode(DTD_TEXT, u"t");

    EXPECT_FALSE(type->isPEName());
    // Without a link the literal is an empty string and not an error.
    EXPECT_EQ(U(type->getPELiteral()), u"");
    type->linkPEName(ref);
    type->linkPEName(ref);  // a second link changes nothing
    // The link works in two ways: the type finds its way back to the reference, and through it to
    // the literal of the entity d.
    EXPECT_TRUE(type->isPEName());
    EXPECT_EQ(type->searchPENode(), ref.get());
    EXPECT_EQ(U(type->getPELiteral()), u"<!--c-->");

    text->linkPEName(ref);
    EXPECT_FALSE(text->getSourceDecl());  // the reference does not answer for it
    // Two conditions must hold before a name has a source declaration: a link to a reference, and
    // a reference that is enabled to answer. The link was already there in the check above, so
    // this switch is what changes the result.
    ref->setDeclEnabled(true);
    ASSERT_TRUE(text->getSourceDecl());
    EXPECT_EQ(text->getSourceDecl()->name(), u"d");

    attr->linkDefaultText(ref.get());  // the value's last piece
    // The default text is reached through the attribute, which shows that the link went to the
    // piece holding the value and not to the attribute node.
    EXPECT_EQ(attr->getFirstDefaultText()->searchPENode(), ref.get());

    // A linked node that goes leaves the others linked.
    text.reset();
    EXPECT_EQ(type->searchPENode(), ref.get());
    // The reference detached: no name comes from it any more.
    EXPECT_EQ(ref->detach(), ref);
    EXPECT_FALSE(type->isPEName());
    EXPECT_FALSE(attr->getDefault()->isPEName());

    CDtdNodeDeclGeneralEntity ge = tree->createNode(DTD_DECL_GENERAL_ENTITY, u"g");
    EXPECT_FALSE(ge->hasPEString());
    // A detached reference can take new links. hasPEString follows the link, so it turns true
    // without a change to the entity's value.
    ge->linkPEName(ref);
    EXPECT_TRUE(ge->hasPEString());
}

// A reference inside a declaration answers for the entity's declaration and its literal,
// as a reference between declarations does; once its declaration has left the tree it
// answers for none.
TEST(DtdLinks, ReferencesInsideADeclarationAnswerForTheirEntity) {
    // Each entity stands for a different part: tp for a whole attribute type, en for an
    // enumeration and c for the content of an element. The references are inside declarations,
    // where they replace part of the markup.
    CDtdTree tree = Load(
        u"<!ENTITY % tp 'CDATA'><!ENTITY % en '(v|w)'><!ENTITY % c '(a|b)'>"
        u"<!ELEMENT e EMPTY><!ATTLIST e x %tp; #IMPLIED y %en; 'v'><!ELEMENT f %c;>");
    ASSERT_TRUE(tree);
    struct Row {
        const char16_t* attribute;
        const char16_t* literal;
    };
    for (const Row& row : {Row{u"x", u"CDATA"}, Row{u"y", u"(v|w)"}}) {
        CDtdNodeAttribute a = Find(tree, DTD_ATTRIBUTE, row.attribute);
        ASSERT_TRUE(a.get());
        CDtdNodeAttributeType type = a->getAttributeType();
        // The reference is checked for null here because it is dereferenced a few lines further
        // down.
        ASSERT_TRUE(type.get() && type->searchPENode());
        EXPECT_EQ(U(type->getPELiteral()), row.literal);
        // searchPENode answers a plain pointer, so it is wrapped into a node handle first and then
        // into the typed one.
        CDtdNodeParameterEntity ref(CDtdNode(type->searchPENode()));
        ASSERT_TRUE(ref->getDecl().get());
        EXPECT_EQ(ref->getDecl(), tree->getDeclParameterEntity(ref->name()));
    }
    CDtdNode f = tree->getDeclElement(u"f");
    // The handle is taken while f is in the tree, so that the same reference can be asked again
    // after f has been removed.
    CDtdNodeParameterEntity inF = f->getFirstPENode();
    ASSERT_TRUE(inF.get());
    ASSERT_TRUE(inF->getDecl().get());
    EXPECT_EQ(U(inF->getDecl()->getLiteral()), u"(a|b)");
    // The entity c is still declared in the tree at this point. It is the reference that has lost
    // its connection, which is why getDecl turns empty although the reference itself is alive.
    f->remove();
    EXPECT_FALSE(inF->getDecl().get());
}

// A reference that goes first leaves no dangling link in the names it produced.
TEST(DtdLinks, AReferenceThatGoesTakesItsLinksAlong) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CDtdNode name = tree->createNode(DTD_ELEMENT, u"n");
    {
        // This is the one handle to the reference, so the node goes at the end of the block. The
        // link from name does not keep it alive; if it did, searchPENode would still answer after
        // the block.
        CDtdNode ref = tree->createNode(DTD_PARAMETER_ENTITY, u"r", 1);
        name->linkPEName(ref);
        EXPECT_EQ(name->searchPENode(), ref.get());
    }
    EXPECT_FALSE(name->isPEName());
    EXPECT_EQ(name->searchPENode(), nullptr);
}

// Each name plays a part in the tests below: b is inside an INCLUDE section, z inside an IGNORE
// section, and c exists only through the reference %p;. The name u is used in the content of d but
// not declared, so the tree holds a placeholder for it.
const U16 kOrdered =
    u"<!ELEMENT a ANY>\n<![INCLUDE[<!ELEMENT b ANY>]]>\n<![IGNORE[<!ELEMENT z ANY>]]>\n"
    u"<!ENTITY % p '<!ELEMENT c ANY>'>\n%p;\n<!ELEMENT d (u)>\n";

TEST(DtdLinks, DeclarationsCompareByTheirPlaceInTheTree) {
    CDtdTree tree = Load(kOrdered);
    ASSERT_TRUE(tree);
    CDtdNode a = Find(tree, DTD_DECL_ELEMENT, u"a"), c = Find(tree, DTD_DECL_ELEMENT, u"c"),
             d = Find(tree, DTD_DECL_ELEMENT, u"d");
    CDtdNode undefined = Find(tree, DTD_UNDEFINED, u"u");
    ASSERT_TRUE(a && c && d && undefined);
    // The same text is loaded again, so the one thing that sets the two trees apart is that they
    // are different trees.
    CDtdTree other = Load(kOrdered);
    struct Row {
        const char* what;
        CDtdNode x, y;
        // True when x stands before y or is y itself. False has two meanings: x stands after y, or
        // the two have no common order, as with a placeholder, another tree or a node in no tree.
        // So false alone does not prove that x comes later.
        bool notAfter;
    };
    const Row rows[] = {
        {"earlier", a, d, true},
        {"later", d, a, false},
        {"itself", c, c, true},
        {"inside a reference", c, d, true},
        {"a placeholder is not numbered", undefined, d, false},
        {"another tree", a, Find(other, DTD_DECL_ELEMENT, u"d"), false},
        {"a node in no tree", tree->createNode(DTD_DECL_ELEMENT, u"x"), d, false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.x->isNotAfter(r.y), r.notAfter) << r.what;
}

TEST(DtdLinks, ContainerWalksNumberTheIncludedDeclarations) {
    CDtdTree tree = Load(kOrdered);
    ASSERT_TRUE(tree);
    // The last subset is the one holding the declarations; the placeholder for u is kept in a
    // separate leading subset.
    CDtdTreeSubset subset = tree->getLastSubset();
    ASSERT_TRUE(subset.get());
    // A missing declaration gives -99 instead of 0, because 0 means "not numbered" and would let a
    // failed search pass some of the checks below.
    auto number = [&](const U16& name) {
        CDtdNode n = Find(tree, DTD_DECL_ELEMENT, name);
        return n ? n->getOrderNo() : -99;
    };
    // Looking for the kind finds the INCLUDE section, which comes first in the text; the IGNORE
    // section is its next sibling.
    auto ignore = [&] { return Find(tree, DTD_CONDITIONAL_SECTION)->getNextSiblingNode(); };
    // The included declarations in order: a, b, the IGNORE section, the entity
    // declaration p, c, d (what the IGNORE section holds is not one).
    subset->clearSubsetNumbers();
    EXPECT_EQ(number(u"a"), 0);
    // Counting starts at 10 and answers the number of the node asked for: a 10, b 11, the IGNORE
    // section 12, p 13, c 14.
    EXPECT_EQ(subset->countNumbers(10, Find(tree, DTD_DECL_ELEMENT, u"c")), 14);
    EXPECT_EQ(number(u"b"), 11);
    EXPECT_EQ(ignore()->getOrderNo(), 12);
    // With no node to look for, the pass runs to the end and numbers everything from 1 to 6, and
    // the answer is -1.
    EXPECT_EQ(subset->countNumbers(1, CDtdNode()), -1);
    EXPECT_EQ(subset->getDeclCount(), 6);

    // With a at 1, the number 5 falls on c. Six declarations end at 6, so asking for 7 gives an
    // empty handle.
    EXPECT_EQ(subset->numberUntil(1, 5)->name(), u"c");
    EXPECT_FALSE(subset->numberUntil(1, 7));

    // Only unnumbered declarations take the running number.
    subset->clearSubsetNumbers();
    // b keeps its 40 but still uses up a place in the count: a 1, b would be 2, the IGNORE section
    // 3, p 4. The pass stops at p, so c stays at 0.
    Find(tree, DTD_DECL_ELEMENT, u"b")->setOrderNo(40);
    EXPECT_EQ(subset->numberFrom(1, 4)->getNodeType(), DTD_DECL_PARAMETER_ENTITY);
    EXPECT_EQ(number(u"a"), 1);
    EXPECT_EQ(number(u"b"), 40);
    EXPECT_EQ(ignore()->getOrderNo(), 3);
    EXPECT_EQ(number(u"c"), 0);
    // The number 50 is not reached, so the pass goes through to the end and fills in the rest: c
    // would be 5 and d gets 6.
    EXPECT_FALSE(subset->numberFrom(1, 50));
    EXPECT_EQ(number(u"d"), 6);

    // The run of matching numbers from the start.
    subset->countNumbers(1, CDtdNode());
    // Numbering afresh also replaces the 40 set on b above; the run checked below needs b to be 2.
    Find(tree, DTD_DECL_ELEMENT, u"c")->setOrderNo(0);
    // n works both ways: on entry it is the highest number wanted, on return the last number of
    // the run. The numbers go 1, 2, 3, 4 and then 0 at c, so the run ends at p with 4, well below
    // the limit of 100.
    int n = 100;
    EXPECT_EQ(subset->lastNumberedUpTo(1, n)->getNodeType(), DTD_DECL_PARAMETER_ENTITY);
    EXPECT_EQ(n, 4);
    n = 2;
    EXPECT_EQ(subset->lastNumberedUpTo(1, n)->getNodeType(), DTD_CONDITIONAL_SECTION);
    EXPECT_EQ(n, 2);
    // The first declaration has the number 1 and not 7, so the run is empty. n then ends one below
    // the start, at 6.
    n = 100;
    EXPECT_FALSE(subset->lastNumberedUpTo(7, n));
    EXPECT_EQ(n, 6);

    // The trailing unnumbered declarations.
    subset->countNumbers(1, CDtdNode());
    // With everything numbered there is nothing trailing and the answer is empty. Clearing d makes
    // the trailing part d alone; clearing c as well moves its start forward to c.
    EXPECT_FALSE(subset->firstUnnumbered());
    Find(tree, DTD_DECL_ELEMENT, u"d")->setOrderNo(0);
    EXPECT_EQ(subset->firstUnnumbered()->name(), u"d");
    Find(tree, DTD_DECL_ELEMENT, u"c")->setOrderNo(0);
    EXPECT_EQ(subset->firstUnnumbered()->name(), u"c");
}

// Clearing from a declaration: its subset loses its numbers up to the first declaration
// without one; a later subset without a count ends the pass, and the subsets after it keep
// their numbers.
TEST(DtdLinks, ClearingNumbersStopsAtAnUncountedSubset) {
    CDtdTree tree = Load(u"<!ELEMENT a ANY>\n<!ELEMENT b ANY>\n");
    ASSERT_TRUE(tree);
    // Loading into a tree that already has content adds a further subset, so the tree ends up with
    // three: a and b, then c, then d.
    ASSERT_TRUE(CWynDtdManager::LoadStringA(tree, S(u"<!ELEMENT c ANY>"), S(u"")));
    ASSERT_TRUE(CWynDtdManager::LoadStringA(tree, S(u"<!ELEMENT d ANY>"), S(u"")));
    std::vector<CDtdTreeSubset> subsets;
    // The leading subset holds no declarations from the text and is left out, so that the indexes
    // below match the order of loading.
    for (int i = 0; i < tree->getChildCount(); ++i)
        if (tree->child(i)->code() != DTD_SUBSET_LEADING) subsets.push_back(tree->getChildNode(i));
    ASSERT_EQ(subsets.size(), 3u);
    // The middle subset is not numbered.
    subsets[0]->countNumbers(1, {});
    // Starting at 21 gives d a number that is not 0, and so shows whether the clearing reached the
    // third subset.
    subsets[2]->countNumbers(21, {});
    CDtdNode b = Find(tree, DTD_DECL_ELEMENT, u"b");
    // The call is made on b, yet a loses its number too, because the clearing begins at the start
    // of b's subset. c had no number in the first place, so d is the one name left in the result.
    b->clearNumbersFrom();
    U16 numbered;
    for (const U16 name : {u"a", u"b", u"c", u"d"})
        if (Find(tree, DTD_DECL_ELEMENT, name)->getOrderNo() != 0) numbered += name;
    EXPECT_EQ(numbered, u"d");
    // The stored count of the subset goes together with its numbers.
    EXPECT_EQ(subsets[0]->getDeclCount(), 0);
}

// Child edits of a node, each over the group [A, B, C] of the fixture: the answer, the
// children after the edit, and that every child knows its parent.
TEST(DtdLinks, ChildEditsAnswerThePlacedNodeOrRefuseAndChangeNothing) {
    struct Row {
        const char* what;
        std::function<CDtdNode(Fixture&)> edit;
        const char16_t* answer;  // name of the node answered; nullptr for an empty answer
        U16 after;
    };
    // The parent q is put into held because it would otherwise go when the lambda returns, and o
    // would then be a top node instead of a child of another parent, which is the case the rows
    // want.
    auto foreign = [](Fixture& f) {  // a child of another parent
        CDtdNode q = f.hold(f.make(u"Q"));
        q->appendChildNode(f.make(u"o"));
        return q->getFirstChildNode();
    };
    const Row rows[] = {
        {"append a new node", [](Fixture& f) { return f.p->appendChildNode(f.make(u"n")); }, u"n",
         u"A,B,C,n"},
        {"append a child moves it last", [](Fixture& f) { return f.p->appendChildNode(f.at(0)); },
         u"A", u"B,C,A"},
        {"append takes a node from another parent",
         [&](Fixture& f) {
             // The lambda answers the placed node only if a side condition holds as well, here
             // that q has lost its child. If it does not, the answer is empty and the row fails on
             // the expected name. Several rows below use the same pattern.
             CDtdNode o = foreign(f);
             CDtdNode q = o->getParentNode();
             CDtdNode r = f.p->appendChildNode(o);
             return q->hasChildNodes() ? CDtdNode() : r;
         },
         u"o", u"A,B,C,o"},
        {"append the node itself", [](Fixture& f) { return f.p->appendChildNode(f.p); }, nullptr,
         u"A,B,C"},
        {"append an ancestor",
         [](Fixture& f) {
             // x is a grandchild of the group, so the refusal has to come from a search up the
             // whole chain of parents and not just from a look at the direct one.
             CDtdNode x = f.make(u"x");
             f.at(0)->appendChildNode(x);
             return x->appendChildNode(f.p);
         },
         nullptr, u"A,B,C"},
        {"append nothing", [](Fixture& f) { return f.p->appendChildNode(CDtdNode()); }, nullptr,
         u"A,B,C"},
        {"insert before nothing goes last",
         [](Fixture& f) { return f.p->insertBeforeNode(f.make(u"n"), CDtdNode()); }, u"n",
         u"A,B,C,n"},
        {"insert before the first child",
         [](Fixture& f) { return f.p->insertBeforeNode(f.make(u"n"), f.at(0)); }, u"n", u"n,A,B,C"},
        {"insert a child before another moves it",
         [](Fixture& f) { return f.p->insertBeforeNode(f.at(2), f.at(0)); }, u"C", u"C,A,B"},
        {"insert before a node of another parent",
         [&](Fixture& f) { return f.p->insertBeforeNode(f.make(u"n"), foreign(f)); }, nullptr,
         u"A,B,C"},
        {"insert a node before itself",
         [](Fixture& f) { return f.p->insertBeforeNode(f.at(1), f.at(1)); }, nullptr, u"A,B,C"},
        {"insert an ancestor",
         [](Fixture& f) {
             // The position passed is a real child of a, so that the refusal can come from nothing
             // but the ancestor.
             CDtdNode a = f.at(0);
             a->appendChildNode(f.make(u"x"));
             return a->insertBeforeNode(f.p, a->getFirstChildNode());
         },
         nullptr, u"A,B,C"},
        {"remove a child",
         [](Fixture& f) {
             CDtdNode b = f.p->removeChildNode(f.at(1));
             return b && b->IsTopNode() ? b : CDtdNode();
         },
         u"B", u"A,C"},
        {"remove a node of another parent",
         [&](Fixture& f) { return f.p->removeChildNode(foreign(f)); }, nullptr, u"A,B,C"},
        {"remove nothing", [](Fixture& f) { return f.p->removeChildNode(CDtdNode()); }, nullptr,
         u"A,B,C"},
        {"replace a middle child",
         [](Fixture& f) {
             // replaceChildNode takes the old child out and answers it; the new node stands in its
             // place. When the new node is a sibling, as in a later row, it leaves its own place
             // too: C for A turns A,B,C into C,B.
             CDtdNode b = f.p->replaceChildNode(f.make(u"n"), f.at(1));
             return b && b->IsTopNode() ? b : CDtdNode();
         },
         u"B", u"A,n,C"},
        {"replace the last child",
         [](Fixture& f) { return f.p->replaceChildNode(f.make(u"n"), f.at(2)); }, u"C", u"A,B,n"},
        {"replace by a sibling", [](Fixture& f) { return f.p->replaceChildNode(f.at(2), f.at(0)); },
         u"A", u"C,B"},
        {"replace the parent itself",
         [](Fixture& f) { return f.p->replaceChildNode(f.make(u"n"), f.p); }, nullptr, u"A,B,C"},
        {"replace a node of another parent",
         [&](Fixture& f) { return f.p->replaceChildNode(f.make(u"n"), foreign(f)); }, nullptr,
         u"A,B,C"},
        {"replace by an ancestor",
         [](Fixture& f) {
             CDtdNode a = f.at(0);
             a->appendChildNode(f.make(u"x"));
             return a->replaceChildNode(f.p, a->getFirstChildNode());
         },
         nullptr, u"A,B,C"},
        {"wrap the last child",
         [](Fixture& f) {
             CDtdNode c = f.at(2);
             // The wrapper is created without a name, yet its name reads "*" here and "|" for the
             // group in the next row, which is what the expected columns contain.
             CDtdNode o = f.tree->createNode(DTD_OCCURS, {}, 2);
             CDtdNode r = c->insertAsParent(o);
             return c->getParentNode() == o && o->getChildCount() == 1 ? r : CDtdNode();
         },
         u"*", u"A,B,*"},
        {"wrap in a node that has children: the node goes after them",
         [](Fixture& f) {
             // g already holds k, so B is added behind it, and g takes the middle place that B
             // had. The inner order is checked here because the table sees just the children of
             // the group.
             CDtdNode b = f.at(1);
             CDtdNode g = f.tree->createNode(DTD_ORDER, {}, 1);
             g->appendChildNode(f.make(u"k"));
             CDtdNode r = b->insertAsParent(g);
             return Names(g) == u"k,B" ? r : CDtdNode();
         },
         u"|", u"A,|,C"},
        {"wrap in a node that has a parent",
         [&](Fixture& f) { return f.at(0)->insertAsParent(foreign(f)); }, nullptr, u"A,B,C"},
        {"wrap in a node that is in a parameter-entity list",
         [](Fixture& f) {
             CDtdNode o = f.tree->createNode(DTD_OCCURS, {}, 1);
             // The head of the list is put into held, so that o is still a list member when the
             // wrapping is tried. A wrapper has to be free: no parent, no parameter-entity list
             // and no reference list.
             f.hold(f.make(u"d"))->appendPENode(o);
             return f.at(0)->insertAsParent(o);
         },
         nullptr, u"A,B,C"},
        {"wrap in a node that is in a reference list",
         [](Fixture& f) {
             CDtdNode o = f.tree->createNode(DTD_OCCURS, {}, 1);
             f.hold(f.make(u"d"))->appendRef(o);
             return f.at(0)->insertAsParent(o);
         },
         nullptr, u"A,B,C"},
        {"wrap in an ancestor",
         [](Fixture& f) {
             CDtdNode a = f.at(0);
             a->appendChildNode(f.make(u"x"));
             return a->getFirstChildNode()->insertAsParent(f.p);
         },
         nullptr, u"A,B,C"},
        {"wrap a top node", [](Fixture& f) { return f.make(u"t")->insertAsParent(f.make(u"w")); },
         nullptr, u"A,B,C"},
        {"remove answers the node and takes it out of its reference list",
         [](Fixture& f) {
             // b is in two structures at once, the group's children and the reference list of
             // head. One call to remove must take it out of both.
             CDtdNode head = f.make(u"h"), b = f.at(1);
             head->appendRef(b);
             CDtdNode r = b->remove();
             return !head->getNextRefNode() && b->getRefHead() == b ? r : CDtdNode();
         },
         u"B", u"A,C"},
    };
    for (const Row& r : rows) {
        Fixture f(u"ABC");
        CDtdNode answer;
        // A refusal in this table is an empty answer without an exception, hence the expected code
        // 0. The answer is stored outside the lambda because CodeOf hands back the code.
        EXPECT_EQ(CodeOf([&] { answer = r.edit(f); }), 0) << r.what;
        if (r.answer)
            EXPECT_TRUE(answer && answer->name() == r.answer) << r.what;
        else
            EXPECT_FALSE(answer) << r.what;
        EXPECT_EQ(Names(f.p), r.after) << r.what;
        for (int i = 0; i < f.p->getChildCount(); ++i)
            EXPECT_EQ(f.p->child(i)->parent(), f.p.get()) << r.what;
    }
    // insertAsParent treats an empty handle as an error, whereas appendChildNode and
    // removeChildNode in the table refuse it quietly. It is checked apart from the table because
    // the loop expects the code 0.
    Fixture f(u"A");
    EXPECT_EQ(CodeOf([&] { f.at(0)->insertAsParent(CDtdNode()); }), 0x1103);
}

// A child taken out keeps its parameter-entity list (an undone edit brings it back
// whole); DTDremove dissolves it.
TEST(DtdLinks, RemovedChildrenKeepTheirParameterEntityListsUnlessDissolved) {
    // The two ways of removal run on the same setup and differ in one result, the list of a: it
    // still contains r after removeChildNode and is empty after DTDremove.
    for (bool dissolve : {false, true}) {
        Fixture f(u"AB");
        CDtdNode a = f.at(0);
        a->appendPENode(f.tree->createNode(DTD_PARAMETER_ENTITY, u"r", 1));
        if (dissolve)
            EXPECT_EQ(a->DTDremove(), a.get());
        else
            EXPECT_EQ(f.p->removeChildNode(a), a);
        EXPECT_TRUE(a->IsTopNode());
        EXPECT_EQ(PEList(a), dissolve ? u"" : u"r");
        EXPECT_EQ(Names(f.p), u"B");
    }
}

TEST(DtdLinks, CopiesAreTopNodesOfTheirKindInNoList) {
    CDtdTree tree = Load(
        u"<!ENTITY % t 'CDATA'><!ELEMENT e ANY>"
        u"<!ATTLIST e one %t; #IMPLIED two (x|y) 'x' three ID #REQUIRED>");
    ASSERT_TRUE(tree);
    CDtdNode list = Find(tree, DTD_DECL_ATTLIST, u"e");
    ASSERT_TRUE(list);
    // The original must be in a list, or the later check that the copy is in none would prove
    // nothing.
    ASSERT_TRUE(list->hasPENodes());
    CDtdNode deep = list->cloneNode(true);
    // The typed handle is not empty, so the copy has the class of the original and not just its
    // type number. The kind of each attribute's type is copied as well, as the check on "(x|y)"
    // shows.
    EXPECT_TRUE(CDtdNodeDeclAttlist(deep).get());
    EXPECT_EQ(Names(deep), u"one,two,three");
    EXPECT_EQ(deep->child(1)->attributeTypeText(), u"(x|y)");
    EXPECT_TRUE(deep->IsTopNode());
    EXPECT_FALSE(deep->hasPENodes());
    EXPECT_FALSE(deep->getNextRefNode());
    EXPECT_FALSE(deep->hasAttributeNodes());
    EXPECT_FALSE(list->cloneNode(false)->hasChildNodes());

    // The plain copy: the base class with the kind and the name only.
    CDtdNode plain = list->cloneNode();
    // cloneNode without an argument is a different operation from cloneNode(false): the type
    // number still says attribute list, but the object is of the base class, so the typed handle
    // made from it is empty.
    EXPECT_EQ(plain->getNodeType(), DTD_DECL_ATTLIST);
    EXPECT_EQ(plain->name(), u"e");
    EXPECT_FALSE(CDtdNodeDeclAttlist(plain).get());
    EXPECT_FALSE(plain->hasChildNodes());
    // A command is copied plainly.
    CDtdCommand command = tree->createDtdCommand();
    // Even a deep copy is accepted here; only the resulting type number is checked.
    CDtdNode commandCopy = CDtdNode(command.get())->cloneNode(true);
    ASSERT_TRUE(commandCopy);
    EXPECT_EQ(commandCopy->getNodeType(), DTD_COMMAND);

    // A tree's copy has the modes and the entity namespace of the tree, and its subsets
    // when deep.
    tree->setModeNotValid(true);
    CDtdNode treeCopy = tree->cloneNode(true);
    // The answer is a general node handle. The cast relies on the copy of a tree being a tree
    // object itself.
    CDtdTree copied(static_cast<CWynDtdTree*>(treeCopy.get()));
    EXPECT_TRUE(copied->isModeNotValid());
    // The pointers are equal, so the copy shares the namespace object with the original; a change
    // made through one tree is seen by the other.
    EXPECT_EQ(copied->getDtdEntityNamespace().get(), tree->getDtdEntityNamespace().get());
    EXPECT_EQ(copied->getChildCount(), tree->getChildCount());
    EXPECT_FALSE(tree->cloneNode(false)->hasChildNodes());
}

TEST(DtdLinks, ReferencesAreFoundByNameWhileTheListHoldsReferences) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CDtdNode decl = tree->createNode(DTD_DECL_ELEMENT, u"D");
    CDtdNode a = tree->createNode(DTD_PARAMETER_ENTITY, u"a", 1);
    CDtdNode text = tree->createNode(DTD_TEXT, u"t");
    CDtdNode b = tree->createNode(DTD_PARAMETER_ENTITY, u"b", 1);
    // The ring is decl, a, text, b. The text in the middle is not a reference and serves as the
    // obstacle for the searches below.
    for (const CDtdNode& m : {a, text, b}) decl->appendPENode(m);
    struct Row {
        CDtdNode from;
        const char16_t* name;
        CDtdNode found;
    } rows[] = {
        {decl, u"a", a},
        {decl, u"b", CDtdNode()},  // the text ends the walk
        {decl, u"t", CDtdNode()},
        {decl, u"D", CDtdNode()},
        {a, u"t", text},  // the first member is looked at whatever its kind
        {b, u"D", decl},
        {b, u"a", a},  // past the declaration while references follow
        {tree->createNode(DTD_DECL_ELEMENT, u"a"), u"a", CDtdNode()},
    };
    // The search looks at the next member whatever it is, and goes on only over references. From b
    // the next is decl, which does not match "a" but is passed, and then a matches. From decl the
    // text comes second, so it ends the walk before its name is compared. The starting node's own
    // name does not count.
    for (const Row& r : rows)
        EXPECT_EQ(r.from->findPENodeByName(S(r.name)), r.found)
            << std::string(r.from->name().begin(), r.from->name().end()) << " "
            << std::string(r.name, r.name + std::char_traits<char16_t>::length(r.name));
}

// A DTD with a parameter-entity reference, an empty one, an IGNORE section, an INCLUDE
// section holding an IGNORE section, and a name used but not declared (a placeholder in
// the leading subset).
const U16 kWalked =
    u"<!ELEMENT a (u)><!ENTITY % p '<!ELEMENT e EMPTY><!--c-->'>%p;"
    u"<![IGNORE[<!ELEMENT x ANY>]]><![INCLUDE[<!ELEMENT i ANY><![IGNORE[j]]>]]>"
    u"<!ENTITY % empty ''>%empty;<!ELEMENT z ANY>";

// Gives the nodes of the walked text short labels, so that the tables can name them. "p!" is the
// declaration of the entity p, "%p" the reference to it, "ps" the subset inside that reference and
// "u?" the placeholder for u. The pointers are valid as long as the tree member lives.
struct Walked {
    CDtdTree tree = Load(kWalked);
    std::map<std::string, CWynDtdNode*> at;
    Walked() {
        // A failed load leaves the map empty; the tests assert the tree before they use a label.
        if (!tree) return;
        at["tree"] = tree.get();
        CWynDtdNode* lead = tree->child(0);
        CWynDtdNode* s = tree->child(1);
        at["lead"] = lead;
        at["u?"] = lead->child(0);
        at["s"] = s;
        // The labels go by position among the subset's children, so this list has to be changed
        // together with the text. The limit of 8 in the loop matches its length.
        const char* names[] = {"a", "p!", "%p", "ig", "inc", "empty!", "%empty", "z"};
        for (int i = 0; i < s->getChildCount() && i < 8; ++i) at[names[i]] = s->child(i);
        // u is two levels down, inside the content group of the declaration a.
        at["u"] = at["a"]->child(0)->child(0);
        at["ps"] = at["%p"]->child(0);
        at["e"] = at["ps"]->child(0);
        at["c"] = at["ps"]->child(1);
        at["x"] = at["ig"]->child(0);
        at["i"] = at["inc"]->child(0);
        at["ig2"] = at["inc"]->child(1);
        at["j"] = at["ig2"]->child(0);
        at["es"] = at["%empty"]->child(0);
    }
    // Searches by node, although the map is ordered by label. "-" stands for no node and "?" for a
    // node without a label, so an unexpected node shows up clearly in a failure.
    std::string label(const CWynDtdNode* n) const {
        if (!n) return "-";
        for (const auto& [k, v] : at)
            if (v == n) return k;
        return "?";
    }
};

TEST(DtdLinks, IncludedDeclarationWalksLookThroughContainers) {
    Walked w;
    ASSERT_TRUE(w.tree);
    // z is the last child by position and j the deepest node, so these checks catch labels that
    // have slipped. The third confirms that a reference to an empty entity still holds a subset,
    // which the rows on "%empty" and "es" depend on.
    ASSERT_EQ(w.at["z"]->name(), u"z");
    ASSERT_EQ(w.at["j"]->name(), u"j");
    ASSERT_EQ(w.at["es"]->getNodeType(), DTD_SUBSET);
    // A node inside an IGNORE section moves as its section does: from x the walk goes on to i or
    // back to c, just as from ig. For the empty reference, first looks on to z, which follows it,
    // while last finds nothing.
    struct Row {
        const char* from;
        const char *first, *last, *next, *previous, *nextHandle;
    };
    // first: getFirstIncludeDecl; last: getLastIncludeDecl; next, previous:
    // nextIncludeDecl, previousIncludeDecl; nextHandle: nextIncludeDeclHandle.
    const Row rows[] = {
        {"tree", "a", "z", "-", "-", "throws"},
        {"lead", "a", "-", "a", "-", "a"},
        {"u?", "u?", "u?", "a", "-", "a"},
        {"s", "a", "z", "-", "-", "-"},
        {"a", "a", "a", "p!", "-", "p!"},
        {"u", "-", "-", "p!", "-", "p!"},
        {"%p", "e", "c", "ig", "p!", "ig"},
        {"ps", "e", "c", "ig", "p!", "ig"},
        {"e", "e", "e", "c", "-", "c"},
        {"c", "c", "c", "ig", "e", "ig"},
        {"ig", "ig", "ig", "i", "c", "i"},
        {"x", "x", "x", "i", "c", "i"},
        {"inc", "i", "ig2", "empty!", "ig", "empty!"},
        {"i", "i", "i", "ig2", "ig", "ig2"},
        {"ig2", "ig2", "ig2", "empty!", "i", "empty!"},
        {"j", "j", "j", "empty!", "i", "empty!"},
        {"%empty", "z", "-", "z", "empty!", "z"},
        {"es", "-", "-", "z", "empty!", "z"},
        {"z", "z", "z", "-", "empty!", "-"},
    };
    for (const Row& r : rows) {
        CWynDtdNode* n = w.at[r.from];
        ASSERT_TRUE(n) << r.from;
        EXPECT_EQ(w.label(n->getFirstIncludeDecl()), r.first) << r.from;
        EXPECT_EQ(w.label(n->getLastIncludeDecl()), r.last) << r.from;
        EXPECT_EQ(w.label(n->nextIncludeDecl()), r.next) << r.from;
        EXPECT_EQ(w.label(n->previousIncludeDecl()), r.previous) << r.from;
        std::string handle;
        // If the call throws, the assignment does not take place and the text is set to "throws".
        // The tree is the one row expecting that, while the plain nextIncludeDecl answers null for
        // it.
        if (CodeOf([&] { handle = w.label(CDtdNode(n->nextIncludeDeclHandle()).get()); }) == 0x1103)
            handle = "throws";
        EXPECT_EQ(handle, r.nextHandle) << r.from;
    }
    // The whole walk in document order, through the reference and the INCLUDE section.
    std::string order;
    // The references, their subsets and the INCLUDE section are passed through but not listed
    // themselves; an IGNORE section counts as one declaration, and what it holds is left out.
    for (CWynDtdNode* d = w.tree->getFirstIncludeDecl(); d; d = d->nextIncludeDecl())
        order += w.label(d) + " ";
    EXPECT_EQ(order, "a p! e c ig i ig2 empty! z ");
    // A node outside any tree.
    CDtdNode alone = w.tree->createNode(DTD_DECL_ELEMENT, u"q");
    EXPECT_EQ(alone->nextIncludeDecl(), nullptr);
    EXPECT_EQ(alone->previousIncludeDecl(), nullptr);
    EXPECT_EQ(alone->getFirstIncludeDecl(), alone.get());
}

TEST(DtdLinks, DtdLevelWalksTakeEveryContainerAlike) {
    Walked w;
    ASSERT_TRUE(w.tree);
    // The differences from the table above: containers are stops of their own, and the content of
    // an IGNORE section is visited. The content of a declaration is still not entered, so from a
    // and from u the next is p!. For the empty reference the last one is the declaration before
    // it, "empty!".
    struct Row {
        const char *from, *first, *next, *last;
    };
    // first: DTDgetFirstIncludeDecl; next: DTDgetNextIncludeDecl; last:
    // DTDgetLastIncludeDecl.
    const Row rows[] = {
        {"tree", "-", "-", "-"},     {"lead", "lead", "u?", "-"},
        {"u?", "u?", "s", "u?"},     {"s", "s", "a", "z"},
        {"a", "a", "p!", "a"},       {"u", "-", "p!", "-"},
        {"%p", "%p", "ps", "c"},     {"ps", "ps", "e", "c"},
        {"c", "c", "ig", "c"},       {"ig", "ig", "x", "x"},
        {"x", "x", "inc", "x"},      {"inc", "inc", "i", "j"},
        {"j", "j", "empty!", "j"},   {"%empty", "%empty", "es", "empty!"},
        {"es", "es", "z", "empty!"}, {"z", "z", "-", "z"},
    };
    for (const Row& r : rows) {
        CWynDtdNode* n = w.at[r.from];
        ASSERT_TRUE(n) << r.from;
        EXPECT_EQ(w.label(n->DTDgetFirstIncludeDecl()), r.first) << r.from;
        EXPECT_EQ(w.label(n->DTDgetNextIncludeDecl()), r.next) << r.from;
        EXPECT_EQ(w.label(n->DTDgetLastIncludeDecl()), r.last) << r.from;
    }
    std::string order;
    // Starting at the subset, the walk takes a container before what it holds: %p, ps, then e and
    // c. Compared with the walk above, it adds the references, the subsets, the INCLUDE section
    // and the ignored x and j.
    for (CWynDtdNode* d = w.at["s"]; d; d = d->DTDgetNextIncludeDecl()) order += w.label(d) + " ";
    EXPECT_EQ(order, "s a p! %p ps e c ig x inc i ig2 j empty! %empty es z ");
}

TEST(DtdLinks, ComposeConvertEscapesTheFiveSpecialCharacters) {
    // The conversion works on its argument and not on the node, so any simple node will do to call
    // it.
    CDtdNode n(new CWynDtdNodeComment(u"c"));
    // Text that is already escaped is escaped again: "&amp;" becomes "&amp;amp;". The conversion
    // must therefore be applied exactly once. Characters outside ASCII pass through unchanged.
    const std::pair<U16, U16> rows[] = {
        {u"", u""},
        {u"plain text", u"plain text"},
        {u"a<b&c\"d'e>f", u"a&lt;b&amp;c&quot;d&apos;e&gt;f"},
        {u"&amp;", u"&amp;amp;"},
        {u"<<>>", u"&lt;&lt;&gt;&gt;"},
        {u"\u3042'\u3044", u"\u3042&apos;\u3044"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(U(n->composeConvert(CVovidString2(in.data(), in.size()))), out);
}

}  // namespace
