/*
 * Checks the way from UTF-16 text to bytes: writers rewrite line ends and pass characters on,
 * encoders turn them into bytes in a small buffer, and a sink receives the blocks. Many tests run
 * the same text through several buffer sizes and piece sizes, because the result must depend on
 * neither. Bytes may wait in an encoder until it is flushed or closed, so the helpers close it
 * before they look at the sink. Failures are compared as codes: 0x1143 for something that cannot
 * be encoded, 0x1142 for too small a buffer, 0x114b for writing to a writer that is not open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "markscan/bytestreams.h"
#include "markscan/encoders.h"
#include "markscan/writers.h"
#include "test_util.h"
#include "testsupport/scratch_folder.h"

using namespace RAVAZ;
using test::codeOf;
using test::str;

namespace {

// Copies by length and not as a C string, since UTF-16 output contains zero bytes.
std::string bytesOf(const XmlMemoryByteSink& sink) {
    const unsigned char* data;
    unsigned long length;
    sink.getData(data, length);
    return std::string(reinterpret_cast<const char*>(data), length);
}

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    // c is an int so that the byte FF, which occurs in the UTF-16 marks, is not mistaken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

// The sink is declared before the encoder and so outlives it. That matters when encode throws,
// because an encoder destroyed while attached still calls its sink. The 64 is no upper limit on
// the sink; other tests store far more in one.
std::string encodeAll(int type, const std::u16string& text) {
    XmlMemoryByteSink sink(64);
    std::unique_ptr<CXmlCharEncoder> e(CXmlSwitchableEncoder::createEncoder(type, &sink, 16));
    e->encode(text.data(), 0, static_cast<int>(text.size()));
    e->close();
    return bytesOf(sink);
}

// Writes "&#xHHHH;" for a character the encoding cannot hold.
void characterReference(void*, CXmlCharEncoder& encoder, unsigned long cp) {
    // The number is not padded: U+00E9 gives "&#xE9;". The longest, "&#x10FFFF;", takes ten
    // characters and the terminator, which fits in 16. Writing through the same encoder puts the
    // reference exactly where the character stood.
    char buf[16];
    std::snprintf(buf, sizeof buf, "&#x%lX;", cp);
    encoder.writeAscii(buf);
}

}  // namespace

TEST(Encoders, BytesOfEachEncoding) {
    struct Case {
        int type;
        std::u16string text;
        std::string bytes;
    };
    // The UTF-8 rows sit on the edges where the length changes: 7F/80, 7FF/800, and the first and
    // last surrogate pairs, U+10000 and U+10FFFF. The UTF-16 rows begin with a byte order mark,
    // which is written even for empty text. A literal is split where a letter after a hex escape
    // would be read as one more digit, and the length 4 is given because of the zero byte. In
    // ISO-2022-JP neighbouring characters of one set share a single shift sequence.
    const Case cases[] = {
        {1, u"\u007F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {1, u"\xD800\xDC00\xDBFF\xDFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {2, u"", "\xFE\xFF"},
        {3, u"a",
         std::string("\xFF\xFE"
                     "a\0",
                     4)},
        {5, u"\u3042", "\x82\xA0"},
        {6, u"\u3042\uFF71", "\xA4\xA2\x8E\xB1"},
        // ISO-2022-JP returns to ASCII at the end.
        {4, u"A\u3042\u3042B\uFF71", "A\x1B$B$\"$\"\x1B(BB\x1B(I1\x1B(B"},
        {4, u"\u3042", "\x1B$B$\"\x1B(B"},
        {14, u"\u00A4", "\xA4"},
        {28, u"\u20AC", "\xA4"},
        {18, u"\u2116\u00A7", "\xF0\xFD"},
    };
    for (const Case& k : cases) EXPECT_EQ(encodeAll(k.type, k.text), k.bytes) << k.type;
}

TEST(Encoders, UnencodableCharactersAreReportedNotReplaced) {
    struct Case {
        int type;
        std::u16string text;
        std::string withReference;
    };
    // Type 28 has the euro sign at A4, as the table above shows, so U+00A4 itself has no place
    // there. A surrogate pair reaches the handler as one code point and yields one reference, not
    // two.
    const Case cases[] = {
        {14, u"a\u0100", "a&#x100;"},
        {13, u"\u00E9", "&#xE9;"},  // US-ASCII holds seven bits only
        {28, u"\u00A4", "&#xA4;"},
        {5, u"\U0001F600", "&#x1F600;"},
        {15, u"\U0001F600", "&#x1F600;"},
    };
    for (const Case& k : cases) {
        // Without a handler the character is an error; with one, the same text goes through and
        // the encoder carries on after it.
        EXPECT_EQ(codeOf([&] { encodeAll(k.type, k.text); }), 0x1143) << k.type;
        XmlMemoryByteSink sink(64);
        std::unique_ptr<CXmlCharEncoder> e(CXmlSwitchableEncoder::createEncoder(k.type, &sink, 16));
        e->setUnencodableHandler(characterReference, nullptr);
        e->encode(k.text.data(), 0, static_cast<int>(k.text.size()));
        e->close();
        EXPECT_EQ(bytesOf(sink), k.withReference) << k.type;
    }
}

// Encodings of the platform's code pages: bytes, characters they cannot
// hold, and a surrogate pair split between two calls.
TEST(Encoders, CodePages) {
    // The code pages are looked up by name, so no type number has to be written down here.
    auto type = [](const char16_t* name) {
        return CXmlEncoding(CVovidString(g_pETC_MemMngMalloc, name)).getType();
    };
    EXPECT_EQ(encodeAll(type(u"windows-1251"), u"\u0410\u0440\u0433\u043E"), "\xC0\xF0\xE3\xEE");
    EXPECT_EQ(encodeAll(type(u"KOI8-R"), u"\u0410"), "\xE1");
    EXPECT_EQ(encodeAll(type(u"Big5"), u"a\u4E2D"), "a\xA4\xA4");
    EXPECT_EQ(encodeAll(type(u"GB18030"), u"\U0001F600"), "\x94\x39\xFC\x36");
    // Longer than the 16-byte buffer.
    const std::u16string many(40, u'\u0410');
    EXPECT_EQ(encodeAll(type(u"windows-1251"), many), std::string(40, '\xC0'));
    EXPECT_EQ(codeOf([&] { encodeAll(type(u"windows-1251"), u"\u4E2D"); }), 0x1143);
    XmlMemoryByteSink sink(64);
    std::unique_ptr<CXmlCharEncoder> e(
        CXmlSwitchableEncoder::createEncoder(type(u"windows-1252"), &sink, 16));
    e->setUnencodableHandler(characterReference, nullptr);
    // Six units, with the pair at index 3 and 4, so the first call ends on its high half. The
    // genuine "?" has to come out as itself and must not be confused with a failed conversion.
    const std::u16string text = u"\u00E9?\u0410\U0001F600x";
    e->encode(text.data(), 0, 4);  // ends with the high half of the pair
    e->encode(text.data(), 4, static_cast<int>(text.size()) - 4);
    e->close();
    EXPECT_EQ(bytesOf(sink), "\xE9?&#x410;&#x1F600;x");
}

TEST(Encoders, SurrogateOrder) {
    // A high half followed by a letter, a low half alone, and two high halves in a row. UTF-16
    // output refuses them just as UTF-8 does, although its units could simply be copied.
    for (const std::u16string& bad : {std::u16string(u"\xD800"
                                                     u"A"),
                                      std::u16string(u"\xDC00"), std::u16string(u"\xD800\xD800")}) {
        EXPECT_EQ(codeOf([&] { encodeAll(1, bad); }), 0x1143);
        EXPECT_EQ(codeOf([&] { encodeAll(2, bad); }), 0x1143);
    }
    // A pair split over two calls is one character; a high surrogate left at close is an error.
    XmlMemoryByteSink sink(64);
    CXmlUtf8Encoder e(&sink, 16);
    // Together these are 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    const char16_t hi = 0xD83D, lo = 0xDE00;
    e.encode(&hi, 0, 1);
    e.encode(&lo, 0, 1);
    // Flushing makes the bytes visible in the sink and leaves the encoder usable for the next
    // check.
    e.flush();
    EXPECT_EQ(bytesOf(sink), "\xF0\x9F\x98\x80");
    // This call raises nothing, since the low half could still follow; the error comes at close.
    e.encode(&hi, 0, 1);
    EXPECT_EQ(codeOf([&] { e.close(); }), 0x1143);
}

// UTF-8 written by a plain per-character rule, to check the encoder's copied ASCII runs.
std::string referenceUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long cp = text[i];
        // Expects well-formed text: a high half is taken together with the next unit, which ++i
        // consumes, without checking that it is a low half.
        if (cp >= 0xD800 && cp <= 0xDBFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // The shift binds tighter than the bar. U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Long mixed texts through small buffers and in pieces of every size: ASCII runs that
// cross the end of the byte buffer, a surrogate pair split between two calls, and line
// feeds that the writer rewrites, at and across the end of its character buffer.
TEST(Encoders, MixedTextAcrossBufferEnds) {
    std::u16string text;
    for (int i = 0; i < 700; ++i) {
        text += u"<item n='";
        text += static_cast<char16_t>(u'0' + i % 10);
        // Six items in seven are pure ASCII and form the long runs; every seventh mixes in
        // characters of two, three and four bytes. The whole text is 20,800 units.
        text += (i % 7 == 0) ? u"'>caf\u00E9 \u30C7\U0001F600</item>\n" : u"'>plain text</item>\n";
    }
    const std::string expected = referenceUtf8(text);
    for (int size : {8, 9, 11, 64}) {
        // Pieces of one unit split every surrogate pair between two calls, while 4096 fills the
        // byte buffer many times within one call.
        for (int piece : {1, 2, 3, 13, 4096}) {
            XmlMemoryByteSink sink(64);
            CXmlUtf8Encoder e(&sink, size);
            for (int at = 0; at < static_cast<int>(text.size()); at += piece)
                e.encode(text.data(), at, std::min(piece, static_cast<int>(text.size()) - at));
            e.close();
            EXPECT_EQ(bytesOf(sink), expected) << "buffer " << size << ", pieces of " << piece;
        }
    }
    std::u16string crlf;
    for (char16_t c : text) crlf += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
    // One buffer can serve all the writers because merging empties it, so each round starts from
    // nothing.
    CStringBuffer buffer(nullptr);
    // 100000 exceeds the length of the text, so that round writes it in a single call.
    for (unsigned int piece : {1u, 5u, 2047u, 2048u, 100000u}) {
        CWynXmlStringWriter w(&buffer, CWynXmlStreamWriter::MODE_CRLF);
        w.Open();
        for (std::size_t at = 0; at < text.size(); at += piece)
            w.Write(text.data() + at, static_cast<unsigned int>(std::min<std::size_t>(piece, text.size() - at)));
        w.Close();
        EXPECT_EQ(test::u16(buffer.mergeStringBuffer()), crlf) << "pieces of " << piece;
    }
    const testsupport::ScratchFolder scratch("markscan-m-");
    const std::string path = scratch.path() + "/out.xml";
    CXmlEncoding utf8(CXmlEncoding::XML_ENC_UTF8);
    for (unsigned int piece : {3u, 2049u, 100000u}) {
        {
            // The same rewriting of line ends, now with UTF-8 encoding behind it, so the expected
            // bytes are those of the CRLF text.
            CWynXmlFileWriter w(localPathText(path), CWynXmlStreamWriter::MODE_CRLF, &utf8);
            w.Open();
            for (std::size_t at = 0; at < text.size(); at += piece)
                w.Write(text.data() + at, static_cast<unsigned int>(std::min<std::size_t>(piece, text.size() - at)));
            w.Close();
        }
        EXPECT_EQ(fileBytes(path), referenceUtf8(crlf)) << "pieces of " << piece;
    }
    std::remove(path.c_str());
    // A folder can be removed this way only once it is empty, so the file goes first.
    std::remove(path.substr(0, path.rfind('/')).c_str());
}

// A sink that records each call it receives.
class RecordingSink : public XmlByteSink {
  public:
    // Each call leaves its name and a trailing space, so the string shows the order as well as the
    // calls.
    std::string calls;
    void write(const unsigned char* bytes, unsigned long count) override {
        calls += "write(";
        for (unsigned long i = 0; i < count; ++i) {
            // Two hex digits and the terminator.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
            calls += hex;
        }
        calls += ") ";
    }
    int flush() override {
        calls += "flush ";
        return 0;
    }
    void close() override { calls += "close "; }
    void abort() override { calls += "abort "; }
};

TEST(Encoders, AbortAndDestructionHandTheBufferedBytesToTheSink) {
    const std::u16string ab = u"ab";
    {
        // The switchable encoder's abort closes its inner encoder first, then aborts the sink.
        RecordingSink sink;
        // Both letters fit in the 16-byte buffer, so they arrive as one write.
        CXmlSwitchableEncoder e(&sink, CXmlEncoding::XML_ENC_UTF8, 16);
        e.encode(ab.data(), 0, 2);
        e.abort();
        EXPECT_EQ(sink.calls, "write(6162) flush abort ");
    }
    {
        // Destroyed while attached: the sink is flushed, and nothing else.
        RecordingSink sink;
        { CXmlSwitchableEncoder e(&sink, CXmlEncoding::XML_ENC_UTF8, 16); }
        EXPECT_EQ(sink.calls, "flush ");
    }
    {
        RecordingSink sink;
        {
            // The inner braces end the encoder's life while the sink still exists, so that the
            // calls made on destruction can be read.
            CXmlUtf8Encoder e(&sink, 16);
            e.encode(ab.data(), 0, 2);
        }
        EXPECT_EQ(sink.calls, "write(6162) flush ");
    }
    {
        // Detached encoders leave the sink alone when they go.
        RecordingSink sink;
        {
            CXmlUtf8Encoder e(&sink, 16);
            e.encode(ab.data(), 0, 2);
            // Unlike the switchable encoder above, this one drops its buffered bytes on abort: the
            // sink sees no write, and the destructor adds nothing.
            e.abort();
        }
        EXPECT_EQ(sink.calls, "abort ");
    }
}

// A sink that keeps the bytes and the largest block it was given.
class BlockSink : public XmlByteSink {
  public:
    std::string bytes;
    unsigned long largest = 0;
    void write(const unsigned char* b, unsigned long count) override {
        bytes.append(reinterpret_cast<const char*>(b), count);
        // Kept so that the test can show that no block exceeds the encoder's buffer.
        largest = std::max(largest, count);
    }
    int flush() override { return 0; }
    void close() override {}
    void abort() override {}
};

// Every byte buffer from 4 bytes up gives the same bytes: a shift sequence and the character
// it announces may go to the sink in two blocks, and no block is larger than the buffer.
TEST(Encoders, EveryBufferFromFourBytesUp) {
    struct Case {
        int type;
        std::u16string pattern;
        std::string bytes;  // of the pattern, which starts and ends in ASCII
    };
    const Case cases[] = {
        {4, u"A\u3042\u3042B\uFF71\u30BC\n", "A\x1B$B$\"$\"\x1B(BB\x1B(I1\x1B$B%<\x1B(B\n"},
        {4, u"\uFF71\u3042\n", "\x1B(I1\x1B$B$\"\x1B(B\n"},
        {5, u"A\u3042\u3042B\uFF71\u30BC\n", "A\x82\xA0\x82\xA0" "B\xB1\x83[\n"},
        {6, u"A\u3042\uFF71\n", "A\xA4\xA2\x8E\xB1\n"},
        {1, u"a\U0001F600\u00E9\n", "a\xF0\x9F\x98\x80\xC3\xA9\n"},
    };
    for (const Case& k : cases) {
        std::u16string text;
        std::string expected;
        // Every pattern ends in a line feed, which brings ISO-2022-JP back to ASCII. The shift
        // state is therefore the same at each join, and forty copies of the text give exactly
        // forty copies of the bytes.
        for (int i = 0; i < 40; ++i) text += k.pattern, expected += k.bytes;
        // Four bytes is the longest UTF-8 character. A three-byte shift with a two-byte character
        // needs five, so at size 4 the two cannot share a block.
        for (int size = 4; size <= 9; ++size) {
            for (int piece : {1, 3, 4096}) {
                BlockSink sink;
                std::unique_ptr<CXmlCharEncoder> e(
                    CXmlSwitchableEncoder::createEncoder(k.type, &sink, size));
                for (int at = 0; at < static_cast<int>(text.size()); at += piece)
                    e->encode(text.data(), at, std::min(piece, static_cast<int>(text.size()) - at));
                e->close();
                EXPECT_EQ(sink.bytes, expected)
                    << "type " << k.type << ", buffer " << size << ", pieces of " << piece;
                EXPECT_LE(sink.largest, static_cast<unsigned long>(size));
            }
        }
    }
    // Sizes below four are refused by the constructor, before any text is seen.
    for (int size : {0, 1, 3}) {
        BlockSink sink;
        EXPECT_EQ(codeOf([&] { CXmlUtf8Encoder e(&sink, size); }), 0x1142) << size;
    }
    // A file writer with a 4-byte buffer writes ISO-2022-JP whole.
    const testsupport::ScratchFolder scratch("markscan-b-");
    const std::string path = scratch.path() + "/out.xml";
    CXmlEncoding jis(CXmlEncoding::XML_ENC_ISO2022JP);
    {
        CWynXmlFileWriter w(localPathText(path), CWynXmlStreamWriter::MODE_LF, &jis);
        w.setBufferSize(4);
        w.Open();
        w.Write(str(u"<a>\u3042\uFF71</a>"));
        w.Close();
    }
    // The text goes straight from the two-byte set to the half-width one, with no return to ASCII
    // between them.
    EXPECT_EQ(fileBytes(path), "<a>\x1B$B$\"\x1B(I1\x1B(B</a>");
    std::remove(path.c_str());
}

TEST(Writers, LineEndsDeferredEncodingAndStringWriter) {
    CStringBuffer buffer(nullptr);
    for (auto [mode, expected] : {std::pair{CWynXmlStreamWriter::MODE_CRLF, u"a\r\nb"},
                                  std::pair{CWynXmlStreamWriter::MODE_CR, u"a\rb"},
                                  std::pair{CWynXmlStreamWriter::MODE_LF, u"a\nb"}}) {
        CWynXmlStringWriter w(&buffer, mode);
        w.Open();
        w.Write(str(u"a\nb"));
        w.Close();
        // Merging also empties the buffer for the next mode.
        EXPECT_EQ(test::u16(buffer.mergeStringBuffer()), expected);
    }
    // A U+0000 cuts nothing from the text.
    CWynXmlStringWriter w(&buffer, CWynXmlStreamWriter::MODE_LF);
    w.setBufferSize(4);
    w.Open();
    // Seven units, more than the 4 set as buffer size. The length is passed explicitly here and in
    // the comparison, because a zero would end a C string.
    const char16_t text[] = {u'a', 0, u'b', u'c', u'd', 0, u'e'};
    w.Write(text, 7);
    w.Close();
    EXPECT_EQ(test::u16(buffer.mergeStringBuffer()), std::u16string(text, 7));
    // Once closed, the writer refuses further text.
    EXPECT_EQ(codeOf([&] { w.Write(u'x'); }), 0x114b);
}

TEST(Writers, FileWriterDeferredEncoding) {
    const testsupport::ScratchFolder scratch("markscan-w-");
    std::string dir = scratch.path();
    std::string path = dir + "/out.xml";
    CVovidString p = localPathText(path);
    auto read = [&] { return fileBytes(path); };
    {
        // With no encoding given the writer falls back to UTF-16BE, and closing without any text
        // still leaves its byte order mark in the file.
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
        w.Open();
        w.Close();
    }
    EXPECT_EQ(read(), "\xFE\xFF");
    {
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
        w.Open();
        // The mark is not written at Open: after this change the file holds just the UTF-8 bytes,
        // with no FE FF before them.
        w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_UTF8));
        w.Write(str(u"\u00E9"));
        w.Close();
    }
    EXPECT_EQ(read(), "\xC3\xA9");
    {
        // The encoding can be changed only between Open and the first Write; an encoding
        // without encoder is refused and a supported one may follow.
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
        // Before Open the request has no effect: the type returned is 0, and Open then answers
        // with its own default.
        EXPECT_EQ(w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_UTF8)).getType(), 0);
        EXPECT_EQ(w.Open(), CXmlEncoding::XML_ENC_UTF16BE);
        EXPECT_EQ(codeOf([&] { w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_EBCDIC)); }),
                  0x1143);
        // Asking for UCS-2LE is answered with UTF-16LE, the encoding really put in force.
        EXPECT_EQ(w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_UCS2LE)).getType(),
                  CXmlEncoding::XML_ENC_UTF16LE);
        w.Write(str(u"a"));
        // A late change raises no error. The returned type is how a caller learns that the earlier
        // encoding stays.
        EXPECT_EQ(w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_UTF8)).getType(),
                  CXmlEncoding::XML_ENC_UTF16LE);
        w.Close();
    }
    EXPECT_EQ(read(), std::string("\xFF\xFE"
                                  "a\0",
                                  4));
    {
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
        w.Open();
        w.Write(str(u""));  // even an empty write fixes the encoding
        EXPECT_EQ(w.setEncoding(CXmlEncoding(CXmlEncoding::XML_ENC_UTF8)).getType(),
                  CXmlEncoding::XML_ENC_UTF16BE);
        w.Write(str(u"\u00E9"));
        w.Close();
    }
    EXPECT_EQ(read(), std::string("\xFE\xFF\0\xE9", 4));
    {
        // An aborted write leaves the earlier file as it was.
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
        w.Open();
        w.Write(str(u"partial"));
        w.Abort();
    }
    EXPECT_EQ(read(), std::string("\xFE\xFF\0\xE9", 4));
    {
        // An encoding without encoder fails at Open and leaves the earlier file as well.
        CXmlEncoding ucs2(CXmlEncoding::XML_ENC_UCS2BE);
        // Given to the constructor, UCS-2BE is not mapped to UTF-16 the way setEncoding mapped
        // UCS-2LE above. After the failed Open the writer counts as not open.
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, &ucs2);
        EXPECT_EQ(codeOf([&] { w.Open(); }), 0x1143);
        EXPECT_EQ(codeOf([&] { w.Write(u'x'); }), 0x114b);
    }
    EXPECT_EQ(read(), std::string("\xFE\xFF\0\xE9", 4));
    {
        // A writer dropped while an error unwinds gives up its output; one dropped
        // without Close otherwise completes it.
        try {
            CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, nullptr);
            w.Open();
            w.Write(str(u"partial"));
            // The throw leaves the block before Close, so the writer's destructor runs during
            // unwinding.
            throw std::runtime_error("failed half way");
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(read(), std::string("\xFE\xFF\0\xE9", 4));
    {
        CXmlEncoding utf8(CXmlEncoding::XML_ENC_UTF8);
        CWynXmlFileWriter w(p, CWynXmlStreamWriter::MODE_LF, &utf8);
        w.Open();
        w.Write(str(u"done"));
    }
    EXPECT_EQ(read(), "done");
    // Lists hidden entries as well and expects out.xml alone, so the aborted, refused and dropped
    // writers above may not leave any extra file in the folder.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir + "' | wc -l) -eq 1").c_str()), 0);
}

TEST(Writers, UnfillHandsOverOnlyWhenTheRoomIsShort) {
    // Derives from the writer to reach its unfill and its counters, and supplies a memory sink as
    // output.
    class Writer : public CWynXmlStreamWriterPartial {
      public:
        Writer() : CWynXmlStreamWriterPartial(MODE_LF, nullptr) {}
        XmlByteSink* OpenOutputStream() override { return new XmlMemoryByteSink(64); }
        using CWynXmlStreamWriterPartial::unfill;
        unsigned int pending() const { return m_count; }
        unsigned int room() const { return m_capacity - m_count; }
    };
    Writer w;
    w.Open();
    w.Write(str(u"abcd"));
    // Room for exactly this many more units remains beside the four pending, so asking for it
    // changes nothing; asking for one more empties the buffer.
    const unsigned int room = w.room();
    w.unfill(room);
    EXPECT_EQ(w.pending(), 4u) << "room enough: nothing handed over";
    w.unfill(room + 1);
    EXPECT_EQ(w.pending(), 0u);
    w.Close();
}

TEST(StringBuffer, ChunksAndMerge) {
    CStringBuffer b(nullptr);
    std::u16string piece(2048, u'a');
    // 10,240 units in all, more than the 8192 that a chunk is seen to hold below.
    for (int i = 0; i < 5; ++i) b.append(piece.data(), static_cast<unsigned>(piece.size()));
    b.append(u"");
    EXPECT_EQ(b.length(), 5u * 2048);
    EXPECT_EQ(test::u16(b.mergeStringBuffer()), std::u16string(5 * 2048, u'a'));
    // Merging hands the text over and leaves the buffer empty but usable; a second merge gives an
    // empty string.
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(test::u16(b.mergeStringBuffer()), u"");
    // A single piece larger than 8192 units has to survive whole, and a later short append has to
    // land right behind it.
    std::u16string big(10000, u'b');
    b.append(big.c_str());
    b.append(u"c");
    EXPECT_EQ(test::u16(b.mergeStringBuffer()), big + u"c");
    // Loose chunks come from the buffer's allocator and leave its own text alone.
    b.append(u"kept");
    // A small request is raised to 8192 units, while one above that, such as 9000, gets its own
    // size.
    CStringBufferMng* loose = b.GetStringBuffer(10);
    EXPECT_EQ(loose->length, 0u);
    EXPECT_EQ(loose->capacity, 8192u);
    // Links the second chunk behind the first, so the release below is called once, with the head
    // of the chain.
    loose->next = b.GetStringBuffer(9000);
    EXPECT_EQ(loose->next->capacity, 9000u);
    b.ReleaseStringBuffer(loose);
    EXPECT_EQ(test::u16(b.mergeStringBuffer()), u"kept");
}
