// Type information objects over a library's tables, the libraries announced
// by loaded servers, and their registry rows.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/com/automation.h"
#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace plat {

namespace {

// A null text stays a null BSTR, so a missing name or description reaches the caller as null and
// not as an empty string. Otherwise the caller owns the new string.
BSTR dup(const char16_t* s) {
    return s ? SysAllocString(s) : nullptr;
}

// The search goes by address, not by GUID, so only a pointer taken from this library's own table
// matches. A miss is answered with typeCount: with 4 types the hits are 0 to 3, and 4 means not
// found. Compare with typeCount before using the result as an index.
UINT indexOf(const TypeLibDesc& lib, const TypeDesc* type) {
    for (UINT i = 0; i < lib.typeCount; ++i)
        if (lib.types[i] == type) return i;
    return lib.typeCount;
}

// Defined further down, but g_libs and the class below need each other: the table holds pointers
// to the class, and its Release edits the table.
class TypeLibObject;

// The process's library objects, one per library description while any is
// held (a weak table: an object leaves it on its last release).
std::mutex g_libsMutex;
// The pointers hold no reference of their own. Release erases the entry and deletes the object
// under g_libsMutex, and GetTypeLibOf finds and counts it under the same lock, so nobody who holds
// the lock sees an entry whose object is gone.
std::map<const TypeLibDesc*, TypeLibObject*> g_libs;

// Answers from the static tables of one TypeLibDesc, which it refers to and does not copy. The
// count starts at zero and GetTypeLibOf adds the first reference. Each TypeInfoObject holds one
// more, so the tables stay pinned until the last type info is released too.
class TypeLibObject final : public ITypeLib {
  public:
    explicit TypeLibObject(const TypeLibDesc& lib) : lib_(lib) {
        // Keep the library that holds the tables loaded while they are used.
        const std::string path = module_path_of(&lib);
        // The program's own file needs no pin, because it stays loaded as long as the process
        // runs. An empty path leaves pin_ unused as well.
        if (!path.empty() && path != program_path()) pin_.load(path);
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_ITypeLib))
            return E_NOINTERFACE;
        // Both accepted ids lead to the same pointer, which keeps the COM identity rule: asking
        // one object for IUnknown gives equal pointers.
        AddRef();
        *ppv = static_cast<ITypeLib*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The lock comes before the decrement. Otherwise GetTypeLibOf could find the object after
        // its count fell to zero and hand out a pointer about to be deleted. std::mutex is not
        // recursive, so a library object must not be released by code that already holds
        // g_libsMutex.
        std::lock_guard guard(g_libsMutex);
        const ULONG n = --refs_;
        if (n == 0) {
            // The entry has to go first, since its key is read through a member of the object. The
            // next GetTypeLibOf for this description then builds a new object.
            g_libs.erase(&lib_);
            delete this;
        }
        return n;
    }

    UINT GetTypeInfoCount() override { return lib_.typeCount; }
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override;
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) override {
        if (kind == nullptr) return E_INVALIDARG;
        if (index >= lib_.typeCount) return TYPE_E_ELEMENTNOTFOUND;
        *kind = lib_.types[index]->kind;
        return S_OK;
    }
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) override {
        if (info == nullptr) return E_INVALIDARG;
        *info = nullptr;
        // A type that is not in the table comes back from indexOf as typeCount, so one test covers
        // the miss before GetTypeInfo creates the object.
        const UINT i = indexOf(lib_, FindType(lib_, guid));
        if (i == lib_.typeCount) return TYPE_E_ELEMENTNOTFOUND;
        return GetTypeInfo(i, info);
    }
    HRESULT GetLibAttr(TLIBATTR** attr) override {
        if (attr == nullptr) return E_INVALIDARG;
        // Fields not set below stay zero thanks to calloc. The block goes back through
        // ReleaseTLibAttr, which calls free, so the two have to change together.
        auto* a = static_cast<TLIBATTR*>(std::calloc(1, sizeof(TLIBATTR)));
        if (a == nullptr) return E_OUTOFMEMORY;
        a->guid = lib_.libid;
        a->lcid = lib_.lcid;
        a->syskind = SYS_WIN64;
        a->wMajorVerNum = lib_.major;
        a->wMinorVerNum = lib_.minor;
        *attr = a;
        return S_OK;
    }
    HRESULT GetTypeComp(ITypeComp** comp) override {
        if (comp) *comp = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* help, BSTR* file) override {
        const char16_t* n = lib_.name;
        const char16_t* d = lib_.doc;
        // A negative index, by convention -1, asks about the library itself and keeps the two
        // texts read above. The range check stands before the first output is written, so a bad
        // index leaves the caller's variables untouched.
        if (index >= 0) {
            if (static_cast<UINT>(index) >= lib_.typeCount) return TYPE_E_ELEMENTNOTFOUND;
            n = lib_.types[index]->name;
            d = lib_.types[index]->doc;
        }
        if (name) *name = dup(n);
        if (doc) *doc = dup(d);
        if (help) *help = 0;
        if (file) *file = nullptr;
        return S_OK;
    }
    HRESULT IsName(LPOLESTR name, ULONG, BOOL* found) override;
    HRESULT FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT* found) override {
        if (found) *found = 0;
        return E_NOTIMPL;
    }
    void ReleaseTLibAttr(TLIBATTR* attr) override { std::free(attr); }

    const TypeLibDesc& Desc() const { return lib_; }

  private:
    std::atomic<ULONG> refs_{0};
    const TypeLibDesc& lib_;
    Module pin_;
};

// Describes one type of a library from its TypeDesc table. The descriptions it hands out are fresh
// calloc blocks that go back through the matching Release method, while names are BSTRs the caller
// owns. It is made by TypeLibObject::GetTypeInfo and keeps that library object alive, because
// type_ refers into tables the library pins.
class TypeInfoObject final : public ITypeInfo {
  public:
    TypeInfoObject(TypeLibObject* lib, const TypeDesc& type) : lib_(lib), type_(type) {
        lib_->AddRef();
    }
    // This takes g_libsMutex inside the library's Release, so the last reference to a type info
    // must not be dropped while that lock is held.
    ~TypeInfoObject() { lib_->Release(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_ITypeInfo))
            return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<ITypeInfo*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // No lock is needed here, unlike in the library object: type infos stand in no table, so
        // nobody can find one again after its count reaches zero.
        const ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }

    HRESULT GetTypeAttr(TYPEATTR** attr) override {
        if (attr == nullptr) return E_INVALIDARG;
        auto* a = static_cast<TYPEATTR*>(std::calloc(1, sizeof(TYPEATTR)));
        if (a == nullptr) return E_OUTOFMEMORY;
        const TypeLibDesc& lib = lib_->Desc();
        a->guid = type_.guid;
        a->lcid = lib.lcid;
        a->memidConstructor = -1;
        a->memidDestructor = -1;
        a->typekind = type_.kind;
        // Counts the type's own members only. Inherited ones are described by the base type,
        // reached through GetRefTypeOfImplType.
        a->cFuncs = static_cast<WORD>(type_.funcCount);
        a->cVars = static_cast<WORD>(type_.constCount);
        // A coclass counts the interfaces it lists and an enum has none. Other kinds report one,
        // the base that GetRefTypeOfImplType looks up under index 0.
        a->cImplTypes = static_cast<WORD>(type_.kind == TKIND_COCLASS ? type_.implCount
                                          : type_.kind == TKIND_ENUM  ? 0
                                                                      : 1);
        // The size is in bytes. A plain interface with 2 members and no described base has 3 + 2 =
        // 5 slots, which makes 40 bytes with 8-byte pointers.
        a->cbSizeVft = static_cast<WORD>(slotCount() * sizeof(void*));
        a->cbAlignment = 8;
        a->wTypeFlags = type_.flags;
        a->wMajorVerNum = lib.major;
        a->wMinorVerNum = lib.minor;
        *attr = a;
        return S_OK;
    }
    HRESULT GetTypeComp(ITypeComp** comp) override {
        if (comp) *comp = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override {
        if (desc == nullptr) return E_INVALIDARG;
        *desc = nullptr;
        if (index >= type_.funcCount) return TYPE_E_ELEMENTNOTFOUND;
        const FuncDesc& f = type_.funcs[index];
        // One block: the FUNCDESC, its parameters and the pointed-at types.
        const std::size_t n = static_cast<std::size_t>(f.paramCount);
        // For two parameters the block holds the FUNCDESC, ELEMDESC 0 and 1, then TYPEDESC 0 and
        // 1. A TYPEDESC is reserved for each parameter, by reference or not, so that one index
        // serves both arrays. ReleaseFuncDesc frees everything with one call, so the inner
        // pointers must not be freed on their own.
        const std::size_t bytes = sizeof(FUNCDESC) + n * sizeof(ELEMDESC) + n * sizeof(TYPEDESC);
        auto* block = static_cast<char*>(std::calloc(1, bytes));
        if (block == nullptr) return E_OUTOFMEMORY;
        auto* fd = reinterpret_cast<FUNCDESC*>(block);
        auto* elems = reinterpret_cast<ELEMDESC*>(block + sizeof(FUNCDESC));
        auto* pointed =
            reinterpret_cast<TYPEDESC*>(block + sizeof(FUNCDESC) + n * sizeof(ELEMDESC));
        fd->memid = f.id;
        fd->lprgelemdescParam = n ? elems : nullptr;
        fd->funckind = type_.kind == TKIND_DISPATCH ? FUNC_DISPATCH : FUNC_PUREVIRTUAL;
        fd->invkind = f.kind;
        fd->callconv = CC_STDCALL;
        fd->cParams = f.paramCount;
        for (std::size_t i = 0; i < n; ++i) {
            const ParamDesc& p = f.params[i];
            if (p.flags & PARAMFLAG_FOPT) ++fd->cParamsOpt;
            elems[i].paramdesc.wParamFlags = p.flags;
            // A by-reference parameter is described in two steps: VT_BYREF | VT_I4 becomes VT_PTR
            // in the element, pointing to a TYPEDESC that says VT_I4.
            if (p.vt & VT_BYREF) {
                elems[i].tdesc.vt = VT_PTR;
                elems[i].tdesc.lptdesc = &pointed[i];
                pointed[i].vt = p.vt & ~VT_BYREF;
            } else {
                elems[i].tdesc.vt = p.vt;
            }
        }
        // Counts back from the end of the table, which skips the base members without a second
        // walk. For a dual interface with no described base and 5 members, index 2 gives 12 slots
        // minus 3 remaining, so slot 9 and byte offset 72.
        fd->oVft = static_cast<SHORT>((slotCount() - remainingSlots(index)) * sizeof(void*));
        fd->elemdescFunc.tdesc.vt = type_.kind == TKIND_DISPATCH ? VT_VOID : VT_HRESULT;
        *desc = fd;
        return S_OK;
    }
    HRESULT GetVarDesc(UINT index, VARDESC** desc) override {
        if (desc == nullptr) return E_INVALIDARG;
        *desc = nullptr;
        if (index >= type_.constCount) return TYPE_E_ELEMENTNOTFOUND;
        // The VARIANT lies right behind the VARDESC in one block, so lpvarValue stays valid until
        // ReleaseVarDesc frees both.
        auto* block = static_cast<char*>(std::calloc(1, sizeof(VARDESC) + sizeof(VARIANT)));
        if (block == nullptr) return E_OUTOFMEMORY;
        auto* vd = reinterpret_cast<VARDESC*>(block);
        auto* value = reinterpret_cast<VARIANT*>(block + sizeof(VARDESC));
        // Constants carry no id in the tables, so one is made from the position: constant 2 gets
        // 0x40000002. GetNames and GetDocumentation work out the same number, and the three have
        // to agree.
        vd->memid = static_cast<MEMBERID>(0x40000000 + index);
        value->vt = VT_I4;
        value->lVal = type_.consts[index].value;
        vd->lpvarValue = value;
        vd->elemdescVar.tdesc.vt = VT_I4;
        vd->varkind = VAR_CONST;
        *desc = vd;
        return S_OK;
    }
    // Looks for a function with this id in the type and then up its bases, and last among the
    // type's own constants. The first match wins, so a derived member hides a base member with the
    // same id. A function yields its own name first and then its parameter names, as far as max
    // allows.
    HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) override {
        if (names == nullptr || count == nullptr) return E_INVALIDARG;
        *count = 0;
        for (const TypeDesc* t = &type_; t; t = t->base)
            for (UINT i = 0; i < t->funcCount; ++i) {
                const FuncDesc& f = t->funcs[i];
                if (f.id != id) continue;
                // With no room for a name, a known id still succeeds with a count of 0.
                if (max == 0) return S_OK;
                names[(*count)++] = dup(f.name);
                // The count already includes the member's name. With max 2 and three named
                // parameters the caller gets the member and the first parameter.
                for (SHORT p = 0; p < NamedParamCount(f) && *count < max; ++p)
                    names[(*count)++] = dup(f.params[p].name);
                return S_OK;
            }
        for (UINT i = 0; i < type_.constCount; ++i)
            if (id == static_cast<MEMBERID>(0x40000000 + i)) {
                if (max > 0) names[(*count)++] = dup(type_.consts[i].name);
                return S_OK;
            }
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override {
        if (ref == nullptr) return E_INVALIDARG;
        const TypeDesc* target = nullptr;
        if (type_.kind == TKIND_COCLASS) {
            if (index < type_.implCount) target = type_.impls[index].type;
        } else if (index == 0) {
            target = type_.base;
        }
        // The target has to be in this library's table. A missing base and a type described by
        // another library both end as typeCount and are reported as not found.
        const UINT i = target ? indexOf(lib_->Desc(), target) : lib_->Desc().typeCount;
        if (i == lib_->Desc().typeCount) return TYPE_E_ELEMENTNOTFOUND;
        *ref = i + 1;
        return S_OK;
    }
    HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
        if (flags == nullptr) return E_INVALIDARG;
        *flags = 0;
        // Only the entries of a coclass carry flags. Other types accept index 0, the base, and
        // answer with zero flags.
        if (type_.kind != TKIND_COCLASS) return index == 0 ? S_OK : TYPE_E_ELEMENTNOTFOUND;
        if (index >= type_.implCount) return TYPE_E_ELEMENTNOTFOUND;
        *flags = type_.impls[index].flags;
        return S_OK;
    }
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
        return DispGetIDsOfNames(type_, names, count, ids);
    }
    HRESULT Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excep, UINT* argErr) override {
        if (instance == nullptr) return E_INVALIDARG;
        // Only interfaces have members to call on an instance; a coclass or an enum is turned away
        // before DispInvoke sees the pointer.
        if (type_.kind != TKIND_INTERFACE && type_.kind != TKIND_DISPATCH)
            return TYPE_E_ELEMENTNOTFOUND;
        return DispInvoke(type_, instance, id, flags, params, result, excep, argErr);
    }
    HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* help, BSTR* file) override {
        const char16_t* n = nullptr;
        const char16_t* d = nullptr;
        // The id -1 stands for the type itself. Other ids are searched in the same order as in
        // GetNames, and the searches stop as soon as n is set.
        if (id == -1) {
            n = type_.name;
            d = type_.doc;
        } else {
            for (const TypeDesc* t = &type_; t && !n; t = t->base)
                for (UINT i = 0; i < t->funcCount && !n; ++i)
                    if (t->funcs[i].id == id) {
                        n = t->funcs[i].name;
                        d = t->funcs[i].doc;
                    }
            // Reached with n still null only when no function matched. Constants are taken from
            // this type alone, since bases are searched for functions only.
            for (UINT i = 0; i < type_.constCount && !n; ++i)
                if (id == static_cast<MEMBERID>(0x40000000 + i)) {
                    n = type_.consts[i].name;
                    d = type_.consts[i].doc;
                }
            if (!n) return TYPE_E_ELEMENTNOTFOUND;
        }
        if (name) *name = dup(n);
        if (doc) *doc = dup(d);
        if (help) *help = 0;
        if (file) *file = nullptr;
        return S_OK;
    }
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override {
        if (info == nullptr) return E_INVALIDARG;
        *info = nullptr;
        // Undoes the plus one of GetRefTypeOfImplType: references 1 to typeCount map to indexes 0
        // to typeCount - 1.
        if (ref == 0 || ref > lib_->Desc().typeCount) return E_INVALIDARG;
        return lib_->GetTypeInfo(ref - 1, info);
    }
    HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void** address) override {
        if (address) *address = nullptr;
        return E_NOTIMPL;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_INVALIDARG;
        *ppv = nullptr;
        // Only a coclass has a GUID that can be created as an object.
        if (type_.kind != TKIND_COCLASS) return TYPE_E_ELEMENTNOTFOUND;
        return CoCreateInstance(type_.guid, outer, CLSCTX_INPROC_SERVER, riid, ppv);
    }
    HRESULT GetMops(MEMBERID, BSTR* mops) override {
        if (mops) *mops = nullptr;
        return S_OK;
    }
    HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) override {
        // Either output may be left out. The library pointer gets its own reference, which the
        // caller has to release.
        if (lib) {
            lib_->AddRef();
            *lib = lib_;
        }
        if (index) *index = indexOf(lib_->Desc(), &type_);
        return S_OK;
    }
    void ReleaseTypeAttr(TYPEATTR* attr) override { std::free(attr); }
    void ReleaseFuncDesc(FUNCDESC* desc) override { std::free(desc); }
    void ReleaseVarDesc(VARDESC* desc) override { std::free(desc); }

  private:
    // Slots of the virtual table: IUnknown's, IDispatch's for a dual or
    // dispatch interface, and the members of the interface and its bases.
    UINT slotCount() const {
        // A dual interface with 5 members over a described base with 2 has 3 + 4 + 5 + 2 = 14
        // slots. The walk starts at the type itself, so its own members are counted along with
        // those of its bases. The tables must not describe the IUnknown and IDispatch members
        // again, or they would count twice.
        UINT n = 3;
        if (type_.dispatchBase || type_.kind == TKIND_DISPATCH) n += 4;
        if (type_.kind == TKIND_DISPATCH) return n;
        for (const TypeDesc* t = &type_; t; t = t->base) n += t->funcCount;
        return n;
    }
    // Slots from member index of this type to the end.
    UINT remainingSlots(UINT index) const {
        if (type_.kind == TKIND_DISPATCH) return 0;
        // The index has to be below funcCount, as GetFuncDesc checks first; the subtraction is
        // unsigned and would wrap.
        return type_.funcCount - index;
    }

    std::atomic<ULONG> refs_{0};
    TypeLibObject* lib_;
    const TypeDesc& type_;
};

// Makes a new object on each call, so two calls for one index give different pointers. It is
// defined here because it needs the complete TypeInfoObject class.
HRESULT TypeLibObject::GetTypeInfo(UINT index, ITypeInfo** info) {
    if (info == nullptr) return E_INVALIDARG;
    *info = nullptr;
    if (index >= lib_.typeCount) return TYPE_E_ELEMENTNOTFOUND;
    if (ComAllocationFails()) return E_OUTOFMEMORY;
    // If the allocation fails, the constructor does not run, so the library's count has not been
    // raised and needs no undoing.
    auto* object = new (std::nothrow) TypeInfoObject(this, *lib_.types[index]);
    if (object == nullptr) return E_OUTOFMEMORY;
    // The count starts at zero, and this is the caller's reference.
    object->AddRef();
    *info = object;
    return S_OK;
}

HRESULT TypeLibObject::IsName(LPOLESTR name, ULONG, BOOL* found) {
    if (name == nullptr || found == nullptr) return E_INVALIDARG;
    *found = FALSE;
    // Stops at the first hit. The type's own name is compared exactly, case included; if it
    // differs, DispGetIDsOfNames is asked whether the type has a member of that name. The caller's
    // text is only read, not corrected to the spelling in the library.
    for (UINT i = 0; i < lib_.typeCount && !*found; ++i) {
        const TypeDesc& t = *lib_.types[i];
        LPOLESTR names[1] = {name};
        DISPID id = 0;
        if (std::u16string_view(t.name) == std::u16string_view(name) ||
            DispGetIDsOfNames(t, names, 1, &id) == S_OK)
            *found = TRUE;
    }
    return S_OK;
}

// ---- Announced libraries ----

struct Announced {
    // Kept as a pointer, so the description has to stay in memory as long as it can be looked up
    // here.
    const TypeLibDesc* lib;
    std::string path;
};
std::mutex g_announcedMutex;
std::vector<Announced> g_announced;

// Matches the exact version, both numbers. LoadRegTypeLib therefore passes the minor version it
// found in the registry, not the one its caller asked for.
const TypeLibDesc* announced(REFGUID libid, WORD major, WORD minor) {
    std::lock_guard guard(g_announcedMutex);
    for (const auto& a : g_announced)
        if (IsEqualGUID(a.lib->libid, libid) && a.lib->major == major && a.lib->minor == minor)
            return a.lib;
    return nullptr;
}

std::string versionText(WORD major, WORD minor) {
    // Both numbers are hexadecimal, so version 1.10 is written "1.a". LoadRegTypeLib reads key
    // names back with %x and relies on this. The longest text, "ffff.ffff", takes 10 characters
    // with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x.%x", major, minor);
    return buf;
}

// A text quoted for a registry script.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // A quote would end the text early and a percent sign marks a replacement in registry
        // scripts, so both are doubled: it's 5% becomes 'it''s 5%%'.
        if (c == '\'') out += '\'';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "'";
}

}  // namespace

HRESULT GetTypeLibOf(const TypeLibDesc& lib, ITypeLib** out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    // The lock spans lookup, creation and AddRef. If it were dropped in between, two threads could
    // create two objects for one library, or the object found could be deleted before it is
    // counted.
    std::lock_guard guard(g_libsMutex);
    TypeLibObject*& object = g_libs[&lib];
    if (object == nullptr) {
        object = ComAllocationFails() ? nullptr : new (std::nothrow) TypeLibObject(lib);
        if (object == nullptr) {
            // The lookup above has already added an entry with a null pointer, so a failure takes
            // it out again.
            g_libs.erase(&lib);
            return E_OUTOFMEMORY;
        }
    }
    object->AddRef();
    *out = object;
    return S_OK;
}

HRESULT GetTypeInfoOf(const TypeLibDesc& lib, REFGUID guid, ITypeInfo** out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    ITypeLib* object = nullptr;
    HRESULT hr = GetTypeLibOf(lib, &object);
    if (FAILED(hr)) return hr;
    // A type info that was found holds its own reference on the library. Dropping the temporary
    // one afterwards therefore does not take the tables away from it.
    hr = object->GetTypeInfoOfGuid(guid, out);
    object->Release();
    return hr;
}

void AnnounceTypeLib(const TypeLibDesc* lib, const std::string& path) {
    std::lock_guard guard(g_announcedMutex);
    // The same description announced again is ignored, and the path given first stays.
    for (auto& a : g_announced)
        if (a.lib == lib) return;
    g_announced.push_back({lib, path});
}

HRESULT RegisterTypeLib(const TypeLibDesc& lib, const std::string& path,
                        const std::string& helpDir) {
    const std::string libid = GuidToString(lib.libid);
    const std::string version = versionText(lib.major, lib.minor);
    // The library's files stand under its locale (hexadecimal, 0 for a neutral library).
    char locale[16];
    // LCID 1033 becomes the key "409". registeredFile formats the locale in the same way when it
    // looks for the file.
    std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(lib.lcid));
    std::string script = "HKCR\n{\n NoRemove TypeLib\n {\n  " + libid + "\n  {\n   " + version +
                         " = s " + quoted(Utf16ToUtf8(lib.doc ? lib.doc : u"")) +
                         "\n   {\n    " + locale + "\n    {\n"
                         "     win64 = s " +
                         quoted(path) + "\n    }\n    FLAGS = s '0'\n    HELPDIR = s " +
                         quoted(helpDir) + "\n   }\n  }\n }\n NoRemove Interface\n {\n";
    for (UINT i = 0; i < lib.typeCount; ++i) {
        const TypeDesc& t = *lib.types[i];
        // Only interfaces and dispatch interfaces get rows under Interface. The TypeLib row
        // written there names this library, and UnRegisterTypeLib uses it to tell whether the
        // interface still belongs to it.
        if (t.kind != TKIND_INTERFACE && t.kind != TKIND_DISPATCH) continue;
        script += "  " + GuidToString(t.guid) + " = s " + quoted(Utf16ToUtf8(t.name)) +
                  "\n  {\n   ProxyStubClsid32 = s '{00020424-0000-0000-C000-000000000046}'\n"
                  "   TypeLib = s '" +
                  libid + "'\n   {\n    val Version = s '" + version + "'\n   }\n  }\n";
    }
    script += " }\n}\n";
    const HRESULT hr = RunRegistryScript(script, true, {});
    // Other success codes are folded into S_OK, while failures pass through unchanged.
    return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID, SYSKIND) {
    const std::string base = "SOFTWARE\\Classes\\TypeLib\\" + GuidToString(libid);
    const std::string version = versionText(major, minor);
    RegKey key;
    if (reg_open_key(RegRoot::LocalMachine, base + "\\" + version, RegAccess::Read, key) !=
        kRegSuccess)
        return TYPE_E_LIBNOTREGISTERED;
    // The registry rows of the library do not list its interfaces, so they are taken from the
    // announced tables. If the library has not been announced in this process, its Interface rows
    // are left alone.
    if (const TypeLibDesc* lib = announced(libid, major, minor)) {
        for (UINT i = 0; i < lib->typeCount; ++i) {
            const TypeDesc& t = *lib->types[i];
            if (t.kind != TKIND_INTERFACE && t.kind != TKIND_DISPATCH) continue;
            const std::string itf = "SOFTWARE\\Classes\\Interface\\" + GuidToString(t.guid);
            RegKey tl;
            std::string owner;
            // An interface may have been registered by another library since. Its key is deleted
            // only if the TypeLib row still names this libid.
            if (reg_open_key(RegRoot::LocalMachine, itf + "\\TypeLib", RegAccess::Read, tl) ==
                    kRegSuccess &&
                reg_get_string(tl, "", owner) == kRegSuccess && owner == GuidToString(libid))
                reg_delete_key(RegRoot::LocalMachine, itf);
        }
    }
    reg_delete_key(RegRoot::LocalMachine, base + "\\" + version);
    RegKey libKey;
    std::string sub;
    // Other versions may share the libid key. It goes only when the enumeration finds no subkey at
    // index 0, after this version was deleted above.
    if (reg_open_key(RegRoot::LocalMachine, base, RegAccess::Read, libKey) == kRegSuccess &&
        reg_enum_key(libKey, 0, sub) == kRegNoMoreItems)
        reg_delete_key(RegRoot::LocalMachine, base);
    return S_OK;
}

namespace {

// The file of a registered library version (the key base\version): under the locale asked
// for, else under any locale the version is registered for (a library has one).
bool registeredFile(const std::string& version, LCID lcid, std::string* path) {
    char asked[16];
    std::snprintf(asked, sizeof asked, "%x", static_cast<unsigned>(lcid));
    if (ReadClassesValue(version + "\\" + asked + "\\win64", "", path)) return true;
    RegKey key;
    if (reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Classes\\" + version, RegAccess::Read,
                     key) != kRegSuccess)
        return false;
    std::string name;
    // FLAGS and HELPDIR are subkeys of the version too and come up in this loop. They have no
    // win64 row, so the read fails and the search moves on.
    for (std::uint32_t i = 0; reg_enum_key(key, i, name) == kRegSuccess; ++i)
        if (ReadClassesValue(version + "\\" + name + "\\win64", "", path)) return true;
    return false;
}

}  // namespace

// Works in three steps: find a registered version and its file, make sure that file's library has
// been announced, loading it if needed, and return the shared object from GetTypeLibOf.
HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    // The registered version: the one asked for, or the highest minor
    // version above it of the same major version.
    const std::string base = "TypeLib\\" + GuidToString(libid);
    std::string path;
    WORD found = minor;
    bool have = registeredFile(base + "\\" + versionText(major, minor), lcid, &path);
    if (!have) {
        RegKey key;
        if (reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Classes\\" + base, RegAccess::Read,
                         key) == kRegSuccess) {
            std::string name;
            for (std::uint32_t i = 0; reg_enum_key(key, i, name) == kRegSuccess; ++i) {
                unsigned ma = 0, mi = 0;
                // Asked for 1.2 with 1.1, 1.5, 1.a and 2.0 registered, this skips 1.1 and 2.0. Of
                // the others, 1.a wins, since its minor version is 10. Key names that are not two
                // hexadecimal numbers are skipped too.
                if (std::sscanf(name.c_str(), "%x.%x", &ma, &mi) != 2 || ma != major || mi < minor)
                    continue;
                std::string p;
                // A higher version counts only if a file is registered for it. The separate string
                // p keeps the best path so far from being touched by a lookup that fails.
                if ((!have || mi > found) &&
                    registeredFile(base + "\\" + name, lcid, &p)) {
                    have = true;
                    found = static_cast<WORD>(mi);
                    path = p;
                }
            }
        }
    }
    if (!have) return TYPE_E_LIBNOTREGISTERED;
    const TypeLibDesc* lib = announced(libid, major, found);
    if (lib == nullptr) {
        if (!ComLoadServer(path)) return TYPE_E_CANTLOADLIBRARY;
        // Loading is expected to make the server announce its tables through AnnounceTypeLib, so
        // the lookup is repeated. A file that loads but does not announce exactly the version
        // found in the registry counts as a failure.
        lib = announced(libid, major, found);
        if (lib == nullptr) return TYPE_E_CANTLOADLIBRARY;
    }
    return GetTypeLibOf(*lib, out);
}

}  // namespace plat
