// The node base: navigation, the four child edits and which refusal wins,
// normalize, read-only marking, prefixes and qualified names.
#include "test_support.h"

namespace domtest {
namespace {

// Gives each test a fresh small tree: p holds the single child c, and stranger, a sibling of p,
// holds a text that is not p's child. Beside it stand ref, an entity reference that refuses edits
// and has lockedText below it, and other, a second document whose nodes may not enter doc's tree.
// The refusal tests run edits that must fail on this tree and then check that p still holds only
// c.
class NodeTest : public DocTest {
  public:
    void SetUp() override {
        DocTest::SetUp();
        other = DocumentHandle(new CWynDocument());
        root = elem(u"root");
        append(doc, root);
        p = elem(u"p");
        append(root, p);
        c = elem(u"c");
        append(p, c);
        stranger = elem(u"stranger");
        append(root, stranger);
        strangersChild = text(u"s");
        append(stranger, strangersChild);
        // ref is not placed under root. The checked appendChild refuses it as a container with
        // code 7, so the text has to go in through appendChildNoCheck, which also leaves that text
        // read-only.
        ref = doc->createEntityReference(S(u"r"));
        lockedText = text(u"locked");
        Node t(lockedText);
        ref->appendChildNoCheck(t);
    }
    void TearDown() override {
        // The release goes through the handle, so it must come before the handle is emptied.
        other->releaseDocument();
        other = DocumentHandle();
        DocTest::TearDown();
    }
    Node otherElem() { return other->createElement(S(u"o")); }
    Node otherAttr() { return other->createAttribute(S(u"o")); }

    DocumentHandle other;
    ElementHandle root, p, c, stranger;
    TextHandle strangersChild, lockedText;
    EntityReferenceHandle ref;
};

TEST_F(NodeTest, NavigationAndSiblings) {
    Node t = append(p, text(u"t"));
    EXPECT_EQ(p->getFirstChild(), Node(c));
    EXPECT_EQ(p->getLastChild(), t);
    EXPECT_EQ(c->getNextSibling(), t);
    EXPECT_EQ(t->getPreviousSibling(), Node(c));
    EXPECT_TRUE(t->getNextSibling().isNull());
    EXPECT_TRUE(c->getPreviousSibling().isNull());
    EXPECT_EQ(p->getParentNode(), Node(root));
    EXPECT_TRUE(doc->getParentNode().isNull());
    // Indexes count from 0: c is 0, so the text appended after it is 1.
    EXPECT_EQ(t->getIndex(), 1u);
}

// One edit that is expected to be refused. The fixture is passed to run as an argument, so the
// lambdas in the tables need no captures.
struct EditCase {
    const char* what;
    int expected;
    std::function<void(NodeTest&)> run;
};

// The codes are DOM exception numbers: 3 hierarchy, 4 wrong document, 7 no modification allowed, 8
// not found. A case titled "beats" commits two faults in one call, so the code that comes back
// shows which check runs first. Changing the order of the checks in insertBefore breaks these
// cases even if every fault is still detected.
TEST_F(NodeTest, InsertBeforeRefusalOrder) {
    const std::vector<EditCase> cases = {
        {"read-only container beats a null child", 7,
         [](NodeTest& t) {
             Node n;
             t.ref->insertBefore(n, Node());
         }},
        {"null child beats a foreign reference child", 3,
         [](NodeTest& t) {
             Node n;
             t.p->insertBefore(n, t.strangersChild);
         }},
        {"foreign reference child beats a refused kind", 8,
         [](NodeTest& t) {
             // An attribute is a kind that an element does not take as a child, which alone would
             // give 3. The reference child sits under stranger, not p, and that fault is reported
             // first as 8.
             Node a = t.doc->createAttribute(S(u"a"));
             t.p->insertBefore(a, t.strangersChild);
         }},
        {"refused kind beats another document", 3,
         [](NodeTest& t) {
             Node a = t.otherAttr();
             t.p->insertBefore(a, Node());
         }},
        {"another document", 4,
         [](NodeTest& t) {
             Node o = t.otherElem();
             t.p->insertBefore(o, Node());
         }},
        {"an ancestor of the container", 3,
         [](NodeTest& t) {
             Node r(t.root);
             t.p->insertBefore(r, Node());
         }},
        {"the container itself", 3,
         [](NodeTest& t) {
             Node s(t.p);
             t.p->insertBefore(s, Node());
         }},
        {"a child of a read-only node", 7,
         [](NodeTest& t) {
             // The container p is writable here. The refusal comes from the child's present
             // parent: moving lockedText would take it out of the read-only ref.
             Node l(t.lockedText);
             t.p->insertBefore(l, Node());
         }},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf([&] { k.run(*this); }), k.expected) << k.what;
        // All cases share one tree, so an edit that went through or stopped halfway would distort
        // the cases after it. Comparing p's children each time ties such damage to the case that
        // caused it.
        EXPECT_EQ(names(p.get()), u"c") << k.what;
    }
}

// The order differs from insertBefore: here the document check comes before both the search for
// the old child and the check of the kind. With insertBefore, an attribute of another document
// gives 3, while here it gives 4.
TEST_F(NodeTest, ReplaceChildRefusalOrder) {
    const std::vector<EditCase> cases = {
        {"read-only container", 7,
         [](NodeTest& t) {
             Node n, o;
             t.ref->replaceChild(n, o);
         }},
        {"null new child beats null old child", 3,
         [](NodeTest& t) {
             Node n, o;
             t.p->replaceChild(n, o);
         }},
        {"null old child", 8,
         [](NodeTest& t) {
             Node n = t.text(u"x"), o;
             t.p->replaceChild(n, o);
         }},
        {"another document beats a foreign old child", 4,
         [](NodeTest& t) {
             // This call has three faults: another document (4), an old child that is not in p (8)
             // and a refused kind (3). Only the 4 may surface.
             Node n = t.otherAttr();
             Node o(t.strangersChild);
             t.p->replaceChild(n, o);
         }},
        {"foreign old child beats a refused kind", 8,
         [](NodeTest& t) {
             Node n = t.doc->createAttribute(S(u"a"));
             Node o(t.strangersChild);
             t.p->replaceChild(n, o);
         }},
        {"refused kind", 3,
         [](NodeTest& t) {
             Node n = t.doc->createAttribute(S(u"a"));
             Node o(t.c);
             t.p->replaceChild(n, o);
         }},
        {"an ancestor", 3,
         [](NodeTest& t) {
             Node n(t.root);
             Node o(t.c);
             t.p->replaceChild(n, o);
         }},
        {"a child of a read-only node", 7,
         [](NodeTest& t) {
             Node n(t.lockedText);
             Node o(t.c);
             t.p->replaceChild(n, o);
         }},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf([&] { k.run(*this); }), k.expected) << k.what;
        EXPECT_EQ(names(p.get()), u"c") << k.what;
    }
}

// appendChild checks the kind before the document, as insertBefore does. For removeChild, null and
// a node with another parent are both simply not found, code 8.
TEST_F(NodeTest, AppendAndRemoveRefusalOrder) {
    const std::vector<EditCase> cases = {
        {"append: read-only container", 7,
         [](NodeTest& t) {
             Node n;
             t.ref->appendChild(n);
         }},
        {"append: null child", 3,
         [](NodeTest& t) {
             Node n;
             t.p->appendChild(n);
         }},
        {"append: refused kind beats another document", 3,
         [](NodeTest& t) {
             Node a = t.otherAttr();
             t.p->appendChild(a);
         }},
        {"append: a document", 3,
         [](NodeTest& t) {
             Node d(t.other);
             t.p->appendChild(d);
         }},
        {"append: another document", 4,
         [](NodeTest& t) {
             Node o = t.otherElem();
             t.p->appendChild(o);
         }},
        {"append: an ancestor", 3,
         [](NodeTest& t) {
             Node r(t.root);
             t.p->appendChild(r);
         }},
        {"append: a child of a read-only node", 7,
         [](NodeTest& t) {
             Node l(t.lockedText);
             t.p->appendChild(l);
         }},
        {"remove: read-only container", 7,
         [](NodeTest& t) {
             // lockedText really is a child of ref, so the container's read-only state is the only
             // ground for refusal.
             Node l(t.lockedText);
             t.ref->removeChild(l);
         }},
        {"remove: null", 8,
         [](NodeTest& t) {
             Node n;
             t.p->removeChild(n);
         }},
        {"remove: not a child", 8,
         [](NodeTest& t) {
             Node s(t.strangersChild);
             t.p->removeChild(s);
         }},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf([&] { k.run(*this); }), k.expected) << k.what;
        EXPECT_EQ(names(p.get()), u"c") << k.what;
    }
}

// An element's attributes lie below it: an element without children whose
// attribute holds a writable entity reference is an ancestor of that reference,
// and putting it there would make a cycle that copies and walks never leave.
TEST_F(NodeTest, AnElementIsAnAncestorOfWhatItsAttributesHold) {
    ElementHandle e = elem(u"e");
    AttrHandle a = doc->createAttribute(S(u"a"));
    e->setAttributeNode(a);
    // A reference from createEntityReference refuses edits with 7, which would hide the ancestor
    // check. This one is built by hand to stay writable, so it must be given its owner document
    // and a place under the trash node before use.
    auto* loose = new CWynEntityReference();
    Node er(loose);
    loose->setOwnerDocumentP(doc.get());
    doc->trash().appendChildP(loose);
    append(a, er);
    Node en(e);
    // replaceChild needs a real old child, since a null one would end the call with 8 before the
    // ancestor check is reached.
    Node placeholder = append(er, text(u"t"));
    EXPECT_EQ(CodeOf([&] { loose->appendChild(en); }), 3);
    EXPECT_EQ(CodeOf([&] { loose->insertBefore(en, Node()); }), 3);
    EXPECT_EQ(CodeOf([&] { loose->replaceChild(en, placeholder); }), 3);
    EXPECT_TRUE(e->getParentNode().isNull());
    // Only the placeholder is left below the reference, so none of the three refused calls added
    // or removed anything.
    EXPECT_EQ(loose->getLength(), 1u);
    Node copy = e->cloneNode(true);
    EXPECT_EQ(copy->getNodeName(), S(u"e"));
    // A leaf without attributes still goes below a deep chain.
    Node leaf = elem(u"leaf");
    EXPECT_EQ(CodeOf([&] { loose->appendChild(leaf); }), 0);
}

TEST_F(NodeTest, InsertBeforeMovesAndRenumbers) {
    Node b = append(p, elem(u"b"));
    Node d = append(p, elem(u"d"));
    EXPECT_EQ(names(p.get()), u"c,b,d");
    // Already a child before the reference child: moved just before it.
    Node cc(c);
    // c starts at 0 and d at 2. Taking c out shifts d to 1, so c must land at 1 and push d back to
    // 2. Inserting at d's index from before the removal would put c behind it.
    ASSERT_EQ(CodeOf([&] { p->insertBefore(cc, d); }), 0);
    EXPECT_EQ(names(p.get()), u"b,c,d");
    EXPECT_EQ(b->getIndex(), 0u);
    EXPECT_EQ(c->getIndex(), 1u);
    EXPECT_EQ(d->getIndex(), 2u);
    // Same node as new and reference child: nothing happens, even for a
    // node that is not a child (the element's own check of the reference
    // child comes first and refuses it).
    Node s(strangersChild);
    DocumentFragmentHandle f = doc->createDocumentFragment();
    EXPECT_EQ(f->insertBefore(s, s), s);
    EXPECT_EQ(CodeOf([&] { p->insertBefore(s, s); }), 8);
    EXPECT_EQ(U(strangersChild->getParentNode()->getNodeName()), u"stranger");
    // A node of another parent moves over.
    ASSERT_EQ(CodeOf([&] { p->insertBefore(s, b); }), 0);
    EXPECT_EQ(names(p.get()), u"s,b,c,d");
    EXPECT_FALSE(stranger->hasChildNodes());
}

TEST_F(NodeTest, ReplaceChildAndFragments) {
    Node cc(c);
    EXPECT_EQ(p->replaceChild(cc, cc), cc);
    Node x = text(u"x");
    Node old = p->replaceChild(x, cc);
    EXPECT_EQ(old, cc);
    EXPECT_TRUE(c->getParentNode().isNull());
    EXPECT_EQ(names(p.get()), u"x");
    DocumentFragmentHandle f = doc->createDocumentFragment();
    append(f, elem(u"f1"));
    append(f, text(u"f2"));
    Node fn(f);
    // The fragment's children take the place of x in their order, and the fragment itself never
    // enters the tree. It ends up empty, which the last step below relies on when it passes fn
    // again.
    p->replaceChild(fn, x);
    EXPECT_EQ(names(p.get()), u"f1,f2");
    EXPECT_FALSE(f->hasChildNodes());
    EXPECT_EQ(p->getLastChild()->getIndex(), 1u);
    // An empty fragment removes the old child.
    Node last = p->getLastChild();
    p->replaceChild(fn, last);
    EXPECT_EQ(names(p.get()), u"f1");
}

TEST_F(NodeTest, NormalizeMergesTextRunsOnly) {
    append(p, text(u"a"));
    append(p, text(u"b"));
    ElementHandle inner = elem(u"i");
    append(inner, text(u"x"));
    append(inner, text(u"y"));
    append(p, inner);
    append(p, doc->createCDATASection(S(u"cd")));
    append(p, text(u"d"));
    append(p, text(u""));
    append(p, doc->createComment(S(u"k")));
    append(p, text(u""));
    p->normalize();
    // The element i ends the run "a", "b", and the CDATA section is not joined with "d". The empty
    // text after "d" is absorbed, but the one after the comment has no text before it and stays,
    // which gives the empty entry after the last comma.
    EXPECT_EQ(names(p.get()), u"c,ab,i,#cdata-section,d,#comment,");
    EXPECT_EQ(names(inner.get()), u"xy");
    // A read-only subtree is left alone without an error.
    Node t1 = text(u"1"), t2 = text(u"2");
    ref->appendChildNoCheck(t1);
    ref->appendChildNoCheck(t2);
    EXPECT_EQ(CodeOf([&] { ref->normalize(); }), 0);
    // lockedText, "1" and "2" are adjacent texts that would become one in a writable parent, so a
    // length of 3 shows that nothing was merged.
    EXPECT_EQ(ref->getLength(), 3u);
}

TEST_F(NodeTest, ReadOnlyComesWithAppendBelowAReadOnlyNode) {
    EXPECT_TRUE(lockedText->isReadOnly());
    EXPECT_EQ(CodeOf([&] { lockedText->setNodeValue(S(u"x")); }), 7);
    ElementHandle e = elem(u"e");
    e->setAttribute(S(u"a"), S(u"v"));
    append(e, text(u"t"));
    // The attribute and the text are added first, because the mark spreads to the children, the
    // attributes and the attribute map.
    e->setReadOnly(true);
    EXPECT_TRUE(e->getFirstChild()->isReadOnly());
    EXPECT_TRUE(e->getAttributeNode(S(u"a"))->isReadOnly());
    EXPECT_TRUE(e->attributeMap()->isReadOnly());
}

TEST_F(NodeTest, QualifiedNameParts) {
    struct Case {
        const char16_t* name;
        bool qualified;
        const char16_t* prefix;
        const char16_t* local;
    };
    // The two splitting functions do not validate: they cut at the first colon even when the name
    // is not qualified, so "a:b:c" gives "a" and "b:c". A bare "xmlns" counts as a prefix with an
    // empty local part. U+00B7 may continue a name but not start one, hence the opposite results
    // of the last two rows.
    const Case cases[] = {
        {u"a", true, u"", u"a"},
        {u"p:a", true, u"p", u"a"},
        {u"xmlns", true, u"xmlns", u""},
        {u"a:b:c", false, u"a", u"b:c"},
        {u":a", false, u"", u"a"},
        {u"a:", false, u"a", u""},
        {u"", false, u"", u""},
        {u"1a", false, u"", u"1a"},
        {u"p:1a", false, u"p", u"1a"},
        {u"p-1.x:_a", true, u"p-1.x", u"_a"},
        {u"p:\u00E9", true, u"p", u"\u00E9"},
        {u"\u00B7:a", false, u"\u00B7", u"a"},
        {u"p:a\u00B7", true, u"p", u"a\u00B7"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CWynNode::isQualifiedName(S(k.name)), k.qualified)
            << std::string(k.name, k.name + 0);
        EXPECT_EQ(U(CWynNode::prefixOfQualifiedName(S(k.name))), k.prefix);
        EXPECT_EQ(U(CWynNode::localPartOfQualifiedName(S(k.name))), k.local);
    }
    // The local part comes first in the arguments and the prefix second. If either is empty, no
    // colon is written, so joining "" and "xmlns" undoes the split of a bare "xmlns".
    EXPECT_EQ(U(CWynNode::joinQualifiedName(S(u"a"), S(u"p"), nullptr)), u"p:a");
    EXPECT_EQ(U(CWynNode::joinQualifiedName(S(u""), S(u"p"), nullptr)), u"p");
    EXPECT_EQ(U(CWynNode::joinQualifiedName(S(u"a"), S(u""), nullptr)), u"a");
}

TEST_F(NodeTest, SetPrefixChecksInOrder) {
    ElementHandle ns = doc->createElementNS(S(u"urn:x"), S(u"q:e"));
    AttrHandle xmlnsAttr = doc->createAttributeNS(S(u"http://www.w3.org/2000/xmlns/"), S(u"xmlns"));
    AttrHandle plainAttr = doc->createAttributeNS(S(u"urn:x"), S(u"a"));
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    // Code 5 stands for text that is no XML Name at all, and 14 for a proper Name that breaks a
    // namespace rule. "a:b" is a Name, so it gets 14, while "1p" gets 5. The first case would give
    // 5 if the node were writable.
    const Case cases[] = {
        {"read-only beats a bad prefix", [&] { lockedText->setPrefix(S(u"")); }, 7},
        {"empty prefix", [&] { ns->setPrefix(S(u"")); }, 5},
        {"not a Name", [&] { ns->setPrefix(S(u"1p")); }, 5},
        {"a Name with a colon", [&] { ns->setPrefix(S(u"a:b")); }, 14},
        {"made without namespaces", [&] { c->setPrefix(S(u"p")); }, 14},
        {"xml with another namespace", [&] { ns->setPrefix(S(u"xml")); }, 14},
        {"xmlns on an attribute of another namespace", [&] { plainAttr->setPrefix(S(u"xmlns")); },
         14},
        {"the attribute xmlns", [&] { xmlnsAttr->setPrefix(S(u"p")); }, 14},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
    // A successful change rebuilds the qualified name from the new prefix and leaves the local
    // name and the namespace as they were.
    ns->setPrefix(S(u"z"));
    EXPECT_EQ(U(ns->getNodeName()), u"z:e");
    EXPECT_EQ(U(ns->getPrefix()), u"z");
    EXPECT_EQ(U(ns->getLocalName()), u"e");
    EXPECT_EQ(U(ns->getNamespaceURI()), u"urn:x");
}

TEST_F(NodeTest, RefusalsCarryTheW3CNumberUpTo10AndNoneFor14) {
    Node none;
    const struct {
        const char* what;
        std::function<void()> call;
        unsigned short code;
        unsigned short w3c;
    } cases[] = {
        {"hierarchy", [&] { c->appendChild(none); }, 3, 3},
        {"wrong document", [&] { append(c, otherElem()); }, 4, 4},
        {"read-only", [&] { ref->appendChild(none); }, 7, 7},
        {"namespace", [&] { doc->createElementNS(S(u"u"), S(u"a:b:c")); }, 14, 0},
    };
    // The exception is caught by hand because both of its numbers are compared. Without the
    // explicit failure after the call, a case that threw nothing would pass unnoticed.
    for (const auto& k : cases) {
        try {
            k.call();
            ADD_FAILURE() << k.what << ": nothing thrown";
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), k.code) << k.what;
            EXPECT_EQ(e.code, k.w3c) << k.what;
        }
    }
}

TEST_F(NodeTest, IsSupportedAsksTheImplementation) {
    EXPECT_TRUE(c->isSupported(S(u"Core"), S(u"2.0")));
    EXPECT_FALSE(c->isSupported(S(u"Events"), S(u"2.0")));
}

TEST_F(NodeTest, TreesAsDeepAsTheParserAllowsAreCopiedSearchedAndFreed) {
    constexpr int kDepth = 10000;
    // Detached nodes hang below the trash node, so its length before the test is the baseline for
    // detecting trees that were not freed.
    const unsigned long detachedBefore = doc->trash().getLength();
    ElementHandle top = elem(u"top");
    // A plain pointer is enough to walk down, because each new element is kept by its parent after
    // the loop's handle is gone.
    CWynElement* cur = top.get();
    for (int i = 0; i < kDepth; ++i) {
        ElementHandle e = elem(u"e");
        cur->appendChildNoCheck(e);
        cur = e.get();
    }
    append(cur, text(u"leaf"));
    Node copy = top->cloneNode(true);
    // The search covers descendants only and matches by name, so neither the copy's top element
    // nor the text leaf is counted.
    EXPECT_EQ(static_cast<CWynElement*>(copy.get())->getElementsByTagName(S(u"e"))->getLength(),
              static_cast<unsigned long>(kDepth));
    // Every node of the copy shares the root of its top (the trash node).
    Node deepest = copy;
    while (deepest->hasChildNodes()) deepest = deepest->getFirstChild();
    EXPECT_EQ(U(deepest->getNodeValue()), u"leaf");
    EXPECT_EQ(deepest->getRoot(), &doc->trash());
    // A remaining handle would keep its node alive, so all three are cleared before the trash is
    // counted again.
    deepest = Node();
    copy = Node();
    top = ElementHandle();
    EXPECT_EQ(doc->trash().getLength(), detachedBefore);
}

}  // namespace
}  // namespace domtest
