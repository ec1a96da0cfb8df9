// XML text of a document or element (see serializer.h).
//
// The text always reads back as the same tree: "]]>" inside a CDATA section splits the
// section; a comment holding "--" or ending in "-" and processing-instruction data holding
// "?>" cannot be written and fail the save; carriage returns in text and white space other
// than spaces in attribute values are written as character references, since a parse would
// otherwise turn them into line feeds and spaces. A character the output encoding cannot
// hold becomes a character reference in text and attribute values (and leaves a CDATA
// section for the reference); anywhere else it fails the save. A unit that is no XML
// character (a control other than tab, line feed and carriage return, U+FFFE, U+FFFF, a
// surrogate without its other half) has no form a reading would accept, not even a character
// reference: it fails the save with the reading's own code for that place (the document
// type's system id as written, its escapes decoded, included).
#include "serializer.h"

#include <cstdio>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <memory>
#include <unordered_map>

#include "markscan/chartype.h"
#include "markscan/encoders.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdtree.h"

namespace RAVAZ {

namespace {

enum : unsigned short {
    kErrNoEncoder = 0x113E,
    kErrUnencodable = 0x1143,
    kErrComment = 0x140E,
    kErrPI = 0x1428,
    kErrPubidChar = 0x152F,  // the reading's code for a character outside PubidChar
    // The reading's codes for a unit that is no XML character, by place.
    kErrAttributeChar = 0x1404,
    kErrCDataChar = 0x1408,
    kErrTextChar = 0x140A,
    kErrCommentChar = 0x140D,
    kErrPIChar = 0x1429,
    kErrSystemLiteralChar = 0x152A,
};

// The units of the XML character that starts at p[i]: 2 for a surrogate pair, 1 for any other
// character, 0 when the unit starts none.
int charUnits(const char16_t* p, unsigned long i, unsigned long n) {
    const char16_t c = p[i];
    if (c >= 0xD800 && c <= 0xDBFF)
        return i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF ? 2 : 0;
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;
    return CXmlCType::isChar(c) ? 1 : 0;
}

// Fails with code unless every unit of the text belongs to an XML character.
void requireChars(const CVovidString& text, unsigned short code) {
    const char16_t* p = text.getBuffer();
    const unsigned long n = text.length();
    for (unsigned long i = 0; i < n;) {
        const int k = charUnits(p, i, n);
        if (k == 0) throw CQnDOMException(code);
        i += static_cast<unsigned long>(k);
    }
}

}  // namespace

// Tells whether the output encoding holds a character, by encoding it into a sink that
// keeps nothing: every character is probed on its own, and the sink stays usable for the next.
class EncodabilityProbe {
  public:
    explicit EncodabilityProbe(int type) {
        m_encoder.reset(CXmlSwitchableEncoder::createEncoder(type, &m_sink, 64));
        if (m_encoder) m_encoder->setUnencodableHandler(&EncodabilityProbe::refuse, this);
    }
    ~EncodabilityProbe() {
        if (m_encoder) m_encoder->discard();
    }
    bool holds(const char16_t* c, int n) {
        if (!m_encoder) return true;
        unsigned key = n == 2 ? (0x10000u + ((c[0] - 0xD800u) << 10) + (c[1] - 0xDC00u)) : c[0];
        auto it = m_known.find(key);
        if (it != m_known.end()) return it->second;
        m_refused = false;
        try {
            m_encoder->encode(c, 0, n);
            m_encoder->flush();
        } catch (const CQnDOMException&) {
            m_refused = true;
        }
        m_known[key] = !m_refused;
        return !m_refused;
    }

  private:
    static void refuse(void* self, CXmlCharEncoder&, unsigned long) {
        static_cast<EncodabilityProbe*>(self)->m_refused = true;
    }
    XmlDiscardingByteSink m_sink;
    std::unique_ptr<CXmlCharEncoder> m_encoder;
    std::unordered_map<unsigned, bool> m_known;
    bool m_refused = false;
};

namespace {

bool isUnicodeType(int type) {
    return type == 1 || type == 2 || type == 3 || (type >= 7 && type <= 12);
}

void charRef(CWynXmlStreamWriter* w, unsigned long cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&#x%lX;", cp);
    for (const char* p = buf; *p; ++p) w->Write(static_cast<char16_t>(*p));
}

}  // namespace

CWynXmlWriteHandler::CWynXmlWriteHandler(CWynXmlStreamWriter* writer, unsigned flags, bool encodes)
    : m_writer(writer), m_flags(flags), m_encodes(encodes) {}

CWynXmlWriteHandler::~CWynXmlWriteHandler() = default;

void CWynXmlWriteHandler::onUnencodable(void*, CXmlCharEncoder&, unsigned long) {
    throw CQnDOMException(kErrUnencodable);
}

void CWynXmlWriteHandler::raw(const char16_t* text) {
    for (const char16_t* p = text; *p; ++p) m_writer->Write(*p);
}

// Names, comments and processing instructions: every character must be encodable.
void CWynXmlWriteHandler::raw(const char16_t* p, unsigned long n) {
    if (m_probe) {
        for (unsigned long i = 0; i < n; ++i) {
            if (p[i] < 0x80) continue;
            int k = (p[i] >= 0xD800 && p[i] <= 0xDBFF && i + 1 < n) ? 2 : 1;
            if (!m_probe->holds(p + i, k)) throw CQnDOMException(kErrUnencodable);
            i += k - 1;
        }
    }
    m_writer->Write(p, static_cast<unsigned int>(n));
}

void CWynXmlWriteHandler::optionalSpace() {
    if (m_flags & 0xF0) m_writer->Write(u' ');
}

namespace {

// The replacements of the ASCII characters that text (row 0) and attribute values (row 1)
// cannot hold as they stand; null for the others.
struct EscapeTable {
    const char16_t* row[2][128] = {};
    constexpr EscapeTable() {
        for (int r = 0; r < 2; ++r) {
            row[r][u'&'] = u"&amp;";
            row[r][u'<'] = u"&lt;";
            row[r][u'>'] = u"&gt;";
            row[r][u'\r'] = u"&#13;";
        }
        row[1][u'"'] = u"&quot;";
        row[1][u'\t'] = u"&#9;";
        row[1][u'\n'] = u"&#10;";
    }
};
constexpr EscapeTable kEscapes;

// The first unit at or after i that needs a look (an ASCII character that has a
// replacement in the row, a control, a surrogate or U+FFFE and above, or any non-ASCII one
// when nonAscii), or n; eight units at a time where the processor has the vector
// instructions.
unsigned long nextToLookAt(const char16_t* p, unsigned long i, unsigned long n, bool attribute,
                           bool nonAscii) {
#ifdef __SSE2__
    const __m128i amp = _mm_set1_epi16(u'&'), lt = _mm_set1_epi16(u'<'), gt = _mm_set1_epi16(u'>'),
                  cr = _mm_set1_epi16(u'\r'), quot = _mm_set1_epi16(u'"'),
                  tab = _mm_set1_epi16(u'\t'), lf = _mm_set1_epi16(u'\n'),
                  high = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128(),
                  control = _mm_set1_epi16(0x1F),
                  surrogate = _mm_set1_epi16(static_cast<short>(0xD7FF));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, amp), _mm_cmpeq_epi16(v, lt)),
                                   _mm_or_si128(_mm_cmpeq_epi16(v, gt), _mm_cmpeq_epi16(v, cr)));
        if (attribute)
            hit = _mm_or_si128(
                hit, _mm_or_si128(_mm_cmpeq_epi16(v, quot),
                                  _mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_cmpeq_epi16(v, lf))));
        // Units up to 0x1F: saturated subtraction of 0x1F leaves zero.
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(_mm_subs_epu16(v, control), zero));
        int mask = _mm_movemask_epi8(hit);
        if (nonAscii)  // units with a bit above the low seven set
            mask |= ~_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) & 0xFFFF;
        else  // units from 0xD800 up
            mask |= ~_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, surrogate), zero)) & 0xFFFF;
        if (mask)
            return i + (static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask))) >> 1);
    }
#endif
    const char16_t* const* escapes = kEscapes.row[attribute ? 1 : 0];
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80 ? (escapes[c] != nullptr || c < 0x20) : (nonAscii || c >= 0xD800)) return i;
    }
    return n;
}

}  // namespace

void CWynXmlWriteHandler::writeText(const char16_t* p, unsigned long n, bool attribute) {
    const char16_t* const* escapes = kEscapes.row[attribute ? 1 : 0];
    const unsigned short notChar = attribute ? kErrAttributeChar : kErrTextChar;
    const bool nonAscii = m_probe != nullptr;
    unsigned long run = 0;  // start of the characters not yet written
    for (unsigned long i = nextToLookAt(p, 0, n, attribute, nonAscii); i < n;
         i = nextToLookAt(p, i, n, attribute, nonAscii)) {
        const char16_t c = p[i];
        if (c < 0x80 && escapes[c]) {
            if (i > run) m_writer->Write(p + run, static_cast<unsigned int>(i - run));
            raw(escapes[c]);
            run = ++i;
            continue;
        }
        const int k = charUnits(p, i, n);
        if (k == 0) throw CQnDOMException(notChar);
        if (m_probe && c >= 0x80 && !m_probe->holds(p + i, k)) {
            if (i > run) m_writer->Write(p + run, static_cast<unsigned int>(i - run));
            unsigned long cp = k == 2 ? 0x10000u + ((c - 0xD800u) << 10) + (p[i + 1] - 0xDC00u) : c;
            charRef(m_writer, cp);
            run = i + k;
        }
        i += k;
    }
    if (n > run) m_writer->Write(p + run, static_cast<unsigned int>(n - run));
}

CWynXmlStreamWriter::EnumOpenMode SaveOpenMode(unsigned flags) {
    switch (flags & 0xF) {
        case 0:
            return CWynXmlStreamWriter::MODE_LF;
        case 1:
            return CWynXmlStreamWriter::MODE_CR;
        default:
            return CWynXmlStreamWriter::MODE_CRLF;
    }
}

SavedDoctype::SavedDoctype(CWynDocument* doc, CWynElement* root) {
    const CWynDocumentXmlInfo& info = doc->xmlInfo();
    CWynDocumentType* dt = doc->getDoctype().get();
    systemId = dt ? CVovidString(dt->getSystemId()) : info.doctypeSystemId;
    publicId = dt ? CVovidString(dt->getPublicId()) : info.doctypePublicId;
    internal = info.hasInternalSubset || (dt && dt->getHasInternalSubset());
    name = dt ? dt->getNodeName() : root->getNodeName();
}

void CWynXmlWriteHandler::doctype(const CVovidString& name, const CVovidString& systemId,
                                  const CVovidString& publicId, bool internal,
                                  const CWynDtdLookup* dtd) {
    if (systemId.isEmpty() && publicId.isEmpty() && !internal) return;
    // A public id that no public-id literal can hold fails the save as the reading would fail
    // on it, before anything of the declaration is written.
    if (!systemId.isEmpty())
        for (unsigned long i = 0; i < publicId.length(); ++i)
            if (!CXmlCType::isPubidChar(publicId.getBuffer()[i])) throw CQnDOMException(kErrPubidChar);
    raw(u"<!DOCTYPE ");
    raw(name);
    if (!systemId.isEmpty()) {
        m_writer->Write(u' ');
        if (!publicId.isEmpty()) {
            raw(u"PUBLIC \"");
            raw(publicId);
            raw(u"\"");
        } else {
            raw(u"SYSTEM");
        }
        m_writer->Write(u' ');
        CVovidString shown = systemId;
        try {
            shown = CXmlUtility::fromEscapedUri(systemId);
        } catch (const CQnDOMException&) {
        }
        requireChars(shown, kErrSystemLiteralChar);
        // The quote is chosen on the text written: apostrophes around a text with a double
        // quote; a text with both keeps its double quotes escaped ("%22"), which reads back
        // as the same system id.
        const bool dq = shown.find(u'"') >= 0, sq = shown.find(u'\'') >= 0;
        const char16_t q = dq && !sq ? u'\'' : u'"';
        m_writer->Write(q);
        if (dq && sq) {
            const char16_t* p = shown.getBuffer();
            unsigned long from = 0;
            for (unsigned long i = 0; i < shown.length(); ++i) {
                if (p[i] != u'"') continue;
                raw(p + from, i - from);
                raw(u"%22");
                from = i + 1;
            }
            raw(p + from, shown.length() - from);
        } else {
            raw(shown);
        }
        m_writer->Write(q);
    }
    if (internal) {
        optionalSpace();
        raw(u"[\n");
        if (dtd) {
            // The internal subset of the document's DTD tree, with the optional blanks of
            // the save's layout; a DTD without a tree gives its own text.
            CDtdTree tree(dtd->getEditableTree());
            CDtdNode subset = tree ? tree->getSubset(DTD_SUBSET_INTERNAL) : CDtdNode();
            if (subset) {
                CWynDtdTextWriter text;
                text.SetOptionalWhiteSpace((m_flags & 0xF0) ? 1 : 0);
                raw(text.GetDtdText(subset));
            } else {
                raw(dtd->internalSubsetText());
            }
        }
        raw(u"]");
        optionalSpace();
    }
    raw(u">\n");
}

void CWynXmlWriteHandler::startTag(const char16_t* name, unsigned long length) {
    m_writer->Write(u'<');
    raw(name, length);
}

void CWynXmlWriteHandler::attribute(const char16_t* name, unsigned long nameLength,
                                    const char16_t* value, unsigned long valueLength) {
    m_writer->Write(u' ');
    raw(name, nameLength);
    optionalSpace();
    m_writer->Write(u'=');
    optionalSpace();
    m_writer->Write(u'"');
    writeText(value, valueLength, true);
    m_writer->Write(u'"');
}

void CWynXmlWriteHandler::closeStartTag(bool empty) {
    optionalSpace();
    if (empty)
        raw(u"/>");
    else
        m_writer->Write(u'>');
}

void CWynXmlWriteHandler::endTag(const char16_t* name, unsigned long length) {
    raw(u"</");
    raw(name, length);
    optionalSpace();
    m_writer->Write(u'>');
}

void CWynXmlWriteHandler::cdata(const CVovidString& d) {
    const char16_t* p = d.getBuffer();
    unsigned long n = d.length();
    raw(u"<![CDATA[");
    for (unsigned long i = 0; i < n; ++i) {
        if (p[i] == u']' && i + 2 < n && p[i + 1] == u']' && p[i + 2] == u'>') {
            raw(u"]]]]><![CDATA[>");
            i += 2;
            continue;
        }
        const int k = charUnits(p, i, n);
        if (k == 0) throw CQnDOMException(kErrCDataChar);
        if (p[i] >= 0x80 && m_probe && !m_probe->holds(p + i, k)) {
            raw(u"]]>");
            charRef(m_writer,
                    k == 2 ? 0x10000u + ((p[i] - 0xD800u) << 10) + (p[i + 1] - 0xDC00u) : p[i]);
            raw(u"<![CDATA[");
        } else {
            m_writer->Write(p + i, static_cast<unsigned int>(k));
        }
        i += k - 1;
    }
    raw(u"]]>");
}

void CWynXmlWriteHandler::entityReference(const CVovidString& name) {
    m_writer->Write(u'&');
    raw(name);
    m_writer->Write(u';');
}

void CWynXmlWriteHandler::processingInstruction(const CVovidString& target,
                                                const CVovidString& data, bool topLevel) {
    if (data.find(u"?>") >= 0) throw CQnDOMException(kErrPI);
    requireChars(data, kErrPIChar);
    raw(u"<?");
    raw(target);
    if (!data.isEmpty()) {
        m_writer->Write(u' ');
        raw(data);
    }
    raw(u"?>");
    if (topLevel) m_writer->Write(u'\n');
}

void CWynXmlWriteHandler::comment(const CVovidString& d, bool topLevel) {
    if (d.find(u"--") >= 0 || (d.length() && d[d.length() - 1] == u'-'))
        throw CQnDOMException(kErrComment);
    requireChars(d, kErrCommentChar);
    raw(u"<!--");
    raw(d);
    raw(u"-->");
    if (topLevel) m_writer->Write(u'\n');
}

void CWynXmlWriteHandler::open(int type) {
    m_writer->Open();
    m_opened = true;
    if (!m_encodes) return;
    try {
        m_writer->setEncoding(CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type)));
    } catch (const CQnDOMException& e) {
        throw CQnDOMException(e.WCode() == 0x1143 ? static_cast<unsigned short>(kErrNoEncoder)
                                                  : e.WCode());
    }
    if (!isUnicodeType(type)) m_probe = std::make_unique<EncodabilityProbe>(type);
}

void CWynXmlWriteHandler::xmlDecl(const CVovidString& version, const CVovidString& encodingName,
                                  int standalone) {
    if (version.isEmpty()) return;
    raw(u"<?xml version");
    optionalSpace();
    m_writer->Write(u'=');
    optionalSpace();
    m_writer->Write(u'"');
    raw(version);
    m_writer->Write(u'"');
    if (!encodingName.isEmpty()) {
        raw(u" encoding");
        optionalSpace();
        m_writer->Write(u'=');
        optionalSpace();
        m_writer->Write(u'"');
        raw(encodingName);
        m_writer->Write(u'"');
    }
    if (standalone) {
        raw(u" standalone");
        optionalSpace();
        m_writer->Write(u'=');
        optionalSpace();
        raw(standalone == 1 ? u"\"yes\"" : u"\"no\"");
    }
    optionalSpace();
    raw(u"?>\n");
}

void CWynXmlWriteHandler::finish() {
    m_writer->Write(u'\n');
    m_writer->Close();
    m_opened = false;
    m_probe.reset();
}

void CWynXmlWriteHandler::abandon() {
    m_probe.reset();
    if (!m_opened) return;
    m_opened = false;
    try {
        m_writer->Abort();
    } catch (...) {
    }
}

}  // namespace RAVAZ
