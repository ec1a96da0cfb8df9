// Per-parse storage of the document handlers: integer arrays, the parser stack, text-piece
// cells and the memory keeper that follows the work allocator.
#include "xmltree/handlerstore.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "test_support.h"

namespace domtest {
namespace {

// A raw allocator over the C heap that counts what it hands out and takes back.
class CountingBasis : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void** out) override {
        if (out) *out = nullptr;
        return kMemNoInterface;
    }
    // Shares start at zero and the object never deletes itself, so a final zero means that every
    // reference taken was given back.
    std::uint32_t AddRef() override { return ++shares; }
    std::uint32_t Release() override { return --shares; }
    void* Alloc(std::size_t n) override {
        ++allocs;
        return std::malloc(n);
    }
    // A null pointer makes this a new allocation and is counted as one. Resizing an existing piece
    // is not counted, because it will be freed once.
    void* Realloc(void* p, std::size_t n) override {
        if (!p) ++allocs;
        return std::realloc(p, n);
    }
    // Freeing null is allowed and not counted, so allocs and frees stay comparable.
    void Free(void* p) override {
        if (p) ++frees;
        std::free(p);
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
    int allocs = 0, frees = 0;
    std::uint32_t shares = 0;
};

class NullParser : public CWynXmlDocParser {
  public:
    void Parse() override {}
    void StopParse() override {}
};

TEST(HandlerStore, IntArrayGrowsByEightAndKeepsItsValues) {
    CountingBasis basis;
    // The keeper gets the address of this pointer and not the allocator itself.
    IMemBasis* slot = &basis;
    CWynHandlerKeeper keeper(&slot, CWynHandlerKeeper::kIntBlock);
    CWynIntArray a;
    for (int i = 0; i < 8; ++i) a.addElement(&keeper, i * 10);
    EXPECT_EQ(a.capacity(), 8u);
    // The ninth value no longer fits in eight places, so the array grows to sixteen and must carry
    // the old values over.
    a.addElement(&keeper, 80);
    EXPECT_EQ(a.capacity(), 16u);
    ASSERT_EQ(a.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a.elementAt(i), i * 10);
    EXPECT_EQ(a.removeLast(), 80);
    EXPECT_EQ(a.lastElement(), 70);
    a.removeAllElements();
    EXPECT_EQ(a.size(), 0u);
    a.Clear(&keeper);
    a.init();
    // The keeper holds on to its current block; it has to let go before the counts can match.
    keeper.DropCurrentBlock();
    EXPECT_EQ(basis.allocs, basis.frees);
}

TEST(HandlerStore, ParserListGrowthKeepsEveryParserAlive) {
    std::vector<CAdminObject<CWynXmlDocParser>> parsers;
    for (int i = 0; i < 11; ++i) parsers.emplace_back(new NullParser());
    {
        CWynXmlDocParserList list;
        for (auto& p : parsers) list.addElement(p);
        EXPECT_EQ(list.capacity(), 20u);
        // One reference is held by the vector and one by the list, also for the parsers that were
        // moved when the list grew.
        for (auto& p : parsers) EXPECT_EQ(p->GetCount(), 2u);
        EXPECT_TRUE(list.elementAt(3) == parsers[3]);
        {
            CAdminObject<CWynXmlDocParser> top = list.removeLast();
            EXPECT_TRUE(top == parsers[10]);
            // The three are the vector, the vacated slot and top. The slot's share ends with the
            // list, which is why all counts are back to one at the end.
            EXPECT_EQ(parsers[10]->GetCount(), 3u);  // the slot keeps its reference
        }
        EXPECT_EQ(list.size(), 10u);
        EXPECT_TRUE(list.lastElement() == parsers[9]);
    }
    for (auto& p : parsers) EXPECT_EQ(p->GetCount(), 1u);
}

TEST(HandlerStore, TextPieceBlocksComeThirtyTwoCellsAtATime) {
    CountingBasis basis;
    CWynTextPieceBlock* current = nullptr;
    std::vector<CWynTextPiece*> cells;
    for (int i = 0; i < 32; ++i) cells.push_back(CWynTextPieceBlock::TakeCell(current, &basis));
    CWynTextPieceBlock* first = current;
    EXPECT_EQ(basis.allocs, 1);
    // One reference for each of the 32 cells and one for being the current block.
    EXPECT_EQ(first->GetCount(), 33u);
    cells.push_back(CWynTextPieceBlock::TakeCell(current, &basis));  // the 33rd
    EXPECT_EQ(basis.allocs, 2);
    EXPECT_NE(current, first);
    EXPECT_EQ(first->GetCount(), 32u);  // no longer current
    EXPECT_EQ(CWynTextPieceBlock::BlockOf(cells[5]), first);
    for (int i = 0; i < 32; ++i) CWynTextPieceBlock::ReleaseCell(cells[i]);
    EXPECT_EQ(basis.frees, 1);  // the first block went with its last cell
    CWynTextPieceBlock::ReleaseCell(cells[32]);
    // The second block has no cells left, but current still counts as a reference and must be
    // released by hand.
    current->Release();
    EXPECT_EQ(basis.frees, 2);
    EXPECT_EQ(basis.shares, 0u);
}

TEST(HandlerStore, KeeperServesSmallPiecesFromSharedBlocksOfTheCurrentWorkAllocator) {
    CountingBasis first, second;
    IMemBasis* slot = &first;
    CWynHandlerKeeper keeper(&slot, CWynHandlerKeeper::kIntBlock);
    // (size + 11) & ~7 above the block size: a stand-alone piece.
    void* shared = keeper.Alloc(252);
    void* alone = keeper.Alloc(253);
    EXPECT_FALSE(CExtVarAloneImpl::IsAlone(shared));
    EXPECT_TRUE(CExtVarAloneImpl::IsAlone(alone));
    keeper.Free(alone);
    keeper.Free(shared);

    void* small = keeper.Alloc(16);
    // Sixteen bytes are the fifteen characters and the closing zero.
    std::memcpy(small, "0123456789abcde", 16);
    // Growing to 400 bytes turns a shared piece into a stand-alone one, so the content has to be
    // copied.
    void* moved = keeper.Realloc(small, 400);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(CExtVarAloneImpl::IsAlone(moved));
    EXPECT_EQ(std::memcmp(moved, "0123456789abcde", 16), 0);
    EXPECT_EQ(keeper.Realloc(moved, 0), nullptr);

    // An allocator installed in the slot later serves the next block.
    keeper.DropCurrentBlock();
    slot = &second;
    void* later = keeper.Alloc(8);
    EXPECT_EQ(second.allocs, 1);
    keeper.Free(later);
    keeper.DropCurrentBlock();
    // Pieces go back to the allocator they came from, even though the slot was changed in between.
    EXPECT_EQ(first.allocs, first.frees);
    EXPECT_EQ(second.allocs, second.frees);
}

}  // namespace
}  // namespace domtest
