/*
 * Runs build_loops on small hand-made contours and compares the resulting loops and error texts
 * exactly. The first test passes its loop on to loop_points, so a wrong direction flag would show
 * in the points too. The others cover the joining distance and how the open end is written in the
 * error.
 */
#include "core/geometry/loops.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/util/number_text.h"

namespace velk {
namespace {

TEST(BuildLoops, ChainsForwardAndReversedSegments) {
  // A rectangle whose second and fourth sides are listed against the walking direction, and a
  // circle that closes by itself.
  std::vector<Seg> segs{SegLine{{0, 0}, {100, 0}}, SegLine{{100, 50}, {100, 0}}, SegCircle{{50, 25}, 10},
                        SegArc{{0, 50}, {100, 50}, {50, 50}, false}, SegLine{{0, 0}, {0, 50}}};
  // From (100, 0) only segment 1's end fits, which leads to (100, 50); then the ends of 3 and 4
  // lead to (0, 50) and back to (0, 0). The circle, passed over meanwhile, starts the second loop.
  auto loops = build_loops(segs);
  ASSERT_TRUE(loops.has_value()) << loops.error();
  EXPECT_EQ(*loops, (std::vector<Loop>{{{0, false}, {1, true}, {3, true}, {4, true}}, {{2, false}}}));

  // The clockwise arc, taken reversed, runs from (100, 50) back to (0, 50) counter-clockwise.
  auto points = loop_points(segs, (*loops)[0], 0.05);
  EXPECT_EQ(points[0], (Pair{0, 0}));
  EXPECT_EQ(points[1], (Pair{100, 0}));
  EXPECT_EQ(points[2], (Pair{100, 50}));
  EXPECT_GT(points[3][1], 50);  // the arc bulges upwards, counter-clockwise from (100, 50)
  EXPECT_EQ(points.back(), (Pair{0, 50}));
  EXPECT_EQ(oriented_segment(segs[3], true), (Seg{SegArc{{100, 50}, {0, 50}, {50, 50}, true}}));
}

TEST(BuildLoops, EndsJoinWithinAThousandthOfAMillimetre) {
  struct Case { const char* what; Pair next; bool closes; };
  const Case cases[] = {
      {"within 0.001 in both coordinates", {100.0009, 0.0009}, true},
      {"0.002 off in x", {100.002, 0}, false},
  };
  for (const Case& c : cases) {
    std::vector<Seg> segs{SegLine{{0, 0}, {100, 0}}, SegLine{c.next, {50, 80}}, SegLine{{50, 80}, {0, 0}}};
    auto loops = build_loops(segs);
    EXPECT_EQ(loops.has_value(), c.closes) << c.what;
    if (!c.closes) {
      // The text names the open end the chain had reached, not the start that missed it by 0.002.
      EXPECT_EQ(loops.error(), "the contour is not closed: nothing continues from point [100.0, 0.0]") << c.what;
    }
  }
}

TEST(BuildLoops, OpenEndIsWrittenExactly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { Pair p; const char* text; };
  // Both limits are tried from each side: 0.0001 stays plain while 1e-5 takes an exponent, and
  // 9999999999999998, the last double below 1e16, stays plain while 1e16 does not.
  const Case cases[] = {
      {{100, 250.5}, "[100.0, 250.5]"}, {{0.1 + 0.2, -0.0}, "[0.30000000000000004, -0.0]"},
      {{1e-5, 0.0001}, "[1e-5, 0.0001]"}, {{-2.5e-7, 1e16}, "[-2.5e-7, 1e16]"},
      {{1.5e300, 9999999999999998}, "[1.5e300, 9999999999999998.0]"}, {{nan, 0}, "[NaN, 0.0]"},
  };
  for (const Case& c : cases) EXPECT_EQ(coords_text(c.p), c.text);
  auto open = build_loops(std::vector<Seg>{SegLine{{0, 0}, {1e-5, 250.5}}});
  EXPECT_EQ(open.error(), "the contour is not closed: nothing continues from point [1e-5, 250.5]");
}

}  // namespace
}  // namespace velk
