// A new-generation definition served as an old-generation record stream
// through the work file.
#include <cstdlib>

#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

const std::vector<ItemSpec> kItems = {
    {"CUSTNO", "CUSTOMER-NUMBER", 0, 6, 33, 1, 6},
    {"NAME", "", 6, 20, 145, 1, 20},
    {"ALT", "", 6, 20, 145, 1, 20, 0, 2},
};

struct Reader : Caller {
    explicit Reader(const std::string& path, int callerCode = 2) : Caller(path, 3072, callerCode) {}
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
    // The buffer fills, each with the kinds and the lengths of the records
    // read from it: a fill ends after the PR record and after the last PF.
    std::vector<std::pair<std::string, int>> fills;
    int r;
    while ((r = c.read()) == 1) {
        kinds.push_back(c.kind());
        if (c.b.bufferPos == c.length()) fills.push_back({"", c.b.bufferFill});
        fills.back().first += c.kind() + " ";
        fills.back().second -= c.length();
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
    EXPECT_EQ(joined, "HD FL EX P2 PF FR EX IT EX IT EX RT EX ET IX EX EN ");
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[0].first, "HD FL EX P2 ");
    EXPECT_EQ(fills[0].second, 0);
    EXPECT_EQ(fills[1].first, "PF ");
    EXPECT_EQ(fills[1].second, 0);

    EXPECT_EQ(texts, "|CUSTOMER-RECORD|CUSTOMER-NUMBER|||||");
    EXPECT_EQ(c.close(), 1);
    EXPECT_FALSE(std::filesystem::exists(tmp + "/TEMP_00"));  // deleted at close
    // Every path empty: one empty PF record of 24 bytes stands for them.
    Reader e(dir.put("e.ffd", NewGen(kItems, 2, 1, 0xC3, false, "").bytes));
    ASSERT_EQ(e.openOld(), 1);
    std::string pf;
    while (e.read() == 1)
        if (e.kind() == "PF") pf += std::to_string(e.le16(0)) + " ";
    EXPECT_EQ(pf, "8 24 ");
    EXPECT_EQ(e.close(), 1);
    unsetenv("TMPDIR");
}

// An item's relation text (IT/RL) is its text only: the length word counts
// itself, so the two bytes behind the text stay out.
TEST(FfdRewrite, RelationTextOfAnItem) {
    Folder dir;
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::vector<ItemSpec> items = {{"A", "", 0, 2, 33, 1, 2, 0, 0, "ABC"}};
    Reader c(dir.put("n.ffd", NewGen(items).bytes));
    ASSERT_EQ(c.openOld(), 1);
    int items_seen = 0;
    while (c.read() == 1) {
        if (c.kind() != "IT") continue;
        ++items_seen;
        EXPECT_EQ(c.text(40, 8), "ABC     ");
    }
    EXPECT_EQ(items_seen, 1);
    EXPECT_EQ(c.close(), 1);
    unsetenv("TMPDIR");
}

// A path of the definition reaches every caller in Shift_JIS: it names a
// file of this system, whatever code the caller reads its texts in.
TEST(FfdRewrite, PathsAreShiftJisForEveryCaller) {
    Folder dir;
    for (int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        Reader c(dir.put("n.ffd", NewGen(kItems).bytes), code);
        std::vector<char> paths(8 * 260);
        c.b.pathTable = paths.data();
        c.b.rewriteWanted = 0;
        ASSERT_EQ(c.openOld(), 1);
        ASSERT_EQ(fissffd(&c.b), 1);
        EXPECT_EQ(std::string(paths.data()), "/DATA/CUST");
        EXPECT_EQ(c.close(), 1);
    }
}

// A TMPDIR too long for the work file's path is passed over: nothing is
// left in it, and the rewrite still runs.
TEST(FfdRewrite, TmpdirTooLongIsNotUsed) {
    Folder dir;
    const std::string tmp = dir / (std::string(120, 'x') + "/" + std::string(160, 'y'));
    std::filesystem::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    Reader c(dir.put("n.ffd", NewGen(kItems).bytes));
    ASSERT_EQ(c.openOld(), 1);
    EXPECT_EQ(fissffd(&c.b), 1);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    EXPECT_EQ(c.close(), 1);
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

TEST(FfdRewrite, AllWorkFileNamesTaken) {
    Folder dir;
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tmp/TEMP_%02d", i);
        dir.put(name, "");
    }
    setenv("TMPDIR", tmp.c_str(), 1);
    Reader c(dir.put("n.ffd", NewGen(kItems).bytes));
    ASSERT_EQ(c.openOld(), 1);
    EXPECT_EQ(c.read(), -4);
    EXPECT_EQ(c.b.workFileHandle, -1);
    EXPECT_EQ(c.close(), 1);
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
        int levelAsked = 0;
    } cases[] = {
        {"level 3 asked of a file whose records fit it", NewGen(kItems), 1, 1, 0xF3, 3},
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
        c.b.levelAsked = static_cast<std::uint8_t>(k.levelAsked);
        ASSERT_EQ(c.openOld(), 1);
        EXPECT_EQ(fissffd(&c.b), k.result);
        if (k.result == 1) {
            EXPECT_EQ(c.record[3], k.levelDigit);
        }
        EXPECT_EQ(c.close(), 1);
    }
}

// A key group holds KY/N1, N2, blank, F3, F5 and TL records; any other
// record of kind KY stops the rewrite with -3.
TEST(FfdRewrite, KeyGroupsTakeOnlyTheirOwnRecords) {
    Folder dir;
    for (const char* sub : {"F3", "F5", "TL", "MG", "E3", "ZZ"}) {
        SCOPED_TRACE(sub);
        Definition d = NewGen(kItems);
        d.bytes.insert(d.bytes.size() - 8, Rec("KY", 12, sub).b);  // before EN
        Reader c(dir.put("k.ffd", d.bytes));
        c.b.rewriteWanted = 0;
        ASSERT_EQ(c.openOld(), 1);
        const bool own =
            std::string(sub) == "F3" || std::string(sub) == "F5" || std::string(sub) == "TL";
        EXPECT_EQ(fissffd(&c.b), own ? 1 : -3);
        EXPECT_EQ(c.close(), 1);
    }
}

// An item that redefines an item slot never written (past the items, or
// ahead of itself) is a failed slot read: -4 from the first read.
TEST(FfdRewrite, RedefiningAnItemNotYetWrittenIsAFailedSlotRead) {
    Folder dir;
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    for (int redefined : {9, 3, 2}) {
        SCOPED_TRACE(redefined);
        std::vector<ItemSpec> items = kItems;
        items[2].redefines = redefined;
        Reader c(dir.put("r.ffd", NewGen(items).bytes));
        ASSERT_EQ(c.openOld(), 1);
        int r, records = 0;
        while ((r = c.read()) == 1) ++records;
        EXPECT_EQ(r, redefined == 2 ? 0 : -4);
        EXPECT_EQ(records == 0, redefined != 2);
        c.close();
    }
    unsetenv("TMPDIR");
}

// The records after the keys are read to the end of the file: a file that
// ends inside a record there is a read failure (-1), after a join list as
// after any other record; read to a whole end, it is the end. A record too
// long to be one (over 8,192 bytes) ends that reading with 1, also when it
// is the first after the keys; before the keys it refuses the file.
TEST(FfdRewrite, TailCutOffAfterTheKeysIsAFailure) {
    Folder dir;
    auto tail = [](bool join, bool cut) {
        Definition d = NewGen(kItems, 2, 1, 0xC3, join);
        d.bytes.resize(d.bytes.size() - 8);  // no EN
        if (!join) d.add(Rec("ZZ", 8, "  "));
        d.add(Rec("ZZ", 8, "  "));
        if (cut) d.bytes += Rec("ZZ", 64, "  ").b.substr(0, 6);
        return d;
    };
    const Rec overlong("ZZ", 9000, "  ");
    auto overlong_after_keys = [&](bool first) {
        Definition d = NewGen(kItems);
        d.bytes.resize(d.bytes.size() - 8);  // no EN
        if (!first) d.add(Rec("ZZ", 8, "  "));
        d.add(overlong).add(Rec("EN", 8, "  "));
        return d;
    };
    Definition overlong_before_keys = NewGen(kItems);
    overlong_before_keys.bytes.insert(overlong_before_keys.bytes.find(Rec("KY", 12, "NO").b),
                                      overlong.b);
    struct Case {
        const char* name;
        Definition def;
        int result;
    } cases[] = {
        {"unknown record, then a cut-off one", tail(false, true), -1},
        {"join list, then a cut-off record", tail(true, true), -1},
        {"unknown record to the end", tail(false, false), 1},
        {"join list to the end", tail(true, false), 1},
        {"overlong record first after the keys", overlong_after_keys(true), 1},
        {"overlong record further on", overlong_after_keys(false), 1},
        {"overlong record before the keys", overlong_before_keys, -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reader c(dir.put("t.ffd", k.def.bytes));
        c.b.rewriteWanted = 0;
        ASSERT_EQ(c.openOld(), 1);
        EXPECT_EQ(fissffd(&c.b), k.result);
        EXPECT_EQ(c.close(), 1);
    }
}

// A level-3 file (MG bytes 14 and 15 are 0x03 0x01) takes the summary's
// byte 125 from byte 28 of its file record: 1 for 0xD4, 2 for 0xC9.
TEST(FfdRewrite, LevelThreeFileTakesItsKindFromTheFileRecord) {
    Folder dir;
    struct Case {
        int level, fl28, kind;
    } cases[] = {{3, 0xD4, 1}, {3, 0xC9, 2}, {3, 0x40, 0}, {1, 0xD4, 0}, {2, 0xC9, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.level) + " " + std::to_string(k.fl28));
        Definition d = NewGen(kItems);
        d.bytes[14] = static_cast<char>(k.level);
        // The file record: kind FL, blank sub-kind, 0xC6 at 8.
        std::size_t at = 0;
        while (at + 8 < d.bytes.size()) {
            const auto* r = reinterpret_cast<const unsigned char*>(d.bytes.data() + at);
            if (r[2] == Ebc('F') && r[3] == Ebc('L') && r[4] == 0x40 && r[8] == 0xC6) break;
            at += static_cast<std::size_t>(r[0] << 8 | r[1]);
        }
        ASSERT_LT(at + 28, d.bytes.size());
        d.bytes[at + 28] = static_cast<char>(k.fl28);
        Reader c(dir.put("l.ffd", d.bytes));
        c.b.rewriteWanted = 0;
        ASSERT_EQ(c.openOld(), 1);
        ASSERT_EQ(fissffd(&c.b), 1);
        EXPECT_EQ(c.record[125], k.kind);
        EXPECT_EQ(c.close(), 1);
    }
}

}  // namespace
