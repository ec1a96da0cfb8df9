// Parser driver: construction, Parse, character fetch, input layers, text spans, errors.
#include <new>

#include "charclass_tables.h"
#include "markscan/chartype.h"
#include "markscan/parser.h"
#include "parser_inl.h"

namespace RAVAZ {

namespace {

constexpr int kBufferUnits = 0x40000;
// The input buffer starts small and doubles while reads fill it, up to
// kBufferUnits: a parser of a short replacement text stays cheap.
constexpr int kFirstBufferUnits = 0x1000;

const char16_t kLineFeed[1] = {u'\n'};
const char16_t kCarriageReturn[1] = {u'\r'};

// Units an expansion costs besides its text: a reference to an empty or
// tiny text still takes a parser or an input layer, so a cascade of them is
// bounded by the same budget.
constexpr long long kExpansionCost = 20;

// The parser of this thread that is parsing, if any: a parser started from
// inside one of its events belongs to its document.
thread_local CWynDocParserBaseImpl* t_parsing = nullptr;

}  // namespace

// For the time of one Parse: joins the document of the parser that is
// parsing on this thread (any entity but a document) or starts a budget of
// its own; leaves the document's counters as it found them.
class CWynDocParserBaseImpl::ParseScope {
  public:
    explicit ParseScope(CWynDocParserBaseImpl& p) : m_p(p), m_outer(t_parsing) {
        if (m_outer && p.m_entityType != kDocument) {
            p.m_budget = m_outer->m_budget;
            p.m_limits = m_outer->m_limits;
            p.m_expands = p.m_entityType != kExternalSubset && p.m_entityType != kExternalSubset2;
            p.m_ownInput = p.m_entityType != kInternalGE && p.m_entityType != kInternalPE;
        } else {
            p.m_ownBudget = Budget();
            p.m_budget = &p.m_ownBudget;
            p.m_expands = false;
            p.m_ownInput = true;
        }
        m_nesting = p.m_budget->nesting;
        m_elementDepth = p.m_budget->elementDepth;
        t_parsing = &p;
    }
    ~ParseScope() {
        // The memory of the parse's strings may end with the parse.
        m_p.m_lastEntityName.Clear();
        m_p.m_budget->nesting = m_nesting;
        m_p.m_budget->elementDepth = m_elementDepth;
        m_p.m_budget = &m_p.m_ownBudget;
        t_parsing = m_outer;
    }
    ParseScope(const ParseScope&) = delete;
    ParseScope& operator=(const ParseScope&) = delete;

  private:
    CWynDocParserBaseImpl& m_p;
    CWynDocParserBaseImpl* m_outer;
    int m_nesting = 0;
    int m_elementDepth = 0;
};

struct CWynDocParserBaseImpl::Layer {
    CAdminObject<CWynXmlStreamReader> reader;
    char16_t* buf;
    int capacity, pos, end, top, tail, line, column, prevColumn;
    bool normalize;
    Layer* next;
    bool spaceAfter;  // a space is read after the text, once the outer input is back
};

CWynDocParserBaseImpl::CWynDocParserBaseImpl(CAdminObject<CWynXmlStreamReader>& reader,
                                             CXmlDocParseEventHandler& handler, int entityType)
    : m_handler(handler.getBase()),
      m_handlerHandle(handler),
      m_entityType(entityType),
      m_reader(reader) {
    switch (entityType) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 10:
            break;
        default:
            throw CQnDOMException(0x1400);
    }
    m_mem = m_handler->getAllocInfo();
    m_work = m_mem && m_mem->workBasis ? m_mem->workBasis : g_pMemMngMalloc;
    m_work->AddRef();
    auto take = [this](Growable& g, int units) {
        g.data = static_cast<char16_t*>(m_work->Alloc(units * sizeof(char16_t)));
        if (!g.data) throw CQnDOMException(0x1102);
        g.capacity = units;
    };
    try {
        take(m_acc, 1024);
        take(m_ent, 256);
        take(m_names, 512);
        m_nameStarts = static_cast<int*>(m_work->Alloc(64 * sizeof(int)));
        if (!m_nameStarts) throw CQnDOMException(0x1102);
        m_nameStartsCapacity = 64;
        m_bufCapacity = kFirstBufferUnits + 1;
        m_buf = static_cast<char16_t*>(m_work->Alloc((m_bufCapacity + 1) * sizeof(char16_t)));
        if (!m_buf) throw CQnDOMException(0x1102);
    } catch (...) {
        m_work->Free(m_acc.data);
        m_work->Free(m_ent.data);
        m_work->Free(m_names.data);
        m_work->Free(m_nameStarts);
        m_work->Release();
        throw;
    }
    m_pos = -1;
    m_end = 0;
}

CWynDocParserBaseImpl::~CWynDocParserBaseImpl() {
    m_budget = &m_ownBudget;
    while (popLayer()) {
    }
    m_work->Free(m_buf);
    m_work->Free(m_acc.data);
    m_work->Free(m_ent.data);
    m_work->Free(m_names.data);
    m_work->Free(m_nameStarts);
    m_work->Release();
}

void CWynDocParserBaseImpl::grow(Growable& g) {
    if (g.capacity > (1 << 29)) throw CQnDOMException(0x1102);
    int capacity = g.capacity * 2;
    auto* p = static_cast<char16_t*>(m_work->Realloc(g.data, capacity * sizeof(char16_t)));
    if (!p) throw CQnDOMException(0x1102);
    g.data = p;
    g.capacity = capacity;
}

// ---------------------------------------------------------------- Parse

void CWynDocParserBaseImpl::Parse() {
    // A parse consumes its reader and drops its handler: a second call has neither to work on
    // and is refused as a call on a reader that is no longer open.
    if (!m_reader || !m_handlerHandle.getBase()) throw CQnDOMException(0x114B);
    ParseScope scope(*this);
    try {
        m_reader->Open();
    } catch (const CQnDOMException& e) {
        m_handler->OnError(e);
        m_handlerHandle = CXmlDocParseEventHandler();
        return;
    }
    m_line = 1;
    m_column = 0;
    m_normalize = !(m_entityType == kInternalGE || m_entityType == kInternalPE);
    try {
        CVovidString media;
        if (m_reader->isContentTypeSupported()) media = m_reader->getMediaType();
        if (!media.isEmpty())
            m_handler->OnDetectContentType(media);
        else
            m_handler->OnDetectEncoding(m_reader->getEncoding().getType());
        if (m_expands) {
            // This parser reads a replacement text inside the document.
            if (m_budget->nesting >= m_limits.maxEntityDepth) limitReached(kXmlErrEntityDepth);
            ++m_budget->nesting;
            chargeExpansion(kExpansionCost);
        }
        switch (m_entityType) {
            case kDocument: {
                int c = prolog();
                if (!CXmlCType::isNameStartChar(c)) arbThrow(0x1436, c);
                fixEncoding();
                element(c);
                EpilogMisc();
                break;
            }
            case kExternalParsedEntity:
                extParsedEnt();
                break;
            case kInternalGE:
                content();
                break;
            case kInternalPE: {
                int c = extSubsetDecl();
                if (c != END) arbThrow(0x1503, c);
                break;
            }
            case kExternalSubset:
            case kExternalSubset2:
                extSubset();
                break;
            case kExternalLiteral:
                extLiteral();
                break;
        }
    } catch (const StopParseException&) {
        m_success = false;
    } catch (const CQnDOMException& e) {
        m_success = false;
        m_handler->OnError(e);
    } catch (const std::bad_alloc&) {
        m_success = false;
        m_handler->OnError(CQnDOMException(0x1102));
    } catch (...) {
        m_handlerHandle = CXmlDocParseEventHandler();
        throw;
    }
    while (popLayer()) {
    }
    if (m_reader) {
        try {
            m_reader->Close();
        } catch (...) {
        }
        m_reader.reset();
    }
    if (m_entityType == kDocument) {
        if (m_stop.load()) m_success = false;
        m_top = m_tail = m_pos;
        m_acc.length = 0;
        locateLast(m_topLine, m_topColumn);
        m_tailLine = m_topLine;
        m_tailColumn = m_topColumn;
        m_handler->OnEndDocument(m_success ? 1 : 0);
    }
    m_handlerHandle = CXmlDocParseEventHandler();
}

// ---------------------------------------------------------------- input

int CWynDocParserBaseImpl::fill(int keep) {
    m_handler->Flush();
    if (!m_layers && m_end >= m_bufCapacity - 1 && m_bufCapacity < kBufferUnits + 1) {
        // The last read filled the buffer: read more at once from now on.
        int capacity =
            m_bufCapacity - 1 < kBufferUnits / 2 ? 2 * (m_bufCapacity - 1) + 1 : kBufferUnits + 1;
        auto* p = static_cast<char16_t*>(m_work->Realloc(m_buf, (capacity + 1) * sizeof(char16_t)));
        if (!p) throw CQnDOMException(0x1102);
        m_buf = p;
        m_bufCapacity = capacity;
    }
    m_end = keep;
    m_pos = keep - 1;
    int room = m_bufCapacity - 1 - keep;
    int n = m_reader->read(m_buf, keep, room);
    if (n < 0) {
        try {
            m_reader->Close();
        } catch (...) {
            m_reader.reset();
            throw;
        }
        m_reader.reset();
        return -1;
    }
    if (n == 0) return -1;
    // An input layer was counted whole when it was pushed. What is read from
    // outside (the document, its external subset and external entities) is
    // the document's own text, against which expansion is measured; what a
    // nested parser reads, external or not, is expanded text as well.
    if (!m_layers) {
        if (m_ownInput) m_budget->documentUnits += n;
        if (m_expands) chargeExpansion(n);
    }
    m_end += n;
    if (m_buf[m_end - 1] >= 0xD800 && m_buf[m_end - 1] <= 0xDBFF) {
        int k = m_reader->read(m_buf, m_end, 1);
        if (k <= 0) {
            checkStop();
            throw CQnDOMException(0x1448);
        }
        m_end += 1;
        ++n;
    }
    m_tail = -1;
    return n;
}

int CWynDocParserBaseImpl::refillPlain() {
    if (!m_reader || fill(0) < 0) {
        m_pos = m_end;
        return 0;
    }
    m_pos = 0;
    return 1;
}

// With a CR at m_pos: steps onto the LF that follows it, if any, across a refill (which
// keeps the CR, as LF, at the start of the buffer).
void CWynDocParserBaseImpl::skipLfAfterCr() {
    if (m_pos + 1 < m_end) {
        if (m_buf[m_pos + 1] == u'\n') ++m_pos;
    } else if (m_reader) {
        m_buf[0] = u'\n';
        if (fill(1) >= 0 && m_end > 1 && m_buf[1] == u'\n')
            m_pos = 1;
        else
            m_pos = 0;
    }
}

// Counts a line end at m_pos; with normalisation a CR (and the LF after it) reads as LF.
int CWynDocParserBaseImpl::lineEnd(int c) {
    m_prevColumn = m_column;
    ++m_line;
    m_column = 0;
    if (c == '\n' || !m_normalize) return c;
    m_buf[m_pos] = u'\n';
    skipLfAfterCr();
    return '\n';
}

int CWynDocParserBaseImpl::getcPE() {
    return getcLayers(false);
}
int CWynDocParserBaseImpl::getcDtdAttVal() {
    return getcLayers(true);
}

int CWynDocParserBaseImpl::getcLayers(bool attValue) {
    for (;;) {
        if (++m_pos < m_end) break;
        if (m_reader && fill(0) >= 0) {
            m_pos = 0;
            break;
        }
        m_pos = m_end;
        if (!m_layers) return END;
        if (attValue) sendDefaultChunk(valueAlloc());
        bool spaceAfter = m_layers->spaceAfter;
        popLayer();
        checkStop();
        m_handler->OnEndReferenceLiteral();
        // The space that closes a padded replacement text belongs to neither input: it
        // is read after the text has ended, and the next read goes on behind the reference.
        if (spaceAfter) return ' ';
    }
    int c = m_buf[m_pos];
    ++m_column;
    if (c == '\n' || c == '\r') return lineEnd(c);
    return c;
}

void CWynDocParserBaseImpl::pushLayer(CAdminObject<CWynXmlStreamReader>& reader, int sizeHint,
                                      bool spaceAfter) {
    if (m_budget->nesting >= m_limits.maxEntityDepth) limitReached(kXmlErrEntityDepth);
    chargeExpansion(kExpansionCost + sizeHint);
    int capacity = sizeHint < kBufferUnits ? sizeHint + 2 : kBufferUnits + 1;
    auto* buf = static_cast<char16_t*>(m_work->Alloc((capacity + 1) * sizeof(char16_t)));
    if (!buf) throw CQnDOMException(0x1102);
    Layer* layer = new (std::nothrow)
        Layer{m_reader, m_buf,    m_bufCapacity, m_pos,       m_end,    m_top,     m_tail,
              m_line,   m_column, m_prevColumn,  m_normalize, m_layers, spaceAfter};
    if (!layer) {
        m_work->Free(buf);
        throw CQnDOMException(0x1102);
    }
    m_layers = layer;
    ++m_layerDepth;
    ++m_budget->nesting;
    m_reader = reader;
    m_buf = buf;
    m_bufCapacity = capacity;
    m_pos = -1;
    m_end = 0;
    m_top = 0;
    m_tail = -1;
    m_line = 1;
    m_column = 0;
    m_prevColumn = 0;
    m_normalize = false;
}

bool CWynDocParserBaseImpl::popLayer() {
    Layer* layer = m_layers;
    if (!layer) return false;
    if (m_reader) {
        try {
            m_reader->Close();
        } catch (...) {
        }
    }
    m_reader = layer->reader;
    m_work->Free(m_buf);
    m_buf = layer->buf;
    m_bufCapacity = layer->capacity;
    m_pos = layer->pos;
    m_end = layer->end;
    m_top = layer->top;
    m_tail = layer->tail;
    m_line = layer->line;
    m_column = layer->column;
    m_prevColumn = layer->prevColumn;
    m_normalize = layer->normalize;
    m_layers = layer->next;
    --m_layerDepth;
    --m_budget->nesting;
    delete layer;
    return true;
}

void CWynDocParserBaseImpl::chargeExpansion(long long units) {
    Budget& b = *m_budget;
    b.expanded = units < m_limits.maxExpandedUnits - b.expanded ? b.expanded + units
                                                                : m_limits.maxExpandedUnits + 1;
    if (b.expanded > m_limits.maxExpandedUnits) limitReached(kXmlErrExpansionSize);
    if (b.expanded > m_limits.expansionAllowance &&
        (m_limits.maxAmplification <= 0 ||
         b.expanded / m_limits.maxAmplification > b.documentUnits))
        limitReached(kXmlErrExpansionSize);
}

void CWynDocParserBaseImpl::setEncoding(const CVovidString& name) {
    if (m_reader) m_reader->setEncoding(CXmlEncoding(name, CXmlEncoding::XML_BO_DEFAULT));
}

void CWynDocParserBaseImpl::fixEncoding() {
    if (m_reader) m_reader->fixEncoding();
}

// ---------------------------------------------------------------- locations and errors

int CWynDocParserBaseImpl::getLine() const {
    return lastLine(m_line, m_column);
}

int CWynDocParserBaseImpl::getColumn() const {
    return lastColumn(m_column, m_prevColumn);
}

void CWynDocParserBaseImpl::setTopLocation() {
    m_top = m_pos;
    m_acc.length = 0;
    locateLast(m_topLine, m_topColumn);
}

// Reports the text that runs up to the unit at m_pos; top and tail move to that unit.
void CWynDocParserBaseImpl::endTextAtLast(bool attribute) {
    reportSpan(m_top, m_pos - 1, attribute);
    setTopAtLast();
    setTailAtLast();
}

void CWynDocParserBaseImpl::setTopAtPrevious() {
    setTailAtPrevious();
    m_top = m_tail;
    m_topLine = m_tailLine;
    m_topColumn = m_tailColumn;
}

// The tail on the unit before the one read last (the line end before it counted).
void CWynDocParserBaseImpl::setTailAtPrevious() {
    m_tail = m_pos - 1;
    m_tailLine = m_line;
    m_tailColumn = m_column - 1;
    if (m_tailColumn < 1) {
        m_tailLine = m_line - 1;
        m_tailColumn = m_prevColumn + m_column - 1;
    }
}

void CWynDocParserBaseImpl::arbThrow(unsigned short code, int c) {
    if (c == END) throw CQnDOMException(0x1448);
    checkStop();
    throw CQnDOMException(code);
}

void CWynDocParserBaseImpl::throwStopParse(int) {
    throw StopParseException();
}

void CWynDocParserBaseImpl::unexpectedEof() {
    checkStop();
    throw CQnDOMException(0x1448);
}

void CWynDocParserBaseImpl::limitReached(unsigned short code) {
    checkStop();
    throw CQnDOMException(code);
}

IMemString* CWynDocParserBaseImpl::nameAlloc() const {
    return m_mem && m_mem->nameAlloc ? m_mem->nameAlloc : g_pETC_MemMngMalloc;
}

IMemString* CWynDocParserBaseImpl::valueAlloc() const {
    return m_mem && m_mem->valueAlloc ? m_mem->valueAlloc : g_pETC_MemMngMalloc;
}

CVovidString CWynDocParserBaseImpl::accString(IMemString* alloc) const {
    if (m_acc.length == 0) return CVovidString(alloc, char16_t(0));
    return CVovidString(alloc, m_acc.data, static_cast<unsigned long>(m_acc.length));
}

bool CWynDocParserBaseImpl::accEquals(const char16_t* keyword) const {
    int i = 0;
    for (; keyword[i]; ++i)
        if (i >= m_acc.length || m_acc.data[i] != keyword[i]) return false;
    return i == m_acc.length;
}

// ---------------------------------------------------------------- text spans

void CWynDocParserBaseImpl::reportSpan(int from, int to, bool attribute) {
    if (from > to) return;
    // A span lies on one line and ends at or before the unit read last.
    int line = m_line, column = m_column;
    if (column == 0) {
        line = m_line - 1;
        column = m_prevColumn;
    }
    m_topLine = m_tailLine = line;
    m_topColumn = column - (m_pos - from);
    m_tailColumn = column - (m_pos - to);
    m_top = from;
    m_tail = to;
    checkStop();
    if (attribute)
        m_handler->OnFindAttributeValue(m_buf + from, to - from + 1);
    else
        m_handler->OnFindText(m_buf + from, to - from + 1);
}

// Reads the first unit of a span; a line end there is reported at once as a span of its own.
int CWynDocParserBaseImpl::startRead(bool) {
    int c = getc();
    if (c == '\n' || c == '\r') {
        locateLast(m_topLine, m_topColumn);
        m_tailLine = m_topLine;
        m_tailColumn = m_topColumn;
        checkStop();
        m_handler->OnFindText(c == '\n' ? kLineFeed : kCarriageReturn, 1);
        m_top = m_pos + 1;
        return c;
    }
    m_top = m_pos;
    if (c != END) locateLast(m_topLine, m_topColumn);
    return c;
}

// The unit at m_pos is a line end that ends the pending span: report the span with it.
int CWynDocParserBaseImpl::afterLineEnd(int c, bool) {
    m_prevColumn = m_column;
    ++m_line;
    m_column = 0;
    if (c == '\r' && m_normalize) m_buf[m_pos] = u'\n';
    reportSpan(m_top, m_pos, false);
    if (c == '\r' && m_normalize) {
        c = '\n';
        skipLfAfterCr();
    }
    m_top = m_pos + 1;
    return c;
}

// One unit further inside a span: reports the span at line ends and before a refill.
int CWynDocParserBaseImpl::advanceSpan() {
    if (++m_pos >= m_end) {
        m_pos = m_end - 1;
        if (m_top <= m_pos) reportSpan(m_top, m_pos, false);
        if (!m_reader) {
            m_handler->Flush();
            m_pos = m_top = m_end;
            return END;
        }
        if (fill(0) < 0) {
            m_pos = m_top = m_end;
            return END;
        }
        m_pos = 0;
        m_top = 0;
    }
    int c = m_buf[m_pos];
    ++m_column;
    if (c == '\n' || c == '\r') return afterLineEnd(c, false);
    return c;
}

// Runs over character data from the unit after m_pos; returns the first unit that is not
// a content character (m_pos on it). Inside an attribute value "]" is text and the
// delimiter ends the run.
template <bool InValue>
int CWynDocParserBaseImpl::scanRun(int delimiter) {
    const bool* ascii = InValue ? kAsciiUnits.value : kAsciiUnits.text;
    auto continues = [ascii, delimiter](unsigned u) {
        if (InValue && u == static_cast<unsigned>(delimiter)) return false;
        return u < 128 ? ascii[u] : (chartab::flagsOf(u) & chartab::kContent) != 0;
    };
    for (;;) {
        const char16_t* b = m_buf;
        int p = m_pos + 1;
        const int e = m_end;
        const int start = p;
        while (p < e && continues(b[p])) ++p;
        m_column += p - start;
        if (p < e) {
            m_pos = p;
            int c = b[p];
            ++m_column;
            if (c == '\n' || c == '\r') {
                afterLineEnd(c, InValue);
                continue;
            }
            return c;
        }
        m_pos = e - 1;
        int c = advanceSpan();
        if (c == END) return END;
        if (c == '\n' || c == '\r') continue;
        if (!continues(static_cast<unsigned>(c))) return c;
    }
}

int CWynDocParserBaseImpl::scanContent() {
    return scanRun<false>(0);
}

int CWynDocParserBaseImpl::scanAttValue(int delimiter) {
    return scanRun<true>(delimiter);
}

// A run of white space from the unit at m_pos, reported in spans; returns the unit after it.
int CWynDocParserBaseImpl::whiteSpaceRun(int c) {
    do {
        c = advanceSpan();
    } while (CXmlCType::isSpace(c));
    if (c != END) {
        reportSpan(m_top, m_pos - 1, false);
        m_top = m_pos;
        locateLast(m_topLine, m_topColumn);
    }
    return c;
}

}  // namespace RAVAZ
