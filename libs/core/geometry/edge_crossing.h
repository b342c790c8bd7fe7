#pragma once
// Finding where the edges of a set of polygons cross each other.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/model/basic.h"

namespace velk {

// Two edges p0-p1 and q0-q1 cross when each one's ends lie strictly on opposite sides of the
// other's line (both side products below -1e-9): edges that only touch do not cross.
bool edges_cross(const Pair& p0, const Pair& p1, const Pair& q0, const Pair& q1);

// The edges of all polygons are listed polygon by polygon, edge j running from point j to point
// j + 1 (the last back to the first). Of all crossing pairs, leaving out neighbours within one
// polygon, this finds the one whose earlier edge comes first in that listing and returns that
// edge's start point: the same answer as testing every pair in listing order and stopping at the
// first crossing. A sweep along one axis tests only edges whose boxes overlap, so the cost grows
// with the number of edges times the edges met along the sweep, not with its square.
std::optional<Pair> first_crossing_start(std::span<const std::vector<Pair>> polygons);

// How many pairs of edges this thread's searches have tested so far: tests bound the search's
// work by it rather than by the clock.
std::uint64_t edge_pairs_tested();

}  // namespace velk
