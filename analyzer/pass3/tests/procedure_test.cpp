// The procedure division through the query exports: sections and
// paragraphs, the PERFORM and GO TO statements that name them, and the
// PERFORM and CALL targets of a label's code.
#include "passes_fixture.h"

namespace {

const char* const kFlow =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. FLOW.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 A PIC 9.\n"
    "       01 B PIC X(8).\n"
    "       01 NM PIC X(8).\n"
    "       PROCEDURE DIVISION.\n"
    "       S1 SECTION.\n"
    "           MOVE 1 TO A.\n"
    "       P0.\n"
    "           MOVE A TO B.\n"
    "           IF A = 1 MOVE 2 TO A ELSE GO TO P2.\n"
    "       P1.\n"
    "           PERFORM P2 THRU P3.\n"
    "           PERFORM P2 3 TIMES.\n"
    "           CALL \"SUB1\" USING A B.\n"
    "           CALL NM.\n"
    "           CALL \"NOWHERE\".\n"
    "           GO TO P1 P2 DEPENDING ON A.\n"
    "       S2 SECTION.\n"
    "       P2.\n"
    "           ADD 1 TO A. PERFORM P3 OF S2.\n"
    "       P3.\n"
    "           PERFORM S1.\n"
    "           STOP RUN.\n"
    "       END PROGRAM FLOW.\n"
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. SUB1.\n"
    "       PROCEDURE DIVISION.\n"
    "       P2.\n"
    "           EXIT PROGRAM.\n"
    "       END PROGRAM SUB1.\n";

// The words of a record's handle: session, root, module, program, object.
struct HandleWords {
    uint32_t session;
    void* root;
    void* module;
    void* program;
    void* object;
};
template <typename R>
const HandleWords& H(const R* record) {
    return *reinterpret_cast<const HandleWords*>(record->handle);
}

class ProcedureTest : public LayoutTest {
  protected:
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    PROGRAMINFO* flow = nullptr;

    void SetUp() override {
        LayoutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(RunProgram("FLOW", kFlow, &b, &result));
        flow = reinterpret_cast<PROGRAMINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(result));
        ASSERT_GT(reinterpret_cast<uintptr_t>(flow), 1u);
        ASSERT_STREQ(flow->name, "FLOW");
    }
    void TearDown() override {
        if (b.context) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
        LayoutTest::TearDown();
    }

    uintptr_t Query(const char* name, void* argument) {
        return Sym<uintptr_t (*)(void*)>(2, name)(argument);
    }
    // "NAME:kind" of each record, blank-separated.
    static std::string Labels(uintptr_t list) {
        std::string out;
        for (auto* l = list > 1 ? reinterpret_cast<LABELINFO*>(list) : nullptr; l; l = l->next)
            out += std::string(out.empty() ? "" : " ") + l->name + ":" + std::to_string(l->kind);
        return out;
    }
    LABELINFO* Label(const char* name) {
        uintptr_t all = Query("GetLabelInProg", flow);
        for (auto* l = all > 1 ? reinterpret_cast<LABELINFO*>(all) : nullptr; l; l = l->next)
            if (std::string(l->name) == name) return l;
        return nullptr;
    }
};

TEST_F(ProcedureTest, LabelsAndTheStatementsThatNameThem) {
    EXPECT_EQ(Labels(Query("GetLabelInProg", flow)), "S1:1 P0:2 P1:2 S2:1 P2:2 P3:2");
    const struct {
        const char* query;
        const char* label;  // none: the program is the argument
        const char* expected;
    } cases[] = {
        {"GetLabelOfPerform", nullptr, "S1:1 P2:2 P2:2 P3:2 P3:2"},
        {"GetLabelOfGoto", nullptr, "P1:2 P2:2 P2:2"},
        {"GetChildLabelOfPerform", "P1", "P2:2 P3:2 P2:2"},
        {"GetChildLabelOfGoto", "P1", "P1:2 P2:2"},
        {"GetChildLabelOfGoto", "P0", "P2:2"},
        // A section's own code is its part before the first paragraph.
        {"GetChildLabelOfPerform", "S1", ""},
        {"GetChildLabelOfPerform", "P3", "S1:1"},
        // P3 OF S2 and an unqualified P3 both name P3 of S2.
        {"GetParentLabelOfPerform", "P3", "P1:2 P2:2"},
        {"GetParentLabelOfPerform", "S1", "P3:2"},
        {"GetParentLabelOfGoto", "P2", "P0:2 P1:2"},
        {"GetParentLabelOfGoto", "S2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " " + (c.label ? c.label : "FLOW"));
        void* argument = flow;
        if (c.label) {
            argument = Label(c.label);
            ASSERT_NE(argument, nullptr);
        }
        EXPECT_EQ(Labels(Query(c.query, argument)), c.expected);
    }
}

TEST_F(ProcedureTest, RecordsCarryTheStatementLineAndTheLabel) {
    // Work-file lines: the source's line plus the marker line of pass 1.
    auto* gotos = reinterpret_cast<LABELINFO*>(Query("GetLabelOfGoto", flow));
    ASSERT_GT(reinterpret_cast<uintptr_t>(gotos), 1u);
    EXPECT_EQ(gotos->line, 21u);
    auto* p1 = Label("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->line, 15u);
    EXPECT_EQ(H(gotos).object, H(p1).object);
    auto* children = reinterpret_cast<LABELINFO*>(Query("GetChildLabelOfPerform", p1));
    ASSERT_GT(reinterpret_cast<uintptr_t>(children), 1u);
    EXPECT_EQ(children->line, 16u);
    EXPECT_EQ(children->next->line, 16u);
    EXPECT_EQ(children->next->next->line, 17u);
    EXPECT_EQ(H(children).object, H(Label("P2")).object);
    Sym<void (*)(LABELINFO*)>(2, "DeleteLABELINFO")(children);
}

TEST_F(ProcedureTest, JumpsOfAParagraphAndProgramsOfALabel) {
    auto* jumps = reinterpret_cast<OPERANDDATA*>(Query("GetAllJumpInSection", Label("P1")));
    ASSERT_GT(reinterpret_cast<uintptr_t>(jumps), 1u);
    std::vector<std::string> seen;
    for (OPERANDDATA* o = jumps; o; o = o->next) {
        std::string text = std::to_string(o->kind) + ":";
        if (o->kind == 4)
            text += Labels(reinterpret_cast<uintptr_t>(o->data));
        else if (o->kind == 5) {
            auto* p = static_cast<PROGRAMINFO*>(o->data);
            text += std::string(p->name) + "/" + std::to_string(p->nesting) + "/" +
                    std::to_string(p->attributes) + "/" + std::to_string(p->usingFlag) + "/" +
                    (H(p).program == H(flow).program ? "caller" : "own");
        } else if (o->kind == 7)
            text += static_cast<const char*>(o->data);
        seen.push_back(text);
    }
    // PERFORM A THRU B is one element; a CALL of an analyzed program gives
    // that program; a CALL of an identifier gives its name; a literal that
    // names no analyzed program keeps the caller in the handle.
    EXPECT_EQ(seen, (std::vector<std::string>{"4:P2:2 P3:2", "4:P2:2", "5:SUB1/1/0/0/own",
                                              "7:NM", "5:NOWHERE/1/-1/1/caller"}));
    Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(jumps);
    // The section S1 has no PERFORM or CALL before its first paragraph.
    EXPECT_EQ(Query("GetJumpInSection", Label("S1")), 0u);
    EXPECT_NE(Query("GetAllJumpInSection", Label("S1")), 0u);

    std::string masters;
    uintptr_t m = Query("GetMasterProgOfLabel", Label("P2"));
    for (auto* p = m > 1 ? reinterpret_cast<PROGRAMINFO*>(m) : nullptr; p; p = p->next)
        masters += std::string(masters.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line);
    EXPECT_EQ(masters, "FLOW@23 SUB1@32");
}

TEST_F(ProcedureTest, CallsBetweenPrograms) {
    auto calls = [](uintptr_t list) {
        std::string out;
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p; p = p->next)
            out += std::string(out.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line) + "/" +
                   std::to_string(p->nameForm) + "/" + std::to_string(p->nesting) + "/" +
                   std::to_string(p->attributes) + "/" + std::to_string(p->usingFlag);
        return out;
    };
    PROGRAMINFO* sub1 = flow->next;
    ASSERT_NE(sub1, nullptr);
    ASSERT_STREQ(sub1->name, "SUB1");
    EXPECT_EQ(calls(Query("GetChildProg", flow)),
              "SUB1@18/1/1/0/0 NM@19/3/-1/-1/1 NOWHERE@20/1/1/-1/1");
    EXPECT_EQ(calls(Query("GetChildProgInLabel", Label("P1"))), calls(Query("GetChildProg", flow)));
    EXPECT_EQ(Query("GetChildProgInLabel", Label("P0")), 0u);
    EXPECT_EQ(Query("GetChildProg", sub1), 0u);
    EXPECT_EQ(calls(Query("GetParentProg", sub1)), "FLOW@18/1/1/0/0");
    EXPECT_EQ(Query("GetParentProg", flow), 0u);
    EXPECT_EQ(calls(Query("GetMainEntry", Label("P2"))), "FLOW@2/1/1/0/1");
    EXPECT_EQ(Query("GetSubEntry", flow), 0u);
    EXPECT_EQ(Query("GetUsingOfEntry", flow), 0u);

    auto* call = reinterpret_cast<PROGRAMINFO*>(Query("GetChildProg", flow));
    auto* operands = reinterpret_cast<OPERANDDATA*>(
        Sym<uintptr_t (*)(void*, void*)>(2, "GetUsingOfCall")(flow, call));
    ASSERT_GT(reinterpret_cast<uintptr_t>(operands), 1u);
    std::string text;
    for (OPERANDDATA* o = operands; o; o = o->next)
        text += std::to_string(o->kind) + ":" + static_cast<ITEMINFO*>(o->data)->name + " ";
    EXPECT_EQ(text, "2:A 2:B ");
    Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(operands);
}

// Reads and writes of items by statement, for the program and a label.
class UsesTest : public LayoutTest {};

TEST_F(UsesTest, ItemUsesByStatement) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. USES.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 99.\n"
        "       01 B PIC 99.\n"
        "       01 C PIC 99.\n"
        "       01 D PIC 99.\n"
        "       01 E PIC 99.\n"
        "       01 F PIC 99.\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           MOVE A TO B.\n"
        "           ADD A TO C.\n"
        "           IF A > B DISPLAY C.\n"
        "       P2.\n"
        "           COMPUTE D = A * B.\n"
        "           ADD 1 TO C GIVING E.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("USES", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    auto uses = [](uintptr_t list) {
        std::string out;
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i; i = i->next)
            out += std::string(out.empty() ? "" : " ") + i->name + "@" + std::to_string(i->line);
        return out;
    };
    LABELINFO* p1 = reinterpret_cast<LABELINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetLabelInProg")(program));
    ASSERT_GT(reinterpret_cast<uintptr_t>(p1), 1u);
    LABELINFO* p2 = p1->next;
    ASSERT_NE(p2, nullptr);
    const struct {
        const char* query;
        void* argument;
        const char* expected;
    } cases[] = {
        // F is described and never named.
        {"GetUsedItemInProg", program, "A@14 B@14 C@15 D@18 E@19"},
        {"GetCompareItemInProg", program, "A@14 A@15 A@16 A@18 B@16 B@18 C@16 C@19"},
        {"GetSetItemInProg", program, "B@14 C@15 D@18 E@19"},
        {"GetCompareItemInLabel", p2, "A@18 B@18 C@19"},
        {"GetSetItemInLabel", p1, "B@14 C@15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uses(Sym<uintptr_t (*)(void*)>(2, c.query)(c.argument)), c.expected) << c.query;
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

}  // namespace
