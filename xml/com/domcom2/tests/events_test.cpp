// Observed loads and saves (event sinks on the library's worker thread) and
// the client file system through which LoadFileEx and SaveFileEx read and
// write.
#include "platform/com/events.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "testsupport/domcom_clients.h"

namespace {

using namespace plat;
using namespace domcom2_test;

class EventsTest : public Domcom2Test {
  protected:
    DWORD advise(IQnDocument* doc, IUnknown* sink) { return AdviseSink(doc, sink); }
    void unadvise(IQnDocument* doc, DWORD cookie) {
        ComPtr<IConnectionPointContainer> container;
        doc->QueryInterface(IID_IConnectionPointContainer, container.PutVoid());
        ComPtr<IConnectionPoint> point;
        container->FindConnectionPoint(DIID__IDocumentEvents, point.Put());
        EXPECT_EQ(point->Unadvise(cookie), S_OK);
    }
    // Waits until the document answers members again (its worker is done).
    void waitIdle(IQnDocument* doc) {
        for (int i = 0; i < 2000; ++i) {
            Bstr id;
            if (manager_->get_XmlSystemId(doc, id.out()) != kPending) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the document stays busy";
    }
    static constexpr HRESULT kPending = static_cast<HRESULT>(0x8000000Au);
};

TEST_F(EventsTest, ObservedLoadRunsOnTheWorkerAndReachesEverySinkInSlotOrder) {
    const std::string path = scratch().put("events.xml", "<r><a/></r>");
    ComPtr<IQnDocument> doc = newDocument();
    auto first = makeSink();
    auto second = makeSink();
    advise(doc.Get(), static_cast<IDispatch*>(first.Get()));
    advise(doc.Get(), static_cast<IDispatch*>(second.Get()));
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = -1;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    EXPECT_EQ(ok, 0);  // answered at once
    ASSERT_TRUE(second->WaitFor(1));
    ASSERT_TRUE(first->WaitFor(1));
    waitIdle(doc.Get());
    ASSERT_EQ(first->events.size(), 1u);
    EXPECT_EQ(first->events[0].id, 1);
    EXPECT_NE(first->events[0].thread, std::this_thread::get_id());
    EXPECT_LT(first->events[0].order, second->events[0].order);
    EXPECT_TRUE(root(doc.Get()));

    // An observed save, then a string save that fires nothing.
    const std::string out = scratch() / "events-out.xml";
    VARIANT target = text(out.c_str());
    ASSERT_EQ(manager_->SaveFile(doc.Get(), target, &ok), S_OK);
    ASSERT_TRUE(first->WaitFor(2));
    EXPECT_EQ(first->events[1].id, 2);
    waitIdle(doc.Get());
    Bstr saved;
    EXPECT_EQ(manager_->SaveString(doc.Get(), saved.out()), S_OK);
    EXPECT_EQ(first->events.size(), 2u);
    VariantClear(&target);
    VariantClear(&id);
}

// The first slot emptied, a sink in the second still makes the load observed.
TEST_F(EventsTest, ASinkInALaterSlotCounts) {
    const std::string path = scratch().put("later.xml", "<r/>");
    ComPtr<IQnDocument> doc = newDocument();
    auto gone = makeSink();
    auto kept = makeSink();
    const DWORD cookie = advise(doc.Get(), static_cast<IDispatch*>(gone.Get()));
    advise(doc.Get(), static_cast<IDispatch*>(kept.Get()));
    unadvise(doc.Get(), cookie);
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = -1;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    ASSERT_TRUE(kept->WaitFor(1));
    EXPECT_EQ(kept->events[0].id, 1);
    EXPECT_TRUE(gone->events.empty());
    waitIdle(doc.Get());
    VariantClear(&id);
}

TEST_F(EventsTest, FailuresAndAbortArriveAsOnErrorWithTheDocumentEmptied) {
    ComPtr<IQnDocument> doc = newDocument();
    auto sink = makeSink();
    advise(doc.Get(), static_cast<IDispatch*>(sink.Get()));
    // A large document, stopped right after the worker starts.
    std::string big = "<r>";
    for (int i = 0; i < 200000; ++i) big += "<e a=\"value\">text</e>";
    big += "</r>";
    VARIANT id = text(scratch().put("big.xml", big).c_str());
    VARIANT_BOOL ok = -1;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    EXPECT_EQ(manager_->Abort(doc.Get()), S_OK);
    ASSERT_TRUE(sink->WaitFor(1));
    waitIdle(doc.Get());
    EXPECT_EQ(sink->events[0].id, 3);
    EXPECT_EQ(sink->events[0].code, 0x1101);
    EXPECT_FALSE(root(doc.Get()));
    VariantClear(&id);

    // Refused by the library before any worker starts (validation with
    // external files off): the document is idle again at once and no event
    // follows.
    ASSERT_EQ(manager_->SetLoadOption(doc.Get(), ENUM_LOAD_VALIDATION, 1, &ok), S_OK);
    ASSERT_EQ(manager_->SetLoadOption(doc.Get(), ENUM_LOAD_EXTFILE_EXPANSION, 2, &ok), S_OK);
    VARIANT small = text(scratch().put("small.xml", "<r/>").c_str());
    EXPECT_EQ(manager_->LoadFile(doc.Get(), small, &ok), static_cast<HRESULT>(0x8004133Cu));
    Bstr systemId;
    EXPECT_EQ(manager_->get_XmlSystemId(doc.Get(), systemId.out()), S_OK);
    EXPECT_EQ(sink->events.size(), 1u);
    VariantClear(&small);
}

// A worker whose COM start fails ends the operation without an event; the
// next operation runs as ever.
TEST_F(EventsTest, AWorkerThatCannotStartEndsWithoutEvents) {
    const std::string path = scratch().put("start.xml", "<r/>");
    ComPtr<IQnDocument> doc = newDocument();
    auto sink = makeSink();
    advise(doc.Get(), static_cast<IDispatch*>(sink.Get()));
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = -1;
    ComFailNextInitialize(E_UNEXPECTED);
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    waitIdle(doc.Get());
    EXPECT_FALSE(root(doc.Get()));
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    ASSERT_TRUE(sink->WaitFor(1));
    waitIdle(doc.Get());
    ASSERT_EQ(sink->events.size(), 1u);  // OnLoad of the second load alone
    EXPECT_EQ(sink->events[0].id, 1);
    EXPECT_TRUE(root(doc.Get()));
    VariantClear(&id);
}

// Each sink gets OnError's description afresh: one that writes into its copy
// changes nothing the next sink reads.
TEST_F(EventsTest, EverySinkGetsItsOwnDescription) {
    ComPtr<IQnDocument> doc = newDocument();
    auto first = makeSink(), second = makeSink();
    first->scribble = true;
    advise(doc.Get(), static_cast<IDispatch*>(first.Get()));
    advise(doc.Get(), static_cast<IDispatch*>(second.Get()));
    VARIANT id = text(scratch().put("broken.xml", "<r><e></r>").c_str());
    VARIANT_BOOL ok = -1;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    ASSERT_TRUE(second->WaitFor(1));
    waitIdle(doc.Get());
    ASSERT_EQ(first->descriptions.size(), 1u);
    ASSERT_EQ(second->descriptions.size(), 1u);
    EXPECT_FALSE(first->descriptions[0].empty());
    EXPECT_EQ(second->descriptions[0], first->descriptions[0]);
    VariantClear(&id);
}

// The client file system: blocks of 4096 bytes, the document busy meanwhile,
// an abandoned save deleted.
TEST_F(EventsTest, ClientFileSystemReadsAndWritesInBlocks) {
    auto fs = makeFileSystem();
    std::string body = "<r>";
    while (body.size() < 10000 - 4) body += 'x';
    body += "</r>";
    fs->files["mem:in"] = body;

    ComPtr<IQnDocument> doc = newDocument();
    VARIANT in = text("mem:in");
    VARIANT_BOOL ok = 0;
    ASSERT_EQ(manager_->LoadFileEx(doc.Get(), in, fs.Get(), &ok), S_OK);
    EXPECT_EQ(ok, -1);
    ASSERT_TRUE(root(doc.Get()));

    // Saved as 10000 bytes: no declaration, the root, one line end.
    ComPtr<IQnNode> firstText;
    ASSERT_EQ(root(doc.Get())->get_firstChild(firstText.Put()), S_OK);
    ComPtr<IQnCharacterData> data;
    ASSERT_EQ(firstText->QueryInterface(IID_IQnCharacterData, data.PutVoid()), S_OK);
    ASSERT_EQ(data->deleteData(0, 1), S_OK);
    ASSERT_EQ(manager_->SetSaveOption(doc.Get(), ENUM_SAVE_END_OF_LINE, 0, &ok), S_OK);
    ASSERT_EQ(manager_->put_XmlVersion(doc.Get(), nullptr), S_OK);
    VARIANT out = text("mem:out");
    fs->log.clear();
    ASSERT_EQ(manager_->SaveFileEx(doc.Get(), out, fs.Get(), &ok), S_OK);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(fs->files["mem:out"].size(), 10000u) << fs->files["mem:out"].substr(0, 60);
    std::vector<std::string> expect = {"create mem:out", "write 4096", "write 4096", "write 1808",
                                       "close"};
    EXPECT_EQ(fs->log, expect);

    // A client read failure of 0x80040210 ends the load with code 0x10.
    fs->readFailure = static_cast<HRESULT>(0x80040210u);
    ComPtr<IQnDocument> failing = newDocument();
    EXPECT_EQ(manager_->LoadFileEx(failing.Get(), in, fs.Get(), &ok),
              static_cast<HRESULT>(0x80040210u));
    fs->readFailure = S_OK;
    // A client that throws ends the load as a failure of no library error.
    fs->readThrows = true;
    EXPECT_EQ(manager_->LoadFileEx(failing.Get(), in, fs.Get(), &ok),
              static_cast<HRESULT>(0x80041200u));
    fs->readThrows = false;

    // An array answered by reference stays the client's: the load reads a copy.
    fs->readByReference = true;
    ComPtr<IQnDocument> byReference = newDocument();
    EXPECT_EQ(manager_->LoadFileEx(byReference.Get(), in, fs.Get(), &ok), S_OK);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(root(byReference.Get()));
    fs->readByReference = false;

    // A save the library abandons (a comment it cannot write) closes the
    // stream without its bytes and deletes the file.
    Bstr bad(u"a--b");
    ComPtr<IQnComment> comment;
    ASSERT_EQ(doc->createComment(bad.b, comment.Put()), S_OK);
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> added;
    ASSERT_EQ(r->appendChild(comment.Get(), added.Put()), S_OK);
    fs->log.clear();
    EXPECT_NE(manager_->SaveFileEx(doc.Get(), out, fs.Get(), &ok), S_OK);
    ASSERT_FALSE(fs->log.empty());
    EXPECT_EQ(fs->log.front(), "create mem:out");
    EXPECT_EQ(fs->log.back(), "delete mem:out");
    EXPECT_EQ(fs->files.count("mem:out"), 0u);

    // While an observed load reads, the document answers E_PENDING to a
    // member called on the reading thread. Version 1's document answers so
    // to its node members too, but for childNodes, normalize and supports
    // and the list members; version 2's node members never wait.
    auto sink = makeSink();
    ComPtr<IQnDocument> observed = newDocument();
    advise(observed.Get(), static_cast<IDispatch*>(sink.Get()));
    HRESULT during = S_OK, type = S_OK, name = S_OK, first = S_OK, kids = S_OK, count = S_OK,
            normal = S_OK, value = S_OK, reload = S_OK;
    int typeOut = -1;
    VARTYPE valueType = VT_NULL;
    fs->onOpen = [&] {
        Bstr id;
        during = manager_->get_XmlSystemId(observed.Get(), id.out());
        // Out values set by the caller are cleared before the busy answer.
        EnumNodeType t = static_cast<EnumNodeType>(77);
        type = observed->get_nodeType(&t);
        typeOut = static_cast<int>(t);
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = 77;
        value = observed->get_nodeValue(&v);
        valueType = v.vt;
        VariantClear(&v);
        // A second load of the busy document is refused and leaves the load that runs,
        // and so the document, alone.
        Bstr other(u"<other/>");
        VARIANT_BOOL reloaded = -1;
        reload = manager_->LoadString(observed.Get(), other.b, &reloaded);
        Bstr n;
        name = observed->get_nodeName(n.out());
        ComPtr<IQnNode> child;
        first = observed->get_firstChild(child.Put());
        ComPtr<IQnNodeList> list;
        kids = observed->get_childNodes(list.Put());
        LONG length = -1;
        if (list) count = list->get_length(&length);
        normal = observed->normalize();
    };
    ASSERT_EQ(manager_->LoadFileEx(observed.Get(), in, fs.Get(), &ok), S_OK);
    ASSERT_TRUE(sink->WaitFor(1));
    waitIdle(observed.Get());
    EXPECT_EQ(during, kPending);
    const HRESULT nodeMember = kDocumentNodeMembersWait ? kPending : S_OK;
    EXPECT_EQ(type, nodeMember);
    EXPECT_EQ(typeOut, nodeMember == kPending ? 0 : 9);
    EXPECT_EQ(value, nodeMember);
    EXPECT_EQ(valueType, nodeMember == kPending ? VT_EMPTY : VT_BSTR);
    EXPECT_EQ(reload, kPending);
    if (ComPtr<IQnElement> loaded = root(observed.Get())) {
        Bstr tag;
        ASSERT_EQ(loaded->get_tagName(tag.out()), S_OK);
        EXPECT_NE(std::u16string(tag.b), u"other");
    }
    EXPECT_EQ(name, nodeMember);
    EXPECT_EQ(first, nodeMember);
    EXPECT_EQ(kids, S_OK);
    EXPECT_EQ(count, S_OK);
    EXPECT_EQ(normal, S_OK);
    EXPECT_EQ(sink->events[0].id, 1);
    fs->onOpen = nullptr;
    VariantClear(&in);
    VariantClear(&out);
}

// An untrusted caller loads and saves only through strings, streams and its
// own file system.
TEST_F(EventsTest, UntrustedCallerCannotNamePaths) {
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(manager_->QueryInterface(IID_IObjectSafety, safety.PutVoid()), S_OK);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnDOMManager, 1, 1), S_OK);
    const std::string path = scratch().put("trusted.xml", "<r/>");
    ComPtr<IQnDocument> doc = newDocument();
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = 0;
    EXPECT_EQ(manager_->LoadFile(doc.Get(), id, &ok), static_cast<HRESULT>(0x80041330u));
    EXPECT_EQ(manager_->LoadFileEx(doc.Get(), id, nullptr, &ok), static_cast<HRESULT>(0x80041330u));
    EXPECT_EQ(manager_->SaveFile(doc.Get(), id, &ok), static_cast<HRESULT>(0x80041330u));
    EXPECT_EQ(manager_->SaveFileEx(doc.Get(), id, nullptr, &ok), static_cast<HRESULT>(0x80041330u));
    // A string load still works, and its external DTD is not read.
    const std::string dtd = scratch().put("outside.dtd", "<!ATTLIST r d CDATA 'default'>");
    const std::u16string xml =
        u"<!DOCTYPE r SYSTEM 'file://" + plat::to_utf16(dtd, plat::kCpUtf8) + u"'><r>t</r>";
    Bstr s(xml.c_str());
    EXPECT_EQ(manager_->LoadString(doc.Get(), s.b, &ok), S_OK);
    EXPECT_EQ(ok, -1);
    Bstr d(u"d");
    VARIANT value;
    ASSERT_EQ(root(doc.Get())->getAttribute(d.b, &value), S_OK);
    EXPECT_EQ(std::u16string(value.bstrVal), u"");
    VariantClear(&value);
    // A trusted caller's load reads it.
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnDOMManager, 1, 0), S_OK);
    ComPtr<IQnDocument> trusted = newDocument();
    EXPECT_EQ(manager_->LoadString(trusted.Get(), s.b, &ok), S_OK);
    ASSERT_EQ(root(trusted.Get())->getAttribute(d.b, &value), S_OK);
    EXPECT_EQ(std::u16string(value.bstrVal), u"default");
    VariantClear(&value);
    VariantClear(&id);
}

// An observed string load reads its text on the worker, after LoadString has
// returned and the caller has overwritten and freed the string.
TEST_F(EventsTest, ObservedStringLoadReadsItsOwnCopyOfTheText) {
    for (int i = 0; i < 8; ++i) {
        ComPtr<IQnDocument> doc = newDocument();
        auto sink = makeSink();
        advise(doc.Get(), static_cast<IDispatch*>(sink.Get()));
        BSTR xml = SysAllocString(u"<r a='1'><c>text</c><c/></r>");
        VARIANT_BOOL ok = -1;
        ASSERT_EQ(manager_->LoadString(doc.Get(), xml, &ok), S_OK);
        EXPECT_EQ(ok, 0);
        for (UINT n = 0; n < SysStringLen(xml); ++n) xml[n] = u'x';
        SysFreeString(xml);
        ASSERT_TRUE(sink->WaitFor(1));
        waitIdle(doc.Get());
        EXPECT_EQ(sink->events[0].id, 1) << "error " << sink->events[0].code;
        EXPECT_TRUE(root(doc.Get()));
    }
}

// A client that connects a sink, loads and saves, waits for the events,
// lets everything go and exits at once: the workers still ending must not
// outlive the server's code or the library's objects. Each round is a client
// process of its own (tests/exit_client.cpp) that must end normally.
TEST_F(EventsTest, ClientExitsRightAfterItsLastEvent) {
    const std::string client = program_folder() + "/domcom_exit_client";
    // Large enough that the worker letting it go takes a while.
    std::string xml = "<r>";
    for (int i = 0; i < 20000; ++i) xml += "<c a='v'>text</c>";
    const std::string in = scratch().put("exit-in.xml", xml + "</r>");
    const std::string out = scratch() / "exit-out.xml";
    for (int round = 0; round < 12; ++round) {
        const char* operations = round % 3 == 0 ? "2" : "5";
        const std::string delay = std::to_string(1 + round % 3);  // ms the sink keeps the worker
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            setenv("ORVANE_REGISTRY", scratch().path().c_str(), 1);
            execl(client.c_str(), client.c_str(), kManagerProgId, in.c_str(), out.c_str(),
                  operations, delay.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << " ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
}

}  // namespace
