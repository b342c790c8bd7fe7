#include "core/util/dates.h"

#include <fmt/format.h>

#include <chrono>

namespace velk {

std::string format_date(std::uint64_t seconds) {
  // Days to a proleptic Gregorian date, counting eras of 400 years from 1 March of year 0;
  // every value here is non-negative, so plain unsigned division is exact.
  std::uint64_t z = seconds / 86400 + 719468;
  std::uint64_t era = z / 146097;
  std::uint64_t doe = z - era * 146097;
  std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::uint64_t mp = (5 * doy + 2) / 153;
  std::uint64_t day = doy - (153 * mp + 2) / 5 + 1;
  std::uint64_t month = mp < 10 ? mp + 3 : mp - 9;
  std::uint64_t year = yoe + 400 * era + (month <= 2 ? 1 : 0);
  return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::string today_date() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  return format_date(seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds));
}

}  // namespace velk
