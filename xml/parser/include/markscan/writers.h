// Character writers: UTF-16 text out to a file or a string buffer.
#pragma once

#include "markscan/base.h"
#include "markscan/bytestreams.h"
#include "markscan/encoders.h"
#include "markscan/export.h"

namespace RAVAZ {

// One chunk of a string buffer: its header, followed in the same allocation by room for
// capacity UTF-16 units, of which the first length hold text.
struct CStringBufferMng {
    CStringBufferMng* next;
    unsigned int length;
    unsigned int capacity;
    char16_t* text() { return reinterpret_cast<char16_t*>(this + 1); }
};

// Collects UTF-16 text in chunks and hands it out as one string.
class MARKSCAN_API CStringBuffer {
  public:
    CStringBuffer(IMemBasis* allocator, unsigned int size = 0);
    ~CStringBuffer();
    CStringBuffer(const CStringBuffer&) = delete;
    CStringBuffer& operator=(const CStringBuffer&) = delete;

    // Appends the zero-terminated text.
    CStringBuffer* append(const char16_t* text);
    // Appends n units, U+0000 included.
    CStringBuffer* append(const char16_t* text, unsigned int n);
    // The whole text as one string; the buffer is empty afterwards.
    CVovidString mergeStringBuffer();
    void empty();
    unsigned long length() const;
    // A new empty chunk on the buffer's allocator with room for 8192 units, or for n when
    // n is larger; it is not linked into the buffer.
    CStringBufferMng* GetStringBuffer(unsigned int n);
    // Frees the chain of chunks that starts at chunk (not the buffer's own chain).
    void ReleaseStringBuffer(CStringBufferMng* chunk);

  private:
    using Chunk = CStringBufferMng;
    Chunk* newChunk(unsigned int n);
    Chunk* m_head = nullptr;
    Chunk* m_last = nullptr;
    IMemBasis* m_allocator;
};

class MARKSCAN_API CWynXmlStreamWriter : public CBaseObject {
  public:
    // How a line feed written by the caller is put out: 1 LF, 2 CR, 3 CR LF.
    enum EnumOpenMode { MODE_LF = 1, MODE_CR = 2, MODE_CRLF = 3 };

    virtual CXmlEncoding::EnumXmlEncodingType Open() = 0;
    virtual void Write(const CVovidString& text) = 0;
    virtual void Write(const char16_t* chars, unsigned int n) = 0;
    virtual void Write(char16_t ch) = 0;
    virtual const CXmlEncoding& getEncoding() const = 0;
    virtual const CXmlEncoding& setEncoding(const CXmlEncoding& e) = 0;
    virtual void Close() = 0;
    virtual void Abort() = 0;
    virtual void setBufferSize(unsigned int size) = 0;
};

// Buffered writer over an encoder and a byte sink.
class MARKSCAN_API CWynXmlStreamWriterPartial : public CWynXmlStreamWriter {
  public:
    CWynXmlStreamWriterPartial(EnumOpenMode mode, const CXmlEncoding* encoding);
    ~CWynXmlStreamWriterPartial() override;
    CWynXmlStreamWriterPartial(const CWynXmlStreamWriterPartial&) = delete;
    CWynXmlStreamWriterPartial& operator=(const CWynXmlStreamWriterPartial&) = delete;

    CXmlEncoding::EnumXmlEncodingType Open() override;
    void Write(const CVovidString& text) override { Write(text.getBuffer(), text.length()); }
    void Write(const char16_t* chars, unsigned int n) override;
    void Write(char16_t ch) override {
        // Markup writes one character at a time: straight into the buffer when it has room.
        if (ch != u'\n' && m_count < m_capacity && m_chars && m_encoder) {
            m_switchable = nullptr;  // the first write fixes the encoding
            m_chars[m_count++] = ch;
            return;
        }
        Write(&ch, 1);
    }
    const CXmlEncoding& getEncoding() const override { return m_encoding; }
    const CXmlEncoding& setEncoding(const CXmlEncoding& e) override;
    void Close() override;
    void Abort() override;
    void setBufferSize(unsigned int size) override;
    // Characters the output encoding cannot hold go to the handler (default: error 0x1143).
    void setUnencodableHandler(CXmlCharEncoder::UnencodableHandler handler, void* context);

  protected:
    virtual XmlByteSink* OpenOutputStream() = 0;
    // Hands the buffered characters to the encoder now; unfill only when fewer than n
    // places are free in the buffer (so that n characters can follow in one piece).
    void flush();
    void unfill(unsigned int n);
    // What destruction does to a writer still open: the base Close, or the base Abort while
    // an error unwinds or when that close fails. A derived writer whose sink writes into an
    // object it holds runs it in its own destructor, before it lets that object go.
    void finishOnDestroy() noexcept;

    EnumOpenMode m_mode;
    CXmlEncoding m_encoding;
    XmlByteSink* m_sink = nullptr;
    CXmlCharEncoder* m_encoder = nullptr;
    CXmlSwitchableEncoder* m_switchable = nullptr;
    char16_t* m_chars = nullptr;
    // Exceptions in flight when the writer was made: a writer destroyed
    // while more are unwinding gives its output up instead of saving it.
    int m_uncaughtAtStart = 0;
    unsigned int m_count = 0;
    unsigned int m_capacity = 2048;
    int m_byteSize = 4096;
    CXmlCharEncoder::UnencodableHandler m_unencodable = nullptr;
    void* m_unencodableContext = nullptr;
};

// A local file, replaced only when the output is complete.
class MARKSCAN_API CWynXmlFileWriter : public CWynXmlStreamWriterPartial {
  public:
    CWynXmlFileWriter(const CVovidString& path, EnumOpenMode mode, const CXmlEncoding* encoding);

  protected:
    XmlByteSink* OpenOutputStream() override;

  private:
    CVovidString m_path;
};

// An "http:" or "ftp:" URL (the scheme in any case). An http: document is collected in
// memory and sent with one PUT at Close; Abort or a writer dropped unclosed sends nothing.
// An ftp: document is stored as it is written and replaces the target only at Close.
class MARKSCAN_API CWynXmlHttpWriter : public CWynXmlStreamWriterPartial {
  public:
    CWynXmlHttpWriter(const CVovidString& url, EnumOpenMode mode, const CXmlEncoding* encoding,
                      const CVovidString& account, const CVovidString& password,
                      const CVovidString& contentType);
    void Close() override;

  protected:
    XmlByteSink* OpenOutputStream() override;

  private:
    void flushBufferOutputStream();
    bool m_http = false;
    CVovidString m_contentType;
    CVovidString m_account;
    CVovidString m_password;
    CVovidString m_url;
};

// A caller's byte stream; the writer holds it from construction on, closes it at Close and
// releases it at Close, Abort and when Open fails.
class MARKSCAN_API CWynXmlByteStreamWriter : public CWynXmlStreamWriterPartial {
  public:
    CWynXmlByteStreamWriter(CXmlByteStreamForWriting* stream, EnumOpenMode mode,
                            const CXmlEncoding* encoding, const CVovidString& mediaType);
    ~CWynXmlByteStreamWriter() override;
    CXmlEncoding::EnumXmlEncodingType Open() override;
    void Close() override;
    void Abort() override;

  protected:
    XmlByteSink* OpenOutputStream() override;

  private:
    void dropStream(bool close);
    CXmlByteStreamForWriting* m_stream;
    CVovidString m_mediaType;
};

// Text into a CStringBuffer, in segments.
class MARKSCAN_API CWynXmlStringWriter : public CWynXmlStreamWriter {
  public:
    CWynXmlStringWriter(CStringBuffer* buffer, EnumOpenMode mode);
    ~CWynXmlStringWriter() override;

    CXmlEncoding::EnumXmlEncodingType Open() override;
    void Write(const CVovidString& text) override { Write(text.getBuffer(), text.length()); }
    void Write(const char16_t* chars, unsigned int n) override;
    void Write(char16_t ch) override { Write(&ch, 1); }
    const CXmlEncoding& getEncoding() const override { return m_encoding; }
    const CXmlEncoding& setEncoding(const CXmlEncoding&) override { return m_encoding; }
    void Close() override;
    void Abort() override;
    void setBufferSize(unsigned int size) override;

  private:
    void appendSegment();

    EnumOpenMode m_mode;
    CStringBuffer* m_target;
    char16_t* m_segment = nullptr;
    unsigned int m_count = 0;
    unsigned int m_capacity = 2048;
    CXmlEncoding m_encoding;
};

}  // namespace RAVAZ
