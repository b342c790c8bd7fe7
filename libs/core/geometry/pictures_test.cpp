/*
 * Runs small hand-made parts through the isometric picture and the front view. The faces that
 * iso_picture returns are reduced to a list of part indices, so paint order can be compared with a
 * written one. One large case measures process memory instead of order. The last case applies the
 * same filter for doors and drawers to both views.
 */
#include "core/geometry/pictures.h"

#include <sys/resource.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

PartBox box(Point origin, Point size = {100, 100, 100}, Kind kind = Kind::Body) { return {origin, size, kind}; }

// Neighbouring faces of one part collapse into one entry: faces of parts 1, 1, 1, 0, 0, 0 give {1,
// 0}. A part whose faces were split by another part's would appear twice and fail the comparison.
std::vector<std::size_t> painted_parts(const std::vector<PictureFace>& faces) {
  std::vector<std::size_t> parts;
  for (const PictureFace& f : faces)
    if (parts.empty() || parts.back() != f.part) parts.push_back(f.part);
  return parts;
}

TEST(IsoPicture, OneBoxShowsFrontRightAndTop) {
  const std::vector<PartBox> parts{box({0, 0, 0})};
  const auto faces = iso_picture(parts, true);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].shade, 1.0);
  EXPECT_EQ(faces[1].shade, 0.8);
  EXPECT_EQ(faces[2].shade, 1.15);
  // The front face's first corner is the box's corner (0, 0, 100), projected.
  EXPECT_NEAR(faces[0].corners[0][0], 100 * std::sin(-30 * 0.017453292519943295), 1e-9);
  EXPECT_NEAR(faces[0].corners[0][1], -100 * std::cos(-30 * 0.017453292519943295) * std::sin(25 * 0.017453292519943295), 1e-9);
}

TEST(IsoPicture, PaintsFartherBoxesFirst) {
  struct Case {
    const char* what;
    std::vector<PartBox> parts;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {"side by side along x", {box({100, 0, 0}), box({0, 0, 0})}, {1, 0}},
      {"stacked along y", {box({0, 100, 0}), box({0, 0, 0})}, {1, 0}},
      {"one behind the other along z", {box({0, 0, 100}), box({0, 0, 0})}, {1, 0}},
      // Overlapping on every axis: not related, the smaller depth first.
      {"overlapping", {box({50, 50, 50}), box({0, 0, 0})}, {1, 0}},
      // Each lies behind the next in a ring; the smallest depth breaks it.
      {"a ring",
       {box({0, 0, 0}, {100, 10, 10}), box({100, 0, -90}, {10, 100, 100}), box({-20, 100, -100}, {120, 10, 110})},
       {0, 2, 1}},
  };
  for (const Case& c : cases) {
    const auto faces = iso_picture(c.parts, true);
    EXPECT_EQ(painted_parts(faces), c.order) << c.what;
  }
}

// A row of shelves relates nearly every pair of boxes: the picture must not hold the pairs.
TEST(IsoPicture, MemoryGrowsWithThePartsNotTheirPairs) {
  std::vector<PartBox> parts;
  for (int i = 0; i < 8000; ++i)
    parts.push_back({{double(i % 100) * 610, double(i / 100) * 20, 0}, {600, 16, 560}, Kind::Body});
  // Taken after the parts are built, so their own storage is not counted.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(iso_picture(parts, true).size(), 3 * parts.size());
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is a peak, in kB on Linux, and never falls. The 8000 parts form about 32 million
  // pairs, which at four bytes each would need some 122 MiB, well past this limit.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
}

TEST(FrontView, LeavesOutFrontsAndKeepsIndices) {
  const std::vector<PartBox> parts{box({0, 0, 20}), box({0, 0, 500}, {600, 700, 16}, Kind::Door),
                                   box({10, 20, 5}, {30, 40, 1}, Kind::Back), box({0, 0, 20}, {1, 1, 1}, Kind::Drawer)};
  const auto all = front_view_parts(parts, true);
  std::vector<std::size_t> order;
  for (const FrontRect& r : all) order.push_back(r.part);
  // Ascending origin z: 5, 20, 20, 500. Parts 0 and 3 tie and keep their input order.
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 0, 3, 1}));
  const auto bodies = front_view_parts(parts, false);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], (FrontRect{10, 20, 30, 40, 2, Kind::Back}));
  // The rectangle holds a size but the bounds hold the far corner: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(bounding_rect(std::vector<FrontRect>{bodies[0]}), (RectBounds{10, 20, 40, 60}));
  EXPECT_EQ(bounding_rect(std::vector<FrontRect>{}), std::nullopt);
  EXPECT_TRUE(iso_picture(parts, false).size() == 6);
  for (const PictureFace& f : iso_picture(parts, false)) EXPECT_TRUE(f.part == 0 || f.part == 2);
}

}  // namespace
}  // namespace velk
