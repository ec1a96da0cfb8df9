// A late-bound client that ends its process right after its last event: it
// makes a DOM manager by ProgID, connects a document event sink, runs an
// observed load of a file and then observed saves, each waited for by its event
// only, lets everything go and returns from main. The workers that fired the
// events may still be ending then; the process must end normally all the
// same (exit code 0; 2 for a failed call, 3 for an event that did not come).
//
// domcom_exit_client PROGID LOAD-PATH SAVE-PATH OPERATIONS DELAY-MS
// (registry: ORVANE_REGISTRY; the sink returns DELAY-MS after each event)
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/automation.h"
#include "platform/com/events.h"
#include "platform/com/registration.h"

using namespace plat;

namespace {

// A sink answering every interface it is asked for (the event interface
// among them) as its IDispatch, counting the events it gets.
class Sink : public ObjectRoot, public IDispatch {
  public:
    static HRESULT any(void* self, REFIID, void** ppv) {
        auto* sink = static_cast<IDispatch*>(static_cast<Sink*>(self));
        sink->AddRef();
        *ppv = sink;
        return S_OK;
    }
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Sink, IDispatch),
            PLAT_INTERFACE_ANY(&Sink::any),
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
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        {
            std::lock_guard guard(mutex_);
            events_.push_back(id);
            changed_.notify_all();
        }
        // A sink slower than the client: the worker's end falls into the
        // client's exit.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        return S_OK;
    }
    // The id of the n-th event (from 1), waiting at most 20 s for it; 0 when none came.
    DISPID WaitFor(std::size_t n) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(20), [&] { return events_.size() >= n; }))
            return 0;
        return events_[n - 1];
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DISPID> events_;

  public:
    int delayMs = 0;
};

// Calls a method by name with the arguments in the order the member takes them.
HRESULT call(IDispatch* object, const char16_t* name, std::vector<VARIANT> args, VARIANT* result) {
    DISPID id = 0;
    auto* n = const_cast<LPOLESTR>(name);
    HRESULT hr = object->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VariantInit(result);
    hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
    for (VARIANT& v : args) VariantClear(&v);
    return hr;
}

VARIANT object(IDispatch* d) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = d;
    d->AddRef();
    return v;
}

VARIANT text(const std::string& s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringUtf8(s);
    return v;
}

int run(const std::string& progId, const std::string& loadPath, const std::string& savePath,
        int operations, int delayMs) {
    BSTR name = SysAllocStringUtf8(progId);
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(name, &clsid);
    SysFreeString(name);
    if (FAILED(hr)) return 2;
    ComPtr<IDispatch> manager;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                manager.PutVoid())))
        return 2;
    VARIANT made;
    if (FAILED(call(manager.Get(), u"createDocument", {}, &made)) || made.vt != VT_DISPATCH)
        return 2;
    ComPtr<IDispatch> doc(made.pdispVal);
    VariantClear(&made);
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnectionPoints> points;
    if (FAILED(doc->QueryInterface(IID_IConnectionPointContainer, container.PutVoid())) ||
        FAILED(container->EnumConnectionPoints(points.Put())) ||
        points->Next(1, point.Put(), nullptr) != S_OK)
        return 2;
    hr = S_OK;
    ComPtr<ComObject<Sink>> sink(ComObject<Sink>::Make(LayerModule(), &hr));
    DWORD cookie = 0;
    if (sink) sink->delayMs = delayMs;
    if (!sink || FAILED(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie))) return 2;
    for (int op = 0; op < operations; ++op) {
        VARIANT ok;
        hr = call(manager.Get(), op == 0 ? u"LoadFile" : u"SaveFile",
                  {object(doc.Get()), text(op == 0 ? loadPath : savePath)}, &ok);
        if (FAILED(hr)) return 2;
        if (sink->WaitFor(op + 1) != (op == 0 ? 1 : 2)) return 3;
        // The document answers again once its worker has left it; after the last
        // event the client goes at once.
        while (op + 1 < operations) {
            VARIANT id;
            VARIANT arg = object(doc.Get());
            DISPID dispid = 0;
            auto* n = const_cast<LPOLESTR>(u"XmlSystemId");
            manager->GetIDsOfNames(IID_NULL, &n, 1, 0, &dispid);
            DISPPARAMS params{&arg, nullptr, 1, 0};
            VariantInit(&id);
            hr = manager->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &id, nullptr,
                                 nullptr);
            VariantClear(&arg);
            VariantClear(&id);
            if (hr != static_cast<HRESULT>(0x8000000Au)) break;
            std::this_thread::yield();
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: domcom_exit_client PROGID LOAD-PATH SAVE-PATH OPERATIONS DELAY-MS\n");
        return 1;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 2;
    const int result = run(argv[1], argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]));
    CoUninitialize();
    return result;
}
