// The attribute list's reads and look-ups, and the messages of the exception types.
#include "eventcom/saxtypes.h"

#include "sax_test_support.h"

namespace saxtest {
namespace {

// Pins the answers of the attribute list and the exception types without running a parse. The list
// is filled by hand through add, then read by position and searched by qualified name or by URI
// with local name; a miss gives -1 from getIndex and an empty string from the other reads. The
// exceptions are built from an HRESULT, from a DOM exception with or without a message, and with
// ids and a position.
TEST(SAXAttributeList, EmptyListAnswersNothing) {
    CSAXAttributeList list;
    EXPECT_EQ(list.getLength(), 0);
    // 0xFFFFFFFF is -1 seen as unsigned, so a failed getIndex result passed straight on must also
    // read as empty.
    for (unsigned i : {0u, 1u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(list.getURI(i).isEmpty());
        EXPECT_TRUE(list.getLocalName(i).isEmpty());
        EXPECT_TRUE(list.getQName(i).isEmpty());
        EXPECT_TRUE(list.getType(i).isEmpty());
        EXPECT_TRUE(list.getValue(i).isEmpty());
    }
    EXPECT_EQ(list.getIndex(S("a")), -1);
    EXPECT_EQ(list.getIndex(S(""), S("a")), -1);
    EXPECT_TRUE(list.getValue(S("a")).isEmpty());
    EXPECT_TRUE(list.getType(S("urn:x"), S("a")).isEmpty());
}

TEST(SAXAttributeList, LookupsFindTheFirstMatch) {
    CSAXAttributeList list;
    list.add(CVovidString(), S("a"), S("a"), S("CDATA"), S("1"));
    list.add(S("urn:p"), S("p:b"), S("p:b"), S("ID"), S("2"));
    list.add(S("urn:q"), S("q:b"), S("q:b"), S("NMTOKEN"), S("3"));
    // Repeats urn:p with local part b and the qualified name a, so both kinds of look-up have a
    // second candidate: the pair must stop at 1, the name at 0.
    list.add(S("urn:p"), S("r:b"), S("a"), S("IDREF"), S("4"));
    EXPECT_EQ(list.getLength(), 4);
    const struct {
        const char* uri;
        const char* local;
        int index;
    } byName[] = {
        {"", "a", 0},          // the empty URI matches the null one
        {"urn:p", "b", 1},     // the local name is the part after the first colon
        {"urn:q", "b", 2},     //
        {"urn:p", "p:b", -1},  // a prefixed name is no local name
        {"urn:x", "b", -1},
    };
    for (const auto& c : byName)
        EXPECT_EQ(list.getIndex(S(c.uri), S(c.local)), c.index) << c.uri << " " << c.local;
    EXPECT_EQ(list.getIndex(S("a")), 0);  // two entries qualified "a": the first
    EXPECT_EQ(U8(list.getValue(S("a"))), "1");
    EXPECT_EQ(U8(list.getType(S("q:b"))), "NMTOKEN");
    EXPECT_EQ(U8(list.getValue(S("urn:p"), S("b"))), "2");
    EXPECT_EQ(U8(list.getType(S("urn:p"), S("b"))), "ID");
    EXPECT_EQ(U8(list.getLocalName(3)), "r:b");
    EXPECT_TRUE(list.getValue(static_cast<unsigned>(-1)).isEmpty());
    list.setURI(0, S("urn:z"));
    EXPECT_EQ(list.getIndex(S("urn:z"), S("a")), 0);
    list.clear();
    EXPECT_EQ(list.getLength(), 0);
}

TEST(SAXException, MessageFallsBackToTheLibraryText) {
    // Built from an HRESULT alone it holds no DOM exception, yet getException still answers one,
    // with the code 0x11FF.
    SAXException fromCode(static_cast<std::int32_t>(0x80004005));
    EXPECT_TRUE(fromCode.getMessage().isEmpty());
    EXPECT_TRUE(fromCode.hasHResult());
    EXPECT_FALSE(fromCode.hasException());
    EXPECT_EQ(fromCode.getException().WCode(), 0x11FF);

    CQnDOMException e(0x108B);
    SAXException noMessage(CVovidString(), e);
    EXPECT_EQ(U8(noMessage.getMessage()), U8(e.Description()));
    EXPECT_FALSE(noMessage.hasHResult());
    SAXException withMessage(S("own text"), e);
    EXPECT_EQ(U8(withMessage.getMessage()), "own text");
    EXPECT_EQ(withMessage.getException().WCode(), 0x108B);

    SAXParseException at(S("m"), e, S("pub"), S("sys"), 3, 7);
    // The copy is cut down to the base type: ids and position stay behind, the message must come
    // along.
    SAXException copy = at;
    EXPECT_EQ(U8(copy.getMessage()), "m");
    EXPECT_EQ(U8(at.getSystemId()), "sys");
    EXPECT_EQ(at.line, 3);
    EXPECT_EQ(at.column, 7);
}

}  // namespace
}  // namespace saxtest
