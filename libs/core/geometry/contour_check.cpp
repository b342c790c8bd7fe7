/*
 * Turns the segments into loops, flattens each loop to a polygon and returns the first failure
 * found among area, crossings and containment. The order matters: the size test guarantees each
 * polygon a first point, which the containment step reads without checking.
 */
#include "core/geometry/contour_check.h"

#include <vector>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/geometry/edge_crossing.h"
#include "core/geometry/loops.h"
#include "core/geometry/polygon.h"
#include "core/geometry/segments.h"
#include "core/util/number_text.h"

namespace velk {

Status check_contour(std::span<const Seg> segs) {
  if (segs.empty()) return fail(msg("the contour is empty"));
  auto loops = VELK_TRY(build_loops(segs));

  // Both lists are filled in loop order, so one index serves a polygon and its area.
  std::vector<std::vector<Pair>> polygons;
  std::vector<double> areas;
  for (const Loop& loop : loops) {
    polygons.push_back(loop_points(segs, loop, check_chord_tolerance));
    areas.push_back(polygon_area(polygons.back()));
  }
  for (std::size_t i = 0; i < polygons.size(); ++i)
    // Written so that an area that is not a number counts as degenerate too.
    if (polygons[i].size() < 3 || !(areas[i] >= 1e-6)) return fail(msg("the contour is degenerate: zero area"));

  if (auto p = first_crossing_start(polygons))
    return fail(fmt::format(msg("the contour crosses itself near ({}, {})"), fixed_text((*p)[0], 1), fixed_text((*p)[1], 1)));

  // Two squares of area 10000 make the second the outline and the first a cut-out.
  std::size_t outline = 0;
  for (std::size_t i = 1; i < areas.size(); ++i)
    if (areas[i] >= areas[outline]) outline = i;  // of equal areas the later one
  PolygonInsideTest inside_outline(polygons[outline]);
  // One point stands for its whole loop, which relies on the crossing check having run before.
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    if (i == outline) continue;
    const Pair& first = polygons[i].front();
    if (!inside_outline.contains(first))
      return fail(fmt::format(msg("the cut-out at ({}, {}) lies outside the panel"), fixed_text(first[0], 1), fixed_text(first[1], 1)));
  }
  return {};
}

}  // namespace velk
