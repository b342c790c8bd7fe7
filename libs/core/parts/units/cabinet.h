#pragma once
// One cabinet expanded into its parts: carcass, then fronts and inner parts, then its turn.
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// Appends the cabinet's parts, marks its fixed front fillers and turns them by its rotation.
// Errors carry the cabinet's prefix; on error nothing is appended.
Status expand_cabinet(const Project& project, const Cabinet& cab, std::vector<BuiltPart>& parts);

// A cabinet is built where its position is zero and then moved to its place, so that its parts,
// holes included, are the same wherever it stands and a move need not build it again: true for a
// finite position within 1e9 mm of the origin (farther, a box is no longer exact to a micrometre,
// and the cabinet is built at its place).
bool builds_at_origin(const Cabinet& cab);

// The record at the origin: what a cabinet's parts in its own frame are built from.
Cabinet at_origin(const Cabinet& cab);

// Moves built parts by `d`, their frames and world boxes; false when a number of them is no
// longer finite.
bool move_parts(std::span<BuiltPart> parts, const Point& d);

// Turns placed parts about the vertical axis through `pivot` and recomputes their world boxes,
// keeping what they belong to.
Status turn_parts(std::span<BuiltPart> parts, double degrees, const Point& pivot);

}  // namespace velk
