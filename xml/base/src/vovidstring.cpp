// The shared copy-on-write UTF-16 string.
#include "xmlbase/vovidstring.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#include "internal.h"
#include "xmlbase/baseobject.h"
#include "xmlbase/extvar.h"

namespace RAVAZ {

namespace {

// The allocator-bound empty value stands behind a stand-alone piece header.
static_assert(offsetof(TrickValue, value) == CExtVarAloneImpl::kHeaderSize);
static_assert(offsetof(TrickValue, owner) == sizeof(IMemBasis*));

// The first two bits have the same value but live in different words: kConstBit in lengthWord,
// kScrapBit in shareWord. The low 31 bits of shareWord count the holders beyond the first, so
// 0x80000002 is a block of a non-default allocator with three holders.
constexpr std::uint32_t kConstBit = 0x80000000u;
constexpr std::uint32_t kScrapBit = 0x80000000u;
constexpr std::uint32_t kCountMask = 0x7FFFFFFFu;
constexpr unsigned long kMinRoom = 16;

// Room for n units: n rounded up to a multiple of 16.
constexpr unsigned long roundRoom(unsigned long n) noexcept {
    // 16 stays 16, 17 becomes 32 and 0 stays 0, which is why callers apply kMinRoom separately.
    return (n + 15) & ~15ul;
}
// Two 4-byte header words, two bytes for each unit and two for the closing zero: room for 16 units
// takes 42 bytes.
constexpr std::size_t blockBytes(unsigned long room) noexcept {
    return 2 * static_cast<std::size_t>(room) + 10;
}

// The share word is a plain integer, so that a process with one thread can count without locked
// steps; this view gives the atomic access the other paths need.
std::atomic_ref<std::uint32_t> shareOf(SBaseValue* b) noexcept {
    return std::atomic_ref<std::uint32_t>(b->shareWord);
}

// For allocated blocks only. The text of a constant starts at byte 4, because it has no share
// word.
char16_t* unitsOf(SBaseValue* b) noexcept {
    return reinterpret_cast<char16_t*>(reinterpret_cast<char*>(b) + 8);
}

bool isConstBlock(const SBaseValue* b) noexcept {
    return (b->lengthWord & kConstBit) != 0;
}

// A constant block of length 0 whose second word is 0x80000000 stands behind
// a stand-alone piece header that names its allocator.
bool isTrick(const SBaseValue* b) noexcept {
    // The length is tested first because in a constant that has text the second word is part of
    // it. On a little-endian machine the low half of 0x80000000 is a zero unit, so the value still
    // reads as an empty text.
    return b->lengthWord == kConstBit && b->shareWord == kScrapBit;
}

// The allocator that owns a piece (through its piece header).
IMemString* pieceOwner(const void* p) noexcept {
    return CExtVarAloneImpl::IsAlone(p) ? CExtVarAloneImpl::GetAllocator(p)
                                        : CExtVarBlockImpl::GetAllocator(p);
}

// The allocator a private copy of block b is made on.
IMemString* allocatorOf(const SBaseValue* b) noexcept {
    IMemString* dflt = detail::defaultStringAllocator();
    // Constants must be told apart before the share word is looked at, since they have none. A
    // plain constant names no allocator, so its copies go to the default one.
    if (isConstBlock(b)) {
        if (isTrick(b)) {
            IMemString* owner = CExtVarAloneImpl::GetAllocator(b);
            return owner ? owner : dflt;
        }
        return dflt;
    }
    if ((b->shareWord & kScrapBit) == 0) return dflt;
    IMemString* owner = pieceOwner(b);
    return owner ? owner : dflt;
}

// Gives an empty block with one holder. The room is not recorded in the block, so Grow later has
// to work it out from the length.
SBaseValue* newBlock(IMemString* alloc, unsigned long room) {
    IMemString* dflt = detail::defaultStringAllocator();
    if (alloc == nullptr) alloc = dflt;
    auto* b = static_cast<SBaseValue*>(alloc->Alloc(blockBytes(room)));
    if (b == nullptr) CVovidString::ThrowMemException();
    b->lengthWord = 0;
    // A count of 0 means one holder. The scrap bit records that the block must be resized and
    // freed through its piece header rather than the default allocator.
    b->shareWord = alloc == dflt ? 0 : kScrapBit;
    unitsOf(b)[0] = 0;
    return b;
}

// Frees an allocated block: the default allocator's through it, any other
// through its piece header.
void freeBlock(SBaseValue* b, bool scrap) noexcept {
    if (!scrap) {
        detail::defaultStringAllocator()->Free(b);
    } else if (CExtVarAloneImpl::IsAlone(b)) {
        CExtVarAloneImpl::DeleteData(b);
    } else {
        CExtVarBlockImpl::GetOwnerBlock(b)->Free(b);
    }
}

// Resizes a sole-owned block in place for room units; throws 0x1102.
SBaseValue* resizeBlock(SBaseValue* b, unsigned long room) {
    // The block may move, so callers must take the returned pointer. Its header words travel with
    // it, and the length is left for the caller to set.
    void* p = nullptr;
    if ((b->shareWord & kScrapBit) == 0) {
        p = detail::defaultStringAllocator()->Realloc(b, blockBytes(room));
    } else if (IMemString* owner = pieceOwner(b)) {
        p = owner->Realloc(b, blockBytes(room));
    } else if (CExtVarAloneImpl::IsAlone(b)) {
        // No allocator is named in the piece header, so the resize goes through the header itself,
        // by the kind of piece.
        p = CExtVarAloneImpl::ResizeData(b, blockBytes(room));
    } else {
        p = CExtVarBlockImpl::GetOwnerBlock(b)->Realloc(b, blockBytes(room));
    }
    // The caller has not replaced its pointer yet when this throws.
    if (p == nullptr) CVovidString::ThrowMemException();
    return static_cast<SBaseValue*>(p);
}

unsigned long textLength(const char16_t* t) noexcept {
    unsigned long n = 0;
    while (t[n] != 0) ++n;
    return n;
}

// Orders by unit value, and a text that is the beginning of the other comes first: "ab" is less
// than "abc". Surrogates compare as plain units, so a character outside the basic plane sorts
// before U+FF21 although its code point is higher.
int compareUnits(const char16_t* a, unsigned long na, const char16_t* b,
                 unsigned long nb) noexcept {
    const unsigned long m = na < nb ? na : nb;
    for (unsigned long i = 0; i < m; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    if (na == nb) return 0;
    return na < nb ? -1 : 1;
}

const char16_t kEmptyText[1] = {0};

}  // namespace

const char16_t* const CVovidString::pEmptyString = kEmptyText;

// ---------------------------------------------------------------------------
// Errors

void CVovidString::ThrowRanException() {
    throw CQnDOMException(kXmlErrIndexSize);
}
void CVovidString::ThrowLenException() {
    throw CQnDOMException(kXmlErrTooLong);
}
void CVovidString::ThrowMemException() {
    throw CQnDOMException(kXmlErrNoMemory);
}
void CVovidString::ThrowMemParaException() {
    throw CQnDOMException(kXmlErrNullArgument);
}
void CVovidString::NullCheck(const char16_t* p) {
    if (p == nullptr) ThrowMemParaException();
}

// ---------------------------------------------------------------------------
// Shares

bool CVovidString::isSoleOwner() const noexcept {
    // A constant never counts as solely owned, so every writer copies it first. The acquire load
    // makes sure that what former holders did with the block is finished before it is written to.
    // Callers deal with a null string beforehand.
    return !isConst() && (shareOf(block()).load(std::memory_order_acquire) & kCountMask) == 0;
}

// A null string has no block to count: the three do nothing (0 shares).
void CVovidString::AddRef(const SBaseValue*) noexcept {
    if (value_ != nullptr) SBaseManager(block()).AddRef();
}

void CVovidString::Release(const SBaseValue*) noexcept {
    if (value_ != nullptr) SBaseManager(block()).Release();
}

unsigned long CVovidString::GetRefCount(const SBaseValue*) const noexcept {
    return value_ != nullptr ? SBaseManager(block()).GetRefCount() : 0;
}

void CVovidString::freeShared(SBaseValue* block, std::uint32_t shareWord) noexcept {
    // Works from the word the caller passes in; only its scrap bit matters here.
    freeBlock(block, (shareWord & kScrapBit) != 0);
}

IMemString* CVovidString::GetAllocator() const noexcept {
    return value_ ? allocatorOf(block()) : nullptr;
}

// ---------------------------------------------------------------------------
// The block header view

bool SBaseManager::isScrap() const noexcept {
    // A constant has no share word; the allocator-bound empty value reads as
    // one whose bit 31 is set, so that its allocator is found through the
    // piece header in front of it.
    if (isConst()) return isTrick(block_);
    // Counting does not touch this bit while the count stays within its 31 bits, so no ordering is
    // needed to read it.
    return (shareOf(block_).load(std::memory_order_relaxed) & kScrapBit) != 0;
}

// A new share is taken through one that already exists, so the block cannot go away meanwhile and
// the relaxed order is enough.
void SBaseManager::AddRef() noexcept {
    if (isConst()) return;
    if (singleThreadedProcess())
        ++block_->shareWord;
    else
        shareOf(block_).fetch_add(1, std::memory_order_relaxed);
}

// Only counts down and does not free; ReleaseOrDelete does that. Another share must remain,
// because taking 1 from a count of 0 would borrow from the scrap bit.
void SBaseManager::Release() noexcept {
    if (isConst()) return;
    if (singleThreadedProcess())
        --block_->shareWord;
    else
        shareOf(block_).fetch_sub(1, std::memory_order_acq_rel);
}

// A solely held block gives 0, since only further holders are counted. A constant gives 1, so it
// never looks solely held.
unsigned long SBaseManager::GetRefCount() const noexcept {
    if (isConst()) return 1;
    return shareOf(block_).load(std::memory_order_acquire) & kCountMask;
}

const char16_t* SBaseManager::GetData() const noexcept {
    return reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(block_) +
                                             (isConst() ? 4 : 8));
}

char16_t* SBaseManager::AccessData() noexcept {
    return unitsOf(block_);
}

// The block must have room for n units and the closing zero. Writing the plain length also means
// that this must not be used on a constant.
void SBaseManager::Eos(unsigned long n) noexcept {
    block_->lengthWord = static_cast<std::uint32_t>(n);
    unitsOf(block_)[n] = 0;
}

// Frees the block whatever its count, so the caller must know that nobody else holds it.
void SBaseManager::Delete() noexcept {
    if (isConst()) return;
    freeBlock(block_, (block_->shareWord & kScrapBit) != 0);
}

void SBaseManager::ReleaseOrDelete() noexcept {
    if (isConst()) return;
    // A sole holder frees without a locked step (see CVovidString::releaseShare).
    std::uint32_t old = shareOf(block_).load(std::memory_order_acquire);
    // Two holders leaving at once may both load 1 and both subtract. The first gets 1 back and the
    // second gets 0, so exactly one of them frees the block.
    if ((old & kCountMask) != 0) old = shareOf(block_).fetch_sub(1, std::memory_order_acq_rel);
    // old is the word from before the subtraction, so its scrap bit is still right even where the
    // count has just gone below zero.
    if ((old & kCountMask) == 0) freeBlock(block_, (old & kScrapBit) != 0);
}

IMemString* SBaseManager::GetAllocator() const noexcept {
    return allocatorOf(block_);
}

// Resizes a solely held block to the rounded room, not to n itself: ReAllocData(5) on a text of 20
// units gives room for 16 and cuts the text to 16. The block may move, so whoever holds the old
// pointer must take the new one from this view.
void SBaseManager::ReAllocData(unsigned long n) {
    const unsigned long room = roundRoom(n) < kMinRoom ? kMinRoom : roundRoom(n);
    const unsigned long len = GetLength();
    block_ = resizeBlock(block_, room);
    if (len > room) Eos(room);
}

// ---------------------------------------------------------------------------
// Construction

void CVovidString::makeBlock(IMemString* alloc, const char16_t* p, unsigned long n,
                             unsigned long room) {
    // Checked before any rounding, so the sizes computed below start from a bounded length.
    if (n > kMaxLength) ThrowLenException();
    // A room of 0 means that the text decides: 20 units get room for 32, and 3 units get kMinRoom.
    if (room < n) room = roundRoom(n);
    if (room < kMinRoom) room = kMinRoom;
    SBaseValue* b = newBlock(alloc, room);
    // p may be null when there is no text to copy.
    if (n) std::memcpy(unitsOf(b), p, n * sizeof(char16_t));
    b->lengthWord = static_cast<std::uint32_t>(n);
    unitsOf(b)[n] = 0;
    // Overwrites value_ without releasing it, so the string must be null on entry. If newBlock
    // throws, value_ is untouched.
    value_ = b;
}

// On the default allocator every empty value shares one static constant and nothing is allocated.
// Any other allocator gets a real block, because the block is what remembers it. Like makeBlock,
// this overwrites value_.
void CVovidString::makeEmpty(IMemString* alloc) {
    if (alloc == nullptr || alloc == detail::defaultStringAllocator()) {
        value_ = const_cast<SBaseValue*>(&detail::defaultEmptyValue().value);
    } else {
        makeBlock(alloc, nullptr, 0, kMinRoom);
    }
}

CVovidString::CVovidString(IMemString* alloc) : value_(nullptr) {
    // Allocates even though the text is empty, unlike the constructors below, which may use the
    // shared empty constant.
    makeBlock(alloc, nullptr, 0, kMinRoom);
}

CVovidString::CVovidString(IMemString* alloc, char16_t c) : value_(nullptr) {
    if (c == 0) {
        makeEmpty(alloc);
    } else {
        makeBlock(alloc, &c, 1, kMinRoom);
    }
}

CVovidString::CVovidString(IMemString* alloc, const char16_t* text) : value_(nullptr) {
    NullCheck(text);
    const unsigned long n = textLength(text);
    if (n == 0) {
        makeEmpty(alloc);
    } else {
        makeBlock(alloc, text, n, 0);
    }
}

// Takes exactly n units, so p needs no closing zero and zeros inside the text are kept. A null p
// throws even when n is 0.
CVovidString::CVovidString(IMemString* alloc, const char16_t* p, unsigned long n)
    : value_(nullptr) {
    NullCheck(p);
    if (n == 0) {
        makeEmpty(alloc);
    } else {
        makeBlock(alloc, p, n, 0);
    }
}

// The Init forms build the new block before they let go of the old one, so
// that a text taken from this very string stays readable.
void CVovidString::Init(IMemString* alloc) {
    CVovidString fresh(alloc);
    *this = std::move(fresh);
}

// A zero c becomes a text of one zero unit here, while the constructor with the same arguments
// makes an empty string.
void CVovidString::Init(IMemString* alloc, char16_t c) {
    CVovidString fresh;
    fresh.makeBlock(alloc, &c, 1, kMinRoom);
    *this = std::move(fresh);
}

void CVovidString::Init(IMemString* alloc, const char16_t* text) {
    NullCheck(text);
    CVovidString fresh;
    // Always makes a block, so an empty text on the default allocator does not use the shared
    // constant either.
    fresh.makeBlock(alloc, text, textLength(text), 0);
    *this = std::move(fresh);
}

void CVovidString::Init(IMemString* alloc, const char16_t* p, unsigned long n) {
    NullCheck(p);
    CVovidString fresh;
    fresh.makeBlock(alloc, p, n, 0);
    *this = std::move(fresh);
}

// Leaves a null string without an allocator; empty() keeps a block and its allocator instead.
void CVovidString::Clear() noexcept {
    releaseShare();
    value_ = nullptr;
}

void CVovidString::empty() {
    if (value_ == nullptr) return;
    // The length of a shared or constant block must not be changed, so the string first gets a
    // block of its own on the same allocator. The units copied on the way are dropped by Eos(0).
    if (!isSoleOwner()) Grow(kMinRoom, false);
    Eos(0);
}

// ---------------------------------------------------------------------------
// Capacity

char16_t* CVovidString::Memcpy(char16_t* dst, const char16_t* src, unsigned long n) noexcept {
    // memmove allows the two ranges to overlap. With n at 0 neither pointer is used.
    if (n) std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(char16_t));
    return dst;
}

// Sets the length and the closing zero together. The block must be held by this string alone and
// have room for n units.
void CVovidString::Eos(unsigned long n) noexcept {
    block()->lengthWord = static_cast<std::uint32_t>(n);
    getpAccessData()[n] = 0;
}

// Gives the string a block of its own with room for n units, keeping as much text as fits the
// rounded room. With 40 units, Realloc(5) keeps 16.
void CVovidString::Realloc(unsigned long n) {
    const unsigned long room = roundRoom(n) < kMinRoom ? kMinRoom : roundRoom(n);
    if (value_ == nullptr) {
        // A null string that is written to gets a block on the default
        // allocator.
        makeBlock(nullptr, nullptr, 0, room);
        return;
    }
    const unsigned long len = getLength();
    const unsigned long keep = len < room ? len : room;
    if (!isSoleOwner()) {
        SBaseValue* b = newBlock(allocatorOf(block()), room);
        // The old text is read before the share is given up, since that may free it. The new block
        // already exists by then, so a failed allocation leaves the string unchanged.
        if (keep) std::memcpy(unitsOf(b), getpData(), keep * sizeof(char16_t));
        releaseShare();
        value_ = b;
    } else {
        value_ = resizeBlock(block(), room);
    }
    // Neither a new nor a resized block has the right length yet, and a cut text needs its closing
    // zero.
    Eos(keep);
}

// Makes the string writable for n units. True means that it now has a private block with that much
// room; false is returned only for n = 0, with the string emptied or null. discard matters only
// when n is 0 and the block is not shared: it then drops the block instead of keeping it empty.
bool CVovidString::Grow(unsigned long n, bool discard) {
    if (value_ == nullptr || isSoleOwner()) {
        if (n > 0) {
            if (value_ == nullptr) {
                Realloc(n);
                return true;
            }
            const unsigned long len = getLength();
            // The real room is not stored, but it is at least the length rounded up. A text of 20
            // units has room for 32 or more, so n = 30 needs nothing and n = 33 moves to 48. After
            // a text has been shortened this guess may be low, which costs a resize but never
            // overruns the block.
            const unsigned long room = len == 0 ? kMinRoom : roundRoom(len);
            if (room < n) Realloc(n);
            return true;
        }
        if (!discard) {
            if (value_) Eos(0);
            return false;
        }
        Clear();
        return false;
    }
    if (n > 0) {
        // The block is shared or constant, so Realloc makes the private copy even where the room
        // would do.
        Realloc(n);
        return true;
    }
    Clear();
    return false;
}

// ---------------------------------------------------------------------------
// Reading

const char16_t& CVovidString::charAt(unsigned long i) const {
    if (value_ == nullptr || i >= getLength()) ThrowRanException();
    return getpData()[i];
}

// The caller may write through the reference, so a shared block is copied first, even if the
// caller only reads. A later change to the string can move the block and leave the reference
// dangling.
char16_t& CVovidString::operator[](unsigned long i) {
    if (value_ == nullptr || i >= getLength()) ThrowRanException();
    if (!isSoleOwner()) Grow(getLength(), false);
    return getpAccessData()[i];
}

// ---------------------------------------------------------------------------
// Comparison

int CVovidString::Compare(const char16_t* p, unsigned long n) const noexcept {
    // Counts by n, so zero units inside the text take part in the comparison. p is not checked for
    // null here.
    return compareUnits(getBuffer(), length(), p, n);
}

int CVovidString::compare(const CVovidString& s) const noexcept {
    // Strings that share a block, or are both null, are equal without looking at the text.
    if (value_ == s.value_) return 0;
    return compareUnits(getBuffer(), length(), s.getBuffer(), s.length());
}

int CVovidString::compare(const char16_t* text) const {
    NullCheck(text);
    return Compare(text, textLength(text));
}

bool CVovidString::equals(const char16_t* p, unsigned long n) const {
    NullCheck(p);
    // Different lengths settle the answer before any unit is compared.
    return length() == n && Compare(p, n) == 0;
}

namespace {
// Folds both sides with the ASCII rule only, so accented letters must match exactly. An empty t is
// a prefix of every text.
bool startsWithFolded(const char16_t* s, unsigned long ns, const char16_t* t,
                      unsigned long nt) noexcept {
    if (ns < nt) return false;
    for (unsigned long i = 0; i < nt; ++i) {
        if (detail::toLowerAscii(s[i]) != detail::toLowerAscii(t[i])) return false;
    }
    return true;
}
}  // namespace

bool CVovidString::startsWithIgnoreCase(const char16_t* text) const {
    NullCheck(text);
    return startsWithFolded(getBuffer(), length(), text, textLength(text));
}

bool CVovidString::startsWithIgnoreCase(const CVovidString& s) const noexcept {
    return startsWithFolded(getBuffer(), length(), s.getBuffer(), s.length());
}

bool operator==(const char16_t* t, const CVovidString& s) {
    return s.compare(t) == 0;
}
bool operator!=(const char16_t* t, const CVovidString& s) {
    return s.compare(t) != 0;
}
// compare gives the order of s against t, so the sign is turned round here and in the three
// operators below: t < s holds when s compares greater.
bool operator<(const char16_t* t, const CVovidString& s) {
    return s.compare(t) > 0;
}
bool operator<=(const char16_t* t, const CVovidString& s) {
    return s.compare(t) >= 0;
}
bool operator>(const char16_t* t, const CVovidString& s) {
    return s.compare(t) < 0;
}
bool operator>=(const char16_t* t, const CVovidString& s) {
    return s.compare(t) <= 0;
}

// ---------------------------------------------------------------------------
// Searching

int CVovidString::find(char16_t c, unsigned long start) const noexcept {
    const unsigned long len = length();
    const char16_t* d = getBuffer();
    // A start at or past the end finds nothing.
    for (unsigned long i = start; i < len; ++i) {
        if (d[i] == c) return static_cast<int>(i);
    }
    return -1;
}

int CVovidString::Search(const char16_t* p, unsigned long start, unsigned long n) const noexcept {
    const unsigned long len = length();
    // An empty text is found right at start, even at the very end of the string, but not beyond
    // it.
    if (n == 0) return start <= len ? static_cast<int>(start) : -1;
    // start is tested before the subtraction, so len - start cannot wrap.
    if (start >= len || len - start < n) return -1;
    const char16_t* d = getBuffer();
    for (unsigned long i = start; i + n <= len; ++i) {
        // The first unit is checked before calling memcmp, which saves the call at most positions.
        // Looking for "ab" in "abcab" from 1 on gives 3.
        if (d[i] == p[0] && std::memcmp(d + i, p, n * sizeof(char16_t)) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CVovidString::find(const char16_t* text, unsigned long start) const {
    NullCheck(text);
    return Search(text, start, textLength(text));
}

int CVovidString::find(const CVovidString& s, unsigned long start) const noexcept {
    return Search(s.getBuffer(), start, s.length());
}

// ---------------------------------------------------------------------------
// Changing

void CVovidString::Add(const char16_t* p, unsigned long k) {
    const unsigned long len = length();
    // Written as a subtraction because len + k could wrap.
    if (k > kMaxLength - len) ThrowLenException();
    if (k == 0) return;
    // The source may lie in this string's own block, which Grow may move.
    const char16_t* own = value_ ? getpData() : nullptr;
    // The end of the text counts as inside, so a pointer to the closing zero is carried over as
    // well.
    const bool inside = own != nullptr && p >= own && p <= own + len;
    const std::size_t offset = inside ? static_cast<std::size_t>(p - own) : 0;
    Grow(len + k, false);
    // Points p at the same text in the block the string has now. Adding 2 units from offset 1 of
    // "abc" to itself gives "abcbc".
    if (inside) p = getpData() + offset;
    std::memmove(getpAccessData() + len, p, k * sizeof(char16_t));
    Eos(len + k);
}

void CVovidString::Add(unsigned long n, char16_t c) {
    const unsigned long len = length();
    if (n > kMaxLength - len) ThrowLenException();
    if (n == 0) return;
    // Grow may replace the block, so the data pointer is fetched only afterwards.
    Grow(len + n, false);
    char16_t* d = getpAccessData();
    for (unsigned long i = 0; i < n; ++i) d[len + i] = c;
    Eos(len + n);
}

CVovidString& CVovidString::operator+=(char16_t c) {
    Add(&c, 1);
    return *this;
}

CVovidString& CVovidString::operator+=(const char16_t* text) {
    NullCheck(text);
    Add(text, textLength(text));
    return *this;
}

CVovidString& CVovidString::operator+=(const CVovidString& s) {
    if (s.value_ == nullptr) return *this;
    // s may be this very string: Add notices that the source lies in its own block.
    Add(s.getpData(), s.getLength());
    return *this;
}

void CVovidString::Assign(const CVovidString& s, unsigned long pos, unsigned long n) {
    const unsigned long slen = s.length();
    if (pos > slen) ThrowRanException();
    // n is cut to what s has after pos, so a very large n means the rest of the text.
    const unsigned long count = n < slen - pos ? n : slen - pos;
    if (&s == this || s.value_ == value_) {
        if (value_ == nullptr) return;
        // The tail goes first, so that pos still fits when the head is cut. Taking 3 units from 2
        // of "abcdef" leaves "abcde" and then "cde".
        Erase(pos + count, slen);
        Erase(0, pos);
        return;
    }
    // The whole text is shared instead of copied, and its allocator comes with it. A part is
    // copied into this string's own block below.
    if (s.value_ != nullptr && count == slen) {
        *this = s;
        return;
    }
    Assign(s.getBuffer() + pos, count);
}

void CVovidString::Assign(const char16_t* p, unsigned long n) {
    if (n > kMaxLength) ThrowLenException();
    // With n at 0 Grow returns false and the string is left null, with nothing to copy.
    if (Grow(n, true)) {
        std::memmove(getpAccessData(), p, n * sizeof(char16_t));
        Eos(n);
    }
}

void CVovidString::Erase(unsigned long pos, unsigned long n) {
    if (value_ == nullptr) return;
    if (!isSoleOwner()) {
        // An empty shared text has nothing to copy: Grow drops the share, and the string becomes
        // null.
        if (!Grow(getLength(), true)) return;
    }
    const unsigned long len = getLength();
    if (pos >= len) return;
    const unsigned long count = n < len - pos ? n : len - pos;
    if (count == 0) return;
    char16_t* d = getpAccessData();
    // Closes the gap by moving the tail down. Erasing 2 units at 1 of "abcdef" moves 3 units from
    // 3 to 1 and gives "adef".
    std::memmove(d + pos, d + pos + count, (len - pos - count) * sizeof(char16_t));
    // The shorter text fits the block, so Grow does not move it. When nothing is left, Grow sets
    // the length to 0 itself and returns false.
    if (Grow(len - count, false)) Eos(len - count);
}

CVovidString CVovidString::substring(unsigned long n) const {
    return substring(0, n);
}

CVovidString CVovidString::substring(unsigned long pos, unsigned long n) const {
    const unsigned long len = length();
    // pos may equal the length, which gives an empty result.
    if (pos > len) ThrowRanException();
    if (value_ == nullptr) return CVovidString();
    const unsigned long count = n < len - pos ? n : len - pos;
    // The result is made on the allocator this string uses, so a part of a document's text stays
    // with that allocator.
    IMemString* alloc = allocatorOf(block());
    // A part of length 0 is empty but not null; only a null string gives a null result.
    if (count == 0) {
        CVovidString r;
        r.makeEmpty(alloc);
        return r;
    }
    // The whole text is returned as another share of the same block.
    if (count == len) return *this;
    return CVovidString(alloc, getpData() + pos, count);
}

void CVovidString::resize(unsigned long n) {
    const unsigned long len = length();
    // Shortening erases everything from n on; the count len is more than enough and Erase cuts it.
    if (n <= len) {
        Erase(n, len);
        return;
    }
    if (n > kMaxLength) ThrowLenException();
    Grow(n, false);
    char16_t* d = getpAccessData();
    // The units between the old and the new end are filled with zeros and belong to the text,
    // since they count in its length.
    for (unsigned long i = len; i < n; ++i) d[i] = 0;
    Eos(n);
}

void CVovidString::toLowerCase() {
    if (value_ == nullptr) return;
    // Called for the private copy, not for more room: the letters are changed in place and other
    // holders must not see it. An empty text makes Grow return false. Only ASCII letters are
    // changed.
    if (!Grow(getLength(), false)) return;
    char16_t* d = getpAccessData();
    for (unsigned long i = 0, n = getLength(); i < n; ++i) d[i] = detail::toLowerAscii(d[i]);
}

void CVovidString::toUpperCase() {
    if (value_ == nullptr) return;
    // Gets the private copy in the same way as toLowerCase.
    if (!Grow(getLength(), false)) return;
    char16_t* d = getpAccessData();
    for (unsigned long i = 0, n = getLength(); i < n; ++i) d[i] = detail::toUpperAscii(d[i]);
}

void CVovidString::trimLeft() {
    const unsigned long len = length();
    const char16_t* d = getBuffer();
    unsigned long i = 0;
    while (i < len && detail::isSpaceUnit(d[i])) ++i;
    // With no space in front the string keeps its block, shared or not. A text of spaces only ends
    // up empty on the same allocator.
    if (i == 0) return;
    *this = substring(i, len - i);
}

void CVovidString::trimRight() {
    const unsigned long len = length();
    const char16_t* d = getBuffer();
    // Counts spaces from the end. The test t < len keeps len - 1 - t from wrapping; for "ab"
    // followed by two spaces t ends at 2, and the first 2 units are kept.
    unsigned long t = 0;
    while (t < len && detail::isSpaceUnit(d[len - 1 - t])) ++t;
    if (t == 0) return;
    *this = substring(0, len - t);
}

bool CVovidString::iswSpace(const char16_t* p, int n) noexcept {
    // With n at 0 or less no unit speaks against it, so the answer is true.
    for (int i = 0; i < n; ++i) {
        if (!detail::isSpaceUnit(p[i])) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Strings on the default allocator

CVovidString2::CVovidString2() : CVovidString(g_pETC_MemMngMalloc, char16_t{0}) {}
CVovidString2::CVovidString2(char16_t c) : CVovidString(g_pETC_MemMngMalloc, c) {}
CVovidString2::CVovidString2(const char16_t* text) : CVovidString(g_pETC_MemMngMalloc, text) {}
CVovidString2::CVovidString2(const char16_t* p, unsigned long n)
    : CVovidString(g_pETC_MemMngMalloc, p, n) {}

// ---------------------------------------------------------------------------
// Shared constants

namespace {
// These blocks have static storage, and the strings in g_ustr refer to them instead of holding
// copies.
constexpr auto kcEmpty = MakeConstText(u"");
constexpr auto kcXml = MakeConstText(u"xml");
constexpr auto kcAny = MakeConstText(u"ANY");
constexpr auto kcEmptyKw = MakeConstText(u"EMPTY");
constexpr auto kcInclude = MakeConstText(u"INCLUDE");
constexpr auto kcIgnore = MakeConstText(u"IGNORE");
constexpr auto kcCData = MakeConstText(u"CDATA");
constexpr auto kcId = MakeConstText(u"ID");
constexpr auto kcIdRef = MakeConstText(u"IDREF");
constexpr auto kcIdRefs = MakeConstText(u"IDREFS");
constexpr auto kcEntity = MakeConstText(u"ENTITY");
constexpr auto kcEntities = MakeConstText(u"ENTITIES");
constexpr auto kcNmToken = MakeConstText(u"NMTOKEN");
constexpr auto kcNmTokens = MakeConstText(u"NMTOKENS");
constexpr auto kcNotation = MakeConstText(u"NOTATION");
constexpr auto kcPublic = MakeConstText(u"PUBLIC");
constexpr auto kcNData = MakeConstText(u"NDATA");
constexpr auto kcYes = MakeConstText(u"yes");
constexpr auto kcNo = MakeConstText(u"no");
constexpr auto kcDocument = MakeConstText(u"#document");
constexpr auto kcDocumentFragment = MakeConstText(u"#document-fragment");
constexpr auto kcText = MakeConstText(u"#text");
constexpr auto kcComment = MakeConstText(u"#comment");
constexpr auto kcCDataSection = MakeConstText(u"#cdata-section");
}  // namespace

// constinit has the table built at compile time, so static objects in other sources can use it in
// their constructors. The entries are matched to their places by position, so a new one must go in
// at the same place in both the type and this list.
constinit const VovidStringConstValues g_ustr = {{
    CVovidString(kcEmpty.head),
    CVovidString(kcXml.head),
    CVovidString(kcAny.head),
    CVovidString(kcEmptyKw.head),
    CVovidString(kcInclude.head),
    CVovidString(kcIgnore.head),
    CVovidString(kcCData.head),
    CVovidString(kcId.head),
    CVovidString(kcIdRef.head),
    CVovidString(kcIdRefs.head),
    CVovidString(kcEntity.head),
    CVovidString(kcEntities.head),
    CVovidString(kcNmToken.head),
    CVovidString(kcNmTokens.head),
    CVovidString(kcNotation.head),
    CVovidString(kcPublic.head),
    CVovidString(kcNData.head),
    CVovidString(kcYes.head),
    CVovidString(kcNo.head),
    CVovidString(kcDocument.head),
    CVovidString(kcDocumentFragment.head),
    CVovidString(kcText.head),
    CVovidString(kcComment.head),
    CVovidString(kcCDataSection.head),
}};

}  // namespace RAVAZ
