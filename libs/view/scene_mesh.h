#pragma once
// What the GPU draws of one 3D view: triangle vertices with their indices, line vertices in five
// ranges, runs of triangles that share a material picture, the furniture's pick triangles and the
// bounds. Colours are baked in here (selection, clashes of opening fronts, pictures, the part's
// kind); which range is drawn how in each display mode is the draw plan's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/check/front_motion.h"
#include "core/model/molding.h"
#include "core/model/room.h"
#include "core/parts/built_part.h"
#include "view/view_mesh.h"

namespace velk {

using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

// The one vertex layout of triangles and lines, as the GPU reads it (48 bytes). A part's edge
// carries the outward normals of the two faces it joins: the first in `normal`, the second folded
// into `uv` (`fold_direction`); other lines carry none (zero), and are never left out.
struct SceneVertex {
  Float3 pos{};     // model millimetres
  Float3 normal{};  // not necessarily unit length
  Float4 color{};   // 0..1
  std::array<float, 2> uv{};
  bool operator==(const SceneVertex&) const = default;
};
static_assert(sizeof(SceneVertex) == 48);

// A hole as the GPU reads it (48 bytes): its axis from just outside the surface to just short of
// its depth, and its radius along two directions across it, at right angles to each other and to
// the axis. Its prism and caps are made from it as it is drawn (`hole_shape.h`).
struct HoleRecord {
  Float3 start{}, end{};
  Float3 across_u{}, across_v{};
  bool operator==(const HoleRecord&) const = default;
};
static_assert(sizeof(HoleRecord) == 48);

// A run of the index list drawn with one picture.
struct DrawBatch {
  std::uint64_t textured = 0;  // 0 or 1
  std::uint64_t texture = 0;   // into the material pictures; meaningless when not textured
  std::uint32_t first = 0;     // index positions
  std::uint32_t end = 0;
  bool operator==(const DrawBatch&) const = default;
};

struct FurnitureTriangle {
  std::array<Float3, 3> points{};  // model coordinates
  std::uint32_t id = 0;
  bool operator==(const FurnitureTriangle&) const = default;
};

using FurnitureMesh = std::vector<std::array<Float3, 3>>;  // in the furniture's own axes

// A hardware model placed in the view.
struct SceneFurniture {
  std::shared_ptr<const FurnitureMesh> mesh;  // none or empty: drawn as its box's edges
  Frame frame;
  Point lo{}, hi{};  // its box in its own axes
  std::uint32_t id = 0;
  bool selected = false;
  // Its mesh is still being read: its box stands in and bounds the scene as the mesh will.
  bool pending = false;
  // The same shared mesh (not an equal copy) and equal numbers.
  bool operator==(const SceneFurniture&) const = default;
};

// Doors and drawers shown opening: per part its motion and whether it clashes; t from 0 (closed)
// to 1 (open).
struct OpeningState {
  std::shared_ptr<const std::vector<std::optional<FrontMotion>>> motions;
  std::shared_ptr<const std::vector<bool>> clashes;
  std::uint64_t revision = 0;
  float t = 0;
};

// A material's picture: the material text as the parts carry it, the file, and the millimetres one
// repetition of the picture covers.
struct MaterialTexture {
  std::string material;
  std::string path;
  double tile_width = 1000, tile_height = 1000;
  bool operator==(const MaterialTexture&) const = default;
};

// How parts take colour besides their kind: nothing more; their edges in kind colours (the wire
// mode); or the material pictures (the textured mode).
struct EdgeColouring {};
using TextureMode = std::variant<std::monostate, EdgeColouring, std::span<const MaterialTexture>>;

struct SceneInputs {
  std::span<const BuiltPart> parts;
  const ViewMesh* mesh = nullptr;  // built from the same parts
  std::span<const std::size_t> selected;
  std::span<const std::size_t> moved;  // shifted by the drag offset
  std::span<const SceneFurniture> furniture;
  TextureMode texture_mode;
  Float3 drag_offset{};
  const OpeningState* opening = nullptr;
  const Room* room = nullptr;
  std::span<const Molding> moldings;
};

// A box around points; lo above hi while it holds none.
struct SceneBounds {
  static constexpr float inf = std::numeric_limits<float>::infinity();
  Float3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  void add(const Float3& p);  // coordinates that are not numbers are skipped
  void add(const SceneBounds& b);
  bool operator==(const SceneBounds&) const = default;
};

// The line ranges, one after the other in the line list in this order.
enum class LineRange : std::uint8_t { PartEdges, WorldAxes, PartAxes, FurnitureBoxes, Outlines };

struct SceneMesh {
  std::vector<DrawBatch> batches;
  std::vector<FurnitureTriangle> furniture_triangles;
  std::vector<SceneVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<SceneVertex> lines;  // two per segment
  std::uint32_t index_count = 0;
  // The first indices, up to here, are the parts' triangles: each part a closed slab, every
  // triangle turning counter-clockwise seen from outside, so that those turned away from the viewer
  // may be left out where faces write depth. The furniture's meshes and the room's boxes follow.
  std::uint32_t part_index_count = 0;
  std::uint32_t edge_vertices = 0;
  std::uint32_t axis_vertices = 0;
  std::uint32_t part_axis_vertices = 0;
  std::uint32_t furniture_box_vertices = 0;
  std::uint32_t outline_vertices = 0;
  std::uint32_t vertex_count = 0;  // of the triangle list, kept when the lists go
  // The holes, narrowest first: each one record, its prism (closed and convex) or, where it is less
  // than about a pixel across, its two end caps (triangles of the same area) made from it where it is
  // drawn (`hole_shape.h`).
  std::vector<HoleRecord> holes;
  std::vector<float> hole_diameters;  // one a hole, in the order written
  Float3 min{}, max{};
  // Where each part's share lies, so that an edit rewrites only the shares of the parts it
  // changed: its faces' bounds; its axes' first vertex in the part axes' range (one past the last
  // part too); its holes' places in the written order (`hole_slots` from `hole_slot_starts[i]`, in
  // the part's order).
  std::vector<SceneBounds> part_bounds;
  SceneBounds other_bounds;    // the furniture, and faces of no listed part
  SceneBounds outline_bounds;  // the room's and the boxes' outlines
  std::vector<std::uint32_t> part_axis_starts;
  std::vector<std::uint32_t> hole_slot_starts;
  std::vector<std::uint32_t> hole_slots;
  bool operator==(const SceneMesh&) const = default;
};

// A direction folded onto the octahedron |x| + |y| + |z| = 1 and laid flat: two numbers in
// [−1, 1] from which `unfold_direction` gives it back as a unit vector.
std::array<float, 2> fold_direction(const Float3& n);
Float3 unfold_direction(const std::array<float, 2>& folded);

// How many of the scene's holes (the first ones, the narrowest) are narrower than `detail`
// millimetres and drawn by their caps instead of their prisms (0: every hole whole).
std::uint32_t holes_drawn_by_caps(const SceneMesh& scene, float detail);
// The vertices a draw of all the scene's triangles and holes with that detail shades.
std::size_t drawn_vertices(const SceneMesh& scene, float detail);

// Never fails: indices in the mesh, the selection and the moved parts name parts of `parts`.
SceneMesh build_scene_mesh(const SceneInputs& in);
// The same into a scene whose lists are reused: a rebuild of a large scene then writes into
// memory it already holds instead of touching fresh pages.
void build_scene_mesh(const SceneInputs& in, SceneMesh& scene);

// Where the view shows a point of part `part`: moved by the drag offset when the part is carried,
// then turned or slid by its front's motion.
Float3 move_scene_point(std::span<const std::size_t> moved, Float3 drag_offset, const OpeningState* opening,
                        std::size_t part, const Float3& point);

// The sort key of a mesh triangle: 0 untextured, else its material picture's position + 1.
std::uint64_t triangle_texture_key(std::span<const MaterialTexture> textures, const ViewMesh& mesh,
                                   std::span<const BuiltPart> parts, std::size_t triangle);

// First vertex and count of a line range.
struct VertexRange {
  std::uint32_t first = 0, count = 0;
  bool operator==(const VertexRange&) const = default;
};
VertexRange line_range(const SceneMesh& scene, LineRange range);

// The bytes a list uploads as: a GPU buffer cannot be empty, so an empty list gives 4 zero bytes.
template <class T>
std::span<const std::byte> scene_buffer_bytes(const std::vector<T>& list) {
  static constexpr std::byte empty[4]{};
  if (list.empty()) return {empty, 4};
  return std::as_bytes(std::span(list));
}

}  // namespace velk
