// Embedded-SQL queries: the schemas, tables, cursors and columns a program's
// EXEC SQL statements name, how statements handle a table, ORDER BY keys,
// extraction conditions, host variables receiving a column and the items
// of the declare sections.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "pass3/query.h"
#include "pass3/sqltext.h"

using namespace pass3;

namespace {

// Keyword code of DESC, the one for which Spelling in sqltext.cpp returns "DESC"; IsDescending
// compares the last leaf of a sort key with it.
constexpr int32_t kDescCode = -57;

// Runs a query whose texts and walkers come from the analyzer allocation:
// a shortage there fails the query with 1 (what it built stays in the
// session's area) instead of leaving the export.
template <typename Query>
uintptr_t Guarded(Query query) {
    // The result is one number with three meanings: 0 for nothing to report, 1 for a shortage, and
    // otherwise the address of the first record. A caller must test for 1 before using the value
    // as a pointer.
    try {
        return query();
    } catch (const ana::AnalyzerFatalError&) {
        return 1;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

// A pre-order walk below `start` that the visitor prunes by returning false.
void Below(SyntaxNode* start, const std::function<bool(SyntaxNode*)>& visit) {
    // `start` itself and leaves are not passed to the visitor, and a null start visits nothing.
    // Pruning skips a node's subtree but not its siblings, so a visitor that wants to stop must go
    // on returning false, as the `failed` tests below do.
    for (SyntaxNode* c = start ? start->FirstChild() : nullptr; c; c = c->next)
        if (!c->IsLeaf() && visit(c)) Below(c, visit);
}

SqlObject* ObjectOf(const SQLOBJECTINFO* r) {
    // The object comes back as the base type; callers cast it to SqlSchema, SqlTable or SqlColumn
    // by the record type they were given, with no check at run time.
    return r && r->handle ? static_cast<SqlObject*>(r->handle->object) : nullptr;
}

// Entry test of the object queries: the record's session is made current before the object is read
// or anything is allocated. A null record, a null handle, a session that cannot be selected or an
// empty object gives false, which the queries answer with 0.
bool Select(const SQLOBJECTINFO* r) {
    return r && r->handle && SelectAnalyzerSession(r->handle->session) && r->handle->object;
}

// Line of an object: its declaring statement, else its first use, else 0.
int32_t LineOf(const SqlObject* o) {
    if (SyntaxNode* d = o->GetDeclaringUse()) return static_cast<int32_t>(d->firstLine);
    std::vector<SyntaxNode*> uses = o->FilterUses(3);
    return uses.empty() ? 0 : static_cast<int32_t>(uses[0]->firstLine);
}

uintptr_t ObjectRecords(const AnalysisHandle* from, ProgramEntry* program, const ObjectList& list) {
    // The cells are copied into a vector first because that is the form handed to RecordChain; the
    // list's order is kept. The callback passes on the object's own name pointer.
    std::vector<SqlObject*> objects;
    for (ObjectCell* c = list.first; c; c = c->next)
        objects.push_back(static_cast<SqlObject*>(c->element));
    return RecordChain<SQLOBJECTINFO>(from, program, objects,
                                      [](SqlObject* o, const char** name, int32_t* line) {
                                          *name = o->name;
                                          *line = LineOf(o);
                                      });
}

SyntaxNode* LastChild(SyntaxNode* n) {
    return n ? n->GetLastChild() : nullptr;
}

// An explicit ASC and a missing direction word both count as ascending, since the test looks only
// for a DESC leaf at the end of the key.
bool IsDescending(SyntaxNode* sort) {
    SyntaxNode* last = sort->GetLastChild();
    return last && last->IsLeaf() && last->category == kKeyword &&
           last->GetKeywordId() == kDescCode;
}

// The keys of the first ORDER BY below a cursor declaration, in order:
// {key, ascending}.
std::vector<std::pair<const char*, int32_t>> SortKeys(SyntaxNode* statement) {
    std::vector<std::pair<const char*, int32_t>> keys;
    // A statement without ORDER BY gives an empty vector, and so does one whose keys yield no
    // name; GetOrderData tells the two apart by looking for the list again.
    SyntaxNode* list = FirstNodeBelow(statement, N_sort_specify_list);
    if (!list) return keys;
    NodeWalker w(list);
    for (SyntaxNode* n = w.Current(); n; w.Next(), n = w.Current()) {
        if (n->id != N_sort_specify) continue;
        w.SkipChildren();
        // ORDER BY A, B DESC comes out as {"A", 1} and {"B", 0}.
        const int32_t ascending = IsDescending(n) ? 0 : 1;
        SyntaxNode* f = n->FirstChild();
        if (f && f->id == N_column_specify) {
            // A key whose column node yields no name is dropped, so the vector can be shorter than
            // the written list.
            SyntaxNode* column = FirstNodeBelow(f, N_Column_use);
            if (!column) column = FirstNodeBelow(f, N_Column_Name_use);
            const char* key = column ? SqlFirstLeafName(column) : nullptr;
            if (key) keys.emplace_back(key, ascending);
        } else if (f && f->IsLeaf()) {
            // A key that is a bare leaf, such as the 2 in ORDER BY 2 DESC, keeps the leaf's text:
            // {"2", 0}.
            keys.emplace_back(f->Text(), ascending);
        }
    }
    return keys;
}

// Which form of the condition node the query takes for a single-row
// SELECT or INSERT ... SELECT without a WHERE clause.
enum class Variant { kCondition, kExtractData };

// The condition node of a statement (none: the statement is skipped).
SyntaxNode* ConditionNode(SyntaxNode* s, Variant variant) {
    SyntaxNode* last = LastChild(s);
    switch (s->id) {
        case N_cursor_decl_stmt:
            // A cursor's query expression is returned whole; AppendQueryCondition later finds the
            // condition inside it.
            return last && last->id == N_cursor_specify ? last->FirstChild() : nullptr;
        case N_insert_stmt:
            // An INSERT whose last child is not a query has no condition. Otherwise `last` moves
            // into the inner query, so that the case below treats it like a single-row SELECT.
            if (!last || last->id != N_inquire_specify) return nullptr;
            s = last;
            last = LastChild(s);
            [[fallthrough]];
        case N_line_select_stmt: {
            // The start phrase can be the last child itself or lie deeper, and FirstNodeBelow
            // searches below its argument, so both places are tried.
            SyntaxNode* w = last && last->id == N_where_start_phrase
                                ? last
                                : FirstNodeBelow(last, N_where_start_phrase);
            if (!w || w->HasNoChildren()) return nullptr;
            SyntaxNode* first = w->FirstChild();
            // With a WHERE clause both variants agree: the phrase's last child is taken, which
            // leaves the word WHERE out of the text.
            if (first->id == N_where_phrase) return first->GetLastChild();
            // Without WHERE, kCondition takes whatever the start phrase begins with, while
            // kExtractData accepts a grouping phrase alone and goes one level into it.
            if (variant == Variant::kCondition) return first;
            return first->id == N_group_start_phrase ? first->FirstChild() : nullptr;
        }
        // In a positioned UPDATE or DELETE this child is a Cursor_use, which ConditionText turns
        // into the bare cursor name.
        case N_delete_stmt:
        case N_update_stmt:
            return last;
        default:
            return nullptr;
    }
}

// The rebuilt text of a condition node, or none.
char* ConditionText(SyntaxNode* n) {
    if (!n) return nullptr;
    if (n->id == N_Cursor_use) {
        const char* name = SqlFirstLeafName(n);
        if (!name) return nullptr;
        // The name gets a block of its own because GetOrderData frees the text it receives from
        // here. The extra byte is for the terminator: "C1" takes 3 bytes.
        char* copy = static_cast<char*>(ana::AnalyzerAlloc(std::strlen(name) + 1));
        std::strcpy(copy, name);
        return copy;
    }
    // The writers append to one text shared by the whole module, so it has to be started before
    // the first append and taken after the last one. SqlTextTake gives null when nothing but
    // blanks was written.
    SqlTextStart();
    if (n->id == N_inquire_exp) {
        // The 1 is needed: with 0 the writer appends the UNION ALL mark and no condition.
        AppendQueryCondition(n, 1);
    } else if (n->id == N_search_condition) {
        AppendSearchCondition(n);
        if (n->next) AppendTableExpression(n->next);
    } else {
        AppendTableExpression(n);
        // HAVING is a sibling of the grouping phrase, not part of it, so it needs a call of its
        // own.
        if (n->next && n->next->id == N_having_phrase) AppendTableExpression(n->next);
    }
    return SqlTextTake();
}

// Singly linked list of result records in the order they were added. `link` is the address of the
// pointer that the next record goes into: first &first, then the last record's `next`, so adding
// needs no search for the end. A Chain must not be copied, because the copy's `link` would still
// point into the original.
template <typename Record>
struct Chain {
    Record* first = nullptr;
    Record** link = &first;
    Record* Add(const Record& value) {
        auto* r = TryNew<Record>();
        // A shortage leaves the chain as it was, so the caller can still free what it holds.
        if (!r) return nullptr;
        *r = value;
        *link = r;
        link = &r->next;
        return r;
    }
    uintptr_t Result() const { return reinterpret_cast<uintptr_t>(first); }
    void Free() {
        // Releases the records, not what they point to. `link` is not reset, so nothing may be
        // added afterwards; the callers return at once.
        for (Record* r = first; r;) {
            // The successor has to be read before its record is released.
            Record* next = r->next;
            ana::AnalyzerFree(r);
            r = next;
        }
        first = nullptr;
    }
};

uintptr_t ExtractTexts(SQLOBJECTINFO* object, bool extractData) {
    if (!Select(object)) return 0;
    const uint32_t session = object->handle->session;
    Chain<EXTRACTDATA> chain;
    for (SyntaxNode* s : ObjectOf(object)->FilterUses(3)) {
        SyntaxNode* n = ConditionNode(s, extractData ? Variant::kExtractData : Variant::kCondition);
        char* text = ConditionText(n);
        // GetExtractData also reports a cursor that has an ORDER BY but no condition; its record
        // then carries a null text, which the receiver must expect.
        const bool keep = text || (extractData && s->id == N_cursor_decl_stmt &&
                                   FirstNodeBelow(LastChild(s), N_sort_specify_list));
        if (!keep) continue;
        if (!chain.Add({session, text, nullptr})) {
            chain.Free();
            return 1;
        }
    }
    return chain.Result();
}

// The data item a target leaf names, as an ITEMINFO; none when it names
// none. Sets `failed` on shortage.
ITEMINFO* HostRecord(const AnalysisHandle* from, SyntaxNode* target, bool* failed) {
    // Goes down the leftmost path, since the target may be a node wrapped round the leaf.
    SyntaxNode* leaf = target;
    while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
    // Null here, and for a name the database does not hold, is an ordinary answer and leaves
    // `failed` alone; callers must look at `failed` to recognise a shortage.
    if (!leaf || leaf->category != kItem || !leaf->Names()) return nullptr;
    ProgramEntry* p = from->program;
    DataItem* item = p->database->FindItem(leaf->Names());
    if (!item) return nullptr;
    auto* r = TryNew<ITEMINFO>();
    auto* h = r ? TryNew<AnalysisHandle>() : nullptr;
    // Covers both shortages: `h` is null when either the record or its handle could not be
    // allocated.
    if (!h) {
        ana::AnalyzerFree(r);
        *failed = true;
        return nullptr;
    }
    *h = {from->session, from->root, from->module, from->program, item};
    *r = {h, item->name, static_cast<int32_t>(item->node ? item->node->firstLine : 0), nullptr};
    return r;
}

// The number of columns the database holds for the table a T.* or S.T.*
// entry names (0 when no table is found).
int32_t ColumnsOfEntry(ProgramDatabase* db, SyntaxNode* entry) {
    SyntaxNode* table = entry->FirstChild();
    const char* schemaName = nullptr;
    const char* tableName = nullptr;
    // For S.T.* the first leaf of the qualified name is S and its last child gives T. For T.* the
    // schema stays null and the loop takes the first schema that has a table T.
    if (table && table->id == N_qualified_name) {
        schemaName = SqlFirstLeafName(table);
        tableName = SqlFirstLeafName(table->GetLastChild());
    } else {
        tableName = SqlFirstLeafName(table);
    }
    for (ObjectCell* sc = db->sqlSchemas.first; sc; sc = sc->next) {
        auto* schema = static_cast<SqlSchema*>(sc->element);
        if (schemaName && std::strcmp(schema->name, schemaName) != 0) continue;
        if (SqlTable* t = tableName ? schema->FindTable(tableName) : nullptr)
            return t->columns.count;
    }
    return 0;
}

// Items of the level-01 and level-77 entries between the begin and end of
// the declare sections of a working-storage or linkage section.
bool CollectDeclared(const AnalysisHandle* from, SyntaxNode* section, uint32_t marker,
                     std::vector<ITEMINFO*>* out) {
    bool inside = false;
    // Records are gathered apart from `out`, so that they can still be dropped when the section
    // turns out incomplete.
    std::vector<ITEMINFO*> found;
    bool failed = false;
    ProgramEntry* p = from->program;
    Below(section, [&](SyntaxNode* n) {
        if (failed) return false;
        // Other nodes are only passed through; a data description entry is dealt with here and not
        // entered, which is why the visitor ends with false.
        if (n->id != N_data_description_itr) return true;
        SyntaxNode* x = n->FirstChild();
        if (x && x->id == N_data_description_itr_prefix && inside) {
            SyntaxNode* level = x->FirstChild();
            // Text such as "01" becomes 1; a level that is not an integer leaf becomes 0 and fails
            // the test below.
            const int v =
                level && level->IsLeaf() && level->category == kInt ? std::atoi(level->Text()) : 0;
            if (v == 1 || v == 77)
                for (ObjectCell* c = p->database->items.first; c; c = c->next) {
                    auto* item = static_cast<DataItem*>(c->element);
                    // The item is matched by its tree node, not by name, so two items of the same
                    // name cannot be confused.
                    if (item->node != n) continue;
                    auto* r = TryNew<ITEMINFO>();
                    AnalysisHandle* h = r ? CopyHandle(from, p, item) : nullptr;
                    if (!h) {
                        ana::AnalyzerFree(r);
                        failed = true;
                        break;
                    }
                    *r = {h, item->name, static_cast<int32_t>(n->firstLine), nullptr};
                    found.push_back(r);
                    break;
                }
        } else if (x && x->id == marker) {
            // The marker node holds the embedded statement. BEGIN and END switch `inside` in
            // source order, so entries before, between and after declare sections are passed over.
            SyntaxNode* body = x->FirstChild();
            if (body && body->id == N_begin_sql_decl) inside = true;
            if (body && body->id == N_end_sql_decl) inside = false;
        }
        return false;
    });
    // If the last BEGIN has no END, everything found in this section is released and the result is
    // still true: no items, but no shortage either.
    if (failed || inside) {
        for (ITEMINFO* r : found) {
            ana::AnalyzerFree(r->handle);
            ana::AnalyzerFree(r);
        }
        return !failed;
    }
    out->insert(out->end(), found.begin(), found.end());
    return true;
}

// `marker` picks the kind of embedded statement whose BEGIN and END count, which is the one
// difference between the two queries that call this.
uintptr_t DeclaredItems(PROGRAMINFO* program, uint32_t marker) {
    if (!program || !program->handle || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    SyntaxNode* body = InnerChild(p->header, N_program_body);
    SyntaxNode* data = InnerChild(body, N_data_division);
    std::vector<ITEMINFO*> items;
    bool failed = false;
    Below(data, [&](SyntaxNode* n) {
        if (failed) return false;
        if (n->id != N_working_strage_section && n->id != N_linkage_section) return true;
        if (!CollectDeclared(program->handle, n, marker, &items)) failed = true;
        return false;
    });
    // The links are set once all sections are collected. This comes before the failure test
    // because FreeItemChain gets just the first record and reaches the others through `next`.
    for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->next = items[i + 1];
    if (failed) {
        FreeItemChain(items.empty() ? nullptr : items[0]);
        return 1;
    }
    return items.empty() ? 0 : reinterpret_cast<uintptr_t>(items[0]);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uintptr_t GetSchemaInProg(PROGRAMINFO* program) {
    if (!program || !program->handle || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    return ObjectRecords(program->handle, p, p->database->sqlSchemas);
}

__attribute__((visibility("default"))) uintptr_t GetTableInSchema(SCHEMAINFO* schema) {
    if (!Select(schema)) return 0;
    // The cast relies on the record being one for a schema, as GetSchemaInProg returns them; the
    // table queries below rely on their records in the same way.
    return ObjectRecords(schema->handle, schema->handle->program,
                         static_cast<SqlSchema*>(ObjectOf(schema))->tables);
}

__attribute__((visibility("default"))) uintptr_t GetCursorInTable(TABLEINFO* table) {
    if (!Select(table)) return 0;
    return ObjectRecords(table->handle, table->handle->program,
                         static_cast<SqlTable*>(ObjectOf(table))->cursors);
}

__attribute__((visibility("default"))) uintptr_t GetColumnInTable(TABLEINFO* table) {
    if (!Select(table)) return 0;
    return ObjectRecords(table->handle, table->handle->program,
                         static_cast<SqlTable*>(ObjectOf(table))->columns);
}

__attribute__((visibility("default"))) uintptr_t GetTableReferName(TABLEINFO* table) {
    if (!Select(table)) return 0;
    // This is the pointer the table itself holds, not a record or a copy, so it is not the
    // caller's to release.
    return reinterpret_cast<uintptr_t>(static_cast<SqlTable*>(ObjectOf(table))->correlation);
}

__attribute__((visibility("default"))) uintptr_t GetHandlingStatement(TABLEINFO* table) {
    if (!Select(table)) return 0;
    auto* t = static_cast<SqlTable*>(ObjectOf(table));
    std::vector<SyntaxNode*> statements = t->FilterUses(3);
    if (statements.empty()) return 0;
    auto* r = TryNew<TABLEHANDLING>();
    if (!r) return 1;
    r->session = table->handle->session;
    for (SyntaxNode* s : statements) {
        SyntaxNode* last = LastChild(s);
        // A Cursor_use as last child marks the positioned form, WHERE CURRENT OF a cursor, which
        // gets a bit of its own.
        const bool positioned = last && last->id == N_Cursor_use;
        switch (s->id) {
            case N_line_select_stmt:
                // The bits add up over all statements: a table with a single-row SELECT (0x01) and
                // a positioned UPDATE (0x20) ends with 0x21.
                r->flags |= 0x01;
                break;
            case N_update_stmt:
                r->flags |= positioned ? 0x20 : 0x02;
                break;
            case N_delete_stmt:
                r->flags |= positioned ? 0x40 : 0x04;
                break;
            case N_insert_stmt:
                r->flags |= 0x08;
                break;
            case N_fetch_stmt:
                r->flags |= 0x10;
                break;
            default:
                break;
        }
    }
    // A FETCH names a cursor and not the table, so the uses of the table's cursors are searched as
    // well.
    for (ObjectCell* c = t->cursors.first; c; c = c->next) {
        std::vector<SyntaxNode*> uses = static_cast<SqlCursor*>(c->element)->FilterUses(0);
        if (uses.empty()) break;
        bool fetched = false;
        for (SyntaxNode* s : uses)
            if (s->id == N_fetch_stmt) fetched = true;
        // One fetched cursor is enough, since another would set the same bit.
        if (fetched) {
            r->flags |= 0x10;
            break;
        }
    }
    return reinterpret_cast<uintptr_t>(r);
}

__attribute__((visibility("default"))) uintptr_t GetOrderBy(SQLOBJECTINFO* object) {
    return Guarded([&]() -> uintptr_t {
        if (!Select(object)) return 0;
        Chain<ORDERBY> chain;
        for (SyntaxNode* s : ObjectOf(object)->FilterUses(0)) {
            if (s->id != N_cursor_decl_stmt) continue;
            // Keys of several cursor declarations follow one another in one chain, with nothing in
            // the records to show where the next cursor begins.
            for (auto& [key, ascending] : SortKeys(s))
                if (!chain.Add({object->handle->session, key, ascending, nullptr})) {
                    chain.Free();
                    return 1;
                }
        }
        return chain.Result();
    });
}

__attribute__((visibility("default"))) uintptr_t GetOrderData(SQLOBJECTINFO* object) {
    return Guarded([&]() -> uintptr_t {
        if (!Select(object)) return 0;
        const uint32_t session = object->handle->session;
        Chain<ORDERDATA> chain;
        for (SyntaxNode* s : ObjectOf(object)->FilterUses(3)) {
            char* text = nullptr;
            if (s->id == N_cursor_decl_stmt) {
                auto keys = SortKeys(s);
                // With an ORDER BY the condition is not looked at, even when no key could be read.
                if (FirstNodeBelow(s, N_sort_specify_list)) {
                    ORDERDATA* previous = nullptr;
                    for (auto& [key, ascending] : keys) {
                        // Flag 0x01 means ascending and 0x02 means that another key of the same
                        // ORDER BY follows. A, B DESC, C gives 0x03, 0x02 and 0x01.
                        ORDERDATA* r = chain.Add({session, key, ascending ? 0x01u : 0u, nullptr});
                        if (!r) {
                            chain.Free();
                            return 1;
                        }
                        if (previous) previous->flags |= 0x02;
                        previous = r;
                    }
                    continue;
                }
                SyntaxNode* last = LastChild(s);
                SqlTextStart();
                AppendQueryCondition(last ? last->FirstChild() : nullptr, 1);
                text = SqlTextTake();
            } else {
                text = ConditionText(ConditionNode(s, Variant::kCondition));
            }
            if (!text) continue;
            // The text only served to show that the statement has a condition. Such a statement is
            // reported by one record with a null key and flag 0x01.
            ana::AnalyzerFree(text);
            if (!chain.Add({session, nullptr, 0x01, nullptr})) {
                chain.Free();
                return 1;
            }
        }
        return chain.Result();
    });
}

__attribute__((visibility("default"))) uintptr_t GetExtractCondition(SQLOBJECTINFO* object) {
    return Guarded([&] { return ExtractTexts(object, false); });
}

__attribute__((visibility("default"))) uintptr_t GetExtractData(SQLOBJECTINFO* object) {
    return Guarded([&] { return ExtractTexts(object, true); });
}

__attribute__((visibility("default"))) uintptr_t GetHostItem(COLUMNINFO* column) {
    return Guarded([&]() -> uintptr_t {
        if (!Select(column)) return 0;
        auto* c = static_cast<SqlColumn*>(ObjectOf(column));
        ProgramDatabase* db = column->handle->program->database;
        // A column named "*" stands for the whole row, so it receives every target instead of the
        // one at its position.
        const bool all = std::strcmp(c->name, "*") == 0;
        std::vector<ITEMINFO*> records;
        bool failed = false;
        // Collects host variables from a target list. Positions start at 1; `rest` asks for
        // everything from `position` on, otherwise for that one target. Targets that are not host
        // variables still count, so that positions stay in step with the columns.
        auto take = [&](SyntaxNode* list, size_t position, bool rest) {
            size_t i = 1;
            for (SyntaxNode* t = list ? list->FirstChild() : nullptr; t && !failed;
                 t = t->next, ++i) {
                if (i < position) continue;
                if (i > position && !rest) break;
                SyntaxNode* target = t->id == N_host_id ? t->FirstChild() : nullptr;
                if (ITEMINFO* r = target ? HostRecord(column->handle, target, &failed) : nullptr)
                    records.push_back(r);
            }
        };
        // Single-row SELECT.
        for (SyntaxNode* s : c->FilterUses(0)) {
            if (s->id != N_line_select_stmt || failed) continue;
            SyntaxNode* selectList = FirstNodeBelow(s, N_select_list);
            SyntaxNode* l = selectList ? selectList->FirstChild() : nullptr;
            if (!l) continue;
            SyntaxNode* targets = FirstNodeBelow(s, N_Identifiers_data_def);
            // SELECT * names no columns, so there is no position to give a named column here.
            if (l->id == N_all_column) {
                if (all) take(targets, 1, true);
                continue;
            }
            size_t position = 1;
            bool found = false;
            for (SyntaxNode* e = FirstNodeBelow(l, N_sub_select_list); e; e = e->next) {
                if (e->id != N_sub_select_list) break;
                SyntaxNode* last = e->GetLastChild();
                if (last && last->id == N_all_column) {
                    // T.* fills as many targets as the table has columns: in SELECT T.*, X with
                    // three columns in T, X is at position 4.
                    position += static_cast<size_t>(ColumnsOfEntry(db, e));
                    continue;
                }
                SyntaxNode* named = FirstNodeBelow(e, N_Column_use);
                if (!named) named = FirstNodeBelow(e, N_Column_Name_use);
                const char* name = named ? SqlFirstLeafName(named) : nullptr;
                // The search ends at the first match. For B in SELECT A, B INTO :X, :Y the
                // position is 2, and :Y is taken.
                if (name && std::strcmp(name, c->name) == 0) {
                    found = true;
                    break;
                }
                ++position;
            }
            if (found) take(targets, position, false);
        }
        // FETCH through the column's cursor.
        if (SqlCursor* k = c->cursor) {
            // The position within a FETCH is the column's place in the cursor's own column list,
            // counted from 1.
            size_t position = 1;
            for (ObjectCell* cc = k->columns.first; cc && cc->element != c; cc = cc->next)
                ++position;
            for (SyntaxNode* s : k->FilterUses(3))
                if (s->id == N_fetch_stmt && !failed) take(LastChild(s), all ? 1 : position, all);
        }
        // Linked before the failure test so that FreeItemChain can reach each record from the
        // first.
        for (size_t i = 0; i + 1 < records.size(); ++i) records[i]->next = records[i + 1];
        if (failed) {
            FreeItemChain(records.empty() ? nullptr : records[0]);
            return 1;
        }
        return records.empty() ? 0 : reinterpret_cast<uintptr_t>(records[0]);
    });
}

__attribute__((visibility("default"))) uintptr_t GetDefineItemOfSql(PROGRAMINFO* program) {
    return DeclaredItems(program, N_inner_sql_stmt);
}

__attribute__((visibility("default"))) uintptr_t GetDefineItemOfDcsql(PROGRAMINFO* program) {
    return DeclaredItems(program, N_inner_dcsql_stmt);
}

// Releases one record with its handle, not the chain behind it, so a caller has to read `next`
// beforehand. The handle goes first because it is reached through the record.
#define SQL_DELETE(Type)                                                                           \
    __attribute__((visibility("default"))) void Delete##Type(Type* record) {                       \
        if (!record || !record->handle || !SelectAnalyzerSession(record->handle->session)) return; \
        ana::AnalyzerFree(record->handle);                                                         \
        ana::AnalyzerFree(record);                                                                 \
    }
SQL_DELETE(SCHEMAINFO)
SQL_DELETE(TABLEINFO)
SQL_DELETE(CURSORINFO)
SQL_DELETE(COLUMNINFO)
#undef SQL_DELETE

#define SQL_DELETE_VALUE(Type)                                               \
    __attribute__((visibility("default"))) void Delete##Type(Type* record) { \
        if (!record || !SelectAnalyzerSession(record->session)) return;      \
        ana::AnalyzerFree(record);                                           \
    }
SQL_DELETE_VALUE(TABLEHANDLING)
SQL_DELETE_VALUE(ORDERBY)
SQL_DELETE_VALUE(ORDERDATA)
SQL_DELETE_VALUE(EXTRACTDATA)
#undef SQL_DELETE_VALUE

}  // extern "C"
