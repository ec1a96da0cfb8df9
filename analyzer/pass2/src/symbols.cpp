// Program scopes and qualified lookup.
#include "pass2/symbols.h"

#include <cstring>

#include "analyzer/options.h"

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
    ana::NameEntry* name;  // the numbered name, shared by the entries
};

// The run's pools of entries, list items and chain nodes, and the numbering
// of the names recorded.
ana::ElementPool* g_entries = nullptr;
ana::ElementPool* g_items = nullptr;
ana::ElementPool* g_nodes = nullptr;
NameNumbering* g_numbering = nullptr;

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

template <typename T>
T* TakeFrom(ana::ElementPool* pool) {
    if (!pool) ana::AnalyzerFatal(0);  // the tables were not made for this run
    return static_cast<T*>(ana::PoolAppend(pool));
}

uint32_t Bucket(const char* name) {
    return static_cast<uint32_t>(ana::HashName(name)) % static_cast<uint32_t>(kBuckets);
}

SymbolScope* NewScope() {
    auto* s = Take<SymbolScope>();
    s->root = TakeFrom<SymbolEntry>(g_entries);
    s->root->level = -1;
    s->root->name = "root Item";
    s->current = s->root;
    return s;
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
        if (std::strcmp(n->name->name, name) == 0) return n;
    return nullptr;
}

// True when `name` is `entry` or one of its ancestors (the root excluded).
bool HasAncestorNamed(const SymbolEntry* entry, const char* name) {
    for (const SymbolEntry* e = entry; e && e->level != -1; e = e->parent)
        if (std::strcmp(e->name, name) == 0) return true;
    return false;
}

}  // namespace

void InitSymbolTables() {
    g_entries = ana::PoolCreate(sizeof(SymbolEntry));
    g_items = ana::PoolCreate(sizeof(EntryItem));
    g_nodes = ana::PoolCreate(sizeof(NameNode));
    g_numbering = NewNameNumbering();
}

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

SymbolEntry* AddSymbol(SymbolScope* scope, const char* name, int32_t level) {
    SymbolEntry* parent = scope->current;
    while (parent->level != -1 && parent->level >= level) parent = parent->parent;
    auto* e = TakeFrom<SymbolEntry>(g_entries);
    e->level = level;
    e->references = 1;
    e->previous = scope->current;
    e->parent = parent;
    scope->current = e;
    NameNode* node = FindNode(scope, name);
    if (!node) {
        node = TakeFrom<NameNode>(g_nodes);
        node->name = NumberName(g_numbering, name);
        NameNode*& head = BucketSlot(scope, Bucket(name));
        if (head) {
            node->next = head->next;
            head->next = node;
        } else {
            head = node;
        }
    }
    e->name = node->name->name;
    auto* item = TakeFrom<EntryItem>(g_items);
    item->entry = e;
    item->next = node->entries;
    node->entries = item;
    ++scope->inserts;
    return e;
}

SymbolEntry* Declare(SymbolScope* scope, const char* name, int32_t level, uint32_t bits) {
    if (!scope || !name) return nullptr;
    SymbolEntry* e = AddSymbol(scope, name, level);
    if (level != 1 && level != 66 && level != 77 && e->parent->level != -1) bits |= e->parent->bits;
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
