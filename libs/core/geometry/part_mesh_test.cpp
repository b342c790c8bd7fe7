#include "core/geometry/part_mesh.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

std::vector<Seg> rectangle(double w, double h) {
  return {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
}

TEST(MeshPart, SlabHasFacesWallsAndEdgeLines) {
  const auto contour = rectangle(100, 100);
  // Turned so that the part's z runs along world -y: normals and positions go through the frame.
  const Frame frame{{10, 20, 30}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  MeshScene scene;
  scene.vertices.resize(5);  // what earlier parts left: indices must count from there
  mesh_part({frame, contour, 0, 16}, 7, scene);
  ASSERT_TRUE(scene.failures.empty());
  EXPECT_EQ(scene.vertices.size(), 5u + 24);
  EXPECT_EQ(scene.indices.size(), 12u * 3);
  EXPECT_EQ(scene.lines.size(), 8u + 4);
  for (std::size_t i = 5; i < scene.vertices.size(); ++i) EXPECT_EQ(scene.vertices[i].part, 7u);
  for (std::uint32_t i : scene.indices) EXPECT_GE(i, 5u);

  // The top face at z1: normal along the frame's z, positions through the frame.
  EXPECT_EQ(scene.vertices[5].normal, (std::array<float, 3>{0, -1, 0}));
  EXPECT_EQ(scene.vertices[5 + 2].position, (std::array<float, 3>{110, 4, 130}));
  EXPECT_EQ(scene.vertices[5 + 2].uv, (std::array<float, 2>{100, 100}));
  // The bottom face repeats the top's triangles with their last two indices exchanged.
  for (std::size_t t = 0; t < 2; ++t) {
    EXPECT_EQ(scene.indices[6 + 3 * t], scene.indices[3 * t] + 4);
    EXPECT_EQ(scene.indices[6 + 3 * t + 1], scene.indices[3 * t + 2] + 4);
    EXPECT_EQ(scene.indices[6 + 3 * t + 2], scene.indices[3 * t + 1] + 4);
  }
  EXPECT_EQ(scene.vertices[5 + 4].normal, (std::array<float, 3>{0, 1, 0}));
  // The first wall runs along the bottom edge, facing out of the material (-y in the part's plane).
  const MeshVertex& wall = scene.vertices[5 + 8];
  EXPECT_EQ(wall.normal, (std::array<float, 3>{0, 0, -1}));
  EXPECT_EQ(scene.vertices[5 + 9].uv, (std::array<float, 2>{100, 0}));
  EXPECT_EQ(scene.vertices[5 + 10].uv, (std::array<float, 2>{100, 16}));
  // Corner lines run across the thickness.
  EXPECT_EQ(scene.lines[8].a, (std::array<float, 3>{10, 20, 30}));
  EXPECT_EQ(scene.lines[8].b, (std::array<float, 3>{10, 4, 30}));
}

// Each edge's two faces point out of the slab: a step along either normal from the edge's middle
// leaves the board, a step against both enters it, whether the frame is turned, mirrored or the
// board runs from z0 down to z1.
TEST(MeshPart, EdgesCarryTheirFacesOutwardNormals) {
  struct Case {
    const char* name;
    Frame frame;
    double z0, z1;
  };
  const auto contour = rectangle(100, 60);
  for (const Case& c : {Case{"turned", {{10, 20, 30}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, 0, 16},
                        Case{"mirrored", {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0, 16},
                        Case{"downwards", {{5, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, 16, 0}}) {
    MeshScene scene;
    mesh_part({c.frame, contour, c.z0, c.z1}, 0, scene);
    ASSERT_EQ(scene.lines.size(), 12u) << c.name;
    auto local = [&](const std::array<float, 3>& p) {
      const double d[3] = {p[0] - c.frame.origin[0], p[1] - c.frame.origin[1], p[2] - c.frame.origin[2]};
      auto dot = [&](const Point& axis) { return d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2]; };
      return std::array<double, 3>{dot(c.frame.x), dot(c.frame.y), dot(c.frame.z)};
    };
    auto inside = [&](const std::array<float, 3>& p) {
      const auto q = local(p);
      return q[0] > 0 && q[0] < 100 && q[1] > 0 && q[1] < 60 && q[2] > std::min(c.z0, c.z1) && q[2] < std::max(c.z0, c.z1);
    };
    for (const MeshLine& line : scene.lines) {
      std::array<float, 3> mid, out_a, out_b, in;
      for (int k = 0; k < 3; ++k) {
        mid[k] = (line.a[k] + line.b[k]) / 2;
        out_a[k] = mid[k] + line.face_a[k];
        out_b[k] = mid[k] + line.face_b[k];
        in[k] = mid[k] - line.face_a[k] - line.face_b[k];
      }
      EXPECT_FALSE(inside(out_a)) << c.name;
      EXPECT_FALSE(inside(out_b)) << c.name;
      EXPECT_TRUE(inside(in)) << c.name;
    }
  }
}

TEST(MeshPart, CircleRepeatedPointsAndFailures) {
  MeshScene scene;
  const std::vector<Seg> circle{SegCircle{{0, 0}, 100}};
  mesh_part({Frame{}, circle, 0, 16}, 0, scene);
  EXPECT_EQ(scene.vertices.size(), 71u * 2 + 71 * 4);
  EXPECT_EQ(scene.indices.size(), (69u * 2 + 71 * 2) * 3);
  ASSERT_EQ(scene.lines.size(), 142u + 1);
  EXPECT_EQ(scene.lines.back().a, (std::array<float, 3>{100, 0, 0}));

  // A zero-length edge gets no wall but keeps its outline lines.
  MeshScene doubled;
  std::vector<Seg> with_repeat = rectangle(100, 100);
  with_repeat.insert(with_repeat.begin() + 1, SegLine{{100, 0}, {100, 0}});
  mesh_part({Frame{}, with_repeat, 0, 16}, 0, doubled);
  EXPECT_EQ(doubled.lines.size(), 10u + 5);
  EXPECT_EQ(doubled.vertices.size(), 5u * 2 + 4 * 4);

  MeshScene failed;
  const std::vector<Seg> open{SegLine{{0, 0}, {100, 0}}};
  const std::vector<Seg> dot{SegCircle{{0, 0}, 0.05}};
  mesh_part({Frame{}, open, 0, 16}, 3, failed);
  mesh_part({Frame{}, dot, 0, 16}, 4, failed);
  ASSERT_EQ(failed.failures.size(), 2u);
  EXPECT_EQ(failed.failures[0].part, 3u);
  EXPECT_EQ(failed.failures[0].message, "the contour is not closed: nothing continues from point [100.0, 0.0]");
  EXPECT_EQ(failed.failures[1], (MeshFailure{4, "empty contour"}));
  EXPECT_TRUE(failed.vertices.empty() && failed.lines.empty() && failed.indices.empty());
}

}  // namespace
}  // namespace velk
