#pragma once
// The scene build's working state, shared by its steps: the lists being filled, the bounds, and
// how each part's points move (drag and front motion) and are coloured.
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
  Float3 lo{}, hi{};  // the bounds so far; lo above hi while empty

  explicit SceneWriter(SceneMesh& s);
  void bound(const Float3& p);  // coordinates that are not numbers are skipped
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
};

struct OutlineSegment {
  Float3 a{}, b{};
  Float4 colour{};
};

// Room item boxes, molding boxes, the room's and its openings' outlines, then the holes, as the
// last step of the build before the closing batch.
void write_boxes_outlines_and_holes(const SceneInputs& in, std::span<const PartMove> moves, SceneWriter& out);
// The 12 edges of every furniture that has no mesh.
void write_furniture_boxes(std::span<const SceneFurniture> furniture, SceneWriter& out);

}  // namespace velk::scene_detail
