// Per-parse storage of the document parse-event handlers (see xmltree/handlerstore.h).
#include "xmltree/handlerstore.h"

#include <new>

namespace RAVAZ {

void CWynIntArray::addElement(IMemKeeper* keeper, int value) {
    if (m_size >= m_capacity) {
        std::uint32_t capacity = m_capacity + 8;
        // The result goes into a local first, so a failed growth throws with the array and its
        // capacity unchanged. Room is added 8 values at a time.
        void* grown = keeper->Realloc(m_data, capacity * sizeof(std::int32_t));
        if (!grown) throw CQnDOMException(0x1102);
        m_data = static_cast<std::int32_t*>(grown);
        m_capacity = capacity;
    }
    m_data[m_size++] = value;
}

// The keeper must be the one that grew the array, since the memory goes back to it.
void CWynIntArray::Clear(IMemKeeper* keeper) noexcept {
    keeper->Free(m_data);
    m_data = nullptr;
}

CWynXmlDocParserList::~CWynXmlDocParserList() {
    delete[] m_data;
}

void CWynXmlDocParserList::addElement(const Parser& parser) {
    if (m_size >= m_capacity) {
        std::uint32_t capacity = m_capacity + 10;
        Parser* grown = new (std::nothrow) Parser[capacity];
        if (!grown) throw CQnDOMException(0x1102);
        // Elements are copied by assignment before the old array is deleted, as Parser objects
        // can't just be moved as bytes.
        for (std::uint32_t i = 0; i < m_size; ++i) grown[i] = m_data[i];
        delete[] m_data;
        m_data = grown;
        m_capacity = capacity;
    }
    m_data[m_size++] = parser;
}

// ---------------------------------------------------------------- text-piece cells

CWynTextPiece* CWynTextPieceBlock::TakeCell(CWynTextPieceBlock*& current, IMemBasis* allocator) {
    // The count is one for each cell in use plus one while the block is current. With 3 cells out
    // it is 4; when another block takes over it drops to 3, and the last ReleaseCell frees the
    // block.
    if (!current || current->m_used.getEmpty() < 0) {
        void* memory = allocator->Alloc(sizeof(CWynTextPieceBlock));
        if (!memory) throw CQnDOMException(0x1102);
        auto* block = new (memory) CWynTextPieceBlock();
        // The block holds its allocator until Release has returned the memory to it.
        allocator->AddRef();
        block->m_allocator = allocator;
        block->m_count = 1;  // as the current block
        if (current) current->Release();
        current = block;
    }
    int i = current->m_used.getEmpty();
    current->m_used.set(i, true);
    ++current->m_count;
    CWynTextPiece* cell = &current->m_cells[i];
    cell->index = static_cast<std::uint32_t>(i);
    cell->chars = nullptr;
    cell->count = 0;
    cell->next = nullptr;
    return cell;
}

CWynTextPieceBlock* CWynTextPieceBlock::BlockOf(CWynTextPiece* cell) noexcept {
    // The index stored in the cell leads back to the first cell: for index 3, three cells back,
    // then the offset of m_cells. Users of a cell must leave index alone.
    auto* first = cell - cell->index;
    return reinterpret_cast<CWynTextPieceBlock*>(reinterpret_cast<char*>(first) -
                                                 offsetof(CWynTextPieceBlock, m_cells));
}

void CWynTextPieceBlock::ReleaseCell(CWynTextPiece* cell) noexcept {
    CWynTextPieceBlock* block = BlockOf(cell);
    block->m_used.set(static_cast<int>(cell->index), false);
    block->Release();
}

void CWynTextPieceBlock::Release() noexcept {
    if (--m_count != 0) return;
    // The allocator is copied out because the member is gone once the destructor has run. Its
    // reference is given up last, after it has freed the block.
    IMemBasis* allocator = m_allocator;
    this->~CWynTextPieceBlock();
    allocator->Free(this);
    allocator->Release();
}

// ---------------------------------------------------------------- memory keeper

CWynHandlerKeeper::CWynHandlerKeeper(IMemBasis* const* workSlot, std::size_t blockSize) noexcept
    : m_slot(workSlot), m_home(m_view.basis), m_pieces(&m_view, blockSize, nullptr) {}

CWynHandlerKeeper::~CWynHandlerKeeper() {
    follow();
    m_pieces.DropCurrentBlock();
    // The view returns to the basis it had at construction, but only after the current block has
    // been dropped.
    m_view.basis = m_home;
}

std::int32_t CWynHandlerKeeper::QueryInterface(const MemIid&, void** out) {
    if (out) *out = nullptr;
    return kMemNoInterface;
}

void* CWynHandlerKeeper::Alloc(std::size_t size) {
    follow();
    return m_pieces.Alloc(size);
}

void* CWynHandlerKeeper::Realloc(void* p, std::size_t size) {
    follow();
    return m_pieces.Realloc(p, size);
}

void CWynHandlerKeeper::Free(void* p) {
    m_pieces.Free(p);
}

}  // namespace RAVAZ
