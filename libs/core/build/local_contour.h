#pragma once
// Contour bounds the builder sizes parts by, kept private to this folder until the shared
// geometry library provides them.
#include <array>
#include <optional>
#include <span>

#include "core/model/panel_geometry.h"

namespace velk::build_local {

// (min x, min y, max x, max y); none for an empty contour.
std::optional<std::array<double, 4>> contour_bounds(std::span<const Seg> segs);

}  // namespace velk::build_local
