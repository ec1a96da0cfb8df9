// Small services of the form-descriptor library: error recording, work
// memory, the interface-level check and the medium checks.
#include "formfile.h"
#include "platform/globalmem.h"

namespace formdesc {

namespace {

struct DetailRange {
    std::int32_t high;  // the range runs from low up to high (both negative)
    std::int32_t low;
    std::uint32_t detail;
};

constexpr DetailRange kDetails[] = {
    {-101, -104, 1},   {-106, -109, 1},   {-111, -111, 2},    {-113, -113, 3},
    {-114, -114, 4},   {-112, -112, 10},  {-115, -115, 1001}, {-116, -116, 5599},
    {-201, -201, 14},  {-203, -204, 16},  {-206, -207, 16},   {-226, -226, 221},
    {-223, -223, 221}, {-213, -214, 221}, {-326, -326, 221},  {-323, -323, 221},
    {-313, -314, 221}, {-254, -254, 12},  {-225, -225, 12},   {-211, -212, 12},
    {-208, -209, 12},  {-253, -253, 23},  {-252, -252, 24},   {-251, -251, 4503},
    {-224, -224, 13},  {-202, -202, 13},  {-218, -219, 11},   {-217, -217, 20},
    {-216, -216, 18},  {-301, -301, 43},  {-325, -325, 42},   {-311, -312, 42},
    {-308, -308, 42},  {-302, -302, 61},  {-324, -324, 61},   {-318, -319, 41},
    {-303, -303, 45},  {-305, -307, 45},  {-317, -317, 40},   {-310, -310, 44},
    {-316, -316, 49},  {-315, -315, 47},  {-353, -353, 4600}, {-399, -399, 1000},
    {-401, -401, 211}, {-904, -904, 9},   {-905, -905, 1002},
};

// The host's report hook: shows the message of a detail number and may
// answer a question. This library has no host to ask, so it gives no answer.
bool report_hook(std::uint32_t /*report_context*/, std::uint32_t /*detail*/,
                 std::uint8_t* /*answer*/) {
    return false;
}

}  // namespace

std::uint32_t detail_number(std::int32_t code) {
    for (const DetailRange& r : kDetails)
        if (code <= r.high && code >= r.low) return r.detail;
    return 0;
}

std::int32_t record_error(std::int32_t code, FormError* error) {
    if (!error) return code;
    if (!error->quiet) {
        const std::uint32_t detail = detail_number(code);
        std::uint8_t answer = 0;
        if (detail == 0 || !report_hook(error->report_context, detail, &answer)) answer = 0;
        error->answer = answer;
    }
    error->last_error = code;
    return code;
}

void free_section_set(FormContext* context, int set, bool clear_slots) {
    std::uint16_t& count = set == 0 ? context->source_count : context->result_count;
    // The source set owns list positions 1 to 8 only.
    const int areas = set == 0 && count > 8 ? 8 : count;
    const int base = set == 0 ? 1 : kFormResultAreaBase;
    if (context->areas) {
        for (int i = 0; i < areas; ++i) {
            WorkArea& area = context->areas[base + i];
            if (area.address || area.handle) frfree(area.address, area.handle);
            area = WorkArea{};
        }
    }
    if (context->sections) {
        // A kept slot keeps its size; its address led into a freed area and
        // goes, so that no later call reads freed memory through it.
        SectionEntry* entries = context->sections + set * kFormSetEntries;
        for (int slot = 0; slot < kFormSlots; ++slot)
            entries[slot] =
                clear_slots ? SectionEntry{} : SectionEntry{nullptr, entries[slot].size, 0};
    }
    count = 0;
}

}  // namespace formdesc

using namespace formdesc;

extern "C" {

void* fralloc(std::uint32_t size, void** handle_out) {
    // Work areas lie below 4 GB, so that a linked header's 32-bit offset
    // fields can hold section addresses. The platform's heap has nothing to
    // compact, so a failed allocation is final.
    plat::HGlobal block =
        plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit | plat::kGmemLow, size);
    if (!block) return nullptr;
    if (plat::global_size(block) < size) {
        plat::global_free(block);
        return nullptr;
    }
    void* address = plat::global_lock(block);
    if (!address) {
        plat::global_free(block);
        return nullptr;
    }
    if (handle_out) *handle_out = block;
    return address;
}

std::int32_t frfree(void* address, void* handle) {
    plat::HGlobal block = address ? plat::global_handle(address) : nullptr;
    if (!block) block = static_cast<plat::HGlobal>(handle);
    if (!block) return 0;
    plat::global_unlock(block);
    plat::global_free(block);
    return 0;
}

std::int32_t fcmfree(FormContext* context, FormError* /*error*/, std::int32_t mode) {
    if (!context || mode < 0 || mode > 2) return 0;
    if (context->link_mode == 2) context->link_mode = 1;
    const bool clear_slots =
        context->link_mode == 0 || (context->link_mode == 1 && context->cleanup_mode == 1);
    if (mode == 0) {
        free_section_set(context, 0, clear_slots);
    } else if (mode == 1) {
        free_section_set(context, 1, clear_slots);
    } else {
        free_section_set(context, 1, clear_slots);
        free_section_set(context, 0, clear_slots);
    }
    return 0;
}

std::int32_t frflvchk(std::int32_t family, std::int32_t level) {
    static constexpr std::int32_t kLevels[] = {0, 1, 3, 1, 2, 1};
    if (level == 0 || family <= 0 || family > 5) return 0;
    return level <= kLevels[family] ? 1 : -4;
}

std::int32_t frmedchk(const void* decode_context) {
    if (!decode_context) return 0;
    const auto* header = *static_cast<const unsigned char* const*>(decode_context);
    if (!header) return 0;
    if (header[28] & 0x20) return -2;
    const std::uint8_t kind = header[13];
    if (kind < 0x80) return kind < 17 ? 1 : -3;
    return (kind & 0x7F) <= 1 ? 1 : -3;
}

std::int32_t fccIsPmdFile(std::uint32_t kind) { return kind == 14 || kind >= 0x80 ? 1 : 0; }

}  // extern "C"
