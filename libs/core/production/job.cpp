#include "core/production/job.h"

#include <utility>

#include "core/parts/expand/expand_parts.h"

namespace velk {

Job make_project_job(Project project, const Result<std::vector<BuiltPart>>& built) {
  Job job;
  if (built) {
    job.parts.reserve(built->size());
    for (const BuiltPart& part : *built) job.parts.push_back(static_cast<const PartBody&>(part));
    if (auto rows = collect_hardware(project, *built)) job.hardware = std::move(*rows);
  }
  job.name = project.name;
  job.project = std::move(project);
  return job;
}

Job project_job(Project project) {
  const Result<std::vector<BuiltPart>> built = expand_parts(project);
  return make_project_job(std::move(project), built);
}

}  // namespace velk
