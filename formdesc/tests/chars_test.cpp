// Character layer: KVF to JIS X 0208, KVF and Shift_JIS pairs, the EBCDIC
// single-byte tables.
#include <cstring>

#include "hostcode_test.h"

namespace {

// Checks the character conversions by code pairs: cases pack a 16-bit code into two bytes, high
// byte first, and compare a converter's return code and output. KVF goes to JIS with and without a
// substitute, then to Shift_JIS and back, and the single-byte tables are checked against their
// reverse tables.
struct KvfCase {
    std::uint16_t kvf;
    int result;
    std::uint16_t jis;  // when result is 0
};

TEST(HostChars, KvfToJisByOwnTables) {
    // A plain pair loses the high bit of both bytes, 0xB0A1 becoming 0x3021; 0xF2F4 would give
    // 0x7274 that way but must come out as 0x3229.
    const KvfCase cases[] = {
        {0x4040, 0, 0x2121}, {0xA1A1, 0, 0x2121}, {0xB0A1, 0, 0x3021}, {0x7FD0, 0, 0x223A},
        {0xF2F4, 0, 0x3229}, {0x76A7, 0, 0x224C}, {0x4140, -1, 0},     {0x41A1, 1, 0},
        {0x9AA1, 1, 0},      {0xA1A0, -1, 0},     {0x80A1, 0, 0x0021}, {0xFEFE, 0, 0x7E7E},
        {0x0000, -1, 0},
    };
    for (const KvfCase& c : cases) {
        SCOPED_TRACE(c.kvf);
        unsigned char src[2] = {static_cast<unsigned char>(c.kvf >> 8),
                                static_cast<unsigned char>(c.kvf)};
        // The sentinel shows that a result other than 0 leaves the output untouched.
        std::uint16_t dst = 0xEEEE;
        EXPECT_EQ(kvftojis(src, &dst, 2), c.result);
        EXPECT_EQ(dst, c.result == 0 ? c.jis : 0xEEEE);
    }
}

TEST(HostChars, EveryExceptionPairIsFoundBothWays) {
    ASSERT_EQ(hostcode::kvf_exception_count(), 115);
    for (int i = 0; i < 115; ++i) {
        std::uint16_t kvf, jis, got = 0;
        hostcode::kvf_exception_pair(i, &kvf, &jis);
        unsigned char src[2] = {static_cast<unsigned char>(kvf >> 8),
                                static_cast<unsigned char>(kvf)};
        ASSERT_EQ(kvftojis(src, &got, 2), 0) << i;
        EXPECT_EQ(got, jis);
        // And back from Shift_JIS.
        unsigned char sj[2];
        // Going out and back must give the same KVF code, so no two exception pairs may share a
        // Shift_JIS code.
        ASSERT_EQ(hostcode::kvftosjis_pair(src, sj), 0);
        std::uint16_t back = 0;
        ASSERT_EQ(hostcode::sjistokvf_pair(sj, &back), 0);
        EXPECT_EQ(back, kvf) << i;
    }
}

TEST(HostChars, KvfToJisWithSubstitute) {
    unsigned char user[2] = {0x80, 0xA1}, none[2] = {0x41, 0xA1}, plain[2] = {0xB0, 0xA1};
    const unsigned char sub[2] = {0x22, 0x2E}, bad[2] = {0x22, 0x7F};
    std::uint16_t dst = 0;
    // 0x80A1 converts with result 0 in kvftojis, but here it takes the substitute and reports 1.
    EXPECT_EQ(kvftojis2(user, &dst, sub, 2), 1);
    EXPECT_EQ(std::memcmp(&dst, sub, 2), 0);  // stored in text order
    EXPECT_EQ(kvftojis2(none, &dst, nullptr, 2), -2);
    // A substitute whose second byte is 0x7F, beyond the JIS limit of 0x7E, is refused just like a
    // null one.
    EXPECT_EQ(kvftojis2(none, &dst, bad, 2), -2);
    EXPECT_EQ(kvftojis2(plain, &dst, sub, 2), 0);
    EXPECT_EQ(dst, 0x3021);
    EXPECT_EQ(kvftojis2(nullptr, &dst, sub, 2), -1);
    EXPECT_EQ(kvftojis2(plain, nullptr, sub, 2), -1);
}

TEST(HostChars, ShiftJisPairs) {
    // The failing rows cover a trail byte of 0x7F, a lead byte of 0xA0 and a trail byte below
    // 0x40.
    struct {
        int sjis, result, kvf;
    } cases[] = {{0x8140, 0, 0x4040}, {0x889F, 0, 0xB0A1}, {0xF040, 0, 0x80A1},
                 {0x817F, -1, 0},     {0xA040, -1, 0},     {0x8130, -1, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.sjis);
        unsigned char src[2] = {static_cast<unsigned char>(c.sjis >> 8),
                                static_cast<unsigned char>(c.sjis)};
        std::uint16_t v = 0;
        EXPECT_EQ(hostcode::sjistokvf_pair(src, &v), c.result);
        if (c.result == 0) {
            EXPECT_EQ(v, c.kvf);
        }
    }
    // KVF user-defined rows reach the Shift_JIS user-defined area.
    unsigned char first[2] = {0x80, 0xA1}, last[2] = {0x99, 0xFE}, sj[2];
    ASSERT_EQ(hostcode::kvftosjis_pair(first, sj), 0);
    EXPECT_EQ(sj[0], 0xF0);
    EXPECT_EQ(sj[1], 0x40);
    ASSERT_EQ(hostcode::kvftosjis_pair(last, sj), 0);
    // The 26 rows of 94 codes fill the 13 lead bytes 0xF0 to 0xFC at 188 codes each, so the last
    // row ends in 0xFC.
    EXPECT_EQ(sj[0], 0xFC);
}

TEST(HostChars, EbcdicTables) {
    const unsigned char* v1 = hostcode::ebcdic_to_pc(1);
    const unsigned char* v2 = hostcode::ebcdic_to_pc(2);
    const unsigned char* v3 = hostcode::ebcdic_to_pc(3);
    EXPECT_EQ(v1[0x5B], 0x5C);
    EXPECT_EQ(v2[0x5B], 0x24);
    EXPECT_EQ(v1[0x81], 0xB1);
    EXPECT_EQ(v2[0x81], 0x61);
    EXPECT_EQ(hostcode::pc_to_ebcdic(1)[0x61], 0xFF);
    EXPECT_EQ(hostcode::pc_to_ebcdic(1)[0xA0], 0x40);
    EXPECT_EQ(hostcode::ebcdic_to_pc(4), nullptr);
    int mapped1 = 0, mapped2 = 0;
    for (int b = 0; b < 256; ++b) {
        // 0xFF marks a byte without a mapping, so it is left out of the count.
        mapped1 += v1[b] != 0xFF;
        mapped2 += v2[b] != 0xFF;
        EXPECT_EQ(v2[b], v3[b]);
        // Each reverse table is the inverse.
        if (v2[b] != 0xFF) {
            // Holds only if no two EBCDIC bytes map to the same PC byte.
            EXPECT_EQ(hostcode::pc_to_ebcdic(2)[v2[b]], b);
        }
        if (v1[b] != 0xFF) {
            EXPECT_EQ(hostcode::pc_to_ebcdic(1)[v1[b]], b);
        }
    }
    EXPECT_EQ(mapped2, 128);
    EXPECT_EQ(mapped1, 165);
    EXPECT_EQ(v1[0xFF], 0xFF);
}

}  // namespace
