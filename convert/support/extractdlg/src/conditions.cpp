// The rules of the data-condition dialog.
#include "conditions.h"

#include <cstdio>

namespace extractdlg {

namespace {

constexpr size_t kNotFound = static_cast<size_t>(-1);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexChar(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == ';';
}

// A numeric value: an optional sign first, digits with at most one decimal
// point, and at least one digit; at most 18 digits from the first non-zero one.
std::string CheckNumber(const std::string& value) {
    bool point = false, digit = false;
    int significant = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '+' || c == '-') {
            if (i != 0) return "Error in condition value.";
        } else if (c == '.') {
            if (point) return "Error in condition value.";
            point = true;
        } else if (IsDigit(c)) {
            digit = true;
            if (significant > 0 || c != '0') ++significant;
        } else {
            return "Error in condition value.";
        }
    }
    if (!digit) return "Error in condition value.";
    if (significant > 18) return "The input condition value must be 18 digits or fewer.";
    return "";
}

// Every two bytes of a national value form one Shift-JIS double-byte code.
bool IsNationalText(const std::string& value) {
    if (value.size() % 2 != 0) return false;
    for (size_t i = 0; i < value.size(); i += 2) {
        unsigned code =
            static_cast<unsigned char>(value[i]) << 8 | static_cast<unsigned char>(value[i + 1]);
        unsigned second = code & 0xFF;
        bool inRange = (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEFFC) ||
                       (code >= 0xF040 && code <= 0xFCFC);
        if (!inRange || second == 0x7F) return false;
    }
    return true;
}

}  // namespace

std::string CheckCondition(const ConditionInput& in, int row, const ItemTable& items,
                           Condition* out) {
    if (row > 0 && in.connector != 1 && in.connector != 2)
        return "Connected condition not specified.";
    // The item: an entry that is not a group; a name only found as a group is named as such.
    size_t found = kNotFound;
    bool groupOnly = false;
    for (size_t i = 0; i < items.names.size(); ++i) {
        if (items.names[i] != in.item) continue;
        if (items.kinds[i] == HV_ITEM_GROUP) {
            groupOnly = true;
            continue;
        }
        found = i;
        break;
    }
    if (found == kNotFound)
        return groupOnly ? "Group item cannot be input into item name."
                         : "Error in specified item name.";
    const unsigned char kind = items.kinds[found];
    if (in.op <= 0 || in.op > 7) return "Operator not specified.";
    if (kind == HV_ITEM_NUMERIC && in.op == 2)
        return "\"Agreement forward\" cannot be used by numeric attributes.";
    if (kind != HV_ITEM_NUMERIC && in.op >= 3 && in.op <= 6)
        return "<,>,<=,>= cannot be used by character attributes.";
    if (in.value.empty() && kind != HV_ITEM_EMPTY_ALLOWED) return "Error in condition value.";
    if (in.value.size() > kMaxValueBytes) {
        char text[80];
        std::snprintf(text, sizeof text, "The input condition value must be %d bytes or fewer.",
                      static_cast<int>(kMaxValueBytes));
        return text;
    }
    if (in.hex) {
        if (kind == HV_ITEM_NUMERIC) return "Hexadecimal form of numeric attributes not supported.";
        for (char c : in.value) {
            if (!IsHexChar(c)) return "Characters other than 0-9,A-F,a-f cannot be used.";
        }
    } else if (kind == HV_ITEM_NUMERIC) {
        std::string error = CheckNumber(in.value);
        if (!error.empty()) return error;
    } else if (kind == HV_ITEM_NATIONAL && !IsNationalText(in.value)) {
        return "Error in condition value.";
    }
    if (out) {
        // The first condition has no connector, whatever the buttons say.
        out->connector = row == 0 ? 0 : in.connector;
        out->item = in.item;
        out->op = in.op;
        out->hex = in.hex;
        out->value = in.value;
    }
    return "";
}

const std::vector<std::string>& OperatorBoxTexts() {
    static const std::vector<std::string> texts = {
        "", "=(Complete agreement)", "Agreement forward", "<", ">", "<=", ">=", "!=",
    };
    return texts;
}

std::string OperatorListText(int op) {
    if (op == 1) return "=";
    if (op < 0 || op > 7) return "";
    return OperatorBoxTexts()[static_cast<size_t>(op)];
}

std::vector<std::string> RowTexts(const HVCondEntry& entry, int row) {
    std::string connector;
    if (row > 0) connector = entry.connector == 1 ? "OR" : entry.connector == 2 ? "AND" : "";
    return {
        std::to_string(row + 1),
        connector,
        entry.name ? std::string(entry.name) : std::string(),
        OperatorListText(entry.op),
        entry.value ? std::string(entry.value, static_cast<size_t>(entry.valueLength))
                    : std::string(),
        entry.hex ? "YES" : "",
    };
}

std::string BrowseStart(const std::string& base, const std::string& name) {
    if (name.empty()) return base;
    if (name.front() == '/') return name;
    std::string start = base;
    if (!start.empty() && start.back() != '/') start += '/';
    return start + name;
}

std::string RelativeToBase(const std::string& base, const std::string& path) {
    std::string prefix = base;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    if (prefix.size() > 1 && path.size() > prefix.size() &&
        path.compare(0, prefix.size(), prefix) == 0)
        return path.substr(prefix.size());
    return path;
}

}  // namespace extractdlg
