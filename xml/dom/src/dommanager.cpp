// The DOM manager's documents, options, properties, loads and saves (see dommanager.h).
#include "xmltree/dommanager.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "internal.h"
#include "loader.h"
#include "markscan/chartype.h"
#include "markscan/readers.h"
#include "serializer.h"
#include "writehandler.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

// Tells the sink how a run ended: a single OnSaveEnd or OnLoadEnd call on success, or OnErrorEnd
// followed by OnErrorDetail on failure. runWork calls it on whichever thread ended the run, and a
// null sink means nobody is told. The two error calls come in that order, the first with code and
// description, the second adding the ids, line and column.
void ReportRunEnd(DocumentEvents* sink, const CQnDOMException& error, bool save) {
    if (!sink) return;
    if (!error.IsError()) {
        if (save)
            sink->OnSaveEnd();
        else
            sink->OnLoadEnd();
        return;
    }
    // An abort is reported without position.
    CQnDOMException e = error.WCode() == 0x1101 ? CQnDOMException(0x1101) : error;
    // Description, ids and position are all read from e, the local copy, so after an abort they
    // come from the bare 0x1101 error and carry nothing of where the run stopped.
    CVovidString description = e.Description();
    sink->OnErrorEnd(e.WCode(), description);
    CVovidString publicId = e.getPublicId(), systemId = e.getSystemId();
    sink->OnErrorDetail(description, publicId, systemId, e.GetLine(), e.GetColumn(), e);
}

namespace {

enum : unsigned short {
    kErrBusy = 0x1100,
    kErrArgument = 0x1104,
    kErrNeedsExternal = 0x113C,
    kErrNotEmpty = 0x113F,
    kErrStandaloneValue = 0x142F,
    kErrVersionValue = 0x1439,
};

// Unwraps a document reference for the manager's entry points. A null reference has no document to
// store an error on, so 0x1104 is thrown whatever the notification options say.
CWynDocument* docOf(CWynDOMManager::DocumentRef& document) {
    if (document.isNull()) throw CQnDOMException(kErrArgument);
    return document.get();
}

// Common exit for a refused or failed load or save. The error is stored on the document first, so
// GetQnDOMException can return it in both cases; then a notification value of 0 throws it, and any
// other value turns it into a plain false.
bool report(CWynDocument* doc, const CQnDOMException& e, std::uint32_t notification) {
    doc->lastException() = e;
    if (notification == 0) throw CQnDOMException(e);
    return false;
}

// The failure f throws, as the library's error (none when it returns).
CQnDOMException errorOf(const std::function<void()>& f) {
    // The order of the handlers decides the code: a library error passes through unchanged,
    // running out of memory becomes 0x1102, and anything else becomes 0x1000. Nothing thrown by f
    // leaves this function as an exception, which code running on a worker depends on.
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return CQnDOMException(0x1102);
    } catch (...) {
        return CQnDOMException(0x1000);
    }
    return CQnDOMException();
}

// Every worker thread the library starts stays in this list until it is joined: by the
// next run of its document, by the document's release, or by JoinWorkers, which a server
// calls before it answers that it can unload. A worker marks itself ending once it is
// past its last report to the sink; only its sink's end call (which may let the last
// reference of the document go) and its own end remain then.
struct Worker {
    // Must be joined before the entry is destroyed, because destroying a std::thread that is still
    // joinable terminates the process.
    std::thread thread;
    // Shared by the list entry and the worker's own closure. JoinWorkers reads it to pick out the
    // threads that can be joined with little waiting.
    std::shared_ptr<std::atomic<bool>> ending;
};

std::mutex g_workersMutex;
std::list<Worker> g_workers;

std::mutex& workersMutex() {
    return g_workersMutex;
}

std::list<Worker>& workers() {
    return g_workers;
}

// Joins the listed workers that match (never the calling thread, which stays listed).
template <class Match>
void joinWorkers(Match match) {
    // Matching entries are moved here under the lock and joined after it is released. A worker in
    // its last sink call may release a document and come back into this function, so joining with
    // the mutex held could leave both threads waiting for each other.
    std::list<Worker> taken;
    {
        std::lock_guard guard(workersMutex());
        std::list<Worker>& all = workers();
        for (auto it = all.begin(); it != all.end();) {
            // The successor is taken before the splice. After it, the iterator belongs to the
            // taken list, and stepping it from there would walk the wrong list.
            auto next = std::next(it);
            // A thread cannot join itself, so a call made from inside a sink callback passes over
            // its own entry and leaves it for a later caller.
            if (it->thread.get_id() != std::this_thread::get_id() && match(*it))
                taken.splice(taken.end(), all, it);
            it = next;
        }
    }
    // No lock is held here, so other threads can list or join their own workers while this one
    // waits.
    for (Worker& w : taken) w.thread.join();
}

// The library's last look at the workers (defined after the list, so it goes first):
// every one still listed ends before the library's own objects go.
struct WorkersAtExit {
    ~WorkersAtExit() { joinWorkers([](const Worker&) { return true; }); }
} g_workersAtExit;

// The run of the last load or save of a document, kept as the document's running handler
// so that GetQnDOMException can fetch the failure of a run that ended on a worker thread.
// The flags are shared with the worker and atomic; the error is written by the worker
// before it clears `running` (release) and read after (acquire).
struct RunState {
    std::thread::id worker;  // none for a run on the caller's thread
    // True from construction, so the document counts as busy from startRun on, before a worker has
    // begun its work.
    std::atomic<bool> running{true};
    // Set by Abort on another thread. The load or save handler is given the address of this flag,
    // so the RunState has to stay alive as long as the run uses it.
    std::atomic<bool> abort{false};
    // Read it only once running is false; until then the worker may be writing it.
    CQnDOMException error;
    bool errorStored = false;  // the error reached the document's stored exception

    ~RunState() {
        // The worker itself never waits for its own end (it stays listed).
        if (worker != std::thread::id())
            joinWorkers([this](const Worker& w) { return w.thread.get_id() == worker; });
    }
};

RunState* runOf(const CWynDocument* doc) {
    return static_cast<RunState*>(doc->runningHandler);
}

// A document that has never been loaded or saved has no RunState and counts as idle. When this
// returns false for a finished run, the acquire load makes the run's error visible to the caller.
bool isRunning(const CWynDocument* doc) {
    const RunState* run = runOf(doc);
    return run && run->running.load(std::memory_order_acquire);
}

// A new run in place of the finished one.
RunState* startRun(CWynDocument* doc) {
    // The destructor joins the previous run's worker, unless the caller is that worker. Callers
    // must have checked isRunning first, since deleting the state of a live run would take away
    // the flags it still uses.
    delete runOf(doc);
    // Cleared before the allocation, so that if new throws the document is left without a run and
    // not with a pointer to the deleted one.
    doc->runningHandler = nullptr;
    auto* run = new RunState();
    doc->runningHandler = run;
    return run;
}

// Runs work on the caller's thread, or on a worker when the document has a sink and the run
// is not synchronous (false at once then). work returns the run's error; it must not throw.
// A worker that cannot be started ends the run (the document is not left running).
template <class Work>
bool runWork(CWynDocument* doc, RunState* run, bool save, bool synchronous,
             std::uint32_t notification, Work work) {
    // The sink is read once at the start. Advise or Unadvise during the run affects the next run
    // only, and the sink of this one must stay valid until its last callback has returned.
    auto* sink = static_cast<DocumentEvents*>(doc->eventSink);
    // Ends a run whose thread could not be started. The flag is cleared before the sink is told,
    // so the document is no longer busy when the callback arrives, and the result then follows the
    // caller's notification option.
    auto notStarted = [&](unsigned short code) {
        run->error = CQnDOMException(code);
        run->running.store(false, std::memory_order_release);
        ReportRunEnd(sink, run->error, save);
        return report(doc, run->error, notification);
    };
    if (sink && !synchronous) {
        try {
            // The list entry is made first, so that a started thread is always listed.
            std::list<Worker> entry(1);
            // Has its own allocation because the worker still writes it after the RunState may
            // have been deleted by a new run or by the document's release.
            auto ending = std::make_shared<std::atomic<bool>>(false);
            entry.front().ending = ending;
            entry.front().thread = std::thread([run, sink, save, work, ending]() mutable {
                CQnDOMException error;
                // An exception leaving a thread function terminates the process, so whatever the
                // sink or the work throws becomes error 0x1000 here.
                try {
                    // A negative answer from the sink vetoes the run: the work is not executed and
                    // the run ends with 0x1000.
                    if (sink->OnThreadStart() < 0)
                        error = CQnDOMException(0x1000);
                    else
                        error = work();
                } catch (...) {
                    error = CQnDOMException(0x1000);
                }
                // The error has to be written before the release store below. A thread that sees
                // running as false may read the error at once.
                run->error = error;
                // Cleared before the sink is told, so a callback can already fetch the error or
                // start another load or save on the document. From here on the closure uses only
                // its own copies and never touches run, which such a callback may delete.
                run->running.store(false, std::memory_order_release);
                try {
                    ReportRunEnd(sink, error, save);
                    // Set after the report and before OnThreadEnd, so a thread marked as ending
                    // has nothing left to report and only that one callback still to make.
                    ending->store(true, std::memory_order_release);
                    sink->OnThreadEnd();
                } catch (...) {
                    // A sink that throws cannot end the process from the worker.
                    ending->store(true, std::memory_order_release);
                }
            });
            // Kept so that the RunState destructor can find this thread in the list and join it.
            run->worker = entry.front().thread.get_id();
            std::lock_guard guard(workersMutex());
            // Splicing relinks the existing node and allocates nothing, so listing the running
            // thread cannot fail for lack of memory.
            workers().splice(workers().end(), entry);
        } catch (const std::system_error&) {
            // std::thread throws system_error when the system cannot provide a thread. The run is
            // then closed with 0x113D and is not retried on the caller's thread.
            return notStarted(0x113D);
        } catch (const std::bad_alloc&) {
            return notStarted(0x1102);
        }
        // Only says that the run has not finished. With a worker the outcome comes through the
        // sink, or through GetQnDOMException once the document is idle, so callers must not read
        // this false as a failure.
        return false;
    }
    CQnDOMException error;
    try {
        error = work();
    } catch (const std::bad_alloc&) {
        error = CQnDOMException(0x1102);  // its frame could not be made
    }
    run->error = error;
    // On this path report below stores a failure on the document, so GetQnDOMException must not
    // store it a second time over a later error.
    run->errorStored = true;
    run->running.store(false, std::memory_order_release);
    // The sink, when there is one, hears of the end before the caller does, even if report then
    // throws.
    ReportRunEnd(sink, error, save);
    if (!error.IsError()) return true;
    return report(doc, error, notification);
}

CVovidString emptyText() {
    return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
}

// Builds a new string from the buffer and length with the library's allocator, so the value stored
// on a document or fragment is made separately from the caller's string object. Empty input takes
// the same form as emptyText.
CVovidString copyOf(const CVovidString& s) {
    if (s.isEmpty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.getBuffer(), s.length());
}

// The checks every load makes first; false (or a throw) when the load cannot start.
bool loadChecks(CWynDocument* doc, bool fileEntry) {
    // A load needs a document without children. It does not replace existing content, so a
    // document that already has some is refused with 0x113F.
    if (doc->getLength() > 0) return report(doc, CQnDOMException(kErrNotEmpty), doc->loadOption128);
    // Validation (loadOption1 of 1) cannot be combined with certain values of loadOption2, and
    // LoadFile is stricter than the other entries. With loadOption1 = 1 and loadOption2 = 2,
    // LoadFile is refused with 0x113C, while LoadStringA goes on; with loadOption2 = 1 both are
    // refused.
    bool needsExternal = fileEntry ? doc->loadOption2 != 0 : doc->loadOption2 == 1;
    if (doc->loadOption1 == 1 && needsExternal)
        return report(doc, CQnDOMException(kErrNeedsExternal), doc->loadOption128);
    // One document has one run at a time, and a running save blocks a load just as another load
    // does.
    if (isRunning(doc)) return report(doc, CQnDOMException(kErrBusy), doc->loadOption128);
    return true;
}

// A load reads the document the source id names (its CreateParser) into the document's
// build handler.
bool runLoad(CWynDocument* doc, const CXmlSystemId& source, CXmlFileSystem* fileSystem = nullptr) {
    // Shared tail of the load entries, called after loadChecks has passed. It turns the document's
    // options into parser options, makes the build handler on the caller's thread, and hands the
    // parse to runWork. The options are copied here, so changing them later does not affect a load
    // already under way.
    CWynDomBuildHandler::Options o;
    o.fileSystem = fileSystem;
    o.validate = doc->loadOption1 == 1;
    // The stored values 1, 2 and 3 become 0, 1 and 2. Any other value, including 0, becomes 3, so
    // out-of-range settings are accepted and treated like 0.
    switch (doc->loadOption2) {
        case 1:
            o.external = 0;
            break;
        case 2:
            o.external = 1;
            break;
        case 3:
            o.external = 2;
            break;
        default:
            o.external = 3;
            break;
    }
    // The values are not passed straight through: 1 gives mode 0, 2 gives mode 2, and everything
    // else gives mode 1.
    o.buildMode = doc->loadOption3 == 1 ? 0 : doc->loadOption3 == 2 ? 2 : 1;
    o.namespaces = !doc->namespacesDisabled;
    // The document's id makes the build handler (the load's target).
    CXmlDocParseEventHandler hold;
    CQnDOMException made = errorOf([&] {
        CXmlSystemId target(new CWynXmlSystemIdDocument(Node(doc)));
        hold = static_cast<CWynXmlSystemIdDocument*>(target.get())->CreateEventHandler(
            static_cast<unsigned>(o.buildMode));
    });
    // A borrowed pointer to the object that hold keeps alive. The closure below captures both, so
    // the pointer stays valid on the worker after this function has returned.
    auto* handler = dynamic_cast<CWynDomBuildHandler*>(hold.getBase());
    if (!made.IsError() && !handler) made = CQnDOMException(0x1104);
    // Failures up to here are reported before startRun, so the state of the previous run is still
    // in place and the sink gets no end call for a run that never began.
    if (made.IsError()) return report(doc, made, doc->loadOption128);
    handler->SetParseOptions(o);
    RunState* run = startRun(doc);
    // The handler watches the flag inside the RunState. Setting it before the work is handed over
    // means an Abort arriving right after the start is not lost.
    handler->setAbortFlag(&run->abort);
    CXmlSystemId entity = source;
    // The closure owns its handles, because on a worker it outlives this call. errorOf catches
    // what the parse throws, and a thrown error takes precedence over the returned one.
    auto work = [hold, handler, entity]() mutable {
        CQnDOMException error;
        CQnDOMException thrown = errorOf([&] { error = handler->run(entity); });
        if (thrown.IsError()) error = thrown;
        // This copy of the closure lets go of its source and handler before returning, and so
        // before runWork marks the run as finished.
        entity = CXmlSystemId();
        hold = CXmlDocParseEventHandler();
        return error;
    };
    return runWork(doc, run, false, doc->loadOption32768 == 1, doc->loadOption128, work);
}

}  // namespace

CWynDOMManager::DocumentRef CWynDOMManager::CreateDocument() {
    DocumentRef doc(new CWynDocument());
    DOMImplementation impl = DOMImplementation::CreateInstance();
    doc->setImplementation(impl);
    doc->contentType = CVovidString(g_pETC_MemMngMalloc, u"text/xml");
    return doc;
}

// Takes the document apart unless a run is using it. While busy it changes nothing except the
// stored exception, which becomes 0x1100; the call does not throw, so a caller who needs to know
// must check.
void CWynDOMManager::ReleaseDocument(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    if (isRunning(doc)) {
        doc->lastException() = CQnDOMException(kErrBusy);
        return;
    }
    doc->releaseDocument();
    doc->xmlInfo().setDtdTree(nullptr);
    // Waits for the last run's worker to end, unless this call is made from that worker.
    delete runOf(doc);
    doc->runningHandler = nullptr;
}

CQnDOMException CWynDOMManager::GetQnDOMException(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    // Thrown and not stored, because the run's error cannot be read yet.
    if (isRunning(doc)) throw CQnDOMException(kErrBusy);
    // The failure of a run that ended on a worker reaches the document once, so that a
    // later refusal stored on the document is not hidden by it.
    if (RunState* run = runOf(doc); run && run->error.IsError() && !run->errorStored) {
        doc->lastException() = run->error;
        run->errorStored = true;
    }
    return doc->lastException();
}

// Keeps the bare pointer, and nothing here deletes the sink. Having one also decides how runs
// execute: loads and saves go to a worker unless their synchronous option is 1.
void CWynDOMManager::Advise(DocumentRef& document, DocumentEvents* sink) {
    docOf(document)->eventSink = sink;
}

bool CWynDOMManager::Unadvise(DocumentRef& document) {
    // Without a sink, later loads and saves run on the caller's thread whatever the synchronous
    // option says.
    docOf(document)->eventSink = nullptr;
    return true;
}

// Only raises the flag and returns without waiting. The run ends later, when its handler notices,
// and an idle document is left as it is.
void CWynDOMManager::Abort(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    if (isRunning(doc)) runOf(doc)->abort.store(true, std::memory_order_release);
}

bool CWynDOMManager::IsDocumentProcessing(DocumentRef& document) {
    return isRunning(docOf(document));
}

// With endingOnly true it joins just the workers that have made their last report. With false it
// waits for every listed worker except the calling thread, however long their runs take.
void CWynDOMManager::JoinWorkers(bool endingOnly) {
    joinWorkers([endingOnly](const Worker& w) {
        return !endingOnly || w.ending->load(std::memory_order_acquire);
    });
}

DocumentEvents::~DocumentEvents() = default;

// ---------------------------------------------------------------- fragments

namespace {

CWynDocumentFragment* fragmentOf(CWynDOMManager::FragmentRef& fragment) {
    if (fragment.isNull()) throw CQnDOMException(kErrArgument);
    return fragment.get();
}

// Records an error on the fragment, which unlike a document keeps it behind a pointer. The object
// is made by Clone on first use and overwritten afterwards; if none can be had, the code is
// dropped.
void storeOn(CWynDocumentFragment* f, unsigned short code) {
    if (!f->lastError) f->lastError = CQnDOMException().Clone();
    if (f->lastError) *f->lastError = CQnDOMException(code);
}

// The fragment's record; null (0x1104 stored) when it has none.
CWynDomXmlDocFragment* recordOf(CWynDOMManager::FragmentRef& fragment) {
    CWynDocumentFragment* f = fragmentOf(fragment);
    auto* record = static_cast<CWynDomXmlDocFragment*>(f->xmlInfoHolder);
    if (!record) storeOn(f, kErrArgument);
    return record;
}

}  // namespace

CWynDOMManager::FragmentRef CWynDOMManager::CreateDocumentFragment(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    FragmentRef fragment(doc->createDocumentFragment());
    CWynDocumentFragment* f = fragment.get();
    // Every option word starts at zero before the fragment is handed out.
    std::fill(std::begin(f->optionWords), std::end(f->optionWords), 0u);
    f->contentType = CVovidString(g_pETC_MemMngMalloc, u"text/xml");
    f->finalWord = 0;
    auto* record = new CWynDomXmlDocFragment();
    // The fragment keeps the record through a plain pointer, so the reference is taken by hand.
    record->addRef();
    record->fragment = f;
    f->xmlInfoHolder = record;
    if (!f->lastError) f->lastError = CQnDOMException().Clone();
    // Creation fails here when there is no error object, since later setters need somewhere to
    // record a refusal.
    if (!f->lastError) throw CQnDOMException(0x1102);
    return fragment;
}

CQnDOMException CWynDOMManager::GetQnDOMException(FragmentRef& fragment) {
    CWynDocumentFragment* f = fragmentOf(fragment);
    return f->lastError ? *f->lastError : CQnDOMException();
}

// A fragment without a record (one not made by CreateDocumentFragment) has no declaration
// properties: every property operation stores 0x1104 and getters answer empty.
CVovidString CWynDOMManager::GetXmlSystemId(FragmentRef& fragment) {
    return recordOf(fragment) ? fragment->xmlSystemId : CVovidString();
}

void CWynDOMManager::SetXmlSystemId(FragmentRef& fragment, CVovidString& systemId) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    if (!record) return;
    // Two forms are kept: the text as given, which GetXmlSystemId returns, and the resolved path
    // in the record.
    fragment->xmlSystemId = copyOf(systemId);
    record->systemId = ResolveSystemIdPath(systemId);
}

CVovidString CWynDOMManager::GetXmlVersion(FragmentRef& fragment) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    return record ? record->version : CVovidString();
}

void CWynDOMManager::SetXmlVersion(FragmentRef& fragment, CVovidString& version) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    if (!record) return;
    // An empty version is accepted and clears the value. A malformed one stores 0x1439 and leaves
    // the old version in place.
    if (!version.isEmpty() && !CXmlStringType::isVersionNum(version))
        return storeOn(fragment.get(), kErrVersionValue);
    record->version = copyOf(version);
}

CVovidString CWynDOMManager::GetXmlEncoding(FragmentRef& fragment) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    return record ? record->encodingName : CVovidString();
}

void CWynDOMManager::SetXmlEncoding(FragmentRef& fragment, CVovidString& name) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    if (!record) return;
    if (!name.isEmpty() && !CXmlStringType::isEncName(name)) return storeOn(fragment.get(), 0x1415);
    record->encodingName = copyOf(name);
    // Name and type are changed together so they keep describing the same encoding. An empty name
    // resets the type to 1; otherwise the type is looked up from the name.
    record->encodingType = name.isEmpty() ? 1 : CXmlEncoding(name).getType();
}

CXmlEncoding::EnumXmlEncodingType CWynDOMManager::GetXmlEncodingType(FragmentRef& fragment) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    // A fragment without a record answers 0, after recordOf has stored 0x1104 on it.
    return static_cast<CXmlEncoding::EnumXmlEncodingType>(record ? record->encodingType : 0);
}

void CWynDOMManager::SetXmlEncodingType(FragmentRef& fragment,
                                        CXmlEncoding::EnumXmlEncodingType type) {
    CWynDomXmlDocFragment* record = recordOf(fragment);
    if (!record) return;
    // The unknown type has no encoding to stand for, so it is refused with 0x113E and both stored
    // fields stay as they were.
    if (type == CXmlEncoding::XML_ENC_UNKNOWN) return storeOn(fragment.get(), 0x113E);
    record->encodingType = type;
    record->encodingName = copyOf(CXmlEncoding(type).getName());
}

CVovidString CWynDOMManager::GetContentType(FragmentRef& fragment) {
    return recordOf(fragment) ? fragment->contentType : CVovidString();
}

void CWynDOMManager::SetContentType(FragmentRef& fragment, CVovidString& type) {
    if (recordOf(fragment)) fragment->contentType = copyOf(type);
}

// ---------------------------------------------------------------- manager handle

CDOMManager::CDOMManager(CWynDOMManager* p) noexcept : m_p(p) {
    addRef();
}
CDOMManager::CDOMManager(const CDOMManager& other) noexcept : m_p(other.m_p) {
    addRef();
}
CDOMManager& CDOMManager::operator=(const CDOMManager& other) noexcept {
    if (other.m_p) other.m_p->addRef();
    release();
    m_p = other.m_p;
    return *this;
}
CDOMManager::~CDOMManager() {
    release();
}
void CDOMManager::CreateInstance() {
    *this = CDOMManager(new CWynDOMManager());
}
void CDOMManager::addRef() noexcept {
    if (m_p) m_p->addRef();
}
// The member is cleared before the reference is dropped, so if the manager is destroyed by this
// call, the handle no longer points at it. Calling release again is then harmless.
void CDOMManager::release() noexcept {
    CWynDOMManager* p = m_p;
    m_p = nullptr;
    if (p) p->release();
}
CInhNodeObj<CWynDocument, Node> CDOMManager::CreateDocument() {
    return CWynDOMManager::CreateDocument();
}
void CDOMManager::ReleaseDocument(CInhNodeObj<CWynDocument, Node>& document) {
    CWynDOMManager::ReleaseDocument(document);
}

// Stores the value as given, without a range check; loadChecks, runLoad and runWork interpret it
// when a load starts. A negative value is kept as its unsigned equivalent and falls into their
// default cases.
bool CWynDOMManager::SetLoadOption(DocumentRef& document, CDOMManager::EnumXmlLoadOption option,
                                   int value) {
    CWynDocument* doc = docOf(document);
    auto v = static_cast<std::uint32_t>(value);
    switch (option) {
        case CDOMManager::ENUM_LOAD_VALIDATION:
            doc->loadOption1 = v;
            return true;
        case CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION:
            doc->loadOption2 = v;
            return true;
        case CDOMManager::ENUM_LOAD_ENTREF_EXPANSION:
            doc->loadOption3 = v;
            return true;
        case CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION:
            doc->loadOption128 = v;
            return true;
        case CDOMManager::ENUM_LOAD_SYNCHRONOUS:
            doc->loadOption32768 = v;
            return true;
        case CDOMManager::ENUM_LOAD_INITIAL_HEAPSIZE:
            return doc->SetInitialHeapSizeForLoad(static_cast<unsigned>(value));
    }
    // Every listed option returns from the switch, so only an unlisted one gets here. It is
    // refused with 0x1104 stored on the document and false returned, without a throw.
    doc->lastException() = CQnDOMException(kErrArgument);
    return false;
}

// The counterpart for saves, with fields of its own, so a document can load synchronously and save
// on a worker. The values are read when a save starts, by saveFlags and runSave.
bool CWynDOMManager::SetSaveOption(DocumentRef& document, CDOMManager::EnumXmlSaveOption option,
                                   int value) {
    CWynDocument* doc = docOf(document);
    auto v = static_cast<std::uint32_t>(value);
    switch (option) {
        case CDOMManager::ENUM_SAVE_END_OF_LINE:
            doc->saveOption1 = v;
            return true;
        case CDOMManager::ENUM_SAVE_OPTIONAL_WHITE_SPACE:
            doc->saveOption2 = v;
            return true;
        case CDOMManager::ENUM_SAVE_DEFAULTED_ATTR:
            doc->saveOption3 = v;
            return true;
        case CDOMManager::ENUM_SAVE_ERROR_NOTIFICATION:
            doc->saveOption128 = v;
            return true;
        case CDOMManager::ENUM_SAVE_SYNCHRONOUS:
            doc->saveOption32768 = v;
            return true;
        case CDOMManager::ENUM_SAVE_INITIAL_HEAPSIZE:
            return doc->SetInitialHeapSizeForSave(static_cast<unsigned>(value));
    }
    doc->lastException() = CQnDOMException(kErrArgument);
    return false;
}

void CWynDOMManager::SetDisableNamespace(DocumentRef& document, bool disable) {
    // Takes effect at the next load, when runLoad copies it into the parser options.
    docOf(document)->namespacesDisabled = disable;
}

CVovidString CWynDOMManager::GetXmlSystemId(DocumentRef& document) {
    return docOf(document)->systemId;
}

void CWynDOMManager::SetXmlSystemId(DocumentRef& document, CVovidString& systemId) {
    CWynDocument* doc = docOf(document);
    doc->systemId = copyOf(systemId);
    // The document keeps the id as the caller wrote it, while the declaration data holds the
    // resolved path. Both must be set together, as the load entries also do.
    doc->xmlInfo().systemId = ResolveSystemIdPath(systemId);
}

CVovidString CWynDOMManager::GetXmlVersion(DocumentRef& document) {
    return docOf(document)->xmlInfo().version;
}

void CWynDOMManager::SetXmlVersion(DocumentRef& document, CVovidString& version) {
    CWynDocument* doc = docOf(document);
    if (!version.isEmpty() && !CXmlStringType::isVersionNum(version)) {
        doc->lastException() = CQnDOMException(kErrVersionValue);
        return;
    }
    doc->xmlInfo().version = copyOf(version);
}

CVovidString CWynDOMManager::GetXmlEncoding(DocumentRef& document) {
    return docOf(document)->xmlInfo().encodingName;
}

void CWynDOMManager::SetXmlEncoding(DocumentRef& document, CVovidString& name) {
    CWynDocument* doc = docOf(document);
    if (!name.isEmpty() && !CXmlStringType::isEncName(name)) {
        doc->lastException() = CQnDOMException(0x1415);
        return;
    }
    // An empty name means no declared encoding: the name is cleared and the type goes back to 1.
    if (name.isEmpty()) {
        doc->xmlInfo().encodingName = CVovidString();
        doc->xmlInfo().encodingType = 1;
        return;
    }
    CXmlEncoding enc(name);
    doc->xmlInfo().encodingName = copyOf(name);
    doc->xmlInfo().encodingType = enc.getType();
}

CXmlEncoding::EnumXmlEncodingType CWynDOMManager::GetXmlEncodingType(DocumentRef& document) {
    return static_cast<CXmlEncoding::EnumXmlEncodingType>(docOf(document)->xmlInfo().encodingType);
}

CVovidString CWynDOMManager::GetXmlStandaloneDecl(DocumentRef& document) {
    // The setting has three states: 0 for no declaration, 1 for yes and 2 for no. The first is
    // answered with an empty string, so callers can tell it from an explicit no.
    int s = docOf(document)->xmlInfo().standalone;
    if (s == 0) return CVovidString();
    return CVovidString(g_pETC_MemMngMalloc, s == 1 ? u"yes" : u"no");
}

// The reverse of the getter's mapping. Text other than empty, yes or no stores 0x142F and keeps
// the previous setting.
void CWynDOMManager::SetXmlStandaloneDecl(DocumentRef& document, CVovidString& text) {
    CWynDocument* doc = docOf(document);
    if (text.isEmpty())
        doc->xmlInfo().standalone = 0;
    else if (text == u"yes")
        doc->xmlInfo().standalone = 1;
    else if (text == u"no")
        doc->xmlInfo().standalone = 2;
    else
        doc->lastException() = CQnDOMException(kErrStandaloneValue);
}

void CWynDOMManager::SetXmlEncodingType(DocumentRef& document,
                                        CXmlEncoding::EnumXmlEncodingType type) {
    CWynDocument* doc = docOf(document);
    if (type == CXmlEncoding::XML_ENC_UNKNOWN) {
        doc->lastException() = CQnDOMException(0x113E);
        return;
    }
    doc->xmlInfo().encodingType = type;
    // The name is derived from the type, so a later GetXmlEncoding agrees with what was set here.
    doc->xmlInfo().encodingName = copyOf(CXmlEncoding(type).getName());
}

bool CWynDOMManager::GetHasInternalDtd(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    DocumentTypeHandle dt = doc->getDoctype();
    // A doctype node in the tree takes precedence; the document's own record answers only while
    // there is none. The DTD id getters follow the same rule.
    return dt.isNull() ? doc->xmlInfo().hasInternalSubset : dt->getHasInternalSubset();
}

void CWynDOMManager::SetHasInternalDtd(DocumentRef& document, bool on) {
    CWynDocument* doc = docOf(document);
    // Written to both places: the record serves while the tree has no doctype node, and the node
    // is what the getter reads when there is one.
    doc->xmlInfo().hasInternalSubset = on;
    DocumentTypeHandle dt = doc->getDoctype();
    if (!dt.isNull()) dt->setHasInternalSubset(on);
}

void CWynDOMManager::SetDtdSystemId(DocumentRef& document, CVovidString& id) {
    CWynDocument* doc = docOf(document);
    // The record is updated even when a doctype node exists, so both hold the same id. The node
    // gets a copy of its own.
    doc->xmlInfo().doctypeSystemId = copyOf(id);
    DocumentTypeHandle dt = doc->getDoctype();
    if (!dt.isNull()) dt->setSystemId(copyOf(id));
}

void CWynDOMManager::SetDtdPublicId(DocumentRef& document, CVovidString& id) {
    CWynDocument* doc = docOf(document);
    doc->xmlInfo().doctypePublicId = copyOf(id);
    DocumentTypeHandle dt = doc->getDoctype();
    if (!dt.isNull()) dt->setPublicId(copyOf(id));
}

CVovidString CWynDOMManager::GetContentType(DocumentRef& document) {
    return docOf(document)->contentType;
}

void CWynDOMManager::SetContentType(DocumentRef& document, CVovidString& type) {
    docOf(document)->contentType = copyOf(type);
}

CVovidString CWynDOMManager::GetDtdSystemId(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    DocumentTypeHandle dt = doc->getDoctype();
    return dt.isNull() ? doc->xmlInfo().doctypeSystemId : CVovidString(dt->getSystemId());
}

CVovidString CWynDOMManager::GetDtdPublicId(DocumentRef& document) {
    CWynDocument* doc = docOf(document);
    DocumentTypeHandle dt = doc->getDoctype();
    return dt.isNull() ? doc->xmlInfo().doctypePublicId : CVovidString(dt->getPublicId());
}

// ---------------------------------------------------------------- loading

bool CWynDOMManager::LoadFile(DocumentRef& document, CVovidString& systemId,
                              CXmlSequentialStream* stream) {
    CWynDocument* doc = docOf(document);
    // Checked before anything is written, so a refused load leaves the document's system ids as
    // they were. Passing true selects the stricter rule about external files.
    if (!loadChecks(doc, true)) return false;
    doc->systemId = copyOf(systemId);
    CVovidString uri = ResolveSystemIdPath(systemId);
    doc->xmlInfo().systemId = uri;
    // With a stream, the file id is built around it and the text is read from there, the path
    // serving as the id. Without one, the factory makes the id from the path alone.
    CXmlSystemId source =
        stream ? CXmlSystemId(new CWynXmlSystemIdFile(emptyText(), uri, CXmlSystemId(),
                                                      CXmlSystemId::XML_DOCUMENT_ENTITY, stream,
                                                      CXmlEncoding(), emptyText()))
               : CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
                     emptyText(), uri, CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY,
                     emptyText(), emptyText(), emptyText());
    return runLoad(doc, source);
}

bool CWynDOMManager::LoadFileEx(DocumentRef& document, CVovidString& systemId,
                                CXmlFileSystem* fileSystem) {
    CWynDocument* doc = docOf(document);
    // Without a file system this is an ordinary LoadFile, including its stricter check, so the
    // same options can be refused here and accepted when a file system is given.
    if (!fileSystem) return LoadFile(document, systemId);
    if (!loadChecks(doc, false)) return false;
    doc->systemId = copyOf(systemId);
    CVovidString uri = ResolveSystemIdPath(systemId);
    doc->xmlInfo().systemId = uri;
    CXmlSystemId source(new CWynXmlSystemIdFile(emptyText(), uri, CXmlSystemId(),
                                                CXmlSystemId::XML_DOCUMENT_ENTITY, fileSystem,
                                                emptyText()));
    // The file system is passed on a second time as a parser option, besides being part of the
    // source id for the document itself.
    return runLoad(doc, source, fileSystem);
}

bool CWynDOMManager::LoadStringA(DocumentRef& document, CVovidString& text) {
    CWynDocument* doc = docOf(document);
    if (!loadChecks(doc, false)) return false;
    // The literal id is given a copy of the text, so a load on a worker does not read through the
    // caller's string object.
    CXmlSystemId source(
        new CWynXmlSystemIdLiteral(copyOf(text), CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY));
    return runLoad(doc, source);
}

bool CWynDOMManager::LoadStringA(DocumentRef& document, const unsigned short* buffer,
                                 unsigned int length) {
    CWynDocument* doc = docOf(document);
    if (!buffer) {
        if (doc->loadOption128 == 0) throw CQnDOMException(kErrArgument);
        return false;
    }
    if (!loadChecks(doc, false)) return false;
    const auto* text = reinterpret_cast<const char16_t*>(buffer);
    // The source handle below holds this object; the bare pointer is kept only to replace its text
    // before the load starts.
    auto* literal = new CWynXmlSystemIdLiteralBuffer(text, length, CXmlSystemId(),
                                                     CXmlSystemId::XML_DOCUMENT_ENTITY);
    CXmlSystemId source(literal);
    // A load on the worker reads the text after this call has returned, when the caller's
    // buffer may be gone: the id reads a copy of its own then.
    if (doc->eventSink && doc->loadOption32768 != 1 && length > 0)
        literal->SetLiteralEntityValue(CVovidString(g_pETC_MemMngMalloc, text, length));
    return runLoad(doc, source);
}

// ---------------------------------------------------------------- saving

namespace {

// Finds the document whose options, stored error and run state govern the save. Only a document
// node or an element with an owner document can be saved; anything else throws 0x1104, as there
// may be no document to store it on.
CWynDocument* saveDocument(Node& node) {
    if (node.isNull()) throw CQnDOMException(kErrArgument);
    if (node->getNodeType() == CWynNode::ELEMENT_NODE) {
        CWynDocument* doc = node->getOwnerDocumentP();
        if (!doc) throw CQnDOMException(kErrArgument);
        return doc;
    }
    if (node->getNodeType() != CWynNode::DOCUMENT_NODE) throw CQnDOMException(kErrArgument);
    return static_cast<CWynDocument*>(node.get());
}

// Packs the save options into one word for the handler and the walker. The low bits take 1 or 2
// from saveOption1, with other values giving 0. For example, saveOption1 = 2, saveOption2 = 1 and
// saveOption3 = 1 give 2 + 0x10 + 0x100 = 0x112.
unsigned saveFlags(const CWynDocument* doc) {
    unsigned flags = doc->saveOption1 == 1 ? 1 : doc->saveOption1 == 2 ? 2 : 0;
    if (doc->saveOption2 == 1) flags |= 0x10;
    if (doc->saveOption3 != 0) flags |= 0x100;
    return flags;
}

// A save is a parse run backwards: the target id's handler writes the events that the
// tree walker of a document id replays for the node. The handler and the walker are made
// on the caller's thread (their failures are the save's); the walk runs as the document's
// run. makeHandler makes the target's handler with the save flags.
bool runSave(CWynDocument* doc, Node& node,
             const std::function<CXmlDocParseEventHandler(unsigned)>& makeHandler) {
    const unsigned flags = saveFlags(doc);
    CXmlDocParseEventHandler handler;
    CAdminObject<CWynXmlDocParser> walker;
    CQnDOMException made = errorOf([&] {
        // The handler comes first because the walker is created with it as the receiver of its
        // events.
        handler = makeHandler(flags);
        CXmlSystemId source(new CWynXmlSystemIdDocument(node));
        walker = static_cast<CWynXmlSystemIdDocument*>(source.get())->CreateParser(handler, flags);
    });
    // Borrowed from handler, which the closure also captures, so the pointer lasts as long as the
    // save does.
    auto* writer = dynamic_cast<CWynDomWriteHandler*>(handler.getBase());
    if (!made.IsError() && !writer) made = CQnDOMException(0x1104);
    // Setup failures end here, before startRun, so they go to the caller and not to the sink.
    if (made.IsError()) return report(doc, made, doc->saveOption128);
    RunState* run = startRun(doc);
    // Capturing run as a bare pointer works because a RunState is replaced or deleted only after
    // its run has finished, and the closure needs it just for the abort flag.
    auto work = [handler, walker, writer, run]() mutable {
        CQnDOMException error;
        CQnDOMException thrown = errorOf([&] { error = writer->RunSave(walker, &run->abort); });
        if (thrown.IsError()) error = thrown;
        // The walker goes before the handler it feeds, and both go before runWork marks the run as
        // finished.
        walker.reset();
        handler = CXmlDocParseEventHandler();
        return error;
    };
    return runWork(doc, run, true, doc->saveOption32768 == 1, doc->saveOption128, work);
}

}  // namespace

bool CWynDOMManager::SaveFile(Node& node, CVovidString& systemId, CXmlSequentialStream* stream) {
    CWynDocument* doc = saveDocument(node);
    // The check is on the owning document, so an element cannot be saved while any load or save of
    // its document is running.
    if (isRunning(doc)) return report(doc, CQnDOMException(kErrBusy), doc->saveOption128);
    CVovidString uri = ResolveSystemIdPath(systemId);
    CXmlSystemId target =
        stream ? CXmlSystemId(new CWynXmlSystemIdFile(emptyText(), uri, CXmlSystemId(),
                                                      CXmlSystemId::XML_DOCUMENT_ENTITY, stream,
                                                      CXmlEncoding(), emptyText()))
               : CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
                     emptyText(), uri, CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY,
                     emptyText(), emptyText(), emptyText());
    // Capturing target by reference is fine because runSave calls this only during setup, on the
    // caller's thread, and does not keep it for the worker.
    return runSave(doc, node, [&target](unsigned flags) {
        return static_cast<CWynXmlSystemIdFile*>(target.get())->CreateEventHandler(flags);
    });
}

bool CWynDOMManager::SaveFileEx(Node& node, CVovidString& systemId, CXmlFileSystem* fileSystem) {
    CWynDocument* doc = saveDocument(node);
    // Falls back to SaveFile, which finds the document again and makes the busy check itself.
    if (!fileSystem) return SaveFile(node, systemId);
    if (isRunning(doc)) return report(doc, CQnDOMException(kErrBusy), doc->saveOption128);
    CVovidString uri = ResolveSystemIdPath(systemId);
    CXmlSystemId target(new CWynXmlSystemIdFile(emptyText(), uri, CXmlSystemId(),
                                                CXmlSystemId::XML_DOCUMENT_ENTITY, fileSystem,
                                                emptyText()));
    return runSave(doc, node, [&target](unsigned flags) {
        return static_cast<CWynXmlSystemIdFile*>(target.get())->CreateEventHandler(flags);
    });
}

bool CWynDOMManager::SaveString(Node& node, CStringBuffer& buffer) {
    CWynDocument* doc = saveDocument(node);
    if (isRunning(doc)) return report(doc, CQnDOMException(kErrBusy), doc->saveOption128);
    // This literal id starts without text. It serves only to make the handler, which is given the
    // caller's buffer as its destination.
    CXmlSystemId target(new CWynXmlSystemIdLiteral());
    return runSave(doc, node, [&target, &buffer](unsigned flags) {
        return static_cast<CWynXmlSystemIdLiteral*>(target.get())->CreateEventHandler(buffer,
                                                                                     flags);
    });
}

}  // namespace RAVAZ
