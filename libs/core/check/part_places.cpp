/*
 * Copies the few fields that the sub-checks read into one compact record per part.
 */
#include "core/check/part_places.h"

namespace velk {

namespace {

std::vector<PartPlace> places_of(std::span<const BuiltPart> parts) {
  std::vector<PartPlace> out;
  out.reserve(parts.size());
  for (const BuiltPart& p : parts)
    out.push_back({p.box_origin, p.box_size, p.thickness, p.object, static_cast<std::uint32_t>(p.segs.size()),
                   static_cast<std::uint32_t>(p.grooves.size()), p.kind, p.filler});
  return out;
}

}  // namespace

// The units are built from the places, so `places` must stay declared before `units`.
CheckedParts::CheckedParts(std::span<const BuiltPart> parts) : parts(parts), places(places_of(parts)), units(places) {}

}  // namespace velk
