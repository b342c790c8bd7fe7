#pragma once
// The hardware a cabinet carries by its settings (legs, hinges, lifts, runners, handles, hangers):
// never stored, derived afresh whenever a list of hardware is needed.
#include <span>
#include <vector>

#include "core/parts/units/hardware_item.h"
#include "core/model/project.h"

namespace velk {

// Hinges per door (or flap) of this height or width: 2 up to 900, 3 up to 1600, 4 up to 2000, 5 above.
int hinge_count(double span);

// Distances of the hinges from the door's start: min(span / 4, 100) in from either end, the rest
// evenly between.
std::vector<double> hinge_offsets(double span);

// A side hinge as it is handed to make_side_hinge.
struct SideHingePlace {
  double edge_x = 0;
  double d = 1;  // +1: the door extends to +X from its hinged edge
  double y = 0;
  double z = 0;
  double plate_x = 0;
  double front_z = 0;
  bool operator==(const SideHingePlace&) const = default;
};

// A top hinge of a flap as it is handed to make_top_hinge.
struct TopHingePlace {
  double x = 0;
  double y = 0;
  double z = 0;
  double top_y = 0;
  double front_z = 0;
  bool operator==(const TopHingePlace&) const = default;
};

// Where the side hinges of a cabinet's 1 or 2 doors go (none with a lift); t: carcass board
// thickness, td: door thickness.
std::vector<SideHingePlace> side_hinge_places(const Project& project, const Cabinet& cab, double t, double td);

// Where the top hinges of a cabinet's flap go (only with a lift and 1 or 2 doors).
std::vector<TopHingePlace> top_hinge_places(const Cabinet& cab, double t);

// Every piece of the cabinet's hardware, in world placement. Never fails: what cannot be built
// is left out. Like its parts, it is built for the cabinet's shape at the origin and then placed
// (`shape_hardware`, `place_cabinet_hardware`), where the parts are (`builds_at_origin`).
std::vector<HardwareItem> build_cabinet_hardware(const Project& project, const Cabinet& cab);

// The hardware of a shape (`shape_of`) at the origin, and the same placed for one cabinet of it:
// its id and its position.
std::vector<HardwareItem> shape_hardware(const Project& project, const Cabinet& shape);
void place_cabinet_hardware(std::span<HardwareItem> items, const Cabinet& cab);

// Turns every item's world frame about the vertical through the cabinet's position by its rotation.
std::vector<HardwareItem> rotate_cabinet_hardware(std::vector<HardwareItem> items, const Cabinet& cab);

}  // namespace velk
