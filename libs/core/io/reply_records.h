#pragma once
// Records that only appear in the replies of design commands: the model check's entries and the
// kitchen plan's walls and units.
#include <cstddef>
#include <string>
#include <vector>

namespace velk {

// One entry of the model check: what kind of finding, the English message, the indices of the
// parts concerned in the order of the parts list. The entry that closes a kind's list cut short
// holds the number of entries it stands for (written into its message, not into the reply).
struct Issue {
  std::string kind;
  std::string message;
  std::vector<std::size_t> parts;
  std::size_t left_out = 0;
  bool operator==(const Issue&) const = default;
};

// One unit along a wall of the kitchen plan; lengths to the nearest tenth of a millimetre.
struct PlanUnit {
  std::string name;
  std::string level;  // "base", "tall" or "wall"
  double from = 0;    // along its wall, from the room corner
  double to = 0;
  double width = 0;
  bool operator==(const PlanUnit&) const = default;
};

struct PlanWall {
  std::string wall;  // "back", "left" or "right"
  std::vector<PlanUnit> units;
  double base_end = 0;  // where the run of base units ends along the wall
  double wall_end = 0;  // where the run of wall units ends
  bool operator==(const PlanWall&) const = default;
};

}  // namespace velk
