#pragma once
// What the window, the command line and the MCP server work on: an own project with its parts
// built once, or a read-only Bazis model. Both kinds hold their parts as part bodies and their
// hardware as counted rows, so whatever draws, lists or sends a job treats them alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bazis/bazis_model.h"
#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/production/hardware_list.h"
#include "core/production/job_parts.h"
#include "core/util/result.h"

namespace velk {

struct Job {
  std::optional<Project> project;  // none for a Bazis model, which makes the job read-only
  std::string name;
  JobParts parts;
  std::vector<std::string> skipped;  // Bazis model: panels whose contour could not be read
  std::vector<HardwareRow> hardware;
  std::vector<ModelGroup> groups;                        // Bazis model only
  std::vector<std::optional<std::size_t>> part_groups;  // Bazis model only: one per part
  std::uint64_t stray_holes = 0;                         // Bazis model only
  // A job that shares a project's built parts may leave its hardware to be counted when it is
  // read (`job_hardware`): the job of an edit then costs nothing until something reads it.
  bool hardware_pending = false;
  // Equal jobs hold the same parts and read as the same hardware, counted or still to be counted.
  friend bool operator==(const Job& a, const Job& b);
};

// The job of a project and the outcome of building it. A project that cannot be built gives no
// parts and no hardware (the builder's message is built again by whoever needs it); hardware that
// cannot be collected gives no hardware.
Job make_project_job(Project project, const Result<std::vector<BuiltPart>>& built);
// The same made over an existing job, which becomes that project's job: its parts' texts and
// lists are written over in place, so that an edit's new job allocates little.
void remake_project_job(Job& job, const Project& project, const Result<std::vector<BuiltPart>>& built);

// The job of a project whose parts `built` holds (null: the project does not build), sharing them;
// its hardware is counted when `job_hardware` reads it.
Job share_project_job(Project project, std::shared_ptr<const std::vector<BuiltPart>> built);
// The same made over an existing job; one that shares these parts of this project already keeps
// the hardware it counted.
void reshare_project_job(Job& job, const Project& project, std::shared_ptr<const std::vector<BuiltPart>> built);

// The job's hardware: as it holds it, or counted now where it was left to be counted when read.
std::vector<HardwareRow> job_hardware(const Job& job);

// Builds the project's parts once and makes its job. Never fails.
Job project_job(Project project);

// A file as a job: a project file (by its extension) or else a Bazis model. Fails with
// "{path}: {system message}" (also "not a regular file" and the 1 GiB cap), "{path}: not UTF-8",
// the project loader's own message, or "{path}: b3d: {message} (offset {n})".
Result<Job> open_job(const std::string& path);

// A Bazis model's bytes as a read-only job named `name`; fails with the container's error text,
// or "the model places {n} holes; a Bazis model may place at most {max}" (`max_bazis_model_holes`).
Result<Job> open_bazis_job(std::string name, std::string_view bytes);

// The job's parts with their world boxes: a project's built again, a Bazis model's as read.
Result<std::vector<BuiltPart>> job_parts(const Job& job);

// A new own project from the job's parts, groups and part groups, whatever the job's kind.
Project job_to_project(const Job& job);

}  // namespace velk
