// Formatting and showing the programs' numbered texts.
#include "hvcommon/restext.h"

#include <cstdint>
#include <vector>

#include "hvcommon/message.h"

namespace hvcommon {

// Replaces %1 to %9 in a single pass, so a marker inside an inserted value is not expanded again.
// With one argument, "%1 of %2" keeps its "%2" as it stands.
std::string FormatNumberedText(std::string_view text,
                               std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The copy supplies the closing null, which a string_view need not have.
int ShowProgramText(void* owner, std::string_view text, unsigned style) {
    return HVShowMessageText(owner, std::string(text).c_str(), static_cast<int32_t>(style));
}

}  // namespace hvcommon
