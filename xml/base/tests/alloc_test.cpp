#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "test_support.h"

namespace xmlbase_test {
namespace {

bool isBlockPiece(const void* p) {
    return !CExtVarAloneImpl::IsAlone(p);
}

TEST(PieceAllocators, SmallRequestsComeFromBlocksLargerOnesStandAlone) {
    struct Case {
        std::size_t blockSize;
        std::size_t n;
        bool fromBlock;
    };
    const Case cases[] = {
        {CExtVarAllocator::kKeeperBlock, 1, true},     {CExtVarAllocator::kKeeperBlock, 3068, true},
        {CExtVarAllocator::kKeeperBlock, 3069, false}, {CExtVarAllocator::kListBlock, 4092, true},
        {CExtVarAllocator::kListBlock, 4093, false},
    };
    MemManager m(true);
    for (const Case& c : cases) {
        CExtVarAllocator a(&m, c.blockSize, nullptr);
        void* p = a.Alloc(c.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(isBlockPiece(p), c.fromBlock) << c.blockSize << "/" << c.n;
        std::memset(p, 0xAB, c.n);
        if (c.fromBlock) {
            EXPECT_EQ(CExtVarBlockImpl::FieldSize(p), CExtVarBlockImpl::FieldFor(c.n));
            EXPECT_EQ(CExtVarBlockImpl::GetOwnerBlock(p), a.GetCurrentBlock());
        }
        a.Free(p);
    }
}

TEST(PieceAllocators, ImpossibleSizesGiveNullWithoutTouchingTheBasis) {
    CountingBasis basis;
    MemManager m(true);
    m.basis = &basis;  // borrowed for the test; restored below
    {
        CExtVarAllocator a(&m, CExtVarAllocator::kKeeperBlock, nullptr);
        for (const std::size_t n : {SIZE_MAX, SIZE_MAX - 7, std::size_t{1} << 41}) {
            EXPECT_EQ(a.Alloc(n), nullptr) << n;
        }
        void* p = a.Alloc(10);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(a.Realloc(p, SIZE_MAX), nullptr);  // p stays as it was
        EXPECT_EQ(basis.allocs, 1);                  // one block, nothing more
        a.Free(p);
    }
    EXPECT_EQ(basis.live, 0);
    m.basis = g_pMemMngMalloc;

    EXPECT_EQ(CMemField::CreateObject(0x80000000ul), nullptr);
}

TEST(PieceAllocators, FieldSizesRoundTheHeaderIn) {
    struct Case {
        std::size_t n, field;
    };
    const Case cases[] = {{0, 8}, {1, 8}, {4, 8}, {5, 16}, {12, 16}, {13, 24}, {3068, 3072}};
    for (const Case& c : cases) EXPECT_EQ(CExtVarBlockImpl::FieldFor(c.n), c.field) << c.n;
}

TEST(PieceAllocators, BlockGoesWithItsLastPieceUnlessItIsCurrent) {
    CountingBasis basis;
    MemManager m(true);
    m.basis = &basis;  // borrowed for the test; restored below
    {
        CExtVarAllocator a(&m, CExtVarAllocator::kKeeperBlock, nullptr);
        void* first = a.Alloc(3000);
        CExtVarBlockImpl* firstBlock = a.GetCurrentBlock();
        EXPECT_EQ(basis.shares, 1);
        void* second = a.Alloc(3000);  // does not fit: a new current block
        EXPECT_NE(a.GetCurrentBlock(), firstBlock);
        EXPECT_EQ(basis.live, 2);
        a.Free(first);  // the only piece of a block that is no longer current
        EXPECT_EQ(basis.live, 1);
        EXPECT_EQ(basis.shares, 1);
        a.Free(second);  // the only piece of the current block
        EXPECT_EQ(basis.live, 1);
        EXPECT_EQ(a.GetCurrentBlock()->GetCount(), 1);
    }
    EXPECT_EQ(basis.live, 0);
    EXPECT_EQ(basis.shares, 0);
    m.basis = g_pMemMngMalloc;
}

TEST(PieceAllocators, SearchStopsAtTheRover) {
    // a, b, c fill a block but for 16 bytes; the request needs a and b joined.
    struct Order {
        bool aFirst;
        bool served;
    };
    for (const Order o : {Order{true, false}, Order{false, true}}) {
        CExtVarBlockImpl* blk = CExtVarBlockImpl::CreateBlock(1024, g_pMemMngMalloc, nullptr);
        ASSERT_NE(blk, nullptr);
        blk->AddRef();
        void* a = blk->Alloc(500);  // field 504
        void* b = blk->Alloc(492);  // field 496
        void* c = blk->Alloc(4);    // field 8; 16 bytes stay free
        ASSERT_TRUE(a && b && c);
        if (o.aFirst) {
            blk->Free(a);
            blk->Free(b);
            EXPECT_EQ(blk->GetRover(), b);
        } else {
            blk->Free(b);
            blk->Free(a);
            EXPECT_EQ(blk->GetRover(), a);
        }
        void* joined = blk->Alloc(996);  // field 1000 = 504 + 496
        EXPECT_EQ(joined != nullptr, o.served) << o.aFirst;
        if (joined) {
            EXPECT_EQ(joined, a);
            blk->Free(joined);
        }
        blk->Free(c);
        blk->Release();
    }
}

TEST(PieceAllocators, ReallocGrowsInPlaceOrMovesKeepingData) {
    CExtVarBlockImpl* blk = CExtVarBlockImpl::CreateBlock(512, g_pMemMngMalloc, nullptr);
    ASSERT_NE(blk, nullptr);
    blk->AddRef();
    auto* p = static_cast<char*>(blk->Alloc(20));
    std::memcpy(p, "0123456789abcdefghi", 20);
    EXPECT_EQ(blk->Realloc(p, 100), p);  // free space follows the last piece
    auto* q = static_cast<char*>(blk->Alloc(8));
    auto* moved = static_cast<char*>(blk->Realloc(p, 300));  // q is in the way
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, p);
    EXPECT_EQ(std::memcmp(moved, "0123456789abcdefghi", 20), 0);
    EXPECT_EQ(blk->Realloc(moved, 10), moved);     // shrinking never moves
    EXPECT_EQ(blk->Realloc(moved, 600), nullptr);  // beyond the block
    EXPECT_EQ(std::memcmp(moved, "0123456789", 10), 0);
    blk->Free(moved);
    blk->Free(q);
    blk->Release();

    MemManager m(true);
    CExtVarAllocator a(&m, CExtVarAllocator::kKeeperBlock, nullptr);
    auto* s = static_cast<char*>(a.Alloc(100));
    std::memcpy(s, "keep", 5);
    auto* big = static_cast<char*>(a.Realloc(s, 5000));  // block piece -> stand-alone
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(isBlockPiece(big));
    EXPECT_STREQ(big, "keep");
    EXPECT_EQ(a.Realloc(big, 0), nullptr);
}

TEST(MemoryManagers, DocumentManagerLivesWhileOneOfItsStringsDoes) {
    MemManagerWithKeeper* m = MemManagerWithKeeper::CreateObject();
    ASSERT_NE(m, nullptr);
    m->AddRef();
    CVovidString first(m->nameAlloc, u"first");
    CVovidString name(m->nameAlloc, u"survivor");
    CVovidString big(m->valueAlloc);
    big.resize(5000);
    // The holder, the block of the two names and the stand-alone piece.
    EXPECT_EQ(m->GetCount(), 3);
    m->Release();   // the document lets go; the strings keep it
    first.Clear();  // the block keeps its share while a piece is left in it
    EXPECT_EQ(text(name), u"survivor");
    big.Clear();
    name.Clear();  // the last piece: the manager goes (checked by the sanitizers)
}

TEST(MemoryManagers, WorkAllocatorIsReplacedAndReleased) {
    MemManager m(true);
    m.SetupAllocForWork();
    IMemBasis* first = m.workBasis;
    EXPECT_NE(first, g_pMemMngMalloc);
    first->AddRef();  // watch the first one
    m.SetupAllocForWork();
    EXPECT_NE(m.workBasis, first);
    EXPECT_EQ(first->Release(), 0u);  // the manager had dropped its share
    void* p = m.workBasis->Alloc(100);
    EXPECT_NE(p, nullptr);
    m.workBasis->Free(p);
    m.ClearAllocForWork();
    EXPECT_EQ(m.workBasis, g_pMemMngMalloc);  // a later parse still has one
}

TEST(MemoryManagers, ArenaPiecesAndBigPieces) {
    CMemField* f = CMemField::CreateObject(0x40000);
    ASSERT_NE(f, nullptr);
    f->AddRef();
    void* exact = f->Alloc(0x40000 - 8);  // a field of 0x40000 fills the first arena
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(CMemField::ArenaOf(exact), f->FirstArena());
    f->Free(exact);
    f->Release();

    f = CMemField::CreateObject(0x40000);
    f->AddRef();
    void* big = f->Alloc(0x40000 - 7);  // field 0x40008: above any arena
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(CMemField::ArenaOf(big), nullptr);
    std::memset(big, 1, 0x40000 - 7);
    big = f->Realloc(big, 0x50000);
    ASSERT_NE(big, nullptr);
    f->Free(big);

    // Fill the first arena, then a second; a third becomes current and the
    // second goes with its last piece.
    void* one = f->Alloc(0x20000);
    void* two = f->Alloc(0x20000);  // does not fit beside one: second arena
    CMemField::Arena* second = f->CurrentArena();
    EXPECT_NE(second, f->FirstArena());
    void* three = f->Alloc(0x30000);  // a third arena
    EXPECT_NE(f->CurrentArena(), second);
    EXPECT_EQ(CMemField::ArenaOf(two), second);
    EXPECT_EQ(CMemField::ArenaCount(second), 1);
    f->Free(two);  // frees the second arena (checked by the sanitizers)
    auto* grown = static_cast<char*>(f->Realloc(three, 0x30100));
    ASSERT_NE(grown, nullptr);
    f->Free(grown);
    f->Free(one);
    f->Release();
}

TEST(MemoryManagers, BufferAllocatorFillsAndReusesItsBuffer) {
    alignas(8) unsigned char buffer[256];
    CMemStack stack(buffer, sizeof buffer);
    EXPECT_EQ(CMemStack::AllocSize(8), 16u + 16u + 8u);
    void* a = stack.Alloc(100);
    void* b = stack.Alloc(100);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(stack.Alloc(100), nullptr);  // full
    std::memset(b, 7, 100);
    stack.Free(a);
    void* grown = stack.Realloc(b, 180);  // cannot grow over a: moves to it
    EXPECT_EQ(grown, nullptr);            // a alone is too small
    void* c = stack.Alloc(40);
    EXPECT_EQ(c, a);
    EXPECT_EQ(stack.Realloc(c, 8), c);
    CMemStack copy(stack);  // shares the buffer
    EXPECT_NE(copy.Alloc(32), nullptr);

    unsigned char tiny[8];
    CMemStack unusable(tiny, sizeof tiny);
    EXPECT_EQ(unusable.Alloc(1), nullptr);
}

// Mixed allocations, resizes and frees on one allocator: every live piece
// keeps its own bytes (a pattern of its number) and no two pieces overlap.
void churn(IMemMalloc& a, std::size_t maxSize, unsigned seed, int steps = 4000) {
    struct Piece {
        unsigned char* p = nullptr;
        std::size_t n = 0;
        unsigned char tag = 0;
    };
    std::vector<Piece> live(64);
    std::mt19937 rng(seed);
    auto fill = [](Piece& x) { std::memset(x.p, x.tag, x.n); };
    auto intact = [](const Piece& x) {
        for (std::size_t i = 0; i < x.n; ++i) {
            if (x.p[i] != x.tag) return false;
        }
        return true;
    };
    for (int step = 0; step < steps; ++step) {
        Piece& x = live[rng() % live.size()];
        const std::size_t n = 1 + rng() % maxSize;
        if (x.p == nullptr) {
            x.p = static_cast<unsigned char*>(a.Alloc(n));
            if (x.p == nullptr) continue;
            x.n = n;
            x.tag = static_cast<unsigned char>(step);
            fill(x);
        } else if (rng() % 3 == 0) {
            ASSERT_TRUE(intact(x)) << step;
            a.Free(x.p);
            x = Piece{};
        } else {
            ASSERT_TRUE(intact(x)) << step;
            auto* q = static_cast<unsigned char*>(a.Realloc(x.p, n));
            if (q == nullptr) continue;  // the piece stays as it was
            x.p = q;
            x.n = n < x.n ? n : x.n;
            ASSERT_TRUE(intact(x)) << step;
            x.n = n;
            x.tag = static_cast<unsigned char>(step);
            fill(x);
        }
    }
    for (Piece& x : live) {
        if (x.p == nullptr) continue;
        EXPECT_TRUE(intact(x));
        a.Free(x.p);
    }
}

TEST(PieceAllocators, PiecesKeepTheirBytesUnderMixedUse) {
    MemManager m(true);
    {
        CExtVarAllocator keeper(&m, CExtVarAllocator::kKeeperBlock, nullptr);
        churn(keeper, 400, 1);
        churn(keeper, 5000, 2);  // block pieces and stand-alone pieces mixed
    }
    CMemField* field = CMemField::CreateObject(0x8000);
    ASSERT_NE(field, nullptr);
    field->AddRef();
    churn(*field, 3000, 3);
    churn(*field, 0x50000, 4, 400);  // arena pieces and big pieces mixed
    field->Release();

    alignas(8) static unsigned char buffer[0x4000];
    CMemStack stack(buffer, sizeof buffer);
    churn(stack, 600, 5);
}

// A document manager's raw allocator (its page pool): pieces on all sides of
// the largest pooled size and of the mapped size, freed pieces reused, chunks used up and replaced,
// and two threads at once (a load builds on a worker thread).
TEST(MemoryManagers, DocumentBlocksKeepTheirBytesUnderMixedUse) {
    MemManagerWithKeeper* m = MemManagerWithKeeper::CreateObject();
    ASSERT_NE(m, nullptr);
    m->AddRef();
    IMemBasis& basis = *m->basis;
    for (const std::size_t n : {1, 15, 16, 17, 2336, 4096, 16368, 16369, 100000}) {
        void* p = basis.Alloc(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
        std::memset(p, 0x5A, n);
        basis.Free(p);
    }
    churn(basis, 3000, 11);
    churn(basis, 40000, 12);  // pooled pieces and heap pieces mixed
    churn(basis, 0x60000, 15, 600);  // and mapped pieces, grown and shrunk across the kinds

    // Twenty megabytes of document blocks: every chunk size, then all of it
    // freed and taken again from the free lists.
    std::vector<unsigned char*> blocks;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6000; ++i) {
            const std::size_t n = 2336 + 16 * static_cast<std::size_t>(i % 120);
            auto* p = static_cast<unsigned char*>(basis.Alloc(n));
            ASSERT_NE(p, nullptr);
            std::memset(p, i & 0xFF, n);
            blocks.push_back(p);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::size_t n = 2336 + 16 * (i % 120);
            ASSERT_EQ(blocks[i][0], static_cast<unsigned char>(i & 0xFF)) << i;
            ASSERT_EQ(blocks[i][n - 1], static_cast<unsigned char>(i & 0xFF)) << i;
            basis.Free(blocks[i]);
        }
        blocks.clear();
    }

    std::thread worker([&basis] { churn(basis, 6000, 13, 20000); });
    churn(basis, 6000, 14, 20000);
    worker.join();
    m->Release();
}

// The default string heap is one pool for the whole process: strings of every size
// (pooled, heap and mapped pieces) made, grown and freed by two threads at once.
TEST(DefaultAllocators, StringHeapKeepsItsBytesAcrossThreads) {
    IMemString& heap = *g_pETC_MemMngMalloc;
    std::thread worker([&heap] { churn(heap, 0x30000, 21, 3000); });
    churn(heap, 0x30000, 22, 3000);
    worker.join();
    churn(heap, 64, 23);  // many small strings, freed blocks taken again
}

TEST(DefaultAllocators, CountNothingAndAnswerTheRestSlots) {
    EXPECT_EQ(g_pMemMngMalloc->AddRef(), 1u);
    EXPECT_EQ(g_pETC_MemMngMalloc->Release(), 1u);
    EXPECT_EQ(g_pDTD_MemMngMalloc, g_pSAX_MemMngMalloc);
    void* out = &out;
    EXPECT_EQ(g_pMemMngMalloc->QueryInterface(MemIid{}, &out), kMemNoInterface);
    EXPECT_EQ(g_pMemMngMalloc->GetSize(nullptr), 0u);
    EXPECT_EQ(g_pMemMngMalloc->DidAlloc(nullptr), -1);
    void* p = g_pMemMngMalloc->Realloc(nullptr, 10);
    EXPECT_EQ(g_pMemMngMalloc->Realloc(p, 0), nullptr);
}

}  // namespace
}  // namespace xmlbase_test
