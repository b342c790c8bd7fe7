#include "view/view_mesh.h"

#include "core/parts/panel_measures.h"

namespace velk {

ViewMesh build_view_mesh(std::span<const BuiltPart> parts, const std::vector<bool>& hidden, bool fronts_shown) {
  ViewMesh mesh;
  mesh.kinds.reserve(parts.size());
  for (const BuiltPart& part : parts) mesh.kinds.push_back(static_cast<std::uint8_t>(part.kind));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BuiltPart& part = parts[i];
    if (!part.frame) continue;
    if (i < hidden.size() && hidden[i]) continue;
    if (!fronts_shown && (part.kind == Kind::Door || part.kind == Kind::Drawer)) continue;
    const Pair span = thickness_span(part);
    mesh_part({*part.frame, part.segs, span[0], span[1]}, static_cast<std::uint32_t>(i), mesh.geometry);
  }
  for (const MeshFailure& failure : mesh.geometry.failures)
    mesh.failure_texts.push_back({parts[failure.part].name, failure.message});
  return mesh;
}

}  // namespace velk
