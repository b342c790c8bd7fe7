#pragma once
// Where the countertops of a kitchen run lie along a wall, from their built parts: the kitchen
// decor lays its countertop plinths by them.
#include <concepts>
#include <optional>
#include <span>

#include "core/model/project.h"
#include "core/parts/built_part.h"

namespace velk {

// The box around the parts whose owner is `object`; none when it has no parts.
std::optional<Box> unit_bounds(std::span<const BuiltPart> parts, Id object);

// One countertop along a wall of the kitchen decor.
struct TopSpan {
  double from = 0;  // extent along the wall
  double to = 0;
  double top = 0;    // height of its highest point
  double depth = 0;  // the countertop's depth, 600 when the project has no such countertop
  double gap = 0;    // distance of its wall-side edge from the wall
  bool operator==(const TopSpan&) const = default;
};

// The span of countertop `id` on that wall from its built parts; none when it has no parts.
std::optional<TopSpan> countertop_span(std::span<const BuiltPart> parts, const SharedList<Countertop>& countertops,
                                       const Wall& wall, const Point& origin, Id id);
template <class List>
  requires std::same_as<List, std::vector<Countertop>>
std::optional<TopSpan> countertop_span(std::span<const BuiltPart> parts, const List& countertops, const Wall& wall,
                                       const Point& origin, Id id) {
  return countertop_span(parts, SharedList<Countertop>(countertops), wall, origin, id);
}

}  // namespace velk
