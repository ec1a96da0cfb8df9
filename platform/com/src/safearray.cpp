/*
 * Builds, copies, resizes and frees multi-dimensional arrays held in two heap blocks: a descriptor
 * with its bounds at the end, and the element data. SafeArrayCreate turns the element type into a
 * size and feature flags, and later calls go by these to tell plain bytes from elements that own a
 * string, an interface reference or a VARIANT. Element access turns indexes into a checked byte
 * offset; owning elements are then duplicated, so array and caller each hold their own. While the
 * lock count is above zero, SafeArrayRedim and SafeArrayDestroy refuse, which keeps a pointer from
 * SafeArrayAccessData usable.
 */
#include "platform/com/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/interfaces.h"

namespace plat {

namespace {

// 0 marks a type that arrays cannot hold, and SafeArrayCreate turns it down. A new type needs an
// entry here and, if its elements own something, matching branches in featuresOf, clearElements
// and copyElement.
unsigned elementSize(VARTYPE vt) {
    switch (vt) {
        case VT_I1:
        case VT_UI1:
            return 1;
        case VT_I2:
        case VT_UI2:
            return 2;
        // A VARIANT_BOOL is a 16-bit value, not a C++ bool.
        case VT_BOOL:
            return 2;
        case VT_I4:
        case VT_UI4:
        case VT_R4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            return 4;
        case VT_R8:
        case VT_I8:
        case VT_UI8:
        case VT_CY:
        case VT_DATE:
            return 8;
        case VT_BSTR:
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return sizeof(void*);
        case VT_VARIANT:
            return sizeof(VARIANT);
        default:
            return 0;
    }
}

// ownsElements, clearElements and copyElement test these flags, not the type; a type that falls to
// the default is copied as raw bytes and needs no freeing per element.
std::uint16_t featuresOf(VARTYPE vt) {
    switch (vt) {
        case VT_BSTR:
            return FADF_BSTR | FADF_HAVEVARTYPE;
        case VT_UNKNOWN:
            return FADF_UNKNOWN | FADF_HAVEVARTYPE;
        case VT_DISPATCH:
            return FADF_DISPATCH | FADF_HAVEVARTYPE;
        case VT_VARIANT:
            return FADF_VARIANT | FADF_HAVEVARTYPE;
        default:
            return FADF_HAVEVARTYPE;
    }
}

// Measured from the offset of the trailing bounds, so the size is right whatever number of entries
// the struct itself declares.
std::size_t descriptorSize(unsigned dims) {
    return offsetof(SAFEARRAY, rgsabound) + sizeof(SAFEARRAYBOUND) * dims;
}

// The number of elements of all dimensions; false on overflow.
bool elementCount(const SAFEARRAY* psa, std::size_t* count) {
    std::size_t n = 1;
    for (unsigned i = 0; i < psa->cDims; ++i) {
        const std::size_t c = psa->rgsabound[i].cElements;
        // Dividing first finds the overflow before it happens, and the zero test guards the
        // division. An empty dimension makes the count 0, which is valid.
        if (c != 0 && n > std::numeric_limits<std::size_t>::max() / c) return false;
        n *= c;
    }
    *count = n;
    return true;
}

// Fails on a zero element size, an overflowing count or more than 2^40 bytes. With 4-byte elements
// the limit is 2^40 / 4 = 2^38 elements.
bool dataSize(const SAFEARRAY* psa, std::size_t* bytes) {
    std::size_t n = 0;
    if (psa->cbElements == 0 || !elementCount(psa, &n)) return false;
    if (n > (std::size_t{1} << 40) / psa->cbElements) return false;
    *bytes = n * psa->cbElements;
    return true;
}

// The bound entry of dimension nDim (1-based), or null.
const SAFEARRAYBOUND* boundOf(const SAFEARRAY* psa, unsigned nDim) {
    if (psa == nullptr || nDim == 0 || nDim > psa->cDims) return nullptr;
    // Bounds are stored last dimension first: with cDims = 3, dimension 1 is rgsabound[2] and
    // dimension 3 is rgsabound[0].
    return &psa->rgsabound[psa->cDims - nDim];
}

// The element offset of the indexes (dimension 1 first), or false.
bool elementOffset(const SAFEARRAY* psa, const std::int32_t* indexes, std::size_t* offset) {
    std::size_t off = 0;
    // Dimension 1 varies fastest in memory.
    std::size_t stride = 1;
    // With 3 elements from 1 and 4 elements from 0, the indexes {2, 3} give 1 * 1 + 3 * 3 = 10, so
    // a 4-byte element starts at byte 40.
    for (unsigned d = 1; d <= psa->cDims; ++d) {
        const SAFEARRAYBOUND* b = boundOf(psa, d);
        // Done in 64 bits, since an index and a lower bound at opposite ends of the 32-bit range
        // would overflow.
        const std::int64_t rel = static_cast<std::int64_t>(indexes[d - 1]) - b->lLbound;
        if (rel < 0 || rel >= static_cast<std::int64_t>(b->cElements)) return false;
        off += static_cast<std::size_t>(rel) * stride;
        stride *= b->cElements;
    }
    *offset = off * psa->cbElements;
    return true;
}

}  // namespace

// Every failure gives null, without telling which it was. The bounds come with dimension 1 first
// and are stored reversed, the order boundOf expects. The caller owns the result and frees it with
// SafeArrayDestroy.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, unsigned cDims, const SAFEARRAYBOUND* bounds) {
    const unsigned size = elementSize(vt);
    if (size == 0 || cDims == 0 || cDims > kSafeArrayMaxDims || bounds == nullptr) return nullptr;
    if (ComAllocationFails()) return nullptr;
    auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, descriptorSize(cDims)));
    if (psa == nullptr) return nullptr;
    psa->cDims = static_cast<std::uint16_t>(cDims);
    psa->fFeatures = featuresOf(vt);
    psa->cbElements = size;
    psa->vt = vt;
    for (unsigned d = 0; d < cDims; ++d) psa->rgsabound[cDims - 1 - d] = bounds[d];
    std::size_t bytes = 0;
    if (!dataSize(psa, &bytes)) {
        std::free(psa);
        return nullptr;
    }
    // Zeroed memory already holds valid empty elements: null strings and interfaces, VT_EMPTY
    // variants. An array without elements still gets one byte, because calloc may return null for
    // size 0 and that would read as a failure.
    psa->pvData = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (psa->pvData == nullptr) {
        std::free(psa);
        return nullptr;
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lLbound, std::uint32_t cElements) {
    const SAFEARRAYBOUND b{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &b);
}

namespace {

// Frees what the elements [from, to) own and zeroes them.
void clearElements(SAFEARRAY* psa, std::size_t from, std::size_t to) {
    // Goes by element numbers and not by the bounds, so SafeArrayRedim can clear just a tail. The
    // zeroing leaves empty elements behind, which may be cleared again or stay in use.
    char* data = static_cast<char*>(psa->pvData);
    for (std::size_t i = from; i < to; ++i) {
        void* e = data + i * psa->cbElements;
        if (psa->fFeatures & FADF_BSTR) {
            SysFreeString(*static_cast<BSTR*>(e));
        } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
            if (auto* unk = *static_cast<IUnknown**>(e)) unk->Release();
        } else if (psa->fFeatures & FADF_VARIANT) {
            VariantClear(static_cast<VARIANT*>(e));
        }
        std::memset(e, 0, psa->cbElements);
    }
}

// Stores a copy of value into the element e (whose old value is freed).
HRESULT copyElement(const SAFEARRAY* psa, void* e, const void* value) {
    if (psa->fFeatures & FADF_BSTR) {
        BSTR s = *static_cast<const BSTR*>(value);
        BSTR copy = nullptr;
        if (s != nullptr) {
            // Copying by byte length keeps embedded null characters and odd lengths. The old
            // string is freed only once the copy exists, so running out of memory leaves the
            // element as it was.
            copy = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
            if (copy == nullptr) return E_OUTOFMEMORY;
        }
        SysFreeString(*static_cast<BSTR*>(e));
        *static_cast<BSTR*>(e) = copy;
    } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown* unk = *static_cast<IUnknown* const*>(value);
        // AddRef has to come first: if old and new are the same object, releasing first could
        // destroy it before it is stored.
        if (unk) unk->AddRef();
        if (auto* old = *static_cast<IUnknown**>(e)) old->Release();
        *static_cast<IUnknown**>(e) = unk;
    } else if (psa->fFeatures & FADF_VARIANT) {
        return VariantCopy(static_cast<VARIANT*>(e), static_cast<const VARIANT*>(value));
    } else {
        std::memcpy(e, value, psa->cbElements);
    }
    return S_OK;
}

// True when a plain memcpy of an element would leave two owners of one string or reference.
bool ownsElements(const SAFEARRAY* psa) {
    return (psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT)) != 0;
}

}  // namespace

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (psa == nullptr) return S_OK;
    // A locked array is left whole, because a holder may still be using its data pointer.
    if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
    std::size_t count = 0;
    if (ownsElements(psa) && elementCount(psa, &count)) clearElements(psa, 0, count);
    std::free(psa->pvData);
    std::free(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (psa == nullptr) return E_INVALIDARG;
    std::size_t bytes = 0;
    if (!dataSize(psa, &bytes)) return E_OUTOFMEMORY;
    if (ComAllocationFails()) return E_OUTOFMEMORY;
    auto* copy = static_cast<SAFEARRAY*>(std::malloc(descriptorSize(psa->cDims)));
    if (copy == nullptr) return E_OUTOFMEMORY;
    std::memcpy(copy, psa, descriptorSize(psa->cDims));
    // The count came along with the descriptor, but nobody has locked the copy; kept, it could
    // block the copy's destruction.
    copy->cLocks = 0;
    copy->pvData = std::malloc(bytes == 0 ? 1 : bytes);
    if (copy->pvData == nullptr) {
        std::free(copy);
        return E_OUTOFMEMORY;
    }
    if (ownsElements(psa)) {
        // copyElement frees what its target held, so the new block must start as empty elements
        // and not as whatever malloc returned.
        std::memset(copy->pvData, 0, bytes == 0 ? 1 : bytes);
        const std::size_t count = bytes / psa->cbElements;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t off = i * psa->cbElements;
            const HRESULT hr = copyElement(copy, static_cast<char*>(copy->pvData) + off,
                                           static_cast<const char*>(psa->pvData) + off);
            if (FAILED(hr)) {
                clearElements(copy, 0, i);
                std::free(copy->pvData);
                std::free(copy);
                return hr;
            }
        }
    } else if (bytes != 0) {
        std::memcpy(copy->pvData, psa->pvData, bytes);
    }
    *out = copy;
    return S_OK;
}

// Only the last dimension can change. It is rgsabound[0] and varies slowest, so the elements that
// remain keep their offsets. Going from 3 x 4 to 3 x 6 four-byte elements grows the block from 48
// to 72 bytes and zeroes the last 24.
HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* bound) {
    if (psa == nullptr || bound == nullptr) return E_INVALIDARG;
    if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
    std::size_t oldBytes = 0;
    if (!dataSize(psa, &oldBytes)) return E_INVALIDARG;
    const SAFEARRAYBOUND old = psa->rgsabound[0];
    if (ownsElements(psa)) {
        // Elements that fall away are freed before the block shrinks.
        psa->rgsabound[0] = *bound;
        std::size_t newBytes = 0;
        const bool sized = dataSize(psa, &newBytes);
        psa->rgsabound[0] = old;
        // The new bound was put in just to measure it. One that is too large clears nothing, so
        // the error below leaves the elements alone. Cutting 3 x 4 strings to 3 x 2 frees elements
        // 6 to 11.
        if (sized && newBytes < oldBytes)
            clearElements(psa, newBytes / psa->cbElements, oldBytes / psa->cbElements);
    }
    psa->rgsabound[0] = *bound;
    std::size_t bytes = 0;
    if (!dataSize(psa, &bytes)) {
        psa->rgsabound[0] = old;
        return E_OUTOFMEMORY;
    }
    // A failed realloc keeps the old block, so putting the old bound back makes the array
    // consistent again; elements already cleared then read as empty. Size 0 is avoided because
    // realloc may return null for it.
    void* data = std::realloc(psa->pvData, bytes == 0 ? 1 : bytes);
    if (data == nullptr) {
        psa->rgsabound[0] = old;
        return E_OUTOFMEMORY;
    }
    if (bytes > oldBytes) std::memset(static_cast<char*>(data) + oldBytes, 0, bytes - oldBytes);
    psa->pvData = data;
    return S_OK;
}

unsigned SafeArrayGetDim(const SAFEARRAY* psa) {
    return psa ? psa->cDims : 0;
}

unsigned SafeArrayGetElemsize(const SAFEARRAY* psa) {
    return psa ? psa->cbElements : 0;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* psa, VARTYPE* vt) {
    if (psa == nullptr || vt == nullptr) return E_INVALIDARG;
    *vt = psa->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* psa, unsigned nDim, std::int32_t* lb) {
    if (psa == nullptr || lb == nullptr) return E_INVALIDARG;
    const SAFEARRAYBOUND* b = boundOf(psa, nDim);
    if (b == nullptr) return DISP_E_BADINDEX;
    *lb = b->lLbound;
    return S_OK;
}

// An empty dimension ends one below its start: lower bound 0 with 0 elements gives -1. The sum is
// made in 64 bits, as int32_t plus uint32_t would be computed unsigned.
HRESULT SafeArrayGetUBound(const SAFEARRAY* psa, unsigned nDim, std::int32_t* ub) {
    if (psa == nullptr || ub == nullptr) return E_INVALIDARG;
    const SAFEARRAYBOUND* b = boundOf(psa, nDim);
    if (b == nullptr) return DISP_E_BADINDEX;
    *ub = static_cast<std::int32_t>(static_cast<std::int64_t>(b->lLbound) + b->cElements - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
    if (psa == nullptr) return E_INVALIDARG;
    // Wrapping round to 0 would make a locked array look free to SafeArrayRedim and
    // SafeArrayDestroy.
    if (psa->cLocks == 0xFFFFFFFFu) return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
    if (psa == nullptr) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// Each success leaves one lock that SafeArrayUnaccessData must take back; a failure leaves none.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data) {
    if (psa == nullptr || data == nullptr) return E_INVALIDARG;
    const HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr)) return hr;
    *data = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
    return SafeArrayUnlock(psa);
}

// value needs room for cbElements bytes. Its old contents are overwritten without being freed, and
// the caller must free or release an owning element it receives.
HRESULT SafeArrayGetElement(const SAFEARRAY* psa, const std::int32_t* indexes, void* value) {
    if (psa == nullptr || indexes == nullptr || value == nullptr) return E_INVALIDARG;
    std::size_t off = 0;
    if (!elementOffset(psa, indexes, &off)) return DISP_E_BADINDEX;
    const void* e = static_cast<const char*>(psa->pvData) + off;
    if (ownsElements(psa)) {
        // The caller receives its own copy.
        if (psa->fFeatures & FADF_VARIANT) {
            auto* v = static_cast<VARIANT*>(value);
            VariantInit(v);
            return VariantCopy(v, static_cast<const VARIANT*>(e));
        }
        // copyElement would otherwise free the caller's uninitialised bytes as an old string or
        // reference.
        std::memset(value, 0, psa->cbElements);
        return copyElement(psa, value, e);
    }
    std::memcpy(value, e, psa->cbElements);
    return S_OK;
}

// The array stores a copy or its own reference, so the caller keeps what it passed. The lock count
// is not consulted: the data block does not move here.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const std::int32_t* indexes, const void* value) {
    if (psa == nullptr || indexes == nullptr) return E_INVALIDARG;
    // A string or interface element is given as the BSTR or interface pointer
    // itself, not as a pointer to it; a null one makes a null element.
    const bool itself = (psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH)) != 0;
    if (value == nullptr && !itself) return E_INVALIDARG;
    std::size_t off = 0;
    if (!elementOffset(psa, indexes, &off)) return DISP_E_BADINDEX;
    void* e = static_cast<char*>(psa->pvData) + off;
    if (psa->fFeatures & FADF_BSTR) {
        // copyElement expects the address of a string pointer, so the pointer passed as value goes
        // into a local first.
        const BSTR s = static_cast<BSTR>(const_cast<void*>(value));
        return copyElement(psa, e, &s);
    }
    if (itself) {
        IUnknown* const unk = static_cast<IUnknown*>(const_cast<void*>(value));
        return copyElement(psa, e, &unk);
    }
    return copyElement(psa, e, value);
}

}  // namespace plat
