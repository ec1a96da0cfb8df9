// The heap of a one-shot program (an analysis, a transformation) on large pages.
//
// A run touches a few hundred kilobytes to some megabytes of heap, most of it
// fresh: every 4 KB page costs the process a page fault at first touch, and
// on a virtual machine a fault costs as much as tens of thousands of
// instructions. A 2 MB page, the system's transparent huge page, is
// faulted in once for 512 of them. The C library's heap grows by moving the
// program break, so the heap is one mapping: it is grown once, far enough,
// and the part above the first 2 MB boundary is marked for large pages
// before anything in it is touched. Big requests stay in the heap instead
// of getting mappings of their own, and freeing never shrinks it (the
// process ends soon; a shrunk and regrown heap would lose the mark).
//
// The heap's top piece is moved to just below the boundary by one request
// that fills the space up to it (its memory is never touched): the next
// piece's header then lies below the boundary and its memory above it. The
// filler's address shows whether the heap is laid out as expected (the C
// library's pieces carry 16 bytes of header in front of their memory); when
// it is not, the filler goes back and the heap stays as it was.
#include "large_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
constexpr size_t kPieceHeader = 16;
// Requests up to this size stay in the heap (the C library's upper limit).
constexpr int kMapThreshold = 32 << 20;
// The C library's default padding of each growth.
constexpr int kDefaultTopPad = 128 << 10;

}  // namespace

bool UseLargePageHeap(size_t bytes) {
#if defined(__GLIBC__) && defined(__x86_64__)
    if (mallopt(M_MMAP_THRESHOLD, kMapThreshold) != 1 || mallopt(M_TRIM_THRESHOLD, INT32_MAX) != 1)
        return false;
    // The heap's top piece ends at the program break.
    const auto brk = reinterpret_cast<uintptr_t>(sbrk(0));
    const size_t topSize = mallinfo2().keepcost;
    if (brk == static_cast<uintptr_t>(-1) || topSize == 0 || topSize > brk) return false;
    const uintptr_t top = brk - topSize;
    // The first boundary with room below it for a filler piece.
    uintptr_t boundary = (top + kLargePage - 1) & ~(kLargePage - 1);
    // The filler must be more than the top piece holds, so that the heap
    // grows for it (and by `bytes` more).
    while (boundary - top < kPieceHeader + 64 || boundary - kPieceHeader - top <= topSize)
        boundary += kLargePage;
    const size_t filler = boundary - kPieceHeader - top;
    // The growth that makes room for the filler brings `bytes` more with it.
    const int pad = bytes > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(bytes);
    if (mallopt(M_TOP_PAD, pad) != 1) return false;
    void* fill = std::malloc(filler - 8);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!fill) return false;
    if (reinterpret_cast<uintptr_t>(fill) != top + kPieceHeader) {
        std::free(fill);
        return false;
    }
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    if (end <= boundary) return false;
    return madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE) == 0;
#else
    (void)bytes;
    return false;
#endif
}
