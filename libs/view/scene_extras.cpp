// The furniture boxes, the room with its items, the moldings and the holes of the parts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "core/check/room_check.h"
#include "core/design/molding.h"
#include "core/geometry/frames.h"
#include "view/scene_writer.h"
#include "view/view_threads.h"

namespace velk::scene_detail {

namespace {

// Adds to a scene the shapes that stand beside the part faces: furniture as box edges, solid boxes
// for some room items and for moldings, the room's wire outline, and a record for each hole of the
// placed parts. Solid boxes go to the writer as triangles, while their edges wait in a list that
// the room outlines join; that list is then written in one run and also feeds the outline bounds.
// Holes are gathered in part order, sorted by width and written in slices, with slot tables
// leading from a part's hole to its record. The scene patch uses the same hole functions to
// rewrite single records.
constexpr Float4 furniture_box_colour{0.15f, 0.35f, 0.85f, 1};
constexpr Float4 furniture_box_selected{1.0f, 0.55f, 0.1f, 1};
constexpr Float4 box_outline_colour{0.25f, 0.25f, 0.25f, 1};
constexpr Float4 room_colour{0.55f, 0.58f, 0.62f, 1};

// Corner pairs of a box's 12 edges; bit 0 of a corner picks x, bit 1 y, bit 2 z.
constexpr int box_edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Geometry is computed in double and narrowed to float only here, as the last step before a
// coordinate is stored.
Float3 f3(const Point& p) { return {float(p[0]), float(p[1]), float(p[2])}; }

// Takes each coordinate from `hi` where the matching bit of `k` is set, else from `lo`: k = 5
// (binary 101) gives hi x, lo y, hi z.
Point corner_of(const Point& lo, const Point& hi, int k) {
  return {k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]};
}

struct SolidBox {
  Box box;
  Float4 colour;
};

// The kinds without a colour here get no solid box. The kinds named here and in
// `item_outline_colour` do not overlap, so no item is drawn both ways.
std::optional<Float4> item_box_colour(ItemKind kind) {
  switch (kind) {
    case ItemKind::Pipe: return Float4{0.72f, 0.74f, 0.78f, 1};
    case ItemKind::Radiator: return Float4{0.93f, 0.93f, 0.90f, 1};
    case ItemKind::Column:
    case ItemKind::Box: return Float4{0.78f, 0.74f, 0.66f, 1};
    default: return std::nullopt;
  }
}

std::optional<Float4> item_outline_colour(ItemKind kind) {
  switch (kind) {
    case ItemKind::Window: return Float4{0.3f, 0.65f, 0.95f, 1};
    case ItemKind::Door: return Float4{0.75f, 0.5f, 0.25f, 1};
    case ItemKind::Opening: return Float4{0.6f, 0.6f, 0.6f, 1};
    default: return std::nullopt;
  }
}

Float4 molding_colour(MoldingKind kind) {
  switch (kind) {
    case MoldingKind::Cornice: return {0.86f, 0.80f, 0.68f, 1};
    case MoldingKind::Plinth: return {0.70f, 0.70f, 0.72f, 1};
    case MoldingKind::Socle: return {0.35f, 0.36f, 0.38f, 1};
    case MoldingKind::Profile: break;
  }
  // `Profile` leaves the switch and lands here, as would a value outside the listed kinds.
  return {0.80f, 0.80f, 0.80f, 1};
}

void box_edges_into(const Point& lo, const Point& hi, const Float4& colour, bool drop_repeats,
                    std::vector<OutlineSegment>& outlines) {
  for (const auto& e : box_edges) {
    const OutlineSegment s{f3(corner_of(lo, hi, e[0])), f3(corner_of(lo, hi, e[1])), colour};
    // Only the segment written just before is compared. For a box flat in x, edge 1-3 repeats 0-2,
    // 5-7 repeats 4-6, 1-5 repeats 0-4 and 3-7 repeats 2-6, so 8 of the 12 edges stay.
    if (drop_repeats && !outlines.empty() && outlines.back().a == s.a && outlines.back().b == s.b) continue;
    outlines.push_back(s);
  }
}

void write_solid_box(const SolidBox& solid, SceneWriter& out, std::vector<OutlineSegment>& outlines) {
  const Point& lo = solid.box.lo;
  const Point& hi = solid.box.hi;
  for (int i = 0; i < 3; ++i) {
    // j and k follow i in cyclic order, so the three always form a right-handed set: i = 1 gives j
    // = 2, k = 0.
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      Float3 normal{0, 0, 0};
      normal[i] = side == 0 ? -1.0f : 1.0f;
      auto corner = [&](bool max_j, bool max_k) {
        Point p{};
        p[i] = side == 0 ? lo[i] : hi[i];
        p[j] = max_j ? hi[j] : lo[j];
        p[k] = max_k ? hi[k] : lo[k];
        return f3(p);
      };
      const Float3 p1 = corner(false, false), p2 = corner(true, false), p3 = corner(true, true), p4 = corner(false, true);
      // Two triangles a face, 36 vertices a box, none shared, since each face needs its own
      // normal. Both sides use the same corner order, so the low side's triangles turn clockwise
      // seen from outside; these boxes must stay out of the leading index range where triangles
      // turned away may be left out.
      for (const Float3& p : {p1, p2, p3, p1, p3, p4}) out.triangle_vertex(p, normal, solid.colour);
    }
  }
  box_edges_into(lo, hi, box_outline_colour, false, outlines);
}

void room_outlines(const Room& room, std::vector<OutlineSegment>& outlines) {
  const double x0 = room.origin[0], y0 = room.origin[1], z0 = room.origin[2];
  const double w = room.width, d = room.depth, h = room.height, t = room.wall;
  // Draws one rectangle at the floor and one at the ceiling, pushed outwards by `grow` on all four
  // sides. With a wall thickness the room takes 8 + 8 + 4 = 20 segments, without one 8 + 4 = 12,
  // as only the inner corners get uprights.
  auto rectangle = [&](double grow) {
    const Pair c[4] = {{x0 - grow, z0 - grow}, {x0 + w + grow, z0 - grow}, {x0 + w + grow, z0 + d + grow}, {x0 - grow, z0 + d + grow}};
    for (double y : {y0, y0 + h})
      for (int n = 0; n < 4; ++n)
        outlines.push_back({f3({c[n][0], y, c[n][1]}), f3({c[(n + 1) % 4][0], y, c[(n + 1) % 4][1]}), room_colour});
  };
  rectangle(0);
  if (t > 0) rectangle(t);
  const Pair inner[4] = {{x0, z0}, {x0 + w, z0}, {x0 + w, z0 + d}, {x0, z0 + d}};
  for (const Pair& c : inner) outlines.push_back({f3({c[0], y0, c[1]}), f3({c[0], y0 + h, c[1]}), room_colour});
  for (const Item& item : room.items) {
    const std::optional<Float4> colour = item_outline_colour(item.kind);
    if (!colour) continue;
    // `at` runs along the item's own wall: in x for the back and front walls, in z for the left
    // and right ones. With the origin at 0 and a depth of 3000, a front item at 500 and 900 wide
    // spans x 500 to 1400 at z = 3000. The box has no thickness and lies on the inner face of the
    // wall.
    const double a = item.at, b = item.at + item.width;
    const double lo_y = y0 + item.bottom, hi_y = lo_y + item.height;
    Point lo{}, hi{};
    switch (item.wall) {
      case Side::Back: lo = {x0 + a, lo_y, z0}, hi = {x0 + b, hi_y, z0}; break;
      case Side::Front: lo = {x0 + a, lo_y, z0 + d}, hi = {x0 + b, hi_y, z0 + d}; break;
      case Side::Left: lo = {x0, lo_y, z0 + a}, hi = {x0, hi_y, z0 + b}; break;
      case Side::Right: lo = {x0 + w, lo_y, z0 + a}, hi = {x0 + w, hi_y, z0 + b}; break;
    }
    box_edges_into(lo, hi, *colour, true, outlines);
  }
}

Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Point unit(const Point& a) {
  const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  // A zero vector comes back unchanged instead of being divided by zero.
  return n > 0 ? Point{a[0] / n, a[1] / n, a[2] / n} : a;
}

// Where a hole lies in the view: its axis from just outside the surface to just short of its
// depth, and its radius along two directions across it; carried as its part is.
HoleRecord hole_record(const Frame& frame, const Hole& hole, const PartMove& move, const Float3& offset) {
  const Point p = frame_to_world(frame, hole.pos);
  const Point d = frame_rotate(frame, hole.dir);
  const double r = hole.diameter / 2;
  // The helper axis must not be nearly parallel to the hole, or the cross product shrinks towards
  // zero and gives no usable direction. For d = (0, 0, -1) the x axis is taken, so u = (0, -1, 0)
  // and v = (-1, 0, 0).
  const Point h = std::abs(d[0]) < 0.9 ? Point{1, 0, 0} : Point{0, 1, 0};
  const Point u = unit(cross(d, h));
  const Point v = unit(cross(d, u));
  // `k` counts millimetres only while the hole's direction has length 1. A hole 13 deep then runs
  // from 0.2 outside the surface to 12.95 inside.
  auto along = [&](double k) { return move_point(move, offset, f3({p[0] + k * d[0], p[1] + k * d[1], p[2] + k * d[2]})); };
  // These are directions with the radius as their length, not points, so the drag offset is not
  // passed on.
  auto across = [&](const Point& w) { return turn_normal(move, f3({r * w[0], r * w[1], r * w[2]})); };
  return {along(-0.2), along(hole.depth - 0.05), across(u), across(v)};
}

}  // namespace

// A diameter that is not a number becomes infinity. NaN would break the ordering the sort relies
// on, and since it never equals itself, the patch would refuse such a part each time.
float hole_width(const Hole& hole) {
  const auto d = float(hole.diameter);
  return std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
}

void write_hole(const Frame& frame, const Hole& hole, const PartMove& move, const Float3& offset, HoleRecord& out) {
  out = hole_record(frame, hole, move, offset);
}

void write_furniture_boxes(std::span<const SceneFurniture> furniture, SceneWriter& out) {
  for (const SceneFurniture& f : furniture) {
    // Only furniture without a usable mesh is drawn as its box; this also covers one whose mesh is
    // still being read.
    if (f.mesh && !f.mesh->empty()) continue;
    const Float4& colour = f.selected ? furniture_box_selected : furniture_box_colour;
    // The corners are picked in the furniture's own axes and then carried to the world, so the box
    // turns with its frame.
    for (const auto& e : box_edges)
      out.line(f3(frame_to_world(f.frame, corner_of(f.lo, f.hi, e[0]))), f3(frame_to_world(f.frame, corner_of(f.lo, f.hi, e[1]))),
               colour);
  }
}

void write_boxes_outlines_and_holes(const SceneInputs& in, std::span<const PartMove> moves, std::size_t threads,
                                    SceneWriter& out) {
  std::vector<SolidBox> solids;
  if (in.room)
    for (const Item& item : in.room->items)
      if (const std::optional<Float4> colour = item_box_colour(item.kind)) solids.push_back({room_item_box(*in.room, item), *colour});
  for (const Molding& molding : in.moldings)
    for (const Box& box : molding_path_segments(molding)) solids.push_back({box, molding_colour(molding.kind)});

  std::vector<OutlineSegment> outlines;
  for (const SolidBox& solid : solids) write_solid_box(solid, out, outlines);
  if (in.room) room_outlines(*in.room, outlines);
  // The bounds only grow here, so they must be empty before the call if the scene is reused.
  for (const OutlineSegment& s : outlines) {
    out.scene.outline_bounds.add(s.a);
    out.scene.outline_bounds.add(s.b);
    out.line(s.a, s.b, s.colour);
  }

  std::vector<bool> in_mesh(in.parts.size(), false);
  for (const MeshVertex& v : in.mesh->geometry.vertices)
    if (v.part < in_mesh.size()) in_mesh[v.part] = true;
  struct PlacedHole {
    const Hole* hole;
    std::size_t part;
    std::uint32_t place;  // among all the holes in part order
    float width;
  };
  std::vector<PlacedHole> holes;
  std::vector<std::uint32_t>& slot_starts = out.scene.hole_slot_starts;
  slot_starts.clear();
  slot_starts.reserve(in.parts.size() + 1);
  for (std::size_t i = 0; i < in.parts.size(); ++i) {
    const BuiltPart& part = in.parts[i];
    // Pushed before the part can be skipped, so a part without holes in the scene still has an
    // entry and its range is empty. The closing entry after the loop ends the last part's range.
    slot_starts.push_back(static_cast<std::uint32_t>(holes.size()));
    if (!part.frame || !in_mesh[i]) continue;
    for (const Hole& hole : part.holes) holes.push_back({&hole, i, static_cast<std::uint32_t>(holes.size()), hole_width(hole)});
  }
  slot_starts.push_back(static_cast<std::uint32_t>(holes.size()));
  // Narrowest first, so that the holes under a pixel across are one run of prisms and one of caps.
  std::stable_sort(holes.begin(), holes.end(), [](const PlacedHole& a, const PlacedHole& b) { return a.width < b.width; });
  // Sized before the slices start, because they write by index and the lists must not move
  // meanwhile.
  out.scene.hole_diameters.resize(holes.size());
  out.scene.hole_slots.resize(holes.size());
  out.scene.holes.resize(holes.size());
  // Each hole's record, diameter and slot are its own: the slices write apart.
  const std::size_t hole_threads = holes.size() < parallel_mesh_slice_parts ? 1 : threads;
  run_slices(holes.size(), hole_threads, [&](std::size_t, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const PlacedHole& h = holes[k];
      out.scene.hole_diameters[k] = h.width;
      out.scene.hole_slots[h.place] = static_cast<std::uint32_t>(k);
      // The frame holds a value here, since only parts with one had their holes listed.
      write_hole(*in.parts[h.part].frame, *h.hole, moves[h.part], in.drag_offset, out.scene.holes[k]);
    }
  });
}

}  // namespace velk::scene_detail
