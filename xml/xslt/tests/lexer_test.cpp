// The lexer's tokens and the compiled form of expressions.
#include <vector>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

// Compares what the lexer, the token table and the expression compiler produce with expectations
// written out by hand. scan() takes a lexer from reset() through repeated nextToken() calls, and
// the parameterized suite matches its codes and some of its texts against a table of cases.
// Malformed input goes through the same scan() and has to end in an XSLTException. The remaining
// tests leave scan() aside: they look words up in the shared token table, and compile whole
// expressions to read back the operand kept at a token's position.
struct Token {
    int code;
    const char* text;  // null: not checked
};

struct Scanned {
    int code;
    std::string text;
};

// The end code is not stored, so blank input gives an empty vector. The text is read right after
// its nextToken() call, while the lexer still stands on that token. An exception from the lexer
// passes through to the caller, which the rejection test depends on.
std::vector<Scanned> scan(const char* expression) {
    XPathLexer lexer;
    lexer.reset(vs(std::string(expression)));
    std::vector<Scanned> out;
    for (int code = lexer.nextToken(); code != kTokEnd; code = lexer.nextToken())
        out.push_back({code, narrow(lexer.tokenText())});
    return out;
}

struct LexCase {
    const char* expression;
    std::vector<Token> tokens;
};

class Lexer : public ::testing::TestWithParam<LexCase> {};

TEST_P(Lexer, SplitsIntoTokens) {
    const auto got = scan(GetParam().expression);
    const auto& want = GetParam().tokens;
    // The loop below indexes got by the positions of want, so unequal sizes have to end the test
    // here; an EXPECT would go on and read past a shorter result.
    ASSERT_EQ(got.size(), want.size()) << GetParam().expression;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].code, want[i].code) << GetParam().expression << " token " << i;
        if (want[i].text) {
            EXPECT_EQ(got[i].text, want[i].text) << GetParam().expression;
        }
    }
}

// Context decides many of these codes. "child" is an axis only when "::" follows, with or without
// a space between. In "div div div" the outer two stand where an operand is due and are names, the
// middle one is the operator. "*" is a multiplication after an operand such as "2" or ".", and a
// name test at the start or after "/" or ",".
INSTANTIATE_TEST_SUITE_P(
    Tokens, Lexer,
    ::testing::Values(
        LexCase{"child::para", {{kTokChild, nullptr}, {kTokNCName, "para"}}},
        LexCase{"child", {{kTokNCName, "child"}}},
        LexCase{"child ::para", {{kTokChild, nullptr}, {kTokNCName, "para"}}},
        LexCase{"div div div", {{kTokNCName, "div"}, {kTokDiv, nullptr}, {kTokNCName, "div"}}},
        LexCase{"*/*", {{kTokStar, nullptr}, {kTokSlash, nullptr}, {kTokStar, nullptr}}},
        LexCase{"2*3", {{kTokNumber, "2"}, {kTokMultiply, nullptr}, {kTokNumber, "3"}}},
        LexCase{". * 2", {{kTokDot, nullptr}, {kTokMultiply, nullptr}, {kTokNumber, "2"}}},
        LexCase{"f(a, *)",
                {{kTokNCName, "f"}, {kTokLeftParen, nullptr}, {kTokNCName, "a"},
                 {kTokComma, nullptr}, {kTokStar, nullptr}, {kTokRightParen, nullptr}}},
        LexCase{". and true()",
                {{kTokDot, nullptr}, {kTokAnd, nullptr}, {kFnTrue, nullptr},
                 {kTokLeftParen, nullptr}, {kTokRightParen, nullptr}}},
        LexCase{"text ()", {{kTokText, nullptr}, {kTokLeftParen, nullptr}, {kTokRightParen, nullptr}}},
        LexCase{"and(1)",
                {{kTokNotAFunction, nullptr}, {kTokLeftParen, nullptr}, {kTokNumber, "1"},
                 {kTokRightParen, nullptr}}},
        LexCase{"my-func(1)",
                {{kTokNCName, "my-func"}, {kTokLeftParen, nullptr}, {kTokNumber, "1"},
                 {kTokRightParen, nullptr}}},
        LexCase{"ns:*", {{kTokPrefixStar, "ns:*"}}}, LexCase{"ns:a.b", {{kTokQName, "ns:a.b"}}},
        LexCase{".5", {{kTokNumber, ".5"}}}, LexCase{"1.", {{kTokNumber, "1."}}},
        LexCase{"1.2.3", {{kTokNumber, "1.2"}, {kTokNumber, ".3"}}},
        // A number begun by "." is one only where the machine accepts: a second
        // point after its digits leaves "." a token of its own.
        LexCase{".1.2", {{kTokDot, nullptr}, {kTokNumber, "1.2"}}},
        LexCase{".1.", {{kTokDot, nullptr}, {kTokNumber, "1."}}},
        LexCase{"'it''s'", {{kTokStringSq, "it"}, {kTokStringSq, "s"}}},
        LexCase{"$x.y", {{kTokVariable, "x.y"}}}, LexCase{"$a:b", {{kTokVariable, "a:b"}}},
        LexCase{"a != b", {{kTokNCName, "a"}, {kTokNotEqual, nullptr}, {kTokNCName, "b"}}},
        LexCase{"a<=b>=c<d>e",
                {{kTokNCName, "a"}, {kTokLessEqual, nullptr}, {kTokNCName, "b"},
                 {kTokGreaterEqual, nullptr}, {kTokNCName, "c"}, {kTokLess, nullptr},
                 {kTokNCName, "d"}, {kTokGreater, nullptr}, {kTokNCName, "e"}}},
        LexCase{"..//@a",
                {{kTokDotDot, nullptr}, {kTokDoubleSlash, nullptr}, {kTokAt, nullptr},
                 {kTokNCName, "a"}}},
        LexCase{"a-b", {{kTokNCName, "a-b"}}}, LexCase{" \t\r\n", {}}));

TEST(Lexer, RejectsWhatNoTokenCanBe) {
    // A literal without its closing quote is refused too.
    for (const char* bad : {"a!b", ":a", "ns:", "a::b", "child :x", "'abc", "\"abc", "a = '"}) {
        // Reaching ADD_FAILURE means that the input was accepted; it records the failure and lets
        // the remaining inputs run.
        try {
            scan(bad);
            ADD_FAILURE() << bad;
        } catch (const XSLTException& e) {
            EXPECT_EQ(e.getNumber(), kXsltBadExpression) << bad;
        }
    }
}

TEST(TokenTable, HoldsEveryWordOnce) {
    const XPathTokenTable& table = XPathTokenTable::instance();
    EXPECT_EQ(table.size(), 80u);
    EXPECT_EQ(table.lookup(vs(std::string("element-available"))), kFnElementAvailable);
    EXPECT_EQ(table.lookup(vs(std::string("preceding-sibling"))), kTokPrecedingSibling);
    // A word that is not in the table is answered with kTokEnd, the code that also ends a scan.
    EXPECT_EQ(table.lookup(vs(std::string("Last"))), kTokEnd);
}

TEST(Compiler, AttachesOperandsToTokens) {
    XPathFixture f("<d xmlns:p='urn:p'/>");
    // Prefixes are resolved at the document element, where "p" is bound to "urn:p" and nothing
    // else is declared. The caller owns the compiled expression.
    auto compile = [&](const char* text) {
        return std::unique_ptr<XPathExpression>(
            f.processor.compile(vs(std::string(text)), f.documentElement()));
    };
    // Operands are found by token position, and each "|" takes one too: "@" is 0, "id" 1, the
    // variable 3, "svg" 5, "p:*" 7, the literal 9 and the number 11.
    auto x = compile("@id | $p:x | svg | p:* | \"a'b\" | 12.50");
    EXPECT_EQ(x->tokenAt(0), kTokAt);
    EXPECT_EQ(narrow(x->operandAt(1).name.localName()), "id");
    EXPECT_TRUE(x->operandAt(1).name.namespaceURI().isEmpty());
    EXPECT_EQ(x->tokenAt(3), kTokVariable);
    EXPECT_EQ(narrow(x->operandAt(3).name.namespaceURI()), "urn:p");
    // For a prefix with a star the operand's text is the namespace, not the prefix as written.
    EXPECT_EQ(narrow(x->operandAt(7).text), "urn:p");
    EXPECT_EQ(narrow(x->operandAt(9).text), "a'b");
    EXPECT_EQ(narrow(x->operandAt(11).text), "12.50");
    EXPECT_EQ(x->operandAt(11).number, 12.5);
    // Positions just outside either end answer 0 instead of failing.
    EXPECT_EQ(x->tokenAt(-1), 0);
    EXPECT_EQ(x->tokenAt(x->tokenCount()), 0);
    // Compiling does not check the grammar: two parentheses in the wrong order still give two
    // tokens.
    EXPECT_EQ(compile(")(")->tokenCount(), 2);
    EXPECT_EQ(compile("")->tokenCount(), 0);
    // Names compare by their interned parts: the same name from two texts is equal.
    EXPECT_TRUE(compile("svg")->operandAt(0).name == x->operandAt(5).name);
    try {
        compile("q:x");
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), kXsltUndeclaredPrefix);
    }
    XPathExpression copy(*x);
    // The original is destroyed before the copy is read, so the copy has to hold its operands by
    // itself.
    x.reset();
    EXPECT_EQ(narrow(copy.operandAt(9).text), "a'b");
}

}  // namespace
}  // namespace RAVAZ::test
