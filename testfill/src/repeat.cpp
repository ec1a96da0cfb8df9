/*
 * Turns the columns marked for repetition into a list ordered by level, and hands out a column's
 * enumerated values one by one. Columns are gathered and checked first, and their repeat fields
 * are written only after that, so a refused set leaves them unchanged. The cursor enum_next lives
 * in the column, so the next call goes on where the last one stopped.
 */
#include "testfill/repeat.h"

#include <algorithm>

namespace testfill {

int BuildRepeatList(ClColMain& ctx, ClRepeatDataList& list) {
    list.clear();
    struct Level {
        int level;
        int repetitions;
        int column;
    };
    std::vector<Level> levels;
    std::vector<ClFmtColInf*> columns;
    for (const auto& entry : ctx.items) {
        ClFmtColInf* c = ctx.fmt.GetColumn(entry->number);
        if (!c || c->items.empty() || c->record.i32(col::kRepeat) != 1) continue;
        const int level = c->record.i32(col::kRepeatLevel);
        // Levels must be unique; the later column of a clashing pair is the one named in
        // message_detail.
        for (const Level& l : levels)
            if (l.level == level) {
                ctx.message_detail = "\n" + entry->name + " : " + entry->description;
                return -104;
            }
        levels.push_back({level, c->record.i32(col::kRepeatCount), c->number()});
        columns.push_back(c);
    }
    if (levels.empty()) return 0;
    if (std::none_of(levels.begin(), levels.end(), [](const Level& l) { return l.level == 1; }))
        return -108;
    // A limit of 0 means no limit.
    if (ctx.repeat_level_limit != 0 && static_cast<std::int64_t>(levels.size()) > ctx.repeat_level_limit) {
        ctx.repeat_limit_for_message = ctx.repeat_level_limit;
        return -109;
    }
    for (ClFmtColInf* c : columns) {
        c->in_repeat = 1;
        c->repeat_mode |= 1;
        c->repeat_level = c->record.i32(col::kRepeatLevel);
        c->repetitions = c->record.i32(col::kRepeatCount);
    }
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
    int ordinal = 0;
    for (const Level& l : levels) {
        ClRepeatData d;
        // Ordinals run from 1 without gaps: levels 1 and 4 get ordinals 1 and 2.
        d.ordinal = ++ordinal;
        d.level = l.level;
        d.repetitions = l.repetitions;
        d.column = l.column;
        list.push_back(d);
    }
    list.back().end_marker = -1;
    return 0;
}

std::string TakeEnumValue(ClFmtColInf& column) {
    // A used-up list restarts only when the end action is 1; otherwise the result is empty.
    if (column.enum_next >= column.enum_values.size()) {
        if (column.record.i32(col::kEndAction) != 1 || column.enum_values.empty()) return {};
        column.enum_next = 0;
    }
    return column.enum_values[column.enum_next++];
}

}  // namespace testfill
