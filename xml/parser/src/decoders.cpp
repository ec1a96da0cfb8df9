// Decoders from bytes to UTF-16 and the detection of the encoding of an entity.
#include "markscan/decoders.h"

#include <iconv.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/codepage.h"
#include "textconv.h"

namespace RAVAZ {

namespace {

// Converts the bytes of a source into UTF-16 units and works out the encoding of an entity from
// its first bytes. The base decoder keeps unread bytes between m_position and m_filled of one
// buffer; ensure refills it and lets go of m_source when the input ends. Each decode writes at
// most count units from offset on and returns how many, or -1 when nothing is left.
// CXmlDetectingDecoder starts by recognising a signature or passing plain ASCII through, then
// hands source, buffer and position to a specific decoder by a take-over constructor, which leaves
// the giver empty.
CXmlEncoding encodingOf(int type) {
    return CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type));
}

// JIS X 0208 row/cell to the Shift_JIS pair (lead << 8 | trail).
unsigned jisToSjis(unsigned j1, unsigned j2) {
    // Two JIS rows share one lead byte, and rows from 0x5F on jump over the single-byte range to
    // 0xE0 and up. For 0x30, 0x21 the lead is 0x18 + 0x70 = 0x88 and the trail 0x21 + 0x7E = 0x9F,
    // together 0x889F.
    unsigned s1 = ((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0);
    // Odd rows use the lower trail bytes and leave out 0x7F: cell 0x5F gives 0x7E, and cell 0x60
    // gives 0x80.
    unsigned s2 = (j1 & 1) ? j2 + 0x1F + (j2 > 0x5F ? 1 : 0) : j2 + 0x7E;
    return (s1 & 0xFF) << 8 | (s2 & 0xFF);
}

// Widens the leading ASCII bytes of p[0..k) into out; returns how many there were.
int copyAscii(const unsigned char* p, char16_t* out, int k) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= k; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // A set high bit anywhere in the block ends the fast path; the loop below then copies the
        // ASCII bytes that stand before it.
        if (_mm_movemask_epi8(bytes) != 0) break;
        // Interleaving with zero bytes makes each byte the low half of a little-endian 16-bit
        // unit.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    while (i < k && p[i] < 0x80) {
        out[i] = p[i];
        ++i;
    }
    return i;
}

}  // namespace

CXmlCharDecoder::CXmlCharDecoder(XmlByteSource* source, int size, int type)
    : m_source(source), m_encoding(encodingOf(type)), m_buffer(nullptr), m_capacity(size) {
    // ensure can never supply more bytes than the buffer holds, and the longest sequence the
    // decoders ask for at once is four bytes.
    if (!source || size < 4) throw CQnDOMException(0x1142);
    m_buffer = static_cast<unsigned char*>(std::malloc(size));
    if (!m_buffer) throw CQnDOMException(0x1102);
}

// Takes the source, the buffer and the unread bytes away from other, so decoding goes on at the
// same byte. other is left with null pointers; otherwise both destructors would free the same
// buffer.
CXmlCharDecoder::CXmlCharDecoder(CXmlCharDecoder& other, int type)
    : m_source(other.m_source),
      m_encoding(encodingOf(type)),
      m_buffer(other.m_buffer),
      m_capacity(other.m_capacity),
      m_filled(other.m_filled),
      m_position(other.m_position) {
    other.m_source = nullptr;
    other.m_buffer = nullptr;
    other.m_filled = other.m_position = 0;
}

CXmlCharDecoder::~CXmlCharDecoder() {
    // Frees the buffer but not the source, which the decoder merely uses.
    std::free(m_buffer);
}

void CXmlCharDecoder::fail(unsigned short code) {
    throw CQnDOMException(code);
}

// Returns the number of unread bytes, which is below n when the input has ended or the buffer
// cannot hold n. The bytes may move, so a pointer into m_buffer taken before this call must be
// computed again.
int CXmlCharDecoder::ensure(int n) {
    int available = m_filled - m_position;
    if (available >= n) return available;
    // Moves the rest to the front when the space behind m_position is too small. With capacity 8,
    // position 6, filled 7 and n 3, one byte moves and the position becomes 0. The areas can
    // overlap, hence memmove.
    if (m_capacity - m_position < n && m_position > 0) {
        std::memmove(m_buffer, m_buffer + m_position, available);
        m_position = 0;
        m_filled = available;
    }
    // A source may hand out fewer bytes than asked for (a pipe, a network connection): it
    // is asked again until the n bytes are there, so that only the real end of the input
    // (a read of nothing) cuts a character, a sequence or a signature short.
    while (m_source && m_filled - m_position < n && m_filled < m_capacity) {
        long got =
            m_source->read(m_buffer + m_filled, static_cast<unsigned long>(m_capacity - m_filled));
        if (got <= 0)
            m_source = nullptr;
        else
            m_filled += static_cast<int>(got);
    }
    return m_filled - m_position;
}

int CXmlCharDecoder::frame(int count) {
    if (count <= 0) fail(0x1142);
    // Reports the end when the source is gone and no byte is left. A source that is present but
    // has nothing more to give is noticed later, in the decode loop.
    if (!m_source && m_position >= m_filled) return -1;
    return 0;
}

// ---- UTF-8 ----

CXmlUtf8Decoder::CXmlUtf8Decoder(XmlByteSource* source, int size)
    : CXmlCharDecoder(source, size, 1) {
    // Skips the UTF-8 signature if it is complete; an input shorter than three bytes, or one with
    // other bytes, is left unread from its first byte.
    if (ensure(3) >= 3 && m_buffer[0] == 0xEF && m_buffer[1] == 0xBB && m_buffer[2] == 0xBF)
        m_position = 3;
}

// Does not look for a signature, because the bytes taken over need not be the start of the input.
CXmlUtf8Decoder::CXmlUtf8Decoder(CXmlCharDecoder& other) : CXmlCharDecoder(other, 1) {}

int CXmlUtf8Decoder::decode(char16_t* buffer, int offset, int count) {
    if (count <= 0) fail(0x1142);
    char16_t* out = buffer + offset;
    int produced = 0;
    // The low half of a pair that no longer fitted into the buffer of the previous call goes out
    // first.
    if (m_pending) {
        out[produced++] = m_pending;
        m_pending = 0;
        if (produced == count) return produced;
    }
    while (produced < count) {
        if (exhausted()) break;
        // Runs of ASCII go straight through.
        const unsigned char* p = m_buffer + m_position;
        int k = m_filled - m_position;
        // One byte gives one unit here, so the run is limited by the free output as well as by the
        // bytes at hand.
        if (k > count - produced) k = count - produced;
        const int i = copyAscii(p, out + produced, k);
        produced += i;
        m_position += i;
        // The whole run was ASCII; either the output is full or the buffer has to be refilled, and
        // the loop conditions sort that out.
        if (i == k) continue;
        unsigned b = p[i];
        int more;
        unsigned value;
        // Values 0x80 to 0xBF are trail bytes and cannot start a character.
        if (b < 0xC0) fail(0x1143);
        if (b < 0xE0)
            more = 1, value = b & 0x1F;
        else if (b < 0xF0)
            more = 2, value = b & 0x0F;
        else if (b < 0xF8)
            more = 3, value = b & 0x07;
        else if (b < 0xFC)
            more = 4, value = 0;
        else if (b < 0xFE)
            fail(0x130C);
        else
            fail(0x1143);
        if (more == 4) {
            // A five-byte form is refused whatever it holds; its lead byte is taken first, so
            // that its four trail bytes fit into the smallest buffer a decoder accepts.
            ++m_position;
            need(4);
            p = m_buffer + m_position;
            for (int j = 0; j < 4; ++j)
                if ((p[j] & 0xC0) != 0x80) fail(0x1143);
            fail(0x130C);
        }
        need(more + 1);
        // need may have moved or refilled the buffer, so p is taken afresh.
        p = m_buffer + m_position;
        for (int j = 1; j <= more; ++j) {
            if ((p[j] & 0xC0) != 0x80) fail(0x1143);
            // Each trail byte adds six bits: E3 81 82 starts with 3, becomes 0xC1 and ends as
            // 0x3042.
            value = value << 6 | (p[j] & 0x3F);
        }
        m_position += more + 1;
        // The shortest form only: an over-long sequence (C0 80 and the like) hides its value.
        if ((more == 1 && value < 0x80) || (more == 2 && value < 0x800) ||
            (more == 3 && value < 0x10000))
            fail(0x1143);
        if (more == 2) {
            // Surrogates are no characters of their own; UTF-8 has to carry such a character in
            // its four-byte form.
            if (value >= 0xD800 && value <= 0xDFFF) fail(0x130C);
            out[produced++] = static_cast<char16_t>(value);
        } else if (more == 3) {
            if (value > 0x10FFFF) fail(0x130C);
            // F0 9F 98 80 gives 0x1F600, less 0x10000 is 0xF600: the upper ten bits, 0x3D, make
            // 0xD83D and the lower ten, 0x200, make 0xDE00.
            value -= 0x10000;
            out[produced++] = static_cast<char16_t>(0xD800 + (value >> 10));
            char16_t low = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
            if (produced == count) {
                // The four bytes are already consumed, so the low half has to be kept for the next
                // call or it would be lost.
                m_pending = low;
                return produced;
            }
            out[produced++] = low;
        } else {
            out[produced++] = static_cast<char16_t>(value);
        }
    }
    return produced > 0 ? produced : -1;
}

// ---- UTF-16 ----

CXmlUtf16Decoder::CXmlUtf16Decoder(XmlByteSource* source, int size, bool bigEndian)
    : CXmlCharDecoder(source, size, bigEndian ? 2 : 3), m_big(bigEndian) {
    // Skips just the signature that matches the chosen byte order; the opposite one stays in the
    // input as data.
    if (ensure(2) >= 2 && m_buffer[0] == (bigEndian ? 0xFE : 0xFF) &&
        m_buffer[1] == (bigEndian ? 0xFF : 0xFE))
        m_position = 2;
}

CXmlUtf16Decoder::CXmlUtf16Decoder(CXmlCharDecoder& other, bool bigEndian)
    : CXmlCharDecoder(other, bigEndian ? 2 : 3), m_big(bigEndian) {}

int CXmlUtf16Decoder::decode(char16_t* buffer, int offset, int count) {
    if (count <= 0) fail(0x1142);
    if (!m_source && m_position >= m_filled) {
        // The input ended behind a high surrogate whose low half never came.
        if (m_expectLow) fail(0x1448);
        return -1;
    }
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (m_filled - m_position < 2 && ensure(2) < 2) {
            // A single byte left at the end is half a unit, an error with the same code as an
            // unfinished pair.
            if (m_filled - m_position == 1) fail(0x1448);
            if (m_expectLow) fail(0x1448);
            break;
        }
        const unsigned char* p = m_buffer + m_position;
        // The bytes 30 42 are 0x3042 in big-endian order and 0x4230 in little-endian order.
        unsigned u = m_big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
        // m_expectLow is a member, so a pair may be split between two calls and is still checked.
        // A high surrogate must be followed by a low one, and a low one may not come without it.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (m_expectLow) fail(0x1143);
            m_expectLow = true;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            if (!m_expectLow) fail(0x1143);
            m_expectLow = false;
        } else if (m_expectLow) {
            fail(0x1143);
        }
        out[produced++] = static_cast<char16_t>(u);
        m_position += 2;
    }
    return produced > 0 ? produced : -1;
}

// ---- Shift_JIS, EUC-JP, ISO-2022-JP ----

int CXmlShiftJisDecoder::decode(char16_t* buffer, int offset, int count) {
    if (frame(count) < 0) return -1;
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        unsigned b = m_buffer[m_position];
        if (b < 0x80) {
            out[produced++] = static_cast<char16_t>(b);
            ++m_position;
        } else if (textconv::isSjisLead(b)) {
            // The trail byte has to be in the buffer before it is read; b was copied, so it
            // survives a move of the bytes.
            need(2);
            unsigned t = m_buffer[m_position + 1];
            out[produced++] = textconv::sjisToUnicode(b << 8 | t);
            m_position += 2;
        } else {
            // A byte that is neither ASCII nor a lead, such as half-width katakana, is a complete
            // character by itself.
            out[produced++] = textconv::sjisToUnicode(b);
            ++m_position;
        }
    }
    return produced > 0 ? produced : -1;
}

int CXmlEucJpDecoder::decode(char16_t* buffer, int offset, int count) {
    if (frame(count) < 0) return -1;
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        unsigned b = m_buffer[m_position];
        if (b < 0x80) {
            out[produced++] = static_cast<char16_t>(b);
            ++m_position;
            continue;
        }
        need(2);
        unsigned c = m_buffer[m_position + 1];
        // Behind 0x8E stands one half-width katakana in its Shift_JIS value, so 8E B1 is looked up
        // as 0xB1. Three-byte characters led by 0x8F are refused. Other pairs lose their high bits
        // first: B0 A1 becomes row 0x30, cell 0x21, and then 0x889F.
        if (b == 0x8E)
            out[produced++] = textconv::sjisToUnicode(c);
        else if (b == 0x8F)
            fail(0x1143);
        else
            out[produced++] = textconv::sjisToUnicode(jisToSjis(b & 0x7F, c & 0x7F));
        m_position += 2;
    }
    return produced > 0 ? produced : -1;
}

int CXmlIso2022JpDecoder::decode(char16_t* buffer, int offset, int count) {
    if (frame(count) < 0) return -1;
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        // m_state survives from call to call: 0 stands for single bytes taken as they are, 5 for
        // half-width katakana, and 1 to 4 for two-byte characters.
        unsigned b = m_buffer[m_position];
        bool shifted = false;
        // A line end returns to single bytes, so a shift does not carry over into the next line.
        if (b == 0x0A || b == 0x0D) {
            m_state = 0;
        } else if (b == 0x0E || b == 0x0F) {
            // The byte 0x0E switches to katakana and 0x0F back to single bytes.
            m_state = b == 0x0E ? 5 : 0;
            need(2);
            ++m_position;
            shifted = true;
        } else if (b == 0x1B) {
            need(3);
            unsigned d1 = m_buffer[m_position + 1], d2 = m_buffer[m_position + 2];
            int used = 3;
            // Two-byte sets: ESC $ @ and ESC $ B have three bytes, ESC $ ( D has four, which used
            // records for the step below.
            if (d1 == '$') {
                if (d2 == '@')
                    m_state = 1;
                else if (d2 == 'B')
                    m_state = 2;
                else if (d2 == '(') {
                    need(4);
                    if (m_buffer[m_position + 3] != 'D') fail(0x1143);
                    m_state = 4;
                    used = 4;
                } else
                    fail(0x1143);
            } else if (d1 == '&') {
                // ESC & @ is followed by ESC $ B: the two halves are taken one after the other,
                // so that no more than four bytes ever need to stand in the buffer at once.
                if (d2 != '@') fail(0x1143);
                m_position += 3;
                need(3);
                if (m_buffer[m_position] != 0x1B || m_buffer[m_position + 1] != '$' ||
                    m_buffer[m_position + 2] != 'B')
                    fail(0x1143);
                // used is still 3 and now covers the second escape, the first having been stepped
                // over above.
                m_state = 3;
            } else if (d1 == '(') {
                if (d2 == 'B' || d2 == 'J' || d2 == 'H')
                    m_state = 0;
                else if (d2 == 'I')
                    m_state = 5;
            }
            m_position += used;
            // The byte behind the escape is decoded in this same pass, so it has to be present
            // already.
            need(1);
            shifted = true;
        }
        (void)shifted;
        // Read again, because a shift or an escape has moved m_position since b was first taken.
        b = m_buffer[m_position];
        if (m_state == 0 || b == 0x0A || b == 0x0D) {
            out[produced++] = static_cast<char16_t>(b);
            ++m_position;
        } else if (m_state == 5) {
            // Katakana come as seven-bit codes; the high bit makes them Shift_JIS values, 0x31
            // becoming 0xB1.
            out[produced++] = textconv::sjisToUnicode((b | 0x80) & 0xFF);
            ++m_position;
        } else {
            need(2);
            unsigned c = m_buffer[m_position + 1];
            // The two-byte states share one conversion: 24 22 becomes Shift_JIS 0x82A0, which is
            // U+3042.
            out[produced++] = textconv::sjisToUnicode(jisToSjis(b, c));
            m_position += 2;
        }
    }
    return produced > 0 ? produced : -1;
}

// ---- single-byte encodings ----

int CXmlLatin1Decoder::decode(char16_t* buffer, int offset, int count) {
    if (frame(count) < 0) return -1;
    char16_t* out = buffer + offset;
    // Type 13 is strict ASCII and refuses bytes from 0x80 up; otherwise each byte value is the
    // unit itself.
    bool ascii = m_encoding.getType() == 13;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        unsigned b = m_buffer[m_position];
        if (ascii && b >= 0x80) fail(0x1143);
        out[produced++] = static_cast<char16_t>(b);
        ++m_position;
    }
    return produced > 0 ? produced : -1;
}

namespace {

// Rows are indexed by encoding type, 0 to 28, and hold the units for bytes 0xA0 to 0xFF; have
// marks the types that own a row.
struct Iso8859Tables {
    char16_t t[29][96];
    bool have[29] = {};
};

const Iso8859Tables& isoTables() {
    static Iso8859Tables tables;
    static std::once_flag once;
    // The first caller fills every table while others wait; after that they are merely read, so
    // decoders in several threads can share them.
    std::call_once(once, [] {
        // Each pair is an encoding type and the number of its ISO-8859 part: type 20 is part 7,
        // type 26 is part 13.
        static const int kParts[][2] = {{15, 2}, {16, 3}, {17, 4}, {18, 5},  {19, 6},
                                        {20, 7}, {21, 8}, {22, 9}, {26, 13}, {28, 15}};
        for (const auto& part : kParts) {
            char16_t* t = tables.t[part[0]];
            // Bytes for which iconv gives no unit keep the replacement character.
            for (int i = 0; i < 96; ++i) t[i] = 0xFFFD;
            char name[16];
            std::snprintf(name, sizeof name, "ISO-8859-%d", part[1]);
            // Naming the byte order keeps iconv from writing a signature in front, so one
            // character is exactly two bytes, low byte first.
            iconv_t cd = iconv_open("UTF-16LE", name);
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                for (int i = 0; i < 96; ++i) {
                    char in = static_cast<char>(0xA0 + i);
                    char out[4];
                    char* ip = &in;
                    char* op = out;
                    size_t il = 1, ol = sizeof out;
                    // Resets the converter, so that a byte it rejected cannot affect the next one.
                    iconv(cd, nullptr, nullptr, nullptr, nullptr);
                    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && op - out == 2)
                        t[i] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                     static_cast<unsigned char>(out[1]) << 8);
                }
                iconv_close(cd);
            }
            tables.have[part[0]] = true;
        }
        // ISO-8859-7 and -8 keep the mapping of their earlier editions.
        char16_t* g = tables.t[20];
        // The index is the byte less 0xA0, so this is byte 0xA1. These corrections have to follow
        // the loop, which would otherwise overwrite them.
        g[0x01] = 0x02BD;
        g[0x02] = 0x02BC;
        for (int b : {0xA4, 0xA5, 0xAA, 0xAE, 0xD2, 0xFF}) g[b - 0xA0] = 0xFFFD;
        char16_t* h = tables.t[21];
        h[0x0F] = 0x203E;
        h[0x01] = 0xFFFD;
        for (int b = 0xBF; b <= 0xDE; ++b) h[b - 0xA0] = 0xFFFD;
        for (int b = 0xFB; b <= 0xFF; ++b) h[b - 0xA0] = 0xFFFD;
    });
    return tables;
}

}  // namespace

// Returns null for a type without a table, which the constructors below turn into 0x113E. The
// pointer stays valid for the life of the program.
const char16_t* iso8859Table(int type) {
    if (type < 0 || type > 28) return nullptr;
    const Iso8859Tables& t = isoTables();
    return t.have[type] ? t.t[type] : nullptr;
}

CXmlIso8859Decoder::CXmlIso8859Decoder(XmlByteSource* source, int size, int type)
    : CXmlCharDecoder(source, size, type), m_table(iso8859Table(type)) {
    // The base part is complete by now, so its destructor frees the buffer when this throws.
    if (!m_table) throw CQnDOMException(0x113E);
}

CXmlIso8859Decoder::CXmlIso8859Decoder(CXmlCharDecoder& other, int type)
    : CXmlCharDecoder(other, type), m_table(iso8859Table(type)) {
    if (!m_table) throw CQnDOMException(0x113E);
}

int CXmlIso8859Decoder::decode(char16_t* buffer, int offset, int count) {
    if (frame(count) < 0) return -1;
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        unsigned b = m_buffer[m_position++];
        // Bytes below 0xA0, control codes included, keep their value; the table starts at 0xA0.
        out[produced++] = b < 0xA0 ? static_cast<char16_t>(b) : m_table[b - 0xA0];
    }
    return produced > 0 ? produced : -1;
}

// ---- factory and detection ----

namespace {

// Has to agree with takeOver: a type accepted here must find a decoder there, since callers test
// it before giving their buffer away.
bool hasDecoder(int type) {
    return (type >= 1 && type <= 8) || (type >= 13 && type <= 22) || type == 26 || type == 28 ||
           CXmlEncoding::codePageOf(type) != 0;
}

// The result belongs to the caller, and from has lost its source and buffer afterwards.
CXmlCharDecoder* takeOver(int type, CXmlCharDecoder& from) {
    switch (type) {
        case 1:
            return new CXmlUtf8Decoder(from);
        // Types 7 and 8 are what the detection reports for "<?" in two-byte units without a
        // signature; they are decoded just like 2 and 3.
        case 2:
        case 7:
            return new CXmlUtf16BeDecoder(from);
        case 3:
        case 8:
            return new CXmlUtf16LeDecoder(from);
        case 4:
            return new CXmlIso2022JpDecoder(from);
        case 5:
            return new CXmlShiftJisDecoder(from);
        case 6:
            return new CXmlEucJpDecoder(from);
        case 13:
            return new CXmlUsAsciiDecoder(from);
        case 14:
            return new CXmlLatin1Decoder(from);
        default:
            // Code pages are tested first, because hasDecoder is true for them as well and would
            // send them to the table decoder.
            if (CXmlEncoding::codePageOf(type) != 0) return new CXmlCodePageDecoder(from, type);
            if (hasDecoder(type)) return new CXmlIso8859Decoder(from, type);
            throw CQnDOMException(0x113E);
    }
}

}  // namespace

// ---- encodings of the platform's code pages ----

CXmlCodePageDecoder::CXmlCodePageDecoder(XmlByteSource* source, int size, int type)
    : CXmlCharDecoder(source, size, type), m_codePage(CXmlEncoding::codePageOf(type)) {}

CXmlCodePageDecoder::CXmlCodePageDecoder(CXmlCharDecoder& other, int type)
    : CXmlCharDecoder(other, type), m_codePage(CXmlEncoding::codePageOf(type)) {}

// Tells the length of the character at p from its lead byte, and may answer more than available.
// At least one byte must be readable.
int CXmlCodePageDecoder::sequenceLength(const unsigned char* p, int available) const {
    const unsigned b = p[0];
    if (b < 0x80) return 1;
    switch (m_codePage) {
        case 932:
            // Bytes 0xA1 to 0xDF lie between the two lead ranges and are single half-width
            // katakana.
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE ? 2 : 1;
        case 54936:
            if (b < 0x81 || b > 0xFE) return 1;
            // With just the lead byte in view the four-byte form cannot be recognised; answering 2
            // makes the caller fetch more.
            if (available < 2) return 2;
            // A second byte from 0x30 to 0x39 marks a four-byte character, as in 81 30 81 30.
            return p[1] >= 0x30 && p[1] <= 0x39 ? 4 : 2;
        default:
            return 1;  // single-byte code pages
    }
}

int CXmlCodePageDecoder::decode(char16_t* buffer, int offset, int count) {
    if (count <= 0) fail(0x1142);
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        // A conversion can yield more units than were wanted, for instance a pair when one was
        // free. The surplus waits in m_decoded and goes out before new bytes are converted.
        if (m_next < m_decoded.size()) {
            const std::size_t n =
                std::min(m_decoded.size() - m_next, static_cast<std::size_t>(count - produced));
            std::memcpy(out + produced, m_decoded.data() + m_next, n * sizeof(char16_t));
            m_next += n;
            produced += static_cast<int>(n);
            continue;
        }
        m_decoded.clear();
        m_next = 0;
        if (exhausted()) break;
        // Whole characters only, about as many bytes as units are wanted; a
        // character cut off by the end of the input is taken as it is (and
        // decoded as a replacement character).
        int available = m_filled - m_position;
        int length = sequenceLength(m_buffer + m_position, available);
        if (length > available) {
            available = ensure(length);
            length = sequenceLength(m_buffer + m_position, available);
        }
        const int want = std::max(count - produced, 1);
        int take = std::min(length, available);
        // Adds whole characters until there are about as many bytes as units wanted: for 5 units
        // of two-byte characters take goes 2, 4, 6. A character that is not complete in the buffer
        // is left for the next round.
        while (take < want && take < available) {
            const int next = sequenceLength(m_buffer + m_position + take, available - take);
            if (take + next > available) break;
            take += next;
        }
        m_decoded =
            plat::to_utf16(std::string_view(reinterpret_cast<const char*>(m_buffer + m_position),
                                            static_cast<std::size_t>(take)),
                           m_codePage);
        m_position += take;
    }
    return produced > 0 ? produced : -1;
}

// Returns null for an unknown type where takeOver throws, so the result has to be checked. The
// caller owns the new decoder.
CXmlCharDecoder* createDecoder(int type, XmlByteSource* source, int size) {
    switch (type) {
        case 1:
            return new CXmlUtf8Decoder(source, size);
        case 2:
            return new CXmlUtf16BeDecoder(source, size);
        case 3:
            return new CXmlUtf16LeDecoder(source, size);
        case 4:
            return new CXmlIso2022JpDecoder(source, size);
        case 5:
            return new CXmlShiftJisDecoder(source, size);
        case 6:
            return new CXmlEucJpDecoder(source, size);
        case 13:
            return new CXmlUsAsciiDecoder(source, size);
        case 14:
            return new CXmlLatin1Decoder(source, size);
        default:
            if ((type >= 15 && type <= 22) || type == 26 || type == 28)
                return new CXmlIso8859Decoder(source, size, type);
            if (CXmlEncoding::codePageOf(type) != 0)
                return new CXmlCodePageDecoder(source, size, type);
            return nullptr;
    }
}

CXmlDetectingDecoder::CXmlDetectingDecoder(XmlByteSource* source, int size)
    : CXmlCharDecoder(source, size, 1) {
    // Rows with a skip are signatures; rows without one are the beginning of "<?" or "<" in wider
    // units, whose bytes stay in the input as text.
    static const struct {
        unsigned char bytes[4];
        int length, type, skip;
    } kRows[] = {
        {{0xFE, 0xFF}, 2, 2, 2},
        {{0xFF, 0xFE}, 2, 3, 2},
        {{0xEF, 0xBB, 0xBF}, 3, 1, 3},
        {{0x00, 0x3C, 0x00, 0x3F}, 4, 7, 0},
        {{0x3C, 0x00, 0x3F, 0x00}, 4, 8, 0},
        {{0x00, 0x00, 0x00, 0x3C}, 4, 9, 0},
        {{0x3C, 0x00, 0x00, 0x00}, 4, 10, 0},
        {{0x00, 0x00, 0x3C, 0x00}, 4, 11, 0},
        {{0x00, 0x3C, 0x00, 0x00}, 4, 12, 0},
    };
    int available = ensure(4);
    // The shortest pattern has two bytes. Without a match m_chosen stays null and decode starts in
    // its plain ASCII mode.
    if (available < 2) return;
    for (const auto& row : kRows) {
        if (available < row.length || std::memcmp(m_buffer, row.bytes, row.length) != 0) continue;
        // Set before takeOver, which copies the position; otherwise the new decoder would deliver
        // the signature as text.
        m_position = row.skip;
        if (row.skip > 0) m_signature = row.type;
        // A recognised pattern without a decoder is an error at once, rather than being read as
        // ASCII.
        if (!hasDecoder(row.type)) throw CQnDOMException(0x113E);
        m_chosen = m_owned = takeOver(row.type, *this);
        m_encoding = encodingOf(row.type);
        return;
    }
}

CXmlDetectingDecoder::~CXmlDetectingDecoder() {
    // Null once switchTo or takeDecoder has handed the decoder on, so it is not deleted here a
    // second time.
    delete m_owned;
}

void CXmlDetectingDecoder::detach() {
    // A decoder that was already handed on is left alone; one still owned is detached before it is
    // deleted.
    if (m_owned) {
        m_owned->detach();
        delete m_owned;
        m_owned = nullptr;
        m_chosen = nullptr;
    }
    CXmlCharDecoder::detach();
}

int CXmlDetectingDecoder::decode(char16_t* buffer, int offset, int count) {
    // Once a decoder has been chosen it holds the source and the buffer, so this object has
    // nothing left to decode itself.
    if (m_chosen) return m_chosen->decode(buffer, offset, count);
    if (count <= 0) fail(0x1142);
    if (m_position >= m_filled && (!m_source || ensure(1) == 0)) return -1;
    char16_t* out = buffer + offset;
    int produced = 0;
    while (produced < count) {
        if (exhausted()) break;
        unsigned b = m_buffer[m_position];
        // Until the encoding is settled, just tab, line ends and 0x20 to 0x7F pass. That lets a
        // caller read an encoding declaration and still use switchTo.
        if (!(b == 0x09 || b == 0x0A || b == 0x0D || (b >= 0x20 && b <= 0x7F))) {
            // Units already produced are returned first. For the bytes 61 62 E3 the first call
            // gives 2 units, and the next one, beginning at E3, settles on UTF-8.
            if (produced > 0) break;
            m_chosen = m_owned = takeOver(1, *this);
            return m_owned->decode(buffer, offset, count);
        }
        out[produced++] = static_cast<char16_t>(b);
        ++m_position;
    }
    return produced > 0 ? produced : -1;
}

CXmlCharDecoder* CXmlDetectingDecoder::switchTo(int type) {
    // An encoding already found wins and type is ignored. Clearing m_owned passes the decoder to
    // the caller, who has to delete it.
    if (m_chosen) {
        CXmlCharDecoder* d = m_chosen;
        m_owned = nullptr;
        return d;
    }
    // Tested before takeOver empties this decoder, so after a refusal it can still be used.
    if (!hasDecoder(type)) throw CQnDOMException(0x113E);
    // m_owned stays null, so this decoder too belongs to the caller; m_chosen is kept so that
    // decode continues to forward to it.
    m_chosen = takeOver(type, *this);
    m_encoding = encodingOf(type);
    return m_chosen;
}

CXmlCharDecoder* CXmlDetectingDecoder::takeDecoder() {
    // With nothing decided by now, UTF-8 is the default. As with switchTo, the caller becomes the
    // owner.
    if (!m_chosen) m_chosen = takeOver(1, *this);
    m_owned = nullptr;
    return m_chosen;
}

}  // namespace RAVAZ
