// Validity tests for DOM edits against the DTD of a loaded document.
#include "xmltree/validator.h"

#include <functional>

#include "test_support.h"
#include "xmltree/dommanager.h"

namespace domtest {
namespace {

// The code a test method returns for an edit the DTD allows. It is not zero, so a result has to be
// compared with it, while CodeOf gives 0 for a call that threw nothing.
constexpr unsigned short kValid = 0x11FF;

// The children of r stand without white space between them, so they are a, b, c and q at indexes 0
// to 3. Two IDs exist, i1 on the first a and c1 on c. Entity et is used in the content, while eu
// and eb are only declared. Neither fx nor k is written on an a, so both can come only from their
// defaults.
const char16_t kDoc[] =
    u"<!DOCTYPE r [\n"
    u"<!ELEMENT r (a, b, c*, q?, u?)>\n"
    u"<!ELEMENT q (a, b)>\n"
    u"<!ELEMENT a (#PCDATA|b|u)*>\n"
    u"<!ELEMENT b EMPTY>\n"
    u"<!ELEMENT c ANY>\n"
    u"<!ATTLIST a id ID #IMPLIED ref IDREF #IMPLIED req CDATA #REQUIRED\n"
    u"            fx CDATA #FIXED 'f' k (x|y) 'x' n NMTOKEN #IMPLIED>\n"
    u"<!ATTLIST c cid ID #IMPLIED>\n"
    u"<!ENTITY eb '<b/>'>\n"
    u"<!ENTITY et 'text'>\n"
    u"<!ENTITY eu 'more'>\n"
    u"]>\n"
    u"<r><a id='i1' req='1'>t&et;</a><b/><c cid='c1'/><q><a req='2'/><b/></q></r>";

class ValidatorTest : public ::testing::Test {
  protected:
    // The load options have to be set before LoadStringA, which reads the document under them, and
    // the validator comes after the load because its constructor throws when the document has no
    // DTD. The test that reloads edited documents also calls this directly, to get a fresh tree in
    // each round.
    void SetUp() override {
        doc = CWynDOMManager::CreateDocument();
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, 1);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION, 3);
        std::u16string text(kDoc);
        CVovidString t(g_pETC_MemMngMalloc, text.data(), text.size());
        ASSERT_EQ(CodeOf([&] { CWynDOMManager::LoadStringA(doc, t); }), 0);
        validator = std::make_unique<CWynDocumentValidator>(doc.get());
        r = doc->getDocumentElement();
        a = Child(r, 0);
        b = Child(r, 1);
        c = Child(r, 2);
        q = Child(r, 3);
    }
    // The validator was built on a raw pointer to the document and the handles refer to its nodes,
    // so all of them are dropped before the document is released.
    void TearDown() override {
        validator.reset();
        a = b = c = q = r = Node();
        CWynDOMManager::ReleaseDocument(doc);
    }
    // The index counts child nodes of every kind, not only elements. It finds the elements of kDoc
    // because no text stands between them.
    static Node Child(const Node& n, unsigned long i) { return Node(n->itemP(i)); }
    Node Element(const char16_t* name) { return doc->createElement(S(name)); }
    Node Text(const char16_t* data) { return doc->createTextNode(S(data)); }

    CWynDOMManager::DocumentRef doc;
    std::unique_ptr<CWynDocumentValidator> validator;
    Node r, a, b, c, q;
};

TEST_F(ValidatorTest, AttributeEdits) {
    struct Case {
        const char* what;
        // The call is stored and runs only in the loop below, so look-ups and new elements are
        // made when their case is reached, on the tree as it is then.
        std::function<unsigned short()> test;
        unsigned short code;
    } cases[] = {
        {"IDREF to an ID", [&] { return validator->testSetAttribute(a, S(u"ref"), S(u"c1")); },
         kValid},
        {"IDREF to no ID", [&] { return validator->testSetAttribute(a, S(u"ref"), S(u"zz")); },
         0x1213},
        {"the element's own ID again",
         [&] { return validator->testSetAttribute(a, S(u"id"), S(u"i1")); }, kValid},
        {"an ID another element carries",
         [&] { return validator->testSetAttribute(a, S(u"id"), S(u"c1")); }, 0x120F},
        {"an ID that is no Name",
         [&] { return validator->testSetAttribute(a, S(u"id"), S(u"1x")); }, 0x1210},
        {"#FIXED other value", [&] { return validator->testSetAttribute(a, S(u"fx"), S(u"g")); },
         0x121E},
        {"#FIXED value", [&] { return validator->testSetAttribute(a, S(u"fx"), S(u"f")); }, kValid},
        {"enumeration, normalised",
         [&] { return validator->testSetAttribute(a, S(u"k"), S(u" y ")); }, kValid},
        {"outside the enumeration",
         [&] { return validator->testSetAttribute(a, S(u"k"), S(u"z")); }, 0x121A},
        {"NMTOKEN with a space", [&] { return validator->testSetAttribute(a, S(u"n"), S(u"a b")); },
         0x1217},
        {"undeclared attribute", [&] { return validator->testSetAttribute(a, S(u"zz"), S(u"1")); },
         0x1209},
        {"element without attribute list",
         [&] { return validator->testSetAttribute(b, S(u"x"), S(u"1")); }, 0x1208},
        {"undeclared element",
         [&] { return validator->testSetAttribute(Element(u"z"), S(u"x"), S(u"1")); }, 0x1206},
        {"remove #REQUIRED", [&] { return validator->testRemoveAttribute(a, S(u"req")); }, 0x121C},
        {"remove #FIXED", [&] { return validator->testRemoveAttribute(a, S(u"fx")); }, kValid},
        {"remove what is not there, undeclared element",
         [&] { return validator->testRemoveAttribute(Element(u"z"), S(u"x")); }, kValid},
        {"value of an attribute node, against its owner",
         [&] {
             // The attribute node is the only link to the element here: the validator gets no
             // element and has to find the declaration through the owner. The cast is needed
             // because the fixture keeps its elements as plain Node handles.
             AttrHandle ref = static_cast<CWynElement*>(a.get())->getAttributeNode(S(u"req"));
             return validator->testSetAttrValue(ref, S(u"any text at all"));
         },
         kValid},
        {"empty value of a CDATA attribute node",
         [&] {
             // #REQUIRED asks for the attribute to be present and CDATA takes any text, so an
             // empty value passes. The IDREF case that follows shows that an empty value is not
             // acceptable for every type.
             AttrHandle ref = static_cast<CWynElement*>(a.get())->getAttributeNode(S(u"req"));
             return validator->testSetAttrValue(ref, S(u""));
         },
         kValid},
        {"empty value of an IDREF attribute node",
         [&] {
             AttrHandle ref = static_cast<CWynElement*>(a.get())->getAttributeNode(S(u"req"));
             ElementHandle owner = ref->getOwnerElement();
             // This is a real edit through the DOM, needed to get a ref node to test. It stays in
             // the tree, so cases placed after this one find ref='c1' on the element. The empty
             // value then gives 0x1214, not the 0x1213 of a proper name that no ID matches.
             owner->setAttribute(S(u"ref"), S(u"c1"));
             return validator->testSetAttrValue(owner->getAttributeNode(S(u"ref")), S(u""));
         },
         0x1214},
        {"value of an attribute node, #FIXED",
         [&] {
             // The document text does not write fx on this element; the node exists because the
             // load added the #FIXED default. A null node would give 0x1103 instead of the
             // expected code.
             AttrHandle fx = static_cast<CWynElement*>(a.get())->getAttributeNode(S(u"fx"));
             return validator->testSetAttrValue(fx, S(u"g"));
         },
         0x121E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.test(), c.code);
    }
}

// The IDs of elements that an entity brought in, with the reference kept in the tree, count as
// the validating load counted them.
TEST(ValidatorIds, ElementsInsideKeptEntityReferencesCount) {
    CWynDOMManager::DocumentRef doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, 1);
    // With 0 the load keeps &e; as a node of its own, so the element it brings in lies below the
    // reference and not directly under r.
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 0);
    // ID x occurs only in the replacement text of entity e, and y only on the element written out.
    // That element refers to itself, which keeps the document valid for the load.
    const std::u16string text =
        u"<!DOCTYPE r [<!ELEMENT r (#PCDATA|a)*><!ELEMENT a EMPTY>"
        u"<!ATTLIST a id ID #IMPLIED ref IDREF #IMPLIED><!ENTITY e \"<a id='x'/>\">]>"
        u"<r>&e;<a id='y' ref='y'/></r>";
    CVovidString t(g_pETC_MemMngMalloc, text.data(), text.size());
    ASSERT_EQ(CodeOf([&] { CWynDOMManager::LoadStringA(doc, t); }), 0);
    {
        // The block ends the life of the validator and the node handles before the document is
        // released.
        CWynDocumentValidator validator(doc.get());
        Node r = doc->getDocumentElement();
        // Had the load expanded the reference, x would sit on an ordinary child of r and the
        // checks below would pass without showing anything about kept references.
        ASSERT_EQ(r->itemP(0)->getNodeType(), CWynNode::ENTITY_REFERENCE_NODE);
        Node last(r->itemP(1));
        // The ID inside the reference has to count both ways: as a target, which makes ref='x'
        // valid, and as a name already taken, which makes id='x' a duplicate.
        EXPECT_EQ(validator.testSetAttribute(last, S(u"ref"), S(u"x")), kValid);
        EXPECT_EQ(validator.testSetAttribute(last, S(u"id"), S(u"x")), 0x120F);
    }
    CWynDOMManager::ReleaseDocument(doc);
}

// testAttributeValue gets a definition and a value but no element, so it cannot tell whose ID it
// is looking at. That is why i1 is a duplicate here, although testSetAttribute accepts it on the
// element that already carries it.
TEST_F(ValidatorTest, ValuesAgainstADefinitionOfTheTree) {
    CWynDtdTree* tree = doc->xmlInfo().getDtdTree()->getEditableTree();
    ASSERT_NE(tree, nullptr);
    CDtdNodeDeclElement ae = tree->getDeclElement(u"a");
    CDtdNodeAttribute ref = ae->findAttribute(S(u"ref")), id = ae->findAttribute(S(u"id"));
    CDtdNodeAttribute fx = ae->findAttribute(S(u"fx"));
    const struct {
        const char* what;
        // A reference to one of the handles above, which therefore have to outlive the table.
        const CDtdNodeAttribute& def;
        const char16_t* value;
        unsigned short code;
    } cases[] = {
        {"IDREF to an ID", ref, u"c1", kValid},
        {"IDREF to no ID", ref, u"zz", 0x1213},
        {"an ID carried already", id, u"i1", 0x120F},
        {"a new ID, not recorded", id, u"new", kValid},
        {"a new ID again", id, u"new", kValid},
        {"#FIXED other value", fx, u"g", 0x121E},
    };
    // The rows run in order on one validator. If testing the value "new" left a trace, its second
    // row would answer 0x120F.
    for (const auto& c : cases)
        EXPECT_EQ(validator->testAttributeValue(c.def, S(c.value)), c.code) << c.what;
    // An empty definition is reported by an exception, not by a returned code, so this call goes
    // through CodeOf.
    EXPECT_EQ(CodeOf([&] { validator->testAttributeValue(CDtdNodeAttribute(), S(u"v")); }), 0x1200);
}

// The codes tell where matching stops. Appending c to r gives a, b, c, q, c, and the model takes
// no c after q, so the answer is 0x1206. Inserting it before q gives a, b, c, c, q, which fits c*.
// Removing the b of q leaves only a, so the content ends while b is still due, and that is 0x1207.
TEST_F(ValidatorTest, ContentEdits) {
    struct Case {
        const char* what;
        std::function<unsigned short()> test;
        unsigned short code;
    } cases[] = {
        {"append c after c", [&] { return validator->testAppendChild(r, Element(u"c")); }, 0x1206},
        {"insert c before q", [&] { return validator->testInsertBefore(r, Element(u"c"), q); },
         kValid},
        {"insert b first", [&] { return validator->testInsertBefore(r, Element(u"b"), a); },
         0x1206},
        {"remove the optional q", [&] { return validator->testRemoveChild(r, q); }, kValid},
        {"remove b before c", [&] { return validator->testRemoveChild(r, b); }, 0x1206},
        {"remove q's last, required b", [&] { return validator->testRemoveChild(q, Child(q, 1)); },
         0x1207},
        {"replace b by c", [&] { return validator->testReplaceChild(r, Element(u"c"), b); },
         0x1206},
        {"replace c by c", [&] { return validator->testReplaceChild(r, Element(u"c"), c); },
         kValid},
        {"text in element content", [&] { return validator->testAppendChild(r, Text(u"x")); },
         0x120E},
        {"white space in element content",
         [&] { return validator->testInsertBefore(r, Text(u" \n"), b); }, kValid},
        {"text in mixed content", [&] { return validator->testAppendChild(a, Text(u"x")); },
         kValid},
        {"b in mixed content", [&] { return validator->testAppendChild(a, Element(u"b")); },
         kValid},
        {"c in mixed content", [&] { return validator->testAppendChild(a, Element(u"c")); },
         0x1206},
        {"text in EMPTY", [&] { return validator->testAppendChild(b, Text(u"x")); }, 0x120E},
        {"anything in ANY", [&] { return validator->testAppendChild(c, Element(u"q")); }, kValid},
    };
    // The loop variable hides the fixture's node c only inside the loop. The lambdas were written
    // outside it and still use the node.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.test(), c.code);
    }
    // A null parent makes the call throw, unlike a refused edit, whose code is returned.
    EXPECT_EQ(CodeOf([&] { validator->testAppendChild(Node(), Element(u"c")); }), 0x1103);
}

// What a content test answers is what a validating load of the edited document reports:
// each edit is made through the DOM whatever the answer, the document saved and loaded
// again with validation, and the load fails with the code the test gave (or loads when
// it answered valid). u is named by content models but not declared.
TEST_F(ValidatorTest, ContentAnswersAgreeWithAValidatingLoadOfTheResult) {
    struct Case {
        const char* what;
        // A letter, not a handle, because each round builds a new document and a handle stored in
        // the table would refer to the old one.
        char parent;  // r, a, b or c of the document
        // A factory for the same reason: it reads the fixture's doc when called, so the node
        // belongs to the document of the current round.
        std::function<Node()> child;
        unsigned short code;
    };
    // Some rows differ in one detail from a valid edit. A blank CDATA section is refused where a
    // blank text node is allowed, and u is refused after q although the model of r has a place for
    // it there. References are judged by what they stand for: eb brings an element, et and eu
    // bring text.
    const Case cases[] = {
        {"undeclared element in ANY", 'c', [&] { return Element(u"zz"); }, 0x1222},
        {"declared element in ANY", 'c', [&] { return Element(u"b"); }, kValid},
        {"comment in EMPTY", 'b', [&] { return Node(doc->createComment(S(u"n"))); },
         0x120E},
        {"processing instruction in EMPTY", 'b',
         [&] { return Node(doc->createProcessingInstruction(S(u"p"), S(u"d"))); }, 0x120E},
        {"CDATA section in element content", 'r',
         [&] { return Node(doc->createCDATASection(S(u"x"))); }, 0x120E},
        {"blank CDATA section in element content", 'r',
         [&] { return Node(doc->createCDATASection(S(u" "))); }, 0x120E},
        {"comment in element content", 'r',
         [&] { return Node(doc->createComment(S(u"n"))); }, kValid},
        {"processing instruction in mixed content", 'a',
         [&] { return Node(doc->createProcessingInstruction(S(u"p"), S(u"d"))); }, kValid},
        {"CDATA section in mixed content", 'a',
         [&] { return Node(doc->createCDATASection(S(u"x"))); }, kValid},
        {"undeclared element a mixed model names", 'a',
         [&] { return Element(u"u"); }, 0x1206},
        {"undeclared element an element model names", 'r',
         [&] { return Element(u"u"); }, 0x1206},
        {"reference to an element in ANY", 'c',
         [&] { return Node(doc->createEntityReference(S(u"eb"))); }, kValid},
        {"reference to text in element content", 'r',
         [&] { return Node(doc->createEntityReference(S(u"et"))); }, 0x120E},
        {"reference to text the document never expanded", 'r',
         [&] { return Node(doc->createEntityReference(S(u"eu"))); }, 0x120E},
        {"reference in EMPTY", 'b',
         [&] { return Node(doc->createEntityReference(S(u"eb"))); }, 0x120E},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The previous round appended its child to the tree, so the document is thrown away and
        // loaded anew before the next question.
        TearDown();
        SetUp();
        Node parent = k.parent == 'r' ? r : k.parent == 'a' ? a : k.parent == 'b' ? b : c;
        Node child = k.child();
        // Asked before the edit, since the answer is about the tree without the child. A wrong
        // answer ends the test here, before the reload is compared.
        ASSERT_EQ(validator->testAppendChild(parent, child), k.code);
        parent->appendChild(child);
        CStringBuffer buffer(nullptr);
        // Saving the document node, not the root element, writes the DOCTYPE too, which the second
        // load needs in order to validate.
        Node whole(doc);
        ASSERT_TRUE(CWynDOMManager::SaveString(whole, buffer));
        std::u16string saved = U(buffer.mergeStringBuffer());
        CWynDOMManager::DocumentRef again = CWynDOMManager::CreateDocument();
        CWynDOMManager::SetLoadOption(again, CDOMManager::ENUM_LOAD_VALIDATION, 1);
        CVovidString t(g_pETC_MemMngMalloc, saved.data(), saved.size());
        const int reload = CodeOf([&] { CWynDOMManager::LoadStringA(again, t); });
        // A load that succeeds throws nothing and gives 0, so the valid code has to be mapped
        // before the comparison.
        EXPECT_EQ(reload, k.code == kValid ? 0 : k.code);
        CWynDOMManager::ReleaseDocument(again);
    }
}

// A null attribute node is no attribute to test; the DOM's own check lets it through, as
// setAttributeNode does nothing with it.
TEST_F(ValidatorTest, NullAttributeNodes) {
    AttrHandle none;
    EXPECT_EQ(CodeOf([&] { static_cast<CWynElement*>(a.get())->checkSetAttributeNode(none); }), 0);
    // Setting a null node gives 0x1103, returned by the test form and thrown by the editing form
    // below. Removing one throws 8 in both forms.
    EXPECT_EQ(validator->testSetAttributeNode(a, none), 0x1103);
    Node ra = a;
    EXPECT_EQ(CodeOf([&] { validator->validSetAttributeNode(ra, none); }), 0x1103);
    EXPECT_EQ(CodeOf([&] { validator->testRemoveAttributeNode(a, none); }), 8);
    EXPECT_EQ(CodeOf([&] { validator->validRemoveAttributeNode(ra, none); }), 8);
    EXPECT_EQ(validator->testSetAttrValue(none, S(u"v")), 0x1103);
}

TEST_F(ValidatorTest, ValidEditsChangeNothingWhenRefused) {
    Node ra = a;
    // The editing form throws the code the test form would return, and the check after it shows
    // that the attribute was not added before the refusal.
    EXPECT_EQ(CodeOf([&] { validator->validSetAttribute(ra, S(u"ref"), S(u"zz")); }), 0x1213);
    EXPECT_FALSE(static_cast<CWynElement*>(a.get())->hasAttribute(S(u"ref")));
    validator->validSetAttribute(ra, S(u"ref"), S(u"c1"));
    EXPECT_EQ(U(static_cast<CWynElement*>(a.get())->getAttribute(S(u"ref"))), u"c1");
    Node rr = r, rb = b;
    EXPECT_EQ(CodeOf([&] { validator->validRemoveChild(rr, rb); }), 0x1206);
    // Still a, b, c and q after the refused removal. Only the valid removal of q brings the count
    // to 3.
    EXPECT_EQ(r->getLength(), 4u);
    Node rq = q;
    validator->validRemoveChild(rr, rq);
    EXPECT_EQ(r->getLength(), 3u);
    // A document without a DTD has nothing to test against.
    CWynDOMManager::DocumentRef plain = CWynDOMManager::CreateDocument();
    EXPECT_EQ(CodeOf([&] { CWynDocumentValidator v(plain.get()); }), 0x1104);
    CWynDOMManager::ReleaseDocument(plain);
}

}  // namespace
}  // namespace domtest
