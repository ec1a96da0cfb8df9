// The header of an indexed file and its key component descriptions, as the
// file manager reads them: the one reader of these bytes for the file manager
// and for callers that learn a file's lengths and keys before they open it.
// The whole format is described at the top of src/indexed.cpp.
//
// Header only (the record-access library loads the file manager by name and
// does not link it). Numbers are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rfm::indexed {

// The bytes at the start of block 0 that ReadHeader takes.
inline constexpr std::uint32_t kHeaderSize = 256;
// The bytes of one key component description.
inline constexpr std::uint32_t kComponentSize = 36;
// The layout this file manager reads and writes.
inline constexpr std::uint32_t kLayoutVersion = 2;

struct Header {
    std::uint32_t minLength = 0, maxLength = 0;
    std::uint32_t componentCount = 0;
    std::uint32_t blockSize = 0;  // 65,536 for the field's 0
    std::uint32_t firstData = 0, blockCount = 0, freeHead = 0, heapBlock = 0;
    std::uint64_t records = 0, dupCounter = 0;
    std::uint32_t freeSlotBlock = 0;
    std::uint16_t freeSlotOffset = 0;
};

struct Component {
    std::uint16_t position = 0, length = 0;
    std::uint8_t flags = 0;  // bit 0 duplicates, bit 1 continues, bits 2-3 kept as given
    std::uint32_t root = 0;  // the key's tree, in the key's first component
};

enum class HeaderCheck {
    kIndexed,      // an indexed file of kLayoutVersion
    kNotIndexed,   // too short, or without the indexed file's mark
    kOtherLayout,  // an indexed file of another layout version
};

namespace detail {
inline std::uint32_t be(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}
inline std::uint64_t be64(const std::uint8_t* p) {
    return (std::uint64_t{be(p, 4)} << 32) | be(p + 4, 4);
}
}  // namespace detail

// Reads the header from the first `length` bytes of a file (at least
// kHeaderSize of them for an indexed file). *out is filled only for kIndexed.
inline HeaderCheck ReadHeader(const std::uint8_t* h, std::size_t length, Header* out) {
    if (length < kHeaderSize || h[33] != 1 || std::memcmp(h + 38, "RMKF", 4) != 0)
        return HeaderCheck::kNotIndexed;
    if (detail::be(h + 64, 4) != kLayoutVersion) return HeaderCheck::kOtherLayout;
    Header r;
    r.minLength = detail::be(h + 48, 2);
    r.maxLength = detail::be(h + 50, 2);
    r.componentCount = h[57];
    r.blockSize = detail::be(h + 58, 2);
    if (r.blockSize == 0) r.blockSize = 65536;
    r.firstData = detail::be(h + 60, 4);
    r.blockCount = detail::be(h + 68, 4);
    r.freeHead = detail::be(h + 72, 4);
    r.heapBlock = detail::be(h + 76, 4);
    r.records = detail::be64(h + 80);
    r.dupCounter = detail::be64(h + 88);
    r.freeSlotBlock = detail::be(h + 96, 4);
    r.freeSlotOffset = static_cast<std::uint16_t>(detail::be(h + 100, 2));
    *out = r;
    return HeaderCheck::kIndexed;
}

// Where component description `index` starts in the file: from offset 256
// on, one that would cross a block boundary at offset 6 of the next block.
// blockSize must be more than kComponentSize + 6.
inline std::uint64_t ComponentOffset(std::uint32_t index, std::uint32_t blockSize) {
    std::uint64_t at = kHeaderSize;
    for (std::uint32_t i = 0;; ++i) {
        if (at % blockSize + kComponentSize > blockSize) at = (at / blockSize + 1) * blockSize + 6;
        if (i == index) return at;
        at += kComponentSize;
    }
}

// A component description from its kComponentSize bytes.
inline Component ReadComponent(const std::uint8_t* c) {
    Component r;
    r.position = static_cast<std::uint16_t>(detail::be(c, 2));
    r.length = static_cast<std::uint16_t>(detail::be(c + 2, 2));
    r.flags = c[4];
    r.root = detail::be(c + 8, 4);
    return r;
}

}  // namespace rfm::indexed
