/*
 * Checks the settable clock and the environment helpers against results worked out by hand. A time
 * or tick set by a test stays in force until clock_reset, so the clock tests call it to get back
 * to real time. The environment tests first set or remove the names they depend on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/environment.h"

using namespace plat;

namespace {

TEST(ClockTest, RealClocksAreSane) {
    clock_reset();
    LocalTime t = local_time();
    EXPECT_GE(t.year, 2020);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
    EXPECT_TRUE(t.day_of_week >= 0 && t.day_of_week <= 6);
    // Equality is allowed because both reads can fall within the same tick.
    std::uint64_t a = tick_count64();
    EXPECT_LE(a, tick_count64());
}

TEST(ClockTest, TestsCanSetBothClocks) {
    LocalTime fixed;
    fixed.year = 2024;
    fixed.month = 3;
    fixed.day = 5;
    fixed.hour = 13;
    fixed.minute = 45;
    fixed.second = 2;
    fixed.millisecond = 7;
    fixed.day_of_week = 2;
    clock_set_local_time(fixed);
    LocalTime t = local_time();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.millisecond, 7);
    EXPECT_EQ(format_local_time(t, "WT%Y%b%d%H%M%S"), "WT2024Mar05134502");
    EXPECT_EQ(format_local_time(t, ""), "");

    // This is 16 below 2^32, so advancing by 0x20 (32) passes the limit by 16: the 32-bit count
    // reads 0x10 while the 64-bit one keeps the carry.
    clock_set_tick(0xFFFFFFF0ull);
    EXPECT_EQ(tick_count(), 0xFFFFFFF0u);
    clock_advance_tick(0x20);
    EXPECT_EQ(tick_count(), 0x10u);  // wraps like the system tick
    EXPECT_EQ(tick_count64(), 0x100000010ull);
    clock_reset();
    EXPECT_NE(local_time().year, 0);
    std::uint64_t before = tick_count64();
    clock_advance_tick(1000);  // from the real tick, then frozen
    EXPECT_GE(tick_count64(), before + 1000);
    clock_reset();
}

TEST(EnvironmentTest, ExpandsDefinedNamesOnly) {
    ASSERT_EQ(set_env("ORV_A", "x"), 0u);
    // Removes the name, so a value inherited from the shell cannot upset the cases below.
    ASSERT_EQ(set_env("ORV_UNDEF", std::nullopt), 0u);
    struct Case {
        const char* in;
        const char* out;
    };
    // An undefined pair is copied with both its percent signs and used up, so in the "50% of" row
    // only one sign is left after ORV_A and nothing expands.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a%ORV_A%b", "axb"},
        {"%ORV_A%%ORV_A%", "xx"},
        {"%ORV_UNDEF%", "%ORV_UNDEF%"},
        {"%ORV_UNDEF%%ORV_A%", "%ORV_UNDEF%x"},
        {"%%", "%%"},
        {"100%", "100%"},
        {"50% of %ORV_A%", "50% of %ORV_A%"},  // the first pair names " of "
        {"%ORV_A", "%ORV_A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand_environment(std::string_view(c.in)), c.out) << c.in;

    char buf[8];
    // Five bytes include the terminator. The result "axb" needs four, so a size of 3 must leave
    // this text as it was.
    std::memcpy(buf, "keep", 5);
    EXPECT_EQ(expand_environment("a%ORV_A%b", buf, 3), 4u);  // does not fit: only the size
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(expand_environment("a%ORV_A%b", buf, 4), 4u);
    EXPECT_STREQ(buf, "axb");
}

TEST(EnvironmentTest, GetAndSet) {
    EXPECT_EQ(set_env("ORV_B", "value=with=equals"), 0u);
    EXPECT_EQ(get_env("ORV_B"), "value=with=equals");
    EXPECT_EQ(set_env("ORV_B", std::nullopt), 0u);
    EXPECT_EQ(get_env("ORV_B"), std::nullopt);
    // A name may not be empty or contain '=', though a value may, as ORV_B shows.
    EXPECT_EQ(set_env("", "x"), 87u);
    EXPECT_EQ(set_env("A=B", "x"), 87u);
}

}  // namespace
