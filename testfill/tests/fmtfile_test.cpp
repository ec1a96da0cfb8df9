/*
 * Runs ClFmtFile on files in a scratch folder and checks the bytes it writes. The usual path is
 * SetFileNames, then Open, which selects a level, then changes to that level's columns, then Save.
 * A file is a 44-byte header, a 32-byte directory record for each level, and the blocks of the
 * levels, where each 660-byte column is followed by its 608-byte parts. Open returns the level's
 * number when the file holds it, 0 when the level is new and a negative code on failure.
 */
#include "testfill/fmtfile.h"

#include <gtest/gtest.h>

#include "scratch.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace testfill {
namespace {

// Adds a column with parts to the selected level, as a rule setter would.
void AddColumn(ClFmtFile& f, int number, int parts, const std::string& start = "001") {
    auto c = std::make_unique<ClFmtColInf>();
    c->record.set_i32(col::kNumber, number);
    c->record.set_i32(col::kAttribute, 4);
    c->record.set_i32(col::kGenType, 2);
    c->record.set_text(col::kFormat, 256, "%3U");
    for (int i = 1; i <= parts; ++i) {
        auto p = std::make_unique<ClFmtItemInf>();
        p->record.set_i32(item::kPart, i);
        p->record.set_i32(item::kKind, 900);
        // Shorter than the default start text "001", so that the test that reopens the file can
        // see "01", the last two characters, as the current text.
        p->record.set_i32(item::kLength, 2);
        p->record.set_text(item::kStartText, 132, start);
        c->items.push_back(std::move(p));
    }
    // Open must have selected a level first, as the column goes into it. Nothing reaches the disk
    // before Save.
    f.GetCurrentLevel()->columns.push_back(std::move(c));
}

TEST(FmtFile, NewFileWithoutRulesIsNotCreated) {
    Scratch dir;
    ClFmtFile f;
    f.SetFileNames(dir / "A.LDF", dir.path());
    EXPECT_EQ(f.Open(1, 0, 10, 1), 0);
    ASSERT_NE(f.GetCurrentLevel(), nullptr);
    EXPECT_EQ(f.quotation(), 0);
    // With no rule to store, Save gives -6 and leaves neither the file nor a work copy behind.
    EXPECT_EQ(f.Save(0), -6);
    EXPECT_EQ(dir.count_files(), 0);

    ClFmtFile kind3;
    kind3.SetFileNames(dir / "B.LDF", dir.path());
    // The last argument is the system kind: 3 starts with quotation on, while 1 above starts with
    // it off.
    EXPECT_EQ(kind3.Open(1, 0, 10, 3), 0);
    EXPECT_EQ(kind3.quotation(), 1);
}

TEST(FmtFile, SaveWritesTheRecordsAndOpenReadsThemBack) {
    Scratch dir;
    const std::string path = dir / "A.LDF";
    {
        ClFmtFile f;
        f.SetFileNames(path, dir.path());
        ASSERT_EQ(f.Open(2, 0, 10, 1), 0);
        f.call_mode = 1;
        AddColumn(f, 7, 2);
        AddColumn(f, 9, 0);  // no parts: not written
        AddColumn(f, 11, 1);
        f.GetCurrentLevel()->set_repeat_columns(1);
        ASSERT_EQ(f.Save(1), 0);
        // The list names column 9 as well, although its record is left out of the file, so it must
        // not be taken for the columns on disk.
        EXPECT_EQ(f.saved_columns(), (std::vector<int>{7, 9, 11}));
        EXPECT_FALSE(fs::exists(f.WorkPath()));
    }
    const std::string bytes = Scratch::slurp(path);
    // 44 + 32 + 1320 + 1824 = 3220 bytes. Column 9 would have added another 660.
    ASSERT_EQ(bytes.size(), 44u + 32 + 2 * 660 + 3 * 608);
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte, after 22 characters.
    EXPECT_EQ(std::string(bytes.data(), 24), std::string("RALDO DATA FORMAT V3L1\0\0", 24));
    EXPECT_EQ(word(bytes, 24), 1);  // system kind
    EXPECT_EQ(word(bytes, 28), 1);  // quotation
    EXPECT_EQ(word(bytes, 32), 1);  // levels
    // From here the directory record of level 2: its number, the block's offset 44 + 32 = 76, the
    // record count, the block's length, the columns and the repeat columns.
    EXPECT_EQ(word(bytes, 44), 2);
    EXPECT_EQ(word(bytes, 48), 76);
    EXPECT_EQ(word(bytes, 52), 10);
    EXPECT_EQ(word(bytes, 56), 2 * 660 + 3 * 608);
    EXPECT_EQ(word(bytes, 60), 2);
    EXPECT_EQ(word(bytes, 64), 1);
    EXPECT_EQ(word(bytes, 76), 7);
    EXPECT_EQ(word(bytes, 80), 2);
    EXPECT_EQ(word(bytes, 76 + 660 + 2 * 608), 11);

    ClFmtFile g;
    g.SetFileNames(path, dir.path());
    EXPECT_EQ(g.Open(2, 0, 25, 1), 2);
    EXPECT_TRUE(g.holding());
    // The record count passed to Open takes the place of the 10 stored in the file.
    EXPECT_EQ(g.GetCurrentLevel()->record_count(), 25);
    ASSERT_NE(g.GetColumn(11), nullptr);
    EXPECT_EQ(g.GetColumn(9), nullptr);
    ASSERT_NE(g.GetItem(7, 2), nullptr);
    EXPECT_EQ(g.GetItem(7, 3), nullptr);
    EXPECT_EQ(g.GetItem(7, 1)->current_text, "01");  // last length bytes of the start
    EXPECT_EQ(g.GetColumn(7)->state, ClFmtColInf::kLoaded);
}

TEST(FmtFile, OtherLevelsTravelUnchangedAndANewLevelIsAppended) {
    Scratch dir;
    const std::string path = dir / "A.LDF";
    ClFmtFile f;
    f.SetFileNames(path, dir.path());
    ASSERT_EQ(f.Open(1, 0, 5, 1), 0);
    AddColumn(f, 3, 1, "ABC");
    ASSERT_EQ(f.Save(0), 0);
    const std::string first = Scratch::slurp(path);

    ClFmtFile g;
    g.SetFileNames(path, dir.path());
    ASSERT_EQ(g.Open(4, 0, 5, 1), 0);
    AddColumn(g, 8, 2);
    ASSERT_EQ(g.Save(0), 0);
    const std::string second = Scratch::slurp(path);
    ASSERT_EQ(second.size(), 44u + 64 + 660 + 608 + 660 + 2 * 608);
    EXPECT_EQ(word(second, 32), 2);
    EXPECT_EQ(word(second, 44), 1);
    // The second directory record moves the block of level 1 from 76 to 108, so its offset has to
    // change although its 1268 bytes do not.
    EXPECT_EQ(word(second, 48), 108);
    EXPECT_EQ(second.substr(108, 660 + 608), first.substr(76, 660 + 608));
    EXPECT_EQ(word(second, 76), 4);
    // The new block follows that of level 1: 108 + 660 + 608 = 1376.
    EXPECT_EQ(word(second, 80), 108 + 660 + 608);

    ClFmtFile h;
    h.SetFileNames(path, dir.path());
    EXPECT_EQ(h.Open(1, 0, 5, 1), 1);
    EXPECT_EQ(h.GetItem(3, 1)->record.text(item::kStartText, 132), "ABC");
}

TEST(FmtFile, LosingTheLastRuleIsNotSavedAndOtherKindsAreRefused) {
    Scratch dir;
    const std::string path = dir / "A.LDF";
    ClFmtFile f;
    f.SetFileNames(path, dir.path());
    ASSERT_EQ(f.Open(1, 0, 5, 1), 0);
    AddColumn(f, 3, 1);
    ASSERT_EQ(f.Save(0), 0);
    const std::string saved = Scratch::slurp(path);

    ClFmtFile g;
    g.SetFileNames(path, dir.path());
    // The file was saved with kind 1. The refusal leaves no levels in the object, which can still
    // be opened with the right kind, as below.
    EXPECT_EQ(g.Open(1, 0, 5, 2), -57);
    EXPECT_TRUE(g.levels().empty());
    ASSERT_EQ(g.Open(1, 0, 5, 1), 1);
    // A column without parts is not written, so the file would be left with no rules. Save then
    // returns -44 and keeps the old file; removing it takes a call of DeleteFile.
    g.GetColumn(3)->items.clear();
    EXPECT_EQ(g.Save(0), -44);
    EXPECT_EQ(Scratch::slurp(path), saved);
    EXPECT_EQ(dir.count_files(), 1);
    g.DeleteFile();
    EXPECT_FALSE(fs::exists(path));
}

TEST(FmtFile, BrokenFilesGiveTheirCodes) {
    Scratch dir;
    struct Row {
        std::string bytes;
        int code;
    };
    std::string good_header(44, '\0');
    std::memcpy(good_header.data(), "RALDO DATA FORMAT V3L1", 22);
    good_header[24] = 1;
    // Two levels need 44 + 64 = 108 bytes, and the row that adds one directory record has only 76.
    good_header[32] = 2;  // two levels, only one directory record
    std::string other(44, '\0');
    std::memcpy(other.data(), "RALDO DATA FORMAT V9L9", 22);
    // A previous version that claims more levels than the file could hold.
    std::string old_header = good_header;
    std::memcpy(old_header.data(), "RALDO DATA FORMAT V2L1", 22);
    const std::int32_t too_many = 0x7FFFFFFF;
    std::memcpy(old_header.data() + 32, &too_many, 4);
    // A level not selected whose block starts at 2 GB (a negative offset)
    // and is 2 GB and 100 bytes long, so that the two seem to end within it.
    std::string far_block = good_header + std::string(64, '\0');
    far_block[44 + 32] = 2;
    const std::int32_t far[] = {static_cast<std::int32_t>(0x80000000u), 0,
                                static_cast<std::int32_t>(0x80000064u)};
    // Added in 32 bits, 0x80000000 and 0x80000064 wrap to 100, which is less than the file's 108
    // bytes. The offset and the length have to be checked apart.
    std::memcpy(far_block.data() + 44 + 32 + 4, far, sizeof far);
    const Row rows[] = {
        {std::string(43, '\0'), -3},
        {far_block, -3},
        {other, -5},
        {good_header + std::string(32, '\0'), -3},
        {old_header + std::string(32, '\0'), -3},
    };
    for (const Row& r : rows) {
        const std::string path = dir / "B.LDF";
        std::ofstream(path, std::ios::binary) << r.bytes;
        ClFmtFile f;
        f.SetFileNames(path, dir.path());
        EXPECT_EQ(f.Open(1, 0, 5, 1), r.code) << r.bytes.size();
        EXPECT_FALSE(f.holding());
        EXPECT_EQ(Scratch::slurp(path), r.bytes);
        EXPECT_FALSE(fs::exists(path + ".w"));
    }
}

// A previous-version file: 388-byte columns, repeat fields absent.
std::string OldFile() {
    auto put = [](std::string& s, std::size_t at, std::int32_t v) { std::memcpy(s.data() + at, &v, 4); };
    std::string head(44, '\0');
    std::memcpy(head.data(), "RALDO DATA FORMAT V2L1", 22);
    put(head, 24, 1);
    put(head, 28, 1);
    put(head, 32, 2);
    std::string block1, block2;
    auto column = [&](int number, int items, const char* format) {
        std::string c(388, '\0');
        put(c, 0, number);
        put(c, 4, items);
        put(c, 368, 2);
        put(c, 376, 1);
        std::memcpy(c.data() + 108, format, std::strlen(format));
        std::string out = c;
        for (int i = 1; i <= items; ++i) {
            std::string it(608, 'z');  // reserved bytes not carried over
            put(it, 0, i);
            put(it, 4, 900);
            put(it, 12, 3);
            // Clears the three texts of 132 bytes from 180 to 576, so that the filling does not
            // run into them.
            std::memset(it.data() + 180, 0, 132 * 3);
            std::memcpy(it.data() + 312, "100", 3);
            out += it;
        }
        return out;
    };
    block1 = column(1, 1, "%3U");
    block2 = column(5, 2, "%3U-%3U") + column(6, 1, "%3U");
    std::string dirs(64, '\0');
    // The first block is 388 + 608 = 996 bytes, so the second starts at 1104. After conversion it
    // starts at 1376, because each column grows by 272 bytes.
    const std::int32_t off1 = 44 + 64, off2 = off1 + static_cast<std::int32_t>(block1.size());
    put(dirs, 0, 1);
    put(dirs, 4, off1);
    put(dirs, 8, 10);
    put(dirs, 12, static_cast<std::int32_t>(block1.size()));
    put(dirs, 16, 1);
    put(dirs, 20, 77);  // not carried over
    put(dirs, 32, 2);
    put(dirs, 36, off2);
    put(dirs, 40, 10);
    put(dirs, 44, static_cast<std::int32_t>(block2.size()));
    put(dirs, 48, 2);
    return head + dirs + block1 + block2;
}

TEST(FmtFile, PreviousVersionIsConvertedWithMatchingOffsets) {
    Scratch dir;
    const std::string path = dir / "OLD.LDF";
    std::ofstream(path, std::ios::binary) << OldFile();
    ClFmtFile f;
    f.SetFileNames(path, dir.path());
    // Open itself converts the file on disk, including the level not selected; no Save is called
    // before the bytes are checked below.
    ASSERT_EQ(f.Open(2, 0, 10, 1), 2);
    EXPECT_EQ(f.GetItem(5, 2)->record.i32(item::kPart), 2);
    EXPECT_EQ(f.GetColumn(6)->record.text(col::kFormat, 256), "%3U");
    EXPECT_EQ(f.GetColumn(5)->record.i32(col::kCustom), 1);
    EXPECT_EQ(f.GetItem(5, 1)->current_text, "100");

    const std::string bytes = Scratch::slurp(path);
    ASSERT_EQ(bytes.size(), 44u + 64 + 3 * 660 + 4 * 608);
    EXPECT_EQ(std::string(bytes.data(), 22), "RALDO DATA FORMAT V3L1");
    EXPECT_EQ(word(bytes, 28), 1);
    EXPECT_EQ(word(bytes, 48), 108);
    EXPECT_EQ(word(bytes, 56), 660 + 608);
    EXPECT_EQ(word(bytes, 64), 0);  // repeat columns
    EXPECT_EQ(word(bytes, 80), 108 + 660 + 608);
    EXPECT_EQ(word(bytes, 88), 2 * 660 + 3 * 608);
    EXPECT_EQ(word(bytes, 108 + 380), 0);
    // These are the last 20 bytes of the first part, which held filling in the old file.
    EXPECT_EQ(bytes.substr(108 + 660 + 588, 20), std::string(20, '\0'));
    EXPECT_FALSE(fs::exists(path + ".w"));

    ClFmtFile g;
    g.SetFileNames(path, dir.path());
    EXPECT_EQ(g.Open(1, 0, 10, 1), 1);
    EXPECT_NE(g.GetColumn(1), nullptr);

    const std::string old_path = dir / "OLD2.LDF";
    std::ofstream(old_path, std::ios::binary) << OldFile();
    ClFmtFile k;
    k.SetFileNames(old_path, dir.path());
    // The kind is refused before conversion, so the file stays in its old version byte for byte.
    EXPECT_EQ(k.Open(1, 0, 10, 2), -57);
    EXPECT_EQ(Scratch::slurp(old_path), OldFile());
}

TEST(FmtFile, FailedRenameKeepsTheWorkCopy) {
    Scratch dir;
    const std::string path = dir / "A.LDF";
    ClFmtFile f;
    f.SetFileNames(path, dir.path());
    // Opened while the path is still free, so that the failure comes in Save and not here.
    ASSERT_EQ(f.Open(1, 0, 5, 1), 0);
    AddColumn(f, 3, 1);
    // Something that a file cannot be renamed over takes the file's place.
    fs::create_directory(path);
    std::ofstream(path + "/keep") << "x";
    // The work copy is then the one place on disk that holds the new rules, so a failed Save must
    // leave it, whereas a successful one removes it.
    EXPECT_LT(f.Save(0), 0);
    ASSERT_FALSE(f.WorkPath().empty());
    EXPECT_TRUE(fs::exists(f.WorkPath()));
    EXPECT_TRUE(fs::exists(path + "/keep"));
}

}  // namespace
}  // namespace testfill
