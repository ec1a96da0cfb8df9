/*
 * Checks how a column's format rule is parsed, refused, stored and read back. The tests fill the
 * edit block of a rule file, call a setter and compare its return code (0 or a negative number)
 * and the stored items with the expected ones. SelectColumn works the other way and fills the edit
 * block from a stored rule. Save, followed by Open on a second object, shows what survives in the
 * file. The file is opened before a setter is called on it.
 */
#include <gtest/gtest.h>

#include "scratch.h"
#include "testfill/fmtfile.h"
#include "testfill/national.h"

namespace testfill {
namespace {

// The column properties handed to SetFormatRule. The order differs from the call: is_signed is
// second here but the last argument there, so pass the fields by name.
struct Item {
    int attribute;
    int is_signed;
    int length;
    int digits;
    int decimals;
};

constexpr Item kChar{1, 1, 16, 16, 0};
// Length counts bytes and digits counts characters here: three two-byte characters take 6 bytes.
constexpr Item kNational{11, 0, 6, 3, 0};
// Seven digits with two decimals leave five before the point, which is why the tests pair this
// item with %5.2D.
constexpr Item kSignedNum{4, 1, 10, 7, 2};
constexpr Item kUnsignedNum{4, 0, 3, 3, 0};
constexpr Item kDate6{28, 0, 6, 6, 0};
constexpr Item kTime{31, 0, 8, 6, 0};
constexpr Item kStamp{32, 0, 19, 15, 0};

class Rules : public ::testing::Test {
  protected:
    void SetUp() override {
        f.SetFileNames(dir / "R.LDF", dir.path());
        ASSERT_EQ(f.Open(1, 0, 10, 1), 0);
    }
    // Puts the texts where SetFormatRule reads them, in the edit block, and passes the item's
    // properties as arguments. Clearing replaced first means that a 1 found afterwards comes from
    // this call and not from an earlier one.
    int set(const Item& it, const std::string& format, const std::string& start,
            const std::string& end, const std::string& inc = "1", int column = 1) {
        f.edit.format = format;
        f.edit.start = start;
        f.edit.end = end;
        f.edit.increment = inc;
        f.edit.replaced = 0;
        return f.SetFormatRule(column, it.attribute, it.length, it.digits, it.decimals, it.is_signed);
    }
    Scratch dir;
    ClFmtFile f;
};

TEST_F(Rules, FormatChecks) {
    struct Row {
        Item item;
        const char* format;
        const char* start;
        const char* end;
        const char* inc;
        int code;
    };
    // Several rows sit on either side of a limit. An increment of 0 or 10 gives -20, while 0.5
    // passes; 5 passes that check but gives -18 for the range 1 to 3. %128N is only too wide for
    // the three-character column (-52), while %129N is out of bounds for the specifier itself
    // (-10). Time stamps run from 19700101 090000 to 20380119 031407, and one second beyond either
    // end gives -58.
    const Row rows[] = {
        {kSignedNum, "%5.2D", "-1.5", "+99.5", "1", 0},
        {kSignedNum, "%5.2D", "1.555", "99", "1", -8},
        {kSignedNum, "%5.2D", "1", "99", "10", -20},
        {kSignedNum, "%5.2D", "1", "99", "0.5", 0},
        {kSignedNum, "%5.2D", "1", "99", "0", -20},
        {kUnsignedNum, "%3U", "5", "5", "1", -17},
        {kUnsignedNum, "%3U", "1", "3", "5", -18},
        {kUnsignedNum, "%3U", "1", "3", "1", 0},
        {kUnsignedNum, "%3D", "1", "3", "1", -40},
        {kUnsignedNum, "%3X", "1", "3", "1", -9},
        {kUnsignedNum, "%4U", "1", "3", "1", -52},
        {kUnsignedNum, "%3U", "+1", "3", "1", -15},
        {kUnsignedNum, "%3U", "1", "3,4", "1", -14},
        {kUnsignedNum, "%3U", "", "3", "1", -37},
        {kUnsignedNum, "%3U", "1.5", "3", "1", -23},
        {kUnsignedNum, "%3U", "1a", "3", "1", -25},
        {kUnsignedNum, "%3U", "1000", "3", "1", -8},
        // Leading zeros count in the integer digits; the increment's do not.
        {kUnsignedNum, "%1U", "007", "9", "1", -8},
        {kUnsignedNum, "%1U", "1", "09", "1", -8},
        {kUnsignedNum, "%3U", "007", "009", "01", 0},
        {kSignedNum, "%5.2D", "000001.5", "99", "1", -8},
        {kSignedNum, "%5.2D", "00001.5", "99", "00.5", 0},
        // The increment's value is judged before its length.
        {kUnsignedNum, "%3U", "1", "999", "00000000000000000000000010", -20},
        {kUnsignedNum, "%3U", "1", "999", "0000000000000000000000001", -18},
        // The file keeps 23 characters of it (24 bytes with the NUL).
        {kUnsignedNum, "%3U", "1", "999", "000000000000000000000001", -18},
        {kUnsignedNum, "%3U", "1", "999", "00000000000000000000001", 0},
        // A specifier number of any length is out of bounds, never a wrong value.
        {kUnsignedNum, "%99999999999999999999U", "1", "3", "1", -52},
        {kChar, "%1S%99999999999999999999S", "A,A", "Z,Z", "1", -53},
        {kNational, "%99999999999999999999N", "1", "3", "1", -10},
        {kNational, "%129N", "1", "3", "1", -10},
        {kNational, "%128N", "1", "3", "1", -52},
        {kUnsignedNum, "", "1", "3", "1", -35},
        {{29, 0, 4, 4, 0}, "%3U", "1", "3", "1", -7},
        {kChar, "%6S", "AAAAAA", "ZZZZZZ", "1", -53},
        {kChar, "%5S", "AAAAA", "ZZZZZ", "1", 0},
        {kChar, "%2S", "Aa", "ZZ", "1", -19},
        {kChar, "%2S", "A", "ZZ", "1", -22},
        {kChar, "%2s-'%3U", "aa,001", "zz,999", "1", -9},
        {kChar, "%2s'%3U", "aa,001", "zz,999", "1", 0},
        {kChar, "%3.1U", "1", "2", "1", -21},
        {kChar, "%2U%D", "1,1", "2,2", "1", -41},
        {kDate6, "%YMD", "380118", "380119", "1", 0},
        {kDate6, "%YMD", "380118", "390101", "1", -58},
        {kDate6, "%YMD", "700101", "700230", "1", -58},
        {kDate6, "%YMD", "700101", "7001", "1", -54},
        {kDate6, "%YMD", "700100", "700102", "1", -59},
        {kDate6, "%YMD'-", "700101", "700102", "1", -11},
        {kTime, "%T", "235958", "235959", "1", 0},
        {kTime, "%T", "235958", "246000", "1", -58},
        {kTime, "%T", "2359", "235959", "1", -55},
        {kStamp, "%TS", "19700101 090000", "20380119 031407", "1", 0},
        {kStamp, "%TS", "19700101 085959", "20380119 031407", "1", -58},
        {kStamp, "%TS", "19700101 090000", "20380119 031408", "1", -58},
        {kStamp, "%TS", "19700101090000", "20380119 031407", "1", -56},
    };
    // A new object for each row keeps an accepted rule from reaching the next row, where it would
    // upset the check that a refused format leaves column 1 without a rule. Nothing is saved, so
    // Open is expected to find 0 rules each time.
    for (const Row& r : rows) {
        ClFmtFile g;
        g.SetFileNames(dir / "S.LDF", dir.path());
        ASSERT_EQ(g.Open(1, 0, 10, 1), 0);
        g.edit.format = r.format;
        g.edit.start = r.start;
        g.edit.end = r.end;
        g.edit.increment = r.inc;
        EXPECT_EQ(g.SetFormatRule(1, r.item.attribute, r.item.length, r.item.digits, r.item.decimals,
                                  r.item.is_signed),
                  r.code)
            << r.format << " " << r.start << " " << r.end << " " << r.inc;
        if (r.code != 0) {
            EXPECT_EQ(g.GetColumn(1), nullptr) << r.format;
        }
    }
}

TEST_F(Rules, NumericValuesAreStoredAtThePartsLength) {
    // The end is left empty on purpose: the setter fills in the largest value the format can hold,
    // +99999.99 for %5.2D. The start is padded to the same shape, five integer digits and two
    // decimals with a sign.
    ASSERT_EQ(set(kSignedNum, "%5.2D", "-1.5", "", "0.5"), 0);
    const ClFmtItemInf* p = f.GetItem(1, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->record.text(item::kStartText, 132), "-00001.50");
    EXPECT_EQ(p->record.text(item::kEndText, 132), "+99999.99");
    EXPECT_EQ(p->record.i32(item::kProgression), 22);
    // The distance from start to end is counted in units of the last decimal: 99999.99 - (-1.50) =
    // 100001.49, which is 10000149 hundredths.
    EXPECT_EQ(p->record.i32(item::kWidthLow), 10000149);
    EXPECT_EQ(f.GetColumn(1)->record.i32(col::kWidestPart), 1);
    EXPECT_EQ(f.edit.variable_parts, 1);
}

TEST_F(Rules, NationalRunsAndSelectGiveTheEntriesBack) {
    // Full-width A, B, C and X, Y, Z as Shift-JIS bytes, two per letter. Written as escapes, they
    // do not depend on the encoding of the source.
    const std::string start = "\x82\x60\x82\x61\x82\x62", end = "\x82\x77\x82\x78\x82\x79";
    ASSERT_EQ(set(kNational, "%3N", start, end), 0);
    // A run of national characters is split up: three characters give three items, and the eight
    // further down give eight. SelectColumn has to join them into one start and one end text
    // again.
    ASSERT_EQ(f.GetColumn(1)->items.size(), 3u);
    EXPECT_EQ(f.GetItem(1, 1)->record.i32(item::kSeparator), 1);
    EXPECT_EQ(f.GetItem(1, 2)->record.i32(item::kSeparator), 0);
    // Without this the edit block would still hold the texts typed for the setter, and the
    // comparison would pass even if SelectColumn filled in nothing.
    f.edit = {};
    ASSERT_EQ(f.SelectColumn(1), 1);
    EXPECT_EQ(f.edit.start, start);
    EXPECT_EQ(f.edit.end, end);

    std::string s8, e8;
    for (int i = 0; i < 8; ++i) {
        s8 += "\x82\x60";
        e8 += "\x82\x79";
    }
    // Eight two-byte characters exactly fill the 16 bytes of the character column. The rule goes
    // to column 2, so the one in column 1 stays.
    ASSERT_EQ(set(kChar, "%8N", s8, e8, "1", 2), 0);
    EXPECT_EQ(f.GetColumn(2)->items.size(), 8u);
    f.edit = {};
    ASSERT_EQ(f.SelectColumn(2), 1);
    EXPECT_EQ(f.edit.start, s8);
}

TEST_F(Rules, FixedTextOnlyAndReplacing) {
    // Text without a specifier still makes one item, but no variable part, and it needs neither a
    // start nor an end value.
    ASSERT_EQ(set(kChar, "ABC", "", ""), 0);
    EXPECT_EQ(f.edit.variable_parts, 0);
    EXPECT_EQ(f.edit.replaced, 0);
    EXPECT_EQ(f.GetColumn(1)->items.size(), 1u);
    ASSERT_EQ(set(kChar, "%2S", "AA", "AC"), 0);
    EXPECT_EQ(f.edit.replaced, 1);
    // A new rule stands at its start value before anything has been generated from it.
    EXPECT_EQ(f.GetItem(1, 1)->current_text, "AA");
    // A failing setter leaves the rule as it was.
    EXPECT_EQ(set(kChar, "%6S", "AAAAAA", "AAAAAB"), -53);
    EXPECT_EQ(f.GetColumn(1)->record.text(col::kFormat, 256), "%2S");
}

TEST_F(Rules, InitialReferenceAndDelete) {
    ASSERT_EQ(f.SetInitialRule(5, 4, 3, 3, 0, 0), 0);
    EXPECT_EQ(f.GetColumn(5)->record.i32(col::kGenType), 1);
    EXPECT_EQ(f.GetColumn(5)->items.size(), 1u);

    ASSERT_EQ(set(kUnsignedNum, "%3U", "1", "3"), 0);
    // SetReferenceRule takes only the two column numbers, so the attribute of the referring column
    // is put in the edit block beforehand.
    f.edit.attribute = 4;
    // Column 9 has no rule to refer to. The call must fail without leaving a half-made column 7
    // behind.
    EXPECT_EQ(f.SetReferenceRule(7, 9), -36);
    EXPECT_EQ(f.GetColumn(7), nullptr);
    // The reference takes over the format and the items of column 1, with the start value already
    // padded to 001.
    ASSERT_EQ(f.SetReferenceRule(7, 1), 0);
    EXPECT_EQ(f.GetColumn(7)->state, ClFmtColInf::kByReference);
    EXPECT_EQ(f.GetColumn(7)->record.text(col::kFormat, 256), "%3U");
    EXPECT_EQ(f.GetItem(7, 1)->record.text(item::kStartText, 132), "001");

    // Column 7 refers to column 1 but has its own copy of the rule, so it outlives this deletion,
    // even through Save and Open. Deleting column 1 twice gives -36 the second time.
    EXPECT_EQ(f.DeleteRule(1), 0);
    EXPECT_EQ(f.DeleteRule(1), -36);
    EXPECT_EQ(f.SelectColumn(1), 0);
    ASSERT_EQ(f.Save(0), 0);
    ClFmtFile g;
    g.SetFileNames(dir / "R.LDF", dir.path());
    // Open returns the number of rules found in the file: columns 5 and 7 are left.
    EXPECT_EQ(g.Open(1, 0, 10, 1), 2);
    EXPECT_EQ(g.SelectColumn(1), 0);
    EXPECT_EQ(g.SelectColumn(7), 1);
}

// The increment text is stored as it was typed, its sign and its leading
// zeros kept, and comes back so from the file: applying it again is the same
// rule.
TEST_F(Rules, IncrementTextIsKeptAsTyped) {
    // The last text has 23 characters, the longest that the field holds beside its NUL.
    const char* const typed[] = {"+1", "01", "+0.5", "00000000000000000000001"};
    int column = 0;
    for (const char* inc : typed) {
        SCOPED_TRACE(inc);
        ++column;
        ASSERT_EQ(set(kSignedNum, "%5.2D", "1", "99", inc, column), 0);
        EXPECT_EQ(f.GetColumn(column)->record.text(col::kIncrementText, 24), inc);
    }
    ASSERT_EQ(f.Save(0), 0);
    ClFmtFile g;
    g.SetFileNames(dir / "R.LDF", dir.path());
    ASSERT_EQ(g.Open(1, 0, 10, 1), column);
    // Starts over for the second pass. Until here column holds the number of rules stored, 4,
    // which Open had to return.
    column = 0;
    for (const char* inc : typed) {
        SCOPED_TRACE(inc);
        ++column;
        ASSERT_EQ(g.SelectColumn(column), 1);
        EXPECT_EQ(g.edit.increment, inc);
        // The edit block is used just as SelectColumn left it, so this shows that a loaded rule
        // can be applied again without retyping.
        EXPECT_EQ(g.SetFormatRule(column, kSignedNum.attribute, kSignedNum.length, kSignedNum.digits,
                                  kSignedNum.decimals, kSignedNum.is_signed),
                  0);
    }
}

TEST(NationalAlphabet, CodePageOrderThenSixMore) {
    const auto& a = NationalAlphabet();
    // 7328 characters in code page order take the digits 0 to 7327, and six more follow at 7328 to
    // 7333. 0x81CA is in both groups: it stands at 7330 too, but its digit comes from the earlier
    // place. 0xFA55 is found only among the six, at 7331.
    ASSERT_EQ(a.size(), 7334u);
    EXPECT_EQ(a.front(), 0x8142u);
    EXPECT_EQ(a[7327], 0xEEF6u);
    EXPECT_EQ(a[7330], 0x81CAu);
    EXPECT_EQ(NationalDigit(0x8142), 0);
    EXPECT_LT(NationalDigit(0x81CA), 7328);  // first occurrence counts
    EXPECT_EQ(NationalDigit(0xFA55), 7331);
}

}  // namespace
}  // namespace testfill
