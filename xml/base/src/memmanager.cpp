// Memory managers, the arena allocator of a load and the buffer allocator.
#include "xmlbase/memmanager.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "fields.h"
#include "internal.h"
#include "pagepool.h"

namespace RAVAZ {

// ---------------------------------------------------------------------------
// MemManager

namespace {

void share(IMemBasis* a) noexcept {
    if (a) a->AddRef();
}
void unshare(IMemBasis* a) noexcept {
    if (a) a->Release();
}

// Replaces the held allocator, moving the share only when it changes.
void reassign(IMemBasis*& member, IMemBasis* other) noexcept {
    if (member == other) return;
    // The new allocator gets its share before the old one loses its own, since destroying the old
    // one could otherwise drop the last share of the new.
    share(other);
    IMemBasis* old = member;
    member = other;
    unshare(old);
}

}  // namespace

MemManager::MemManager() noexcept : MemManager(true) {}

// The three basis pointers are counted one by one, even when they name the same allocator. The
// string allocators are borrowed without a share, so the destructor does not release them.
MemManager::MemManager(bool) noexcept
    : basis(g_pMemMngMalloc),
      auxBasis(g_pMemMngMalloc),
      workBasis(g_pMemMngMalloc),
      valueAlloc(detail::defaultStringAllocator()),
      nameAlloc(detail::defaultStringAllocator()),
      otherAlloc(detail::defaultStringAllocator()) {
    share(basis);
    share(auxBasis);
    share(workBasis);
}

MemManager::MemManager(const MemManager& o) noexcept
    : basis(o.basis),
      auxBasis(o.auxBasis),
      workBasis(o.workBasis),
      valueAlloc(o.valueAlloc),
      nameAlloc(o.nameAlloc),
      otherAlloc(o.otherAlloc) {
    share(basis);
    share(auxBasis);
    share(workBasis);
}

MemManager& MemManager::operator=(const MemManager& o) noexcept {
    reassign(basis, o.basis);
    reassign(auxBasis, o.auxBasis);
    reassign(workBasis, o.workBasis);
    valueAlloc = o.valueAlloc;
    nameAlloc = o.nameAlloc;
    otherAlloc = o.otherAlloc;
    return *this;
}

MemManager::~MemManager() {
    unshare(workBasis);
    unshare(auxBasis);
    unshare(basis);
}

void MemManager::SetupAllocForWork() noexcept {
    // If no arena allocator can be made, the work falls back to the plain heap, so there is no
    // failure to report.
    IMemBasis* work = CMemField::CreateObject(CMemField::kArenaSize);
    if (work == nullptr) work = g_pMemMngMalloc;
    share(work);
    IMemBasis* old = workBasis;
    workBasis = work;
    unshare(old);
}

// The work allocator goes back to the plain heap rather than to null: a
// parse or a keeper that runs on this manager later (a second load, the
// DTD builder) finds a usable allocator.
void MemManager::ClearAllocForWork() noexcept {
    IMemBasis* old = workBasis;
    workBasis = g_pMemMngMalloc;
    share(workBasis);
    unshare(old);
}

MemManager g_memCtrl(true);

// ---------------------------------------------------------------------------
// MemManagerWithKeeper

MemManagerWithKeeper* MemManagerWithKeeper::CreateObject() noexcept {
    // The object starts with a count of 0, so the caller must AddRef it; the matching Release
    // deletes it. Null when memory runs out.
    return new (std::nothrow) MemManagerWithKeeper();
}

MemManagerWithKeeper::MemManagerWithKeeper() noexcept
    : MemManager(true),
      keeperA(this, CExtVarAllocator::kKeeperBlock, this),
      keeperB(this, CExtVarAllocator::kKeeperBlock, this),
      keeperC(this, CExtVarAllocator::kKeeperBlock, this),
      count_(0) {
    // A document's blocks come from a page pool of its own: a large load
    // touches fresh memory in big pages and reuses the blocks it frees.
    if (IMemBasis* pool = detail::createPagePool()) reassign(basis, pool);
    // The base constructor set these to the default allocator. The keepers ask the manager for its
    // basis each time they need a block, so a pool installed after their construction still serves
    // them. Without a pool, the basis stays the plain heap.
    nameAlloc = &keeperA;
    valueAlloc = &keeperB;
    otherAlloc = &keeperC;
}

MemManagerWithKeeper::MemManagerWithKeeper(const MemManagerWithKeeper& o) noexcept
    : MemManager(o), keeperA(o.keeperA), keeperB(o.keeperB), keeperC(o.keeperC), count_(0) {
    // The copied keepers share the current blocks of o and still point at o as manager and keeper,
    // hence the Bind calls. The allocator pointers copied by the base must be reset as well, or
    // they would lead into o.
    keeperA.Bind(this, this);
    keeperB.Bind(this, this);
    keeperC.Bind(this, this);
    nameAlloc = &keeperA;
    valueAlloc = &keeperB;
    otherAlloc = &keeperC;
}

MemManagerWithKeeper& MemManagerWithKeeper::operator=(const MemManagerWithKeeper& o) noexcept {
    if (this == &o) return *this;
    // The old basis may lose this manager's share before the keepers drop their old blocks. That
    // is fine because each block holds a share of the basis it came from. count_ is not copied, as
    // it counts the holders of this object.
    MemManager::operator=(o);
    keeperA = o.keeperA;
    keeperB = o.keeperB;
    keeperC = o.keeperC;
    keeperA.Bind(this, this);
    keeperB.Bind(this, this);
    keeperC.Bind(this, this);
    nameAlloc = &keeperA;
    valueAlloc = &keeperB;
    otherAlloc = &keeperC;
    return *this;
}

MemManagerWithKeeper::~MemManagerWithKeeper() {
    // The blocks are given up while the manager is still whole; the keepers' own destructors then
    // find no current block.
    keeperC.DropCurrentBlock();
    keeperB.DropCurrentBlock();
    keeperA.DropCurrentBlock();
}

std::uint32_t MemManagerWithKeeper::AddRef() noexcept {
    return static_cast<std::uint32_t>(count_.fetch_add(1, std::memory_order_relaxed) + 1);
}

std::uint32_t MemManagerWithKeeper::Release() noexcept {
    // acq_rel makes the writes of other threads visible to the one that deletes. The result is
    // kept in a local because the object may be gone by the return.
    const std::int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

// ---------------------------------------------------------------------------
// CMemField

namespace {

using ArenaArea = detail::FieldArea<detail::WideField>;
constexpr std::size_t kBigLimit = 0x40007;  // field sizes above this are big pieces
constexpr std::size_t kBigHeader = 16;
// Bounds requests so that adding headers and rounding up cannot overflow.
constexpr std::size_t kMaxRequest = std::size_t{1} << 40;
constexpr std::size_t kMaxArena = 0x7FFFFFF0;

constexpr std::size_t r8(std::size_t n) noexcept {
    return (n + 7) & ~std::size_t{7};
}
// Adds the 8-byte header and rounds up: n = 8 needs 16 bytes and n = 9 needs 24. For n = 0 the
// field is a bare header of 8.
constexpr std::size_t fieldFor(std::size_t n) noexcept {
    return (n + 15) & ~std::size_t{7};
}

std::uint32_t wordBefore(const void* p) noexcept {
    std::uint32_t w;
    std::memcpy(&w, static_cast<const char*>(p) - 4, sizeof w);
    return w;
}

// A big piece: {u64 size, u32 0, u32 0} in front of the data.
void* bigAlloc(std::size_t n) noexcept {
    auto* h = static_cast<char*>(std::malloc(kBigHeader + r8(n)));
    if (h == nullptr) return nullptr;
    // The stored size counts the data plus 8 bytes: n = 100 gives 112, while the block itself
    // takes 16 + 104 bytes.
    const std::uint64_t size = r8(n + 8);
    std::memcpy(h, &size, 8);
    // The last of these zero bytes form the word in front of the data, by which ArenaOf recognises
    // a big piece.
    std::memset(h + 8, 0, 8);
    return h + kBigHeader;
}

void* bigRealloc(void* p, std::size_t n) noexcept {
    // realloc carries the zero words along, so only the size is rewritten. If it fails, the old
    // piece is still valid.
    auto* h =
        static_cast<char*>(std::realloc(static_cast<char*>(p) - kBigHeader, kBigHeader + r8(n)));
    if (h == nullptr) return nullptr;
    const std::uint64_t size = r8(n + 8);
    std::memcpy(h, &size, 8);
    return h + kBigHeader;
}

void bigFree(void* p) noexcept {
    std::free(static_cast<char*>(p) - kBigHeader);
}

}  // namespace

// Head of an arena; the fields and the end field follow in the same malloc block. count adds up
// the live pieces and the uses as first_ and current_, and the last one to go frees the arena. It
// is a plain integer, so threads sharing an arena need a lock outside.
struct CMemField::Arena {
    std::int32_t count;
    std::uint32_t size;
    std::uint32_t reserved0;
    std::uint32_t reserved1;
    ArenaArea::Field* rover;

    char* base() noexcept { return reinterpret_cast<char*>(this); }
    ArenaArea::Field* first() noexcept { return ArenaArea::at(base() + sizeof(Arena)); }
    void release() noexcept {
        if (--count == 0) std::free(this);
    }
};
// Keeps the fields on 8-byte boundaries. Since the head comes first, a field's offset cannot be 0,
// the mark of a big piece.
static_assert(sizeof(CMemField::Arena) % 8 == 0);

CMemField* CMemField::CreateObject(unsigned long size) noexcept {
    // Arena sizes and field sizes are 32-bit words.
    if (size > kMaxArena) return nullptr;
    // No arena is allocated here; the first call of Alloc does that.
    return new (std::nothrow) CMemField(size);
}

CMemField::~CMemField() {
    // Both pointers may name the same arena, which then carries two counts. An arena with live
    // pieces outlasts this.
    if (current_) current_->release();
    if (first_) first_->release();
}

std::int32_t CMemField::QueryInterface(const MemIid&, void** out) {
    if (out) *out = nullptr;
    return kMemNoInterface;
}

std::uint32_t CMemField::AddRef() {
    return static_cast<std::uint32_t>(count_.fetch_add(1, std::memory_order_relaxed) + 1);
}

std::uint32_t CMemField::Release() {
    const std::int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

std::size_t CMemField::GetSize(void*) {
    return 0;
}
int CMemField::DidAlloc(void*) {
    return -1;
}
void CMemField::HeapMinimize() {}

CMemField::Arena* CMemField::newArena(std::size_t n) noexcept {
    const std::size_t size = r8(n);
    auto* a = static_cast<Arena*>(std::malloc(sizeof(Arena) + size + ArenaArea::kHeader));
    if (a == nullptr) return nullptr;
    // Starts unowned; setCurrent or first_ must count it before a piece can be freed from it.
    a->count = 0;
    a->size = static_cast<std::uint32_t>(size);
    a->reserved0 = 0;
    a->reserved1 = 0;
    ArenaArea::format(a->base(), a->first(), size);
    a->rover = a->first();
    return a;
}

void CMemField::setCurrent(Arena* a) noexcept {
    // The old arena lives on through its pieces, or as first_, but new pieces come from the new
    // one.
    ++a->count;
    Arena* old = current_;
    current_ = a;
    if (old) old->release();
}

void* CMemField::fromArena(Arena* a, std::size_t field) noexcept {
    if (field > a->size) return nullptr;
    void* p = ArenaArea::assign(a->base(), a->first(), a->rover, field, true);
    if (p) ++a->count;
    return p;
}

CMemField::Arena* CMemField::ArenaOf(const void* p) noexcept {
    const std::uint32_t off = wordBefore(p);
    if (off == 0) return nullptr;
    // With a 24-byte head the first field has state 24 and its data starts at 32; 32 - 8 - 24
    // gives the arena's base.
    return reinterpret_cast<Arena*>(const_cast<char*>(static_cast<const char*>(p)) -
                                    ArenaArea::kHeader - off);
}

std::int32_t CMemField::ArenaCount(const Arena* a) noexcept {
    return a->count;
}

void* CMemField::Alloc(std::size_t n) {
    if (n > kMaxRequest) return nullptr;
    const std::size_t b = fieldFor(n);
    if (first_ == nullptr) {
        Arena* a = newArena(firstSize_);
        if (a == nullptr) return nullptr;
        first_ = a;
        // This count belongs to first_; setCurrent adds a second one for current_.
        ++a->count;
        setCurrent(a);
    }
    // Fields are multiples of 8, so 0x40000 bytes is the largest that counts as small, reached at
    // n = 262136. A larger one goes into the first arena if that is big enough and still current,
    // and otherwise becomes a big piece.
    if (b > kBigLimit) {
        if (current_ == first_ && first_->size >= b) {
            if (void* p = fromArena(first_, b)) return p;
        }
        return bigAlloc(n);
    }
    if (current_ == first_) {
        if (void* p = fromArena(first_, b)) return p;
        Arena* a = newArena(kArenaSize);
        if (a == nullptr) return nullptr;
        // Once the first arena is full it is left for good, and the code falls through to try the
        // new current arena.
        setCurrent(a);
    }
    if (void* p = fromArena(current_, b)) return p;
    Arena* a = newArena(kArenaSize);
    if (a == nullptr) return nullptr;
    setCurrent(a);
    return fromArena(current_, b);
}

void CMemField::Free(void* p) {
    if (p == nullptr) return;
    Arena* a = ArenaOf(p);
    if (a == nullptr) {
        bigFree(p);
        return;
    }
    ArenaArea::Field* f = ArenaArea::fieldOf(p);
    f->state = ArenaArea::kFree;
    // The next search starts at the freed field and can join it with free fields behind it. The
    // release comes last because it may free the arena that holds this header.
    a->rover = f;
    a->release();
}

void* CMemField::Realloc(void* p, std::size_t n) {
    if (p == nullptr) return Alloc(n);
    if (n == 0) {
        Free(p);
        return nullptr;
    }
    if (n > kMaxRequest) return nullptr;
    Arena* a = ArenaOf(p);
    // A big piece stays big even when it shrinks to a size an arena could hold.
    if (a == nullptr) return bigRealloc(p, n);
    const std::size_t b = fieldFor(n);
    ArenaArea::Field* f = ArenaArea::fieldOf(p);
    const std::size_t old = f->size;
    // A field above the limit may be resized in place only within the first arena; in any other
    // arena the data moves out to a big piece.
    const bool inPlaceAllowed = b <= kBigLimit || (a == first_ && first_->size >= b);
    if (inPlaceAllowed) {
        if (b <= old) {
            ArenaArea::reduce(f, b, a->rover);
            return p;
        }
        if (ArenaArea::grow(f, b, a->rover)) return p;
    }
    void* q = b > kBigLimit ? bigAlloc(n) : Alloc(n);
    if (q == nullptr) return nullptr;
    // The field size includes the header: a 24-byte field holds 16 bytes, so growing to n = 40
    // copies 16. p stays in use until the copy is done, which also keeps its arena alive if Alloc
    // switches to another.
    const std::size_t keep = old - ArenaArea::kHeader;
    std::memcpy(q, p, keep < n ? keep : n);
    Free(p);
    return q;
}

// ---------------------------------------------------------------------------
// CMemStack: {u32 size, three u32 0} then the fields and the end field.

namespace {
constexpr std::size_t kStackHeader = 16;
}

// Manages a buffer that belongs to the caller and must outlive the pieces. One too short for the
// header and the end field is treated as absent, and then each Alloc returns null.
CMemStack::CMemStack(void* buffer, unsigned long length) noexcept
    : buffer_(static_cast<unsigned char*>(buffer)) {
    if (buffer_ == nullptr || length < kStackHeader + ArenaArea::kHeader) {
        buffer_ = nullptr;
        return;
    }
    // What is left after both headers is rounded down, so a length of 100 gives 72 bytes for
    // fields.
    const std::uint32_t size =
        static_cast<std::uint32_t>((length - kStackHeader - ArenaArea::kHeader) & ~7ul);
    const std::uint32_t words[4] = {size, 0, 0, 0};
    std::memcpy(buffer_, words, sizeof words);
    auto* base = reinterpret_cast<char*>(buffer_);
    ArenaArea::format(base, ArenaArea::at(base + kStackHeader), size);
}

unsigned long CMemStack::AllocSize(unsigned long n) noexcept {
    // The buffer length at which one Alloc of n bytes just fits: n = 10 gives 16 + 24 + 8 = 48,
    // from which the constructor gets back the 24-byte field.
    return kStackHeader + fieldFor(n) + ArenaArea::kHeader;
}

std::int32_t CMemStack::QueryInterface(const MemIid&, void** out) {
    if (out) *out = nullptr;
    return kMemNoInterface;
}

void* CMemStack::Alloc(std::size_t n) {
    if (buffer_ == nullptr || n > kMaxRequest) return nullptr;
    auto* base = reinterpret_cast<char*>(buffer_);
    ArenaArea::Field* first = ArenaArea::at(base + kStackHeader);
    // No rover is kept between calls: assign makes one walk from the first field, and the position
    // it writes here is discarded.
    ArenaArea::Field* rover = first;
    return ArenaArea::assign(base, first, rover, fieldFor(n), false);
}

void CMemStack::Free(void* p) {
    if (p == nullptr) return;
    // Only marks the field; neighbouring free fields are joined when a later search or grow passes
    // over them.
    ArenaArea::fieldOf(p)->state = ArenaArea::kFree;
}

void* CMemStack::Realloc(void* p, std::size_t n) {
    if (p == nullptr) return Alloc(n);
    if (n == 0) {
        Free(p);
        return nullptr;
    }
    if (n > kMaxRequest) return nullptr;
    ArenaArea::Field* f = ArenaArea::fieldOf(p);
    ArenaArea::Field* rover = f;
    const std::size_t b = fieldFor(n);
    const std::size_t old = f->size;
    if (b <= old) {
        ArenaArea::reduce(f, b, rover);
        return p;
    }
    if (ArenaArea::grow(f, b, rover)) return p;
    void* q = Alloc(n);
    if (q == nullptr) return nullptr;
    // Reaching this point means the new field is larger than the old, so all the old data fits and
    // no minimum is needed.
    std::memcpy(q, p, old - ArenaArea::kHeader);
    Free(p);
    return q;
}

std::size_t CMemStack::GetSize(void*) {
    return 0;
}
int CMemStack::DidAlloc(void*) {
    return -1;
}
void CMemStack::HeapMinimize() {}

}  // namespace RAVAZ
