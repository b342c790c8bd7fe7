#include "core/util/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace velk {
namespace {

TEST(NumberText, MessageAndPointForms) {
  struct Case { double v; const char* num; const char* point; };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{600, "600", "600.0"}, Case{16.5, "16.5", "16.5"}, Case{0.0001, "0.0001", "0.0001"},
                        Case{-0.0, "0", "-0.0"}, Case{1e21, "1000000000000000000000", "1000000000000000000000.0"},
                        Case{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"}, Case{inf, "inf", "inf"}}) {
    EXPECT_EQ(num_text(c.v), c.num) << c.v;
    EXPECT_EQ(point_text(c.v), c.point) << c.v;
  }
  std::array<double, 3> p{600, 400, 16};
  EXPECT_EQ(coords_text(p), "[600.0, 400.0, 16.0]");
  EXPECT_EQ(coords_text({-0.5, 1e-7}), "[-0.5, 0.0000001]");
  EXPECT_EQ(coords_text(std::span<const double>()), "[]");
}

TEST(NumberText, FixedDecimalsRoundHalvesAwayAndNeverNegativeZero) {
  EXPECT_EQ(fixed_text(0.25, 1), "0.3");
  EXPECT_EQ(fixed_text(-0.25, 1), "-0.3");
  EXPECT_EQ(fixed_text(-0.04, 1), "0.0");
  EXPECT_EQ(fixed_text(12, 1), "12.0");
}

TEST(NumberText, FixedDecimalsOfExtremeValuesAndCounts) {
  struct Case { double v; int decimals; const char* want; };
  for (const Case& c : {Case{-4503599627370497.0, 1, "-4503599627370497.0"},
                        Case{2.5, 0, "3"}, Case{-0.4, 0, "0"}, Case{1.25, -3, "1"},
                        Case{0.1, 60, "0.1000000000000000055511151231257827021182"}}) {
    EXPECT_EQ(fixed_text(c.v, c.decimals), c.want) << c.v;
  }
  std::string huge = fixed_text(1e300, 2);  // scaling would overflow; the value is written as it is
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
}

}  // namespace
}  // namespace velk
