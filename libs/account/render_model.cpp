/*
 * Picks the form of the model in a fixed order: the job's own project, then a project converted
 * from the job, and last the file's bytes, read afresh.
 */
#include "account/render_model.h"

#include <fmt/format.h>

#include "core/io/project_files/project_path.h"
#include "core/util/read_file.h"

namespace velk {

Result<Model> build_render_model(const Job& job, const std::optional<std::filesystem::path>& path) {
  if (job.project) return Model(*job.project);
  if (!path || is_project_path(*path)) return Model(job_to_project(job));
  auto bytes = read_file(path->string());
  if (!bytes) return fail(fmt::format("{}: {}", path->string(), bytes.error()));
  return Model(B3dModel{job.name, std::move(*bytes)});
}

}  // namespace velk
