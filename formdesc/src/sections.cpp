// Section converters of the slots whose records vary in length: records with
// extension records, head records with counted entries, linked record lists,
// the pools that other slots reference by offset (relocated when their texts
// change length), short texts, described rows, the title and the block text.
//
// Every converter reads the source slot within its size and writes through
// an Out that checks its capacity: a count, length or offset that points
// outside the slot fails with -903 and nothing is read or written outside.
#include <algorithm>
#include <cstring>

#include "engine.h"
#include "formfile.h"

namespace formdesc {

// Appends and advances length. On failure neither the data nor the length changes, so the caller
// can report the error at once.
bool Out::put(const void* bytes, std::uint32_t n) {
    if (n > room()) return false;
    // Skipping an empty copy means bytes need not point anywhere when n is 0.
    if (n) std::memmove(data + length, bytes, n);
    length += n;
    return true;
}

// Serves for end marks, padding and blanks. It fails without writing when the room is too small.
bool Out::fill(unsigned char value, std::uint32_t n) {
    if (n > room()) return false;
    std::memset(data + length, value, n);
    length += n;
    return true;
}

// Source fields are read in the source's byte order.
std::uint16_t Engine::rd16(const unsigned char* p) const { return get16(p, src_big); }
// Fields already converted into the result are read back in the result's order. Pool offsets found
// this way still hold source values until the pool's converter rewrites them.
std::uint16_t Engine::res16(const unsigned char* p) const { return get16(p, res_big); }
void Engine::wr16(unsigned char* p, std::uint16_t v) const { put16(p, v, res_big); }
std::uint32_t Engine::rd32(const unsigned char* p) const { return get32(p, src_big); }
void Engine::wr32(unsigned char* p, std::uint32_t v) const { put32(p, v, res_big); }

// An absent slot yields null and size 0, so loops bounded by the size do nothing.
const unsigned char* Engine::src_slot(int slot, std::uint32_t* size) const {
    *size = src[slot].address ? src[slot].size : 0;
    return src[slot].address;
}

unsigned char* Engine::res_slot(int slot, std::uint32_t* size) const {
    *size = res[slot].address ? res[slot].size : 0;
    return res[slot].address;
}

// Returns how many bytes to keep so that no character is split. It may overwrite bytes near the
// cut, so the text has to be writable.
std::uint32_t cut_text(unsigned char* text, std::uint32_t length, std::uint32_t limit,
                       int target_level) {
    // A text that already fits is returned as it is, without checking its end.
    if (length <= limit) return length;
    std::uint32_t keep = limit;
    if (keep == 0) return 0;
    if (target_level <= 2) {
        // Shift state after the kept bytes: the last unmatched shift-in.
        std::int64_t open = -1;
        for (std::uint32_t i = 0; i < keep; ++i) {
            if (text[i] == 0x28) open = i;
            else if (text[i] == 0x29) open = -1;
        }
        if (open >= 0) {
            // The number of bytes kept after the open shift code, which decides how the
            // double-byte stretch is closed.
            const std::uint32_t d = keep - 1 - static_cast<std::uint32_t>(open);
            // Two bytes or fewer cannot hold a character and a closing code, so the shift code
            // itself goes too. With limit 10 and the code at 7, d is 2 and 7 bytes remain.
            if (d <= 2) {
                keep -= d + 1;
            } else if (d % 2 == 1) {
                // An odd d means the last byte is half a character, so the closing code takes its
                // place. With limit 10 and the code at 6, bytes 7 and 8 stay and byte 9 becomes
                // 0x29.
                text[keep - 1] = 0x29;
            } else {
                // An even d ends on a whole character that must give way. With limit 10 and the
                // code at 5, byte 8 becomes 0x29 and 9 bytes remain.
                text[keep - 2] = 0x29;
                keep -= 1;
            }
        }
    } else if (target_level == 3) {
        // Widths can be told only from the start of the text, so the walk runs forward rather than
        // looking back from the cut.
        std::uint32_t i = 0;
        while (i < keep) {
            std::uint32_t width = 1;
            if (text[i] == 0x8F) width = 3;
            else if (text[i] == 0x8E || (text[i] >= 0xA1 && text[i] <= 0xFE)) width = 2;
            // The character would cross the cut. Three two-byte characters with limit 5 keep 4
            // bytes, and the fifth is blanked.
            if (i + width > keep) {
                for (std::uint32_t j = i; j < keep; ++j) text[j] = ' ';
                keep = i;
                break;
            }
            i += width;
        }
    } else {
        std::uint32_t i = 0;
        while (i < keep) {
            const unsigned char b = text[i];
            // A lead byte takes its successor with it. Only a lead on the last kept byte can be
            // split, as characters here have one or two bytes.
            const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            if (lead && i + 1 == keep) {
                text[i] = ' ';
                keep = i;
                break;
            }
            i += lead ? 2 : 1;
        }
    }
    return keep;
}

namespace {

// The common exit for a count, length or offset that does not fit the slot or the output.
std::int32_t bad(Engine& e) { return record_error(-903, e.error); }

const FieldDesc* fields_of(const RecordDesc* rd) { return field_desc_table() + rd->first_field; }

// Converts one record of a description; *used receives its source size.
std::int32_t one(Engine& e, int desc, const unsigned char* s, std::uint32_t avail, Out& o,
                 std::uint32_t* used) {
    // The layout may depend on the generation, so both the size check and the field walk use the
    // same description.
    const RecordDesc* rd = record_desc(desc, e.params->generation);
    if (!rd || avail < rd->record_size) return bad(e);
    const std::int32_t r = cvt_record(s, o.end(), o.room(), rd->field_count, fields_of(rd),
                                      e.params, e.error);
    if (r < 0) return r;
    // Advances by the converted length, which differs from the source size when a text field
    // changed its length.
    o.length += e.params->output_length;
    *used = rd->record_size;
    return r;
}

// Converts n records of a description.
std::int32_t many(Engine& e, int desc, std::uint32_t n, const unsigned char* s,
                  std::uint32_t avail, Out& o, std::uint32_t* used) {
    // Unlike one(), this goes through cvt_records and so also gets the desc 74 fix-up. With n of 0
    // it converts nothing and reports 0 bytes used.
    const RecordDesc* rd = record_desc(desc, e.params->generation);
    // Dividing the available bytes avoids an overflow that n * record_size could have. The size
    // test must stand before the division.
    if (!rd || rd->record_size == 0 || n > avail / rd->record_size) return bad(e);
    // The table entry is constant, so the count is set in a copy.
    RecordDesc copy = *rd;
    std::int32_t flags = 0;
    // cvt_records counts in 16 bits: convert large counts in runs.
    std::uint32_t done = 0;
    while (done < n) {
        // For 70000 records the runs are 65535 and 4465.
        copy.count = static_cast<std::uint16_t>(std::min<std::uint32_t>(n - done, 0xFFFF));
        const std::int32_t r = cvt_records(s + std::size_t{done} * rd->record_size, o.end(),
                                           o.room(), &copy, desc, e.params, e.error);
        if (r < 0) return r;
        o.length += e.params->output_length;
        flags |= r;
        done += copy.count;
    }
    *used = n * rd->record_size;
    return flags;
}

enum class Text { kSingle, kDouble, kMixed };

// Converts one text of n bytes, or copies it when the mask in force leaves
// text alone.
std::int32_t text(Engine& e, Text kind, const unsigned char* s, std::uint32_t n, Out& o) {
    // An empty text succeeds without calling a converter and adds nothing.
    if (n == 0) return 0;
    // The field converters take a 16-bit length, so a longer text must fail before the cast below.
    if (n > 0xFFFF) return bad(e);
    const std::uint16_t bit = kind == Text::kSingle ? kFieldSingle
                              : kind == Text::kDouble ? kFieldDouble
                                                      : kFieldMixed;
    // The mask is tested here because the text converters do not look at it themselves.
    if (!(e.params->kind_mask & bit)) return o.put(s, n) ? 0 : bad(e);
    std::uint16_t written = 0;
    const auto len = static_cast<std::uint16_t>(n);
    std::int32_t r;
    if (kind == Text::kSingle)
        r = cvt_field_sb(s, len, o.end(), o.room(), &written, 1, e.params, e.error);
    else if (kind == Text::kDouble)
        r = cvt_field_db(s, len, o.end(), o.room(), &written, 1, e.params, e.error);
    else
        r = cvt_field_mixed(s, len, o.end(), o.room(), &written, 1, e.params, e.error);
    if (r < 0) return record_error(r, e.error);
    o.length += written;
    return r;
}

// A zoned field, or a copy when the mask leaves zoned numbers alone.
std::int32_t zoned(Engine& e, const unsigned char* s, std::uint32_t n, Out& o) {
    // cvt_zoned has no capacity parameter, so the room must be proved before the call.
    if (n > o.room() || n > 0xFFFF) return bad(e);
    if (!(e.params->kind_mask & kFieldZoned)) return o.put(s, n) ? 0 : bad(e);
    const std::int32_t r = cvt_zoned(s, o.end(), static_cast<std::uint16_t>(n), e.params, e.error);
    if (r < 0) return record_error(r, e.error);
    o.length += n;
    return 0;
}

// True for n of 0. The caller must make sure that n bytes are there.
bool all_ff(const unsigned char* p, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i)
        if (p[i] != 0xFF) return false;
    return true;
}

// Padding kind 2 (to a multiple of 4 plus 4) at the absolute output position.
bool pad4(Engine& e, Out& o) {
    // The alignment counts from the start of the whole output, not from the slot's start.
    const std::uint32_t pos = e.out_pos + o.length;
    // Gives 4 to 7 bytes and ends on a multiple of 4. Position 10 takes 6 bytes to reach 16;
    // position 12 takes 4.
    const std::uint32_t n = 8 - (pos & 3);
    return o.fill(0xFF, n == 8 ? 4 : n);
}

// Callers must look at ok first: for an unknown kind the returned value is only a filler.
Text text_of_kind(int kind, bool* ok) {
    *ok = true;
    switch (kind) {
        case 2: return Text::kSingle;
        case 3: return Text::kDouble;
        case 4: case 5: case 11: case 12: case 13: return Text::kMixed;
        default: *ok = false; return Text::kSingle;
    }
}

// ---- kind 2: records with extension records ----

std::int32_t cvt_extended_records(Engine& e, int slot, const unsigned char* s, std::uint32_t size,
                                  Out& o) {
    std::int32_t flags = 0;
    std::uint32_t pos = 0, used = 0;
    std::int32_t r;
    if (slot == 0) {
        // Desc 1 is 256 bytes long, the minimum for slot 0.
        if (size < 256) return bad(e);
        if ((r = one(e, 1, s, size, o, &used)) < 0) return r;
        flags |= r;
        // The sizes match the layouts: 256 + 128 = 384 for desc 2 and 256 + 768 = 1024 for desc 3.
        const int ext = size >= 1024 ? 3 : size >= 384 ? 2 : 0;
        if (ext) {
            if ((r = one(e, ext, s + 256, size - 256, o, &used)) < 0) return r;
            flags |= r;
        }
        return flags;
    }
    // Extension layouts follow their base in the numbering, so base + k below names the k-th
    // extension.
    const int base = slot == 10 ? 13 : slot == 13 ? 25 : 48;
    // Generation 0 will do here, because only desc 41 differs between generations.
    const std::uint32_t base_size = record_desc(base, 0)->record_size;
    if (slot == 28 && e.newer && size > 0) {
        // Read from the result's slot 0, so that slot has to be converted before slot 28.
        const unsigned char* header = e.res[0].address;
        if (header && (header[36] & 0x08)) {
            // The first byte of the leading desc 46 record counts the desc 47 records that follow
            // it.
            const std::uint32_t n = s[0];
            if ((r = one(e, 46, s, size, o, &used)) < 0) return r;
            flags |= r;
            pos += used;
            if ((r = many(e, 47, n, s + pos, size - pos, o, &used)) < 0) return r;
            flags |= r;
            pos += used;
        }
    }
    while (pos < size) {
        const std::uint32_t left = size - pos;
        if (left < base_size) {
            // A remainder shorter than a record is kept as it stands.
            if (!o.put(s + pos, left)) return bad(e);
            break;
        }
        // The first byte is the record's own length. A smaller value, 0 included, is raised to the
        // base size, which also keeps the loop moving.
        const std::uint32_t length = std::max<std::uint32_t>(s[pos], base_size);
        if (length > left) return bad(e);
        if ((r = one(e, base, s + pos, length, o, &used)) < 0) return r;
        flags |= r;
        std::uint32_t done = used;
        int k = 0;
        if (slot == 10 && length >= 16) {
            // Derives the extension from the length. In slot 10, 16 gives 1 and desc 14; 36 gives
            // 11, mapped to 6 and desc 19, whose 24 bytes fill 12 + 24.
            k = static_cast<int>((length - 14) / 2);
            if (k == 11) k = 6;
            if (k > 6) k = 0;
        } else if (slot == 13 && length >= 20) {
            // A length of 20 gives 1 and desc 26 with 8 bytes; 28 gives 2 and desc 27 with 16
            // bytes.
            k = static_cast<int>((length - 12) / 8);
            if (k > 2) k = 0;
        } else if (slot == 28 && length >= 12) {
            // Length 12 gives desc 49. Length 16 gives 3, mapped to 2 and desc 50; length 30 gives
            // 10, mapped to 3 and desc 51.
            k = static_cast<int>((length - 10) / 2);
            if (k == 3) k = 2;
            else if (k == 10) k = 3;
            else if (k > 3) k = 0;
        }
        if (k > 0) {
            const RecordDesc* ext = record_desc(base + k, e.params->generation);
            // An extension that would reach past the record is not converted; its bytes are then
            // copied below.
            if (ext && done + ext->record_size <= length) {
                if ((r = one(e, base + k, s + pos + done, length - done, o, &used)) < 0) return r;
                flags |= r;
                done += used;
            }
        }
        // Bytes that no layout describes follow unchanged, so the record's tail is not lost.
        if (done < length && !o.put(s + pos + done, length - done)) return bad(e);
        pos += length;
    }
    return flags;
}

// ---- kind 3: head records and counted entries ----

// The offsets (from the slot's start) of the group heads of a slot-12 source.
std::vector<std::uint32_t> group_offsets(const Engine& e, const unsigned char* s,
                                         std::uint32_t size, std::uint32_t head) {
    // Follows the lengths stored at the heads until an FF FF mark or too few bytes for a head.
    std::vector<std::uint32_t> offsets;
    std::uint32_t pos = 0;
    while (pos + head <= size && !all_ff(s + pos, 2)) {
        offsets.push_back(pos);
        const std::uint32_t length = e.rd16(s + pos);
        // The head is already listed, but a length below the head size cannot lead to a next one
        // and could stall the walk.
        if (length < head) break;
        pos += length;
    }
    return offsets;
}

// Decides whether slot-12 heads have the two sizes, 8 and 28 bytes, or keep one form.
bool screen_panels(const Engine& e) { return !fccIsPmdFile(e.params->medium_kind); }

// Translates an offset into slot 12 between the stored screen heads (8
// bytes) and the callers' 28-byte heads: k heads before it move it by 20 k.
// An offset that names no head becomes 0.
std::uint32_t translate_panel_offset(Engine& e, std::uint32_t offset) {
    std::uint32_t size = 0;
    // Looks at the source slot, because the offset to translate still counts in source positions.
    const unsigned char* s = e.src_slot(12, &size);
    if (!s) return 0;
    // When writing, the source holds the callers' 28-byte heads; otherwise it holds the stored
    // 8-byte ones.
    const std::uint32_t head = e.writing ? 28 : 8;
    const std::vector<std::uint32_t> offsets = group_offsets(e, s, size, head);
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        if (offsets[k] != offset) continue;
        // With heads at 0, 40 and 100, offset 100 has k = 2 and becomes 140 when reading; when
        // writing, a third head at 140 goes back to 100.
        const std::uint32_t shift = static_cast<std::uint32_t>(20 * k);
        return e.writing ? offset - shift : offset + shift;
    }
    return 0;
}

std::int32_t cvt_head_entries(Engine& e, int slot, int desc, const unsigned char* s,
                              std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t pos = 0, used = 0;
    // In these slots each group is closed by FF FF, and a mark where a head would start ends the
    // loop.
    const bool terminated = slot == 12 || slot == 23 || slot == 24;
    // These slots hold one head, and the entry count comes from the slot's size instead of a
    // length field.
    const bool by_slot_size = slot == 22 || slot == 41 || slot == 42;
    int head = desc, entry = desc + 1;
    if (slot == 12) {
        head = screen_panels(e) ? 22 : 23;
        entry = 24;
    } else if (slot == 41 || slot == 42) {
        // The medium kind picks one of two neighbouring head layouts; the entries' layout comes
        // after both.
        head = e.params->medium_kind < 3 ? desc : desc + 1;
        entry = desc + 2;
    }
    const bool widen = slot == 12 && screen_panels(e);
    const std::uint32_t head_size = record_desc(head, e.params->generation)->record_size;
    // The bytes a head takes in the source, which differ from its layout's size when 28-byte heads
    // are written.
    const std::uint32_t stored_head = widen && e.writing ? 28 : head_size;

    while (pos < size) {
        const std::uint32_t left = size - pos;
        if (left < stored_head || (terminated && all_ff(s + pos, 2))) {
            // A short remainder is copied for slots without marks. In the terminated ones it is
            // dropped.
            if (!terminated && !o.put(s + pos, left)) return bad(e);
            break;
        }
        std::uint32_t n = 0;
        const std::uint32_t length = e.rd16(s + pos);
        switch (slot) {
            case 3: n = s[pos]; break;
            case 12: {
                // Both directions count in the widened length of 28 + 4n + 2. A stored length of
                // 18 becomes 38, which gives n = 2.
                const std::uint32_t held = widen && !e.writing ? length + 20 : length;
                // Guards the subtraction of 20 from the head's length further down.
                if (widen && e.writing && length < 28) return bad(e);
                n = held >= 30 ? (held - 30) / 4 : 0;
                break;
            }
            case 22: n = size >= 4 ? (size - 4) / 8 : 0; break;
            // The fixed part of 18 bytes is taken off before dividing: a length of 26 gives 2
            // entries.
            case 23: n = length >= 18 ? (length - 18) / 4 : 0; break;
            case 24: n = length >= 10 ? (length - 10) / 2 : 0; break;
            default: {
                // The lead is the head's size, and the rest is counted in 16-byte entries. A slot
                // of 50 bytes with lead 2 gives 3.
                const std::uint32_t lead = e.params->medium_kind < 3 ? 2 : 4;
                n = size >= lead ? (size - lead) / 16 : 0;
                break;
            }
        }
        // Kept because the length and reference in the converted head are patched after the
        // conversion.
        const std::uint32_t head_at = o.length;
        if (widen && e.writing) {
            // The callers' 28-byte head is stored as its first 8 bytes.
            if ((r = one(e, head, s + pos, left, o, &used)) < 0) return r;
            // Steps over the full source head although only 8 bytes were converted; left >=
            // stored_head has shown that 28 are there.
            used = 28;
        } else {
            if ((r = one(e, head, s + pos, left, o, &used)) < 0) return r;
        }
        flags |= r;
        // Zeros fill the 20 bytes the stored form does not have, giving callers the full head.
        if (widen && !e.writing && !o.fill(0, 20)) return bad(e);
        if (widen) {
            const std::uint16_t held = e.res16(o.data + head_at);
            // The head's length field must follow the 20 bytes added or removed.
            e.wr16(o.data + head_at, static_cast<std::uint16_t>(e.writing ? held - 20 : held + 20));
        }
        if (slot == 24 && screen_panels(e) && o.length >= head_at + 4) {
            // The second field of a slot-24 head is an offset into slot 12, so it moves with the
            // heads there.
            const std::uint32_t ref = e.res16(o.data + head_at + 2);
            e.wr16(o.data + head_at + 2,
                   static_cast<std::uint16_t>(translate_panel_offset(e, ref)));
        }
        pos += used;
        const RecordDesc* erd = record_desc(entry, e.params->generation);
        // The count may come from the data, so it is compared with what the rest of the slot can
        // hold.
        const std::uint32_t fit = (size - pos) / erd->record_size;
        if (n > fit) return bad(e);
        if ((r = many(e, entry, n, s + pos, size - pos, o, &used)) < 0) return r;
        flags |= r;
        pos += used;
        if (terminated) {
            // The source mark is skipped when present, while the output gets one in either case.
            if (pos + 2 <= size) pos += 2;
            if (!o.fill(0xFF, 2)) return bad(e);
        }
        if (by_slot_size) {
            // The single head and its entries are done; what the division left over is copied.
            if (pos < size && !o.put(s + pos, size - pos)) return bad(e);
            break;
        }
    }
    return flags;
}

// ---- kind 4: a head record with linked record lists ----

struct ListSpec {
    int first_desc;   // a single record converted first (0 none)
    int desc;         // the records of the list
    bool text_field;  // records followed by a text (slots 20 and 38)
};

std::int32_t cvt_record_lists(Engine& e, int slot, int desc, const unsigned char* s,
                              std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t used = 0;
    const bool code0 = e.params->code_byte == 0;
    const bool code192 = e.params->code_byte == 192;
    // Offsets in these lists count from the head record, so positions are measured against this
    // start.
    const std::uint32_t start = o.length;
    if ((r = one(e, desc, s, size, o, &used)) < 0) return r;
    flags |= r;
    const std::uint32_t head = used;

    std::vector<std::uint32_t> fields;
    std::vector<ListSpec> specs;
    const bool names = slot == 38 + e.x;
    const bool tabs = slot == 39 + e.x;
    if (slot == 20) {
        // Positions in the head of the three list offsets. They pair by index with the specs, each
        // of which has a leading record and a repeated one.
        fields = {12, 20, 24};
        specs = {{32, 33, true}, {34, 35, true}, {36, 37, true}};
    } else if (names) {
        for (int i = 0; i < 5; ++i) {
            // The five offsets stand 4 bytes apart, and list i uses desc 58 + i.
            fields.push_back(4u * i);
            specs.push_back({0, 58 + i, true});
        }
    } else if (tabs) {
        static const ListSpec kTabs[] = {{0, 64, false}, {0, 65, false}, {0, 66, false},
                                         {0, 67, false}, {68, 69, false}, {70, 71, false},
                                         {0, 72, false}, {0, 73, false}};
        const int lists = e.x ? 7 : 8;
        for (int i = 0; i < lists; ++i) {
            fields.push_back(4u * i);
            specs.push_back(kTabs[i]);
        }
    } else {
        // The head of slot 34 carries no lists of its own.
        return flags;
    }

    for (std::size_t li = 0; li < fields.size(); ++li) {
        const std::uint32_t field = fields[li];
        // The offset field must lie inside the head just converted, for it is read from the source
        // and, in slot 20, patched in the result.
        if (field + 2 > head) return bad(e);
        const std::uint32_t offset = e.rd16(s + field);
        // Offset 0 marks an absent list; its field stays 0 and nothing is written.
        if (offset == 0) continue;
        // A list lies behind the head, so smaller offsets are rejected along with those past the
        // slot.
        if (offset < head || offset >= size) return bad(e);
        const ListSpec& spec = specs[li];
        if (slot == 20) {
            // Lists in slot 20 may move when earlier texts change length, so the offset is set to
            // where this list now begins.
            e.wr16(o.data + start + field, static_cast<std::uint16_t>(o.length - start));
        } else if (offset > o.length - start) {
            // The offsets of these lists are kept: a list stays where it stood.
            if (!o.fill(0xFF, offset - (o.length - start))) return bad(e);
        }
        std::uint32_t pos = offset;
        if (spec.first_desc) {
            if ((r = one(e, spec.first_desc, s + pos, size - pos, o, &used)) < 0) return r;
            flags |= r;
            pos += used;
        } else if (slot == 20) {
            if ((r = one(e, spec.desc - 1, s + pos, size - pos, o, &used)) < 0) return r;
            flags |= r;
            pos += used;
        }
        // Four FF bytes end a list, as does a remainder too short to hold them.
        while (pos + 4 <= size && !all_ff(s + pos, 4)) {
            if (slot == 20) {
                // The text length is the record's first field, read from the source because the
                // text is still in source form.
                const std::uint32_t length = e.rd16(s + pos);
                if ((r = one(e, spec.desc, s + pos, size - pos, o, &used)) < 0) return r;
                flags |= r;
                pos += used;
                if (length > size - pos) return bad(e);
                if ((r = text(e, Text::kSingle, s + pos, length, o)) < 0) return r;
                flags |= r;
                pos += length;
            } else if (names) {
                if ((r = one(e, spec.desc, s + pos, size - pos, o, &used)) < 0) return r;
                flags |= r;
                pos += used;
                // Code byte 0 makes the 16 name bytes double-byte text. With 192 the name carries
                // its own kind and length and this choice is replaced.
                Text kind = code0 ? Text::kDouble : Text::kSingle;
                std::uint32_t length = 16;
                if (code192) {
                    // The two prefix bytes are copied as they are: 0 in the first selects
                    // double-byte text, and the second gives the length, capped at 16.
                    if (size - pos < 2 || !o.put(s + pos, 2)) return bad(e);
                    kind = s[pos] == 0 ? Text::kDouble : Text::kSingle;
                    length = std::min<std::uint32_t>(s[pos + 1], 16);
                    pos += 2;
                }
                if (length > size - pos) return bad(e);
                if ((r = text(e, kind, s + pos, length, o)) < 0) return r;
                flags |= r;
                // With code byte 192 the source reserves 16 bytes whatever the length says, so the
                // step is fixed.
                pos += code192 ? 16 : length;
                if (code192 && (pos > size || !o.fill(e.space(), 16 - length))) return bad(e);
            } else {
                // Two fields; the second becomes two-byte text with code byte 0.
                const RecordDesc* rd = record_desc(spec.desc, e.params->generation);
                if (rd->record_size > size - pos) return bad(e);
                // The layouts of these lists have exactly two fields. Changing a copy keeps the
                // shared table constant.
                FieldDesc f[2];
                std::memcpy(f, fields_of(rd), sizeof f);
                if (code0 && f[1].kind == kFieldSingle) f[1].kind = kFieldDouble;
                r = cvt_record(s + pos, o.end(), o.room(), 2, f, e.params, e.error);
                if (r < 0) return r;
                o.length += e.params->output_length;
                flags |= r;
                pos += rd->record_size;
            }
        }
        // The loop stopped at the source's mark without copying it, so a new one is written.
        if (!o.fill(0xFF, 4)) return bad(e);
        if ((slot == 20 || names) && !pad4(e, o)) return bad(e);
    }
    return flags;
}

// ---- kind 5: the item data pool ----

struct ItemView {
    unsigned char* record;   // item record in the result set
    std::uint8_t attribute;  // the attribute byte of its attribute record
};

// The item records of the result set's slot 9 with their attributes.
std::vector<ItemView> items(Engine& e) {
    // Reads slots 9 and 10 of the result, so both have to be converted before a pool that asks for
    // its items.
    std::vector<ItemView> list;
    std::uint32_t size9 = 0, size10 = 0;
    unsigned char* s9 = e.res_slot(9, &size9);
    const unsigned char* s10 = e.res_slot(10, &size10);
    if (!s9) return list;
    // Items are 16 bytes each, and a first field of 0xFFFF ends them.
    for (std::uint32_t pos = 0; pos + 16 <= size9; pos += 16) {
        if (e.res16(s9 + pos) == 0xFFFF) break;
        const std::uint32_t ref = e.res16(s9 + pos);
        // A large-format reference counts from the start of slot 10. In the other format the
        // slot's new offset must be taken off.
        const std::uint32_t at = e.large ? ref : ref - e.new_off[10];
        std::uint8_t attribute = 0;
        // The test against new_off comes first because the subtraction wraps for a smaller
        // reference. An item without a reachable record keeps attribute 0.
        if (s10 && (e.large || ref >= e.new_off[10]) && at + 3 <= size10) attribute = s10[at + 2];
        // The pointer goes into the result slot itself, so converters patch items through it.
        list.push_back({s9 + pos, attribute});
    }
    return list;
}

void sort_refs(std::vector<PoolRef>& refs, bool by_length) {
    // Groups references to the same source, so shared data is converted once. The stable sort
    // keeps the order of equal ones.
    std::stable_sort(refs.begin(), refs.end(), [by_length](const PoolRef& a, const PoolRef& b) {
        if (a.source != b.source) return a.source < b.source;
        // Shorter ones come first, which lets cvt_item_data extend a shared text by its missing
        // tail.
        return by_length && a.length < b.length;
    });
}

// Collects the references of the items, sorts them by source, converts each piece of data and
// writes its new place and length back to the items.
std::int32_t cvt_item_data(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    e.refs.clear();
    for (const ItemView& item : items(e)) {
        const std::uint16_t ref = e.res16(item.record + 2);
        const int kind = item.attribute & 0x0F;
        bool take;
        if (e.newer)
            take = (item.attribute & 0xF0) == 0x40 && ref != 0;
        else
            take = !(ref & 0x8000) && ref != 0;
        // In the large format a reference counts from the pool's start, so 0
        // is its first entry: an item of record data or of pool text has it.
        const bool pool_text =
            e.newer ? (item.attribute & 0xF0) == 0x40 : (item.attribute & 0x40) != 0;
        if (!take && e.large && ref == 0)
            take = kind == 6 || kind == 7 || kind == 14 || (pool_text && kind != 5);
        if (!take) continue;
        // Large references count in units of two bytes: 50 means byte 100. The others are lowered
        // by the source offset of slot 11.
        const std::uint32_t source = e.large ? std::uint32_t{ref} * 2 : ref - e.src_off[11];
        if (!e.large && ref < e.src_off[11]) return bad(e);
        e.refs.push_back({item.record + 2, item.record + 10, source, e.res16(item.record + 10),
                          item.attribute, 0, 0});
    }
    sort_refs(e.refs, true);
    std::int32_t flags = 0, r;
    // Remembers a missing pad byte. It cannot be written at once, because a longer item at the
    // same source may still append its tail.
    bool odd = false;
    const PoolRef* previous = nullptr;
    std::uint32_t prev_offset = 0, prev_out = 0;
    for (PoolRef& ref : e.refs) {
        const int kind = ref.attribute & 0x0F;
        if (ref.source > size || ref.length > size - ref.source) return bad(e);
        std::uint32_t new_length = ref.length;
        // The same source start: the item shares output already written.
        if (previous && previous->source == ref.source) {
            if (ref.length > previous->length) {
                bool ok;
                const Text t = text_of_kind(kind, &ok);
                if (!ok) return bad(e);
                const std::uint32_t before = o.length;
                // Only the part beyond the shorter item is converted. If 6 bytes became 8 and the
                // next item has 10, the last 4 are appended, and a result of 5 makes its length
                // 13.
                if ((r = text(e, t, s + ref.source + previous->length,
                              ref.length - previous->length, o)) < 0)
                    return r;
                flags |= r;
                new_length = prev_out + (o.length - before);
                odd = (new_length & 1) != 0;
                prev_out = new_length;  // a later, longer item counts from here
            } else {
                new_length = ref.length == previous->length ? prev_out : ref.length;
            }
            e.wr16(ref.field, static_cast<std::uint16_t>(prev_offset));
        } else {
            // A new piece begins, so the postponed pad byte is written now.
            if (odd && !o.fill(e.space(), 1)) return bad(e);
            odd = false;
            const std::uint32_t at = o.length;
            // In the large format the offset is halved again, which works only because each new
            // piece starts at an even position.
            prev_offset = e.large ? at / 2 : e.new_off[11] + at;
            e.wr16(ref.field, static_cast<std::uint16_t>(prev_offset));
            bool ok;
            const Text t = text_of_kind(kind, &ok);
            std::uint32_t used = 0;
            if (ok) {
                if ((r = text(e, t, s + ref.source, ref.length, o)) < 0) return r;
                new_length = o.length - at;
                odd = (new_length & 1) != 0;
            } else if (kind == 6 || kind == 7 || kind == 14) {
                // Kind 14 uses the 12-byte layout, kinds 6 and 7 the 6-byte one.
                const int desc = kind == 14 ? 21 : 20;
                const std::uint32_t rs = record_desc(desc, 0)->record_size;
                if ((r = many(e, desc, ref.length / rs, s + ref.source, ref.length, o, &used)) < 0)
                    return r;
                // Bytes that do not make up a whole record are copied behind the converted ones.
                if (used < ref.length && !o.put(s + ref.source + used, ref.length - used))
                    return bad(e);
                new_length = o.length - at;
            } else {
                return bad(e);
            }
            flags |= r;
            prev_out = new_length;
        }
        // Shared items are compared with their own old length, so each gets its length field
        // corrected.
        if (new_length != ref.length) {
            flags |= kFlagDataLength;
            e.wr16(ref.length_field, static_cast<std::uint16_t>(new_length));
        }
        previous = &ref;
    }
    // No further reference can extend the last piece, so its pad byte is due here.
    if (odd && !o.fill(e.space(), 1)) return bad(e);
    return flags;
}

// ---- kind 6: the edit data pool ----

// The slot-14 record an item with a slot-14 reference points at.
unsigned char* edit_record(Engine& e, const ItemView& item) {
    const std::uint16_t ref = e.res16(item.record + 2);
    // Newer generations tell a slot-14 reference by the attribute, the older one by the top bit of
    // the reference itself.
    const bool slot14 = e.newer ? (item.attribute & 0xF0) != 0x40 : (ref & 0x8000) != 0;
    if (!slot14) return nullptr;
    std::uint32_t size14 = 0;
    unsigned char* s14 = e.res_slot(14, &size14);
    // The top bit is not part of the offset. In the large format the rest counts in two-byte
    // units.
    const std::uint32_t at = (ref & 0x7FFFu) * (e.large ? 2 : 1);
    // The whole 16-byte record must lie in the slot, so callers may use its fields without a check
    // of their own.
    if (!s14 || at + 16 > size14) return nullptr;
    return s14 + at;
}

// Entries are found through the slot-14 records of the items and through slot 13. Each distinct
// source is converted once, and its new offset goes into the fields that named it.
std::int32_t cvt_edit_data(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    e.refs.clear();
    const unsigned char* header = e.res[0].address;
    const bool prefixed_form = header && (header[28] & 0x40);
    // Slot 13 may only add references to slot-14 records that an item has already brought in.
    std::vector<unsigned char*> marked;
    for (const ItemView& item : items(e)) {
        unsigned char* rec = edit_record(e, item);
        if (!rec || !(rec[2] & 0x80)) continue;
        marked.push_back(rec);
        // There is no length field to patch. The two zeros-or-ones after the attribute tell
        // whether a length precedes the data and whether byte 3 has bit 0x80.
        e.refs.push_back({rec + 6, nullptr, e.res16(rec + 6), e.res16(item.record + 10),
                          item.attribute, static_cast<std::uint8_t>(prefixed_form && (rec[2] & 0x40)),
                          static_cast<std::uint8_t>((rec[3] & 0x80) != 0)});
    }
    std::uint32_t size13 = 0, size14 = 0;
    unsigned char* s13 = e.res_slot(13, &size13);
    unsigned char* s14 = e.res_slot(14, &size14);
    for (std::uint32_t pos = 0; s13 && s14 && pos + 12 <= size13;) {
        // A first byte below 12 is raised to 12, so the scan cannot stand still.
        const std::uint32_t length = std::max<std::uint32_t>(s13[pos], 12);
        if (length > size13 - pos) break;
        if (length == 20 && (s13[pos + 17] & 0x80)) {
            const std::uint32_t at = e.res16(s13 + pos + 18);
            if (at + 16 <= size14 &&
                std::find(marked.begin(), marked.end(), s14 + at) != marked.end()) {
                unsigned char* rec = s14 + at;
                // Attribute 2 makes this entry single-byte text, with the length taken from the
                // slot-13 record.
                e.refs.push_back({rec + 6, nullptr, e.res16(rec + 6), e.res16(s13 + pos + 14), 2,
                                  static_cast<std::uint8_t>(prefixed_form && (rec[2] & 0x40)),
                                  static_cast<std::uint8_t>((rec[3] & 0x80) != 0)});
            }
        }
        pos += length;
    }
    // Items were added first, so the stable sort leaves an item's reference ahead of a slot-13 one
    // with the same source, and the first decides the conversion.
    sort_refs(e.refs, false);
    std::int32_t flags = 0, r;
    // A 16-bit source can never equal this value, so the first reference is always converted.
    std::uint32_t last_source = 0xFFFFFFFF, last_offset = 0;
    for (const PoolRef& ref : e.refs) {
        if (ref.source == last_source) {
            e.wr16(ref.field, static_cast<std::uint16_t>(last_offset));
            continue;
        }
        const int kind = ref.attribute & 0x0F;
        if (kind < 1 || kind > 4) return bad(e);
        if (ref.source > size || ref.length > size - ref.source) return bad(e);
        const std::uint32_t at = o.length;
        last_source = ref.source;
        last_offset = at;
        e.wr16(ref.field, static_cast<std::uint16_t>(at));
        const unsigned char* d = s + ref.source;
        if (kind == 4 || ref.flag) {
            // A 16-bit length and a text that must fit the entry.
            if (ref.length < 2) return bad(e);
            const std::uint32_t field = ref.length - 2u;
            // A stored length larger than the entry is lowered to the field: an entry of 12 has a
            // field of 10.
            const std::uint32_t stored = std::min<std::uint32_t>(e.rd16(d), field);
            if (o.room() < 2) return bad(e);
            // Room for the length is reserved now and filled once the converted size is known.
            o.length += 2;
            const std::uint32_t text_at = o.length;
            // Single-byte data (kind 2, or kind 1 with the text flag) stays
            // single-byte behind its length; two-byte data becomes mixed.
            const Text t = kind == 2 || (kind == 1 && ref.flag2) ? Text::kSingle : Text::kMixed;
            if ((r = text(e, t, d + 2, stored, o)) < 0) return r;
            flags |= r;
            std::uint32_t got = o.length - text_at;
            // The entry keeps its size, so a text grown from 10 to 12 bytes is cut back to 10 or
            // fewer.
            if (got > field) {
                got = cut_text(o.data + text_at, got, field, e.params->level_pair & 7);
                o.length = text_at + got;
                flags |= kFlagEditCut;
            }
            e.wr16(o.data + at, static_cast<std::uint16_t>(got));
            // Blanks after the text bring the entry back to its source length.
            if (!o.fill(e.space(), field - got)) return bad(e);
        } else if (kind == 1 && !ref.flag2) {
            if ((r = zoned(e, d, ref.length, o)) < 0) return r;
        } else {
            // Without a length in front, the entry simply takes the size the conversion gives.
            const Text t = kind == 3 ? Text::kDouble : Text::kSingle;
            if ((r = text(e, t, d, ref.length, o)) < 0) return r;
            flags |= r;
        }
        // Entries start at even positions, so an odd one gets a zero byte.
        if (((o.length - at) & 1) && !o.fill(0, 1)) return bad(e);
    }
    if (e.large && o.length > 0x9FFFC) return record_error(e.too_big(), e.error);
    return flags;
}

// ---- kind 7: attached record lists ----

std::int32_t cvt_attached(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    e.refs.clear();
    std::uint32_t size18 = 0;
    unsigned char* s18 = e.res_slot(18, &size18);
    for (const ItemView& item : items(e)) {
        unsigned char* rec14 = edit_record(e, item);
        // Only items whose slot-14 record has this bit lead on to slot 18.
        if (!rec14 || !(rec14[2] & 0x10) || !s18) continue;
        const std::uint32_t at = e.res16(rec14 + 8);
        if (at + 20 > size18) continue;
        unsigned char* rec = s18 + at;
        static const std::uint8_t kBits[] = {0x40, 0x20, 0x10};
        // The three bits stand for the offsets at 8, 10 and 12 of the record; an unset bit means
        // its offset is not followed.
        for (int i = 0; i < 3; ++i) {
            if (!(rec[3] & kBits[i])) continue;
            unsigned char* field = rec + 8 + 2 * i;
            // The flag carries the number of entries: byte 6 of the record for the first list, one
            // for the other two.
            e.refs.push_back({field, item.record + 10, e.res16(field), e.res16(item.record + 10),
                              item.attribute, static_cast<std::uint8_t>(i == 0 ? rec[6] : 1), 0});
        }
    }
    sort_refs(e.refs, false);
    std::int32_t flags = 0, r;
    std::uint32_t last_source = 0xFFFFFFFF, last_offset = 0;
    for (const PoolRef& ref : e.refs) {
        if (ref.source == last_source) {
            e.wr16(ref.field, static_cast<std::uint16_t>(last_offset));
            continue;
        }
        last_source = ref.source;
        last_offset = o.length;
        e.wr16(ref.field, static_cast<std::uint16_t>(o.length));
        std::uint32_t pos = ref.source;
        const int kind = ref.attribute & 0x0F;
        for (int n = 0; n < ref.flag; ++n) {
            if (pos + 2 > size) return bad(e);
            // The first byte of an entry is its full length, the two leading bytes included, so
            // less than 2 is invalid.
            const std::uint32_t length = s[pos];
            if (length < 2 || length > size - pos) return bad(e);
            const std::uint32_t at = o.length;
            if (!o.put(s + pos, 2)) return bad(e);
            if (kind == 1) {
                // Digits beyond the item's own length are not carried over. An entry of 8 for an
                // item of 5 converts 5 digits.
                const std::uint32_t n6 = std::min<std::uint32_t>(ref.length, length - 2);
                if ((r = zoned(e, s + pos + 2, n6, o)) < 0) return r;
                if (((o.length - at) & 1) && !o.fill(0, 1)) return bad(e);
            } else if (kind == 2) {
                if ((r = text(e, Text::kSingle, s + pos + 2, length - 2, o)) < 0) return r;
                flags |= r;
            } else {
                return bad(e);
            }
            // The length byte is set anew from the output, pad byte included: 2 + 5 digits + 1
            // gives 8.
            o.data[at] = static_cast<unsigned char>(o.length - at);
            // The source moves by its own length, not by the rewritten one.
            pos += length;
        }
    }
    return flags;
}

// ---- kind 8: short texts ----

std::int32_t cvt_short_texts(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t pos = 0, used = 0;
    const int target = e.params->level_pair & 7;
    while (pos + 4 <= size && !all_ff(s + pos, 4)) {
        const std::uint32_t at = o.length;
        // Read from the source before conversion; a second byte other than 0 allows 24 counted
        // bytes instead of 8.
        const bool long_text = s[pos + 1] != 0;
        if ((r = one(e, 38, s + pos, size - pos, o, &used)) < 0) return r;
        flags |= r;
        pos += used;
        if (pos >= size) return bad(e);
        const std::uint32_t length = s[pos++];
        if (length > size - pos) return bad(e);
        std::uint32_t n = 0;
        while (n < length && s[pos + n] != 0) ++n;
        const std::uint32_t limit = long_text ? 24 : 8;
        unsigned char buffer[2048];
        // The text goes to a scratch buffer first, because its length byte precedes it and the
        // text may still be shortened.
        Out t{buffer, sizeof buffer};
        if ((r = text(e, Text::kMixed, s + pos, n, t)) < 0) return r;
        flags |= r;
        pos += length;
        // Keep text bytes up to the one that reaches the limit; shift codes
        // (host) and the EUC prefixes do not count.
        std::uint32_t counted = 0, keep = 0;
        // Only counted bytes approach the limit, so keep may exceed it when uncounted codes lie
        // between.
        while (keep < t.length && counted < limit) {
            const unsigned char b = buffer[keep++];
            const bool free_byte = (target <= 2 && (b == 0x28 || b == 0x29)) ||
                                   (target == 3 && (b == 0x8E || b == 0x8F));
            if (!free_byte) ++counted;
        }
        if (target <= 2) {
            std::int64_t open = -1;
            for (std::uint32_t i = 0; i < keep; ++i) {
                if (buffer[i] == 0x28) open = i;
                else if (buffer[i] == 0x29) open = -1;
            }
            if (open >= 0 && keep > 0) {
                // An even number of bytes after the open code, such as 4, gets a closing code
                // appended. With 3, the last is half a character and is overwritten by it.
                const std::uint32_t d = keep - 1 - static_cast<std::uint32_t>(open);
                if (d <= 1) --keep;
                else if (d % 2 == 0) buffer[keep++] = 0x29;
                else buffer[keep - 1] = 0x29;
            }
        } else if (keep > 0) {
            // Passing one more than keep forces cut_text to check for a character split at the
            // end; with equal values it would return at once.
            keep = cut_text(buffer, keep + 1, keep, target);
            if (target == 3) {
                // cut_text only repairs a cut inside the text: check the end.
                std::uint32_t i = 0;
                while (i < keep) {
                    const std::uint32_t w = buffer[i] == 0x8F ? 3
                                            : (buffer[i] == 0x8E || buffer[i] >= 0xA1) ? 2 : 1;
                    if (i + w > keep) {
                        keep = i;
                        break;
                    }
                    i += w;
                }
            }
        }
        if (!o.fill(0, 1)) return bad(e);
        const std::uint32_t length_at = o.length - 1;
        if (!o.put(buffer, keep) || !o.fill(0, 1)) return bad(e);
        // The length counts the zero after the text: 5 bytes of text give 6.
        o.data[length_at] = static_cast<unsigned char>(keep + 1);
        // The record length covers the 12-byte record, the length byte, the text and the zero: 5
        // bytes of text give 19.
        o.data[at] = static_cast<unsigned char>(12 + keep + 1 + 1);
    }
    if (!o.fill(0xFF, 4)) return bad(e);
    return flags;
}

// ---- kind 9: rows described by slot 41 / 42 ----

struct RowField {
    std::uint32_t size;
    int type;
};

std::int32_t cvt_described_rows(Engine& e, int slot, const unsigned char* s, std::uint32_t size,
                                Out& o) {
    std::uint32_t dsize = 0;
    // The description is read from the source set, so this does not depend on whether slot 41 or
    // 42 was converted already.
    const unsigned char* d = e.src_slot(slot == 25 ? 41 : 42, &dsize);
    if (size < 8) return o.put(s, size) ? 0 : bad(e);
    // The layout slot: a head record with the two field counts (8-bit for
    // medium kinds below 3, else 16-bit), a 16-byte record, then the fields.
    const bool small = e.params->medium_kind < 3;
    const std::uint32_t head = small ? 18 : 20;
    if (!d || dsize < head) return bad(e);
    const std::uint32_t first = small ? d[0] : e.rd16(d);
    const std::uint32_t second = small ? d[1] : e.rd16(d + 2);
    // With this bound, load can read each 16-byte field description without further checks.
    if (first + second > (dsize - head) / 16) return bad(e);
    std::vector<RowField> group1, group2;
    // Gathers neighbouring bit fields (type 8) into whole bytes: 3 and 7 bits add up to 10 and
    // become one field of 2 bytes.
    auto load = [&](std::uint32_t from, std::uint32_t count, std::vector<RowField>& out) {
        std::uint32_t bits = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const unsigned char* f = d + head + 16 * (from + i);
            const int type = f[4];
            const std::uint32_t fsize = e.rd16(f + 2);
            if (type == 8) {
                bits += fsize;
                continue;
            }
            // A field of another type closes the pending bits, so it starts on a byte boundary.
            if (bits) out.push_back({(bits + 7) / 8, 8});
            bits = 0;
            out.push_back({fsize, type});
        }
        // Bits at the end of a group are closed here too; they never join the next group.
        if (bits) out.push_back({(bits + 7) / 8, 8});
    };
    load(0, first, group1);
    load(first, second, group2);
    // Two 32-bit lengths open the slot: that of the first block and that of one repeated row.
    const std::uint32_t row1 = e.rd32(s), row2 = e.rd32(s + 4);
    if (o.room() < 8) return bad(e);
    e.wr32(o.end(), row1);
    e.wr32(o.end() + 4, row2);
    o.length += 8;
    std::int32_t flags = 0, r;
    std::uint32_t pos = 8;
    // Converts one row at pos and advances it, so consecutive calls walk through the slot.
    auto row = [&](const std::vector<RowField>& fields) -> std::int32_t {
        for (const RowField& f : fields) {
            if (f.size > size - pos) return bad(e);
            // Types 0 and 5 are text and types 1 and 2 zoned numbers. The rest, packed bits among
            // them, is copied.
            if (f.type == 0) r = text(e, Text::kSingle, s + pos, f.size, o);
            else if (f.type == 5) r = text(e, Text::kDouble, s + pos, f.size, o);
            else if (f.type == 1 || f.type == 2) r = zoned(e, s + pos, f.size, o);
            else r = o.put(s + pos, f.size) ? 0 : bad(e);
            if (r < 0) return r;
            flags |= r;
            pos += f.size;
        }
        return 0;
    };
    // Also keeps the row count below from wrapping when row1 is subtracted.
    if (row1 > size - 8) return bad(e);
    if ((r = row(group1)) < 0) return r;
    if (row2 > 0) {
        // Only whole rows are converted: 108 bytes with a first block of 20 and rows of 40 give
        // (108 - 8 - 20) / 40 = 2.
        const std::uint32_t rows = (size - 8 - row1) / row2;
        for (std::uint32_t i = 0; i < rows; ++i)
            if ((r = row(group2)) < 0) return r;
    }
    if (pos < size && !o.put(s + pos, size - pos)) return bad(e);
    return flags;
}

// ---- kind 11: the text pool ----

// A 16-bit length and a mixed text, cut to 255 bytes when it grows to 256 or
// more (cut_flag then joins the flags).
std::int32_t counted_text(Engine& e, const unsigned char* s, std::uint32_t length, Out& o,
                          std::int32_t cut_flag) {
    // Remembered because the length written here is known only after the text has been converted
    // and perhaps cut.
    const std::uint32_t at = o.length;
    if (o.room() < 2) return bad(e);
    o.length += 2;
    std::int32_t flags = text(e, Text::kMixed, s, length, o);
    if (flags < 0) return flags;
    std::uint32_t got = o.length - at - 2;
    if (got >= 256) {
        // The cut may keep fewer than 255 bytes, as it does not split a character.
        got = cut_text(o.data + at + 2, got, 255, e.params->level_pair & 7);
        o.length = at + 2 + got;
        flags |= cut_flag;
    }
    e.wr16(o.data + at, static_cast<std::uint16_t>(got));
    return flags;
}

std::int32_t cvt_pool_texts(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t used = 0;
    // The head record is converted first, and its size then serves as the lowest offset a text may
    // have.
    if ((r = one(e, 53, s, size, o, &used)) < 0) return r;
    flags |= r;
    e.refs.clear();
    // Takes the field's present value as source offset and its address for the later patch.
    auto add = [&](unsigned char* field) {
        e.refs.push_back({field, nullptr, e.res16(field), 0, 0, 0, 0});
    };
    std::uint32_t size10 = 0, size16 = 0;
    const unsigned char* s10 = e.res_slot(10, &size10);
    unsigned char* s16 = e.res_slot(16, &size16);
    for (const ItemView& item : items(e)) {
        if (!e.newer) {
            // In the older generation three bits of byte 1 tell which of the item's fields at 4, 6
            // and 8 hold text offsets.
            if (item.record[1] & 0x80) add(item.record + 4);
            if (item.record[1] & 0x40) add(item.record + 6);
            if (item.record[1] & 0x20) add(item.record + 8);
        }
        if (item.record[2] & 0x08) {
            unsigned char* rec = edit_record(e, item);
            if (rec) add(rec + 10);
        }
        const std::uint32_t ref = e.res16(item.record);
        const std::uint32_t at = e.large ? ref : ref - e.new_off[10];
        if (s10 && s16 && (e.large || ref >= e.new_off[10]) && at + 20 <= size10 &&
            (s10[at + 3] & 0x10)) {
            // A further text is reached in two steps: the slot-10 record holds an offset into slot
            // 16, and the record there holds the text offset at 6.
            const std::uint32_t r16 = e.res16(s10 + at + 18);
            if (r16 + 8 <= size16 && (s16[r16 + 2] & 0x08)) add(s16 + r16 + 6);
        }
    }
    sort_refs(e.refs, false);
    std::uint32_t last_source = 0xFFFFFFFF, last_offset = 0;
    // Texts are written in the order of their source offsets, and fields that share a source get
    // the same new offset.
    for (const PoolRef& ref : e.refs) {
        if (ref.source == last_source) {
            e.wr16(ref.field, static_cast<std::uint16_t>(last_offset));
            continue;
        }
        // An offset into the head record is refused, and the two length bytes must be there before
        // they are read.
        if (ref.source < used || ref.source + 2 > size) return bad(e);
        const std::uint32_t length = e.rd16(s + ref.source);
        if (length > size - ref.source - 2) return bad(e);
        const std::uint32_t at = o.length;
        last_source = ref.source;
        last_offset = at;
        e.wr16(ref.field, static_cast<std::uint16_t>(at));
        if ((r = counted_text(e, s + ref.source + 2, length, o, kFlagPoolCut)) < 0) return r;
        flags |= r;
        if (((o.length - at) & 1) && !o.fill(0, 1)) return bad(e);
    }
    return flags;
}

// ---- kind 12: the title ----

std::int32_t cvt_title(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t used = 0;
    if ((r = one(e, 54, s, size, o, &used)) < 0) return r;
    flags |= r;
    if (size - used < 2) return bad(e);
    const std::uint32_t length = e.rd16(s + used);
    if (length > size - used - 2) return bad(e);
    const std::uint32_t at = o.length;
    if ((r = counted_text(e, s + used + 2, length, o, kFlagTitleCut)) < 0) return r;
    flags |= r;
    // At least one zero follows the text and the total comes out even: 2 + 5 bytes take one, 2 + 6
    // take two.
    if (!o.fill(0, ((o.length - at) & 1) ? 1 : 2)) return bad(e);
    // The slot's first field holds its full length, so it is written last. The output must
    // therefore begin at the slot's start.
    e.wr16(o.data, static_cast<std::uint16_t>(o.length));
    return flags;
}

// ---- kind 13: panel references ----

std::int32_t cvt_panel_refs(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t pos = 0, used = 0;
    // Desc 9 is 8 bytes long; a shorter rest is copied after the loop.
    while (pos + 8 <= size) {
        const std::uint32_t at = o.length;
        if ((r = one(e, 9, s + pos, size - pos, o, &used)) < 0) return r;
        flags |= r;
        pos += used;
        if (screen_panels(e)) {
            const std::uint16_t value = e.res16(o.data + at + 6);
            const std::uint16_t top = value & 0x8000;
            // The top bit is a mark that must survive, and only the lower 15 bits are the offset,
            // in two-byte units for the large format.
            std::uint32_t offset = (value & 0x7FFFu) * (e.large ? 2 : 1);
            offset = translate_panel_offset(e, offset);
            // Back to two-byte units. When reading, 0x8032 means byte 100; moved to 140 it becomes
            // 70 and is stored as 0x8046.
            if (e.large) offset /= 2;
            e.wr16(o.data + at + 6, static_cast<std::uint16_t>((offset & 0x7FFF) | top));
        }
    }
    if (pos < size && !o.put(s + pos, size - pos)) return bad(e);
    return flags;
}

// ---- kind 14: lists and a text block ----

std::int32_t cvt_block_text(Engine& e, const unsigned char* s, std::uint32_t size, Out& o) {
    std::int32_t flags = 0, r;
    std::uint32_t used = 0;
    if ((r = one(e, 82, s, size, o, &used)) < 0) return r;
    flags |= r;
    const std::uint32_t position = e.rd16(s), length = e.rd16(s + 2);
    // The text must start behind the 4-byte head and end inside the slot, which also keeps the
    // subtraction below from wrapping.
    if (position < 4 || position > size || length > size - position) return bad(e);
    // Whatever lies between the head and the text is a list of 4-byte entries: position 14 gives
    // 2.
    const std::uint32_t entries = (position - 4) / 4;
    if ((r = many(e, 83, entries, s + used, position - used, o, &used)) < 0) return r;
    flags |= r;
    // Fills what the entries leave free, 2 bytes for position 14, so the text position in the head
    // stays valid.
    if (!o.fill(0xFF, position - 4 - used)) return bad(e);
    const std::uint32_t at = o.length;
    if ((r = text(e, Text::kMixed, s + position, length, o)) < 0) return r;
    flags |= r;
    // The text may have changed its length, so the head's second field is set again.
    e.wr16(o.data + 2, static_cast<std::uint16_t>(o.length - at));
    // Brings the slot to a multiple of 4: a length of 13 takes 3 bytes, a length of 12 none.
    const std::uint32_t rest = (4 - (o.length & 3)) & 3;
    if (!o.fill(0xFF, rest)) return bad(e);
    return flags;
}

}  // namespace

std::int32_t convert_section(Engine& e, int slot, int kind, const unsigned char* src,
                             std::uint32_t size, Out& dst) {
    // Only the low byte of desc_pad is the layout number.
    const int desc = e.context->layout->rows[slot].desc_pad & 0xFF;
    switch (kind) {
        case 2:
            return cvt_extended_records(e, slot, src, size, dst);
        case 3:
            return cvt_head_entries(e, slot, desc, src, size, dst);
        case 4:
            return cvt_record_lists(e, slot, desc, src, size, dst);
        case 5:
            return cvt_item_data(e, src, size, dst);
        case 6:
            return cvt_edit_data(e, src, size, dst);
        case 7:
            return cvt_attached(e, src, size, dst);
        case 8:
            return cvt_short_texts(e, src, size, dst);
        case 9:
            return cvt_described_rows(e, slot, src, size, dst);
        case 11:
            return cvt_pool_texts(e, src, size, dst);
        case 12:
            return cvt_title(e, src, size, dst);
        case 13:
            return cvt_panel_refs(e, src, size, dst);
        case 14:
            return cvt_block_text(e, src, size, dst);
        // Kinds without a converter here, such as 10, are reported as -901.
        default: return record_error(-901, e.error);
    }
}

}  // namespace formdesc
