// Per-document node storage: 32-slot blocks of node objects per kind,
// namespace records, the variable-size allocator of child and list arrays,
// node lists and named node maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "xmlbase/alloc.h"
#include "xmlbase/bytearray.h"
#include "xmlbase/extvar.h"
#include "xmlbase/memmanager.h"
#include "xmltree/nodebase.h"

namespace RAVAZ {

// Header of a block of 32 pooled objects (or 32 namespace records).
struct CWynNodeBlock {
    IMemBasis* allocator;   // the block holds one reference on it
    std::int32_t useCount;  // slots in use, plus 1 while current
    CFlags32 flags;         // bit i: slot i in use
    std::uint32_t pad;
    // The slot area follows at kHeaderSize.
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr int kSlots = 32;
};

// The namespace URI of an element or attribute.
class XMLTREE_API CWynNamespaceRecord {
  public:
    CVovidString uri;
    std::uint32_t slotIndex = 0;

    // The one record that stands for "no namespace URI"; never given back.
    static CWynNamespaceRecord* sharedEmpty() noexcept;
};

// Kinds of pooled objects, one pool each.
enum class PoolKind : int {
    Element,
    Text,
    Attribute,
    NamedNodeMap,
    Entity,
    EntityReference,
    Notation,
    CDATASection,
    Comment,
    ProcessingInstruction,
    NodeList,
    Count
};

// Allocator of growable arrays: pieces of shared 4096-byte blocks, larger
// requests as stand-alone data, all from the manager's first allocator.
class XMLTREE_API CWynVarAllocator final : public IMemBasis {
  public:
    explicit CWynVarAllocator(const MemManager* manager) noexcept
        : manager_(manager), current_(nullptr) {}
    CWynVarAllocator(const CWynVarAllocator&) = delete;
    CWynVarAllocator& operator=(const CWynVarAllocator&) = delete;
    ~CWynVarAllocator() { dropCurrentBlock(); }

    std::int32_t QueryInterface(const MemIid& iid, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t n) override;
    void* Realloc(void* p, std::size_t n) override;
    void Free(void* p) override;
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

    void dropCurrentBlock() noexcept;
    void bind(const MemManager* manager) noexcept { manager_ = manager; }
    CExtVarBlockImpl* currentBlock() const noexcept { return current_; }
    // The piece size of a request (header included).
    static constexpr std::size_t pieceSize(std::size_t n) noexcept {
        return (n + 11) & ~std::size_t{7};
    }
    static constexpr std::size_t kBlockSize = 4096;

    // An allocator over the plain heap for nodes that have no document.
    static CWynVarAllocator* heapFallback() noexcept;

  private:
    bool newCurrentBlock() noexcept;
    IMemBasis* basis() const noexcept;

    const MemManager* manager_;
    CExtVarBlockImpl* current_;
};

// The storage of one document.
class XMLTREE_API CWynNodeStorage {
  public:
    // Throws 0x1102 when the memory manager cannot be made.
    CWynNodeStorage();
    CWynNodeStorage(const CWynNodeStorage&) = delete;
    CWynNodeStorage& operator=(const CWynNodeStorage&) = delete;
    ~CWynNodeStorage();

    // A free slot of the kind's pool, or null when no block can be had.
    void* TakePoolSlot(PoolKind kind, std::size_t slotSize, std::uint8_t& index) noexcept;
    // The same, throwing 0x1102.
    void* TakePoolSlotOrThrow(PoolKind kind, std::size_t slotSize, std::uint8_t& index);
    // Gives the slot of a destroyed object back.
    static void FreePoolSlot(void* object, std::uint8_t index, std::size_t slotSize) noexcept;

    // A record holding uri, or null when no block can be had.
    CWynNamespaceRecord* TakeNamespaceRecord(const CVovidString& uri) noexcept;
    static void FreeNamespaceRecord(CWynNamespaceRecord* record) noexcept;

    CWynNodeBlock* currentBlock(PoolKind kind) const noexcept {
        return blocks_[static_cast<int>(kind)];
    }
    CWynNodeBlock* currentNamespaceBlock() const noexcept { return nsBlock_; }
    MemManagerWithKeeper* manager() const noexcept { return manager_; }
    CWynVarAllocator& varAllocator() noexcept { return var_; }

    static CWynNodeBlock* AllocNodeBlock(std::size_t slotSize, IMemBasis* allocator) noexcept;
    static void FreeNodeBlock(CWynNodeBlock* block) noexcept;
    static void AssignNodeBlock(CWynNodeBlock*& head, CWynNodeBlock* block) noexcept;
    static void AssignExtVarBlock(CExtVarBlockImpl*& holder, CExtVarBlockImpl* block) noexcept;

  private:
    IMemBasis* firstAllocator() const noexcept { return manager_->basis; }

    CWynNodeBlock* blocks_[static_cast<int>(PoolKind::Count)];
    MemManagerWithKeeper* manager_;
    CWynVarAllocator var_;
    CWynNodeBlock* nsBlock_;
};

// A pooled object: the kind's class whose deletion gives its slot back to
// its block instead of freeing heap memory.
template <class T>
class CWynPooledNode final : public T {
  public:
    using T::T;
    ~CWynPooledNode() override = default;
    void operator delete(CWynPooledNode* p, std::destroying_delete_t) noexcept {
        const std::uint8_t slot = p->getPoolSlot();
        p->~CWynPooledNode();
        CWynNodeStorage::FreePoolSlot(p, slot, sizeof(CWynPooledNode));
    }
};

// Growable array of node pointers in insertion order (no references taken):
// capacity 0, 1 (the entry held in the pointer word) or a multiple of 8.
class XMLTREE_API CWynNodeList : public CNodeBaseObject {
  public:
    CWynNodeList() noexcept;
    explicit CWynNodeList(CWynDocument* owner) noexcept;
    ~CWynNodeList() override;

    Node item(unsigned long index) override;
    unsigned long getLength() const override { return count_; }
    CWynNode* itemP(unsigned long index) const override;
    void InsertNode(const CWynNode* node, unsigned long index) override;
    void InsertNode(const Node& node, unsigned long index) override;
    unsigned long AddNodeP(CWynNode* node) override;
    void RemoveNode(unsigned long index) override;

    // Stores node in the existing entry at index (no allocation; nothing
    // for an index past the end).
    void ReplaceItemP(unsigned long index, CWynNode* node) noexcept;
    // The entry at an index below the length, read without a virtual call.
    CWynNode* entryAt(unsigned long index) const noexcept {
        return capacity_ == 1 ? static_cast<CWynNode*>(entries_) : entries()[index];
    }
    std::uint32_t capacity() const noexcept { return capacity_; }
    CWynNode* getOwnerNode() const noexcept { return ownerNode_; }
    void setOwnerNode(CWynNode* node) noexcept { ownerNode_ = node; }

  protected:
    void grow();
    CWynVarAllocator& allocator() const noexcept;
    CWynNode** entries() const noexcept { return static_cast<CWynNode**>(entries_); }

    std::uint8_t flag_;  // the read-only flag of a named node map
    void* entries_;
    CWynNode* ownerNode_;
    std::uint32_t count_;
    std::uint32_t capacity_;
};

// Named node map: the attributes of an element, the entities or notations of
// a document type; insertion order, first match by a linear scan.
class XMLTREE_API CWynNamedNodeMap : public CWynNodeList {
  public:
    CWynNamedNodeMap() noexcept;
    explicit CWynNamedNodeMap(CWynDocument* owner) noexcept;
    ~CWynNamedNodeMap() override;

    Node getNamedItem(const CVovidString& name) const;
    Node getNamedItemNS(const CVovidString& namespaceURI, const CVovidString& localName) const;
    Node setNamedItem(Node& arg);
    Node setNamedItemNS(Node& arg);
    Node removeNamedItem(const CVovidString& name);
    Node removeNamedItemNS(const CVovidString& namespaceURI, const CVovidString& localName);

    // Unchecked forms for elements, the loader and the document type.
    void setNamedItemNoCheck(Node& arg);
    Node removeNamedItemNoCheck(const CVovidString& name);
    Node removeNamedItemNSNoCheck(const CVovidString& namespaceURI, const CVovidString& localName);
    // Removes exactly the node at index (8 past the end), no default put back.
    Node removeItemAtNoCheck(unsigned long index);
    // Forgets every entry (the nodes were freed or detached by an emptying walk).
    void clearEntries() noexcept;

    bool isReadOnly() const noexcept { return flag_ != 0; }
    void setReadOnly(bool on) noexcept { flag_ = on ? 1 : 0; }
    // Index of the first node of that name, -1 when none.
    long indexOfName(const CVovidString& name) const;
    long indexOfNS(const CVovidString& namespaceURI, const CVovidString& localName) const;

  private:
    Node setNamedItemAt(Node& arg, long found, CWynNode* ownerNode);
    Node removeAt(unsigned long index, bool restoreDefault, bool recordDefault);
    CWynDocument* documentOfMap() const noexcept;
};

}  // namespace RAVAZ
