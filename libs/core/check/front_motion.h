#pragma once
// How each door and drawer front opens: a door turns about its hinged edge, a lift-up flap about
// its top edge, a drawer slides out and takes the parts of its box along.
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

struct CheckedParts;

// Rotation about the vertical line through (pivot_x, pivot_z) by sign × 95° × t.
struct Turn {
  double pivot_x = 0, pivot_z = 0;
  double sign = 1;
  bool operator==(const Turn&) const = default;
};
// Translation by t × offset.
struct Slide {
  Point offset{};
  bool operator==(const Slide&) const = default;
};
// Rotation about the line along X through (pivot_y, pivot_z) by 95° × t, up and out towards +Z.
struct Flap {
  double pivot_y = 0, pivot_z = 0;
  bool operator==(const Flap&) const = default;
};
using FrontMotion = std::variant<Turn, Slide, Flap>;

// One optional motion per part, in part order. The hinge points are the world placement origins
// of the hinge hardware; where they do not decide a door's side, its neighbours of the same unit do.
std::vector<std::optional<FrontMotion>> front_motions(std::span<const BuiltPart> parts,
                                                      std::span<const Point> hinge_points);
std::vector<std::optional<FrontMotion>> front_motions(const CheckedParts& parts, std::span<const Point> hinge_points);

}  // namespace velk
