// Client objects of the DOM automation servers' tests (both versions, as
// domcom_fixture.h): an event sink that records what arrives, and a client
// file system that keeps its files in memory.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/events.h"
#include "testsupport/domcom_fixture.h"

namespace domcom2_test {

// A sink of _IDocumentEvents recording each event with its thread.
class Sink : public DispatchOnly {
  public:
    // code is filled only for event 3 with two arguments and stays 0 otherwise; order is a number
    // drawn from one counter for all sinks.
    struct Event {
        DISPID id;
        std::thread::id thread;
        SHORT code;
        int order;
    };
    static const InterfaceEntry* Interfaces() {
        // The events interface is a dispinterface without methods of its own beyond IDispatch, so
        // a query for it is answered with the IDispatch face.
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Sink, IDispatch),
            PLAT_INTERFACE_IID(Sink, DIID__IDocumentEvents, IDispatch),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        // Shared by every Sink in the program and never reset, so the numbers put events of
        // different sinks in sequence, but only their relative order means anything. It is atomic
        // because each sink locks just its own mutex.
        static std::atomic<int> counter{0};
        std::lock_guard guard(mutex_);
        SHORT code = 0;
        // Automation passes arguments last first: with two of them, rgvarg[1] is the first (the
        // code) and rgvarg[0] the second (the description).
        if (id == 3 && p->cArgs == 2 && p->rgvarg[1].vt == VT_I2) code = p->rgvarg[1].iVal;
        if (id == 3 && p->cArgs == 2 && p->rgvarg[0].vt == VT_BSTR && p->rgvarg[0].bstrVal) {
            descriptions.emplace_back(p->rgvarg[0].bstrVal);
            // Changes the caller's own string, after the copy above was taken, so descriptions
            // keeps the text as it arrived. An empty string is left alone, as its first character
            // is the terminator.
            if (scribble && p->rgvarg[0].bstrVal[0] != 0) p->rgvarg[0].bstrVal[0] = u'#';
        }
        events.push_back({id, std::this_thread::get_id(), code, counter++});
        changed_.notify_all();
        return S_OK;
    }
    // Waits (at most 20 s) until n events have arrived.
    bool WaitFor(std::size_t n) {
        // n counts from the sink's creation, not from this call, so events that came earlier
        // satisfy the wait at once. The result is false when the time runs out first.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return events.size() >= n; });
    }
    std::vector<Event> events;
    std::vector<std::u16string> descriptions;  // of OnError
    bool scribble = false;  // overwrites the first character of OnError's description

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

inline ComPtr<ComObject<Sink>> makeSink() {
    HRESULT hr = S_OK;
    return ComPtr<ComObject<Sink>>(ComObject<Sink>::Make(LayerModule(), &hr));
}

// A client interface called early-bound only.
template <class Itf>
class EarlyBound : public Itf {
  public:
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Late binding ends here with E_NOTIMPL, so a server gets an answer only by calling the
    // interface's own methods directly.
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

// A client file system keeping its files in memory and recording the calls.
class MemoryStream;
// The streams it hands out hold a plain pointer back to it without a reference, so it must outlive
// them. They keep no bytes themselves: they read and extend the entries of files, write to log,
// and obey the read switches below.
class MemoryFileSystem : public ObjectRoot, public EarlyBound<IXmlFileSystem> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(MemoryFileSystem, IXmlFileSystem),
            PLAT_INTERFACE_IID(MemoryFileSystem, IID_IDispatch, IXmlFileSystem),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT OpenXmlFile(BSTR systemId, IXmlStream** stream) override;
    HRESULT CreateXmlFile(BSTR systemId, IXmlStream** stream) override;
    HRESULT DeleteXmlFile(BSTR systemId) override {
        // The call is logged and answered with S_OK whether or not the name is held.
        log.push_back("delete " + BstrToUtf8(systemId));
        files.erase(BstrToUtf8(systemId));
        return S_OK;
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> log;
    // Called at the end of OpenXmlFile (on the thread that reads).
    std::function<void()> onOpen;
    // While this is a failure code, each Read returns it before touching the data or looking at
    // readThrows.
    HRESULT readFailure = S_OK;
    // Read answers a reference to an array the stream keeps (as a script
    // answers its variable).
    bool readByReference = false;
    // Read throws what no COM method may (a client's own fault).
    bool readThrows = false;
};

// One class serves both directions: position_ moves only with Read, while Write appends at the end
// of the file.
class MemoryStream : public ObjectRoot, public EarlyBound<IXmlStream> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(MemoryStream, IXmlStream),
            PLAT_INTERFACE_IID(MemoryStream, IID_IDispatch, IXmlStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // The size is looked up anew on each call, so bytes written meanwhile count. The result is -1
    // because that is the automation value for true.
    HRESULT get_AtEndOfStream(VARIANT_BOOL* end) override {
        *end = position_ >= owner_->files[name_].size() ? -1 : 0;
        return S_OK;
    }
    HRESULT get_ContentType(BSTR* v) override {
        *v = nullptr;
        return S_OK;
    }
    HRESULT put_ContentType(BSTR) override { return S_OK; }
    HRESULT get_Charset(BSTR* v) override {
        *v = nullptr;
        return S_OK;
    }
    HRESULT put_Charset(BSTR) override { return S_OK; }
    // Answers at most size bytes as a byte array with lower bound 0. For a file of 10 bytes and
    // size 4, successive calls give 4, 4, 2 and then 0 bytes, the last as an empty array.
    HRESULT Read(LONG size, VARIANT* out) override {
        if (FAILED(owner_->readFailure)) return owner_->readFailure;
        if (owner_->readThrows) throw std::runtime_error("client fault");
        const std::string& data = owner_->files[name_];
        const std::size_t n = std::min<std::size_t>(size, data.size() - position_);
        SAFEARRAYBOUND bound{static_cast<ULONG>(n), 0};
        SAFEARRAY* a = SafeArrayCreate(VT_UI1, 1, &bound);
        void* p = nullptr;
        SafeArrayAccessData(a, &p);
        std::memcpy(p, data.data() + position_, n);
        SafeArrayUnaccessData(a);
        // Moves on before the two answer forms part, so both consume the bytes alike.
        position_ += n;
        // Only initialises: whatever out held before is not freed, so the caller must pass a
        // variant that owns nothing.
        VariantInit(out);
        if (owner_->readByReference) {
            // Frees the array of the previous by-reference Read. The caller therefore has to copy
            // the bytes before it reads again or lets the stream go.
            VariantClear(&kept_);
            kept_.vt = VT_ARRAY | VT_UI1;
            kept_.parray = a;
            out->vt = VT_BYREF | VT_VARIANT;
            out->pvarVal = &kept_;
            return S_OK;
        }
        out->vt = VT_ARRAY | VT_UI1;
        out->parray = a;
        return S_OK;
    }
    // Frees the array left by the last by-reference Read; after by-value reads kept_ is still
    // empty and nothing happens.
    void FinalRelease() { VariantClear(&kept_); }
    // Takes the array straight from parray, so bytes must carry a one-dimensional byte array by
    // value, not by reference.
    HRESULT Write(VARIANT bytes) override {
        SAFEARRAY* a = bytes.parray;
        // Both bounds are inclusive: 0 and 3 make 4 bytes. The starting values 0 and -1 stand for
        // an empty array.
        std::int32_t lb = 0, ub = -1;
        SafeArrayGetLBound(a, 1, &lb);
        SafeArrayGetUBound(a, 1, &ub);
        void* p = nullptr;
        SafeArrayAccessData(a, &p);
        owner_->files[name_].append(static_cast<const char*>(p), ub - lb + 1);
        SafeArrayUnaccessData(a);
        owner_->log.push_back("write " + std::to_string(ub - lb + 1));
        return S_OK;
    }
    HRESULT Close() override {
        owner_->log.push_back("close");
        return S_OK;
    }

    // Must come before any other call that uses the file, as owner_ starts out null; newStream
    // does it right after making the object.
    void Bind(MemoryFileSystem* owner, const std::string& name) {
        owner_ = owner;
        name_ = name;
    }

  private:
    MemoryFileSystem* owner_ = nullptr;
    std::string name_;
    std::size_t position_ = 0;
    VARIANT kept_{};
};

inline HRESULT newStream(MemoryFileSystem* fs, BSTR systemId, IXmlStream** stream) {
    HRESULT hr = S_OK;
    auto* s = ComObject<MemoryStream>::Make(LayerModule(), &hr);
    s->Bind(fs, BstrToUtf8(systemId));
    // This is the reference the caller receives with the pointer and has to release.
    s->AddRef();
    *stream = s;
    return S_OK;
}

inline HRESULT MemoryFileSystem::OpenXmlFile(BSTR systemId, IXmlStream** stream) {
    log.push_back("open " + BstrToUtf8(systemId));
    *stream = nullptr;
    // An unknown name still answers S_OK, but with a null stream, so the caller must test the
    // pointer and not just the result.
    const HRESULT hr = files.count(BstrToUtf8(systemId)) ? newStream(this, systemId, stream) : S_OK;
    // Last, so that what it sets up for the reading thread meets the reader's work only.
    if (onOpen) onOpen();
    return hr;
}

inline HRESULT MemoryFileSystem::CreateXmlFile(BSTR systemId, IXmlStream** stream) {
    log.push_back("create " + BstrToUtf8(systemId));
    // Makes the entry or empties an existing one, so the file exists, with no bytes, even if
    // nothing is ever written.
    files[BstrToUtf8(systemId)].clear();
    return newStream(this, systemId, stream);
}

inline ComPtr<ComObject<MemoryFileSystem>> makeFileSystem() {
    HRESULT hr = S_OK;
    return ComPtr<ComObject<MemoryFileSystem>>(
        ComObject<MemoryFileSystem>::Make(LayerModule(), &hr));
}

// Connects sink to the document's _IDocumentEvents; the cookie.
inline DWORD AdviseSink(IQnDocument* doc, IUnknown* sink) {
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(doc->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID__IDocumentEvents, point.Put()), S_OK);
    DWORD cookie = 0;
    // The cookie is what Unadvise on the same connection point needs to end the connection.
    EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    return cookie;
}

}  // namespace domcom2_test
