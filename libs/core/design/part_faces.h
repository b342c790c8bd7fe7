#pragma once
// The faces of a built part's box that the front commands measure openings by, and the edge
// numbers of a rectangle banded all round (the unit builders' own).
#include "core/parts/built_part.h"
#include "core/parts/units/unit_constants.h"

namespace velk {

inline double right_face(const BuiltPart& p) { return p.box_origin[0] + p.box_size[0]; }
inline double top_face(const BuiltPart& p) { return p.box_origin[1] + p.box_size[1]; }
inline double front_face(const BuiltPart& p) { return p.box_origin[2] + p.box_size[2]; }

}  // namespace velk
