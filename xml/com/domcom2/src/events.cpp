// The bridge of a document's loads and saves to its event sinks.
#include "document.h"
#include "filesystem.h"

namespace domcom2 {

namespace {
// The manager tells the classes built on it whether an operation runs on a document.
struct RunningOperations : RAVAZ::CWynDOMManager {
    using CWynDOMManager::IsDocumentProcessing;
};
}  // namespace

DocumentEventsBridge::~DocumentEventsBridge() {
    reset();
}

RAVAZ::CXmlFileSystem* DocumentEventsBridge::FileSystem() {
    return fileSystem_;
}

void DocumentEventsBridge::reset() {
    delete fileSystem_;
    fileSystem_ = nullptr;
    if (stream_ != nullptr) stream_->release();
    stream_ = nullptr;
    sinks_.clear();
    hasSink_ = false;
    kind_ = 0;
}

void DocumentEventsBridge::Clear() {
    reset();
}

void DocumentEventsBridge::Advise(int kind, IXmlFileSystem* fileSystem, ISequentialStream* stream) {
    reset();
    if (fileSystem != nullptr) fileSystem_ = new FileSystemBridge(fileSystem);
    kind_ = kind;
    // Every connected sink counts, whichever slot it sits in.
    sinks_ = document_->Point(DIID__IDocumentEvents)->Sinks();
    hasSink_ = !sinks_.empty();
    if (stream != nullptr) {
        stream_ = new RAVAZ::CXmlSequentialStreamImpl(stream, hasSink_);
        stream_->addRef();
    }
    RAVAZ::DocumentHandle doc = document_->Document();
    if (!hasSink_) {
        RAVAZ::CWynDOMManager::Unadvise(doc);
        return;
    }
    document_->manager_->Advise(doc, this);
    document_->AsDocument()->AddRef();
    ++documentHolds_;
}

void DocumentEventsBridge::dropDocumentReference() {
    int holds = documentHolds_.load();
    while (holds > 0)
        if (documentHolds_.compare_exchange_weak(holds, holds - 1)) {
            document_->AsDocument()->Release();
            return;
        }
}

void DocumentEventsBridge::Unadvise() {
    if (hasSink_) {
        RAVAZ::DocumentHandle doc = document_->Document();
        // The worker of a started operation waits for the lock the caller
        // holds, so the operation still counts as running; one that is not
        // running never reached the worker and ends here.
        if (RunningOperations::IsDocumentProcessing(doc)) return;
        RAVAZ::CWynDOMManager::Unadvise(doc);
        reset();
        dropDocumentReference();
        return;
    }
    reset();
}

namespace {
// Whether the worker running on this thread started its COM use, and whether
// that failed: its end then resets the bridge and fires nothing.
thread_local bool t_comStarted = false;
thread_local bool t_initializeFailed = false;
}  // namespace

long DocumentEventsBridge::OnThreadStart() {
    const HRESULT hr = CoInitialize(nullptr);
    t_comStarted = SUCCEEDED(hr);
    t_initializeFailed = FAILED(hr);
    // The document stays locked until the operation's end has been reported,
    // also for a worker that cannot start: the document counts as idle a
    // moment before that end resets the bridge, and a next operation must not
    // set the bridge up in between.
    document_->Mutex().lock();
    workerLocked_ = true;
    return FAILED(hr) ? hr : S_OK;
}

void DocumentEventsBridge::OnThreadEnd() {
    dropDocumentReference();
    if (t_comStarted) CoUninitialize();
    t_comStarted = false;
}

void DocumentEventsBridge::fire(DISPID id, VARIANT* args, UINT count,
                                const std::vector<ComPtr<IUnknown>>& sinks) {
    for (const ComPtr<IUnknown>& sink : sinks) {
        DISPPARAMS params{args, nullptr, count, 0};
        plat::ConnectionPoint::EventDispatch(sink.Get())
            ->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}

void DocumentEventsBridge::endObserved(DISPID id, unsigned short code,
                                       const RAVAZ::CVovidString* description) {
    if (t_initializeFailed) {
        // The worker could not start: the operation ends without events and
        // the document stays as it was.
        t_initializeFailed = false;
        reset();
        if (workerLocked_.exchange(false)) document_->Mutex().unlock();
        return;
    }
    std::vector<ComPtr<IUnknown>> sinks = sinks_;
    if (id == 3 && kind_ == 1) {
        // A document that cannot be emptied after a failed load is the library's failure:
        // it passes on, and no sink hears of a document that may still hold part of its
        // content.
        try {
            document_->EmptyDocument();
        } catch (...) {
            reset();
            if (workerLocked_.exchange(false)) document_->Mutex().unlock();
            throw;
        }
    }
    reset();
    if (workerLocked_.exchange(false)) document_->Mutex().unlock();
    if (id != 3) {
        fire(id, nullptr, 0, sinks);
        return;
    }
    // Each sink gets arguments of its own: a sink that changes its copy of the
    // description in place changes nothing the next one reads.
    for (const ComPtr<IUnknown>& sink : sinks) {
        VARIANT args[2];
        VariantInit(&args[0]);
        VariantInit(&args[1]);
        args[1].vt = VT_I2;
        args[1].iVal = static_cast<SHORT>(code);
        BSTR text = description ? SysAllocStringLen(description->getBuffer(),
                                                    static_cast<UINT>(description->length()))
                                : SysAllocString(u"");
        if (text != nullptr) {
            args[0].vt = VT_BSTR;
            args[0].bstrVal = text;
        } else {
            // The description could not be copied: the sink is told so.
            args[0].vt = VT_ERROR;
            args[0].scode = E_OUTOFMEMORY;
        }
        fire(3, args, 2, {sink});
        VariantClear(&args[0]);
        VariantClear(&args[1]);
    }
}

void DocumentEventsBridge::OnLoadEnd() {
    endObserved(1, 0, nullptr);
}

void DocumentEventsBridge::OnSaveEnd() {
    endObserved(2, 0, nullptr);
}

void DocumentEventsBridge::OnErrorEnd(unsigned short code, const RAVAZ::CVovidString& description) {
    endObserved(3, code, &description);
}

}  // namespace domcom2
