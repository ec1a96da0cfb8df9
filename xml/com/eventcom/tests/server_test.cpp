// The SAX server early-bound: sinks and handlers, failures, the locator and attributes
// objects, the resolver, input sources, the untrusted-caller option and the reader's lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "early_bound.h"
#include "eventcom.h"
#include "platform/com/errorinfo.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;
using namespace eventcom;

using EntryFn = HRESULT (*)();

// Drives the SAX server through its COM interfaces as a client does. The fixture loads and
// registers the server in a scratch registry folder and creates a reader; a test then plugs in its
// own objects with advise or a putref_ call, parses a small document and compares the HRESULT and
// the log. Handler, Sink, Resolver and NullTextSource are those client objects: they record what
// the reader asks of them and answer as the test has set. TearDown expects that the server can
// unload, so a test must have let go of its server objects by then.
ComModule g_testModule(nullptr, 0);

// Keeps the low byte of each UTF-16 unit, so it is exact for ASCII alone: U+0161 comes out as the
// letter a. A null BSTR gives an empty string, because the loop tests b before it asks for the
// length.
std::string utf8(BSTR b) {
    std::string out;
    for (UINT i = 0; b && i < SysStringLen(b); ++i) out += static_cast<char>(b[i]);
    return out;
}

// UTF-8 text (a path's bytes, a document) as the server's UTF-16.
BSTR bstr(const std::string& s) {
    // The caller owns the BSTR and frees it, directly or through the VARIANT that takes it.
    // Passing the length keeps embedded nulls, and an empty string becomes a BSTR of length 0
    // rather than null.
    const std::u16string u = plat::to_utf16(s, plat::kCpUtf8);
    return SysAllocStringLen(u.data(), static_cast<UINT>(u.size()));
}

using eventcom_test::EarlyBound;

// A content and error handler that logs every call ("h:" lines) and may act on one.
class Handler : public ObjectRoot,
                public EarlyBound<IQnContentHandler>,
                public EarlyBound<IQnErrorHandler> {
  public:
    // The table has static storage, so the returned pointer stays valid after the call;
    // PLAT_INTERFACE_END has to stay its last entry.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Handler, IQnContentHandler),
            PLAT_INTERFACE(Handler, IQnErrorHandler),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    std::string log;
    // Gets the line without the "h:" prefix, and its HRESULT becomes the callback's answer: a test
    // makes a callback fail by returning a failure here. Without a hook the callbacks answer S_OK.
    std::function<HRESULT(const std::string&)> hook;
    // Holds a reference, so the locator can still be asked after the parse. The reference also
    // keeps the server loaded until the handler ends or the test resets it.
    ComPtr<IQnLocator> locator;
    // The exception reported last; a later report replaces it, and like the locator it has to be
    // gone before the unload check.
    ComPtr<IQnSAXParseException> lastError;

    // The locator is stored before the line is logged, so a hook can use it already in this first
    // callback.
    HRESULT putref_documentLocator(IQnLocator* l) override {
        locator = l;
        return line("documentLocator");
    }
    HRESULT startDocument() override { return line("startDocument"); }
    HRESULT endDocument() override { return line("endDocument"); }
    HRESULT startPrefixMapping(BSTR* p, BSTR* u) override {
        return line("startPrefixMapping " + utf8(*p) + " " + utf8(*u));
    }
    HRESULT endPrefixMapping(BSTR* p) override { return line("endPrefixMapping " + utf8(*p)); }
    // Publishes the attributes just while line, and so the hook, runs. A hook finds them through
    // the member, since it gets nothing but the text.
    HRESULT startElement(BSTR* u, BSTR* l, BSTR* q, IQnAttributes* a) override {
        attributes = a;
        HRESULT hr = line("startElement " + utf8(*u) + " " + utf8(*l) + " " + utf8(*q));
        // Cleared before returning, so that a later callback's hook finds null instead of the
        // attributes of an earlier element.
        attributes = nullptr;
        return hr;
    }
    HRESULT endElement(BSTR* u, BSTR* l, BSTR* q) override {
        return line("endElement " + utf8(*u) + " " + utf8(*l) + " " + utf8(*q));
    }
    HRESULT characters(BSTR* c) override { return line("characters " + utf8(*c)); }
    HRESULT ignorableWhitespace(BSTR* c) override { return line("ignorable " + utf8(*c)); }
    HRESULT processingInstruction(BSTR* t, BSTR* d) override {
        return line("pi " + utf8(*t) + " " + utf8(*d));
    }
    HRESULT skippedEntity(BSTR* n) override { return line("skipped " + utf8(*n)); }
    HRESULT ignorableWarning(IQnSAXParseException* e) override { return error("warning", e); }
    HRESULT error(IQnSAXParseException* e) override { return error("error", e); }
    HRESULT fatalError(IQnSAXParseException* e) override { return error("fatalError", e); }

    // A plain pointer that holds no reference: a test that wants the object for longer puts it
    // into a ComPtr during the callback.
    IQnAttributes* attributes = nullptr;  // during startElement

  private:
    // The three error callbacks end here and differ by the word they pass. The exception is kept
    // before line runs, so a hook can already read it from lastError.
    HRESULT error(const char* kind, IQnSAXParseException* e) {
        lastError = e;
        SHORT code = 0;
        e->WCode(&code);
        char buf[16];
        // Without the cast a code of 0x8000 or above would be a negative SHORT, widened to int and
        // printed with eight digits instead of four.
        std::snprintf(buf, sizeof buf, " %04X", static_cast<unsigned short>(code));
        return line(kind + std::string(buf));
    }
    // Logs first and asks the hook second, so a callback that the hook makes fail still shows in
    // the log.
    HRESULT line(const std::string& s) {
        log += "h:" + s + "\n";
        return hook ? hook(s) : S_OK;
    }
};

// An event sink: logs "<name>:<DISPID> <string args>", may replace the qName of
// startElement and fail an event.
class Sink : public ObjectRoot, public EarlyBound<IDispatch> {
  public:
    // The events interface id is answered with the same IDispatch, so the events arrive in this
    // class's Invoke.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Sink, IDispatch),
            PLAT_INTERFACE_IID(Sink, DIID__IRaVAZReaderEvents, IDispatch),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    std::string name;
    // Borrowed from the test. Two sinks may share one string, which makes the order between them
    // visible; it has to be set before the first event, as Invoke writes through it.
    std::string* log = nullptr;
    // -1 is none of the event ids the tests below expect, which run from 301 to 308, so a sink
    // answers S_OK until a test picks an event.
    DISPID failOn = -1;
    HRESULT failWith = E_FAIL;
    bool renameQName = false;
    std::function<void(DISPID)> onEvent;  // runs after the event is logged

    // Logs the event, lets onEvent act, then picks the answer. The log line holds the strings as
    // they were on arrival, before a renaming.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        std::string s = name + ":" + std::to_string(id);
        EXPECT_EQ(flags, DISPATCH_METHOD);
        // DISPPARAMS stores the arguments last first, so counting down gives them in declared
        // order. Arguments that are no by-reference strings are left out: for 306 with an empty
        // URI, local name a and an empty qName, the text is "306  a " with two spaces before the
        // a.
        for (UINT i = p->cArgs; i-- > 0;)
            if (p->rgvarg[i].vt == (VT_BYREF | VT_BSTR)) s += " " + utf8(*p->rgvarg[i].pbstrVal);
        // The text in s is already built, so the renaming sink logs the name it was given while a
        // sink called after it sees the new one.
        if (renameQName && id == 306) {
            BSTR* q = p->rgvarg[1].pbstrVal;  // URI, localName, qName, attributes: last first
            // The string is passed by reference and stays the caller's: the old one is freed here,
            // and the new one is left for the caller to free.
            SysFreeString(*q);
            *q = bstr("renamed");
        }
        *log += s + "\n";
        // Runs before the answer is chosen, so what it does, such as unadvising another sink,
        // happens while the event is still being delivered.
        if (onEvent) onEvent(id);
        return id == failOn ? failWith : S_OK;
    }
};

// A sink whose own IDispatch is not its events interface (as a sink that is
// itself a dual automation object): the events interface is the face object.
class TwoFacedSink : public Sink {
  public:
    // Has to be set before the sink is advised, because the query for the events interface is
    // passed on to it.
    ComPtr<ComObject<Sink>> face;
    // Passes the query to the face object, so the caller gets a pointer to a different object with
    // a reference count of its own. The output is cleared first, so a failed query leaves null.
    static HRESULT answerFace(void* self, REFIID riid, void** ppv) {
        *ppv = nullptr;
        return static_cast<TwoFacedSink*>(self)->face->QueryInterface(riid, ppv);
    }
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(TwoFacedSink, IDispatch),
            PLAT_INTERFACE_FUNC(DIID__IRaVAZReaderEvents, &TwoFacedSink::answerFace),
            PLAT_INTERFACE_END,
        };
        return table;
    }
};

// Records each request and lets answer fill in the result. Without an answer the result stays as
// the reader passed it and the call still succeeds, which the reader takes as no replacement.
class Resolver : public ObjectRoot, public EarlyBound<IQnEntityResolver> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Resolver, IQnEntityResolver),
            PLAT_INTERFACE_IID(Resolver, IID_IDispatch, IQnEntityResolver),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // Fills the VARIANT that goes back to the reader, which then owns its content: a string must
    // be newly allocated, an object needs a reference of its own.
    std::function<void(VARIANT*)> answer;
    std::string asked;
    HRESULT resolveEntity(BSTR* publicId, BSTR* systemId, VARIANT* result) override {
        std::string sys = utf8(*systemId);
        // Keeps what follows the last slash, so the scratch folder's path stays out of the
        // expected text: "/tmp/x/d.dtd" becomes "d.dtd". With no slash, rfind gives npos, npos + 1
        // wraps to 0 and the whole id is kept.
        asked += "[" + utf8(*publicId) + "|" + sys.substr(sys.rfind('/') + 1) + "]";
        if (answer) answer(result);
        return S_OK;
    }
};

// A client's own input source whose data is a string reference to nothing.
class NullTextSource : public ObjectRoot, public EarlyBound<IQnInputSource> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(NullTextSource, IQnInputSource),
            PLAT_INTERFACE_IID(NullTextSource, IID_IDispatch, IQnInputSource),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // The type promises a string by reference, but the pointer to it is null, so the reader has to
    // look at pbstrVal before following it.
    HRESULT get_data(VARIANT* v) override {
        VariantInit(v);
        v->vt = VT_BYREF | VT_BSTR;
        v->pbstrVal = nullptr;
        return S_OK;
    }
    HRESULT put_data(VARIANT) override { return E_NOTIMPL; }
    HRESULT put_publicId(BSTR) override { return E_NOTIMPL; }
    HRESULT get_publicId(BSTR* b) override { return empty(b); }
    HRESULT put_systemId(BSTR) override { return E_NOTIMPL; }
    HRESULT get_systemId(BSTR* b) override { return empty(b); }
    HRESULT put_encoding(BSTR) override { return E_NOTIMPL; }
    HRESULT get_encoding(BSTR* b) override { return empty(b); }

  private:
    // A null BSTR is COM's usual form of an empty string, so the ids and the encoding count as not
    // given.
    static HRESULT empty(BSTR* b) {
        *b = nullptr;
        return S_OK;
    }
};

// Creates a client-side object under the test's own module, not the server's, so that these
// objects are no part of the server's answer to DllCanUnloadNow.
template <class T>
ComPtr<ComObject<T>> make() {
    HRESULT hr = S_OK;
    return ComPtr<ComObject<T>>(ComObject<T>::Make(g_testModule, &hr));
}

// A BSTR argument freed after the call.
struct Arg {
    BSTR b;
    explicit Arg(const std::string& s) : b(bstr(s)) {}
    ~Arg() { SysFreeString(b); }
    // Lets an Arg stand where a BSTR is expected. A temporary lives to the end of the full
    // expression, so its string outlasts the call it is passed to.
    operator BSTR() const { return b; }
};

// The VARIANT owns the new string: the caller clears it, or hands it to someone who will.
VARIANT text(const std::string& s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = bstr(s);
    return v;
}

// Gives each test a freshly loaded and registered server with one reader, and the helpers to feed
// that reader and connect sinks to it.
class SaxServer : public ::testing::Test {
  protected:
    // The order matters: the registry folder is set before the server registers, so its entries
    // land in the scratch folder, and the class id is looked up after that. The ASSERT macros stop
    // at the first failure because each later step rests on the earlier ones.
    void SetUp() override {
        registry_set_folder(scratch_.path());
        ASSERT_TRUE(server_.load(program_folder() + "/eventcom.so")) << server_.error_text();
        ASSERT_EQ(server_.entry<EntryFn>("DllRegisterServer")(), S_OK);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"VantrelSAX.RaVAZReader.1", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IRaVAZReader,
                                   reader.PutVoid()),
                  S_OK);
    }
    void TearDown() override {
        // Must come before the unload question, since a living reader keeps the server loaded, and
        // before COM is shut down.
        reader.Reset();
        // Every object the server made is gone once its clients let go.
        EXPECT_EQ(server_.entry<EntryFn>("DllCanUnloadNow")(), S_OK);
        CoUninitialize();
        registry_set_folder("");
    }
    // Makes an input source that holds the document itself as a string. The source must keep a
    // copy of its own, as the VARIANT is cleared right after put_data.
    ComPtr<IQnInputSource> inputSource(const std::string& data) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"VantrelSAX.QnInputSource", &clsid), S_OK);
        ComPtr<IQnInputSource> in;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQnInputSource,
                                   in.PutVoid()),
                  S_OK);
        VARIANT v = text(data);
        EXPECT_EQ(in->put_data(v), S_OK);
        VariantClear(&v);
        return in;
    }
    // Parses the text of a document, wrapped in an input source, because a bare string given to
    // parse names a document instead.
    HRESULT parseText(const std::string& xml) {
        ComPtr<IQnInputSource> in = inputSource(xml);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        // Borrows the pointer that in owns. The VARIANT is therefore not cleared: VariantClear
        // would release a reference that was never taken.
        v.pdispVal = in.Get();
        return reader->parse(v);
    }
    // A plain string VARIANT is taken as the document's path, so relative system ids in the
    // document are resolved against the scratch folder.
    HRESULT parsePath(const std::string& path) {
        VARIANT v = text(path);
        HRESULT hr = reader->parse(v);
        VariantClear(&v);
        return hr;
    }
    // Connects a sink by the usual COM path: container, connection point of the events interface,
    // Advise. The cookie returned is what unadvise needs to remove this one sink again.
    DWORD advise(IDispatch* sink) {
        ComPtr<IConnectionPointContainer> c;
        EXPECT_EQ(reader->QueryInterface(IID_IConnectionPointContainer, c.PutVoid()), S_OK);
        ComPtr<IConnectionPoint> p;
        EXPECT_EQ(c->FindConnectionPoint(DIID__IRaVAZReaderEvents, p.Put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(p->Advise(sink, &cookie), S_OK);
        return cookie;
    }
    // Looks the connection point up anew, so it can also be called from inside an event, as one
    // test does.
    void unadvise(DWORD cookie) {
        ComPtr<IConnectionPointContainer> c;
        EXPECT_EQ(reader->QueryInterface(IID_IConnectionPointContainer, c.PutVoid()), S_OK);
        ComPtr<IConnectionPoint> p;
        EXPECT_EQ(c->FindConnectionPoint(DIID__IRaVAZReaderEvents, p.Put()), S_OK);
        EXPECT_EQ(p->Unadvise(cookie), S_OK);
    }
    // An existing file of the same name is overwritten. Binary mode keeps the bytes as given.
    std::string scratchFile(const char* name, const std::string& content) {
        std::string path = (std::filesystem::path(scratch_.path()) / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        return path;
    }

    ScratchFolder scratch_;
    Module server_;
    // Declared after server_ and so destroyed before it, should it still hold a reader by then.
    ComPtr<IRaVAZReader> reader;
};

// Sinks and handler write into one string, so the expected log shows the order between all three
// as well as the order of events.
TEST_F(SaxServer, SinksInSlotOrderBeforeTheHandlerShareTheirStrings) {
    std::string log;
    auto h = make<Handler>();
    auto first = make<Sink>();
    auto second = make<Sink>();
    first->name = "s1", first->log = &log, first->renameQName = true;
    second->name = "s2", second->log = &log;
    advise(first.Get());
    advise(second.Get());
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    // The handler's own log is separate from the sinks'; the hook repeats its lines in the shared
    // one.
    h->hook = [&](const std::string& s) {
        log += "h:" + s + "\n";
        return S_OK;
    };
    ASSERT_EQ(parseText("<a xmlns:p='urn:p'>x</a>"), S_OK);
    // With namespace-prefixes off the qName starts out empty, and s1 logs it so. Its replacement
    // reaches s2 and the handler, and comes back in 307 even for s1, which renames in 306 alone:
    // the reader keeps the changed name for the element's end.
    EXPECT_EQ(log,
              "s1:301\ns2:301\nh:documentLocator\ns1:302\ns2:302\nh:startDocument\n"
              "s1:304 p urn:p\ns2:304 p urn:p\nh:startPrefixMapping p urn:p\n"
              "s1:306  a \ns2:306  a renamed\nh:startElement  a renamed\n"
              "s1:308 x\ns2:308 x\nh:characters x\n"
              "s1:307  a renamed\ns2:307  a renamed\nh:endElement  a renamed\n"
              "s1:305 p\ns2:305 p\nh:endPrefixMapping p\n"
              "s1:303\ns2:303\nh:endDocument\n");
}

// A sink unadvised by an earlier sink while an event is delivered gets no
// call from that event on, and its answer counts for nothing: the failure it
// would have given does not end the parse.
TEST_F(SaxServer, ASinkUnadvisedDuringAnEventIsNotCalled) {
    std::string log;
    auto first = make<Sink>();
    auto second = make<Sink>();
    first->name = "s1", first->log = &log;
    second->name = "s2", second->log = &log, second->failOn = 306, second->failWith = E_ABORT;
    advise(first.Get());
    const DWORD cookie = advise(second.Get());
    // The call for s2 is still due in the same event when s1 removes it, so the reader has to look
    // at the slot again rather than use a list taken at the event's start.
    first->onEvent = [&](DISPID id) {
        if (id == 306) unadvise(cookie);
    };
    EXPECT_EQ(parseText("<a>x</a>"), S_OK);
    EXPECT_EQ(log, "s1:301\ns2:301\ns1:302\ns2:302\ns1:306  a \ns1:308 x\ns1:307  a \ns1:303\n");
}

// Events go to the interface the sink gave for them, not to its own IDispatch.
TEST_F(SaxServer, EventsGoToTheInterfaceTheSinkGaveForThem) {
    std::string log;
    auto sink = make<TwoFacedSink>();
    sink->face = make<Sink>();
    // An event that reached the sink's own IDispatch would leave an "own:" line in the shared log,
    // which the expected text does not have.
    sink->name = "own", sink->log = &log, sink->failOn = 301, sink->failWith = DISP_E_MEMBERNOTFOUND;
    sink->face->name = "events", sink->face->log = &log;
    advise(sink.Get());
    EXPECT_EQ(parseText("<a/>"), S_OK);
    EXPECT_EQ(log, "events:301\nevents:302\nevents:306  a \nevents:307  a \nevents:303\n");
}

// Every sink runs; the answer of the last sink invoked decides: a failure
// ends the parse with its code before the handler is called, an earlier
// failure followed by a success lets the parse go on.
TEST_F(SaxServer, TheLastSinkInvokedOrTheHandlerDecides) {
    struct Case {
        HRESULT s1, s2;  // answers to startElement (306)
        HRESULT parsed;
        bool handlerGetsStart;
    };
    // The third row has two different failures: the result must be the second sink's E_ABORT, not
    // the first one's E_FAIL. The first row shows that a later success wipes out an earlier
    // failure.
    const Case cases[] = {
        {E_ABORT, S_OK, S_OK, true},
        {S_OK, E_ABORT, E_ABORT, false},
        {E_FAIL, E_ABORT, E_ABORT, false},
        {S_OK, S_OK, S_OK, true},
    };
    std::string log;
    auto h = make<Handler>();
    auto first = make<Sink>();
    auto second = make<Sink>();
    // failOn stays at 306 through all rows; a row with S_OK makes failWith itself a success, so
    // nothing needs to be switched off.
    first->name = "s1", first->log = &log, first->failOn = 306;
    second->name = "s2", second->log = &log, second->failOn = 306;
    advise(first.Get());
    advise(second.Get());
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s1) + " " + std::to_string(c.s2));
        first->failWith = c.s1;
        second->failWith = c.s2;
        log.clear();
        h->log.clear();
        // Clears the thread's error information, so that whatever GetErrorInfo finds afterwards
        // was set by this parse.
        SetErrorInfo(0, nullptr);
        EXPECT_EQ(parseText("<a/>"), c.parsed);  // unchanged, with no error information
        ComPtr<IErrorInfo> none;
        EXPECT_EQ(GetErrorInfo(0, none.Put()), S_FALSE);
        EXPECT_NE(log.find("s2:306"), std::string::npos) << log;  // the second sink still ran
        EXPECT_EQ(h->log.find("h:startElement") != std::string::npos, c.handlerGetsStart) << h->log;
        // A failure in startElement ends the parse, yet endDocument is still delivered; this holds
        // for the failing rows too.
        EXPECT_NE(h->log.find("h:endDocument"), std::string::npos) << h->log;
    }

    // Puts both sinks back to S_OK, so the handler alone decides the next parse.
    first->failOn = second->failOn = -1;
    // rfind with position 0 can match at the very start alone, so comparing it with 0 is a test
    // for a prefix. The other hooks use it in the same way.
    h->hook = [](const std::string& s) { return s.rfind("startElement", 0) == 0 ? E_ABORT : S_OK; };
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(parseText("<a/>"), E_ABORT);  // unchanged, with no error information
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.Put()), S_FALSE);
    h->hook = nullptr;
    EXPECT_EQ(parseText("<a/>"), S_OK);  // the reader is ready again
}

// Checks both objects at three moments: inside a callback, after the parse, and after the reader
// itself is gone.
TEST_F(SaxServer, LocatorAndAttributesDuringAndAfterTheParse) {
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    std::string seen;
    h->hook = [&](const std::string& s) {
        if (s.rfind("startElement", 0) == 0) {
            LONG line = 0, length = 0;
            h->locator->get_lineNumber(&line);
            h->attributes->get_length(&length);
            // Stays null when the look-up fails; both utf8 and SysFreeString accept that.
            BSTR value = nullptr;
            BSTR q = bstr("b");
            h->attributes->getValueFromQName(q, &value);
            seen += std::to_string(line) + "/" + std::to_string(length) + "/" + utf8(value) + " ";
            SysFreeString(q);
            SysFreeString(value);
        }
        return S_OK;
    };
    ASSERT_EQ(parseText("<a>\n<c b='v'/></a>"), S_OK);
    // Without namespace-prefixes the qualified names are empty: no lookup by "b".
    EXPECT_EQ(seen, "1/0/ 2/1/ ");
    reader->setFeature(Arg("http://xml.org/sax/features/namespace-prefixes"), VARIANT_TRUE);
    seen.clear();
    ASSERT_EQ(parseText("<a>\n<c b='v'/></a>"), S_OK);
    EXPECT_EQ(seen, "1/0/ 2/1/v ");

    // A second reference, so the locator can be asked after h and the reader have let go of it.
    ComPtr<IQnLocator> locator = h->locator;
    LONG line = 0;
    EXPECT_EQ(locator->get_lineNumber(&line), S_OK);
    EXPECT_EQ(line, -1);  // the parse has ended
    ComPtr<IQnAttributes> attributes;
    reader->putref_contentHandler(nullptr);
    h->hook = [&](const std::string&) { return S_OK; };
    {
        auto keep = make<Handler>();
        keep->hook = [&](const std::string& s) {
            // The handler's member is a borrowed pointer that is cleared after the callback;
            // assigning it to the ComPtr takes a reference that outlasts it.
            if (s.rfind("startElement", 0) == 0) attributes = keep->attributes;
            return S_OK;
        };
        reader->putref_contentHandler(keep.Get());
        ASSERT_EQ(parseText("<a x='1'/>"), S_OK);
        reader->putref_contentHandler(nullptr);
    }
    // The handler has its own reference to the locator. With that and the reader gone, locator and
    // attributes are what is left holding the server, so the S_FALSE below is due to them.
    h->locator.Reset();
    reader.Reset();
    // The locator and attributes objects outlive their reader and keep the server loaded.
    EXPECT_EQ(server_.entry<EntryFn>("DllCanUnloadNow")(), S_FALSE);
    // Starts at 7 so that a call which succeeds without writing the length would not pass for the
    // expected 0.
    LONG length = 7;
    EXPECT_EQ(attributes->get_length(&length), S_OK);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(locator->get_lineNumber(&line), S_OK);
    EXPECT_EQ(line, -1);
}

// Follows one failure through its three forms: the HRESULT of parse, the exception object given to
// the handler, and the place of the report in the log.
TEST_F(SaxServer, ErrorsReachTheErrorHandlerAsExceptionObjects) {
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    ASSERT_EQ(reader->putref_errorHandler(h.Get()), S_OK);
    // The end tag of a arrives while b is open; both stand in the second line, which is the line
    // expected from the exception.
    const HRESULT hr = parseText("<a>\n<b></a>");
    ASSERT_TRUE(FAILED(hr));
    ASSERT_TRUE(h->lastError);
    SHORT code = 0;
    h->lastError->WCode(&code);
    // A parse error's HRESULT is 0x80040200 plus the exception's 16-bit code, so a client can get
    // the code back by subtracting. The cast keeps a high code from being sign-extended in the
    // sum.
    EXPECT_EQ(static_cast<unsigned>(hr), 0x80040200u + static_cast<unsigned short>(code));
    LONG line = 0;
    h->lastError->get_lineNumber(&line);
    EXPECT_EQ(line, 2);
    // endDocument is delivered before the fatal error is reported, so a handler may still hear of
    // an error after it.
    EXPECT_NE(h->log.find("h:endDocument\nh:fatalError"), std::string::npos) << h->log;
    ComPtr<IQnSAXException> base;
    EXPECT_EQ(h->lastError->QueryInterface(IID_IQnSAXException, base.PutVoid()), S_OK);
    BSTR description = nullptr;
    EXPECT_EQ(base->Description(&description), S_OK);
    EXPECT_FALSE(utf8(description).empty());
    SysFreeString(description);
    h->lastError.Reset();
}

// The hook runs on the parsing thread, which gets a refusal instead of waiting for a parse that
// cannot go on until the hook returns.
TEST_F(SaxServer, ParseFromAHandlerIsRefusedAndTheRunningParseGoesOn) {
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    // The results start as S_OK and the line as 0, so a hook that never reached its branches would
    // fail the checks below.
    HRESULT nested = S_OK, setFeature = S_OK;
    LONG lineAfter = 0;
    h->hook = [&](const std::string& s) {
        // The two spaces enclose the empty namespace URI; the local name comes after them.
        if (s.rfind("startElement  a", 0) == 0) {
            // The hook answers S_OK whatever these two calls give, so a refusal by itself does not
            // end the outer parse.
            nested = parseText("<x/>");
            setFeature = reader->setFeature(Arg("http://xml.org/sax/features/validation"), 0);
        }
        // The refused parse leaves the running one its locator.
        if (s.rfind("startElement  b", 0) == 0) h->locator->get_lineNumber(&lineAfter);
        return S_OK;
    };
    ASSERT_EQ(parseText("<a>\n<b/></a>"), S_OK);
    // The two refusals carry different codes: one for a nested parse, one for changing a feature
    // during a parse.
    EXPECT_EQ(static_cast<unsigned>(nested), 0x80041300u);
    EXPECT_EQ(static_cast<unsigned>(setFeature), 0x8004128Du);
    EXPECT_EQ(lineAfter, 2);
    // The end tags of b and a after the refusal show that the outer parse ran to its end.
    EXPECT_NE(h->log.find("h:startElement  b \nh:endElement  b \nh:endElement  a "),
              std::string::npos)
        << h->log;
}

// Runs the same document four times and changes the resolver's answer in between.
TEST_F(SaxServer, ResolverAnswersTextAPathOrNothing) {
    // Each DTD text gives b a different default, and the document leaves b out, so the value seen
    // in startElement tells which text was read.
    const std::string dtd = scratchFile("d.dtd", "<!ATTLIST a b CDATA 'declared'>");
    const std::string other = scratchFile("other.dtd", "<!ATTLIST a b CDATA 'other'>");
    const std::string doc = scratchFile("doc.xml", "<!DOCTYPE a SYSTEM 'd.dtd'><a/>");
    auto h = make<Handler>();
    auto r = make<Resolver>();
    reader->setFeature(Arg("http://xml.org/sax/features/namespace-prefixes"), VARIANT_TRUE);
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = static_cast<IQnEntityResolver*>(r.Get());
    ASSERT_EQ(reader->putref_entityResolver(v), S_OK);
    std::string values;
    h->hook = [&](const std::string& s) {
        if (s.rfind("startElement", 0) == 0) {
            BSTR value = nullptr;
            h->attributes->getValue(0, &value);
            values += utf8(value) + " ";
            SysFreeString(value);
        }
        return S_OK;
    };
    ASSERT_EQ(parsePath(doc), S_OK);  // nothing: read as declared
    // The new string passes to the reader with the VARIANT; the test does not free it.
    r->answer = [&](VARIANT* out) { *out = text(other); };
    ASSERT_EQ(parsePath(doc), S_OK);  // a path
    ComPtr<IQnInputSource> in = inputSource("<!ATTLIST a b CDATA 'text'>");
    r->answer = [&](VARIANT* out) {
        out->vt = VT_DISPATCH;
        out->pdispVal = in.Get();
        // The reader releases the object it finds in the result, so it gets a reference of its own
        // next to the one in holds.
        in->AddRef();
    };
    ASSERT_EQ(parsePath(doc), S_OK);  // an input source with text
    r->answer = [&](VARIANT* out) {
        out->vt = VT_BYREF | VT_BSTR;  // a reference to nothing: no text
        out->pbstrVal = nullptr;
    };
    ASSERT_EQ(parsePath(doc), S_OK);  // read as declared
    EXPECT_EQ(values, "declared other text declared ");
    EXPECT_EQ(r->asked, "[|d.dtd][|d.dtd][|d.dtd][|d.dtd]");  // never the document
    // Reads the resolver back. The VARIANT holds a reference, which VariantClear gives up below.
    VARIANT got;
    VariantInit(&got);
    ASSERT_EQ(reader->get_entityResolver(&got), S_OK);
    EXPECT_EQ(got.vt, VT_DISPATCH);
    VariantClear(&got);
    VARIANT empty;
    VariantInit(&empty);
    // An empty VARIANT takes the resolver off the reader before r goes out of scope.
    ASSERT_EQ(reader->putref_entityResolver(empty), S_OK);
}

// The element names a content callback caches end with their parse: a handler that
// failed in startElement of x and took itself away (there, or in an endDocument that
// fails too) leaves no names of x behind, so a handler that comes in during the next
// parse gets the end of y with y's names.
TEST_F(SaxServer, StaleNamesDoNotOutliveTheirParse) {
    const std::string first = scratchFile("x.xml", "<x/>");
    scratchFile("e.txt", "text");
    // The external entity makes the reader call the resolver between the start and the end tag of
    // y. That is the moment at which the test slips in the second handler.
    const std::string second =
        scratchFile("y.xml", "<!DOCTYPE y [<!ENTITY e SYSTEM 'e.txt'>]><y>&e;</y>");
    struct Case {
        const char* leaveIn;     // the callback where the failing handler takes itself away
        bool failEndDocument;
    };
    // In the first case the handler leaves in startElement and so gets no endDocument; in the
    // second it stays until endDocument and fails there as well.
    for (const Case& c : {Case{"startElement", false}, Case{"endDocument", true}}) {
        SCOPED_TRACE(c.leaveIn);
        auto failing = make<Handler>();
        auto late = make<Handler>();
        auto r = make<Resolver>();
        failing->hook = [&](const std::string& line) {
            const bool start = line.rfind("startElement", 0) == 0;
            const bool end = line == "endDocument";
            // The handler takes itself off the reader from within its own callback; failing still
            // holds a reference, so the object lives on while its hook runs.
            if (line.rfind(c.leaveIn, 0) == 0) reader->putref_contentHandler(nullptr);
            // The conditional operator binds last, so the whole || expression picks the answer:
            // E_FAIL for startElement in both cases and for endDocument in the second.
            return start || (end && c.failEndDocument) ? E_FAIL : S_OK;
        };
        ASSERT_EQ(reader->putref_contentHandler(failing.Get()), S_OK);
        EXPECT_NE(parsePath(first), S_OK);
        // Leaves the result alone, so e.txt is read as declared; the call matters for its timing.
        // late therefore misses the start of y and can learn the name at its end from the reader
        // alone.
        r->answer = [&](VARIANT*) { reader->putref_contentHandler(late.Get()); };
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = static_cast<IQnEntityResolver*>(r.Get());
        ASSERT_EQ(reader->putref_entityResolver(v), S_OK);
        EXPECT_EQ(parsePath(second), S_OK);
        EXPECT_NE(late->log.find("h:endElement  y \n"), std::string::npos) << late->log;
        // A name left over from the first parse would show here as an end tag of x.
        EXPECT_EQ(late->log.find(" x "), std::string::npos) << late->log;
        VARIANT empty;
        VariantInit(&empty);
        // r's answer refers to late, which ends with this round, so the reader must drop r before
        // the next one.
        ASSERT_EQ(reader->putref_entityResolver(empty), S_OK);
        reader->putref_contentHandler(nullptr);
    }
}

// Besides its entry points the server exports the resolving system id and its handle,
// every member other code calls to build, copy, assign and drop them.
TEST_F(SaxServer, ResolvingIdsAndTheirHandlesAreExported) {
    // The names are in the mangled form of the Itanium C++ ABI, as the symbol table holds them. A
    // changed parameter type, constness or namespace changes the mangled name, and the look-up
    // then fails.
    static const char* const kMembers[] = {
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolverC1Ev",
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolverC1ERNS_12CXmlSystemIdEPNS_14EntityResolverE",
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolverC1ERKS0_",
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolveraSERKS0_",
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolverD1Ev",
        "_ZN5RAVAZ29CWynXmlSystemIdEntityResolver12CreateParserERNS_24CXmlDocParseEventHandlerE",
        "_ZTVN5RAVAZ29CWynXmlSystemIdEntityResolverE",
        // CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId>
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEC1Ev",
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEC1EPS1_",
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEC1ERKS3_",
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEC1ERKS2_",
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEaSERKS3_",
        "_ZNK5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEeqERKS3_",
        "_ZNK5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEneERKS3_",
        "_ZNK5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEEptEv",
        "_ZN5RAVAZ12CInhAdminObjINS_29CWynXmlSystemIdEntityResolverENS_12CXmlSystemIdEED1Ev",
    };
    // EXPECT goes on after a miss, so one run lists all absent names.
    for (const char* name : kMembers) EXPECT_NE(server_.symbol(name), nullptr) << name;
}

TEST_F(SaxServer, UntrustedCallersReadNothingByName) {
    const std::string doc = scratchFile("doc.xml", "<a/>");
    scratchFile("e.txt", "secret");
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(reader->QueryInterface(IID_IObjectSafety, safety.PutVoid()), S_OK);
    // The second argument is the mask of options to change, the third their new values. Option 2
    // is refused as a whole, option 1 is accepted.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IRaVAZReader, 2, 2), E_FAIL);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IRaVAZReader, 1, 1), S_OK);
    // With the option on, a document named by its path is refused outright, while a text handed
    // over in an input source is still parsed below.
    EXPECT_EQ(static_cast<unsigned>(parsePath(doc)), 0x80041330u);
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    // A full path, since a document given as text has no folder of its own against which a
    // relative name could be resolved.
    const std::string entity = (std::filesystem::path(scratch_.path()) / "e.txt").string();
    // The external entity does not fail the parse: it is reported through skippedEntity and its
    // content is left out.
    ASSERT_EQ(parseText("<!DOCTYPE a [<!ENTITY e SYSTEM '" + entity + "'>]><a>&e;</a>"), S_OK);
    EXPECT_NE(h->log.find("h:skipped e"), std::string::npos) << h->log;
    EXPECT_EQ(h->log.find("secret"), std::string::npos) << h->log;
    // Mask 1 with value 0 turns the option off. The same text then delivers the content of e.txt,
    // which shows that the option caused the skipping and not a wrong path.
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IRaVAZReader, 1, 0), S_OK);
    h->log.clear();
    ASSERT_EQ(parseText("<!DOCTYPE a [<!ENTITY e SYSTEM '" + entity + "'>]><a>&e;</a>"), S_OK);
    EXPECT_NE(h->log.find("h:characters secret"), std::string::npos) << h->log;
}

// An input source whose data cannot be copied answers the failure: reading it gives
// E_OUTOFMEMORY and an empty value (never a VT_ERROR that a parse would take for the
// document's text), and storing it gives E_OUTOFMEMORY and keeps the value it held.
TEST_F(SaxServer, InputSourceDataThatCannotBeCopied) {
    ComPtr<IQnInputSource> in = inputSource("<a/>");
    VARIANT out;
    VariantInit(&out);
    // The failure is switched on for the one call under test and off again before the checks, so
    // that allocations made outside that call still succeed.
    ComFailAllocation(1);
    EXPECT_EQ(in->get_data(&out), E_OUTOFMEMORY);
    ComFailAllocation(0);
    EXPECT_EQ(out.vt, VT_EMPTY);
    VARIANT other;
    VariantInit(&other);
    other.vt = VT_BSTR;
    // Allocated before the failure is switched on, as bstr needs an allocation of its own.
    other.bstrVal = bstr("<b/>");
    ComFailAllocation(1);
    EXPECT_EQ(in->put_data(other), E_OUTOFMEMORY);
    ComFailAllocation(0);
    VariantClear(&other);
    // The first document is still there, so put_data must make its copy before it drops the old
    // value.
    ASSERT_EQ(in->get_data(&out), S_OK);
    ASSERT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(utf8(out.bstrVal), "<a/>");
    VariantClear(&out);
}

// Goes through the kinds of VARIANT that parse accepts or turns down. v is reused and borrows its
// pointers, so it is never cleared.
TEST_F(SaxServer, ParseInputRules) {
    ComPtr<IQnInputSource> in = inputSource("<a/>");
    VARIANT v;
    VariantInit(&v);
    // The same input source passes as VT_UNKNOWN as well as VT_DISPATCH; the reader asks the
    // object for the interface it needs.
    v.vt = VT_UNKNOWN;
    v.punkVal = in.Get();
    EXPECT_EQ(reader->parse(v), S_OK);
    v.vt = VT_DISPATCH;
    v.pdispVal = nullptr;
    // A fitting type with a null pointer is a bad argument, whereas a type that cannot name a
    // document, such as VT_NULL or an array, is a type mismatch.
    EXPECT_EQ(reader->parse(v), E_INVALIDARG);
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BYREF | VT_VARIANT;
    byRef.pvarVal = nullptr;
    EXPECT_EQ(reader->parse(byRef), E_INVALIDARG);
    v.vt = VT_NULL;
    EXPECT_EQ(reader->parse(v), DISP_E_TYPEMISMATCH);
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = array;
    EXPECT_EQ(reader->parse(v), DISP_E_TYPEMISMATCH);
    // v only borrowed the array, so it is destroyed by hand, and v gets a new type and pointer
    // before its next use.
    SafeArrayDestroy(array);
    // A client's source whose data refers to no string holds the empty text: a
    // document without a root.
    auto client = make<NullTextSource>();
    v.vt = VT_DISPATCH;
    v.pdispVal = client.Get();
    const HRESULT empty = reader->parse(v);
    // Compares the upper 16 bits alone: the result must be a failure of the 0x8004 kind, whatever
    // its code.
    EXPECT_EQ(static_cast<unsigned>(empty) & 0xFFFF0000u, 0x80040000u) << std::hex << empty;
    // A value put by reference is stored as its value, not as the caller's storage.
    BSTR local = bstr("<b/>");
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &local;
    ASSERT_EQ(in->put_data(ref), S_OK);
    // The caller's string is freed and its variable cleared before the value is read back, so a
    // source that had kept the reference could not return "<b/>".
    SysFreeString(local);
    local = nullptr;
    VARIANT back;
    VariantInit(&back);
    ASSERT_EQ(in->get_data(&back), S_OK);
    EXPECT_EQ(back.vt, VT_BSTR);
    EXPECT_EQ(utf8(back.bstrVal), "<b/>");
    VariantClear(&back);
}

TEST_F(SaxServer, StreamDataIsReadWithTheEncodingGiven) {
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateMemoryStream(stream.Put()), S_OK);
    const char bytes[] = "<a>\x82\xa0</a>";  // HIRAGANA A in Shift_JIS
    ULONG written = 0;
    // Leaves out the closing null of the literal, which would otherwise follow the root element: 3
    // + 2 + 4 = 9 bytes are written.
    ASSERT_EQ(stream->Write(bytes, sizeof bytes - 1, &written), S_OK);
    LARGE_INTEGER start{};
    // Writing leaves the position at the end; without going back to the start the parse would find
    // no bytes.
    ASSERT_EQ(stream->Seek(start, 0, nullptr), S_OK);
    ComPtr<IQnInputSource> in = inputSource("");
    VARIANT data;
    VariantInit(&data);
    data.vt = VT_UNKNOWN;
    // Borrowed from stream, like the reader's pointer further down, so data is not cleared.
    data.punkVal = stream.Get();
    ASSERT_EQ(in->put_data(data), S_OK);
    // The document has no XML declaration, so the encoding set here is what makes the two bytes
    // one character.
    ASSERT_EQ(in->put_encoding(Arg("Shift_JIS")), S_OK);
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    h->hook = [&](const std::string&) { return S_OK; };
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = in.Get();
    ASSERT_EQ(reader->parse(v), S_OK);
    // The handler's log keeps the low byte of each character: U+3042 reads as 0x42.
    EXPECT_NE(h->log.find("h:characters B\n"), std::string::npos) << h->log;
    // A data object that is no stream ends the parse with the failed query.
    data.punkVal = reader.Get();
    // put_data takes the object without asking what it is. The query for a stream comes with the
    // parse, which passes its HRESULT on unchanged.
    ASSERT_EQ(in->put_data(data), S_OK);
    EXPECT_EQ(reader->parse(v), E_NOINTERFACE);
}

TEST_F(SaxServer, AnotherThreadWaitsForTheRunningParse) {
    auto h = make<Handler>();
    ASSERT_EQ(reader->putref_contentHandler(h.Get()), S_OK);
    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> inParse{false}, parseDone{false}, answeredAfter{false};
    // Runs on the parsing thread while the parse holds the reader. inParse lets the other thread
    // start its call, and the sleep leaves it 100 ms to get there before the parse goes on.
    h->hook = [&](const std::string& s) {
        if (s.rfind("startElement", 0) == 0) {
            inParse = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (s == "endDocument") parseDone = true;  // still inside the parse
        return S_OK;
    };
    std::thread other([&] {
        while (!inParse) std::this_thread::yield();
        VARIANT_BOOL value = 0;
        reader->getFeature(Arg("http://xml.org/sax/features/namespaces"), &value);
        // A getFeature that did not wait would come back during the sleep, before endDocument, and
        // read parseDone as false.
        answeredAfter = parseDone.load();
    });
    ASSERT_EQ(parseText("<a/>"), S_OK);
    // Has to come before the check, as the other thread may still be writing answeredAfter when
    // parse returns.
    other.join();
    EXPECT_TRUE(answeredAfter);
}

}  // namespace
