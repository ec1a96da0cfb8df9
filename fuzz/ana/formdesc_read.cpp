// Fuzz target of the form-descriptor reader: the input is a stored
// descriptor, read from memory twice. Read at its own level as stored, it is
// written back to a file of the scratch folder; read into Shift_JIS in the
// machine's order with addresses linked, it is walked by every decoder and
// then written back at level 2 in host code.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formdesc/decoders.h"
#include "formdesc/formdesc.h"
#include "fuzz_scratch.h"
#include "platform/registry.h"

namespace {

std::string g_out;

// The caller-owned records of one read and the write that follows it.
struct Session {
    FormRequest rq{};
    FormContext cx{};
    FormError er{};
    SectionEntry sections[2 * kFormSetEntries]{};
    WorkArea areas[kFormWorkAreas]{};

    Session(const std::uint8_t* data, std::size_t size) {
        cx.sections = sections;
        cx.areas = areas;
        cx.cleanup_mode = 2;
        er.quiet = 1;
        rq.sb_substitute = "?";
        rq.db_substitute = "\x81\x48";
        rq.option_byte = 2;  // the library's own tables
        rq.target_level = 128;
        rq.byte_order = 1;
        rq.open_kind = 1;
        rq.state = 2;
        rq.name = reinterpret_cast<const char*>(data);
        rq.handle_or_length = static_cast<std::uint32_t>(size);
    }
    ~Session() { fcmfree(&cx, &er, 2); }
    SectionEntry* result() { return sections + kFormSetEntries; }

    // Makes the loaded result the descriptor to write and writes it.
    void Store(std::uint8_t target_level, std::uint8_t target_code_type) {
        const unsigned char* header = result()[0].address;
        if (!header) return;
        const unsigned char level_byte = header[32];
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
        rq.level = level_byte & 0x0F;
        rq.code_type = rq.level < 3 ? 1 : (level_byte & 0x80) ? 3 : 2;
        rq.target_level = target_level;
        rq.target_code_type = target_code_type;
        rq.flags = 1;
        rq.state = 0;
        rq.handle_or_length = 0;
        cx.link_mode = 1;
        cx.write_mode = 0;
        rq.name = g_out.c_str();
        fcwmain(&rq, &cx, &er, 1);
    }
};

// Every decoder over a descriptor loaded for decoding; each walk is bounded,
// as a walk that never ends is a finding too but must not hang the target.
void Decode(const unsigned char* header) {
    unsigned char summary[32], item[92], group[36], attribute[24];
    void* context[5] = {const_cast<unsigned char*>(header), summary, item, group, attribute};
    char name[64], member[64];
    constexpr int kSteps = 100000;
    if (frmdinit(context) == 0) return;
    frmedchk(context);
    frmdcst(1, context, name);
    for (int mode : {2, 1}) {
        frreadinit(1, context, 2);
        for (int i = 0; i < kSteps && frmditm(2, context, name, mode) > 0; ++i) {
        }
    }
    std::string first_group;
    for (int i = 0; i < kSteps && frmdgrp(1, context, 1, name, nullptr, 0, nullptr) == 1; ++i) {
        if (first_group.empty()) first_group.assign(reinterpret_cast<char*>(group), 6);
        for (int k = 0; k < kSteps && frmdgrp(1, context, 2, nullptr, nullptr, 0, member) == 1; ++k) {
        }
    }
    if (!first_group.empty())
        for (int m = 1; m <= 3; ++m) frmdgrp(1, context, 3, nullptr, first_group.c_str(), m, member);
    for (int level : {2, 1}) {
        frreadinit(1, context, 4);
        for (int i = 0; i < kSteps && frmdatmn(level, context, name) == 1; ++i) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzana::MakeScratch("fuzz_formdesc_");
    // No codeconv is installed: the library's own tables convert.
    plat::registry_set_folder((dir / "registry").string());
    g_out = (dir / "OUT.SMD").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        Session own(data, size);
        if (fcrmain(&own.rq, &own.cx, &own.er, 1) >= 0) own.Store(128, 0);
    }
    {
        Session linked(data, size);
        linked.rq.target_level = 4;
        linked.rq.byte_order = 0;
        linked.cx.link_mode = 1;
        if (fcrmain(&linked.rq, &linked.cx, &linked.er, 1) >= 0) {
            Decode(linked.result()[0].address);
            linked.Store(2, 1);
        }
    }
    std::remove(g_out.c_str());
    return 0;
}
