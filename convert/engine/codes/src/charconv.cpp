// Conversion of one character item between two code sets through the
// context's tables.
//
// The input is first brought into a work area in a form the loop can read
// (UCS-2 little-endian and UTF-8 become big-endian UCS-2), shortened by the
// item's rules, then converted character by character into a second work
// area, from which the caller's output is produced (byte-swapped or encoded
// as UTF-8 where the output code asks for it) and padded or terminated.
#include <algorithm>
#include <cstring>

#include "codes_internal.h"
#include "convcodes/itemconvert.h"

namespace convcodes {
namespace {

// The work areas are static: the conversion runs on the engine's one thread
// and allocates nothing per item.
uint8_t gWorkIn[kItemWorkAreaSize];
uint8_t gWorkOut[kItemWorkAreaSize];
// For UTF-8 input: the input offset where each UCS-2 unit of the work area begins.
int32_t gUnitStarts[kItemWorkAreaSize / 2 + 1];

constexpr uint8_t kEsc = 0x1B;

// The named host codes (IBM, KEIS, JIPJ, JIPE): EBCDIC single bytes, read and
// written as EBCDIC is; their double bytes convert only through a user table.
bool HostKind(uint8_t kind) {
    return kind >= kCodeKindIbm && kind <= kCodeKindJipe;
}

bool SupportedKind(uint8_t kind) {
    return (kind >= kCodeKindAscii && kind <= kCodeKindUtf8) || HostKind(kind) ||
           kind == kCodeKindLatin1 || kind == kCodeKindCodePage;
}

bool IsUcs2Kind(uint8_t kind) {
    return kind == kCodeKindUcs2Le || kind == kCodeKindUcs2Be || kind == kCodeKindUcs2Le2;
}

// Length of a JIS mode-switching escape sequence at p (0 when there is none)
// and the mode it selects (true = two-byte mode).
int32_t JisEscape(const uint8_t* p, int32_t left, bool* twoByte) {
    if (left >= 6 && p[0] == kEsc && p[1] == '&' && p[2] == '@' && p[3] == kEsc && p[4] == '$' &&
        p[5] == 'B') {
        *twoByte = true;
        return 6;
    }
    if (left < 3 || p[0] != kEsc) return 0;
    if (p[1] == '$' && (p[2] == '@' || p[2] == 'B')) {
        *twoByte = true;
        return 3;
    }
    // ESC ( J (JIS X 0201 Roman) and ESC ( B (ASCII) both end the two-byte mode.
    if (p[1] == '(' && (p[2] == 'J' || p[2] == 'B')) {
        *twoByte = false;
        return 3;
    }
    return 0;
}

// Where the data of the input ends at its first NUL (a 00 00 pair for UCS-2).
int32_t CutAtNul(const uint8_t* w, int32_t n, bool ucs) {
    if (n <= 0) return 0;
    if (ucs) {
        for (int32_t i = 0; i + 1 < n; i += 2) {
            if (w[i] == 0 && w[i + 1] == 0) return i;
        }
        return n;
    }
    const void* z = std::memchr(w, 0, static_cast<size_t>(n));
    return z ? static_cast<int32_t>(static_cast<const uint8_t*>(z) - w) : n;
}

struct Converter {
    const CodeConvContext* ctx;
    const CharItemDesc* desc;
    uint8_t outKind;
    bool ucsOut;
    int32_t cap;
    int32_t ol = 0;
    bool outJisTwo = false;  // the JIS output is in two-byte mode

    // The substitute for an unconvertible character (one or two bytes).
    int32_t Substitute(bool national, bool oneByteChar, uint8_t* r) const {
        const uint8_t* s1 = desc->substitute1;
        const uint8_t* s2 = desc->substitute2;
        const uint8_t* outDb = ctx->out.dbSubstitute;
        const bool s1Zero = s1[0] == 0 && s1[1] == 0;
        const bool s2Zero = s2[0] == 0 && s2[1] == 0;
        if (national) {
            if (ucsOut) {
                r[0] = s2Zero ? 0 : s2[0];
                r[1] = s2Zero ? ctx->out.substitute : s2[1];
                return 2;
            }
            const uint8_t* s = s2[0] ? s2 : outDb;
            r[0] = s[0];
            r[1] = s[1] ? s[1] : s[0];
            return 2;
        }
        if (oneByteChar) {
            if (ucsOut) {
                r[0] = s1Zero ? 0 : s1[0];
                r[1] = s1Zero ? ctx->out.substitute : s1[1];
                return 2;
            }
            r[0] = s1[0] ? s1[0] : ctx->out.substitute;
            return 1;
        }
        if (ucsOut) {
            const uint8_t* s = s2Zero ? outDb : s2;
            r[0] = s[0];
            r[1] = s[1];
            return 2;
        }
        if (HostKind(outKind) && s2[0] == 0) {
            // A text item of a host code holds no double byte without its
            // shift codes: the one-byte substitute.
            r[0] = ctx->out.substitute;
            return 1;
        }
        const uint8_t* s = s2[0] ? s2 : outDb;
        r[0] = s[0];
        r[1] = s[1];
        return s[1] ? 2 : 1;
    }

    // Writes one result by the output kind; false when it does not fit.
    bool Put(const uint8_t* r, int32_t rlen, bool three, bool national) {
        uint8_t buf[8];
        int32_t k = 0;
        switch (outKind) {
            case kCodeKindEuc:
                if (three) {
                    if (national) {
                        buf[k++] = r[0];
                        buf[k++] = static_cast<uint8_t>(r[1] & 0x7F);
                    } else {
                        buf[k++] = kEucSs3;
                        buf[k++] = r[0];
                        buf[k++] = r[1];
                    }
                } else if (rlen == 2) {
                    buf[k++] = r[0];
                    buf[k++] = r[1];
                } else {
                    if (r[0] >= 0x80 && !desc->noSingleShift) buf[k++] = kEucSs2;
                    buf[k++] = r[0];
                }
                break;
            case kCodeKindUcs2Le:
            case kCodeKindUcs2Be:
            case kCodeKindUcs2Le2:
            case kCodeKindUtf8:
                buf[k++] = rlen == 1 ? 0 : r[0];
                buf[k++] = rlen == 1 ? r[0] : r[1];
                break;
            case kCodeKindJis:
                if (!national) return PutJis(r, rlen);
                for (int32_t i = 0; i < rlen; ++i) buf[k++] = r[i];
                break;
            default:
                for (int32_t i = 0; i < rlen; ++i) buf[k++] = r[i];
                break;
        }
        if (ol + k > cap) return false;
        std::memcpy(gWorkOut + ol, buf, static_cast<size_t>(k));
        ol += k;
        return true;
    }

    // A JIS text item switches between its one-byte and two-byte modes with
    // the code set's shift sequences, so that the output reads back; room for
    // the sequence that ends the two-byte mode is always kept.
    bool PutJis(const uint8_t* r, int32_t rlen) {
        const CodeSetFields& set = ctx->out.set;
        uint8_t buf[8];
        int32_t k = 0;
        bool two = rlen == 2;
        if (two && !outJisTwo) {
            buf[k++] = kEsc;
            buf[k++] = set.kanjiIn[0];
            buf[k++] = set.kanjiIn[1];
        } else if (!two && outJisTwo) {
            buf[k++] = kEsc;
            buf[k++] = set.kanjiOut[0];
            buf[k++] = set.kanjiOut[1];
        }
        for (int32_t i = 0; i < rlen; ++i) buf[k++] = r[i];
        int32_t reserve = two ? 3 : 0;
        if (ol + k + reserve > cap) return false;
        std::memcpy(gWorkOut + ol, buf, static_cast<size_t>(k));
        ol += k;
        outJisTwo = two;
        return true;
    }

    void EndJis() {
        if (outKind != kCodeKindJis || !outJisTwo) return;
        gWorkOut[ol++] = kEsc;
        gWorkOut[ol++] = ctx->out.set.kanjiOut[0];
        gWorkOut[ol++] = ctx->out.set.kanjiOut[1];
        outJisTwo = false;
    }
};

// Low values under the null rule: an empty item, or the null mark a NUL-ended
// or fixed output takes. The bytes written.
int32_t WriteLowValueNull(const CharItemDesc* desc, uint8_t outKind, int32_t callerCap,
                          uint8_t* output) {
    int32_t n = 0;
    if (desc->outputForm == 1) {
        n = callerCap;
    } else if (desc->outputForm == 2) {
        n = IsUcs2Kind(outKind) && callerCap >= 2 ? 2 : std::min(callerCap, 1);
    }
    if (n > 0) std::memset(output, 0, static_cast<size_t>(n));
    return n;
}

// The input in the form the character loop reads.
struct LoopInput {
    const uint8_t* w;
    int32_t n;
    uint8_t kind;          // big-endian UCS-2 for UCS-2 and UTF-8 inputs
    bool fromUtf8;         // gUnitStarts maps its units back to input offsets
    int32_t utf8Tail = 0;  // bytes of a UTF-8 sequence cut off by the end of the input
};

// Normalises: UCS-2 little-endian and UTF-8 become big-endian UCS-2 in gWorkIn.
LoopInput NormaliseInput(uint8_t inKind, const uint8_t* input, int32_t inputLength,
                         int32_t* result) {
    LoopInput li{input, inputLength, inKind, false};
    if (inKind == kCodeKindUcs2Le || inKind == kCodeKindUcs2Le2) {
        const int32_t n = inputLength;
        for (int32_t i = 0; i + 1 < n; i += 2) {
            gWorkIn[i] = input[i + 1];
            gWorkIn[i + 1] = input[i];
        }
        if (n % 2) gWorkIn[n - 1] = input[n - 1];
        li.w = gWorkIn;
        li.kind = kCodeKindUcs2Be;
    } else if (inKind == kCodeKindUtf8) {
        int32_t consumed = 0;
        int32_t status = DecodeUtf8Status(input, inputLength, gWorkIn, kItemWorkAreaSize, 0, &li.n,
                                          &consumed, gUnitStarts);
        gUnitStarts[li.n / 2] = consumed;
        if (status == 1) *result |= kItemTruncated;
        if (status == -1) li.utf8Tail = inputLength - consumed;
        li.w = gWorkIn;
        li.kind = kCodeKindUcs2Be;
        li.fromUtf8 = true;
    }
    return li;
}

// Shortens the input by the item's rules: at a NUL, to whole national
// characters, without trailing spaces.
void ShortenInput(const CodeConvContext* context, const CharItemDesc* desc, LoopInput* li) {
    const bool ucsIn = li->kind == kCodeKindUcs2Be;
    const bool national = desc->nationalInput != 0;
    const uint8_t* w = li->w;
    const int32_t decoded = li->n;
    int32_t n = li->n;
    if (desc->nulEndedInput) n = CutAtNul(w, n, ucsIn);
    if (national && n % 2) --n;
    if (desc->inputForm == 2) n = CutAtNul(w, n, ucsIn);
    if (desc->inputForm == 1 && !national) {
        if (ucsIn) {
            while (n >= 2 && w[n - 2] == 0 && w[n - 1] == 0x20) n -= 2;
        } else {
            while (n > 0 && w[n - 1] == context->in.set.space) --n;
        }
    }
    if (n != decoded) li->utf8Tail = 0;
    li->n = n;
}

// Single-byte code sets on both sides take a direct path for the bytes whose
// entry is a defined one-byte output.
bool OneByteKind(uint8_t kind) {
    return kind == kCodeKindAscii || kind == kCodeKindEbcdic || kind == kCodeKindKvf ||
           HostKind(kind) || kind == kCodeKindLatin1 || kind == kCodeKindCodePage;
}

// The character at p: its length in bytes and the table it is looked up in.
struct CharAt {
    int32_t length = 1;
    int table = 1;  // 0 the byte after EUC's SS2 in the single-byte table, 1 single-byte,
                    // 2 double-byte, 3 three-byte
    uint32_t at = 0;
};

// How the character at p is read by the input code's rules. 0: read (*c), 1:
// a JIS mode switch of *skip bytes (*jisTwo changed), -1: an unknown code.
int ReadCharacter(const CodeConvContext* context, const CharItemDesc* desc, const LoopInput& li,
                  int32_t p, bool byLeadFlag, bool* jisTwo, CharAt* c, int32_t* skip) {
    const uint8_t* w = li.w;
    const int32_t n = li.n;
    const uint8_t* sf = context->singleFlags;
    const bool national = desc->nationalInput != 0;
    const uint8_t b = w[p];
    *c = CharAt{1, 1, b};
    if (byLeadFlag) {
        if (sf[b] & kCodeEntryLead) c->length = 2;
        return 0;
    }
    switch (li.kind) {
        case kCodeKindAscii:
        case kCodeKindEbcdic:
        case kCodeKindKvf:
        case kCodeKindIbm:
        case kCodeKindKeis:
        case kCodeKindJipj:
        case kCodeKindJipe:
            if (national || (sf[b] & kCodeEntryLead)) c->length = 2;
            return 0;
        case kCodeKindEuc:
            if (national) {
                c->length = 2;
                if (p + 1 < n && w[p + 1] < 0x80) {
                    c->table = 3;
                    c->at = b * 256u + (w[p + 1] | 0x80u);
                }
            } else if (desc->singleByteInput) {
                c->length = 1;
            } else if (b == kEucSs2) {
                c->length = 2;
                c->table = 0;
            } else if (b == kEucSs3) {
                c->length = 3;
                c->table = 3;
            } else if (sf[b] & kCodeEntryLead) {
                c->length = 2;
            }
            return 0;
        case kCodeKindUcs2Be:
            c->length = 2;
            return 0;
        case kCodeKindJis:
            if (!national) {
                bool two = false;
                int32_t esc = JisEscape(w + p, n - p, &two);
                if (esc) {
                    *jisTwo = two;
                    *skip = esc;
                    return 1;
                }
            }
            if (national || *jisTwo) c->length = 2;
            return 0;
        default:
            return -1;
    }
}

// The table entry of a character read at p: its flags (*f) and output bytes
// (*e); *single: it is a single-byte character.
void FindEntry(const CodeConvContext* context, const LoopInput& li, int32_t p, bool byLeadFlag,
               CharAt c, uint8_t* f, const uint8_t** e, bool* single) {
    const uint8_t* w = li.w;
    const uint8_t* sf = context->singleFlags;
    const uint8_t* so = context->singleOut;
    const uint8_t b = w[p];
    *f = 0;
    *e = nullptr;
    *single = false;
    if (c.table == 0) {
        *single = true;
        *f = sf[w[p + 1]];
        *e = so + 2 * w[p + 1];
    } else if (c.table == 3) {
        uint32_t at = c.at;
        if (c.length == 3) at = w[p + 1] * 256u + w[p + 2];
        if (context->tripleFlags) {
            *f = context->tripleFlags[at];
            *e = context->tripleOut + 2 * at;
        }
    } else if (c.length == 1) {
        *single = true;
        *f = sf[b];
        *e = so + 2 * b;
    } else if (li.kind == kCodeKindUcs2Be && !byLeadFlag && b == 0) {
        *single = true;
        *f = sf[w[p + 1]];
        *e = so + 2 * w[p + 1];
    } else {
        uint32_t at = b * 256u + w[p + 1];
        *f = context->doubleFlags[at];
        *e = context->doubleOut + 2 * at;
    }
}

// Marks a substituted character in the caller's error map, at its input
// offset (a UTF-8 input's own bytes).
struct ErrorMarker {
    uint8_t* errorMap;
    const LoopInput& li;
    int32_t inputLength;
    void Mark(int32_t pos, int32_t len) const {
        if (!errorMap) return;
        int32_t at = pos, count = len;
        if (li.fromUtf8) {
            at = gUnitStarts[pos / 2];
            count = std::max(gUnitStarts[std::min((pos + len + 1) / 2, li.n / 2)] - at, 1);
        }
        if (at < inputLength) errorMap[at] = static_cast<uint8_t>(std::min(count, 255));
    }
};

// How the character loop ended.
struct LoopEnd {
    int32_t p = 0;           // where it stopped
    bool full = false;       // the output is full
    int32_t incomplete = 0;  // bytes of a character cut off by the end of the input
};

// Converts the characters of the input into gWorkOut; -1 for an input code
// the loop cannot read.
int ConvertCharacters(const CodeConvContext* context, const CharItemDesc* desc, const LoopInput& li,
                      const ErrorMarker& marker, Converter* cv, int32_t* result, LoopEnd* end) {
    const uint8_t outKind = cv->outKind;
    const bool national = desc->nationalInput != 0;
    const bool nationalOut = desc->nationalOutput != 0;
    const uint8_t* sf = context->singleFlags;
    const uint8_t* so = context->singleOut;
    const bool byLeadFlag = li.kind == kCodeKindLatin1 || li.kind == kCodeKindCodePage ||
                            outKind == kCodeKindLatin1 || outKind == kCodeKindCodePage;
    const bool direct = OneByteKind(li.kind) && OneByteKind(outKind) && !national && !nationalOut;
    bool jisTwo = false;
    int32_t p = 0;
    while (p < li.n) {
        end->p = p;
        if (cv->ol >= cv->cap) {
            end->full = true;
            return 0;
        }
        const uint8_t b = li.w[p];
        if (direct && (sf[b] & (kCodeEntryLead | kCodeEntryTwoBytes | kCodeEntryDefined)) ==
                          kCodeEntryDefined) {
            gWorkOut[cv->ol++] = so[2 * b];
            ++p;
            continue;
        }
        CharAt c;
        int32_t skip = 0;
        int how = ReadCharacter(context, desc, li, p, byLeadFlag, &jisTwo, &c, &skip);
        if (how < 0) return -1;
        if (how > 0) {
            p += skip;
            continue;
        }
        if (p + c.length > li.n) {
            end->incomplete = li.n - p;
            return 0;
        }
        uint8_t f;
        const uint8_t* e;
        bool single;
        FindEntry(context, li, p, byLeadFlag, c, &f, &e, &single);
        uint8_t r[2];
        int32_t rlen;
        bool three = false;
        const bool ok = (f & kCodeEntryDefined) && !(nationalOut && !(f & kCodeEntryTwoBytes));
        if (ok) {
            rlen = (f & kCodeEntryTwoBytes) ? 2 : 1;
            three = (f & kCodeEntryEucThree) != 0;
            r[0] = e[0];
            r[1] = e[1];
        } else {
            rlen = cv->Substitute(nationalOut, single, r);
        }
        if (!cv->Put(r, rlen, three, nationalOut)) {
            end->full = true;
            return 0;
        }
        if (!ok) {
            marker.Mark(p, c.length);
            *result |= kItemSubstituted;
        }
        p += c.length;
    }
    end->p = p;
    return 0;
}

// After the loop: a full output loses the rest of the input (unless it holds
// only JIS mode switches); a character cut off by the end of the input
// becomes one substitute.
void FinishCharacters(const CharItemDesc* desc, const LoopInput& li, const LoopEnd& end,
                      const ErrorMarker& marker, Converter* cv, int32_t* result) {
    if (end.full) {
        bool onlyEscapes = li.kind == kCodeKindJis && desc->nationalInput == 0;
        for (int32_t q = end.p; onlyEscapes && q < li.n;) {
            bool two = false;
            int32_t esc = JisEscape(li.w + q, li.n - q, &two);
            if (!esc) onlyEscapes = false;
            q += esc;
        }
        if (!onlyEscapes) *result |= kItemTruncated;
    } else if (end.incomplete || li.utf8Tail) {
        uint8_t r[2];
        int32_t rlen = cv->Substitute(false, true, r);
        if (end.incomplete) {
            marker.Mark(end.p, end.incomplete);
        } else if (marker.errorMap) {
            marker.errorMap[marker.inputLength - li.utf8Tail] = static_cast<uint8_t>(li.utf8Tail);
        }
        *result |= kItemSubstituted;
        if (!cv->Put(r, rlen, false, false)) *result |= kItemTruncated;
    }
    cv->EndJis();
}

// The caller's output from gWorkOut: byte-swapped or encoded as UTF-8 where
// the output code asks for it. Its length.
int32_t ProduceOutput(uint8_t outKind, int32_t ol, int32_t callerCap, uint8_t* output,
                      int32_t* result) {
    if (outKind == kCodeKindUcs2Le || outKind == kCodeKindUcs2Le2) {
        for (int32_t i = 0; i + 1 < ol; i += 2) {
            output[i] = gWorkOut[i + 1];
            output[i + 1] = gWorkOut[i];
        }
    } else if (outKind == kCodeKindUtf8) {
        int32_t len = callerCap;
        if (Ucs2ToUtf8(gWorkOut, ol, output, &len, 0) == 1) *result |= kItemTruncated;
        ol = len;
    } else if (ol > 0) {
        std::memcpy(output, gWorkOut, static_cast<size_t>(ol));
    }
    return ol;
}

// Pads a fixed output with spaces (national and UCS-2 outputs by pairs) or
// ends a NUL-ended one. The output's length.
int32_t PadOrTerminate(const CodeConvContext* context, const CharItemDesc* desc, uint8_t outKind,
                       int32_t ol, int32_t callerCap, uint8_t* output, int32_t* result) {
    const uint8_t sp = context->out.set.space;
    if (desc->outputForm == 1) {
        uint8_t pair[2] = {sp, sp};
        bool byPairs = desc->nationalOutput != 0 || IsUcs2Kind(outKind);
        if (outKind == kCodeKindUcs2Be) {
            pair[0] = 0;
        } else if (IsUcs2Kind(outKind)) {
            pair[1] = 0;
        }
        if (byPairs) {
            for (; ol + 2 <= callerCap; ol += 2) {
                output[ol] = pair[0];
                output[ol + 1] = pair[1];
            }
            if (ol < callerCap) {
                output[ol++] = pair[0];
                if (IsUcs2Kind(outKind)) *result |= kItemTruncated;
            }
        } else {
            for (; ol < callerCap; ++ol) output[ol] = sp;
        }
    } else if (desc->outputForm == 2) {
        int32_t term = IsUcs2Kind(outKind) ? 2 : 1;
        if (ol + term <= callerCap) {
            std::memset(output + ol, 0, static_cast<size_t>(term));
            ol += term;
        } else {
            *result |= kItemTruncated;
        }
    }
    return ol;
}

}  // namespace
}  // namespace convcodes

using namespace convcodes;

int32_t ConvertCharacterItem(const CodeConvContext* context, const CharItemDesc* desc,
                             int32_t inputLength, const uint8_t* input, int32_t* outputLength,
                             uint8_t* output, uint8_t* errorMap) {
    if (!context || !desc || !outputLength) return kItemCannotConvert;
    const int32_t callerCap = std::max(*outputLength, 0);
    if (inputLength < 0 || !input) inputLength = 0;
    if (errorMap && inputLength > 0) std::memset(errorMap, 0, static_cast<size_t>(inputLength));
    *outputLength = 0;
    const uint8_t inKind = context->in.set.kind;
    const uint8_t outKind = context->out.set.kind;
    if (!SupportedKind(inKind) || !SupportedKind(outKind)) return kItemCannotConvert;
    int32_t result = 0;

    // Low values: an input of 0x00 bytes only is empty, or null.
    if (desc->lowValueRule != kLowValueNone &&
        std::all_of(input, input + inputLength, [](uint8_t b) { return b == 0; })) {
        if (desc->lowValueRule == kLowValueNull) {
            *outputLength = WriteLowValueNull(desc, outKind, callerCap, output);
            return 0;
        }
        inputLength = 0;
    }
    if (inputLength > kItemWorkAreaSize) {
        inputLength = kItemWorkAreaSize;
        result |= kItemTruncated;
    }

    LoopInput li = NormaliseInput(inKind, input, inputLength, &result);
    ShortenInput(context, desc, &li);

    Converter cv{context, desc, outKind, IsUcsKind(outKind), 0};
    cv.cap =
        outKind == kCodeKindUtf8 ? kItemWorkAreaSize - 2 : std::min(callerCap, kItemWorkAreaSize);
    const ErrorMarker marker{errorMap, li, inputLength};
    LoopEnd end;
    if (ConvertCharacters(context, desc, li, marker, &cv, &result, &end) != 0)
        return result | kItemCannotConvert;
    FinishCharacters(desc, li, end, marker, &cv, &result);

    int32_t ol = ProduceOutput(outKind, cv.ol, callerCap, output, &result);
    *outputLength = PadOrTerminate(context, desc, outKind, ol, callerCap, output, &result);
    return result;
}
