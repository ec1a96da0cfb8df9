// Text, comment and CDATA section nodes.
#include <climits>

#include "test_support.h"

namespace domtest {
namespace {

// Checks editing, splitting and cloning of text, comment and CDATA nodes. CodeOf gives the number
// of a refused call, or 0: 1 for an offset past the end, 3 for an attempt to add a child, 7 for a
// read-only node. Most of the edits run from a table, each on a new text of five units.
class CharacterDataTest : public DocTest {};

TEST_F(CharacterDataTest, EditsOnFiveUnits) {
    struct Case {
        const char* what;
        std::function<void(CWynCharacterData*)> run;
        int expected;
        const char16_t* after;
    };
    // An offset equal to the length is valid and one more is not: 5 passes, 6 gives 1 and leaves
    // the text alone. Counts are cut to what is left: replacing from 1 with ULONG_MAX covers 5 - 1
    // = 4 units and gives "aX", although 1 + ULONG_MAX would wrap to 0.
    const Case cases[] = {
        {"insert at the end", [](CWynCharacterData* d) { d->insertData(5, S(u"XY")); }, 0,
         u"abcdeXY"},
        {"insert at the start", [](CWynCharacterData* d) { d->insertData(0, S(u"XY")); }, 0,
         u"XYabcde"},
        {"insert past the end", [](CWynCharacterData* d) { d->insertData(6, S(u"XY")); }, 1,
         u"abcde"},
        {"delete the middle", [](CWynCharacterData* d) { d->deleteData(1, 3); }, 0, u"ae"},
        {"delete with the largest count",
         [](CWynCharacterData* d) { d->deleteData(2, 0xFFFFFFFFul); }, 0, u"ab"},
        {"delete past the end", [](CWynCharacterData* d) { d->deleteData(6, 1); }, 1, u"abcde"},
        {"replace the middle", [](CWynCharacterData* d) { d->replaceData(1, 3, S(u"XY")); }, 0,
         u"aXYe"},
        {"replace at the end appends", [](CWynCharacterData* d) { d->replaceData(5, 2, S(u"XY")); },
         0, u"abcdeXY"},
        {"replace with a huge count",
         [](CWynCharacterData* d) { d->replaceData(1, ULONG_MAX, S(u"X")); }, 0, u"aX"},
        {"append", [](CWynCharacterData* d) { d->appendData(S(u"!")); }, 0, u"abcde!"},
    };
    for (const auto& k : cases) {
        TextHandle t = text(u"abcde");
        EXPECT_EQ(CodeOf([&] { k.run(t.get()); }), k.expected) << k.what;
        EXPECT_EQ(U(t->getData()), k.after) << k.what;
    }
    TextHandle t = text(u"abcde");
    EXPECT_EQ(U(t->substringData(5, 3)), u"");
    // The count is cut to the four units after offset 1.
    EXPECT_EQ(U(t->substringData(1, 100)), u"bcde");
    EXPECT_EQ(CodeOf([&] { t->substringData(6, 1); }), 1);
    EXPECT_EQ(t->getLength(), 5u);
    EXPECT_EQ(t->getChildNodesP()->getLength(), 0u);
}

TEST_F(CharacterDataTest, ReadOnlyWinsOverTheOffset) {
    EntityReferenceHandle ref = doc->createEntityReference(S(u"r"));
    Node t = text(u"abc");
    // Text below an entity reference is read-only, so the unchecked append is needed to put it
    // there. Offset 9 is also past the three units, yet 7 is reported.
    ref->appendChildNoCheck(t);
    auto* d = static_cast<CWynText*>(t.get());
    EXPECT_EQ(CodeOf([&] { d->insertData(9, S(u"x")); }), 7);
    EXPECT_EQ(CodeOf([&] { d->appendData(S(u"x")); }), 7);
    EXPECT_EQ(CodeOf([&] { d->splitText(9); }), 7);
    EXPECT_EQ(U(d->substringData(0, 1)), u"a");  // reading is allowed
    Node cd = doc->createCDATASection(S(u"abc"));
    ref->appendChildNoCheck(cd);
    auto* c = static_cast<CWynCDATASection*>(cd.get());
    EXPECT_EQ(CodeOf([&] { c->splitText(9); }), 1);  // the offset first for CDATA
    EXPECT_EQ(CodeOf([&] { c->splitText(1); }), 7);
    EXPECT_EQ(U(c->getData()), u"abc");
}

TEST_F(CharacterDataTest, SplitText) {
    ElementHandle e = elem(u"e");
    TextHandle t = text(u"hello");
    append(e, t);
    append(e, elem(u"after"));
    // The tail "llo" goes in right after its source at index 1, ahead of the element that
    // followed.
    Node tail = t->splitText(2);
    EXPECT_EQ(names(e.get()), u"he,llo,after");
    EXPECT_EQ(tail->getIndex(), 1u);
    TextHandle free = text(u"abc");
    // Splitting at the full length is allowed and gives an empty tail; as the source has no
    // parent, the tail has none either.
    Node rest = free->splitText(3);
    EXPECT_EQ(U(free->getData()), u"abc");
    EXPECT_EQ(U(rest->getNodeValue()), u"");
    EXPECT_TRUE(rest->getParentNode().isNull());
    CDATASectionHandle c = doc->createCDATASection(S(u"xy"));
    EXPECT_EQ(c->splitText(1)->getNodeType(), CWynNode::CDATA_SECTION_NODE);
}

TEST_F(CharacterDataTest, NoChildrenAndNames) {
    Node kinds[] = {Node(text(u"t")), Node(doc->createComment(S(u"c"))),
                    Node(doc->createCDATASection(S(u"d")))};
    const char16_t* names[] = {u"#text", u"#comment", u"#cdata-section"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(U(kinds[i]->getNodeName()), names[i]);
        Node none;
        // A null child is refused with the same code as a real one.
        EXPECT_EQ(CodeOf([&] { kinds[i]->appendChild(none); }), 3);
        Node t = text(u"x");
        EXPECT_EQ(CodeOf([&] { kinds[i]->insertBefore(t, Node()); }), 3);
        Node copy = kinds[i]->cloneNode(true);
        EXPECT_EQ(copy->getNodeType(), kinds[i]->getNodeType());
        EXPECT_EQ(U(copy->getNodeValue()), U(kinds[i]->getNodeValue()));
        EXPECT_FALSE(copy->hasChildNodes());
    }
}

}  // namespace
}  // namespace domtest
