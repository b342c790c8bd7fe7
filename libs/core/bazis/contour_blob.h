#pragma once
// The outline records of a Bazis "Contour" or "Trajectory" blob as contour segments.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

// The segments in record order, or none when the blob is no valid contour: shorter than 4 bytes,
// a record of an unknown kind or cut short, fewer records than its count, or a tail that is
// neither empty nor 4 bytes per segment.
std::optional<std::vector<Seg>> decode_contour_blob(std::span<const std::uint8_t> bytes);

}  // namespace velk
