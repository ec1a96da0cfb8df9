// The direct road of data records: a layout of fixed items between two
// single-byte codes is prepared once, so that its text items become one table
// lookup a byte and its zoned and packed numbers to numeric text a read of
// their digits into one binary number and a write of its characters. Each
// conversion here gives the bytes the item loop's conversion gives; whatever
// it would report (an invalid digit, zone or sign, a lost digit, a character
// without a one-byte result, low values) sends the item back to the item
// loop, which converts it and records the error.
#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "run.h"

namespace convcore {

namespace {

constexpr int kMaxDigits = kMaxDecimalDigits;
constexpr uint16_t kNotDirect = 0x100;

bool OneByteKind(uint8_t kind) {
    return kind == kCodeKindAscii || kind == kCodeKindEbcdic || kind == kCodeKindKvf ||
           kind == kCodeKindLatin1 || kind == kCodeKindCodePage;
}

bool Masked(const tagLAYITEM& item) {
    return item.maskMark == 'Y' || item.maskMark == 'M';
}

// Marks the zones (high nibbles, of bytes with a low nibble of 0) of a sign set.
void MarkZones(const uint8_t set[4], bool zones[16]) {
    for (int i = 0; i < 4 && set[i]; ++i) {
        if ((set[i] & 0x0F) == 0) zones[set[i] >> 4] = true;
    }
}

void MarkNibbles(const uint8_t set[4], uint8_t nibbles[16]) {
    for (int i = 0; i < 4 && set[i]; ++i) {
        if (set[i] < 16) nibbles[set[i]] = 1;
    }
}

// A text item of the same length or shorter into a fixed output of one-byte
// characters.
bool PlanCharacters(const HVConvInfo& job, const CodeConvContext& context, const tagLAYITEM& item,
                    const DirectPlan& plan, DirectItem* d) {
    const tagLAYOUT& layout = job.layout;
    if (item.in.attribute != 'X' || item.out.attribute != 'X') return false;
    if (job.noConv == 1 && job.in.code == job.out.code) return false;
    if (layout.inEucKana == 1 || layout.outEucKana == 1 || layout.inNullEnd == 1) return false;
    if (item.in.length <= 0 || item.in.length > d->capacity) return false;
    // Trailing spaces are cut and the output padded with its own: the same
    // as converting them when the space converts to the output's space.
    if (plan.charMap[context.in.set.space] != context.out.set.space) return false;
    d->kind = DirectItem::kCharacters;
    return true;
}

// A zoned or packed number into numeric text (a V item).
bool PlanNumber(const HVConvInfo& job, const CodeConvContext& context, const tagLAYITEM& item,
                DirectItem* d) {
    const char inAttr = item.in.attribute;
    if ((inAttr != 'Z' && inAttr != 'P') || item.out.attribute != 'V') return false;
    if (IsUcs2(job.out.code) || IsUcs2(job.in.code)) return false;
    const CodeSetFields& out = context.out.set;
    if (out.zero == 0 || out.point == 0 || out.posSigns[0] == 0 || out.negSigns[0] == 0 ||
        out.space == 0)
        return false;
    const int32_t length = item.in.length;
    if (length <= 0) return false;
    const int32_t inDecimals = item.in.decimals;
    if (inAttr == 'Z') {
        const int32_t sign = item.in.sign;
        if (sign != kSignUnsigned && sign != kSignEmbedded && sign != kSignLeading &&
            sign != kSignTrailing)
            return false;
        if (item.in.digits > kMaxDigits) return false;
        const int32_t want = item.in.digits > 0 ? item.in.digits : kMaxDigits;
        d->kind = DirectItem::kZoned;
        d->signAt = sign == kSignUnsigned ? -1 : sign == kSignLeading ? 0 : length - 1;
        d->digitsFrom = length - std::min(want, length);
    } else {
        const int32_t nibbles = 2 * length - 1;
        const int32_t digits = item.in.digits > 0 ? item.in.digits : nibbles;
        if (digits > kMaxDigits) return false;
        d->kind = DirectItem::kPacked;
        d->signedPacked = item.in.sign != 0;
        d->digitsFrom = std::max(0, nibbles - digits);
    }
    d->check = item.inputCheck != 0;
    d->fixed = item.fixedOutput != 0;
    const int32_t outSign = item.out.sign != 0 ? 1 : 0;
    d->leadSign = outSign >= kSignEmbedded && outSign <= kSignLeadingSeparate;
    d->trailSign = false;
    d->pad = item.zeroSuppress ? out.space : out.zero;
    if (d->fixed) {
        const int32_t decimals = item.out.decimals;
        if (item.out.digits > kMaxDigits || decimals < 0 || decimals > kMaxDigits) return false;
        d->scale = decimals;
        d->scaleUp = decimals - inDecimals;
        d->intDeclared = std::max(item.out.digits - decimals, 0);
        d->decimalsShown = decimals;
        const int32_t need =
            (d->leadSign ? 1 : 0) + std::max(d->intDeclared, 1) + (decimals ? decimals + 1 : 0);
        if (need > d->capacity) return false;
    } else {
        d->scale = std::clamp(inDecimals, 0, kMaxDigits);
        d->scaleUp = 0;
        d->decimalsShown = d->scale;
    }
    d->padTo = std::min(item.out.length, d->capacity);
    const int32_t digitsRead =
        inAttr == 'Z' ? length - d->digitsFrom : 2 * length - 1 - d->digitsFrom;
    d->straight = out.zero <= 0xF0 && d->fixed && d->pad == out.zero && d->scaleUp == 0 &&
                  d->intDeclared >= 1 && digitsRead == d->intDeclared + d->scale && !d->trailSign &&
                  (d->leadSign ? 1 : 0) + digitsRead + (d->scale > 0 ? 1 : 0) <= d->padTo;
    return true;
}

bool AllZero(const uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (p[i]) return false;
    }
    return true;
}

// A number's digits, most significant first (at most 18 read, with room for
// the zeros a larger scale adds).
struct Digits {
    uint8_t d[2 * kMaxDigits];
    int32_t count = 0;
    bool negative = false;
};

// The digits of a zoned number; false when the item loop must take it.
bool ReadZoned(const DirectPlan& plan, const DirectItem& item, const uint8_t* p, Digits* v) {
    const int32_t n = item.inLength;
    if (item.signAt >= 0) {
        const uint8_t zone = p[item.signAt] >> 4;
        if (plan.negZone[zone]) {
            v->negative = true;
        } else if (!plan.posZone[zone] && item.check) {
            return false;
        }
    }
    if (item.check) {
        for (int32_t i = 0; i < n; ++i) {
            if (i != item.signAt && (p[i] & 0xF0) != plan.zeroZone) return false;
        }
    }
    uint8_t bad = 0;
    for (int32_t i = item.digitsFrom; i < n; ++i) {
        const uint8_t digit = p[i] & 0x0F;
        bad |= static_cast<uint8_t>(digit > 9);
        v->d[v->count++] = digit;
    }
    return bad == 0;
}

bool ReadPacked(const DirectPlan& plan, const DirectItem& item, const uint8_t* p, Digits* v) {
    const int32_t n = item.inLength;
    const uint8_t signNibble = p[n - 1] & 0x0F;
    if (item.signedPacked) {
        if (plan.negPacked[signNibble]) {
            v->negative = true;
        } else if (!plan.posPacked[signNibble] && item.check) {
            return false;
        }
    } else if (item.check && signNibble != plan.packedUnsigned) {
        return false;
    }
    const int32_t nibbles = 2 * n - 1;
    uint8_t bad = 0;
    for (int32_t k = 0; k < nibbles; ++k) {
        const uint8_t byte = p[k / 2];
        const uint8_t digit = k % 2 == 0 ? byte >> 4 : byte & 0x0F;
        bad |= static_cast<uint8_t>(digit > 9);
        if (k < item.digitsFrom) {
            bad |= digit;  // a digit beyond the declared ones would be lost
        } else {
            v->d[v->count++] = digit;
        }
    }
    return bad == 0;
}

// The value as numeric text; its length, or -1 when the item loop must take
// it (a digit would be lost, or the text does not fit the item's room).
int32_t WriteText(const DirectPlan& plan, const DirectItem& item, Digits* v, uint8_t* out) {
    int32_t lead = 0;
    while (lead < v->count && v->d[lead] == 0) ++lead;
    if (item.scaleUp > 0) {
        const int32_t up = std::min(item.scaleUp, kMaxDigits);
        if (v->count - lead + up > kMaxDigits) return -1;
        std::memset(v->d + v->count, 0, static_cast<size_t>(up));
        v->count += up;
    } else if (item.scaleUp < 0) {
        const int32_t keep = std::max(v->count - std::min(-item.scaleUp, kMaxDigits), 0);
        for (int32_t k = keep; k < v->count; ++k) {
            if (v->d[k]) return -1;
        }
        v->count = keep;
    }
    lead = 0;
    while (lead < v->count && v->d[lead] == 0) ++lead;
    const bool zero = lead == v->count;
    const int32_t intEnd = v->count - item.scale;  // may be negative: fraction digits only
    const int32_t nInt = std::max(intEnd - lead, 0);
    if (item.fixed && nInt > item.intDeclared && item.intDeclared > 0) return -1;
    const int32_t pads = item.fixed ? std::max(0, item.intDeclared - std::max(nInt, 1)) : 0;
    const int32_t length = (item.leadSign ? 1 : 0) + pads + std::max(nInt, 1) +
                           (item.decimalsShown > 0 ? item.decimalsShown + 1 : 0) +
                           (item.trailSign ? 1 : 0);
    if (length > item.capacity) return -1;
    const uint8_t sign = v->negative && !zero ? plan.negSign : plan.posSign;
    const uint8_t z = plan.zero;
    uint8_t* p = out;
    if (item.leadSign) *p++ = sign;
    for (int32_t i = 0; i < pads; ++i) *p++ = item.pad;
    if (nInt == 0) *p++ = z;
    for (int32_t k = intEnd - nInt; k < intEnd; ++k) *p++ = static_cast<uint8_t>(z + v->d[k]);
    if (item.decimalsShown > 0) {
        *p++ = plan.point;
        for (int32_t k = intEnd; k < v->count; ++k)
            *p++ = static_cast<uint8_t>(k < 0 ? z : z + v->d[k]);
    }
    if (item.trailSign) *p++ = sign;
    return length;
}

// Eight bytes at a time: the byte operations below carry nothing from one
// byte to the next, so they hold in either byte order.
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kLowNibbles = 0x0F * kOnes;
constexpr uint64_t kHighNibbles = 0xF0 * kOnes;

uint64_t Word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

void PutWord(uint8_t* q, uint64_t w) {
    std::memcpy(q, &w, 8);
}

// Copies n bytes; runs of 8 or more by words, the last one overlapping.
[[gnu::always_inline]] inline void CopyShort(uint8_t* q, const uint8_t* p, int32_t n) {
    if (n >= 8) {
        for (int32_t i = 0; i < n; i += 8) {
            const int32_t at = std::min(i, n - 8);
            PutWord(q + at, Word(p + at));
        }
        return;
    }
    for (int32_t i = 0; i < n; ++i) q[i] = p[i];
}

// Whether every byte of p[0, n) has the zone (high nibble) of zone.
[[gnu::always_inline]] inline bool ZonesAre(const uint8_t* p, int32_t n, uint8_t zone) {
    if (n >= 8) {
        const uint64_t want = zone * kOnes;
        uint64_t differ = 0;
        for (int32_t i = 0; i < n; i += 8)
            differ |= (Word(p + std::min(i, n - 8)) & kHighNibbles) ^ want;
        return differ == 0;
    }
    uint8_t differ = 0;
    for (int32_t i = 0; i < n; ++i) differ |= static_cast<uint8_t>((p[i] & 0xF0) ^ zone);
    return differ == 0;
}

// The digits (low nibbles) of p[0, n) as characters from zero (at most 0xF0,
// so that no byte overflows) into q; *bad gets a 0x10 bit in a byte of a
// nibble above 9, *any the digits.
[[gnu::always_inline]] inline void ZonedDigits(const uint8_t* p, int32_t n, uint8_t* q,
                                               uint8_t zero, uint64_t* bad, uint64_t* any) {
    if (n >= 8) {
        for (int32_t i = 0; i < n; i += 8) {
            const int32_t at = std::min(i, n - 8);
            const uint64_t digits = Word(p + at) & kLowNibbles;
            *bad |= digits + 6 * kOnes;
            *any |= digits;
            PutWord(q + at, digits + zero * kOnes);
        }
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t digit = p[i] & 0x0F;
        *bad |= static_cast<uint8_t>(digit + 6);
        *any |= digit;
        q[i] = static_cast<uint8_t>(zero + digit);
    }
}

// The sign byte, the length written and the padding of a straight number.
[[gnu::always_inline]] inline void FinishStraight(const DirectPlan& plan, const DirectItem& d,
                                                  int32_t count, bool negative, bool any,
                                                  uint8_t* o, int32_t* end) {
    if (d.leadSign) o[0] = (negative & any) ? plan.negSign : plan.posSign;
    const int32_t length = (d.leadSign ? 1 : 0) + count + (d.scale > 0 ? 1 : 0);
    for (int32_t at = length; at < d.padTo; ++at) o[at] = plan.outPad;
    *end = d.outAt + d.padTo;
}

// A zoned number whose every digit is written (DirectItem::straight), in one
// pass from its bytes to its characters.
[[gnu::always_inline]] inline bool ZonedStraight(const DirectPlan& plan, const DirectItem& d,
                                                 const uint8_t* p, uint8_t* o, int32_t* end) {
    // The sign without branches: its value alternates from record to record.
    bool negative = false;
    if (d.signAt >= 0) {
        const uint8_t zone = p[d.signAt] >> 4;
        negative = plan.negZone[zone];
        if (d.check & !(negative | plan.posZone[zone])) return false;
    }
    if (d.check) {
        // Every byte but the sign's (the first, the last or none).
        const int32_t from = d.signAt == 0 ? 1 : 0;
        const int32_t to = d.signAt == d.inLength - 1 ? d.inLength - 1 : d.inLength;
        if (!ZonesAre(p + from, to - from, plan.zeroZone)) return false;
    }
    const uint8_t* digits = p + d.digitsFrom;
    const int32_t count = d.inLength - d.digitsFrom;
    const int32_t intEnd = count - d.scale;
    uint8_t* q = o + (d.leadSign ? 1 : 0);
    uint64_t bad = 0, any = 0;
    ZonedDigits(digits, intEnd, q, plan.zero, &bad, &any);
    if (d.scale > 0) {
        q[intEnd] = plan.point;
        ZonedDigits(digits + intEnd, d.scale, q + intEnd + 1, plan.zero, &bad, &any);
    }
    if (bad & (0x10 * kOnes)) return false;
    FinishStraight(plan, d, count, negative, any != 0, o, end);
    return true;
}

// The sign of a packed number of a straight item (its last nibble):
// *negative set; false when the item is checked and the nibble is no sign
// it may have.
[[gnu::always_inline]] inline bool PackedSign(const DirectPlan& plan, const DirectItem& d,
                                              const uint8_t* p, bool* negative) {
    const uint8_t signNibble = p[d.inLength - 1] & 0x0F;
    if (d.signedPacked) {
        *negative = plan.negPacked[signNibble] != 0;
        return !(d.check & !(*negative | (plan.posPacked[signNibble] != 0)));
    }
    return !(d.check && signNibble != plan.packedUnsigned);
}

// A packed number whose every digit is written, in one pass: a table gives
// each byte's two digits.
[[gnu::always_inline]] inline bool PackedStraight(const DirectPlan& plan, const DirectItem& d,
                                                  const uint8_t* p, uint8_t* o, int32_t* end) {
    const int32_t n = d.inLength;
    bool negative = false;
    if (!PackedSign(plan, d, p, &negative)) return false;
    // Every nibble as a character; the first digitsFrom are beyond the
    // declared digits and must be zeros.
    uint8_t text[2 * kMaxDigits + 8];
    const int32_t nibbles = 2 * n - 1;
    if (nibbles > static_cast<int32_t>(sizeof text)) return false;
    uint8_t bad = 0, any = 0;
    for (int32_t j = 0; j < n - 1; ++j) {
        std::memcpy(text + 2 * j, plan.pairChars[p[j]], 2);
        bad |= plan.pairBad[p[j]];
        any |= p[j];
    }
    const uint8_t last = p[n - 1] >> 4;
    text[nibbles - 1] = static_cast<uint8_t>(plan.zero + last);
    bad |= static_cast<uint8_t>(last > 9);
    any |= last;
    for (int32_t k = 0; k < d.digitsFrom; ++k) bad |= static_cast<uint8_t>(text[k] != plan.zero);
    if (bad) return false;
    const int32_t count = nibbles - d.digitsFrom;
    const int32_t intEnd = count - d.scale;
    uint8_t* q = o + (d.leadSign ? 1 : 0);
    CopyShort(q, text + d.digitsFrom, intEnd);
    if (d.scale > 0) {
        q[intEnd] = plan.point;
        CopyShort(q + intEnd + 1, text + d.digitsFrom + intEnd, d.scale);
    }
    FinishStraight(plan, d, count, negative, any != 0, o, end);
    return true;
}

#if defined(__x86_64__)
#define VECTOR_ROAD gnu::target("avx512f,avx512bw,avx512vbmi")

// table[b] for each byte b of in (high: the bytes with their top bit set).
[[VECTOR_ROAD, gnu::always_inline]] inline __m512i LookUp(const uint8_t* table, __m512i in,
                                                          __mmask64 high) {
    const __m512i low =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(table), in, _mm512_loadu_si512(table + 64));
    const __m512i top = _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), in,
                                                 _mm512_loadu_si512(table + 192));
    return _mm512_mask_blend_epi8(high, low, top);
}

// A text item of at most 64 bytes by the processor's byte table lookups (two
// of 128 entries, chosen by each byte's top bit); false when a byte has no
// one-byte result (the item loop takes the item then). Only n bytes are read
// and written.
[[VECTOR_ROAD, gnu::always_inline]] inline bool WideCharacters(const DirectPlan& plan,
                                                               const uint8_t* p, int32_t n,
                                                               uint8_t* o) {
    const __mmask64 used = n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
    const __m512i in = _mm512_maskz_loadu_epi8(used, p);
    const __mmask64 high = _mm512_movepi8_mask(in);
    if (_mm512_movepi8_mask(LookUp(plan.charLoop, in, high)) & used) return false;
    _mm512_mask_storeu_epi8(o, used, LookUp(plan.charBytes, in, high));
    return true;
}

// The output of a straight number on the vector road: its digit values in
// their output places (placed), the point and padding from the entry, the
// sign in front when the item has one there.
[[VECTOR_ROAD, gnu::always_inline]] inline void StoreWideNumber(const DirectPlan& plan,
                                                                const DirectItem& d,
                                                                const DirectWideNumber& w,
                                                                __m512i placed, bool negative,
                                                                uint8_t* o, int32_t* end) {
    const __m512i chars = _mm512_add_epi8(placed, _mm512_set1_epi8(static_cast<char>(plan.zero)));
    _mm512_mask_storeu_epi8(o, w.output,
                            _mm512_mask_blend_epi8(w.digitOut, _mm512_loadu_si512(w.fixed), chars));
    if (d.leadSign) o[0] = negative ? plan.negSign : plan.posSign;
    *end = d.outAt + d.padTo;
}

// A straight zoned number (DirectItem::wide) in one pass of 64 bytes: the
// zones and digits checked, the digits put in their places by a byte
// permutation, the point and padding from the entry.
[[VECTOR_ROAD, gnu::always_inline]] inline bool WideZonedNumber(const DirectPlan& plan,
                                                                const DirectItem& d,
                                                                const uint8_t* p, uint8_t* o,
                                                                int32_t* end) {
    bool negative = false;
    if (d.signAt >= 0) {
        const uint8_t zone = p[d.signAt] >> 4;
        negative = plan.negZone[zone];
        if (d.check & !(negative | plan.posZone[zone])) return false;
    }
    const DirectWideNumber& w = plan.wideNumbers[static_cast<size_t>(d.wide)];
    const __m512i in = _mm512_maskz_loadu_epi8(w.input, p);
    const __m512i digits = _mm512_and_si512(in, _mm512_set1_epi8(0x0F));
    const __mmask64 wrongZone =
        _mm512_mask_cmpneq_epi8_mask(w.zones, _mm512_and_si512(in, _mm512_set1_epi8(char(0xF0))),
                                     _mm512_set1_epi8(static_cast<char>(plan.zeroZone)));
    const __mmask64 notDigit = _mm512_mask_cmpgt_epu8_mask(w.digits, digits, _mm512_set1_epi8(9));
    if (wrongZone | notDigit) return false;
    const bool any = _mm512_mask_test_epi8_mask(w.digits, digits, digits) != 0;
    StoreWideNumber(plan, d, w,
                    _mm512_permutex2var_epi8(digits, _mm512_loadu_si512(w.from), digits),
                    negative & any, o, end);
    return true;
}
// A straight packed number (DirectItem::wide) in one pass: every nibble a
// digit (but the sign's), those before the declared digits zeros, the
// digits put in their places by a permutation of the high and low nibbles.
[[VECTOR_ROAD, gnu::always_inline]] inline bool WidePackedNumber(const DirectPlan& plan,
                                                                 const DirectItem& d,
                                                                 const uint8_t* p, uint8_t* o,
                                                                 int32_t* end) {
    bool negative = false;
    if (!PackedSign(plan, d, p, &negative)) return false;
    const DirectWideNumber& w = plan.wideNumbers[static_cast<size_t>(d.wide)];
    const __m512i in = _mm512_maskz_loadu_epi8(w.input, p);
    const __m512i nibble = _mm512_set1_epi8(0x0F), nine = _mm512_set1_epi8(9);
    const __m512i high = _mm512_and_si512(_mm512_srli_epi16(in, 4), nibble);
    const __m512i low = _mm512_and_si512(in, nibble);
    const __mmask64 notDigit = _mm512_mask_cmpgt_epu8_mask(w.digits, high, nine) |
                               _mm512_mask_cmpgt_epu8_mask(w.lowDigits, low, nine);
    const __mmask64 lost = _mm512_mask_test_epi8_mask(w.highLost, high, high) |
                           _mm512_mask_test_epi8_mask(w.lowLost, low, low);
    if (notDigit | lost) return false;
    const bool any = (_mm512_mask_test_epi8_mask(w.digits, high, high) |
                      _mm512_mask_test_epi8_mask(w.lowDigits, low, low)) != 0;
    StoreWideNumber(plan, d, w, _mm512_permutex2var_epi8(high, _mm512_loadu_si512(w.from), low),
                    negative & any, o, end);
    return true;
}

bool CanUseVectorRoad() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}
#else
bool CanUseVectorRoad() {
    return false;
}
#endif

bool gDirectRoad = true;
bool gVectorRoad = true;
int64_t gDirectRoadItems = 0;

}  // namespace

void SetVectorRoad(bool on) {
    gVectorRoad = on;
}

bool VectorRoadAvailable() {
    static const bool available = CanUseVectorRoad();
    return available;
}

void SetDirectRoad(bool on) {
    gDirectRoad = on;
}

bool DirectRoad() {
    return gDirectRoad;
}

int64_t DirectRoadItems() {
    return gDirectRoadItems;
}

void CountDirectRoadItems(int32_t n) {
    gDirectRoadItems += n;
}

// The vector road's entry of a straight number that fits it.
void PlanWideNumber(const DirectPlan& plan, DirectItem* d, std::vector<DirectWideNumber>* entries) {
    if (!d->straight || d->padTo > 64) return;
    const bool zoned = d->kind == DirectItem::kZoned;
    if (zoned ? d->inLength > 64 : d->kind != DirectItem::kPacked || d->inLength > 32) return;
    DirectWideNumber w;
    auto bits = [](int32_t from, int32_t to) {
        uint64_t m = 0;
        for (int32_t k = from; k < to; ++k) m |= uint64_t{1} << k;
        return m;
    };
    const int32_t n = d->inLength;
    w.input = bits(0, n);
    int32_t count;
    if (zoned) {
        if (d->check) w.zones = w.input & ~(d->signAt >= 0 ? uint64_t{1} << d->signAt : 0);
        w.digits = bits(d->digitsFrom, n);
        count = n - d->digitsFrom;
    } else {
        // Nibble k: the high one of byte k / 2 when k is even.
        w.digits = w.input;
        w.lowDigits = bits(0, n - 1);
        for (int32_t k = 0; k < d->digitsFrom; ++k)
            (k % 2 == 0 ? w.highLost : w.lowLost) |= uint64_t{1} << (k / 2);
        count = 2 * n - 1 - d->digitsFrom;
    }
    const int32_t intEnd = count - d->scale;
    const int32_t lead = d->leadSign ? 1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = lead + i + (i >= intEnd ? 1 : 0);
        const int32_t k = d->digitsFrom + i;
        w.from[at] = static_cast<uint8_t>(zoned ? k : (k % 2 == 0 ? 0 : 64) + k / 2);
        w.digitOut |= uint64_t{1} << at;
    }
    if (d->scale > 0) w.fixed[lead + intEnd] = plan.point;
    const int32_t length = lead + count + (d->scale > 0 ? 1 : 0);
    for (int32_t at = length; at < d->padTo; ++at) w.fixed[at] = plan.outPad;
    w.output = bits(0, d->padTo);
    d->wide = static_cast<int32_t>(entries->size());
    entries->push_back(w);
}

void MakeDirectPlan(const HVConvInfo& job, DirectPlan* plan) {
    const tagLAYOUT& layout = job.layout;
    *plan = DirectPlan{};
    plan->items = layout.items;
    plan->layoutIndex = job.layoutIndex;
    const RunState& run = Run();
    const HVFileDef& in = job.in;
    const HVFileDef& out = job.out;
    if (run.context == nullptr || in.dataType != HV_DTYPE_DATA || out.dataType != HV_DTYPE_DATA)
        return;
    if (layout.inNullDisplay || layout.outNullDisplay || out.recordLength <= 0) return;
    const CodeConvContext& context = *run.context;
    // Codes of one-byte characters only (COBOL items of a Unicode code would
    // take their kinds from their attributes).
    if (!OneByteKind(context.in.set.kind) || !OneByteKind(context.out.set.kind)) return;
    for (int b = 0; b < 256; ++b) {
        const uint8_t f = context.singleFlags[b];
        plan->charMap[b] =
            (f & (kCodeEntryLead | kCodeEntryTwoBytes | kCodeEntryDefined)) == kCodeEntryDefined
                ? context.singleOut[2 * b]
                : kNotDirect;
        plan->charBytes[b] = static_cast<uint8_t>(plan->charMap[b]);
        plan->charLoop[b] = plan->charMap[b] & kNotDirect ? 0x80 : 0;
    }
    plan->vectorRoad = gVectorRoad && VectorRoadAvailable();
    const CodeSetFields& inSet = context.in.set;
    MarkZones(inSet.posZones, plan->posZone);
    MarkZones(inSet.negZones, plan->negZone);
    // GnuCOBOL's ASCII signed items carry a negative sign as zone 0x7.
    if (inSet.family == kCodeFamilyAscii) plan->negZone[7] = true;
    MarkNibbles(inSet.posPacked, plan->posPacked);
    MarkNibbles(inSet.negPacked, plan->negPacked);
    plan->packedUnsigned = inSet.packedUnsigned;
    plan->zeroZone = inSet.zero & 0xF0;
    const CodeSetFields& outSet = context.out.set;
    plan->zero = outSet.zero;
    plan->point = outSet.point;
    plan->posSign = outSet.posSigns[0];
    plan->negSign = outSet.negSigns[0];
    plan->outPad = run.outPad;
    plan->space = outSet.space;
    for (int b = 0; b < 256; ++b) {
        plan->pairChars[b][0] = static_cast<uint8_t>(outSet.zero + (b >> 4));
        plan->pairChars[b][1] = static_cast<uint8_t>(outSet.zero + (b & 0x0F));
        plan->pairBad[b] = (b >> 4) > 9 || (b & 0x0F) > 9;
    }
    bool anyDirect = false;
    for (int32_t k = 0; k < layout.itemCount; ++k) {
        const tagLAYITEM& item = layout.items[k];
        if (item.repetitions > 0) return;
        DirectItem d;
        d.index = k;
        const bool group = item.in.attribute == 0 && item.out.attribute == 0;
        if (item.in.attribute != '-' && !group) {
            if (item.in.position <= 0 || item.in.length < 0) return;
            plan->minInput = std::max(plan->minInput, item.in.position - 1 + item.in.length);
        }
        d.inAt = item.in.position - 1;
        d.inLength = item.in.length;
        d.outAt = item.out.position - 1;
        d.capacity = item.out.length;
        d.lowValues = item.nullMode != kLowValueNone;
        const bool candidate = HasOutputField(item) && !Masked(item) && item.noConversion == 0 &&
                               item.in.position > 0 && item.out.position > 0 && d.capacity > 0 &&
                               d.capacity <= kWorkSize && d.outAt + d.capacity <= out.recordLength;
        if (candidate && !PlanCharacters(job, context, item, *plan, &d) &&
            !PlanNumber(job, context, item, &d))
            d.kind = DirectItem::kItemLoop;
        if (!candidate) d.kind = DirectItem::kItemLoop;
        anyDirect = anyDirect || d.kind != DirectItem::kItemLoop;
        if (plan->vectorRoad) PlanWideNumber(*plan, &d, &plan->wideNumbers);
        plan->list.push_back(d);
    }
    plan->usable = anyDirect;
    plan->whole = anyDirect &&
                  std::none_of(plan->list.begin(), plan->list.end(),
                               [](const DirectItem& d) { return d.kind == DirectItem::kItemLoop; });
    if (!plan->whole) return;
    // Each direct item writes its whole room, whatever its value.
    plan->recordLength = out.recordLength;
    std::vector<bool> written(static_cast<size_t>(out.recordLength), false);
    for (const DirectItem& d : plan->list) std::fill_n(written.begin() + d.outAt, d.capacity, true);
    for (int32_t at = 0; at < out.recordLength;) {
        if (written[static_cast<size_t>(at)]) {
            ++at;
            continue;
        }
        int32_t to = at;
        while (to < out.recordLength && !written[static_cast<size_t>(to)]) ++to;
        plan->gaps.emplace_back(at, to);
        at = to;
    }
}

namespace {

bool ConvertDirect(const DirectPlan& plan, const DirectItem& d, const uint8_t* record, uint8_t* out,
                   int32_t* end) {
    const uint8_t* p = record + d.inAt;
    uint8_t* o = out + d.outAt;
    if (d.lowValues && AllZero(p, d.inLength)) return false;
    // Written in place: an item handed back is converted by the item loop,
    // which fills the item's whole room (text padded, numbers padded to V's
    // length), so nothing of what is written here stays.
    if (d.kind == DirectItem::kCharacters) {
        // Locals: a byte written through o could alias the plan's fields.
        const uint16_t* map = plan.charMap;
        const int32_t n = d.inLength;
        uint16_t all = 0;
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t m = map[p[i]];
            all |= m;
            o[i] = static_cast<uint8_t>(m);
        }
        if (all & kNotDirect) return false;
        if (d.capacity > d.inLength)
            std::memset(o + d.inLength, plan.space, static_cast<size_t>(d.capacity - d.inLength));
        *end = d.outAt + d.capacity;
        return true;
    }
    if (d.straight) {
        return d.kind == DirectItem::kZoned ? ZonedStraight(plan, d, p, o, end)
                                            : PackedStraight(plan, d, p, o, end);
    }
    Digits value;
    const bool read = d.kind == DirectItem::kZoned ? ReadZoned(plan, d, p, &value)
                                                   : ReadPacked(plan, d, p, &value);
    if (!read) return false;
    // At most a sign, 18 digits, a point and pads to the declared digits.
    uint8_t text[2 * kMaxDigits + 8];
    const int32_t length = WriteText(plan, d, &value, text);
    if (length < 0) return false;
    std::memcpy(o, text, static_cast<size_t>(length));
    for (int32_t at = length; at < d.padTo; ++at) o[at] = plan.outPad;
    *end = d.outAt + std::max(length, d.padTo);
    return true;
}

#if defined(__x86_64__)
// ConvertDirectItems on the vector road: text items of up to 64 bytes and
// the numbers with an entry by 64-byte operations, in this one function (so
// that they are not calls), the other items as ConvertDirect converts them.
[[VECTOR_ROAD]] size_t VectorItems(const DirectPlan& plan, size_t from, const uint8_t* record,
                                   uint8_t* out, int32_t* furthest) {
    const size_t count = plan.list.size();
    for (size_t k = from; k < count; ++k) {
        const DirectItem& d = plan.list[k];
        if (d.kind == DirectItem::kItemLoop) return k;
        const uint8_t* p = record + d.inAt;
        uint8_t* o = out + d.outAt;
        if (d.lowValues && AllZero(p, d.inLength)) return k;
        int32_t end = 0;
        if (d.kind == DirectItem::kCharacters && d.inLength <= 64) {
            if (!WideCharacters(plan, p, d.inLength, o)) return k;
            if (d.capacity > d.inLength)
                std::memset(o + d.inLength, plan.space,
                            static_cast<size_t>(d.capacity - d.inLength));
            end = d.outAt + d.capacity;
        } else if (d.wide >= 0) {
            const bool done = d.kind == DirectItem::kZoned ? WideZonedNumber(plan, d, p, o, &end)
                                                           : WidePackedNumber(plan, d, p, o, &end);
            if (!done) return k;
        } else if (!ConvertDirect(plan, d, record, out, &end)) {
            return k;
        }
        *furthest = std::max(*furthest, end);
    }
    return count;
}
#undef VECTOR_ROAD
#endif

}  // namespace

size_t ConvertDirectItems(const DirectPlan& plan, size_t from, const uint8_t* record, uint8_t* out,
                          int32_t* furthest) {
#if defined(__x86_64__)
    if (plan.vectorRoad) return VectorItems(plan, from, record, out, furthest);
#endif
    const size_t count = plan.list.size();
    for (size_t k = from; k < count; ++k) {
        const DirectItem& d = plan.list[k];
        int32_t end = 0;
        if (d.kind == DirectItem::kItemLoop || !ConvertDirect(plan, d, record, out, &end)) return k;
        *furthest = std::max(*furthest, end);
    }
    return count;
}

bool ConvertDirectRecord(const DirectPlan& plan, const uint8_t* record, uint8_t* out) {
    for (const auto& [from, to] : plan.gaps)
        std::memset(out + from, 0, static_cast<size_t>(to - from));
    int32_t furthest = 0;
    return ConvertDirectItems(plan, 0, record, out, &furthest) == plan.list.size();
}

}  // namespace convcore
