// Encoders from UTF-16 to UTF-8, UTF-16, the Japanese encodings and the ISO-8859 parts.
#include "markscan/encoders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "markscan/decoders.h"
#include "platform/codepage.h"
#include "textconv.h"

namespace RAVAZ {

// The sink must exist and the buffer must hold at least 4 bytes, because the UTF-8 encoder
// reserves up to four bytes for one character and room() can never free more than the whole
// buffer.
CXmlCharEncoder::CXmlCharEncoder(XmlByteSink* sink, int size, int type)
    : m_sink(sink),
      m_encoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type)),
      m_buffer(nullptr),
      m_size(size) {
    if (!sink || size < 4) throw CQnDOMException(0x1142);
    m_buffer = static_cast<unsigned char*>(std::malloc(size));
    if (!m_buffer) throw CQnDOMException(0x1102);
}

CXmlCharEncoder::~CXmlCharEncoder() {
    // Still attached: the buffered bytes go to the sink and the sink is flushed, as by flush().
    // For the switchable encoder, whose own buffer stays empty, that is the sink's flush alone.
    if (m_sink) {
        try {
            if (m_count > 0) m_sink->write(m_buffer, m_count);
            m_count = 0;
            m_sink->flush();
        } catch (...) {
        }
    }
    std::free(m_buffer);
}

void CXmlCharEncoder::requireAttached() const {
    if (!m_sink) throw CQnDOMException(0x114b);
}

// Makes sure k bytes are free, so that the put() calls after it need no check of their own. With
// size 4 and 3 bytes held, room(2) finds one byte free, writes the 3 out and starts again at zero.
// k must not exceed m_size.
void CXmlCharEncoder::room(int k) {
    if (m_size - m_count < k) {
        m_sink->write(m_buffer, m_count);
        m_count = 0;
    }
}

// Does not call finish(), so half a surrogate pair or a shift state survives a flush and the text
// can go on afterwards.
void CXmlCharEncoder::flush() {
    requireAttached();
    if (m_count > 0) {
        m_sink->write(m_buffer, m_count);
        m_count = 0;
    }
    m_sink->flush();
}

void CXmlCharEncoder::close() {
    if (!m_sink) return;
    // Must come before flush(), since finish() may still add bytes, such as the escape back to
    // ASCII. If it throws, the encoder stays attached. A second close() returns at once.
    finish();
    flush();
    m_sink = nullptr;
}

void CXmlCharEncoder::abort() {
    if (!m_sink) return;
    m_count = 0;
    XmlByteSink* sink = m_sink;
    // Detached before the sink is called, so that even if its abort throws, the destructor will
    // not write to or flush the sink.
    m_sink = nullptr;
    sink->abort();
}

void CXmlCharEncoder::setUnencodableHandler(UnencodableHandler handler, void* context) {
    m_unencodable = handler;
    m_unencodableContext = context;
}

void CXmlCharEncoder::writeAscii(const char* text) {
    for (; *text; ++text) {
        room(1);
        put(static_cast<unsigned char>(*text));
    }
}

void CXmlCharEncoder::unencodable(unsigned long codePoint) {
    // With no handler a character the encoding lacks is an error. A handler receives this encoder,
    // so it can write a replacement, which lands in the right place because the text before it is
    // already buffered. The caller then goes on with the next character.
    if (!m_unencodable) throw CQnDOMException(0x1143);
    m_unencodable(m_unencodableContext, *this, codePoint);
}

// ---- UTF-8 ----

void CXmlUtf8Encoder::encode(const char16_t* chars, int start, int count) {
    requireAttached();
    const int end = start + count;
    for (int i = start; i < end; ++i) {
        // Runs of ASCII, most of any markup, are copied byte for byte.
        while (!m_pending && chars[i] < 0x80) {
            // Only a full buffer is written out here, so k below is at least 1 and each pass makes
            // progress.
            if (m_count == m_size) room(1);
            const int k = std::min(end - i, m_size - m_count);
            unsigned char* out = m_buffer + m_count;
            int j = 0;
#ifdef __SSE2__
            // Sixteen units at a time while all sixteen are ASCII.
            const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
            // Staying within k keeps both the 16-unit read inside the input and the 16-byte store
            // inside the buffer.
            for (; j + 16 <= k; j += 16) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i + j));
                const __m128i b =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i + j + 8));
                const __m128i above = _mm_and_si128(_mm_or_si128(a, b), high);
                // Every lane is zero only if no unit has a bit above 0x7F. Otherwise the loop
                // stops and the scalar loop copies the ASCII units before the first other one.
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) break;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(a, b));
            }
#endif
            while (j < k && chars[i + j] < 0x80) {
                out[j] = static_cast<unsigned char>(chars[i + j]);
                ++j;
            }
            m_count += j;
            i += j;
            // Leaves before the loop condition can read chars[end]. If the run stopped because the
            // buffer was full, the loop comes round again; otherwise chars[i] is not ASCII and is
            // handled below.
            if (i == end) return;
        }
        unsigned c = chars[i];
        unsigned long cp;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (m_pending) throw CQnDOMException(0x1143);
            // The high half is kept in a member, not a local, so a pair may be split between two
            // calls. While it waits the ASCII path is closed, so an ASCII unit after it reaches
            // the check below and throws.
            m_pending = static_cast<char16_t>(c);
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (!m_pending) throw CQnDOMException(0x1143);
            // For D83D DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which is written below
            // as F0 9F 98 80.
            cp = 0x10000 + ((m_pending - 0xD800UL) << 10) + (c - 0xDC00);
            m_pending = 0;
        } else {
            if (m_pending) throw CQnDOMException(0x1143);
            cp = c;
        }
        if (cp < 0x80) {
            room(1);
            put(static_cast<unsigned char>(cp));
        } else if (cp < 0x800) {
            room(2);
            // The shift binds tighter than the OR. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is
            // C3 A9.
            put(static_cast<unsigned char>(0xC0 | cp >> 6));
            put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            room(3);
            put(static_cast<unsigned char>(0xE0 | cp >> 12));
            put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        } else {
            room(4);
            put(static_cast<unsigned char>(0xF0 | cp >> 18));
            put(static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        }
    }
}

// A high surrogate still waiting for its low half at the end is an error, never dropped.
void CXmlUtf8Encoder::finish() {
    if (m_pending) {
        // Cleared before the throw, so a repeated close() is not stopped by the same half again.
        m_pending = 0;
        throw CQnDOMException(0x1143);
    }
}

// ---- UTF-16 ----

CXmlUtf16Encoder::CXmlUtf16Encoder(XmlByteSink* sink, int size, bool bigEndian)
    : CXmlCharEncoder(sink, size, bigEndian ? 2 : 3), m_big(bigEndian) {
    // The byte order mark, FE FF or FF FE, goes in ahead of any text. It needs no room() call, as
    // the buffer is new and holds at least 4 bytes.
    put(bigEndian ? 0xFE : 0xFF);
    put(bigEndian ? 0xFF : 0xFE);
}

void CXmlUtf16Encoder::encode(const char16_t* chars, int start, int count) {
    requireAttached();
    for (int i = start; i < start + count; ++i) {
        unsigned c = chars[i];
        bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        // A high half may not follow an open high half, a low half needs one, and any other unit
        // needs there to be none. The flag lives on between calls, so a pair may be split across
        // them.
        if (high ? m_highSeen : (low ? !m_highSeen : m_highSeen)) throw CQnDOMException(0x1143);
        m_highSeen = high;
        room(2);
        if (m_big) {
            put(static_cast<unsigned char>(c >> 8));
            put(static_cast<unsigned char>(c));
        } else {
            put(static_cast<unsigned char>(c));
            put(static_cast<unsigned char>(c >> 8));
        }
    }
}

void CXmlUtf16Encoder::writeAscii(const char* text) {
    for (; *text; ++text) {
        // The cast through unsigned char keeps bytes of 0x80 and above from being sign-extended.
        // Going through encode() gives the text the right byte order and the same pair check.
        char16_t c = static_cast<unsigned char>(*text);
        encode(&c, 0, 1);
    }
}

void CXmlUtf16Encoder::finish() {
    // The high half has already been written by now, so all that is left is to report that its
    // partner never came.
    if (m_highSeen) {
        m_highSeen = false;
        throw CQnDOMException(0x1143);
    }
}

// ---- Japanese encodings ----

void CXmlJapaneseEncoder::shiftTo(int state) {
    // Escapes are written only on a change of state, so a run of characters from one set costs a
    // single escape. States are 2 for two-byte JIS (ESC $ B), 5 for half-width kana (ESC ( I) and
    // anything else for ASCII (ESC ( B).
    if (m_state == state) return;
    room(3);
    put(0x1B);
    if (state == 2) {
        put('$');
        put('B');
    } else {
        put('(');
        put(state == 5 ? 'I' : 'B');
    }
    m_state = state;
}

// Takes a Shift-JIS code, the common form for all three encodings: type 5 writes it as it is, type
// 6 turns it into EUC-JP, and the remaining type writes 7-bit JIS with escapes.
void CXmlJapaneseEncoder::putCharacter(unsigned sjis) {
    int type = m_encoding.getType();
    if (sjis < 0x100) {
        unsigned b = sjis;
        bool kana = b >= 0xA1 && b <= 0xDF;
        if (type == 5) {
            room(1);
            put(static_cast<unsigned char>(b));
        } else if (type == 6) {
            // Reserves for the longer case, in which a half-width kana takes the prefix 0x8E
            // before its own byte.
            room(2);
            if (kana) put(0x8E);
            put(static_cast<unsigned char>(b));
        } else {
            shiftTo(kana ? 5 : 0);
            room(1);
            // Kana lose the high bit in the 7-bit form: 0xB1 becomes 0x31 after the shift to state
            // 5.
            put(static_cast<unsigned char>(kana ? b - 0x80 : b));
        }
        return;
    }
    unsigned s1 = sjis >> 8, s2 = sjis & 0xFF;
    if (type == 5) {
        room(2);
        put(static_cast<unsigned char>(s1));
        put(static_cast<unsigned char>(s2));
        return;
    }
    // Only the JIS X 0208 rows (lead bytes up to 0xEF) have a JIS form.
    if (s1 > 0xEF) {
        // The handler expects a Unicode code point, so the Shift-JIS code is converted back first.
        unencodable(textconv::sjisToUnicode(sjis));
        return;
    }
    // One lead byte covers two JIS rows, and a trail byte below 0x9F means the first of them. For
    // 0x82A0, adjust is 0, j1 = 2 * (0x82 - 0x70) = 0x24 and j2 = 0xA0 - 0x7E = 0x22, giving JIS
    // 24 22 or EUC A4 A2.
    unsigned adjust = s2 < 0x9F ? 1 : 0;
    // Lead bytes skip 0xA0 to 0xDF, where the kana lie, so the second base closes the gap: 0x9F
    // ends at row 0x5E and 0xE0 starts at 0x5F.
    unsigned rowBase = s1 < 0xA0 ? 0x70 : 0xB0;
    unsigned j1 = 2 * (s1 - rowBase) - adjust;
    // Trail bytes skip 0x7F, hence the two offsets: 0x7E gives 0x5F and 0x80 gives 0x60.
    unsigned j2 = adjust ? (s2 <= 0x7F ? s2 - 0x1F : s2 - 0x20) : s2 - 0x7E;
    if (type == 6) {
        room(2);
        put(static_cast<unsigned char>(j1 + 0x80));
        put(static_cast<unsigned char>(j2 + 0x80));
    } else {
        shiftTo(2);
        room(2);
        put(static_cast<unsigned char>(j1));
        put(static_cast<unsigned char>(j2));
    }
}

void CXmlJapaneseEncoder::encode(const char16_t* chars, int start, int count) {
    requireAttached();
    for (int i = start; i < start + count; ++i) {
        char16_t c = chars[i];
        // Handled apart because a zero from unicodeToSjis() is taken below to mean that there is
        // no mapping.
        if (c == 0) {
            putCharacter(0);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < start + count && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // A pair whose halves are both in this call is reported once, as one code point, and
            // its low half is skipped.
            unencodable(0x10000 + ((c - 0xD800UL) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        unsigned short s = textconv::unicodeToSjis(c);
        if (s == 0) {
            unencodable(c);
            continue;
        }
        putCharacter(s);
    }
}

void CXmlJapaneseEncoder::writeAscii(const char* text) {
    // Goes through putCharacter() so that ISO-2022-JP shifts back to ASCII first, for example when
    // a handler writes a replacement in the middle of a kanji run.
    for (; *text; ++text) putCharacter(static_cast<unsigned char>(*text));
}

// ISO-2022-JP text ends in the ASCII state.
void CXmlJapaneseEncoder::finish() {
    if (m_encoding.getType() == 4) shiftTo(0);
}

// ---- single-byte encodings ----

CXmlSingleByteEncoder::CXmlSingleByteEncoder(XmlByteSink* sink, int size, int type)
    : CXmlCharEncoder(sink, size, type),
      m_table(type == 13 || type == 14 ? nullptr : iso8859Table(type)) {
    // Types 13 and 14 need no table, as encode() settles them by the limit alone; every other type
    // must have one.
    if (type != 13 && type != 14 && !m_table) throw CQnDOMException(0x1143);
}

void CXmlSingleByteEncoder::encode(const char16_t* chars, int start, int count) {
    requireAttached();
    const int type = m_encoding.getType();
    // Below the limit the byte equals the code point: 0x80 for type 13, 0x100 for type 14, and
    // 0xA0 for the rest, whose table covers the 96 bytes from 0xA0 to 0xFF.
    const unsigned limit = type == 13 ? 0x80 : type == 14 ? 0x100 : 0xA0;
    for (int i = start; i < start + count; ++i) {
        unsigned c = chars[i];
        int byte = -1;
        if (c < limit) {
            byte = static_cast<int>(c);
        } else if (m_table && c != 0xFFFD) {
            for (int k = 0; k < 96; ++k)
                if (m_table[k] == c) {
                    // The position in the table gives the byte: a match at k = 16 is written as
                    // 0xB0.
                    byte = 0xA0 + k;
                    break;
                }
        }
        if (byte < 0) {
            unsigned long cp = c;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < start + count && chars[i + 1] >= 0xDC00 &&
                chars[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((c - 0xD800UL) << 10) + (chars[i + 1] - 0xDC00);
                ++i;
            }
            unencodable(cp);
            continue;
        }
        room(1);
        put(static_cast<unsigned char>(byte));
    }
}

// ---- switchable ----

// ---- encodings of the platform's code pages ----

CXmlCodePageEncoder::CXmlCodePageEncoder(XmlByteSink* sink, int size, int type)
    : CXmlCharEncoder(sink, size, type), m_codePage(CXmlEncoding::codePageOf(type)) {
    if (m_codePage == 0) throw CQnDOMException(0x1143);
}

// Writes whole characters; one the code page cannot hold goes to the
// unencodable handler, character by character, once the run has shown one.
void CXmlCodePageEncoder::put(const char16_t* chars, int count) {
    if (count <= 0) return;
    bool replaced = false;
    // The whole run is converted in one go first. The flag tells only that something was lost, not
    // where, so in that case this result is dropped and the run is converted again one character
    // at a time.
    std::string bytes = plat::from_utf16(
        std::u16string_view(chars, static_cast<std::size_t>(count)), m_codePage, &replaced);
    if (replaced) {
        for (int i = 0; i < count;) {
            // The two halves of a pair are converted together, since neither is a character by
            // itself.
            const bool pair = chars[i] >= 0xD800 && chars[i] <= 0xDBFF && i + 1 < count &&
                              chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF;
            const int n = pair ? 2 : 1;
            bool lost = false;
            const std::string one = plat::from_utf16(
                std::u16string_view(chars + i, static_cast<std::size_t>(n)), m_codePage, &lost);
            if (lost) {
                unencodable(pair ? 0x10000 + ((chars[i] - 0xD800UL) << 10) + (chars[i + 1] - 0xDC00)
                                 : chars[i]);
            } else {
                room(static_cast<int>(one.size()));
                // The base class must be named here, because the put() of this class hides the one
                // that stores a single byte.
                for (char b : one) CXmlCharEncoder::put(static_cast<unsigned char>(b));
            }
            i += n;
        }
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The result can be longer than the buffer, and room() cannot provide more than m_size.
        // With a buffer of 4096, 10000 bytes go in pieces of 4096, 4096 and 1808.
        const int n = static_cast<int>(
            std::min<std::size_t>(bytes.size() - done, static_cast<std::size_t>(m_size)));
        room(n);
        for (int k = 0; k < n; ++k)
            CXmlCharEncoder::put(static_cast<unsigned char>(bytes[done + k]));
        done += static_cast<std::size_t>(n);
    }
}

void CXmlCodePageEncoder::encode(const char16_t* chars, int start, int count) {
    requireAttached();
    if (count <= 0) return;
    const char16_t* p = chars + start;
    int n = count;
    // A high half held from the last call is settled before the new text, which keeps the order.
    // It is joined to a low half if one comes first; otherwise it is converted alone and p[0]
    // stays in the new run.
    if (m_high) {
        const char16_t pair[2] = {m_high, p[0]};
        m_high = 0;
        if (p[0] >= 0xDC00 && p[0] <= 0xDFFF) {
            put(pair, 2);
            ++p;
            --n;
        } else {
            put(pair, 1);
        }
    }
    // n may have dropped to 0 if the call brought only the low half, so it is tested before p[n -
    // 1] is read.
    if (n > 0 && p[n - 1] >= 0xD800 && p[n - 1] <= 0xDBFF) {
        m_high = p[n - 1];  // its low half comes with the next text
        --n;
    }
    put(p, n);
}

void CXmlCodePageEncoder::finish() {
    if (!m_high) return;
    const char16_t lone = m_high;
    m_high = 0;
    put(&lone, 1);
}

// The caller owns the encoder returned. A null result means the type is not supported; a bad sink
// or size makes the constructor throw instead.
CXmlCharEncoder* CXmlSwitchableEncoder::createEncoder(int type, XmlByteSink* sink, int size) {
    switch (type) {
        case 1:
            return new CXmlUtf8Encoder(sink, size);
        case 2:
        case 7:
            return new CXmlUtf16Encoder(sink, size, true);
        case 3:
        case 8:
            return new CXmlUtf16Encoder(sink, size, false);
        case 4:
        case 5:
        case 6:
            return new CXmlJapaneseEncoder(sink, size, type);
        default:
            // Tested before the code pages, so these types use the single-byte encoder even if a
            // code page exists for them.
            if ((type >= 13 && type <= 22) || type == 26 || type == 28)
                return new CXmlSingleByteEncoder(sink, size, type);
            if (CXmlEncoding::codePageOf(type) != 0)
                return new CXmlCodePageEncoder(sink, size, type);
            return nullptr;
    }
}

CXmlSwitchableEncoder::CXmlSwitchableEncoder(XmlByteSink* sink, int type, int size)
    : CXmlCharEncoder(sink, size, type) {
    switchTo(type);
}

CXmlSwitchableEncoder::~CXmlSwitchableEncoder() {
    // An inner encoder still held goes with the shell; while attached it hands its bytes to the
    // sink and flushes it, which is all the shell's own destruction would do.
    if (m_inner) {
        // Deleting an attached inner encoder flushes the sink, so the shell lets go of it here and
        // its base destructor does not flush it a second time.
        if (m_inner->attached()) m_sink = nullptr;
        delete m_inner;
    }
}

// The shell keeps ownership of the encoder returned, and the next switchTo() deletes it, so the
// pointer must not be kept beyond that unless release() is called. If the switch fails no inner
// encoder remains, and encode() throws 0x114b.
CXmlCharEncoder* CXmlSwitchableEncoder::switchTo(int type) {
    if (m_inner) {
        m_inner->discard();
        delete m_inner;
        m_inner = nullptr;
    }
    m_encoding = CXmlEncoding(static_cast<CXmlEncoding::EnumXmlEncodingType>(type));
    m_inner = createEncoder(type, m_sink, m_size);
    if (!m_inner) throw CQnDOMException(0x1143);
    // Each encoder consults its own handler, so the one set on the shell has to be passed on to
    // every new inner encoder.
    if (m_unencodable) m_inner->setUnencodableHandler(m_unencodable, m_unencodableContext);
    return m_inner;
}

// Ownership passes to the caller. The shell also drops the sink, so destroying it no longer
// touches the output, and encoding through it throws.
CXmlCharEncoder* CXmlSwitchableEncoder::release() {
    CXmlCharEncoder* inner = m_inner;
    m_inner = nullptr;
    m_sink = nullptr;
    return inner;
}

const CXmlEncoding& CXmlSwitchableEncoder::getEncoding() const {
    if (!m_inner) throw CQnDOMException(0x114b);
    return m_inner->getEncoding();
}

void CXmlSwitchableEncoder::encode(const char16_t* chars, int start, int count) {
    if (!m_inner) throw CQnDOMException(0x114b);
    m_inner->encode(chars, start, count);
}

void CXmlSwitchableEncoder::flush() {
    requireAttached();
    // The inner encoder goes first, since the text waits in its buffer and not in the shell's.
    if (m_inner) m_inner->flush();
    m_sink->flush();
}

void CXmlSwitchableEncoder::close() {
    if (m_inner) {
        // Closing the inner encoder also writes its ending, such as the return to ASCII. If that
        // throws, the shell still holds it and the destructor deletes it.
        m_inner->close();
        delete m_inner;
        m_inner = nullptr;
    }
    if (m_sink) {
        m_sink->flush();
        m_sink = nullptr;
    }
}

void CXmlSwitchableEncoder::abort() {
    // The inner encoder is closed, its bytes going to the sink, which the abort then gives up
    // whole; a failure of that close does not keep the sink from being aborted.
    if (m_inner) {
        CXmlCharEncoder* inner = m_inner;
        m_inner = nullptr;
        try {
            inner->close();
        } catch (...) {
            // A failed close leaves the inner encoder attached, and the destructor of an attached
            // encoder writes to the sink, so it is discarded before the delete.
            inner->discard();
        }
        delete inner;
    }
    if (m_sink) {
        XmlByteSink* sink = m_sink;
        m_sink = nullptr;
        sink->abort();
    }
}

}  // namespace RAVAZ
