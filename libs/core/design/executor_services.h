#pragma once
// What the executor needs from its neighbours: the parts builder, the project's JSON value, the
// model check, the quote's sums and the laying of the kitchen decor. Each is one call here, so the
// executor does not change when a neighbour is wired in.
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/check/room_check.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Builds the project's parts; the builder's message when it cannot be built.
Result<std::vector<BuiltPart>> build_project_parts(const Project& project);

// Builds the project's parts only to know that it builds; the builder's message when it cannot.
Status check_project_builds(const Project& project);

// The project as a JSON value, with the keys and skipping rules of the project file.
Result<json::Value> project_value(const Project& project);

// The model check's findings, in its order.
Result<std::vector<Issue>> check_project(const Project& project);

// The quote's three amounts summed over its lines: materials, hardware, work.
struct QuoteSums {
  double materials = 0;
  double hardware = 0;
  double work = 0;
  bool operator==(const QuoteSums&) const = default;
};
Result<QuoteSums> quote_sums(const Project& project);

// What one laying of the kitchen decor made: plinth strips, moldings, visor boards.
struct LaidDecor {
  std::vector<Id> plinths;
  std::vector<Id> moldings;
  std::vector<Id> visors;
  bool operator==(const LaidDecor&) const = default;
};
Result<LaidDecor> lay_decor(Project& project, const KitchenDecor& decor);

}  // namespace velk
