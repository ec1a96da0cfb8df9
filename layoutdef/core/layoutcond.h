// The rules of the Layout Definition Template (template 160): the selection
// condition of one layout of a multi-layout, its data check, the compare
// position and length steps, and the exchange with a multi-layout entry.
#pragma once

#include <string>

#include "hvcommon/layout.h"

namespace hvl {

// The condition list's entries, in list order (the index is the kind).
inline constexpr const char* kConditionKinds[] = {"NONE", "EQ", "NOT", "OTHER"};
inline constexpr int kMaxLayoutNameChars = 60;
inline constexpr int kMaxCompareChars = 100;
inline constexpr int kMaxCompareField = 32767;

// The fields the dialog shows.
struct LayoutCondition {
    int kind = HV_COND_NONE;
    std::string maximum;
    std::string minimum;
    std::string name;
    int position = 1;
    int length = 1;
};

// The condition data check (EQ and NOT only; other kinds pass). Shows the
// converter messages 11155 to 11160 with owner; false when refused.
bool CheckConditionData(void* owner, const LayoutCondition& c);

// Whether the shown fields differ from an entry: name and kind always;
// position, length, minimum and maximum only for EQ and NOT.
bool ConditionChanged(const LayoutCondition& c, const tagMLAYOUTITEM& entry);
// Stores the fields into an entry (name and compare texts cleared first).
void StoreCondition(const LayoutCondition& c, tagMLAYOUTITEM* entry);
LayoutCondition ConditionOfEntry(const tagMLAYOUTITEM& entry);

// One step of a compare field's up-down control: the field's text moved by
// delta (+1 up, -1 down), 0 made 1, out of range made 32767, then lowered
// so that position + length stays within 32768. Returns the new value, or -1
// when nothing changes (a field holding other characters than digits: the
// stepped field's own shows 11104 for the length, 11103 for the position).
int StepCompareField(void* owner, bool lengthField, const std::string& positionText,
                     const std::string& lengthText, int delta);

}  // namespace hvl
