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

// A cabinet is built at the origin and then moved to its place, so that its parts, holes
// included, are the same wherever it stands and cabinets of one shape build once: true for a
// finite position within 1e9 mm of the origin (farther, a box is no longer exact to a
// micrometre, and the cabinet is built at its place).
bool builds_at_origin(const Cabinet& cab);

// The record that a cabinet's parts at the origin are built from: its shape, without its place,
// id and name (which only its errors and its parts' owner read).
Cabinet shape_of(const Cabinet& cab);

// Gives parts built at the origin their owner and moves them to `at`, their frames and world
// boxes; false when a number of them is no longer finite.
bool place_parts(std::span<BuiltPart> parts, Id owner, const Point& at);

// Turns placed parts about the vertical axis through `pivot` and recomputes their world boxes,
// keeping what they belong to.
Status turn_parts(std::span<BuiltPart> parts, double degrees, const Point& pivot);

}  // namespace velk
