#pragma once
// Opening every front step by step along its motion and finding the parts it runs into; the
// "Opening" entries of the model check.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/check/front_motion.h"
#include "core/parts/built_part.h"
#include "core/parts/panel_measures.h"
#include "core/io/reply_records.h"
#include "core/model/project.h"

namespace velk {

struct Clash {
  std::size_t moving = 0;  // the part that moves
  std::size_t other = 0;   // the part it runs into, taken closed
  double fraction = 0;     // the first opening fraction k / 8 at which it does
  bool operator==(const Clash&) const = default;
};

// Whether two oriented boxes share space by more than the 0.5 mm allowance (15 candidate axes).
bool boxes_overlap(const OrientedBox& a, const OrientedBox& b);

// For every part with a motion, in part order, and each eighth of its opening: the parts it runs
// into that it did not overlap closed and that do not move with it. Each ordered pair once, at its
// first fraction. Only parts near the plan region its opening sweeps are tested.
std::vector<Clash> opening_clashes(std::span<const BuiltPart> parts, std::span<const std::optional<FrontMotion>> motions);

// The indices of every part in any clash, ascending, each once.
std::vector<std::size_t> clashing_parts(std::span<const BuiltPart> parts,
                                        std::span<const std::optional<FrontMotion>> motions);

// The world placement origins of the project's hinges: the tree's hardware, then the cabinets'.
std::vector<Point> hinge_points(const Project& project);

// One entry per clashing ordered pair: “moving” hits “other” when opened to 48° (or 38%).
std::vector<Issue> check_openings(const Project& project, std::span<const BuiltPart> parts);
std::vector<Issue> check_openings(const Project& project, const CheckedParts& parts);

}  // namespace velk
