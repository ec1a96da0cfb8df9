// Reading a descriptor into a FormContext (fcrmain, fcrcancel) and writing it
// back in stored form (fcwmain, fcwcancel).
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine.h"
#include "formdesc/hostcode.h"
#include "formfile.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/syserror.h"

namespace formdesc {

namespace {

// Moves a form descriptor between its stored form and the section sets of a context. Reading
// converts the header first, derives the section sizes from it, then loads and converts the
// sections; writing converts the held set if needed and puts the result into a temporary file that
// is moved over the target. The sections array holds the source set first and the result set
// kFormSetEntries later. The request's state steers closing: 1 marks a file opened here, 2 a
// descriptor in memory. Sets are held in the normal slot order and take the stored order only
// during conversion and writing.
constexpr const char kPseudoName[] = "\\\\\\FOLIANT_CNV\\FCRMAIN\\MEDONMEMORY";
constexpr const char kSuffixKey[] = "SOFTWARE\\Vantrel\\FOLIANT\\CurrentVersion";
constexpr const char kDefaultSuffixes[] = "PMD;SMD";
// The name buffer of fcrmain has two halves of this size: the suffix list in the first, the name
// being tried in the second.
constexpr std::uint32_t kSuffixHalf = 260;
// A name must leave room for '.', a three-letter suffix and the terminator.
constexpr std::size_t kLongestName = kSuffixHalf - 5;

// The kind mask of each level pair (source level × 8 + target level).
struct KindMasks {
    // The index has the same form as level_pair in build_parameters, so both must change together:
    // level 3 to level 4 is entry 28.
    std::uint16_t masks[64] = {};
    KindMasks() {
        for (int s = 0; s < 8; ++s)
            for (int t = 0; t < 8; ++t) masks[s * 8 + t] = level_pair_mask(s, t);
    }
};

// Runs when tables_flag is 1 and resets it. The masks are built once, on the first call, and are
// static, so contexts share them and the stored pointer stays valid.
void install_tables(FormContext* context) {
    static const KindMasks kMasks;
    context->tables[0] = record_desc_table();
    context->tables[1] = field_desc_table();
    context->tables[2] = kMasks.masks;
    context->tables_flag = 0;
}

// Builds the parameters of a conversion from the request; -901 when the
// request's forms, levels or code types cannot be converted.
std::int32_t build_parameters(const FormRequest* rq, std::uint8_t phase,
                              ConversionParameters* p) {
    *p = ConversionParameters{};
    p->sb_substitute = rq->sb_substitute;
    p->db_substitute = rq->db_substitute;
    p->source_form = rq->source_form;
    p->result_form = rq->result_form;
    // Generation 17 overrides both forms of the request before they are tested below, so their
    // values in the request do not matter.
    if (rq->generation == 17) p->source_form = p->result_form = 1;
    p->phase = p->sub_phase = phase;
    p->byte_order = rq->byte_order;
    p->generation = rq->generation;
    p->medium_kind = rq->medium_kind;
    p->code_byte = rq->code_byte;
    p->option_byte = rq->option_byte;
    p->source_code_type = rq->code_type;
    if (p->source_form >= 2 || p->result_form >= 2 || phase >= 4 || p->byte_order >= 2)
        return -901;
    const std::uint8_t level = rq->level;
    const std::uint8_t target = rq->target_level;
    // A target of 128 keeps the level. Level * 9 equals level + 8 * level, the entry for a level
    // paired with itself: 27 for level 3.
    if (target == 128) {
        if (level > 4) return -901;
        p->level_pair = static_cast<std::uint8_t>(level * 9);
    } else {
        if (level >= 5 || target >= 5) return -901;
        p->level_pair = static_cast<std::uint8_t>(target + 8 * level);
    }
    // Code type 1 belongs to levels 0 to 2 and to no other; a mismatch in either direction is
    // refused.
    if ((rq->code_type == 1) != (level < 3)) return -901;
    std::uint8_t tct = rq->target_code_type;
    if (tct != 0) {
        if (target == 128) {
            tct = rq->code_type;  // whatever the request gave
        } else if (tct > 3 || (target < 3 && tct != 1) || (target >= 3 && tct == 1)) {
            return -901;
        }
    } else if (phase == 3) {
        return -901;
    } else if (target == 128) {
        tct = rq->code_type;
    } else if (target < 3) {
        tct = 1;
    } else {
        // Going from a level below 3 to 3 or 4 gives code type 2; between the higher levels the
        // source type stays.
        tct = level < 3 ? 2 : rq->code_type;
    }
    p->target_code_type = tct;
    return 0;
}

// Closes the request's file (ignoring a failed close) and frees the sets
// that the context's clean-up mode names.
void error_cleanup(FormRequest* rq, FormContext* cx, FormError* er) {
    // In state 2 handle_or_length is the length of the caller's memory, not a handle, so it must
    // neither be closed nor cleared.
    if (rq->state == 1) {
        std::uint32_t syserr = 0;
        fcsclose(rq->handle_or_length, &syserr);
        rq->handle_or_length = 0;
        rq->state = 0;
    }
    fcmfree(cx, er, cx->cleanup_mode);
}

// The suffixes to try: the registry value, or the default.
std::string suffix_list() {
    plat::RegKey key;
    if (plat::reg_open_key(plat::RegRoot::LocalMachine, kSuffixKey, plat::RegAccess::Read, key) !=
        plat::kRegSuccess)
        return kDefaultSuffixes;
    plat::RegType type = plat::RegType::None;
    std::uint32_t size = 0;
    // fcrmain copies the list with its terminator into 260 bytes, so this limit must stay below
    // that half. A missing, mistyped or oversized value falls back to the default instead of
    // failing the read.
    if (plat::reg_query_value(key, "SMDACS_SUF", &type, &size) != plat::kRegSuccess ||
        type != plat::RegType::String || size <= 1 || size > 256)
        return kDefaultSuffixes;
    std::string value;
    if (plat::reg_get_string(key, "SMDACS_SUF", value) != plat::kRegSuccess || value.empty())
        return kDefaultSuffixes;
    return value;
}

// Moves slots first..last of a set up by one and puts the old slot `last+1`
// (or down: the reverse) so that the alternative order and the normal order
// swap: to_normal moves slot 35 to 40 and 36..40 down to 35..39.
void reorder(SectionEntry* set, bool to_normal) {
    if (to_normal) {
        const SectionEntry moved = set[35];
        for (int slot = 35; slot < 40; ++slot) set[slot] = set[slot + 1];
        set[40] = moved;
    } else {
        const SectionEntry moved = set[40];
        // Runs downwards so that each entry is copied before it is overwritten. Only the entries
        // move; the section bytes stay at their addresses.
        for (int slot = 40; slot > 35; --slot) set[slot] = set[slot - 1];
        set[35] = moved;
    }
}

// The write primitive reports what it did; -305 unless the whole count went.
bool write_all(std::uint32_t handle, const void* data, std::uint32_t count) {
    std::uint32_t syserr = 0;
    // The system error is dropped here: a short write and a failed one look the same to the
    // caller.
    return fcs_write(handle, data, count, &syserr) == static_cast<std::int32_t>(count);
}

// The path check before writing: 0 or a negative code (recorded but -322).
std::int32_t write_path_check(FormRequest* rq, FormContext* cx, FormError* er) {
    const std::uint32_t attrs = plat::file_attributes(rq->name);
    if (attrs == plat::kInvalidAttributes) {
        // Code 2 returns 0 at once, so no overwrite question is asked. Code 80 leaves the switch
        // and is treated like a target whose attributes were read.
        switch (plat::last_error()) {
            case 2: return 0;
            case 3: case 53: case 123: case 206: return record_error(-312, er);
            case 65: return record_error(-301, er);
            case 1006: case 1392: return record_error(-307, er);
            case 80: break;
            default: return -322;
        }
    } else {
        if (attrs & plat::kAttrDirectory) return record_error(-208, er);
        if (attrs & (plat::kAttrSystem | plat::kAttrHidden)) return record_error(-225, er);
        if (attrs & plat::kAttrReadOnly) return record_error(-318, er);
    }
    // Non-zero flags mean that overwriting has been agreed.
    if (rq->flags != 0) return 0;
    if (er && er->quiet) {
        // With nobody to ask, the write is refused. Mode 1 makes a later fcwmain skip the
        // conversion and write the result set as it stands.
        cx->write_mode = 1;
        return record_error(-310, er);
    }
    // Recording -399 puts the question through the report hook, and the reply is read from the
    // error record. Answer 0x20 agrees and is kept in flags, so the same request is not asked
    // again; without an error record the write is refused.
    record_error(-399, er);
    if (er && er->answer == 0x20) {
        rq->flags = 1;
        return 0;
    }
    return record_error(-310, er);
}

}  // namespace

}  // namespace formdesc

using namespace formdesc;

extern "C" {

// Returns a negative code, or the two conversion results combined by a bitwise or. The header has
// to be converted before the sections can be sized, hence two passes. Unless close is 1, an opened
// file stays open in the request until fcrcancel or a later close.
FORMDESC_EXPORT std::int32_t fcrmain(FormRequest* rq, FormContext* cx, FormError* er,
                                     std::int32_t close) try {
    if (!rq || !cx || !cx->sections || !cx->areas) return -901;
    // Mode 2 becomes 1 for the conversions, but is remembered: such a caller gets offsets in the
    // result header, not addresses.
    const bool was_two = cx->link_mode == 2;
    if (was_two) cx->link_mode = 1;
    if (cx->tables_flag == 1) install_tables(cx);

    const char* caller_name = rq->name;
    char* buffer = nullptr;
    void* buffer_handle = nullptr;
    // Undoes the switch of rq->name to the search buffer. The plain returns above the allocation
    // do not need it, since rq->name is still the caller's pointer there.
    auto finish = [&](std::int32_t result) {
        rq->name = caller_name;
        if (buffer) frfree(buffer, buffer_handle);
        return result;
    };

    const bool in_memory = rq->state == 2;
    if (rq->handle_or_length == 0 && !in_memory) {
        if (!rq->name) return -901;
        if (std::strcmp(rq->name, kPseudoName) == 0) return 0;
        // Flag bit 1 asks for the suffix search; without it the name is checked as given.
        if (!(rq->flags & 1)) {
            if (const std::int32_t r = read_path_check(rq->name, er); r != 0) return r;
        } else {
            buffer = static_cast<char*>(fralloc(2 * kSuffixHalf, &buffer_handle));
            if (!buffer) return -401;
            const std::size_t length = std::strlen(caller_name);
            // Tested before the copy: 255 characters, a dot, three letters and the terminator fill
            // the 260 bytes exactly.
            if (length > kLongestName) return finish(record_error(-212, er));
            const std::string list = suffix_list();
            std::memcpy(buffer, list.c_str(), list.size() + 1);
            char* name = buffer + kSuffixHalf;
            std::memcpy(name, caller_name, length + 1);
            rq->name = name;
            // The code to return when the list holds no usable suffix, such as one made of
            // semicolons alone.
            std::int32_t last = -209;
            std::string found;
            std::size_t start = 0;
            while (start <= list.size()) {
                std::size_t end = list.find(';', start);
                if (end == std::string::npos) end = list.size();
                // Cut to three letters, which is what kLongestName leaves room for. For "PMD;SMD"
                // the loop takes PMD, then SMD, and ends with start at 8.
                const std::string suffix = list.substr(start, std::min<std::size_t>(end - start, 3));
                start = end + 1;
                if (suffix.empty()) continue;
                // Written at the end of the bare name each time, so a new suffix replaces the one
                // tried before.
                std::snprintf(name + length, kSuffixHalf - length, ".%s", suffix.c_str());
                last = read_path_check(name, er);
                if (last == 0) {
                    found = suffix;
                    break;
                }
            }
            if (found.empty()) return finish(last == 0 ? -209 : last);
            // Flag bit 2 writes the suffix into the caller's own string, which must therefore be
            // writable and have room for up to five more bytes, terminator included.
            if (rq->flags & 2) {
                char* own = const_cast<char*>(caller_name);
                own[length] = '.';
                std::memcpy(own + length + 1, found.c_str(), found.size() + 1);
            }
        }
    }
    // In memory, name points to the descriptor's bytes and handle_or_length gives their count;
    // both are needed.
    if (in_memory && (rq->handle_or_length == 0 || !rq->name)) return finish(-901);

    SectionEntry* src = cx->sections;
    SectionEntry* res = cx->sections + kFormSetEntries;
    if (!cx->caller_areas) {
        if (const std::int32_t r = plan_source_areas(1024, cx, er, 1); r < 0) return finish(r);
    }
    auto fail = [&](std::int32_t code) {
        error_cleanup(rq, cx, er);
        return finish(code);
    };

    // Header pass.
    if (!in_memory && rq->handle_or_length == 0) {
        std::uint32_t handle = 0, syserr = 0;
        const std::int32_t r = fcsopenfile(rq->name, rq->open_kind == 1 ? 0x20 : 0x12, &handle,
                                           &syserr);
        if (r != 0) {
            fcmfree(cx, er, 0);
            return finish(r == -222 ? r : record_error(r, er));
        }
        rq->handle_or_length = handle;
        // From here on error_cleanup and fcrcancel know that there is a file to close.
        rq->state = 1;
    }
    src[0] = SectionEntry{};
    // The largest size header_size can give, so the rest of a longer header can be read in behind
    // the first 256 bytes without placing the slot again.
    src[0].size = 1024;
    if (place_section(cx, 0, 0) < 0) return fail(record_error(-401, er));
    unsigned char* header = src[0].address;
    const auto* memory = reinterpret_cast<const unsigned char*>(rq->name);
    const std::uint32_t memory_length = in_memory ? rq->handle_or_length : 0;
    // In memory the position is used and checked by subtraction, as at + count could wrap. From a
    // file the position is ignored and reading goes on where it stopped, so the calls must follow
    // the stored order without gaps.
    auto take = [&](std::uint32_t at, unsigned char* to, std::uint32_t count) {
        if (in_memory) {
            if (at > memory_length || count > memory_length - at) return false;
            std::memcpy(to, memory + at, count);
            return true;
        }
        std::uint32_t syserr = 0;
        return fcsread(rq->handle_or_length, to, count, &syserr) == count;
    };
    // Bytes 9 and 13, which decide the full header size, lie in these first 256 bytes.
    if (!take(0, header, 256)) return fail(record_error(-204, er));
    const std::uint32_t hsize = header_size(header[9], header[13]);
    if (hsize > 256 && !take(256, header + 256, hsize - 256)) return fail(record_error(-204, er));
    src[0].size = static_cast<std::uint16_t>(hsize);
    // Must come before build_parameters, which takes generation, kind, level and code type from
    // the request filled here.
    if (const std::int32_t r = check_header(header, rq); r != 0) return fail(record_error(r, er));
    cx->layout = (header[33] & 0x40) ? &kAlternativeLayout : &kNormalLayout;
    ConversionParameters params;
    if (build_parameters(rq, 1, &params) < 0) return fail(record_error(-901, er));
    const std::int32_t first = cvt_descriptor(&params, cx, nullptr, er);
    if (first < 0) return fail(first);

    // Keep the converted header; the source set goes.
    WorkArea header_area = cx->areas[kFormResultAreaBase + res[0].area - 1];
    // Clearing the entry takes the area away from the context, so freeing the context's areas
    // cannot release the header still needed below. Area numbers start at 1, hence the - 1 in the
    // index.
    cx->areas[kFormResultAreaBase + res[0].area - 1] = WorkArea{};
    cx->result_count = 0;
    if (!cx->caller_areas) fcmfree(cx, er, 0);
    // compute_section_sizes leaves slots without a usable offset field untouched, so old entries
    // must not remain.
    for (int slot = 0; slot < kFormSlots; ++slot) src[slot] = res[slot] = SectionEntry{};
    // The context no longer holds the converted header, so a failure from here on has to free it
    // separately.
    auto fail2 = [&](std::int32_t code) {
        if (header_area.address) frfree(header_area.address, header_area.handle);
        return fail(code);
    };

    // Section pass.
    unsigned char* converted = header_area.address;
    // The converted header is in the request's byte order, unlike the stored one that check_header
    // read.
    const bool big = rq->byte_order == 1;
    const std::uint32_t total = get32(converted + 16, big);
    if (const std::int32_t r = compute_section_sizes(converted, hsize, total, big, cx->layout, src,
                                                     -253);
        r < 0)
        return fail2(record_error(r, er));
    // The computed size of slot 0 is the header, which is already held in header_area and must not
    // be placed or read again.
    src[0].size = 0;
    if (!cx->caller_areas) {
        if (const std::int32_t r = plan_source_areas(total, cx, er, 0); r < 0) return fail2(r);
    }
    // Sections follow the header in slot order without gaps: with a 384-byte header and sizes 616
    // and 200, they are read at 384 and 1000.
    std::uint32_t at = hsize;
    for (int slot = 1; slot < kFormSlots; ++slot) {
        if (src[slot].size == 0) continue;
        if (place_section(cx, 0, slot) < 0) return fail2(record_error(-401, er));
        if (!take(at, src[slot].address, src[slot].size)) return fail2(record_error(-204, er));
        at += src[slot].size;
    }
    if (!in_memory && close == 1) {
        std::uint32_t syserr = 0;
        const std::int32_t r = fcsclose(rq->handle_or_length, &syserr);
        // Cleared even when the close failed, so that the clean-up in fail2 does not close the
        // same handle twice.
        rq->handle_or_length = 0;
        rq->state = 0;
        if (r != 0) return fail2(-221);
    }
    // Drops the section whose offset field is at 204, or at 288 for generations other than 0. It
    // is removed after reading, because a file is read in sequence, and its offset and count are
    // zeroed so that the header agrees.
    if (rq->drop_flag == 1) {
        const std::uint16_t pos = rq->generation == 0 ? 204 : 288;
        for (int slot = 1; slot < kFormSlots; ++slot) {
            const SectionLayoutRow& row = cx->layout->rows[slot];
            if (row.offset_pos != pos) continue;
            src[slot].address = nullptr;
            src[slot].size = 0;
            put32(converted + pos, 0, big);
            if (row.count_pos && row.count_pos + 2u <= hsize) put16(converted + row.count_pos, 0, big);
        }
    }
    if (build_parameters(rq, 2, &params) < 0) return fail2(record_error(-901, er));
    const std::int32_t second = cvt_descriptor(&params, cx, &header_area, er);
    if (second < 0) return fail2(second);
    const std::int32_t result = first | second;

    unsigned char* out = res[0].address;
    // Replaces the offsets in the result header by section addresses. This must precede the
    // reordering below, since the layout rows match the slots only while the set is in stored
    // order.
    if (cx->link_mode == 1 && !was_two) {
        for (int slot = 1; slot < kFormSlots; ++slot) {
            const std::uint16_t pos = cx->layout->rows[slot].offset_pos;
            if (pos == 0 || pos + 4u > hsize) continue;
            const auto address =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(res[slot].address));
            put32(out + pos, address, big);
        }
        // Copies the field at 176 to 172 after the loop, so that both hold the address and not the
        // old offset.
        std::memcpy(out + 172, out + 176, 4);
    }
    // Brings the result into the normal order, as reorder does with to_normal set. The header bit
    // stays set, and fcwmain uses it to restore the stored order.
    if (out[33] & 0x40) {
        const SectionEntry moved = res[35];
        for (int slot = 35; slot < 40; ++slot) res[slot] = res[slot + 1];
        res[40] = moved;
    }
    fcmfree(cx, er, 0);
    miconv_relase();
    return finish(result);
} catch (const std::bad_alloc&) {
    return record_error(-401, er);
}

FORMDESC_EXPORT std::int32_t fcrcancel(FormRequest* rq, FormContext* cx, FormError* er) {
    if (!rq || !cx) return 0;
    if (cx->link_mode == 2) cx->link_mode = 1;
    if (rq->state == 1) {
        std::uint32_t syserr = 0;
        // A failed close returns before anything is freed and leaves state 1, so the work areas
        // are still held.
        if (fcsclose(rq->handle_or_length, &syserr) != 0) return -221;
        rq->handle_or_length = 0;
        rq->state = 0;
    }
    fcmfree(cx, er, 2);
    return 0;
}

// Returns the conversion result, 0 when nothing was converted, or a negative code. Only the name
// decides where the bytes go: a handle already in the request skips the path check and is closed
// before the new file is made.
FORMDESC_EXPORT std::int32_t fcwmain(FormRequest* rq, FormContext* cx, FormError* er,
                                     std::int32_t close) try {
    if (!rq || !cx || !cx->sections || !cx->areas || !rq->name) return -901;
    if (cx->link_mode == 2) cx->link_mode = 1;
    if (cx->tables_flag == 1) install_tables(cx);
    SectionEntry* src = cx->sections;
    SectionEntry* res = cx->sections + kFormSetEntries;

    // Either set may hold the descriptor; the result set is looked at first. Its header bit 0x40
    // tells which stored order the write needs.
    const unsigned char* held = res[0].address ? res[0].address : src[0].address;
    if (!held) return record_error(-901, er);
    const bool alternative = (held[33] & 0x40) != 0;
    cx->layout = alternative ? &kAlternativeLayout : &kNormalLayout;
    // The held set goes into the stored order for the write and back into
    // the normal order afterwards, whatever the outcome, so that a second
    // write of the same held descriptor moves the same sections.
    struct StoredOrder {
        // Null for the normal order, which needs no move. In link mode 1 the source set is moved,
        // as the conversion starts from it; otherwise the result set is written directly.
        SectionEntry* set;
        ~StoredOrder() {
            if (set) reorder(set, true);
        }
    } stored_order{alternative ? (cx->link_mode == 1 ? src : res) : nullptr};
    if (stored_order.set) reorder(stored_order.set, false);

    if (rq->handle_or_length == 0) {
        if (const std::int32_t r = write_path_check(rq, cx, er); r != 0) {
            error_cleanup(rq, cx, er);
            return r;
        }
    }
    std::int32_t result = 0;
    if (cx->write_mode == 0 && cx->link_mode == 1) {
        ConversionParameters params;
        if (build_parameters(rq, 3, &params) < 0) {
            error_cleanup(rq, cx, er);
            return record_error(-901, er);
        }
        // The result set holds the stored form of an earlier write of the
        // same descriptor, if any: the conversion makes it anew, so the old
        // one goes first and repeated writes do not run out of result areas.
        if (src[0].address) free_section_set(cx, 1, true);
        result = cvt_descriptor(&params, cx, nullptr, er);
        if (result < 0) {
            error_cleanup(rq, cx, er);
            return result;
        }
    } else if (cx->write_mode > 1) {
        // A write mode above 1 ends successfully without writing a file.
        miconv_relase();
        return 0;
    }
    if (!res[0].address) {
        error_cleanup(rq, cx, er);
        return record_error(-901, er);
    }
    // The stored form keeps its total big-endian, whatever byte order the held descriptor had.
    const std::uint32_t total = get32(res[0].address + 16, true);
    rq->total_length = total;
    if (total > 0x40000) {
        error_cleanup(rq, cx, er);
        return record_error(-353, er);
    }

    // The sections go to a new file beside the target, which replaces the
    // target only when every section is in: a failed write leaves the old
    // file as it was. The new file has a short name of its own, so any name
    // the target may have will do. While it is written, the target is held
    // open as creating it would open it: an open that denies this one
    // refuses the write before anything is made.
    if (rq->state == 1 || rq->handle_or_length != 0) {
        std::uint32_t syserr = 0;
        const std::int32_t r = fcsclose(rq->handle_or_length, &syserr);
        rq->handle_or_length = 0;
        rq->state = 0;
        if (r != 0) {
            error_cleanup(rq, cx, er);
            return -321;
        }
    }
    const std::string target = rq->name;
    plat::File held_target;
    if (plat::file_exists(target) &&
        !held_target.open(target, plat::Access::kReadWrite, plat::Share::kDenyAll,
                          plat::Disposition::kOpenExisting)) {
        // Taken before the clean-up, whose own system calls could change the last error.
        // Subtracting 100 turns a reading code into the matching writing code, as -212 into -312.
        const std::int32_t code = open_error_code(plat::last_error()) - 100;
        error_cleanup(rq, cx, er);
        return record_error(code, er);
    }
    const std::string_view folder = plat::path::folder(target);
    // Made in the target's own folder, or the current one when the name has none, so that the
    // later move stays within one folder.
    const std::string partial = plat::create_temp_file(folder.empty() ? "." : folder, "FCW");
    if (partial.empty()) {
        const std::int32_t code = open_error_code(plat::last_error()) - 100;
        error_cleanup(rq, cx, er);
        return record_error(code, er);
    }
    std::uint32_t handle = 0, syserr = 0;
    if (const std::int32_t r = fcsopenfile(partial.c_str(), 0x1010, &handle, &syserr); r != 0) {
        error_cleanup(rq, cx, er);
        plat::delete_file(partial);
        return record_error(r - 100, er);
    }
    // Stored before the first write, so that error_cleanup closes the file before a failed write
    // deletes it.
    rq->handle_or_length = handle;
    rq->state = 1;
    // Slot 0, the header, goes first and the rest follow in stored order; empty slots add no
    // bytes.
    for (int slot = 0; slot < kFormSlots; ++slot) {
        if (res[slot].size == 0 || !res[slot].address) continue;
        if (!write_all(handle, res[slot].address, res[slot].size)) {
            error_cleanup(rq, cx, er);
            plat::delete_file(partial);
            return record_error(-305, er);
        }
    }
    // The file is still open during the move, so a caller that did not ask for closing keeps a
    // handle to the new target.
    if (!plat::move_file(partial, target, true)) {
        const std::int32_t code = open_error_code(plat::last_error()) - 100;
        error_cleanup(rq, cx, er);
        plat::delete_file(partial);
        return record_error(code, er);
    }
    if (close == 1) {
        const std::int32_t r = fcsclose(handle, &syserr);
        rq->handle_or_length = 0;
        rq->state = 0;
        // The target has already been replaced at this point; -321 reports the close alone.
        if (r != 0) return -321;
    }
    miconv_relase();
    return result;
} catch (const std::bad_alloc&) {
    return record_error(-401, er);
}

// Closes only a file marked by state 1 and frees no work areas, since it gets no context. After a
// failed close the request is unchanged, so the handle is still on record.
FORMDESC_EXPORT std::int32_t fcwcancel(FormRequest* rq, FormError* /*er*/) {
    if (!rq || rq->state != 1) return 0;
    std::uint32_t syserr = 0;
    if (fcsclose(rq->handle_or_length, &syserr) != 0) return -321;
    rq->handle_or_length = 0;
    rq->state = 0;
    return 0;
}

}  // extern "C"
