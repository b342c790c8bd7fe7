/*
 * Checks molding paths and derives their geometry: a box for each run, the total length, and the
 * longest run, which decides how a path is turned. Runs are pairs of neighbouring points, so a
 * path of fewer than two points has none. The depth lies on one fixed side of the direction of
 * travel, so reversing the points moves the molding to the other side. Only validate_molding
 * refuses bad paths; the other functions take them as they come.
 */
#include "core/design/molding.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {
namespace {

constexpr double level_tolerance = 0.01;  // mm of rise, and of sideways drift, a run may have
constexpr double shortest_run = 1;        // mm along its axis

double horizontal_length(const Point& p, const Point& q) { return std::hypot(q[0] - p[0], q[2] - p[2]); }

bool run_is_straight_and_level(const Point& p, const Point& q) {
  double dx = std::abs(q[0] - p[0]);
  double dy = std::abs(q[1] - p[1]);
  double dz = std::abs(q[2] - p[2]);
  bool level = dy <= level_tolerance;
  // Drift within the tolerance still counts as straight: a run of 600 along X may shift 0.005 in
  // Z, but not 5.
  bool diagonal = dx > level_tolerance && dz > level_tolerance;
  return level && !diagonal && std::max(dx, dz) >= shortest_run;
}

}  // namespace

Status validate_molding(const Molding& m) {
  if (trim_white_space(m.profile).empty()) return fail(fmt::format(msg("“{}”: the profile's name is empty"), m.name));
  if (!(m.size[0] > 0) || !(m.size[1] > 0) || !(m.piece >= 0))
    return fail(fmt::format(msg("“{}”: height and depth must be greater than zero, the bought length not negative"), m.name));
  if (m.path.size() < 2) return fail(fmt::format(msg("“{}”: a path needs two points or more"), m.name));
  // Written as i + 1 < size() because size() - 1 would wrap around on an empty path; the loops
  // below rely on this.
  for (std::size_t i = 0; i + 1 < m.path.size(); ++i) {
    if (!run_is_straight_and_level(m.path[i], m.path[i + 1]))
      return fail(fmt::format(msg("“{}”: every run must be level and along X or Z, at least 1 mm long"), m.name));
  }
  return {};
}

Box molding_run_box(const Point& p, const Point& q, double height, double depth) {
  double dx = q[0] - p[0];
  double dz = q[2] - p[2];
  double length = std::max(std::hypot(dx, dz), 1e-9);  // no division by zero for a run without horizontal length
  // (dz, -dx) is the run's direction turned a quarter, scaled to the depth. A run from x 0 to 1000
  // with depth 40 gives nz = -40, so its box spans z -40 to 0; run backwards, it spans 0 to 40.
  double nx = dz / length * depth;
  double nz = -dx / length * depth;
  auto [x_lo, x_hi] = std::minmax({p[0], q[0], p[0] + nx, q[0] + nx});
  auto [z_lo, z_hi] = std::minmax({p[2], q[2], p[2] + nz, q[2] + nz});
  return Box{{x_lo, p[1], z_lo}, {x_hi, p[1] + height, z_hi}};
}

std::vector<Box> molding_path_segments(const Molding& m) {
  std::vector<Box> boxes;
  for (std::size_t i = 0; i + 1 < m.path.size(); ++i)
    boxes.push_back(molding_run_box(m.path[i], m.path[i + 1], m.size[0], m.size[1]));
  return boxes;
}

double molding_length(const Molding& m) {
  double mm = 0;
  for (std::size_t i = 0; i + 1 < m.path.size(); ++i) mm += horizontal_length(m.path[i], m.path[i + 1]);
  // Millimetres to metres: runs of 2000 and 1500 give 3.5.
  return mm / 1000;
}

std::optional<MoldingRun> molding_runs(const std::vector<Point>& path, std::size_t first) {
  std::optional<MoldingRun> best;
  double best_length = 0;
  for (std::size_t i = first; i + 1 < path.size(); ++i) {
    double length = horizontal_length(path[i], path[i + 1]);
    if (!best || length >= best_length) {  // ">=": the later of equal runs wins
      best = MoldingRun{i, path[i], path[i + 1]};
      best_length = length;
    }
  }
  return best;
}

std::vector<Point> orient_molding_path(std::vector<Point> path, const Pair& side) {
  std::optional<MoldingRun> longest = molding_runs(path, 0);
  if (!longest) return path;
  double dx = longest->to[0] - longest->from[0];
  double dz = longest->to[2] - longest->from[2];
  // True when the depth side (dz, -dx) points away from `side`, given as x and z. With dx = 1000,
  // dz = 0 and side (0, 1), 1000 > 0 reverses the path, and the depth then lies towards +Z. On a
  // tie the order stays.
  if (dx * side[1] > dz * side[0]) std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace velk
