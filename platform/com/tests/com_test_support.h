// Helpers shared by the component layer's tests.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/com/object.h"

namespace comtest_support {

using namespace plat;

inline VARIANT i4(LONG v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

inline VARIANT str(const char* s) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocStringUtf8(s);
    return x;
}

// An event sink answering the source interface *Iid (and IDispatch); it
// records each call's DISPID and its 32-bit arguments.
template <const IID* Iid>
class RecordingSink : public ObjectRoot, public IDispatch {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(RecordingSink, IDispatch),
            PLAT_INTERFACE_IID(RecordingSink, *Iid, IDispatch),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        std::lock_guard guard(mutex_);
        lastId = id;
        for (UINT i = 0; i < p->cArgs; ++i)
            if (p->rgvarg[i].vt == VT_I4) seen.push_back(p->rgvarg[i].lVal);
        ++calls;
        return S_OK;
    }
    LONG Sum() {
        std::lock_guard guard(mutex_);
        LONG s = 0;
        for (LONG v : seen) s += v;
        return s;
    }

    std::atomic<int> calls{0};
    std::atomic<DISPID> lastId{0};
    std::vector<LONG> seen;

  private:
    std::mutex mutex_;
};

// A new object of class T with one reference.
template <class T>
ComPtr<ComObject<T>> Make(ComModule& module) {
    HRESULT hr = S_OK;
    return ComPtr<ComObject<T>>(ComObject<T>::Make(module, &hr));
}

}  // namespace comtest_support
