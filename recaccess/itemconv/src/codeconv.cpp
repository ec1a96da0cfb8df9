// Table-driven character code conversion.
#include "itemconv/codeconv.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace itemconv {
namespace {

constexpr uint8_t kEsc = 0x1B;

inline bool isUnicodeKind(int k) {
    return k == LH_KIND_UCS2_LE || k == LH_KIND_UCS2_BE || k == LH_KIND_UCS2_LE2 ||
           k == LH_KIND_UTF8;
}
inline bool isLittleEndianKind(int k) {
    return k == LH_KIND_UCS2_LE || k == LH_KIND_UCS2_LE2;
}
inline bool isValidKind(int k) {
    return k >= 1 && k <= 9;
}
inline bool isShiftKind(int k) {
    return k == LH_KIND_HOST || k == LH_KIND_HOST2;
}

inline int seqLength(const uint8_t seq[2]) {
    return seq[0] == 0 ? 0 : (seq[1] == 0 ? 1 : 2);
}

// Work areas of the converter, one set per thread so that conversions on
// different threads cannot disturb each other.
struct WorkAreas {
    std::vector<uint8_t> source;
    std::vector<uint8_t> middle;
};
WorkAreas& work() {
    thread_local WorkAreas w;
    return w;
}

// A converted character: 1 or 2 bytes, or a three-byte character whose last
// two bytes are kept (written after the single-shift-3 prefix).
struct Out {
    uint8_t len = 0;  // 1, 2 or 3
    uint8_t b[2] = {0, 0};
};

// One source character as found in the source: 1, 2 or 3 bytes; kind tells
// which lookup areas apply.
enum class Src { Single, Double, Triple, Cut };

class Converter {
  public:
    Converter(const LHCodeTable& t, const LHConvOptions& o) : t_(t), o_(o) {
        bool ownSubs = o.substitute[0] || o.substitute[1] || o.dbSubstitute[0] || o.dbSubstitute[1];
        sub_[0] = ownSubs ? o.substitute[0] : t.substitute;
        sub_[1] = ownSubs ? o.substitute[1] : 0;
        dbSub_[0] = ownSubs ? o.dbSubstitute[0] : t.dbSubstitute[0];
        dbSub_[1] = ownSubs ? o.dbSubstitute[1] : t.dbSubstitute[1];
        ownSubs_ = ownSubs;
        targetKind_ = t.target.kind;
    }

    int32_t flags = 0;

    // Looks a character up; substitutes what has no mapping.
    Out lookup(Src kind, const uint8_t* c) {
        const uint8_t* map = nullptr;
        const uint8_t* fl = nullptr;
        size_t index = 0;
        switch (kind) {
            case Src::Single:
                map = t_.singleMap;
                fl = t_.singleFlags;
                index = c[0];
                break;
            case Src::Double:
                map = t_.doubleMap;
                fl = t_.doubleFlags;
                index = static_cast<size_t>(c[0]) * 256 + c[1];
                break;
            case Src::Triple:
                map = t_.tripleMap;
                fl = t_.tripleFlags;
                index = static_cast<size_t>(c[0]) * 256 + c[1];
                break;
            case Src::Cut:
                break;
        }
        if (map && fl) {
            Out r;
            uint8_t f = fl[index];
            r.b[0] = map[2 * index];
            r.b[1] = map[2 * index + 1];
            if (f & LH_MAP_PRESENT) {
                r.len = (f & LH_MAP_TRIPLE) ? 3 : ((f & LH_MAP_DOUBLE) ? 2 : 1);
            } else if ((f & ~LH_MAP_LEAD) == 0 && (r.b[0] | r.b[1]) != 0) {
                // Tables built by fixed rules carry their targets without
                // flags: a target other than 0x0000 is the mapping, one byte
                // when its second byte is 0 (always two for a Unicode target).
                r.len = (r.b[1] != 0 || isUnicodeKind(targetKind_)) ? 2 : 1;
            }
            if (r.len != 0 && !(o_.pureDoubleTarget && r.len == 1)) return r;
        }
        return substitute(kind == Src::Single);
    }

    Out substitute(bool oneByteSource) {
        flags |= kCodeSubstituted;
        Out r;
        if (o_.pureDoubleTarget) {
            r.len = 2;
            r.b[0] = dbSub_[0];
            r.b[1] = dbSub_[1];
        } else if (oneByteSource) {
            if (isUnicodeKind(targetKind_) && ownSubs_) {
                r.len = 2;
                r.b[0] = sub_[0];
                r.b[1] = sub_[1];
            } else {
                r.len = 1;
                r.b[0] = sub_[0];
            }
        } else {
            r.len = dbSub_[1] == 0 ? 1 : 2;
            r.b[0] = dbSub_[0];
            r.b[1] = dbSub_[1];
        }
        return r;
    }

  private:
    const LHCodeTable& t_;
    const LHConvOptions& o_;
    uint8_t sub_[2];
    uint8_t dbSub_[2];
    bool ownSubs_;
    int targetKind_;
};

// Writes converted characters in the target code set, with its shift
// sequences, into an area of a given limit.
class Encoder {
  public:
    // pos: bytes already written at out in single-byte mode.
    Encoder(const LHCodeSide& side, const LHConvOptions& o, uint8_t* out, int32_t limit,
            int32_t pos = 0)
        : s_(side), o_(o), out_(out), limit_(limit), pos_(pos) {
        soLen_ = seqLength(s_.shiftOut);
        siLen_ = seqLength(s_.shiftIn);
        if (s_.kind == LH_KIND_JIS) {
            // ESC and the sequence's bytes.
            soLen_ = soLen_ ? soLen_ + 1 : 0;
            siLen_ = siLen_ ? siLen_ + 1 : 0;
        }
        shifting_ = !o_.pureDoubleTarget && (isShiftKind(s_.kind) || s_.kind == LH_KIND_JIS);
    }

    // False (and nothing written) when the character does not fit.
    bool put(const Out& c) {
        uint8_t buf[8];
        int n = 0;
        bool dbl = c.len >= 2;
        switch (s_.kind) {
            case LH_KIND_EUC:
                if (c.len == 1) {
                    if (c.b[0] >= 0x80 && !o_.noSingleShift2 && s_.ss2) buf[n++] = s_.ss2;
                    buf[n++] = c.b[0];
                } else if (c.len == 3 && o_.pureDoubleTarget) {
                    buf[n++] = c.b[0];
                    buf[n++] = c.b[1] & 0x7F;
                } else {
                    if (c.len == 3 && s_.ss3) buf[n++] = s_.ss3;
                    buf[n++] = c.b[0];
                    buf[n++] = c.b[1];
                }
                break;
            case LH_KIND_UCS2_LE:
            case LH_KIND_UCS2_BE:
            case LH_KIND_UCS2_LE2:
            case LH_KIND_UTF8:
                if (c.len == 1) {
                    buf[n++] = 0;
                    buf[n++] = c.b[0];
                } else {
                    buf[n++] = c.b[0];
                    buf[n++] = c.b[1];
                }
                break;
            default:  // system code page and the shifting codes
                if (shifting_ && dbl && !inDouble_) n += shiftOut(buf + n);
                if (shifting_ && !dbl && inDouble_) n += shiftIn(buf + n);
                buf[n++] = c.b[0];
                if (dbl) buf[n++] = c.b[1];
                break;
        }
        // A double-byte run must stay closable: keep room for the shift-in.
        int32_t reserve = (shifting_ && dbl) ? siLen_ : 0;
        if (pos_ + n + reserve > limit_) return false;
        std::memcpy(out_ + pos_, buf, static_cast<size_t>(n));
        pos_ += n;
        if (shifting_) inDouble_ = dbl;
        return true;
    }

    // Closes a run still in double-byte mode (room was kept for it).
    void close() {
        if (shifting_ && inDouble_) {
            uint8_t buf[4];
            int n = shiftIn(buf);
            std::memcpy(out_ + pos_, buf, static_cast<size_t>(n));
            pos_ += n;
            inDouble_ = false;
        }
    }

    int32_t pos() const { return pos_; }

  private:
    // A shift sequence as written (ESC in front for JIS); nothing when the
    // code set has none, matching the lengths counted above.
    int writeShift(uint8_t* p, const uint8_t seq[2]) const {
        int len = seqLength(seq);
        if (len == 0) return 0;
        int n = 0;
        if (s_.kind == LH_KIND_JIS) p[n++] = kEsc;
        for (int i = 0; i < len; ++i) p[n++] = seq[i];
        return n;
    }
    int shiftOut(uint8_t* p) const { return writeShift(p, s_.shiftOut); }
    int shiftIn(uint8_t* p) const { return writeShift(p, s_.shiftIn); }

    const LHCodeSide& s_;
    const LHConvOptions& o_;
    uint8_t* out_;
    int32_t limit_;
    int32_t pos_;
    int soLen_ = 0, siLen_ = 0;
    bool shifting_ = false;
    bool inDouble_ = false;
};

inline bool startsWith(const uint8_t* p, int32_t left, const char* seq, int32_t n) {
    return left >= n && std::memcmp(p, seq, static_cast<size_t>(n)) == 0;
}

// Length of a JIS escape sequence at p and the mode it selects (1 double-byte,
// 0 single-byte), or 0 when p holds no known sequence.
int32_t jisEscape(const uint8_t* p, int32_t left, int& mode) {
    if (startsWith(p, left, "\x1b&@\x1b$B", 6)) {
        mode = 1;
        return 6;
    }
    if (startsWith(p, left, "\x1b$@", 3) || startsWith(p, left, "\x1b$B", 3)) {
        mode = 1;
        return 3;
    }
    if (startsWith(p, left, "\x1b(J", 3) || startsWith(p, left, "\x1b(B", 3)) {
        mode = 0;
        return 3;
    }
    return 0;
}

inline bool matchSeq(const uint8_t* p, int32_t left, const uint8_t seq[2]) {
    int n = seqLength(seq);
    if (n == 0 || left < n) return false;
    return p[0] == seq[0] && (n == 1 || p[1] == seq[1]);
}

// Pads the rest of the target (termination 1).
int32_t pad(const LHCodeTable& t, const LHConvOptions& o, uint8_t* target, int32_t pos,
            int32_t capacity) {
    int32_t flags = 0;
    const LHCodeSide& s = t.target;
    int kind = s.kind;
    if (o.pureDoubleTarget) {
        if (kind == LH_KIND_UTF8) {
            while (pos + 3 <= capacity) {
                target[pos++] = 0xE3;
                target[pos++] = 0x80;
                target[pos++] = 0x80;
            }
        } else {
            uint8_t a = s.dbSpace[0], b = s.dbSpace[1];
            if (isLittleEndianKind(kind)) std::swap(a, b);
            while (pos + 2 <= capacity) {
                target[pos++] = a;
                target[pos++] = b;
            }
        }
        if (pos < capacity) flags |= kCodeCut;
        while (pos < capacity) target[pos++] = s.space;
        return flags;
    }
    if (isLittleEndianKind(kind) || kind == LH_KIND_UCS2_BE) {
        uint8_t a = kind == LH_KIND_UCS2_BE ? 0 : s.space;
        uint8_t b = kind == LH_KIND_UCS2_BE ? s.space : 0;
        while (pos + 2 <= capacity) {
            target[pos++] = a;
            target[pos++] = b;
        }
    }
    while (pos < capacity) target[pos++] = s.space;
    return flags;
}

// Appends the terminator (termination 2); kCodeCut when it does not fit.
int32_t terminate(int kind, uint8_t* target, int32_t& pos, int32_t capacity) {
    int32_t n = (isLittleEndianKind(kind) || kind == LH_KIND_UCS2_BE) ? 2 : 1;
    if (pos + n > capacity) return kCodeCut;
    for (int32_t i = 0; i < n; ++i) target[pos++] = 0;
    return 0;
}

// The leading run of the source made of single-byte characters that map to
// one single byte, converted by the single-byte lookup area alone and written
// to target (at most capacity bytes). This is what the character loop below
// produces for such a run, which is the whole of most items; the loop goes on
// from where the run ends (a lead byte, a prefix or shift byte, a character
// without a plain one-byte mapping, a full target). Only for the forms where
// the run needs neither a middle form nor a shift state: returns 0 otherwise.
int32_t singleByteRun(const LHCodeTable& t, const LHConvOptions& o, int sk, const uint8_t* src,
                      int32_t len, uint8_t* target, int32_t capacity) {
    const int tk = t.target.kind;
    const uint8_t* map = t.singleMap;
    const uint8_t* fl = t.singleFlags;
    if (!map || !fl || o.pureDoubleSource || o.pureDoubleTarget) return 0;
    if (tk != LH_KIND_SYSTEM && tk != LH_KIND_EUC && !isShiftKind(tk) && tk != LH_KIND_JIS)
        return 0;
    // Source bytes that end the run (-1: none) and whether a lead byte does.
    int stop[3] = {-1, -1, -1};
    bool leadStops = true;
    const LHCodeSide& ss = t.source;
    switch (sk) {
        case LH_KIND_SYSTEM:
            break;
        case LH_KIND_EUC:
            if (o.singleByteSource) {
                leadStops = false;
            } else {
                if (ss.ss2) stop[0] = ss.ss2;
                if (ss.ss3) stop[1] = ss.ss3;
            }
            break;
        case LH_KIND_HOST:
        case LH_KIND_HOST2:
            leadStops = false;
            if (seqLength(ss.shiftOut)) stop[0] = ss.shiftOut[0];
            if (seqLength(ss.shiftIn)) stop[1] = ss.shiftIn[0];
            stop[2] = 0x38;
            break;
        default:
            return 0;
    }
    // An EUC target prefixes single bytes from 0x80 on.
    const bool prefixHigh = tk == LH_KIND_EUC && !o.noSingleShift2 && t.target.ss2;
    const int32_t n = len < capacity ? len : capacity;
    int32_t i = 0;
    for (; i < n; ++i) {
        const uint8_t b = src[i];
        uint8_t f = fl[b];
        if (b == stop[0] || b == stop[1] || b == stop[2]) break;
        if (f & LH_MAP_LEAD) {
            if (leadStops) break;
            f &= static_cast<uint8_t>(~LH_MAP_LEAD);
        }
        const uint8_t out = map[2 * b];
        if (f & LH_MAP_PRESENT) {
            if (f & (LH_MAP_DOUBLE | LH_MAP_TRIPLE)) break;
        } else if (f != 0 || out == 0 || map[2 * b + 1] != 0) {
            break;  // no mapping, or one of two bytes
        }
        if (prefixHigh && out >= 0x80) break;
        target[i] = out;
    }
    return i;
}

bool allNul(const uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

}  // namespace

namespace {

int32_t convertCode(const LHCodeTable* table, const LHConvOptions& o, int32_t sourceLength,
                    const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    int32_t capacity = *targetLength < 0 ? 0 : *targetLength;
    *targetLength = 0;
    if (!table) return kCodeBadKind;
    const LHCodeTable& t = *table;
    int sk = t.source.kind, tk = t.target.kind;
    if (!isValidKind(sk) || !isValidKind(tk)) return kCodeBadKind;
    if ((sk == LH_KIND_SYSTEM && isUnicodeKind(tk)) ||
        (tk == LH_KIND_SYSTEM && isUnicodeKind(sk))) {
        *targetLength = capacity;
        return LHConvertViaSystem(table, o, sourceLength, source, targetLength, target);
    }

    int32_t flags = 0;
    if (sourceLength < 0 || !source) sourceLength = 0;
    if (o.emptySource == 1 && allNul(source, sourceLength)) sourceLength = 0;

    // Normalise the source: the UCS-2 and UTF-8 forms become big-endian UCS-2.
    WorkAreas& w = work();
    const uint8_t* src = source;
    int32_t len = sourceLength;
    if (isLittleEndianKind(sk)) {
        w.source.resize(static_cast<size_t>(len) + 2);
        len -= len & 1;
        SwapUcs2Bytes(source, w.source.data(), len, 0);
        if (sourceLength & 1) {
            w.source[static_cast<size_t>(len)] = source[len];
            ++len;
        }
        src = w.source.data();
        sk = LH_KIND_UCS2_BE;
    } else if (sk == LH_KIND_UTF8) {
        w.source.resize(static_cast<size_t>(len) * 2 + 2);
        int32_t cap = static_cast<int32_t>(w.source.size());
        Utf8ToUcs2(source, len, w.source.data(), &cap, 0);
        src = w.source.data();
        len = cap;
        sk = LH_KIND_UCS2_BE;
    }

    // Odd length and trimming.
    const LHCodeSide& ss = t.source;
    bool pureSrc = o.pureDoubleSource != 0;
    if (pureSrc && (len & 1)) --len;
    if (o.trimming == 2 || o.stopAtNul) {
        if (sk == LH_KIND_UCS2_BE) {
            // A trailing odd byte stays (it ends as a cut-off character)
            // unless a 0x0000 unit comes before it.
            int32_t whole = len & ~1;
            int32_t z = Ucs2Length(src, whole);
            if (z < whole) len = z;
        } else if (len > 0) {
            if (const void* nul = std::memchr(src, 0, static_cast<size_t>(len)))
                len = static_cast<int32_t>(static_cast<const uint8_t*>(nul) - src);
        }
    }
    if (o.trimming == 1) {
        if (pureSrc) {
            while (len >= 2 && src[len - 2] == ss.dbSpace[0] && src[len - 1] == ss.dbSpace[1])
                len -= 2;
        } else if (sk == LH_KIND_UCS2_BE) {
            while (len >= 2 && !(len & 1) && src[len - 2] == 0 && src[len - 1] == ss.space)
                len -= 2;
        } else {
            while (len >= 1 && src[len - 1] == ss.space) --len;
        }
    }

    // Convert character by character into the target, or, for UCS-2 and
    // UTF-8 targets, into big-endian UCS-2 first.
    bool viaMiddle = tk == LH_KIND_UTF8;
    uint8_t* out = target;
    int32_t limit = capacity;
    if (viaMiddle) {
        w.middle.resize(static_cast<size_t>(len) * 4 + 8);
        out = w.middle.data();
        limit = static_cast<int32_t>(w.middle.size());
    }
    int32_t i = viaMiddle ? 0 : singleByteRun(t, o, sk, src, len, target, capacity);
    Converter conv(t, o);
    Encoder enc(t.target, o, out, limit, i);
    const uint8_t* lead = t.singleFlags;
    auto isLead = [&](uint8_t b) { return lead && (lead[b] & LH_MAP_LEAD); };
    bool dbMode = false;
    bool full = false;
    while (i < len && !full) {
        const uint8_t* p = src + i;
        int32_t left = len - i;
        Out c;
        // A character of n bytes from at, or the substitute for one cut
        // short at the end of the source.
        auto take = [&](Src kind, const uint8_t* at, int32_t n) {
            if (left < n) {
                c = conv.substitute(false);
                i = len;
            } else {
                c = conv.lookup(kind, at);
                i += n;
            }
        };
        if (pureSrc || sk == LH_KIND_UCS2_BE) {
            if (left < 2) {
                c = conv.substitute(false);
                i = len;
            } else {
                uint32_t unit = (p[0] << 8) | p[1];
                if (!pureSrc && unit < 0x80) {
                    uint8_t b = p[1];
                    c = conv.lookup(Src::Single, &b);
                } else {
                    c = conv.lookup(Src::Double, p);
                }
                i += 2;
            }
        } else if (sk == LH_KIND_SYSTEM || sk == LH_KIND_EUC) {
            if (sk == LH_KIND_EUC && o.singleByteSource) {
                take(Src::Single, p, 1);
            } else if (sk == LH_KIND_EUC && ss.ss2 && p[0] == ss.ss2) {
                take(Src::Single, p + 1, 2);
            } else if (sk == LH_KIND_EUC && ss.ss3 && p[0] == ss.ss3) {
                take(Src::Triple, p + 1, 3);
            } else if (isLead(p[0])) {
                take(Src::Double, p, 2);
            } else {
                take(Src::Single, p, 1);
            }
        } else {  // the shifting codes: host (3, 6) and JIS (5)
            int32_t shift = 0;
            int mode = 0;
            if (sk == LH_KIND_JIS) {
                if (p[0] == kEsc) shift = jisEscape(p, left, mode);
            } else if (matchSeq(p, left, ss.shiftOut)) {
                shift = seqLength(ss.shiftOut);
                mode = 1;
            } else if (p[0] == 0x38) {
                // Opens a double-byte run; inside one it changes nothing.
                shift = 1;
                mode = 1;
            } else if (matchSeq(p, left, ss.shiftIn)) {
                shift = seqLength(ss.shiftIn);
                mode = 0;
            }
            if (shift) {
                dbMode = mode == 1;
                i += shift;
                continue;
            }
            if (dbMode) {
                take(Src::Double, p, 2);
            } else {
                take(Src::Single, p, 1);
            }
        }
        if (!enc.put(c)) {
            flags |= kCodeCut;
            full = true;
        }
    }
    enc.close();
    flags |= conv.flags;
    int32_t pos = enc.pos();

    // Finish: byte order of the UCS-2 forms, UTF-8 from the middle form.
    if (isLittleEndianKind(tk)) {
        SwapUcs2Bytes(target, target, pos, 0);
    } else if (viaMiddle) {
        int32_t cap = capacity;
        if (Ucs2ToUtf8(out, pos, target, &cap, 0) != 0) flags |= kCodeCut;
        pos = cap;
    }

    if (o.termination == 1) {
        flags |= pad(t, o, target, pos, capacity);
        pos = capacity;
    } else if (o.termination == 2) {
        flags |= terminate(tk, target, pos, capacity);
    }
    *targetLength = pos;
    return flags;
}

int32_t convertViaSystem(const LHCodeTable* table, const LHConvOptions& o, int32_t sourceLength,
                         const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    int32_t capacity = *targetLength < 0 ? 0 : *targetLength;
    *targetLength = 0;
    if (!table) return kCodeBadKind;
    const LHCodeTable& t = *table;
    int sk = t.source.kind, tk = t.target.kind;
    if (!isValidKind(sk) || !isValidKind(tk)) return kCodeBadKind;
    if (sourceLength < 0 || !source) sourceLength = 0;
    if (o.emptySource == 1 && allNul(source, sourceLength)) sourceLength = 0;
    int32_t flags = 0;
    const LHCodeSide& ss = t.source;

    // Source as UTF-16 or as system text, with the odd-length and trimming rules.
    std::u16string wide;
    std::string narrow;
    bool wideSource = sk != LH_KIND_SYSTEM;
    if (wideSource) {
        if (sk == LH_KIND_UTF8) {
            wide = plat::to_utf16(std::string_view(reinterpret_cast<const char*>(source),
                                                   static_cast<size_t>(sourceLength)),
                                  plat::kCpUtf8);
        } else {
            int32_t n = sourceLength / 2;
            wide.resize(static_cast<size_t>(n));
            for (int32_t k = 0; k < n; ++k) {
                const uint8_t* p = source + 2 * k;
                wide[static_cast<size_t>(k)] = static_cast<char16_t>(
                    isLittleEndianKind(sk) ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]));
            }
        }
        if (o.trimming == 2 || o.stopAtNul) {
            size_t z = wide.find(u'\0');
            if (z != std::u16string::npos) wide.resize(z);
        }
        if (o.trimming == 1) {
            char16_t dbs = static_cast<char16_t>((ss.dbSpace[0] << 8) | ss.dbSpace[1]);
            while (!wide.empty() &&
                   (wide.back() == ss.space || (o.pureDoubleSource && wide.back() == dbs)))
                wide.pop_back();
        }
    } else {
        int32_t len = sourceLength;
        if (o.pureDoubleSource && (len & 1)) --len;
        narrow.assign(reinterpret_cast<const char*>(source), static_cast<size_t>(len));
        if (o.trimming == 2 || o.stopAtNul) {
            size_t z = narrow.find('\0');
            if (z != std::string::npos) narrow.resize(z);
        }
        if (o.trimming == 1) {
            if (o.pureDoubleSource) {
                while (narrow.size() >= 2 &&
                       static_cast<uint8_t>(narrow[narrow.size() - 2]) == ss.dbSpace[0] &&
                       static_cast<uint8_t>(narrow.back()) == ss.dbSpace[1])
                    narrow.resize(narrow.size() - 2);
            } else {
                while (!narrow.empty() && static_cast<uint8_t>(narrow.back()) == ss.space)
                    narrow.pop_back();
            }
        }
    }

    // Convert and lay out in the target form.
    std::string bytes;
    if (wideSource) {
        // To the system code page, with the table's substitute for what has no equivalent.
        char def[2] = {static_cast<char>(t.substitute ? t.substitute : '?'), 0};
        bool used = false;
        int n = plat::wide_to_multibyte(plat::kCpAcp, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, def, &used);
        bytes.resize(static_cast<size_t>(n));
        if (n > 0)
            plat::wide_to_multibyte(plat::kCpAcp, wide.data(), static_cast<int>(wide.size()),
                                    bytes.data(), n, def, &used);
        if (used) flags |= kCodeSubstituted;
        // Cut at a character boundary.
        if (static_cast<int32_t>(bytes.size()) > capacity) {
            size_t keep = 0;
            while (keep < bytes.size()) {
                size_t next = plat::char_next(bytes, keep);
                if (next > static_cast<size_t>(capacity)) break;
                keep = next;
            }
            bytes.resize(keep);
            flags |= kCodeCut;
        }
    } else {
        std::u16string u = plat::to_utf16(narrow);
        if (tk == LH_KIND_UTF8) {
            bytes = plat::from_utf16(u, plat::kCpUtf8);
            if (static_cast<int32_t>(bytes.size()) > capacity) {
                size_t keep = static_cast<size_t>(capacity);
                while (keep > 0 && (static_cast<uint8_t>(bytes[keep]) & 0xC0) == 0x80) --keep;
                bytes.resize(keep);
                flags |= kCodeCut;
            }
        } else {
            size_t units = u.size();
            if (static_cast<int32_t>(units * 2) > capacity) {
                units = static_cast<size_t>(capacity / 2);
                if (units > 0 && u[units - 1] >= 0xD800 && u[units - 1] <= 0xDBFF) --units;
                flags |= kCodeCut;
            }
            bytes.resize(units * 2);
            for (size_t k = 0; k < units; ++k) {
                char16_t c = u[k];
                uint8_t hi = static_cast<uint8_t>(c >> 8), lo = static_cast<uint8_t>(c);
                bytes[2 * k] = static_cast<char>(tk == LH_KIND_UCS2_BE ? hi : lo);
                bytes[2 * k + 1] = static_cast<char>(tk == LH_KIND_UCS2_BE ? lo : hi);
            }
        }
    }
    int32_t pos = static_cast<int32_t>(bytes.size());
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());

    if (o.termination == 1) {
        LHConvOptions plain = o;
        plain.pureDoubleTarget = 0;
        flags |= pad(t, plain, target, pos, capacity);
        pos = capacity;
    } else if (o.termination == 2) {
        flags |= terminate(tk, target, pos, capacity);
    }
    *targetLength = pos;
    return flags;
}

}  // namespace

// The work areas grow with the source; when memory runs out the conversion
// ends cleanly as a cut with nothing written.
int32_t LHConvertCode(const LHCodeTable* table, const LHConvOptions& o, int32_t sourceLength,
                      const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    try {
        return convertCode(table, o, sourceLength, source, targetLength, target);
    } catch (const std::bad_alloc&) {
        *targetLength = 0;
        return kCodeCut;
    }
}

int32_t LHConvertViaSystem(const LHCodeTable* table, const LHConvOptions& o, int32_t sourceLength,
                           const uint8_t* source, int32_t* targetLength, uint8_t* target) {
    try {
        return convertViaSystem(table, o, sourceLength, source, targetLength, target);
    } catch (const std::bad_alloc&) {
        *targetLength = 0;
        return kCodeCut;
    }
}

}  // namespace itemconv
