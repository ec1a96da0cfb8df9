// Conditions: node builders, preprocessing, the condition parsers and the
// flattened token form, with the malformed cases reported as syntax errors.
#include "pass2/conditions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "pass2/pass2.h"
#include "pass2/vocabulary.h"

namespace pass2 {
namespace {

// Gives each test its own memory area, symbol scope and token writer, since the functions under
// test work on process-wide state. The helpers build nodes by hand, without lexer or grammar: Ref
// and Lit make operands, Op makes a leaf with chosen flags, List chains them, and Condition runs
// the chain through preparation and flattening to a string that can be compared.
class ConditionsTest : public ::testing::Test {
  protected:
    ana::AreaAllocator area;
    ana::AreaAllocator* previous = nullptr;
    std::FILE* sink = nullptr;

    void SetUp() override {
        // The area must be current before the pools are reset and the tables built, so that what
        // they allocate comes from it. TearDown puts the previous allocator back because the area
        // dies with the fixture.
        previous = ana::CurrentAllocator();
        ana::SetCurrentAllocator(&area);
        ana::TextResetPool(60);
        ResetCellPools();
        ClearTokenFreeList();
        InitSymbolTables();
        sink = std::tmpfile();
        // Clears what an earlier test left, above all actionsOff; the output file and scopes are
        // set afterwards because this assignment would wipe them.
        pass2::Run() = RunState{};
        pass2::Run().out = sink;
        pass2::Run().scopes = NewScopeStack(5021);
        PushScope(pass2::Run().scopes);
        ResetTokenWriter(sink, nullptr);
    }
    void TearDown() override {
        pass2::Run() = RunState{};
        std::fclose(sink);
        ana::SetCurrentAllocator(previous);
    }

    Token* Word(const std::string& text, int32_t code = code::kSymbol) {
        return MakeToken(ana::TextNewFrom(text.c_str()), code, 1, 1);
    }
    // A data reference operand.
    ValueNode* Ref(const std::string& name) {
        // The flags of the node depend on what the scopes hold at this moment, so a test has to
        // call DeclareInScope before Ref for the same name.
        Token* t = CodeToken(code::kNameList);
        Token* w = Word(name);
        MoveTextToNameList(t, w);
        Segment s{};
        s.first = s.last = NewCell(t);
        return MakeOperandNode(&s, pass2::Run().scopes);
    }
    ValueNode* Lit(const std::string& text) {
        Segment s{};
        s.first = s.last = NewCell(Word(text, code::kNumeric));
        return MakeOperandNode(&s, pass2::Run().scopes);
    }
    // The role of the leaf comes from the flags given here; the text serves to recognise it in the
    // flattened output.
    ValueNode* Op(const std::string& text, uint32_t flags) {
        return MakeLeaf(Word(text, 1), flags);
    }
    // Links the nodes in place and returns the first, or null for an empty vector. The last node's
    // next is left as it was.
    static ValueNode* List(std::vector<ValueNode*> nodes) {
        for (size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->next = nodes[i + 1];
        return nodes.empty() ? nullptr : nodes[0];
    }
    // The flattened form as text: markers by code, other tokens by text.
    static std::string Text(Segment* run) {
        std::string out;
        // Stops after run->last even if that cell is linked to further ones, so only the segment
        // itself is printed.
        for (ChainCell* c = run->first; c; c = c == run->last ? nullptr : c->next) {
            Token* t = CellToken(c);
            if (!out.empty()) out += ' ';
            if (t->code == code::kNameList) {
                // Prints the first name of the list only, which is enough for the single names
                // that Ref builds.
                out += reinterpret_cast<NameLink*>(t->extra)->text;
            } else if (t->text) {
                out += ana::TextData(t->text);
            } else {
                out += std::to_string(t->code);
            }
        }
        return out;
    }
    // The nodes are released before returning, so a list can be passed only once; the result is a
    // copy and stays valid.
    std::string Condition(ValueNode* list) {
        PrepareCondition(list);
        std::string s = Text(FlattenConditionNodes(list, 0));
        FreeConditionNodes(list);
        return s;
    }
    // The flag stays set once an error has been reported, so one check at the end of a test covers
    // all conditions before it.
    bool Failed() const { return pass2::Run().actionsOff; }
};

// The masks overlap, so a single bit does not identify a role. For example kLess (0x180100) is
// kGreater (0x80100) plus 0x100000, and kOr (0x81100) is kAnd (0x1100) plus 0x80000.
constexpr uint32_t kRelation = 0x100, kGreater = 0x80100, kLess = 0x180100, kOr = 0x81100,
                   kAnd = 0x1100, kNot = 0x1180, kClass = 0x900, kSign = 0x500, kPlus = 0x181,
                   kTimes = 0x101, kThru = 0x4000, kSelector = 0x8000, kAlso = 0x200, kZero = 0x41;

// In the expected strings -12 and -13 enclose the whole condition and -10 and -11 an operand. The
// C of the abbreviated A = B OR C is bracketed like a full operand, while GREATER OR = shrinks to
// the single code -17 and LESS OR = to -18.
TEST_F(ConditionsTest, RelationsAndAbbreviatedConditions) {
    EXPECT_EQ(Condition(List({Ref("A"), Op("=", kRelation), Ref("B"), Op("OR", kOr), Ref("C")})),
              "-12 -10 -10 A -11 -11 = -10 -10 B -11 -11 OR -10 -10 C -11 -11 -13");
    EXPECT_EQ(Condition(List({Ref("A")})), "-12 -10 -10 -10 A -11 -11 -11 -13");
    EXPECT_EQ(Condition(List({Ref("A"), Op("GREATER", kGreater), Op("OR", kOr), Op("=", kRelation),
                              Ref("B")})),
              "-12 -10 -10 A -11 -11 -17 -10 -10 B -11 -11 -13");
    EXPECT_EQ(
        Condition(List({Ref("A"), Op("LESS", kLess), Op("OR", kOr), Op("=", kRelation), Ref("B")})),
        "-12 -10 -10 A -11 -11 -18 -10 -10 B -11 -11 -13");
    // The difference B - A is one operand, so its outer pair closes only before the relation.
    EXPECT_EQ(Condition(List({Ref("B"), Op("-", kPlus), Ref("A"), Op(">", kGreater), Lit("0")})),
              "-12 -10 -10 B - A -11 -11 > -10 -10 0 -11 -11 -13");
    EXPECT_FALSE(Failed());
}

// A class or sign test is enclosed by -8 and -9, with a NOT kept inside the pair. In a compound
// condition each test gets its own pair and the AND stands between them.
TEST_F(ConditionsTest, ClassAndSignTests) {
    EXPECT_EQ(Condition(List({Ref("A"), Op("NOT", kNot), Op("NUMERIC", kClass)})),
              "-12 -8 -10 A -11 NOT NUMERIC -9 -13");
    EXPECT_EQ(Condition(List({Ref("A"), Op("POSITIVE", kSign), Op("AND", kAnd), Ref("B"),
                              Op("NEGATIVE", kSign)})),
              "-12 -8 -10 A -11 POSITIVE -9 AND -8 -10 B -11 NEGATIVE -9 -13");
    // ZERO directly after an operand is taken as a sign test, not as a second operand.
    EXPECT_EQ(Condition(List({Ref("A"), Op("ZERO", kZero)})),
              "-12 -8 -10 -10 A -11 -11 ZERO -9 -13");
    EXPECT_FALSE(Failed());
}

// The lists lack an operand that a test or relation needs, or put an operator where an operand
// belongs. Condition still flattens and frees each list after the error, so the parsers must leave
// it in a state that can be walked.
TEST_F(ConditionsTest, MalformedTestsAreSyntaxErrors) {
    const std::vector<std::vector<ValueNode*>> cases = {
        {Op("NUMERIC", kClass)},
        {Op("NOT", kNot), Op("NUMERIC", kClass)},
        {Op("=", kRelation), Op("POSITIVE", kSign)},
        {Op("ZERO", kZero), Op("*", kTimes), Op("=", kRelation)},
        {Op("=", kRelation), Ref("A")},
    };
    for (const auto& c : cases) {
        // Without this reset the error of the first case would make all later ones pass.
        pass2::Run().actionsOff = false;
        Condition(List(c));
        EXPECT_TRUE(Failed());
    }
}

TEST_F(ConditionsTest, SubscriptsAndReferenceModification) {
    // A (I + 1), A repeating
    DeclareInScope(pass2::Run().scopes, "A", 1, kBitDataName | kBitOccurs);
    ValueNode* inner = List({Ref("I"), Op("+", kPlus), Lit("1")});
    ValueNode* sub =
        MakeParenGroup(NewCell(Word("(", code::kLp)), inner, NewCell(Word(")", code::kRp)));
    ValueNode* a = Ref("A");
    a->next = sub;
    PreprocessNodes(a, 0);
    // The reference with its subscript lies between -6 and -7. The opening parenthesis has become
    // -4, and the subscript I + 1 is bracketed as a single operand.
    EXPECT_EQ(Text(FlattenConditionNodes(a, 0)), "-10 -6 A -4 -10 I + 1 -11 ) -7 -11");
    // A (1 : 3)
    ValueNode* rm =
        MakeRefModGroup(NewCell(Word("(", code::kLp)), Lit("1"), NewCell(Word(":", code::kColon)),
                        Lit("3"), NewCell(Word(")", code::kRp)), CodeToken(code::kRefLp));
    ValueNode* b = Ref("B");  // not repeating
    b->next = rm;
    PreprocessNodes(b, 0);
    // Here the parenthesis is replaced by the token passed as kRefLp, printed as 722, and the two
    // sides of the colon are bracketed separately.
    EXPECT_EQ(Text(FlattenConditionNodes(b, 0)), "-10 -6 B 722 -10 1 -11 : -10 3 -11 ) -7 -11");
}

TEST_F(ConditionsTest, ArithmeticListsAndLiteralsWithoutExtra) {
    EXPECT_TRUE(IsArithmeticList(nullptr));
    // ZERO counts as an arithmetic operand after an operator. In the next list it follows A
    // directly, where it can be a sign test, so that list is not arithmetic.
    EXPECT_TRUE(IsArithmeticList(List({Ref("A"), Op("+", kTimes), Op("ZERO", kZero)})));
    EXPECT_FALSE(IsArithmeticList(List({Ref("A"), Op("ZERO", kZero)})));
    // A string literal and the number 0 have no extra field: plain operands.
    EXPECT_EQ(Lit("0")->flags, 0x7u);
    Segment s{};
    s.first = s.last = NewCell(Word("'X'", code::kString));
    EXPECT_EQ(MakeOperandNode(&s, pass2::Run().scopes)->flags, 0x7u);
    // A name list without names is an operand too.
    s.first = s.last = NewCell(CodeToken(code::kNameList));
    EXPECT_EQ(MakeOperandNode(&s, pass2::Run().scopes)->flags, 0x7u);
}

TEST_F(ConditionsTest, NamesFromTheSymbolTable) {
    // The order of these declarations matters: level 88 belongs to the item declared before it, so
    // OK comes under E. The 0x4 flag then shows up for E (0x7) and OK (0x6) but not for T (0x3).
    DeclareInScope(pass2::Run().scopes, "T", 1, kBitDataName);
    DeclareInScope(pass2::Run().scopes, "E", 5, kBitDataName | kBitOccurs);
    DeclareInScope(pass2::Run().scopes, "OK", 88, kBitDataName);
    DeclareInScope(pass2::Run().scopes, "DIGITS", 1, kBitClassName);
    DeclareInScope(pass2::Run().scopes, "SW", 1, kBitMnemonic);
    EXPECT_EQ(Ref("E")->flags, 0x7u);
    EXPECT_EQ(Ref("T")->flags, 0x3u);
    EXPECT_EQ(Ref("OK")->flags, 0x6u);  // under the repeating E
    // 0x902 is the kClass mask 0x900 plus 0x2, which lets a declared class name act like NUMERIC
    // in the T DIGITS condition below.
    EXPECT_EQ(Ref("DIGITS")->flags, 0x902u);
    EXPECT_EQ(Ref("SW")->flags, 0x2u);
    // Condition names and mnemonics are conditions in themselves, so they appear without operand
    // markers.
    EXPECT_EQ(Condition(List({Ref("OK"), Op("OR", kOr), Op("NOT", kNot), Ref("SW")})),
              "-12 OK OR NOT SW -13");
    EXPECT_EQ(Condition(List({Ref("T"), Ref("DIGITS")})), "-12 -8 -10 T -11 DIGITS -9 -13");
}

TEST_F(ConditionsTest, SelectionObjects) {
    // Subjects: an identifier ALSO TRUE.
    ValueNode* subjects = List({Ref("A"), Op("ALSO", kAlso), Op("TRUE", kSelector)});
    PrepareCondition(subjects);
    // The flags are copied after preparation, which may settle them, and before the subjects are
    // freed; the objects are then matched against the copy.
    ValueNode* flags = CopyNodeFlags(subjects);
    FreeConditionNodes(subjects);
    ValueNode* objects = List({Lit("1"), Op("THRU", kThru), Lit("5"), Op("ALSO", kAlso), Ref("B"),
                               Op(">", kGreater), Lit("2")});
    // Objects pair with subjects by position. The first, matched with A, is the range 1 THRU 5;
    // the second, matched with TRUE, is the full condition B > 2. Each gets its own -12 and -13,
    // with ALSO between them.
    PrepareSelectionObjects(objects, flags);
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Text(FlattenConditionNodes(objects, 0)),
              "-12 -10 -10 1 -11 -11 THRU -10 -10 5 -11 -11 -13 ALSO "
              "-12 -10 -10 B -11 -11 > -10 -10 2 -11 -11 -13");

    // ANY is flattened without preparation, and the -12 and -13 are there all the same.
    ValueNode* any = List({Op("ANY", kSelector)});
    EXPECT_EQ(Text(FlattenConditionNodes(any, 0)), "-12 ANY -13");
}

// One subject faces three objects, so the second already has no partner. The list must remain
// intact enough to be freed after the error.
TEST_F(ConditionsTest, MoreObjectsThanSubjectsIsASyntaxError) {
    ValueNode* subjects = List({Ref("A")});
    PrepareCondition(subjects);
    ValueNode* flags = CopyNodeFlags(subjects);
    ValueNode* objects = List({Lit("1"), Op("ALSO", kAlso), Lit("2"), Op("ALSO", kAlso), Lit("3")});
    PrepareSelectionObjects(objects, flags);
    EXPECT_TRUE(Failed());
    FreeConditionNodes(objects);
}

}  // namespace
}  // namespace pass2
