// Node storage: 32-slot blocks per kind, namespace records, the
// variable-size allocator, node lists and child arrays.
#include <cstdlib>

#include "test_support.h"

namespace domtest {
namespace {

// The C heap with counts of what was taken and given back.
class CountingAllocator final : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    void* Alloc(std::size_t n) override {
        ++allocs;
        return std::malloc(n);
    }
    void* Realloc(void* p, std::size_t n) override { return std::realloc(p, n); }
    void Free(void* p) override {
        if (p) ++frees;
        std::free(p);
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

    int allocs = 0;
    int frees = 0;
    int refs = 0;
};

class StorageTest : public DocTest {
  public:
    // Routes the document's new blocks to `to` (the old allocator's share is
    // kept by the test).
    IMemBasis* route(IMemBasis* to) {
        IMemBasis*& slot = doc->storage().manager()->basis;
        IMemBasis* old = slot;
        to->AddRef();
        slot = to;
        return old;
    }
    void restore(IMemBasis* old) {
        IMemBasis*& slot = doc->storage().manager()->basis;
        slot->Release();
        slot = old;
    }

    // Outlive the document, whose blocks hold them.
    CountingAllocator counting, a, b;
};

TEST_F(StorageTest, BlocksOf32PerKind) {
    IMemBasis* old = route(&counting);
    std::vector<Node> elements;
    elements.push_back(elem(u"e"));
    CWynNodeBlock* first = doc->storage().currentBlock(PoolKind::Element);
    EXPECT_EQ(counting.allocs, 1);
    for (int i = 1; i < 32; ++i) elements.push_back(elem(u"e"));
    EXPECT_EQ(doc->storage().currentBlock(PoolKind::Element), first);
    EXPECT_EQ(first->useCount, 33);  // 32 slots and the pool's own count
    elements.push_back(elem(u"e"));
    CWynNodeBlock* second = doc->storage().currentBlock(PoolKind::Element);
    EXPECT_NE(second, first);
    EXPECT_EQ(counting.allocs, 2);
    // Another kind has its own pool.
    Node t = text(u"t");
    EXPECT_EQ(counting.allocs, 3);
    t = Node();

    // The full block that is no longer current goes when its last node goes;
    // the current block stays when it empties.
    elements.erase(elements.begin(), elements.begin() + 32);
    EXPECT_EQ(counting.frees, 1);
    elements.clear();
    EXPECT_EQ(counting.frees, 1);
    EXPECT_EQ(doc->storage().currentBlock(PoolKind::Element), second);
    EXPECT_EQ(second->useCount, 1);
    restore(old);
}

TEST_F(StorageTest, BlocksGoBackToTheAllocatorTheyCameFrom) {
    IMemBasis* old = route(&a);
    std::vector<Node> nodes;
    for (int i = 0; i < 33; ++i) nodes.push_back(doc->createComment(S(u"c")));
    EXPECT_EQ(a.refs, 3);  // the test's share and one per block
    restore(old);
    old = route(&b);
    for (int i = 0; i < 32; ++i) nodes.push_back(doc->createComment(S(u"c")));
    EXPECT_EQ(b.allocs, 1);
    nodes.erase(nodes.begin(), nodes.begin() + 32);  // the first block empties
    EXPECT_EQ(a.frees, 1);
    EXPECT_EQ(b.frees, 0);
    EXPECT_EQ(a.refs, 1);  // only the second block of a is left
    nodes.clear();
    restore(old);
}

TEST_F(StorageTest, ChildArrayGrowsAndShrinksBy8) {
    ElementHandle e = elem(u"e");
    std::vector<Node> kids;
    auto add = [&] { kids.push_back(append(e, text(u"x"))); };
    add();
    EXPECT_EQ(e->childCountWord(), -1);
    EXPECT_EQ(e->childCapacity(), 0u);
    add();
    EXPECT_EQ(e->childCountWord(), 2);
    EXPECT_EQ(e->childCapacity(), 8u);
    for (int i = 2; i < 9; ++i) add();
    EXPECT_EQ(e->childCapacity(), 16u);
    auto removeLast = [&] {
        Node last = e->getLastChild();
        e->removeChild(last);
    };
    removeLast();
    EXPECT_EQ(e->childCapacity(), 8u);  // 8 children in an array of 8
    while (e->getLength() > 1) removeLast();
    EXPECT_EQ(e->childCountWord(), 1);
    removeLast();
    EXPECT_EQ(e->childCountWord(), 0);
    EXPECT_EQ(e->childCapacity(), 0u);
    EXPECT_TRUE(e->getFirstChild().isNull());
}

TEST_F(StorageTest, NodeListStorage) {
    CWynNodeList* list = doc->createNodeListByBuilderBlk();
    NodeListHandle handle(list);
    Node a = elem(u"a"), b = elem(u"b");
    list->AddNodeP(a.get());
    EXPECT_EQ(list->capacity(), 1u);
    EXPECT_EQ(list->itemP(0), a.get());
    list->RemoveNode(0);
    EXPECT_EQ(list->getLength(), 0u);
    EXPECT_EQ(list->capacity(), 0u);
    list->AddNodeP(a.get());
    list->AddNodeP(b.get());
    EXPECT_EQ(list->capacity(), 8u);
    list->InsertNode(b.get(), 0);
    EXPECT_EQ(list->itemP(0), b.get());
    EXPECT_EQ(list->itemP(1), a.get());
    while (list->getLength() < 16) list->AddNodeP(a.get());
    EXPECT_EQ(list->capacity(), 16u);
    list->AddNodeP(a.get());
    EXPECT_EQ(list->capacity(), 24u);
    while (list->getLength() > 8) list->RemoveNode(list->getLength() - 1);
    EXPECT_EQ(list->capacity(), 8u);
    list->RemoveNode(99);
    EXPECT_EQ(list->getLength(), 8u);
    while (list->getLength() > 0) list->RemoveNode(0);
    EXPECT_EQ(list->capacity(), 0u);
    EXPECT_TRUE(list->item(0).isNull());
}

TEST_F(StorageTest, VariableSizePieces) {
    CWynVarAllocator& va = doc->storage().varAllocator();
    struct Case {
        std::size_t n;
        bool alone;
    };
    // Piece size (n + 11) rounded down to 8: 4085 gives 4096, 4093 gives 4104.
    const Case cases[] = {{8, false}, {4080, false}, {4093, true}, {10000, true}};
    for (const auto& k : cases) {
        void* p = va.Alloc(k.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(CExtVarAloneImpl::IsAlone(p), k.alone) << k.n;
        va.Free(p);
    }
    auto* p = static_cast<unsigned char*>(va.Alloc(64));
    for (int i = 0; i < 64; ++i) p[i] = static_cast<unsigned char>(i);
    auto* q = static_cast<unsigned char*>(va.Realloc(p, 6000));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(CExtVarAloneImpl::IsAlone(q));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(q[i], i);
    EXPECT_EQ(va.Realloc(q, 0), nullptr);
    EXPECT_EQ(CWynVarAllocator::pieceSize(4085), 4096u);
}

TEST_F(StorageTest, RenamingGivesTheOldNamespaceRecordBack) {
    ElementHandle e = doc->createElementNS(S(u"urn:1"), S(u"a"));
    Node n(e);
    auto records = [&] {
        return __builtin_popcount(doc->storage().currentNamespaceBlock()->flags.word());
    };
    EXPECT_EQ(records(), 1);
    doc->renameNode(n, S(u"urn:2"), S(u"b"));
    EXPECT_EQ(records(), 1);
    doc->renameNode(n, S(u"urn:3"), S(u"c"));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(U(e->getNamespaceURI()), u"urn:3");
    doc->renameNode(n, S(u""), S(u"d"));
    EXPECT_EQ(records(), 0);
}

}  // namespace
}  // namespace domtest
