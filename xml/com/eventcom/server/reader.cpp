// The reader object: its thirteen members around the reader core, its connection point,
// and the callbacks that fan every SAX event out to the advised sinks (late-bound, in slot
// order) and then to the client's handler; and the module with its two creatable classes.
#include <atomic>
#include <string>

#include "objects.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"

namespace eventcom {

namespace {

// 0 is DISPID_VALUE, the default member of an object, so a late-bound resolver is called through
// its default member.
constexpr DISPID kResolveEntity = 0;
// The two features that run switches off while an untrusted caller's parse is under way and puts
// back afterwards.
constexpr char16_t kGeneral[] = u"http://xml.org/sax/features/external-general-entities";
constexpr char16_t kParameter[] = u"http://xml.org/sax/features/external-parameter-entities";

CVovidString feature(const char16_t* name) {
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, name);
}

// BSTRs that an event hands to every sink and then to the handler (in/out arguments).
struct Args {
    // Four is the largest number of strings an event carries, reached by unparsedEntityDecl. add
    // does not check the bound, so an event with more strings needs a larger array here and in
    // fire.
    BSTR b[4] = {nullptr, nullptr, nullptr, nullptr};
    int count = 0;
    // Sinks and handler get references to these slots and may replace a string, so what each slot
    // holds at the end is freed. Unused slots are null, which SysFreeString ignores.
    ~Args() {
        for (BSTR& s : b) SysFreeString(s);
    }
    void add(const CVovidString& s) { b[count++] = ToBstr(s); }
    void add(const char16_t* p, size_t n) { b[count++] = ToBstr(p, n); }
};

// The part of a prefix argument after its first colon.
CVovidString prefixOf(const CVovidString& arg) {
    const char16_t* p = arg.getBuffer();
    const unsigned long n = arg.length();
    // "xmlns:a" gives "a", and a string without a colon is returned whole.
    for (unsigned long k = 0; k < n; ++k)
        if (p[k] == u':') return CVovidString(RAVAZ::g_pETC_MemMngMalloc, p + k + 1, n - k - 1);
    return arg;
}

// This is how a sink, handler or resolver stops a parse: its failure code travels as a
// SAXException up through the core to the member frame, which returns it unchanged. Success codes
// other than S_OK count as success.
void check(HRESULT hr) {
    if (FAILED(hr)) throw SAXException(static_cast<std::int32_t>(hr));
}

}  // namespace

class RaVAZReader;

// The content, DTD, error and entity-resolver callbacks the reader hands to its core.
class Callbacks final : public RAVAZ::ContentHandler,
                        public RAVAZ::DTDHandler,
                        public RAVAZ::ErrorHandler,
                        public RAVAZ::EntityResolver {
  public:
    explicit Callbacks(RaVAZReader& reader) : m_reader(reader) {}
    ~Callbacks() { freeNames(); }

    void setDocumentLocator(CSAXLocator* locator) override;
    void startDocument() override;
    void endDocument() override;
    void startPrefixMapping(const CVovidString& prefix, const CVovidString& uri) override;
    void endPrefixMapping(const CVovidString& prefix) override;
    void startElement(const CVovidString& uri, const CVovidString& localName,
                      const CVovidString& qName, const RAVAZ::CSAXAttributeList& a) override;
    void endElement(const CVovidString& uri, const CVovidString& localName,
                    const CVovidString& qName) override;
    void characters(const char16_t* c, std::int32_t start, std::int32_t n) override;
    void ignorableWhitespace(const char16_t* c, std::int32_t start, std::int32_t n) override;
    void processingInstruction(const CVovidString& target, const CVovidString& data) override;
    void skippedEntity(const CVovidString& name) override;
    void notationDecl(const CVovidString& name, const CVovidString& publicId,
                      const CVovidString& systemId) override;
    void unparsedEntityDecl(const CVovidString& name, const CVovidString& publicId,
                            const CVovidString& systemId,
                            const CVovidString& notationName) override;
    void ignorableWarning(SAXParseException e) override { report(401, e); }
    void error(SAXParseException e) override { report(402, e); }
    void fatalError(SAXParseException e) override { report(403, e); }
    CAdminObject<InputSource> resolveEntity(const CVovidString& publicId,
                                            const CVovidString& systemId) override;

    // Unbinds the locator (the parse that owns its source has ended).
    void parseEnded();

  private:
    bool present(IUnknown* handler) const;
    // One event with string arguments: fill makes them, the sinks get them, then call
    // hands them to the handler.
    template <class H, class Fill, class Call>
    void event(const ComPtr<H>& h, DISPID id, Fill fill, Call call);
    // Invokes the event on every sink: BSTR arguments by reference, an object as
    // VT_DISPATCH. The first failure is thrown once every sink has had the event.
    void fire(DISPID id, BSTR* bstrs, int count, IDispatch* object = nullptr);
    void report(DISPID id, const SAXParseException& e);
    void freeNames();

    // The reader holds this object as a member, so the reference cannot outlive it and takes no
    // count.
    RaVAZReader& m_reader;
    // True from the moment the locator object is given the parse's position source until
    // parseEnded puts its own record back.
    bool m_locatorBound = false;
    // URI, local name and qualified name of the latest element event. They are kept from a start
    // tag so that an end tag that follows with no other element between can use them again.
    BSTR m_names[3] = {nullptr, nullptr, nullptr};
    // True only between a start tag and the next element event that has a listener. The strings
    // may still be there when it is false, but then they must not be reused.
    bool m_namesCached = false;
};

// Puts one Callbacks object into the core as all four of its handlers and keeps the client's
// handlers beside it, so the core's calls reach the sinks first and the client second. A parse
// holds the object's lock from start to end. That lock is recursive, so a handler can call back
// into the reader on the same thread, while locking members called from other threads wait.
class RaVAZReader : public ObjectRoot,
                    public DispatchImpl<IRaVAZReader, &kTypeLib_VantrelSAX, &IID_IRaVAZReader>,
                    public SupportErrorInfoTable<RaVAZReader>,
                    public ProvideClassInfo2Impl<&kTypeLib_VantrelSAX, &CLSID_RaVAZReader>,
                    public ConnectionPointContainerImpl<RaVAZReader>,
                    public ObjectSafetyImpl<RaVAZReader, true> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(RaVAZReader, IRaVAZReader),
            PLAT_INTERFACE_IID(RaVAZReader, IID_IDispatch, IRaVAZReader),
            PLAT_INTERFACE(RaVAZReader, ISupportErrorInfo),
            PLAT_INTERFACE(RaVAZReader, IConnectionPointContainer),
            PLAT_INTERFACE(RaVAZReader, IObjectSafety),
            PLAT_INTERFACE(RaVAZReader, IProvideClassInfo),
            PLAT_INTERFACE(RaVAZReader, IProvideClassInfo2),
            PLAT_INTERFACE_FUNC(IID_IMarshal, &RaVAZReader::marshaler),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const list[] = {&IID_IRaVAZReader, nullptr};
        return list;
    }
    // Names the event interface whose connection point holds the sinks. eventPoint asks for the
    // same id, so the two must agree.
    static const IID* const* SourceInterfaces() {
        static const IID* const list[] = {&DIID__IRaVAZReaderEvents, nullptr};
        return list;
    }
    static HRESULT marshaler(void* self, REFIID riid, void** ppv) {
        return static_cast<RaVAZReader*>(self)->m_marshaler->QueryInterface(riid, ppv);
    }

    HRESULT FinalConstruct() {
        try {
            HRESULT hr = S_OK;
            auto* attributes = ComObject<QnAttributes>::Make(Module(), &hr);
            if (!attributes) return hr;
            m_attributes = attributes;
            // The owner is a plain pointer without a reference, since a counted one would form a
            // cycle that keeps the reader alive for good. FinalRelease has to take it back for
            // this reason.
            attributes->SetOwner(this);
            auto* locator = ComObject<QnLocator>::Make(Module(), &hr);
            if (!locator) return hr;
            m_locator = locator;
            locator->SetOwner(this);
            // Bind is not part of the COM interface, so the typed pointers are kept as well. They
            // take no reference and stay valid only as long as m_attributes and m_locator hold the
            // objects.
            m_attributesObject = attributes;
            m_locatorObject = locator;
            m_core = CAdminObject<RAVAZ::CSAXReaderCore>(RAVAZ::CSAXReaderCore::Create());
            m_core->setContentHandler(&m_callbacks);
            m_core->setDTDHandler(&m_callbacks);
            m_core->setErrorHandler(&m_callbacks);
            m_core->setEntityResolver(&m_callbacks);
        } catch (const std::bad_alloc&) {
            // Exceptions must not cross the COM boundary. The core, which may already have been
            // given the address of m_callbacks, is dropped before the failure is returned.
            m_core.reset();
            return E_OUTOFMEMORY;
        } catch (...) {
            m_core.reset();
            return E_FAIL;
        }
        return CoCreateFreeThreadedMarshaler(ControllingUnknown(), m_marshaler.Put());
    }
    void FinalRelease() {
        m_resolver.Reset();
        m_resolverDispatch.Reset();
        m_dtdHandler.Reset();
        m_errorHandler.Reset();
        m_contentHandler.Reset();
        m_core.reset();
        // A client may still hold the locator or the attributes. SetOwner waits for a member that
        // is running under a Guard, and from then on the object uses its own lock and does not
        // touch the reader. This must come before the pointers are reset, as the typed pointers
        // may dangle after that.
        if (m_locatorObject) m_locatorObject->SetOwner(nullptr);
        if (m_attributesObject) m_attributesObject->SetOwner(nullptr);
        m_locator.Reset();
        m_attributes.Reset();
        m_marshaler.Reset();
    }

    // ---- members
    HRESULT getFeature(BSTR name, VARIANT_BOOL* pVal) override {
        if (pVal == nullptr) return E_POINTER;
        *pVal = VARIANT_FALSE;
        return frame(
            [&] { *pVal = m_core->getFeature(FromBstr(name)) ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT setFeature(BSTR name, VARIANT_BOOL newVal) override {
        // Any value other than zero switches the feature on, so a caller that passes 1 instead of
        // VARIANT_TRUE, which is -1, gets what it expects.
        return frame([&] { m_core->setFeature(FromBstr(name), newVal != 0); });
    }
    HRESULT getProperty(BSTR name, VARIANT* pVal) override {
        if (pVal == nullptr) return E_POINTER;
        VariantInit(pVal);
        return frame([&] { m_core->getProperty(FromBstr(name)); });
    }
    HRESULT setProperty(BSTR name, VARIANT) override {
        return frame([&] { m_core->setProperty(FromBstr(name), CVovidString()); });
    }
    HRESULT putref_entityResolver(VARIANT newVal) override {
        const VARIANT* v = &newVal;
        // A script variable may arrive as a reference to another VARIANT, so one level is followed
        // before the type is looked at.
        if (v->vt == (VT_BYREF | VT_VARIANT)) {
            if (v->pvarVal == nullptr) return E_INVALIDARG;
            v = v->pvarVal;
        }
        ObjectLock lock(this);
        // An empty or null value removes the resolver, as does an object value that holds a null
        // pointer further down.
        if (v->vt == VT_EMPTY || v->vt == VT_NULL) {
            m_resolver.Reset();
            m_resolverDispatch.Reset();
            return S_OK;
        }
        // The new value is converted and queried in locals first, so a failure on the way returns
        // with the old resolver still in place.
        VARIANT copy;
        VariantInit(&copy);
        HRESULT hr = VariantCopy(&copy, v);
        if (SUCCEEDED(hr)) hr = VariantChangeType(&copy, &copy, 0, VT_UNKNOWN);
        if (FAILED(hr)) {
            VariantClear(&copy);
            return hr;
        }
        IUnknown* object = copy.punkVal;
        if (object == nullptr) {
            m_resolver.Reset();
            m_resolverDispatch.Reset();
            return S_OK;
        }
        ComPtr<IQnEntityResolver> typed;
        ComPtr<IDispatch> late;
        // The typed interface is preferred, and its pointer serves as the dispatch pointer too.
        // m_resolverDispatch is therefore set for every resolver, while m_resolver is set only for
        // a typed one.
        if (SUCCEEDED(object->QueryInterface(IID_IQnEntityResolver, typed.PutVoid()))) {
            late = typed.Get();
        } else {
            hr = object->QueryInterface(IID_IDispatch, late.PutVoid());
            if (FAILED(hr)) {
                VariantClear(&copy);
                return hr;
            }
        }
        // The object pointer was borrowed from copy. It may be let go only now that the queries
        // have taken references of their own.
        VariantClear(&copy);
        m_resolver = typed;
        m_resolverDispatch = late;
        return S_OK;
    }
    HRESULT get_entityResolver(VARIANT* pVal) override {
        if (pVal == nullptr) return E_POINTER;
        VariantInit(pVal);
        ObjectLock lock(this);
        // Without a resolver the answer is a VT_DISPATCH holding null, not an empty VARIANT. The
        // added reference belongs to the caller, whose VariantClear releases it.
        pVal->vt = VT_DISPATCH;
        pVal->pdispVal = m_resolverDispatch.Get();
        if (pVal->pdispVal) pVal->pdispVal->AddRef();
        return S_OK;
    }
    HRESULT putref_dtdHandler(IQnDTDHandler* h) override {
        ObjectLock lock(this);
        // The core is given the callbacks object and not h. The callbacks ask for the client's
        // handler at each event, so a handler set from inside a parse is used from the next event
        // on, and null removes it.
        m_core->setDTDHandler(&m_callbacks);
        m_dtdHandler = h;
        return S_OK;
    }
    HRESULT get_dtdHandler(IQnDTDHandler** pVal) override { return getSlot(m_dtdHandler, pVal); }
    HRESULT putref_contentHandler(IQnContentHandler* h) override {
        ObjectLock lock(this);
        m_core->setContentHandler(&m_callbacks);
        m_contentHandler = h;
        return S_OK;
    }
    HRESULT get_contentHandler(IQnContentHandler** pVal) override {
        return getSlot(m_contentHandler, pVal);
    }
    HRESULT putref_errorHandler(IQnErrorHandler* h) override {
        ObjectLock lock(this);
        m_core->setErrorHandler(&m_callbacks);
        m_errorHandler = h;
        return S_OK;
    }
    HRESULT get_errorHandler(IQnErrorHandler** pVal) override {
        return getSlot(m_errorHandler, pVal);
    }
    HRESULT parse(VARIANT input) override;

    // ---- what the callbacks read
    std::vector<ComPtr<IUnknown>> Sinks() { return Point(DIID__IRaVAZReaderEvents)->Sinks(); }
    plat::ConnectionPoint* eventPoint() { return Point(DIID__IRaVAZReaderEvents); }
    // The result holds a reference of its own, so a handler that replaces or removes itself from
    // inside its callback stays alive until the event is done.
    ComPtr<IQnContentHandler> contentHandler() {
        ObjectLock lock(this);
        return m_contentHandler;
    }
    ComPtr<IQnDTDHandler> dtdHandler() {
        ObjectLock lock(this);
        return m_dtdHandler;
    }
    ComPtr<IQnErrorHandler> errorHandler() {
        ObjectLock lock(this);
        return m_errorHandler;
    }
    ComPtr<IQnEntityResolver> resolver() { return m_resolver; }
    ComPtr<IDispatch> resolverDispatch() { return m_resolverDispatch; }
    QnLocator* locatorObject() { return m_locatorObject; }
    IQnLocator* locator() { return m_locator.Get(); }
    QnAttributes* attributesObject() { return m_attributesObject; }
    IQnAttributes* attributes() { return m_attributes.Get(); }

  private:
    // The lock is taken outside the member frame and so still covers the step that turns an
    // exception into error information.
    template <class F>
    HRESULT frame(F work) {
        ObjectLock lock(this);
        return MemberFrame(IID_IRaVAZReader, &CLSID_RaVAZReader, work);
    }
    // An empty slot gives a null pointer and S_OK. A handler that is set gets a reference that the
    // caller must release.
    template <class I>
    HRESULT getSlot(const ComPtr<I>& slot, I** pVal) {
        if (pVal == nullptr) return E_POINTER;
        ObjectLock lock(this);
        *pVal = slot.Get();
        if (*pVal) (*pVal)->AddRef();
        return S_OK;
    }
    // The two arguments are alternatives: parse passes a filled record with a null id, or an empty
    // record pointer with the address of an id.
    void run(const CAdminObject<InputSource>& record, const CVovidString* systemId);

    // Members are destroyed in reverse order of declaration, so standing first makes this one go
    // last, after m_core, which was given its address.
    Callbacks m_callbacks{*this};
    ComPtr<IUnknown> m_marshaler;
    // Null while m_resolverDispatch is set means that the resolver can be called only through
    // Invoke.
    ComPtr<IQnEntityResolver> m_resolver;
    ComPtr<IDispatch> m_resolverDispatch;
    ComPtr<IQnDTDHandler> m_dtdHandler;
    ComPtr<IQnErrorHandler> m_errorHandler;
    ComPtr<IQnContentHandler> m_contentHandler;
    CAdminObject<RAVAZ::CSAXReaderCore> m_core;
    ComPtr<IQnLocator> m_locator;
    ComPtr<IQnAttributes> m_attributes;
    // Uncounted views of the objects held by the two pointers above, used for Bind and SetOwner.
    QnLocator* m_locatorObject = nullptr;
    QnAttributes* m_attributesObject = nullptr;
};

// ---------------------------------------------------------------- parse

HRESULT RaVAZReader::parse(VARIANT input) {
    const VARIANT* v = &input;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) return E_INVALIDARG;
        v = v->pvarVal;
    }
    const VARTYPE t = static_cast<VARTYPE>(v->vt & ~VT_BYREF);
    // Held until the parse returns. A parse called from a handler on the same thread passes this
    // point, because the lock is recursive, and run then finds the core already parsing.
    ObjectLock lock(this);
    // An object is taken as an input source. Failing to get that interface returns the plain code
    // from outside the member frame, while failures in reading the source happen inside it.
    if (t == VT_DISPATCH || t == VT_UNKNOWN) {
        ComPtr<IQnInputSource> source;
        try {
            source = InputSourceOf(*v);
        } catch (const ComError& e) {
            return e.Error();
        }
        if (!source) return E_INVALIDARG;
        return MemberFrame(IID_IRaVAZReader, &CLSID_RaVAZReader,
                           [&] { run(ReadInputSource(source.Get()), nullptr); });
    }
    // An array has no meaning as a system id, so it is refused before any conversion is tried.
    if (v->vt & VT_ARRAY) return DISP_E_TYPEMISMATCH;
    // Anything that is not an object is taken as a system id and not as document text. A string is
    // used as it stands and other types are converted, so the number 7 becomes the id "7".
    const bool bstr = v->vt == VT_BSTR || v->vt == (VT_BSTR | VT_BYREF);
    ComVariant text;
    if (!bstr) {
        const HRESULT hr = VariantChangeType(&text, &input, 0, VT_BSTR);
        if (FAILED(hr)) return hr;
    }
    return MemberFrame(IID_IRaVAZReader, &CLSID_RaVAZReader, [&] {
        // run gets the address of this string, so it has to live in the lambda until the parse is
        // over.
        const CVovidString id = FromBstr(bstr ? BstrOf(*v) : text.bstrVal);
        run(CAdminObject<InputSource>(), &id);
    });
}

// One parse. For an untrusted caller nothing is read by name: a system id, an input
// without text or stream and every external entity are refused or left out.
void RaVAZReader::run(const CAdminObject<InputSource>& record, const CVovidString* systemId) {
    // The caller's trust comes from the options set through IObjectSafety. The test for systemId
    // stands first because record is an empty pointer in that case and must not be dereferenced.
    // The exception reaches the caller as 0x80040200 + 0x1130, that is 0x80041330.
    const bool untrusted = (SafetyOptions() & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0;
    if (untrusted && (systemId || (!record->hasText() && !record->getByteStream())))
        throw CQnDOMException(0x1130);
    // Its destructor does the clean-up, so a parse that ends by an exception from a handler is
    // tidied up like one that returns.
    struct Ended {
        RaVAZReader& reader;
        unsigned flags;
        bool restore;
        ~Ended() {
            // A parse refused from a handler of the running one leaves that one its
            // locator and attributes.
            if (reader.m_core->isParsing()) return;
            reader.m_callbacks.parseEnded();
            // Bit 1 of flags stands for general and bit 2 for parameter entities, as they were
            // before the parse. With flags at 1, general entities are switched on again and
            // parameter entities stay off.
            if (restore) {
                reader.m_core->setFeature(feature(kGeneral), (flags & 1) != 0);
                reader.m_core->setFeature(feature(kParameter), (flags & 2) != 0);
            }
        }
    } ended{*this, m_core->externalEntityFlags(), false};
    // A call made from inside a running parse must leave the features alone, since the outer parse
    // still depends on them.
    if (untrusted && !m_core->isParsing()) {
        // Set before the first feature changes, so that an exception between the two calls still
        // restores both.
        ended.restore = true;
        m_core->setFeature(feature(kGeneral), false);
        m_core->setFeature(feature(kParameter), false);
    }
    // The id points into the caller's frame and is valid for the length of this call.
    if (systemId)
        m_core->parse(*systemId);
    else
        m_core->parse(record);
}

// ---------------------------------------------------------------- callbacks

bool Callbacks::present(IUnknown* handler) const {
    // Lets an event be skipped before its strings are built when nobody listens. A slot count
    // above zero does not promise a live sink, as slots can be empty and fire passes over those.
    return handler != nullptr || m_reader.eventPoint()->SlotCount() != 0;
}

void Callbacks::fire(DISPID id, BSTR* bstrs, int count, IDispatch* object) {
    plat::ConnectionPoint* point = m_reader.eventPoint();
    HRESULT last = S_OK;
    // The slots are walked by index and each is read when its turn comes, so
    // a sink that an earlier sink unadvised during this event is not called.
    const std::size_t slots = point->SlotCount();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        ComPtr<IUnknown> sink = point->SinkAt(slot);
        if (!sink) continue;
        // The pointer the sink gave for the events interface is invoked.
        IDispatch* d = plat::ConnectionPoint::EventDispatch(sink.Get());
        HRESULT hr = S_OK;
        {
            VARIANT args[5];
            // For a start tag count is 3 and there is an object, so n is 4: strings 0, 1 and 2 go
            // to args[3], args[2] and args[1], and the object to args[0], which makes it the last
            // argument. Five entries cover four strings and an object.
            const int n = count + (object ? 1 : 0);
            // Invoke takes the arguments last first.
            for (int i = 0; i < count; ++i) {
                VariantInit(&args[n - 1 - i]);
                args[n - 1 - i].vt = VT_BYREF | VT_BSTR;
                // Each sink gets a reference to the event's own slot, so a string it replaces is
                // what later sinks and the handler see. The strings belong to the event and are
                // not cleared here.
                args[n - 1 - i].pbstrVal = &bstrs[i];
            }
            if (object) {
                VariantInit(&args[0]);
                args[0].vt = VT_DISPATCH;
                args[0].pdispVal = object;
                // Balanced by the VariantClear of args[0] after the call, so the argument owns its
                // reference like any other VT_DISPATCH.
                object->AddRef();
            }
            // A sink may return a string or an object even though the value is not used, so it is
            // collected and cleared to avoid a leak.
            VARIANT result;
            VariantInit(&result);
            DISPPARAMS params{n ? args : nullptr, nullptr, static_cast<UINT>(n), 0};
            hr =
                d->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
            VariantClear(&result);
            if (object) VariantClear(&args[0]);
        }
        // Every sink runs; the answer of the last one invoked counts, so a
        // later sink that succeeds lets the parse go on after an earlier failure.
        last = hr;
    }
    check(last);
}

void Callbacks::setDocumentLocator(CSAXLocator* locator) {
    ComPtr<IQnContentHandler> h = m_reader.contentHandler();
    if (!present(h.Get())) return;
    // The client sees the same locator object in every parse and only the source behind it
    // changes. It is bound before the event goes out, so a sink can read a position at once.
    m_reader.locatorObject()->Bind(locator);
    m_locatorBound = true;
    IDispatch* object = m_reader.locator();
    fire(301, nullptr, 0, object);
    if (h) check(h->putref_documentLocator(m_reader.locator()));
}

// Can run twice for one parse, from endDocument and again when run leaves. The second call finds
// the locator unbound and only points the attributes at their own empty list once more. It must
// run before the parse's position source goes away, or the locator would read a dead object.
void Callbacks::parseEnded() {
    if (m_locatorBound) m_reader.locatorObject()->Bind(nullptr);
    m_locatorBound = false;
    m_reader.attributesObject()->Bind(nullptr);
}

void Callbacks::startDocument() {
    event(
        m_reader.contentHandler(), 302, [](Args&) {},
        [](IQnContentHandler* h, BSTR*) { return h->startDocument(); });
}

void Callbacks::endDocument() {
    // The names cached by the last element and the bound objects end with the parse,
    // also when a sink or the handler fails here.
    struct Done {
        Callbacks& c;
        ~Done() {
            c.freeNames();
            c.parseEnded();
        }
    } done{*this};
    // The guard above is already in place, so the clean-up also happens when nobody listens and
    // the function returns early.
    ComPtr<IQnContentHandler> h = m_reader.contentHandler();
    if (!present(h.Get())) return;
    fire(303, nullptr, 0);
    if (h) check(h->endDocument());
}

// Each pointer is set to null after it is freed, so the destructor or a further call does not free
// it again.
void Callbacks::freeNames() {
    for (BSTR& b : m_names) {
        SysFreeString(b);
        b = nullptr;
    }
    m_namesCached = false;
}

void Callbacks::startPrefixMapping(const CVovidString& prefix, const CVovidString& uri) {
    event(
        m_reader.contentHandler(), 304,
        [&](Args& a) {
            // The sinks and the handler get the bare prefix, while the URI goes out as it came.
            a.add(prefixOf(prefix));
            a.add(uri);
        },
        [](IQnContentHandler* h, BSTR* b) { return h->startPrefixMapping(&b[0], &b[1]); });
}

void Callbacks::endPrefixMapping(const CVovidString& prefix) {
    event(
        m_reader.contentHandler(), 305, [&](Args& a) { a.add(prefixOf(prefix)); },
        [](IQnContentHandler* h, BSTR* b) { return h->endPrefixMapping(&b[0]); });
}

void Callbacks::startElement(const CVovidString& uri, const CVovidString& localName,
                             const CVovidString& qName, const RAVAZ::CSAXAttributeList& list) {
    ComPtr<IQnContentHandler> h = m_reader.contentHandler();
    if (!present(h.Get())) return;
    // Names of an outer element may still be here: in <a><b/></a> those of a are dropped when b
    // starts. The flag is false from here on, so if one of the three allocations fails, a later
    // end tag does not take the incomplete set.
    freeNames();
    m_names[0] = ToBstr(uri);
    m_names[1] = ToBstr(localName);
    m_names[2] = ToBstr(qName);
    // Set before the event is sent, so the end tag can reuse the strings, including any that a
    // sink or the handler replaced through its reference.
    m_namesCached = true;
    QnAttributes* attributes = m_reader.attributesObject();
    attributes->Bind(&list);
    // The list belongs to the core and is bound for this one event. Unbinding in a destructor also
    // covers a failing sink or handler, and a client that keeps the attributes object afterwards
    // reads an empty list, not one that has changed or gone.
    struct Unbind {
        QnAttributes* a;
        ~Unbind() { a->Bind(nullptr); }
    } unbind{attributes};
    fire(306, m_names, 3, m_reader.attributes());
    if (h) check(h->startElement(&m_names[0], &m_names[1], &m_names[2], m_reader.attributes()));
}

void Callbacks::endElement(const CVovidString& uri, const CVovidString& localName,
                           const CVovidString& qName) {
    ComPtr<IQnContentHandler> h = m_reader.contentHandler();
    if (!present(h.Get())) return;
    // In <a><b/></a> the end of b uses the strings made at its start. The end of a then finds the
    // flag false and makes its own from the arguments, because the cached ones name b.
    if (!m_namesCached) {
        freeNames();
        m_names[0] = ToBstr(uri);
        m_names[1] = ToBstr(localName);
        m_names[2] = ToBstr(qName);
    }
    // Cleared before the event goes out, so the next end tag, which belongs to an enclosing
    // element, cannot pick up these names even if a sink fails here.
    m_namesCached = false;
    fire(307, m_names, 3);
    if (h) check(h->endElement(&m_names[0], &m_names[1], &m_names[2]));
}

template <class H, class Fill, class Call>
void Callbacks::event(const ComPtr<H>& h, DISPID id, Fill fill, Call call) {
    if (!present(h.Get())) return;
    // The strings live until the handler has returned, which therefore sees them as the last sink
    // left them. A failure among the sinks throws out of fire, and the handler is then not called.
    Args a;
    fill(a);
    fire(id, a.b, a.count);
    if (h) check(call(h.Get(), a.b));
}

void Callbacks::characters(const char16_t* c, std::int32_t start, std::int32_t n) {
    // start counts from the beginning of c: with start 4 and n 3 the text is c[4] to c[6]. The
    // text is copied by length and needs no closing zero, and n must not be negative as it is cast
    // to an unsigned size.
    event(
        m_reader.contentHandler(), 308, [&](Args& a) { a.add(c + start, size_t(n)); },
        [](IQnContentHandler* h, BSTR* b) { return h->characters(&b[0]); });
}

void Callbacks::ignorableWhitespace(const char16_t* c, std::int32_t start, std::int32_t n) {
    // Uses the same start and length rule as characters, but goes out under its own id and handler
    // method, so a client can tell the two apart.
    event(
        m_reader.contentHandler(), 309, [&](Args& a) { a.add(c + start, size_t(n)); },
        [](IQnContentHandler* h, BSTR* b) { return h->ignorableWhitespace(&b[0]); });
}

void Callbacks::processingInstruction(const CVovidString& target, const CVovidString& data) {
    event(
        m_reader.contentHandler(), 310,
        [&](Args& a) {
            a.add(target);
            a.add(data);
        },
        [](IQnContentHandler* h, BSTR* b) { return h->processingInstruction(&b[0], &b[1]); });
}

void Callbacks::skippedEntity(const CVovidString& name) {
    event(
        m_reader.contentHandler(), 311, [&](Args& a) { a.add(name); },
        [](IQnContentHandler* h, BSTR* b) { return h->skippedEntity(&b[0]); });
}

void Callbacks::notationDecl(const CVovidString& name, const CVovidString& publicId,
                             const CVovidString& systemId) {
    // DTD events share the one connection point with all the others, so the sinks get them even
    // when no DTD handler is set.
    event(
        m_reader.dtdHandler(), 201,
        [&](Args& a) {
            a.add(name);
            a.add(publicId);
            a.add(systemId);
        },
        [](IQnDTDHandler* h, BSTR* b) { return h->notationDecl(&b[0], &b[1], &b[2]); });
}

void Callbacks::unparsedEntityDecl(const CVovidString& name, const CVovidString& publicId,
                                   const CVovidString& systemId, const CVovidString& notationName) {
    // The only event with four strings, which fills every slot of Args. The order of the add calls
    // is the order of the handler's parameters, and fire reverses it for Invoke.
    event(
        m_reader.dtdHandler(), 202,
        [&](Args& a) {
            a.add(name);
            a.add(publicId);
            a.add(systemId);
            a.add(notationName);
        },
        [](IQnDTDHandler* h, BSTR* b) {
            return h->unparsedEntityDecl(&b[0], &b[1], &b[2], &b[3]);
        });
}

void Callbacks::report(DISPID id, const SAXParseException& e) {
    ComPtr<IQnErrorHandler> h = m_reader.errorHandler();
    // With neither a sink nor an error handler the error ends here without a throw.
    if (!present(h.Get())) return;
    HRESULT hr = S_OK;
    // A new object is made for every report instead of rebinding a shared one, so a client can
    // keep it after the event, and after the parse.
    auto* made = ComObject<QnSAXParseException>::Make(Module(), &hr);
    if (!made) throw ComError(E_OUTOFMEMORY);
    made->Set(e);
    // Holds the object through the event. Set comes first, so no client sees the placeholder
    // position of -1.
    ComPtr<IQnSAXParseException> object(made);
    fire(id, nullptr, 0, object.Get());
    if (!h) return;
    // The event ids of the three severities also choose the handler's method. A failure it returns
    // becomes a SAXException through check and ends the parse.
    if (id == 401) check(h->ignorableWarning(object.Get()));
    if (id == 402) check(h->error(object.Get()));
    if (id == 403) check(h->fatalError(object.Get()));
}

CAdminObject<InputSource> Callbacks::resolveEntity(const CVovidString& publicId,
                                                   const CVovidString& systemId) {
    // Only the resolver is asked and the sinks get no event for this call. Without one an empty
    // record is returned, which is also the answer for a resolver that gives nothing.
    ComPtr<IDispatch> late = m_reader.resolverDispatch();
    if (!late) return CAdminObject<InputSource>();
    ComPtr<IQnEntityResolver> typed = m_reader.resolver();
    try {
        Args a;
        a.add(publicId);
        a.add(systemId);
        VARIANT result;
        VariantInit(&result);
        // Clears the resolver's answer on every way out, exceptions included. v below may point
        // into it, so nothing taken from v without a copy or a reference may be returned.
        struct Clear {
            VARIANT* v;
            ~Clear() { VariantClear(v); }
        } clear{&result};
        // A typed resolver is called directly. One known only as IDispatch gets the same two
        // strings by reference through Invoke.
        if (typed) {
            check(typed->resolveEntity(&a.b[0], &a.b[1], &result));
        } else {
            VARIANT args[2];
            VariantInit(&args[0]);
            VariantInit(&args[1]);
            args[0].vt = VT_BYREF | VT_BSTR;  // the system id first
            args[0].pbstrVal = &a.b[1];
            args[1].vt = VT_BYREF | VT_BSTR;
            args[1].pbstrVal = &a.b[0];
            DISPPARAMS params{args, nullptr, 2, 0};
            check(late->Invoke(kResolveEntity, IID_NULL, 0x400, DISPATCH_METHOD, &params, &result,
                               nullptr, nullptr));
        }
        const VARIANT* v = &result;
        if (v->vt == (VT_BYREF | VT_VARIANT)) {
            if (v->pvarVal == nullptr) throw ComError(E_POINTER);
            v = v->pvarVal;
        }
        const VARTYPE t = static_cast<VARTYPE>(v->vt & ~VT_BYREF);
        if (t == VT_EMPTY || t == VT_NULL) return CAdminObject<InputSource>();
        // The answer is read through the same two functions as the input of parse, so a client's
        // own input source class works here too. A null object counts as no answer.
        if (t == VT_DISPATCH || t == VT_UNKNOWN) {
            ComPtr<IQnInputSource> source = InputSourceOf(*v);
            if (!source) return CAdminObject<InputSource>();
            return ReadInputSource(source.Get());
        }
        if (v->vt & VT_ARRAY) throw ComError(DISP_E_TYPEMISMATCH);
        CVovidString id;
        // Text from a resolver names the entity's location and is not its content, unlike text in
        // the data of an input source. Other simple types are converted to a string first.
        if (v->vt == VT_BSTR || v->vt == (VT_BSTR | VT_BYREF)) {
            id = FromBstr(BstrOf(*v));
        } else {
            VARIANT text;
            VariantInit(&text);
            ThrowIfFailed(VariantChangeType(&text, &result, 0, VT_BSTR));
            id = FromBstr(text.bstrVal);
            VariantClear(&text);
        }
        CAdminObject<InputSource> record(new InputSource());
        record->setSystemId(id);
        return record;
    } catch (const ComError& e) {
        // Failures leave as SAXException, the form the core's callbacks use. The HRESULT is kept
        // as it is, and one already thrown by check matches neither catch and passes through.
        throw SAXException(static_cast<std::int32_t>(e.Error()));
    } catch (const CQnDOMException& e) {
        // The message is left empty so that getMessage falls back to the description of the
        // library exception.
        throw SAXException(CVovidString(), e);
    }
}

// ---------------------------------------------------------------- module

namespace {

// The registry script of a creatable class: its two ProgIDs "VantrelSAX.<name>.1" and
// "VantrelSAX.<name>" and its CLSID key.
std::string classScript(const std::string& name, const std::string& clsid) {
    // For QnInputSource this gives "VantrelSAX.QnInputSource", which names the current version
    // through CurVer, and "VantrelSAX.QnInputSource.1".
    const std::string progId = "VantrelSAX." + name;
    // In registrar scripts NoRemove protects the CLSID key, shared by all classes on the machine,
    // when the server is unregistered, while ForceRemove replaces the class's own key as a whole.
    // The threading model Both lets the objects be created in any apartment, which fits their
    // locks and free-threaded marshaler.
    return "HKCR\n{\n"
           "    " +
           progId + ".1 = s '" + name +
           " Class'\n"
           "    {\n        CLSID = s '" +
           clsid +
           "'\n    }\n"
           "    " +
           progId + " = s '" + name +
           " Class'\n"
           "    {\n        CLSID = s '" +
           clsid +
           "'\n"
           "        CurVer = s '" +
           progId +
           ".1'\n    }\n"
           "    NoRemove CLSID\n    {\n"
           "        ForceRemove " +
           clsid + " = s '" + name +
           " Class'\n        {\n"
           "            ProgID = s '" +
           progId +
           ".1'\n"
           "            VersionIndependentProgID = s '" +
           progId +
           "'\n"
           "            ForceRemove Programmable\n"
           "            InprocServer32 = s '%MODULE%'\n"
           "            {\n                val ThreadingModel = s 'Both'\n            }\n"
           "            TypeLib = s '{A5B2B94D-EB04-4CA6-928C-234B0719222A}'\n"
           "        }\n    }\n}";
}

// The scripts are defined above kClasses because the table stores their c_str() pointers, and
// objects in one file are initialised in order. They are const, so those pointers stay valid.
const std::string kReaderScript =
    classScript("RaVAZReader", "{AC3D0484-2EE0-4CC7-9C93-8AFF13D884AA}");
const std::string kInputSourceScript =
    classScript("QnInputSource", "{252DC1C5-419E-4075-BE40-BC7D427788D2}");

// Only these two classes can be created by clients. The attributes, locator and exception objects
// are made by the reader itself and need no entry.
const ComModule::ClassEntry kClasses[] = {
    {&CLSID_RaVAZReader, &CreateAggregatable<RaVAZReader>, kReaderScript.c_str()},
    {&CLSID_QnInputSource, &CreateAggregatable<QnInputSource>, kInputSourceScript.c_str()},
};

// The number must match the entries in kClasses, and the table must stand before the module that
// is given it.
ComModule g_module(kClasses, 2);

}  // namespace

ComModule& Module() {
    return g_module;
}

}  // namespace eventcom

// Has to stay in this file, as g_module lies in an unnamed namespace and cannot be named from
// another one.
PLAT_COM_SERVER_EXPORTS(eventcom::g_module, &eventcom::kTypeLib_VantrelSAX)
