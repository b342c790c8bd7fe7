#include "core/check/box_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

bool finite_plan(const Box& b) {
  return std::isfinite(b.lo[0]) && std::isfinite(b.hi[0]) && std::isfinite(b.lo[2]) && std::isfinite(b.hi[2]);
}

// Cells along the longer side grow with the square root of the number of boxes, at most 256.
std::size_t cells_for(std::size_t boxes) {
  return std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(std::sqrt(double(boxes)))), 1, 256);
}

// Square cells: as many along an axis as its extent holds, at least 1 and at most `cells`.
std::size_t cells_along(double extent, double cell, std::size_t cells) {
  const double n = std::ceil(extent / cell);
  if (!(n >= 1)) return 1;
  return n >= double(cells) ? cells : static_cast<std::size_t>(n);
}

std::size_t cell(double v, std::size_t cells) {
  if (!(v >= 0)) return 0;
  if (v >= double(cells - 1)) return cells - 1;
  return static_cast<std::size_t>(v);
}

}  // namespace

BoxGrid::BoxGrid(std::span<const Box> boxes) : count_(boxes.size()), seen_(boxes.size(), 0) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo_x = inf, lo_z = inf, hi_x = -inf, hi_z = -inf;
  for (const Box& b : boxes)
    if (finite_plan(b)) {
      lo_x = std::min({lo_x, b.lo[0], b.hi[0]});
      hi_x = std::max({hi_x, b.lo[0], b.hi[0]});
      lo_z = std::min({lo_z, b.lo[2], b.hi[2]});
      hi_z = std::max({hi_z, b.lo[2], b.hi[2]});
    }
  const std::size_t cells = cells_for(boxes.size());
  lo_x_ = lo_x;
  lo_z_ = lo_z;
  double cell = std::max(hi_x - lo_x, hi_z - lo_z) / double(cells);
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  cell_x_ = cell_z_ = cell;
  columns_ = cells_along(hi_x - lo_x, cell, cells);
  rows_ = cells_along(hi_z - lo_z, cell, cells);
  grid_.resize(columns_ * rows_);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (!finite_plan(b)) {
      wild_.push_back(i);
      continue;
    }
    const std::size_t c0 = column(std::min(b.lo[0], b.hi[0])), c1 = column(std::max(b.lo[0], b.hi[0]));
    const std::size_t r0 = row(std::min(b.lo[2], b.hi[2])), r1 = row(std::max(b.lo[2], b.hi[2]));
    for (std::size_t r = r0; r <= r1; ++r)
      for (std::size_t c = c0; c <= c1; ++c) grid_[r * columns_ + c].push_back(i);
  }
}

std::size_t BoxGrid::column(double x) const { return cell((x - lo_x_) / cell_x_, columns_); }
std::size_t BoxGrid::row(double z) const { return cell((z - lo_z_) / cell_z_, rows_); }

std::vector<std::size_t> BoxGrid::near(const Box& region) const {
  std::vector<std::size_t> out;
  if (!finite_plan(region)) {
    out.resize(count_);
    for (std::size_t i = 0; i < count_; ++i) out[i] = i;
    return out;
  }
  if (++stamp_ == 0) {  // the stamp wrapped: forget every mark
    std::ranges::fill(seen_, 0);
    stamp_ = 1;
  }
  auto take = [&](std::size_t i) {
    if (seen_[i] == stamp_) return;
    seen_[i] = stamp_;
    out.push_back(i);
  };
  const std::size_t c0 = column(std::min(region.lo[0], region.hi[0]));
  const std::size_t c1 = column(std::max(region.lo[0], region.hi[0]));
  const std::size_t r0 = row(std::min(region.lo[2], region.hi[2]));
  const std::size_t r1 = row(std::max(region.lo[2], region.hi[2]));
  for (std::size_t r = r0; r <= r1; ++r)
    for (std::size_t c = c0; c <= c1; ++c)
      for (std::size_t i : grid_[r * columns_ + c]) take(i);
  for (std::size_t i : wild_) take(i);
  std::ranges::sort(out);
  return out;
}

}  // namespace velk
