/*
 * Checks the date conversion at the seconds where a day, a leap day or the year's length changes,
 * and the form of today's date.
 */
#include "core/util/dates.h"

#include <gtest/gtest.h>

#include "core/util/testing/date_text.h"

namespace velk {
namespace {

TEST(FormatDate, CivilDatesIncludingLeapDaysAndYearTenThousand) {
  struct Case { std::uint64_t seconds; const char* date; };
  // 86399 is the last second of a day and 86400 the first of the next; 2000 divides by 400 and so
  // has a 29 February.
  for (const Case& c : {Case{0, "1970-01-01"}, Case{86399, "1970-01-01"}, Case{86400, "1970-01-02"},
                        Case{951782400, "2000-02-29"}, Case{1709164800, "2024-02-29"},
                        Case{1709251199, "2024-02-29"}, Case{1709251200, "2024-03-01"},
                        Case{4107542400, "2100-03-01"},  // 2100 is no leap year
                        Case{253402300799, "9999-12-31"}, Case{253402300800, "10000-01-01"}}) {
    EXPECT_EQ(format_date(c.seconds), c.date) << c.seconds;
  }
}

TEST(FormatDate, TheLargestCountStillGivesADate) {
  EXPECT_TRUE(test::has_date_shape(format_date(UINT64_MAX), 5, test::any_number_of_digits));
}

TEST(TodayDate, HasTheDateForm) {
  std::string today = today_date();
  EXPECT_TRUE(test::has_date_shape(today)) << today;
  // Zero-padded fields make text order the same as date order.
  EXPECT_GE(today, "2024-01-01");
}

}  // namespace
}  // namespace velk
