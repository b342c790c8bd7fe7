#include "core/build/joints/hole_merge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velk {

namespace {

constexpr double position_tolerance = 1e-6;
constexpr double direction_tolerance = 1e-9;

// Cells much wider than the tolerance, so that the holes matching a point lie in at most two
// cells per axis. Coordinates are held within ±1e12 first (cell numbers then stay exact in an
// int64); holding is monotonic, so a match is never lost, and a NaN, which matches nothing, is
// put anywhere.
constexpr double cell_size = 1e-3;
constexpr double max_coordinate = 1e12;

std::int64_t cell(double v) {
  if (!(v >= -max_coordinate)) v = -max_coordinate;
  if (!(v <= max_coordinate)) v = max_coordinate;
  return static_cast<std::int64_t>(std::floor(v / cell_size));
}

std::uint64_t key(const std::array<std::int64_t, 3>& c) {
  auto h = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ull; };
  return h(c[0]) ^ (h(c[1]) >> 1) ^ (h(c[2]) << 1) ^ static_cast<std::uint64_t>(c[2]);
}

std::array<std::int64_t, 3> cell_of(const Point& p) { return {cell(p[0]), cell(p[1]), cell(p[2])}; }

}  // namespace

bool same_hole(const Hole& a, const Hole& b) {
  if (a.diameter != b.diameter) return false;
  for (int k = 0; k < 3; ++k)
    if (!(std::abs(a.pos[k] - b.pos[k]) <= position_tolerance && std::abs(a.dir[k] - b.dir[k]) <= direction_tolerance))
      return false;
  return true;
}

HoleMerger::HoleMerger(std::vector<Hole>& holes) : holes_(&holes) {
  for (std::size_t i = 0; i < holes.size(); ++i) index(i);
}

void HoleMerger::index(std::size_t i) { cells_[key(cell_of((*holes_)[i].pos))].push_back(i); }

void HoleMerger::merge(const Hole& hole) {
  std::vector<Hole>& holes = *holes_;
  // Every cell that a hole within the tolerance can lie in; the wider margin covers the rounding
  // of the subtraction, and since rounding is monotonic no such hole falls outside.
  std::array<std::int64_t, 3> lo{}, hi{};
  for (int k = 0; k < 3; ++k) {
    lo[k] = cell(hole.pos[k] - 2 * position_tolerance);
    hi[k] = cell(hole.pos[k] + 2 * position_tolerance);
  }
  std::optional<std::size_t> first;
  for (auto x = lo[0]; x <= hi[0]; ++x)
    for (auto y = lo[1]; y <= hi[1]; ++y)
      for (auto z = lo[2]; z <= hi[2]; ++z) {
        const auto it = cells_.find(key({x, y, z}));
        if (it == cells_.end()) continue;
        // Indices are ascending within a cell: its first match is its earliest.
        for (std::size_t i : it->second) {
          if (first && i >= *first) break;
          if (same_hole(holes[i], hole)) {
            first = i;
            break;
          }
        }
      }
  if (first) {
    holes[*first].depth = std::max(holes[*first].depth, hole.depth);
    return;
  }
  holes.push_back(hole);
  index(holes.size() - 1);
}

}  // namespace velk
