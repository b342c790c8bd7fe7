#pragma once
// Merging drilled holes into one part's list.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

// Two holes are one when their positions agree within 1e-6 on every axis, their directions
// within 1e-9 and their diameters exactly.
bool same_hole(const Hole& a, const Hole& b);

// Adds holes to a part's list, a hole already there being deepened to the greater depth instead of
// drilled twice; when several match, the first in the list takes it. The list keeps its order.
// Holes are found through a grid of small position cells, so that a part's thousands of holes do
// not each test all the others.
class HoleMerger {
 public:
  // Indexes the holes already in the list; the list must grow only through `merge` afterwards.
  explicit HoleMerger(std::vector<Hole>& holes);

  void merge(const Hole& hole);

 private:
  void index(std::size_t i);

  std::vector<Hole>* holes_;
  // Distinct cells may share a key; a candidate is always tested in full, so that only costs time.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

}  // namespace velk
