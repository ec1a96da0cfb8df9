// Embedded SQL through passes 1 to 3: the schemas, tables, columns and
// cursors of a program, how statements handle a table, ORDER BY keys,
// rebuilt condition texts, host variables and declare sections.
#include "passes_fixture.h"

namespace {

// Each test runs a whole COBOL program through the passes with Program and then walks down the
// result by queries: program to schema, schema to table, table to columns, cursors, conditions and
// handling. Records come back as chains linked by next. A query returns a plain number, and the
// helpers here treat 0 and 1 alike as no record and cast only larger values to a pointer.
class SqlTest : public LayoutTest {
  protected:
    // Passes 1 to 3 over a program whose working-storage entries and
    // procedure statements are given (fixed-format lines are made here).
    PROGRAMINFO* Program(const std::string& storage, const std::string& statements) {
        std::string text =
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. SQLPROG.\n"
            "       DATA DIVISION.\n"
            "       WORKING-STORAGE SECTION.\n" +
            storage +
            "       PROCEDURE DIVISION.\n"
            "       MAIN-PARA.\n" +
            statements + "           STOP RUN.\n";
        void* result = nullptr;
        RunProgram("SQLPROG", text, &b_, &result);
        // A run without a result may still have set b_.context, so b_ is left as it is here and
        // TearDown ends the run.
        if (!result) return nullptr;
        uintptr_t p = Query("GetProgInModule", result);
        return p > 1 ? reinterpret_cast<PROGRAMINFO*>(p) : nullptr;
    }
    void TearDown() override {
        // A test that ends its own run sets b_ back to zeros, which makes this a no-op and keeps
        // one context from being terminated twice. A failed ASSERT leaves the test body early with
        // b_ still set, and the run is then ended here.
        if (b_.context) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b_.context);
        LayoutTest::TearDown();
    }
    // The object record of the chain with the name, or null.
    static SQLOBJECTINFO* Named(uintptr_t chain, const std::string& name) {
        // The first record of the name wins. A chain value of 0 or 1 is an empty chain, so the
        // result of a query can be passed in unchecked.
        for (auto* r = chain > 1 ? reinterpret_cast<SQLOBJECTINFO*>(chain) : nullptr; r;
             r = r->next)
            if (name == r->name) return r;
        return nullptr;
    }
    SQLOBJECTINFO* Table(PROGRAMINFO* p, const std::string& schema, const std::string& table) {
        SQLOBJECTINFO* s = Named(Query("GetSchemaInProg", p), schema);
        // The table query is made only when the schema was found; a missing schema and a missing
        // table both give null.
        return s ? Named(Query("GetTableInSchema", s), table) : nullptr;
    }
    // The texts of an EXTRACTDATA chain, "|"-separated ("-" for none).
    static std::string Texts(uintptr_t chain) {
        std::string out;
        // A record without text shows as "-", which keeps it apart from an empty chain, whose
        // result is "". For example, a query without a condition followed by one with A = 1 reads
        // "-|A = 1".
        for (auto* r = chain > 1 ? reinterpret_cast<EXTRACTDATA*>(chain) : nullptr; r; r = r->next)
            out += std::string(out.empty() ? "" : "|") + (r->text ? r->text : "-");
        return out;
    }
    // The state of the latest run, filled through RunProgram. It holds one run at a time, so a
    // test that calls Program in a loop must terminate the context and clear this block before the
    // next call.
    ana::AnalyzerPassBlock b_{};
};

// H-C lies inside a group and OTHER-ITEM after the end of the section, so tests can tell the items
// that a declare section gives from the other items of the storage. The ten lines count in the
// expected line numbers of the tests that use this text.
const char* const kStorage =
    "           EXEC SQL INCLUDE SQLCA END-EXEC.\n"
    "           EXEC SQL BEGIN DECLARE SECTION END-EXEC.\n"
    "       01  H-A PIC X(10).\n"
    "       01  H-B PIC 9(4).\n"
    "       01  H-GROUP.\n"
    "           05  H-C PIC X(5).\n"
    "       77  H-D PIC 9(4).\n"
    "       01  H-IND PIC S9(4) COMP.\n"
    "           EXEC SQL END DECLARE SECTION END-EXEC.\n"
    "       01  OTHER-ITEM PIC X.\n";

TEST_F(SqlTest, ObjectsUsesAndHandling) {
    PROGRAMINFO* p =
        Program(kStorage,
                "           EXEC SQL\n"
                "               SELECT A, B INTO :H-A, :H-B:H-IND\n"
                "               FROM S1.T1 WHERE B = 1 AND CC > :H-D\n"
                "           END-EXEC.\n"
                "           EXEC SQL DECLARE C1 CURSOR FOR\n"
                "               SELECT A, B FROM T1 ORDER BY A, B DESC\n"
                "           END-EXEC.\n"
                "           EXEC SQL OPEN C1 END-EXEC.\n"
                "           EXEC SQL FETCH C1 INTO :H-C, :H-D END-EXEC.\n"
                "           EXEC SQL DELETE FROM T1 WHERE CURRENT OF C1 END-EXEC.\n"
                "           EXEC SQL DELETE FROM T1 WHERE A = 'X' END-EXEC.\n"
                "           EXEC SQL SELECT COUNT(*) INTO :H-B FROM S1.T2 END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    // Later statements name T1 without a schema. The name finds the S1.T1 of the first SELECT, so
    // no second schema and no second T1 appear.
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetSchemaInProg", p)), "S1");
    SQLOBJECTINFO* schema = Named(Query("GetSchemaInProg", p), "S1");
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetTableInSchema", schema)), "T1 T2");
    SQLOBJECTINFO* t1 = Table(p, "S1", "T1");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->line, 19);  // the work line of its first use's SELECT
    // Columns stand in the order in which they are first met and once each: A and B from the
    // select list, then CC from the WHERE. The later uses of A and B add nothing.
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t1)), "A B CC");
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetCursorInTable", t1)), "C1");
    auto handling = Query("GetHandlingStatement", t1);
    ASSERT_GT(handling, 1u);
    // The SELECT INTO gives 0x01, the DELETE with a search condition 0x04, the use of the cursor
    // by OPEN and FETCH 0x10, and the DELETE at the cursor's position 0x40. The bits of all
    // statements on the table are joined in one record.
    EXPECT_EQ(reinterpret_cast<TABLEHANDLING*>(handling)->flags, 0x01u | 0x04u | 0x10u | 0x40u);
    // One text for each statement that restricts the table, in program order. WHERE CURRENT OF
    // gives the bare cursor name, here C1, between the two search conditions.
    EXPECT_EQ(Texts(Query("GetExtractCondition", t1)), "B = 1  AND CC > :H-D|C1|A = 'X'");
    std::string keys;
    for (auto* r = reinterpret_cast<ORDERBY*>(Query("GetOrderBy", t1)); r; r = r->next)
        keys += std::string(r->key) + (r->ascending ? "+" : "-") + " ";
    // A key without a direction counts as ascending, so A gets "+" and B, with DESC, gets "-".
    EXPECT_EQ(keys, "A+ B- ");
    // Host variables are item uses of their statements (INTO targets set
    // them); an indicator variable of an INTO target is not.
    EXPECT_EQ(Names<ITEMINFO>(Query("GetUsedItemInProg", p)), "H-A H-B H-C H-D");
}

// Each condition in a single-row SELECT on a table of its own; the table's
// extraction condition is the rebuilt text.
TEST_F(SqlTest, ConditionTexts) {
    // A literal continued over five lines, longer than any fixed text block.
    const std::string x40(40, 'X'), x55(55, 'X'), x30(30, 'X');
    // A fixed-format continuation: six blanks, the hyphen in column 7, and the quote that reopens
    // the literal in column 12. The hyphen must stay in column 7 for the line to be read as a
    // continuation.
    const std::string continued = "\n      -    '";
    const std::string longCondition = "WHERE A = '" + x40 + continued + x55 + continued + x55 +
                                      continued + x55 + continued + x55 + continued + x30 + "'";
    // The five continuation lines join to 40 + 4 * 55 + 30 = 290 X's between one pair of quotes.
    // The quotes that reopen the literal are gone, and no blanks fill up the lines that end before
    // column 72.
    const std::string longText = "A = '" + x40 + x55 + x55 + x55 + x55 + x30 + "'";
    // The text is compared exactly, blanks included: two blanks before AND, two on each side of
    // OR, and none around arithmetic operators. The word WHERE is dropped, while GROUP BY stays
    // when the text comes from a HAVING. The select list of a subquery loses its commas, so "A, B
    // + 1" becomes "A B+1", but an IN list keeps them.
    struct Case {
        std::string condition;
        std::string text;
    } cases[] = {
        {"WHERE A = 1 AND B > 2", "A = 1  AND B > 2"},
        {"WHERE NOT A IS NULL OR B = 1", "NOT A IS NULL  OR  B = 1"},
        {"WHERE A = 1 AND NOT B = 2", "A = 1  AND NOT B = 2"},
        {"WHERE A = 1 AND (B = 2 OR CC = 3)", "A = 1  AND( B = 2  OR  CC = 3  )"},
        {"WHERE A IN (1, 2, ?)", "A IN ( 1, 2, ? )"},
        {"WHERE EXISTS (SELECT * FROM S.T99 WHERE CC = 1)",
         "EXISTS ( SELECT * FROM S.T99 WHERE CC = 1   )"},
        {"WHERE EXISTS (SELECT X.* FROM S.T99 X)", "EXISTS ( SELECT X.* FROM S.T99 X )"},
        {"WHERE A + B * 2 = 3", "A+B*2 = 3"},
        {"WHERE A - -B = (A + B) * CC", "A--B = (A+B)*CC"},
        {"WHERE A = :H-A INDICATOR :H-IND", "A = :H-A INDICATOR :H-IND"},
        {"WHERE A = :H-A:H-IND AND B = :H-B", "A = :H-A:H-IND  AND B = :H-B"},
        {"WHERE T.A = 'X' AND S.T.B LIKE 'Y%'", "T.A = 'X'  AND S.T.B LIKE 'Y%'"},
        {"WHERE A BETWEEN 1 AND 9", "A BETWEEN 1 AND 9"},
        {"WHERE A NOT IN (SELECT B FROM S.T99)", "A NOT IN ( SELECT B FROM S.T99 )"},
        {"WHERE EXISTS (SELECT A, B + 1 FROM S.T99)", "EXISTS ( SELECT A B+1 FROM S.T99 )"},
        {"GROUP BY A, B HAVING COUNT(*) > 1", "GROUP BY A, B HAVING COUNT ( * )  > 1"},
        {"GROUP BY A HAVING SUM(DISTINCT B) < MAX(CC)",
         "GROUP BY A HAVING SUM ( DISTINCT B )  < MAX ( CC )"},
        {"WHERE A <> 1 GROUP BY A", "A <> 1"},
        // Statements over several lines, with comment lines and SQL comments.
        {"WHERE A = 1\n      * a comment line\n               AND B = 2", "A = 1  AND B = 2"},
        {"WHERE A = 1 -- the first key\n               AND B = 2", "A = 1  AND B = 2"},
        {longCondition, longText},
    };
    // Case n selects from S.Tn, so the cases share one program and each condition still has a
    // table of its own. The subqueries use S.T99, so the number of cases must stay below 99. A
    // condition follows 15 blanks and is followed by the ten characters of " END-EXEC.", which
    // leaves 47 on one line up to column 72; the EXISTS case with CC = 1 uses them all.
    std::string statements;
    int n = 0;
    for (const Case& c : cases)
        statements += "           EXEC SQL SELECT A INTO :H-A FROM S.T" + std::to_string(++n) +
                      "\n" + "               " + c.condition + " END-EXEC.\n";
    PROGRAMINFO* p = Program(kStorage, statements);
    ASSERT_NE(p, nullptr);
    // The count starts again so that the tables are looked up in the order in which the statements
    // were made.
    n = 0;
    for (const Case& c : cases) {
        SQLOBJECTINFO* t = Table(p, "S", "T" + std::to_string(++n));
        ASSERT_NE(t, nullptr) << c.condition;
        EXPECT_EQ(Texts(Query("GetExtractCondition", t)), c.text) << c.condition;
    }
}

TEST_F(SqlTest, CursorsOrderKeysAndHostVariables) {
    // T1 is read through an opened cursor, T2 through a cursor that is only declared and through a
    // SELECT, and T3 without a cursor. The three tables thus separate what a declaration, an OPEN
    // or FETCH, and a plain statement each contribute.
    PROGRAMINFO* p = Program(kStorage,
                             "           EXEC SQL DECLARE C1 CURSOR FOR\n"
                             "               SELECT A, B FROM S.T1 ORDER BY A, B DESC END-EXEC.\n"
                             "           EXEC SQL DECLARE C2 CURSOR FOR\n"
                             "               SELECT * FROM S.T2 ORDER BY 2 END-EXEC.\n"
                             "           EXEC SQL OPEN C1 END-EXEC.\n"
                             "           EXEC SQL FETCH C1 INTO :H-A, :H-B END-EXEC.\n"
                             "           EXEC SQL SELECT * INTO :H-A, :H-B FROM S.T2\n"
                             "               WHERE A = 1 END-EXEC.\n"
                             "           EXEC SQL SELECT B, A INTO :H-B, :H-A FROM S.T3 END-EXEC.\n"
                             "           EXEC SQL INSERT INTO S.T3 (A, B) VALUES (:H-A, 'X')\n"
                             "           END-EXEC.\n"
                             "           EXEC SQL UPDATE S.T3 SET B = 1 WHERE A = 2 END-EXEC.\n"
                             "           EXEC SQL UPDATE S.T1 SET B = 2 WHERE CURRENT OF C1\n"
                             "           END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    SQLOBJECTINFO* t1 = Table(p, "S", "T1");
    SQLOBJECTINFO* t2 = Table(p, "S", "T2");
    SQLOBJECTINFO* t3 = Table(p, "S", "T3");
    ASSERT_TRUE(t1 && t2 && t3)
        << Names<SQLOBJECTINFO>(Query("GetSchemaInProg", p)) << ": "
        << Names<SQLOBJECTINFO>(Query("GetTableInSchema", Named(Query("GetSchemaInProg", p), "S")));
    auto cursors = Query("GetCursorInTable", t1);
    EXPECT_EQ(Names<SQLOBJECTINFO>(cursors), "C1");
    EXPECT_EQ(Named(cursors, "C1")->line, 18);  // its DECLARE (work lines count from 2)
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetCursorInTable", t2)), "C2");
    // A statement that selects '*' has its own line, as every other.
    EXPECT_EQ(Named(Query("GetCursorInTable", t2), "C2")->line, 20);
    EXPECT_EQ(t2->line, 20);
    // The select list B, A comes first and sets the order; the INSERT names the same columns as A,
    // B and leaves it unchanged.
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t3)), "B A");

    // Gives 0 both for a table without a handling record and for a record with no bits set, so it
    // can't tell the two apart.
    auto flags = [&](SQLOBJECTINFO* t) {
        auto h = Query("GetHandlingStatement", t);
        return h > 1 ? reinterpret_cast<TABLEHANDLING*>(h)->flags : 0u;
    };
    // The OPEN and FETCH of C1 give 0x10 and the UPDATE at its position 0x20. An UPDATE with a
    // search condition gives another bit, 0x02, as for T3 below.
    EXPECT_EQ(flags(t1), 0x10u | 0x20u);
    // Only the SELECT counts. C2 is declared but not opened, and a declaration alone sets no bit.
    EXPECT_EQ(flags(t2), 0x01u);
    EXPECT_EQ(flags(t3), 0x01u | 0x02u | 0x08u);

    auto orderBy = [&](SQLOBJECTINFO* t) {
        std::string out;
        for (auto* r = reinterpret_cast<ORDERBY*>(Query("GetOrderBy", t)); r; r = r->next)
            out += std::string(r->key) + (r->ascending ? "+ " : "- ");
        return out;
    };
    EXPECT_EQ(orderBy(t1), "A+ B- ");
    // A key given by position is kept as its digits, not replaced by the name of the column at
    // that position.
    EXPECT_EQ(orderBy(t2), "2+ ");
    EXPECT_EQ(orderBy(t3), "");
    auto orderData = [&](SQLOBJECTINFO* t) {
        std::string out;
        for (auto* r = reinterpret_cast<ORDERDATA*>(Query("GetOrderData", t)); r; r = r->next)
            out += std::string(r->key ? r->key : "-") + ":" + std::to_string(r->flags) + " ";
        return out;
    };
    EXPECT_EQ(orderData(t1), "A:3 B:0 -:1 ");
    // A table without an ORDER BY still has a record here, with no key, whereas GetOrderBy gives
    // nothing for the same table.
    EXPECT_EQ(orderData(t3), "-:1 ");
    EXPECT_EQ(Texts(Query("GetExtractCondition", t2)), "A = 1");
    // The query of C2 has no condition and still takes a place in this chain, as a record without
    // text. GetExtractCondition leaves it out.
    EXPECT_EQ(Texts(Query("GetExtractData", t2)), "-|A = 1");
    EXPECT_EQ(Texts(Query("GetExtractCondition", t1)), "C1");

    auto hosts = [&](SQLOBJECTINFO* t, const char* column) {
        SQLOBJECTINFO* c = Named(Query("GetColumnInTable", t), column);
        return c ? Names<ITEMINFO>(Query("GetHostItem", c)) : std::string("no column");
    };
    // Host variables are matched to columns by position. For a FETCH the positions are those of
    // the select list in the cursor's declaration: A, B against :H-A, :H-B.
    EXPECT_EQ(hosts(t1, "B"), "H-B");  // FETCH C1 INTO :H-A, :H-B
    EXPECT_EQ(hosts(t1, "A"), "H-A");
    // With '*' there are no columns to pair off, so all the INTO targets go to the one column
    // named "*".
    EXPECT_EQ(hosts(t2, "*"), "H-A H-B");
    EXPECT_EQ(hosts(t3, "A"), "H-A");  // SELECT B, A INTO :H-B, :H-A
    // In the INSERT the value for B is the literal 'X', which adds no host variable; H-B comes
    // from the SELECT alone.
    EXPECT_EQ(hosts(t3, "B"), "H-B");

    // Only the outermost items of the section are listed: H-GROUP stands for H-C, and OTHER-ITEM,
    // declared after the section's end, is left out.
    EXPECT_EQ(Names<ITEMINFO>(Query("GetDefineItemOfSql", p)), "H-A H-B H-GROUP H-D H-IND");
    EXPECT_EQ(Query("GetDefineItemOfDcsql", p), 0u);
}

TEST_F(SqlTest, DeclareSectionsOfEachKind) {
    // The items expected from EXEC SQL and from EXEC DCSQL sections are kept apart, so a section
    // found under the wrong kind fails. An empty text expects no items.
    struct Case {
        const char* storage;
        const char* sql;
        const char* dcsql;
    } cases[] = {
        {"           EXEC DCSQL BEGIN DECLARE SECTION END-EXEC.\n"
         "       01  D-A PIC X.\n"
         "           EXEC DCSQL END DECLARE SECTION END-EXEC.\n",
         "", "D-A"},
        // No END DECLARE SECTION: the section gives nothing.
        {"           EXEC SQL BEGIN DECLARE SECTION END-EXEC.\n"
         "       01  D-A PIC X.\n",
         "", ""},
        {"       01  D-A PIC X.\n", "", ""},
    };
    for (const Case& c : cases) {
        PROGRAMINFO* p = Program(c.storage, "");
        ASSERT_NE(p, nullptr) << c.storage;
        EXPECT_EQ(Names<ITEMINFO>(Query("GetDefineItemOfSql", p)), c.sql) << c.storage;
        EXPECT_EQ(Names<ITEMINFO>(Query("GetDefineItemOfDcsql", p)), c.dcsql) << c.storage;
        EXPECT_EQ(Query("GetSchemaInProg", p), 0u);
        // Each case is a run of its own. Clearing b_ after the context is terminated gives the
        // next Program an empty block and leaves TearDown nothing to end after the last case.
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b_.context);
        b_ = {};
    }
}

TEST_F(SqlTest, TablesFoundByNameAndCorrelation) {
    // The tables are reached in four ways: by declaration (TD with the reference name X, and TE),
    // by qualified name (S.T5), by correlation name (Z) and by reference name (X). The last four
    // statements must add no schema or table.
    PROGRAMINFO* p = Program("       01  H-A PIC X.\n",
                             "           EXEC SQL DECLARE TD X, TE TABLE IN S END-EXEC.\n"
                             "           EXEC SQL SELECT A INTO :H-A FROM NOWHERE END-EXEC.\n"
                             "           EXEC SQL SELECT A INTO :H-A FROM S.T5 Z, TD\n"
                             "               WHERE Z.B = 1 END-EXEC.\n"
                             "           EXEC SQL DELETE FROM Z WHERE A = 2 END-EXEC.\n"
                             "           EXEC SQL SELECT COUNT(*) INTO :H-A FROM X END-EXEC.\n"
                             "           EXEC SQL PREPARE P1 FROM :H-A END-EXEC.\n"
                             "           EXEC SQL EXECUTE P1 USING :H-A END-EXEC.\n"
                             "           EXEC SQL COMMIT WORK END-EXEC.\n"
                             "           EXEC SQL WHENEVER SQLERROR GO TO MAIN-PARA END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    // An unqualified name that no schema holds creates nothing.
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetSchemaInProg", p)), "S");
    EXPECT_EQ(
        Names<SQLOBJECTINFO>(Query("GetTableInSchema", Named(Query("GetSchemaInProg", p), "S"))),
        "TD TE T5");
    SQLOBJECTINFO* td = Table(p, "S", "TD");
    SQLOBJECTINFO* te = Table(p, "S", "TE");
    SQLOBJECTINFO* t5 = Table(p, "S", "T5");
    ASSERT_TRUE(td && te && t5);
    EXPECT_STREQ(reinterpret_cast<const char*>(Query("GetTableReferName", td)), "X");
    EXPECT_EQ(Query("GetTableReferName", te), 0u);
    EXPECT_EQ(td->line, 9);  // the table declaration
    // Z, the correlation name of FROM S.T5 Z, finds T5; X finds TD.
    auto flags = [&](SQLOBJECTINFO* t) {
        auto h = Query("GetHandlingStatement", t);
        return h > 1 ? reinterpret_cast<TABLEHANDLING*>(h)->flags : 0u;
    };
    // The DELETE FROM Z is a later statement than the one that introduced Z, so a correlation name
    // goes on naming its table after its own statement has ended.
    EXPECT_EQ(flags(t5), 0x01u | 0x04u);
    // Both the FROM list with TD and the SELECT COUNT(*) FROM X count as a SELECT on TD, which
    // sets the same bit twice.
    EXPECT_EQ(flags(td), 0x01u);
    EXPECT_EQ(Texts(Query("GetExtractCondition", t5)), "Z.B = 1|A = 2");
    // SELECT A FROM S.T5 Z, TD: A is made under both tables (after Z.B,
    // which the statement's own walk meets first).
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t5)), "B A");
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", td)), "A");
}

// A qualified column's table stays the table of the select entries after
// it; a subquery's SELECT * names the "*" column of its table.
TEST_F(SqlTest, SelectEntriesCarryTheirTableOn) {
    PROGRAMINFO* p =
        Program("       01  H-A PIC X.\n",
                "           EXEC SQL DECLARE T1, T2 TABLE IN S END-EXEC.\n"
                "           EXEC SQL SELECT T2.A, B INTO :H-A, :H-A FROM T1 END-EXEC.\n"
                "           EXEC SQL SELECT CC INTO :H-A FROM T1\n"
                "               WHERE EXISTS (SELECT * FROM S.T3) END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    SQLOBJECTINFO* t1 = Table(p, "S", "T1");
    SQLOBJECTINFO* t2 = Table(p, "S", "T2");
    SQLOBJECTINFO* t3 = Table(p, "S", "T3");
    ASSERT_TRUE(t1 && t2 && t3);
    // B stands in a query FROM T1 but goes to T2, the table of T2.A before it. T1 therefore has
    // only CC, from the second SELECT, which shows that the carried table does not reach into the
    // next statement.
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t1)), "CC");
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t2)), "A B");
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t3)), "*");
}

// A NULL among the values of an INSERT is one value like any other: the
// statement keeps its table and columns.
TEST_F(SqlTest, InsertWithNullValues) {
    for (const char* value : {"'A'", "NULL"}) {
        SCOPED_TRACE(value);
        PROGRAMINFO* p = Program("       01  H-A PIC X.\n",
                                 std::string("           EXEC SQL INSERT INTO S.WORKER (ID, NAME)\n"
                                             "               VALUES (1, ") +
                                     value + ") END-EXEC.\n");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetSchemaInProg", p)), "S");
        SQLOBJECTINFO* t = Table(p, "S", "WORKER");
        ASSERT_NE(t, nullptr);
        // The columns come from the list before VALUES, so they are the same for both values
        // tried.
        EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", t)), "ID NAME");
        auto h = Query("GetHandlingStatement", t);
        ASSERT_GT(h, 1u);
        EXPECT_EQ(reinterpret_cast<TABLEHANDLING*>(h)->flags, 0x08u);
        // The record is released only after its flags have been checked, and before the run it
        // came from is terminated.
        Sym<void (*)(TABLEHANDLING*)>(2,
                                      "DeleteTABLEHANDLING")(reinterpret_cast<TABLEHANDLING*>(h));
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b_.context);
        b_ = {};
    }
}

TEST_F(SqlTest, QueriesInsideInsertAndUnion) {
    PROGRAMINFO* p = Program(kStorage,
                             "           EXEC SQL INSERT INTO S.T1 (A)\n"
                             "               SELECT B FROM S.T2 WHERE B = 1 END-EXEC.\n"
                             "           EXEC SQL DECLARE C3 CURSOR FOR\n"
                             "               SELECT A FROM S.T3 WHERE A = 1\n"
                             "               UNION ALL SELECT A FROM S.T4 WHERE A = 2 END-EXEC.\n"
                             "           EXEC SQL SELECT A INTO :H-A FROM S.T5\n"
                             "               GROUP BY A HAVING COUNT(*) > 1 END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* table;
        const char* condition;
        const char* extract;
        uint32_t handling;
    } cases[] = {
        {"T1", "B = 1", "B = 1", 0x08},
        // The query of an INSERT: its table is used by the INSERT.
        {"T2", "B = 1", "B = 1", 0x08},
        // Every operand of a UNION ALL gives the first operand's condition.
        {"T3", "A = 1", "A = 1", 0},
        {"T4", "A = 1", "A = 1", 0},
        {"T5", "GROUP BY A HAVING COUNT ( * )  > 1", "GROUP BY A HAVING COUNT ( * )  > 1", 0x01},
    };
    for (const Case& c : cases) {
        SQLOBJECTINFO* t = Table(p, "S", c.table);
        ASSERT_NE(t, nullptr) << c.table;
        EXPECT_EQ(Texts(Query("GetExtractCondition", t)), c.condition) << c.table;
        EXPECT_EQ(Texts(Query("GetExtractData", t)), c.extract) << c.table;
        auto h = Query("GetHandlingStatement", t);
        ASSERT_GT(h, 1u) << c.table;
        EXPECT_EQ(reinterpret_cast<TABLEHANDLING*>(h)->flags, c.handling) << c.table;
        Sym<void (*)(TABLEHANDLING*)>(2,
                                      "DeleteTABLEHANDLING")(reinterpret_cast<TABLEHANDLING*>(h));
    }
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetColumnInTable", Table(p, "S", "T1"))), "A");
    EXPECT_EQ(Names<SQLOBJECTINFO>(Query("GetCursorInTable", Table(p, "S", "T4"))), "C3");
}

}  // namespace

namespace {

// An EXEC SQL block may be the last statement of a branch of IF: the end
// markers of the IF follow it as they follow any other statement.
TEST_F(SqlTest, SqlBlockEndsAConditionalBranch) {
    const char* const branches[] = {
        "           IF H-A = 1\n"
        "              EXEC SQL DELETE FROM S.TBLX END-EXEC\n"
        "           END-IF.\n",
        "           IF H-A = 1\n"
        "              EXEC SQL DELETE FROM S.TBLX END-EXEC.\n",
        "           IF H-A = 1\n"
        "              DISPLAY 'A'\n"
        "           ELSE\n"
        "              EXEC SQL DELETE FROM S.TBLX END-EXEC\n"
        "           END-IF.\n",
    };
    for (const char* statements : branches) {
        SCOPED_TRACE(statements);
        PROGRAMINFO* p = Program("       01  H-A PIC X.\n", statements);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(Table(p, "S", "TBLX"), nullptr);
        if (b_.context) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b_.context);
        b_ = ana::AnalyzerPassBlock{};
    }
}

// A statement whose words go on on the next line is at the line of its
// EXEC SQL SELECT or DELETE.
TEST_F(SqlTest, StatementsStartAtTheirLeadingKeyword) {
    PROGRAMINFO* p = Program(kStorage,
                             "           EXEC SQL SELECT A INTO :H-A FROM S.T1 END-EXEC.\n"
                             "           EXEC SQL SELECT\n"
                             "               A INTO :H-A, :H-B FROM S.T7 END-EXEC.\n"
                             "           EXEC SQL DELETE\n"
                             "               FROM S.T8 WHERE A = 1 END-EXEC.\n");
    ASSERT_NE(p, nullptr);
    SQLOBJECTINFO* t1 = Table(p, "S", "T1");
    SQLOBJECTINFO* t7 = Table(p, "S", "T7");
    SQLOBJECTINFO* t8 = Table(p, "S", "T8");
    ASSERT_TRUE(t1 && t7 && t8);
    EXPECT_EQ(t7->line, t1->line + 1);
    EXPECT_EQ(t8->line, t1->line + 3);
}

}  // namespace
