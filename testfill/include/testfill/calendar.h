// Calendar arithmetic in days for generated dates and time stamps: day 0 is
// 1970-01-01 of the proleptic Gregorian calendar, with no time zone, so that
// a date or time stamp is the same whatever the local zone is.
#pragma once

#include <cstdint>

namespace testfill {

inline std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

inline void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// The bounds of generated dates and time stamps: 1970-01-01 to 2038-01-19,
// and 1970-01-01 09:00:00 to 2038-01-19 03:14:07 in seconds from day 0.
inline constexpr std::int64_t kFirstDay = 0;
inline constexpr std::int64_t kLastDay = 24855;
inline constexpr std::int64_t kFirstSecond = 9 * 3600;
inline constexpr std::int64_t kLastSecond = kLastDay * 86400 + 3 * 3600 + 14 * 60 + 7;

}  // namespace testfill
