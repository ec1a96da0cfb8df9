/*
 * Builds inputs for the layout tests: text with CR LF line ends, and a grid row filled cell by
 * cell. Text that already holds CR LF would come out with a doubled CR.
 */
#include "layout_test_support.h"

#include <utility>

namespace hvltest {

std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void FillAcceptedItem(hvl::CItemCellArray& row) {
    using namespace hvl;
    const std::pair<int, const char*> cells[] = {
        {COL_LEVEL, "0"},        {COL_NAME, "A"},         {COL_IN_ATTR, "X"},
        {COL_IN_ATTR + 2, "1"},  {COL_IN_ATTR + 3, "3"},  {COL_OUT_ATTR, "X"},
        {COL_OUT_ATTR + 2, "1"}, {COL_OUT_ATTR + 3, "3"},
    };
    for (const auto& [col, text] : cells) row.SetText(col, text);
}

}  // namespace hvltest
