// Late-bound calls over a type description.
#include <algorithm>
#include <vector>

#include "platform/com/automation.h"

namespace plat {

namespace {

// Turns late-bound calls, made by name or id, into direct calls driven by a type's description
// table. DispGetIDsOfNames maps a member name and its parameter names to ids; DispInvoke takes a
// member id, picks the member by the kind of call, matches and converts the arguments, then calls
// the member's function. Converted values live in a Temps object for the length of the call, and
// the argument array only borrows them. A failed call can be described through the thread's error
// object, which is emptied before the member runs.
char16_t fold(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}

// The loop stops at the first NUL of either string, so the last comparison holds only when both
// end together: "Item" against "Items" compares NUL with 's' and fails. A null name matches
// nothing, not even another null.
bool sameName(const char16_t* a, const char16_t* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a && *b; ++a, ++b)
        if (fold(*a) != fold(*b)) return false;
    return *a == *b;
}

// Calls f(func) for each member of the type and its bases (the type's own
// first), stopping when f returns true.
template <class F>
const FuncDesc* findFunc(const TypeDesc& type, F&& f) {
    // Since a type is searched before its base, a member it declares with the same id and kind
    // hides the inherited one.
    for (const TypeDesc* t = &type; t != nullptr; t = t->base)
        for (UINT i = 0; i < t->funcCount; ++i)
            if (f(t->funcs[i])) return &t->funcs[i];
    return nullptr;
}

bool hasRetval(const FuncDesc& f) {
    return f.paramCount > 0 && (f.params[f.paramCount - 1].flags & PARAMFLAG_FRETVAL);
}

// The return value is not something the caller passes: with three parameters, the last flagged
// PARAMFLAG_FRETVAL, two are visible. The subtraction cannot wrap, as hasRetval needs at least one
// parameter.
UINT visibleParams(const FuncDesc& f) {
    return static_cast<UINT>(f.paramCount) - (hasRetval(f) ? 1u : 0u);
}

// Frees what the argument temporaries own.
struct Temps {
    // Sized once and not grown afterwards, because DispInvoke stores pointers to these elements in
    // the argument array.
    std::vector<VARIANT> values;
    explicit Temps(std::size_t n) : values(n) {
        for (auto& v : values) VariantInit(&v);
    }
    // Runs after the call on every return path, so it also frees what a member left in a
    // by-reference temporary.
    ~Temps() {
        for (auto& v : values) VariantClear(&v);
    }
};

// A text default takes precedence over the integer one. The value starts as VT_BSTR or VT_I8 and
// is converted to the parameter's type without its by-reference bit, so defaultInt 5 for a VT_I2
// parameter goes from VT_I8 to VT_I2.
HRESULT defaultOf(const ParamDesc& p, VARIANT* out) {
    VARIANT d;
    VariantInit(&d);
    if (p.defaultText != nullptr) {
        d.vt = VT_BSTR;
        d.bstrVal = SysAllocString(p.defaultText);
        if (d.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else {
        d.vt = VT_I8;
        d.llVal = p.defaultInt;
    }
    const VARTYPE want = p.vt & ~VT_BYREF;
    HRESULT hr = want == VT_VARIANT ? VariantCopy(out, &d) : VariantChangeType(out, &d, 0, want);
    VariantClear(&d);
    return hr;
}

// Fills an EXCEPINFO from the thread's error information, or from the code.
void fillException(const TypeDesc& type, HRESULT hr, EXCEPINFO* excep) {
    // Earlier contents are overwritten, not freed. Zeroing also lets the null checks below tell
    // which strings the error object did not supply.
    std::memset(excep, 0, sizeof *excep);
    excep->scode = hr;
    IErrorInfo* info = nullptr;
    // GetErrorInfo hands over the thread's reference and empties its slot, so the reference must
    // be released here.
    if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
        info->GetSource(&excep->bstrSource);
        info->GetDescription(&excep->bstrDescription);
        info->GetHelpFile(&excep->bstrHelpFile);
        info->GetHelpContext(&excep->dwHelpContext);
        info->Release();
    }
    if (excep->bstrSource == nullptr) excep->bstrSource = SysAllocString(type.name);
    if (excep->bstrDescription == nullptr)
        excep->bstrDescription = SysAllocStringUtf8(HResultText(hr));
}

}  // namespace

const TypeDesc* FindType(const TypeLibDesc& lib, REFGUID guid) {
    for (UINT i = 0; i < lib.typeCount; ++i)
        if (IsEqualGUID(lib.types[i]->guid, guid)) return lib.types[i];
    return nullptr;
}

// The first name is the member; the others are its parameters, whose ids are their zero-based
// positions. An unknown parameter name keeps DISPID_UNKNOWN and makes the result
// DISP_E_UNKNOWNNAME, but the remaining names are still looked up.
HRESULT DispGetIDsOfNames(const TypeDesc& type, LPOLESTR* names, UINT count, DISPID* ids) {
    if (count == 0) return S_OK;
    if (names == nullptr || ids == nullptr) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    const FuncDesc* member =
        findFunc(type, [&](const FuncDesc& f) { return sameName(f.name, names[0]); });
    if (member == nullptr) return DISP_E_UNKNOWNNAME;
    ids[0] = member->id;
    HRESULT hr = S_OK;
    for (UINT n = 1; n < count; ++n) {
        // A parameter of any member of that id (the property's get or put).
        findFunc(type, [&](const FuncDesc& f) {
            if (f.id != member->id) return false;
            const UINT named = std::min(visibleParams(f), static_cast<UINT>(NamedParamCount(f)));
            for (UINT p = 0; p < named; ++p)
                if (sameName(f.params[p].name, names[n])) {
                    ids[n] = static_cast<DISPID>(p);
                    return true;
                }
            return false;
        });
        if (ids[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT DispInvoke(const TypeDesc& type, void* self, DISPID id, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excep, UINT* argErr,
                   ObjectArgumentsResolved resolved) {
    if (params == nullptr) return E_INVALIDARG;
    // The counts are unsigned, so more named arguments than arguments in total would make the
    // positional count below wrap.
    if (params->cArgs < params->cNamedArgs || (params->cArgs && !params->rgvarg) ||
        (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    // Flags may combine kinds: DISPATCH_METHOD | DISPATCH_PROPERTYGET (0x3) accepts a method or a
    // getter, whichever is found first. Once a put flag is set, the method and get bits are
    // ignored.
    const FuncDesc* func = findFunc(type, [&](const FuncDesc& f) {
        if (f.id != id) return false;
        if (put)
            return ((flags & DISPATCH_PROPERTYPUT) && f.kind == INVOKE_PROPERTYPUT) ||
                   ((flags & DISPATCH_PROPERTYPUTREF) && f.kind == INVOKE_PROPERTYPUTREF);
        return ((flags & DISPATCH_METHOD) && f.kind == INVOKE_FUNC) ||
               ((flags & DISPATCH_PROPERTYGET) && f.kind == INVOKE_PROPERTYGET);
    });
    // No member of that id, none of the kind asked for, or a member of a
    // dispatch-only interface, which has no function to call here.
    if (func == nullptr || func->call == nullptr) return DISP_E_MEMBERNOTFOUND;

    const UINT visible = visibleParams(*func);
    const UINT named = params->cNamedArgs;
    const UINT positional = params->cArgs - named;
    // slot[k]: the index in rgvarg of parameter k's argument, or -1.
    std::vector<int> slot(visible, -1);
    if (positional > visible) return DISP_E_BADPARAMCOUNT;
    // Named arguments fill the front of rgvarg and the positional ones follow in reverse. With
    // cArgs 3 and one named, parameter 0 takes rgvarg[2] and parameter 1 takes rgvarg[1].
    for (UINT i = 0; i < positional; ++i) slot[i] = static_cast<int>(params->cArgs - 1 - i);
    for (UINT n = 0; n < named; ++n) {
        DISPID which = params->rgdispidNamedArgs[n];
        // DISPID_PROPERTYPUT is -3, not a position; it names the new value, which is the last
        // visible parameter.
        if (which == DISPID_PROPERTYPUT && put && visible > 0)
            which = static_cast<DISPID>(visible - 1);
        // A position outside the visible parameters gives DISP_E_PARAMNOTFOUND; one already
        // filled, by position or by an earlier name, gives DISP_E_BADPARAMCOUNT.
        if (which < 0 || static_cast<UINT>(which) >= visible || slot[which] != -1) {
            if (argErr) *argErr = n;
            return which >= 0 && static_cast<UINT>(which) < visible ? DISP_E_BADPARAMCOUNT
                                                                    : DISP_E_PARAMNOTFOUND;
        }
        slot[which] = static_cast<int>(n);
    }
    // A property's value stands last: positional arguments may not reach it.
    if (put && named == 0 && positional != visible) return DISP_E_BADPARAMCOUNT;

    Temps temps(visible);
    // Shallow copies that are not cleared: what they refer to belongs to the caller or to temps.
    std::vector<VARIANT> args(visible);
    for (UINT k = 0; k < visible; ++k) {
        const ParamDesc& p = func->params[k];
        VariantInit(&args[k]);
        const VARTYPE base = p.vt & ~VT_BYREF;
        VARIANT* src = slot[k] >= 0 ? &params->rgvarg[slot[k]] : nullptr;
        const UINT srcIndex = slot[k] >= 0 ? static_cast<UINT>(slot[k]) : 0;
        // A missing argument, or one passed as "missing".
        if (src == nullptr || (src->vt == VT_ERROR && src->scode == DISP_E_PARAMNOTFOUND &&
                               (p.flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)))) {
            // A declared default comes first. Without one, only an optional VARIANT can be left
            // out, and the member then sees the "missing" marker, VT_ERROR with
            // DISP_E_PARAMNOTFOUND.
            if (p.flags & PARAMFLAG_FHASDEFAULT) {
                HRESULT hr = defaultOf(p, &temps.values[k]);
                if (FAILED(hr)) return hr;
                src = &temps.values[k];
            } else if ((p.flags & PARAMFLAG_FOPT) && base == VT_VARIANT) {
                temps.values[k].vt = VT_ERROR;
                temps.values[k].scode = DISP_E_PARAMNOTFOUND;
                src = &temps.values[k];
            } else {
                return DISP_E_PARAMNOTOPTIONAL;
            }
            if (p.vt & VT_BYREF) {
                // A pointer parameter with nothing passed points at the temporary.
                args[k].vt = p.vt;
                args[k].byref =
                    base == VT_VARIANT ? static_cast<void*>(src) : static_cast<void*>(&src->llVal);
                continue;
            }
            args[k] = *src;
            continue;
        }
        if (p.vt & VT_BYREF) {
            // With the exact reference type the caller's own pointer is passed on, so the member
            // writes straight into the caller's variable.
            if (src->vt == p.vt) {
                if (src->byref == nullptr) {
                    if (argErr) *argErr = srcIndex;
                    return E_INVALIDARG;
                }
                args[k] = *src;
                continue;
            }
            // A reference to a VARIANT that already holds the wanted type is narrowed to the value
            // inside it. The union members share one address, so &llVal serves for whichever type
            // is held, and the caller sees what the member writes.
            if (src->vt == (VT_BYREF | VT_VARIANT) && src->pvarVal != nullptr &&
                base != VT_VARIANT && src->pvarVal->vt == base) {
                args[k].vt = p.vt;
                args[k].byref = &src->pvarVal->llVal;
                continue;
            }
            // A value where a reference is expected: the member works on a
            // copy, so what it gives back is not seen by the caller.
            HRESULT hr = base == VT_VARIANT ? VariantCopyInd(&temps.values[k], src)
                                            : VariantChangeType(&temps.values[k], src, 0, base);
            if (FAILED(hr)) {
                if (argErr) *argErr = srcIndex;
                return hr;
            }
            args[k].vt = p.vt;
            args[k].byref = base == VT_VARIANT ? static_cast<void*>(&temps.values[k])
                                               : static_cast<void*>(&temps.values[k].llVal);
            continue;
        }
        if (base == VT_VARIANT) {
            args[k] = *src;  // borrowed: a VARIANT argument is passed as the caller gave it
            continue;
        }
        if (p.iid != nullptr) {
            // The argument is first brought to IUnknown, then asked for the interface the
            // parameter declares. A null object skips the query and reaches the member as null.
            VARIANT unk;
            VariantInit(&unk);
            HRESULT hr = VariantChangeType(&unk, src, 0, VT_UNKNOWN);
            if (FAILED(hr)) {
                if (argErr) *argErr = srcIndex;
                return hr;
            }
            temps.values[k].vt = VT_UNKNOWN;
            if (unk.punkVal != nullptr) {
                hr = unk.punkVal->QueryInterface(
                    *p.iid, reinterpret_cast<void**>(&temps.values[k].punkVal));
                if (FAILED(hr) && resolved != nullptr && resolved(*p.iid)) {
                    // The member resolves it and answers for it.
                    temps.values[k].punkVal = unk.punkVal;
                    // The reference has moved to temps; resetting unk keeps the VariantClear below
                    // from releasing it a second time.
                    VariantInit(&unk);
                    hr = S_OK;
                }
                VariantClear(&unk);
                if (FAILED(hr)) {
                    temps.values[k].punkVal = nullptr;
                    if (argErr) *argErr = srcIndex;
                    return DISP_E_TYPEMISMATCH;
                }
            }
            // The member sees the declared type, while the temporary stays VT_UNKNOWN, which is
            // enough to release the pointer.
            args[k].vt = base;
            args[k].punkVal = temps.values[k].punkVal;
            continue;
        }
        HRESULT hr = VariantChangeType(&temps.values[k], src, 0, base);
        if (FAILED(hr)) {
            if (argErr) *argErr = srcIndex;
            return hr;
        }
        args[k] = temps.values[k];
    }

    VARIANT out;
    VariantInit(&out);
    // Drops any error left by earlier work on this thread, so that it is not reported as this
    // member's failure.
    SetErrorInfo(0, nullptr);
    const HRESULT hr = func->call(self, args.data(), &out);
    if (FAILED(hr)) {
        VariantInit(&out);
        // Without an EXCEPINFO the member's own code is returned, and its error object stays on
        // the thread for the caller to fetch.
        if (excep != nullptr) {
            fillException(type, hr, excep);
            return DISP_E_EXCEPTION;
        }
        return hr;
    }
    if (result != nullptr) {
        // Ownership of the value moves to the caller. The old contents of result are overwritten
        // without being freed, so it must not own anything on entry.
        VariantInit(result);
        *result = out;
    } else {
        VariantClear(&out);
    }
    return hr;
}

}  // namespace plat
