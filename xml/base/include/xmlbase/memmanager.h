// Memory managers: the six allocators a parser, a document or a DTD tree
// draws on, and the work arenas of a load.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "xmlbase/alloc.h"
#include "xmlbase/export.h"
#include "xmlbase/extvar.h"

namespace RAVAZ {

// Three raw allocators and three string allocators. The raw ones are held
// with a share; the string ones are plain pointers.
struct XMLBASE_API MemManager {
    // Members 1 to 3 the default raw allocator; 4 to 6 the default string
    // allocator.
    MemManager() noexcept;
    explicit MemManager(bool) noexcept;
    MemManager(const MemManager& other) noexcept;
    MemManager& operator=(const MemManager& other) noexcept;
    ~MemManager();

    // The work allocator becomes a new arena allocator (256 KB arenas), or
    // the default raw allocator when none can be made.
    void SetupAllocForWork() noexcept;
    // Drops the work allocator (the arena goes with its last piece) and
    // restores the default raw allocator.
    void ClearAllocForWork() noexcept;

    IMemBasis* basis;        // memory of the keeper allocators and string lists
    IMemBasis* auxBasis;     // second raw allocator
    IMemBasis* workBasis;    // work buffers of a parse
    IMemString* valueAlloc;  // values, literals, texts, comments
    IMemString* nameAlloc;   // names, targets, the interning list
    IMemString* otherAlloc;  // third string allocator
};

// A document's manager: its three string allocators are keeper allocators
// that carve strings out of 3072-byte blocks, and it stays alive while one
// of their strings exists. Its raw allocator (basis) is a page pool of its
// own: the blocks of a document come from chunks mapped in large pages and
// are reused by size once freed. Made with CreateObject; shares counted by
// AddRef/Release (atomic: a load on a worker thread makes strings on it).
class XMLBASE_API MemManagerWithKeeper final : public MemManager {
  public:
    // Null when memory runs out. The caller takes the first share.
    static MemManagerWithKeeper* CreateObject() noexcept;
    MemManagerWithKeeper() noexcept;
    MemManagerWithKeeper(const MemManagerWithKeeper& other) noexcept;
    MemManagerWithKeeper& operator=(const MemManagerWithKeeper& other) noexcept;
    ~MemManagerWithKeeper();

    std::uint32_t AddRef() noexcept;
    std::uint32_t Release() noexcept;
    std::int32_t GetCount() const noexcept { return count_.load(std::memory_order_acquire); }

    CExtVarAllocator keeperA;  // nameAlloc
    CExtVarAllocator keeperB;  // valueAlloc
    CExtVarAllocator keeperC;  // otherAlloc

  private:
    std::atomic<std::int32_t> count_;
};

// Arena allocator of a load: serves pieces out of arenas of 256 KB (the first
// arena of the size given to CreateObject), larger requests as big pieces
// from the heap. Arenas go with their last piece.
class XMLBASE_API CMemField final : public IMemBasis {
  public:
    // Count 0, no arena yet; null when memory runs out or size is above
    // 0x7FFFFFF0 (arena sizes are 32-bit).
    static CMemField* CreateObject(unsigned long size) noexcept;

    std::int32_t QueryInterface(const MemIid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    void* Alloc(std::size_t size) override;
    void* Realloc(void* p, std::size_t size) override;
    void Free(void* p) override;
    std::size_t GetSize(void* p) override;
    int DidAlloc(void* p) override;
    void HeapMinimize() override;

    struct Arena;
    // Inspection (tests): the arena of an arena piece (null for a big piece),
    // the first and current arenas, an arena's count.
    static Arena* ArenaOf(const void* p) noexcept;
    Arena* FirstArena() const noexcept { return first_; }
    Arena* CurrentArena() const noexcept { return current_; }
    static std::int32_t ArenaCount(const Arena* a) noexcept;

    static constexpr std::size_t kArenaSize = 0x40000;

  private:
    explicit CMemField(unsigned long size) noexcept
        : count_(0), first_(nullptr), current_(nullptr), firstSize_(size) {}
    ~CMemField();
    Arena* newArena(std::size_t n) noexcept;
    void* fromArena(Arena* a, std::size_t field) noexcept;
    void setCurrent(Arena* a) noexcept;

    std::atomic<std::int32_t> count_;
    Arena* first_;
    Arena* current_;
    std::size_t firstSize_;
};

// First-fit allocator over one caller-supplied buffer. Copies share the
// buffer.
class XMLBASE_API CMemStack : public IMemBasis {
  public:
    CMemStack(void* buffer, unsigned long length) noexcept;
    CMemStack(const CMemStack& other) noexcept : IMemBasis(), buffer_(other.buffer_) {}
    virtual ~CMemStack() = default;

    // The buffer length that holds one piece of n bytes.
    static unsigned long AllocSize(unsigned long n) noexcept;

    std::int32_t QueryInterface(const MemIid& iid, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override;
    void* Realloc(void* p, std::size_t size) override;
    void Free(void* p) override;
    std::size_t GetSize(void* p) override;
    int DidAlloc(void* p) override;
    void HeapMinimize() override;

  private:
    unsigned char* buffer_;
};

// The library's default manager: everything on the C heap.
XMLBASE_API extern MemManager g_memCtrl;

}  // namespace RAVAZ
