// The compiler method over structure files made for the test: a stand-in
// compiler (a script) copies a prepared structure file beside the program,
// or fails; what the information file holds and every failure result.
#include "setup/compile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "analysis_support.h"

namespace {

using namespace edsetup_test;

// The mask and shift put the low byte first, so 0x1234 becomes 34 12. The braces build a string of
// exactly two characters, which keeps zero bytes; bits above the low 16 are dropped.
std::string Le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Low half first, so 30 becomes 1E 00 00 00. Both halves are masked before Le16 gets them.
std::string Le32(int v) {
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}
// The length written in front counts the four header bytes as well as the body: the 7 bytes of
// "skipped" give a length of 11. A reader can therefore step over a kind it does not know.
std::string Record(int kind, const std::string& body) {
    return Le16(static_cast<int>(body.size()) + 4) + static_cast<char>(kind) + '\0' + body;
}

// The defaults describe a valid one-byte item at level 5, so a test names just the fields that
// matter to it. Designated initializers must follow the order of declaration, so moving a field
// here breaks the calls that name it.
struct Data {
    int number = 0, level = 5, cls = 0x81, flags = 0, nameKind = 0, sign = 0;
    int clause0 = 0, clause1 = 0, category = 0, length = 1, digits = 0, scale = 0, offset = 0;
    int bitStart = 0;
    std::string name = "A";
};

// Fields are laid out by position alone, without padding: the number starts at body offset 8,
// flags at 12, category at 23, length at 25 and the name's size byte at 41. The body is 44 bytes
// plus the name, so the default name "A" gives a record of 49 bytes with its header.
std::string DataItem(const Data& d) {
    std::string b = Le16(0) + Le32(0) + Le16(0) + Le32(d.number);
    b += static_cast<char>(d.flags);
    b += static_cast<char>(d.nameKind);
    b += static_cast<char>(d.cls);
    b += static_cast<char>(d.sign);
    b += '\0';
    b += static_cast<char>(d.clause0);
    b += static_cast<char>(d.clause1);
    b += std::string(4, '\0');
    b += static_cast<char>(d.category);
    b += static_cast<char>(d.level);
    b += Le32(d.length) + static_cast<char>(d.digits) + Le16(d.scale) + Le32(d.offset) + Le32(0);
    b += static_cast<char>(d.bitStart);
    // The name carries a one-byte size instead of a terminator, so a test name can have at most
    // 255 bytes.
    b += static_cast<char>(d.name.size()) + d.name + Le16(0);
    return Record(13, b);
}
// Has no item number: it applies to the data item written just before it. Flag 0x80 is what the
// failure table uses for a DEPENDING ON clause.
std::string Occurs(int count, int flags = 0) {
    return Record(
        18, std::string(1, static_cast<char>(flags)) + Le32(count) + Le32(0) + Le32(0) + Le32(0));
}
// Like Occurs, it belongs to the data item before it. number is an item number of the structure
// file, not the renumbered one of the information file.
std::string Reference(int kind, int number) {
    return Record(14, std::string(1, static_cast<char>(kind)) + Le16(0) + Le16(0) + Le32(number) +
                          '\0' + Le16(0));
}

// Runs the real compiler class against a shell script found through the test registry. SAI_FIXTURE
// and SAI_EXIT steer the script through the environment, which the child process inherits.
class Compiler : public Installation {
  protected:
    void SetUp() override {
        Installation::SetUp();
        fs::create_directories(dir / "cc");
        // The compiler: "-i options -M program"; copies $SAI_FIXTURE beside
        // the program, or fails with exit code $SAI_EXIT.
        WriteAll(dir / "cc" / "cblcomp32",
                 "#!/bin/sh\necho compiled \"$4\"\n[ -n \"$SAI_EXIT\" ] && exit $SAI_EXIT\n"
                 "cp \"$SAI_FIXTURE\" \"${4%.TMP}.SAI\"\n");
        // The script needs the execute bit to be started. It echoes before it looks at SAI_EXIT,
        // so a failing run leaves output too, and it gets the structure file's name by replacing
        // .TMP at the end of its fourth argument with .SAI.
        chmod((dir / "cc" / "cblcomp32").c_str(), 0755);
        WriteRegistry(dir / "cc");
        // library is a member and not a local, so the pointer from c_str() stays valid after SetUp
        // returns; do not change the string while the block is in use.
        library = (dir / "src").string();
        block.sourceFolder = library.c_str();
        std::strcpy(block.firstName, "REC.CPY");
        std::strcpy(block.profileName, "WT.CBI");
        WriteAll(dir / "work" / "WT.CBI", "options");
        // The environment outlives a test, so an exit code left by an earlier one would make the
        // script fail here.
        unsetenv("SAI_EXIT");
    }
    // Takes the bytes the script will hand over as its structure file and returns the result code.
    // Setup, AllocBuffers and Run are called in that order on a new object, so nothing carries
    // over in the object between runs. The options file WT.CBI must be in the work folder
    // beforehand; a second run in the same test has to write it again.
    int Run(const std::string& structure) {
        WriteAll(dir / "fixture.sai", structure);
        setenv("SAI_FIXTURE", (dir / "fixture.sai").c_str(), 1);
        editor::ClCobolAnalyzeSAI compiler;
        compiler.Setup(&block, ctx, "ANALYZE.ERR");
        compiler.AllocBuffers();
        return compiler.Run();
    }
    // Only the error file may stay in the work folder.
    void ExpectWorkFolderClean() {
        // This also demands that WT.CBI is gone, which is why the tests write it anew before a
        // further Run. An empty folder passes as well.
        for (const auto& e : fs::directory_iterator(dir / "work"))
            EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << e.path();
    }
};

// Eleven data items go in under two level-01 records and ten come out, because the level-88 item
// gets no entry. The numbers expected below are therefore one less than those in the structure
// file from item 4 on.
TEST_F(Compiler, StructureFileBecomesTheInformationFile) {
    Data rec{.number = 1, .level = 1, .cls = 0xC0, .flags = 0x02, .length = 30, .name = "R1"};
    std::string sai = DataItem(rec);
    sai += DataItem({.number = 2,
                     .cls = 0x08,
                     .sign = 0x08,
                     .category = 5,
                     .length = 4,
                     .digits = 7,
                     .scale = 2,
                     .name = "P"});
    // Leaves no entry of its own but uses up number 3, so it shows that output numbers are counted
    // afresh and not copied.
    sai += DataItem({.number = 3, .level = 88, .name = "FLAG"});
    sai += DataItem({.number = 4,
                     .cls = 0x0C,
                     .sign = 0x0E,
                     .clause1 = 0x02,
                     .length = 4,
                     .digits = 3,
                     .offset = 4,
                     .name = "Z"});
    sai += DataItem({.number = 5,
                     .cls = 0x0C,
                     .clause0 = 0x04,
                     .length = 4,
                     .digits = 3,
                     .offset = 4,
                     .name = "ZR"});
    // Says that ZR redefines file item 4, which is Z. The table expects 3, since the reference
    // must be translated to the output numbering.
    sai += Reference(2, 4);
    // No digits are given, and the table expects 2, the item's length.
    sai +=
        DataItem({.number = 6, .cls = 0x2C, .sign = 0x08, .length = 2, .offset = 8, .name = "E"});
    // For this bit item the length counts bits: 3 bits from bit 2 on fit in one byte, so the entry
    // has digits 3, length 1 and bit start 2.
    sai += DataItem({.number = 7,
                     .cls = 0x88,
                     .flags = 0x08,
                     .length = 3,
                     .offset = 10,
                     .bitStart = 2,
                     .name = "K"});
    // The name kind outweighs the name: 0x60 must give FILLER although "x" is stored, and 0x40 in
    // the next item must give an empty name although "y" is.
    sai += DataItem(
        {.number = 8, .cls = 0x82, .nameKind = 0x60, .length = 2, .offset = 11, .name = "x"});
    sai += DataItem({.number = 9,
                     .cls = 0x82,
                     .nameKind = 0x40,
                     .clause1 = 0x40,
                     .length = 1,
                     .offset = 13,
                     .name = "y"});
    sai += Occurs(5);
    // A kind the reader does not use; the items after it are found only if its length is used to
    // step over it.
    sai += Record(99, "skipped");
    // Shorter than the first record, so the record length of 30 has to be the maximum and not the
    // last one seen.
    sai += DataItem(
        {.number = 10, .level = 1, .cls = 0xC0, .flags = 0x02, .length = 12, .name = "R2"});
    sai += DataItem(
        {.number = 11, .cls = 0x01, .category = 19, .length = 2, .digits = 4, .name = "B"});
    // Stops here on failure, because the offsets below would otherwise reach into a missing or
    // short file.
    ASSERT_EQ(Run(sai), 0);
    const std::string f = Case();
    EXPECT_EQ(Get32(f, 820), 2);
    EXPECT_EQ(Get32(f, 552), 30);
    EXPECT_EQ(block.recordLength, 30);
    // One expected 128-byte entry. redefined holds the output number of the item redefined, or 0.
    struct Want {
        int number, level;
        std::string name;
        char sign, letter, redefines, elementary, repeats;
        int repetitions, digits, offset, length, decimals, bitStart, redefined;
    };
    const Want first[] = {
        {1, 1, "R1", ' ', 'F', ' ', '2', ' ', 0, 0, 0, 30, 0, 0, 0},
        {2, 5, "P", 'S', 'W', ' ', '1', ' ', 0, 7, 0, 4, 2, 0, 0},
        {3, 5, "Z", 'S', 'O', ' ', '1', ' ', 0, 3, 4, 4, 0, 0, 0},
        {4, 5, "ZR", ' ', 'Q', '1', '1', ' ', 0, 3, 4, 4, 0, 0, 3},
        {5, 5, "E", '#', 'E', ' ', '1', ' ', 0, 2, 8, 2, 0, 0, 0},
        {6, 5, "K", ' ', 'K', ' ', '1', ' ', 0, 3, 10, 1, 0, 2, 0},
        {7, 5, "FILLER", ' ', 'B', ' ', '1', ' ', 0, 2, 11, 2, 0, 0, 0},
        {8, 5, "", ' ', 'B', ' ', '1', '1', 5, 1, 13, 1, 0, 0, 0},
    };
    // A record is a 32-byte header, starting with its entry count, followed by 128-byte entries.
    // The first header is at 1656, so with 8 entries the second is at 1656 + 32 + 1024 = 2712.
    size_t at = 1656;
    EXPECT_EQ(Get32(f, at), 8);
    EXPECT_EQ(Get32(f, at + 8), 1);
    EXPECT_EQ(Get32(f, at + 12), 30);
    at += 32;
    for (const Want& w : first) {
        SCOPED_TRACE(w.name);
        const std::string b = f.substr(at, 128);
        at += 128;
        EXPECT_EQ(Get32(b, 0), w.number);
        EXPECT_EQ(Get32(b, 4) & 0xFFFF, w.level);
        // The name is cut by the length stored before it, so bytes after the name are not
        // compared.
        EXPECT_EQ(b.substr(12, static_cast<size_t>(Get32(b, 8))), w.name);
        EXPECT_EQ(b[76], w.sign);
        EXPECT_EQ(b[77], w.letter);
        EXPECT_EQ(b[79], w.redefines);
        EXPECT_EQ(b[80], w.elementary);
        EXPECT_EQ(b[81], w.repeats);
        EXPECT_EQ(b[82], ' ');
        EXPECT_EQ(Get32(b, 84), w.repetitions);
        EXPECT_EQ(Get32(b, 88), w.digits);
        EXPECT_EQ(Get32(b, 92), w.offset);
        EXPECT_EQ(Get32(b, 96), w.length);
        EXPECT_EQ(Get32(b, 100), w.decimals);
        EXPECT_EQ(Get32(b, 104), w.bitStart);
        EXPECT_EQ(Get32(b, 108), w.redefined);
    }
    EXPECT_EQ(Get32(f, at), 2);  // the second record: its record item and one item
    EXPECT_EQ(Get32(f, at + 8), 0);
    EXPECT_EQ(Get32(f, at + 12), 12);
    // Skips the header and the record's own entry to reach the letter of item B.
    EXPECT_EQ(f[at + 32 + 128 + 77], 'B');
    EXPECT_EQ(Get32(f, at + 32 + 128 + 88), 2);  // category 19: the length field
    // Nothing may follow the last entry: 2712 + 32 + 256 makes 3000 bytes.
    EXPECT_EQ(f.size(), at + 32 + 2 * 128);
    ExpectWorkFolderClean();
    EXPECT_NE(ReadAll(dir / "work" / "ANALYZE.ERR").find("compiled"), std::string::npos);
}

// rec and item together form a good structure file; the rows cut it, lengthen it or swap a part so
// that one rule is broken at a time.
TEST_F(Compiler, FailuresLeaveNoInformationFile) {
    const std::string rec =
        DataItem({.number = 1, .level = 1, .cls = 0xC0, .flags = 0x02, .length = 4, .name = "R"});
    const std::string item = DataItem({.number = 2, .length = 4, .name = "A"});
    const std::string whole = rec + item;
    // sai is a std::string because the records contain zero bytes, at which a plain C string would
    // end.
    struct Row {
        const char* name;
        std::string sai;
        int result;
    };
    // The 20 zero bytes have a correct record length but end before the category at body offset
    // 23, so the fields, not the header, run out. A length of 2 cannot even cover the four header
    // bytes.
    const Row rows[] = {
        {"record header cut short", whole + "\x08", editor::kCompileCannotRead},
        {"record cut off by the end", whole.substr(0, whole.size() - 3),
         editor::kCompileCannotRead},
        {"record length below 4", rec + Le16(2) + '\x0D' + '\0' + item, editor::kCompileCannotRead},
        {"fields beyond the record", rec + Record(13, std::string(20, '\0')),
         editor::kCompileCannotRead},
        {"no level-01 record", item, editor::kCompileCannotWrite},
        {"empty file", "", editor::kCompileCannotWrite},
        {"DEPENDING ON", whole + Occurs(3, 0x80), editor::kCompileDependingOn},
        {"OCCURS of a bit item",
         rec + DataItem({.number = 2, .cls = 0x88, .flags = 0x08, .length = 3}) + Occurs(2),
         editor::kCompileBitOccurs},
        {"record too long",
         DataItem({.number = 1, .level = 1, .cls = 0xC0, .length = 32761}) + item,
         editor::kCompileRecordTooLong},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The run before this one removed the options file.
        WriteAll(dir / "work" / "WT.CBI", "options");
        EXPECT_EQ(Run(r.sai), r.result);
        EXPECT_FALSE(fs::exists(dir / "cases" / block.testCaseName));
        ExpectWorkFolderClean();
    }
}

TEST_F(Compiler, CompilerFailuresAndStarts) {
    // Both compiles fail: -16, the error file holds the second compile's output.
    setenv("SAI_EXIT", "4", 1);
    // The structure is irrelevant here, since the script exits before it copies anything.
    EXPECT_EQ(Run(""), editor::kCompileFailed);
    const std::string errors = ReadAll(dir / "work" / "ANALYZE.ERR");
    // The first and last positions agree when the word stands there once; output of both compiles
    // would give two different positions.
    EXPECT_EQ(errors.find("compiled"), errors.rfind("compiled"));
    ExpectWorkFolderClean();
    unsetenv("SAI_EXIT");

    // No compiler set up: shown at once, and the run fails without waiting.
    WriteAll(dir / "reg" / "HKLM.reg", "REGEDIT4\r\n\r\n");
    // Makes the count below cover this run alone.
    boxes.clear();
    WriteAll(dir / "work" / "WT.CBI", "options");
    EXPECT_EQ(Run(""), editor::kCompileCannotStart);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "61002:");
    ExpectWorkFolderClean();

    // A compiler that cannot be started.
    WriteRegistry(dir / "nowhere");
    // The registry now names a folder that was never created. The result code is the same as with
    // no compiler set up.
    WriteAll(dir / "work" / "WT.CBI", "options");
    EXPECT_EQ(Run(""), editor::kCompileCannotStart);
    ExpectWorkFolderClean();
}

}  // namespace
