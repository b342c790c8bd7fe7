#pragma once
// The company catalogue file: the materials, edge bandings and prices a company works with.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/materials.h"
#include "core/model/pricing.h"

namespace velk {

inline constexpr std::string_view catalog_format = "velk-catalog/1";

struct Catalog {
  std::string format{catalog_format};  // as read: the loader checks it
  std::vector<Material> materials;
  std::vector<EdgeMaterial> edges;
  Pricing pricing;
  bool operator==(const Catalog&) const = default;
};

}  // namespace velk
