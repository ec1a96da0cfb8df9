// Automation strings (BSTR) and variants (VARIANT).
//
// A BSTR points at 16-bit characters that follow a 32-bit byte count and end
// in a 16-bit NUL the count does not include. Embedded NULs are kept; the
// null BSTR and an empty BSTR are different values, though both have length
// 0. Every BSTR is freed with `SysFreeString`.
//
// A VARIANT is a tagged value of 24 bytes: its type code (VT_...) and a value
// of that type. A VARIANT owns its BSTR, array and interface reference;
// `VariantClear` frees them and leaves VT_EMPTY. By-reference forms
// (VT_BYREF | type) point at a value someone else owns.
//
// Failures: E_OUTOFMEMORY when an allocation fails, DISP_E_BADVARTYPE for a
// type code the layer does not know, DISP_E_TYPEMISMATCH for a conversion
// that has no meaning, DISP_E_OVERFLOW for a number out of the target's
// range.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/safearray.h"
#include "platform/com/types.h"

namespace plat {

struct IUnknown;
struct IDispatch;

PLAT_COM_API BSTR SysAllocString(LPCOLESTR text);
// len characters from text (uninitialised, NUL-terminated, when text is null).
PLAT_COM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT len);
// len bytes from bytes (zeroed when null); the count may be odd.
PLAT_COM_API BSTR SysAllocStringByteLen(const char* bytes, UINT len);
PLAT_COM_API void SysFreeString(BSTR bstr);
PLAT_COM_API UINT SysStringLen(BSTR bstr);
PLAT_COM_API UINT SysStringByteLen(BSTR bstr);
// Replace *pbstr with a new copy; FALSE (and *pbstr unchanged) on failure.
PLAT_COM_API BOOL SysReAllocString(BSTR* pbstr, LPCOLESTR text);
PLAT_COM_API BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* text, UINT len);

// Conveniences for our own code: a BSTR from UTF-8 text and back.
PLAT_COM_API BSTR SysAllocStringUtf8(std::string_view text);
PLAT_COM_API std::string BstrToUtf8(BSTR bstr);

// Test hook: the nth allocation of the layer from now on (strings, variant
// copies, arrays, objects made through the layer's helpers; 1 = the next)
// fails as if memory were out. 0 removes the hook. Counted per process.
PLAT_COM_API void ComFailAllocation(unsigned nth);
// True when this allocation is to fail (called by every allocation site).
PLAT_COM_API bool ComAllocationFails();

struct CY {
    LONGLONG int64;
};

struct VARIANT;
using VARIANTARG = VARIANT;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
        struct {
            void* pvRecord;
            void* pRecInfo;
        } brecVal;
    };
};
static_assert(sizeof(VARIANT) == 24);

// Flags of VariantChangeType(Ex).
inline constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
inline constexpr USHORT VARIANT_ALPHABOOL = 0x02;

PLAT_COM_API void VariantInit(VARIANT* v);
// Frees what v owns and leaves VT_EMPTY; DISP_E_BADVARTYPE (v untouched)
// for an unknown type, DISP_E_ARRAYISLOCKED for a locked array.
PLAT_COM_API HRESULT VariantClear(VARIANT* v);
// dest = a deep copy of src (dest is cleared first); by-reference src is
// copied as the reference.
PLAT_COM_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, but a by-reference src is copied as the value it points at.
PLAT_COM_API HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// dest = src converted to vt (dest may be src: converted in place). The
// conversions: between numbers, booleans and strings (decimal text; "True" and
// "False" for booleans, which read back from "True"/"False" or a number),
// EMPTY to anything (0, "" or false), an interface to IUnknown or IDispatch
// by QueryInterface, and an object to a value through its default member
// (DISPID_VALUE) unless VARIANT_NOVALUEPROP is given. VT_NULL converts only
// to VT_NULL. By-reference sources are read through. On failure dest is
// left as it was.
PLAT_COM_API HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);
PLAT_COM_API HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID lcid, USHORT flags,
                                         VARTYPE vt);

// A small owning wrapper for our own code.
class PLAT_COM_API ComVariant : public VARIANT {
  public:
    ComVariant() { VariantInit(this); }
    ComVariant(const ComVariant& other) : ComVariant() { ThrowIfFailed(VariantCopy(this, &other)); }
    explicit ComVariant(const VARIANT& other) : ComVariant() {
        ThrowIfFailed(VariantCopy(this, &other));
    }
    explicit ComVariant(LONG value) : ComVariant() {
        vt = VT_I4;
        lVal = value;
    }
    explicit ComVariant(std::u16string_view text);
    ~ComVariant() { VariantClear(this); }
    ComVariant& operator=(const ComVariant& other) {
        if (this != &other) ThrowIfFailed(VariantCopy(this, &other));
        return *this;
    }
};

// DISPIDs with a meaning of their own.
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;
inline constexpr DISPID DISPID_EVALUATE = -5;
inline constexpr DISPID DISPID_CONSTRUCTOR = -6;
inline constexpr DISPID DISPID_DESTRUCTOR = -7;
inline constexpr DISPID DISPID_COLLECT = -8;

// Invoke kinds (wFlags of IDispatch::Invoke).
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// Arguments of a call: rgvarg in reverse order (the last argument first),
// the first cNamedArgs of them named by rgdispidNamedArgs.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Frees the strings of an EXCEPINFO and zeroes it.
PLAT_COM_API void ClearExcepInfo(EXCEPINFO* info);

}  // namespace plat
