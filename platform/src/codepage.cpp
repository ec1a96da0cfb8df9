/*
 * Converts text between code pages, with UTF-16 as the form in between, and steps through
 * multi-byte text without splitting characters. Public conversions go through decode and encode,
 * which resolve the code page number, take a short cut for pure ASCII, and otherwise choose the
 * CP932 tables, the hand-written UTF-8 code or an iconv handle kept per thread. The stepping and
 * searching functions need only the lead and trail byte ranges. Shared state is the process-wide
 * system code page, the CP932 tables built on first use, and scratch buffers and iconv handles
 * that belong to one thread each.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/syserror.h"

namespace plat {

// The iconv buffers are char16_t arrays passed as bytes and named "UTF-16LE"; on a big-endian
// machine each unit would come out with its bytes swapped.
static_assert(std::endian::native == std::endian::little, "UTF-16LE is read as native char16_t");

namespace {

// Relaxed order is enough: the number stands alone, and no other data is published through it.
std::atomic<unsigned> g_system_codepage{kCp932};

constexpr char16_t kDbcsDefault = 0x30FB;  // what an undecodable CP932 sequence becomes
constexpr char16_t kReplacement = 0xFFFD;

// The result is never 0 or 1, because set_system_codepage stores neither. A resolved number can
// therefore be resolved again without change, as happens when char_next hands its cp to
// is_lead_byte.
unsigned resolve(unsigned codepage) {
    // 0 (the system code page) and 1 (its OEM twin) both mean the system code page.
    return codepage <= 1 ? g_system_codepage.load(std::memory_order_relaxed) : codepage;
}

// ---------------------------------------------------------------------------
// Code pages served by iconv.

// EBCDIC code pages by their system numbers. Their letters and digits lie
// elsewhere than in ASCII, so text in them is never taken for ASCII.
const char* ebcdic_name(unsigned cp) {
    static constexpr struct {
        unsigned cp;
        const char* name;
    } kEbcdic[] = {
        {37, "IBM037"},    {500, "IBM500"},   {870, "IBM870"},    {875, "IBM875"},
        {1026, "IBM1026"}, {1047, "IBM1047"}, {1140, "IBM1140"},  {1141, "IBM1141"},
        {1142, "IBM1142"}, {1143, "IBM1143"}, {1144, "IBM1144"},  {1145, "IBM1145"},
        {1146, "IBM1146"}, {1147, "IBM1147"}, {1148, "IBM1148"},  {1149, "IBM1149"},
        {20273, "IBM273"}, {20277, "IBM277"}, {20278, "IBM278"},  {20280, "IBM280"},
        {20284, "IBM284"}, {20285, "IBM285"}, {20290, "IBM290"},  {20297, "IBM297"},
        {20420, "IBM420"}, {20423, "IBM423"}, {20424, "IBM424"},  {20871, "IBM871"},
        {20880, "IBM880"}, {20905, "IBM905"}, {21025, "IBM1025"},
    };
    for (const auto& e : kEbcdic)
        if (e.cp == cp) return e.name;
    // Null means "not EBCDIC" to ascii_compatible and "no converter" to the callers of iconv_name.
    return nullptr;
}

// The converter's name for a code page, or null when there is none. UTF-8 is absent on purpose:
// decode and encode handle it before they get to iconv, and is_valid_codepage accepts it
// separately.
const char* iconv_name(unsigned cp) {
    switch (cp) {
        case kCp932:
            return "CP932";
        case kCpLatin1:
            return "ISO-8859-1";
        case kCpAscii:
            return "ASCII";
        case kCpEucJp:
        case 20932:
            return "EUC-JP";
        case 50220:
        case 50221:
        case 50222:
            return "ISO-2022-JP";
        case 437:
            return "CP437";
        case 850:
            return "CP850";
        case 936:
            return "GBK";
        case 949:
            return "CP949";
        case 950:
            return "BIG5";
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case kCp1252:
            return "CP1252";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1255:
            return "CP1255";
        case 1256:
            return "CP1256";
        case 1257:
            return "CP1257";
        case 1258:
            return "CP1258";
        case 20866:
            return "KOI8-R";
        case 28592:
            return "ISO-8859-2";
        case 28595:
            return "ISO-8859-5";
        case 28597:
            return "ISO-8859-7";
        case 28605:
            return "ISO-8859-15";
        case 54936:
            return "GB18030";
        default:
            return ebcdic_name(cp);
    }
}

// Whether bytes below 0x80 can be taken as ASCII. ISO-2022-JP (50220 to 50222) is left out
// although all its bytes are below 0x80: its escape sequences and shifted characters use those
// same bytes, so they need a real conversion. Unknown numbers pass here, so callers check validity
// themselves.
bool ascii_compatible(unsigned cp) {
    return (cp < 50220 || cp > 50222) && !ebcdic_name(cp);
}

// iconv handles are kept per thread (a handle carries conversion state) and
// closed when the thread ends.
class IconvCache {
  public:
    ~IconvCache() {
        for (auto& [key, cd] : handles_) iconv_close(cd);
    }
    // to_wide: codepage -> UTF-16LE; otherwise UTF-16LE -> codepage.
    iconv_t get(unsigned cp, bool to_wide) {
        // One key for each code page and direction: 932 gives 1865 towards UTF-16 and 1864 back.
        std::uint64_t key = (std::uint64_t{cp} << 1) | (to_wide ? 1 : 0);
        auto it = handles_.find(key);
        if (it != handles_.end()) {
            // The last text may have ended in a shifted state or in an error; without this reset
            // the next one would start there.
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
            return it->second;
        }
        const char* name = iconv_name(cp);
        if (!name) return reinterpret_cast<iconv_t>(-1);
        iconv_t cd = to_wide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
        // Only handles that opened are kept, so the destructor closes valid ones only, and a
        // failed open is tried again on the next call.
        if (cd != reinterpret_cast<iconv_t>(-1)) handles_.emplace(key, cd);
        return cd;
    }

  private:
    std::unordered_map<std::uint64_t, iconv_t> handles_;
};

IconvCache& iconv_cache() {
    thread_local IconvCache cache;
    return cache;
}

// ---------------------------------------------------------------------------
// CP932 tables, built once from the C library's CP932 converter, with the
// single bytes it refuses mapped as the system maps them.

bool cp932_lead(unsigned char b) {
    // The gap from 0xA0 to 0xDF holds single bytes, mostly half-width katakana, so a lead test
    // must not be a plain "0x81 or above".
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool cp932_trail(unsigned char b) {
    // The range takes in ASCII letters and "\" (0x5C), which is why a byte of CP932 text cannot be
    // judged without knowing where its character starts.
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Both directions as flat arrays, so each character costs one lookup. An encode entry above 0xFF
// is a pair with the lead byte high; one up to 0xFF is a single byte.
struct Cp932Tables {
    char16_t single[256] = {};          // 0 = not a single-byte character (a lead byte)
    std::vector<char16_t> dbcs;         // [lead * 256 + trail], 0 = unmapped
    std::vector<std::uint16_t> encode;  // [UTF-16 unit] -> byte or byte pair, 0 = none
    Cp932Tables() : dbcs(65536, 0), encode(65536, 0) {}
};

const Cp932Tables& cp932() {
    // Initialised once even when several threads arrive together, read-only afterwards, and never
    // freed, so it can still be used while the process shuts down.
    static const Cp932Tables* tables = [] {
        auto* t = new Cp932Tables;
        for (unsigned b = 0; b < 0x80; ++b) t->single[b] = static_cast<char16_t>(b);
        // Half-width katakana lie in one run: 0xB1 becomes 0xFF61 + 0x10 = U+FF71.
        for (unsigned b = 0xA1; b <= 0xDF; ++b)
            t->single[b] = static_cast<char16_t>(0xFF61 + b - 0xA1);
        // Each of these five bytes gets a character of its own, so it comes back as the same byte
        // when encoded.
        t->single[0x80] = 0x0080;
        t->single[0xA0] = 0xF8F0;
        t->single[0xFD] = 0xF8F1;
        t->single[0xFE] = 0xF8F2;
        t->single[0xFF] = 0xF8F3;
        // Fills the reverse table from the single bytes first, so no pair found later can take a
        // character that one byte already stands for. The entry for U+0000 stays 0, the same as
        // "none"; that does no harm because encode_cp932 handles ASCII before it looks here.
        for (unsigned b = 0; b < 256; ++b) {
            // A lead byte is never a single character. 0x00 maps to itself.
            if (cp932_lead(static_cast<unsigned char>(b)))
                t->single[b] = 0;
            else if (b == 0 || t->single[b] != 0)
                t->encode[t->single[b]] = static_cast<std::uint16_t>(b);
        }
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        // Without the converter only the single bytes work: every well-formed pair then decodes to
        // kDbcsDefault, and its character encodes as the default.
        if (cd == reinterpret_cast<iconv_t>(-1)) return t;
        // Where several pairs decode to one character, the encoder keeps the
        // system's choice: the standard rows first, the NEC row 13 before the IBM
        // rows, and the IBM rows (0xFA-0xFC) before the NEC-selected copies (0xED, 0xEE).
        std::vector<unsigned> leads;
        for (unsigned l = 0x81; l <= 0x9F; ++l) leads.push_back(l);
        for (unsigned l = 0xE0; l <= 0xFC; ++l)
            if (l != 0xED && l != 0xEE) leads.push_back(l);
        leads.push_back(0xED);
        leads.push_back(0xEE);
        for (unsigned lead : leads) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t out[2] = {};
                char* inp = in;
                size_t inleft = 2;
                char* outp = reinterpret_cast<char*>(out);
                size_t outleft = sizeof out;
                // A pair that failed must not leave state behind for the next one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1)) continue;
                // The buffer holds 4 bytes, so exactly one unit leaves 2. A pair that yields two
                // units cannot be held in the table and stays unmapped.
                if (inleft != 0 || outleft != sizeof out - 2) continue;  // not one UTF-16 unit
                std::uint16_t pair = static_cast<std::uint16_t>(lead << 8 | trail);
                // Every pair that converts can be decoded, but the first one to reach a character
                // keeps the encoding, so the order of leads decides among duplicates. For example
                // 0x82 0xA0 sets dbcs[0x82A0] to U+3042 and encode[0x3042] to 0x82A0.
                t->dbcs[pair] = out[0];
                if (t->encode[out[0]] == 0) t->encode[out[0]] = pair;
            }
        }
        iconv_close(cd);
        return t;
    }();
    return *tables;
}

// Appends one UTF-16 unit for each single byte or pair; nothing makes it fail.
void decode_cp932(std::string_view in, std::u16string& out) {
    const Cp932Tables& t = cp932();
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* end = p + in.size();
    while (p < end) {
        unsigned char b = *p;
        if (b < 0x80) {
            out.push_back(b);
            ++p;
        } else if (!cp932_lead(b)) {
            out.push_back(t.single[b]);
            ++p;
        } else if (p + 1 < end && cp932_trail(p[1])) {
            char16_t c = t.dbcs[b << 8 | p[1]];
            // A well-formed pair without a mapping is consumed whole and gives one default
            // character.
            out.push_back(c ? c : kDbcsDefault);
            p += 2;
        } else {
            out.push_back(kDbcsDefault);  // a lead byte without its trail byte
            // Only the lead byte is consumed, so the byte after it is read afresh: 0x81 0x2F gives
            // U+30FB and then "/".
            ++p;
        }
    }
}

// ---------------------------------------------------------------------------
// UTF-8, done directly.

void decode_utf8(std::string_view in, std::u16string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* end = p + in.size();
    while (p < end) {
        unsigned char b = *p;
        if (b < 0x80) {
            out.push_back(b);
            ++p;
            continue;
        }
        int extra = 0;
        // min is the smallest code point that needs this many bytes. It rejects overlong forms:
        // 0xE0 0x80 0x80 decodes to 0, which is below 0x800.
        char32_t cp = 0, min = 0;
        if (b >= 0xC2 && b <= 0xDF)
            extra = 1, cp = b & 0x1F, min = 0x80;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2, cp = b & 0x0F, min = 0x800;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3, cp = b & 0x07, min = 0x10000;
        else {
            // A stray continuation byte, or a byte that can start no sequence (0xC0, 0xC1, 0xF5
            // and above), is replaced on its own.
            out.push_back(kReplacement);
            ++p;
            continue;
        }
        int got = 0;
        // Stops at the end of the text or at the first byte that is no continuation, so a cut
        // sequence never reads past the input.
        while (got < extra && p + 1 + got < end && (p[1 + got] & 0xC0) == 0x80) {
            cp = cp << 6 | (p[1 + got] & 0x3F);
            ++got;
        }
        if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // The lead and the continuation bytes it did have become one replacement: 0xE3 0x81
            // "A" gives U+FFFD and then "A".
            p += got > 0 ? 1 + got : 1;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose top bits 0x3D give 0xD83D
            // and low ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        p += 1 + extra;
    }
}

// The inverse of decode_utf8. A surrogate pair is joined to one code point first, so it gives four
// bytes and not two sequences of three; U+3042 gives 0xE3 0x81 0x82.
void encode_utf8(std::u16string_view in, std::string& out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

// ---------------------------------------------------------------------------
// Encoders.

// Length of the code point starting at in[i] (2 for a surrogate pair).
std::size_t code_point_units(std::u16string_view in, std::size_t i) {
    // A lone surrogate counts as 1, so a caller that skips by this length always moves on. i must
    // be inside the text.
    return (in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF)
               ? 2
               : 1;
}

// Appends the CP932 bytes of in, with def for each character that has none. used is only ever set,
// never cleared, so the caller starts it at false.
void encode_cp932(std::u16string_view in, std::string& out, std::string_view def, bool& used) {
    const Cp932Tables& t = cp932();
    for (std::size_t i = 0; i < in.size();) {
        char16_t c = in[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::uint16_t code = t.encode[c];
        std::size_t units = code_point_units(in, i);
        // CP932 has no characters beyond U+FFFF, so a surrogate pair is replaced as a whole, by
        // one def and not two. A lone surrogate finds no entry and is replaced as well.
        if (code == 0 || units == 2) {
            out += def;
            used = true;
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
        i += units;
    }
}

// Appends the decoded text to out; false only when no converter can be opened. Bytes that do not
// decode turn into replacement characters and do not stop the conversion.
bool decode_iconv(unsigned cp, std::string_view in, std::u16string& out) {
    iconv_t cd = iconv_cache().get(cp, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // iconv's interface asks for a non-const pointer, though it does not write to the input.
    char* inp = const_cast<char*>(in.data());
    size_t inleft = in.size();
    std::size_t base = out.size();
    // Room for one unit per input byte and a little more, cut back to the used length at the end.
    // The E2BIG branch grows it where that is too little.
    out.resize(base + in.size() + 16);
    std::size_t used = base;
    while (inleft > 0) {
        char* outp = reinterpret_cast<char*>(out.data() + used);
        size_t outleft = (out.size() - used) * sizeof(char16_t);
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        // The position is kept as an index and not as a pointer, because a resize may move the
        // buffer.
        used = out.size() - outleft / sizeof(char16_t);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
        } else if (errno == EILSEQ) {
            // One byte that does not decode: replace it and go on.
            if (used == out.size()) out.resize(out.size() * 2 + 16);
            out[used++] = kReplacement;
            ++inp;
            --inleft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {  // EINVAL: the text ends inside a character
            if (used == out.size()) out.resize(out.size() + 1);
            out[used++] = kReplacement;
            // The unfinished bytes at the end give one replacement between them, however many they
            // are.
            break;
        }
    }
    out.resize(used);
    return true;
}

// Appends the encoded text to out, in two phases: first the input until iconv has taken it all,
// then a flush. False only when no converter can be opened.
bool encode_iconv(unsigned cp, std::u16string_view in, std::string& out, std::string_view def,
                  bool& used_default) {
    iconv_t cd = iconv_cache().get(cp, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* inp = reinterpret_cast<char*>(const_cast<char16_t*>(in.data()));
    size_t inleft = in.size() * sizeof(char16_t);
    std::size_t used = out.size();
    out.resize(used + in.size() * 2 + 16);
    bool flushing = false;
    for (;;) {
        char* outp = out.data() + used;
        size_t outleft = out.size() - used;
        size_t r = flushing ? iconv(cd, nullptr, nullptr, &outp, &outleft)
                            : iconv(cd, &inp, &inleft, &outp, &outleft);
        used = out.size() - outleft;
        // Success in the first phase means that all input was taken; success in the flush means
        // that everything is written.
        if (r != static_cast<size_t>(-1)) {
            if (flushing) break;
            flushing = true;  // stateful code pages return to their initial state at the end
            continue;
        }
        // With too little room iconv stops between characters, having moved inp and outp past what
        // it did convert, so the loop carries on from there with a larger buffer.
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
        } else if (errno == EILSEQ || errno == EINVAL) {
            // A character the code page lacks (or a lone surrogate): the default character.
            std::size_t at = (in.size() * sizeof(char16_t) - inleft) / sizeof(char16_t);
            // iconv leaves inp at the character that failed, so the bytes consumed, halved, give
            // its index. Both halves of a surrogate pair are skipped together and get a single
            // default.
            std::size_t skip = at < in.size() ? code_point_units(in, at) : 1;
            // Close any shift sequence before the default character.
            char* fp = out.data() + used;
            size_t fleft = out.size() - used;
            if (iconv(cd, nullptr, nullptr, &fp, &fleft) == static_cast<size_t>(-1)) {
                out.resize(out.size() * 2 + 16);
                // inp has not moved, so the next round fails at the same character again and
                // closes the shift with the larger buffer.
                continue;
            }
            used = out.size() - fleft;
            out.resize(std::max(out.size(), used + def.size() + 16));
            std::memcpy(out.data() + used, def.data(), def.size());
            used += def.size();
            used_default = true;
            // Never steps past the end of the input, which would wrap the unsigned inleft.
            size_t step = std::min(inleft, skip * sizeof(char16_t));
            inp += step;
            inleft -= step;
        } else {
            break;
        }
    }
    out.resize(used);
    return true;
}

// Tests eight bytes at a time: a byte of 0x80 or above has its top bit set, and the mask keeps
// just those bits. memcpy makes the load valid at any alignment; the loop after it takes the last
// 0 to 7 bytes.
bool all_ascii(const char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// Only for text that all_ascii has passed, where each byte equals its UTF-16 unit.
void widen_ascii(std::string_view in, std::u16string& out) {
    std::size_t base = out.size();
    out.resize(base + in.size());
    char16_t* d = out.data() + base;
    for (std::size_t i = 0; i < in.size(); ++i) d[i] = static_cast<unsigned char>(in[i]);
}

bool all_ascii(const char16_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}

// Decodes in into out (appending). False for a code page that cannot be converted.
bool decode(unsigned cp, std::string_view in, std::u16string& out) {
    cp = resolve(cp);
    if (ascii_compatible(cp) && all_ascii(in.data(), in.size())) {
        widen_ascii(in, out);
        // An unknown code page number also gets here, since ascii_compatible lets it pass. Then
        // out is filled but the result is false, so callers must not use out after a failure.
        return is_valid_codepage(cp);
    }
    if (cp == kCp932) {
        decode_cp932(in, out);
        return true;
    }
    if (cp == kCpUtf8) {
        decode_utf8(in, out);
        return true;
    }
    return decode_iconv(cp, in, out);
}

bool encode(unsigned cp, std::u16string_view in, std::string& out, const char* default_char,
            bool& used_default) {
    cp = resolve(cp);
    if (ascii_compatible(cp) && all_ascii(in.data(), in.size())) {
        out.append(in.begin(), in.end());
        return is_valid_codepage(cp);
    }
    if (cp == kCpUtf8) {
        encode_utf8(in, out);
        // UTF-8 can hold every character, so used_default stays as it was, even where a lone
        // surrogate became U+FFFD.
        return true;
    }
    // The default is "?" when null or empty and is cut to two bytes, the longest character of a
    // double-byte code page.
    std::string_view def = default_char ? std::string_view(default_char) : std::string_view("?");
    if (def.empty()) def = "?";
    if (def.size() > 2) def = def.substr(0, 2);
    if (cp == kCp932) {
        encode_cp932(in, out, def, used_default);
        return true;
    }
    return encode_iconv(cp, in, out, def, used_default);
}

// The length a first byte promises. Anything that cannot start a sequence counts as 1, so stepping
// over malformed text still moves on.
int utf8_sequence_length(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
}

}  // namespace

unsigned system_codepage() {
    return g_system_codepage.load(std::memory_order_relaxed);
}

void set_system_codepage(unsigned codepage) {
    // 0 and 1 mean "the system code page" and would refer to themselves here, so they select
    // CP932.
    g_system_codepage.store(codepage <= 1 ? kCp932 : codepage, std::memory_order_relaxed);
}

// Looks only at the known numbers and opens no converter, so a conversion can still fail where
// iconv lacks the named code page.
bool is_valid_codepage(unsigned codepage) {
    codepage = resolve(codepage);
    return codepage == kCpUtf8 || iconv_name(codepage) != nullptr;
}

bool is_lead_byte(unsigned char b, unsigned codepage) {
    switch (resolve(codepage)) {
        case kCp932:
            return cp932_lead(b);
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        case kCpUtf8:
            return b >= 0xC2 && b <= 0xF4;
        default:
            return false;
    }
}

namespace {
// Whether b may stand second in a double-byte character of a code page whose
// lead bytes is_lead_byte knows. A lead byte followed by any other byte (a
// "/", a quote, the first byte of a UTF-8 name read as CP932) is a character
// of its own, so stepping never swallows the byte after it.
bool is_trail_byte(unsigned char b, unsigned cp) {
    // cp must already be resolved: a 0 would fall to the default and find no trail bytes.
    switch (cp) {
        case kCp932:
            return cp932_trail(b);
        case 936:
            return b >= 0x40 && b <= 0xFE && b != 0x7F;
        case 949:
            return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
        case 950:
            return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
        default:
            return false;
    }
}
}  // namespace

// The position after the character at pos, at most text.size(). Inside the text it always moves by
// at least one byte, which the loops below rely on to end. In CP932 the bytes 0x83 0x5C are
// stepped over together, so the 0x5C is not taken for a "\".
std::size_t char_next(std::string_view text, std::size_t pos, unsigned codepage) {
    if (pos >= text.size()) return text.size();
    unsigned cp = resolve(codepage);
    auto b = static_cast<unsigned char>(text[pos]);
    if (cp == kCpUtf8) {
        int len = utf8_sequence_length(b);
        std::size_t next = pos + 1;
        // Takes continuation bytes only while they are really there, so a cut sequence ends at the
        // next character's first byte.
        while (next < text.size() && next < pos + len &&
               (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        return next;
    }
    if (is_lead_byte(b, cp) && pos + 1 < text.size() &&
        is_trail_byte(static_cast<unsigned char>(text[pos + 1]), cp))
        return pos + 2;
    return pos + 1;
}

// The longest prefix of at most max bytes that ends between characters. For "A" followed by 0x82
// 0xA0 and a max of 2, the steps end at 1 and then 3, so the answer is 1.
std::size_t fit_length(std::string_view text, std::size_t max, unsigned codepage) {
    if (text.size() <= max) return text.size();
    std::size_t n = 0;
    for (std::size_t next; n < text.size() && (next = char_next(text, n, codepage)) <= max;) {
        n = next;
    }
    return n;
}

// The same step on NUL-terminated text. It stays on the terminator, and since 0 is neither a trail
// nor a continuation byte, a lead byte just before the end cannot carry it past.
const char* char_next(const char* p, unsigned codepage) {
    if (!p || *p == '\0') return p;
    unsigned cp = resolve(codepage);
    auto b = static_cast<unsigned char>(*p);
    if (cp == kCpUtf8) {
        int len = utf8_sequence_length(b);
        const char* next = p + 1;
        while (next < p + len && (static_cast<unsigned char>(*next) & 0xC0) == 0x80) ++next;
        return next;
    }
    if (is_lead_byte(b, cp) && is_trail_byte(static_cast<unsigned char>(p[1]), cp)) return p + 2;
    return p + 1;
}

const char* char_prev(const char* start, const char* p, unsigned codepage) {
    if (!start || !p || p <= start) return start;
    unsigned cp = resolve(codepage);
    if (cp == kCpUtf8) {
        // UTF-8 can be read backwards: continuation bytes are recognisable, and no character is
        // longer than four bytes, so it goes back at most four.
        const char* q = p - 1;
        while (q > start && p - q < 4 && (static_cast<unsigned char>(*q) & 0xC0) == 0x80) --q;
        return q;
    }
    // Double-byte text cannot be read backwards: a trail byte may look like a
    // lead byte. Walk forward from the start instead.
    const char* prev = start;
    // prev trails one character behind q. With "A" 0x83 0x5C and p at offset 3, q visits 0 and 1
    // and then reaches 3, so the answer is offset 1. A p inside a character gives that character's
    // start. The cost grows with the distance from start.
    for (const char* q = start; q < p;) {
        prev = q;
        const char* next = char_next(q, cp);
        if (next == q) break;  // the terminator
        q = next;
    }
    return prev;
}

std::size_t find_last_char(std::string_view text, char ch, unsigned codepage) {
    unsigned cp = resolve(codepage);
    auto c = static_cast<unsigned char>(ch);
    // Bytes below 0x40 are never part of a double-byte character, and in UTF-8
    // no ASCII byte is: a plain search is exact there.
    if (c < 0x40 || cp == kCpUtf8 || !is_lead_byte(0x81, cp)) return text.rfind(ch);
    std::size_t found = std::string_view::npos;
    // Compares only at character starts: in 0x61 0x5C 0x83 0x5C a search for "\" finds 1, where a
    // plain search from the end would give 3, the second half of a character.
    for (std::size_t i = 0; i < text.size(); i = char_next(text, i, cp)) {
        if (text[i] == ch) found = i;
    }
    return found;
}

std::size_t find_char(std::string_view text, char ch, std::size_t from, unsigned codepage) {
    unsigned cp = resolve(codepage);
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x40 || cp == kCpUtf8 || !is_lead_byte(0x81, cp)) return text.find(ch, from);
    // The walk begins at 0 even for a larger from, because only stepping from the start shows
    // which bytes begin a character; matches before from are passed over.
    for (std::size_t i = 0; i < text.size(); i = char_next(text, i, cp)) {
        if (i >= from && text[i] == ch) return i;
    }
    return std::string_view::npos;
}

namespace {
// Kept between calls so that their memory is reused, for instance when a caller asks for the size
// and then converts. Results are copied out to dst, so no caller holds a pointer into them.
thread_local std::u16string t_wide_scratch;
thread_local std::string t_narrow_scratch;
}  // namespace

// Returns the number of UTF-16 units, or 0 with the last error set. A dst_len of 0 only asks for
// the size.
int multibyte_to_wide(unsigned codepage, const char* src, int src_len, char16_t* dst, int dst_len) {
    if (!src || src_len == 0 || src_len < -1 || dst_len < 0 || (dst_len > 0 && !dst)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    // With -1 the terminator is converted and counted too: "AB" gives 3. With a length given,
    // nothing is terminated.
    std::size_t n = src_len == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(src_len);
    std::u16string& out = t_wide_scratch;
    out.clear();
    if (!decode(codepage, std::string_view(src, n), out)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    if (out.size() > static_cast<std::size_t>(INT32_MAX)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    int needed = static_cast<int>(out.size());
    if (dst_len == 0) return needed;
    // A buffer that is too small is left untouched, not partly filled.
    if (needed > dst_len) {
        set_last_error(kErrorInsufficientBuffer);
        return 0;
    }
    std::memcpy(dst, out.data(), out.size() * sizeof(char16_t));
    return needed;
}

// The counterpart of multibyte_to_wide, with the same rules for lengths and errors; here dst_len
// and the result count bytes.
int wide_to_multibyte(unsigned codepage, const char16_t* src, int src_len, char* dst, int dst_len,
                      const char* default_char, bool* used_default) {
    if (!src || src_len == 0 || src_len < -1 || dst_len < 0 || (dst_len > 0 && !dst)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    std::size_t n = src_len == -1 ? std::char_traits<char16_t>::length(src) + 1
                                  : static_cast<std::size_t>(src_len);
    std::string& out = t_narrow_scratch;
    out.clear();
    bool used = false;
    if (!encode(codepage, std::u16string_view(src, n), out, default_char, used)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    // Set before the size checks, so a caller that only asks for the size, or whose buffer is too
    // small, still learns whether a character would be replaced.
    if (used_default) *used_default = used;
    if (out.size() > static_cast<std::size_t>(INT32_MAX)) {
        set_last_error(kErrorInvalidParameter);
        return 0;
    }
    int needed = static_cast<int>(out.size());
    if (dst_len == 0) return needed;
    if (needed > dst_len) {
        set_last_error(kErrorInsufficientBuffer);
        return 0;
    }
    std::memcpy(dst, out.data(), out.size());
    return needed;
}

std::u16string to_utf16(std::string_view text, unsigned codepage) {
    std::u16string out;
    out.reserve(text.size());
    if (!decode(codepage, text, out)) {
        // A code page that cannot be converted: each byte stands for itself.
        out.clear();
        for (unsigned char b : text) out.push_back(b);
    }
    return out;
}

std::string from_utf16(std::u16string_view text, unsigned codepage, bool* used_default) {
    std::string out;
    out.reserve(text.size() * 2);
    bool used = false;
    if (!encode(codepage, text, out, nullptr, used)) {
        // For a code page that cannot be converted the text is given as UTF-8. The clear matters:
        // the ASCII short cut may have filled out before it failed, and the text would appear
        // twice.
        out.clear();
        encode(kCpUtf8, text, out, nullptr, used);
    }
    if (used_default) *used_default = used;
    return out;
}

std::string to_utf8(std::string_view text, unsigned codepage) {
    unsigned cp = resolve(codepage);
    // Three ways out of here: plain ASCII in a compatible code page is copied as it is, UTF-8 is
    // decoded and encoded again, and the rest goes through UTF-16 at the end.
    if (cp == kCpUtf8 || all_ascii(text.data(), text.size())) {
        if (cp != kCpUtf8 && !ascii_compatible(cp)) {
            // fall through to a real conversion below
        } else if (cp != kCpUtf8) {
            return std::string(text);
        } else {
            // Still repair bad sequences, so the result is well-formed UTF-8.
            std::u16string wide;
            decode_utf8(text, wide);
            std::string out;
            encode_utf8(wide, out);
            return out;
        }
    }
    std::string out;
    encode_utf8(to_utf16(text, cp), out);
    return out;
}

// Malformed UTF-8 becomes U+FFFD on the way, and where the target lacks that character it ends as
// "?" with *used_default set. Text beyond ASCII takes this way for a UTF-8 target too, which makes
// it well-formed.
std::string from_utf8(std::string_view utf8, unsigned codepage, bool* used_default) {
    unsigned cp = resolve(codepage);
    if (ascii_compatible(cp) && all_ascii(utf8.data(), utf8.size())) {
        if (used_default) *used_default = false;
        return std::string(utf8);
    }
    std::u16string wide;
    decode_utf8(utf8, wide);
    return from_utf16(wide, cp, used_default);
}

}  // namespace plat
