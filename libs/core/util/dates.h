#pragma once
// Calendar dates as year-month-day text (2024-02-29), always the UTC date.
#include <cstdint>
#include <string>

namespace velk {

// The UTC date of a moment given in seconds since 1970-01-01 00:00:00 UTC; the year has at
// least four digits and as many more as it needs (10000-01-01).
std::string format_date(std::uint64_t seconds);

// Today's UTC date from the system clock; a clock before 1970 gives 1970-01-01.
std::string today_date();

}  // namespace velk
