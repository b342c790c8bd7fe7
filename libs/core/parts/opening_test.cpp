#include "core/parts/opening.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

BuiltPart box(std::string name, Point origin, Point size, Kind kind = Kind::Body) {
  BuiltPart p;
  p.name = std::move(name);
  p.box_origin = origin;
  p.box_size = size;
  p.kind = kind;
  return p;
}

// A 600 × 720 × 560 carcass of 16 mm boards: sides, bottom and top between them, a back and a
// closed door in front.
std::vector<BuiltPart> carcass() {
  return {box("Left side", {0, 0, 0}, {16, 720, 560}),      box("Right side", {584, 0, 0}, {16, 720, 560}),
          box("Bottom", {16, 0, 0}, {568, 16, 560}),        box("Top", {16, 704, 0}, {568, 16, 560}),
          box("Back", {16, 16, 0}, {568, 688, 4}, Kind::Back), box("Door", {2, 2, 560}, {596, 716, 16}, Kind::Door)};
}

constexpr std::array<double, 4> no_gaps{0, 0, 0, 0};

TEST(FindOpening, EachPlaneFillsTheSpaceBetweenItsBounds) {
  const auto parts = carcass();
  struct Case {
    Plane plane;
    std::array<double, 4> gaps;
    Opening want;
  };
  const Case cases[] = {
      // inner width by inner height, its back 16 mm behind the sides' front; the door is no bound
      {Plane::Front, no_gaps, {{568, 688}, {16, 16, 544}}},
      {Plane::Front, {1, 2, 3, 4}, {{565, 681}, {17, 19, 544}}},
      // the sides' shared depth, at the pointed height
      {Plane::Horizontal, {1, 2, 3, 4}, {{565, 553}, {17, 300, 3}}},
      // bottom to top, at the pointed x
      {Plane::Vertical, {1, 2, 3, 4}, {{557, 681}, {300, 19, 1}}},
  };
  for (const Case& c : cases) {
    auto got = find_opening(parts, c.plane, {300, 300}, 16, c.gaps);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, c.want) << static_cast<int>(c.plane);
  }
}

TEST(FindOpening, TakesTheNearestBoardsAndSkipsWhatStraddlesThePoint) {
  auto parts = carcass();
  parts.push_back(box("Shelf", {16, 400, 0}, {568, 16, 540}));
  // a partition straddling the point is none of its bounds
  parts.push_back(box("Partition", {292, 16, 0}, {16, 688, 540}));
  auto got = find_opening(parts, Plane::Front, {300, 300}, 0, no_gaps);
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(got->size, (Pair{568, 384}));  // the shelf, not the top, is the bound above
}

TEST(BoundsAlong, TiesAndTouchingEnds) {
  // two left bounds with one right face: the later one; two right bounds: the earlier one
  const std::vector<BuiltPart> parts = {
      box("L1", {0, 0, 0}, {16, 300, 500}), box("L2", {-16, 0, 0}, {32, 300, 500}),
      box("R1", {500, 0, 0}, {16, 300, 500}), box("R2", {500, 0, 0}, {16, 300, 500}),
      // its top is exactly the point's height: it still spans the point
      box("Low", {100, 0, 0}, {16, 300, 500})};
  const AxisBounds got = bounds_along(parts, {200, 300}, 0);
  ASSERT_TRUE(got.before && got.after);
  EXPECT_EQ(got.before->name, "Low");
  EXPECT_EQ(got.after->name, "R1");
  EXPECT_EQ(bounds_along(parts, {50, 150}, 0).before->name, "L2");
}

TEST(FindOpening, Refusals) {
  const auto parts = carcass();
  std::vector<BuiltPart> apart = {box("Front board", {0, 0, 600}, {16, 720, 16}),
                                  box("Back board", {584, 0, 0}, {16, 720, 560})};
  struct Case {
    std::vector<BuiltPart> parts;
    Plane plane;
    Pair at;
    std::array<double, 4> gaps;
    std::string want;
  };
  const Case cases[] = {
      {{}, Plane::Front, {500, 300}, no_gaps, "no opening bound on the left of point [500.0, 300.0]"},
      {{}, Plane::Horizontal, {500, 300}, no_gaps, "no opening bound on the left of point [500.0, 300.0]"},
      {{}, Plane::Vertical, {500, 300}, no_gaps, "no opening bound below of point [500.0, 300.0]"},
      {parts, Plane::Front, {700, 300}, no_gaps, "no opening bound on the right of point [700.0, 300.0]"},
      {parts, Plane::Front, {300, 8}, no_gaps, "no opening bound below of point [300.0, 8.0]"},
      {apart, Plane::Horizontal, {300, 300}, no_gaps,
       "the bounds “Front board” and “Back board” do not overlap in depth"},
      {parts, Plane::Front, {300, 300}, {300, 300, 0, 0}, "the opening minus the offsets is empty: [-32.0, 688.0]"},
  };
  for (const Case& c : cases) {
    auto got = find_opening(c.parts, c.plane, c.at, 16, c.gaps);
    ASSERT_FALSE(got) << c.want;
    EXPECT_EQ(got.error(), c.want);
  }
}

}  // namespace
}  // namespace velk
