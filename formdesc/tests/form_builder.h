// A small builder of stored form-descriptor headers for the tests: the
// fields the checks read, the section offsets and counts at the positions
// of a layout table, all big-endian as stored.
#pragma once

#include <cstdint>
#include <vector>

#include "formfile.h"

class HeaderBuilder {
  public:
    HeaderBuilder(std::uint8_t generation, std::uint8_t kind, std::uint32_t total)
        : bytes_(formdesc::header_size(generation, kind), 0) {
        bytes_[9] = generation;
        bytes_[13] = kind;
        bytes_[32] = 4;  // Shift_JIS text
        set32(16, total);
    }
    HeaderBuilder& level_byte(std::uint8_t v) { return set8(32, v); }
    HeaderBuilder& variant(std::uint8_t v) { return set8(58, v); }
    HeaderBuilder& flags(std::uint8_t v) { return set8(28, v); }
    HeaderBuilder& order(std::uint8_t v) { return set8(33, v); }
    HeaderBuilder& set8(std::size_t pos, std::uint8_t v) {
        bytes_[pos] = v;
        return *this;
    }
    HeaderBuilder& set32(std::size_t pos, std::uint32_t v) {
        formdesc::put32(bytes_.data() + pos, v, true);
        return *this;
    }
    // The start offset of a slot at its position in the given table.
    HeaderBuilder& section(int slot, std::uint32_t start,
                           const SectionLayoutTable& table = formdesc::kNormalLayout) {
        return set32(table.rows[slot].offset_pos, start);
    }
    std::vector<unsigned char>& bytes() { return bytes_; }
    const unsigned char* data() const { return bytes_.data(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }

  private:
    std::vector<unsigned char> bytes_;
};
