// DTD output: DTD text and DTD files (see xmltree/dtdtree.h).
#include <atomic>

#include "markscan/admin.h"
#include "markscan/writers.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

CVovidString make(const U16& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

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

CWynDtdTextWriter::CWynDtdTextWriter() : m_formatter(new Formatter) {}

CWynDtdTextWriter::~CWynDtdTextWriter() = default;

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
    m_fileLineEnd = end;
}

void CWynDtdTextWriter::Abort() {
    m_formatter->abort.store(true, std::memory_order_relaxed);
}

void CWynDtdTextWriter::SaveDtdFile(const CDtdNode& subset, const CVovidString& target) {
    if (!subset) throw CQnDOMException(0x1103);
    if (subset->getNodeType() != DTD_SUBSET) throw CQnDOMException(0x1104);
    // The text is composed with the file's line ends; the writer puts them out as they are.
    struct LineEnd {
        Formatter& f;
        U16 saved;
        LineEnd(Formatter& formatter, const U16& end) : f(formatter) {
            U16 probe;
            f.appendLineEnd(probe);
            saved = probe;
            f.setLineEnd(end);
        }
        ~LineEnd() { f.setLineEnd(saved); }
    } lineEnd(*m_formatter, m_fileLineEnd);
    U16 text;
    m_formatter->WriteDtdNode(subset, text);
    U16 uri;
    {
        CVovidString resolved = ResolveSystemIdPath(target);
        uri.assign(resolved.getBuffer(), resolved.length());
    }
    CXmlEncoding encoding = subset->notation().empty() ? CXmlEncoding(CXmlEncoding::XML_ENC_UTF8)
                                                       : CXmlEncoding(make(subset->notation()));
    CWynXmlStreamWriter* raw;
    if (startsWithScheme(uri, u"file:"))
        raw = new CWynXmlFileWriter(make(uri), CWynXmlStreamWriter::MODE_LF, &encoding);
    else if (startsWithScheme(uri, u"http:") || startsWithScheme(uri, u"ftp:"))
        raw = new CWynXmlHttpWriter(make(uri), CWynXmlStreamWriter::MODE_LF, &encoding, make(U16()),
                                    make(U16()), make(U16()));
    else
        throw CQnDOMException(0x114D);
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

void CWynDtdTextWriter::SaveDtdFiles(const CDtdTree& tree) {
    if (!tree) throw CQnDOMException(0x1104);
    for (int i = 0; i < tree->getChildCount(); ++i) {
        CDtdNode subset(tree->child(i));
        if (subset->code() == DTD_SUBSET_LEADING || subset->systemId().empty()) continue;
        SaveDtdFile(subset, make(subset->systemId()));
    }
}

}  // namespace RAVAZ
