/*
 * Checks the editing operations of a context on its current entry: setting, deleting, referring
 * and making defaults. Each test writes a control file, reads it into a ClColMain and merges the
 * format file, which ties the steps together: rules saved by one context are what the next one
 * merges. SetCurrentColumn has to come before an operation, since the operations take no target of
 * their own.
 */
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/context.h"

namespace testfill {
namespace {

class Operations : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }

    // A context read from a control file of the given items, merged.
    int start(ClColMain& ctx, std::vector<FixtureItem> items, int kind = 1, int mode = 2) {
        ControlFixture f;
        f.system_kind = kind;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = std::move(items);
        const std::string path = dir / "ctl.bin";
        std::ofstream(path, std::ios::binary) << f.bytes();
        ctx.control_path = path;
        ctx.call_mode = mode;
        EXPECT_EQ(ctx.ReadControlFile(), 0);
        // Gives the merge result: 0 while no format file exists yet, and 3 once three of the four
        // items have saved rules.
        return ctx.MergeFormatFile();
    }
    Scratch dir;
};

// Item numbers start at 3, so entry 0 is item 3: the operations take the index, while GetItem and
// GetColumn take the number. The last 0 of NAME forbids NULL, which is why the NULL initial value
// below gives -65.
const std::vector<FixtureItem> kItems = {
    {3, "NUM", "9(3)", 4, 0, 3, 3, 0},
    {4, "SHORT", "9(2)", 4, 0, 2, 2, 0},
    {5, "NAME", "X(4)", 1, 0, 4, 4, 0, 0},
    {6, "DAY", "DATE", 28, 0, 8, 8, 0},
};

TEST_F(Operations, RulesAreSavedAndMergedBack) {
    {
        ClColMain ctx;
        ASSERT_EQ(start(ctx, kItems), 0);
        ctx.SetCurrentColumn(0);
        // Setting a rule for the first time gives 1, and replacing it gives 0. The change flags
        // add up, so the entry is then both added and replaced.
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "3", "1", false, 0), 1);
        EXPECT_EQ(ctx.items[0]->change_flags, kChangeAdded);
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "5", "1", true, 1), 0);
        EXPECT_EQ(ctx.items[0]->change_flags, kChangeAdded | kChangeReplaced);
        ctx.SetCurrentColumn(2);
        EXPECT_EQ(ctx.SetInitialValue(true), -65);
        EXPECT_EQ(ctx.SetInitialValue(false), 0);
        EXPECT_EQ(ctx.items[2]->gen_type, 0);
        EXPECT_EQ(ctx.ResetInitialValue(), 0);
        EXPECT_EQ(ctx.items[2]->format, "Init Value");
        ctx.SetCurrentColumn(1);
        // Entry 1 is the current one, so this would be a reference to itself.
        EXPECT_EQ(ctx.SetReference(1), -29);
        EXPECT_EQ(ctx.SetReference(0), -33);  // a longer item
        EXPECT_EQ(ctx.SetReference(3), -31);
        ctx.SetCurrentColumn(0);
        ASSERT_EQ(ctx.SetReference(1), -36);  // the shorter item has no rule yet
        ctx.SetCurrentColumn(3);
        // Fills the four default members from the current item; they are then passed to SetFormat
        // like values typed by a user.
        ASSERT_EQ(ctx.MakeDefaultFormat(), 0);
        EXPECT_EQ(ctx.SetFormat(ctx.default_format, ctx.default_start, ctx.default_end,
                                ctx.default_increment, false, 0), 1);
        ctx.fmt.call_mode = 1;
        ASSERT_EQ(ctx.fmt.Save(0), 0);
    }
    // A new context has only the files to go by, so what it shows below has been through save and
    // merge.
    ClColMain ctx;
    EXPECT_EQ(start(ctx, kItems), 3);
    EXPECT_EQ(ctx.items[0]->format, "%3U");
    // The end was set as "5" and comes back filled up to the three digits of %3U. The true passed
    // to SetFormat comes back as end action 0.
    EXPECT_EQ(ctx.items[0]->end, "005");
    EXPECT_EQ(ctx.items[0]->end_action, 0);
    EXPECT_EQ(ctx.items[0]->custom, 1);
    EXPECT_EQ(ctx.items[2]->format, "Init Value");
    EXPECT_EQ(ctx.items[3]->start, "19700101");
    EXPECT_EQ(ctx.items[1]->gen_type, 0);

    // Deleting and setting again counts as an addition.
    ctx.SetCurrentColumn(0);
    EXPECT_EQ(ctx.DeleteFormat(), 0);
    EXPECT_EQ(ctx.items[0]->change_flags, kChangeDeleted);
    EXPECT_EQ(ctx.SetFormat("%3U", "1", "3", "1", false, 0), 1);
    EXPECT_EQ(ctx.items[0]->change_flags, kChangeAdded);
}

TEST_F(Operations, ReferenceToAShorterItem) {
    ClColMain ctx;
    ASSERT_EQ(start(ctx, kItems), 0);
    ctx.SetCurrentColumn(1);
    ASSERT_EQ(ctx.SetFormat("%2U", "1", "3", "1", false, 0), 1);
    ctx.SetCurrentColumn(0);
    // Entry 1 needs its rule before this call; without one the result is -36, as in the test
    // above.
    EXPECT_EQ(ctx.SetReference(1), 1);
    EXPECT_EQ(ctx.items[0]->format, "%2U");
    // The entry shows the start as it was typed, while the record holds it filled up to two
    // digits, "01".
    EXPECT_EQ(ctx.items[0]->start, "1");
    EXPECT_EQ(ctx.fmt.GetItem(3, 1)->record.text(item::kStartText, 132), "01");
    EXPECT_EQ(ctx.fmt.GetColumn(3)->record.i32(col::kGenType), 2);
}

TEST_F(Operations, MismatchDeletesTheFileAndTableDataAcceptsDateKinds) {
    std::vector<FixtureItem> items = {{6, "DAY", "DATE", 28, 0, 8, 8, 0}};
    {
        ClColMain ctx;
        ASSERT_EQ(start(ctx, items, 2), 0);
        ctx.SetCurrentColumn(0);
        ASSERT_EQ(ctx.SetFormat("%4YMD", "19700101", "19700105", "1", false, 0), 1);
        ASSERT_EQ(ctx.fmt.Save(0), 0);
    }
    // A date turned into attribute 32 with 15 digits still fits the saved rule for table data, so
    // there is no mismatch and the rule is merged.
    items[0].attribute = 32;
    items[0].digits = 15;
    {
        ClColMain ctx;
        EXPECT_EQ(start(ctx, items, 2), 1);
        EXPECT_EQ(ctx.mismatch, 0);
    }
    // Other kinds get "Init Null" for unruled NULL-allowed items.
    items.push_back({7, "OTHER", "X", 1, 0, 1, 1, 0});
    {
        ClColMain ctx;
        EXPECT_EQ(start(ctx, items, 2), 2);
        EXPECT_EQ(ctx.items[1]->format, "Init Null");
    }
    // A number no longer fits the saved date rule. This step must come last, since it deletes the
    // format file that the contexts before it read.
    items[0].attribute = 4;
    plat::ScriptedMessagePresenter boxes;
    // The presenter is set only around the merge that shows the box, and taken away again while
    // boxes is still alive.
    plat::set_message_presenter(&boxes);
    ClColMain ctx;
    EXPECT_EQ(start(ctx, items, 2), 1);
    plat::set_message_presenter(nullptr);
    EXPECT_EQ(ctx.mismatch, 1);
    EXPECT_FALSE(fs::exists(dir / "X.LDF"));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "99070:There is a difference between Table information and the format information.");
}

TEST_F(Operations, DefaultFormats) {
    struct Row {
        FixtureItem item;
        const char* format;
        const char* start;
        const char* end;
        const char* inc;
    };
    // Decimals come out of the digits: 5 digits with 2 decimals give %3.2D and an end of 999.99.
    // Long items are cut, 8 characters to %5S and 20 digits to 18, which with 4 decimals leaves
    // %14.4U. With 0 digits the length 3 counts instead. Attributes 23 and 24 end at 2147483647
    // and 32767, the largest signed 32-bit and 16-bit values, not at the largest number of their
    // digits.
    const Row rows[] = {
        {{1, "A", "", 4, 1, 6, 5, 2}, "%3.2D", "0.01", "999.99", "0.01"},
        {{1, "A", "", 4, 0, 5, 5, 0}, "%5U", "1", "99999", "1"},
        {{1, "A", "", 1, 0, 8, 8, 0}, "%5S", "AAAAA", "ZZZZZ", "1"},
        {{1, "A", "", 1, 0, 3, 0, 0}, "%3S", "AAA", "ZZZ", "1"},
        {{1, "A", "", 19, 1, 20, 20, 0}, "%18D", "1", "999999999999999999", "1"},
        {{1, "A", "", 20, 0, 20, 20, 4}, "%14.4U", "0.0001", "99999999999999.9999", "0.0001"},
        {{1, "A", "", 23, 1, 4, 10, 0}, "%10D", "1", "2147483647", "1"},
        {{1, "A", "", 24, 0, 2, 5, 0}, "%5U", "1", "32767", "1"},
        {{1, "A", "", 28, 0, 8, 8, 0}, "%4YMD", "19700101", "20380119", "1"},
        {{1, "A", "", 31, 0, 8, 6, 0}, "%T", "000000", "235959", "1"},
        {{1, "A", "", 32, 0, 19, 15, 0}, "%TS", "19700101 090000", "20380119 031407", "1"},
    };
    for (const Row& r : rows) {
        ClColMain ctx;
        ASSERT_EQ(start(ctx, {r.item}), 0);
        ctx.SetCurrentColumn(0);
        ASSERT_EQ(ctx.MakeDefaultFormat(), 0) << r.format;
        EXPECT_EQ(ctx.default_format, r.format);
        EXPECT_EQ(ctx.default_start, r.start);
        EXPECT_EQ(ctx.default_end, r.end);
        EXPECT_EQ(ctx.default_increment, r.inc);
    }
    // There is no default format for attribute 9; the control file is still read, and only
    // MakeDefaultFormat fails.
    ClColMain bad;
    ASSERT_EQ(start(bad, {{1, "A", "", 9, 0, 2, 2, 0}}), 0);
    EXPECT_EQ(bad.MakeDefaultFormat(), -1);
}

}  // namespace
}  // namespace testfill
