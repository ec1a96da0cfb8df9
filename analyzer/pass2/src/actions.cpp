// The rule actions: each grammar rule names one action row (number, pattern,
// kind); the pattern says how the rule's symbols are composed into the run
// it leaves, which terminals are hidden, where End-e markers go and whether
// the run is written; the kind adds what the row does besides composing.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "analyzer/options.h"
#include "pass2/conditions.h"
#include "pass2/grammar_counts.h"
#include "pass2/pass2.h"
#include "pass2/sql.h"
#include "pass2/vocabulary.h"

namespace pass2 {

namespace {

// The table's raw form. The kind may carry an argument behind a colon, and a pattern of "-" stands
// for an empty one. The constructor of Rows turns these texts into Row values once, so no action
// has to parse them again.
struct GrammarActionRow {
    int number;
    const char* pattern;
    const char* kind;
};

#include "pass2/rule_actions.inc"

// Action numbers run from 0 to 399. The constructor of Rows passes over a table row outside that
// range.
constexpr int kActionSlots = 400;

// The order matters: a kind's value is its index in kHandlers. A new kind needs a name in the list
// inside Rows and a handler at the same position. FileScopeEnd has to stay last, because the
// compile-time check takes the number of kinds from it.
enum class Kind {
    Compose,
    Start,
    Open,
    Close,
    CharPairs,
    FoldNumber,
    StartFor,
    Empty,
    DataRef,
    DataRef3,
    Qualify,
    Function,
    DropFirst,
    InsertRun,
    Sql,
    EntryEnd,
    EntryLevelAnonymous,
    EntryLevel,
    EntryName,
    EntryFiller,
    EntryBits,
    DeclareMnemonic,
    DeclareClass,
    ConditionObjects,
    ConditionSubjects,
    Condition,
    NodePass,
    SpanFirst,
    NodeLink,
    SpanAppend,
    SpanJoin,
    DropWord,
    Node,
    SpanNew,
    SpanNode,
    SpanPrepend,
    SpanPrependNode,
    AllLiteral,
    Operand,
    Paren,
    RefMod,
    EvaluateEnd,
    Splice,
    FileEntryEnd,
    FileScopeEnd,
};

struct Row {
    // Null marks a slot for which the table has no row, and RunRuleAction then leaves the rule's
    // value alone. An empty pattern is a real row that composes nothing.
    const char* pattern = nullptr;
    Kind kind = Kind::Compose;
    // Points into the table's own text, so it lives as long as the table. Null when the kind has
    // no colon.
    const char* argument = nullptr;  // text after ':' in the kind
    // Their meaning depends on the kind. For a node they are a symbol offset and flags, for
    // span-node the first one is the flags, and for splice it is a symbol offset.
    int offsets[2] = {0, 0};
    int offsetCount = 0;
};

struct Rows {
    Row rows[kActionSlots];
    Rows() {
        static constexpr struct {
            std::string_view name;
            Kind kind;
        } kinds[] = {
            {"compose", Kind::Compose},
            {"start", Kind::Start},
            {"open", Kind::Open},
            {"close", Kind::Close},
            {"charpairs", Kind::CharPairs},
            {"foldnumber", Kind::FoldNumber},
            {"startfor", Kind::StartFor},
            {"empty", Kind::Empty},
            {"dataref", Kind::DataRef},
            {"dataref3", Kind::DataRef3},
            {"qualify", Kind::Qualify},
            {"function", Kind::Function},
            {"dropfirst", Kind::DropFirst},
            {"insertrun", Kind::InsertRun},
            {"sql", Kind::Sql},
            {"entry-end", Kind::EntryEnd},
            {"entry-level-anonymous", Kind::EntryLevelAnonymous},
            {"entry-level", Kind::EntryLevel},
            {"entry-name", Kind::EntryName},
            {"entry-filler", Kind::EntryFiller},
            {"entry-bits", Kind::EntryBits},
            {"declare-mnemonic", Kind::DeclareMnemonic},
            {"declare-class", Kind::DeclareClass},
            {"condition-objects", Kind::ConditionObjects},
            {"condition-subjects", Kind::ConditionSubjects},
            {"condition", Kind::Condition},
            {"node-pass", Kind::NodePass},
            {"span-first", Kind::SpanFirst},
            {"node-link", Kind::NodeLink},
            {"span-append", Kind::SpanAppend},
            {"span-join", Kind::SpanJoin},
            {"drop-word", Kind::DropWord},
            {"node", Kind::Node},
            {"span-new", Kind::SpanNew},
            {"span-node", Kind::SpanNode},
            {"span-prepend", Kind::SpanPrepend},
            {"span-prepend-node", Kind::SpanPrependNode},
            {"all-literal", Kind::AllLiteral},
            {"operand", Kind::Operand},
            {"paren", Kind::Paren},
            {"refmod", Kind::RefMod},
            {"evaluate-end", Kind::EvaluateEnd},
            {"splice", Kind::Splice},
            {"file-entry-end", Kind::FileEntryEnd},
            {"file-scope-end", Kind::FileScopeEnd},
        };
        for (const GrammarActionRow& a : kActionRows) {
            if (a.number < 0 || a.number >= kActionSlots) continue;
            Row& r = rows[a.number];
            r.pattern = std::strcmp(a.pattern, "-") == 0 ? "" : a.pattern;
            const char* colon = std::strchr(a.kind, ':');
            const std::string_view name(
                a.kind, colon ? static_cast<size_t>(colon - a.kind) : std::strlen(a.kind));
            // A name that is not in the list leaves the kind at its default, Compose.
            for (const auto& k : kinds) {
                if (k.name == name) {
                    r.kind = k.kind;
                    break;
                }
            }
            if (colon) {
                r.argument = colon + 1;
                char* end = nullptr;
                const char* p = colon + 1;
                // Reads up to two numbers split by a comma or a colon. Base 0 takes decimal, 0x
                // and octal forms, so an argument of "-1,0x10" would give the offsets -1 and 16.
                // An argument that starts with a word gives no offsets and is used as text.
                while (r.offsetCount < 2) {
                    long v = std::strtol(p, &end, 0);
                    if (end == p) break;
                    r.offsets[r.offsetCount++] = static_cast<int>(v);
                    if (*end != ',' && *end != ':') break;
                    p = end + 1;
                }
            }
        }
    }
};

// The rows are built at the first call and shared from then on.
const Rows& AllRows() {
    static const Rows rows;
    return rows;
}

// The data-description entry being read.
struct EntryState {
    // Either the copied text of a name or a string literal, so it must not be written to or freed
    // through this field. Null until a name action has run.
    char* name = nullptr;
    int32_t level = -1;
    uint32_t bits = 0;
};
// Shared by the entry actions, which run in separate reductions: level, name and clause actions
// fill it in, then EntryEnd or FileEntryEnd uses it and clears it. Without the clearing, bits of
// one entry would leak into the next.
EntryState g_entry;
// The GLOBAL and EXTERNAL bits of the file entry whose records are being read.
uint32_t g_fileBits = 0;

// Values of the rule being reduced: $k for k = 1..length.
struct Values {
    // Points at the value of the rule's last symbol, with the earlier ones below it. In a rule of
    // 5 symbols $5 is top[0] and $1 is top[-4]. A rule of length 0 owns none of these values.
    lalr::ParserValue* top;
    int32_t length;
    lalr::ParserValue& At(int k) const { return top[k - length]; }  // k is 1-based
    // The casts here and in Run are unchecked. A terminal's value is a cell and a nonterminal's a
    // run or a condition node, so a row's pattern and kind have to fit the symbols of its rule.
    ChainCell* Cell(int k) const { return static_cast<ChainCell*>(At(k)); }
    Segment* Run(int k) const { return static_cast<Segment*>(At(k)); }
    // Offsets count from the last symbol: 0 is $length.
    ChainCell* CellAt(int offset) const { return Cell(length + offset); }
    Segment* RunAt(int offset) const { return Run(length + offset); }
};

// Symbol positions (1-based) of the pattern letters that stand for symbols.
bool IsSymbol(char c) {
    return c == 'S' || c == 'K' || c == 'H' || c == 'D';
}

// Walks the pattern twice with k as the number of the current symbol. The first walk changes
// literals in place. The second joins the symbols from left to right and releases the run records
// it has joined, so the values of those symbols must not be used afterwards. The result is null if
// no letter started a run.
Segment* Compose(const char* pattern, const Values& v) {
    RunState& run = Run();
    // Literal upper-casing first, on the symbol before each 'u'.
    int k = 0;
    for (const char* p = pattern; *p; ++p) {
        if (IsSymbol(*p)) ++k;
        if (*p == 'u' && run.alphal && k > 0) {
            // k > 0 means that a letter came before, so p[-1] exists. In "SKu" the u belongs to
            // symbol 2, a cell, which is wrapped in a run of one for the call. After any letter
            // but K the value is taken as a run.
            if (p[-1] == 'K') {
                Segment tmp{};
                tmp.first = tmp.last = v.Cell(k);
                UpperCaseLiteral(&tmp);
            } else {
                UpperCaseLiteral(v.Run(k));
            }
        }
    }
    Segment* result = nullptr;
    k = 0;
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case 'S': {
                ++k;
                Segment* s = v.Run(k);
                // The first run becomes the result itself. Later ones are joined to it and their
                // records released. A null run, as an empty rule leaves it, is passed over.
                if (!result) {
                    result = SegmentOrEmpty(s);
                } else if (s) {
                    JoinSegments(result, s);
                    FreeSegment(s);
                }
                break;
            }
            case 'K': {
                ++k;
                ChainCell* c = v.Cell(k);
                if (!result)
                    result = SegmentOfCell(c);
                else
                    ExtendSegment(result, c);
                break;
            }
            case 'H': {
                ++k;
                ChainCell* c = v.Cell(k);
                // The cell stays in the chain with a placeholder as its token, so its neighbours
                // keep their links. It starts the result if there is none, but does not extend an
                // existing one.
                SetCellToken(c, nullptr, CodeToken(code::kPlaceholder));
                if (!result) result = SegmentOfCell(c);
                break;
            }
            case 'D': {
                ++k;
                Segment* s = v.Run(k);
                // A hidden nonterminal must have at least one cell, otherwise the pass ends. The
                // result is left as it was.
                if (!s || !s->first) ana::AnalyzerFatal(0);
                ReplaceSegment(s, CodeToken(code::kPlaceholder));
                FreeSegment(s);
                break;
            }
            case 'E':
                // The marker goes behind what has been composed so far, so the place of E in the
                // pattern decides where it stands.
                if (!result || !result->last) ana::AnalyzerFatal(0);
                InsertAfterSegment(result, CodeToken(code::kEndE));
                break;
            case 'F':
                if (!result || !result->last) ana::AnalyzerFatal(0);
                FlushSegment(run.chain, result, CodeToken(code::kPlaceholder));
                break;
            default:
                break;
        }
    }
    return result;
}

// Makes the token of `cell` a data reference: a name-list token whose only
// name is the token's text.
void MakeDataReference(ChainCell* cell) {
    // The old token is still in the cell while its text is moved. Replacing it first would lose
    // the name.
    Token* ref = CodeToken(code::kNameList);
    MoveTextToNameList(ref, CellToken(cell));
    ReplaceCellToken(cell, ref);
}

// With a fixed name, which comes from the row's argument, the old token supplies the lines and not
// the text. With null its own text becomes the function's name.
void MakeFunction(ChainCell* cell, const char* fixedName) {
    Token* f = CodeToken(code::kFunction);
    if (fixedName)
        SetLinesAndExtraText(f, CellToken(cell), fixedName);
    else
        MoveTextToExtra(f, CellToken(cell));
    ReplaceCellToken(cell, f);
}

char* TextOfCell(ChainCell* cell) {
    return TokenTextCopy(CellToken(cell));
}

void ClearEntry() {
    g_entry.name = nullptr;
    g_entry.level = -1;
    g_entry.bits = 0;
}

ValueNode* NodeOf(lalr::ParserValue v) {
    return static_cast<ValueNode*>(v);
}

// A node for the token of a terminal; the terminal's cell leaves the chain.
ValueNode* TakeWord(ChainCell* cell, uint32_t flags) {
    // The node is made while the cell is still linked, and the cell is unlinked afterwards.
    ValueNode* n = MakeTokenNode(cell, flags);
    RemoveCell(cell);
    return n;
}

// A span is a small record in front of a list: value holds the address of the first node and next
// points to the last one. Appending therefore needs no walk along the list. The record does not
// count as a member of the list and is released separately.
ValueNode* SpanRecord(ValueNode* first, ValueNode* last) {
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(first), last, cf::kSpan | cf::kOperand);
}

ValueNode* CheckedSpan(lalr::ParserValue v) {
    ValueNode* s = NodeOf(v);
    // Reading the value of an ordinary node as a list address would go wrong without notice, so a
    // missing or different node ends the pass here.
    if (!s || !HasFlags(s, cf::kSpan)) ana::AnalyzerFatal(0);
    return s;
}

// A finished condition, subject list or object list: regrouped and turned
// back into a detached run of tokens.
Segment* CompleteCondition(ValueNode* list, Kind kind) {
    RunState& run = Run();
    // In this mode one marker token stands for the whole condition. The nodes are released and
    // nothing is pushed on run.subjects.
    if (run.procedureOnly) {
        FreeConditionNodes(list);
        Segment* s = NewSegment();
        AppendToRun(s, CodeToken(code::kConditionMarker));
        return s;
    }
    if (kind == Kind::ConditionObjects) {
        // Objects are prepared against the subjects on top of the stack. They are read and not
        // popped, because several object lists can follow one subject list.
        PrepareSelectionObjects(list, static_cast<ValueNode*>(TopValue(run.subjects)));
    } else {
        PrepareCondition(list);
    }
    Segment* s = FlattenConditionNodes(list, 0);
    // A copy is pushed because the list itself is released on the next line. EvaluateEnd pops the
    // copy and frees it.
    if (kind == Kind::ConditionSubjects) PushCell(run.subjects, CopyNodeFlags(list));
    FreeConditionNodes(list);
    return s;
}

// ---- one function per action kind ------------------------------------------
//
// Each takes the action's row, the values of the rule's symbols and the run,
// and gives the value the rule leaves: a run of the chain (a Segment) or a
// condition node.

struct Action {
    const Row& row;
    const Values& v;
    RunState& run;
    int32_t length() const { return v.length; }
    // Composing releases run records, so an action calls this once and does its own work on the
    // symbols' runs before it.
    Segment* Composed() const { return Compose(row.pattern, v); }
};

lalr::ParserValue ComposeRule(const Action& a) {
    return a.Composed();
}

// The start of a program: the ends of the programs still open are written
// in front, and the run is written.
lalr::ParserValue StartProgram(const Action& a) {
    Segment* out = a.Composed();
    if (out && out->last) {
        // With two programs still open, two pairs of end-of-program and period are inserted. The
        // level is not lowered here, as that is left to CloseProgram.
        for (int32_t i = 0; i < a.run.nestingLevel; ++i) {
            InsertAfterSegment(out, CodeToken(code::kEndOfProgram));
            InsertAfterSegment(out, CodeToken(code::kPeriod));
        }
        FlushSegment(a.run.chain, out, CodeToken(code::kPlaceholder));
    }
    return out;
}

// The level and the scope stack go up together here and down together in CloseProgram, so a row
// with one kind needs its counterpart in the grammar.
lalr::ParserValue OpenProgram(const Action& a) {
    ++a.run.nestingLevel;
    PushScope(a.run.scopes);
    return a.Composed();
}

lalr::ParserValue CloseProgram(const Action& a) {
    PopScope(a.run.scopes);
    --a.run.nestingLevel;
    return a.Composed();
}

// The pairs are replaced before composing, while the last symbol's run record still exists.
lalr::ParserValue CharacterPairs(const Action& a) {
    ReplacePairs(a.v.RunAt(0), code::kCharacter, code::kType, code::kCharacterType,
                 code::kPlaceholder);
    return a.Composed();
}

lalr::ParserValue FoldNumber(const Action& a) {
    FoldLastNameList(a.v.RunAt(-1), code::kNumeric);
    return a.Composed();
}

// The rule's last symbol but one must be a run with at least one cell, since the new token needs a
// cell to stand in front of.
lalr::ParserValue StartFor(const Action& a) {
    if (!a.v.RunAt(-1) || !a.v.RunAt(-1)->first) ana::AnalyzerFatal(0);
    InsertCodeBefore(a.v.RunAt(-1), code::kStartFor);
    return a.Composed();
}

// The null value is what Compose and the other actions test for when a part of a rule was left
// out.
lalr::ParserValue EmptyRule(const Action&) {
    return nullptr;
}

lalr::ParserValue DataReference(const Action& a) {
    MakeDataReference(a.v.Cell(1));
    return a.Composed();
}

lalr::ParserValue DataReferenceAt3(const Action& a) {
    MakeDataReference(a.v.Cell(3));
    return a.Composed();
}

// Symbol 1 has to start with a name list already, as DataReference leaves it. For A OF B the list
// holding A is given the text of B.
lalr::ParserValue Qualify(const Action& a) {
    Segment* s = a.v.Run(1);
    if (s && s->first) AppendTextToNameList(CellToken(s->first), CellToken(a.v.Cell(3)));
    return a.Composed();
}

lalr::ParserValue Function(const Action& a) {
    MakeFunction(a.v.Cell(2), a.row.argument);
    return a.Composed();
}

// Unlike the pattern letter D, this accepts a first symbol that is null or has no cells.
lalr::ParserValue DropFirst(const Action& a) {
    if (a.v.Run(1) && a.v.Run(1)->first) ReplaceSegment(a.v.Run(1), CodeToken(code::kPlaceholder));
    return a.Composed();
}

// A finished condition is a detached run, because its words left the chain when their nodes were
// made. This links its cells in again behind symbol 1, before composing.
lalr::ParserValue InsertRun(const Action& a) {
    Segment* s = a.v.Run(2);
    if (s && s->first) InsertRunAfter(a.v.Cell(1), s->first, s->last);
    return a.Composed();
}

// The statement's text becomes SQL tokens in the place of its cell.
lalr::ParserValue SqlStatement(const Action& a) {
    // The token is fetched before its cell leaves the chain. The new tokens are linked in behind
    // symbol 2, and the result then stretches from symbol 1 to symbol 4 with them in between. The
    // row's pattern is not used.
    ChainCell* text = a.v.Cell(3);
    Token* statement = CellToken(text);
    RemoveCell(text);
    Segment* sql = TokenizeSql(statement);
    if (sql && sql->first) InsertRunAfter(a.v.Cell(2), sql->first, sql->last);
    FreeSegment(sql);
    Segment* out = SegmentOfCell(a.v.Cell(1));
    ExtendSegment(out, a.v.Cell(2));
    ExtendSegment(out, a.v.Cell(4));
    return out;
}

lalr::ParserValue EntryEnd(const Action& a) {
    // The records of a GLOBAL or EXTERNAL file (report, communication
    // description) are GLOBAL or EXTERNAL themselves.
    if (g_entry.level == 1) g_entry.bits |= g_fileBits;
    // Without a scope stack the entry is dropped undeclared, but it is still cleared.
    if (a.run.scopes) DeclareInScope(a.run.scopes, g_entry.name, g_entry.level, g_entry.bits);
    ClearEntry();
    return a.Composed();
}

// The end of an FD, SD, RD or CD entry: its GLOBAL and EXTERNAL clauses
// belong to the records that follow it, not to the next entry recorded.
lalr::ParserValue FileEntryEnd(const Action& a) {
    // The bits are assigned and not added, so those of an earlier file entry end here. Other bits
    // of the entry are dropped with it.
    g_fileBits = g_entry.bits & (kBitGlobal | kBitExternal);
    ClearEntry();
    return a.Composed();
}

// A section header ends the records of the last file entry.
lalr::ParserValue FileScopeEnd(const Action& a) {
    g_fileBits = 0;
    return a.Composed();
}

// A level number past 32 bits is no level number: 0, as for a text that is
// no integer, never the level its low bits would make (88, 05).
int32_t LevelAt(const Action& a) {
    // The value is compared before it is narrowed. A level of 4294967384, which is 2 to the 32nd
    // plus 88, gives 0 and not 88. A row without an offset reads the last symbol.
    const auto level = TokenIntegerValue(CellToken(a.v.CellAt(a.row.offsets[0])));
    return level < INT32_MIN || level > INT32_MAX ? 0 : static_cast<int32_t>(level);
}

// An entry without a name is still declared, under an empty name and with the data-name bit.
lalr::ParserValue EntryLevelAnonymous(const Action& a) {
    g_entry.name = const_cast<char*>("");
    g_entry.bits |= kBitDataName;
    g_entry.level = LevelAt(a);
    return a.Composed();
}

lalr::ParserValue EntryLevel(const Action& a) {
    g_entry.level = LevelAt(a);
    return a.Composed();
}

lalr::ParserValue EntryName(const Action& a) {
    g_entry.name = TextOfCell(a.v.Cell(1));
    g_entry.bits |= kBitDataName;
    return a.Composed();
}

lalr::ParserValue EntryFiller(const Action& a) {
    g_entry.name = const_cast<char*>("FILLER");
    g_entry.bits |= kBitFiller;
    return a.Composed();
}

// The argument must be there and must be decimal: atoi stops at the x of a hexadecimal form and
// would give 0.
lalr::ParserValue EntryBits(const Action& a) {
    g_entry.bits |= static_cast<uint32_t>(std::atoi(a.row.argument));
    return a.Composed();
}

lalr::ParserValue DeclareMnemonic(const Action& a) {
    // One declaration for each offset in the row, so up to two names, each at level 1.
    for (int i = 0; i < a.row.offsetCount; ++i)
        DeclareInScope(a.run.scopes, TextOfCell(a.v.CellAt(a.row.offsets[i])), 1, kBitMnemonic);
    return a.Composed();
}

lalr::ParserValue DeclareClass(const Action& a) {
    ChainCell* c = a.v.CellAt(a.row.offsets[0]);
    // The name is taken first, because the next line moves the text out of the token.
    DeclareInScope(a.run.scopes, TextOfCell(c), 1, kBitClassName);
    MakeDataReference(c);
    return a.Composed();
}

// Condition, subject list or object list, by the row's kind.
lalr::ParserValue Condition(const Action& a) {
    return CompleteCondition(NodeOf(a.v.At(a.length())), a.row.kind);
}

lalr::ParserValue NodePass(const Action& a) {
    return a.v.At(a.length());
}

// Gives back the bare list. The address is read before the record is released, and the nodes stay.
lalr::ParserValue SpanFirst(const Action& a) {
    ValueNode* s = CheckedSpan(a.v.At(a.length()));
    ValueNode* first = reinterpret_cast<ValueNode*>(s->value);
    ana::FreeValueNode(s);
    return first;
}

// The next pointer of the first node is overwritten, so that node must be a single one without
// followers.
lalr::ParserValue NodeLink(const Action& a) {
    ValueNode* first = NodeOf(a.v.At(a.length() - 1));
    first->next = NodeOf(a.v.At(a.length()));
    return first;
}

lalr::ParserValue SpanAppend(const Action& a) {
    ValueNode* s = CheckedSpan(a.v.At(a.length() - 1));
    // s->next is the last node, so this hangs the new node behind it. For a span from a to c and a
    // node d, c is linked to d and the plain list starting at a is returned.
    s->next->next = NodeOf(a.v.At(a.length()));
    ValueNode* first = reinterpret_cast<ValueNode*>(s->value);
    ana::FreeValueNode(s);
    return first;
}

// The list at 0 goes behind the list at -1; its span record is released.
lalr::ParserValue SpanJoin(const Action& a) {
    ValueNode* s = CheckedSpan(a.v.At(a.length() - 1));
    ValueNode* tail = CheckedSpan(a.v.At(a.length()));
    // Joining a..b and c..d links b to c, then makes d the last node. In the other order b could
    // no longer be reached through the record.
    s->next->next = reinterpret_cast<ValueNode*>(tail->value);
    s->next = tail->next;
    ana::FreeValueNode(tail);
    return s;
}

// The word leaves both the chain and the condition: no node is made for it, and its token is
// fetched before the cell goes.
lalr::ParserValue DropWord(const Action& a) {
    ChainCell* word = a.v.CellAt(-1);
    Token* t = CellToken(word);
    RemoveCell(word);
    FreeToken(t);
    return a.v.At(a.length());
}

lalr::ParserValue WordNode(const Action& a) {
    return TakeWord(a.v.CellAt(a.row.offsets[0]), static_cast<uint32_t>(a.row.offsets[1]));
}

lalr::ParserValue SpanNew(const Action& a) {
    ValueNode* n = NodeOf(a.v.At(a.length()));
    return SpanRecord(n, LastNode(n));
}

// A single node is both the first and the last of its span. The row's first number is the flags
// here, not a symbol offset as in WordNode.
lalr::ParserValue SpanNode(const Action& a) {
    ValueNode* n = TakeWord(a.v.CellAt(0), static_cast<uint32_t>(a.row.offsets[0]));
    return SpanRecord(n, n);
}

lalr::ParserValue SpanPrepend(const Action& a) {
    ValueNode* s = CheckedSpan(a.v.At(a.length()));
    ValueNode* n = NodeOf(a.v.At(a.length() - 1));
    // The node in front may be a list itself, so its last node is linked to the old start. The end
    // of the span stays the same.
    LastNode(n)->next = reinterpret_cast<ValueNode*>(s->value);
    s->value = reinterpret_cast<uintptr_t>(n);
    return s;
}

lalr::ParserValue SpanPrependNode(const Action& a) {
    ValueNode* s = CheckedSpan(a.v.At(a.length()));
    ValueNode* n = TakeWord(a.v.CellAt(-1), static_cast<uint32_t>(a.row.offsets[0]));
    n->next = reinterpret_cast<ValueNode*>(s->value);
    s->value = reinterpret_cast<uintptr_t>(n);
    return s;
}

// The word ALL and its literal become a list of two under one parent node, so that they count as
// one operand.
lalr::ParserValue AllLiteral(const Action& a) {
    ValueNode* all = TakeWord(a.v.CellAt(-1), cf::kOperand | cf::kFigurative);
    all->next = NodeOf(a.v.At(a.length()));
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(all), nullptr, 0x2009);
}

lalr::ParserValue Operand(const Action& a) {
    Segment* s = a.v.RunAt(0);
    if (!s || !s->last) ana::AnalyzerFatal(0);
    // The node is made while the operand's cell is still in the chain, and the cell is removed
    // before the run record that leads to it.
    ValueNode* n = MakeOperandNode(s, a.run.scopes);
    RemoveCell(s->last);
    FreeSegment(s);
    return n;
}

lalr::ParserValue Parenthesised(const Action& a) {
    ChainCell* open = a.v.CellAt(-2);
    ChainCell* close = a.v.CellAt(0);
    ValueNode* n = MakeParenGroup(open, NodeOf(a.v.At(a.length() - 1)), close);
    RemoveCell(open);
    RemoveCell(close);
    return n;
}

lalr::ParserValue ReferenceModification(const Action& a) {
    // Five symbols are an opening parenthesis, start, colon, length and closing parenthesis. With
    // four there is no length, and null is passed for it. The cells are removed after the group
    // has been made from them.
    const bool withLength = a.length() == 5;
    ChainCell* open = a.v.Cell(1);
    ChainCell* colon = a.v.Cell(3);
    ChainCell* close = a.v.Cell(a.length());
    ValueNode* n =
        MakeRefModGroup(open, NodeOf(a.v.At(2)), colon, withLength ? NodeOf(a.v.At(4)) : nullptr,
                        close, CodeToken(code::kRefLp));
    RemoveCell(open);
    RemoveCell(colon);
    RemoveCell(close);
    return n;
}

lalr::ParserValue EvaluateEnd(const Action& a) {
    Segment* out = a.Composed();
    // Takes off what the subject list pushed, so that an enclosing EVALUATE finds its own subjects
    // on top again. The test covers an EVALUATE that pushed none.
    if (auto* flags = static_cast<ValueNode*>(PopCell(a.run.subjects))) FreeConditionNodes(flags);
    return out;
}

lalr::ParserValue Splice(const Action& a) {
    const int at = a.row.offsets[0];
    // With an offset of -1 in a rule of four symbols, run 3 is linked in behind the cell of symbol
    // 2. The symbol in front must therefore be a terminal.
    Segment* s = a.v.RunAt(at);
    if (s && s->first) InsertRunAfter(a.v.CellAt(at - 1), s->first, s->last);
    return a.Composed();
}

// The function of each kind, in the order of the kinds.
struct Handler {
    // Serves the compile-time check. The dispatch goes by position and does not read it.
    Kind kind;
    lalr::ParserValue (*run)(const Action&);
};
constexpr Handler kHandlers[] = {
    {Kind::Compose, ComposeRule},
    {Kind::Start, StartProgram},
    {Kind::Open, OpenProgram},
    {Kind::Close, CloseProgram},
    {Kind::CharPairs, CharacterPairs},
    {Kind::FoldNumber, FoldNumber},
    {Kind::StartFor, StartFor},
    {Kind::Empty, EmptyRule},
    {Kind::DataRef, DataReference},
    {Kind::DataRef3, DataReferenceAt3},
    {Kind::Qualify, Qualify},
    {Kind::Function, Function},
    {Kind::DropFirst, DropFirst},
    {Kind::InsertRun, InsertRun},
    {Kind::Sql, SqlStatement},
    {Kind::EntryEnd, EntryEnd},
    {Kind::EntryLevelAnonymous, EntryLevelAnonymous},
    {Kind::EntryLevel, EntryLevel},
    {Kind::EntryName, EntryName},
    {Kind::EntryFiller, EntryFiller},
    {Kind::EntryBits, EntryBits},
    {Kind::DeclareMnemonic, DeclareMnemonic},
    {Kind::DeclareClass, DeclareClass},
    {Kind::ConditionObjects, Condition},
    {Kind::ConditionSubjects, Condition},
    {Kind::Condition, Condition},
    {Kind::NodePass, NodePass},
    {Kind::SpanFirst, SpanFirst},
    {Kind::NodeLink, NodeLink},
    {Kind::SpanAppend, SpanAppend},
    {Kind::SpanJoin, SpanJoin},
    {Kind::DropWord, DropWord},
    {Kind::Node, WordNode},
    {Kind::SpanNew, SpanNew},
    {Kind::SpanNode, SpanNode},
    {Kind::SpanPrepend, SpanPrepend},
    {Kind::SpanPrependNode, SpanPrependNode},
    {Kind::AllLiteral, AllLiteral},
    {Kind::Operand, Operand},
    {Kind::Paren, Parenthesised},
    {Kind::RefMod, ReferenceModification},
    {Kind::EvaluateEnd, EvaluateEnd},
    {Kind::Splice, Splice},
    {Kind::FileEntryEnd, FileEntryEnd},
    {Kind::FileScopeEnd, FileScopeEnd},
};

// The loop catches handlers out of order, and the last line catches one missing at the end. Either
// would make RunRuleAction call the wrong function or read past the table.
constexpr bool EveryKindInOrder() {
    for (size_t i = 0; i < std::size(kHandlers); ++i)
        if (static_cast<size_t>(kHandlers[i].kind) != i) return false;
    return static_cast<size_t>(Kind::FileScopeEnd) + 1 == std::size(kHandlers);
}
static_assert(EveryKindInOrder(), "one handler for every kind, in the order of the kinds");

}  // namespace

// The entry state is global and outlasts a run, so it has to be reset before another source is
// read.
void ResetEntryState() {
    ClearEntry();
    g_fileBits = 0;
}

// Gives -1 for a rule outside the grammar, which RunRuleAction treats as no action.
int32_t RuleActionNumber(int32_t rule) {
    if (rule < 0 || rule >= kGrammarRules) return -1;
    return kRuleActions[rule];
}

const char* ActionPattern(int32_t action) {
    if (action < 0 || action >= kActionSlots) return nullptr;
    return AllRows().rows[action].pattern;
}

// Called for a reduction: the rule gives an action number, the number a row, and the row's kind
// the handler that makes the new value. On the early returns *result is not touched, so it keeps
// the value the caller put there.
void RunRuleAction(int32_t rule, int32_t length, lalr::ParserValue* result,
                   lalr::ParserValue* top) {
    RunState& run = Run();
    if (run.actionsOff) return;
    const int32_t number = RuleActionNumber(rule);
    if (number < 0) return;
    const Row& row = AllRows().rows[number];
    if (!row.pattern) return;
    const Values v{top, length};
    *result = kHandlers[static_cast<size_t>(row.kind)].run(Action{row, v, run});
}

}  // namespace pass2
