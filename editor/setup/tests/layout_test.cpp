// Layout-definition files become information files: the files the common
// library writes (single and multi-layout versions) and small hand-written
// ones for the reader's guards, each turned into a test-case file whose
// items are read back.
#include "setup/layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "platform/files.h"
#include "platform/message.h"
#include "setup/laydef.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads four bytes, lowest first, so 35 00 00 00 in hex gives 53. The top byte is widened to
// uint32_t before the shift, because shifting a set high bit into the sign of an int would
// overflow. There is no range check: the caller must know that at + 4 lies within the string.
int32_t Get32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24));
}

// The fields are filled by position, both in Items and in the table of expected values, so a new
// or moved field has to be changed in all three places.
struct Item {
    int number, level;
    std::string name;
    char sign, letter, elementary, repeats;
    int repetitions, digits, offset, length, decimals;
};

// Entries of 128 bytes follow a 32-byte block that begins at 1656, so item 0 starts at 1688 and
// item 1 at 1816. A file that ends early gives fewer items than asked for instead of an exception,
// so callers that need all of them compare the size of the result.
std::vector<Item> Items(const std::string& file, int count) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        const size_t at = 1656 + 32 + 128 * static_cast<size_t>(i);
        if (at + 128 > file.size()) break;
        const std::string b = file.substr(at, 128);
        // The level takes only two bytes; the mask drops its neighbours and the int16_t cast keeps
        // the sign. The name has no terminator to rely on: its length is stored at 8 and its
        // characters start at 12.
        items.push_back({Get32(b, 0), static_cast<int16_t>(Get32(b, 4) & 0xFFFF),
                         b.substr(12, static_cast<size_t>(Get32(b, 8))), b[76], b[77], b[80], b[81],
                         Get32(b, 84), Get32(b, 88), Get32(b, 92), Get32(b, 96), Get32(b, 100)});
    }
    return items;
}

// The parameter order differs from the field order: sign comes second in the structure but last
// here, because few sample items need it. Positions count from 1.
tagLAYATTR Part(char attribute, int position, int length, int digits = 0, int decimals = 0,
                int sign = 0) {
    return {attribute, sign, position, length, digits, decimals, 0};
}

// Output mirrors input except for a left-out item: attribute '-' on the input side gets an 'X'
// output of the same position and length. The remaining fields stay zero. The name is copied
// without a length check, so it must fit the field.
tagLAYITEM Plain(int level, const char* name, tagLAYATTR in) {
    tagLAYITEM it{};
    it.level = static_cast<int16_t>(level);
    std::strcpy(it.name, name);
    it.in = in;
    it.out = in.attribute == '-' ? Part('X', in.position, in.length) : in;
    return it;
}

// A group line carries no attribute, position or length of its own. The lines after it with a
// higher level are its members, and the expected offset and length of a group come from them.
tagLAYITEM Group(int level, const char* name, int repetitions) {
    tagLAYITEM it = Plain(level, name, tagLAYATTR{});
    it.out = tagLAYATTR{};
    it.repetitions = repetitions;
    return it;
}

// Every attribute that the information file knows, a left-out item and
// three repetition groups (two unnamed); a group line's length is that of
// one occurrence.
std::vector<tagLAYITEM> SampleItems() {
    // The input positions leave no gap, and repeated members take up all their occurrences: G-A at
    // 47 twice fills 47 and 48, G-B at 49 three times fills 49 to 51, and G-C at 52 twice ends at
    // 53. Changing one length moves all later positions and the expected record length.
    return {Plain(0, "F-X", Part('X', 1, 12)),
            Plain(0, "F-N", Part('N', 13, 20)),
            Plain(0, "F-SKIP", Part('-', 33, 2)),
            Plain(0, "F-Z", Part('Z', 35, 5, 5, 0, 1)),
            Plain(0, "F-P", Part('P', 40, 3, 5, 2)),
            Plain(0, "F-B", Part('B', 43, 4, 9, 0, 1)),
            Group(0, "", 2),
            Plain(1, "G-A", Part('X', 47, 1)),
            Group(0, "", 3),
            Plain(1, "G-B", Part('X', 49, 1)),
            Group(0, "NAMED", 2),
            Plain(1, "G-C", Part('X', 52, 1))};
}

class LayoutFiles : public ::testing::Test {
  protected:
    // The message presenter is set for the whole process, so the boxes the converter would show
    // are collected in boxes_ for the tests to read.
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("edsetup_layout_");
        dir_ = scratch_->path();
        fs::create_directories(dir_ / "cases");
        folder_ = dir_.string();
        std::memset(&block_, 0, sizeof block_);
        // folder_ is a member and not a local string, so the characters handed over here stay
        // valid for the whole test.
        block_.sourceFolder = folder_.c_str();
        std::strcpy(block_.testCaseName, "WT.TST");
        std::strcpy(block_.secondName, "DATA.DAT");
        std::strcpy(block_.text, "a comment");
        // The two settings get different values, '1' and 3, so that bytes 546 and 550 of the
        // written file can be told apart.
        block_.settings[kInfo] = '1';
        block_.settings[editor::kInfoSourceKind] = 3;
        plat::set_message_presenter(&boxes_);
    }
    // The presenter must be taken out before boxes_ is destroyed with the fixture. Clearing the
    // fault here too keeps an armed write failure from reaching the next test when this one stops
    // early.
    void TearDown() override {
        plat::set_message_presenter(nullptr);
        plat::fault::clear();
        scratch_.reset();
    }
    static constexpr int kInfo = editor::kInfoOrganization;
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. Binary mode keeps the line ends exactly as the test typed them.
    void WriteText(const char* name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A missing case file gives an empty string and not an error, so the tests check the result of
    // Run before they look at the contents.
    std::string Case() const {
        std::ifstream in(dir_ / "cases" / "WT.TST", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // ReadLayout and, when it succeeds, WriteTestcase.
    int Run(const char* name) {
        // Each run gets a new ClLayout, but block_ is shared and keeps what an earlier run stored
        // in it, such as recordLength. A read result other than 1 is handed back as it is, and
        // nothing is written then.
        std::strcpy(block_.firstName, name);
        editor::ClLayout layout;
        const int read = layout.ReadLayout(&block_, nullptr);
        if (read != 1) return read;
        layout.testCasePath = (dir_ / "cases").string();
        layout.defaultItemName = "ADD-RALDO-ITEM";
        return layout.WriteTestcase(&block_, nullptr);
    }
    // The layout only points into the vector, so the vector has to outlive it and must not grow
    // while the layout is in use.
    tagLAYOUT Sample(std::vector<tagLAYITEM>& items) {
        tagLAYOUT l{};
        std::strcpy(l.recordName, "RECNAME");
        l.itemCount = static_cast<int32_t>(items.size());
        l.items = items.data();
        return l;
    }
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string folder_;
    editor::LFTestcaseInfo block_;
    plat::ScriptedMessagePresenter boxes_;
};

TEST_F(LayoutFiles, EveryWrittenVersionBecomesTheSameInformationFile) {
    std::vector<tagLAYITEM> items = SampleItems();
    tagLAYOUT single = Sample(items);
    ASSERT_EQ(HVWriteOldLayoutFile(nullptr, (dir_ / "v6.lay").c_str(), &single), 0);
    tagMLAYOUT multi{};
    HVInitMLayout(nullptr, &multi);
    ASSERT_EQ(HVResizeMLayout(nullptr, &multi, 1), 0);
    // The second file is built from fresh items, so nothing that happened to the first set while
    // v6.lay was written can influence v7.lay.
    std::vector<tagLAYITEM> copy = SampleItems();
    tagLAYOUT entry = Sample(copy);
    // Index 0 exists only because the multi-layout was initialised and then resized to one entry;
    // that order has to stay.
    ASSERT_EQ(LayoutToMultiLayout(nullptr, &multi, &entry, 0), 0);
    ASSERT_EQ(HVWriteLayoutFile(nullptr, (dir_ / "v7.lay").c_str(), &multi), 0);
    HVFreeMLayout(nullptr, &multi);

    for (const char* name : {"v6.lay", "v7.lay"}) {
        SCOPED_TRACE(name);
        // The text of the last box explains a failure. The count is tested first because back() on
        // an empty list is undefined.
        ASSERT_EQ(Run(name), 1) << (boxes_.count() ? boxes_.shown().back().text : "");
        EXPECT_EQ(block_.recordLength, 53);
        const std::string f = Case();
        EXPECT_EQ(f.substr(0, 15), "KW-RALDO V50L10");
        EXPECT_EQ(f.substr(32, std::strlen(name)), name);
        EXPECT_EQ(f.substr(288, 8), "DATA.DAT");
        EXPECT_EQ(f[546], '1');
        EXPECT_EQ(f[550], 3);
        EXPECT_EQ(Get32(f, 552), 53);
        EXPECT_EQ(f.substr(560, 9), "a comment");
        EXPECT_EQ(Get32(f, 820), 1);
        EXPECT_EQ(Get32(f, 824), 0);
        // 12 lines and the record item, less the left-out item.
        EXPECT_EQ(Get32(f, 1656), 12);
        // This value is 1 here, where the layout has a record name, and 0 in the hand-written
        // files below, which have none.
        EXPECT_EQ(Get32(f, 1656 + 8), 1);
        EXPECT_EQ(Get32(f, 1656 + 12), 53);
        // 1656 + 32 + 12 * 128 is 3224 bytes, so nothing may follow the last item.
        ASSERT_EQ(f.size(), 1656u + 32 + 12 * 128);
        // The record item is number 1 and each layout line keeps its own place after it: F-SKIP
        // would be 4, so the numbers jump from 3 to 5. Levels 0 and 1 become 2 and 4, and offsets
        // are positions less one. F-N has 20 bytes but 10 digits, as each character takes two
        // bytes. Only unnamed groups use up a number of the default name, hence 0001 and 0002 but
        // NAMED unchanged.
        const std::vector<Item> want = {
            {1, 1, "RECNAME", ' ', 'F', '2', ' ', 0, 0, 0, 53, 0},
            {2, 2, "F-X", ' ', 'B', '1', ' ', 0, 12, 0, 12, 0},
            {3, 2, "F-N", ' ', 'I', '1', ' ', 0, 10, 12, 20, 0},
            {5, 2, "F-Z", 'S', 'Q', '1', ' ', 0, 5, 34, 5, 0},
            {6, 2, "F-P", '#', 'R', '1', ' ', 0, 5, 39, 3, 2},
            {7, 2, "F-B", 'S', 'S', '1', ' ', 0, 9, 42, 4, 0},
            {8, 2, "ADD-RALDO-ITEM0001", ' ', 'B', '2', '1', 2, 1, 46, 1, 0},
            {9, 4, "G-A", ' ', 'B', '1', ' ', 0, 1, 46, 1, 0},
            {10, 2, "ADD-RALDO-ITEM0002", ' ', 'B', '2', '1', 3, 1, 48, 1, 0},
            {11, 4, "G-B", ' ', 'B', '1', ' ', 0, 1, 48, 1, 0},
            {12, 2, "NAMED", ' ', 'B', '2', '1', 2, 1, 51, 1, 0},
            {13, 4, "G-C", ' ', 'B', '1', ' ', 0, 1, 51, 1, 0},
        };
        const std::vector<Item> got = Items(f, 12);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].name);
            const Item& g = got[i];
            const Item& w = want[i];
            EXPECT_EQ(g.number, w.number);
            EXPECT_EQ(g.level, w.level);
            EXPECT_EQ(g.name, w.name);
            EXPECT_EQ(g.sign, w.sign);
            EXPECT_EQ(g.letter, w.letter);
            EXPECT_EQ(g.elementary, w.elementary);
            EXPECT_EQ(g.repeats, w.repeats);
            EXPECT_EQ(g.repetitions, w.repetitions);
            EXPECT_EQ(g.digits, w.digits);
            EXPECT_EQ(g.offset, w.offset);
            EXPECT_EQ(g.length, w.length);
            EXPECT_EQ(g.decimals, w.decimals);
        }
    }
}

// Small hand-written files: what the reader, the check and the editor's
// limits make of them.
TEST_F(LayoutFiles, ReaderGuardsAndLimits) {
    // One item at level 0 named A, with an X part at position 1 of length 4 for input and the same
    // for output. Rows that use it twice repeat both name and position, which the check accepts.
    const std::string item = "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\r\n";
    const char* kTooMany = "Too many items in the layout definition file.";
    // ITEM-COUNT is left out on purpose, so that each row decides whether and where it appears.
    const std::string head = "LAYOUT-VER=6\r\nLAYOUT-NAME=L\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\n";
    struct Row {
        const char* name;
        std::string text;
        int result;
        const char* message;  // start of the converter message shown, or null
        int items;            // items of the count block when written
    };
    // The room for items is fixed when the first ITEM line arrives: with ITEM-COUNT=1 a later
    // ITEM-COUNT=5 does not enlarge it, and without a count there is no room at all. Version 1
    // needs no count. The expected number includes the record item, so two ITEM lines give 3. In
    // the level row the jump from 0 to 2 is reported for item 2, counted from 1.
    const Row rows[] = {
        {"plain", head + "ITEM-COUNT=2\r\n" + item + item, 1, nullptr, 3},
        {"no record name", head + "ITEM-COUNT=1\r\n" + item, 1, nullptr, 2},
        {"a later version", "LAYOUT-VER=8\r\n" + item, -1, "Version.Level mismatch", 0},
        {"more ITEM lines than ITEM-COUNT", head + "ITEM-COUNT=1\r\n" + item + item, -1, kTooMany,
         0},
        {"ITEM-COUNT after the first ITEM",
         head + "ITEM-COUNT=1\r\n" + item + "ITEM-COUNT=5\r\n" + item + item, -1, kTooMany, 0},
        {"no ITEM-COUNT", head + item, -1, kTooMany, 0},
        {"oldest version allows 300 items", "LAYOUT-VER=1\r\nIN-DTYPE=DATA\r\n" + item, 1, nullptr,
         2},
        {"CSV input",
         "LAYOUT-VER=6\r\nIN-DTYPE=CSV\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n"
         "ITEM=0;A,X;;0;4;0;0;,X;;1;4;0;0;,;;;;,;,,\r\n",
         -2, nullptr, 0},
        {"check fails: level 2 after level 0",
         head + "ITEM-COUNT=2\r\n" + item + "ITEM=2;B,X;;5;4;0;0;,X;;5;4;0;0;,;;;;,;,,\r\n", -1,
         "Error in the layout definition file contents.\nItem No.2Error in level.", 0},
        {"multi-layout keywords are skipped",
         head + "LAYOUT-COUNT=2\r\nMLAYOUT-NAME=M\r\nITEM-COUNT=1\r\n" + item, 1, nullptr, 2},
        {"a line that cannot be read fails the file",
         head + "ITEM-COUNT=2\r\n" + item + "RECORD-NAME=" + std::string(300, 'x') + "\r\n" + item,
         -1, "Invalid file is specified.", 0},
        {"LAYOUT-VER after other keywords",
         "LAYOUT-NAME=L\r\nIN-DTYPE=DATA\r\nLAYOUT-VER=6\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n" +
             item,
         1, nullptr, 2},
        {"no LAYOUT-VER", "IN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n" + item, 1,
         nullptr, 2},
        {"a later version after other keywords", "LAYOUT-NAME=L\r\nLAYOUT-VER=8\r\n" + item, -1,
         "Version.Level mismatch", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows share one fixture, so old boxes and the case file of an earlier successful row
        // must go first; otherwise a failing row would find a file it did not write. Removing a
        // file that does not exist is no error.
        boxes_.clear();
        fs::remove(dir_ / "cases" / "WT.TST");
        WriteText("t.lay", r.text);
        EXPECT_EQ(Run("t.lay"), r.result);
        if (r.message) {
            ASSERT_GE(boxes_.count(), 1u);
            // rfind with start 0 can match only at the beginning, which makes this a test for a
            // prefix.
            EXPECT_EQ(boxes_.shown()[0].text.rfind(r.message, 0), 0u) << boxes_.shown()[0].text;
        } else {
            // The streamed text is evaluated only when the expectation fails, and then there is at
            // least one box to index.
            EXPECT_EQ(boxes_.count(), 0u) << boxes_.shown()[0].text;
        }
        if (r.result == 1) {
            const std::string f = Case();
            EXPECT_EQ(Get32(f, 1656), r.items);
            EXPECT_EQ(Get32(f, 1656 + 8), 0);
            // None of the accepted rows gives a record name, so the record item gets this fixed
            // one.
            EXPECT_EQ(Items(f, 1)[0].name, "KW-RALDO-ADDREC");
        } else {
            EXPECT_FALSE(fs::exists(dir_ / "cases" / "WT.TST"));
        }
    }
}

TEST_F(LayoutFiles, FailedWritesLeaveNoFile) {
    std::vector<tagLAYITEM> items = SampleItems();
    tagLAYOUT single = Sample(items);
    ASSERT_EQ(HVWriteOldLayoutFile(nullptr, (dir_ / "v6.lay").c_str(), &single), 0);
    // Different counts make the write fail at different stages of the file, so removal of the
    // partial file is tested at more than one point.
    for (int nth : {1, 3, 5}) {
        SCOPED_TRACE(nth);
        std::strcpy(block_.firstName, "v6.lay");
        editor::ClLayout layout;
        ASSERT_EQ(layout.ReadLayout(&block_, nullptr), 1);
        layout.testCasePath = (dir_ / "cases").string();
        // The fault is armed only after reading has succeeded and is cleared right after the
        // write. This is why the test does not use Run, which leaves no place between the two
        // steps.
        plat::fault::fail_write_after(nth);
        EXPECT_EQ(layout.WriteTestcase(&block_, nullptr), editor::kLayoutDiskFull);
        plat::fault::clear();
        EXPECT_FALSE(fs::exists(dir_ / "cases" / "WT.TST"));
    }
    editor::ClLayout layout;
    ASSERT_EQ(layout.ReadLayout(&block_, nullptr), 1);
    // The folder is not created on demand: a missing one has its own result, distinct from a
    // failed write. firstName still holds v6.lay from the loop.
    layout.testCasePath = (dir_ / "no-such-folder").string();
    EXPECT_EQ(layout.WriteTestcase(&block_, nullptr), editor::kLayoutCannotCreate);
}

}  // namespace

namespace {

TEST(LayoutChecks, EditorItemCheckKeepsWhatWasReadAndOldConvertersTakeFewerItems) {
    plat::ScriptedMessagePresenter boxes;
    // Declared after boxes and therefore destroyed before it, so the presenter in use never
    // outlives its storage.
    plat::ScopedMessagePresenter scope(&boxes);
    tagLAYITEM item = Plain(0, "A", Part('X', 1, 4));
    item.inputCheck = 1;
    item.fixedOutput = 1;
    item.nullMode = 2;
    item.maskMark = 'M';
    item.zeroSuppress = 1;
    char text[HV_CHECK_TEXT] = {};
    ASSERT_EQ(editor::CheckLayoutItem(&item, HV_DTYPE_DATA, HV_DTYPE_DATA, text), 0);
    EXPECT_EQ(item.inputCheck, 1);
    EXPECT_EQ(item.fixedOutput, 1);
    EXPECT_EQ(item.nullMode, 2);
    EXPECT_EQ(item.maskMark, 'M');
    // Zero suppression is the one setting of these five that the check resets for an X item; the
    // other four must survive.
    EXPECT_EQ(item.zeroSuppress, 0);
    // A valid repetition line passes unchanged, alone and in a layout.
    tagLAYITEM group = Plain(0, "G", Part('X', 1, 4));
    group.repetitions = 2;
    group.inputCheck = 1;
    group.fixedOutput = 1;
    group.nullMode = 2;
    group.maskMark = 'M';
    group.in.quote = 1;
    tagLAYITEM before = group;
    ASSERT_EQ(editor::CheckLayoutItem(&group, HV_DTYPE_DATA, HV_DTYPE_DATA, text), 0);
    // Comparing the whole structure also catches a change in a field that this test does not name.
    EXPECT_EQ(std::memcmp(&group, &before, sizeof group), 0);
    std::vector<tagLAYITEM> grouped = {group, Plain(1, "A", Part('X', 1, 4))};
    tagLAYOUT g{};
    g.itemCount = 2;
    g.items = grouped.data();
    EXPECT_EQ(editor::CheckLayoutDefinition(nullptr, &g, 0), 0) << boxes.shown()[0].text;
    EXPECT_EQ(grouped[0].inputCheck, 1);
    EXPECT_EQ(grouped[0].fixedOutput, 1);
    EXPECT_EQ(grouped[0].nullMode, 2);
    EXPECT_EQ(grouped[0].maskMark, 'M');
    EXPECT_EQ(grouped[0].in.quote, 1);
    // Two occurrences of 4 bytes from position 1 end at byte 8; the check stores this length in
    // the layout.
    EXPECT_EQ(g.inRecLength, 8);

    std::vector<tagLAYITEM> items;
    // One-byte items at positions 1 to 1001 give a record of 1001 bytes. The editor's own check
    // accepts that many items, and only the check for old converters refuses them.
    for (int i = 0; i < 1001; ++i) items.push_back(Plain(0, "A", Part('X', i + 1, 1)));
    tagLAYOUT l{};
    l.itemCount = 1001;
    l.items = items.data();
    EXPECT_EQ(editor::CheckLayoutDefinition(nullptr, &l, 0), 0);
    EXPECT_EQ(l.inRecLength, 1001);
    EXPECT_EQ(editor::CheckLayoutForOldConverter(nullptr, &l, 0), -1);
    // Exactly one box also shows that the successful definition check before it was silent.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("Item definition number (1001) is out of range."),
              std::string::npos);
    // The layout still has too many items, yet the first box of this call is about the data
    // format, so that error is reported ahead of the item count. Boxes add up, hence index 1.
    l.inDataType = HV_DTYPE_XML;
    EXPECT_EQ(editor::CheckLayoutForOldConverter(nullptr, &l, 0), -1);
    EXPECT_NE(boxes.shown()[1].text.find("Error in input data format."), std::string::npos);
}

}  // namespace
