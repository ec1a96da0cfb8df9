/*
 * Tests the shared, copy-on-write string: its results, which handles share a block, and which
 * allocator a block belongs to. Sharing is observed from outside, by comparing GetValue() pointers
 * and by GetRefCount(), which counts the holders beyond the first, so a sole owner shows 0. Single
 * operations are checked on small examples; then random edits are compared with std::u16string,
 * and a last test works on a block directly through SBaseManager. CountingStrings serves where
 * allocations, resizes or leftover shares must be counted. Allocators are declared before the
 * strings that use them, since they have to outlive those blocks.
 */
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "test_support.h"

namespace xmlbase_test {
namespace {

const CVovidString2 kAbcdef(u"abcdef");

// Folds ASCII letters alone, to match what toUpperCase is expected to do, so the model needs no
// locale.
char16_t detailUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
}

// A range is cut at the end of the text: from 1 with 100 units, abcdef gives bcdef. A start equal
// to the length gives an empty string, but one beyond it, 7 here, raises code 1 even for 0 units.
TEST(VovidString, SubstringTakesPrefixOrRangeAndSharesWholeResults) {
    struct Case {
        unsigned long pos, n;
        const char16_t* want;
    };
    const Case cases[] = {{0, 3, u"abc"}, {2, 2, u"cd"}, {6, 5, u""}, {1, 100, u"bcdef"}};
    for (const Case& c : cases) {
        EXPECT_EQ(text(kAbcdef.substring(c.pos, c.n)), c.want) << c.pos << "," << c.n;
    }
    EXPECT_EQ(text(kAbcdef.substring(3)), u"abc");  // the prefix, not the tail
    EXPECT_EQ(codeOf([] { kAbcdef.substring(7, 0); }), 1);

    const CVovidString2 abc(u"abc");
    const CVovidString whole = abc.substring(10);
    EXPECT_EQ(whole.GetValue(), abc.GetValue());
    // This temporary shares the block too, but drops its share at the end of the statement, so the
    // count below is 1 for whole alone.
    EXPECT_EQ(abc.substring(0, 3).GetValue(), abc.GetValue());
    EXPECT_EQ(abc.GetRefCount(), 1u);  // whole shares abc's block
}

TEST(VovidString, SharesCountedBeforeThreadsComeOutRightWithThem) {
    // Shares taken while the process may still have one thread (plain steps),
    // then taken and dropped by four threads at once (locked steps), then
    // dropped again: the block ends with its first holder alone, its text whole.
    CVovidString2 first(u"shared by threads");
    std::vector<CVovidString> held(100, first);
    EXPECT_EQ(first.GetRefCount(), 100u);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Captured by reference, so first must stay alive until the joins. Each round takes two
        // shares and drops both, which leaves the count as it was.
        threads.emplace_back([&first] {
            for (int i = 0; i < 20000; ++i) {
                CVovidString copy = first;
                CVovidString again = copy;
            }
        });
    }
    // Drops 90 shares while the threads are running, so the count is changed from five threads. It
    // is read after the joins, when it must be exactly 10.
    held.erase(held.begin() + 10, held.end());
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(first.GetRefCount(), 10u);
    held.clear();
    EXPECT_EQ(first.GetRefCount(), 0u);
    EXPECT_EQ(text(first), u"shared by threads");
}

TEST(VovidString, CopiesShareUntilOneIsWritten) {
    CVovidString2 first(u"value");
    CVovidString copy = first;
    EXPECT_EQ(copy.GetValue(), first.GetValue());
    EXPECT_EQ(first.GetRefCount(), 1u);
    // The write moves copy to a block of its own before changing it, so first keeps its text and
    // is a sole owner again.
    copy += u'!';
    EXPECT_NE(copy.GetValue(), first.GetValue());
    EXPECT_EQ(text(first), u"value");
    EXPECT_EQ(text(copy), u"value!");
    EXPECT_EQ(first.GetRefCount(), 0u);

    // A write through operator[] unshares a constant too.
    CVovidString xml = g_ustr[VovidStringConstValues::kXml];
    // Constants may be used by any number of strings, so the write has to go to a private block;
    // the table entry is read again to show it is unchanged.
    xml[0] = u'X';
    EXPECT_EQ(text(xml), u"Xml");
    EXPECT_EQ(text(g_ustr[VovidStringConstValues::kXml]), u"xml");
    EXPECT_EQ(g_ustr[1].GetRefCount(), 1u);  // constants are never counted
}

TEST(VovidString, CapacityGrowsInStepsOfSixteen) {
    CountingStrings alloc;
    {
        CVovidString s(&alloc);
        EXPECT_EQ(alloc.allocs, 1);
        // The first block holds 16 units, so filling it needs no resize. Unit 17 raises the room
        // to 32 and unit 33 resizes again, which gives 2 resizes for 33 units.
        for (int i = 0; i < 16; ++i) s += static_cast<char16_t>(u'a' + i);
        EXPECT_EQ(alloc.reallocs, 0);
        s += u'q';  // the 17th unit
        EXPECT_EQ(alloc.reallocs, 1);
        for (int i = 0; i < 15; ++i) s += u'x';
        EXPECT_EQ(alloc.reallocs, 1);
        s += u'y';  // the 33rd
        EXPECT_EQ(alloc.reallocs, 2);
        EXPECT_EQ(s.length(), 33u);
        EXPECT_EQ(s.GetAllocator(), &alloc);

        // A private copy of a shared block stays on its allocator.
        CVovidString t = s;
        t += u'z';
        EXPECT_EQ(t.GetAllocator(), &alloc);
        EXPECT_EQ(alloc.allocs, 2);
        EXPECT_EQ(alloc.shares, 2);  // each block's piece holds one
    }
    EXPECT_EQ(alloc.shares, 0);
}

// A null string has no block, yet reads as an empty one: getpData() is null, while getBuffer()
// still gives a terminator to read. Counting calls do nothing on it, and an empty substring of it
// stays null.
TEST(VovidString, NullAndEmptyStrings) {
    CVovidString null;
    EXPECT_EQ(null.length(), 0u);
    EXPECT_EQ(null.getLength(), 0u);
    EXPECT_EQ(null.getpData(), nullptr);
    null.AddRef();
    null.Release();
    EXPECT_EQ(null.GetRefCount(), 0u);
    EXPECT_TRUE(null.isEmpty());
    EXPECT_EQ(null.getBuffer()[0], 0);
    EXPECT_TRUE(null == u"");
    EXPECT_TRUE(null == g_ustr[0]);
    EXPECT_EQ(codeOf([&] { null.charAt(0); }), 1);
    EXPECT_EQ(null.substring(0, 0).GetValue(), nullptr);

    // A zero unit means different things here: the constructor makes an empty string of it, while
    // Init stores it as a string of length 1.
    const CVovidString zero(g_pETC_MemMngMalloc, char16_t{0});
    EXPECT_EQ(zero.length(), 0u);
    CVovidString one;
    one.Init(g_pETC_MemMngMalloc, char16_t{0});
    EXPECT_EQ(one.length(), 1u);
    EXPECT_EQ(one[0], 0);

    // Empty results of the default allocator share one value.
    EXPECT_EQ(CVovidString2().GetValue(), CVovidString2(u"").GetValue());
    EXPECT_EQ(kAbcdef.substring(6, 1).GetValue(), CVovidString2().GetValue());

    // Writing to a null string gives it a block of the default allocator.
    CVovidString grown;
    grown += u"ab";
    EXPECT_EQ(text(grown), u"ab");
    EXPECT_EQ(grown.GetAllocator(), g_pETC_MemMngMalloc);
}

TEST(VovidString, FindCompareAndCaseInsensitivePrefix) {
    const CVovidString2 abc(u"abc");
    // Empty text is found at a start up to and including the length, so 3 works for abc and 4 does
    // not. A start beyond the end gives -1, not an error.
    EXPECT_EQ(abc.find(u"", 3), 3);
    EXPECT_EQ(abc.find(u"", 4), -1);
    EXPECT_EQ(abc.find(u'c', 5), -1);
    EXPECT_EQ(abc.find(u"bc", 0), 1);
    EXPECT_EQ(abc.find(u"bc", 2), -1);
    EXPECT_EQ(abc.find(u'c'), 2);
    EXPECT_EQ(CVovidString2(u"aXbXc").find(CVovidString2(u"X"), 2), 3);

    struct Cmp {
        const char16_t* a;
        const char16_t* b;
        int want;
    };
    // Units must be compared as unsigned 16-bit numbers. 0xFF00 would sort below A if taken as
    // signed, or if little-endian memory were compared byte by byte, since its low byte is 0.
    const char16_t high[] = {0xFF00, 0};
    const Cmp cmps[] = {{u"ab", u"abc", -1}, {u"b", u"abc", 1}, {u"abc", u"abc", 0},
                        {u"", u"", 0},       {high, u"A", 1},   {u"A", high, -1}};
    for (const Cmp& c : cmps) {
        EXPECT_EQ(CVovidString2(c.a).compare(c.b), c.want);
        EXPECT_EQ(CVovidString2(c.a).compare(CVovidString2(c.b)), c.want);
    }
    EXPECT_TRUE(u"ab" < CVovidString2(u"abc"));
    // The count is the length of the other text, so abcd cut to 3 units equals abc.
    EXPECT_TRUE(CVovidString2(u"abc").equals(u"abcd", 3));

    EXPECT_TRUE(CVovidString2(u"xml-stylesheet").startsWithIgnoreCase(u"XML"));
    EXPECT_FALSE(CVovidString2(u"xm").startsWithIgnoreCase(u"XML"));
    EXPECT_TRUE(CVovidString2(u"x").startsWithIgnoreCase(CVovidString()));
    const char16_t eAcute[] = {0xC9, 0};  // only ASCII letters fold
    EXPECT_FALSE(CVovidString2(u"\u00e9").startsWithIgnoreCase(eAcute));
}

TEST(VovidString, ResizeTrimCaseAndSelfAppend) {
    CVovidString2 s(u"ab");
    s.resize(5);
    // The new units are zeros and belong to the text, so the wanted string needs an explicit
    // length; without it, it would end at the first zero.
    EXPECT_EQ(text(s), std::u16string(u"ab\0\0\0", 5));
    s.resize(1);
    EXPECT_EQ(text(s), u"a");

    CVovidString2 left(u" \t a ");
    left.trimLeft();
    EXPECT_EQ(text(left), u"a ");
    CVovidString2 blanks(u"   ");
    blanks.trimRight();
    EXPECT_EQ(text(blanks), u"");
    const CVovidString2 clean(u"x");
    // Trimming a string with nothing to trim must not unshare it, so both handles still point to
    // one block.
    CVovidString same = clean;
    same.trimLeft();
    same.trimRight();
    EXPECT_EQ(same.GetValue(), clean.GetValue());

    CVovidString2 mixed(u"Abc-\u00c9z");
    mixed.toUpperCase();
    EXPECT_EQ(text(mixed), u"ABC-\u00c9Z");
    mixed.toLowerCase();
    EXPECT_EQ(text(mixed), u"abc-\u00c9z");

    CVovidString2 twice(u"0123456789abcdef");  // a full block: appending moves it
    // Growing may move the block that is also the source, so the append must not go on reading
    // from the old address.
    twice += twice;
    EXPECT_EQ(text(twice), u"0123456789abcdef0123456789abcdef");

    CVovidString2 tail(u"abcdef");  // a text taken from the string itself
    tail.Init(g_pETC_MemMngMalloc, tail.getBuffer() + 2);
    EXPECT_EQ(text(tail), u"cdef");

    CVovidString2 e(u"gone");
    CVovidString other = e;
    // Emptying one handle is a write like any other: the handle sharing its block keeps the old
    // text.
    e.empty();
    EXPECT_EQ(text(e), u"");
    EXPECT_EQ(text(other), u"gone");
}

TEST(VovidString, RaisesItsErrorsBeforeChangingAnything) {
    CVovidString2 s(u"keep");
    // Null text is an error even with a length of 0. The casts choose the overload that takes a
    // text pointer.
    const std::vector<std::function<void()>> nullText = {
        [&] { CVovidString(g_pETC_MemMngMalloc, static_cast<const char16_t*>(nullptr)); },
        [&] { CVovidString(g_pETC_MemMngMalloc, nullptr, 0); },
        [&] { s.Init(g_pETC_MemMngMalloc, static_cast<const char16_t*>(nullptr)); },
        [&] { s += static_cast<const char16_t*>(nullptr); },
        [&] { s.find(static_cast<const char16_t*>(nullptr)); },
        [&] { s.compare(static_cast<const char16_t*>(nullptr)); },
        [&] { (void)(s == static_cast<const char16_t*>(nullptr)); },
        [&] { s.equals(nullptr, 0); },
        [&] { s.startsWithIgnoreCase(static_cast<const char16_t*>(nullptr)); },
    };
    for (const auto& f : nullText) EXPECT_EQ(codeOf(f), 0x1104);
    EXPECT_EQ(codeOf([&] { s.resize(CVovidString::kMaxLength + 1); }), 0x1107);
    // Index 4 is the terminator of keep, not a unit of the text, so it is refused for writing and
    // for reading.
    EXPECT_EQ(codeOf([&] { s[4] = u'x'; }), 1);
    EXPECT_EQ(codeOf([&] { s.charAt(4); }), 1);
    EXPECT_EQ(text(s), u"keep");
}

// Copies that are written to, and even empty results, stay with the allocator of the string they
// came from instead of moving to the default one. The strings are destroyed after m->Release(), at
// the end of the test.
TEST(VovidString, StringsOfADocumentManagerKeepTheirAllocator) {
    MemManagerWithKeeper* m = MemManagerWithKeeper::CreateObject();
    ASSERT_NE(m, nullptr);
    m->AddRef();
    CVovidString name(m->nameAlloc, u"element");
    EXPECT_EQ(name.GetAllocator(), m->nameAlloc);
    CVovidString copy = name;
    copy += u"-name";
    EXPECT_EQ(copy.GetAllocator(), m->nameAlloc);
    CVovidString big(m->valueAlloc);
    big.resize(4000);  // beyond a block: a stand-alone piece
    EXPECT_EQ(big.GetAllocator(), m->valueAlloc);
    EXPECT_EQ(text(copy.substring(0, 0)), u"");
    EXPECT_EQ(copy.substring(0, 0).GetAllocator(), m->nameAlloc);
    m->Release();
}

// Random edits on a few handles that share blocks, checked after every step
// against plain strings: a write through one handle never shows in another.
void editAgainstAModel(IMemString* alloc, unsigned seed) {
    // With few handles, shared blocks are common, and i and j are often the same, which also
    // covers assigning and appending a string to itself.
    constexpr int kHandles = 6;
    std::vector<CVovidString> strings(kHandles);
    std::vector<std::u16string> model(kHandles);
    // A fixed seed repeats the same edits on every run, so the step printed on failure can be
    // reached again.
    std::mt19937 rng(seed);
    for (int step = 0; step < 3000; ++step) {
        const int i = static_cast<int>(rng() % kHandles);
        const int j = static_cast<int>(rng() % kHandles);
        CVovidString& s = strings[i];
        std::u16string& m = model[i];
        // About one unit in three is a space, so that the trims have something to remove.
        const char16_t unit = static_cast<char16_t>(rng() % 3 == 0 ? u' ' : u'a' + rng() % 26);
        switch (rng() % 11) {
            case 0:
                s = strings[j];
                m = model[j];
                break;
            case 1:
                s += unit;
                m += unit;
                break;
            case 2: {
                const std::u16string other = model[j];  // j may be i itself
                s += strings[j];
                m += other;
                break;
            }
            case 3: {
                // pos comes from the length of handle i but is used on handle j, so it may be too
                // large. substring would raise an error then, so both sides keep their old value:
                // with pos 5 and a source of abc, nothing changes.
                const unsigned long pos = m.empty() ? 0 : rng() % (m.size() + 1);
                const unsigned long n = rng() % 40;
                s = strings[j].length() >= pos ? strings[j].substring(pos, n) : s;
                if (model[j].size() >= pos) m = model[j].substr(pos, n);
                break;
            }
            case 4: {
                const unsigned long n = rng() % 50;
                s.resize(n);
                // The fill must be zero units, as in the string's own resize. These are not
                // blanks, so later trims stop at them.
                m.resize(n, u'\0');
                break;
            }
            case 5:
                // An empty text has no unit to write, and rng() % 0 would be undefined.
                if (!m.empty()) {
                    const unsigned long k = rng() % m.size();
                    s[k] = unit;
                    m[k] = unit;
                }
                break;
            case 6:
                s.trimLeft();
                // When no other unit is found, the search gives npos, and erasing that many units
                // from 0 removes the whole text.
                m.erase(0, m.find_first_not_of(u" "));
                if (m.find_first_not_of(u" ") == std::u16string::npos) m.clear();
                break;
            case 7:
                s.trimRight();
                // For a text of blanks, npos + 1 wraps to 0 and everything is erased. For ab
                // followed by two blanks, the last other unit is at 1, so erasing starts at 2.
                m.erase(m.find_last_not_of(u" ") + 1);
                break;
            case 8:
                s.toUpperCase();
                for (char16_t& c : m) c = detailUpper(c);
                break;
            case 9: {
                // Lengths run from 1 to 20, on both sides of the 16-unit step. The unit is never
                // 0, so Init sees the full length.
                const std::u16string t(1 + rng() % 20, unit);
                s.Init(alloc, t.c_str());
                m = t;
                break;
            }
            default:
                // Clear and empty get there differently, but both must read as a text of length 0.
                if (rng() % 2) {
                    s.Clear();
                } else {
                    s.empty();
                }
                m.clear();
                break;
        }
        // All handles are checked, not just the edited one, because a missed unsharing would show
        // up in another handle.
        for (int k = 0; k < kHandles; ++k) {
            ASSERT_EQ(text(strings[k]), model[k]) << "step " << step << " handle " << k;
        }
    }
}

TEST(VovidString, SharedHandlesFollowAModelUnderRandomEdits) {
    editAgainstAModel(g_pETC_MemMngMalloc, 11);
    MemManagerWithKeeper* m = MemManagerWithKeeper::CreateObject();
    ASSERT_NE(m, nullptr);
    m->AddRef();
    editAgainstAModel(m->valueAlloc, 12);
    m->Release();
    CountingStrings counting;
    // The handles are destroyed when the call returns, so any share left on the allocator
    // afterwards would be a leaked block.
    editAgainstAModel(&counting, 13);
    EXPECT_EQ(counting.shares, 0);  // every block went back
}

TEST(VovidString, BlockHeaderView) {
    CVovidString2 s(u"abc");
    CVovidString copy = s;
    // The view takes no share: with s, copy and b on the block, the count is still 1, for copy.
    // Its AddRef and ReleaseOrDelete calls must therefore be balanced by hand.
    SBaseManager b(s.GetValue());
    EXPECT_FALSE(b.isConst());
    EXPECT_FALSE(b.isScrap());
    EXPECT_EQ(b.GetLength(), 3u);
    EXPECT_EQ(b.GetData(), s.getBuffer());
    EXPECT_EQ(b.GetRefCount(), 1u);
    EXPECT_EQ(b.GetAllocator(), g_pETC_MemMngMalloc);
    b.AddRef();
    EXPECT_EQ(s.GetRefCount(), 2u);
    b.ReleaseOrDelete();  // not the last share: nothing is freed
    EXPECT_EQ(s.GetRefCount(), 1u);
    // Makes s the sole owner, which the in-place resize below relies on.
    copy.Clear();

    // A sole owner's block resized in place keeps its text.
    b.ReAllocData(100);
    b.AccessData()[3] = u'd';
    // Sets the length and the terminator together; writing the unit at 3 alone would leave the
    // length at 3.
    b.Eos(4);
    EXPECT_EQ(b.GetLength(), 4u);
    EXPECT_EQ(std::u16string(b.GetData()), u"abcd");
    b.ReleaseOrDelete();  // the last share frees the block
    s.Init();             // the handle no longer owns it

    // A constant has a fixed count of 1 and reports the default allocator, so isConst() is what
    // tells it from a block that is really shared.
    const SBaseManager k(g_ustr[VovidStringConstValues::kXml].GetValue());
    EXPECT_TRUE(k.isConst());
    EXPECT_FALSE(k.isScrap());
    EXPECT_EQ(k.GetLength(), 3u);
    EXPECT_EQ(std::u16string(k.GetData()), u"xml");
    EXPECT_EQ(k.GetRefCount(), 1u);
    EXPECT_EQ(k.GetAllocator(), g_pETC_MemMngMalloc);

    CountingStrings alloc;
    {
        CVovidString onAlloc(&alloc, u"x");
        const SBaseManager p(onAlloc.GetValue());
        // Blocks from this allocator are stand-alone pieces, which isScrap() reports; the default
        // allocator's block above was not one.
        EXPECT_TRUE(p.isScrap());
        EXPECT_EQ(p.GetAllocator(), &alloc);
        // An empty result stays on that allocator.
        const CVovidString empty = onAlloc.substring(0, 0);
        const SBaseManager e(empty.GetValue());
        EXPECT_EQ(e.GetAllocator(), &alloc);
    }
}

}  // namespace
}  // namespace xmlbase_test
