/*
 * Exercises the area library through its C interface: zero filling, distinct handles, refused
 * releases and a negative size. The tests hand back the areas they obtain, because the book of
 * areas is one object shared by the whole process.
 */
#include "areakeep/areakeep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(AreaKeep, AreasAreZeroFilledAndReturnedByHandle) {
    // Size 0 leaves the zero check an empty range, so that round proves the area, its handle and
    // its release.
    for (int32_t size : {0, 1, 260, 712, 32767}) {
        int32_t handle = 0;
        auto* area = static_cast<unsigned char*>(LKGetArea(size, &handle));
        ASSERT_NE(area, nullptr) << size;
        EXPECT_NE(handle, 0);
        EXPECT_TRUE(std::all_of(area, area + size, [](unsigned char c) { return c == 0; }));
        EXPECT_EQ(LKFreeArea(handle, area), 0);
    }
}

TEST(AreaKeep, HandlesAreDistinct) {
    std::vector<std::pair<int32_t, void*>> areas;
    for (int i = 0; i < 100; ++i) {
        int32_t h = 0;
        void* p = LKGetArea(16, &h);
        ASSERT_NE(p, nullptr);
        for (auto& [oh, op] : areas) ASSERT_NE(oh, h);
        areas.emplace_back(h, p);
    }
    for (auto& [h, p] : areas) EXPECT_EQ(LKFreeArea(h, p), 0);
}

TEST(AreaKeep, WrongOrRepeatedReleaseIsRefused) {
    int32_t h1 = 0, h2 = 0;
    void* a1 = LKGetArea(8, &h1);
    void* a2 = LKGetArea(8, &h2);
    EXPECT_NE(LKFreeArea(h1, a2), 0);  // handle of another area
    EXPECT_NE(LKFreeArea(0, a1), 0);
    EXPECT_EQ(LKFreeArea(h1, a1), 0);
    EXPECT_NE(LKFreeArea(h1, a1), 0);  // released twice
    EXPECT_EQ(LKFreeArea(h2, a2), 0);
}

TEST(AreaKeep, NegativeSizeGivesNoArea) {
    // Starts non-zero to show that the failing call resets it.
    int32_t h = 7;
    EXPECT_EQ(LKGetArea(-1, &h), nullptr);
    EXPECT_EQ(h, 0);
}
