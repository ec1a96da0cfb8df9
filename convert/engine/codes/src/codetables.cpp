// Code-conversion contexts: the descriptors of the code sets, the built-in
// single-byte and double-byte tables, and the tables built from the
// platform's code pages.
#include "convcodes/codetables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "codes_internal.h"
#include "platform/codepage.h"
#include "platform/globalmem.h"
#include "platform/syserror.h"

namespace convcodes {

// EBCDIC byte -> ASCII character. Bytes left 0 have no character.
const uint8_t kEbcdicToAscii[256] = {
    // 0x00 - 0x3F: control codes, no characters
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    // 0x40
    ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, '[', '.', '<', '(', '+', '!',  //
    // 0x50
    '&', 0, 0, 0, 0, 0, 0, 0, 0, 0, ']', '$', '*', ')', ';', '^',  //
    // 0x60
    '-', '/', 0, 0, 0, 0, 0, 0, 0, 0, '|', ',', '%', '_', '>', '?',  //
    // 0x70
    0, 0, 0, 0, 0, 0, 0, 0, 0, '`', ':', '#', '@', '\'', '=', '"',  //
    // 0x80
    0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0, 0, 0, 0, 0, 0,  //
    // 0x90
    0, 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 0, 0, 0, 0, 0, 0,  //
    // 0xA0
    0, '~', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0, 0, 0, 0, 0, 0,  //
    // 0xB0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    // 0xC0
    '{', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 0, 0, 0, 0, 0, 0,  //
    // 0xD0
    '}', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 0, 0, 0, 0, 0, 0,  //
    // 0xE0
    '\\', 0, 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0, 0, 0, 0, 0, 0,  //
    // 0xF0
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0, 0, 0,  //
};

// Inverts kEbcdicToAscii on the first call into a static table that later calls share.
// kEbcdicToAscii[0xC1] is 'A', so entry 0x41 holds 0xC1. An entry of 0 means the character has no
// EBCDIC code, which MapFillChar relies on.
const uint8_t* AsciiToEbcdic() {
    static const auto table = [] {
        struct T {
            uint8_t v[256] = {};
        } t;
        for (int e = 0; e < 256; ++e) {
            // Bytes without a character are skipped, because they would otherwise overwrite entry
            // 0 and make NUL look as if it had an EBCDIC code.
            if (kEbcdicToAscii[e]) t.v[kEbcdicToAscii[e]] = static_cast<uint8_t>(e);
        }
        return t;
    }();
    return table.v;
}

// Fills 256 entries with the single-byte conversion between two families, using ASCII as the
// common form. The table is reset first, so a byte that gets no rule stays undefined, and input
// family kNone gives a table without a defined entry.
void BuildSingleByteRule(SingleByteFamily in, SingleByteFamily out, SingleByteTarget* table) {
    for (int b = 0; b < 256; ++b) table[b] = SingleByteTarget{};
    const bool outEbcdic = out == SingleByteFamily::kEbcdic;
    if (in == SingleByteFamily::kNone) return;
    if (in == SingleByteFamily::kEbcdic) {
        for (int b = 0; b < 256; ++b) {
            if (kEbcdicToAscii[b]) {
                // EBCDIC to EBCDIC is an identity limited to the bytes that have a character. 0xC1
                // stays 0xC1 toward EBCDIC and becomes 0x41 toward the other families, while 0xC0
                // becomes '{' there.
                table[b] = {true, outEbcdic ? static_cast<uint8_t>(b) : kEbcdicToAscii[b]};
            }
        }
        return;
    }
    // From here the input is ASCII, Shift-JIS or EUC, which share the printable range.
    // kEbcdicToAscii contains the 95 characters 0x20 to 0x7E, so rev[b] is not 0 in this loop.
    const uint8_t* rev = AsciiToEbcdic();
    for (int b = 0x20; b <= 0x7E; ++b) {
        table[b] = {true, outEbcdic ? rev[b] : static_cast<uint8_t>(b)};
    }
    // TAB lies outside the printable loop and the reverse table has no code for it, so toward
    // EBCDIC it stays undefined here.
    if (!outEbcdic) table[0x09] = {true, 0x09};
    auto kanaCode = [](SingleByteFamily f) {
        return f == SingleByteFamily::kShiftJis || f == SingleByteFamily::kEuc;
    };
    // The upper bytes pass unchanged when both sides are Shift-JIS or EUC. Toward ASCII or EBCDIC
    // they stay undefined.
    if (kanaCode(in) && kanaCode(out)) {
        for (int b = 0xA1; b <= 0xDF; ++b) table[b] = {true, static_cast<uint8_t>(b)};
    }
}

namespace {

// The order matters: WriteZonedDecimal writes the first zone, and reading accepts both. A positive
// 5 goes out as 0x45, and 0x35 is read as positive too. The zeros end the list for InSet.
constexpr uint8_t kAsciiBlockZones[4] = {0x40, 0x30, 0, 0};

// Fills the fields the numeric conversions use for the ASCII family. The unused slots of the sign
// and zone lists are not written, so the caller must have cleared the structure; InSet reads a
// list up to its first 0.
void FillAsciiBlock(CodeSetFields& f) {
    f.zero = '0';
    f.packedUnsigned = 0x0F;
    std::memcpy(f.posZones, kAsciiBlockZones, 4);
    f.negZones[0] = 0x50;
    f.posSigns[0] = '+';
    f.negSigns[0] = '-';
    f.posPacked[0] = 0x0C;
    f.posPacked[1] = 0x0F;
    f.negPacked[0] = 0x0D;
    f.point = '.';
}

// EBCDIC counterpart of FillAsciiBlock, with the same need for a cleared structure. A trailing
// signed 5 is written as 0xC5 or 0xD5, and 0xF5 is read as positive as well. 0x4E, 0x60 and 0x4B
// are '+', '-' and '.' in kEbcdicToAscii.
void FillEbcdicBlock(CodeSetFields& f) {
    f.zero = 0xF0;
    f.packedUnsigned = 0x0F;
    f.posZones[0] = 0xC0;
    f.posZones[1] = 0xF0;
    f.negZones[0] = 0xD0;
    f.posSigns[0] = 0x4E;
    f.negSigns[0] = 0x60;
    f.posPacked[0] = 0x0C;
    f.posPacked[1] = 0x0F;
    f.negPacked[0] = 0x0D;
    f.point = 0x4B;
}

// Constants of one code set, found by index and not by position. Index 9 has no row: a host side
// must first go through ResolveCodeIndex, which turns it into 10 to 13.
struct DescRow {
    int8_t index;
    uint8_t kind;
    uint8_t family;
    uint8_t space;
    uint8_t dbSpace[2];
    uint8_t kanjiIn[2];
    uint8_t kanjiOut[2];
    uint8_t substitute;
    uint8_t dbSubstitute[2];
};

// Family 2 rows take the ASCII block, family 1 rows the EBCDIC block.
constexpr DescRow kDescRows[] = {
    {0, kCodeKindAscii, 2, 0x20, {0x20, 0x20}, {0, 0}, {0, 0}, '_', {0x5F, 0}},
    {1, kCodeKindEuc, 2, 0x20, {0x20, 0x20}, {0, 0}, {0, 0}, '_', {0x5F, 0}},
    {2, kCodeKindEbcdic, 1, 0x40, {0x40, 0x40}, {0, 0}, {0, 0}, 0x6D, {0x6D, 0}},
    {3, kCodeKindUcs2Le, 2, 0x20, {0x00, 0x20}, {0, 0}, {0, 0}, '_', {0x00, 0x5F}},
    {4, kCodeKindJis, 2, 0x20, {0x21, 0x21}, {0x24, 0x42}, {0x28, 0x4A}, '_', {0x22, 0x23}},
    {5, kCodeKindKvf, 1, 0x40, {0x40, 0x40}, {0, 0}, {0, 0}, 0x6D, {0x6D, 0}},
    {6, kCodeKindUcs2Be, 2, 0x20, {0x00, 0x20}, {0, 0}, {0, 0}, '_', {0x00, 0x5F}},
    {7, kCodeKindUcs2Le2, 2, 0x20, {0x00, 0x20}, {0, 0}, {0, 0}, '_', {0x00, 0x5F}},
    {8, kCodeKindUtf8, 2, 0x20, {0x00, 0x20}, {0, 0}, {0, 0}, '_', {0x00, 0x5F}},
    {10, kCodeKindIbm, 1, 0x40, {0x40, 0x40}, {0x0E, 0}, {0x0F, 0}, 0x6D, {0x44, 0xEA}},
    {11, kCodeKindKeis, 1, 0x40, {0xA1, 0xA1}, {0x0A, 0x42}, {0x0A, 0x41}, 0x6D, {0xA2, 0xA3}},
    {12, kCodeKindJipj, 1, 0x40, {0x21, 0x21}, {0x1A, 0x70}, {0x1A, 0x71}, 0x6D, {0x22, 0x23}},
    {13, kCodeKindJipe, 1, 0x40, {0x4F, 0x4F}, {0x3F, 0x75}, {0x3F, 0x76}, 0x6D, {0x7F, 0x7B}},
    {14, kCodeKindLatin1, 2, 0x20, {0x20, 0x20}, {0, 0}, {0, 0}, '_', {0x5F, 0}},
    {15, kCodeKindCodePage, 2, 0x20, {0x20, 0x20}, {0, 0}, {0, 0}, '_', {0x5F, 0}},
    {16, kCodeKindCodePage, 1, 0x40, {0x40, 0x40}, {0, 0}, {0, 0}, 0x6D, {0x6D, 0}},
};

// Copies the descriptors of both request sides into the context. It must run before the
// double-byte table is built, since that step reads the output's kind and double-byte space from
// the context.
void SetDescs(CodeConvContext* ctx, const CodeConvRequest* req) {
    // Cleared here because GetCodeSetDesc leaves its target untouched for an index without a row.
    // A host side whose name does not resolve (-1) therefore gets an all-zero descriptor instead
    // of stray stack data.
    CodeSetDesc in{}, out{};
    int32_t inIndex = ResolveCodeIndex(req->inIndex, req->inCodeName);
    int32_t outIndex = ResolveCodeIndex(req->outIndex, req->outCodeName);
    GetCodeSetDesc(inIndex, &in);
    GetCodeSetDesc(outIndex, &out);
    ctx->in.set = in.set;
    ctx->out.set = out.set;
    if (in.set.kind == kCodeKindEuc) {
        ctx->in.ss2 = kEucSs2;
        ctx->in.ss3 = kEucSs3;
    }
    if (out.set.kind == kCodeKindEuc) {
        ctx->out.ss2 = kEucSs2;
        ctx->out.ss3 = kEucSs3;
    }
    ctx->out.substitute = out.substitute;
    ctx->out.dbSubstitute[0] = out.dbSubstitute[0];
    ctx->out.dbSubstitute[1] = out.dbSubstitute[1];
}

// Works on the index as the request gives it, so a host side arrives here as 9 and not as the
// resolved 10 to 13.
bool EbcdicLikeIndex(int32_t index) {
    return index == kCodeIndexEbcdic || index == kCodeIndexKvf || index == kCodeIndexHost;
}

// Picks the single-byte family of a request side. Index kCodeIndexAscii counts as Shift-JIS, so
// that its upper single bytes can pass to and from EUC.
SingleByteFamily FamilyOf(int32_t index, bool input) {
    if (EbcdicLikeIndex(index)) return SingleByteFamily::kEbcdic;
    if (index == kCodeIndexAscii) return SingleByteFamily::kShiftJis;
    if (index == kCodeIndexEuc) return SingleByteFamily::kEuc;
    // The two sides differ for an index not handled above: an output falls back to ASCII, while an
    // input gets kNone and with it no defined single-byte entry.
    if (!input || index == kCodeIndexJis || IsUcsIndex(index)) return SingleByteFamily::kAscii;
    return SingleByteFamily::kNone;
}

// Copies the defined rules into the context. Undefined ones need no write, because AllocLocked
// hands out zeroed tables and flag 0 already means undefined.
void BuildSingleByteTable(CodeConvContext* ctx, int32_t inIndex, int32_t outIndex) {
    SingleByteTarget rule[256];
    BuildSingleByteRule(FamilyOf(inIndex, true), FamilyOf(outIndex, false), rule);
    for (int b = 0; b < 256; ++b) {
        if (rule[b].defined) {
            SetEntry(ctx->singleOut, ctx->singleFlags, b, kCodeEntryDefined, rule[b].byte, 0);
        }
    }
    // A UCS input's U+00A1 to U+00FF stay undefined for every output: the
    // Japanese codes have no single byte for them (in Shift-JIS 0xA1-0xDF
    // are half-width katakana and 0xE0-0xFC lead bytes, so writing the
    // Latin-1 value would corrupt the next character), and the EBCDIC-like
    // codes have no code for them. They convert to the substitute with an
    // error unless a user table maps them.
}

// Writes a double-byte entry; defined entries convert, the others only carry
// the code for a user table to switch on.
void SetDouble(CodeConvContext* ctx, unsigned b1, unsigned b2, const uint8_t* code, bool defined) {
    // The index is the code read as a big-endian number: 0x81 0x40 goes to entry 0x8140. SetEntry
    // replaces the flags except the lead flag, so writing an entry again with defined false also
    // switches off an earlier conversion.
    SetEntry(ctx->doubleOut, ctx->doubleFlags, b1 * 256 + b2,
             defined ? (kCodeEntryDefined | kCodeEntryTwoBytes) : 0, code[0], code[1]);
}

// Double-byte characters of JIS X 0208 between Shift-JIS, EUC and JIS by
// their position in the code space (the standard arithmetic mapping); the
// codes toward the host codes are written but left undefined.
void BuildDoubleByteTable(CodeConvContext* ctx, int32_t inIndex, int32_t outIndex) {
    // Comes from the resolved descriptor, unlike the flags below, which test the request's own
    // index.
    const int32_t outKind = ctx->out.set.kind;
    const bool outSjis = outIndex == kCodeIndexAscii;
    const bool outEuc = outIndex == kCodeIndexEuc;
    const bool outJis = outIndex == kCodeIndexJis;
    const bool outHost = outIndex == kCodeIndexEbcdic || outIndex == kCodeIndexKvf;
    const bool japanese = outSjis || outEuc || outJis;
    uint8_t code[2];
    if (inIndex == kCodeIndexAscii) {
        // Both ranges have gaps, which the lead and trail tests skip. The lead flag is set on the
        // single-byte entry, where the first byte of a character is looked up.
        for (unsigned b1 = 0x81; b1 <= 0xFC; ++b1) {
            if (!IsSjisLead(b1)) continue;
            ctx->singleFlags[b1] |= kCodeEntryLead;
            for (unsigned b2 = 0x40; b2 <= 0xFC; ++b2) {
                if (!IsSjisTrail(b2)) continue;
                // Shift-JIS to itself is an identity over the whole lead range, including 0xF0 to
                // 0xFC, which the branch below leaves out because the 94 rows of EUC and JIS end
                // at lead byte 0xEF.
                if (outSjis) {
                    code[0] = static_cast<uint8_t>(b1);
                    code[1] = static_cast<uint8_t>(b2);
                    SetDouble(ctx, b1, b2, code, true);
                } else if (b1 < 0xF0) {
                    // The character goes through its position to an EUC code, and JIS is that code
                    // without the high bits. 0x88 0x9F becomes 0xB0 0xA1 in EUC and 0x30 0x21 in
                    // JIS. Toward other outputs the EUC code is stored undefined.
                    EucAt(SjisPosition(b1, b2), code);
                    if (outJis) {
                        code[0] &= 0x7F;
                        code[1] &= 0x7F;
                    }
                    SetDouble(ctx, b1, b2, code, japanese);
                }
            }
        }
    } else if (inIndex == kCodeIndexEuc || inIndex == kCodeIndexEbcdic ||
               inIndex == kCodeIndexKvf) {
        const bool euc = inIndex == kCodeIndexEuc;
        if (euc) {
            // Lead flags are set for EUC input alone. The bytes 0xA1 to 0xDF may already hold a
            // defined single-byte entry, so the flag is added to what is there.
            for (unsigned b = 0xA1; b <= 0xFE; ++b) ctx->singleFlags[b] |= kCodeEntryLead;
        }
        for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1) {
            for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
                if (outSjis) {
                    SjisAt(EucPosition(b1, b2), code);
                } else {
                    // EUC and the two host inputs share this grid of 94 by 94 codes. From a host
                    // code the result is stored but not defined, because the last argument below
                    // also requires EUC input.
                    code[0] = static_cast<uint8_t>(outJis ? b1 & 0x7F : b1);
                    code[1] = static_cast<uint8_t>(outJis ? b2 & 0x7F : b2);
                }
                SetDouble(ctx, b1, b2, code, euc && japanese);
            }
        }
        // Three-byte EUC characters are defined for EUC output alone and keep their two bytes. The
        // entry is indexed by those two bytes, and kCodeEntryEucThree marks it as belonging to the
        // three-byte form.
        if (euc && outEuc && ctx->tripleOut) {
            for (unsigned b1 = 0xA1; b1 <= 0xFE; ++b1) {
                for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
                    SetEntry(ctx->tripleOut, ctx->tripleFlags, b1 * 256 + b2,
                             kCodeEntryDefined | kCodeEntryTwoBytes | kCodeEntryEucThree,
                             static_cast<uint8_t>(b1), static_cast<uint8_t>(b2));
                }
            }
        }
        if (!euc) {
            // Between the two host codes the host rows keep their codes.
            const bool hostPair = outHost && inIndex != outIndex;
            // The loop body runs for a pair of different host codes; otherwise the condition ends
            // it at once. It covers the lead bytes below the grid above.
            for (unsigned b1 = 0x41; b1 <= 0xA0 && hostPair; ++b1) {
                for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) {
                    code[0] = static_cast<uint8_t>(b1);
                    code[1] = static_cast<uint8_t>(b2);
                    SetDouble(ctx, b1, b2, code, false);
                }
            }
            static const uint8_t kNone[2] = {0, 0};
            // These two writes must follow the grid, which has just stored a code for 0xA1 0xA1.
            // That entry is emptied, and 0x40 0x40 receives the output's double-byte space
            // instead, also as an undefined entry.
            SetDouble(ctx, 0xA1, 0xA1, kNone, false);
            SetDouble(ctx, 0x40, 0x40, ctx->out.set.dbSpace, false);
        }
    } else if (inIndex == kCodeIndexJis) {
        // JIS codes are the EUC codes without the high bits, so setting them gives a position to
        // convert from: 0x30 0x21 is handled as 0xB0 0xA1.
        for (unsigned b1 = 0x21; b1 <= 0x7E; ++b1) {
            for (unsigned b2 = 0x21; b2 <= 0x7E; ++b2) {
                if (outSjis) {
                    SjisAt(EucPosition(b1 | 0x80, b2 | 0x80), code);
                } else {
                    code[0] = static_cast<uint8_t>(outEuc ? b1 | 0x80 : b1);
                    code[1] = static_cast<uint8_t>(outEuc ? b2 | 0x80 : b2);
                }
                SetDouble(ctx, b1, b2, code, japanese);
            }
        }
    }
    // Replaces the code computed above for the input's double-byte space, 0x81 0x40 in Shift-JIS
    // and 0xA1 0xA1 in EUC, so it has to stay after the loops. The entries remain undefined.
    if (outKind == kCodeKindEbcdic || outKind == kCodeKindKvf) {
        static const uint8_t kHostSpace[2] = {0x40, 0x40};
        if (inIndex == kCodeIndexAscii) SetDouble(ctx, 0x81, 0x40, kHostSpace, false);
        if (inIndex == kCodeIndexEuc) SetDouble(ctx, 0xA1, 0xA1, kHostSpace, false);
    }
}

// The code page of a request side for the code-page tables.
unsigned SideCodePage(int32_t index, const char* codeName) {
    if (IsUcsIndex(index)) return plat::kCpUtf8;
    if (index == kCodeIndexLatin1) return plat::kCpLatin1;
    int ok = 0;
    uint64_t n = codeName ? ParseDecimal64(codeName, &ok) : 0;
    // A missing name leaves ok at 0 and takes the system's ANSI page, as does text that is not a
    // number. The upper limit guards the cast below, which would turn 4294967297 into page 1.
    if (!ok || n > 0xFFFFFFFFu) return plat::kCpAcp;
    return static_cast<unsigned>(n);
}

// One character in a code page: its bytes (1 or 2) or 0 when the code page
// lacks it (it became the default character).
int EncodeIn(unsigned cp, char16_t c, uint8_t* bytes) {
    char buf[8];
    bool usedDefault = false;
    int n = plat::wide_to_multibyte(cp, &c, 1, buf, sizeof buf, nullptr, &usedDefault);
    // A replaced character counts as missing, but '?' itself is let through, as it is commonly the
    // default character and may be reported as such. Results longer than two bytes do not fit a
    // table entry.
    if (n < 1 || n > 2 || (usedDefault && c != u'?')) return 0;
    std::memcpy(bytes, buf, static_cast<size_t>(n));
    return n;
}

// Bytes of a code page back to one UTF-16 unit; 0 when they do not give one.
char16_t DecodeFrom(unsigned cp, const uint8_t* bytes, int n) {
    // Has room for more than one unit, so that bytes decoding to several units are seen as such
    // and rejected.
    char16_t w[4];
    int k = plat::multibyte_to_wide(cp, reinterpret_cast<const char*>(bytes), n, w, 4);
    return k == 1 ? w[0] : 0;
}

// Enters an input character of n bytes with an output of m bytes.
void EnterCodePageChar(CodeConvContext* ctx, const uint8_t* in, int n, const uint8_t* out, int m) {
    uint8_t f = static_cast<uint8_t>(kCodeEntryDefined | (m == 2 ? kCodeEntryTwoBytes : 0));
    // For a one-byte output the second byte is stored as 0, since the caller's buffer may still
    // hold a byte from an earlier character there.
    uint8_t o1 = m == 2 ? out[1] : 0;
    if (n == 1) {
        SetEntry(ctx->singleOut, ctx->singleFlags, in[0], f, out[0], o1);
    } else {
        ctx->singleFlags[in[0]] |= kCodeEntryLead;
        SetEntry(ctx->doubleOut, ctx->doubleFlags, in[0] * 256u + in[1], f, out[0], o1);
    }
}

// Builds the tables by sending characters through the platform's code pages. There are three
// routes: UCS input, UCS output, and page to page by way of UTF-16. Entries not reached keep their
// zero flags and stay undefined.
void BuildCodePageTables(CodeConvContext* ctx, int32_t inIndex, int32_t outIndex, unsigned inCp,
                         unsigned outCp) {
    const bool outAscii = ProbeCodePage(outCp) == 1;
    // Limits the tables to the printable characters of Latin-1. The control codes are left out,
    // which is why TAB is entered separately on each route.
    auto each = [](auto&& fn) {
        for (char16_t c = 0x20; c <= 0x7E; ++c) fn(c);
        for (char16_t c = 0xA0; c <= 0xFF; ++c) fn(c);
    };
    uint8_t ib[4], ob[4];
    if (IsUcsIndex(inIndex)) {
        // UCS input (big-endian in the work area): 00 xx is a two-byte character.
        ctx->singleFlags[0] |= kCodeEntryLead;
        each([&](char16_t c) {
            int m = EncodeIn(outCp, c, ob);
            if (!m) return;
            ib[0] = 0;
            ib[1] = static_cast<uint8_t>(c);
            EnterCodePageChar(ctx, ib, 2, ob, m);
        });
        // TAB is entered when the output page is ASCII-like. Toward an EBCDIC page it stays
        // undefined here.
        if (outAscii) {
            ib[0] = 0;
            ib[1] = 0x09;
            ob[0] = 0x09;
            EnterCodePageChar(ctx, ib, 2, ob, 1);
        }
        return;
    }
    if (IsUcsIndex(outIndex)) {
        each([&](char16_t c) {
            int n = EncodeIn(inCp, c, ib);
            if (!n) return;
            // The bytes are decoded again because a page may encode a character as a similar one.
            // If U+00A9 were encoded as the byte of 'c', the entry must yield 'c', the character
            // that byte stands for, and not U+00A9.
            char16_t w = DecodeFrom(inCp, ib, n);
            if (!w || (w == u'?' && c != u'?')) return;
            // UCS output is stored high byte first, so 'A' becomes 0x00 0x41.
            ob[0] = static_cast<uint8_t>(w >> 8);
            ob[1] = static_cast<uint8_t>(w);
            EnterCodePageChar(ctx, ib, n, ob, 2);
        });
        int n = EncodeIn(inCp, u'\t', ib);
        if (n) {
            ob[0] = 0;
            ob[1] = 0x09;
            EnterCodePageChar(ctx, ib, n, ob, 2);
        }
        return;
    }
    each([&](char16_t c) {
        int n = EncodeIn(inCp, c, ib);
        if (!n) return;
        char16_t w = DecodeFrom(inCp, ib, n);
        if (!w) return;
        // Encodes the decoded character w and not c, so that the entry follows what the input
        // bytes mean in their own page.
        int m = EncodeIn(outCp, w, ob);
        if (!m || (w == u'?' && c != u'?')) return;
        EnterCodePageChar(ctx, ib, n, ob, m);
    });
    if (outAscii) {
        int n = EncodeIn(inCp, u'\t', ib);
        int m = EncodeIn(outCp, u'\t', ob);
        if (n && m) EnterCodePageChar(ctx, ib, n, ob, m);
    }
}

// Fills the context's tables from the request. The code-page route is taken as soon as one side is
// Latin-1 or a code page; otherwise the built-in tables are used. The user table is applied later
// by CreateCodeConvContext.
void BuildCodeTables(CodeConvContext* ctx, const CodeConvRequest* req) {
    SetDescs(ctx, req);
    if (!IsCodePageIndex(req->inIndex) && !IsCodePageIndex(req->outIndex)) {
        BuildSingleByteTable(ctx, req->inIndex, req->outIndex);
        BuildDoubleByteTable(ctx, req->inIndex, req->outIndex);
        return;
    }
    BuildCodePageTables(ctx, req->inIndex, req->outIndex,
                        SideCodePage(req->inIndex, req->inCodeName),
                        SideCodePage(req->outIndex, req->outCodeName));
}

// Returns zeroed, locked global memory, or null. The handle is not kept, as FreeLocked gets it
// back from the pointer. The zeroing is needed: the table builders write no entry for undefined
// bytes, and partly built contexts are freed by their null pointers.
void* AllocLocked(size_t size) {
    plat::HGlobal h = plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit, size);
    if (!h) return nullptr;
    void* p = plat::global_lock(h);
    if (!p) plat::global_free(h);
    return p;
}

// Releases memory from AllocLocked, unlocking it before the free. Null is accepted, which lets
// FreeTables run on a context whose allocation stopped halfway.
void FreeLocked(void* p) {
    if (!p) return;
    plat::HGlobal h = plat::global_handle(p);
    if (!h) return;
    plat::global_unlock(h);
    plat::global_free(h);
}

void FreeTables(CodeConvContext* ctx) {
    uint8_t** tables[] = {&ctx->singleOut,   &ctx->singleFlags, &ctx->doubleOut,
                          &ctx->doubleFlags, &ctx->tripleOut,   &ctx->tripleFlags};
    for (uint8_t** t : tables) {
        FreeLocked(*t);
        *t = nullptr;
    }
}

// Copies a string and cuts it to fit, ending it with a zero byte. Null becomes an empty string.
// The size must be at least 1; with size 5, "ABCDEFG" becomes "ABCD".
void CopyCut(char* dst, size_t size, const char* src) {
    if (!src) src = "";
    size_t n = std::strlen(src);
    if (n >= size) n = size - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

}  // namespace

int32_t ResolveCodeIndex(int32_t index, const char* codeName) {
    if (index != kCodeIndexHost) return index;
    if (!codeName) return -1;
    static const char* const kHostNames[] = {"IBM", "KEIS", "JIPJ", "JIPE"};
    // The position in the list is added to the first host index, so the names must keep the order
    // of rows 10 to 13: "JIPJ" at position 2 gives 12. The comparison is case-sensitive.
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(codeName, kHostNames[i]) == 0) return kCodeIndexHostIbm + i;
    }
    return -1;
}

}  // namespace convcodes

using namespace convcodes;

// Looks the index up in kDescRows. Without a matching row the descriptor is left as it was, so
// callers clear it beforehand.
void GetCodeSetDesc(int32_t index, CodeSetDesc* desc) {
    if (!desc) return;
    for (const DescRow& row : kDescRows) {
        if (row.index != index) continue;
        std::memset(desc, 0, sizeof *desc);
        CodeSetFields& f = desc->set;
        f.kind = row.kind;
        f.family = row.family;
        f.space = row.space;
        std::memcpy(f.dbSpace, row.dbSpace, 2);
        std::memcpy(f.kanjiIn, row.kanjiIn, 2);
        std::memcpy(f.kanjiOut, row.kanjiOut, 2);
        if (row.family == kCodeFamilyAscii) {
            FillAsciiBlock(f);
        } else {
            FillEbcdicBlock(f);
        }
        desc->substitute = row.substitute;
        std::memcpy(desc->dbSubstitute, row.dbSubstitute, 2);
        return;
    }
}

// Allocates a context, builds its tables and lays the user table over them. The request must not
// be null, while error may be. The caller owns the result and releases it with
// FreeCodeConvContext; null means failure, with the reason in error.
CodeConvContext* CreateCodeConvContext(const CodeConvRequest* request, CodeConvError* error) {
    CodeConvError scratch{};
    if (!error) error = &scratch;
    SetCodeConvError(error, 0, 0, nullptr, nullptr);
    auto* ctx = static_cast<CodeConvContext*>(AllocLocked(sizeof(CodeConvContext)));
    if (!ctx) {
        SetCodeConvError(error, 300, static_cast<int32_t>(plat::last_error()), nullptr, nullptr);
        return nullptr;
    }
    // Each allocation is tried only if the one before it worked, so the single test of tripleFlags
    // below covers the six tables.
    ctx->singleOut = static_cast<uint8_t*>(AllocLocked(256 * 2));
    ctx->singleFlags = ctx->singleOut ? static_cast<uint8_t*>(AllocLocked(256)) : nullptr;
    ctx->doubleOut = ctx->singleFlags ? static_cast<uint8_t*>(AllocLocked(65536 * 2)) : nullptr;
    ctx->doubleFlags = ctx->doubleOut ? static_cast<uint8_t*>(AllocLocked(65536)) : nullptr;
    ctx->tripleOut = ctx->doubleFlags ? static_cast<uint8_t*>(AllocLocked(65536 * 2)) : nullptr;
    ctx->tripleFlags = ctx->tripleOut ? static_cast<uint8_t*>(AllocLocked(65536)) : nullptr;
    if (!ctx->tripleFlags) {
        // The system error is recorded before the cleanup, whose own calls could change it.
        SetCodeConvError(error, 300, static_cast<int32_t>(plat::last_error()), nullptr, nullptr);
        FreeCodeConvContext(ctx);
        return nullptr;
    }
    BuildCodeTables(ctx, request);
    // Must follow BuildCodeTables, because the file's entries go over the built-in ones.
    if (request->userTablePath && request->userTablePath[0]) {
        if (!LoadUserConvTable(ctx, request, error)) {
            FreeCodeConvContext(ctx);
            return nullptr;
        }
    }
    // The three-byte tables are needed for EUC input alone. They are dropped after the user table
    // is loaded, and the pointers are cleared so that FreeTables does not free them again.
    if (ctx->in.set.kind != kCodeKindEuc) {
        FreeLocked(ctx->tripleOut);
        FreeLocked(ctx->tripleFlags);
        ctx->tripleOut = nullptr;
        ctx->tripleFlags = nullptr;
    }
    return ctx;
}

// The tables go first, since their pointers are stored in the context itself. Null and partly
// allocated contexts are accepted.
void FreeCodeConvContext(CodeConvContext* context) {
    if (!context) return;
    FreeTables(context);
    FreeLocked(context);
}

void SetCodeConvError(CodeConvError* error, int32_t code, int32_t number, const char* api,
                      const char* object) {
    if (!error) return;
    error->code = code;
    error->number = number;
    CopyCut(error->api, sizeof error->api, api);
    CopyCut(error->object, sizeof error->object, object);
}

// Builds the message for an error code. The meaning of number depends on that code: a system error
// for 200 and 300, a line of the table file for 502. Other codes, 0 included, give an empty
// string, and long messages are cut to the buffer.
void FormatCodeConvError(const CodeConvError* error, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    if (!error) return;
    long number = error->number;
    switch (error->code) {
        case 200:
            std::snprintf(buffer, size, "File I/O error. \nFile: %s\nAPI:%s, Error code:%ld",
                          error->object, error->api, number);
            break;
        case 300:
            std::snprintf(buffer, size, "Memory allocation error.Error code:%ld", number);
            break;
        case 501:
            std::snprintf(buffer, size,
                          "Cannot find the user definition conversion table file.\nFile: %s",
                          error->object);
            break;
        case 502:
            std::snprintf(buffer, size,
                          "Syntax error in user definition conversion table.\nFile: %s\nLine:%ld",
                          error->object, number);
            break;
        default:
            break;
    }
}

// Converts an ASCII fill or separator character to the code set of one side, or returns 0 if it
// has none. 'A' gives 0xC1 on an EBCDIC side and 0x41 on an ASCII one.
uint8_t MapFillChar(const CodeConvContext* context, int inputSide, uint8_t ch) {
    if (!context) return 0;
    const CodeSetFields& set = inputSide ? context->in.set : context->out.set;
    // The table has no control characters; a TAB separator is the code
    // set's own horizontal tab (EBCDIC HT is 05).
    if (ch == 0x09) return set.family == kCodeFamilyEbcdic ? 0x05 : 0x09;
    // The reverse table also serves the ASCII family as the test for a printable character: 0x0A
    // has no entry, so it yields 0 there too.
    uint8_t e = AsciiToEbcdic()[ch];
    if (set.family == kCodeFamilyEbcdic) return e;
    return e ? ch : 0;
}

// Reads an unsigned decimal number with optional spaces around it. Null, empty or blank text gives
// 0 with ok set to 1, so a caller that needs digits must test for them itself.
uint64_t ParseDecimal64(const char* text, int* ok) {
    if (ok) *ok = 1;
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    uint64_t v = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        // Eighteen digits stay below 10 to the 18th and cannot overflow the 64-bit value. Leading
        // zeros count toward the limit.
        if (++digits > 18) {
            if (ok) *ok = 0;
            return 0;
        }
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        ++p;
    }
    while (*p == ' ') ++p;
    // Text left after the trailing spaces makes the whole number invalid, so "12 3" fails.
    if (*p != '\0') {
        if (ok) *ok = 0;
        return 0;
    }
    return v;
}

// Classifies a code page by encoding the digits 0 to 3: 0 when that fails or needs the default
// character, 1 when '0' comes out as 0x30, and 2 for another code, such as 0xF0 in an EBCDIC page.
int ProbeCodePage(uint32_t codePage) {
    const char16_t digits[4] = {u'0', u'1', u'2', u'3'};
    char out[16];
    bool usedDefault = false;
    int n = plat::wide_to_multibyte(codePage, digits, 4, out, sizeof out, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return 0;
    return static_cast<uint8_t>(out[0]) == 0x30 ? 1 : 2;
}

// Translates a job's code number to a descriptor index. It returns 0 on success, -1 for an unknown
// number or host name, 252 for a bad code page number and 253 for a page that ProbeCodePage
// rejects. The index is written on success alone.
int32_t CodeTableIndexForJob(int32_t jobCode, const char* codeName, int32_t* index) {
    static const int32_t kIndexOfCode[] = {0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 14};
    int32_t result;
    if (jobCode >= 0 && jobCode <= 10) {
        // The job numbering differs from the index numbering: job code 3 is the host index 9 and
        // needs a known name, and job code 4 is index 3.
        result = kIndexOfCode[jobCode];
        if (result == kCodeIndexHost && ResolveCodeIndex(result, codeName) < 0) return -1;
    } else if (jobCode == 11) {
        int ok = 0;
        uint64_t cp = ParseDecimal64(codeName ? codeName : "", &ok);
        // The empty name is tested separately, because ParseDecimal64 would accept it as 0.
        if (!codeName || !codeName[0] || !ok || cp > 0xFFFFFFFFu) return 252;
        int probe = ProbeCodePage(static_cast<uint32_t>(cp));
        if (probe == 0) return 253;
        result = probe == 1 ? kCodeIndexCodePageAscii : kCodeIndexCodePageEbcdic;
    } else {
        return -1;
    }
    if (index) *index = result;
    return 0;
}
