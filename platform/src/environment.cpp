// Environment variables and "%NAME%" expansion.
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {
namespace {
// setenv/getenv are not safe against each other; the suite's own calls at
// least do not race among themselves.
std::mutex g_mutex;
}  // namespace

std::optional<std::string> get_env(std::string_view name) {
    std::lock_guard guard(g_mutex);
    // The view may lack a terminating NUL, so getenv gets a temporary string.
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    // Copied while the lock is held, since a later setenv or unsetenv may invalidate the pointer.
    return std::string(v);
}

std::uint32_t set_env(std::string_view name, std::optional<std::string_view> value) {
    // An embedded NUL would cut the name short at c_str() and change a different variable.
    if (name.empty() || name.find('=') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return 87;
    std::lock_guard guard(g_mutex);
    std::string n(name);
    // nullopt removes the variable, while an empty value keeps it set to "".
    int rc = value ? ::setenv(n.c_str(), std::string(*value).c_str(), 1) : ::unsetenv(n.c_str());
    return rc == 0 ? 0 : 8;
}

std::string expand_environment(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('%', pos);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text, pos, open - pos);
        std::string_view name = text.substr(open + 1, close - open - 1);
        std::optional<std::string> value;
        if (!name.empty()) value = get_env(name);
        if (value) {
            // The value is not scanned again, so a "%" inside it stays literal.
            out += *value;
        } else {
            out.append(text, open, close - open + 1);
        }
        // A closing "%" never opens the next name: with A unset, "%A%B%" looks up only A and comes
        // out unchanged.
        pos = close + 1;
    }
    out.append(text, pos, std::string_view::npos);
    return out;
}

std::uint32_t expand_environment(const char* text, char* buffer, std::uint32_t size) {
    std::string out = expand_environment(std::string_view(text ? text : ""));
    std::uint32_t need = static_cast<std::uint32_t>(out.size() + 1);
    // A short buffer is left untouched; the result counts the NUL, so "abc" needs 4.
    if (buffer && need <= size) std::memcpy(buffer, out.c_str(), need);
    return need;
}

}  // namespace plat
