#include "core/parts/expand/expand_parts.h"

#include "core/parts/joints/fastener_holes.h"
#include "core/parts/joints/positions.h"
#include "core/parts/joints/tree_parts.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/corner_unit.h"
#include "core/parts/units/countertop.h"

namespace velk {

namespace {

// Each top-level object is walked on its own, in the world frame, so that its parts carry its id.
Status expand_tree(const Project& project, std::vector<BuiltPart>& parts) {
  std::vector<Object> one(1);
  for (const Object& object : project.objects) {
    one[0] = object;
    VELK_TRY(build_tree_parts(project, object_id(object), one, Frame{}, parts));
  }
  return {};
}

}  // namespace

Result<std::vector<BuiltPart>> expand_parts(const Project& project) {
  std::vector<BuiltPart> parts;
  for (const Cabinet& cab : project.cabinets) VELK_TRY(expand_cabinet(project, cab, parts));
  for (const Corner& corner : project.corners) VELK_TRY(expand_corner_unit(project, corner, parts));
  VELK_TRY(expand_tree(project, parts));
  for (const Countertop& top : project.countertops) VELK_TRY(expand_countertop(project, top, parts));
  VELK_TRY(add_part_holes(project, parts));
  assign_positions(parts);
  return parts;
}

}  // namespace velk
