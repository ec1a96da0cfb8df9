// Embedded-SQL text writers: values, expressions, search conditions,
// subqueries, table expressions and query conditions written anew from the
// syntax tree into the accumulated text.
#include "pass3/sqltext.h"

#include <cstring>
#include <string>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

namespace {

// Codes that keyword leaves hold (pass 2's codes: SQL-only words negative).
enum : int32_t {
    // Spelling has no text for this code, so the writers test for it and append "?" themselves.
    kQuestion = -172,
    // Also without a text in Spelling; AppendHostVariable writes the word.
    kIndicator = -85,
    kAs = -22,
    kNot = 477,
    // The codes of +, - and / have no text in Spelling either. In expressions the operators come
    // from PendingOperator and the sign test in AppendSqlExpression.
    kAdd = 715,
    kSub = 716,
    kMul = 717,
    kDiv = 718,
    kLp = 720,
    kRp = 723,
};

// The accumulated text: none, or a NUL-terminated text of the session.
char* g_text = nullptr;

// An unlisted code gives an empty string, not null, so a leaf with such a code adds no text of its
// own and callers need no null test.
const char* Spelling(int32_t code) {
    switch (code) {
        case -137:
            return "SOME";
        case -100:
            return "MIN";
        case -99:
            return "MAX";
        case -96:
            return "LIKE";
        case -71:
            return "EXISTS";
        case -67:
            return "ESCAPE";
        case -61:
            return "DISTINCT";
        case -57:
            return "DESC";
        case -28:
            return "BETWEEN";
        case -26:
            return "AVG";
        case -23:
            return "ASC";
        case 263:
            return "ALL";
        case 273:
            return "AND";
        case 274:
            return "ANY";
        case 289:
            return "BY";
        case 323:
            return "COUNT";
        case 427:
            return "IN";
        case 440:
            return "IS";
        case 477:
            return "NOT";
        case 491:
            return "ORDER";
        case 561:
            return "SELECT";
        case 590:
            return "SUM";
        case 661:
            return "NULL";
        case 717:
            return "*";
        case 720:
            return "(";
        case 723:
            return ")";
        default:
            return "";
    }
}

// Two codes lead to "<=" and two to ">=", so the written text does not show which of them the leaf
// held. Anything but a keyword leaf as first child gives an empty string.
const char* CompareText(SyntaxNode* operation) {
    SyntaxNode* k = operation ? operation->FirstChild() : nullptr;
    if (!k || !k->IsLeaf() || k->category != kKeyword) return "";
    switch (k->GetKeywordId()) {
        case 690:
            return "<=";
        case 691:
            return ">=";
        case 692:
            return "<>";
        case 693:
            return "=";
        case 694:
            return ">";
        case 695:
            return ">=";
        case 696:
            return "<";
        case 697:
            return "<=";
        default:
            return "";
    }
}

bool IsKeyword(const SyntaxNode* n, int32_t code) {
    return n && n->IsLeaf() && n->category == kKeyword && n->GetKeywordId() == code;
}

// Appends the piece, and one blank when asked (the text grows without
// limit; a text of none starts empty).
void Append(const char* piece, bool blank = false) {
    // Writers that call each other all append to g_text, so the order of calls is the order of the
    // text. `piece` must not be null.
    const size_t had = g_text ? std::strlen(g_text) : 0;
    const size_t add = std::strlen(piece);
    // The size covers the old text, the piece, the optional blank and the terminator: "A" plus "="
    // with a blank takes 1 + 1 + 2 = 4 bytes.
    char* text = static_cast<char*>(ana::AnalyzerAlloc(had + add + (blank ? 2 : 1)));
    if (had) std::memcpy(text, g_text, had);
    std::memcpy(text + had, piece, add);
    if (blank) text[had + add] = ' ';
    text[had + add + (blank ? 1 : 0)] = '\0';
    // The old block is released after the new one is complete, so a shortage in the allocation
    // above leaves the text unchanged.
    if (g_text) ana::AnalyzerFree(g_text);
    g_text = text;
}

void Blank() {
    // When there is no text yet, this creates one that consists of a single blank.
    Append("", true);
}

void Discard() {
    if (g_text) ana::AnalyzerFree(g_text);
    g_text = nullptr;
}

// A writer's last step: an empty text becomes none.
void Ending() {
    // A text of blanks alone is kept here; SqlTextTake is the one that turns it into none. A later
    // Append works in either case, because it treats none as empty.
    if (g_text && !*g_text) Discard();
}

void AppendLeaf(SyntaxNode* leaf, bool blank) {
    // SqlLeafText returns a new block even for an empty text, so it has to be released here.
    char* text = SqlLeafText(leaf);
    Append(text, blank);
    ana::AnalyzerFree(text);
}

// The name text of a node: its leftmost leaf's first name, or none.
const char* NameText(SyntaxNode* node) {
    while (node && !node->IsLeaf()) node = node->FirstChild();
    // A leaf that is not an item, or an item without names, has no name text; AppendName then
    // leaves the accumulated text as it is.
    if (!node || node->category != kItem || !node->Names() || !node->Names()->count) return nullptr;
    return node->Names()->First();
}

void AppendName(SyntaxNode* node) {
    if (const char* name = NameText(node)) Append(name);
}

// ":H", then " INDICATOR :I" or ":I" for an indicator variable; the nodes
// written after the host variable's own.
void AppendHostVariable(SyntaxNode* c, SyntaxNode** lastWritten) {
    // `lastWritten` tells a caller that walks the tree how far the output got, so that it can step
    // over the siblings already written. It moves from the variable to the INDICATOR word and on
    // to the indicator variable.
    Append(":");
    AppendName(c->GetLastChild());
    *lastWritten = c;
    SyntaxNode* v = c->next;
    if (!v) return;
    if (IsKeyword(v, kIndicator)) {
        Append(" INDICATOR ");
        *lastWritten = v;
        v = v->next;
        if (!v) return;
    }
    // The next sibling may belong to something else, so only another host variable counts as the
    // indicator.
    if (v->id != N_Identifier_data_use) return;
    Append(":");
    AppendName(v->GetLastChild());
    *lastWritten = v;
}

// schema.table or table of a qualified_name or Table_Names_use node.
void AppendTableName(SyntaxNode* q) {
    if (!q) return;
    if (q->id == N_qualified_name) {
        // The leftmost leaf gives the schema and the last child the table; a node of any other
        // kind writes nothing.
        AppendName(q);
        Append(".");
        AppendName(q->GetLastChild());
    } else if (q->id == N_Table_Names_use) {
        AppendName(q);
    }
}

// A term or factor writes the operator that stood before it and keeps the
// one after it (its next sibling, when that is an operator keyword).
void PendingOperator(SyntaxNode* n, std::string* pending, int32_t first, const char* firstText,
                     int32_t second, const char* secondText) {
    // In A + B - C the first term writes nothing and keeps "+", the second writes "+" and keeps
    // "-", and the third writes "-", which gives "A+B-C". The pending text is cleared first, so a
    // term with no operator after it leaves none behind.
    Append(pending->c_str());
    pending->clear();
    SyntaxNode* s = n->next;
    if (s && s->IsLeaf() && s->category == kKeyword)
        *pending = IsKeyword(s, first) ? firstText : IsKeyword(s, second) ? secondText : "";
}

}  // namespace

// ---- the accumulated text ----

void SqlTextStart() {
    // Sets an empty text in place of the old pointer, so leftovers of a query that ended on a
    // shortage cannot lead into the next text.
    g_text = static_cast<char*>(ana::AnalyzerAlloc(1));
    g_text[0] = '\0';
}

char* SqlTextTake() {
    if (!g_text) return nullptr;
    // Many writers put a blank after each piece, so the end is trimmed: "A = 1  " is returned as
    // "A = 1".
    size_t n = std::strlen(g_text);
    while (n > 0 && g_text[n - 1] == ' ') --n;
    char* out = nullptr;
    if (n > 0) {
        // The result is a separate block that belongs to the caller; the accumulated text is gone
        // afterwards and needs a new SqlTextStart.
        out = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
        std::memcpy(out, g_text, n);
        out[n] = '\0';
    }
    Discard();
    return out;
}

char* SqlLeafText(SyntaxNode* leaf) {
    const char* text = "";
    if (leaf && leaf->IsLeaf()) {
        // Numbers and character constants keep their own text, and keywords are spelled from their
        // code. Other leaves, and a null one, give an empty text.
        if ((leaf->category == kInt || leaf->category == kChar) && leaf->Text())
            text = leaf->Text();
        else if (leaf->category == kKeyword)
            text = Spelling(leaf->GetKeywordId());
    }
    const size_t n = std::strlen(text);
    char* block = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(block, text, n + 1);
    return block;
}

// ---- values and expressions ----

void AppendSqlValue(SyntaxNode* node) {
    SyntaxNode* c = node ? node->FirstChild() : nullptr;
    if (c) {
        if (c->id == N_sql_constant) {
            SyntaxNode* leaf = c->FirstChild();
            if (leaf && leaf->IsLeaf() && (leaf->category == kInt || leaf->category == kChar))
                Append(leaf->Text());
        } else if (c->id == N_Identifier_data_use) {
            SyntaxNode* last = nullptr;
            // `last` is of no use here, as this function looks at one child and does not walk on.
            AppendHostVariable(c, &last);
        } else if (IsKeyword(c, kQuestion)) {
            Append("?");
        }
    }
    Ending();
}

void AppendSqlExpression(SyntaxNode* node, int32_t includeStart) {
    if (!node) {
        // A null node clears everything accumulated so far, including what other writers put
        // there, so callers must test first if they want to keep it.
        Discard();
        return;
    }
    const bool list = includeStart == 1;
    bool firstColumn = true;
    std::string additive, multiplicative;
    NodeWalker w(node);
    // With `includeStart` 0 the walk begins below the node. This matters for a value_expr, which
    // the case below would otherwise hand back to this function without end.
    if (!list) w.Next();
    for (SyntaxNode* n = w.Current(); n; w.Next(), n = w.Current()) {
        if (n->IsLeaf()) {
            // Operator leaves are left out because the term and factor cases write them. Writing
            // them here too would double them.
            const bool op = IsKeyword(n, kAdd) || IsKeyword(n, kSub) || IsKeyword(n, kMul) ||
                            IsKeyword(n, kDiv);
            if (!op) AppendLeaf(n, false);
            w.SkipChildren();
            continue;
        }
        switch (n->id) {
            case N_Identifier_data_use: {
                SyntaxNode* last = n;
                AppendHostVariable(n, &last);
                w.SkipChildren();
                // The INDICATOR leaf and the indicator variable are written.
                while (last != n && w.Current() != last) {
                    // For ":H INDICATOR :I" the first step lands on the word and the second on the
                    // indicator variable, where the loop stops; the subtree of each is skipped so
                    // that it is not written again.
                    w.Next();
                    if (w.Current()) w.SkipChildren();
                    if (!w.Current()) break;
                }
                break;
            }
            case N_Column_use:
            case N_Column_Name_use:
                // Commas are put in for list mode alone, as in the "A, B" of a GROUP BY; in an
                // expression the operators separate the columns.
                if (list && !firstColumn) Append(", ");
                AppendName(n);
                firstColumn = false;
                w.SkipChildren();
                break;
            case N_qualified_column: {
                if (list && !firstColumn) Append(", ");
                SyntaxNode* q = n->FirstChild();
                // The first child names the table and its sibling the column, so a column C of S.T
                // becomes "S.T.C".
                AppendTableName(q);
                Append(".");
                AppendName(q ? q->next : nullptr);
                firstColumn = false;
                w.SkipChildren();
                break;
            }
            case N_value_expr:
                Append("(");
                // The nested call has pending operators of its own, so the operator waiting
                // outside the parentheses is not lost or written inside them.
                AppendSqlExpression(n, 0);
                Append(")");
                w.SkipChildren();
                break;
            case N_term:
                // Additive and multiplicative operators wait in separate strings because the walk
                // enters a term's factors before it reaches the next term. In A * B + C the "+" is
                // already waiting while "*" is written.
                PendingOperator(n, &additive, kAdd, "+", kSub, "-");
                break;
            case N_factor: {
                PendingOperator(n, &multiplicative, kMul, "*", kDiv, "/");
                SyntaxNode* f = n->FirstChild();
                // A leading sign follows the pending operator, so A * -B becomes "A*-B".
                if (IsKeyword(f, kAdd)) Append("+");
                if (IsKeyword(f, kSub)) Append("-");
                break;
            }
            case N_primary:
                if (IsKeyword(n->FirstChild(), kQuestion)) {
                    Append("?");
                    w.SkipChildren();
                }
                break;
            case N_aggregate_func_specify: {
                // Leaves and the argument, each with a blank; the tailer's
                // children stand in its place and end the list.
                auto part = [](SyntaxNode* c) {
                    if (c->IsLeaf()) {
                        AppendLeaf(c, true);
                    } else if (c->id == N_value_expr) {
                        AppendSqlExpression(c, 0);
                        Blank();
                    }
                };
                for (SyntaxNode* c = n->FirstChild(); c; c = c->next) {
                    if (c->id == N_aggregate_func_tailer) {
                        // COUNT(*) comes out as "COUNT ( * ) ", with a blank after each leaf.
                        for (SyntaxNode* t = c->FirstChild(); t; t = t->next) part(t);
                        break;
                    }
                    part(c);
                }
                w.SkipChildren();
                break;
            }
            case N_sql_constant: {
                SyntaxNode* leaf = n->FirstChild();
                if (leaf && leaf->IsLeaf()) AppendLeaf(leaf, false);
                w.SkipChildren();
                break;
            }
            default:
                break;
        }
    }
    Ending();
}

// ---- conditions, subqueries, table expressions ----

void AppendSearchCondition(SyntaxNode* node) {
    if (!node) {
        Discard();
        return;
    }
    std::string connective = "AND";
    NodeWalker w(node);
    // The first term and factor are passed before the loop starts, since the loop would put OR or
    // AND in front of them. A NOT or an opening parenthesis of that factor is therefore written
    // here.
    w.Next();
    if (w.Current() && w.Current()->id == N_bool_term) w.Next();
    if (SyntaxNode* b = w.Current(); b && b->id == N_bool_factor) {
        SyntaxNode* f = b->FirstChild();
        if (IsKeyword(f, kNot)) {
            Append("NOT ");
            f = f->next;
        }
        if (IsKeyword(f, kLp)) Append("(");
        w.Next();
    }
    for (SyntaxNode* n = w.Current(); n; w.Next(), n = w.Current()) {
        // Connectives and parentheses are written from the nodes round them, so their leaves are
        // passed over.
        if (n->IsLeaf()) continue;
        switch (n->id) {
            case N_search_condition:
                AppendSearchCondition(n);
                // Closes the parenthesis that the enclosing factor opened; the closing leaf is the
                // nested condition's next sibling.
                if (IsKeyword(n->next, kRp)) Append(")");
                w.SkipChildren();
                Blank();
                break;
            case N_bool_term:
                Append("OR");
                // The first factor of the new term follows OR and must not get an AND as well. In
                // A OR B AND C, B clears the way with an empty connective and C gets "AND" again.
                connective.clear();
                Blank();
                break;
            case N_bool_factor: {
                Append(connective.c_str());
                SyntaxNode* f = n->FirstChild();
                if (IsKeyword(f, kNot)) {
                    // After AND a blank is needed before NOT, while "OR " already ends with one.
                    Append(connective == "AND" ? " NOT" : "NOT");
                    f = f->next;
                }
                if (IsKeyword(f, kLp)) Append("(");
                connective = "AND";
                Blank();
                break;
            }
            default:
                // This range test depends on the order of the node ids: the kinds of predicate
                // must stay between these two when ids are added.
                if (n->id >= N_bool_primary && n->id <= N_exists_predicate) {
                    for (SyntaxNode* c = n->FirstChild(); c; c = c->next) {
                        if (c->IsLeaf()) {
                            AppendLeaf(c, true);
                        } else if (c->id == N_limited_value_list) {
                            bool firstValue = true;
                            for (SyntaxNode* v = c->FirstChild(); v; v = v->next) {
                                if (!firstValue) Append(", ");
                                firstValue = false;
                                // The comma is written before the kind is tested. Two constants 1
                                // and 2 give "1, 2".
                                if (v->id != N_value_specify) continue;
                                if (IsKeyword(v->FirstChild(), kQuestion))
                                    Append("?");
                                else
                                    AppendSqlValue(v);
                            }
                            Blank();
                        } else if (c->id == N_compare_operation) {
                            Append(CompareText(c), true);
                        } else if (c->id == N_sub_inquire) {
                            AppendSubquery(c);
                            Blank();
                        } else if (c->id == N_value_specify) {
                            AppendSqlValue(c);
                            Blank();
                        } else if (c->id == N_value_expr) {
                            AppendSqlExpression(c, 0);
                            Blank();
                        }
                    }
                    // The predicate has been written from its direct children, so the walk must
                    // not go into it again.
                    w.SkipChildren();
                    Blank();
                }
                break;
        }
    }
    Ending();
}

void AppendSubquery(SyntaxNode* node) {
    SyntaxNode* c = node ? node->FirstChild() : nullptr;
    // Leaves in front of the select list, such as "(" and SELECT, are written one by one with a
    // blank after each.
    while (c && c->IsLeaf()) {
        AppendLeaf(c, true);
        c = c->next;
    }
    SyntaxNode* s = c;
    if (s) {
        // The select list may be wrapped in a node or stand here as a single item; `item` is the
        // first entry in both cases.
        SyntaxNode* item = s->id == N_select_list ? s->FirstChild() : s;
        if (item && (item->id == N_result_specify || item->id == N_sub_select_list) &&
            item->FirstChild()) {
            auto write = [](SyntaxNode* x) {
                switch (x->id) {
                    case N_qualified_name:
                        AppendName(x);
                        Append(".");
                        AppendName(x->GetLastChild());
                        Append(".*", true);
                        break;
                    case N_Table_Names_use:
                        AppendName(x);
                        Append(".*", true);
                        break;
                    case N_all_column:
                        Append("*", true);
                        break;
                    case N_value_expr:
                        AppendSqlExpression(x, 0);
                        Blank();
                        break;
                    default:
                        break;
                }
            };
            write(item->FirstChild());
            // Every later item is written too, by its own first child.
            for (SyntaxNode* more = s->id == N_select_list ? item->next : nullptr; more;
                 more = more->next) {
                const bool entry = more->id == N_result_specify || more->id == N_sub_select_list;
                write(entry && more->FirstChild() ? more->FirstChild() : more);
            }
        }
        SyntaxNode* t = s->next;
        if (t && t->id == N_table_expr) {
            AppendTableExpression(t);
            // The closing parenthesis is a sibling of the table expression and is written once
            // that is complete.
            if (IsKeyword(t->next, kRp)) Append(")");
        }
    }
    Ending();
}

void AppendTableExpression(SyntaxNode* node) {
    NodeWalker w(node);
    for (SyntaxNode* n = w.Current(); n; w.Next(), n = w.Current()) {
        // Nodes that only give structure write nothing, so they must not add a blank either; each
        // written piece gets one below.
        bool noBlank = false;
        if (n->IsLeaf()) {
            AppendLeaf(n, false);
            w.SkipChildren();
        } else {
            switch (n->id) {
                case N_column_specify_list:
                    // List mode is what puts the commas between the columns: "A, B".
                    AppendSqlExpression(n, 1);
                    w.SkipChildren();
                    break;
                case N_Column_use:
                case N_Column_Name_use:
                    AppendName(n);
                    w.SkipChildren();
                    break;
                case N_qualified_column: {
                    SyntaxNode* q = n->FirstChild();
                    AppendTableName(q);
                    Append(".");
                    AppendName(q ? q->next : nullptr);
                    w.SkipChildren();
                    break;
                }
                case N_from_phrase:
                    Append("FROM");
                    break;
                case N_where_phrase:
                    Append("WHERE");
                    break;
                case N_group_by_phrase:
                    Append("GROUP BY");
                    // Both words are already written, so the walk moves over the node that comes
                    // next.
                    w.Next();
                    break;
                case N_having_phrase:
                    Append("HAVING");
                    break;
                case N_table_refer: {
                    SyntaxNode* q = n->FirstChild();
                    AppendTableName(q);
                    // What follows the table is an optional AS and then the correlation name: "S.T
                    // AS X", or "T X" without the word.
                    SyntaxNode* r = q ? q->next : nullptr;
                    if (r) {
                        Blank();
                        if (IsKeyword(r, kAs)) {
                            Append("AS ");
                            r = r->next;
                        }
                        AppendName(r);
                    }
                    w.SkipChildren();
                    break;
                }
                case N_search_condition:
                    // The condition brings its own connectives and parentheses, so it is left to
                    // its writer and its subtree skipped.
                    AppendSearchCondition(n);
                    w.SkipChildren();
                    break;
                default:
                    noBlank = true;
                    break;
            }
        }
        if (!noBlank) Blank();
    }
    Ending();
}

void AppendQueryCondition(SyntaxNode* node, int32_t first) {
    if (!node) {
        Discard();
        return;
    }
    if (first == 0) {
        // A further operand of UNION ALL: its mark alone. The queries ask
        // with `first` 1 only, and the condition of a query expression is
        // that of its first SELECT block.
        Append(" UNION ALL ");
        Ending();
        return;
    }
    NodeWalker w(node);
    while (w.Current() && w.Current()->id != N_inquire_specify) w.Next();
    SyntaxNode* s = w.Current();
    if (!s) {
        // A query without a SELECT block, or below without a start phrase, clears the text, which
        // SqlTextTake then reports as null.
        Discard();
        return;
    }
    SyntaxNode* t = FindDescendant(s->GetLastChild(), N_where_start_phrase);
    if (!t) {
        Discard();
        return;
    }
    SyntaxNode* c = t->FirstChild();
    if (c && c->id == N_where_phrase) {
        // Only the condition is passed on, so the word WHERE stays out; AppendTableExpression, in
        // contrast, writes it for a where phrase it meets.
        SyntaxNode* condition = c->GetLastChild();
        AppendSearchCondition(condition);
        c = condition ? condition->next : nullptr;
    }
    AppendTableExpression(c);
    Ending();
}

}  // namespace pass3
