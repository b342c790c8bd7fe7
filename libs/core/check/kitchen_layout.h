#pragma once
// Kitchen runs found from the built parts alone: every cabinet stands on a wall by the quarter
// turn of its rotation and on a line by where its back is. From them come the "Layout" notes and
// the run summary of the kitchen commands; the "Cutout" entries look at countertop cut-outs over
// the units below.
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/io/reply_records.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

struct CheckedParts;

// One cabinet's place along its wall, in model coordinates.
struct UnitSpan {
  std::vector<std::size_t> parts;  // ascending
  std::string name;
  double from = 0, to = 0;     // along the wall: X for the back and front walls, Z for the sides
  double bottom = 0, top = 0;  // lowest and highest Y of its parts
  bool blind = false;
  bool operator==(const UnitSpan&) const = default;
};

// The cabinets of one wall line; quarter 0 back, 1 left, 2 front, 3 right wall; line in 100 mm steps.
struct WallLine {
  int quarter = 0;
  long long line = 0;
  std::vector<UnitSpan> spans;  // by from, ascending (stable)
  bool operator==(const WallLine&) const = default;
};

// In the order of each line's first cabinet; cabinets without parts are passed over.
std::vector<WallLine> units_along_walls(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts);
std::vector<WallLine> units_along_walls(const SharedList<Cabinet>& cabinets, const CheckedParts& parts);
// A plain vector of cabinets (a test's) is given as a shared list.
template <class List>
  requires std::same_as<List, std::vector<Cabinet>>
std::vector<WallLine> units_along_walls(const List& cabinets, std::span<const BuiltPart> parts) {
  return units_along_walls(SharedList<Cabinet>(cabinets), parts);
}

// Gaps of more than 2 mm between neighbouring floor units and between neighbouring wall units,
// and wall units over floor units whose sides line up with no side below (within 5 mm).
std::vector<Issue> layout_notes(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts);
std::vector<Issue> layout_notes(const SharedList<Cabinet>& cabinets, const CheckedParts& parts);
template <class List>
  requires std::same_as<List, std::vector<Cabinet>>
std::vector<Issue> layout_notes(const List& cabinets, std::span<const BuiltPart> parts) {
  return layout_notes(SharedList<Cabinet>(cabinets), parts);
}

// `layout_notes` of the project's cabinets and built parts; the builder's message when it cannot be built.
Result<std::vector<Issue>> kitchen_layout_notes(const Project& project);

// The run summary, one wall per line, measured from the room corner `origin`, sorted back, left,
// right, front (stable); the builder's message when the project cannot be built.
Result<std::vector<PlanWall>> kitchen_wall_runs(const Project& project, const Point& origin);

// Countertop cut-outs whose plan box lies more than 1 mm (in X and in Z) over a body part of a
// cabinet whose top meets the countertop's bottom within 1 mm.
std::vector<Issue> check_cutouts(const Project& project, std::span<const BuiltPart> parts);
std::vector<Issue> check_cutouts(const Project& project, const CheckedParts& parts);

}  // namespace velk
