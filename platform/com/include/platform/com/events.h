// Connection points, snapshot enumerators and object safety.
//
// A connection point keeps its sinks in an array of slots: Advise takes the
// first empty slot (holes left by Unadvise are reused) and answers the slot
// number plus 1 as the cookie; Unadvise of a cookie that names no sink gives
// CONNECT_E_NOCONNECTION. Changes are made under the owning object's lock;
// firing works on a snapshot taken under it, so a sink may unadvise (or
// another thread advise) while an event is delivered.
//
// Enumerators hand out a snapshot taken when they are made: later changes of
// the collection do not show in them. Clone copies the position and shares
// the snapshot.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/object.h"

namespace plat {

// ---- Enumerators ----

// An enumerator counts in the lock count of the module given (the layer's
// own when none is), so a server's enumerators keep the server loaded.
PLAT_COM_API HRESULT CreateEnumVARIANT(const std::vector<VARIANT>& items, IEnumVARIANT** out,
                                       ComModule* module = nullptr);
// The items' interfaces are held by the snapshot.
PLAT_COM_API HRESULT CreateEnumConnections(const std::vector<CONNECTDATA>& items,
                                           IEnumConnections** out);
PLAT_COM_API HRESULT CreateEnumConnectionPoints(const std::vector<IConnectionPoint*>& items,
                                                IEnumConnectionPoints** out);

// ---- Connection points ----

// One source interface of an object. It is a part of its container object:
// its IUnknown members are the container's.
class PLAT_COM_API ConnectionPoint final : public IConnectionPoint {
  public:
    // container: the owning object's container interface (counted through
    // it); lock: the owning object's lock.
    ConnectionPoint(IConnectionPointContainer* container, std::recursive_mutex* lock,
                    const IID& iid)
        : container_(container), lock_(lock), iid_(iid) {}
    ~ConnectionPoint();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return container_->AddRef(); }
    ULONG Release() override { return container_->Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    const IID& Iid() const { return iid_; }
    // The sinks now advised (each held by the caller's vector).
    std::vector<ComPtr<IUnknown>> Sinks();
    // The number of slots, emptied ones included, and the sink in one slot
    // (null for an emptied slot or an index past the end). An event that
    // walks the slots by index reads each slot when it comes to it, so a sink
    // unadvised during the event gets no call from then on.
    std::size_t SlotCount();
    ComPtr<IUnknown> SinkAt(std::size_t slot);
    // Calls member id of each sink with the arguments (last first, as Invoke
    // takes them), through the pointer the sink gave for the events
    // interface; the first failure is returned, the other sinks are still
    // called.
    HRESULT FireDispatch(DISPID id, VARIANT* args, UINT count);
    // The dispatch interface of a sink of a connection point whose
    // interface is a dispinterface (or a dual one): the pointer the sink gave
    // for that interface, held as Sinks() and SinkAt() hand it out. Not the
    // sink's own IDispatch, which may be another of its interfaces.
    static IDispatch* EventDispatch(IUnknown* sink) { return static_cast<IDispatch*>(sink); }

  private:
    IConnectionPointContainer* container_;
    std::recursive_mutex* lock_;
    IID iid_;
    std::vector<IUnknown*> slots_;  // null: an empty slot
};

// IConnectionPointContainer over the source interfaces T lists:
//     static const IID* const* SourceInterfaces();   // null-terminated
// T derives from ObjectRoot; its events are fired through Point(iid).
template <class T>
class ConnectionPointContainerImpl : public IConnectionPointContainer {
  public:
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points == nullptr) return E_POINTER;
        *points = nullptr;
        std::vector<IConnectionPoint*> list;
        for (auto& p : ensure()) list.push_back(p.get());
        return CreateEnumConnectionPoints(list, points);
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
        if (point == nullptr) return E_POINTER;
        *point = nullptr;
        ConnectionPoint* p = Point(riid);
        if (p == nullptr) return CONNECT_E_NOCONNECTION;
        p->AddRef();
        *point = p;
        return S_OK;
    }
    ConnectionPoint* Point(REFIID riid) {
        for (auto& p : ensure())
            if (IsEqualGUID(p->Iid(), riid)) return p.get();
        return nullptr;
    }

  private:
    std::vector<std::unique_ptr<ConnectionPoint>>& ensure() {
        std::lock_guard guard(static_cast<T*>(this)->Mutex());
        if (points_.empty())
            for (const IID* const* iid = T::SourceInterfaces(); *iid; ++iid)
                points_.push_back(std::make_unique<ConnectionPoint>(
                    this, &static_cast<T*>(this)->Mutex(), **iid));
        return points_;
    }
    std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

// ---- Object safety ----

// IObjectSafety with the one option INTERFACESAFE_FOR_UNTRUSTED_CALLER, kept
// in one word per object. Setting refuses (E_FAIL, nothing changed), when
// MaskChecked, a mask that names another option (the bits of the enabled word
// outside the mask are not looked at), and otherwise an enabled word that
// names another option. T derives from ObjectRoot (the interface asked about
// must be one the object answers).
template <class T, bool MaskChecked = false>
class ObjectSafetyImpl : public IObjectSafety {
  public:
    HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override {
        if (supported == nullptr || enabled == nullptr) return E_POINTER;
        IUnknown* p = nullptr;
        const HRESULT hr = this->QueryInterface(riid, reinterpret_cast<void**>(&p));
        if (FAILED(hr)) {
            *supported = 0;
            *enabled = 0;
            return hr;
        }
        p->Release();
        *supported = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
        *enabled = safety_.load();
        return S_OK;
    }
    HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override {
        IUnknown* p = nullptr;
        if (FAILED(this->QueryInterface(riid, reinterpret_cast<void**>(&p)))) return E_NOINTERFACE;
        p->Release();
        const DWORD checked = MaskChecked ? mask : enabled;
        if ((checked & ~INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0) return E_FAIL;
        DWORD old = safety_.load();
        while (!safety_.compare_exchange_weak(old, (old & ~mask) | (enabled & mask))) {
        }
        return S_OK;
    }
    DWORD SafetyOptions() const { return safety_.load(); }

  private:
    std::atomic<DWORD> safety_{0};
};

}  // namespace plat
