// A table from UTF-16 texts to values for the lookups a load makes at every start tag and
// text (names to their shared strings): open addressing, a cheap hash of the units and a
// memory compare, no allocation on a lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace RAVAZ {

template <class V>
class U16Table {
  public:
    // The value stored under the text, null when there is none.
    V* find(const char16_t* s, std::size_t n) noexcept {
        if (slots_.empty()) return nullptr;
        const std::uint32_t h = hash(s, n);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.hash == h && slot.key.size() == n &&
                std::memcmp(slot.key.data(), s, n * sizeof(char16_t)) == 0)
                return &slot.value;
        }
    }

    // Stores value under a text that is not in the table yet; returns the stored value.
    V& add(const char16_t* s, std::size_t n, V value) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::uint32_t h = hash(s, n);
        std::size_t i = h & mask();
        while (slots_[i].used) i = (i + 1) & mask();
        Slot& slot = slots_[i];
        slot.key.assign(s, n);
        slot.value = std::move(value);
        slot.hash = h;
        slot.used = true;
        ++count_;
        return slot.value;
    }

    std::size_t size() const noexcept { return count_; }

  private:
    struct Slot {
        std::u16string key;
        V value{};
        std::uint32_t hash = 0;
        bool used = false;
    };

    static std::uint32_t hash(const char16_t* s, std::size_t n) noexcept {
        std::uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < n; ++i) h = (h ^ s[i]) * 16777619u;
        return h ^ (h >> 15);
    }
    std::size_t mask() const noexcept { return slots_.size() - 1; }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        for (Slot& slot : old) {
            if (!slot.used) continue;
            std::size_t i = slot.hash & mask();
            while (slots_[i].used) i = (i + 1) & mask();
            slots_[i] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace RAVAZ
