// The byte-array holder and the 32-flag set.
#include "xmlbase/bytearray.h"

#include <array>
#include <cstring>

namespace RAVAZ {

using plat::ComError;
using plat::HRESULT;
using plat::ThrowIfFailed;

namespace {

// An array of bytes with one dimension from 0 to n - 1.
bool isByteVector(const tagSAFEARRAY* psa) noexcept {
    // The lower bound is not tested here. Attach tests it separately, while operator== accepts any
    // lower bound because it compares only counts and bytes.
    return plat::SafeArrayGetDim(psa) == 1 && plat::SafeArrayGetElemsize(psa) == 1;
}

unsigned long countOf(const tagSAFEARRAY* psa) {
    std::int32_t lb = 0, ub = 0;
    ThrowIfFailed(plat::SafeArrayGetLBound(psa, 1, &lb));
    ThrowIfFailed(plat::SafeArrayGetUBound(psa, 1, &ub));
    // The difference is taken in 64 bits because the distance between two 32-bit bounds may not
    // fit in 32. An empty array has its upper bound one below the lower, so 0 and -1 give 0.
    return static_cast<unsigned long>(static_cast<std::int64_t>(ub) - lb + 1);
}

}  // namespace

// Makes a private copy; the caller keeps psa. An array of 2 by 3 four-byte elements becomes a
// vector of 24 bytes, in the order they lie in memory.
CXmlByteSafeArray::CXmlByteSafeArray(const tagSAFEARRAY* psa) : psa_(nullptr) {
    if (psa == nullptr) return;
    // Any array becomes one run of its bytes, one dimension from 0: the
    // holder only ever holds such a vector.
    const unsigned dims = plat::SafeArrayGetDim(psa);
    std::uint64_t total = dims == 0 ? 0 : plat::SafeArrayGetElemsize(psa);
    for (unsigned d = 1; d <= dims; ++d) {
        std::int32_t lb = 0, ub = 0;
        ThrowIfFailed(plat::SafeArrayGetLBound(psa, d, &lb));
        ThrowIfFailed(plat::SafeArrayGetUBound(psa, d, &ub));
        total *= static_cast<std::uint64_t>(static_cast<std::int64_t>(ub) - lb + 1);
        // Testing after each dimension keeps the product within 64 bits: a total below 2^32 is
        // multiplied by at most 2^32. It also ensures the count fits the 32-bit bound below.
        if (total > 0xFFFFFFFFu) throw ComError(plat::DISP_E_OVERFLOW);
    }
    if (total != 0 && psa->pvData == nullptr) throw ComError(plat::E_INVALIDARG);
    const plat::SAFEARRAYBOUND bound{static_cast<std::uint32_t>(total), 0};
    tagSAFEARRAY* copy = plat::SafeArrayCreate(plat::VT_UI1, 1, &bound);
    if (copy == nullptr) throw ComError(plat::E_OUTOFMEMORY);
    if (total != 0) std::memcpy(copy->pvData, psa->pvData, static_cast<std::size_t>(total));
    // Stored last, once nothing more can throw. The destructor does not run for a constructor that
    // throws, so an earlier failure must leave nothing to release.
    psa_ = copy;
}

CXmlByteSafeArray::CXmlByteSafeArray(const CXmlByteSafeArray& other) : psa_(nullptr) {
    if (other.psa_ != nullptr) ThrowIfFailed(plat::SafeArrayCopy(other.psa_, &psa_));
}

CXmlByteSafeArray& CXmlByteSafeArray::operator=(const CXmlByteSafeArray& other) {
    // Covers self-assignment, where Clear would destroy the source, and also two empty holders.
    if (psa_ == other.psa_) return *this;
    // The old array goes before the copy is made, so if the copy fails the holder is left empty.
    Clear();
    if (other.psa_ != nullptr) ThrowIfFailed(plat::SafeArrayCopy(other.psa_, &psa_));
    return *this;
}

// Ignores the result of the destruction and always ends empty, which lets it be noexcept. Destroy
// is the checked form: it throws on failure and keeps the pointer.
void CXmlByteSafeArray::Clear() noexcept {
    if (psa_ != nullptr) plat::SafeArrayDestroy(psa_);
    psa_ = nullptr;
}

void CXmlByteSafeArray::Destroy() {
    if (psa_ == nullptr) return;
    ThrowIfFailed(plat::SafeArrayDestroy(psa_));
    psa_ = nullptr;
}

// Takes ownership of psa without copying. Every check comes before Clear, so on an exception the
// holder keeps its old array and the caller still owns psa.
void CXmlByteSafeArray::Attach(tagSAFEARRAY* psa) {
    if (psa == nullptr) throw ComError(plat::E_POINTER);
    // Attaching the array already held must do nothing, since Clear would destroy it just before
    // it was stored again.
    if (psa == psa_) return;
    if (!isByteVector(psa)) throw ComError(plat::DISP_E_TYPEMISMATCH);
    std::int32_t lb = 0;
    ThrowIfFailed(plat::SafeArrayGetLBound(psa, 1, &lb));
    if (lb != 0) throw ComError(plat::DISP_E_TYPEMISMATCH);
    Clear();
    psa_ = psa;
}

// Ownership passes to the caller, who must destroy the array. The holder is empty afterwards.
tagSAFEARRAY* CXmlByteSafeArray::Detach() noexcept {
    tagSAFEARRAY* p = psa_;
    psa_ = nullptr;
    return p;
}

// The previous array is released first, so it is gone even when creation fails.
void CXmlByteSafeArray::Create(unsigned long n) {
    Clear();
    // Where unsigned long has 64 bits, a larger count would be cut by the cast and silently make a
    // smaller array.
    if (n > 0xFFFFFFFFul) throw ComError(plat::E_OUTOFMEMORY);
    const plat::SAFEARRAYBOUND bound{static_cast<std::uint32_t>(n), 0};
    psa_ = plat::SafeArrayCreate(plat::VT_UI1, 1, &bound);
    if (psa_ == nullptr) throw ComError(plat::E_OUTOFMEMORY);
}

long CXmlByteSafeArray::GetLBound() const {
    std::int32_t lb = 0;
    ThrowIfFailed(plat::SafeArrayGetLBound(psa_, 1, &lb));
    return lb;
}

long CXmlByteSafeArray::GetUBound() const {
    std::int32_t ub = 0;
    ThrowIfFailed(plat::SafeArrayGetUBound(psa_, 1, &ub));
    return ub;
}

// For bounds 0 and 9 this gives 10; for an empty vector, with bounds 0 and -1, it gives 0.
unsigned long CXmlByteSafeArray::GetSize() const {
    return static_cast<unsigned long>(GetUBound() - GetLBound() + 1);
}

// Changes the length of the array already held instead of making a new one as Create does. The
// lower bound stays 0, which keeps the holder's rule.
void CXmlByteSafeArray::Resize(unsigned long n) {
    if (n > 0xFFFFFFFFul) throw ComError(plat::E_OUTOFMEMORY);
    const plat::SAFEARRAYBOUND bound{static_cast<std::uint32_t>(n), 0};
    ThrowIfFailed(plat::SafeArrayRedim(psa_, &bound));
}

// Locks the array, so each successful call needs a matching UnaccessData. While locked, the array
// cannot be resized or destroyed.
unsigned char* CXmlByteSafeArray::AccessData() {
    void* data = nullptr;
    ThrowIfFailed(plat::SafeArrayAccessData(psa_, &data));
    return static_cast<unsigned char*>(data);
}

void CXmlByteSafeArray::UnaccessData() {
    ThrowIfFailed(plat::SafeArrayUnaccessData(psa_));
}

unsigned char CXmlByteSafeArray::GetElement(long i) const {
    const std::int32_t index = static_cast<std::int32_t>(i);
    // Catches an index that changed when narrowed. With a 64-bit long, 0x100000000 would become 0
    // and reach the first element.
    if (index != i) throw ComError(plat::DISP_E_BADINDEX);
    unsigned char b = 0;
    ThrowIfFailed(plat::SafeArrayGetElement(psa_, &index, &b));
    return b;
}

void CXmlByteSafeArray::PutElement(long i, unsigned char b) {
    const std::int32_t index = static_cast<std::int32_t>(i);
    if (index != i) throw ComError(plat::DISP_E_BADINDEX);
    ThrowIfFailed(plat::SafeArrayPutElement(psa_, &index, &b));
}

bool CXmlByteSafeArray::operator==(const tagSAFEARRAY* psa) const {
    // Two nulls are equal, but null differs from an existing array even if that one is empty.
    if (psa_ == nullptr || psa == nullptr) return psa_ == psa;
    if (!isByteVector(psa)) return false;
    const unsigned long n = countOf(psa_);
    if (countOf(psa) != n) return false;
    // Locking changes the lock count inside the descriptor, so const has to be cast away although
    // the bytes are only read.
    auto* mine = const_cast<tagSAFEARRAY*>(psa_);
    auto* theirs = const_cast<tagSAFEARRAY*>(psa);
    void* a = nullptr;
    void* b = nullptr;
    ThrowIfFailed(plat::SafeArrayAccessData(mine, &a));
    const HRESULT hr = plat::SafeArrayAccessData(theirs, &b);
    if (plat::FAILED(hr)) {
        // The first lock is already held here and must be released before throwing, or this array
        // would stay locked.
        plat::SafeArrayUnaccessData(mine);
        throw ComError(hr);
    }
    const bool equal = n == 0 || std::memcmp(a, b, n) == 0;
    plat::SafeArrayUnaccessData(theirs);
    plat::SafeArrayUnaccessData(mine);
    return equal;
}

// ---------------------------------------------------------------------------
// CFlags32

namespace {

// For a byte b with low nibble l and high nibble h: the lowest clear bit of
// l when l <= h, else 4 + the lowest clear bit of h; -1 for 0xFF.
constexpr std::array<signed char, 256> makeClearTable() {
    std::array<signed char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const int l = b & 0xF;
        const int h = b >> 4;
        const int nibble = l <= h ? l : h;
        // The smaller nibble is 15 only when both are, so a clear bit is missing only for 0xFF.
        // For 0x35, l is 5 and h is 3; h is chosen, its lowest clear bit is 2, and the entry is 6.
        int bit = -1;
        for (int i = 0; i < 4; ++i) {
            if ((nibble & (1 << i)) == 0) {
                bit = i;
                break;
            }
        }
        t[b] = static_cast<signed char>(bit < 0 ? -1 : (l <= h ? bit : 4 + bit));
    }
    return t;
}
constexpr std::array<signed char, 256> kClearBit = makeClearTable();

}  // namespace

// Returns the number of some clear bit, not necessarily the lowest, or -1 when all 32 are set. It
// narrows to the smaller half, then the smaller byte; as the smaller part of a value that is not
// all ones has a clear bit, the table never yields -1 here. For 0x0001000F the halves are 0x000F
// and 0x0001, so the upper is taken, then its upper byte 0, giving 24 although bit 4 is also
// clear.
int CFlags32::getEmpty() const noexcept {
    if (bits_ == 0xFFFFFFFFu) return -1;
    int base = 0;
    std::uint32_t half = bits_ & 0xFFFFu;
    if (half > (bits_ >> 16)) {
        half = bits_ >> 16;
        base = 16;
    }
    std::uint32_t byte = half & 0xFFu;
    if (byte > (half >> 8)) {
        byte = half >> 8;
        base += 8;
    }
    return base + kClearBit[byte];
}

}  // namespace RAVAZ
