// Code tables for the tests, built the way the editor's code-conversion setup
// builds them: fixed code-set records plus lookup areas filled from the C
// library's converter (iconv) or from a few hand-made entries.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "recaccess/codetable.h"
#include "recaccess/datafile_context.h"

namespace testtables {

// Owns a table and its six lookup areas.
struct Table {
    // Holds raw pointers into the vectors below, so these must not be resized, and copying is
    // disabled because a copy would point into the original's areas.
    LHCodeTable t{};
    // Each map has two bytes per code and each flag area one: 256 codes for single bytes, 65536
    // for pairs. The areas start zeroed, and a code whose flag lacks LH_MAP_PRESENT has no
    // mapping.
    std::vector<uint8_t> singleMap = std::vector<uint8_t>(512);
    std::vector<uint8_t> singleFlags = std::vector<uint8_t>(256);
    std::vector<uint8_t> doubleMap = std::vector<uint8_t>(131072);
    std::vector<uint8_t> doubleFlags = std::vector<uint8_t>(65536);
    std::vector<uint8_t> tripleMap = std::vector<uint8_t>(131072);
    std::vector<uint8_t> tripleFlags = std::vector<uint8_t>(65536);
    Table() {
        t.singleMap = singleMap.data();
        t.singleFlags = singleFlags.data();
        t.doubleMap = doubleMap.data();
        t.doubleFlags = doubleFlags.data();
        t.tripleMap = tripleMap.data();
        t.tripleFlags = tripleFlags.data();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Keeps the lead mark, so entries and lead marks can be set in either order, but clears
    // LH_MAP_DOUBLE left by an earlier singleToDouble.
    void single(uint8_t from, uint8_t to) {
        singleMap[2 * from] = to;
        singleFlags[from] =
            static_cast<uint8_t>((singleFlags[from] & LH_MAP_LEAD) | LH_MAP_PRESENT);
    }
    void singleToDouble(uint8_t from, uint8_t a, uint8_t b) {
        singleMap[2 * from] = a;
        singleMap[2 * from + 1] = b;
        singleFlags[from] = static_cast<uint8_t>((singleFlags[from] & LH_MAP_LEAD) |
                                                 LH_MAP_PRESENT | LH_MAP_DOUBLE);
    }
    // The index is the first byte times 256 plus the second: pair 81 40 is 0x8140, with its result
    // at map offsets 0x10280 and 0x10281. Unlike the single-byte setters this replaces the flags
    // completely.
    void dbl(uint16_t from, uint8_t a, uint8_t b, uint8_t flags = LH_MAP_PRESENT | LH_MAP_DOUBLE) {
        doubleMap[2 * from] = a;
        doubleMap[2 * from + 1] = b;
        doubleFlags[from] = flags;
    }
    void dblToSingle(uint16_t from, uint8_t a) { dbl(from, a, 0, LH_MAP_PRESENT); }
    // The index is made from the two bytes after the 0x8F prefix. The flags have no default
    // because the result may be one, two or three bytes long.
    void triple(uint16_t from, uint8_t a, uint8_t b, uint8_t flags) {
        tripleMap[2 * from] = a;
        tripleMap[2 * from + 1] = b;
        tripleFlags[from] = flags;
    }
    void lead(uint8_t b) { singleFlags[b] |= LH_MAP_LEAD; }
};

// The fixed description records of the code sets (kind, width, spaces, shift
// sequences, numeric characters).
enum class Code { Sjis, Euc, Ebcdic, Ucs2Le, Jis, Ucs2Be, Utf8 };

inline void setAsciiSigns(LHCodeSide& s) {
    s.digitZero = 0x30;
    s.unsignedNibble = 0x0F;
    s.positiveZone[0] = 0x40;
    s.positiveZone[1] = 0x30;
    s.negativeZone[0] = 0x50;
    s.plusChar[0] = 0x2B;
    s.minusChar[0] = 0x2D;
    s.positiveNibble[0] = 0x0C;
    s.positiveNibble[1] = 0x0F;
    s.negativeNibble[0] = 0x0D;
    s.decimalPoint = 0x2E;
}

inline LHCodeSide side(Code c) {
    LHCodeSide s{};
    // Has to come before the switch, because the Ebcdic case overrides part of these values. The
    // nibble values are not overridden and so are the same for every code set.
    setAsciiSigns(s);
    s.width = 2;
    s.space = 0x20;
    switch (c) {
        case Code::Sjis:
            s.kind = 1;
            s.dbSpace[0] = 0x81;
            s.dbSpace[1] = 0x40;
            break;
        case Code::Euc:
            s.kind = 2;
            s.dbSpace[0] = 0xA1;
            s.dbSpace[1] = 0xA1;
            s.ss2 = 0x8E;
            s.ss3 = 0x8F;
            break;
        case Code::Ebcdic:
            s.kind = 3;
            s.width = 1;
            s.space = 0x40;
            s.dbSpace[0] = 0x40;
            s.dbSpace[1] = 0x40;
            s.shiftOut[0] = 0x28;
            s.shiftIn[0] = 0x29;
            s.digitZero = 0xF0;
            s.positiveZone[0] = 0xC0;
            s.positiveZone[1] = 0xF0;
            s.negativeZone[0] = 0xD0;
            s.plusChar[0] = 0x4E;
            s.minusChar[0] = 0x60;
            s.decimalPoint = 0x4B;
            break;
        case Code::Ucs2Le:
        case Code::Ucs2Be:
        case Code::Utf8:
            // The three Unicode forms differ only in kind. Their double-byte space is given high
            // byte first even for the little-endian one.
            s.kind = c == Code::Ucs2Le ? 4 : (c == Code::Ucs2Be ? 7 : 9);
            s.dbSpace[0] = 0x30;
            s.dbSpace[1] = 0x00;
            break;
        case Code::Jis:
            s.kind = 5;
            s.dbSpace[0] = 0x21;
            s.dbSpace[1] = 0x21;
            s.shiftOut[0] = 0x24;
            s.shiftOut[1] = 0x42;
            s.shiftIn[0] = 0x28;
            s.shiftIn[1] = 0x4A;
            break;
    }
    return s;
}

// The substitutes belong to the target code set. The EUC pair is the JIS pair with the high bit
// set in each byte: 22 23 becomes A2 A3.
inline void setSubstitutes(LHCodeTable& t, Code target) {
    switch (target) {
        case Code::Sjis:
            t.substitute = 0x5F;
            t.dbSubstitute[0] = 0x81;
            t.dbSubstitute[1] = 0xA1;
            break;
        case Code::Euc:
        case Code::Ebcdic:
            t.substitute = target == Code::Ebcdic ? 0x6D : 0x5F;
            t.dbSubstitute[0] = 0xA2;
            t.dbSubstitute[1] = 0xA3;
            break;
        case Code::Jis:
            t.substitute = 0x5F;
            t.dbSubstitute[0] = 0x22;
            t.dbSubstitute[1] = 0x23;
            break;
        default:
            t.substitute = 0x5F;
            t.dbSubstitute[0] = 0x25;
            t.dbSubstitute[1] = 0xA0;
            break;
    }
}

// Converts bytes with iconv; empty when the converter refuses them.
inline std::string iconvBytes(const char* to, const char* from, const std::string& in) {
    // A converter is opened for every call, so no shift state carries over from one character to
    // the next. The 16-byte output is meant for a single character, not for running text.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(16, '\0');
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // An error return covers invalid and incomplete input as well as a full output buffer. A
    // positive return counts inexact conversions, and those are accepted.
    if (r == static_cast<size_t>(-1) || il != 0) return {};
    // `ol` is the room left over: with 14 of 16 bytes unused the result is 2 bytes long.
    out.resize(out.size() - ol);
    return out;
}

// A table from one code set to another, with the target's substitutes.
inline void setSides(LHCodeTable& t, Code from, Code to) {
    // Sets only the descriptions and substitutes; the pointers to the lookup areas stay as they
    // are.
    t.source = side(from);
    t.target = side(to);
    setSubstitutes(t, to);
}

// A table between two code sets known to iconv, by enumerating the source's
// characters. Lead bytes of the source are marked in the single-byte flags.
inline std::unique_ptr<Table> iconvTable(Code from, const char* fromName, Code to,
                                         const char* toName) {
    // Returned through a pointer because a Table can be neither copied nor moved.
    auto tab = std::make_unique<Table>();
    setSides(tab->t, from, to);
    bool unicodeTarget = to == Code::Ucs2Be || to == Code::Ucs2Le || to == Code::Utf8;
    // All Unicode targets are looked up as UCS-2BE, so their map entries are high byte first
    // whatever the target's own form. JIS goes through EUC-JP, whose plain pairs differ from JIS
    // only in the high bits. In both cases `toName` is not used.
    const char* toConv = unicodeTarget ? "UCS-2BE" : (to == Code::Jis ? "EUC-JP" : toName);
    // Picks the setter by the length of the converted character. An empty result, meaning that
    // iconv refused the source, leaves the entry unmapped.
    auto store = [&](const std::string& r, auto&& put1, auto&& put2, auto&& put3) {
        if (r.empty()) return;
        if (unicodeTarget) {
            if (r.size() == 2) put2(static_cast<uint8_t>(r[0]), static_cast<uint8_t>(r[1]));
            return;
        }
        auto b = [&](size_t i) { return static_cast<uint8_t>(r[i]); };
        if (to == Code::Jis) {
            if (r.size() == 1 && b(0) < 0x80) put1(b(0));
            // Clearing the high bits turns EUC A4 A2 into JIS 24 22. Pairs that start with 0x8E
            // are single-width kana, not JIS double-byte codes, and are left out.
            if (r.size() == 2 && b(0) != 0x8E) put2(b(0) & 0x7F, b(1) & 0x7F);
            return;
        }
        if (r.size() == 1) put1(b(0));
        // EUC single-width kana is stored without its 0x8E prefix: 8E B1 becomes the single byte
        // B1. The else below keeps such a pair from being stored as a double-byte character too.
        if (r.size() == 2 && to == Code::Euc && b(0) == 0x8E)
            put1(b(1));
        else if (r.size() == 2)
            put2(b(0), b(1));
        // The 0x8F prefix is dropped as well; LH_MAP_TRIPLE in the flags is what tells these two
        // bytes from an ordinary pair.
        if (r.size() == 3 && to == Code::Euc && b(0) == 0x8F) put3(b(1), b(2));
    };
    for (int b = 0; b < 256; ++b) {
        std::string src(1, static_cast<char>(b));
        // Single-width kana in an EUC source is indexed by its second byte alone, so iconv has to
        // be given the prefix: B1 is looked up as 8E B1. The same byte can also be a lead byte,
        // which is why mapping and lead mark share one flag byte.
        if (from == Code::Euc && b >= 0xA1 && b <= 0xDF) src = std::string("\x8E") + src;
        std::string r = iconvBytes(toConv, fromName, src);
        // Byte 0 is left without an entry even though iconv converts it.
        if (b == 0 && !r.empty()) continue;
        store(
            r, [&](uint8_t x) { tab->single(static_cast<uint8_t>(b), x); },
            [&](uint8_t x, uint8_t y) { tab->singleToDouble(static_cast<uint8_t>(b), x, y); },
            [&](uint8_t, uint8_t) {});
    }
    auto leadRange = [&](int lo, int hi) {
        for (int b = lo; b <= hi; ++b) tab->lead(static_cast<uint8_t>(b));
    };
    if (from == Code::Sjis) {
        leadRange(0x81, 0x9F);
        leadRange(0xE0, 0xFC);
    } else if (from == Code::Euc) {
        leadRange(0xA1, 0xFE);
    }
    // Tries every pair in the given range and leaves it to iconv to refuse the unassigned ones,
    // whose flags then stay 0.
    auto dbRange = [&](int lo, int hi, int tlo, int thi, const std::string& prefix, bool triple) {
        for (int a = lo; a <= hi; ++a) {
            for (int c = tlo; c <= thi; ++c) {
                std::string src = prefix;
                src += static_cast<char>(a);
                src += static_cast<char>(c);
                std::string r = iconvBytes(toConv, fromName, src);
                // The prefix is not part of the index: 8F B0 A1 goes to entry 0xB0A1 of the triple
                // areas, while B0 A1 goes to the same entry of the double areas.
                uint16_t idx = static_cast<uint16_t>(a * 256 + c);
                if (triple) {
                    store(
                        r, [&](uint8_t x) { tab->triple(idx, x, 0, LH_MAP_PRESENT); },
                        [&](uint8_t x, uint8_t y) {
                            tab->triple(idx, x, y, LH_MAP_PRESENT | LH_MAP_DOUBLE);
                        },
                        [&](uint8_t x, uint8_t y) {
                            tab->triple(idx, x, y, LH_MAP_PRESENT | LH_MAP_TRIPLE);
                        });
                } else {
                    store(
                        r, [&](uint8_t x) { tab->dblToSingle(idx, x); },
                        [&](uint8_t x, uint8_t y) { tab->dbl(idx, x, y); },
                        [&](uint8_t x, uint8_t y) {
                            tab->dbl(idx, x, y, LH_MAP_PRESENT | LH_MAP_TRIPLE);
                        });
                }
            }
        }
    };
    // Only Shift-JIS and EUC sources have their pairs enumerated; with any other source the table
    // holds single-byte entries alone.
    if (from == Code::Sjis) {
        dbRange(0x81, 0x9F, 0x40, 0xFC, "", false);
        dbRange(0xE0, 0xFC, 0x40, 0xFC, "", false);
    } else if (from == Code::Euc) {
        dbRange(0xA1, 0xFE, 0xA1, 0xFE, "", false);
        dbRange(0xA1, 0xFE, 0xA1, 0xFE, "\x8F", true);
    }
    return tab;
}

// A context with the editor's defaults for what the conversions read.
struct Context {
    tagDATAFILE_INF ctx{};
    // All other fields stay zero from the initialiser.
    Context() {
        ctx.DefaultWord = DEFAULT_WORD_SPACES;
        ctx.LsqnUnicodeType = 1;
        ctx.HexInterface = 1;
        ctx.Ucs2EndianMode = 1;
    }
    tagDATAFILE_INF* operator->() { return &ctx; }
    tagDATAFILE_INF* get() { return &ctx; }
};

// A numeric-only table: source and target sides of the given codes, no lookups.
inline LHCodeTable numericTable(const LHCodeSide& from, const LHCodeSide& to) {
    // The lookup pointers are null and no substitutes are set, so this table suits only
    // conversions that read nothing but the two sides.
    LHCodeTable t{};
    t.source = from;
    t.target = to;
    return t;
}

// Bytes as upper-case hexadecimal, for readable comparisons.
inline std::string hexOf(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string h;
    // The unsigned type matters: as a negative char, a byte such as 0xE3 would index in front of
    // the digit table instead of giving "E3".
    for (unsigned char c : s) {
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

}  // namespace testtables
