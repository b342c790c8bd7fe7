/*
 * Tries the project's flat lists first and searches the object tree only when they held nothing
 * with the id.
 */
#include "core/design/remove_by_id.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/model/queries.h"

namespace velk {

Status remove_by_id(Project& project, Id id) {
  const auto has_id = [id](const auto& r) { return r.id == id; };
  std::size_t removed = project.cabinets.erase_if(has_id);
  removed += project.corners.erase_if(has_id);
  removed += project.countertops.erase_if(has_id);
  removed += project.moldings.erase_if(has_id);
  // Not counted in `removed`, so an id found nowhere else still gives the error.
  std::erase(project.kitchen_built, id);
  if (removed == 0 && !take_object(project.objects, id)) return fail(fmt::format(msg("no object {}"), id));
  return {};
}

}  // namespace velk
