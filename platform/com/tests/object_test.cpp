/*
 * Exercises COM objects built from interface tables, their class factories, their error records
 * and the registry scripts that register them. Each class's Interfaces() table decides what
 * QueryInterface hands out, and its ErrorInfoInterfaces() list decides what
 * InterfaceSupportsErrorInfo answers. Probe objects count themselves in g_alive, and the ComModule
 * counts what still holds it, so a test must drop its pointers before it expects zero or asks
 * whether the module can unload. The registry test points the registry at a scratch folder before
 * it touches a key.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/com/errorinfo.h"
#include "platform/com/registration.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;

// The two interface ids and the class id differ in their second field alone (1, 2 and 3), so a
// comparison that skipped that field would mix them up.
PLAT_IID(IID_IProbe, 0x6A1E3A10, 0x0001, 0x4C2B, 0x9A, 0x11, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60);
PLAT_IID(IID_IOther, 0x6A1E3A10, 0x0002, 0x4C2B, 0x9A, 0x11, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60);
const CLSID CLSID_Probe{
    0x6A1E3A10, 0x0003, 0x4C2B, {0x9A, 0x11, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60}};

struct IProbe : IUnknown {
    virtual HRESULT Value(LONG* value) = 0;
};
struct IOther : IUnknown {
    virtual HRESULT Twice(LONG in, LONG* out) = 0;
};

// Number of live Probe objects, derived and aggregated ones included. It is a plain int, so probes
// have to be created and destroyed on one thread at a time.
int g_alive = 0;

class Probe : public ObjectRoot, public IProbe, public IOther, public SupportErrorInfoTable<Probe> {
  public:
    // The end row stops the search, so new rows go above it. IUnknown has no row of its own, yet
    // queries for it are expected to succeed.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Probe, IProbe),
            PLAT_INTERFACE(Probe, IOther),
            PLAT_INTERFACE(Probe, ISupportErrorInfo),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // The list ends with a null pointer. IID_IOther is not in it, which is why the support query
    // for that interface gives S_FALSE.
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const list[] = {&IID_IProbe, nullptr};
        return list;
    }
    Probe() { ++g_alive; }
    ~Probe() { --g_alive; }
    HRESULT Value(LONG* value) override {
        // Held until the method returns, so the error report below is also made under the lock.
        ObjectLock lock(this);
        // The message, source and interface id go into the calling thread's error record, and the
        // status comes back as the result.
        if (!value) return ReportError(IID_IProbe, u"Probe", u"No place for the value.", E_POINTER);
        *value = 42;
        return S_OK;
    }
    // Doubles its input where Outer triples it, so the result tells which object answered: 2 gives
    // 4 here and 6 there.
    HRESULT Twice(LONG in, LONG* out) override {
        *out = in * 2;
        return S_OK;
    }
};

// A probe whose construction fails.
class FailingProbe : public Probe {
  public:
    // By the time this runs the constructor has raised g_alive, so the creating code must destroy
    // the object on failure to bring the count back.
    HRESULT FinalConstruct() { return E_ACCESSDENIED; }
};

TEST(Objects, TableQueriesCountsAndIdentity) {
    ComModule module;
    ComPtr<IProbe> probe;
    ASSERT_EQ(ComObject<Probe>::CreateInstance(module, IID_IProbe, probe.PutVoid()), S_OK);
    // The live object itself holds the module: one object, one lock.
    EXPECT_EQ(module.LockCount(), 1);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);

    ComPtr<IOther> other;
    EXPECT_EQ(probe->QueryInterface(IID_IOther, other.PutVoid()), S_OK);
    LONG v = 0;
    EXPECT_EQ(other->Twice(21, &v), S_OK);
    EXPECT_EQ(v, 42);

    // Both interfaces give the same IUnknown.
    ComPtr<IUnknown> a, b;
    // Probe inherits IUnknown through several bases, each at its own address. Clients compare
    // IUnknown pointers to tell whether two interfaces belong to one object, so the query has to
    // pick the same base each time.
    probe->QueryInterface(IID_IUnknown, a.PutVoid());
    other->QueryInterface(IID_IUnknown, b.PutVoid());
    EXPECT_EQ(a.Get(), b.Get());

    // Starts non-null, so finding null afterwards proves that the failed query cleared it.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(probe->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IOther, nullptr), E_POINTER);

    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(probe->QueryInterface(IID_ISupportErrorInfo, support.PutVoid()), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IProbe), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IOther), S_FALSE);

    // Five pointers refer to the same probe. One left behind would keep g_alive at 1 and the
    // module in use.
    probe.Reset();
    other.Reset();
    a.Reset();
    b.Reset();
    support.Reset();
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(module.CanUnloadNow(), S_OK);

    ComPtr<IProbe> failed;
    // The status from FinalConstruct reaches the caller unchanged, and both the object count and
    // the module lock are undone.
    EXPECT_EQ(ComObject<FailingProbe>::CreateInstance(module, IID_IProbe, failed.PutVoid()),
              E_ACCESSDENIED);
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(module.LockCount(), 0);
}

// An outer object that aggregates a probe and hands out its interfaces.
class Outer : public ObjectRoot, public IOther {
  public:
    static const InterfaceEntry* Interfaces() {
        // IOther is served by Outer itself, while a query for IProbe is passed to the inner
        // function.
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Outer, IOther),
            PLAT_INTERFACE_FUNC(IID_IProbe, &Outer::inner),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT Twice(LONG in, LONG* out) override {
        *out = in * 3;
        return S_OK;
    }
    // The void pointer is cast straight to Outer, so it must be the address of the Outer object
    // and not of one of its interface bases. inner_ has to be set before IProbe is asked for.
    static HRESULT inner(void* self, REFIID riid, void** ppv) {
        return static_cast<Outer*>(self)->inner_->QueryInterface(riid, ppv);
    }
    // Holds the probe's own IUnknown, the one that does not delegate to the outer object.
    // Destroying Outer releases it and with it the probe.
    ComPtr<IUnknown> inner_;
};

TEST(Objects, FactoriesAndAggregation) {
    const ComModule::ClassEntry classes[] = {{&CLSID_Probe, &CreateAggregatable<Probe>, nullptr}};
    // The count must match the number of rows in the table, here 1.
    ComModule module(classes, 1);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(CLSID_Probe, IID_IClassFactory, factory.PutVoid()), S_OK);
    EXPECT_EQ(module.LockCount(), 1);  // a held factory keeps the module
    void* p = nullptr;
    // An interface id passed as the class id matches no row, so no factory is found.
    EXPECT_EQ(module.GetClassObject(IID_IProbe, IID_IClassFactory, &p), CLASS_E_CLASSNOTAVAILABLE);
    ComPtr<IClassFactory> again;
    module.GetClassObject(CLSID_Probe, IID_IClassFactory, again.PutVoid());
    EXPECT_EQ(again.Get(), factory.Get());  // made once
    again.Reset();

    HRESULT hr = S_OK;
    ComObject<Outer>* outer = ComObject<Outer>::Make(module, &hr);
    ASSERT_NE(outer, nullptr);
    // Make returns a bare pointer. This reference keeps the object alive, and the single Release
    // further down destroys it.
    outer->AddRef();
    // A query for IUnknown on the aggregate must give this same pointer, as checked below.
    IUnknown* outerUnknown = static_cast<IOther*>(outer);
    // An aggregated object may be created only through IUnknown, because the outer object needs
    // the inner one's non-delegating pointer to control its lifetime.
    EXPECT_EQ(factory->CreateInstance(outerUnknown, IID_IProbe, &p), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(outerUnknown, IID_IUnknown, outer->inner_.PutVoid()), S_OK);

    // The probe's interface, reached through the outer object, belongs to it.
    ComPtr<IProbe> probe;
    ASSERT_EQ(outer->QueryInterface(IID_IProbe, probe.PutVoid()), S_OK);
    LONG v = 0;
    EXPECT_EQ(probe->Value(&v), S_OK);
    EXPECT_EQ(v, 42);
    ComPtr<IOther> other;
    // The aggregated probe passes queries to its outer object. Its own IOther would have given 4
    // for an input of 2; the outer one gives 6.
    ASSERT_EQ(probe->QueryInterface(IID_IOther, other.PutVoid()), S_OK);
    EXPECT_EQ(other->Twice(2, &v), S_OK);
    EXPECT_EQ(v, 6);  // the outer object's own IOther
    ComPtr<IUnknown> id;
    probe->QueryInterface(IID_IUnknown, id.PutVoid());
    EXPECT_EQ(id.Get(), outerUnknown);

    probe.Reset();
    other.Reset();
    id.Reset();
    // The interfaces are released, but inner_ still keeps the probe alive.
    EXPECT_EQ(g_alive, 1);
    outer->Release();
    EXPECT_EQ(g_alive, 0);
    // A server lock is counted apart from references to the factory, so the module stays in use
    // after the factory pointer is dropped.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    ComPtr<IClassFactory> f2;
    module.GetClassObject(CLSID_Probe, IID_IClassFactory, f2.PutVoid());
    // Balances the earlier LockServer(TRUE). It goes through a newly fetched factory pointer, as
    // the lock belongs to the module and not to one pointer.
    f2->LockServer(FALSE);
    f2.Reset();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

// A class that answers E_FAIL for interfaces without error information.
class StrictProbe : public ObjectRoot, public SupportErrorInfoTable<StrictProbe, E_FAIL> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(StrictProbe, ISupportErrorInfo),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // The list is matched by id alone: IOther counts as supported although this class does not
    // implement it.
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const list[] = {&IID_IOther, nullptr};
        return list;
    }
};

TEST(ErrorInfo, SupportTableWithItsOwnAnswerForOthers) {
    ComModule module;
    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(
        ComObject<StrictProbe>::CreateInstance(module, IID_ISupportErrorInfo, support.PutVoid()),
        S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IOther), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IProbe), E_FAIL);
}

TEST(ErrorInfo, PerThreadAndReadingClears) {
    ComModule module;
    ComPtr<IProbe> probe;
    ComObject<Probe>::CreateInstance(module, IID_IProbe, probe.PutVoid());
    EXPECT_EQ(probe->Value(nullptr), E_POINTER);
    ComPtr<IErrorInfo> info;
    // Reading takes the record away from the thread, so the second read below gives S_FALSE and a
    // null pointer.
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    BSTR text = nullptr;
    info->GetDescription(&text);
    EXPECT_EQ(BstrToUtf8(text), "No place for the value.");
    // The caller owns each returned string, and text is used again for the source, so the first
    // one has to be freed here.
    SysFreeString(text);
    info->GetSource(&text);
    EXPECT_EQ(BstrToUtf8(text), "Probe");
    SysFreeString(text);
    GUID g{};
    info->GetGUID(&g);
    EXPECT_TRUE(IsEqualGUID(g, IID_IProbe));
    EXPECT_EQ(GetErrorInfo(0, info.Put()), S_FALSE);  // read once
    EXPECT_EQ(info.Get(), nullptr);

    // Another thread has its own.
    probe->Value(nullptr);
    // Starts as S_OK, so S_FALSE can come only from the call in the thread. The join makes the
    // value ready to read.
    HRESULT other = S_OK;
    std::thread([&] {
        IErrorInfo* none = nullptr;
        other = GetErrorInfo(0, &none);
    }).join();
    EXPECT_EQ(other, S_FALSE);
    // The other thread's read did not use up this thread's record.
    EXPECT_EQ(GetErrorInfo(0, info.Put()), S_OK);
}

TEST(RegistryScript, WritesAndRemovesRows) {
    ScratchFolder scratch;
    registry_set_folder(scratch.path());
    // NoRemove keeps the shared CLSID key when the script is run for removal, while the class's
    // own key below it goes. %MODULE% is replaced from the map given to RunRegistryScript.
    const char* script = R"(HKCR
{
    Test.Probe.1 = s 'Probe Class'
    {
        CLSID = s '{6A1E3A10-0003-4C2B-9A11-102030405060}'
    }
    NoRemove CLSID
    {
        ForceRemove {6A1E3A10-0003-4C2B-9A11-102030405060} = s 'Probe Class'
        {
            ProgID = s 'Test.Probe.1'
            ForceRemove Programmable
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Both'
            }
            Count = d '7'
        }
    }
})";
    // A key the class does not own stays.
    RegKey other;
    ASSERT_EQ(reg_create_key(RegRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID\\{other}", other),
              kRegSuccess);
    // True writes the rows; the same script run with false removes them.
    ASSERT_EQ(RunRegistryScript(script, true, {{"MODULE", "/opt/probe.so"}}), S_OK);
    std::string value;
    EXPECT_TRUE(ReadClassesValue("Test.Probe.1", "", &value));
    EXPECT_EQ(value, "Probe Class");
    EXPECT_TRUE(ReadClassesValue("CLSID\\{6A1E3A10-0003-4C2B-9A11-102030405060}\\InprocServer32",
                                 "ThreadingModel", &value));
    EXPECT_EQ(value, "Both");
    EXPECT_TRUE(ReadClassesValue("CLSID\\{6A1E3A10-0003-4C2B-9A11-102030405060}\\InprocServer32",
                                 "", &value));
    EXPECT_EQ(value, "/opt/probe.so");
    CLSID clsid{};
    // Follows the rows just written, from the program id's key to its CLSID value. The reverse
    // lookup below uses the ProgID row under the class key.
    EXPECT_EQ(CLSIDFromProgID(u"Test.Probe.1", &clsid), S_OK);
    EXPECT_TRUE(IsEqualGUID(clsid, CLSID_Probe));
    EXPECT_EQ(CLSIDFromProgID(u"Test.Nothing", &clsid), CO_E_CLASSSTRING);
    LPOLESTR progId = nullptr;
    EXPECT_EQ(ProgIDFromCLSID(CLSID_Probe, &progId), S_OK);
    EXPECT_EQ(Utf16ToUtf8(progId), "Test.Probe.1");
    // The returned string is task memory owned by the caller.
    CoTaskMemFree(progId);
    EXPECT_EQ(ProgIDFromCLSID(IID_IProbe, &progId), REGDB_E_CLASSNOTREG);

    // A user's own row wins over the machine's.
    RegKey user;
    reg_create_key(RegRoot::CurrentUser, "Software\\Classes\\Test.Probe.1", user);
    reg_set_string(user, "", "Mine");
    EXPECT_TRUE(ReadClassesValue("Test.Probe.1", "", &value));
    EXPECT_EQ(value, "Mine");
    // The user's row must go before the removal check, or the read after it would still find
    // "Mine".
    reg_delete_key(RegRoot::CurrentUser, "Software\\Classes\\Test.Probe.1");

    ASSERT_EQ(RunRegistryScript(script, false, {{"MODULE", "/opt/probe.so"}}), S_OK);
    EXPECT_FALSE(ReadClassesValue("Test.Probe.1", "", &value));
    RegKey k;
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine,
                           "SOFTWARE\\Classes\\CLSID\\{6A1E3A10-0003-4C2B-9A11-102030405060}",
                           RegAccess::Read, k),
              kRegNotFound);
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID\\{other}",
                           RegAccess::Read, k),
              kRegSuccess);

    // Malformed scripts write nothing.
    const char* bad[] = {
        "HKCR { A = s 'x' { B = s 'unterminated } }",
        "HKXX { A }",
        "HKCR { A = q 'x' }",
        "HKCR { A = s '%NOPE%' }",
        "HKCR { val X = s 'y' }",
        "HKCR { A { B }",
    };
    // In the first script, key A is complete before the error in B, so a runner that wrote while
    // parsing would leave A behind. The whole script has to be parsed before the first write.
    for (const char* s : bad) {
        SCOPED_TRACE(s);
        std::string why;
        EXPECT_EQ(RunRegistryScript(s, true, {}, &why), E_INVALIDARG);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(ReadClassesValue("A", "", &value));
    }
    registry_set_folder("");
}

}  // namespace
