// The caller-owned records of one form-descriptor read and the write that
// follows it, set up as a caller of formdesc sets them up (the library's own
// conversion tables, quiet error recording).
#pragma once

#include <cstdint>
#include <string>

#include "formdesc/formdesc.h"

namespace testsupport {

struct FormSession {
    FormRequest rq{};
    FormContext cx{};
    FormError er{};
    SectionEntry sections[2 * kFormSetEntries]{};
    WorkArea areas[kFormWorkAreas]{};
    std::string name;

    FormSession() {
        cx.sections = sections;
        cx.areas = areas;
        cx.cleanup_mode = 2;
        er.quiet = 1;
        rq.sb_substitute = "?";
        rq.db_substitute = "\x81\x48";
        rq.option_byte = 2;  // own tables only
        rq.target_level = 128;
        rq.byte_order = 1;
        rq.open_kind = 1;
    }
    ~FormSession() { fcmfree(&cx, &er, 2); }
    FormSession(const FormSession&) = delete;
    FormSession& operator=(const FormSession&) = delete;

    SectionEntry* result() { return sections + kFormSetEntries; }
    const unsigned char* header() { return result()[0].address; }
    // The loaded result becomes the descriptor to be written.
    void hand_over() {
        for (int slot = 0; slot < kFormSlots; ++slot) {
            sections[slot] = result()[slot];
            result()[slot] = SectionEntry{};
        }
        for (int i = 0; i < 8; ++i) {
            areas[1 + i] = areas[kFormResultAreaBase + i];
            areas[kFormResultAreaBase + i] = WorkArea{};
        }
        cx.source_count = cx.result_count;
        cx.result_count = 0;
    }
    // Writes what the session loaded back into stored form at path, from the
    // loaded level and code type to the given ones; the result of fcwmain.
    std::int32_t store(const std::string& path, std::uint8_t target_level,
                       std::uint8_t target_code_type) {
        const unsigned char level_byte = header()[32];
        hand_over();
        rq.level = level_byte & 0x0F;
        rq.code_type = rq.level < 3 ? 1 : (level_byte & 0x80) ? 3 : 2;
        rq.target_level = target_level;
        rq.target_code_type = target_code_type;
        rq.flags = 1;
        rq.state = 0;
        rq.handle_or_length = 0;
        cx.link_mode = 1;
        cx.write_mode = 0;
        name = path;
        rq.name = name.c_str();
        return fcwmain(&rq, &cx, &er, 1);
    }
};

}  // namespace testsupport
