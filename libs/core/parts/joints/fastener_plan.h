#pragma once
// Where fasteners go: the spacing rule along a joint, and the plan of every fastener of a project.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/joint.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// One definition applied to one joint.
struct PlannedFastener {
  Def def;
  Joint joint;  // side already reversed for an instance marked outside
  std::vector<double> positions;  // along the joint's z from its origin
  bool operator==(const PlannedFastener&) const = default;
};

// Definitions and instances come from project files, so their counts are bounded before any
// planning: no file can ask for more fasteners per joint (an instance's own positions included),
// more rows of holes, more holes in one fastener or more holes drilled along one joint than this.
inline constexpr std::uint32_t max_fasteners_per_joint = 1000;
inline constexpr std::uint32_t max_hole_rows = 100;
inline constexpr std::size_t max_holes_per_fastener = 100;
inline constexpr std::uint64_t max_holes_per_joint = 100000;

// Refuses a definition that cannot be planned: counts beyond the bounds above, a `max` below its
// `min`, or a number that is not finite.
Status check_fastener_def(const Def& def);

// The most holes one fastener of a checked definition drills: each of its holes, with the extra
// rows of a hole in the face panel when the definition has a grid.
std::uint64_t holes_per_fastener(const Def& def);

// The distances along a joint of length `length` at which the definition's fasteners go. Counts
// are held within the bounds above even for a definition that was not checked.
std::vector<double> fastener_positions(const Def& def, double length);

// The parts of unit `unit` that its joints are made among: its body parts other than drawer boxes.
std::vector<std::size_t> carcass_part_indices(std::span<const BuiltPart> parts, Id unit);

// The fasteners of every unit that names a definition (with shelf supports under its shelves),
// then those of the project's fastener instances.
Result<std::vector<PlannedFastener>> plan_fastener_holes(const Project& project, std::span<const BuiltPart> parts);

// A unit to plan (a cabinet or a corner unit) with where its parts lie in the list: none of its
// parts lies outside [first, last).
struct UnitInList {
  const Cabinet* cabinet = nullptr;
  const Corner* corner = nullptr;
  std::size_t first = 0, last = 0;
};

// The first half of that for the units given, in their order (the project's order of cabinets,
// then of corner units, gives the same plan): each unit's joints are found among its own parts
// only, so planning a few units costs what their parts do. `starts`, when given, gets where each
// unit's fasteners begin in the plan.
Result<std::vector<PlannedFastener>> plan_unit_fasteners(const Project& project, std::span<const BuiltPart> parts,
                                                         std::span<const UnitInList> units,
                                                         std::vector<std::size_t>* starts = nullptr);
// The hardware of planned fasteners counted by name: a definition's items by their count per
// fastener, or the definition itself where it lists none; in the plan's order, a name again for
// each fastener that brings it.
struct FastenerCount {
  std::string name;
  std::uint64_t count = 0;
  bool operator==(const FastenerCount&) const = default;
};
std::vector<FastenerCount> fastener_counts(std::span<const PlannedFastener> plan);

// The second half: the fasteners of the project's fastener instances.
Result<std::vector<PlannedFastener>> plan_instance_fasteners(const Project& project, std::span<const BuiltPart> parts);

}  // namespace velk
