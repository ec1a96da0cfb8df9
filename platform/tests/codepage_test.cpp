#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/path.h"
#include "platform/syserror.h"

namespace {

using plat::from_utf16;
using plat::to_utf16;

// Restores the system code page after a test that changes it.
struct SystemCodepageGuard {
    ~SystemCodepageGuard() { plat::set_system_codepage(plat::kCp932); }
};

TEST(Codepage, Cp932DecodesStandardAndExtensionRows) {
    struct Case {
        const char* bytes;
        std::u16string wide;
    };
    const Case cases[] = {
        {"abc\\~", u"abc\\~"},
        {"\xB1\xDF", u"\uFF71\uFF9F"},  // half-width katakana
        {"\x83\x65\x83\x58\x83\x67", u"\u30C6\u30B9\u30C8"},
        {"\x81\x5F\x81\x60", u"\uFF3C\uFF5E"},  // full-width backslash and tilde
        {"\x87\x40", u"\u2460"},                // NEC row 13
        {"\xED\x40", u"\u7E8A"},                // NEC-selected IBM extension
        {"\xFA\x40", u"\u2170"},                // IBM extension
        {"\xF0\x40", u"\uE000"},                // user-defined area
        {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},  // refused by iconv
    };
    for (const Case& c : cases) EXPECT_EQ(to_utf16(c.bytes, plat::kCp932), c.wide) << c.bytes;
}

TEST(Codepage, Cp932BadBytesBecomeTheDefaultCharacter) {
    EXPECT_EQ(to_utf16("\x83", plat::kCp932), u"\u30FB");         // lead byte at the end
    EXPECT_EQ(to_utf16("\x85\x40", plat::kCp932), u"\u30FB");     // unassigned pair
    EXPECT_EQ(to_utf16("\x83\x20z", plat::kCp932), u"\u30FB z");  // lead byte without trail
}

TEST(Codepage, Cp932EncodesWithTheSystemsChoiceAmongDuplicates) {
    struct Case {
        std::u16string wide;
        std::string bytes;
    };
    const Case cases[] = {
        {u"\u2170", "\xFA\x40"},  // IBM row, not the NEC-selected copy
        {u"\u7E8A", "\xFA\x5C"},
        {u"\u2252", "\x81\xE0"},  // standard row, not NEC row 13
        {u"\uFFE2", "\x81\xCA"},
        {u"\u2160", "\x87\x54"},  // NEC row 13, not the IBM row
        {u"\uFF71a\u30C6",
         "\xB1"
         "a\x83\x65"},
        {u"\uF8F0", "\xA0"},
    };
    for (const Case& c : cases) EXPECT_EQ(from_utf16(c.wide, plat::kCp932), c.bytes);
}

TEST(Codepage, Cp932EveryPairRoundTrips) {
    // FNV-1a over the UTF-16 unit (low byte first) of every lead/trail pair in
    // order, unassigned pairs as U+30FB: the system's table holds 9604 pairs
    // and gives this fingerprint, so any pair the C library maps differently
    // (or refuses) shows up here.
    std::uint64_t fingerprint = 0xCBF29CE484222325u;
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            std::u16string wide = to_utf16(pair, plat::kCp932);
            ASSERT_EQ(wide.size(), 1u);
            for (unsigned byte : {wide[0] & 0xFFu, unsigned{wide[0]} >> 8})
                fingerprint = (fingerprint ^ byte) * 0x100000001B3u;
            if (wide[0] == 0x30FB && pair != "\x81\x45") continue;  // unassigned
            ++mapped;
            bool used = false;
            std::string back = from_utf16(wide, plat::kCp932, &used);
            EXPECT_FALSE(used);
            EXPECT_EQ(to_utf16(back, plat::kCp932), wide) << std::hex << lead << trail;
        }
    }
    EXPECT_GT(mapped, 9000);  // JIS X 0208, NEC, IBM and user-defined rows
    EXPECT_EQ(mapped, 9604);
    EXPECT_EQ(fingerprint, 0xF9FCCE84517FC484u);
}

TEST(Codepage, UnmappableCharactersUseTheDefaultCharacter) {
    bool used = false;
    EXPECT_EQ(from_utf16(u"a\u00E9b", plat::kCp932, &used), "a?b");
    EXPECT_TRUE(used);
    EXPECT_EQ(from_utf16(u"\U0001F600", plat::kCp932, &used), "?");  // one per code point
    EXPECT_TRUE(used);

    char out[8] = {};
    used = false;
    int n = plat::wide_to_multibyte(plat::kCp932, u"x\u00E9", 2, out, sizeof out, "#", &used);
    EXPECT_EQ(std::string(out, n), "x#");
    EXPECT_TRUE(used);
    n = plat::wide_to_multibyte(plat::kCp932, u"xy", 2, out, sizeof out, nullptr, &used);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(used);
}

TEST(Codepage, SizeQueryContract) {
    const char* text = "\x83\x65\x83\x58t";                                     // 3 characters
    EXPECT_EQ(plat::multibyte_to_wide(plat::kCp932, text, -1, nullptr, 0), 4);  // with terminator
    EXPECT_EQ(plat::multibyte_to_wide(plat::kCp932, text, 5, nullptr, 0), 3);

    char16_t wide[4] = {};
    EXPECT_EQ(plat::multibyte_to_wide(plat::kCp932, text, -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"\u30C6\u30B9t");

    plat::set_last_error(0);
    EXPECT_EQ(plat::multibyte_to_wide(plat::kCp932, text, -1, wide, 3), 0);
    EXPECT_EQ(plat::last_error(), plat::kErrorInsufficientBuffer);

    EXPECT_EQ(plat::wide_to_multibyte(plat::kCp932, u"\u30C6t", -1, nullptr, 0), 4);
    char narrow[2];
    EXPECT_EQ(plat::wide_to_multibyte(plat::kCp932, u"\u30C6t", -1, narrow, 2), 0);
    EXPECT_EQ(plat::last_error(), plat::kErrorInsufficientBuffer);

    struct Bad {
        unsigned cp;
        const char* src;
        int src_len;
    };
    for (const Bad& b : {Bad{plat::kCp932, "x", 0}, Bad{plat::kCp932, nullptr, 1},
                         Bad{plat::kCp932, "x", -2}, Bad{12345, "x", 1}}) {
        plat::set_last_error(0);
        EXPECT_EQ(plat::multibyte_to_wide(b.cp, b.src, b.src_len, wide, 4), 0);
        EXPECT_EQ(plat::last_error(), plat::kErrorInvalidParameter);
    }
}

TEST(Codepage, SystemCodepageCanBeUtf8) {
    SystemCodepageGuard guard;
    EXPECT_EQ(plat::system_codepage(), plat::kCp932);
    EXPECT_EQ(to_utf16("\x83\x65"), u"\u30C6");
    plat::set_system_codepage(plat::kCpUtf8);
    EXPECT_EQ(to_utf16("\xE3\x83\x86\xF0\x9F\x98\x80"), u"\u30C6\U0001F600");
    EXPECT_EQ(from_utf16(u"\u30C6\U0001F600"), "\xE3\x83\x86\xF0\x9F\x98\x80");
    EXPECT_EQ(to_utf16("a\xFF"
                       "b\xE3\x83"),
              u"a\uFFFD"
              u"b\uFFFD");
    EXPECT_EQ(to_utf16("\xED\xA0\x80"), u"\uFFFD");  // an encoded surrogate
    EXPECT_EQ(plat::to_utf8("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(Codepage, EbcdicCodepagesAreNeverTakenForAscii) {
    // "AB1" in EBCDIC, and the ASCII bytes of "AB1" read as EBCDIC.
    EXPECT_TRUE(plat::is_valid_codepage(37));
    EXPECT_EQ(to_utf16("\xC1\xC2\xF1", 37), u"AB1");
    EXPECT_EQ(from_utf16(u"AB1", 37), "\xC1\xC2\xF1");
    EXPECT_EQ(from_utf16(u"A", 500), "\xC1");
    EXPECT_EQ(to_utf16("A", 37), u"\u00A0");  // 0x41 is a no-break space there
    EXPECT_EQ(plat::to_utf8("\xC1", 1140), "A");
    EXPECT_FALSE(plat::is_valid_codepage(38));
}

TEST(Codepage, OtherCodepagesGoThroughIconv) {
    EXPECT_EQ(to_utf16("\x80\xE9", plat::kCp1252), u"\u20AC\u00E9");
    EXPECT_EQ(from_utf16(u"\u20AC\u00E9", plat::kCp1252), "\x80\xE9");
    bool used = false;
    EXPECT_EQ(from_utf16(u"a\u30C6b", plat::kCpLatin1, &used), "a?b");
    EXPECT_TRUE(used);
    EXPECT_EQ(to_utf16("\xA4\xA2x", plat::kCpEucJp), u"\u3042x");
    EXPECT_EQ(to_utf16("a\xFF"
                       "b",
                       plat::kCpEucJp),
              u"a\uFFFD"
              u"b");
    // A shift encoding ends back in its initial state.
    EXPECT_EQ(from_utf16(u"\u3042", 50220), "\x1B$B$\"\x1B(B");
    EXPECT_EQ(plat::to_utf8("\x83\x65", plat::kCp932), "\xE3\x83\x86");
    EXPECT_EQ(plat::from_utf8("\xE3\x83\x86", plat::kCp932), "\x83\x65");
    // A code page nobody converts: the whole-string form keeps each byte's value.
    EXPECT_FALSE(plat::is_valid_codepage(12345));
    EXPECT_EQ(to_utf16("a\xE9", 12345), u"a\u00E9");
}

TEST(Codepage, ConversionsAreSafeAcrossThreads) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                unsigned cp = t % 2 ? plat::kCp1252 : plat::kCpEucJp;
                const char* in = t % 2 ? "\x80 euro" : "\xA4\xA2 a";
                std::u16string expect = t % 2 ? u"\u20AC euro" : u"\u3042 a";
                if (to_utf16(in, cp) != expect) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(Codepage, LeadBytesAndCharacterSteps) {
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(plat::is_lead_byte(static_cast<unsigned char>(b), plat::kCp932), lead) << b;
    }
    // "a", "ソ" (trail byte 0x5C), "b", a dangling lead byte.
    const char text[] =
        "a\x83\x5C"
        "b\x83";
    const char* p = text;
    std::vector<int> steps;
    while (*p) {
        const char* next = plat::char_next(p, plat::kCp932);
        steps.push_back(static_cast<int>(next - p));
        p = next;
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(plat::char_next(p, plat::kCp932), p);  // stays on the terminator
    EXPECT_EQ(plat::char_prev(text, text + 4, plat::kCp932), text + 3);
    EXPECT_EQ(plat::char_prev(text, text + 3, plat::kCp932), text + 1);
    EXPECT_EQ(plat::char_prev(text, text, plat::kCp932), text);

    std::string_view s = "dir\\\x83\x5C";  // the last 0x5C is a trail byte
    EXPECT_EQ(plat::find_last_char(s, '\\', plat::kCp932), 3u);
    EXPECT_EQ(plat::find_char(s, '\\', 4, plat::kCp932), std::string_view::npos);
    EXPECT_EQ(plat::find_last_char(s, '\\', plat::kCp1252), 5u);

    const char* utf8 = "\xE3\x83\x86x";
    EXPECT_EQ(plat::char_next(utf8, plat::kCpUtf8), utf8 + 3);
    EXPECT_EQ(plat::char_prev(utf8, utf8 + 3, plat::kCpUtf8), utf8);
}

// A lead byte pairs only with a byte that can stand second: UTF-8 folder
// names read as CP932 end in a lead byte here, and the "/" after them stays
// a character of its own, as do a quote and a line end after a lead byte.
TEST(Codepage, LeadByteWithoutSecondByteStandsAlone) {
    struct Case {
        std::string_view text;
        std::size_t cut;  // the position of the "/"
    };
    const Case cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E/MEMK.CBL", 9},  // UTF-8 "日本語/"
        {"DATEN \xD0\x95/MEMK.CBL", 8},                        // UTF-8 "DATEN Е/"
        {"data \xC4\x81/MEMK.CBL", 7},                         // UTF-8 "data ā/"
        {"\x83\x5C/x", 2},                                     // CP932 "ソ/"
        {"\x81\x7F/x", 2},                                     // 0x7F is no second byte
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < c.text.size(); i = plat::char_next(c.text, i, plat::kCp932))
            starts.push_back(i);
        EXPECT_NE(std::find(starts.begin(), starts.end(), c.cut), starts.end()) << c.text;
        const std::string z(c.text);
        const char* slash = nullptr;
        for (const char* q = z.c_str(); *q; q = plat::char_next(q, plat::kCp932))
            if (*q == '/') slash = q;
        EXPECT_EQ(slash, z.c_str() + c.cut) << c.text;
        EXPECT_EQ(plat::char_prev(z.c_str(), z.c_str() + c.cut + 1, plat::kCp932),
                  z.c_str() + c.cut);
    }
    EXPECT_EQ(plat::char_next("\x95'", 0, plat::kCp932), 1u);
    EXPECT_EQ(plat::char_next("\x95\n", 0, plat::kCp932), 1u);
    EXPECT_EQ(plat::char_next("\x95@", 0, plat::kCp932), 2u);
    EXPECT_EQ(plat::fit_length("\x81/", 1, plat::kCp932), 1u);
    // The other double-byte code pages keep their own second-byte ranges.
    EXPECT_EQ(plat::char_next("\xB0/", 0, 936), 1u);
    EXPECT_EQ(plat::char_next("\xB0\x40", 0, 936), 2u);
    EXPECT_EQ(plat::char_next("\xB0\x40", 0, 949), 1u);
    EXPECT_EQ(plat::char_next("\xA4\x80", 0, 950), 1u);
    EXPECT_EQ(plat::char_next("\xA4\xA1", 0, 950), 2u);
}

TEST(Codepage, FixedFieldsAreCutBetweenCharacters) {
    struct Case {
        std::string_view text;
        std::size_t max;
        std::size_t fit;
    };
    const Case cases[] = {
        {"ABCDE", 3, 3},
        {"AB", 5, 2},
        {"A\x8C\xDA\x8B\x71", 4, 3},  // "A" and one kanji: the second's lead byte stays out
        {"A\x8C\xDA\x8B\x71", 5, 5},
        {"\x83\x5C\x83\x5C", 3, 2},  // trail bytes 0x5C are no characters of their own
        {"\xB6\xC5\xB6", 2, 2},      // half-width kana take one byte
        {"\x8C\xDA", 1, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::fit_length(c.text, c.max, plat::kCp932), c.fit) << c.max;
    }
    EXPECT_EQ(plat::fit_length("\xE3\x83\x86x", 2, plat::kCpUtf8), 0u);
}

}  // namespace
