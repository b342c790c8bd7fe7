#pragma once
// Small routines several command handlers lean on: a point-in-contour test for grooves, the
// countertop spans the kitchen decor lays its countertop plinths by, the shared unit settings of
// kitchen.run, the choice of built parts by panel, the fasteners that survive an explode, and the
// test whether an edge banding is still on a tree panel.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/geometry/frames.h"
#include "core/json/value.h"
#include "core/model/project.h"

namespace velk {

// Even-odd rule with a ray towards +x; curves become chords within 0.1 mm. The contour is taken
// as closed; a point exactly on an edge may fall either way.
bool point_in_contour(std::span<const Seg> segs, double x, double y);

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
std::optional<TopSpan> countertop_span(std::span<const BuiltPart> parts, std::span<const Countertop> countertops,
                                       const Wall& wall, const Point& origin, Id id);

// The entries of kitchen.run's parameters that are not the run's own keys: the settings every
// unit of the run shares.
json::Value extra_unit_params(const json::Value& params);

// A part built from a tree panel (panel id not 0), and listed when a list is given.
bool part_chosen(const BuiltPart& part, const std::optional<std::vector<Id>>& ids);

// The fastener instances for the joints of an exploded unit whose two parts both became panels
// (`new_panel_ids` per part index), numbered from `next` on, which advances.
std::vector<FastenerInst> joint_fasteners(std::span<const PlannedFastener> joints,
                                          std::span<const std::optional<Id>> new_panel_ids, Id& next);

// True when a band of some tree panel (blocks at any depth) names the banding: its material text
// before the first carriage return equals `name`.
bool edge_banding_on_panels(const std::vector<Object>& objects, std::string_view name);

}  // namespace velk
