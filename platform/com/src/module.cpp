// Server modules and their class factories.
#include "platform/module.h"

#include <cstdlib>
#include <new>

#include "platform/com/object.h"

namespace plat {

namespace {

// The factory of one class. It counts in the module's lock count while a
// client holds it (from its second reference on: the module keeps the first
// until it ends), so a held factory keeps the server loaded.
class ClassFactory final : public IClassFactory {
  public:
    ClassFactory(ComModule& module, const ComModule::ClassEntry& entry)
        : module_(module), entry_(entry) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IClassFactory))
            return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG AddRef() override {
        const ULONG n = ++refs_;
        if (n == 2) module_.Lock();
        return n;
    }
    ULONG Release() override {
        const ULONG n = --refs_;
        if (n == 1) module_.Unlock();
        if (n == 0) delete this;
        return n;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (outer != nullptr && !IsEqualGUID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
        try {
            return entry_.create(module_, outer, riid, ppv);
        } catch (const std::bad_alloc&) {
            // An object whose construction ran out of memory is gone again.
            return E_OUTOFMEMORY;
        }
    }
    HRESULT LockServer(BOOL lock) override {
        if (lock) {
            module_.Lock();
        } else {
            module_.Unlock();
        }
        return S_OK;
    }

  private:
    std::atomic<ULONG> refs_{1};
    ComModule& module_;
    const ComModule::ClassEntry& entry_;
};

}  // namespace

ComModule::~ComModule() {
    // No thread of the server may outlive its module (the library ends next).
    if (finishThreads_ != nullptr) finishThreads_(LockCount() == 0);
    for (auto& f : factories_) f.second->Release();
}

HRESULT ComModule::CanUnloadNow() const {
    if (LockCount() != 0) return S_FALSE;
    if (finishThreads_ != nullptr) finishThreads_(true);
    return LockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT ComModule::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    const ClassEntry* entry = nullptr;
    for (std::size_t i = 0; i < count_; ++i)
        if (IsEqualGUID(*classes_[i].clsid, clsid) && classes_[i].create) entry = &classes_[i];
    if (entry == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory* factory = nullptr;
    {
        std::lock_guard guard(factoriesMutex_);
        for (auto& f : factories_)
            if (f.first == entry) factory = f.second;
        if (factory == nullptr) {
            if (ComAllocationFails()) return E_OUTOFMEMORY;
            factory = new (std::nothrow) ClassFactory(*this, *entry);
            if (factory == nullptr) return E_OUTOFMEMORY;
            try {
                factories_.emplace_back(entry, factory);
            } catch (const std::bad_alloc&) {
                factory->Release();
                return E_OUTOFMEMORY;
            }
        }
    }
    return factory->QueryInterface(riid, ppv);
}

std::string ComModule::ModulePath() const {
    return module_path_of(this);
}

ComModule& LayerModule() {
    static ComModule module;
    return module;
}

void* CoTaskMemAlloc(std::size_t size) {
    if (ComAllocationFails()) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void CoTaskMemFree(void* p) {
    std::free(p);
}

}  // namespace plat
