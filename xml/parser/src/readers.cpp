// Character readers over files, byte sources and strings.
#include "markscan/readers.h"

namespace RAVAZ {

CWynXmlStreamReaderPartial::~CWynXmlStreamReaderPartial() {
    try {
        CWynXmlStreamReaderPartial::Close();
    } catch (...) {
    }
}

void CWynXmlStreamReaderPartial::setBufferSize(int size) {
    if (!m_source) m_bufferSize = size;
}

int CWynXmlStreamReaderPartial::read(char16_t* buffer, int offset, int count) {
    if (!m_decoder) throw CQnDOMException(0x114B);
    return m_decoder->decode(buffer, offset, count);
}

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

const CXmlEncoding& CWynXmlStreamReaderPartial::setEncoding(const CXmlEncoding& declared) {
    if (m_detecting) {
        if (!isAcceptableEncoding(declared)) throw CQnDOMException(0x1143);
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

void CWynXmlStreamReaderPartial::Close() {
    if (m_decoder) {
        m_decoder->detach();
        delete m_decoder;
        m_decoder = nullptr;
        m_detecting = nullptr;
    }
    if (m_source) {
        XmlByteSource* s = m_source;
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
        m_decoder = m_detecting = d;
        m_encoding = d->getEncoding();
        return;
    }
    CXmlCharDecoder* d = createDecoder(type, m_source, m_bufferSize);
    if (!d) throw CQnDOMException(0x1150);
    m_decoder = d;
}

// ---- file reader ----

CWynXmlFileReader::CWynXmlFileReader(const CVovidString& path, const CXmlEncoding* encoding)
    : CWynXmlStreamReaderPartial(path) {
    if (path.isEmpty()) throw CQnDOMException(0x1142);
    if (encoding) m_encoding = *encoding;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlFileReader::Open() {
    try {
        m_source = new XmlFileByteSource(m_name);
        openDecoder();
    } catch (const CQnDOMException&) {
        delete m_decoder;
        m_decoder = m_detecting = nullptr;
        if (m_source) {
            try {
                m_source->close();
            } catch (...) {
            }
            delete m_source;
            m_source = nullptr;
        }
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

CWynXmlByteSourceReader::~CWynXmlByteSourceReader() {
    delete m_given;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlByteSourceReader::Open() {
    if (!m_given) throw CQnDOMException(0x114B);
    m_source = m_given;
    m_given = nullptr;
    try {
        openDecoder();
    } catch (const CQnDOMException&) {
        delete m_decoder;
        m_decoder = m_detecting = nullptr;
        delete m_source;
        m_source = nullptr;
        throw;
    }
    return m_encoding.getType();
}

// ---- string reader ----

CWynXmlStringReader::CWynXmlStringReader(const CVovidString& text)
    : m_text(text),
      m_data(text.getBuffer()),
      m_length(static_cast<int>(text.length())),
      m_encoding(CXmlEncoding::XML_ENC_UTF16BE) {}

CWynXmlStringReader::CWynXmlStringReader(const char16_t* units, unsigned int length)
    : m_data(units),
      m_length(static_cast<int>(length)),
      m_encoding(CXmlEncoding::XML_ENC_UTF16BE) {}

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
