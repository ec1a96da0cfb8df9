// The document object.
#include "document.h"

#include <memory>

#include "filesystem.h"

namespace domcom2 {

using RAVAZ::CVovidString;
using RAVAZ::CWynDOMManager;
using RAVAZ::Node;

// The table ends at PLAT_INTERFACE_END, so new entries must go before it. The IID entries answer a
// base interface through one chosen derived interface: IQnNode and IDispatch are reached through
// IQnDocument, or through IQnDocumentEx in the version 2 build. Naming the path matters where an
// object inherits the same base along several routes. IMarshal has no interface of its own here
// and is answered by the marshaler callback.
const InterfaceEntry* DocumentObject::Interfaces() {
    using D = DocumentObject;
    static const InterfaceEntry t[] = {
#if DOMCOM_LEVEL1
        PLAT_INTERFACE(D, IQnDocument),
        PLAT_INTERFACE(D, IDocument),
        PLAT_INTERFACE_IID(D, IID_IQnNode, IQnDocument),
        PLAT_INTERFACE_IID(D, IID_INode, IDocument),
        PLAT_INTERFACE_IID(D, IID_IDispatch, IQnDocument),
        PLAT_INTERFACE(D, IQnNodeList),
        PLAT_INTERFACE(D, INodeList),
#else
        PLAT_INTERFACE(D, IQnDocumentEx),
        PLAT_INTERFACE_IID(D, IID_IQnDocument, IQnDocumentEx),
        PLAT_INTERFACE_IID(D, IID_IQnNode, IQnDocumentEx),
        PLAT_INTERFACE_IID(D, IID_IDispatch, IQnDocumentEx),
        PLAT_INTERFACE(D, IQnNodeList),
#endif
        PLAT_INTERFACE(D, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &D::marshaler),
        PLAT_INTERFACE(D, IObjectSafety),
        PLAT_INTERFACE(D, IConnectionPointContainer),
        PLAT_INTERFACE_IID(D, IID_IProvideClassInfo, IProvideClassInfo2),
        PLAT_INTERFACE(D, IProvideClassInfo2),
        PLAT_INTERFACE(D, IQnInternalObject),
        PLAT_INTERFACE_END,
    };
    return t;
}

// The list carries no count, so the closing nullptr is what stops a reader. It names the document,
// node and list interfaces of the build and leaves out plumbing such as IObjectSafety.
const IID* const* DocumentObject::ErrorInfoInterfaces() {
#if DOMCOM_LEVEL1
    static const IID* const l[] = {&IID_IQnDocument, &IID_IQnNode, &IID_IQnNodeList,
                                   &IID_IDocument,   &IID_INode,   &IID_INodeList,
                                   nullptr};
#else
    static const IID* const l[] = {&IID_IQnDocument, &IID_IQnNode, &IID_IQnDocumentEx,
                                   &IID_IQnNodeList, nullptr};
#endif
    return l;
}

const IID* const* DocumentObject::SourceInterfaces() {
    static const IID* const l[] = {&DIID__IDocumentEvents, nullptr};
    return l;
}

// Table callback for IMarshal. self arrives untyped and must be exactly a DocumentObject pointer,
// since a cast from void pointer adjusts nothing. Until the last step of FinalConstruct has run,
// and again after FinalRelease has reset the member, the answer is E_NOINTERFACE.
HRESULT DocumentObject::marshaler(void* self, REFIID riid, void** ppv) {
    auto* d = static_cast<DocumentObject*>(self);
    if (!d->marshaler_) return E_NOINTERFACE;
    return d->marshaler_->QueryInterface(riid, ppv);
}

HRESULT DocumentObject::FinalConstruct() {
    // The count is sampled before the later steps, which pass this object around and could change
    // it. Zero at this point is recorded as aggregation.
    aggregated_ = refs_.load() == 0;
    try {
        manager_.CreateInstance();
        node_ = CWynDOMManager::CreateDocument();
        // The node keeps a plain WrapperBase pointer back to this object. releaseTree compares
        // against the same cast, so both places must convert the same way.
        node_->setWrapper(static_cast<WrapperBase*>(this));
        // The unique_ptr owns the record until release() below, so an exception while the empty
        // list is made frees it and leaves keeper_ untouched. The reference in emptyList belongs
        // to the record, and FinalRelease gives it back. The starting count of 1 is this object's
        // own hold.
        auto keeper = std::make_unique<DocumentKeeper>();
        keeper->document = this;
        IQnNodeList* empty = nullptr;
        HandOut(MakeEmptyList(), IID_IQnNodeList, &empty);
        keeper->emptyList = empty;
        keeper->count = 1;
        keeper_ = keeper.release();
    } catch (const ComError& e) {
        // Version 1 reports any failure of the making as E_FAIL.
        return kLevel1 ? E_FAIL : e.Error();
    } catch (const std::bad_alloc&) {
        return kLevel1 ? E_FAIL : E_OUTOFMEMORY;
    } catch (const RAVAZ::CQnDOMException& e) {
        // The || binds tighter than the ?:, so version 1 gives E_FAIL for every code, while
        // version 2 gives E_OUTOFMEMORY for kXmlErrNoMemory alone and E_FAIL for the rest.
        return kLevel1 || e.WCode() != RAVAZ::kXmlErrNoMemory ? E_FAIL : E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    // The marshaler is created on the controlling unknown so that it shares the object's COM
    // identity. With it, threads of other apartments in the process call the object directly,
    // without a proxy, which is why the methods take DocLock themselves.
    return CoCreateFreeThreadedMarshaler(ControllingUnknown(), marshaler_.Put());
}

// Calling this twice is harmless, because the first call leaves node_ null. Adopt relies on it to
// drop the old tree, and FinalRelease to drop the last one.
void DocumentObject::releaseTree() {
    if (node_.isNull()) return;
    // The back pointer is cleared only while it still names this object. A tree that another
    // object has taken over already points there, and clearing it would cut that link.
    if (node_->getWrapper() == static_cast<WrapperBase*>(this)) node_->setWrapper(nullptr);
    RAVAZ::DocumentHandle doc = Document();
    try {
        RAVAZ::CDOMManager::ReleaseDocument(doc);
    } catch (...) {
        // The tree goes with its last handle in any case.
    }
    node_ = Node();
}

// Events and tree are taken down under the lock, and the lock is given up before the marshaler and
// the keeper record go.
void DocumentObject::FinalRelease() {
    {
        DocLock lock(Mutex());
        events_.Clear();
        releaseTree();
    }
    marshaler_.Reset();
    // The exchange empties the member first, so this object gives up its hold once. With a count
    // of 3 it drops to 2 and the record lives on for the other holders; with a count of 1 it
    // reaches 0 and is dismantled here: EndDormant while the record is still whole, then the list
    // reference, then the memory.
    DocumentKeeper* keeper = keeper_.exchange(nullptr);
    if (keeper != nullptr && --keeper->count == 0) {
        EndDormant(keeper);
        if (keeper->emptyList) keeper->emptyList->Release();
        delete keeper;
    }
}

// The node must not be null, since it is dereferenced after the assignment. It must not be a
// reference to this object's own node_ either, because releaseTree empties that before the
// parameter is read.
void DocumentObject::Adopt(const Node& documentNode) {
    DocLock lock(Mutex());
    releaseTree();
    node_ = documentNode;
    node_->setWrapper(static_cast<WrapperBase*>(this));
}

// Tree and keeper record travel together, so whoever holds a record stays with its tree. If A has
// tree T1 and record R1, and B has T2 and R2, then A ends with T2 and R2, R2 names A, and the
// wrapper pointer of T2 is A. No lock is taken here, so callers must keep other threads off both
// objects.
void DocumentObject::SwapTrees(DocumentObject& other) {
    std::swap(node_, other.node_);
    DocumentKeeper* mine = keeper_.load();
    DocumentKeeper* theirs = other.keeper_.load();
    keeper_ = theirs;
    other.keeper_ = mine;
    // Each record now names the other object, with the hold a shared record keeps.
    auto rename = [](DocumentKeeper* k, DocumentObject* to) {
        k->document = to;
        if (k->strong != nullptr) {
            // The new reference is taken and stored before the old one is released, because that
            // Release may be the last and run teardown code. The record then never holds a pointer
            // it has no reference for.
            IQnDocument* old = k->strong;
            to->AsDocument()->AddRef();
            k->strong = to->AsDocument();
            old->Release();
        }
    };
    if (mine) rename(mine, &other);
    if (theirs) rename(theirs, this);
    // Either object may be without a tree, hence the null tests. Without this step each tree would
    // still lead to its former owner.
    if (!node_.isNull()) node_->setWrapper(static_cast<WrapperBase*>(this));
    if (!other.node_.isNull()) other.node_->setWrapper(static_cast<WrapperBase*>(&other));
}

// Removing the children is not enough: the declaration, DTD and content type values are kept on
// the document itself and would show through in whatever is put in next. No lock is taken here.
void DocumentObject::EmptyDocument() {
    RAVAZ::DocumentHandle doc = Document();
    CVovidString none;
    CWynDOMManager::SetXmlSystemId(doc, none);
    CWynDOMManager::SetXmlVersion(doc, none);
    CWynDOMManager::SetXmlEncoding(doc, none);
    CWynDOMManager::SetXmlStandaloneDecl(doc, none);
    CWynDOMManager::SetDtdPublicId(doc, none);
    CWynDOMManager::SetDtdSystemId(doc, none);
    CWynDOMManager::SetContentType(doc, none);
    CWynDOMManager::SetHasInternalDtd(doc, false);
    // The first child is fetched again on each pass, since a removed node can no longer lead to
    // its next sibling.
    for (Node child = doc->getFirstChild(); !child.isNull(); child = doc->getFirstChild())
        doc->removeChild(child);
}

// ---------------------------------------------------------------- members

template <class Make>
HRESULT DocumentObject::created(IUnknown** out, const IID& iid, Make&& make) {
    // Shared path of the getters and factories that yield one node. make runs under the lock and
    // after the busy test, so it may touch the tree freely. The out pointer was cleared by the
    // caller.
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        Node n = make();
        // No node is a success with a null result, as when the document has no doctype.
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), iid, out);
    });
}

// This expands to two statements and can return from the enclosing function, so use it on its own
// line, never as the body of an unbraced if. It comes before Guarded, so a null out pointer is
// answered with a plain E_POINTER.
#define DOMCOM2_OUT(p)                    \
    if ((p) == nullptr) return E_POINTER; \
    *(p) = nullptr

HRESULT DocumentObject::get_doctype(IQnDocumentType** doctype) {
    DOMCOM2_OUT(doctype);
    // The cast only lets one helper serve all interface types. The IID has to match the real type
    // of the out parameter, because the compiler can no longer check it.
    return created(reinterpret_cast<IUnknown**>(doctype), IID_IQnDocumentType,
                   [&] { return Node(Document()->getDoctype()); });
}

HRESULT DocumentObject::get_implementation(IQnDOMImplementation** implementation) {
    DOMCOM2_OUT(implementation);
    // An implementation is not a Node, so created cannot serve here. The wrapper is given the
    // keeper record instead.
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        RAVAZ::DOMImplementation impl = Document()->getImplementation();
        if (impl.isNull()) return S_OK;
        return HandOut(WrapImplementation(impl, Keeper()), IID_IQnDOMImplementation,
                       implementation);
    });
}

HRESULT DocumentObject::get_documentElement(IQnElement** documentElement) {
    DOMCOM2_OUT(documentElement);
    return created(reinterpret_cast<IUnknown**>(documentElement), IID_IQnElement,
                   [&] { return Node(Document()->getDocumentElement()); });
}

HRESULT DocumentObject::createElement(BSTR tagName, IQnElement** newElement) {
    DOMCOM2_OUT(newElement);
    return created(reinterpret_cast<IUnknown**>(newElement), IID_IQnElement,
                   [&] { return Node(Document()->createElement(FromBstr(tagName))); });
}

HRESULT DocumentObject::createDocumentFragment(IQnDocumentFragment** newDocumentFragment) {
    DOMCOM2_OUT(newDocumentFragment);
    return created(reinterpret_cast<IUnknown**>(newDocumentFragment), IID_IQnDocumentFragment,
                   [&] { return Node(Document()->createDocumentFragment()); });
}

HRESULT DocumentObject::createTextNode(BSTR data, IQnText** newText) {
    DOMCOM2_OUT(newText);
    return created(reinterpret_cast<IUnknown**>(newText), IID_IQnText,
                   [&] { return Node(Document()->createTextNode(FromBstr(data))); });
}

HRESULT DocumentObject::createComment(BSTR data, IQnComment** newComment) {
    DOMCOM2_OUT(newComment);
    return created(reinterpret_cast<IUnknown**>(newComment), IID_IQnComment,
                   [&] { return Node(Document()->createComment(FromBstr(data))); });
}

HRESULT DocumentObject::createCDATASection(BSTR data, IQnCDATASection** newCDATASection) {
    DOMCOM2_OUT(newCDATASection);
    return created(reinterpret_cast<IUnknown**>(newCDATASection), IID_IQnCDATASection,
                   [&] { return Node(Document()->createCDATASection(FromBstr(data))); });
}

HRESULT DocumentObject::createProcessingInstruction(
    BSTR target, BSTR data, IQnProcessingInstruction** newProcessingInstruction) {
    DOMCOM2_OUT(newProcessingInstruction);
    return created(
        reinterpret_cast<IUnknown**>(newProcessingInstruction), IID_IQnProcessingInstruction, [&] {
            return Node(Document()->createProcessingInstruction(FromBstr(target), FromBstr(data)));
        });
}

HRESULT DocumentObject::createAttribute(BSTR name, IQnAttr** newAttr) {
    DOMCOM2_OUT(newAttr);
    return created(reinterpret_cast<IUnknown**>(newAttr), IID_IQnAttr,
                   [&] { return Node(Document()->createAttribute(FromBstr(name))); });
}

HRESULT DocumentObject::createEntityReference(BSTR name, IQnEntityReference** newEntityReference) {
    DOMCOM2_OUT(newEntityReference);
    return created(reinterpret_cast<IUnknown**>(newEntityReference), IID_IQnEntityReference,
                   [&] { return Node(Document()->createEntityReference(FromBstr(name))); });
}

HRESULT DocumentObject::createElementNS(BSTR namespaceURI, BSTR qualifiedName,
                                        IQnElement** newElement) {
    DOMCOM2_OUT(newElement);
    return created(reinterpret_cast<IUnknown**>(newElement), IID_IQnElement, [&] {
        return Node(Document()->createElementNS(FromBstr(namespaceURI), FromBstr(qualifiedName)));
    });
}

HRESULT DocumentObject::createAttributeNS(BSTR namespaceURI, BSTR qualifiedName,
                                          IQnAttr** newAttr) {
    DOMCOM2_OUT(newAttr);
    return created(reinterpret_cast<IUnknown**>(newAttr), IID_IQnAttr, [&] {
        return Node(Document()->createAttributeNS(FromBstr(namespaceURI), FromBstr(qualifiedName)));
    });
}

template <class Search>
HRESULT DocumentObject::searchResult(IQnNodeList** out, bool checkBusy, Search&& search) {
    // List counterpart of created. checkBusy lets a caller choose whether a busy document answers
    // kE_PENDING or is searched anyway.
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (checkBusy && events_.Busy()) return kE_PENDING;
        RAVAZ::NodeListHandle list = search();
        if (list.isNull()) return S_OK;
        return HandOut(WrapList(list, Keeper()), IID_IQnNodeList, out);
    });
}

HRESULT DocumentObject::getElementsByTagName(BSTR tagName, IQnNodeList** resultList) {
    DOMCOM2_OUT(resultList);
    return searchResult(resultList, true,
                        [&] { return Document()->getElementsByTagName(FromBstr(tagName)); });
}

HRESULT DocumentObject::getElementsByTagNameNS(BSTR namespaceURI, BSTR localName,
                                               IQnNodeList** newNodeList) {
    DOMCOM2_OUT(newNodeList);
    // The false means this search also runs while events_ is busy, unlike getElementsByTagName.
    return searchResult(newNodeList, false, [&] {
        return Document()->getElementsByTagNameNS(FromBstr(namespaceURI), FromBstr(localName));
    });
}

HRESULT DocumentObject::getElementById(BSTR elementId, IQnElement** matchingElement) {
    DOMCOM2_OUT(matchingElement);
    // Written out rather than sent through created, which would refuse with kE_PENDING while
    // events_ is busy. An unknown id gives S_OK and a null element.
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        Node n(Document()->getElementById(FromBstr(elementId)));
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnElement, matchingElement);
    });
}

HRESULT DocumentObject::importNode(IQnNode* importedNode, VARIANT_BOOL deep,
                                   IQnNode** belongedNode) {
    DOMCOM2_OUT(belongedNode);
    WrapperBase* source = nullptr;
    // The source is resolved before any lock is taken, since it decides which second document has
    // to be locked.
    const HRESULT hr = ResolveObject(importedNode, &source);
    if (FAILED(hr)) return hr;
    return Guarded(DocumentClass(), [&] {
        // The source's document is locked first, then this one, one at a time
        // in a fixed order of the two locks so that two imports the other way
        // round cannot wait for each other.
        DocumentObject* other = DocumentObjectOf(source);
        std::recursive_mutex* a = &Mutex();
        // The second lock is needed only for a different document. A source without a document, or
        // from this one, leaves b null.
        std::recursive_mutex* b = other != nullptr && other != this ? &other->Mutex() : nullptr;
        std::unique_lock<std::recursive_mutex> first, second;
        if (b == nullptr) {
            first = std::unique_lock(*a);
        } else {
            // std::lock takes both mutexes without deadlock whatever order other threads use.
            // adopt_lock then hands over the locks already held; without it each recursive mutex
            // would be locked twice and unlocked once, and stay held after the return.
            std::lock(*a, *b);
            first = std::unique_lock(*a, std::adopt_lock);
            second = std::unique_lock(*b, std::adopt_lock);
        }
        // Only the target's busy state counts; the source document is not asked.
        if (events_.Busy()) return kE_PENDING;
        Node copy = Document()->importNode(NodeOf(source), deep != 0);
        if (copy.isNull()) return S_OK;
        return HandOut(WrapNode(copy), IID_IQnNode, belongedNode);
    });
}

#if !DOMCOM_LEVEL1
// The declaration properties and renameNode of version 2.

HRESULT DocumentObject::renameNode(IQnNode* pNode, BSTR namespaceURI, BSTR name, IQnNode** pVal) {
    DOMCOM2_OUT(pVal);
    if (pNode == nullptr) return E_POINTER;
    return Guarded(DocumentClass(), [&] {
        // Two tests must pass: the object offers IQnElement, and it resolves to a wrapper of kind
        // 1. Failures are thrown rather than returned, so that Guarded reports them like errors
        // from the DOM itself.
        ComPtr<IQnElement> asElement;
        if (FAILED(pNode->QueryInterface(IID_IQnElement, asElement.PutVoid())))
            throw RAVAZ::CQnDOMException(RAVAZ::NOT_SUPPORTED_ERR);
        WrapperBase* object = nullptr;
        if (FAILED(ResolveObject(pNode, &object)) || object->Kind() != 1)
            throw RAVAZ::CQnDOMException(RAVAZ::NOT_SUPPORTED_ERR);
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        Node n = NodeOf(object);
        Document()->renameNode(n, FromBstr(namespaceURI), FromBstr(name));
        // The caller gets back the same COM object it passed in, so the out pointer needs a
        // reference of its own.
        pNode->AddRef();
        *pVal = pNode;
        return S_OK;
    });
}

// Shared by the string properties of version 2, which differ only in the static accessor passed as
// get. The caller owns the returned BSTR.
HRESULT DocumentObject::declGet(BSTR* out, CVovidString (*get)(RAVAZ::DocumentHandle&)) {
    DOMCOM2_OUT(out);
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        RAVAZ::DocumentHandle doc = Document();
        *out = ToBstrOrNull(get(doc));
        return S_OK;
    });
}

HRESULT DocumentObject::declPut(BSTR value, void (*set)(RAVAZ::DocumentHandle&, CVovidString&)) {
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        RAVAZ::DocumentHandle doc = Document();
        // The setters take a non-const reference, so the converted text needs a named variable; a
        // temporary would not bind.
        CVovidString text = FromBstr(value);
        set(doc, text);
        return S_OK;
    });
}

HRESULT DocumentObject::get_encoding(BSTR* encoding) {
    return declGet(encoding, &CWynDOMManager::GetXmlEncoding);
}
HRESULT DocumentObject::put_encoding(BSTR value) {
    return declPut(value, &CWynDOMManager::SetXmlEncoding);
}
HRESULT DocumentObject::get_version(BSTR* version) {
    return declGet(version, &CWynDOMManager::GetXmlVersion);
}
HRESULT DocumentObject::put_version(BSTR value) {
    return declPut(value, &CWynDOMManager::SetXmlVersion);
}
// The document URI is stored as the XML system id, so EmptyDocument clears it too.
HRESULT DocumentObject::get_documentURI(BSTR* documentURI) {
    return declGet(documentURI, &CWynDOMManager::GetXmlSystemId);
}
HRESULT DocumentObject::put_documentURI(BSTR value) {
    return declPut(value, &CWynDOMManager::SetXmlSystemId);
}

HRESULT DocumentObject::get_standalone(VARIANT_BOOL* standalone) {
    // DOMCOM2_OUT does not fit here because it stores nullptr; the failure value of this property
    // is kFalse.
    if (standalone == nullptr) return E_POINTER;
    *standalone = kFalse;
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        RAVAZ::DocumentHandle doc = Document();
        *standalone = CWynDOMManager::GetXmlStandaloneDecl(doc) == u"yes" ? kTrue : kFalse;
        return S_OK;
    });
}

HRESULT DocumentObject::put_standalone(VARIANT_BOOL value) {
    return Guarded(DocumentClass(), [&] {
        DocLock lock(Mutex());
        if (events_.Busy()) return kE_PENDING;
        RAVAZ::DocumentHandle doc = Document();
        // Any nonzero value counts as true, not just VARIANT_TRUE. Passing false writes an
        // explicit "no" and does not remove the declaration, yet get_standalone reads both as
        // false, since it accepts only "yes".
        CVovidString text = RAVAZ::g_ustr[value != 0 ? RAVAZ::VovidStringConstValues::kYes
                                                     : RAVAZ::VovidStringConstValues::kNo];
        CWynDOMManager::SetXmlStandaloneDecl(doc, text);
        return S_OK;
    });
}

#endif

// ---------------------------------------------------------------- creation

DocumentObject* CreateDocumentObject() {
    // There is no try block here, so an exception from the making goes on to the caller, which
    // must turn it into an HRESULT before it reaches a COM client.
    return Wrapper<DocumentObject>::MakeOrThrow();
}

}  // namespace domcom2
