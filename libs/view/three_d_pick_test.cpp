/*
 * Checks picking on small boards that go through the real mesh and scene refresh, so the
 * triangles, part numbers and bounds are those a view would hold. The fixture looks front-on at
 * scale 1 with the target at the origin, so the model point (x, y) shows at the offset (x, −y),
 * which is why the y values passed in are negative. The ray test alone works on a bare triangle.
 */
#include "view/three_d_pick.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "view/scene_refresh.h"

namespace velk {
namespace {

// A board w × h in the XY plane at `z`, 16 thick, with its box as the mesh gives it.
BuiltPart face_board(double x, double y, double z, double w, double h, Kind kind = Kind::Body) {
  BuiltPart p;
  p.frame = Frame{.origin = {x, y, z}};
  p.kind = kind;
  p.material = "Oak";
  p.thickness = 16;
  // The outline must close: each segment starts where the one before ends, and the last returns to
  // (0, 0).
  p.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
  p.size = {w, h};
  return p;
}

// The parts with their boxes taken from their meshes, and a front-on view of them with its scene.
struct PickFixture {
  std::vector<BuiltPart> parts;
  ViewState view = new_view_state("Front", 0, 0);
  // The order matters: the mesh comes first because the boxes are read from its vertices, and the
  // scene is refreshed once the parts have those boxes. Each part must yield vertices, or its box
  // keeps the inverted starting limits.
  explicit PickFixture(std::vector<BuiltPart> list) : parts(std::move(list)) {
    refresh_view_mesh(view, parts, 1, {}, true);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Point lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
      for (const MeshVertex& v : view.mesh.geometry.vertices) {
        if (v.part != i) continue;
        for (std::size_t k = 0; k < 3; ++k) lo[k] = std::min(lo[k], double(v.position[k])), hi[k] = std::max(hi[k], double(v.position[k]));
      }
      parts[i].box_origin = lo;
      parts[i].box_size = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    }
    refresh_view_scene(view, parts, {}, {0, 0, 0});
    // Set last, replacing the preset's camera, so that the offsets in the tests equal model
    // millimetres.
    view.camera = Camera{.target = {0, 0, 0}, .yaw = 0, .pitch = 0, .scale = 1};
  }
};

TEST(RayHitsTriangle, EdgesAndCornersCountAndParallelRaysMiss) {
  const std::array<Float3, 3> tri{Float3{0, 0, 0}, Float3{10, 0, 0}, Float3{0, 10, 0}};
  struct Case {
    Float3 origin, direction;
    std::optional<float> want;
  };
  // The ray starts 5 above the plane of the triangle, so each hit is exactly 5 away. The point (6,
  // 6) misses because its shares along the two sides, 0.6 and 0.6, add up to more than 1.
  for (const Case& c : {Case{{2, 2, 5}, {0, 0, -1}, 5.0f},     // inside
                        Case{{5, 0, 5}, {0, 0, -1}, 5.0f},     // on an edge
                        Case{{5, 5, 5}, {0, 0, -1}, 5.0f},     // on the long edge
                        Case{{0, 0, 5}, {0, 0, -1}, 5.0f},     // on a corner
                        Case{{6, 6, 5}, {0, 0, -1}, std::nullopt},
                        Case{{2, 2, 5}, {1, 0, 0}, std::nullopt},    // parallel to the face
                        Case{{2, 2, -5}, {0, 0, -1}, std::nullopt}}) {  // behind the origin
    EXPECT_EQ(ray_hits_triangle({c.origin, c.direction}, tri), c.want) << c.origin[0] << "," << c.origin[1];
  }
}

TEST(HitsUnderPoint, StackedPartsComeNearestFirstOncePerPart) {
  // Board 0 at the back, board 1 in front of it, board 2 off to the side.
  PickFixture f({face_board(0, 0, 0, 100, 100), face_board(0, 0, 50, 100, 100), face_board(300, 0, 0, 50, 50)});
  // The ray passes through x 50, y 50 and crosses the front and back faces of both boards, so a
  // count of 2 also shows that repeated hits are dropped.
  const std::vector<PickHit> hits = hits_under_point(f.view, 50, -50);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].target, PickTarget{std::size_t{1}});
  EXPECT_EQ(hits[1].target, PickTarget{std::size_t{0}});
  EXPECT_LT(hits[0].distance, hits[1].distance);
  // x 200 falls in the gap between the boards ending at 100 and the one starting at 300.
  EXPECT_TRUE(hits_under_point(f.view, 200, -50).empty());
  ViewState none = new_view_state("Front", 0, 0);
  EXPECT_TRUE(hits_under_point(none, 50, -50).empty());
}

TEST(HitsUnderPoint, FurnitureTrianglesArePickedByTheirId) {
  PickFixture f({face_board(0, 0, 0, 100, 100)});
  // Put straight into the finished scene without widening its bounds. The ray still starts beyond
  // z 200, since it stands at least 1000 back from the target.
  f.view.scene->furniture_triangles.push_back({{Float3{0, 0, 200}, Float3{100, 0, 200}, Float3{0, 100, 200}}, 77});
  const std::vector<PickHit> hits = hits_under_point(f.view, 10, -10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].target, PickTarget{PickedFurniture{77}});
}

TEST(NearestMeshVertex, TakesTheCornerWithinTheRadiusOnly) {
  PickFixture f({face_board(0, 0, 0, 100, 100)});
  // The corner (100, 100) shows at (100, −100), 3 and 4 points away and so 5 in all. Its z is not
  // checked, as the front and back corners show at the same place.
  const auto near = nearest_mesh_vertex(f.view, 97, -96, 10);
  ASSERT_TRUE(near);
  EXPECT_EQ((*near)[0], 100);
  EXPECT_EQ((*near)[1], 100);
  EXPECT_FALSE(nearest_mesh_vertex(f.view, 50, -50, 10));
  EXPECT_FALSE(nearest_mesh_vertex(f.view, 90, -100, 10));  // exactly 10 away: not closer
}

TEST(PartInBand, TheWholeBoxMustShowInsideAndHiddenOrFoldedPartsNever) {
  PickFixture f({face_board(0, 0, 0, 100, 100), face_board(200, 0, 0, 100, 100, Kind::Door)});
  const ScreenPoint centre{0, 0};
  struct Case {
    std::size_t part;
    ScreenPoint lo, hi;
    std::vector<bool> hidden;
    bool fronts, want;
  };
  // Board 0 shows from (0, −100) to (100, 0), so a band starting at x 1 cuts off its left corners.
  // An empty hidden list hides nothing, and the last two cases differ only in whether fronts are
  // shown.
  for (const Case& c : {Case{0, {-1, -101}, {101, 1}, {}, true, true},
                        Case{0, {0, -100}, {100, 0}, {}, true, true},  // edges count
                        Case{0, {1, -101}, {101, 1}, {}, true, false},
                        Case{0, {-1, -101}, {101, 1}, {true}, true, false},
                        Case{1, {199, -101}, {301, 1}, {}, true, true},
                        Case{1, {199, -101}, {301, 1}, {}, false, false}}) {
    EXPECT_EQ(part_in_band(f.parts[c.part], c.part, c.lo, c.hi, c.hidden, c.fronts, f.view.camera, centre), c.want)
        << c.part << " " << c.lo.x;
  }
}

}  // namespace
}  // namespace velk
