#include "app/hardware_rows.h"

#include <fmt/format.h>

#include <cmath>

#include "core/bazis/model_item.h"
#include "core/i18n/bazis_terms.h"

namespace velk {

HardwareMesh HardwareMeshes::furniture(const std::string& path) {
  if (auto found = files_.find(path); found != files_.end()) return found->second;
  Result<ModelItem> item = load_model_item(path);
  HardwareMesh mesh;
  if (item) {
    mesh = std::make_shared<const std::vector<MeshTriangle>>(std::move(item->triangles));
  } else {
    if (log_) log_(fmt::format("[hardware] {}", item.error()));
    mesh = std::make_shared<const std::vector<MeshTriangle>>();
  }
  return files_.emplace(path, std::move(mesh)).first->second;
}

HardwareMesh HardwareMeshes::leg(double height) {
  // A height that is not a number would break the cache's order; such a leg has no shape.
  if (!std::isfinite(height)) return std::make_shared<const std::vector<MeshTriangle>>();
  if (auto found = legs_.find(height); found != legs_.end()) return found->second;
  return legs_.emplace(height, std::make_shared<const std::vector<MeshTriangle>>(leg_mesh(height))).first->second;
}

std::vector<HardwareDrawRow> hardware_draw_rows(std::span<const PlacedHardware> models, std::optional<Id> focused,
                                                HardwareMeshes& meshes) {
  const std::string leg_kind = lookup_bazis_term("library.leg");
  std::vector<HardwareDrawRow> rows;
  rows.reserve(models.size());
  for (const PlacedHardware& placed : models) {
    const Furniture& m = placed.model;
    HardwareMesh mesh;
    if (!m.source.empty()) {
      mesh = meshes.furniture(m.source);
    } else if (!leg_kind.empty() && m.kind == leg_kind) {
      mesh = meshes.leg(m.hi[1]);
    }
    rows.push_back({std::move(mesh), placed.world, m.lo, m.hi, m.id, focused && *focused == m.id});
  }
  return rows;
}

}  // namespace velk
