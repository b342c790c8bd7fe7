/*
 * Lists the furniture of the object tree first, then each cabinet's items in project order, copied
 * from the store's last build or made afresh where it has none.
 */
#include "core/parts/expand/kept_hardware_items.h"

#include <iterator>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/hardware_drill.h"

namespace velk {

std::vector<HardwareItem> kept_hardware_items(const Project& project) {
  std::vector<HardwareItem> out;
  collect_furniture(project.objects, Frame{}, out);
  // One entry per cabinet, by index. The lists belong to the store, so they are copied out before
  // another build can replace them.
  const std::vector<const std::vector<HardwareItem>*> kept = kept_cabinet_hardware(project);
  for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
    if (kept[i]) {
      out.insert(out.end(), kept[i]->begin(), kept[i]->end());
      continue;
    }
    std::vector<HardwareItem> made = build_cabinet_hardware(project, project.cabinets[i]);
    out.insert(out.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  }
  return out;
}

}  // namespace velk
