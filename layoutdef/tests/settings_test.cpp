/*
 * Checks the layout program's settings and small helpers, from window placement and the recent
 * file list to the help map, file sharing causes and the builders of COBOL copy and DTD records.
 * The settings tests read a value before they write it, so they rely on a fresh registry store for
 * each test. The builder test runs without that fixture and sets an allocation limit through a
 * static call, which it has to set back itself.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include "commoninfo.h"
#include "platform/files.h"
#include "layout_test_support.h"

namespace hvl {
namespace {

class SettingsTest : public hvltest::LayoutTest {};

TEST_F(SettingsTest, WindowPlacement) {
    Rect desktop{0, 0, 1024, 768};
    Rect r = PlaceWindow(Rect{-1, -1, -1, -1}, desktop);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, 450);
    // Left 5000 lies past the desktop, so it comes back to 1024 - 120 = 904. Height 2000 is more
    // than 768 and falls back to the default 450 instead of being cut to fit; width 800 fits and
    // stays.
    r = PlaceWindow(Rect{5000, 100, 800, 2000}, desktop);
    EXPECT_EQ(r.left, 1024 - 120);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 450);

    EXPECT_EQ(ReadWindowPosition().left, -1);
    WriteWindowPosition(Rect{10, 20, 300, 200});
    Rect back = ReadWindowPosition();
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.height, 200);
}

TEST_F(SettingsTest, LayItemEditorAndRecentFiles) {
    EXPECT_EQ(ReadLayItemEditor(), 0);
    WriteLayItemEditor(5);
    // A stored 5 reads as 0, the same as when nothing is stored.
    EXPECT_EQ(ReadLayItemEditor(), 0);
    WriteLayItemEditor(1);
    EXPECT_EQ(ReadLayItemEditor(), 1);

    // Six additions, one a repeat: the list holds four names, newest first. Adding 5 drops 1, and
    // adding 3 again moves it to the front without a second entry.
    for (const char* p : {"/a/1.lay", "/a/2.lay", "/a/3.lay", "/a/4.lay", "/a/5.lay", "/a/3.lay"}) {
        AddRecentFile(p);
    }
    EXPECT_EQ(ReadRecentFiles(),
              (std::vector<std::string>{"/a/3.lay", "/a/5.lay", "/a/4.lay", "/a/2.lay"}));
}

TEST_F(SettingsTest, HelpMapAndTopics) {
    auto map = ParseHelpMap("32781,item.htm\r\nno comma\n1503,tpl,x.htm\n1503,tpl.htm\n", "/h/");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[32781], "/h/item.htm");
    EXPECT_EQ(map[1503], "/h/tpl.htm");
    struct Case {
        unsigned number;
        int topic;
    };
    // Command numbers carry the base 0x20000: with it 128 has topic 1500, without it 0, the result
    // for no topic.
    for (Case c : {Case{0x20000 + 128, 1500}, Case{0x20000 + 139, 1501}, Case{0x20000 + 136, 1503},
                   Case{0x20000 + 138, 1504}, Case{0x20000 + 144, 1505}, Case{0x20000 + 146, 1506},
                   Case{0x20000 + 148, 1506}, Case{0x20000 + 149, 1507}, Case{0x20000 + 150, 1508},
                   Case{0x20000 + 106, 1509}, Case{0x20000 + 151, 1510}, Case{0x20000 + 137, 0},
                   Case{128, 0}}) {
        EXPECT_EQ(HelpTopic(c.number), c.topic) << c.number;
    }
}

TEST_F(SettingsTest, FileSharingCausesAndFolders) {
    EXPECT_EQ(CHVLCommonInfo::CheckFileSharing(Path("missing.lay"), 2), 2);
    WriteFile("a.lay", "x");
    EXPECT_EQ(CHVLCommonInfo::CheckFileSharing(Path("a.lay"), 2), 0);
    {
        plat::File held;
        ASSERT_TRUE(held.open(Path("a.lay"), plat::Access::kRead, plat::Share::kDenyAll,
                              plat::Disposition::kOpenExisting));
        // The cause is 11 as long as held keeps the file open; the block closes it again.
        EXPECT_EQ(CHVLCommonInfo::CheckFileSharing(Path("a.lay"), 0), 11);
    }
    // Root may write to a file whatever its mode bits say, so the read-only case needs another
    // user.
    if (geteuid() != 0) {
        WriteFile("ro.lay", "x");
        chmod(Path("ro.lay").c_str(), 0444);
        EXPECT_EQ(CHVLCommonInfo::CheckFileSharing(Path("ro.lay"), 2), 5);
    }
    EXPECT_EQ(CHVLCommonInfo::GetFilePath("/data/a.lay"), "/data/");
    EXPECT_EQ(CHVLCommonInfo::GetFilePath("a.lay"), "");
}

}  // namespace
}  // namespace hvl

namespace hvl {
namespace {

TEST(CommonInfoBuilders, RecordsAppendAndMemoryFailureEmptiesTheList) {
    CobolCopyList cobol;
    EXPECT_EQ(CHVLCommonInfo::SetCobolCopyRepeatAttInf(1, 3, "GRP", cobol), 1);
    EXPECT_EQ(CHVLCommonInfo::SetCobolCopyLayAttInf(2, 0, "AMT", "P", "S", 4, 7, 2, cobol), 1);
    ASSERT_EQ(cobol.size(), 2u);
    EXPECT_EQ(cobol.front()->attribute, "");
    EXPECT_EQ(cobol.back()->sign, "S");
    EXPECT_EQ(cobol.back()->attribute, "P");
    EXPECT_EQ(cobol.back()->digits, 7);

    XmlTagDtdList dtd;
    std::vector<std::string> children{"A", "B"};
    EXPECT_EQ(CHVLCommonInfo::SetXmlTagDtdListInf(1, 0, 0, "R", "", "", &children, dtd), 1);
    EXPECT_EQ(dtd.front()->children, children);

    // With a limit of 0 the next record cannot be made, and each builder then clears the list it
    // was given, earlier records included.
    CHVLCommonInfo::SetRecordAllocationLimit(0);
    EXPECT_EQ(CHVLCommonInfo::SetCobolCopyRepeatAttInf(1, 2, "X", cobol), 0);
    EXPECT_EQ(CHVLCommonInfo::SetXmlTagDtdListInf(1, 1, 1, "E", "", "", nullptr, dtd), 0);
    CHVLCommonInfo::SetRecordAllocationLimit(-1);
    EXPECT_TRUE(cobol.empty());
    EXPECT_TRUE(dtd.empty());
}

}  // namespace
}  // namespace hvl
