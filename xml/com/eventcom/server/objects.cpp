/*
 * Answers the automation calls on the input source, attributes, locator and exception objects, and
 * turns an input source into the record a parse reads. String results go through ToBstr and string
 * arguments through FromBstr, inside frames that turn what is thrown into an HRESULT. The
 * attributes and locator objects hold no parse data: they read through a pointer bound during a
 * parse, under a Guard that takes the lock of the owning reader. The exception object answers from
 * a copy instead, so it needs no owner. For a parse, InputSourceOf gets the interface out of a
 * VARIANT and ReadInputSource then copies data, encoding and ids into a new record.
 */
#include "objects.h"

#include <chrono>
#include <thread>

#include "markscan/bytestream.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"

namespace eventcom {

// ---------------------------------------------------------------- strings and errors

CVovidString FromBstr(BSTR b) {
    // Automation treats a null BSTR as an empty string, so null takes its own branch and does not
    // reach the constructor that reads through the pointer.
    if (b == nullptr) return CVovidString(RAVAZ::g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, b);
}

BSTR ToBstr(const char16_t* p, size_t n) {
    // The length is passed explicitly, so zero characters inside the text are kept, while FromBstr
    // stops at the first one. With n equal to 0 a literal stands in for p, so p may then be null.
    BSTR b = SysAllocStringLen(n ? p : u"", static_cast<UINT>(n));
    if (b == nullptr) throw ComError(E_OUTOFMEMORY);
    return b;
}

BSTR ToBstr(const CVovidString& s) {
    return ToBstr(s.getBuffer(), s.length());
}

// A failure, an unregistered class included, gives an empty string, so an error report goes out
// without a source instead of failing itself. The text comes from the COM task allocator and is
// freed here once copied.
std::u16string RegisteredProgId(const CLSID& clsid) {
    LPOLESTR progId = nullptr;
    if (FAILED(ProgIDFromCLSID(clsid, &progId)) || progId == nullptr) return std::u16string();
    std::u16string out(progId);
    CoTaskMemFree(progId);
    return out;
}

HRESULT ReportLibraryError(const IID& iid, const CLSID* sourceClass, unsigned short code,
                           const CVovidString& description) {
    // Library codes are moved above the first 0x200 values of the interface facility, which COM
    // keeps for itself. Code 0x1130 becomes 0x80041330, for example. Codes up to 0xFDFF stay
    // inside that facility.
    const HRESULT hr = static_cast<HRESULT>(0x80040200u + code);
    std::u16string text(description.getBuffer(), description.length());
    if (text.empty()) text = u"Unknown Error";
    return ReportError(iid, sourceClass ? RegisteredProgId(*sourceClass) : std::u16string(), text,
                       hr);
}

// The owner pointer stays guarded while the member runs, so the reader cannot end under
// it; the reader's lock is only tried while it is guarded (a parse holding that lock may
// call this object's members), and the guard is let go between tries.
OwnedObject::Guard::Guard(OwnedObject* o) : m_hold(o->m_ownerGuard) {
    for (;;) {
        // There is no owner before SetOwner or after the reader has let go, and the object then
        // locks itself. m_hold stays locked in this case too. It is not recursive, so code that
        // holds a Guard must not make a second one on the same object.
        if (o->m_owner == nullptr) {
            m_lock = &o->Mutex();
            m_lock->lock();
            return;
        }
        // The mutex is recursive, so a handler called by the parse on the parse's own thread gets
        // it at once, while another thread keeps trying until the parse is over. After success
        // both locks are held, and ~Guard unlocks the reader's mutex before m_hold goes, so
        // SetOwner(nullptr) cannot return in between.
        if (o->m_owner->Mutex().try_lock()) {
            m_lock = &o->m_owner->Mutex();
            return;
        }
        // Letting go here gives SetOwner(nullptr) its chance to run. The loop then reads m_owner
        // afresh, since it may have become null during the sleep.
        m_hold.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_hold.lock();
    }
}

// ---------------------------------------------------------------- attributes

const InterfaceEntry* QnAttributes::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnAttributes, IQnAttributes),
        PLAT_INTERFACE_IID(QnAttributes, IID_IDispatch, IQnAttributes),
        PLAT_INTERFACE(QnAttributes, ISupportErrorInfo),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnAttributes::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnAttributes, nullptr};
    return list;
}

// The lock is taken before m_current is read, because a running parse rebinds that pointer, and
// the BSTR is made before the lock goes. The text handed out is thus a copy that does not depend
// on the list.
template <class F>
HRESULT QnAttributes::text(BSTR* pVal, F read) {
    return OutMember(IID_IQnAttributes, nullptr, pVal, [&] {
        Guard lock(this);
        return ToBstr(read(*m_current));
    });
}

// The result type is spelled out because the list answers std::int32_t while the out parameter is
// a LONG.
template <class F>
HRESULT QnAttributes::number(LONG* pVal, F read) {
    return OutMember(IID_IQnAttributes, nullptr, pVal, [&]() -> LONG {
        Guard lock(this);
        return read(*m_current);
    });
}

// The length takes the reader's lock too: a parse may be emptying the list it reads.
HRESULT QnAttributes::get_length(LONG* pVal) {
    return number(pVal, [](const CSAXAttributeList& l) { return l.getLength(); });
}
// A negative index becomes a very large unsigned one, so it ends as an empty BSTR like an index
// past the end.
HRESULT QnAttributes::getURI(LONG i, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getURI(unsigned(i)); });
}
HRESULT QnAttributes::getLocalName(LONG i, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) {
        CVovidString name = l.getLocalName(unsigned(i));
        const char16_t* p = name.getBuffer();
        const unsigned long n = name.length();
        // The cut is at the first colon: "x:href" gives "href", "a:b:c" gives "b:c", and a name
        // without a colon comes back whole. An index out of range gives a string of length 0, so
        // the loop does not run.
        for (unsigned long k = 0; k < n; ++k)
            if (p[k] == u':') return CVovidString(RAVAZ::g_pETC_MemMngMalloc, p + k + 1, n - k - 1);
        return name;
    });
}
HRESULT QnAttributes::getQName(LONG i, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getQName(unsigned(i)); });
}
HRESULT QnAttributes::getType(LONG i, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getType(unsigned(i)); });
}
HRESULT QnAttributes::getValue(LONG i, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getValue(unsigned(i)); });
}
HRESULT QnAttributes::getIndexFromName(BSTR uri, BSTR localName, LONG* pVal) {
    return number(pVal, [&](const CSAXAttributeList& l) {
        return l.getIndex(FromBstr(uri), FromBstr(localName));
    });
}
HRESULT QnAttributes::getIndexFromQName(BSTR qName, LONG* pVal) {
    return number(pVal, [&](const CSAXAttributeList& l) { return l.getIndex(FromBstr(qName)); });
}
HRESULT QnAttributes::getTypeFromName(BSTR uri, BSTR localName, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) {
        return l.getType(FromBstr(uri), FromBstr(localName));
    });
}
HRESULT QnAttributes::getTypeFromQName(BSTR qName, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getType(FromBstr(qName)); });
}
// A missing attribute and one with an empty value both come out as an empty BSTR. Only the index
// look-ups, which answer -1 without a match, tell them apart.
HRESULT QnAttributes::getValueFromName(BSTR uri, BSTR localName, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) {
        return l.getValue(FromBstr(uri), FromBstr(localName));
    });
}
HRESULT QnAttributes::getValueFromQName(BSTR qName, BSTR* pVal) {
    return text(pVal, [&](const CSAXAttributeList& l) { return l.getValue(FromBstr(qName)); });
}

// ---------------------------------------------------------------- locator

const InterfaceEntry* QnLocator::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnLocator, IQnLocator),
        PLAT_INTERFACE_IID(QnLocator, IID_IDispatch, IQnLocator),
        PLAT_INTERFACE(QnLocator, ISupportErrorInfo),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnLocator::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnLocator, nullptr};
    return list;
}

// Outside a parse the object's own record is bound, so the ids come out empty and line and column
// as -1.
HRESULT QnLocator::get_publicId(BSTR* pVal) {
    return OutMember(IID_IQnLocator, nullptr, pVal, [&] {
        Guard lock(this);
        return ToBstr(m_current->getPublicId());
    });
}
HRESULT QnLocator::get_systemId(BSTR* pVal) {
    return OutMember(IID_IQnLocator, nullptr, pVal, [&] {
        Guard lock(this);
        return ToBstr(m_current->getSystemId());
    });
}
// Line and column take the reader's lock too: the source they read ends with its parse.
HRESULT QnLocator::get_lineNumber(LONG* pVal) {
    return OutMember(IID_IQnLocator, nullptr, pVal, [&]() -> LONG {
        Guard lock(this);
        return m_current->getLineNumber();
    });
}
HRESULT QnLocator::get_columnNumber(LONG* pVal) {
    return OutMember(IID_IQnLocator, nullptr, pVal, [&]() -> LONG {
        Guard lock(this);
        return m_current->getColumnNumber();
    });
}

// ---------------------------------------------------------------- exception

const InterfaceEntry* QnSAXParseException::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnSAXParseException, IQnSAXParseException),
        PLAT_INTERFACE_IID(QnSAXParseException, IID_IQnSAXException, IQnSAXParseException),
        PLAT_INTERFACE_IID(QnSAXParseException, IID_IDispatch, IQnSAXParseException),
        PLAT_INTERFACE(QnSAXParseException, ISupportErrorInfo),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnSAXParseException::ErrorInfoInterfaces() {
    // Both interfaces are listed because a client may hold the object by the base interface and
    // ask for error information under that id.
    static const IID* const list[] = {&IID_IQnSAXParseException, &IID_IQnSAXException, nullptr};
    return list;
}

// The code is narrowed to the signed automation type, so one above 0x7FFF reads as a negative
// number.
HRESULT QnSAXParseException::WCode(SHORT* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = static_cast<SHORT>(m_value.getException().WCode());
    return S_OK;
}
// This object has no owner, so its own lock is enough. It reads the copy taken by Set and keeps
// answering after the parse that reported the error has ended.
template <class F>
HRESULT QnSAXParseException::text(BSTR* pVal, F read) {
    return OutMember(IID_IQnSAXParseException, nullptr, pVal, [&] {
        ObjectLock lock(this);
        return ToBstr(read());
    });
}
HRESULT QnSAXParseException::Description(BSTR* pVal) {
    return text(pVal, [&] { return m_value.getMessage(); });
}
HRESULT QnSAXParseException::get_publicId(BSTR* pVal) {
    return text(pVal, [&] { return m_value.getPublicId(); });
}
HRESULT QnSAXParseException::get_systemId(BSTR* pVal) {
    return text(pVal, [&] { return m_value.getSystemId(); });
}
// Until Set has run, line and column hold the -1 they are initialised with.
HRESULT QnSAXParseException::get_lineNumber(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = m_value.line;
    return S_OK;
}
HRESULT QnSAXParseException::get_columnNumber(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = m_value.column;
    return S_OK;
}

// ---------------------------------------------------------------- input source

const InterfaceEntry* QnInputSource::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnInputSource, IQnInputSource),
        PLAT_INTERFACE_IID(QnInputSource, IID_IDispatch, IQnInputSource),
        PLAT_INTERFACE(QnInputSource, IObjectSafety),
        PLAT_INTERFACE(QnInputSource, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &QnInputSource::marshaler),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnInputSource::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnInputSource, nullptr};
    return list;
}
// IMarshal is answered by the free-threaded marshaler, so threads of one process share direct
// pointers to this object instead of proxies. That is why the members lock.
HRESULT QnInputSource::marshaler(void* self, REFIID riid, void** ppv) {
    return static_cast<QnInputSource*>(self)->m_marshaler->QueryInterface(riid, ppv);
}
HRESULT QnInputSource::FinalConstruct() {
    VariantInit(&m_data);
    // The marshaler is aggregated with this object as its outer unknown, so queries to it for
    // other interfaces come back here.
    return CoCreateFreeThreadedMarshaler(ControllingUnknown(), m_marshaler.Put());
}
void QnInputSource::FinalRelease() {
    m_marshaler.Reset();
    VariantClear(&m_data);
    m_record.reset();
}

HRESULT QnInputSource::get_data(VARIANT* pVal) {
    if (pVal == nullptr) return E_POINTER;
    // An out parameter arrives uninitialised by COM convention, so it is initialised and not
    // cleared: clearing would release whatever the garbage seems to point to.
    VariantInit(pVal);
    ObjectLock lock(this);
    // A copy that fails is answered as the failure, with the value left empty.
    const HRESULT hr = VariantCopy(pVal, &m_data);
    if (FAILED(hr)) VariantInit(pVal);
    return hr;
}

// A value given by reference is stored as the value it refers to: the caller's storage
// need not outlive the call.
HRESULT QnInputSource::put_data(VARIANT newVal) {
    // The value is copied before the lock; a copy that fails is answered as the failure
    // and the value held stays.
    VARIANT copy;
    VariantInit(&copy);
    const HRESULT hr = VariantCopyInd(&copy, &newVal);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    ObjectLock lock(this);
    VariantClear(&m_data);
    // Plain assignment moves ownership of the string or object into m_data. The local copy must
    // not be cleared afterwards, or the same value would be released twice.
    m_data = copy;
    return S_OK;
}

// Shared by the three string setters. The argument is converted before the lock is taken, so the
// lock covers only the change to the record.
template <class Set>
HRESULT QnInputSource::put(BSTR value, Set set) {
    return MemberFrame(IID_IQnInputSource, &CLSID_QnInputSource, [&] {
        CVovidString v = FromBstr(value);
        ObjectLock lock(this);
        set(*m_record, v);
    });
}

template <class Get>
HRESULT QnInputSource::get(BSTR* pVal, Get read) {
    return OutMember(IID_IQnInputSource, &CLSID_QnInputSource, pVal, [&] {
        ObjectLock lock(this);
        return ToBstr(read(*m_record));
    });
}

HRESULT QnInputSource::put_publicId(BSTR v) {
    return put(v, [](InputSource& r, const CVovidString& s) { r.setPublicId(s); });
}
HRESULT QnInputSource::get_publicId(BSTR* pVal) {
    return get(pVal, [](InputSource& r) { return r.getPublicId(); });
}
HRESULT QnInputSource::put_systemId(BSTR v) {
    return put(v, [](InputSource& r, const CVovidString& s) { r.setSystemId(s); });
}
HRESULT QnInputSource::get_systemId(BSTR* pVal) {
    return get(pVal, [](InputSource& r) { return r.getSystemId(); });
}
HRESULT QnInputSource::put_encoding(BSTR v) {
    return put(v, [](InputSource& r, const CVovidString& s) { r.setEncoding(s); });
}
HRESULT QnInputSource::get_encoding(BSTR* pVal) {
    return get(pVal, [](InputSource& r) { return r.getEncoding(); });
}

// ---------------------------------------------------------------- parse input

namespace {

// A VARIANT cleared when it goes.
struct Var {
    VARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

// A BSTR freed when it goes.
struct Bstr {
    BSTR b = nullptr;
    // SysFreeString accepts null, so an instance that was not filled needs no test.
    ~Bstr() { SysFreeString(b); }
};

}  // namespace

ComPtr<IQnInputSource> InputSourceOf(const VARIANT& v) {
    Var copy;
    ThrowIfFailed(VariantCopyInd(&copy.v, &v));
    // An object passed as VT_UNKNOWN is converted, which asks it for IDispatch, so one without
    // that interface fails here.
    if (copy.v.vt != VT_DISPATCH)
        ThrowIfFailed(VariantChangeType(&copy.v, &copy.v, 0, VT_DISPATCH));
    ComPtr<IQnInputSource> source;
    // Null is left to the caller to judge: the reader's parse refuses it, while its entity
    // resolution takes it as no answer.
    if (copy.v.pdispVal == nullptr) return source;
    ThrowIfFailed(copy.v.pdispVal->QueryInterface(IID_IQnInputSource, source.PutVoid()));
    return source;
}

// Only interface members are used, so a client's own implementation of IQnInputSource works as
// well as QnInputSource.
CAdminObject<InputSource> ReadInputSource(IQnInputSource* source) {
    CAdminObject<InputSource> record(new InputSource());
    Var data;
    ThrowIfFailed(source->get_data(&data.v));
    const VARIANT* v = &data.v;
    // Script engines often pass a variable as a reference to another VARIANT. One such level is
    // followed.
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) throw ComError(E_POINTER);
        v = v->pvarVal;
    }
    const VARTYPE t = static_cast<VARTYPE>(v->vt & ~VT_BYREF);
    // The record then has neither text nor stream, and only its ids can lead to a document.
    if (t == VT_EMPTY || t == VT_NULL) {
        // no document data
    } else if (t == VT_DISPATCH || t == VT_UNKNOWN) {
        Var object;
        ThrowIfFailed(VariantCopyInd(&object.v, v));
        ThrowIfFailed(VariantChangeType(&object.v, &object.v, 0, VT_UNKNOWN));
        if (object.v.punkVal != nullptr) {
            ComPtr<ISequentialStream> stream;
            // IStream derives from ISequentialStream, so the pointer from either query fits the
            // same variable. The second query is for objects that answer only to the derived id.
            if (FAILED(object.v.punkVal->QueryInterface(IID_ISequentialStream, stream.PutVoid())))
                ThrowIfFailed(object.v.punkVal->QueryInterface(IID_IStream, stream.PutVoid()));
            record->setByteStream(new RAVAZ::CXmlSequentialStreamImpl(stream.Get(), false));
        }
    } else {
        // Strings are read in place, by value or by reference. Other types are converted first, so
        // the number 42 is parsed as the text "42".
        if (t == VT_BSTR) {
            record->setText(FromBstr(BstrOf(*v)));
        } else {
            Var text;
            ThrowIfFailed(VariantChangeType(&text.v, v, 0, VT_BSTR));
            record->setText(FromBstr(text.v.bstrVal));
        }
    }
    // The holders free what they got even when a later call throws.
    Bstr encoding, publicId, systemId;
    ThrowIfFailed(source->get_encoding(&encoding.b));
    ThrowIfFailed(source->get_publicId(&publicId.b));
    ThrowIfFailed(source->get_systemId(&systemId.b));
    record->setEncoding(FromBstr(encoding.b));
    record->setPublicId(FromBstr(publicId.b));
    record->setSystemId(FromBstr(systemId.b));
    return record;
}

}  // namespace eventcom
