/*
 * Checks reading and writing through byte streams, from the buffering over a sequential stream up
 * to the character reader, the parser and the character writer. In-memory streams take the place
 * of real ones: they hand out scripted sizes or fixed bytes and record what was written, opened
 * and closed. Each test drives one class over such a stream and compares error codes, characters
 * and recorded bytes. Ownership matters throughout, because the streams are reference-counted and
 * some tests look at them after the writer is gone.
 */
#include "markscan/bytestream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../tools/event_printer.h"
#include "markscan/readers.h"
#include "markscan/writers.h"
#include "test_util.h"

using namespace RAVAZ;
using test::codeOf;
using test::str;

namespace {

// A sequential stream over a vector, with scripted read and write sizes.
class Sequence : public CXmlSequentialStream {
  public:
    // The test's own reference: these objects live on the stack, so the count must not reach zero
    // when the class under test lets go.
    Sequence() { addRef(); }
    std::vector<unsigned long> reads;  // sizes returned by successive reads
    std::string data, written;
    // The largest value, so writes are not limited unless a test sets it.
    unsigned long writeLimit = ~0ul;
    int opens = 0, closes = 0;
    void Open() override { ++opens; }
    void Close() override { ++closes; }
    unsigned long Read(void* buffer, unsigned long count) override {
        // Once the script is used up each read returns 0, which means the end of the stream.
        unsigned long n = reads.empty() ? 0 : std::min(count, reads.front());
        if (!reads.empty()) reads.erase(reads.begin());
        std::memset(buffer, 'x', n);
        return n;
    }
    unsigned long Write(const void* buffer, unsigned long count) override {
        // Bytes above the limit are not taken, and only the returned count tells so; no exception
        // is thrown.
        unsigned long n = std::min(count, writeLimit);
        written.append(static_cast<const char*>(buffer), n);
        return n;
    }
};

// A reading stream with a content type, over fixed bytes.
class Bytes : public CXmlByteStreamForReading {
  public:
    Bytes(std::string b, std::u16string type, std::u16string charset)
        : bytes(std::move(b)), type(std::move(type)), charset(std::move(charset)) {}
    CVovidString GetCharset() override { return str(charset); }
    CVovidString GetContentType() override { return str(type); }
    void Open() override {}
    void Close() override { closed = true; }
    unsigned char Read() override {
        // The end of the data is told by this exception, since every byte value is a valid result
        // of Read.
        if (pos >= bytes.size()) throw CQnDOMException(0x11FE);
        return static_cast<unsigned char>(bytes[pos++]);
    }
    std::string bytes;
    std::u16string type, charset;
    size_t pos = 0;
    bool closed = false;
};

}  // namespace

TEST(ByteStreams, SequentialReadingEndsAtAShortFill) {
    Sequence s;
    // One full block and one short one: 4096 + 10 = 4106 bytes. The 99 must never be asked for,
    // because a short fill already counts as the end.
    s.reads = {4096, 10, 99};
    CXmlByteStreamForReadingByIStreamImpl r(&s);
    // Closing before Open is an error of its own, as is opening twice below.
    EXPECT_EQ(codeOf([&] { r.Close(); }), 0x1103);
    r.Open();
    EXPECT_EQ(codeOf([&] { r.Open(); }), 0x1145);
    int n = 0;
    EXPECT_EQ(codeOf([&] {
                  // n grows only after a Read that returned, so the call that throws is not
                  // counted.
                  for (;; ++n) r.Read();
              }),
              0x11FE);
    EXPECT_EQ(n, 4106);
    EXPECT_EQ(s.reads.size(), 1u);  // no read after the short one
}

TEST(ByteStreams, SequentialWritingRefusesShortWrites) {
    Sequence s;
    s.writeLimit = 4000;
    CXmlByteStreamForWritingByIStreamImpl w(&s);
    w.Open();
    // No single Write looks wrong until the collected bytes go out; then 4000 of 4096 are taken
    // and the shortfall becomes an error.
    EXPECT_EQ(codeOf([&] {
                  for (int i = 0; i < 4096; ++i) w.Write('a');
              }),
              0x1140);
    Sequence t;
    t.writeLimit = 3;
    CXmlByteStreamForWritingByIStreamImpl last(&t);
    last.Open();
    // Five bytes do not fill the buffer, so they are not sent before Close. There only 3 of 5 are
    // taken: Close throws, yet the underlying stream must still have been closed once.
    for (int i = 0; i < 5; ++i) last.Write('b');
    EXPECT_EQ(codeOf([&] { last.Close(); }), 0x1140);
    EXPECT_EQ(t.closes, 1);
}

TEST(ByteStreams, ContentTypes) {
    struct Case {
        std::u16string type;
        int encoding;
    };
    // The charset is found without regard to a further parameter (";q=1") or to quotes around it.
    // A result of 0 means that the content type names no encoding.
    const Case cases[] = {
        {u"text/xml", 0},  // no charset: the document's own declaration decides
        {u"application/xml", 0},
        {u"text/xml; charset=Shift_JIS", 5},
        {u"text/xml; charset=utf-8;q=1", 1},
        {u"application/xml; charset=\"UTF-16\"", 2},
        {u"", 0},
    };
    for (const Case& k : cases) {
        CVovidString media;
        EXPECT_EQ(encodingOfContentType(str(k.type), media), k.encoding);
    }
    CVovidString media;
    // An unknown charset is an error and is not treated like a missing one, which would give 0.
    EXPECT_EQ(codeOf([&] { encodingOfContentType(str(u"text/xml; charset=klingon"), media); }),
              0x1140);
}

TEST(ByteStreams, ReaderTakesTheCharsetOfTheStream) {
    auto* stream = new Bytes("<a>\x82\xA0</a>", u"text/xml", u"Shift_JIS");
    // The null encoding leaves the choice to the stream's charset; 5 below is the number that the
    // ContentTypes cases also expect for Shift_JIS.
    CAdminObject<CWynXmlByteStreamReader> r(new CWynXmlByteStreamReader(stream, nullptr));
    EXPECT_EQ(r->Open(), 5);
    EXPECT_EQ(codeOf([&] { r->Open(); }), 0x114B);  // open already: no second source
    EXPECT_EQ(test::u16(r->getMediaType()), u"text/xml");
    char16_t buf[16];
    // Nine bytes give eight characters: three for the start tag, one for the pair 82 A0, four for
    // the end tag. The decoded character is therefore at index 3.
    EXPECT_EQ(r->read(buf, 0, 16), 8);
    EXPECT_EQ(buf[3], u'\u3042');
    r->Close();
}

// A text/xml answer without charset is read as its own signature and declaration say.
TEST(ByteStreams, TextWithoutCharsetIsDecodedAsItDeclares) {
    class Texts : public XmlEventRecorder {
      public:
        void OnFindText(const char16_t* chars, int length) override {
            // Appended and not assigned, so the comparison also holds if the text arrives in
            // several pieces. The call is passed on to keep the base recorder's own record
            // complete.
            text.append(chars, length);
            XmlEventRecorder::OnFindText(chars, length);
        }
        std::u16string text;
    };
    // All three stand for the same U+00E9: two bytes in UTF-8, one in ISO-8859-1. The second has
    // no declaration and so falls back to UTF-8, the default of XML.
    const char* cases[] = {
        "<?xml version='1.0' encoding='UTF-8'?><a>\xC3\xA9</a>",
        "<a>\xC3\xA9</a>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>",
    };
    for (const char* bytes : cases) {
        Texts texts;
        CXmlDocParseEventHandler handle(&texts);
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlByteStreamReader(new Bytes(bytes, u"text/xml", u""), nullptr));
        CAdminObject<CWynDocParserBaseImpl> p(
            new CWynDocParserBaseImpl(reader, handle, CWynDocParserBaseImpl::kDocument));
        p->Parse();
        EXPECT_EQ(texts.errorCode(), 0) << bytes;
        EXPECT_EQ(texts.text, u"\u00E9") << bytes;
    }
}

TEST(ByteStreams, WriterSendsBytesToTheStream) {
    class Out : public CXmlByteStreamForWriting {
      public:
        std::string bytes, type, charset;
        bool closed = false, aborted = false;
        void SetCharset(CVovidString c) override {
            // Narrows each unit to one char, which is enough for the ASCII names used here.
            charset.assign(c.getBuffer(), c.getBuffer() + c.length());
        }
        void SetContentType(CVovidString t) override {
            type.assign(t.getBuffer(), t.getBuffer() + t.length());
        }
        void Open() override {}
        void Close() override { closed = true; }
        void Abort() override { aborted = true; }
        void Write(unsigned char b) override { bytes += static_cast<char>(b); }
    };
    auto* out = new Out;
    // Keeps the object alive after the writers have released it, so its record can still be read.
    out->addRef();
    CXmlEncoding utf8(CXmlEncoding::XML_ENC_UTF8);
    {
        // The empty media type makes the writer fall back to "application/xml", and MODE_CRLF
        // turns the line feed of the text into two bytes.
        CWynXmlByteStreamWriter w(out, CWynXmlStreamWriter::MODE_CRLF, &utf8, CVovidString());
        w.Open();
        w.Write(str(u"<a/>\n"));
        w.Close();
    }
    EXPECT_EQ(out->bytes, "<a/>\r\n");
    EXPECT_EQ(out->type, "application/xml");
    EXPECT_EQ(out->charset, "UTF-8");
    EXPECT_TRUE(out->closed);
    // Destroyed without Close: the output ends while the stream is still held (its bytes
    // arrive, the stream is not closed), and the stream is released after that.
    out->bytes.clear();
    out->closed = false;
    auto* held = new CWynXmlByteStreamWriter(out, CWynXmlStreamWriter::MODE_LF, &utf8, CVovidString());
    held->Open();
    held->Write(str(u"<b/>"));
    delete held;
    EXPECT_EQ(out->bytes, "<b/>");
    EXPECT_FALSE(out->closed);
    EXPECT_FALSE(out->aborted);
    // Gives back the last reference; out must not be used after this.
    out->release();
    // The same with a stream the writer alone holds: nothing reaches it once it is gone.
    auto* alone = new CWynXmlByteStreamWriter(new Out, CWynXmlStreamWriter::MODE_LF, &utf8, CVovidString());
    alone->Open();
    alone->Write(str(u"<c/>"));
    // There is no expectation to check, as the stream goes together with the writer. What counts
    // is that the destructor sends the buffered text before it releases the stream.
    delete alone;
}
