// Fixed-size little-endian records of the test-data library's binary files,
// held as raw bytes with accessors by offset, so that every field whose
// meaning this library does not use travels through a read/write unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace testfill {

template <std::size_t N>
struct Record {
    std::array<unsigned char, N> bytes{};

    static constexpr std::size_t kSize = N;

    std::int32_t i32(std::size_t offset) const {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[offset + i];
        return static_cast<std::int32_t>(v);
    }
    void set_i32(std::size_t offset, std::int32_t value) {
        auto v = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    // The NUL-terminated text of a field of size bytes.
    std::string text(std::size_t offset, std::size_t size) const {
        const char* p = reinterpret_cast<const char*>(bytes.data() + offset);
        return std::string(p, strnlen(p, size));
    }
    // Stores text cut to size - 1 bytes and pads the field with NULs.
    void set_text(std::size_t offset, std::size_t size, std::string_view value) {
        std::size_t n = plat::fit_length(value, size - 1);
        std::memset(bytes.data() + offset, 0, size);
        std::memcpy(bytes.data() + offset, value.data(), n);
    }
    void clear() { bytes.fill(0); }
    char* data() { return reinterpret_cast<char*>(bytes.data()); }
    const char* data() const { return reinterpret_cast<const char*>(bytes.data()); }
};

}  // namespace testfill
