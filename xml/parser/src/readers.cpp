// Character readers over files, byte sources and strings.
#include "markscan/readers.h"

namespace RAVAZ {

// Reads characters for the parser from a file, a byte source, a reference-counted stream or a
// string in memory. The byte readers share one path: Open sets m_source, openDecoder puts a fixed
// or a detecting decoder over it, read pulls units through m_decoder, and Close drops both. While
// detection runs, m_detecting and m_decoder point to the same object, until setEncoding or
// fixEncoding puts a settled decoder in its place. The string reader needs no decoder and copies
// units straight from its text.
CWynXmlStreamReaderPartial::~CWynXmlStreamReaderPartial() {
    try {
        // Errors stop here because an exception leaving a destructor would end the program.
        CWynXmlStreamReaderPartial::Close();
    } catch (...) {
    }
}

void CWynXmlStreamReaderPartial::setBufferSize(int size) {
    // The decoder is built with this size during Open, so a change is ignored once a source is
    // set.
    if (!m_source) m_bufferSize = size;
}

int CWynXmlStreamReaderPartial::read(char16_t* buffer, int offset, int count) {
    if (!m_decoder) throw CQnDOMException(0x114B);
    return m_decoder->decode(buffer, offset, count);
}

// Weighs a declaration against the current encoding: UTF16LE accepts a declared UTF16LE or
// UTF16BE, UTF16BE accepts only itself, and the rest accept anything. The stricter rule after a
// UTF-8 mark is in setEncoding.
bool CWynXmlStreamReaderPartial::isAcceptableEncoding(const CXmlEncoding& declared) const {
    switch (m_encoding.getType()) {
        case CXmlEncoding::XML_ENC_UNKNOWN:
        case CXmlEncoding::XML_ENC_UTF8:
            return true;
        case CXmlEncoding::XML_ENC_UTF16BE:
            return declared.getType() == CXmlEncoding::XML_ENC_UTF16BE;
        case CXmlEncoding::XML_ENC_UTF16LE:
            return declared.getType() == CXmlEncoding::XML_ENC_UTF16BE ||
                   declared.getType() == CXmlEncoding::XML_ENC_UTF16LE;
        default:
            return true;
    }
}

// The effect depends on the state. During detection the declaration is checked and the decoder
// switched; before Open it is stored for openDecoder; with a settled decoder it is ignored. The
// return value is the encoding in force, which may differ from the declared one.
const CXmlEncoding& CWynXmlStreamReaderPartial::setEncoding(const CXmlEncoding& declared) {
    if (m_detecting) {
        // After a UTF-8 byte-order mark only UTF-8 may be declared.
        if (!isAcceptableEncoding(declared) ||
            (m_detecting->signature() == CXmlEncoding::XML_ENC_UTF8 &&
             declared.getType() != CXmlEncoding::XML_ENC_UTF8))
            throw CQnDOMException(0x1143);
        // The successor is taken before the detector is deleted. m_decoder still points to the
        // detector at that moment, so it must be replaced too.
        CXmlCharDecoder* next = m_detecting->switchTo(declared.getType());
        delete m_detecting;
        m_detecting = nullptr;
        m_decoder = next;
        m_encoding = next->getEncoding();
    } else if (!m_decoder) {
        m_encoding = declared;
    }
    return m_encoding;
}

// Ends detection without a declaration by keeping the decoder the detector hands over. Later calls
// only return the encoding.
const CXmlEncoding& CWynXmlStreamReaderPartial::fixEncoding() {
    if (m_detecting) {
        CXmlCharDecoder* next = m_detecting->takeDecoder();
        delete m_detecting;
        m_detecting = nullptr;
        m_decoder = next;
        m_encoding = next->getEncoding();
    }
    return m_encoding;
}

// Can be called repeatedly, since each pointer is cleared as its object goes. The decoder goes
// before the source it was built over.
void CWynXmlStreamReaderPartial::Close() {
    if (m_decoder) {
        m_decoder->detach();
        delete m_decoder;
        m_decoder = nullptr;
        m_detecting = nullptr;
    }
    if (m_source) {
        XmlByteSource* s = m_source;
        // Cleared before close so that, if close throws, a later Close or the destructor does not
        // touch the deleted source.
        m_source = nullptr;
        try {
            s->close();
        } catch (...) {
            delete s;
            throw;
        }
        delete s;
    }
}

void CWynXmlStreamReaderPartial::openDecoder() {
    int type = m_encoding.getType();
    if (type == CXmlEncoding::XML_ENC_UNKNOWN) {
        auto* d = new CXmlDetectingDecoder(m_source, m_bufferSize);
        // One object under two pointers: m_decoder is the one deleted, m_detecting only marks that
        // detection is still open.
        m_decoder = m_detecting = d;
        m_encoding = d->getEncoding();
        return;
    }
    CXmlCharDecoder* d = createDecoder(type, m_source, m_bufferSize);
    if (!d) throw CQnDOMException(0x1150);
    m_decoder = d;
}

// Undoes a failed Open: the decoder and the byte source go, the source closed first
// (its errors ignored) when closeSource is set.
void CWynXmlStreamReaderPartial::abandonOpen(bool closeSource) {
    // Deletes through m_decoder alone, as m_detecting can only be the same object. Both may be
    // null when the source itself could not be created.
    delete m_decoder;
    m_decoder = m_detecting = nullptr;
    if (!m_source) return;
    if (closeSource) {
        try {
            m_source->close();
        } catch (...) {
        }
    }
    delete m_source;
    m_source = nullptr;
}

// ---- file reader ----

CWynXmlFileReader::CWynXmlFileReader(const CVovidString& path, const CXmlEncoding* encoding)
    : CWynXmlStreamReaderPartial(path) {
    if (path.isEmpty()) throw CQnDOMException(0x1142);
    if (encoding) m_encoding = *encoding;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlFileReader::Open() {
    // An open reader keeps its source: a second Open is refused as the HTTP reader refuses it.
    if (m_source) throw CQnDOMException(0x114B);
    try {
        m_source = new XmlFileByteSource(m_name);
        openDecoder();
    } catch (const CQnDOMException&) {
        abandonOpen(true);
        throw;
    }
    return m_encoding.getType();
}

// ---- reader over a given byte source ----

CWynXmlByteSourceReader::CWynXmlByteSourceReader(XmlByteSource* source,
                                                 const CXmlEncoding* encoding)
    : m_given(source) {
    if (!source) throw CQnDOMException(0x1142);
    if (encoding) m_encoding = *encoding;
}

// m_given is non-null only if Open never took the source over.
CWynXmlByteSourceReader::~CWynXmlByteSourceReader() {
    delete m_given;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlByteSourceReader::Open() {
    if (!m_given) throw CQnDOMException(0x114B);
    // Ownership moves to m_source, to be ended by Close or abandonOpen. With m_given null, a
    // second Open throws, even after a failed first one.
    m_source = m_given;
    m_given = nullptr;
    try {
        openDecoder();
    } catch (const CQnDOMException&) {
        abandonOpen(false);
        throw;
    }
    return m_encoding.getType();
}

// ---- content types ----

namespace {

bool space(char16_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::u16string trim(const std::u16string& s) {
    size_t b = 0, e = s.size();
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

CVovidString make(const std::u16string& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

}  // namespace

// Splits at semicolons: text/xml; charset="utf-8" gives text/xml and utf-8. The first charset
// parameter wins, and charset stays empty if there is none.
void splitContentType(const CVovidString& contentType, CVovidString& mediaType,
                      CVovidString& charset) {
    std::u16string text(contentType.getBuffer(), contentType.length());
    size_t semi = text.find(u';');
    // Without a semicolon, semi is npos: substr takes the whole text and the loop below does not
    // run.
    mediaType = make(trim(text.substr(0, semi)));
    charset = CVovidString();
    size_t i = semi;
    while (i != std::u16string::npos && i < text.size()) {
        ++i;  // past ";"
        while (i < text.size() && space(text[i])) ++i;
        size_t eq = text.find_first_of(u"=;", i);
        // A semicolon found before any equals sign means a parameter without a value; the loop
        // resumes at that semicolon.
        if (eq == std::u16string::npos || text[eq] == u';') {
            i = eq;
            continue;
        }
        std::u16string name = trim(text.substr(i, eq - i));
        i = eq + 1;
        while (i < text.size() && space(text[i])) ++i;
        std::u16string value;
        if (i < text.size() && text[i] == u'"') {
            size_t close = text.find(u'"', i + 1);
            // A missing closing quote makes the value run to the end of the text.
            value = text.substr(
                i + 1, close == std::u16string::npos ? std::u16string::npos : close - i - 1);
            i = close == std::u16string::npos ? text.size() : close + 1;
        } else {
            size_t end = i;
            while (end < text.size() && text[end] != u';' && !space(text[end])) ++end;
            value = text.substr(i, end - i);
            i = end;
        }
        bool isCharset = name.size() == 7;
        // Setting bit 0x20 folds ASCII capitals, so CHARSET matches. The length test above keeps
        // name[k] in range.
        for (size_t k = 0; isCharset && k < 7; ++k) isCharset = (name[k] | 0x20) == u"charset"[k];
        if (isCharset) {
            charset = make(trim(value));
            return;
        }
        i = text.find(u';', i);
    }
}

// Returns 0 when the content type, media type or charset is empty, so the caller keeps its own
// encoding. A charset that is named but not recognised throws.
int encodingOfContentType(const CVovidString& contentType, CVovidString& mediaType) {
    if (contentType.isEmpty()) return 0;
    CVovidString charset;
    splitContentType(contentType, mediaType, charset);
    if (mediaType.isEmpty() || charset.isEmpty()) return 0;
    CXmlEncoding e(charset, CXmlEncoding::XML_BO_DEFAULT);
    if (e.getType() == 0) throw CQnDOMException(0x1140);
    return e.getType();
}

// ---- byte-stream reader ----

CWynXmlByteStreamReader::CWynXmlByteStreamReader(CXmlByteStreamForReading* stream,
                                                 const CXmlEncoding* encoding)
    : m_stream(stream) {
    if (!stream) throw CQnDOMException(0x1142);
    stream->addRef();
    if (encoding) m_encoding = *encoding;
}

CWynXmlByteStreamReader::~CWynXmlByteStreamReader() {
    // Destroyed without Close: the caller's stream is released, not closed.
    if (m_stream) m_stream->release();
}

void CWynXmlByteStreamReader::releaseStream() {
    if (!m_stream) return;
    CXmlByteStreamForReading* s = m_stream;
    // Cleared first so the destructor cannot release the same reference again if Close throws.
    m_stream = nullptr;
    try {
        s->Close();
    } catch (...) {
        s->release();
        throw;
    }
    s->release();
}

CXmlEncoding::EnumXmlEncodingType CWynXmlByteStreamReader::Open() {
    if (!m_stream || m_source) throw CQnDOMException(0x114B);
    try {
        m_source = new XmlStreamByteSource(m_stream);
        // Evaluated even when the constructor was given an encoding, which then takes precedence;
        // an unrecognised charset therefore fails the Open in either case.
        int type = encodingOfContentType(m_source->contentType(), m_mediaType);
        if (m_encoding.getType() == 0 && type != 0)
            m_encoding = CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type));
        openDecoder();
    } catch (const CQnDOMException&) {
        // Decoder and source go before the stream beneath them. Errors from closing the stream are
        // dropped so the original exception reaches the caller.
        abandonOpen(false);
        try {
            releaseStream();
        } catch (...) {
        }
        throw;
    }
    return m_encoding.getType();
}

void CWynXmlByteStreamReader::Close() {
    CWynXmlStreamReaderPartial::Close();
    releaseStream();
}

// ---- string reader ----

CWynXmlStringReader::CWynXmlStringReader(const CVovidString& text)
    : m_text(text),
      m_data(text.getBuffer()),
      m_length(static_cast<int>(text.length())),
      m_encoding(CXmlEncoding::XML_ENC_UTF16BE) {}

// Only the pointer is kept, so the units must outlive the reader.
CWynXmlStringReader::CWynXmlStringReader(const char16_t* units, unsigned int length)
    : m_data(units),
      m_length(static_cast<int>(length)),
      m_encoding(CXmlEncoding::XML_ENC_UTF16BE) {}

// Returns -1 at the end, but 0 for a count of zero or less. With 10 units, position 8 and count 5,
// it copies 2 and the next call returns -1.
int CWynXmlStringReader::read(char16_t* buffer, int offset, int count) {
    if (!m_data) throw CQnDOMException(0x114B);
    if (count <= 0) return 0;
    if (m_position >= m_length) return -1;
    int n = m_length - m_position;
    if (n > count) n = count;
    for (int i = 0; i < n; ++i) buffer[offset + i] = m_data[m_position + i];
    m_position += n;
    return n;
}

}  // namespace RAVAZ
