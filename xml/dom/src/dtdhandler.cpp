// The DTD parse-event handlers and the static DTD operations (see xmltree/dtdhandler.h).
//
// The handler owns the parse: it makes the parser, runs it in place or on a worker thread,
// keeps the first error with its position and reports the end to the sink. Its DTD events
// (dtdbuilder.cpp) build the tree; a failure they meet is recorded here like a parser
// error.
#include "xmltree/dtdhandler.h"

#include <new>
#include <system_error>

#include "dtdfill.h"
#include "dtdmodel.h"
#include "exttext.h"
#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "markscan/readers.h"
#include "u16text.h"
#include "xmltree/dommanager.h"
#include "xmltree/entityns.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::str;
using u16text::make;

enum : unsigned short {
    kErrUnexpected = 0x1000,
    kErrBusy = 0x1100,
    kErrAborted = 0x1101,
    kErrNoMemory = 0x1102,
    kErrArgument = 0x1104,
    kErrThread = 0x113D,
    kErrConstruct = 0x1300,
    kErrDoctype = 0x1315,
};

// The system id of a DTD file named by its URI (an external subset).
// Tells a sink of a failed end: code and description, then the details.
void reportError(DocumentEvents* sink, const CQnDOMException& e) {
    CVovidString description = e.Description();
    sink->OnErrorEnd(e.WCode(), description);
    CVovidString publicId = e.getPublicId(), systemId = e.getSystemId();
    sink->OnErrorDetail(description, publicId, systemId, e.GetLine(), e.GetColumn(), e);
}

// The parser's kind of entity for a system id's kind.
int parserEntityType(const CXmlSystemId& id) {
    if (!id.isNull() && id->GetEntityType() == CXmlSystemId::XML_DOCUMENT_ENTITY)
        return CWynDocParserBaseImpl::kDocument;
    return CWynDocParserBaseImpl::kExternalSubset;
}

}  // namespace

// ---------------------------------------------------------------- tree side

bool CWynDtdTree::setPresentHandler(const CXmlDocParseEventHandler& handler) {
    std::lock_guard<std::mutex> lock(m_presentLock);
    // Refused while any handler is present, the same one too: a tree has one present
    // handler until it is cleared.
    if (m_presentHandler.getBase()) return false;
    m_presentHandler = handler;
    return true;
}

void CWynDtdTree::clearPresentHandler() {
    CXmlDocParseEventHandler old;  // released after the lock
    std::lock_guard<std::mutex> lock(m_presentLock);
    old = m_presentHandler;
    m_presentHandler = CXmlDocParseEventHandler();
}

CXmlDocParseEventHandler CWynDtdTree::getPresentHandler() const {
    std::lock_guard<std::mutex> lock(m_presentLock);
    return m_presentHandler;
}

void CWynDtdTree::setParseEventHandler(const CXmlDocParseEventHandler& handler) {
    m_parseHandler = handler;
}

bool CWynDtdTree::appendTree(CWynDtdTree* t) {
    if (!t) return false;
    // A tree already in this ring stays where it is.
    bool member = false;
    for (RingLink* r = m_ring.next;; r = r->next) {
        if (r == &t->m_ring) member = true;
        if (r == &m_ring) break;
    }
    if (!member) {
        RingLink* last = m_ring.prev;
        RingLink* otherLast = t->m_ring.prev;
        last->next = &t->m_ring;
        t->m_ring.prev = last;
        otherLast->next = &m_ring;
        m_ring.prev = otherLast;
    }
    m_notValid = false;
    return true;
}

CDtdTree CWynDtdTree::cloneTree() const {
    CDtdTree t(new CWynDtdTree());
    t->m_notValid = m_notValid;
    t->m_standalone = m_standalone;
    t->m_notExtendExternal = m_notExtendExternal;
    t->m_compatibility = m_compatibility;
    t->m_notDecledEntityRef = m_notDecledEntityRef;
    t->m_notExtendParameter = m_notExtendParameter;
    t->m_entityNamespace = m_entityNamespace;
    return t;
}

// ---------------------------------------------------------------- the handler

CWynDtdParseEventHandler::CWynDtdParseEventHandler() {
    m_threadInfo.m_handler = this;
}

CWynDtdParseEventHandler::CWynDtdParseEventHandler(CWynDtdParseEventHandler* source) {
    m_threadInfo.m_handler = this;
    if (!source) return;
    m_threadInfo.m_tree = source->m_threadInfo.m_tree;
    m_closedTree = source->m_closedTree;
    m_entityNamespace = source->m_entityNamespace;
    m_container = source->m_container;
    m_dtdSystemId = source->m_dtdSystemId;
    m_dtdApplication = source->m_dtdApplication;
    m_validation = source->m_validation;
    m_entityExpansion = source->m_entityExpansion;
    m_standAloneYes = source->m_standAloneYes;
    m_memory = source->m_memory;
    m_abort.store(source->IsAbort());
    m_modeXml = source->m_modeXml;
    m_internal = source->m_internal;
    m_doctypeOpen = source->m_doctypeOpen;
    m_modeLoad = source->m_modeLoad;
    m_externalExtend = source->m_externalExtend;
    m_encodingPending = source->m_encodingPending;
    m_encoding = source->m_encoding;
    m_contentType = source->m_contentType;
    m_declMode = source->m_declMode;
    m_decl = source->m_decl;
    m_node = source->m_node;
    m_paramEntityRef = source->m_paramEntityRef;
}

CWynDtdParseEventHandler::~CWynDtdParseEventHandler() {
    joinWorker();
    releaseParser();
    m_closedTree = nullptr;
}

void CWynDtdParseEventHandler::joinWorker() {
    if (!m_thread.joinable()) return;
    // The last reference may go on the worker itself: it never waits for its own end.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

CAdminObject<CWynXmlDocParser> CWynDtdParseEventHandler::runningParser() const {
    std::lock_guard<std::mutex> lock(m_parserLock);
    return m_threadInfo.m_parser;
}

void CWynDtdParseEventHandler::releaseParser() {
    CAdminObject<CWynXmlDocParser> parser;
    {
        std::lock_guard<std::mutex> lock(m_parserLock);
        parser = m_threadInfo.m_parser;
        m_threadInfo.m_parser.reset();
    }
    parser.reset();
    m_threadInfo.m_reader.reset();
    endFill();
}

void CWynDtdParseEventHandler::clearPresent() {
    CDtdTree tree = GetDtdTree();
    if (!tree) return;
    if (tree->getPresentHandler().getBase() == this) tree->clearPresentHandler();
}

// ---- parse control

bool CWynDtdParseEventHandler::StartParse(CXmlSystemId& id, DocumentEvents* sink,
                                          CXmlEntityNamespace* ns,
                                          EnumXmlValidation validation,
                                          EnumXmlEntRefExpansion expansion, bool synchronous) {
    if (m_running.load(std::memory_order_acquire)) throw CQnDOMException(kErrBusy);
    joinWorker();
    try {
        ClearError();
        m_abortAsked.store(false, std::memory_order_release);
        m_entityExpansion = expansion;
        m_validation = validation;
        SetDtdSystemID(id);
        m_abort.store(false, std::memory_order_release);
        if (id.isNull()) throw CQnDOMException(kErrArgument);
        CXmlDocParseEventHandler self(this);
        CVovidString uri = id->GetAbsoluteSystemId();
        // The id makes the parser of what it names: a file, a caller's stream in its declared
        // encoding, an http: or ftp: URL with its account. An id that makes none is an empty
        // DTD.
        CAdminObject<CWynXmlDocParser> parser = id->CreateParser(self);
        {
            std::lock_guard<std::mutex> lock(m_parserLock);
            m_threadInfo.m_parser = parser;
        }
        m_threadInfo.m_handler = this;
        m_dtdApplication = sink;
        SetEntityNamespace(ns);
        SetURI(uri);
        CVovidString publicId;
        if (!id->GetResolvedPublicId(publicId)) publicId = make(U16());
        setPublicId(publicId);
        return StartParseIn(!synchronous && sink);
    } catch (...) {
        failStart();
    }
}

// Undoes a start that failed, from inside its handler: the busy mark and the parser go, the
// error is kept, and it travels on (a memory shortage as the library's error).
[[noreturn]] void CWynDtdParseEventHandler::failStart() {
    CQnDOMException error(kErrUnexpected);
    bool outOfMemory = false;
    try {
        throw;
    } catch (const CQnDOMException& e) {
        error = e;
    } catch (const std::bad_alloc&) {
        error = CQnDOMException(kErrNoMemory);
        outOfMemory = true;
    } catch (...) {
    }
    clearPresent();
    CWynXmlDocParseEventHandler::SetError(error);
    releaseParser();
    // A parse in place that an event ended with a foreign exception is over too: the
    // handler takes the next parse.
    m_running.store(false, std::memory_order_release);
    if (outOfMemory) throw error;
    throw;
}

bool CWynDtdParseEventHandler::StartParse(CVovidString& text, DocumentEvents* sink,
                                          CXmlEntityNamespace* ns,
                                          EnumXmlValidation validation,
                                          EnumXmlEntRefExpansion expansion, bool synchronous,
                                          CXmlSystemId declared) {
    if (m_running.load(std::memory_order_acquire)) throw CQnDOMException(kErrBusy);
    joinWorker();
    try {
        ClearError();
        m_abortAsked.store(false, std::memory_order_release);
        m_threadInfo.m_reader = CAdminObject<CWynXmlStreamReader>(new CWynXmlStringReader(text));
        CXmlDocParseEventHandler self(this);
        SetDtdSystemID(declared);
        m_dtdApplication = sink;
        SetEntityNamespace(ns);
        m_validation = validation;
        m_entityExpansion = expansion;
        setPublicId(make(U16()));
        if (!declared.isNull()) SetURI(declared->GetAbsoluteSystemId());
        CAdminObject<CWynXmlDocParser> parser(new CWynDocParserBaseImpl(
            m_threadInfo.m_reader, self,
            declared.isNull() ? int(CWynDocParserBaseImpl::kExternalSubset)
                              : parserEntityType(declared)));
        {
            std::lock_guard<std::mutex> lock(m_parserLock);
            m_threadInfo.m_parser = parser;
        }
        m_threadInfo.m_handler = this;
        return StartParseIn(!synchronous && sink);
    } catch (...) {
        failStart();
    }
}

// Marks the thread that runs a parse for the time of the run.
struct ParseThreadMark {
    std::atomic<std::thread::id>& id;
    explicit ParseThreadMark(std::atomic<std::thread::id>& cell) : id(cell) {
        id.store(std::this_thread::get_id(), std::memory_order_release);
    }
    ~ParseThreadMark() { id.store(std::thread::id(), std::memory_order_release); }
};

bool CWynDtdParseEventHandler::StartParseIn(bool threaded) {
    // A tree handed in before the start is busy from now on.
    if (CDtdTree tree = GetDtdTree(); tree && !tree->setPresentHandler(CXmlDocParseEventHandler(this)))
        throw CQnDOMException(kErrBusy);
    m_running.store(true, std::memory_order_release);
    DocumentEvents* sink = m_dtdApplication;
    if (threaded) {
        CXmlDocParseEventHandler hold(this);  // the worker's reference
        try {
            m_thread = std::thread([hold, info = &m_threadInfo] { WorkerProcedure(info); });
        } catch (const std::system_error&) {
            m_running.store(false, std::memory_order_release);
            releaseParser();
            clearPresent();
            CQnDOMException e(kErrThread);
            if (sink) reportError(sink, e);
            throw e;
        }
        return false;
    }
    {
        ParseThreadMark mark(m_parseThread);
        CAdminObject<CWynXmlDocParser> parser = runningParser();
        try {
            if (parser)
                parser->Parse();
            else {
                OnStartDTD();
                OnEndDTD();
            }
        } catch (const CQnDOMException& e) {
            SetParserError(e);
        } catch (const std::bad_alloc&) {
            SetParserError(CQnDOMException(kErrNoMemory));
        }
        // An abort asked for from another thread is recorded here, on the parse's thread.
        if (abortAsked() && !IsErrorDetected()) SetError(CQnDOMException(kErrAborted));
    }
    releaseParser();
    clearPresent();
    m_running.store(false, std::memory_order_release);
    if (IsErrorDetected()) {
        CQnDOMException e = GetError();
        if (sink) reportError(sink, e);
        throw e;
    }
    if (sink) sink->OnLoadEnd();
    return true;
}

void CWynDtdParseEventHandler::WorkerProcedure(SXML_THREAD_PARSING_INFO* info) {
    CWynDtdParseEventHandler* h = info->m_handler;
    DocumentEvents* sink = h->m_dtdApplication;
    bool started = true;
    if (sink) {
        try {
            started = sink->OnThreadStart() >= 0;
        } catch (...) {
            started = false;
        }
    }
    if (!started) {
        // The sink cannot take reports on this thread: nothing is parsed and nothing reported;
        // the handler keeps the failure for a caller that asks.
        h->releaseParser();
        h->clearPresent();
        h->CWynXmlDocParseEventHandler::SetError(CQnDOMException(kErrUnexpected));
        h->m_running.store(false, std::memory_order_release);
        return;
    }
    CQnDOMException guard;
    {
        ParseThreadMark mark(h->m_parseThread);
        try {
            CAdminObject<CWynXmlDocParser> parser = h->runningParser();
            if (parser)
                parser->Parse();
            else {
                h->OnStartDTD();
                h->OnEndDTD();
            }
            if (h->abortAsked() && !h->IsErrorDetected())
                h->SetError(CQnDOMException(kErrAborted));
        } catch (const CQnDOMException& e) {
            guard = e;
        } catch (const std::bad_alloc&) {
            guard = CQnDOMException(kErrNoMemory);
        } catch (...) {
            guard = CQnDOMException(kErrUnexpected);
        }
    }
    CDtdTree tree = info->m_tree;
    if (guard.IsError() && tree) tree->setException(guard);
    h->releaseParser();
    h->clearPresent();
    tree.reset();
    // What the sink hears is taken before the handler is free for the next parse.
    CQnDOMException end = guard.IsError() ? guard : h->GetError();
    if (end.IsError() && end.WCode() == kErrAborted) end = CQnDOMException(kErrAborted);
    h->m_running.store(false, std::memory_order_release);
    if (!sink) return;
    try {
        if (end.IsError())
            reportError(sink, end);
        else
            sink->OnLoadEnd();
        sink->OnThreadEnd();
    } catch (...) {
        // A sink that throws cannot end the process from the worker.
    }
}

void CWynDtdParseEventHandler::Abort() {
    m_abortAsked.store(true, std::memory_order_release);
    m_abort.store(true, std::memory_order_release);
    // On the parse's own thread (or with no parse) the abort is recorded at once; from
    // another thread the parse records it when it stops.
    bool running = m_running.load(std::memory_order_acquire);
    if (!running || m_parseThread.load(std::memory_order_acquire) == std::this_thread::get_id())
        SetError(CQnDOMException(kErrAborted));
    if (auto parser = runningParser()) parser->StopParse();
}

void CWynDtdParseEventHandler::InAbort() {
    m_abort.store(true, std::memory_order_release);
    if (auto parser = runningParser()) parser->StopParse();
}

void CWynDtdParseEventHandler::CloseParse() {
    if (auto parser = runningParser()) parser->StopParse();
}

bool CWynDtdParseEventHandler::IsProcessFinished() {
    return !m_running.load(std::memory_order_acquire);
}

int CWynDtdParseEventHandler::getLineNumber() const {
    if (m_parseThread.load(std::memory_order_acquire) != std::this_thread::get_id()) return -1;
    auto parser = runningParser();
    return parser ? parser->getLine() : -1;
}

int CWynDtdParseEventHandler::getColumnNumber() const {
    if (m_parseThread.load(std::memory_order_acquire) != std::this_thread::get_id()) return -1;
    auto parser = runningParser();
    return parser ? parser->getColumn() : -1;
}

// ---- errors

void CWynDtdParseEventHandler::SetError(const CQnDOMException& e) {
    if (IsErrorDetected()) return;
    CWynXmlDocParseEventHandler::SetError(e);
    SetErrorPosition(GetError());
}

void CWynDtdParseEventHandler::SetErrorPosition(CQnDOMException& e) {
    if (!e.GetURI().isEmpty() || e.GetLine() != 0) return;
    // Inside a replacement text the error stands where the outermost reference was written.
    int line = m_refLine ? m_refLine : getLineNumber();
    int column = m_refLine ? m_refColumn : getColumnNumber();
    if (line >= 0) {
        e.SetLine(line);
        e.SetColumn(column);
        e.setLineNumber(line);
        e.setColumnNumber(column);
    }
    CVovidString uri = GetURIDecoded();
    e.SetURI(uri);
    e.setSystemId(uri);
    e.setPublicId(getPublicId());
}

void CWynDtdParseEventHandler::OnError(const CQnDOMException& e) {
    // A parser the fill runs itself reports to the fill.
    if (!m_frames.empty()) return fail(e);
    SetParserError(e);
}

void CWynDtdParseEventHandler::SetParserError(const CQnDOMException& e) {
    if (IsErrorDetected()) return;
    CQnDOMException c = e;
    SetErrorPosition(c);
    SetError(c);
    CallDocumentEventsError(c);
}

void CWynDtdParseEventHandler::SetDtdError(unsigned short code) {
    if (IsErrorDetected()) return;
    CQnDOMException e(code);
    SetErrorPosition(e);
    CallDocumentEventsError(e);
}

void CWynDtdParseEventHandler::CallDocumentEventsError(const CQnDOMException& e) {
    CQnDOMException c = e;
    if (CDtdTree tree = GetDtdTree()) {
        tree->setException(c);
        c = tree->getException();
        SetErrorPosition(c);
    }
    m_abort.store(true, std::memory_order_release);
    if (auto parser = runningParser()) parser->StopParse();
    CWynXmlDocParseEventHandler::SetError(c);
}

void CWynDtdParseEventHandler::CallDocumentEventsEnd() {
    if (m_dtdApplication && GetDtdTree() && !IsErrorDetected() && !IsAbort() &&
        m_dtdApplication->GetEventMode() == 2)
        CloseParse();
}

// ---- system id, entity namespace, tree

void CWynDtdParseEventHandler::SetDtdSystemID(CXmlSystemId id) {
    m_dtdSystemId = id;
    if (!id.isNull()) m_modeXml = id->GetEntityType() == CXmlSystemId::XML_DOCUMENT_ENTITY;
}

CXmlEntityNamespace* CWynDtdParseEventHandler::SetEntityNamespace(CXmlEntityNamespace* ns) {
    CDtdEntityNamespace holder(DtdAllocating([&] { return new CWynDtdEntityNamespace(ns); }));
    CXmlEntityNamespace* old = GetEntityNamespace();
    m_entityNamespace = holder;
    return old;
}

CXmlEntityNamespace* CWynDtdParseEventHandler::GetEntityNamespace() const {
    return m_entityNamespace.isNull() ? nullptr : m_entityNamespace->GetNamespace();
}

CDtdTree CWynDtdParseEventHandler::GetDtdTree() const {
    if (m_threadInfo.m_tree) return m_threadInfo.m_tree;
    return CDtdTree(m_closedTree);
}

bool CWynDtdParseEventHandler::SetDtdTree(const CDtdTree& tree) {
    if (m_threadInfo.m_tree) return false;
    m_closedTree = nullptr;
    m_threadInfo.m_tree = tree;
    return true;
}

void CWynDtdParseEventHandler::CloseDtdTree() {
    if (!m_threadInfo.m_tree) return;
    m_closedTree = m_threadInfo.m_tree.get();
    m_threadInfo.m_tree.reset();
}

void CWynDtdParseEventHandler::ClearDtdTree() {
    m_closedTree = nullptr;
    m_threadInfo.m_tree.reset();
}

CDtdTree CWynDtdParseEventHandler::StartDtdTree() {
    if (m_running.load(std::memory_order_acquire)) return {};
    CDtdTree tree(new CWynDtdTree());
    if (!m_threadInfo.m_tree) {
        m_threadInfo.m_tree = tree;
        m_closedTree = nullptr;
    }
    return GetDtdTree();
}

// ---- DOCTYPE and DTD assembly

CAdminObject<CWynXmlDocParseEventHandler> CWynDtdParseEventHandler::clone() {
    auto* twin = new CWynDtdParseEventHandlerTwin(this);
    CAdminObject<CWynXmlDocParseEventHandler> handle(twin);
    // The clone sees the tree only as a plain pointer: the tree holds the clone.
    twin->m_threadInfo.m_tree.reset();
    twin->m_closedTree = GetDtdTree().get();
    twin->m_container.reset();
    return handle;
}

bool CWynDtdParseEventHandler::HandlerMakeTree(int kind) {
    CDtdTree tree = GetDtdTree();
    CDtdNode subset;
    bool fresh = !tree || !tree->hasChildNodes();
    if (!tree) tree = CDtdTree(new CWynDtdTree());
    if (!m_threadInfo.m_tree) {
        m_threadInfo.m_tree = tree;
        m_closedTree = nullptr;
    }
    // A tree handed in before the parse is this handler's already (StartParseIn).
    if (tree->getPresentHandler().getBase() != this &&
        !tree->setPresentHandler(CXmlDocParseEventHandler(this))) {
        SetDtdError(kErrBusy);
        return false;
    }
    U16 uri = m_dtdSystemId.isNull() ? U16() : str(m_dtdSystemId->GetAbsoluteSystemId());
    if (fresh) {
        if (kind != 2) {
            // The leading subset, then the DTD's own; the document's internal subset is made
            // by the filler at the DOCTYPE.
            tree->appendChildNode(tree->createTreeSubset(DTD_SUBSET_LEADING));
            subset = tree->createTreeSubset(DTD_SUBSET_EXTERNAL);
            subset->setSystemId(uri);
            tree->appendChildNode(subset);
        }
        tree->setParseEventHandler(CXmlDocParseEventHandler(clone().get()));
    } else if (m_modeLoad && kind != 2) {
        subset = tree->getLastChildNode();
        if (!m_dtdSystemId.isNull()) subset->setSystemId(uri);
        m_modeLoad = false;
    } else if (kind != 2) {
        subset = tree->createTreeSubset(DTD_SUBSET_EXTERNAL);
        subset->setSystemId(uri);
        tree->appendChildNode(subset);
    }
    m_container = subset;
    takePendingEncoding();
    tree->setModeNotExtendExternalEntity(m_validation == 0 && m_entityExpansion != 2 &&
                                         m_entityExpansion != 3);
    // The fill of this parse.
    bool notValid = tree->isModeNotValid();
    beginFill(tree, m_validation != 0, isModeExpandSubset(),
              m_dtdSystemId.isNull() ? nullptr : m_dtdSystemId->GetFileSystem());
    if (notValid) tree->setModeNotValid(true);
    m_nextSubset = subset;
    return true;
}

void CWynDtdParseEventHandler::InitTree() {
    CDtdTree tree = GetDtdTree();
    if (!tree) return;
    if (m_validation == 0) tree->setModeNotValid(true);
    if (m_standAloneYes) tree->setModeStandAloneYes(true);
    if (m_entityExpansion != 3) tree->setModeNotExtendExternalEntity(true);
    // The tree keeps where its entities are declared: an entity namespace whose first entry
    // is the system id of the entity read (a DTD read by itself, or the document whose
    // DOCTYPE this is; the tree's namespace when it has one already). A document's external
    // subset joins it at the end of the DOCTYPE. Without a namespace of its own the tree
    // receives the handler's holder, made here (with a namespace it owns) when the handler
    // has none or one without a namespace.
    if (!m_dtdSystemId.isNull()) {
        CDtdEntityNamespace holder = tree->getDtdEntityNamespace();
        if (!tree->getEntityNamespace()) {
            if (!GetEntityNamespace()) {
                CDtdEntityNamespace made(
                    DtdAllocating([] { return new CWynDtdEntityNamespace(); }));
                DtdAllocating([&] { made->CreateIfMissing(); });
                m_entityNamespace = made;
            }
            holder = m_entityNamespace;
        }
        holder->AddFirstEntry(m_dtdSystemId);
        tree->setDtdEntityNamespace(holder);
        tree->setEntityEntriesFromChecks(true);
    }
    tree->clearException();
}

bool CWynDtdParseEventHandler::IsCloneHandler() const {
    return GetDtdTree() && !m_container && !m_modeXml && !m_threadInfo.m_tree;
}

void CWynDtdParseEventHandler::CreateDtdTree(CVovidString& text) {
    CXmlDocParseEventHandler hold(this);
    CDtdTree tree = GetDtdTree();
    if (tree) tree->setModeForceNode(true);
    try {
        StartParse(text, nullptr, nullptr, GetModeXmlValidation(), GetModeEntityExpansion(), false,
                   CXmlSystemId());
    } catch (const CQnDOMException& e) {
        if (tree) tree->setException(e);
    }
    if (tree) tree->setModeForceNode(false);
}

void CWynDtdParseEventHandler::OnStartDTD() {
    if (m_modeXml) {
        // The external subset of a document read by the fill's own parser.
        if (!m_frames.empty()) fillStartDTD();
        return;
    }
    if (!HandlerMakeTree(1)) return;
    InitTree();
    fillStartDTD();
}

void CWynDtdParseEventHandler::OnEndDTD() {
    if (m_modeXml) {
        if (!m_frames.empty()) fillEndDTD();
        return;
    }
    fillEndDTD();
    CDtdTree tree = GetDtdTree();
    // Names used but declared nowhere are a validity error of the whole DTD.
    if (tree && !IsErrorDetected() && m_validation != 0 && !tree->checkUndefined())
        SetDtdError(tree->getException().WCode());
    m_container.reset();
    CallDocumentEventsEnd();
    clearPresent();
}

void CWynDtdParseEventHandler::OnStartDOCTYPE() {
    if (!m_modeXml) return SetDtdError(kErrDoctype);
    m_doctypeOpen = true;
    // The literals are this DOCTYPE's: a handler that reads another document after one
    // with an external subset must not read that subset again.
    m_doctypeSystem.clear();
    m_doctypePublic.clear();
    if (!HandlerMakeTree(2)) return;
    InitTree();
    fillStartDOCTYPE();
}

void CWynDtdParseEventHandler::OnFindInternalDTD() {
    if (!m_modeXml) return SetDtdError(kErrDoctype);
    m_internal = true;
}

void CWynDtdParseEventHandler::OnFindExternalDTD(CVovidString& systemLiteral,
                                                 CVovidString& publicLiteral) {
    m_internal = false;
    fillExternalDTD(systemLiteral, publicLiteral);
}

void CWynDtdParseEventHandler::OnFindRootElementDecl(CVovidString& name) {
    fillRootElementDecl(name);
}

void CWynDtdParseEventHandler::OnEndDOCTYPE() {
    setSkippedEntity(false);
    if (!m_doctypeOpen) return SetDtdError(kErrDoctype);
    m_doctypeOpen = false;
    fillEndDOCTYPE();
    if (!isModeExpandSubset())
        setSkippedEntity(true);
    else
        readExternalSubset();
    CDtdTree tree = GetDtdTree();
    if (tree && !IsErrorDetected() && m_validation != 0 && !tree->checkUndefined())
        SetDtdError(tree->getException().WCode());
    CallDocumentEventsEnd();
    m_doctypeSystem.clear();
    m_doctypePublic.clear();
}

// The external subset is read by a clone of this handler that shares the tree: the clone
// makes the subset it fills (a further external subset at the end of the tree), and its
// first error becomes this handler's.
void CWynDtdParseEventHandler::readExternalSubset() {
    CDtdTree tree = GetDtdTree();
    if (!tree || m_doctypeSystem.empty() || IsErrorDetected() || stopped()) return;
    // The subset's id is the one the tree's entity namespace holds for it, located in the
    // document, so that the entities it declares are located in it. A document id that makes
    // no relative ids (a caller's own kind) gives none: the literal is then resolved against
    // the document's URI.
    CVovidString none = make(U16());
    CXmlSystemId id;
    if (CXmlEntityNamespace* ns = tree->getEntityNamespace()) {
        ns->AddEntryExternalSubset(make(m_doctypePublic), make(m_doctypeSystem));
        id = ns->GetEntryEntityXmlSystemId(none, CXmlSystemId::XML_EXTERNAL_DTD_SUBSET);
    }
    if (id.isNull()) {
        CVovidString publicId = make(m_doctypePublic);
        CVovidString uri = make(resolve(currentBase(), m_doctypeSystem));
        id = m_fileSystem ? CXmlSystemId(new CWynXmlSystemIdFile(
                                publicId, uri, m_dtdSystemId, CXmlSystemId::XML_EXTERNAL_DTD_SUBSET,
                                m_fileSystem, none))
                          : CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
                                publicId, uri, m_dtdSystemId, CXmlSystemId::XML_EXTERNAL_DTD_SUBSET,
                                none, none, none);
    }
    if (id.isNull()) return;

    auto* twin = new CWynDtdParseEventHandlerTwin(this);
    CXmlDocParseEventHandler hold(twin);
    twin->m_threadInfo.m_tree = tree;
    twin->m_closedTree = nullptr;
    twin->m_internal = false;
    twin->m_doctypeOpen = false;
    twin->m_modeLoad = false;
    twin->m_container.reset();
    twin->m_decl.reset();
    twin->m_paramEntityRef.reset();
    twin->SetDtdSystemID(id);
    twin->m_modeXml = false;
    twin->m_externalExtend = true;
    twin->m_dtdApplication = nullptr;
    twin->SetURI(id->GetAbsoluteSystemId());
    CVovidString resolvedPublic;
    if (!id->GetResolvedPublicId(resolvedPublic)) resolvedPublic = none;
    twin->setPublicId(resolvedPublic);

    int subsets = tree->getChildCount();
    tree->clearException();
    clearPresent();  // the clone becomes the tree's present handler
    {
        CAdminObject<CWynXmlDocParser> parser = id->CreateParser(hold);
        {
            std::lock_guard<std::mutex> lock(twin->m_parserLock);
            twin->m_threadInfo.m_parser = parser;
        }
        // While the clone reads, it is the tree's running handler (an abort reaches it).
        twin->m_running.store(true, std::memory_order_release);
        ParseThreadMark mark(twin->m_parseThread);
        try {
            if (parser) parser->Parse();
        } catch (const CQnDOMException& e) {
            CQnDOMException c = e;
            twin->SetErrorPosition(c);
            twin->SetError(c);
        } catch (const std::bad_alloc&) {
            twin->SetError(CQnDOMException(kErrNoMemory));
        }
    }
    twin->releaseParser();
    twin->m_running.store(false, std::memory_order_release);
    if (twin->IsErrorDetected()) SetError(twin->GetError());
    // A subset that failed ends before its end of DTD, where the clone leaves the tree: it
    // leaves it here, so that this handler takes the tree back and frees it at its end.
    twin->clearPresent();
    if (!tree->setPresentHandler(CXmlDocParseEventHandler(this))) SetDtdError(kErrBusy);
    if (tree->getChildCount() > subsets) tree->getLastChildNode()->setPublicId(m_doctypePublic);
    twin->CloseDtdTree();
    if (IsErrorDetected()) {
        // The tree's first exception becomes the error as the clone placed it.
        CQnDOMException e = GetError();
        tree->clearException();
        tree->setException(e);
        CallDocumentEventsError(e);
    }
}

void CWynDtdParseEventHandler::OnUnknownString(CVovidString& text) {
    if (!IsCloneHandler()) return SetDtdError(kErrConstruct);
    // A tree's stored clone: the text becomes a new subset at the end of the tree.
    CDtdTree tree = GetDtdTree();
    m_closedTree = nullptr;
    m_threadInfo.m_tree = tree;
    CreateDtdTree(text);
    CloseDtdTree();
    m_container.reset();
}

void CWynDtdParseEventHandler::OnNoticeCompatibilityCharacter() {
    if (CDtdTree tree = GetDtdTree()) tree->setCompatibilityCharacter(true);
}

// ---------------------------------------------------------------- twin

CWynDtdParseEventHandlerTwin::CWynDtdParseEventHandlerTwin() = default;

CWynDtdParseEventHandlerTwin::CWynDtdParseEventHandlerTwin(CWynDtdParseEventHandler* source)
    : CWynDtdParseEventHandler(source) {}

const MemManager* CWynDtdParseEventHandlerTwin::getAllocInfo() const {
    return &g_memCtrl;
}

// ---------------------------------------------------------------- builder

CWynDtdBuilder::CWynDtdBuilder() : m_target(this) {}

CWynDtdBuilder::CWynDtdBuilder(CWynDtdBuilder*) : m_target(this) {}

CWynDtdBuilder::~CWynDtdBuilder() = default;

bool CWynDtdBuilder::LoadFile(CDtdTree& tree, CXmlSystemId& id) {
    CXmlDocParseEventHandler hold(this);
    SetDtdTree(tree);
    setModeLoad(true);
    CDtdTree own = GetDtdTree();
    unsigned validation = own->getLoadValidation();
    unsigned expansion = validation != 0 ? 3 : own->getLoadEntrefExpansion();
    return StartParse(id, own->getEventListener(), nullptr, EnumXmlValidation(validation),
                      EnumXmlEntRefExpansion(expansion), false);
}

bool CWynDtdBuilder::LoadStringA(CDtdTree& tree, CVovidString& text, CXmlSystemId declared) {
    CXmlDocParseEventHandler hold(this);
    SetAbort(false);
    setModeLoad(true);
    SetDtdTree(tree);
    int validation = GetDtdTree()->isModeNotValid() ? 0 : 1;
    return StartParse(text, nullptr, nullptr, EnumXmlValidation(validation),
                      EnumXmlEntRefExpansion(3), false, declared);
}

CDtdTree CWynDtdBuilder::createDtdTree(CXmlSystemId& id, DtdTreeEvents* events) {
    if (StartParse(id, events, nullptr, EnumXmlValidation(1), EnumXmlEntRefExpansion(3), false))
        return GetDtdTree();
    return {};
}

CDtdTree CWynDtdBuilder::createDtdTreeString(CVovidString& text) {
    CDtdTree t = GetDtdTree();
    if (!t) t = createDtdTreeNew();
    if (LoadStringA(t, text, CXmlSystemId())) return GetDtdTree();
    return {};
}

CDtdTree CWynDtdBuilder::createDtdTreeNew() {
    OnStartDTD();
    OnEndDTD();
    releaseParser();
    return GetDtdTree();
}

void CWynDtdBuilder::SetDtdParser(CAdminObject<CWynXmlDocParser>& parser) {
    m_builderInfo.m_parser = parser;
}

void CWynDtdBuilder::SetDtdParser(CWynXmlDocParser* parser) {
    m_builderInfo.m_parser = CAdminObject<CWynXmlDocParser>(parser);
}

void CWynDtdBuilder::Abort() {
    CWynDtdParseEventHandler::Abort();
}

void CWynDtdBuilder::SetDtdSystemID(CXmlSystemId id) {
    if (m_target == this)
        CWynDtdParseEventHandler::SetDtdSystemID(id);
    else
        m_target->SetDtdSystemID(id);
}

void CWynDtdBuilder::SetDtdApplication(DtdTreeEvents* sink) {
    if (m_target == this)
        CWynDtdParseEventHandler::SetDtdApplication(sink);
    else
        m_target->SetDtdApplication(sink);
}

void CWynDtdBuilder::setModeStandAloneYes(bool on) {
    if (m_target == this)
        CWynDtdParseEventHandler::setModeStandAloneYes(on);
    else
        m_target->setModeStandAloneYes(on);
}

CXmlEntityNamespace* CWynDtdBuilder::setEntityNamespace(CXmlEntityNamespace* ns) {
    return m_target->SetEntityNamespace(ns);
}

CDtdTree CWynDtdBuilder::GetDtdTree() const {
    if (m_target == this) return CWynDtdParseEventHandler::GetDtdTree();
    return m_target->GetDtdTree();
}

const MemManager* CWynDtdLoadBuilder::getAllocInfo() const {
    return &g_memCtrl;
}

// ---------------------------------------------------------------- manager

namespace {

// The handler filling or writing a tree, when it has not finished.
CXmlDocParseEventHandler busyHandler(const CDtdTree& tree) {
    CXmlDocParseEventHandler h = tree->getPresentHandler();
    if (h.getBase() && !h->IsProcessFinished()) return h;
    return {};
}

// A DTD file's system id: a file id, so that the ids its declarations hold resolve against it
// in the tree's entity namespace. A relative path is the current folder's: against a
// relative id they would resolve against the current folder instead of the file's own.
CXmlSystemId dtdFileId(const CVovidString& path) {
    const CVovidString none = make(U16());
    CVovidString uri = CWynDtdManager::ResolveSystemIdPath(path);
    if (CXmlSystemId::GetAbsoluteUriColonPos(uri) <= 0) {
        const CVovidString base = currentFolderUri();
        if (!base.isEmpty()) uri = ResolveUriReference(base, uri);
    }
    return CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
        none, uri, CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, none, none, none);
}

}  // namespace

CDtdTree CWynDtdManager::CreateDtdTree() {
    CAdminObject<CWynDtdLoadBuilder> builder(new CWynDtdLoadBuilder());
    return builder->createDtdTreeNew();
}

void CWynDtdManager::Abort(CDtdTree& tree) {
    if (!tree) throw CQnDOMException(kErrArgument);
    if (CXmlDocParseEventHandler h = busyHandler(tree); h.getBase()) h->Abort();
}

void CWynDtdManager::Advise(CDtdTree& tree, DtdTreeEvents* events) {
    if (!tree) throw CQnDOMException(kErrArgument);
    tree->setEventListener(events);
}

bool CWynDtdManager::Unadvise(CDtdTree& tree) {
    if (!tree) throw CQnDOMException(kErrArgument);
    tree->setEventListener(nullptr);
    return true;
}

void CWynDtdManager::AdviseDocument(CWynDOMManager::DocumentRef& document, DocumentEvents* sink) {
    CWynDOMManager manager;
    manager.Advise(document, sink);
}

CVovidString CWynDtdManager::ResolveSystemIdPath(const CVovidString& path) {
    // A backslash is a character of a name here, as every byte but "/" is: it stays, escaped.
    U16 p = str(path);
    // An absolute path is escaped like any other: a "%" in a file's name is a
    // character of the name, not the start of an escape.
    if (!p.empty() && p[0] == u'/')
        return make(u"file://" + str(CXmlUtility::toEscapedUri(make(p))));
    // Any other path or URI has its escapes made again from the bytes they name, UTF-8 or
    // not (a folder named in CP932 bytes stays "%83%5C"). One that would put a separator or
    // a NUL into a name stays as written, for the file reader to refuse.
    std::string bytes;
    if (!CXmlUtility::fromEscapedPathBytes(make(p), bytes)) return make(p);
    return CXmlUtility::toEscapedUriBytes(bytes);
}

bool CWynDtdManager::LoadFile(CDtdTree& tree, CVovidString path) {
    if (!tree) throw CQnDOMException(kErrArgument);
    if (busyHandler(tree).getBase()) throw CQnDOMException(kErrBusy);
    CAdminObject<CWynDtdLoadBuilder> builder(new CWynDtdLoadBuilder());
    builder->SetModeXmlValidation(CWynXmlDocParseEventHandler::EnumXmlValidation(tree->getLoadValidation()));
    builder->SetModeEntityExpansion(
        CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(tree->getLoadExtFileExpansion()));
    CXmlSystemId id = dtdFileId(path);
    return builder->LoadFile(tree, id);
}

bool CWynDtdManager::LoadString(CDtdTree& tree, CVovidString& text, CVovidString path) {
    if (!tree) throw CQnDOMException(kErrArgument);
    if (busyHandler(tree).getBase()) throw CQnDOMException(kErrBusy);
    CAdminObject<CWynDtdLoadBuilder> builder(new CWynDtdLoadBuilder());
    builder->SetModeXmlValidation(CWynXmlDocParseEventHandler::EnumXmlValidation(tree->getLoadValidation()));
    builder->SetModeEntityExpansion(
        CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(tree->getLoadExtFileExpansion()));
    return builder->LoadStringA(tree, text, dtdFileId(path));
}

// ---------------------------------------------------------------- pointer stacks

namespace {

void PushNode(std::unique_ptr<CWynDtdPointerContainer>& stack, const CDtdNode& node) {
    if (!node) return;
    if (!stack) stack = std::make_unique<CWynDtdPointerContainer>();
    stack->push(node.get());
}

CDtdNode PopNode(std::unique_ptr<CWynDtdPointerContainer>& stack) {
    if (!stack) return {};
    return CDtdNode(static_cast<CWynDtdNode*>(stack->pop()));
}

CWynDtdNode* TopNode(const std::unique_ptr<CWynDtdPointerContainer>& stack) {
    return stack ? static_cast<CWynDtdNode*>(stack->last()) : nullptr;
}

}  // namespace

void CWynDtdParseEventHandler::PushConditionalSection(const CDtdNode& section) {
    PushNode(m_condSections, section);
}

CDtdNode CWynDtdParseEventHandler::PopConditionalSection() { return PopNode(m_condSections); }

void CWynDtdParseEventHandler::PushReference(const CDtdNode& reference) {
    PushNode(m_references, reference);
}

CDtdNode CWynDtdParseEventHandler::PopReference() { return PopNode(m_references); }

CDtdNode CWynDtdParseEventHandler::PeekReference() const {
    return CDtdNode(TopNode(m_references));
}

bool CWynDtdParseEventHandler::IsInReference() const {
    return m_references && m_references->hasElements();
}

bool CWynDtdParseEventHandler::IsInParameterReference() const {
    CWynDtdNode* top = TopNode(m_references);
    return top && top->getNodeType() == DTD_PARAMETER_ENTITY;
}

void CWynDtdParseEventHandler::PushGroupNest(const CDtdNode& group) {
    PushNode(m_groupNest, group);
}

CDtdNode CWynDtdParseEventHandler::PopGroupNest() { return PopNode(m_groupNest); }

CWynDtdNode* CWynDtdParseEventHandler::GetLastGroupNest() const { return TopNode(m_groupNest); }

CDtdNode CWynDtdParseEventHandler::SearchGeneralReference(const CVovidString& name) const {
    if (!m_references) return {};
    U16 wanted = str(name);
    SDTD_POINTER_CONTAINER_POINT point;
    for (bool more = m_references->getLast(point); more; more = m_references->getPrev(point)) {
        auto* n = static_cast<CWynDtdNode*>(m_references->getData(point));
        if (n && n->getNodeType() == DTD_DECL_GENERAL_ENTITY && n->name() == wanted)
            return CDtdNode(n);
    }
    return {};
}

CXmlSystemId::EnumXmlEntityType CWynDtdParseEventHandler::getEntityNameNow(CVovidString& name) {
    name.empty();
    if (m_container && m_container->getNodeType() == DTD_SUBSET)
        return m_container->code() == DTD_SUBSET_EXTERNAL ? CXmlSystemId::XML_EXTERNAL_DTD_SUBSET
                                                          : CXmlSystemId::XML_DOCUMENT_ENTITY;
    SetDtdError(0x1300);
    return CXmlSystemId::XML_UNSPECIFIED;
}

}  // namespace RAVAZ
