// Encoders from UTF-16 to the bytes of an output encoding.
#pragma once

#include "markscan/base.h"
#include "markscan/bytestreams.h"
#include "markscan/export.h"

namespace RAVAZ {

class MARKSCAN_API CXmlCharEncoder {
  public:
    // Called for a character the output encoding cannot hold. The default refuses it with
    // 0x1143; a serializer may instead write a character reference through writeAscii.
    using UnencodableHandler = void (*)(void* context, CXmlCharEncoder& encoder,
                                        unsigned long codePoint);

    CXmlCharEncoder(XmlByteSink* sink, int size, int type);
    virtual ~CXmlCharEncoder();
    CXmlCharEncoder(const CXmlCharEncoder&) = delete;
    CXmlCharEncoder& operator=(const CXmlCharEncoder&) = delete;

    virtual const CXmlEncoding& getEncoding() const { return m_encoding; }
    virtual void encode(const char16_t* chars, int start, int count) = 0;
    virtual void encodeChar(char16_t c) { encode(&c, 0, 1); }
    virtual void flush();
    virtual void close();
    virtual void abort();
    virtual void setUnencodableHandler(UnencodableHandler handler, void* context);
    // ASCII text (such as a character reference) in this encoding.
    virtual void writeAscii(const char* text);

    bool attached() const { return m_sink != nullptr; }
    // Drops the buffered bytes and forgets the sink (used when a switch discards an encoder).
    void discard() {
        m_count = 0;
        m_sink = nullptr;
    }

  protected:
    void room(int k);
    void put(unsigned char b) { m_buffer[m_count++] = b; }
    void requireAttached() const;
    void unencodable(unsigned long codePoint);
    // Writes what is still pending before the encoder is closed (state resets and the like).
    virtual void finish() {}

    XmlByteSink* m_sink;
    CXmlEncoding m_encoding;
    unsigned char* m_buffer;
    int m_size;
    int m_count = 0;
    UnencodableHandler m_unencodable = nullptr;
    void* m_unencodableContext = nullptr;
};

class MARKSCAN_API CXmlUtf8Encoder : public CXmlCharEncoder {
  public:
    CXmlUtf8Encoder(XmlByteSink* sink, int size) : CXmlCharEncoder(sink, size, 1) {}
    void encode(const char16_t* chars, int start, int count) override;

  protected:
    void finish() override;

  private:
    char16_t m_pending = 0;
};

class MARKSCAN_API CXmlUtf16Encoder : public CXmlCharEncoder {
  public:
    CXmlUtf16Encoder(XmlByteSink* sink, int size, bool bigEndian);
    void encode(const char16_t* chars, int start, int count) override;
    void writeAscii(const char* text) override;

  protected:
    void finish() override;

  private:
    bool m_big;
    bool m_highSeen = false;
};

// Shift_JIS, EUC-JP and ISO-2022-JP over the code page 932 mapping.
class MARKSCAN_API CXmlJapaneseEncoder : public CXmlCharEncoder {
  public:
    CXmlJapaneseEncoder(XmlByteSink* sink, int size, int type)
        : CXmlCharEncoder(sink, size, type) {}
    void encode(const char16_t* chars, int start, int count) override;
    void writeAscii(const char* text) override;

  protected:
    void finish() override;

  private:
    void shiftTo(int state);
    void putCharacter(unsigned sjis);
    int m_state = 0;  // ISO-2022-JP: 0 ASCII, 5 JIS X 0201 katakana, 2 JIS X 0208
};

// ISO-8859-1, US-ASCII (type 13) and the table-driven ISO-8859 parts.
class MARKSCAN_API CXmlSingleByteEncoder : public CXmlCharEncoder {
  public:
    CXmlSingleByteEncoder(XmlByteSink* sink, int size, int type);
    void encode(const char16_t* chars, int start, int count) override;

  private:
    const char16_t* m_table;  // bytes 0xA0-0xFF of a table-driven part, else null
};

// The encodings converted through the platform's code pages
// (CXmlEncoding::XML_ENC_CODEPAGE_FIRST to _LAST): windows-1251, Big5, ...
class MARKSCAN_API CXmlCodePageEncoder : public CXmlCharEncoder {
  public:
    CXmlCodePageEncoder(XmlByteSink* sink, int size, int type);
    void encode(const char16_t* chars, int start, int count) override;

  protected:
    void finish() override;

  private:
    void put(const char16_t* chars, int count);
    unsigned m_codePage;
    char16_t m_high = 0;  // a high surrogate waiting for its low half
};

// Lets a writer opened without an encoding choose one before it writes anything.
class MARKSCAN_API CXmlSwitchableEncoder : public CXmlCharEncoder {
  public:
    CXmlSwitchableEncoder(XmlByteSink* sink, int type, int size);
    ~CXmlSwitchableEncoder() override;
    CXmlCharEncoder* switchTo(int type);
    static CXmlCharEncoder* createEncoder(int type, XmlByteSink* sink, int size);
    const CXmlEncoding& getEncoding() const override;
    void encode(const char16_t* chars, int start, int count) override;
    void flush() override;
    void close() override;
    void abort() override;
    // Hands the inner encoder over to the caller, who owns it from now on.
    CXmlCharEncoder* release();

  private:
    CXmlCharEncoder* m_inner = nullptr;
};

}  // namespace RAVAZ
