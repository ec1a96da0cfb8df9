// Source trees built from documents.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "testsupport/scratch_folder.h"

namespace RAVAZ::test {
namespace {

// Returns the first match in the order DescendantIterator yields the nodes, or nullptr when no
// node passes the test.
StylesheetNode* find(StylesheetNode* root, const std::function<bool(StylesheetNode*)>& test) {
    DescendantIterator it(root);
    for (StylesheetNode* n = it.first(); n; n = it.next())
        if (test(n)) return n;
    return nullptr;
}

// Matches on the local name alone, so "x" also finds p:x, whatever its prefix or namespace. A
// missing name gives a null pointer, which the tests dereference unchecked, so ask only for
// elements the document has. The node still belongs to the fixture's tree.
ElementNode* element(XPathFixture& f, const char* name) {
    return static_cast<ElementNode*>(find(f.root.get(), [&](StylesheetNode* n) {
        // The kind is tested first because the cast on the next line is valid only for element
        // nodes.
        return n->kind == kElementNode &&
               narrow(static_cast<ElementNode*>(n)->name.localName()) == name;
    }));
}

TEST(SourceTree, NumbersNodesInDocumentOrderNamespacesBeforeAttributes) {
    XPathFixture f("<r><e a='1' b='2' xmlns:p='urn:p' xmlns:q='urn:q'><c/></e></r>");
    ElementNode* e = element(f, "e");
    // The expected numbers are taken relative to e, so the test does not depend on how many nodes
    // are numbered between the root and e.
    const std::uint32_t n = e->order;
    EXPECT_EQ(f.root->order, 1u);
    // The element, then its namespace nodes (p, q and xml), then a and b.
    const auto& ns = e->namespaceAxis();
    // The xml namespace is counted although the document does not declare it. These three nodes
    // take n+1 to n+3, which is why the attributes start at n+4 and the child c gets n+6.
    ASSERT_EQ(ns.size(), 3u);
    for (std::size_t i = 0; i < ns.size(); ++i) EXPECT_EQ(ns[i]->order, n + 1 + i);
    EXPECT_EQ(e->attributes[0]->order, n + 4);
    EXPECT_EQ(e->attributes[1]->order, n + 5);
    EXPECT_EQ(e->firstChild->order, n + 6);
    EXPECT_EQ(f.eval("count(//e/namespace::* | //e/@*)"), "5");
    // A union is put in document order, so last() picks b only if the attributes are numbered
    // after the namespace nodes.
    EXPECT_EQ(f.eval("name((//e/namespace::* | //e/@*)[last()])"), "b");
}

TEST(SourceTree, GivesEachChildRingItsSiblingGroup) {
    XPathFixture f("<r><A x='1'><a1/></A><B><b1/></B></r>");
    EXPECT_EQ(f.root->siblingGroup, 0);
    EXPECT_EQ(element(f, "r")->siblingGroup, 1);
    EXPECT_EQ(element(f, "A")->siblingGroup, 2);
    EXPECT_EQ(element(f, "B")->siblingGroup, 2);
    // a1 and b1 stand at the same depth but have different parents, so their groups differ: a
    // group is one parent's children, not one level of the tree.
    EXPECT_EQ(element(f, "a1")->siblingGroup, 3);
    EXPECT_EQ(element(f, "b1")->siblingGroup, 4);
    // Attributes are not in a child ring and carry -1 instead of a group number.
    EXPECT_EQ(element(f, "A")->attributes[0]->siblingGroup, -1);

    // Texts, comments and instructions stand in the rings too; a ring is
    // numbered before the walk goes below its members.
    XPathFixture g("<?p?><r>t<!--c--><A><a1>x</a1><a2/></A>u<B><b1><c/></b1></B></r>");
    // The numbers follow the walk: the root's children get 1 and r's children 2, before the walk
    // enters A. A's children get 3, the text in a1 gets 4, b1 gets 5 and c gets 6. The empty a2
    // uses up no number, or b1 would be in 6.
    const std::pair<const char*, int> rings[] = {{"/processing-instruction()", 1},
                                                 {"/r", 1},
                                                 {"/r/text()[1]", 2},
                                                 {"/r/comment()", 2},
                                                 {"/r/B", 2},
                                                 {"/r/A/a1", 3},
                                                 {"/r/A/a2", 3},
                                                 {"/r/A/a1/text()", 4},
                                                 {"/r/B/b1", 5},
                                                 {"/r/B/b1/c", 6}};
    for (const auto& [path, ring] : rings) {
        std::unique_ptr<XPathExpression> x(
            g.processor.compile(vs(std::string(path)), g.documentElement()));
        g.processor.setContext(g.root.get(), 1, 1);
        const XPathValue& v = g.processor.evaluate(*x);
        // Stops the test when a path selects nothing, since the next line reads the first node.
        ASSERT_EQ(v.nodes.size(), 1u) << path;
        EXPECT_EQ(v.nodes[0]->siblingGroup, ring) << path;
    }
}

TEST(SourceTree, KeepsWhatXPathSeesOfTheDocument) {
    // The internal subset supplies what the checks below rely on: attribute types and a default
    // for e, two internal entities, a notation and an unparsed entity. Its own comment and
    // instruction are there to show that they do not become nodes.
    XPathFixture f(
        "<?xml version='1.0'?>\n<!DOCTYPE r [\n<!-- in the DTD -->\n<?dtdpi x?>\n"
        "<!ATTLIST e id ID #IMPLIED d CDATA 'dflt' t NMTOKENS #IMPLIED k (a|b) #IMPLIED>\n"
        "<!ENTITY t 'in <i>entity</i>'>\n<!ENTITY a 'A&#38;#66;'>\n"
        "<!NOTATION n SYSTEM 'viewer'>\n<!ENTITY pic SYSTEM 'pic.gif' NDATA n>\n]>\n"
        "<!--before--><r><e id='x' t='  a   b ' k=' b  '>&t;<![CDATA[<c>]]>&#65;</e>"
        "<e xml:space='preserve' v='&a;' id='y'/><f id='z'/></r><?after?>\n");
    // The XML declaration, the DOCTYPE with its contents and the line breaks outside r give no
    // nodes; only the comment, r and the trailing instruction are children of the root.
    EXPECT_EQ(f.eval("/node()"), "#comment r ?after");
    ElementNode* e = element(f, "e");
    EXPECT_EQ(narrow(e->idValue), "x");
    EXPECT_EQ(e->space, 0);
    // The pieces are "in " and "entity" from &t;, "<c>" from the CDATA section and "A" from the
    // character reference. The next check shows that the last two form a single text node after i.
    EXPECT_EQ(f.eval("string(//e[1])"), "in entity<c>A");
    EXPECT_EQ(f.eval("//e[1]/node()"), "#text i #text");
    EXPECT_EQ(f.eval("string(//e[1]/@d)"), "dflt");
    // As NMTOKENS the value loses its outer spaces and each inner run shrinks to one space: '  a
    // b ' becomes "a b". A CDATA attribute would keep them.
    EXPECT_EQ(f.eval("string(//e[1]/@t)"), "a b");
    EXPECT_EQ(f.eval("//e[@k='b']/@id"), "@id");  // an enumeration normalizes as NMTOKEN does
    // The entity is resolved in two steps. Its declaration turns &#38; into &, leaving the text
    // A&#66;, and the reference in the attribute then turns &#66; into B.
    EXPECT_EQ(f.eval("string(//e[2]/@v)"), "AB");
    EXPECT_EQ(f.eval("count(//f/@d)"), "0");
    EXPECT_EQ(f.eval("id('y')/@xml:space"), "@xml:space");
    // The second e, the one with xml:space='preserve', has space 1, while the first e without the
    // attribute has 0 above.
    EXPECT_EQ(static_cast<ElementNode*>(element(f, "r")->firstChild->nextSibling)->space, 1);
    // Only attributes declared ID are IDs.
    EXPECT_EQ(f.eval("id('z')"), "");
    // Only pic is declared with NDATA; the parsed entities t and a must not be listed here.
    ASSERT_EQ(f.root->unparsedEntities.size(), 1u);
    EXPECT_EQ(narrow(f.root->unparsedEntities[0]->name), "pic");
    EXPECT_EQ(narrow(f.root->unparsedEntities[0]->notationName), "n");
}

TEST(SourceTree, MergesAdjacentTextAndStripsWhiteSpaceByTheMergedText) {
    // Allows stripping in every element, so whatever survives in the second tree does so because
    // its text is not all white space.
    struct StripAll : WhitespaceRules {
        bool stripText(const ElementNode*) const override { return true; }
    } strip;
    // The four texts are the line break with its indent, the space in a, "ab " and the space with
    // line feed after b. White space written as character references is stripped like literal
    // white space in the second tree.
    XPathFixture kept("<r>\n  <a> </a>ab&#32;<b/>&#32;&#10;</r>");
    EXPECT_EQ(kept.eval("count(//text())"), "4");
    XPathFixture stripped("<r>\n  <a> </a>ab&#32;<b/>&#32;&#10;</r>", &strip);
    // "ab" and the space after it are one text node, kept whole.
    EXPECT_EQ(stripped.eval("count(//text())"), "1");
    // If the decision were made for each piece before merging, the &#32; would be dropped and the
    // result would be "ab".
    EXPECT_EQ(stripped.eval("string(/r/text())"), "ab ");
}

TEST(SourceTree, ResolvesNamesAndFailsCleanlyOnAnUndeclaredPrefix) {
    XPathFixture f("<r xmlns='urn:d' xmlns:p='urn:1'><p:x xmlns:p='urn:2' p:a='1' b='2'/><y/></r>");
    ElementNode* x = element(f, "x");
    // The inner declaration of p stands on the same element that uses it, and hides urn:1 for the
    // element's own name as well as for its attribute p:a.
    EXPECT_EQ(narrow(x->name.namespaceURI()), "urn:2");
    EXPECT_EQ(narrow(x->attributes[0]->name.namespaceURI()), "urn:2");
    // The default namespace urn:d is in scope here but does not apply to attributes without a
    // prefix. The element y, on the other hand, takes it.
    EXPECT_TRUE(x->attributes[1]->name.namespaceURI().isEmpty());
    EXPECT_EQ(narrow(element(f, "y")->name.namespaceURI()), "urn:d");
    // The prefix is given in capitals on purpose: the lookup must answer the XML namespace for
    // "XML" too.
    EXPECT_EQ(narrow(x->namespaceForPrefix(vs(std::string("XML")), nullptr)),
              "http://www.w3.org/XML/1998/namespace");

    NameTable names;
    for (const char* bad : {"<r><q:x/></r>", "<r q:a='1'/>"}) {
        try {
            // The builder hands over ownership of the tree, so the result is deleted in case the
            // parse succeeds where it should throw.
            delete buildSourceTreeFromText(vs(std::string(bad)), names);
            ADD_FAILURE() << bad;
        } catch (const XSLTException& e) {
            // An undeclared prefix arrives as an XSLTException with its own number, whereas the
            // broken documents below are expected to raise ModifiedSAXParseException.
            EXPECT_EQ(e.getNumber(), kXsltUndeclaredPrefix) << bad;
        }
    }
    // In order: a missing end tag, a mismatched end tag, an entity without a declaration, and an
    // entity that refers to itself, which must end in an error rather than endless expansion.
    for (const char* bad : {"<r>", "<r><a></r>", "<r>&undeclared;</r>",
                            "<!DOCTYPE r [<!ENTITY e '&e;'>]><r>&e;</r>"}) {
        EXPECT_THROW(delete buildSourceTreeFromText(vs(std::string(bad)), names),
                     ModifiedSAXParseException)
            << bad;
    }
}

TEST(SourceTree, ExpandsEntitiesOfPlainTextIntoTheSurroundingText) {
    // The entities cover plain text, an empty replacement, a carriage return, two closing brackets
    // in a row and an entity nested in another.
    XPathFixture f(
        "<!DOCTYPE r [<!ENTITY p 'plain'><!ENTITY e ''><!ENTITY cr 'a&#13;b'>"
        "<!ENTITY br 'x&#93;]y'><!ENTITY q '&p;!'>]>"
        "<r>x&p;y&e;<a>&p;&p;</a>&cr;&br;&q;</r>");
    // The element a splits the content of r into two texts. The second is "a\rb" (3) plus "x]]y"
    // (4) plus "plain!" (6), 13 characters. The carriage return survives because it came from a
    // character reference; a literal one would be normalised to a line feed.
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
    // A thousand references of five characters each expand to 2000 times 1000, or two million,
    // characters, so a small document exceeds the budget without any nesting.
    for (int i = 0; i < 1000; ++i) doc += "&big;";
    doc += "</r>";
    NameTable names;
    EXPECT_THROW(delete buildSourceTreeFromText(vs(doc), names), ModifiedSAXParseException);
    // The replacement text is "]]>", which may not appear in character data even when an entity
    // brings it in. The "]]y" above is allowed.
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
    // The text of doc comes from an external entity, so this also shows that a reference is
    // resolved for a document opened by a plain path.
    EXPECT_EQ(narrow(processor.evaluateString(*x)), "outside text");
    // The root records its location as a file URL although a plain path was passed in.
    EXPECT_NE(narrow(root->systemId).find("file://"), std::string::npos);
    EXPECT_THROW(buildSourceTree(vs(std::string("/nonexistent/file.xml")), names),
                 ModifiedSAXParseException);
}

// The error code a document's parse ends with, or 0 when it builds a tree.
int parseError(const std::string& text, int externalFiles = ModifiedSAXParser::kExternalAll) {
    NameTable names;
    try {
        delete buildSourceTreeFromText(vs(text), names, nullptr, externalFiles);
    } catch (const ModifiedSAXParseException& e) {
        // Only parse exceptions are turned into a code; an exception of an unrelated type would
        // leave this function and fail the calling test.
        return e.getException().WCode();
    }
    return 0;
}

// What the DOM loader refuses as not well-formed, the source tree refuses too.
TEST(SourceTree, RefusesWhatIsNotWellFormedAsTheLoaderDoes) {
    std::string laughs = "<!DOCTYPE r [<!ENTITY a0 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>";
    // Each level repeats the one below ten times, so &a9; stands for 10^9 copies of the text of a0
    // while the document itself stays small. The reference sits in an attribute value, so this
    // exercises a different path from expansion in element content.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) laughs += "&a" + std::to_string(i - 1) + ";";
        laughs += "'>";
    }
    laughs += "]><r x='&a9;'/>";
    // An error of 0 means that a tree must be built. In the third row the x of the first e must
    // not count against the second; only the repetition within one start tag is an error.
    const struct {
        std::string document;
        int error;
    } rows[] = {
        {"<r a='1' b='2' a='3'/>", 0x1303},
        {"<r xmlns:p='urn:a' xmlns:p='urn:b'/>", 0x1303},
        {"<r><e x='1' y='2'/><e x='1' x='1'/></r>", 0x1303},
        // A parameter-entity reference inside a declaration of the internal subset.
        {"<!DOCTYPE r [<!ENTITY % t 'CDATA'><!ATTLIST r a %t; #IMPLIED>]><r/>", 0x1301},
        {"<!DOCTYPE r [<!ENTITY % v 'x'><!ENTITY e '%v;'>]><r/>", 0x1301},
        {"<!DOCTYPE r [<!ENTITY % n 'r'><!ELEMENT %n; ANY>]><r/>", 0x1301},
        // Between declarations it stands, with what its text declares.
        {"<!DOCTYPE r [<!ENTITY % d '<!ENTITY e \"ok\">'>%d;]><r>&e;</r>", 0},
        {"<!DOCTYPE r [<!ATTLIST r a CDATA 'x'>]><r b='1'/>", 0},
        // An exponential expansion in an attribute value is charged before it is made.
        {laughs, 0x1564},  // the expansion is too large
    };
    for (const auto& row : rows) EXPECT_EQ(parseError(row.document), row.error) << row.document;
}

// A caller can keep a parse to the document itself, as the loader's load option does:
// no external subset, parameter entity or general entity is read.
TEST(SourceTree, ReadsNothingButTheDocumentWhenAsked) {
    const std::string dir = STYLEPROC_TEST_DIR "/fixtures/";
    NameTable names;
    ExpressionProcessor processor(&names);
    std::unique_ptr<XPathExpression> x(processor.compile(vs(std::string("string(/doc)"))));
    // The two modes without general entities give an empty string, not an error: the reference is
    // passed over. General entities alone suffice for the text, even though external DTDs are then
    // not read.
    for (const auto& [files, expected] :
         {std::pair{int(ModifiedSAXParser::kExternalAll), "outside text"},
          {int(ModifiedSAXParser::kExternalDtdAndParameterEntities), ""},
          {int(ModifiedSAXParser::kExternalNothing), ""},
          {int(ModifiedSAXParser::kExternalGeneralEntities), "outside text"}}) {
        std::unique_ptr<RootNode> root(
            buildSourceTree(vs(dir + "external.xml"), names, nullptr, files));
        processor.setContext(root.get(), 1, 1);
        EXPECT_EQ(narrow(processor.evaluateString(*x)), expected) << files;
    }
    // &e; has no visible declaration, yet this parses when the external subset is not read, since
    // the declaration might be there. In a document with no DTD at all, an undeclared entity is an
    // error, as an earlier test expects.
    const std::string missing = "<!DOCTYPE r SYSTEM 'file:///nonexistent/d.dtd'><r>&e;</r>";
    const std::string parameter =
        "<!DOCTYPE r [<!ENTITY % p SYSTEM 'file:///nonexistent/p.ent'>%p;]><r/>";
    // Both documents name files that do not exist, so success shows that the parser did not try to
    // open them. General entities alone must not pull in the DTD or the parameter entity.
    for (const std::string& text : {missing, parameter}) {
        EXPECT_NE(parseError(text, ModifiedSAXParser::kExternalAll), 0) << text;
        EXPECT_EQ(parseError(text, ModifiedSAXParser::kExternalNothing), 0) << text;
        EXPECT_EQ(parseError(text, ModifiedSAXParser::kExternalGeneralEntities), 0) << text;
    }
}

// xpatheval reads nothing but the named file unless told to, and refuses
// a document that is not well-formed.
TEST(XPathEvalTool, ReadsOnlyTheDocumentByDefault) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    // The tool is a separate program that is found through the environment; without the variable
    // there is nothing to run, so the test is skipped rather than failed.
    if (!bin) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    const testsupport::ScratchFolder scratch("xpatheval-");
    const std::string folder = scratch.path();
    const std::filesystem::path dir(folder);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the tool reads it.
    std::ofstream(dir / "dup.xml") << "<r a='1' a='2'/>";
    // Runs the tool through the shell and returns its exit status with its combined output and
    // error text. The arguments go into the command line as they are, so callers put their own
    // quotes around paths and expressions. Each run overwrites out.txt.
    auto run = [&](const std::string& args) {
        const std::string command =
            std::string(bin) + "/xpatheval " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
        const int rc = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The value from system() is a wait status and must be unpacked; -1 stands for a command
        // that did not exit normally.
        return std::pair{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
    };
    const std::string external = "'" STYLEPROC_TEST_DIR "/fixtures/external.xml' 'string(/doc)'";
    // Without --external the entity is passed over, leaving an empty string, so the output is just
    // the line end and the status is still 0.
    EXPECT_EQ(run(external), std::pair(0, std::string("\n")));
    EXPECT_EQ(run("--external " + external), std::pair(0, std::string("outside text\n")));
    const auto [status, out] = run("'" + (dir / "dup.xml").string() + "' '//@a'");
    EXPECT_EQ(status, 1) << out;
    // rfind with position 0 tests for a prefix: it can match only at the very start of the output.
    EXPECT_EQ(out.rfind("xpatheval: ", 0), 0u) << out;  // a message, no attribute
}

// A string value of megabytes is made in one piece; it is an ordinary string
// that outlives its tree and can still grow.
TEST(SourceTree, GivesALongStringValueThatOutlivesTheTree) {
    std::string doc = "<r>", expected;
    // The texts come to over a million characters. The comment after each t must contribute
    // nothing to the string value, so it is missing from the expected text.
    for (int i = 0; i < 40000; ++i) {
        const std::string text = "text " + std::to_string(i) + " of the long document";
        doc += "<t a='x'>" + text + "</t><!--c-->";
        expected += text;
    }
    doc += "</r>";
    NameTable names;
    std::unique_ptr<RootNode> root(buildSourceTreeFromText(vs(doc), names));
    CVovidString value = root->stringValue();
    // The only child of the root is r, so both values must hold the same text, though they are
    // asked of different nodes.
    CVovidString ofElement = root->firstChild->stringValue();
    // The tree goes before the strings are read, so they cannot depend on storage that the nodes
    // own.
    root.reset();
    EXPECT_EQ(narrow(value), expected);
    EXPECT_EQ(narrow(ofElement), expected);
    // The copy is taken before the append and must keep the old text, even if the two strings
    // share a buffer until one is changed.
    const CVovidString copy = value;
    value += vs(std::string(100, '!'));
    EXPECT_EQ(narrow(value), expected + std::string(100, '!'));
    EXPECT_EQ(narrow(copy), expected);
}

TEST(SourceTree, KeepsNamesAndValuesThatTheParserHandsOnShared) {
    // Names alike in length and first and last letters, nested and side by
    // side, and attribute values and texts taken out of the tree before it
    // goes: each name and value as the document has it.
    std::string doc = "<r>", names, values, texts;
    // The outer names run from a10b up to a69b and the inner ones from a69b down to a10b, so each
    // name occurs at both levels and differs from the others only in its two middle digits. The
    // outer element's first attribute repeats its name.
    for (int i = 0; i < 60; ++i) {
        const std::string n = "a" + std::to_string(10 + i) + "b";
        doc += "<" + n + " " + n + "='v" + std::to_string(i) + "' k=''>t" + std::to_string(i) +
               "<a" + std::to_string(69 - i) + "b/></" + n + ">";
        names += (i ? " " : "") + n + " a" + std::to_string(69 - i) + "b";
        values += "v" + std::to_string(i);
        texts += "t" + std::to_string(i);
    }
    doc += "</r>";
    XPathFixture f(doc);
    // Document order puts each outer element directly before its inner one, which is the order in
    // which names was built.
    EXPECT_EQ(f.eval("/r/* | /r/*/*"), names);
    EXPECT_EQ(f.eval("count(/r/*/@k[. = ''])"), "60");
    std::vector<CVovidString> kept;
    for (StylesheetNode* e = f.root->firstChild->firstChild; e != nullptr;) {
        kept.push_back(static_cast<ElementNode*>(e)->attributes[0]->value);
        kept.push_back(e->firstChild->stringValue());
        // Siblings form a ring in which the last one's nextSibling leads back to the first, so the
        // end is found with isLastChild and not by waiting for null.
        e = e->isLastChild() ? nullptr : e->nextSibling;
    }
    f.root.reset();
    std::string gotValues, gotTexts;
    // The list alternates attribute value and text, two entries for each element, hence the step
    // of two.
    for (std::size_t k = 0; k < kept.size(); k += 2) {
        gotValues += narrow(kept[k]);
        gotTexts += narrow(kept[k + 1]);
    }
    EXPECT_EQ(gotValues, values);
    EXPECT_EQ(gotTexts, texts);
}

TEST(SourceTree, RepeatedShortValuesStayApartWhenOneIsChanged) {
    // Texts and attribute values that repeat, and others alike in length and
    // first, middle and last units; one taken out and changed, and one
    // merged with the text after a comment in the same element.
    const std::string values[] = {"  ",    "  ",   "ab",   "ab",   "axb",  "ayb",
                                  "ab",    "\n  ", "\n  ", "0432", "0432", std::string(32, 'z'),
                                  "&amp;", "&amp;"};
    std::string doc = "<r>", expected;
    for (const std::string& v : values) {
        doc += "<e v='" + v + "'>" + v + "</e>";
        // The expected strings hold what the parser delivers, not the source: "&amp;" becomes "&",
        // and in an attribute the line feed becomes a space, so "\n  " gives three spaces there
        // but stays unchanged as text.
        const std::string text = v == "&amp;" ? "&" : v;
        const std::string attribute = text[0] == '\n' ? "   " : text;  // normalised
        expected += attribute + "|" + text + ";";
    }
    doc += "<m>ab<!--c-->ab</m></r>";
    XPathFixture f(doc);
    auto contents = [&] {
        std::string out;
        // The loop stops at the last child, whose nextSibling is the first again. That leaves out
        // m, which has no attribute to read.
        for (StylesheetNode* e = f.root->firstChild->firstChild;
             e->nextSibling != e->parent->firstChild; e = e->nextSibling) {
            out += narrow(static_cast<ElementNode*>(e)->attributes[0]->value) + "|" +
                   narrow(e->stringValue()) + ";";
        }
        return out;
    };
    // Confirms the contents before anything is changed, so that a difference in the later
    // comparison can only come from the changes.
    ASSERT_EQ(contents(), expected);
    // This is the third e, whose text "ab" occurs in other elements as well. Appending to the
    // string taken out must not show in any of them.
    CVovidString taken = f.root->firstChild->firstChild->nextSibling->nextSibling->stringValue();
    taken += u"!";
    CVovidString value =
        static_cast<ElementNode*>(f.root->firstChild->firstChild)->attributes[0]->value;
    // Writes into the string in place instead of appending. The value "  " is also that of the
    // second e, so a write into shared storage would show up in the comparison below.
    value[0] = u'x';
    EXPECT_EQ(contents(), expected);
    // The comment keeps the two "ab" texts apart as nodes, but the string value joins them.
    EXPECT_EQ(f.eval("string(/r/m)"), "abab");
    f.root.reset();
    EXPECT_EQ(narrow(taken), "ab!");
    EXPECT_EQ(narrow(value), "x ");
}

TEST(NameTable, InternsEqualTextsToOneBuffer) {
    NameTable names;
    const CVovidString a = names.intern(vs(std::string("item")));
    const CVovidString b = names.intern(vs(std::string("item")));
    // The buffers are compared by address, not by content: the second text is built separately and
    // must still yield the first one's buffer.
    EXPECT_EQ(a.getBuffer(), b.getBuffer());
    EXPECT_NE(names.intern(vs(std::string("other"))).getBuffer(), a.getBuffer());
    // A default-constructed string is interned as the table's one empty string.
    EXPECT_EQ(names.intern(CVovidString()).getBuffer(), names.emptyString().getBuffer());
}

// Interning holds while the table grows, past its first buckets and with a
// small table of few buckets: every text answers the buffer it got first.
TEST(NameTable, InternsAcrossGrowth) {
    NameTable standard;
    NameTable small(7, 0.75f);
    for (NameTable* names : {&standard, &small}) {
        // The size is taken first because a new table may already hold entries; only the growth is
        // checked.
        const std::size_t before = names->size();
        std::vector<CVovidString> first;
        for (int i = 0; i < 10000; ++i) first.push_back(names->intern(vs("n" + std::to_string(i))));
        EXPECT_EQ(names->size(), before + first.size());
        // The second pass builds each text anew and must find the buffer from the first pass,
        // wherever growth has moved its entry. The size check afterwards shows that these lookups
        // added nothing.
        for (int i = 0; i < 10000; ++i)
            EXPECT_EQ(names->intern(vs("n" + std::to_string(i))).getBuffer(), first[i].getBuffer())
                << i;
        EXPECT_EQ(names->size(), before + first.size());
    }
}

}  // namespace
}  // namespace RAVAZ::test
