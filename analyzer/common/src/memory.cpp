#include "analyzer/memory.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "analyzer/options.h"

namespace ana {

// A block keeps its bookkeeping beside the memory; the memory itself begins
// with 16 reserved bytes, then the pieces. A piece has an 8-byte header: in
// use "AREA" and its size, free the offset of the next free piece (0 = none)
// and its size. Free pieces are linked in ascending address order.
struct AreaBlock {
    AreaBlock* next;
    uint32_t size;
    uint32_t largest;    // at least the size of the largest free piece
    uint32_t firstFree;  // offset of the first free piece, 0 when none
    unsigned char* mem;
    // Where a search for more than `skipMax` bytes may start: every free
    // piece before `skipAt` in the list is at most `skipMax` bytes, and
    // `skipPrev` is the piece just before it (0: `skipAt` is the first).
    // A free before `skipAt` raises `skipMax`, or clears the hint (skipAt
    // 0: none) when the merged piece takes in the one at `skipAt`.
    // Small pieces left in front of a block's large remainder made every
    // request walk over all of them.
    uint32_t skipAt;
    uint32_t skipPrev;
    uint32_t skipMax;
};

namespace {

constexpr uint32_t kFirstPiece = 16;

uint32_t Get32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Put32(unsigned char* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Free piece at offset `off`: word 0 = next free offset, word 1 = size.
uint32_t NextOf(AreaBlock* b, uint32_t off) {
    return Get32(b->mem + off);
}
uint32_t SizeOf(AreaBlock* b, uint32_t off) {
    return Get32(b->mem + off + 4);
}

// Freed blocks are kept in a reserve and handed out again by the next request
// for a block of the same size (a block's bytes need not be zero, new or
// reused: pieces are zero-filled as they are handed out, headers are written): a pass frees all
// its memory at the end of every call and takes it again at the next, and
// giving it back to the heap each time made the heap shrink and grow (a system
// call and fresh pages for every call). The reserve holds at most 32 MB in
// blocks of at most 1 MB, the rest goes back to the heap as before, and all of
// it goes back when the pass library is unloaded.
constexpr size_t kReserveLimit = size_t{32} << 20;
constexpr uint32_t kReserveBlockLimit = uint32_t{1} << 20;

class Reserve {
  public:
    // The pass library is being unloaded: its blocks go back to the heap.
    ~Reserve() {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        for (auto& [size, head] : heads_) {
            while (unsigned char* mem = head) {
                std::memcpy(&head, mem, sizeof head);
                std::free(mem);
            }
        }
    }

    unsigned char* Take(uint32_t size) {
        if (size <= kReserveBlockLimit) {
            std::lock_guard<std::mutex> hold(lock_);
            if (!closed_) {
                unsigned char*& head = Head(size);
                if (unsigned char* mem = head) {
                    std::memcpy(&head, mem, sizeof head);
                    bytes_ -= size;
                    return mem;
                }
            }
        }
        // Not cleared: a block's pages are first touched as its pieces are
        // handed out, so the part of a block that a pass never uses costs
        // nothing.
        return static_cast<unsigned char*>(std::malloc(size));
    }

    void Give(unsigned char* mem, uint32_t size) {
        if (size <= kReserveBlockLimit) {
            std::lock_guard<std::mutex> hold(lock_);
            if (!closed_ && bytes_ + size <= kReserveLimit) {
                unsigned char*& head = Head(size);
                std::memcpy(mem, &head, sizeof head);
                head = mem;
                bytes_ += size;
                return;
            }
        }
        std::free(mem);
    }

  private:
    // The first free block of a size; blocks are chained through their first
    // bytes.
    unsigned char*& Head(uint32_t size) {
        for (auto& [s, head] : heads_)
            if (s == size) return head;
        return heads_.emplace_back(size, nullptr).second;
    }

    std::mutex lock_;
    std::vector<std::pair<uint32_t, unsigned char*>> heads_;
    size_t bytes_ = 0;
    bool closed_ = false;
};

// Defined before the fallback allocator below, so that it is destroyed after
// it (the fallback's blocks come back here first).
Reserve g_reserve;

std::atomic<uint32_t> g_refuseBlock{0};

unsigned char* TakeBlock(uint32_t size) {
    uint32_t n = g_refuseBlock.load(std::memory_order_relaxed);
    while (n > 0 && !g_refuseBlock.compare_exchange_weak(n, n - 1)) {
    }
    if (n == 1) return nullptr;
    return g_reserve.Take(size);
}

void GiveBlock(unsigned char* mem, uint32_t size) {
    g_reserve.Give(mem, size);
}

}  // namespace

void RefuseAreaBlock(uint32_t nth) {
    g_refuseBlock.store(nth);
}

uint32_t AreaAllocator::PieceSize(size_t size) {
    if (size % 8 == 0) return static_cast<uint32_t>(size + 8);
    return static_cast<uint32_t>(size / 8 * 8 + 16);
}

uint32_t AreaAllocator::NewBlockSize(uint32_t s) const {
    if (policy_ == BlockPolicy::Large) return (s / 61408u * 3u + 3u) * 20480u;
    return (s / 4064u + 1u) * 4096u;
}

namespace {

// The first free piece of `b`, in address order, that holds `s` bytes, taken
// for a piece of `s` bytes; null when none does (then `largest` is exact).
// The block's fields are read once and written back once: stores into the
// block's memory could otherwise alias them.
inline unsigned char* TakeFirstFit(AreaBlock* b, uint32_t s) {
    unsigned char* const mem = b->mem;
    // The same first fit as a walk from the first piece: the pieces skipped
    // are all too small.
    const bool skip = b->skipAt != 0 && s > b->skipMax;
    uint32_t prev = skip ? b->skipPrev : 0, seen = skip ? b->skipMax : 0;
    uint32_t off = skip ? b->skipAt : b->firstFree;
    uint32_t psize = 0;
    for (; off != 0; prev = off, off = Get32(mem + off)) {
        psize = Get32(mem + off + 4);
        if (psize >= s) break;
        if (psize > seen) seen = psize;
    }
    if (off == 0) {
        b->largest = seen;
        return nullptr;
    }
    const uint32_t next = Get32(mem + off);
    uint32_t handed = psize;
    // What stays in the place of this piece: the next one, or the rest.
    uint32_t after = next;
    if (psize != s && psize != s + 8) {
        after = off + s;
        Put32(mem + after, next);
        Put32(mem + after + 4, psize - s);
        handed = s;
    }
    if (prev)
        Put32(mem + prev, after);
    else
        b->firstFree = after;
    // Every piece before it was smaller than this request.
    b->skipAt = after;
    b->skipPrev = prev;
    b->skipMax = seen;
    std::memcpy(mem + off, "AREA", 4);
    Put32(mem + off + 4, handed);
    return mem + off + 8;
}

}  // namespace

void* AreaAllocator::AllocRaw(size_t size, int area) {
    return AllocPiece(size, area);
}

// Inlined into the allocation entry points of this file, which call it for
// every piece.
[[gnu::always_inline]] inline void* AreaAllocator::AllocPiece(size_t size, int area) {
    if (area < 0 || area >= kAreas) return nullptr;
    if (size > 0x7FFFFFF0u) return nullptr;
    const uint32_t s = PieceSize(size);
    if (s <= SearchLimit()) {
        for (AreaBlock* b = heads_[area]; b; b = b->next) {
            // largest is never below the block's largest free piece (taking
            // from a piece leaves it as it was); a search that finds nothing
            // sets it exactly.
            if (b->largest < s) continue;
            if (unsigned char* p = TakeFirstFit(b, s)) return p;
        }
    }
    return AllocInNewBlock(s, area);
}

void* AreaAllocator::AllocInNewBlock(uint32_t s, int area) {
    uint32_t bsize = NewBlockSize(s);
    // The memory first: taking it may throw when the heap runs out (the
    // reserve's list grows), and nothing is held yet then.
    unsigned char* mem = TakeBlock(bsize);
    if (!mem) return nullptr;
    auto* b = static_cast<AreaBlock*>(std::calloc(1, sizeof(AreaBlock)));
    if (!b) {
        std::free(mem);
        return nullptr;
    }
    b->mem = mem;
    b->size = bsize;
    std::memcpy(b->mem + bsize - 9, "AREA_END", 9);
    std::memcpy(b->mem + kFirstPiece, "AREA", 4);
    Put32(b->mem + kFirstPiece + 4, s);
    if (s + kFirstPiece < bsize) {
        uint32_t rest = kFirstPiece + s;
        Put32(b->mem + rest, 0);
        Put32(b->mem + rest + 4, bsize - kFirstPiece - s);
        b->firstFree = rest;
        b->largest = bsize - kFirstPiece - s;
    }
    b->next = heads_[area];
    heads_[area] = b;
    return b->mem + kFirstPiece + 8;
}

void* AreaAllocator::Alloc(size_t size, int area) {
    if (size == 0 || area < 0 || area >= 6) return nullptr;
    void* p = AllocPiece(size, area);
    if (p) std::memset(p, 0, size);
    return p;
}

int AreaAllocator::FreePiece(void* p, int area) {
    return ReturnPiece(p, area);
}

// Inlined into Free, which every release of a piece goes through.
[[gnu::always_inline]] inline int AreaAllocator::ReturnPiece(void* p, int area) {
    if (!p || area < 0 || area >= kAreas) return 0;
    auto* up = static_cast<unsigned char*>(p);
    AreaBlock* prevBlock = nullptr;
    AreaBlock* b = heads_[area];
    for (; b; prevBlock = b, b = b->next) {
        if (b->mem < up && up < b->mem + b->size) break;
    }
    if (!b) return 0;
    if (up - b->mem < static_cast<ptrdiff_t>(kFirstPiece + 8)) return 0;
    if (std::memcmp(up - 8, "AREA", 4) != 0) return 0;
    uint32_t off = static_cast<uint32_t>(up - 8 - b->mem);
    // Insert in address order, merged with the free neighbours: the list is
    // always merged, so only they can touch the piece.
    // The walk may start at the hint's piece when that lies before it.
    const bool fromHint = b->skipAt != 0 && b->skipAt < off;
    uint32_t prev = fromHint ? b->skipAt : 0;
    uint32_t cur = fromHint ? NextOf(b, b->skipAt) : b->firstFree;
    while (cur != 0 && cur < off) {
        prev = cur;
        cur = NextOf(b, cur);
    }
    uint32_t size = SizeOf(b, off);
    if (cur != 0 && off + size == cur) {
        size += SizeOf(b, cur);
        cur = NextOf(b, cur);
    }
    uint32_t start = off;
    if (prev != 0 && prev + SizeOf(b, prev) == off) {
        start = prev;
        size += SizeOf(b, prev);
        // The piece's own header is now inside the free piece before it: its
        // tag must go, or a second release of it would pass the check.
        Put32(b->mem + off, 0);
    } else if (prev) {
        Put32(b->mem + prev, off);
    } else {
        b->firstFree = off;
    }
    Put32(b->mem + start, cur);
    Put32(b->mem + start + 4, size);
    if (start == kFirstPiece && size == b->size - kFirstPiece) {
        if (prevBlock)
            prevBlock->next = b->next;
        else
            heads_[area] = b->next;
        GiveBlock(b->mem, b->size);
        std::free(b);
        return 1;
    }
    // largest stays an upper bound.
    if (size > b->largest) b->largest = size;
    // The search hint stays true for pieces after the freed one; before it,
    // the piece joins those skipped, unless it swallowed the hint's piece.
    if (b->skipAt != 0 && start < b->skipAt) {
        if (start + size > b->skipAt) {
            b->skipAt = 0;
        } else {
            if (size > b->skipMax) b->skipMax = size;
            if (cur == b->skipAt) b->skipPrev = start;
        }
    }
    return 1;
}

void AreaAllocator::Free(void* p) {
    if (!p) return;
    for (int a = 0; a < kAreas; ++a) {
        if (ReturnPiece(p, a)) return;
    }
}

void AreaAllocator::FreeAll() {
    for (auto& head : heads_) {
        while (head) {
            AreaBlock* n = head->next;
            GiveBlock(head->mem, head->size);
            std::free(head);
            head = n;
        }
    }
}

int AreaAllocator::BlockCount(int area) const {
    int n = 0;
    for (AreaBlock* b = heads_[area]; b; b = b->next) ++n;
    return n;
}

uint32_t AreaAllocator::BlockSizeOf(const void* p, int area) const {
    auto* up = static_cast<const unsigned char*>(p);
    for (AreaBlock* b = heads_[area]; b; b = b->next) {
        if (b->mem < up && up < b->mem + b->size) return b->size;
    }
    return 0;
}

// ---- current allocator -------------------------------------------------

namespace {
AreaAllocator* g_current = nullptr;
AreaAllocator g_fallback;
}  // namespace

void SetCurrentAllocator(AreaAllocator* allocator) {
    g_current = allocator;
}
AreaAllocator* CurrentAllocator() {
    return g_current ? g_current : &g_fallback;
}

void* AnalyzerAlloc(size_t size) {
    if (size == 0) size = 1;
    void* p = CurrentAllocator()->AllocPiece(size, 0);
    if (!p) AnalyzerFatal(1);
    std::memset(p, 0, size);
    return p;
}

void AnalyzerFree(void* p) {
    CurrentAllocator()->Free(p);
}
void ZeroFill(void* p, size_t size) {
    std::memset(p, 0, size);
}

// ---- element pool ------------------------------------------------------

ElementPool* PoolCreate(uint32_t elementSize) {
    auto* pool = static_cast<ElementPool*>(AnalyzerAlloc(sizeof(ElementPool)));
    pool->elementSize = elementSize;
    pool->chunkSize = 400;
    pool->slots = 512;
    pool->chunks =
        static_cast<unsigned char**>(AnalyzerAlloc(sizeof(unsigned char*) * pool->slots));
    pool->chunks[0] = static_cast<unsigned char*>(AnalyzerAlloc(size_t{elementSize} * 400));
    pool->capacity = 400;
    pool->count = 0;
    return pool;
}

void* PoolAppend(ElementPool* pool) {
    int32_t count = pool->count + 1;
    if (count > pool->capacity) {
        int32_t needSlots = (count + 399) / 400;
        if (needSlots > pool->slots) {
            int32_t slots = pool->slots;
            while (slots < needSlots) slots *= 2;
            auto** table = static_cast<unsigned char**>(AnalyzerAlloc(sizeof(void*) * slots));
            std::memcpy(table, pool->chunks, sizeof(void*) * pool->slots);
            AnalyzerFree(pool->chunks);
            pool->chunks = table;
            pool->slots = slots;
        }
        for (int32_t c = pool->capacity / 400; c < needSlots; ++c) {
            pool->chunks[c] =
                static_cast<unsigned char*>(AnalyzerAlloc(size_t{pool->elementSize} * 400));
        }
        pool->capacity = needSlots * 400;
    }
    void* e = PoolAt(pool, pool->count);
    pool->count = count;
    std::memset(e, 0, pool->elementSize);
    return e;
}

void* PoolAt(ElementPool* pool, int32_t index) {
    if (index < 0 || index > pool->count || index >= pool->capacity) return nullptr;
    return pool->chunks[index / 400] + size_t(index % 400) * pool->elementSize;
}

void* PoolLast(ElementPool* pool) {
    return PoolAt(pool, pool->count - 1);
}

// ---- text buffer -------------------------------------------------------

namespace {
int32_t g_initialCapacity = 60;
TextBuffer* g_textFree = nullptr;
// Link of the last buffer in the free list: a set link marks a released buffer.
TextBuffer g_textEnd{};

void PushFree(TextBuffer* b) {
    b->link = g_textFree ? g_textFree : &g_textEnd;
    g_textFree = b;
}
}  // namespace

void TextResetPool(int32_t initialCapacity) {
    g_initialCapacity = initialCapacity;
    g_textFree = nullptr;
}

void TextGrow(TextBuffer* b, int32_t needed) {
    int32_t cap = g_initialCapacity > 0 ? g_initialCapacity : 60;
    while (cap <= needed) cap *= 2;
    auto* data = static_cast<char*>(AnalyzerAlloc(size_t(cap) + 1));
    if (b->data && b->length > 0) std::memcpy(data, b->data, size_t(b->length));
    if (b->data) AnalyzerFree(b->data);
    b->data = data;
    b->capacity = cap;
}

TextBuffer* TextNew() {
    TextBuffer* b;
    if (g_textFree) {
        b = g_textFree;
        g_textFree = b->link == &g_textEnd ? nullptr : b->link;
        b->link = nullptr;
        b->length = 0;
    } else {
        b = static_cast<TextBuffer*>(AnalyzerAlloc(sizeof(TextBuffer)));
    }
    if (b->capacity <= g_initialCapacity) TextGrow(b, g_initialCapacity);
    return b;
}

TextBuffer* TextNewFrom(const char* s) {
    TextBuffer* b = TextNew();
    TextAssign(b, s);
    return b;
}

void TextSetChar(TextBuffer* b, int32_t index, char c) {
    if (b->capacity <= index) TextGrow(b, index);
    b->data[index] = c;
}

void TextClear(TextBuffer* b) {
    b->length = 0;
}

void TextAssign(TextBuffer* b, const char* s) {
    int32_t n = static_cast<int32_t>(std::strlen(s));
    if (b->capacity <= n) TextGrow(b, n);
    std::memcpy(b->data, s, size_t(n) + 1);
    b->length = n;
}

int32_t TextFind(TextBuffer* b, const char* s) {
    int32_t n = static_cast<int32_t>(std::strlen(s));
    if (n > b->length) return -1;
    for (int32_t i = 0; i + n <= b->length; ++i) {
        if (std::memcmp(b->data + i, s, size_t(n)) == 0) return i;
    }
    return -1;
}

void TextDeleteFront(TextBuffer* b, int32_t n) {
    if (n <= 0) return;
    if (n > b->length) n = b->length;
    std::memmove(b->data, b->data + n, size_t(b->length - n));
    b->length -= n;
}

void TextTrimRight(TextBuffer* b) {
    while (b->length > 0 && b->data[b->length - 1] == ' ') --b->length;
}

void TextCopyOut(TextBuffer* b, char* destination) {
    if (b->length > 0) std::memcpy(destination, b->data, size_t(b->length));
    destination[b->length] = '\0';
}

const char* TextData(TextBuffer* b) {
    if (!b->data) TextGrow(b, 0);
    b->data[b->length] = '\0';
    return b->data;
}

int32_t TextLength(const TextBuffer* b) {
    return b->length;
}

char* TextDetach(TextBuffer* b) {
    if (b->link) AnalyzerFatal(0);
    TextData(b);
    char* d = b->data;
    b->data = nullptr;
    b->capacity = 0;
    b->length = 0;
    PushFree(b);
    return d;
}

void TextRelease(TextBuffer* b) {
    if (!b) return;
    if (b->link) AnalyzerFatal(0);
    PushFree(b);
}

// ---- numbers -----------------------------------------------------------

int ClassifyNumber(const char* text, long* value) {
    if (!text || !*text) return 2;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
    if (!*p) {
        if (value) *value = 0;
        return 0;
    }
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    } else if (*p == '.') {
        goto fraction;
    } else if (*p < '0' || *p > '9') {
        return 2;
    }
    {
        // The magnitude is kept unsigned and stops growing at the first value
        // beyond the range of long: a literal of any number of digits is an
        // integer whose value saturates at the limit of its sign.
        constexpr unsigned long kPositiveLimit = static_cast<unsigned long>(LONG_MAX);
        constexpr unsigned long kNegativeLimit = kPositiveLimit + 1;
        unsigned long v = 0;
        bool beyond = false;
        for (;; ++p) {
            if (*p >= '0' && *p <= '9') {
                const unsigned digit = static_cast<unsigned>(*p - '0');
                if (!beyond && v > (kNegativeLimit - digit) / 10)
                    beyond = true;
                else if (!beyond)
                    v = v * 10 + digit;
            } else if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\0') {
                if (value) {
                    if (negative)
                        *value = beyond || v >= kNegativeLimit ? LONG_MIN : -static_cast<long>(v);
                    else
                        *value = beyond || v > kPositiveLimit ? LONG_MAX : static_cast<long>(v);
                }
                return 0;
            } else if (*p == '.') {
                break;
            } else {
                return 2;
            }
        }
    }
fraction:
    ++p;  // past the '.'
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') continue;
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\0') return 1;
        if (*p == 'E' || *p == 'e') {
            ++p;
            if (*p == '+' || *p == '-') ++p;
            for (; *p; ++p) {
                if (*p < '0' || *p > '9') return 2;
            }
            return 1;
        }
        return 2;
    }
}

// ---- name table --------------------------------------------------------

int32_t HashName(const char* text) {
    if (!text || !*text) return 0;
    uint32_t sum = 0;
    unsigned k = 0;
    for (const char* p = text; *p; ++p) {
        uint32_t v =
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)) + 256);
        sum += v << (k % 32);
        k += 5;
    }
    int32_t h = static_cast<int32_t>(sum);
    if (h == INT32_MIN) return 0;
    return h < 0 ? -h : h;
}

NameTable* NameTableCreate(int32_t buckets) {
    auto* t = static_cast<NameTable*>(AnalyzerAlloc(sizeof(NameTable)));
    t->bucketCount = buckets;
    t->buckets = static_cast<NameNode**>(AnalyzerAlloc(sizeof(NameNode*) * size_t(buckets)));
    return t;
}

NameEntry* NameEntryNew(ElementPool* pool, const char* name, intptr_t value) {
    auto* e = pool ? static_cast<NameEntry*>(PoolAppend(pool))
                   : static_cast<NameEntry*>(AnalyzerAlloc(sizeof(NameEntry)));
    size_t n = std::strlen(name);
    e->name = static_cast<char*>(AnalyzerAlloc(n + 1));
    std::memcpy(e->name, name, n + 1);
    e->value = value;
    return e;
}

NameNode* NameTableInsert(NameTable* table, NameEntry* entry) {
    ++table->inserts;
    NameNode*& head = table->buckets[HashName(entry->name) % table->bucketCount];
    if (!head) {
        head = static_cast<NameNode*>(AnalyzerAlloc(sizeof(NameNode)));
        head->entry = entry;
        return head;
    }
    for (NameNode* n = head; n; n = n->next) {
        if (std::strcmp(n->entry->name, entry->name) == 0) return n;
    }
    auto* node = static_cast<NameNode*>(AnalyzerAlloc(sizeof(NameNode)));
    node->entry = entry;
    node->next = head->next;
    head->next = node;
    return node;
}

NameEntry* NameTableFind(const NameTable* table, const char* name) {
    for (NameNode* n = table->buckets[HashName(name) % table->bucketCount]; n; n = n->next) {
        if (std::strcmp(n->entry->name, name) == 0) return n->entry;
    }
    return nullptr;
}

// ---- value nodes -------------------------------------------------------

ValueNode* NewValueNode() {
    auto* n = static_cast<ValueNode*>(AnalyzerAlloc(sizeof(ValueNode)));
    n->tag = kValueNodeTag;
    return n;
}

ValueNode* MakeValueNode(uintptr_t value, ValueNode* next, uint32_t flags) {
    ValueNode* n = NewValueNode();
    n->value = value;
    n->next = next;
    n->flags = flags;
    return n;
}

void FreeValueNode(ValueNode* node) {
    if (!node) return;
    if (node->tag != kValueNodeTag) AnalyzerFatal(0);
    std::memset(node, 0, sizeof(ValueNode));
    AnalyzerFree(node);
}

}  // namespace ana
