/*
 * Shows numbered messages, checks and proposes format strings, and shortens text to fit a column.
 * The functions keep no state and do not call each other. A negative result from the format check
 * is a message code that ShowCodeMessage can display, and the patterns DefaultFormatFor proposes
 * use type letters that the check accepts.
 */
#include "testfill/helpers.h"

#include <algorithm>

#include "platform/message.h"
#include "platform/message_kind.h"
#include "testfill/messages.h"

namespace testfill {

// ShowCodeMessage hands the style on as a plain int, so both sets of values must stay equal; a
// difference stops the build.
static_assert(static_cast<int>(kInformation) == plat::kKindInformation &&
              static_cast<int>(kPlain) == plat::kKindPlain &&
              static_cast<int>(kWarning) == plat::kKindWarning &&
              static_cast<int>(kError) == plat::kKindError &&
              static_cast<int>(kQuestion) == plat::kKindQuestion);

int ShowCodeMessage(QWidget* owner, int system_kind, int code, int style, const std::string& detail,
                    std::int64_t value) {
    std::string text;
    MessageText(code, system_kind, text);
    // The detail is added after the number is filled in, so a percent sign inside it is never
    // taken for the placeholder. A value of 0 skips the filling.
    if (value != 0) text = FillNumber(text, value);
    text += detail;
    const int answer = plat::message_box_of_kind(owner, text, "Data Generation", style);
    return style == kQuestion && answer == 6 ? 6 : 0;
}

// Returns 0 or a negative message code. The counts are written before the width check, so they can
// be set even when -7 or -52 comes back.
int CheckFormatSyntax(const std::string& format, int* variable_parts, int* fixed_parts) {
    std::string f;
    // Spaces are dropped inside quotes too, and so do not count towards a length.
    for (char c : format)
        if (c != ' ') f += c;
    if (f.empty() || (f[0] != '%' && f[0] != '\'')) return -35;
    int variable = 0, fixed = 0;
    bool quoted = false;
    std::string fixed_text, variable_text;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\'') {
            if (quoted) {
                ++fixed;
                // A closing quote may be followed by the end, a "%" or another quote: 'AB'%3S
                // passes, 'AB'3S does not.
                if (i + 1 < f.size() && f[i + 1] != '%' && f[i + 1] != '\'') return -35;
            }
            quoted = !quoted;
            continue;
        }
        if (c == '%') ++variable;
        (quoted ? fixed_text : variable_text) += c;
    }
    if (quoted || (variable == 0 && fixed == 0)) return -35;
    if (fixed > 3) return -11;
    if (fixed_text.size() > 128) return -52;
    if (variable_parts) *variable_parts = variable;
    if (fixed_parts) *fixed_parts = fixed;
    if (variable_text.empty()) return 0;

    std::string first = variable_text.substr(variable_text[0] == '%' ? 1 : 0);
    // "%3S'AB'%2U" leaves "%3S%2U" outside the quotes, and this cuts it down to "3S".
    first = first.substr(0, first.find('%'));
    std::string number;
    auto ends = [&](const char* tail) {
        const std::string t(tail);
        if (first.size() < t.size() || first.compare(first.size() - t.size(), t.size(), t) != 0) return false;
        number = first.substr(0, first.size() - t.size());
        return true;
    };
    long width = 0;
    auto parse = [&](bool dotted) -> int {
        if (number.empty()) {
            width = 1;
            return 0;
        }
        const std::size_t dot = number.find('.');
        if (dot != std::string::npos && !dotted) return -7;
        if (dot != std::string::npos && (dot + 1 == number.size() || number.find('.', dot + 1) != std::string::npos))
            return -52;
        long sum = 0, part = 0;
        for (char c : number) {
            if (c == '.') {
                sum += part;
                part = 0;
            } else if (c >= '0' && c <= '9') {
                // Capped so that a long run of digits cannot overflow; 100000 is still far above
                // the limit of 128.
                part = std::min(part * 10 + (c - '0'), 100000L);
            } else {
                return -7;
            }
        }
        // "5.2" counts as a width of 7.
        width = sum + part;
        return 0;
    };
    int rc;
    // The longer endings come first: "4YMD" also ends in D, and the remaining "4YM" would then
    // fail as a number.
    if (ends("YMD") || ends("YMA") || ends("TS")) rc = parse(false);
    else if (ends("S") || ends("s") || ends("N") || ends("D") || ends("U")) rc = parse(true);
    else if (ends("T")) rc = parse(false);
    else return -7;
    if (rc) return rc;
    if (width >= 129 || static_cast<long>(fixed_text.size()) + width > 128) return -52;
    return 0;
}

std::string DefaultFormatFor(int attribute, int length, int digits, int decimals, bool is_signed) {
    const int count = digits != 0 ? digits : length;
    const std::string sign = is_signed ? "D" : "U";
    auto numeric = [&] {
        if (decimals > 0) {
            // The decimals keep their places and the integer part gives way: 20 digits with 4
            // decimals become "%14.4D" when signed.
            const int d = std::min(decimals, 18);
            int i = std::min(digits - decimals, 18);
            if (i + d > 18) i = 18 - d;
            return "%" + std::to_string(i) + "." + std::to_string(d) + sign;
        }
        return "%" + std::to_string(std::min(digits, 18)) + sign;
    };
    switch (attribute) {
        case 1: case 2: case 3: case 6: case 7: return "%" + std::to_string(std::min(count, 5)) + "S";
        case 4: case 5: case 13: case 14: case 15: case 16: case 17: case 18: return numeric();
        case 11: case 12: return "%" + std::to_string(std::min(count, 64)) + "N";
        case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 29: case 30:
            return digits != 0 ? numeric() : "%" + std::to_string(length) + "S";
        case 28: return "%4YMD";
        case 31: return "%T";
        case 32: return "%TS";
        default: return {};
    }
}

// Cuts byte by byte from the end until text, dots and margin fit. If no part of the text fits, the
// dots alone come back.
std::string ShortenCellText(const std::string& text, int column_width, bool first_column,
                              const std::function<int(const std::string&)>& text_width) {
    if (column_width <= 3 * text_width("M")) return {};
    const int margin = first_column ? 4 : 12;
    if (text_width(text) + margin <= column_width) return text;
    std::string keep = text;
    while (!keep.empty() && text_width(keep + "...") + margin > column_width) keep.pop_back();
    if (!keep.empty()) {
        // Drop a lead byte left without its trail byte.
        std::size_t i = 0;
        bool half = false;
        // Walks from the start because a trail byte can have the value of a lead byte, so the last
        // byte alone does not tell.
        while (i < keep.size()) {
            const auto b = static_cast<unsigned char>(keep[i]);
            const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            half = lead && i + 1 == keep.size();
            i += lead ? 2 : 1;
        }
        if (half) keep.pop_back();
    }
    return keep + "...";
}

}  // namespace testfill
