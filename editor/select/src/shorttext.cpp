/*
 * Shortens text to a display width by cutting it after a whole character and adding three dots.
 */
#include "select/shorttext.h"

#include "platform/codepage.h"

namespace editor {

std::string MakeShortString(std::string_view text, int width, int offset,
                            const std::function<int(std::string_view)>& measure) {
    // Text that fits comes back unchanged.
    if (text.empty() || measure(text) + offset <= width) return std::string(text);
    const int dots = measure("...");
    std::size_t keep = 0;
    for (std::size_t n = 1; n <= text.size(); ++n) {
        // The result must stay below width: at one unit a byte, width 10 and offset 0 keep 6
        // bytes, 9 units with the dots.
        if (measure(text.substr(0, n)) + dots + offset >= width) break;
        keep = n;
    }
    // No half of a double-byte character before the dots.
    std::size_t pos = 0, whole = 0;
    while (pos < keep) {
        const std::size_t next =
            plat::is_lead_byte(static_cast<unsigned char>(text[pos]), plat::kCp932) ? pos + 2
                                                                                    : pos + 1;
        if (next > keep) break;
        pos = whole = next;
    }
    return std::string(text.substr(0, whole)) + "...";
}

}  // namespace editor
