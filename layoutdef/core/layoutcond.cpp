/*
 * Checks a layout's selection condition, compares it with a multi-layout entry, and moves it in
 * and out of that entry's fixed-size character fields. CheckConditionData passes each non-empty
 * compare text to CheckValue, which counts the bytes it stands for and sets them against the
 * compare length. ConditionChanged, StoreCondition and ConditionOfEntry share Text and Put, so
 * reading and writing follow the same field sizes. StoreCondition does no checking itself, so a
 * caller that wants valid data has to run CheckConditionData first. StepCompareField works on the
 * raw field texts and keeps no state.
 */
#include "layoutcond.h"

#include <algorithm>
#include <cstring>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"

namespace hvl {

namespace {

bool AllOf(const std::string& text, const char* chars) {
    return text.find_first_not_of(chars) == std::string::npos;
}

constexpr const char* kHexDigits = "0123456789ABCDEFabcdef";
constexpr const char* kDigits = "0123456789";

// Checks one compare value against the compare length; lengthQuestion is
// asked when they differ (Yes refuses).
bool CheckValue(void* owner, const std::string& value, int length, int lengthQuestion) {
    std::size_t bytes;
    // Both calls in CheckConditionData pass a non-empty value. A leading quote means text,
    // anything else hex digits: "C1C2" unquoted counts as 2 bytes, and so does AB within quotes.
    if (value[0] != '"') {
        if (!AllOf(value, kHexDigits)) {
            HVMessageBox(owner, 11157, nullptr);
            return false;
        }
        if (value.size() % 2 != 0) {
            HVMessageBox(owner, 11158, nullptr);
            return false;
        }
        bytes = value.size() / 2;
    } else {
        // A lone quote is both first and last character, so the size test is what refuses it.
        if (value.size() < 2 || value.back() != '"') {
            HVMessageBox(owner, 11159, nullptr);
            return false;
        }
        bytes = value.size() - 2;
    }
    if (static_cast<std::size_t>(length) != bytes &&
        HVMessageBox(owner, lengthQuestion, nullptr) == HV_IDYES) {
        return false;
    }
    return true;
}

std::string Text(const char* field, std::size_t size) {
    // The bound matters for a field filled to its last byte, which has no terminating null.
    return std::string(field, strnlen(field, size));
}

void Put(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    HVCopyText(field, size, text.c_str());
}

int Number(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capping at each digit keeps the next multiplication far below int overflow, however long
        // the text; an empty text gives 0.
        value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
}

}  // namespace

bool CheckConditionData(void* owner, const LayoutCondition& c) {
    if (c.kind != HV_COND_EQ && c.kind != HV_COND_NOT) return true;
    if (!c.minimum.empty() && !CheckValue(owner, c.minimum, c.length, 11155)) return false;
    if (c.maximum.empty()) {
        // A minimum alone is enough, and it has already passed its check here; only two empty
        // values are refused.
        if (!c.minimum.empty()) return true;
        HVMessageBox(owner, 11160, nullptr);
        return false;
    }
    return CheckValue(owner, c.maximum, c.length, 11156);
}

bool ConditionChanged(const LayoutCondition& c, const tagMLAYOUTITEM& entry) {
    if (c.name != Text(entry.name, HV_NAME_SIZE) || c.kind != entry.condKind) return true;
    if (c.kind != HV_COND_EQ && c.kind != HV_COND_NOT) return false;
    return c.position != entry.condPosition || c.length != entry.condLength ||
           c.minimum != Text(entry.minimum, HV_COMPARE_SIZE) ||
           c.maximum != Text(entry.maximum, HV_COMPARE_SIZE);
}

void StoreCondition(const LayoutCondition& c, tagMLAYOUTITEM* entry) {
    Put(entry->name, HV_NAME_SIZE, c.name);
    entry->condKind = static_cast<uint8_t>(c.kind);
    entry->condPosition = c.position;
    entry->condLength = c.length;
    Put(entry->minimum, HV_COMPARE_SIZE, c.minimum);
    Put(entry->maximum, HV_COMPARE_SIZE, c.maximum);
}

LayoutCondition ConditionOfEntry(const tagMLAYOUTITEM& entry) {
    LayoutCondition c;
    c.kind = entry.condKind;
    c.name = Text(entry.name, HV_NAME_SIZE);
    c.position = entry.condPosition;
    c.length = entry.condLength;
    c.minimum = Text(entry.minimum, HV_COMPARE_SIZE);
    c.maximum = Text(entry.maximum, HV_COMPARE_SIZE);
    return c;
}

int StepCompareField(void* owner, bool lengthField, const std::string& positionText,
                     const std::string& lengthText, int delta) {
    const std::string& own = lengthField ? lengthText : positionText;
    const std::string& other = lengthField ? positionText : lengthText;
    if (!AllOf(own, kDigits)) {
        HVMessageBox(owner, lengthField ? 11104 : 11103, nullptr);
        return -1;
    }
    if (!AllOf(other, kDigits)) return -1;
    int value = Number(own) + delta;
    if (value == 0) value = 1;
    // Stepping down from 1 gives 0 and so 1, while an empty field stepped down gives -1 and wraps
    // to 32767.
    if (value < 0 || value > kMaxCompareField) value = kMaxCompareField;
    // With 10 in the other field the limit is 32768 - 10 = 32758. The outer max keeps the result
    // at 1 or more when the other number exceeds 32767.
    return std::max(1, std::min(value, kMaxCompareField + 1 - Number(other)));
}

}  // namespace hvl
