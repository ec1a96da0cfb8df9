// Evaluation of expressions over a small document: paths and axes,
// predicates, operators, comparisons, the core functions and the errors.
#include <pthread.h>

#include <functional>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

// The internal DTD gives the id attribute its ID type, which id() depends on. The line breaks
// between elements are text nodes and are part of the expected counts, so reformatting this
// document changes results. The third item has n="x" to give comparisons and sums a value that is
// not a number.
const char* const kDoc = R"(<?xml version="1.0"?>
<!DOCTYPE doc [
<!ATTLIST item id ID #IMPLIED>
]>
<doc xmlns:p="urn:p" xml:lang="en-GB">
<item id="i1" n="1">a<b/>x</item>
<item id="i2" n="2" xml:lang="FR"><b>y</b></item>
<item id="i3" n="x"><p:c p:at="v"/><?tgt data?><!--cm--></item>
<list>  3 4  </list>
</doc>)";

// For a node-set, the expected text lists node labels in document order separated by spaces, such
// as "#text b #text"; an empty string means that no node was selected.
struct Case {
    const char* expression;
    const char* expected;
};

class Eval : public ::testing::TestWithParam<Case> {};

// Parses a fresh document for each case, so that no context or variable can leak from one
// expression into the next.
TEST_P(Eval, GivesTheRecommendationsResult) {
    XPathFixture f(kDoc);
    EXPECT_EQ(f.eval(GetParam().expression), GetParam().expected) << GetParam().expression;
}

// The count of 20 is made up of the root, 8 elements, 9 text nodes, one processing instruction and
// one comment; 5 of the text nodes are line breaks. On a reverse axis, positions count away from
// the context node, so preceding-sibling::*[1] from the third item is i2. Parentheses make the
// step a plain node-set in document order, so [1] then gives i1. The 7 attributes of the items
// leave out xmlns:p, which is a namespace node and not an attribute.
INSTANTIATE_TEST_SUITE_P(
    Paths, Eval,
    ::testing::Values(
        Case{"/", "/"}, Case{"/doc/item", "item item item"}, Case{"//b", "b b"},
        Case{"doc/item[2]/b/text()", "#text"}, Case{"//item/@n", "@n @n @n"},
        Case{"//item[1]/node()", "#text b #text"}, Case{"//p:c/@p:at", "@p:at"},
        Case{"//p:*", "p:c"}, Case{"//item[3]/*", "p:c"},
        Case{"//item[3]/processing-instruction()", "?tgt"},
        Case{"//item[3]/processing-instruction('tgt')", "?tgt"},
        Case{"//item[3]/processing-instruction(concat('t','gt'))", "?tgt"},
        Case{"//item[3]/processing-instruction('other')", ""},
        Case{"//item[3]/comment()", "#comment"}, Case{"//b/..", "item item"},
        Case{"//b/ancestor::*", "doc item item"}, Case{"//b[1]/ancestor-or-self::node()[1]", "b b"},
        Case{"//item[2]/preceding-sibling::*", "item"},
        Case{"//item[3]/preceding-sibling::*[1]/@id", "@id"},
        Case{"string(//item[3]/preceding-sibling::*[1]/@id)", "i2"},
        Case{"string((//item[3]/preceding-sibling::*)[1]/@id)", "i1"},
        Case{"string(//item[2]/following-sibling::*[1]/@id)", "i3"},
        // Sibling steps whose first predicate keeps the first positions.
        Case{"string(//item[1]/following-sibling::*[position()<=2][last()]/@id)", "i3"},
        Case{"//item[1]/following-sibling::item[position()<=5]", "item item"},
        Case{"count(//item[1]/following-sibling::*[position()<=2.5])", "2"},
        Case{"count(//item[1]/following-sibling::*[position()<1.5])", "1"},
        Case{"count(//item[1]/following-sibling::*[position()<=0])", "0"},
        Case{"count(//item[1]/following-sibling::*[0.5])", "0"},
        Case{"count(//list/preceding-sibling::*[position()<3])", "2"},
        Case{"string(//list/preceding-sibling::*[position()<3][2]/@id)", "i2"},
        Case{"count(//item[1]/following::*)", "5"}, Case{"count(//list/preceding::*)", "6"},
        Case{"name(//b[1]/ancestor::*[1])", "item"},
        Case{"name(//b[1]/ancestor::*[last()])", "doc"},
        Case{"name((//b)[2]/preceding::*[1])", "b"},
        Case{"count(/descendant-or-self::node())", "20"}, Case{"//item[2]/self::item/@id", "@id"},
        Case{"//@id/self::*", ""}, Case{"//@n[.='2']/self::node()", "@n"},
        Case{"count(//item/attribute::*)", "7"},
        // The namespace axis lists every namespace in scope, inherited ones and xml.
        Case{"//item[1]/namespace::*", "ns:p ns:xml"}, Case{"/doc/namespace::p", "ns:p"},
        Case{"count(//item[1]/namespace::* | //item[1]/@*)", "4"},
        // A name test selects only its axis's principal node type.
        Case{"//item[3]/child::tgt", ""}, Case{"//item[1]/@n/self::*", ""},
        Case{"count(//item[1]/@*/self::node())", "2"},
        // Following from an attribute: the element's content follows it (section 2.2).
        Case{"count(//item[1]/@n/following::b)", "2"},
        Case{"count(//item[1]/@n/preceding::node())", "1"}, Case{"id('i3 i1')", "item item"},
        Case{"string(id('  i2 ')/@n)", "2"}, Case{"id(//item[1]/@id)/@n", "@n"},
        Case{"id('i1')/b", "b"}, Case{"id(//list)", ""}, Case{"(//item | //b)[2]", "b"},
        Case{"//item[position() = 2]/@id", "@id"}, Case{"//item[position()]/@n", "@n @n @n"},
        Case{"//item[last()]/@id", "@id"}, Case{"string(//item[last()]/@id)", "i3"},
        Case{"//item[number(@n)]/@id", "@id @id"}, Case{"string(//item[number(@n)]/@id)", "i1"},
        Case{"string(//item[@n][2]/@id)", "i2"}, Case{"//item[0]", ""}, Case{"//item[4]", ""},
        Case{"//item[1.5]", ""}, Case{"//item[0 div 0]", ""}, Case{"//nothing[b[1]]", ""},
        Case{"//item[b[1]]/@id", "@id @id"}, Case{"string(//item[2]/b)", "y"},
        Case{"//b[ancestor::item[@id='i2']]", "b"}));

// Steps after "//" count positions among each parent's own children, and
// their result is in document order even where parents nest.
TEST(EvalSteps, AfterDoubleSlashWorkPerParent) {
    // The s elements nest as 1(2(3), 4), 5. Three of them (1, 2 and 3) are the first s of their
    // parent, so //s[1] selects three nodes. The last ones per parent are 5, 4 and 3, and document
    // order puts 3 first.
    XPathFixture f("<r><s n='1'><s n='2'><s n='3'/></s><s n='4'/></s><s n='5'/></r>");
    const Case cases[] = {
        {"count(//s[1])", "3"},
        {"string((//s[last()])[1]/@n)", "3"},
        {"string((//s[2])[1]/@n)", "4"},
        {"count(//s[2])", "2"},
        {"count(//s[@n > 2])", "3"},
        {"count(//@n[. > 3])", "2"},
        {"count(/r//s[1])", "3"},
        {"count(//s//s[1])", "2"},
        {"string(//s[1][last()]/@n)", "1"},
    };
    // One processor serves all the rows, and the expression is printed on failure because the loop
    // gives no other hint of which row broke.
    for (const Case& c : cases) EXPECT_EQ(f.eval(c.expression), c.expected) << c.expression;
}

// A step compared with a literal is walked node by node without a list;
// the outcome must be the one the listed node-set gives, "(step) op literal",
// from every kind of context node, for every operator and kind of literal.
TEST(EvalSteps, AStepAgainstALiteralAgreesWithItsListedNodeSet) {
    // The values are chosen so that string and number comparison disagree: ' 2 ' equals the number
    // 2 but not the string '2', and the empty e equals '' but becomes NaN as a number. The p:v
    // element must not be matched by the unprefixed name v.
    XPathFixture f(
        "<r a='1' b=' 2 ' c='x' e=''><v>1</v><v> 2</v><v>x<i>3</i></v><w/>t<!--1-->"
        "<p:v xmlns:p='urn:p'>1</p:v></r>");
    // The list mixes attribute and child steps, long and short forms, wildcards, names that match
    // nothing and the context node itself.
    const char* const steps[] = {"@a", "@b", "@c", "@e", "@*", "attribute::a", "v", "child::v",
                                 "*", "w", "none", "@none", "."};
    const char* const operators[] = {"=", "!=", "<", "<=", ">", ">="};
    const char* const literals[] = {"1", "2", "3", "1.0", "'1'", "' 2'", "'x'", "''", "'2'", "0"};
    // The root is added by hand, and the walk then supplies the nodes below it.
    std::vector<StylesheetNode*> contexts{f.root.get()};
    DescendantIterator it(f.root.get());
    for (StylesheetNode* n = it.first(); n != nullptr; n = it.next()) {
        contexts.push_back(n);
        if (n->kind != kElementNode) continue;
        const auto* e = static_cast<ElementNode*>(n);
        // The walk does not deliver attributes, so they are added from their element to serve as
        // context nodes as well.
        contexts.insert(contexts.end(), e->attributes.begin(), e->attributes.end());
        // One namespace node per element is enough to cover that kind of context. The axis is not
        // empty, because the xml namespace is in scope everywhere.
        contexts.push_back(e->namespaceAxis().front());
    }
    // 13 steps, 6 operators and 10 literals make 780 comparisons for each context node.
    for (const char* step : steps)
        for (const char* op : operators)
            for (const char* literal : literals)
                for (StylesheetNode* at : contexts) {
                    const std::string walked = std::string(step) + " " + op + " " + literal;
                    // The parentheses turn the step into an ordinary operand, which gives the
                    // reference result for the same comparison.
                    const std::string listed = "(" + std::string(step) + ") " + op + " " + literal;
                    // An assertion is used here so that the first mismatch ends the test; one
                    // wrong rule could otherwise print hundreds of failures.
                    ASSERT_EQ(f.eval(walked, at), f.eval(listed, at))
                        << walked << " at " << XPathFixture::nodeLabel(at);
                }
    // The literal ends the operand only where no operator binds it more tightly.
    EXPECT_EQ(f.eval("@a = 0 + 1"), "false");
    // Addition binds more tightly than "=", so this compares the attribute with 1. The same test
    // without a path is false, as the root node has no attributes.
    EXPECT_EQ(f.eval("string(/r/@a = 0 + 1)"), "true");
    // Here "or" binds less tightly than "=", so the literal 1 does end the comparison's right
    // side.
    EXPECT_EQ(f.eval("string(/r/v = 1 or /r/w)"), "true");
    // The values of v are 1, 2 and "x3". The first satisfies the left predicate, the second the
    // right one, and the third is NaN and satisfies neither.
    EXPECT_EQ(f.eval("count(/r/v[. = 1] | /r/v[. > 1])"), "2");
    // Equality groups from the left: @a = 1 is true, and true = true() keeps the element.
    EXPECT_EQ(f.eval("string(/r[@a = 1 = true()]/@c)"), "x");
}

// Operators of equal rank group from the left: 1 - 2 - 3 is -4, and 3 > 2 > 1 becomes true > 1,
// that is 1 > 1, which is false. The result of mod takes the sign of the left operand, so -7 mod 2
// is -1 and 7 mod -2 is 1. The union counts a node once, so naming //b twice still gives 2 + 3 =
// 5. Evaluating $undefined would raise an error, which makes it a probe for operands that must be
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Operators, Eval,
    ::testing::Values(Case{"7 mod 2", "1"}, Case{"-7 mod 2", "-1"}, Case{"7 mod -2", "1"},
                      Case{"5 mod 0", "NaN"}, Case{"1 div 0", "Infinity"},
                      Case{"-1 div 0", "-Infinity"}, Case{"0 div 0", "NaN"},
                      Case{"1 - 2 - 3", "-4"}, Case{"2 + 3 * 4", "14"}, Case{"--3", "3"},
                      Case{"-(2)", "-2"}, Case{"2*3", "6"}, Case{"4 div 2 * 3", "6"},
                      Case{"1 div 3", "0.3333333333333333"},
                      Case{"-1 div 3", "-0.3333333333333333"}, Case{"1 = 1 = 1", "true"},
                      Case{"3 > 2 > 1", "false"}, Case{"1 < 2 = true()", "true"},
                      Case{"true() or false() and false()", "true"},
                      // "|" binds more tightly than any other operator.
                      Case{"//item[1] | //item[2] = //item[2]", "true"},
                      Case{"count(//b | //item | //b)", "5"}, Case{"-count(//b | //item)", "-5"},
                      // and/or do not evaluate an operand that cannot change the result.
                      Case{"true() or $undefined", "true"}, Case{"false() and $undefined", "false"},
                      Case{"false() or (1 = 1)", "true"}));

// A node-set comparison holds if some node satisfies it. With n being 1, 2 and x, both "= 2" and
// "!= 2" are true, while an empty set makes both false. Against a boolean the whole set is
// converted first: //b < true() is 1 < 1, but //nothing < true() is 0 < 1. Relational operators
// convert strings to numbers, so 'abc' < 'abd' compares NaN with NaN. A missing left operand gives
// false for "<", whereas "= 1" is expected to fail in the error cases.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, Eval,
    ::testing::Values(
        Case{"//item/@n = 2", "true"}, Case{"//item/@n != 2", "true"},
        Case{"//item/@n = 'x'", "true"}, Case{"//nothing = 'x'", "false"},
        Case{"//nothing != 'x'", "false"}, Case{"//item/@n > 1", "true"},
        Case{"//item/@n >= 3", "false"}, Case{"2 < //item/@n", "false"},
        Case{"1 < //item/@n", "true"}, Case{"//item/@n = //b", "false"},
        Case{"//item/@id = //item[2]/@id", "true"}, Case{"//b != //b", "true"},
        Case{"//item/@n < //item/@n", "true"},
        // One node against several, either side, both operators.
        Case{"//item[2]/@n = //item/@n", "true"}, Case{"//item/@n != //item[2]/@n", "true"},
        Case{"//item[2]/@n != //item[2]/@n", "false"}, Case{"//item[2]/@n = //nothing", "false"},
        Case{"//nothing != //item[2]/@n", "false"}, Case{"//item[2] = //b", "true"},
        Case{"//item[1] = //b", "false"},
        // A node-set compared with a boolean compares its own boolean.
        Case{"//nothing = false()", "true"}, Case{"//b = true()", "true"},
        Case{"//item[1]/b = true()", "true"}, Case{"//nothing != true()", "true"},
        Case{"//b < true()", "false"}, Case{"//nothing < true()", "true"},
        Case{"true() = //b", "true"}, Case{"'1' = 1", "true"}, Case{"'a' = true()", "true"},
        Case{"number('x') = number('x')", "false"}, Case{"number('x') != number('x')", "true"},
        Case{"number('x') < 1", "false"}, Case{"number('x') >= 1", "false"},
        Case{"'abc' < 'abd'", "false"}, Case{"< 1", "false"}));

// For substring, start and length are rounded before use: 1.5 and 2.6 become 2 and 3, which
// selects positions 2 up to but not including 5, "234". A start of 0 with length 3 covers
// positions below 3, hence "12". Rounding takes halves upward, so -2.5 gives -2, and -0.4 gives
// negative zero, which only the division 1 div round(-0.4) = -Infinity can reveal. The length of
// 15 for the whole document is 5 line breaks, the letters a, x and y, and the 7 characters of the
// list.
INSTANTIATE_TEST_SUITE_P(
    Functions, Eval,
    ::testing::Values(
        Case{"count(//item)", "3"}, Case{"count(/nothing)", "0"}, Case{"local-name(//p:c)", "c"},
        Case{"name(//p:c)", "p:c"}, Case{"namespace-uri(//p:c)", "urn:p"},
        Case{"name(//nothing)", ""}, Case{"name(//item[1]/namespace::p)", "p"},
        Case{"local-name(//processing-instruction())", "tgt"},
        Case{"namespace-uri(//item[1]/namespace::p)", ""}, Case{"name()", ""},
        Case{"string(1 = 1)", "true"}, Case{"string(//list)", "  3 4  "},
        Case{"concat('a', 1, true())", "a1true"}, Case{"starts-with('abc', '')", "true"},
        Case{"starts-with('ab', 'abc')", "false"}, Case{"contains('abc', 'bc')", "true"},
        Case{"substring-before('abc', '')", ""}, Case{"substring-after('abc', '')", "abc"},
        Case{"substring-after('abc', 'x')", ""},
        Case{"substring-before('1999/04/01', '/')", "1999"},
        Case{"substring('12345', 1.5, 2.6)", "234"}, Case{"substring('12345', 0, 3)", "12"},
        Case{"substring('12345', 0 div 0, 3)", ""}, Case{"substring('12345', 1, 0 div 0)", ""},
        Case{"substring('12345', -42, 1 div 0)", "12345"},
        Case{"substring('12345', -1 div 0, 1 div 0)", ""}, Case{"substring('12345', 2)", "2345"},
        Case{"substring('12345', 7)", ""}, Case{"substring('12345', -0.5, 2)", "1"},
        Case{"substring('12345', 2.5)", "345"}, Case{"string-length('abc')", "3"},
        Case{"string-length()", "15"}, Case{"normalize-space('  a \t b  ')", "a b"},
        Case{"normalize-space(//list)", "3 4"}, Case{"normalize-space('a b')", "a b"},
        Case{"normalize-space('a  b')", "a b"}, Case{"normalize-space('a\nb')", "a b"},
        Case{"normalize-space(' ')", ""}, Case{"normalize-space('')", ""},
        Case{"substring('12345', 1)", "12345"}, Case{"substring('12345', 0, 9)", "12345"},
        Case{"substring('', 1)", ""}, Case{"translate('bar', 'abc', 'ABC')", "BAr"},
        Case{"translate('--aaa--', 'abc-', 'ABC')", "AAA"},
        Case{"translate(//item[2], 'xy', 'XY')", "Y"}, Case{"boolean('false')", "true"},
        Case{"boolean(0 div 0)", "false"}, Case{"boolean(//nothing)", "false"},
        Case{"not(1)", "false"}, Case{"true()", "true"}, Case{"number(' -12.50 ')", "-12.5"},
        Case{"number('-')", "NaN"}, Case{"number('1e3')", "NaN"}, Case{"number('+1')", "NaN"},
        Case{"number('.5')", "0.5"}, Case{"number(//item[2]/@n)", "2"},
        Case{"sum(//item[position() < 3]/@n)", "3"}, Case{"sum(//item/@n)", "NaN"},
        Case{"sum(//nothing)", "0"}, Case{"floor(-1.5)", "-2"}, Case{"ceiling(1.2)", "2"},
        Case{"floor(0 div 0)", "NaN"}, Case{"floor(3000000000.5)", "3000000000"},
        Case{"ceiling(-3000000000.5)", "-3000000000"}, Case{"round(2.5)", "3"},
        Case{"round(-2.5)", "-2"}, Case{"1 div round(-0.4)", "-Infinity"},
        Case{"1 div round(-0.5)", "-Infinity"}, Case{"round(-0.6)", "-1"},
        Case{"round(5000000000.5)", "5000000001"}, Case{"round(1 div 0)", "Infinity"},
        // lang() evaluates its argument and reads xml:lang only.
        Case{"count(//item[lang('fr')])", "1"}, Case{"count(//item[lang('en')])", "2"},
        Case{"count(//item[lang('EN-gb')])", "2"}, Case{"count(//item[lang('e')])", "0"},
        Case{"count(//item[lang(concat('f', 'r'))])", "1"}, Case{"count(//b[lang('fr')])", "1"}));

// Steps after "//" with predicates, and predicates that select the last node.
INSTANTIATE_TEST_SUITE_P(
    DescendantSteps, Eval,
    ::testing::Values(
        Case{"//item[last()]/@id", "@id"}, Case{"string(//item[last()]/@id)", "i3"},
        Case{"//node()[last()]", "doc #text b #text #comment #text #text"},
        Case{"//b/ancestor::*[last()]", "doc"}, Case{"//p:c/preceding::*[last()]", "item"},
        Case{"//item[2]/preceding-sibling::node()[last()]", "#text"},
        Case{"//item[last()][@n = 'x']/@id", "@id"}, Case{"count(//item[last()][1])", "1"},
        Case{"//@*[. = '2']", "@n"}, Case{"//attribute::n[. > 1]", "@n"},
        Case{"//namespace::*[name() = 'p'][1]", "ns:p ns:p ns:p ns:p ns:p ns:p ns:p ns:p"},
        Case{"//child::b[1]", "b b"}, Case{"//b[. = 'y']", "b"}, Case{"//self::b[1]", "b b"},
        Case{"//text()[. = 'x']/following-sibling::node()[1]", ""},
        Case{"//text()[. = 'a']/following-sibling::node()[1]", "b"},
        Case{"//parent::item[@n > 1]", "item"}, Case{"//item[b = 'y']/@n", "@n"},
        Case{"//item[position() = last()]/@id", "@id"}));

// The number 0 stands for an expression that must evaluate without an error.
struct ErrorCase {
    const char* expression;
    int number;
};

class EvalError : public ::testing::TestWithParam<ErrorCase> {};

// Compares the error number alone; the wording of messages is checked separately in EvalMessages.
TEST_P(EvalError, RaisesItsNumber) {
    XPathFixture f(kDoc);
    EXPECT_EQ(f.error(GetParam().expression), GetParam().number) << GetParam().expression;
}

// The rows pin down which error wins when an expression could be rejected for several reasons, so
// a change in parsing order shows up here. Similar slips have different numbers: "-" alone fails
// as a call shape, but "1 + " as a bad expression. The rows with 0 mark the border of the rule:
// "text" without parentheses is an ordinary element name, and "/" followed by an operator, a
// closing parenthesis or a bracket is a complete path.
INSTANTIATE_TEST_SUITE_P(
    Errors, EvalError,
    ::testing::Values(
        ErrorCase{"1 2", kXsltBadExpression}, ErrorCase{"]", kXsltStrayBracket},
        ErrorCase{"1)", kXsltStrayCloseParen}, ErrorCase{"1, 2", kXsltStrayComma},
        ErrorCase{"$undefined", kXsltUndefinedVariable},
        ErrorCase{"//b | 'x'", kXsltNodeSetRequired}, ErrorCase{"'x' | //b", kXsltNodeSetRequired},
        ErrorCase{"= 1", kXsltOperandUnset}, ErrorCase{"-", kXsltCallShape},
        ErrorCase{"1 + ", kXsltBadExpression}, ErrorCase{"'x'[1]", kXsltPredicateNotAllowed},
        ErrorCase{"(1 + 2)[1]", kXsltPredicateNotAllowed},
        ErrorCase{"count('a')", kXsltNodeSetArgument}, ErrorCase{"count(//b, //b)", kXsltCallShape},
        ErrorCase{"concat('a')", kXsltCallShape}, ErrorCase{"last(1)", kXsltCallShape},
        ErrorCase{"local-name('abc')", kXsltNodeSetArgument},
        ErrorCase{"sum(1)", kXsltNodeSetArgument}, ErrorCase{"string(1", kXsltCallShape},
        ErrorCase{"child::", kXsltNodeTestExpected}, ErrorCase{"//", kXsltNodeTestExpected},
        ErrorCase{"a/", kXsltNodeTestExpected}, ErrorCase{"node(1)", kXsltCallShape},
        ErrorCase{"text", 0}, ErrorCase{"text(", kXsltParenMissing},
        ErrorCase{"node(", kXsltParenMissing},
        ErrorCase{"processing-instruction(", kXsltParenMissing},
        ErrorCase{"processing-instruction('x'", kXsltParenMissing},
        ErrorCase{"1 .", kXsltDotOperand}, ErrorCase{"'a' ..", kXsltDotDotOperand},
        ErrorCase{"//b child::c", kXsltAxisOperand}, ErrorCase{"(1 @n)", kXsltAxisOperand},
        ErrorCase{"1 text()", kXsltNodeTestOperand},
        ErrorCase{"count(//b) b", kXsltNodeTestOperand},
        ErrorCase{"translate('abc', 1, 'x')", kXsltTranslateSecond},
        ErrorCase{"translate('abc', 'abc', 1)", kXsltTranslateThird},
        ErrorCase{"translate('abc', //b, 'x')", kXsltTranslateSecond},
        ErrorCase{"./[1]", kXsltNodeTestExpected}, ErrorCase{".[1]", kXsltPredicateNotAllowed},
        ErrorCase{"//b[1", kXsltBracketMissing}, ErrorCase{"foo(1)", kXsltBadExpression},
        ErrorCase{"and(1)", kXsltBadExpression}, ErrorCase{"1/a", kXsltSlashOperand},
        ErrorCase{"1//a", kXsltDoubleSlashOperand}, ErrorCase{"string(())", kXsltStrayCloseParen},
        ErrorCase{"a!b", kXsltBadExpression}, ErrorCase{"bad:name", kXsltUndeclaredPrefix},
        // "/" is the root alone only at the end or before ")", ",", "]" or an
        // operator; before anything else a node test is expected.
        ErrorCase{"/1", kXsltNodeTestExpected}, ErrorCase{"count(/1)", kXsltNodeTestExpected},
        ErrorCase{"/'a'", kXsltNodeTestExpected}, ErrorCase{"/$v", kXsltNodeTestExpected},
        ErrorCase{"count(/) + count(/ | /)", 0}, ErrorCase{"//b[/]", 0},
        // A surplus argument fails the call's shape before it is evaluated.
        ErrorCase{"last($nope)", kXsltCallShape}, ErrorCase{"true($nope)", kXsltCallShape},
        ErrorCase{"count(/doc, $nope)", kXsltCallShape},
        ErrorCase{"local-name(/doc, $nope)", kXsltCallShape}));

// Runs f on a thread of its own with a stack of the given size.
void onStackOf(std::size_t bytes, const std::function<void()>& f) {
    // The assertions below return from this helper only, not from the test that called it, so the
    // caller has to check for itself that the work was done.
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    // The size must be set before the thread is created; it cannot be changed for a running
    // thread.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // so the callable travels through the void pointer argument. An exception leaving this
    // function would end the process, which is why callers catch inside f.
    auto run = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
    // Joining keeps f and whatever it captured by reference alive for as long as the thread runs,
    // and makes the thread's writes visible to the caller without a lock.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Repeats the opening and closing parts the same number of times around the inner text: "(", "1",
// ")" and 3 give "(((1)))".
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += open;
    out += inner;
    for (int i = 0; i < times; ++i) out += close;
    return out;
}

// Nesting beyond the processor's depth fails as an expression error, well
// before a small stack (1 MB) runs out; the deepest nesting allowed still
// evaluates on that stack.
TEST(EvalLimits, DeepNestingIsAnExpressionErrorAndTheDeepestAllowedFitsASmallStack) {
    // Derived from the processor's constant so that the accepted rows stay right at the limit when
    // it changes.
    const int deepest = ExpressionProcessor::kMaxExpressionDepth - 1;  // below the top level
    // The not() row expects "false", which holds because deepest is odd: an odd number of
    // negations turns true() into false. A limit of the other parity would need "true" there. The
    // count() row uses half the depth since each repetition opens two levels, the call and its
    // predicate; the inner count of 1 serves as position 1 for the next predicate, so the result
    // remains 1.
    struct Row {
        std::string expression;
        std::string expected;  // "" : error 8248
    } rows[] = {
        {nested("(", "1", ")", 30000), ""},
        {nested("not(", "true()", ")", 24000), ""},
        {nested("self::node()[", "1", "]", 30000), ""},
        {nested("concat('a',", "'b'", ")", 30000), ""},
        {nested("-(", "1", ")", 30000), ""},
        {nested("(", "1", ")", deepest), "1"},
        {nested("not(", "true()", ")", deepest), "false"},
        {nested("count(self::node()[", "1", "])", deepest / 2), "1"},
        {nested("concat('a',", "'b'", ")", deepest), std::string(deepest, 'a') + "b"},
    };
    XPathFixture f(kDoc);
    // Filled by the thread and inspected afterwards on the main one, so that the test's
    // expectations run on the normal stack.
    std::vector<std::string> got;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer puts guard zones around every frame's locals:
    // the same depth takes several times the stack.
    const std::size_t stack = std::size_t(8) << 20;
#else
    const std::size_t stack = std::size_t(1) << 20;
#endif
    // Compiling and evaluating both happen on the small stack, so recursion in either of them is
    // put to the test.
    onStackOf(stack, [&] {
        for (const Row& row : rows) {
            // Caught per row, so that one refused expression does not stop the remaining ones.
            try {
                got.push_back(f.eval(row.expression));
            } catch (const XSLTException& e) {
                got.push_back("error " + std::to_string(e.getNumber()));
            }
        }
    });
    // Catches the case where the thread was not created or stopped early; the loops and indexing
    // below rely on one result per row.
    ASSERT_EQ(got.size(), std::size(rows));
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (rows[i].expected.empty()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The exact number is checked below for two of the rows.
            EXPECT_EQ(got[i].rfind("error ", 0), 0u) << i << ": " << got[i];
        } else {
            EXPECT_EQ(got[i], rows[i].expected) << i;
        }
    }
    EXPECT_EQ(got[0], "error 8248");
    EXPECT_EQ(got[1], "error 8248");
    // After a refused expression the processor evaluates as before.
    EXPECT_EQ(f.eval("count(//item)"), "3");
}

// Checks how messages are put together, beyond their numbers. A call with a wrong shape appends
// the function's signature, while other errors must not.
TEST(EvalMessages, CallErrorsEndWithTheSignature) {
    XPathFixture f(kDoc);
    try {
        f.eval("concat('a')");
        // Reached only if no exception was thrown. Without it, an expression that was wrongly
        // accepted would pass unnoticed.
        FAIL();
    } catch (const XSLTException& e) {
        const std::string message = narrow(e.getMessage());
        // Looks for the signature inside the message, because the text before it is not the
        // subject of this check. The star marks the argument that may repeat.
        EXPECT_NE(message.find("Function: string concat(string, string, string*)"),
                  std::string::npos)
            << message;
    }
    // A predicate on "." or "..": 8244 with its own text alone.
    for (const char* dot : {".[1]", "..[1]"}) {
        try {
            f.eval(dot);
            FAIL() << dot;
        } catch (const XSLTException& e) {
            EXPECT_EQ(e.getNumber(), kXsltPredicateNotAllowed);
            // Full equality, unlike the search above, proves that nothing was appended to the
            // text.
            EXPECT_EQ(narrow(e.getMessage()), narrow(loadMessageText(kXsltPredicateNotAllowed)));
        }
    }
    try {
        f.eval("last($nope)");
        FAIL();
    } catch (const XSLTException& e) {
        // The variable is undefined as well, so getting this number shows that the arguments were
        // counted before one was evaluated.
        EXPECT_EQ(e.getNumber(), kXsltCallShape);
        EXPECT_NE(narrow(e.getMessage()).find("Function: number last()"), std::string::npos);
    }
    try {
        f.eval("//b | 'x'");
        FAIL();
    } catch (const XSLTException& e) {
        // The message must be the two texts joined directly, in this order and without a
        // separator.
        const std::string expected = narrow(loadMessageText(8229)) + narrow(loadMessageText(8258));
        EXPECT_EQ(narrow(e.getMessage()), expected);
    }
}

TEST(EvalContext, RelativePathsStartAtTheContextNodeAndAbsoluteAtTheCurrentNodesRoot) {
    XPathFixture f(kDoc);
    // The compiled expression is a temporary that dies at the end of this statement, but the node
    // belongs to the fixture's document and remains usable.
    StylesheetNode* item2 = f.processor.evaluateNodeSet(
        *std::unique_ptr<XPathExpression>(f.processor.compile(vs(std::string("//item[2]")))))[0];
    EXPECT_EQ(f.eval("string(@id)", item2), "i2");
    // An absolute path climbs to the root first, so all three items are found although the context
    // is one of them.
    EXPECT_EQ(f.eval("count(/doc/item)", item2), "3");
    // Without an argument the function measures the context node, whose string value is "y".
    EXPECT_EQ(f.eval("string-length()", item2), "1");
    // A context node given on its own has position 1 and size 1.
    EXPECT_EQ(f.eval("position() = last()", item2), "true");
}

// Evaluations one after another with no new context between them, as an
// instruction may run them: a node-set result, or a variable's node-set,
// becomes the context; a variable's other value empties it (its size kept).
TEST(EvalContext, ANodeSetResultBecomesTheContextAndAnotherValueClearsIt) {
    XPathFixture f(kDoc);
    // Binding evaluates the expressions from the current node, and the processor needs a context
    // before it can be saved and restored.
    f.processor.setContext(f.root.get(), 1, 1);
    auto bind = [&](const char* name, const char* select) {
        // The variable object may be local: the store keeps the evaluated value and not the
        // instruction. It is created as a parameter, yet its own expression is used because no
        // value was passed under that name.
        ExpressionVariable v(
            ExpandedName(f.names, vs(std::string(name)), f.names.emptyString(),
                         f.names.emptyString()),
            std::unique_ptr<XPathExpression>(f.processor.compile(vs(std::string(select)))), false);
        f.context.variables->bindGlobal(v, f.context);
    };
    bind("two", "2");
    bind("bs", "//b");
    // A reference, so that each check below reads the live state and not a copy taken before the
    // runs.
    const EvaluationContext& state = f.processor.state();
    // Leaves the context alone on purpose. Each run starts from what the previous one left behind,
    // so the order of the calls below is part of the test.
    auto run = [&](const char* text) {
        std::unique_ptr<XPathExpression> x(f.processor.compile(vs(std::string(text))));
        return narrow(f.processor.evaluate(*x).toString());
    };
    f.processor.setContext(f.root.get(), 1, 1);
    run("//item");
    // The three items have become the context list, with the first one as the context node.
    EXPECT_EQ(state.contextSize(), 3);
    EXPECT_EQ(state.contextPosition(), 1);
    EXPECT_EQ(XPathFixture::nodeLabel(state.contextNode()), "item");
    // No context may stay saved and the depth must be back at its resting value, otherwise
    // repeated evaluations would pile up state.
    EXPECT_EQ(state.savedContexts.size(), 0u);
    EXPECT_EQ(state.predicateDepth, 1);
    EXPECT_EQ(run("1 + 1"), "2");  // no variable: the context stays
    EXPECT_EQ(state.contextSize(), 3);
    EXPECT_EQ(state.contextPosition(), 1);
    EXPECT_EQ(run("$two"), "2");
    // A number has no nodes, so the list is emptied and the position falls to 0, while the size of
    // 3 from the items remains.
    EXPECT_EQ(state.contextNode(), nullptr);
    EXPECT_TRUE(state.currentContext.nodeList.empty());
    EXPECT_EQ(state.contextPosition(), 0);
    EXPECT_EQ(state.contextSize(), 3);
    EXPECT_EQ(run("count($bs)"), "2");  // the variable's node-set, whatever the result
    // The size is that of the two b elements held by the variable, not of the number that count()
    // returned.
    EXPECT_EQ(state.contextSize(), 2);
    EXPECT_EQ(state.contextPosition(), 1);
    EXPECT_EQ(XPathFixture::nodeLabel(state.contextNode()), "b");
    EXPECT_EQ(run("$two * 3"), "6");  // the right operand starts from the context again
    EXPECT_EQ(state.contextSize(), 2);
    EXPECT_EQ(run("3 * $two"), "6");
    // Here the variable is the right operand and is evaluated last, so the emptied context is what
    // remains. The size of 2 still comes from $bs.
    EXPECT_EQ(state.contextNode(), nullptr);
    EXPECT_EQ(state.contextSize(), 2);
}

TEST(AttributeValueTemplates, ExpandBracesInOneContext) {
    XPathFixture f(kDoc);
    f.processor.setContext(f.root.get(), 1, 1);
    // Expands a template in the context set above, which the successive calls share.
    auto avt = [&](const char* text) {
        return narrow(f.processor.evaluateAttributeValueTemplate(vs(std::string(text))));
    };
    EXPECT_EQ(avt("abc"), "abc");
    EXPECT_EQ(avt("a{1+1}b"), "a2b");
    // Doubled braces stand for single literal ones, so x is copied as text and not evaluated.
    EXPECT_EQ(avt("{{x}}"), "{x}");
    // Two expressions in one template are expanded independently, and the text between them is
    // kept.
    EXPECT_EQ(avt("{count(//item)}-{name(/*)}"), "3-doc");
    // A brace inside a literal does not end the expression.
    EXPECT_EQ(avt("{'}'}{\"{\"}"), "}{");
    // Braces that do not pair up must be refused, whether the closing or the opening one is
    // missing.
    for (const char* bad : {"a}b", "}", "a{b", "{a{b}"}) {
        try {
            avt(bad);
            // Records the failure and goes on, so that the other malformed templates are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const XSLTException& e) {
            // Either number is accepted, since a stray brace may be noticed while splitting the
            // template or while compiling the piece inside it.
            EXPECT_TRUE(e.getNumber() == kXsltAvtBraces || e.getNumber() == kXsltBadExpression)
                << bad;
        }
    }
    try {
        avt("{}");
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        // Empty braces pair up correctly, so the fault lies in the expression alone and only this
        // number is right.
        EXPECT_EQ(e.getNumber(), kXsltBadExpression);
    }
}

}  // namespace
}  // namespace RAVAZ::test

namespace RAVAZ::test {
namespace {

// For a node-set argument, id() takes the string value of each node and splits it into separate
// IDs. The \t is a real tab in the parsed document, so white space other than blanks is covered.
TEST(IdFunction, SplitsEveryNodesStringValueAtWhiteSpace) {
    XPathFixture f(
        "<!DOCTYPE r [<!ATTLIST e id ID #IMPLIED>]>"
        "<r><e id='a'/><e id='b'/><e id='c'/><refs>c\ta </refs><refs>b</refs></r>");
    // The first refs element yields c and a and the second yields b, which makes three elements in
    // total.
    EXPECT_EQ(f.eval("count(id(//refs))"), "3");
    // The text names c before a, but the result is in document order, so the first node is a.
    EXPECT_EQ(f.eval("string(id(//refs[1])[1]/@id)"), "a");
    // An ID that is repeated in the argument contributes its element once.
    EXPECT_EQ(f.eval("count(id('a a b'))"), "2");
    // Starting from a and c, the following siblings are b and c for the first and none for the
    // second, so the union has 2 nodes.
    EXPECT_EQ(f.eval("count(id(//refs[1])/following-sibling::e)"), "2");
}

// The n attribute tells the two elements with ID a apart: the first has 1, the nested one 3.
TEST(IdFunction, FindsTheFirstElementOfAnIdInEveryCallAndAnswersInDocumentOrder) {
    // Not valid (two elements share an ID), yet well formed: the first one wins.
    XPathFixture f(
        "<!DOCTYPE r [<!ATTLIST e id ID #IMPLIED>]>"
        "<r><e id='a' n='1'/><e id='b' n='2'/><x><e id='a' n='3'/><e id='c' n='4'/></x></r>");
    // In the last row id() runs once for each of the four e elements. Those with n of 1, 2 and 4
    // find themselves, whereas the one with n of 3 is led to the first a, whose n is 1, so the
    // count is 3.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"string(id('a')/@n)", "1"},
        {"count(id('a'))", "1"},
        {"string(id('c b a')[1]/@n)", "1"},
        {"string(id('c b a')[last()]/@n)", "4"},
        {"count(id('nothing c'))", "1"},
        {"count(id(''))", "0"},
        // Repeated calls use what the first one found.
        {"count(//e[id(@id)/@n = @n])", "3"},
    };
    // The rows share one fixture, so later ones also check that lookups stay right after earlier
    // calls have been made.
    for (const auto& c : cases) EXPECT_EQ(f.eval(c.expression), c.value) << c.expression;
}

}  // namespace
}  // namespace RAVAZ::test
