// Small per-parse storage of the document parse-event handlers: a growable integer array on
// a caller's memory keeper, a stack of counted parsers, blocks of text-piece cells that
// record pending character data without copying it, and the memory keeper that serves many
// small arrays and lists of a parse from shared blocks on the parse's work allocator.
//
// Exhausted memory throws CQnDOMException 0x1102 and leaves a container as it was; a
// keeper's Alloc and Realloc answer null instead (their callers report 0x1102). Nothing
// here locks: each object belongs to the thread that runs the parse.
#pragma once

#include <cstdint>

#include "markscan/admin.h"
#include "markscan/parser.h"
#include "xmlbase/bytearray.h"
#include "xmlbase/extvar.h"
#include "xmlbase/memmanager.h"
#include "xmltree/export.h"

namespace RAVAZ {

// Integers whose storage comes from the keeper each growing or freeing call is given; the
// array does not remember it. No index is checked: callers keep them in range.
class XMLTREE_API CWynIntArray {
  public:
    CWynIntArray() noexcept { init(); }
    // Forgets the storage without freeing it.
    void init() noexcept {
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    // Grows by 8 entries when full.
    void addElement(IMemKeeper* keeper, int value);
    int removeLast() noexcept { return m_data[--m_size]; }
    int lastElement() const noexcept { return m_data[m_size - 1]; }
    int elementAt(unsigned long i) const noexcept { return m_data[i]; }
    unsigned long size() const noexcept { return m_size; }
    unsigned long capacity() const noexcept { return m_capacity; }
    void removeAllElements() noexcept { m_size = 0; }
    // Frees the storage through keeper (size and capacity are left for init).
    void Clear(IMemKeeper* keeper) noexcept;

  private:
    std::int32_t* m_data;
    std::uint32_t m_size;
    std::uint32_t m_capacity;
};

// A stack of counted parsers, one per open entity expansion (innermost last).
class XMLTREE_API CWynXmlDocParserList {
  public:
    using Parser = CAdminObject<CWynXmlDocParser>;

    CWynXmlDocParserList() noexcept = default;
    ~CWynXmlDocParserList();
    CWynXmlDocParserList(const CWynXmlDocParserList&) = delete;
    CWynXmlDocParserList& operator=(const CWynXmlDocParserList&) = delete;

    void init() noexcept {
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    // Grows by 10 entries when full.
    void addElement(const Parser& parser);
    // The slot keeps its reference until it is overwritten or the list destroyed.
    Parser removeLast() noexcept { return m_data[--m_size]; }
    Parser lastElement() const noexcept { return m_data[m_size - 1]; }
    Parser elementAt(unsigned long i) const noexcept { return m_data[i]; }
    unsigned long size() const noexcept { return m_size; }
    unsigned long capacity() const noexcept { return m_capacity; }
    // Size 0; the slots keep their parsers until they are reused.
    void removeAllElements() noexcept { m_size = 0; }

  private:
    Parser* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

// Pending character data: a cell points into the caller's characters.
struct CWynTextPiece {
    std::uint32_t index;  // within its block
    const char16_t* chars;
    std::uint32_t count;
    CWynTextPiece* next;
};

// 32 cells from one allocation of the work allocator. The count is one per cell in use plus
// one while the block is a handler's current block; the block frees itself at 0.
class XMLTREE_API CWynTextPieceBlock {
  public:
    // A cell, from the current block or from a new one that becomes current (the previous
    // current block losing that reference). current may be null. Throws 0x1102.
    static CWynTextPiece* TakeCell(CWynTextPieceBlock*& current, IMemBasis* allocator);
    // The block a cell belongs to.
    static CWynTextPieceBlock* BlockOf(CWynTextPiece* cell) noexcept;
    // Marks the cell free and drops its reference on its block.
    static void ReleaseCell(CWynTextPiece* cell) noexcept;
    // Drops one reference (ReleaseNodeBlock).
    void Release() noexcept;
    std::uint32_t GetCount() const noexcept { return m_count; }

  private:
    CWynTextPieceBlock() = default;
    IMemBasis* m_allocator = nullptr;
    std::uint32_t m_count = 0;
    CFlags32 m_used;
    CWynTextPiece m_cells[32];
};

// Serves small pieces from shared blocks of a fixed size on the work allocator that the
// memory manager's slot holds at each call (so an arena installed later is followed);
// larger ones get stand-alone pieces. AddRef and Release count nothing.
class XMLTREE_API CWynHandlerKeeper : public IMemKeeper {
  public:
    static constexpr std::size_t kIntBlock = 260;      // integer arrays
    static constexpr std::size_t kStringBlock = 2052;  // string lists

    CWynHandlerKeeper(IMemBasis* const* workSlot, std::size_t blockSize) noexcept;
    ~CWynHandlerKeeper();
    CWynHandlerKeeper(const CWynHandlerKeeper&) = delete;
    CWynHandlerKeeper& operator=(const CWynHandlerKeeper&) = delete;

    std::int32_t QueryInterface(const MemIid&, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override;
    void* Realloc(void* p, std::size_t size) override;
    void Free(void* p) override;
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

    // Gives up the current shared block (its pieces keep it until freed); called at the end
    // of each parse.
    void DropCurrentBlock() noexcept { m_pieces.DropCurrentBlock(); }
    CExtVarBlockImpl* GetCurrentBlock() const noexcept { return m_pieces.GetCurrentBlock(); }

  private:
    // The piece allocator reads its raw allocator from m_view, which is pointed at the work
    // allocator of the slot before every call.
    void follow() noexcept { m_view.basis = *m_slot; }

    IMemBasis* const* m_slot;
    MemManager m_view{true};
    IMemBasis* m_home;
    CExtVarAllocator m_pieces;
};

}  // namespace RAVAZ
