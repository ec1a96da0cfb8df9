// Environment variables and "%NAME%" expansion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The value of a variable; nullopt when it is not set.
std::optional<std::string> get_env(std::string_view name);

// Sets (value) or removes (nullopt) a variable. 0, or 87 for an empty name or
// one containing '='.
std::uint32_t set_env(std::string_view name, std::optional<std::string_view> value);

// Replaces every "%NAME%" whose NAME is set by its value. Text that is no
// reference stays as written: an undefined "%NAME%" (scanning resumes after
// its closing '%'), "%%" (an empty name), and a '%' without a closing one.
std::string expand_environment(std::string_view text);

// Buffer form: the expansion and its NUL go to buffer when they fit in size
// bytes; the result is always the size needed (length + 1), so a result above
// size means nothing was stored.
std::uint32_t expand_environment(const char* text, char* buffer, std::uint32_t size);

}  // namespace plat
