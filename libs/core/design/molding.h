#pragma once
// Rules and geometry of molding runs: a profile of some height and depth swept along level runs.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/geometry/frames.h"
#include "core/model/molding.h"
#include "core/util/result.h"

namespace velk {

// One run of a path: the consecutive points `from` (index `index`) and `to` (index + 1).
struct MoldingRun {
  std::size_t index = 0;
  Point from{};
  Point to{};
  bool operator==(const MoldingRun&) const = default;
};

// Refuses a blank profile name, a height or depth not above 0, a negative bought length, a path
// of fewer than two points, and a run that climbs, runs diagonally or is shorter than 1 mm.
Status validate_molding(const Molding& molding);

// The box the profile fills along the run p → q: it stands on p's height, rises by `height` and
// reaches `depth` to the side given by the run's direction turned a quarter (Δz, −Δx).
Box molding_run_box(const Point& p, const Point& q, double height, double depth);

// One box per run in path order; none for a path of fewer than two points.
std::vector<Box> molding_path_segments(const Molding& molding);

// The horizontal length of the path in metres; 0 for fewer than two points.
double molding_length(const Molding& molding);

// The horizontally longest run from run `first` on (the later one of equal runs); none when the
// path has no run at or after `first`.
std::optional<MoldingRun> molding_runs(const std::vector<Point>& path, std::size_t first);

// The path, reversed when needed so that the profile of its longest run lies towards `side`
// (a horizontal direction x, z). A path of fewer than two points comes back unchanged.
std::vector<Point> orient_molding_path(std::vector<Point> path, const Pair& side);

}  // namespace velk
