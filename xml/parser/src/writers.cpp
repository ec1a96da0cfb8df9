// Character writers over encoders and byte sinks, and the string writer.
#include "markscan/writers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace RAVAZ {

namespace {

// Passes the text to putRun in runs; with mode bit 2 a line feed goes out as a carriage
// return, followed by the line feed when bit 1 is set too.
template <class PutRun>
void putLines(const char16_t* chars, unsigned int n, unsigned mode, PutRun putRun) {
    if (!(mode & 2)) {
        putRun(chars, n);
        return;
    }
    static const char16_t kLineEnd[] = {u'\r', u'\n'};
    // Mode 2 gives a lone carriage return, mode 3 both characters. With mode 3, "a\nb" goes out as
    // the runs "a", "\r\n" and "b".
    const unsigned int lineEnd = (mode & 1) ? 2 : 1;
    unsigned int start = 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (chars[i] != u'\n') continue;
        // The run is empty when two line feeds follow each other or the text begins with one, so
        // putRun must accept a length of 0; copyRun then does nothing.
        putRun(chars + start, i - start);
        putRun(kLineEnd, lineEnd);
        start = i + 1;
    }
    putRun(chars + start, n - start);
}

// Copies k characters into a buffer holding count of capacity, emptying it through flush
// (which sets count back to 0) whenever it is full.
template <class Flush>
void copyRun(char16_t* buffer, unsigned int& count, unsigned int capacity, const char16_t* p,
             unsigned int k, Flush flush) {
    // With capacity 4, count 3 and k 6 this copies 1, flushes, copies 4, flushes and copies 1. A
    // buffer filled exactly to the end is not emptied here but by the next copy or by Close.
    while (k > 0) {
        if (count == capacity) flush();
        const unsigned int m = std::min(k, capacity - count);
        std::memcpy(buffer + count, p, m * sizeof(char16_t));
        count += m;
        p += m;
        k -= m;
    }
}

}  // namespace

// ---- stream writers ----

CWynXmlStreamWriterPartial::CWynXmlStreamWriterPartial(EnumOpenMode mode,
                                                       const CXmlEncoding* encoding)
    : m_mode(mode), m_uncaughtAtStart(std::uncaught_exceptions()) {
    if (encoding) m_encoding = *encoding;
}

// The output is ended first, while encoder and sink still exist. After that the pointers are
// normally null and the deletes do nothing; they catch what a failed ending left behind.
CWynXmlStreamWriterPartial::~CWynXmlStreamWriterPartial() {
    finishOnDestroy();
    delete m_encoder;
    delete m_sink;
    std::free(m_chars);
}

void CWynXmlStreamWriterPartial::finishOnDestroy() noexcept {
    // A writer dropped without Close completes its output, unless it is being
    // dropped because an error is unwinding: then the output is incomplete and
    // must not replace what the target held.
    try {
        // Compared with the count at construction, not with zero: a writer created and dropped
        // while some outer error is already unwinding still completes its output.
        if (std::uncaught_exceptions() > m_uncaughtAtStart) {
            CWynXmlStreamWriterPartial::Abort();
        } else {
            // The class is named so that no override runs. From the destructor of
            // CWynXmlByteStreamWriter a virtual call would reach that class's own Close, which
            // also closes the caller's stream.
            CWynXmlStreamWriterPartial::Close();
        }
    } catch (...) {
        // The output could not be completed, so it is given up. Nothing may leave this noexcept
        // function, or the program would terminate.
        try {
            CWynXmlStreamWriterPartial::Abort();
        } catch (...) {
        }
    }
}

void CWynXmlStreamWriterPartial::setBufferSize(unsigned int size) {
    // The size is used when Open creates the encoder, so a change after that is ignored. It does
    // not affect m_capacity, the size of the character buffer.
    if (!m_sink) m_byteSize = static_cast<int>(size);
}

void CWynXmlStreamWriterPartial::setUnencodableHandler(CXmlCharEncoder::UnencodableHandler handler,
                                                       void* context) {
    // Kept as well as passed on, so a handler set before Open reaches the encoder that Open
    // creates.
    m_unencodable = handler;
    m_unencodableContext = context;
    if (m_encoder) m_encoder->setUnencodableHandler(handler, context);
}

CXmlEncoding::EnumXmlEncodingType CWynXmlStreamWriterPartial::Open() {
    // Close and Abort set both pointers to null and free the character buffer, so a writer can be
    // opened again only after one of them, and the buffer is allocated anew.
    if (m_sink || m_encoder) throw CQnDOMException(0x114b);
    if (!m_chars) {
        m_chars = static_cast<char16_t*>(std::malloc(m_capacity * sizeof(char16_t)));
        if (!m_chars) throw CQnDOMException(0x1102);
    }
    m_count = 0;
    // Stands outside the try block: if it throws, m_sink is still null and there is no sink to
    // abort. The character buffer stays for another Open or for the destructor.
    m_sink = OpenOutputStream();
    try {
        int type = m_encoding.getType();
        if (type == 0) {
            // Without a given encoding the writer starts as UTF-16BE behind a switchable encoder,
            // which setEncoding may replace until the first Write.
            m_encoding = CXmlEncoding(CXmlEncoding::XML_ENC_UTF16BE);
            m_switchable = new CXmlSwitchableEncoder(m_sink, 2, m_byteSize);
            m_encoder = m_switchable;
        } else {
            if (type == 7 || type == 8) throw CQnDOMException(0x1143);
            m_encoder = CXmlSwitchableEncoder::createEncoder(type, m_sink, m_byteSize);
            if (!m_encoder) throw CQnDOMException(0x1143);
        }
        if (m_unencodable) m_encoder->setUnencodableHandler(m_unencodable, m_unencodableContext);
    } catch (const CQnDOMException&) {
        m_switchable = nullptr;
        XmlByteSink* sink = m_sink;
        // Cleared before the abort, so the writer no longer refers to this sink even if abort
        // throws.
        m_sink = nullptr;
        sink->abort();
        delete sink;
        throw;
    }
    return m_encoding.getType();
}

const CXmlEncoding& CWynXmlStreamWriterPartial::setEncoding(const CXmlEncoding& e) {
    // Only the window between an Open without encoding and the first Write takes a new one.
    if (!m_switchable) return m_encoding;
    m_switchable->switchTo(e.getType());
    // The inner encoder is taken out before the wrapper is deleted, since it carries on as
    // m_encoder.
    CXmlCharEncoder* inner = m_switchable->release();
    delete m_switchable;
    m_switchable = nullptr;
    m_encoder = inner;
    m_encoding = inner->getEncoding();
    return m_encoding;
}

void CWynXmlStreamWriterPartial::flush() {
    if (m_count == 0) return;
    unsigned int n = m_count;
    // Reset before encoding: if encode throws, a later flush from Close does not send the same
    // characters again.
    m_count = 0;
    m_encoder->encode(m_chars, 0, static_cast<int>(n));
}

// Makes room for n more characters by emptying the buffer when they would not fit. For n above
// m_capacity the room is still smaller than n.
void CWynXmlStreamWriterPartial::unfill(unsigned int n) {
    if (m_capacity - m_count < n) flush();
}

void CWynXmlStreamWriterPartial::Write(const char16_t* chars, unsigned int n) {
    if (!m_encoder || !m_chars) throw CQnDOMException(0x114b);
    // Only the extra pointer is dropped; the wrapper stays in use as m_encoder. From here on
    // setEncoding returns the current encoding unchanged, even if n was 0.
    m_switchable = nullptr;  // the first write fixes the encoding
    putLines(chars, n, m_mode, [this](const char16_t* p, unsigned int k) {
        copyRun(m_chars, m_count, m_capacity, p, k, [this] { flush(); });
    });
}

// Ends the output from the inside out: characters, encoder, sink. Each pointer is cleared before
// its object is closed, so a second Close never meets a deleted object. If the flush itself
// throws, encoder and sink are still in place for Abort.
void CWynXmlStreamWriterPartial::Close() {
    if (m_encoder && m_count > 0) flush();
    if (m_encoder) {
        CXmlCharEncoder* enc = m_encoder;
        m_encoder = nullptr;
        m_switchable = nullptr;
        try {
            enc->close();
        } catch (...) {
            // When the encoder cannot finish, the sink is deleted without a close, so the output
            // is not completed. m_chars stays allocated until the destructor or a later Close.
            enc->abort();
            delete enc;
            if (m_sink) {
                delete m_sink;
                m_sink = nullptr;
            }
            throw;
        }
        delete enc;
    }
    if (m_sink) {
        XmlByteSink* sink = m_sink;
        m_sink = nullptr;
        try {
            sink->close();
        } catch (...) {
            delete sink;
            throw;
        }
        delete sink;
    }
    std::free(m_chars);
    m_chars = nullptr;
    m_count = 0;
}

// Buffered characters are dropped without being encoded. While an encoder exists the abort goes to
// it; the sink is aborted directly only when there is none.
void CWynXmlStreamWriterPartial::Abort() {
    if (m_encoder) {
        CXmlCharEncoder* enc = m_encoder;
        m_encoder = nullptr;
        m_switchable = nullptr;
        enc->abort();
        delete enc;
    } else if (m_sink) {
        m_sink->abort();
    }
    delete m_sink;
    m_sink = nullptr;
    std::free(m_chars);
    m_chars = nullptr;
    m_count = 0;
}

CWynXmlFileWriter::CWynXmlFileWriter(const CVovidString& path, EnumOpenMode mode,
                                     const CXmlEncoding* encoding)
    : CWynXmlStreamWriterPartial(mode, encoding), m_path(path) {
    if (path.isEmpty()) throw CQnDOMException(0x1142);
}

XmlByteSink* CWynXmlFileWriter::OpenOutputStream() {
    return new XmlFileByteSink(m_path);
}

// ---- byte-stream writer ----

CWynXmlByteStreamWriter::CWynXmlByteStreamWriter(CXmlByteStreamForWriting* stream,
                                                 EnumOpenMode mode, const CXmlEncoding* encoding,
                                                 const CVovidString& mediaType)
    : CWynXmlStreamWriterPartial(mode, encoding), m_stream(stream), m_mediaType(mediaType) {
    if (!stream) throw CQnDOMException(0x1142);
    // This reference is held until dropStream or the destructor gives it back.
    stream->addRef();
    if (m_mediaType.isEmpty()) m_mediaType = CVovidString(g_pETC_MemMngMalloc, u"application/xml");
}

CWynXmlByteStreamWriter::~CWynXmlByteStreamWriter() {
    // The sink writes into the caller's stream: the output ends before the stream goes.
    finishOnDestroy();
    // Null once dropStream has run, so the reference is not given back twice. The base destructor
    // calls finishOnDestroy again and finds nothing left to end.
    if (m_stream) m_stream->release();
}

void CWynXmlByteStreamWriter::dropStream(bool close) {
    if (!m_stream) return;
    CXmlByteStreamForWriting* s = m_stream;
    // Cleared before Close is tried, so the stream is released exactly once even when its Close
    // throws, and later calls return at once.
    m_stream = nullptr;
    try {
        if (close) s->Close();
    } catch (...) {
        s->release();
        throw;
    }
    s->release();
}

XmlByteSink* CWynXmlByteStreamWriter::OpenOutputStream() {
    // Close and Abort give the stream away, so this writer cannot be opened a second time after
    // them.
    if (!m_stream) throw CQnDOMException(0x114b);
    return new XmlStreamByteSink(m_stream, m_mediaType, m_encoding.getName());
}

CXmlEncoding::EnumXmlEncodingType CWynXmlByteStreamWriter::Open() {
    // Checked here as well as in the base class: inside the try block, a second Open would make
    // the handler close the stream that is in use.
    if (m_sink || m_encoder) throw CQnDOMException(0x114b);
    try {
        return CWynXmlStreamWriterPartial::Open();
    } catch (const CQnDOMException&) {
        try {
            // A failed Open uses up the stream. An error from closing it is swallowed, so the
            // caller gets the reason why opening failed.
            dropStream(true);
        } catch (...) {
        }
        throw;
    }
}

void CWynXmlByteStreamWriter::Close() {
    // If this throws, the stream is not dropped yet; Abort or the destructor still releases it.
    CWynXmlStreamWriterPartial::Close();
    dropStream(true);
}

void CWynXmlByteStreamWriter::Abort() {
    CWynXmlStreamWriterPartial::Abort();
    // The stream is released but not closed.
    dropStream(false);
}

// ---- string writer ----

CWynXmlStringWriter::CWynXmlStringWriter(CStringBuffer* buffer, EnumOpenMode mode)
    : m_mode(mode), m_target(buffer), m_encoding(CXmlEncoding::XML_ENC_UTF16BE) {
    if (!buffer) throw CQnDOMException(0x1142);
}

CWynXmlStringWriter::~CWynXmlStringWriter() {
    try {
        Close();
    } catch (...) {
        // The last segment could not be appended, so the target is emptied and does not hold a
        // cut-off text. m_segment is still allocated in this case and is freed below.
        m_target->empty();
    }
    std::free(m_segment);
}

void CWynXmlStringWriter::setBufferSize(unsigned int size) {
    // A size of 0 is ignored because copyRun would never advance with it. Once the segment is
    // allocated its size is fixed.
    if (!m_segment && size >= 1) m_capacity = size;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlStringWriter::Open() {
    if (!m_segment) {
        m_segment = static_cast<char16_t*>(std::malloc(m_capacity * sizeof(char16_t)));
        if (!m_segment) throw CQnDOMException(0x1102);
        m_count = 0;
    }
    m_target->empty();
    return CXmlEncoding::XML_ENC_UTF16BE;
}

// Segments are appended with their length, so a U+0000 in the text cuts nothing.
void CWynXmlStringWriter::appendSegment() {
    if (m_count == 0) return;
    m_target->append(m_segment, m_count);
    m_count = 0;
}


void CWynXmlStringWriter::Write(const char16_t* chars, unsigned int n) {
    if (!m_segment) throw CQnDOMException(0x114b);
    putLines(chars, n, m_mode, [this](const char16_t* p, unsigned int k) {
        copyRun(m_segment, m_count, m_capacity, p, k, [this] { appendSegment(); });
    });
}

void CWynXmlStringWriter::Close() {
    if (!m_segment) return;
    // Comes before the free: if append throws, m_segment stays valid and the destructor frees it.
    appendSegment();
    std::free(m_segment);
    m_segment = nullptr;
}

void CWynXmlStringWriter::Abort() {
    m_target->empty();
    // Drops the pending characters, so Close only frees the segment and the target stays empty.
    m_count = 0;
    Close();
}

}  // namespace RAVAZ
