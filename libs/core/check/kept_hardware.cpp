/*
 * Gathers the project's hardware as spans, first the tree's items and then one group per cabinet
 * in project order, building a list only for cabinets without a kept one. The flat list is those
 * spans copied end to end.
 */
#include "core/check/kept_hardware.h"

#include <cstddef>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"

namespace velk {

HardwareGroups hardware_groups(const Project& project) {
  HardwareGroups h;
  collect_furniture(project.objects, Frame{}, h.tree);
  const std::vector<const std::vector<HardwareItem>*> kept = kept_cabinet_hardware(project);
  std::size_t missing = 0;
  for (const auto* k : kept) missing += k == nullptr;
  h.made.reserve(missing);  // the groups look into these lists
  h.groups.reserve(project.cabinets.size() + 1);
  h.groups.emplace_back(h.tree);
  for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
    if (kept[i]) {
      h.groups.emplace_back(*kept[i]);
    } else {
      h.made.push_back(build_cabinet_hardware(project, project.cabinets[i]));
      h.groups.emplace_back(h.made.back());
    }
  }
  // Moving the result keeps its spans good, because a moved vector hands over its buffer. A copy's
  // spans would still look into the first one's lists.
  return h;
}

std::vector<HardwareItem> kept_hardware_items(const Project& project) {
  HardwareGroups h = hardware_groups(project);
  std::vector<HardwareItem> out;
  for (const std::span<const HardwareItem> group : h.groups) out.insert(out.end(), group.begin(), group.end());
  return out;
}

}  // namespace velk
