/*
 * Turns a built mesh, its parts and the view's state (selection, drag, opening, pictures) into the
 * vertex, index, line and hole lists that are drawn. build_scene_mesh runs the steps in a fixed
 * order, because index values, line ranges and batches depend on what was appended before. What
 * depends on a part is worked out first in a PartLook, which the steps then only read, so slices
 * of parts can run on several threads, each writing its own stretch of lists sized beforehand. The
 * smaller functions in scene_detail handle one vertex, edge or part.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "core/geometry/frames.h"
#include "view/hole_shape.h"
#include "view/scene_writer.h"
#include "view/view_threads.h"

namespace velk {

namespace scene_detail {

namespace {
// The angle of a turning or flapping front at t = 1; half open, at t = 0.5, it stands at 47.5°.
constexpr double open_angle = 95.0 * std::numbers::pi / 180.0;

Point to_point(const Float3& p) { return {p[0], p[1], p[2]}; }
Float3 to_float3(const Point& p) { return {float(p[0]), float(p[1]), float(p[2])}; }
}  // namespace

// With no opening, no motions, an index past their end or no motion for this part, only the drag
// flag is set. Sine and cosine are worked out here once a part, so that moving a vertex takes only
// multiplications.
PartMove part_move(bool dragged, const OpeningState* opening, std::size_t part) {
  PartMove move{.dragged = dragged};
  if (!opening || !opening->motions || part >= opening->motions->size()) return move;
  const std::optional<FrontMotion>& motion = (*opening->motions)[part];
  if (!motion) return move;
  const double t = opening->t;
  if (const Turn* turn = std::get_if<Turn>(&*motion)) {
    const double a = turn->sign * open_angle * t;
    // p0 and p1 hold the pivot on the two axes that the move changes: x and z for a turn, y and z
    // for a flap. move_point reads them by kind.
    move = {dragged, PartMove::Turn, std::cos(a), std::sin(a), turn->pivot_x, turn->pivot_z, {}};
  } else if (const Slide* slide = std::get_if<Slide>(&*motion)) {
    move.kind = PartMove::Slide;
    move.slide = {t * slide->offset[0], t * slide->offset[1], t * slide->offset[2]};
  } else if (const Flap* flap = std::get_if<Flap>(&*motion)) {
    const double a = open_angle * t;
    move = {dragged, PartMove::Flap, std::cos(a), std::sin(a), flap->pivot_y, flap->pivot_z, {}};
  }
  return move;
}

// The drag offset is added first and the opening is applied to the dragged point, about a pivot
// that the drag does not shift. A point that neither moves is returned bit for bit; the others are
// worked out in double and rounded once at the end.
Float3 move_point(const PartMove& move, const Float3& drag_offset, const Float3& point) {
  if (!move.dragged && move.kind == PartMove::None) return point;
  Point p = to_point(point);
  if (move.dragged)
    for (int k = 0; k < 3; ++k) p[k] += drag_offset[k];
  switch (move.kind) {
    case PartMove::None: break;
    case PartMove::Turn: {
      const double dx = p[0] - move.p0, dz = p[2] - move.p1;
      // With cos 0 and sin 1, a point 10 beyond the pivot in x ends 10 below it in z.
      p[0] = move.p0 + dx * move.cos_a + dz * move.sin_a;
      p[2] = move.p1 + dz * move.cos_a - dx * move.sin_a;
      break;
    }
    case PartMove::Slide:
      for (int k = 0; k < 3; ++k) p[k] += move.slide[k];
      break;
    case PartMove::Flap: {
      const double dy = p[1] - move.p0, dz = p[2] - move.p1;
      p[1] = move.p0 + dy * move.cos_a + dz * move.sin_a;
      p[2] = move.p1 + dz * move.cos_a - dy * move.sin_a;
      break;
    }
  }
  return to_float3(p);
}

// Uses the same signs as move_point, or the lighting would turn against the shape. Drags and
// slides shift without turning, so they leave a normal as it is.
Float3 turn_normal(const PartMove& move, const Float3& n) {
  const float c = float(move.cos_a), s = float(move.sin_a);
  if (move.kind == PartMove::Turn) return {n[0] * c + n[2] * s, n[1], n[2] * c - n[0] * s};
  if (move.kind == PartMove::Flap) return {n[0], n[1] * c + n[2] * s, n[2] * c - n[1] * s};
  return n;
}

}  // namespace scene_detail

void SceneBounds::add(const Float3& p) {
  for (int k = 0; k < 3; ++k) {
    // A NaN coordinate is passed over for its own axis only; the point's other coordinates still
    // count.
    if (std::isnan(p[k])) continue;
    lo[k] = std::min(lo[k], p[k]);
    hi[k] = std::max(hi[k], p[k]);
  }
}

void SceneBounds::add(const SceneBounds& b) {
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::min(lo[k], b.lo[k]);
    hi[k] = std::max(hi[k], b.hi[k]);
  }
}

namespace {

using namespace scene_detail;

constexpr Float4 kind_colours[4] = {
    {0.93f, 0.86f, 0.75f, 1}, {0.80f, 0.80f, 0.80f, 1}, {0.68f, 0.79f, 0.90f, 1}, {0.68f, 0.79f, 0.90f, 1}};
constexpr Float4 white{1, 1, 1, 1};
constexpr Float4 edge_colour{0.15f, 0.15f, 0.15f, 1};
constexpr Float4 axis_colours[3] = {{0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.6f, 0.1f, 1}, {0.1f, 0.25f, 0.9f, 1}};
constexpr Float4 furniture_colour{0.62f, 0.64f, 0.68f, 1};
constexpr float part_axis_length = 60;
constexpr double default_tile = 1000;

const Float4& kind_colour(const ViewMesh& mesh, std::size_t part) {
  // A part past the end of the kinds, or a kind with no colour of its own, takes the first colour.
  const std::uint8_t kind = part < mesh.kinds.size() ? mesh.kinds[part] : 0;
  return kind_colours[kind < 4 ? kind : 0];
}

// Gives the per-part steps a direct lookup instead of a search through the list. Indices past the
// count are ignored and repeated ones do no harm.
std::vector<bool> flags_of(std::span<const std::size_t> indices, std::size_t count) {
  std::vector<bool> flags(count, false);
  for (std::size_t i : indices)
    if (i < count) flags[i] = true;
  return flags;
}

// A tile that is not a positive finite length would stretch the picture to nothing or infinity.
float tile_length(double mm) { return std::isfinite(mm) && mm > 0 ? float(mm) : float(default_tile); }

// Per part, the position of the first picture whose material text is the part's own; −1 for none.
std::vector<std::int64_t> part_texture_entries(std::span<const MaterialTexture> textures, std::span<const BuiltPart> parts) {
  std::vector<std::int64_t> entries(parts.size(), -1);
  if (textures.empty()) return entries;
  std::unordered_map<std::string_view, std::int64_t> first;
  // try_emplace leaves an existing key alone, so the earliest of several pictures of one material
  // wins, as in triangle_texture_key. The keys borrow the pictures' text and live only for this
  // call.
  for (std::size_t k = 0; k < textures.size(); ++k) first.try_emplace(textures[k].material, std::int64_t(k));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (auto at = first.find(parts[i].material); at != first.end()) entries[i] = at->second;
  }
  return entries;
}

Float3 to_f3(const Point& p) { return {float(p[0]), float(p[1]), float(p[2])}; }

// Calls `run(slice, from, to)` for the stretches of a list of the mesh that `threads` slices of
// the parts own, `stretch(start)` reading a part's start in that list: each part's share then lies
// in one slice. One stretch, the whole list, where the mesh keeps no starts.
template <class Run, class Stretch>
void run_part_slices(const SceneInputs& in, std::size_t threads, std::size_t whole, Stretch stretch, const Run& run) {
  const std::vector<MeshStart>& starts = in.mesh->starts;
  // The starts must hold one entry more than there are parts, the last one marking the end of the
  // list. Without that the list cannot be divided by parts and runs as slice 0.
  if (threads == 1 || starts.size() != in.parts.size() + 1) {
    run(std::size_t{0}, std::size_t{0}, whole);
    return;
  }
  run_slices(in.parts.size(), threads, [&](std::size_t s, std::size_t from, std::size_t to) {
    // Parts from to to − 1 own the stretch between two starts, so neighbouring slices meet without
    // a gap or an overlap.
    run(s, std::size_t(stretch(starts[from])), std::size_t(stretch(starts[to])));
  });
}

// Each mesh vertex's scene vertex lies where the mesh has it, and its bounds are its part's.
void write_part_faces(const SceneInputs& in, const PartLook& look, std::size_t threads, SceneMesh& scene) {
  const std::vector<MeshVertex>& vertices = in.mesh->geometry.vertices;
  const std::size_t first = scene.vertices.size();
  // The list gets its full size before the slices run: growing it inside them would move memory
  // that other threads are writing.
  scene.vertices.resize(first + vertices.size());
  // A part's own bounds are touched by one slice only. Vertices whose part number is out of range
  // may turn up in any slice, so each slice gathers them in a box of its own, merged after the
  // run.
  std::vector<SceneBounds> others(threads);
  run_part_slices(in, threads, vertices.size(), [](const MeshStart& s) { return s.vertex; },
                  [&](std::size_t slice, std::size_t from, std::size_t to) {
                    for (std::size_t k = from; k < to; ++k) {
                      const MeshVertex& v = vertices[k];
                      const SceneVertex sv = face_vertex(in, look, v);
                      (v.part < scene.part_bounds.size() ? scene.part_bounds[v.part] : others[slice]).add(sv.pos);
                      scene.vertices[first + k] = sv;
                    }
                  });
  for (const SceneBounds& b : others) scene.other_bounds.add(b);
}

// Two line vertices a mesh edge, in the mesh's order.
void write_part_edges(const SceneInputs& in, const PartLook& look, std::size_t threads, SceneMesh& scene) {
  const std::vector<MeshLine>& lines = in.mesh->geometry.lines;
  const std::size_t first = scene.lines.size();
  // Edge k fills places 2k and 2k + 1, which keeps the mesh's order whichever slice finishes
  // first.
  scene.lines.resize(first + 2 * lines.size());
  run_part_slices(in, threads, lines.size(), [](const MeshStart& s) { return s.line; },
                  [&](std::size_t, std::size_t from, std::size_t to) {
                    for (std::size_t k = from; k < to; ++k) {
                      const std::array<SceneVertex, 2> ends = part_edge(in, look, lines[k]);
                      scene.lines[first + 2 * k] = ends[0];
                      scene.lines[first + 2 * k + 1] = ends[1];
                    }
                  });
}

void write_furniture_bounds(std::span<const SceneFurniture> furniture, SceneBounds& bounds) {
  for (const SceneFurniture& f : furniture) {
    // The box is given in the furniture's frame, which may be turned, so its eight corners are
    // placed in the world one by one. The bits of k choose them: 5 takes the high x, the low y and
    // the high z.
    if (f.pending)
      for (int k = 0; k < 8; ++k)
        bounds.add(to_f3(frame_to_world(f.frame, {k & 1 ? f.hi[0] : f.lo[0], k & 2 ? f.hi[1] : f.lo[1], k & 4 ? f.hi[2] : f.lo[2]})));
    if (!f.mesh) continue;
    for (const auto& triangle : *f.mesh)
      for (const Float3& p : triangle) bounds.add(to_f3(frame_to_world(f.frame, {p[0], p[1], p[2]})));
  }
}

void write_part_axes(std::span<const BuiltPart> parts, SceneWriter& out) {
  std::vector<std::uint32_t>& starts = out.scene.part_axis_starts;
  starts.clear();
  starts.reserve(parts.size() + 1);
  const auto first = static_cast<std::uint32_t>(out.scene.lines.size());
  for (const BuiltPart& part : parts) {
    // Starts count from the first part axis, not from the head of the line list. A part without a
    // frame adds no lines and so has equal start and end; the entry after the loop closes the last
    // part.
    starts.push_back(static_cast<std::uint32_t>(out.scene.lines.size()) - first);
    write_part_axes_of(part, out);
  }
  starts.push_back(static_cast<std::uint32_t>(out.scene.lines.size()) - first);
}

// Untextured triangles first, then each picture's in list order, each group in mesh order; each
// part's turned outwards.
void write_sorted_triangles(const SceneInputs& in, const std::vector<std::int64_t>& entries, std::size_t threads,
                            SceneWriter& out) {
  const std::vector<std::uint32_t>& source = in.mesh->geometry.indices;
  // Without starts there are no parts to measure here, so the inward flags stay empty and the
  // triangles keep the mesh's winding.
  const std::size_t parts = in.mesh->starts.empty() ? 0 : in.mesh->starts.size() - 1;
  // Bytes, not bits: the slices write their parts' flags side by side.
  std::vector<std::uint8_t> inward(parts, 0);
  const std::size_t triangles = source.size() / 3;
  const auto& vertices = in.mesh->geometry.vertices;
  auto part_of = [&](std::size_t t) -> std::size_t { return vertices[source[3 * t]].part; };
  // The sort key is 0 for no picture and k + 1 for picture k, which puts the untextured triangles
  // first.
  std::vector<std::uint64_t> keys(triangles);
  std::vector<std::uint8_t> textured(threads, 0);
  // The starts count indices while this list counts triangles, hence the division by 3.
  run_part_slices(in, threads, triangles, [](const MeshStart& s) { return s.index / 3; },
                  [&](std::size_t slice, std::size_t from, std::size_t to) {
                    for (std::size_t t = from; t < to; ++t) {
                      const std::size_t part = part_of(t);
                      const std::uint64_t k = part < entries.size() && entries[part] >= 0 ? std::uint64_t(entries[part]) + 1 : 0;
                      keys[t] = k;
                      textured[slice] |= k != 0;
                    }
                  });
  // The slices hand out the parts of the inputs, so they fit only when the mesh has starts for the
  // same number of parts; otherwise one loop goes over the mesh's own count.
  if (threads > 1 && parts == in.parts.size())
    run_slices(parts, threads, [&](std::size_t, std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) inward[i] = part_wound_inward(*in.mesh, i);
    });
  else
    for (std::size_t i = 0; i < parts; ++i) inward[i] = part_wound_inward(*in.mesh, i);
  const bool any_textured = std::ranges::any_of(textured, [](std::uint8_t t) { return t != 0; });
  std::vector<std::uint32_t> order;
  // With no picture in use the keys are equal and mesh order is already the sorted order, so the
  // permutation and the sort are saved.
  if (any_textured) {
    order.resize(triangles);
    for (std::size_t t = 0; t < triangles; ++t) order[t] = std::uint32_t(t);
    // The sort must be stable to keep mesh order within a group: keys 2, 0, 1, 0 give the
    // triangles 1, 3, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  }
  auto triangle_at = [&](std::size_t at) -> std::size_t { return any_textured ? order[at] : at; };
  std::vector<std::uint32_t>& indices = out.scene.indices;
  const std::size_t first = indices.size();
  indices.resize(first + 3 * triangles);
  // The sorted list is written in place: each slice of places its own stretch of the indices.
  const std::size_t index_threads = triangles < parallel_mesh_slice_parts ? 1 : threads;
  run_slices(triangles, index_threads, [&](std::size_t, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
      const std::size_t t = triangle_at(at);
      const std::size_t part = part_of(t);
      const bool flip = part < inward.size() && inward[part];
      std::uint32_t* to_write = &indices[first + 3 * at];
      // The mesh's indices are copied without an offset. That holds only because write_part_faces
      // puts the mesh's vertices at the head of the emptied vertex list.
      to_write[0] = source[3 * t];
      // Swapping the last two corners reverses the triangle's turn and leaves its first corner in
      // place.
      to_write[1] = source[3 * t + (flip ? 2 : 1)];
      to_write[2] = source[3 * t + (flip ? 1 : 2)];
    }
  });
  std::vector<DrawBatch>& batches = out.scene.batches;
  // Neighbours with the same picture are joined into one batch. On an empty index list the keys 0,
  // 0, 1 give an untextured batch from 0 to 6 and one of picture 0 from 6 to 9.
  for (std::size_t at = 0; at < triangles; ++at) {
    const std::uint64_t k = keys[triangle_at(at)];
    const auto from = static_cast<std::uint32_t>(first + 3 * at);
    const DrawBatch wanted{k != 0, k != 0 ? k - 1 : 0, from, from + 3};
    if (!batches.empty() && batches.back().textured == wanted.textured &&
        (!wanted.textured || batches.back().texture == wanted.texture)) {
      batches.back().end += 3;
    } else {
      batches.push_back(wanted);
    }
  }
}

void write_furniture_meshes(std::span<const SceneFurniture> furniture, SceneWriter& out) {
  for (const SceneFurniture& f : furniture) {
    if (!f.mesh || f.mesh->empty()) continue;
    const Float4& colour = f.selected ? selected_colour : furniture_colour;
    for (const auto& triangle : *f.mesh) {
      std::array<Float3, 3> p;
      for (int k = 0; k < 3; ++k) p[k] = to_f3(frame_to_world(f.frame, {triangle[k][0], triangle[k][1], triangle[k][2]}));
      // The cross product of two edges gives one normal for the whole triangle, so furniture is
      // shaded flat. The corner order decides which way it points.
      const Float3 ab{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
      const Float3 ac{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
      Float3 n{ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
      // A triangle without area has a cross product of zero; the floor keeps the division from
      // making NaN, and its normal stays zero.
      const float length = std::max(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1e-12f);
      for (float& c : n) c /= length;
      // Their points bound the scene already (write_furniture_bounds).
      for (const Float3& q : p) out.triangle_vertex(q, n, colour);
      // The world points are kept with the furniture's id as well, so a triangle can be traced
      // back to its piece.
      out.scene.furniture_triangles.push_back({p, f.id});
    }
  }
}

// Room for everything the steps append, so that a scene of many holes is written without moving
// its lists as they grow.
void reserve_scene(const SceneInputs& in, std::size_t threads, SceneMesh& scene) {
  std::size_t triangle_vertices = in.mesh->geometry.vertices.size();
  for (const SceneFurniture& f : in.furniture)
    if (f.mesh) triangle_vertices += 3 * f.mesh->size();
  std::size_t boxes = in.room ? in.room->items.size() : 0;
  // A path of n points has n − 1 segments, a box each. The test keeps an empty path from wrapping
  // the unsigned subtraction round to a huge count.
  for (const Molding& m : in.moldings) boxes += m.path.size() > 1 ? m.path.size() - 1 : 0;
  std::size_t holes = 0;
  for (const BuiltPart& part : in.parts) holes += part.holes.size();
  // A box takes 36 vertices: 6 faces of 2 triangles with 3 corners each.
  triangle_vertices += 36 * boxes;
  // Furniture and box vertices have an index each.
  const std::size_t own_index = triangle_vertices - in.mesh->geometry.vertices.size();
  // The lists are written once from start to end: a large list's new room is faulted in on the
  // cores at once.
  auto reserve = [&](auto& list, std::size_t size) {
    // A scene that is built again keeps its room, so this costs nothing when the new one is no
    // larger.
    if (list.capacity() >= size) return;
    list.reserve(size);
    if (threads > 1) fault_in(list.data(), list.capacity() * sizeof(list[0]), threads);
  };
  reserve(scene.vertices, triangle_vertices);
  reserve(scene.indices, in.mesh->geometry.indices.size() + own_index);
  reserve(scene.holes, holes);
  reserve(scene.lines, 2 * in.mesh->geometry.lines.size() + 6 + 6 * in.parts.size() + 24 * (in.furniture.size() + boxes) + 40);
}

}  // namespace

namespace scene_detail {

// Sums the signed volumes, times six, of the tetrahedra between a reference point and each
// triangle. For a closed shape the sum is positive when the triangles turn counter-clockwise seen
// from outside: a corner tetrahedron with unit legs gives +1, and −1 with its triangles reversed.
// A part without triangles counts as not inward.
bool part_wound_inward(const ViewMesh& mesh, std::size_t part) {
  const MeshStart a = mesh.starts[part], b = mesh.starts[part + 1];
  if (b.index <= a.index) return false;
  const auto& vertices = mesh.geometry.vertices;
  const auto& indices = mesh.geometry.indices;
  // Measuring from the part's own first vertex keeps the numbers small, so a part far from the
  // origin loses no precision to large products that cancel.
  const std::array<float, 3>& o = vertices[indices[a.index]].position;
  double volume = 0;
  for (std::uint32_t k = a.index; k + 2 < b.index; k += 3) {
    double p[3][3];
    for (int c = 0; c < 3; ++c)
      for (int d = 0; d < 3; ++d) p[c][d] = double(vertices[indices[k + c]].position[d]) - o[d];
    volume += p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) - p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
              p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
  }
  return volume < 0;
}

// The selection flags, moves and picture entries get one element a part, so a single range check
// on the part number covers them. The pictures are only borrowed from the inputs and must outlive
// the look.
PartLook part_look(const SceneInputs& in) {
  const std::size_t count = in.parts.size();
  PartLook look;
  look.selected = flags_of(in.selected, count);
  const std::vector<bool> moved = flags_of(in.moved, count);
  look.moves.resize(count);
  for (std::size_t i = 0; i < count; ++i) look.moves[i] = part_move(moved[i], in.opening, i);
  const auto* list = std::get_if<std::span<const MaterialTexture>>(&in.texture_mode);
  look.textures = list ? *list : std::span<const MaterialTexture>{};
  look.entries = part_texture_entries(look.textures, in.parts);
  return look;
}

SceneVertex face_vertex(const SceneInputs& in, const PartLook& look, const MeshVertex& v) {
  const ViewMesh& mesh = *in.mesh;
  // Clashes are coloured only once the fronts are more than half open.
  const bool clashes_shown = in.opening && in.opening->t > 0.5f && in.opening->clashes;
  const std::size_t i = v.part;
  const bool known = i < look.moves.size();
  const std::int64_t entry = known ? look.entries[i] : -1;
  SceneVertex sv;
  // The first match wins: clash, then selection, then picture, then kind. White leaves the colour
  // neutral where a picture is to show.
  if (clashes_shown && i < in.opening->clashes->size() && (*in.opening->clashes)[i]) sv.color = clash_colour;
  else if (known && look.selected[i]) sv.color = selected_colour;
  else if (entry >= 0) sv.color = white;
  else sv.color = kind_colour(mesh, i);
  // A selected or clashing part keeps its picture coordinates too, since its triangles are still
  // sorted under that picture.
  if (entry >= 0) {
    const MaterialTexture& t = look.textures[std::size_t(entry)];
    const float w = tile_length(t.tile_width), h = tile_length(t.tile_height);
    const bool vertical = in.parts[i].texture == Texture::Vertical;
    // Vertical swaps the axes, so the tile's width runs along the part's second direction. With a
    // tile of 600 × 300 the point 300, 600 gives 0.5, 2 normally and 1, 1 when vertical.
    sv.uv = vertical ? std::array{v.uv[1] / w, v.uv[0] / h} : std::array{v.uv[0] / w, v.uv[1] / h};
  }
  const PartMove& move = known ? look.moves[i] : PartMove{};
  sv.pos = move_point(move, in.drag_offset, v.position);
  sv.normal = turn_normal(move, v.normal);
  return sv;
}

// Edges take the selection or kind colour only under edge colouring and are plain dark otherwise.
// Ends and face normals go through the same move as the faces, so the lines stay on an opened or
// dragged part.
std::array<SceneVertex, 2> part_edge(const SceneInputs& in, const PartLook& look, const MeshLine& line) {
  const bool edge_colouring = std::holds_alternative<EdgeColouring>(in.texture_mode);
  const std::size_t i = line.part;
  const PartMove& move = i < look.moves.size() ? look.moves[i] : PartMove{};
  const Float4& colour = !edge_colouring ? edge_colour
                         : (i < look.selected.size() && look.selected[i] ? selected_colour : kind_colour(*in.mesh, i));
  return edge_vertices(move_point(move, in.drag_offset, line.a), move_point(move, in.drag_offset, line.b), colour,
                       turn_normal(move, line.face_a), turn_normal(move, line.face_b));
}

// The axes are drawn from the frame as it is stored; neither the drag nor the opening is applied
// to them.
void write_part_axes_of(const BuiltPart& part, SceneWriter& out) {
  if (!part.frame) return;
  const Frame& f = *part.frame;
  const Float3 origin = to_f3(f.origin);
  const Point* axes[3] = {&f.x, &f.y, &f.z};
  for (int k = 0; k < 3; ++k) {
    const Point& a = *axes[k];
    out.line(origin, to_f3({f.origin[0] + part_axis_length * a[0], f.origin[1] + part_axis_length * a[1],
                            f.origin[2] + part_axis_length * a[2]}),
             axis_colours[k]);
  }
}

void write_world_axes(const SceneBounds& bounds, SceneWriter& out) {
  float extent = 0;
  for (int k = 0; k < 3; ++k) extent = std::max(extent, bounds.hi[k] - bounds.lo[k]);
  // The axes take 15 % of the longest side, so a scene 2000 long gets axes of 300. They start at
  // the world's origin, wherever the bounds lie.
  const float length = std::max(0.15f * extent, 0.0f);
  for (int k = 0; k < 3; ++k) {
    Float3 end{0, 0, 0};
    end[k] = length;
    out.line({0, 0, 0}, end, axis_colours[k]);
  }
}

SceneBounds axis_bounds(const SceneMesh& scene) {
  SceneBounds b = scene.other_bounds;
  for (const SceneBounds& part : scene.part_bounds) b.add(part);
  // Bounds that took in no point have lo above hi; a box of 1000 on each side stands in, so that
  // the axes and the scene's extent stay usable.
  if (b.lo[0] > b.hi[0]) b = {{0, 0, 0}, {1000, 1000, 1000}};
  return b;
}

}  // namespace scene_detail

// Moves a single point by the same two functions as the scene's vertices, so both land in the same
// place. The search through the moved parts is linear, which suits single points better than whole
// meshes.
Float3 move_scene_point(std::span<const std::size_t> moved, Float3 drag_offset, const OpeningState* opening,
                        std::size_t part, const Float3& point) {
  const bool dragged = std::find(moved.begin(), moved.end(), part) != moved.end();
  return move_point(part_move(dragged, opening, part), drag_offset, point);
}

// Must agree with the keys in write_sorted_triangles: 0 for none, else the first matching
// picture's position plus one. The triangle's first vertex names its part, and the triangle must
// exist in the mesh.
std::uint64_t triangle_texture_key(std::span<const MaterialTexture> textures, const ViewMesh& mesh,
                                   std::span<const BuiltPart> parts, std::size_t triangle) {
  const std::size_t part = mesh.geometry.vertices[mesh.geometry.indices[3 * triangle]].part;
  if (part >= parts.size()) return 0;
  for (std::size_t k = 0; k < textures.size(); ++k)
    if (textures[k].material == parts[part].material) return k + 1;
  return 0;
}

// The line list holds five stretches one after the other, so a range starts where the counts
// before it end: with 100 edge and 6 axis vertices the part axes start at 106. The order of the
// counts must stay that in which build_scene_mesh appends them.
VertexRange line_range(const SceneMesh& scene, LineRange range) {
  const std::uint32_t counts[5] = {scene.edge_vertices, scene.axis_vertices, scene.part_axis_vertices,
                                   scene.furniture_box_vertices, scene.outline_vertices};
  const auto n = static_cast<std::size_t>(range);
  std::uint32_t first = 0;
  for (std::size_t k = 0; k < n; ++k) first += counts[k];
  return {first, counts[n]};
}

// Packs a direction into two numbers by projecting it on an octahedron and folding the lower half
// outwards. The input need not be of unit length. Straight down, 0, 0, −1, becomes 1, 1; a zero or
// NaN vector becomes 0, 0, which unfolds to straight up.
std::array<float, 2> fold_direction(const Float3& n) {
  const float l1 = std::abs(n[0]) + std::abs(n[1]) + std::abs(n[2]);
  if (!(l1 > 0)) return {0, 0};
  const float x = n[0] / l1, y = n[1] / l1, z = n[2] / l1;
  if (z >= 0) return {x, y};
  // The lower half folds over the upper one's edges.
  return {(1 - std::abs(y)) * (x >= 0 ? 1.0f : -1.0f), (1 - std::abs(x)) * (y >= 0 ? 1.0f : -1.0f)};
}

Float3 unfold_direction(const std::array<float, 2>& folded) {
  float x = folded[0], y = folded[1];
  const float z = 1 - std::abs(x) - std::abs(y);
  // A negative z marks a folded point. Both new values are worked out before either is stored,
  // because each needs the other's old one. From 1, 1 this gives z = −1 and x = y = 0, straight
  // down again.
  if (z < 0) {
    const float fx = (1 - std::abs(y)) * (x >= 0 ? 1.0f : -1.0f), fy = (1 - std::abs(x)) * (y >= 0 ? 1.0f : -1.0f);
    x = fx;
    y = fy;
  }
  const float length = std::sqrt(x * x + y * y + z * z);
  return {x / length, y / length, z / length};
}

std::uint32_t holes_drawn_by_caps(const SceneMesh& scene, float detail) {
  // The binary search needs the diameters in ascending order. It counts those strictly below the
  // detail: of 3, 5, 5, 8 at detail 5 one hole is drawn by caps, and those of exactly 5 remain
  // prisms.
  const auto narrow = std::lower_bound(scene.hole_diameters.begin(), scene.hole_diameters.end(), detail);
  return std::uint32_t(narrow - scene.hole_diameters.begin());
}

std::size_t drawn_vertices(const SceneMesh& scene, float detail) {
  const std::size_t holes = scene.hole_diameters.size(), narrow = holes_drawn_by_caps(scene, detail);
  // With 100 plain vertices and 10 holes, 4 of them narrow, this is 100 + 38 · 6 + 6 · 4 = 352.
  return scene.vertex_count + hole_prism_corners * (holes - narrow) + hole_cap_corners * narrow;
}

SceneMesh build_scene_mesh(const SceneInputs& in) {
  SceneMesh scene;
  build_scene_mesh(in, scene);
  return scene;
}

void build_scene_mesh(const SceneInputs& in, SceneMesh& scene) {
  // An empty mesh takes the place of a null one, so the steps can read the mesh without asking. It
  // is static because the inputs hold only a pointer to it.
  static const ViewMesh no_mesh;
  SceneInputs inputs = in;
  if (!inputs.mesh) inputs.mesh = &no_mesh;
  // Clearing keeps the lists' memory, which lets a scene that is rebuilt often avoid new
  // allocations.
  for (auto* list : {&scene.vertices, &scene.lines}) list->clear();
  scene.indices.clear();
  scene.holes.clear();
  scene.batches.clear();
  scene.furniture_triangles.clear();
  SceneWriter out{scene};
  const PartLook look = part_look(inputs);

  // The steps over every part and hole of a large list run on the machine's cores.
  const std::size_t threads = view_build_threads(inputs.parts.size());
  reserve_scene(inputs, threads, scene);
  // The bounds need their full size before the faces are written, since the slices index them by
  // part.
  scene.part_bounds.assign(inputs.parts.size(), SceneBounds{});
  scene.other_bounds = {};
  scene.outline_bounds = {};
  // Comes before anything else that adds vertices, because the part triangles use the mesh's
  // vertex numbers unchanged. It also fills the bounds that axis_bounds reads next.
  write_part_faces(inputs, look, threads, scene);
  write_furniture_bounds(inputs.furniture, scene.other_bounds);
  // Taken before the outlines exist, so they do not lengthen the world axes; their bounds join the
  // scene's extent at the end.
  const SceneBounds inner = axis_bounds(scene);
  auto mark = [&] { return static_cast<std::uint32_t>(scene.lines.size()); };
  std::uint32_t start = mark();
  // From here to the furniture boxes, and with the outlines further down, the order of the line
  // steps is the one line_range counts on.
  write_part_edges(inputs, look, threads, scene);
  scene.edge_vertices = mark() - start;
  start = mark();
  write_world_axes(inner, out);
  scene.axis_vertices = mark() - start;
  start = mark();
  write_part_axes(inputs.parts, out);
  scene.part_axis_vertices = mark() - start;
  start = mark();
  write_furniture_boxes(inputs.furniture, out);
  scene.furniture_box_vertices = mark() - start;

  write_sorted_triangles(inputs, look.entries, threads, out);
  const auto sorted_end = static_cast<std::uint32_t>(scene.indices.size());
  // The part triangles end here; what follows in the index list belongs to furniture, boxes and
  // the like.
  scene.part_index_count = sorted_end;
  write_furniture_meshes(inputs.furniture, out);
  start = mark();
  write_boxes_outlines_and_holes(inputs, look.moves, threads, out);
  scene.outline_vertices = mark() - start;

  const auto end = static_cast<std::uint32_t>(scene.indices.size());
  // What came after the part triangles has no picture. It lengthens the last batch only if that
  // one is untextured and ends just there, which saves a draw; after a textured batch, or with
  // none at all, it gets its own.
  if (end > sorted_end) {
    if (!scene.batches.empty() && !scene.batches.back().textured && scene.batches.back().end == sorted_end)
      scene.batches.back().end = end;
    else
      scene.batches.push_back({0, 0, sorted_end, end});
  }
  scene.index_count = end;
  scene.vertex_count = static_cast<std::uint32_t>(scene.vertices.size());
  SceneBounds all = inner;
  all.add(scene.outline_bounds);
  scene.min = all.lo;
  scene.max = all.hi;
  // A scene built after a much larger one does not keep the larger one's memory.
  auto fit = [](auto& list) {
    // The factor of two and the extra 1024 keep a scene whose size varies a little from
    // reallocating on each build. A list of 10 entries gives up its memory only above room for
    // 1044.
    if (list.capacity() > 2 * list.size() + 1024) list.shrink_to_fit();
  };
  fit(scene.vertices);
  fit(scene.indices);
  fit(scene.lines);
  fit(scene.holes);
}

}  // namespace velk
