// Blocks on large pages: aligned, zeroed, writable to their last byte.
#include "platform/largepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(LargePages, BlocksAreAlignedZeroedAndWholeForEverySize) {
    for (std::size_t bytes : {std::size_t{4096}, plat::kLargePage, 3 * plat::kLargePage + 123}) {
        auto* block = static_cast<unsigned char*>(plat::map_large_pages(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % plat::kLargePage, 0u) << bytes;
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[bytes - 1], 0);
        std::memset(block, 0x5A, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5A);
        plat::unmap_large_pages(block, bytes);
    }
    plat::unmap_large_pages(nullptr, 0);  // nothing to give back
}
