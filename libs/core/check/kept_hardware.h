#pragma once
// The project's hardware items for the checks, in the order of the hardware collection (the
// tree's, then each cabinet's): each cabinet's as this thread's last build kept it, made again
// only for a cabinet that build does not hold as it is now, so that a check does not make the
// hardware of every cabinet once more.
#include <span>
#include <vector>

#include "core/model/project.h"
#include "core/parts/joints/hardware_drill.h"

namespace velk {

struct HardwareGroups {
  std::vector<HardwareItem> tree;
  std::vector<std::vector<HardwareItem>> made;  // of the cabinets the last build does not hold
  std::vector<std::span<const HardwareItem>> groups;  // the tree's, then each cabinet's, in order
};

HardwareGroups hardware_groups(const Project& project);

// The same items in one list, as `hardware_items` makes them, for a view that draws them: a window
// that has just built a large project does not make every cabinet's hinges and handles once more.
std::vector<HardwareItem> kept_hardware_items(const Project& project);

}  // namespace velk
