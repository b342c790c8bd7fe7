#pragma once
// The overlay hinge with its cup and mounting-plate holes, on a door's side edge or a flap's top edge.
#include "core/model/object_tree.h"

namespace velk {

// A hinge on the side edge of a door whose back face is at z. direction is +1 when the door
// extends to +X from its hinged edge and -1 when it extends to -X; the plate goes on the
// carcass side at plate_x, 37 mm behind the carcass front front_z.
Furniture make_side_hinge(double edge_x, double direction, double y, double z, double plate_x, double front_z);

// A hinge on the top edge (y) of a flap; the plate goes under the top panel at top_y.
Furniture make_top_hinge(double x, double y, double z, double top_y, double front_z);

}  // namespace velk
