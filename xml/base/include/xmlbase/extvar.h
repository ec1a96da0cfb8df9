// Piece allocators: small allocations carved out of larger blocks.
//
// A shared block (CExtVarBlockImpl) is divided into fields by first fit with
// a rover. A field has a 4-byte header, i16 size (header included, a
// multiple of 8) and u16 state (0xFFFF free, else the field's offset from
// the block start, never 0); the caller gets the address behind it. A request
// of n bytes takes a field of (n + 11) rounded down to a multiple of 8.
//
// An allocation too large for a block is a stand-alone piece
// (CExtVarAloneImpl) with its own header. The 16-bit word right in front of
// a piece's data tells them apart: 0 for a stand-alone piece, the field's
// offset for a piece of a block. From that word alone the owner of any piece
// can be found, so a string can free or resize its block without storing an
// allocator pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlbase/alloc.h"
#include "xmlbase/export.h"

namespace RAVAZ {

struct MemManager;
class MemManagerWithKeeper;

// Header of a field of a shared block.
template <class T>
struct CExtField {
    T size;
    std::uint16_t state;
};

// Header of a stand-alone piece (24 bytes; the data behind it is 8-aligned).
class XMLBASE_API CExtVarAloneImpl {
  public:
    explicit CExtVarAloneImpl(IMemString* owner) noexcept
        : basis_(nullptr), owner_(owner), reserved_(0), size_(0), kind_(0) {}

    // A new piece of n bytes from basis (a share of basis and of owner taken);
    // null when basis gives nothing.
    static void* CreateData(std::size_t n, IMemBasis* basis, IMemString* owner);
    // Resizes through the piece's own basis allocator; null leaves it as it
    // was. The last two arguments are not used.
    static void* ResizeData(void* p, std::size_t n, IMemBasis* basis = nullptr,
                            IMemString* owner = nullptr);
    // Drops the owner's share, frees the piece, drops the basis share.
    static void DeleteData(void* p) noexcept;
    static IMemBasis* GetBasisAllocator(const void* p) noexcept;
    static IMemString* GetAllocator(const void* p) noexcept;
    // The allocation size for n data bytes.
    static std::size_t BlockSize(std::size_t n) noexcept;
    static CExtVarAloneImpl* MaintainCast(const void* p) noexcept;
    // True when p is a stand-alone piece (the word in front of it is 0).
    static bool IsAlone(const void* p) noexcept;

    void Init(IMemBasis* basis, IMemString* owner) noexcept;
    void* _assign(std::size_t n) noexcept;
    void* _reassign(std::size_t n) noexcept;
    void _unassign() noexcept;
    CExtVarAloneImpl& operator=(const CExtVarAloneImpl& other) noexcept;

    static constexpr std::size_t kHeaderSize = 24;

  private:
    IMemBasis* basis_;
    IMemString* owner_;
    std::uint32_t reserved_;
    std::uint16_t size_;
    std::uint16_t kind_;
};

// A block divided into pieces. Its data area stays below 32768 bytes.
class XMLBASE_API CExtVarBlockImpl {
  public:
    // Memory supplied by the caller (no basis allocator): bytes must be at
    // least AllocationSize(n); n above kMaxData is taken as kMaxData.
    CExtVarBlockImpl(std::size_t n, IMemString* owner) noexcept;

    // A block with R8(n) data bytes from basis (a share of basis taken, count
    // 0, owner stored without a share); null when basis gives nothing or n
    // does not fit.
    static CExtVarBlockImpl* CreateBlock(std::size_t n, IMemBasis* basis, IMemString* owner);
    static std::size_t AllocationSize(std::size_t n) noexcept;

    // A piece of n bytes (count + 1; the first piece in use takes a share of the owner),
    // or null.
    void* Alloc(std::size_t n) noexcept;
    // Grows or shrinks p within the block; null leaves p as it was.
    void* Realloc(void* p, std::size_t n) noexcept;
    // Frees p (count - 1; the last piece in use drops the owner's share); the block goes
    // when the count reaches 0.
    void Free(void* p) noexcept;
    void AddRef() noexcept { ++count_; }
    void Release() noexcept;

    static CExtVarBlockImpl* GetOwnerBlock(const void* p) noexcept;
    static IMemString* GetAllocator(const void* p) noexcept;

    // Inspection (tests, the memory keepers).
    std::int32_t GetCount() const noexcept { return count_; }
    std::uint32_t GetDataSize() const noexcept { return size_; }
    // The data address of the field the next search begins at.
    const void* GetRover() const noexcept;
    // The size of the field of a piece (header included).
    static std::size_t FieldSize(const void* p) noexcept;
    // The field size a request of n bytes needs.
    static constexpr std::size_t FieldFor(std::size_t n) noexcept {
        return (n + 11) & ~std::size_t{7};
    }

    // Offset of the first field from the block start (the header is 44 bytes,
    // so every field starts 4 bytes before an 8-aligned address).
    static constexpr std::size_t kFieldsOffset = 44;
    static constexpr std::size_t kMaxData = 32760;

  private:
    using Field = CExtField<std::int16_t>;
    void init(std::size_t n, IMemBasis* basis, IMemString* owner) noexcept;
    Field* firstField() noexcept;
    Field* fieldAt(std::size_t offset) noexcept;
    std::uint16_t offsetOf(const Field* f) const noexcept;
    static Field* fieldOf(const void* p) noexcept;
    static bool isEnd(const Field* f) noexcept { return f->size == 0; }
    Field* nextField(Field* f) noexcept;
    void* _assign(std::size_t size) noexcept;
    void* _reassign(Field* f, std::size_t size) noexcept;
    void _reduce(Field* f, std::size_t size) noexcept;
    void freeSelf() noexcept;

    IMemBasis* basis_;
    std::int32_t count_;
    std::uint32_t size_;
    // Pieces in use. The block holds one share of its owner while it has any, so a
    // string costs no count step on the owner unless it is the first or last of its block.
    std::uint32_t pieces_;
    std::uint32_t reserved1_;
    Field* rover_;
    IMemString* owner_;
    std::uint32_t pad_;
};

// String allocators built on pieces. The keeper allocator forwards its shares
// to the MemManagerWithKeeper it belongs to and records itself as owner in
// its blocks and pieces, so the manager lives as long as one of its strings.
// The list allocator counts nothing and records no owner.
class XMLBASE_API CExtVarAllocator : public IMemString {
  public:
    // limit: the block's data size (3072 for the keeper, 4096 for the list).
    CExtVarAllocator(const MemManager* manager, std::size_t blockSize,
                     MemManagerWithKeeper* keeper) noexcept
        : manager_(manager), current_(nullptr), blockSize_(blockSize), keeper_(keeper) {}
    CExtVarAllocator(const CExtVarAllocator& other) noexcept;
    CExtVarAllocator& operator=(const CExtVarAllocator& other) noexcept;
    ~CExtVarAllocator();

    std::int32_t QueryInterface(const MemIid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    void* Alloc(std::size_t size) override;
    void* Realloc(void* p, std::size_t size) override;
    void Free(void* p) override;
    std::size_t GetSize(void* p) override;
    int DidAlloc(void* p) override;
    void HeapMinimize() override;

    // Drops the current block (its pieces keep it until they are freed).
    void DropCurrentBlock() noexcept;
    CExtVarBlockImpl* GetCurrentBlock() const noexcept { return current_; }
    // The largest request served from a block.
    std::size_t SmallLimit() const noexcept { return blockSize_ - 4; }
    // Rebinds to another manager (the keeper allocators of a copied manager).
    void Bind(const MemManager* manager, MemManagerWithKeeper* keeper) noexcept {
        manager_ = manager;
        keeper_ = keeper;
    }

    static constexpr std::size_t kKeeperBlock = 3072;
    static constexpr std::size_t kListBlock = 4096;

  private:
    bool isSmall(std::size_t n) const noexcept {
        return n <= blockSize_ && CExtVarBlockImpl::FieldFor(n) <= blockSize_;
    }
    IMemBasis* basis() const noexcept;
    IMemString* owner() noexcept { return keeper_ ? this : nullptr; }
    bool newCurrentBlock() noexcept;

    const MemManager* manager_;
    CExtVarBlockImpl* current_;
    std::size_t blockSize_;
    MemManagerWithKeeper* keeper_;
};

}  // namespace RAVAZ
