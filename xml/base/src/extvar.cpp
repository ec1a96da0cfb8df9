// Stand-alone pieces, shared blocks and the string allocators built on them.
#include "xmlbase/extvar.h"

#include <cstring>
#include <new>

#include "fields.h"
#include "xmlbase/memmanager.h"

namespace RAVAZ {

namespace {

using Area = detail::FieldArea<CExtField<std::int16_t>>;
// Realloc below subtracts this 4 as a literal, and wordBefore expects the 16-bit state to be the
// last half of the header, right in front of the data.
static_assert(sizeof(Area::Field) == 4);
static_assert(sizeof(CExtVarAloneImpl) == CExtVarAloneImpl::kHeaderSize);

constexpr std::size_t r8(std::size_t n) noexcept {
    return (n + 7) & ~std::size_t{7};
}

// The word in front of a piece tells its kind: 0 for a stand-alone piece, otherwise the field's
// offset from its block. memcpy reads it without any demand on the type stored there.
std::uint16_t wordBefore(const void* p) noexcept {
    std::uint16_t w;
    std::memcpy(&w, static_cast<const char*>(p) - 2, sizeof w);
    return w;
}

}  // namespace

// ---------------------------------------------------------------------------
// Stand-alone pieces

std::size_t CExtVarAloneImpl::BlockSize(std::size_t n) noexcept {
    return kHeaderSize + r8(n);
}

bool CExtVarAloneImpl::IsAlone(const void* p) noexcept {
    return wordBefore(p) == 0;
}

CExtVarAloneImpl* CExtVarAloneImpl::MaintainCast(const void* p) noexcept {
    return reinterpret_cast<CExtVarAloneImpl*>(
        const_cast<char*>(static_cast<const char*>(p) - kHeaderSize));
}

IMemBasis* CExtVarAloneImpl::GetBasisAllocator(const void* p) noexcept {
    return MaintainCast(p)->basis_;
}

IMemString* CExtVarAloneImpl::GetAllocator(const void* p) noexcept {
    return MaintainCast(p)->owner_;
}

void CExtVarAloneImpl::Init(IMemBasis* basis, IMemString* owner) noexcept {
    basis_ = basis;
    owner_ = owner;
    reserved_ = 0;
    if (basis_) basis_->AddRef();
    if (owner_) owner_->AddRef();
}

void* CExtVarAloneImpl::_assign(std::size_t n) noexcept {
    // Adds 4 and rounds up to a multiple of 8, so n = 10 gives 16. The cast keeps the low 16 bits
    // only, so from n = 65525 on the value is no longer a length.
    size_ = static_cast<std::uint16_t>((n + 11) & ~std::size_t{7});
    // This zero is what IsAlone finds in front of the data.
    kind_ = 0;
    return reinterpret_cast<char*>(this) + kHeaderSize;
}

void* CExtVarAloneImpl::_reassign(std::size_t n) noexcept {
    return _assign(n);
}

void CExtVarAloneImpl::_unassign() noexcept {
    DeleteData(reinterpret_cast<char*>(this) + kHeaderSize);
}

CExtVarAloneImpl& CExtVarAloneImpl::operator=(const CExtVarAloneImpl& other) noexcept {
    basis_ = other.basis_;
    owner_ = other.owner_;
    return *this;
}

// Shares of basis and owner are taken only once the memory is there, so a failed call leaves both
// counts alone. The limit on n keeps the rounding in BlockSize from overflowing.
void* CExtVarAloneImpl::CreateData(std::size_t n, IMemBasis* basis, IMemString* owner) {
    if (basis == nullptr || n > (std::size_t{1} << 40)) return nullptr;
    void* mem = basis->Alloc(BlockSize(n));
    if (mem == nullptr) return nullptr;
    auto* h = new (mem) CExtVarAloneImpl(nullptr);
    h->Init(basis, owner);
    return h->_assign(n);
}

void* CExtVarAloneImpl::ResizeData(void* p, std::size_t n, IMemBasis*, IMemString*) {
    if (n > (std::size_t{1} << 40)) return nullptr;
    CExtVarAloneImpl* h = MaintainCast(p);
    // The piece is resized by the basis stored in its header, whatever the caller passes. The
    // header moves along with its shares, so no count changes, and its size keeps the request
    // above zero even for n = 0.
    void* mem = h->basis_->Realloc(h, BlockSize(n));
    if (mem == nullptr) return nullptr;
    return static_cast<CExtVarAloneImpl*>(mem)->_reassign(n);
}

void CExtVarAloneImpl::DeleteData(void* p) noexcept {
    CExtVarAloneImpl* h = MaintainCast(p);
    // Both pointers are copied out first because Free takes the header with it. The basis goes
    // last: the piece's share keeps it alive through Free and the owner's release.
    IMemBasis* basis = h->basis_;
    IMemString* owner = h->owner_;
    basis->Free(h);
    // The owner may go with its last share; the piece is already gone then.
    if (owner) owner->Release();
    basis->Release();
}

// ---------------------------------------------------------------------------
// Shared blocks

std::size_t CExtVarBlockImpl::AllocationSize(std::size_t n) noexcept {
    return kFieldsOffset + r8(n) + Area::kHeader;
}

// Without a basis freeSelf does nothing, so the memory stays with whoever supplied it. That
// storage must reach past the object, because init lays out the fields behind it.
CExtVarBlockImpl::CExtVarBlockImpl(std::size_t n, IMemString* owner) noexcept {
    // Field sizes are 16-bit: a larger area could not be divided.
    init(n < kMaxData ? n : kMaxData, nullptr, owner);
}

void CExtVarBlockImpl::init(std::size_t n, IMemBasis* basis, IMemString* owner) noexcept {
    static_assert(offsetof(CExtVarBlockImpl, pad_) + sizeof(std::uint32_t) == kFieldsOffset);
    basis_ = basis;
    // count_ covers live pieces and outside holders together, pieces_ the live pieces alone. A new
    // block starts at 0, so its creator must call AddRef to hold it.
    count_ = 0;
    size_ = static_cast<std::uint32_t>(r8(n));
    pieces_ = 0;
    reserved1_ = 0;
    owner_ = owner;
    pad_ = 0;
    Area::format(reinterpret_cast<char*>(this), firstField(), size_);
    rover_ = firstField();
}

CExtVarBlockImpl* CExtVarBlockImpl::CreateBlock(std::size_t n, IMemBasis* basis,
                                                IMemString* owner) {
    // The rounded size is compared, since rounding up could carry n past the limit.
    if (basis == nullptr || n == 0 || r8(n) > kMaxData) return nullptr;
    void* mem = basis->Alloc(AllocationSize(n));
    if (mem == nullptr) return nullptr;
    auto* b = static_cast<CExtVarBlockImpl*>(mem);
    b->init(n, basis, owner);
    basis->AddRef();
    return b;
}

CExtVarBlockImpl::Field* CExtVarBlockImpl::firstField() noexcept {
    return Area::at(reinterpret_cast<char*>(this) + kFieldsOffset);
}

CExtVarBlockImpl::Field* CExtVarBlockImpl::fieldOf(const void* p) noexcept {
    return Area::fieldOf(p);
}

const void* CExtVarBlockImpl::GetRover() const noexcept {
    return Area::dataOf(rover_);
}

std::size_t CExtVarBlockImpl::FieldSize(const void* p) noexcept {
    return static_cast<std::size_t>(fieldOf(p)->size);
}

CExtVarBlockImpl* CExtVarBlockImpl::GetOwnerBlock(const void* p) noexcept {
    // If a field header lies 40 bytes into the block, its state is 40 and its data starts at 44;
    // 44 - 4 - 40 leads back to the base. This holds only while the field is in use, because
    // freeing overwrites the offset.
    return reinterpret_cast<CExtVarBlockImpl*>(const_cast<char*>(static_cast<const char*>(p)) -
                                               Area::kHeader - wordBefore(p));
}

IMemString* CExtVarBlockImpl::GetAllocator(const void* p) noexcept {
    return GetOwnerBlock(p)->owner_;
}

void* CExtVarBlockImpl::_assign(std::size_t size) noexcept {
    return Area::assign(reinterpret_cast<char*>(this), firstField(), rover_, size, true);
}

void* CExtVarBlockImpl::Alloc(std::size_t n) noexcept {
    if (n > kMaxData) return nullptr;
    const std::size_t q = FieldFor(n);
    if (q > size_) return nullptr;
    void* p = _assign(q);
    if (p == nullptr) return nullptr;
    ++count_;
    // The first live piece takes one share of the owner on behalf of all. An empty block holds
    // none, so an allocator that keeps it as its current block does not pin the owner through it.
    if (pieces_++ == 0 && owner_) owner_->AddRef();
    return p;
}

void* CExtVarBlockImpl::_reassign(Field* f, std::size_t size) noexcept {
    // Growing can swallow the field the rover points at, so grow moves the rover to a header that
    // still exists.
    if (Area::grow(f, size, rover_)) return Area::dataOf(f);
    void* moved = _assign(size);
    if (moved == nullptr) return nullptr;
    // The old field stays marked in use during the search, so the two areas cannot overlap. One
    // piece replaces another, hence count_ and pieces_ stay as they are.
    std::memcpy(moved, Area::dataOf(f), static_cast<std::size_t>(f->size) - Area::kHeader);
    f->state = Area::kFree;
    rover_ = f;
    return moved;
}

void CExtVarBlockImpl::_reduce(Field* f, std::size_t size) noexcept {
    Area::reduce(f, size, rover_);
}

// Needs a live piece of this block. A null result leaves that piece untouched, and
// CExtVarAllocator::Realloc relies on this to move the data elsewhere.
void* CExtVarBlockImpl::Realloc(void* p, std::size_t n) noexcept {
    if (n > kMaxData) return nullptr;
    Field* f = fieldOf(p);
    const std::size_t q = FieldFor(n);
    const std::size_t a = static_cast<std::size_t>(f->size);
    if (a < q) return _reassign(f, q);
    if (q < a) _reduce(f, q);
    return p;
}

void CExtVarBlockImpl::freeSelf() noexcept {
    IMemBasis* basis = basis_;
    if (basis == nullptr) return;
    basis->Free(this);
    basis->Release();
}

void CExtVarBlockImpl::Free(void* p) noexcept {
    Field* f = fieldOf(p);
    f->state = Area::kFree;
    rover_ = f;
    // The owner is read before the block can vanish. With one piece and one holder, count_ goes
    // from 2 to 1 and pieces_ from 1 to 0: the owner's share is returned while the block stays.
    IMemString* owner = --pieces_ == 0 ? owner_ : nullptr;
    if (--count_ == 0) freeSelf();
    // The owner may go with its last share; the block is already gone then.
    if (owner) owner->Release();
}

void CExtVarBlockImpl::Release() noexcept {
    if (--count_ == 0) freeSelf();
}

// ---------------------------------------------------------------------------
// String allocators on pieces

CExtVarAllocator::CExtVarAllocator(const CExtVarAllocator& other) noexcept
    : IMemString(),
      manager_(other.manager_),
      current_(other.current_),
      blockSize_(other.blockSize_),
      keeper_(other.keeper_) {
    // Both allocators now carve from the same block. Pieces taken through the copy still carry the
    // owner stored in that block.
    if (current_) current_->AddRef();
}

CExtVarAllocator& CExtVarAllocator::operator=(const CExtVarAllocator& other) noexcept {
    if (this == &other) return *this;
    // Taking the new share first keeps the count above zero when both sides already use the same
    // block.
    if (other.current_) other.current_->AddRef();
    DropCurrentBlock();
    manager_ = other.manager_;
    current_ = other.current_;
    blockSize_ = other.blockSize_;
    keeper_ = other.keeper_;
    return *this;
}

CExtVarAllocator::~CExtVarAllocator() {
    DropCurrentBlock();
}

void CExtVarAllocator::DropCurrentBlock() noexcept {
    if (current_) {
        CExtVarBlockImpl* b = current_;
        // Cleared before the release, so nothing reached from there sees a stale block. Live
        // pieces keep the block until the last of them is freed.
        current_ = nullptr;
        b->Release();
    }
}

std::int32_t CExtVarAllocator::QueryInterface(const MemIid&, void** out) {
    if (out) *out = nullptr;
    return kMemNoInterface;
}

// The allocator has no count of its own: shares go to the keeper, if there is one, and the
// returned 1 is a constant.
std::uint32_t CExtVarAllocator::AddRef() {
    if (keeper_) keeper_->AddRef();
    return 1;
}

std::uint32_t CExtVarAllocator::Release() {
    // This can destroy the keeper and an allocator embedded in it, so no member may be touched
    // afterwards.
    if (keeper_) keeper_->Release();
    return 1;
}

IMemBasis* CExtVarAllocator::basis() const noexcept {
    return manager_->basis;
}

bool CExtVarAllocator::newCurrentBlock() noexcept {
    // The new block is made before the old one is dropped; on failure the current block remains in
    // use.
    CExtVarBlockImpl* b = CExtVarBlockImpl::CreateBlock(blockSize_, basis(), owner());
    if (b == nullptr) return false;
    b->AddRef();
    DropCurrentBlock();
    current_ = b;
    return true;
}

void* CExtVarAllocator::Alloc(std::size_t n) {
    if (!isSmall(n)) return CExtVarAloneImpl::CreateData(n, basis(), owner());
    if (current_ == nullptr && !newCurrentBlock()) return nullptr;
    // A small piece gets one try in the current block and one in a fresh block. The old block is
    // then no longer searched for new pieces, even if it has room left.
    if (void* p = current_->Alloc(n)) return p;
    if (!newCurrentBlock()) return nullptr;
    return current_->Alloc(n);
}

void* CExtVarAllocator::Realloc(void* p, std::size_t n) {
    if (p == nullptr) return Alloc(n);
    if (n == 0) {
        Free(p);
        return nullptr;
    }
    // This test must come before GetOwnerBlock, as a stand-alone piece has no block to find. Such
    // a piece stays stand-alone even when it shrinks to a small size.
    if (CExtVarAloneImpl::IsAlone(p)) return CExtVarAloneImpl::ResizeData(p, n);
    CExtVarBlockImpl* block = CExtVarBlockImpl::GetOwnerBlock(p);
    const std::size_t old = CExtVarBlockImpl::FieldSize(p) - 4;
    void* moved = nullptr;
    if (isSmall(n)) {
        if (void* q = block->Realloc(p, n)) return q;
        // The current block has just failed to fit n, so searching it again is pointless. Dropping
        // it here cannot free it, because p still counts in it.
        if (block == current_ && !newCurrentBlock()) return nullptr;
        moved = Alloc(n);
    } else {
        moved = CExtVarAloneImpl::CreateData(n, basis(), owner());
    }
    if (moved == nullptr) return nullptr;
    // Copies the smaller of the two sizes: a 24-byte field holds 20 bytes, so growing to 100
    // copies 20. Until the Free below, p remains valid, also on each null return above.
    std::memcpy(moved, p, old < n ? old : n);
    block->Free(p);
    return moved;
}

// Works from the piece's header alone and uses no member. That matters because the last piece may
// take the keeper, and this allocator with it.
void CExtVarAllocator::Free(void* p) {
    if (p == nullptr) return;
    if (CExtVarAloneImpl::IsAlone(p)) {
        CExtVarAloneImpl::DeleteData(p);
    } else {
        CExtVarBlockImpl::GetOwnerBlock(p)->Free(p);
    }
}

std::size_t CExtVarAllocator::GetSize(void*) {
    // Sizes are not reported, so callers must keep their own lengths.
    return 0;
}
int CExtVarAllocator::DidAlloc(void*) {
    return -1;
}
void CExtVarAllocator::HeapMinimize() {}

}  // namespace RAVAZ
