// The DOM automation server, version 2: what its classes share.
//
// Every object handed to a client stands for one object of the DOM library
// (a node, a node list, a named node map, the DOM implementation) and holds
// a counted handle to it; the library object's wrapper slot names the object
// back, so one library object has at most one COM object at a time. Every
// object of a document's contents shares the document object's keeper, which
// holds the document object alive while any of them lives.
//
// Locking: every member that touches the tree holds the lock of the document
// object the node belongs to (a recursive lock). The library's counts are
// not atomic, so the getters read under it too, and a wrapper's destruction
// (clearing the slot, dropping its handle, leaving the keeper) runs under it.
// A wrapper is handed out again through the slot only while its count is
// above 0: a wrapper whose count reached 0 is never revived.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

// The server is built twice from these sources: as version 2 and, with
// DOMCOM_LEVEL1 set, as version 1, whose objects also answer the Level-1
// interface family (INode, IElement, ...) and whose interfaces, classes and
// type library are those of its own description.
#ifndef DOMCOM_LEVEL1
#define DOMCOM_LEVEL1 0
#endif
#if DOMCOM_LEVEL1
#include "domcom1.h"
#else
#include "domcom2.h"
#endif
#include "platform/com/events.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"
#include "xmltree/dommanager.h"

namespace domcom2 {

using namespace plat;
#if DOMCOM_LEVEL1
using namespace domcom1;
#endif
inline constexpr bool kLevel1 = DOMCOM_LEVEL1 != 0;

inline constexpr HRESULT kE_PENDING = static_cast<HRESULT>(0x8000000Au);
inline constexpr VARIANT_BOOL kTrue = -1;
inline constexpr VARIANT_BOOL kFalse = 0;

// The members resolve their node, list and document arguments themselves
// (ResolveObject, by QueryInterface alone), so a late-bound call hands them
// any object given there and they answer for it (0x80041200 for an object of
// this server of the wrong kind, E_NOINTERFACE for another one). The client's
// file systems and streams are called directly and must answer their interface.
inline bool MembersResolveArgument(REFIID iid) {
    return !IsEqualGUID(iid, IID_IXmlFileSystem) && !IsEqualGUID(iid, IID_IXmlStream);
}

// Kinds of the server's objects: node types 1 to 12, then these.
enum : LONG { kKindImplementation = 128, kKindNodeList = 129, kKindNamedNodeMap = 130 };

// The private interface by which the server knows its own objects.
#if DOMCOM_LEVEL1
inline constexpr plat::IID IID_IQnInternalObject = {
    0xD855636A, 0x00CF, 0x47C8, {0xB2, 0x77, 0xBD, 0x95, 0x28, 0x05, 0xA2, 0x94}};
#else
inline constexpr plat::IID IID_IQnInternalObject = {
    0x1968F807, 0xC76A, 0x47E3, {0x8E, 0x78, 0x73, 0x74, 0x97, 0xD4, 0xA7, 0x21}};
#endif
struct IQnInternalObject : IUnknown {
    virtual HRESULT GetObject(void** object) = 0;
    virtual HRESULT GetKind(LONG* kind) = 0;
};

plat::ComModule& Module();

class DocumentObject;

class WrapperBase;

// A lock held for a few instructions: a waiter spins, yielding its time
// slice while the holder has been preempted.
class SpinLock {
  public:
    void lock() noexcept {
        while (held_.test_and_set(std::memory_order_acquire))
            while (held_.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() noexcept { held_.clear(std::memory_order_release); }

  private:
    std::atomic_flag held_;
};

// Node kinds whose ended objects a document keeps for its next nodes of the
// kind (every node class without state of its own beyond the node).
constexpr bool IsReusableKind(LONG kind) {
    return kind >= 1 && kind <= 12 && kind != 9 && kind != 10;
}

// The record a document object shares with every object of its contents.
struct DocumentKeeper {
    std::atomic<DocumentObject*> document{nullptr};
    IQnNodeList* emptyList = nullptr;  // one reference; the shared empty child list
    IQnDocument* strong = nullptr;     // a reference on the document while shared
    std::atomic<unsigned> count{0};    // the document object plus each wrapper
    // Node objects whose count reached 0, by kind, kept (without node or
    // keeper, not counted above) for the document's next nodes of the kind;
    // they end with the document object.
    SpinLock dormantLock;
    WrapperBase* dormant[13] = {};
    unsigned dormantCount[13] = {};
};

// A kept object of the kind, or null (the caller makes a new one).
WrapperBase* TakeDormant(DocumentKeeper* keeper, LONG kind);
// Keeps an ended node object; false when the keeper has enough of its kind.
bool KeepDormant(DocumentKeeper* keeper, WrapperBase* object);
// Ends every kept object (the document object's end).
void EndDormant(DocumentKeeper* keeper);

// The part every object of the server but the manager and the exception has.
class WrapperBase : public plat::ObjectRoot, public IQnInternalObject {
  public:
    explicit WrapperBase(LONG kind) : kind_(kind) {}
    virtual ~WrapperBase();

    HRESULT GetObject(void** object) override;
    HRESULT GetKind(LONG* kind) override;

    LONG Kind() const { return kind_; }
    // The class whose ProgID names the source of this object's errors:
    // version 2 names the document class for every node, list and map,
    // version 1 the object's own class (unregistered but for the document).
    const plat::CLSID& ErrorSource() const;
    // One reference more, only while the object is alive (count above 0).
    bool TryAddRef();
    IUnknown* Identity() { return ControllingUnknown(); }
    // The object's IQnNode, counted by the object itself, for a node that is
    // not a document (a document object can be aggregated); else null. What
    // QueryInterface gives for IID_IQnNode.
    virtual IQnNode* OwnNodeInterface() { return nullptr; }

    DocumentKeeper* Keeper() const { return keeper_.load(); }
    // Keeper attach; the caller holds the document's lock.
    void Attach(DocumentKeeper* keeper);
    // Keeper detach under the document's lock: the reference to give up once
    // the lock is left (the keeper's hold on the document), or null.
    IQnDocument* DetachLocked();
    // The lock of the document this object belongs to (its own when none).
    std::recursive_mutex& DocumentMutex();
    // A kept object taken again: one reference, for the caller.
    void Revive() { refs_.store(1, std::memory_order_release); }

    WrapperBase* nextDormant_ = nullptr;  // the keeper's list of kept objects

#if DOMCOM_LEVEL1
    // IMarshal of a node, list or map: the free-threaded marshaler,
    // aggregated when it is first asked for.
    template <class T>
    static HRESULT Marshaler(void* self, REFIID riid, void** ppv) {
        return static_cast<WrapperBase*>(static_cast<T*>(self))->marshalerAnswer(riid, ppv);
    }

  private:
    HRESULT marshalerAnswer(REFIID riid, void** ppv);
    std::atomic<IUnknown*> ftm_{nullptr};
#endif

  protected:
    // An aggregated object is counted by its outer object.
    bool aggregated_ = false;
    const LONG kind_;
    std::atomic<DocumentKeeper*> keeper_{nullptr};
};

// Holds the lock of an object's document. The keeper can be handed to
// another document by a load while the wait lasts, so the lock taken is
// checked against the keeper again.
class DocLock {
  public:
    explicit DocLock(WrapperBase* object);
    explicit DocLock(std::recursive_mutex& m) : m_(&m) { m_->lock(); }
    ~DocLock() { m_->unlock(); }
    DocLock(const DocLock&) = delete;
    DocLock& operator=(const DocLock&) = delete;

  private:
    std::recursive_mutex* m_;
};

// The memory of the server's objects: a node walk makes and ends one object
// per node it is handed, so the blocks of ended objects are kept (a bounded
// number of each size) for the next ones. Any block taken can be given back
// to ::operator delete instead.
void* TakeWrapperBlock(std::size_t size) noexcept;
void GiveWrapperBlock(void* block, std::size_t size) noexcept;

// The object of a class of the server, counted by itself. Unlike the
// layer's ComObject, the count stays 0 while the object ends, so that a
// lookup through a wrapper slot never revives it.
template <class T>
class Wrapper final : public T {
  public:
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return TakeWrapperBlock(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        GiveWrapperBlock(block, size);
    }
    // A constructor that throws: the block goes back to the C++ heap.
    static void operator delete(void* block, const std::nothrow_t&) noexcept {
        ::operator delete(block);
    }

    template <class... Args>
    explicit Wrapper(plat::ComModule& module, Args&&... args) : T(std::forward<Args>(args)...) {
        this->SetRoot(&module, identity(), nullptr,
                      reinterpret_cast<char*>(static_cast<plat::ObjectRoot*>(this)) -
                          reinterpret_cast<char*>(static_cast<T*>(this)));
        module.Lock();
    }
    ~Wrapper() { this->Module().Unlock(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return this->InternalQueryInterface(T::Interfaces(), riid, ppv);
    }
    ULONG AddRef() override { return ++this->refs_; }
    ULONG Release() override {
        const ULONG n = --this->refs_;
        if (n == 0) {
            if constexpr (requires { requires T::kReusable; }) {
                // A node object its document keeps for its next node is not
                // touched here again: the document may end it at any time.
                if (this->EndOrKeep()) return 0;
            } else {
                this->FinalRelease();
            }
            delete this;
        }
        return n;
    }

    // A new object with no reference yet; null and *hr on failure.
    template <class... Args>
    static Wrapper* Make(HRESULT* hr, Args&&... args) {
        *hr = S_OK;
        if (plat::ComAllocationFails()) {
            *hr = plat::E_OUTOFMEMORY;
            return nullptr;
        }
        auto* object = new (std::nothrow) Wrapper(Module(), std::forward<Args>(args)...);
        if (object == nullptr) {
            *hr = plat::E_OUTOFMEMORY;
            return nullptr;
        }
        object->refs_ = 1;
        *hr = object->FinalConstruct();
        if (FAILED(*hr)) {
            object->FinalRelease();
            delete object;
            return nullptr;
        }
        object->refs_ = 0;
        return object;
    }
    // As Make, throwing the failure as ComError.
    template <class... Args>
    static Wrapper* MakeOrThrow(Args&&... args) {
        HRESULT hr = S_OK;
        Wrapper* w = Make(&hr, std::forward<Args>(args)...);
        if (w == nullptr) throw ComError(hr);
        return w;
    }

  private:
    IUnknown* identity() {
        const plat::InterfaceEntry* e = T::Interfaces();
        while (e->iid != nullptr && e->answer != nullptr) ++e;
        return reinterpret_cast<IUnknown*>(reinterpret_cast<char*>(static_cast<T*>(this)) +
                                           e->offset);
    }
};

// The class-table entry of a creatable class: the plain object, or the
// aggregatable one with an outer object.
template <class T>
HRESULT CreateServerObject(plat::ComModule& module, IUnknown* outer, REFIID riid, void** ppv) {
    if (ppv == nullptr) return plat::E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) {
        if (!plat::IsEqualGUID(riid, plat::IID_IUnknown)) return plat::CLASS_E_NOAGGREGATION;
        return plat::AggObject<T>::CreateInstance(module, outer, riid, ppv);
    }
    HRESULT hr = S_OK;
    Wrapper<T>* object = Wrapper<T>::Make(&hr);
    if (object == nullptr) return hr;
    object->AddRef();
    hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

// ---- errors (the class whose ProgID names the error's source)

// Never throws: running out of memory sets less error information, never
// another result.
HRESULT ReportDomError(const plat::CLSID& source, const RAVAZ::CQnDOMException& e) noexcept;

// Runs f (returning an HRESULT) and turns what it throws into the member's
// answer: a library exception into 0x80040000 | (code + 0x200) with error
// information, a ComError into its HRESULT alone, anything else into 0x1000.
template <class F>
HRESULT Guarded(const plat::CLSID& source, F&& f) {
    try {
        return f();
    } catch (const RAVAZ::CQnDOMException& e) {
        return ReportDomError(source, e);
    } catch (const ComError& e) {
        return e.Error();
    } catch (const std::bad_alloc&) {
        return ReportDomError(source, RAVAZ::CQnDOMException(0x1102));
    } catch (...) {
        return ReportDomError(source, RAVAZ::CQnDOMException(0x1000));
    }
}

// ---- strings and values

// Text up to the first NUL on the library's allocator; null BSTR: null string.
RAVAZ::CVovidString FromBstr(BSTR text);
// A BSTR of the string (an empty one for a null string).
BSTR ToBstr(const RAVAZ::CVovidString& s);
// The same, but null for a null or empty string.
BSTR ToBstrOrNull(const RAVAZ::CVovidString& s);
void PutBstr(VARIANT* out, const RAVAZ::CVovidString& s);
// A VARIANT as text (one level of VT_BYREF|VT_VARIANT followed); throws ComError.
RAVAZ::CVovidString VariantToVovidString(const VARIANT& v);
// A VARIANT as an object answering iid, or none (empty, null, a null
// object); one level of VT_BYREF|VT_VARIANT followed; throws ComError.
void VariantToObject(const VARIANT& v, REFIID iid, void** out);
// The same for a node of this server.
ComPtr<IQnNode> VariantToNode(const VARIANT& v);

// ---- nodes, lists, maps

// The object behind an interface of this server (IQnInternalObject):
// E_NOINTERFACE for any other object; null stays null.
HRESULT ResolveObject(IUnknown* p, WrapperBase** object);
// The node of an object of this server (kinds 1 to 12); null gives the null
// node; other kinds raise 0x1000.
const RAVAZ::Node& NodeOf(WrapperBase* object);

// The wrappers of library objects, with one reference for the caller. The
// caller holds the document's lock.
WrapperBase* WrapNode(const RAVAZ::Node& node);
WrapperBase* WrapList(const RAVAZ::NodeListHandle& list, DocumentKeeper* keeper);
WrapperBase* WrapMap(const RAVAZ::NamedNodeMapHandle& map, DocumentKeeper* keeper);
WrapperBase* WrapImplementation(const RAVAZ::DOMImplementation& impl, DocumentKeeper* keeper);
// A new empty list object over its own empty library list, without keeper.
WrapperBase* MakeEmptyList();
// The keeper of the document object that wraps the node's owner document.
DocumentKeeper* KeeperOfOwner(const RAVAZ::Node& node);

// Hands a wrapper (holding one reference) out as interface I.
template <class I>
HRESULT HandOut(WrapperBase* w, const plat::IID& iid, I** out) {
    *out = nullptr;
    if (w == nullptr) return S_OK;
    if constexpr (std::is_same_v<I, IQnNode>) {
        // A node's own IQnNode: the reference w holds becomes the caller's.
        if (IQnNode* node = w->OwnNodeInterface();
            node && (&iid == &IID_IQnNode || IsEqualGUID(iid, IID_IQnNode))) {
            *out = node;
            return S_OK;
        }
    }
    const HRESULT hr = w->Identity()->QueryInterface(iid, reinterpret_cast<void**>(out));
    w->Identity()->Release();
    if (FAILED(hr)) throw ComError(hr);
    return S_OK;
}

// The document object (QnDocument) and its helpers used by the manager.
DocumentObject* CreateDocumentObject();  // no reference yet; throws ComError
DocumentObject* DocumentObjectOf(WrapperBase* object);
// The document object a document node belongs to (its wrapper, made when
// missing) with one reference.
WrapperBase* DocumentWrapperOf(const RAVAZ::Node& documentNode);

// The error sources.
const plat::CLSID& DocumentClass();

}  // namespace domcom2
