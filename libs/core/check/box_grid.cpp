#include "core/check/box_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

std::size_t cell_index(double v, std::size_t cells) {
  if (!(v >= 0)) return 0;
  if (v >= double(cells - 1)) return cells - 1;
  return static_cast<std::size_t>(v);
}

// As many cells along an extent as `cell` gives, at least 1 and at most `most`.
std::size_t cells_along(double extent, double cell, double most) {
  const double n = std::ceil(extent / cell);
  if (!(n >= 1)) return 1;
  return static_cast<std::size_t>(std::min(n, std::max(1.0, std::floor(most))));
}

}  // namespace

bool BoxGrid::finite_plan(const Box& b) {
  return std::isfinite(b.lo[0]) && std::isfinite(b.hi[0]) && std::isfinite(b.lo[2]) && std::isfinite(b.hi[2]);
}

BoxGrid::BoxGrid(std::span<const Box> boxes) : count_(boxes.size()), seen_(boxes.size(), 0) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo_x = inf, lo_z = inf, hi_x = -inf, hi_z = -inf;
  std::vector<double> sizes;  // each finite box's longer plan side
  for (const Box& b : boxes)
    if (finite_plan(b)) {
      lo_x = std::min({lo_x, b.lo[0], b.hi[0]});
      hi_x = std::max({hi_x, b.lo[0], b.hi[0]});
      lo_z = std::min({lo_z, b.lo[2], b.hi[2]});
      hi_z = std::max({hi_z, b.lo[2], b.hi[2]});
      sizes.push_back(std::max(std::abs(b.hi[0] - b.lo[0]), std::abs(b.hi[2] - b.lo[2])));
    }
  lo_x_ = lo_x;
  lo_z_ = lo_z;
  const double width = hi_x - lo_x, depth = hi_z - lo_z;
  const double n = double(std::max<std::size_t>(sizes.size(), 1));
  double cell = 0;
  if (!sizes.empty()) {
    auto middle = sizes.begin() + std::ptrdiff_t(sizes.size() / 2);
    std::ranges::nth_element(sizes, middle);
    cell = *middle;
  }
  cell = std::max(cell, std::sqrt(width * depth / n));  // boxes spread thin take larger cells
  if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(width, depth);
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  const double most = 4 * n + 16;  // the grid's size stays linear in the boxes
  // Cells grow until the boxes' cell entries are a few per box too, so that a few very large
  // boxes among many small ones do not fill every cell.
  for (;;) {
    columns_ = cells_along(width, cell, most);
    rows_ = cells_along(depth, cell, most / double(columns_));
    cell_x_ = std::max(cell, width / double(columns_));
    cell_z_ = std::max(cell, depth / double(rows_));
    if (columns_ * rows_ == 1) break;
    double entries = 0;
    for (const Box& b : boxes)
      if (finite_plan(b))
        entries += double(column(std::max(b.lo[0], b.hi[0])) - column(std::min(b.lo[0], b.hi[0])) + 1) *
                   double(row(std::max(b.lo[2], b.hi[2])) - row(std::min(b.lo[2], b.hi[2])) + 1);
    if (entries <= 8 * n + 64) break;
    cell *= 2;
  }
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

std::size_t BoxGrid::column(double x) const { return cell_index((x - lo_x_) / cell_x_, columns_); }
std::size_t BoxGrid::row(double z) const { return cell_index((z - lo_z_) / cell_z_, rows_); }

void BoxGrid::next_stamp() const {
  if (++stamp_ == 0) {  // the stamp wrapped: forget every mark
    std::ranges::fill(seen_, 0);
    stamp_ = 1;
  }
}

std::vector<std::size_t> BoxGrid::near(const Box& region) const {
  std::vector<std::size_t> out;
  for_each_near(region, [&](std::size_t i) { out.push_back(i); });
  if (finite_plan(region)) std::ranges::sort(out);
  return out;
}

}  // namespace velk
