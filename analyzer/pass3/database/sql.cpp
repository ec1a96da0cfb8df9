// The embedded-SQL objects of a program: the schemas, tables, columns and
// cursors its EXEC SQL statements name, each with the statements that use,
// define or declare it. Built while the statement analysis walks the
// program; read by the embedded-SQL queries.
#include <cstring>
#include <vector>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

namespace {

// Records which schemas, tables, columns and cursors the embedded SQL names, and which statements
// touch them. AnalyzeSqlNode handles one node according to its role, finds or creates the objects
// in the program's database and adds use records to them. Tables hang below schemas, and columns
// and cursors below tables, so an unqualified table name can be resolved only after its table has
// been entered. The shared g_currentSql holds the statement that uses are credited to; it lasts
// from call to call and must be reset before another module's tree is analysed. New objects start
// as raw allocator memory, which the code expects to be zeroed.
template <typename T>
T* New() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

// The SQL statement being analysed; kept between statements and programs.
SyntaxNode* g_currentSql = nullptr;

// Null equals nothing, not even null, so a table without a correlation name cannot be hit by a
// missing name.
bool Same(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// Gives -1 for null, for a leaf and for an id without a role, and leaves `use` untouched in those
// cases.
int32_t RoleOf(SyntaxNode* n, int32_t* use) {
    int32_t role = -1, u = 0;
    if (n && !n->IsLeaf() && NodeRoleOf(n->id, &role, &u)) {
        if (use) *use = u;
        return role;
    }
    return -1;
}

// Needed beside RowUse, whose 0 may mean either no row or a row with use 0.
bool HasRow(SyntaxNode* n) {
    int32_t role = -1, use = 0;
    return n && !n->IsLeaf() && NodeRoleOf(n->id, &role, &use);
}

int32_t RowUse(SyntaxNode* n) {
    int32_t role = -1, use = 0;
    if (n && !n->IsLeaf()) NodeRoleOf(n->id, &role, &use);
    return use;
}

// Compares exact spelling and returns the first match in list order.
template <typename T>
T* FindNamed(const ObjectList& list, const char* name) {
    for (ObjectCell* c = list.first; c; c = c->next)
        if (Same(static_cast<T*>(c->element)->name, name)) return static_cast<T*>(c->element);
    return nullptr;
}

// A pre-order walk below `start` that the visitor prunes by returning false.
template <typename Visit>
void Below(SyntaxNode* start, Visit&& visit) {
    // A false from the visitor skips the children of that node but not its siblings. A visitor
    // that wants to end the whole walk has to keep a flag and test it first.
    for (SyntaxNode* c = start ? start->FirstChild() : nullptr; c; c = c->next)
        if (!c->IsLeaf() && visit(c)) Below(c, visit);
}

SyntaxNode* FirstBelow(SyntaxNode* node, uint32_t id) {
    SyntaxNode* found = nullptr;
    Below(node, [&](SyntaxNode* n) {
        // The flag test that ends the walk: later siblings are still offered after a hit, and
        // without it a later node would replace the first one.
        if (found) return false;
        if (n->id == id) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

// Finds or creates the schema and credits its use to the current statement, with the kind taken
// from the node's role row. Without a current statement the schema is still entered, but gets no
// use.
SqlSchema* SchemaOf(ProgramDatabase* db, SyntaxNode* node) {
    const char* name = SqlFirstLeafName(node);
    if (!name) return nullptr;
    SqlSchema* schema = db->GetOrAddSqlSchema(name);
    if (HasRow(node) && g_currentSql) schema->AddUse(g_currentSql, RowUse(node));
    return schema;
}

// One correlation name comes from the table's declaration and the second from a table reference,
// and either may stand for the table.
bool MatchesCorrelation(const SqlTable* t, const char* name) {
    return Same(t->correlation, name) || Same(t->secondCorrelation, name);
}

// Does not look for an existing table, so callers search first. The name pointers are stored
// without copying and must live as long as the table.
SqlTable* NewTable(SqlSchema* schema, const char* name, const char* correlation) {
    auto* t = New<SqlTable>();
    t->name = name;
    t->schema = schema;
    t->correlation = correlation;
    schema->tables.Append(t);
    return t;
}

// Tries the table name, then the correlation names within this schema, and creates the table if
// both fail.
SqlTable* TableOf(SyntaxNode* node, SqlSchema* schema) {
    const char* name = SqlFirstLeafName(node);
    if (!name || !schema) return nullptr;
    if (SqlTable* t = schema->FindTable(name)) return t;
    for (ObjectCell* c = schema->tables.first; c; c = c->next)
        if (MatchesCorrelation(static_cast<SqlTable*>(c->element), name))
            return static_cast<SqlTable*>(c->element);
    return NewTable(schema, name, nullptr);
}

// A schema-qualified name creates its table if needed. A bare name is only looked up and gives
// null when unknown, since there is no schema to put a new table in.
SqlTable* ResolveTable(ProgramDatabase* db, SyntaxNode* node) {
    if (!node) return nullptr;
    if (node->id == N_qualified_name) node = node->FirstChild();
    if (!node) return nullptr;
    // Role 10 is the schema part, and the table name is the sibling after it.
    if (RoleOf(node, nullptr) == 10) {
        SqlSchema* schema = db->GetOrAddSqlSchema(SqlFirstLeafName(node));
        const char* name = SqlFirstLeafName(node->next);
        if (!schema || !name) return nullptr;
        if (SqlTable* t = schema->FindTable(name)) return t;
        return NewTable(schema, name, nullptr);
    }
    const char* name = SqlFirstLeafName(node);
    if (!name) return nullptr;
    for (ObjectCell* sc = db->sqlSchemas.first; sc; sc = sc->next) {
        auto* schema = static_cast<SqlSchema*>(sc->element);
        // Name and correlation are both tried before the next schema, so a correlation in an
        // earlier schema wins over a table name in a later one.
        if (SqlTable* t = schema->FindTable(name)) return t;
        for (ObjectCell* c = schema->tables.first; c; c = c->next)
            if (MatchesCorrelation(static_cast<SqlTable*>(c->element), name))
                return static_cast<SqlTable*>(c->element);
    }
    return nullptr;
}

// The table that the first child of a qualified_column or table_refer
// names (recording the schema's use for a schema-qualified name).
SqlTable* TableOfReference(ProgramDatabase* db, SyntaxNode* first) {
    if (!first) return nullptr;
    if (first->id == N_qualified_name) {
        SyntaxNode* schemaNode = first->FirstChild();
        // SchemaOf must run first, as TableOf needs the schema to search or extend.
        SqlSchema* schema = SchemaOf(db, schemaNode);
        return TableOf(schemaNode ? schemaNode->next : nullptr, schema);
    }
    return ResolveTable(db, first);
}

// A statement of its own: it becomes the current SQL statement, a
// statement boundary, and is analysed.
void BeginStatement(SyntaxNode* n, ProgramEntry* p) {
    // Set before the statement is analysed, so that code reached from there already finds the new
    // statement current.
    g_currentSql = n;
    MarkNode(n, 6);
    AnalyzeStatementNode(n, p);
}

// The null test keeps a missing statement from counting as current while g_currentSql is null too.
bool IsCurrent(SyntaxNode* s) {
    return s && s == g_currentSql;
}

// Credits the unqualified columns in a condition to the given table. It looks for nodes of role 26
// and reads only the value expressions directly below them.
void ProcessCondition(ProgramDatabase* db, SyntaxNode* statement, SyntaxNode* condition,
                      SqlTable* table) {
    // Callers may pass a missing condition or an unresolved table; nothing is then recorded.
    if (!condition || !table) return;
    Below(condition, [&](SyntaxNode* n) {
        if (RoleOf(n, nullptr) != 26) return true;
        for (SyntaxNode* v = n->FirstChild(); v; v = v->next) {
            if (v->id != N_value_expr) continue;
            bool stop = false;
            Below(v, [&](SyntaxNode* m) {
                // A qualified column is not entered, because it names its own table, which may
                // differ from this one.
                if (stop || m->id == N_qualified_column) return false;
                if (m->id != N_Column_use) return true;
                const char* name = SqlFirstLeafName(m);
                if (!name) {
                    // A column without a name ends the search of this value expression; the next
                    // one starts with a fresh flag.
                    stop = true;
                    return false;
                }
                SqlColumn* column = table->FindOrAddColumn(name);
                // The column is entered in any case, but the use is added only when the statement
                // is the current one.
                if (IsCurrent(statement)) column->AddUse(statement, RowUse(m));
                return false;
            });
        }
        return false;
    });
    (void)db;
}

// Carries one cursor through all tables of a SELECT. The cursor stays null until the first column
// is bound, and a null name means that the SELECT belongs to no cursor.
struct CursorBinding {
    const char* name;
    SqlCursor* cursor = nullptr;
};

// The first call finds the cursor in the given table or creates it there. Later calls put the same
// cursor object into further tables, so several tables can list one cursor.
void Bind(CursorBinding* b, SqlTable* table, SqlColumn* column) {
    if (!b->name) return;
    if (!b->cursor) {
        SqlCursor* found = table->FindCursor(b->name);
        SqlCursor* cursor = found;
        if (!cursor) {
            cursor = New<SqlCursor>();
            cursor->name = b->name;
            cursor->table = table;
            table->cursors.Append(cursor);
        }
        b->cursor = cursor;
        // A newly made cursor takes the column over even if it already had one. A cursor found in
        // the table takes only a column without a cursor.
        if (!(found && column->cursor)) {
            column->cursor = cursor;
            cursor->columns.Append(column);
        }
        return;
    }
    // A table that already lists a cursor of this name keeps it, which also prevents adding the
    // shared cursor twice.
    if (!table->FindCursor(b->name)) table->cursors.Append(b->cursor);
    if (!column->cursor) {
        column->cursor = b->cursor;
        b->cursor->columns.Append(column);
    }
}

// Connects the tables of one SELECT with its selected columns, its conditions and, if named, its
// cursor. The table references are collected first, then the select entries, and then each
// reference is worked through with all entries.
void ProcessSelect(ProgramDatabase* db, SyntaxNode* statement, SyntaxNode* select,
                   const char* cursorName, bool withUse) {
    SyntaxNode* tableExpr = FindDescendant(select, N_table_expr);
    SyntaxNode* r = tableExpr ? FindDescendant(tableExpr, N_table_refer) : nullptr;
    // Without a table expression and a reference in it there is nothing to attach columns to.
    if (!r) return;
    SyntaxNode* r2 = FindDescendant(r, N_table_refer);
    SyntaxNode* list = nullptr;
    for (SyntaxNode* c = select->FirstChild(); c; c = c->next)
        if (c->id == N_select_list || c->id == N_result_specify) {
            list = c;
            break;
        }
    std::vector<SyntaxNode*> refs{r};
    // If a reference is nested in the first one, the rest of the list is that nested node and its
    // siblings; otherwise it is the siblings of the first. Nodes that resolve to no known table
    // are skipped later.
    for (SyntaxNode* n = r2 ? r2 : r->next; n; n = n->next) refs.push_back(n);
    // The select entries: the sub_select_list nodes (or the one
    // result_specify of a subquery).
    std::vector<SyntaxNode*> entries;
    // Selecting all columns is recorded as a column named "*" on each table that resolves.
    bool allColumns = false;
    if (list) {
        SyntaxNode* first = list->FirstChild();
        if (first && first->id == N_all_column) {
            allColumns = true;
        } else {
            SyntaxNode* entry =
                list->id == N_result_specify ? list : FirstBelow(list, N_sub_select_list);
            if (entry) entries.push_back(entry);
            for (SyntaxNode* e = entry && entry != list ? entry->next : nullptr;
                 e && e->id == N_sub_select_list; e = e->next)
                entries.push_back(e);
        }
    }
    CursorBinding binding{cursorName};
    for (SyntaxNode* ref : refs) {
        SqlTable* t = ResolveTable(db, ref->FirstChild());
        if (!t) continue;
        t->AddUse(statement, 1);
        if (allColumns) {
            SqlColumn* column = t->FindOrAddColumn("*");
            if (withUse) column->AddUse(statement, 1);
            Bind(&binding, t, column);
        }
        // A qualified column's table, or the table of an entry that is no
        // value, is the table of the entries after it and of the conditions.
        for (SyntaxNode* entry : entries) {
            SyntaxNode* e = entry->FirstChild();
            // One column is taken per value entry, the first node of role 14 or 15 in it. An entry
            // A + B therefore records A.
            if (e && e->id == N_value_expr) {
                SyntaxNode* c = nullptr;
                Below(e, [&](SyntaxNode* m) {
                    if (c) return false;
                    const int32_t role = RoleOf(m, nullptr);
                    if (role == 14 || role == 15) {
                        c = m;
                        return false;
                    }
                    return true;
                });
                if (!c) continue;
                const char* name = nullptr;
                if (c->id == N_qualified_column) {
                    SqlTable* named = ResolveTable(db, c->FirstChild());
                    if (!named) continue;
                    t = named;
                    SyntaxNode* columnNode = c->FirstChild()->next;
                    // A missing column part ends the entries for this reference, while an unknown
                    // table a few lines above skips just the one entry.
                    if (!columnNode || columnNode->HasNoChildren()) break;
                    name = SqlFirstLeafName(columnNode);
                } else {
                    name = SqlFirstLeafName(c);
                }
                if (!name) break;
                SqlColumn* column = t->FindOrAddColumn(name);
                if (withUse) column->AddUse(statement, 1);
                Bind(&binding, t, column);
            } else if (e && cursorName) {
                SqlTable* named = ResolveTable(db, e->IsLeaf()       ? e
                                                   : e->FirstChild() ? e->FirstChild()
                                                                     : e);
                if (!named) continue;
                t = named;
                if (withUse) t->AddUse(statement, 1);
                SqlColumn* column = t->FindOrAddColumn("*");
                if (withUse) column->AddUse(statement, 1);
                Bind(&binding, t, column);
            }
        }
        // Conditions come after the entries because `t` may have changed by then, and they belong
        // to the table it ended on.
        if (tableExpr)
            Below(tableExpr, [&](SyntaxNode* n) {
                // Nodes marked as statements are not entered, so the conditions inside them are
                // not credited to this table.
                if (n->id != N_search_condition) return !IsStatementMarked(n);
                ProcessCondition(db, statement, n, t);
                return false;
            });
        // Column uses are recorded for the first resolved table only. For SELECT A FROM T1, T2
        // with both tables known, each table gets a column A, but only the one of T1 gets a use. A
        // reference skipped as unknown does not reach this line and leaves the flag set.
        withUse = false;
    }
    // Use kind 4 marks the statement that declares the cursor; GetDeclaringUse looks for it.
    if (binding.cursor) binding.cursor->AddUse(statement, 4);
}

// Column names of a list's children (stopping at the first without a leaf),
// found or created in the table, each with a use by the statement.
void UseColumns(SyntaxNode* list, SqlTable* table, SyntaxNode* statement) {
    for (SyntaxNode* c = list ? list->FirstChild() : nullptr; c; c = c->next) {
        // In a set clause the column to be changed is the first child; in other lists the child
        // itself is the name.
        SyntaxNode* nameNode = c->id == N_set_clause ? c->FirstChild() : c;
        const char* name = SqlFirstLeafName(nameNode);
        if (!name) break;
        table->FindOrAddColumn(name)->AddUse(statement, 1);
    }
}

}  // namespace

// ---- the objects ----

void SqlObject::AddUse(SyntaxNode* statement, int32_t kind) {
    // ProcessSelect may be given a null g_currentSql, and such a use is dropped here.
    if (!statement) return;
    // A statement counts once per kind of use.
    for (ObjectCell* c = uses.first; c; c = c->next) {
        auto* u = static_cast<UseRecord*>(c->element);
        if (u->statement == statement && u->kind == kind) return;
    }
    auto* u = New<UseRecord>();
    u->kind = kind;
    u->statement = statement;
    uses.Append(u);
}

// Selectors 0, 1 and 2 pick use kinds 1, 2 and 3, and selector 3 picks all three of them. Selector
// 4 gives at most one statement, the first with kind 4. The result follows the order in which the
// uses were added.
std::vector<SyntaxNode*> SqlObject::FilterUses(int32_t selector) const {
    std::vector<SyntaxNode*> out;
    for (ObjectCell* c = uses.first; c; c = c->next) {
        auto* u = static_cast<UseRecord*>(c->element);
        if (selector == 4) {
            if (u->kind == 4) {
                out.push_back(u->statement);
                break;
            }
            continue;
        }
        const bool admitted =
            selector == 3 ? u->kind >= 1 && u->kind <= 3 : u->kind == selector + 1;
        if (admitted) out.push_back(u->statement);
    }
    return out;
}

SyntaxNode* SqlObject::GetDeclaringUse() const {
    std::vector<SyntaxNode*> d = FilterUses(4);
    return d.empty() ? nullptr : d[0];
}

SqlTable* SqlSchema::FindTable(const char* text) const {
    return FindNamed<SqlTable>(tables, text);
}

SqlColumn* SqlTable::FindColumn(const char* text) const {
    return FindNamed<SqlColumn>(columns, text);
}

// Callers must pass a name: null matches no column, so each such call would add another nameless
// one. The text pointer is kept, not copied.
SqlColumn* SqlTable::FindOrAddColumn(const char* text) {
    if (SqlColumn* c = FindColumn(text)) return c;
    auto* c = New<SqlColumn>();
    c->name = text;
    c->table = this;
    columns.Append(c);
    return c;
}

SqlCursor* SqlTable::FindCursor(const char* text) const {
    return FindNamed<SqlCursor>(cursors, text);
}

SqlSchema* ProgramDatabase::FindSqlSchema(const char* name) const {
    return FindNamed<SqlSchema>(sqlSchemas, name);
}

// A null name gives null, so callers can pass on the result of SqlFirstLeafName unchecked.
SqlSchema* ProgramDatabase::GetOrAddSqlSchema(const char* name) {
    if (!name) return nullptr;
    if (SqlSchema* s = FindSqlSchema(name)) return s;
    auto* s = New<SqlSchema>();
    s->name = name;
    sqlSchemas.Append(s);
    return s;
}

// Follows first children down to a leaf. A leaf that is not a name, or has an empty name list,
// gives null, which callers treat as nothing to record.
const char* SqlFirstLeafName(SyntaxNode* node) {
    while (node && !node->IsLeaf()) node = node->FirstChild();
    if (!node || node->category != kItem || !node->Names() || !node->Names()->count) return nullptr;
    return node->Names()->First();
}

// ---- the roles ----

void ResetCurrentSqlStatement() {
    g_currentSql = nullptr;
}

// Here `n` is the node to handle and `s` the statement it stands in. Most naming roles add a use
// only when `s` is the current statement, though the objects are entered either way. `ended` is
// set to true in one case and not cleared here, so the caller must initialise it.
bool AnalyzeSqlNode(SyntaxNode* n, int32_t role, int32_t use, SyntaxNode* s, ProgramEntry* p,
                    bool* ended) {
    ProgramDatabase* db = p->database;
    switch (role) {
        case 10:
            SchemaOf(db, n);
            return false;
        case 11: {
            SyntaxNode* first = n->FirstChild();
            SqlSchema* schema = SchemaOf(db, first);
            SqlTable* table = TableOf(first ? first->next : nullptr, schema);
            // A table was found, so `first` and its sibling exist: TableOf returns null for a null
            // node. The use kind comes from the table part, while SchemaOf has already recorded
            // the schema part.
            if (table && IsCurrent(s)) table->AddUse(s, RowUse(first->next));
            return false;
        }
        case 12: {
            // An unqualified name that matches no known table or correlation leaves no trace.
            SqlTable* table = ResolveTable(db, n);
            if (table && IsCurrent(s)) table->AddUse(s, use);
            return false;
        }
        case 14: {
            SyntaxNode* first = n->FirstChild();
            SqlTable* table = TableOfReference(db, first);
            if (!table) return false;
            SyntaxNode* last = n->GetLastChild();
            // The column is the last child, after the table part; the all-columns node is stored
            // under the name "*".
            const char* name = last && last->id == N_all_column ? "*" : SqlFirstLeafName(last);
            if (!name) return true;
            SqlColumn* column = table->FindOrAddColumn(name);
            if (IsCurrent(s)) column->AddUse(s, 1);
            return false;
        }
        case 16: {
            const char* name = SqlFirstLeafName(n);
            if (!name) return true;
            for (ObjectCell* sc = db->sqlSchemas.first; sc; sc = sc->next)
                for (ObjectCell* tc = static_cast<SqlSchema*>(sc->element)->tables.first; tc;
                     tc = tc->next)
                    if (SqlCursor* cursor = static_cast<SqlTable*>(tc->element)->FindCursor(name)) {
                        // A cursor spanning several tables is one shared object, so the first
                        // table that lists it is enough.
                        if (IsCurrent(s)) cursor->AddUse(s, use);
                        return false;
                    }
            return false;
        }
        case 17: {
            // The declaration becomes the current statement here without the marking and analysis
            // that BeginStatement would add.
            g_currentSql = n;
            SqlSchema* schema = SchemaOf(db, n->GetLastChild());
            if (!schema) return false;
            // The first table is found by descent and the others as its siblings, where nodes of
            // other kinds may stand between them.
            for (SyntaxNode* e = FindDescendant(n, N_table_specify); e; e = e->next) {
                if (e->id != N_table_specify) continue;
                const char* name = SqlFirstLeafName(e);
                SyntaxNode* first = e->FirstChild();
                const char* correlation =
                    first && first->next ? SqlFirstLeafName(first->next) : nullptr;
                if (!name) continue;
                SqlTable* table = schema->FindTable(name);
                if (table) {
                    // A later declaration replaces the correlation name only if it brings one of
                    // its own.
                    if (correlation) table->correlation = correlation;
                } else {
                    table = NewTable(schema, name, correlation);
                }
                table->AddUse(n, 1);
            }
            return false;
        }
        case 18: {
            const char* name = SqlFirstLeafName(n);
            if (!name) return true;
            SyntaxNode* query = n->FirstChild() ? n->FirstChild()->next : nullptr;
            // A cursor declaration without its SELECT: nothing more of the
            // statement is analysed.
            if (!query || query->id != N_cursor_specify) {
                *ended = true;
                return false;
            }
            // Set before the SELECT is analysed, so that uses are credited to the cursor
            // declaration as a whole.
            g_currentSql = n;
            SyntaxNode* start = query->FirstChild();
            Below(start, [&](SyntaxNode* m) {
                // Other nodes are entered until a node of role 22 is met. That one is handled as a
                // whole and not searched further, while its siblings still get their turn.
                if (RoleOf(m, nullptr) != 22) return true;
                MarkNode(n, 6);
                AnalyzeStatementNode(m, p);
                ProcessSelect(db, g_currentSql, m, name, true);
                return false;
            });
            return false;
        }
        case 19: {
            BeginStatement(n, p);
            SyntaxNode* last = n->GetLastChild();
            // Without a condition as last child only the statement itself is registered. With one,
            // its columns go to the table named by the first child.
            if (last && last->id == N_search_condition)
                if (SqlTable* table = ResolveTable(db, n->FirstChild()))
                    ProcessCondition(db, n, last, table);
            return false;
        }
        case 20: {
            BeginStatement(n, p);
            SyntaxNode* named = n->FirstChild();
            while (named) {
                const int32_t r = RoleOf(named, nullptr);
                // The target table lies somewhere down the first children, as a qualified (11) or
                // a plain (12) name. If neither turns up, `named` ends as null and ResolveTable
                // passes that on.
                if (r == 11 || r == 12) break;
                named = named->FirstChild();
            }
            SqlTable* table = ResolveTable(db, named);
            // The column list is the sibling of the table name. Without such a list no columns are
            // recorded.
            if (table && named->next && named->next->id == N_insert_column_list)
                UseColumns(named->next, table, n);
            return false;
        }
        case 21: {
            BeginStatement(n, p);
            SyntaxNode* first = n->FirstChild();
            SqlTable* table = ResolveTable(db, first);
            if (!table || !first->next || first->next->id != N_set_clause_list) return false;
            UseColumns(first->next, table, n);
            SyntaxNode* after = first->next->next;
            // A missing condition may be passed on, since ProcessCondition ignores null; a node of
            // another kind is left alone.
            if (!after || after->id == N_search_condition) ProcessCondition(db, n, after, table);
            return false;
        }
        case 22:
            // Only this form opens a statement of its own. Any other SELECT credits its uses to
            // the statement that is already current.
            if (n->id == N_line_select_stmt) g_currentSql = n;
            MarkNode(n, 6);
            AnalyzeStatementNode(n, p);
            // Without a cursor name, Bind does nothing and no declaring use is added.
            ProcessSelect(db, g_currentSql, n, nullptr, true);
            return false;
        case 23: {
            SqlTable* table = TableOfReference(db, n->FirstChild());
            if (!table) return false;
            for (SyntaxNode* c = n->FirstChild()->next; c; c = c->next)
                if (c->id == N_Correlation_decl) table->secondCorrelation = SqlFirstLeafName(c);
            return false;
        }
        case 24:
            BeginStatement(n, p);
            return false;
        default:
            return true;
    }
}

}  // namespace pass3
