// The test server: one creatable, aggregatable class with a dual interface
// over the generated description.
#include <map>
#include <string>

#include "comtest.h"
#include "platform/com/events.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"

namespace comtest {

using namespace plat;

namespace {

// Implements an in-process COM object that holds a number, indexed strings, a child object, a
// colour and a name, and lists it for its module with the script that registers it. Early-bound
// calls reach the overrides through the vtable and late-bound ones through the DispatchImpl bases,
// so both run the same code on the same fields. Interface members that touch those fields hold an
// ObjectLock meanwhile. The strings and the child are raw pointers owned by the object until
// FinalRelease. FinalConstruct has to create the marshaler before a query for IMarshal can be
// forwarded to it.
const char kCounterScript[] = R"(HKCR
{
    OrvaneComTest.Counter.1 = s 'Counter Class'
    {
        CLSID = s '{5B0C6E26-7A3D-4C1E-9F11-2D3C4B5A6978}'
    }
    OrvaneComTest.Counter = s 'Counter Class'
    {
        CLSID = s '{5B0C6E26-7A3D-4C1E-9F11-2D3C4B5A6978}'
        CurVer = s 'OrvaneComTest.Counter.1'
    }
    NoRemove CLSID
    {
        ForceRemove {5B0C6E26-7A3D-4C1E-9F11-2D3C4B5A6978} = s 'Counter Class'
        {
            ProgID = s 'OrvaneComTest.Counter.1'
            VersionIndependentProgID = s 'OrvaneComTest.Counter'
            ForceRemove Programmable
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Both'
            }
            TypeLib = s '{5B0C6E21-7A3D-4C1E-9F11-2D3C4B5A6978}'
        }
    }
})";

class Counter : public ObjectRoot,
                public DispatchImpl<INamedCounter, &kTypeLib_OrvaneComTest, &IID_INamedCounter>,
                // The earlier face's late-bound calls go through the named
                // counter's information, so they reach every member.
                public DispatchImpl<ILegacyCounter, &kTypeLib_OrvaneComTest, &IID_INamedCounter>,
                public SupportErrorInfoTable<Counter>,
                public ProvideClassInfo2Impl<&kTypeLib_OrvaneComTest, &CLSID_Counter>,
                public ConnectionPointContainerImpl<Counter>,
                public ObjectSafetyImpl<Counter> {
  public:
    // IDispatch is inherited twice, through INamedCounter and ILegacyCounter, so its entry has to
    // name the path to take. IMarshal has a function entry because another object, held in
    // marshaler_, implements it.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Counter, INamedCounter),
            PLAT_INTERFACE(Counter, ICounter),
            PLAT_INTERFACE(Counter, ILegacyCounter),
            PLAT_INTERFACE_IID(Counter, IID_IDispatch, INamedCounter),
            PLAT_INTERFACE(Counter, ISupportErrorInfo),
            PLAT_INTERFACE(Counter, IProvideClassInfo),
            PLAT_INTERFACE(Counter, IProvideClassInfo2),
            PLAT_INTERFACE(Counter, IConnectionPointContainer),
            PLAT_INTERFACE(Counter, IObjectSafety),
            PLAT_INTERFACE_FUNC(IID_IMarshal, &Counter::marshaler),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // A null pointer ends the list. ICounter has to be in it because the members report their
    // errors under IID_ICounter.
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const list[] = {&IID_ICounter, &IID_INamedCounter, nullptr};
        return list;
    }
    static const IID* const* SourceInterfaces() {
        static const IID* const list[] = {&DIID__ICounterEvents, nullptr};
        return list;
    }
    static HRESULT marshaler(void* self, REFIID riid, void** ppv) {
        return static_cast<Counter*>(self)->marshaler_->QueryInterface(riid, ppv);
    }
    // Passing the controlling unknown makes the marshaler part of this object's identity, or of
    // the outer object's when the counter is aggregated. A query for IUnknown through IMarshal
    // then leads back to the same object.
    HRESULT FinalConstruct() {
        return CoCreateFreeThreadedMarshaler(ControllingUnknown(), marshaler_.Put());
    }
    // Gives back what the raw pointers own. SysFreeString accepts null, so a name that was never
    // set needs no test.
    void FinalRelease() {
        marshaler_.Reset();
        if (child_) child_->Release();
        for (auto& [k, v] : items_) SysFreeString(v);
        SysFreeString(name_);
    }

    // One member serves both faces' Value.
    HRESULT get_Value(LONG* value) override {
        if (value == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *value = value_;
        return S_OK;
    }
    HRESULT put_Value(LONG value) override {
        ObjectLock lock(this);
        value_ = value;
        return S_OK;
    }
    // An omitted optional VARIANT arrives as VT_ERROR with DISP_E_PARAMNOTFOUND and leaves the
    // step at 1: with a value of 5, Add(3) gives 8. With a value of 40, amount 2 and step 3 give
    // 46.
    HRESULT Add(LONG amount, VARIANT step, LONG* total) override {
        if (total == nullptr) return E_POINTER;
        LONG by = 1;
        if (!(step.vt == VT_ERROR && step.scode == DISP_E_PARAMNOTFOUND)) {
            VARIANT n;
            VariantInit(&n);
            // The conversion comes before the lock and the addition, so a bad step leaves the
            // value unchanged. A VT_I4 result owns no memory and needs no clearing.
            const HRESULT hr = VariantChangeType(&n, &step, 0, VT_I4);
            if (FAILED(hr))
                return ReportError(IID_ICounter, u"OrvaneComTest.Counter",
                                   u"The step is not a number.", hr);
            by = n.lVal;
        }
        ObjectLock lock(this);
        value_ += amount * by;
        *total = value_;
        return S_OK;
    }
    HRESULT get_Item(LONG index, BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        *text = nullptr;
        if (index < 0) return negativeIndex();
        ObjectLock lock(this);
        // Using find keeps a read from inserting an entry. An index that was never stored yields
        // an empty string and S_OK, not an error.
        auto it = items_.find(index);
        *text = SysAllocStringLen(it == items_.end() ? u"" : it->second,
                                  it == items_.end() ? 0 : SysStringLen(it->second));
        return *text ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT put_Item(LONG index, BSTR text) override {
        if (index < 0) return negativeIndex();
        // Copying before the old string is freed means a failed allocation leaves the stored item
        // as it was.
        BSTR copy = SysAllocStringLen(text, SysStringLen(text));
        if (copy == nullptr) return E_OUTOFMEMORY;
        ObjectLock lock(this);
        // For a new index, operator[] inserts a null entry, which SysFreeString ignores; the next
        // line fills it.
        SysFreeString(items_[index]);
        items_[index] = copy;
        return S_OK;
    }
    // Trades ownership of the strings instead of copying them: text "left" and value 7 become text
    // "7" and a VT_BSTR value "left". The conversion goes to a separate VARIANT first, so a
    // failure changes neither argument.
    HRESULT Swap(BSTR* text, VARIANT* value) override {
        if (text == nullptr || value == nullptr) return E_POINTER;
        VARIANT asText;
        VariantInit(&asText);
        HRESULT hr = VariantChangeType(&asText, value, 0, VT_BSTR);
        if (FAILED(hr)) return hr;
        VARIANT old;
        VariantInit(&old);
        old.vt = VT_BSTR;
        old.bstrVal = *text;  // handed over to the VARIANT
        *text = asText.bstrVal;
        // Frees the previous content of the caller's VARIANT before it is overwritten. asText is
        // not cleared, because its string now belongs to *text.
        VariantClear(value);
        *value = old;
        return S_OK;
    }
    HRESULT get_Child(IDispatch** child) override {
        if (child == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *child = child_;
        // Taking the reference under the lock stops a concurrent putref_Child from releasing the
        // child between the read and the AddRef.
        if (child_) child_->AddRef();
        return S_OK;
    }
    HRESULT putref_Child(IDispatch* child) override {
        // The new child is referenced before the old one is released, so assigning the same object
        // again cannot destroy it.
        if (child) child->AddRef();
        ObjectLock lock(this);
        if (child_) child_->Release();
        child_ = child;
        return S_OK;
    }
    HRESULT Fail(BSTR why) override {
        return ReportError(IID_ICounter, u"OrvaneComTest.Counter",
                           std::u16string_view(why ? why : u"", SysStringLen(why)), E_FAIL);
    }
    HRESULT Fire(LONG value) override {
        VARIANT arg;
        VariantInit(&arg);
        arg.vt = VT_I4;
        arg.lVal = value;
        return Point(DIID__ICounterEvents)->FireDispatch(1, &arg, 1);
    }
    HRESULT get_Colour(EnumColour* colour) override {
        if (colour == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *colour = colour_;
        return S_OK;
    }
    HRESULT put_Colour(EnumColour colour) override {
        // An enum parameter can carry a number that is none of its constants, as a late-bound call
        // passing 3 does, so the value is checked before it is stored.
        if (colour != colourRed && colour != colourGreen && colour != colourBlue)
            return ReportError(IID_ICounter, u"OrvaneComTest.Counter", u"No such colour.",
                               E_INVALIDARG);
        ObjectLock lock(this);
        colour_ = colour;
        return S_OK;
    }
    // The product runs from left to right, so it is a double from the first step: 40 * 1.5 * 2
    // gives 120.
    HRESULT Scale(double factor, LONG times, double* result) override {
        if (result == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *result = value_ * factor * times;
        return S_OK;
    }
    HRESULT Join(SAFEARRAY* parts, BSTR* joined) override {
        if (joined == nullptr) return E_POINTER;
        *joined = nullptr;
        VARTYPE vt = 0;
        if (parts == nullptr || FAILED(SafeArrayGetVartype(parts, &vt)) || vt != VT_BSTR ||
            SafeArrayGetDim(parts) != 1)
            return E_INVALIDARG;
        // These starting bounds describe an empty range, for which the loop does not run and the
        // result is an empty string.
        std::int32_t lb = 0, ub = -1;
        SafeArrayGetLBound(parts, 1, &lb);
        SafeArrayGetUBound(parts, 1, &ub);
        std::u16string out;
        for (std::int32_t i = lb; i <= ub; ++i) {
            BSTR s = nullptr;
            // SafeArrayGetElement hands out a copy of the string, so each turn of the loop frees
            // its own.
            SafeArrayGetElement(parts, &i, &s);
            // Compared with the lower bound, not with 0, because an array may start at another
            // index.
            if (i > lb) out += u',';
            out.append(s ? s : u"", SysStringLen(s));
            SysFreeString(s);
        }
        *joined = SysAllocStringLen(out.data(), static_cast<UINT>(out.size()));
        return *joined ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT get_Items(IUnknown** items) override {
        if (items == nullptr) return E_POINTER;
        *items = nullptr;
        std::vector<VARIANT> list;
        // The lock is held until the enumerator has copied the borrowed strings; otherwise
        // put_Item could free one in between. The map is walked in ascending index order, whatever
        // the order of insertion.
        ObjectLock lock(this);
        for (auto& [k, v] : items_) {
            VARIANT item;
            VariantInit(&item);
            item.vt = VT_BSTR;
            item.bstrVal = v;  // borrowed: the enumerator copies it
            list.push_back(item);
        }
        IEnumVARIANT* e = nullptr;
        const HRESULT hr = CreateEnumVARIANT(list, &e, &Module());
        *items = e;
        return hr;
    }
    HRESULT get__NewEnum(IUnknown** items) override { return get_Items(items); }
    HRESULT get_Name(BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *name = name_ ? SysAllocStringLen(name_, SysStringLen(name_)) : nullptr;
        // An unset name is returned as null with S_OK, so a null result is an error only when
        // there was a name to copy.
        return name_ && !*name ? E_OUTOFMEMORY : S_OK;
    }
    HRESULT put_Name(BSTR name) override {
        BSTR copy = name ? SysAllocStringLen(name, SysStringLen(name)) : nullptr;
        if (name && !copy) return E_OUTOFMEMORY;
        ObjectLock lock(this);
        SysFreeString(name_);
        name_ = copy;
        return S_OK;
    }
    HRESULT Adopt(ICounter* other, LONG* value) override {
        if (other == nullptr || value == nullptr) return E_POINTER;
        // Calls through the interface without holding this object's lock, so two counters' locks
        // are never nested here. Passing the object itself works too.
        return other->get_Value(value);
    }

  private:
    HRESULT negativeIndex() {
        return ReportError(IID_ICounter, u"OrvaneComTest.Counter", u"The index is negative.",
                           E_INVALIDARG);
    }

    LONG value_ = 0;
    std::map<LONG, BSTR> items_;
    // Holds one reference, taken in putref_Child and given back there or in FinalRelease.
    IDispatch* child_ = nullptr;
    EnumColour colour_ = colourRed;
    BSTR name_ = nullptr;
    ComPtr<IUnknown> marshaler_;
};

const ComModule::ClassEntry kClasses[] = {
    {&CLSID_Counter, &CreateAggregatable<Counter>, kCounterScript},
};

// The count must match the number of entries in kClasses.
ComModule g_module(kClasses, 1);

}  // namespace

}  // namespace comtest

PLAT_COM_SERVER_EXPORTS(comtest::g_module, &comtest::kTypeLib_OrvaneComTest)
