// A new-generation definition served as an old-generation record stream
// through the work file.
#include <cstdlib>

#include "ffd_fixture.h"

using namespace ffdtest;

namespace {

struct ItemSpec {
    std::string shortName, longName;
    int offset, size, type, level, digits;
    int occurs = 0;
    int redefines = 0;  // item number redefined
};

// A new-generation definition: header, one record description (group 1)
// with its items, and keys.
Definition NewGen(const std::vector<ItemSpec>& items, int groups = 2, int keyParts = 1,
                  int mg16 = 0xC3, bool join = false) {
    Definition d;
    Rec mg = Mg(33);
    mg.u8(16, mg16);
    d.add(mg);
    d.add(WithText("MG", "N1", 12, Ebcdic("MEMBER")));
    d.add(WithText("FL", "N1", 8, Ebcdic("CUSTFILE")));
    d.add(WithText("MG", "N2", 12, Ebcdic("PROGRAM TEXT")).u8(9, 2));
    d.add(Rec("FL", 32, "  ").u8(8, 0xC6).u8(11, 1).be32(16, 99));
    d.add(WithText("PF", "  ", 12, "/data/cust"));
    for (int g = 0; g < groups; ++g) {
        Rec no("RC", 20, "NO");
        no.be32(8, 100).be16(16, 1).be16(18, static_cast<int>(items.size()));
        d.add(no);
        d.add(WithText("RC", "N1", 8, Ebcdic(g == 0 ? "FILE" : "CUSTREC")));
        if (g == 1) d.add(WithText("RC", "N2", 12, Ebcdic("CUSTOMER-RECORD")).u8(9, 2));
    }
    for (const ItemSpec& it : items) {
        Rec no("IT", 32, "NO");
        no.be32(8, static_cast<std::uint32_t>(it.offset)).be16(12, it.size).u8(14, it.level + 1);
        no.u8(15, it.type).be16(18, it.digits).be16(24, it.occurs);
        if (it.redefines) no.u8(27, 1).be16(28, it.redefines);
        d.add(no).add(WithText("IT", "N1", 8, Ebcdic(it.shortName)));
        if (!it.longName.empty()) d.add(WithText("IT", "N2", 12, Ebcdic(it.longName)).u8(9, 2));
    }
    if (keyParts) {
        d.add(Rec("KY", 12, "NO"));
        Rec ky("KY", 20 + 4 * keyParts, "  ");
        ky.be16(10, keyParts);
        for (int p = 0; p < keyParts; ++p) ky.be16(22 + 4 * p, 1);
        d.add(ky);
    }
    if (join) {
        Rec jo("JO", 12 + 6 + 6, "  ");
        jo.u8(12, 0xC1).be16(12 + 6, 2 + 4).put(12 + 8, Ebcdic("JOIN"));
        d.add(jo);
    }
    d.add(Rec("EN", 8, "  "));
    return d;
}

const std::vector<ItemSpec> kItems = {
    {"CUSTNO", "CUSTOMER-NUMBER", 0, 6, 33, 1, 6},
    {"NAME", "", 6, 20, 145, 1, 20},
    {"ALT", "", 6, 20, 145, 1, 20, 0, 2},
};

struct Reader : Caller {
    explicit Reader(const std::string& path) : Caller(path) {}
    // Opens as analyzer pass 1 does: a new generation is served through the rewrite.
    int openOld() {
        int r = open();
        if (r == 1) b.definitionKind = b.definitionKind == 3 ? 1 : 0;
        return r;
    }
};

TEST(FfdRewrite, ReplaysOldGenerationRecords) {
    Folder dir;
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    Reader c(dir.put("n.ffd", NewGen(kItems).bytes));
    ASSERT_EQ(c.openOld(), 1);
    std::vector<std::string> kinds;
    std::string texts;
    int r;
    while ((r = c.read()) == 1) {
        kinds.push_back(c.kind());
        if (kinds.size() == 1) {
            EXPECT_TRUE(std::filesystem::exists(tmp + "/TEMP_00"));
        }
        if (c.kind() == "EX" || c.kind() == "ET") texts += c.cstr(8) + "|";
        if (c.kind() == "FR") {
            EXPECT_EQ(c.le16(32), 3);  // item count in processor order
        }
        if (c.kind() == "IT" && c.text(20, 6) == "CUSTNO") {
            EXPECT_EQ(c.record[33], 0xE9);  // Z
            EXPECT_EQ(c.le16(30), 6);
            EXPECT_EQ(c.le16(54), 6);
        }
        if (c.kind() == "RT") {
            EXPECT_EQ(c.text(84, 4), "NAME");
        }
        if (c.kind() == "IX") {
            EXPECT_EQ(c.text(36, 6), "CUSTNO");
            EXPECT_EQ(c.le16(10), 6);
        }
    }
    EXPECT_EQ(r, 0);
    std::string joined;
    for (auto& k : kinds) joined += k + " ";
    EXPECT_EQ(joined, "HD FL EX P2 PF FR EX IT EX IT EX RT EX ET IX EX ");
    EXPECT_EQ(texts, "|CUSTOMER-RECORD|CUSTOMER-NUMBER|||||");
    EXPECT_EQ(c.close(), 1);
    EXPECT_FALSE(std::filesystem::exists(tmp + "/TEMP_00"));  // deleted at close
    unsetenv("TMPDIR");
}

TEST(FfdRewrite, WorkFileNamesAndSummary) {
    Folder dir;
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    dir.put("tmp/TEMP_00", "");
    dir.put("tmp/TEMP_01", "");
    Reader c(dir.put("n.ffd", NewGen(kItems, 2, 1, 0xC3, true).bytes));
    ASSERT_EQ(c.openOld(), 1);
    ASSERT_EQ(fissffd(&c.b), 1);
    EXPECT_TRUE(std::filesystem::exists(tmp + "/TEMP_02"));
    EXPECT_EQ(c.record[1], 0xD7);  // type code 33: P
    EXPECT_EQ(c.record[3], 0xF3);
    EXPECT_EQ(c.cstr(132), "PROGRAM TEXT");
    EXPECT_EQ(c.record[126], 2);
    // The read after the summary does not run the rewrite again.
    int records = 0, r;
    bool sawJoin = false;
    while ((r = c.read()) == 1) {
        ++records;
        sawJoin = sawJoin || c.kind() == "JO";
    }
    EXPECT_EQ(r, 0);
    EXPECT_GT(records, 10);
    EXPECT_TRUE(sawJoin);
    EXPECT_FALSE(std::filesystem::exists(tmp + "/TEMP_03"));
    c.close();
    unsetenv("TMPDIR");
}

TEST(FfdRewrite, Refusals) {
    Folder dir;
    std::vector<ItemSpec> wide = kItems;
    std::vector<ItemSpec> item146 = {{"X", "", 0, 2, 146, 1, 2}};
    struct Case {
        const char* name;
        Definition def;
        int itemTypeOption;
        int result;
        int levelDigit;  // of the summary, when the result is 1
    } cases[] = {
        {"header byte 16 other than C3", NewGen(kItems, 2, 1, 0xC4), 1, -3, 0},
        {"sixteen record descriptions", NewGen(kItems, 16), 1, 1, 0xF3},
        {"seventeen record descriptions", NewGen(kItems, 17), 1, -3, 0},
        {"item type 146 refused", NewGen(item146, 2, 0), 2, -3, 0},
        {"item type 146 marked", NewGen(item146, 2, 0), 1, 1, 0xF3},
        {"a key of 33 parts", NewGen(kItems, 2, 33), 1, 1, 0xF5},
        {"a key of 129 parts", NewGen(kItems, 2, 129), 1, -3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reader c(dir.put("r.ffd", k.def.bytes));
        c.b.itemTypeOption = static_cast<std::uint8_t>(k.itemTypeOption);
        c.b.rewriteWanted = 0;
        ASSERT_EQ(c.openOld(), 1);
        EXPECT_EQ(fissffd(&c.b), k.result);
        if (k.result == 1) {
            EXPECT_EQ(c.record[3], k.levelDigit);
        }
        EXPECT_EQ(c.close(), 1);
    }
}

}  // namespace
