// Node storage: pools of 32-slot blocks, namespace records, the variable-size
// allocator and node lists.
#include <algorithm>
#include <cstring>
#include <new>

#include "xmltree/document.h"

namespace RAVAZ {

// ------------------------------------------------------ namespace records

CWynNamespaceRecord* CWynNamespaceRecord::sharedEmpty() noexcept {
    // The function-local static is built once, on first use, and belongs to no pool block.
    // FreeNamespaceRecord compares against its address and leaves it alone.
    static CWynNamespaceRecord record;
    return &record;
}

// ------------------------------------------------- variable-size allocator

std::int32_t CWynVarAllocator::QueryInterface(const MemIid&, void** out) {
    if (out) *out = nullptr;
    return kMemNoInterface;
}

// An allocator bound to no manager, such as the one from heapFallback, draws on the malloc basis
// instead.
IMemBasis* CWynVarAllocator::basis() const noexcept {
    return manager_ ? manager_->basis : g_pMemMngMalloc;
}

CWynVarAllocator* CWynVarAllocator::heapFallback() noexcept {
    // Never destroyed: a worker thread may still free a document's child lists with it
    // while the process exits.
    alignas(CWynVarAllocator) static unsigned char storage[sizeof(CWynVarAllocator)];
    static CWynVarAllocator* const fallback = new (storage) CWynVarAllocator(nullptr);
    return fallback;
}

void CWynVarAllocator::dropCurrentBlock() noexcept {
    CWynNodeStorage::AssignExtVarBlock(current_, nullptr);
}

// The new block is created before the current one is let go, so a failure returns false and leaves
// current_ as it was.
bool CWynVarAllocator::newCurrentBlock() noexcept {
    CExtVarBlockImpl* block = CExtVarBlockImpl::CreateBlock(kBlockSize, basis(), nullptr);
    if (!block) return false;
    CWynNodeStorage::AssignExtVarBlock(current_, block);
    return true;
}

// Tries the current block, then a fresh one, then stand-alone data. A piece whose padded size
// exceeds kBlockSize skips the blocks altogether, so it does not displace a current block that
// still has room. Null means that memory ran out.
void* CWynVarAllocator::Alloc(std::size_t n) {
    if (pieceSize(n) > kBlockSize) return CExtVarAloneImpl::CreateData(n, basis(), nullptr);
    if (!current_ && !newCurrentBlock()) return nullptr;
    if (void* p = current_->Alloc(n)) return p;
    if (!newCurrentBlock()) return nullptr;
    if (void* p = current_->Alloc(n)) return p;
    // A piece that a fresh block cannot hold becomes stand-alone data.
    return CExtVarAloneImpl::CreateData(n, basis(), nullptr);
}

// Follows the C realloc contract: a null p allocates, n of zero frees and returns null, and on
// failure the old piece stays valid and still belongs to the caller.
void* CWynVarAllocator::Realloc(void* p, std::size_t n) {
    if (!p) return Alloc(n);
    if (n == 0) {
        Free(p);
        return nullptr;
    }
    const bool alone = CExtVarAloneImpl::IsAlone(p);
    if (alone) return CExtVarAloneImpl::ResizeData(p, n);
    CExtVarBlockImpl* own = CExtVarBlockImpl::GetOwnerBlock(p);
    // Read before any resizing. The field size is 4 bytes more than the data it carries, and this
    // data size bounds the copy below when the piece has to move.
    const std::size_t oldData = CExtVarBlockImpl::FieldSize(p) - 4;
    if (pieceSize(n) <= kBlockSize) {
        if (void* q = own->Realloc(p, n)) return q;
        // The block has just refused the larger size. If it is also the current one, it is
        // replaced first, so that Alloc starts from a fresh block instead of asking the same one
        // again.
        if (current_ == own && !newCurrentBlock()) return nullptr;
    }
    void* q = Alloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(oldData, n));
    Free(p);
    return q;
}

// Works from the piece alone: its own header tells whether it is stand-alone or which block owns
// it. No member of this allocator is read, so a piece may be freed through a different allocator
// object than the one that made it.
void CWynVarAllocator::Free(void* p) {
    if (!p) return;
    if (CExtVarAloneImpl::IsAlone(p)) {
        CExtVarAloneImpl::DeleteData(p);
    } else {
        CExtVarBlockImpl::GetOwnerBlock(p)->Free(p);
    }
}

// ----------------------------------------------------------- node storage

CWynNodeStorage::CWynNodeStorage() : manager_(nullptr), var_(nullptr), nsBlock_(nullptr) {
    std::fill(std::begin(blocks_), std::end(blocks_), nullptr);
    manager_ = MemManagerWithKeeper::CreateObject();
    if (!manager_) ThrowDomException(DOM_NO_MEMORY);
    manager_->AddRef();
    var_.bind(manager_);
}

// Lets go of the storage's own hold on each block; a block with slots still in use outlives this
// and is freed by the last FreePoolSlot. The manager is released last, after the blocks that were
// drawn from it.
CWynNodeStorage::~CWynNodeStorage() {
    AssignNodeBlock(nsBlock_, nullptr);
    var_.dropCurrentBlock();
    for (int i = static_cast<int>(PoolKind::Count); i-- > 0;) AssignNodeBlock(blocks_[i], nullptr);
    manager_->Release();
}

// The block starts with a use count of 0 and must be given to AssignNodeBlock, which adds the
// pool's hold. The block also takes a reference on its allocator, so the memory can be returned
// even after the storage has gone.
CWynNodeBlock* CWynNodeStorage::AllocNodeBlock(std::size_t slotSize,
                                               IMemBasis* allocator) noexcept {
    if (!allocator) return nullptr;
    void* mem = allocator->Alloc(CWynNodeBlock::kHeaderSize + slotSize * CWynNodeBlock::kSlots);
    if (!mem) return nullptr;
    auto* block = ::new (mem) CWynNodeBlock{allocator, 0, CFlags32(), 0};
    allocator->AddRef();
    return block;
}

void CWynNodeStorage::FreeNodeBlock(CWynNodeBlock* block) noexcept {
    if (!block) return;
    // The allocator pointer lies inside the block, so it is read before the block is freed, and
    // released only afterwards.
    IMemBasis* allocator = block->allocator;
    allocator->Free(block);
    allocator->Release();
}

// useCount is the number of slots in use plus one for being a pool's head. A full head counts 33;
// when it is replaced it drops to 32 and lives on until its last slot is freed.
void CWynNodeStorage::AssignNodeBlock(CWynNodeBlock*& head, CWynNodeBlock* block) noexcept {
    if (head == block) return;
    if (head && --head->useCount == 0) FreeNodeBlock(head);
    head = block;
    if (block) ++block->useCount;
}

void CWynNodeStorage::AssignExtVarBlock(CExtVarBlockImpl*& holder,
                                        CExtVarBlockImpl* block) noexcept {
    if (holder == block) return;
    if (holder) holder->Release();
    holder = block;
    if (block) block->AddRef();
}

namespace {

void* slotOf(CWynNodeBlock* block, std::size_t slotSize, int index) {
    return reinterpret_cast<char*>(block) + CWynNodeBlock::kHeaderSize +
           slotSize * static_cast<std::size_t>(index);
}

// Takes a free slot of the block, or null when all 32 are in use.
void* allocSlot(CWynNodeBlock* block, std::size_t slotSize, std::uint8_t& index) {
    // The lowest free slot, so that objects made one after another lie in order.
    const std::uint32_t used = block->flags.word();
    if (used == 0xFFFFFFFFu) return nullptr;
    // The lowest clear bit is the lowest free slot: with slots 0, 1 and 3 used, the word is 1011
    // in binary and the result is 2. The test for a full word must come first, because
    // __builtin_ctz is undefined for zero.
    const int i = __builtin_ctz(~used);
    ++block->useCount;
    block->flags.set(i, true);
    index = static_cast<std::uint8_t>(i);
    return slotOf(block, slotSize, i);
}

}  // namespace

// Looks for room in the head block only. Once a full head has been replaced, slots freed in it are
// not handed out again. The caller must keep index, since FreePoolSlot needs it to find the block.
void* CWynNodeStorage::TakePoolSlot(PoolKind kind, std::size_t slotSize,
                                    std::uint8_t& index) noexcept {
    CWynNodeBlock*& head = blocks_[static_cast<int>(kind)];
    if (!head) {
        CWynNodeBlock* block = AllocNodeBlock(slotSize, firstAllocator());
        if (!block) return nullptr;
        AssignNodeBlock(head, block);
    }
    if (void* slot = allocSlot(head, slotSize, index)) return slot;
    CWynNodeBlock* block = AllocNodeBlock(slotSize, firstAllocator());
    if (!block) return nullptr;
    AssignNodeBlock(head, block);
    return allocSlot(head, slotSize, index);
}

void* CWynNodeStorage::TakePoolSlotOrThrow(PoolKind kind, std::size_t slotSize,
                                           std::uint8_t& index) {
    void* slot = TakePoolSlot(kind, slotSize, index);
    if (!slot) ThrowDomException(DOM_NO_MEMORY);
    return slot;
}

// Finds the block by stepping back from the object: slot 3 of 64 bytes lies 192 bytes plus the
// header after the block's start. Both index and slotSize must be those the slot was taken with,
// and the object must already be destroyed.
void CWynNodeStorage::FreePoolSlot(void* object, std::uint8_t index,
                                   std::size_t slotSize) noexcept {
    auto* block = reinterpret_cast<CWynNodeBlock*>(static_cast<char*>(object) - slotSize * index -
                                                   CWynNodeBlock::kHeaderSize);
    block->flags.set(index, false);
    if (--block->useCount == 0) FreeNodeBlock(block);
}

CWynNamespaceRecord* CWynNodeStorage::TakeNamespaceRecord(const CVovidString& uri) noexcept {
    constexpr std::size_t size = sizeof(CWynNamespaceRecord);
    std::uint8_t index = 0;
    void* slot = nsBlock_ ? allocSlot(nsBlock_, size, index) : nullptr;
    if (!slot) {
        CWynNodeBlock* block = AllocNodeBlock(size, firstAllocator());
        if (!block) return nullptr;
        AssignNodeBlock(nsBlock_, block);
        slot = allocSlot(nsBlock_, size, index);
    }
    auto* record = ::new (slot) CWynNamespaceRecord{uri, index};
    return record;
}

void CWynNodeStorage::FreeNamespaceRecord(CWynNamespaceRecord* record) noexcept {
    if (!record || record == CWynNamespaceRecord::sharedEmpty()) return;
    // The index is stored in the record itself, so it has to be copied out before the destructor
    // runs.
    const std::uint8_t index = static_cast<std::uint8_t>(record->slotIndex);
    record->~CWynNamespaceRecord();
    FreePoolSlot(record, index, sizeof(CWynNamespaceRecord));
}

// -------------------------------------------------------------- node list

CWynNodeList::CWynNodeList() noexcept
    : flag_(0), entries_(nullptr), ownerNode_(nullptr), count_(0), capacity_(0) {}

CWynNodeList::CWynNodeList(CWynDocument* owner) noexcept
    : CNodeBaseObject(owner),
      flag_(0),
      entries_(nullptr),
      ownerNode_(nullptr),
      count_(0),
      capacity_(0) {}

CWynNodeList::~CWynNodeList() {
    // Capacity 1 means that entries_ is the node itself, not an array, so there is nothing to
    // free. An array from a document's allocator may go through the fallback too, because Free
    // finds the owner from the piece.
    if (capacity_ > 1) CWynVarAllocator::heapFallback()->Free(entries_);
}

CWynVarAllocator& CWynNodeList::allocator() const noexcept {
    if (ownerDocument_) return ownerDocument_->storage().varAllocator();
    return *CWynVarAllocator::heapFallback();
}

CWynNode* CWynNodeList::itemP(unsigned long index) const {
    if (index >= count_) return nullptr;
    return capacity_ == 1 ? static_cast<CWynNode*>(entries_) : entries()[index];
}

Node CWynNodeList::item(unsigned long index) {
    return Node(itemP(index));
}

// Capacity runs 0, 1, 8, 16, 24 and so on. The step from 1 to 8 changes what entries_ means, from
// the node pointer itself to an array of them. When allocation fails it throws before a member
// changes, so the list stays intact.
void CWynNodeList::grow() {
    if (capacity_ == 0) {
        capacity_ = 1;
        return;
    }
    if (capacity_ == 1) {
        auto** storage =
            static_cast<CWynNode**>(allocator().Realloc(nullptr, 8 * sizeof(CWynNode*)));
        if (!storage) ThrowDomException(DOM_NO_MEMORY);
        storage[0] = static_cast<CWynNode*>(entries_);
        entries_ = storage;
        capacity_ = 8;
        return;
    }
    void* grown = allocator().Realloc(entries_, (capacity_ + 8) * sizeof(CWynNode*));
    if (!grown) ThrowDomException(DOM_NO_MEMORY);
    entries_ = grown;
    capacity_ += 8;
}

void CWynNodeList::InsertNode(const CWynNode* node, unsigned long index) {
    if (count_ == capacity_) grow();
    // An index past the end appends. With capacity 1 the list was empty before, so there is
    // nothing to move.
    if (index > count_) index = count_;
    auto* n = const_cast<CWynNode*>(node);
    if (capacity_ == 1) {
        entries_ = n;
    } else {
        std::memmove(entries() + index + 1, entries() + index,
                     (count_ - index) * sizeof(CWynNode*));
        entries()[index] = n;
    }
    ++count_;
}

void CWynNodeList::ReplaceItemP(unsigned long index, CWynNode* node) noexcept {
    if (index >= count_) return;
    if (capacity_ == 1) {
        entries_ = node;
    } else {
        entries()[index] = node;
    }
}

void CWynNodeList::InsertNode(const Node& node, unsigned long index) {
    InsertNode(node.get(), index);
}

// Returns the new number of entries, which is one more than the index of the added node.
unsigned long CWynNodeList::AddNodeP(CWynNode* node) {
    InsertNode(node, count_);
    return count_;
}

void CWynNodeList::RemoveNode(unsigned long index) {
    if (index >= count_) return;
    if (capacity_ == 1) {
        entries_ = nullptr;
        count_ = 0;
        capacity_ = 0;
        return;
    }
    std::memmove(entries() + index, entries() + index + 1,
                 (count_ - index - 1) * sizeof(CWynNode*));
    --count_;
    // Shrinks when at least 8 places are unused: 8 entries in a capacity of 16 go down to 8, and
    // an empty array is freed, returning the list to capacity 0. If the smaller allocation fails,
    // the larger array is simply kept.
    if (count_ + 8 <= capacity_) {
        const std::uint32_t cap = (count_ + 7) & ~7u;
        if (cap == 0) {
            allocator().Free(entries_);
            entries_ = nullptr;
            capacity_ = 0;
        } else if (void* shrunk = allocator().Realloc(entries_, cap * sizeof(CWynNode*))) {
            entries_ = shrunk;
            capacity_ = cap;
        }
    }
}

}  // namespace RAVAZ
