// The SAX server when memory runs out: each failed allocation of a member (a parse with
// its callbacks to a sink and a handler included) is a failed HRESULT, never an exception
// into the client, and the reader parses again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "early_bound.h"
#include "eventcom.h"
#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/fail_each_allocation.h"
#include "testsupport/registry_dump.h"
#include "testsupport/scratch_folder.h"

namespace {

using namespace plat;
using namespace eventcom;

using EntryFn = HRESULT (*)();

ComModule g_testModule(nullptr, 0);

// HKEY_LOCAL_MACHINE as the registry answers it.
std::string Dump() {
    return testsupport::RegistryDump();
}

// What a member answers for running out: E_OUTOFMEMORY for what the server makes itself,
// the library's 0x1102 for what the library makes.
constexpr HRESULT kLibraryOutOfMemory = static_cast<HRESULT>(0x80041302u);

bool OutOfMemory(HRESULT hr) {
    return hr == E_OUTOFMEMORY || hr == kLibraryOutOfMemory;
}

using eventcom_test::EarlyBound;

// A content handler (and, through its IDispatch, an event sink) that counts the
// elements it is told of and allocates nothing.
class Counter : public ObjectRoot, public EarlyBound<IQnContentHandler> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Counter, IQnContentHandler),
            PLAT_INTERFACE_IID(Counter, IID_IDispatch, IQnContentHandler),
            PLAT_INTERFACE_IID(Counter, DIID__IRaVAZReaderEvents, IQnContentHandler),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    int elements = 0;
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return S_OK;  // every event reaches the sink
    }
    HRESULT putref_documentLocator(IQnLocator*) override { return S_OK; }
    HRESULT startDocument() override { return S_OK; }
    HRESULT endDocument() override { return S_OK; }
    HRESULT startPrefixMapping(BSTR*, BSTR*) override { return S_OK; }
    HRESULT endPrefixMapping(BSTR*) override { return S_OK; }
    HRESULT startElement(BSTR*, BSTR*, BSTR*, IQnAttributes* a) override {
        ++elements;
        LONG n = 0;
        return a->get_length(&n);
    }
    HRESULT endElement(BSTR*, BSTR*, BSTR*) override { return S_OK; }
    HRESULT characters(BSTR*) override { return S_OK; }
    HRESULT ignorableWhitespace(BSTR*) override { return S_OK; }
    HRESULT processingInstruction(BSTR*, BSTR*) override { return S_OK; }
    HRESULT skippedEntity(BSTR*) override { return S_OK; }
};

class SaxMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        registry_set_folder(scratch_.path());
        ASSERT_TRUE(server_.load(program_folder() + "/eventcom.so")) << server_.error_text();
        ASSERT_EQ(server_.entry<EntryFn>("DllRegisterServer")(), S_OK);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_EQ(CLSIDFromProgID(u"VantrelSAX.RaVAZReader.1", &readerClass_), S_OK);
        ASSERT_EQ(CLSIDFromProgID(u"VantrelSAX.QnInputSource", &sourceClass_), S_OK);
        ASSERT_EQ(CoCreateInstance(readerClass_, nullptr, CLSCTX_INPROC_SERVER, IID_IRaVAZReader,
                                   reader_.PutVoid()),
                  S_OK);
    }
    void TearDown() override {
        reader_.Reset();
        EXPECT_EQ(server_.entry<EntryFn>("DllCanUnloadNow")(), S_OK);
        CoUninitialize();
        registry_set_folder("");
    }

    testsupport::ScratchFolder scratch_;
    Module server_;
    CLSID readerClass_{};
    CLSID sourceClass_{};
    ComPtr<IRaVAZReader> reader_;
};

TEST_F(SaxMemory, EveryMemberAnswersRunningOutWithAFailedResultAndTheReaderGoesOn) {
    const char* xml = "<r xmlns:p='urn:p' a='1'><p:c b='2'>one</p:c><?pi data?><c/></r>";
    const std::string path = (std::filesystem::path(scratch_.path()) / "doc.xml").string();
    std::ofstream(path) << xml;
    HRESULT made = S_OK;
    ComPtr<ComObject<Counter>> handler(ComObject<Counter>::Make(g_testModule, &made));
    ASSERT_TRUE(handler);
    ASSERT_EQ(reader_->putref_contentHandler(handler.Get()), S_OK);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(reader_->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__IRaVAZReaderEvents, point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IQnContentHandler*>(handler.Get()), &cookie), S_OK);

    ComPtr<IQnInputSource> source;
    ASSERT_EQ(CoCreateInstance(sourceClass_, nullptr, CLSCTX_INPROC_SERVER, IID_IQnInputSource,
                               source.PutVoid()),
              S_OK);
    ComVariant text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringUtf8(xml);
    ASSERT_EQ(source->put_data(text), S_OK);
    ComVariant bySource;
    bySource.vt = VT_DISPATCH;
    bySource.pdispVal = source.Get();
    source->AddRef();
    ComVariant byPath;
    byPath.vt = VT_BSTR;
    byPath.bstrVal = SysAllocStringUtf8(path);
    BSTR feature = SysAllocString(u"http://xml.org/sax/features/namespaces");
    BSTR id = SysAllocString(u"urn:some:id");

    const std::vector<testsupport::NamedCall<HRESULT>> calls = {
        {"factory",
         [&] {
             ComPtr<IRaVAZReader> r;
             return CoCreateInstance(readerClass_, nullptr, CLSCTX_INPROC_SERVER, IID_IRaVAZReader,
                                     r.PutVoid());
         }},
        {"parse of an input source", [&] { return reader_->parse(bySource); }},
        {"parse of a path", [&] { return reader_->parse(byPath); }},
        {"getFeature",
         [&] {
             VARIANT_BOOL on = 0;
             return reader_->getFeature(feature, &on);
         }},
        {"input source systemId",
         [&] {
             HRESULT hr = source->put_systemId(id);
             BSTR back = nullptr;
             if (SUCCEEDED(hr)) hr = source->get_systemId(&back);
             SysFreeString(back);
             return hr;
         }},
    };
    testsupport::FailEachAllocationOfEach(calls, S_OK, OutOfMemory);
    SysFreeString(feature);
    SysFreeString(id);

    // The reader parses again and tells its handler.
    handler->elements = 0;
    EXPECT_EQ(reader_->parse(bySource), S_OK);
    EXPECT_EQ(handler->elements, 3);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(reader_->putref_contentHandler(nullptr), S_OK);
}

// The server's registration entry points when memory runs out: a registration is there
// whole or not at all (one that failed part way takes out the keys it made), and an
// unregistration that failed answers so and leaves the server registered again by the next
// registration.
TEST_F(SaxMemory, RegistrationIsThereWholeOrNotAtAll) {
    reader_.Reset();
    const auto reg = server_.entry<EntryFn>("DllRegisterServer");
    const auto unreg = server_.entry<EntryFn>("DllUnregisterServer");
    ASSERT_EQ(unreg(), S_OK);
    const std::string unregistered = Dump();
    ASSERT_EQ(reg(), S_OK);
    const std::string registered = Dump();
    ASSERT_NE(registered, unregistered);
    ASSERT_EQ(unreg(), S_OK);
    testsupport::FailEachAllocation("DllRegisterServer", S_OK, reg, OutOfMemory, [&] {
        const std::string now = Dump();
        EXPECT_TRUE(now == registered || now == unregistered) << now;
        ASSERT_EQ(unreg(), S_OK);
        EXPECT_EQ(Dump(), unregistered);
    });
    ASSERT_EQ(reg(), S_OK);
    testsupport::FailEachAllocation("DllUnregisterServer", S_OK, unreg, OutOfMemory, [&] {
        ASSERT_EQ(reg(), S_OK);
        EXPECT_EQ(Dump(), registered);
    });
    ASSERT_EQ(reg(), S_OK);
    ASSERT_EQ(CoCreateInstance(readerClass_, nullptr, CLSCTX_INPROC_SERVER, IID_IRaVAZReader,
                               reader_.PutVoid()),
              S_OK);
}

}  // namespace
