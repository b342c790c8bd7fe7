/*
 * Builds a leg from three stacked, closed cylinders, each starting at the height where the one
 * below ends.
 */
#include "core/parts/joints/leg_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velk {

namespace {

constexpr int sectors = 16;

void push_cylinder(std::vector<MeshTriangle>& out, double r, double y0, double ya) {
  auto at = [r](double angle, double y) {
    return MeshPoint{float(r * std::cos(angle)), float(y), float(r * std::sin(angle))};
  };
  const MeshPoint bottom{0, float(y0), 0}, top{0, float(ya), 0};
  for (int j = 0; j < sectors; ++j) {
    const double a = j * 2 * std::numbers::pi / sectors, b = (j + 1) * 2 * std::numbers::pi / sectors;
    // Corners run so that wall, bottom and top triangles all face outwards; swapping two would
    // turn a triangle inside out.
    out.push_back({at(a, y0), at(a, ya), at(b, ya)});
    out.push_back({at(a, y0), at(b, ya), at(b, y0)});
    out.push_back({bottom, at(a, y0), at(b, y0)});
    out.push_back({top, at(b, ya), at(a, ya)});
  }
}

}  // namespace

std::vector<MeshTriangle> leg_mesh(double height) {
  const double h = height;
  // The caps of a third leave the post at least a third: height 30 gives 10 and 20, height 100
  // gives 15 and 80.
  const double y1 = std::min(h / 3, 15.0);
  const double y2 = h - std::min(h / 3, 20.0);
  std::vector<MeshTriangle> out;
  out.reserve(3 * 4 * sectors);
  push_cylinder(out, 25, 0, y1);
  push_cylinder(out, 16, y1, y2);
  push_cylinder(out, 30, y2, h);
  return out;
}

}  // namespace velk
