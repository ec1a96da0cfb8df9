/*
 * Drives the handle-based block allocator through its whole cycle: allocate a handle, lock it for
 * an address, unlock, resize, free, and map an address back to its handle. Many expectations
 * depend on state left by earlier calls, namely the lock count, the last error and the countdown
 * that makes a chosen allocation fail, so the order of the calls matters. The later tests repeat
 * the cycle for blocks below 4 GiB and for sizes around 65536 bytes.
 */
#include "platform/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/syserror.h"

using namespace plat;

namespace {

TEST(GlobalMemTest, BlockLifecycle) {
    HGlobal h = global_alloc(kGmemMoveable | kGmemZeroInit, 64);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(global_size(h), 64u);
    auto* p = static_cast<unsigned char*>(global_lock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
    EXPECT_EQ(global_handle(p), h);
    // Only the start address leads back to the handle; one byte further in gives null.
    EXPECT_EQ(global_handle(p + 1), nullptr);
    EXPECT_EQ(global_lock(h), p);
    EXPECT_EQ(global_lock_count(h), 2u);
    // The lock count goes 2, 1, 0. Unlock returns true while a lock remains, so the second call
    // returns false with kErrorSuccess, and the third, with nothing left to release, returns false
    // with kErrorNotLocked. The last error is what tells the two false results apart.
    EXPECT_TRUE(global_unlock(h));  // still locked once
    EXPECT_FALSE(global_unlock(h));
    EXPECT_EQ(last_error(), kErrorSuccess);
    EXPECT_FALSE(global_unlock(h));
    EXPECT_EQ(last_error(), kErrorNotLocked);

    // Growing keeps the contents and zero-fills the new part; shrinking keeps the front.
    std::memset(p, 0xAB, 64);
    ASSERT_EQ(global_realloc(h, 1000, kGmemMoveable | kGmemZeroInit), h);
    // The handle survives a reallocation but the address may not, so the block is locked again
    // before its bytes are read.
    p = static_cast<unsigned char*>(global_lock(h));
    EXPECT_EQ(p[63], 0xAB);
    EXPECT_EQ(p[64], 0);
    EXPECT_EQ(p[999], 0);
    EXPECT_EQ(global_handle(p), h);
    global_unlock(h);
    ASSERT_EQ(global_realloc(h, 10, kGmemMoveable), h);
    EXPECT_EQ(global_size(h), 10u);

    EXPECT_EQ(global_free(h), nullptr);
    // A freed handle is refused, not followed.
    EXPECT_EQ(global_lock(h), nullptr);
    EXPECT_EQ(last_error(), kErrorInvalidHandle);
    EXPECT_EQ(global_size(h), 0u);
    // A failed free hands the handle back, where a successful one returns null.
    EXPECT_EQ(global_free(h), h);
    EXPECT_EQ(global_realloc(h, 5, 0), nullptr);
    EXPECT_EQ(global_handle(p), nullptr);
}

TEST(GlobalMemTest, EmptyBlockHasAnAddress) {
    HGlobal h = global_alloc(kGmemMoveable, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(global_size(h), 0u);
    // A size of 0 still needs a real address, because global_handle must find the handle from it.
    void* p = global_lock(h);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(global_handle(p), h);
    EXPECT_EQ(global_free(h), nullptr);
}

TEST(GlobalMemTest, InjectedAllocationFailure) {
    // The number says which coming allocation fails: with 2 the first one passes, the growth to
    // 4096 bytes fails, and the one after that succeeds again.
    global_fail_allocation(2);
    HGlobal first = global_alloc(kGmemMoveable, 8);
    ASSERT_NE(first, nullptr);
    // The second allocation (a growing reallocation counts) fails; the block stays as it was.
    auto* p = static_cast<char*>(global_lock(first));
    std::memcpy(p, "1234567", 8);
    global_unlock(first);
    EXPECT_EQ(global_realloc(first, 4096, kGmemMoveable), nullptr);
    EXPECT_EQ(last_error(), kErrorNotEnoughMemory);
    EXPECT_EQ(global_size(first), 8u);
    EXPECT_STREQ(static_cast<char*>(global_lock(first)), "1234567");
    HGlobal third = global_alloc(kGmemMoveable, 8);
    EXPECT_NE(third, nullptr);

    global_fail_allocation(1);
    EXPECT_EQ(global_alloc(kGmemMoveable, 8), nullptr);
    EXPECT_EQ(last_error(), kErrorNotEnoughMemory);
    global_fail_allocation(3);
    global_fail_allocation(0);
    HGlobal fourth = global_alloc(kGmemMoveable, 8);
    EXPECT_NE(fourth, nullptr);
    for (HGlobal h : {first, third, fourth}) EXPECT_EQ(global_free(h), nullptr);
}

}  // namespace

TEST(GlobalMem, LowBlocksStayBelowFourGigabytes) {
    HGlobal block = global_alloc(kGmemMoveable | kGmemLow, 10000);
    ASSERT_NE(block, nullptr);
    auto* p = static_cast<unsigned char*>(global_lock(block));
    ASSERT_NE(p, nullptr);
    // The end of the block is compared, not just its start, so all 10000 bytes lie below 2^32.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(p) + 10000, std::uintptr_t{1} << 32);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(p[i], 0);
    p[9999] = 7;
    EXPECT_EQ(global_handle(p), block);
    global_unlock(block);
    // Growing keeps the contents, zero-fills the rest and stays low.
    ASSERT_EQ(global_realloc(block, 100000, 0), block);
    p = static_cast<unsigned char*>(global_lock(block));
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(p) + 100000, std::uintptr_t{1} << 32);
    EXPECT_EQ(p[9999], 7);
    EXPECT_EQ(p[99999], 0);
    EXPECT_EQ(global_size(block), 100000u);
    global_unlock(block);
    ASSERT_EQ(global_realloc(block, 16, 0), block);
    EXPECT_EQ(global_size(block), 16u);
    EXPECT_EQ(global_free(block), nullptr);
}

// Small blocks come from the heap, large ones are pages of their own: each
// kind is zero-filled when taken again after a dirty block was freed, and a
// reallocation across the boundary either way keeps the front and
// zero-fills the rest.
TEST(GlobalMem, BlocksOnBothSidesOfThePageBoundaryAreZeroAndMoveTheirContents) {
    struct Case {
        std::size_t from, to;
    };
    const Case cases[] = {{100, 70000}, {70000, 200000}, {200000, 100}, {65535, 65536},
                          {65536, 65535}, {300000, 300000 - 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        HGlobal dirty = global_alloc(kGmemMoveable, c.from);
        ASSERT_NE(dirty, nullptr);
        // Filling with 0xFF before the free makes reused memory show up as non-zero bytes in the
        // check below.
        std::memset(global_lock(dirty), 0xFF, c.from);
        global_unlock(dirty);
        global_free(dirty);

        HGlobal block = global_alloc(kGmemMoveable | kGmemZeroInit, c.from);
        ASSERT_NE(block, nullptr);
        auto* p = static_cast<unsigned char*>(global_lock(block));
        for (std::size_t i = 0; i < c.from; ++i) ASSERT_EQ(p[i], 0) << i;
        // The pattern runs from 1 to 251 and holds no zero, so a kept byte can't pass for a
        // zero-filled one. It also doesn't repeat in step with 4096-byte pages: byte 0 is 1 and
        // byte 4096 is 81.
        for (std::size_t i = 0; i < c.from; ++i) p[i] = static_cast<unsigned char>(i % 251 + 1);
        global_unlock(block);

        ASSERT_EQ(global_realloc(block, c.to, 0), block);
        EXPECT_EQ(global_size(block), c.to);
        p = static_cast<unsigned char*>(global_lock(block));
        EXPECT_EQ(global_handle(p), block);
        for (std::size_t i = 0; i < c.to; ++i) {
            // For 100 -> 70000, byte 99 must still be 100 and byte 100 must be 0. When shrinking,
            // i stays below c.from, so only the kept front is compared.
            const unsigned char want = i < c.from ? static_cast<unsigned char>(i % 251 + 1) : 0;
            ASSERT_EQ(p[i], want) << i;
        }
        global_unlock(block);
        EXPECT_EQ(global_free(block), nullptr);
    }
}
