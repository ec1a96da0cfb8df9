// Memory streams, the free-threaded marshaler stand-in and hand-over of
// interfaces between threads.
#include "platform/com/threads.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// Guards g_marshalFail, which ComFailNextMarshal sets and CoMarshalInterface uses up, possibly on
// different threads.
std::mutex g_marshalFailMutex;
HRESULT g_marshalFail = S_OK;

// Reads and resets in one locked step, so a failure that was set hits one marshal only, even if
// two threads marshal at once.
HRESULT takeMarshalFailure() {
    std::lock_guard guard(g_marshalFailMutex);
    const HRESULT hr = g_marshalFail;
    g_marshalFail = S_OK;
    return hr;
}

// A growable byte buffer with a single position for reading and writing. The position may lie past
// the end, after a Seek or a shrinking SetSize; Read then finds nothing, and Write fills the gap
// with zeros.
class MemoryStream : public ObjectRoot, public IStream {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(MemoryStream, IStream),
            PLAT_INTERFACE(MemoryStream, ISequentialStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }

    // A short read is S_FALSE, not an error: with 10 bytes, position 8 and count 4 it delivers 2
    // bytes and stops at position 10. Callers that need all the bytes must check the count, as
    // readRecord does.
    HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
        if (buffer == nullptr && count) return STG_E_INVALIDPOINTER;
        ObjectLock lock(this);
        const std::size_t left = position_ < data_.size() ? data_.size() - position_ : 0;
        const std::size_t n = count < left ? count : left;
        if (n) std::memcpy(buffer, data_.data() + position_, n);
        position_ += n;
        if (read) *read = static_cast<ULONG>(n);
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
        if (buffer == nullptr && count) return STG_E_INVALIDPOINTER;
        ObjectLock lock(this);
        if (written) *written = 0;
        // Without this return, an empty write after a seek past the end would lengthen the stream.
        if (count == 0) return S_OK;
        if (ComAllocationFails()) return STG_E_MEDIUMFULL;
        try {
            // With 4 bytes, position 6 and count 3 the size becomes 9, and bytes 4 and 5 are zero.
            // A failed resize leaves contents and position as they were.
            if (position_ + count > data_.size()) data_.resize(position_ + count);
        } catch (const std::exception&) {
            return STG_E_MEDIUMFULL;
        }
        std::memcpy(data_.data() + position_, buffer, count);
        position_ += count;
        if (written) *written = count;
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        ObjectLock lock(this);
        long long base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<long long>(position_);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<long long>(data_.size());
        else if (origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        const long long target = base + move.QuadPart;
        // A target before the start is refused and the position stays. One past the end is
        // accepted and does not change the size until something is written there.
        if (target < 0) return STG_E_INVALIDFUNCTION;
        position_ = static_cast<std::size_t>(target);
        if (position) position->QuadPart = position_;
        return S_OK;
    }
    // Bytes added by growing are zero. The position is not moved, so it can end up past a
    // shortened end.
    HRESULT SetSize(ULARGE_INTEGER size) override {
        ObjectLock lock(this);
        if (size.QuadPart > (1ull << 31)) return STG_E_MEDIUMFULL;
        data_.resize(static_cast<std::size_t>(size.QuadPart));
        return S_OK;
    }
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                   ULARGE_INTEGER* written) override {
        if (target == nullptr) return STG_E_INVALIDPOINTER;
        std::vector<char> chunk;
        {
            ObjectLock lock(this);
            const std::size_t left = position_ < data_.size() ? data_.size() - position_ : 0;
            const std::size_t n =
                count.QuadPart < left ? static_cast<std::size_t>(count.QuadPart) : left;
            chunk.assign(data_.begin() + static_cast<std::ptrdiff_t>(position_),
                         data_.begin() + static_cast<std::ptrdiff_t>(position_ + n));
            position_ += n;
        }
        // The target is written to after this stream's lock is given up, so two streams copying
        // into each other cannot block one another. The source position has already moved on, even
        // if this write fails.
        ULONG done = 0;
        const HRESULT hr = target->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &done);
        if (read) read->QuadPart = chunk.size();
        if (written) written->QuadPart = done;
        return hr;
    }
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (stat == nullptr) return STG_E_INVALIDPOINTER;
        ObjectLock lock(this);
        // Zeroing leaves the name null whatever the flags ask for, so the caller has no string to
        // free.
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = data_.size();
        return S_OK;
    }
    // The clone gets its own bytes and position; later writes to one stream do not show in the
    // other.
    HRESULT Clone(IStream** copy) override {
        if (copy == nullptr) return STG_E_INVALIDPOINTER;
        *copy = nullptr;
        HRESULT hr = S_OK;
        auto* other = ComObject<MemoryStream>::Make(LayerModule(), &hr);
        if (other == nullptr) return hr;
        ObjectLock lock(this);
        other->data_ = data_;
        other->position_ = position_;
        other->AddRef();
        *copy = other;
        return S_OK;
    }

  private:
    std::vector<char> data_;
    std::size_t position_ = 0;
};

// What a marshalled reference looks like in a stream.
constexpr std::uint32_t kMarshalMagic = 0x4D52564Fu;  // "OVRM"

// The object field is a raw pointer that stands for one counted reference, so a record means
// something only inside this process and has to be used up exactly once, by CoUnmarshalInterface
// or CoReleaseMarshalData.
struct MarshalRecord {
    std::uint32_t magic;
    IID iid;
    IUnknown* object;
};

// The free-threaded marshaler: aggregated, it answers IMarshal for its outer
// object and writes the pointer itself.
class FreeThreadedMarshaler : public ObjectRoot, public IMarshal {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(FreeThreadedMarshaler, IMarshal),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID* clsid) override {
        if (clsid == nullptr) return E_POINTER;
        *clsid = GUID_NULL;
        return S_OK;
    }
    HRESULT GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD* size) override {
        if (size == nullptr) return E_POINTER;
        *size = sizeof(MarshalRecord);
        return S_OK;
    }
    HRESULT MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD context, void* reserved,
                             DWORD flags) override {
        // CoMarshalInterface queries the object for riid but never calls its IMarshal, so
        // forwarding to it cannot loop. pv must already be an interface pointer, since the cast
        // from void* adjusts nothing.
        return CoMarshalInterface(stream, riid, static_cast<IUnknown*>(pv), context, reserved,
                                  flags);
    }
    HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) override {
        return CoUnmarshalInterface(stream, riid, ppv);
    }
    HRESULT ReleaseMarshalData(IStream* stream) override { return CoReleaseMarshalData(stream); }
    HRESULT DisconnectObject(DWORD) override { return S_OK; }
};

// Moves the stream past the record but leaves its reference in place; the caller has to release
// it.
HRESULT readRecord(IStream* stream, MarshalRecord* record) {
    if (stream == nullptr) return E_INVALIDARG;
    ULONG read = 0;
    const HRESULT hr = stream->Read(record, sizeof *record, &read);
    if (FAILED(hr)) return hr;
    // A short read comes back as S_FALSE, which FAILED lets through, so the byte count must be
    // checked before the fields are used.
    if (read != sizeof *record || record->magic != kMarshalMagic || record->object == nullptr)
        return E_INVALIDARG;
    return S_OK;
}

// The stream of a hand-over: it holds the reference until it is taken.
class HandoverStream : public MemoryStream {
  public:
    // Runs when the last reference to the stream goes. If nobody took the interface, the record is
    // read again from the start and its reference released, so an abandoned hand-over does not
    // keep the object alive.
    void FinalRelease() {
        if (!taken_) {
            LARGE_INTEGER start{0};
            Seek(start, STREAM_SEEK_SET, nullptr);
            CoReleaseMarshalData(this);
        }
    }
    // True while the stream holds no reference of its own to release: before the record is written
    // and after it has been taken.
    bool taken_ = false;
};

// A private mark by which CoGetInterfaceAndReleaseStream tells a hand-over stream from any other
// IStream.
PLAT_IID(IID_HandoverStream, 0x7E0A41C2, 0x5D6B, 0x4F0E, 0x8B, 0x31, 0x6C, 0x2A, 0x90, 0x1D, 0x44,
         0x57);

// The entry for IID_HandoverStream yields the IStream pointer, which is why
// CoGetInterfaceAndReleaseStream may cast from IStream to this class.
class HandoverStreamObject : public HandoverStream {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(HandoverStreamObject, IStream),
            PLAT_INTERFACE(HandoverStreamObject, ISequentialStream),
            PLAT_INTERFACE_IID(HandoverStreamObject, IID_HandoverStream, IStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }
};

}  // namespace

// Affects the next CoMarshalInterface call whose arguments are valid. A later call replaces the
// value, and a success code cancels it.
void ComFailNextMarshal(HRESULT hr) {
    std::lock_guard guard(g_marshalFailMutex);
    g_marshalFail = hr;
}

HRESULT CreateMemoryStream(IStream** stream) {
    if (stream == nullptr) return E_POINTER;
    return ComObject<MemoryStream>::CreateInstance(LayerModule(), IID_IStream,
                                                   reinterpret_cast<void**>(stream));
}

// With an outer object the marshaler is aggregated: the result is its own IUnknown, which the
// outer object keeps, queries for IMarshal and releases at its end.
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler) {
    if (marshaler == nullptr) return E_INVALIDARG;
    *marshaler = nullptr;
    if (outer == nullptr) {
        return ComObject<FreeThreadedMarshaler>::CreateInstance(
            LayerModule(), IID_IUnknown, reinterpret_cast<void**>(marshaler));
    }
    return AggObject<FreeThreadedMarshaler>::CreateInstance(LayerModule(), outer, IID_IUnknown,
                                                            reinterpret_cast<void**>(marshaler));
}

// The reference that QueryInterface adds is not released on success: it passes to the record in
// the stream. If the write fails or falls short, it is given back here.
HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD, void*, DWORD) {
    if (stream == nullptr || object == nullptr) return E_INVALIDARG;
    if (const HRESULT hr = takeMarshalFailure(); FAILED(hr)) return hr;
    IUnknown* held = nullptr;
    HRESULT hr = object->QueryInterface(riid, reinterpret_cast<void**>(&held));
    if (FAILED(hr)) return hr;
    MarshalRecord record{kMarshalMagic, riid, held};
    ULONG written = 0;
    hr = stream->Write(&record, sizeof record, &written);
    if (FAILED(hr) || written != sizeof record) {
        held->Release();
        return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
    }
    return S_OK;
}

// The record is read from the current position, so a caller that has just marshalled must seek
// back first. riid may differ from the interface that was marshalled.
HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    MarshalRecord record{};
    HRESULT hr = readRecord(stream, &record);
    if (FAILED(hr)) return hr;
    // The query comes before the release, because the stream's reference may be the last one. That
    // reference is used up even when riid is not supported.
    hr = record.object->QueryInterface(riid, ppv);
    record.object->Release();  // the stream's reference is used up
    return hr;
}

HRESULT CoReleaseMarshalData(IStream* stream) {
    MarshalRecord record{};
    const HRESULT hr = readRecord(stream, &record);
    if (FAILED(hr)) return hr;
    record.object->Release();
    return S_OK;
}

// The stream returned carries the reference to another thread, which takes it with
// CoGetInterfaceAndReleaseStream. Simply releasing the stream also gives the reference back.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream) {
    if (stream == nullptr) return E_INVALIDARG;
    *stream = nullptr;
    if (object == nullptr) return E_INVALIDARG;
    HRESULT hr = S_OK;
    auto* s = ComObject<HandoverStreamObject>::Make(LayerModule(), &hr);
    if (s == nullptr) return hr;
    s->AddRef();
    s->taken_ = true;  // nothing to release until the reference is written
    hr = CoMarshalInterface(s, riid, object, 0, nullptr, 0);
    if (FAILED(hr)) {
        s->Release();
        return hr;
    }
    // From here on the stream owns the reference and FinalRelease must give it back if nobody
    // takes it.
    s->taken_ = false;
    LARGE_INTEGER start{0};
    // Writing left the position behind the record; the receiver reads from the start.
    s->Seek(start, STREAM_SEEK_SET, nullptr);
    *stream = s;
    return S_OK;
}

// Once ppv and stream are known to be non-null, the caller's reference to the stream is consumed
// whatever the result, even for a stream of another kind.
HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_INVALIDARG;
    *ppv = nullptr;
    if (stream == nullptr) return E_INVALIDARG;
    IStream* own = nullptr;
    if (FAILED(stream->QueryInterface(IID_HandoverStream, reinterpret_cast<void**>(&own)))) {
        stream->Release();
        return E_INVALIDARG;
    }
    auto* handover = static_cast<HandoverStreamObject*>(own);
    HRESULT hr;
    {
        // Makes test and set one step: of two threads taking the same stream, the second gets
        // E_UNEXPECTED. Read locks the same object again inside, so the lock has to allow nesting.
        ObjectLock lock(handover);
        if (handover->taken_) {
            hr = E_UNEXPECTED;
        } else {
            // Set before unmarshalling, which uses up the reference even if riid is not supported;
            // FinalRelease must not release it a second time.
            handover->taken_ = true;
            hr = CoUnmarshalInterface(handover, riid, ppv);
        }
    }
    // One release for the QueryInterface above and one for the caller. They come after the lock's
    // scope, since the second may destroy the object that the lock belongs to.
    own->Release();
    stream->Release();
    return hr;
}

}  // namespace plat
