// Memory and containers shared by the analyzer pass libraries: an area
// sub-allocator whose memory goes in one sweep at the end of a pass call,
// a chunked element pool, a growable text buffer with a free list, a chained
// name table and a linked value node.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ana {

// How an area sizes its blocks. Pass 2 and 3 use large blocks; pass 1 uses
// blocks of 4,096 bytes.
enum class BlockPolicy { Large, Small };

struct AreaBlock;

class AreaAllocator {
  public:
    static constexpr int kAreas = 7;

    explicit AreaAllocator(BlockPolicy policy = BlockPolicy::Large) : policy_(policy) {}
    ~AreaAllocator() { FreeAll(); }
    AreaAllocator(const AreaAllocator&) = delete;
    AreaAllocator& operator=(const AreaAllocator&) = delete;

    // Zero-filled piece of `size` bytes from `area`; null for size 0, a bad
    // area or when the heap refuses a block.
    void* Alloc(size_t size, int area);
    void* AllocRaw(size_t size, int area);
    // 1 when `area` owned the piece and took it back.
    int FreePiece(void* p, int area);
    void Free(void* p);
    void FreeAll();

    // Piece size (header included) for a request.
    static uint32_t PieceSize(size_t size);
    // Size of a new block for a piece of `s` bytes.
    uint32_t NewBlockSize(uint32_t s) const;
    uint32_t SearchLimit() const { return policy_ == BlockPolicy::Large ? 61408u : 4064u; }

    // Inspection for tests and diagnostics.
    int BlockCount(int area) const;
    uint32_t BlockSizeOf(const void* p, int area) const;

  private:
    friend void* AnalyzerAlloc(size_t size);
    void* AllocPiece(size_t size, int area);
    int ReturnPiece(void* p, int area);
    // A piece of `s` bytes at the start of a new block.
    [[gnu::noinline]] void* AllocInNewBlock(uint32_t s, int area);

    BlockPolicy policy_;
    AreaBlock* heads_[kAreas] = {};
};

// Fatal error raised by the analyzer when it cannot go on. It unwinds to the
// pass entry point, which turns it into a failure result; the process goes on.
struct AnalyzerFatalError {
    int code;
};

// The allocator of the pass call in progress; each pass library sets it at
// its entry point. AnalyzerAlloc raises AnalyzerFatalError{1} on failure.
void SetCurrentAllocator(AreaAllocator* allocator);
// For tests: the nth new block of any area from now on (1 = the next) is
// refused, as when the heap has run out; 0 disarms.
void RefuseAreaBlock(uint32_t nth);
AreaAllocator* CurrentAllocator();
void* AnalyzerAlloc(size_t size);
void AnalyzerFree(void* p);
void ZeroFill(void* p, size_t size);

// Element pool: equal-sized elements whose addresses never change.
struct ElementPool {
    uint32_t elementSize;
    unsigned char** chunks;
    int32_t count;
    int32_t capacity;
    int32_t slots;
    int32_t chunkSize;
};
ElementPool* PoolCreate(uint32_t elementSize);
void* PoolAppend(ElementPool* pool);
void* PoolAt(ElementPool* pool, int32_t index);
void* PoolLast(ElementPool* pool);

// Growable text, not kept NUL-terminated between operations.
struct TextBuffer {
    char* data;
    int32_t capacity;
    int32_t length;
    TextBuffer* link;
};
// Library-wide settings of text buffers: initial capacity and free list.
void TextResetPool(int32_t initialCapacity);
TextBuffer* TextNew();
TextBuffer* TextNewFrom(const char* s);
void TextGrow(TextBuffer* b, int32_t needed);
void TextSetChar(TextBuffer* b, int32_t index, char c);
inline void TextAppendChar(TextBuffer* b, char c) {
    if (b->capacity > b->length) {
        b->data[b->length++] = c;
        return;
    }
    TextSetChar(b, b->length, c);
    ++b->length;
}
void TextClear(TextBuffer* b);
void TextAssign(TextBuffer* b, const char* s);
int32_t TextFind(TextBuffer* b, const char* s);
void TextDeleteFront(TextBuffer* b, int32_t n);
void TextTrimRight(TextBuffer* b);
void TextCopyOut(TextBuffer* b, char* destination);
const char* TextData(TextBuffer* b);
int32_t TextLength(const TextBuffer* b);
char* TextDetach(TextBuffer* b);
void TextRelease(TextBuffer* b);

// 0 integer (value set; beyond the range of long it is LONG_MAX or LONG_MIN),
// 1 decimal or floating number, 2 not a number.
int ClassifyNumber(const char* text, long* value);

// Chained hash table of names.
struct NameEntry {
    char* name;
    intptr_t value;
};
struct NameNode {
    NameEntry* entry;
    NameNode* next;
};
struct NameTable {
    NameNode** buckets;
    int32_t inserts;
    int32_t bucketCount;
};
int32_t HashName(const char* text);
NameTable* NameTableCreate(int32_t buckets);
NameEntry* NameEntryNew(ElementPool* pool, const char* name, intptr_t value);
NameNode* NameTableInsert(NameTable* table, NameEntry* entry);
NameEntry* NameTableFind(const NameTable* table, const char* name);

// General singly linked node.
struct ValueNode {
    uint32_t tag;
    uintptr_t value;
    ValueNode* next;
    uint32_t flags;
};
constexpr uint32_t kValueNodeTag = 103;
ValueNode* NewValueNode();
ValueNode* MakeValueNode(uintptr_t value, ValueNode* next, uint32_t flags);
void FreeValueNode(ValueNode* node);

}  // namespace ana
