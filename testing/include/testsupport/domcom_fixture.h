// Fixture of the DOM automation servers' tests (version 2, and version 1 with
// DOMCOM_TEST_LEVEL1): the server registered, a manager made the way the
// conversion engine makes it, and small helpers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// The version-1 tests use the fixture with their own description and server.
#if DOMCOM_TEST_LEVEL1
#include "domcom1.h"
#define DOMCOM_TEST_SERVER "/domcom1.so"
#else
#include "domcom2.h"
#define DOMCOM_TEST_SERVER "/domcom2.so"
#endif
#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace domcom2_test {

using testsupport::ScratchFolder;

using namespace plat;
#if DOMCOM_TEST_LEVEL1
using namespace domcom1;
#else
using namespace domcom2;
#endif

using EntryFn = HRESULT (*)();

// What the two versions answer otherwise: the error sources (version 1
// names a node's own, unregistered class, so none), and an empty string
// result (a null BSTR in version 2, never in version 1), and whether the
// manager saves an element (under its document) besides a document, and
// what it answers for any other node.
#if DOMCOM_TEST_LEVEL1
inline const std::u16string kManagerSource = u"VantrelXML.QnDOMManager.1";
inline const std::u16string kNodeSource = u"";
inline const std::u16string kEmptyText = u"";
inline constexpr bool kSavesElements = false;
inline constexpr HRESULT kSaveOfOtherNode = E_NOINTERFACE;
inline constexpr bool kHasVersion2Options = false;  // heap size 4096, encoding types 13-28
inline constexpr const char* kManagerProgId = "VantrelXML.QnDOMManager.1";
inline constexpr bool kDocumentNodeMembersWait = true;    // E_PENDING during a load
inline constexpr HRESULT kFailedDocumentMaking = E_FAIL;  // whatever failed
inline constexpr bool kLoadsStreams = false;  // an object system id is read for its value
#else
inline const std::u16string kManagerSource = u"VantrelXML.QnDOMManager.2";
inline const std::u16string kNodeSource = u"VantrelXML.QnDocument.2";
inline const std::u16string kEmptyText = u"<null>";
inline constexpr bool kSavesElements = true;
inline constexpr HRESULT kSaveOfOtherNode = E_POINTER;
inline constexpr bool kHasVersion2Options = true;
inline constexpr const char* kManagerProgId = "VantrelXML.QnDOMManager";
inline constexpr bool kDocumentNodeMembersWait = false;
inline constexpr HRESULT kFailedDocumentMaking = E_OUTOFMEMORY;
inline constexpr bool kLoadsStreams = true;
#endif

// A BSTR owned by the test.
struct Bstr {
    BSTR b = nullptr;
    Bstr() = default;
    explicit Bstr(const char16_t* s) : b(SysAllocString(s)) {}
    ~Bstr() { SysFreeString(b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR* out() {
        SysFreeString(b);
        b = nullptr;
        return &b;
    }
    std::u16string str() const { return b ? std::u16string(b, SysStringLen(b)) : u"<null>"; }
};

// The IDispatch of a client object called late-bound by DISPID only (an
// event sink, a script's object): no type information, no names.
class DispatchOnly : public ObjectRoot, public IDispatch {
  public:
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

// The identity of the type information an object's IDispatch face gives;
// GUID_NULL when it gives none.
inline GUID TypeInfoGuid(IDispatch* face) {
    ComPtr<ITypeInfo> info;
    TYPEATTR* attr = nullptr;
    if (face->GetTypeInfo(0, 0, info.Put()) != S_OK || !info || info->GetTypeAttr(&attr) != S_OK)
        return GUID{};
    const GUID guid = attr->guid;
    info->ReleaseTypeAttr(attr);
    return guid;
}

inline VARIANT text(const char* s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringUtf8(s);
    return v;
}

// The server registered once per test program in a registry folder of its own.
class Domcom2Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registry_set_folder(scratch().path());
        ASSERT_TRUE(server().load(program_folder() + DOMCOM_TEST_SERVER)) << server().error_text();
        ASSERT_EQ(server().entry<EntryFn>("DllRegisterServer")(), S_OK);
    }
    static void TearDownTestSuite() { registry_set_folder(""); }
    static ScratchFolder& scratch() {
        static ScratchFolder folder;
        return folder;
    }
    static Module& server() {
        static Module module;
        return module;
    }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_EQ(CoCreateInstance(CLSID_QnDOMManager, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IQnDOMManager, manager_.PutVoid()),
                  S_OK);
        ASSERT_EQ(OleRun(manager_.Get()), S_OK);
    }
    void TearDown() override {
        manager_.Reset();
        // A worker of an observed load lets its document go after the last event.
        HRESULT unload = S_FALSE;
        for (int i = 0; i < 500 && unload != S_OK; ++i) {
            unload = server().entry<EntryFn>("DllCanUnloadNow")();
            if (unload != S_OK) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(unload, S_OK);
        CoUninitialize();
    }

    ComPtr<IQnDocument> newDocument() {
        ComPtr<IQnDocument> doc;
        EXPECT_EQ(manager_->createDocument(doc.Put()), S_OK);
        return doc;
    }
    ComPtr<IQnDocument> loadString(const char16_t* xml) {
        ComPtr<IQnDocument> doc = newDocument();
        Bstr s(xml);
        VARIANT_BOOL ok = 0;
        EXPECT_EQ(manager_->LoadString(doc.Get(), s.b, &ok), S_OK);
        EXPECT_EQ(ok, -1);
        return doc;
    }
    ComPtr<IQnElement> root(IQnDocument* doc) {
        ComPtr<IQnElement> e;
        EXPECT_EQ(doc->get_documentElement(e.Put()), S_OK);
        return e;
    }
    std::u16string errorSource() {
        ComPtr<IErrorInfo> info;
        if (GetErrorInfo(0, info.Put()) != S_OK) return u"<none>";
        Bstr source;
        info->GetSource(source.out());
        return source.str();
    }

    ComPtr<IQnDOMManager> manager_;
};

}  // namespace domcom2_test
