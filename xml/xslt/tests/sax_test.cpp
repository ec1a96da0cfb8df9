// The SAX-style types, the parser driver's URIs, and name resolution at elements.
#include <cstdio>
#include <filesystem>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

// Checks the attribute and namespace lists, the parser driver and its URIs, the string helpers and
// the resolving of prefixes at elements. The parsing tests share one path: a Recorder is given to
// a ModifiedSAXParser, parse() calls it back, and the log it builds is compared with the expected
// text, so that the order of the calls counts as well. Documents come from a string, or from files
// in the test's temporary directory where an external DTD or entity has to be found. s() turns
// literals into the string type these interfaces take.
CVovidString s(const char* t) {
    return vs(std::string(t));
}

TEST(AttributeList, LooksUpTheFirstEntryAndAnswersEmptyForBadIndexes) {
    AttributeList list;
    list.addAttribute(s("a"), s("CDATA"), s("1"));
    list.addAttribute(s("a"), s("ID"), s("2"));
    // Two entries make 0 and 1 the valid indexes, so -1 and 2 test both sides of the range.
    EXPECT_EQ(narrow(list.getValue(-1)), "");
    EXPECT_EQ(narrow(list.getValue(2)), "");
    // Only the first "a" is replaced: entry 0 becomes "3", while entry 1 keeps its type ID and its
    // value "2".
    list.resetAttribute(s("a"), s("NMTOKEN"), s("3"));
    EXPECT_EQ(narrow(list.getValue(0)), "3");
    EXPECT_EQ(narrow(list.getType(1)), "ID");
    // Copied before the removal below, so its length of 2 at the end shows that the two lists
    // share no entries.
    AttributeList copy = list;
    // Removes the first "a" alone; the lookup by name then reaches the second one.
    list.removeAttribute(s("a"));
    EXPECT_EQ(narrow(list.getValue(s("a"))), "2");
    EXPECT_EQ(copy.getLength(), 2);
    // Removing a name that is not there changes nothing.
    list.removeAttribute(s("none"));
    EXPECT_EQ(list.getLength(), 1);
    // Resetting a name that is not there appends it, here at index 1.
    list.resetAttribute(s("b"), s("CDATA"), s("4"));
    EXPECT_EQ(narrow(list.getName(1)), "b");

    // The namespace list follows the same rules, with the empty prefix as an ordinary key for the
    // default namespace.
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
        // The expected message is about the handler, so that check has to come before anything
        // that depends on the file, which need not exist.
        parser.parse(s("/tmp/x.xml"));
        FAIL();
    } catch (const ModifiedSAXParseException& e) {
        EXPECT_EQ(narrow(e.getMessage()), "Handler must be set before calling parse() method.");
    }
    // The source is given the address of this string, so the string is declared first and outlives
    // it.
    CVovidString text = s("<r/>");
    ModifiedInputSource source(&text);
    EXPECT_THROW(parser.parse(&source), ModifiedSAXParseException);
}

TEST(ModifiedSAXParser, MakesFileUrisOfPaths) {
    // A plain path is a file name and not yet a URI, so its special characters are all escaped,
    // "%" among them: "a%20b#1.xml" becomes "a%2520b%231.xml".
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("/dir/a b.xml"))), "file:///dir/a%20b.xml");
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("/dir/a%20b#1.xml"))),
              "file:///dir/a%2520b%231.xml");
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("http://h/a%20b.xml"))),
              "http://h/a%20b.xml");
    // Escapes in a URI stay as written: an escaped "/", "?" or ":" is not the character.
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("http://h/a%2Fb%3Fc%3Ad.xml"))),
              "http://h/a%2Fb%3Fc%3Ad.xml");
    // The existing escape keeps its lower case, while the bare space beside it is still escaped.
    EXPECT_EQ(narrow(ModifiedSAXParser::toEscapedURI(s("file:///d/a%2fb c.xml"))),
              "file:///d/a%2fb%20c.xml");
    // The result depends on the working directory, so only its start and its relative part are
    // checked.
    const std::string relative = narrow(ModifiedSAXParser::toEscapedURI(s("rel/a.xml")));
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
    EXPECT_NE(relative.find("/rel/a.xml"), std::string::npos);
    // A relative id is a file name as it stands: "%" is one of its characters.
    const std::string percent = narrow(ModifiedSAXParser::toEscapedURI(s("a%20b.xml")));
    // The distance from the last match to the end equals the length of the tail, which shows that
    // the URI ends with it.
    EXPECT_EQ(percent.size() - percent.rfind("/a%2520b.xml"), std::string("/a%2520b.xml").size())
        << percent;
    // "." and ".." segments are resolved.
    EXPECT_EQ(narrow(ModifiedInputSource::relativeToAbsolute(s("../x/./a.xml"))),
              std::filesystem::current_path().parent_path().string() + "/x/a.xml");
    EXPECT_TRUE(ModifiedInputSource::isAbsolute(s("/a.xml")));
    EXPECT_TRUE(ModifiedInputSource::isAbsolute(s("file:///a.xml")));
    EXPECT_FALSE(ModifiedInputSource::isAbsolute(s("a.xml")));
    // A "://" with no scheme before it does not make an id absolute.
    EXPECT_FALSE(ModifiedInputSource::isAbsolute(s("://a.xml")));
}

// Writes the calls it receives, one line each; start tags with the public
// id the locator gives there. Errors end the parse.
class Recorder final : public ModifiedSAXHandler {
  public:
    void notationDecl(CVovidString& name, CVovidString& pub, CVovidString& sys) override {
        log += "notation " + narrow(name) + " [" + narrow(pub) + "] [" + narrow(sys) + "]\n";
    }
    void unparsedEntityDecl(CVovidString& name, CVovidString& pub, CVovidString& sys,
                            CVovidString& notation) override {
        log += "unparsed " + narrow(name) + " [" + narrow(pub) + "] [" + narrow(sys) + "] " +
               narrow(notation) + "\n";
    }
    // startElement() reads through this pointer without a null test, so the parser has to hand
    // over the locator before the first start tag.
    void setDocumentLocator(Locator* l) override { locator = l; }
    void startDocument() override { log += "start\n"; }
    void endDocument() override { log += "end\n"; }
    // Namespace declarations are left out of the log, so a test can tell one from an attribute by
    // its absence.
    void startElement(CVovidString& name, AttributeList& attributes, NamespaceDeclList&) override {
        log += "<" + narrow(name) + " [" + narrow(locator->getPublicId()) + "]";
        for (int i = 0; i < attributes.getLength(); ++i)
            log += " " + narrow(attributes.getName(i)) + ":" + narrow(attributes.getType(i)) +
                   "=[" + narrow(attributes.getValue(i)) + "]";
        log += "\n";
    }
    // End tags and text are not logged, which keeps the expected logs down to what these tests
    // examine.
    void endElement(CVovidString&) override {}
    void characters(CVovidString&) override {}
    void ignorableWhitespace(CVovidString&) override {}
    void processingInstruction(CVovidString& target, CVovidString& data) override {
        log += "?" + narrow(target) + " " + narrow(data) + "\n";
    }
    // Warnings and plain errors leave no trace in the log; of the three callbacks only
    // fatalError() throws.
    void warning(ModifiedSAXParseException) override {}
    void error(ModifiedSAXParseException) override {}
    void fatalError(ModifiedSAXParseException e) override { throw e; }
    void comment(CVovidString& text) override { log += "#" + narrow(text) + "\n"; }

    std::string log;
    Locator* locator = nullptr;
};

// Binary mode writes the text byte for byte, without translating line ends. The "sax-" prefix
// becomes part of the name, so a document that refers to such a file has to include it.
std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "sax-" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

// The calls a parse of a document text makes.
std::string logOfText(const std::string& xml) {
    Recorder recorder;
    ModifiedSAXParser parser(&recorder);
    CVovidString text = vs(xml);
    ModifiedInputSource source(&text);
    parser.parse(&source);
    return recorder.log;
}

TEST(ModifiedSAXParser, AnnouncesNotationsAndUnparsedEntitiesInDeclarationOrder) {
    // The notation in this external subset is expected last, since the internal subset is read
    // before it.
    const std::string dtd = writeFile("notations.dtd", "<!NOTATION late SYSTEM 'late.exe'>");
    const std::string xml =
        "<!DOCTYPE r SYSTEM '" + dtd +
        "' [<!NOTATION n1 PUBLIC 'p1'><!ENTITY u SYSTEM 'u.bin' NDATA n1>"
        "<!ENTITY parsed 'text'><!NOTATION n2 SYSTEM 'rel/s2'><!NOTATION n1 SYSTEM 'again'>"
        "<!NOTATION n3 PUBLIC 'p3' 's3'>]><r/>";
    // The parsed entity is not announced, and the second declaration of n1 is ignored because the
    // first one holds. Ids that were not given are empty, and "rel/s2" is reported as written, not
    // made absolute.
    EXPECT_EQ(logOfText(xml),
              "start\n"
              "notation n1 [p1] []\n"
              "unparsed u [] [u.bin] n1\n"
              "notation n2 [] [rel/s2]\n"
              "notation n3 [p3] [s3]\n"
              "notation late [] [late.exe]\n"
              "<r []\n"
              "end\n");
}

// Only "xmlns" and "xmlns:" begin a namespace declaration (Namespaces in
// XML, 3): any other name beginning with the letters is an attribute.
TEST(ModifiedSAXParser, OnlyXmlnsAndItsPrefixedFormDeclareNamespaces) {
    // The declarations of the default namespace and of "p" are missing from the log, while the two
    // lookalikes appear as CDATA attributes.
    EXPECT_EQ(logOfText("<r xmlns='u' xmlns:p='v' xmlnsfoo='w' xmlnsx:q='z'/>"),
              "start\n<r [] xmlnsfoo:CDATA=[w] xmlnsx:q:CDATA=[z]\nend\n");
}

TEST(ModifiedSAXParser, LocatorGivesThePublicIdOfTheExternalEntityBeingRead) {
    // This lands beside the outer document as "sax-inner.xml", the relative id used there, so the
    // entity is found from the document's own location.
    writeFile("inner.xml", "<e>&in;</e>");
    const std::string doc =
        writeFile("outer.xml",
                  "<!DOCTYPE r [<!ENTITY x PUBLIC '-//T//x' 'sax-inner.xml'><!ENTITY in '<i/>'>]>"
                  "<r>&x;<a/></r>");
    Recorder recorder;
    ModifiedSAXParser parser(&recorder);
    parser.parse(vs(doc));
    // "i" comes from an internal entity used inside the external one, so it still has that one's
    // public id. Once the external entity ends, "a" is back to an empty id.
    EXPECT_EQ(recorder.log, "start\n<r []\n<e [-//T//x]\n<i [-//T//x]\n<a []\nend\n");
}

// An enumerated type is reported and normalized as NMTOKEN; a NOTATION type
// keeps its name; the DTD's comments and instructions reach the handler.
TEST(ModifiedSAXParser, ReportsDeclaredTypesAndTheMarkupOfTheDtd) {
    const std::string xml =
        "<!DOCTYPE d [<!ATTLIST d e (a|b) #IMPLIED n NMTOKEN #IMPLIED t NOTATION (x) #IMPLIED"
        " c CDATA #IMPLIED f (p|q) ' q '><!-- dc --><?dpi x?><!NOTATION x SYSTEM 'x'>]>"
        "<!--after--><d e='  a  ' n=' a ' t=' x ' c=' c ' u=' u '/>";
    // Normalizing trims the values of e, n and t, while c as CDATA and the undeclared u keep their
    // spaces. The element does not write f, so its default is supplied after the written
    // attributes, with " q " trimmed to "q".
    EXPECT_EQ(logOfText(xml),
              "start\n"
              "# dc \n"
              "?dpi x\n"
              "notation x [] [x]\n"
              "#after\n"
              "<d [] e:NMTOKEN=[a] n:NMTOKEN=[a] t:NOTATION=[x] c:CDATA=[ c ] u:CDATA=[ u ]"
              " f:NMTOKEN=[q]\n"
              "end\n");
}

TEST(ModifiedSAXParser, ValidityErrorsEndTheParseOnlyWhenValidating) {
    struct Case {
        const char* what;
        const char* xml;
        bool valid;
    };
    // The valid flag matters only when validating; each document is well formed, so without
    // validation all five have to parse to the end.
    const Case cases[] = {
        {"an undeclared child", "<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><u/></r>", false},
        {"a missing required attribute",
         "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r a CDATA #REQUIRED>]><r/>", false},
        {"an IDREF to nothing",
         "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r a IDREF #IMPLIED>]><r a='z'/>", false},
        {"no DTD at all", "<r/>", false},
        {"a valid document", "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r>t</r>", true},
    };
    for (const Case& c : cases) {
        // A new parser and a new log for each run keep one mode from affecting the other.
        for (const bool validate : {false, true}) {
            Recorder recorder;
            ModifiedSAXParser parser(&recorder);
            parser.setValidateOrNot(validate);
            CVovidString text = vs(std::string(c.xml));
            ModifiedInputSource source(&text);
            if (validate && !c.valid) {
                try {
                    parser.parse(&source);
                    ADD_FAILURE() << c.what;
                } catch (const ModifiedSAXParseException& e) {
                    // The kind of the wrapped exception is tested too: a validity error is an
                    // error, not a fatal one.
                    EXPECT_TRUE(e.getException().IsError()) << c.what;
                    EXPECT_EQ(e.getLineNumber(), 1) << c.what;
                }
                // The handler heard nothing of an invalid document.
                EXPECT_EQ(recorder.log, "") << c.what;
            } else {
                parser.parse(&source);
                // "end\n" is four characters long, so this checks that the last call was
                // endDocument() without fixing the rest of the log.
                EXPECT_EQ(recorder.log.substr(recorder.log.size() - 4), "end\n") << c.what;
            }
        }
    }
}

TEST(StringFactory, ConvertsAndTestsWhiteSpace) {
    // An empty string counts as white space, since it holds no other character.
    EXPECT_TRUE(StringFactory::isWhitespaceString(s("")));
    EXPECT_TRUE(StringFactory::isWhitespaceString(s(" \t\r\n")));
    EXPECT_FALSE(StringFactory::isWhitespaceString(s(" x ")));
    // The caller owns both results: the characters are an array to free with delete[], the string
    // below a single object, and the two pointer types match that.
    std::unique_ptr<char[]> narrowText(StringFactory::stringToCharPtr(s("abc")));
    EXPECT_STREQ(narrowText.get(), "abc");
    std::unique_ptr<CVovidString> back(StringFactory::createString("abc"));
    EXPECT_EQ(narrow(*back), "abc");
}

TEST(ElementNames, ResolveQNamesWrittenInValues) {
    XPathFixture f("<r xmlns='urn:d' xmlns:p='urn:p'><e/></r>");
    const ElementNode* r = f.documentElement();
    EXPECT_EQ(narrow(r->expandQName(s("p:x"), true).namespaceURI()), "urn:p");
    // With false an unprefixed name takes the default namespace in scope, "urn:d"; with true, on
    // the next line, it stays in no namespace.
    EXPECT_EQ(narrow(r->expandQName(s("x"), false).namespaceURI()), "urn:d");
    EXPECT_TRUE(r->expandQName(s("x"), true).namespaceURI().isEmpty());
    // The prefix "xml" is recognized in upper case as well and needs no declaration.
    EXPECT_EQ(narrow(r->expandQName(s("XML:lang"), true).namespaceURI()),
              "http://www.w3.org/XML/1998/namespace");
    EXPECT_THROW(r->expandQName(s("q:x"), true), XSLTException);
    EXPECT_EQ(narrow(f.processor.getCheckUri(s("p"), r)), "urn:p");
    // A null element is enough here, because this prefix does not depend on any declaration in
    // scope.
    EXPECT_EQ(narrow(f.processor.getCheckUri(s("Xml"), nullptr)),
              "http://www.w3.org/XML/1998/namespace");
    // An undeclared prefix is reported as a std::runtime_error here, while expandQName() above
    // throws an XSLTException for it.
    EXPECT_THROW(f.processor.getCheckUri(s("q"), r), std::runtime_error);
}

}  // namespace
}  // namespace RAVAZ::test
