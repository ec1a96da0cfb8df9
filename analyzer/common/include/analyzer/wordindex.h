// Word tables known when the program is compiled (the keywords of the
// passes): open addressing with linear probing over a power-of-2 number of
// slots, built by constexpr code, looked up without a copy of the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ana {

// The slot where the search for `word` starts, among `slots` (a power of 2).
constexpr uint32_t WordSlot(std::string_view word, size_t slots) {
    uint32_t h = 0;
    for (char c : word) h = h * 31u + static_cast<unsigned char>(c);
    // Mixed, so that the low bits spread the words over the slots.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & static_cast<uint32_t>(slots - 1);
}

// Per slot 1 + the index of a word, 0 when empty. `wordAt(i)` gives word i
// of `count`; of equal words the first is kept. The table must stay at most
// half full.
template <size_t Slots, typename WordAt>
constexpr std::array<int16_t, Slots> MakeWordSlots(size_t count, WordAt wordAt) {
    static_assert((Slots & (Slots - 1)) == 0, "the number of slots is a power of 2");
    std::array<int16_t, Slots> slots{};
    for (size_t i = 0; i < count; ++i) {
        const std::string_view word = wordAt(i);
        uint32_t s = WordSlot(word, Slots);
        bool known = false;
        for (; slots[s] != 0; s = (s + 1) & (Slots - 1))
            known = known || word == std::string_view(wordAt(static_cast<size_t>(slots[s] - 1)));
        if (!known) slots[s] = static_cast<int16_t>(i + 1);
    }
    return slots;
}

// The index of `word` in the table, -1 when it is not there.
template <typename WordAt>
int32_t FindWordSlot(const int16_t* slots, size_t slotCount, std::string_view word, WordAt wordAt) {
    const size_t n = word.size();
    for (uint32_t s = WordSlot(word, slotCount);; s = (s + 1) & (slotCount - 1)) {
        if (slots[s] == 0) return -1;
        // Compared in place: the words are short and most probes differ at
        // once.
        const char* candidate = wordAt(static_cast<size_t>(slots[s] - 1));
        size_t k = 0;
        while (k < n && candidate[k] == word[k]) ++k;
        if (k == n && candidate[k] == '\0') return slots[s] - 1;
    }
}

}  // namespace ana
