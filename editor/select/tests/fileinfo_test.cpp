// The data-file checks, the display texts of the information block, its
// transfer into the context and the key and Unicode checks over an
// analysis table built by hand.
#include "select/fileinfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "editor/document.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "select_test_support.h"

namespace {

namespace fs = std::filesystem;

class FileInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = seltest::ScratchFolder("fileinfo");
        ctx = doc.Context();
        // Message numbers are switched on here because Shown reads the number from the start of
        // the message text.
        ctx->messageNumbersOff = 0;
        plat::set_message_presenter(&boxes);
    }
    void TearDown() override {
        // The presenter is a member of the fixture, so the global pointer to it is taken back
        // before the member is destroyed.
        plat::set_message_presenter(nullptr);
        // Some tests take rights away with chmod. The owner gets them back before the tree is
        // deleted.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void Write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when the next line runs.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The number of the only message shown, 0 when none.
    int Shown() const {
        // Several messages give -1, which matches no expected number, so an extra message fails
        // the test as a missing one does. The conversion below stops at the first character that
        // is not a digit.
        if (boxes.count() != 1) return boxes.count() ? -1 : 0;
        return std::atoi(boxes.shown()[0].text.c_str());
    }

    std::string dir;
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = nullptr;
    plat::ScriptedMessagePresenter boxes;
};

TEST_F(FileInfo, DataFilePaths) {
    const std::string longFolder = dir + "/" + std::string(100, 'f');
    fs::create_directories(longFolder);
    // A name that makes the full path exactly n bytes long.
    auto pathOf = [&](std::size_t n) {
        // The 1 is for the slash. With a folder of 130 bytes and n = 255 the name gets 124
        // letters, and 130 + 1 + 124 = 255. n must be larger than the folder length plus one, or
        // the unsigned subtraction wraps around.
        return longFolder + "/" + std::string(n - longFolder.size() - 1, 'n');
    };
    Write(dir + "/DATA.DAT", "0123456789");
    Write(dir + "/EMPTY.DAT", "");
    Write(dir + "/.HIDDEN", "x");
    Write(dir + "/RO.DAT", "x");
    fs::create_directories(dir + "/FOLDER");
    ::chmod((dir + "/RO.DAT").c_str(), 0444);
    Write(dir + "/NOREAD.DAT", "x");
    ::chmod((dir + "/NOREAD.DAT").c_str(), 0);
    const bool root = ::geteuid() == 0;  // root reads any file
    // A full path of 255 bytes is the longest accepted. A missing file is a valid choice and
    // counts as new as long as its folder exists, while an existing empty file is refused. For the
    // superuser the file with mode 0 can be read but still counts as not writable, so the expected
    // answer follows the mode of the file and not what the user could really do.
    struct Case {
        std::string path;
        int result, message, newFile, writable;
    } cases[] = {
        {pathOf(255), 1, 0, 1, 1},
        {pathOf(256), 0, 41032, 1, 1},
        {dir + "/DATA.DAT", 1, 0, 0, 1},
        {dir + "/NEW.DAT", 1, 0, 1, 1},
        {dir + "/EMPTY.DAT", 0, 41026, 0, 1},
        {dir + "/.HIDDEN", 0, 41001, 1, 1},
        {dir + "/FOLDER", 0, 41001, 1, 1},
        {dir + "/RO.DAT", 1, 0, 0, 0},  // read-only for the superuser too
        {dir + "/MISSING/X.DAT", 0, 41061, 1, 1},
        {dir + "/NOREAD.DAT", root ? 1 : 0, root ? 0 : 41066, 0, root ? 0 : 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        editor::DataFileChoice choice;
        EXPECT_EQ(editor::CheckDataFilePath(ctx, c.path, &choice), c.result);
        EXPECT_EQ(Shown(), c.message);
        // The two flags are compared only for accepted paths, so in the refused rows those columns
        // have no effect.
        if (c.result) {
            EXPECT_EQ(choice.newFile, c.newFile);
            EXPECT_EQ(choice.writable, c.writable);
        }
        // Folder and name are filled in for refused paths too, and joined by a slash they must
        // give back the path unchanged.
        EXPECT_EQ(choice.folder + "/" + choice.fileName, c.path);
    }
}

TEST_F(FileInfo, ConfiguredFolders) {
    // The folder comes out at exactly 239 bytes: with a scratch folder of 30 bytes, 30 + 1 + 208
    // letters. One more letter gives the first length that is refused.
    const std::string work = dir + "/" + std::string(239 - dir.size() - 1, 'w');
    const std::string work240 = work + "x";
    const std::string cases = dir + "/cases";
    const std::string backup = dir + "/backup";
    // All four folders really exist, so the refusal of the 240-byte one can come only from its
    // length.
    for (const auto& f : {work, work240, cases, backup}) fs::create_directories(f);
    // strcpy does not check the size of its target, so the context field has to hold the longest
    // path used here and its closing zero.
    std::strcpy(ctx->workFolder, work.c_str());
    EXPECT_EQ(editor::CheckWorkFolder(ctx), 1);
    std::strcpy(ctx->workFolder, work240.c_str());
    EXPECT_EQ(editor::CheckWorkFolder(ctx), 0);
    EXPECT_EQ(Shown(), 41003);
    boxes.clear();
    std::strcpy(ctx->workFolder, (dir + "/none").c_str());
    EXPECT_EQ(editor::CheckWorkFolder(ctx), 0);
    EXPECT_EQ(Shown(), 41011);

    boxes.clear();
    std::strcpy(ctx->testCasePath, cases.c_str());
    // Folder, slash and name together make 255 bytes, the longest accepted. The next line drops
    // the 1 for the slash and so reaches 256.
    EXPECT_EQ(editor::CheckInfoFolder(ctx, std::string(255 - cases.size() - 1, 'n')), 1);
    EXPECT_EQ(editor::CheckInfoFolder(ctx, std::string(255 - cases.size(), 'n')), 0);
    EXPECT_EQ(Shown(), 41002);
    boxes.clear();
    // This path leads to the same existing folder, yet it is refused: the spelling with a parent
    // step counts, not where it ends up.
    std::strcpy(ctx->testCasePath, (cases + "/../cases").c_str());
    EXPECT_EQ(editor::CheckInfoFolder(ctx, "D"), 0);
    EXPECT_EQ(Shown(), 41010);

    boxes.clear();
    std::strcpy(ctx->backupFolder, backup.c_str());
    // With the flag off the name is not checked at all, so even 300 bytes pass.
    ctx->BackupFlag = 0;
    EXPECT_EQ(editor::CheckBackupFile(ctx, std::string(300, 'n')), 1);
    ctx->BackupFlag = 1;
    // From the 255 bytes come off the folder, one byte for the slash and four for the suffix .bak
    // that the backup file gets. A name of this length fits, one byte more does not.
    const std::size_t room = 255 - backup.size() - 1 - 4;
    EXPECT_EQ(editor::CheckBackupFile(ctx, std::string(room, 'n')), 1);
    EXPECT_EQ(editor::CheckBackupFile(ctx, std::string(room + 1, 'n')), 0);
    EXPECT_EQ(Shown(), 41051);
    boxes.clear();
    Write(backup + "/D.bak", "x");
    ::chmod((backup + "/D.bak").c_str(), 0444);
    // Refused for every user, the superuser too.
    EXPECT_EQ(editor::CheckBackupFile(ctx, "D"), 0);
    EXPECT_EQ(Shown(), 41068);
}

// Builds an otherwise zeroed block. The settings hold digit characters, while the further values
// are plain numbers. The three lengths 40, 48 and 8 differ so that a mixed-up transfer into the
// context shows.
editor::LFTestcaseInfo Block(char org, int codeSet, int eucJis8 = 0) {
    editor::LFTestcaseInfo info{};
    info.settings[editor::kInfoOrganization] = static_cast<std::uint8_t>(org);
    info.settings[editor::kInfoRecordForm] = '2';
    info.further[editor::kInfoCodeSet] = codeSet;
    info.further[editor::kInfoEucJis8] = eucJis8;
    info.recordLength = 40;
    info.setting556 = 48;
    info.setting836 = 8;
    return info;
}

TEST_F(FileInfo, DisplayTexts) {
    EXPECT_EQ(editor::OrganizationText('1'), "Sequential");
    EXPECT_EQ(editor::OrganizationText('2'), "Line sequential");
    EXPECT_EQ(editor::OrganizationText('3'), "Indexed");
    EXPECT_EQ(editor::OrganizationText('4'), "Relative");
    EXPECT_EQ(editor::RecordFormText('1'), "Fixed length");
    EXPECT_EQ(editor::RecordFormText('2'), "Variable length");
    EXPECT_EQ(editor::BinaryOptionText('2'), "BYTE");
    EXPECT_EQ(editor::BinaryOptionText(' '), "WORD");
    // The source kind is passed as a number, unlike the character codes of the texts above.
    EXPECT_EQ(editor::SourceKindText(3), "Layout Definition");
    EXPECT_EQ(editor::SourceKindText(7), "COBOL Libraries");
    // The JIS8 mark matters only with code set 1. The Unicode type changes the text only for
    // organization '2': with '1' a type of 1 still gives UnicodeBE. UTF8 is shown without a byte
    // order.
    struct Case {
        char org;
        int codeSet, eucJis8, endian, unicodeType;
        const char* text;
    } cases[] = {
        {'1', 0, 0, 0, 0, "ASCII"},
        {'1', 1, 1, 0, 0, "EUC/JIS8"},
        {'1', 1, 0, 0, 0, "EUC"},
        {'1', 2, 0, 0, 0, "EBCDIC"},
        {'3', 3, 0, 1, 0, "UnicodeLE"},
        {'1', 3, 0, 0, 1, "UnicodeBE"},
        {'2', 3, 0, 1, 0, "Unicode/UCS2LE"},
        {'2', 3, 0, 0, 0, "Unicode/UCS2BE"},
        {'2', 3, 0, 1, 1, "Unicode/UTF8"},
    };
    for (const Case& c : cases) {
        // The byte order is read from the context and not from the block, so it has to be set
        // before each call.
        ctx->Ucs2EndianMode = c.endian;
        EXPECT_EQ(editor::CodeText(Block(c.org, c.codeSet, c.eucJis8), *ctx, c.unicodeType), c.text)
            << c.org << c.codeSet;
    }
}

TEST_F(FileInfo, InformationIntoContext) {
    // The keyword has to be in place before the transfer, which puts it into the input keyword for
    // code set 1.
    std::strcpy(ctx->eucKeyword, "S90");
    editor::InfoToContext(Block('3', 1, 1), ctx);
    // The two codes are converted differently: organization '3' becomes 3, but record form '2'
    // becomes 1.
    EXPECT_EQ(ctx->organization, 3);
    EXPECT_EQ(ctx->recordFormat, 1);
    EXPECT_EQ(ctx->layoutRecordLength, 40);
    EXPECT_EQ(ctx->recordLength, 48);
    EXPECT_EQ(ctx->minRecordLength, 8);
    EXPECT_EQ(ctx->InCodeMode, 1);
    EXPECT_EQ(ctx->EucJis8Mode, 1);
    EXPECT_STREQ(ctx->inKeyword, "S90");

    // The numeric values differ where they could be confused: header word 1 must arrive as the
    // layout index and record count 3 as the layout word.
    editor::LFTestcaseInfo info = Block('1', 0);
    std::strcpy(info.firstName, "L.lay");
    std::strcpy(info.secondName, "DATA.DAT");
    std::strcpy(info.testCaseName, "DATA.DAT.RDC");
    info.settings[editor::kInfoLibraryCode] = '2';
    info.headerWord816 = 1;
    info.recordCount = 3;
    info.further[editor::kInfoRangeKind] = 2;
    const editor::ConditionSource s = editor::ConditionSourceFromInfo(info);
    EXPECT_EQ(s.layoutSource, "L.lay");
    EXPECT_EQ(s.dataFile, "DATA.DAT");
    EXPECT_EQ(s.infoFileName, "DATA.DAT.RDC");
    EXPECT_EQ(s.libraryCode, '2');
    EXPECT_EQ(s.layoutIndex, 1);
    EXPECT_EQ(s.layoutWord, 3);
    EXPECT_EQ(s.rangeKind, 2);
}

// Sets the entry byte by byte, low byte first: an offset of 300 is 0x012C and gives 0x2C, then
// 0x01. Offset and length must fit 16 bits, since higher bits are dropped. The remaining bytes
// stay zero.
LICobKeyEntry Part(int offset, int length, int flags) {
    LICobKeyEntry e{};
    auto* b = reinterpret_cast<std::uint8_t*>(&e);
    b[0] = static_cast<std::uint8_t>(offset);
    b[1] = static_cast<std::uint8_t>(offset >> 8);
    b[2] = static_cast<std::uint8_t>(length);
    b[3] = static_cast<std::uint8_t>(length >> 8);
    b[4] = static_cast<std::uint8_t>(flags);
    return e;
}
int Flags(const LICobKeyEntry& e) {
    return reinterpret_cast<const std::uint8_t*>(&e)[4];
}

TEST_F(FileInfo, KeysDuplicatesAndFit) {
    // Prime key of two parts; second key allows duplicates; third ends the list.
    const LICobKeyEntry keys[] = {Part(0, 4, 0x21), Part(4, 2, 0x01), Part(6, 2, 0x11),
                                  Part(8, 2, 0x10), Part(10, 2, 0x10)};
    // The result has one flag for each key, not for each part. Parts 0 and 1 together fill flag 0,
    // part 2 fills flag 1 and part 3 fills flag 2. Part 3 lacks the bit 0x01 that the parts before
    // it carry, so part 4 is not reached although the count is 5.
    editor::SetKeyDuplicateFlags(keys, 5, ctx);
    EXPECT_EQ(ctx->keyDuplicates[0], 0);
    EXPECT_EQ(ctx->keyDuplicates[1], 1);
    EXPECT_EQ(ctx->keyDuplicates[2], 1);
    EXPECT_EQ(ctx->keyDuplicates[3], 0);  // not looked at: the third key ends the list

    // Four parts are passed, and the last ends at 8 + 2 = 10, which a record of 10 just holds. The
    // fifth would end at 12 but is outside the count.
    EXPECT_EQ(editor::CheckKeyFit(&doc, keys, 4, 10), 1);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(doc.GetKeysValid(), 1);
    // The answer must be queued before the call that asks. At a record length of 9, Cancel makes
    // the check fail, while OK lets it pass but marks the keys of the document as not valid.
    boxes.queue_answer(plat::kIdCancel);
    EXPECT_EQ(editor::CheckKeyFit(&doc, keys, 4, 9), 0);
    EXPECT_EQ(Shown(), 41048);
    boxes.clear();
    boxes.queue_answer(plat::kIdOk);
    EXPECT_EQ(editor::CheckKeyFit(&doc, keys, 4, 9), 1);
    EXPECT_EQ(doc.GetKeysValid(), 0);
}

// A one-layout analysis table of plain items (no expanded list).
struct Table {
    // The items are linked by address, and the layout and the table point at members of this
    // object. It must therefore not be copied, and the vector must not grow once it is built.
    explicit Table(std::initializer_list<LGItem> list) : items(list) {
        // Writing i + 1 on the left keeps the test right for an empty list, where size() - 1 would
        // wrap. The last item keeps its null link.
        for (std::size_t i = 0; i + 1 < items.size(); ++i) items[i].next = &items[i + 1];
        layout.items = items.data();
        layout.itemCount = static_cast<int>(items.size());
        layouts[0] = &layout;
        table.layoutCount = 1;
        table.layouts = layouts;
    }
    std::vector<LGItem> items;
    LGRecordLayout layout{};
    LGRecordLayout* layouts[1] = {};
    LGAnalysisTable table{};
};
LGItem Item(int number, char attribute, int offset, int length, char elementary = '1') {
    LGItem it{};
    it.itemNumber = number;
    it.attribute = attribute;
    it.offset = offset;
    it.length = length;
    it.elementary = elementary;
    return it;
}

TEST_F(FileInfo, UnicodeItemClasses) {
    struct Case {
        Table* table;
        int type, message;
    };
    // The record item is 'X' in every table but has elementary '2' and is left out of the check.
    // Otherwise the national table would fail for type 0.
    Table national{Item(1, 'X', 0, 8, '2'), Item(3, 'J', 0, 4), Item(7, 'J', 4, 4)};
    Table character{Item(1, 'X', 0, 8, '2'), Item(2, 'X', 0, 8)};
    Table mixed{Item(1, 'X', 0, 8, '2'), Item(2, 'X', 0, 4), Item(5, 'I', 4, 4)};
    // Type 0 wants national items and type 1 character items. The item 'I' fits neither, so the
    // mixed table fails both ways with the same message.
    const Case cases[] = {{&national, 0, 0},      {&national, 1, 41074}, {&character, 1, 0},
                          {&character, 0, 41073}, {&mixed, 0, 41072},    {&mixed, 1, 41072},
                          {nullptr, 0, 41071}};
    for (const Case& c : cases) {
        boxes.clear();
        ctx->analysisTable = c.table ? &c.table->table : nullptr;
        EXPECT_EQ(editor::CheckUnicodeItems(ctx, c.type), c.message ? 0 : 1);
        EXPECT_EQ(Shown(), c.message);
    }
    // The tables are local while the document belongs to the fixture, so the pointer is cleared
    // before they go.
    ctx->analysisTable = nullptr;
}

// Only the selected items count, found by their numbers (which have gaps).
TEST_F(FileInfo, UnicodeItemClassesOfASelection) {
    Table t{Item(1, 'X', 0, 8, '2'), Item(3, 'X', 0, 4), Item(7, 'J', 4, 4)};
    ctx->analysisTable = &t.table;
    // Number 7 is the third of three items, so taking it for a position would point outside the
    // list.
    std::int32_t selected[] = {7};
    t.layout.selected = selected;
    t.layout.selectedCount = 1;
    EXPECT_EQ(editor::CheckUnicodeItems(ctx, 0), 1);
    EXPECT_EQ(editor::CheckUnicodeItems(ctx, 1), 0);
    EXPECT_EQ(Shown(), 41074);
    boxes.clear();
    // The layout points at this array, so changing the element changes the selection without
    // setting it again.
    selected[0] = 3;
    EXPECT_EQ(editor::CheckUnicodeItems(ctx, 1), 1);
    // A selection array with a count of 0 means that nothing is selected, and this is refused. It
    // differs from a null array, as in the test before, where all elementary items count.
    t.layout.selectedCount = 0;
    EXPECT_EQ(editor::CheckUnicodeItems(ctx, 1), 0);
    EXPECT_EQ(Shown(), 41072);
    ctx->analysisTable = nullptr;
}

TEST_F(FileInfo, UnicodeKeysOfThePrimeKey) {
    Table t{Item(1, 'X', 0, 12, '2'), Item(2, 'J', 0, 4), Item(4, 'X', 4, 4), Item(9, 'X', 8, 4)};
    ctx->analysisTable = &t.table;
    ctx->layoutIndex = 0;
    // The items lie end to end: the national one on bytes 0 to 3, the character ones on 4 to 7 and
    // 8 to 11. Each key part is matched against them by offset and length.
    ctx->Ucs2EndianMode = 1;
    // New file: the part on the national item is marked national.
    LICobKeyEntry keys[] = {Part(0, 4, 0x21), Part(4, 4, 0x01), Part(8, 3, 0x00)};
    // The third part is 3 bytes long where the item has 4 and would not match. The check still
    // succeeds because the prime key ends with the second part.
    EXPECT_EQ(editor::CheckUnicodeKeys(ctx, keys, 3, 1), 1);  // the second key is not examined
    // The national mark 0x40 is added to the flags already there: 0x21 becomes 0x61. The part on
    // the character item keeps 0x01.
    EXPECT_EQ(Flags(keys[0]), 0x61);
    EXPECT_EQ(Flags(keys[1]), 0x01);
    // Existing file: a national part on a character item does not match.
    LICobKeyEntry wrong[] = {Part(4, 4, 0x40)};
    EXPECT_EQ(editor::CheckUnicodeKeys(ctx, wrong, 1, 0), 0);
    EXPECT_EQ(Shown(), 41075);
    boxes.clear();
    // Bytes 2 to 5 lie across two items and match neither, so even a new file is refused.
    LICobKeyEntry misplaced[] = {Part(2, 4, 0x00)};
    EXPECT_EQ(editor::CheckUnicodeKeys(ctx, misplaced, 1, 1), 0);
    EXPECT_EQ(Shown(), 41075);
    ctx->analysisTable = nullptr;
}

}  // namespace
