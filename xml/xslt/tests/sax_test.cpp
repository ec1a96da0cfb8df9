// The SAX-style types, the parser driver's URIs, and name resolution at elements.
#include "test_support.h"

namespace RAVAZ::test {
namespace {

CVovidString s(const char* t) {
    return vs(std::string(t));
}

TEST(AttributeList, LooksUpTheFirstEntryAndAnswersEmptyForBadIndexes) {
    AttributeList list;
    list.addAttribute(s("a"), s("CDATA"), s("1"));
    list.addAttribute(s("a"), s("ID"), s("2"));
    EXPECT_EQ(narrow(list.getValue(-1)), "");
    EXPECT_EQ(narrow(list.getValue(2)), "");
    list.resetAttribute(s("a"), s("NMTOKEN"), s("3"));
    EXPECT_EQ(narrow(list.getValue(0)), "3");
    EXPECT_EQ(narrow(list.getType(1)), "ID");
    AttributeList copy = list;
    list.removeAttribute(s("a"));
    EXPECT_EQ(narrow(list.getValue(s("a"))), "2");
    EXPECT_EQ(copy.getLength(), 2);
    list.removeAttribute(s("none"));
    EXPECT_EQ(list.getLength(), 1);
    list.resetAttribute(s("b"), s("CDATA"), s("4"));
    EXPECT_EQ(narrow(list.getName(1)), "b");

    NamespaceDeclList ns;
    ns.addNamespaceDecl(s(""), s("urn:d"));
    ns.resetNamespaceDecl(s("p"), s("urn:p"));
    EXPECT_EQ(narrow(ns.getNamespaceUri(s("p"))), "urn:p");
    EXPECT_EQ(narrow(ns.getPrefix(5)), "");
    ns.removeNamespaceDecl(s(""));
    EXPECT_EQ(ns.getLength(), 1);
}

TEST(ModifiedSAXParser, RefusesToParseWithoutAHandler) {
    ModifiedSAXParser parser;
    try {
        parser.parse(s("/tmp/x.xml"));
        FAIL();
    } catch (const ModifiedSAXParseException& e) {
        EXPECT_EQ(narrow(e.getMessage()), "Handler must be set before calling parse() method.");
    }
    CVovidString text = s("<r/>");
    ModifiedInputSource source(&text);
    EXPECT_THROW(parser.parse(&source), ModifiedSAXParseException);
}

TEST(ModifiedSAXParser, MakesFileUrisOfPaths) {
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("/dir/a b.xml"))), "file:///dir/a%20b.xml");
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("/dir/a%20b#1.xml"))),
              "file:///dir/a%2520b%231.xml");
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("http://h/a%20b.xml"))),
              "http://h/a%20b.xml");
    const std::string relative = narrow(ModifiedSAXParser::toEscapedURI(s("rel/a.xml")));
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
    EXPECT_NE(relative.find("/rel/a.xml"), std::string::npos);
    EXPECT_TRUE(ModifiedInputSource::isAbsolute(s("/a.xml")));
    EXPECT_TRUE(ModifiedInputSource::isAbsolute(s("file:///a.xml")));
    EXPECT_FALSE(ModifiedInputSource::isAbsolute(s("a.xml")));
    EXPECT_FALSE(ModifiedInputSource::isAbsolute(s("://a.xml")));
}

TEST(StringFactory, ConvertsAndTestsWhiteSpace) {
    EXPECT_TRUE(StringFactory::isWhitespaceString(s("")));
    EXPECT_TRUE(StringFactory::isWhitespaceString(s(" \t\r\n")));
    EXPECT_FALSE(StringFactory::isWhitespaceString(s(" x ")));
    std::unique_ptr<char[]> narrowText(StringFactory::stringToCharPtr(s("abc")));
    EXPECT_STREQ(narrowText.get(), "abc");
    std::unique_ptr<CVovidString> back(StringFactory::createString("abc"));
    EXPECT_EQ(narrow(*back), "abc");
}

TEST(ElementNames, ResolveQNamesWrittenInValues) {
    XPathFixture f("<r xmlns='urn:d' xmlns:p='urn:p'><e/></r>");
    const ElementNode* r = f.documentElement();
    EXPECT_EQ(narrow(r->expandQName(s("p:x"), true).namespaceURI()), "urn:p");
    EXPECT_EQ(narrow(r->expandQName(s("x"), false).namespaceURI()), "urn:d");
    EXPECT_TRUE(r->expandQName(s("x"), true).namespaceURI().isEmpty());
    EXPECT_EQ(narrow(r->expandQName(s("XML:lang"), true).namespaceURI()),
              "http://www.w3.org/XML/1998/namespace");
    EXPECT_THROW(r->expandQName(s("q:x"), true), XSLTException);
    EXPECT_EQ(narrow(f.processor.getCheckUri(s("p"), r)), "urn:p");
    EXPECT_EQ(narrow(f.processor.getCheckUri(s("Xml"), nullptr)),
              "http://www.w3.org/XML/1998/namespace");
    EXPECT_THROW(f.processor.getCheckUri(s("q"), r), std::runtime_error);
}

}  // namespace
}  // namespace RAVAZ::test
