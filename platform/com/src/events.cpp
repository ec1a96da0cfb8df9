// Snapshot enumerators and connection points.
#include "platform/com/events.h"

namespace plat {

namespace {

// How each enumerator copies an item out and lets one go.
struct VariantItems {
    using Item = VARIANT;
    // The slot in out may be raw caller memory, so it becomes an empty VARIANT first: VariantCopy
    // clears its destination and would otherwise free whatever the old bytes seemed to name.
    static HRESULT copy(Item* out, const Item& in) {
        VariantInit(out);
        return VariantCopy(out, &in);
    }
    static void clear(Item& item) { VariantClear(&item); }
};
struct ConnectionItems {
    using Item = CONNECTDATA;
    // Pointer and cookie are copied together, and the copy takes its own reference on the sink,
    // which clear or the receiver of the item gives back.
    static HRESULT copy(Item* out, const Item& in) {
        *out = in;
        if (out->pUnk) out->pUnk->AddRef();
        return S_OK;
    }
    static void clear(Item& item) {
        if (item.pUnk) item.pUnk->Release();
        item.pUnk = nullptr;
    }
};
struct PointItems {
    using Item = IConnectionPoint*;
    static HRESULT copy(Item* out, const Item& in) {
        *out = in;
        if (in) in->AddRef();
        return S_OK;
    }
    static void clear(Item& item) {
        if (item) item->Release();
        item = nullptr;
    }
};

// Owns its items and lets them go when the last shared_ptr to it ends. That also covers a list
// makeEnum abandons halfway: the items copied so far are released.
template <class Items>
struct Snapshot {
    std::vector<typename Items::Item> items;
    ~Snapshot() {
        for (auto& i : items) Items::clear(i);
    }
};

// A cursor over a shared snapshot. Clones share the list but keep their own position; makeEnum
// fills the list before any enumerator sees it, so the object lock is needed for position_ alone.
template <class Itf, const IID* ItfIid, class Items>
class SnapshotEnum : public ObjectRoot, public Itf {
  public:
    using Item = typename Items::Item;
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            InterfaceEntry{ItfIid, InterfaceOffset<SnapshotEnum, Itf>(), nullptr},
            PLAT_INTERFACE_END,
        };
        return table;
    }
    void Init(std::shared_ptr<Snapshot<Items>> snapshot, std::size_t position) {
        snapshot_ = std::move(snapshot);
        position_ = position;
    }

    // A short read is a success with S_FALSE: with 5 items and position_ at 3, Next(4) copies two,
    // sets fetched to 2 and leaves position_ at 5. A null fetched is accepted for a count of at
    // most 1, where the result code alone tells whether an item came.
    HRESULT Next(ULONG count, Item* out, ULONG* fetched) override {
        if (out == nullptr || (fetched == nullptr && count > 1)) return E_POINTER;
        ObjectLock lock(this);
        ULONG n = 0;
        while (n < count && position_ < snapshot_->items.size()) {
            const HRESULT hr = Items::copy(&out[n], snapshot_->items[position_]);
            if (FAILED(hr)) {
                for (ULONG i = 0; i < n; ++i) Items::clear(out[i]);
                if (fetched) *fetched = 0;
                return hr;
            }
            ++n;
            ++position_;
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    // The step is cut to what is left, so position_ never passes the end and the subtraction
    // cannot wrap. With 5 items and position_ at 3, Skip(4) moves to 5 and answers S_FALSE.
    HRESULT Skip(ULONG count) override {
        ObjectLock lock(this);
        const std::size_t left = snapshot_->items.size() - position_;
        position_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        ObjectLock lock(this);
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(Itf** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = nullptr;
        ObjectLock lock(this);
        // The clone starts at the current position, read under the lock, and counts against the
        // same module as this enumerator.
        return Make(snapshot_, position_, copy, &Module());
    }

    static HRESULT Make(std::shared_ptr<Snapshot<Items>> snapshot, std::size_t position, Itf** out,
                        ComModule* module) {
        HRESULT hr = S_OK;
        auto* object = ComObject<SnapshotEnum>::Make(module ? *module : LayerModule(), &hr);
        if (object == nullptr) return hr;
        object->Init(std::move(snapshot), position);
        // This reference belongs to the caller who receives out.
        object->AddRef();
        *out = object;
        return S_OK;
    }

  private:
    std::shared_ptr<Snapshot<Items>> snapshot_;
    std::size_t position_ = 0;
};

template <class Itf, const IID* ItfIid, class Items>
HRESULT makeEnum(const std::vector<typename Items::Item>& items, Itf** out,
                 ComModule* module = nullptr) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (ComAllocationFails()) return E_OUTOFMEMORY;
    auto snapshot = std::make_shared<Snapshot<Items>>();
    // With the room reserved up front, push_back below cannot throw and lose a copy the snapshot
    // does not own yet.
    snapshot->items.reserve(items.size());
    for (const auto& item : items) {
        typename Items::Item copy{};
        const HRESULT hr = Items::copy(&copy, item);
        if (FAILED(hr)) return hr;
        snapshot->items.push_back(copy);
    }
    return SnapshotEnum<Itf, ItfIid, Items>::Make(std::move(snapshot), 0, out, module);
}

}  // namespace

HRESULT CreateEnumVARIANT(const std::vector<VARIANT>& items, IEnumVARIANT** out,
                          ComModule* module) {
    return makeEnum<IEnumVARIANT, &IID_IEnumVARIANT, VariantItems>(items, out, module);
}

HRESULT CreateEnumConnections(const std::vector<CONNECTDATA>& items, IEnumConnections** out) {
    return makeEnum<IEnumConnections, &IID_IEnumConnections, ConnectionItems>(items, out);
}

HRESULT CreateEnumConnectionPoints(const std::vector<IConnectionPoint*>& items,
                                   IEnumConnectionPoints** out) {
    return makeEnum<IEnumConnectionPoints, &IID_IEnumConnectionPoints, PointItems>(items, out);
}

// ---- Connection points ----

ConnectionPoint::~ConnectionPoint() {
    for (IUnknown* sink : slots_)
        if (sink) sink->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IConnectionPoint))
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (container == nullptr) return E_POINTER;
    container_->AddRef();
    *container = container_;
    return S_OK;
}

// The reference gained by the query for iid_ is the one the slot keeps; each failure after it must
// release held. The first empty slot is reused, and the cookie is its index plus one, so 0 never
// names a connection: with slots 0 and 2 taken, the next sink gets cookie 2.
HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie == nullptr) return E_POINTER;
    *cookie = 0;
    if (sink == nullptr) return E_POINTER;
    IUnknown* held = nullptr;
    // A sink without the interface cannot connect; any other failure of the
    // query is the sink's own and is answered as it came.
    const HRESULT queried = sink->QueryInterface(iid_, reinterpret_cast<void**>(&held));
    if (queried == E_NOINTERFACE) return CONNECT_E_CANNOTCONNECT;
    if (FAILED(queried)) return queried;
    if (held == nullptr) return CONNECT_E_CANNOTCONNECT;
    // Taken after the query, so that the sink's QueryInterface does not run under the lock.
    std::lock_guard guard(*lock_);
    std::size_t slot = 0;
    while (slot < slots_.size() && slots_[slot] != nullptr) ++slot;
    if (slot >= 0xFFFFFFFEu) {
        held->Release();
        return CONNECT_E_ADVISELIMIT;
    }
    if (slot == slots_.size()) {
        try {
            // The slot is added empty first: growing the vector is the step that can throw, and a
            // failure leaves the existing slots as they were.
            slots_.push_back(nullptr);
        } catch (const std::bad_alloc&) {
            held->Release();
            return E_OUTOFMEMORY;
        }
    }
    slots_[slot] = held;
    *cookie = static_cast<DWORD>(slot + 1);
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    IUnknown* sink = nullptr;
    {
        std::lock_guard guard(*lock_);
        if (cookie == 0 || cookie > slots_.size() || slots_[cookie - 1] == nullptr)
            return CONNECT_E_NOCONNECTION;
        sink = slots_[cookie - 1];
        // The slot is emptied, not erased: erasing it would shift the later sinks and make their
        // cookies name the wrong connection.
        slots_[cookie - 1] = nullptr;
    }
    sink->Release();  // outside the lock: the sink may call back
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (connections == nullptr) return E_POINTER;
    *connections = nullptr;
    std::vector<CONNECTDATA> items;
    // items holds plain pointers without references, so the lock must last until
    // CreateEnumConnections has taken its own; otherwise an Unadvise in between could end a sink.
    std::lock_guard guard(*lock_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) items.push_back(CONNECTDATA{slots_[i], static_cast<DWORD>(i + 1)});
    return CreateEnumConnections(items, connections);
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::Sinks() {
    std::vector<ComPtr<IUnknown>> out;
    std::lock_guard guard(*lock_);
    for (IUnknown* s : slots_)
        if (s) out.emplace_back(s);
    return out;
}

// Counts empty slots too, so it is a bound for SinkAt and not the number of connected sinks.
// SinkAt answers null for an empty slot and for one past the end.
std::size_t ConnectionPoint::SlotCount() {
    std::lock_guard guard(*lock_);
    return slots_.size();
}

ComPtr<IUnknown> ConnectionPoint::SinkAt(std::size_t slot) {
    std::lock_guard guard(*lock_);
    return slot < slots_.size() ? ComPtr<IUnknown>(slots_[slot]) : ComPtr<IUnknown>();
}

// Works on the list Sinks took under the lock, so the lock is free while sinks run and they may
// call Advise or Unadvise. A sink that fails does not stop the others; the first failure is
// returned, and S_OK when there is no sink. args go out as given, and IDispatch expects them last
// argument first.
HRESULT ConnectionPoint::FireDispatch(DISPID id, VARIANT* args, UINT count) {
    HRESULT first = S_OK;
    for (auto& sink : Sinks()) {
        DISPPARAMS params{args, nullptr, count, 0};
        const HRESULT hr = EventDispatch(sink.Get())
                               ->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                                        nullptr, nullptr);
        if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
    return first;
}

}  // namespace plat
