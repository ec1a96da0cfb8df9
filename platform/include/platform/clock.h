// Local time and the millisecond tick.
//
// Both clocks can be frozen by tests: clock_set_local_time() makes
// local_time() return a fixed moment, clock_set_tick() and
// clock_advance_tick() drive tick_count(); clock_reset() returns both to the
// real clocks.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// A broken-down local time.
struct LocalTime {
    int year = 1970;      // four digits
    int month = 1;        // 1-12
    int day = 1;          // 1-31
    int hour = 0;         // 0-23
    int minute = 0;       // 0-59
    int second = 0;       // 0-59 (60 in a leap second)
    int millisecond = 0;  // 0-999
    int day_of_week = 4;  // 0 Sunday - 6 Saturday
};

// The current local time (or the time a test set).
LocalTime local_time();

// Milliseconds since an arbitrary start (system start), wrapping at 2^32 like
// the system tick; tick_count64() does not wrap.
std::uint32_t tick_count();
std::uint64_t tick_count64();

// Formats a time with strftime conversions in the C locale ("%b" is always
// "Jan".."Dec"), e.g. format_local_time(t, "WT%Y%b%d%H%M%S").
std::string format_local_time(const LocalTime& time, const char* format);

// Test hooks.
void clock_set_local_time(const LocalTime& time);
void clock_set_tick(std::uint64_t milliseconds);
void clock_advance_tick(std::uint64_t milliseconds);  // freezes the tick first if it was running
void clock_reset();

}  // namespace plat
