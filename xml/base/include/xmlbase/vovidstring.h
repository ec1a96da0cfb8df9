// CVovidString: the shared, copy-on-write UTF-16 string of the XML library.
//
// A string is one pointer to a block of UTF-16 code units that copies share
// and count. Every operation that changes characters first gives the string
// a private block. Blocks:
//
//   allocated block  u32 length word  bits 0-30 length, bit 31 clear
//                    u32 share word   bits 0-30 holders besides the first,
//                                     bit 31 set when the block is a piece of
//                                     an allocator other than the default one
//                    char16_t units[capacity], then one 0 unit
//   constant block   u32 length word with bit 31 set, then the units and a
//                    0 unit; never counted, written or freed
//
// The capacity is not stored: an allocated block of length n has room for
// max(16, R(n)) units, R(n) being n rounded up to a multiple of 16.
//
// A null string (no block) reads as "" everywhere. Errors are raised as
// CQnDOMException: 1 index out of range, 0x1102 out of memory, 0x1104 null
// text argument, 0x1107 string too long.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#if defined(__has_include)
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define XMLBASE_KNOWS_SINGLE_THREADED 1
#endif
#endif

#include "xmlbase/alloc.h"
#include "xmlbase/export.h"

namespace RAVAZ {

// True while the process has one thread. No other thread can reach a block
// then, so a share is counted with a plain step rather than a locked one,
// which costs tens of cycles (the C++ library's shared pointers count the same
// way). Creating the first thread ends it, and publishes the plain steps.
inline bool singleThreadedProcess() noexcept {
#ifdef XMLBASE_KNOWS_SINGLE_THREADED
    return __libc_single_threaded != 0;
#else
    return false;
#endif
}

// Header of any block; the characters follow the length word of a constant
// block and both words of an allocated block.
struct SBaseValue {
    std::uint32_t lengthWord;
    std::uint32_t shareWord;
};

// Head of a constant block: the length word with bit 31 set.
struct ConstValue {
    std::uint32_t lengthWord;
};

// A constant block with its text, for constants in read-only data:
//   static constexpr ConstText<4> kXml = MakeConstText(u"xml");
// N counts the terminating unit; the text always has room for two units so
// that the word behind the length of an empty constant reads as 0.
template <std::size_t N>
struct ConstText {
    ConstValue head;
    char16_t text[N < 2 ? 2 : N];
    constexpr operator const ConstValue&() const { return head; }
};

template <std::size_t N>
constexpr ConstText<N> MakeConstText(const char16_t (&s)[N]) {
    ConstText<N> c{};
    c.head.lengthWord = 0x80000000u | static_cast<std::uint32_t>(N - 1);
    for (std::size_t i = 0; i < N; ++i) c.text[i] = s[i];
    return c;
}

// The empty value bound to a string allocator: a stand-alone piece header
// naming the allocator, then an empty constant block whose second word is
// 0x80000000. It reads as an empty constant; a writer unshares it onto the
// named allocator.
struct TrickValue {
    void* basis;             // always null
    IMemString* owner;       // the allocator the first private copy uses
    std::uint32_t reserved;  // 0
    std::uint16_t size;      // 12
    std::uint16_t kind;      // 0: a stand-alone piece
    SBaseValue value;        // {0x80000000, 0x80000000}
    std::uint32_t tail;      // 0

    constexpr explicit TrickValue(IMemString* alloc)
        : basis(nullptr),
          owner(alloc),
          reserved(0),
          size(12),
          kind(0),
          value{0x80000000u, 0x80000000u},
          tail(0) {}
};

class XMLBASE_API CVovidString {
  public:
    // --- construction, assignment, destruction
    constexpr CVovidString() noexcept : value_(nullptr) {}
    // Copies and drops run inline: one count step on an allocated block, nothing on a
    // constant one.
    CVovidString(const CVovidString& other) noexcept : value_(other.value_) { shareMore(); }
    CVovidString(CVovidString&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
    constexpr CVovidString(const ConstValue& c) noexcept : value_(const_cast<ConstValue*>(&c)) {}
    constexpr CVovidString(const TrickValue& t) noexcept
        : value_(const_cast<SBaseValue*>(&t.value)) {}
    // An empty string with room for 16 units on alloc.
    explicit CVovidString(IMemString* alloc);
    // One unit c; c = 0 gives the empty string.
    CVovidString(IMemString* alloc, char16_t c);
    // The text up to its 0 unit; null raises 0x1104.
    CVovidString(IMemString* alloc, const char16_t* text);
    // n units at p (0 units count as characters); p null raises 0x1104.
    CVovidString(IMemString* alloc, const char16_t* p, unsigned long n);
    ~CVovidString() { releaseShare(); }

    CVovidString& operator=(const CVovidString& other) noexcept {
        if (value_ != other.value_) {
            releaseShare();
            value_ = other.value_;
            shareMore();
        }
        return *this;
    }
    CVovidString& operator=(CVovidString&& other) noexcept {
        if (this != &other) {
            releaseShare();
            value_ = other.value_;
            other.value_ = nullptr;
        }
        return *this;
    }

    // Sets the handle to null without releasing anything (raw storage).
    void Init() noexcept { value_ = nullptr; }
    // Release the old block, then: an empty block for 16 units; the one unit
    // c (c = 0 gives length 1); a copy of text; n units at p.
    void Init(IMemString* alloc);
    void Init(IMemString* alloc, char16_t c);
    void Init(IMemString* alloc, const char16_t* text);
    void Init(IMemString* alloc, const char16_t* p, unsigned long n);
    // Releases the block; the string becomes null.
    void Clear() noexcept;
    // Length 0 on a private block; a null string stays null.
    void empty();

    // --- reading
    unsigned long length() const noexcept { return value_ ? getLength() : 0; }
    // The units, terminated by a 0 unit; an empty text for a null string.
    const char16_t* getBuffer() const noexcept { return value_ ? getpData() : pEmptyString; }
    bool isEmpty() const noexcept { return value_ == nullptr || getLength() == 0; }
    const char16_t& charAt(unsigned long i) const;
    const char16_t& operator[](unsigned long i) const { return charAt(i); }
    // Writable unit i (the block is made private first); error 1 when null or
    // i >= length.
    char16_t& operator[](unsigned long i);

    // --- comparison: units as unsigned numbers; a prefix is smaller; a null
    // string is "". A null text raises 0x1104.
    int compare(const CVovidString& s) const noexcept;
    int compare(const char16_t* text) const;
    bool equals(const char16_t* p, unsigned long n) const;
    // ASCII letters compared without case; a string shorter than text: false.
    bool startsWithIgnoreCase(const char16_t* text) const;
    bool startsWithIgnoreCase(const CVovidString& s) const noexcept;

    bool operator==(const CVovidString& s) const noexcept { return compare(s) == 0; }
    bool operator!=(const CVovidString& s) const noexcept { return compare(s) != 0; }
    bool operator<(const CVovidString& s) const noexcept { return compare(s) < 0; }
    bool operator<=(const CVovidString& s) const noexcept { return compare(s) <= 0; }
    bool operator>(const CVovidString& s) const noexcept { return compare(s) > 0; }
    bool operator>=(const CVovidString& s) const noexcept { return compare(s) >= 0; }
    bool operator==(const char16_t* t) const { return compare(t) == 0; }
    bool operator!=(const char16_t* t) const { return compare(t) != 0; }
    bool operator<(const char16_t* t) const { return compare(t) < 0; }
    bool operator<=(const char16_t* t) const { return compare(t) <= 0; }
    bool operator>(const char16_t* t) const { return compare(t) > 0; }
    bool operator>=(const char16_t* t) const { return compare(t) >= 0; }

    // --- searching; -1 when not found
    int find(char16_t c, unsigned long start = 0) const noexcept;
    int find(const char16_t* text, unsigned long start = 0) const;
    int find(const CVovidString& s, unsigned long start = 0) const noexcept;

    // --- changing
    CVovidString& operator+=(char16_t c);
    CVovidString& operator+=(const char16_t* text);
    CVovidString& operator+=(const CVovidString& s);
    // The FIRST min(n, length) units.
    CVovidString substring(unsigned long n) const;
    // min(n, length - pos) units from pos; pos > length raises 1.
    CVovidString substring(unsigned long pos, unsigned long n) const;
    // Cut to n units, or padded with 0 units up to n.
    void resize(unsigned long n);
    // Case mapping of the ASCII letters in place.
    void toLowerCase();
    void toUpperCase();
    // Drop leading / trailing white space: tab, line feed, vertical tab,
    // form feed, carriage return and blank.
    void trimLeft();
    void trimRight();

    // --- static helpers and error raising
    // True when all n units at p are white space; n = 0 gives true.
    static bool iswSpace(const char16_t* p, int n) noexcept;
    static void NullCheck(const char16_t* p);
    [[noreturn]] static void ThrowRanException();
    [[noreturn]] static void ThrowLenException();
    [[noreturn]] static void ThrowMemException();
    [[noreturn]] static void ThrowMemParaException();

    // The shared empty text (one 0 unit).
    static const char16_t* const pEmptyString;
    // The longest string a block can hold.
    static constexpr unsigned long kMaxLength = 0x7FFFFFF0ul;

    // --- block access used by the other XML libraries' inline code
    // The units of the block; null for a null string.
    const char16_t* getpData() const noexcept {
        if (!value_) return nullptr;
        const auto* base = static_cast<const char*>(value_);
        return reinterpret_cast<const char16_t*>(base + (isConst() ? 4 : 8));
    }
    // The length of the block; 0 for a null string (callers of the other
    // libraries ask a null string for its length too).
    unsigned long getLength() const noexcept {
        return value_ ? block()->lengthWord & 0x7FFFFFFFu : 0;
    }
    // Share count + 1 / - 1 of the handle's own block unless constant (or
    // null); the argument is not used and Release never frees.
    void AddRef(const SBaseValue* unused = nullptr) noexcept;
    void Release(const SBaseValue* unused = nullptr) noexcept;
    // 1 for a constant block, else the number of holders besides the first
    // (0 for a null string).
    unsigned long GetRefCount(const SBaseValue* unused = nullptr) const noexcept;
    // Three-way comparison with n units at p (no null test).
    int Compare(const char16_t* p, unsigned long n) const noexcept;
    // The allocator a private copy of this string is made on (null for a null
    // string).
    IMemString* GetAllocator() const noexcept;
    // The block itself (tests and the other libraries' handles compare it).
    const SBaseValue* GetValue() const noexcept { return block(); }

  private:
    SBaseValue* block() const noexcept { return static_cast<SBaseValue*>(value_); }
    bool isConst() const noexcept { return (block()->lengthWord & 0x80000000u) != 0; }
    char16_t* getpAccessData() noexcept {
        return reinterpret_cast<char16_t*>(static_cast<char*>(value_) + 8);
    }
    // One more holder of the block.
    void shareMore() noexcept {
        if (value_ == nullptr || isConst()) return;
        if (singleThreadedProcess())
            ++block()->shareWord;
        else
            std::atomic_ref<std::uint32_t>(block()->shareWord)
                .fetch_add(1, std::memory_order_relaxed);
    }
    // One holder less; the last one frees the block. A sole holder (no share counted) needs
    // no locked step: no other holder exists that could copy the block meanwhile.
    void releaseShare() noexcept {
        if (value_ == nullptr || isConst()) return;
        SBaseValue* const b = block();
        std::uint32_t old;
        if (singleThreadedProcess()) {
            old = b->shareWord;
            if ((old & 0x7FFFFFFFu) != 0) b->shareWord = old - 1;
        } else {
            std::atomic_ref<std::uint32_t> share(b->shareWord);
            old = share.load(std::memory_order_acquire);
            if ((old & 0x7FFFFFFFu) != 0) old = share.fetch_sub(1, std::memory_order_acq_rel);
        }
        if ((old & 0x7FFFFFFFu) == 0) freeShared(b, old);
    }
    // Frees an allocated block whose share word read shareWord.
    static void freeShared(SBaseValue* block, std::uint32_t shareWord) noexcept;
    bool isSoleOwner() const noexcept;
    void makeBlock(IMemString* alloc, const char16_t* p, unsigned long n, unsigned long room);
    void makeEmpty(IMemString* alloc);
    void Add(const char16_t* p, unsigned long n);
    void Add(unsigned long n, char16_t c);
    void Assign(const CVovidString& s, unsigned long pos, unsigned long n);
    void Assign(const char16_t* p, unsigned long n);
    void Erase(unsigned long pos, unsigned long n);
    void Eos(unsigned long n) noexcept;
    static char16_t* Memcpy(char16_t* dst, const char16_t* src, unsigned long n) noexcept;
    bool Grow(unsigned long n, bool discard);
    void Realloc(unsigned long n);
    int Search(const char16_t* p, unsigned long start, unsigned long n) const noexcept;

    // The block (an SBaseValue, or the head of a constant); null = null string.
    void* value_;
};

// The header of a block seen from the block itself (not from a handle).
// Works on allocated and constant blocks alike where that makes sense; the
// members that write or free (AccessData, Eos, Delete, ReAllocData) are for
// allocated blocks only.
class XMLBASE_API SBaseManager {
  public:
    explicit SBaseManager(const SBaseValue* block) noexcept
        : block_(const_cast<SBaseValue*>(block)) {}

    // Bit 31 of the length word: a constant block.
    bool isConst() const noexcept { return (block_->lengthWord & 0x80000000u) != 0; }
    // Bit 31 of the share word: a piece of an allocator other than the
    // default string allocator.
    bool isScrap() const noexcept;
    // Share count + 1 / - 1 unless constant; Release never frees.
    void AddRef() noexcept;
    void Release() noexcept;
    // 1 for a constant, else the number of holders besides the first.
    unsigned long GetRefCount() const noexcept;
    unsigned long GetLength() const noexcept { return block_->lengthWord & 0x7FFFFFFFu; }
    // The units, behind the length word of a constant, behind both words of
    // an allocated block.
    const char16_t* GetData() const noexcept;
    char16_t* AccessData() noexcept;
    // Length n and the terminating unit at n.
    void Eos(unsigned long n) noexcept;
    // Frees the block: through the default string allocator, or through the
    // piece header for any other allocator.
    void Delete() noexcept;
    // Drops one share: the last one frees the block; nothing for a constant.
    void ReleaseOrDelete() noexcept;
    // The allocator a private copy is made on.
    IMemString* GetAllocator() const noexcept;
    // Resizes the block in place for R(n) units through its allocator; the
    // block may move (see block()). Raises 0x1102 when that fails.
    void ReAllocData(unsigned long n);

    SBaseValue* block() const noexcept { return block_; }

  private:
    SBaseValue* block_;
};

XMLBASE_API bool operator==(const char16_t* t, const CVovidString& s);
XMLBASE_API bool operator!=(const char16_t* t, const CVovidString& s);
XMLBASE_API bool operator<(const char16_t* t, const CVovidString& s);
XMLBASE_API bool operator<=(const char16_t* t, const CVovidString& s);
XMLBASE_API bool operator>(const char16_t* t, const CVovidString& s);
XMLBASE_API bool operator>=(const char16_t* t, const CVovidString& s);

// A string on the default string allocator.
class XMLBASE_API CVovidString2 : public CVovidString {
  public:
    CVovidString2();
    explicit CVovidString2(char16_t c);
    explicit CVovidString2(const char16_t* text);
    CVovidString2(const char16_t* p, unsigned long n);
    CVovidString2(const CVovidString2& other) noexcept = default;
    CVovidString2& operator=(const CVovidString2& other) noexcept = default;
};

// The 24 shared constant strings of the XML library, by position.
struct XMLBASE_API VovidStringConstValues {
    enum Index {
        kEmpty = 0,
        kXml = 1,
        kAny = 2,
        kEmptyKeyword = 3,
        kInclude = 4,
        kIgnore = 5,
        kCData = 6,
        kId = 7,
        kIdRef = 8,
        kIdRefs = 9,
        kEntity = 10,
        kEntities = 11,
        kNmToken = 12,
        kNmTokens = 13,
        kNotation = 14,
        kPublic = 15,
        kNData = 16,
        kYes = 17,
        kNo = 18,
        kDocument = 19,
        kDocumentFragment = 20,
        kText = 21,
        kComment = 22,
        kCDataSection = 23,
        kCount = 24
    };
    CVovidString values[kCount];
    const CVovidString& operator[](int i) const noexcept { return values[i]; }
};

XMLBASE_API extern const VovidStringConstValues g_ustr;

}  // namespace RAVAZ
