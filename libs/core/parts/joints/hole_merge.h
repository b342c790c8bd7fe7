#pragma once
// Merging drilled holes into one part's list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

// Two holes are one when their positions agree within 1e-6 on every axis, their directions
// within 1e-9 and their diameters exactly.
bool same_hole(const Hole& a, const Hole& b);

// How many pairs of holes the mergers of this thread have compared so far: tests bound the
// merging's work by it rather than by the clock.
std::uint64_t hole_comparisons_made();

// Adds holes to a part's list, a hole already there being deepened to the greater depth instead of
// drilled twice; when several match, the first in the list takes it. The list keeps its order.
// A short list is scanned; a long one is indexed by a grid of small cells of position and
// direction, so that a part's thousands of holes do not each test all the others.
class HoleMerger {
 public:
  // The list must grow only through `merge` while the merger is in use.
  explicit HoleMerger(std::vector<Hole>& holes);

  void merge(const Hole& hole);

 private:
  // Below this many holes a scan costs less than the index.
  static constexpr std::size_t scanned_holes = 64;
  static constexpr std::size_t none = SIZE_MAX;

  std::optional<std::size_t> first_match(const Hole& hole) const;
  void index(std::size_t i);

  std::vector<Hole>* holes_;
  bool indexed_ = false;
  // The holes of a cell in list order: its first and last, each linking to the next. Distinct
  // cells may share a key; a candidate is always tested in full, so that only costs time.
  struct Chain {
    std::size_t first = 0, last = 0;
  };
  std::unordered_map<std::uint64_t, Chain> cells_;
  std::vector<std::size_t> next_;  // per hole; `none` ends a chain
};

}  // namespace velk
