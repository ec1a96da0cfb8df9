// What the classes share: the keeper, locks, errors, conversions and the
// wrap rule.
#include <thread>
#include <unordered_map>

#include "document.h"
#include "nodes.h"

namespace domcom2 {

using RAVAZ::CVovidString;
using RAVAZ::Node;

// ---------------------------------------------------------------- wrapper base

HRESULT WrapperBase::GetObject(void** object) {
    // Hands out the object's own address without adding a reference. The caller's interface
    // pointer must therefore keep the object alive for as long as the answer is used, as
    // ResolveObject's callers have to do.
    if (object == nullptr) return E_POINTER;
    *object = this;
    return S_OK;
}

HRESULT WrapperBase::GetKind(LONG* kind) {
    if (kind == nullptr) return E_POINTER;
    *kind = kind_;
    return S_OK;
}

// Adds a reference only while the object still lives, and tells whether it did. The wrap functions
// reach objects through a plain pointer held by the node, so they may meet one whose count is
// already zero; they then go on to another wrapper.
bool WrapperBase::TryAddRef() {
    // The outer object owns the count of an aggregated one, so there is no count of its own to
    // test.
    if (aggregated_) {
        ControllingUnknown()->AddRef();
        return true;
    }
    ULONG n = refs_.load();
    // A failed exchange loads the current count into n. If the last reference goes between the
    // load and the exchange, n turns from 1 to 0 and the loop ends with false.
    while (n != 0)
        if (refs_.compare_exchange_weak(n, n + 1)) return true;
    return false;
}

// Moves the wrapper to another keeper, or to none when given null. The keeper holds a reference on
// its document only from the second attached object on, so a single attached object does not make
// the keeper hold the document.
void WrapperBase::Attach(DocumentKeeper* keeper) {
    DocumentKeeper* old = keeper_.load();
    // Attaching twice to the same keeper must not count twice.
    if (old == keeper) return;
    if (old != nullptr) {
        IQnDocument* drop = DetachLocked();
        if (drop) drop->Release();
    }
    // Read again under the document's lock by whoever uses it (DocLock).
    keeper_.store(keeper, std::memory_order_release);
    if (keeper == nullptr) return;
    if (++keeper->count == 2) {
        IQnDocument* doc = keeper->document.load()->AsDocument();
        doc->AddRef();
        IQnDocument* previous = keeper->strong;
        keeper->strong = doc;
        if (previous) previous->Release();
    }
}

// Takes the wrapper off its keeper and returns the document reference the keeper gives up, which
// the caller must release. A count going from 3 to 2 returns null; from 2 to 1 it returns the
// strong reference. The exchange lets each attachment be counted off only once.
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
// Makes the free-threaded marshaler on the first request and answers from it afterwards. No lock
// is held, so two threads may each make one; the exchange lets one win, and the loser's is
// released.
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
    // After a lost exchange m already holds the winner's marshaler, because
    // compare_exchange_strong stores the value it found there.
    return m->QueryInterface(riid, ppv);
}
#endif

// A document (kind 9) locks its own mutex, other objects that of the document their keeper names.
// Without a keeper or a document the object falls back on its own.
std::recursive_mutex& WrapperBase::DocumentMutex() {
    if (kind_ == 9) return Mutex();
    DocumentKeeper* k = keeper_.load();
    DocumentObject* d = k ? k->document.load() : nullptr;
    return d ? d->Mutex() : Mutex();
}

// The object can move to another document while this thread waits, so the mutex is asked for again
// once it is held. If the answer differs, the lock is let go and the loop starts over.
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

// ---------------------------------------------------------------- object memory

namespace {
// Blocks up to kPoolLargest bytes, by size in steps of kPoolStep, at most
// kPoolDepth of each size. Under the address sanitizer every block goes back
// to the heap at once, so that a use after the end is still caught.
constexpr std::size_t kPoolStep = 16;
constexpr std::size_t kPoolLargest = 1024;
constexpr unsigned kPoolDepth = 256;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// A free block carries the list's link in its own first bytes, so the pool needs no memory of its
// own. The smallest block, 16 bytes, has room for it.
struct FreeBlock {
    FreeBlock* next;
};

struct WrapperPool {
    SpinLock mutex;
    FreeBlock* heads[kPoolLargest / kPoolStep] = {};
    unsigned counts[kPoolLargest / kPoolStep] = {};

    ~WrapperPool();
};

// Initialised at compile time, so it is ready before any static constructor runs.
constinit WrapperPool g_pool;
// Set once the pool has ended (the module's end): blocks go to the heap.
std::atomic<bool> g_poolEnded{false};

WrapperPool::~WrapperPool() {
    g_poolEnded = true;
    std::lock_guard<SpinLock> hold(mutex);
    for (FreeBlock*& head : heads) {
        while (head != nullptr) {
            FreeBlock* block = head;
            head = head->next;
            ::operator delete(block);
        }
    }
}

// The pool row of a block size; rows past the last are not pooled.
std::size_t PoolRow(std::size_t size) {
    // Rounds up to a row counted from zero: sizes 1 to 16 give row 0, 17 gives row 1, 1024 gives
    // row 63. Size 0 wraps round to the largest value, hence the separate size test in both
    // callers.
    return (size + kPoolStep - 1) / kPoolStep - 1;
}
}  // namespace

void* TakeWrapperBlock(std::size_t size) noexcept {
    const std::size_t row = PoolRow(size);
    if (kPooled && size > 0 && row < std::size(g_pool.heads) && !g_poolEnded) {
        std::lock_guard<SpinLock> hold(g_pool.mutex);
        if (FreeBlock* block = g_pool.heads[row]) {
            g_pool.heads[row] = block->next;
            --g_pool.counts[row];
            return block;
        }
    }
    // Allocates the full size of the row, not the size asked for, so that the block can later
    // serve any size of that row: 20 bytes take 32. The answer is null when memory runs out.
    return ::operator new((PoolRow(size) + 1) * kPoolStep, std::nothrow);
}

// The size must fall in the same row as the one the block was taken with, or a later taker would
// get a block too small for it.
void GiveWrapperBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t row = PoolRow(size);
    if (kPooled && size > 0 && row < std::size(g_pool.heads) && !g_poolEnded) {
        std::lock_guard<SpinLock> hold(g_pool.mutex);
        if (g_pool.counts[row] < kPoolDepth) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = g_pool.heads[row];
            g_pool.heads[row] = free;
            ++g_pool.counts[row];
            return;
        }
    }
    ::operator delete(block);
}

// ---------------------------------------------------------------- errors

const CLSID& DocumentClass() {
    return CLSID_QnDocument;
}

// In a level 1 build the source is the class of the object's own kind, and kinds without a case
// here answer as the named node map. Otherwise the document class stands for all objects.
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
        // The table follows the DOM node type numbers, which start at 1.
        if (kind_ >= 1 && kind_ <= 12) return *kNodeClasses[kind_ - 1];
        if (kind_ == kKindImplementation) return CLSID_QnDOMImplementation;
        if (kind_ == kKindNodeList) return CLSID_QnNodeList;
        return CLSID_QnNamedNodeMap;
    }
    return DocumentClass();
}

HRESULT ReportDomError(const CLSID& source, const RAVAZ::CQnDOMException& e) noexcept {
    // Code 5 becomes 0x80040205, and 0x1000 becomes 0x80041200.
    const HRESULT hr = static_cast<HRESULT>(0x80040000u | ((e.WCode() + 0x200u) & 0xFFFFu));
    // Whatever runs out of memory here still leaves the member's result: a class whose
    // ProgID cannot be read is no source, and a description that cannot be made is told
    // as "Unknown Error".
    static constexpr std::u16string_view kUnknownError = u"Unknown Error";
    LPOLESTR progId = nullptr;
    if (FAILED(ProgIDFromCLSID(source, &progId))) progId = nullptr;
    try {
        const CVovidString text = e.Description();
        ReportError(IID_NULL, progId ? std::u16string_view(progId) : std::u16string_view(),
                    std::u16string_view(text.getBuffer(), text.length()), hr, kUnknownError);
    } catch (...) {
        ReportError(IID_NULL, progId ? std::u16string_view(progId) : std::u16string_view(),
                    kUnknownError, hr);
    }
    // Reached on both paths; CoTaskMemFree accepts the null left by a failed lookup.
    CoTaskMemFree(progId);
    return hr;
}

// ---------------------------------------------------------------- strings

CVovidString FromBstr(BSTR text) {
    if (text == nullptr) return CVovidString();
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, text);
}

BSTR ToBstr(const CVovidString& s) {
    // The length is passed along, so the copy does not depend on a terminator.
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
    // Made before the VARIANT is touched, so a throw leaves it as it was.
    BSTR b = ToBstr(s);
    out->vt = VT_BSTR;
    out->bstrVal = b;
}

// Reads a string from a VARIANT after following one level of VT_BYREF | VT_VARIANT. Strings are
// taken directly, with a null one read as empty; other types go through VariantChangeType, which
// turns a VT_I4 of 5 into "5".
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
    // Empty and null stand for "no object": the result stays null without an error, as with a null
    // pdispVal below.
    if (v->vt == VT_EMPTY || v->vt == VT_NULL) return;
    ComVariant copy;
    ThrowIfFailed(VariantCopy(&copy, v));
    if (copy.vt != VT_DISPATCH) ThrowIfFailed(VariantChangeType(&copy, &copy, 0, VT_DISPATCH));
    if (copy.pdispVal == nullptr) return;
    // The reference gained here belongs to the caller.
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
    // Only the classes of this library are expected to answer this interface, so a foreign object
    // ends here with the query's error.
    IQnInternalObject* internal = nullptr;
    HRESULT hr = p->QueryInterface(IID_IQnInternalObject, reinterpret_cast<void**>(&internal));
    if (FAILED(hr)) return hr;
    void* raw = nullptr;
    hr = internal->GetObject(&raw);
    // The raw pointer outlives this reference because the caller still holds p.
    internal->Release();
    if (FAILED(hr)) return hr;
    *object = static_cast<WrapperBase*>(raw);
    return S_OK;
}

const Node& NodeOf(WrapperBase* object) {
    static const Node kNone;
    if (object == nullptr) return kNone;
    const LONG kind = object->Kind();
    // Lists, maps and the implementation are wrappers too, but have no node_ to read; the cast
    // below is valid for kinds 1 to 12 alone.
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

// Answers the document's living wrapper or makes a new one, in both cases with a reference for the
// caller.
WrapperBase* DocumentWrapperOf(const Node& documentNode) {
    if (auto* w = static_cast<WrapperBase*>(documentNode->getWrapper()); w && w->TryAddRef())
        return w;
    DocumentObject* d = CreateDocumentObject();
    d->AsDocument()->AddRef();
    try {
        d->Adopt(documentNode);
    } catch (...) {
        // Gives back the reference added above, so a failed Adopt does not leak the new object.
        d->AsDocument()->Release();
        throw;
    }
    return d;
}

// Gives a node its one wrapper, with a reference for the caller: the living one first, then a kept
// object of the same kind, then a new one. This is why two reads of one node answer the same
// pointer.
WrapperBase* WrapNode(const Node& node) {
    const unsigned short type = node->getNodeType();
    if (type < 1 || type > 12) throw RAVAZ::CQnDOMException(0x1000);
    if (type == RAVAZ::CWynNode::DOCUMENT_NODE) return DocumentWrapperOf(node);
    if (auto* w = static_cast<WrapperBase*>(node->getWrapper()); w && w->TryAddRef()) return w;
    DocumentKeeper* keeper = KeeperOfOwner(node);
    if (WrapperBase* w = keeper ? TakeDormant(keeper, type) : nullptr) {
        // The object gets its new node and keeper before Revive brings it back into use.
        static_cast<NodeData*>(w)->node_ = node;
        node->setWrapper(w);
        w->Attach(keeper);
        w->Revive();
        return w;
    }
    WrapperBase* w = MakeNodeWrapper(type);
    static_cast<NodeData*>(w)->node_ = node;
    node->setWrapper(w);
    w->Attach(keeper);
    w->Identity()->AddRef();
    return w;
}

// ---------------------------------------------------------------- kept node objects

namespace {
// Kept objects of one kind per document, at most.
constexpr unsigned kDormantDepth = 64;
}  // namespace

WrapperBase* TakeDormant(DocumentKeeper* keeper, LONG kind) {
    if (!IsReusableKind(kind)) return nullptr;
    std::lock_guard<SpinLock> hold(keeper->dormantLock);
    WrapperBase* w = keeper->dormant[kind];
    if (w != nullptr) {
        keeper->dormant[kind] = w->nextDormant_;
        --keeper->dormantCount[kind];
        w->nextDormant_ = nullptr;
    }
    return w;
}

// Puts an object on its kind's list. On false, for a kind that is not reused or a full list, the
// object stays with the caller to dispose of.
bool KeepDormant(DocumentKeeper* keeper, WrapperBase* object) {
    const LONG kind = object->Kind();
    if (!IsReusableKind(kind)) return false;
    std::lock_guard<SpinLock> hold(keeper->dormantLock);
    if (keeper->dormantCount[kind] >= kDormantDepth) return false;
    object->nextDormant_ = keeper->dormant[kind];
    keeper->dormant[kind] = object;
    ++keeper->dormantCount[kind];
    return true;
}

void EndDormant(DocumentKeeper* keeper) {
    for (LONG kind = 0; kind < 13; ++kind) {
        WrapperBase* w = nullptr;
        {
            // The list is cut off under the lock and deleted outside it, so no destructor runs
            // while the spin lock is held.
            std::lock_guard<SpinLock> hold(keeper->dormantLock);
            w = keeper->dormant[kind];
            keeper->dormant[kind] = nullptr;
            keeper->dormantCount[kind] = 0;
        }
        while (w != nullptr) {
            WrapperBase* next = w->nextDormant_;
            delete w;
            w = next;
        }
    }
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

// This list is neither entered in a slot nor attached to a keeper, so it belongs to no document.
WrapperBase* MakeEmptyList() {
    RAVAZ::NodeListHandle list(new RAVAZ::CNodeBaseObject());
    WrapperBase* w = MakeListWrapper(list);
    w->Identity()->AddRef();
    return w;
}

}  // namespace domcom2
