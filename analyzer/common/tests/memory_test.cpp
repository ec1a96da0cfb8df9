/*
 * Checks the analyzer's memory layer and the small containers and lookups built on it. The
 * allocator tests pin exact sizes and addresses, and the long random run replays each step in a
 * second, simpler model and compares where pieces land. Tests of pools, text buffers, name tables
 * and value nodes first install a local allocator with SetCurrentAllocator and end by setting it
 * back to null, because that setting outlives the test body while the allocator does not. The
 * remaining tests cover number classification, global memory blocks and word tables built at
 * compile time.
 */
#include "analyzer/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "analyzer/host.h"
#include "analyzer/wordindex.h"
#include "platform/globalmem.h"

using namespace ana;

// A piece is the request plus an 8-byte header, rounded up to a multiple of 8 and at least 16: 1 +
// 8 = 9 gives 16, 9 + 8 = 17 gives 24, and 4060 + 8 = 4068 gives 4072. A zero request and a second
// argument of 6 both give null.
TEST(AreaAllocator, PieceSizesAndRefusals) {
    AreaAllocator a;
    EXPECT_EQ(a.Alloc(0, 0), nullptr);
    EXPECT_EQ(a.Alloc(8, 6), nullptr);
    struct {
        size_t request;
        uint32_t piece;
    } cases[] = {{1, 16}, {8, 16}, {9, 24}, {4060, 4072}, {4000, 4008}};
    for (auto c : cases) EXPECT_EQ(AreaAllocator::PieceSize(c.request), c.piece) << c.request;
}

// The sizes sit on either side of the step to a larger block. A 4072-byte piece with a 16-byte
// block header would take 4088 bytes, yet 8192 is expected rather than 4096; a piece of 61416
// likewise moves from 61440 to 122880. The requests 4060 and 4000 make pieces of 4072 and 4008, so
// the real blocks must agree with NewBlockSize.
TEST(AreaAllocator, BlockSizesOfBothPolicies) {
    AreaAllocator large(BlockPolicy::Large), small(BlockPolicy::Small);
    EXPECT_EQ(large.NewBlockSize(16), 61440u);
    EXPECT_EQ(large.NewBlockSize(61416), 122880u);
    EXPECT_EQ(small.NewBlockSize(4072), 8192u);
    EXPECT_EQ(small.NewBlockSize(4008), 4096u);
    void* p = small.Alloc(4060, 0);
    EXPECT_EQ(small.BlockSizeOf(p, 0), 8192u);
    void* q = small.Alloc(4000, 1);
    EXPECT_EQ(small.BlockSizeOf(q, 1), 4096u);
}

TEST(AreaAllocator, LargePieceGetsOwnBlockAndFreeingReturnsIt) {
    AreaAllocator a;
    void* big = a.Alloc(70000, 0);
    ASSERT_NE(big, nullptr);
    EXPECT_GE(a.BlockSizeOf(big, 0), 122880u);
    EXPECT_EQ(a.BlockCount(0), 1);
    a.Free(big);
    EXPECT_EQ(a.BlockCount(0), 0);
}

TEST(AreaAllocator, FreeingAllPiecesInAnyOrderReturnsTheBlock) {
    AreaAllocator a;
    std::vector<void*> ps;
    for (int i = 0; i < 50; ++i) {
        ps.push_back(a.Alloc(size_t(8 + i * 3), 2));
        // Filling the whole request would overwrite the next piece's header if a piece were
        // smaller than asked for, and the frees below would then go wrong.
        std::memset(ps.back(), 0xAB, size_t(8 + i * 3));
    }
    EXPECT_EQ(a.BlockCount(2), 1);
    // Freeing the even pieces first leaves them apart, with used pieces between them; each odd
    // piece then has to join free neighbours on both sides before the block can count as wholly
    // free.
    for (size_t i = 0; i < ps.size(); i += 2) a.Free(ps[i]);
    for (size_t i = 1; i < ps.size(); i += 2) a.Free(ps[i]);
    EXPECT_EQ(a.BlockCount(2), 0);
}

TEST(AreaAllocator, FreedPieceIsReusedAndForeignPointerIgnored) {
    AreaAllocator a;
    // Holds the block: with p as its only piece, freeing p would give the whole block back and
    // leave nothing to reuse.
    void* keep = a.Alloc(32, 0);
    void* p = a.Alloc(32, 0);
    a.Free(p);
    EXPECT_EQ(a.Alloc(24, 0), p);  // 32-byte piece is 8 larger than 24+8: handed whole
    int local = 0;
    a.Free(&local);
    // The piece was allocated under 0, so freeing it under 3 is refused with 0.
    EXPECT_EQ(a.FreePiece(keep, 3), 0);
}

// A piece released a second time is refused, whichever free neighbour it
// merged with, and what is handed out afterwards never overlaps.
TEST(AreaAllocator, APieceFreedTwiceIsRefused) {
    const struct {
        const char* name;
        std::vector<int> order;  // pieces freed, in order; the last is freed again
    } cases[] = {
        {"merged into the piece before it", {0, 1}},
        {"merged with the piece after it", {1, 0}},
        {"between two free pieces", {0, 2, 1}},
        {"alone", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AreaAllocator a;
        void* p[4];
        for (auto& q : p) q = a.Alloc(32, 0);  // the fourth keeps the block
        for (int i : c.order) EXPECT_EQ(a.FreePiece(p[i], 0), 1);
        EXPECT_EQ(a.FreePiece(p[c.order.back()], 0), 0);
        // Each freed piece is 32 + 8 = 40 bytes, so two merged ones make 80, exactly what a
        // request of 72 needs. A piece listed as free twice could be handed out again inside that
        // range, which the overlap check would show.
        auto* q1 = static_cast<unsigned char*>(a.AllocRaw(72, 0));
        auto* q2 = static_cast<unsigned char*>(a.AllocRaw(32, 0));
        ASSERT_NE(q1, nullptr);
        ASSERT_NE(q2, nullptr);
        EXPECT_TRUE(q2 + 32 <= q1 || q1 + 72 <= q2)
            << static_cast<void*>(q1) << " " << static_cast<void*>(q2);
    }
}

// A model of the allocator's placement: blocks newest first, in each the
// first free piece (in address order) that is large enough; a piece at most
// 8 bytes larger than needed is handed whole; freed pieces merge with their
// neighbours and a block that is wholly free goes.
class PlacementModel {
  public:
    // Keeps a reference, so the allocator must outlive the model. SearchLimit and NewBlockSize are
    // taken from it, which means this model checks placement and not those two values.
    explicit PlacementModel(const AreaAllocator& a) : a_(a) {}

    // Where the next piece of `size` bytes goes; 0 for a new block.
    uintptr_t Predict(size_t size) const {
        const uint32_t s = AreaAllocator::PieceSize(size);
        // Requests above the limit skip the search and go straight to a new block.
        if (s > a_.SearchLimit()) return 0;
        for (const Block& b : chain_)
            for (auto [off, psize] : b.free)
                if (psize >= s) return b.mem + off + 8;
        return 0;
    }
    // Follows the address really returned, not the prediction, since the address of a new block
    // can't be known beforehand. An address outside the known blocks is taken as the first piece
    // of a new one.
    void Allocated(void* p, size_t size) {
        const uint32_t s = AreaAllocator::PieceSize(size);
        const auto at = reinterpret_cast<uintptr_t>(p);
        for (Block& b : chain_) {
            if (at <= b.mem || at >= b.mem + b.size) continue;
            const uint32_t off = static_cast<uint32_t>(at - 8 - b.mem);
            // Throws if the allocator used a place in a known block that the model does not hold
            // as the start of a free piece.
            const uint32_t psize = b.free.at(off);
            b.free.erase(off);
            // A remainder of 8 bytes is below the smallest piece of 16, so it stays with the
            // piece: for s = 40, a free piece of 48 goes whole, while one of 56 leaves 16 at off +
            // 40.
            handed_[at] = psize <= s + 8 ? psize : s;
            if (psize > s + 8) b.free[off + s] = psize - s;
            return;
        }
        // The first address lies 24 bytes into the block: 16 for the block header and 8 for the
        // piece header. With s = 16 in a 4096-byte block, the free rest starts at offset 32 and
        // has 4064 bytes.
        Block b{at - 24, a_.NewBlockSize(s), {}};
        if (s + 16 < b.size) b.free[16 + s] = b.size - 16 - s;
        handed_[at] = s;
        chain_.insert(chain_.begin(), b);
    }
    void Freed(void* p) {
        const auto at = reinterpret_cast<uintptr_t>(p);
        for (auto b = chain_.begin(); b != chain_.end(); ++b) {
            if (at <= b->mem || at >= b->mem + b->size) continue;
            // Uses the size handed out, which may be 8 more than the request needed; with the
            // smaller size the piece would not touch its next neighbour and the merge would be
            // missed.
            auto it = b->free.emplace(static_cast<uint32_t>(at - 8 - b->mem), handed_.at(at)).first;
            handed_.erase(at);
            // The following piece is merged first, so that the step below passes the joined size
            // on to the piece before. With free pieces of 40 at offsets 16 and 96, freeing the 40
            // at 56 gives 80 there, then 120 at 16.
            if (auto n = std::next(it); n != b->free.end() && it->first + it->second == n->first) {
                it->second += n->second;
                b->free.erase(n);
            }
            if (it != b->free.begin()) {
                auto before = std::prev(it);
                if (before->first + before->second == it->first) {
                    before->second += it->second;
                    b->free.erase(it);
                }
            }
            // Only the 16-byte block header is not free, so the block goes. This invalidates b,
            // hence the return right after.
            if (b->free.size() == 1 && b->free.begin()->second == b->size - 16) chain_.erase(b);
            return;
        }
    }

  private:
    struct Block {
        uintptr_t mem;
        uint32_t size;
        // Ordered by offset, which gives first fit in address order and makes map neighbours the
        // only candidates for merging.
        std::map<uint32_t, uint32_t> free;  // offset -> size
    };
    const AreaAllocator& a_;
    std::vector<Block> chain_;
    // Piece size, header included, by the address given to the caller.
    std::map<uintptr_t, uint32_t> handed_;
};

// Long runs of mixed requests and frees (small pieces left in front of a
// block's large remainder, as the passes leave them) go where first fit
// puts them, under both block policies.
TEST(AreaAllocator, PlacementIsFirstFitOverLongMixedRuns) {
    for (BlockPolicy policy : {BlockPolicy::Small, BlockPolicy::Large}) {
        SCOPED_TRACE(policy == BlockPolicy::Small ? "small blocks" : "large blocks");
        AreaAllocator a(policy);
        PlacementModel model(a);
        // The fixed seed repeats the same requests on each run, so a failing step number can be
        // reproduced.
        std::mt19937 random(7);
        std::vector<void*> live;
        for (int step = 0; step < 40000; ++step) {
            const unsigned r = random() % 100;
            if (r < 40 && !live.empty()) {
                const size_t i = random() % live.size();
                a.Free(live[i]);
                model.Freed(live[i]);
                live[i] = live.back();
                live.pop_back();
                continue;
            }
            const size_t size = r < 90 ? 1 + random() % 72 : 1 + random() % 3000;
            // Asked before the allocation, because Predict reads the allocator's current
            // SearchLimit.
            const uintptr_t expected = model.Predict(size);
            void* p = a.AllocRaw(size, 0);
            ASSERT_NE(p, nullptr);
            if (expected) {
                ASSERT_EQ(reinterpret_cast<uintptr_t>(p), expected) << "step " << step;
            }
            model.Allocated(p, size);
            live.push_back(p);
        }
    }
}

TEST(ElementPool, AddressesStayAcrossChunks) {
    AreaAllocator a;
    SetCurrentAllocator(&a);
    ElementPool* pool = PoolCreate(8);
    void* first = PoolAppend(pool);
    // Makes 401 elements, indexes 0 to 400. The last one opens the second chunk, so a chunk holds
    // 400 elements of 8 bytes, and the first address must not have moved.
    for (int i = 1; i <= 400; ++i) PoolAppend(pool);
    EXPECT_EQ(PoolAt(pool, 0), first);
    EXPECT_EQ(PoolAt(pool, 400), static_cast<void*>(pool->chunks[1]));
    EXPECT_EQ(PoolAt(pool, 402), nullptr);
    SetCurrentAllocator(nullptr);
}

TEST(TextBuffer, OperationsAndFreeList) {
    AreaAllocator a;
    SetCurrentAllocator(&a);
    TextResetPool(60);
    TextBuffer* b = TextNewFrom("{ Pic X(10)");
    EXPECT_EQ(TextFind(b, "Pic"), 2);
    EXPECT_EQ(TextFind(b, "a much longer text than the buffer holds"), -1);
    for (int i = 0; i < 200; ++i) TextAppendChar(b, 'x');
    // The 11 characters of the initial text plus 200 appended ones.
    EXPECT_EQ(TextLength(b), 211);
    TextDeleteFront(b, 2);
    EXPECT_EQ(std::string(TextData(b)).substr(0, 3), "Pic");
    TextAssign(b, "AB   ");
    TextTrimRight(b);
    EXPECT_STREQ(TextData(b), "AB");
    TextRelease(b);
    EXPECT_EQ(TextNew(), b);  // recycled
    TextRelease(b);
    // The buffer is already on the free list here; a second release has to throw, or two later
    // TextNew calls could share one buffer.
    EXPECT_THROW(TextRelease(b), AnalyzerFatalError);
    SetCurrentAllocator(nullptr);
}

// Kind 0 is an integer, 1 a number with a decimal point or exponent, 2 anything else. Text after a
// space is not looked at, so "12 X" gives 12; blanks alone count as the integer 0, but an empty
// string is kind 2.
TEST(ClassifyNumber, Table) {
    struct {
        const char* text;
        int kind;
        long value;
    } cases[] = {{"123", 0, 123},
                 {"-7", 0, -7},
                 {"+5", 0, 5},
                 {"  ", 0, 0},
                 {"1.5", 1, 0},
                 {".5", 1, 0},
                 {"1.5E+10", 1, 0},
                 {"1.5E1X", 2, 0},
                 {"12A", 2, 0},
                 {"ABC", 2, 0},
                 {"", 2, 0},
                 {"12 X", 0, 12},
                 // Beyond 64 bits: still integers, saturated at the limit of the sign.
                 {"9223372036854775807", 0, LONG_MAX},
                 {"9223372036854775808", 0, LONG_MAX},
                 {"12345678901234567890", 0, LONG_MAX},
                 {"-9223372036854775808", 0, LONG_MIN},
                 {"-99999999999999999999999999999999", 0, LONG_MIN},
                 {"123456789012345678901234567890.5", 1, 0},
                 {"123456789012345678901234567890X", 2, 0}};
    for (auto c : cases) {
        // No case expects -999, so a value left unwritten for an integer shows up as a mismatch.
        long v = -999;
        EXPECT_EQ(ClassifyNumber(c.text, &v), c.kind) << c.text;
        if (c.kind == 0) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(NameTable, InsertFindAndDuplicates) {
    AreaAllocator a;
    SetCurrentAllocator(&a);
    EXPECT_EQ(HashName(""), 0);
    // Bytes above 0x7F are negative where char is signed; the hash must still not come out
    // negative.
    EXPECT_GE(HashName("\xff\xfe\x80 LONG NAME WITH MANY BYTES"), 0);
    ElementPool* pool = PoolCreate(sizeof(NameEntry));
    NameTable* t = NameTableCreate(3);
    const char* names[] = {"COPY", "REPLACE", "PIC", "PICTURE", "END"};
    for (int i = 0; i < 5; ++i) NameTableInsert(t, NameEntryNew(pool, names[i], i + 1));
    // "PIC" is already there with value 3. The insert returns the existing node and drops the 99,
    // yet still counts, which makes 6 inserts for 5 names.
    NameNode* dup = NameTableInsert(t, NameEntryNew(pool, "PIC", 99));
    EXPECT_EQ(dup->entry->value, 3);
    EXPECT_EQ(t->inserts, 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NameTableFind(t, names[i])->value, i + 1);
    EXPECT_EQ(NameTableFind(t, "pic"), nullptr);
    SetCurrentAllocator(nullptr);
}

TEST(ValueNode, TagCheck) {
    AreaAllocator a;
    SetCurrentAllocator(&a);
    ValueNode* n = MakeValueNode(5, nullptr, 2);
    EXPECT_EQ(n->tag, kValueNodeTag);
    // Zero-filled, so its tag is not kValueNodeTag and freeing it must throw.
    ValueNode bogus{};
    EXPECT_THROW(FreeValueNode(&bogus), AnalyzerFatalError);
    FreeValueNode(n);
    SetCurrentAllocator(nullptr);
}

TEST(GlobalBlocks, LockedZeroFilledAndFreedByAddress) {
    auto* p = static_cast<unsigned char*>(GlobalBlockAlloc(12));
    ASSERT_NE(p, nullptr);
    plat::HGlobal h = plat::global_handle(p);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(plat::global_lock_count(h), 1u);
    EXPECT_EQ(plat::global_size(h), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p[i], 0);
    GlobalBlockFree(p);
    EXPECT_EQ(plat::global_handle(p), nullptr);
    int local = 0;
    GlobalBlockFree(&local);  // not a global block: nothing happens
    GlobalBlockFree(nullptr);
    // Makes the next allocation fail; the setting is global and is put back to 0 below so that
    // later allocations are not affected.
    plat::global_fail_allocation(1);
    EXPECT_EQ(GlobalBlockAlloc(8), nullptr);
    plat::global_fail_allocation(0);
}

// Word tables made by constexpr code: a small table forces shared slots.
TEST(WordIndex, FindsEveryWordAndKeepsTheFirstOfEqualWords) {
    static constexpr const char* kWords[] = {"MOVE", "ADD", "COPY", "ADD", "BY", "TO", ""};
    constexpr size_t kCount = sizeof kWords / sizeof kWords[0];
    // Being constexpr, the table is built by the compiler. It stores slot numbers only, so
    // building and searching both need the callback that returns word i.
    constexpr auto slots = MakeWordSlots<16>(kCount, [](size_t i) { return kWords[i]; });
    auto find = [&](std::string_view w) {
        return FindWordSlot(slots.data(), slots.size(), w, [](size_t i) { return kWords[i]; });
    };
    // "ADD" stands at 1 and 3 and must be found at 1. "MOV" and "MOVES" check that a prefix or an
    // extension of a word does not match, "move" that case counts.
    struct {
        const char* word;
        int32_t index;
    } cases[] = {{"MOVE", 0}, {"ADD", 1},  {"COPY", 2},   {"BY", 4},    {"TO", 5},
                 {"", 6},     {"MOV", -1}, {"MOVES", -1}, {"move", -1}, {"REPLACE", -1}};
    for (auto c : cases) EXPECT_EQ(find(c.word), c.index) << c.word;
    // Every word is in a slot of its own, whatever slot it hashed to.
    EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](int16_t s) { return s != 0; }), 6);
}
