// Program scopes and qualified lookup.
#include "pass2/symbols.h"

#include <cstring>

namespace pass2 {

namespace {

constexpr int32_t kBuckets = 10001;
// The buckets are kept in runs of 64, each made (empty) when a name first
// falls into it: a scope's table then costs memory for the runs its names
// use, not 80 KB cleared for every scope of every program.
constexpr int32_t kRunBuckets = 64;
constexpr int32_t kRuns = (kBuckets + kRunBuckets - 1) / kRunBuckets;

// The entries of one name, newest first.
struct EntryItem {
    SymbolEntry* entry;
    EntryItem* next;
};

struct NameNode {
    EntryItem* entries;
    NameNode* next;
    const char* name;
};

}  // namespace

struct SymbolScope {
    NameNode** runs[kRuns];
    int32_t inserts;
    SymbolEntry* current;
    SymbolEntry* root;
};

namespace {

template <typename T>
T* Take() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

uint32_t Bucket(const char* name) {
    return static_cast<uint32_t>(ana::HashName(name)) % static_cast<uint32_t>(kBuckets);
}

SymbolScope* NewScope() {
    auto* s = Take<SymbolScope>();
    s->root = Take<SymbolEntry>();
    s->root->level = -1;
    s->root->name = "root Item";
    s->current = s->root;
    return s;
}

char* Copy(const char* text) {
    size_t n = std::strlen(text);
    auto* p = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(p, text, n + 1);
    return p;
}

// The head of a bucket's chain (null when the bucket is empty).
NameNode* BucketHead(const SymbolScope* scope, uint32_t b) {
    NameNode** run = scope->runs[b / kRunBuckets];
    return run ? run[b % kRunBuckets] : nullptr;
}

// Where a bucket keeps its chain, its run made when it has none yet.
NameNode*& BucketSlot(SymbolScope* scope, uint32_t b) {
    NameNode**& run = scope->runs[b / kRunBuckets];
    if (!run) run = static_cast<NameNode**>(ana::AnalyzerAlloc(sizeof(NameNode*) * kRunBuckets));
    return run[b % kRunBuckets];
}

NameNode* FindNode(SymbolScope* scope, const char* name) {
    for (NameNode* n = BucketHead(scope, Bucket(name)); n; n = n->next)
        if (std::strcmp(n->name, name) == 0) return n;
    return nullptr;
}

// True when `name` is `entry` or one of its ancestors (the root excluded).
bool HasAncestorNamed(const SymbolEntry* entry, const char* name) {
    for (const SymbolEntry* e = entry; e && e->level != -1; e = e->parent)
        if (std::strcmp(e->name, name) == 0) return true;
    return false;
}

}  // namespace

void InitSymbolTables() {}

ScopeStack* NewScopeStack(int32_t size) {
    auto* s = Take<ScopeStack>();
    s->enclosing = NewCellStack();
    s->size = size;
    return s;
}

void PushScope(ScopeStack* stack) {
    PushCell(stack->enclosing, stack->current);
    stack->current = NewScope();
    ++stack->depth;
}

void PopScope(ScopeStack* stack) {
    stack->current = static_cast<SymbolScope*>(PopCell(stack->enclosing));
    --stack->depth;
}

SymbolEntry* Declare(SymbolScope* scope, const char* name, int32_t level, uint32_t bits) {
    if (!scope || !name) return nullptr;
    SymbolEntry* parent = scope->current;
    while (parent->level != -1 && parent->level >= level) parent = parent->parent;
    auto* e = Take<SymbolEntry>();
    e->level = level;
    e->references = 1;
    e->previous = scope->current;
    e->parent = parent;
    scope->current = e;
    uint32_t b = Bucket(name);
    NameNode* node = FindNode(scope, name);
    if (!node) {
        node = Take<NameNode>();
        node->name = Copy(name);
        NameNode*& head = BucketSlot(scope, b);
        if (head) {
            node->next = head->next;
            head->next = node;
        } else {
            head = node;
        }
    }
    e->name = node->name;
    auto* item = Take<EntryItem>();
    item->entry = e;
    item->next = node->entries;
    node->entries = item;
    ++scope->inserts;
    if (level != 1 && level != 66 && level != 77 && parent->level != -1) bits |= parent->bits;
    if (level == 88) bits |= kBitCondition;
    e->bits = bits;
    return e;
}

void DeclareInScope(ScopeStack* stack, const char* name, int32_t level, uint32_t bits) {
    if (stack) Declare(stack->current, name, level, bits);
}

SymbolEntry* FindQualified(SymbolScope* scope, const NameLink* names) {
    if (!scope || !names || !names->text) return nullptr;
    NameNode* node = FindNode(scope, names->text);
    if (!node) return nullptr;
    for (EntryItem* item = node->entries; item; item = item->next) {
        bool ok = true;
        for (const NameLink* q = names->next; q && ok; q = q->next)
            ok = q->text && HasAncestorNamed(item->entry, q->text);
        if (ok) {
            ++item->entry->references;
            return item->entry;
        }
    }
    return nullptr;
}

uint32_t SymbolBits(SymbolScope* scope, const NameLink* names) {
    SymbolEntry* e = FindQualified(scope, names);
    return e ? e->bits : 0;
}

uint32_t LookUpSymbolBits(ScopeStack* stack, const NameLink* names) {
    if (!stack) return 0;
    uint32_t bits = SymbolBits(stack->current, names);
    if (bits) return bits;
    for (ChainCell* c = stack->enclosing->previous; c && c->previous; c = c->previous) {
        auto* scope = static_cast<SymbolScope*>(c->value);
        if (!scope) return 0;
        bits = SymbolBits(scope, names);
        if (bits & kBitGlobal) return bits;
    }
    return 0;
}

}  // namespace pass2
