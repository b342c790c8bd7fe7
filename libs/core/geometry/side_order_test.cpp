/*
 * Sorts a mix of known and unknown names with the comparison, then checks single pairs, among them
 * equal names, which must not compare less.
 */
#include "core/geometry/side_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velk {
namespace {

TEST(SideOrder, UnrankedFirstThenBackLeftRightFront) {
  std::vector<std::string> sides{"front", "x", "left", "back", "right"};
  std::stable_sort(sides.begin(), sides.end(), side_order_less);
  EXPECT_EQ(sides, (std::vector<std::string>{"x", "back", "left", "right", "front"}));
  EXPECT_FALSE(side_order_less("x", "Back"));  // exact lower case: both unranked
  // A ranked name never sorts before an unranked one.
  EXPECT_FALSE(side_order_less("front", "y"));
  EXPECT_FALSE(side_order_less("left", "left"));
}

}  // namespace
}  // namespace velk
