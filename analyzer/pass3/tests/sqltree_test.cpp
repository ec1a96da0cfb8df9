// The structure built for EXEC SQL statements from the words the grammar
// keeps under their inner_sql_stmt node.
#include "pass3/sqltree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "analyzer/memory.h"
#include "pass3/parser.h"

namespace pass3 {
namespace {

class SqlTreeTest : public ::testing::Test {
  protected:
    ana::AreaAllocator area;
    void SetUp() override {
        ana::SetCurrentAllocator(&area);
        SetUpParse("SRC.CBL");
    }
    void TearDown() override { ana::SetCurrentAllocator(nullptr); }

    // An inner_sql_stmt over the leaves of blank-separated words, as pass 2
    // codes them, then structured.
    SyntaxNode* Statement(const std::string& words) {
        static const std::map<std::string, int32_t> kCodes = {
            {"SQL", 682},       {"DCSQL", 680},      {"SELECT", 561},      {"FROM", 414},
            {"WHERE", -167},    {"INTO", 438},       {"INCLUDE", 681},     {"BEGIN", -27},
            {"DECLARE", -55},   {"SECTION", 557},    {"END", 365},         {"CURSOR", 667},
            {"FOR", 411},       {"ORDER", 491},      {"BY", 289},          {"DESC", -57},
            {"COUNT", 323},     {"FETCH", -73},      {"WHENEVER", -166},   {"AND", 273},
            {"CONTINUE", 318},  {"GO", 420},         {"TO", 605},          {"FOUND", -77},
            {"SQLERROR", -144}, {"NOT", 477},        {"NULL", 661},        {"IS", 440},
            {"(", 720},         {")", 723},          {",", -171},          {"*", 717},
            {":", 731},         {".", 729},          {"=", 693},           {">", 694},
            {"?", -172},        {"SEND", 0},         {"PREPARE", -120},    {"EXECUTE", -70},
            {"IMMEDIATE", -84}, {"USING", 622},      {"ALLOCATE", -21},    {"DEALLOCATE", -52},
            {"DESCRIBE", -58},  {"DESCRIPTOR", -59}, {"MAX", -99},         {"WITH", 626},
            {"GET", 417},       {"VALUE", 623},      {"INPUT", 434},       {"SET", 570},
            {"CONNECT", 314},   {"DISCONNECT", 351}, {"CONNECTION", -173}, {"DEFAULT", -56},
            {"USER", -162},     {"AS", -22},         {"ALL", 263},         {"CURRENT", 326},
            {"INSERT", -87},    {"VALUES", -163},
        };
        SyntaxNode* s = SyntaxNode::NewInner(N_inner_sql_stmt, {1, 1});
        std::istringstream in(words);
        std::string w;
        uint32_t line = 1;
        while (in >> w) {
            LineSpan at{line, line};
            ++line;
            auto k = kCodes.find(w);
            char* text = static_cast<char*>(ana::AnalyzerAlloc(w.size() + 1));
            std::strcpy(text, w.c_str());
            if (k != kCodes.end() && k->second != 0) {
                s->AppendChild(SyntaxNode::NewKeyword(k->second, at));
            } else if (std::isdigit(static_cast<unsigned char>(w[0]))) {
                s->AppendChild(SyntaxNode::NewText(0, kInt, text, at));
            } else if (w[0] == '\'') {
                s->AppendChild(SyntaxNode::NewText(0, kChar, text, at));
            } else {
                char* one[2] = {text, nullptr};
                s->AppendChild(SyntaxNode::NewNameFromArray(one, at));
            }
        }
        StructureSqlStatement(s);
        return s;
    }

    // name(children) with the NodeId_ prefix left out; leaves as their
    // text or KW code.
    static std::string Shape(const SyntaxNode* n) {
        if (n->IsLeaf()) {
            if (n->category == kItem) return n->Names()->First();
            if (n->category == kKeyword) return "KW" + std::to_string(n->GetKeywordId());
            return n->Text();
        }
        std::string out = std::string(NodeIdName(n->id)).substr(7);
        if (!n->FirstChild()) return out;
        out += "(";
        for (const SyntaxNode* c = n->FirstChild(); c; c = c->next)
            out += (c == n->FirstChild() ? "" : " ") + Shape(c);
        return out + ")";
    }
};

TEST_F(SqlTreeTest, StatementShapes) {
    struct Case {
        const char* words;
        const char* shape;
    } cases[] = {
        {"SQL INCLUDE SQLCA", "inner_sql_stmt(include_stmt(Include_name(SQLCA)))"},
        {"SQL BEGIN DECLARE SECTION", "inner_sql_stmt(begin_sql_decl)"},
        {"DCSQL END DECLARE SECTION", "inner_dcsql_stmt(end_sql_decl)"},
        {"SQL", "inner_sql_stmt(null_stmt)"},
        {"SQL DECLARE C1 CURSOR FOR SELECT A FROM T ORDER BY 2 DESC",
         "inner_sql_stmt(cursor_decl_stmt(Cursor_decl(C1) "
         "cursor_specify(inquire_exp(inquire_specify("
         "select_list(sub_select_list_list(sub_select_list(value_expr(term(factor(primary(Column_"
         "use(A))))))))"
         " table_expr(from_phrase(table_refer_list(table_refer(Table_Names_use(T))))))) "
         "sort_specify_list(sort_specify(2 KW-57)))))"},
        // COUNT(*) keeps its star as a leaf of its own.
        {"SQL SELECT COUNT ( * ) INTO : H FROM S . T",
         "inner_sql_stmt(line_select_stmt(select_list(sub_select_list_list(sub_select_list(value_"
         "expr(term("
         "factor(primary(aggregate_func_specify(KW323 KW720 KW717 KW723)))))))) "
         "into_def(Identifiers_data_def(host_id(Identifier_data_use(identifier_header(H))))) "
         "table_expr(from_phrase(table_refer_list(table_refer(qualified_name(Schema_use(S) "
         "Table_Names_use(T))))))))"},
        // NULL among the values of INSERT is taken as one value.
        {"SQL INSERT INTO T ( A , B ) VALUES ( NULL , 1 )",
         "inner_sql_stmt(insert_stmt(Table_Names_def(T) insert_column_list(Column_use(A) "
         "Column_use(B)) insert_value_list(null_value value_specify(sql_constant(1)))))"},
        {"SQL FETCH C1 INTO : X , : Y",
         "inner_sql_stmt(fetch_stmt(Cursor_use(C1) "
         "Identifiers_data_def(host_id(Identifier_data_use("
         "identifier_header(X))) host_id(Identifier_data_use(identifier_header(Y))))))"},
        // Statements outside the forms read, or that cannot be read, and
        // EXEC of another language keep an empty node.
        {"SQL WHENEVER NOT FOUND CONTINUE",
         "inner_sql_stmt(inner_exception_dec(not_found continue_stmt))"},
        {"SQL WHENEVER SQLERROR GO TO P-ERR",
         "inner_sql_stmt(inner_exception_dec(KW-144 "
         "go_to_stmt(Go_to_sentence_label(identifier_header(P-ERR)))))"},
        {"SQL WHENEVER SQLERROR GO TO 100",
         "inner_sql_stmt(inner_exception_dec(KW-144 go_to_stmt(Go_to_sentence_label(100))))"},
        {"SQL WHENEVER SQLERROR", "inner_sql_stmt"},
        {"SQL PREPARE P1 FROM : H",
         "inner_sql_stmt(prepare_stmt(Sql_Stmt_Id_def(P1) "
         "Identifier_data_use(identifier_header(H))))"},
        {"SQL EXECUTE IMMEDIATE : H",
         "inner_sql_stmt(exec_immd_stmt(Identifier_data_use(identifier_header(H))))"},
        {"SQL EXECUTE P1 USING : X , : Y",
         "inner_sql_stmt(exec_stmt(Sql_Stmt_Id_use(P1) "
         "using_clause(using_parameter(Identifiers_data_use("
         "identifier(identifier_header(X)) identifier(identifier_header(Y)))))))"},
        {"SQL EXECUTE P1", "inner_sql_stmt(exec_stmt(Sql_Stmt_Id_use(P1)))"},
        {"SQL EXECUTE P1 INTO : X , : Y USING : Z",
         "inner_sql_stmt(exec_stmt(Sql_Stmt_Id_use(P1) "
         "into_clause(into_parameter(Identifiers_data_def(host_id(Identifier_data_use("
         "identifier_header(X))) host_id(Identifier_data_use(identifier_header(Y)))))) "
         "using_clause(using_parameter(Identifiers_data_use(identifier(identifier_header(Z)))))))"},
        {"SQL EXECUTE P1 INTO SQL DESCRIPTOR 'OUT' USING DESCRIPTOR : D",
         "inner_sql_stmt(exec_stmt(Sql_Stmt_Id_use(P1) "
         "into_clause(into_desc(simple_value_specify(sql_constant('OUT')))) "
         "using_clause(using_desc(simple_value_specify(Identifier_data_use("
         "identifier_header(D)))))))"},
        // Descriptors: the name (a literal, a host variable or a name), the
        // count of ALLOCATE and each item GET DESCRIPTOR sets.
        {"SQL ALLOCATE DESCRIPTOR 'D1' WITH MAX 20",
         "inner_sql_stmt(alloc_desc_stmt(simple_value_specify(sql_constant('D1')) "
         "simple_value_specify(sql_constant(20))))"},
        {"SQL ALLOCATE DESCRIPTOR : D",
         "inner_sql_stmt(alloc_desc_stmt(simple_value_specify(Identifier_data_use("
         "identifier_header(D)))))"},
        {"SQL DEALLOCATE DESCRIPTOR D1", "inner_sql_stmt(dealloc_desc_stmt(sql_id(D1)))"},
        {"SQL GET DESCRIPTOR 'D1' : N = COUNT",
         "inner_sql_stmt(get_desc_stmt(simple_value_specify(sql_constant('D1')) "
         "desc_get_info(get_info_list(get_info_list_body(get_info(Identifier_data_def("
         "identifier_header(N)) Sql_Id_use(KW323)))))))"},
        {"SQL GET DESCRIPTOR 'D1' VALUE : I : X = DATA , : L = INDICATOR",
         "inner_sql_stmt(get_desc_stmt(simple_value_specify(sql_constant('D1')) "
         "desc_get_info(simple_value_specify(Identifier_data_use(identifier_header(I))) "
         "get_info_list(get_info_list_body("
         "get_info(Identifier_data_def(identifier_header(X)) Sql_Id_use(DATA)) "
         "get_info(Identifier_data_def(identifier_header(L)) Sql_Id_use(INDICATOR)))))))"},
        {"SQL DESCRIBE P1 USING SQL DESCRIPTOR 'D1'",
         "inner_sql_stmt(describe_stmt(describe_stmt_usi(Sql_Stmt_Id_use(P1) "
         "using_desc(simple_value_specify(sql_constant('D1'))))))"},
        {"SQL DESCRIBE INPUT P1 INTO DESCRIPTOR : D",
         "inner_sql_stmt(describe_stmt(KW434 describe_stmt_usi(Sql_Stmt_Id_use(P1) "
         "into_desc(simple_value_specify(Identifier_data_use(identifier_header(D)))))))"},
        // SET DESCRIPTOR: each item's value is a literal or a host variable
        // (read).
        {"SQL SET DESCRIPTOR 'D1' VALUE 1 DATA = : X , LENGTH = 10",
         "inner_sql_stmt(set_desc_stmt(simple_value_specify(sql_constant('D1')) "
         "desc_set_info(simple_value_specify(sql_constant(1)) "
         "set_info_list(set_info_list_body("
         "set_info(Sql_Id_use(DATA) simple_value_specify(Identifier_data_use("
         "identifier_header(X)))) "
         "set_info(Sql_Id_use(LENGTH) simple_value_specify(sql_constant(10))))))))"},
        {"SQL SET SQL DESCRIPTOR : D COUNT = : N",
         "inner_sql_stmt(set_desc_stmt(simple_value_specify(Identifier_data_use("
         "identifier_header(D))) desc_set_info(set_info_list(set_info_list_body("
         "set_info(Sql_Id_use(KW323) simple_value_specify(Identifier_data_use("
         "identifier_header(N)))))))))"},
        // Connections: server, connection and user names are literals, names
        // or host variables.
        {"SQL CONNECT TO 'SRV1' AS : C USER : U",
         "inner_sql_stmt(connect_stmt(sql_server('SRV1') "
         "connection_name(Identifier_data_use(identifier_header(C))) "
         "user_specify(Identifier_data_use(identifier_header(U)))))"},
        {"SQL CONNECT TO : S",
         "inner_sql_stmt(connect_stmt(sql_server(Identifier_data_use("
         "identifier_header(S)))))"},
        {"SQL CONNECT TO DEFAULT", "inner_sql_stmt(connect_stmt)"},
        {"SQL SET CONNECTION 'C1'", "inner_sql_stmt(set_connection_stmt(connection_name('C1')))"},
        {"SQL SET CONNECTION DEFAULT", "inner_sql_stmt(set_connection_stmt)"},
        {"SQL DISCONNECT C1", "inner_sql_stmt(disconnect_stmt(connection_name(C1)))"},
        {"SQL DISCONNECT ALL", "inner_sql_stmt(disconnect_stmt)"},
        {"SQL DISCONNECT CURRENT", "inner_sql_stmt(disconnect_stmt)"},
        {"SQL CONNECT 'SRV1'", "inner_sql_stmt"},
        {"SQL CONNECT TO 'SRV1' AS", "inner_sql_stmt"},
        {"SQL DISCONNECT ALL C1", "inner_sql_stmt"},
        {"SQL SET : X = 1", "inner_sql_stmt"},
        {"SQL SET DESCRIPTOR 'D1' DATA =", "inner_sql_stmt"},
        {"SQL SET DESCRIPTOR 'D1'", "inner_sql_stmt"},
        {"SQL DESCRIBE P1", "inner_sql_stmt"},
        {"SQL GET DESCRIPTOR 'D1' : N =", "inner_sql_stmt"},
        {"SQL ALLOCATE DESCRIPTOR 'D1' WITH 20", "inner_sql_stmt"},
        {"SQL SELECT FROM", "inner_sql_stmt"},
        {"SQL SELECT A INTO : H FROM T WHERE", "inner_sql_stmt"},
        {"SQL INCLUDE SQLCA EXTRA", "inner_sql_stmt"},
        {"CICS SEND", "inner_sql_stmt"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shape(Statement(c.words)), c.shape) << c.words;
}

TEST_F(SqlTreeTest, ConditionShapes) {
    SyntaxNode* s =
        Statement("SQL SELECT A INTO : H FROM T WHERE NOT ( A = 1 AND B IS NULL ) AND C = ?");
    const std::string shape = Shape(s);
    EXPECT_NE(shape.find("where_phrase(KW-167 search_condition(bool_term(bool_factor(KW477 KW720 "
                         "search_condition(bool_term(bool_factor(compare_predicate("),
              std::string::npos)
        << shape;
    EXPECT_NE(
        shape.find("null_predicate(value_expr(term(factor(primary(Column_use(B))))) KW440 KW661)"),
        std::string::npos)
        << shape;
    EXPECT_NE(shape.find("compare_operation(KW693) value_expr(term(factor(primary(KW-172)))))"),
              std::string::npos)
        << shape;
}

}  // namespace
}  // namespace pass3
