// The stored layout of a form descriptor: section layout tables, header
// shape, header check and the section sizes that follow from the header.
#include "formfile.h"

namespace formdesc {

namespace {

// Turns the numbers of a stored header into the shape of the whole descriptor. Two constant
// tables, the second derived from the first, give each slot the header positions of its offset and
// count fields, with 0 for none; which table is in use also decides where the overflow slot lies.
// A reader finds the header length with header_size, runs check_header, then calls
// compute_section_sizes, which takes section sizes from the distances between successive offsets.
// The get and put helpers move header numbers in either byte order.
constexpr SectionLayoutRow row(std::uint16_t offset, std::uint16_t count, std::uint16_t desc,
                               std::uint16_t pad, std::uint16_t kind, std::uint16_t mask) {
    // The low byte of the third field holds desc and the high byte pad: desc 31 with pad 2 gives
    // 0x021F.
    return SectionLayoutRow{offset, count, static_cast<std::uint16_t>(desc | (pad << 8)), kind,
                            mask, 0};
}

constexpr SectionLayoutTable normal_layout() {
    return SectionLayoutTable{{
        row(0, 0, 1, 0, 2, 0x3800),       row(140, 136, 4, 0, 1, 0x2000),
        row(324, 262, 0, 0, 0, 0),        row(348, 376, 5, 0, 3, 0x1000),
        row(352, 378, 7, 0, 1, 0x1000),   row(328, 260, 8, 0, 1, 0x1000),
        row(160, 224, 9, 0, 13, 0x3000),  row(164, 226, 10, 1, 1, 0x3000),
        row(168, 228, 11, 1, 1, 0x3000),  row(176, 232, 12, 1, 1, 0x1000),
        row(180, 234, 13, 1, 2, 0x3000),  row(184, 236, 20, 1, 5, 0xF000),
        row(188, 238, 22, 1, 3, 0x1000),  row(192, 240, 25, 1, 2, 0x1000),
        row(332, 368, 27, 1, 1, 0x1000),  row(336, 370, 0, 2, 6, 0xF600),
        row(300, 356, 28, 1, 1, 0x1000),  row(304, 358, 29, 1, 1, 0x2000),
        row(272, 380, 30, 1, 1, 0x1000),  row(276, 382, 0, 2, 7, 0x6400),
        row(212, 250, 31, 2, 4, 0x3000),  row(148, 0, 38, 2, 8, 0xE000),
        row(196, 242, 39, 1, 3, 0x2000),  row(216, 252, 41, 1, 3, 0x3000),
        row(220, 254, 43, 1, 3, 0x1000),  row(340, 372, 0, 0, 9, 0x6C00),
        row(344, 374, 0, 0, 9, 0x6C00),   row(308, 360, 45, 1, 1, 0x1000),
        row(200, 244, 48, 1, 2, 0x1000),  row(320, 318, 52, 1, 1, 0x1000),
        row(268, 362, 53, 1, 11, 0x9400), row(128, 132, 54, 0, 12, 0x9400),
        row(64, 0, 0, 0, 0, 0),           row(512, 768, 81, 0, 1, 0x1000),
        row(516, 770, 82, 0, 14, 0x9000), row(0, 0, 0, 3, 10, 0xFFFF),
        row(280, 264, 55, 1, 1, 0x3000),  row(284, 260, 56, 1, 1, 0),
        row(204, 246, 57, 2, 4, 0x7000),  row(288, 312, 63, 1, 4, 0x7000),
        row(208, 248, 74, 1, 1, 0x3000),  row(292, 314, 75, 1, 3, 0x1000),
        row(296, 316, 78, 1, 3, 0x1000),  row(0, 0, 0, 3, 10, 0xFFFF),
    }};
}

// The alternative order: the section of offset field 208 follows slot 34,
// then the overflow slot, then the slots 35 to 39 of the normal order; the
// text sections 30 to 32 pad to four bytes.
constexpr SectionLayoutTable alternative_layout() {
    SectionLayoutTable normal = normal_layout();
    SectionLayoutTable alt = normal;
    alt.rows[35] = normal.rows[40];
    // Copies from normal, not from alt: an ascending copy within one table would spread row 35
    // over the rows after it. Row 36 receives the old row 35, the one with no offset field, which
    // is why overflow_slot answers 36 here.
    for (int slot = 36; slot <= 40; ++slot) alt.rows[slot] = normal.rows[slot - 1];
    for (int slot = 30; slot <= 32; ++slot)
        alt.rows[slot].desc_pad = static_cast<std::uint16_t>((alt.rows[slot].desc_pad & 0xFF) | 0x200);
    return alt;
}

}  // namespace

const SectionLayoutTable kNormalLayout = normal_layout();
const SectionLayoutTable kAlternativeLayout = alternative_layout();

// Compares addresses, not contents, so a copy of the alternative table would be taken for the
// normal one. Pass the address of one of the two constants.
int overflow_slot(const SectionLayoutTable* table) {
    return table == &kAlternativeLayout ? 36 : 35;
}

bool is_print_form(std::uint8_t kind) { return kind == 14 || kind >= 0x80; }

std::uint32_t header_size(std::uint8_t generation, std::uint8_t kind) {
    // The print test comes first, though kind 14 and the kinds from 0x80 up would also miss the
    // next test and end at 384. Generations other than 0 have 384 whatever their kind.
    if (generation == 0 && is_print_form(kind)) return 1024;
    if (generation == 0 && kind < 8) return 256;
    return 384;
}

std::uint32_t get32(const unsigned char* p, bool big_endian) {
    if (big_endian)
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
               (std::uint32_t{p[2]} << 8) | p[3];
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[1]} << 8) | p[0];
}

std::uint16_t get16(const unsigned char* p, bool big_endian) {
    return static_cast<std::uint16_t>(big_endian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
}

void put32(unsigned char* p, std::uint32_t v, bool big_endian) {
    // Byte i is the i-th from the low end, so big-endian order stores it at 3 - i: 0x180 becomes
    // 00 00 01 80, or 80 01 00 00 in the other order.
    for (int i = 0; i < 4; ++i) {
        unsigned char b = static_cast<unsigned char>(v >> (8 * i));
        p[big_endian ? 3 - i : i] = b;
    }
}

void put16(unsigned char* p, std::uint16_t v, bool big_endian) {
    p[big_endian ? 1 : 0] = static_cast<unsigned char>(v);
    p[big_endian ? 0 : 1] = static_cast<unsigned char>(v >> 8);
}

std::int32_t check_header(const unsigned char* h, FormRequest* request) {
    const std::uint8_t generation = h[9];
    const std::uint8_t kind = h[13];
    // The total is read big-endian here whatever byte order the request names, because this is the
    // header as stored, before conversion.
    const std::uint32_t total = get32(h + 16, true);
    const std::uint8_t level_byte = h[32];
    const std::uint8_t level = level_byte & 0x0F;
    const bool print = is_print_form(kind);

    if (generation != 0 && generation != 16 && generation != 17) return -254;

    // The limits follow header_size, but the last one is strict: a 384-byte header with nothing
    // after it is refused, while a bare header of 256 or 1024 bytes passes.
    bool long_enough;
    if (generation == 0 && kind >= 1 && kind <= 7)
        long_enough = total >= 256;
    else if (generation == 0 && print)
        long_enough = total >= 1024;
    else
        long_enough = total > 384;
    if (!long_enough) return -254;

    if (total > 0x40000) return -253;

    bool kind_ok;
    if (generation == 0)
        kind_ok = kind >= 0x80 ? (kind & 0x7F) == 1 : kind >= 1 && kind <= 15;
    else
        kind_ok = kind >= 1 && kind <= 7;
    if (!kind_ok) return -252;

    // Byte 58 decides how strictly the level is tested. Values above 2 pass without a test here; a
    // level of 5 or more is then refused by build_parameters with -901.
    switch (h[58]) {
        case 0:
            if (level > 4) return -251;
            if (level < 3 && (level_byte & 0x80)) return -251;
            if (kind >= 0x80 && level != 4) return -251;
            break;
        case 1:
        case 2:
            if (level != 4) return -251;
            break;
        default:
            break;
    }

    if (print && (h[28] & 0x54)) return -254;

    // The request is filled only after the checks have passed, so a refused header leaves it as it
    // was.
    if (request) {
        // Generations 16 and 17 keep the code byte at 266, beyond the first 256 bytes, so their
        // longer header must be in memory before the call when a request is given.
        request->code_byte = generation == 0 ? h[158] : h[266];
        request->generation = generation;
        request->medium_kind = kind;
        request->level = level;
        // Example: level byte 0x84 gives level 4 and code type 3, 0x04 gives level 4 and code type
        // 2, and 0x02 gives level 2 and code type 1.
        request->code_type = level < 3 ? 1 : (level_byte & 0x80) ? 3 : 2;
        request->total_length = total;
    }
    return 0;
}

std::int32_t compute_section_sizes(const unsigned char* header, std::uint32_t header_bytes,
                                   std::uint32_t total_length, bool big_endian,
                                   const SectionLayoutTable* table, SectionEntry* sizes,
                                   std::int32_t too_big) {
    constexpr std::uint32_t kMaxSection = 65534;
    const int overflow = overflow_slot(table);
    std::uint32_t last = 0;
    int began = 0;
    bool overflow_reached = false;
    bool overflow_used = false;
    sizes[overflow].size = 0;

    // Gives the excess of an oversized section to the overflow slot; a
    // descriptor with no slot left to take it is refused, never cut.
    auto spill = [&](std::uint32_t excess) {
        // Fails until the loop has come to the overflow slot, when that slot is already taken, or
        // when the excess is above 65534 and would not fit its size field.
        if (!overflow_reached || overflow_used || excess >= kMaxSection + 1) return false;
        sizes[overflow].size = static_cast<std::uint16_t>(excess);
        overflow_used = true;
        return true;
    };

    for (int slot = 0; slot < kFormSlots; ++slot) {
        if (slot == overflow) overflow_reached = true;
        const std::uint16_t pos = table->rows[slot].offset_pos;
        // A skipped slot keeps the size it had, so the caller must clear the entries beforehand.
        // The overflow slot has no offset field and is skipped here too; its size comes from spill
        // alone.
        if (pos == 0 || pos + 4u > header_bytes) continue;
        const std::uint32_t start = get32(header + pos, big_endian);
        if (start == 0) {
            sizes[slot].size = 0;
            continue;
        }
        // No section came before this one, yet it starts well behind a 384-byte header: the gap
        // belongs to the overflow slot. A start of 900 gives the header 384 and the overflow slot
        // 516.
        if (last == 0 && slot >= 36 && start >= 512) {
            sizes[began].size = 384;
            if (!spill(start - 384)) return too_big;
        } else {
            // A start below the last one wraps to a huge size and is refused.
            const std::uint32_t size = start - last;
            if (size > kMaxSection) {
                // Example: a distance of 70000 leaves 65534 in the slot and sends 4466 to the
                // overflow slot.
                sizes[began].size = kMaxSection;
                if (!spill(size - kMaxSection)) return too_big;
            } else {
                sizes[began].size = static_cast<std::uint16_t>(size);
            }
        }
        // A size is known only when the next start is found, so began names the slot still waiting
        // for one. With starts 384 and 1000, slot 0 gets 384 and the first section 616.
        last = start;
        began = slot;
    }
    // The last section runs to the end of the descriptor. It has no way to spill, so more than
    // 65534 bytes, or a total below the last start, is refused.
    const std::uint32_t rest = total_length - last;
    if (total_length < last || rest > kMaxSection) return too_big;
    sizes[began].size = static_cast<std::uint16_t>(rest);
    return 0;
}

}  // namespace formdesc
