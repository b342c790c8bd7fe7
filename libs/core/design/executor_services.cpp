#include "core/design/executor_services.h"

#include <fmt/format.h>

namespace velk {

namespace {
bool has_anything_to_build(const Project& p) {
  return !p.cabinets.empty() || !p.corners.empty() || !p.countertops.empty() || !p.objects.empty();
}
}  // namespace

// A project with nothing to build has no parts; anything else waits for the parts builder, and
// is refused rather than stored unchecked.
Result<std::vector<BuiltPart>> build_project_parts(const Project& project) {
  if (has_anything_to_build(project)) return fail("the parts builder is not available yet");
  return std::vector<BuiltPart>{};
}

Result<json::Value> project_value(const Project&) { return fail("the command “project.get” is not available yet"); }

// The room findings are the part of the model check this build has.
Result<std::vector<Issue>> check_project(const Project& project) {
  auto parts = VELK_TRY(build_project_parts(project));
  return check_room(project, parts);
}

Result<QuoteSums> quote_sums(const Project&) { return fail("the command “order.sum” is not available yet"); }

Result<LaidDecor> lay_decor(Project&, const KitchenDecor&) { return fail("laying the kitchen decor is not available yet"); }

}  // namespace velk
