/*
 * Checks countertop_span on one set of parts against the three walls, plus an object without a
 * countertop entry and one without parts.
 */
#include "core/design/countertop_spans.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

BuiltPart part_of(Id object, Point origin, Point size) {
  BuiltPart p;
  p.object = object;
  p.box_origin = origin;
  p.box_size = size;
  return p;
}

TEST(CountertopSpan, FromThePartsBoxPerWall) {
  // The two parts of object 5 merge into a box from (100, 800, 20) to (1300, 888, 620). The back
  // wall therefore gives a gap of 20 - 5 = 15 and the left wall 100 - 10 = 90.
  const std::vector<BuiltPart> parts{part_of(5, {100, 850, 20}, {1200, 38, 600}), part_of(5, {100, 800, 20}, {50, 50, 50}),
                                     part_of(6, {0, 0, 0}, {10, 10, 10})};
  Countertop top;
  top.id = 5;
  top.depth = 620;
  const std::vector<Countertop> tops{top};
  const Point origin{10, 0, 5};
  struct Case {
    Wall wall;
    Id id;
    std::optional<TopSpan> want;
  };
  const Case cases[] = {
      {WallBack{}, 5, TopSpan{100, 1300, 888, 620, 15}},
      {WallLeft{}, 5, TopSpan{20, 620, 888, 620, 90}},
      {WallRight{1500}, 5, TopSpan{20, 620, 888, 620, 200}},
      {WallBack{}, 6, TopSpan{0, 10, 10, 600, -5}},  // no such countertop: depth 600
      {WallBack{}, 7, std::nullopt},                 // no parts
  };
  for (const Case& c : cases) EXPECT_EQ(countertop_span(parts, tops, c.wall, origin, c.id), c.want);
}

}  // namespace
}  // namespace velk
