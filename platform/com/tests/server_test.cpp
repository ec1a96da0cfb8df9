// The test server through the registry: registration rows, activation by
// ProgID, early- and late-bound calls, aggregation, type information, and
// the description compared with widl's reading of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "com_test_support.h"
#include "comtest.h"
#include "platform/com/events.h"
#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/shell.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;
using namespace comtest;

using EntryFn = HRESULT (*)();

// Loads the built server, registers it in a scratch registry and drives it as a client would,
// through activation, vtable calls, Invoke, type information and events. The fixture prepares
// registry, server and COM in that order for each test, and create() goes from ProgID to object.
// Late-bound tests describe an invocation in a Call, which also owns and clears its VARIANTs.
// Several tests end by asking the server whether it can unload, so references must be dropped
// before that point. The last test compares the registered type library with a header generated by
// widl.
class ServerTest : public ::testing::Test {
  protected:
    // The registry folder has to be set before DllRegisterServer writes its rows, and the rows
    // must exist before a test activates the class. The thread joins the multithreaded apartment,
    // which a later test relies on.
    void SetUp() override {
        registry_set_folder(scratch_.path());
        ASSERT_TRUE(server_.load(program_folder() + "/comtestsrv.so")) << server_.error_text();
        ASSERT_EQ(server_.entry<EntryFn>("DllRegisterServer")(), S_OK);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    }
    void TearDown() override {
        CoUninitialize();
        registry_set_folder("");
    }
    // S_FALSE means something still keeps the server in use and S_OK means nothing does, so the
    // tests use this to find references left behind.
    HRESULT canUnloadNow() { return server_.entry<EntryFn>("DllCanUnloadNow")(); }
    std::string registryText() { return ScratchFolder::slurp(scratch_ / "HKLM.reg"); }

    // Looks the class up by ProgID, so each use also exercises the registered rows. It returns a
    // value, which rules out the ASSERT macros; after a failure the caller gets whatever pointer
    // resulted and has to check it if that matters.
    ComPtr<INamedCounter> create() {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"OrvaneComTest.Counter.1", &clsid), S_OK);
        ComPtr<INamedCounter> counter;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_INamedCounter,
                                   counter.PutVoid()),
                  S_OK);
        return counter;
    }

    // Members are destroyed in reverse order, so the server's module object goes before the folder
    // that holds its registration.
    ScratchFolder scratch_;
    Module server_;
};

TEST_F(ServerTest, RegistrationRowsAndTheirRemoval) {
    std::string value;
    EXPECT_TRUE(ReadClassesValue("OrvaneComTest.Counter\\CurVer", "", &value));
    EXPECT_EQ(value, "OrvaneComTest.Counter.1");
    EXPECT_TRUE(ReadClassesValue("CLSID\\{5B0C6E26-7A3D-4C1E-9F11-2D3C4B5A6978}\\InprocServer32",
                                 "", &value));
    // The script writes %MODULE% here, so equality with the loaded path shows that registration
    // replaced it.
    EXPECT_EQ(value, server_.path());
    EXPECT_TRUE(ReadClassesValue("TypeLib\\{5B0C6E21-7A3D-4C1E-9F11-2D3C4B5A6978}\\1.2\\0\\win64",
                                 "", &value));
    EXPECT_EQ(value, server_.path());
    EXPECT_TRUE(ReadClassesValue("Interface\\{5B0C6E23-7A3D-4C1E-9F11-2D3C4B5A6978}", "", &value));
    EXPECT_EQ(value, "ICounter");
    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_Counter, &progId), S_OK);
    EXPECT_EQ(Utf16ToUtf8(progId), "OrvaneComTest.Counter.1");
    // ProgIDFromCLSID allocates the string with the COM task allocator, so the caller frees it
    // with CoTaskMemFree.
    CoTaskMemFree(progId);

    ASSERT_EQ(server_.entry<EntryFn>("DllUnregisterServer")(), S_OK);
    const std::string text = registryText();
    // The class, type library and interface ids share the prefix 5B0C6E2, so one search covers all
    // three kinds of row. The other two words catch ProgIDs and nested values left behind.
    for (const char* gone : {"5B0C6E2", "OrvaneComTest", "ThreadingModel"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone << " left in\n" << text;
    CLSID clsid{};
    // The two lookups fail differently: the ProgID no longer names a class, while the known class
    // id has no registration.
    EXPECT_EQ(CLSIDFromProgID(u"OrvaneComTest.Counter.1", &clsid), CO_E_CLASSSTRING);
    ComPtr<IUnknown> none;
    EXPECT_EQ(CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               none.PutVoid()),
              REGDB_E_CLASSNOTREG);
    // Registering again after removal works.
    EXPECT_EQ(server_.entry<EntryFn>("DllRegisterServer")(), S_OK);
}

TEST_F(ServerTest, ExportsExactlyTheFourEntryPoints) {
    if (!std::filesystem::exists("/usr/bin/nm")) GTEST_SKIP() << "nm is not installed";
    const std::string cmd = "/usr/bin/nm -D --defined-only " + testsupport::ShellQuote(server_.path());
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::string> functions;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::istringstream in(line);
        std::string address, kind, name;
        // Functions of the server's own ("W" are the standard library's
        // template copies, which a deliverable's version script hides).
        if (in >> address >> kind >> name && kind == "T") functions.push_back(name);
    }
    ::pclose(p);
    // Sorting makes the comparison independent of the order in which the tool prints the symbols.
    std::sort(functions.begin(), functions.end());
    EXPECT_EQ(functions, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                                   "DllRegisterServer", "DllUnregisterServer"}));
}

TEST_F(ServerTest, ActivationEarlyBoundCallsAndUnloading) {
    {
        ComPtr<INamedCounter> counter = create();
        ASSERT_TRUE(counter);
        // The live counter must keep the server loaded. The enclosing block ends before the
        // opposite check, so that both smart pointers have released their references by then.
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        EXPECT_EQ(OleRun(counter.Get()), S_OK);
        EXPECT_EQ(counter->put_Value(5), S_OK);
        LONG total = 0;
        VARIANT step;
        VariantInit(&step);
        // This pair is how COM marks an omitted optional argument. Add then uses a step of 1, so 5
        // + 3 * 1 gives 8.
        step.vt = VT_ERROR;
        step.scode = DISP_E_PARAMNOTFOUND;
        EXPECT_EQ(counter->Add(3, step, &total), S_OK);
        EXPECT_EQ(total, 8);
        BSTR name = SysAllocString(u"first");
        EXPECT_EQ(counter->put_Name(name), S_OK);
        // The caller keeps ownership of an [in] string; put_Name has stored its own copy.
        SysFreeString(name);
        ComPtr<ICounter> plain;
        ASSERT_EQ(counter->QueryInterface(IID_ICounter, plain.PutVoid()), S_OK);
        // The argument is another interface of the same object, so Adopt reads back the counter's
        // own value, 8.
        EXPECT_EQ(counter->Adopt(plain.Get(), &total), S_OK);
        EXPECT_EQ(total, 8);
    }
    EXPECT_EQ(canUnloadNow(), S_OK);

    // Without initialisation a thread cannot create objects.
    HRESULT other = S_OK;
    // The call runs on a new thread because the fixture has already initialised this one. The join
    // both orders the write to the captured result before the check and keeps the captured
    // reference valid.
    std::thread([&] {
        ComPtr<IUnknown> p;
        other = CoCreateInstance(CLSID_Counter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 p.PutVoid());
    }).join();
    EXPECT_EQ(other, CO_E_NOTINITIALIZED);
    // Arms a failure that the next CoInitializeEx returns. That call is made on a fresh thread, so
    // the fixture's own initialisation stays as it was.
    ComFailNextInitialize(E_OUTOFMEMORY);
    std::thread([&] { other = CoInitializeEx(nullptr, COINIT_MULTITHREADED); }).join();
    EXPECT_EQ(other, E_OUTOFMEMORY);
    // SetUp put this thread in the multithreaded apartment, and a thread cannot change its model
    // while initialised. The refused call needs no matching CoUninitialize.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
}

// An outer object holding the counter's inner unknown.
class Holder : public ObjectRoot, public ISupportErrorInfo {
  public:
    // ICounter is routed to the aggregated counter, while ISupportErrorInfo is answered by the
    // holder itself, which lets the test tell the two objects apart.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Holder, ISupportErrorInfo),
            PLAT_INTERFACE_FUNC(IID_ICounter, &Holder::inner),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // The counter lists ICounter among its error interfaces, so S_FALSE for that id proves that
    // the holder answered.
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
    static HRESULT inner(void* self, REFIID riid, void** ppv) {
        return static_cast<Holder*>(self)->inner_->QueryInterface(riid, ppv);
    }
    void FinalRelease() { inner_.Reset(); }
    // The counter's own unknown, which does not delegate to the outer object. Holding it keeps the
    // counter alive, and inner() needs it set before ICounter is asked for.
    ComPtr<IUnknown> inner_;
};

TEST_F(ServerTest, AggregatedByAnOuterObject) {
    ComModule local;
    HRESULT hr = S_OK;
    auto* holder = ComObject<Holder>::Make(local, &hr);
    ASSERT_NE(holder, nullptr);
    // The raw pointer from Make gets its reference by hand; the Release near the end of the test
    // balances it and destroys the holder.
    holder->AddRef();
    IUnknown* outer = static_cast<ISupportErrorInfo*>(holder);
    ComPtr<ICounter> refused;
    // An aggregated object has to be requested as IUnknown, because the outer object needs the
    // inner, non-delegating one. Asking for ICounter directly is therefore refused.
    EXPECT_EQ(CoCreateInstance(CLSID_Counter, outer, CLSCTX_INPROC_SERVER, IID_ICounter,
                               refused.PutVoid()),
              E_INVALIDARG);
    ASSERT_EQ(CoCreateInstance(CLSID_Counter, outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               holder->inner_.PutVoid()),
              S_OK);
    ComPtr<ICounter> counter;
    ASSERT_EQ(holder->QueryInterface(IID_ICounter, counter.PutVoid()), S_OK);
    EXPECT_EQ(counter->put_Value(9), S_OK);
    ComPtr<ISupportErrorInfo> back;
    // The query starts at the counter but is delegated to the outer object, as COM's identity
    // rules demand.
    ASSERT_EQ(counter->QueryInterface(IID_ISupportErrorInfo, back.PutVoid()), S_OK);
    EXPECT_EQ(back->InterfaceSupportsErrorInfo(IID_ICounter), S_FALSE);  // the outer object's
    counter.Reset();
    back.Reset();
    // With both interface pointers gone, the holder's inner reference still keeps the server in
    // use. Releasing the holder ends that.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    holder->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

// ---- Late-bound calls ----

using comtest_support::i4;
using comtest_support::str;

// One late-bound invocation with its arguments and results. The VARIANTs in args belong to the
// Call, whose destructor clears them, so a value used in two Calls has to be copied with
// VariantCopy first.
struct Call {
    IDispatch* target;
    DISPID id;
    WORD flags;
    std::vector<VARIANT> args;  // in reverse order, as Invoke takes them
    std::vector<DISPID> named;
    VARIANT result{};
    EXCEPINFO excep{};
    // A value that no argument index here reaches, so a test can see whether Invoke wrote to it.
    UINT argErr = 12345;
    HRESULT hr = S_OK;

    // Meant for a single use per Call: the result and exception are reset without freeing what an
    // earlier run left in them.
    HRESULT run() {
        VariantInit(&result);
        std::memset(&excep, 0, sizeof excep);
        DISPPARAMS dp{args.data(), named.data(), static_cast<UINT>(args.size()),
                      static_cast<UINT>(named.size())};
        hr = target->Invoke(id, IID_NULL, 0, flags, &dp, &result, &excep, &argErr);
        return hr;
    }
    ~Call() {
        for (auto& a : args) VariantClear(&a);
        VariantClear(&result);
        ClearExcepInfo(&excep);
    }
};

// Reports a failed lookup without stopping the test, since a function that returns a value cannot
// use ASSERT.
DISPID idOf(IDispatch* d, const char16_t* name) {
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    DISPID id = 999;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << Utf16ToUtf8(name);
    return id;
}

TEST_F(ServerTest, LateBoundCalls) {
    ComPtr<INamedCounter> counter = create();
    ComPtr<IDispatch> d;
    ASSERT_EQ(counter->QueryInterface(IID_IDispatch, d.PutVoid()), S_OK);

    // Names without regard to case; parameter names give their index.
    EXPECT_EQ(idOf(d.Get(), u"vALUE"), 0);
    EXPECT_EQ(idOf(d.Get(), u"name"), 20);  // the derived interface's member
    // The first name is the member and the rest are its parameters, numbered from 0, so STEP gives
    // 1 as the second parameter of Add. An unknown name fails the call, yet the other ids are
    // still filled in.
    LPOLESTR names[3] = {const_cast<LPOLESTR>(u"Add"), const_cast<LPOLESTR>(u"STEP"),
                         const_cast<LPOLESTR>(u"nothing")};
    DISPID ids[3];
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);
    LPOLESTR unknown[1] = {const_cast<LPOLESTR>(u"Missing")};
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);

    // A property put passes its new value as a named argument with this id, which sets it apart
    // from the property's own parameters.
    const DISPID put[] = {DISPID_PROPERTYPUT};
    {
        Call c{d.Get(), 0, DISPATCH_PROPERTYPUT, {str("40")}, {put[0]}};  // coerced
        EXPECT_EQ(c.run(), S_OK);
    }
    {
        // Both flags together let the target decide whether the member is a property or a method,
        // as callers do whose syntax does not tell.
        Call c{d.Get(), 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, {}};
        EXPECT_EQ(c.run(), S_OK);
        EXPECT_EQ(c.result.vt, VT_I4);
        EXPECT_EQ(c.result.lVal, 40);
    }
    {
        // Add(amount 2, step 3): arguments arrive last first.
        Call c{d.Get(), 1, DISPATCH_METHOD, {i4(3), i4(2)}, {}};
        // The value is 40 from the put above, so 40 + 2 * 3 gives 46.
        EXPECT_EQ(c.run(), S_OK);
        EXPECT_EQ(c.result.lVal, 46);
    }
    {
        // A named step (10, first in the array) and a positional amount (1).
        Call c{d.Get(), 1, DISPATCH_METHOD, {i4(10), i4(1)}, {1}};
        EXPECT_EQ(c.run(), S_OK);
        EXPECT_EQ(c.result.lVal, 56);
    }
    {
        // Property with a parameter: Item(3) = "three", then Item(3).
        Call c{d.Get(), 2, DISPATCH_PROPERTYPUT, {str("three"), i4(3)}, {put[0]}};
        EXPECT_EQ(c.run(), S_OK);
        Call g{d.Get(), 2, DISPATCH_PROPERTYGET, {i4(3)}, {}};
        EXPECT_EQ(g.run(), S_OK);
        EXPECT_EQ(BstrToUtf8(g.result.bstrVal), "three");
    }
    {
        // [in,out] BSTR* and VARIANT* passed by reference come back changed.
        BSTR text = SysAllocString(u"left");
        VARIANT value = i4(7);
        VARIANT byText, byValue;
        VariantInit(&byText);
        VariantInit(&byValue);
        byText.vt = VT_BYREF | VT_BSTR;
        byText.pbstrVal = &text;
        byValue.vt = VT_BYREF | VT_VARIANT;
        byValue.pvarVal = &value;
        // Swap takes the text first, so in the reversed array it comes last.
        VARIANT args[2] = {byValue, byText};
        DISPPARAMS dp{args, nullptr, 2, 0};
        EXPECT_EQ(d->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(BstrToUtf8(text), "7");
        EXPECT_EQ(value.vt, VT_BSTR);
        EXPECT_EQ(BstrToUtf8(value.bstrVal), "left");
        // The by-reference VARIANTs merely point at these locals, so the test itself frees the
        // strings that were swapped into them.
        SysFreeString(text);
        VariantClear(&value);
    }
    {
        // putref of an object; a plain put of it is no such member.
        ComPtr<INamedCounter> other = create();
        VARIANT obj;
        VariantInit(&obj);
        obj.vt = VT_DISPATCH;
        obj.pdispVal = other.Get();
        // The VARIANT needs a reference of its own, because the Call's destructor releases it and
        // the smart pointer releases another.
        other->AddRef();
        Call c{d.Get(), 4, DISPATCH_PROPERTYPUTREF, {obj}, {put[0]}};
        EXPECT_EQ(c.run(), S_OK);
        VARIANT again;
        VariantInit(&again);
        // The copy adds a reference, so each of the two Calls can clear its own VARIANT.
        VariantCopy(&again, &c.args[0]);
        Call p{d.Get(), 4, DISPATCH_PROPERTYPUT, {again}, {put[0]}};
        EXPECT_EQ(p.run(), DISP_E_MEMBERNOTFOUND);
        // Adopt(object): the argument is asked for ICounter.
        VARIANT same;
        VariantInit(&same);
        VariantCopy(&same, &c.args[0]);
        Call a{d.Get(), 21, DISPATCH_METHOD, {same}, {}};
        EXPECT_EQ(a.run(), S_OK);
        Call s{d.Get(), 21, DISPATCH_METHOD, {str("not an object")}, {}};
        EXPECT_EQ(s.run(), DISP_E_TYPEMISMATCH);
        // The index of the offending argument in the array: there is one argument, so it is 0.
        EXPECT_EQ(s.argErr, 0u);
    }
    {
        // The member's error information fills the exception.
        Call c{d.Get(), 5, DISPATCH_METHOD, {str("it broke")}, {}};
        // Fail returns E_FAIL with error information. Invoke turns that into DISP_E_EXCEPTION and
        // moves the original code into the scode field.
        EXPECT_EQ(c.run(), DISP_E_EXCEPTION);
        EXPECT_EQ(c.excep.scode, E_FAIL);
        EXPECT_EQ(BstrToUtf8(c.excep.bstrDescription), "it broke");
        EXPECT_EQ(BstrToUtf8(c.excep.bstrSource), "OrvaneComTest.Counter");
    }
    {
        // A default value fills a missing argument: 40 * 1.5 * 2.
        Call c{d.Get(), 0, DISPATCH_PROPERTYPUT, {i4(40)}, {put[0]}};
        c.run();
        Call s{d.Get(), 8, DISPATCH_METHOD, {str("1.5")}, {}};
        EXPECT_EQ(s.run(), S_OK);
        EXPECT_EQ(s.result.vt, VT_R8);
        EXPECT_DOUBLE_EQ(s.result.dblVal, 120.0);
    }
    {
        SAFEARRAY* parts = SafeArrayCreateVector(VT_BSTR, 0, 2);
        for (std::int32_t i = 0; i < 2; ++i) {
            BSTR s = SysAllocString(i ? u"b" : u"a");
            // SafeArrayPutElement stores a copy of the string, so the original is freed here.
            SafeArrayPutElement(parts, &i, s);
            SysFreeString(s);
        }
        VARIANT arr;
        VariantInit(&arr);
        arr.vt = VT_ARRAY | VT_BSTR;
        arr.parray = parts;
        // The array now belongs to the Call, whose destructor destroys it together with its
        // strings.
        Call c{d.Get(), 9, DISPATCH_METHOD, {arr}, {}};
        EXPECT_EQ(c.run(), S_OK);
        EXPECT_EQ(BstrToUtf8(c.result.bstrVal), "a,b");
    }

    // Argument handling failures.
    struct Bad {
        const char* name;
        DISPID id;
        WORD flags;
        // A function instead of ready VARIANTs, because each Call clears its arguments and so
        // needs fresh ones to own.
        std::vector<VARIANT> (*args)();
        std::vector<DISPID> named;
        HRESULT hr;
        UINT argErr;  // 12345: not set
    };
    // In each row the last parameter comes first, so an argument index of 0 means the last
    // argument passed. The value 99999999999 does not fit a 32-bit LONG and so fails as an
    // overflow, not as a type mismatch.
    const Bad bad[] = {
        {"no such member",
         77,
         DISPATCH_METHOD,
         [] { return std::vector<VARIANT>{}; },
         {},
         DISP_E_MEMBERNOTFOUND,
         12345},
        {"too many arguments",
         1,
         DISPATCH_METHOD,
         [] {
             return std::vector<VARIANT>{i4(1), i4(2), i4(3)};
         },
         {},
         DISP_E_BADPARAMCOUNT,
         12345},
        {"a required argument missing",
         1,
         DISPATCH_METHOD,
         [] { return std::vector<VARIANT>{}; },
         {},
         DISP_E_PARAMNOTOPTIONAL,
         12345},
        {"the second argument of the wrong type",
         1,
         DISPATCH_METHOD,
         [] {
             // Here "x" is the step. That parameter is a VARIANT, so Invoke passes it through and
             // Add itself refuses it, which gives an exception and no argument index.
             return std::vector<VARIANT>{str("x"), i4(2)};
         },
         {},
         DISP_E_EXCEPTION,
         12345},
        {"the first argument of the wrong type",
         1,
         DISPATCH_METHOD,
         [] {
             // Here "x" is the amount, a LONG that Invoke has to convert itself. It fails before
             // Add is called and names position 1 of the reversed array.
             return std::vector<VARIANT>{i4(1), str("x")};
         },
         {},
         DISP_E_TYPEMISMATCH,
         1},
        {"a number out of range",
         1,
         DISPATCH_METHOD,
         [] { return std::vector<VARIANT>{str("99999999999")}; },
         {},
         DISP_E_OVERFLOW,
         0},
        {"an unknown named argument",
         1,
         DISPATCH_METHOD,
         [] {
             // The named id 7 pairs with the first array element, so the index reported is 0.
             return std::vector<VARIANT>{i4(1), i4(2)};
         },
         {7},
         DISP_E_PARAMNOTFOUND,
         0},
        {"a get with a value to put",
         0,
         DISPATCH_PROPERTYGET,
         [] { return std::vector<VARIANT>{i4(1)}; },
         {},
         DISP_E_BADPARAMCOUNT,
         12345},
        {"an enum value the member refuses",
         7,
         DISPATCH_PROPERTYPUT,
         [] { return std::vector<VARIANT>{i4(3)}; },
         {DISPID_PROPERTYPUT},
         DISP_E_EXCEPTION,
         12345},
        {"a negative index",
         2,
         DISPATCH_PROPERTYGET,
         [] { return std::vector<VARIANT>{i4(-1)}; },
         {},
         DISP_E_EXCEPTION,
         12345},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        Call c{d.Get(), b.id, b.flags, b.args(), b.named};
        EXPECT_EQ(c.run(), b.hr);
        EXPECT_EQ(c.argErr, b.argErr);
        // A failed call must leave the result empty, so that a caller never takes a stale value
        // from it.
        EXPECT_EQ(c.result.vt, VT_EMPTY);
    }
}

TEST_F(ServerTest, AnIDispatchRoutedToAnotherInterfacesInformation) {
    ComPtr<INamedCounter> counter = create();
    // Written through one interface and read through the other, which shows that both work on the
    // same field.
    counter->put_Value(31);
    ComPtr<ILegacyCounter> legacy;
    ASSERT_EQ(counter->QueryInterface(IID_ILegacyCounter, legacy.PutVoid()), S_OK);
    LONG v = 0;
    EXPECT_EQ(legacy->get_Value(&v), S_OK);
    EXPECT_EQ(v, 31);
    // Through the earlier face's own IDispatch slots: the names of the
    // named counter resolve, and the calls reach it.
    IDispatch* d = legacy.Get();
    EXPECT_EQ(idOf(d, u"Name"), 20);
    Call c{d, 1, DISPATCH_METHOD, {i4(4)}, {}};
    EXPECT_EQ(c.run(), S_OK);
    // Without a step, Add counts the amount once: 31 + 4 * 1 = 35.
    EXPECT_EQ(c.result.lVal, 35);
    ComPtr<ITypeInfo> info;
    // The legacy interface's DispatchImpl is given IID_INamedCounter, so its type information
    // carries the newer interface's name.
    ASSERT_EQ(d->GetTypeInfo(0, 0, info.Put()), S_OK);
    BSTR name = nullptr;
    info->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(BstrToUtf8(name), "INamedCounter");
    SysFreeString(name);
}

TEST_F(ServerTest, TypeInformationAndRegisteredLibrary) {
    ComPtr<INamedCounter> counter = create();
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(counter->GetTypeInfo(0, 0, info.Put()), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualGUID(attr->guid, IID_INamedCounter));
    // A dual interface is described here by its vtable form, with the dual flag set to show that
    // it can also be invoked late-bound.
    EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
    // Counts just the members that INamedCounter adds; those of ICounter belong to the base's
    // description.
    EXPECT_EQ(attr->cFuncs, 4);
    EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FDUAL);
    info->ReleaseTypeAttr(attr);
    FUNCDESC* fd = nullptr;
    // Function 2 is Adopt, which follows the get and put of Name. Its last parameter is a pointer
    // marked as the return value, so a late-bound caller receives it as the result.
    ASSERT_EQ(info->GetFuncDesc(2, &fd), S_OK);
    EXPECT_EQ(fd->memid, 21);
    EXPECT_EQ(fd->cParams, 2);
    EXPECT_EQ(fd->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
    EXPECT_EQ(fd->lprgelemdescParam[1].tdesc.vt, VT_PTR);
    // Slot: 3 of IUnknown, 4 of IDispatch, 15 of ICounter, then Name get/put.
    EXPECT_EQ(fd->oVft, static_cast<SHORT>((7 + 15 + 2) * sizeof(void*)));
    info->ReleaseFuncDesc(fd);
    BSTR name = nullptr;
    EXPECT_EQ(info->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(name), "INamedCounter");
    SysFreeString(name);

    ComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(counter->QueryInterface(IID_IProvideClassInfo2, classInfo.PutVoid()), S_OK);
    GUID source{};
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_TRUE(IsEqualGUID(source, DIID__ICounterEvents));
    // An unknown kind fails and also clears the output. The variable still holds the id from the
    // call above, so the next check would notice if it were left alone.
    EXPECT_EQ(classInfo->GetGUID(7, &source), E_FAIL);
    EXPECT_TRUE(IsEqualGUID(source, GUID_NULL));

    ComPtr<ITypeLib> lib;
    ASSERT_EQ(LoadRegTypeLib(LIBID_OrvaneComTest, 1, 2, 0, lib.Put()), S_OK);
    // The events interface describes members but has nothing to call.
    ComPtr<ITypeInfo> events;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(DIID__ICounterEvents, events.Put()), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(events->Invoke(counter.Get(), 1, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // An enumeration's constant has the help string the description gives it, or none.
    TYPEKIND firstKind{};
    ASSERT_EQ(lib->GetTypeInfoType(0, &firstKind), S_OK);
    ASSERT_EQ(firstKind, TKIND_ENUM);
    ComPtr<ITypeInfo> colours;
    ASSERT_EQ(lib->GetTypeInfo(0, colours.Put()), S_OK);
    // A null help text stands for a constant without one, for which the call still succeeds and
    // returns a null string.
    for (const auto& [id, help] : {std::pair<MEMBERID, const char*>{0x40000000, nullptr},
                                   {0x40000001, "the colour of grass"}}) {
        BSTR doc = nullptr;
        EXPECT_EQ(colours->GetDocumentation(id, nullptr, &doc, nullptr, nullptr), S_OK);
        if (help)
            EXPECT_EQ(BstrToUtf8(doc), help);
        else
            EXPECT_EQ(doc, nullptr);
        SysFreeString(doc);
    }
    TLIBATTR* la = nullptr;
    lib->GetLibAttr(&la);
    EXPECT_EQ(la->wMajorVerNum, 1);
    EXPECT_EQ(la->wMinorVerNum, 2);
    lib->ReleaseTLibAttr(la);
    // Registered is 1.2. A request for 1.1 is met by it, but a request for 2.0 is not, because the
    // major version has to match.
    EXPECT_EQ(LoadRegTypeLib(LIBID_OrvaneComTest, 1, 1, 0, lib.Put()),
              S_OK);  // a higher minor serves
    EXPECT_EQ(LoadRegTypeLib(LIBID_OrvaneComTest, 2, 0, 0, lib.Put()), TYPE_E_LIBNOTREGISTERED);
    // Removes the registration directly, so the load that follows must fail although the same
    // version loaded above.
    EXPECT_EQ(UnRegisterTypeLib(LIBID_OrvaneComTest, 1, 2, 0, SYS_WIN64), S_OK);
    EXPECT_EQ(LoadRegTypeLib(LIBID_OrvaneComTest, 1, 2, 0, lib.Put()), TYPE_E_LIBNOTREGISTERED);
}

using EventSink = comtest_support::RecordingSink<&DIID__ICounterEvents>;

TEST_F(ServerTest, EventsEnumeratorsSafetyAndMarshaler) {
    ComPtr<INamedCounter> counter = create();
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(counter->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__ICounterEvents, point.Put()), S_OK);
    // The sink belongs to a module of the test's own, so it does not count as an object of the
    // server in the unload checks below.
    ComModule local;
    HRESULT hr = S_OK;
    ComPtr<ComObject<EventSink>> sink(ComObject<EventSink>::Make(local, &hr));
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
    EXPECT_EQ(cookie, 1u);
    EXPECT_EQ(counter->Fire(12), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // Firing with no sink connected still succeeds, and the list checked next must hold 12 alone,
    // since the sink was disconnected before 13.
    EXPECT_EQ(counter->Fire(13), S_OK);
    EXPECT_EQ(sink->seen, std::vector<LONG>{12});

    BSTR one = SysAllocString(u"one"), two = SysAllocString(u"two");
    // Stored in the order 2, 1 so that the enumeration has to show ascending index order: "one"
    // comes before "two".
    counter->put_Item(2, two);
    counter->put_Item(1, one);
    SysFreeString(one);
    SysFreeString(two);
    ComPtr<IUnknown> items;
    ASSERT_EQ(counter->get_Items(items.Put()), S_OK);
    ComPtr<IEnumVARIANT> e;
    ASSERT_EQ(items->QueryInterface(IID_IEnumVARIANT, e.PutVoid()), S_OK);
    VARIANT v[3];
    ULONG n = 0;
    // Three were asked for and two exist, so the call returns S_FALSE with a count of 2. The third
    // VARIANT is never written, which is why just the first two are read and cleared.
    EXPECT_EQ(e->Next(3, v, &n), S_FALSE);
    ASSERT_EQ(n, 2u);
    EXPECT_EQ(BstrToUtf8(v[0].bstrVal), "one");
    EXPECT_EQ(BstrToUtf8(v[1].bstrVal), "two");
    VariantClear(&v[0]);
    VariantClear(&v[1]);
    // The enumerator alone keeps the server loaded.
    ComPtr<IEnumVARIANT> held = e;
    e.Reset();
    items.Reset();

    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(counter->QueryInterface(IID_IObjectSafety, safety.PutVoid()), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_ICounter, 3, 1),
              S_OK);  // only enabled bits are checked here
    // The mask is the second argument and the enabled bits the third. Enabling 1 passed above; 3
    // adds the bit of value 2 and is refused.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_ICounter, 1, 3), E_FAIL);
    ComPtr<IMarshal> marshal;
    ASSERT_EQ(counter->QueryInterface(IID_IMarshal, marshal.PutVoid()), S_OK);
    ComPtr<IUnknown> a, b;
    // COM identity: asking different interfaces of one object for IUnknown must give the same
    // pointer, even though a separate marshaler implements IMarshal.
    marshal->QueryInterface(IID_IUnknown, a.PutVoid());
    counter->QueryInterface(IID_IUnknown, b.PutVoid());
    EXPECT_EQ(a.Get(), b.Get());
    // The references taken from the counter are dropped here, so that the enumerator in held is
    // the one thing left to keep the server loaded.
    a.Reset();
    b.Reset();
    marshal.Reset();
    safety.Reset();
    point.Reset();
    container.Reset();
    counter.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    held.Reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

// widl's reading of the same description: interface ids, base interfaces
// and members in slot order equal ours.
TEST_F(ServerTest, DescriptionAgreesWithWidl) {
    const char* widl = "/usr/bin/x86_64-w64-mingw32-widl";
    if (!std::filesystem::exists(widl)) GTEST_SKIP() << "widl (mingw-w64-tools) is not installed";
    ScratchFolder scratch;
    const std::string out = scratch / "comtest_widl.h";
    // widl takes no attribute on an enumeration's constant (our compiler takes a help
    // string there): it reads a copy without them.
    const std::string idl = scratch / "comtest.idl";
    // The pattern matches a help string directly followed by a name and an equals sign, so
    // [helpstring("x")] a = becomes a =, while help strings on interfaces and members stay.
    std::ofstream(idl) << std::regex_replace(ScratchFolder::slurp(COMTEST_IDL),
                                             std::regex(R"(\[helpstring\("[^"]*"\)\]\s*(\w+\s*=))"),
                                             "$1");
    const std::string cmd =
        std::string(widl) + " " + testsupport::ShellQuote(std::string("-I") + COMTEST_WIDL_INCLUDE) + " -h -o " +
        testsupport::ShellQuote(out) + " " + testsupport::ShellQuote(idl) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string text = ScratchFolder::slurp(out);

    // name -> (iid, base, members)
    struct Itf {
        std::string iid, base;
        std::vector<std::string> members;
    };
    std::map<std::string, Itf> theirs;
    // Captures the interface id, the name and the base from the generated C++ declaration. The
    // next pattern captures the member names from its body.
    std::regex head(R"re(MIDL_INTERFACE\("([0-9a-fA-F-]+)"\)\s*\n\s*(\w+)\s*:\s*public\s+(\w+))re");
    std::regex method(R"(virtual\s+\w+\s+STDMETHODCALLTYPE\s+(\w+)\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head);
         it != std::sregex_iterator(); ++it) {
        Itf itf;
        itf.iid = (*it)[1];
        itf.base = (*it)[3];
        const std::size_t start = it->position() + it->length();
        // The body runs to the first closing brace with a semicolon after the head, so members of
        // the next interface are not counted to this one.
        const std::size_t end = text.find("};", start);
        const std::string body = text.substr(start, end - start);
        for (auto m = std::sregex_iterator(body.begin(), body.end(), method);
             m != std::sregex_iterator(); ++m)
            itf.members.push_back((*m)[1]);
        theirs[(*it)[2]] = itf;
    }
    // Guards the patterns: if the header's layout stopped matching, the test would fail here and
    // print the text.
    ASSERT_EQ(theirs.count("ICounter"), 1u) << text;

    ComPtr<ITypeLib> lib;
    ASSERT_EQ(LoadRegTypeLib(LIBID_OrvaneComTest, 1, 2, 0, lib.Put()), S_OK);
    std::size_t compared = 0;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        ComPtr<ITypeInfo> info;
        lib->GetTypeInfo(i, info.Put());
        TYPEATTR* attr = nullptr;
        info->GetTypeAttr(&attr);
        // The needed fields are copied out because the attribute block must not be read after
        // ReleaseTypeAttr.
        const TYPEKIND kind = attr->typekind;
        const GUID guid = attr->guid;
        const WORD funcs = attr->cFuncs;
        info->ReleaseTypeAttr(attr);
        if (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH) continue;
        BSTR name = nullptr;
        info->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
        const std::string n = BstrToUtf8(name);
        SysFreeString(name);
        SCOPED_TRACE(n);
        ASSERT_EQ(theirs.count(n), 1u);
        // Drops the two braces around the 36 characters of the id; lower case then matches the
        // spelling in the header.
        std::string iid = GuidToString(guid).substr(1, 36);
        for (auto& c : iid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(theirs[n].iid, iid);
        if (kind == TKIND_DISPATCH) {
            ++compared;
            continue;  // widl lists no members for a dispinterface
        }
        std::vector<std::string> ours;
        for (UINT f = 0; f < funcs; ++f) {
            FUNCDESC* fd = nullptr;
            info->GetFuncDesc(f, &fd);
            BSTR fn = nullptr;
            UINT count = 0;
            info->GetNames(fd->memid, &fn, 1, &count);
            // GetNames finds the first member of the id: name the kind from the FUNCDESC.
            const std::string prefix = fd->invkind == INVOKE_PROPERTYGET      ? "get_"
                                       : fd->invkind == INVOKE_PROPERTYPUT    ? "put_"
                                       : fd->invkind == INVOKE_PROPERTYPUTREF ? "putref_"
                                                                              : "";
            ours.push_back(prefix + BstrToUtf8(fn));
            SysFreeString(fn);
            info->ReleaseFuncDesc(fd);
        }
        // Comparing the vectors checks the order as well as the names. The order matters because
        // it fixes each member's vtable slot.
        EXPECT_EQ(ours, theirs[n].members);
        HREFTYPE ref = 0;
        // A base listed in the library is compared by name. When no base is listed, the header
        // must show IDispatch.
        if (info->GetRefTypeOfImplType(0, &ref) == S_OK) {
            ComPtr<ITypeInfo> base;
            info->GetRefTypeInfo(ref, base.Put());
            BSTR bn = nullptr;
            base->GetDocumentation(-1, &bn, nullptr, nullptr, nullptr);
            EXPECT_EQ(BstrToUtf8(bn), theirs[n].base);
            SysFreeString(bn);
        } else {
            EXPECT_EQ(theirs[n].base, "IDispatch");
        }
        ++compared;
    }
    // Each interface of the library was found in the header above, so equal counts show that the
    // header has none that the library lacks.
    EXPECT_EQ(compared, theirs.size());
}

}  // namespace
