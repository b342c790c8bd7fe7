/*
 * Keeps two lookups from hardware hole groups, by the objects they drill and by the floor cells
 * their boxes cover, each with a record by group of what was entered. `set_bound` and
 * `set_targets` use that record to take out a group's old entries before or while adding new ones,
 * so an update costs what the group covers. Cells are squares in x and z; height is ignored, so
 * `near` may return groups far above or below the box.
 */
#include "core/parts/expand/hole_group_index.h"

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

// Cells a few times a cabinet's width: a unit's hardware lies in one or two of them.
constexpr double floor_cell = 1024;
// A box over more cells than this, or beyond these coordinates, is looked at for every edit.
constexpr std::int64_t most_floor_cells = 64;
// Also keeps the arithmetic in range: 2e12 / 1024 is about 1.95e9 cells each way, and their
// product, about 3.8e18, still fits a signed 64-bit integer.
constexpr double farthest_floor_coordinate = 1e12;

// The lists stay ascending without repeats, which the binary searches here and in `erase_group`
// rely on.
void insert_group(std::vector<std::uint32_t>& list, std::uint32_t v) {
  const auto it = std::ranges::lower_bound(list, v);
  if (it == list.end() || *it != v) list.insert(it, v);
}

void erase_group(std::vector<std::uint32_t>& list, std::uint32_t v) {
  const auto it = std::ranges::lower_bound(list, v);
  if (it != list.end() && *it == v) list.erase(it);
}

}  // namespace

void HoleGroupIndex::clear() {
  by_target_.clear();
  by_cell_.clear();
  cells_.clear();
  targets_.clear();
  wide_.clear();
}

std::optional<HoleGroupIndex::Cells> HoleGroupIndex::cells_of(const Box& box, double grow) {
  Cells c;
  const double lo[2] = {box.lo[0] - grow, box.lo[2] - grow}, hi[2] = {box.hi[0] + grow, box.hi[2] + grow};
  // Written as a negated condition so that NaN, for which comparisons are false, is turned away
  // together with infinities and reversed boxes.
  for (int k = 0; k < 2; ++k)
    if (!(std::abs(lo[k]) <= farthest_floor_coordinate && std::abs(hi[k]) <= farthest_floor_coordinate && lo[k] <= hi[k])) return std::nullopt;
  // Rounded down, not toward zero: x = -10 belongs to cell -1, while a plain cast would put it in
  // cell 0.
  c.x0 = static_cast<std::int64_t>(std::floor(lo[0] / floor_cell));
  c.x1 = static_cast<std::int64_t>(std::floor(hi[0] / floor_cell));
  c.z0 = static_cast<std::int64_t>(std::floor(lo[1] / floor_cell));
  c.z1 = static_cast<std::int64_t>(std::floor(hi[1] / floor_cell));
  if ((c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > most_floor_cells) return std::nullopt;
  return c;
}

template <class Visit>
void HoleGroupIndex::for_cells(const Cells& c, Visit visit) {
  for (std::int64_t x = c.x0; x <= c.x1; ++x)
    for (std::int64_t z = c.z0; z <= c.z1; ++z) visit(key(x, z));
}

// Unsigned multiplication wraps without harm. Two cells that shared a key would share a list,
// which can add groups to an answer but not lose one.
std::uint64_t HoleGroupIndex::key(std::int64_t x, std::int64_t z) {
  return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(z);
}

void HoleGroupIndex::set_bound(std::uint32_t group, const std::optional<Box>& bound) {
  if (cells_.size() <= group) cells_.resize(group + 1);
  Cells& old = cells_[group];
  if (old.wide) erase_group(wide_, group);
  // A new or wide record has x1 below x0, so this loop visits nothing for it.
  for_cells(old, [&](std::uint64_t k) {
    auto it = by_cell_.find(k);
    if (it == by_cell_.end()) return;
    erase_group(it->second, group);
    if (it->second.empty()) by_cell_.erase(it);
  });
  old = Cells{};
  if (!bound) return;  // no holes: near nothing
  if (std::optional<Cells> c = cells_of(*bound, 0)) {
    old = *c;
    for_cells(old, [&](std::uint64_t k) { insert_group(by_cell_[k], group); });
  } else {
    old.wide = true;
    insert_group(wide_, group);
  }
}

void HoleGroupIndex::set_targets(std::uint32_t group, const std::vector<Id>& now) {
  if (targets_.size() <= group) targets_.resize(group + 1);
  const std::vector<Id>& before = targets_[group];
  for (Id id : before)
    if (!std::ranges::binary_search(now, id))
      if (auto it = by_target_.find(id); it != by_target_.end()) {
        erase_group(it->second, group);
        if (it->second.empty()) by_target_.erase(it);
      }
  for (Id id : now)
    if (!std::ranges::binary_search(before, id)) insert_group(by_target_[id], group);
  // Stored last, because `before` refers to this same element. With {3, 5} before and {5, 8} now,
  // the group leaves 3, joins 8 and is not touched under 5.
  targets_[group] = now;
}

const std::vector<std::uint32_t>& HoleGroupIndex::into(Id object) const {
  static const std::vector<std::uint32_t> none;
  auto it = by_target_.find(object);
  return it == by_target_.end() ? none : it->second;
}

// A group covering several of the visited cells is appended once for each, so `out` may hold
// repeats and is not sorted. When the answer is false, `out` is unchanged.
bool HoleGroupIndex::near(const Box& box, std::vector<std::uint32_t>& out) const {
  const std::optional<Cells> c = cells_of(box, 1);
  if (!c) return false;
  out.insert(out.end(), wide_.begin(), wide_.end());
  for_cells(*c, [&](std::uint64_t k) {
    if (auto it = by_cell_.find(k); it != by_cell_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  });
  return true;
}

}  // namespace velk
