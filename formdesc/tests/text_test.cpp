// Text converters by the own tables.
#include "hostcode_test.h"

namespace {

using hostcode::euctokvf;
using hostcode::euctosjis;
using hostcode::kvftoeuc;
using hostcode::sjistoeuc;
using hostcode::sjistokvf;

// One conversion and its outcome. A result of 0 is a full conversion, a positive one means that
// something was substituted or dropped, and a negative one is a failure.
struct TextCase {
    const char* name;
    hostcode::Converter f;
    std::string src;
    // The low bits of kind give the text form: 1 single-byte, 2 two-byte, 3 mixed. Bit 0x10
    // selects the prefixed EUC shape: the same supplementary character is 0x8F 0xA1 0xA1 with it
    // and 0xA1 0x21 without.
    int mode, kind;
    const char* sub2;
    int result;
    std::string expect;
};

TEST(HostText, ConverterCases) {
    const std::string mixed = B({0xC1, 0x28, 0xB0, 0xA1, 0x29, 0xC2});
    const TextCase cases[] = {
        {"host mixed to Shift_JIS", ebkvftosjis, mixed, 2, 3, "\x81\x51", 0,
         B({'A', 0x88, 0x9F, 'B'})},
        {"control pair dropped", ebkvftosjis, B({0xC1, 0x28, 0xB0, 0xA1, 0x30, 0xC0, 0x29, 0xC2}),
         2, 3, "\x81\x51", 2, B({'A', 0x88, 0x9F, 'B'})},
        {"host two-byte without equivalent", ebkvftosjis, B({0x41, 0xA1}), 2, 2, "\x81\x51", 1,
         B({0x81, 0x51})},
        {"bad two-byte substitute", ebkvftosjis, B({0x41, 0xA1}), 2, 2, "AB", -2, ""},
        {"host single byte without equivalent", ebkvftosjis, B({0x41}), 2, 1, "", 1, "_"},
        {"odd two-byte text", ebkvftosjis, B({0xB0}), 2, 2, "", -1, ""},
        {"Shift_JIS mixed to host closes its shift", sjistokvf, B({'A', 0x88, 0x9F}), 2, 3, "", 0,
         B({0xC1, 0x28, 0xB0, 0xA1, 0x29})},
        {"Shift_JIS lead byte as single-byte text", sjistokvf, B({0x88}), 2, 1, "", -1, ""},
        {"host supplementary, prefixed", kvftoeuc, B({0x41, 0xA1}), 2, 0x12, "", 0,
         B({0x8F, 0xA1, 0xA1})},
        {"host supplementary, packed", kvftoeuc, B({0x41, 0xA1}), 2, 0x02, "", 0, B({0xA1, 0x21})},
        {"host row F7 needs the substitute", kvftoeuc, B({0xF7, 0xA1}), 2, 0x12, "", -2, ""},
        {"host row F7 with substitute", kvftoeuc, B({0xF7, 0xA1}), 2, 0x12, "\xA1\xB2", 1,
         B({0xA1, 0xB2})},
        {"host exception to EUC", kvftoeuc, B({0x76, 0xA7}), 2, 0x12, "", 0, B({0xA2, 0xCC})},
        {"host mixed needs the prefix bit", kvftoeuc, mixed, 2, 3, "", -1, ""},
        {"host kana to EUC", kvftoeuc, B({0x81}), 1, 0x11, "", 0, B({0x8E, 0xB1})},
        {"packed supplementary to host", euctokvf, B({0xA1, 0x21}), 2, 0x02, "", 0,
         B({0x41, 0xA1})},
        {"ideographic space to host", euctokvf, B({0xA1, 0xA1}), 2, 0x02, "", 0, B({0x40, 0x40})},
        {"EUC mixed to host", euctokvf, B({'A', 0xB0, 0xA1, 'B'}), 2, 0x13, "", 0,
         B({0xC1, 0x28, 0xB0, 0xA1, 0x29, 0xC2})},
        {"supplementary to Shift_JIS user area", euctosjis, B({0x8F, 0xDD, 0xA1}), 2, 0x12,
         "\x81\x51", 0, B({0xF0, 0x40})},
        {"supplementary without equivalent", euctosjis, B({0x8F, 0xB0, 0xA1}), 2, 0x12, "\x81\x51",
         1, B({0x81, 0x51})},
        {"invalid in every shape", euctosjis, B({0xA1, 0x7F}), 2, 0x12, "\x81\x51", -1, ""},
        {"EUC mixed to Shift_JIS", euctosjis, B({'A', 0x8E, 0xB1, 0xB0, 0xA1}), 2, 0x13, "\x81\x51",
         0, B({'A', 0xB1, 0x88, 0x9F})},
        {"Shift_JIS user area to supplementary", sjistoeuc, B({0xF0, 0x40}), 2, 0x12, "", 0,
         B({0x8F, 0xDD, 0xA1})},
        {"Shift_JIS kana to EUC", sjistoeuc, B({'A', 0xB1}), 2, 0x13, "", 0, B({'A', 0x8E, 0xB1})},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The single-byte substitute is "_" for all cases, which is why the host byte 0x41 is
        // expected to become "_" with result 1.
        Converted r = Convert(c.f, c.src, c.mode, c.kind, "_", c.sub2);
        EXPECT_EQ(r.result, c.result);
        // After a failure the output has no defined content, so the expected text is left empty
        // and not compared.
        if (c.result >= 0) {
            EXPECT_EQ(Hex(r.text), Hex(c.expect));
        }
    }
}

// A character that maps to EUC without a substitute must return to the same host code. The
// exception pairs are all walked, while the rows mapped by rule are sampled with one character
// each.
TEST(HostText, HostEucRoundTripOverTheTables) {
    for (int i = 0; i < hostcode::kvf_exception_count(); ++i) {
        std::uint16_t kvf, jis;
        hostcode::kvf_exception_pair(i, &kvf, &jis);
        // The code is split with the high byte first, as it stands in text: 0x76A7 becomes 0x76
        // 0xA7.
        std::string host = B({kvf >> 8, kvf & 0xFF});
        // Both EUC shapes are tried, packed and prefixed; the way back has to use the same kind or
        // the bytes would be read in the wrong shape.
        for (int kind : {0x02, 0x12}) {
            Converted e = Convert(kvftoeuc, host, 2, kind);
            // Only 0 will do here: a positive result would mean that a substitute was written, and
            // that cannot lead back to the original.
            ASSERT_EQ(e.result, 0);
            Converted h = Convert(euctokvf, e.text, 2, kind);
            ASSERT_EQ(h.result, 0);
            EXPECT_EQ(Hex(h.text), Hex(host)) << kind;
        }
    }
    // The rule-mapped rows go back too.
    for (int row : {0x41, 0x75, 0x76, 0x78, 0x79, 0xA0, 0xF8}) {
        std::string host = B({row, 0xA5});
        Converted e = Convert(kvftoeuc, host, 2, 0x12);
        ASSERT_EQ(e.result, 0) << row;
        EXPECT_EQ(Hex(Convert(euctokvf, e.text, 2, 0x12).text), Hex(host)) << row;
    }
}

TEST(HostText, NoConverterWritesPastItsCapacity) {
    const std::string host = B({0x28, 0xB0, 0xA1, 0xB0, 0xA1, 0x29});
    // Each input holds two two-byte characters and needs at least 4 bytes of output, so every
    // capacity from 0 to 3 is too small.
    for (int cap = 0; cap < 4; ++cap) {
        SCOPED_TRACE(cap);
        EXPECT_EQ(Convert(ebkvftosjis, host, 2, 3, "_", "\x81\x51", 2, cap).result, -1);
        // Towards the host the need is greater: 4 bytes of text and the two shift codes 0x28 and
        // 0x29 make 6.
        EXPECT_EQ(Convert(sjistokvf, B({0x88, 0x9F, 0x88, 0x9F}), 2, 3, "_", "", 2, cap).result,
                  -1);
        EXPECT_EQ(Convert(kvftoeuc, host, 2, 0x13, "_", "", 2, cap).result, -1);
        EXPECT_EQ(Convert(euctosjis, B({0xB0, 0xA1, 0xB0, 0xA1}), 2, 0x12, "_", "", 2, cap).result,
                  -1);
    }
    // Exactly 4 bytes are enough, as the shift codes do not appear in Shift_JIS. This shows that
    // the limit is not one byte too strict.
    EXPECT_EQ(Convert(ebkvftosjis, host, 2, 3, "_", "\x81\x51", 2, 4).result, 0);
    // A long substitute does not fit either.
    EXPECT_EQ(Convert(ebkvftosjis, B({0x41}), 2, 1, "____", "", 2, 3).result, -1);
}

TEST(HostText, MissingCodeconvFallsBackToTheOwnTables) {
    // The private registry holds no "insdir": the engine gives -3 and the
    // own tables convert; a codeconv-only engine reports -3.
    const std::string mixed = B({0xC1, 0x28, 0xB0, 0xA1, 0x29, 0xC2});
    // The last argument chooses the engine: 0 tries codeconv and falls back to the own tables, 1
    // uses codeconv alone, and 2, as in the capacity test, uses the own tables.
    Converted r = Convert(ebkvftosjis, mixed, 2, 3, "_", "\x81\x51", 0);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(Hex(r.text), Hex(B({'A', 0x88, 0x9F, 'B'})));
    // The failed attempt has switched codeconv off, which the remaining checks build on.
    EXPECT_FALSE(hostcode::codeconv_enabled());
    EXPECT_EQ(Convert(ebkvftosjis, mixed, 2, 3, "_", "\x81\x51", 1).result, -3);
    unsigned char kvf[2] = {0xB0, 0xA1};
    std::uint16_t jis = 0;
    EXPECT_EQ(kvftojis(kvf, &jis, 1), -3);
    // The same character converts once the fallback is allowed: 0xB0 0xA1 without the high bit of
    // each byte is 0x30 0x21, so the code is 0x3021.
    EXPECT_EQ(kvftojis(kvf, &jis, 0), 0);
    EXPECT_EQ(jis, 0x3021);
    EXPECT_EQ(miconv_relase(), 0);
    EXPECT_FALSE(hostcode::codeconv_enabled());  // a release does not re-enable it
}

}  // namespace
