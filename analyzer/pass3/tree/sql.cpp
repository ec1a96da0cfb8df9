// The structure of embedded SQL statements. The grammar keeps the words of
// an EXEC SQL (or EXEC DCSQL) ... END-EXEC statement as leaves under its
// inner_sql_stmt node; this recursive-descent parser turns them into the
// statement's nodes (cursor declarations, single-row SELECT, INSERT, UPDATE,
// DELETE, OPEN, CLOSE, FETCH, INCLUDE, declare sections, COMMIT, ROLLBACK,
// the dynamic statements, descriptors and connections, with their query expressions,
// search conditions and value expressions).
// A statement outside these forms, or one it cannot read, keeps an
// inner_sql_stmt node without children; the words are dropped either way.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "pass3/parser.h"
#include "pass3/sqltree.h"

namespace pass3 {

namespace {

// Terminal numbers of the grammar (keywords SQL shares with COBOL carry
// their COBOL numbers, the SQL-only ones are mapped by GrammarTokenOf).
enum : int32_t {
    kAll = 263,
    kAnd = 273,
    kAny = 274,
    kBy = 289,
    kClose = 298,
    kCount = 323,
    kCurrent = 326,
    kDelete = 340,
    kEnd = 365,
    kFor = 411,
    kFrom = 414,
    kGroup = 423,
    kIn = 427,
    kInto = 438,
    kIs = 440,
    kNext = 474,
    kNot = 477,
    kOf = 484,
    kOpen = 488,
    kOr = 490,
    kOrder = 491,
    kSection = 557,
    kSelect = 561,
    kSet = 570,
    kSum = 590,
    kNull = 661,
    kCursor = 667,
    kDcsql = 680,
    kInclude = 681,
    kSql = 682,
    kNumber = 687,
    kString = 688,
    kEq = 693,
    kAdd = 715,
    kSub = 716,
    kMul = 717,
    kDiv = 718,
    kLp = 720,
    kRp = 723,
    kSymbol = 726,
    kPeriod = 729,
    kColon = 731,
    kAs = 752,
    kAsc = 753,
    kAvg = 756,
    kBegin = 757,
    kBetween = 758,
    kCommit = 770,
    kDeclare = 784,
    kDesc = 786,
    kDistinct = 790,
    kEscape = 796,
    kExists = 800,
    kFetch = 802,
    kHaving = 810,
    kIndicator = 813,
    kInsert = 815,
    kLike = 823,
    kMax = 826,
    kMin = 827,
    kRollback = 855,
    kSome = 863,
    kUnion = 884,
    kUpdate = 886,
    kValues = 888,
    kWhere = 892,
    kWork = 893,
    kComma = 896,
    kQuestion = 897,
    kTable = 594,
    kContinue = 318,
    kGo = 420,
    kTo = 605,
    kGoto = 808,
    kFound = 806,
    kSqlError = 870,
    kWhenever = 891,
    kPrepare = 847,
    kExecute = 799,
    kImmediate = 812,
    kUsing = 622,
    kValue = 623,
    kWith = 626,
    kGet = 417,
    kInput = 434,
    kOutput = 493,
    kAllocate = 751,
    kDeallocate = 781,
    kDescribe = 787,
    kDescriptor = 788,
    kConnect = 314,
    kDisconnect = 351,
    kConnection = 898,
    kDefault = 785,
    kUser = 887,
};

struct Failed {};

class SqlParser {
  public:
    explicit SqlParser(std::vector<SyntaxNode*> words) : w_(std::move(words)) {}

    // The statement node, or none for a statement outside the forms read.
    // It starts on the line of its leading keyword, which it keeps no node
    // of: a statement whose next word stands on a later line is still at
    // the line of its EXEC SQL SELECT, DELETE, ...
    SyntaxNode* Statement() {
        const SyntaxNode* lead = at_ < w_.size() ? w_[at_] : nullptr;
        SyntaxNode* n = Body();
        if (n && lead && n->lastLine != 0 && lead->firstLine < n->firstLine)
            n->firstLine = lead->firstLine;
        return n;
    }

  private:
    SyntaxNode* Body() {
        switch (Code()) {
            case kInclude: {
                Take();
                SyntaxNode* name = Name(N_Include_name);
                return Done(Node(N_include_stmt, {name}));
            }
            case kBegin:
            case kEnd: {
                const bool begin = Code() == kBegin;
                Take();
                if (Code() != kDeclare) return nullptr;
                Take();
                Expect(kSection);
                return Done(Node(begin ? N_begin_sql_decl : N_end_sql_decl, {}));
            }
            case kCommit:
            case kRollback: {
                const uint32_t id = Code() == kCommit ? N_commit_stmt : N_rollback_stmt;
                Take();
                if (Code() == kWork) Take();
                return Done(Node(id, {}));
            }
            case kDeclare:
                return CursorDeclaration();
            case kSelect:
                return SingleRowSelect();
            case kInsert:
                return Insert();
            case kUpdate:
                return Update();
            case kDelete:
                return Delete();
            case kOpen:
            case kClose: {
                const uint32_t id = Code() == kOpen ? N_open_stmt : N_close_stmt;
                Take();
                SyntaxNode* cursor = Name(N_Cursor_use);
                return Done(Node(id, {cursor}));
            }
            case kFetch:
                return Fetch();
            case kWhenever:
                return Whenever();
            case kPrepare:
            case kExecute:
                return DynamicStatement();
            case kAllocate:
            case kDeallocate:
            case kGet:
                return DescriptorStatement();
            case kDescribe:
                return Describe();
            case kSet:
                return SetStatement();
            case kConnect:
                return Connect();
            case kDisconnect:
                return Disconnect();
            default:
                return nullptr;
        }
    }

    int32_t CodeAt(size_t i) const {
        if (i >= w_.size()) return 0;
        SyntaxNode* n = w_[i];
        if (n->category == kItem) return kSymbol;
        if (n->category == kInt) return kNumber;
        if (n->category == kChar) return kString;
        if (n->category == kKeyword) return GrammarTokenOf(n->GetKeywordId());
        return -1;
    }
    int32_t Code() const { return CodeAt(at_); }
    SyntaxNode* Take() {
        if (at_ >= w_.size()) throw Failed{};
        return w_[at_++];
    }
    SyntaxNode* Expect(int32_t code) {
        if (Code() != code) throw Failed{};
        return Take();
    }
    bool Accept(int32_t code) {
        if (Code() != code) return false;
        Take();
        return true;
    }
    SyntaxNode* Done(SyntaxNode* n) {
        if (at_ != w_.size()) throw Failed{};
        return n;
    }

    // The '*' that stands for every column: a node of its own on the star's lines.
    SyntaxNode* AllColumns() {
        const SyntaxNode* star = Take();
        return SyntaxNode::NewInner(N_all_column, LineSpan{star->firstLine, star->lastLine});
    }
    // A node over the children (null children left out), spanning them.
    static SyntaxNode* Node(uint32_t id, std::initializer_list<SyntaxNode*> children) {
        std::vector<SyntaxNode*> list(children);
        return NodeOf(id, list);
    }
    static SyntaxNode* NodeOf(uint32_t id, const std::vector<SyntaxNode*>& children) {
        LineSpan span{0, 0};
        bool first = true;
        for (SyntaxNode* c : children) {
            if (!c) continue;
            if (first || c->firstLine < span.first) span.first = c->firstLine;
            if (first || c->lastLine > span.last) span.last = c->lastLine;
            first = false;
        }
        SyntaxNode* n = SyntaxNode::NewInner(id, span);
        for (SyntaxNode* c : children)
            if (c) {
                c->next = nullptr;
                n->AppendChild(c);
            }
        return n;
    }

    // A node holding one name leaf.
    SyntaxNode* Name(uint32_t id) {
        if (Code() != kSymbol) throw Failed{};
        return Node(id, {Take()});
    }
    // A table name: T, or S.T (a qualified_name with the schema).
    SyntaxNode* TableName(uint32_t tableId) {
        if (Code() != kSymbol) throw Failed{};
        if (CodeAt(at_ + 1) == kPeriod && CodeAt(at_ + 2) == kSymbol) {
            SyntaxNode* schema = Name(N_Schema_use);
            Take();
            SyntaxNode* table = Name(tableId);
            return Node(N_qualified_name, {schema, table});
        }
        return Name(tableId);
    }
    // A host variable ":H" as an Identifier_data_use over its name.
    SyntaxNode* HostVariable() {
        Expect(kColon);
        if (Code() != kSymbol) throw Failed{};
        SyntaxNode* leaf = Take();
        return Node(N_Identifier_data_use, {Node(N_identifier_header, {leaf})});
    }
    // The host variable and, when written, its indicator variable.
    std::vector<SyntaxNode*> HostWithIndicator() {
        std::vector<SyntaxNode*> out{HostVariable()};
        if (Code() == kIndicator && CodeAt(at_ + 1) == kColon) {
            out.push_back(Take());
            out.push_back(HostVariable());
        } else if (Code() == kColon) {
            out.push_back(HostVariable());
        }
        return out;
    }
    // INTO targets: each a host_id (indicator variables are read and not
    // kept).
    SyntaxNode* Targets() {
        std::vector<SyntaxNode*> targets;
        do {
            std::vector<SyntaxNode*> host = HostWithIndicator();
            targets.push_back(Node(N_host_id, {host[0]}));
        } while (Accept(kComma));
        return NodeOf(N_Identifiers_data_def, targets);
    }

    // ---- statements ----

    SyntaxNode* CursorDeclaration() {
        Take();
        if (CodeAt(at_ + 1) != kCursor) return TableDeclaration();
        SyntaxNode* name = Name(N_Cursor_decl);
        Expect(kCursor);
        Expect(kFor);
        SyntaxNode* query = QueryExpression();
        SyntaxNode* order = nullptr;
        if (Accept(kOrder)) {
            Expect(kBy);
            order = SortList();
        }
        return Done(Node(N_cursor_decl_stmt, {name, Node(N_cursor_specify, {query, order})}));
    }
    // DECLARE table [[AS] correlation], ... TABLE word schema: the tables
    // of a schema with their correlation names.
    SyntaxNode* TableDeclaration() {
        std::vector<SyntaxNode*> tables;
        do {
            SyntaxNode* table = Name(N_Table_use);
            Accept(kAs);
            SyntaxNode* correlation = Code() == kSymbol ? Name(N_Table_Refer_decl) : nullptr;
            tables.push_back(Node(N_table_specify, {table, correlation}));
        } while (Accept(kComma));
        Expect(kTable);
        if (Code() == kSymbol || Code() <= 0) throw Failed{};
        Take();
        SyntaxNode* schema = Name(N_Schema_use);
        return Done(Node(N_table_decl_stmt, {NodeOf(N_table_specify_list, tables), schema}));
    }
    SyntaxNode* SortList() {
        std::vector<SyntaxNode*> keys;
        do {
            SyntaxNode* key =
                Code() == kNumber ? Take() : Node(N_column_specify, {ColumnReference()});
            SyntaxNode* direction = Code() == kAsc || Code() == kDesc ? Take() : nullptr;
            keys.push_back(Node(N_sort_specify, {key, direction}));
        } while (Accept(kComma));
        return NodeOf(N_sort_specify_list, keys);
    }
    SyntaxNode* SingleRowSelect() {
        Take();
        SyntaxNode* quantifier = Code() == kAll || Code() == kDistinct ? Take() : nullptr;
        SyntaxNode* list = SelectList();
        Expect(kInto);
        SyntaxNode* into = Node(N_into_def, {Targets()});
        SyntaxNode* table = TableExpression();
        return Done(Node(N_line_select_stmt, {quantifier, list, into, table}));
    }
    SyntaxNode* Insert() {
        Take();
        Expect(kInto);
        SyntaxNode* table = TableName(N_Table_Names_def);
        SyntaxNode* columns = nullptr;
        if (Code() == kLp && CodeAt(at_ + 1) == kSymbol) {
            Take();
            std::vector<SyntaxNode*> names;
            do names.push_back(Name(N_Column_use));
            while (Accept(kComma));
            Expect(kRp);
            columns = NodeOf(N_insert_column_list, names);
        }
        SyntaxNode* source;
        if (Accept(kValues)) {
            Expect(kLp);
            std::vector<SyntaxNode*> values;
            do values.push_back(InsertValue());
            while (Accept(kComma));
            Expect(kRp);
            source = NodeOf(N_insert_value_list, values);
        } else {
            source = SelectBlock();
        }
        return Done(Node(N_insert_stmt, {table, columns, source}));
    }
    SyntaxNode* InsertValue() {
        if (Code() != kNull) return SimpleValue();
        Take();
        return Node(N_null_value, {});
    }
    SyntaxNode* Update() {
        Take();
        SyntaxNode* table = TableName(N_Table_Names_def);
        Expect(kSet);
        std::vector<SyntaxNode*> clauses;
        do {
            SyntaxNode* column = Name(N_Column_use);
            Expect(kEq);
            SyntaxNode* value = Code() == kNull ? Take() : ValueExpression();
            clauses.push_back(Node(N_set_clause, {column, value}));
        } while (Accept(kComma));
        return Done(Node(N_update_stmt, {table, NodeOf(N_set_clause_list, clauses), WhereTail()}));
    }
    SyntaxNode* Delete() {
        Take();
        Expect(kFrom);
        SyntaxNode* table = TableName(N_Table_Names_def);
        return Done(Node(N_delete_stmt, {table, WhereTail()}));
    }
    // WHERE CURRENT OF cursor (a Cursor_use), WHERE condition, or nothing.
    SyntaxNode* WhereTail() {
        if (!Accept(kWhere)) return nullptr;
        if (Code() == kCurrent && CodeAt(at_ + 1) == kOf) {
            Take();
            Take();
            return Name(N_Cursor_use);
        }
        return SearchCondition();
    }
    SyntaxNode* Fetch() {
        Take();
        if (Code() == kNext) Take();
        if (Code() == kFrom) Take();
        SyntaxNode* cursor = Name(N_Cursor_use);
        Expect(kInto);
        return Done(Node(N_fetch_stmt, {cursor, Targets()}));
    }

    // WHENEVER SQLERROR | NOT FOUND | condition name, then CONTINUE or
    // GO TO / GOTO a paragraph (a statement that names the label).
    SyntaxNode* Whenever() {
        Take();
        SyntaxNode* condition;
        if (Code() == kNot && CodeAt(at_ + 1) == kFound) {
            Take();
            Take();
            condition = Node(N_not_found, {});
        } else if (Code() == kSqlError || Code() == kSymbol) {
            condition = Take();
        } else {
            throw Failed{};
        }
        SyntaxNode* action;
        if (Accept(kContinue)) {
            action = Node(N_continue_stmt, {});
        } else {
            if (Accept(kGo))
                Expect(kTo);
            else
                Expect(kGoto);
            Accept(kColon);
            SyntaxNode* label;
            if (Code() == kNumber)
                label = Node(N_Go_to_sentence_label, {Take()});
            else if (Code() == kSymbol)
                label = Node(N_Go_to_sentence_label, {Node(N_identifier_header, {Take()})});
            else
                throw Failed{};
            action = Node(N_go_to_stmt, {label});
        }
        return Done(Node(N_inner_exception_dec, {condition, action}));
    }

    // PREPARE name FROM :host, EXECUTE IMMEDIATE :host, EXECUTE name
    // [INTO :host, ... | INTO SQL DESCRIPTOR d] [USING :host, ... | USING SQL
    // DESCRIPTOR d].
    SyntaxNode* DynamicStatement() {
        const bool prepare = Code() == kPrepare;
        Take();
        if (prepare) {
            SyntaxNode* name = Name(N_Sql_Stmt_Id_def);
            Expect(kFrom);
            return Done(Node(N_prepare_stmt, {name, HostVariable()}));
        }
        if (Accept(kImmediate)) return Done(Node(N_exec_immd_stmt, {HostVariable()}));
        SyntaxNode* name = Name(N_Sql_Stmt_Id_use);
        SyntaxNode* intoClause = nullptr;
        if (Accept(kInto)) {
            SyntaxNode* into = DescriptorClause(N_into_desc);
            if (!into) into = Node(N_into_parameter, {Targets()});
            intoClause = Node(N_into_clause, {into});
        }
        SyntaxNode* usingClause = nullptr;
        if (Accept(kUsing)) {
            SyntaxNode* used = DescriptorClause(N_using_desc);
            if (!used) {
                std::vector<SyntaxNode*> hosts;
                do {
                    SyntaxNode* host = HostVariable();
                    host->id = N_identifier;
                    hosts.push_back(host);
                } while (Accept(kComma));
                used = Node(N_using_parameter, {NodeOf(N_Identifiers_data_use, hosts)});
            }
            usingClause = Node(N_using_clause, {used});
        }
        return Done(Node(N_exec_stmt, {name, intoClause, usingClause}));
    }

    // After INTO or USING: "SQL DESCRIPTOR d" (or "DESCRIPTOR d") as a node
    // of the given id over the descriptor name; none when no descriptor
    // follows.
    SyntaxNode* DescriptorClause(uint32_t id) {
        if (Code() == kSql && CodeAt(at_ + 1) == kDescriptor)
            Take();
        else if (Code() != kDescriptor)
            return nullptr;
        Take();
        return Node(id, {DescriptorName()});
    }
    // A descriptor name or count: a host variable (read), a literal or a
    // name.
    SyntaxNode* DescriptorName() {
        if (Code() == kColon) return Node(N_simple_value_specify, {HostVariable()});
        if (Code() == kNumber || Code() == kString)
            return Node(N_simple_value_specify, {Constant()});
        return Name(N_sql_id);
    }

    // ALLOCATE DESCRIPTOR d [WITH MAX n], DEALLOCATE DESCRIPTOR d and
    // GET DESCRIPTOR d [VALUE n] :host = item, ...
    SyntaxNode* DescriptorStatement() {
        const int32_t verb = Code();
        Take();
        if (Code() == kSql) Take();
        Expect(kDescriptor);
        SyntaxNode* name = DescriptorName();
        if (verb == kAllocate) {
            SyntaxNode* count = nullptr;
            if (Accept(kWith)) {
                Expect(kMax);
                count = DescriptorName();
            }
            return Done(Node(N_alloc_desc_stmt, {name, count}));
        }
        if (verb == kDeallocate) return Done(Node(N_dealloc_desc_stmt, {name}));
        SyntaxNode* value = Accept(kValue) ? DescriptorName() : nullptr;
        std::vector<SyntaxNode*> items;
        do {
            SyntaxNode* target = HostVariable();
            target->id = N_Identifier_data_def;
            Expect(kEq);
            if (Code() == kComma || Code() <= 0) throw Failed{};
            items.push_back(Node(N_get_info, {target, Node(N_Sql_Id_use, {Take()})}));
        } while (Accept(kComma));
        SyntaxNode* list = Node(N_get_info_list, {NodeOf(N_get_info_list_body, items)});
        return Done(Node(N_get_desc_stmt, {name, Node(N_desc_get_info, {value, list})}));
    }

    // SET [SQL] DESCRIPTOR d [VALUE n] item = value, ... and SET CONNECTION
    // name | DEFAULT; another SET is not read.
    SyntaxNode* SetStatement() {
        Take();
        if (Accept(kConnection)) {
            if (Accept(kDefault)) return Done(Node(N_set_connection_stmt, {}));
            return Done(Node(N_set_connection_stmt, {ConnectionPart(N_connection_name)}));
        }
        if (Code() == kSql && CodeAt(at_ + 1) == kDescriptor) Take();
        if (!Accept(kDescriptor)) return nullptr;
        SyntaxNode* name = DescriptorName();
        SyntaxNode* value = Accept(kValue) ? DescriptorName() : nullptr;
        std::vector<SyntaxNode*> items;
        do {
            if (Code() <= 0 || Code() == kComma) throw Failed{};
            SyntaxNode* item = Node(N_Sql_Id_use, {Take()});
            Expect(kEq);
            items.push_back(Node(N_set_info, {item, DescriptorName()}));
        } while (Accept(kComma));
        SyntaxNode* list = Node(N_set_info_list, {NodeOf(N_set_info_list_body, items)});
        return Done(Node(N_set_desc_stmt, {name, Node(N_desc_set_info, {value, list})}));
    }

    // A server, connection or user name: a host variable (read) under the
    // node of the given id, or the literal or name itself.
    SyntaxNode* ConnectionPart(uint32_t id) {
        if (Code() == kColon) return Node(id, {HostVariable()});
        if (Code() == kString || Code() == kSymbol) return Node(id, {Take()});
        throw Failed{};
    }

    // CONNECT TO server [AS connection [USER user]] and CONNECT TO DEFAULT.
    SyntaxNode* Connect() {
        Take();
        Expect(kTo);
        if (Accept(kDefault)) return Done(Node(N_connect_stmt, {}));
        SyntaxNode* server = ConnectionPart(N_sql_server);
        SyntaxNode* connection = nullptr;
        SyntaxNode* user = nullptr;
        if (Accept(kAs)) {
            connection = ConnectionPart(N_connection_name);
            if (Accept(kUser)) user = ConnectionPart(N_user_specify);
        }
        return Done(Node(N_connect_stmt, {server, connection, user}));
    }

    // DISCONNECT connection, or DISCONNECT ALL | DEFAULT | CURRENT.
    SyntaxNode* Disconnect() {
        Take();
        if (Code() == kAll || Code() == kDefault || Code() == kCurrent) {
            Take();
            return Done(Node(N_disconnect_stmt, {}));
        }
        return Done(Node(N_disconnect_stmt, {ConnectionPart(N_connection_name)}));
    }

    // DESCRIBE [INPUT | OUTPUT] name USING | INTO SQL DESCRIPTOR d.
    SyntaxNode* Describe() {
        Take();
        SyntaxNode* kind = Code() == kInput || Code() == kOutput ? Take() : nullptr;
        SyntaxNode* name = Name(N_Sql_Stmt_Id_use);
        SyntaxNode* descriptor = nullptr;
        if (Accept(kUsing))
            descriptor = DescriptorClause(N_using_desc);
        else if (Accept(kInto))
            descriptor = DescriptorClause(N_into_desc);
        if (!descriptor) throw Failed{};
        return Done(Node(N_describe_stmt, {kind, Node(N_describe_stmt_usi, {name, descriptor})}));
    }

    // ---- queries ----

    SyntaxNode* QueryExpression() {
        std::vector<SyntaxNode*> parts{QueryTerm()};
        while (Code() == kUnion) {
            parts.push_back(Take());
            if (Code() == kAll) parts.push_back(Take());
            parts.push_back(QueryTerm());
        }
        return NodeOf(N_inquire_exp, parts);
    }
    SyntaxNode* QueryTerm() {
        if (Code() == kLp) {
            Take();
            SyntaxNode* inner = QueryExpression();
            Expect(kRp);
            return inner;
        }
        return SelectBlock();
    }
    SyntaxNode* SelectBlock() {
        Expect(kSelect);
        SyntaxNode* quantifier = Code() == kAll || Code() == kDistinct ? Take() : nullptr;
        SyntaxNode* list = SelectList();
        return Node(N_inquire_specify, {quantifier, list, TableExpression()});
    }
    SyntaxNode* SelectList() {
        if (Code() == kMul) {
            return Node(N_select_list, {AllColumns()});
        }
        std::vector<SyntaxNode*> entries;
        do entries.push_back(SelectEntry(N_sub_select_list));
        while (Accept(kComma));
        return Node(N_select_list, {NodeOf(N_sub_select_list_list, entries)});
    }
    // T.*, S.T.*, or an expression with an optional AS name.
    SyntaxNode* SelectEntry(uint32_t id) {
        if (Code() == kMul) {
            return Node(id, {AllColumns()});
        }
        if (Code() == kSymbol && CodeAt(at_ + 1) == kPeriod && CodeAt(at_ + 2) == kMul) {
            SyntaxNode* table = Name(N_Table_Names_use);
            Take();
            return Node(id, {table, AllColumns()});
        }
        if (Code() == kSymbol && CodeAt(at_ + 1) == kPeriod && CodeAt(at_ + 2) == kSymbol &&
            CodeAt(at_ + 3) == kPeriod && CodeAt(at_ + 4) == kMul) {
            SyntaxNode* table = TableName(N_Table_Names_use);
            Take();
            return Node(id, {table, AllColumns()});
        }
        SyntaxNode* value = ValueExpression();
        SyntaxNode* alias = nullptr;
        if (Accept(kAs)) alias = Name(N_Column_use);
        return Node(id, {value, alias});
    }
    SyntaxNode* TableExpression() {
        Expect(kFrom);
        std::vector<SyntaxNode*> refs;
        do refs.push_back(TableReference());
        while (Accept(kComma));
        SyntaxNode* from = Node(N_from_phrase, {NodeOf(N_table_refer_list, refs)});
        SyntaxNode* where = nullptr;
        if (Code() == kWhere) {
            SyntaxNode* keyword = Take();
            where = Node(N_where_phrase, {keyword, SearchCondition()});
        }
        SyntaxNode* groupBy = nullptr;
        if (Code() == kGroup && CodeAt(at_ + 1) == kBy) {
            SyntaxNode* group = Take();
            SyntaxNode* by = Take();
            std::vector<SyntaxNode*> columns;
            do columns.push_back(Node(N_column_specify, {ColumnReference()}));
            while (Accept(kComma));
            groupBy = Node(N_group_by_phrase, {group, by, NodeOf(N_column_specify_list, columns)});
        }
        SyntaxNode* having = nullptr;
        if (Code() == kHaving) {
            SyntaxNode* keyword = Take();
            having = Node(N_having_phrase, {keyword, SearchCondition()});
        }
        SyntaxNode* group =
            groupBy || having ? Node(N_group_start_phrase, {groupBy, having}) : nullptr;
        SyntaxNode* start = where || group ? Node(N_where_start_phrase, {where, group}) : nullptr;
        return Node(N_table_expr, {from, start});
    }
    SyntaxNode* TableReference() {
        SyntaxNode* table = TableName(N_Table_Names_use);
        SyntaxNode* as = Code() == kAs ? Take() : nullptr;
        SyntaxNode* correlation = nullptr;
        if (as || Code() == kSymbol) correlation = Name(N_Correlation_decl);
        return Node(N_table_refer, {table, as, correlation});
    }
    // C, T.C or S.T.C.
    SyntaxNode* ColumnReference() {
        if (Code() != kSymbol) throw Failed{};
        if (CodeAt(at_ + 1) != kPeriod || CodeAt(at_ + 2) != kSymbol) return Name(N_Column_use);
        if (CodeAt(at_ + 3) == kPeriod && CodeAt(at_ + 4) == kSymbol) {
            SyntaxNode* table = TableName(N_Table_Names_use);
            Take();
            return Node(N_qualified_column, {table, Name(N_Column_use)});
        }
        SyntaxNode* table = Name(N_Table_Names_use);
        Take();
        return Node(N_qualified_column, {table, Name(N_Column_use)});
    }

    // ---- conditions ----

    SyntaxNode* SearchCondition() {
        std::vector<SyntaxNode*> terms{BoolTerm()};
        while (Accept(kOr)) terms.push_back(BoolTerm());
        return NodeOf(N_search_condition, terms);
    }
    SyntaxNode* BoolTerm() {
        std::vector<SyntaxNode*> factors{BoolFactor()};
        while (Accept(kAnd)) factors.push_back(BoolFactor());
        return NodeOf(N_bool_term, factors);
    }
    SyntaxNode* BoolFactor() {
        SyntaxNode* negation = Code() == kNot ? Take() : nullptr;
        if (Code() == kLp && ParenthesizedCondition()) {
            SyntaxNode* lp = Take();
            SyntaxNode* inner = SearchCondition();
            SyntaxNode* rp = Expect(kRp);
            return Node(N_bool_factor, {negation, lp, inner, rp});
        }
        return Node(N_bool_factor, {negation, Predicate()});
    }
    // Whether the parenthesis at the current word opens a condition (it
    // holds a comparison word or a logical operator at its own level)
    // rather than an expression or a subquery.
    bool ParenthesizedCondition() const {
        int depth = 0;
        for (size_t i = at_; i < w_.size(); ++i) {
            const int32_t c = CodeAt(i);
            if (c == kLp) {
                ++depth;
                if (depth == 1 && CodeAt(i + 1) == kSelect) return false;
            } else if (c == kRp) {
                if (--depth == 0) return false;
            } else if (depth == 1 && IsConditionWord(c)) {
                return true;
            }
        }
        return false;
    }
    static bool IsConditionWord(int32_t c) {
        return (c >= 690 && c <= 697) || c == kAnd || c == kOr || c == kNot || c == kIs ||
               c == kLike || c == kBetween || c == kIn || c == kExists;
    }
    SyntaxNode* Predicate() {
        if (Code() == kExists) {
            SyntaxNode* keyword = Take();
            return Node(N_exists_predicate, {keyword, Subquery()});
        }
        SyntaxNode* left = ValueExpression();
        const int32_t c = Code();
        if (c >= 690 && c <= 697) {
            SyntaxNode* op = Node(N_compare_operation, {Take()});
            if (Code() == kAny || Code() == kAll || Code() == kSome) {
                SyntaxNode* quantifier = Take();
                return Node(N_limited_predicate, {left, op, quantifier, Subquery()});
            }
            SyntaxNode* right =
                Code() == kLp && CodeAt(at_ + 1) == kSelect ? Subquery() : ValueExpression();
            return Node(N_compare_predicate, {left, op, right});
        }
        if (c == kIs) {
            SyntaxNode* is = Take();
            SyntaxNode* negation = Code() == kNot ? Take() : nullptr;
            return Node(N_null_predicate, {left, is, negation, Expect(kNull)});
        }
        SyntaxNode* negation = c == kNot ? Take() : nullptr;
        if (Code() == kLike) {
            SyntaxNode* like = Take();
            SyntaxNode* pattern = SimpleValue();
            SyntaxNode* escape = Code() == kEscape ? Take() : nullptr;
            SyntaxNode* escaped = escape ? SimpleValue() : nullptr;
            return Node(N_like_predicate, {left, negation, like, pattern, escape, escaped});
        }
        if (Code() == kBetween) {
            SyntaxNode* between = Take();
            SyntaxNode* low = ValueExpression();
            SyntaxNode* conjunction = Expect(kAnd);
            return Node(N_between_predicate,
                        {left, negation, between, low, conjunction, ValueExpression()});
        }
        if (Code() == kIn) {
            SyntaxNode* in = Take();
            if (Code() == kLp && CodeAt(at_ + 1) == kSelect)
                return Node(N_in_predicate, {left, negation, in, Subquery()});
            SyntaxNode* lp = Expect(kLp);
            std::vector<SyntaxNode*> values;
            do values.push_back(SimpleValue());
            while (Accept(kComma));
            SyntaxNode* rp = Expect(kRp);
            return Node(N_in_predicate,
                        {left, negation, in, lp, NodeOf(N_limited_value_list, values), rp});
        }
        throw Failed{};
    }
    // ( SELECT [ALL|DISTINCT] item table-expression )
    SyntaxNode* Subquery() {
        SyntaxNode* lp = Expect(kLp);
        SyntaxNode* select = Expect(kSelect);
        SyntaxNode* quantifier = Code() == kAll || Code() == kDistinct ? Take() : nullptr;
        SyntaxNode* item;
        if (Code() == kMul) {
            item = Node(N_result_specify, {AllColumns()});
        } else {
            item = SelectEntry(N_result_specify);
            if (Code() == kComma) {
                // Several items: a select list whose children are the items.
                item->id = N_sub_select_list;
                std::vector<SyntaxNode*> items{item};
                while (Accept(kComma)) items.push_back(SelectEntry(N_sub_select_list));
                item = NodeOf(N_select_list, items);
            }
        }
        SyntaxNode* table = TableExpression();
        SyntaxNode* rp = Expect(kRp);
        return Node(N_sub_inquire, {lp, select, quantifier, item, table, rp});
    }

    // ---- values ----

    SyntaxNode* SimpleValue() {
        if (Code() == kQuestion) return Node(N_value_specify, {Take()});
        if (Code() == kColon) return NodeOf(N_value_specify, HostWithIndicator());
        return Node(N_value_specify, {Constant()});
    }
    SyntaxNode* Constant() {
        if (Code() == kNumber || Code() == kString) return Node(N_sql_constant, {Take()});
        throw Failed{};
    }
    SyntaxNode* ValueExpression() {
        std::vector<SyntaxNode*> parts{Term()};
        while (Code() == kAdd || Code() == kSub) {
            parts.push_back(Take());
            parts.push_back(Term());
        }
        return NodeOf(N_value_expr, parts);
    }
    SyntaxNode* Term() {
        std::vector<SyntaxNode*> parts{Factor()};
        while (Code() == kMul || Code() == kDiv) {
            parts.push_back(Take());
            parts.push_back(Factor());
        }
        return NodeOf(N_term, parts);
    }
    SyntaxNode* Factor() {
        SyntaxNode* sign = Code() == kAdd || Code() == kSub ? Take() : nullptr;
        return Node(N_factor, {sign, Primary()});
    }
    SyntaxNode* Primary() {
        switch (Code()) {
            case kQuestion:
                return Node(N_primary, {Take()});
            case kColon:
                return NodeOf(N_primary, HostWithIndicator());
            case kNumber:
            case kString:
                return Node(N_primary, {Constant()});
            case kLp: {
                SyntaxNode* lp = Take();
                SyntaxNode* inner = ValueExpression();
                return Node(N_primary, {lp, inner, Expect(kRp)});
            }
            case kCount:
            case kSum:
            case kAvg:
            case kMax:
            case kMin:
                return Node(N_primary, {Aggregate()});
            case kSymbol:
                return Node(N_primary, {ColumnReference()});
            default:
                throw Failed{};
        }
    }
    SyntaxNode* Aggregate() {
        SyntaxNode* function = Take();
        if (function->GetKeywordId() == kCount && Code() == kLp && CodeAt(at_ + 1) == kMul) {
            // COUNT(*): the star stays a keyword leaf of its own.
            SyntaxNode* lp = Take();
            SyntaxNode* star = Take();
            return Node(N_aggregate_func_specify, {function, lp, star, Expect(kRp)});
        }
        SyntaxNode* lp = Expect(kLp);
        SyntaxNode* quantifier = Code() == kAll || Code() == kDistinct ? Take() : nullptr;
        SyntaxNode* argument = ValueExpression();
        SyntaxNode* rp = Expect(kRp);
        return Node(N_aggregate_func_specify,
                    {function, Node(N_aggregate_func_tailer, {lp, quantifier, argument, rp})});
    }

    std::vector<SyntaxNode*> w_;
    size_t at_ = 0;
};

}  // namespace

void StructureSqlStatement(SyntaxNode* statement) {
    if (!statement || (statement->id != N_inner_sql_stmt && statement->id != N_inner_dcsql_stmt))
        return;
    SyntaxNode* first = statement->FirstChild();
    if (!first || !first->IsLeaf()) return;  // already structured, or empty
    std::vector<SyntaxNode*> words;
    for (SyntaxNode* c = first; c; c = c->next) words.push_back(c);
    const int32_t head =
        words[0]->category == kKeyword ? GrammarTokenOf(words[0]->GetKeywordId()) : 0;
    if (head == kDcsql) statement->id = N_inner_dcsql_stmt;
    words.erase(words.begin());
    statement->payload = nullptr;
    statement->category = 0;
    SyntaxNode* body = nullptr;
    if (head != kSql && head != kDcsql) {
        body = nullptr;  // EXEC of another language: nothing is kept
    } else if (!words.empty()) {
        try {
            body = SqlParser(words).Statement();
        } catch (const Failed&) {
            body = nullptr;
        }
    } else {
        body = SyntaxNode::NewInner(N_null_stmt, statement->GetPosition());
    }
    if (body) {
        body->next = nullptr;
        statement->AppendChild(body);
    }
}

void StructureSql(SyntaxNode* node) {
    for (SyntaxNode* n = node; n; n = n->next) {
        if (n->IsLeaf()) continue;
        if (n->id == N_inner_sql_stmt || n->id == N_inner_dcsql_stmt) {
            StructureSqlStatement(n);
            continue;
        }
        StructureSql(n->FirstChild());
    }
}

}  // namespace pass3
