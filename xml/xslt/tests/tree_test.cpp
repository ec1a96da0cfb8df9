// Source trees built from documents.
#include <functional>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

StylesheetNode* find(StylesheetNode* root, const std::function<bool(StylesheetNode*)>& test) {
    DescendantIterator it(root);
    for (StylesheetNode* n = it.first(); n; n = it.next())
        if (test(n)) return n;
    return nullptr;
}

ElementNode* element(XPathFixture& f, const char* name) {
    return static_cast<ElementNode*>(find(f.root.get(), [&](StylesheetNode* n) {
        return n->kind == kElementNode &&
               narrow(static_cast<ElementNode*>(n)->name.localName()) == name;
    }));
}

TEST(SourceTree, NumbersNodesInDocumentOrderNamespacesBeforeAttributes) {
    XPathFixture f("<r><e a='1' b='2' xmlns:p='urn:p' xmlns:q='urn:q'><c/></e></r>");
    ElementNode* e = element(f, "e");
    const std::uint32_t n = e->order;
    EXPECT_EQ(f.root->order, 1u);
    // The element, then its namespace nodes (p, q and xml), then a and b.
    const auto& ns = e->namespaceAxis();
    ASSERT_EQ(ns.size(), 3u);
    for (std::size_t i = 0; i < ns.size(); ++i) EXPECT_EQ(ns[i]->order, n + 1 + i);
    EXPECT_EQ(e->attributes[0]->order, n + 4);
    EXPECT_EQ(e->attributes[1]->order, n + 5);
    EXPECT_EQ(e->firstChild->order, n + 6);
    EXPECT_EQ(f.eval("count(//e/namespace::* | //e/@*)"), "5");
    EXPECT_EQ(f.eval("name((//e/namespace::* | //e/@*)[last()])"), "b");
}

TEST(SourceTree, GivesEachChildRingItsSiblingGroup) {
    XPathFixture f("<r><A x='1'><a1/></A><B><b1/></B></r>");
    EXPECT_EQ(f.root->siblingGroup, 0);
    EXPECT_EQ(element(f, "r")->siblingGroup, 1);
    EXPECT_EQ(element(f, "A")->siblingGroup, 2);
    EXPECT_EQ(element(f, "B")->siblingGroup, 2);
    EXPECT_EQ(element(f, "a1")->siblingGroup, 3);
    EXPECT_EQ(element(f, "b1")->siblingGroup, 4);
    EXPECT_EQ(element(f, "A")->attributes[0]->siblingGroup, -1);
}

TEST(SourceTree, KeepsWhatXPathSeesOfTheDocument) {
    XPathFixture f(
        "<?xml version='1.0'?>\n<!DOCTYPE r [\n<!-- in the DTD -->\n<?dtdpi x?>\n"
        "<!ATTLIST e id ID #IMPLIED d CDATA 'dflt' t NMTOKENS #IMPLIED>\n"
        "<!ENTITY t 'in <i>entity</i>'>\n<!ENTITY a 'A&#38;#66;'>\n"
        "<!NOTATION n SYSTEM 'viewer'>\n<!ENTITY pic SYSTEM 'pic.gif' NDATA n>\n]>\n"
        "<!--before--><r><e id='x' t='  a   b '>&t;<![CDATA[<c>]]>&#65;</e>"
        "<e xml:space='preserve' v='&a;' id='y'/><f id='z'/></r><?after?>\n");
    EXPECT_EQ(f.eval("/node()"), "#comment r ?after");
    ElementNode* e = element(f, "e");
    EXPECT_EQ(narrow(e->idValue), "x");
    EXPECT_EQ(e->space, 0);
    EXPECT_EQ(f.eval("string(//e[1])"), "in entity<c>A");
    EXPECT_EQ(f.eval("//e[1]/node()"), "#text i #text");
    EXPECT_EQ(f.eval("string(//e[1]/@d)"), "dflt");
    EXPECT_EQ(f.eval("string(//e[1]/@t)"), "a b");
    EXPECT_EQ(f.eval("string(//e[2]/@v)"), "AB");
    EXPECT_EQ(f.eval("count(//f/@d)"), "0");
    EXPECT_EQ(f.eval("id('y')/@xml:space"), "@xml:space");
    EXPECT_EQ(static_cast<ElementNode*>(element(f, "r")->firstChild->nextSibling)->space, 1);
    // Only attributes declared ID are IDs.
    EXPECT_EQ(f.eval("id('z')"), "");
    ASSERT_EQ(f.root->unparsedEntities.size(), 1u);
    EXPECT_EQ(narrow(f.root->unparsedEntities[0]->name), "pic");
    EXPECT_EQ(narrow(f.root->unparsedEntities[0]->notationName), "n");
}

TEST(SourceTree, MergesAdjacentTextAndStripsWhiteSpaceByTheMergedText) {
    struct StripAll : WhitespaceRules {
        bool stripText(const ElementNode*) const override { return true; }
    } strip;
    XPathFixture kept("<r>\n  <a> </a>ab&#32;<b/>&#32;&#10;</r>");
    EXPECT_EQ(kept.eval("count(//text())"), "4");
    XPathFixture stripped("<r>\n  <a> </a>ab&#32;<b/>&#32;&#10;</r>", &strip);
    // "ab" and the space after it are one text node, kept whole.
    EXPECT_EQ(stripped.eval("count(//text())"), "1");
    EXPECT_EQ(stripped.eval("string(/r/text())"), "ab ");
}

TEST(SourceTree, ResolvesNamesAndFailsCleanlyOnAnUndeclaredPrefix) {
    XPathFixture f("<r xmlns='urn:d' xmlns:p='urn:1'><p:x xmlns:p='urn:2' p:a='1' b='2'/><y/></r>");
    ElementNode* x = element(f, "x");
    EXPECT_EQ(narrow(x->name.namespaceURI()), "urn:2");
    EXPECT_EQ(narrow(x->attributes[0]->name.namespaceURI()), "urn:2");
    EXPECT_TRUE(x->attributes[1]->name.namespaceURI().isEmpty());
    EXPECT_EQ(narrow(element(f, "y")->name.namespaceURI()), "urn:d");
    EXPECT_EQ(narrow(x->namespaceForPrefix(vs(std::string("XML")), nullptr)),
              "http://www.w3.org/XML/1998/namespace");

    NameTable names;
    for (const char* bad : {"<r><q:x/></r>", "<r q:a='1'/>"}) {
        try {
            delete buildSourceTreeFromText(vs(std::string(bad)), names);
            ADD_FAILURE() << bad;
        } catch (const XSLTException& e) {
            EXPECT_EQ(e.getNumber(), kXsltUndeclaredPrefix) << bad;
        }
    }
    for (const char* bad : {"<r>", "<r><a></r>", "<r>&undeclared;</r>",
                            "<!DOCTYPE r [<!ENTITY e '&e;'>]><r>&e;</r>"}) {
        EXPECT_THROW(delete buildSourceTreeFromText(vs(std::string(bad)), names),
                     ModifiedSAXParseException)
            << bad;
    }
}

TEST(SourceTree, ExpandsEntitiesOfPlainTextIntoTheSurroundingText) {
    XPathFixture f(
        "<!DOCTYPE r [<!ENTITY p 'plain'><!ENTITY e ''><!ENTITY cr 'a&#13;b'>"
        "<!ENTITY br 'x&#93;]y'><!ENTITY q '&p;!'>]>"
        "<r>x&p;y&e;<a>&p;&p;</a>&cr;&br;&q;</r>");
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"string(/r/text()[1])", "xplainy"},
        {"count(/r/text())", "2"},
        {"string(/r/a)", "plainplain"},
        {"string-length(/r/text()[2])", "13"},
        {"string(/r/text()[2])", "a\rbx]]yplain!"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.eval(c.expression), c.value) << c.expression;

    // Every expansion counts against the document's budget, also of plain text.
    std::string doc = "<!DOCTYPE r [<!ENTITY big '" + std::string(2000, 'z') + "'>]><r>";
    for (int i = 0; i < 1000; ++i) doc += "&big;";
    doc += "</r>";
    NameTable names;
    EXPECT_THROW(delete buildSourceTreeFromText(vs(doc), names), ModifiedSAXParseException);
    EXPECT_THROW(delete buildSourceTreeFromText(
                     vs(std::string("<!DOCTYPE r [<!ENTITY e '&#93;]>'>]><r>&e;</r>")), names),
                 ModifiedSAXParseException);
}

TEST(SourceTree, ReadsFilesAndTheirExternalEntities) {
    NameTable names;
    std::unique_ptr<RootNode> root(
        buildSourceTree(vs(std::string(STYLEPROC_TEST_DIR "/fixtures/external.xml")), names));
    ExpressionProcessor processor(&names);
    std::unique_ptr<XPathExpression> x(processor.compile(vs(std::string("string(/doc)"))));
    processor.setContext(root.get(), 1, 1);
    EXPECT_EQ(narrow(processor.evaluateString(*x)), "outside text");
    EXPECT_NE(narrow(root->systemId).find("file://"), std::string::npos);
    EXPECT_THROW(buildSourceTree(vs(std::string("/nonexistent/file.xml")), names),
                 ModifiedSAXParseException);
}

// A string value of megabytes is made in one piece; it is an ordinary string
// that outlives its tree and can still grow.
TEST(SourceTree, GivesALongStringValueThatOutlivesTheTree) {
    std::string doc = "<r>", expected;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = "text " + std::to_string(i) + " of the long document";
        doc += "<t a='x'>" + text + "</t><!--c-->";
        expected += text;
    }
    doc += "</r>";
    NameTable names;
    std::unique_ptr<RootNode> root(buildSourceTreeFromText(vs(doc), names));
    CVovidString value = root->stringValue();
    CVovidString ofElement = root->firstChild->stringValue();
    root.reset();
    EXPECT_EQ(narrow(value), expected);
    EXPECT_EQ(narrow(ofElement), expected);
    const CVovidString copy = value;
    value += vs(std::string(100, '!'));
    EXPECT_EQ(narrow(value), expected + std::string(100, '!'));
    EXPECT_EQ(narrow(copy), expected);
}

TEST(NameTable, InternsEqualTextsToOneBuffer) {
    NameTable names;
    const CVovidString a = names.intern(vs(std::string("item")));
    const CVovidString b = names.intern(vs(std::string("item")));
    EXPECT_EQ(a.getBuffer(), b.getBuffer());
    EXPECT_NE(names.intern(vs(std::string("other"))).getBuffer(), a.getBuffer());
    EXPECT_EQ(names.intern(CVovidString()).getBuffer(), names.emptyString().getBuffer());
}

}  // namespace
}  // namespace RAVAZ::test
