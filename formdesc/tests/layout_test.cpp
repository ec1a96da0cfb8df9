// The stored layout: layout tables, the header check and the section sizes.
#include <gtest/gtest.h>

#include "form_builder.h"

using namespace formdesc;

TEST(Layout, TablesPlaceTheSectionFields) {
    EXPECT_EQ(kNormalLayout.rows[1].offset_pos, 140);
    EXPECT_EQ(kNormalLayout.rows[1].count_pos, 136);
    EXPECT_EQ(kNormalLayout.rows[5].count_pos, kNormalLayout.rows[37].count_pos);
    EXPECT_EQ(kNormalLayout.rows[35].offset_pos, 0);
    EXPECT_EQ(kNormalLayout.rows[43].offset_pos, 0);
    // The alternative order moves the section of offset field 208 behind
    // slot 34 and shifts the normal slots 35 to 39 up by one.
    EXPECT_EQ(kAlternativeLayout.rows[35].offset_pos, 208);
    EXPECT_EQ(kAlternativeLayout.rows[35].count_pos, 248);
    EXPECT_EQ(kAlternativeLayout.rows[36].offset_pos, 0);
    EXPECT_EQ(kAlternativeLayout.rows[37].offset_pos, 280);
    EXPECT_EQ(kAlternativeLayout.rows[39].offset_pos, 204);
    EXPECT_EQ(kAlternativeLayout.rows[40].offset_pos, 288);
    EXPECT_EQ(kAlternativeLayout.rows[41].offset_pos, 292);
    EXPECT_EQ(kAlternativeLayout.rows[34].offset_pos, 516);
    EXPECT_EQ(kAlternativeLayout.rows[30].desc_pad >> 8, 2);
    EXPECT_EQ(kNormalLayout.rows[30].desc_pad >> 8, 1);
    EXPECT_EQ(overflow_slot(&kNormalLayout), 35);
    EXPECT_EQ(overflow_slot(&kAlternativeLayout), 36);
}

TEST(Layout, HeaderSizeFollowsGenerationAndKind) {
    EXPECT_EQ(header_size(0, 14), 1024u);
    EXPECT_EQ(header_size(0, 0x81), 1024u);
    EXPECT_EQ(header_size(0, 7), 256u);
    EXPECT_EQ(header_size(0, 8), 384u);
    EXPECT_EQ(header_size(16, 1), 384u);
    EXPECT_EQ(header_size(17, 14), 384u);
}

struct HeaderCase {
    std::uint8_t generation, kind;
    std::uint32_t total;
    std::uint8_t level_byte, variant, flags;
    std::int32_t expected;
};

TEST(HeaderCheck, Rules) {
    const HeaderCase cases[] = {
        {0, 1, 400, 4, 0, 0, 0},
        {1, 1, 400, 4, 0, 0, -254},           // unknown generation
        {0, 7, 256, 4, 0, 0, 0},              // small screen form: 256 is enough
        {0, 7, 255, 4, 0, 0, -254},
        {0, 8, 384, 4, 0, 0, -254},           // others need more than 384
        {0, 8, 385, 4, 0, 0, 0},
        {0, 14, 1023, 4, 0, 0, -254},         // print forms at least 1024
        {0, 0x81, 1024, 4, 0, 0, 0},
        {16, 1, 0x40000, 4, 0, 0, 0},         // the limit itself passes
        {16, 1, 0x40001, 4, 0, 0, -253},
        {0, 0x82, 2048, 4, 0, 0, -252},
        {0, 15, 400, 4, 0, 0, 0},
        {0, 16, 400, 4, 0, 0, -252},
        {0, 0, 400, 4, 0, 0, -252},
        {16, 8, 400, 4, 0, 0, -252},
        {17, 7, 400, 4, 0, 0, 0},
        {0, 1, 400, 5, 0, 0, -251},           // level above 4
        {0, 1, 400, 0x82, 0, 0, -251},        // host level with bit 7
        {0, 1, 400, 0x83, 0, 0, 0},           // EUC with code type 3
        {0, 0x81, 1024, 3, 0, 0, -251},       // print forms of variant 0 need level 4
        {0, 1, 400, 3, 1, 0, -251},           // variants 1 and 2 need level 4
        {0, 1, 400, 2, 2, 0, -251},
        {0, 1, 400, 9, 5, 0, 0},              // other variants: no level rule
        {0, 14, 1024, 4, 0, 0x04, -254},      // print flag bits
        {0, 0x81, 1024, 4, 0, 0x40, -254},
        {0, 14, 1024, 4, 0, 0x10, -254},
        {0, 14, 1024, 4, 0, 0xAB, 0},
        {0, 1, 400, 4, 0, 0x54, 0},           // screen forms may have them
    };
    for (const HeaderCase& c : cases) {
        HeaderBuilder h(c.generation, c.kind, c.total);
        h.bytes().resize(1024);
        h.level_byte(c.level_byte).variant(c.variant).flags(c.flags);
        EXPECT_EQ(check_header(h.data(), nullptr), c.expected)
            << "generation " << int(c.generation) << " kind " << int(c.kind) << " total "
            << c.total << " level " << int(c.level_byte) << " variant " << int(c.variant)
            << " flags " << int(c.flags);
    }
}

TEST(HeaderCheck, FillsTheRequest) {
    FormRequest request{};
    HeaderBuilder old(0, 3, 600);
    old.level_byte(1).set8(158, 0x31);
    ASSERT_EQ(check_header(old.data(), &request), 0);
    EXPECT_EQ(request.code_byte, 0x31);
    EXPECT_EQ(request.generation, 0);
    EXPECT_EQ(request.medium_kind, 3);
    EXPECT_EQ(request.level, 1);
    EXPECT_EQ(request.code_type, 1);
    EXPECT_EQ(request.total_length, 600u);

    HeaderBuilder newer(16, 2, 1000);
    newer.level_byte(0x83).set8(266, 0xC0).set8(158, 0x11);
    ASSERT_EQ(check_header(newer.data(), &request), 0);
    EXPECT_EQ(request.code_byte, 0xC0);
    EXPECT_EQ(request.level, 3);
    EXPECT_EQ(request.code_type, 3);
    newer.level_byte(0x04);
    ASSERT_EQ(check_header(newer.data(), &request), 0);
    EXPECT_EQ(request.code_type, 2);
    // Another variant takes the level as the low nibble whatever it is.
    newer.level_byte(0x09).variant(7);
    ASSERT_EQ(check_header(newer.data(), &request), 0);
    EXPECT_EQ(request.level, 9);

    // A failing check leaves the request alone.
    FormRequest untouched{};
    HeaderBuilder bad(0, 0x82, 2048);
    EXPECT_EQ(check_header(bad.data(), &untouched), -252);
    EXPECT_EQ(untouched.total_length, 0u);
}

namespace {

std::int32_t Walk(const HeaderBuilder& h, std::uint32_t total, SectionEntry* set,
                  const SectionLayoutTable& table = kNormalLayout, bool big = true) {
    return compute_section_sizes(h.data(), h.size(), total, big, &table, set, -253);
}

}  // namespace

TEST(SectionSizes, FollowTheOffsets) {
    HeaderBuilder h(16, 1, 1000);
    h.section(1, 384).section(9, 400).section(10, 450).section(36, 600);
    SectionEntry set[kFormSetEntries] = {};
    set[20].size = 77;  // a slot with no offset keeps its size
    ASSERT_EQ(Walk(h, 1000, set), 0);
    EXPECT_EQ(set[0].size, 384);
    EXPECT_EQ(set[1].size, 16);
    EXPECT_EQ(set[9].size, 50);
    EXPECT_EQ(set[10].size, 150);
    EXPECT_EQ(set[36].size, 400);
    EXPECT_EQ(set[35].size, 0);
    EXPECT_EQ(set[2].size, 0);
    EXPECT_EQ(set[20].size, 0);  // slot 20 has an offset field holding 0
    // Slot 33's field lies beyond a 384-byte header: skipped, kept.
    set[33].size = 5;
    ASSERT_EQ(Walk(h, 1000, set), 0);
    EXPECT_EQ(set[33].size, 5);
}

TEST(SectionSizes, LittleEndianHeader) {
    HeaderBuilder h(16, 1, 1000);
    put32(h.bytes().data() + kNormalLayout.rows[1].offset_pos, 384, false);
    put32(h.bytes().data() + kNormalLayout.rows[4].offset_pos, 500, false);
    SectionEntry set[kFormSetEntries] = {};
    ASSERT_EQ(Walk(h, 900, set, kNormalLayout, false), 0);
    EXPECT_EQ(set[0].size, 384);
    EXPECT_EQ(set[1].size, 116);
    EXPECT_EQ(set[4].size, 400);
}

TEST(SectionSizes, LargeGapSpillsIntoTheOverflowSlot) {
    HeaderBuilder h(16, 1, 0);
    h.section(1, 384).section(36, 1000).section(38, 71000);
    SectionEntry set[kFormSetEntries] = {};
    ASSERT_EQ(Walk(h, 71100, set), 0);
    EXPECT_EQ(set[36].size, 65534);
    EXPECT_EQ(set[35].size, 4466);
    EXPECT_EQ(set[38].size, 100);

    // The same in the alternative order: the overflow slot is 36.
    HeaderBuilder alt(16, 1, 0);
    alt.order(0x40);
    alt.section(1, 384, kAlternativeLayout)
        .section(37, 1000, kAlternativeLayout)
        .section(39, 71000, kAlternativeLayout);
    SectionEntry alt_set[kFormSetEntries] = {};
    ASSERT_EQ(Walk(alt, 71100, alt_set, kAlternativeLayout), 0);
    EXPECT_EQ(alt_set[37].size, 65534);
    EXPECT_EQ(alt_set[36].size, 4466);
    EXPECT_EQ(alt_set[35].size, 0);
}

TEST(SectionSizes, FirstSectionFarBehindTheHeader) {
    HeaderBuilder h(16, 1, 0);
    h.section(36, 1024).section(37, 1100);
    SectionEntry set[kFormSetEntries] = {};
    ASSERT_EQ(Walk(h, 1200, set), 0);
    EXPECT_EQ(set[0].size, 384);
    EXPECT_EQ(set[35].size, 640);
    EXPECT_EQ(set[36].size, 76);
    EXPECT_EQ(set[37].size, 100);
}

TEST(SectionSizes, OversizedSectionsAreRefusedNotCut) {
    SectionEntry set[kFormSetEntries] = {};
    // A gap of 70,000 bytes before the overflow slot has no place to go.
    HeaderBuilder early(16, 1, 0);
    early.section(1, 384).section(9, 70384);
    EXPECT_EQ(Walk(early, 70500, set), -253);
    // A last section beyond 65,534 bytes.
    HeaderBuilder last(16, 1, 0);
    last.section(1, 384);
    EXPECT_EQ(Walk(last, 384 + 70000, set), -253);
    EXPECT_EQ(compute_section_sizes(last.data(), last.size(), 384 + 70000, true, &kNormalLayout,
                                    set, -353),
              -353);
    // Two spills cannot share the one overflow slot.
    HeaderBuilder two(16, 1, 0);
    two.section(1, 384).section(36, 1000).section(38, 71000).section(39, 141000);
    EXPECT_EQ(Walk(two, 141100, set), -253);
    // Offsets that go backwards, or a total below the last offset.
    HeaderBuilder back(16, 1, 0);
    back.section(1, 900).section(4, 500);
    EXPECT_EQ(Walk(back, 1000, set), -253);
    HeaderBuilder shorter(16, 1, 0);
    shorter.section(1, 900);
    EXPECT_EQ(Walk(shorter, 800, set), -253);
}

TEST(SectionSizes, DamagedHeadersNeverLoseBytes) {
    // Random offsets (often backwards, past the end or oversized): the walk
    // either refuses the header or accounts for every byte exactly once.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const bool alternative = round % 2 == 1;
        const SectionLayoutTable& table = alternative ? kAlternativeLayout : kNormalLayout;
        HeaderBuilder h(round % 3 == 0 ? 0 : 16, round % 3 == 0 ? 14 : 1, 0);
        std::uint32_t pos = h.size();
        for (int slot = 1; slot < kFormSlots; ++slot) {
            const std::uint16_t field = table.rows[slot].offset_pos;
            if (field == 0 || field + 4u > h.size() || next() % 3 == 0) continue;
            // Mostly increasing offsets, sometimes wild ones.
            pos += next() % (round % 5 == 0 ? 80000 : 3000);
            h.section(slot, next() % 17 == 0 ? next() % 0x50000 : pos, table);
        }
        const std::uint32_t total = pos + next() % 70000;
        SectionEntry set[kFormSetEntries] = {};
        if (Walk(h, total, set, table) != 0) continue;
        ++accepted;
        std::uint32_t sum = 0;
        for (int slot = 0; slot < kFormSlots; ++slot) sum += set[slot].size;
        ASSERT_EQ(sum, total) << "round " << round;
    }
    EXPECT_GT(accepted, 100);
}
