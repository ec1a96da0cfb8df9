/*
 * Exercises the text, byte, memory and file helpers of hvcommon/fileio.h. The plain tests feed
 * literals or small tables to a helper and compare its result, out-parameters and buffers. The
 * FileTest cases work on real files: Block supplies a zeroed block with a path, which is then
 * opened or created, used, and closed before it is opened again. A failing call leaves its name
 * and error code in that block, and HVFileError turns them into a message that the fixture
 * captures or, in batch mode, that is read back from the log.
 */
#include "hvcommon/fileio.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"
#include "platform/message_path.h"
#include "testsupport/common_test.h"

namespace {

using hvtest::CommonTest;

struct SplitCase {
    const char* text;
    char separator;
    int maxFields;
    std::vector<std::string> fields;
};

// A field ends at the separator or at the first blank after its text, and what follows the blank
// is dropped: "ab cd" gives "ab". Leading blanks are skipped. An empty field between separators
// counts, as in "a,,b", but a separator at the end adds none. With maxFields 2, "a,b,c" loses "c".
TEST(SplitFields, Cases) {
    const SplitCase cases[] = {
        {"ab cd", ',', 50, {"ab"}},
        {"a,b,c", ',', 2, {"a", "b"}},
        {"  a , b,", ',', 50, {"a", "b"}},
        {"a,,b", ',', 50, {"a", "", "b"}},
        {"", ',', 50, {}},
        {"   ", ',', 50, {}},
        {"x;y;z", ';', 50, {"x", "y", "z"}},
    };
    for (const auto& c : cases) {
        // The block is not initialised here, so HVSplitFields has to set count itself, also for
        // the texts that yield no field.
        HVFieldBlock block;
        HVSplitFields(c.text, c.separator, c.maxFields, &block);
        ASSERT_EQ(block.count, static_cast<int32_t>(c.fields.size())) << c.text;
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(block.field[i], c.fields[i]) << c.text;
    }
}

TEST(SplitFields, LongFieldIsCutAt99AndTheNextCharacterDropped) {
    std::string text(99, 'a');
    text += "Xbc";
    HVFieldBlock block;
    HVSplitFields(text.c_str(), ',', 50, &block);
    ASSERT_EQ(block.count, 2);
    EXPECT_EQ(std::string(block.field[0]), std::string(99, 'a'));
    EXPECT_STREQ(block.field[1], "bc");
}

TEST(SplitFields, WideKeepsBlanksAndTheLastFieldTakesTheRest) {
    HVWideFieldBlock block;
    // HVSplitFields stops at a blank and drops fields past the limit; the wide form keeps the
    // blanks in " a b" and, with a limit of 3, leaves "d,e" unsplit in the third field.
    HVSplitFieldsWide(" a b,c,d,e", ',', 3, &block);
    ASSERT_EQ(block.count, 3);
    EXPECT_STREQ(block.field[0], " a b");
    EXPECT_STREQ(block.field[1], "c");
    EXPECT_STREQ(block.field[2], "d,e");
}

TEST(JoinFields, JoinsWithSeparatorAndEmptyForNone) {
    HVFieldBlock block{};
    char text[HV_MAX_FIELDS * HV_FIELD_SIZE];
    HVJoinFields(&block, ';', text);
    EXPECT_STREQ(text, "");
    block.count = 3;
    std::strcpy(block.field[0], "1");
    std::strcpy(block.field[2], "X");
    HVJoinFields(&block, ';', text);
    EXPECT_STREQ(text, "1;;X");
}

TEST(StrToNum, Cases) {
    // Five digits pass and six do not, even though 123456 would fit an int32_t. Blanks around the
    // number are ignored, but a blank inside it, a minus sign or a letter makes it invalid with
    // value 0. A blank text is a valid 0, so the flag is needed to tell the two apart.
    struct {
        const char* text;
        int32_t value;
        int32_t valid;
    } cases[] = {
        {" 123 ", 123, 1},   {"123456", 0, 0}, {"12a", 0, 0}, {"", 0, 1},    {"   ", 0, 1},
        {"99999", 99999, 1}, {"-1", 0, 0},     {"1 2", 0, 0}, {"007", 7, 1},
    };
    for (const auto& c : cases) {
        int32_t valid = -1;
        EXPECT_EQ(HVStrToNum(c.text, &valid), c.value) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    EXPECT_EQ(HVStrToNum("42", nullptr), 42);
}

TEST(HexToBytes, Cases) {
    unsigned char bytes[4] = {};
    // count goes in as the room in bytes and comes back as the number of bytes the text describes.
    int32_t count = 1;
    EXPECT_EQ(HVHexToBytes("7f", &count, bytes), 1);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(count, 1);

    count = 1;
    EXPECT_EQ(HVHexToBytes("7", &count, bytes), 0);

    // A text longer than the room decodes what fits; the count is the
    // text's, so the caller sees that it did not fit.
    count = 1;
    // The marker just past the one-byte room shows that "ffff80" writes only FF, though count
    // comes back as 3.
    bytes[1] = 0xEE;
    EXPECT_EQ(HVHexToBytes("ffff80", &count, bytes), 1);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xEE);
    EXPECT_EQ(count, 3);

    count = 4;
    EXPECT_EQ(HVHexToBytes("0aBc", &count, bytes), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xBC);

    count = 4;
    EXPECT_EQ(HVHexToBytes("0g", &count, bytes), 0);
}

TEST(CopyText, CutsAtTheFieldSizeBetweenCharacters) {
    // The size includes the terminator, so 4 leaves three bytes of text. In the third case the
    // lead byte 82 would be the third, but its second byte a0 has no room, so both go and "ab"
    // remains.
    struct {
        const char* text;
        size_t size;
        const char* expected;
    } cases[] = {
        {"abcdef", 4, "abc"},
        {"ab", 4, "ab"},
        {"ab\x82\xa0", 4, "ab"},         // a double-byte character is not split
        {"a\x82\xa0z", 4, "a\x82\xa0"},  // one that fits stays whole
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        char field[8];
        HVCopyText(field, c.size, c.text);
        EXPECT_STREQ(field, c.expected) << c.text;
        char fixed[8] = {};
        std::memcpy(fixed, c.text, std::strlen(c.text));  // no terminator needed
        HVCopyField(field, c.size, fixed, std::strlen(c.text));
        EXPECT_STREQ(field, c.expected) << c.text;
    }
}

TEST(BytesToHex, UpperCaseAndEmptyForNoBytes) {
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    char text[16] = "junk";
    EXPECT_EQ(HVBytesToHex(3, bytes, text), 1);
    EXPECT_STREQ(text, "00AB7F");
    EXPECT_EQ(HVBytesToHex(0, bytes, text), 1);
    EXPECT_STREQ(text, "");
}

TEST(Swap, ValuesAndAreas) {
    uint8_t a8 = 1, b8 = 2;
    HVSwap8(&a8, &b8);
    EXPECT_EQ(a8, 2);
    uint16_t a16 = 1, b16 = 2;
    HVSwap16(&a16, &b16);
    EXPECT_EQ(b16, 1);
    uint32_t a32 = 1, b32 = 2;
    HVSwap32(&a32, &b32);
    EXPECT_EQ(a32, 2u);
    char x[] = "abc", y[] = "xyz";
    HVSwapMemory(x, y, 3);
    EXPECT_STREQ(x, "xyz");
    EXPECT_STREQ(y, "abc");
}

class FileTest : public CommonTest {
  protected:
    HVFileBlock Block(const std::string& name) {
        HVFileBlock block{};
        std::snprintf(block.path, sizeof block.path, "%s", Path(name).c_str());
        block.kind = HV_FILE_PLAIN;
        return block;
    }
    // HVReadLine gives 0 for each line and 1 at the end. A read error would also leave the loop,
    // hence the check that the last result is exactly 1.
    std::vector<std::string> Lines(const std::string& name) {
        HVFileBlock block = Block(name);
        EXPECT_EQ(HVOpenRead(&block), 0);
        std::vector<std::string> lines;
        char buffer[HV_MAX_LINE + 1];
        int r;
        while ((r = HVReadLine(&block, buffer)) == 0) lines.push_back(buffer);
        EXPECT_EQ(r, 1);
        EXPECT_EQ(HVCloseFile(&block), 0);
        return lines;
    }
};

TEST_F(FileTest, ReadLineHandlesLineEndsEofMarkAndLongLines) {
    // CR LF and a lone LF both end a line, an empty line is kept, and the 1A byte ends the text,
    // so "after" is not returned. The literal is in two parts because a hex escape takes every hex
    // digit that follows it, and the first letters of "after" would join it.
    WriteFile("a.txt",
              "one\r\ntwo\n\nlast\x1A"
              "after");
    EXPECT_EQ(Lines("a.txt"), (std::vector<std::string>{"one", "two", "", "last"}));

    // A line over 310 characters is handed out in pieces, not cut: 400 becomes 310 and 90, and the
    // line end after the 90 adds no empty line.
    WriteFile("b.txt", std::string(400, 'x') + "\r\n");
    auto lines = Lines("b.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 310u);
    EXPECT_EQ(lines[1].size(), 90u);

    WriteFile("c.txt", "no end");
    EXPECT_EQ(Lines("c.txt"), (std::vector<std::string>{"no end"}));
}

TEST_F(FileTest, WriteLineCutsAt310AndEndsWithCrLf) {
    HVFileBlock block = Block("w.txt");
    ASSERT_EQ(HVCreateWrite(&block), 0);
    EXPECT_EQ(HVWriteLine(&block, std::string(320, 'y').c_str()), 0);
    EXPECT_EQ(HVWriteLine(&block, "z"), 0);
    ASSERT_EQ(HVCloseFile(&block), 0);
    EXPECT_EQ(ReadFile(Path("w.txt")), std::string(310, 'y') + "\r\nz\r\n");
}

TEST_F(FileTest, BlocksSeekAppendSizeAndDelete) {
    HVFileBlock block = Block("d.bin");
    ASSERT_EQ(HVCreateWrite(&block), 0);
    ASSERT_EQ(HVWriteBlock(&block, "0123456789", 10), 0);
    int64_t pos = -1;
    ASSERT_EQ(HVSeekFile(&block, -4, HV_SEEK_END, &pos), 0);
    EXPECT_EQ(pos, 6);
    ASSERT_EQ(HVCloseFile(&block), 0);

    ASSERT_EQ(HVOpenAppend(&block), 0);
    ASSERT_EQ(HVWriteBlock(&block, "AB", 2), 0);
    ASSERT_EQ(HVCloseFile(&block), 0);

    int64_t size = 0;
    ASSERT_EQ(HVGetFileSize64(&block, &size), 0);
    EXPECT_EQ(size, 12);
    // An appending writer that seeks back writes where it sought.
    ASSERT_EQ(HVOpenAppend(&block), 0);
    ASSERT_EQ(HVSeekFile(&block, 0, HV_SEEK_BEGIN, nullptr), 0);
    ASSERT_EQ(HVWriteBlock(&block, "Z", 1), 0);
    ASSERT_EQ(HVCloseFile(&block), 0);

    ASSERT_EQ(HVOpenRead(&block), 0);
    char data[16];
    // count is the room on the way in and the bytes read on the way out. A short read of 12 still
    // returns 0; the next one finds nothing and returns 1.
    int32_t count = 16;
    EXPECT_EQ(HVReadBlock(&block, data, &count), 0);
    EXPECT_EQ(std::string(data, count), "Z123456789AB");
    count = 16;
    EXPECT_EQ(HVReadBlock(&block, data, &count), 1);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(HVCloseFile(&block), 0);

    EXPECT_EQ(HVFileExists(block.path), 1);
    EXPECT_EQ(HVFileExists(dir_.c_str()), 0);
    EXPECT_EQ(HVDeleteFile(&block), 0);
    EXPECT_EQ(HVFileExists(block.path), 0);
    EXPECT_EQ(HVDeleteFile(&block), -1);
    EXPECT_STREQ(block.failedCall, "DeleteFile");
    EXPECT_EQ(block.errorCode, 2);

    HVFileBlock empty{};
    EXPECT_EQ(HVDeleteFile(&empty), 0);

    HVFileBlock folder = Block("no-such-folder");
    EXPECT_EQ(HVSetCurrentFolder(&folder), -1);
    EXPECT_STREQ(folder.failedCall, "SetCurrentDirectory");
    EXPECT_EQ(folder.errorCode, 2);
}

TEST_F(FileTest, SizeWithAllBitsOfTheLowWordSet) {
    HVFileBlock block = Block("big.bin");
    ASSERT_EQ(HVCreateWrite(&block), 0);
    ASSERT_EQ(HVCloseFile(&block), 0);
    std::error_code ec;
    // This size has the same low 32 bits as the Win32 failure value INVALID_FILE_SIZE, so a query
    // that judged by the low word alone would report an error here. The file is extended without
    // writing its content, and the test is skipped where that fails.
    std::filesystem::resize_file(block.path, 0xFFFFFFFFull, ec);
    if (ec) GTEST_SKIP() << "cannot make a sparse file here: " << ec.message();
    int64_t size = 0;
    EXPECT_EQ(HVGetFileSize64(&block, &size), 0);
    EXPECT_EQ(size, 0xFFFFFFFFll);
}

TEST_F(FileTest, OpenFailuresKeepCallAndErrorAndSelectTheMessage) {
    HVFileBlock block = Block("missing.txt");
    ASSERT_EQ(HVOpenRead(&block), -1);
    EXPECT_STREQ(block.failedCall, "CreateFile");
    EXPECT_EQ(block.errorCode, 2);
    HVFileError(nullptr, &block);
    EXPECT_EQ(LastText(), "File not found.\nFile : '" + Path("missing.txt") +
                              "'\nCall : CreateFile, Error : 2");

    HVFileBlock nofolder = Block("no/such/file.txt");
    ASSERT_EQ(HVOpenRead(&nofolder), -1);
    EXPECT_EQ(nofolder.errorCode, 3);

    // HVFileError builds its text from the block alone, so the cases fill one by hand and open no
    // file. The work and system kinds add a note after the path, and an unknown kind such as 9
    // leaves the path out.
    struct {
        int32_t kind;
        int32_t code;
        const char* text;
    } cases[] = {
        {HV_FILE_PLAIN, 32,
         "File is being used by another process.\nFile : 'p'\nCall : CreateFile, Error : 32"},
        {HV_FILE_WORK, 5, "Access denied.\nFile : 'p'(WorkFile)\nCall : CreateFile, Error : 5"},
        {HV_FILE_SYSTEM, 112,
         "Insufficient disk space.\nFile : 'p'(SystemFile)\nCall : CreateFile, Error : 112"},
        {9, 161, "Invalid path.\nFile : \nCall : CreateFile, Error : 161"},
        // Without a message of its own, the system's reason in words.
        {HV_FILE_PLAIN, 19,
         "File I/O error.\nFile : 'p'\nCall : CreateFile, Error : 19 (The media is write "
         "protected.)"},
        {HV_FILE_PLAIN, 999,
         "File I/O error.\nFile : 'p'\nCall : CreateFile, Error : 999 (Unknown error 999.)"},
    };
    for (const auto& c : cases) {
        HVFileBlock b{};
        std::strcpy(b.path, "p");
        b.kind = c.kind;
        std::strcpy(b.failedCall, "CreateFile");
        b.errorCode = c.code;
        HVFileError(nullptr, &b);
        EXPECT_EQ(LastText(), c.text);
    }
}

// What a presenter is given: the text with its marks.
struct RawPresenter : plat::MessagePresenter {
    std::string text;
    int show(QWidget*, std::string_view t, std::string_view, unsigned) override {
        text = std::string(t);
        return plat::kIdOk;
    }
};

TEST_F(FileTest, AFileErrorNamesItsPathAsThePath) {
    // A UTF-8 folder whose bytes read as CP932 text would show other characters.
    HVFileBlock block = Block("データ dir/missing.txt");
    ASSERT_EQ(HVOpenRead(&block), -1);
    {
        RawPresenter raw;
        // raw is declared before scope and so is destroyed after it, which keeps the pointer valid
        // for as long as the scope object exists.
        plat::ScopedMessagePresenter scope(&raw);
        HVFileError(nullptr, &block);
        const std::vector<plat::MessagePiece> pieces = plat::message_pieces(raw.text);
        ASSERT_EQ(pieces.size(), 3u) << raw.text;
        EXPECT_TRUE(pieces[1].path);
        EXPECT_EQ(pieces[1].bytes, Path("データ dir/missing.txt"));
    }
    // The log keeps the path's bytes, without the marks.
    HVGetBatchInfo()->batchFlag = 1;
    HVFileError(nullptr, &block);
    // In batch mode the message goes to this log, where the line break before Call has become a
    // blank.
    const std::string log = ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_NE(log.find("File : '" + Path("データ dir/missing.txt") + "' Call : CreateFile"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find_first_of("\x01\x02"), std::string::npos);
}

TEST_F(FileTest, GlobalMemoryIsZeroedGrowsAndRefusesForeignPointers) {
    auto* p = static_cast<unsigned char*>(HVGlobalAlloc(nullptr, 64));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
    p[0] = 7;
    // Growing may move the memory, so p takes the new address. The old content is kept and the
    // added half reads as zero, tested at byte 127.
    p = static_cast<unsigned char*>(HVGlobalReAlloc(nullptr, p, 128));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[127], 0);
    EXPECT_EQ(HVGlobalFree(nullptr, p), 0);
    EXPECT_EQ(BoxCount(), 0u);

    int local[8] = {};
    EXPECT_EQ(HVGlobalFree(nullptr, &local[4]), -1);
    EXPECT_EQ(LastText(), "Cannot release memory.\nCall : GlobalHandle, Error : 6");
    EXPECT_EQ(HVGlobalFree(nullptr, nullptr), -1);
}

}  // namespace
