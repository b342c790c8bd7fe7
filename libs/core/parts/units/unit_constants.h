#pragma once
// Constants the unit builders share.
#include "core/model/basic.h"

namespace velk {

// The banded segments of a make_cabinet_panel rectangle: all round (doors, fronts), the front
// of a side standing on its edge, the front of a flat panel.
inline constexpr Count all_four_edges[] = {0, 1, 2, 3};
inline constexpr Count front_edge_of_side[] = {3};
inline constexpr Count front_edge_of_flat[] = {2};

// Units and their tops turn about the y axis of a frame.
inline constexpr int vertical_axis = 1;

}  // namespace velk
