// The process-wide state of the codeconv layer (inside the host-code library).
#pragma once

#include <cstddef>
#include <cstdint>

#include "formdesc/hostcode.h"
#include "platform/globalmem.h"
#include "platform/module.h"

namespace hostcode {

struct CodeconvState {
    CodeconvOpen open = nullptr;
    CodeconvExt ext = nullptr;
    CodeconvConvert convert = nullptr;
    CodeconvError error = nullptr;
    CodeconvClose close = nullptr;
    plat::ModuleHandle library = nullptr;
    bool loaded = false;
    bool enabled = true;
    struct Slot {
        std::intptr_t cd = 0;
        plat::HGlobal handle = nullptr;
        unsigned char* block = nullptr;  // locked address of the 160-byte block
        int mode = 0;
    } slots[8];
    struct Buffer {
        plat::HGlobal handle = nullptr;
        unsigned char* data = nullptr;
        std::size_t size = 0;
    } in, out;
};

extern CodeconvState g_cc;

}  // namespace hostcode
