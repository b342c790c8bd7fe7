/*
 * Builds small sets of boards and checks which pairs overlap_issues reports, with what text and in
 * what order, and which points point_in_part accepts. The hand-made cases fix the pair rules with
 * known sizes. The larger layouts, drawn from fixed seeds, then use those rules as their own
 * reference: each pair is run as a list of two parts, and the collected entries must equal what
 * one call on the whole list returns. The last of these layouts also checks how a list beyond the
 * cap is cut and counted.
 */
#include "core/check/overlap_check.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/check/finding_cap.h"
#include "core/check/testing/parts.h"

namespace velk {
namespace {

using test::board;

// Drops the texts, so that a test can compare the index pairs and their order alone.
std::vector<std::vector<std::size_t>> pairs_of(const std::vector<Issue>& issues) {
  std::vector<std::vector<std::size_t>> out;
  for (const Issue& i : issues) out.push_back(i.parts);
  return out;
}

// A panel turned `degrees` about the vertical axis, its contour w × h in the frame's x/y.
BuiltPart turned(std::string name, Point origin, double w, double h, double t, double degrees) {
  // The factor is pi / 180, from degrees to radians.
  const double c = std::cos(degrees * 0.017453292519943295), s = std::sin(degrees * 0.017453292519943295);
  BuiltPart p = board(std::move(name), origin, {w, h, t});
  // Local x runs along (c, 0, -s) and y stays upright, so z has to be (s, 0, c) to keep the axes
  // square to each other and right-handed.
  p.frame = Frame{origin, {c, 0, -s}, {0, 1, 0}, {s, 0, c}};
  // The plan outline's four corners: the origin, the end of the width, the end of the thickness,
  // and both together. For 600 × 16 at 45° the x values are 0, 424.3, 11.3 and 435.6, the z values
  // 0, -424.3, 11.3 and -413.0.
  const double xs[] = {0, w * c, t * s, w * c + t * s}, zs[] = {0, -w * s, t * c, -w * s + t * c};
  const double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
  const double z0 = *std::min_element(zs, zs + 4), z1 = *std::max_element(zs, zs + 4);
  // The frame's origin is a corner of the panel but not always the least corner of its box. In the
  // 45° example the box starts 424.3 before the origin in z and measures 435.6 both ways in plan.
  p.box_origin = {origin[0] + x0, origin[1], origin[2] + z0};
  p.box_size = {x1 - x0, h, z1 - z0};
  return p;
}

// Front 2 starts at x 300 and Front 1 ends at 600, hence 300.0 in the first text. Top covers y 700
// to 720 and so cuts 20 mm into both fronts. Shelf stands at x 5000 and meets nothing, which
// leaves a gap in the indices that the expected pairs must show.
TEST(OverlapCheck, MessageAndPairOrder) {
  std::vector<BuiltPart> parts{board("Front 1", {0, 0, 0}, {600, 720, 16}), board("Front 2", {300, 0, 0}, {600, 720, 16}),
                               board("Shelf", {5000, 0, 0}, {600, 16, 300}), board("Top", {0, 700, 0}, {600, 20, 300})};
  // A designation is put before the name in the message, so the text expected below reads “A.1
  // Top”.
  parts[3].designation = "A.1";
  const auto issues = overlap_issues(parts);
  ASSERT_EQ(issues.size(), 3u);
  EXPECT_EQ(issues[0], (Issue{"Overlap", "“Front 1” and “Front 2” overlap by 300.0 × 720.0 × 16.0 mm", {0, 1}}));
  EXPECT_EQ(issues[1].message, "“Front 1” and “A.1 Top” overlap by 600.0 × 20.0 × 16.0 mm");
  EXPECT_EQ(pairs_of(issues), (std::vector<std::vector<std::size_t>>{{0, 1}, {0, 3}, {1, 3}}));
}

TEST(OverlapCheck, WhatIsNotReported) {
  struct Case {
    const char* what;
    std::vector<BuiltPart> parts;
    std::size_t want;
  };
  BuiltPart l_shape = board("L", {0, 0, 0}, {600, 600, 16});
  // A 600 square without its quarter beyond x 300 and y 300. The block at 400 to 500 has its
  // centre at (450, 450), in the missing quarter but still within the L's box.
  l_shape.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 300}}, SegLine{{600, 300}, {300, 300}},
                  SegLine{{300, 300}, {300, 600}}, SegLine{{300, 600}, {0, 600}}, SegLine{{0, 600}, {0, 0}}};
  BuiltPart frameless = board("Loose", {0, 0, 0}, {600, 600, 16});
  // Two plain rectangles are judged by their boxes alone, so losing the frame changes nothing
  // here. The L below needs the body test, and without a frame it holds no point.
  frameless.frame.reset();
  BuiltPart frameless_l = l_shape;
  frameless_l.frame.reset();
  // For the turned panels the common box's centre decides. With B moved 100 in x, the centre is
  // about (267.8, -206.5) in plan, some 43 mm along A's thickness axis and so outside its 16 mm.
  // For the crossing pair it is about (212.1, -206.3), some 4 mm into the thickness of both
  // panels.
  const Case cases[] = {
      {"a shelf resting on a bottom", {board("Bottom", {0, 0, 0}, {600, 16, 500}), board("Shelf", {0, 16, 0}, {600, 16, 500})}, 0},
      {"a common extent of exactly 0.01", {board("A", {0, 0, 0}, {0.01, 100, 100}), board("B", {0, 0, 0}, {100, 100, 100})}, 0},
      {"a common extent above 0.01", {board("A", {0, 0, 0}, {0.02, 100, 100}), board("B", {0, 0, 0}, {100, 100, 100})}, 1},
      {"a box in the L's cut-away corner", {l_shape, board("Block", {400, 400, 0}, {100, 100, 16})}, 0},
      {"a box in the L's body", {l_shape, board("Block", {100, 100, 0}, {100, 100, 16})}, 1},
      {"a frameless rectangle with a rectangle", {frameless, board("Block", {100, 100, 0}, {100, 100, 16})}, 1},
      {"a frameless L holds no point", {frameless_l, board("Block", {100, 100, 0}, {100, 100, 16})}, 0},
      // Turned 45°, their world boxes overlap while the boards stand 100 mm apart.
      {"two turned panels apart", {turned("A", {0, 0, 0}, 600, 700, 16, 45), turned("B", {100, 0, 0}, 600, 700, 16, 45)}, 0},
      {"two turned panels crossing", {turned("A", {0, 0, 0}, 600, 700, 16, 45), turned("B", {0, 0, -424}, 600, 700, 16, -45)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(overlap_issues(c.parts).size(), c.want) << c.what;
}

TEST(OverlapCheck, BackPanelInTheGroovesOfASide) {
  // A side 16 thick standing across X; its groove 4 wide, 8 deep into the side, holds the back's edge.
  BuiltPart side = board("Side", {0, 0, 0}, {16, 720, 500});
  side.frame = Frame{{16, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};  // local x along world z, z into the side
  side.thickness = 16;
  // The path runs up local y at x 20, and the offset of -4 lays the strip on the side of greater
  // x. Local z starts at world x 16 and points to lower x, so a depth of 0 to 8 covers world x 16
  // down to 8, where the back's edge begins.
  Groove groove{"Groove", {Pair{20, 0}, Pair{20, 720}}, {-4, 0}, {0, 8}};  // strip z 20..24 in the world
  side.grooves = {groove};
  // The common box spans z 20 to 24 for the 4 mm back, just filling the groove. The 5 mm back
  // reaches 25, so the groove no longer holds the box wholly and the pair is reported.
  for (double back_thickness : {4.0, 5.0}) {
    const BuiltPart back = board("Back", {8, 0, 20}, {600, 720, back_thickness});
    const auto issues = overlap_issues(std::vector<BuiltPart>{side, back});
    EXPECT_EQ(issues.size(), back_thickness == 4 ? 0u : 1u) << back_thickness;
  }
  side.grooves = {Groove{"Groove", {Pair{20, 0}, Pair{20, 0}}, {-4, 0}, {0, 8}}};  // no length: holds nothing
  EXPECT_EQ(overlap_issues(std::vector<BuiltPart>{side, board("Back", {8, 0, 20}, {600, 720, 4})}).size(), 1u);
}

TEST(OverlapCheck, NearSearchFindsWhatEveryPairFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 3000), size(1, 400);
  std::vector<BuiltPart> parts;
  for (int i = 0; i < 300; ++i)
    parts.push_back(board("P", {at(random), at(random) / 3, at(random)}, {size(random), size(random), size(random)}));
  parts[10].box_origin[0] = std::nan("");  // a box that is not a number overlaps on that axis by the other's extent
  parts[20].box_size[2] = std::numeric_limits<double>::infinity();
  std::vector<Issue> every_pair;
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      // In a list of two the entry names parts 0 and 1, so the indices are set back to i and j
      // before comparing.
      const auto one = overlap_issues(std::vector<BuiltPart>{parts[i], parts[j]});
      for (Issue issue : one) {
        issue.parts = {i, j};
        every_pair.push_back(issue);
      }
    }
  // Guards against a layout so sparse that the comparison below would prove little.
  EXPECT_GT(every_pair.size(), 50u);
  EXPECT_EQ(overlap_issues(parts), every_pair);
}

// The every-pair list of the overlap test, pair by pair.
std::vector<Issue> overlaps_pair_by_pair(const std::vector<BuiltPart>& parts) {
  // Two parts make one pair, so no call here comes near the cap, and the joined list stays whole
  // however long it gets.
  std::vector<Issue> out;
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      for (Issue issue : overlap_issues(std::vector<BuiltPart>{parts[i], parts[j]})) {
        issue.parts = {i, j};
        out.push_back(issue);
      }
  return out;
}

TEST(OverlapCheck, CopiesInOnePlaceGiveEveryPairAndAListOfBoundedLength) {
  // Copies of boards, of an L and of turned panels standing in one place, shuffled among others.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(0, 1500), size(50, 600);
  BuiltPart l_shape = board("L", {0, 0, 0}, {600, 600, 16});
  l_shape.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 300}}, SegLine{{600, 300}, {300, 300}},
                  SegLine{{300, 300}, {300, 600}}, SegLine{{300, 600}, {0, 600}}, SegLine{{0, 600}, {0, 0}}};
  // Thin is 0.005 mm in x, below the 0.01 limit, so its copies overlap nothing even though they
  // share one place.
  const std::vector<BuiltPart> models{board("Side", {0, 0, 0}, {16, 720, 500}), board("Bottom", {0, 0, 0}, {600, 16, 500}),
                                      l_shape, turned("Turned", {0, 0, 0}, 600, 700, 16, 45),
                                      board("Thin", {0, 0, 0}, {0.005, 100, 100})};
  std::vector<BuiltPart> parts;
  for (int n = 0; n < 90; ++n) {
    if (n % 3 == 0) {
      parts.push_back(board("P", {at(random), 0, at(random)}, {size(random), size(random), size(random)}));
    } else {
      // Of the 90 parts 30 are random boards, and each of the five models gets 12 copies, which
      // makes 66 pairs among the copies of one model.
      parts.push_back(models[std::size_t(n) % models.size()]);
      parts.back().name = fmt::format("{} {}", parts.back().name, n);  // the names differ, the bodies do not
    }
  }
  const std::vector<Issue> every_pair = overlaps_pair_by_pair(parts);
  // The lower bound shows that there is enough to compare. The upper one keeps the list uncut,
  // without which the equality below could not hold.
  ASSERT_GT(every_pair.size(), 200u);
  ASSERT_LT(every_pair.size(), findings_listed_per_kind);
  EXPECT_EQ(overlap_issues(parts), every_pair);

  // So many that the list is cut: the first ones in pair order, then the count of the rest.
  std::vector<BuiltPart> many;
  for (int n = 0; n < 40; ++n)
    for (const BuiltPart& m : models) many.push_back(m);
  const std::vector<Issue> all = overlaps_pair_by_pair(many);
  // Has to hold before the subtraction below, which is unsigned and would wrap around.
  ASSERT_GT(all.size(), findings_listed_per_kind);
  const std::vector<Issue> listed = overlap_issues(many);
  // Stops the test on a wrong length, since the lines below read the last entry and step back from
  // the end.
  ASSERT_EQ(listed.size(), findings_listed_per_kind + 1);
  EXPECT_TRUE(std::equal(listed.begin(), listed.end() - 1, all.begin()));
  const std::size_t rest = all.size() - findings_listed_per_kind;
  EXPECT_EQ(listed.back(), (Issue{"Overlap", fmt::format("… and {} more", rest), {}, rest}));
  // The closing entry counts for the pairs it stands for, so the total is the same as without the
  // cut.
  EXPECT_EQ(problem_count(listed), all.size());
}

TEST(PointInPart, ThicknessAndHoles) {
  BuiltPart p = board("Ring", {0, 0, 0}, {100, 100, 16});
  // A point in the circle is inside two loops, the outline and the circle, and an even count means
  // outside.
  p.segs.push_back(SegCircle{{50, 50}, 20});
  EXPECT_TRUE(point_in_part(p, {10, 10, 8}));
  EXPECT_FALSE(point_in_part(p, {50, 50, 8}));  // in the hole
  EXPECT_FALSE(point_in_part(p, {10, 10, 16.1}));
  EXPECT_TRUE(point_in_part(p, {10, 10, 16}));
  // The first pop removes the circle, the second the last segment of the board's own contour.
  p.segs.pop_back();
  p.segs.pop_back();  // open contour: no point inside
  EXPECT_FALSE(point_in_part(p, {10, 10, 8}));
}

}  // namespace
}  // namespace velk
