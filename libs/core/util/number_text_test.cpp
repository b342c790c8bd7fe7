/*
 * Compares number texts with exact strings, mostly at the edges where the form changes. The first
 * test runs the message and dump forms on the same values, then the coordinate lists. The other
 * two cover fixed decimals: ordinary rounding first, then huge values and decimal counts outside
 * the allowed range.
 */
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
                        Case{-0.0, "0", "-0.0"}, Case{1e21, "1000000000000000000000", "1e21"},
                        Case{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"}, Case{inf, "inf", "inf"}}) {
    EXPECT_EQ(message_number_text(c.v), c.num) << c.v;
    EXPECT_EQ(point_dump_text(c.v), c.point) << c.v;
  }
  // The dump form's exponent range, at its edges.
  struct Dump { double v; const char* text; };
  for (const Dump& d : {Dump{0.0001, "0.0001"}, Dump{0.00001, "1e-5"}, Dump{1e16, "1e16"}, Dump{1.5e-7, "1.5e-7"},
                        Dump{9999999999999998.0, "9999999999999998.0"}, Dump{-2.5e20, "-2.5e20"},
                        Dump{1.5e300, "1.5e300"}, Dump{0.0, "0.0"}})
    EXPECT_EQ(point_dump_text(d.v), d.text) << d.v;
  std::array<double, 3> p{600, 400, 16};
  EXPECT_EQ(coords_text(p), "[600.0, 400.0, 16.0]");
  EXPECT_EQ(coords_text({-0.5, 1e-7}), "[-0.5, 1e-7]");
  EXPECT_EQ(coords_text(std::span<const double>()), "[]");
}

TEST(NumberText, FixedDecimalsRoundHalvesAwayAndNeverNegativeZero) {
  // 0.25 is exact in binary, so scaling by 10 gives exactly 2.5, a true half that rounds to 3.
  EXPECT_EQ(fixed_text(0.25, 1), "0.3");
  EXPECT_EQ(fixed_text(-0.25, 1), "-0.3");
  // Rounding -0.4 gives a negative zero, whose sign must be dropped.
  EXPECT_EQ(fixed_text(-0.04, 1), "0.0");
  EXPECT_EQ(fixed_text(12, 1), "12.0");
}

TEST(NumberText, FixedDecimalsOfExtremeValuesAndCounts) {
  struct Case { double v; int decimals; const char* want; };
  // The first value is already past 2^52 in size, so it is written unrounded; -3 decimals are
  // clamped to 0 and 60 to 40.
  for (const Case& c : {Case{-4503599627370497.0, 1, "-4503599627370497.0"},
                        Case{2.5, 0, "3"}, Case{-0.4, 0, "0"}, Case{1.25, -3, "1"},
                        Case{0.1, 60, "0.1000000000000000055511151231257827021182"}}) {
    EXPECT_EQ(fixed_text(c.v, c.decimals), c.want) << c.v;
  }
  std::string huge = fixed_text(1e300, 2);  // scaling would overflow; the value is written as it is
  // 301 digits, the point and two decimals make 304.
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
}

}  // namespace
}  // namespace velk
