// Connection points, enumerators, object safety, streams and hand-over of
// interfaces between threads.
#include "platform/com/events.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "com_test_support.h"
#include "platform/com/threads.h"

namespace {

using namespace plat;

// These tests drive the component layer through its interfaces, mostly with one small source
// object and recording sinks. Sinks are advised on the source's connection point, events are fired
// through it, and the sinks' recorded calls and sums show what arrived. The same source then
// serves the tests of safety options and of hand-over between threads, while enumerators and
// memory streams are tested on their own. Reference counts matter throughout: raw pointers
// received from a call are released by hand, the rest by ComPtr.
PLAT_IID(IID_ISource, 0x3F1E6B90, 0x1111, 0x4A2B, 0x8C, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07);

// An object with one source interface.
class Source : public ObjectRoot,
               public ConnectionPointContainerImpl<Source>,
               public ObjectSafetyImpl<Source, true> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(Source, IConnectionPointContainer),
            PLAT_INTERFACE(Source, IObjectSafety),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    static const IID* const* SourceInterfaces() {
        // The nullptr ends the list. An interface missing from it has no connection point, which
        // is why asking for IID_IDispatch gives CONNECT_E_NOCONNECTION below.
        static const IID* const list[] = {&IID_ISource, nullptr};
        return list;
    }
};

using Sink = comtest_support::RecordingSink<&IID_ISource>;

template <class T>
ComPtr<ComObject<T>> make(ComModule& module) {
    return comtest_support::Make<T>(module);
}

// The identity of a source object.
IUnknown* U(Source* s) {
    // The source inherits IUnknown along more than one base, so a direct conversion would be
    // ambiguous. The path through IConnectionPointContainer is the one the marshaler test expects
    // a query for IID_IUnknown to give.
    return static_cast<IConnectionPointContainer*>(s);
}

TEST(ConnectionPoints, SlotsKeepHolesAndReuseTheFirstEmptyOne) {
    // Declared before the pointers, the module is destroyed after them, so the objects made in it
    // are released while it still exists.
    ComModule module;
    auto source = make<Source>(module);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(source->FindConnectionPoint(IID_ISource, point.Put()), S_OK);
    ComPtr<IConnectionPoint> none;
    EXPECT_EQ(source->FindConnectionPoint(IID_IDispatch, none.Put()), CONNECT_E_NOCONNECTION);
    IID iid{};
    point->GetConnectionInterface(&iid);
    EXPECT_TRUE(IsEqualGUID(iid, IID_ISource));
    ComPtr<IConnectionPointContainer> back;
    point->GetConnectionPointContainer(back.Put());
    EXPECT_EQ(back.Get(), static_cast<IConnectionPointContainer*>(source.Get()));

    auto a = make<Sink>(module), b = make<Sink>(module), c = make<Sink>(module);
    DWORD ca = 0, cb = 0, cc = 0;
    EXPECT_EQ(point->Advise(a.Get(), &ca), S_OK);
    EXPECT_EQ(point->Advise(b.Get(), &cb), S_OK);
    EXPECT_EQ(point->Advise(c.Get(), &cc), S_OK);
    EXPECT_EQ(ca, 1u);
    EXPECT_EQ(cb, 2u);
    EXPECT_EQ(cc, 3u);
    // Cookies number the slots from 1. Emptying slot 2 leaves 1 and 3 as they are, and a second
    // Unadvise, cookie 0 and a cookie beyond the slots are all refused with the same code.
    EXPECT_EQ(point->Unadvise(cb), S_OK);
    EXPECT_EQ(point->Unadvise(cb), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(0), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(99), CONNECT_E_NOCONNECTION);

    // The enumerator lists the sinks left, with their cookies.
    ComPtr<IEnumConnections> e;
    ASSERT_EQ(point->EnumConnections(e.Put()), S_OK);
    CONNECTDATA data[3]{};
    ULONG fetched = 0;
    // Three are asked for and two are left, so the call fills two entries and answers S_FALSE.
    // Each pUnk comes with a reference that the caller must release.
    EXPECT_EQ(e->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, 1u);
    EXPECT_EQ(data[1].dwCookie, 3u);
    data[0].pUnk->Release();
    data[1].pUnk->Release();

    DWORD again = 0;
    EXPECT_EQ(point->Advise(b.Get(), &again), S_OK);
    EXPECT_EQ(again, 2u);  // the hole is taken

    ComModule other;
    auto wrong = make<Source>(other);  // answers no sink interface
    // Preset to a nonzero value so that the 0 checked below proves that a failed Advise clears the
    // cookie.
    DWORD refused = 7;
    EXPECT_EQ(point->Advise(U(wrong.Get()), &refused), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(refused, 0u);

    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = 5;
    EXPECT_EQ(source->Point(IID_ISource)->FireDispatch(9, &arg, 1), S_OK);
    // Three sinks each got the argument 5 once, making 15. The sum would be 10 if the re-advised
    // sink were missed, and 20 if it were listed twice.
    EXPECT_EQ(a->Sum() + b->Sum() + c->Sum(), 15);
    EXPECT_EQ(a->lastId.load(), 9);

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(source->EnumConnectionPoints(points.Put()), S_OK);
    // A raw pointer, because the same variable is passed to Next twice; the reference from the
    // first call is released before the second. A null count is accepted when one element is asked
    // for.
    IConnectionPoint* listed = nullptr;
    EXPECT_EQ(points->Next(1, &listed, nullptr), S_OK);
    EXPECT_EQ(listed, point.Get());
    listed->Release();
    EXPECT_EQ(points->Next(1, &listed, nullptr), S_FALSE);
}

PLAT_IID(IID_IOwn, 0x3F1E6B90, 0x1111, 0x4A2B, 0x8C, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08);

// A sink whose own IDispatch is another object than the one it gives for the
// events (as a sink that is itself a dual automation object answers), and, with
// refuse set, one whose query for the events interface fails with its own error.
class TwoFacedSink : public comtest_support::RecordingSink<&IID_IOwn> {
  public:
    // Must be set before the sink is advised with refuse off, since answerFace goes through it
    // without a check.
    ComPtr<ComObject<Sink>> face;
    bool refuse = false;
    static HRESULT answerFace(void* self, REFIID riid, void** ppv) {
        auto* sink = static_cast<TwoFacedSink*>(self);  // the table's answers get the object
        *ppv = nullptr;
        // The pointer handed out belongs to the face, a separate object with its own record of
        // calls, so the test can tell which of the two IDispatch pointers an event went through.
        return sink->refuse ? E_UNEXPECTED : sink->face->QueryInterface(riid, ppv);
    }
    static const InterfaceEntry* Interfaces() {
        // This table hides the base's one. IID_ISource is answered by the function instead of by a
        // cast of this object.
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(TwoFacedSink, IDispatch),
            PLAT_INTERFACE_FUNC(IID_ISource, &TwoFacedSink::answerFace),
            PLAT_INTERFACE_END,
        };
        return table;
    }
};

TEST(ConnectionPoints, EventsGoThroughThePointerTheSinkGaveForTheirInterface) {
    ComModule module;
    auto source = make<Source>(module);
    ConnectionPoint* point = source->Point(IID_ISource);
    auto sink = make<TwoFacedSink>(module);
    sink->face = make<Sink>(module);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
    EXPECT_EQ(point->FireDispatch(4, nullptr, 0), S_OK);
    EXPECT_EQ(sink->face->lastId.load(), 4);
    // The sink was advised by its own IDispatch, yet no call may reach that one: the connection
    // keeps the pointer obtained by querying for IID_ISource.
    EXPECT_EQ(sink->calls.load(), 0);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // E_NOINTERFACE becomes CONNECT_E_CANNOTCONNECT; the sink's other errors come as they are.
    sink->refuse = true;
    cookie = 7;
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), E_UNEXPECTED);
    EXPECT_EQ(cookie, 0u);
    EXPECT_TRUE(point->Sinks().empty());
}

TEST(ConnectionPoints, FiringWhileOtherThreadsAdviseAndUnadvise) {
    ComModule module;
    auto source = make<Source>(module);
    ConnectionPoint* point = source->Point(IID_ISource);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            // Each thread has its own sink and holds at most one connection at a time, which it
            // removes before the next round. Any thread that has left its loop therefore leaves no
            // slot filled.
            auto sink = make<Sink>(module);
            while (!stop) {
                DWORD cookie = 0;
                if (point->Advise(sink.Get(), &cookie) == S_OK) point->Unadvise(cookie);
            }
        });
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = 1;
    // No count of calls is checked, because each firing may meet anything from no sink to three.
    // The test is that firing works while the list changes under it.
    for (int i = 0; i < 2000; ++i) point->FireDispatch(1, &arg, 1);
    stop = true;
    // The threads use locals of this test by reference, so they must end before those go away;
    // only then is the list certain to be empty.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(point->Sinks().empty());
}

TEST(Enumerators, SnapshotsCloneSkipAndReset) {
    std::vector<VARIANT> items(3);
    for (int i = 0; i < 3; ++i) {
        VariantInit(&items[i]);
        items[i].vt = VT_BSTR;
        items[i].bstrVal = SysAllocStringUtf8(std::string(1, char('a' + i)));
    }
    ComPtr<IEnumVARIANT> e;
    ASSERT_EQ(CreateEnumVARIANT(items, e.Put()), S_OK);
    for (auto& v : items) VariantClear(&v);  // the snapshot has its own copies

    // Left uninitialised: an element is read and cleared only after a Next that filled it. Each
    // filled element is the caller's to clear.
    VARIANT got[2];
    ULONG n = 0;
    EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(got[0].bstrVal), "a");
    VariantClear(&got[0]);
    ComPtr<IEnumVARIANT> copy;
    // The clone is taken after "a", so both stand at "b". The original skips "b", and its request
    // for two yields just "c" with S_FALSE and a count of 1. The clone still gives "b" afterwards,
    // so the two positions are independent.
    ASSERT_EQ(e->Clone(copy.Put()), S_OK);
    EXPECT_EQ(e->Skip(1), S_OK);
    EXPECT_EQ(e->Next(2, got, &n), S_FALSE);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(BstrToUtf8(got[0].bstrVal), "c");
    VariantClear(&got[0]);
    EXPECT_EQ(e->Next(2, got, nullptr), E_POINTER);  // several need a count
    EXPECT_EQ(e->Skip(1), S_FALSE);
    EXPECT_EQ(copy->Next(1, got, nullptr), S_OK);  // the clone kept its place
    EXPECT_EQ(BstrToUtf8(got[0].bstrVal), "b");
    VariantClear(&got[0]);
    EXPECT_EQ(e->Reset(), S_OK);
    EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(got[0].bstrVal), "a");
    VariantClear(&got[0]);
}

TEST(ObjectSafety, OnlyTheUntrustedCallerOption) {
    ComModule module;
    auto source = make<Source>(module);
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(source->QueryInterface(IID_IObjectSafety, safety.PutVoid()), S_OK);
    // The nonzero presets show that the call writes both values, also when it fails with
    // E_NOINTERFACE and sets them to 0.
    DWORD supported = 9, enabled = 9;
    EXPECT_EQ(
        safety->GetInterfaceSafetyOptions(IID_IConnectionPointContainer, &supported, &enabled),
        S_OK);
    EXPECT_EQ(supported, 1u);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled),
              E_NOINTERFACE);
    EXPECT_EQ(supported, 0u);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IObjectSafety, 1, 1), S_OK);
    safety->GetInterfaceSafetyOptions(IID_IObjectSafety, &supported, &enabled);
    EXPECT_EQ(enabled, 1u);
    // Only the mask is checked: a mask naming option 2 is refused and changes
    // nothing; enabled bits outside the mask are not looked at.
    struct Case {
        DWORD mask, enabled;
        HRESULT result;
        DWORD after;
    };
    // The rows run in order on one object, each starting from the state the previous one left;
    // option 1 is on at first. With mask 1 and enabled 3, bit 1 is set and stays on. With mask 1
    // and enabled 2, bit 1 is clear, so the option goes off. Mask 0 selects nothing and so
    // succeeds without a change.
    const Case cases[] = {
        {3, 0, E_FAIL, 1}, {2, 2, E_FAIL, 1}, {1, 3, S_OK, 1},
        {0, 0, S_OK, 1},   {1, 2, S_OK, 0},   {1, 0, S_OK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + "/" + std::to_string(c.enabled));
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IObjectSafety, c.mask, c.enabled),
                  c.result);
        safety->GetInterfaceSafetyOptions(IID_IObjectSafety, &supported, &enabled);
        EXPECT_EQ(enabled, c.after);
    }
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), E_NOINTERFACE);
}

TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
    ComPtr<IStream> s;
    ASSERT_EQ(CreateMemoryStream(s.Put()), S_OK);
    ULONG n = 0;
    EXPECT_EQ(s->Write("hello", 5, &n), S_OK);
    EXPECT_EQ(n, 5u);
    // After five bytes written the position is 5, so going back 3 gives 2. Reading 8 from there
    // returns the remaining three bytes, "llo", with S_FALSE for the short read.
    LARGE_INTEGER back{-3};
    ULARGE_INTEGER pos{};
    EXPECT_EQ(s->Seek(back, STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 2u);
    char buf[8] = {};
    EXPECT_EQ(s->Read(buf, 8, &n), S_FALSE);
    EXPECT_EQ(std::string(buf, n), "llo");
    LARGE_INTEGER before{-1};
    EXPECT_EQ(s->Seek(before, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    STATSTG st{};
    EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.cbSize.QuadPart, 5u);
    ComPtr<ISequentialStream> seq;
    EXPECT_EQ(s->QueryInterface(IID_ISequentialStream, seq.PutVoid()), S_OK);
}

TEST(Handover, AnInterfaceGoesToAnotherThreadOnce) {
    ComModule module;
    auto source = make<Source>(module);
    ComPtr<IStream> stream;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IConnectionPointContainer, U(source.Get()),
                                                    stream.Put()),
              S_OK);
    // CoGetInterfaceAndReleaseStream releases the stream itself, so the ComPtr has to give up its
    // reference first, or it would be released twice.
    IStream* raw = stream.Detach();
    IConnectionPointContainer* got = nullptr;
    HRESULT hr = E_FAIL;
    std::thread([&] {
        hr = CoGetInterfaceAndReleaseStream(raw, IID_IConnectionPointContainer,
                                            reinterpret_cast<void**>(&got));
        if (got) {
            ComPtr<IConnectionPoint> p;
            got->FindConnectionPoint(IID_ISource, p.Put());
            // Gives back the reference the hand-over carried. The pointer is only compared
            // afterwards, not called, and the source is still kept alive by its own ComPtr.
            got->Release();
        }
    }).join();
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(got, static_cast<IConnectionPointContainer*>(source.Get()));  // the pointer itself

    // A stream dropped unused gives its reference back.
    ASSERT_EQ(
        CoMarshalInterThreadInterfaceInStream(IID_IObjectSafety, U(source.Get()), stream.Put()),
        S_OK);
    stream.Reset();
    IUnknown* id = U(source.Get());
    // Release returns the number of references left, so this pair reads the count. A result of 1
    // means only the test's own pointer remains and the dropped stream holds nothing.
    id->AddRef();
    EXPECT_EQ(id->Release(), 1u);

    ComFailNextMarshal(E_OUTOFMEMORY);
    EXPECT_EQ(
        CoMarshalInterThreadInterfaceInStream(IID_IObjectSafety, U(source.Get()), stream.Put()),
        E_OUTOFMEMORY);
    EXPECT_EQ(stream.Get(), nullptr);
    // Not a hand-over stream.
    ComPtr<IStream> plain;
    CreateMemoryStream(plain.Put());
    void* p = nullptr;
    EXPECT_EQ(CoGetInterfaceAndReleaseStream(plain.Detach(), IID_IUnknown, &p), E_INVALIDARG);
}

TEST(Handover, FreeThreadedMarshalerAnswersForItsOuterObject) {
    ComModule module;
    auto source = make<Source>(module);
    ComPtr<IUnknown> ftm;
    ASSERT_EQ(CoCreateFreeThreadedMarshaler(U(source.Get()), ftm.Put()), S_OK);
    ComPtr<IMarshal> marshal;
    ASSERT_EQ(ftm->QueryInterface(IID_IMarshal, marshal.PutVoid()), S_OK);
    ComPtr<IStream> stream;
    CreateMemoryStream(stream.Put());
    ASSERT_EQ(
        marshal->MarshalInterface(stream.Get(), IID_IObjectSafety, U(source.Get()), 0, nullptr, 0),
        S_OK);
    LARGE_INTEGER start{0};
    // Marshaling leaves the position behind the data it wrote, and unmarshaling reads from the
    // current position, so the stream is rewound in between.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(marshal->UnmarshalInterface(stream.Get(), IID_IObjectSafety, safety.PutVoid()), S_OK);
    ComPtr<IObjectSafety> direct;
    source->QueryInterface(IID_IObjectSafety, direct.PutVoid());
    EXPECT_EQ(safety.Get(), direct.Get());
    ComPtr<IUnknown> outer;
    marshal->QueryInterface(IID_IUnknown, outer.PutVoid());
    // Through IMarshal the marshaler shows the identity of the source, as an aggregated object
    // must; ftm is its separate inner IUnknown.
    EXPECT_EQ(outer.Get(), U(source.Get()));
    // The inner unknown goes last. An aggregated object's other interfaces count their references
    // on the outer object, so ftm is what keeps the marshaler itself alive while they are in use.
    marshal.Reset();
    outer.Reset();
    safety.Reset();
    direct.Reset();
    ftm.Reset();
}

}  // namespace
