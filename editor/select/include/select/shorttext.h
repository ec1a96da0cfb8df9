// A CP932 text shortened with "..." to fit a width, as the item lists of the
// dialogs show their cells; measured through the caller's font.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace editor {

// The text itself when it fits into width with offset, else its widest
// leading part that with "..." and offset stays below width, a trailing
// Shift-JIS lead byte dropped, followed by "...". measure gives the width of
// CP932 bytes.
std::string MakeShortString(std::string_view text, int width, int offset,
                            const std::function<int(std::string_view)>& measure);

}  // namespace editor
