/*
 * Opens the model, takes or builds its project, runs the model check and prints each finding, then
 * the total. Nothing is printed until the check has succeeded, so a model that cannot be opened or
 * checked leaves the output empty.
 */
#include "velk/check_cli.h"

#include <fmt/format.h>

#include "core/check/finding_cap.h"
#include "core/check/model_check.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/job.h"

namespace velk {

Status run_check_cli(std::span<const std::string> args, std::ostream& out) {
  const Job job = VELK_TRY(open_job(args[0]));
  // A Bazis model is checked as the project made from its parts.
  const Project project = job.project ? *job.project : job_to_project(job);
  const std::vector<Issue> issues = VELK_TRY(check_model(project));
  for (const Issue& issue : issues) out << translate(issue.kind) << ": " << translate(issue.message) << '\n';
  out << translate(fmt::format(msg("problems: {}"), problem_count(issues))) << '\n';
  return {};
}

}  // namespace velk
