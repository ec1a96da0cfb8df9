// Decoders from the bytes of a byte source to UTF-16, and encoding detection.
#pragma once

#include <string>

#include "markscan/base.h"
#include "markscan/bytestreams.h"
#include "markscan/export.h"

namespace RAVAZ {

class MARKSCAN_API CXmlCharDecoder {
  public:
    CXmlCharDecoder(XmlByteSource* source, int size, int type);
    // Takes over the byte source, buffer and position of another decoder.
    CXmlCharDecoder(CXmlCharDecoder& other, int type);
    virtual ~CXmlCharDecoder();
    CXmlCharDecoder(const CXmlCharDecoder&) = delete;
    CXmlCharDecoder& operator=(const CXmlCharDecoder&) = delete;

    // Writes at most count units at buffer + offset; the number written, or -1 at the end.
    virtual int decode(char16_t* buffer, int offset, int count) = 0;
    virtual const CXmlEncoding& getEncoding() const { return m_encoding; }
    virtual void detach() { m_source = nullptr; }
    // Bytes available from the position: at least n unless the input ends first.
    int ensure(int n);

  protected:
    // Common start of decode: -1 at the end, else 0 to go on.
    int frame(int count);
    [[noreturn]] static void fail(unsigned short code);
    // True when no byte is left and the source has none more.
    bool exhausted() { return m_position >= m_filled && ensure(1) == 0; }
    // Fails with a truncated-input error unless n bytes are available.
    void need(int n) {
        if (m_filled - m_position < n && ensure(n) < n) fail(0x1448);
    }

    XmlByteSource* m_source;
    CXmlEncoding m_encoding;
    unsigned char* m_buffer;
    int m_capacity;
    int m_filled = 0;
    int m_position = 0;
};

class MARKSCAN_API CXmlUtf8Decoder : public CXmlCharDecoder {
  public:
    CXmlUtf8Decoder(XmlByteSource* source, int size);
    explicit CXmlUtf8Decoder(CXmlCharDecoder& other);
    int decode(char16_t* buffer, int offset, int count) override;

  private:
    char16_t m_pending = 0;
};

class MARKSCAN_API CXmlUtf16Decoder : public CXmlCharDecoder {
  public:
    CXmlUtf16Decoder(XmlByteSource* source, int size, bool bigEndian);
    CXmlUtf16Decoder(CXmlCharDecoder& other, bool bigEndian);
    int decode(char16_t* buffer, int offset, int count) override;

  private:
    bool m_big;
    bool m_expectLow = false;
};

class MARKSCAN_API CXmlUtf16BeDecoder : public CXmlUtf16Decoder {
  public:
    CXmlUtf16BeDecoder(XmlByteSource* source, int size) : CXmlUtf16Decoder(source, size, true) {}
    explicit CXmlUtf16BeDecoder(CXmlCharDecoder& other) : CXmlUtf16Decoder(other, true) {}
};

class MARKSCAN_API CXmlUtf16LeDecoder : public CXmlUtf16Decoder {
  public:
    CXmlUtf16LeDecoder(XmlByteSource* source, int size) : CXmlUtf16Decoder(source, size, false) {}
    explicit CXmlUtf16LeDecoder(CXmlCharDecoder& other) : CXmlUtf16Decoder(other, false) {}
};

class MARKSCAN_API CXmlShiftJisDecoder : public CXmlCharDecoder {
  public:
    CXmlShiftJisDecoder(XmlByteSource* source, int size) : CXmlCharDecoder(source, size, 5) {}
    explicit CXmlShiftJisDecoder(CXmlCharDecoder& other) : CXmlCharDecoder(other, 5) {}
    int decode(char16_t* buffer, int offset, int count) override;
};

class MARKSCAN_API CXmlEucJpDecoder : public CXmlCharDecoder {
  public:
    CXmlEucJpDecoder(XmlByteSource* source, int size) : CXmlCharDecoder(source, size, 6) {}
    explicit CXmlEucJpDecoder(CXmlCharDecoder& other) : CXmlCharDecoder(other, 6) {}
    int decode(char16_t* buffer, int offset, int count) override;
};

class MARKSCAN_API CXmlIso2022JpDecoder : public CXmlCharDecoder {
  public:
    CXmlIso2022JpDecoder(XmlByteSource* source, int size) : CXmlCharDecoder(source, size, 4) {}
    explicit CXmlIso2022JpDecoder(CXmlCharDecoder& other) : CXmlCharDecoder(other, 4) {}
    int decode(char16_t* buffer, int offset, int count) override;

  private:
    int m_state = 0;
};

// ISO-8859-1; with type 13 US-ASCII, which refuses bytes 0x80-0xFF.
class MARKSCAN_API CXmlLatin1Decoder : public CXmlCharDecoder {
  public:
    CXmlLatin1Decoder(XmlByteSource* source, int size, int type = 14)
        : CXmlCharDecoder(source, size, type) {}
    CXmlLatin1Decoder(CXmlCharDecoder& other, int type = 14) : CXmlCharDecoder(other, type) {}
    int decode(char16_t* buffer, int offset, int count) override;
};

class MARKSCAN_API CXmlUsAsciiDecoder : public CXmlLatin1Decoder {
  public:
    CXmlUsAsciiDecoder(XmlByteSource* source, int size) : CXmlLatin1Decoder(source, size, 13) {}
    explicit CXmlUsAsciiDecoder(CXmlCharDecoder& other) : CXmlLatin1Decoder(other, 13) {}
};

// The other ISO-8859 parts by a table of the bytes 0xA0-0xFF (types 15-22, 26, 28).
class MARKSCAN_API CXmlIso8859Decoder : public CXmlCharDecoder {
  public:
    CXmlIso8859Decoder(XmlByteSource* source, int size, int type);
    CXmlIso8859Decoder(CXmlCharDecoder& other, int type);
    int decode(char16_t* buffer, int offset, int count) override;

  private:
    const char16_t* m_table;
};

// The encodings converted through the platform's code pages
// (CXmlEncoding::XML_ENC_CODEPAGE_FIRST to _LAST): windows-1251, Big5, ...
class MARKSCAN_API CXmlCodePageDecoder : public CXmlCharDecoder {
  public:
    CXmlCodePageDecoder(XmlByteSource* source, int size, int type);
    CXmlCodePageDecoder(CXmlCharDecoder& other, int type);
    int decode(char16_t* buffer, int offset, int count) override;

  private:
    // Bytes of the character at p (at most 4), by the code page's lead bytes.
    int sequenceLength(const unsigned char* p, int available) const;
    unsigned m_codePage;
    std::u16string m_decoded;  // decoded units not handed out yet
    std::size_t m_next = 0;
};

// Recognises signatures, passes ASCII through while the declaration is read and hands the
// rest of the input to the decoder of the declared (or detected) encoding.
class MARKSCAN_API CXmlDetectingDecoder : public CXmlCharDecoder {
  public:
    CXmlDetectingDecoder(XmlByteSource* source, int size);
    ~CXmlDetectingDecoder() override;
    int decode(char16_t* buffer, int offset, int count) override;
    void detach() override;
    // The decoder to use from now on; the caller owns it.
    CXmlCharDecoder* switchTo(int type);
    CXmlCharDecoder* takeDecoder();
    // The encoding type a byte-order mark named, or 0 when the input has none.
    int signature() const { return m_signature; }

  private:
    CXmlCharDecoder* m_chosen = nullptr;
    CXmlCharDecoder* m_owned = nullptr;
    int m_signature = 0;
};

// A decoder of the type over a byte source (null when the type has none).
MARKSCAN_API CXmlCharDecoder* createDecoder(int type, XmlByteSource* source, int size);

// The table of an ISO-8859 type (15-22, 26, 28) for the bytes 0xA0-0xFF, or null.
MARKSCAN_API const char16_t* iso8859Table(int type);

}  // namespace RAVAZ
