#include "core/parts/orient.h"

#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// One way of lying in a box: which of length, width, thickness each box extent must equal,
// the shift of the origin by the thickness, and the frame's axes.
struct Orientation {
  int extent_is[3];  // 0 = length, 1 = width, 2 = thickness
  Point shift_by_thickness;
  Point x, y, z;
};

constexpr Orientation orientations[] = {
    {{0, 1, 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // upright, like a back or a door
    {{0, 2, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // flat, thickness down from the top
    {{2, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // on edge, thickness left from the right
};

bool same(double a, double b) { return std::abs(a - b) < 1e-9; }  // NaN never matches

}  // namespace

Result<Frame> orient_part_in_box(const PartBody& part, const Point& origin, const Point& extents) {
  const double measures[3] = {part.size[0], part.size[1], part.thickness};
  for (const Orientation& o : orientations) {
    if (!same(extents[0], measures[o.extent_is[0]]) || !same(extents[1], measures[o.extent_is[1]]) ||
        !same(extents[2], measures[o.extent_is[2]]))
      continue;
    Frame f{origin, o.x, o.y, o.z};
    for (int i = 0; i < 3; ++i) f.origin[i] += o.shift_by_thickness[i] * part.thickness;
    return f;
  }
  return fail(fmt::format(msg("part “{}” {}×{}×{} does not fit the box {}"), part.name, message_number_text(part.size[0]),
                          message_number_text(part.size[1]), message_number_text(part.thickness), coords_text(extents)));
}

}  // namespace velk
