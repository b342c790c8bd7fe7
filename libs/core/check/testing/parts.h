#pragma once
// Test helpers: built parts made straight from their world boxes.
#include <string>
#include <vector>

#include "core/parts/built_part.h"

namespace velk::test {

inline std::vector<Seg> rect_contour(double w, double h) {
  return {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
}

// A board lying in its box with identity axes: contour size.x by size.y, thickness size.z.
inline BuiltPart board(std::string name, Point origin, Point size, Kind kind = Kind::Body, Id object = 1) {
  BuiltPart p;
  p.name = std::move(name);
  p.frame = Frame{origin, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  p.segs = rect_contour(size[0], size[1]);
  p.size = {size[0], size[1]};
  p.thickness = size[2];
  p.box_origin = origin;
  p.box_size = size;
  p.kind = kind;
  p.object = object;
  return p;
}

// A front standing across X (its thickness along X), for the fronts of a unit turned a quarter.
inline BuiltPart side_front(std::string name, Point origin, Point size, Kind kind, Id object = 1) {
  BuiltPart p = board(std::move(name), origin, size, kind, object);
  p.thickness = size[0];
  return p;
}

}  // namespace velk::test
