// Our results against libxml2's: a table of expressions over a fixture,
// evaluated by `xmllint --xpath`, and the trees of the valid documents of
// the W3C XML suite (string(/) and count(//node())) against libxml2 linked
// in. Where libxml2 departs from XPath 1.0 the table holds the
// Recommendation's value and names its section.
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/codepage.h"
#include "test_support.h"

namespace RAVAZ::test {
namespace {

// The macro and the literal are joined at compile time. Our parser and xmllint both read this one
// file, so the results describe the same document.
const std::string kFixture = STYLEPROC_TEST_DIR "/fixtures/axes.xml";

bool haveXmllint() {
    // The shell returns a non-zero status when the command does not exist, so one call tests both
    // that it is there and that it runs.
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

// Wraps a text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so a'b becomes 'a'\''b'. Many expressions in the tables contain quotes
// and would otherwise reach xmllint cut up.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// xmllint's answer, without the line end it adds.
std::string xmllint(const std::string& file, const std::string& expression) {
    // The options make libxml2 expand entities and add default attributes from the DTD. Error
    // output is folded into the answer, so a failed evaluation appears in the mismatch message
    // instead of being lost.
    const std::string command =
        "xmllint --noent --dtdattr --xpath " + quoted(expression) + " " + quoted(file) + " 2>&1";
    std::string out;
    // If the command cannot be started, the answer stays empty.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    // One line end is removed and no more, so a result that itself ends in a line feed keeps it:
    // "x" with two line feeds becomes "x" with one.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Turns a thrown error into text such as "error 8224", so that a row can expect a failure in the
// same way as a value.
std::string ours(XPathFixture& f, const std::string& expression) {
    try {
        return f.eval(expression);
    } catch (const XSLTException& e) {
        return "error " + std::to_string(e.getNumber());
    }
}

// Both texts have to be numbers from start to end, or the answer is false and the caller is left
// with plain text comparison. It exists because the two libraries may print a different count of
// digits for one double.
bool sameNumber(const std::string& a, const std::string& b) {
    char* end = nullptr;
    const double x = std::strtod(a.c_str(), &end);
    // The first test catches a text with no number at the start, the second one with something
    // left over, such as "12 b".
    if (end == a.c_str() || *end) return false;
    const double y = std::strtod(b.c_str(), &end);
    if (end == b.c_str() || *end) return false;
    // NaN is unequal to itself, but two NaN answers agree here.
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    // The tolerance is relative to the larger value: 0.333333333333333 and 0.3333333333333333
    // differ by about 3e-16, far below the 3.3e-13 allowed.
    return x == y || std::fabs(x - y) <= 1e-12 * std::fmax(std::fabs(x), std::fabs(y));
}

// One expression with, where needed, the value that overrides libxml2's. Fill in both of the later
// members or neither: the first switches the comparison, the second is quoted in the failure
// message.
struct Row {
    const char* expression;
    // The Recommendation's value where libxml2 departs from it, and the
    // section that says so; null where libxml2's answer is the reference.
    const char* recommendation = nullptr;
    const char* section = nullptr;
};

class AgainstLibxml2 : public ::testing::TestWithParam<Row> {};

// Evaluates the row with our processor first, then picks the reference: the row's own value if it
// has one, otherwise a live call of xmllint on the same file.
TEST_P(AgainstLibxml2, GivesTheSameValue) {
    // This comes before the row is looked at, so rows carrying their own value are skipped as well
    // when the tool is absent.
    if (!haveXmllint()) GTEST_SKIP() << "xmllint is not installed; the comparison is skipped";
    std::ifstream in(kFixture);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    XPathFixture f(text);
    const Row& row = GetParam();
    const std::string got = ours(f, row.expression);
    if (row.recommendation != nullptr) {
        EXPECT_EQ(got, row.recommendation) << row.expression << " (XPath 1.0 " << row.section << ")";
        return;
    }
    const std::string want = xmllint(kFixture, row.expression);
    // Plain text is compared first, which settles strings and booleans; numbers get a second
    // chance by value.
    EXPECT_TRUE(got == want || sameNumber(got, want))
        << row.expression << "\n ours: " << got << "\n libxml2: " << want;
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AgainstLibxml2,
    ::testing::Values(
        // From element nodes.
        Row{"count(//book[1]/child::node())"}, Row{"count(//shelf/descendant::*)"},
        Row{"count(//shelf[1]/descendant-or-self::node())"}, Row{"count(//title/parent::*)"},
        Row{"count(//em/ancestor::*)"}, Row{"count(//em/ancestor-or-self::node())"},
        Row{"count(//book[1]/following-sibling::*)"}, Row{"count(//book[2]/preceding-sibling::*)"},
        Row{"count(//book[1]/following::node())"}, Row{"count(//em/preceding::node())"},
        Row{"count(//book[1]/self::book)"}, Row{"count(//book/attribute::*)"},
        Row{"count(//shelf[2]/namespace::*)"}, Row{"count(//lib/namespace::*)"},
        Row{"name(//em/ancestor::*[1])"}, Row{"name(//em/ancestor::*[last()])"},
        Row{"name(//em/ancestor::*[2])"}, Row{"string(//price[1]/preceding::*[1])"},
        Row{"string((//price[1]/preceding::*)[1]/@n)"}, Row{"string(//book[3]/preceding::book[1]/@id)"},
        Row{"string(//book[3]/preceding-sibling::*[1]/@id)"},
        Row{"string(//book[1]/following::book[2]/@id)"},
        Row{"local-name(//book[1]/following::*[last()])"},
        // From attribute nodes.
        Row{"count(//@year/parent::*)"}, Row{"count(//@year/ancestor::*)"},
        Row{"count(//@year/self::node())"}, Row{"count(//@year/child::node())"},
        Row{"count(//@year/following-sibling::node())"}, Row{"count(//@year/preceding-sibling::node())"},
        Row{"count(//@year/attribute::*)"}, Row{"count(//@year/namespace::*)"},
        Row{"count(//@year/preceding::node())"}, Row{"count(//@year/descendant-or-self::node())"},
        Row{"count(//book[2]/@year/following::node())", "30", "2.2"},
        Row{"string(//book[1]/@year/following::text()[1])", "Alpha", "2.2"},
        // From text nodes.
        Row{"count(//text()/parent::node())"}, Row{"count(//title[1]/text()/ancestor::*)"},
        Row{"count(//title[1]/text()/following::text())"},
        Row{"count(//title[3]/text()[2]/preceding-sibling::node())"},
        Row{"string(//title[3]/text()[last()])"}, Row{"count(//text()[normalize-space()])"},
        // From namespace nodes.
        Row{"count(//shelf[2]/namespace::*/parent::*)"},
        Row{"count(//shelf[2]/namespace::*/self::node())"},
        Row{"count(//lib/namespace::*/following::book)", "3", "2.2"},
        Row{"count(//lib/namespace::*/preceding::node())"},
        Row{"count(//lib/namespace::*/child::node())"},
        Row{"name(//lib/namespace::*[last()])", "xml", "5.4"},
        // From the root.
        Row{"count(/child::node())"}, Row{"count(/descendant::node())"},
        Row{"count(/self::node())"}, Row{"count(/parent::node())"}, Row{"count(/ancestor::node())"},
        Row{"count(/following::node())"}, Row{"count(/preceding::node())"},
        Row{"count(/attribute::node())"}, Row{"count(/namespace::node())"},
        Row{"name(/*)"}, Row{"count(//comment())"}, Row{"count(//processing-instruction())"},
        Row{"count(//processing-instruction('note'))"}, Row{"count(//node())"},
        Row{"count(//*)"}, Row{"count(//@*)"}, Row{"count(//note)"}));

// A numeric predicate is compared with the position, so [0], [1.5] and [-1] select nothing.
// //book[last()] takes the last book within its parent, while (//book)[last()] takes the last of
// the whole document. Predicates apply in turn and renumber what is left: [@year > 2000][1] is the
// first of the recent books, which need not be the first book.
INSTANTIATE_TEST_SUITE_P(
    Predicates, AgainstLibxml2,
    ::testing::Values(
        Row{"string(//book[2]/@id)"}, Row{"string(//book[last()]/@id)"},
        Row{"string((//book)[last()]/@id)"}, Row{"count(//book[position() > 1])"},
        Row{"count(//book[position() mod 2 = 1])"}, Row{"string(//book[@year > 2000][1]/@id)"},
        Row{"string(//book[@year > 2000][last()]/@id)"}, Row{"count(//book[title][price > 8])"},
        Row{"string(//*[@id='b3']/title)"}, Row{"count(//book[not(@*[local-name() = 'rank'])])"},
        Row{"count(//shelf[book[2]])"}, Row{"count(//title[../price < 11])"},
        Row{"string(//price[. = 7]/../@id)"}, Row{"count(//book[0])"},
        Row{"count(//book[1.5])"}, Row{"count(//book[-1])"},
        Row{"string(//em/ancestor-or-self::*[3]/@id)"},
        Row{"string(//book[3]/preceding-sibling::node()[1])"},
        Row{"name(//price[1]/following::*[position() = 2])"},
        Row{"count(//book[@year][@id = 'b2' or @id = 'b3'])"},
        Row{"count((//book | //shelf)[position() < 4])"},
        Row{"string(//shelf[last()]/book[last()]/@id)"}));

// A node-set comparison is true if some node satisfies it, so = and != can both hold, and an empty
// set fails even //nothing != 1. Against a boolean the set itself is converted first, which makes
// //nothing = false() true. Order comparisons go by number: '10' < '9' is false. Chains group from
// the left, so 2 > 1 > 0 becomes true() > 0, that is 1 > 0.
INSTANTIATE_TEST_SUITE_P(
    UnionsAndComparisons, AgainstLibxml2,
    ::testing::Values(
        Row{"count(//book | //title | //book)"}, Row{"name((//price | //title)[3])"},
        Row{"count(//@id | //@year)"}, Row{"count(//shelf[1] | //shelf[1]//*)"},
        Row{"//price = 7"}, Row{"//price = '7'"}, Row{"//price != 7"}, Row{"//price > 11"},
        Row{"//price < 7"}, Row{"//price >= 12"}, Row{"//price <= '7'"},
        Row{"//price = //@n"}, Row{"//price != //price"}, Row{"//price < //@n"},
        Row{"//book/@year > //price"}, Row{"//price > //price"}, Row{"//price <= //price"},
        Row{"//price >= //book/@year"}, Row{"//title < //price"}, Row{"//price > //title"},
        Row{"//price < //nothing"}, Row{"//nothing = //nothing"}, Row{"//nothing != 1"},
        Row{"//price = true()"}, Row{"//nothing = false()"}, Row{"//price != false()"},
        Row{"//nothing < true()"}, Row{"true() > //nothing"},
        Row{"1 = 1.0"}, Row{"'1' = 1"}, Row{"'a' = 'a '"}, Row{"true() = 'x'"},
        Row{"false() = ''"}, Row{"1 < '2'"}, Row{"'10' < '9'"}, Row{"true() > false()"},
        Row{"number('x') = number('x')"}, Row{"1 div 0 > 10000"}, Row{"-1 div 0 < 0"},
        Row{"0 = -0"}, Row{"1 = 1 = 1"}, Row{"2 > 1 > 0"}));

// substring rounds its arguments and then keeps positions from the start up to, but not including,
// start plus length: 1.5 and 2.6 become 2 and 3, so positions 2 to 4 give "234". The sign of mod
// follows the dividend, making -7 mod 2 equal -1. XPath numbers have no exponent, so 1e0 is an
// error in an expression while the string '1e2' converts to NaN.
INSTANTIATE_TEST_SUITE_P(
    Functions, AgainstLibxml2,
    ::testing::Values(
        Row{"count(//book)"}, Row{"count(//book[last()])"}, Row{"count(//book[position() = 2])"},
        Row{"count(id('b1 b3'))"}, Row{"string(id('  b2  ')/@year)", "2004", "4.1"}, Row{"count(id('b4'))"},
        Row{"count(id(//book/@id))"}, Row{"local-name(//*[local-name() = 'extra'])"},
        Row{"namespace-uri(//*[local-name() = 'extra'])"},
        Row{"name(//*[local-name() = 'extra'])"}, Row{"name(//*[local-name() = 'extra']/@*)"},
        Row{"namespace-uri(//*[local-name() = 'extra']/@*)"}, Row{"local-name(//comment())"},
        Row{"name(//processing-instruction())"}, Row{"name(/)"}, Row{"name(//nothing)"},
        Row{"local-name(//note)"}, Row{"namespace-uri(//*[local-name() = 'note'])"},
        Row{"string(//title[3])"}, Row{"string(//price)"}, Row{"string(12.0)"},
        Row{"string(-0.5)"}, Row{"string(1 div 3)"}, Row{"string(0.1 + 0.2)"},
        Row{"string(1e0)", "error 8224", "3.7"}, Row{"string(123456789012345678)"},
        Row{"concat(//title[1], '-', //price[1], '-', 1 = 1)"},
        Row{"starts-with(//title[1], 'Al')"}, Row{"contains(//title[3], 'bold')"},
        Row{"substring-before(//title[3], ' ')"}, Row{"substring-after(//title[3], 'bold ')"},
        Row{"substring('12345', 1.5, 2.6)"}, Row{"substring('12345', 0, 3)"},
        Row{"substring('12345', 0 div 0, 3)"}, Row{"substring('12345', -42, 1 div 0)"},
        Row{"substring('12345', -1 div 0, 1 div 0)"}, Row{"substring('12345', 2)"},
        Row{"substring('12345', -0.5, 2)"}, Row{"substring('12345', 2.5, 1)"},
        Row{"string-length(//title[3])"}, Row{"string-length('')"},
        Row{"normalize-space(//*[local-name() = 'extra'])"},
        Row{"translate('bar', 'abc', 'ABC')"}, Row{"translate('--aaa--', 'abc-', 'ABC')"},
        Row{"boolean(//nothing)"}, Row{"boolean('0')"}, Row{"boolean(0)"}, Row{"not(//book)"},
        Row{"true()"}, Row{"false()"}, Row{"count(//book[lang('de')])"},
        Row{"count(//book[lang('en')])"}, Row{"count(//*[lang('DE-at')])"},
        Row{"count(//title[lang('de')])"}, Row{"number(//price[1])"}, Row{"number('  -3.25 ')"},
        Row{"number(true())"}, Row{"number('1e2')", "NaN", "4.4"}, Row{"sum(//price)"}, Row{"sum(//@year)"},
        Row{"floor(-1.5)"}, Row{"floor(2.7)"}, Row{"ceiling(-1.5)"}, Row{"ceiling(1.2)"},
        Row{"round(2.5)"}, Row{"round(-2.5)"}, Row{"round(-0.4)"}, Row{"round(1.4999)"},
        Row{"round(//price[1])"}, Row{"1 div round(-0.4)"}, Row{"7 mod -2"},
        Row{"-7 mod 2"}, Row{"2 + 3 * 4 - 6 div 3"}));

// ---------------------------------------------------------------------------
// The trees of the valid documents of the W3C suite.

std::string sharedDir() {
    return STYLEPROC_SHARED_DIR "/testdata/xmlconf";
}

// The valid XML 1.0 documents of the suite, as paths, read with our own
// tree and XPath: TEST elements of TYPE valid and the xml:base of the
// TESTCASES around them.
std::vector<std::string> validDocuments() {
    const std::string suite = sharedDir() + "/xmlconf.xml";
    // The name table is declared ahead of the tree and the processor that use it, so it is
    // destroyed after them.
    NameTable names;
    std::unique_ptr<RootNode> root(buildSourceTree(vs(suite), names));
    ExpressionProcessor processor(&names);
    // The EDITION test strips the digits 1 to 4 and keeps the document if that changed something.
    // "1 2 3 4" loses its digits and stays in; "5" comes out unchanged and is dropped, so
    // documents meant for the fifth edition alone are left out.
    std::unique_ptr<XPathExpression> tests(processor.compile(
        vs(std::string("//TEST[@TYPE='valid'][not(@VERSION='1.1')]"
                       "[not(@RECOMMENDATION) or starts-with(@RECOMMENDATION, 'XML1.0')]"
                       "[not(@EDITION) or translate(@EDITION, '1234', '') != @EDITION]"))));
    // The path starts at the root, so the root is made the context before the evaluation, as
    // position 1 of 1.
    processor.setContext(root.get(), 1, 1);
    std::vector<std::string> out;
    for (StylesheetNode* t : processor.evaluateNodeSet(*tests)) {
        // The cast holds because the expression selects TEST elements and nothing else.
        auto* test = static_cast<ElementNode*>(t);
        std::string uri;
        for (AttributeNode* a : test->attributes)
            if (narrow(a->qualifiedName) == "URI") uri = narrow(a->value);
        std::string base;
        // Climbs from the test itself to the outermost element and puts each base found in front
        // of what it has: an inner "b/" under an outer "a/" gives "a/b/". The texts are simply
        // joined, so a base needs its own closing slash. The root node is not an element and ends
        // the climb.
        for (StylesheetNode* p = test->parent; p && p->kind == kElementNode; p = p->parent)
            for (AttributeNode* a : static_cast<ElementNode*>(p)->attributes)
                if (narrow(a->qualifiedName) == "xml:base") base = narrow(a->value) + base;
        out.push_back(sharedDir() + "/" + base + uri);
    }
    return out;
}

// Evaluates one expression on a libxml2 document and returns the result as text. An expression
// that cannot be evaluated gives an empty string.
std::string libxml2Value(xmlDocPtr doc, const char* expression) {
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expression, context);
    std::string out;
    if (result) {
        xmlChar* s = xmlXPathCastToString(result);
        // The text is copied before it is released, because the cast to string returns memory that
        // the caller has to free.
        out = reinterpret_cast<const char*>(s);
        xmlFree(s);
        xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return out;
}

// libxml2 delivers UTF-8 and our strings are UTF-16, so they are brought to one encoding before
// comparing; the suite has many characters outside ASCII.
std::string utf8(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

// Parses a document with libxml2, takes both values from it and frees it, then parses the same
// file with our reader and compares. A mismatch is reported with its path and the loop goes on, so
// one run shows the differences of the whole suite.
TEST(XmlConformanceTrees, StringAndNodeCountOfEveryValidDocumentMatchLibxml2) {
    if (!std::ifstream(sharedDir() + "/xmlconf.xml")) GTEST_SKIP() << "the W3C XML suite is absent";
    const std::vector<std::string> documents = validDocuments();
    // Guards against a selection that finds next to nothing, with which the loop below would pass
    // without testing much. It is an ASSERT because going on would be pointless.
    ASSERT_GT(documents.size(), 100u);
    int compared = 0;
    for (const std::string& path : documents) {
        // The trees must have the same shape before they can be counted. NOENT puts entity text in
        // place of references, DTDLOAD reads the external subset, and NOCDATA turns CDATA sections
        // into plain text, since XPath knows no such nodes. NONET keeps the run off the network,
        // HUGE lifts the parser's size limits, and the other two silence its messages.
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr,
                                    XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_NONET | XML_PARSE_NOCDATA |
                                        XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
        if (doc == nullptr) continue;  // libxml2 refuses a few; nothing to compare with
        // libxml2 keeps the DTD as a child of the document and its XPath
        // walks the comments and processing instructions in it; the XPath
        // data model has no DTD (section 5), so it goes before comparing.
        if (xmlDtdPtr dtd = xmlGetIntSubset(doc)) {
            // Unlinking also clears the document's pointer to its subset; without it, xmlFreeDoc
            // would free the DTD a second time.
            xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
            xmlFreeDtd(dtd);
        }
        // Both values are copied out as strings here, so the libxml2 tree can go before ours is
        // built.
        const std::string wantString = libxml2Value(doc, "string(/)");
        const std::string wantCount = libxml2Value(doc, "count(//node())");
        xmlFreeDoc(doc);
        NameTable names;
        std::unique_ptr<RootNode> root;
        // libxml2 has accepted the file by now and the suite calls it valid, so a parse error on
        // our side counts as a failure and not as a skip.
        try {
            root.reset(buildSourceTree(vs(path), names));
        } catch (const ModifiedSAXParseException& e) {
            ADD_FAILURE() << path << ": " << utf8(e.getMessage());
            continue;
        }
        ExpressionProcessor processor(&names);
        processor.setContext(root.get(), 1, 1);
        std::unique_ptr<XPathExpression> s(processor.compile(vs(std::string("string(/)"))));
        std::unique_ptr<XPathExpression> n(processor.compile(vs(std::string("count(//node())"))));
        // libxml2 turns the carriage return that a character reference put
        // in an entity's text into a line feed; XML 1.0 section 2.11
        // normalizes only the input itself, as the suite's output shows.
        const bool crFromEntity = path.ends_with("xmltest/valid/sa/068.xml");
        // libxml2 resolves the system id of an entity declared in an
        // internal parameter entity against the wrong entity and reads
        // nothing; the suite's output has the main folder's text.
        const bool erratumE18 = path.ends_with("eduni/errata-2e/E18.xml");
        // The two exceptions replace libxml2's string with fixed text; other documents keep its
        // answer.
        const std::string expectString = crFromEntity ? "\r"
                                         : erratumE18 ? "entity from main dir, right!"
                                                      : wantString;
        EXPECT_EQ(utf8(processor.evaluateString(*s)), expectString) << path;
        // An evaluation can leave the context on other nodes, so it is set back to the root before
        // the second expression.
        processor.setContext(root.get(), 1, 1);
        // //node() does not count the root itself, so the 2 stands for the document element and
        // its text, which libxml2 lacks here. The carriage return case needs no exception: another
        // character in the text does not change the number of nodes.
        EXPECT_EQ(utf8(processor.evaluateString(*n)), erratumE18 ? "2" : wantCount) << path;
        // Documents that libxml2 refused or that we failed to parse do not get here and are not
        // counted.
        ++compared;
    }
    // The list may be long and still be refused almost entirely by libxml2; this makes sure that
    // enough comparisons really took place.
    EXPECT_GT(compared, 100);
    std::printf("compared %d valid documents with libxml2\n", compared);
}

}  // namespace
}  // namespace RAVAZ::test
