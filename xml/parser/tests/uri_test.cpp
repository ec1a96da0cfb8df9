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

// A character that is not escaped stands for itself; only the escapes are
// the bytes of UTF-8. System ids of files whose names hold such characters
// unescaped keep them, and escaping what is left gives the URI a reference
// asks for.
TEST(UriEscaping, UnescapedCharactersStandForThemselves) {
    struct Case {
        std::u16string given, decoded, reescaped;
    };
    const Case cases[] = {
        {u"file:///x/Dätä o.xml", u"file:///x/Dätä o.xml", u"file:///x/D%C3%A4t%C3%A4%20o.xml"},
        {u"é.xml", u"é.xml", u"%C3%A9.xml"},
        {u"sub dir é/inc.xsl", u"sub dir é/inc.xsl", u"sub%20dir%20%C3%A9/inc.xsl"},
        {u"Données 😀/a%20b.xml", u"Données 😀/a b.xml", u"Donn%C3%A9es%20%F0%9F%98%80/a%20b.xml"},
        {u"\u3042%E3%81%82", u"\u3042\u3042", u"%E3%81%82%E3%81%82"},
        {u"ÿþ%C3%A9", u"ÿþé", u"%C3%BF%C3%BE%C3%A9"},
        {u"\xDC00x", u"\xDC00x", u"%ED%B0%80x"},  // a low surrogate alone is kept
    };
    for (const Case& c : cases) {
        const CVovidString decoded = CXmlUtility::fromEscapedUri(str(c.given));
        EXPECT_EQ(u16(decoded), c.decoded);
        EXPECT_EQ(u16(CXmlUtility::toEscapedUri(decoded)), c.reescaped);
        EXPECT_EQ(u16(CXmlUtility::fromEscapedUri(str(c.reescaped))), c.decoded);
    }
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
    for (const char16_t* bad : {u"file:/", u"file://", u"file:///", u"file://server/share/a.xml"})
        EXPECT_EQ(codeOf([&] { toLocalFilePath(str(bad)); }), 0x1142);
    // An escape may not put a NUL or a separator into the path.
    for (const char16_t* bad : {u"a%00b.xml", u"..%2Fetc%2Fpasswd", u"a%C0%80b"})
        EXPECT_EQ(codeOf([&] { toLocalFilePath(str(bad)); }), 0x1142);
    // A backslash separates nothing here: escaped, it is the file name's byte.
    EXPECT_EQ(u16(toLocalFilePath(str(u"file:///dir/a%5Cb.xml"))), u"/dir/a\\b.xml");
    EXPECT_EQ(u16(toLocalFilePath(str(u"a%5cb"))), u"a\\b");
    // An over-long form hides a NUL or a separator as well.
    for (const char16_t* bad : {u"..%C0%AFetc", u"a%E0%80%AFb"})
        EXPECT_EQ(codeOf([&] { toLocalFilePath(str(bad)); }), 0x1142);
    // Names with characters outside ASCII, escaped or not, become the bytes of
    // their UTF-8 form.
    struct Named {
        std::u16string id;
        std::string path;
    };
    const Named named[] = {
        {u"file:///x/Dätä o.xml", "/x/Dätä o.xml"},
        {u"file:///x/D%C3%A4t%C3%A4%20o.xml", "/x/Dätä o.xml"},
        {u"/t/é ü 日本/Über.xml", "/t/é ü 日本/Über.xml"},
        {u"file:///t/%E3%83%87%E3%83%BC%E3%82%BF%20dir/x/ö.xml", "/t/データ dir/x/ö.xml"},
        {u"file:///t/Données 😀/a.xml", "/t/Données 😀/a.xml"},
    };
    for (const Named& c : named) EXPECT_EQ(toLocalFilePathBytes(str(c.id)), c.path);
}

// A folder named in CP932 bytes (no UTF-8): its escapes name those bytes, whose second
// byte may be a backslash, "[" or "|", and a path of such bytes becomes a URI that names
// them, so the path comes back unchanged.
TEST(UriEscaping, NamesThatAreNoUtf8KeepTheirBytes) {
    struct Case {
        std::u16string uri;
        std::string path;
    } cases[] = {
        {u"file:///t/cp/%83%5C/a.xml", "/t/cp/\x83\x5C/a.xml"},
        {u"file:///t/cp/%81[/a.xml", "/t/cp/\x81\x5B/a.xml"},
        {u"file:///t/cp/%83%7C%20x/a.xml", "/t/cp/\x83\x7C x/a.xml"},
        {u"file:///t/%93%FA%96%7B%8C%EA/a.xml", "/t/\x93\xFA\x96\x7B\x8C\xEA/a.xml"},
        {u"file:///t/mixed%E6%97%A5%83%5C/a.xml", "/t/mixed\xE6\x97\xA5\x83\x5C/a.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toLocalFilePathBytes(str(c.uri)), c.path);
        EXPECT_EQ(u16(localPathUri(c.path)), c.uri);
        EXPECT_EQ(u16(CXmlUtility::toEscapedUriBytes(c.path)), c.uri.substr(7));
    }
    EXPECT_EQ(toLocalFilePathBytes(str(u"file:///t/cp/%81%5B/a.xml")), "/t/cp/\x81\x5B/a.xml");
    // An escape still may not put a NUL or a separator into the name.
    for (const char16_t* bad : {u"file:///t/%83%00/a.xml", u"file:///t/%83%2Fetc"})
        EXPECT_EQ(codeOf([&] { toLocalFilePathBytes(str(bad)); }), 0x1142);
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
