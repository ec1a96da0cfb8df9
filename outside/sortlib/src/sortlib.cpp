// The sort library's entry points (see sortlib/sortlib.h).
//
// The whole input is read into memory; each record's key is turned into a
// byte string whose unsigned byte order is the order of the values the key
// holds, and the records are sorted stably by those strings.
#include "sortlib/sortlib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace sortlib {
namespace {

// Copied to the start of the handle area once the input file is open, and compared by bsrtclse.
// This mark is the whole state kept between the two calls. It has no terminating null, so it is
// handled by sizeof, not as a string.
constexpr char kOpenMark[8] = {'B', 'S', 'R', 'T', 'O', 'P', 'E', 'N'};

// Writes byte by byte, so the result block needs no alignment and the code is little-endian on any
// host. There is no null check here; callers test result first.
void SetDetail(void* result, int32_t detail) {
    auto* p = static_cast<unsigned char*>(result);
    for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<unsigned char>(uint32_t(detail) >> (8 * i));
}

uint32_t Word(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The sign is in the high half of the byte: 0x71 is a negative 1, while 0x31 and any zone not
// listed count as not negative.
bool NegativeZone(unsigned char b) {
    const unsigned zone = b & 0xF0;
    return zone == 0x50 || zone == 0x70 || zone == 0xD0;
}

// Decimal digits with a sign: a sign byte (0 negative, 1 not), then each
// digit, nine's-complemented when negative. Minus zero counts as zero.
void PutDecimal(bool negative, const unsigned char* digits, size_t count, unsigned char* out) {
    // With two digits, -12 becomes 0 8 7, -05 becomes 0 9 4 and +05 becomes 1 0 5, so plain byte
    // order gives -12, -5, 5. Clearing the sign of an all-zero value makes -0 and +0 equal, which
    // leaves them in input order.
    bool zero = true;
    for (size_t i = 0; i < count; ++i) zero = zero && digits[i] == 0;
    negative = negative && !zero;
    out[0] = negative ? 0 : 1;
    for (size_t i = 0; i < count; ++i) out[1 + i] = negative ? 9 - digits[i] : digits[i];
}

// Capping at 9 keeps the nine's complement in PutDecimal from wrapping below zero on bytes that
// hold no digit.
unsigned char Digit(unsigned char b) {
    const unsigned d = b & 0x0F;
    return static_cast<unsigned char>(d > 9 ? 9 : d);
}

// The comparable form's length for a key of n bytes.
size_t NormalLength(uint8_t type, size_t n) {
    // Must match the number of bytes Normalise writes for the same type, because Sort uses this
    // length as the distance between neighbouring keys.
    switch (type) {
        case kKeyZonedTrailing:
        case kKeyZonedLeading:
            return n + 1;
        case kKeySeparateLeading:
        case kKeySeparateTrailing:
            return n;  // sign byte + n - 1 digits
        case kKeyPacked:
            return 2 * n;  // sign byte + 2n - 1 digits
        default:
            return n;
    }
}

void Normalise(uint8_t type, const unsigned char* key, size_t n, unsigned char* out) {
    unsigned char digits[256];
    switch (type) {
        case kKeyZonedTrailing:
        case kKeyZonedLeading: {
            for (size_t i = 0; i < n; ++i) digits[i] = Digit(key[i]);
            PutDecimal(NegativeZone(type == kKeyZonedLeading ? key[0] : key[n - 1]), digits, n,
                       out);
            return;
        }
        case kKeySeparateLeading:
        case kKeySeparateTrailing: {
            if (n == 0) return;
            const bool leading = type == kKeySeparateLeading;
            const unsigned char* d = leading ? key + 1 : key;
            for (size_t i = 0; i + 1 < n; ++i) digits[i] = Digit(d[i]);
            // Only '-' makes the value negative; '+', a blank or anything else in the sign
            // position counts as positive.
            PutDecimal((leading ? key[0] : key[n - 1]) == '-', digits, n - 1, out);
            return;
        }
        case kKeyPacked: {
            if (n == 0) return;
            size_t k = 0;
            for (size_t i = 0; i < n; ++i) {
                // Each byte gives two digits except the last, whose low half is the sign: 0x12
                // 0x3D yields digits 1 2 3 and sign D, stored as 0 8 7 6.
                digits[k++] = std::min<unsigned char>(key[i] >> 4, 9);
                if (i + 1 < n) digits[k++] = std::min<unsigned char>(key[i] & 0x0F, 9);
            }
            const unsigned sign = key[n - 1] & 0x0F;
            PutDecimal(sign == 0x0D || sign == 0x0B, digits, k, out);
            return;
        }
        case kKeyBinarySigned:
        case kKeyBinary:
            std::memcpy(out, key, n);
            // Flipping the top bit moves negative values below the others: one-byte -1 (0xFF)
            // becomes 0x7F and 0 becomes 0x80.
            if (type == kKeyBinarySigned && n) out[0] ^= 0x80;
            return;
        case kKeyBinaryLittle:
        case kKeyBinaryLittleSigned:
            for (size_t i = 0; i < n; ++i) out[i] = key[n - 1 - i];
            if (type == kKeyBinaryLittleSigned && n) out[0] ^= 0x80;
            return;
        case kKeyFloat:
            if (n == 4 || n == 8) {
                uint64_t bits = 0;
                if (n == 4) {
                    uint32_t b;
                    std::memcpy(&b, key, 4);
                    // A float goes in the upper half so that its sign is bit 63, as for a double,
                    // and the output loop can take bytes from the top for both sizes. 1.0f
                    // (3F800000) comes out as BF800000, -1.0f (BF800000) as 407FFFFF.
                    bits = uint64_t(b) << 32;
                } else {
                    std::memcpy(&bits, key, 8);
                }
                // Negative values: all bits inverted; others: the sign bit set.
                bits = (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
                for (size_t i = 0; i < n; ++i)
                    out[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
                return;
            }
            std::memcpy(out, key, n);
            return;
        default:
            std::memcpy(out, key, n);
            return;
    }
}

bool KnownType(uint8_t t) {
    switch (t) {
        case kKeyBytes:
        case kKeyZonedTrailing:
        case kKeySeparateLeading:
        case kKeySeparateTrailing:
        case kKeyZonedLeading:
        case kKeyBinaryLittle:
        case kKeyBits:
        case kKeyBinarySigned:
        case kKeyFloat:
        case kKeyPacked:
        case kKeyBinary:
        case kKeyBinaryLittleSigned:
            return true;
        default:
            return false;
    }
}

// The sort moves these small entries instead of whole records; index finds both the record in the
// input data and its full comparable key.
struct Entry {
    uint64_t prefix;  // the first 8 bytes of the comparable key, big-endian
    uint32_t index;
};

// Arguments are checked and the input opened before the handle is marked, so those failures return
// -2. Every later failure returns -1, since bsrtclse is then due.
int Sort(void* handle, void* record, void* result, void* keys, void* files) {
    if (!handle || !record || !result || !keys || !files) return -2;
    const uint32_t length = Word(static_cast<unsigned char*>(record) + 12);
    const auto* key = static_cast<const KeyBlock*>(keys);
    const auto* desc = static_cast<const FileDescriptor*>(files);
    // The sum is taken in 64 bits because a position near the 32-bit limit would otherwise wrap
    // round and pass as inside the record.
    if (length == 0 || key->count != 1 || key->length == 0 || key->length > 256 ||
        uint64_t(key->position) + key->length > length || !KnownType(key->type) ||
        (key->order != kAscending && key->order != kDescending) || !desc->inputs ||
        desc->inputs->count != 1 || !desc->inputs->names[0] || !desc->output) {
        SetDetail(result, kDetailBadCall);
        return -2;
    }
    std::FILE* in = std::fopen(desc->inputs->names[0], "rb");
    if (!in) {
        SetDetail(result, kDetailInputOpen);
        return -2;
    }
    std::memcpy(handle, kOpenMark, sizeof kOpenMark);
    std::vector<unsigned char> data;
    std::vector<unsigned char> normal;
    std::vector<Entry> order;
    int rc = 0;
    try {
        std::fseek(in, 0, SEEK_END);
        const long size = std::ftell(in);
        std::fseek(in, 0, SEEK_SET);
        data.resize(size < 0 ? 0 : size_t(size));
        if (size < 0 || std::fread(data.data(), 1, data.size(), in) != data.size()) {
            std::fclose(in);
            SetDetail(result, kDetailRead);
            return -1;
        }
        // The pointer is cleared after closing so that the handler below does not close the file
        // again if a later allocation fails.
        std::fclose(in);
        in = nullptr;
        // Division drops an incomplete tail: 95 bytes at length 30 give 3 records, 5 bytes left
        // out and a return of 1. An empty input gives no records and an empty output.
        const size_t count = data.size() / length;
        if (data.size() % length) {
            SetDetail(result, kDetailPartialRecord);
            rc = 1;
        }
        const size_t k = NormalLength(key->type, key->length);
        normal.resize(count * k);
        order.resize(count);
        for (size_t i = 0; i < count; ++i) {
            unsigned char* n = normal.data() + i * k;
            Normalise(key->type, data.data() + i * length + key->position, key->length, n);
            uint64_t p = 0;
            // Keys shorter than 8 bytes are padded with zeros on the right: 01 02 03 becomes
            // 0x0102030000000000.
            for (size_t b = 0; b < 8; ++b) p = p << 8 | (b < k ? n[b] : 0);
            order[i] = {p, uint32_t(i)};
        }
        const bool descending = key->order == kDescending;
        const unsigned char* base = normal.data();
        auto less = [&](const Entry& a, const Entry& b) {
            // Descending swaps the comparison and does not reverse the sorted list, so equal keys
            // still compare as neither less and stay in input order. The remaining key bytes are
            // read only when the prefixes tie.
            if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
            if (k <= 8) return false;
            const int c = std::memcmp(base + a.index * k + 8, base + b.index * k + 8, k - 8);
            return descending ? c > 0 : c < 0;
        };
        std::stable_sort(order.begin(), order.end(), less);
    } catch (const std::bad_alloc&) {
        if (in) std::fclose(in);
        SetDetail(result, kDetailMemory);
        return -1;
    }
    // Created only after the input is read and closed, so an earlier failure leaves an existing
    // output untouched.
    std::FILE* out = std::fopen(desc->output, "wb");
    if (!out) {
        SetDetail(result, kDetailOutputOpen);
        return -1;
    }
    // The stream uses this buffer until fclose, so it must outlive that call.
    std::vector<char> buffer(1 << 20);
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    bool good = true;
    for (const Entry& e : order)
        good =
            good && std::fwrite(data.data() + size_t(e.index) * length, 1, length, out) == length;
    // fclose stands first so that it runs even after a failed write. It also flushes the buffer,
    // so a full disk may show up only here.
    good = (std::fclose(out) == 0) && good;
    if (!good) {
        SetDetail(result, kDetailWrite);
        return -1;
    }
    return rc;
}

}  // namespace
}  // namespace sortlib

extern "C" {

__attribute__((visibility("default"))) int bsrtopen(uint32_t code, void* handle, void* record,
                                                    void* result, void* keys, void* files,
                                                    void* options) try {
    (void)options;
    if (result) sortlib::SetDetail(result, sortlib::kDetailNone);
    if (code != sortlib::kCallCode) {
        if (result) sortlib::SetDetail(result, sortlib::kDetailBadCall);
        return -2;
    }
    return sortlib::Sort(handle, record, result, keys, files);
} catch (const std::bad_alloc&) {
    // Reached when the output buffer cannot be allocated, which happens outside Sort's own
    // handler; no such exception may leave a C entry point.
    if (result) sortlib::SetDetail(result, sortlib::kDetailMemory);
    return -1;
}

__attribute__((visibility("default"))) int bsrtclse(uint32_t code, void* handle, void* record,
                                                    void* result) {
    (void)record, (void)result;
    if (code != sortlib::kCallCode || !handle ||
        std::memcmp(handle, sortlib::kOpenMark, sizeof sortlib::kOpenMark) != 0)
        return -1;
    // Wiping the mark makes a second close of the same handle return -1.
    std::memset(handle, 0, sortlib::kHandleAreaSize);
    return 0;
}
}
