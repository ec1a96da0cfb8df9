// The rule actions: each grammar rule names one action row (number, pattern,
// kind); the pattern says how the rule's symbols are composed into the run
// it leaves, which terminals are hidden, where End-e markers go and whether
// the run is written; the kind adds what the row does besides composing.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "analyzer/options.h"
#include "pass2/conditions.h"
#include "pass2/grammar_counts.h"
#include "pass2/pass2.h"
#include "pass2/sql.h"
#include "pass2/vocabulary.h"

namespace pass2 {

namespace {

struct GrammarActionRow {
    int number;
    const char* pattern;
    const char* kind;
};

#include "pass2/rule_actions.inc"

constexpr int kActionSlots = 400;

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
};

struct Row {
    const char* pattern = nullptr;
    Kind kind = Kind::Compose;
    const char* argument = nullptr;  // text after ':' in the kind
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
        };
        for (const GrammarActionRow& a : kActionRows) {
            if (a.number < 0 || a.number >= kActionSlots) continue;
            Row& r = rows[a.number];
            r.pattern = std::strcmp(a.pattern, "-") == 0 ? "" : a.pattern;
            const char* colon = std::strchr(a.kind, ':');
            const std::string_view name(
                a.kind, colon ? static_cast<size_t>(colon - a.kind) : std::strlen(a.kind));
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

const Rows& AllRows() {
    static const Rows rows;
    return rows;
}

// The data-description entry being read.
struct EntryState {
    char* name = nullptr;
    int32_t level = -1;
    uint32_t bits = 0;
};
EntryState g_entry;

// Values of the rule being reduced: $k for k = 1..length.
struct Values {
    lalr::ParserValue* top;
    int32_t length;
    lalr::ParserValue& At(int k) const { return top[k - length]; }  // k is 1-based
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

Segment* Compose(const char* pattern, const Values& v) {
    RunState& run = Run();
    // Literal upper-casing first, on the symbol before each 'u'.
    int k = 0;
    for (const char* p = pattern; *p; ++p) {
        if (IsSymbol(*p)) ++k;
        if (*p == 'u' && run.alphal && k > 0) {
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
                SetCellToken(c, nullptr, CodeToken(code::kPlaceholder));
                if (!result) result = SegmentOfCell(c);
                break;
            }
            case 'D': {
                ++k;
                Segment* s = v.Run(k);
                if (!s || !s->first) ana::AnalyzerFatal(0);
                ReplaceSegment(s, CodeToken(code::kPlaceholder));
                FreeSegment(s);
                break;
            }
            case 'E':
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
    Token* ref = CodeToken(code::kNameList);
    MoveTextToNameList(ref, CellToken(cell));
    ReplaceCellToken(cell, ref);
}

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
    ValueNode* n = MakeTokenNode(cell, flags);
    RemoveCell(cell);
    return n;
}

ValueNode* SpanRecord(ValueNode* first, ValueNode* last) {
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(first), last, cf::kSpan | cf::kOperand);
}

ValueNode* CheckedSpan(lalr::ParserValue v) {
    ValueNode* s = NodeOf(v);
    if (!s || !HasFlags(s, cf::kSpan)) ana::AnalyzerFatal(0);
    return s;
}

// A finished condition, subject list or object list: regrouped and turned
// back into a detached run of tokens.
Segment* CompleteCondition(ValueNode* list, Kind kind) {
    RunState& run = Run();
    if (run.procedureOnly) {
        FreeConditionNodes(list);
        Segment* s = NewSegment();
        AppendToRun(s, CodeToken(code::kConditionMarker));
        return s;
    }
    if (kind == Kind::ConditionObjects) {
        PrepareSelectionObjects(list, static_cast<ValueNode*>(TopValue(run.subjects)));
    } else {
        PrepareCondition(list);
    }
    Segment* s = FlattenConditionNodes(list, 0);
    if (kind == Kind::ConditionSubjects) PushCell(run.subjects, CopyNodeFlags(list));
    FreeConditionNodes(list);
    return s;
}

}  // namespace

void ResetEntryState() {
    ClearEntry();
}

int32_t RuleActionNumber(int32_t rule) {
    if (rule < 0 || rule >= kGrammarRules) return -1;
    return kRuleActions[rule];
}

const char* ActionPattern(int32_t action) {
    if (action < 0 || action >= kActionSlots) return nullptr;
    return AllRows().rows[action].pattern;
}

void RunRuleAction(int32_t rule, int32_t length, lalr::ParserValue* result,
                   lalr::ParserValue* top) {
    RunState& run = Run();
    if (run.actionsOff) return;
    const int32_t number = RuleActionNumber(rule);
    if (number < 0) return;
    const Row& row = AllRows().rows[number];
    if (!row.pattern) return;
    const Values v{top, length};
    Segment* out = nullptr;
    switch (row.kind) {
        case Kind::Compose:
            out = Compose(row.pattern, v);
            break;
        case Kind::Start:
            out = Compose(row.pattern, v);
            if (out && out->last) {
                for (int32_t i = 0; i < run.nestingLevel; ++i) {
                    InsertAfterSegment(out, CodeToken(code::kEndOfProgram));
                    InsertAfterSegment(out, CodeToken(code::kPeriod));
                }
                FlushSegment(run.chain, out, CodeToken(code::kPlaceholder));
            }
            break;
        case Kind::Open:
            ++run.nestingLevel;
            PushScope(run.scopes);
            out = Compose(row.pattern, v);
            break;
        case Kind::Close:
            PopScope(run.scopes);
            --run.nestingLevel;
            out = Compose(row.pattern, v);
            break;
        case Kind::CharPairs:
            ReplacePairs(v.RunAt(0), code::kCharacter, code::kType, code::kCharacterType,
                         code::kPlaceholder);
            out = Compose(row.pattern, v);
            break;
        case Kind::FoldNumber:
            FoldLastNameList(v.RunAt(-1), code::kNumeric);
            out = Compose(row.pattern, v);
            break;
        case Kind::StartFor:
            if (!v.RunAt(-1) || !v.RunAt(-1)->first) ana::AnalyzerFatal(0);
            InsertCodeBefore(v.RunAt(-1), code::kStartFor);
            out = Compose(row.pattern, v);
            break;
        case Kind::Empty:
            out = nullptr;
            break;
        case Kind::DataRef:
            MakeDataReference(v.Cell(1));
            out = Compose(row.pattern, v);
            break;
        case Kind::DataRef3:
            MakeDataReference(v.Cell(3));
            out = Compose(row.pattern, v);
            break;
        case Kind::Qualify: {
            Segment* s = v.Run(1);
            if (s && s->first) AppendTextToNameList(CellToken(s->first), CellToken(v.Cell(3)));
            out = Compose(row.pattern, v);
            break;
        }
        case Kind::Function:
            MakeFunction(v.Cell(2), row.argument);
            out = Compose(row.pattern, v);
            break;
        case Kind::DropFirst:
            if (v.Run(1) && v.Run(1)->first)
                ReplaceSegment(v.Run(1), CodeToken(code::kPlaceholder));
            out = Compose(row.pattern, v);
            break;
        case Kind::InsertRun: {
            Segment* s = v.Run(2);
            if (s && s->first) InsertRunAfter(v.Cell(1), s->first, s->last);
            out = Compose(row.pattern, v);
            break;
        }
        case Kind::Sql: {
            // The statement's text becomes SQL tokens in the place of its cell.
            ChainCell* text = v.Cell(3);
            Token* statement = CellToken(text);
            RemoveCell(text);
            Segment* sql = TokenizeSql(statement);
            if (sql && sql->first) InsertRunAfter(v.Cell(2), sql->first, sql->last);
            FreeSegment(sql);
            out = SegmentOfCell(v.Cell(1));
            ExtendSegment(out, v.Cell(2));
            ExtendSegment(out, v.Cell(4));
            break;
        }
        case Kind::EntryEnd:
            if (run.scopes) DeclareInScope(run.scopes, g_entry.name, g_entry.level, g_entry.bits);
            ClearEntry();
            out = Compose(row.pattern, v);
            break;
        case Kind::EntryLevelAnonymous:
            g_entry.name = const_cast<char*>("");
            g_entry.bits |= kBitDataName;
            g_entry.level =
                static_cast<int32_t>(TokenIntegerValue(CellToken(v.CellAt(row.offsets[0]))));
            out = Compose(row.pattern, v);
            break;
        case Kind::EntryLevel:
            g_entry.level =
                static_cast<int32_t>(TokenIntegerValue(CellToken(v.CellAt(row.offsets[0]))));
            out = Compose(row.pattern, v);
            break;
        case Kind::EntryName:
            g_entry.name = TextOfCell(v.Cell(1));
            g_entry.bits |= kBitDataName;
            out = Compose(row.pattern, v);
            break;
        case Kind::EntryFiller:
            g_entry.name = const_cast<char*>("FILLER");
            g_entry.bits |= kBitFiller;
            out = Compose(row.pattern, v);
            break;
        case Kind::EntryBits:
            g_entry.bits |= static_cast<uint32_t>(std::atoi(row.argument));
            out = Compose(row.pattern, v);
            break;
        case Kind::DeclareMnemonic:
            for (int i = 0; i < row.offsetCount; ++i)
                DeclareInScope(run.scopes, TextOfCell(v.CellAt(row.offsets[i])), 1, kBitMnemonic);
            out = Compose(row.pattern, v);
            break;
        case Kind::DeclareClass: {
            ChainCell* c = v.CellAt(row.offsets[0]);
            DeclareInScope(run.scopes, TextOfCell(c), 1, kBitClassName);
            MakeDataReference(c);
            out = Compose(row.pattern, v);
            break;
        }
        case Kind::ConditionObjects:
        case Kind::ConditionSubjects:
        case Kind::Condition:
            out = CompleteCondition(NodeOf(v.At(length)), row.kind);
            break;
        case Kind::NodePass:
            *result = v.At(length);
            return;
        case Kind::SpanFirst: {
            ValueNode* s = CheckedSpan(v.At(length));
            *result = reinterpret_cast<ValueNode*>(s->value);
            ana::FreeValueNode(s);
            return;
        }
        case Kind::NodeLink: {
            ValueNode* a = NodeOf(v.At(length - 1));
            a->next = NodeOf(v.At(length));
            *result = a;
            return;
        }
        case Kind::SpanAppend: {
            ValueNode* s = CheckedSpan(v.At(length - 1));
            s->next->next = NodeOf(v.At(length));
            *result = reinterpret_cast<ValueNode*>(s->value);
            ana::FreeValueNode(s);
            return;
        }
        case Kind::SpanJoin: {
            // The list at 0 goes behind the list at -1; its span record is released.
            ValueNode* s = CheckedSpan(v.At(length - 1));
            ValueNode* tail = CheckedSpan(v.At(length));
            s->next->next = reinterpret_cast<ValueNode*>(tail->value);
            s->next = tail->next;
            ana::FreeValueNode(tail);
            *result = s;
            return;
        }
        case Kind::DropWord: {
            ChainCell* word = v.CellAt(-1);
            Token* t = CellToken(word);
            RemoveCell(word);
            FreeToken(t);
            *result = v.At(length);
            return;
        }
        case Kind::Node:
            *result = TakeWord(v.CellAt(row.offsets[0]), static_cast<uint32_t>(row.offsets[1]));
            return;
        case Kind::SpanNew: {
            ValueNode* n = NodeOf(v.At(length));
            *result = SpanRecord(n, LastNode(n));
            return;
        }
        case Kind::SpanNode: {
            ValueNode* n = TakeWord(v.CellAt(0), static_cast<uint32_t>(row.offsets[0]));
            *result = SpanRecord(n, n);
            return;
        }
        case Kind::SpanPrepend: {
            ValueNode* s = CheckedSpan(v.At(length));
            ValueNode* n = NodeOf(v.At(length - 1));
            LastNode(n)->next = reinterpret_cast<ValueNode*>(s->value);
            s->value = reinterpret_cast<uintptr_t>(n);
            *result = s;
            return;
        }
        case Kind::SpanPrependNode: {
            ValueNode* s = CheckedSpan(v.At(length));
            ValueNode* n = TakeWord(v.CellAt(-1), static_cast<uint32_t>(row.offsets[0]));
            n->next = reinterpret_cast<ValueNode*>(s->value);
            s->value = reinterpret_cast<uintptr_t>(n);
            *result = s;
            return;
        }
        case Kind::AllLiteral: {
            ValueNode* all = TakeWord(v.CellAt(-1), cf::kOperand | cf::kFigurative);
            all->next = NodeOf(v.At(length));
            *result = ana::MakeValueNode(reinterpret_cast<uintptr_t>(all), nullptr, 0x2009);
            return;
        }
        case Kind::Operand: {
            Segment* s = v.RunAt(0);
            if (!s || !s->last) ana::AnalyzerFatal(0);
            ValueNode* n = MakeOperandNode(s, run.scopes);
            RemoveCell(s->last);
            FreeSegment(s);
            *result = n;
            return;
        }
        case Kind::Paren: {
            ChainCell* open = v.CellAt(-2);
            ChainCell* close = v.CellAt(0);
            ValueNode* n = MakeParenGroup(open, NodeOf(v.At(length - 1)), close);
            RemoveCell(open);
            RemoveCell(close);
            *result = n;
            return;
        }
        case Kind::RefMod: {
            const bool withLength = length == 5;
            ChainCell* open = v.Cell(1);
            ChainCell* colon = v.Cell(3);
            ChainCell* close = v.Cell(length);
            ValueNode* n = MakeRefModGroup(open, NodeOf(v.At(2)), colon,
                                           withLength ? NodeOf(v.At(4)) : nullptr, close,
                                           CodeToken(code::kRefLp));
            RemoveCell(open);
            RemoveCell(colon);
            RemoveCell(close);
            *result = n;
            return;
        }
        case Kind::EvaluateEnd:
            out = Compose(row.pattern, v);
            if (auto* flags = static_cast<ValueNode*>(PopCell(run.subjects)))
                FreeConditionNodes(flags);
            break;
        case Kind::Splice: {
            const int at = row.offsets[0];
            Segment* s = v.RunAt(at);
            if (s && s->first) InsertRunAfter(v.CellAt(at - 1), s->first, s->last);
            out = Compose(row.pattern, v);
            break;
        }
    }
    *result = out;
}

}  // namespace pass2
