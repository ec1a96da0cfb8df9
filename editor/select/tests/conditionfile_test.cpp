// The condition file: its fixed 3,992-byte form, the checks before use and
// the comparisons with the information block and the item list.
#include "select/conditionfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "select_test_support.h"

namespace {

using editor::ClConditionFile;
using editor::ConditionHeader;
using editor::Conditions;

// Unlike the dialog's fixture, this one opens nothing in SetUp: each test starts with no file at
// path_ and makes its own. file_ reads into ctx_ and compares with source_ through pointers, so a
// test can change either one and check again.
class ConditionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = seltest::ScratchFolder("cond");
        path_ = dir_ + "/DATA.RDE";
        file_.context = ctx_.get();
        source_.layoutSource = "CUST.cbl";
        source_.dataFile = "DATA";
        source_.libraryCode = '1';
        file_.source = &source_;
    }
    // Often the second close in a test, so CloseConditionFile has to accept a file that is already
    // closed.
    void TearDown() override { file_.CloseConditionFile(ctx_.get(), path_); }

    // Creates a file with count conditions and the given version text.
    void WriteFile(int count, const char* version = editor::kConditionVersion) {
        // Flag 1 also accepts a file that exists, since some tests write twice. The two reads must
        // come before the fields are set: they put the header and the condition array into the
        // context, where ConditionHeader and Conditions find them.
        ASSERT_EQ(file_.OpenConditionFile(path_, 1), 0);
        ASSERT_EQ(file_.ReadHeader(ctx_.get()), 0);
        ASSERT_EQ(file_.ReadConditions(ctx_.get()), 0);
        tagSELECT_HEAD* h = ConditionHeader(ctx_.get());
        std::strcpy(h->version, version);
        std::strcpy(h->layoutSource, "CUST.cbl");
        h->libraryCode = '1';
        h->count = count;
        for (int i = 0; i < count; ++i) {
            // Gives each entry contents that can be told apart: entry 2 becomes "ITEM-2" with a
            // value starting with 'c'.
            tagSELECT_COND& c = Conditions(ctx_.get())[i];
            c.link = 1;
            std::snprintf(c.itemName, sizeof c.itemName, "ITEM-%d", i);
            c.valueText[0] = static_cast<char>('a' + i);
        }
        ASSERT_EQ(file_.WriteHeader(ctx_.get()), 0);
        ASSERT_EQ(file_.WriteConditions(ctx_.get()), 0);
        // Leaves the context without blocks, so that the caller can read the file again.
        file_.CloseConditionFile(ctx_.get(), path_);
    }

    seltest::Context ctx_;
    editor::ConditionSource source_;
    ClConditionFile file_;
    std::string dir_, path_;
};

TEST_F(ConditionFile, RoundTripIsExactly3992Bytes) {
    WriteFile(3);
    EXPECT_EQ(std::filesystem::file_size(path_), 3992u);
    // Starts at a value the check does not give, so the 0 below shows that it was really set.
    int notFound = -1;
    ASSERT_EQ(file_.CheckConditionFile(path_, &notFound), 0);
    EXPECT_EQ(notFound, 0);
    // A check that succeeds closes the file again; the open that follows depends on it.
    EXPECT_FALSE(file_.IsOpen());
    ASSERT_EQ(file_.OpenConditionFile(path_, 0), 0);
    ASSERT_EQ(file_.ReadHeader(ctx_.get()), 0);
    ASSERT_EQ(file_.ReadConditions(ctx_.get()), 0);
    EXPECT_EQ(ConditionHeader(ctx_.get())->count, 3);
    EXPECT_STREQ(Conditions(ctx_.get())[2].itemName, "ITEM-2");
    EXPECT_EQ(Conditions(ctx_.get())[2].valueText[0], 'c');
    // The slot after the last of the three conditions reads back empty.
    EXPECT_EQ(Conditions(ctx_.get())[3].itemName[0], 0);
    // Reading twice into the same context is refused.
    EXPECT_EQ(file_.ReadHeader(ctx_.get()), -109);
    EXPECT_EQ(file_.ReadConditions(ctx_.get()), -116);
    // The two refused reads have left the header in the context intact.
    EXPECT_EQ(file_.CheckHeader(), 0);
}

TEST_F(ConditionFile, MissingFileIsCreatedEmptyAndRemovedWhenLeftEmpty) {
    int notFound = 0;
    EXPECT_EQ(file_.CheckConditionFile(path_, &notFound), 0);
    EXPECT_EQ(notFound, 1);
    ASSERT_EQ(file_.OpenConditionFile(path_, 1), 0);
    ASSERT_EQ(file_.ReadHeader(ctx_.get()), 0);
    ASSERT_EQ(file_.ReadConditions(ctx_.get()), 0);
    EXPECT_EQ(ConditionHeader(ctx_.get())->count, 0);
    // The file exists from the open on. Nothing is written to it here, so the close removes it.
    EXPECT_TRUE(std::filesystem::exists(path_));
    file_.CloseConditionFile(ctx_.get(), path_);
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Both pointers must be cleared, because a read into a context that still holds its blocks is
    // refused, as the test above shows.
    EXPECT_EQ(ctx_->conditionBlock, nullptr);
    EXPECT_EQ(ctx_->conditionEntries, nullptr);
}

TEST_F(ConditionFile, VersionsAndAttributes) {
    // Not the version the program writes itself, yet accepted: V50 with another level passes,
    // while V40 below gives -127.
    WriteFile(1, "RALDO SELECT V50L20");
    int notFound;
    EXPECT_EQ(file_.CheckConditionFile(path_, &notFound), 0);
    WriteFile(1, "RALDO SELECT V40L10");
    EXPECT_EQ(file_.CheckConditionFile(path_, &notFound), -127);
    EXPECT_TRUE(file_.IsOpen());  // left open with its header for the caller to close
    file_.CloseConditionFile(ctx_.get(), path_);
    EXPECT_EQ(ctx_->conditionBlock, nullptr);

    // The copy still carries the refused V40 version, so -125 instead of -127 shows that the name
    // is judged before the contents. The same holds for -126 on the read-only file.
    const std::string hidden = dir_ + "/.DATA.RDE";
    std::filesystem::copy_file(path_, hidden);
    EXPECT_EQ(file_.CheckConditionFile(hidden, &notFound), -125);
    EXPECT_EQ(file_.CheckConditionFile(dir_, &notFound), -125);
    ::chmod(path_.c_str(), 0444);  // read-only for the superuser too
    EXPECT_EQ(file_.CheckConditionFile(path_, &notFound), -126);
    ::chmod(path_.c_str(), 0644);
    // A short file fails the header read.
    std::filesystem::resize_file(path_, 100);
    EXPECT_EQ(file_.CheckConditionFile(path_, &notFound), -112);
    file_.CloseConditionFile(ctx_.get(), path_);
}

TEST_F(ConditionFile, SecondOpenOfTheSameFileIsAnExclusiveError) {
    WriteFile(1);
    ASSERT_EQ(file_.OpenConditionFile(path_, 0), 0);
    // A second object in the same process, so the exclusion must work between two opens of one
    // process too. file_ stays open until TearDown.
    ClConditionFile other;
    EXPECT_EQ(other.OpenConditionFile(path_, 0), -107);
    // With flag 0 nothing is created: a missing folder gives -104, a missing file in an existing
    // folder -103.
    EXPECT_EQ(other.OpenConditionFile(dir_ + "/none/x.RDE", 0), -104);
    EXPECT_EQ(other.OpenConditionFile(dir_ + "/x.RDE", 0), -103);
}

TEST_F(ConditionFile, HeaderAndItemChecks) {
    // Saved with a count of 0, the file outlives its close, unlike one that was created and never
    // written. The open with flag 0 relies on that.
    WriteFile(0);
    int notFound;
    ASSERT_EQ(file_.CheckConditionFile(path_, &notFound), 0);
    ASSERT_EQ(file_.OpenConditionFile(path_, 0), 0);
    ASSERT_EQ(file_.ReadHeader(ctx_.get()), 0);
    ASSERT_EQ(file_.ReadConditions(ctx_.get()), 0);
    editor::ClLabelList labels;
    EXPECT_EQ(file_.CheckHeader(), 0);
    source_.rangeKind = 2;
    EXPECT_EQ(file_.CheckHeader(), -123);
    EXPECT_EQ(file_.CheckConditionItems(labels), -123);

    // Changed in the context alone. The checks below work on what has been read, so nothing needs
    // to be written back.
    tagSELECT_HEAD* h = ConditionHeader(ctx_.get());
    h->count = 1;
    tagSELECT_COND& c = Conditions(ctx_.get())[0];
    std::strcpy(c.itemName, "AMOUNT");
    c.itemNumber = 3;
    c.letter = 'N';
    c.offset = 4;
    c.length = 5;
    // rangeKind is still 2, and one condition is now enough for it.
    EXPECT_EQ(file_.CheckHeader(), 0);
    struct {
        // A plain function pointer is enough, because the lambdas in the rows capture nothing.
        void (*change)(editor::ConditionSource&);
        int result;
    } header[] = {
        {[](editor::ConditionSource& s) { s.layoutSource = "OTHER.cbl"; }, -113},
        {[](editor::ConditionSource& s) { s.codeSet = 1; }, -113},
        {[](editor::ConditionSource& s) { s.eucJis8 = 1; }, -113},
        {[](editor::ConditionSource& s) { s.layoutWord = 7; }, -113},
        {[](editor::ConditionSource& s) { s.dataFile = "OTHER"; }, 0},  // not compared
    };
    for (auto& row : header) {
        // Restored after each row, so that every result comes from one changed field.
        editor::ConditionSource saved = source_;
        row.change(source_);
        EXPECT_EQ(file_.CheckHeader(), row.result);
        source_ = saved;
    }
    // No label has the condition's name, which gives -2. A label that is found but differs gives
    // -124 further down.
    EXPECT_EQ(file_.CheckConditionItems(labels), -2);
    auto label = std::make_unique<editor::ClLabel>();
    label->name = "AMOUNT";
    label->seqNo = 3;
    label->attribute = 'N';
    label->byteOffset = 4;
    label->byteLength = 5;
    // Taken before the move: the list owns the label afterwards, and this pointer is the way to
    // change it in place.
    editor::ClLabel* l = label.get();
    labels.Append(std::move(label));
    EXPECT_EQ(file_.CheckConditionItems(labels), 0);
    // The condition says 5 bytes, so name and number still match while the length does not.
    l->byteLength = 6;
    EXPECT_EQ(file_.CheckConditionItems(labels), -124);
}

// A damaged file whose text fields carry no NUL is read only up to each
// field's width, and a count of conditions past ten is refused with the
// header: nothing is read past the header or the condition array.
TEST_F(ConditionFile, FieldsWithoutTheirNulAndACountPastTen) {
    // In the first row the layout name is all 'A', so the header check stops at -113. In the
    // second the header is sound with the full count, and the item check meets names made of 'A'
    // that the empty label list cannot match.
    struct Row {
        bool goodHeader;  // a header as written, else every byte after the version 'A'
        int header;       // CheckHeader
        int items;        // CheckConditionItems
    } rows[] = {{false, -113, -2}, {true, 0, -2}};
    for (const Row& row : rows) {
        WriteFile(row.goodHeader ? editor::kConditionMax : 0);
        std::string bytes(3992, 'A');
        if (row.goodHeader) {
            std::ifstream in(path_, std::ios::binary);
            // Only the header is taken from the file; the condition array behind it stays filled
            // with 'A'.
            in.read(bytes.data(), sizeof(tagSELECT_HEAD));
        } else {
            std::memcpy(bytes.data(), editor::kConditionVersion, sizeof editor::kConditionVersion);
        }
        // The temporary stream is closed at the end of the statement, so all 3,992 bytes are in
        // place before the check opens the file.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
        int notFound;
        // Passes for both rows, since the version text is good in each. The damage shows up in the
        // later checks.
        ASSERT_EQ(file_.CheckConditionFile(path_, &notFound), 0);
        ASSERT_EQ(file_.OpenConditionFile(path_, 0), 0);
        ASSERT_EQ(file_.ReadHeader(ctx_.get()), 0);
        ASSERT_EQ(file_.ReadConditions(ctx_.get()), 0);
        // Kind 2 brings the conditions into the checks, so the damaged count and names are
        // actually looked at.
        source_.rangeKind = 2;
        editor::ClLabelList labels;
        EXPECT_EQ(file_.CheckHeader(), row.header) << row.goodHeader;
        EXPECT_EQ(file_.CheckConditionItems(labels), row.items) << row.goodHeader;
        // Needed before the next row, whose WriteFile opens the same path and reads into the same
        // context.
        file_.CloseConditionFile(ctx_.get(), path_);
    }
}

}  // namespace
