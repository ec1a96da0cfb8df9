// The members every node class shares (IQnNode), the child-list face of the
// six classes that are their own child list, and the one IDispatch those
// classes answer for both of their dual interfaces.
#pragma once

#include <type_traits>

#include "server.h"

// Rows and bases of the version-1 build only (its Level-1 family).
#if DOMCOM_LEVEL1
#define DOMCOM_L1(...) __VA_ARGS__,
#define DOMCOM_L1_BASE(...) , public __VA_ARGS__
#else
#define DOMCOM_L1(...)
#define DOMCOM_L1_BASE(...)
#endif

namespace domcom2 {

// The node kinds that are their own child list.
constexpr bool IsListKind(LONG kind) {
    return kind == 1 || kind == 2 || kind == 5 || kind == 6 || kind == 9 || kind == 11;
}

// Node members call the hooks of NodeData: the node, its lock.
class NodeData : public WrapperBase {
  public:
    using WrapperBase::WrapperBase;
    RAVAZ::Node node_;

    // The wrapper's end: slot cleared, handle dropped and keeper left under the
    // document's lock; the keeper's hold on the document given up after it.
    void FinalRelease();
    // The same, the object then kept by the document for its next node of
    // the kind when it can be (true: kept, not to be deleted by the caller).
    bool EndOrKeep();

  protected:
    // The children of a list kind.
    LONG ChildCount();
    RAVAZ::Node ChildAt(LONG index);
    HRESULT ChildItem(LONG index, IQnNode** item);
    HRESULT ChildEnum(IUnknown** out);
};

// Hands out the object result of a member (got with one reference as Q)
// as the interface iid of the caller's family. An object that does not
// answer it is released and the result stays null; the member's HRESULT is
// returned whatever the conversion gave.
template <class Q, class Out, class Call>
HRESULT Converted(Out** out, const IID& iid, Call&& call) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    Q* result = nullptr;
    const HRESULT hr = call(&result);
    if (result != nullptr) {
        if (FAILED(result->QueryInterface(iid, reinterpret_cast<void**>(out)))) *out = nullptr;
        result->Release();
    }
    return hr;
}

// GetTypeInfo of one of the dual interfaces of an object that has several:
// the type information of the interface it is called through.
template <class I, const IID* Iid>
class OwnTypeInfo : public I {
  public:
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        return GetTypeInfoOf(kTypeLib_VantrelXML, *Iid, info);
    }
};

// The one IDispatch of a class with two dual interfaces: its own (entry 2)
// and IQnNodeList (entry 1). Names are looked up in the list first; a
// DISPID found there or in the class interface is tagged with its entry in
// the high word. Each interface gives its own type information. The list
// members call the Derived class.
template <class Itf, const IID* ItfIid, class Derived>
class MultiDispatch : public OwnTypeInfo<Itf, ItfIid>,
                      public OwnTypeInfo<IQnNodeList, &IID_IQnNodeList> {
  public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        const IID* entries[2] = {&IID_IQnNodeList, ItfIid};
        HRESULT last = DISP_E_UNKNOWNNAME;
        for (int e = 0; e < 2; ++e) {
            const TypeDesc* type = FindType(kTypeLib_VantrelXML, *entries[e]);
            if (type == nullptr) continue;
            last = DispGetIDsOfNames(*type, names, count, ids);
            if (SUCCEEDED(last)) {
                if (count > 0) ids[0] |= static_cast<DISPID>((e + 1) << 16);
                return last;
            }
        }
        return last;
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excep, UINT* argErr) override {
        if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        int entry = 2;
        DISPID member = id;
        if (id <= 0) {
            entry = 1;
        } else if ((id >> 16) != 0) {
            entry = id >> 16;
            member = id & 0xFFFF;
            if (entry > 2) return DISP_E_MEMBERNOTFOUND;
        }
        const TypeDesc* type =
            FindType(kTypeLib_VantrelXML, entry == 1 ? IID_IQnNodeList : *ItfIid);
        if (type == nullptr) return E_UNEXPECTED;
        void* self = entry == 1 ? static_cast<void*>(static_cast<IQnNodeList*>(this))
                                : static_cast<void*>(static_cast<Itf*>(this));
        return DispInvoke(*type, self, member, flags, params, result, excep, argErr,
                          &MembersResolveArgument);
    }

    HRESULT item(LONG index, IQnNode** listItem) override {
        return static_cast<Derived*>(this)->ChildItem(index, listItem);
    }
    HRESULT get_length(LONG* length) override {
        if (length == nullptr) return E_POINTER;
        DocLock lock(static_cast<Derived*>(this));
        *length = static_cast<Derived*>(this)->ChildCount();
        return S_OK;
    }
    HRESULT get__NewEnum(IUnknown** ppUnk) override {
        return static_cast<Derived*>(this)->ChildEnum(ppUnk);
    }
};

#if DOMCOM_LEVEL1
// The document object has its own IObjectSafety.
struct NoSafety {};
}  // namespace domcom2
#include "level1.h"
namespace domcom2 {
#else
// Version 2 has one interface family.
template <LONG K, class Derived>
class Level1Face {};
#endif

// The 25 IQnNode members over the wrapped node, for class Kind whose own
// interface is Itf.
template <class Itf, const IID* ItfIid, LONG K, class Derived>
class NodeCore
    : public NodeData,
      public SupportErrorInfoTable<Derived>,
      public std::conditional_t<
          IsListKind(K), MultiDispatch<Itf, ItfIid, Derived>,
          DispatchImpl<Itf, &kTypeLib_VantrelXML, ItfIid, &MembersResolveArgument>>,
      public Level1Face<K, Derived>
      DOMCOM_L1_BASE(std::conditional_t<K == 9, NoSafety, ObjectSafetyImpl<Derived, true>>) {
  public:
    NodeCore() : NodeData(K) {}
    // Whether the document keeps this class's ended objects for its next nodes.
    static constexpr bool kReusable = IsReusableKind(K);
    IQnNode* OwnNodeInterface() override {
        if constexpr (K == 9) {
            return nullptr;
        } else {
            return aggregated_ ? nullptr : static_cast<Itf*>(this);
        }
    }
    using NodeData::ChildCount;
    using NodeData::ChildEnum;
    using NodeData::ChildItem;

    HRESULT get_nodeName(BSTR* nodeName) override {
        if (nodeName == nullptr) return E_POINTER;
        *nodeName = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            *nodeName = ToBstr(node_->getNodeName());
            return S_OK;
        });
    }
    HRESULT get_nodeValue(VARIANT* nodeValue) override {
        if (nodeValue == nullptr) return E_POINTER;
        // The out value stays VT_EMPTY until the string is stored: a failure leaves it so.
        VariantInit(nodeValue);
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        // A node without a value: a null BSTR in version 2, an empty one in 1.
        if (!(K == 2 || K == 3 || K == 4 || K == 7 || K == 8)) {
            if (!kLevel1) {
                nodeValue->vt = VT_BSTR;
                nodeValue->bstrVal = nullptr;
                return S_OK;
            }
            return Guarded(ErrorSource(), [&] {
                BSTR empty = ToBstr(RAVAZ::CVovidString());
                nodeValue->vt = VT_BSTR;
                nodeValue->bstrVal = empty;
                return S_OK;
            });
        }
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            BSTR value = ToBstr(node_->getNodeValue());
            nodeValue->vt = VT_BSTR;
            nodeValue->bstrVal = value;
            return S_OK;
        });
    }
    HRESULT put_nodeValue(VARIANT value) override {
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            RAVAZ::CVovidString text = VariantToVovidString(value);
            DocLock lock(this);
            node_->setNodeValue(text);
            return S_OK;
        });
    }
    HRESULT get_nodeType(EnumNodeType* nodeType) override {
        if (nodeType == nullptr) return E_POINTER;
        *nodeType = static_cast<EnumNodeType>(0);
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        *nodeType = static_cast<EnumNodeType>(K);
        return S_OK;
    }
    HRESULT get_parentNode(IQnNode** parentNode) override {
        if (parentNode == nullptr) return E_POINTER;
        *parentNode = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        if (K == 2 || K == 9 || K == 11) return S_OK;
        return nodeResult(parentNode, [&] { return node_->getParentNode_noVirtual(); });
    }
    HRESULT get_childNodes(IQnNodeList** childNodes) override {
        if (childNodes == nullptr) return E_POINTER;
        *childNodes = nullptr;
        return static_cast<Derived*>(this)->ChildList(childNodes);
    }
    HRESULT get_firstChild(IQnNode** firstChild) override {
        if (firstChild == nullptr) return E_POINTER;
        *firstChild = nullptr;
        if (!IsListKind(K)) return S_OK;
        return nodeResult(firstChild, [&] { return ChildAt(0); });
    }
    HRESULT get_lastChild(IQnNode** lastChild) override {
        if (lastChild == nullptr) return E_POINTER;
        *lastChild = nullptr;
        if (!IsListKind(K)) return S_OK;
        return nodeResult(lastChild, [&] { return ChildAt(ChildCount() - 1); });
    }
    HRESULT get_previousSibling(IQnNode** previousSibling) override {
        if (previousSibling == nullptr) return E_POINTER;
        *previousSibling = nullptr;
        return nodeResult(previousSibling, [&] { return node_->getPreviousSibling(); });
    }
    HRESULT get_nextSibling(IQnNode** nextSibling) override {
        if (nextSibling == nullptr) return E_POINTER;
        *nextSibling = nullptr;
        return nodeResult(nextSibling, [&] { return node_->getNextSibling(); });
    }
    HRESULT get_attributes(IQnNamedNodeMap** attributes) override {
        if (attributes == nullptr) return E_POINTER;
        *attributes = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        if (K != 1) return S_OK;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            RAVAZ::NamedNodeMapHandle map =
                static_cast<RAVAZ::CWynElement*>(node_.get())->getAttributes_noVirtual();
            if (map.isNull()) return S_OK;
            return HandOut(WrapMap(map, KeeperOfOwner(node_)), IID_IQnNamedNodeMap, attributes);
        });
    }
    HRESULT get_ownerDocument(IQnDocument** ownerDocument) override {
        if (ownerDocument == nullptr) return E_POINTER;
        *ownerDocument = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        if (K == 9) return S_OK;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            RAVAZ::CWynDocument* owner = node_->getOwnerDocumentP();
            if (owner == nullptr) return S_OK;
            return HandOut(DocumentWrapperOf(RAVAZ::Node(owner)), IID_IQnDocument, ownerDocument);
        });
    }
    HRESULT insertBefore(IQnNode* newChild, VARIANT refChild, IQnNode** insertedNode) override {
        return InsertBefore(newChild, refChild, insertedNode);
    }
    HRESULT replaceChild(IQnNode* newChild, IQnNode* oldChild, IQnNode** replacedNode) override {
        return ReplaceChild(newChild, oldChild, replacedNode);
    }
    HRESULT removeChild(IQnNode* oldChild, IQnNode** removedNode) override {
        return RemoveChild(oldChild, removedNode);
    }
    HRESULT appendChild(IQnNode* newChild, IQnNode** addedNode) override {
        return AppendChild(newChild, addedNode);
    }

    // The tree edits over node arguments of either interface family (any
    // object of this server; others fail with their QueryInterface answer).
    HRESULT InsertBefore(IUnknown* newChild, const VARIANT& refChild, IQnNode** insertedNode) {
        ComPtr<IQnNode> ref;
        HRESULT hr = Guarded(ErrorSource(), [&] {
            ref = VariantToNode(refChild);
            return S_OK;
        });
        if (FAILED(hr)) return hr;
        if (insertedNode == nullptr) return E_POINTER;
        *insertedNode = nullptr;
        WrapperBase* a = nullptr;
        WrapperBase* b = nullptr;
        if (FAILED(hr = ResolveObject(newChild, &a))) return hr;
        if (FAILED(hr = ResolveObject(ref.Get(), &b))) return hr;
        return nodeResult(insertedNode, [&] {
            RAVAZ::Node n = NodeOf(a);
            return node_->insertBefore(n, NodeOf(b));
        });
    }
    HRESULT ReplaceChild(IUnknown* newChild, IUnknown* oldChild, IQnNode** replacedNode) {
        if (replacedNode == nullptr) return E_POINTER;
        *replacedNode = nullptr;
        WrapperBase* a = nullptr;
        WrapperBase* b = nullptr;
        HRESULT hr = ResolveObject(newChild, &a);
        if (FAILED(hr) || FAILED(hr = ResolveObject(oldChild, &b))) return hr;
        return nodeResult(replacedNode, [&] {
            RAVAZ::Node n = NodeOf(a);
            RAVAZ::Node o = NodeOf(b);
            return node_->replaceChild(n, o);
        });
    }
    HRESULT RemoveChild(IUnknown* oldChild, IQnNode** removedNode) {
        if (removedNode == nullptr) return E_POINTER;
        *removedNode = nullptr;
        WrapperBase* a = nullptr;
        const HRESULT hr = ResolveObject(oldChild, &a);
        if (FAILED(hr)) return hr;
        return nodeResult(removedNode, [&] {
            RAVAZ::Node o = NodeOf(a);
            return node_->removeChild(o);
        });
    }
    HRESULT AppendChild(IUnknown* newChild, IQnNode** addedNode) {
        if (addedNode == nullptr) return E_POINTER;
        *addedNode = nullptr;
        WrapperBase* a = nullptr;
        const HRESULT hr = ResolveObject(newChild, &a);
        if (FAILED(hr)) return hr;
        return nodeResult(addedNode, [&] {
            RAVAZ::Node n = NodeOf(a);
            return node_->appendChild(n);
        });
    }
    HRESULT hasChildNodes(VARIANT_BOOL* hasChild) override {
        if (hasChild == nullptr) return E_POINTER;
        *hasChild = kFalse;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        if (!IsListKind(K)) return S_OK;
        DocLock lock(this);
        *hasChild = node_->getLength() > 0 ? kTrue : kFalse;
        return S_OK;
    }
    HRESULT cloneNode(VARIANT_BOOL deep, IQnNode** duplicateNode) override {
        if (duplicateNode == nullptr) return E_POINTER;
        *duplicateNode = nullptr;
        return nodeResult(duplicateNode, [&] { return node_->cloneNode(deep != 0); });
    }
    HRESULT normalize() override {
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            node_->normalize();
            return S_OK;
        });
    }
#if DOMCOM_LEVEL1
    HRESULT supports(BSTR feature, BSTR version, VARIANT_BOOL* isSupports) override {
#else
    HRESULT isSupported(BSTR feature, BSTR version, VARIANT_BOOL* isSupports) override {
#endif
        if (isSupports == nullptr) return E_POINTER;
        *isSupports = kFalse;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            *isSupports = node_->isSupported(FromBstr(feature), FromBstr(version)) ? kTrue : kFalse;
            return S_OK;
        });
    }
    HRESULT get_namespaceURI(BSTR* namespaceURI) override {
        if (namespaceURI == nullptr) return E_POINTER;
        *namespaceURI = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            *namespaceURI = ToBstr(node_->getNamespaceURI());
            return S_OK;
        });
    }
    HRESULT get_prefix(BSTR* prefix) override {
        if (prefix == nullptr) return E_POINTER;
        *prefix = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            *prefix = ToBstrOrNull(node_->getPrefix());
            return S_OK;
        });
    }
    HRESULT put_prefix(BSTR value) override {
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            node_->setPrefix(FromBstr(value));
            return S_OK;
        });
    }
    HRESULT get_localName(BSTR* localName) override {
        if (localName == nullptr) return E_POINTER;
        *localName = nullptr;
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            *localName = ToBstrOrNull(node_->getLocalName());
            return S_OK;
        });
    }
#if !DOMCOM_LEVEL1
    HRESULT hasAttributes(VARIANT_BOOL* hasAttribute) override {
        if (hasAttribute == nullptr) return E_POINTER;
        *hasAttribute = kFalse;
        if (K != 1) return S_OK;
        DocLock lock(this);
        *hasAttribute = node_->hasAttributes() ? kTrue : kFalse;
        return S_OK;
    }
#endif

    // childNodes by kind: the object itself, or the keeper's empty list.
    HRESULT ChildList(IQnNodeList** out) {
        if constexpr (IsListKind(K)) {
            *out = static_cast<IQnNodeList*>(this);
            (*out)->AddRef();
            return S_OK;
        } else {
            return Guarded(ErrorSource(), [&] {
                DocLock lock(this);
                DocumentKeeper* k = Keeper();
                if (k != nullptr && k->emptyList != nullptr) {
                    *out = k->emptyList;
                    (*out)->AddRef();
                    return S_OK;
                }
                return HandOut(MakeEmptyList(), IID_IQnNodeList, out);
            });
        }
    }

  protected:
    // Version 1's document answers its node members with E_PENDING, and no
    // error information, while a load or save of it runs; childNodes,
    // normalize and supports still answer. Other objects, and version 2,
    // never check.
    HRESULT PendingCheck() {
        if constexpr (kLevel1 && K == 9) {
            DocLock lock(this);
            if (static_cast<Derived*>(this)->Events().Busy()) return kE_PENDING;
        }
        return S_OK;
    }

    // Runs get (a library call giving a node) under the lock and the error
    // frame and hands out the node's wrapper.
    template <class Get>
    HRESULT nodeResult(IQnNode** out, Get&& get) {
        if (HRESULT busy = PendingCheck(); FAILED(busy)) return busy;
        return Guarded(ErrorSource(), [&] {
            DocLock lock(this);
            RAVAZ::Node n = get();
            if (n.isNull()) return S_OK;
            return HandOut(WrapNode(n), IID_IQnNode, out);
        });
    }
};

}  // namespace domcom2
