// Automation: type information described in tables, late-bound calls over
// it, and type libraries.
//
// A server's interface description (an IDL file) is turned by the `comidl`
// tool into C++ interface classes and one `TypeLibDesc` of constant tables,
// compiled into the server. The tables say, per interface, each member's
// DISPID, kind (method, property get/put/putref), parameters with their types
// and flags, and a call function that calls the member through the
// interface's table of virtual functions. `DispInvoke` uses them to run an
// IDispatch::Invoke: names are found without regard to case, arguments come
// in reverse order, named arguments (DISPID_PROPERTYPUT for a property's
// value, a parameter's index for the others) are placed, each argument is
// changed to its parameter's type (a failure gives the index of the argument
// in *argErr), by-reference arguments are passed through, the [retval]
// parameter becomes the result, and a failing member's error information
// fills the EXCEPINFO (DISP_E_EXCEPTION).
//
// A type library is announced when the server that holds it loads (a static
// object of the generated code); `RegisterTypeLib` writes its rows to the
// registry, `LoadRegTypeLib` answers for what the registry holds, loading
// the registered server when the library is not yet announced.
#pragma once

#include "platform/com/errorinfo.h"

namespace plat {

struct TypeDesc;

struct ParamDesc {
    const char16_t* name;
    VARTYPE vt;      // the parameter's type; VT_BYREF for pointers ([out], [in,out])
    USHORT flags;    // PARAMFLAG_...
    const IID* iid;  // the interface asked of an object argument, or null
    // [defaultvalue]: an integer, or a text when defaultText is set.
    LONGLONG defaultInt;
    const char16_t* defaultText;
};

struct FuncDesc {
    const char16_t* name;
    DISPID id;
    INVOKEKIND kind;
    const ParamDesc* params;
    SHORT paramCount;  // with the [retval] parameter
    // Calls the member: self is the interface pointer, args one VARIANT per
    // parameter without the [retval] (in declaration order, of the
    // parameters' types), result receives the [retval] value.
    HRESULT (*call)(void* self, VARIANT* args, VARIANT* result);
    const char16_t* doc;
};

// The parameters of a member that have a name: all but a property put's value
// (its last parameter, which a caller passes as DISPID_PROPERTYPUT), which has
// none, as with the system's own type libraries.
inline SHORT NamedParamCount(const FuncDesc& f) {
    const bool put = f.kind == INVOKE_PROPERTYPUT || f.kind == INVOKE_PROPERTYPUTREF;
    return put && f.paramCount > 0 ? static_cast<SHORT>(f.paramCount - 1) : f.paramCount;
}

struct ConstDesc {
    const char16_t* name;
    LONG value;
    const char16_t* doc = nullptr;  // the constant's help string
};

struct ImplTypeDesc {
    const TypeDesc* type;
    INT flags;  // IMPLTYPEFLAG_...
};

struct TypeDesc {
    TYPEKIND kind;  // TKIND_INTERFACE (dual or custom), TKIND_DISPATCH, TKIND_ENUM, TKIND_COCLASS
    const char16_t* name;
    GUID guid;
    WORD flags;  // TYPEFLAG_...
    const char16_t* doc;
    const TypeDesc* base;  // interfaces: the base interface (null for IUnknown/IDispatch itself)
    bool dispatchBase;     // interfaces: the chain reaches IDispatch
    const FuncDesc* funcs;
    UINT funcCount;
    const ConstDesc* consts;  // enumerations
    UINT constCount;
    const ImplTypeDesc* impls;  // coclasses
    UINT implCount;
};

struct TypeLibDesc {
    const char16_t* name;
    GUID libid;
    WORD major;
    WORD minor;
    LCID lcid;
    const char16_t* doc;
    const TypeDesc* const* types;
    UINT typeCount;
};

// The type of a guid in a library, or null.
PLAT_COM_API const TypeDesc* FindType(const TypeLibDesc& lib, REFGUID guid);

// Answers true for the interfaces whose arguments a server's members resolve
// themselves, by QueryInterface alone (their own objects, given through any
// interface): an argument object that does not answer such a parameter's
// interface reaches the member as its IUnknown, and the member's own failure
// is the call's. Any other interface argument must answer the parameter's
// interface, else the call fails with DISP_E_TYPEMISMATCH.
using ObjectArgumentsResolved = bool (*)(REFIID iid);

// Runs a late-bound call of a member of iface (whose type description is
// type) on self (that interface's pointer).
PLAT_COM_API HRESULT DispInvoke(const TypeDesc& type, void* self, DISPID id, WORD flags,
                                DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr,
                                ObjectArgumentsResolved resolved = nullptr);
PLAT_COM_API HRESULT DispGetIDsOfNames(const TypeDesc& type, LPOLESTR* names, UINT count,
                                       DISPID* ids);

// Type information objects of the library's tables (made once per process).
PLAT_COM_API HRESULT GetTypeLibOf(const TypeLibDesc& lib, ITypeLib** out);
PLAT_COM_API HRESULT GetTypeInfoOf(const TypeLibDesc& lib, REFGUID guid, ITypeInfo** out);

// Announces a library held by the module at path (the generated code does
// this when the server loads).
PLAT_COM_API void AnnounceTypeLib(const TypeLibDesc* lib, const std::string& path);

// Registry rows of a library: TypeLib\{libid}\{major.minor} (its help text,
// "0\win64" = path, FLAGS, HELPDIR) and Interface\{iid} for each of its
// interfaces. UnRegisterTypeLib removes that version (and the library key
// when no version is left) and the interface rows of an announced library.
PLAT_COM_API HRESULT RegisterTypeLib(const TypeLibDesc& lib, const std::string& path,
                                     const std::string& helpDir);
PLAT_COM_API HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid,
                                       SYSKIND syskind);
// TYPE_E_LIBNOTREGISTERED when the registry holds no such version;
// TYPE_E_CANTLOADLIBRARY when its module cannot be loaded or does not
// announce it.
PLAT_COM_API HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid,
                                    ITypeLib** out);

// A dual interface's IDispatch members over the library's description of an
// interface. Itf is the interface class the object derives from; InfoIid
// names the interface whose description the calls use (usually Itf's own;
// another one routes this IDispatch to that interface, which the object must
// answer in QueryInterface).
template <class Itf, const TypeLibDesc* Lib, const IID* InfoIid,
          ObjectArgumentsResolved Resolved = nullptr>
class DispatchImpl : public Itf {
  public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        return GetTypeInfoOf(*Lib, *InfoIid, info);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        const TypeDesc* type = FindType(*Lib, *InfoIid);
        if (type == nullptr) return E_UNEXPECTED;
        return DispGetIDsOfNames(*type, names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excep, UINT* argErr) override {
        if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        const TypeDesc* type = FindType(*Lib, *InfoIid);
        if (type == nullptr) return E_UNEXPECTED;
        void* target = nullptr;
        const HRESULT hr = this->QueryInterface(*InfoIid, &target);
        if (FAILED(hr)) return hr;
        const HRESULT out =
            DispInvoke(*type, target, id, flags, params, result, excep, argErr, Resolved);
        static_cast<IUnknown*>(target)->Release();
        return out;
    }
};

// IProvideClassInfo2 over a coclass of the library.
template <const TypeLibDesc* Lib, const CLSID* Clsid>
class ProvideClassInfo2Impl : public IProvideClassInfo2 {
  public:
    HRESULT GetClassInfo(ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        return GetTypeInfoOf(*Lib, *Clsid, info);
    }
    HRESULT GetGUID(DWORD kind, GUID* guid) override {
        if (guid == nullptr) return E_POINTER;
        *guid = GUID_NULL;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_FAIL;
        const TypeDesc* coclass = FindType(*Lib, *Clsid);
        if (coclass != nullptr)
            for (UINT i = 0; i < coclass->implCount; ++i)
                if ((coclass->impls[i].flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) ==
                    (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) {
                    *guid = coclass->impls[i].type->guid;
                    return S_OK;
                }
        return E_FAIL;
    }
};

}  // namespace plat
