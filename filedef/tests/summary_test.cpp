// The header summary of old-generation definitions.
#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

// Builds small definitions record by record, opens each through the caller block and compares what
// fissffd fills in with the values put in. The order is open, fissffd, read, close; the read after
// the summary shows where reading stands. The first test varies the level and the optional
// records, the second does without a separate name record.
TEST(FfdSummary, HeaderFacts) {
    Folder dir;
    struct Case {
        const char* name;
        std::string level;
        bool vr, sq;
        int result;
    } cases[] = {
        {"level 8 passes", Bytes({0xF0, 0xF8, 0xF0, 0xF1}), false, false, 1},
        {"level 9 is above the caller", Bytes({0xF0, 0xF9, 0xF0, 0xF1}), false, false, -3},
        {"with VR and SQ", Bytes({0xF0, 0xF3, 0xF0, 0xF1}), true, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Definition d;
        Rec hd = Hd('M', k.level);
        hd.u8(31, 4);
        Rec fl = Fl(0, 1, NameField(0, Ebcdic("FILEA")), Text8(0, "SHORT"), 120);
        fl.be16(32, 3).u8(34, 0x80).be32(48, 0x10203).u8(57, 5);
        d.add(hd).add(fl).add(NameText("EX", 1, Ebcdic("LONG-NAME")));
        if (k.vr) d.add(Rec("VR", 8).be16(4, 7));
        if (k.sq) d.add(Rec("SQ", 84));
        Rec pr("P2", 16);
        pr.put(4, Ebcdic("PROGRAM"));
        d.add(pr);
        Rec pf("PF", 16);
        pf.put(8, "/a/b");
        d.add(pf).add(Item("IT", NameField(0, ""), Text8(0, "FIRST"), 0, 1, Ebc('X'), 1)).add(En());
        Caller c(dir.put("s.ffd", d.bytes));
        std::vector<char> paths(8 * 260);
        c.b.pathTable = paths.data();
        char base[260] = {};
        FfdOptions options{0, base};
        c.b.options = &options;
        ASSERT_EQ(c.open(), 1);
        // The -3 case runs through all the checks below as well: a level above the caller's still
        // leaves a filled record and a definition that can be read on.
        ASSERT_EQ(fissffd(&c.b), k.result);
        EXPECT_EQ(c.record[1], Ebc('M'));
        // Without the mask a signed char would turn the stored 0xF8 into -8 instead of 248.
        EXPECT_EQ(c.record[3], k.level[1] & 0xFF);
        EXPECT_EQ(c.record[7], 1);
        // The EX text wins over FILEA from the file record.
        EXPECT_EQ(c.cstr(8), "LONG-NAME");
        EXPECT_EQ(c.text(100, 8), "SHORT   ");
        EXPECT_EQ(c.le16(108), 120);
        // Numbers change byte order: 3 is stored as 00 03 and comes back as 03 00.
        EXPECT_EQ(c.le16(110), 3);
        EXPECT_EQ(c.le16(228), 120);
        EXPECT_EQ(c.record[112], 0x80);
        EXPECT_EQ(c.record[125], 5);
        EXPECT_EQ(c.record[126], 1);
        EXPECT_EQ(c.le16(128), k.vr ? 7 : 1);
        EXPECT_EQ(c.record[130], 1);
        EXPECT_EQ(c.cstr(132), "PROGRAM");
        // 3 with an SQ record, 1 without.
        EXPECT_EQ(c.record[231], (k.sq ? 2 : 0) | 1);
        EXPECT_EQ(std::string(paths.data()), "/a/b");
        EXPECT_EQ(std::string(base), "s.ffd");
        // Reading goes on behind the header records.
        ASSERT_EQ(c.read(), 1);
        EXPECT_EQ(c.kind(), "IT");
        c.close();
    }
}

TEST(FfdSummary, NameFromTheFileRecord) {
    Folder dir;
    Definition d;
    d.add(Hd('L')).add(Fl(0, 0, NameField(0, Bytes({0xB0, 0xA1})), Text8(0, "R"))).add(En());
    Caller c(dir.put("n.ffd", d.bytes));
    ASSERT_EQ(c.open(), 1);
    ASSERT_EQ(fissffd(&c.b), 1);
    // 0xB0A1 masked with 0x7F7F is JIS 0x3021, which is 0x889F in Shift_JIS.
    EXPECT_EQ(c.cstr(8), Bytes({0x88, 0x9F}));
    EXPECT_EQ(c.record[7], 2);
    ASSERT_EQ(c.read(), 1);
    EXPECT_EQ(c.kind(), "EN");  // the name is not delivered again
    c.close();
}

}  // namespace
