// Decoders of a loaded descriptor: a summary of the header, the items, the
// groups and their members, the attribute definitions, and the name texts.
//
// They read a descriptor that fcrmain loaded with link mode 1 and byte order
// 0: the header's offset fields hold the sections' addresses and every
// number is in the machine's order. Only the offset and count fields that lie
// within the header's own size are read (a 256-byte header has no fields for
// the later slots), each section is bounded by the size in its count field,
// and every reference is checked against the section it may point into
// before an address is formed from it: a reference that leads outside ends
// the walk (-1) or gives an empty result, never a read outside the section.
#include <algorithm>
#include <cstring>

#include "formdesc/decoders.h"
#include "formfile.h"

namespace formdesc {

namespace {

// Positions in the item record and its walk state.
enum ItemField {
    kItemRow = 8, kItemColumn = 10, kItemMeasure1 = 12, kItemMeasure2 = 14, kItemClass = 16,
    kItemAttrBytes = 17, kItemFlags = 19, kItemNumber = 20, kItemPresentationA = 24,
    kItemPresentationB = 28, kItemEditWord = 32, kItemEditBytes = 34, kItemModeWord = 36,
    kItemModeFlags = 38, kItemData = 40, kItemData7 = 44, kItemDefinition = 48,
    kWalkItem = 68, kWalkField = 70, kWalkDelivered = 72, kWalkFieldStarted = 74, kWalkEnd = 75,
};
// Positions in the group record.
enum GroupField {
    kGroupMembers = 6, kGroupKind = 10, kGroupExtra = 11, kGroupKind2 = 15, kGroupMember = 20,
    kGroupIndex = 28, kGroupMemberIndex = 30,
};
// Positions in the attribute record.
enum AttributeField {
    kAttrCode = 0, kAttrFlag = 1, kAttrKind = 2, kAttrSource = 3, kAttrName = 4,
    kAttrPassed = 8, kAttrList = 10, kAttrPos = 12,
};

std::uint16_t rd16(const unsigned char* p) { return get16(p, false); }
void wr16(unsigned char* p, std::uint16_t v) { put16(p, v, false); }

struct Section {
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
    // The n bytes at offset from the section's start, or null when they do
    // not lie within the section.
    const unsigned char* at(std::uint32_t offset, std::uint32_t n) const {
        if (!data || offset > size || n > size - offset) return nullptr;
        return data + offset;
    }
    bool contains(const unsigned char* p, std::uint32_t n) const {
        return data && p >= data && n <= size && static_cast<std::size_t>(p - data) <= size - n;
    }
};

std::uint32_t header_bytes(const unsigned char* h) {
    return header_size(h[9], h[13]);
}

// A loaded section by the positions of its offset and count fields; empty
// when either field lies beyond the header.
Section section(const unsigned char* h, std::uint16_t offset_pos, std::uint16_t count_pos) {
    Section s;
    const std::uint32_t hsize = header_bytes(h);
    if (offset_pos + 4u > hsize || count_pos + 2u > hsize) return s;
    s.data = reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(get32(h + offset_pos, false)));
    s.size = s.data ? rd16(h + count_pos) : 0;
    return s;
}

bool large(const unsigned char* h) { return (h[33] & 0x01) != 0; }

// Characters of a name text the caller's buffer takes (see decoders.h).
constexpr std::uint32_t kNameText = 16;

// Finds the name text of a kind (0 form, 1 item, 2 group, 3 attribute)
// for a name of n bytes (the first entry for kind 0).
void name_text(const unsigned char* h, int kind, const unsigned char* name, std::uint32_t n,
               char* out) {
    if (!out) return;
    out[0] = 0;
    const Section s = section(h, 204, 246);
    if (!s.data || s.size < 16) return;
    static const int kPair[] = {0, 2, 3, 1};  // kinds 0, 3, 1, 2 in this order
    const unsigned char* pair = s.data + 4 * kPair[kind];
    const std::uint32_t offset = rd16(pair);
    if (offset == 0 || rd16(pair + 2) == 0) return;
    const bool variable = h[158] == 192;
    std::uint32_t pos = offset;
    while (pos + 10 <= s.size && std::memcmp(s.data + pos, "\xFF\xFF\xFF\xFF", 4) != 0) {
        const unsigned char* entry = s.data + pos;
        const std::uint32_t length = variable ? entry[9] : 16;
        const std::uint32_t text_at = variable ? 10 : 8;
        if (pos + text_at + length > s.size) return;
        if (kind == 0 || (n && std::memcmp(entry, name, n) == 0)) {
            // The caller's buffer holds a name of kNameText characters: a
            // longer stored text is cut there, and its length byte says so.
            const std::uint32_t given = std::min(length, kNameText);
            std::uint32_t o = 0;
            if (variable) {
                out[o++] = static_cast<char>(given);
                out[o++] = static_cast<char>(entry[8]);
            }
            std::memcpy(out + o, entry + text_at, given);
            out[o + given] = 0;
            return;
        }
        pos += text_at + length;
    }
}

// The n bytes a reference counted from the descriptor's start leads to, when
// they lie within section s (the sections of a loaded descriptor follow its
// header in one work area); null otherwise.
const unsigned char* from_start(const unsigned char* h, const Section& s, std::uint32_t offset,
                                std::uint32_t n) {
    const auto base = reinterpret_cast<std::uintptr_t>(h);
    const auto start = reinterpret_cast<std::uintptr_t>(s.data);
    if (!s.data || start < base || start - base > offset) return nullptr;
    return s.at(offset - static_cast<std::uint32_t>(start - base), n);
}

// The attribute record of an item (slot 10), or null.
const unsigned char* item_attribute(const unsigned char* h, const unsigned char* item) {
    const Section s10 = section(h, 180, 234);
    const std::uint16_t ref = rd16(item);
    return large(h) ? s10.at(ref, 12) : from_start(h, s10, ref, 12);
}

// True when an attribute record holds byte n (its first byte is its length).
bool has_byte(const unsigned char* h, const unsigned char* a, std::uint32_t n) {
    return a[0] > n && section(h, 180, 234).contains(a, n + 1);
}

// The font code of a kind-7 data record for callers of level 3 and above.
std::uint16_t font_code(std::uint16_t n, std::uint8_t byte5) {
    std::uint16_t base = 8192;
    if (byte5 == 0) {
        switch (n >> 8) {
            case 0x30: base = 2304; break;
            case 0x40: base = 3072; break;
            case 0x60: base = 4608; break;
            case 0x80: base = 6144; break;
            case 0x90: base = 6912; break;
            case 0xA0: base = 7680; break;
            case 0xC0: base = 9216; break;
            default: base = 0; break;
        }
    } else if (byte5 == 16) {
        base = 4096;
    }
    return static_cast<std::uint16_t>(base | (n & 0xFF));
}

// Fills the item record from an item of the item list.
void fill_item(const unsigned char* h, int level, const unsigned char* entry,
               const unsigned char* item, unsigned char* rec) {
    std::memcpy(rec, entry, 6);
    std::memcpy(rec + kItemRow, item + 4, 4);
    std::memcpy(rec + kItemMeasure1, item + 8, 4);
    std::memcpy(rec + kItemNumber, item + 12, 2);
    const unsigned char* a = item_attribute(h, item);
    if (!a) return;
    const std::uint8_t cls = a[2] & 0xF0;
    const int kind = a[2] & 0x0F;
    rec[kItemClass] = kind == 14 ? 0x27 : a[2];
    std::uint8_t flags = 0;
    if (a[3] & 0x80) flags |= 0x01;
    if (a[3] & 0x40) flags |= 0x10;
    if (a[3] & 0x08) flags |= 0x08;
    if (level >= 2) {
        if (a[3] & 0x10) flags |= 0x80;
        if (a[3] & 0x01) flags |= 0x02;
        if (a[3] & 0x04) flags |= 0x40;
    }
    rec[kItemFlags] = flags;
    std::memcpy(rec + kItemPresentationA, a + 4, 3);
    std::memcpy(rec + kItemPresentationB, a + 8, 4);
    if ((cls == 0x10 || cls == 0x30) && has_byte(h, a, 15)) {
        rec[kItemPresentationA + 3] = a[12];
        std::memcpy(rec + kItemModeWord, a + 14, 2);
        rec[kItemModeFlags] = (a[15] & 0x33) ? 1 : 0;
    }
    if ((cls == 0x20 || cls == 0x40) && has_byte(h, a, 17)) {
        wr16(rec + kItemEditWord, static_cast<std::uint16_t>(rd16(a + 12) & ~0x1888));
        rec[kItemEditBytes] = a[16];
        rec[kItemEditBytes + 1] = a[17];
    }
    rec[kItemModeFlags] |= a[7] & 0x0F;

    // A text item's slot-14 record lends its two attribute bytes.
    const std::uint16_t ref = rd16(item + 2);
    if (ref & 0x8000) {
        const Section s14 = section(h, 332, 368);
        const unsigned char* r = s14.at((ref & 0x7FFFu) * (large(h) ? 2 : 1), 16);
        if (r && (r[2] & 0x20)) {
            rec[kItemAttrBytes] = r[4];
            rec[kItemAttrBytes + 1] = r[5];
        }
        return;
    }
    if (kind != 6 && kind != 7 && kind != 14) return;
    // A byte reference of 0 is none; a word reference counts from the start
    // of slot 11, so 0 is its first data record.
    if (ref == 0 && !large(h)) return;
    const Section s11 = section(h, 184, 236);
    const unsigned char* d = large(h) ? s11.at(2u * ref, 8) : from_start(h, s11, ref, 8);
    if (!d) return;
    if (kind == 6) {
        rec[kItemData] = d[1];
        std::memcpy(rec + kItemData + 2, d + 2, 2);
    } else if (kind == 7) {
        rec[kItemData7] = d[1];
        rec[kItemData7 + 1] = d[4];
        const std::uint16_t n = rd16(d + 2);
        wr16(rec + kItemData7 + 2, level >= 3 ? font_code(n, d[5]) : n);
    } else {
        rec[kItemData7] = static_cast<unsigned char>(d[1] | 0xB0);
        rec[kItemData7 + 1] = d[6] & 0x07;
    }
}

// Fills the item record from a field-list entry and its definition.
void fill_field(const unsigned char* entry, const unsigned char* def, std::uint32_t def_size,
                unsigned char* rec) {
    std::memcpy(rec, entry, 6);
    std::memcpy(rec + kItemRow, def + 4, 4);
    rec[kItemClass] = '.';
    rec[kItemAttrBytes] = def[10];
    rec[kItemAttrBytes + 1] = def[8];
    rec[kItemDefinition] = def[2];
    rec[kItemDefinition + 1] = def[3];
    if (def_size > 12 && def[0] > 12) {
        rec[kItemDefinition + 2] = def[16];
        std::memcpy(rec + kItemMeasure2, def + 14, 2);
        std::memcpy(rec + kItemNumber, def + 12, 2);
    }
}

std::uint32_t item_count(const unsigned char* h, const Section& s7) {
    std::uint32_t n = 0;
    for (int pos = 72; pos <= 80; pos += 2) n += rd16(h + pos);
    return std::min(n, s7.size / 8);
}

std::uint32_t field_count(const unsigned char* h, const Section& s8) {
    std::uint32_t n = rd16(h + 90);
    if (n == 0) n = rd16(h + 84) + rd16(h + 86) + rd16(h + 88);
    return std::min(n, s8.size / 8);
}

}  // namespace

}  // namespace formdesc

using namespace formdesc;

extern "C" {

std::int32_t frmdinit(void** context) {
    if (!context || !context[0]) return 0;
    static const std::size_t kSizes[] = {32, 92, 36, 24};
    for (int i = 0; i < 4; ++i)
        if (context[i + 1]) std::memset(context[i + 1], 0, kSizes[i]);
    return static_cast<std::int32_t>(get32(static_cast<unsigned char*>(context[0]) + 16, false));
}

std::int32_t frreadinit(std::int32_t level, void** context, std::int32_t kind) {
    // The arguments first (the record the kind restarts), then the level.
    if (!context || (kind == 2 && !context[2]) || (kind == 4 && !context[4])) return 0;
    if (frflvchk(5, level) != 1) return -4;
    if (kind == 2) {
        std::memset(static_cast<unsigned char*>(context[2]) + kWalkItem, 0, 24);
        return 1;
    }
    if (kind == 4) {
        std::memset(static_cast<unsigned char*>(context[4]) + kAttrPassed, 0, 16);
        return 1;
    }
    return -6;
}

std::int32_t frmdcst(std::int32_t level, void** context, char* name_out) {
    if (!context || !context[0] || !context[1] || !name_out) return 0;
    if (frflvchk(1, level) != 1) return -4;
    const auto* h = static_cast<const unsigned char*>(context[0]);
    auto* rec = static_cast<unsigned char*>(context[1]);
    rec[0] = h[32];
    rec[1] = h[13];
    rec[2] = h[28];
    rec[3] = static_cast<unsigned char>((h[29] & 0x03) | (h[13] & 0x80));
    std::memcpy(rec + 4, h + 16, 4);
    std::memcpy(rec + 8, h + 20, 6);
    rec[14] = h[158];
    rec[15] = h[159];
    std::memcpy(rec + 16, h + 36, 10);
    std::memcpy(rec + 26, h + 46, 2);
    name_text(h, 0, nullptr, 0, name_out);
    return 1;
}

std::int32_t frmditm(std::int32_t level, void** context, char* name_out, std::int32_t mode) {
    if (!context || !context[0] || !context[2] || !name_out) return 0;
    if (frflvchk(2, level) != 1) return -4;
    if (mode != 1 && mode != 2) return -5;
    const auto* h = static_cast<const unsigned char*>(context[0]);
    auto* rec = static_cast<unsigned char*>(context[2]);
    name_out[0] = 0;
    if (rec[kWalkEnd]) return -1;
    const bool words = large(h);
    const Section s7 = section(h, 164, 226), s8 = section(h, 168, 228);
    const Section s9 = section(h, 176, 232), s13 = section(h, 192, 240);

    // The item list first.
    std::uint16_t pos = rd16(rec + kWalkItem);
    const std::uint32_t items = item_count(h, s7);
    while (!rec[kWalkFieldStarted] && pos < items) {
        const unsigned char* entry = s7.at(8u * pos++, 8);
        if (!entry) break;
        const std::uint16_t ref = rd16(entry + 6);
        const unsigned char* item =
            words ? s9.at(2u * ref, 16) : from_start(h, s9, ref & 0x7FFFu, 16);
        if (!item) break;
        const unsigned char* a = item_attribute(h, item);
        if (level == 1 && a && (a[2] & 0xF0) == 0x40) continue;
        std::memset(rec, 0, 68);
        fill_item(h, level, entry, item, rec);
        wr16(rec + kWalkItem, pos);
        wr16(rec + kWalkDelivered, static_cast<std::uint16_t>(rd16(rec + kWalkDelivered) + 1));
        name_text(h, 1, entry, 6, name_out);
        std::int32_t result = 1;
        if (mode == 2 && (h[28] & 0x01) && (h[36] & 0xA0) == 0xA0 && a && (a[3] & 0x04)) {
            result = 2;
            for (std::uint16_t i = 0; i + 1 < pos; ++i)
                if (std::memcmp(s7.data + 8u * i, entry, 6) == 0) result = 3;
        }
        return result;
    }
    rec[kWalkFieldStarted] = 1;
    wr16(rec + kWalkItem, static_cast<std::uint16_t>(items));

    // Then the field list, delivering only marked definitions.
    pos = rd16(rec + kWalkField);
    const std::uint32_t fields = field_count(h, s8);
    while (pos < fields) {
        const unsigned char* entry = s8.at(8u * pos++, 8);
        if (!entry) break;
        const std::uint16_t ref = rd16(entry + 6);
        const std::uint32_t def_at = words ? 2u * ref : ref;
        const unsigned char* def = s13.at(def_at, 12);
        if (!def) break;
        const std::uint32_t def_size =
            std::min<std::uint32_t>(def[0] < 12 ? 12 : def[0], s13.size - def_at);
        if (!(def[3] & 0x03)) continue;
        std::memset(rec, 0, 68);
        fill_field(entry, def, def_size, rec);
        wr16(rec + kWalkField, pos);
        wr16(rec + kWalkDelivered, static_cast<std::uint16_t>(rd16(rec + kWalkDelivered) + 1));
        name_text(h, 1, entry, 6, name_out);
        return 1;
    }
    wr16(rec + kWalkField, pos);
    rec[kWalkEnd] = 1;
    return -1;
}

std::int32_t frmdgrp(std::int32_t level, void** context, std::int32_t mode, char* name_out,
                     const char* group_name, std::int32_t member, char* member_name_out) {
    if (frflvchk(3, level) != 1) return -4;
    if (!context || !context[0] || !context[3]) return 0;
    if (mode < 1 || mode > 3) return -5;
    const auto* h = static_cast<const unsigned char*>(context[0]);
    auto* rec = static_cast<unsigned char*>(context[3]);
    const bool words = large(h);
    const Section s6 = section(h, 160, 224), s12 = section(h, 188, 238);
    const Section s7 = section(h, 164, 226), s8 = section(h, 168, 228);
    const std::uint32_t groups = s6.size / 8;

    auto definition = [&](std::uint32_t index, std::uint32_t* members) -> const unsigned char* {
        const unsigned char* entry = s6.at(8 * index, 8);
        if (!entry) return nullptr;
        const std::uint16_t ref = rd16(entry + 6);
        const std::uint32_t def_at = words ? 2u * ref : ref;
        const unsigned char* def = s12.at(def_at, 28);
        if (!def) return nullptr;
        const std::uint32_t length = rd16(def);
        if (length < 34 || !s12.at(def_at, length)) return nullptr;
        *members = (length - 34) / 4 + 1;
        return def;
    };
    // The 6-byte name of a group member, through its reference.
    auto member_name = [&](const unsigned char* def, std::uint32_t index) -> const unsigned char* {
        const std::uint16_t ref = rd16(def + 28 + 4 * index + 2);
        if (words) return ((ref & 0x8000) ? s8 : s7).at(2u * (ref & 0x7FFFu), 8);
        const unsigned char* e = from_start(h, s7, ref, 8);
        return e ? e : from_start(h, s8, ref, 8);
    };

    if (mode == 1) {
        if (name_out) name_out[0] = 0;
        const std::uint16_t index = rd16(rec + kGroupIndex);
        std::uint32_t members = 0;
        if (index >= groups) return -1;
        const unsigned char* def = definition(index, &members);
        if (!def) return -1;
        std::memset(rec, 0, kGroupIndex);
        std::memcpy(rec, s6.data + 8 * index, 6);
        wr16(rec + kGroupMembers, static_cast<std::uint16_t>(members));
        rec[kGroupKind] = def[2];
        if (h[28] & 0x80) std::memcpy(rec + kGroupExtra, def + 4, 4);
        rec[kGroupKind2] = def[3];
        wr16(rec + kGroupIndex, static_cast<std::uint16_t>(index + 1));
        wr16(rec + kGroupMemberIndex, 0);
        if (name_out) name_text(h, 2, rec, 6, name_out);
        return 1;
    }
    if (mode == 2) {
        const std::uint16_t index = rd16(rec + kGroupIndex);
        if (index == 0) return -1;
        std::uint32_t members = 0;
        const unsigned char* def = definition(index - 1u, &members);
        const std::uint16_t at = rd16(rec + kGroupMemberIndex);
        if (!def || at >= members) return -1;
        const unsigned char* e = member_name(def, at);
        if (!e) return -1;
        std::memcpy(rec + kGroupMember, e, 6);
        if (member_name_out) std::memcpy(member_name_out, e, 6);
        wr16(rec + kGroupMemberIndex, static_cast<std::uint16_t>(at + 1));
        return 1;
    }
    if (!group_name || member <= 0 || !member_name_out) return 0;
    for (std::uint32_t i = 0; i < groups; ++i) {
        if (std::memcmp(s6.data + 8 * i, group_name, 6) != 0) continue;
        std::uint32_t members = 0;
        const unsigned char* def = definition(i, &members);
        if (!def) return 0;
        if (static_cast<std::uint32_t>(member) > members) return -1;
        const unsigned char* e = member_name(def, static_cast<std::uint32_t>(member) - 1);
        if (!e) return 0;
        std::memcpy(member_name_out, e, 6);
        return 1;
    }
    return 0;
}

std::int32_t frmdatmn(std::int32_t level, void** context, char* name_out) {
    if (!context || !context[0] || !context[4] || !name_out) return 0;
    if (frflvchk(4, level) != 1) return -4;
    const auto* h = static_cast<const unsigned char*>(context[0]);
    auto* rec = static_cast<unsigned char*>(context[4]);
    name_out[0] = 0;
    Section s1 = section(h, 140, 136);
    s1.size = s1.data ? std::uint32_t{h[136]} * 6 : 0;
    // Slot 21 has no count field: it ends with four 0xFF bytes, and it lies
    // within the descriptor's total length after the header.
    Section s21;
    s21.data = reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(get32(h + 148, false)));
    const std::uint32_t total = get32(h + 16, false);
    if (s21.data && s21.data > h && static_cast<std::size_t>(s21.data - h) < total)
        s21.size = std::min<std::uint32_t>(total - static_cast<std::uint32_t>(s21.data - h), 0xFFFF);
    else
        s21.data = nullptr;
    const bool fields_too = (h[13] & 0x7F) >= 8 || h[13] >= 0x80;
    Section s17;
    if (fields_too) {
        s17 = section(h, 304, 358);
        s17.size = s17.size >= 2 ? s17.size - 2 : 0;
    }

    // The item attribute list, entry by entry: visits each flagged entry.
    auto item_list = [&](auto&& visit) {
        if (!s21.data) return;
        std::uint32_t pos = 0;
        while (pos + 12 <= s21.size &&
               std::memcmp(s21.data + pos, "\xFF\xFF\xFF\xFF", 4) != 0) {
            const std::uint32_t length = s21.data[pos];
            if (length < 12 || length > s21.size - pos) return;
            if ((s21.data[pos + 1] & 0x80) && visit(pos, s21.data + pos)) return;
            pos += length;
        }
    };
    auto in_item_list = [&](const unsigned char* name) {
        bool found = false;
        item_list([&](std::uint32_t, const unsigned char* e) {
            found = std::memcmp(e + 8, name, 4) == 0;
            return found;
        });
        return found;
    };
    auto in_fields = [&](const unsigned char* name, std::uint32_t before) {
        for (std::uint32_t p = 0; p + 6 <= s17.size && p < before; p += 6)
            if (std::memcmp(s17.data + p + 2, name, 4) == 0) return true;
        return false;
    };
    auto in_table = [&](const unsigned char* name, std::uint32_t before) {
        for (std::uint32_t p = 0; p + 6 <= s1.size && p < before; p += 6)
            if (std::memcmp(s1.data + p + 2, name, 4) == 0) return true;
        return false;
    };
    auto deliver = [&](std::uint8_t code, std::uint8_t mark, std::uint8_t kind,
                       std::uint8_t source, const unsigned char* name) {
        rec[kAttrCode] = code;
        rec[kAttrFlag] = static_cast<unsigned char>(0x10 | (mark ? 0x01 : 0));
        rec[kAttrKind] = kind & 0x80;
        if (code == 0x7D || code == 0x7E || code == 0xE6 || code == 0x6D) source |= 0x80;
        rec[kAttrSource] = source;
        std::memcpy(rec + kAttrName, name, 4);
        name_text(h, 3, name, 4, name_out);
        return 1;
    };

    std::uint16_t pos_table = rd16(rec + kAttrPos);
    if (level == 2) {
        if (pos_table + 6u > s1.size) return -1;
        const unsigned char* e = s1.data + pos_table;
        wr16(rec + kAttrPos, static_cast<std::uint16_t>(pos_table + 6));
        return deliver(e[0], e[1] & 0x01, e[1], 0x40, e + 2);
    }
    while (rec[kAttrList] == 0) {
        if (pos_table + 6u > s1.size) {
            rec[kAttrList] = 1;
            break;
        }
        const unsigned char* e = s1.data + pos_table;
        wr16(rec + kAttrPos, static_cast<std::uint16_t>(pos_table + 6));
        if (in_table(e + 2, pos_table)) {  // a name the table gave before
            pos_table = static_cast<std::uint16_t>(pos_table + 6);
            continue;
        }
        std::uint8_t source = 0x40;
        if (in_item_list(e + 2)) source |= 0x20;
        if (in_fields(e + 2, s17.size)) source |= 0x10;
        return deliver(e[0], e[1] & 0x01, e[1], source, e + 2);
    }
    while (rec[kAttrList] == 1) {
        const std::uint16_t pos = rd16(rec + kAttrPos + 2);
        const unsigned char* found = nullptr;
        std::uint32_t found_at = 0;
        item_list([&](std::uint32_t at, const unsigned char* e) {
            if (at < pos) return false;
            found = e;
            found_at = at;
            return true;
        });
        if (!found) {
            rec[kAttrList] = 2;
            break;
        }
        wr16(rec + kAttrPos + 2, static_cast<std::uint16_t>(found_at + found[0]));
        wr16(rec + kAttrPassed, static_cast<std::uint16_t>(found_at + found[0]));
        bool seen = in_table(found + 8, s1.size);
        item_list([&](std::uint32_t at, const unsigned char* e) {
            if (at >= found_at) return true;
            seen = seen || std::memcmp(e + 8, found + 8, 4) == 0;
            return false;
        });
        if (seen) continue;
        std::uint8_t source = 0x20;
        if (in_fields(found + 8, s17.size)) source |= 0x10;
        return deliver(found[2], found[1] & 0x01, found[3], source, found + 8);
    }
    while (rec[kAttrList] == 2) {
        const std::uint16_t pos = rd16(rec + kAttrPos + 4);
        if (pos + 6u > s17.size) return -1;
        const unsigned char* e = s17.data + pos;
        wr16(rec + kAttrPos + 4, static_cast<std::uint16_t>(pos + 6));
        if (in_table(e + 2, s1.size) || in_item_list(e + 2) || in_fields(e + 2, pos)) continue;
        return deliver(e[0], e[1] & 0x01, e[1], 0x10, e + 2);
    }
    return -1;
}

}  // extern "C"
