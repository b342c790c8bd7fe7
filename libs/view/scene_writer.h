#pragma once
// The scene build's working state, shared by its steps and the patch: the lists being filled, and
// how each part's points move (drag and front motion) and are coloured.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "view/scene_mesh.h"

namespace velk::scene_detail {

inline constexpr Float4 selected_colour{1.0f, 0.62f, 0.2f, 1};
inline constexpr Float4 clash_colour{0.9f, 0.2f, 0.2f, 1};

// How one part's points are carried: the drag offset, then its front's motion.
struct PartMove {
  bool dragged = false;
  enum Kind : std::uint8_t { None, Turn, Slide, Flap } kind = None;
  double cos_a = 1, sin_a = 0;
  double p0 = 0, p1 = 0;  // the pivot: (x, z) of a turn, (y, z) of a flap
  Point slide{};          // t × the travel
};

PartMove part_move(bool dragged, const OpeningState* opening, std::size_t part);
Float3 move_point(const PartMove& move, const Float3& drag_offset, const Float3& point);
// Turned as the part turns; slides and the drag offset do not move a direction.
Float3 turn_normal(const PartMove& move, const Float3& normal);

struct SceneWriter {
  SceneMesh& scene;
  // Each with its own new index.
  void triangle_vertex(const Float3& pos, const Float3& normal, const Float4& colour) {
    scene.indices.push_back(static_cast<std::uint32_t>(scene.vertices.size()));
    scene.vertices.push_back({pos, normal, colour, {0, 0}});
  }
  // A vertex drawn through the indices that name it.
  void vertex(const Float3& pos, const Float3& normal, const Float4& colour) {
    scene.vertices.push_back({pos, normal, colour, {0, 0}});
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { scene.indices.insert(scene.indices.end(), {a, b, c}); }
  void line(const Float3& a, const Float3& b, const Float4& colour) {
    scene.lines.push_back({a, {0, 0, 0}, colour, {0, 0}});
    scene.lines.push_back({b, {0, 0, 0}, colour, {0, 0}});
  }
  void edge(const std::array<SceneVertex, 2>& ends) { scene.lines.insert(scene.lines.end(), ends.begin(), ends.end()); }
};

// A part's edge with its two faces' normals; none when either face has no direction.
inline std::array<SceneVertex, 2> edge_vertices(const Float3& a, const Float3& b, const Float4& colour, const Float3& face_a,
                                                const Float3& face_b) {
  const bool known = face_a != Float3{0, 0, 0} && face_b != Float3{0, 0, 0};
  const Float3 first = known ? face_a : Float3{0, 0, 0};
  const std::array<float, 2> second = known ? fold_direction(face_b) : std::array<float, 2>{0, 0};
  return {SceneVertex{a, first, colour, second}, SceneVertex{b, first, colour, second}};
}

struct OutlineSegment {
  Float3 a{}, b{};
  Float4 colour{};
};

// How the parts take colour and move in one build: selected, carried or turned, and the picture of
// each (−1 for none).
struct PartLook {
  std::vector<bool> selected;
  std::vector<PartMove> moves;
  std::vector<std::int64_t> entries;
  std::span<const MaterialTexture> textures;
};
PartLook part_look(const SceneInputs& in);

// Whether a part's triangles turn clockwise seen from outside (a mirrored placement turns them
// so): its solid's signed volume is below zero. The scene writes them turned back.
bool part_wound_inward(const ViewMesh& mesh, std::size_t part);

// A mesh vertex of a part's faces as the scene draws it.
SceneVertex face_vertex(const SceneInputs& in, const PartLook& look, const MeshVertex& v);
// A mesh edge of a part as two line vertices.
std::array<SceneVertex, 2> part_edge(const SceneInputs& in, const PartLook& look, const MeshLine& line);
inline void write_part_edge(const SceneInputs& in, const PartLook& look, const MeshLine& line, SceneWriter& out) {
  out.edge(part_edge(in, look, line));
}
// A placed part's three axes, six line vertices.
void write_part_axes_of(const BuiltPart& part, SceneWriter& out);
// The world axes, as long as a share of the bounds' largest extent.
void write_world_axes(const SceneBounds& bounds, SceneWriter& out);
// The bounds the world axes are measured by: the parts' faces and the furniture, or a 1 m box when
// there is nothing.
SceneBounds axis_bounds(const SceneMesh& scene);

// Room item boxes, molding boxes, the room's and its openings' outlines, then the holes, as the
// last step of the build before the closing batch; the holes' records written on `threads`.
void write_boxes_outlines_and_holes(const SceneInputs& in, std::span<const PartMove> moves, std::size_t threads,
                                    SceneWriter& out);
// A hole's width as the holes are ordered by: a diameter that is not a number as the widest.
float hole_width(const Hole& hole);
// A hole's record, the part carried by `move`.
void write_hole(const Frame& frame, const Hole& hole, const PartMove& move, const Float3& offset, HoleRecord& out);
// The 12 edges of every furniture that has no mesh.
void write_furniture_boxes(std::span<const SceneFurniture> furniture, SceneWriter& out);

}  // namespace velk::scene_detail
