/*
 * Checks the scene builder by giving it small hand-made parts, furniture, rooms and moldings and
 * comparing the vertices, indices, line ranges, draw runs and hole records that come out. Most
 * part tests go through one path: a rectangular board is made, a view mesh is built from it, and
 * the scene is built from the parts and that mesh together. Expected numbers are worked out by
 * hand, or, for winding and hole shapes, from geometry computed on the result. The last test
 * builds a long list at once and compares it with the scenes of its parts built one at a time.
 */
#include "view/scene_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "view/hole_shape.h"
#include "view/view_mesh.h"

namespace velk {
namespace {

// The contour runs counter-clockwise from the origin, so contour point 2 is the far corner (w, h);
// the picture tests read it as vertex 2. The board is 16 mm thick with its top face at z = 16 in
// its own frame, which is why holes drilled from above start at z = 16.
BuiltPart board(double w, double h, Frame frame, Kind kind = Kind::Body, std::string material = "Oak") {
  BuiltPart p;
  p.frame = frame;
  p.kind = kind;
  p.material = std::move(material);
  p.thickness = 16;
  p.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
  p.size = {w, h};
  return p;
}

// Keeps the parts and the view mesh beside the scene, so that a test can compare the scene with
// what it was made from, such as the vertex starts of each part.
struct Built {
  std::vector<BuiltPart> parts;
  ViewMesh mesh;
  SceneMesh scene;
};

// The parts are moved into the result first, and both the mesh and the scene are then built from
// that one list, since the mesh's starts and the scene's part indices must speak of the same
// parts. Whatever the caller put in the parts and mesh inputs is replaced. No part is hidden here;
// a test that hides parts builds its mesh itself.
Built build(std::vector<BuiltPart> parts, SceneInputs in = {}) {
  Built b{std::move(parts), {}, {}};
  b.mesh = build_view_mesh(b.parts, {}, true);
  in.parts = b.parts;
  in.mesh = &b.mesh;
  b.scene = build_scene_mesh(in);
  return b;
}

// The range counts vertices, not segments, so its size is twice the number of lines. The vertices
// are copied out, and an unused range gives an empty list.
std::vector<SceneVertex> range_of(const SceneMesh& s, LineRange r) {
  const VertexRange v = line_range(s, r);
  return {s.lines.begin() + v.first, s.lines.begin() + v.first + v.count};
}

TEST(SceneBuild, EmptyInputsGiveTheDefaultBoundsAxesAndPlaceholderBuffers) {
  const Built b = build({});
  EXPECT_EQ(b.scene.min, (Float3{0, 0, 0}));
  EXPECT_EQ(b.scene.max, (Float3{1000, 1000, 1000}));
  // Three axes of two vertices each: the even entries are the near ends and the odd ones the tips,
  // 150 long.
  const std::vector<SceneVertex> axes = range_of(b.scene, LineRange::WorldAxes);
  ASSERT_EQ(axes.size(), 6u);
  EXPECT_EQ(axes[1].pos, (Float3{150, 0, 0}));
  EXPECT_EQ(axes[3].pos, (Float3{0, 150, 0}));
  EXPECT_EQ(axes[5].pos, (Float3{0, 0, 150}));
  EXPECT_EQ(axes[5].color, (Float4{0.1f, 0.25f, 0.9f, 1}));
  // An empty list still yields a buffer of 4 bytes, but the index count below stays 0, so the
  // filler is not counted as something to draw.
  EXPECT_EQ(scene_buffer_bytes(b.scene.vertices).size(), 4u);
  EXPECT_EQ(scene_buffer_bytes(b.scene.indices).size(), 4u);
  EXPECT_EQ(b.scene.index_count, 0u);
  EXPECT_TRUE(b.scene.batches.empty());
  EXPECT_EQ(scene_buffer_bytes(b.scene.lines).size(), 6u * sizeof(SceneVertex));
}

TEST(SceneBuild, AFurnitureWithoutAMeshIsTheTwelveEdgesOfItsBoxOutsideTheBounds) {
  for (const bool selected : {false, true}) {
    const SceneFurniture item{.frame = {{5000, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, .lo = {0, 0, 0}, .hi = {10, 20, 30},
                              .id = 7, .selected = selected};
    const Built b = build({}, {.furniture = std::span(&item, 1)});
    const std::vector<SceneVertex> box = range_of(b.scene, LineRange::FurnitureBoxes);
    // Twelve edges with two ends each make 24 vertices. The first edge runs along the item's x
    // axis, from 5000 + 0 to 5000 + 10, so the item's frame has been applied to its box.
    ASSERT_EQ(box.size(), 24u);
    for (const SceneVertex& v : box)
      EXPECT_EQ(v.color, selected ? (Float4{1.0f, 0.55f, 0.1f, 1}) : (Float4{0.15f, 0.35f, 0.85f, 1}));
    EXPECT_EQ(box[0].pos, (Float3{5000, 0, 0}));
    EXPECT_EQ(box[1].pos, (Float3{5010, 0, 0}));
    // The item reaches x = 5010, yet the bounds keep their default upper corner: a box that is not
    // pending does not count towards them.
    EXPECT_EQ(b.scene.max, (Float3{1000, 1000, 1000}));
  }
  // While its mesh is being read the box stands in for it in the bounds as well, so that the
  // first fit shows the model where its mesh will be.
  const SceneFurniture pending{.frame = {{5000, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, .lo = {0, 0, 0}, .hi = {10, 20, 30},
                               .id = 7, .pending = true};
  const Built b = build({}, {.furniture = std::span(&pending, 1)});
  EXPECT_EQ(range_of(b.scene, LineRange::FurnitureBoxes).size(), 24u);
  // With nothing else in the scene the bounds are the box itself rather than its union with the
  // default cube: 5000 + 0 to 5000 + 10 in x, 0 to 20 in y and 0 to 30 in z.
  EXPECT_EQ(b.scene.min, (Float3{5000, 0, 0}));
  EXPECT_EQ(b.scene.max, (Float3{5010, 20, 30}));
}

TEST(SceneBuild, AFurnitureMeshIsDrawnAsFlatTrianglesForPickingAndBounds) {
  const auto mesh = std::make_shared<const FurnitureMesh>(FurnitureMesh{{Float3{0, 0, 0}, Float3{100, 0, 0}, Float3{0, 100, 0}}});
  // The frame only shifts the triangle, which lies in the plane z = 0, up to z = 2000. Its normal
  // therefore stays (0, 0, 1), while the upper bound must follow to 2000.
  const SceneFurniture item{.mesh = mesh, .frame = {{0, 0, 2000}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, .id = 9};
  const Built b = build({}, {.furniture = std::span(&item, 1)});
  ASSERT_EQ(b.scene.vertices.size(), 3u);
  EXPECT_EQ(b.scene.vertices[0].normal, (Float3{0, 0, 1}));
  EXPECT_EQ(b.scene.vertices[0].color, (Float4{0.62f, 0.64f, 0.68f, 1}));
  ASSERT_EQ(b.scene.furniture_triangles.size(), 1u);
  EXPECT_EQ(b.scene.furniture_triangles[0].id, 9u);
  EXPECT_EQ(b.scene.max[2], 2000);
  // A batch reads as textured or not, picture number, first index and end index, so this is one
  // untextured run over the three indices of the triangle.
  EXPECT_EQ(b.scene.batches, (std::vector<DrawBatch>{{0, 0, 0, 3}}));
  EXPECT_TRUE(range_of(b.scene, LineRange::FurnitureBoxes).empty());
}

// A shape's points as the GPU makes them from a hole's record.
std::vector<SceneVertex> shape_points(const HoleRecord& hole, std::uint32_t first, std::uint32_t count) {
  // The corner table holds the prism's corners first and the caps' after them, so a shape is a run
  // of that table. The points come back in table order, counted from 0 again, which is how the
  // shape's own index pattern names them.
  std::vector<SceneVertex> points;
  for (std::uint32_t k = first; k < first + count; ++k) points.push_back(hole_corner_vertex(hole, hole_corners()[k]));
  return points;
}
std::vector<SceneVertex> prism_points(const HoleRecord& hole) { return shape_points(hole, 0, hole_prism_corners); }
std::vector<SceneVertex> cap_points(const HoleRecord& hole) {
  return shape_points(hole, hole_prism_corners, hole_cap_corners);
}

// Without a reference point this is the length of the edges' cross product, twice the triangle's
// area. With one it is a signed product with the way from that point to the triangle's centroid,
// and only the sign matters to callers. For (0,0,1), (1,0,1), (0,1,1) seen from the origin the
// normal is (0,0,1) and the result 1; with two corners swapped it is -1.
double triangle_twice_area(const Float3& p, const Float3& q, const Float3& r, const Float3* outward_from = nullptr) {
  const double e[2][3] = {{q[0] - p[0], q[1] - p[1], q[2] - p[2]}, {r[0] - p[0], r[1] - p[1], r[2] - p[2]}};
  const double n[3] = {e[0][1] * e[1][2] - e[0][2] * e[1][1], e[0][2] * e[1][0] - e[0][0] * e[1][2],
                       e[0][0] * e[1][1] - e[0][1] * e[1][0]};
  if (!outward_from) return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  double out = 0;
  for (int a = 0; a < 3; ++a) out += n[a] * ((p[a] + q[a] + r[a]) / 3 - (*outward_from)[a]);
  return out;
}

// A part's triangles turn counter-clockwise seen from outside whatever its placement (a mirrored
// one turns its mesh the other way), untextured and sorted by picture.
TEST(SceneBuild, EveryPartTriangleTurnsCounterClockwiseSeenFromOutside) {
  // The x axis crossed with the y axis gives the z axis here, so this placement is a plain
  // rotation. In the two mirrored frames below it gives the opposite of z, which reverses the turn
  // of every triangle unless the builder turns them back.
  const Frame turned{{50, 0, 300}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  const Frame mirrored{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Frame mirrored_turned{{900, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  const std::vector<MaterialTexture> pictures{{"Oak", "/nowhere/oak.png", 1000, 1000}};
  for (const Frame& frame : {Frame{}, turned, mirrored, mirrored_turned}) {
    // No picture is given for "Pine", so with pictures on the second board's untextured triangles
    // are sorted ahead of the first board's. The indices are then no longer in part order, and the
    // loop below has to tell the parts apart by vertex number.
    std::vector<BuiltPart> parts{board(600, 400, frame), board(300, 200, frame, Kind::Back, "Pine")};
    for (const bool textured : {false, true}) {
      SceneInputs in;
      if (textured) in.texture_mode = std::span<const MaterialTexture>(pictures);
      const Built b = build(parts, in);
      ASSERT_GT(b.scene.part_index_count, 0u);
      Float3 centre{0, 0, 0};
      std::size_t n = 0;
      // Vertices stay in part order, so those before the second part's start belong to the first.
      // The increment inside the condition counts them and is never 0 there, so it does not affect
      // the choice. The board is convex, so the mean of its vertices lies inside it and can serve
      // as the point to look outward from.
      for (const SceneVertex& v : b.scene.vertices)
        if (n < b.mesh.starts[1].vertex && ++n)
          for (int a = 0; a < 3; ++a) centre[a] += v.pos[a];
      for (float& c : centre) c /= float(n);
      for (std::uint32_t t = 0; t < b.scene.part_index_count; t += 3) {
        const auto& v = b.scene.vertices;
        const auto& i = b.scene.indices;
        if (i[t] >= b.mesh.starts[1].vertex) continue;  // of the other part
        EXPECT_GT(triangle_twice_area(v[i[t]].pos, v[i[t + 1]].pos, v[i[t + 2]].pos, &centre), 0)
            << "triangle " << t / 3 << (textured ? " textured" : "") << " of the frame with x " << frame.x[0];
      }
    }
  }
}

TEST(SceneBuild, AHoleIsARedPrismAndItsCapsOnlyOnAPartInTheView) {
  BuiltPart part = board(600, 400, Frame{});
  // Position on the top face, direction down into the board, diameter 8 and depth 12.
  part.holes = {Hole{{100, 100, 16}, {0, 0, -1}, 8, 12}};
  const Built plain = build({board(600, 400, Frame{})});
  const Built drilled = build({part});
  // A hole adds its record only: its shapes are made as it is drawn.
  EXPECT_EQ(drilled.scene.vertices, plain.scene.vertices);
  EXPECT_EQ(drilled.scene.index_count, plain.scene.index_count);
  ASSERT_EQ(drilled.scene.holes.size(), 1u);
  EXPECT_EQ(drilled.scene.hole_diameters, std::vector<float>{8});
  EXPECT_EQ(hole_colour, (Float4{0.85f, 0.05f, 0.05f, 1}));
  // The prism starts 0.2 mm out of the face and stops 0.05 mm short of the depth, 8 mm across.
  float lo_z = 1e9f, hi_z = -1e9f, lo_x = 1e9f, hi_x = -1e9f;
  for (const SceneVertex& v : prism_points(drilled.scene.holes[0])) {
    lo_z = std::min(lo_z, v.pos[2]);
    hi_z = std::max(hi_z, v.pos[2]);
    lo_x = std::min(lo_x, v.pos[0]);
    hi_x = std::max(hi_x, v.pos[0]);
  }
  // The top is 16 + 0.2 and the bottom 16 - 12 + 0.05 = 4.05. Across, the prism spans 100 - 4 to
  // 100 + 4, which also requires it to have corners exactly on both sides along x.
  EXPECT_NEAR(hi_z, 16.2f, 1e-4);
  EXPECT_NEAR(lo_z, 4.05f, 1e-4);
  EXPECT_NEAR(lo_x, 96, 1e-4);
  EXPECT_NEAR(hi_x, 104, 1e-4);
  EXPECT_EQ(drilled.scene.batches, plain.scene.batches);

  // Hidden, the part keeps its local axes but shows no holes.
  std::vector<BuiltPart> parts{part};
  // Built by hand because the helper hides nothing. The first flag hides the only part.
  const ViewMesh hidden = build_view_mesh(parts, {true}, true);
  const SceneMesh s = build_scene_mesh({.parts = parts, .mesh = &hidden});
  EXPECT_EQ(s.vertices.size(), 0u);
  EXPECT_TRUE(s.holes.empty());
  EXPECT_EQ(range_of(s, LineRange::PartAxes).size(), 6u);
}

TEST(SceneBuild, EveryHoleTriangleTurnsCounterClockwiseSeenFromOutside) {
  struct Case { Frame frame; Hole hole; };
  const Frame turned{{50, 0, 300}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  const Frame mirrored{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The cases cover holes along and across the thickness, a slanted one, and a turned and a
  // mirrored part. The hole of depth 0 must still give a prism with some volume: a flat one would
  // make the signed product 0, and the strict comparison below would fail.
  for (const Case& c : {Case{Frame{}, Hole{{100, 100, 16}, {0, 0, -1}, 8, 12}},
                        Case{Frame{}, Hole{{0, 200, 8}, {1, 0, 0}, 5, 30}},  // into the edge, the other axis
                        Case{turned, Hole{{300, 50, 0}, {0, 0, 1}, 35, 0}},   // depth 0: wholly outside
                        Case{Frame{}, Hole{{10, 10, 16}, {0.6, 0, -0.8}, 10, 10}},
                        Case{mirrored, Hole{{100, 100, 16}, {0, 0, -1}, 8, 12}}}) {
    BuiltPart part = board(600, 400, c.frame);
    part.holes = {c.hole};
    const Built b = build({part});
    ASSERT_EQ(b.scene.holes.size(), 1u);
    const std::vector<SceneVertex> prism = prism_points(b.scene.holes[0]), caps = cap_points(b.scene.holes[0]);
    // The prism's centre; its caps lie about the same one.
    Float3 centre{0, 0, 0};
    // The mean is taken over the index pattern rather than the corner list, so a corner counts
    // once for each triangle that uses it. Dividing by the number of indices makes the weights add
    // up to 1.
    for (std::uint16_t i : hole_prism_pattern())
      for (int a = 0; a < 3; ++a) centre[a] += prism[i].pos[a] / float(hole_prism_indices);
    // Each pattern numbers its corners from 0 in its own list, so points and pattern have to be
    // paired; the caps' pattern used on the prism's points would name the wrong corners.
    for (const auto& [points, pattern] : {std::pair{&prism, hole_prism_pattern()}, std::pair{&caps, hole_cap_pattern()}})
      for (std::size_t t = 0; t < pattern.size(); t += 3) {
        const double out = triangle_twice_area((*points)[pattern[t]].pos, (*points)[pattern[t + 1]].pos,
                                               (*points)[pattern[t + 2]].pos, &centre);
        EXPECT_GT(out, 0) << "triangle " << t / 3 << " of the hole at " << c.hole.pos[0];
      }
  }
}

// A prism's 96 indices name each of its 38 corners, and the side's normals point away from the
// axis; its caps' 6 name their own 6, triangles of the hole's area; the GPU's runs of many holes
// take each hole's corners after the last's.
TEST(SceneBuild, AHoleShapeNamesEachOfItsCornersAndItsCapsCoverItsArea) {
  EXPECT_EQ(hole_corners().size(), hole_prism_corners + hole_cap_corners);
  // As many different values as there are corners, with the largest one less than that number,
  // means that the pattern names exactly 0 to 37 with no gap.
  EXPECT_EQ(std::set<std::uint16_t>(hole_prism_pattern().begin(), hole_prism_pattern().end()).size(), hole_prism_corners);
  EXPECT_EQ(*std::ranges::max_element(hole_prism_pattern()), hole_prism_corners - 1);
  EXPECT_EQ(std::set<std::uint16_t>(hole_cap_pattern().begin(), hole_cap_pattern().end()).size(), hole_cap_corners);
  const Frame turned{{50, 0, 300}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  for (const auto& [frame, hole] : {std::pair{Frame{}, Hole{{100, 100, 16}, {0, 0, -1}, 8, 12}},
                                    std::pair{turned, Hole{{300, 50, 0}, {0, 0, 1}, 35, 0}},
                                    std::pair{Frame{}, Hole{{10, 10, 16}, {0.6, 0, -0.8}, 10, 10}}}) {
    BuiltPart part = board(600, 400, frame);
    part.holes = {hole};
    const Built b = build({part});
    const HoleRecord& record = b.scene.holes.at(0);
    const std::vector<SceneVertex> prism = prism_points(record), caps = cap_points(record);
    const Float3 axis{record.end[0] - record.start[0], record.end[1] - record.start[1], record.end[2] - record.start[2]};
    // The first 18 corners of the prism are those of its side. Their normals are not of length 1:
    // the length is the hole's radius, for example 4 for the 8 mm hole, so whoever shades with
    // them has to normalise them.
    for (std::uint32_t k = 0; k < 18; ++k) {
      // A side corner's normal lies across the axis, away from it.
      const SceneVertex& v = prism[k];
      const float on_axis = v.normal[0] * axis[0] + v.normal[1] * axis[1] + v.normal[2] * axis[2];
      EXPECT_NEAR(on_axis, 0, 1e-3) << hole.pos[0] << " corner " << k;
      const float radius = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
      EXPECT_NEAR(radius, hole.diameter / 2, 1e-3) << hole.pos[0];
    }
    // Each cap covers π r².
    for (std::size_t t = 0; t < hole_cap_indices; t += 3) {
      // A cap is a single triangle, yet it has the area of the round hole. For 8 mm that is π · 64
      // / 4, about 50.27 mm², and the tolerance grows with the square of the diameter as the area
      // does.
      const double area = triangle_twice_area(caps[hole_cap_pattern()[t]].pos, caps[hole_cap_pattern()[t + 1]].pos,
                                              caps[hole_cap_pattern()[t + 2]].pos) / 2;
      EXPECT_NEAR(area, std::numbers::pi * hole.diameter * hole.diameter / 4, 1e-3 * hole.diameter * hole.diameter);
    }
  }
  // Three holes repeat the caps' 6 indices three times, 18 in all. Each repeat is raised by the 6
  // corners of the holes before it, so entry 6 is the first pattern index plus 6 and the last
  // entry is the last pattern index plus 12.
  const std::vector<std::uint16_t> run = hole_index_run(hole_cap_pattern(), hole_cap_corners, 3);
  ASSERT_EQ(run.size(), 3 * hole_cap_indices);
  EXPECT_EQ(run[hole_cap_indices], hole_cap_pattern()[0] + hole_cap_corners);
  EXPECT_EQ(run.back(), hole_cap_pattern().back() + 2 * hole_cap_corners);
}

// Holes are written narrowest first, so that those under a pixel across are drawn as one run of
// caps before one run of prisms, and the draw shades their caps' corners only.
TEST(SceneBuild, HolesNarrowerThanTheDetailAreDrawnByTheirCaps) {
  BuiltPart part = board(600, 400, Frame{});
  part.holes = {Hole{{100, 100, 16}, {0, 0, -1}, 35, 12}, Hole{{200, 100, 16}, {0, 0, -1}, 5, 12},
                Hole{{300, 100, 16}, {0, 0, -1}, 8, 12}, Hole{{400, 100, 16}, {0, 0, -1}, NAN, 12}};
  const Built b = build({part});
  const Built plain = build({board(600, 400, Frame{})});
  const float inf = std::numeric_limits<float>::infinity();
  // A diameter that is not a number is stored as infinity. It then has a definite place at the end
  // of the order, where a NaN would break the sorting, and no finite detail ever counts it as too
  // narrow.
  ASSERT_EQ(b.scene.hole_diameters, (std::vector<float>{5, 8, 35, inf}));
  EXPECT_NEAR(b.scene.holes[0].start[0], 200, 1e-3);  // the 5 mm hole first
  struct Case {
    float detail;
    std::uint32_t caps;
    std::size_t vertices;
  };
  const std::size_t others = plain.scene.vertices.size();
  // Below a detail of 0 there is no hole, so all four are prisms of 38 corners. At 6 only the 5 mm
  // hole turns into caps, 6 corners beside three prisms. At 40 the 5, 8 and 35 mm holes do, 18
  // corners, and the hole of infinite diameter remains a prism.
  for (const Case& c : {Case{0, 0, others + 4 * 38}, Case{6, 1, others + 3 * 38 + 6}, Case{40, 3, others + 38 + 18}}) {
    EXPECT_EQ(holes_drawn_by_caps(b.scene, c.detail), c.caps) << c.detail;
    EXPECT_EQ(drawn_vertices(b.scene, c.detail), c.vertices) << c.detail;
  }
  // The count stays once the lists have gone to the GPU.
  SceneMesh released = b.scene;
  released.vertices = {};
  released.holes = {};
  EXPECT_EQ(drawn_vertices(released, 6), others + 3 * 38 + 6);
}

TEST(SceneBuild, TheRoomOutlinesItsFloorCeilingCornersAndWalls) {
  struct Case {
    double wall;
    std::size_t segments;
  };
  // Walls without thickness leave the 4 floor, 4 ceiling and 4 corner lines; a thickness adds 8
  // more segments.
  for (const Case c : {Case{0, 12}, Case{100, 20}}) {
    Room room{.origin = {0, 0, 0}, .width = 3000, .depth = 2000, .height = 2500, .wall = c.wall};
    const Built b = build({}, {.room = &room});
    EXPECT_EQ(range_of(b.scene, LineRange::Outlines).size(), 2 * c.segments) << c.wall;
    // The thickness widens the bounds outwards in x and z but not in height: with 100 mm walls x
    // runs from -100 to 3100 while y stays 0 to 2500.
    EXPECT_EQ(b.scene.max, (Float3{float(3000 + c.wall), 2500, float(2000 + c.wall)}));
    EXPECT_EQ(b.scene.min, (Float3{float(-c.wall), 0, float(-c.wall)}));
  }
  // A window on the left wall lies in the plane x = x0 and runs along Z from z0 + at.
  Room room{.origin = {100, 0, 200}, .width = 3000, .depth = 2000, .height = 2500, .wall = 0,
            .items = {Item{.kind = ItemKind::Window, .wall = Side::Left, .at = 500, .width = 800, .height = 1200, .bottom = 900}}};
  const Built b = build({}, {.room = &room});
  const std::vector<SceneVertex> outline = range_of(b.scene, LineRange::Outlines);
  ASSERT_GT(outline.size(), 24u);
  float lo_z = 1e9f, hi_z = -1e9f;
  // The room's own 12 segments take the first 24 vertices, as its walls have no thickness here;
  // what follows is the window. It runs from 200 + 500 = 700 to 700 + 800 = 1500 along z.
  for (std::size_t k = 24; k < outline.size(); ++k) {
    EXPECT_EQ(outline[k].pos[0], 100);
    EXPECT_EQ(outline[k].color, (Float4{0.3f, 0.65f, 0.95f, 1}));
    lo_z = std::min(lo_z, outline[k].pos[2]), hi_z = std::max(hi_z, outline[k].pos[2]);
  }
  EXPECT_EQ(lo_z, 700);
  EXPECT_EQ(hi_z, 1500);
}

TEST(SceneBuild, RoomItemBoxesAndMoldingsAreSolidBoxesWithDarkEdges) {
  Room room{.width = 3000, .depth = 2000, .height = 2500,
            .items = {Item{.kind = ItemKind::Pipe, .wall = Side::Back, .at = 100, .width = 50, .height = 2500, .depth = 50}}};
  Molding plinth{.kind = MoldingKind::Plinth, .path = {{0, 0, 500}, {1000, 0, 500}}, .size = {100, 16}};
  const Built with_room = build({}, {.room = &room, .moldings = std::span(&plinth, 1)});
  // Two boxes of 12 triangles with three vertices each, none shared, make 72. The room's item
  // comes first, so the molding starts at vertex 36.
  EXPECT_EQ(with_room.scene.vertices.size(), 72u);
  EXPECT_EQ(with_room.scene.vertices[0].color, (Float4{0.72f, 0.74f, 0.78f, 1}));
  EXPECT_EQ(with_room.scene.vertices[36].color, (Float4{0.70f, 0.70f, 0.72f, 1}));
  EXPECT_EQ(with_room.scene.vertices[0].normal, (Float3{-1, 0, 0}));
  // Twelve dark edges per box before the room's own lines.
  EXPECT_EQ(range_of(with_room.scene, LineRange::Outlines).size(), 2u * (24 + 20));
  EXPECT_EQ(range_of(with_room.scene, LineRange::Outlines)[0].color, (Float4{0.25f, 0.25f, 0.25f, 1}));
  // A molding is drawn without a room as well.
  const Built alone = build({}, {.moldings = std::span(&plinth, 1)});
  EXPECT_EQ(alone.scene.vertices.size(), 36u);
  EXPECT_EQ(range_of(alone.scene, LineRange::Outlines).size(), 24u);
}

TEST(SceneBuild, FaceColoursFollowClashSelectionPictureAndKind) {
  // One picture repeat covers 500 by 250 mm, so the corner (1000, 500) gets the coordinates (2,
  // 2).
  const std::vector<MaterialTexture> textures{{"Oak", "oak.png", 500, 250}};
  struct Case {
    const char* what;
    std::vector<std::size_t> selected;
    float t;
    bool textured;
    Float4 want;
  };
  const Float4 orange{1.0f, 0.62f, 0.2f, 1}, red{0.9f, 0.2f, 0.2f, 1}, body{0.93f, 0.86f, 0.75f, 1};
  // The order of precedence is clash, selection, picture, kind. A part with a picture but no other
  // mark is white. The clash colour depends on how far the fronts are open: at 0.5 it does not
  // show yet, at 0.6 it does and outranks the selection.
  for (const Case& c : {Case{"kind", {}, 0, false, body}, Case{"selected", {0}, 0, false, orange},
                        Case{"picture", {}, 0, true, {1, 1, 1, 1}}, Case{"selected with a picture", {0}, 0, true, orange},
                        Case{"clash half open", {}, 0.5f, false, body}, Case{"clash opening", {0}, 0.6f, true, red}}) {
    // One empty entry: the part has an opening state but no motion, so the opening can change its
    // colour and nothing else. The clash flag is set in every case, which leaves the amount of
    // opening to decide whether it shows.
    const auto motions = std::make_shared<const std::vector<std::optional<FrontMotion>>>(1);
    const auto clashes = std::make_shared<const std::vector<bool>>(std::vector<bool>{true});
    const OpeningState opening{motions, clashes, 1, c.t};
    SceneInputs in{.selected = c.selected, .opening = &opening};
    if (c.textured) in.texture_mode = std::span<const MaterialTexture>(textures);
    const Built b = build({board(1000, 500, Frame{})}, in);
    ASSERT_FALSE(b.scene.vertices.empty());
    EXPECT_EQ(b.scene.vertices[0].color, c.want) << c.what;
    // A part with a picture keeps its texture coordinates whatever its colour.
    const SceneVertex& far = b.scene.vertices[2];  // (1000, 500) of the top face
    EXPECT_EQ(far.uv, c.textured ? (std::array<float, 2>{2, 2}) : (std::array<float, 2>{0, 0})) << c.what;
  }
}

TEST(SceneBuild, TheGrainDirectionDecidesWhichWayThePictureRuns) {
  const std::vector<MaterialTexture> textures{{"Oak", "oak.png", 500, 250}};
  struct Case {
    Texture grain;
    std::array<float, 2> want;  // at the contour point (1000, 500)
  };
  // With a vertical grain the two contour axes change places before the division by the tile: u =
  // 500 / 500 = 1 and v = 1000 / 250 = 4, instead of 1000 / 500 and 500 / 250.
  for (const Case& c : {Case{Texture::Default, {2, 2}}, Case{Texture::Horizontal, {2, 2}}, Case{Texture::Vertical, {1, 4}}}) {
    BuiltPart part = board(1000, 500, Frame{});
    part.texture = c.grain;
    const Built b = build({part}, {.texture_mode = std::span<const MaterialTexture>(textures)});
    EXPECT_EQ(b.scene.vertices[2].uv, c.want) << int(c.grain);
  }
}

TEST(SceneBuild, TrianglesArePutInRunsByPictureAndTileSizesAreSane) {
  // Materials differing only in letter case do not share a picture.
  const std::vector<MaterialTexture> textures{{"Oak", "oak.png", 0, NAN}, {"Ash", "ash.png", 500, 500}};
  const Built b = build({board(100, 100, Frame{}, Kind::Body, "Ash"), board(100, 100, Frame{}, Kind::Body, "oak"),
                         board(100, 100, Frame{}, Kind::Body, "Oak")},
                        {.texture_mode = std::span<const MaterialTexture>(textures)});
  // The three boards are equal in shape, so each has a third of the indices.
  const std::uint32_t per_part = b.scene.index_count / 3;
  // The untextured part leads, then picture 0 for "Oak" and picture 1 for "Ash", although "Ash" is
  // the first part in the list.
  EXPECT_EQ(b.scene.batches, (std::vector<DrawBatch>{{0, 0, 0, per_part}, {1, 0, per_part, 2 * per_part},
                                                     {1, 1, 2 * per_part, 3 * per_part}}));
  // The untextured "oak" part comes first; a tile of 0 or not a number counts as 1000 mm.
  EXPECT_EQ(b.scene.indices[0], b.mesh.geometry.indices[per_part]);
  for (const SceneVertex& v : b.scene.vertices)
    for (float c : v.uv) EXPECT_TRUE(std::isfinite(c));
  // Sorting rearranges the indices only; the vertices keep part order, so the third board's begin
  // at two thirds of the list. Its point (100, 100) over a tile of 1000 by 1000 gives 0.1 both
  // ways.
  const std::size_t oak_vertex = b.scene.vertices.size() * 2 / 3 + 2;
  EXPECT_EQ(b.scene.vertices[oak_vertex].uv, (std::array<float, 2>{0.1f, 0.1f}));
  // The key is the picture's number plus one, with 0 kept for no picture. Triangle 0 belongs to
  // the "Ash" board, picture 1, hence 2; the first triangle of the second board has none.
  EXPECT_EQ(triangle_texture_key(textures, b.mesh, b.parts, 0), 2u);
  EXPECT_EQ(triangle_texture_key(textures, b.mesh, b.parts, per_part / 3), 0u);
}

TEST(SceneBuild, SelectedEdgesAreOrangeOnlyInTheWireMode) {
  for (const bool wire : {false, true}) {
    const std::vector<std::size_t> selected{1};
    SceneInputs in{.selected = selected};
    if (wire) in.texture_mode = EdgeColouring{};
    // The door is the first part and not selected, the selected body the second, so the front and
    // back of the edge range show one edge of each.
    const Built b = build({board(100, 100, Frame{}, Kind::Door), board(100, 100, Frame{})}, in);
    const std::vector<SceneVertex> edges = range_of(b.scene, LineRange::PartEdges);
    ASSERT_FALSE(edges.empty());
    EXPECT_EQ(edges.front().color, wire ? (Float4{0.68f, 0.79f, 0.90f, 1}) : (Float4{0.15f, 0.15f, 0.15f, 1}));
    EXPECT_EQ(edges.back().color, wire ? (Float4{1.0f, 0.62f, 0.2f, 1}) : (Float4{0.15f, 0.15f, 0.15f, 1}));
  }
}

TEST(SceneBuild, DraggedAndOpeningPartsMoveButTheirAxesStay) {
  const Frame at{{1000, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Without a drag or motion the points are the mesh's.
  const Built still = build({board(100, 100, at)});
  for (std::size_t k = 0; k < still.scene.vertices.size(); ++k)
    EXPECT_EQ(still.scene.vertices[k].pos, still.mesh.geometry.vertices[k].position);

  const std::vector<std::size_t> moved{0};
  // The offset applies to the parts in the moved list. The axes below remain at the frame's
  // origin, x = 1000, z = 0.
  const Built dragged = build({board(100, 100, at)}, {.moved = moved, .drag_offset = {0, 0, 50}});
  EXPECT_EQ(dragged.scene.vertices[0].pos[2], still.scene.vertices[0].pos[2] + 50);
  EXPECT_EQ(range_of(dragged.scene, LineRange::PartAxes)[0].pos, (Float3{1000, 0, 0}));

  // A door hinged at x = 1000 swings fully open by 95°: the point (1100, y, 16) turns about it.
  const auto motions = std::make_shared<const std::vector<std::optional<FrontMotion>>>(
      std::vector<std::optional<FrontMotion>>{FrontMotion{Turn{1000, 0, 1}}});
  const OpeningState open{motions, nullptr, 1, 1.0f};
  // The point lies 100 from the hinge, so at 95° it ends near (991.28, 0, -99.62). The empty list
  // and offset leave the swing as the sole movement.
  const Float3 p = move_scene_point({}, {}, &open, 0, {1100, 0, 0});
  EXPECT_NEAR(p[0], 1000 + 100 * std::cos(95 * M_PI / 180), 1e-3);
  EXPECT_NEAR(p[2], -100 * std::sin(95 * M_PI / 180), 1e-3);
  const Built swung = build({board(100, 100, at)}, {.opening = &open});
  EXPECT_NEAR(swung.scene.vertices[0].normal[0], std::sin(95 * M_PI / 180), 1e-5);  // the top face's (0, 0, 1)
  EXPECT_EQ(range_of(swung.scene, LineRange::PartAxes)[0].pos, (Float3{1000, 0, 0}));
  // Slides carry points along but not normals; a part past the motion list does not move.
  const auto slides = std::make_shared<const std::vector<std::optional<FrontMotion>>>(
      std::vector<std::optional<FrontMotion>>{FrontMotion{Slide{{0, 0, 400}}}});
  const OpeningState half{slides, nullptr, 1, 0.5f};
  // Half open covers half of the slide, 0.5 · 400 = 200. Index 3 lies past the single motion in
  // the list and must be accepted, not read.
  EXPECT_EQ(move_scene_point({}, {}, &half, 0, {0, 0, 0}), (Float3{0, 0, 200}));
  EXPECT_EQ(move_scene_point({}, {}, &half, 3, {0, 0, 0}), (Float3{0, 0, 0}));
}

// A part edge's second face normal travels folded into two numbers; every direction comes back.
TEST(SceneBuild, FoldedDirectionsUnfoldToThemselves) {
  // All of these have length 1, so the result can be compared number by number. They take in both
  // signs of z and directions along an axis, where two components are 0.
  for (const Float3& n : {Float3{0, 0, 1}, Float3{0, 0, -1}, Float3{1, 0, 0}, Float3{-1, 0, 0}, Float3{0, -1, 0},
                          Float3{0.6f, 0, -0.8f}, Float3{-0.48f, 0.6f, -0.64f}, Float3{0.36f, -0.48f, 0.8f}}) {
    const Float3 back = unfold_direction(fold_direction(n));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], n[k], 1e-5f) << n[0] << " " << n[1] << " " << n[2];
  }
}

// A board of a size, place, turn, material and holes of its own, so that the parts' shares differ.
BuiltPart varied_board(std::size_t i) {
  // The remainders have different periods, so neighbouring parts differ in place, size, material
  // and hole count. Part 3, for example, is of "Oak" with three holes at x = 20, 50 and 80 and
  // diameters 5, 8 and 11.
  Frame frame;
  frame.origin = {double(i % 97) * 10, double(i % 13) * 5, double(i % 7)};
  if (i % 4 == 1) frame.x = {-1, 0, 0};  // mirrored: its triangles are written turned back
  const char* materials[3] = {"Oak", "Ash", "Plain"};
  BuiltPart p = board(300 + double(i % 11), 200 + double(i % 3), frame, i % 5 == 0 ? Kind::Door : Kind::Body,
                      materials[i % 3]);
  for (std::size_t k = 0; k < i % 4; ++k)
    p.holes.push_back(Hole{{20.0 + 30 * double(k), 40, 16}, {0, 0, -1}, 5.0 + double((i + k) % 3) * 3, 12});
  return p;
}

// A list long enough to be built on the machine's cores gives each part what it has when built
// alone: its faces, edges, bounds and holes where its share lies, its triangles in its picture's
// run in part order, every hole among the others narrowest first.
TEST(SceneBuild, ALargeListBuildsAsEachPartAlone) {
  std::vector<BuiltPart> parts;
  for (std::size_t i = 0; i < 4 * parallel_mesh_slice_parts + 17; ++i) parts.push_back(varied_board(i));
  std::vector<bool> hidden(parts.size(), false);
  // Parts 7, 108, 209 and so on are hidden, so that some shares in the middle of the list are
  // empty.
  for (std::size_t i = 7; i < parts.size(); i += 101) hidden[i] = true;
  const ViewMesh mesh = build_view_mesh(parts, hidden, true);
  // "Plain" has no picture, so the textured case sorts into three groups: none, "Ash" and "Oak".
  // Part 4005 is both selected and moved, and 12 is moved only.
  const std::vector<MaterialTexture> textures{{"Ash", "ash.png", 500, 500}, {"Oak", "oak.png", 800, 600}};
  const std::vector<std::size_t> selected{3, 4005, 8001}, moved{4005, 12};
  struct Case {
    const char* name;
    TextureMode mode;
  };
  for (const Case& c : {Case{"solid", std::monostate{}}, Case{"textured", std::span<const MaterialTexture>(textures)},
                        Case{"wire", EdgeColouring{}}}) {
    SCOPED_TRACE(c.name);
    const SceneInputs in{.parts = parts, .mesh = &mesh, .selected = selected, .moved = moved, .texture_mode = c.mode,
                         .drag_offset = {5, 0, -3}};
    const SceneMesh scene = build_scene_mesh(in);
    ASSERT_TRUE(std::is_sorted(scene.hole_diameters.begin(), scene.hole_diameters.end()));
    // Each part's triangles with the key of its picture run (0: none), to lay out as the sort does.
    std::vector<std::pair<std::uint64_t, std::vector<std::uint32_t>>> triangles;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::vector<BuiltPart> one{parts[i]};
      const ViewMesh alone_mesh = build_view_mesh(one, {hidden[i]}, true);
      const std::vector<std::size_t> first{0}, none;
      // In a list of one the part has index 0 whatever its index here, so a selection or drag that
      // names it is translated to 0 and any other is dropped.
      auto named = [&](const std::vector<std::size_t>& list) { return std::ranges::count(list, i) ? first : none; };
      const std::vector<std::size_t> one_selected = named(selected), one_moved = named(moved);
      const SceneMesh alone = build_scene_mesh({.parts = one, .mesh = &alone_mesh, .selected = one_selected,
                                                .moved = one_moved, .texture_mode = c.mode, .drag_offset = {5, 0, -3}});
      // The starts have one entry more than there are parts, so the difference to the next one
      // gives a share's size for the last part too.
      const MeshStart a = mesh.starts[i], b = mesh.starts[i + 1];
      ASSERT_EQ(scene.part_bounds[i], alone.part_bounds[0]) << i;
      ASSERT_EQ(b.vertex - a.vertex, alone.vertices.size()) << i;
      for (std::size_t k = 0; k < alone.vertices.size(); ++k) ASSERT_EQ(scene.vertices[a.vertex + k], alone.vertices[k]) << i;
      ASSERT_EQ(2 * (b.line - a.line), alone.edge_vertices) << i;
      for (std::size_t k = 0; k < alone.edge_vertices; ++k) ASSERT_EQ(scene.lines[2 * a.line + k], alone.lines[k]) << i;
      // Holes are sorted by diameter over the whole scene, so a part's are scattered. Its slots,
      // kept in the part's own hole order, tell where each one went; comparing through the slots
      // on both sides pairs the same hole.
      const std::uint32_t slots = scene.hole_slot_starts[i];
      ASSERT_EQ(scene.hole_slot_starts[i + 1] - slots, alone.holes.size()) << i;
      for (std::size_t j = 0; j < alone.holes.size(); ++j) {
        ASSERT_EQ(scene.holes[scene.hole_slots[slots + j]], alone.holes[alone.hole_slots[j]]) << i;
        ASSERT_EQ(scene.hole_diameters[scene.hole_slots[slots + j]], alone.hole_diameters[alone.hole_slots[j]]) << i;
      }
      std::vector<std::uint32_t> own(alone.indices.begin(), alone.indices.begin() + alone.part_index_count);
      // A part built alone counts its vertices from 0; in the long list they begin at its share.
      for (std::uint32_t& k : own) k += a.vertex;
      // One part has one material, so its first batch speaks for all its triangles. A hidden part
      // has no batch and gets key 0, which does no harm as its empty list is skipped below.
      const std::uint64_t key = alone.batches.empty() || !alone.batches[0].textured ? 0 : alone.batches[0].texture + 1;
      triangles.emplace_back(key, std::move(own));
    }
    // The sort has to be stable: parts with the same picture must stay in part order, as the
    // builder writes them.
    std::ranges::stable_sort(triangles, {}, &std::pair<std::uint64_t, std::vector<std::uint32_t>>::first);
    std::vector<std::uint32_t> want;
    std::vector<DrawBatch> runs;
    for (const auto& [key, own] : triangles) {
      if (own.empty()) continue;
      const auto at = std::uint32_t(want.size());
      // A new run starts only when the picture changes, so neighbouring parts with the same key
      // extend the last one. Without pictures every key is 0 and a single run covers everything.
      if (runs.empty() || runs.back().textured != (key != 0) || (key != 0 && runs.back().texture != key - 1))
        runs.push_back({key != 0, key != 0 ? key - 1 : 0, at, at});
      want.insert(want.end(), own.begin(), own.end());
      runs.back().end = std::uint32_t(want.size());
    }
    // Checked before the comparison below, which walks the scene's indices for as many entries as
    // are wanted.
    ASSERT_EQ(scene.part_index_count, want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), scene.indices.begin()));
    EXPECT_EQ(scene.batches, runs);
  }
}

}  // namespace
}  // namespace velk
