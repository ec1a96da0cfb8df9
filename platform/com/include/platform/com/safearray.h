// Automation arrays (SAFEARRAY): a descriptor with the element size, the
// bounds of each dimension and a lock count, over one block of elements.
//
// Only what the suite exchanges is supported: element types of a fixed size
// (bytes, 16/32-bit integers, ...). The descriptor and its data are one
// allocation owned by the array; `SafeArrayDestroy` frees both.
#pragma once

#include <cstdint>

#include "platform/com/hresult.h"

namespace plat {

using VARTYPE = std::uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;

struct SAFEARRAYBOUND {
    std::uint32_t cElements;
    std::int32_t lLbound;
};

struct tagSAFEARRAY {
    std::uint16_t cDims;
    std::uint16_t fFeatures;
    std::uint32_t cbElements;
    std::uint32_t cLocks;
    void* pvData;
    VARTYPE vt;
    // cDims entries, stored from the last dimension to the first: entry 0 is
    // dimension cDims, entry cDims - 1 is dimension 1.
    SAFEARRAYBOUND rgsabound[1];
};
using SAFEARRAY = tagSAFEARRAY;

// The largest number of dimensions an array may have.
inline constexpr unsigned kSafeArrayMaxDims = 64;

// A new array of the element type with the given bounds (rgsabound[0] is
// dimension 1), elements zeroed; null for an unsupported type, no dimensions,
// a size that overflows or no memory.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, unsigned cDims, const SAFEARRAYBOUND* bounds);
// Frees the array; DISP_E_ARRAYISLOCKED while it is locked; S_OK for null.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
// A deep copy; E_INVALIDARG for a null argument, E_OUTOFMEMORY.
HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** out);
// Changes the bound of the last dimension (dimension cDims, the one whose
// index varies slowest), keeping the elements that stay; new elements are
// zeroed.
// DISP_E_ARRAYISLOCKED while the array is locked.
HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* bound);
unsigned SafeArrayGetDim(const SAFEARRAY* psa);
unsigned SafeArrayGetElemsize(const SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(const SAFEARRAY* psa, VARTYPE* vt);
// Bounds of dimension nDim (1-based); DISP_E_BADINDEX for a dimension the
// array does not have.
HRESULT SafeArrayGetLBound(const SAFEARRAY* psa, unsigned nDim, std::int32_t* lb);
HRESULT SafeArrayGetUBound(const SAFEARRAY* psa, unsigned nDim, std::int32_t* ub);
// Locks the array and gives its data; every successful call is paired with
// `SafeArrayUnaccessData`.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
// Element at the indexes (one per dimension, dimension 1 first);
// DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayGetElement(const SAFEARRAY* psa, const std::int32_t* indexes, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const std::int32_t* indexes, const void* value);

}  // namespace plat
