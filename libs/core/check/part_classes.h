#pragma once
// Parts grouped into classes of parts alike in what a test reads of them, so that the test runs
// once per class: copies of a unit standing in one place then cost what one unit does. Flat
// lists, without a list per class, so that a project of distinct parts pays little for it.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace velk {

struct PartClasses {
  std::vector<std::size_t> of;       // each part's class
  std::vector<std::size_t> start;    // class k's parts are members[start[k]] up to members[start[k + 1]]
  std::vector<std::size_t> members;  // ascending within a class; the classes by their first parts

  std::size_t count() const { return start.empty() ? 0 : start.size() - 1; }
  std::span<const std::size_t> parts_of(std::size_t k) const {
    return std::span<const std::size_t>(members).subspan(start[k], start[k + 1] - start[k]);
  }
  std::size_t first(std::size_t k) const { return members[start[k]]; }
  std::size_t size(std::size_t k) const { return start[k + 1] - start[k]; }
};

// `hash(i)` must be equal for parts that `same(i, j)` finds alike; unequal hashes are never compared.
template <class Hash, class Same>
PartClasses part_classes(std::size_t n, Hash&& hash, Same&& same) {
  std::vector<std::size_t> hashes(n), order(n), leader(n);
  for (std::size_t i = 0; i < n; ++i) {
    hashes[i] = hash(i);
    order[i] = i;
  }
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return hashes[a] != hashes[b] ? hashes[a] < hashes[b] : a < b; });
  std::vector<std::size_t> leaders;  // of the run of one hash, ascending
  for (std::size_t at = 0; at < n;) {
    std::size_t end = at;
    while (end < n && hashes[order[end]] == hashes[order[at]]) ++end;
    leaders.clear();
    for (std::size_t k = at; k < end; ++k) {
      const std::size_t i = order[k];
      const auto found = std::ranges::find_if(leaders, [&](std::size_t l) { return same(l, i); });
      if (found != leaders.end()) {
        leader[i] = *found;
      } else {
        leader[i] = i;
        leaders.push_back(i);
      }
    }
    at = end;
  }
  PartClasses c;
  c.of.resize(n);
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < n; ++i) {
    if (leader[i] == i) {
      c.of[i] = sizes.size();
      sizes.push_back(0);
    } else {
      c.of[i] = c.of[leader[i]];
    }
    ++sizes[c.of[i]];
  }
  c.start.resize(sizes.size() + 1, 0);
  for (std::size_t k = 0; k < sizes.size(); ++k) c.start[k + 1] = c.start[k] + sizes[k];
  c.members.resize(n);
  std::vector<std::size_t> next(c.start.begin(), c.start.end() - 1);
  for (std::size_t i = 0; i < n; ++i) c.members[next[c.of[i]]++] = i;
  return c;
}

}  // namespace velk
