// The lookup of the XML library's message texts, shared by the message
// libraries of every language. A library links the lookup (which exports
// XmlMessageText) and defines kTexts, its table of texts by number.
#pragma once

#include <cstddef>
#include <span>

namespace xmlmsg {

struct Entry {
    unsigned id;
    const char* text;  // UTF-8
};

// The texts of the linking library, in ascending order of number.
extern const std::span<const Entry> kTexts;

// True when the numbers of a table ascend (for a static_assert beside it).
template <std::size_t N>
constexpr bool Ascending(const Entry (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (table[i - 1].id >= table[i].id) return false;
    }
    return true;
}

}  // namespace xmlmsg
