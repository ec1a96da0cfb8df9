// Character readers: the input of the parser as UTF-16 code units.
#pragma once

#include "markscan/admin.h"
#include "markscan/base.h"
#include "markscan/bytestreams.h"
#include "markscan/decoders.h"
#include "markscan/export.h"

namespace RAVAZ {

class MARKSCAN_API CWynXmlStreamReader : public CBaseObject {
  public:
    // At most count units at buffer + offset; the number written, -1 at the end.
    virtual int read(char16_t* buffer, int offset, int count) = 0;
    virtual const CXmlEncoding& getEncoding() const = 0;
    virtual const CXmlEncoding& setEncoding(const CXmlEncoding& declared) = 0;
    virtual const CXmlEncoding& fixEncoding() = 0;
    virtual bool isContentTypeSupported() const { return false; }
    virtual CVovidString getMediaType() const { return CVovidString(); }
    virtual CXmlEncoding::EnumXmlEncodingType Open() = 0;
    virtual void Close() = 0;
};

// Readers over a byte source and a decoder.
class MARKSCAN_API CWynXmlStreamReaderPartial : public CWynXmlStreamReader {
  public:
    CWynXmlStreamReaderPartial() {}
    explicit CWynXmlStreamReaderPartial(const CVovidString& name) : m_name(name) {}
    ~CWynXmlStreamReaderPartial() override;
    CWynXmlStreamReaderPartial(const CWynXmlStreamReaderPartial&) = delete;
    CWynXmlStreamReaderPartial& operator=(const CWynXmlStreamReaderPartial&) = delete;

    int read(char16_t* buffer, int offset, int count) override;
    const CXmlEncoding& getEncoding() const override { return m_encoding; }
    const CXmlEncoding& setEncoding(const CXmlEncoding& declared) override;
    const CXmlEncoding& fixEncoding() override;
    void Close() override;
    virtual void setBufferSize(int size);

  protected:
    virtual bool isAcceptableEncoding(const CXmlEncoding& declared) const;
    // Creates the decoder over the byte source (detecting when no encoding is known).
    void openDecoder();
    // Undoes a failed Open: the decoder and the byte source go.
    void abandonOpen(bool closeSource);

    CXmlEncoding m_encoding;
    XmlByteSource* m_source = nullptr;
    CXmlCharDecoder* m_decoder = nullptr;
    CXmlDetectingDecoder* m_detecting = nullptr;
    int m_bufferSize = 32768;
    CVovidString m_name;
};

// A local file or "file:" URI.
class MARKSCAN_API CWynXmlFileReader : public CWynXmlStreamReaderPartial {
  public:
    CWynXmlFileReader(const CVovidString& path, const CXmlEncoding* encoding);
    CXmlEncoding::EnumXmlEncodingType Open() override;
};

// An "http:" or "ftp:" URL (the scheme in any case). An http: response's charset wins over
// the document's own declaration; an encoding given here wins over both.
class MARKSCAN_API CWynXmlHttpReader : public CWynXmlStreamReaderPartial {
  public:
    CWynXmlHttpReader(const CVovidString& url, const CXmlEncoding* encoding,
                      const CVovidString& account, const CVovidString& password);
    CXmlEncoding::EnumXmlEncodingType Open() override;
    bool isContentTypeSupported() const override { return m_http; }
    CVovidString getMediaType() const override { return m_mediaType; }

  protected:
    bool isAcceptableEncoding(const CXmlEncoding&) const override { return true; }

  private:
    bool m_http = false;
    CVovidString m_mediaType;
    CVovidString m_account;
    CVovidString m_password;
};

// A byte source given by the caller (the reader owns it).
class MARKSCAN_API CWynXmlByteSourceReader : public CWynXmlStreamReaderPartial {
  public:
    CWynXmlByteSourceReader(XmlByteSource* source, const CXmlEncoding* encoding);
    ~CWynXmlByteSourceReader() override;
    CXmlEncoding::EnumXmlEncodingType Open() override;

  private:
    XmlByteSource* m_given;
};

// A caller's byte stream; the reader holds it from construction on and closes it at Close.
class MARKSCAN_API CWynXmlByteStreamReader : public CWynXmlStreamReaderPartial {
  public:
    CWynXmlByteStreamReader(CXmlByteStreamForReading* stream, const CXmlEncoding* encoding);
    ~CWynXmlByteStreamReader() override;
    CXmlEncoding::EnumXmlEncodingType Open() override;
    void Close() override;
    bool isContentTypeSupported() const override { return true; }
    CVovidString getMediaType() const override { return m_mediaType; }

  protected:
    bool isAcceptableEncoding(const CXmlEncoding&) const override { return true; }

  private:
    void releaseStream();
    CXmlByteStreamForReading* m_stream;
    CVovidString m_mediaType;
};

// A content type split into its media type and charset parameter.
MARKSCAN_API void splitContentType(const CVovidString& contentType, CVovidString& mediaType,
                                   CVovidString& charset);
// The encoding a content type names: its charset parameter, or none (0) without one, so that
// the document's own signature and declaration decide (text/* included: RFC 7303 retired
// the US-ASCII default of text/xml, which would misread every UTF-8 document sent without a
// charset); an unknown charset is 0x1140. The media type is stored in mediaType.
MARKSCAN_API int encodingOfContentType(const CVovidString& contentType, CVovidString& mediaType);

// UTF-16 text already in memory.
class MARKSCAN_API CWynXmlStringReader : public CWynXmlStreamReader {
  public:
    explicit CWynXmlStringReader(const CVovidString& text);
    CWynXmlStringReader(const char16_t* units, unsigned int length);
    // Readers are never copied: a copy would take the original's reference count.
    CWynXmlStringReader(const CWynXmlStringReader&) = delete;
    CWynXmlStringReader& operator=(const CWynXmlStringReader&) = delete;

    int read(char16_t* buffer, int offset, int count) override;
    const CXmlEncoding& getEncoding() const override { return m_encoding; }
    const CXmlEncoding& setEncoding(const CXmlEncoding&) override { return m_encoding; }
    const CXmlEncoding& fixEncoding() override { return m_encoding; }
    CXmlEncoding::EnumXmlEncodingType Open() override { return CXmlEncoding::XML_ENC_UTF16BE; }
    void Close() override { m_data = nullptr; }
    int remaining() const { return m_data ? m_length - m_position : 0; }

  private:
    CVovidString m_text;
    const char16_t* m_data;
    int m_position = 0;
    int m_length;
    CXmlEncoding m_encoding;
};

}  // namespace RAVAZ
