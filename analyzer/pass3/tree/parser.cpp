// The token reader, the value stack of tree nodes, the rule actions and the
// parse of one token stream.
//
// Rule actions are rows of a small language (grammar/actions.def), each
// compiled into steps when a parse first reduces by it:
//   leafP          push a leaf made from the terminal at position P
//   upP            pass the node of the nonterminal at P up
//   newID:ITEMS    push a new node ID whose children are ITEMS
//   addP:ITEMS     append ITEMS to the node at P and pass it up
// ITEMS is a comma list of: P (the node at P, or a leaf of the terminal at
// P), P=ID (the node at P with the node id ID), P* (the children of the node
// at P), P/ID (the children of the node at P that have the id ID, taken out
// of it so that a later item can take the rest), P@ (a name leaf made from
// the text of the terminal at P, such as a procedure name written as
// digits), [ID:ITEMS] (a nested new node).
// Positions count the right-hand side from 1. Nonterminal nodes that an
// action does not use are released. A node an action makes covers the lines
// from its first to its last symbol (a terminal by its own first line).
#include "pass3/parser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/errorlist.h"
#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "lalr/driver.h"
#include "lalr/tables.h"
#include "pass3/grammar_counts.h"
#include "pass3/sqltree.h"

namespace pass3 {

namespace {

struct GrammarActionRow {
    int number;
    const char* pattern;
    const char* kind;
};
#include "pass3/rule_actions.inc"

constexpr int32_t kValueStackSlots = 10000;
constexpr int32_t kScratch = 8;
constexpr int32_t kMaxErrors = 100;
constexpr int32_t kNameListCode = -3;

ParseState g_parse;

// ---- action language ----

struct Item {
    int kind = 0;  // 0 position, 1 children of position, 2 nested node, 3 children of an id, 4 name leaf
    int position = 0;
    uint32_t id = 0;
    std::vector<Item> items;
};

struct CompiledAction {
    int op = -1;  // 0 leaf, 1 up, 2 new, 3 add
    int position = 0;
    uint32_t id = 0;
    std::vector<Item> items;
    std::string pattern;
};

// By action number, each compiled at its first use (a parse uses a part of
// them); freed with the library.
std::vector<std::unique_ptr<CompiledAction>> g_actions;
// The row of each action number (the last row of a number counts); -1: none.
std::vector<int16_t> g_actionRows;

bool ParseItems(const char*& p, std::vector<Item>& out) {
    while (*p && *p != ']') {
        Item it;
        if (*p == '[') {
            ++p;
            it.kind = 2;
            it.id = static_cast<uint32_t>(std::strtoul(p, const_cast<char**>(&p), 10));
            if (*p != ':') return false;
            ++p;
            if (!ParseItems(p, it.items) || *p != ']') return false;
            ++p;
        } else {
            it.position = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
            if (it.position <= 0) return false;
            if (*p == '*') {
                it.kind = 1;
                ++p;
            } else if (*p == '@') {
                it.kind = 4;
                ++p;
            } else if (*p == '/') {
                it.kind = 3;
                ++p;
                it.id = static_cast<uint32_t>(std::strtoul(p, const_cast<char**>(&p), 10));
                if (it.id == 0) return false;
            } else if (*p == '=') {
                ++p;
                it.id = static_cast<uint32_t>(std::strtoul(p, const_cast<char**>(&p), 10));
            }
        }
        out.push_back(std::move(it));
        if (*p == ',') ++p;
    }
    return true;
}

bool Compile(const GrammarActionRow& row, CompiledAction* a) {
    const char* k = row.kind;
    a->pattern = row.pattern[0] == '-' ? "" : row.pattern;
    auto number = [&](const char* p, const char** end) {
        return static_cast<int>(std::strtol(p, const_cast<char**>(end), 10));
    };
    const char* rest = nullptr;
    if (std::strncmp(k, "leaf", 4) == 0) {
        a->op = 0;
        a->position = number(k + 4, &rest);
        return true;
    }
    if (std::strncmp(k, "up", 2) == 0) {
        a->op = 1;
        a->position = number(k + 2, &rest);
        return true;
    }
    if (std::strncmp(k, "new", 3) == 0) {
        a->op = 2;
        a->id = static_cast<uint32_t>(number(k + 3, &rest));
    } else if (std::strncmp(k, "add", 3) == 0) {
        a->op = 3;
        a->position = number(k + 3, &rest);
    } else {
        return false;
    }
    if (*rest != ':') return false;
    ++rest;
    return ParseItems(rest, a->items) && *rest == '\0';
}

// The compiled action of a number; null when there is none.
const CompiledAction* ActionOf(int16_t number) {
    if (g_actionRows.empty()) {
        for (int16_t i = 0; i < static_cast<int16_t>(std::size(kActionRows)); ++i) {
            const int n = kActionRows[i].number;
            if (n < 0) continue;
            if (static_cast<size_t>(n) >= g_actionRows.size()) g_actionRows.resize(n + 1, -1);
            g_actionRows[n] = i;
        }
        g_actions.resize(g_actionRows.size());
    }
    if (number < 0 || static_cast<size_t>(number) >= g_actions.size()) return nullptr;
    std::unique_ptr<CompiledAction>& a = g_actions[number];
    if (!a) {
        a = std::make_unique<CompiledAction>();
        const int16_t row = g_actionRows[number];
        if (row < 0 || !Compile(kActionRows[row], a.get())) a->op = -1;
    }
    return a.get();
}

// The running of one action: symbol positions, their values and slots.
struct Reduction {
    const CompiledAction* action;
    void** top;
    int32_t length;
    int32_t nonterminals;
    int32_t* slotOf;  // by position (1-based); 0 for a terminal
    bool* used;
    int32_t scratch = 0;

    bool IsTerminal(int p) const { return action->pattern[p - 1] == 'K'; }
    TokenValue* Token(int p) const { return static_cast<TokenValue*>(top[p - length]); }
    LineSpan SpanOf(int p) const {
        if (IsTerminal(p)) {
            const TokenValue* t = Token(p);
            return t ? LineSpan{t->firstLine, t->firstLine} : g_parse.span;
        }
        SyntaxNode* n = NodeAt(slotOf[p]);
        return n ? n->GetPosition() : g_parse.span;
    }
};

SyntaxNode* MakeLeaf(const TokenValue* t) {
    LineSpan span{t->firstLine, t->firstLine};
    switch (t->code) {
        case 687:
            if (!t->text) ana::AnalyzerFatal(0);
            return SyntaxNode::NewText(0, kInt, t->text, span);
        case 688: return SyntaxNode::NewText(0, kChar, t->text, span);
        case 728: return SyntaxNode::NewText(0, kPic, t->text, span);
        case 730: return SyntaxNode::NewText(0, kComment, t->text, span);
        case -16: return SyntaxNode::NewText(0, kFunction, t->text, span);
        case kNameListCode: return SyntaxNode::NewNameFromText(t->text, span);
        case 726: {
            char* one[2] = {t->text, nullptr};
            return SyntaxNode::NewNameFromArray(one, span);
        }
        default: return SyntaxNode::NewKeyword(t->code, span);
    }
}

SyntaxNode* BuildNode(Reduction& r, uint32_t id, const std::vector<Item>& items, LineSpan span);

// Moves the children of `from` that have the node id `id` behind the
// children of `to`, in their order; the others stay with `from`.
void MoveChildrenWithId(SyntaxNode* from, uint32_t id, SyntaxNode* to) {
    if (!from->HasChildren()) return;
    NodeChildList* list = from->Children();
    SyntaxNode* kept = nullptr;
    SyntaxNode* c = list->first;
    list->first = list->last = nullptr;
    while (c) {
        SyntaxNode* next = c->next;
        c->next = nullptr;
        if (c->id == id) {
            to->AppendChild(c);
        } else {
            if (kept) kept->next = c;
            else list->first = c;
            kept = list->last = c;
        }
        c = next;
    }
}

void LinkItems(Reduction& r, SyntaxNode* parent, const std::vector<Item>& items) {
    for (const Item& it : items) {
        if (it.kind == 2) {
            // A nested node covers the symbols of its own items.
            int lo = 0, hi = 0;
            for (const Item& sub : it.items)
                if (sub.kind != 2) {
                    if (!lo || sub.position < lo) lo = sub.position;
                    if (sub.position > hi) hi = sub.position;
                }
            LineSpan span = lo ? LineSpan{r.SpanOf(lo).first, r.SpanOf(hi).last} : g_parse.span;
            parent->AppendChild(BuildNode(r, it.id, it.items, span));
            continue;
        }
        const int p = it.position;
        if (p < 1 || p > r.length) continue;
        if (r.IsTerminal(p)) {
            const TokenValue* t = r.Token(p);
            if (!t) continue;
            if (it.kind == 4 && t->text) {
                char* one[2] = {t->text, nullptr};
                parent->AppendChild(SyntaxNode::NewNameFromArray(one, {t->firstLine, t->firstLine}));
            } else {
                parent->AppendChild(MakeLeaf(t));
            }
            continue;
        }
        SyntaxNode* child = NodeAt(r.slotOf[p]);
        if (it.kind == 3) {
            // The node stays in its slot for a later item (or is released).
            if (child) MoveChildrenWithId(child, it.id, parent);
            continue;
        }
        r.used[p] = true;
        if (!child) continue;
        if (it.kind == 1) {
            parent->AppendChildrenOf(child);
        } else {
            if (it.id) child->id = it.id;
            child->next = nullptr;
            parent->AppendChild(child);
        }
        SetNodeAt(r.slotOf[p], nullptr);
    }
}

SyntaxNode* BuildNode(Reduction& r, uint32_t id, const std::vector<Item>& items, LineSpan span) {
    SyntaxNode* node = SyntaxNode::NewInner(id, span);
    LinkItems(r, node, items);
    return node;
}

void ReleaseUnused(Reduction& r, int keep) {
    for (int p = 1; p <= r.length; ++p) {
        if (r.IsTerminal(p) || p == keep || r.used[p]) continue;
        ReleaseNodeAt(r.slotOf[p]);
    }
}

}  // namespace

// ---- token-file lines ----

namespace {

// Whether bytes read ahead can be given back to the stream (a seek back): not
// so for a pipe or a terminal.
bool Seekable(std::FILE* file) {
    return file && std::ftell(file) >= 0;
}

}  // namespace

TokenLineReader::TokenLineReader(std::FILE* file) : file_(file), seekable_(Seekable(file)) {
    Grow();
}

void TokenLineReader::Grow() {
    if (capacity_ == 0) {
        capacity_ = 20;
        buffer_ = static_cast<char*>(ana::AnalyzerAlloc(capacity_ + 1));
        return;
    }
    char* grown = static_cast<char*>(ana::AnalyzerAlloc(2 * static_cast<size_t>(capacity_) + 1));
    std::memcpy(grown, buffer_, capacity_);
    ana::AnalyzerFree(buffer_);
    buffer_ = grown;
    capacity_ *= 2;
}

void TokenLineReader::SetFile(std::FILE* file) {
    const size_t ahead = chunkEnd_ - chunkAt_;
    if (file_ && ahead > 0) std::fseek(file_, -static_cast<long>(ahead), SEEK_CUR);
    file_ = file;
    seekable_ = Seekable(file);
    chunkAt_ = chunkEnd_ = 0;
    failed_ = false;
}

char* TokenLineReader::Gets(char* out, int32_t n) {
    if (!seekable_) {
        // Nothing is read past the line: what the stream holds after it
        // stays there for whoever reads it next.
        if (std::fgets(out, n, file_)) return out;
        if (std::ferror(file_)) failed_ = true;
        return nullptr;
    }
    int32_t k = 0;
    bool cut = false;  // the bytes ran out before the line's end
    while (k < n - 1) {
        if (chunkAt_ == chunkEnd_) {
            cut = true;
            if (failed_ || std::feof(file_)) break;
            if (!chunk_) chunk_ = std::make_unique_for_overwrite<char[]>(kChunk);
            chunkAt_ = 0;
            chunkEnd_ = std::fread(chunk_.get(), 1, kChunk, file_);
            if (std::ferror(file_)) failed_ = true;
            if (chunkEnd_ == 0) break;
            cut = false;
        }
        const char* from = chunk_.get() + chunkAt_;
        const size_t room = std::min(chunkEnd_ - chunkAt_, static_cast<size_t>(n - 1 - k));
        const auto* end = static_cast<const char*>(std::memchr(from, '\n', room));
        const size_t take = end ? static_cast<size_t>(end - from) + 1 : room;
        std::memcpy(out + k, from, take);
        k += static_cast<int32_t>(take);
        chunkAt_ += take;
        if (end) break;
    }
    // As std::fgets: nothing read, or a read error before the line's end,
    // gives null. The lines the failing read completed come out first, as
    // line input gives them before it meets the error.
    if (k == 0 || (cut && failed_)) return nullptr;
    out[k] = '\0';
    return out;
}

char* TokenLineReader::ReadLine() {
    buffer_[capacity_] = ' ';
    buffer_[capacity_ - 1] = ' ';
    if (!file_ || !Gets(buffer_, capacity_ + 1)) return nullptr;
    for (;;) {
        if (buffer_[capacity_] == ' ') return buffer_;
        if (buffer_[capacity_] == '\0' && buffer_[capacity_ - 1] == '\n') return buffer_;
        const int32_t old = capacity_;
        Grow();
        buffer_[capacity_] = ' ';
        buffer_[capacity_ - 1] = ' ';
        if (!Gets(buffer_ + old, old + 1)) {
            // A read error gives none, as at the start of a line. The end of
            // the file ends the line read so far: it is the last line.
            if (failed_) return nullptr;
            buffer_[old] = '\0';
            return buffer_;
        }
    }
}

char* TokenLineReader::NextRecordLine() {
    for (;;) {
        char* line = ReadLine();
        if (!line) {
            buffer_[0] = '\0';
            return nullptr;
        }
        if (line[0] == '[' || line[0] == '-') return line;
    }
}

int32_t GrammarTokenOf(int32_t code) {
    // A code past the grammar's tokens is a token no rule takes (a syntax
    // error), kept small enough for the table lookup.
    if (code > kGrammarMaxToken) return kGrammarMaxToken + 1;
    if (code >= 0) return code;
    const int32_t k = -code;
    if (k == 1 || k == 2) return -k;
    if (k == 3) return 746;
    if (k == 4 || k == 5) return 717 + k;
    if (k >= 6 && k <= 14) return 731 + k;
    if (k == 15 || k == 16) return 732 + k;
    if (k == 17) return 697;
    if (k == 18) return 695;
    if (k >= 19 && k <= 48) return 730 + k;
    if (k == 49) return 667;
    if (k >= 50 && k <= 78) return 729 + k;
    if (k == 79) return 673;
    if (k >= 80 && k <= 93) return 728 + k;
    if (k == 94) return 451;
    if (k >= 95 && k <= 125) return 727 + k;
    if (k == 126) return 530;
    if (k >= 127 && k <= 154) return 726 + k;
    if (k == 155) return 594;
    if (k >= 156 && k <= 173) return 725 + k;
    return -1;
}

TokenValue* ReadTokenLine(const char* line, uint32_t* lastFirst, uint32_t* lastLast) {
    if (line[0] != '[') return nullptr;
    const char* p = line + 1;
    // A code of more digits than a code has is no code of the grammar: it
    // stays past every token number, never wraps to another code.
    int64_t value = 0;
    bool negative = false;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9')
            value = std::min<int64_t>(value * 10 + (*p - '0'), INT32_MAX);
        else if (*p == '-')
            negative = true;
        else
            break;
    }
    const int32_t code = static_cast<int32_t>(negative ? -value : value);
    while (*p == ' ') ++p;
    const size_t lineLength = std::strlen(line);
    auto copyText = [&](char* out) {
        // Up to the closing brace, undoing the "~" escapes.
        size_t n = 0;
        while (*p && *p != '}') {
            unsigned char c = static_cast<unsigned char>(*p++);
            if (c == '~' && *p) c = static_cast<unsigned char>(*p++ + 40);
            out[n++] = static_cast<char>(c);
        }
        if (*p == '}') ++p;
        out[n] = '\0';
        return n;
    };
    char* text = nullptr;
    if (code == kNameListCode) {
        text = static_cast<char*>(ana::AnalyzerAlloc(lineLength + 2));
        size_t n = 0;
        while (*p && *p != '{') ++p;
        if (*p == '{') ++p;
        while (*p == ' ') ++p;
        while (*p && *p != '}') {
            if (*p == '{') {
                ++p;
                n += copyText(text + n) + 1;
            } else {
                ++p;
            }
        }
        text[n] = '\0';
        if (*p == '}') ++p;
    } else if (*p == '{') {
        ++p;
        text = static_cast<char*>(ana::AnalyzerAlloc(lineLength + 1));
        copyText(text);
    }
    while (*p == ' ') ++p;
    if (*p == '[') {
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
        // Up to 18 plain digits (they cannot overflow) are read here;
        // anything else as strtoul reads it.
        auto number = [&]() {
            const char* q = p;
            unsigned long v = 0;
            while (*q >= '0' && *q <= '9' && q - p < 18)
                v = v * 10 + static_cast<unsigned>(*q++ - '0');
            if (q != p && !(*q >= '0' && *q <= '9')) {
                p = q;
                return static_cast<uint32_t>(v);
            }
            return static_cast<uint32_t>(std::strtoul(p, const_cast<char**>(&p), 10));
        };
        *lastFirst = number();
        while (*p == ' ') ++p;
        *lastLast = number();
        g_parse.lastWorkLine = *lastLast;
    }
    return NewTokenValue(code, *lastFirst, *lastLast, text);
}

// ---- value stack and primitives ----

ParseState& CurrentParse() {
    return g_parse;
}

void SetUpParse(const char* sourcePath) {
    const LineSpan span = g_parse.span;
    g_parse = ParseState{};
    g_parse.span = span;
    g_parse.sourcePath = sourcePath;
    g_parse.stack.capacity = kValueStackSlots;
    // Not cleared here: a parse reaches a small part of the stack's depth.
    g_parse.stack.slots = static_cast<SyntaxNode**>(
        ana::CurrentAllocator()->AllocRaw(sizeof(SyntaxNode*) * (kValueStackSlots + kScratch), 0));
    if (!g_parse.stack.slots) ana::AnalyzerFatal(1);
    g_parse.stack.written = 0;
    g_parse.lineMap = LineMap::Create(2000);
}

SyntaxNode* NodeAt(int32_t slot) {
    const int32_t i = g_parse.stack.top + slot;
    return i >= 0 && i < g_parse.stack.written ? g_parse.stack.slots[i] : nullptr;
}

void SetNodeAt(int32_t slot, SyntaxNode* node) {
    NodeValueStack& s = g_parse.stack;
    const int32_t i = s.top + slot;
    if (i < 0 || i >= s.capacity + kScratch) return;
    if (i >= s.written) {
        std::memset(s.slots + s.written, 0, sizeof(SyntaxNode*) * (i - s.written));
        s.written = i + 1;
    }
    s.slots[i] = node;
}

void MakeNodeAt(uint32_t id, int32_t slot) {
    SetNodeAt(slot, SyntaxNode::NewInner(id, g_parse.span));
}

void ReleaseNodeAt(int32_t slot) {
    if (SyntaxNode* n = NodeAt(slot)) ana::AnalyzerFree(n);
    SetNodeAt(slot, nullptr);
}

int ReduceValues(int32_t count, int32_t from) {
    SyntaxNode* n = NodeAt(from);
    SetNodeAt(-count, n);
    NodeValueStack& s = g_parse.stack;
    s.top += 1 - count;
    // The scratch slots above the new top are cleared (as SetNodeAt would
    // clear them one by one).
    const int32_t low = std::max(s.top, 0),
                  high = std::min(s.top + kScratch, s.capacity + kScratch);
    if (low < high) {
        const int32_t from = std::min(s.written, low);
        std::memset(s.slots + from, 0, sizeof(SyntaxNode*) * static_cast<size_t>(high - from));
        s.written = std::max(s.written, high);
    }
    return 1;
}

int32_t GrammarRuleCount() {
    return kGrammarRules;
}

bool RunRuleAction(int32_t rule, int32_t length, void** top) {
    if (rule < 2 || rule >= kGrammarRules) return true;
    const int16_t number = kRuleActions[rule];
    const CompiledAction* action = ActionOf(number);
    if (!action) return false;
    const CompiledAction& a = *action;
    if (a.op < 0 || static_cast<int32_t>(a.pattern.size()) != length) return false;
    // Positions of the rule: on the stack up to a length no rule reaches.
    constexpr int32_t kInline = 40;
    int32_t slotStore[kInline];
    bool usedStore[kInline];
    int32_t* slotOf = slotStore;
    bool* used = usedStore;
    std::unique_ptr<int32_t[]> slotHeap;
    std::unique_ptr<bool[]> usedHeap;
    if (length + 1 > kInline) {
        slotHeap = std::make_unique<int32_t[]>(length + 1);
        usedHeap = std::make_unique<bool[]>(length + 1);
        slotOf = slotHeap.get();
        used = usedHeap.get();
    } else {
        std::fill_n(slotStore, length + 1, 0);
        std::fill_n(usedStore, length + 1, false);
    }
    Reduction r{&a, top, length, 0, slotOf, used};
    for (int p = 1; p <= length; ++p)
        if (!r.IsTerminal(p)) ++r.nonterminals;
    // The value stack is bounded: a parse that would outgrow it fails.
    if (g_parse.stack.top - r.nonterminals + 1 >= g_parse.stack.capacity) return false;
    int32_t j = 0;
    for (int p = 1; p <= length; ++p)
        if (!r.IsTerminal(p)) r.slotOf[p] = -r.nonterminals + j++;

    const LineSpan whole = length ? LineSpan{r.SpanOf(1).first, r.SpanOf(length).last}
                                  : g_parse.span;
    switch (a.op) {
        case 0: {  // leaf
            if (a.position < 1 || a.position > length || !r.IsTerminal(a.position)) return false;
            ReleaseUnused(r, 0);
            SetNodeAt(0, r.Token(a.position) ? MakeLeaf(r.Token(a.position))
                                             : SyntaxNode::NewInner(0, whole));
            return ReduceValues(r.nonterminals, 0);
        }
        case 1: {  // up
            if (a.position < 1 || a.position > length || r.IsTerminal(a.position)) return false;
            ReleaseUnused(r, a.position);
            return ReduceValues(r.nonterminals, r.slotOf[a.position]);
        }
        case 2: {  // new
            g_parse.span = whole;
            SyntaxNode* node = BuildNode(r, a.id, a.items, whole);
            ReleaseUnused(r, 0);
            SetNodeAt(0, node);
            return ReduceValues(r.nonterminals, 0);
        }
        case 3: {  // add
            if (a.position < 1 || a.position > length || r.IsTerminal(a.position)) return false;
            SyntaxNode* node = NodeAt(r.slotOf[a.position]);
            if (!node) return false;
            r.used[a.position] = true;
            LinkItems(r, node, a.items);
            node->lastLine = whole.last;
            ReleaseUnused(r, a.position);
            return ReduceValues(r.nonterminals, r.slotOf[a.position]);
        }
    }
    return false;
}

// ---- errors and the parse ----

void ReportSyntaxError() {
    ParseState& s = g_parse;
    if (s.errorCount >= kMaxErrors) return;
    const char* file = s.sourcePath;
    int32_t line = -1;
    if (s.lineMap && s.lineMap->count > 0) {
        const LineMapEntry* e = s.lineMap->FindEntry(static_cast<int32_t>(s.lastWorkLine));
        if (e && e->enteredName != 0) file = s.lineMap->NameAt(e->enteredName);
        line = s.lineMap->Translate(static_cast<int32_t>(s.lastWorkLine));
    }
    const char* word = s.lastToken ? s.lastToken->text : nullptr;
    if (word && s.lastToken->code == kNameListCode) word = s.lastToken->text;  // first part
    s.lastCode = word ? 5 : 6;
    // The token's text is already plain: the list writer undoes the escapes
    // of pass 2's words, so the word is kept in that form.
    const std::string escaped = ana::EncodeErrorWord(word);
    ana::ErrorRecord* r =
        ana::NewErrorRecord(file ? file : "", line, static_cast<uint32_t>(s.lastCode),
                            word ? escaped.c_str() : nullptr, nullptr);
    ana::AppendErrorRecord(&s.errorsFirst, &s.errorsLast, r);
    if (s.errorCount == 0) s.errorWorkLine = s.lastWorkLine;
    ++s.errorCount;
}

namespace {

struct ParseRun {
    TokenLineReader* reader;
    uint32_t first = 0, last = 0;
};

int32_t NextParserToken(ParseRun& run, void** value) {
    for (;;) {
        char* line = run.reader->NextRecordLine();
        if (!line) {
            g_parse.lastToken = nullptr;
            *value = nullptr;
            return -1;
        }
        if (line[0] == '-') {
            g_parse.lineMap->ParseTokenLine(line);
            continue;
        }
        TokenValue* t = ReadTokenLine(line, &run.first, &run.last);
        g_parse.lastToken = t;
        *value = t;
        return GrammarTokenOf(t->code);
    }
}

}  // namespace

ParseResult ParseTokenStream(const lalr::ParserTables& tables, const char* path) {
    std::FILE* f = path ? std::fopen(path, "r") : nullptr;
    if (!f) ana::AnalyzerFatal(2);
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    TokenLineReader reader(f);
    ParseRun run{&reader};
    lalr::ParserHooks hooks;
    hooks.context = &run;
    hooks.next = [](void* c, void** v) { return NextParserToken(*static_cast<ParseRun*>(c), v); };
    hooks.error = [](void*, const char*) {
        ReportSyntaxError();
        g_parse.actionsOff = true;
    };
    hooks.action = [](void*, int32_t rule, int32_t length, void** /*result*/, void** top) {
        if (g_parse.actionsOff) return 0;
        if (!RunRuleAction(rule, length, top)) {
            // A value stack that would overflow or a broken action row: the
            // parse fails like one with a syntax error.
            ReportSyntaxError();
            g_parse.actionsOff = true;
        }
        return 0;
    };
    const int rc = lalr::ParseWithTables(tables, hooks);
    // A stream cut short by a read error is a file error, not a shorter program.
    if (reader.Failed()) ana::AnalyzerFatal(2);
    ParseResult result{nullptr, g_parse.lineMap};
    if (rc == 0 && g_parse.errorCount == 0 && !g_parse.actionsOff) {
        result.root = NodeAt(-1);
        StructureSql(result.root);
    }
    g_parse.lineMap = LineMap::Create(100);
    return result;
}

}  // namespace pass3
