// The procedure division through the query exports: sections and
// paragraphs, the PERFORM and GO TO statements that name them, and the
// PERFORM and CALL targets of a label's code.
#include <cstring>
#include <functional>
#include <set>

#include "passes_fixture.h"

namespace {

// Two programs in one source text, analysed afresh for each ProcedureTest test. The expected line
// numbers count from its first row plus one: PERFORM P2 THRU P3 is the fifteenth row and is
// reported at 16. Both programs define a paragraph P2, and FLOW calls an analysed program, an
// identifier and a name that nothing defines. Inserting a row or renaming a label therefore
// changes expected strings in several tests at once.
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
    // The layout must match the bytes of a record's handle, because H lays this struct over them
    // without any conversion. The session is 32 bits wide and the four words after it are
    // pointers, so where pointers take eight bytes the alignment padding after this member is part
    // of the match. Reordering or retyping a member would make the object and program comparisons
    // below read the wrong words.
    uint32_t session;
    void* root;
    void* module;
    void* program;
    void* object;
};
// Works for each record type that has a handle member, so labels, items and programs can be
// compared by what they designate instead of by name or line. The reference points into the record
// itself and is valid only as long as the record is; the tests compare handles before they hand a
// list back to its Delete export.
template <typename R>
const HandleWords& H(const R* record) {
    return *reinterpret_cast<const HandleWords*>(record->handle);
}

// Each test gets its own session over kFlow: SetUp runs the passes and finds the first program,
// the test queries from there, and TearDown closes the session. Records reached through flow
// belong to that session, so nothing obtained in one test may be kept for another.
class ProcedureTest : public LayoutTest {
  protected:
    // Value-initialised so that context is zero until a session exists. TearDown relies on that
    // zero to tell a skipped or failed SetUp from one that opened a session.
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    // The record of FLOW, the first program of the module. SUB1 is reached from it through next,
    // since the two stand side by side at the top level of the source.
    PROGRAMINFO* flow = nullptr;

    // The base SetUp runs first and may skip or fail. Either of those returns only from the base
    // function, so the state has to be asked for here, otherwise the analysis would still start.
    // RunProgram reports its own fatal failures the same way, which is why its call is wrapped:
    // the wrapper turns such a failure into a return from this function before result is used.
    void SetUp() override {
        LayoutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(RunProgram("FLOW", kFlow, &b, &result));
        flow = reinterpret_cast<PROGRAMINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(result));
        // Query results are plain integers in which values up to 1 are not addresses, so the usual
        // null test is not enough. The same comparison with 1 guards the casts to record pointers
        // in the list walks below.
        ASSERT_GT(reinterpret_cast<uintptr_t>(flow), 1u);
        ASSERT_STREQ(flow->name, "FLOW");
    }
    // GoogleTest calls TearDown even when SetUp skipped or failed, so the session is closed only
    // if the block holds one. It is closed before the base class undoes its own setup, because the
    // call still goes through an exported symbol of the third pass.
    void TearDown() override {
        if (b.context) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
        LayoutTest::TearDown();
    }

    // "NAME:kind" of each record, blank-separated.
    static std::string Labels(uintptr_t list) {
        std::string out;
        for (auto* l = list > 1 ? reinterpret_cast<LABELINFO*>(list) : nullptr; l; l = l->next)
            out += std::string(out.empty() ? "" : " ") + l->name + ":" + std::to_string(l->kind);
        return out;
    }
    // Looks the name up among the labels of FLOW alone, so P2 means FLOW's paragraph and not the
    // one in SUB1. The first match wins, and a name that is absent gives null, which the
    // table-driven test asserts on before it passes the record to a query. Each call runs the
    // query again and returns a record from a new result.
    LABELINFO* Label(const char* name) {
        uintptr_t all = Query("GetLabelInProg", flow);
        for (auto* l = all > 1 ? reinterpret_cast<LABELINFO*>(all) : nullptr; l; l = l->next)
            if (std::string(l->name) == name) return l;
        return nullptr;
    }
};

TEST_F(ProcedureTest, LabelsAndTheStatementsThatNameThem) {
    // The labels come in source order with sections and paragraphs in one flat list. S1 stands
    // before its paragraphs P0 and P1, and S2 before P2 and P3, so the section a paragraph belongs
    // to can be seen from the order but is not part of the text compared here.
    EXPECT_EQ(Labels(Query("GetLabelInProg", flow)), "S1:1 P0:2 P1:2 S2:1 P2:2 P3:2");
    // The whole-program queries are grouped by label in order of definition: P2 appears twice
    // under PERFORM, once from the THRU statement and once from 3 TIMES, and P3 twice, from THRU
    // and from P3 OF S2. The child queries follow the statements instead, so P1 gives P2 P3 P2.
    // The parent queries turn the relation round and name the label whose code holds the
    // statement.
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
        // The trace names the query and its argument in a failure message, as the rows share one
        // assertion. A row without a label runs on the program and is shown as FLOW.
        SCOPED_TRACE(std::string(c.query) + " " + (c.label ? c.label : "FLOW"));
        void* argument = flow;
        if (c.label) {
            // A misspelt or missing label would hand a null argument to the query, so the test
            // stops at this row instead of comparing the result of a call on nothing.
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
    // The first record of this list is P1, since the list goes by label definition. It stems from
    // GO TO P1 P2 DEPENDING ON A, the twentieth source row, hence 21. The record carries the line
    // of the statement and not that of the paragraph it names, which is 15.
    EXPECT_EQ(gotos->line, 21u);
    auto* p1 = Label("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->line, 15u);
    // Two records with different lines, 21 for the GO TO and 15 for the definition, still
    // designate the same label, and the object word of the handle is where that shows. Code that
    // matches labels should compare this word, because name and line do not identify a label
    // across queries.
    EXPECT_EQ(H(gotos).object, H(p1).object);
    auto* children = reinterpret_cast<LABELINFO*>(Query("GetChildLabelOfPerform", p1));
    ASSERT_GT(reinterpret_cast<uintptr_t>(children), 1u);
    // PERFORM P2 THRU P3 yields two records with the same line, one for each end of the range, and
    // PERFORM P2 3 TIMES on the next row yields the third. The step to the third record relies on
    // the list having at least three elements.
    EXPECT_EQ(children->line, 16u);
    EXPECT_EQ(children->next->line, 16u);
    EXPECT_EQ(children->next->next->line, 17u);
    EXPECT_EQ(H(children).object, H(Label("P2")).object);
    // The list is handed back through the export for its own record type, and this comes last
    // because the handle comparison above still reads from it.
    Sym<void (*)(LABELINFO*)>(2, "DeleteLABELINFO")(children);
}

// Covers the query that mixes PERFORM and CALL targets in one operand list. The kind of an operand
// decides how its data pointer may be read: 4 is a list of labels, 5 a program record and 7 plain
// text. The GO TO of P1 is expected to leave no element here.
TEST_F(ProcedureTest, JumpsOfAParagraphAndProgramsOfALabel) {
    auto* jumps = reinterpret_cast<OPERANDDATA*>(Query("GetAllJumpInSection", Label("P1")));
    ASSERT_GT(reinterpret_cast<uintptr_t>(jumps), 1u);
    std::vector<std::string> seen;
    for (OPERANDDATA* o = jumps; o; o = o->next) {
        std::string text = std::to_string(o->kind) + ":";
        // A label operand holds a list of its own, so one PERFORM is one element even when it
        // names a range. The first statement of P1 becomes 4:P2:2 P3:2, and the second becomes
        // 4:P2:2.
        if (o->kind == 4)
            text += Labels(reinterpret_cast<uintptr_t>(o->data));
        else if (o->kind == 5) {
            // The last part of the text tells whether the record designates the calling program or
            // another one. SUB1 is found and carries its own program word, while NOWHERE has
            // attributes -1 and keeps FLOW in its handle. The flag before it is 0 for a CALL with
            // USING operands, as for SUB1, and 1 for one without.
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
    // The two queries differ for a section: one looks at the code before the first paragraph,
    // which in S1 is a single MOVE, while the other also takes in the paragraphs P0 and P1, whose
    // PERFORM and CALL statements make the result non-empty.
    EXPECT_NE(Query("GetAllJumpInSection", Label("S1")), 0u);

    std::string masters;
    // Starts from FLOW's P2 but answers for the name: both programs that define a paragraph P2 are
    // returned. The line is that of the paragraph in each program, 23 in FLOW and 32 in SUB1, and
    // not the line where the program starts.
    uintptr_t m = Query("GetMasterProgOfLabel", Label("P2"));
    for (auto* p = m > 1 ? reinterpret_cast<PROGRAMINFO*>(m) : nullptr; p; p = p->next)
        masters += std::string(masters.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line);
    EXPECT_EQ(masters, "FLOW@23 SUB1@32");
}

TEST_F(ProcedureTest, CallsBetweenPrograms) {
    // Writes name@line/name form/nesting/attributes/using flag, so that one string pins each
    // number a call record carries. In the results below the name form is 1 for a literal and 3
    // for an identifier, attributes are -1 when no program was found, and the using flag is 0 when
    // the statement has USING operands.
    auto calls = [](uintptr_t list) {
        std::string out;
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p; p = p->next)
            out += std::string(out.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line) + "/" +
                   std::to_string(p->nameForm) + "/" + std::to_string(p->nesting) + "/" +
                   std::to_string(p->attributes) + "/" + std::to_string(p->usingFlag);
        return out;
    };
    // Programs at the same level are linked through next, so the second program of the source is
    // one step away. Null and name are both checked, because the remaining expectations make sense
    // only if this record is SUB1.
    PROGRAMINFO* sub1 = flow->next;
    ASSERT_NE(sub1, nullptr);
    ASSERT_STREQ(sub1->name, "SUB1");
    EXPECT_EQ(calls(Query("GetChildProg", flow)),
              "SUB1@18/1/1/0/0 NM@19/3/-1/-1/1 NOWHERE@20/1/1/-1/1");
    // All CALL statements of FLOW stand in P1, so the query on the label must give the same
    // records as the one on the program. P0 has none and gives 0. Moving a CALL to another
    // paragraph of kFlow would break this equality.
    EXPECT_EQ(calls(Query("GetChildProgInLabel", Label("P1"))), calls(Query("GetChildProg", flow)));
    EXPECT_EQ(Query("GetChildProgInLabel", Label("P0")), 0u);
    EXPECT_EQ(Query("GetChildProg", sub1), 0u);
    EXPECT_EQ(calls(Query("GetParentProg", sub1)), "FLOW@18/1/1/0/0");
    EXPECT_EQ(Query("GetParentProg", flow), 0u);
    EXPECT_EQ(calls(Query("GetMainEntry", Label("P2"))), "FLOW@2/1/1/0/1");
    EXPECT_EQ(Query("GetSubEntry", flow), 0u);
    EXPECT_EQ(Query("GetUsingOfEntry", flow), 0u);

    auto* call = reinterpret_cast<PROGRAMINFO*>(Query("GetChildProg", flow));
    // This query takes two arguments, the calling program and one record of its call list, so it
    // is fetched with its own signature instead of going through Query. The record used is the
    // head of the list, the CALL of SUB1.
    auto* operands = reinterpret_cast<OPERANDDATA*>(
        Sym<uintptr_t (*)(void*, void*)>(2, "GetUsingOfCall")(flow, call));
    ASSERT_GT(reinterpret_cast<uintptr_t>(operands), 1u);
    std::string text;
    // Reading the data as an item without looking at the kind is valid for this CALL, as both of
    // its operands are data items of kind 2. A literal among them would need the distinction made
    // in the CallUsingPhrases test.
    for (OPERANDDATA* o = operands; o; o = o->next)
        text += std::to_string(o->kind) + ":" + static_cast<ITEMINFO*>(o->data)->name + " ";
    EXPECT_EQ(text, "2:A 2:B ");
    Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(operands);
}

// Reads and writes of items by statement, for the program and a label.
class UsesTest : public LayoutTest {
  protected:
    // Runs passes 1 to 3 over the program with the tree dump on and gives
    // the dump; `uses` gets the items the program reads, "|", the items it
    // sets.
    std::string RunForTree(const std::string& name, const std::string& text, std::string* uses = nullptr) {
        const std::string dump = (dir / "tree.txt").string();
        ana::AnalyzerPassBlock b{};
        void* result = nullptr;
        // The dump is switched on by an extra line in the options profile that names the target
        // file. The line ends in CR LF, and the file lies in the test's own directory.
        RunProgram(name, text, &b, &result, "DEEPPRINT=" + dump + "\r\n");
        const uintptr_t program = result ? Query("GetProgInModule", result) : 0;
        // Both lists go into one string with a bar between them, reads first. A program that sets
        // nothing yields a text ending in the bar and a blank, as in the connection test, so
        // callers must keep that trailing blank in their expected value.
        if (uses && program > 1)
            *uses = Uses(Query("GetCompareItemInProg", reinterpret_cast<void*>(program))) + " | " +
                    Uses(Query("GetSetItemInProg", reinterpret_cast<void*>(program)));
        if (b.context) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
        // The dump's lines end in CR LF.
        std::string dumped = ReadAll(dump), lf;
        // Drops a CR only when a line feed follows. A CR in the middle of a line, or as the last
        // character of the file, is part of the content and stays, so the text A CR LF B CR
        // becomes A LF B CR.
        for (size_t i = 0; i < dumped.size(); ++i)
            if (dumped[i] != '\r' || i + 1 == dumped.size() || dumped[i + 1] != '\n') lf += dumped[i];
        return lf;
    }
    // "NAME@line" of each record.
    static std::string Uses(uintptr_t list) {
        std::string out;
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i; i = i->next)
            out += std::string(out.empty() ? "" : " ") + i->name + "@" + std::to_string(i->line);
        return out;
    }
    // One row of CheckUses. The argument is an index into the array of program, first label and
    // second label built there, so a value outside 0 to 2 would read past its end.
    struct UseCase {
        const char* query;
        int argument;  // 0 the program, 1 and 2 its first and second label
        const char* expected;
    };
    // Analyses a one-program source and checks item-use queries over it.
    void CheckUses(const char* name, const std::string& text, std::initializer_list<UseCase> cases) {
        ana::AnalyzerPassBlock b{};
        void* result = nullptr;
        ASSERT_NO_FATAL_FAILURE(RunProgram(name, text, &b, &result));
        auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
        ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
        auto* p1 = reinterpret_cast<LABELINFO*>(Query("GetLabelInProg", program));
        ASSERT_GT(reinterpret_cast<uintptr_t>(p1), 1u);
        ASSERT_NE(p1->next, nullptr);
        // The order of this array gives the argument numbers in UseCase their meaning. The labels
        // come in source order, so in a source with paragraphs P1 and P2 and no section, 1 is P1
        // and 2 is P2.
        void* arguments[] = {program, p1, p1->next};
        for (const UseCase& c : cases)
            EXPECT_EQ(Uses(Query(c.query, arguments[c.argument])), c.expected) << c.query;
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
    }
};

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
    // Items are listed in the order of their entries and then by line. The used list has one entry
    // for an item, with its first line, while the other two have one for each statement. ADD A TO
    // C at 15 puts C in the set list alone, whereas ADD 1 TO C GIVING E at 19 reads C and sets E.
    // DISPLAY C inside the IF counts as a read at 16.
    CheckUses("USES", text,
              {
                  // F is described and never named.
                  {"GetUsedItemInProg", 0, "A@14 B@14 C@15 D@18 E@19"},
                  {"GetCompareItemInProg", 0, "A@14 A@15 A@16 A@18 B@16 B@18 C@16 C@19"},
                  {"GetSetItemInProg", 0, "B@14 C@15 D@18 E@19"},
                  {"GetCompareItemInLabel", 2, "A@18 B@18 C@19"},
                  {"GetSetItemInLabel", 1, "B@14 C@15"},
              });
}

// ENTRY points: the entry names of a program, their USING operands, and the
// CALL statements that name them.
TEST_F(UsesTest, EntryPointsAndTheirCallers) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. MAINP.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 9.\n"
        "       01 B PIC X(4).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           CALL \"ALT1\" USING A B.\n"
        "           CALL \"ALT2\".\n"
        "           STOP RUN.\n"
        "       END PROGRAM MAINP.\n"
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. SUBP.\n"
        "       DATA DIVISION.\n"
        "       LINKAGE SECTION.\n"
        "       01 X PIC 9.\n"
        "       01 Y PIC X(4).\n"
        "       PROCEDURE DIVISION.\n"
        "       Q1.\n"
        "           ENTRY \"ALT1\" USING X Y.\n"
        "           MOVE 1 TO X.\n"
        "           ENTRY \"ALT2\".\n"
        "           EXIT PROGRAM.\n"
        "       Q2.\n"
        "           GOBACK.\n"
        "       END PROGRAM SUBP.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("ENTRIES", text, &b, &result));
    auto* mainp = reinterpret_cast<PROGRAMINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(mainp), 1u);
    // SUBP follows MAINP at the top level of the same source, so it is the next record of the
    // module's list. The entry queries below start from it.
    PROGRAMINFO* subp = mainp->next;
    ASSERT_NE(subp, nullptr);
    ASSERT_STREQ(subp->name, "SUBP");
    // The same layout as in CallsBetweenPrograms: name@line/name form/nesting/attributes/using
    // flag. Two values are particular to entries here: nesting 3 marks a record that designates an
    // ENTRY point, and name form 2 appears when the record comes from the ENTRY statement itself.
    auto programs = [](uintptr_t list) {
        std::string out;
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p; p = p->next)
            out += std::string(out.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line) + "/" +
                   std::to_string(p->nameForm) + "/" + std::to_string(p->nesting) + "/" +
                   std::to_string(p->attributes) + "/" + std::to_string(p->usingFlag);
        return out;
    };
    // Work-file lines: the source's line plus the marker line of pass 1.
    uintptr_t entries = Query("GetSubEntry", subp);
    // ALT1 has USING X Y and so flag 0, ALT2 has no USING and so flag 1. The lines are those of
    // the ENTRY statements, rows 21 and 23 of the source.
    EXPECT_EQ(programs(entries), "ALT1@22/2/3/0/0 ALT2@24/2/3/0/1");
    ASSERT_GT(entries, 1u);
    auto* alt1 = reinterpret_cast<PROGRAMINFO*>(entries);
    EXPECT_EQ(Uses(Query("GetUsingOfEntry", alt1)), "X@22 Y@22");
    EXPECT_EQ(Query("GetUsingOfEntry", alt1->next), 0u);
    EXPECT_EQ(Query("GetSubEntry", mainp), 0u);
    // An ENTRY name leads to its program; a CALL of it is linked to the entry.
    EXPECT_EQ(programs(Query("GetMainEntry", alt1)), "SUBP@14/1/1/0/1");
    // Seen from the CALL the name form is 1, as the name is written as a literal, but nesting
    // stays 3 because the target is an ENTRY. Each entry knows its own callers: ALT1 gives the
    // CALL at 10 and ALT2 the one at 11, although both lie in the same program and lead to the
    // same one.
    EXPECT_EQ(programs(Query("GetChildProg", mainp)), "ALT1@10/1/3/0/0 ALT2@11/1/3/0/1");
    EXPECT_EQ(programs(Query("GetParentProg", alt1)), "MAINP@10/1/1/0/0");
    EXPECT_EQ(programs(Query("GetParentProg", alt1->next)), "MAINP@11/1/1/0/1");
    // The USING operands of an ENTRY are read; the entry names are no labels.
    EXPECT_EQ(Uses(Query("GetCompareItemInProg", subp)), "X@22 Y@22");
    std::string labels;
    uintptr_t l = Query("GetLabelInProg", subp);
    for (auto* label = l > 1 ? reinterpret_cast<LABELINFO*>(l) : nullptr; label; label = label->next)
        labels += std::string(labels.empty() ? "" : " ") + label->name;
    EXPECT_EQ(labels, "Q1 Q2");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// The operands of CLOSE, SET, STRING, UNSTRING, INSPECT, SEARCH and
// EVALUATE: the items each statement reads and sets.
TEST_F(UsesTest, OperandsOfStringTableAndFileStatements) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. OPS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1 PIC X(10).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(10).\n"
        "       01 B PIC X(10).\n"
        "       01 C PIC X(10).\n"
        "       01 D PIC X(10).\n"
        "       01 N PIC 99.\n"
        "       01 P PIC 99.\n"
        "       01 K PIC 99.\n"
        "       01 T.\n"
        "          05 E PIC X OCCURS 5 INDEXED BY I.\n"
        "       01 SW PIC X.\n"
        "          88 OK VALUE \"Y\".\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           CLOSE F1.\n"
        "           SET K TO N.\n"
        "           SET K UP BY P  N TO 1.\n"
        "           SET OK TO TRUE.\n"
        "           STRING A DELIMITED BY SIZE B DELIMITED C INTO D\n"
        "               WITH POINTER P.\n"
        "           UNSTRING A DELIMITED BY B OR ALL C\n"
        "               INTO D DELIMITER IN SW COUNT IN N\n"
        "               WITH POINTER P TALLYING IN K.\n"
        "       P2.\n"
        "           INSPECT A TALLYING N FOR ALL B.\n"
        "           INSPECT C REPLACING ALL \"X\" BY D.\n"
        "           INSPECT SW CONVERTING \"Y\" TO \"N\".\n"
        "           SEARCH E VARYING K AT END MOVE A TO B\n"
        "               WHEN E (K) = C NEXT SENTENCE.\n"
        "           EVALUATE N ALSO TRUE\n"
        "               WHEN 1 ALSO K = 2 MOVE A TO B\n"
        "               WHEN OTHER CONTINUE\n"
        "           END-EVALUATE.\n"
        "           STOP RUN.\n";
    // Work-file lines: the source's line plus the marker line of pass 1;
    // items in the order of their entries, then by line.
    CheckUses("OPS", text,
              {
                  {"GetCompareItemInLabel", 1, "A@30 A@32 B@30 B@32 C@30 C@32 N@27 P@28 K@32"},
                  {"GetSetItemInLabel", 1, "D@30 D@32 N@28 N@32 P@30 P@32 K@27 K@28 SW@32 OK@29"},
                  // A WHEN phrase reads its condition's items on its own line.
                  {"GetCompareItemInLabel", 2, "A@36 A@39 A@42 B@36 C@40 D@37 N@41 K@40 K@42 E@39 E@40"},
                  {"GetSetItemInLabel", 2, "B@39 B@42 C@37 N@36 K@39 SW@38"},
              });
}

// The lines of each subtree of the tree dump (option DEEPPRINT) whose root
// is a node of the name, indented from that root.
std::string Subtrees(const std::string& dump, const std::string& node) {
    std::istringstream in(dump);
    std::string line, out;
    // The indent of the subtree being copied, or npos while searching for the next root. With a
    // root at indent 4, a line at indent 6 is copied with two blanks in front, and the next line
    // at indent 4 or less ends the subtree.
    size_t base = std::string::npos;
    while (std::getline(in, line)) {
        const size_t indent = line.find_first_not_of(' ');
        // Closing comes before searching so that the line that ends one subtree can start the
        // next, as with two sibling statements of the same kind. While a subtree is open no new
        // root is looked for, so a node nested in one of the same name, as alter_sentence_body is,
        // is written once as part of the outer one.
        if (base != std::string::npos && indent <= base) base = std::string::npos;
        if (base == std::string::npos && line.substr(indent) == "Node:NodeId_" + node) base = indent;
        if (base != std::string::npos) out += line.substr(base) + "\n";
    }
    return out;
}

// The operands of DELETE, REWRITE, START, RELEASE and RETURN: the record
// written is read and set, FROM items and the KEY item are read, INTO items
// are set; a file names no item.
TEST_F(UsesTest, OperandsOfRecordStatements) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. RECS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"F1.DAT\" ORGANIZATION IS INDEXED\n"
        "               ACCESS MODE IS DYNAMIC.\n"
        "           SELECT S1 ASSIGN TO \"S1.TMP\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1.\n"
        "          05 R1K PIC X(4).\n"
        "          05 R1D PIC X(6).\n"
        "       SD S1.\n"
        "       01 SR PIC X(10).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(10).\n"
        "       01 B PIC X(10).\n"
        "       01 C PIC X(10).\n"
        "       01 K PIC X(4).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           DELETE F1 RECORD INVALID KEY MOVE A TO B.\n"
        "           REWRITE R1 FROM A INVALID KEY CONTINUE END-REWRITE.\n"
        "           START F1 KEY IS NOT LESS THAN K INVALID KEY CONTINUE.\n"
        "           START F1 KEY > R1K.\n"
        "           START F1.\n"
        "           REWRITE R1.\n"
        "       P2.\n"
        "           RELEASE SR FROM B.\n"
        "           RELEASE SR.\n"
        "           RETURN S1 RECORD INTO C AT END MOVE A TO B.\n"
        "           RETURN S1 AT END CONTINUE.\n"
        "           RETURN S1 INTO K.\n"
        "           STOP RUN.\n";
    // Work-file lines: the source's line plus the marker line of pass 1.
    CheckUses("RECS", text,
              {
                  {"GetCompareItemInLabel", 1, "R1K@28 A@25 A@26 K@27"},
                  {"GetSetItemInLabel", 1, "R1@26 R1@30 B@25"},
                  {"GetCompareItemInLabel", 2, "A@34 B@32"},
                  {"GetSetItemInLabel", 2, "SR@32 SR@33 B@34 C@34 K@36"},
              });
}

// ALTER and CANCEL keep their procedure and program names in the node
// shapes the statement analysis reads (the tree as the dump option writes
// it).
TEST_F(UsesTest, AlterAndCancelNodes) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. ALTERS.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(8).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           ALTER P2 TO PROCEED TO P3 P4 TO P3.\n"
        "           CANCEL \"SUBP\" A.\n"
        "       P2.\n"
        "           GO TO P4.\n"
        "       P3.\n"
        "           STOP RUN.\n"
        "       P4.\n"
        "           EXIT.\n";
    const std::string tree = RunForTree("ALTERS", text);
    auto subtree = [&](const char* node) { return Subtrees(tree, node); };
    // The pairs of ALTER are nested to the left. The inner body holds the first pair, P2 and P3,
    // and the outer body continues with the second pair, P4 and P3, as direct children. A reader
    // of this tree must descend into the nested body first to meet the pairs in source order.
    EXPECT_EQ(subtree("alter_sentence"),
              "Node:NodeId_alter_sentence\n"
              "  Node:NodeId_alter_sentence_body\n"
              "    Node:NodeId_alter_sentence_body\n"
              "      Node:NodeId_Alter_sentence_label\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {P2} }\n"
              "      Node:NodeId_Alter_sentence_label\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {P3} }\n"
              "    Node:NodeId_Alter_sentence_label\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {P4} }\n"
              "    Node:NodeId_Alter_sentence_label\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {P3} }\n");
    // The two operands of CANCEL take different node forms: the literal stays a constant with its
    // quotes, while the identifier A is wrapped in an identifier node with a header. Code that
    // collects program names has to handle both.
    EXPECT_EQ(subtree("cancel_sentence"),
              "Node:NodeId_cancel_sentence\n"
              "  Node:NodeId_Cancel_sentence_labels\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"SUBP\"}\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {A} }\n");
}

// A GO TO without an operand (in a paragraph whose target an ALTER sets) is
// a statement without children; the program analyses and its records get
// their layout.
TEST_F(UsesTest, GoToWithoutOperand) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. ALTERED.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 R.\n"
        "           05 A PIC X(8).\n"
        "           05 B PIC 9(3).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           ALTER P2 TO PROCEED TO P3.\n"
        "       P2.\n"
        "           GO TO.\n"
        "       P3.\n"
        "           GO TO P4.\n"
        "       P4.\n"
        "           STOP RUN.\n";
    const std::string tree = RunForTree("ALTERED", text);
    EXPECT_EQ(Subtrees(tree, "go_to_sentence"),
              "Node:NodeId_go_to_sentence\n"
              "Node:NodeId_go_to_sentence\n"
              "  Node:NodeId_Go_to_sentence_label\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {P4} }\n");
    // The layout run reads a source file, so the text is written out and analysed once more with a
    // default profile. Three rows are expected for R and its two fields: R has length 8 + 3 = 11,
    // and B, the third row, starts at offset 8 behind A.
    WriteAll(dir / "ALTERED.CBL", text);
    const std::vector<Row> rows = AnalyzerRows(dir / "ALTERED.CBL", Profile({}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "R");
    EXPECT_EQ(rows[0].length, 11);
    EXPECT_EQ(rows[2].offset, 8);
}

// The report statements, TRANSFORM and the USE clauses of the declaratives.
TEST_F(UsesTest, ReportTransformAndUseStatements) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. DECL.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
        "           SELECT F2 ASSIGN TO \"F2.DAT\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1 PIC X(10).\n"
        "       FD F2 REPORT IS RP.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(10).\n"
        "       01 B PIC X(10).\n"
        "       REPORT SECTION.\n"
        "       RD RP.\n"
        "       01 DL TYPE DETAIL.\n"
        "          05 LINE 1 COLUMN 1 PIC X(10) SOURCE A.\n"
        "       PROCEDURE DIVISION.\n"
        "       DECLARATIVES.\n"
        "       D1 SECTION.\n"
        "           USE AFTER STANDARD ERROR PROCEDURE ON F1 F2.\n"
        "       D1P.\n"
        "           MOVE A TO B.\n"
        "       D2 SECTION.\n"
        "           USE AFTER ERROR PROCEDURE INPUT.\n"
        "       D3 SECTION.\n"
        "           USE BEFORE REPORTING DL.\n"
        "       END DECLARATIVES.\n"
        "       M SECTION.\n"
        "       P1.\n"
        "           INITIATE RP.\n"
        "           GENERATE DL.\n"
        "           TERMINATE RP.\n"
        "           TRANSFORM A CHARACTERS FROM \"AB\" TO B.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("DECL", text, &uses);
    // Work-file lines: the source's line plus the marker line of pass 1.
    // A report name is no item; USE BEFORE REPORTING and GENERATE read the
    // report group, TRANSFORM reads its sets and changes its item.
    EXPECT_EQ(uses, "A@26 B@37 DL@30 DL@35 | A@37 B@26");
    // The operand of USE AFTER is either a list of files or a mode keyword in the same tail node,
    // so INPUT appears as a keyword leaf where F1 and F2 appear as identifiers. Noise words such
    // as STANDARD and PROCEDURE leave nothing.
    EXPECT_EQ(Subtrees(tree, "use_sentence"),
              "Node:NodeId_use_sentence\n"
              "  Node:NodeId_use_after_clause\n"
              "    Node:NodeId_use_after_clause_tail\n"
              "      Node:NodeId_Identifiers_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {F1} }\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {F2} }\n"
              "Node:NodeId_use_sentence\n"
              "  Node:NodeId_use_after_clause\n"
              "    Node:NodeId_use_after_clause_tail\n"
              "      KW  :TokenId_INPUT\n"
              "Node:NodeId_use_sentence\n"
              "  Node:NodeId_use_before_clause\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {DL} }\n");
    // The four results are joined in the order of the calls, which here is also the order of the
    // statements except that TERMINATE and TRANSFORM each follow directly. INITIATE and TERMINATE
    // hold a list of names, GENERATE a single one, and TRANSFORM first its item and then the FROM
    // and TO operands as separate nodes.
    EXPECT_EQ(Subtrees(tree, "initiate_sentence") + Subtrees(tree, "generate_sentence") +
                  Subtrees(tree, "terminate_sentence") + Subtrees(tree, "transform_sentence"),
              "Node:NodeId_initiate_sentence\n"
              "  Node:NodeId_Identifiers_data_use\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {RP} }\n"
              "Node:NodeId_generate_sentence\n"
              "  Node:NodeId_Identifier_data_use\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {DL} }\n"
              "Node:NodeId_terminate_sentence\n"
              "  Node:NodeId_Identifiers_data_use\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {RP} }\n"
              "Node:NodeId_transform_sentence\n"
              "  Node:NodeId_Identifier_data_use_and_def\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {A} }\n"
              "  Node:NodeId_Uniq_name_or_constant_data_use\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"AB\"}\n"
              "  Node:NodeId_Uniq_name_or_constant_data_use\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {B} }\n");
}

// The screen position of DISPLAY and ACCEPT (AT a number, LINE and COLUMN,
// with or without AT) is a node of its own whose items are read; a screen
// item may name only its TO item, and TRANSFORM may leave out CHARACTERS.
TEST_F(UsesTest, ScreenPositionsAndTransformWithoutCharacters) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. SCRPOS.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 W1 PIC X(10).\n"
        "       01 WL PIC 99.\n"
        "       01 WC PIC 99.\n"
        "       01 WP PIC 9(4).\n"
        "       SCREEN SECTION.\n"
        "       01 SCR.\n"
        "          05 S1 PIC X(10) TO W1.\n"
        "          05 S2 PIC X(10) FROM W1 TO W1.\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           DISPLAY \"X\" LINE 1 COLUMN 1.\n"
        "           ACCEPT W1 AT LINE WL COLUMN WC.\n"
        "           DISPLAY \"X\" AT 0101.\n"
        "           DISPLAY W1 AT WP UPON CRT.\n"
        "           ACCEPT W1 COLUMN WC.\n"
        "           TRANSFORM W1 FROM \"ABC\" TO \"XYZ\".\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("SCRPOS", text, &uses);
    // TRANSFORM reads and changes its item (a use of both kinds).
    EXPECT_EQ(uses, "W1@19 WL@17 WC@17 WC@20 WP@19 | W1@17 W1@20 W1@21");
    // The position node follows the operand inside the body. With LINE and COLUMN it has two
    // children in written order, and with COLUMN alone just one, without a keyword to tell which
    // of the two it is.
    EXPECT_EQ(Subtrees(tree, "accept_sentence"),
              "Node:NodeId_accept_sentence\n"
              "  Node:NodeId_accept_sentence_body\n"
              "    Node:NodeId_Identifier_data_def\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {W1} }\n"
              "    Node:NodeId_line_or_column_option\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {WL} }\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {WC} }\n"
              "Node:NodeId_accept_sentence\n"
              "  Node:NodeId_accept_sentence_body\n"
              "    Node:NodeId_Identifier_data_def\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {W1} }\n"
              "    Node:NodeId_line_or_column_option\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {WC} }\n");
    // Numbers keep their spelling in the dump: AT 0101 stays 0101, so the digits for line and
    // column can still be told apart, which a numeric value of 101 would not allow as easily. UPON
    // CRT leaves no node in the third statement.
    EXPECT_EQ(Subtrees(tree, "display_sentence"),
              "Node:NodeId_display_sentence\n"
              "  Node:NodeId_display_sentence_body\n"
              "    Node:NodeId_Uniq_name_or_constant_data_use\n"
              "      Node:NodeId_constant\n"
              "        TokenCategory_CHAR:{\"X\"}\n"
              "    Node:NodeId_line_or_column_option\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_constant\n"
              "          TokenCategory_INT :{1}\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_constant\n"
              "          TokenCategory_INT :{1}\n"
              "Node:NodeId_display_sentence\n"
              "  Node:NodeId_display_sentence_body\n"
              "    Node:NodeId_Uniq_name_or_constant_data_use\n"
              "      Node:NodeId_constant\n"
              "        TokenCategory_CHAR:{\"X\"}\n"
              "    Node:NodeId_line_or_column_option\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_constant\n"
              "          TokenCategory_INT :{0101}\n"
              "Node:NodeId_display_sentence\n"
              "  Node:NodeId_display_sentence_body\n"
              "    Node:NodeId_Uniq_name_or_constant_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {W1} }\n"
              "    Node:NodeId_line_or_column_option\n"
              "      Node:NodeId_Uniq_name_or_constant_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {WP} }\n");
}

// EXAMINE reads its item when it only counts and sets it when it replaces;
// READY reads the item it names; USE FOR DEBUGGING reads what it names and
// USE GLOBAL keeps its GLOBAL word before the clause.
TEST_F(UsesTest, ExamineReadyAndDebuggingStatements) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. EXAM.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1 PIC X(10).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(10).\n"
        "       01 B PIC X(10).\n"
        "       01 C PIC X(10).\n"
        "       01 D PIC X(10).\n"
        "       01 E PIC X(10).\n"
        "       PROCEDURE DIVISION.\n"
        "       DECLARATIVES.\n"
        "       D1 SECTION.\n"
        "           USE FOR DEBUGGING ON ALL PROCEDURES ALL REFERENCES OF D.\n"
        "       D2 SECTION.\n"
        "           USE GLOBAL AFTER STANDARD ERROR PROCEDURE ON F1.\n"
        "       D3 SECTION.\n"
        "           USE FOR DEBUGGING ON E.\n"
        "       END DECLARATIVES.\n"
        "       M SECTION.\n"
        "       P1.\n"
        "           EXAMINE A TALLYING ALL \"X\".\n"
        "           EXAMINE B TALLYING LEADING SPACE REPLACING BY \"0\".\n"
        "           EXAMINE C REPLACING FIRST \"A\" BY \"B\".\n"
        "           EXAMINE B TALLYING UNTIL FIRST \"A\".\n"
        "           EXAMINE C REPLACING UNTIL FIRST SPACE BY ZERO.\n"
        "           EXAMINE C REPLACING LEADING ZERO BY SPACE.\n"
        "           READY A.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("EXAM", text, &uses);
    // Work-file lines: the source's line plus the marker line of pass 1.
    EXPECT_EQ(uses, "A@29 A@35 B@32 D@21 E@25 | B@30 C@31 C@33 C@34");
    // UNTIL FIRST is kept as the single keyword UNTIL, which separates it from plain FIRST. When
    // counting and replacing are combined, the replacement is a child of the tally node, while
    // REPLACING without TALLYING gets a node of its own with both the searched and the new value.
    EXPECT_EQ(Subtrees(tree, "examine_sentence"),
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_use\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {A} }\n"
              "  Node:NodeId_tally_option\n"
              "    KW  :TokenId_ALL\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"X\"}\n"
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_def\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {B} }\n"
              "  Node:NodeId_tally_option\n"
              "    KW  :TokenId_LEADING\n"
              "    Node:NodeId_constant\n"
              "      Node:NodeId_figurative_constant\n"
              "        KW  :TokenId_SPACE\n"
              "    Node:NodeId_replacing_option\n"
              "      Node:NodeId_constant\n"
              "        TokenCategory_CHAR:{\"0\"}\n"
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_def\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {C} }\n"
              "  Node:NodeId_replace_option\n"
              "    KW  :TokenId_FIRST\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"A\"}\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"B\"}\n"
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_use\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {B} }\n"
              "  Node:NodeId_tally_option\n"
              "    KW  :TokenId_UNTIL\n"
              "    Node:NodeId_constant\n"
              "      TokenCategory_CHAR:{\"A\"}\n"
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_def\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {C} }\n"
              "  Node:NodeId_replace_option\n"
              "    KW  :TokenId_UNTIL\n"
              "    Node:NodeId_constant\n"
              "      Node:NodeId_figurative_constant\n"
              "        KW  :TokenId_SPACE\n"
              "    Node:NodeId_constant\n"
              "      Node:NodeId_figurative_constant\n"
              "        KW  :TokenId_ZERO\n"
              "Node:NodeId_examine_sentence\n"
              "  Node:NodeId_Identifier_data_def\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {C} }\n"
              "  Node:NodeId_replace_option\n"
              "    KW  :TokenId_LEADING\n"
              "    Node:NodeId_constant\n"
              "      Node:NodeId_figurative_constant\n"
              "        KW  :TokenId_ZERO\n"
              "    Node:NodeId_constant\n"
              "      Node:NodeId_figurative_constant\n"
              "        KW  :TokenId_SPACE\n");
    // Under FOR DEBUGGING, the ALL forms are wrapped in a term node that holds either the keyword
    // PROCEDURES or the item of ALL REFERENCES OF, and a plain name has no such wrapper. GLOBAL
    // stands as a leaf before the clause node, so the clause is the second child in that statement
    // and the first in the others.
    EXPECT_EQ(Subtrees(tree, "use_sentence") + Subtrees(tree, "ready_sentence"),
              "Node:NodeId_use_sentence\n"
              "  Node:NodeId_use_debugging_clause\n"
              "    Node:NodeId_use_debugging_clause_body\n"
              "      Node:NodeId_use_debugging_clause_all_term\n"
              "        KW  :TokenId_PROCEDURES\n"
              "    Node:NodeId_use_debugging_clause_body\n"
              "      Node:NodeId_use_debugging_clause_all_term\n"
              "        Node:NodeId_Identifier_data_use\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {D} }\n"
              "Node:NodeId_use_sentence\n"
              "  KW  :TokenId_GLOBAL\n"
              "  Node:NodeId_use_after_clause\n"
              "    Node:NodeId_use_after_clause_tail\n"
              "      Node:NodeId_Identifiers_data_use\n"
              "        Node:NodeId_identifier\n"
              "          Node:NodeId_identifier_header\n"
              "            ITEM:{ {F1} }\n"
              "Node:NodeId_use_sentence\n"
              "  Node:NodeId_use_debugging_clause\n"
              "    Node:NodeId_use_debugging_clause_body\n"
              "      Node:NodeId_Identifier_data_use\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {E} }\n"
              "Node:NodeId_ready_sentence\n"
              "  Node:NodeId_Identifier_data_use\n"
              "    Node:NodeId_identifier_header\n"
              "      ITEM:{ {A} }\n");
}

// The dynamic SQL and descriptor statements read the host variables that
// name descriptors, counts and USING values, and set those of INTO and GET
// DESCRIPTOR.
TEST_F(UsesTest, DynamicSqlHostVariables) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. DYN.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 D PIC X(8).\n"
        "       01 CNT PIC S9(4) COMP.\n"
        "       01 I PIC S9(4) COMP.\n"
        "       01 X PIC X(10).\n"
        "       01 Y PIC X(10).\n"
        "       01 Z PIC X(10).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           EXEC SQL ALLOCATE DESCRIPTOR :D WITH MAX :CNT END-EXEC.\n"
        "           EXEC SQL DESCRIBE P1 USING SQL DESCRIPTOR :D END-EXEC.\n"
        "           EXEC SQL GET DESCRIPTOR :D VALUE :I :X = DATA END-EXEC.\n"
        "           EXEC SQL GET DESCRIPTOR :D :CNT = COUNT END-EXEC.\n"
        "           EXEC SQL EXECUTE P1 INTO :Y USING :Z END-EXEC.\n"
        "           EXEC SQL DEALLOCATE DESCRIPTOR :D END-EXEC.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("DYN", text, &uses);
    // Work-file lines: the source's line plus the marker line of pass 1.
    EXPECT_EQ(uses, "D@14 D@15 D@16 D@17 D@19 CNT@14 I@16 Z@18 | CNT@17 X@16 Y@18");
    EXPECT_EQ(Subtrees(tree, "get_desc_stmt"),
              "Node:NodeId_get_desc_stmt\n"
              "  Node:NodeId_simple_value_specify\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {D} }\n"
              "  Node:NodeId_desc_get_info\n"
              "    Node:NodeId_simple_value_specify\n"
              "      Node:NodeId_Identifier_data_use\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {I} }\n"
              "    Node:NodeId_get_info_list\n"
              "      Node:NodeId_get_info_list_body\n"
              "        Node:NodeId_get_info\n"
              "          Node:NodeId_Identifier_data_def\n"
              "            Node:NodeId_identifier_header\n"
              "              ITEM:{ {X} }\n"
              "          Node:NodeId_Sql_Id_use\n"
              "            ITEM:{ {DATA} }\n"
              "Node:NodeId_get_desc_stmt\n"
              "  Node:NodeId_simple_value_specify\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {D} }\n"
              "  Node:NodeId_desc_get_info\n"
              "    Node:NodeId_get_info_list\n"
              "      Node:NodeId_get_info_list_body\n"
              "        Node:NodeId_get_info\n"
              "          Node:NodeId_Identifier_data_def\n"
              "            Node:NodeId_identifier_header\n"
              "              ITEM:{ {CNT} }\n"
              "          Node:NodeId_Sql_Id_use\n"
              "            KW  :TokenId_COUNT\n");
}

// A program whose SPECIAL-NAMES paragraph holds the clauses (and its
// period), then `procedure` as its procedure division.
std::string SpecialNamesProgram(const char* name, const std::string& clauses,
                                const std::string& procedure = "           STOP RUN.\n") {
    // The clauses are put directly behind the paragraph header on the same row, so a caller that
    // wants them in the usual columns starts them with a line break and eleven blanks. The final
    // period is added here and must not be part of the clauses. The default procedure division is
    // a single STOP RUN without a label.
    return std::string("       IDENTIFICATION DIVISION.\n"
                       "       PROGRAM-ID. ") +
           name +
           ".\n"
           "       ENVIRONMENT DIVISION.\n"
           "       CONFIGURATION SECTION.\n"
           "       SPECIAL-NAMES. " +
           clauses +
           ".\n"
           "       PROCEDURE DIVISION.\n" +
           procedure;
}

// The SPECIAL-NAMES paragraph keeps CURRENCY SIGN with its literal and
// DECIMAL-POINT IS COMMA; other words of the paragraph are dropped.
TEST_F(UsesTest, CurrencySignAndDecimalPoint) {
    // The first two rows differ in their optional words and must give the same shape, so SIGN and
    // IS leave no trace. The third has neither clause and expects an empty text, because the two
    // node names searched for do not occur.
    const struct {
        const char* clauses;
        const char* shape;
    } cases[] = {
        {"CURRENCY SIGN IS \"$\" DECIMAL-POINT IS COMMA",
         "Node:NodeId_special_name_currency_sign\n"
         "  Node:NodeId_constant\n"
         "    TokenCategory_CHAR:{\"$\"}\n"
         "Node:NodeId_special_name_decimal_point\n"},
        {"CURRENCY \"$\" DECIMAL-POINT COMMA",
         "Node:NodeId_special_name_currency_sign\n"
         "  Node:NodeId_constant\n"
         "    TokenCategory_CHAR:{\"$\"}\n"
         "Node:NodeId_special_name_decimal_point\n"},
        {"CONSOLE IS CRT", ""},
    };
    for (const auto& c : cases) {
        const std::string tree = RunForTree("MONEY", SpecialNamesProgram("MONEY", c.clauses));
        EXPECT_EQ(Subtrees(tree, "special_name_currency_sign") +
                      Subtrees(tree, "special_name_decimal_point"),
                  c.shape)
            << c.clauses;
    }
}

// The clauses of SPECIAL-NAMES as the tree keeps them. CLASS name [IS]
// literal [THROUGH literal] ...: each value or range of the class is a class
// body under the class's data list; the class ends where a word that is no
// literal follows. SYMBOLIC [CHARACTERS]: each group of names with its
// positions is a data list of two lists, IN names the alphabet. ALPHABET:
// a keyword or an implementor name, or code bodies (a literal, a range, or
// a literal with its ALSO literals). Function names: the implementor name,
// the mnemonic name (a name or a reserved word) and the status names in ON
// and OFF nodes; a name IS keyword or literals without ALPHABET is an
// alphabet. A function name may follow the last group of SYMBOLIC
// CHARACTERS or SYMBOLIC CONSTANT; names after them that start neither a
// group nor such a clause are dropped with the word after them. PRINTING MODE: the name, FOR, and a
// body per attribute with its number or name; POSITIONING UNIT, CURSOR and
// CRT STATUS keep their names.
TEST_F(UsesTest, SpecialNamesClauses) {
    // Rows combine clauses so that the end of one and the start of the next are tested as well. In
    // SYMBOLIC CHARACTERS BEL IS 8 TAB ESC ARE 10 28 IN A1 there are two groups, one name with one
    // number and two names with two numbers, and A1 follows both. In the row with LOCALE LC IS
    // "de" those words leave nothing, and the CLASS clause after them is still found.
    const struct {
        const char* clauses;
        const char* shape;
    } cases[] = {
        {"\n           CLASS HEXA IS \"0\" THRU \"9\" \"A\" THROUGH \"F\"",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_class\n"
         "    ITEM:{ {HEXA} }\n"
         "    Node:NodeId_special_name_Data_list\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_Data\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"0\"}\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"9\"}\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_Data\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"A\"}\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"F\"}\n"},
        {"\n           CLASS DIG 49 THRU 58 SPACE CURRENCY \"$\"",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_class\n"
         "    ITEM:{ {DIG} }\n"
         "    Node:NodeId_special_name_Data_list\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_Data\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_INT :{49}\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_INT :{58}\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_constant\n"
         "          Node:NodeId_figurative_constant\n"
         "            KW  :TokenId_SPACE\n"
         "  Node:NodeId_special_name_currency_sign\n"
         "    Node:NodeId_constant\n"
         "      TokenCategory_CHAR:{\"$\"}\n"},
        {"\n           SYMBOLIC CHARACTERS BEL IS 8 TAB ESC ARE 10 28 IN A1"
         "\n           SYMBOLIC NUL 1 CLASS DIG 49",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_symbolic\n"
         "    Node:NodeId_special_name_symbolic_character\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_special_name_symbolic_character_body\n"
         "          Node:NodeId_special_name_Data_list\n"
         "            Node:NodeId_operands\n"
         "              ITEM:{ {BEL} }\n"
         "            Node:NodeId_operands\n"
         "              TokenCategory_INT :{8}\n"
         "        Node:NodeId_special_name_symbolic_character_body\n"
         "          Node:NodeId_special_name_Data_list\n"
         "            Node:NodeId_operands\n"
         "              ITEM:{ {TAB} }\n"
         "              ITEM:{ {ESC} }\n"
         "            Node:NodeId_operands\n"
         "              TokenCategory_INT :{10}\n"
         "              TokenCategory_INT :{28}\n"
         "      Node:NodeId_special_name_symbolic_character_in_part\n"
         "        ITEM:{ {A1} }\n"
         "  Node:NodeId_special_name_symbolic\n"
         "    Node:NodeId_special_name_symbolic_character\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_special_name_symbolic_character_body\n"
         "          Node:NodeId_special_name_Data_list\n"
         "            Node:NodeId_operands\n"
         "              ITEM:{ {NUL} }\n"
         "            Node:NodeId_operands\n"
         "              TokenCategory_INT :{1}\n"
         "  Node:NodeId_special_name_class\n"
         "    ITEM:{ {DIG} }\n"
         "    Node:NodeId_special_name_Data_list\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_constant\n"
         "          TokenCategory_INT :{49}\n"},
        {"\n           ALPHABET A1 IS STANDARD-1 ALPHABET A2 EBCDIC"
         "\n           ALPHABET A3 IS \"A\" THRU \"C\" \"a\" ALSO \"b\" ALSO SPACE 9",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_code\n"
         "    ITEM:{ {A1} }\n"
         "    KW  :TokenId_STANDARD_1\n"
         "  Node:NodeId_special_name_code\n"
         "    ITEM:{ {A2} }\n"
         "    ITEM:{ {EBCDIC} }\n"
         "  Node:NodeId_special_name_code\n"
         "    ITEM:{ {A3} }\n"
         "    Node:NodeId_operands\n"
         "      Node:NodeId_special_name_code_body\n"
         "        Node:NodeId_Special_name_through_value\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"A\"}\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_CHAR:{\"C\"}\n"
         "      Node:NodeId_special_name_code_body\n"
         "        Node:NodeId_constant\n"
         "          TokenCategory_CHAR:{\"a\"}\n"
         "        Node:NodeId_Special_name_also_value\n"
         "          Node:NodeId_special_name_code_tail\n"
         "            Node:NodeId_constant\n"
         "              TokenCategory_CHAR:{\"b\"}\n"
         "          Node:NodeId_special_name_code_tail\n"
         "            Node:NodeId_constant\n"
         "              Node:NodeId_figurative_constant\n"
         "                KW  :TokenId_SPACE\n"
         "      Node:NodeId_special_name_code_body\n"
         "        Node:NodeId_constant\n"
         "          TokenCategory_INT :{9}\n"},
        {"\n           CONSOLE IS CRT SWITCH-1 IS SW1 ON STATUS IS S1 OFF S0"
         "\n           SWITCH-2 OFF STATUS S2 ALPH IS NATIVE",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_function\n"
         "    ITEM:{ {CONSOLE} }\n"
         "    KW  :TokenId_CRT\n"
         "  Node:NodeId_special_name_function\n"
         "    ITEM:{ {SWITCH-1} }\n"
         "    ITEM:{ {SW1} }\n"
         "    Node:NodeId_ON\n"
         "      ITEM:{ {S1} }\n"
         "    Node:NodeId_OFF\n"
         "      ITEM:{ {S0} }\n"
         "  Node:NodeId_special_name_function\n"
         "    ITEM:{ {SWITCH-2} }\n"
         "    Node:NodeId_OFF\n"
         "      ITEM:{ {S2} }\n"
         "  Node:NodeId_special_name_code\n"
         "    ITEM:{ {ALPH} }\n"
         "    KW  :TokenId_NATIVE\n"},
        {"\n           SYMBOLIC DEL 128 C01 IS TOP-PAGE"
         "\n           SYMBOLIC CONSTANT K IS 5 SWITCH-3 ON S3",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_symbolic\n"
         "    Node:NodeId_special_name_symbolic_character\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_special_name_symbolic_character_body\n"
         "          Node:NodeId_special_name_Data_list\n"
         "            Node:NodeId_operands\n"
         "              ITEM:{ {DEL} }\n"
         "            Node:NodeId_operands\n"
         "              TokenCategory_INT :{128}\n"
         "  Node:NodeId_special_name_function\n"
         "    ITEM:{ {C01} }\n"
         "    ITEM:{ {TOP-PAGE} }\n"
         "  Node:NodeId_special_name_symbolic_Constant\n"
         "    Node:NodeId_special_name_symbolic_Constant_body\n"
         "      ITEM:{ {K} }\n"
         "      TokenCategory_INT :{5}\n"
         "  Node:NodeId_special_name_function\n"
         "    ITEM:{ {SWITCH-3} }\n"
         "    Node:NodeId_ON\n"
         "      ITEM:{ {S3} }\n"},
        {"\n           SYMBOLIC NUL 1 OLD IS \"A\" THRU \"Z\""
         "\n           SYMBOLIC CONSTANT K 5 LOCALE LC IS \"de\" CLASS DIG 49",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_symbolic\n"
         "    Node:NodeId_special_name_symbolic_character\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_special_name_symbolic_character_body\n"
         "          Node:NodeId_special_name_Data_list\n"
         "            Node:NodeId_operands\n"
         "              ITEM:{ {NUL} }\n"
         "            Node:NodeId_operands\n"
         "              TokenCategory_INT :{1}\n"
         "  Node:NodeId_special_name_symbolic_Constant\n"
         "    Node:NodeId_special_name_symbolic_Constant_body\n"
         "      ITEM:{ {K} }\n"
         "      TokenCategory_INT :{5}\n"
         "  Node:NodeId_special_name_class\n"
         "    ITEM:{ {DIG} }\n"
         "    Node:NodeId_special_name_Data_list\n"
         "      Node:NodeId_special_name_class_body\n"
         "        Node:NodeId_constant\n"
         "          TokenCategory_INT :{49}\n"},
        {"\n           PRINTING MODE PM1 IS FOR ALL IN SIZE 12 POINT"
         "\n               AT PITCH 10 CPI WITH FONT GOTHIC BY FORM F"
         "\n           PRINTING MODE PM2 ANGLE 90 PRINTING MODE PM3"
         "\n           POSITIONING UNIT PU IS 5 CPI CURSOR IS CUR CRT STATUS CS",
         "Node:NodeId_special_name_description_body\n"
         "  Node:NodeId_special_name_printing\n"
         "    ITEM:{ {PM1} }\n"
         "    Node:NodeId_special_name_print_type\n"
         "    Node:NodeId_printing_mode_bodys\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_printing_mode_body\n"
         "          TokenCategory_INT :{12}\n"
         "        Node:NodeId_printing_mode_body\n"
         "          TokenCategory_INT :{10}\n"
         "        Node:NodeId_printing_mode_body\n"
         "          ITEM:{ {GOTHIC} }\n"
         "        Node:NodeId_printing_mode_body\n"
         "          ITEM:{ {F} }\n"
         "  Node:NodeId_special_name_printing\n"
         "    ITEM:{ {PM2} }\n"
         "    Node:NodeId_printing_mode_bodys\n"
         "      Node:NodeId_operands\n"
         "        Node:NodeId_printing_mode_body\n"
         "          TokenCategory_INT :{90}\n"
         "  Node:NodeId_special_name_printing\n"
         "    ITEM:{ {PM3} }\n"
         "  Node:NodeId_special_name_positioning\n"
         "    ITEM:{ {PU} }\n"
         "    TokenCategory_INT :{5}\n"
         "  Node:NodeId_special_name_cursor\n"
         "    ITEM:{ {CUR} }\n"
         "  Node:NodeId_special_name_crt_status\n"
         "    ITEM:{ {CS} }\n"},
    };
    for (const auto& c : cases) {
        // The same procedure, a class test against DIG, is used for all rows, including those that
        // define no such class. Only the description body is compared, so the rows differ in
        // nothing but their clauses. Using the clauses as the failure message identifies the row.
        const std::string tree =
            RunForTree("CLS", SpecialNamesProgram("CLS", c.clauses,
                                                  "           IF RETURN-CODE IS DIG STOP RUN.\n"));
        EXPECT_EQ(Subtrees(tree, "special_name_description_body"), c.shape) << c.clauses;
    }
}

// SET DESCRIPTOR and the connection statements read the host variables
// that name descriptors, values, servers, connections and users.
TEST_F(UsesTest, DescriptorAndConnectionHostVariables) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. CONN.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 D PIC X(8).\n"
        "       01 X PIC X(10).\n"
        "       01 S PIC X(10).\n"
        "       01 CN PIC X(10).\n"
        "       01 U PIC X(10).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           EXEC SQL SET DESCRIPTOR :D VALUE 1 DATA = :X END-EXEC.\n"
        "           EXEC SQL CONNECT TO :S AS :CN USER :U END-EXEC.\n"
        "           EXEC SQL SET CONNECTION :CN END-EXEC.\n"
        "           EXEC SQL DISCONNECT :CN END-EXEC.\n"
        "           EXEC SQL DISCONNECT ALL END-EXEC.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("CONN", text, &uses);
    // The text ends in the bar and one blank, which is what RunForTree builds when no item is set.
    // CN appears at 14, 15 and 16, and DISCONNECT ALL at 17 adds nothing.
    EXPECT_EQ(uses, "D@13 X@13 S@14 CN@14 CN@15 CN@16 U@14 | ");
    // CONNECT gives each operand a node that states its role: server, connection name and user.
    // Further down DISCONNECT reuses the connection name node, and its ALL form is a statement
    // node without children, so a reader must not count on a child being there.
    EXPECT_EQ(Subtrees(tree, "connect_stmt"),
              "Node:NodeId_connect_stmt\n"
              "  Node:NodeId_sql_server\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {S} }\n"
              "  Node:NodeId_connection_name\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {CN} }\n"
              "  Node:NodeId_user_specify\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {U} }\n");
    EXPECT_EQ(Subtrees(tree, "disconnect_stmt"),
              "Node:NodeId_disconnect_stmt\n"
              "  Node:NodeId_connection_name\n"
              "    Node:NodeId_Identifier_data_use\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {CN} }\n"
              "Node:NodeId_disconnect_stmt\n");
}

// The keys of SORT and MERGE are read; their INPUT and OUTPUT procedures
// are kept as labels.
TEST_F(UsesTest, SortKeysAndProcedures) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. SORTS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT S1 ASSIGN TO \"S1.TMP\".\n"
        "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
        "           SELECT F2 ASSIGN TO \"F2.DAT\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       SD S1.\n"
        "       01 SR.\n"
        "          05 K1 PIC X(4).\n"
        "          05 K2 PIC X(4).\n"
        "       FD F1.\n"
        "       01 R1 PIC X(8).\n"
        "       FD F2.\n"
        "       01 R2 PIC X(8).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           SORT S1 ON ASCENDING KEY K1 DESCENDING K2\n"
        "               INPUT PROCEDURE IS P2 THRU P3 GIVING F2.\n"
        "           MERGE S1 ASCENDING K2 USING F1 F2 OUTPUT PROCEDURE P3.\n"
        "           STOP RUN.\n"
        "       P2.\n"
        "           EXIT.\n"
        "       P3.\n"
        "           EXIT.\n";
    std::string uses;
    const std::string tree = RunForTree("SORTS", text, &uses);
    // Work-file lines: the source's line plus the marker line of pass 1.
    EXPECT_EQ(uses, "K1@22 K2@22 K2@24 | ");
    // The file a SORT or MERGE orders comes first, read; then its body.
    auto head = [&](const char* node) {
        const std::string all = Subtrees(tree, node);
        return all.substr(0, all.find("  Node:NodeId_sort_sentence_body"));
    };
    const std::string file =
        "  Node:NodeId_Identifier_data_use\n"
        "    Node:NodeId_identifier_header\n"
        "      ITEM:{ {S1} }\n";
    EXPECT_EQ(head("sort_sentence"), "Node:NodeId_sort_sentence\n" + file);
    EXPECT_EQ(head("merge_sentence"), "Node:NodeId_merge_sentence\n" + file);
    // MERGE uses the same body node as SORT, so this one query returns both. The phrases are
    // children in source order, and ascending and descending keys share one node name, so the
    // direction of K2 in the SORT cannot be read from these lines. A procedure range has a through
    // node around its two labels, and a single procedure stands directly under the phrase.
    EXPECT_EQ(Subtrees(tree, "sort_sentence_body"),
              "Node:NodeId_sort_sentence_body\n"
              "  Node:NodeId_sort_sentence_accending_option\n"
              "    Node:NodeId_Identifiers_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {K1} }\n"
              "  Node:NodeId_sort_sentence_accending_option\n"
              "    Node:NodeId_Identifiers_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {K2} }\n"
              "  Node:NodeId_sort_sentence_body_input\n"
              "    Node:NodeId_sort_sentence_through\n"
              "      Node:NodeId_Input_procedure_label\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {P2} }\n"
              "      Node:NodeId_Input_procedure_label\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {P3} }\n"
              "  Node:NodeId_sort_sentence_giving\n"
              "    Node:NodeId_Identifiers_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {F2} }\n"
              "Node:NodeId_sort_sentence_body\n"
              "  Node:NodeId_sort_sentence_accending_option\n"
              "    Node:NodeId_Identifiers_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {K2} }\n"
              "  Node:NodeId_sort_sentence_using\n"
              "    Node:NodeId_Identifiers_data_use\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {F1} }\n"
              "      Node:NodeId_identifier\n"
              "        Node:NodeId_identifier_header\n"
              "          ITEM:{ {F2} }\n"
              "  Node:NodeId_sort_sentence_body_output\n"
              "    Node:NodeId_Output_procedure_label\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {P3} }\n");
}

// Sections and paragraphs named by digits are names like any other: their
// name leaves are names, the label list gives them and PERFORM and GO TO
// find them. ADD ... TO ... GIVING reads both lists of addends as one.
TEST_F(UsesTest, NumericProcedureNamesAndAddGiving) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. NUMS.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 9.\n"
        "       01 B PIC 9.\n"
        "       01 C PIC 99.\n"
        "       PROCEDURE DIVISION.\n"
        "       100 SECTION.\n"
        "       200.\n"
        "           ADD A TO B GIVING C.\n"
        "           PERFORM 300.\n"
        "           GO TO 400.\n"
        "       300.\n"
        "           EXIT.\n"
        "       400.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("NUMS", text, &uses);
    // In ADD A TO B GIVING C the item B is only read, unlike in ADD A TO B, where it would be the
    // target. The tree shows the same: A and B are in one list of uses, and C is in the list of
    // definitions.
    EXPECT_EQ(uses, "A@12 B@12 | C@12");
    // The dump shows the tree as parsed: the database build, after it, puts
    // the section's name behind a paragraph's own in its name list.
    EXPECT_EQ(Subtrees(tree, "section_name"),
              "Node:NodeId_section_name\n"
              "  ITEM:{ {100} }\n"
              "Node:NodeId_section_name\n"
              "  ITEM:{ {200} }\n"
              "Node:NodeId_section_name\n"
              "  ITEM:{ {300} }\n"
              "Node:NodeId_section_name\n"
              "  ITEM:{ {400} }\n");
    EXPECT_EQ(Subtrees(tree, "add_sentence_body"),
              "Node:NodeId_add_sentence_body\n"
              "  Node:NodeId_Operands_data_use\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {A} }\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {B} }\n"
              "  Node:NodeId_Operands_data_def\n"
              "    Node:NodeId_identifier\n"
              "      Node:NodeId_identifier_header\n"
              "        ITEM:{ {C} }\n");

    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("NUMS", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    // Adds the line to the name and kind. In the program's label list this is the line of the
    // definition, as 300 at 15, and in the PERFORM and GO TO lists it is the line of the
    // statement, as 300 at 13.
    auto labels = [&](const char* query) {
        std::string out;
        uintptr_t list = Query(query, program);
        for (auto* l = list > 1 ? reinterpret_cast<LABELINFO*>(list) : nullptr; l; l = l->next)
            out += std::string(out.empty() ? "" : " ") + l->name + ":" + std::to_string(l->kind) + "@" +
                   std::to_string(l->line);
        return out;
    };
    // Work-file lines: the source's line plus the marker line of pass 1.
    EXPECT_EQ(labels("GetLabelInProg"), "100:1@10 200:2@11 300:2@15 400:2@17");
    EXPECT_EQ(labels("GetLabelOfPerform"), "300:2@13");
    EXPECT_EQ(labels("GetLabelOfGoto"), "400:2@14");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// CALLs between sources analysed one after another in one session: a CALL
// is linked when the program or ENTRY it names arrives in a later source.
TEST_F(UsesTest, CallsAreLinkedAcrossTheModulesOfASession) {
    ana::AnalyzerPassBlock b{};
    // The session is opened by hand, and its context and root stay in the block for all the
    // sources that follow. The other tests leave the passes to RunProgram and handle a single
    // source.
    ASSERT_EQ(Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer")(&b.context, &b.root), 0);
    const fs::path profile = Profile({});
    // Declared outside the lambda because the block stores bare pointers to these strings. They
    // must remain valid after analyze has returned, and each call replaces the strings and sets
    // the pointers again before the passes run.
    std::vector<std::string> paths;
    // Runs the three passes in order over one source and returns its first program, or null if
    // there is none. The checks inside are non-fatal, as the lambda returns a value, so callers
    // assert on the pointer. The source path and the program name are both formed from the same
    // name argument.
    auto analyze = [&](const std::string& name, const std::string& program) -> PROGRAMINFO* {
        const fs::path src = dir / (name + ".CBL");
        WriteAll(src, "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. " + name +
                          ".\n       PROCEDURE DIVISION.\n" + program);
        paths = {src.string(), profile.string(), (dir / "m").string(), (dir / "t").string()};
        b.source = paths[0].c_str();
        b.optionsProfile = paths[1].c_str();
        b.markedSource = paths[2].c_str();
        b.tokenStream = paths[3].c_str();
        void* result = nullptr;
        EXPECT_EQ(Sym<int (*)(ana::AnalyzerPassBlock*)>(0, "PASS1")(&b), 0);
        EXPECT_EQ(Sym<int (*)(ana::AnalyzerPassBlock*)>(1, "PASS2")(&b), 0);
        EXPECT_EQ(Sym<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(2, "PASS3")(&result, &b), 0);
        // A status record belongs to one run. It is released and the pointer cleared before the
        // next source uses the same block, so that it is not released a second time.
        if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        b.statusRecord = nullptr;
        uintptr_t p = result ? Query("GetProgInModule", result) : 0;
        return p > 1 ? reinterpret_cast<PROGRAMINFO*>(p) : nullptr;
    };
    // A shorter form than in the other tests: name@line/nesting/attributes. These two numbers are
    // the ones that change when a call is linked, while the line stays that of the CALL.
    auto calls = [&](uintptr_t list) {
        std::string out;
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p; p = p->next)
            out += std::string(out.empty() ? "" : " ") + p->name + "@" + std::to_string(p->line) + "/" +
                   std::to_string(p->nesting) + "/" + std::to_string(p->attributes);
        return out;
    };
    PROGRAMINFO* caller = analyze("CALLER",
                                  "           CALL \"SUBP\".\n"
                                  "           CALL \"ALT1\".\n"
                                  "           CALL \"LATER\".\n"
                                  "           STOP RUN.\n");
    ASSERT_NE(caller, nullptr);
    // Nothing called is analysed yet.
    EXPECT_EQ(calls(Query("GetChildProg", caller)), "SUBP@5/1/-1 ALT1@6/1/-1 LATER@7/1/-1");
    ASSERT_NE(analyze("SUBP",
                      "           ENTRY \"ALT1\".\n"
                      "           EXIT PROGRAM.\n"),
              nullptr);
    // One new source resolves two calls at once: SUBP by its program name with nesting 1 and ALT1
    // by its ENTRY with nesting 3. LATER stays at -1 until its own source has been analysed, which
    // the next step shows.
    EXPECT_EQ(calls(Query("GetChildProg", caller)), "SUBP@5/1/0 ALT1@6/3/0 LATER@7/1/-1");
    PROGRAMINFO* later = analyze("LATER", "           EXIT PROGRAM.\n");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(calls(Query("GetChildProg", caller)), "SUBP@5/1/0 ALT1@6/3/0 LATER@7/1/0");
    // The link also works backwards: the program that came last finds the caller from the first
    // source, with the line of the CALL in that source.
    EXPECT_EQ(calls(Query("GetParentProg", later)), "CALLER@7/1/0");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// The USING phrases of CALL: operands before any BY and BY REFERENCE are read
// and set, BY CONTENT and BY VALUE operands only read; every phrase gives
// its operands to GetUsingOfCall.
TEST_F(UsesTest, CallUsingPhrases) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. CALLV.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(4).\n       01 B PIC X(4).\n       01 CC PIC X(4).\n"
        "       01 D PIC 9(4) COMP-5.\n"
        "       PROCEDURE DIVISION.\n"
        "           CALL 'SUBX' USING A BY REFERENCE B BY CONTENT CC 'LIT'\n"
        "                BY VALUE D.\n"
        "           CALL 'SUBY' USING BY VALUE D.\n"
        "           STOP RUN.\n";
    EXPECT_TRUE(CobcAccepts("CALLV", text));
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("CALLV", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    // BY VALUE D stands on the second row of the first CALL but is reported at 11 with the other
    // operands, as the line is where the statement begins. CC and D are read only, and A and B
    // appear only in the set list.
    EXPECT_EQ(Uses(Query("GetCompareItemInProg", program)), "CC@11 D@11 D@13");
    EXPECT_EQ(Uses(Query("GetSetItemInProg", program)), "A@11 B@11");
    // Reads the data of an operand according to its kind: 7 is text, used here for the literal,
    // which keeps its quotes, and otherwise it is an item record. The trailing underscore avoids
    // the C++ keyword.
    auto using_ = [&](PROGRAMINFO* call) {
        std::string out;
        uintptr_t list = Sym<uintptr_t (*)(void*, void*)>(2, "GetUsingOfCall")(program, call);
        for (auto* o = list > 1 ? reinterpret_cast<OPERANDDATA*>(list) : nullptr; o; o = o->next)
            out += std::to_string(o->kind) + ":" +
                   (o->kind == 7 ? static_cast<const char*>(o->data)
                                 : static_cast<ITEMINFO*>(o->data)->name) +
                   " ";
        return out;
    };
    auto* calls = reinterpret_cast<PROGRAMINFO*>(Query("GetChildProg", program));
    ASSERT_GT(reinterpret_cast<uintptr_t>(calls), 1u);
    ASSERT_NE(calls->next, nullptr);
    EXPECT_EQ(using_(calls), "2:A 2:B 2:CC 7:'LIT' 2:D ");
    EXPECT_EQ(using_(calls->next), "2:D ");
    // The flag is 0 for a CALL whose only operands are BY VALUE, so it reports the presence of a
    // USING phrase whatever the passing mode is.
    EXPECT_EQ(calls->next->usingFlag, 0);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// A CALL is linked to a program the caller contains first, then to a COMMON
// program beside it, then to a top-level program by its name or an ENTRY of
// it; an ENTRY of a program contained elsewhere, or of a sibling that is not
// COMMON, links nothing.
TEST_F(UsesTest, CallsPreferContainedAndCommonPrograms) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. TOPA.\n"
        "       PROCEDURE DIVISION.\n"
        "           CALL 'EP'.\n           CALL 'L'.\n           STOP RUN.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. INA.\n"
        "       PROCEDURE DIVISION.\n"
        "           CALL 'SIB'.\n           CALL 'SE'.\n           CALL 'CE'.\n"
        "           ENTRY 'L'.\n           EXIT PROGRAM.\n"
        "       END PROGRAM INA.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. SIB.\n"
        "       PROCEDURE DIVISION.\n           ENTRY 'SE'.\n           EXIT PROGRAM.\n"
        "       END PROGRAM SIB.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. CSIB IS COMMON.\n"
        "       PROCEDURE DIVISION.\n           ENTRY 'CE'.\n           EXIT PROGRAM.\n"
        "       END PROGRAM CSIB.\n"
        "       END PROGRAM TOPA.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. TOPB.\n"
        "       PROCEDURE DIVISION.\n           EXIT PROGRAM.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. NB2.\n"
        "       PROCEDURE DIVISION.\n           ENTRY 'EP'.\n           EXIT PROGRAM.\n"
        "       END PROGRAM NB2.\n"
        "       END PROGRAM TOPB.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. L.\n"
        "       PROCEDURE DIVISION.\n           EXIT PROGRAM.\n"
        "       END PROGRAM L.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("NESTCALL", text, &b, &result));
    auto* topa = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(topa), 1u);
    // INA is the first program contained in TOPA and is reached with a query for internal
    // programs, since next leads to programs of the same level.
    auto* ina = reinterpret_cast<PROGRAMINFO*>(Query("GetInternalProg", topa));
    ASSERT_GT(reinterpret_cast<uintptr_t>(ina), 1u);
    ASSERT_STREQ(ina->name, "INA");
    // name/name form/nesting/attributes, and "*" when the record designates INA.
    auto calls = [&](uintptr_t list) {
        std::string out;
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p; p = p->next)
            out += std::string(out.empty() ? "" : " ") + p->name + "/" +
                   std::to_string(p->nameForm) + "/" + std::to_string(p->nesting) + "/" +
                   std::to_string(p->attributes) + (H(p).program == H(ina).program ? "*" : "");
        return out;
    };
    // TOPA's call of L goes to the ENTRY in the contained INA, with nesting 3 and a star, although
    // a top-level program L exists. EP lies in a program inside TOPB and stays at -1. From INA,
    // SIB is found by its program name with nesting 2, its entry SE is not linked, and CE is found
    // in the COMMON sibling with attributes 2.
    EXPECT_EQ(calls(Query("GetChildProg", topa)), "EP/1/1/-1 L/1/3/0*");
    EXPECT_EQ(calls(Query("GetChildProg", ina)), "SIB/1/2/0 SE/1/1/-1* CE/1/3/2");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Of the items of one name, a qualified reference takes the first that
// matches, trying the first item, then the later ones newest first; one that
// matches none still names the first item.
TEST_F(UsesTest, SameNamedItemsAndQualifiedMisses) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. SAMES.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "       01 R1.\n           05 X PIC 9.\n"
        "       01 R2.\n           05 G.\n              10 X PIC 9.\n"
        "       01 R3.\n           05 G.\n              10 X PIC 9.\n"
        "       01 Y PIC 9.\n"
        "       PROCEDURE DIVISION.\n"
        "           MOVE 1 TO X.\n           MOVE 2 TO X OF G.\n"
        "           MOVE 3 TO X OF R1.\n           MOVE 4 TO X OF Y.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("SAMES", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    // The record of the X that each statement sets, by the statement's line.
    std::map<int, std::string> records;
    uintptr_t set = Query("GetSetItemInProg", program);
    for (auto* i = set > 1 ? reinterpret_cast<ITEMINFO*>(set) : nullptr; i; i = i->next) {
        // Climbs from the item to its level-01 record, since all three candidates have the same
        // name and only their top record tells them apart. For X OF G the climb goes from X to G
        // to R3. The loop ends when the query gives no further parent.
        ITEMINFO* top = i;
        for (uintptr_t up; (up = Query("GetParentItem", top)) > 1;)
            top = reinterpret_cast<ITEMINFO*>(up);
        records[i->line] = top->name;
    }
    // X OF G does not match the first X, so the later ones are tried from the newest and R3 wins
    // over R2. The unqualified X and X OF Y both end at R1, the latter because Y contains no X and
    // the first item is the fallback.
    const std::map<int, std::string> expected = {{16, "R1"}, {17, "R3"}, {18, "R1"}, {19, "R1"}};
    EXPECT_EQ(records, expected);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Every corpus program's sections and paragraphs, and the number of PERFORM
// and GO TO statements that name each, against GnuCOBOL's cross-reference
// listing. Justified deviations:
// - the listing also counts the names in ALTER, SORT and MERGE (INPUT and
//   OUTPUT PROCEDURE) and USE FOR DEBUGGING, which are not PERFORM or GO TO
//   statements: sources with those, or with procedure text copied from a
//   member (which may hold them), compare their labels only; so do names
//   defined twice, whose references the two tools resolve differently;
// - it lists labels of the compiler's own (names with "$", EXIT SECTION);
// - it cuts names to 28 characters;
// - the listing takes a paragraph named by digits for one of its own
//   labels, so neither side compares such names (NumericProcedureNames
//   checks them);
// - the listing counts the lines on which a name is written, the records
//   give a statement's first line: in NC107A a GO TO begins on the line
//   before its name, which a second GO TO repeats (SEP-WRITE-2, -5).
class CrossReferenceTest : public LayoutTest {
  protected:
    struct Label {
        std::string kind;  // "S" section, "P" paragraph
        std::string name;
        int references;
        bool operator==(const Label& o) const {
            return kind == o.kind && name == o.name && references == o.references;
        }
    };

    // Reads the label table out of a listing whose other parts must be ignored. A label may take
    // several rows when it has many references, so its count is taken from whichever of its rows
    // ends in x and a number. A row such as P P1 12 15 18 x2 gives a paragraph P1 with two
    // references; a label without a count keeps 0.
    static std::vector<Label> CompilerLabels(const std::string& listing) {
        static const std::regex entry(R"(^([SP]) (\S+)\s+\d+(.*)$)");
        static const std::regex count(R"(x(\d+)\s*$)");
        std::vector<Label> out;
        bool inLabels = false;
        std::istringstream in(listing);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // The table starts at its column header. When the header is printed again after a page
            // break, this simply switches the state on once more and the row is not parsed as a
            // label.
            if (line.rfind("LABEL ", 0) == 0 && line.find("DEFINED") != std::string::npos) {
                inLabels = true;
                continue;
            }
            // Blank rows and the page title can occur inside the table, so they are passed over
            // without leaving it.
            if (!inLabels || line.empty() || line.rfind("GnuCOBOL", 0) == 0) continue;
            if (line.rfind("P EXIT ", 0) == 0) continue;
            std::smatch m;
            if (std::regex_match(line, m, entry)) {
                const std::string name = m[2];
                // Labels made by the compiler and labels named by digits are not dropped here but
                // marked with the kind "-". They have to stay in the list so that a count on a
                // following row is added to them and not to the label before; the test removes
                // them afterwards.
                const bool own = name.find('$') != std::string::npos ||
                                 name.find_first_not_of("0123456789") == std::string::npos;
                out.push_back({m[1], name, 0});
                if (own) out.back().kind = "-";
            } else if (line[0] != ' ' && line.rfind("E ", 0) != 0) {
                inLabels = false;
                continue;
            } else if (line.rfind("E ", 0) == 0) {
                continue;
            }
            std::smatch c;
            if (!out.empty() && std::regex_search(line, c, count)) out.back().references = std::stoi(c[1]);
        }
        return out;
    }

    // Builds the same kind of list from the analyser's own records, in source order, for the first
    // program of the file. If the analysis gives no program the list is empty and the comparison
    // in the test fails with the compiler's labels shown. Nothing from the session is kept: names
    // are copied before it is closed.
    std::vector<Label> OurLabels(const fs::path& source, const fs::path& profile) {
        auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
        std::vector<Label> out;
        ana::AnalyzerPassBlock b{};
        void* result = AnalyzeFile(source, profile, &b);
        uintptr_t program = result ? q("GetProgInModule")(result) : 0;
        if (program > 1) {
            // The listing counts the lines that name a label.
            std::map<std::string, std::set<uint32_t>> lines;
            for (const char* query : {"GetLabelOfPerform", "GetLabelOfGoto"}) {
                uintptr_t list = q(query)(reinterpret_cast<void*>(program));
                for (auto* l = list > 1 ? reinterpret_cast<LABELINFO*>(list) : nullptr; l; l = l->next)
                    lines[l->name].insert(l->line);
            }
            std::map<std::string, int> references;
            for (auto& [name, at] : lines) references[name] = static_cast<int>(at.size());
            uintptr_t list = q("GetLabelInProg")(reinterpret_cast<void*>(program));
            // The lookup adds a zero for a label that no statement names, so each defined label
            // gets a number. Counts are held by name, which means two labels of the same name
            // receive the same total; the test does not compare references for those.
            for (auto* l = list > 1 ? reinterpret_cast<LABELINFO*>(list) : nullptr; l; l = l->next)
                out.push_back({l->kind == 1 ? "S" : "P", l->name, references[l->name]});
        }
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
        return out;
    }
};

// Compares each single-program source of the corpus with the compiler's listing, as one text for
// each side. The steps are: filter the source, produce and parse the listing, run the analyser,
// remove what cannot be compared, and set the counts to zero on both sides where they are known to
// differ in meaning.
TEST_F(CrossReferenceTest, CorpusLabelsMatchTheCompiler) {
    fs::path lib;
    const fs::path nist = Corpus(&lib);
    if (nist.empty()) GTEST_SKIP() << "COBOL corpus not found";
    const fs::path profile = Profile(lib);
    // Words whose statements or clauses name procedures that the listing counts and the PERFORM
    // and GO TO queries do not. One occurrence anywhere in the source is enough to compare labels
    // only, even in a comment.
    static const std::regex others(R"(\b(ALTER|SORT|MERGE|DEBUGGING)\b)");
    int labels = 0, programs = 0;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() != ".CBL") continue;
        const std::string text = ReadAll(e.path());
        size_t ids = 0;
        // Counts occurrences of the word in the raw text, advancing by one character after each
        // hit. A file with none or with more than one is left out.
        for (size_t at = text.find("PROGRAM-ID"); at != std::string::npos; at = text.find("PROGRAM-ID", at + 1))
            ++ids;
        if (ids != 1) continue;  // nested programs are listed program by program
        SCOPED_TRACE(e.path().filename().string());
        const fs::path listing = dir / "xref.lst";
        // The same listing path is used for all programs. Removing the old file first makes sure
        // that a compiler run that writes nothing cannot leave the previous program's labels to be
        // compared with this one.
        fs::remove(listing);
        const std::string cmd = cobc + " -std=ibm -fsyntax-only -Xref -fno-tsource -t " +
                                testsupport::ShellQuote(listing.string()) + " -I " +
                                testsupport::ShellQuote(fs::absolute(nist / "copybooks").string()) + " " +
                                testsupport::ShellQuote(e.path().string()) + " >/dev/null 2>&1";
        (void)std::system(cmd.c_str());
        std::vector<Label> theirs = CompilerLabels(ReadAll(listing));
        theirs.erase(std::remove_if(theirs.begin(), theirs.end(), [](const Label& l) { return l.kind == "-"; }),
                     theirs.end());
        std::vector<Label> ours = OurLabels(e.path(), profile);
        // The compiler's digit names were already taken out through their mark, so the same names
        // have to go from this side as well, otherwise the two lists would differ by them.
        ours.erase(std::remove_if(ours.begin(), ours.end(),
                                  [](const Label& l) { return l.name.find_first_not_of("0123456789") == std::string::npos; }),
                   ours.end());
        const size_t procedure = text.find("PROCEDURE DIVISION");
        // Matches a COPY on a row whose seventh column is blank, so comment rows, which have a
        // mark there, do not count. The search starts at the procedure division, because a COPY in
        // the data division brings in no procedure references.
        static const std::regex copy(R"(\n.{6} [^\n]*\bCOPY\b)");
        const bool labelsOnly = std::regex_search(text, others) ||
                                (procedure != std::string::npos &&
                                 std::regex_search(text.begin() + static_cast<long>(procedure), text.end(), copy));
        // Counts how often each name is defined, from the analyser's list and before the names are
        // cut. The loop below uses it to clear the references of repeated names on both sides.
        std::map<std::string, int> defined;
        for (const Label& l : ours) ++defined[l.name];
        // Both lists go through the same loop so that an exception can never be applied to one
        // side only. Where references are not comparable they become 0 on both sides, which keeps
        // the kind, the name and the order of the labels under test.
        for (auto* list : {&theirs, &ours})
            for (Label& l : *list) {
                l.name = l.name.substr(0, 28);
                if (labelsOnly || defined[l.name] > 1) l.references = 0;
                if (e.path().filename() == "NC107A.CBL" && l.name.rfind("SEP-WRITE-", 0) == 0) l.references = 0;
            }
        // Joining each list into one text with a label on each row lets a failed comparison show
        // the difference row by row, where comparing vectors of a local type would print little of
        // use.
        auto text_of = [](const std::vector<Label>& list) {
            std::string out;
            for (const Label& l : list) out += l.kind + " " + l.name + " x" + std::to_string(l.references) + "\n";
            return out;
        };
        EXPECT_EQ(text_of(ours), text_of(theirs));
        labels += static_cast<int>(ours.size());
        ++programs;
    }
    // Lower bounds on what was really compared. Without them the test would still pass if the
    // filters above rejected every source or the corpus directory held almost nothing.
    EXPECT_GT(programs, 150);
    EXPECT_GT(labels, 5000);
}

// PERFORM loops, READ INTO, WRITE FROM and INITIALIZE.
TEST_F(UsesTest, LoopsAndFileStatements) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. LOOPS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"A\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1 PIC X(4).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 99.\n"
        "       01 B PIC 99.\n"
        "       01 W PIC X(4).\n"
        "       PROCEDURE DIVISION.\n"
        "       P1.\n"
        "           PERFORM P2 UNTIL A > 5.\n"
        "           PERFORM P2 VARYING A FROM 1 BY B UNTIL A > 9.\n"
        "           PERFORM UNTIL B = 0 DISPLAY A END-PERFORM.\n"
        "           READ F1 NEXT RECORD INTO W AT END MOVE 1 TO A.\n"
        "           WRITE R1 FROM W.\n"
        "           INITIALIZE A B.\n"
        "       P2.\n"
        "           EXIT.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("LOOPS", text, &b, &result));
    void* program = reinterpret_cast<void*>(Query("GetProgInModule", result));
    // Lines of the work file: the source's line plus one.
    EXPECT_EQ(Uses(Query("GetCompareItemInProg", program)), "A@18 A@19 A@20 B@19 B@20 W@22");
    EXPECT_EQ(Uses(Query("GetSetItemInProg", program)), "R1@22 A@19 A@21 A@23 B@23 W@21");
    // PERFORM ... UNTIL and VARYING still name their procedure.
    std::string performs;
    uintptr_t labels = Query("GetLabelOfPerform", program);
    for (auto* l = labels > 1 ? reinterpret_cast<LABELINFO*>(labels) : nullptr; l; l = l->next)
        performs += std::string(l->name) + "@" + std::to_string(l->line) + " ";
    // The inline PERFORM at 20 has no procedure name and leaves no record, so there are two
    // entries for three PERFORM statements.
    EXPECT_EQ(performs, "P2@18 P2@19 ");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// The files of a FILE SECTION, their records and their clauses.
class FilesTest : public LayoutTest {};

// Goes from the program to its files, from a file to its records and clauses, and back from an
// item to its file. F1, F2 and S1 are described in this order, and next on the file records
// follows it.
TEST_F(FilesTest, FilesRecordsAndClauses) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. FILES.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"A\".\n"
        "           SELECT F2 ASSIGN TO \"B\".\n"
        "           SELECT S1 ASSIGN TO \"C\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1 IS GLOBAL.\n"
        "       01 R1.\n"
        "          05 R1A PIC X.\n"
        "       01 R2 PIC X(4).\n"
        "       FD F2 IS EXTERNAL LABEL RECORDS ARE STANDARD.\n"
        "       01 R3 PIC X.\n"
        "       SD S1.\n"
        "       01 R4 PIC X.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       77 W77 PIC X.\n"
        "       01 W PIC X.\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("FILES", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto names = [](uintptr_t list) { return Names<FILEINFO>(list); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    EXPECT_EQ(names(q("GetDefineFile")(program)), "F1 F2 S1");
    auto* f1 = reinterpret_cast<FILEINFO*>(q("GetDefineFile")(program));
    ASSERT_GT(reinterpret_cast<uintptr_t>(f1), 1u);
    FILEINFO* f2 = f1->next;
    FILEINFO* s1 = f2->next;
    EXPECT_EQ(f1->line, 12);
    // The check queries answer 1 or 0 for a file with an FD, and -1 for S1, whose entry is an SD.
    // Code that tests the result for being non-zero would therefore take a sort file for a global
    // and external one.
    const struct {
        FILEINFO* file;
        const char* indicator;
        const char* records;
        int32_t global, external;
    } files[] = {
        {f1, "FD", "R1 R2", 1, 0},
        {f2, "FD", "R3", 0, 1},
        {s1, "SD", "R4", -1, -1},  // an SD entry has no file description
    };
    auto indicator = Sym<const char* (*)(FILEINFO*)>(2, "GetLevelIndicator");
    auto check = [&](const char* name, FILEINFO* f) { return Sym<int32_t (*)(FILEINFO*)>(2, name)(f); };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file->name);
        EXPECT_STREQ(indicator(f.file), f.indicator);
        EXPECT_EQ(names(q("GetItemInFile")(f.file)), f.records);
        EXPECT_EQ(check("CheckGlobalFileName", f.file), f.global);
        EXPECT_EQ(check("CheckExternalFileName", f.file), f.external);
    }
    auto* owner = reinterpret_cast<PROGRAMINFO*>(q("GetDefineProgOfFile")(f2));
    ASSERT_GT(reinterpret_cast<uintptr_t>(owner), 1u);
    EXPECT_STREQ(owner->name, "FILES");
    // The program record returned for a file carries the line at which F2 is described, row 15
    // plus one, and not the line where the program begins. It is a single record without a
    // successor.
    EXPECT_EQ(owner->line, 16);  // the file's description
    EXPECT_EQ(owner->next, nullptr);

    // The file of a record's item; none for working storage and level 77.
    auto* records = reinterpret_cast<ITEMINFO*>(q("GetDefineItemInProg")(program));
    std::map<std::string, ITEMINFO*> byName;
    // Only the level-01 and level-77 items are in this list, so R1A has to be fetched as a child
    // of R1 below.
    for (ITEMINFO* i = records; reinterpret_cast<uintptr_t>(i) > 1 && i; i = i->next) byName[i->name] = i;
    ASSERT_TRUE(byName.count("R1") && byName.count("W") && byName.count("W77"));
    auto* r1a = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(byName["R1"]));
    ASSERT_GT(reinterpret_cast<uintptr_t>(r1a), 1u);
    EXPECT_EQ(names(q("GetFileOfDefineItem")(r1a)), "F1");
    EXPECT_EQ(q("GetFileOfDefineItem")(byName["W"]), 0u);
    EXPECT_EQ(q("GetFileOfDefineItem")(byName["W77"]), 0u);
    // An item's record is passed here where a file's record is expected, to show that the query
    // answers null for an object that is not a file.
    EXPECT_EQ(indicator(reinterpret_cast<FILEINFO*>(byName["W"])), nullptr);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// The BASED-STORAGE SECTION (a section GnuCOBOL has in none of its dialects)
// gives its records like the other sections.
TEST_F(FilesTest, BasedStorageSectionRecords) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. BASEDP.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "       01 P1 USAGE POINTER.\n"
        "       BASED-STORAGE SECTION.\n"
        "       01 B1.\n          05 B1A PIC X(4).\n"
        "       01 B2 PIC X(8) BASED ON P1.\n"
        "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("BASEDP", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    // B1A is not listed, since the query gives records and not the fields below them. P1, the
    // pointer that B2 is based on, stays with the WORKING-STORAGE SECTION, so the two sections do
    // not mix.
    EXPECT_EQ(Names<ITEMINFO>(Query("GetDefineItemInBased", program)), "B1 B2");
    EXPECT_EQ(Names<ITEMINFO>(Query("GetDefineItemInWorking", program)), "P1");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// The records of each data-division section and the properties of items.
TEST_F(FilesTest, SectionRecordsAndItemProperties) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. SECTS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"A\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1 IS GLOBAL.\n"
        "       01 R1.\n"
        "          05 R1A PIC X.\n"
        "       01 R2 PIC X(4).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A.\n"
        "          05 A1 PIC X.\n"
        "             88 A1-YES VALUE 'Y'.\n"
        "             88 A1-NO VALUE 'N'.\n"
        "          05 A2 PIC X.\n"
        "          05 A3 REDEFINES A2 PIC 9.\n"
        "          05 A4 PIC X.\n"
        "       66 A-R RENAMES A1 THRU A2.\n"
        "       77 B PIC X.\n"
        "       01 C IS EXTERNAL.\n"
        "          05 C1 PIC X.\n"
        "       LINKAGE SECTION.\n"
        "       01 L PIC X.\n"
        "       PROCEDURE DIVISION USING L.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("SECTS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto check = [&](const char* name, void* item) { return Sym<int32_t (*)(void*)>(2, name)(item); };
    auto names = [](uintptr_t list) { return Names<ITEMINFO>(list); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    // Sections that the source does not contain are queried as well and must give an empty list.
    // A-R, the level-66 entry after A, is not among the records of WORKING-STORAGE; it is fetched
    // through its record further down.
    const std::pair<const char*, const char*> sections[] = {
        {"GetDefineItemInFile", "R1 R2"},   {"GetDefineItemInWorking", "A B C"},
        {"GetDefineItemInLinkage", "L"},    {"GetDefineItemInConstant", ""},
        {"GetDefineItemInReport", ""},      {"GetDefineItemInBased", ""},
        {"GetDefineItemInScreen", ""},
    };
    for (auto [query, expected] : sections) EXPECT_EQ(names(q(query)(program)), expected) << query;

    // Every item by name, from the records down.
    std::map<std::string, void*> item;
    // Held in a std::function because the lambda calls itself for the children of each item. Items
    // are stored by name, so the names in this source have to be unique for the map to keep them
    // all.
    std::function<void(uintptr_t)> collect = [&](uintptr_t list) {
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i; i = i->next) {
            item[i->name] = i;
            collect(q("GetChildLevel")(i));
        }
    };
    collect(q("GetDefineItemInProg")(program));
    ASSERT_TRUE(item.count("A") && item.count("A1") && item.count("C1") && item.count("R1A"));
    // The level-66 entry is added by hand, as it comes from a query of its own on the record it
    // renames. The table below then treats it like any other item.
    item["A-R"] = reinterpret_cast<void*>(q("GetRenamesItem")(item["A"]));
    ASSERT_GT(reinterpret_cast<uintptr_t>(item["A-R"]), 1u);
    EXPECT_EQ(names(q("GetConditionName")(item["A1"])), "A1-YES A1-NO");
    EXPECT_EQ(q("GetConditionName")(item["A2"]), 0u);
    EXPECT_EQ(names(q("GetRenamesItem")(item["A"])), "A-R");
    // Overlay covers items that share storage with another description. RENAMES A1 THRU A2 takes
    // in A1 and A2, A3 redefines A2, and A4 lies behind the range and gets 0. GLOBAL and EXTERNAL
    // are inherited: R1A has the first from the FD of its file and C1 the second from its record
    // C.
    const struct {
        const char* name;
        int32_t overlay, global, external;
    } items[] = {
        {"A1", 1, 0, 0},   // in a RENAMES range
        {"A2", 1, 0, 0},   // redefined, and in the range
        {"A3", 1, 0, 0},   // redefines
        {"A4", 0, 0, 0},
        {"A-R", 1, 0, 0},  // the RENAMES entry itself
        {"B", 0, 0, 0},    // level 77: no record above it
        {"C1", 0, 0, 1},
        {"R1A", 0, 1, 0},  // GLOBAL on the file's FD
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(check("CheckOverlay", item[i.name]), i.overlay);
        EXPECT_EQ(check("CheckGlobalName", item[i.name]), i.global);
        EXPECT_EQ(check("CheckExternalData", item[i.name]), i.external);
    }
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// A report group written without a name is a FILLER of its report, as an
// unnamed entry of the other sections is not.
TEST_F(FilesTest, UnnamedReportGroupsAreFillers) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. REPS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F2 ASSIGN TO \"F2.DAT\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F2 REPORT IS RP.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC X(10).\n"
        "       REPORT SECTION.\n"
        "       RD RP.\n"
        "       01 TYPE PAGE HEADING.\n"
        "          05 LINE 1 COLUMN 1 PIC X(5) VALUE 'TITLE'.\n"
        "       01 DL TYPE DETAIL.\n"
        "          05 LINE 1.\n"
        "             10 COLUMN 1 PIC X(10) SOURCE A.\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("REPS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    std::string shape;
    // Writes the tree of items with the children of each in brackets, recursing through the child
    // query. A separating blank is left out at the start and directly after an opening bracket,
    // and a record without a name would show as a dash, so a missing FILLER name is visible in the
    // comparison.
    std::function<void(uintptr_t)> walk = [&](uintptr_t list) {
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i; i = i->next) {
            shape += std::string(shape.empty() || shape.back() == '(' ? "" : " ") +
                     (i->name ? i->name : "-") + "@" + std::to_string(i->line);
            const uintptr_t children = q("GetChildLevel")(i);
            if (children > 1) {
                shape += " (";
                walk(children);
                shape += ")";
            }
        }
    };
    walk(q("GetDefineItemInReport")(program));
    // Unnamed entries at each depth get the name FILLER, including the elementary entries under a
    // LINE group. The RD entry itself is not part of the result: the list begins with the first
    // level-01 group at row 14, reported as 15.
    EXPECT_EQ(shape, "FILLER@15 (FILLER@16) DL@17 (FILLER@18 (FILLER@19))");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Pass 1 writes a PICTURE with the default currency sign (the backslash) in
// place of the program's; GetPictureData trades the two back, so a PICTURE
// comes back as written, also in a program named by a literal.
TEST_F(FilesTest, PictureWithTheProgramsCurrencySign) {
    // The backslashes are doubled for C++, so the first row is a PICTURE with two backslashes, a
    // comma, two more and a 9, in a program with no currency clause. The other two rows use the
    // dollar sign. The third writes the program name as a literal, which must not keep the clause
    // from being found.
    const struct {
        const char* programId;
        const char* specialNames;
        const char* picture;
        const char* expected;
    } cases[] = {
        {"MONEY", "", "\\\\,\\\\9", "\\\\,\\\\9"},
        {"MONEY", "       SPECIAL-NAMES. CURRENCY SIGN IS \"$\".\n", "$$,$$9", "$$,$$9"},
        {"\"MONEY\"", "       SPECIAL-NAMES. CURRENCY SIGN IS \"$\".\n", "$$,$$9", "$$,$$9"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("       IDENTIFICATION DIVISION.\n"
                                             "       PROGRAM-ID. ") + c.programId + ".\n"
                                             "       ENVIRONMENT DIVISION.\n"
                                             "       CONFIGURATION SECTION.\n" +
                                 c.specialNames +
                                 "       DATA DIVISION.\n"
                                 "       WORKING-STORAGE SECTION.\n"
                                 "       01 M PIC " + c.picture + ".\n"
                                 "       PROCEDURE DIVISION.\n"
                                 "           STOP RUN.\n";
        SCOPED_TRACE(std::string(c.programId) + " " + c.expected);
        ana::AnalyzerPassBlock b{};
        void* result = nullptr;
        ASSERT_NO_FATAL_FAILURE(RunProgram("MONEY", text, &b, &result));
        auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
        auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
        ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
        // M is the only item of the program, so the head of the record list is the item whose
        // PICTURE is wanted. The text is compared before the session is closed.
        auto* m = reinterpret_cast<ITEMINFO*>(q("GetDefineRecInProg")(program));
        ASSERT_GT(reinterpret_cast<uintptr_t>(m), 1u);
        uintptr_t picture = q("GetPictureData")(m);
        ASSERT_GT(picture, 1u);
        EXPECT_STREQ(reinterpret_cast<const char*>(picture), c.expected);
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
    }
}

// CHARACTER TYPE in its forms and PRINTING POSITION.
TEST_F(FilesTest, CharacterTypeAndPrintingPosition) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. TYPES.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 P PIC X.\n"
        "       01 Q PIC X.\n"
        "       01 A PIC X(4) CHARACTER TYPE IS MODE-2.\n"
        "       01 B PIC X(4) PRINTING POSITION IS 10.\n"
        "       01 C PIC X(4) CHARACTER TYPE IS P.\n"
        "       01 D PIC X(4) CHARACTER TYPE IS P Q.\n"
        "       01 E PIC X(4) CHARACTER TYPE IS P OR Q.\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("TYPES", text, &b, &result));
    void* program = reinterpret_cast<void*>(Query("GetProgInModule", result));
    // Maps each record by name for the checks that follow. The expected size of 7 makes sure that
    // none of the unusual clauses caused an entry to be lost, and it protects the lookups below,
    // where an unknown name would silently yield null.
    std::map<std::string, ITEMINFO*> item;
    uintptr_t records = Query("GetDefineRecInProg", program);
    for (auto* i = records > 1 ? reinterpret_cast<ITEMINFO*>(records) : nullptr; i; i = i->next) item[i->name] = i;
    ASSERT_EQ(item.size(), 7u);
    // "kind:data:item" of a CHARACTER TYPE record and of its OR record.
    auto describe = [&](const char* name) {
        uintptr_t r = Query("GetCharacterType", item[name]);
        std::string out;
        for (auto* c = r > 1 ? reinterpret_cast<CHARTYPEDATA*>(r) : nullptr; c; c = c->next) {
            out += std::to_string(c->kind) + ":";
            if (c->kind == 1) out += c->data ? static_cast<const char*>(c->data) : "-";
            if (c->kind == 2 || c->kind == 3) out += Names<ITEMINFO>(reinterpret_cast<uintptr_t>(c->data));
            out += c->next ? " | " : "";
        }
        if (r > 1) Sym<void (*)(CHARTYPEDATA*)>(2, "DeleteCHARTYPEDATA")(reinterpret_cast<CHARTYPEDATA*>(r));
        return out;
    };
    // A mode name is text, one item is kind 2, and two items in a row are one record of kind 3
    // with both in its list. P OR Q instead gives two records of kind 3, each with a single item,
    // so the OR is expressed by the link between records.
    EXPECT_EQ(describe("A"), "1:MODE-2");
    EXPECT_EQ(describe("C"), "2:P");
    EXPECT_EQ(describe("D"), "3:P Q");
    EXPECT_EQ(describe("E"), "3:P | 3:Q");
    EXPECT_EQ(Query("GetCharacterType", item["B"]), 0u);
    uintptr_t position = Query("GetPrintPos", item["B"]);
    ASSERT_GT(position, 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(position), "10");
    EXPECT_EQ(Query("GetPrintPos", item["A"]), 0u);
    EXPECT_EQ(Query("GetBasedOn", item["A"]), 0u);
    // The name of a CHARACTER TYPE list finds its item.
    auto* c = reinterpret_cast<CHARTYPEDATA*>(Query("GetCharacterType", item["C"]));
    ASSERT_GT(reinterpret_cast<uintptr_t>(c), 1u);
    auto* p = static_cast<ITEMINFO*>(c->data);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Query("GetPrintPos", p), 0u);
    // The item record inside the clause designates the same object as P's own record but has a
    // different line: 10, where C's clause names it, against 6 for its description. It can also be
    // used as the argument of a further query, as the print position shows.
    EXPECT_EQ(H(p).object, H(item["P"]).object);
    EXPECT_EQ(p->line, 10);  // the line where the clause names it
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Every file of a corpus program has its SELECT entry in the tree, with the
// organization its source states.
TEST_F(FilesTest, CorpusFileControlEntries) {
    fs::path lib;
    const fs::path nist = Corpus(&lib);
    if (nist.empty()) GTEST_SKIP() << "COBOL corpus not found";
    const fs::path profile = Profile(lib);
    static const std::regex organization(
        R"(\bORGANIZATION\s+(IS\s+)?(LINE\s+SEQUENTIAL|SEQUENTIAL|RELATIVE|INDEXED)\b)");
    // Matches phrases that contain organization words with another meaning, such as ACCESS MODE IS
    // SEQUENTIAL and RELATIVE KEY. They are removed from the entry before it is searched for an
    // organization word standing alone.
    static const std::regex access(R"(\bACCESS\s+(MODE\s+)?(IS\s+)?\w+|\bRELATIVE\s+KEY\b)");
    static const std::regex bare(R"(\b(SEQUENTIAL|RELATIVE|INDEXED)\b)");
    // The numbers are the results of GetOrganization: 1 sequential, 2 relative, 3 indexed, and 4
    // for anything else passed in, which here is LINE SEQUENTIAL.
    auto code = [](const std::string& word) {
        return word == "SEQUENTIAL" ? 1 : word == "RELATIVE" ? 2 : word == "INDEXED" ? 3 : 4;
    };
    std::map<int32_t, int> seen;
    int files = 0;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() != ".CBL") continue;
        // The source text of columns 8 to 72.
        std::string text;
        std::istringstream lines(ReadAll(e.path()));
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 7 && line[6] != '*') text += line.substr(7, 65) + " ";
        if (text.find("PROGRAM-ID") != text.rfind("PROGRAM-ID")) continue;
        SCOPED_TRACE(e.path().filename().string());
        ana::AnalyzerPassBlock b{};
        void* result = AnalyzeFile(e.path(), profile, &b);
        uintptr_t program = result ? Query("GetProgInModule", result) : 0;
        uintptr_t defined = program > 1 ? Query("GetDefineFile", reinterpret_cast<void*>(program)) : 0;
        for (auto* f = defined > 1 ? reinterpret_cast<FILEINFO*>(defined) : nullptr; f; f = f->next) {
            SCOPED_TRACE(f->name);
            ++files;
            uintptr_t assign = Query("GetAssign", f);
            EXPECT_GT(assign, 1u);
            // The ASSIGN list is needed only to show that it exists, so it is handed back at once.
            // The check on the value keeps a missing result from being passed on as a pointer.
            if (assign > 1) Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(reinterpret_cast<OPERANDDATA*>(assign));
            const int32_t ours = Sym<int32_t (*)(FILEINFO*)>(2, "GetOrganization")(f);
            ++seen[ours];
            std::smatch m;
            // Captures the entry of one file from its name up to the first period. The blank
            // required after the name keeps a file whose name merely begins with the same letters
            // from matching.
            const std::regex select("\\bSELECT\\s+(OPTIONAL\\s+)?" + std::string(f->name) + "\\s([^.]*)\\.");
            if (!std::regex_search(text, m, select)) continue;  // written in a copy member
            // The captured text is copied before m is used for the next search, which overwrites
            // its groups. The full entry serves the search for ORGANIZATION, and the copy without
            // access phrases the search for a bare word.
            const std::string entry = m[2], withoutAccess = std::regex_replace(entry, access, " ");
            if (std::regex_search(entry, m, organization)) {
                EXPECT_EQ(ours, code(m[2].str().substr(0, 4) == "LINE" ? "LINE" : m[2].str()));
            } else if (std::regex_search(withoutAccess, m, bare)) {
                EXPECT_EQ(ours, code(m[1]));
            } else {
                // With no organization written, the result is 0 or a value from 5 on. The next
                // test shows where the latter come from: an ASSIGN name such as SYS001-S-FILE2
                // gives 5 and UT-R-X gives 6, while DISK-X gives 0.
                EXPECT_TRUE(ours == 0 || ours >= 5) << ours;
            }
        }
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
    }
    EXPECT_GT(files, 100);
    // Lower bounds for files in total and for each organization, so that the test cannot pass on a
    // corpus in which hardly any file was found. Stated sequential files and those with value 5
    // are counted together.
    EXPECT_GT(seen[1] + seen[5], 10);  // sequential
    EXPECT_GT(seen[2], 10);
    EXPECT_GT(seen[3], 10);
}

// What the SELECT entries and the OPEN, SORT and MERGE statements say of
// each file.
TEST_F(FilesTest, FileControlEntriesAndOpenModes) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. FCTL.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       CONFIGURATION SECTION.\n"
        "       SOURCE-COMPUTER. X.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT OPTIONAL F1 ASSIGN TO \"A\" \"B\"\n"
        "               ORGANIZATION IS INDEXED ACCESS MODE IS DYNAMIC\n"
        "               RECORD KEY IS R1A.\n"
        "           SELECT F2 ASSIGN TO SYS001-S-FILE2.\n"
        "           SELECT F3 ASSIGN TO W ORGANIZATION LINE SEQUENTIAL.\n"
        "           SELECT F4 ASSIGN TO UT-R-X\n"
        "               FORMAT IS W SYMBOLIC DESTINATION IS \"DST\".\n"
        "           SELECT F5 ASSIGN TO DISK-X SYMBOLIC DESTINATION W\n"
        "               ACCESS MODE IS SEQUENTIAL.\n"
        "           SELECT S1 ASSIGN TO \"S\".\n"
        "           SELECT M1 ASSIGN TO \"M\" RELATIVE.\n"
        "           SELECT S2 ASSIGN TO \"S2\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1.\n"
        "          05 R1A PIC X.\n"
        "       FD F2 RECORDING MODE IS V.\n"
        "       01 R2 PIC X(4).\n"
        "       FD F3.\n"
        "       01 R3 PIC X.\n"
        "       FD F4 RECORD IS VARYING IN SIZE FROM 1 TO 8 CHARACTERS.\n"
        "       01 R4 PIC X(4).\n"
        "       01 R4B PIC X(8).\n"
        "       FD F5 RECORDING MODE F.\n"
        "       01 R5 PIC X(4).\n"
        "       01 R5B PIC X(8).\n"
        "       SD S1.\n"
        "       01 SR PIC X(4).\n"
        "       SD M1.\n"
        "       01 MR PIC X(4).\n"
        "       SD S2 RECORDING MODE IS V.\n"
        "       01 S2R PIC X(4).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 W PIC X(8).\n"
        "       PROCEDURE DIVISION.\n"
        "           OPEN INPUT F1 OUTPUT F2 F3.\n"
        "           OPEN EXTEND F3 I-O F1 WITH LOCK.\n"
        "           SORT S1 ON ASCENDING KEY SR USING F4 GIVING F5.\n"
        "           MERGE M1 ON ASCENDING KEY MR USING F2 F3 GIVING F1.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("FCTL", text, &b, &result));
    auto* program = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    std::map<std::string, FILEINFO*> files;
    uintptr_t defined = Query("GetDefineFile", program);
    for (auto* f = defined > 1 ? reinterpret_cast<FILEINFO*>(defined) : nullptr; f; f = f->next) files[f->name] = f;
    ASSERT_EQ(files.size(), 8u);
    auto number = [&](const char* name, FILEINFO* f) { return Sym<int32_t (*)(FILEINFO*)>(2, name)(f); };
    // "kind:text" of each operand of an ASSIGN clause, or of the destination.
    auto operands = [&](uintptr_t list) {
        std::string out;
        for (auto* o = list > 1 ? reinterpret_cast<OPERANDDATA*>(list) : nullptr; o; o = o->next) {
            const char* t = o->kind == 7   ? static_cast<const char*>(o->data)
                            : o->kind == 2 ? static_cast<ITEMINFO*>(o->data)->name
                            : o->kind == 1 ? static_cast<LITERALDATA*>(o->data)->value
                                           : "?";
            out += std::string(out.empty() ? "" : " ") + std::to_string(o->kind) + ":" + t;
        }
        if (list > 1) Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(reinterpret_cast<OPERANDDATA*>(list));
        return out;
    };
    // Turns the three possible answers into one number: the mode bits of a record, 0 for no mode,
    // and -1 for a result of 1, which cannot be confused with any set of bits. The record is
    // handed back after its bits have been copied.
    auto modes = [&](FILEINFO* f) -> int {
        uintptr_t r = Query("GetOpenMode", f);
        if (r <= 1) return -static_cast<int>(r);
        const int bits = static_cast<int>(reinterpret_cast<OPENMODEDATA*>(r)->modes);
        Sym<void (*)(OPENMODEDATA*)>(2, "DeleteOPENMODEDATA")(reinterpret_cast<OPENMODEDATA*>(r));
        return bits;
    };
    // The open modes are gathered over all statements. F1 is opened INPUT and I-O and is the
    // GIVING file of the MERGE, so 8 + 2 + 4 = 14. SORT and MERGE count their USING files as input
    // and their GIVING files as output, and the files they order stay at 0. The record format is 2
    // where records vary in length and 1 otherwise, and F5 keeps 1 because of its mode F although
    // its two records differ in size.
    const struct {
        const char* file;
        const char* assign;
        int32_t organization;
        const char* format;
        const char* destination;
        int openModes;  // 1 EXTEND, 2 I-O, 4 OUTPUT, 8 INPUT
        int32_t recordFormat;
    } cases[] = {
        {"F1", "7:\"A\" 7:\"B\"", 3, "", "", 2 | 8 | 4, 1},
        {"F2", "7:SYS001-S-FILE2", 5, "", "", 4 | 8, 2},  // RECORDING MODE V
        {"F3", "2:W", 4, "", "", 4 | 1 | 8, 2},           // LINE SEQUENTIAL
        {"F4", "7:UT-R-X", 6, "W", "1:\"DST\"", 8, 2},    // VARYING
        {"F5", "7:DISK-X", 0, "", "2:W", 4, 1},           // RECORDING MODE F
        {"S1", "7:\"S\"", 0, "", "", 0, 1},               // the SORT file itself
        {"M1", "7:\"M\"", 2, "", "", 0, 1},               // RELATIVE without ORGANIZATION
        {"S2", "7:\"S2\"", 0, "", "", 0, 2},              // an SD's RECORDING MODE V
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The lookup would insert a null pointer for an unknown name, and the assertion after it
        // catches that before any query is called.
        FILEINFO* f = files[c.file];
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(operands(Query("GetAssign", f)), c.assign);
        EXPECT_EQ(number("GetOrganization", f), c.organization);
        uintptr_t format = Query("GetFormat", f);
        EXPECT_EQ(format > 1 ? std::string(reinterpret_cast<ITEMINFO*>(format)->name) : "", c.format);
        if (format > 1) {
            // FORMAT IS W leads to the item W itself, with the line of its description, row 42
            // plus one, and not the line of the SELECT entry that names it.
            EXPECT_EQ(reinterpret_cast<ITEMINFO*>(format)->line, 43);
            Sym<void (*)(ITEMINFO*)>(2, "DeleteITEMINFO")(reinterpret_cast<ITEMINFO*>(format));
        }
        EXPECT_EQ(operands(Query("GetSymbolicDestination", f)), c.destination);
        EXPECT_EQ(modes(f), c.openModes);
        EXPECT_EQ(number("CheckRecordFormat", f), c.recordFormat);
    }
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

}  // namespace
namespace {

// A program whose configuration and input-output sections hold `paragraphs`.
std::string WithEnvironment(const std::string& paragraphs) {
    return "       IDENTIFICATION DIVISION.\n"
           "       PROGRAM-ID. ENVS.\n"
           "       ENVIRONMENT DIVISION.\n"
           "       CONFIGURATION SECTION.\n" +
           paragraphs +
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD F1.\n"
           "       01 R1 PIC X(10).\n"
           "       FD F2.\n"
           "       01 R2 PIC X(10).\n"
           "       PROCEDURE DIVISION.\n"
           "           SUPPRESS PRINTING.\n"
           "           STOP RUN.\n";
}

// SELECT entries for the two files that WithEnvironment describes. The I-O-CONTROL paragraph is
// appended directly behind this text, so it must end with a complete row.
const char kFileControl[] =
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT F1 ASSIGN TO \"A\".\n"
    "           SELECT F2 ASSIGN TO \"B\".\n";

}  // namespace

// SOURCE-COMPUTER and OBJECT-COMPUTER keep the computer name and their
// clauses; a paragraph's other words are dropped, and a SPECIAL-NAMES
// paragraph after them stays one.
TEST_F(UsesTest, ComputerParagraphs) {
    // Clauses are kept in the order they are written, so the second row has memory, segment, code
    // and memory again. The unit of MEMORY SIZE becomes the node around its number. In the last
    // two rows a clause lacks a word it needs, such as MODE after DEBUGGING or the name after
    // SEQUENCE IS, and nothing of it remains while the computer name does.
    const struct {
        const char* paragraphs;
        const char* shape;
    } cases[] = {
        {"       SOURCE-COMPUTER. IBM-370 WITH DEBUGGING MODE.\n"
         "       OBJECT-COMPUTER. IBM-370\n"
         "           MEMORY SIZE 8000 WORDS\n"
         "           PROGRAM COLLATING SEQUENCE IS MYSEQ\n"
         "           SEGMENT-LIMIT IS 18.\n",
         "Node:NodeId_source_computer_description\n"
         "  Node:NodeId_symbols\n"
         "    ITEM:{ {IBM-370} }\n"
         "  Node:NodeId_With_debugging_mode\n"
         "Node:NodeId_object_computer_description\n"
         "  Node:NodeId_symbols\n"
         "    ITEM:{ {IBM-370} }\n"
         "  Node:NodeId_memory_definition_term\n"
         "    Node:NodeId_WORDS\n"
         "      Node:NodeId_constant\n"
         "        TokenCategory_INT :{8000}\n"
         "  Node:NodeId_code_definition_term\n"
         "    Node:NodeId_symbols\n"
         "      ITEM:{ {MYSEQ} }\n"
         "  Node:NodeId_segment_definition_term\n"
         "    Node:NodeId_constant\n"
         "      TokenCategory_INT :{18}\n"},
        {"       SOURCE-COMPUTER. DEBUGGING MODE.\n"
         "       OBJECT-COMPUTER. X MEMORY 64 CHARACTERS SEGMENT-LIMIT 9\n"
         "           COLLATING SEQUENCE NATIVE MEMORY SIZE 2 MODULES.\n",
         "Node:NodeId_source_computer_description\n"
         "  Node:NodeId_With_debugging_mode\n"
         "Node:NodeId_object_computer_description\n"
         "  Node:NodeId_symbols\n"
         "    ITEM:{ {X} }\n"
         "  Node:NodeId_memory_definition_term\n"
         "    Node:NodeId_CHARACTERS\n"
         "      Node:NodeId_constant\n"
         "        TokenCategory_INT :{64}\n"
         "  Node:NodeId_segment_definition_term\n"
         "    Node:NodeId_constant\n"
         "      TokenCategory_INT :{9}\n"
         "  Node:NodeId_code_definition_term\n"
         "    Node:NodeId_symbols\n"
         "      KW  :TokenId_NATIVE\n"
         "  Node:NodeId_memory_definition_term\n"
         "    Node:NodeId_MODULES\n"
         "      Node:NodeId_constant\n"
         "        TokenCategory_INT :{2}\n"},
        // Empty paragraphs, and words that are no clause.
        {"       SOURCE-COMPUTER.\n"
         "       OBJECT-COMPUTER.\n"
         "       SPECIAL-NAMES. CURRENCY SIGN IS \"$\".\n",
         "Node:NodeId_source_computer_description\n"
         "Node:NodeId_object_computer_description\n"},
        {"       SOURCE-COMPUTER. WITH X.\n"
         "       OBJECT-COMPUTER. MEMORY X.\n",
         "Node:NodeId_source_computer_description\n"
         "Node:NodeId_object_computer_description\n"},
        {"       SOURCE-COMPUTER. IBM-370 WITH DEBUGGING.\n"
         "       OBJECT-COMPUTER. IBM-370 SEQUENCE IS.\n",
         "Node:NodeId_source_computer_description\n"
         "  Node:NodeId_symbols\n"
         "    ITEM:{ {IBM-370} }\n"
         "Node:NodeId_object_computer_description\n"
         "  Node:NodeId_symbols\n"
         "    ITEM:{ {IBM-370} }\n"},
    };
    for (const auto& c : cases) {
        const std::string tree = RunForTree("ENVS", WithEnvironment(c.paragraphs));
        EXPECT_EQ(Subtrees(tree, "source_computer_description") +
                      Subtrees(tree, "object_computer_description"),
                  c.shape)
            << c.paragraphs;
        // SUPPRESS PRINTING comes from the procedure division of the shared source. Finding its
        // node for each row shows that dropped words in the environment division did not upset the
        // parse of what follows.
        EXPECT_EQ(Subtrees(tree, "suppress_sentence"), "Node:NodeId_suppress_sentence\n");
        // A SPECIAL-NAMES paragraph is not taken into the computer paragraphs.
        if (std::strstr(c.paragraphs, "SPECIAL-NAMES"))
            EXPECT_NE(Subtrees(tree, "special_name_currency_sign"), "");
        else
            EXPECT_EQ(Subtrees(tree, "special_name_description"), "");
    }
}

// I-O-CONTROL keeps RERUN (name, count, file), SAME AREA with its files,
// MULTIPLE FILE TAPE with each file and position and the APPLY clauses, over
// every clause item of the paragraph; other words and clauses cut short are
// dropped.
TEST_F(UsesTest, InputOutputControlParagraph) {
    // A paragraph with clause items: its header, then their description.
#define IO_CONTROL_HEAD                                \
    "Node:NodeId_io_control_paragraph\n"              \
    "  Node:NodeId_io_control_paragraph_header\n"     \
    "    Node:NodeId_periods\n"                       \
    "  Node:NodeId_io_control_description\n"
// The subtree of a SAME clause over F1 and F2, used by several rows. It is joined to its
// neighbours by C++ string concatenation, so each row here carries the line break and the indent
// it has inside the I-O-CONTROL description.
#define SAME_F1_F2                              \
    "    Node:NodeId_same_clause\n"             \
    "      Node:NodeId_operands\n"              \
    "        Node:NodeId_identifier\n"          \
    "          Node:NodeId_identifier_header\n" \
    "            ITEM:{ {F1} }\n"               \
    "        Node:NodeId_identifier\n"          \
    "          Node:NodeId_identifier_header\n" \
    "            ITEM:{ {F2} }\n"
    // In the first row the APPLY clause is written with IX before the files, but its node has the
    // keyword, then the files, then IX. RERUN keeps up to three children, and their meaning
    // depends on which are present: END OF REEL OF F1 leaves the file alone, 5 CLOCK-UNITS a name
    // and a number, and EVERY SW two names. The last row has no clauses and gives a paragraph
    // without children.
    const struct {
        const char* clauses;
        const char* shape;
    } cases[] = {
        {"           RERUN ON CK EVERY 100 RECORDS OF F1\n"
         "           SAME RECORD AREA FOR F1, F2\n"
         "           MULTIPLE FILE TAPE CONTAINS F1 POSITION 1, F2\n"
         "           APPLY CORE-INDEX TO IX ON F1 F2.\n",
         IO_CONTROL_HEAD
         "    Node:NodeId_rerun_clause\n"
         "      ITEM:{ {CK} }\n"
         "      Node:NodeId_constant\n"
         "        TokenCategory_INT :{100}\n"
         "      ITEM:{ {F1} }\n" SAME_F1_F2 "    Node:NodeId_multiple_file_tape_clause\n"
         "      Node:NodeId_multiple_file_tape_clause_tail\n"
         "        Node:NodeId_multiple_file_tape_clause_entry\n"
         "          ITEM:{ {F1} }\n"
         "          Node:NodeId_constant\n"
         "            TokenCategory_INT :{1}\n"
         "        Node:NodeId_multiple_file_tape_clause_entry\n"
         "          ITEM:{ {F2} }\n"
         "    Node:NodeId_apply_clause\n"
         "      KW  :TokenId_CORE_INDEX\n"
         "      Node:NodeId_symbols\n"
         "        ITEM:{ {F1} }\n"
         "        ITEM:{ {F2} }\n"
         "      ITEM:{ {IX} }\n"},
        // Clause items after the first, the forms without ON name, by
        // REEL, by clock units and by a condition name.
        {"           RERUN EVERY END OF REEL OF F1.\n"
         "           RERUN ON CK EVERY 5 CLOCK-UNITS RERUN CK EVERY SW.\n"
         "           SAME F1 F2 APPLY WRITE-ONLY F1 APPLY MULTICON.\n",
         IO_CONTROL_HEAD
         "    Node:NodeId_rerun_clause\n"
         "      ITEM:{ {F1} }\n"
         "    Node:NodeId_rerun_clause\n"
         "      ITEM:{ {CK} }\n"
         "      Node:NodeId_constant\n"
         "        TokenCategory_INT :{5}\n"
         "    Node:NodeId_rerun_clause\n"
         "      ITEM:{ {CK} }\n"
         "      ITEM:{ {SW} }\n" SAME_F1_F2 "    Node:NodeId_apply_clause\n"
         "      KW  :TokenId_WRITE_ONLY\n"
         "      Node:NodeId_symbols\n"
         "        ITEM:{ {F1} }\n"
         "    Node:NodeId_apply_multiconversation_mode_clause\n"},
        // A clause cut short is dropped with the words after it.
        {"           RERUN ON CK EVERY 100 RECORDS SAME AREA F1 F2.\n",
         IO_CONTROL_HEAD SAME_F1_F2},
        {"           APPLY WRITE-VERIFY ON F1 SAME AREA F1 F2.\n",
         IO_CONTROL_HEAD SAME_F1_F2},
        {"", "Node:NodeId_io_control_paragraph\n"},
    };
    // The rows begin with the SELECT entries, followed by the paragraph header, because the
    // clauses refer to F1 and F2. The second expectation makes sure that the words of I-O-CONTROL
    // are not collected as a SPECIAL-NAMES paragraph.
    for (const auto& c : cases) {
        const std::string tree = RunForTree(
            "ENVS",
            WithEnvironment(std::string(kFileControl) + "       I-O-CONTROL.\n" + c.clauses));
        EXPECT_EQ(Subtrees(tree, "io_control_paragraph"), c.shape) << c.clauses;
        EXPECT_EQ(Subtrees(tree, "special_name_description"), "") << c.clauses;
    }
}
#undef IO_CONTROL_HEAD
#undef SAME_F1_F2

// FILE-CONTROL holds its SELECT entries; an entry keeps RESERVE, ACCESS MODE,
// the keys (with DUPLICATES), FILE STATUS, PASSWORD, RECORD DELIMITER and
// PADDING CHARACTER beside the clauses the file queries read.
TEST_F(UsesTest, FileControlClauses) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. FCS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"A\" RESERVE 2 AREAS\n"
        "               ORGANIZATION IS INDEXED\n"
        "               ACCESS MODE IS DYNAMIC RECORD KEY IS K1\n"
        "               ALTERNATE RECORD KEY IS K2 WITH DUPLICATES\n"
        "               ALTERNATE KEY K3\n"
        "               FILE STATUS IS FS FS2\n"
        "               ACTUAL KEY IS K1 NOMINAL K2 PASSWORD K3.\n"
        "           SELECT F2 ASSIGN TO \"B\" ORGANIZATION RELATIVE\n"
        "               RELATIVE KEY RK ACCESS RANDOM STATUS FS\n"
        "               RECORD DELIMITER IS STANDARD-1\n"
        "               PADDING CHARACTER IS \"*\".\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD F1.\n"
        "       01 R1.\n"
        "          05 K1 PIC X(4).\n"
        "          05 K2 PIC X(4).\n"
        "          05 K3 PIC X(4).\n"
        "       FD F2.\n"
        "       01 R2 PIC X(10).\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 FS PIC XX.\n"
        "       01 FS2 PIC X(6).\n"
        "       01 RK PIC 9(4).\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n";
    const std::string tree = RunForTree("FCS", text);
    // Builds the three lines of an identifier at a given indent. With two blanks the name stands
    // six blanks deep, as each level of the dump adds two.
    auto item = [](const char* indent, const char* name) {
        return std::string(indent) + "Node:NodeId_identifier\n" + indent +
               "  Node:NodeId_identifier_header\n" + indent + "    ITEM:{ {" + name + "} }\n";
    };
    // RECORD DELIMITER IS STANDARD-1 shares the node of RECORD KEY and differs by holding a
    // keyword instead of an identifier, so a reader of record_key_clause has to look at the child.
    // FILE STATUS has one or two identifiers, and DUPLICATES is a second child that is present
    // only where it was written.
    const struct {
        const char* node;
        std::string shape;
    } cases[] = {
        {"reserve_clause",
         "Node:NodeId_reserve_clause\n  Node:NodeId_constant\n    TokenCategory_INT :{2}\n"},
        {"access_mode_clause",
         "Node:NodeId_access_mode_clause\n  KW  :TokenId_DYNAMIC\n"
         "Node:NodeId_access_mode_clause\n  KW  :TokenId_RANDOM\n"},
        {"record_key_clause", "Node:NodeId_record_key_clause\n" + item("  ", "K1") +
                                  "Node:NodeId_record_key_clause\n  KW  :TokenId_STANDARD_1\n"},
        {"alternate_record_key_clause",
         "Node:NodeId_alternate_record_key_clause\n" + item("  ", "K2") +
             "  KW  :TokenId_DUPLICATES\nNode:NodeId_alternate_record_key_clause\n" +
             item("  ", "K3")},
        {"file_status_clause", "Node:NodeId_file_status_clause\n" + item("  ", "FS") +
                                   item("  ", "FS2") + "Node:NodeId_file_status_clause\n" +
                                   item("  ", "FS")},
        {"relative_key_clause", "Node:NodeId_relative_key_clause\n" + item("  ", "RK")},
        {"actual_key_clause", "Node:NodeId_actual_key_clause\n" + item("  ", "K1")},
        {"nominal_key_clause", "Node:NodeId_nominal_key_clause\n" + item("  ", "K2")},
        {"passwd_clause", "Node:NodeId_passwd_clause\n" + item("  ", "K3")},
        {"padding_character_clause",
         "Node:NodeId_padding_character_clause\n  KW  :TokenId_PADDING\n  Node:NodeId_constant\n"
         "    TokenCategory_CHAR:{\"*\"}\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Subtrees(tree, c.node), c.shape) << c.node;
    // Both entries stand in the FILE-CONTROL paragraph, in source order.
    const std::string paragraph = Subtrees(tree, "file_control_paragraph");
    // Positions within the paragraph's own subtree prove that the entries lie inside it. Both are
    // checked against npos before they are compared, since a missing one would otherwise count as
    // the largest position.
    const size_t f1 = paragraph.find("ITEM:{ {F1} }"), f2 = paragraph.find("ITEM:{ {F2} }");
    EXPECT_NE(f1, std::string::npos);
    EXPECT_NE(f2, std::string::npos);
    EXPECT_LT(f1, f2);
}

// SUBSCHEMA-NAME keeps the subschema name and the keyword after it; a body
// that starts with no name is read as words, and the paragraphs after it
// stay what they are.
TEST_F(UsesTest, SubschemaNameParagraph) {
    const char kName[] = "Node:NodeId_subschema_name_description\n"
                         "  Node:NodeId_symbols\n"
                         "    ITEM:{ {SUB1} }\n";
    // Only the first keyword after the name is kept: from MODE IS X 2 the tree has MODE alone, and
    // words that are no such keyword leave just the name. A literal in place of the name gives no
    // description node at all, hence the empty shape.
    const struct {
        const char* body;
        std::string shape;
    } cases[] = {
        {"SUB1.", kName},
        {"SUB1 READY.",
         kName + std::string("  Node:NodeId_subschema_name_description_option\n"
                             "    KW  :TokenId_READY\n")},
        {"SUB1 MODE IS X 2.",
         kName + std::string("  Node:NodeId_subschema_name_description_option\n"
                             "    KW  :TokenId_MODE\n")},
        {"SUB1 IS X.", kName},
        {"SUB1 X.", kName},
        {"\"SUB1\".", ""},
    };
    for (const auto& c : cases) {
        // A SOURCE-COMPUTER paragraph follows each body, and its subtree must come out whole. This
        // shows that the rest of a body that was not understood is skipped up to its period and no
        // further.
        const std::string tree = RunForTree(
            "ENVS", WithEnvironment(std::string("       SUBSCHEMA-NAME. ") + c.body +
                                    "\n       SOURCE-COMPUTER. X.\n"));
        EXPECT_EQ(Subtrees(tree, "subschema_name_description"), c.shape) << c.body;
        EXPECT_EQ(Subtrees(tree, "source_computer_description"),
                  "Node:NodeId_source_computer_description\n  Node:NodeId_symbols\n"
                  "    ITEM:{ {X} }\n")
            << c.body;
    }
}

// LOCK MODE keeps LOCK and the mode, TRACK-LIMIT its keyword and number, and
// the transaction-file clauses their name or literal (DESTINATION also its
// keyword), whatever noise words and phrases they are written with.
TEST_F(UsesTest, FileControlLockAndTransactionClauses) {
    // The two entries differ in how many noise words they use. F2 has LOCK MODE twice, so three
    // nodes are expected for that clause over both entries, and its literal after DESTINATION-3
    // stands next to F1's name after DESTINATION.
    const std::string text = WithEnvironment(
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT F1 ASSIGN TO \"A\"\n"
        "               LOCK MODE IS AUTOMATIC WITH LOCK ON MULTIPLE RECORDS\n"
        "               TRACK-LIMIT IS 5 TRACKS\n"
        "               GROUP IS G1 DESTINATION IS D1\n"
        "               PROCESSING MODE IS PM SELECTED FUNCTION SF\n"
        "               UNIT CONTROL IS UC MESSAGE MODE MM END KEY IS EK\n"
        "               SESSION CONTROL SC PROCESSING CONTROL IS \"PC\".\n"
        "           SELECT F2 ASSIGN TO \"B\" LOCK MODE EXCLUSIVE\n"
        "               TRACK-LIMIT 7 DESTINATION-3 \"D3\"\n"
        "               LOCK MODE MANUAL WITH LOCK ON RECORD.\n");
    const std::string tree = RunForTree("ENVS", text);
    auto name = [](const char* node, const char* item) {
        return std::string("Node:NodeId_") + node + "\n  Node:NodeId_identifier\n" +
               "    Node:NodeId_identifier_header\n      ITEM:{ {" + item + "} }\n";
    };
    auto literal = [](const char* text) {
        return std::string("  Node:NodeId_constant\n    TokenCategory_CHAR:{\"") + text + "\"}\n";
    };
    // Most of these clauses hold one identifier and nothing else. DESTINATION also keeps its
    // keyword, as the numbered forms share its node and could not be told apart without it.
    // TRACK-LIMIT has its number as a direct leaf, without the constant node that wraps literals
    // elsewhere.
    const struct {
        const char* node;
        std::string shape;
    } cases[] = {
        {"lock_mode_clause",
         "Node:NodeId_lock_mode_clause\n  KW  :TokenId_LOCK\n  KW  :TokenId_AUTOMATIC\n"
         "Node:NodeId_lock_mode_clause\n  KW  :TokenId_LOCK\n  KW  :TokenId_EXCLUSIVE\n"
         "Node:NodeId_lock_mode_clause\n  KW  :TokenId_LOCK\n  KW  :TokenId_MANUAL\n"},
        {"track_limit_clause",
         "Node:NodeId_track_limit_clause\n  KW  :TokenId_TRACK_LIMIT\n  TokenCategory_INT :{5}\n"
         "Node:NodeId_track_limit_clause\n  KW  :TokenId_TRACK_LIMIT\n  TokenCategory_INT :{7}\n"},
        {"group_clause", name("group_clause", "G1")},
        {"destination_clause",
         "Node:NodeId_destination_clause\n  KW  :TokenId_DESTINATION\n  Node:NodeId_identifier\n"
         "    Node:NodeId_identifier_header\n      ITEM:{ {D1} }\n"
         "Node:NodeId_destination_clause\n  KW  :TokenId_DESTINATION_3\n" + literal("D3")},
        {"processing_mode_clause", name("processing_mode_clause", "PM")},
        {"selected_function_clause", name("selected_function_clause", "SF")},
        {"unit_control_clause", name("unit_control_clause", "UC")},
        {"message_mode_clause", name("message_mode_clause", "MM")},
        {"end_key_clause", name("end_key_clause", "EK")},
        {"session_control_clause", name("session_control_clause", "SC")},
        {"processing_control_clause", "Node:NodeId_processing_control_clause\n" + literal("PC")},
    };
    for (const auto& c : cases) EXPECT_EQ(Subtrees(tree, c.node), c.shape) << c.node;
    // The clauses stand in their entry's tail beside ASSIGN.
    const std::string entry = Subtrees(tree, "file_control_description");
    // Only F2 needs this check of its own. In the comparisons below each position must be smaller
    // than another, so a missing F1 or a missing session clause would show up as npos on the left
    // side, but a missing F2 would be npos on the right and let the second comparison pass.
    ASSERT_NE(entry.find("ITEM:{ {F2} }"), std::string::npos) << entry;
    EXPECT_LT(entry.find("ITEM:{ {F1} }"), entry.find("NodeId_session_control_clause"));
    EXPECT_LT(entry.find("NodeId_session_control_clause"), entry.find("ITEM:{ {F2} }"));
}

// The CONFIGURATION and INPUT-OUTPUT sections hold the paragraphs that follow
// them; a paragraph before the first section header stays in the division.
TEST_F(UsesTest, EnvironmentSections) {
    // The node lines of the environment division's subtree, two levels deep.
    auto outline = [](const std::string& tree) {
        std::istringstream in(Subtrees(tree, "environment_division"));
        std::string line, out;
        while (std::getline(in, line))
            if (line.find_first_not_of(' ') <= 4 && line.find("Node:") != std::string::npos)
                out += line + "\n";
        return out;
    };
    // The second row has a paragraph before any section header: it becomes a child of the
    // division, next to the two sections, which are empty and have no children. The third has no
    // section header at all and keeps FILE-CONTROL in the division. The first has each paragraph
    // under the section whose header comes before it.
    const struct {
        const char* environment;
        const char* outline;
    } cases[] = {
        {"       CONFIGURATION SECTION.\n"
         "       SOURCE-COMPUTER. X.\n"
         "       SPECIAL-NAMES. DECIMAL-POINT IS COMMA.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT F1 ASSIGN TO \"A\".\n"
         "       I-O-CONTROL.\n"
         "           SAME AREA F1 F2.\n",
         "Node:NodeId_environment_division\n"
         "  Node:NodeId_configration_section\n"
         "    Node:NodeId_source_computer_description\n"
         "    Node:NodeId_special_name_description\n"
         "  Node:NodeId_input_output_section\n"
         "    Node:NodeId_file_control_paragraph\n"
         "    Node:NodeId_io_control_paragraph\n"},
        {"       OBJECT-COMPUTER. X.\n"
         "       CONFIGURATION SECTION.\n"
         "       INPUT-OUTPUT SECTION.\n",
         "Node:NodeId_environment_division\n"
         "  Node:NodeId_object_computer_description\n"
         "    Node:NodeId_symbols\n"
         "  Node:NodeId_configration_section\n"
         "  Node:NodeId_input_output_section\n"},
        {"       FILE-CONTROL.\n"
         "           SELECT F1 ASSIGN TO \"A\".\n",
         "Node:NodeId_environment_division\n"
         "  Node:NodeId_file_control_paragraph\n"
         "    Node:NodeId_file_control_description\n"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("       IDENTIFICATION DIVISION.\n"
                                             "       PROGRAM-ID. SECS.\n"
                                             "       ENVIRONMENT DIVISION.\n") +
                                 c.environment +
                                 "       PROCEDURE DIVISION.\n"
                                 "           STOP RUN.\n";
        EXPECT_EQ(outline(RunForTree("SECS", text)), c.outline) << c.environment;
    }
}

// The jumps of a label resolve a CALL among the top-level programs: a
// program contained in another is not visible from a third, so the CALL
// names a program that was not found. The program around it does see it:
// its CALL is linked to the contained program, which it names.
TEST_F(FilesTest, JumpsOfALabelSeeTopLevelProgramsOnly) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. A.\n"
        "       PROCEDURE DIVISION.\n"
        "       A-MAIN.\n"
        "           CALL 'A1'.\n"
        "           STOP RUN.\n"
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. A1.\n"
        "       PROCEDURE DIVISION.\n"
        "       A1-MAIN.\n"
        "           EXIT PROGRAM.\n"
        "       END PROGRAM A1.\n"
        "       END PROGRAM A.\n"
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. B.\n"
        "       PROCEDURE DIVISION.\n"
        "       B-MAIN.\n"
        "           CALL 'A1'.\n"
        "           CALL 'A'.\n"
        "           STOP RUN.\n"
        "       END PROGRAM B.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("NEST", text, &b, &result));
    auto q = [&](const char* name, void* argument) {
        return Sym<uintptr_t (*)(void*)>(2, name)(argument);
    };
    auto* a = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(a), 1u);
    PROGRAMINFO* progB = a->next;
    ASSERT_NE(progB, nullptr);
    ASSERT_STREQ(progB->name, "B");
    // For B the call of A1 is not linked: nesting 1, attributes -1 and B's own program in the
    // handle. For A the same name gives nesting 2, attributes 0 and another program. The pairs are
    // walked in this order, and each expected list holds the CALL statements of one paragraph.
    const std::pair<PROGRAMINFO*, std::vector<std::string>> callers[] = {
        {progB, {"A1/1/-1/caller", "A/1/0/other"}},
        {a, {"A1/2/0/other"}},
    };
    for (const auto& [caller, expected] : callers) {
        auto* label = reinterpret_cast<LABELINFO*>(q("GetLabelInProg", caller));
        ASSERT_GT(reinterpret_cast<uintptr_t>(label), 1u);
        ASSERT_STREQ(label->name, (std::string(caller->name) + "-MAIN").c_str());
        // Both queries must agree here, because each label is a paragraph and has no further
        // paragraphs below it. They differ only for a section, as ProcedureTest shows with S1.
        for (const char* query : {"GetAllJumpInSection", "GetJumpInSection"}) {
            SCOPED_TRACE(std::string(query) + " " + caller->name);
            auto* jumps = reinterpret_cast<OPERANDDATA*>(q(query, label));
            ASSERT_GT(reinterpret_cast<uintptr_t>(jumps), 1u);
            std::vector<std::string> seen;
            for (OPERANDDATA* o = jumps; o; o = o->next) {
                if (o->kind != 5) continue;
                auto* p = static_cast<PROGRAMINFO*>(o->data);
                seen.push_back(std::string(p->name) + "/" + std::to_string(p->nesting) + "/" +
                               std::to_string(p->attributes) + "/" +
                               (H(p).program == H(caller).program ? "caller" : "other"));
            }
            EXPECT_EQ(seen, expected);
            Sym<void (*)(OPERANDDATA*)>(2, "DeleteOPERANDDATA")(jumps);
        }
    }
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// DIVIDE ... GIVING q REMAINDER r sets the remainder as it sets the quotient.
TEST_F(UsesTest, DivideSetsItsRemainder) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. DIV.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 9(4).\n"
        "       01 B PIC 9(4).\n"
        "       01 C PIC 9(4).\n"
        "       01 R PIC 9(4).\n"
        "       PROCEDURE DIVISION.\n"
        "           DIVIDE A INTO B GIVING C REMAINDER R.\n"
        "           DIVIDE A BY B GIVING C ROUNDED REMAINDER R.\n"
        "           DIVIDE A INTO B GIVING C.\n"
        "           STOP RUN.\n";
    std::string uses;
    const std::string tree = RunForTree("DIV", text, &uses);
    // Work-file lines: the source's line plus the marker line of pass 1.
    EXPECT_EQ(uses, "A@11 A@12 A@13 B@11 B@12 B@13 | C@11 C@12 C@13 R@11 R@12");
    // The uses alone would not show which node the statement was parsed into, so the presence of
    // the body node is checked as well. The whole tree is printed if it is missing.
    EXPECT_NE(tree.find("Node:NodeId_divide_sentence_body\n"), std::string::npos) << tree;
}
