#include "core/production/job.h"

#include <cstdint>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "core/bazis/b3d_file.h"
#include "core/bazis/bazis_model.h"
#include "core/util/read_file.h"
#include "core/bazis/project_from_model.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/panel_measures.h"
#include "core/io/project_files/project_file.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// A project job's parts and hardware, written over what the job holds.
void set_built_parts(Job& job, const Project& project, const Result<std::vector<BuiltPart>>& built) {
  job.hardware.clear();
  job.hardware_pending = false;
  if (!built) {
    job.parts.clear();
    return;
  }
  job.parts = std::vector<PartBody>(built->begin(), built->end());
  if (auto rows = collect_hardware(project, *built)) job.hardware = std::move(*rows);
}

// What a project's job holds besides its parts and hardware.
void set_project(Job& job, const Project& project) {
  job.skipped.clear();
  job.groups.clear();
  job.part_groups.clear();
  job.stray_holes = 0;
  job.name = project.name;
  if (job.project) *job.project = project;
  else job.project = project;
}

}  // namespace

Job make_project_job(Project project, const Result<std::vector<BuiltPart>>& built) {
  Job job;
  set_built_parts(job, project, built);
  job.name = project.name;
  job.project = std::move(project);
  return job;
}

void remake_project_job(Job& job, const Project& project, const Result<std::vector<BuiltPart>>& built) {
  set_built_parts(job, project, built);
  set_project(job, project);
}

void reshare_project_job(Job& job, const Project& project, std::shared_ptr<const std::vector<BuiltPart>> built) {
  // The same parts of the same project hold the same hardware: what was counted stays, so that a
  // file's job, counted as it was read, is not counted again from nothing by whoever reads it.
  if (built && job.parts.shared_built() == built && !job.hardware_pending && job.project && *job.project == project)
    return;
  job.hardware.clear();
  job.hardware_pending = built != nullptr;
  job.parts = JobParts(std::move(built));
  set_project(job, project);
}

Job share_project_job(Project project, std::shared_ptr<const std::vector<BuiltPart>> built) {
  Job job;
  job.hardware_pending = built != nullptr;
  job.parts = JobParts(std::move(built));
  job.name = project.name;
  job.project = std::move(project);
  return job;
}

bool operator==(const Job& a, const Job& b) {
  if (!(a.project == b.project && a.name == b.name && a.parts == b.parts && a.skipped == b.skipped &&
        a.groups == b.groups && a.part_groups == b.part_groups && a.stray_holes == b.stray_holes))
    return false;
  if (!a.hardware_pending && !b.hardware_pending) return a.hardware == b.hardware;
  return job_hardware(a) == job_hardware(b);
}

std::vector<HardwareRow> job_hardware(const Job& job) {
  if (!job.hardware_pending) return job.hardware;
  if (!job.project || job.parts.built() == nullptr) return {};
  return collect_hardware(*job.project, *job.parts.built()).value_or(std::vector<HardwareRow>{});
}

Job project_job(Project project) {
  Result<std::vector<BuiltPart>> built = expand_parts(project);
  if (!built) return make_project_job(std::move(project), built);
  // The bodies are the built parts themselves, shared: one copy of the list, not two.
  std::vector<HardwareRow> hardware = collect_hardware(project, *built).value_or(std::vector<HardwareRow>{});
  Job job = share_project_job(std::move(project), std::make_shared<const std::vector<BuiltPart>>(std::move(*built)));
  job.hardware = std::move(hardware);
  job.hardware_pending = false;
  return job;
}

Result<Job> open_bazis_job(std::string name, std::string_view bytes) {
  auto file = read_b3d(bytes);
  if (!file) return fail(b3d_error_text(file.error()));
  // Counted before any hole is placed: a few kilobytes can place one entry's holes millions of
  // times, a gigabyte of memory and seconds of drilling for nothing a project could hold.
  if (const std::uint64_t holes = count_placed_hardware(*file).holes; holes > max_bazis_model_holes)
    return fail(translate(fmt::format(msg("the model places {} holes; a Bazis model may place at most {}"), holes,
                                      max_bazis_model_holes)));
  BazisModel model = read_bazis_model(*file);
  Job job;
  job.name = std::move(name);
  job.parts = std::move(model.parts);
  job.skipped = std::move(model.skipped);
  job.groups = std::move(model.groups);
  job.part_groups = std::move(model.part_groups);
  job.stray_holes = model.stray_holes;
  for (NameCount& row : model_group_names(*file)) job.hardware.push_back({std::move(row.name), row.count});
  return job;
}

Result<Job> open_job(const std::string& path) {
  auto bytes = read_file(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  std::string stem = to_valid_utf8(std::filesystem::path(path).stem().string());
  if (is_project_path(path)) {
    if (!is_valid_utf8(*bytes)) return fail(fmt::format(msg("{}: not UTF-8"), path));
    // A design that does not build still opens: its job has no parts, and job users ask again.
    return project_job(VELK_TRY(read_project_text(*bytes)));
  }
  auto job = open_bazis_job(std::move(stem), *bytes);
  if (!job) return fail(fmt::format("{}: {}", path, job.error()));
  return job;
}

Project job_to_project(const Job& job) {
  return project_from_model(job.name, job.parts.bodies(), job.groups, job.part_groups);
}

Result<std::vector<BuiltPart>> job_parts(const Job& job) {
  if (job.project && job.parts.built() != nullptr) return *job.parts.built();
  if (job.project) return expand_parts(*job.project);
  std::vector<BuiltPart> parts;
  for (const PartBody& body : job.parts) {
    BuiltPart p;
    static_cast<PartBody&>(p) = body;
    if (std::optional<Box> box = part_world_box(body)) {
      p.box_origin = box->lo;
      p.box_size = {box->hi[0] - box->lo[0], box->hi[1] - box->lo[1], box->hi[2] - box->lo[2]};
    }
    parts.push_back(std::move(p));
  }
  return parts;
}

}  // namespace velk
