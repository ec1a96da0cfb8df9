// The embedded-SQL tokenizer over the hexadecimal statement text.
#include "pass2/sql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "pass2/vocabulary.h"

namespace pass2 {
namespace {

// Checks how TokenizeSql turns one SQL text token, whose text is quoted hexadecimal digits, into a
// run of coded tokens. Tokens encodes plain SQL into that form, tokenizes it and flattens the run
// into a string, so that most expectations are string comparisons. Tests concerned with line
// numbers or with the quoting itself build the hexadecimal token by hand. Each test starts with
// its own allocator and reset pools, because tokens and texts come from shared state.
class SqlTest : public ::testing::Test {
  protected:
    ana::AreaAllocator area;
    ana::AreaAllocator* previous = nullptr;
    // The current allocator is saved before area replaces it; TearDown puts it back while area
    // still exists, since fixture members are destroyed only afterwards.
    void SetUp() override {
        previous = ana::CurrentAllocator();
        ana::SetCurrentAllocator(&area);
        ana::TextResetPool(60);
        ResetCellPools();
        ClearTokenFreeList();
    }
    void TearDown() override { ana::SetCurrentAllocator(previous); }

    // The tokens of an SQL text as "code" or "code:text", blank-separated.
    std::string Tokens(const std::string& sql, int32_t line = 10) {
        static const char* digits = "0123456789ABCDEF";
        std::string hex = "\"";
        // The bytes must be unsigned: a negative char would index before digits. "A" is 0x41 and
        // gives "41".
        for (unsigned char c : sql) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        hex += "\"";
        Token* t = MakeToken(ana::TextNewFrom(hex.c_str()), code::kSqlText, line, line);
        Segment* run = TokenizeSql(t);
        std::string out;
        if (!run) return out;
        // The walk ends at run->last and does not rely on its next pointer being null.
        for (ChainCell* c = run->first; c; c = c == run->last ? nullptr : c->next) {
            Token* k = CellToken(c);
            if (!out.empty()) out += ' ';
            out += std::to_string(k->code);
            if (k->text) out += std::string(":") + ana::TextData(k->text);
        }
        return out;
    }
};

TEST_F(SqlTest, StatementsBecomeTokens) {
    const int32_t select = LookUpSqlKeyword("SELECT");
    EXPECT_GT(select, 256);
    // Lookup is case-sensitive and 0 means not found, so lower-case "select" below becomes a 726
    // token. Valid codes can be negative, as WHERE shows.
    EXPECT_EQ(LookUpSqlKeyword("select"), 0);
    EXPECT_EQ(LookUpSqlKeyword("NULL"), 661);
    EXPECT_EQ(LookUpSqlKeyword("WHERE"), -167);
    // The cases also pin rewriting of text: leading zeros go from numbers and exponents (1E007
    // gives 1E7), and a semicolon ends the run, dropping B.
    struct Case {
        const char* sql;
        std::string expected;
    } cases[] = {
        {"SELECT A INTO :B FROM T", std::to_string(select) + " 726:A " +
                                        std::to_string(LookUpSqlKeyword("INTO")) + " 731 726:B " +
                                        std::to_string(LookUpSqlKeyword("FROM")) + " 726:T"},
        {"A <> B <= X > D , E", "726:A 692 726:B 697 726:X 694 726:D -171 726:E"},
        {"'it''s' N'abc'", "688:'it''s' 688:N'abc'"},
        {"select", "726:select"},
        {"007 1.5E+3 .5 . 0", "687:7 687:1.5E+3 687:.5 729 687:0"},
        {"'a{b'", "688:'a~Sb'"},
        {"A ; B", "726:A"},
        {"A -- note\n B", "726:A 726:B"},
        {"", ""},
        {"X = ? + (1) * 2 / 3 - 4 >= 5 < 6",
         "726:X 693 -172 715 720 687:1 723 717 687:2 718 687:3 716 687:4 695 687:5 696 687:6"},
        {"\"COL\" :H-V", "726:\"COL\" 731 726:H-V"},
        {"00 1E007 0012", "687:0 687:1E7 687:12"},
        {"'AB\n-    'CD' X", "688:'ABCD' 726:X"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.sql), c.expected) << c.sql;
}

TEST_F(SqlTest, LinesOfTheSource) {
    // After a line feed comes the indicator column of the next source line.
    EXPECT_EQ(Tokens("SELECT AB\n-    CD FROM T"), Tokens("SELECT ABCD FROM T"));
    EXPECT_EQ(Tokens("A\n* comment line\n B"), "726:A 726:B");
    // Here the first blank fills the indicator column, and the "--" comment stops at the line
    // feed, so B survives.
    EXPECT_EQ(Tokens("A\n  -- sql comment\n B"), "726:A 726:B");
    Token* t = MakeToken(ana::TextNewFrom("\"410A2042\""), code::kSqlText, 7, 7);  // A, B
    Segment* run = TokenizeSql(t);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(CellToken(run->first)->firstLine, 7);
    EXPECT_EQ(CellToken(run->last)->firstLine, 8);
}

TEST_F(SqlTest, TextAsTheMarkedSourceWritesIt) {
    // The marked source puts blanks around the quoted digits.
    for (const char* text : {" \"412042\"   ", "\"412042\"", "  \"412042\""}) {
        Token* t = MakeToken(ana::TextNewFrom(text), code::kSqlText, 3, 3);
        Segment* run = TokenizeSql(t);
        ASSERT_NE(run, nullptr) << text;
        EXPECT_STREQ(ana::TextData(CellToken(run->first)->text), "A") << text;
        EXPECT_STREQ(ana::TextData(CellToken(run->last)->text), "B") << text;
    }
}

}  // namespace
}  // namespace pass2
