// UCS-2 / UTF-8 helpers of the code converter.
#include <cstring>

#include "itemconv/codeconv.h"

namespace itemconv {
namespace {

// U+FFFD, which both converters write for input that is no valid character. It takes three bytes
// in UTF-8 and two in UCS-2, and the room check counts it like any other character.
constexpr uint32_t kReplacement = 0xFFFD;

inline uint32_t readUnit(const uint8_t* p, int32_t littleEndian) {
    return littleEndian ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
}

inline void writeUnit(uint8_t* p, uint32_t u, int32_t littleEndian) {
    if (littleEndian) {
        p[0] = static_cast<uint8_t>(u);
        p[1] = static_cast<uint8_t>(u >> 8);
    } else {
        p[0] = static_cast<uint8_t>(u >> 8);
        p[1] = static_cast<uint8_t>(u);
    }
}

inline bool isCont(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

// On entry *capacity is the room in target in bytes; on return it is the number of bytes written.
// The result is 0, 1 when target is full, or -1 for a negative or odd length. A full target is
// reported first, even if the length is odd.
int32_t Ucs2ToUtf8(const uint8_t* source, int32_t length, uint8_t* target, int32_t* capacity,
                   int32_t littleEndian) {
    int32_t cap = *capacity < 0 ? 0 : *capacity;
    *capacity = 0;
    if (length < 0) return -1;
    // An odd last byte is no unit: the whole units before it are converted.
    const bool odd = (length & 1) != 0;
    length &= ~int32_t{1};
    int32_t out = 0;
    for (int32_t i = 0; i < length; i += 2) {
        uint32_t c = readUnit(source + i, littleEndian);
        int32_t used = 2;
        // The low half must lie wholly inside the source, so a high surrogate in the last unit is
        // not paired and is replaced below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 4 <= length) {
            uint32_t lo = readUnit(source + i + 2, littleEndian);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                used = 4;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;  // a lone surrogate
        // The character is built here first, so target never receives part of one.
        uint8_t buf[4];
        int32_t n;
        if (c < 0x80) {
            buf[0] = static_cast<uint8_t>(c);
            n = 1;
        } else if (c < 0x800) {
            buf[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
            buf[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000) {
            buf[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
            buf[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            buf[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            n = 3;
        } else {
            buf[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
            buf[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
            buf[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            buf[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            n = 4;
        }
        if (out + n > cap) {
            *capacity = out;
            return 1;
        }
        std::memcpy(target + out, buf, static_cast<size_t>(n));
        out += n;
        // The loop adds 2 itself; only a surrogate pair needs 2 more.
        i += used - 2;
    }
    *capacity = out;
    return odd ? -1 : 0;
}

int32_t Utf8ToUcs2(const uint8_t* source, int32_t length, uint8_t* target, int32_t* capacity,
                   int32_t littleEndian) {
    int32_t cap = *capacity < 0 ? 0 : *capacity;
    int32_t out = 0;
    int32_t result = 0;
    int32_t i = 0;
    while (i < length) {
        uint8_t b = source[i];
        // These defaults stand for a byte that can't start a character (80 to C1, F5 to FF): one
        // replacement, one byte skipped. C0 AF therefore gives two replacements.
        uint32_t c = kReplacement;
        int32_t used = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xF4) {
            int32_t need = b < 0xE0 ? 1 : (b < 0xF0 ? 2 : 3);
            // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two
            // or three following bytes. E3 81 82 runs through 0x3, 0xC1 and 0x3042.
            uint32_t v = b & (0x3F >> need);
            // The second byte's range rules out overlong forms, encoded
            // surrogates and values beyond U+10FFFF.
            uint8_t lo = 0x80, hi = 0xBF;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
            int32_t k = 1;
            for (; k <= need && i + k < length; ++k) {
                uint8_t n = source[i + k];
                if (!isCont(n) || (k == 1 && (n < lo || n > hi))) break;
                v = (v << 6) | (n & 0x3F);
            }
            if (k > need) {
                c = v;
                used = need + 1;
            } else {
                // k is the index of the first byte not accepted, which is read again as a possible
                // first byte. In E3 81 61 two bytes are replaced and the 61 is kept.
                used = k;  // the valid prefix is replaced as one character
                // Only a character cut off by the end of the source gives -1, and its replacement
                // is still written if there is room.
                if (i + k >= length) result = -1;
            }
        }
        int32_t units = c >= 0x10000 ? 2 : 1;
        // Both halves of a surrogate pair must fit, or neither is written.
        if (out + 2 * units > cap) {
            *capacity = out;
            return 1;
        }
        if (units == 2) {
            uint32_t v = c - 0x10000;
            writeUnit(target + out, 0xD800 + (v >> 10), littleEndian);
            writeUnit(target + out + 2, 0xDC00 + (v & 0x3FF), littleEndian);
        } else {
            writeUnit(target + out, c, littleEndian);
        }
        out += 2 * units;
        i += used;
    }
    *capacity = out;
    return result;
}

// Gives the length in bytes, not units, up to the first NUL unit or, without one, the last whole
// unit. Zeros are tested in unit steps, so 61 00 00 01 holds no NUL.
int32_t Ucs2Length(const uint8_t* text, int32_t length) {
    int32_t i = 0;
    for (; i + 1 < length; i += 2) {
        if (text[i] == 0 && text[i + 1] == 0) return i;
    }
    return i;
}

// Mode 1 swaps the two-byte halves of each four-byte group (01 02 03 04 becomes 03 04 01 02); any
// other mode swaps the bytes of each unit. Returns the bytes handled; an incomplete last group is
// not copied.
int32_t SwapUcs2Bytes(const uint8_t* source, uint8_t* target, int32_t length, int32_t mode) {
    int32_t unit = mode == 1 ? 4 : 2;
    int32_t half = unit / 2;
    int32_t done = 0;
    for (; done + unit <= length; done += unit) {
        uint8_t tmp[4];
        // The copy in tmp lets source and target be the same buffer.
        std::memcpy(tmp, source + done, static_cast<size_t>(unit));
        std::memcpy(target + done, tmp + half, static_cast<size_t>(half));
        std::memcpy(target + done + half, tmp, static_cast<size_t>(half));
    }
    return done;
}

}  // namespace itemconv
