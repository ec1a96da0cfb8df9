// The table-driven driver against byacc's own C parser of the same grammar:
// on valid input, on mutated input (error reports and recovery) and on a
// stack overflow, both must reduce the same rules in the same order and
// report the same errors at the same tokens.
#include "lalr/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "differential.h"
#include "lalr/tables.h"
#include "pass2/grammar_counts.h"
#include "reference_parser.h"
#include "token_words.h"

namespace pass2 {
namespace {

// Checks the driver by running it beside the reference parser and comparing result and log, on a
// sample program, small faulty inputs, random mutants and deep nesting. Setup loads the parser
// tables once per test, and the cases take their view from that set. One case has no reference
// run: it shrinks the table counts and expects the driver to stop with an error.
class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        // This must come before the string is built from bin, since constructing a std::string
        // from a null pointer is undefined.
        ASSERT_NE(bin, nullptr) << "ORVANE_BIN_DIR is not set";
        set_.Load(std::string(bin) + "/", 20,
                  {kGrammarRules, kGrammarStates, kGrammarNonterminals, kGrammarTableEntries,
                   kGrammarFinalState});
        ASSERT_EQ(set_.Missing(), 0) << "parser tables missing in " << bin;
    }
    void ExpectSame(const std::vector<int32_t>& tokens, const std::string& what) {
        ParseRun ours = RunDriver(set_.View(), tokens);
        ParseRun ref = RunReference(tokens);
        // byacc 2 gives up on a stack overflow with 2, the driver with 1.
        EXPECT_EQ(ours.result, ref.result == 2 ? 1 : ref.result) << what;
        // A fatal assertion leaves only this helper, not the test that called it, so a loop over
        // many inputs has to check for the failure itself.
        ASSERT_EQ(ours.log, ref.log) << what;
    }
    lalr::ParserTableSet set_;
};

TEST_F(DriverTest, AcceptsTheSampleProgramLikeTheReference) {
    auto tokens = testing::Codes(testing::kSampleProgram);
    ParseRun ours = RunDriver(set_.View(), tokens);
    // Agreement alone would also hold if both parsers rejected the sample in the same way, so
    // success is checked directly first. Logged rules are 2 or higher, hence a positive entry is a
    // reduction.
    EXPECT_EQ(ours.result, 0);
    for (int e : ours.log) EXPECT_GT(e, 0) << "unexpected error report";
    ExpectSame(tokens, "sample program");
}

TEST_F(DriverTest, SmallInputsAndErrors) {
    const char* cases[] = {
        "",                                                          // empty source
        "MOVE A TO B .",                                             // no program
        "#Div-h IDENTIFICATION DIVISION . #Par-h PROGRAM-ID . X .",  // header only
        "#Div-h IDENTIFICATION DIVISION . #Par-h PROGRAM-ID . X . "
        "#Div-h PROCEDURE DIVISION . MOVE . . MOVE A B C . ADD ADD ADD ADD .",
        // errors closer together than three shifted tokens
        "#Div-h IDENTIFICATION DIVISION . #Par-h PROGRAM-ID . X . "
        "#Div-h PROCEDURE DIVISION . #Div-h #Div-h MOVE #Div-h A #Div-h B C D #Div-h .",
    };
    for (const char* c : cases) ExpectSame(testing::Codes(c), c);
}

TEST_F(DriverTest, MutatedProgramsRecoverLikeTheReference) {
    const auto base = testing::Codes(testing::kSampleProgram);
    // The fixed seed yields the same mutants on each run, so the number in a failure message
    // identifies a repeatable input.
    std::mt19937 rng(12345);
    for (int n = 0; n < 400; ++n) {
        auto tokens = base;
        int edits = 1 + static_cast<int>(rng() % 4);
        // An erase can remove the last token. The emptiness check then ends the edits before a
        // remainder by zero is taken.
        for (int e = 0; e < edits && !tokens.empty(); ++e) {
            size_t at = rng() % tokens.size();
            switch (rng() % 4) {
                case 0:
                    tokens.erase(tokens.begin() + static_cast<long>(at));
                    break;
                case 1:
                    tokens.insert(tokens.begin() + static_cast<long>(at), tokens[at]);
                    break;
                case 2:
                    std::swap(tokens[at], tokens[rng() % tokens.size()]);
                    break;
                default:
                    // The remainder is taken by 480, giving 0 to 479, so the new code lies between
                    // 257 and 736 inclusive.
                    tokens[at] = static_cast<int32_t>(257 + rng() % (736 - 257 + 1));
                    break;
            }
        }
        ExpectSame(tokens, "mutant " + std::to_string(n));
        if (HasFatalFailure()) return;
    }
}

TEST_F(DriverTest, NumbersOutsideTheTablesEndTheParse) {
    const auto tokens = testing::Codes(testing::kSampleProgram);
    struct Case {
        const char* what;
        int32_t states, rules, nonterminals;
    } cases[] = {
        {"a state beyond the states", 1, kGrammarRules, kGrammarNonterminals},
        {"a rule beyond the rules", kGrammarStates, 3, kGrammarNonterminals},
        {"a symbol beyond the nonterminals", kGrammarStates, kGrammarRules, 1},
    };
    for (const auto& c : cases) {
        // Only the counts in this local copy change. Each case lowers one of them and keeps the
        // other two, so the bound named in the message is the one exceeded.
        lalr::ParserTables broken = set_.View();
        broken.states = c.states;
        broken.rules = c.rules;
        broken.nonterminals = c.nonterminals;
        ParseRun run = RunDriver(broken, tokens);
        EXPECT_EQ(run.result, 1) << c.what;
        ASSERT_FALSE(run.log.empty()) << c.what;
        // Reports subtract the token position from the base, so one at any position is at most the
        // base itself. The last entry being a report shows that no reduction was logged after it.
        EXPECT_LE(run.log.back(), REFERENCE_SYNTAX_ERROR) << c.what;
    }
}

TEST_F(DriverTest, StackOverflowIsReportedLikeTheReference) {
    std::string text =
        "#Div-h IDENTIFICATION DIVISION . #Par-h PROGRAM-ID . X . #Div-h PROCEDURE DIVISION . ";
    // No IF is closed before the next begins, so the parser must keep all the open ones on its
    // stack until it runs out of room.
    for (int i = 0; i < 800; ++i) text += "IF A ";
    text += "MOVE A TO B .";
    auto tokens = testing::Codes(text);
    ParseRun ours = RunDriver(set_.View(), tokens);
    EXPECT_EQ(ours.result, 1);
    ASSERT_FALSE(ours.log.empty());
    EXPECT_LE(ours.log.back(), REFERENCE_OVERFLOW);
    ExpectSame(tokens, "deep nesting");
}

}  // namespace
}  // namespace pass2
