/*
 * Checks how the repeat settings of a level's columns become an ordered list, which sets of levels
 * are refused, and how enumerated values are handed out. SetUpRepeats opens a format, then adds an
 * item and a column for each row; BuildRepeatList reads that context, fills the caller's list and
 * writes the result back to the columns.
 */
#include "testfill/repeat.h"

#include <gtest/gtest.h>

#include "scratch.h"

namespace testfill {
namespace {

struct Repeat {
    int number;
    int level;  // 0: no repeat
    int repetitions;
};

// A context whose selected level holds one ruled column per row.
void SetUpRepeats(ClColMain& ctx, const std::string& folder, const std::vector<Repeat>& rows) {
    ctx.fmt.SetFileNames(folder + "/R.LDF", folder);
    // Has to come before the loop, which adds its columns to the level that is current after
    // opening.
    ASSERT_EQ(ctx.fmt.Open(1, 0, 10, 1), 0);
    for (const Repeat& r : rows) {
        auto e = std::make_unique<ClLWCol>();
        e->number = r.number;
        e->name = "ITEM-" + std::to_string(r.number);
        e->description = "X(2)";
        ctx.items.push_back(std::move(e));
        auto c = std::make_unique<ClFmtColInf>();
        c->record.set_i32(col::kNumber, r.number);
        c->record.set_i32(col::kRepeat, r.level ? 1 : 0);
        c->record.set_i32(col::kRepeatLevel, r.level);
        c->record.set_i32(col::kRepeatCount, r.repetitions);
        c->items.push_back(std::make_unique<ClFmtItemInf>());
        ctx.fmt.GetCurrentLevel()->columns.push_back(std::move(c));
    }
}

// Entries are ordered by level, not by column: levels 3 and 1 on columns 1 and 2 come out as
// column 2, then column 1. Ordinals count from 1, and the end marker is -1 on the last entry and 0
// before it. The list is reused on purpose, since each build must drop the entries of the one
// before.
TEST(RepeatList, LevelsInAscendingOrder) {
    Scratch dir;
    ClColMain one;
    SetUpRepeats(one, dir.path(), {{1, 0, 0}, {2, 1, 3}});
    ClRepeatDataList list;
    ASSERT_EQ(BuildRepeatList(one, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ordinal, 1);
    EXPECT_EQ(list[0].level, 1);
    EXPECT_EQ(list[0].repetitions, 3);
    EXPECT_EQ(list[0].column, 2);
    EXPECT_EQ(list[0].end_marker, -1);
    EXPECT_EQ(one.fmt.GetColumn(2)->in_repeat, 1);
    EXPECT_EQ(one.fmt.GetColumn(2)->repetitions, 3);
    EXPECT_EQ(one.fmt.GetColumn(1)->in_repeat, 0);

    ClColMain two;
    SetUpRepeats(two, dir.path(), {{1, 3, 2}, {2, 1, 4}});
    ASSERT_EQ(BuildRepeatList(two, list), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].level, 1);
    EXPECT_EQ(list[0].column, 2);
    EXPECT_EQ(list[0].end_marker, 0);
    EXPECT_EQ(list[1].level, 3);
    EXPECT_EQ(list[1].ordinal, 2);
    EXPECT_EQ(list[1].end_marker, -1);

    ClColMain none;
    SetUpRepeats(none, dir.path(), {{1, 0, 0}});
    EXPECT_EQ(BuildRepeatList(none, list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(RepeatList, BrokenRepeatSets) {
    Scratch dir;
    struct Row {
        std::vector<Repeat> repeats;
        std::int64_t limit;
        int code;
    };
    // Levels 2 and 3 without a 1 give -108, although the gap between 1 and 3 is accepted above.
    // Level 1 used twice gives -104. Three levels exceed a limit of 2 with -109 but fit a limit of
    // 3.
    const Row rows[] = {
        {{{1, 2, 1}, {2, 3, 1}}, 0, -108},
        {{{1, 1, 1}, {2, 1, 2}}, 0, -104},
        {{{1, 1, 1}, {2, 2, 2}, {3, 3, 1}}, 2, -109},
        {{{1, 1, 1}, {2, 2, 2}, {3, 3, 1}}, 3, 0},
    };
    for (const Row& r : rows) {
        ClColMain ctx;
        SetUpRepeats(ctx, dir.path(), r.repeats);
        ctx.repeat_level_limit = r.limit;
        ClRepeatDataList list;
        EXPECT_EQ(BuildRepeatList(ctx, list), r.code) << r.repeats.size() << " " << r.limit;
        if (r.code == -104) {
            // The message names the second column that claims the level, not the first.
            EXPECT_EQ(ctx.message_detail, "\nITEM-2 : X(2)");
        }
        if (r.code == -109) {
            EXPECT_EQ(ctx.repeat_limit_for_message, 2);
        }
    }
}

// The column itself remembers how far its values have been used. After the last one, end action 1
// starts again at the first; with the action left unset each further call gives an empty text.
TEST(Enumeration, ValuesRunOutByEndAction) {
    ClFmtColInf c;
    c.enum_values = {"1", "2", "3"};
    c.record.set_i32(col::kEndAction, 1);
    std::string got;
    for (int i = 0; i < 5; ++i) got += TakeEnumValue(c) + ",";
    EXPECT_EQ(got, "1,2,3,1,2,");

    ClFmtColInf d;
    d.enum_values = {"1", "2", "3"};
    got.clear();
    for (int i = 0; i < 5; ++i) got += TakeEnumValue(d) + ",";
    EXPECT_EQ(got, "1,2,3,,,");
}

}  // namespace
}  // namespace testfill
