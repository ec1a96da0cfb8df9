// Blocks on large pages (platform/largepages.h).
#include "platform/largepages.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

// Maps one large page more than asked for, so that an aligned run of bytes lies somewhere inside,
// then gives back both ends; null when the mapping fails.
void* map_large_pages(std::size_t bytes) noexcept {
    void* mem = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return nullptr;
    // Only the aligned part is kept.
    const auto start = reinterpret_cast<std::uintptr_t>(mem);
    // Rounds up to a multiple of kLargePage, which has to be a power of two: a start one page past
    // 3 * kLargePage gives 4 * kLargePage.
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
    if (aligned > start) ::munmap(mem, aligned - start);
    const std::uintptr_t tail = aligned + bytes, end = start + bytes + kLargePage;
    if (end > tail) ::munmap(reinterpret_cast<void*>(tail), end - tail);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void unmap_large_pages(void* block, std::size_t bytes) noexcept {
    if (block) ::munmap(block, bytes);
}

}  // namespace plat
