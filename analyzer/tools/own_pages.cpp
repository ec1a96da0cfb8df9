// The static program's own pages, mapped in at its start.
//
// On the virtual machines the suite runs on, a page fault costs as much as
// tens of thousands of instructions, and mapping a page in a call that maps
// many costs a fiftieth of that. A run reads code and constants all over
// the program (a fault for every 64 KB stretch it enters: the system maps
// the pages around a fault with it) and writes here and there in its data
// (the C++ runtime's, the platform's, the passes' statics: a fault for
// every page written, two when it was read first). Asked for all of them at
// once before the static constructors run, they cost one call a segment,
// and less than the faults of a 15-line program's run.
#include <elf.h>
#include <link.h>
#include <sys/mman.h>

#include <cstdint>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#define MADV_POPULATE_WRITE 23
#endif

namespace {

int MapSegments(dl_phdr_info* info, size_t, void* first) {
    // The program itself comes first; nothing else is loaded.
    if (!*static_cast<bool*>(first)) return 1;
    *static_cast<bool*>(first) = false;
    const uintptr_t page = 4096;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD) continue;
        const uintptr_t from = (info->dlpi_addr + p.p_vaddr) & ~(page - 1);
        const uintptr_t to = (info->dlpi_addr + p.p_vaddr + p.p_memsz + page - 1) & ~(page - 1);
        void* at = reinterpret_cast<void*>(from);
        // A writable segment may be read-only by now (the part the start-up
        // protects once set): read it in then. Old systems know neither
        // request; the pages then come a fault at a time, as before.
        if ((p.p_flags & PF_W) == 0 || ::madvise(at, to - from, MADV_POPULATE_WRITE) != 0)
            ::madvise(at, to - from, MADV_POPULATE_READ);
    }
    return 1;
}

[[gnu::constructor(101)]] void MapOwnPages() {
    bool first = true;
    dl_iterate_phdr(MapSegments, &first);
}

}  // namespace
