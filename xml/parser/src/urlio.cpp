// The reader and writer of "http:" and "ftp:" URLs.
#include <exception>
#include <memory>

#include "markscan/library.h"
#include "markscan/netstreams.h"
#include "markscan/readers.h"
#include "markscan/writers.h"

namespace RAVAZ {

namespace {

// Only the text is folded, and only its ASCII letters, so prefix must be given in lower case. A
// text shorter than the prefix does not match.
bool startsWithNoCase(const CVovidString& text, const char* prefix) {
    unsigned int n = 0;
    for (; prefix[n]; ++n) {
        if (n >= text.length()) return false;
        char16_t c = text.getBuffer()[n];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(prefix[n])) return false;
    }
    return true;
}

// Which scheme a URL has: 1 "http:", 2 "ftp:", compared without regard to case and with
// something after the colon; anything else is 0x1142. url gets its scheme in lower case.
int schemeOf(CVovidString& url) {
    int scheme = 0;
    unsigned int length = 0;
    if (url.length() > 5 && startsWithNoCase(url, "http:")) {
        scheme = 1;
        length = 4;
    } else if (url.length() > 4 && startsWithNoCase(url, "ftp:")) {
        scheme = 2;
        length = 3;
    } else {
        throw CQnDOMException(0x1142);
    }
    std::u16string text(url.getBuffer(), url.length());
    for (unsigned int i = 0; i < length; ++i)
        if (text[i] >= u'A' && text[i] <= u'Z') text[i] = static_cast<char16_t>(text[i] + 32);
    url = CVovidString(g_pETC_MemMngMalloc, text.data(), text.size());
    return scheme;
}

}  // namespace

// ---- reader ----

CWynXmlHttpReader::CWynXmlHttpReader(const CVovidString& url, const CXmlEncoding* encoding,
                                     const CVovidString& account, const CVovidString& password)
    : CWynXmlStreamReaderPartial(url), m_account(account), m_password(password) {
    if (url.isEmpty()) throw CQnDOMException(0x1142);
    // schemeOf rewrites its argument, so m_name itself gets the lower-case scheme that Open later
    // hands to the source.
    m_http = schemeOf(m_name) == 1;
    if (encoding) m_encoding = *encoding;
}

CXmlEncoding::EnumXmlEncodingType CWynXmlHttpReader::Open() {
    if (m_source) throw CQnDOMException(0x114B);
    const CVovidString* account = m_account.isEmpty() ? nullptr : &m_account;
    // A password counts only together with an account; without an account both pointers are null.
    const CVovidString* password = account ? &m_password : nullptr;
    try {
        if (m_http) {
            m_source = new XmlHttpByteSource(m_name, account, password);
            int type = encodingOfContentType(m_source->contentType(), m_mediaType);
            // An encoding given by the caller wins over the charset of the answer. The latter is
            // used only while the type is still 0, and a content type without charset gives 0 and
            // changes nothing.
            if (m_encoding.getType() == 0 && type != 0)
                m_encoding = CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type));
        } else {
            m_source = new XmlFtpByteSource(m_name, account, password);
        }
        openDecoder();
    } catch (const CQnDOMException&) {
        abandonOpen(true);
        throw;
    }
    return m_encoding.getType();
}

// ---- writer ----

CWynXmlHttpWriter::CWynXmlHttpWriter(const CVovidString& url, EnumOpenMode mode,
                                     const CXmlEncoding* encoding, const CVovidString& account,
                                     const CVovidString& password,
                                     const CVovidString& contentType)
    : CWynXmlStreamWriterPartial(mode, encoding),
      m_contentType(contentType),
      m_account(account),
      m_password(password),
      m_url(url) {
    if (url.isEmpty()) throw CQnDOMException(0x1142);
    m_http = schemeOf(m_url) == 1;
    if (m_contentType.isEmpty()) m_contentType = g_parserStrings[1];
}

// An HTTP body is first gathered in memory, because the PUT sink wants the length when it is
// constructed; flushBufferOutputStream sends it. FTP needs no length, so its sink takes the bytes
// directly.
XmlByteSink* CWynXmlHttpWriter::OpenOutputStream() {
    if (m_http) return new XmlMemoryByteSink(32768);
    const CVovidString* account = m_account.isEmpty() ? nullptr : &m_account;
    return new XmlFtpByteSink(m_url, account, account ? &m_password : nullptr);
}

// Sends the gathered body. The buffered characters must go through the encoder, and the encoder
// must be closed, before getData is asked, or the end of the text would be missing from both
// length and data.
void CWynXmlHttpWriter::flushBufferOutputStream() {
    flush();
    // The encoder's close also puts out its closing bytes (the return to ASCII of
    // ISO-2022-JP), which belong to the body; the base Close later finds it closed.
    m_encoder->close();
    const unsigned char* data = nullptr;
    unsigned long length = 0;
    // The cast holds because Close calls this only with m_http set, where OpenOutputStream made a
    // memory sink.
    static_cast<XmlMemoryByteSink*>(m_sink)->getData(data, length);
    const CVovidString* account = m_account.isEmpty() ? nullptr : &m_account;
    XmlHttpPutByteSink put(m_url, length, m_contentType, account,
                           account ? &m_password : nullptr);
    try {
        put.write(data, length);
    } catch (...) {
        put.abort();
        throw;
    }
    put.close();
}

// Sends the body first, then lets the base class free encoder, sink and buffer even if sending
// failed. The error is therefore kept and thrown again at the end.
void CWynXmlHttpWriter::Close() {
    std::exception_ptr failure;
    // Both pointers are null before Open and after a finished Close, so a further Close sends
    // nothing twice.
    if (m_http && m_sink && m_encoder) {
        try {
            flushBufferOutputStream();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    try {
        CWynXmlStreamWriterPartial::Close();
    } catch (...) {
        // An error of the cleanup is reported only when the sending went well; otherwise the
        // earlier error is the one the caller sees.
        if (!failure) throw;
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace RAVAZ
