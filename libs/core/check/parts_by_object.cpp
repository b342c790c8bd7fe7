#include "core/check/parts_by_object.h"

namespace velk {

PartsByObject::PartsByObject(std::span<const BuiltPart> parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto [it, fresh] = parts_.try_emplace(parts[i].object);
    if (fresh) order_.push_back(parts[i].object);
    it->second.push_back(i);
  }
}

std::span<const std::size_t> PartsByObject::of(Id object) const {
  const auto it = parts_.find(object);
  if (it == parts_.end()) return {};
  return it->second;
}

}  // namespace velk
