// String containers: a growable list, a hashed stack and the interning table.
#pragma once

#include <cstdint>

#include "xmlbase/alloc.h"
#include "xmlbase/export.h"
#include "xmlbase/extvar.h"
#include "xmlbase/memmanager.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ {

// A growable array of strings whose storage comes from the keeper passed to
// every growing call. The owner calls Clear before the list goes.
class XMLBASE_API CWynVovidStringList {
  public:
    CWynVovidStringList() noexcept { init(); }
    ~CWynVovidStringList() = default;
    void init() noexcept {
        items_ = nullptr;
        size_ = 0;
        capacity_ = 0;
    }
    // Releases the strings of all slots and frees the storage through keeper.
    void Clear(IMemKeeper* keeper) noexcept;
    // Appends a share of s, growing by 8 slots; raises 0x1102.
    void addElement(IMemKeeper* keeper, CVovidString& s);
    CVovidString elementAt(unsigned long i) const { return items_[i]; }
    unsigned long size() const noexcept { return size_; }
    unsigned long capacity() const noexcept { return capacity_; }
    CVovidString lastElement() const { return items_[size_ - 1]; }
    CVovidString removeLast() { return items_[--size_]; }
    void removeLastN(int n) noexcept { size_ -= static_cast<std::uint32_t>(n); }
    void removeAllElements() noexcept { size_ = 0; }
    CWynVovidStringList& operator=(const CWynVovidStringList& other) noexcept = default;
    CWynVovidStringList(const CWynVovidStringList& other) noexcept = default;

  private:
    CVovidString* items_;
    std::uint32_t size_;
    std::uint32_t capacity_;
};

// A stack of strings with a small hash index on the last two units:
// lookups go from the newest entry down, so the innermost of equal entries
// is found first.
class XMLBASE_API CWynVovidStringListWithHash {
  public:
    CWynVovidStringListWithHash() noexcept;
    explicit CWynVovidStringListWithHash(const MemManager* m) noexcept;
    ~CWynVovidStringListWithHash();
    CWynVovidStringListWithHash(const CWynVovidStringListWithHash&) = delete;
    CWynVovidStringListWithHash& operator=(const CWynVovidStringListWithHash&) = delete;

    // Forgets the storage without releasing anything.
    void init() noexcept;
    // Pushes a share of s; null or empty s raises 1; 0x1102 without memory.
    void push(CVovidString& s);
    // Pushes Init(nameAlloc, p, n); n >= 1.
    void push(const char16_t* p, int n);
    // Pushes a share of s filed under s without its first k units.
    void pushPrefix(CVovidString& s, int k);
    CVovidString pop();
    void pops(int n) noexcept;
    CVovidString peek() const { return items_[size_ - 1]; }
    // Index of the innermost element equal to s (whole, first n units, n
    // units at p), or -1.
    int search(const CVovidString& s) const;
    int search(const CVovidString& s, int n) const;
    int search(const char16_t* p, int n) const noexcept;
    // Index of the innermost element of length n + 6 whose units from 6 on
    // equal the first n units of s, or -1.
    int searchPrefix(const CVovidString& s, int n) const;
    int size() const noexcept { return size_; }
    // Size 0 and every bucket empty; storage stays.
    void clear() noexcept;
    CVovidString elementAt(int i) const { return items_[i]; }
    CVovidString first() {
        cursor_ = 1;
        return items_[0];
    }
    CVovidString next() { return items_[cursor_++]; }

    static constexpr int kBuckets = 169;

  private:
    static int hash(const char16_t* t, int m) noexcept;
    int hashKey(const CVovidString& s, int n) const;
    static int hashKey(const char16_t* p, int n) noexcept { return 13 * hash(p, n); }
    void file(int slot);
    void growItems();

    std::int32_t** bucketEntries_;
    std::int32_t* bucketCounts_;
    std::int32_t* bucketCapacities_;
    CVovidString* items_;
    std::int32_t size_;
    std::int32_t itemCapacity_;
    std::int32_t cursor_;
    const MemManager* manager_;
    CExtVarAllocator allocator_;
};

// Hands out one shared string per distinct text.
class XMLBASE_API CVovidStringInterningContext {
  public:
    explicit CVovidStringInterningContext(const MemManager* m) noexcept : list_(m) {}
    ~CVovidStringInterningContext() { list_.clear(); }
    CVovidString intern(const char16_t* p, int n);

  private:
    CWynVovidStringListWithHash list_;
};

}  // namespace RAVAZ
