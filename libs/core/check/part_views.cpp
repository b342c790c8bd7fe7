/*
 * Hands built parts to the geometry code as mesh sources and picture boxes.
 */
#include "core/check/part_views.h"

#include "core/parts/panel_measures.h"

namespace velk {

void mesh_part(const BuiltPart& part, std::uint32_t index, MeshScene& scene) {
  // The frame is dereferenced below, so a part without one must leave first.
  if (!part.frame) return;
  const Pair span = thickness_span(part);
  mesh_part(MeshSource{*part.frame, part.segs, span[0], span[1]}, index, scene);
}

std::vector<PartBox> part_boxes(std::span<const BuiltPart> parts) {
  std::vector<PartBox> boxes;
  boxes.reserve(parts.size());
  for (const BuiltPart& p : parts) boxes.push_back({p.box_origin, p.box_size, p.kind});
  return boxes;
}

}  // namespace velk
