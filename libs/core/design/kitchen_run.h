#pragma once
// kitchen.run: a whole kitchen in one command. The units of the back wall and of the side walls
// are laid side by side, countertops cover the stretches of base units, the decor record is filled
// and laid, and the wall runs are measured (and, for kitchen.run, checked against the walls).
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/design/kitchen_units.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// A countertop cut-out gathered from a unit; its depth position stays open until the piece is made.
struct StretchCutout {
  Cutout cut;  // center x is measured from the stretch's start
  std::optional<double> z;
  bool operator==(const StretchCutout&) const = default;
};

// Base units that carry one countertop piece.
struct CountertopStretch {
  double start = 0;  // along the wall
  double end = 0;
  double top = 0;  // the highest unit top
  std::vector<StretchCutout> cutouts;
  bool operator==(const CountertopStretch&) const = default;
};

struct BaseRun {
  std::vector<Id> ids;
  std::vector<CountertopStretch> stretches;  // empty for a run of wall units
  double end = 0;
};

// What every run of one command shares.
struct RunContext {
  json::Object common;  // the unit fields every unit gets
  Point origin{};
  bool has_right = false;
  double board_length = std::numeric_limits<double>::infinity();
  double wall_bottom = 1400;
  Id next = 1;  // the number the next unit takes
};

Result<BaseRun> lay_base_run(RunContext& context, Project& project, const json::Array& entries, double from,
                             const Wall& wall, double right_x);
// Wall units hang at origin y + wall_bottom and gather no stretches.
Result<BaseRun> lay_wall_run(RunContext& context, Project& project, const json::Array& entries, double from,
                             const Wall& wall, double right_x);

// The main run's unit in a side wall's corner: the last for the right wall, else the first; none
// for an empty run or a gap there.
std::optional<Id> run_end_unit(const json::Array& entries, const std::vector<Id>& ids, bool right_end);

// Where a side run begins without a start of its own: in front of the corner unit, doors included.
Result<double> side_run_start(const Point& origin, bool room_used, const Project& project, std::optional<Id> end_unit,
                              const Wall& wall, double right_x);

// The whole command; `check_lengths` refuses runs longer than their walls.
Result<json::Value> run_kitchen(Project& project, const json::Value& params, bool check_lengths);

Result<json::Value> kitchen_run_command(Project& project, std::string_view name, const json::Value& params);

// The entries of kitchen.run's parameters that are not the run's own keys: the settings every
// unit of the run shares.
json::Value extra_unit_params(const json::Value& params);

}  // namespace velk
