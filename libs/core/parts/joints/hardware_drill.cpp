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

namespace {

template <class List>
void collect_furniture_of(const List& objects, const Frame& parent, std::vector<HardwareItem>& out) {
  (void)walk_placed_objects(objects, parent, [&](const Object& object, const Frame& placement, std::size_t) -> Status {
    if (const auto* hardware = std::get_if<Furniture>(&object.v))
      out.push_back({*hardware, compose_frames(placement, hardware->frame)});
    return {};
  });
}

}  // namespace

void collect_furniture(const std::vector<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out) {
  collect_furniture_of(objects, parent, out);
}

void collect_furniture(const SharedList<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out) {
  collect_furniture_of(objects, parent, out);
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

// What the drilling reads of a piece: its frame, its extent in its own axes and its world box.
struct DrillTarget {
  const Frame* frame = nullptr;  // none: the piece takes no holes
  Point extent{0, 0, 0};
  Box box;
};

// The pieces whose grown box may hold a point, found through a grid of cubic cells over the
// pieces' boxes, kept as one flat list per cell, so that a kitchen's thousands of holes do not
// each test every part. Candidates come in list order, so the first part entered is the same as
// in a plain scan.
class PieceGrid {
 public:
  explicit PieceGrid(std::span<const DrillTarget> targets) {
    std::vector<std::size_t> indexed;
    indexed.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (!targets[i].frame) continue;
      const Box& b = targets[i].box;
      bool finite = true;
      for (int k = 0; k < 3; ++k)
        finite = finite && std::abs(b.lo[k]) <= max_coordinate && std::abs(b.hi[k]) <= max_coordinate && b.lo[k] <= b.hi[k];
      if (!finite) {
        everywhere_.push_back(i);
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        lo_[k] = std::min(lo_[k], b.lo[k] - 1);
        hi_[k] = std::max(hi_[k], b.hi[k] + 1);
      }
      indexed.push_back(i);
    }
    if (indexed.empty()) return;
    // Cells grow until the grid is no larger than a few per piece.
    const double most_cells = std::max<double>(4096, 16.0 * double(indexed.size()));
    for (;;) {
      double cells = 1;
      for (int k = 0; k < 3; ++k) {
        count_[k] = static_cast<std::int64_t>(std::floor((hi_[k] - lo_[k]) / cell_size_)) + 1;
        cells *= double(count_[k]);
      }
      if (cells <= most_cells) break;
      cell_size_ *= 2;
    }
    // Two passes: counts per cell, then the pieces in list order.
    std::vector<std::array<std::int64_t, 6>> spans;
    spans.reserve(indexed.size());
    start_.assign(static_cast<std::size_t>(count_[0] * count_[1] * count_[2]) + 1, 0);
    std::vector<std::size_t> kept;
    kept.reserve(indexed.size());
    for (std::size_t i : indexed) {
      const Box& b = targets[i].box;
      std::array<std::int64_t, 6> s{};
      double cells = 1;
      for (int k = 0; k < 3; ++k) {
        s[k] = cell(k, b.lo[k] - 1);
        s[k + 3] = cell(k, b.hi[k] + 1);
        cells *= double(s[k + 3] - s[k] + 1);
      }
      if (cells > max_cells_per_piece) {
        everywhere_.push_back(i);
        continue;
      }
      for_cells(s, [&](std::size_t c) { ++start_[c + 1]; });
      spans.push_back(s);
      kept.push_back(i);
    }
    std::ranges::sort(everywhere_);
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    entries_.resize(start_.back());
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t n = 0; n < kept.size(); ++n) for_cells(spans[n], [&](std::size_t c) { entries_[fill[c]++] = kept[n]; });
  }

  // Candidate indices for a point, ascending.
  void candidates(const Point& p, std::vector<std::size_t>& out) const {
    out = everywhere_;
    if (start_.empty()) return;
    for (int k = 0; k < 3; ++k)
      if (!(p[k] >= lo_[k] && p[k] <= hi_[k])) return;
    const std::size_t c = flat(cell(0, p[0]), cell(1, p[1]), cell(2, p[2]));
    const std::size_t middle = out.size();
    out.insert(out.end(), entries_.begin() + static_cast<std::ptrdiff_t>(start_[c]),
               entries_.begin() + static_cast<std::ptrdiff_t>(start_[c + 1]));
    if (middle > 0) std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(middle), out.end());
  }

 private:
  static constexpr double max_coordinate = 1e12;
  static constexpr double max_cells_per_piece = 4096;

  std::int64_t cell(int k, double v) const {
    const auto c = static_cast<std::int64_t>(std::floor((v - lo_[k]) / cell_size_));
    return std::clamp<std::int64_t>(c, 0, count_[k] - 1);
  }
  std::size_t flat(std::int64_t x, std::int64_t y, std::int64_t z) const {
    return static_cast<std::size_t>((x * count_[1] + y) * count_[2] + z);
  }
  template <class Visit>
  void for_cells(const std::array<std::int64_t, 6>& s, Visit visit) const {
    for (auto x = s[0]; x <= s[3]; ++x)
      for (auto y = s[1]; y <= s[4]; ++y)
        for (auto z = s[2]; z <= s[5]; ++z) visit(flat(x, y, z));
  }

  double cell_size_ = 256;
  Point lo_{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity()};
  Point hi_{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity()};
  std::array<std::int64_t, 3> count_{1, 1, 1};
  std::vector<std::size_t> start_;    // per cell, where its pieces begin in `entries_`; one more at the end
  std::vector<std::size_t> entries_;  // the pieces of every cell, cell after cell
  std::vector<std::size_t> everywhere_;  // pieces too big or too far out for the grid
};

// The hole as it enters the piece, in the piece's axes; none when it does not enter it.
std::optional<Hole> entering_hole(const DrillTarget& piece, const Hole& hole) {
  const Box& box = piece.box;
  for (int k = 0; k < 3; ++k)
    if (!(hole.pos[k] >= box.lo[k] - 1 && hole.pos[k] <= box.hi[k] + 1)) return std::nullopt;
  const Frame& f = *piece.frame;
  const Point rel{hole.pos[0] - f.origin[0], hole.pos[1] - f.origin[1], hole.pos[2] - f.origin[2]};
  const Point p{dot(rel, f.x), dot(rel, f.y), dot(rel, f.z)};
  const Point d{dot(hole.dir, f.x), dot(hole.dir, f.y), dot(hole.dir, f.z)};
  const auto span = clip_to_part(p, d, piece.extent);
  if (!span) return std::nullopt;
  const auto [s0, s1] = *span;
  // Up to 5 mm before the surface or 0.5 inside it, and more than 0.5 mm within the part.
  if (!(s0 >= -0.5 && s0 <= 5 && s1 - s0 > 0.5)) return std::nullopt;
  const double s = std::max(s0, 0.0);
  return Hole{{p[0] + d[0] * s, p[1] + d[1] * s, p[2] + d[2] * s}, d, hole.diameter, std::max(hole.depth - s, 0.0)};
}

// Hands each hole to `enter(piece, hole in its axes)` for the first piece it enters; returns how
// many enter none.
template <class Enter>
std::size_t drill_into(std::span<const DrillTarget> targets, const PieceGrid& grid, std::span<const Hole> holes,
                       std::vector<std::size_t>& candidates, Enter enter) {
  std::size_t stray = 0;
  for (const Hole& hole : holes) {
    grid.candidates(hole.pos, candidates);
    bool entered = false;
    for (std::size_t i : candidates)
      if (std::optional<Hole> in = entering_hole(targets[i], hole)) {
        enter(i, *in);
        entered = true;
        break;
      }
    if (!entered) ++stray;
  }
  return stray;
}

std::vector<DrillTarget> part_targets(std::span<const BuiltPart> parts, std::span<const std::optional<Box>> boxes) {
  std::vector<DrillTarget> targets(parts.size());
  const std::size_t pairs = std::min(parts.size(), boxes.size());
  for (std::size_t i = 0; i < pairs; ++i)
    if (parts[i].frame && boxes[i])
      targets[i] = {&*parts[i].frame, {parts[i].size[0], parts[i].size[1], parts[i].thickness}, *boxes[i]};
  return targets;
}

}  // namespace

std::size_t count_stray_holes(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes,
                              std::span<const Hole> holes) {
  const std::vector<DrillTarget> targets = part_targets(pieces, boxes);
  std::vector<std::size_t> candidates;
  return drill_into(targets, PieceGrid(targets), holes, candidates,
                    [&](std::size_t i, const Hole& hole) { pieces[i].holes.push_back(hole); });
}

namespace {

// Drills every item's holes into the parts through `enter`, or only counts them when it does
// nothing; returns the items whose holes enter no part.
template <class Enter>
std::vector<StrayRow> drill_items(std::span<const std::span<const HardwareItem>> groups, std::span<const BuiltPart> parts,
                                  Enter enter) {
  // No grid of thousands of parts for nothing to drill.
  if (std::ranges::all_of(groups, [](std::span<const HardwareItem> g) { return g.empty(); })) return {};
  const std::vector<DrillTarget> targets = part_targets(parts, world_boxes(parts));
  const PieceGrid grid(targets);
  std::vector<StrayRow> stray;
  std::vector<std::size_t> candidates;
  for (std::span<const HardwareItem> items : groups)
    for (const HardwareItem& item : items) {
      const std::vector<Hole> holes = holes_to_world(item);
      if (const std::size_t n = drill_into(targets, grid, holes, candidates, enter); n > 0)
        stray.push_back({item.furniture.name, n});
    }
  return stray;
}

}  // namespace

std::vector<StrayRow> drill_hardware_holes(std::span<const std::span<const HardwareItem>> groups,
                                           std::vector<BuiltPart>& parts) {
  // The holes go to the parts after all are drilled: what a part takes never changes what the
  // parts after it are asked.
  std::vector<std::vector<Hole>> drilled(parts.size());
  std::vector<StrayRow> stray =
      drill_items(groups, parts, [&](std::size_t i, const Hole& hole) { drilled[i].push_back(hole); });
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i].holes.insert(parts[i].holes.end(), drilled[i].begin(), drilled[i].end());
  return stray;
}

std::vector<StrayRow> drill_hardware_holes(const Project& project, std::vector<BuiltPart>& parts) {
  const std::vector<HardwareItem> items = hardware_items(project);
  const std::span<const HardwareItem> all[] = {items};
  return drill_hardware_holes(all, parts);
}

std::vector<std::optional<Box>> drill_boxes(std::span<const BuiltPart> parts) { return world_boxes(parts); }

std::optional<Hole> hole_into_part(const BuiltPart& part, const std::optional<Box>& box, const Hole& hole) {
  if (!part.frame || !box) return std::nullopt;
  return entering_hole(DrillTarget{&*part.frame, {part.size[0], part.size[1], part.thickness}, *box}, hole);
}

std::vector<std::optional<HoleDrop>> drop_holes(std::span<const Hole> holes, std::span<const BuiltPart> parts,
                                                std::span<const std::optional<Box>> boxes) {
  std::vector<std::optional<HoleDrop>> out(holes.size());
  if (holes.empty()) return out;
  const std::vector<DrillTarget> targets = part_targets(parts, boxes);
  const PieceGrid grid(targets);
  std::vector<std::size_t> candidates;
  for (std::size_t n = 0; n < holes.size(); ++n)
    (void)drill_into(targets, grid, holes.subspan(n, 1), candidates,
                     [&](std::size_t i, const Hole& hole) { out[n] = HoleDrop{i, hole}; });
  return out;
}

std::vector<StrayRow> stray_hardware_rows(const Project& project, std::span<const BuiltPart> parts) {
  const std::vector<HardwareItem> items = hardware_items(project);
  const std::span<const HardwareItem> all[] = {items};
  return drill_items(all, parts, [](std::size_t, const Hole&) {});
}

std::vector<StrayRow> stray_hardware_rows(std::span<const std::span<const HardwareItem>> groups,
                                          std::span<const BuiltPart> parts) {
  return drill_items(groups, parts, [](std::size_t, const Hole&) {});
}

}  // namespace velk
