#pragma once
// The project's hardware items as `hardware_items` makes them, each cabinet's taken from the last
// build of the parts store in use where that build kept them, so that a window that has just built
// a large project does not make every cabinet's hinges and handles once more to draw them.
#include <vector>

#include "core/model/project.h"
#include "core/parts/units/hardware_item.h"

namespace velk {

std::vector<HardwareItem> kept_hardware_items(const Project& project);

}  // namespace velk
