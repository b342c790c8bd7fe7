/*
 * Groups part indices by object with a counting sort. One pass numbers the objects and counts
 * their parts, and a second drops each index into its object's range.
 */
#include "core/check/parts_by_object.h"

#include "core/check/part_places.h"

namespace velk {

template <class ObjectOf>
void PartsByObject::sort_out(std::size_t n, ObjectOf&& object_of) {
  std::vector<std::size_t> slot_of(n);
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < n; ++i) {
    const Id id = object_of(i);
    // A new object gets the current length of `order_` as its slot, so the id must be appended
    // right after.
    auto [it, fresh] = slot_.try_emplace(id, order_.size());
    if (fresh) {
      order_.push_back(id);
      sizes.push_back(0);
    }
    slot_of[i] = it->second;
    ++sizes[it->second];
  }
  start_.assign(sizes.size() + 1, 0);
  // Running sums: sizes 2 and 1 give starts 0, 2 and 3.
  for (std::size_t k = 0; k < sizes.size(); ++k) start_[k + 1] = start_[k] + sizes[k];
  members_.resize(n);
  std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
  // Walking the parts in order keeps each range ascending.
  for (std::size_t i = 0; i < n; ++i) members_[next[slot_of[i]]++] = i;
}

PartsByObject::PartsByObject(std::span<const BuiltPart> parts) {
  sort_out(parts.size(), [&](std::size_t i) { return parts[i].object; });
}

PartsByObject::PartsByObject(std::span<const PartPlace> places) {
  sort_out(places.size(), [&](std::size_t i) { return places[i].object; });
}

std::span<const std::size_t> PartsByObject::of(Id object) const {
  const auto it = slot_.find(object);
  if (it == slot_.end()) return {};
  return std::span<const std::size_t>(members_).subspan(start_[it->second], start_[it->second + 1] - start_[it->second]);
}

}  // namespace velk
