// The rules of the data-condition dialog, without a window: the check of the
// edit controls against a row, the texts of a list row and the unmatched-file
// path helpers. Texts are in the system code page.
#pragma once

#include <string>
#include <vector>

#include "extractdlg/extractdlg.h"

namespace extractdlg {

constexpr int kMaxConditions = 10;
constexpr size_t kMaxValueBytes = 150;
constexpr size_t kMaxFileNameBytes = 100;

struct ItemTable {
    std::vector<std::string> names;
    std::vector<unsigned char> kinds;
};

// What the edit controls hold.
struct ConditionInput {
    int connector = 0;  // 1 OR checked, 2 AND checked, 0 neither
    std::string item;
    int op = 0;  // index in the operator box
    bool hex = false;
    std::string value;
};

// A checked condition, ready to be stored.
struct Condition {
    int connector = 0;
    std::string item;
    int op = 0;
    bool hex = false;
    std::string value;
};

// Checks the input for row (0-based); "" and *out filled when it passes, else
// the text of the first failure.
std::string CheckCondition(const ConditionInput& in, int row, const ItemTable& items,
                           Condition* out);

// The operator box's texts (index = operator code) and the list's texts.
const std::vector<std::string>& OperatorBoxTexts();
std::string OperatorListText(int op);

// The six column texts of list row (0-based) for an entry.
std::vector<std::string> RowTexts(const HVCondEntry& entry, int row);

// Where the save dialog starts for a file name: the base folder for an empty
// name, the name under the base folder when it has no leading "/".
std::string BrowseStart(const std::string& base, const std::string& name);
// A chosen path under base + "/" becomes relative to base; others stay.
std::string RelativeToBase(const std::string& base, const std::string& path);

}  // namespace extractdlg
