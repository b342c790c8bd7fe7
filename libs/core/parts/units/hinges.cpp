/*
 * Builds the record of an overlay hinge for a door's side edge or a flap's top edge. Both builders
 * start from hinge_at, which sets name, kind and origin, and then fill in the box, one cup hole
 * and two plate screw holes. Positions come in as cabinet coordinates, but box and holes are
 * stored relative to the hinge's origin.
 */
#include "core/parts/units/hinges.h"

#include <algorithm>

#include "core/i18n/message.h"
#include "core/i18n/bazis_terms.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {

// Cup of 35 mm into the door's back face; plate screws of 2 mm into the carcass.
constexpr double cup_diameter = 35, cup_depth = 11.5;
constexpr double screw_diameter = 2, screw_depth = 12;
constexpr double plate_behind_front = 37;

Furniture hinge_at(const Point& origin) {
  Furniture f;
  f.name = translate(msg("Overlay hinge with soft close"));
  f.kind = lookup_bazis_term("library.hinge");
  f.frame.origin = origin;
  return f;
}

}  // namespace

Furniture make_side_hinge(double edge_x, double direction, double y, double z, double plate_x, double front_z) {
  const double d = direction;
  Furniture f = hinge_at({edge_x, y, z});
  // min and max keep lo below hi for either direction: with -1 the box runs from -50 to 0, with +1
  // from 0 to 50.
  f.lo = {std::min(50 * d, 0.0), -30, -40};
  f.hi = {std::max(50 * d, 0.0), 30, 0};
  // Subtracting the origin turns the plate's place into the hinge's own axes: 584 - 598 = -14.
  const double px = plate_x - edge_x, pz = front_z - plate_behind_front - z;
  f.holes = {
      Hole{{22 * d, 0, 0}, {0, 0, 1}, cup_diameter, cup_depth},
      Hole{{px, 16, pz}, {-d, 0, 0}, screw_diameter, screw_depth},
      Hole{{px, -16, pz}, {-d, 0, 0}, screw_diameter, screw_depth},
  };
  return f;
}

Furniture make_top_hinge(double x, double y, double z, double top_y, double front_z) {
  Furniture f = hinge_at({x, y, z});
  f.lo = {-30, -50, -40};
  f.hi = {30, 0, 0};
  const double py = top_y - y, pz = front_z - plate_behind_front - z;
  f.holes = {
      Hole{{0, -22, 0}, {0, 0, 1}, cup_diameter, cup_depth},
      Hole{{-16, py, pz}, {0, 1, 0}, screw_diameter, screw_depth},
      Hole{{16, py, pz}, {0, 1, 0}, screw_diameter, screw_depth},
  };
  return f;
}

}  // namespace velk
