// The item list of a generation run: one ClLWCol per item record of the
// control file, in control-file order, with a summary of the item's rule as
// the dialogs list it and the flags that record what the user changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testfill {

// Change flags of an entry.
inline constexpr int kChangeReplaced = 1;
inline constexpr int kChangeAdded = 2;
inline constexpr int kChangeDeleted = 16;

struct ClLWCol {
    std::string name;
    std::string description;
    int change_flags = 0;
    std::string format;  // "Init Value"/"Init Null", the format, a referenced name, "Enumeration type"
    std::string start;
    std::string end;
    int repeat = 0;
    int repeat_level = 0;
    int repeat_count = 0;
    std::string enum_name;
    std::string enum_path;
    std::string increment;
    int number = 0;
    int attribute = 0;
    int is_signed = 0;
    int length = 0;
    int digits = 0;
    int decimals = 0;
    int gen_type = 0;
    int reference = 0;
    int end_action = 0;
    int custom = 0;
    int control = 0;
    int null_allowed = 0;

    // Records a successful rule setter: replaced gains 1, otherwise 2 unless
    // 1 is held already; a deletion mark goes. True when it counts as added.
    bool MarkSet(bool replaced);
    // Records a deletion: the rule texts go and the entry shows no rule.
    void MarkDeleted();
};

using ClLWColList = std::vector<std::unique_ptr<ClLWCol>>;

}  // namespace testfill
