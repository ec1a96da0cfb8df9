// Automation arrays (SAFEARRAY): a descriptor with the element size, the
// bounds of each dimension and a lock count, over one block of elements.
//
// Element types: fixed-size numbers (bytes, 16/32/64-bit integers, reals,
// booleans), BSTRs, VARIANTs and interface pointers. The array owns its
// elements: `SafeArrayDestroy` frees the strings, clears the variants and
// releases the interfaces, `SafeArrayCopy` copies them deeply, and
// `SafeArrayPutElement` stores a copy of the value given (`GetElement` gives a
// copy the caller frees): a BSTR or an interface pointer is given as itself,
// any other element (a VARIANT included) by a pointer to it.
#pragma once

#include <cstdint>

#include "platform/com/hresult.h"

namespace plat {

using VARTYPE = std::uint16_t;
// Variant type codes (the low 12 bits), combined with the flags VT_ARRAY
// (a SAFEARRAY of that type) and VT_BYREF (a pointer to that type).
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_DECIMAL = 14;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_UI8 = 21;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_UINT = 23;
inline constexpr VARTYPE VT_VOID = 24;
inline constexpr VARTYPE VT_HRESULT = 25;
inline constexpr VARTYPE VT_PTR = 26;
inline constexpr VARTYPE VT_SAFEARRAY = 27;
inline constexpr VARTYPE VT_USERDEFINED = 29;
inline constexpr VARTYPE VT_LPSTR = 30;
inline constexpr VARTYPE VT_LPWSTR = 31;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// Array features: what the elements hold and so how they are copied and freed.
inline constexpr std::uint16_t FADF_BSTR = 0x0100;
inline constexpr std::uint16_t FADF_UNKNOWN = 0x0200;
inline constexpr std::uint16_t FADF_DISPATCH = 0x0400;
inline constexpr std::uint16_t FADF_VARIANT = 0x0800;
inline constexpr std::uint16_t FADF_HAVEVARTYPE = 0x0080;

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
// A one-dimensional array of cElements from lLbound.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lLbound, std::uint32_t cElements);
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
// value: the BSTR or interface pointer itself for arrays of those, else a
// pointer to the element's value. GetElement always takes a pointer to the
// place that receives the copy.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const std::int32_t* indexes, const void* value);

}  // namespace plat
