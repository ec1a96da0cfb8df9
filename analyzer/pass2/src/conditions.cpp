// Value nodes, condition preprocessing, condition parsers and flattening.
#include "pass2/conditions.h"

#include "analyzer/options.h"
#include "lalr/driver.h"
#include "pass2/pass2.h"
#include "pass2/vocabulary.h"

namespace pass2 {

namespace {

#include "pass2/condition_a_tables.inc"
#include "pass2/condition_b_tables.inc"

// The flag decides how value is read: with it, value is the first node of a nested list; without
// it, a token. Sub and LeafToken cast without checking, so test this first. Null counts as no
// group.
bool IsGroup(const ValueNode* n) {
    return n && (n->flags & cf::kGroup);
}
ValueNode* Sub(const ValueNode* n) {
    return reinterpret_cast<ValueNode*>(n->value);
}
Token* LeafToken(const ValueNode* n) {
    return reinterpret_cast<Token*>(n->value);
}

ValueNode* Group(ValueNode* sub, uint32_t flags) {
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(sub), nullptr, flags | cf::kGroup);
}

// A syntax error found inside a condition: reported like any other, with
// the main parser's current token; the caller goes on with the list.
void ConditionError() {
    ReportSyntaxError("syntax error");
}

// ---- the condition parsers ---------------------------------------------------

lalr::ParserTables TablesOf(const int32_t* lhs, const int32_t* len, const int32_t* defred,
                            const int32_t* dgoto, const int32_t* sindex, const int32_t* rindex,
                            const int32_t* gindex, const int32_t* const* table,
                            const int32_t* const* check, int32_t tableLast, int32_t final,
                            int32_t rules, int32_t states, int32_t nonterminals) {
    lalr::ParserTables t;
    t.lhs = lhs;
    t.len = len;
    t.defred = defred;
    t.dgoto = dgoto;
    t.sindex = sindex;
    t.rindex = rindex;
    t.gindex = gindex;
    t.table = const_cast<int32_t* const*>(table);
    t.check = const_cast<int32_t* const*>(check);
    // Each table is one array.
    t.flatTable = table[0];
    t.flatCheck = check[0];
    t.tableLast = tableLast;
    t.finalState = final;
    t.rules = rules;
    t.states = states;
    t.nonterminals = nonterminals;
    return t;
}

// Each table is a single row, wrapped in an array of one pointer because ParserTables wants
// pointers to rows; TablesOf takes row 0 as the flat table.
const int32_t* const kTableA[] = {conditiona_table};
const int32_t* const kCheckA[] = {conditiona_check};
const int32_t* const kTableB[] = {conditionb_table};
const int32_t* const kCheckB[] = {conditionb_check};

// Built on the first call and kept for the whole run, so the reference stays valid for later
// parses.
const lalr::ParserTables& GrammarA() {
    static const lalr::ParserTables t = TablesOf(
        conditiona_lhs, conditiona_len, conditiona_defred, conditiona_dgoto, conditiona_sindex,
        conditiona_rindex, conditiona_gindex, kTableA, kCheckA, conditiona_tableLast,
        conditiona_final, conditiona_rules, conditiona_states, conditiona_nonterminals);
    return t;
}

const lalr::ParserTables& GrammarB() {
    static const lalr::ParserTables t = TablesOf(
        conditionb_lhs, conditionb_len, conditionb_defred, conditionb_dgoto, conditionb_sindex,
        conditionb_rindex, conditionb_gindex, kTableB, kCheckB, conditionb_tableLast,
        conditionb_final, conditionb_rules, conditionb_states, conditionb_nonterminals);
    return t;
}

// Token classes of the node lexer, first match wins.
struct NodeClass {
    int32_t code;
    // A node belongs to the class when it has all of these bits, not just one of them.
    uint32_t mask;
};
// Order matters because some masks contain others. Flags 0x181 give 259, but if the entry for 0x1
// came first they would give 260; flags 0x101 lack 0x80 and do give 260, and 0x120 gives 262. The
// last mask is 0, which fits any flags, so 263 takes whatever is left over.
constexpr NodeClass kClasses[] = {
    {264, 0x40}, {258, 0x1080}, {265, 0x200},  {257, 0x1000}, {259, 0x181},
    {260, 0x1},  {262, 0x100},  {266, 0x4000}, {267, 0x8000}, {263, 0},
};

struct ConditionRun {
    // 3 selects grammar B and other values grammar A; ActionA also looks for 1 when it chooses its
    // return value.
    int parser;
    // The node the lexer hands out next, or null at the end of the list.
    ValueNode* position;
};

// A temporary record of a stretch of the list: value holds the first node and next holds the last
// one, so next is not a list link here. The nodes themselves are untouched until UnitOfSpan merges
// them.
ValueNode* Span(ValueNode* first, ValueNode* last) {
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(first), last, cf::kSpan | cf::kOperand);
}
ValueNode* SpanFirst(ValueNode* s) {
    return reinterpret_cast<ValueNode*>(s->value);
}

uint32_t OperandBit(const ValueNode* n) {
    return n->flags & cf::kOperand;
}

// L -> C: the condition's stretch becomes one unit.
ValueNode* UnitOfSpan(ValueNode* span) {
    ValueNode* first = SpanFirst(span);
    ValueNode* last = span->next;
    uint32_t flags = 0x22000;
    // The operand bit survives only when the unit is one single node; a longer stretch is a
    // condition and gets plain 0x22000.
    if (first == last) flags |= OperandBit(first);
    MergeSpan(first, last, flags);
    // Just the temporary record is freed. The stretch now hangs under its first node, which keeps
    // its address and its place in the list.
    ana::FreeValueNode(span);
    return first;
}

// P -> SIGN OPERAND: the sign joins the operand's group in the sign's place.
void SignIntoOperand(ValueNode* sign, ValueNode* operand) {
    // Wrapping a plain operand first guarantees that there is an inner list for the sign to be put
    // in front of.
    if (!IsGroup(operand)) WrapNode(operand, 0x2001);
    uintptr_t token = sign->value;
    uint32_t signFlags = sign->flags;
    // Fetched now because the operand node is about to be reused as the leaf for the sign, which
    // overwrites its value.
    ValueNode* inner = Sub(operand);
    // The two nodes trade roles: the sign's node becomes the group and the operand's node becomes
    // the sign leaf. The list has no back links, so keeping the group at the sign's address leaves
    // the node before it valid. For "- A X" the result is a group holding "-" and A, followed by
    // X.
    sign->value = reinterpret_cast<uintptr_t>(operand);
    sign->flags = operand->flags;
    sign->next = operand->next;
    operand->value = token;
    operand->flags = signFlags;
    operand->next = inner;
}

// P -> ZERO SIGN OPERAND.
void ZeroSignIntoOperand(ValueNode* zero, ValueNode* sign, ValueNode* operand) {
    if (!IsGroup(operand)) WrapNode(operand, 0x2001);
    uintptr_t token = zero->value;
    uint32_t zeroFlags = zero->flags;
    ValueNode* inner = Sub(operand);
    // The same trade as in SignIntoOperand, with the zero's node becoming the group. Its inner
    // list ends up as zero, sign and then the operand's old content.
    zero->value = reinterpret_cast<uintptr_t>(operand);
    zero->flags = operand->flags;
    zero->next = operand->next;
    operand->value = token;
    operand->flags = zeroFlags;
    operand->next = sign;
    sign->next = inner;
}

// Symbol k of a right side with the given length, counted from 1. The top of the value stack is
// the last symbol: with length 3, k = 3 reads top[0] and k = 1 reads top[-2].
ValueNode* V(lalr::ParserValue* top, int32_t length, int k) {
    return static_cast<ValueNode*>(top[k - length]);
}

// Moves the end of a span made by Span; its first node stays the same.
void Extend(ValueNode* span, ValueNode* last) {
    span->next = last;
}

// The list is reshaped in place while the parser reduces, and the result defaults to the first
// symbol's value. Case labels are rule numbers of the condition A tables, so the two have to
// change together. Parser 1 gets a nonzero return for rules 1 to 8; parser 2 runs the same actions
// but gets 0 every time.
int ActionA(ConditionRun* run, int32_t rule, int32_t n, lalr::ParserValue* result,
            lalr::ParserValue* top) {
    auto v = [&](int k) { return V(top, n, k); };
    ValueNode* out = v(1);
    switch (rule) {
        case 1:
            WrapNode(v(1), 0x22000 | OperandBit(v(1)));
            break;
        case 2:
            WrapNode(v(2), 0x22000 | OperandBit(v(2)));
            out = v(2);
            break;
        case 3:
            out = UnitOfSpan(v(1));
            break;
        case 4:
            out = UnitOfSpan(v(2));
            break;
        case 5:
            // Only the second node becomes the unit. The result remains the first node, which
            // stays outside the unit.
            WrapNode(v(2), 0x2a000 | OperandBit(v(2)));
            break;
        case 6:
            WrapNode(v(3), 0x2a000 | OperandBit(v(3)));
            break;
        case 7:
            UnitOfSpan(v(2));
            break;
        case 8:
            UnitOfSpan(v(3));
            break;
        case 9:
        case 10:
            out = Span(v(1), v(1));
            break;
        case 11:
            out = Span(v(1), v(2));
            break;
        case 12:
            // The merge puts the second node inside a group at the first node's address, so the
            // span has to begin and end at the first.
            MergeSpan(v(1), v(2), 0x2800);
            out = Span(v(1), v(1));
            break;
        case 13:
            // After this merge the test sits at the second node, which is why the span ends there
            // and not at the third.
            MergeSpan(v(2), v(3), 0x2800);
            out = Span(v(1), v(2));
            break;
        case 14:
            out = Span(v(1), v(3));
            break;
        case 15:
            out = Span(v(1), v(4));
            break;
        case 16:
            Extend(v(1), v(3));
            break;
        case 17:
            Extend(v(1), v(4));
            break;
        case 18:
            // Merge before extending: the fourth node moves inside the group at the third, so the
            // third is the new end.
            MergeSpan(v(3), v(4), 0x2800);
            Extend(v(1), v(3));
            break;
        case 19:
            MergeSpan(v(4), v(5), 0x2800);
            Extend(v(1), v(4));
            break;
        case 20:
            Extend(v(1), v(3));
            break;
        case 21:
            Extend(v(1), v(4));
            break;
        case 22:
            Extend(v(1), v(5));
            break;
        case 23:
            Extend(v(1), v(4));
            break;
        case 24:
            Extend(v(1), v(5));
            break;
        case 25:
            Extend(v(1), v(6));
            break;
        case 26:
        case 27:
            WrapNode(v(1), 0x2001);
            break;
        case 28:
            SignIntoOperand(v(1), v(2));
            break;
        case 29:
            ZeroSignIntoOperand(v(1), v(2), v(3));
            break;
        default:
            break;
    }
    *result = out;
    return run->parser == 1 && rule >= 1 && rule <= 8;
}

// Grammar B shares the helpers of ActionA, but its rule numbers belong to the condition B tables.
// Rules 1 to 10 return nonzero whatever the parser number is.
int ActionB(ConditionRun*, int32_t rule, int32_t n, lalr::ParserValue* result,
            lalr::ParserValue* top) {
    auto v = [&](int k) { return V(top, n, k); };
    ValueNode* out = v(1);
    switch (rule) {
        case 1:
            WrapNode(v(1), 0x22000 | OperandBit(v(1)));
            break;
        case 2:
            WrapNode(v(2), 0x22000 | OperandBit(v(2)));
            out = v(2);
            break;
        case 3:
            out = UnitOfSpan(v(1));
            break;
        case 4:
            out = UnitOfSpan(v(2));
            break;
        case 5:
            MergeSpan(v(1), v(1)->next, 0x22000);
            ana::FreeValueNode(v(2));
            break;
        case 6:
            MergeSpan(v(2), v(3)->next, 0x22000);
            ana::FreeValueNode(v(3));
            out = v(2);
            break;
        case 7:
            // With 0x26001 FlattenConditionNodes matches its 0x26000 branch before the one for
            // 0x22001, so the stretch gets unit marks and no expression marks around the whole.
            MergeSpan(v(1), v(3), 0x26001);
            break;
        case 8:
            MergeSpan(v(2), v(4), 0x26001);
            out = v(2);
            break;
        case 9:
            MergeSpan(v(1), v(4), 0x26001);
            break;
        case 10:
            MergeSpan(v(2), v(5), 0x26001);
            out = v(2);
            break;
        case 21:
            out = Span(v(1), v(1));
            break;
        case 22:
        case 23:
            WrapNode(v(1), 0x2001);
            break;
        case 24:
            SignIntoOperand(v(1), v(2));
            break;
        case 25:
            ZeroSignIntoOperand(v(1), v(2), v(3));
            break;
        default:
            break;
    }
    *result = out;
    return rule >= 1 && rule <= 10;
}

}  // namespace

// Feeds the list straight to the table parser: each node is both an input symbol and the semantic
// value that the actions rewrite. The tree is therefore left in the nodes behind start, and the
// return value is just the driver's status.
int RunConditionParser(int parser, ValueNode* start) {
    ConditionRun run{parser, start};
    lalr::ParserHooks hooks;
    hooks.context = &run;
    hooks.next = [](void* c, lalr::ParserValue* value) -> int32_t {
        auto* r = static_cast<ConditionRun*>(c);
        ValueNode* n = r->position;
        *value = n;
        // At the end of the list position stays null, so asking again gives the end code -1 again.
        if (!n) return -1;
        // The link is taken while the node is still unchanged. Later reductions may fold this node
        // into a group and cut or redirect its next.
        r->position = n->next;
        for (const NodeClass& k : kClasses)
            if ((n->flags & k.mask) == k.mask) return k.code;
        return 263;
    };
    hooks.error = [](void*, const char* message) { ReportSyntaxError(message); };
    if (parser == 3) {
        hooks.action = [](void* c, int32_t rule, int32_t n, lalr::ParserValue* result,
                          lalr::ParserValue* top) {
            return ActionB(static_cast<ConditionRun*>(c), rule, n, result, top);
        };
        return lalr::ParseWithTables(GrammarB(), hooks);
    }
    hooks.action = [](void* c, int32_t rule, int32_t n, lalr::ParserValue* result,
                      lalr::ParserValue* top) {
        return ActionA(static_cast<ConditionRun*>(c), rule, n, result, top);
    };
    return lalr::ParseWithTables(GrammarA(), hooks);
}

// ---- node builders ---------------------------------------------------------

ValueNode* MakeLeaf(Token* token, uint32_t flags) {
    return ana::MakeValueNode(reinterpret_cast<uintptr_t>(token), nullptr, flags);
}

ValueNode* MakeTokenNode(ChainCell* cell, uint32_t flags) {
    return MakeLeaf(CellToken(cell), flags);
}

// The operand is judged by the last token of the segment alone, and an empty segment is fatal.
// Tokens other than a name list with its extra field keep the default flags.
ValueNode* MakeOperandNode(Segment* segment, ScopeStack* scopes) {
    if (!segment || !segment->last) ana::AnalyzerFatal(0);
    Token* t = CellToken(segment->last);
    uint32_t flags = cf::kOperand | cf::kAtom | cf::kSubscriptable;
    // Only a data reference needs its extra field (the name list); a literal
    // whose extra field is empty (a string, a decimal, the number 0) is an
    // operand like any other.
    if (t->code == code::kNameList && t->extra) {
        uint32_t bits = LookUpSymbolBits(scopes, reinterpret_cast<const NameLink*>(t->extra));
        // A data name starts again from the atom flag and earns the others: a class name becomes a
        // test word and not an operand, condition and mnemonic names are no operands either, and
        // only a name with the occurs bit may take subscripts.
        flags = cf::kAtom;
        if (bits & kBitClassName) {
            flags |= cf::kClassTest | cf::kOperator;
        } else {
            if (!(bits & (kBitCondition | kBitMnemonic))) flags |= cf::kOperand;
            if (bits & kBitOccurs) flags |= cf::kSubscriptable;
        }
    }
    return MakeLeaf(t, flags);
}

// A node without the operand flag makes the answer false. The first zero that has a node before it
// settles the matter at once: the answer is then whether that node has the bits 0x101, and the
// rest of the list is not looked at. An empty list counts as arithmetic.
bool IsArithmeticList(const ValueNode* list) {
    const ValueNode* prev = nullptr;
    for (const ValueNode* n = list; n; prev = n, n = n->next) {
        if (!(n->flags & cf::kOperand)) return false;
        if ((n->flags & cf::kZero) && prev) return HasFlags(prev, 0x101);
    }
    return true;
}

// Builds a group of three nodes: the opening leaf, a group around the inner list and the closing
// leaf. The arithmetic bit is set on both groups. PassA later dissolves the inner group, so its
// nodes end up directly between the two leaves.
ValueNode* MakeParenGroup(ChainCell* open, ValueNode* inner, ChainCell* close) {
    uint32_t a = IsArithmeticList(inner) ? 1 : 0;
    ValueNode* openLeaf = MakeLeaf(CellToken(open), 0x120);
    ValueNode* innerGroup = Group(inner, a | 0x2000);
    ValueNode* closeLeaf = MakeLeaf(CellToken(close), 0x120);
    openLeaf->next = innerGroup;
    innerGroup->next = closeLeaf;
    return Group(openLeaf, a | 0x2020);
}

ValueNode* MakeRefModGroup(ChainCell* open, ValueNode* start, ChainCell* colon, ValueNode* length,
                           ChainCell* close, Token* referenceOpen) {
    // The cell stays in its chain, so it needs a valid token after its own is freed; a placeholder
    // takes that role. The group itself starts with referenceOpen instead.
    FreeToken(CellToken(open));
    open->value = CodeToken(code::kPlaceholder);
    ValueNode* first = MakeLeaf(referenceOpen, 0x120);
    ValueNode* at = first;
    at = at->next = Group(start, 0x2001);
    at = at->next = MakeLeaf(CellToken(colon), 0x110);
    // The length is optional; without it the closing leaf follows the colon directly.
    if (length) at = at->next = Group(length, 0x2001);
    at->next = MakeLeaf(CellToken(close), 0x120);
    return Group(first, 0x2011);
}

ValueNode* LastNode(ValueNode* node) {
    if (!node) return nullptr;
    while (node->next) node = node->next;
    return node;
}

// The content moves down into a new node while the old one keeps its address and its next link.
// Pointers to the node thus stay good and now lead to the group.
void WrapNode(ValueNode* node, uint32_t flags) {
    ValueNode* inner = ana::MakeValueNode(node->value, nullptr, node->flags);
    node->value = reinterpret_cast<uintptr_t>(inner);
    node->flags = flags;
}

// Replaces the stretch from first to last by one group at first's address; last must be reachable
// from first. For A B C D, merging A to C gives a group holding A, B, C whose next is D. Nothing
// happens if either end is null.
void MergeSpan(ValueNode* first, ValueNode* last, uint32_t flags) {
    if (!first || !last) return;
    // One node needs its own path: below, the copy would take over first's next link, and cutting
    // last->next would not shorten the copy, so the nodes after it would land inside the group.
    if (first == last) {
        WrapNode(first, flags);
        return;
    }
    ValueNode* inner = ana::MakeValueNode(first->value, first->next, first->flags);
    // Saved before the cut, because it becomes the link from the new group to the rest of the
    // list.
    ValueNode* after = last->next;
    last->next = nullptr;
    first->value = reinterpret_cast<uintptr_t>(inner);
    first->flags = flags;
    first->next = after;
}

// Turns the tree back into a flat run of tokens, with marker tokens around units, expressions,
// tests and references. The first matching mask wins, so masks with more bits stand before those
// they contain: 0x22001 gives unit and expression marks, and if 0x22000 were tested earlier the
// expression marks would be lost. Groups that match just 0x2000 vanish and leave only their
// content.
Segment* FlattenConditionNodes(ValueNode* list, int depth) {
    Segment* out = NewSegment();
    auto mark = [&](int32_t code) { AppendToRun(out, CodeToken(code)); };
    auto nested = [&](ValueNode* n) {
        Segment* s = FlattenConditionNodes(Sub(n), depth + 1);
        ConcatRuns(out, s);
        FreeSegment(s);
    };
    for (ValueNode* n = list; n; n = n->next) {
        const uint32_t f = n->flags;
        auto has = [f](uint32_t m) { return (f & m) == m; };
        if (has(0x42002)) {
            nested(n);
        } else if (has(0x2002)) {
            mark(marker::kReferenceOpen), nested(n), mark(marker::kReferenceClose);
        } else if (has(0x2800) || has(0x2400)) {
            mark(marker::kTestOpen), nested(n), mark(marker::kTestClose);
        } else if (has(0x26000)) {
            mark(marker::kUnitOpen), nested(n), mark(marker::kUnitClose);
        } else if (has(0x22001)) {
            mark(marker::kUnitOpen), mark(marker::kExpressionOpen), nested(n);
            mark(marker::kExpressionClose), mark(marker::kUnitClose);
        } else if (has(0x2004) || has(0x2010)) {
            nested(n);
        } else if (has(0x2001)) {
            mark(marker::kExpressionOpen), nested(n), mark(marker::kExpressionClose);
        } else if (has(0x22000)) {
            mark(marker::kUnitOpen), nested(n), mark(marker::kUnitClose);
        } else if (has(0x2000)) {
            nested(n);
        } else if (has(0x8000)) {
            AppendToRun(out, LeafToken(n));
            // The opening mark goes before everything collected so far at this level, not just
            // before this token. With A and B already there, node N gives open, A, B, N, close.
            PrependToRun(out, CodeToken(marker::kUnitOpen));
            mark(marker::kUnitClose);
        } else {
            Token* t = LeafToken(n);
            // A leaf has to hold a real token. Nodes from CopyNodeFlags have none and would end
            // here.
            if (!t || t->tag != kTokenTag) ana::AnalyzerFatal(0);
            AppendToRun(out, t);
        }
    }
    return out;
}

// Frees the nodes and the nested lists below them but leaves the tokens alone, because
// FlattenConditionNodes puts the same token pointers into its segment.
void FreeConditionNodes(ValueNode* list) {
    while (list) {
        ValueNode* next = list->next;
        if (IsGroup(list)) FreeConditionNodes(Sub(list));
        ana::FreeValueNode(list);
        list = next;
    }
}

// Copies the top level only, with value 0 in each node. PrepareSelectionObjects needs no more than
// the flags and the order. A copied group flag does no harm in FreeConditionNodes, which then
// walks an empty nested list.
ValueNode* CopyNodeFlags(const ValueNode* list) {
    ValueNode* first = nullptr;
    ValueNode* last = nullptr;
    for (const ValueNode* n = list; n; n = n->next) {
        ValueNode* c = ana::MakeValueNode(0, nullptr, n->flags);
        if (last)
            last->next = c;
        else
            first = c;
        last = c;
    }
    return first;
}

// ---- preprocessing -----------------------------------------------------------

namespace {

void PassA(ValueNode* list, int depth) {
    ValueNode* prev = nullptr;
    for (ValueNode* n = list; n; prev = n, n = n->next) {
        // Nested groups go through all three passes before this level uses them; figurative groups
        // are left as they are.
        if (IsGroup(n) && !(n->flags & cf::kFigurative)) PreprocessNodes(Sub(n), depth + 1);
        ValueNode* next = n->next;
        // A subscriptable atom before a parenthesized group takes that group as its subscripts.
        // The parenthesis token is swapped for the subscript marker, and both nodes become one
        // group at the atom's address.
        if (HasFlags(n, cf::kAtom | cf::kSubscriptable) &&
            HasFlags(next, cf::kGroup | cf::kParen)) {
            next->flags |= cf::kSubscriptable;
            ValueNode* open = Sub(next);
            if (open && !IsGroup(open) && LeafToken(open)) {
                FreeToken(LeafToken(open));
                open->value = reinterpret_cast<uintptr_t>(CodeToken(marker::kSubscriptOpen));
            }
            MergeSpan(n, next, (n->flags & ~cf::kSubscriptable) | cf::kGroup);
        }
        // Read again, because the merge above changes what follows n.
        next = n->next;
        if (n->flags & cf::kAtom) {
            if (HasFlags(next, 0x2011)) {
                if (!IsGroup(n)) {
                    MergeSpan(n, next, n->flags | 0x2012);
                } else {
                    // The atom is already a group, for instance after taking subscripts, so the
                    // reference modification is moved to the end of its inner list. A with
                    // subscripts and a modification thus stays one group with three members.
                    n->next = next->next;
                    next->next = nullptr;
                    LastNode(Sub(n))->next = next;
                }
            }
        } else if (HasFlags(n, 0x101)) {
            // A sign right after an operand is a binary operator and loses its prefix flag; one at
            // the start of the list keeps it.
            if ((n->flags & cf::kPrefix) && prev && (prev->flags & cf::kOperand))
                n->flags &= ~cf::kPrefix;
        } else if (HasFlags(n, 0x120)) {
            if (next && IsGroup(next)) {
                ValueNode* inner = Sub(next);
                if (inner) {
                    // The group after a bracket leaf is dissolved into this list, and the loop
                    // then visits its nodes as ordinary members. An empty group is simply dropped.
                    n->next = inner;
                    LastNode(inner)->next = next->next;
                } else {
                    n->next = next->next;
                }
                ana::FreeValueNode(next);
            }
        } else if (HasFlags(n, 0x80100)) {
            ValueNode* a = n->next;
            ValueNode* b = a ? a->next : nullptr;
            // Three leaves that together spell a comparison joined with equality shrink to one.
            // The first node survives with a new token, while the other two nodes and all three
            // old tokens are freed.
            if (!IsGroup(n) && !HasFlags(n, 0x81100) && a && !IsGroup(a) && HasFlags(a, 0x81100) &&
                b && !IsGroup(b) && !HasFlags(b, 0x81100)) {
                FreeToken(LeafToken(n));
                FreeToken(LeafToken(a));
                FreeToken(LeafToken(b));
                n->next = b->next;
                ana::FreeValueNode(a);
                ana::FreeValueNode(b);
                // The choice depends on the less flag, which must be read before the statement
                // after this block clears it.
                n->value = reinterpret_cast<uintptr_t>(CodeToken(
                    (n->flags & cf::kLess) ? marker::kLessOrEqual : marker::kGreaterOrEqual));
            }
            n->flags &= ~(cf::kOrEqual | cf::kLess);
        }
    }
}

// Joins a node with the bits 0x40101 to both of its neighbours. The group takes the flags of the
// right neighbour and stands at the left one's address. Since prev does not move, chains nest to
// the left: A x B x C becomes a group of A x B, then x and C.
void PassB(ValueNode* list) {
    ValueNode* prev = nullptr;
    for (ValueNode* n = list; n;) {
        if (HasFlags(n, 0x40101) && prev && n->next) {
            ValueNode* next = n->next;
            MergeSpan(prev, next, next->flags | 0x42002);
            n = prev->next;
            continue;
        }
        prev = n;
        n = n->next;
    }
}

// One step of pass C; returns the node the walk continues from.
ValueNode* StepC(ValueNode* n, ValueNode* prev, int depth) {
    const bool prevOperand = prev && (prev->flags & cf::kOperand);
    // A negated class test takes in three nodes: subject, negation and test. Returning prev makes
    // the walk go on after the new group, as n now lies inside it.
    if (!(n->flags & cf::kOperand) && HasFlags(n, 0x1180) && HasFlags(n->next, 0x900)) {
        if (!prevOperand) {  // NOT and a class test without a subject
            ConditionError();
            return n;
        }
        MergeSpan(prev, n->next, 0x2800);
        return prev;
    }
    if (HasFlags(n, 0x900) || HasFlags(n, 0x500)) {
        if (!prevOperand) {  // a class or sign test without a subject
            ConditionError();
            return n;
        }
        // Class tests get 0x2800 and sign tests 0x2400; flattening puts the same test marks around
        // both.
        MergeSpan(prev, n, HasFlags(n, 0x900) ? 0x2800 : 0x2400);
        return prev;
    }
    // In nested lists a zero directly after an operand is a sign test on that operand. At depth 0
    // it passes on to the checks below.
    if (depth >= 1 && (n->flags & cf::kZero) && prevOperand) {
        MergeSpan(prev, n, 0x2400);
        return prev;
    }
    if (n->flags & cf::kZero) {
        ValueNode* next = n->next;
        // A zero that stands alone stays a plain leaf and does not become an expression.
        if (!next || (next->flags & cf::kAlso)) return n;
        if (HasFlags(next, 0x101) && !(next->flags & cf::kPrefix)) {
            ValueNode* after = next->next;
            if (!after || !(after->flags & (cf::kOperand | cf::kZero))) {
                ConditionError();  // an operator with no operand after it
                return n;
            }
        }
        if (HasFlags(next, 0x181)) {
            // At the top level the zero and its sign are left for the grammar, whose actions use
            // ZeroSignIntoOperand. No parser runs on nested lists, so there the sign is turned
            // into a binary operator that the loop below can take in.
            if (depth == 0) return n;
            next->flags &= ~cf::kPrefix;
        }
    } else {
        if (!(n->flags & cf::kOperand)) return n;
        // Groups other than parentheses and atoms have been formed already and must not be wrapped
        // a second time.
        if (IsGroup(n) && !(n->flags & (cf::kParen | cf::kAtom))) return n;
    }
    if (HasFlags(n, 0x181)) return n;
    ValueNode* last = n;
    // Takes in pairs of operator and following node for as long as the operator is not a prefix
    // sign. For A + B * C the end moves from A to B to C, and all five nodes become one
    // expression; a lone A is wrapped too.
    while (last->next && HasFlags(last->next, 0x101) && !(last->next->flags & cf::kPrefix) &&
           last->next->next)
        last = last->next->next;
    MergeSpan(n, last, 0x2001);
    return n;
}

void PassC(ValueNode* list, int depth) {
    ValueNode* prev = nullptr;
    for (ValueNode* n = list; n;) {
        // The returned node may be the previous one, grown by a merge. Continuing from its next
        // link skips what was folded in.
        ValueNode* r = StepC(n, prev, depth);
        prev = r;
        n = r->next;
    }
}

}  // namespace

// The order of the passes counts. PassA settles prefix signs and brackets that PassC relies on.
// PassB must come before PassC, because its joining nodes with 0x40101 also satisfy the 0x101 test
// for operators and would be swallowed into an expression. The head of the list keeps its address
// throughout.
void PreprocessNodes(ValueNode* list, int depth) {
    if (!list) return;
    PassA(list, depth);
    PassB(list);
    PassC(list, depth);
}

// The parser's status is not used: the result is the list itself, reshaped behind the same head
// pointer. An empty list is returned as null without a parse.
ValueNode* PrepareCondition(ValueNode* list) {
    PreprocessNodes(list, 0);
    if (list) RunConditionParser(2, list);
    return list;
}

// Walks objects and subjects side by side, stepping over the nodes that carry the also flag in
// both lists. The kind of subject picks the grammar for its object: 3 for an operand, 1 for a
// condition. If there are fewer objects than subjects the walk just ends, and the same head is
// returned even after an error.
ValueNode* PrepareSelectionObjects(ValueNode* objects, const ValueNode* subjectFlags) {
    PreprocessNodes(objects, 0);
    ValueNode* object = objects;
    const ValueNode* subject = subjectFlags;
    while (object) {
        if (!subject) {
            // More objects than the EVALUATE has subjects.
            ConditionError();
            break;
        }
        RunConditionParser((subject->flags & cf::kOperand) ? 3 : 1, object);
        object = object->next;
        subject = subject->next;
        while (object && (object->flags & cf::kAlso)) object = object->next;
        while (subject && (subject->flags & cf::kAlso)) subject = subject->next;
    }
    return objects;
}

}  // namespace pass2
