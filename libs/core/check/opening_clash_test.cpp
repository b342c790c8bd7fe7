#include "core/check/opening_clash.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/check/testing/parts.h"

namespace velk {

void PrintTo(const Clash& c, std::ostream* os) { *os << "{" << c.moving << ", " << c.other << ", " << c.fraction << "}"; }

namespace {

using test::board;
using Motions = std::vector<std::optional<FrontMotion>>;

OrientedBox cube(Point centre, double half = 50) { return OrientedBox{centre, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, half, half, half}; }

TEST(BoxesOverlap, AllowsHalfAMillimetre) {
  EXPECT_FALSE(boxes_overlap(cube({0, 0, 0}), cube({100, 0, 0})));    // touching
  EXPECT_FALSE(boxes_overlap(cube({0, 0, 0}), cube({99.6, 0, 0})));   // 0.4 deep
  EXPECT_TRUE(boxes_overlap(cube({0, 0, 0}), cube({99.4, 0, 0})));    // 0.6 deep
  // A cube turned 45° about y beside another: its edge reaches 20.7 mm further than its face would.
  const double r = std::sqrt(0.5);
  OrientedBox turned = cube({115, 0, 0});
  turned.u = {r, 0, -r};
  turned.w = {r, 0, r};
  EXPECT_TRUE(boxes_overlap(cube({0, 0, 0}), turned));
  turned.centre = {115, 200, 0};
  EXPECT_FALSE(boxes_overlap(cube({0, 0, 0}), turned));
}

// A left-hinged door facing Z, 600 wide, its back face at z 500; a post in front of its swing.
struct Scene {
  std::vector<BuiltPart> parts;
  Motions motions;
};
Scene door_and_post(Point post_at) {
  Scene s;
  s.parts = {board("Door", {0, 0, 500}, {600, 700, 16}, Kind::Door), board("Post", post_at, {50, 700, 50})};
  s.motions = {Turn{0, 516, -1}, std::nullopt};
  return s;
}

TEST(OpeningClashes, DoorSwingsIntoAPart) {
  // The door's swing passes through (300, 816) at 90°: the post stands there.
  auto s = door_and_post({-25, 0, 770});
  EXPECT_EQ(opening_clashes(s.parts, s.motions), (std::vector<Clash>{{0, 1, 1.0}}));
  s = door_and_post({250, 0, 560});  // near the closed door: hit early
  const auto early = opening_clashes(s.parts, s.motions);
  ASSERT_EQ(early.size(), 1u);
  EXPECT_LT(early[0].fraction, 0.5);
  s = door_and_post({2000, 0, 2000});
  EXPECT_TRUE(opening_clashes(s.parts, s.motions).empty());
  s = door_and_post({100, 0, 510});  // overlapping when closed: the overlap check's business
  EXPECT_TRUE(opening_clashes(s.parts, s.motions).empty());
  EXPECT_TRUE(opening_clashes(s.parts, Motions{std::nullopt, std::nullopt}).empty());
}

TEST(OpeningClashes, PartsMovingTogetherAndPairsBothWays) {
  const std::vector<BuiltPart> parts{board("Front", {0, 100, 500}, {600, 200, 16}, Kind::Drawer),
                                     board("Box side", {20, 120, 50}, {16, 150, 450}),
                                     board("Wall", {0, 0, 600}, {600, 700, 16})};
  const Motions together{Slide{{0, 0, 360}}, Slide{{0, 0, 360}}, std::nullopt};
  const auto clashes = opening_clashes(parts, together);
  // Front and box side move together and never clash with each other; each meets the wall on its own step.
  EXPECT_EQ(clashes, (std::vector<Clash>{{0, 2, 0.25}, {1, 2, 0.375}}));
  EXPECT_EQ(clashing_parts(parts, together), (std::vector<std::size_t>{0, 1, 2}));
  // Two fronts that run into each other give both orders.
  const std::vector<BuiltPart> meeting{board("A", {0, 0, 0}, {100, 100, 16}, Kind::Drawer),
                                       board("B", {0, 0, 200}, {100, 100, 16}, Kind::Drawer)};
  const auto both = opening_clashes(meeting, Motions{Slide{{0, 0, 300}}, Slide{{0, 0, -300}}});
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].moving, 0u);
  EXPECT_EQ(both[1].moving, 1u);
}

TEST(OpeningClashes, CopiesInOnePlaceClashAsOneDoes) {
  // A door whose swing meets two posts, one early and one late, and a drawer front sliding out
  // into a board with its box part; then four copies of it all in one place, interleaved.
  Scene one = door_and_post({-25, 0, 770});
  one.parts.push_back(board("Early post", {250, 0, 560}, {50, 700, 50}));
  one.parts.push_back(board("Drawer", {2000, 0, 500}, {600, 200, 16}, Kind::Drawer));
  one.parts.push_back(board("Drawer box", {2000, 0, 100}, {600, 150, 400}));
  one.parts.push_back(board("Board in front", {2000, 0, 700}, {600, 200, 16}));
  one.motions = {Turn{0, 516, -1}, std::nullopt, std::nullopt, Slide{{0, 0, 320}}, Slide{{0, 0, 320}}, std::nullopt};
  const std::vector<Clash> single = opening_clashes(one.parts, one.motions);
  ASSERT_GE(single.size(), 3u);

  constexpr std::size_t copies = 4;
  const std::size_t size = one.parts.size();
  Scene many;
  for (std::size_t n = 0; n < size * copies; ++n) {
    many.parts.push_back(one.parts[n % size]);
    many.motions.push_back(one.motions[n % size]);
  }
  // Each copy of a moving part hits every copy of what the one hits, at the same step.
  std::vector<Clash> want;
  for (std::size_t j = 0; j < many.parts.size(); ++j) {
    std::vector<Clash> of_j;
    for (const Clash& c : single)
      if (c.moving == j % size)
        for (std::size_t d = 0; d < copies; ++d) of_j.push_back({j, c.other + d * size, c.fraction});
    std::ranges::sort(of_j, [](const Clash& a, const Clash& b) {
      return a.fraction != b.fraction ? a.fraction < b.fraction : a.other < b.other;
    });
    want.insert(want.end(), of_j.begin(), of_j.end());
  }
  EXPECT_EQ(opening_clashes(many.parts, many.motions), want);
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < many.parts.size(); ++i)
    if (std::ranges::any_of(single, [&](const Clash& c) { return c.moving == i % size || c.other == i % size; }))
      marked.push_back(i);
  EXPECT_EQ(clashing_parts(many.parts, many.motions), marked);
}

TEST(CheckOpenings, MessagesGiveTheAngleOrTheShare) {
  Project project;
  // No hinges: the door turns about its left edge. A post at the step-4 position of its swing.
  const double a = 95 * 0.5 * 0.017453292519943295;
  const Point mid{0 + 300 * std::cos(a), 0, 516 + 300 * std::sin(a)};
  std::vector<BuiltPart> parts{board("Door", {0, 0, 500}, {600, 700, 16}, Kind::Door),
                               board("Post", {mid[0] - 10, 0, mid[2] - 10}, {20, 700, 20})};
  parts[0].designation = "D1";
  auto issues = check_openings(project, parts);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].kind, "Opening");
  EXPECT_EQ(issues[0].message, "“D1 Door” hits “Post” when opened to 48°");  // 5/8 and later still hit: reported once
  EXPECT_EQ(issues[0].parts, (std::vector<std::size_t>{0, 1}));

  const std::vector<BuiltPart> drawer{board("Drawer front", {0, 100, 500}, {600, 200, 16}, Kind::Drawer),
                                      board("Handle", {0, 100, 600}, {600, 200, 16}, Kind::Body, 2)};
  issues = check_openings(project, drawer);  // no box: 240 mm, the handle is 84 mm away
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].message, "“Drawer front” hits “Handle” when opened to 38%");
}

}  // namespace
}  // namespace velk
