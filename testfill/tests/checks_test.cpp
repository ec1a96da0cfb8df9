/*
 * Drives ClColMain's checks directly, without a dialog: enumeration files of allowed values,
 * existence, locking and access of files, and the predicted number and size of records. Each test
 * starts from the fixture's context, whose format file is open but has no saved columns, and adds
 * the columns or items it needs. Negative results are error codes; a check that passes gives 0, or
 * the number of values for an enumeration file. Values a check collects end up in the column with
 * the record's number, so a test that looks at them adds that column first.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "scratch.h"
#include "testfill/context.h"
#include "testsupport/read_failure.h"

namespace testfill {
namespace {

// Sets just the six fields the checks are tested with. For example, length 7, digits 5 and
// decimals 2 with a sign describe -123.45: one sign, three integer digits, a point and two
// decimals.
FmtColumnRecord ColumnOf(int number, int attribute, int is_signed, int length, int digits, int decimals) {
    FmtColumnRecord r;
    r.set_i32(col::kNumber, number);
    r.set_i32(col::kAttribute, attribute);
    r.set_i32(col::kSigned, is_signed);
    r.set_i32(col::kLength, length);
    r.set_i32(col::kDigits, digits);
    r.set_i32(col::kDecimals, decimals);
    return r;
}

// dir is declared before ctx, so the folder is created first and is removed only after the context
// is destroyed.
class Checks : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx.system_kind = 1;
        ctx.fmt.SetFileNames(dir / "C.LDF", dir.path());
        ASSERT_EQ(ctx.fmt.Open(1, 0, 10, 1), 0);
    }
    // Every call writes the same enum.txt, so a later put replaces the content behind a path
    // returned earlier. Binary mode keeps \r\n as written, and the temporary stream closes the
    // file before the path is returned.
    std::string put(const std::string& bytes) {
        const std::string p = dir / "enum.txt";
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    Scratch dir;
    ClColMain ctx;
};

TEST_F(Checks, EnumerationLines) {
    struct Row {
        FmtColumnRecord column;
        const char* lines;
        int code;
    };
    const FmtColumnRecord unsigned3 = ColumnOf(1, 4, 0, 3, 3, 0);
    const FmtColumnRecord signed52 = ColumnOf(1, 4, 1, 7, 5, 2);
    const FmtColumnRecord chars = ColumnOf(1, 1, 1, 4, 4, 0);
    const FmtColumnRecord national = ColumnOf(1, 11, 0, 4, 2, 0);
    // Most rows break one rule. "+1234.5" fits the 7 characters and 5 digits of signed52, but has
    // four integer digits where 5 - 2 = 3 are allowed. In the \r\n row ABCD passes with four
    // characters, so the \r is not counted, and ABCDE fails. The literal before "A" is split
    // because \x60A would be read as one hex escape.
    const Row rows[] = {
        {unsigned3, "12\n\n1.5\n", -134},
        {unsigned3, "12\n1a\n", -127},
        {unsigned3, "++1\n", -128},
        {unsigned3, "1-\n", -129},
        {unsigned3, "+1\n", -130},
        {unsigned3, "1234\n", -125},
        {signed52, "1.2.3\n", -131},
        {signed52, "+1.234\n", -132},
        {signed52, "+1234.5\n", -133},
        {signed52, "-123.45\n", 1},
        {chars, "ABCD\r\nABCDE\r\n", -125},
        {national, "\x82\x60\x82\x61\n", 1},
        {national, "\x82\x60" "A\n", -126},
        {ColumnOf(1, 28, 0, 8, 8, 0), "19700101\n", -137},
        {unsigned3, "\n\n", -136},
    };
    for (const Row& r : rows) {
        int lines = 0;
        EXPECT_EQ(ctx.CheckEnumerationFile(put(r.lines), r.column, true, lines, false), r.code) << r.lines;
    }
    int lines = 0;
    EXPECT_EQ(ctx.CheckEnumerationFile(dir / "none.txt", unsigned3, true, lines, false), -114);
    EXPECT_EQ(ctx.message_detail, dir / "none.txt" + "\n");
    // A read error part way is -122, not a file that would not open, and the
    // column is left without values, not with those of its last check.
    auto column = std::make_unique<ClFmtColInf>();
    column->record = unsigned3;
    // Old values are put in so that the empty list checked at the end proves that the failed read
    // cleared them.
    column->enum_values = {"7", "8"};
    ctx.fmt.GetCurrentLevel()->columns.push_back(std::move(column));
    const std::string path = put("1\n2\n");
    const auto fail = testsupport::FailReads::FromNth(1, "enum.txt");
    EXPECT_EQ(ctx.CheckEnumerationFile(path, unsigned3, true, lines, false), -122);
    EXPECT_GE(fail.Failed(), 1);
    EXPECT_TRUE(ctx.fmt.GetColumn(1)->enum_values.empty());
}

TEST_F(Checks, ErrorFileAndCollectedValues) {
    auto c = std::make_unique<ClFmtColInf>();
    c->record = ColumnOf(1, 4, 0, 3, 3, 0);
    ctx.fmt.GetCurrentLevel()->columns.push_back(std::move(c));
    int lines = 0;
    const std::string path = put("12\n\n1.5\n");
    EXPECT_EQ(ctx.CheckEnumerationFile(path, ctx.fmt.GetColumn(1)->record, true, lines, true), -135);
    EXPECT_EQ(ctx.enum_error_file, path + ".err");
    EXPECT_EQ(Scratch::slurp(path + ".err"),
              "3 line of a enum file The numeric value Item includes a decimal part which should not be specified.\n");
    EXPECT_TRUE(ctx.fmt.GetColumn(1)->enum_values.empty());

    // Four lines give three values: the blank one adds none, and the last counts although it has
    // no line end. The path is the same as before, so the .err file of the failed check must be
    // gone after this one.
    const std::string good = put("1\r\n2\r\n\r\n3");
    EXPECT_EQ(ctx.CheckEnumerationFile(good, ctx.fmt.GetColumn(1)->record, true, lines, true), 3);
    EXPECT_EQ(lines, 4);
    EXPECT_FALSE(fs::exists(good + ".err"));
    EXPECT_EQ(ctx.fmt.GetColumn(1)->enum_values, (std::vector<std::string>{"1", "2", "3"}));
    // A check without collecting leaves the column a new, empty list.
    EXPECT_EQ(ctx.CheckEnumerationFile(good, ctx.fmt.GetColumn(1)->record, false, lines, false), 3);
    EXPECT_TRUE(ctx.fmt.GetColumn(1)->enum_values.empty());
    // Fills the list again, since FreeEnumerationLists would otherwise have nothing to clear.
    ASSERT_EQ(ctx.CheckEnumerationFile(good, ctx.fmt.GetColumn(1)->record, true, lines, true), 3);
    ctx.FreeEnumerationLists();
    EXPECT_TRUE(ctx.fmt.GetColumn(1)->enum_values.empty());

    // An attribute without enumerations: its message number and text, no
    // line number.
    const FmtColumnRecord date = ColumnOf(1, 28, 0, 8, 8, 0);
    EXPECT_EQ(ctx.CheckEnumerationFile(put("19700101\n"), date, true, lines, true), -135);
    EXPECT_EQ(Scratch::slurp(path + ".err"),
              "99137:This attribute does not allow use of the enumeration type.\n"
              "Select another generation type.\n");
}

TEST_F(Checks, FileChecks) {
    const std::string path = put("x");
    EXPECT_EQ(ctx.CheckFileExists(path), 0);
    EXPECT_EQ(ctx.CheckFileExists(dir / "none"), -114);
    EXPECT_EQ(ctx.CheckFileNotLocked(path), 0);
    {
        // The file stays locked only while held is in scope; the access checks further down need
        // it released.
        plat::File held;
        ASSERT_TRUE(held.open(path, plat::Access::kReadWrite, plat::Share::kDenyAll,
                              plat::Disposition::kOpenExisting));
        EXPECT_EQ(ctx.CheckFileNotLocked(path), -115);
    }
    EXPECT_EQ(ctx.CheckFileAccess(path, true), 0);
    EXPECT_EQ(ctx.CheckFileAccess(dir.path(), false), 0);
    EXPECT_EQ(ctx.CheckFileAccess(dir / "nofolder", false), -112);
    EXPECT_EQ(ctx.CheckFileWritable(path), 0);
    // Testing for write access must not truncate or change the content.
    EXPECT_EQ(Scratch::slurp(path), "x");
}

TEST_F(Checks, PredictedCountAndSize) {
    ctx.size_limit = 20;
    for (int n : {1, 2}) {
        auto e = std::make_unique<ClLWCol>();
        e->number = n;
        e->gen_type = 2;
        ctx.items.push_back(std::move(e));
    }
    ctx.fmt.edit.format = "%3U";
    ctx.fmt.edit.start = "1";
    ctx.fmt.edit.end = "3";
    ctx.fmt.edit.increment = "1";
    ASSERT_EQ(ctx.fmt.SetFormatRule(1, 4, 5, 5, 0, 0), 0);  // cycle of 3 values
    std::int64_t count = 0, size = 0;
    // Only column 1 has a rule so far: three values, 1 to 3, give 3 records of 5 bytes, and 15 is
    // within the limit of 20. With a limit of 14 the size becomes -1, and the call fails with -6
    // only when its last argument is true.
    ASSERT_EQ(ctx.PredictRecordCount(count, size, false), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(size, 15);
    ctx.size_limit = 14;
    ASSERT_EQ(ctx.PredictRecordCount(count, size, false), 0);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(ctx.PredictRecordCount(count, size, true), -6);

    ctx.size_limit = 10000;
    ctx.fmt.edit.end = "2";
    ASSERT_EQ(ctx.fmt.SetFormatRule(2, 4, 5, 5, 0, 0), 0);
    ctx.fmt.GetColumn(2)->record.set_i32(col::kRepeat, 1);
    ctx.fmt.GetColumn(2)->record.set_i32(col::kRepeatLevel, 1);
    ctx.fmt.GetColumn(2)->record.set_i32(col::kRepeatCount, 4);
    ASSERT_EQ(ctx.PredictRecordCount(count, size, true), 0);
    // Column 2 has two values, 1 and 2, repeated 4 times, which gives 2 * 4 = 8 records and
    // outlasts the three values of column 1. Two columns of 5 bytes make 10 bytes a record, so 80
    // in all.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(size, 80);
}

}  // namespace
}  // namespace testfill
