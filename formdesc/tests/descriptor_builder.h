// A builder of whole stored descriptors for the tests: a header with its
// fields, sections placed in slot order with the padding of their slots,
// the filler to a 256-byte boundary, and the offsets, counts and total
// length written into the header, all big-endian as stored.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "formfile.h"

using Bytes = std::vector<unsigned char>;

// Gathers header bytes and section contents, then lays them out in two passes: build_layout
// computes where each slot starts, and build emits the bytes and patches offsets, counts and
// lengths into a copy of the header. Both passes take their padding from pad_kind, aligned and
// pad, and must stay in step, or the stored offsets no longer match the bytes. Call order of the
// setters for different fields and slots does not matter.
class DescriptorBuilder {
  public:
    DescriptorBuilder(std::uint8_t generation, std::uint8_t kind, std::uint8_t level_byte,
                      bool alternative = false)
        : header_(formdesc::header_size(generation, kind), 0),
          table_(alternative ? &formdesc::kAlternativeLayout : &formdesc::kNormalLayout) {
        header_[9] = generation;
        header_[13] = kind;
        header_[32] = level_byte;
        if (alternative) header_[33] = 0x40;
    }
    // The position is not range-checked, and offsets, counts and lengths set here are overwritten
    // by build where it writes its own.
    DescriptorBuilder& set8(std::size_t pos, std::uint8_t v) {
        header_[pos] = v;
        return *this;
    }
    DescriptorBuilder& set16(std::size_t pos, std::uint16_t v) {
        formdesc::put16(header_.data() + pos, v, true);
        return *this;
    }
    // The stored content of a slot, without its padding.
    DescriptorBuilder& section(int slot, const Bytes& content) {
        // A second call for the same slot replaces the first content; an empty content still
        // counts as present and gets an offset.
        sections_[slot] = content;
        return *this;
    }
    // Start offset of a slot in the built descriptor.
    std::uint32_t offset(int slot) const {
        // Recomputed on each call, so sections added since are included; a slot without an offset
        // throws std::out_of_range.
        build_layout();
        return offsets_.at(slot);
    }
    Bytes build() const {
        build_layout();
        Bytes out = header_;
        const int x = table_ == &formdesc::kAlternativeLayout ? 1 : 0;
        for (int slot = 1; slot < 44; ++slot) {
            const auto& row = table_->rows[slot];
            // These two slots hold filler only, and the alternative layout moves the first of them
            // from 35 to 36.
            if (slot == 35 + x || slot == 43) {
                while (out.size() % 256) out.push_back(0xFF);
                continue;
            }
            auto it = sections_.find(slot);
            if (it == sections_.end()) continue;
            out.insert(out.end(), it->second.begin(), it->second.end());
            pad(out, pad_kind(slot));
            // Taken before the alignment bytes: 5 bytes of content padded to 7 are stored as 7,
            // even if an eighth byte follows.
            const std::uint32_t size = static_cast<std::uint32_t>(out.size()) - offsets_.at(slot);
            if (aligned(slot))
                while (out.size() % 4) out.push_back(0xFF);
            formdesc::put32(out.data() + row.offset_pos, offsets_.at(slot), true);
            if (row.count_pos == 0 || row.count_pos + 2u > header_.size() || slot == 2 ||
                slot == 37 + x)
                continue;
            // Slot 1 counts entries of 6 bytes in a single byte; the division drops a padding
            // shorter than one entry.
            if (slot == 1)
                out[row.count_pos] = static_cast<unsigned char>(size / 6);
            else if (slot == 36 + x && header_.size() > 256)
                out[row.count_pos] = static_cast<unsigned char>(size / 10);
            else
                formdesc::put16(out.data() + row.count_pos,
                                static_cast<std::uint16_t>(slot == 5 ? size / 2 : size), true);
        }
        formdesc::put32(out.data() + 16, static_cast<std::uint32_t>(out.size()), true);
        // Must follow the loop, which may still write an offset into the four bytes copied here.
        std::copy(out.begin() + 0xB0, out.begin() + 0xB4, out.begin() + 0xAC);
        std::uint32_t pools = 0;
        for (int slot : {9, 10, 11})
            if (sections_.count(slot)) pools += padded(slot);
        formdesc::put16(out.data() + 0xE6, static_cast<std::uint16_t>(pools), true);
        return out;
    }

  private:
    bool newer() const { return header_[9] != 0; }
    // Converted text slots of the newer generations pad by two bytes.
    int pad_kind(int slot) const {
        // In the newer generations these slots take kind 1 whatever the table says; otherwise the
        // high byte of desc_pad decides.
        const bool self_pad = slot == 15 || slot == 19 || slot == 21 || slot == 30 || slot == 31;
        return newer() && self_pad ? 1 : table_->rows[slot].desc_pad >> 8;
    }
    // In the newer generations a slot followed by one of the slots 15, 19,
    // 21, 25 or 26 ends on a multiple of four.
    bool aligned(int slot) const {
        if (!newer()) return false;
        // Looks at the next slot actually stored: 14 followed by 19 is aligned, but adding slot 16
        // between them ends that.
        auto next = sections_.upper_bound(slot);
        const int x = table_ == &formdesc::kAlternativeLayout ? 1 : 0;
        int following = next == sections_.end() ? 43 : next->first;
        if (35 + x > slot && 35 + x < following) following = 35 + x;
        return following == 15 || following == 19 || following == 21 || following == 25 ||
               following == 26;
    }
    static void pad(Bytes& out, int kind) {
        std::size_t n = 0;
        if (kind == 1) n = 2;
        // Adds 4 to 7 bytes and ends on a multiple of four: length 13 gets 7 and becomes 20,
        // length 12 gets 4.
        if (kind == 2) n = 8 - (out.size() & 3), n = n == 8 ? 4 : n;
        if (kind == 3) n = (256 - (out.size() & 0xFF)) & 0xFF;
        out.insert(out.end(), n, 0xFF);
    }
    std::uint32_t padded(int slot) const {
        // The probe starts with as many bytes as precede the slot, because padding depends on the
        // absolute position, not the section's own length. Needs offsets_ filled by build_layout.
        Bytes probe(offsets_.at(slot), 0);
        probe.insert(probe.end(), sections_.at(slot).begin(), sections_.at(slot).end());
        pad(probe, pad_kind(slot));
        if (aligned(slot))
            while (probe.size() % 4) probe.push_back(0);
        return static_cast<std::uint32_t>(probe.size()) - offsets_.at(slot);
    }
    void build_layout() const {
        offsets_.clear();
        std::size_t pos = header_.size();
        const int x = table_ == &formdesc::kAlternativeLayout ? 1 : 0;
        for (int slot = 1; slot < 44; ++slot) {
            if (slot == 35 + x || slot == 43) {
                // Rounds up to 256, so 300 becomes 512 while 256 stays.
                pos = (pos + 255) / 256 * 256;
                continue;
            }
            auto it = sections_.find(slot);
            if (it == sections_.end()) continue;
            offsets_[slot] = static_cast<std::uint32_t>(pos);
            Bytes probe(pos, 0);
            probe.insert(probe.end(), it->second.begin(), it->second.end());
            pad(probe, pad_kind(slot));
            if (aligned(slot))
                while (probe.size() % 4) probe.push_back(0);
            pos = probe.size();
        }
    }

    Bytes header_;
    const SectionLayoutTable* table_;
    std::map<int, Bytes> sections_;
    // Derived from the header and sections, hence mutable; the setters do not refresh it, only
    // build_layout does.
    mutable std::map<int, std::uint32_t> offsets_;
};
