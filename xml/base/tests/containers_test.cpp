/*
 * Checks the library's small building blocks through gtest: string interning, the hashed stack and
 * plain list of strings, encoding lookup, a word of 32 flags and the byte array. Each TEST builds
 * its own objects, so the tests do not depend on one another; what they share are process-wide
 * allocators such as g_memCtrl. Expected library errors become numbers through codeOf, with 0 for
 * no error, while the byte array's ComError is caught directly. Inside a test the order of steps
 * matters, since the wanted indexes, sizes and share counts follow from what was pushed, popped or
 * released before.
 */
#include "test_support.h"

namespace xmlbase_test {
namespace {

// Block pointers are compared, not texts, because equal content must come back as the same block.
// The near misses xbc and zzbc both end in bc, so a match on the tail alone would hand back the
// wrong text.
TEST(Interning, EqualTextsShareOneBlock) {
    CVovidStringInterningContext ctx(&g_memCtrl);
    const CVovidString a = ctx.intern(u"abc", 3);
    const CVovidString b = ctx.intern(u"abc", 3);
    EXPECT_EQ(a.GetValue(), b.GetValue());
    const CVovidString c = ctx.intern(u"xbc", 3);  // same last two units, another text
    EXPECT_NE(c.GetValue(), a.GetValue());
    const CVovidString d = ctx.intern(u"zzbc", 4);
    EXPECT_EQ(text(d), u"zzbc");
    EXPECT_EQ(ctx.intern(u"zzbc", 4).GetValue(), d.GetValue());
}

// A search gives the index of the newest equal entry, counted from the bottom, or -1. With a, b, a
// pushed, a is found at 2; after one pop the older a shows again at 0. Empty and null strings are
// refused with code 1 and take up no index.
TEST(HashedStack, InnermostEntryWinsAndPopsUndoPushes) {
    CWynVovidStringListWithHash list(&g_memCtrl);
    CVovidString2 probe(u"a");
    EXPECT_EQ(list.search(probe), -1);
    CVovidString2 a(u"a"), b(u"b"), empty(u"");
    CVovidString null;
    EXPECT_EQ(codeOf([&] { list.push(empty); }), 1);
    EXPECT_EQ(codeOf([&] { list.push(null); }), 1);
    list.push(a);
    list.push(b);
    list.push(a);
    EXPECT_EQ(list.search(probe), 2);
    EXPECT_EQ(text(list.pop()), u"a");
    EXPECT_EQ(list.search(probe), 0);
    EXPECT_EQ(list.search(u"b", 1), 1);
    // The second argument limits how many units of the key count, so bzz with 1 looks up b. A
    // limit longer than the key, such as 2 for b, raises code 1.
    EXPECT_EQ(list.search(CVovidString2(u"bzz"), 1), 1);
    EXPECT_EQ(codeOf([&] { list.search(CVovidString2(u"b"), 2); }), 1);
    list.clear();
    EXPECT_EQ(list.search(probe), -1);
    list.push(b);
    EXPECT_EQ(list.search(CVovidString2(u"b")), 0);
    EXPECT_EQ(list.size(), 1);

    // Many entries in one bucket and beyond the first item block.
    for (int i = 0; i < 200; ++i) {
        const char16_t t[2] = {static_cast<char16_t>(u'A' + i % 26), u'q'};
        list.push(t, 2);
    }
    EXPECT_EQ(list.size(), 201);
    // Entry i lies at index i + 1, above the b pushed before the loop. Aq comes up whenever i is
    // divisible by 26, last at 182, hence 183. Popping 200 entries leaves just that b.
    EXPECT_EQ(list.search(u"Aq", 2), 183);
    list.pops(200);
    EXPECT_EQ(list.search(u"Aq", 2), -1);
    EXPECT_EQ(text(list.first()), u"b");
}

TEST(HashedStack, PrefixedEntriesAreFiledUnderTheirTail) {
    CWynVovidStringListWithHash list(&g_memCtrl);
    CVovidString2 decl(u"xmlns:foo");
    // The 6 is the length of xmlns:, so the entry is found by foo while pop still returns the
    // whole text. The whole tail must match: fo misses, and foo:bar cut to 3 units hits.
    list.pushPrefix(decl, 6);
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"foo"), 3), 0);
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"fo"), 2), -1);
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"foo:bar"), 3), 0);
    EXPECT_EQ(text(list.pop()), u"xmlns:foo");
    // The popped entry leaves no trace in its bucket.
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"foo"), 3), -1);
    CVovidString2 other(u"xmlns:bar");
    list.pushPrefix(other, 6);
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"foo"), 3), -1);
    EXPECT_EQ(list.searchPrefix(CVovidString2(u"bar"), 3), 0);
}

TEST(StringList, GrowsByEightThroughItsKeeper) {
    MemManagerWithKeeper* m = MemManagerWithKeeper::CreateObject();
    ASSERT_NE(m, nullptr);
    m->AddRef();
    // A local object, so its counts are fixed at 1 and Release never deletes it. Memory requests
    // go straight to g_pMemMngMalloc.
    struct Keeper final : IMemKeeper {
        std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
        std::uint32_t AddRef() override { return 1; }
        std::uint32_t Release() override { return 1; }
        void* Alloc(std::size_t n) override { return g_pMemMngMalloc->Alloc(n); }
        void* Realloc(void* p, std::size_t n) override { return g_pMemMngMalloc->Realloc(p, n); }
        void Free(void* p) override { g_pMemMngMalloc->Free(p); }
        std::size_t GetSize(void*) override { return 0; }
        int DidAlloc(void*) override { return -1; }
        void HeapMinimize() override {}
    } keeper;
    CWynVovidStringList list;
    CVovidString s(m->nameAlloc, u"item");
    // Nine elements pass the first step of 8, so the capacity becomes 16. GetRefCount leaves out
    // the first holder, here s, and so shows the nine shares held by the list.
    for (int i = 0; i < 9; ++i) list.addElement(&keeper, s);
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list.capacity(), 16u);
    EXPECT_EQ(s.GetRefCount(), 9u);
    EXPECT_EQ(text(list.removeLast()), u"item");
    list.removeLastN(2);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(text(list.lastElement()), u"item");
    // Drops the six remaining shares, using the same keeper that addElement was given. s is then
    // the sole holder, and it is destroyed after m->Release(), at the end of the test.
    list.Clear(&keeper);
    EXPECT_EQ(s.GetRefCount(), 0u);
    m->Release();
}

TEST(Encoding, NamesAndTypes) {
    // order is what the caller asks for, byteOrder what the encoding reports. A request counts
    // just where it fits: UTF-16 with LITTLE becomes type 3, with UCS4_2 it falls back to type 2
    // and order 0, and ISO-8859-1 ignores LITTLE. Case does not matter in names, but they must be
    // complete: UTF, or UTF-8 with a trailing space, gives type 0.
    struct Case {
        const char16_t* name;
        CXmlEncoding::EnumXmlByteOrder order;
        int type;
        const char16_t* canonical;
        int byteOrder;
    };
    using E = CXmlEncoding;
    const Case cases[] = {
        {u"utf-16", E::XML_BO_LITTLE, 3, u"UTF-16", 1},
        {u"utf-16", E::XML_BO_DEFAULT, 2, u"UTF-16", 0},
        {u"UTF-16", E::XML_BO_UCS4_2, 2, u"UTF-16", 0},
        {u"ucs-2", E::XML_BO_LITTLE, 8, u"UCS-2", 1},
        {u"shift_jis", E::XML_BO_DEFAULT, 5, u"Shift_JIS", 0},
        {u"iso-646-1991", E::XML_BO_DEFAULT, 13, u"ISO-646-1991", 0},
        {u"US-ASCII", E::XML_BO_DEFAULT, 13, u"US-ASCII", 0},
        {u"UCS-4", E::XML_BO_UCS4_3, 12, u"UCS-4", 3},
        {u"iso-8859-15", E::XML_BO_DEFAULT, 28, u"ISO-8859-15", 0},
        {u"ISO-8859-1", E::XML_BO_LITTLE, 14, u"ISO-8859-1", 0},
        {u"UTF-8 ", E::XML_BO_DEFAULT, 0, u"UNKNOWN", 0},
        {u"", E::XML_BO_DEFAULT, 0, u"UNKNOWN", 0},
        {u"UTF", E::XML_BO_DEFAULT, 0, u"UNKNOWN", 0},
        // Encodings of the platform's code pages, by their names and aliases.
        {u"WINDOWS-1251", E::XML_BO_DEFAULT, 31, u"windows-1251", 0},
        {u"cp1252", E::XML_BO_DEFAULT, 32, u"windows-1252", 0},
        {u"koi8-r", E::XML_BO_DEFAULT, 39, u"KOI8-R", 0},
        {u"big5", E::XML_BO_LITTLE, 40, u"Big5", 0},
    };
    for (const Case& c : cases) {
        const CXmlEncoding e(CVovidString2(c.name), c.order);
        EXPECT_EQ(e.getType(), c.type) << std::u16string(c.name).size();
        EXPECT_EQ(text(e.getName()), c.canonical);
        EXPECT_EQ(e.getByteOrder(), c.byteOrder);
    }
    EXPECT_EQ(CXmlEncoding(CVovidString()).getType(), 0);
    EXPECT_EQ(text(CXmlEncoding(CXmlEncoding::XML_ENC_USASCII).getName()), u"US-ASCII");
    EXPECT_EQ(CXmlEncoding::codePageOf(31), 1251u);
    EXPECT_EQ(CXmlEncoding::codePageOf(1), 0u);
    EXPECT_EQ(text(CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(40)).getName()),
              u"Big5");
    // A number outside the known types is turned into type 0 instead of being kept, so getName
    // still has a name to return.
    const CXmlEncoding none(static_cast<CXmlEncoding::EnumXmlEncodingType>(60));
    EXPECT_EQ(none.getType(), 0);
    EXPECT_EQ(text(none.getName()), u"UNKNOWN");
    const CXmlEncoding copy = CXmlEncoding(CXmlEncoding::XML_ENC_EUCJP);
    EXPECT_EQ(text(copy.getName()), u"EUC-JP");
}

TEST(Flags, EmptyFlagSearchAndModuloIndexes) {
    struct Case {
        std::uint32_t word;
        int want;
    };
    // The result is the index of some clear flag, or -1 for a full word, and need not be the
    // lowest: 0x00000001 has flag 1 clear, yet 16 is wanted. Callers can count on the flag being
    // clear, not on its being the first.
    const Case cases[] = {{0, 0},           {0x0000FFFF, 16}, {0x00000001, 16}, {0xFFFFFFFE, 0},
                          {0xFFFFFFFF, -1}, {0x7FFFFFFF, 31}, {0xFFFF00FF, 8},  {0xFFEFFFFF, 20}};
    for (const Case& c : cases) {
        const int got = CFlags32(c.word).getEmpty();
        EXPECT_EQ(got, c.want) << std::hex << c.word;
        if (got >= 0) {
            EXPECT_FALSE(CFlags32(c.word).get(got));
        }
    }
    CFlags32 f;
    // Indexes wrap at 32: 33 reaches flag 1, which makes the word 2, and clearing flag 1 undoes
    // it.
    f.set(33, true);
    EXPECT_TRUE(f.get(1));
    EXPECT_EQ(f.word(), 2u);
    f.set(1, false);
    EXPECT_EQ(f.word(), 0u);
}

TEST(ByteArray, HoldsOneByteVector) {
    using plat::ComError;
    CXmlByteSafeArray a;
    a.Create(0);
    EXPECT_EQ(a.GetSize(), 0u);
    a.Create(4);
    for (long i = 0; i < 4; ++i) a.PutElement(i, static_cast<unsigned char>('w' + i));
    EXPECT_EQ(a.GetElement(2), 'y');

    // The copy has bytes of its own, so writing to its last byte ends the equality with a.
    CXmlByteSafeArray b(a);
    EXPECT_TRUE(b == a);
    b.PutElement(3, 0);
    EXPECT_FALSE(b == a);
    b.Resize(2);
    EXPECT_EQ(b.GetSize(), 2u);
    EXPECT_FALSE(b == a);

    CXmlByteSafeArray none, other;
    EXPECT_TRUE(none == other);
    EXPECT_FALSE(none == a);

    const plat::SAFEARRAYBOUND twoDims[2] = {{2, 0}, {2, 0}};
    plat::SAFEARRAY* square = plat::SafeArrayCreate(plat::VT_UI1, 2, twoDims);
    try {
        // A 2 by 2 array is refused for its second dimension, before the old array is let go.
        // square therefore still belongs to the test, which destroys it below.
        a.Attach(square);
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), plat::DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(a.GetSize(), 4u);  // the held array stays
    EXPECT_FALSE(a == square);

    // A copy of any array folds it into one run of bytes from 0.
    CXmlByteSafeArray folded(square);
    EXPECT_EQ(folded.GetSize(), 4u);
    plat::SafeArrayDestroy(square);

    try {
        a.Attach(nullptr);
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), plat::E_POINTER);
    }
    // Detach gives up the array without freeing it, so raw has no owner until other attaches it.
    // AccessData then locks it, and Destroy fails until UnaccessData has run.
    plat::SAFEARRAY* raw = a.Detach();
    other.Attach(raw);
    EXPECT_EQ(other.GetSize(), 4u);
    unsigned char* data = other.AccessData();
    EXPECT_EQ(data[0], 'w');
    EXPECT_THROW(other.Destroy(), ComError);  // locked
    other.UnaccessData();
    other.Destroy();
    EXPECT_EQ(static_cast<plat::SAFEARRAY*>(other), nullptr);
}

}  // namespace
}  // namespace xmlbase_test
