#pragma once
// Which groups of hardware holes an edit may reach: the groups whose holes went into an object,
// and the groups whose holes lie near a box, so that an edit looks only at the hardware near
// what it changed.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/geometry/frames.h"
#include "core/model/basic.h"

namespace velk {

class HoleGroupIndex {
 public:
  void clear();
  // Group `group`'s holes now lie within `bound` (none: it has no holes).
  void set_bound(std::uint32_t group, const std::optional<Box>& bound);
  // Group `group`'s holes now go into the objects `now` (sorted, without repeats).
  void set_targets(std::uint32_t group, const std::vector<Id>& now);
  // The groups whose holes go into `object`, ascending.
  const std::vector<std::uint32_t>& into(Id object) const;
  // Appends every group whose hole box may meet `box` grown by the drilling's millimetre (and
  // maybe others); false when the box is too wide or not finite to tell, and nothing is known.
  bool near(const Box& box, std::vector<std::uint32_t>& out) const;

 private:
  // The floor cells a group's box covers: x from x0 to x1, z from z0 to z1.
  struct Cells {
    std::int64_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    bool wide = false;  // in no cell: returned for every box
  };
  static std::optional<Cells> cells_of(const Box& box, double grow);
  template <class Visit>
  static void for_cells(const Cells& c, Visit visit);
  static std::uint64_t key(std::int64_t x, std::int64_t z);

  std::unordered_map<Id, std::vector<std::uint32_t>> by_target_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> by_cell_;
  std::vector<Cells> cells_;            // by group
  std::vector<std::vector<Id>> targets_;  // by group
  std::vector<std::uint32_t> wide_;
};

}  // namespace velk
