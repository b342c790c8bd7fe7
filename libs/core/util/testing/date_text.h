#pragma once
// Whether a text has the shape of a date, YYYY-MM-DD: the tests of date texts check the shape
// where the day itself is not known.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

namespace velk::test {

inline bool all_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Year of min_year_digits to max_year_digits digits, then "-MM-DD" in digits.
inline bool has_date_shape(std::string_view text, std::size_t min_year_digits = 4, std::size_t max_year_digits = 4) {
  if (text.size() < 6) return false;
  const std::string_view year = text.substr(0, text.size() - 6), rest = text.substr(text.size() - 6);
  return year.size() >= min_year_digits && year.size() <= max_year_digits && all_digits(year) && rest[0] == '-' &&
         all_digits(rest.substr(1, 2)) && rest[3] == '-' && all_digits(rest.substr(4, 2));
}

inline constexpr std::size_t any_number_of_digits = std::numeric_limits<std::size_t>::max();

}  // namespace velk::test
