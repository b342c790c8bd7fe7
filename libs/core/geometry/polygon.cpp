#include "core/geometry/polygon.h"

#include <algorithm>
#include <cmath>

namespace velk {

namespace {
// Whether the edge from a to b crosses the ray from p towards +x.
bool edge_meets_ray(const Pair& a, const Pair& b, const Pair& p) {
  return (a[1] > p[1]) != (b[1] > p[1]) && a[0] + (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) > p[0];
}
}  // namespace

double polygon_area(std::span<const Pair> points) {
  double sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pair& p = points[i];
    const Pair& q = points[(i + 1) % points.size()];
    sum += p[0] * q[1] - p[1] * q[0];
  }
  return std::abs(sum) / 2;
}

bool point_in_polygon(const Pair& p, std::span<const Pair> polygon) {
  bool inside = false;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    if (edge_meets_ray(polygon[i], polygon[(i + 1) % polygon.size()], p)) inside = !inside;
  return inside;
}

PolygonInsideTest::PolygonInsideTest(std::span<const Pair> polygon) : polygon_(polygon) {
  if (polygon.empty()) return;
  low_ = high_ = polygon[0][1];
  for (const Pair& p : polygon) {
    if (!std::isfinite(p[1])) return;  // left unbanded: every point is tested against every edge
    low_ = std::min(low_, p[1]);
    high_ = std::max(high_, p[1]);
  }
  std::size_t count = std::clamp<std::size_t>(polygon.size() / 4, 1, 4096);
  band_height_ = (high_ - low_) / static_cast<double>(count);
  if (!(band_height_ > 0) || !std::isfinite(band_height_)) return;
  banded_ = true;
  bands_.resize(count);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    double a = polygon[i][1], b = polygon[(i + 1) % polygon.size()][1];
    if (a == b) continue;  // a level edge never counts
    // An edge counts only for heights from its lower end up to (not including) its upper end.
    for (std::size_t band = band_of(std::min(a, b)), last = band_of(std::max(a, b)); band <= last; ++band)
      bands_[band].push_back(i);
  }
}

std::size_t PolygonInsideTest::band_of(double y) const {
  double band = std::floor((y - low_) / band_height_);
  return static_cast<std::size_t>(std::clamp(band, 0.0, static_cast<double>(bands_.size() - 1)));
}

bool PolygonInsideTest::contains(const Pair& p) const {
  if (!banded_) return point_in_polygon(p, polygon_);
  // Outside the polygon's heights (or not a number) no edge counts.
  if (!(p[1] >= low_ && p[1] <= high_)) return false;
  bool inside = false;
  for (std::size_t i : bands_[band_of(p[1])])
    if (edge_meets_ray(polygon_[i], polygon_[(i + 1) % polygon_.size()], p)) inside = !inside;
  return inside;
}

}  // namespace velk
