#include "core/parts/joints/hardware_drill.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "core/geometry/placed_walk.h"
#include "core/geometry/point_dot.h"
#include "core/parts/joints/cabinet_hardware.h"

namespace velk {

namespace {

// The world box of each part with its facings, none for a part without a frame.
std::vector<std::optional<Box>> world_boxes(std::span<const BuiltPart> parts) {
  std::vector<std::optional<Box>> out;
  out.reserve(parts.size());
  for (const BuiltPart& p : parts) {
    if (!p.frame) {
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
    if (std::abs(d[k]) < 1e-9) {
      if (!(p[k] >= -0.5 && p[k] <= extent[k] + 0.5)) return std::nullopt;
      continue;
    }
    double a = (0 - p[k]) / d[k], b = (extent[k] - p[k]) / d[k];
    if (a > b) std::swap(a, b);
    s0 = std::max(s0, a);
    s1 = std::min(s1, b);
  }
  return std::pair{s0, s1};
}

}  // namespace

void collect_furniture(const std::vector<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out) {
  (void)walk_placed_objects(objects, parent, [&](const Object& object, const Frame& placement, std::size_t) -> Status {
    if (const auto* hardware = std::get_if<Furniture>(&object.v))
      out.push_back({*hardware, compose_frames(placement, hardware->frame)});
    return {};
  });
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

namespace {

// The pieces whose grown box may hold a point, found through a grid of cubic cells so that a
// kitchen's thousands of holes do not each test every part. Candidates come in list order, so the
// first part entered is the same as in a plain scan.
class PieceGrid {
 public:
  PieceGrid(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes) {
    const std::size_t pairs = std::min(pieces.size(), boxes.size());
    for (std::size_t i = 0; i < pairs; ++i) {
      if (!pieces[i].frame || !boxes[i]) continue;
      const Box& b = *boxes[i];
      std::array<std::int64_t, 3> lo{}, hi{};
      bool indexed = true;
      std::int64_t cells = 1;
      for (int k = 0; k < 3 && indexed; ++k) {
        const auto a = cell(b.lo[k] - 1), z = cell(b.hi[k] + 1);
        indexed = a && z && *a <= *z && *z - *a < max_cells;
        if (indexed) {
          lo[k] = *a;
          hi[k] = *z;
          cells *= *z - *a + 1;
        }
      }
      if (!indexed || cells > max_cells) {
        everywhere_.push_back(i);
        continue;
      }
      for (auto x = lo[0]; x <= hi[0]; ++x)
        for (auto y = lo[1]; y <= hi[1]; ++y)
          for (auto z = lo[2]; z <= hi[2]; ++z) grid_[key(x, y, z)].push_back(i);
    }
  }

  // Candidate indices for a point, ascending.
  void candidates(const Point& p, std::vector<std::size_t>& out) const {
    out = everywhere_;
    const auto x = cell(p[0]), y = cell(p[1]), z = cell(p[2]);
    if (x && y && z)
      if (auto it = grid_.find(key(*x, *y, *z)); it != grid_.end()) {
        const std::size_t middle = out.size();
        out.insert(out.end(), it->second.begin(), it->second.end());
        std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(middle), out.end());
      }
  }

 private:
  static constexpr double cell_size = 256;
  static constexpr std::int64_t max_cells = 4096;
  static constexpr double max_coordinate = 1e12;

  static std::optional<std::int64_t> cell(double v) {
    if (!(std::abs(v) <= max_coordinate)) return std::nullopt;
    return static_cast<std::int64_t>(std::floor(v / cell_size));
  }
  static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z) {
    auto h = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ull; };
    return h(x) ^ (h(y) >> 1) ^ (h(z) << 1) ^ static_cast<std::uint64_t>(z);
  }

  // Distinct cells may share a key; a candidate is always tested in full, so that only costs time.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid_;
  std::vector<std::size_t> everywhere_;  // pieces too big or too far out for the grid
};

// Records the hole in the piece when it enters it.
bool enter_piece(BuiltPart& piece, const Box& box, const Hole& hole) {
  for (int k = 0; k < 3; ++k)
    if (!(hole.pos[k] >= box.lo[k] - 1 && hole.pos[k] <= box.hi[k] + 1)) return false;
  const Frame& f = *piece.frame;
  const Point rel{hole.pos[0] - f.origin[0], hole.pos[1] - f.origin[1], hole.pos[2] - f.origin[2]};
  const Point p{dot(rel, f.x), dot(rel, f.y), dot(rel, f.z)};
  const Point d{dot(hole.dir, f.x), dot(hole.dir, f.y), dot(hole.dir, f.z)};
  const auto span = clip_to_part(p, d, {piece.size[0], piece.size[1], piece.thickness});
  if (!span) return false;
  const auto [s0, s1] = *span;
  // Up to 5 mm before the surface or 0.5 inside it, and more than 0.5 mm within the part.
  if (!(s0 >= -0.5 && s0 <= 5 && s1 - s0 > 0.5)) return false;
  const double s = std::max(s0, 0.0);
  piece.holes.push_back(
      {{p[0] + d[0] * s, p[1] + d[1] * s, p[2] + d[2] * s}, d, hole.diameter, std::max(hole.depth - s, 0.0)});
  return true;
}

std::size_t count_stray(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes, const PieceGrid& grid,
                        std::span<const Hole> holes) {
  std::size_t stray = 0;
  std::vector<std::size_t> candidates;
  for (const Hole& hole : holes) {
    grid.candidates(hole.pos, candidates);
    const bool entered =
        std::ranges::any_of(candidates, [&](std::size_t i) { return enter_piece(pieces[i], *boxes[i], hole); });
    if (!entered) ++stray;
  }
  return stray;
}

}  // namespace

std::size_t count_stray_holes(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes,
                              std::span<const Hole> holes) {
  return count_stray(pieces, boxes, PieceGrid(pieces, boxes), holes);
}

std::vector<StrayRow> drill_hardware_holes(const Project& project, std::vector<BuiltPart>& parts) {
  const std::vector<HardwareItem> items = hardware_items(project);
  if (items.empty()) return {};  // no grid of thousands of parts for nothing to drill
  // The pieces carry only what the drilling reads; the holes they collect go to the parts after.
  std::vector<BuiltPart> pieces(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    pieces[i].frame = parts[i].frame;
    pieces[i].size = parts[i].size;
    pieces[i].thickness = parts[i].thickness;
    pieces[i].facings = parts[i].facings;
  }
  const std::vector<std::optional<Box>> boxes = world_boxes(pieces);
  const PieceGrid grid(pieces, boxes);
  std::vector<StrayRow> stray;
  for (const HardwareItem& item : items) {
    const std::vector<Hole> holes = holes_to_world(item);
    if (const std::size_t n = count_stray(pieces, boxes, grid, holes); n > 0) stray.push_back({item.furniture.name, n});
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i].holes.insert(parts[i].holes.end(), pieces[i].holes.begin(), pieces[i].holes.end());
  return stray;
}

}  // namespace velk
