// The component layer's basic types: fixed-width integers under the names
// component code uses, 16-bit characters, and 128-bit identities (GUIDs).
//
// Widths are those of the component binary standard, not of the host: LONG,
// ULONG, DWORD, DISPID and HRESULT are 32-bit, SHORT and VARIANT_BOOL 16-bit,
// OLECHAR is a 16-bit UTF-16 unit (char16_t, never wchar_t, which is 32-bit
// here). A GUID's text form is "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

#define PLAT_COM_API __attribute__((visibility("default")))

namespace plat {

using BYTE = std::uint8_t;
using CHAR = char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WORD = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = std::int32_t;
using SCODE = std::int32_t;
using DISPID = std::int32_t;
using MEMBERID = DISPID;
using LCID = std::uint32_t;
using DATE = double;
using VARIANT_BOOL = std::int16_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

static_assert(sizeof(LONG) == 4 && sizeof(DISPID) == 4 && sizeof(HRESULT) == 4);
static_assert(sizeof(SHORT) == 2 && sizeof(VARIANT_BOOL) == 2 && sizeof(OLECHAR) == 2);

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
constexpr bool operator==(REFGUID a, REFGUID b) {
    return IsEqualGUID(a, b);
}
inline bool IsEqualIID(REFIID a, REFIID b) {
    return IsEqualGUID(a, b);
}

inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;

// The "{...}" text of a GUID in upper-case hex (38 characters).
PLAT_COM_API std::string GuidToString(REFGUID guid);
// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (either case); false for
// anything else.
PLAT_COM_API bool GuidFromString(std::string_view text, GUID* guid);

// The 16-bit form of the text form, into a buffer of cchMax units; returns
// the count written with the terminating NUL, 0 when the buffer is too small.
PLAT_COM_API int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int cchMax);
// Text form to GUID: CO_E_CLASSSTRING for malformed text.
PLAT_COM_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
PLAT_COM_API HRESULT IIDFromString(LPCOLESTR text, IID* iid);

// UTF-16 and UTF-8 between OLECHAR text and std::string (for names, messages
// and the registry, which keeps 8-bit text). Unpaired surrogates become U+FFFD.
PLAT_COM_API std::string Utf16ToUtf8(std::u16string_view text);
PLAT_COM_API std::u16string Utf8ToUtf16(std::string_view text);
// Length of a NUL-terminated OLECHAR string (0 for null).
inline std::size_t OleStrLen(LPCOLESTR s) {
    std::size_t n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

}  // namespace plat
