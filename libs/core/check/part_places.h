#pragma once
// What the sub-checks read of every part, packed into a few dozen bytes: a built part holds its
// texts, contour and lists in some 500 bytes, so passes over a big project's parts that need only
// their boxes would otherwise stream all of that through the cache again and again. Made once
// per check.
#include <cstdint>
#include <span>
#include <vector>

#include "core/check/parts_by_object.h"
#include "core/geometry/frames.h"
#include "core/parts/built_part.h"

namespace velk {

struct PartPlace {
  Point origin{0, 0, 0};  // the world box: origin and size, as the part's own
  Point size{0, 0, 0};
  double thickness = 0;
  Id object = 0;
  std::uint32_t segs = 0;     // how many contour segments and grooves the part has
  std::uint32_t grooves = 0;
  Kind kind = Kind::Body;
  bool filler = false;

  Box box() const { return {origin, {origin[0] + size[0], origin[1] + size[1], origin[2] + size[2]}}; }
};

// The parts a check looks at, with their places and their units, each made once.
struct CheckedParts {
  explicit CheckedParts(std::span<const BuiltPart> parts);

  std::span<const BuiltPart> parts;
  std::vector<PartPlace> places;  // one per part
  PartsByObject units;
};

}  // namespace velk
