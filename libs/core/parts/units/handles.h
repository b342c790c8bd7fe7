#pragma once
// Handles and knobs of a cabinet's doors and drawer fronts, laid out from its handle settings.
#include <string>
#include <vector>

#include "core/parts/units/hardware_item.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Where one handle goes on its front, in cabinet coordinates.
struct HandlePosition {
  double x = 0, y = 0;  // centre of the handle
  bool vertical = false;  // door handles run along Y; drawer and flap handles along X
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the front: left, bottom, right, top
  bool operator==(const HandlePosition&) const = default;
};

// What every handle of one cabinet shares.
struct HandleContext {
  Id cabinet = 0;
  std::string name;              // the item name
  Point position{0, 0, 0};       // the cabinet's position: the items' world origin
  double depth = 0;              // the carcass front plane
  double front_thickness = 0;    // door material thickness
  bool operator==(const HandleContext&) const = default;
};

// The handle or knob at one position; refused when an end is closer than 5 mm to an edge of its front.
Result<HardwareItem> make_handle_items(const HandlePosition& at, const Handle& handle, const HandleContext& context);

// Every handle of the cabinet (t: carcass thickness); none without handle settings. The first
// handle that does not fit, or a missing door material, refuses them all.
Result<std::vector<HardwareItem>> build_handles(const Project& project, const Cabinet& cab, double t);

}  // namespace velk
