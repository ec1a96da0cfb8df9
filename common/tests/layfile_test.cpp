/*
 * Writes layout definition text into a test folder, reads it with the multi-layout or the
 * single-layout reader, and checks the fields, the files written back and the message boxes shown.
 * The usual path is text through Crlf, WriteFile, a reader into one of the fixture's layouts, a
 * writer, then a second read or a byte comparison. The fixture's four layouts are released after
 * each test, while layouts declared inside a test are released there. Boxes add up within a test,
 * so presenter_ is cleared before a check that counts those of one step.
 */
#include "hvcommon/layfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testsupport/common_test.h"
#include "testsupport/layfile_fixtures.h"

namespace {

using hvtest::kMulti;
using hvtest::kOldest;
using hvtest::kSingleBody;

// Puts a '\r' before each '\n', so "a\nb\n" becomes "a\r\nb\r\n". The input must have bare '\n'
// endings, as an existing "\r\n" would turn into "\r\r\n". Tests compare written files with
// Crlf(kMulti), which holds the writers to the same line ends.
std::string Crlf(const std::string& lines) {
    std::string out;
    for (char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Names of the files (not folders) in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_directory()) names.push_back(e.path().filename().string());
    }
    // directory_iterator gives names in no fixed order; without the sort, comparing with a literal
    // list would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

// kOldest serves as a printf format with the version as its one int argument, so a literal percent
// sign in it must be doubled. Text beyond 1023 characters would be cut.
std::string Oldest(int version) {
    char text[1024];
    std::snprintf(text, sizeof text, kOldest, version);
    return text;
}

// Compares items as raw bytes, so whatever follows the end of a name inside its array counts as
// well, not just the visible text. The ASSERT on the counts keeps the loop inside both arrays, but
// it leaves only this helper; the calling test goes on.
void ExpectSameItems(const tagLAYOUT& a, const tagLAYOUT& b, bool ignoreGroupItems) {
    ASSERT_EQ(a.itemCount, b.itemCount);
    for (int32_t i = 0; i < a.itemCount; ++i) {
        tagLAYITEM x = a.items[i];
        tagLAYITEM y = b.items[i];
        // Cleared in the local copies, so the layouts under test keep their values. Callers pass
        // true when one side has been through a writer and false when both sides were read from
        // the same file.
        if (ignoreGroupItems) x.groupItems = y.groupItems = 0;
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "item " << i << " " << x.name;
    }
}

// The two arrays must list the fields in the same order, since they are compared by index and a
// mismatch is reported by that index: "field 4" is inNullDisplay. Names are compared as strings,
// so bytes after their ends do not matter, unlike in ExpectSameItems.
void ExpectSameHeader(const tagLAYOUT& a, const tagLAYOUT& b) {
    EXPECT_STREQ(a.layoutName, b.layoutName);
    EXPECT_STREQ(a.recordName, b.recordName);
    const int32_t x[] = {a.inDataType,    a.inRecLength,    a.outDataType, a.outRecLength,
                         a.inNullDisplay, a.outNullDisplay, a.inEucKana,   a.outEucKana,
                         a.inNonReverse,  a.outNonReverse,  a.inNullEnd};
    const int32_t y[] = {b.inDataType,    b.inRecLength,    b.outDataType, b.outRecLength,
                         b.inNullDisplay, b.outNullDisplay, b.inEucKana,   b.outEucKana,
                         b.inNonReverse,  b.outNonReverse,  b.inNullEnd};
    for (size_t i = 0; i < sizeof x / sizeof x[0]; ++i) EXPECT_EQ(x[i], y[i]) << "field " << i;
}

class LayFileTest : public hvtest::CommonTest {
  protected:
    // Runs after a failed ASSERT too, so a test that stops early still releases what it has read.
    // Layouts that a test never filled or has already freed pass through here as well, which
    // relies on the release functions accepting an empty layout.
    void TearDown() override {
        HVFreeMLayout(nullptr, &ml_);
        HVFreeMLayout(nullptr, &back_);
        HVFreeLayItems(nullptr, &single_);
        HVFreeLayItems(nullptr, &singleBack_);
        hvtest::CommonTest::TearDown();
    }
    // Gives the reader's own result, 0 for success and -1 for refusal, so that a test can expect
    // either.
    int ReadMulti(const std::string& name, tagMLAYOUT* ml) {
        return HVReadLayoutFile(nullptr, Path(name).c_str(), ml);
    }
    int ReadSingle(const std::string& name, tagLAYOUT* l) {
        return HVReadSingleLayoutFile(nullptr, Path(name).c_str(), l);
    }

    // Zero-initialised because the readers get them as existing layouts and TearDown releases them
    // whether or not a test used them.
    tagMLAYOUT ml_{};
    tagMLAYOUT back_{};
    tagLAYOUT single_{};
    tagLAYOUT singleBack_{};
};

TEST_F(LayFileTest, MultiLayoutReadsAndWritesBackByteForByte) {
    WriteFile("m.lay", Crlf(kMulti));
    ASSERT_EQ(ReadMulti("m.lay", &ml_), 0) << LastText();
    EXPECT_EQ(BoxCount(), 0u);
    ASSERT_EQ(ml_.count, 2);
    // The second entry's items are numbered from 4 because the first entry's four take 0 to 3.
    // With the second entry's one item the total is 4 + 1 = 5.
    EXPECT_EQ(ml_.totalItems, 5);
    EXPECT_EQ(ml_.firstItem[1], 4);

    const tagMLAYOUTITEM& first = ml_.entries[0];
    EXPECT_STREQ(first.name, "FIRST");
    EXPECT_EQ(first.condKind, HV_COND_EQ);
    EXPECT_EQ(first.condPosition, 1);
    EXPECT_EQ(first.condLength, 2);
    EXPECT_STREQ(first.minimum, "01");
    EXPECT_STREQ(first.layout.layoutName, "SAMPLE");
    EXPECT_EQ(first.layout.outDataType, HV_DTYPE_CSV);
    EXPECT_EQ(first.layout.inEucKana, 1);
    EXPECT_EQ(first.layout.inNonReverse, 1);
    EXPECT_EQ(first.layout.inNullEnd, 1);

    const tagLAYITEM& code = first.layout.items[0];
    EXPECT_STREQ(code.name, "CODE");
    EXPECT_EQ(code.in.attribute, 'X');
    EXPECT_EQ(code.out.quote, 1);
    EXPECT_EQ(code.nullMode, 1);
    EXPECT_EQ(code.extendFlag, 1);
    // A byte above 0x7F also shows that the field is not sign-extended: a signed eight-bit field
    // would give -128 here and -1 for the 0xFF below.
    EXPECT_EQ(code.extendByte, 0x80);
    EXPECT_EQ(code.maskMark, 'M');
    EXPECT_EQ(code.xmlTag, 'A');
    const tagLAYITEM& group = first.layout.items[1];
    EXPECT_EQ(group.repetitions, 2);
    EXPECT_EQ(group.in.attribute, 0);
    const tagLAYITEM& amount = first.layout.items[2];
    EXPECT_EQ(amount.level, 1);
    EXPECT_EQ(amount.in.sign, HV_SIGN_SIGNED);
    EXPECT_EQ(amount.out.sign, HV_SIGN_TRAILING_SEPARATE);
    EXPECT_EQ(amount.in.digits, 5);
    EXPECT_EQ(amount.in.decimals, 2);
    // Checks three flags in one sum, which reaches 3 when each of them is 1.
    EXPECT_EQ(amount.inputCheck + amount.noConversion + amount.zeroSuppress, 3);
    EXPECT_EQ(amount.xmlTag, 'E');
    EXPECT_EQ(first.layout.items[3].extendByte, 0xFF);
    EXPECT_EQ(first.layout.items[3].nullMode, 2);
    EXPECT_EQ(first.layout.items[3].fixedOutput, 1);
    // No MIN-RECLENG: the value before the entry's name line.
    EXPECT_EQ(ml_.entries[1].layout.inRecLength, 40);

    ASSERT_EQ(HVWriteLayoutFile(nullptr, Path("out.lay").c_str(), &ml_), 0);
    EXPECT_EQ(ReadFile(Path("out.lay")), Crlf(kMulti));
    // The listing shows that the writer leaves no helper file beside its output.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"m.lay", "out.lay"}));
}

// Versions 0 and 1 use the oldest text, 2 to 6 share one body under different version lines, and 7
// uses the multi-layout text. Each is read, written by both writers, read back and compared with
// the first reading, so a field lost by a reader or a writer shows up under the version given by
// SCOPED_TRACE.
TEST_F(LayFileTest, EveryAcceptedVersionRoundTripsThroughBothWriters) {
    for (int version = 0; version <= 7; ++version) {
        SCOPED_TRACE(version);
        std::string text = version == 7 ? std::string(kMulti)
                           : version < 2
                               ? Oldest(version)
                               : "LAYOUT-VER=" + std::to_string(version) + "\n" + kSingleBody;
        WriteFile("v.lay", Crlf(text));
        // From the second round on, ml_ still holds the previous version's layouts, so this also
        // covers reading into a filled multi-layout.
        ASSERT_EQ(ReadMulti("v.lay", &ml_), 0) << LastText();
        ASSERT_EQ(HVWriteLayoutFile(nullptr, Path("v7.lay").c_str(), &ml_), 0);
        ASSERT_EQ(ReadMulti("v7.lay", &back_), 0) << LastText();
        ASSERT_EQ(back_.count, ml_.count);
        for (int32_t i = 0; i < ml_.count; ++i) {
            ExpectSameHeader(ml_.entries[i].layout, back_.entries[i].layout);
            ExpectSameItems(ml_.entries[i].layout, back_.entries[i].layout, true);
            EXPECT_STREQ(ml_.entries[i].name, back_.entries[i].name);
        }

        // This writer takes one tagLAYOUT, so just the first entry goes through it, even for
        // version 7, whose text has two entries.
        ASSERT_EQ(HVWriteOldLayoutFile(nullptr, Path("v6.lay").c_str(), &ml_.entries[0].layout), 0);
        ASSERT_EQ(ReadSingle("v6.lay", &singleBack_), 0) << LastText();
        ExpectSameHeader(ml_.entries[0].layout, singleBack_);
        ExpectSameItems(ml_.entries[0].layout, singleBack_, true);

        // The single-layout reader refuses version 7, so the comparison of the two readers on the
        // same file stops at 6. Here the group item counts must agree too.
        if (version < 7) {
            ASSERT_EQ(ReadSingle("v.lay", &single_), 0) << LastText();
            ExpectSameHeader(ml_.entries[0].layout, single_);
            ExpectSameItems(ml_.entries[0].layout, single_, false);
            HVFreeLayItems(nullptr, &single_);
        }
        // These layouts are emptied by hand for the next round. TearDown frees them once more,
        // which works because releasing leaves an empty layout.
        HVFreeLayItems(nullptr, &singleBack_);
        HVFreeMLayout(nullptr, &back_);
    }
    EXPECT_EQ(BoxCount(), 0u) << LastText();
}

TEST_F(LayFileTest, OldestFormatDerivesLevelsAndDropsNumericQuotes) {
    WriteFile("o.lay", Crlf(Oldest(1)));
    ASSERT_EQ(ReadSingle("o.lay", &single_), 0) << LastText();
    ASSERT_EQ(single_.itemCount, 7);
    // Item 1 is a group of 3 items: items 2, 4 and 5 at level 1. Item 3 sits at level 2 beneath
    // item 2 and is not counted among the three, and item 6 is back at level 0.
    const int16_t levels[] = {0, 0, 1, 2, 1, 1, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(single_.items[i].level, levels[i]) << i;
    EXPECT_EQ(single_.items[1].groupItems, 3);
    EXPECT_EQ(single_.items[1].repetitions, 2);
    EXPECT_EQ(single_.items[0].in.quote, 1);  // character letter keeps it
    EXPECT_EQ(single_.items[3].in.quote, 0);  // numeric letter loses it
    EXPECT_EQ(single_.items[3].out.quote, 0);

    // The same quote mark given with the letter Z in a version 2 file is kept, so dropping it must
    // stay tied to the older form.
    WriteFile("n.lay",
              Crlf("LAYOUT-VER=2\nITEM-COUNT=1\nITEM=0;B,Z;;3;2;2;0;Y,V;;0;2;2;0;Y,;;;;,;,,\n"));
    // A local layout is outside TearDown's reach, so it is released by hand below.
    tagLAYOUT newer{};
    ASSERT_EQ(ReadSingle("n.lay", &newer), 0);
    EXPECT_EQ(newer.items[0].in.quote, 1);
    HVFreeLayItems(nullptr, &newer);
}

TEST_F(LayFileTest, ItemLines) {
    // Each line is parsed and formatted again, and the result may differ from the input because it
    // is the normal form. Missing numbers come out as 0, and a group line keeps its repetitions
    // but loses its field descriptions: "0;GROUPNAME;3,X;;1;1;0;0;,,,,,E" becomes
    // "0;GROUPNAME;3,,,,,,E". Words not recognised, such as the sign "XX", the hexadecimal "zz"
    // and the last "Q" of the sixth case, come out empty, while the attribute letters "Q" and "-"
    // pass through unchanged.
    struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"0;CODE,X;;1;2;0;0;,M;;0;2;0;0;Y,;;;;I,E;80,M,A",
         "0;CODE,X;;1;2;0;0;,M;;0;2;0;0;Y,;;;;I,E;80,M,A"},
        // An eighth subfield "Y" makes a binary item COMP-5.
        {"1;QTY,B;;6;2;4;0;;Y,V;;0;5;4;0;,;;;;,E;ff,,N",
         "1;QTY,5;;6;2;4;0;,V;;0;5;4;0;,;;;;,E;ff,,N"},
        // A field ends at its first blank.
        {" 2;NAME ,X;LS;1;3 junk", "2;NAME,X;LS;1;3;0;0;,;;0;0;0;0;,;;;;,;,,"},
        {"R;3;2", "0;;2,,,,,,"},
        {"0;GROUPNAME;3,X;;1;1;0;0;,,,,,E", "0;GROUPNAME;3,,,,,,E"},
        {"0;A,Q;XX;1;1;0;0;,-,;;;;Z,;zz,,Q", "0;A,Q;;1;1;0;0;,-;;0;0;0;0;,;;;;,;,,"},
        // The EXTEND byte is the first byte of longer hexadecimal text.
        {"0;B,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,E;ff80,,", "0;B,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,E;ff,,"},
        {"0;B,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,E;fff,,", "0;B,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,E;ff,,"},
    };
    for (const auto& c : cases) {
        // Declared without an initialiser and filled by the parser alone, so the parser has to set
        // each field that the formatter reads, also for short lines such as "R;3;2".
        tagLAYITEM item;
        ASSERT_EQ(HVParseItemLine(c.line, &item, 0), 0) << c.line;
        // HVFormatItemLine is given no buffer size, so the buffer has room for the largest number
        // of fields at their full size.
        char text[HV_MAX_FIELDS * HV_FIELD_SIZE];
        HVFormatItemLine(&item, text);
        EXPECT_STREQ(text, c.written) << c.line;
    }
    tagLAYITEM item;
    // A number of six digits makes the parser refuse the whole line, whereas an unknown word above
    // is merely dropped.
    EXPECT_EQ(HVParseItemLine("0;A,X;;123456;1;0;0;,X;;1;1;0;0;,;;;;,;,,", &item, 0), -1);
}

TEST_F(LayFileTest, ReaderDetails) {
    // The version has to be the first keyword, not the first line: a section header and a remark
    // may stand before it. A keyword in lower case, an unknown one, a line with an empty key and a
    // line without "=" are passed over without an error.
    WriteFile("d.lay", Crlf("[SECTION]\n"
                            "rem a comment\n"
                            "LAYOUT-VER=7\n"
                            "layout-name=IGNORED\n"
                            "UNKNOWN=1\n"
                            "=NOKEY\n"
                            "no equals sign\n"
                            "LAYOUT-NAME=" +
                            std::string(70, 'L') +
                            "\n"
                            "IN-DTYPE=csv\n"
                            "LAYOUT-COUNT=1\n"
                            "MLAYOUT-NAME=E\n"
                            "COMP-CONDITION=EQX,5,2\n"
                            "COMP-MIN=" +
                            std::string(200, 'm') +
                            "\n"
                            "ITEM-COUNT=1\n"
                            "ITEM=0;A,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n"));
    ASSERT_EQ(ReadMulti("d.lay", &ml_), 0) << LastText();
    const tagMLAYOUTITEM& e = ml_.entries[0];
    // Text that is too long for its field is cut, not refused: 70 characters become 60 here, and
    // the 200 of COMP-MIN become 127 below.
    EXPECT_EQ(std::string(e.layout.layoutName), std::string(60, 'L'));
    EXPECT_EQ(e.layout.inDataType, 0);  // choice words are case-sensitive
    // The file says "EQX", so characters after the known condition word do not prevent the match,
    // and the position and length behind it are still read.
    EXPECT_EQ(e.condKind, HV_COND_EQ);
    EXPECT_EQ(e.condPosition, 5);
    EXPECT_EQ(e.condLength, 2);
    EXPECT_EQ(std::string(e.minimum), std::string(127, 'm'));

    WriteFile("s.lay",
              Crlf("LAYOUT-VER=6\nITEM-COUNT=1\nITEM=0;A,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n"));
    // A version 6 file has no layout count and no entry name line; the multi-layout reader turns
    // it into a single entry.
    ASSERT_EQ(ReadMulti("s.lay", &back_), 0);
    EXPECT_EQ(back_.count, 1);
    EXPECT_EQ(back_.entries[0].layout.itemCount, 1);
}

TEST_F(LayFileTest, ItemArraysFollowTheLinesRead) {
    // 200 items arrive across several enlargements of the item array; a count
    // of 99999 announced for two lines gives a layout of two items.
    std::string many = "LAYOUT-VER=6\nITEM-COUNT=200\n";
    // Each item gets its own name and position, I0 at 1 up to I199 at 200, so an item lost,
    // doubled or moved while the array grows is noticed at its index.
    for (int i = 0; i < 200; ++i)
        many += "ITEM=0;I" + std::to_string(i) + ",X;;" + std::to_string(i + 1) + ";1;0;0;,X;;" +
                std::to_string(i + 1) + ";1;0;0;,;;;;,;,,\n";
    const std::string item = "ITEM=0;A,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n";
    const std::string large = "LAYOUT-VER=7\nLAYOUT-COUNT=2\nMLAYOUT-NAME=A\nITEM-COUNT=99999\n" +
                              item + item + "MLAYOUT-NAME=B\nITEM-COUNT=99999\n" + item;
    WriteFile("many.lay", Crlf(many));
    ASSERT_EQ(ReadMulti("many.lay", &ml_), 0) << LastText();
    ASSERT_EQ(ml_.entries[0].layout.itemCount, 200);
    ASSERT_EQ(ReadSingle("many.lay", &single_), 0) << LastText();
    ASSERT_EQ(single_.itemCount, 200);
    for (int i = 0; i < 200; ++i) {
        const std::string name = "I" + std::to_string(i);
        EXPECT_STREQ(ml_.entries[0].layout.items[i].name, name.c_str());
        EXPECT_EQ(ml_.entries[0].layout.items[i].in.position, i + 1);
        EXPECT_STREQ(single_.items[i].name, name.c_str());
    }

    WriteFile("large.lay", Crlf(large));
    ASSERT_EQ(ReadMulti("large.lay", &back_), 0) << LastText();
    // The announced count is an upper limit, not a size: the entries end up with the 2 and 1 items
    // actually read, and the total is 3, not twice 99999.
    EXPECT_EQ(back_.entries[0].layout.itemCount, 2);
    EXPECT_EQ(back_.entries[1].layout.itemCount, 1);
    EXPECT_EQ(back_.totalItems, 3);
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(LayFileTest, KeywordLinesOfAnotherTable) {
    // The reader takes its keywords from the table it is passed, so it can be tried without layout
    // keywords. The entry with number 0 and an empty name ends the table; without it the search
    // would have no end to stop at.
    const HVKeywordEntry table[] = {
        {1, "MODE", HV_KIND_CHOICE, {{"FAST", 1}, {"SLOW", 2}}},
        {2, "TITLE", HV_KIND_TEXT, {}},
        {3, "SIZE", HV_KIND_NUMBER, {}},
        {0, "", 0, {}},
    };
    WriteFile("k.txt", Crlf("MODE=SLOW\nMODE=slow\nOTHER=1\nTITLE=a=b\nSIZE= 42 \nSIZE=4x\n"
                            "SIZE=123456\n"));
    // The file block needs its kind and path before it is opened. It stays open across the calls
    // below, each of which continues at the next line.
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, Path("k.txt").c_str());
    ASSERT_EQ(HVOpenRead(&file), 0);
    // Seven lines give six results, because OTHER=1 is not in the table and is skipped within a
    // call. A choice word in the wrong case and the number "4x" succeed with the value 0, and the
    // text is split at the first "=", which leaves "a=b". Only the six-digit number returns -1,
    // and its keyword number is still reported.
    struct {
        int result;
        int32_t number;
        const char* text;
        int32_t value;
    } expected[] = {
        {0, 1, "", 2},  {0, 1, "", 0}, {0, 2, "a=b", 0},
        {0, 3, "", 42}, {0, 3, "", 0}, {-1, 3, "", 0},
    };
    for (const auto& e : expected) {
        // The odd starting values show that each call sets all three outputs, including those that
        // do not belong to the keyword's kind and those of a refused line.
        int32_t number = -9;
        int32_t value = -9;
        char text[HV_MAX_VALUE] = "junk";
        EXPECT_EQ(HVReadKeywordLine(nullptr, &file, table, &number, text, &value), e.result);
        EXPECT_EQ(number, e.number);
        EXPECT_STREQ(text, e.text);
        EXPECT_EQ(value, e.value);
    }
    // The refusal names the file, not the layout-definition file.
    EXPECT_EQ(LastText(), "Invalid file is specified.\n" + Path("k.txt"));
    int32_t number = 0;
    int32_t value = 0;
    char text[HV_MAX_VALUE];
    // The end of the file is reported as 1, apart from 0 for a line read and -1 for a refusal. The
    // refusal before it did not close the file, so closing it is still the caller's task.
    EXPECT_EQ(HVReadKeywordLine(nullptr, &file, table, &number, text, &value), 1);
    EXPECT_EQ(HVCloseFile(&file), 0);
}

TEST_F(LayFileTest, RefusedFilesLeaveNothingBehind) {
    const std::string item = "ITEM=0;A,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n";
    // The item limit is fixed by the time items are read: with no ITEM-COUNT in a layout the first
    // item is already too many, and raising the count from 1 to 5 after an item does not admit a
    // second one. Messages about the contents quote the offending line, while those about version
    // or item limits stand alone.
    struct {
        const char* what;
        std::string text;
        bool multi;
        std::string message;
    } cases[] = {
        {"first keyword not the version", "LAYOUT-NAME=X\nLAYOUT-VER=7\n", true,
         "Version.Level mismatch, layout definition file cannot be used."},
        {"newer version", "LAYOUT-VER=8\n", true,
         "Version.Level mismatch, layout definition file cannot be used."},
        {"multi-layout file read as one layout", "LAYOUT-VER=7\n", false,
         "Version.Level mismatch, layout definition file cannot be used."},
        {"empty", "", true, "This file is not layout definition file."},
        {"comments only", "[X]\nREM=\n", true, "This file is not layout definition file."},
        {"one-layout file without item count", "LAYOUT-VER=6\n" + item, true,
         "This file is not layout definition file."},
        {"too many items", "LAYOUT-VER=6\nITEM-COUNT=1\n" + item + item, true,
         "Too many items in the layout definition file."},
        {"too many items, one layout", "LAYOUT-VER=6\nITEM-COUNT=1\n" + item + item, false,
         "Too many items in the layout definition file."},
        {"no item count in a layout", "LAYOUT-VER=7\nLAYOUT-COUNT=1\nMLAYOUT-NAME=A\n" + item, true,
         "Too many items in the layout definition file."},
        {"item count raised after the items",
         "LAYOUT-VER=6\nITEM-COUNT=1\n" + item + "ITEM-COUNT=5\n" + item, true,
         "Too many items in the layout definition file."},
        {"more layouts than announced",
         "LAYOUT-VER=7\nLAYOUT-COUNT=1\nMLAYOUT-NAME=A\nMLAYOUT-NAME=B\n", true,
         "Error in the layout definition file contents.\nMLAYOUT-NAME=B"},
        {"number of six digits", "LAYOUT-VER=6\nITEM-COUNT=100000\n" + item, true,
         "Error in the layout definition file contents.\nITEM-COUNT=100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes from the previous case would otherwise be added to this one, and the check for
        // exactly one box would fail.
        presenter_.clear();
        WriteFile("bad.lay", Crlf(c.text));
        if (c.multi) {
            EXPECT_EQ(ReadMulti("bad.lay", &ml_), -1);
            EXPECT_EQ(ml_.count, 0);
            EXPECT_EQ(ml_.entries, nullptr);
        } else {
            EXPECT_EQ(ReadSingle("bad.lay", &single_), -1);
            EXPECT_EQ(single_.items, nullptr);
        }
        // One refused file must show one box, so a reader may not add a general message after a
        // specific one in these cases.
        ASSERT_EQ(BoxCount(), 1u);
        std::string expected = c.message;
        if (expected == "Invalid file is specified.\n") expected += Path("bad.lay");
        EXPECT_EQ(LastText(), expected);
    }

    presenter_.clear();
    // The failure to open names the path, the call and the error number, unlike the messages about
    // contents above.
    EXPECT_EQ(ReadMulti("missing.lay", &ml_), -1);
    EXPECT_EQ(LastText(), "File not found.\nFile : '" + Path("missing.lay") +
                              "'\nCall : CreateFile, Error : 2");
}

// A line that cannot be read (a value of 260 characters or more) ends the file
// where it stands: the layouts begun before it are kept and the reading
// succeeds, after the refusal has been shown; before any layout it fails.
TEST_F(LayFileTest, AnUnreadableLineKeepsTheLayoutsReadBeforeIt) {
    const std::string item = "ITEM=0;A,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n";
    std::string multi = kMulti;
    const std::string secondMin = "MLAYOUT-NAME=SECOND\nCOMP-CONDITION=NOT,1,2\nCOMP-MIN=01";
    // Without this check, a changed kMulti in which the text is not found would make replace throw
    // out_of_range instead of giving a plain test failure.
    ASSERT_NE(multi.find(secondMin), std::string::npos);
    multi.replace(multi.find(secondMin), secondMin.size(),
                  "MLAYOUT-NAME=SECOND\nCOMP-CONDITION=NOT,1,2\nCOMP-MIN=" + std::string(300, 'm'));
    const std::string refused = "Invalid file is specified.\n" + Path("r.lay");
    const std::string notLayout = "This file is not layout definition file.";
    // In the first case the entry SECOND has begun but has no items yet, so the counts are 4 and
    // 0. In the second case the item after the unreadable line is not read although ITEM-COUNT
    // would allow it. The last case shows two boxes in order: the refused line, then the message
    // that no layout was found.
    struct {
        const char* what;
        std::string text;
        int result;
        std::vector<int32_t> items;  // per entry
        std::vector<std::string> boxes;
    } cases[] = {
        {"second layout's compare text", multi, 0, {4, 0}, {refused}},
        {"after the one layout's items",
         "LAYOUT-VER=6\nITEM-COUNT=2\n" + item + "RECORD-NAME=" + std::string(260, 'x') + "\n" +
             item,
         0,
         {1},
         {refused}},
        {"before any layout",
         "LAYOUT-VER=6\nLAYOUT-NAME=" + std::string(260, 'x') + "\n",
         -1,
         {},
         {refused, notLayout}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        presenter_.clear();
        WriteFile("r.lay", Crlf(c.text));
        // ml_ still holds the layouts of the case before. In the last case it goes from one entry
        // to none, so a file that opens but yields no layout empties what the caller had.
        EXPECT_EQ(ReadMulti("r.lay", &ml_), c.result);
        ASSERT_EQ(ml_.count, static_cast<int32_t>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(ml_.entries[i].layout.itemCount, c.items[i]) << "entry " << i;
        EXPECT_EQ(Texts(), c.boxes);
    }
}

// A file that cannot be opened leaves the caller's layouts as they were.
TEST_F(LayFileTest, AFileThatCannotBeOpenedKeepsTheCallersLayouts) {
    WriteFile("m.lay", Crlf(kMulti));
    ASSERT_EQ(ReadMulti("m.lay", &ml_), 0);
    // The open fails before the layouts are touched; a file that opens and then fails would have
    // emptied them.
    EXPECT_EQ(ReadMulti("missing.lay", &ml_), -1);
    ASSERT_EQ(ml_.count, 2);
    EXPECT_STREQ(ml_.entries[1].name, "SECOND");
    EXPECT_EQ(ml_.entries[0].layout.itemCount, 4);
}

// An item name the ITEM line cannot carry (a blank, "," or ";") is refused
// by both writers before anything is written, so that every layout saved
// reads back field for field.
TEST_F(LayFileTest, ItemNamesTheLineCannotCarryAreRefused) {
    WriteFile("m.lay", Crlf(kMulti));
    ASSERT_EQ(ReadMulti("m.lay", &ml_), 0);
    // Refers into the array held by ml_, so each name set below is what both writers see.
    tagLAYITEM& item = ml_.entries[0].layout.items[0];
    for (const char* name : {"A,B", "CUST NAME", "A;B", " X"}) {
        SCOPED_TRACE(name);
        HVCopyText(item.name, sizeof item.name, name);
        // The old content is put back in each round, so the later comparison shows that neither
        // writer truncated or replaced the file.
        WriteFile("keep.lay", "old");
        presenter_.clear();
        EXPECT_EQ(HVWriteLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_), -1);
        EXPECT_EQ(HVWriteOldLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_.entries[0].layout),
                  -1);
        EXPECT_EQ(ReadFile(Path("keep.lay")), "old");
        // Each of the two writers shows its own box; the text compared next is the second
        // writer's.
        ASSERT_EQ(BoxCount(), 2u);
        EXPECT_EQ(LastText(), "Cannot save the layout definition file.\n" + Path("keep.lay") +
                                  "\nThe item name \"" + name +
                                  "\" holds a blank, \",\" or \";\", which the file cannot keep.");
    }
    // A Shift-JIS name whose second bytes are "\\" and "|" is carried whole.
    HVCopyText(item.name, sizeof item.name, "\x83\x5C\x83\x7C");
    // Second bytes in Shift-JIS start at 0x40, above the blank, "," and ";", so a search for those
    // three byte by byte cannot hit half a character.
    ASSERT_EQ(HVWriteLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_), 0);
    tagMLAYOUT back{};
    ASSERT_EQ(ReadMulti("keep.lay", &back), 0);
    EXPECT_STREQ(back.entries[0].layout.items[0].name, "\x83\x5C\x83\x7C");
    EXPECT_EQ(back.entries[0].layout.items[0].in.length, item.in.length);
    HVFreeMLayout(nullptr, &back);
}

TEST_F(LayFileTest, FailedWriteKeepsTheOldFile) {
    WriteFile("m.lay", Crlf(kMulti));
    ASSERT_EQ(ReadMulti("m.lay", &ml_), 0);
    WriteFile("keep.lay", "old");
    plat::fault::fail_write_after(3);
    EXPECT_EQ(HVWriteLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_), -1);
    // The injected failure has to be lifted here, as later steps of this test expect a write to
    // succeed.
    plat::fault::clear();
    EXPECT_EQ(ReadFile(Path("keep.lay")), "old");
    // The partly written output must be gone as well, so the folder holds the same two files as
    // before the attempt.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"keep.lay", "m.lay"}));
    EXPECT_EQ(LastText(), "Insufficient disk space.\nFile : '" + Path("keep.lay") +
                              "'\nCall : WriteFile, Error : 112");

    presenter_.clear();
    EXPECT_EQ(HVWriteOldLayoutFile(nullptr, Path("no/such/x.lay").c_str(), &ml_.entries[0].layout),
              -1);
    EXPECT_EQ(LastText(), "Path not found.\nFile : '" + Path("no/such/x.lay") +
                              "'\nCall : CreateFile, Error : 3");

    // A read-only file is not replaced; a writable one keeps its permissions.
    ::chmod(Path("keep.lay").c_str(), 0444);
    presenter_.clear();
    EXPECT_EQ(HVWriteLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_), -1);
    EXPECT_EQ(ReadFile(Path("keep.lay")), "old");
    EXPECT_EQ(LastText(),
              "Access denied.\nFile : '" + Path("keep.lay") + "'\nCall : CreateFile, Error : 5");
    ::chmod(Path("keep.lay").c_str(), 0640);
    ASSERT_EQ(HVWriteLayoutFile(nullptr, Path("keep.lay").c_str(), &ml_), 0);
    struct stat st {};
    ASSERT_EQ(::stat(Path("keep.lay").c_str(), &st), 0);
    // st_mode also carries the file type; the mask leaves the permission bits. The 0640 set before
    // the write must survive the replacement of the contents.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFile(Path("keep.lay")), Crlf(kMulti));
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"keep.lay", "m.lay"}));

    // A multi-layout without entries is refused with one box, not saved as a file with no layouts.
    tagMLAYOUT empty{};
    presenter_.clear();
    EXPECT_EQ(HVWriteLayoutFile(nullptr, Path("e.lay").c_str(), &empty), -1);
    EXPECT_EQ(BoxCount(), 1u);
}

}  // namespace
