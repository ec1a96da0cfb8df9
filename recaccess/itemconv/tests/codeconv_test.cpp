// Character code conversion: the table-driven converter with its shift
// sequences, substitutes, trimming and padding; the UCS-2 / UTF-8 helpers; the
// character item conversions of the library.
#include "itemconv/codeconv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "platform/codepage.h"
#include "testsupport/test_tables.h"

using namespace itemconv;
using testtables::Code;
using testtables::hexOf;

namespace {

using Bytes = std::string;

struct Result {
    int32_t flags;
    Bytes out;
};

Result run(const LHCodeTable& t, const LHConvOptions& o, const Bytes& src, int32_t capacity) {
    Bytes out(static_cast<size_t>(capacity), '\x77');
    int32_t len = capacity;
    int32_t flags = LHConvertCode(&t, o, static_cast<int32_t>(src.size()),
                                  reinterpret_cast<const uint8_t*>(src.data()), &len,
                                  reinterpret_cast<uint8_t*>(out.data()));
    out.resize(static_cast<size_t>(len));
    return {flags, out};
}

// EBCDIC host code with two hand-made double-byte characters, to and from
// the system code page: the maker's double-byte code comes from user tables.
std::unique_ptr<testtables::Table> hostTable(bool toHost) {
    auto tab = std::make_unique<testtables::Table>();
    testtables::setSides(tab->t, toHost ? Code::Sjis : Code::Ebcdic,
                         toHost ? Code::Ebcdic : Code::Sjis);
    const std::pair<uint8_t, uint8_t> singles[] = {{0x40, ' '}, {0xC1, 'A'}, {0xC2, 'B'}};
    const std::pair<uint16_t, uint16_t> doubles[] = {
        {0x4541, 0x82A0}, {0x4542, 0x82A2}, {0x4040, 0x8140}};
    for (auto [e, a] : singles) toHost ? tab->single(a, e) : tab->single(e, a);
    for (auto [e, s] : doubles) {
        if (toHost) {
            tab->dbl(s, static_cast<uint8_t>(e >> 8), static_cast<uint8_t>(e));
        } else {
            tab->dbl(e, static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s));
        }
    }
    if (toHost) {
        for (int b = 0x81; b <= 0x9F; ++b) tab->lead(static_cast<uint8_t>(b));
    }
    return tab;
}

}  // namespace

TEST(CodeConversion, HostCodeShiftRuns) {
    auto fromHost = hostTable(false);
    Result r = run(fromHost->t, {}, Bytes("\xC1\x28\x45\x41\x45\x42\x29\xC2"), 16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "4182A082A242");
    // The 0x38 byte also opens a double-byte run; inside a run it is a
    // shift that changes nothing, not the first byte of a character.
    r = run(fromHost->t, {}, Bytes("\x38\x45\x41\x29\xC1"), 16);
    EXPECT_EQ(hexOf(r.out), "82A041");
    r = run(fromHost->t, {}, Bytes("\x28\x45\x41\x38\x45\x42\x29\xC2"), 16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "82A082A242");

    auto toHost = hostTable(true);
    LHConvOptions nul;
    nul.termination = 2;
    r = run(toHost->t, nul, Bytes("A\x82\xA0\x82\xA2"), 16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "C128454145422900");
    // A run that would leave no room to close it is cut before the character.
    r = run(toHost->t, {}, Bytes("\x82\xA0\x82\xA2"), 5);
    EXPECT_EQ(r.flags, kCodeCut);
    EXPECT_EQ(hexOf(r.out), "28454129");
    // Pure double-byte output has no shift sequences; padding with the
    // double-byte pad.
    LHConvOptions pure;
    pure.pureDoubleTarget = 1;
    pure.termination = 1;
    r = run(toHost->t, pure, Bytes("\x82\xA0"), 6);
    EXPECT_EQ(hexOf(r.out), "454140404040");
}

TEST(CodeConversion, SubstitutesForMissingMappings) {
    auto fromHost = hostTable(false);
    Result r = run(fromHost->t, {}, Bytes("\xC1\xC3\x28\x45\x43\x29"), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);
    EXPECT_EQ(hexOf(r.out), "415F81A1");
    LHConvOptions own;
    own.substitute[0] = '?';
    own.dbSubstitute[0] = 0x81;
    own.dbSubstitute[1] = 0x48;
    r = run(fromHost->t, own, Bytes("\xC3\x28\x45\x43\x29"), 16);
    EXPECT_EQ(hexOf(r.out), "3F8148");
    // A double-byte character cut off by the end of the source.
    r = run(fromHost->t, {}, Bytes("\x28\x45"), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);
    EXPECT_EQ(hexOf(r.out), "81A1");
}

TEST(CodeConversion, TargetsWithoutFlagsFromFixedRules) {
    // Fixed-rule tables store double-byte targets with flag 0; a target of
    // 0x0000 (or a user table's "NO") is no mapping.
    testtables::Table sjis;
    testtables::setSides(sjis.t, Code::Sjis, Code::Sjis);
    sjis.lead(0x82);
    sjis.single('A', 'A');
    sjis.dbl(0x82A0, 0x82, 0xA0, 0);
    sjis.dbl(0x82A2, 0, 0, 0);
    Result r = run(sjis.t, {}, Bytes("A\x82\xA0\x82\xA2"), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);
    EXPECT_EQ(hexOf(r.out), "4182A081A1");

    // A Unicode target is always two bytes, also when its second byte is 0.
    testtables::Table ucs;
    testtables::setSides(ucs.t, Code::Ebcdic, Code::Ucs2Be);
    ucs.dbl(0x4541, 0x4E, 0x00, 0);
    r = run(ucs.t, {}, Bytes("\x28\x45\x41\x29"), 8);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "4E00");
}

// The leading run of plain single-byte characters is converted apart from
// the character-by-character path. A source that starts with a double-byte
// character goes through that path from its first byte, so converting
// lead + S must give lead's bytes followed by what S alone gives, with the
// same flags, for every S and every capacity (these targets carry no shift
// state from one character to the next).
TEST(CodeConversion, SingleByteRunsMatchTheCharacterPath) {
    testtables::Table plain, toEuc;
    testtables::setSides(plain.t, Code::Sjis, Code::Sjis);
    testtables::setSides(toEuc.t, Code::Sjis, Code::Euc);
    for (testtables::Table* t : {&plain, &toEuc}) {
        for (uint8_t b : {'A', 'B', ' '}) t->single(b, static_cast<uint8_t>(b | 0x20));
        t->single(0xB1, 0xB1);         // a kana: EUC prefixes it
        t->singleMap[2 * '0'] = '0';   // a fixed-rule target of one byte
        t->singleMap[2 * '1'] = 0x82;  // ... and of two
        t->singleMap[2 * '1' + 1] = 0x4F;
        t->singleToDouble('2', 0x82, 0x50);  // a flagged target of two bytes
        t->lead(0x82);
        t->dbl(0x82A0, 0x82, 0xA0);
        t->dbl(0x8282, 0x82, 0x82);
    }
    auto fromHost = hostTable(false);
    auto euc = testtables::iconvTable(Code::Euc, "EUC-JP", Code::Sjis, "CP932");
    // Shift and prefix bytes keep their meaning even where the table maps them.
    for (uint8_t b : {0x28, 0x29, 0x38}) fromHost->single(b, '#');
    for (uint8_t b : {0x8E, 0x8F}) euc->single(b, '#');
    struct Case {
        const LHCodeTable* table;
        Bytes lead, leadOut, alphabet;
    };
    const Case cases[] = {
        {&plain.t, Bytes("\x82\xA0"), Bytes("\x82\xA0"), Bytes("AB 0123\xB1\x82\xA0")},
        {&toEuc.t, Bytes("\x82\xA0"), Bytes("\x82\xA0"), Bytes("AB 0123\xB1\x82\xA0")},
        {&fromHost->t, Bytes("\x28\x45\x41\x29"), Bytes("\x82\xA0"),
         Bytes("\x40\xC1\xC2\xC3\x38\x28\x29\x45\x41")},
        {&euc->t, Bytes("\xB0\xA1"), Bytes("\x88\x9F"), Bytes("a \x8E\xB1\xB0\xA1\x8F\x80")},
    };
    LHConvOptions padded;
    padded.termination = 1;
    uint32_t seed = 12345;
    for (const Case& c : cases) {
        for (int n = 0; n < 300; ++n) {
            Bytes s;
            for (int k = n % 13; k > 0; --k) {
                seed = seed * 1103515245u + 12345u;
                s += c.alphabet[(seed >> 16) % c.alphabet.size()];
            }
            const int32_t lead = static_cast<int32_t>(c.leadOut.size());
            for (const LHConvOptions& o : {LHConvOptions{}, padded}) {
                for (int32_t cap = 0; cap <= static_cast<int32_t>(s.size()) * 2 + 2; ++cap) {
                    Result whole = run(*c.table, o, c.lead + s, cap + lead);
                    Result rest = run(*c.table, o, s, cap);
                    ASSERT_EQ(hexOf(whole.out), hexOf(c.leadOut + rest.out))
                        << hexOf(s) << " capacity " << cap;
                    ASSERT_EQ(whole.flags, rest.flags) << hexOf(s) << " capacity " << cap;
                }
            }
        }
    }
}

TEST(CodeConversion, Ucs2SourceEndsAtItsFirstNulUnit) {
    testtables::Table t;
    testtables::setSides(t.t, Code::Ucs2Be, Code::Ebcdic);
    t.single('A', 0xC1);
    LHConvOptions o;
    o.trimming = 2;
    struct Case {
        Bytes source;
        int32_t flags;
        const char* hex;
    };
    const Case cases[] = {
        {Bytes("\x00\x41\x00\x00\x00\x41\x00", 7), 0, "C1"},         // NUL unit before an odd byte
        {Bytes("\x00\x41\x00", 3), kCodeSubstituted, "C128A2A329"},  // odd byte is cut off
        {Bytes("\x00\x00", 2), 0, ""},
    };
    for (const auto& c : cases) {
        Result r = run(t.t, o, c.source, 8);
        EXPECT_EQ(r.flags, c.flags) << c.hex;
        EXPECT_EQ(hexOf(r.out), c.hex);
    }
}

TEST(CodeConversion, EucSingleShiftsAndThreeByteCharacters) {
    auto euc = testtables::iconvTable(Code::Euc, "EUC-JP", Code::Sjis, "CP932");
    // SS2 kana, a double-byte kanji, ASCII.
    Result r = run(euc->t, {},
                   Bytes("\x8E\xB1\xB0\xA1"
                         "a"),
                   16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "B1889F61");
    // With the single-byte option every byte is a character of its own.
    LHConvOptions eight;
    eight.singleByteSource = 1;
    r = run(euc->t, eight,
            Bytes("\xB1"
                  "a"),
            16);
    EXPECT_EQ(hexOf(r.out), "B161");
    // A JIS X 0212 character (SS3) has no Shift_JIS form in this table.
    r = run(euc->t, {}, Bytes("\x8F\xB0\xA1"), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);

    auto toEuc = testtables::iconvTable(Code::Sjis, "CP932", Code::Euc, "EUC-JP");
    r = run(toEuc->t, {}, Bytes("\xB1\x88\x9F"), 16);
    EXPECT_EQ(hexOf(r.out), "8EB1B0A1");
    LHConvOptions noSs2;
    noSs2.noSingleShift2 = 1;
    r = run(toEuc->t, noSs2, Bytes("\xB1"), 16);
    EXPECT_EQ(hexOf(r.out), "B1");
}

TEST(CodeConversion, JisEscapeSequences) {
    auto toJis = testtables::iconvTable(Code::Sjis, "CP932", Code::Jis, "ISO-2022-JP");
    LHConvOptions nul;
    nul.termination = 2;
    Result r = run(toJis->t, nul,
                   Bytes("a\x88\x9F"
                         "b"),
                   16);
    EXPECT_EQ(r.out, Bytes("a\x1B$B\x30\x21\x1B(Jb") + Bytes(1, '\0'));

    // Back: ESC & @ ESC $ B opens a double-byte run in six bytes.
    auto fromJis = std::make_unique<testtables::Table>();
    fromJis->t.source = testtables::side(Code::Jis);
    fromJis->t.target = testtables::side(Code::Sjis);
    fromJis->single('a', 'a');
    fromJis->dbl(0x3021, 0x88, 0x9F);
    r = run(fromJis->t, {}, Bytes("\x1B&@\x1B$B\x30\x21\x1B(Ja"), 16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "889F61");

    // A JIS target whose record has no shift sequences writes no escapes and
    // stays inside its area.
    toJis->t.target.shiftOut[0] = toJis->t.target.shiftOut[1] = 0;
    toJis->t.target.shiftIn[0] = toJis->t.target.shiftIn[1] = 0;
    r = run(toJis->t, {}, Bytes("\x88\x9F"), 2);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(hexOf(r.out), "3021");
}

TEST(CodeConversion, UnicodeKinds) {
    auto toUtf8 = testtables::iconvTable(Code::Euc, "EUC-JP", Code::Utf8, "UTF-8");
    Result r = run(toUtf8->t, {}, Bytes("a\xB0\xA1"), 16);
    EXPECT_EQ(r.out, Bytes("a\xE4\xBA\x9C"));
    // Too small for the last character: cut, whole characters only.
    r = run(toUtf8->t, {}, Bytes("a\xB0\xA1"), 3);
    EXPECT_EQ(r.flags, kCodeCut);
    EXPECT_EQ(r.out, "a");
    // Pure double-byte padding in UTF-8 is the ideographic space.
    LHConvOptions pad;
    pad.pureDoubleTarget = 1;
    pad.termination = 1;
    pad.pureDoubleSource = 1;
    r = run(toUtf8->t, pad, Bytes("\xB0\xA1"), 9);
    EXPECT_EQ(hexOf(r.out), "E4BA9CE38080E38080");

    // UCS-2 little-endian target: padded with space units.
    auto toLe = testtables::iconvTable(Code::Euc, "EUC-JP", Code::Ucs2Le, "UCS-2LE");
    LHConvOptions padded;
    padded.termination = 1;
    r = run(toLe->t, padded, Bytes("a\xB0\xA1"), 8);
    EXPECT_EQ(hexOf(r.out), "61009C4E20002000");

    // A UTF-8 source goes through UCS-2: its malformed bytes end as substitutes.
    auto fromUtf8 = std::make_unique<testtables::Table>();
    testtables::setSides(fromUtf8->t, Code::Utf8, Code::Euc);
    fromUtf8->single('a', 'a');
    fromUtf8->dbl(0x4E9C, 0xB0, 0xA1);
    LHConvOptions trim;
    trim.trimming = 1;
    r = run(fromUtf8->t, trim, Bytes("a\xE4\xBA\x9C\xFF  "), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);
    EXPECT_EQ(hexOf(r.out), "61B0A1A2A3");
}

TEST(CodeConversion, SystemCodePageAndUnicode) {
    LHCodeTable t{};
    t.source = testtables::side(Code::Sjis);
    t.target = testtables::side(Code::Utf8);
    t.substitute = '_';
    LHConvOptions o;
    o.trimming = 1;
    Result r = run(t, o, Bytes("A\x82\xA0  "), 16);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.out, Bytes("A\xE3\x81\x82"));
    r = run(t, o, Bytes("A\x82\xA0"), 3);
    EXPECT_EQ(r.flags, kCodeCut);
    EXPECT_EQ(r.out, "A");

    t.target = testtables::side(Code::Ucs2Be);
    o.termination = 1;
    r = run(t, o, Bytes("A\x82\xA0"), 8);
    EXPECT_EQ(hexOf(r.out), "0041304200200020");
    // The cut is reported for every target, not only UTF-8.
    o.termination = 0;
    r = run(t, o, Bytes("A\x82\xA0"), 3);
    EXPECT_EQ(r.flags, kCodeCut);
    EXPECT_EQ(hexOf(r.out), "0041");

    // Back to the system code page, with the table's substitute.
    t.source = testtables::side(Code::Ucs2Le);
    t.target = testtables::side(Code::Sjis);
    LHConvOptions nul;
    nul.termination = 2;
    r = run(t, nul, Bytes("A\x00\x42\x30\x00\xAC", 6), 16);
    EXPECT_EQ(r.flags, kCodeSubstituted);
    EXPECT_EQ(hexOf(r.out), "4182A05F00");
}

// Each class of the system code page's characters, from every Unicode form
// of a data file to the display and back: the same bytes come back, and the
// characters the code page lacks are reported, never silently replaced.
TEST(CodeConversion, SystemCodePageRoundTrips) {
    struct Case {
        const char* what;
        char16_t unit;
        const char* sjis;  // hexadecimal; "" when the code page has none
    };
    const Case cases[] = {
        {"ASCII", u'A', "41"},
        {"backslash", u'\\', "5C"},
        {"half-width katakana", u'\uFF71', "B1"},
        {"JIS level 1 kanji", u'\u4E9C', "889F"},
        {"full-width tilde", u'\uFF5E', "8160"},
        {"NEC special character", u'\u2460', "8740"},
        {"IBM extension", u'\u2170', "FA40"},
        {"NEC-selected IBM extension", u'\u7E8A', "FA5C"},
        {"user-defined area", u'\uE000', "F040"},
        {"no equivalent", u'\u00E9', ""},
    };
    for (const Code form : {Code::Ucs2Le, Code::Ucs2Be, Code::Utf8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " form " + std::to_string(static_cast<int>(form)));
            const std::u16string wide(1, c.unit);
            Bytes file;
            if (form == Code::Utf8) {
                file = plat::from_utf16(wide, plat::kCpUtf8);
            } else {
                const uint8_t hi = static_cast<uint8_t>(c.unit >> 8),
                              lo = static_cast<uint8_t>(c.unit);
                file = form == Code::Ucs2Le ? Bytes{static_cast<char>(lo), static_cast<char>(hi)}
                                            : Bytes{static_cast<char>(hi), static_cast<char>(lo)};
            }
            LHCodeTable toDisplay{}, toFile{};
            toDisplay.source = toFile.target = testtables::side(form);
            toDisplay.target = toFile.source = testtables::side(Code::Sjis);
            toDisplay.substitute = toFile.substitute = '_';
            Result shown = run(toDisplay, {}, file, 8);
            if (*c.sjis == 0) {
                EXPECT_EQ(shown.flags, kCodeSubstituted);
                EXPECT_EQ(shown.out, "_");
                continue;
            }
            EXPECT_EQ(shown.flags, 0);
            EXPECT_EQ(hexOf(shown.out), c.sjis);
            Result back = run(toFile, {}, shown.out, 8);
            EXPECT_EQ(back.flags, 0);
            EXPECT_EQ(hexOf(back.out), hexOf(file));
        }
    }
}

TEST(CodeConversion, UnsupportedKindAndNoTable) {
    LHCodeTable t{};
    t.source.kind = 12;
    t.target.kind = 1;
    EXPECT_EQ(run(t, {}, "abc", 8).flags, kCodeBadKind);
    int32_t len = 8;
    uint8_t out[8];
    t.source.kind = 0;
    t.target.kind = 4;
    EXPECT_EQ(LHConvertViaSystem(&t, {}, 3, reinterpret_cast<const uint8_t*>("abc"), &len, out),
              kCodeBadKind);
    EXPECT_EQ(len, 0);
    len = 8;
    EXPECT_EQ(LHConvertCode(nullptr, {}, 3, reinterpret_cast<const uint8_t*>("abc"), &len, out),
              kCodeBadKind);
}

TEST(Ucs2Helpers, Utf8AndUcs2) {
    struct Case {
        const char* what;
        Bytes utf8;
        Bytes ucs2be;  // what Utf8ToUcs2 gives
        int32_t rc;
    };
    const Case cases[] = {
        {"ascii and kana", Bytes("a\xE3\x81\x82"),
         Bytes("\x00"
               "a\x30\x42",
               4),
         0},
        {"two-byte form", Bytes("\xC3\xA9"), Bytes("\x00\xE9", 2), 0},
        {"beyond the BMP", Bytes("\xF0\x9F\x98\x80"), Bytes("\xD8\x3D\xDE\x00", 4), 0},
        {"stray continuation",
         Bytes("\x80"
               "a"),
         Bytes("\xFF\xFD\x00"
               "a",
               4),
         0},
        {"overlong", Bytes("\xC0\xAF"), Bytes("\xFF\xFD\xFF\xFD", 4), 0},
        {"encoded surrogate", Bytes("\xED\xA0\x80"), Bytes("\xFF\xFD\xFF\xFD\xFF\xFD", 6), 0},
        {"bad continuation",
         Bytes("\xE3\x81"
               "a"),
         Bytes("\xFF\xFD\x00"
               "a",
               4),
         0},
        {"cut off at the end", Bytes("a\xE3\x81"),
         Bytes("\x00"
               "a\xFF\xFD",
               4),
         -1},
    };
    for (const auto& c : cases) {
        uint8_t out[32];
        int32_t cap = sizeof out;
        EXPECT_EQ(Utf8ToUcs2(reinterpret_cast<const uint8_t*>(c.utf8.data()),
                             static_cast<int32_t>(c.utf8.size()), out, &cap, 0),
                  c.rc)
            << c.what;
        EXPECT_EQ(hexOf(Bytes(reinterpret_cast<char*>(out), static_cast<size_t>(cap))),
                  hexOf(c.ucs2be))
            << c.what;
    }
    // Full target: whole characters only.
    uint8_t out[8];
    int32_t cap = 3;
    EXPECT_EQ(Utf8ToUcs2(reinterpret_cast<const uint8_t*>("ab"), 2, out, &cap, 1), 1);
    EXPECT_EQ(cap, 2);
    EXPECT_EQ(out[0], 'a');

    struct Back {
        Bytes ucs2le;
        Bytes utf8;
        int32_t rc;
    };
    const Back backs[] = {
        {Bytes("a\x00\x42\x30", 4), Bytes("a\xE3\x81\x82"), 0},
        {Bytes("\x3D\xD8\x00\xDE", 4), Bytes("\xF0\x9F\x98\x80"), 0},
        {Bytes("\x3D\xD8"
               "a\x00",
               4),
         Bytes("\xEF\xBF\xBD"
               "a"),
         0},  // lone surrogate
        {Bytes("a\x00\x42", 3), Bytes("a"), -1},  // the whole units, then -1
    };
    for (const auto& b : backs) {
        uint8_t o[16];
        int32_t c2 = sizeof o;
        EXPECT_EQ(Ucs2ToUtf8(reinterpret_cast<const uint8_t*>(b.ucs2le.data()),
                             static_cast<int32_t>(b.ucs2le.size()), o, &c2, 1),
                  b.rc);
        EXPECT_EQ(hexOf(Bytes(reinterpret_cast<char*>(o), static_cast<size_t>(c2))), hexOf(b.utf8));
    }
    cap = 2;
    EXPECT_EQ(Ucs2ToUtf8(reinterpret_cast<const uint8_t*>("a\x00\x42\x30"), 4, out, &cap, 1), 1);
    EXPECT_EQ(cap, 1);
}

TEST(Ucs2Helpers, SwapAndLength) {
    uint8_t src[5] = {1, 2, 3, 4, 5};
    uint8_t dst[5] = {0, 0, 0, 0, 9};
    EXPECT_EQ(SwapUcs2Bytes(src, dst, 5, 0), 4);
    EXPECT_EQ(hexOf(Bytes(reinterpret_cast<char*>(dst), 5)), "0201040309");
    EXPECT_EQ(SwapUcs2Bytes(src, dst, 5, 1), 4);
    EXPECT_EQ(hexOf(Bytes(reinterpret_cast<char*>(dst), 4)), "03040102");
    EXPECT_EQ(Ucs2Length(reinterpret_cast<const uint8_t*>("a\x00\x00\x01\x00\x00"), 6), 4);
    EXPECT_EQ(Ucs2Length(reinterpret_cast<const uint8_t*>("a\x00\x42\x30"), 4), 4);
}

TEST(CharacterItems, FileFormAndDisplayText) {
    auto toDisp = testtables::iconvTable(Code::Euc, "EUC-JP", Code::Sjis, "CP932");
    auto toFile = testtables::iconvTable(Code::Sjis, "CP932", Code::Euc, "EUC-JP");
    testtables::Context ctx;
    ctx->codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &toDisp->t;
    ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &toFile->t;
    ctx->InCodeMode = CODE_MODE_EUC;

    char text[32];
    int32_t len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 6, "ab\xB0\xA1  ", &len, text, 'B'), 0);
    EXPECT_EQ(len, 4);
    EXPECT_STREQ(text, "ab\x88\x9F");
    len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 4, std::string(4, '\0').data(), &len, text, 'B'), 0);
    EXPECT_EQ(len, 0);
    EXPECT_STREQ(text, "");
    // National items are pure double-byte text.
    len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 4, "\xB0\xA1\xA1\xA1", &len, text, 'I'), 0);
    EXPECT_STREQ(text, "\x88\x9F");
    // A text that does not fit with its NUL is cut.
    len = 4;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 4, "abcd", &len, text, 'B'), -31);

    char file[8];
    EXPECT_EQ(LHDispToOrg(ctx.get(), 6, file, 3, "a\x88\x9F", 'B'), 0);
    EXPECT_EQ(hexOf(Bytes(file, 6)), "61B0A1202020");
    EXPECT_EQ(ctx->convertedLength, 6);
    EXPECT_EQ(LHDispToOrg(ctx.get(), 4, file, 1, "a", 'I'), -30);  // no single-byte national
    EXPECT_EQ(LHDispToOrg(ctx.get(), 2, file, 3, "abc", 'B'), -31);

    // NUL-filled items: the display stops at the first NUL, writing zero-fills.
    ctx->DefaultWord = DEFAULT_WORD_NULS;
    len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 6, Bytes("ab \0cd", 6).data(), &len, text, 'B'), 0);
    EXPECT_STREQ(text, "ab ");
    EXPECT_EQ(LHDispToOrg(ctx.get(), 6, file, 2, "ab", 'B'), 0);
    EXPECT_EQ(hexOf(Bytes(file, 6)), "616200000000");
    EXPECT_EQ(ctx->convertedLength, 2);

    // No code tables yet.
    testtables::Context bare;
    len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(bare.get(), 2, "ab", &len, text, 'B'), -39);
}

TEST(CharacterItems, UnicodeFileNationalItems) {
    // A UTF-8 data file: national items use the national tables (through the
    // system code page), alphanumeric ones the ordinary pair.
    LHCodeTable natToDisp{}, natToFile{};
    natToDisp.source = testtables::side(Code::Ucs2Be);
    natToDisp.target = testtables::side(Code::Sjis);
    natToFile.source = testtables::side(Code::Sjis);
    natToFile.target = testtables::side(Code::Ucs2Be);
    testtables::Context ctx;
    ctx->InCodeMode = CODE_MODE_UNICODE;
    ctx->codeTables[CODE_TABLE_NATIONAL_FILE_TO_DISPLAY] = &natToDisp;
    ctx->codeTables[CODE_TABLE_NATIONAL_DISPLAY_TO_FILE] = &natToFile;
    char file[8];
    EXPECT_EQ(LHDispToOrg(ctx.get(), 8, file, 2, "\x82\xA0", 'I'), 0);
    EXPECT_EQ(hexOf(Bytes(file, 8)), "3042002000200020");
    char text[16];
    int32_t len = sizeof text;
    EXPECT_EQ(LHOrgToDisp(ctx.get(), 8, file, &len, text, 'I'), 0);
    EXPECT_STREQ(text, "\x82\xA0");
}
