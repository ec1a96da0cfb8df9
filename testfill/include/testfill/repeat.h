// Repeats and enumerations of a generation run.
//
// A column with a repeat keeps its value for a number of repetitions at a
// nesting level (level 1 innermost) before the next value is taken. The
// generator builds one ClRepeatData per level in ascending level order; the
// levels of one rule set are distinct, include 1 and number at most the
// RepeatLevelNumMax setting (0: no limit).
//
// An enumeration column takes its values in turn from the lines of its
// enumeration file; when they run out its end action decides: 1 starts over,
// 0 gives empty values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "testfill/context.h"
#include "testfill/fmtfile.h"

namespace testfill {

struct ClRepeatData {
    int counter = 0;
    int ordinal = 0;  // 1 for the lowest level
    int level = 0;
    int repetitions = 0;
    int running = 0;
    int column = 0;
    int end_marker = 0;  // -1 on the last entry
    int extra[3] = {0, 0, 0};
};

using ClRepeatDataList = std::vector<ClRepeatData>;

// Builds the repeat list from the repeating columns of ctx's selected level
// in item-list order, marking those columns and copying their repeat
// settings into their generator state. 0 (an empty list when nothing
// repeats), -104 (ctx.message_detail names the item), -108 or -109
// (ctx.repeat_limit_for_message holds the limit).
int BuildRepeatList(ClColMain& ctx, ClRepeatDataList& list);

// The next enumeration value of column (see above).
std::string TakeEnumValue(ClFmtColInf& column);

}  // namespace testfill
