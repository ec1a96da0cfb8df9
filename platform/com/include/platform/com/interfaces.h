// The standard component interfaces, as abstract classes whose virtual
// functions stand in the published slot order (the order is the binary
// contract: a client calls slot n of the table whatever the names). None has
// a virtual destructor: objects are destroyed by their last Release.
//
// Their interface ids are those published for them.
#pragma once

#include "platform/com/types.h"
#include "platform/com/variant.h"

namespace plat {

// Defines one interface id as an inline constant, so the translation units that include it share a
// single object and tables of IID pointers can take its address. The last eight bytes are separate
// macro arguments because the preprocessor splits a braced list at its commas. A wrong digit still
// compiles, but QueryInterface then no longer matches the id.
#define PLAT_IID(name, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
    inline constexpr IID name {                                    \
        d1, d2, d3, {                                              \
            b0, b1, b2, b3, b4, b5, b6, b7                         \
        }                                                          \
    }

// In the ids that end in 0xC0 ... 0x46 only the first number tells the interfaces apart.
// IDispatch, for instance, reads 00020400-0000-0000-C000-000000000046 in text form.
PLAT_IID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_IMarshal, 0x00000003, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_IStream, 0x0000000C, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_ISequentialStream, 0x0C733A30, 0x2A1C, 0x11CE, 0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44,
         0x77, 0x3D);
PLAT_IID(IID_IDispatch, 0x00020400, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_ITypeInfo, 0x00020401, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_ITypeLib, 0x00020402, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_IEnumVARIANT, 0x00020404, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
PLAT_IID(IID_ICreateErrorInfo, 0x22F03340, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1,
         0x19);
PLAT_IID(IID_IErrorInfo, 0x1CF2B120, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1,
         0x19);
PLAT_IID(IID_ISupportErrorInfo, 0xDF0B3D60, 0x548F, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B,
         0xD1, 0x19);
// This id and the next four differ only in the last digit of the first number, and they do not
// stand in numeric order: 4, 6, 5, 7, 3. Check that digit when one is copied.
PLAT_IID(IID_IConnectionPointContainer, 0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
         0x34, 0x1D, 0x07);
PLAT_IID(IID_IConnectionPoint, 0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D,
         0x07);
PLAT_IID(IID_IEnumConnectionPoints, 0xB196B285, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
         0x1D, 0x07);
PLAT_IID(IID_IEnumConnections, 0xB196B287, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D,
         0x07);
PLAT_IID(IID_IProvideClassInfo, 0xB196B283, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
         0x1D, 0x07);
PLAT_IID(IID_IProvideClassInfo2, 0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B,
         0xB8, 0x51);
PLAT_IID(IID_IObjectSafety, 0xCB5BDC81, 0x93C1, 0x11CF, 0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0,
         0x64);

// The base of the interfaces below, so slots 0 to 2 of their tables are these three functions and
// an interface's own members start at slot 3 or later.
struct IUnknown {
    // A pointer handed out here carries a reference that the caller must release, even when the
    // call was only a test for support, as in ObjectSafetyImpl.
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct IClassFactory : IUnknown {
    // A non-null outer asks for an aggregated object; a class that cannot be aggregated answers
    // CLASS_E_NOAGGREGATION.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

// Declared ahead because IDispatch, ITypeInfo and ITypeLib name these types before or without
// their definitions; pointers to them need no more.
struct ITypeInfo;
struct ITypeLib;
struct ITypeComp;

// Takes slots 3 to 6, so the first own member of a dual interface is slot 7, at byte offset 56
// with 8-byte pointers.
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    // names[0] is the member and any further names are its arguments; ids receives one entry for
    // each name.
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                  DISPID* ids) = 0;
    // The arguments in params stand last first. With DISP_E_EXCEPTION the details are in excep,
    // and argErr is an index into that reversed array.
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* excep, UINT* argErr) = 0;
};

// ---- Type information ----

enum TYPEKIND : std::int32_t {
    // The values follow from position, so a new kind in the middle would renumber those after it.
    // TKIND_MAX is 8, the number of kinds and not a kind itself.
    TKIND_ENUM = 0,
    TKIND_RECORD,
    TKIND_MODULE,
    TKIND_INTERFACE,
    TKIND_DISPATCH,
    TKIND_COCLASS,
    TKIND_ALIAS,
    TKIND_UNION,
    TKIND_MAX
};
enum FUNCKIND : std::int32_t {
    FUNC_VIRTUAL = 0,
    FUNC_PUREVIRTUAL,
    FUNC_NONVIRTUAL,
    FUNC_STATIC,
    FUNC_DISPATCH
};
// The values are single bits because the flags word of Invoke uses the same ones and may combine
// them: 1 | 2 = 3 asks for a method or a property read.
enum INVOKEKIND : std::int32_t {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8
};
enum CALLCONV : std::int32_t { CC_CDECL = 1, CC_STDCALL = 4 };
enum VARKIND : std::int32_t { VAR_PERINSTANCE = 0, VAR_STATIC, VAR_CONST, VAR_DISPATCH };
enum SYSKIND : std::int32_t { SYS_WIN16 = 0, SYS_WIN32, SYS_MAC, SYS_WIN64 };

// Bits that combine: an output that is the return value has 0x2 | 0x8 = 0xA, and an optional
// parameter with a default has 0x10 | 0x20 = 0x30.
inline constexpr USHORT PARAMFLAG_NONE = 0;
inline constexpr USHORT PARAMFLAG_FIN = 0x1;
inline constexpr USHORT PARAMFLAG_FOUT = 0x2;
inline constexpr USHORT PARAMFLAG_FLCID = 0x4;
inline constexpr USHORT PARAMFLAG_FRETVAL = 0x8;
inline constexpr USHORT PARAMFLAG_FOPT = 0x10;
inline constexpr USHORT PARAMFLAG_FHASDEFAULT = 0x20;

inline constexpr WORD TYPEFLAG_FAPPOBJECT = 0x1;
inline constexpr WORD TYPEFLAG_FCANCREATE = 0x2;
inline constexpr WORD TYPEFLAG_FHIDDEN = 0x10;
inline constexpr WORD TYPEFLAG_FDUAL = 0x40;
inline constexpr WORD TYPEFLAG_FNONEXTENSIBLE = 0x80;
inline constexpr WORD TYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr WORD TYPEFLAG_FDISPATCHABLE = 0x1000;

// Flags of one interface listed by a coclass. The default event interface carries both, 0x1 | 0x2
// = 3.
inline constexpr INT IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr INT IMPLTYPEFLAG_FSOURCE = 0x2;

inline constexpr WORD LIBFLAG_FRESTRICTED = 0x1;
inline constexpr WORD LIBFLAG_FCONTROL = 0x2;
inline constexpr WORD LIBFLAG_FHIDDEN = 0x4;

using HREFTYPE = DWORD;

struct ARRAYDESC;
// vt says which union member holds: lptdesc for a pointer or SAFEARRAY, lpadesc for a C array,
// hreftype for a user-defined type. For a simple type the union means nothing and must not be
// read.
struct TYPEDESC {
    union {
        TYPEDESC* lptdesc;
        ARRAYDESC* lpadesc;
        HREFTYPE hreftype;
    };
    VARTYPE vt;
};
struct PARAMDESCEX {
    ULONG cBytes;
    VARIANT varDefaultValue;
};
// pparamdescex may be read only when wParamFlags has PARAMFLAG_FHASDEFAULT.
struct PARAMDESC {
    PARAMDESCEX* pparamdescex;
    USHORT wParamFlags;
};
struct IDLDESC {
    std::uintptr_t dwReserved;
    USHORT wIDLFlags;
};
struct ELEMDESC {
    TYPEDESC tdesc;
    // Both views are one pointer-sized field followed by a 16-bit flags word, so the flags lie at
    // the same offset whichever member is used.
    union {
        IDLDESC idldesc;
        PARAMDESC paramdesc;
    };
};
// The counts bound the indexes of ITypeInfo: cFuncs for GetFuncDesc, cVars for GetVarDesc,
// cImplTypes for GetRefTypeOfImplType. With cFuncs 3 the valid indexes are 0 to 2. tdescAlias has
// a meaning only for TKIND_ALIAS.
struct TYPEATTR {
    GUID guid;
    LCID lcid;
    DWORD dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    LPOLESTR lpstrSchema;
    ULONG cbSizeInstance;
    TYPEKIND typekind;
    WORD cFuncs;
    WORD cVars;
    WORD cImplTypes;
    WORD cbSizeVft;
    WORD cbAlignment;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    TYPEDESC tdescAlias;
    IDLDESC idldescType;
};
// One way to call a member: a property that can be read and written has two of these, with the
// same memid and different invkind. lprgelemdescParam points to cParams elements, while
// elemdescFunc describes the return value.
struct FUNCDESC {
    MEMBERID memid;
    SCODE* lprgscode;
    ELEMDESC* lprgelemdescParam;
    FUNCKIND funckind;
    INVOKEKIND invkind;
    CALLCONV callconv;
    SHORT cParams;
    SHORT cParamsOpt;
    // A byte offset into the function table, not a slot number: slot 7 is 56 with 8-byte pointers.
    SHORT oVft;
    SHORT cScodes;
    ELEMDESC elemdescFunc;
    WORD wFuncFlags;
};
struct VARDESC {
    MEMBERID memid;
    LPOLESTR lpstrSchema;
    // varkind chooses the member: lpvarValue for VAR_CONST, oInst, an offset in the instance, for
    // VAR_PERINSTANCE.
    union {
        ULONG oInst;
        VARIANT* lpvarValue;
    };
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
};
struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

// Descriptions handed out by GetTypeAttr, GetFuncDesc and GetVarDesc belong to the type
// information; each goes back through the matching Release function of the same object, not to a
// general free.
struct ITypeInfo : IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** comp) = 0;
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
    virtual HRESULT GetVarDesc(UINT index, VARDESC** desc) = 0;
    // names[0] receives the member's name and the rest its parameter names, at most max in total.
    // The caller frees the first *count strings.
    virtual HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) = 0;
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
    virtual HRESULT Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* excep, UINT* argErr) = 0;
    virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext,
                                     BSTR* helpFile) = 0;
    virtual HRESULT GetDllEntry(MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name,
                                WORD* ordinal) = 0;
    // A ref is a handle that has meaning only for the type information that gave it, through
    // GetRefTypeOfImplType or a TYPEDESC.
    virtual HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) = 0;
    virtual HRESULT AddressOfMember(MEMBERID id, INVOKEKIND kind, void** address) = 0;
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT GetMops(MEMBERID id, BSTR* mops) = 0;
    virtual HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
    virtual void ReleaseVarDesc(VARDESC* desc) = 0;
};

struct ITypeLib : IUnknown {
    // Returns the count itself, not a status, unlike the IDispatch member of the same name;
    // testing it with FAILED would be wrong.
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** attr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** comp) = 0;
    // index is signed because -1 asks for the library's own documentation; 0 and up name its
    // types.
    virtual HRESULT GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* helpContext,
                                     BSTR* helpFile) = 0;
    virtual HRESULT IsName(LPOLESTR name, ULONG hash, BOOL* found) = 0;
    // found is read as well as written: it gives the room in infos and ids on entry and the number
    // of matches on return.
    virtual HRESULT FindName(LPOLESTR name, ULONG hash, ITypeInfo** infos, MEMBERID* ids,
                             USHORT* found) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* attr) = 0;
};

// ---- Error information ----

struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

// Not related to IErrorInfo by inheritance, so code that filled an object here must query it for
// IErrorInfo before it can call SetErrorInfo.
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

struct ISupportErrorInfo : IUnknown {
    // The usual "no" is S_FALSE, which SUCCEEDED counts as success, so callers must compare with
    // S_OK.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

// ---- Class information, safety ----

inline constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo : IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;
};
struct IProvideClassInfo2 : IProvideClassInfo {
    // With GUIDKIND_DEFAULT_SOURCE_DISP_IID this gives the default event interface's id, which a
    // client can pass to FindConnectionPoint without reading type information.
    virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;
};

inline constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_CALLER = 0x1;
// ObjectSafetyImpl does not support this option: an enabled word of 2 gives E_FAIL, or a mask of 2
// when MaskChecked is set.
inline constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_DATA = 0x2;

struct IObjectSafety : IUnknown {
    virtual HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) = 0;
    // mask selects the bits to change and enabled gives their new values: with 1 set, mask 1 and
    // enabled 0 clear it, while mask 0 changes nothing.
    virtual HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) = 0;
};

// ---- Enumerators and connection points ----

struct IEnumVARIANT : IUnknown {
    // S_FALSE means fewer than count items were left. Asked for five with two left, it fills two
    // and sets *fetched to 2. The caller clears the items received.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;
};

// When received from Next, pUnk holds a reference that the caller releases. ConnectionPoint makes
// cookies as slot number plus 1, so 0 names no sink there.
struct CONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
};

struct IConnectionPoint;
struct IConnectionPointContainer;

struct IEnumConnections : IUnknown {
    virtual HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** copy) = 0;
};

struct IEnumConnectionPoints : IUnknown {
    virtual HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** copy) = 0;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // The sink comes as plain IUnknown; the connection point queries it for its event interface.
    // The caller keeps the cookie, as Unadvise needs it to end the connection.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};

// ---- Streams ----

union LARGE_INTEGER {
    // Signed, so that Seek can move backwards: -4 from STREAM_SEEK_END in a 10-byte stream gives
    // position 6. Sizes and positions use the unsigned union.
    LONGLONG QuadPart;
};
union ULARGE_INTEGER {
    ULONGLONG QuadPart;
};
// One 64-bit time in two halves, (high << 32) | low. Two DWORDs need only 4-byte alignment, so
// combine them by value instead of casting the pointer to a 64-bit one.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct STATSTG {
    // Stat allocates this name and the caller must free it; STATFLAG_NONAME avoids the allocation.
    LPOLESTR pwcsName;
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};
inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;
inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

struct ISequentialStream : IUnknown {
    // A short read is not a failure, so the caller goes by *read, not by the status, to know how
    // many bytes are valid.
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                           ULARGE_INTEGER* written) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
    // The copy sees the same bytes but has its own seek position, which starts where this one
    // stands.
    virtual HRESULT Clone(IStream** copy) = 0;
};

// The marshaling interface, answered by objects that aggregate the
// free-threaded marshaler. Within one process every pointer is handed over as
// it is, so only the slots exist; a stream carries the raw pointer.
struct IMarshal : IUnknown {
    virtual HRESULT GetUnmarshalClass(REFIID riid, void* pv, DWORD destContext, void* reserved,
                                      DWORD flags, CLSID* clsid) = 0;
    // Asked before MarshalInterface, so that the stream can be given enough room.
    virtual HRESULT GetMarshalSizeMax(REFIID riid, void* pv, DWORD destContext, void* reserved,
                                      DWORD flags, DWORD* size) = 0;
    virtual HRESULT MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD destContext,
                                     void* reserved, DWORD flags) = 0;
    virtual HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) = 0;
    // For marshaled data that will not be unmarshaled; it gives up what that data holds.
    virtual HRESULT ReleaseMarshalData(IStream* stream) = 0;
    virtual HRESULT DisconnectObject(DWORD reserved) = 0;
};

}  // namespace plat
