// The structure-analysis reader over hand-made files: depths from level
// numbers, REDEFINES runs, elementary OCCURS under a group of their own,
// bit lengths, the second 01 record, the item limit and damaged files.
#include "copybuild/saireader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cblcomp32/sai.h"
#include "hvcommon/fileio.h"

namespace {

namespace fs = std::filesystem;
using cblcomp::SaiItem;
using copybuild::SaiResult;

SaiItem Group(int level, const char* name, uint32_t offset = 0, uint32_t length = 0) {
    SaiItem s;
    s.flags = cblcomp::kFlagGroup;
    s.usage = cblcomp::kUsageGroup;
    s.level = static_cast<uint8_t>(level);
    s.name = name;
    s.offset = offset;
    s.length = length;
    return s;
}

SaiItem Elem(int level, const char* name, uint8_t usage, uint32_t offset, uint32_t length,
             uint8_t digits = 0, int16_t scale = 0, uint8_t sign = 0) {
    SaiItem s;
    s.usage = usage;
    s.level = static_cast<uint8_t>(level);
    s.name = name;
    s.offset = offset;
    s.length = length;
    s.digits = digits;
    s.scale = scale;
    s.sign = sign;
    return s;
}

SaiItem Redefining(SaiItem s) {
    s.redefines = true;
    return s;
}

std::string Items(std::initializer_list<SaiItem> items) {
    std::string bytes;
    for (const SaiItem& i : items) bytes += cblcomp::EncodeItem(i);
    return bytes;
}

std::string Occurs(uint32_t n) {
    return cblcomp::EncodeOccurs(n, n, false);
}

struct Want {
    int level;
    const char* name;
    int repetitions;
    char letter;
    int position, length, digits = 0, decimals = 0, sign = 0;
};

class SaiReader : public ::testing::Test {
  protected:
    std::string path_;
    std::vector<tagLAYITEM> items_ = std::vector<tagLAYITEM>(HV_MAX_ITEMS);
    tagLAYOUT layout_{};
    bool alnum_ = false;

    void SetUp() override {
        path_ = (fs::temp_directory_path() / ("sai_" + std::to_string(getpid()) + ".SAI")).string();
        layout_.items = items_.data();
    }
    void TearDown() override { fs::remove(path_); }

    SaiResult Read(const std::string& bytes, bool dropGroups = false) {
        std::ofstream(path_, std::ios::binary) << bytes;
        std::fill(items_.begin(), items_.end(), tagLAYITEM{});
        return copybuild::ReadStructureFile(path_, &layout_, dropGroups, &alnum_);
    }

    void Expect(std::initializer_list<Want> want) {
        ASSERT_EQ(layout_.itemCount, static_cast<int32_t>(want.size()));
        int i = 0;
        for (const Want& w : want) {
            const tagLAYITEM& it = items_[i++];
            SCOPED_TRACE(std::string("item ") + std::to_string(i) + " " + w.name);
            EXPECT_EQ(it.level, w.level);
            EXPECT_STREQ(it.name, w.name);
            EXPECT_EQ(it.repetitions, w.repetitions);
            EXPECT_EQ(it.in.attribute, w.letter);
            EXPECT_EQ(it.in.position, w.position);
            EXPECT_EQ(it.in.length, w.length);
            EXPECT_EQ(it.in.digits, w.digits);
            EXPECT_EQ(it.in.decimals, w.decimals);
            EXPECT_EQ(it.in.sign, w.sign);
            EXPECT_EQ(std::memcmp(&it.in, &it.out, sizeof it.in), 0);
        }
    }
};

TEST_F(SaiReader, DepthsFollowTheLevelNumbers) {
    ASSERT_EQ(
        Read(
            cblcomp::EncodeProgram("KW-HALVEX", 0) +
            Items({Group(1, "CUST"), Elem(5, "ID", cblcomp::kUsageZoned, 0, 5, 5),
                   Group(5, "ADDR", 5, 8), Elem(10, "ZIP", cblcomp::kUsageAlphanumeric, 5, 3),
                   Group(10, "TOWN", 8, 5), Elem(15, "T1", cblcomp::kUsagePacked, 8, 3, 5, 2, 0x08),
                   Elem(12, "T2", cblcomp::kUsageBinary, 11, 2, 4),
                   Elem(5, "END", cblcomp::kUsageNational, 13, 4)})),
        SaiResult::kOk);
    EXPECT_STREQ(layout_.recordName, "CUST");
    // 12 after 15 under 10: one deeper than the 10 it comes back to.
    Expect({{0, "ID", 0, 'Z', 1, 5, 5},
            {0, "ADDR", 1, 0, 0, 0},
            {1, "ZIP", 0, 'X', 6, 3},
            {1, "TOWN", 1, 0, 0, 0},
            {2, "T1", 0, 'P', 9, 3, 5, 2, 1},
            {2, "T2", 0, 'B', 12, 2, 4},
            {0, "END", 0, 'N', 14, 4}});
    EXPECT_FALSE(alnum_);
}

TEST_F(SaiReader, RedefinesRunsAndSecondRecordAreLeftOut) {
    ASSERT_EQ(
        Read(Items({Group(1, "R"), Elem(5, "A", cblcomp::kUsageAlphanumeric, 0, 4),
                    Redefining(Group(5, "B", 0, 4)),
                    Elem(10, "B1", cblcomp::kUsageAlphanumeric, 0, 2)}) +
             Occurs(2) +
             Items({Redefining(Elem(5, "C", cblcomp::kUsageZoned, 0, 4, 4)),
                    Elem(5, "D", cblcomp::kUsageAlphanumeric, 4, 1), Elem(88, "D-ON", 0, 0, 0),
                    Elem(66, "REN", cblcomp::kUsageAlphanumeric, 0, 5), Group(1, "SECOND"),
                    Elem(5, "S", cblcomp::kUsageAlphanumeric, 0, 1)})),
        SaiResult::kOk);
    Expect({{0, "A", 0, 'X', 1, 4}, {0, "D", 0, 'X', 5, 1}});
    EXPECT_STREQ(layout_.recordName, "R");
}

TEST_F(SaiReader, ElementaryOccursMovesUnderAnUnnamedGroup) {
    ASSERT_EQ(Read(Items({Group(1, "R"), Elem(5, "N", cblcomp::kUsageZoned, 0, 5, 5)}) + Occurs(3) +
                   Items({Group(5, "G", 15, 6)}) + Occurs(2) +
                   Items({Elem(10, "B", cblcomp::kUsageAlphanumeric, 15, 1)}) + Occurs(3)),
              SaiResult::kOk);
    Expect({{0, "", 3, 0, 0, 0},
            {1, "N", 0, 'Z', 1, 5, 5},
            {0, "G", 2, 0, 0, 0},
            {1, "", 3, 0, 0, 0},
            {2, "B", 0, 'X', 16, 1}});
}

TEST_F(SaiReader, AttributesSignsAndLengths) {
    auto zonedSign = [](uint8_t sign, bool clause) {
        SaiItem s = Elem(5, "Z", cblcomp::kUsageZoned, 0, 4, 3, 0, sign);
        s.signClause = clause;
        return s;
    };
    SaiItem bits = Elem(5, "BITS", cblcomp::kUsageBit, 0, 9);
    bits.flags = cblcomp::kFlagBits;
    SaiItem comp5 = Elem(5, "C5", cblcomp::kUsageBinary, 0, 4, 9, 0, 0x08);
    comp5.binaryKind = cblcomp::kBinaryComp5;
    SaiItem kind18 = Elem(5, "K18", cblcomp::kUsageBinary, 0, 2, 4);
    kind18.binaryKind = 18;
    SaiItem filler = Elem(5, "FILLER", cblcomp::kUsageAlphanumeric, 0, 1);
    filler.nameKind = cblcomp::kNameFiller;
    SaiItem unnamed = Elem(5, "", cblcomp::kUsageAlphanumeric, 0, 1);
    unnamed.nameKind = cblcomp::kNameNone;
    ASSERT_EQ(Read(Items(
                  {Group(1, "R"), zonedSign(0x08 | 0x04 | 0x02, true), zonedSign(0x08 | 0x04, true),
                   zonedSign(0x08 | 0x02, true), zonedSign(0x08, true),
                   zonedSign(0x08 | 0x04, false), zonedSign(0x04 | 0x02, true), comp5, kind18,
                   Elem(5, "NE", cblcomp::kUsageNumericEdited, 0, 8, 6, 2), filler, unnamed,
                   Elem(5, std::string(70, 'L').c_str(), cblcomp::kUsageAlphanumeric, 0, 1)})),
              SaiResult::kOk);
    Expect({{0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_LEADING_SEPARATE},
            {0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_LEADING},
            {0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_TRAILING_SEPARATE},
            {0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_SIGNED},
            {0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_SIGNED},
            {0, "Z", 0, 'Z', 1, 4, 3, 0, HV_SIGN_NONE},
            {0, "C5", 0, '5', 1, 4, 9, 0, HV_SIGN_SIGNED},
            {0, "K18", 0, 'B', 1, 2, 4},
            {0, "NE", 0, 'X', 1, 8, 6, 0},
            {0, "FILLER", 0, 'X', 1, 1},
            {0, "", 0, 'X', 1, 1},
            {0, std::string(60, 'L').c_str(), 0, 'X', 1, 1}});
    EXPECT_FALSE(alnum_);

    // A bit item of 9 bits takes 2 bytes; its usage has no attribute of its own.
    ASSERT_EQ(Read(Items({Group(1, "R"), bits})), SaiResult::kOk);
    Expect({{0, "BITS", 0, 'X', 1, 2}});
    EXPECT_TRUE(alnum_);
}

TEST_F(SaiReader, GroupsWithoutOccursCanBeLeftOut) {
    const std::string bytes =
        Items({Group(1, "R"), Group(5, "PLAIN", 0, 3), Group(10, "INNER", 0, 3),
               Elem(15, "A", cblcomp::kUsageAlphanumeric, 0, 3), Group(5, "TABLE", 3, 4)}) +
        Occurs(2) +
        Items({Elem(10, "T", cblcomp::kUsageAlphanumeric, 3, 2), Group(5, "LAST", 7, 1),
               Elem(10, "L", cblcomp::kUsageAlphanumeric, 7, 1)});
    ASSERT_EQ(Read(bytes, true), SaiResult::kOk);
    Expect({{0, "A", 0, 'X', 1, 3},
            {0, "TABLE", 2, 0, 0, 0},
            {1, "T", 0, 'X', 4, 2},
            {0, "L", 0, 'X', 8, 1}});
    ASSERT_EQ(Read(bytes, false), SaiResult::kOk);
    EXPECT_EQ(layout_.itemCount, 7);
}

TEST_F(SaiReader, RecordOfOneElementaryItem) {
    ASSERT_EQ(Read(Items({Elem(1, "WHOLE", cblcomp::kUsageAlphanumeric, 0, 10)})), SaiResult::kOk);
    Expect({{0, "WHOLE", 0, 'X', 1, 10}});
}

TEST_F(SaiReader, Failures) {
    std::string many = Items({Group(1, "R")});
    for (int i = 0; i < HV_MAX_ITEMS + 1; ++i)
        many += cblcomp::EncodeItem(Elem(5, "I", cblcomp::kUsageAlphanumeric, i, 1));
    std::string fullThenOccurs = Items({Group(1, "R")});
    for (int i = 0; i < HV_MAX_ITEMS; ++i)
        fullThenOccurs += cblcomp::EncodeItem(Elem(5, "I", cblcomp::kUsageAlphanumeric, i, 1));
    fullThenOccurs += Occurs(2);
    std::string longRecord =
        Items({Group(1, "R"), Elem(5, "A", cblcomp::kUsageAlphanumeric, 0, 1)});
    longRecord[0] = static_cast<char>(longRecord[0] + 1);  // the record claims a byte it lacks
    longRecord += std::string(1, '\0');
    std::string shortOccurs =
        Items({Group(1, "R"), Elem(5, "A", cblcomp::kUsageAlphanumeric, 0, 1)}) + Occurs(2);
    shortOccurs[shortOccurs.size() - 21] = 20;  // a length the OCCURS fields do not fill
    shortOccurs.pop_back();
    const std::string cut = Items({Group(1, "R"), Elem(5, "A", cblcomp::kUsageAlphanumeric, 0, 1)});
    struct Row {
        const char* what;
        std::string bytes;
        SaiResult result;
    } rows[] = {
        {"3001 items", many, SaiResult::kTooMany},
        {"an OCCURS with no slot left", fullThenOccurs, SaiResult::kTooMany},
        {"a record longer than its fields", longRecord, SaiResult::kInvalid},
        {"a record shorter than its fields", shortOccurs, SaiResult::kInvalid},
        {"a file cut inside a record", cut.substr(0, cut.size() - 3), SaiResult::kInvalid},
        {"OCCURS DEPENDING ON",
         Items({Group(1, "R"), Elem(5, "A", cblcomp::kUsageAlphanumeric, 0, 1)}) +
             cblcomp::EncodeOccurs(3, 1, true),
         SaiResult::kInvalid},
        {"a record without items", Items({Group(1, "R")}), SaiResult::kNoItems},
        {"an empty file", "", SaiResult::kNoItems},
    };
    for (const Row& r : rows) EXPECT_EQ(Read(r.bytes), r.result) << r.what;
    EXPECT_EQ(layout_.itemCount, 0);
    fs::remove(path_);
    bool alnum = false;
    EXPECT_EQ(copybuild::ReadStructureFile(path_, &layout_, false, &alnum), SaiResult::kCannotOpen);
}

}  // namespace
