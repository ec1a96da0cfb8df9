// The descriptor conversion engine and the work-area planning of both sets.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine.h"
#include "formfile.h"

namespace formdesc {

namespace {

// Converts a descriptor slot by slot into a staging buffer and copies each result into work areas
// drawn from a short list per set. cvt_descriptor settles the header first, because the header
// tells which slots exist. It then converts, pads, checks and places the slots in ascending order,
// and returns to the header for offsets, counts and summary fields. The slots share the Engine
// state, above all the running output position and the new offsets, so the order cannot be
// changed. Planning functions estimate area sizes; a slot that outgrows its estimate gets one more
// area.
inline constexpr int kMaxSetAreas = 8;

// The source list starts at index 1, so entry 0 of the area array is not handed out here.
WorkArea* set_areas(FormContext* context, int set) {
    return context->areas + (set == 0 ? 1 : kFormResultAreaBase);
}

std::uint16_t& set_count(FormContext* context, int set) {
    return set == 0 ? context->source_count : context->result_count;
}

// Allocates one more area of a set; -401 when memory or the list runs out.
std::int32_t add_area(FormContext* context, int set, std::uint32_t size, FormError* error) {
    // A reference, so the increment below changes the context itself. It comes last: a failed
    // allocation leaves the list and its count as they were.
    std::uint16_t& count = set_count(context, set);
    if (!context->areas || count >= kMaxSetAreas || size == 0) return record_error(-401, error);
    void* handle = nullptr;
    auto* address = static_cast<unsigned char*>(fralloc(size, &handle));
    if (!address) return record_error(-401, error);
    set_areas(context, set)[count] = WorkArea{address, handle, size, size};
    ++count;
    return 0;
}

// The engine's kind mask for a level pair, byte order and code types.
std::uint16_t engine_mask(const ConversionParameters* p) {
    std::uint16_t mask = level_pair_mask(p->level_pair >> 3, p->level_pair & 7);
    if (p->byte_order == 0) mask |= 0x1800;
    if (p->source_code_type == p->target_code_type) mask &= 0xFBFF;
    return mask;
}

// Size-estimate factor in tenths of a slot for the level pair.
std::uint32_t factor(const ConversionParameters* p, int slot, int x) {
    const int source = p->level_pair >> 3, target = p->level_pair & 7;
    const int group = source <= 2 && target == 4 ? 1 : source == 3 && target == 4 ? 2 : 0;
    if (group == 0) return 10;
    if (p->code_byte == 192 && slot == 38 + x) return group == 1 ? 17 : 20;
    switch (slot) {
        case 11: case 19: case 20: case 21: case 30: case 31: return group == 1 ? 17 : 20;
        case 15: return group == 1 ? 17 : 10;
        default: return 10;
    }
}

// These two slots hold nothing but padding up to a 256-byte boundary, so they are made anew and
// not converted.
bool is_filler(int slot, int x) { return slot == 35 + x || slot == 43; }

// Source size of a slot after its old padding is taken off.
std::uint32_t trimmed(const SectionEntry& entry, int slot, int x) {
    // A slot without an address counts as empty, whatever size its entry carries.
    std::uint32_t size = entry.address ? entry.size : 0;
    // These slots lose exactly two bytes, without a look at their values, while slots 2 and 33
    // lose nothing.
    if (slot == 7 || slot == 9 || slot == 37 + x || slot == 39 + x) return size >= 2 ? size - 2 : 0;
    if (slot == 2 || slot == 33) return size;
    std::uint32_t ff = 0;
    while (ff < size && entry.address[size - 1 - ff] == 0xFF) ++ff;
    // A single trailing 0xFF is taken as data and stays. Ten bytes ending in three 0xFF give 7,
    // ending in one they give 10.
    return ff >= 2 ? size - ff : size;
}

// Works out four header fields from the result set, so it needs the slots placed, new_off filled
// and the entry sizes still without alignment bytes. Without slot 9 the header fields keep their
// values.
void summary(Engine& e, unsigned char* header) {
    std::uint32_t size9 = 0;
    unsigned char* s9 = e.res_slot(9, &size9);
    if (!s9) return;
    struct Item {
        unsigned char* record;
        std::uint8_t attribute;
    };
    std::vector<Item> list;
    std::uint32_t size10 = 0;
    const unsigned char* s10 = e.res_slot(10, &size10);
    for (std::uint32_t pos = 0; pos + 16 <= size9; pos += 16) {
        const std::uint16_t ref = e.res16(s9 + pos);
        if (ref == 0xFFFF) break;
        // In the large format a reference counts from the start of slot 10, otherwise from the
        // start of the descriptor, so the slot's new offset is taken off.
        const std::uint32_t at = e.large ? ref : ref - e.new_off[10];
        std::uint8_t attribute = 0;
        // The test against new_off keeps the unsigned subtraction from wrapping. A reference
        // outside slot 10 leaves attribute 0, and such a record still counts as wide.
        if (s10 && (e.large || ref >= e.new_off[10]) && at + 3 <= size10) attribute = s10[at + 2];
        list.push_back({s9 + pos, attribute});
    }
    auto w5 = [&](const Item& i) { return std::uint32_t{e.res16(i.record + 8)}; };
    auto w6 = [&](const Item& i) { return std::uint32_t{e.res16(i.record + 10)}; };
    // Kinds 6, 8, 9 and 10 are left out; the rest of the sixteen values pass.
    auto wide = [](const Item& i) {
        const int kind = i.attribute & 0x0F;
        return kind > 10 || kind == 7 || kind < 6;
    };
    std::uint32_t f64 = 0, f6a = 0, f7c = 0, f7e = 0;
    // Newer generations add up over the whole record list. The other branch needs the largest
    // total of a single slot 12 list, so it has to walk those lists.
    if (e.newer) {
        for (const Item& i : list) {
            f7c += std::max(w5(i), w6(i));
            if (i.attribute & 0x40) f7e += w6(i);
            f64 = std::max(f64, w6(i));
        }
        f6a = f7e;
    } else {
        std::uint32_t size12 = 0;
        const unsigned char* s12 = e.res_slot(12, &size12);
        const std::uint32_t list_at = e.writing && !fccIsPmdFile(e.params->medium_kind) ? 8 : 28;
        for (std::uint32_t pos = 0; s12 && pos + list_at <= size12;) {
            const std::uint32_t length = e.res16(s12 + pos);
            // A length below list_at would let the walk stand still or read entries outside the
            // list, and one beyond the remaining bytes would leave the slot. Either ends the walk,
            // as does the 0xFFFF mark.
            if (length == 0xFFFF || length < list_at || length > size12 - pos) break;
            std::uint32_t a = 0, b = 0;
            for (std::uint32_t q = pos + list_at; q + 4 <= pos + length; q += 4) {
                if (e.res16(s12 + q) == 0xFFFF) break;
                const std::uint16_t ref = e.res16(s12 + q + 2);
                if (ref & 0x8000) continue;
                // Large references count two-byte units: 24 means byte 48, which is record 3 of 16
                // bytes. Small ones are offsets from the descriptor's start. References that do
                // not hit the start of a collected record are skipped.
                const std::uint32_t at = e.large ? std::uint32_t{ref} * 2 : ref - e.new_off[9];
                if ((!e.large && ref < e.new_off[9]) || at % 16 || at / 16 >= list.size()) continue;
                const Item& i = list[at / 16];
                if (i.attribute & 0x40) a += w6(i);
                if (wide(i)) b += std::max(w5(i), w6(i));
            }
            // The lists compete with each other, so the largest total is kept and not the sum over
            // lists.
            f7e = std::max(f7e, a);
            f7c = std::max(f7c, b);
            pos += length;
        }
        // Records also count on their own, so one that no list refers to can still raise the
        // maxima. Only f6a is a sum over all records with bit 0x40.
        for (const Item& i : list) {
            f64 = std::max(f64, w6(i));
            if (i.attribute & 0x40) {
                f6a += w6(i);
                f7e = std::max(f7e, w6(i));
            }
            if (wide(i)) f7c = std::max(f7c, std::max(w5(i), w6(i)));
        }
        std::uint32_t size13 = 0;
        const unsigned char* s13 = e.res_slot(13, &size13);
        for (std::uint32_t pos = 0; s13 && pos + 12 <= size13;) {
            // The first byte is the record length, raised to at least 12 so that a zero byte
            // cannot stop the walk from advancing.
            const std::uint32_t length = std::max<std::uint32_t>(s13[pos], 12);
            if (length > size13 - pos) break;
            if (s13[pos] == 20 && length >= 16) f64 = std::max<std::uint32_t>(f64, e.res16(s13 + pos + 14));
            pos += length;
        }
    }
    e.wr16(header + 0x64, static_cast<std::uint16_t>(f64));
    e.wr16(header + 0x6A, static_cast<std::uint16_t>(f6a));
    e.wr16(header + 0x7C, static_cast<std::uint16_t>(f7c));
    e.wr16(header + 0x7E, static_cast<std::uint16_t>(f7e));
}

}  // namespace

std::uint16_t level_pair_mask(int source, int target) {
    // Levels 0-2 are host code, 3 the EUC form, 4 Shift_JIS; no other level
    // converts.
    if (source < 0 || source > 4 || target < 0 || target > 4) return 0;
    // Levels 0 to 2 fold into one family: 0 to 2 gives 0, 1 to 4 gives 0xE400 and 4 to 4 gives
    // 0x0400.
    const int from = source <= 2 ? 0 : source, to = target <= 2 ? 0 : target;
    if (from != to) return 0xE400;
    return from != 0 && source == target ? 0x0400 : 0;
}

std::int32_t pad_section(Out& dst, std::uint32_t position, int kind, ConversionParameters* params) {
    std::uint32_t n = 0;
    switch (kind) {
        case 0: break;
        case 1: n = 2; break;
        // Gives 4 to 7 bytes and ends on a multiple of four: position 5 takes 7 and ends at 12,
        // position 4 takes 4 and ends at 8.
        case 2: n = 8 - (position & 3); if (n == 8) n = 4; break;
        // Fills to the next multiple of 256 and adds nothing when already there: position 0x1234
        // takes 204 bytes to reach 0x1300.
        case 3: n = 256 - (position & 0xFF); if (n == 256) n = 0; break;
        default: return -903;
    }
    if (!dst.fill(0xFF, n)) return -903;
    params->output_length = static_cast<std::uint16_t>(n);
    return 0;
}

std::int32_t plan_source_areas(std::uint32_t /*size*/, FormContext* context, FormError* error,
                               int phase_header) {
    if (phase_header == 1) return add_area(context, 0, 1024, error);
    const SectionEntry* src = context->sections;
    std::uint32_t sum = 0;
    for (int slot = 1; slot < kFormSlots; ++slot) {
        const std::uint32_t size = src[slot].size;
        // An area is closed before the slot that would bring it to kMaxArea. Three slots of 60000
        // bytes give areas of 120000 and 60000. The test for sum > 0 avoids asking for an empty
        // area, which add_area refuses.
        if (sum + size >= kMaxArea && sum > 0) {
            if (const std::int32_t r = add_area(context, 0, sum, error); r < 0) return r;
            sum = 0;
        }
        sum += size;
    }
    if (sum > 0) return add_area(context, 0, sum, error);
    return 0;
}

std::int32_t plan_result_area(const ConversionParameters* params, FormContext* context,
                              FormError* error, int slot, std::uint32_t at_least) {
    const SectionEntry* src = context->sections;
    const unsigned char* h = src[0].address;
    const int x = h && (h[33] & 0x40) ? 1 : 0;
    std::uint32_t sum = 0;
    for (int s = slot; s < kFormSlots && sum < kMaxArea; ++s) {
        if (is_filler(s, x)) {
            // 255 is the most that padding to a 256-byte boundary can take; the real position is
            // not known yet.
            sum += 255;
            continue;
        }
        const std::uint32_t size = s == 0 && !src[0].address ? 1024 : src[s].size;
        // Rounds the tenths to the nearest byte and adds eight spare bytes: 100 bytes at factor 17
        // give 170, plus 8 makes 178.
        sum += (size * factor(params, s, x) + 5) / 10 + 8;
    }
    // The estimate is capped at kMaxArea, but at_least is applied after the cap and wins over it.
    return add_area(context, 1, std::max(std::min(sum, kMaxArea), at_least), error);
}

std::int32_t place_section(FormContext* context, int set, int slot) {
    SectionEntry& entry = context->sections[set * kFormSetEntries + slot];
    WorkArea* areas = set_areas(context, set);
    const int count = std::min<int>(set_count(context, set), kMaxSetAreas);
    for (int i = 0; i < count; ++i) {
        WorkArea& area = areas[i];
        // First fit: a later, smaller slot may still go into an earlier area, so neighbouring
        // slots need not lie together in memory. On failure the entry is untouched, and the caller
        // can add an area and try again.
        if (area.free < entry.size) continue;
        // Areas fill from the front. With size 1000 and 600 free, the slot starts 400 bytes in.
        // The area number kept in the entry counts from 1.
        entry.address = area.address + (area.size - area.free);
        entry.area = static_cast<std::uint16_t>(i + 1);
        area.free -= entry.size;
        return 0;
    }
    return -401;
}

std::int32_t cvt_descriptor(ConversionParameters* params, FormContext* context,
                            WorkArea* header_area, FormError* error) {
    if (!params || !context || !context->sections || !context->areas)
        return record_error(-901, error);
    Engine e;
    e.params = params;
    e.context = context;
    e.error = error;
    e.src = context->sections;
    e.res = context->sections + kFormSetEntries;
    e.writing = params->phase == 3;
    // Writing turns the parameters' byte order into big-endian, and the other phases go from
    // big-endian to the parameters' order. One side is therefore big-endian in either direction.
    e.src_big = e.writing ? params->byte_order == 1 : true;
    e.res_big = e.writing ? true : params->byte_order == 1;
    e.newer = params->generation != 0;
    params->machine_order = params->byte_order == 0 && params->phase != 3 ? 1 : 0;

    const bool from_area = params->sub_phase == 2;
    const unsigned char* sh = from_area ? (header_area ? header_area->address : nullptr)
                                        : e.src[0].address;
    if (!sh) return record_error(-901, error);
    const std::uint32_t hsize = header_size(sh[9], sh[13]);
    if (!from_area && e.src[0].size < hsize) return record_error(-903, error);
    e.x = (sh[33] & 0x40) ? 1 : 0;
    if (!context->layout) context->layout = e.x ? &kAlternativeLayout : &kNormalLayout;
    const SectionLayoutTable* table = context->layout;
    const std::uint16_t mask = engine_mask(params);

    try {
        // Capacity is three times kStaging, so a slot that grows past the 65534-byte limit can
        // still be held and then be refused by the size checks below.
        e.staging.assign(3 * kStaging, 0);
        e.refs.reserve(64);
    } catch (const std::bad_alloc&) {
        return record_error(-401, error);
    }
    std::int32_t flags = 0;

    // The header.
    Out head{e.staging.data(), static_cast<std::uint32_t>(e.staging.size())};
    params->slot = 0;
    // A header taken from header_area was converted in the earlier sub-phase; a second conversion
    // would swap its numbers back, so it is copied as it stands.
    if (!from_area && (table->rows[0].kind_mask & mask)) {
        params->kind_mask = table->rows[0].kind_mask & mask;
        const std::int32_t r = convert_section(e, 0, 2, sh, hsize, head);
        if (r < 0) return r;
        flags |= r;
    } else {
        head.put(sh, hsize);
    }
    // The length must not change, since header fields are reached by fixed positions and the first
    // slot's offset starts at hsize.
    if (head.length != hsize) return record_error(-903, error);
    if (const std::int32_t r = plan_result_area(params, context, error, 0); r < 0) return r;
    e.res[0].size = static_cast<std::uint16_t>(hsize);
    if (place_section(context, 1, 0) < 0) return record_error(-401, error);
    unsigned char* header = e.res[0].address;
    std::memcpy(header, head.data, hsize);
    // The area can go only now, because sh pointed into it until the copy above. Clearing the
    // record leaves no stale address with the caller.
    if (from_area) {
        frfree(header_area->address, header_area->handle);
        *header_area = WorkArea{};
    }
    e.large = (header[33] & 0x01) != 0;

    // Which slots are present.
    bool present[kFormSlots] = {};
    for (int slot = 1; slot < kFormSlots; ++slot) {
        const std::uint16_t pos = table->rows[slot].offset_pos;
        // A nonzero offset in the converted header marks a slot as present, so it is read in the
        // result's byte order. A field lying beyond a shorter header counts as absent.
        present[slot] = pos != 0 && pos + 4u <= hsize && get32(header + pos, e.res_big) != 0;
    }
    present[35 + e.x] = present[43] = true;
    if (params->sub_phase == 1) return flags;

    {
        std::uint32_t pos = hsize;
        for (int slot = 1; slot < kFormSlots; ++slot) {
            // Source offsets use the full entry sizes with their old padding, as the references in
            // the source were made against that layout.
            e.src_off[slot] = pos;
            if (e.src[slot].address) pos += e.src[slot].size;
        }
    }

    bool align4[kFormSlots] = {};
    if (e.newer) {
        for (int slot = 1; slot < kFormSlots; ++slot) {
            if (!present[slot]) continue;
            int next = slot + 1;
            while (next < kFormSlots && !present[next]) ++next;
            // The padding goes at the end of the present slot before the one that needs a
            // four-byte boundary, so absent slots between them are passed over.
            if (next == 15 || next == 19 || next == 21 || next == 25 || next == 26)
                align4[slot] = true;
        }
    }

    std::uint32_t out_pos = hsize;
    std::uint16_t aligned[kFormSlots] = {};
    const std::uint32_t big = (header[33] & 0x01) ? 2 : 1;
    for (int slot = 1; slot < kFormSlots; ++slot) {
        if (!present[slot]) {
            e.res[slot] = SectionEntry{};
            continue;
        }
        e.new_off[slot] = out_pos;
        e.out_pos = out_pos;
        params->slot = static_cast<std::uint8_t>(slot);
        params->alignment = static_cast<std::uint8_t>(out_pos & 3);
        Out o{e.staging.data(), static_cast<std::uint32_t>(e.staging.size())};
        const SectionLayoutRow& row = table->rows[slot];
        if (is_filler(slot, e.x)) {
            pad_section(o, out_pos, 3, params);
        } else {
            const std::uint32_t size = trimmed(e.src[slot], slot, e.x);
            const unsigned char* s = e.src[slot].address;
            params->kind_mask = row.kind_mask & mask;
            // A slot already in the wanted form skips conversion even if the mask has bits for it.
            const bool keep_form = (slot == 25 && params->source_form == 1) ||
                                   (slot == 26 && params->result_form == 1);
            // Slots of lists ended by four 0xFF bytes are walked even when
            // nothing in them changes: a plain copy of the trimmed slot would
            // lose the last list's end marker with the old padding.
            const bool walk = slot == 12 || row.processing == 4 || row.processing == 8 ||
                              row.processing == 14;
            const bool convert = (params->kind_mask != 0 || walk) && !keep_form;
            std::int32_t r = 0;
            if (convert) {
                const int kind = row.processing;
                if (kind == 1) {
                    const int desc = row.desc_pad & 0xFF;
                    const RecordDesc* rd = record_desc(desc, params->generation);
                    if (!rd) return record_error(-901, error);
                    // The table's description is shared, so the record count is set in a copy.
                    RecordDesc copy = *rd;
                    copy.count = static_cast<std::uint16_t>(size / rd->record_size);
                    r = cvt_records(s, o.data, o.capacity, &copy, desc, params, error);
                    if (r >= 0) {
                        o.length = params->output_length;
                        // Bytes after the last whole record are carried over unchanged: with
                        // 16-byte records, 50 bytes give three converted records and 2 copied
                        // bytes.
                        const std::uint32_t done = std::uint32_t{copy.count} * rd->record_size;
                        if (!o.put(s + done, size - done)) r = record_error(-903, error);
                    }
                } else if (kind >= 2 && kind <= 14 && kind != 10) {
                    r = size == 0 ? 0 : convert_section(e, slot, kind, s, size, o);
                } else {
                    return record_error(-901, error);
                }
                if (r < 0) return r;
                flags |= r;
            } else {
                std::uint32_t n = size;
                // Gives back two of the 0xFF bytes that trimmed took off, as they end the list,
                // but never reads past the source slot. A slot of 100 bytes ending in six 0xFF is
                // trimmed to 94 and copied as 96.
                if (slot == 12 || slot == 23 || slot == 24)
                    n = std::min<std::uint32_t>(size + 2, s ? e.src[slot].size : 0);
                o.put(s, n);
            }
            const bool self_pad = slot == 15 || slot == 19 || slot == 21 || slot == 30 ||
                                  slot == 31;
            // The high byte of desc_pad is the padding kind, the low byte the record description
            // used above.
            const int pad = e.newer && self_pad && convert ? 1 : row.desc_pad >> 8;
            if (pad_section(o, out_pos + o.length, pad, params) < 0)
                return record_error(-903, error);
        }
        // The net size includes the slot's own padding but not the alignment bytes, which are kept
        // apart in aligned until the header counts are written.
        const std::uint32_t net = o.length;
        if (align4[slot]) {
            const std::uint32_t n = (4 - ((out_pos + o.length) & 3)) & 3;
            if (!o.fill(0xFF, n)) return record_error(-903, error);
            aligned[slot] = static_cast<std::uint16_t>(n);
        }
        if (o.length > 65534) return record_error(e.too_big(), error);
        const bool limited = slot != 36 + e.x && slot != 37 + e.x && slot != 38 + e.x;
        // The limit is 32768 bytes, or 52748 for slot 12. In the large format it doubles, and the
        // 65534 check above is then the one that takes effect.
        if (limited && net > 0x8000 * big + (slot == 12 ? 19980u : 0u))
            return record_error(e.too_big(), error);
        // In the small format the header and slots 1 to 11 together must stay within 32768 bytes.
        if (slot == 11 && big == 1) {
            std::uint32_t sum = net;
            for (int s = 0; s <= 10; ++s) sum += e.res[s].address ? e.res[s].size : 0;
            if (sum > 0x8000) return record_error(e.too_big(), error);
        }
        // The size with alignment bytes is set first so that place_section reserves room for them;
        // after the copy it goes back to the net size for summary and the counts.
        e.res[slot].size = static_cast<std::uint16_t>(o.length);
        if (place_section(context, 1, slot) < 0) {
            // The estimate may fall short of what the slot grew to: the new
            // area takes at least the slot.
            if (const std::int32_t r = plan_result_area(params, context, error, slot, o.length);
                r < 0)
                return r;
            if (place_section(context, 1, slot) < 0) return record_error(-401, error);
        }
        std::memcpy(e.res[slot].address, o.data, o.length);
        e.res[slot].size = static_cast<std::uint16_t>(net);
        out_pos += o.length;
    }

    e.out_pos = out_pos;
    summary(e, header);

    const int x = e.x;
    for (int slot = 1; slot < kFormSlots; ++slot) {
        const SectionLayoutRow& row = table->rows[slot];
        if (!present[slot] || is_filler(slot, x)) continue;
        if (row.offset_pos != 0 && row.offset_pos + 4u <= hsize)
            e.wr32(header + row.offset_pos, e.new_off[slot]);
        if (row.count_pos == 0 || row.count_pos + 2u > hsize) continue;
        // The counts of these two slots stay as the converted header has them.
        if (slot == 2 || slot == 37 + x) continue;
        const std::uint32_t size = e.res[slot].size;
        // Counts differ in unit: six-byte units for slot 1, ten-byte units for slot 36 + x in a
        // header over 256 bytes, two-byte units for slot 5, and plain bytes otherwise.
        if (slot == 1)
            header[row.count_pos] = static_cast<unsigned char>(size / 6);
        else if (slot == 36 + x && hsize > 256)
            header[row.count_pos] = static_cast<unsigned char>(size / 10);
        else
            e.wr16(header + row.count_pos, static_cast<std::uint16_t>(slot == 5 ? size / 2 : size));
    }
    // Copied as raw bytes, so byte order plays no part. It follows the loop so that an offset just
    // written at 0xB0 is carried along.
    std::memcpy(header + 0xAC, header + 0xB0, 4);

    // Only now do the entries take in their alignment bytes; earlier, the counts and summary would
    // have taken them for data.
    for (int slot = 1; slot < kFormSlots; ++slot)
        e.res[slot].size = static_cast<std::uint16_t>(e.res[slot].size + aligned[slot]);
    e.wr32(header + 16, out_pos);
    const int target = params->level_pair & 7;
    // Target level 4 with code type 3 gives 0x84.
    header[32] = static_cast<unsigned char>(target | (params->target_code_type == 3 ? 0x80 : 0));
    e.wr16(header + 0xE6, static_cast<std::uint16_t>(e.res[9].size + e.res[10].size +
                                                     e.res[11].size));
    return flags;
}

}  // namespace formdesc
