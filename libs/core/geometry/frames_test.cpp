/*
 * Checks the frame functions against hand-worked results. Most inputs are whole numbers, so
 * points, boxes and frames can be compared exactly, and the rotation tests depend on snapping for
 * this. quarter_about_y serves both as a valid frame and as a transform that exchanges axes.
 */
#include "core/geometry/frames.h"

#include "core/geometry/testing/print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velk {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A quarter turn about y: local x runs along -z, local z along +x.
const Frame quarter_about_y{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};

TEST(FrameMaps, PointsDirectionsAndComposition) {
  // Local x runs along the parent's y and local y along its -x. So (1, 2, 3) maps to (10 - 2, 20 +
  // 1, 30 + 3) = (8, 21, 33), and as a direction, without the origin, to (-2, 1, 3).
  Frame f{{10, 20, 30}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(frame_to_world(f, {1, 2, 3}), (Point{8, 21, 33}));
  EXPECT_EQ(frame_rotate(f, {1, 2, 3}), (Point{-2, 1, 3}));

  // A default Frame acts as the identity, so composing with it changes nothing.
  EXPECT_EQ(compose_frames(Frame{}, f), f);
  // With unturned axes the outer frame only moves the origin: (10, 20, 30) + (5, 0, -5) = (15, 20,
  // 25).
  Frame shift{{5, 0, -5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Frame shifted = compose_frames(shift, f);
  EXPECT_EQ(shifted.origin, (Point{15, 20, 25}));
  EXPECT_EQ(shifted.x, f.x);
  EXPECT_EQ(shifted.y, f.y);
  EXPECT_EQ(shifted.z, f.z);

  // Mapping by the composed frame equals mapping by inner, then by outer.
  Frame outer{{1, 2, 3}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  // The inner frame takes p to (13, 27, 32) and the outer one takes that to (33, 29, -10).
  Point p{7, -3, 2};
  EXPECT_EQ(frame_to_world(compose_frames(outer, f), p), frame_to_world(outer, frame_to_world(f, p)));
}

TEST(CheckFrame, AcceptsRotationsAndRefusesEverythingElse) {
  const double a = 0.001;  // radians off orthogonal
  struct Case { const char* what; Frame f; bool ok; };
  // Several refused rows break a single rule. An axis of length 1.0000001 has a squared length
  // about 2e-7 too large, far beyond the 1e-9 allowed. The swapped and mirrored axes are unit and
  // orthogonal, and fail on handedness alone. The bad origins leave the axes perfect, so only the
  // finiteness test stops them.
  const Case cases[] = {
      {"identity", Frame{}, true},
      {"quarter turn", quarter_about_y, true},
      {"turn by 30 degrees", {{5, 6, 7}, {std::cos(0.5235987755982988), std::sin(0.5235987755982988), 0},
                              {-std::sin(0.5235987755982988), std::cos(0.5235987755982988), 0}, {0, 0, 1}}, true},
      {"scaled axes", {{0, 0, 0}, {1.0000001, 0, 0}, {0, 1.0000001, 0}, {0, 0, 1.0000001}}, false},
      {"x and z swapped", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, false},
      {"mirror", {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
      {"infinite origin", {{inf, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
      {"NaN origin", {{0, nan, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
      {"NaN axis", {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
      {"0.001 rad from orthogonal", {{0, 0, 0}, {1, 0, 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(check_frame(c.f).has_value(), c.ok) << c.what;
}

TEST(CheckFrame, MessageDumpsTheWholeFrame) {
  // These axes are x and z exchanged, so the handedness test fails and the message is produced.
  Frame f{{100, 0, 16.5}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  EXPECT_EQ(check_frame(f).error(),
            "the position axes are not a right-handed orthonormal frame: "
            "Frame { origin: [100.0, 0.0, 16.5], x: [0.0, 0.0, 1.0], y: [0.0, 1.0, 0.0], z: [1.0, 0.0, 0.0] }");
  // The tiny origin value must appear with all its digits, not rounded to 0.0; it is finite, so
  // the refusal comes from the x axis.
  Frame scaled{{0, 0, 6.123233995736766e-17}, {1.0000001, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_EQ(check_frame(scaled).error(),
            "the position axes are not a right-handed orthonormal frame: "
            "Frame { origin: [0.0, 0.0, 6.123233995736766e-17], x: [1.0000001, 0.0, 0.0], y: [0.0, 1.0, 0.0], "
            "z: [0.0, 0.0, 1.0] }");
}

TEST(TransformBox, CornersMapToTheEnclosingBox) {
  struct Case { const char* what; Frame f; Point lo, hi; Box want; };
  // In the quarter turn the corner (600, 400, 16) lands on (16, 400, -600). The corner at the
  // origin stays put, so z runs from -600 to 0, with the low bound coming from the high local x.
  const Case cases[] = {
      {"identity", Frame{}, {1, 2, 3}, {4, 5, 6}, {{1, 2, 3}, {4, 5, 6}}},
      {"quarter turn about y swaps x and z", quarter_about_y, {0, 0, 0}, {600, 400, 16}, {{0, 0, -600}, {16, 400, 0}}},
      {"moved", {{10, 20, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, {1, 1, 1}, {{10, 20, 30}, {11, 21, 31}}},
      {"point", quarter_about_y, {5, 5, 5}, {5, 5, 5}, {{5, 5, -5}, {5, 5, -5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(transform_box(c.f, c.lo, c.hi), c.want) << c.what;
}

TEST(TransformBox, NotANumberIsIgnored) {
  // Zero times NaN is NaN, so the four corners with y = NaN lose all three coordinates. The four
  // with y = 2 still supply both x limits.
  Box b = transform_box(Frame{}, {0, nan, 0}, {1, 2, 3});
  EXPECT_EQ(b.lo[0], 0);
  EXPECT_EQ(b.hi[0], 1);
  EXPECT_EQ(b.lo[1], 2);  // only the corners with y = 2 count
  EXPECT_EQ(b.hi[1], 2);
}

TEST(RotateFrame, QuarterTurnsAreExact) {
  Frame f{{100, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  struct Case { int axis; double degrees; Point centre; Frame want; };
  // In the row with centre (50, 0, 50) the origin's offset is (50, 0, -50). Turning by -90 about y
  // makes it (50, 0, 50), and adding the centre gives (100, 0, 100).
  const Case cases[] = {
      {2, 90, {0, 0, 0}, {{0, 100, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {1, 90, {0, 0, 0}, {{0, 0, -100}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {0, 90, {0, 0, 0}, {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
      {1, -90, {50, 0, 50}, {{100, 0, 100}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
      {2, 180, {0, 0, 0}, {{-100, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {2, 360, {0, 0, 0}, f},
      {2, 270, {0, 0, 0}, {{0, -100, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    Frame got = rotate_frame(f, c.axis, c.degrees, c.centre);
    EXPECT_EQ(got, c.want) << "axis " << c.axis << " by " << c.degrees;
    // Snapping must also leave the axes orthonormal and right-handed.
    EXPECT_TRUE(check_frame(got).has_value());
  }
}

TEST(RotateFrame, OtherAnglesAndSnapping) {
  Frame f{{100, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Frame turned = rotate_frame(f, 2, 45, {0, 0, 0});
  // The square root of one half is not near a whole number, so snapping leaves it alone and the
  // comparison allows for rounding.
  EXPECT_DOUBLE_EQ(turned.x[0], std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(turned.x[1], std::sqrt(0.5));
  EXPECT_EQ(turned.z, (Point{0, 0, 1}));
  // Two eighth turns come back to whole numbers.
  EXPECT_EQ(rotate_frame(turned, 2, 45, {0, 0, 0}), rotate_frame(f, 2, 90, {0, 0, 0}));

  // A turn by 0 degrees still snaps: 3 + 1e-10 becomes 3 and 1e-12 becomes 0, while 7.5 is kept.
  Frame nearly{{3 + 1e-10, 7.5, -2 - 1e-11}, {1, 1e-12, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_EQ(rotate_frame(nearly, 0, 0, {0, 0, 0}), (Frame{{3, 7.5, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  // Axis 3 is out of range, so the frame is returned before any turning or snapping.
  EXPECT_EQ(rotate_frame(f, 3, 90, {0, 0, 0}), f);
}

}  // namespace
}  // namespace velk
