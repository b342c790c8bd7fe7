#pragma once
// The outline of a panel as Bazis models store it: a little-endian blob of segment records.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk {

// The blob's segments in record order, or none when the blob is not a whole, consistent contour:
// too short, a record type outside the table, a record running past the end, or bytes left over
// that are neither none nor a trailer of 4 bytes per segment. Every count read from the blob is
// held against the bytes that remain, so a hostile blob never makes the decoder reserve much.
std::optional<std::vector<Seg>> decode_contour_blob(std::span<const std::uint8_t> blob);

}  // namespace velk
