/*
 * Lays boards made by board_body into boxes and checks which frame orient_part_in_box picks, or
 * the text of its refusal. The cases cover the three ways of lying, a box that fits two of them,
 * and boxes that fit none.
 */
#include "core/parts/orient.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velk {
namespace {

PartBody board_body(double length, double width, double thickness) {
  PartBody b;
  b.name = "X";
  b.size = {length, width};
  b.thickness = thickness;
  return b;
}

TEST(OrientPartInBox, TakesTheFirstMatchingWayOfLying) {
  struct Case {
    Point extents;
    Frame want;
  };
  const Point at{10, 20, 30};
  // The thickness axis points down or left in the last two cases, so the origin moves by 16 to
  // keep the board inside the box: y goes from 20 to 36, then x from 10 to 26.
  const Case cases[] = {
      {{600, 400, 16}, {{10, 20, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    // upright
      {{600, 16, 400}, {{10, 36, 30}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},   // flat, down from the top
      {{16, 400, 600}, {{26, 20, 30}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},   // on edge along the depth
  };
  for (const Case& c : cases) {
    auto f = orient_part_in_box(board_body(600, 400, 16), at, c.extents);
    ASSERT_TRUE(f) << f.error();
    EXPECT_EQ(*f, c.want);
  }
}

TEST(OrientPartInBox, AmbiguousSizesTakeTheEarlierCase) {
  // width equal to thickness fits upright and flat; upright wins
  auto f = orient_part_in_box(board_body(400, 16, 16), {0, 0, 0}, {400, 16, 16});
  ASSERT_TRUE(f);
  // Lying flat would give (0, -1, 0), so this axis alone tells the two apart.
  EXPECT_EQ(f->z, (Point{0, 0, 1}));
}

TEST(OrientPartInBox, RefusesABoxItDoesNotFit) {
  // Length and width are swapped here: a turn within the board's own plane is not among the ways
  // tried.
  auto f = orient_part_in_box(board_body(600, 400, 16), {0, 0, 0}, {400, 600, 16});
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "part “X” 600×400×16 does not fit the box [400.0, 600.0, 16.0]");

  // An excess of 1e-8 is over the 1e-9 tolerance, and the message prints enough digits to show it.
  auto g = orient_part_in_box(board_body(600.5, 400, 16), {0, 0, 0}, {600.5 + 1e-8, 400, 16});
  ASSERT_FALSE(g);
  EXPECT_EQ(g.error(), "part “X” 600.5×400×16 does not fit the box [600.50000001, 400.0, 16.0]");
}

TEST(OrientPartInBox, NotANumberNeverFits) {
  const double nan = std::nan("");
  EXPECT_FALSE(orient_part_in_box(board_body(600, 400, 16), {0, 0, 0}, {nan, 400, 16}));
  EXPECT_FALSE(orient_part_in_box(board_body(nan, 400, 16), {0, 0, 0}, {600, 400, 16}));
  auto f = orient_part_in_box(board_body(600, 400, 16), {0, 0, 0}, {600, 400, nan});
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "part “X” 600×400×16 does not fit the box [600.0, 400.0, NaN]");
}

}  // namespace
}  // namespace velk
