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
#include "testsupport/form_session.h"

namespace {

std::string g_out;

// A session reading the input from memory.
struct Session : testsupport::FormSession {
    Session(const std::uint8_t* data, std::size_t size) {
        rq.state = 2;
        rq.name = reinterpret_cast<const char*>(data);
        rq.handle_or_length = static_cast<std::uint32_t>(size);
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
        for (int k = 0; k < kSteps && frmdgrp(1, context, 2, nullptr, nullptr, 0, member) == 1;
             ++k) {
        }
    }
    if (!first_group.empty())
        for (int m = 1; m <= 3; ++m)
            frmdgrp(1, context, 3, nullptr, first_group.c_str(), m, member);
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
        if (fcrmain(&own.rq, &own.cx, &own.er, 1) >= 0) own.store(g_out, 128, 0);
    }
    {
        Session linked(data, size);
        linked.rq.target_level = 4;
        linked.rq.byte_order = 0;
        linked.cx.link_mode = 1;
        if (fcrmain(&linked.rq, &linked.cx, &linked.er, 1) >= 0) {
            Decode(linked.header());
            linked.store(g_out, 2, 1);
        }
    }
    std::remove(g_out.c_str());
    return 0;
}
