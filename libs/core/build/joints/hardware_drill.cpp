/*
 * Carries the holes of placed hardware into the parts they enter. Items are gathered from the
 * object tree and the cabinets, each with its world frame; their holes are moved to world axes,
 * then tried on the parts in order, first against the world box and then by clipping the hole's
 * line in the part's own axes. The first part that accepts a hole gets it, and holes left over are
 * counted per item.
 */
#include "core/build/joints/hardware_drill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/build/joints/cabinet_hardware.h"

namespace velk {

namespace {

double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The world box of each part with its facings, none for a part without a frame.
std::vector<std::optional<Box>> world_boxes(std::span<const BuiltPart> parts) {
  std::vector<std::optional<Box>> out;
  out.reserve(parts.size());
  for (const BuiltPart& p : parts) {
    if (!p.frame) {
      // An empty entry keeps the list in step with the parts, since both are read by the same
      // index.
      out.emplace_back();
      continue;
    }
    double back = 0, front = 0;
    for (const PartFacing& f : p.facings) (f.face == Face::Back ? back : front) += f.thickness;
    out.emplace_back(transform_box(*p.frame, {0, 0, -back}, {p.size[0], p.size[1], p.thickness + front}));
  }
  return out;
}

// Where the hole's line runs inside the part's own box, as an interval of s along p + s·d; none
// when it misses.
std::optional<std::pair<double, double>> clip_to_part(const Point& p, const Point& d, const Point& extent) {
  double s0 = -std::numeric_limits<double>::infinity(), s1 = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 3; ++k) {
    // Parallel to this pair of faces: dividing would give no usable bound, so the line either lies
    // between them, with 0.5 to spare, or misses.
    if (std::abs(d[k]) < 1e-9) {
      if (!(p[k] >= -0.5 && p[k] <= extent[k] + 0.5)) return std::nullopt;
      continue;
    }
    double a = (0 - p[k]) / d[k], b = (extent[k] - p[k]) / d[k];
    if (a > b) std::swap(a, b);
    s0 = std::max(s0, a);
    s1 = std::min(s1, b);
  }
  // For a slanted line that misses, s0 comes out above s1; the caller's length test turns such an
  // interval down.
  return std::pair{s0, s1};
}

}  // namespace

void collect_furniture(const std::vector<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out) {
  struct Level {
    const std::vector<Object>* list;
    std::size_t next;
    Frame frame;
  };
  std::vector<Level> stack{{&objects, 0, parent}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.list->size()) {
      stack.pop_back();
      continue;
    }
    const Object& object = (*top.list)[top.next++];
    if (const auto* block = std::get_if<Block>(&object.v)) {
      // Worked out before the push, which may move the stack's storage and leave `top` dangling.
      Frame inner = compose_frames(top.frame, block->frame);
      stack.push_back({&block->children, 0, inner});
    } else if (const auto* hardware = std::get_if<Furniture>(&object.v)) {
      out.push_back({*hardware, compose_frames(top.frame, hardware->frame)});
    }
  }
}

void collect_cabinet_hardware(const Project& project, std::vector<HardwareItem>& out) {
  for (const Cabinet& cab : project.cabinets) {
    std::vector<HardwareItem> items = build_cabinet_hardware(project, cab);
    out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  }
}

std::vector<HardwareItem> hardware_items(const Project& project) {
  std::vector<HardwareItem> out;
  collect_furniture(project.objects, Frame{}, out);
  collect_cabinet_hardware(project, out);
  return out;
}

std::vector<Hole> holes_to_world(const HardwareItem& item) {
  std::vector<Hole> out;
  out.reserve(item.furniture.holes.size());
  for (const Hole& h : item.furniture.holes)
    out.push_back({frame_to_world(item.world, h.pos), frame_rotate(item.world, h.dir), h.diameter, h.depth});
  return out;
}

std::size_t count_stray_holes(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes,
                              std::span<const Hole> holes) {
  const std::size_t pairs = std::min(pieces.size(), boxes.size());
  std::size_t stray = 0;
  for (const Hole& hole : holes) {
    bool entered = false;
    for (std::size_t i = 0; i < pairs && !entered; ++i) {
      BuiltPart& piece = pieces[i];
      if (!piece.frame || !boxes[i]) continue;
      const Box& box = *boxes[i];
      bool near = true;
      for (int k = 0; k < 3; ++k) near = near && hole.pos[k] >= box.lo[k] - 1 && hole.pos[k] <= box.hi[k] + 1;
      if (!near) continue;
      const Frame& f = *piece.frame;
      const Point rel{hole.pos[0] - f.origin[0], hole.pos[1] - f.origin[1], hole.pos[2] - f.origin[2]};
      // Projecting on the axes undoes the frame only when they are orthonormal.
      const Point p{dot(rel, f.x), dot(rel, f.y), dot(rel, f.z)};
      const Point d{dot(hole.dir, f.x), dot(hole.dir, f.y), dot(hole.dir, f.z)};
      const auto span = clip_to_part(p, d, {piece.size[0], piece.size[1], piece.thickness});
      if (!span) continue;
      const auto [s0, s1] = *span;
      // The line must enter the board no more than 0.5 behind the hole's start and no more than 5
      // ahead of it, and run inside for more than 0.5. A hole starting 8 deep inside a board gives
      // s0 = -8 and is refused.
      if (!(s0 >= -0.5 && s0 <= 5 && s1 - s0 > 0.5)) continue;
      // A hole starting on top of a 0.8 facing has s0 = 0.8: it is moved to the board's surface
      // and a depth of 13 becomes 12.2. A start slightly inside stays where it is.
      const double s = std::max(s0, 0.0);
      piece.holes.push_back({{p[0] + d[0] * s, p[1] + d[1] * s, p[2] + d[2] * s}, d, hole.diameter,
                             std::max(hole.depth - s, 0.0)});
      entered = true;
    }
    if (!entered) ++stray;
  }
  return stray;
}

std::vector<StrayRow> drill_hardware_holes(const Project& project, std::vector<BuiltPart>& parts) {
  std::vector<BuiltPart> pieces = parts;
  // Cleared so that the pieces collect the new holes alone; the last loop would otherwise append
  // the old ones a second time.
  for (BuiltPart& p : pieces) p.holes.clear();
  const std::vector<std::optional<Box>> boxes = world_boxes(pieces);
  std::vector<StrayRow> stray;
  for (const HardwareItem& item : hardware_items(project)) {
    const std::vector<Hole> holes = holes_to_world(item);
    if (const std::size_t n = count_stray_holes(pieces, boxes, holes); n > 0) stray.push_back({item.furniture.name, n});
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i].holes.insert(parts[i].holes.end(), pieces[i].holes.begin(), pieces[i].holes.end());
  return stray;
}

}  // namespace velk
