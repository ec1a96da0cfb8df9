// What the classes share: the keeper, locks, errors, conversions and the
// wrap rule.
#include <unordered_map>

#include "document.h"
#include "nodes.h"

namespace domcom2 {

using RAVAZ::CVovidString;
using RAVAZ::Node;

// ---------------------------------------------------------------- wrapper base

HRESULT WrapperBase::GetObject(void** object) {
    if (object == nullptr) return E_POINTER;
    *object = this;
    return S_OK;
}

HRESULT WrapperBase::GetKind(LONG* kind) {
    if (kind == nullptr) return E_POINTER;
    *kind = kind_;
    return S_OK;
}

bool WrapperBase::TryAddRef() {
    if (aggregated_) {
        ControllingUnknown()->AddRef();
        return true;
    }
    ULONG n = refs_.load();
    while (n != 0)
        if (refs_.compare_exchange_weak(n, n + 1)) return true;
    return false;
}

void WrapperBase::Attach(DocumentKeeper* keeper) {
    DocumentKeeper* old = keeper_.load();
    if (old == keeper) return;
    if (old != nullptr) {
        IQnDocument* drop = DetachLocked();
        if (drop) drop->Release();
    }
    keeper_ = keeper;
    if (keeper == nullptr) return;
    if (++keeper->count == 2) {
        IQnDocument* doc = keeper->document.load()->AsDocument();
        doc->AddRef();
        IQnDocument* previous = keeper->strong;
        keeper->strong = doc;
        if (previous) previous->Release();
    }
}

IQnDocument* WrapperBase::DetachLocked() {
    DocumentKeeper* k = keeper_.exchange(nullptr);
    if (k == nullptr || k->count == 0) return nullptr;
    if (--k->count == 1) {
        IQnDocument* strong = k->strong;
        k->strong = nullptr;
        return strong;
    }
    return nullptr;
}

WrapperBase::~WrapperBase() {
#if DOMCOM_LEVEL1
    if (IUnknown* m = ftm_.load()) m->Release();
#endif
}

#if DOMCOM_LEVEL1
HRESULT WrapperBase::marshalerAnswer(REFIID riid, void** ppv) {
    IUnknown* m = ftm_.load();
    if (m == nullptr) {
        IUnknown* made = nullptr;
        const HRESULT hr = CoCreateFreeThreadedMarshaler(ControllingUnknown(), &made);
        if (FAILED(hr)) return hr;
        if (ftm_.compare_exchange_strong(m, made)) {
            m = made;
        } else {
            made->Release();  // another thread's came first
        }
    }
    return m->QueryInterface(riid, ppv);
}
#endif

std::recursive_mutex& WrapperBase::DocumentMutex() {
    if (kind_ == 9) return Mutex();
    DocumentKeeper* k = keeper_.load();
    DocumentObject* d = k ? k->document.load() : nullptr;
    return d ? d->Mutex() : Mutex();
}

DocLock::DocLock(WrapperBase* object) {
    for (;;) {
        std::recursive_mutex* m = &object->DocumentMutex();
        m->lock();
        if (m == &object->DocumentMutex()) {
            m_ = m;
            return;
        }
        m->unlock();
    }
}

// ---------------------------------------------------------------- errors

const CLSID& DocumentClass() {
    return CLSID_QnDocument;
}

const CLSID& WrapperBase::ErrorSource() const {
    if constexpr (kLevel1) {
        static const CLSID* const kNodeClasses[] = {&CLSID_QnElement,
                                                    &CLSID_QnAttr,
                                                    &CLSID_QnText,
                                                    &CLSID_QnCDATASection,
                                                    &CLSID_QnEntityReference,
                                                    &CLSID_QnEntity,
                                                    &CLSID_QnProcessingInstruction,
                                                    &CLSID_QnComment,
                                                    &CLSID_QnDocument,
                                                    &CLSID_QnDocumentType,
                                                    &CLSID_QnDocumentFragment,
                                                    &CLSID_QnNotation};
        if (kind_ >= 1 && kind_ <= 12) return *kNodeClasses[kind_ - 1];
        if (kind_ == kKindImplementation) return CLSID_QnDOMImplementation;
        if (kind_ == kKindNodeList) return CLSID_QnNodeList;
        return CLSID_QnNamedNodeMap;
    }
    return DocumentClass();
}

HRESULT ReportDomError(const CLSID& source, const RAVAZ::CQnDOMException& e) {
    const HRESULT hr = static_cast<HRESULT>(0x80040000u | ((e.WCode() + 0x200u) & 0xFFFFu));
    try {
        const CVovidString text = e.Description();
        std::u16string progId;
        LPOLESTR name = nullptr;
        if (SUCCEEDED(ProgIDFromCLSID(source, &name)) && name != nullptr) {
            progId = name;
            CoTaskMemFree(name);
        }
        return ReportError(IID_NULL, progId, std::u16string_view(text.getBuffer(), text.length()),
                           hr);
    } catch (...) {
        return hr;
    }
}

// ---------------------------------------------------------------- strings

CVovidString FromBstr(BSTR text) {
    if (text == nullptr) return CVovidString();
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, text);
}

BSTR ToBstr(const CVovidString& s) {
    BSTR b = SysAllocStringLen(s.getBuffer(), static_cast<UINT>(s.length()));
    if (b == nullptr) throw ComError(E_OUTOFMEMORY);
    return b;
}

BSTR ToBstrOrNull(const CVovidString& s) {
    // Version 1 never answers a null BSTR.
    if constexpr (kLevel1) return ToBstr(s);
    return s.isEmpty() ? nullptr : ToBstr(s);
}

void PutBstr(VARIANT* out, const CVovidString& s) {
    BSTR b = ToBstr(s);
    out->vt = VT_BSTR;
    out->bstrVal = b;
}

CVovidString VariantToVovidString(const VARIANT& value) {
    const VARIANT* v = &value;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) throw ComError(E_INVALIDARG);
        v = v->pvarVal;
    }
    if (v->vt == VT_BSTR) return FromBstr(v->bstrVal);
    if (v->vt == (VT_BYREF | VT_BSTR)) return FromBstr(v->pbstrVal ? *v->pbstrVal : nullptr);
    ComVariant text;
    ThrowIfFailed(VariantChangeType(&text, v, 0, VT_BSTR));
    return FromBstr(text.bstrVal);
}

void VariantToObject(const VARIANT& value, REFIID iid, void** out) {
    *out = nullptr;
    const VARIANT* v = &value;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) throw ComError(E_INVALIDARG);
        v = v->pvarVal;
    }
    if (v->vt == VT_EMPTY || v->vt == VT_NULL) return;
    ComVariant copy;
    ThrowIfFailed(VariantCopy(&copy, v));
    if (copy.vt != VT_DISPATCH) ThrowIfFailed(VariantChangeType(&copy, &copy, 0, VT_DISPATCH));
    if (copy.pdispVal == nullptr) return;
    ThrowIfFailed(copy.pdispVal->QueryInterface(iid, out));
}

ComPtr<IQnNode> VariantToNode(const VARIANT& value) {
    ComPtr<IQnNode> node;
    VariantToObject(value, IID_IQnNode, node.PutVoid());
    return node;
}

// ---------------------------------------------------------------- arguments

HRESULT ResolveObject(IUnknown* p, WrapperBase** object) {
    *object = nullptr;
    if (p == nullptr) return S_OK;
    IQnInternalObject* internal = nullptr;
    HRESULT hr = p->QueryInterface(IID_IQnInternalObject, reinterpret_cast<void**>(&internal));
    if (FAILED(hr)) return hr;
    void* raw = nullptr;
    hr = internal->GetObject(&raw);
    internal->Release();
    if (FAILED(hr)) return hr;
    *object = static_cast<WrapperBase*>(raw);
    return S_OK;
}

const Node& NodeOf(WrapperBase* object) {
    static const Node kNone;
    if (object == nullptr) return kNone;
    const LONG kind = object->Kind();
    if (kind < 1 || kind > 12) throw RAVAZ::CQnDOMException(0x1000);
    return static_cast<NodeData*>(object)->node_;
}

DocumentObject* DocumentObjectOf(WrapperBase* object) {
    if (object == nullptr) return nullptr;
    const LONG kind = object->Kind();
    if (kind < 1 || kind > 12) throw RAVAZ::CQnDOMException(0x1000);
    if (kind == 9) return static_cast<DocumentObject*>(static_cast<NodeData*>(object));
    DocumentKeeper* k = object->Keeper();
    return k ? k->document.load() : nullptr;
}

// ---------------------------------------------------------------- the wrap rule

DocumentKeeper* KeeperOfOwner(const Node& node) {
    RAVAZ::CWynDocument* owner = node->getOwnerDocumentP();
    if (owner == nullptr) return nullptr;
    auto* w = static_cast<WrapperBase*>(owner->getWrapper());
    return w ? w->Keeper() : nullptr;
}

WrapperBase* DocumentWrapperOf(const Node& documentNode) {
    if (auto* w = static_cast<WrapperBase*>(documentNode->getWrapper()); w && w->TryAddRef())
        return w;
    DocumentObject* d = CreateDocumentObject();
    d->AsDocument()->AddRef();
    try {
        d->Adopt(documentNode);
    } catch (...) {
        d->AsDocument()->Release();
        throw;
    }
    return d;
}

WrapperBase* WrapNode(const Node& node) {
    const unsigned short type = node->getNodeType();
    if (type < 1 || type > 12) throw RAVAZ::CQnDOMException(0x1000);
    if (type == RAVAZ::CWynNode::DOCUMENT_NODE) return DocumentWrapperOf(node);
    if (auto* w = static_cast<WrapperBase*>(node->getWrapper()); w && w->TryAddRef()) return w;
    WrapperBase* w = MakeNodeWrapper(type);
    static_cast<NodeData*>(w)->node_ = node;
    node->setWrapper(w);
    w->Attach(KeeperOfOwner(node));
    w->Identity()->AddRef();
    return w;
}

namespace {
// The wrap rule of a list or map: the wrapper its slot names while alive, else
// a new one entered in the slot and attached to the keeper.
template <class Handle>
WrapperBase* wrapContainer(const Handle& container, DocumentKeeper* keeper,
                           WrapperBase* (*make)(const Handle&)) {
    if (auto* w = static_cast<WrapperBase*>(container->getWrapper()); w && w->TryAddRef()) return w;
    WrapperBase* w = make(container);
    container->setWrapper(w);
    w->Attach(keeper);
    w->Identity()->AddRef();
    return w;
}
}  // namespace

WrapperBase* WrapList(const RAVAZ::NodeListHandle& list, DocumentKeeper* keeper) {
    return wrapContainer(list, keeper, &MakeListWrapper);
}

WrapperBase* WrapMap(const RAVAZ::NamedNodeMapHandle& map, DocumentKeeper* keeper) {
    return wrapContainer(map, keeper, &MakeMapWrapper);
}

WrapperBase* MakeEmptyList() {
    RAVAZ::NodeListHandle list(new RAVAZ::CNodeBaseObject());
    WrapperBase* w = MakeListWrapper(list);
    w->Identity()->AddRef();
    return w;
}

}  // namespace domcom2
