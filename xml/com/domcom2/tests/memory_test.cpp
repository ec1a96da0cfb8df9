// Members of the DOM automation server when memory runs out (both versions:
// DOMCOM_TEST_LEVEL1 builds it against version 1): each failed allocation is
// a failed HRESULT of the member, never an exception into the client, and the
// document goes on working.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "testsupport/alloc_failure.h"
#include "testsupport/domcom_clients.h"
#include "testsupport/fail_each_allocation.h"

namespace domcom2_test {
namespace {

using Memory = Domcom2Test;

// What a member answers for running out: E_OUTOFMEMORY for what the server
// makes itself, the library's 0x1102 for what the library makes.
constexpr HRESULT kLibraryOutOfMemory = static_cast<HRESULT>(0x80041302u);

TEST_F(Memory, EachFailedAllocationIsAFailedMemberAndTheDocumentGoesOn) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='1'><c>text</c></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ASSERT_TRUE(r);
    int failedCalls = 0;
    for (long after = 0;; ++after) {
        ASSERT_LT(after, 100000);
        Bstr name(u"child");
        Bstr xml(u"<doc><x y='2'/>more</doc>");
        ComPtr<IQnDocument> other = newDocument();
        ComPtr<IQnElement> made;
        VARIANT_BOOL ok = 0;
        HRESULT create, load;
        long failed;
        {
            testsupport::FailAllocations fail(after);
            create = doc->createElement(name.b, made.Put());
            load = manager_->LoadString(other.Get(), xml.b, &ok);
            failed = fail.Failed();
        }
        if (FAILED(create) || FAILED(load)) ++failedCalls;
        if (failed == 0) {
            EXPECT_EQ(create, S_OK);
            EXPECT_EQ(load, S_OK);
            break;
        }
    }
    EXPECT_GT(failedCalls, 0);
    // The first document is whole and takes new nodes.
    Bstr tag;
    ASSERT_EQ(r->get_tagName(tag.out()), S_OK);
    EXPECT_EQ(tag.str(), u"r");
    ComPtr<IQnElement> made;
    Bstr name(u"after");
    EXPECT_EQ(doc->createElement(name.b, made.Put()), S_OK);
}

// Members of every kind of object (manager, document, element, list, map,
// enumerator, the class factory) with their allocations failing in turn.
TEST_F(Memory, EveryKindOfMemberAnswersRunningOutWithAFailedResult) {
    ComPtr<IQnDocument> doc =
        loadString(u"<r xmlns:p='urn:p' a='1' p:b='2'><c>one</c><p:c>two</p:c><c/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ASSERT_TRUE(r);
    ComPtr<IQnNamedNodeMap> attributes;
    ASSERT_EQ(r->get_attributes(attributes.Put()), S_OK);
    ComPtr<IQnNodeList> children;
    ASSERT_EQ(r->get_childNodes(children.Put()), S_OK);
    Bstr uri(u"urn:p"), local(u"c"), b(u"b"), a(u"a"), any(u"*");
    Bstr xml(u"<doc><x y='2'/>more<!--note--></doc>");
    ComVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"new value");

    struct Case {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT also = E_OUTOFMEMORY;  // a document whose making fails: kFailedDocumentMaking
    };
    const std::vector<Case> cases = {
        {"factory",
         [&] {
             ComPtr<IQnDOMManager> m;
             return CoCreateInstance(CLSID_QnDOMManager, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IQnDOMManager, m.PutVoid());
         }},
        {"createDocument",
         [&] {
             ComPtr<IQnDocument> d;
             return manager_->createDocument(d.Put());
         },
         kFailedDocumentMaking},
        {"LoadString",
         [&] {
             ComPtr<IQnDocument> d;
             HRESULT hr = manager_->createDocument(d.Put());
             VARIANT_BOOL ok = 0;
             if (SUCCEEDED(hr)) hr = manager_->LoadString(d.Get(), xml.b, &ok);
             return hr;
         },
         kFailedDocumentMaking},
        {"SaveString",
         [&] {
             Bstr out;
             return manager_->SaveString(doc.Get(), out.out());
         }},
        {"getElementsByTagNameNS+item",
         [&] {
             ComPtr<IQnNodeList> list;
             HRESULT hr = r->getElementsByTagNameNS(uri.b, local.b, list.Put());
             ComPtr<IQnNode> item;
             if (SUCCEEDED(hr)) hr = list->item(0, item.Put());
             return hr;
         }},
        {"getNamedItemNS",
         [&] {
             ComPtr<IQnNode> item;
             return attributes->getNamedItemNS(uri.b, b.b, item.Put());
         }},
        {"childNodes enumerator",
         [&] {
             ComPtr<IUnknown> e;
             return children->get__NewEnum(e.Put());
         }},
        {"attributes enumerator",
         [&] {
             ComPtr<IUnknown> e;
             return attributes->get__NewEnum(e.Put());
         }},
        {"cloneNode",
         [&] {
             ComPtr<IQnNode> copy;
             return r->cloneNode(-1, copy.Put());
         }},
        {"setAttribute", [&] { return r->setAttribute(a.b, value); }},
        {"nodeName",
         [&] {
             Bstr out;
             return r->get_nodeName(out.out());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FailEachAllocation(c.name, S_OK, c.call, [&](HRESULT hr) {
            return hr == E_OUTOFMEMORY || hr == kLibraryOutOfMemory || hr == c.also;
        });
    }
    // The document is whole and answers as before.
    Bstr saved;
    ASSERT_EQ(manager_->SaveString(doc.Get(), saved.out()), S_OK);
    EXPECT_NE(saved.str().find(u"<p:c>two</p:c>"), std::u16string::npos);
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(r->getElementsByTagName(any.b, list.Put()), S_OK);
    LONG length = 0;
    ASSERT_EQ(list->get_length(&length), S_OK);
    EXPECT_EQ(length, 3);
}

// A failed load that reports by its result empties the document, also when memory runs
// out on the way: S_OK with a false result always comes with an empty document, and
// anything else is a failed member.
TEST_F(Memory, AFailedLoadAnswersAFailureOrLeavesTheDocumentEmpty) {
    const std::string path =
        scratch().put("partial.xml", "<!--c--><r a='1'><c>text</c><c>more</c><unclosed></r>");
    ComPtr<IQnDocument> doc = newDocument();
    VARIANT_BOOL ok = -1;
    ASSERT_EQ(manager_->SetLoadOption(doc.Get(), ENUM_LOAD_ERROR_NOTIFICATION, 1, &ok), S_OK);
    VARIANT id = text(path.c_str());
    HRESULT answer = S_OK;
    VARIANT_BOOL loaded = -1;
    const int failedRuns = testsupport::FailEachAllocation(
        "LoadFile",
        S_OK,
        [&] {
            loaded = -1;
            answer = manager_->LoadFile(doc.Get(), id, &loaded);
            return answer;
        },
        [](HRESULT hr) { return FAILED(hr); },
        [&] {
            if (answer != S_OK) return;
            EXPECT_EQ(loaded, 0);
            EXPECT_FALSE(root(doc.Get()));
            ComPtr<IQnNode> first;
            ASSERT_EQ(doc->get_firstChild(first.Put()), S_OK);
            EXPECT_FALSE(first);
            Bstr systemId;
            ASSERT_EQ(manager_->get_XmlSystemId(doc.Get(), systemId.out()), S_OK);
            EXPECT_EQ(systemId.str(), kEmptyText);
        });
    EXPECT_GT(failedRuns, 0);
    VariantClear(&id);
}

// A library error's report when memory runs out on the way: the member answers its own
// result and no exception, and the error information, when there is any, has a
// description: the library's, or "Unknown Error" when that could not be stored.
TEST_F(Memory, AFailedMemberKeepsItsResultAndADescriptionWhateverRunsOut) {
    ComPtr<IQnDocument> doc = loadString(u"<r/>");
    ComPtr<IQnElement> r = root(doc.Get());
    ASSERT_TRUE(r);
    Bstr bad(u"1bad");
    ComVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"v");
    constexpr HRESULT kInvalidCharacter = static_cast<HRESULT>(0x80040205u);
    const std::u16string kNoInformation = u"<no error information>";
    // The thread's error information as source and description.
    auto reported = [&] {
        ComPtr<IErrorInfo> info;
        if (GetErrorInfo(0, info.Put()) != S_OK) return std::make_pair(kNoInformation, kNoInformation);
        Bstr source, text;
        EXPECT_EQ(info->GetSource(source.out()), S_OK);
        EXPECT_EQ(info->GetDescription(text.out()), S_OK);
        return std::make_pair(source.str(), text.str());
    };
    ASSERT_EQ(r->setAttribute(bad.b, value), kInvalidCharacter);
    const auto normal = reported();
    ASSERT_EQ(normal.first, kNodeSource);
    ASSERT_NE(normal.second, kNoInformation);
    ASSERT_NE(normal.second, u"<null>");

    // The automation strings of the report failing in turn, until none fails.
    bool unknown = false;
    for (unsigned nth = 1;; ++nth) {
        ASSERT_LT(nth, 1000u) << "the report's strings do not end";
        SetErrorInfo(0, nullptr);
        ComFailAllocation(nth);
        const HRESULT hr = r->setAttribute(bad.b, value);
        ComFailAllocation(0);
        EXPECT_EQ(hr, kInvalidCharacter) << "string " << nth;
        const auto got = reported();
        if (got == normal) break;
        if (got.first == kNoInformation) continue;  // the error object could not be made
        // A ProgID that cannot be read or copied leaves no source.
        EXPECT_TRUE(got.first == normal.first || got.first == u"" || got.first == u"<null>")
            << "string " << nth << ": source " << Utf16ToUtf8(got.first);
        EXPECT_TRUE(got.second == normal.second || got.second == u"Unknown Error")
            << "string " << nth << ": " << Utf16ToUtf8(got.second);
        unknown = unknown || got.second == u"Unknown Error";
    }
    EXPECT_TRUE(unknown);

    // Every other allocation failing in turn.
    testsupport::FailEachAllocation(
        "setAttribute", kInvalidCharacter,
        [&] {
            SetErrorInfo(0, nullptr);
            return r->setAttribute(bad.b, value);
        },
        [](HRESULT hr) { return hr == E_OUTOFMEMORY || hr == kLibraryOutOfMemory; },
        [&] {
            const std::u16string description = reported().second;
            EXPECT_NE(description, u"<null>");
            EXPECT_NE(description, u"");
        });
}

// The part of an observed load's worker that a test arms: from the client's file open on,
// the worker's allocation number `after` fails; when the thread ends, `ended` tells how
// many failed.
struct WorkerFailure {
    WorkerFailure(long after, std::shared_ptr<std::promise<long>> ended)
        : fail(after), ended(std::move(ended)) {}
    ~WorkerFailure() { ended->set_value(fail.Failed()); }
    testsupport::FailAllocations fail;
    std::shared_ptr<std::promise<long>> ended;
};
thread_local std::optional<WorkerFailure> t_workerFailure;

// A sink that only counts what arrives (it makes no allocation that could fail on the
// worker).
class CountingSink : public DispatchOnly {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(CountingSink, IDispatch),
            PLAT_INTERFACE_IID(CountingSink, DIID__IDocumentEvents, IDispatch),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        last = id;
        ++count;
        return S_OK;
    }
    std::atomic<int> count{0};
    std::atomic<DISPID> last{0};
};

// An observed load whose worker runs out of memory at each of its allocations in turn.
// However it ends, the document is left idle and unlocked (another thread's call is
// answered), every sink hears of the end alike (nothing at all when the failed load's
// document cannot be emptied), and the worker lets its reference to the document go, so
// that the server can unload.
TEST_F(Memory, AnObservedLoadEndsCleanlyWhicheverWorkerAllocationFails) {
    struct Case {
        const char* name;
        const char* content;
        DISPID event;  // with nothing failing
    };
    const Case cases[] = {
        {"a load", "<r><a>x</a><b/></r>", 1},
        {"a load that fails", "<r><a>x</a><b/>", 3},
    };
    constexpr auto kBound = std::chrono::seconds(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (long after = 0;; ++after) {
            ASSERT_LT(after, 100000) << "the worker's allocations do not end";
            SCOPED_TRACE(testing::Message() << "allocation " << after);
            ComPtr<IQnDocument> doc = newDocument();
            HRESULT hr = S_OK;
            ComPtr<ComObject<CountingSink>> first(ComObject<CountingSink>::Make(LayerModule(), &hr));
            ComPtr<ComObject<CountingSink>> second(ComObject<CountingSink>::Make(LayerModule(), &hr));
            AdviseSink(doc.Get(), static_cast<IDispatch*>(first.Get()));
            AdviseSink(doc.Get(), static_cast<IDispatch*>(second.Get()));
            ComPtr<ComObject<MemoryFileSystem>> fs = makeFileSystem();
            fs->files["mem:in"] = c.content;
            fs->log.reserve(8);  // its stream's "close" then takes no allocation
            auto ended = std::make_shared<std::promise<long>>();
            std::future<long> end = ended->get_future();
            fs->onOpen = [after, ended] { t_workerFailure.emplace(after, ended); };
            VARIANT id = text("mem:in");
            VARIANT_BOOL ok = -1;
            ASSERT_EQ(manager_->LoadFileEx(doc.Get(), id, fs.Get(), &ok), S_OK);
            VariantClear(&id);
            EXPECT_EQ(ok, 0);
            ASSERT_EQ(end.wait_for(kBound), std::future_status::ready) << "the worker does not end";
            const long failed = end.get();

            // A lock the worker kept would hold the other thread for good: it is waited
            // for a bounded time, and the document left alone when it does not answer.
            auto answer = std::make_shared<std::promise<HRESULT>>();
            std::future<HRESULT> answered = answer->get_future();
            std::thread([manager = manager_.Get(), document = doc.Get(), answer] {
                CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                Bstr systemId;
                answer->set_value(manager->get_XmlSystemId(document, systemId.out()));
                CoUninitialize();
            }).detach();
            if (answered.wait_for(kBound) != std::future_status::ready) {
                doc.Detach();
                FAIL() << "the document stays locked";
            }
            EXPECT_EQ(answered.get(), S_OK);
            EXPECT_EQ(first->count.load(), second->count.load());
            EXPECT_LE(first->count.load(), 1);
            // Only the test's own reference is left.
            EXPECT_EQ(doc->AddRef(), 2u);
            doc->Release();
            if (failed == 0) {
                EXPECT_EQ(first->count.load(), 1);
                EXPECT_EQ(first->last.load(), c.event);
                EXPECT_EQ(second->last.load(), c.event);
                break;
            }
        }
    }
}

}  // namespace
}  // namespace domcom2_test
