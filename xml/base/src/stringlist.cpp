// String lists, the hashed string stack and interning.
#include "xmlbase/stringlist.h"

#include <cstring>

#include "xmlbase/baseobject.h"

namespace RAVAZ {

// ---------------------------------------------------------------------------
// CWynVovidStringList

void CWynVovidStringList::Clear(IMemKeeper* keeper) noexcept {
    if (items_ == nullptr) return;
    // Runs over capacity_ rather than size_: slots not yet used were zeroed by addElement, so they
    // are null strings and hold no share.
    for (std::uint32_t i = 0; i < capacity_; ++i) items_[i].Clear();
    keeper->Free(items_);
    items_ = nullptr;
}

// Appends s, growing the array by 8 slots at a time when it is full. Growth is linear, so a list
// of 20 elements has been resized three times, to 8, 16 and 24 slots.
void CWynVovidStringList::addElement(IMemKeeper* keeper, CVovidString& s) {
    if (size_ == capacity_) {
        const std::uint32_t grown = capacity_ + 8;
        // The strings are moved as raw bytes. That keeps the share counts right, because each is a
        // single pointer and the old array is given up without running destructors.
        void* p = keeper->Realloc(items_, grown * sizeof(CVovidString));
        if (p == nullptr) CVovidString::ThrowMemException();
        // Strings are single pointers: a null string is all zero bytes.
        std::memset(static_cast<char*>(p) + capacity_ * sizeof(CVovidString), 0,
                    8 * sizeof(CVovidString));
        items_ = static_cast<CVovidString*>(p);
        capacity_ = grown;
    }
    items_[size_] = s;
    ++size_;
}

// ---------------------------------------------------------------------------
// CWynVovidStringListWithHash

namespace {
// pops looks only at slots 0, 13, 26 and so on below kBuckets. An entry filed under a slot in
// between would not be found there, and its count would stay too high.
constexpr int kSlotStep = 13;
constexpr int kBucketGrowth = 32;
constexpr int kItemGrowth = 64;
}  // namespace

CWynVovidStringListWithHash::CWynVovidStringListWithHash() noexcept
    : CWynVovidStringListWithHash(&g_memCtrl) {}

CWynVovidStringListWithHash::CWynVovidStringListWithHash(const MemManager* m) noexcept
    : manager_(m), allocator_(m, CExtVarAllocator::kListBlock, nullptr) {
    init();
}

void CWynVovidStringListWithHash::init() noexcept {
    bucketEntries_ = nullptr;
    bucketCounts_ = nullptr;
    bucketCapacities_ = nullptr;
    items_ = nullptr;
    size_ = 0;
    itemCapacity_ = 0;
    cursor_ = 0;
}

CWynVovidStringListWithHash::~CWynVovidStringListWithHash() {
    // The three bucket tables are created together on the first push, so this one test also covers
    // the capacities read in the loop.
    if (bucketEntries_ != nullptr) {
        for (int i = 0; i < kBuckets; ++i) {
            if (bucketCapacities_[i] > 0) allocator_.Free(bucketEntries_[i]);
        }
    }
    allocator_.Free(bucketEntries_);
    allocator_.Free(bucketCounts_);
    allocator_.Free(bucketCapacities_);
    // Popped and cleared strings stay in their slots with their shares, so everything up to
    // itemCapacity_ is released, not just the first size_ elements.
    for (int i = 0; i < itemCapacity_; ++i) items_[i].Clear();
    allocator_.Free(items_);
    allocator_.DropCurrentBlock();
}

// Mixes only the last two units, so m must be at least 1. For "id" that is (100 * 31 + 105) % 13 =
// 7; a single unit counts twice, so "a" gives (97 * 31 + 97) % 13 = 10. The units are unsigned and
// the largest sum fits an int, so the result lies between 0 and 12.
int CWynVovidStringListWithHash::hash(const char16_t* t, int m) noexcept {
    const std::int32_t last = t[m - 1];
    const std::int32_t before = t[m >= 2 ? m - 2 : 0];
    return (last * 31 + before) % 13;
}

int CWynVovidStringListWithHash::hashKey(const CVovidString& s, int n) const {
    // The test for n < 1 comes first, so a negative n is not turned into a huge unsigned one. An
    // empty string has no valid n and ends here too.
    if (n < 1 || static_cast<unsigned long>(n) > s.length()) CVovidString::ThrowRanException();
    return hashKey(s.getBuffer(), n);
}

// Makes room for one more entry in slot and one more element; nothing
// changes when memory runs out.
void CWynVovidStringListWithHash::file(int slot) {
    if (bucketEntries_ == nullptr) {
        auto* entries = static_cast<std::int32_t**>(allocator_.Alloc(kBuckets * sizeof(void*)));
        auto* counts =
            static_cast<std::int32_t*>(allocator_.Alloc(kBuckets * sizeof(std::int32_t)));
        auto* caps = static_cast<std::int32_t*>(allocator_.Alloc(kBuckets * sizeof(std::int32_t)));
        // The members are set only once all three tables exist. A failure leaves bucketEntries_
        // null, and the next push tries again from the start.
        if (entries == nullptr || counts == nullptr || caps == nullptr) {
            allocator_.Free(entries);
            allocator_.Free(counts);
            allocator_.Free(caps);
            CVovidString::ThrowMemException();
        }
        std::memset(entries, 0, kBuckets * sizeof(void*));
        std::memset(counts, 0, kBuckets * sizeof(std::int32_t));
        std::memset(caps, 0, kBuckets * sizeof(std::int32_t));
        bucketEntries_ = entries;
        bucketCounts_ = counts;
        bucketCapacities_ = caps;
    }
    // With count and capacity both zero in a fresh table, the first entry of a slot also comes
    // through here and gets room for 32.
    if (bucketCounts_[slot] == bucketCapacities_[slot]) {
        const int grown = bucketCapacities_[slot] + kBucketGrowth;
        void* p = allocator_.Realloc(bucketEntries_[slot], grown * sizeof(std::int32_t));
        if (p == nullptr) CVovidString::ThrowMemException();
        bucketEntries_[slot] = static_cast<std::int32_t*>(p);
        bucketCapacities_[slot] = grown;
    }
    // If this throws, the slot merely keeps some spare room, since its count has not moved.
    if (size_ == itemCapacity_) growItems();
}

void CWynVovidStringListWithHash::growItems() {
    const int grown = itemCapacity_ + kItemGrowth;
    void* p = allocator_.Realloc(items_, grown * sizeof(CVovidString));
    if (p == nullptr) CVovidString::ThrowMemException();
    // The new slots must be null strings before anything is assigned to them, because assignment
    // and the destructor both release what a slot holds.
    std::memset(static_cast<char*>(p) + itemCapacity_ * sizeof(CVovidString), 0,
                kItemGrowth * sizeof(CVovidString));
    items_ = static_cast<CVovidString*>(p);
    itemCapacity_ = grown;
}

// Files the element's index under its slot and stores the string at that index. Every step that
// can run out of memory sits in file, before the counts change, so a failed push leaves the list
// as it was. An empty string throws.
void CWynVovidStringListWithHash::push(CVovidString& s) {
    const int slot = hashKey(s, static_cast<int>(s.length()));
    file(slot);
    bucketEntries_[slot][bucketCounts_[slot]++] = size_;
    items_[size_++] = s;
}

void CWynVovidStringListWithHash::push(const char16_t* p, int n) {
    if (p == nullptr || n < 1) CVovidString::ThrowRanException();
    CVovidString s;
    // The copy is made before anything is filed, so running out of memory here leaves no entry
    // without its string.
    s.Init(manager_->nameAlloc, p, static_cast<unsigned long>(n));
    const int slot = hashKey(p, n);
    file(slot);
    bucketEntries_[slot][bucketCounts_[slot]++] = size_;
    items_[size_++] = std::move(s);
}

// Stores all of s but files it under the text after its first k units, of which at least one must
// remain. searchPrefix skips exactly 6 units, so it is meant for elements pushed with k = 6:
// "abcdefid" is then found by looking for "id".
void CWynVovidStringListWithHash::pushPrefix(CVovidString& s, int k) {
    const int len = static_cast<int>(s.length());
    if (k < 0 || len - k < 1) CVovidString::ThrowRanException();
    const int slot = hashKey(s.getBuffer() + k, len - k);
    file(slot);
    bucketEntries_[slot][bucketCounts_[slot]++] = size_;
    items_[size_++] = s;
}

// The top element is the newest entry of the slot it was filed under; a
// prefix push files it under part of its text, so the slot is found by its
// entry rather than recomputed from the text.
void CWynVovidStringListWithHash::pops(int n) noexcept {
    for (; n > 0 && size_ > 0; --n) {
        --size_;
        for (int slot = 0; slot < kBuckets; slot += kSlotStep) {
            const int c = bucketCounts_[slot];
            // Indexes in a slot rise from oldest to newest, so only its last entry can be the top
            // element. The string itself stays in items_ until a later push overwrites it.
            if (c > 0 && bucketEntries_[slot][c - 1] == size_) {
                bucketCounts_[slot] = c - 1;
                break;
            }
        }
    }
}

// Copies the top before dropping it, so the result holds its own share. The list must not be
// empty.
CVovidString CWynVovidStringListWithHash::pop() {
    CVovidString top = items_[size_ - 1];
    pops(1);
    return top;
}

// Forgets the elements but keeps the tables and the array for the next use. The strings keep their
// shares until they are overwritten or the list is destroyed.
void CWynVovidStringListWithHash::clear() noexcept {
    if (size_ <= 0) return;
    size_ = 0;
    for (int i = 0; i < kBuckets; ++i) bucketCounts_[i] = 0;
}

int CWynVovidStringListWithHash::search(const CVovidString& s) const {
    // An empty list may not have its tables yet, so this test must come before any slot is read.
    if (size_ == 0) return -1;
    const int slot = hashKey(s, static_cast<int>(s.length()));
    // Goes from newest to oldest, so of equal elements the latest index is returned.
    for (int i = bucketCounts_[slot] - 1; i >= 0; --i) {
        const int idx = bucketEntries_[slot][i];
        if (items_[idx] == s) return idx;
    }
    return -1;
}

int CWynVovidStringListWithHash::search(const CVovidString& s, int n) const {
    if (size_ == 0) return -1;
    hashKey(s, n);  // the first n units must lie inside s
    return search(s.getBuffer(), n);
}

// Unlike the forms that take a string, this one reports a null or empty text as not found instead
// of throwing.
int CWynVovidStringListWithHash::search(const char16_t* p, int n) const noexcept {
    if (size_ == 0 || p == nullptr || n < 1) return -1;
    const int slot = hashKey(p, n);
    for (int i = bucketCounts_[slot] - 1; i >= 0; --i) {
        const int idx = bucketEntries_[slot][i];
        const CVovidString& e = items_[idx];
        // Comparing the lengths first keeps memcmp inside both texts.
        if (e.length() == static_cast<unsigned long>(n) &&
            std::memcmp(e.getBuffer(), p, static_cast<std::size_t>(n) * sizeof(char16_t)) == 0) {
            return idx;
        }
    }
    return -1;
}

// Looks for an element whose text from unit 6 on equals the first n units of s; the 6 units in
// front are not compared. With n = 2, only elements of length 8 qualify. An n outside s throws,
// unless the list is empty.
int CWynVovidStringListWithHash::searchPrefix(const CVovidString& s, int n) const {
    if (size_ == 0) return -1;
    const int slot = hashKey(s, n);
    for (int i = bucketCounts_[slot] - 1; i >= 0; --i) {
        const int idx = bucketEntries_[slot][i];
        const CVovidString& e = items_[idx];
        if (e.length() == static_cast<unsigned long>(n) + 6 &&
            std::memcmp(e.getBuffer() + 6, s.getBuffer(),
                        static_cast<std::size_t>(n) * sizeof(char16_t)) == 0) {
            return idx;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Interning

CVovidString CVovidStringInterningContext::intern(const char16_t* p, int n) {
    const int idx = list_.search(p, n);
    if (idx >= 0) return list_.elementAt(idx);
    // A null or empty text is not found by search and comes here, where push throws a range error.
    list_.push(p, n);
    return list_.peek();
}

}  // namespace RAVAZ
