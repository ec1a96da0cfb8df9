// The heap a one-shot program puts on large pages: fresh memory handed out after the
// set-up lies in the part of the heap marked for them, small and large
// requests still work, and freeing does not shrink the heap (which would
// lose the mark). A program of its own: the set-up changes the whole
// process's heap. (Small pieces freed before the set-up may be handed out
// again from below the mark: their pages are touched already.)
#include "large_page_heap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the mapping holding `p` may be backed by large pages, from
// /proc/self/smaps; -1 when no mapping holds it.
int LargePagesAllowed(const void* p) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t lo = 0, hi = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> lo >> dash >> hi && dash == '-' &&
            line.find(':') > line.find(' ')) {
            inside = lo <= at && at < hi;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0)
            return std::atoi(line.c_str() + 12) != 0 ? 1 : 0;
    }
    return -1;
}

bool SystemOffersLargePages() {
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string mode;
    std::getline(f, mode);
    return !mode.empty() && mode.find("[never]") == std::string::npos;
}

TEST(LargePageHeap, FreshMemoryComesFromTheMarkedHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap is not the C library's";
#endif
    if (!SystemOffersLargePages()) GTEST_SKIP() << "no transparent huge pages";
    ASSERT_TRUE(UseLargePageHeap(std::size_t{64} << 20));
    const void* brk = sbrk(0);
    std::vector<char*> held;
    // An area block, a request above the usual limit for the heap and one
    // of megabytes; then a run of small pieces, the last of which no earlier
    // free can serve.
    for (size_t size : {size_t{61440}, size_t{200} << 10, size_t{3} << 20}) {
        char* p = static_cast<char*>(std::malloc(size));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5A, size);
        EXPECT_EQ(LargePagesAllowed(p), 1) << size << " bytes at " << static_cast<void*>(p);
        EXPECT_EQ(LargePagesAllowed(p + size - 1), 1) << size << " bytes";
        held.push_back(p);
    }
    for (int i = 0; i < 4000; ++i) {
        held.push_back(static_cast<char*>(std::malloc(48)));
        ASSERT_NE(held.back(), nullptr);
        std::memset(held.back(), 0x5A, 48);
    }
    EXPECT_EQ(LargePagesAllowed(held.back()), 1);
    for (char* p : held) std::free(p);
    // Freed memory stays in the heap: the break does not move back.
    EXPECT_EQ(sbrk(0), brk);
}

}  // namespace
