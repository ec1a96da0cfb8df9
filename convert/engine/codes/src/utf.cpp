// UTF-8 and UCS-2 text helpers of the engine.
#include "codes_internal.h"
#include "convcodes/itemconvert.h"

namespace convcodes {
namespace {

// Length of a sequence by its lead byte, as the unchecked helpers see it.
int32_t LooseLength(uint8_t b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    // Also the answer for stray continuation bytes (0x80 to 0xBF) and for 0xF0 and above, so a
    // caller steps three bytes over them.
    return 3;
}

bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Writes one 16-bit unit at byte offset `at`; 0x20AC becomes AC 20 when littleEndian is nonzero
// and 20 AC otherwise.
void PutUnit(uint8_t* out, int32_t at, uint32_t u, int32_t littleEndian) {
    uint8_t hi = static_cast<uint8_t>(u >> 8), lo = static_cast<uint8_t>(u);
    out[at] = littleEndian ? lo : hi;
    out[at + 1] = littleEndian ? hi : lo;
}

}  // namespace

// Returns 0 when the input is decoded, 1 when the output filled first, -1 when
// a sequence is cut off by the end of the input.
int32_t DecodeUtf8Status(const uint8_t* input, int32_t inputLength, uint8_t* output,
                         int32_t capacity, int32_t littleEndian, int32_t* written,
                         int32_t* consumed, int32_t* starts) {
    // i and w move together at the foot of the loop, so on an early exit *written and *consumed
    // cover whole steps and a caller can resume at *consumed.
    int32_t i = 0, w = 0, status = 0;
    while (i < inputLength) {
        uint8_t b = input[i];
        uint32_t u;
        int32_t n = 1;
        if (b < 0x80) {
            u = b;
        } else if (b >= 0xC0 && b <= 0xEF) {
            int32_t need = b <= 0xDF ? 2 : 3;
            // Counts the lead byte plus the continuation bytes that follow it. With E2 82 at the
            // end of the input, have stops at 2 and the sequence is cut off; with E2 41 it stops
            // at 1 and the lead byte is bad.
            int32_t have = 1;
            while (have < need && i + have < inputLength && IsContinuation(input[i + have])) ++have;
            if (have < need && i + have >= inputLength) {
                status = -1;  // cut off by the end of the input
                break;
            }
            if (have < need) {
                u = 0xFEFF;  // a bad continuation byte: only the lead byte is used up
            } else if (need == 2) {
                u = ((b & 0x1Fu) << 6) | (input[i + 1] & 0x3Fu);
                n = 2;
            } else {
                // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
                u = ((b & 0x0Fu) << 12) | ((input[i + 1] & 0x3Fu) << 6) | (input[i + 2] & 0x3Fu);
                n = 3;
            }
        } else if (b >= 0xF0 && b <= 0xFD) {
            // A character beyond UCS-2: its whole sequence becomes one U+FEFF.
            int32_t len = b <= 0xF7 ? 4 : b <= 0xFB ? 5 : 6;
            // Running out of input here still yields the one unit and not status -1, unlike the
            // shorter sequences above.
            u = 0xFEFF;
            while (n < len && i + n < inputLength && IsContinuation(input[i + n])) ++n;
        } else {
            u = 0xFEFE;  // a stray continuation byte, 0xFE or 0xFF
        }
        // Tested before anything is stored, so the character that did not fit is left unconsumed.
        if (w + 2 > capacity) {
            status = 1;
            break;
        }
        // Maps each output unit to the input offset of its lead byte; the array needs an entry for
        // every two bytes of capacity.
        if (starts) starts[w / 2] = i;
        PutUnit(output, w, u, littleEndian);
        w += 2;
        i += n;
    }
    *written = w;
    *consumed = i;
    return status;
}

}  // namespace convcodes

using namespace convcodes;

// Finds the character with zero-based number index by walking from the start, and returns its byte
// offset or -1. For 41 C3 A9 42 and index 2 the offset goes 0, 1, 3. out needs room for three
// bytes and gets no terminator.
int32_t Utf8CharAt(const uint8_t* text, int32_t textLength, int32_t index, uint8_t* out,
                   int32_t* length) {
    if (!text || index < 0) return -1;
    int32_t pos = 0;
    for (int32_t k = 0; k < index; ++k) {
        if (pos >= textLength) return -1;
        pos += LooseLength(text[pos]);
    }
    if (pos >= textLength) return -1;
    int32_t n = LooseLength(text[pos]);
    // Rejects a cut-off last character before out is touched.
    if (pos + n > textLength) return -1;
    for (int32_t k = 0; k < n; ++k) out[k] = text[pos + k];
    if (length) *length = n;
    return pos;
}

// *length is the capacity in bytes on entry and the bytes written on return. Continuation bytes
// are masked without being checked.
int32_t Utf8ToUcs2(const uint8_t* input, int32_t inputLength, uint8_t* output, int32_t* length,
                   int32_t littleEndian) {
    int32_t cap = *length, w = 0, i = 0;
    while (i < inputLength) {
        uint8_t b = input[i];
        int32_t n = LooseLength(b);
        // Comes before the capacity test, so a cut-off character returns -1 even when the output
        // is full.
        if (i + n > inputLength) {
            *length = w;
            return -1;
        }
        if (w + 2 > cap) {
            *length = w;
            return 1;
        }
        uint32_t u = b;
        if (n == 2) u = ((b & 0x1Fu) << 6) | (input[i + 1] & 0x3Fu);
        if (n == 3) u = ((b & 0x0Fu) << 12) | ((input[i + 1] & 0x3Fu) << 6) | (input[i + 2] & 0x3Fu);
        PutUnit(output, w, u, littleEndian);
        w += 2;
        i += n;
    }
    *length = w;
    return 0;
}

int32_t Utf8ToUcs2Checked(const uint8_t* input, int32_t inputLength, uint8_t* output,
                          int32_t* length, int32_t littleEndian) {
    int32_t written = 0, consumed = 0;
    int32_t status =
        DecodeUtf8Status(input, inputLength, output, *length, littleEndian, &written, &consumed,
                         nullptr);
    *length = written;
    // A full output (status 1) also returns 0 here, where Utf8ToUcs2 returns 1.
    return status < 0 ? -1 : 0;
}

int32_t Ucs2ToUtf8(const uint8_t* input, int32_t inputLength, uint8_t* output, int32_t* length,
                   int32_t littleEndian) {
    int32_t cap = *length, w = 0;
    // Stops before an odd last byte, which is reported only after the whole pairs are converted.
    for (int32_t i = 0; i + 1 < inputLength; i += 2) {
        uint32_t u = littleEndian ? (input[i] | (input[i + 1] << 8)) : ((input[i] << 8) | input[i + 1]);
        // Each unit is encoded on its own, so a surrogate takes three bytes and pairs are not
        // joined.
        int32_t n = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        if (w + n > cap) {
            *length = w;
            return 1;
        }
        if (n == 1) {
            output[w] = static_cast<uint8_t>(u);
        } else if (n == 2) {
            // 0xE9 becomes C3 A9.
            output[w] = static_cast<uint8_t>(0xC0 | (u >> 6));
            output[w + 1] = static_cast<uint8_t>(0x80 | (u & 0x3F));
        } else {
            output[w] = static_cast<uint8_t>(0xE0 | (u >> 12));
            output[w + 1] = static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F));
            output[w + 2] = static_cast<uint8_t>(0x80 | (u & 0x3F));
        }
        w += n;
    }
    *length = w;
    return (inputLength % 2) ? -1 : 0;
}
