// The page pool: size-class free lists over chunks mapped from the system.
#include "pagepool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "xmlbase/vovidstring.h"

namespace RAVAZ::detail {

#if defined(__SANITIZE_ADDRESS__)
#define XMLBASE_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XMLBASE_PLAIN_HEAP 1
#endif
#endif

#ifdef XMLBASE_PLAIN_HEAP

IMemBasis* createPagePool(bool) noexcept {
    return g_pMemMngMalloc;
}

#else

namespace {

// Every piece carries a 16-byte header: its size class (0 for a heap piece,
// kMapped for a mapping) and, for those two, the size asked for. The data
// stays 16-byte aligned.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxPooled = 16 * 1024;
constexpr std::size_t kClasses = kMaxPooled / kGrain + 1;
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kLastChunk = 4 * 1024 * 1024;
constexpr std::size_t kHugeFrom = 2 * 1024 * 1024;
constexpr std::size_t kJumpToHuge = 512 * 1024;
// Pieces from this size on (a long child list, a big text) are mappings of
// their own: growing one moves its pages instead of copying them into fresh
// ones, and freeing it gives them straight back.
constexpr std::size_t kMapFrom = 128 * 1024;
constexpr std::uint64_t kMapped = ~std::uint64_t{0};
constexpr std::size_t kPage = 4096;

struct Header {
    std::uint64_t sizeClass;
    std::uint64_t heapSize;
};
static_assert(sizeof(Header) == kHeader);

struct FreePiece {
    FreePiece* next;
};

struct Chunk {
    Chunk* next;
    std::size_t size;
};
constexpr std::size_t kChunkHeader = 64;  // keeps the pieces cache-line aligned
static_assert(sizeof(Chunk) <= kChunkHeader);

// The pool's lock, taken only once the process has a second thread: while it
// has one, the locked steps of taking and leaving the lock are all the cost of
// a piece (see singleThreadedProcess).
class Guard {
  public:
    explicit Guard(std::mutex& m) noexcept : m_(singleThreadedProcess() ? nullptr : &m) {
        if (m_) m_->lock();
    }
    ~Guard() {
        if (m_) m_->unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    std::mutex* m_;
};

std::size_t classOf(std::size_t n) noexcept {
    return (n + kHeader + kGrain - 1) / kGrain;
}

class PagePool final : public IMemBasis {
  public:
    explicit PagePool(bool ownMappings) noexcept
        : mapFrom_(ownMappings ? kMapFrom : SIZE_MAX) {}
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    std::int32_t QueryInterface(const MemIid&, void** out) override {
        if (out) *out = nullptr;
        return kMemNoInterface;
    }
    std::uint32_t AddRef() override {
        return static_cast<std::uint32_t>(count_.fetch_add(1, std::memory_order_relaxed) + 1);
    }
    std::uint32_t Release() override {
        const std::int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return static_cast<std::uint32_t>(left);
    }

    void* Alloc(std::size_t size) override {
        if (size == 0) size = 1;
        if (size > kMaxPooled - kHeader) return heapAlloc(size);
        const std::size_t c = classOf(size);
        const Guard lock(mutex_);
        char* piece = reinterpret_cast<char*>(free_[c]);
        if (piece) {
            free_[c] = free_[c]->next;
        } else {
            piece = carve(c * kGrain);
            if (!piece) return nullptr;
        }
        reinterpret_cast<Header*>(piece)->sizeClass = c;
        return piece + kHeader;
    }

    void* Realloc(void* p, std::size_t size) override {
        if (p == nullptr) return Alloc(size);
        if (size == 0) {
            Free(p);
            return nullptr;
        }
        Header* h = headerOf(p);
        if (h->sizeClass == kMapped && size >= mapFrom_) {
            if (size > SIZE_MAX - kHeader - kPage) return nullptr;
            const std::size_t from = mappedLength(h->heapSize);
            const std::size_t to = mappedLength(size);
            if (to != from) {
                void* moved = mremap(h, from, to, MREMAP_MAYMOVE);
                if (moved == MAP_FAILED) return nullptr;
                h = static_cast<Header*>(moved);
                adviseHuge(h, to);
            }
            h->heapSize = size;
            return reinterpret_cast<char*>(h) + kHeader;
        }
        if (h->sizeClass == 0 && size > kMaxPooled - kHeader && size < mapFrom_) {
            // A heap piece that stays a heap piece grows or shrinks in place
            // where the heap can.
            auto* moved = static_cast<Header*>(std::realloc(h, kHeader + size));
            if (!moved) return nullptr;
            moved->heapSize = size;
            return reinterpret_cast<char*>(moved) + kHeader;
        }
        const std::size_t old = usable(p);
        if (size <= old && h->sizeClass != 0 && h->sizeClass != kMapped) return p;
        void* q = Alloc(size);
        if (!q) return nullptr;
        std::memcpy(q, p, std::min(old, size));
        Free(p);
        return q;
    }

    void Free(void* p) override {
        if (p == nullptr) return;
        Header* h = headerOf(p);
        const std::size_t c = h->sizeClass;
        if (c == 0) {
            std::free(h);
            return;
        }
        if (c == kMapped) {
            munmap(h, mappedLength(h->heapSize));
            return;
        }
        auto* piece = reinterpret_cast<FreePiece*>(h);
        const Guard lock(mutex_);
        piece->next = free_[c];
        free_[c] = piece;
    }

    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

  private:
    ~PagePool() {
        for (Chunk* c = chunks_; c;) {
            Chunk* next = c->next;
            munmap(c, c->size);
            c = next;
        }
    }

    static Header* headerOf(void* p) noexcept {
        return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
    }
    static std::size_t usable(void* p) noexcept {
        const Header* h = headerOf(p);
        return h->sizeClass == 0 || h->sizeClass == kMapped ? h->heapSize
                                                             : h->sizeClass * kGrain - kHeader;
    }

    static std::size_t mappedLength(std::size_t size) noexcept {
        return (kHeader + size + kPage - 1) & ~(kPage - 1);
    }

    static void adviseHuge([[maybe_unused]] void* mem, [[maybe_unused]] std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
        if (size >= kHugeFrom) madvise(mem, size, MADV_HUGEPAGE);
#endif
    }

    void* heapAlloc(std::size_t size) const noexcept {
        if (size >= mapFrom_) return mapAlloc(size);
        if (size > SIZE_MAX - kHeader) return nullptr;
        auto* h = static_cast<Header*>(std::malloc(kHeader + size));
        if (!h) return nullptr;
        h->sizeClass = 0;
        h->heapSize = size;
        return reinterpret_cast<char*>(h) + kHeader;
    }

    static void* mapAlloc(std::size_t size) noexcept {
        if (size > SIZE_MAX - kHeader - kPage) return nullptr;
        const std::size_t length = mappedLength(size);
        void* mem =
            mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return nullptr;
        adviseHuge(mem, length);
        auto* h = static_cast<Header*>(mem);
        h->sizeClass = kMapped;
        h->heapSize = size;
        return reinterpret_cast<char*>(h) + kHeader;
    }

    // A piece of n bytes from the current chunk, a new chunk when it is used up
    // (its rest goes on the free lists). Called with the lock held.
    char* carve(std::size_t n) noexcept {
        if (static_cast<std::size_t>(end_ - next_) < n) {
            keepRest();
            if (!newChunk()) return nullptr;
        }
        char* piece = next_;
        next_ += n;
        return piece;
    }

    static void* mapPlain(std::size_t size, int flags = 0) noexcept {
        void* mem =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
        return mem == MAP_FAILED ? nullptr : mem;
    }

    // A chunk of a multiple of 2 MB that starts on a 2 MB boundary: the
    // system backs a huge page only where the whole 2 MB lies in one
    // mapping, so a chunk that straddles boundaries would get one huge page
    // of two (4 MB) or none (2 MB). Maps 2 MB more and gives back what lies
    // before the boundary and behind the chunk.
    static void* mapAligned(std::size_t size) noexcept {
        char* mem = static_cast<char*>(mapPlain(size + kHugeFrom));
        if (mem == nullptr) return nullptr;
        const auto start = reinterpret_cast<std::uintptr_t>(mem);
        const std::size_t before = ((start + kHugeFrom - 1) & ~(kHugeFrom - 1)) - start;
        if (before != 0) munmap(mem, before);
        if (kHugeFrom - before != 0) munmap(mem + before + size, kHugeFrom - before);
        return mem + before;
    }

    // The chunks double from kFirstChunk until the next would reach
    // kJumpToHuge, then go straight to huge-page chunks: on a virtual machine
    // the fault of one 4 KB page costs about as much as clearing ten 4 KB pages
    // of a huge one, so the 1.5 MB that doubling would still spend on small pages
    // cost far more than one 2 MB page does.
    static std::size_t nextChunkSize(std::size_t size) noexcept {
        const std::size_t next = size * 2;
        if (next < kJumpToHuge) return next;
        return std::min(std::max(next, kHugeFrom), kLastChunk);
    }

    void keepRest() noexcept {
        const std::size_t rest = static_cast<std::size_t>(end_ - next_);
        const std::size_t c = rest / kGrain;
        if (c == 0) return;
        auto* piece = reinterpret_cast<FreePiece*>(next_);
        piece->next = free_[std::min(c, kClasses - 1)];
        free_[std::min(c, kClasses - 1)] = piece;
        next_ = end_;
    }

    bool newChunk() noexcept {
        const std::size_t size = nextChunk_;
        // A pool that outgrows its first chunk is a document on its way to
        // the huge-page chunks: the ordinary pages of the chunks between come
        // in with the mapping, which costs far less than a page fault for
        // each of them.
        void* mem = size >= kHugeFrom ? mapAligned(size)
                                      : mapPlain(size, chunks_ != nullptr ? MAP_POPULATE : 0);
        if (mem == nullptr) return false;
        adviseHuge(mem, size);
        auto* chunk = static_cast<Chunk*>(mem);
        chunk->next = chunks_;
        chunk->size = size;
        chunks_ = chunk;
        next_ = static_cast<char*>(mem) + kChunkHeader;
        end_ = static_cast<char*>(mem) + size;
        nextChunk_ = nextChunkSize(size);
        return true;
    }

    std::atomic<std::int32_t> count_{0};
    std::mutex mutex_;
    FreePiece* free_[kClasses] = {};
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextChunk_ = kFirstChunk;
    const std::size_t mapFrom_;
};

}  // namespace

IMemBasis* createPagePool(bool ownMappings) noexcept {
    return new (std::nothrow) PagePool(ownMappings);
}

#endif

}  // namespace RAVAZ::detail
