#include "core/parts/joints/hole_merge.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace velk {

namespace {

constexpr double position_tolerance = 1e-6;
constexpr double direction_tolerance = 1e-9;

// A hole's cell: its position and its direction, each coordinate in cells a few times wider than
// its tolerance, so that the holes matching it lie in at most two cells per coordinate. Cell
// borders sit half a cell off the round numbers that real holes have, so such a hole finds its
// matches in one cell. Small cells keep even a crafted crowd of holes thin in each cell.
constexpr std::array<double, 6> cell_size{1e-5, 1e-5, 1e-5, 1e-3, 1e-3, 1e-3};
constexpr std::array<double, 6> margin{2 * position_tolerance, 2 * position_tolerance, 2 * position_tolerance,
                                       2 * direction_tolerance, 2 * direction_tolerance, 2 * direction_tolerance};
// Coordinates are held within ±1e12 first (cell numbers then fit an int64); holding is
// monotonic, so a match is never lost, and a NaN, which matches nothing, is put anywhere.
constexpr double max_coordinate = 1e12;

using Cell = std::array<std::int64_t, 6>;

std::int64_t cell_number(double v, double size) {
  if (!(v >= -max_coordinate)) v = -max_coordinate;
  if (!(v <= max_coordinate)) v = max_coordinate;
  return static_cast<std::int64_t>(std::floor(v / size + 0.5));
}

std::array<double, 6> coordinates(const Hole& h) {
  return {h.pos[0], h.pos[1], h.pos[2], h.dir[0], h.dir[1], h.dir[2]};
}

// Diameters must be equal, so they take part in the key as they are (a negative zero as zero).
std::uint64_t key(const Cell& c, double diameter) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(diameter == 0 ? 0.0 : diameter) * 0x9E3779B97F4A7C15ull;
  for (std::int64_t v : c) h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull + (h >> 29);
  return h;
}

std::uint64_t key_of(const Hole& h) {
  const std::array<double, 6> v = coordinates(h);
  Cell c{};
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = cell_number(v[k], cell_size[k]);
  return key(c, h.diameter);
}

thread_local std::uint64_t comparisons = 0;

}  // namespace

std::uint64_t hole_comparisons_made() { return comparisons; }

bool same_hole(const Hole& a, const Hole& b) {
  if (a.diameter != b.diameter) return false;
  for (int k = 0; k < 3; ++k)
    if (!(std::abs(a.pos[k] - b.pos[k]) <= position_tolerance && std::abs(a.dir[k] - b.dir[k]) <= direction_tolerance))
      return false;
  return true;
}

HoleMerger::HoleMerger(std::vector<Hole>& holes) : holes_(&holes) {
  if (holes.size() > scanned_holes) {
    cells_.reserve(holes.size() * 2);
    next_.reserve(holes.size() * 2);
    for (std::size_t i = 0; i < holes.size(); ++i) index(i);
    indexed_ = true;
  }
}

void HoleMerger::index(std::size_t i) {
  next_.push_back(none);
  const auto [it, added] = cells_.try_emplace(key_of((*holes_)[i]), Chain{i, i});
  if (added) return;
  next_[it->second.last] = i;
  it->second.last = i;
}

std::optional<std::size_t> HoleMerger::first_match(const Hole& hole) const {
  const std::vector<Hole>& holes = *holes_;
  if (!indexed_) {
    for (std::size_t i = 0; i < holes.size(); ++i) {
      ++comparisons;
      if (same_hole(holes[i], hole)) return i;
    }
    return std::nullopt;
  }
  // Every cell that a hole within the tolerance can lie in; the wider margin covers the rounding
  // of the subtraction, and since rounding is monotonic no such hole falls outside.
  const std::array<double, 6> v = coordinates(hole);
  Cell lo{}, hi{};
  for (std::size_t k = 0; k < lo.size(); ++k) {
    lo[k] = cell_number(v[k] - margin[k], cell_size[k]);
    hi[k] = cell_number(v[k] + margin[k], cell_size[k]);
  }
  std::optional<std::size_t> first;
  for (Cell c = lo;;) {
    if (const auto it = cells_.find(key(c, hole.diameter)); it != cells_.end()) {
      // A chain runs in list order: its first match is its earliest.
      for (std::size_t i = it->second.first; i != none; i = next_[i]) {
        if (first && i >= *first) break;
        ++comparisons;
        if (same_hole(holes[i], hole)) {
          first = i;
          break;
        }
      }
    }
    // The next cell of the block lo..hi, the first coordinate counting fastest.
    std::size_t k = 0;
    for (; k < c.size() && c[k] == hi[k]; ++k) c[k] = lo[k];
    if (k == c.size()) break;
    ++c[k];
  }
  return first;
}

void HoleMerger::merge(const Hole& hole) {
  std::vector<Hole>& holes = *holes_;
  if (const auto i = first_match(hole)) {
    holes[*i].depth = std::max(holes[*i].depth, hole.depth);
    return;
  }
  holes.push_back(hole);
  if (indexed_) {
    index(holes.size() - 1);
  } else if (holes.size() > scanned_holes) {
    *this = HoleMerger(holes);
  }
}

}  // namespace velk
