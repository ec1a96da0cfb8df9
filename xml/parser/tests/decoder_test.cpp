#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "markscan/decoders.h"
#include "test_util.h"

using namespace RAVAZ;

namespace {

// Decodes all bytes with the decoder of the type; throws what the decoder throws.
std::u16string decodeAll(int type, const std::string& bytes, int chunk = 64, int bufferSize = 16) {
    XmlMemoryByteSource source(bytes.data(), bytes.size());
    std::unique_ptr<CXmlCharDecoder> d(createDecoder(type, &source, bufferSize));
    std::u16string out;
    char16_t buf[64];
    for (int n; (n = d->decode(buf, 0, chunk)) > 0;) out.append(buf, n);
    return out;
}

// Hands out its bytes in pieces of at most a few bytes a read, as a pipe or a network
// connection may.
class PieceByteSource : public XmlByteSource {
  public:
    PieceByteSource(const std::string& bytes, unsigned long piece)
        : m_bytes(bytes), m_piece(piece) {}
    long read(unsigned char* buffer, unsigned long size) override {
        unsigned long n = std::min({size, m_piece, m_bytes.size() - m_position});
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return static_cast<long>(n);
    }
    void close() override {}

  private:
    std::string m_bytes;
    unsigned long m_piece;
    unsigned long m_position = 0;
};

// The units a decoder of the type (0: the detecting decoder) gives for the bytes when its
// source hands them out in pieces of the size (0: all at once), or the code it throws.
std::pair<std::u16string, unsigned short> decodeInPieces(int type, const std::string& bytes,
                                                         unsigned long piece) {
    PieceByteSource source(bytes, piece == 0 ? bytes.size() + 1 : piece);
    std::u16string out;
    const unsigned short code = test::codeOf([&] {
        std::unique_ptr<CXmlCharDecoder> d(type == 0 ? new CXmlDetectingDecoder(&source, 16)
                                                     : createDecoder(type, &source, 16));
        char16_t buf[64];
        for (int n; (n = d->decode(buf, 0, 64)) > 0;) out.append(buf, n);
    });
    return {out, code};
}

// The bytes in hex, for a failure message.
std::string hex(const std::string& bytes) {
    std::string r;
    for (unsigned char b : bytes) {
        r += "0123456789ABCDEF"[b >> 4];
        r += "0123456789ABCDEF"[b & 15];
        r += ' ';
    }
    return r;
}

std::string ascii(const CVovidString& s) {
    std::string r;
    for (unsigned long i = 0; i < s.length(); ++i) r += static_cast<char>(s.getBuffer()[i]);
    return r;
}

unsigned short failure(int type, const std::string& bytes) {
    return test::codeOf([&] { decodeAll(type, bytes); });
}

}  // namespace

TEST(Decoders, Utf8) {
    EXPECT_EQ(decodeAll(1,
                        "\xEF\xBB\xBF"
                        "a\xC3\xA9\xE3\x81\x82"),
              u"a\u00E9\u3042");
    EXPECT_EQ(decodeAll(1,
                        "\xF0\x9F\x98\x80"
                        "A",
                        1),
              u"\xD83D\xDE00"
              u"A");  // pair split
    struct Case {
        std::string bytes;
        unsigned short code;
    };
    const Case cases[] = {
        {"\xC0\x80", 0x1143},          // over-long NUL
        {"\xC1\xBF", 0x1143},          // over-long ASCII
        {"\xE0\x80\xAF", 0x1143},      // over-long three-byte form
        {"\xF0\x80\x80\xAF", 0x1143},  // over-long four-byte form
        {"\xED\xA0\x80", 0x130C},      // a surrogate
        {"\xF4\x90\x80\x80", 0x130C},  // above U+10FFFF
        {"\x80", 0x1143},
        {"\xE3\x81", 0x1448},
        {"\xFC\x80", 0x130C},
        {"\xFE", 0x1143},
    };
    for (const Case& k : cases) EXPECT_EQ(failure(1, k.bytes), k.code) << k.bytes;
}

// Every buffer size a decoder accepts gives the same answer for the longest UTF-8 forms,
// wherever a refill cuts them.
TEST(Decoders, Utf8AtEveryBufferSize) {
    struct Case {
        std::string bytes;
        std::u16string text;  // when decoded
        unsigned short code;  // else the error
    };
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", 0},
        {"ab\xF0\x9F\x98\x80", u"ab\xD83D\xDE00", 0},
        {"\xF8\x80\x80\x80\x80", u"", 0x130C},
        {"abc\xFB\xBF\xBF\xBF\xBF", u"", 0x130C},
        {"\xF8\x80\x80\x80\x41", u"", 0x1143},
        {"a\xF8\x41\x80\x80\x80", u"", 0x1143},
        {"\xF8\x80\x80\x80", u"", 0x1448},
        {"ab\xF8\x80", u"", 0x1448},
    };
    for (int size = 4; size <= 9; ++size) {
        for (const Case& k : cases) {
            for (int chunk : {1, 64}) {
                if (k.code == 0) {
                    EXPECT_EQ(decodeAll(1, k.bytes, chunk, size), k.text) << size;
                } else {
                    EXPECT_EQ(test::codeOf([&] { decodeAll(1, k.bytes, chunk, size); }), k.code)
                        << size << " " << k.bytes;
                }
            }
        }
    }
}

TEST(Decoders, Utf16) {
    EXPECT_EQ(decodeAll(2, std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8)), u"a\xD83D\xDE00");
    EXPECT_EQ(decodeAll(3, std::string("a\0", 2)), u"a");
    EXPECT_EQ(failure(2, std::string("\xDC\x00", 2)), 0x1143);
    EXPECT_EQ(failure(2, std::string("\xD8\x00", 2)), 0x1448);
    EXPECT_EQ(failure(2, std::string("\0a\0", 3)), 0x1448);
}

TEST(Decoders, JapaneseAndSingleByte) {
    struct Case {
        int type;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {5, "A\x82\xA0\xB1", u"A\u3042\uFF71"},
        {6, "\xA4\xA2\x8E\xB1\xA1\xC1", u"\u3042\uFF71\uFF5E"},
        {4, "\x1B$B0!\x1B(BA",
         u"\u4E9C"
         u"A"},
        {4, "\x1B$B$\"\n$", u"\u3042\n$"},  // a line end returns to ASCII
        // A line end right behind an escape or shift code is a line end, and
        // the set it selected stays in force.
        {4, "\x1B$B\n0!", u"\n\u4E9C"},
        {4, "\x0E\r\x31", u"\r\uFF71"},
        {4,
         "\x0E\x31\x0F"
         "A",
         u"\uFF71A"},
        {20, "\xA1", u"\u02BD"},  // ISO-8859-7, earlier edition
        {21, "\xAF", u"\u203E"},  // ISO-8859-8, earlier edition
        {16, "\xA5", u"\uFFFD"},  // ISO-8859-3 leaves it undefined
        {14, "\xE9", u"\u00E9"},
    };
    for (const Case& k : cases) EXPECT_EQ(decodeAll(k.type, k.bytes), k.text) << k.type;
    // A lead byte whose trail comes with the next refill of a 16-byte buffer.
    EXPECT_EQ(decodeAll(5, std::string(15, 'x') + "\x82\xA0"),
              std::u16string(15, u'x') + u"\u3042");
    EXPECT_EQ(failure(6, "\x8F\xB0\xA1"), 0x1143);
    EXPECT_EQ(failure(5, "\x82"), 0x1448);
    EXPECT_EQ(failure(4, "\x1B$Z"), 0x1143);
    // Every buffer size a decoder accepts reads the longest escape sequences, wherever the
    // refills cut them; only input that really ends early is cut short.
    for (int size = 4; size <= 9; ++size) {
        for (const auto& [bytes, text] :
             {std::pair<std::string, std::u16string>{"<a>\x1B&@\x1B$B0!\x1B(B</a>", u"<a>\u4E9C</a>"},
              {"\x1B$(D0!\x1B(Bx", u"\u4E9C" u"x"},
              {"ab\x1B&@\x1B$B0!0!", u"ab\u4E9C\u4E9C"}}) {
            EXPECT_EQ(decodeAll(4, bytes, 64, size), text) << size;
            EXPECT_EQ(decodeAll(4, bytes, 1, size), text) << size;
        }
    }
    for (const char* cut : {"\x1B&@\x1B$B", "\x1B&@\x1B$", "\x1B$(", "\x1B$B", "\x1B$B0"})
        EXPECT_EQ(failure(4, cut), 0x1448) << cut;
    EXPECT_EQ(failure(4, "\x1B&@\x1B(B0"), 0x1143);
    // US-ASCII is seven bits: bytes 0x80-0xFF are refused.
    EXPECT_EQ(decodeAll(13, "abc"), u"abc");
    EXPECT_EQ(failure(13, "\xE9"), 0x1143);
}

// Encodings of the platform's code pages, also with a character cut by the
// end of a 16-byte buffer and with one unit asked for at a time.
TEST(Decoders, CodePages) {
    struct Case {
        const char16_t* name;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {u"windows-1251", "\xC0\xF0\xE3\xEE", u"\u0410\u0440\u0433\u043E"},
        {u"CP1252", "\x80\xE9", u"\u20AC\u00E9"},
        {u"koi8-r", "\xE1\xD2\xC7\xCF", u"\u0410\u0440\u0433\u043E"},
        {u"Big5", "a\xA4\xA4", u"a\u4E2D"},
        {u"GBK", "\xD6\xD0", u"\u4E2D"},
        {u"GB18030", "\x94\x39\xFC\x36\xD6\xD0", u"\U0001F600\u4E2D"},
        {u"windows-31J", "\x82\xA0", u"\u3042"},
    };
    for (const Case& k : cases) {
        const CXmlEncoding e(CVovidString(g_pETC_MemMngMalloc, k.name));
        ASSERT_NE(CXmlEncoding::codePageOf(e.getType()), 0u) << ascii(e.getName());
        EXPECT_EQ(decodeAll(e.getType(), k.bytes), k.text) << ascii(e.getName());
        EXPECT_EQ(decodeAll(e.getType(), k.bytes, 1), k.text) << ascii(e.getName());
        for (std::size_t pad = 12; pad <= 16; ++pad)
            EXPECT_EQ(decodeAll(e.getType(), std::string(pad, 'x') + k.bytes),
                      std::u16string(pad, u'x') + k.text)
                << ascii(e.getName()) << " " << pad;
    }
    // The canonical names, whatever the case of the name asked for.
    EXPECT_EQ(ascii(CXmlEncoding(CVovidString(g_pETC_MemMngMalloc, u"WINDOWS-1251")).getName()),
              "windows-1251");
    EXPECT_EQ(CXmlEncoding(CVovidString(g_pETC_MemMngMalloc, u"x-unknown")).getType(), 0);
}

TEST(Decoders, Detection) {
    struct Case {
        std::string bytes;
        int type;  // type of the detecting decoder after construction
    };
    const Case cases[] = {
        {"<?xml", 1},
        {std::string("\xFF\xFE\0\0", 4), 3},  // the two-byte row comes first
        {std::string("<\0?\0", 4), 8},
    };
    for (const Case& k : cases) {
        XmlMemoryByteSource source(k.bytes.data(), k.bytes.size());
        CXmlDetectingDecoder d(&source, 16);
        EXPECT_EQ(d.getEncoding().getType(), k.type);
    }
    // ASCII passes through; a later byte outside it switches to UTF-8.
    const std::string bytes = "<a>\xC3\xA9";
    XmlMemoryByteSource source(bytes.data(), bytes.size());
    CXmlDetectingDecoder d(&source, 16);
    char16_t buf[8];
    EXPECT_EQ(d.decode(buf, 0, 8), 3);
    EXPECT_EQ(d.decode(buf, 0, 8), 1);
    EXPECT_EQ(buf[0], u'\u00E9');
    std::unique_ptr<CXmlCharDecoder> taken(d.takeDecoder());
    EXPECT_EQ(taken->getEncoding().getType(), 1);
}

// A source may hand out fewer bytes than asked for: a character, an escape sequence or a
// signature that arrives over several reads decodes as when it came in one read.
TEST(Decoders, SourcesThatHandOutFewerBytesThanAsked) {
    struct Case {
        int type;  // 0: detected
        std::string bytes;
        std::u16string text;  // delivered before the error, if any
        unsigned short code;
    };
    const Case cases[] = {
        {1, "a\xC3\xA9", u"a\u00E9", 0},
        {1, "\xE3\x81\x82z", u"\u3042z", 0},
        {1, "\xF0\x9F\x98\x80", u"\xD83D\xDE00", 0},
        {1, "\xEF\xBB\xBFx", u"x", 0},
        {1, "\xF8\x80\x80\x80\x80", u"", 0x130C},
        {1, "\xE3\x81", u"", 0x1448},
        {5, "A\x82\xA0\xB1\x88\x9F", u"A\u3042\uFF71\u4E9C", 0},
        {5, "A\x82", u"", 0x1448},
        {6, "\xA4\xA2\x8E\xB1", u"\u3042\uFF71", 0},
        {6, "a\x8F\xB0\xA1", u"", 0x1143},  // JIS X 0212 in three bytes
        {4, "<a>\x1B&@\x1B$B0!\x1B(B</a>", u"<a>\u4E9C</a>", 0},
        {4, "\x1B$(D0!\x1B(Bx", u"\u4E9C" u"x", 0},
        {4, "\x1B$B", u"", 0x1448},
        {2, std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), u"a\xD83D\xDE00", 0},
        {0, std::string("\xFE\xFF\0a", 4), u"a", 0},
        {0, std::string("\xEF\xBB\xBF<a>", 6), u"<a>", 0},
        {0, std::string("<\0?\0", 4), u"<?", 0},
    };
    for (const Case& k : cases) {
        const auto whole = decodeInPieces(k.type, k.bytes, 0);
        EXPECT_EQ(whole, std::make_pair(k.text, k.code)) << k.type << ": " << hex(k.bytes);
        for (unsigned long piece : {1, 2, 3}) {
            EXPECT_EQ(decodeInPieces(k.type, k.bytes, piece), whole)
                << k.type << ": " << hex(k.bytes) << "in pieces of " << piece;
        }
    }
}
