// DTD output: DTD text and DTD files (see xmltree/dtdtree.h).
#include <atomic>
#include <new>
#include <vector>

#include "markscan/admin.h"
#include "markscan/writers.h"
#include "u16text.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdhandler.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::make;

bool startsWithScheme(const U16& uri, const char16_t* scheme) {
    size_t n = std::char_traits<char16_t>::length(scheme);
    if (uri.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char16_t c = uri[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

}  // namespace

// The formatter of an output: its abort flag may be set from another thread.
class CWynDtdTextWriter::Formatter : public CWynDtdFormatter {
  public:
    void checkAbort() override {
        if (abort.load(std::memory_order_relaxed)) throw CQnDOMException(0x1101);
    }
    std::atomic<bool> abort{false};
};

CWynDtdTextWriter::CWynDtdTextWriter() {
    try {
        m_formatter.reset(new Formatter);
    } catch (const std::bad_alloc&) {
        throw CQnDOMException(0x1102);
    }
}

CWynDtdTextWriter::~CWynDtdTextWriter() {
    JoinWorker();
}

void CWynDtdTextWriter::JoinWorker() {
    if (!m_thread.joinable()) return;
    // The last reference may go on the worker itself: it never waits for its own end.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

const MemManager* CWynDtdTextWriter::getAllocInfo() const {
    return &g_memCtrl;
}

bool CWynDtdTextWriter::IsProcessFinished() {
    return !m_running.load(std::memory_order_acquire);
}

CVovidString CWynDtdTextWriter::GetDtdText(const CDtdTree& tree, const CDtdNode& node) {
    m_sink = tree ? tree->getEventListener() : nullptr;
    return GetDtdText(node);
}

CVovidString CWynDtdTextWriter::GetDtdText(const CDtdTree&, const CDtdNode& node,
                                           DocumentEvents* sink) {
    m_sink = sink;
    return GetDtdText(node);
}

CVovidString CWynDtdTextWriter::GetDtdText(const CDtdNode& node) {
    U16 text;
    if (node) m_formatter->WriteDtdNode(node, text);
    return make(text);
}

void CWynDtdTextWriter::SetOptionalWhiteSpace(unsigned mode) {
    if (mode == 0) m_formatter->setOptionalSpace(U16());
    if (mode == 1) m_formatter->setOptionalSpace(m_formatter->getSeparator());
}

void CWynDtdTextWriter::SetSaveLayout(unsigned optionalWhiteSpace, unsigned endOfLine) {
    SetOptionalWhiteSpace(optionalWhiteSpace);
    U16 end = endOfLine == 1 ? U16(u"\r") : endOfLine == 2 ? U16(u"\r\n") : U16(u"\n");
    m_formatter->setLineEnd(end);
    m_fileLineEnds = endOfLine == 1   ? CWynXmlStreamWriter::MODE_CR
                     : endOfLine == 2 ? CWynXmlStreamWriter::MODE_CRLF
                                      : CWynXmlStreamWriter::MODE_LF;
}

CXmlEncoding::EnumXmlEncodingType CWynDtdTextWriter::getSubsetEncodingType(const CDtdNode& subset) {
    if (!subset) throw CQnDOMException(0x1103);
    if (subset->getNodeType() != DTD_SUBSET) throw CQnDOMException(0x1104);
    int type = static_cast<const CWynDtdTreeSubset&>(*subset).getEncodingType();
    if (subset->notation().empty()) return static_cast<CXmlEncoding::EnumXmlEncodingType>(type);
    CXmlEncoding::EnumXmlByteOrder order = type == CXmlEncoding::XML_ENC_UTF16LE
                                               ? CXmlEncoding::XML_BO_LITTLE
                                               : CXmlEncoding::XML_BO_DEFAULT;
    return CXmlEncoding(make(subset->notation()), order).getType();
}

void CWynDtdTextWriter::Abort() {
    m_formatter->abort.store(true, std::memory_order_relaxed);
}

void CWynDtdTextWriter::SaveDtdFile(const CDtdNode& subset, const CVovidString& target) {
    if (!subset) throw CQnDOMException(0x1103);
    if (subset->getNodeType() != DTD_SUBSET) throw CQnDOMException(0x1104);
    // The text is composed with line feeds; the writer puts each one out as the file's line
    // end, so that line feeds inside comments and processing instructions follow it too.
    struct LineEnd {
        Formatter& f;
        U16 saved;
        explicit LineEnd(Formatter& formatter) : f(formatter) {
            f.appendLineEnd(saved);
            f.setLineEnd(u"\n");
        }
        ~LineEnd() { f.setLineEnd(saved); }
    } lineEnd(*m_formatter);
    U16 text;
    m_formatter->WriteDtdNode(subset, text);
    U16 uri;
    {
        CVovidString resolved = ResolveSystemIdPath(target);
        uri.assign(resolved.getBuffer(), resolved.length());
    }
    CXmlEncoding encoding(getSubsetEncodingType(subset));
    const auto mode = static_cast<CWynXmlStreamWriter::EnumOpenMode>(m_fileLineEnds);
    // A scheme and at least one character more: "ftp:" alone names nothing.
    const bool named = uri.size() >= 5;
    CWynXmlStreamWriter* raw = nullptr;
    try {
        if (named && startsWithScheme(uri, u"file:"))
            raw = new CWynXmlFileWriter(make(uri), mode, &encoding);
        else if (named && (startsWithScheme(uri, u"http:") || startsWithScheme(uri, u"ftp:")))
            raw = new CWynXmlHttpWriter(make(uri), mode, &encoding, make(U16()), make(U16()),
                                        make(U16()));
    } catch (const std::bad_alloc&) {
        throw CQnDOMException(0x1102);
    }
    if (!raw) throw CQnDOMException(0x114D);
    CAdminObject<CWynXmlStreamWriter> writer(raw);
    try {
        m_formatter->checkAbort();
        writer->Open();
        writer->Write(text.data(), static_cast<unsigned int>(text.size()));
        m_formatter->checkAbort();
        writer->Close();
    } catch (...) {
        writer->Abort();
        throw;
    }
}

namespace {

// The subsets below container that hold the text of an external parameter entity, in
// document order, each followed by those below it.
void entitySubsets(const CWynDtdNode* container, std::vector<CDtdNode>& out) {
    for (int i = 0; i < container->getChildCount(); ++i) {
        const CWynDtdNode* child = container->child(i);
        const short kind = child->getNodeType();
        if (kind == DTD_SUBSET) out.emplace_back(const_cast<CWynDtdNode*>(child));
        if (kind == DTD_SUBSET || kind == DTD_PARAMETER_ENTITY || kind == DTD_CONDITIONAL_SECTION)
            entitySubsets(child, out);
    }
}

}  // namespace

void CWynDtdTextWriter::SaveDtdFiles(const CDtdTree& tree) {
    if (!tree) throw CQnDOMException(0x1104);
    DocumentEvents* sink = tree->getEventListener();
    m_sink = sink;
    tree->clearException();
    // The tree's subsets and the subsets of the external parameter entities read into them.
    std::vector<CDtdNode> subsets;
    for (int i = 0; i < tree->getChildCount(); ++i) {
        CWynDtdNode* subset = tree->child(i);
        if (subset->code() == DTD_SUBSET_LEADING) continue;
        subsets.emplace_back(subset);
        entitySubsets(subset, subsets);
    }
    for (const CDtdNode& subset : subsets) {
        // The internal subset stands inside its document and carries the document's system
        // id: written there, it would replace the document by its DTD.
        if (subset->code() == DTD_SUBSET_INTERNAL || subset->systemId().empty()) continue;
        try {
            SetURI(make(subset->systemId()));
            setPublicId(make(subset->publicId()));
            WriteSubset(tree, subset, subset->systemId(), nullptr);
        } catch (const CQnDOMException& e) {
            tree->setException(e);
            if (!sink) throw;
            CVovidString description = e.Description();
            sink->OnErrorEnd(e.WCode(), description);
            return;
        }
    }
    if (sink) sink->OnSaveEnd();
}

void CWynDtdTextWriter::SaveDtdFile(const CDtdTree& tree, const CDtdNode& subset,
                                    const CVovidString& target) {
    if (!tree || !subset) throw CQnDOMException(0x1104);
    m_sink = tree->getEventListener();
    WriteSubset(tree, subset, U16(target.getBuffer(), target.length()), m_sink);
}

void CWynDtdTextWriter::SaveDtdFile(const CDtdTree& tree, const CDtdNode& subset,
                                    const CXmlSystemId& target) {
    if (target.isNull()) throw CQnDOMException(0x1104);
    SaveDtdFile(tree, subset, target->GetAbsoluteSystemId());
}

void CWynDtdTextWriter::SaveDtdFiles(const CDtdTree& tree, const CXmlSystemId&) {
    SaveDtdFiles(tree);
}

void CWynDtdTextWriter::WriteSubset(const CDtdTree& tree, const CDtdNode& subset, const U16& target,
                                    DocumentEvents* sink) {
    if (!tree || !subset) return;
    // The busy mark holds the writer by a counted handle: a writer no handle holds (one on
    // the stack) cannot take it.
    if (GetCount() == 0) throw CQnDOMException(0x1104);
    // A tree that another handler fills or writes is not written: that is an error, so that
    // nothing reports a save that did not happen.
    if (m_running.load(std::memory_order_acquire) ||
        !tree->setPresentHandler(CXmlDocParseEventHandler(this))) {
        CQnDOMException busy(0x1100);
        if (!sink) throw busy;
        CVovidString description = busy.Description();
        sink->OnErrorEnd(busy.WCode(), description);
        return;
    }
    JoinWorker();
    m_tree = tree;
    m_node = subset;
    m_target = target;
    if (!sink) {
        // A failed output releases the tree as well as a finished one.
        try {
            SaveDtdFile(m_node, make(m_target));
        } catch (...) {
            FinishOutput();
            throw;
        }
        FinishOutput();
        return;
    }
    m_running.store(true, std::memory_order_release);
    CXmlDocParseEventHandler self(this);  // keeps the writer alive while the worker runs
    try {
        m_thread = std::thread([self, this, sink] { OutputThread(sink); });
    } catch (const std::system_error&) {
        FinishOutput();
        m_running.store(false, std::memory_order_release);
        CQnDOMException e(0x1000);
        CVovidString description = e.Description();
        sink->OnErrorEnd(e.WCode(), description);
    }
}

void CWynDtdTextWriter::FinishOutput() {
    if (m_tree && m_tree->getPresentHandler().getBase() == this) m_tree->clearPresentHandler();
    m_tree.reset();
    m_node.reset();
}

void CWynDtdTextWriter::OutputThread(DocumentEvents* sink) {
    bool started = true;
    try {
        started = sink->OnThreadStart() >= 0;
    } catch (...) {
        started = false;
    }
    CQnDOMException error;
    if (started) {
        try {
            SaveDtdFile(m_node, make(m_target));
        } catch (const CQnDOMException& e) {
            error = e;
        } catch (...) {
            error = CQnDOMException(0x1000);
        }
    } else {
        // The sink cannot take reports on this thread: nothing is written.
        error = CQnDOMException(0x1000);
    }
    FinishOutput();
    CWynXmlDocParseEventHandler::SetError(error);
    m_running.store(false, std::memory_order_release);
    if (!started) return;
    try {
        if (error.IsError()) {
            CVovidString description = error.Description();
            sink->OnErrorEnd(error.WCode(), description);
        } else {
            sink->OnSaveEnd();
        }
        sink->OnThreadEnd();
    } catch (...) {
        // A sink that throws cannot end the process from the worker.
    }
}

// ---- the DTD manager's saves

namespace {

void layout(CWynDtdTextWriter& writer, const CDtdTree& tree) {
    writer.SetOptionalWhiteSpace(tree->getSaveOptionalWhiteSpace());
}

}  // namespace

bool CWynDtdManager::SaveFile(const CDtdTree& tree) {
    if (!tree) throw CQnDOMException(0x1104);
    CAdminObject<CWynDtdTextWriter> writer(new CWynDtdTextWriter());
    layout(*writer, tree);
    writer->SaveDtdFiles(tree);
    return true;
}

bool CWynDtdManager::SaveFileAs(const CDtdTree& tree, const CDtdNode& subset,
                                const CVovidString& path) {
    if (!tree) throw CQnDOMException(0x1104);
    CAdminObject<CWynDtdTextWriter> writer(new CWynDtdTextWriter());
    layout(*writer, tree);
    writer->SaveDtdFile(tree, subset, ResolveSystemIdPath(path));
    return true;
}

bool CWynDtdManager::SaveExternalSubset(const CDtdTree& tree, const CVovidString& path) {
    if (!tree) throw CQnDOMException(0x1104);
    CDtdNode subset = tree->getSubset(DTD_SUBSET_EXTERNAL);
    if (!subset) throw CQnDOMException(0x1104);
    return SaveFileAs(tree, subset, path);
}

}  // namespace RAVAZ
