#include <gtest/gtest.h>

#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "markscan/library.h"
#include "test_util.h"

using namespace RAVAZ;
using test::codeOf;
using test::str;
using test::u16;

TEST(UriEscaping, EscapeAndUnescape) {
    struct Case {
        std::u16string plain, escaped;
    };
    const Case cases[] = {
        {u"a b", u"a%20b"},
        {u"%20", u"%2520"},
        {u"x#y", u"x%23y"},
        {u"[a]", u"[a]"},
        {u"\u00E9", u"%C3%A9"},
        {u"\u3042", u"%E3%81%82"},
        {u"\xD83D\xDE00", u"%F0%9F%98%80"},
        {u"", u""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(u16(CXmlUtility::toEscapedUri(str(k.plain))), k.escaped);
        EXPECT_EQ(u16(CXmlUtility::fromEscapedUri(str(k.escaped))), k.plain);
    }
    EXPECT_EQ(codeOf([] { CXmlUtility::toEscapedUri(str(u"a\xD800")); }), 0x1143);
    // Invalid escapes and malformed sequences give the text back unchanged.
    for (const char16_t* same : {u"100%", u"%2", u"%zz", u"%E3%81", u"%FE"})
        EXPECT_EQ(u16(CXmlUtility::fromEscapedUri(str(same))), same);
    EXPECT_EQ(u16(CXmlUtility::fromEscapedUri(str(u"%C0%80"))), std::u16string(1, 0));
    EXPECT_EQ(codeOf([] { CXmlUtility::fromEscapedUri(str(u"%F8%88%80%80%80")); }), 0x1143);
}

TEST(UriEscaping, PublicIdNormalisation) {
    EXPECT_EQ(u16(CXmlUtility::normalizeAsPubid(str(u"\t-//A//B  \nEN "))), u"-//A//B EN");
    EXPECT_EQ(u16(CXmlUtility::normalizeAsPubid(str(u"   "))), u"");
}

TEST(UriEscaping, LocalPathsOfSystemIds) {
    EXPECT_EQ(u16(toLocalFilePath(str(u"file:///dir/a.xml"))), u"/dir/a.xml");
    EXPECT_EQ(u16(toLocalFilePath(str(u"file://localhost/dir/a.xml"))), u"/dir/a.xml");
    EXPECT_EQ(u16(toLocalFilePath(str(u"file:dir/a.xml"))), u"dir/a.xml");
    EXPECT_EQ(u16(toLocalFilePath(str(u"/dir/a%20b.xml"))), u"/dir/a b.xml");
    EXPECT_EQ(u16(toLocalFilePath(str(u"file:"))), u"file:");
    for (const char16_t* bad : {u"file:/", u"file://", u"file:///"})
        EXPECT_EQ(codeOf([&] { toLocalFilePath(str(bad)); }), 0x1142);
    // An escape may not put a NUL or a separator into the path.
    for (const char16_t* bad : {u"a%00b.xml", u"..%2Fetc%2Fpasswd", u"a%5cb", u"a%C0%80b"})
        EXPECT_EQ(codeOf([&] { toLocalFilePath(str(bad)); }), 0x1142);
}

TEST(TextConversions, SystemCodePage) {
    EXPECT_EQ(NarrowText(str(u"abc")), "abc");
    EXPECT_EQ(NarrowText(str(u"\u3042")), "\x82\xA0");
    EXPECT_EQ(NewNarrowText(CVovidString()), nullptr);
    char* p = NewNarrowText(str(u"abc"));
    EXPECT_STREQ(p, "abc");
    delete[] p;
    CVovidString out = str(u"kept");
    WidenText("", out);
    EXPECT_EQ(u16(out), u"kept");
    WidenText("\x82\xA0", out);
    EXPECT_EQ(u16(out), u"\u3042");
    EXPECT_EQ(u16(g_parserStrings[1]), u"application/xml");
}
