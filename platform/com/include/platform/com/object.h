// Objects, class factories and server modules.
//
// A class is written as
//
//     class Thing : public plat::ObjectRoot, public IThing, public ISupportErrorInfo {
//       public:
//         static const plat::InterfaceEntry* Interfaces();   // its interface table
//         HRESULT FinalConstruct();   // optional: runs after construction
//         void FinalRelease();        // optional: runs before destruction
//         ... the interfaces' members ...
//     };
//
// and made with `ComObject<Thing>::CreateInstance(module, &p)` (a plain
// object) or through a class factory, which also makes the aggregatable form
// `AggObject<Thing>` when an outer object is given. ComObject<T> supplies
// QueryInterface, AddRef and Release for every interface of T (the table
// answers, the count is atomic, the last Release runs FinalRelease and
// deletes the object). Every live object counts in its module's lock count,
// which is what `DllCanUnloadNow` reads.
//
// The interface table lists the interfaces in the order QueryInterface tries
// them; its first offset entry is the object's IUnknown identity. An entry is the
// offset of the interface within T (PLAT_INTERFACE), or a function that
// answers the query itself (for an aggregated inner object, a tear-off, or an
// interface answered by another base of T), or a function asked about any
// interface (PLAT_INTERFACE_ANY).
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/com/interfaces.h"

namespace plat {

class ComModule;

struct InterfaceEntry {
    const IID* iid;  // null ends the table
    std::ptrdiff_t offset;
    // When set, answers the query instead of the offset: self is the
    // object (the ObjectRoot), *ppv receives a counted pointer.
    HRESULT (*answer)(void* self, REFIID riid, void** ppv);
};

// The offset of interface I within class T.
template <class T, class I>
std::ptrdiff_t InterfaceOffset() {
    alignas(T) static char probe[sizeof(T)];
    T* object = reinterpret_cast<T*>(probe);
    return reinterpret_cast<char*>(static_cast<I*>(object)) - reinterpret_cast<char*>(object);
}

#define PLAT_INTERFACE(T, I)                             \
    plat::InterfaceEntry {                               \
        &IID_##I, plat::InterfaceOffset<T, I>(), nullptr \
    }
#define PLAT_INTERFACE_IID(T, iid, I)                  \
    plat::InterfaceEntry {                             \
        &(iid), plat::InterfaceOffset<T, I>(), nullptr \
    }
#define PLAT_INTERFACE_FUNC(iid, func) \
    plat::InterfaceEntry {             \
        &(iid), 0, (func)              \
    }
// A function asked about every interface not found before it in the table
// (for interfaces known only at run time); it answers E_NOINTERFACE for
// those it does not give.
#define PLAT_INTERFACE_ANY(func)   \
    plat::InterfaceEntry {         \
        &plat::IID_NULL, 0, (func) \
    }
#define PLAT_INTERFACE_END  \
    plat::InterfaceEntry {  \
        nullptr, 0, nullptr \
    }

// A server module: its lock count, its classes and their factories.
class PLAT_COM_API ComModule {
  public:
    struct ClassEntry {
        const CLSID* clsid;
        // Makes an instance (aggregated when outer is given) and asks it for riid.
        HRESULT (*create)(ComModule& module, IUnknown* outer, REFIID riid, void** ppv);
        // The class's registry script (see registration.h); null: none.
        const char* registryScript;
    };

    // Finishes the threads of the server that may still run its code after the
    // last object has gone (workers ending after their last event): with idle
    // set only those (the module is not held), else all of them (the module
    // ends while objects live, as when the process exits).
    using FinishThreads = void (*)(bool idle);

    ComModule() = default;
    ComModule(const ClassEntry* classes, std::size_t count, FinishThreads finish = nullptr)
        : classes_(classes), count_(count), finishThreads_(finish) {}
    ~ComModule();
    ComModule(const ComModule&) = delete;
    ComModule& operator=(const ComModule&) = delete;

    void Lock() { locks_.fetch_add(1, std::memory_order_relaxed); }
    void Unlock() { locks_.fetch_sub(1, std::memory_order_acq_rel); }
    LONG LockCount() const { return locks_.load(std::memory_order_acquire); }

    // The factory of a class of the table (made on first use under the
    // module's lock and kept until the module ends) asked for riid.
    // E_POINTER, CLASS_E_CLASSNOTAVAILABLE.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
    // S_OK when nothing holds the module, else S_FALSE; before it answers S_OK
    // the server's ending threads have finished.
    HRESULT CanUnloadNow() const;

    // Runs the classes' registry scripts with "%MODULE%" replaced by the
    // module's full path; registering stops at the first failure.
    HRESULT RegisterClasses();
    HRESULT UnregisterClasses();
    // The full path of the library that holds this module object.
    std::string ModulePath() const;

    const ClassEntry* Classes() const { return classes_; }
    std::size_t ClassCount() const { return count_; }

  private:
    const ClassEntry* classes_ = nullptr;
    std::size_t count_ = 0;
    FinishThreads finishThreads_ = nullptr;
    std::atomic<LONG> locks_{0};
    std::mutex factoriesMutex_;
    std::vector<std::pair<const ClassEntry*, IClassFactory*>> factories_;
};

// The module of the layer's own objects (error information, enumerators,
// streams, type information); it never unloads.
PLAT_COM_API ComModule& LayerModule();

// The base of every object: its count, its lock, its outer object.
class ObjectRoot {
  public:
    ObjectRoot() = default;
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // The object's lock: recursive, so a member may call another member.
    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    std::recursive_mutex& Mutex() { return mutex_; }

    // The object's identity: the outer object when aggregated.
    IUnknown* ControllingUnknown() { return outer_ ? outer_ : self_; }
    ComModule& Module() { return *module_; }

    // Answers a query from the interface table (AddRef through the
    // controlling unknown, as the interfaces' own AddRef would).
    HRESULT InternalQueryInterface(const InterfaceEntry* table, REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (table == nullptr || table[0].iid == nullptr) return E_NOINTERFACE;
        char* base = reinterpret_cast<char*>(this) - rootOffset_;
        if (IsEqualGUID(riid, IID_IUnknown)) {
            // The identity: the controlling unknown when aggregated, else
            // the first interface of the table that is a base of the object.
            if (outer_ != nullptr) {
                outer_->AddRef();
                *ppv = outer_;
                return S_OK;
            }
            const InterfaceEntry* first = table;
            while (first->iid != nullptr && first->answer != nullptr) ++first;
            if (first->iid == nullptr) return E_NOINTERFACE;
            const InterfaceEntry& e = *first;
            auto* unk = reinterpret_cast<IUnknown*>(base + e.offset);
            unk->AddRef();
            *ppv = unk;
            return S_OK;
        }
        for (const InterfaceEntry* e = table; e->iid != nullptr; ++e) {
            const bool any = e->answer != nullptr && IsEqualGUID(*e->iid, IID_NULL);
            if (!any && !IsEqualGUID(*e->iid, riid)) continue;
            if (e->answer) {
                const HRESULT hr = e->answer(base, riid, ppv);
                if (SUCCEEDED(hr) || hr != E_NOINTERFACE) return hr;
                continue;
            }
            auto* unk = reinterpret_cast<IUnknown*>(base + e->offset);
            unk->AddRef();
            *ppv = unk;
            return S_OK;
        }
        return E_NOINTERFACE;
    }

    // Wiring done by the object templates.
    void SetRoot(ComModule* module, IUnknown* self, IUnknown* outer, std::ptrdiff_t rootOffset) {
        module_ = module;
        self_ = self;
        outer_ = outer;
        rootOffset_ = rootOffset;
    }

  protected:
    std::atomic<ULONG> refs_{0};

  private:
    std::recursive_mutex mutex_;
    ComModule* module_ = nullptr;
    IUnknown* self_ = nullptr;
    IUnknown* outer_ = nullptr;
    std::ptrdiff_t rootOffset_ = 0;  // of ObjectRoot within the most derived object
};

// A scoped hold of an object's lock.
class ObjectLock {
  public:
    explicit ObjectLock(ObjectRoot* object) : object_(object) { object_->Lock(); }
    ~ObjectLock() { object_->Unlock(); }
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

  private:
    ObjectRoot* object_;
};

// The plain (not aggregated) object.
template <class T>
class ComObject final : public T {
  public:
    template <class... Args>
    explicit ComObject(ComModule& module, Args&&... args) : T(std::forward<Args>(args)...) {
        this->SetRoot(&module, identity(), nullptr,
                      reinterpret_cast<char*>(static_cast<ObjectRoot*>(this)) -
                          reinterpret_cast<char*>(static_cast<T*>(this)));
        module.Lock();
    }
    ~ComObject() { this->Module().Unlock(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return this->InternalQueryInterface(T::Interfaces(), riid, ppv);
    }
    ULONG AddRef() override { return ++this->refs_; }
    ULONG Release() override {
        const ULONG n = --this->refs_;
        if (n == 0) {
            // Guard against a second destruction from a query made while
            // the object ends.
            this->refs_ = 1;
            this->FinalRelease();
            delete this;
        }
        return n;
    }

    // A new object with no references yet after FinalConstruct; null
    // (and *hr set) on failure.
    template <class... Args>
    static ComObject* Make(ComModule& module, HRESULT* hr, Args&&... args) {
        if (ComAllocationFails()) {
            *hr = E_OUTOFMEMORY;
            return nullptr;
        }
        auto* object = new (std::nothrow) ComObject(module, std::forward<Args>(args)...);
        if (object == nullptr) {
            *hr = E_OUTOFMEMORY;
            return nullptr;
        }
        // A reference held during FinalConstruct, so a query and release
        // made there cannot destroy the object.
        object->refs_ = 1;
        *hr = object->FinalConstruct();
        object->refs_ = 0;
        if (FAILED(*hr)) {
            object->refs_ = 1;
            object->FinalRelease();
            delete object;
            return nullptr;
        }
        return object;
    }

    // Makes an object and asks it for riid; on failure the object is gone.
    static HRESULT CreateInstance(ComModule& module, REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        HRESULT hr = S_OK;
        ComObject* object = Make(module, &hr);
        if (object == nullptr) return hr;
        object->AddRef();
        hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }

  private:
    // The first interface of the table that is a base of the object.
    IUnknown* identity() {
        const InterfaceEntry* e = T::Interfaces();
        while (e->iid != nullptr && e->answer != nullptr) ++e;
        return reinterpret_cast<IUnknown*>(reinterpret_cast<char*>(static_cast<T*>(this)) +
                                           e->offset);
    }
};

// The object inside an aggregate: its IUnknown members delegate to the outer
// object, so every interface it hands out belongs to the aggregate.
template <class T>
class ContainedObject final : public T {
  public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return this->ControllingUnknown()->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return this->ControllingUnknown()->AddRef(); }
    ULONG Release() override { return this->ControllingUnknown()->Release(); }
};

// The aggregatable object: its own IUnknown (the "inner unknown" handed to
// the outer object) counts references and answers queries with the
// contained object's delegating interfaces.
template <class T>
class AggObject final : public IUnknown {
  public:
    AggObject(ComModule& module, IUnknown* outer) {
        contained_.SetRoot(&module, this, outer,
                           reinterpret_cast<char*>(static_cast<ObjectRoot*>(&contained_)) -
                               reinterpret_cast<char*>(static_cast<T*>(&contained_)));
        module.Lock();
    }
    ~AggObject() { contained_.Module().Unlock(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        if (IsEqualGUID(riid, IID_IUnknown)) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return contained_.InternalQueryInterface(T::Interfaces(), riid, ppv);
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG n = --refs_;
        if (n == 0) {
            refs_ = 1;
            contained_.FinalRelease();
            delete this;
        }
        return n;
    }

    // Makes the aggregated form and gives its inner unknown (riid must be
    // IUnknown; the factory checks).
    static HRESULT CreateInstance(ComModule& module, IUnknown* outer, REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (ComAllocationFails()) return E_OUTOFMEMORY;
        auto* object = new (std::nothrow) AggObject(module, outer);
        if (object == nullptr) return E_OUTOFMEMORY;
        object->refs_ = 1;
        HRESULT hr = object->contained_.FinalConstruct();
        if (SUCCEEDED(hr)) hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }

    T& Contained() { return contained_; }

  private:
    std::atomic<ULONG> refs_{0};
    ContainedObject<T> contained_;
};

// The create function of a class-table entry: the plain object without an
// outer object, the aggregatable one with (CLASS_E_NOAGGREGATION unless
// riid is IUnknown).
template <class T>
HRESULT CreateAggregatable(ComModule& module, IUnknown* outer, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer == nullptr) return ComObject<T>::CreateInstance(module, riid, ppv);
    if (!IsEqualGUID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    return AggObject<T>::CreateInstance(module, outer, riid, ppv);
}
// For a class that cannot be aggregated.
template <class T>
HRESULT CreateNotAggregatable(ComModule& module, IUnknown* outer, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return ComObject<T>::CreateInstance(module, riid, ppv);
}

// A counted pointer to an interface.
template <class I>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(I* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~ComPtr() { Reset(); }
    ComPtr& operator=(const ComPtr& o) {
        if (o.p_) o.p_->AddRef();
        Reset();
        p_ = o.p_;
        return *this;
    }
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            Reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    void Reset() {
        if (p_) {
            I* p = p_;
            p_ = nullptr;
            p->Release();
        }
    }
    // Takes over a reference the caller owns.
    void Attach(I* p) {
        Reset();
        p_ = p;
    }
    I* Detach() {
        I* p = p_;
        p_ = nullptr;
        return p;
    }
    I* Get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The address to receive a new reference (the old one is released).
    I** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  private:
    I* p_ = nullptr;
};

// Allocation of memory handed between components (out strings of the
// registry functions, ...).
PLAT_COM_API void* CoTaskMemAlloc(std::size_t size);
PLAT_COM_API void CoTaskMemFree(void* p);

}  // namespace plat

// The four entry points of an in-process server over its module object and
// its type library (a `const plat::TypeLibDesc*`, or nullptr): class
// objects, the unload answer, and registration of the classes and the type
// library. Everything else of a server stays hidden.
#define PLAT_COM_SERVER_EXPORTS(module, typelib)                                            \
    extern "C" __attribute__((visibility("default"))) plat::HRESULT DllGetClassObject(      \
        const plat::CLSID& clsid, const plat::IID& iid, void** ppv) {                       \
        return (module).GetClassObject(clsid, iid, ppv);                                    \
    }                                                                                       \
    extern "C" __attribute__((visibility("default"))) plat::HRESULT DllCanUnloadNow() {     \
        return (module).CanUnloadNow();                                                     \
    }                                                                                       \
    extern "C" __attribute__((visibility("default"))) plat::HRESULT DllRegisterServer() {   \
        return plat::RegisterServer(module, typelib);                                       \
    }                                                                                       \
    extern "C" __attribute__((visibility("default"))) plat::HRESULT DllUnregisterServer() { \
        return plat::UnregisterServer(module, typelib);                                     \
    }
