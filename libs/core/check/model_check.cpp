#include "core/check/model_check.h"

#include <fmt/format.h>

#include "core/check/hardware_checks.h"
#include "core/check/kitchen_layout.h"
#include "core/check/opening_clash.h"
#include "core/check/overlap_check.h"
#include "core/check/oversize_check.h"
#include "core/check/room_check.h"
#include "core/parts/expand/expand_parts.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

void append(std::vector<Issue>& to, std::vector<Issue> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<Issue> check_parts(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<Issue> issues = overlap_issues(parts);
  for (FastenerProblem& p : fastener_problems(project, parts)) issues.push_back({std::string(msg("Fasteners")), std::move(p.message), {}});
  for (const StrayRow& row : stray_hardware_holes(project, parts))
    issues.push_back({std::string(msg("Hardware")), fmt::format(msg("“{}”: {} holes hit no panel"), row.name, row.count), {}});
  append(issues, oversize_issues(project, parts));
  return issues;
}

Result<std::vector<Issue>> check_model(const Project& project) {
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  std::vector<Issue> issues = check_parts(project, parts);
  append(issues, check_openings(project, parts));
  append(issues, check_cutouts(project, parts));
  append(issues, layout_notes(project.cabinets, parts));
  append(issues, check_room(project, parts));
  return issues;
}

}  // namespace velk
