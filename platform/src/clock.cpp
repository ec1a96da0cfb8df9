// Local time and the millisecond tick, each with a test override.
#include "platform/clock.h"

#include <clocale>
#include <ctime>
#include <mutex>
#include <optional>

namespace plat {
namespace {

// Guards both overrides below; readers and setters alike take it. real_tick takes no lock, so it
// may be called with this one held.
std::mutex g_mutex;
std::optional<LocalTime> g_fixed_time;
std::optional<std::uint64_t> g_fixed_tick;

// Whole milliseconds of the monotonic clock, which setting the wall time does not move: 5 s and
// 250000000 ns give 5250.
std::uint64_t real_tick() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
}

}  // namespace

LocalTime local_time() {
    {
        std::lock_guard guard(g_mutex);
        if (g_fixed_time) return *g_fixed_time;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    t.day_of_week = tm.tm_wday;
    return t;
}

std::uint64_t tick_count64() {
    std::lock_guard guard(g_mutex);
    return g_fixed_tick ? *g_fixed_tick : real_tick();
}

// The low 32 bits, so it wraps to 0 after 2^32 ms (about 49.7 days); an unsigned 32-bit difference
// of two ticks stays right across one wrap.
std::uint32_t tick_count() {
    return static_cast<std::uint32_t>(tick_count64());
}

std::string format_local_time(const LocalTime& time, const char* format) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    tm.tm_wday = time.day_of_week;
    tm.tm_isdst = -1;
    // strftime follows LC_TIME; format in the C locale whatever the program set.
    locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t previous = c_locale ? uselocale(c_locale) : static_cast<locale_t>(nullptr);
    std::string out(64, '\0');
    for (;;) {
        std::size_t n = std::strftime(out.data(), out.size(), format, &tm);
        // strftime returns 0 both for a buffer too small and for an empty result, so the buffer
        // doubles from 64 up to 8192 before 0 is taken as empty. An empty format stops at once.
        if (n > 0 || out.size() > 4096 || !*format) {
            out.resize(n);
            break;
        }
        out.resize(out.size() * 2);
    }
    if (c_locale) {
        // The thread's locale goes back first: a locale still in use must not be freed.
        uselocale(previous);
        freelocale(c_locale);
    }
    return out;
}

void clock_set_local_time(const LocalTime& time) {
    std::lock_guard guard(g_mutex);
    g_fixed_time = time;
}

void clock_set_tick(std::uint64_t milliseconds) {
    std::lock_guard guard(g_mutex);
    g_fixed_tick = milliseconds;
}

void clock_advance_tick(std::uint64_t milliseconds) {
    std::lock_guard guard(g_mutex);
    // The first advance freezes the tick at its real value; from then on it moves only by these
    // calls until clock_reset.
    if (!g_fixed_tick) g_fixed_tick = real_tick();
    *g_fixed_tick += milliseconds;
}

void clock_reset() {
    std::lock_guard guard(g_mutex);
    g_fixed_time.reset();
    g_fixed_tick.reset();
}

}  // namespace plat
