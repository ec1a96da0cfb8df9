// Elements: the attribute map, DTD defaults, the namespace-aware attribute
// operations, child checks, searches and copies.
#include "test_support.h"

namespace domtest {
namespace {

// The helper flattens an attribute map into one string, so a single comparison checks names,
// values and order at once.
class ElementTest : public DocTest {
  public:
    // The attribute names of an element in map order.
    static std::u16string attrs(CWynElement* e) {
        // Entries are written as name=value and joined by commas: a with value 1 followed by b
        // with value 2 gives "a=1,b=2". An element with no map gives the same empty string as one
        // whose map is empty.
        std::u16string out;
        // The raw map pointer is used because asking for it does not create a map; it can be null,
        // so the loop condition tests it.
        CWynNamedNodeMap* map = e->attributeMap();
        for (unsigned long i = 0; map && i < map->getLength(); ++i) {
            if (i) out += u",";
            CWynNode* a = map->itemP(i);
            out += U(a->getNodeName()) + u"=" + U(a->getNodeValue());
        }
        return out;
    }
};

// The lookups and the removal of an unknown name must all cope with a missing map and leave it
// missing. The null check has to come before getAttributes, which makes the map.
TEST_F(ElementTest, MapIsMadeOnlyWhenNeeded) {
    ElementHandle e = elem(u"e");
    EXPECT_FALSE(e->hasAttributes());
    EXPECT_EQ(U(e->getAttribute(S(u"x"))), u"");
    EXPECT_FALSE(e->hasAttribute(S(u"x")));
    EXPECT_TRUE(e->getAttributeNode(S(u"x")).isNull());
    e->removeAttribute(S(u"x"));
    EXPECT_EQ(e->attributeMap(), nullptr);
    NamedNodeMapHandle map = e->getAttributes();
    EXPECT_EQ(map->getLength(), 0u);
    EXPECT_FALSE(e->hasAttributes());
}

// Numbers compared with CodeOf are the codes of the DOM exceptions raised; 0 stands for a call
// that is allowed.
TEST_F(ElementTest, SetAttributeChecks) {
    ElementHandle e = elem(u"e");
    ElementHandle locked = elem(u"l");
    locked->setReadOnly(true);
    // The name "1" is also invalid, as "1a" shows below with code 5, so getting 7 proves that the
    // read-only check runs before the name check.
    EXPECT_EQ(CodeOf([&] { locked->setAttribute(S(u"1"), S(u"v")); }), 7);
    EXPECT_EQ(CodeOf([&] { locked->removeAttribute(S(u"a")); }), 0);  // no map yet
    // Called for its side effect: once a map exists, removing the same absent name reaches the
    // read-only check and fails.
    locked->getAttributes();
    EXPECT_EQ(CodeOf([&] { locked->removeAttribute(S(u"a")); }), 7);
    EXPECT_EQ(CodeOf([&] { e->setAttribute(S(u""), S(u"v")); }), 5);
    EXPECT_EQ(CodeOf([&] { e->setAttribute(S(u"1a"), S(u"v")); }), 5);
    // An empty value is not the same as no attribute. getAttribute returns an empty string for
    // both, so hasAttribute is what tells them apart.
    e->setAttribute(S(u"a"), S(u""));
    EXPECT_TRUE(e->hasAttribute(S(u"a")));
    EXPECT_EQ(U(e->getAttribute(S(u"a"))), u"");
    e->setAttribute(S(u"b"), S(u"2"));
    // Setting a name that is already there changes the value in place, so a stays ahead of b.
    e->setAttribute(S(u"a"), S(u"1"));
    EXPECT_EQ(attrs(e.get()), u"a=1,b=2");
    EXPECT_EQ(U(e->getAttributeNode(S(u"a"))->getOwnerElement()->getNodeName()), u"e");
    // Default attributes can still be set on a read-only element.
    locked->setDefaultAttribute(S(u"d"), S(u"v"));
    EXPECT_TRUE(locked->getAttributeNode(S(u"d"))->isReadOnly());
}

// The default is in the map before z is set, which is why it comes first. Setting a then
// overwrites the default's value where it stands and marks it as specified.
TEST_F(ElementTest, DtdDefaultComesBackAfterRemoval) {
    installDtd()->decls[u"e"].defaults = {{u"a", u"d"}};
    ElementHandle e = elem(u"e");
    e->setAttribute(S(u"z"), S(u"1"));
    EXPECT_EQ(attrs(e.get()), u"a=d,z=1");
    e->setAttribute(S(u"a"), S(u"mine"));
    EXPECT_TRUE(e->getAttributeNode(S(u"a"))->getSpecified());
    EXPECT_EQ(attrs(e.get()), u"a=mine,z=1");
    // Round one removes the value that was set, round two removes the restored default itself.
    // Both must end with a=d at the end of the map, so "a=mine,z=1" becomes "z=1,a=d" and then
    // stays that way.
    for (int round = 0; round < 2; ++round) {
        e->removeAttribute(S(u"a"));
        EXPECT_EQ(attrs(e.get()), u"z=1,a=d");
        AttrHandle a = e->getAttributeNode(S(u"a"));
        EXPECT_FALSE(a->getSpecified());
        // The restored attribute must be wired to its element like one that was set by hand.
        EXPECT_EQ(a->getOwnerElement(), e);
        e->setAttribute(S(u"z"), S(u"1"));  // keeps its place
    }
}

// Several refusals can apply to one call, so the table fixes which of them wins. The same calls
// also have quiet outcomes for null and for a node the element already holds.
TEST_F(ElementTest, SetAttributeNodeChecksAndShortcuts) {
    DocumentHandle other(new CWynDocument());
    ElementHandle e = elem(u"e");
    ElementHandle f = elem(u"f");
    AttrHandle own = doc->createAttribute(S(u"own"));
    e->setAttributeNode(own);
    AttrHandle foreignElement = doc->createAttribute(S(u"x"));
    f->setAttributeNode(foreignElement);
    AttrHandle foreignDoc = other->createAttribute(S(u"x"));
    ElementHandle locked = elem(u"l");
    locked->setReadOnly(true);
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    // The lambdas capture by reference, so the handles declared above must outlive the table. In
    // the first row the attribute is foreign and the element locked; 7 rather than 4 shows that
    // the lock is tested first.
    const Case cases[] = {
        {"read-only beats another document", [&] { locked->setAttributeNode(foreignDoc); }, 7},
        {"another document beats in use",
         [&] {
             // This attribute is both foreign and owned by an element of its own document, so 4
             // instead of 10 shows that the document is compared before the owner.
             AttrHandle inUse = other->createAttribute(S(u"y"));
             ElementHandle o = other->createElement(S(u"o"));
             o->setAttributeNode(inUse);
             e->setAttributeNode(inUse);
         },
         4},
        {"in use by another element", [&] { e->setAttributeNode(foreignElement); }, 10},
        {"in use, namespace form", [&] { e->setAttributeNodeNS(foreignElement); }, 10},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
    AttrHandle none;
    // A null attribute is ignored without an exception, unlike in removeAttributeNode, where null
    // is an error.
    EXPECT_TRUE(e->setAttributeNode(none).isNull());
    // Setting a node that the element already owns replaces nothing, so null comes back and the
    // node is not reported as in use.
    EXPECT_TRUE(e->setAttributeNode(own).isNull());
    // A removed attribute (under the trash node) is accepted.
    f->removeAttributeNode(foreignElement);
    EXPECT_TRUE(foreignElement->getOwnerElement().isNull());
    // Null means that no attribute named x was displaced; the node itself went in, as the map
    // shows.
    EXPECT_TRUE(e->setAttributeNode(foreignElement).isNull());
    EXPECT_EQ(attrs(e.get()), u"own=,x=");
    // The last handle to a node of the other document is dropped before that document is released.
    foreignDoc = AttrHandle();
    other->releaseDocument();
}

// Replacing by node differs from setAttribute: the old node is taken out and handed back, and the
// new one goes to the end. So "a=d,z=1" becomes "z=1,a=x".
TEST_F(ElementTest, SetAttributeNodeReplacesAndTakesOverTheDefault) {
    installDtd()->decls[u"e"].defaults = {{u"a", u"d"}};
    ElementHandle e = elem(u"e");
    e->setAttribute(S(u"z"), S(u"1"));
    AttrHandle x = doc->createAttribute(S(u"a"));
    x->setValue(S(u"x"));
    AttrHandle old = e->setAttributeNode(x);
    EXPECT_EQ(U(old->getValue()), u"d");
    EXPECT_TRUE(old->getOwnerElement().isNull());
    EXPECT_EQ(attrs(e.get()), u"z=1,a=x");
    // The new node inherits the mark that a default exists for this name. Without it, the removal
    // below would not bring a=d back.
    EXPECT_TRUE(x->getHasDefaultValue());
    e->removeAttribute(S(u"a"));
    EXPECT_EQ(attrs(e.get()), u"z=1,a=d");
}

// Removal goes by node identity and not by name, so e and f both get an attribute called a to tell
// the two apart.
TEST_F(ElementTest, RemoveAttributeNodeRemovesExactlyThatNode) {
    installDtd()->decls[u"e"].defaults = {{u"d", u"dv"}};
    ElementHandle e = elem(u"e");
    ElementHandle f = elem(u"f");
    e->setAttribute(S(u"a"), S(u"mine"));
    f->setAttribute(S(u"a"), S(u"theirs"));
    AttrHandle theirs = f->getAttributeNode(S(u"a"));
    AttrHandle none;
    ElementHandle bare = elem(u"bare");
    ElementHandle locked = elem(u"l");
    // The attribute is set before the lock, since setAttribute is refused on a read-only element.
    locked->setAttribute(S(u"a"), S(u"v"));
    AttrHandle lockedAttr = locked->getAttributeNode(S(u"a"));
    locked->setReadOnly(true);
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    const Case cases[] = {
        {"read-only beats null", [&] { locked->removeAttributeNode(none); }, 7},
        {"null", [&] { e->removeAttributeNode(none); }, 8},
        {"no map", [&] { bare->removeAttributeNode(theirs); }, 8},
        {"another element's attribute of the same name", [&] { e->removeAttributeNode(theirs); },
         8},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
    // The refused calls must leave both maps untouched; a removal by name would have taken a=mine
    // from e.
    EXPECT_EQ(attrs(e.get()), u"d=dv,a=mine");
    EXPECT_EQ(attrs(f.get()), u"a=theirs");
    AttrHandle mine = e->getAttributeNode(S(u"a"));
    EXPECT_EQ(e->removeAttributeNode(mine), mine);
    EXPECT_TRUE(mine->getOwnerElement().isNull());
    // A defaulted attribute is put back with its default.
    AttrHandle d = e->getAttributeNode(S(u"d"));
    EXPECT_EQ(e->removeAttributeNode(d), d);
    EXPECT_EQ(attrs(e.get()), u"d=dv");
    // The strings alone cannot show a replacement, since both nodes read d=dv. Comparing handles
    // proves that a new node was made and the removed one was not put back.
    EXPECT_NE(e->getAttributeNode(S(u"d")), d);
    EXPECT_FALSE(e->getAttributeNode(S(u"d"))->getSpecified());
}

// Code 5 is for a character that cannot start a name, 14 for a name that breaks the namespace
// rules. A locked element answers 7 before either is looked at.
TEST_F(ElementTest, SetAttributeNSChecks) {
    ElementHandle e = elem(u"e");
    ElementHandle locked = elem(u"l");
    locked->setReadOnly(true);
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    const Case cases[] = {
        {"read-only beats a bad name", [&] { locked->setAttributeNS(S(u"u"), S(u"1"), S(u"v")); },
         7},
        {"starts with a digit", [&] { e->setAttributeNS(S(u"u"), S(u"1a"), S(u"v")); }, 5},
        {"two colons", [&] { e->setAttributeNS(S(u"u"), S(u"a:b:c"), S(u"v")); }, 14},
        {"leading colon", [&] { e->setAttributeNS(S(u"u"), S(u":a"), S(u"v")); }, 14},
        {"trailing colon", [&] { e->setAttributeNS(S(u"u"), S(u"a:"), S(u"v")); }, 14},
        {"xml prefix, other namespace", [&] { e->setAttributeNS(S(u"u"), S(u"xml:a"), S(u"v")); },
         14},
        {"the name xmlns, other namespace",
         [&] { e->setAttributeNS(S(u"u"), S(u"xmlns"), S(u"v")); }, 14},
        {"prefixed name, null namespace",
         [&] { e->setAttributeNS(CVovidString(), S(u"p:a"), S(u"v")); }, 0},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
    // The accepted row is the one that leaves an attribute behind; a refused call must not have
    // stored a half-made one.
    EXPECT_EQ(attrs(e.get()), u"p:a=v");
}

// The key here is the pair of namespace and local name, so the prefix may change freely and two
// attributes may share a qualified name.
TEST_F(ElementTest, NamespaceFormsMatchByNamespaceAndLocalName) {
    ElementHandle e = elem(u"e");
    e->setAttributeNS(S(u"u1"), S(u"p:a"), S(u"one"));
    // Held so that a later comparison can tell a renamed node from a new one with the same key.
    AttrHandle first = e->getAttributeNodeNS(S(u"u1"), S(u"a"));
    // Same namespace and local name: the same node, renamed, new value.
    e->setAttributeNS(S(u"u1"), S(u"q:a"), S(u"uno"));
    EXPECT_EQ(e->getAttributeNodeNS(S(u"u1"), S(u"a")), first);
    EXPECT_EQ(attrs(e.get()), u"q:a=uno");
    // Same qualified name in another namespace: a second attribute.
    e->setAttributeNS(S(u"u2"), S(u"q:a"), S(u"two"));
    EXPECT_EQ(attrs(e.get()), u"q:a=uno,q:a=two");
    EXPECT_EQ(U(e->getAttributeNS(S(u"u1"), S(u"a"))), u"uno");
    EXPECT_EQ(U(e->getAttributeNS(S(u"u2"), S(u"a"))), u"two");
    AttrHandle third = doc->createAttributeNS(S(u"u3"), S(u"q:a"));
    third->setValue(S(u"three"));
    // The qualified name q:a is already present twice, but u3 with a is a new pair, so nothing is
    // displaced and null is returned.
    EXPECT_TRUE(e->setAttributeNodeNS(third).isNull());
    EXPECT_EQ(attrs(e.get()), u"q:a=uno,q:a=two,q:a=three");
    // The prefix differs, yet u2 with a matches the attribute written as q:a=two. That node is
    // returned and the new one, whose value is still empty, goes to the end of the map.
    AttrHandle again = doc->createAttributeNS(S(u"u2"), S(u"r:a"));
    AttrHandle replaced = e->setAttributeNodeNS(again);
    EXPECT_EQ(U(replaced->getValue()), u"two");
    EXPECT_EQ(attrs(e.get()), u"q:a=uno,q:a=three,r:a=");
    e->removeAttributeNS(S(u"u1"), S(u"a"));
    // An unknown namespace is a silent no-op, so the next check sees just the removal of u1.
    e->removeAttributeNS(S(u"nowhere"), S(u"a"));
    EXPECT_EQ(attrs(e.get()), u"q:a=three,r:a=");
    EXPECT_TRUE(e->hasAttributeNS(S(u"u3"), S(u"a")));
}

// The attribute is matched against the DTD by its name, although it was made with a namespace. The
// default that returns carries the removed node's namespace u but has the declared value.
TEST_F(ElementTest, RemoveAttributeNSPutsTheDefaultBack) {
    installDtd()->decls[u"e"].defaults = {{u"a", u"d"}};
    ElementHandle e = elem(u"e");
    AttrHandle a = doc->createAttributeNS(S(u"u"), S(u"a"));
    a->setValue(S(u"v"));
    e->setAttributeNode(a);  // takes over the default of the same name
    e->removeAttributeNS(S(u"u"), S(u"a"));
    EXPECT_EQ(attrs(e.get()), u"a=d");
    EXPECT_EQ(U(e->getAttributeNode(S(u"a"))->getNamespaceURI()), u"u");
    EXPECT_FALSE(e->getAttributeNode(S(u"a"))->getSpecified());
}

TEST_F(ElementTest, ChildKinds) {
    ElementHandle e = elem(u"e");
    struct Case {
        const char* what;
        std::function<Node()> make;
        int expected;
    };
    // Each row builds its node when it runs, so a refused node cannot affect a later row.
    const Case cases[] = {
        {"attribute", [&] { return Node(doc->createAttribute(S(u"a"))); }, 3},
        {"document", [&] { return Node(doc); }, 3},
        {"document type", [&] { return Node(doc->createDocumentTypeByBuilder(S(u"d"))); }, 3},
        {"fragment holding an attribute",
         [&] {
             // The unchecked append gets an attribute into the fragment. The element must
             // therefore inspect the fragment's children and not just the fragment's own type.
             DocumentFragmentHandle f = doc->createDocumentFragment();
             Node a = doc->createAttribute(S(u"a"));
             f->appendChildNoCheck(a);
             return Node(f);
         },
         3},
        {"processing instruction",
         [&] { return Node(doc->createProcessingInstruction(S(u"pi"), S(u""))); }, 0},
        {"entity reference", [&] { return Node(doc->createEntityReference(S(u"r"))); }, 0},
    };
    for (const auto& k : cases) {
        Node n = k.make();
        EXPECT_EQ(CodeOf([&] { e->appendChild(n); }), k.expected) << k.what;
        // A refused document type has no parent, so it is parked under the document's trash node.
        if (n->getNodeType() == CWynNode::DOCUMENT_TYPE_NODE) doc->trash().appendChildP(n.get());
    }
    DocumentFragmentHandle f = doc->createDocumentFragment();
    append(f, text(u"t"));
    append(f, elem(u"x"));
    append(e, f);
    // The two accepted rows left pi and r in place. The fragment's children then follow them in
    // their own order, moved and not copied, which leaves the fragment empty.
    EXPECT_EQ(names(e.get()), u"pi,r,t,x");
    EXPECT_FALSE(f->hasChildNodes());
    Node self(e);
    EXPECT_EQ(CodeOf([&] { e->appendChild(self); }), 3);
}

// Adjacent text is merged and empty text dropped: a and b become ab, while c and the empty piece
// become c. The element x keeps the two runs apart.
TEST_F(ElementTest, NormalizeAlsoNormalizesAttributes) {
    ElementHandle e = elem(u"e");
    append(e, text(u"a"));
    append(e, text(u"b"));
    append(e, elem(u"x"));
    append(e, text(u"c"));
    append(e, text(u""));
    AttrHandle a = doc->createAttribute(S(u"a"));
    append(a, text(u"1"));
    append(a, text(u"2"));
    e->setAttributeNode(a);
    e->normalize();
    EXPECT_EQ(names(e.get()), u"ab,x,c");
    EXPECT_EQ(a->getLength(), 1u);
    EXPECT_EQ(U(a->getValue()), u"12");
}

// The element searched from is itself named a but is not counted. The hits for a are the direct
// child and the one inside b; the star adds b and makes three.
TEST_F(ElementTest, SearchesListDescendantsOnly) {
    ElementHandle e = elem(u"a");
    append(e, elem(u"a"));
    ElementHandle b = elem(u"b");
    append(e, b);
    append(b, elem(u"a"));
    NodeListHandle list = e->getElementsByTagName(S(u"a"));
    EXPECT_EQ(list->getLength(), 2u);
    EXPECT_EQ(e->getElementsByTagName(S(u"*"))->getLength(), 3u);
}

TEST_F(ElementTest, CloneNodeCopiesNameNamespaceAttributesAndOptionallyChildren) {
    // The declaration is looked up by the qualified name, prefix included.
    installDtd()->decls[u"p:e"].defaults = {{u"d", u"dv"}};
    ElementHandle e = doc->createElementNS(S(u"urn:e"), S(u"p:e"));
    e->setAttributeNS(S(u"urn:a"), S(u"q:a"), S(u"v"));
    append(e, text(u"t"));
    // The source gets a parent so that the null parent of the copy means something.
    append(doc, e);

    Node shallow = e->cloneNode(false);
    // This is a borrowed pointer; the shallow handle must live as long as it is used.
    auto* s = static_cast<CWynElement*>(shallow.get());
    EXPECT_TRUE(s->getParentNode().isNull());
    EXPECT_FALSE(s->hasChildNodes());
    EXPECT_EQ(U(s->getNamespaceURI()), u"urn:e");
    EXPECT_EQ(attrs(s), u"d=dv,q:a=v");
    // The public copy turns a default into a specified attribute, while cloneNodeP below keeps it
    // unspecified and still marked as having a default.
    EXPECT_TRUE(s->getAttributeNode(S(u"d"))->getSpecified());
    EXPECT_EQ(U(s->getAttributeNS(S(u"urn:a"), S(u"a"))), u"v");
    EXPECT_EQ(names(static_cast<CWynElement*>(e->cloneNode(true).get())), u"t");

    // The builder-side copy keeps the attributes' namespaces and DTD marks.
    CWynNode* raw = e->cloneNodeP(true);
    // The handle takes a share in the raw node, so it stays alive for the checks and is released
    // at the end.
    Node held(raw);
    auto* r = static_cast<CWynElement*>(raw);
    EXPECT_EQ(raw->getRoot(), nullptr);
    EXPECT_EQ(attrs(r), u"d=dv,q:a=v");
    EXPECT_EQ(U(r->getAttributeNS(S(u"urn:a"), S(u"a"))), u"v");
    AttrHandle d = r->getAttributeNode(S(u"d"));
    EXPECT_FALSE(d->getSpecified());
    EXPECT_TRUE(d->getHasDefaultValue());
    EXPECT_EQ(names(r), u"t");
}

}  // namespace
}  // namespace domtest
