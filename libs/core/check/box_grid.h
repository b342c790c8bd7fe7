#pragma once
// A grid over the floor plan (world X and Z) of axis-aligned boxes, so that a check asks only the
// boxes near a region instead of every box. Boxes whose plan extent is not finite are handed to
// every question. Its cells are about as large as a typical box, or larger where the boxes are
// few for their spread, and there are at most a few per box: a box meets a handful of cells and a
// cell holds a handful of boxes wherever the boxes do not pile up in one place.
#include <cstddef>
#include <span>
#include <vector>

#include "core/geometry/frames.h"

namespace velk {

class BoxGrid {
 public:
  explicit BoxGrid(std::span<const Box> boxes);

  // The indices of the boxes whose plan cells meet the plan region of `region`, ascending, each
  // once; a superset of the boxes whose plan extent meets the region's. A region that is not
  // finite gives every box.
  std::vector<std::size_t> near(const Box& region) const;

  // The same boxes handed to `visit` each once, in no particular order, without a list.
  template <class Visit>
  void for_each_near(const Box& region, Visit&& visit) const;

 private:
  std::size_t column(double x) const;
  std::size_t row(double z) const;
  void next_stamp() const;
  static bool finite_plan(const Box& b);

  std::size_t count_ = 0;
  std::size_t columns_ = 1, rows_ = 1;
  double lo_x_ = 0, lo_z_ = 0, cell_x_ = 1, cell_z_ = 1;
  std::vector<std::vector<std::size_t>> grid_;
  std::vector<std::size_t> wild_;  // boxes with a plan extent that is not finite
  mutable std::vector<std::size_t> seen_;
  mutable std::size_t stamp_ = 0;
};

template <class Visit>
void BoxGrid::for_each_near(const Box& region, Visit&& visit) const {
  if (!finite_plan(region)) {
    for (std::size_t i = 0; i < count_; ++i) visit(i);
    return;
  }
  next_stamp();
  const std::size_t c0 = column(region.lo[0] < region.hi[0] ? region.lo[0] : region.hi[0]);
  const std::size_t c1 = column(region.lo[0] < region.hi[0] ? region.hi[0] : region.lo[0]);
  const std::size_t r0 = row(region.lo[2] < region.hi[2] ? region.lo[2] : region.hi[2]);
  const std::size_t r1 = row(region.lo[2] < region.hi[2] ? region.hi[2] : region.lo[2]);
  const std::size_t stamp = stamp_;
  auto take = [&](std::size_t i) {
    if (seen_[i] == stamp) return;
    seen_[i] = stamp;
    visit(i);
  };
  for (std::size_t r = r0; r <= r1; ++r)
    for (std::size_t c = c0; c <= c1; ++c)
      for (std::size_t i : grid_[r * columns_ + c]) take(i);
  for (std::size_t i : wild_) take(i);
}

}  // namespace velk
