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
    // The count is only a record of shares. Release() destroys nothing at zero, since the object
    // is a member of the fixture and not a heap object.
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    void* Alloc(std::size_t n) override {
        // Counts the request, not the result: a failed malloc would be counted too.
        ++allocs;
        return std::malloc(n);
    }
    // Moves neither counter, so a block that is resized still counts as one taken and one given
    // back.
    void* Realloc(void* p, std::size_t n) override { return std::realloc(p, n); }
    void Free(void* p) override {
        // free(nullptr) is a no-op and is not counted, so frees matches the blocks really given
        // back.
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

// Fixture for tests that swap the allocator behind the document's storage. route() and restore()
// are a pair: the pointer that route() returns carries the share of the allocator it replaced, and
// the test must hand it to restore() to put things back.
class StorageTest : public DocTest {
  public:
    // Routes the document's new blocks to `to` (the old allocator's share is
    // kept by the test).
    IMemBasis* route(IMemBasis* to) {
        // A reference to the manager's own pointer, so assigning to it redirects the blocks taken
        // from here on. Blocks already taken are not touched.
        IMemBasis*& slot = doc->storage().manager()->basis;
        IMemBasis* old = slot;
        // The slot's share in the new allocator is taken before it goes in. The old one gets no
        // Release(), because its share travels with the returned pointer.
        to->AddRef();
        slot = to;
        return old;
    }
    void restore(IMemBasis* old) {
        IMemBasis*& slot = doc->storage().manager()->basis;
        // Drops the share that route() took. The old pointer goes in without an AddRef(), since
        // its share was never given up.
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
    // Brings the nodes to 32, which fills the first block without a second request.
    for (int i = 1; i < 32; ++i) elements.push_back(elem(u"e"));
    EXPECT_EQ(doc->storage().currentBlock(PoolKind::Element), first);
    EXPECT_EQ(first->useCount, 33);  // 32 slots and the pool's own count
    // Node 33 finds no free slot and makes the pool open its second block.
    elements.push_back(elem(u"e"));
    CWynNodeBlock* second = doc->storage().currentBlock(PoolKind::Element);
    EXPECT_NE(second, first);
    EXPECT_EQ(counting.allocs, 2);
    // Another kind has its own pool.
    Node t = text(u"t");
    EXPECT_EQ(counting.allocs, 3);
    // The text block empties but is still current for its kind, so it stays. The frees counted
    // below therefore come from element blocks alone.
    t = Node();

    // The full block that is no longer current goes when its last node goes;
    // the current block stays when it empties.
    elements.erase(elements.begin(), elements.begin() + 32);
    EXPECT_EQ(counting.frees, 1);
    elements.clear();
    EXPECT_EQ(counting.frees, 1);
    EXPECT_EQ(doc->storage().currentBlock(PoolKind::Element), second);
    // No slot is in use any more, and the 1 is the pool's own count.
    EXPECT_EQ(second->useCount, 1);
    restore(old);
}

TEST_F(StorageTest, BlocksGoBackToTheAllocatorTheyCameFrom) {
    IMemBasis* old = route(&a);
    std::vector<Node> nodes;
    // 33 comments need two blocks, one full and one with a single node, which leaves 31 free
    // slots.
    for (int i = 0; i < 33; ++i) nodes.push_back(doc->createComment(S(u"c")));
    EXPECT_EQ(a.refs, 3);  // the test's share and one per block
    restore(old);
    // The blocks of a stay in the pool while new requests go to b, so from here the pool holds
    // blocks of two allocators.
    old = route(&b);
    // 31 of these fill the second block of a, and the last one opens the first block of b, hence a
    // single request there.
    for (int i = 0; i < 32; ++i) nodes.push_back(doc->createComment(S(u"c")));
    EXPECT_EQ(b.allocs, 1);
    nodes.erase(nodes.begin(), nodes.begin() + 32);  // the first block empties
    EXPECT_EQ(a.frees, 1);
    EXPECT_EQ(b.frees, 0);
    // The count went from 3 to 2 when restore() dropped the test's share, and to 1 when the
    // emptied block dropped its own.
    EXPECT_EQ(a.refs, 1);  // only the second block of a is left
    nodes.clear();
    restore(old);
}

TEST_F(StorageTest, ChildArrayGrowsAndShrinksBy8) {
    ElementHandle e = elem(u"e");
    std::vector<Node> kids;
    auto add = [&] { kids.push_back(append(e, text(u"x"))); };
    add();
    // A first child needs no array: the count word is -1 and the capacity 0. The second child
    // brings an array of 8, and the word then holds the plain count.
    EXPECT_EQ(e->childCountWord(), -1);
    EXPECT_EQ(e->childCapacity(), 0u);
    add();
    EXPECT_EQ(e->childCountWord(), 2);
    EXPECT_EQ(e->childCapacity(), 8u);
    // Adds seven more for nine in all. The ninth overflows the 8 slots, so the array grows to 16.
    for (int i = 2; i < 9; ++i) add();
    EXPECT_EQ(e->childCapacity(), 16u);
    auto removeLast = [&] {
        Node last = e->getLastChild();
        e->removeChild(last);
    };
    removeLast();
    EXPECT_EQ(e->childCapacity(), 8u);  // 8 children in an array of 8
    while (e->getLength() > 1) removeLast();
    // The way down does not mirror the way up: a lone child left over from an array reads 1, where
    // the lone first child read -1.
    EXPECT_EQ(e->childCountWord(), 1);
    removeLast();
    EXPECT_EQ(e->childCountWord(), 0);
    EXPECT_EQ(e->childCapacity(), 0u);
    EXPECT_TRUE(e->getFirstChild().isNull());
}

TEST_F(StorageTest, NodeListStorage) {
    CWynNodeList* list = doc->createNodeListByBuilderBlk();
    // The handle holds the list for the length of the test, while the raw pointer reaches the
    // calls that deal in unwrapped nodes.
    NodeListHandle handle(list);
    Node a = elem(u"a"), b = elem(u"b");
    list->AddNodeP(a.get());
    // The first item takes room for just one, and the second, below, moves the list to steps of 8.
    EXPECT_EQ(list->capacity(), 1u);
    EXPECT_EQ(list->itemP(0), a.get());
    list->RemoveNode(0);
    EXPECT_EQ(list->getLength(), 0u);
    EXPECT_EQ(list->capacity(), 0u);
    list->AddNodeP(a.get());
    list->AddNodeP(b.get());
    EXPECT_EQ(list->capacity(), 8u);
    // Inserting at 0 shifts the rest up, giving b, a, b. The same node may stand in a list more
    // than once.
    list->InsertNode(b.get(), 0);
    EXPECT_EQ(list->itemP(0), b.get());
    EXPECT_EQ(list->itemP(1), a.get());
    while (list->getLength() < 16) list->AddNodeP(a.get());
    EXPECT_EQ(list->capacity(), 16u);
    list->AddNodeP(a.get());
    // Item 17 no longer fits in 16 slots, so the list grows by another 8.
    EXPECT_EQ(list->capacity(), 24u);
    while (list->getLength() > 8) list->RemoveNode(list->getLength() - 1);
    EXPECT_EQ(list->capacity(), 8u);
    // An index past the end is ignored and the length stays 8.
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
    // By the same rounding 8 bytes give a piece of 16 and 4080 bytes one of 4088, neither of which
    // stands alone.
    for (const auto& k : cases) {
        void* p = va.Alloc(k.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(CExtVarAloneImpl::IsAlone(p), k.alone) << k.n;
        va.Free(p);
    }
    auto* p = static_cast<unsigned char*>(va.Alloc(64));
    // The pattern shows that Realloc carries the old 64 bytes along when the piece moves from a
    // shared block to one of its own.
    for (int i = 0; i < 64; ++i) p[i] = static_cast<unsigned char>(i);
    auto* q = static_cast<unsigned char*>(va.Realloc(p, 6000));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(CExtVarAloneImpl::IsAlone(q));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(q[i], i);
    // Resizing to 0 returns null. The test counts q as gone after this and does not free it.
    EXPECT_EQ(va.Realloc(q, 0), nullptr);
    EXPECT_EQ(CWynVarAllocator::pieceSize(4085), 4096u);
}

TEST_F(StorageTest, RenamingGivesTheOldNamespaceRecordBack) {
    ElementHandle e = doc->createElementNS(S(u"urn:1"), S(u"a"));
    Node n(e);
    auto records = [&] {
        // Each record in use is one set bit in the block's flag word, so the bit count is the
        // number of live records in the current block.
        return __builtin_popcount(doc->storage().currentNamespaceBlock()->flags.word());
    };
    EXPECT_EQ(records(), 1);
    doc->renameNode(n, S(u"urn:2"), S(u"b"));
    // The new name needs a record of its own, so a count still at 1 means the old one was given
    // back. A record kept by mistake would show as 2 here and 3 after the next rename.
    EXPECT_EQ(records(), 1);
    doc->renameNode(n, S(u"urn:3"), S(u"c"));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(U(e->getNamespaceURI()), u"urn:3");
    // An empty namespace URI needs no record, so the last one goes and none replaces it.
    doc->renameNode(n, S(u""), S(u"d"));
    EXPECT_EQ(records(), 0);
}

// An allocator that refuses everything (out-of-memory paths).
class RefusingAllocator final : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    // With every request refused, an edit can only use room that the storage already has.
    void* Alloc(std::size_t) override { return nullptr; }
    void* Realloc(void*, std::size_t) override { return nullptr; }
    void Free(void*) override {}
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

TEST_F(StorageTest, EditsThatRunOutOfMemoryLeaveEverythingAsItWas) {
    auto fill = [&](const Node& parent, const char16_t* prefix, int n) {
        for (int i = 0; i < n; ++i) {
            // The name is the prefix and one digit, as in c0 to c7, so n may not go past 10.
            std::u16string name = prefix + std::u16string(1, char16_t(u'0' + i));
            append(parent, elem(name.c_str()));
        }
    };
    ElementHandle full = elem(u"full");  // 8 children: a ninth needs a bigger array
    fill(full, u"c", 8);
    // Seven children leave one free slot, which is too few for the two nodes of the fragment. An
    // insertion that stopped halfway would show in the snapshot.
    ElementHandle seven = elem(u"seven");
    fill(seven, u"s", 7);
    ElementHandle other = elem(u"other");
    fill(other, u"o", 1);
    Node loose = elem(u"loose");
    DocumentFragmentHandle frag = doc->createDocumentFragment();
    fill(frag, u"f", 2);
    ElementHandle attrs = elem(u"attrs");
    // Attributes a to h fill the map's 8 slots, so a ninth name needs a bigger array.
    for (int i = 0; i < 8; ++i)
        attrs->setAttribute(S(std::u16string(1, char16_t(u'a' + i)).c_str()), S(u"v"));
    // With a default declared, removing this attribute means putting one with the default value in
    // its place, so even a removal can need memory.
    attrs->setDefaultAttribute(S(u"a"), S(u"d"));
    AttrHandle lone = doc->createAttribute(S(u"z"));
    doc->setDoctype(DocumentTypeHandle(doc->createDocumentTypeByBuilder(S(u"old"))));
    DocumentFragmentHandle withType = doc->createDocumentFragment();
    Node newType(doc->createDocumentTypeByBuilder(S(u"new")));
    // Puts a second document type into a fragment while the document already has one, for the case
    // that brings it in.
    withType->appendChildNoCheck(newType);
    std::vector<Node> pad;  // the trash node holds a multiple of 8 as well
    while (doc->trash().getLength() % 8 != 0) pad.push_back(text(u"p"));

    // Writes all that the edits could change into one string: the child names of each parent, the
    // attribute names in order, the length of the trash, and whether loose and lone still sit in
    // it.
    auto state = [&] {
        std::u16string out = names(full.get()) + u"|" + names(seven.get()) + u"|" +
                             names(other.get()) + u"|" + names(frag.get()) + u"|" +
                             names(doc.get()) + u"|" + names(withType.get()) + u"|";
        for (unsigned long i = 0; i < attrs->attributeMap()->getLength(); ++i)
            out += U(attrs->attributeMap()->itemP(i)->getNodeName());
        // One character stands for the length. Past 9 it is no longer a digit (16 gives '@'), but
        // equal lengths still give equal characters.
        out += u"|" + std::u16string(1, char16_t(u'0' + doc->trash().getLength()));
        for (const Node& n : {loose, Node(lone)})
            out += n->getParentNodeP() == &doc->trash() ? u"T" : u"?";
        return out;
    };
    const std::u16string before = state();

    // Every array that could grow is full, and no new block can be had.
    RefusingAllocator refusing;
    IMemBasis* old = route(&refusing);
    CWynVarAllocator& va = doc->storage().varAllocator();
    // Uses up the free pieces in the blocks the allocator already has. They are kept so that they
    // can be freed before the edits are tried again.
    std::vector<void*> pieces;
    while (void* piece = va.Alloc(8)) pieces.push_back(piece);

    Node c0 = full->getFirstChild();
    Node o0 = other->getFirstChild();
    // The edits run one after another on the same tree, so a change left behind by one would reach
    // the next. That is why the snapshot is compared after each.
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"appendChild from the trash", [&] { append(full, loose); }},
        {"insertBefore from another parent", [&] { full->insertBefore(o0, c0); }},
        {"appendChild of a fragment", [&] { append(seven, frag); }},
        {"insertBefore of a fragment", [&] { full->insertBefore(frag, c0); }},
        {"removeChild into a full trash", [&] { full->removeChild(c0); }},
        {"replaceChild into a full trash", [&] { full->replaceChild(loose, c0); }},
        {"replaceChild by a fragment", [&] { full->replaceChild(frag, c0); }},
        {"a fragment bringing a document type",
         [&] {
             Node f(withType);
             // A null reference node means insertion at the end.
             doc->insertBefore(f, Node());
         }},
        {"setAttributeNode", [&] { attrs->setAttributeNode(lone); }},
        {"setNamedItem",
         [&] {
             Node l(lone);
             attrs->getAttributes()->setNamedItem(l);
         }},
        {"setAttribute of a new name", [&] { attrs->setAttribute(S(u"new"), S(u"v")); }},
        {"removeAttribute of a defaulted one", [&] { attrs->removeAttribute(S(u"a")); }},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CodeOf(k.edit), 0x1102) << k.what;
        EXPECT_EQ(state(), before) << k.what;
    }

    // The pieces go back first and then the real allocator, so the edits below find both small
    // pieces and new blocks.
    for (void* piece : pieces) va.Free(piece);
    restore(old);
    // With memory back the same edits go through.
    append(full, loose);
    EXPECT_EQ(names(full.get()), u"c0,c1,c2,c3,c4,c5,c6,c7,loose");
    append(seven, frag);
    EXPECT_EQ(names(seven.get()), u"s0,s1,s2,s3,s4,s5,s6,f0,f1");
    full->removeChild(c0);
    // A removed child does not lose its parent pointer: it hangs under the document's trash node.
    EXPECT_EQ(c0->getParentNodeP(), &doc->trash());
}

}  // namespace
}  // namespace domtest
