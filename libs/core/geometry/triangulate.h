#pragma once
// A part's face as triangles: its contour chained into oriented loops of points, the holes joined
// to the outline by two-way cuts, and the one polygon left cut into ears.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/panel_geometry.h"
#include "core/util/result.h"

namespace velk {

// One closed loop of a contour as points (chords at the mesh tolerance), with the position in
// `points` where each of its segments begins: the loop's corners. Points inside a curve are not corners.
struct MeshLoop {
  std::vector<Pair> points;
  std::vector<std::size_t> corners;
  bool operator==(const MeshLoop&) const = default;
};

// Three indices into the polygon that was triangulated.
using Triangle = std::array<std::uint32_t, 3>;

// Twice the shoelace sum's half: positive for a counter-clockwise polygon.
double signed_area(std::span<const Pair> points);

// The contour's loops, the outline (the largest, of equal ones the later) first and
// counter-clockwise, the holes clockwise. Loops of two points or fewer are dropped; an open
// contour gives the loop builder's text, no loop left "empty contour".
Result<std::vector<MeshLoop>> orient_loops(std::span<const Seg> contour);

// Joins every hole to the polygon, greatest x first, by a cut from its rightmost vertex to the
// nearest polygon vertex that it can see (vertex 0 when it sees none). `loops` must not be empty.
std::vector<Pair> bridge_holes(std::span<const MeshLoop> loops);

// Ear clipping over a linked ring, with the vertices that start out reflex filed in a grid of at
// most 256 x 256 cells so that an ear only looks at the cells under it. At most n - 2 triangles;
// a polygon that is not simple still terminates, possibly with missing or overlapping triangles.
std::vector<Triangle> triangulate_polygon(std::span<const Pair> polygon);

}  // namespace velk
