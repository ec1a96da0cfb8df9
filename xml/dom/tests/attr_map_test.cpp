// Attributes (the value kept as a string until children are asked for, the
// DTD marks) and named node maps.
#include "test_support.h"

namespace domtest {
namespace {

// Checks attribute nodes and the maps that hold them, using nodes made by the fixture's doc.
// Refused calls are compared by number through CodeOf, with 0 for a call that goes through; the
// numbers follow the exception codes of the DOM standard. Steps within a test build on each other,
// so an expected value often depends on the edits above it. The attribute tests follow a value
// between its string form and its child nodes, and the map tests cover refusals, positions and the
// return of default values.
class AttrTest : public DocTest {};

TEST_F(AttrTest, ValueStaysAStringUntilChildrenAreAskedFor) {
    AttrHandle a = doc->createAttribute(S(u"a"));
    EXPECT_FALSE(a->hasChildNodes());
    EXPECT_EQ(a->getLength(), 0u);
    a->setValue(S(u"v"));
    EXPECT_TRUE(a->holdsValueInPlace());
    EXPECT_EQ(a->getLength(), 1u);
    EXPECT_TRUE(a->hasChildNodes());
    // Still no text node in the pool: getLength and hasChildNodes gave the answers for one child
    // without making it.
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Text), 0);
    EXPECT_EQ(U(a->getValue()), u"v");
    EXPECT_TRUE(a->holdsValueInPlace());
    // This call turns the string into a real text child, and from here on the value is read back
    // from the children.
    Node first = a->getFirstChild();
    EXPECT_FALSE(a->holdsValueInPlace());
    EXPECT_EQ(first->getNodeType(), CWynNode::TEXT_NODE);
    EXPECT_EQ(U(first->getNodeValue()), u"v");
    EXPECT_EQ(first->getParentNodeP(), a.get());
    EXPECT_EQ(U(a->getValue()), u"v");
    // Setting again drops the children (they go to the trash node).
    a->setValue(S(u"w"));
    EXPECT_TRUE(first->getParentNode().isNull());
    EXPECT_EQ(U(a->getValue()), u"w");
    // The handle keeps the dropped child alive, so it must let go before the pool count can be
    // expected to be 0.
    first = Node();
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Text), 0);
    // Asking for the children makes a text node for "w", which gives the unchecked setter below
    // something to free.
    EXPECT_EQ(U(a->getChildNodes()->item(0)->getNodeValue()), u"w");
    // The unchecked setter frees the children that nothing else holds.
    a->setValueNoCheck(S(u"x"));
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Text), 0);
    EXPECT_EQ(U(a->getValue()), u"x");
}

// The value joins the text "x" with the "y" inside the reference. The processing instruction, put
// in by the unchecked append, adds nothing to the value but counts as a child, so the length is 3.
TEST_F(AttrTest, ValueOfTextAndEntityReferenceChildren) {
    AttrHandle a = doc->createAttribute(S(u"a"));
    append(a, text(u"x"));
    EntityReferenceHandle ref = doc->createEntityReference(S(u"r"));
    Node y = text(u"y");
    ref->appendChildNoCheck(y);
    append(a, ref);
    Node pi = doc->createProcessingInstruction(S(u"pi"), S(u"z"));
    a->appendChildNoCheck(pi);
    EXPECT_EQ(U(a->getValue()), u"xy");
    EXPECT_EQ(a->getLength(), 3u);
}

TEST_F(AttrTest, ChildEditsAndReadOnly) {
    AttrHandle a = doc->createAttribute(S(u"a"));
    struct Case {
        const char* what;
        std::function<Node()> make;
        int expected;
    };
    // The cases run in order on the same attribute. Only the last succeeds, so the value "12"
    // after the loop also shows that the refused nodes, the fragment's comment among them, left
    // nothing behind.
    const Case cases[] = {
        {"element", [&] { return Node(elem(u"e")); }, 3},
        {"comment", [&] { return Node(doc->createComment(S(u"c"))); }, 3},
        {"null", [&] { return Node(); }, 3},
        {"fragment with a comment",
         [&] {
             DocumentFragmentHandle f = doc->createDocumentFragment();
             Node c = doc->createComment(S(u"c"));
             f->appendChildNoCheck(c);
             return Node(f);
         },
         3},
        {"fragment with two texts",
         [&] {
             DocumentFragmentHandle f = doc->createDocumentFragment();
             append(f, text(u"1"));
             append(f, text(u"2"));
             return Node(f);
         },
         0},
    };
    for (const auto& k : cases) {
        Node n = k.make();
        EXPECT_EQ(CodeOf([&] { a->appendChild(n); }), k.expected) << k.what;
    }
    EXPECT_EQ(U(a->getValue()), u"12");
    // Turned off before the lock so that the last check can show the refused edits did not turn it
    // on again.
    a->setSpecified(false);
    a->setReadOnly(true);
    Node t = text(u"t");
    EXPECT_EQ(CodeOf([&] { a->appendChild(t); }), 7);
    EXPECT_EQ(CodeOf([&] { a->setValue(S(u"x")); }), 7);
    EXPECT_EQ(U(a->getValue()), u"12");
    EXPECT_FALSE(a->getSpecified());
}

// Turning the mark off makes the current value "v" the default as well; turning it on again drops
// that default.
TEST_F(AttrTest, SpecifiedAndDefault) {
    AttrHandle a = doc->createAttribute(S(u"a"));
    EXPECT_TRUE(a->getSpecified());
    a->setValue(S(u"v"));
    a->setSpecified(false);
    EXPECT_TRUE(a->getHasDefaultValue());
    EXPECT_EQ(U(a->getDefaultValue()), u"v");
    a->setSpecified(true);
    EXPECT_FALSE(a->getHasDefaultValue());
    EXPECT_EQ(U(a->getDefaultValue()), u"");
}

TEST_F(AttrTest, Clones) {
    AttrHandle a = doc->createAttributeNS(S(u"u"), S(u"p:a"));
    a->setValue(S(u"v"));
    // This also gives the source a default value, which the deep clone must not take over. A clone
    // is marked specified even though its source is not.
    a->setSpecified(false);
    Node shallow = a->cloneNode(false);
    EXPECT_EQ(U(shallow->getNodeName()), u"p:a");
    EXPECT_EQ(U(shallow->getNodeValue()), u"");
    EXPECT_TRUE(static_cast<CWynAttr*>(shallow.get())->getSpecified());
    Node deep = a->cloneNode(true);
    EXPECT_EQ(U(deep->getNodeValue()), u"v");
    EXPECT_EQ(U(deep->getNamespaceURI()), u"u");
    EXPECT_FALSE(static_cast<CWynAttr*>(deep.get())->getHasDefaultValue());
}

TEST_F(AttrTest, OwnerElementAndNavigation) {
    ElementHandle e = elem(u"e");
    e->setAttribute(S(u"a"), S(u"1"));
    e->setAttribute(S(u"b"), S(u"2"));
    AttrHandle a = e->getAttributeNode(S(u"a"));
    EXPECT_EQ(a->getOwnerElement(), e);
    EXPECT_TRUE(a->getParentNode().isNull());
    EXPECT_TRUE(a->getNextSibling().isNull());
    e->removeAttribute(S(u"a"));
    EXPECT_TRUE(a->getOwnerElement().isNull());
    // The raw parent link of a removed attribute leads to the trash node, while getOwnerElement
    // answers null.
    EXPECT_TRUE(a->getParentNodeP()->isTrash());
}

class NamedNodeMapTest : public DocTest {
  public:
    void SetUp() override {
        DocTest::SetUp();
        e = elem(u"e");
        map = e->getAttributes();
    }
    ElementHandle e;
    NamedNodeMapHandle map;
};

TEST_F(NamedNodeMapTest, SetNamedItemRefusalsAndShortcuts) {
    DocumentHandle other(new CWynDocument());
    ElementHandle f = elem(u"f");
    AttrHandle inUse = doc->createAttribute(S(u"u"));
    f->setAttributeNode(inUse);
    ElementHandle locked = elem(u"l");
    NamedNodeMapHandle lockedMap = locked->getAttributes();
    locked->setReadOnly(true);
    struct Case {
        const char* what;
        std::function<Node()> make;
        CWynNamedNodeMap* target;
        int expected;
    };
    // The first two cases break two rules at once to fix the order of the checks: read-only (7)
    // comes before another document (4), and that comes before the wrong kind (3). The last uses
    // an attribute of this document already set on f, which gives 10.
    const Case cases[] = {
        {"read-only beats another document", [&] { return Node(other->createAttribute(S(u"a"))); },
         lockedMap.get(), 7},
        {"another document beats the kind", [&] { return Node(other->createTextNode(S(u"t"))); },
         map.get(), 4},
        {"not an attribute", [&] { return Node(text(u"t")); }, map.get(), 3},
        {"in use by another element", [&] { return Node(inUse); }, map.get(), 10},
    };
    for (const auto& k : cases) {
        Node n = k.make();
        EXPECT_EQ(CodeOf([&] { k.target->setNamedItem(n); }), k.expected) << k.what;
    }
    EXPECT_EQ(map->getLength(), 0u);
    Node none;
    // A null node is accepted here and returns null, unlike appendChild on an attribute, which
    // refuses it with 3.
    EXPECT_TRUE(map->setNamedItem(none).isNull());
    EXPECT_EQ(CodeOf([&] { map->removeNamedItem(S(u"missing")); }), 8);
    EXPECT_EQ(CodeOf([&] { lockedMap->removeNamedItem(S(u"missing")); }), 7);
    other->releaseDocument();
}

TEST_F(NamedNodeMapTest, ReplaceKeepsThePositionAndAppendAddsAtTheEnd) {
    Node a = doc->createAttribute(S(u"a"));
    Node b = doc->createAttribute(S(u"b"));
    EXPECT_TRUE(map->setNamedItem(a).isNull());
    EXPECT_TRUE(map->setNamedItem(b).isNull());
    EXPECT_TRUE(map->setNamedItem(a).isNull());  // already this element's
    EXPECT_EQ(map->item(0), a);
    EXPECT_TRUE(map->item(2).isNull());
    Node a2 = doc->createAttribute(S(u"a"));
    // An item of the same name takes over index 0 and the old one is handed back without an owner.
    EXPECT_EQ(map->setNamedItem(a2), a);
    EXPECT_EQ(map->item(0), a2);
    EXPECT_TRUE(static_cast<CWynAttr*>(a.get())->getOwnerElement().isNull());
    EXPECT_EQ(static_cast<CWynAttr*>(a2.get())->getOwnerElement(), e);
    EXPECT_TRUE(map->getNamedItem(S(u"A")).isNull());
    EXPECT_EQ(map->getNamedItem(S(u"b")), b);
}

TEST_F(NamedNodeMapTest, OneNodeIsHeldInline) {
    Node a = doc->createAttribute(S(u"a"));
    map->setNamedItem(a);
    EXPECT_EQ(map->capacity(), 1u);
    EXPECT_EQ(map->item(0), a);
    EXPECT_TRUE(map->item(1).isNull());
}

TEST_F(NamedNodeMapTest, RemovingADefaultedAttributePutsTheDefaultBack) {
    // Must be set up before the element is made, which then starts with a="dv". After z is added
    // and a removed, z moves to index 0 and a new a is put at the end, so the length stays 2 and
    // the default is at index 1.
    installDtd()->decls[u"d"].defaults = {{u"a", u"dv"}};
    ElementHandle d = elem(u"d");
    d->setAttribute(S(u"z"), S(u"1"));
    NamedNodeMapHandle m = d->getAttributes();
    Node removed = m->removeNamedItem(S(u"a"));
    auto* r = static_cast<CWynAttr*>(removed.get());
    EXPECT_TRUE(r->getSpecified());
    EXPECT_FALSE(r->getHasDefaultValue());
    EXPECT_TRUE(r->getOwnerElement().isNull());
    ASSERT_EQ(m->getLength(), 2u);
    auto* back = static_cast<CWynAttr*>(m->itemP(1));
    EXPECT_EQ(U(back->getName()), u"a");
    EXPECT_EQ(U(back->getValue()), u"dv");
    EXPECT_FALSE(back->getSpecified());
    EXPECT_EQ(back->getOwnerElement(), d);
    // Once more by name, and by namespace URI and local name alike.
    m->removeNamedItem(S(u"a"));
    EXPECT_EQ(U(d->getAttribute(S(u"a"))), u"dv");
    AttrHandle ns = doc->createAttributeNS(S(u"u"), S(u"p:n"));
    ns->setValue(S(u"given"));
    // Here the default sits on the attribute itself, not in the DTD. Removal hands back the node
    // with "given", and the one put in its place holds "nsdefault".
    ns->setDefaultValue(S(u"nsdefault"));
    Node nsNode(ns);
    map->setNamedItemNS(nsNode);
    Node gone = map->removeNamedItemNS(S(u"u"), S(u"n"));
    EXPECT_EQ(gone, Node(ns));
    AttrHandle restored = e->getAttributeNodeNS(S(u"u"), S(u"n"));
    ASSERT_FALSE(restored.isNull());
    EXPECT_EQ(U(restored->getValue()), u"nsdefault");
    EXPECT_FALSE(restored->getSpecified());
    EXPECT_TRUE(restored->getHasDefaultValue());
}

TEST_F(NamedNodeMapTest, UncheckedFormsSkipTheDefault) {
    installDtd()->decls[u"d"].defaults = {{u"a", u"dv"}};
    ElementHandle d = elem(u"d");
    NamedNodeMapHandle m = d->getAttributes();
    Node removed = m->removeNamedItemNoCheck(S(u"a"));
    EXPECT_EQ(m->getLength(), 0u);
    EXPECT_FALSE(static_cast<CWynAttr*>(removed.get())->getHasDefaultValue());
    // The first removal put no default back, so the name is really gone and a second one fails
    // with 8.
    EXPECT_EQ(CodeOf([&] { m->removeNamedItemNoCheck(S(u"a")); }), 8);
}

}  // namespace
}  // namespace domtest
