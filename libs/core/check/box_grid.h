#pragma once
// A grid over the floor plan (world X and Z) of axis-aligned boxes, so that a check asks only the
// boxes near a region instead of every box. Boxes whose plan extent is not finite are handed to
// every question.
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

 private:
  std::size_t column(double x) const;
  std::size_t row(double z) const;

  std::size_t count_ = 0;
  std::size_t columns_ = 1, rows_ = 1;
  double lo_x_ = 0, lo_z_ = 0, cell_x_ = 1, cell_z_ = 1;
  std::vector<std::vector<std::size_t>> grid_;
  std::vector<std::size_t> wild_;  // boxes with a plan extent that is not finite
  mutable std::vector<std::size_t> seen_;
  mutable std::size_t stamp_ = 0;
};

}  // namespace velk
