/*
 * Runs the separate checks over one set of built parts and joins their findings into a single
 * list, whose order is simply the order of the calls. The part places are worked out once and
 * shared by the checks that take them. The whole-project entry point uses the thread's kept parts
 * if there are any, and otherwise builds them first.
 */
#include "core/check/model_check.h"

#include <fmt/format.h>

#include "core/check/finding_cap.h"
#include "core/check/hardware_checks.h"
#include "core/check/kitchen_layout.h"
#include "core/check/opening_clash.h"
#include "core/check/overlap_check.h"
#include "core/check/part_places.h"
#include "core/check/oversize_check.h"
#include "core/check/room_check.h"
#include "core/parts/expand/expand_parts.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

void append(std::vector<Issue>& to, std::vector<Issue> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The checks of the parts alone, on the parts' places made once for the whole check.
std::vector<Issue> parts_issues(const Project& project, const CheckedParts& checked) {
  const std::span<const BuiltPart> parts = checked.parts;
  // Overlap findings are added as their check returns them. The kinds below are gathered in lists
  // of their own first, so that each cap counts one kind only.
  std::vector<Issue> issues = overlap_issues(checked);
  std::vector<Issue> fasteners;
  // The returned list lives until the loop ends, so the messages can be moved out of it.
  for (FastenerProblem& p : fastener_problems(project, parts))
    fasteners.push_back({std::string(msg("Fasteners")), std::move(p.message), {}});
  append(issues, capped_findings(std::move(fasteners), msg("Fasteners")));
  std::vector<Issue> hardware;
  for (const StrayRow& row : stray_hardware_holes(project, parts))
    hardware.push_back({std::string(msg("Hardware")), fmt::format(msg("“{}”: {} holes hit no panel"), row.name, row.count), {}});
  append(issues, capped_findings(std::move(hardware), msg("Hardware")));
  append(issues, capped_findings(oversize_issues(project, parts), msg("Oversize")));
  return issues;
}

}  // namespace

std::vector<Issue> check_parts(const Project& project, std::span<const BuiltPart> parts) {
  return parts_issues(project, CheckedParts(parts));
}

std::vector<Issue> check_built_model(const Project& project, const std::vector<BuiltPart>& parts) {
  const CheckedParts checked(parts);
  std::vector<Issue> issues = parts_issues(project, checked);
  // Openings, like overlaps, go in without a cap at this level.
  append(issues, check_openings(project, checked));
  append(issues, capped_findings(check_cutouts(project, checked), msg("Cutout")));
  append(issues, capped_findings(layout_notes(project.cabinets, checked), msg("Layout")));
  append(issues, capped_findings(check_room(project, parts), msg("Room")));
  return issues;
}

Result<std::vector<Issue>> check_model(const Project& project) {
  // The thread's kept parts, not a copy of them: no sub-check builds on this thread meanwhile.
  if (const std::vector<BuiltPart>* kept = VELK_TRY(kept_parts(project))) return check_built_model(project, *kept);
  // Reached when the lookup succeeds but holds no parts for this project. A failure in either call
  // returns at once, before any check runs.
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  return check_built_model(project, parts);
}

}  // namespace velk
