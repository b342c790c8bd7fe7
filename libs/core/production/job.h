#pragma once
// What the window, the command line and the MCP server work on: an own project with its parts
// built once, or a read-only Bazis model. Both kinds hold their parts as part bodies and their
// hardware as counted rows, so whatever draws, lists or sends a job treats them alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/production/hardware_list.h"
#include "core/util/result.h"

namespace velk {

// A group of a Bazis model; a parent always comes before its children.
struct ModelGroup {
  std::optional<std::size_t> parent;
  std::string name;
  bool operator==(const ModelGroup&) const = default;
};

struct Job {
  std::optional<Project> project;  // none for a Bazis model, which makes the job read-only
  std::string name;
  std::vector<PartBody> parts;
  std::vector<std::string> skipped;  // Bazis model: panels whose contour could not be read
  std::vector<HardwareRow> hardware;
  std::vector<ModelGroup> groups;                        // Bazis model only
  std::vector<std::optional<std::size_t>> part_groups;  // Bazis model only: one per part
  std::uint64_t stray_holes = 0;                         // Bazis model only
  bool operator==(const Job&) const = default;
};

// The job of a project and the outcome of building it. A project that cannot be built gives no
// parts and no hardware (the builder's message is built again by whoever needs it); hardware that
// cannot be collected gives no hardware.
Job make_project_job(Project project, const Result<std::vector<BuiltPart>>& built);

// Builds the project's parts once and makes its job. Never fails.
Job project_job(Project project);

}  // namespace velk
