#pragma once
// Drilling the planned fasteners into the built parts.
#include <cstddef>
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/joint.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// One hole to add to a part, in the part's own axes.
struct PlacedHole {
  std::size_t part = 0;
  Point pos{0, 0, 0};
  Point dir{0, 0, 0};
  double diameter = 0;
  double depth = 0;
  bool operator==(const PlacedHole&) const = default;
};

// The holes of one fastener of `def` at distance `t` along the joint. A hole that leaves its part
// is an error; the extra rows of a hole in the face panel are left out where they would.
Result<std::vector<PlacedHole>> fastener_holes_at(const Def& def, std::span<const BuiltPart> parts, const Joint& joint,
                                                  double t);

// Drills the planned fasteners into the parts, in plan order (a hole met twice is drilled once,
// to the deeper depth).
Status drill_fasteners(std::span<const PlannedFastener> planned, std::vector<BuiltPart>& parts);

// Plans and drills every fastener into the parts (a hole met twice is drilled once, to the deeper
// depth), then drills the holes of the hardware.
Status add_part_holes(const Project& project, std::vector<BuiltPart>& parts);

}  // namespace velk
