// The document: factories and their checks, the document's child rules,
// DTD defaults and IDs, searches, import, renaming, copies and heap sizes.
#include "test_support.h"

#include <iterator>
#include <string>

#include "markscan/chartype.h"
#include "xmltree/dommanager.h"

namespace domtest {
namespace {

// Exercises a document through its public calls and compares the code that CodeOf reports with the
// expected one, 0 standing for success. Most tests hold a table of closures that capture the
// fixture's shared document, so the document lives through the whole table and a case can see what
// earlier cases left. Two fixtures are used: one for general behaviour, and one whose helpers
// build child nodes and print the document's children as a string. Beside results, the tests watch
// pool counts, the trash that holds parentless nodes, and the allocator behind the storage. Second
// documents made by a test are ended with releaseDocument after the handles on their nodes are
// dropped.
const char16_t* const kXmlNs = u"http://www.w3.org/XML/1998/namespace";
const char16_t* const kXmlnsNs = u"http://www.w3.org/2000/xmlns/";

// An allocator that refuses everything (out-of-memory paths).
class RefusingAllocator final : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    // The count is a constant, not kept: the object lives on a test's stack and Release must not
    // delete it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t) override { return nullptr; }
    void* Realloc(void*, std::size_t) override { return nullptr; }
    // A block handed in here is simply dropped. Blocks that came from the real allocator must
    // therefore not be freed while this one is installed.
    void Free(void*) override {}
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

class DocumentTest : public DocTest {};

// Each case calls one factory and throws the returned handle away, so what counts is the code and
// that nothing stays alive afterwards.
TEST_F(DocumentTest, FactoryChecks) {
    struct Case {
        const char* what;
        std::function<void(CWynDocument*)> run;
        // 0 means accepted, 5 that the text is no Name, 14 that it is a Name but breaks the
        // namespace rules. The Name check wins when both fail: "1:a" starts with a digit and gives
        // 5, while "p:1" is a Name whose local part is bad and gives 14.
        int expected;
    };
    const Case cases[] = {
        {"element: empty name", [](CWynDocument* d) { d->createElement(S(u"")); }, 5},
        {"element: starts with a digit", [](CWynDocument* d) { d->createElement(S(u"1a")); }, 5},
        {"element: two colons are a Name", [](CWynDocument* d) { d->createElement(S(u"a:b:c")); },
         0},
        {"element: a colon may start a Name", [](CWynDocument* d) { d->createElement(S(u":a")); },
         0},
        {"element: name characters", [](CWynDocument* d) { d->createElement(S(u"_a-b.c9")); }, 0},
        {"element: a hyphen cannot start", [](CWynDocument* d) { d->createElement(S(u"-a")); }, 5},
        {"element: punctuation", [](CWynDocument* d) { d->createElement(S(u"a$b")); }, 5},
        {"element: letters beyond ASCII",
         [](CWynDocument* d) { d->createElement(S(u"caf\u00E9")); }, 0},
        {"element: a middle dot continues but cannot start",
         [](CWynDocument* d) { d->createElement(S(u"\u00B7a")); }, 5},
        {"elementNS: a colon at the end",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"p:")); }, 14},
        {"elementNS: a digit after the colon",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"p:1")); }, 14},
        {"elementNS: letters beyond ASCII on both sides",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"\u00E9:\u00FC")); }, 0},
        {"elementNS: two colons", [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"a:b:c")); },
         14},
        {"elementNS: not a Name beats the colon rule",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"1:a")); }, 5},
        {"elementNS: xml prefix, other namespace",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"xml:a")); }, 14},
        {"elementNS: xml prefix, null namespace",
         [](CWynDocument* d) { d->createElementNS(CVovidString(), S(u"xml:a")); }, 14},
        {"elementNS: xml prefix, xml namespace",
         [](CWynDocument* d) { d->createElementNS(S(kXmlNs), S(u"xml:a")); }, 0},
        {"elementNS: other prefix, empty namespace",
         [](CWynDocument* d) { d->createElementNS(S(u""), S(u"p:a")); }, 0},
        {"elementNS: the name xmlns",
         [](CWynDocument* d) { d->createElementNS(S(u"u"), S(u"xmlns")); }, 0},
        {"attributeNS: the name xmlns, other namespace",
         [](CWynDocument* d) { d->createAttributeNS(S(u"u"), S(u"xmlns")); }, 14},
        {"attributeNS: xmlns prefix, xmlns namespace",
         [](CWynDocument* d) { d->createAttributeNS(S(kXmlnsNs), S(u"xmlns:p")); }, 0},
        {"attribute: empty name", [](CWynDocument* d) { d->createAttribute(CVovidString()); }, 5},
        {"processing instruction: empty target",
         [](CWynDocument* d) { d->createProcessingInstruction(S(u""), S(u"x")); }, 5},
        {"processing instruction: bad target",
         [](CWynDocument* d) { d->createProcessingInstruction(S(u"a b"), S(u"x")); }, 5},
        {"entity reference: bad name", [](CWynDocument* d) { d->createEntityReference(S(u"-e")); },
         5},
        {"text, comment, CDATA take null data",
         [](CWynDocument* d) {
             // The returned nodes are temporaries that go at the end of each statement; any throw
             // among the three calls would make the whole case fail.
             d->createTextNode(CVovidString());
             d->createComment(CVovidString());
             d->createCDATASection(S(u""));
         },
         0},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf([&] { k.run(doc.get()); }), k.expected) << k.what;
    // Accepted elements were released with their handles and refused calls must not leave a
    // half-made one, so the pool's current block counts no live element. This has to come before
    // the next line, which keeps one.
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 0);
    // The prefix is kept although the namespace is empty. renameNode is stricter: the same
    // combination gives 14 there.
    ElementHandle e = doc->createElementNS(S(u""), S(u"p:a"));
    EXPECT_EQ(U(e->getNamespaceURI()), u"");
    EXPECT_EQ(U(e->getPrefix()), u"p");
}

// Every short name over units that matter to the rules (start, continue, colon,
// neither, beyond ASCII): the factories accept exactly what the parser's
// productions accept, as a Name and as a qualified name.
TEST_F(DocumentTest, NameChecksAgreeWithTheParser) {
    // Ten units: three ASCII letters or underscore that may start a name, then digit, hyphen and
    // dot that only continue it, the colon, a sign that is never allowed, an accented letter that
    // may start, and a middle dot that only continues.
    const char16_t units[] = {u'a', u'Z', u'_', u'1', u'-', u'.', u':', u'$', u'\u00E9', u'\u00B7'};
    const int k = static_cast<int>(std::size(units));
    std::u16string name;
    // Lengths 1 to 4 give 10 + 100 + 1000 + 10000 = 11110 names, each put through both factories.
    for (int length = 1; length <= 4; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i) combinations *= k;
        for (int c = 0; c < combinations; ++c) {
            name.clear();
            // Reads c as a number in base k, lowest digit first, so each c gives a different name
            // of this length. With length 2, c = 16 gives units[6] and then units[1], that is
            // ":Z": a Name but not a qualified name, so the factories must answer 0 and 14.
            for (int i = 0, rest = c; i < length; ++i, rest /= k) name += units[rest % k];
            const CVovidString s = S(name.c_str());
            const bool isName = CXmlStringType::isName(s);
            // isQName is asked only for text that is already a Name, which mirrors the order of
            // the codes: 5 comes before 14.
            const bool isQName = isName && CXmlStringType::isQName(s);
            ASSERT_EQ(CodeOf([&] { doc->createElement(s); }), isName ? 0 : 5) << U(s).size();
            // None of the units can spell the prefix xml, so the rule about reserved prefixes
            // never mixes into the expected code.
            ASSERT_EQ(CodeOf([&] { doc->createElementNS(S(u"u"), s); }),
                      !isName ? 5 : !isQName ? 14 : 0)
                << c << " of length " << length;
        }
    }
}

struct RuleCase {
    const char* what;
    int expected;
    const char* after;  // the document's children afterwards
};

// Builds the document's children from a short description: E element,
// T document type, C comment, P processing instruction.
class DocumentRules : public DocTest {
  public:
    // The name serves as element name, document type name, comment text or processing instruction
    // target, depending on the kind. A kind other than E, T or C falls through to a processing
    // instruction.
    Node make(char kind, const char16_t* name) {
        switch (kind) {
            case 'E':
                return doc->createElement(S(name));
            case 'T': {
                // The builder call returns a raw pointer. The handle takes hold of it first, then
                // the node is put into the document's trash, where it waits outside the child list
                // until a test inserts it.
                CWynDocumentType* dt = doc->createDocumentTypeByBuilder(S(name));
                Node h(dt);
                trashIt(dt);
                return h;
            }
            case 'C':
                return doc->createComment(S(name));
            default:
                return doc->createProcessingInstruction(S(name), S(u""));
        }
    }
    // A node in the trash has the trash as its internal parent, while getParentNode answers null
    // for it; later tests check both views.
    void trashIt(CWynNode* n) { doc->trash().appendChildP(n); }
    // Fills the fragment through appendChildNoCheck, so a case can hand the document a mixture
    // that the document itself must judge, such as two document types.
    Node fragment(std::initializer_list<Node> kids) {
        DocumentFragmentHandle f = doc->createDocumentFragment();
        for (const Node& k : kids) f->appendChildNoCheck(const_cast<Node&>(k));
        return f;
    }
    // Gives the children in order, joined by commas, as in "dt,root"; an empty document gives an
    // empty string.
    std::string layout() {
        std::string out;
        for (unsigned long i = 0; i < doc->getLength(); ++i) {
            CWynNode* c = doc->itemP(i);
            // Comments are shown by their text because they all share one node name; other kinds
            // are told apart by their name.
            std::u16string n = c->getNodeType() == CWynNode::COMMENT_NODE ? U(c->getNodeValue())
                                                                          : U(c->getNodeName());
            if (i) out += ",";
            // Narrows each UTF-16 unit to one char, so the names used with this helper have to be
            // ASCII.
            out += std::string(n.begin(), n.end());
        }
        return out;
    }
};

// The cases form one continuous story on a single document: the layout after one case is the
// starting point of the next, so they can't be reordered, removed or run alone without changing
// the expected strings that follow.
TEST_F(DocumentRules, ChildRulesOfTheDocument) {
    Node dt = make('T', u"dt");
    Node root = make('E', u"root");
    doc->appendChild(dt);
    doc->appendChild(root);
    ASSERT_EQ(layout(), "dt,root");
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
        const char* after;
    };
    const Case cases[] = {
        {"second element appended",
         [&] {
             Node e = make('E', u"x");
             doc->appendChild(e);
         },
         3, "dt,root"},
        {"second element inserted",
         [&] {
             Node e = make('E', u"x");
             doc->insertBefore(e, root);
         },
         3, "dt,root"},
        {"second document type",
         [&] {
             Node t = make('T', u"x");
             doc->appendChild(t);
         },
         7, "dt,root"},
        {"document type in place of itself",
         [&] {
             // Replacing the present document type is refused with 7 just like adding a second
             // one, although the number of document types would stay at one.
             Node t = make('T', u"x");
             doc->replaceChild(t, dt);
         },
         7, "dt,root"},
        {"attribute",
         [&] {
             Node a = doc->createAttribute(S(u"a"));
             doc->appendChild(a);
         },
         3, "dt,root"},
        {"text",
         [&] {
             Node t = doc->createTextNode(S(u"t"));
             doc->appendChild(t);
         },
         3, "dt,root"},
        {"null",
         [&] {
             Node n;
             doc->appendChild(n);
         },
         3, "dt,root"},
        {"element in place of a comment",
         [&] {
             Node c = make('C', u"c");
             // This append succeeds and stays, which is why the expected layout gains "c" even
             // though the case reports 3. The replace after it fails because the comment would
             // give way to a second element while root remains.
             doc->appendChild(c);
             Node e = make('E', u"x");
             doc->replaceChild(e, c);
         },
         3, "dt,root,c"},
        {"element in place of the document element",
         [&] {
             Node e = make('E', u"x");
             // Allowed because the element that leaves makes room for the new one. From here on
             // the document element is x and root is outside the document.
             doc->replaceChild(e, root);
         },
         0, "dt,x,c"},
        {"empty fragment",
         [&] {
             Node f = fragment({});
             doc->appendChild(f);
         },
         0, "dt,x,c"},
        {"fragment with a second element",
         [&] {
             // The comment alone would be welcome, but the fragment is taken whole or not at all:
             // the layout shows no "k" after the refusal.
             Node f = fragment({make('C', u"k"), make('E', u"y")});
             doc->appendChild(f);
         },
         3, "dt,x,c"},
        {"fragment with a document type appended",
         [&] {
             Node f = fragment({make('T', u"t2")});
             doc->appendChild(f);
         },
         3, "dt,x,c"},
        {"fragment with a document type in place of a comment",
         [&] {
             Node f = fragment({make('T', u"t2")});
             // At this point the last child is the comment c, so this asks to replace a comment,
             // and the answer is 7 where the plain append above gave 3.
             Node c = doc->getLastChild();
             doc->replaceChild(f, c);
         },
         7, "dt,x,c"},
        {"fragment with processing instruction and comment",
         [&] {
             Node f = fragment({make('P', u"pi"), make('C', u"k")});
             doc->appendChild(f);
         },
         0, "dt,x,c,pi,k"},
        {"document element moved within the document",
         [&] {
             // The element already in the document is not counted as a second one when it is
             // moved: "dt,x,c,pi,k" becomes "dt,c,pi,k,x".
             Node x = doc->getDocumentElement();
             doc->appendChild(x);
         },
         0, "dt,c,pi,k,x"},
        {"document type moved within the document",
         [&] {
             Node t = doc->getDoctype();
             doc->appendChild(t);
         },
         0, "c,pi,k,x,dt"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
        // Checked after refusals too, since a refused call must leave the children exactly as they
        // were.
        EXPECT_EQ(layout(), k.after) << k.what;
    }
}

// The element sits behind a comment in the fragment, so getDocumentElement has to find it as the
// second child.
TEST_F(DocumentRules, FragmentIntoEmptyDocument) {
    Node ok = fragment({make('C', u"k"), make('E', u"e")});
    doc->appendChild(ok);
    EXPECT_EQ(layout(), "k,e");
    EXPECT_EQ(U(doc->getDocumentElement()->getNodeName()), u"e");
}

// A document type inside an inserted fragment takes over from the present one, whereas a bare
// second document type is refused with 7 in the test above.
TEST_F(DocumentRules, FragmentWithDocumentTypeReplacesThePresentOneOnInsert) {
    doc->appendChild(make('T', u"old") = make('T', u"old"));
    Node root = make('E', u"root");
    doc->appendChild(root);
    Node f = fragment({make('C', u"k"), make('T', u"new")});
    // The handle is taken before the insert, so the node that gets replaced can still be examined
    // afterwards.
    Node old = doc->getDoctype();
    doc->insertBefore(f, root);
    EXPECT_EQ(layout(), "k,new,root");
    EXPECT_EQ(U(doc->getDoctype()->getNodeName()), u"new");
    // The replaced document type is not destroyed while a handle is left; it moves to the trash.
    EXPECT_EQ(old->getParentNodeP(), &doc->trash());
    // The reference child may be the document type that goes.
    Node present = doc->getDoctype();
    // Here the node that marks the place is also the node that has to leave. The new one must
    // still land between k and root.
    Node g = fragment({make('T', u"newer")});
    doc->insertBefore(g, present);
    EXPECT_EQ(layout(), "k,newer,root");
    EXPECT_TRUE(present->getParentNode().isNull());
}

// Every case puts an acceptable-looking document type into play and then a reason to refuse. The
// old document type must not be taken out before the whole fragment and the reference child have
// been checked.
TEST_F(DocumentRules, RefusedFragmentLeavesTheDocumentAsItWas) {
    Node old = make('T', u"old");
    doc->appendChild(old);
    Node root = make('E', u"root");
    doc->appendChild(root);
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    const Case cases[] = {
        {"a later child is an element",
         [&] {
             // The document type comes first and would be accepted by itself; the fault only shows
             // at the second child, after a naive loop would already have dropped "old".
             Node f = fragment({make('T', u"new"), make('E', u"e")});
             doc->insertBefore(f, root);
         },
         3},
        {"a later child is refused by kind",
         [&] {
             Node f = fragment({make('T', u"new"), doc->createTextNode(S(u"t"))});
             doc->insertBefore(f, root);
         },
         3},
        {"two document types",
         [&] {
             Node f = fragment({make('T', u"n1"), make('T', u"n2")});
             doc->insertBefore(f, root);
         },
         3},
        {"a reference child of another parent",
         [&] {
             // The fragment itself is fine in this case. Only the reference child is wrong, as it
             // is no child of the document, which gives 8.
             Node f = fragment({make('T', u"new")});
             Node stray = make('C', u"stray");
             doc->insertBefore(f, stray);
         },
         8},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
        EXPECT_EQ(layout(), "old,root") << k.what;
        // Compares the node itself, because the layout could not tell "old" from another document
        // type with the same name.
        EXPECT_EQ(doc->getDoctype(), old) << k.what;
    }
}

TEST_F(DocumentTest, DtdDefaultsOnNewElements) {
    FakeDtd* dtd = installDtd();
    // The name a is declared twice. The first default counts, so the element ends up with two
    // attributes and a has the value "d".
    dtd->decls[u"e"].defaults = {{u"a", u"d"}, {u"b", u"fixed"}, {u"a", u"second"}};
    ElementHandle e = elem(u"e");
    EXPECT_EQ(U(e->getAttribute(S(u"a"))), u"d");
    EXPECT_EQ(U(e->getAttribute(S(u"b"))), u"fixed");
    // A value that comes from the DTD is marked as not specified, which sets it apart from one set
    // by a caller.
    EXPECT_FALSE(e->getAttributeNode(S(u"a"))->getSpecified());
    EXPECT_EQ(e->attributeMap()->getLength(), 2u);
    EXPECT_FALSE(elem(u"other")->hasAttributes());
    // This factory bypasses the defaults even though e is declared; the namespace factory below
    // adds them.
    EXPECT_FALSE(doc->createElementNoAddDefaultAttr(S(u"e"))->hasAttributes());
    ElementHandle ns = doc->createElementNS(S(u"u"), S(u"e"));
    EXPECT_TRUE(ns->hasAttribute(S(u"b")));
}

// Adds the conditions for a match one by one on the same tree, so each null answer has a single
// cause: no DTD, then no declaration for item, then a declaration that names another attribute.
TEST_F(DocumentTest, GetElementByIdNeedsADeclaredIdAttribute) {
    ElementHandle root = elem(u"root");
    append(doc, root);
    ElementHandle a = elem(u"item");
    a->setAttribute(S(u"id"), S(u"x"));
    append(root, a);
    EXPECT_TRUE(doc->getElementById(S(u"x")).isNull());  // no DTD
    FakeDtd* dtd = installDtd();
    // The bare subscript is enough to declare root, with no defaults and no ID attributes.
    dtd->decls[u"root"];
    EXPECT_TRUE(doc->getElementById(S(u"x")).isNull());  // item not declared
    dtd->decls[u"item"].ids = {u"key"};
    EXPECT_TRUE(doc->getElementById(S(u"x")).isNull());  // id is not the ID attribute
    ElementHandle b = elem(u"item");
    b->setAttribute(S(u"key"), S(u"x"));
    // b lies inside a, while c is a later child of root. Both carry key="x"; the walk goes depth
    // first through root, a, b, c and so meets b first, though c is nearer to the root.
    append(a, b);
    ElementHandle c = elem(u"item");
    c->setAttribute(S(u"key"), S(u"x"));
    append(root, c);
    EXPECT_EQ(doc->getElementById(S(u"x")), b);  // first in document order
}

TEST_F(DocumentTest, ElementsByTagNameAreASnapshotInDocumentOrder) {
    EXPECT_EQ(doc->getElementsByTagName(S(u"*"))->getLength(), 0u);
    ElementHandle root = elem(u"r");
    append(doc, root);
    ElementHandle a = elem(u"a");
    append(root, a);
    append(a, elem(u"b"));
    append(root, elem(u"a"));
    // The tree is r(a(b), a) here, so "*" gives r, a, b, a. Item 2 being b shows that children
    // come before following siblings.
    NodeListHandle all = doc->getElementsByTagName(S(u"*"));
    NodeListHandle as = doc->getElementsByTagName(S(u"a"));
    // Added after both lists were made; they must still count 4 and 2.
    append(root, elem(u"a"));
    ASSERT_EQ(all->getLength(), 4u);
    EXPECT_EQ(U(all->item(0)->getNodeName()), u"r");
    EXPECT_EQ(U(all->item(2)->getNodeName()), u"b");
    EXPECT_EQ(as->getLength(), 2u);
    EXPECT_EQ(doc->getElementsByTagName(S(u"A"))->getLength(), 0u);
    ElementHandle n1 = doc->createElementNS(S(u"u"), S(u"p:a"));
    append(root, n1);
    EXPECT_EQ(doc->getElementsByTagNameNS(S(u"u"), S(u"a"))->getLength(), 1u);
    // Only p:a matches: the three plain a elements, made without a namespace call, have an empty
    // local name, so a search by local name misses them even with "*" as namespace.
    EXPECT_EQ(doc->getElementsByTagNameNS(S(u"*"), S(u"a"))->getLength(), 1u);
    // Level 1 elements have an empty local name and namespace.
    EXPECT_EQ(doc->getElementsByTagNameNS(S(u""), S(u""))->getLength(), 5u);
}

// A list owns its nodes, so an element that was taken out of the tree lives on until the list
// goes.
TEST_F(DocumentTest, ListedNodesStayValidAfterLeavingTheTree) {
    ElementHandle root = elem(u"r");
    append(doc, root);
    append(root, elem(u"e"));
    append(root, elem(u"e"));
    NodeListHandle list = doc->getElementsByTagName(S(u"e"));
    {
        Node first = root->getFirstChild();
        root->removeChild(first);
    }  // the last handle on the removed element goes; the list still holds it
    ASSERT_EQ(list->getLength(), 2u);
    EXPECT_EQ(U(list->item(0)->getNodeName()), u"e");
    EXPECT_TRUE(list->item(0)->getParentNode().isNull());
    EXPECT_EQ(list->item(1)->getParentNode(), root);
    list.release();  // and takes the removed element with it
    // While only the list held it, the removed element was kept in the trash; an empty trash shows
    // that releasing the list freed it.
    EXPECT_EQ(doc->trash().getLength(), 0u);
    EXPECT_EQ(names(root.get()), u"e");
}

TEST_F(DocumentTest, ImportNodeCopiesIntoThisDocument) {
    DocumentHandle src(new CWynDocument());
    // Gives the source a document type, so that the refusal case below passes a real node and not
    // null.
    src->setDoctype(DocumentTypeHandle(src->createDocumentTypeByBuilder(S(u"d"))));
    ElementHandle e = src->createElement(S(u"e"));
    e->setAttribute(S(u"a"), S(u"1"));
    Node t = src->createTextNode(S(u"t"));
    e->appendChild(t);
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    // All three refusals give 9, and none of them changes the importing document.
    const Case refusals[] = {
        {"null", [&] { doc->importNode(Node(), true); }, 9},
        {"a document", [&] { doc->importNode(Node(src), true); }, 9},
        {"a document type", [&] { doc->importNode(src->getDoctype(), true); }, 9},
    };
    for (const auto& k : refusals) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;

    Node copy = doc->importNode(e, true);
    EXPECT_EQ(copy->getOwnerDocumentP(), doc.get());
    EXPECT_EQ(copy->getFirstChild()->getOwnerDocumentP(), doc.get());
    EXPECT_EQ(U(static_cast<CWynElement*>(copy.get())->getAttribute(S(u"a"))), u"1");
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);  // taken from this document's storage
    append(doc, copy);
    AttrHandle attr = src->createAttribute(S(u"x"));
    attr->setValue(S(u"v"));
    // An attribute brings its value along even when the import is shallow, whereas the shallow
    // element import below comes without its child.
    Node ac = doc->importNode(attr, false);
    EXPECT_EQ(U(ac->getNodeValue()), u"v");
    EXPECT_TRUE(doc->importNode(e, false)->getFirstChild().isNull());
    // All handles on the source's nodes go before its release. The text read at the end then
    // proves that the copy shares nothing with the source document's storage.
    e = ElementHandle();
    t = Node();
    attr = AttrHandle();
    src->releaseDocument();
    src = DocumentHandle();
    EXPECT_EQ(U(doc->getDocumentElement()->getFirstChild()->getNodeValue()), u"t");
}

// The imported element gets the DTD's default for a in this document and then its own a. There
// must be one attribute left, with the given value and marked as specified.
TEST_F(DocumentTest, ImportedElementReplacesTheImportingDocumentsDefault) {
    FakeDtd* dtd = installDtd();
    dtd->decls[u"e"].defaults = {{u"a", u"default"}};
    DocumentHandle src(new CWynDocument());
    ElementHandle e = src->createElement(S(u"e"));
    e->setAttribute(S(u"a"), S(u"given"));
    Node copy = doc->importNode(e, true);
    auto* ce = static_cast<CWynElement*>(copy.get());
    EXPECT_EQ(ce->attributeMap()->getLength(), 1u);
    EXPECT_EQ(U(ce->getAttribute(S(u"a"))), u"given");
    EXPECT_TRUE(ce->getAttributeNode(S(u"a"))->getSpecified());
    e = ElementHandle();
    src->releaseDocument();
}

TEST_F(DocumentTest, RenameNode) {
    DocumentHandle other(new CWynDocument());
    Node foreign = other->createElement(S(u"f"));
    ElementHandle e = doc->createElementNS(S(u"u"), S(u"p:e"));
    Node en(e);
    Node ref = doc->createEntityReference(S(u"r"));
    struct Case {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    // Each refusal gives its own code: 4 for a node of another document, 7 for a read-only one, 5
    // for a bad Name, 14 for a namespace fault. The shared element must still be p:e after all of
    // them.
    const Case cases[] = {
        {"another document", [&] { doc->renameNode(foreign, S(u"u"), S(u"x")); }, 4},
        {"read-only node", [&] { doc->renameNode(ref, S(u"u"), S(u"x")); }, 7},
        {"not a Name", [&] { doc->renameNode(en, S(u"u"), S(u"1x")); }, 5},
        {"two colons", [&] { doc->renameNode(en, S(u"u"), S(u"a:b:c")); }, 14},
        {"prefix without namespace", [&] { doc->renameNode(en, S(u""), S(u"q:x")); }, 14},
        {"xml prefix with another namespace", [&] { doc->renameNode(en, S(u"u"), S(u"xml:x")); },
         14},
    };
    for (const auto& k : cases) EXPECT_EQ(CodeOf(k.run), k.expected) << k.what;
    EXPECT_EQ(U(e->getNodeName()), u"p:e");
    doc->renameNode(en, S(u"v"), S(u"q:x"));
    EXPECT_EQ(U(e->getNodeName()), u"q:x");
    EXPECT_EQ(U(e->getNamespaceURI()), u"v");
    // A null namespace is accepted when the name has no prefix, and it reads back as an empty
    // string.
    doc->renameNode(en, CVovidString(), S(u"y"));
    EXPECT_EQ(U(e->getNamespaceURI()), u"");
    EXPECT_EQ(U(e->getLocalName()), u"y");
    foreign = Node();
    other->releaseDocument();
}

TEST_F(DocumentTest, NamespaceRecordShortageFailsWithOutOfMemory) {
    // Without warm nodes the refusing allocator would already fail on the pool's first block. With
    // a block present for elements and one for attributes, the only allocation left to fail is the
    // one for the namespace record.
    ElementHandle warm = elem(u"warm");  // the element pool has a block now
    AttrHandle warmAttr = doc->createAttribute(S(u"w"));
    RefusingAllocator refusing;
    IMemBasis* saved = doc->storage().manager()->basis;
    doc->storage().manager()->basis = &refusing;
    EXPECT_EQ(CodeOf([&] { doc->createElementNS(S(u"urn:x"), S(u"e")); }), 0x1102);
    EXPECT_EQ(CodeOf([&] { doc->createAttributeNS(S(u"urn:x"), S(u"a")); }), 0x1102);
    EXPECT_EQ(CodeOf([&] { warm->setAttributeNS(S(u"urn:x"), S(u"a"), S(u"v")); }), 0x1102);
    // The failed call must not leave an attribute without its namespace on the element.
    EXPECT_FALSE(warm->hasAttributes());
    Node wn(warm);
    EXPECT_EQ(CodeOf([&] { doc->renameNode(wn, S(u"urn:x"), S(u"p:e")); }), 0x1102);
    // The rename failed as a whole: the old name is still in place, not a mix of old and new.
    EXPECT_EQ(U(warm->getNodeName()), u"warm");
    // Without a namespace URI no record is needed.
    EXPECT_EQ(CodeOf([&] { doc->createElementNS(S(u""), S(u"e")); }), 0);
    // Has to run before the local allocator goes out of scope, or the document would keep a
    // pointer to a dead object. The checks in between use EXPECT, since a failing ASSERT would
    // return early and skip this line.
    doc->storage().manager()->basis = saved;
    // Only warm is left: the refused element was given back, and the accepted one went with its
    // temporary handle.
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);
}

TEST_F(DocumentTest, CloneNodeCopiesOptionsAndOptionallyTheTree) {
    doc->loadOption1 = 1;
    doc->saveOption2 = 2;
    doc->contentType = S(u"text/xml");
    doc->xmlInfo().version = S(u"1.0");
    ElementHandle root = elem(u"root");
    append(doc, root);
    append(root, text(u"t"));
    root->setAttribute(S(u"a"), S(u"v"));

    // A shallow clone takes the options, content type and declaration data but no children.
    Node shallow = doc->cloneNode(false);
    auto* s = static_cast<CWynDocument*>(shallow.get());
    EXPECT_EQ(s->loadOption1, 1u);
    EXPECT_EQ(s->saveOption2, 2u);
    EXPECT_EQ(U(s->contentType), u"text/xml");
    EXPECT_EQ(U(s->xmlInfo().version), u"1.0");
    EXPECT_FALSE(s->hasChildNodes());
    s->releaseDocument();

    // 0x40000 is the smallest size this document accepts; one less is refused in the heap size
    // test.
    ASSERT_TRUE(doc->SetInitialHeapSizeForLoad(0x40000));
    Node deep = doc->cloneNode(true);
    auto* d = static_cast<CWynDocument*>(deep.get());
    EXPECT_EQ(d->loadHeapSize, 0x40000u);
    ElementHandle copyRoot = d->getDocumentElement();
    EXPECT_EQ(copyRoot->getOwnerDocumentP(), d);
    EXPECT_EQ(U(copyRoot->getAttribute(S(u"a"))), u"v");
    EXPECT_EQ(U(copyRoot->getFirstChild()->getNodeValue()), u"t");
    EXPECT_EQ(liveInCurrentBlock(PoolKind::Element), 1);  // the copies live in the clone
    // The clone takes over the heap size as well, so its storage runs on an allocator of its own
    // and not on the library's plain one.
    EXPECT_NE(d->storage().manager()->basis, g_pMemMngMalloc);
    // The handle on the clone's element is dropped before the clone is released.
    copyRoot = ElementHandle();
    d->releaseDocument();
}

TEST_F(DocumentTest, DeclarationRecordAccessors) {
    CWynDocumentXmlInfo& info = doc->xmlInfo();
    EXPECT_EQ(info.getDocument(), doc.get());
    // Name and type stay in step both ways: setting the name yields the type here, and setting the
    // type below yields the name.
    info.SetXmlEncoding(S(u"shift_jis"), CXmlEncoding::XML_BO_DEFAULT);
    EXPECT_EQ(U(info.GetXmlEncoding()), u"shift_jis");
    EXPECT_EQ(info.GetXmlEncodingType(), CXmlEncoding::XML_ENC_SHIFT_JIS);
    info.SetXmlEncodingType(CXmlEncoding::XML_ENC_UTF16LE);
    EXPECT_EQ(U(info.GetXmlEncoding()), U(CXmlEncoding(CXmlEncoding::XML_ENC_UTF16LE).getName()));
    for (const char16_t* s : {u"yes", u"no", u""}) {
        info.SetXmlStandaloneDecl(S(s));
        EXPECT_EQ(U(info.GetXmlStandaloneDecl()), s);
    }
    info.SetXmlVersion(S(u"1.1"));
    info.setDtdSystemId(S(u"r.dtd"));
    info.SetHasInternalDtd(true);
    EXPECT_EQ(U(info.GetXmlVersion()), u"1.1");
    EXPECT_EQ(U(info.getDtdSystemId()), u"r.dtd");
    EXPECT_TRUE(info.GetHasInternalDtd());
    // The table is read by position, so pinning entries 1 and 7 and the last one reveals an entry
    // that was added, lost or moved.
    EXPECT_EQ(U(g_xmlConstStrings[1]), u"1.0");
    EXPECT_EQ(U(g_xmlConstStrings[7]), u"http://www.w3.org/XML/1998/namespace");
    EXPECT_EQ(U(g_xmlConstStrings[kXmlConstStringCount - 1]), u"\r\n");
}

TEST_F(DocumentTest, HeapSizes) {
    IMemBasis* plain = doc->storage().manager()->basis;
    // 0x3FFFF is 262143, one below the accepted minimum. The refused call must leave the allocator
    // untouched.
    EXPECT_FALSE(doc->SetInitialHeapSizeForLoad(0x3FFFF));
    EXPECT_EQ(doc->storage().manager()->basis, plain);
    // No size while none is set (a caller passing on the default) keeps the
    // document's own memory, as the option set through the manager does.
    EXPECT_TRUE(doc->SetInitialHeapSizeForLoad(0));
    EXPECT_EQ(doc->storage().manager()->basis, plain);
    EXPECT_TRUE(CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_INITIAL_HEAPSIZE, 0));
    EXPECT_EQ(doc->storage().manager()->basis, plain);
    // The vector keeps this first text alive, and with it the block that is looked at again after
    // the allocator has changed.
    std::vector<Node> texts{text(u"old")};
    CWynNodeBlock* oldBlock = doc->storage().currentBlock(PoolKind::Text);
    EXPECT_EQ(oldBlock->allocator, plain);
    EXPECT_TRUE(doc->SetInitialHeapSizeForLoad(0x40000));
    EXPECT_EQ(doc->loadHeapSize, 0x40000u);
    IMemBasis* arena = doc->storage().manager()->basis;
    EXPECT_NE(arena, plain);
    // Blocks made from now on come from the arena; the old block keeps the
    // allocator it came from.
    for (int i = 0; i < 40; ++i) texts.push_back(text(u"x"));
    EXPECT_EQ(doc->storage().currentBlock(PoolKind::Text)->allocator, arena);
    EXPECT_EQ(oldBlock->allocator, plain);
    // The texts go before the size is set back, so none of these nodes is still held when the
    // arena is given up.
    texts.clear();
    // Zero means something else now: with a size set before, it brings back the library's plain
    // allocator, whereas earlier in the test it changed nothing.
    EXPECT_TRUE(doc->SetInitialHeapSizeForLoad(0));
    EXPECT_EQ(doc->storage().manager()->basis, g_pMemMngMalloc);
    EXPECT_TRUE(doc->SetInitialHeapSizeForSave(0x50000));
    EXPECT_EQ(doc->saveHeapSize, 0x50000u);
}

}  // namespace
}  // namespace domtest
