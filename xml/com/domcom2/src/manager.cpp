// The DOM manager, the exception object and the DOM implementation object.
#include "manager.h"

#include <unordered_map>

#include "document.h"
#include "nodes.h"

namespace domcom2 {

using RAVAZ::CVovidString;
using RAVAZ::CWynDOMManager;
using RAVAZ::Node;

namespace {

const int kOptionCodes[5] = {1, 2, 3, 128, 4096};

// The slot of an option code this server passes on, else -1. Version 1 has no
// heap-size option (4096).
int optionSlot(LONG code) {
    const int count = kLevel1 ? 4 : 5;
    for (int i = 0; i < count; ++i)
        if (kOptionCodes[i] == code) return i;
    return -1;
}

struct BstrHolder {
    BSTR b = nullptr;
    ~BstrHolder() { SysFreeString(b); }
};

}  // namespace

// ---------------------------------------------------------------- the manager

const InterfaceEntry* QnDOMManager::Interfaces() {
    static const InterfaceEntry t[] = {
        PLAT_INTERFACE(QnDOMManager, IQnDOMManager),
        DOMCOM_L1(PLAT_INTERFACE(QnDOMManager, IDOMManager))
            PLAT_INTERFACE_IID(QnDOMManager, IID_IDispatch, IQnDOMManager),
        PLAT_INTERFACE(QnDOMManager, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &QnDOMManager::marshaler),
        PLAT_INTERFACE(QnDOMManager, IObjectSafety),
        PLAT_INTERFACE_END,
    };
    return t;
}

const IID* const* QnDOMManager::ErrorInfoInterfaces() {
    static const IID* const l[] = {&IID_IQnDOMManager, DOMCOM_L1(&IID_IDOMManager) nullptr};
    return l;
}

HRESULT QnDOMManager::marshaler(void* self, REFIID riid, void** ppv) {
    auto* m = static_cast<QnDOMManager*>(self);
    if (!m->marshaler_) return E_NOINTERFACE;
    return m->marshaler_->QueryInterface(riid, ppv);
}

HRESULT QnDOMManager::FinalConstruct() {
    try {
        manager_.CreateInstance();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const RAVAZ::CQnDOMException& e) {
        return e.WCode() == RAVAZ::kXmlErrNoMemory ? E_OUTOFMEMORY : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
    return CoCreateFreeThreadedMarshaler(ControllingUnknown(), marshaler_.Put());
}

void QnDOMManager::FinalRelease() {
    marshaler_.Reset();
}

bool QnDOMManager::Untrusted() const {
    return (SafetyOptions() & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0;
}

HRESULT QnDOMManager::reach(IUnknown* pDoc, bool documentOnly, DocumentObject** doc,
                            WrapperBase** target) {
    *doc = nullptr;
    if (pDoc == nullptr) return E_POINTER;
    // Version 1 saves whole documents only; version 2 an element's too.
    if (kLevel1) documentOnly = true;
    if (documentOnly) {
        IUnknown* probe = nullptr;
        const HRESULT hr = pDoc->QueryInterface(IID_IQnDocument, reinterpret_cast<void**>(&probe));
        if (FAILED(hr)) return hr;
        probe->Release();
    }
    WrapperBase* object = nullptr;
    const HRESULT hr = ResolveObject(pDoc, &object);
    if (FAILED(hr)) return hr;
    if (object->Kind() == 9) {
        *doc = static_cast<DocumentObject*>(static_cast<NodeData*>(object));
    } else if (object->Kind() == 1 && !documentOnly) {
        DocumentKeeper* k = object->Keeper();
        *doc = k ? k->document.load() : nullptr;
        if (*doc == nullptr) return E_POINTER;
    } else {
        return E_POINTER;
    }
    if (target != nullptr) *target = object;
    return S_OK;
}

template <class F>
HRESULT QnDOMManager::locked(DocumentObject* doc, F&& f) {
    DocLock lock(doc->Mutex());
    if (doc->Events().Busy()) return kE_PENDING;
    return Guarded(CLSID_QnDOMManager, f);
}

HRESULT QnDOMManager::createDocument(IQnDocument** newDocument) {
    if (newDocument == nullptr) return E_POINTER;
    *newDocument = nullptr;
    HRESULT hr = S_OK;
    DocumentObject* d = Wrapper<DocumentObject>::Make(&hr);
    if (d == nullptr) return hr;
    *newDocument = d->AsDocument();
    (*newDocument)->AddRef();
    return S_OK;
}

HRESULT QnDOMManager::setOption(IQnNode* pDoc, LONG code, LONG value, VARIANT_BOOL* ok, bool load) {
    if (ok == nullptr) return E_POINTER;
    *ok = kFalse;
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        const int slot = optionSlot(code);
        if (slot < 0) return S_OK;
        (load ? doc->loadOptions : doc->saveOptions)[slot] = value;
        RAVAZ::DocumentHandle d = doc->Document();
        const bool set =
            load ? CWynDOMManager::SetLoadOption(
                       d, static_cast<RAVAZ::CDOMManager::EnumXmlLoadOption>(code), value)
                 : CWynDOMManager::SetSaveOption(
                       d, static_cast<RAVAZ::CDOMManager::EnumXmlSaveOption>(code), value);
        *ok = set ? kTrue : kFalse;
        return S_OK;
    });
}

HRESULT QnDOMManager::SetLoadOption(IQnNode* pDoc, EnumXmlLoadOption optionType, LONG value,
                                    VARIANT_BOOL* isSuccessful) {
    return setOption(pDoc, optionType, value, isSuccessful, true);
}

HRESULT QnDOMManager::SetSaveOption(IQnNode* pDoc, EnumXmlSaveOption optionType, LONG value,
                                    VARIANT_BOOL* isSuccessful) {
    return setOption(pDoc, optionType, value, isSuccessful, false);
}

void QnDOMManager::applyLoadOptions(DocumentObject* doc) {
    RAVAZ::DocumentHandle d = doc->Document();
    for (int i = 0; i < 5; ++i) {
        LONG value = doc->loadOptions[i];
        // An untrusted caller's loads read no file besides the document.
        if (kOptionCodes[i] == 2 && Untrusted()) value = 1;
        CWynDOMManager::SetLoadOption(
            d, static_cast<RAVAZ::CDOMManager::EnumXmlLoadOption>(kOptionCodes[i]), value);
    }
}

void QnDOMManager::applySaveOptions(DocumentObject* doc) {
    RAVAZ::DocumentHandle d = doc->Document();
    static const int order[5] = {0, 1, 3, 2, 4};  // 1, 2, 128, 3, 4096
    for (int i : order)
        CWynDOMManager::SetSaveOption(
            d, static_cast<RAVAZ::CDOMManager::EnumXmlSaveOption>(kOptionCodes[i]),
            doc->saveOptions[i]);
}

// A systemId VARIANT: a stream when it holds an object, else a path.
// Version 1 reads no streams: an object gives the text of its value.
void QnDOMManager::sourceOf(const VARIANT& systemId, ComPtr<ISequentialStream>* stream,
                            CVovidString* path) {
    const VARIANT* v = &systemId;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) throw ComError(E_INVALIDARG);
        v = v->pvarVal;
    }
    const VARTYPE type = v->vt & ~VT_BYREF;
    if (!kLevel1 && (type == VT_DISPATCH || type == VT_UNKNOWN)) {
        ComVariant copy;
        ThrowIfFailed(VariantCopy(&copy, v));
        if (copy.vt != VT_UNKNOWN) ThrowIfFailed(VariantChangeType(&copy, &copy, 0, VT_UNKNOWN));
        if (copy.punkVal == nullptr) throw ComError(E_INVALIDARG);
        if (FAILED(copy.punkVal->QueryInterface(IID_ISequentialStream, stream->PutVoid())))
            ThrowIfFailed(copy.punkVal->QueryInterface(IID_IStream, stream->PutVoid()));
        return;
    }
    *path = VariantToVovidString(*v);
}

HRESULT QnDOMManager::load(IQnNode* pDoc, int mode, const VARIANT* systemId,
                           IXmlFileSystem* fileSystem, BSTR text, VARIANT_BOOL* isSuccessful) {
    if (isSuccessful == nullptr) return E_POINTER;
    *isSuccessful = kFalse;
    DocumentObject* doc = nullptr;
    HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    DocLock lock(doc->Mutex());
    if (doc->Events().Busy()) return kE_PENDING;
    bool exchanged = false;
    hr = Guarded(CLSID_QnDOMManager, [&] {
        DocumentEventsBridge& events = doc->Events();
        events.Clear();
        // The arguments first: a bad one leaves the document as it was.
        ComPtr<ISequentialStream> stream;
        CVovidString path;
        if (mode == 0) sourceOf(*systemId, &stream, &path);
        if (mode == 1) path = VariantToVovidString(*systemId);
        if (Untrusted() && ((mode == 0 && !stream) || mode == 1))
            throw RAVAZ::CQnDOMException(0x1130);
        // The document takes a fresh tree; the old one stays with a temporary
        // document object for the wrappers that still hold it.
        ComPtr<IQnDocument> temp(CreateDocumentObject()->AsDocument());
        auto* tempDoc = static_cast<DocumentObject*>(static_cast<DocumentInterface*>(temp.Get()));
        {
            DocLock tempLock(tempDoc->Mutex());
            std::copy(doc->loadOptions, doc->loadOptions + 5, tempDoc->loadOptions);
            std::copy(doc->saveOptions, doc->saveOptions + 5, tempDoc->saveOptions);
            doc->SwapTrees(*tempDoc);
        }
        exchanged = true;
        applyLoadOptions(doc);
        RAVAZ::DocumentHandle d = doc->Document();
        bool ok = false;
        if (mode == 2) {
            events.Advise(1, nullptr, nullptr);
            ok = CWynDOMManager::LoadStringA(d, reinterpret_cast<const unsigned short*>(text),
                                             SysStringLen(text));
        } else if (mode == 1) {
            events.Advise(1, fileSystem, nullptr);
            ok = CWynDOMManager::LoadFileEx(d, path, events.FileSystem());
        } else if (stream) {
            events.Advise(1, nullptr, stream.Get());
            CVovidString none;
            ok = CWynDOMManager::LoadFile(d, none, events.Stream());
        } else {
            events.Advise(1, nullptr, nullptr);
            ok = CWynDOMManager::LoadFile(d, path, nullptr);
        }
        *isSuccessful = ok ? kTrue : kFalse;
        // A document that cannot be emptied fails the member: answering S_OK would report
        // a document that may still hold part of what was read as emptied.
        if (!ok && mode != 2 && doc->loadOptions[3] == 1 && !events.HasSink()) doc->EmptyDocument();
        return S_OK;
    });
    doc->Events().Unadvise();
    if (FAILED(hr) && exchanged) {
        // The failure of emptying, when it fails too, is what the caller hears of: the
        // document is then not the empty one a failed load leaves.
        hr = Guarded(CLSID_QnDOMManager, [&] {
            doc->EmptyDocument();
            return hr;
        });
    }
    return hr;
}

HRESULT QnDOMManager::LoadFile(IQnNode* pDoc, VARIANT systemId, VARIANT_BOOL* isSuccessful) {
    return load(pDoc, 0, &systemId, nullptr, nullptr, isSuccessful);
}

HRESULT QnDOMManager::LoadFileEx(IQnNode* pDoc, VARIANT systemId, IXmlFileSystem* pFileSystem,
                                 VARIANT_BOOL* isSuccessful) {
    return load(pDoc, 1, &systemId, pFileSystem, nullptr, isSuccessful);
}

HRESULT QnDOMManager::LoadString(IQnNode* pDoc, BSTR xmlString, VARIANT_BOOL* isSuccessful) {
    return load(pDoc, 2, nullptr, nullptr, xmlString, isSuccessful);
}

HRESULT QnDOMManager::save(IQnNode* pDoc, int mode, const VARIANT* systemId,
                           IXmlFileSystem* fileSystem, VARIANT_BOOL* isSuccessful) {
    if (isSuccessful == nullptr) return E_POINTER;
    *isSuccessful = kFalse;
    DocumentObject* doc = nullptr;
    WrapperBase* saved = nullptr;
    HRESULT hr = reach(pDoc, false, &doc, &saved);
    if (FAILED(hr)) return hr;
    DocLock lock(doc->Mutex());
    if (doc->Events().Busy()) return kE_PENDING;
    hr = Guarded(CLSID_QnDOMManager, [&] {
        DocumentEventsBridge& events = doc->Events();
        if (mode == 0 && Untrusted()) throw RAVAZ::CQnDOMException(0x1130);
        if (mode == 1) events.Clear();
        ComPtr<ISequentialStream> stream;
        CVovidString path;
        if (mode == 0) sourceOf(*systemId, &stream, &path);
        if (mode == 1) path = VariantToVovidString(*systemId);
        if (mode == 1 && fileSystem == nullptr && Untrusted()) throw RAVAZ::CQnDOMException(0x1130);
        applySaveOptions(doc);
        Node target = NodeOf(saved);
        bool ok = false;
        if (mode == 1) {
            events.Advise(2, fileSystem, nullptr);
            ok = CWynDOMManager::SaveFileEx(target, path, events.FileSystem());
        } else if (stream) {
            events.Advise(2, nullptr, stream.Get());
            CVovidString none;
            ok = CWynDOMManager::SaveFile(target, none, events.Stream());
        } else {
            events.Advise(2, nullptr, nullptr);
            ok = CWynDOMManager::SaveFile(target, path, nullptr);
        }
        *isSuccessful = ok ? kTrue : kFalse;
        return S_OK;
    });
    doc->Events().Unadvise();
    return hr;
}

HRESULT QnDOMManager::SaveFile(IQnNode* pDoc, VARIANT systemId, VARIANT_BOOL* isSuccessful) {
    return save(pDoc, 0, &systemId, nullptr, isSuccessful);
}

HRESULT QnDOMManager::SaveFileEx(IQnNode* pDoc, VARIANT systemId, IXmlFileSystem* pFileSystem,
                                 VARIANT_BOOL* isSuccessful) {
    return save(pDoc, 1, &systemId, pFileSystem, isSuccessful);
}

HRESULT QnDOMManager::SaveString(IQnNode* pDoc, BSTR* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    DocumentObject* doc = nullptr;
    WrapperBase* saved = nullptr;
    HRESULT hr = reach(pDoc, false, &doc, &saved);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        doc->Events().Clear();
        applySaveOptions(doc);
        RAVAZ::DocumentHandle d = doc->Document();
        CWynDOMManager::Unadvise(d);
        RAVAZ::CStringBuffer buffer(RAVAZ::g_pMemMngMalloc,
                                    static_cast<unsigned int>(doc->saveOptions[4]));
        Node target = NodeOf(saved);
        if (CWynDOMManager::SaveString(target, buffer)) *pVal = ToBstr(buffer.mergeStringBuffer());
        return S_OK;
    });
}

HRESULT QnDOMManager::Abort(IQnNode* pDoc) {
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    // No lock: the operation to stop holds it.
    return Guarded(CLSID_QnDOMManager, [&] {
        CWynDOMManager::Abort(static_cast<RAVAZ::DocumentHandle&>(doc->node_));
        return S_OK;
    });
}

HRESULT QnDOMManager::get_QnDOMException(IQnNode* pDoc, IQnDOMException** pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        RAVAZ::CQnDOMException e = CWynDOMManager::GetQnDOMException(d);
        HRESULT made = S_OK;
        auto* object = plat::ComObject<QnDOMExceptionObject>::Make(Module(), &made);
        if (object == nullptr) throw ComError(made);
        object->error_ = e;
        object->AddRef();
        *pVal = object;
        return S_OK;
    });
}

HRESULT QnDOMManager::getText(IQnNode* pDoc, BSTR* pVal,
                              CVovidString (*get)(RAVAZ::DocumentHandle&)) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        *pVal = ToBstrOrNull(get(d));
        return S_OK;
    });
}

HRESULT QnDOMManager::putText(IQnNode* pDoc, BSTR value,
                              void (*set)(RAVAZ::DocumentHandle&, CVovidString&)) {
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        CVovidString text = FromBstr(value);
        set(d, text);
        return S_OK;
    });
}

HRESULT QnDOMManager::get_XmlSystemId(IQnNode* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetXmlSystemId);
}
HRESULT QnDOMManager::put_XmlSystemId(IQnNode* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetXmlSystemId);
}
HRESULT QnDOMManager::get_XmlVersion(IQnNode* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetXmlVersion);
}
HRESULT QnDOMManager::put_XmlVersion(IQnNode* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetXmlVersion);
}
HRESULT QnDOMManager::get_XmlEncoding(IQnNode* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetXmlEncoding);
}
HRESULT QnDOMManager::put_XmlEncoding(IQnNode* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetXmlEncoding);
}
HRESULT QnDOMManager::get_XmlStandaloneDecl(IQnDocument* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetXmlStandaloneDecl);
}
HRESULT QnDOMManager::put_XmlStandaloneDecl(IQnDocument* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetXmlStandaloneDecl);
}
HRESULT QnDOMManager::get_DtdPublicId(IQnDocument* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetDtdPublicId);
}
HRESULT QnDOMManager::put_DtdPublicId(IQnDocument* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetDtdPublicId);
}
HRESULT QnDOMManager::get_DtdSystemId(IQnDocument* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetDtdSystemId);
}
HRESULT QnDOMManager::put_DtdSystemId(IQnDocument* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetDtdSystemId);
}
HRESULT QnDOMManager::get_ContentType(IQnNode* pDoc, BSTR* pVal) {
    return getText(pDoc, pVal, &CWynDOMManager::GetContentType);
}
HRESULT QnDOMManager::put_ContentType(IQnNode* pDoc, BSTR v) {
    return putText(pDoc, v, &CWynDOMManager::SetContentType);
}

HRESULT QnDOMManager::get_XmlEncodingType(IQnNode* pDoc, EnumXmlEncodingType* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = ENUM_ENC_UNKNOWN;
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        *pVal = static_cast<EnumXmlEncodingType>(CWynDOMManager::GetXmlEncodingType(d));
        return S_OK;
    });
}

HRESULT QnDOMManager::put_XmlEncodingType(IQnNode* pDoc, EnumXmlEncodingType v) {
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        // Version 1 knows the encoding types up to EUC-JP (6) only.
        if ((v >= 0 && v <= 6) || (!kLevel1 && v >= 13 && v <= 28)) {
            RAVAZ::DocumentHandle d = doc->Document();
            CWynDOMManager::SetXmlEncodingType(
                d, static_cast<RAVAZ::CXmlEncoding::EnumXmlEncodingType>(v));
        }
        return S_OK;
    });
}

HRESULT QnDOMManager::get_HasInternalDtd(IQnDocument* pDoc, VARIANT_BOOL* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = kFalse;
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        *pVal = CWynDOMManager::GetHasInternalDtd(d) ? kTrue : kFalse;
        return S_OK;
    });
}

HRESULT QnDOMManager::put_HasInternalDtd(IQnDocument* pDoc, VARIANT_BOOL v) {
    DocumentObject* doc = nullptr;
    const HRESULT hr = reach(pDoc, true, &doc, nullptr);
    if (FAILED(hr)) return hr;
    return locked(doc, [&] {
        RAVAZ::DocumentHandle d = doc->Document();
        CWynDOMManager::SetHasInternalDtd(d, v != 0);
        return S_OK;
    });
}

// ---------------------------------------------------------------- the exception object

const InterfaceEntry* QnDOMExceptionObject::Interfaces() {
    using E = QnDOMExceptionObject;
    static const InterfaceEntry t[] = {
        PLAT_INTERFACE(E, IQnDOMException),
        PLAT_INTERFACE_IID(E, IID_IDispatch, IQnDOMException),
        PLAT_INTERFACE(E, ISupportErrorInfo),
#if DOMCOM_LEVEL1
        PLAT_INTERFACE_FUNC(IID_IMarshal, &E::marshaler),
        PLAT_INTERFACE(E, IObjectSafety),
#endif
        PLAT_INTERFACE_END,
    };
    return t;
}

#if DOMCOM_LEVEL1
HRESULT QnDOMExceptionObject::FinalConstruct() {
    return CoCreateFreeThreadedMarshaler(ControllingUnknown(), marshaler_.Put());
}

HRESULT QnDOMExceptionObject::marshaler(void* self, REFIID riid, void** ppv) {
    auto* e = static_cast<QnDOMExceptionObject*>(self);
    if (!e->marshaler_) return E_NOINTERFACE;
    return e->marshaler_->QueryInterface(riid, ppv);
}
#endif

const IID* const* QnDOMExceptionObject::ErrorInfoInterfaces() {
    static const IID* const l[] = {&IID_IQnDOMException, nullptr};
    return l;
}

HRESULT QnDOMExceptionObject::get_Number(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    // Without an error: 0 (a late-bound caller reads what it is given).
    *pVal = error_.IsError()
                ? static_cast<LONG>(0x80040000u | ((error_.WCode() + 0x200u) & 0xFFFFu))
                : 0;
    return S_OK;
}

HRESULT QnDOMExceptionObject::get_Description(BSTR* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    ObjectLock lock(this);
    return Guarded(CLSID_QnDOMException, [&] {
        *pVal = error_.IsError() ? ToBstrOrNull(error_.Description()) : nullptr;
        if (*pVal == nullptr) *pVal = SysAllocString(u"");
        if (*pVal == nullptr) throw ComError(E_OUTOFMEMORY);
        return S_OK;
    });
}

HRESULT QnDOMExceptionObject::get_Line(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = error_.GetLine();
    return S_OK;
}

HRESULT QnDOMExceptionObject::get_Column(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = error_.GetColumn();
    return S_OK;
}

HRESULT QnDOMExceptionObject::get_URI(BSTR* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    ObjectLock lock(this);
    return Guarded(CLSID_QnDOMException, [&] {
        *pVal = ToBstrOrNull(error_.GetURI());
        return S_OK;
    });
}

// ---------------------------------------------------------------- the DOM implementation

namespace {
// The implementation objects' wrappers (the library object has no slot of its own).
std::mutex g_implementationsMutex;
std::unordered_map<RAVAZ::CWynDOMImplementation*, WrapperBase*> g_implementations;
}  // namespace

const InterfaceEntry* QnDOMImplementation::Interfaces() {
    using I = QnDOMImplementation;
    static const InterfaceEntry t[] = {
        PLAT_INTERFACE(I, IQnDOMImplementation),
        DOMCOM_L1(PLAT_INTERFACE(I, IDOMImplementation))
            PLAT_INTERFACE_IID(I, IID_IDispatch, IQnDOMImplementation),
        PLAT_INTERFACE(I, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &I::marshaler),
        PLAT_INTERFACE(I, IObjectSafety),
        PLAT_INTERFACE(I, IQnInternalObject),
        PLAT_INTERFACE_END,
    };
    return t;
}

const IID* const* QnDOMImplementation::ErrorInfoInterfaces() {
    static const IID* const l[] = {&IID_IQnDOMImplementation,
                                   DOMCOM_L1(&IID_IDOMImplementation) nullptr};
    return l;
}

HRESULT QnDOMImplementation::marshaler(void* self, REFIID riid, void** ppv) {
    auto* m = static_cast<QnDOMImplementation*>(self);
    if (!m->marshaler_) return E_NOINTERFACE;
    return m->marshaler_->QueryInterface(riid, ppv);
}

HRESULT QnDOMImplementation::FinalConstruct() {
    aggregated_ = refs_.load() == 0;
    try {
        if (impl_.isNull()) impl_ = RAVAZ::DOMImplementation::CreateInstance();
        std::lock_guard guard(g_implementationsMutex);
        g_implementations[impl_.get()] = this;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const RAVAZ::CQnDOMException& e) {
        return e.WCode() == RAVAZ::kXmlErrNoMemory ? E_OUTOFMEMORY : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
    return CoCreateFreeThreadedMarshaler(ControllingUnknown(), marshaler_.Put());
}

void QnDOMImplementation::FinalRelease() {
    {
        std::lock_guard guard(g_implementationsMutex);
        auto it = g_implementations.find(impl_.get());
        if (it != g_implementations.end() && it->second == this) g_implementations.erase(it);
    }
    marshaler_.Reset();
    IQnDocument* drop = nullptr;
    {
        DocLock lock(this);
        impl_ = RAVAZ::DOMImplementation();
        drop = DetachLocked();
    }
    if (drop) drop->Release();
}

WrapperBase* WrapImplementation(const RAVAZ::DOMImplementation& impl, DocumentKeeper* keeper) {
    {
        std::lock_guard guard(g_implementationsMutex);
        auto it = g_implementations.find(impl.get());
        if (it != g_implementations.end() && it->second->TryAddRef()) return it->second;
    }
    WrapperBase* w = Wrapper<QnDOMImplementation>::MakeOrThrow(impl);
    w->Attach(keeper);
    w->Identity()->AddRef();
    return w;
}

HRESULT QnDOMImplementation::hasFeature(BSTR feature, BSTR version, VARIANT_BOOL* result) {
    if (result == nullptr) return E_POINTER;
    *result = kFalse;
    return Guarded(CLSID_QnDOMImplementation, [&] {
        *result = impl_->hasFeature(FromBstr(feature), FromBstr(version)) ? kTrue : kFalse;
        return S_OK;
    });
}

#if DOMCOM_LEVEL1
// Version 1 takes an internal subset too, and does not use it.
HRESULT QnDOMImplementation::createDocumentType(BSTR qualifiedName, BSTR publicId, BSTR systemId,
                                                BSTR, IQnDocumentType** result) {
#else
HRESULT QnDOMImplementation::createDocumentType(BSTR qualifiedName, BSTR publicId, BSTR systemId,
                                                IQnDocumentType** result) {
#endif
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    return Guarded(CLSID_QnDOMImplementation, [&] {
        Node n = impl_->createDocumentType(FromBstr(qualifiedName), FromBstr(publicId),
                                           FromBstr(systemId));
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnDocumentType, result);
    });
}

HRESULT QnDOMImplementation::createDocument(BSTR namespaceURI, BSTR qualifiedName, VARIANT doctype,
                                            IQnDocument** result) {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    ComPtr<IQnDocumentType> type;
    HRESULT hr = Guarded(CLSID_QnDOMImplementation, [&] {
        VariantToObject(doctype, IID_IQnDocumentType, type.PutVoid());
        return S_OK;
    });
    if (FAILED(hr)) return hr;
    WrapperBase* typeObject = nullptr;
    if (type && FAILED(hr = ResolveObject(type.Get(), &typeObject))) return hr;
    return Guarded(CLSID_QnDOMImplementation, [&] {
        std::unique_ptr<DocLock> lock;
        if (typeObject != nullptr)
            lock = std::make_unique<DocLock>(Keeper() != nullptr ? static_cast<WrapperBase*>(this)
                                                                 : typeObject);
        RAVAZ::DocumentTypeHandle typeNode;
        if (typeObject != nullptr)
            typeNode = RAVAZ::DocumentTypeHandle(
                static_cast<RAVAZ::CWynDocumentType*>(NodeOf(typeObject).get()));
        RAVAZ::DocumentHandle made =
            impl_->createDocument(FromBstr(namespaceURI), FromBstr(qualifiedName), typeNode);
        WrapperBase* d = DocumentWrapperOf(Node(made));
        if (typeObject != nullptr) {
            DocLock docLock(d);
            typeObject->Attach(d->Keeper());
        }
        return HandOut(d, IID_IQnDocument, result);
    });
}

}  // namespace domcom2
