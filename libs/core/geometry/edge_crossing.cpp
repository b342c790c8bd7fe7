#include "core/geometry/edge_crossing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

thread_local std::uint64_t pairs_tested = 0;

double cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

struct ListedEdge {
  Pair p0{}, p1{};
  std::size_t order = 0;  // position in the listing of all edges
  std::size_t polygon = 0;
  std::size_t j = 0;      // position within its polygon
  std::size_t n = 0;      // edges of its polygon
  double lo[2]{}, hi[2]{};
};

// Neighbours within one polygon share an end point by construction and are never tested.
bool neighbours(const ListedEdge& e, const ListedEdge& f) {
  if (e.polygon != f.polygon) return false;
  const ListedEdge& first = e.order < f.order ? e : f;
  const ListedEdge& second = e.order < f.order ? f : e;
  return second.j == first.j + 1 || (first.j == 0 && second.j == first.n - 1);
}

class CrossingSearch {
 public:
  explicit CrossingSearch(std::span<const std::vector<Pair>> polygons) {
    double largest = 0;
    for (std::size_t poly = 0; poly < polygons.size(); ++poly) {
      const auto& pts = polygons[poly];
      for (std::size_t j = 0; j < pts.size(); ++j) {
        ListedEdge e{pts[j], pts[(j + 1) % pts.size()], edges_.size(), poly, j, pts.size()};
        for (int a = 0; a < 2; ++a) {
          e.lo[a] = std::min(e.p0[a], e.p1[a]);
          e.hi[a] = std::max(e.p0[a], e.p1[a]);
          if (std::isfinite(e.lo[a])) largest = std::max(largest, std::abs(e.lo[a]));
          if (std::isfinite(e.hi[a])) largest = std::max(largest, std::abs(e.hi[a]));
        }
        edges_.push_back(e);
      }
    }
    // Rounding can only make edges "cross" whose ends nearly meet; the margin keeps such pairs
    // among the candidates, so the sweep finds exactly what the test of every pair finds.
    margin_ = 1e-6 * (1 + largest);
  }

  std::optional<Pair> run() {
    std::vector<std::size_t> swept, wild;
    for (const ListedEdge& e : edges_) {
      bool finite = std::isfinite(e.p0[0]) && std::isfinite(e.p0[1]) && std::isfinite(e.p1[0]) && std::isfinite(e.p1[1]);
      (finite ? swept : wild).push_back(e.order);
    }
    // Edges with coordinates that are not finite cannot be placed on the sweep: test them
    // against every edge.
    for (std::size_t w : wild)
      for (const ListedEdge& f : edges_)
        if (f.order != w) consider(edges_[w], f);
    sweep(swept);
    if (best_ == none) return std::nullopt;
    return edges_[best_].p0;
  }

 private:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  void consider(const ListedEdge& e, const ListedEdge& f) {
    if (std::min(e.order, f.order) >= best_ || neighbours(e, f)) return;
    ++pairs_tested;
    if (edges_cross(e.p0, e.p1, f.p0, f.p1)) best_ = std::min(e.order, f.order);
  }

  // How the edges spread along one axis: the extent of all of them, and the mean extent of one
  // (with the margin) relative to it.
  struct Spread { double lo, hi, ratio; };
  Spread spread(const std::vector<std::size_t>& swept, int a) const {
    double lo = std::numeric_limits<double>::max(), hi = -lo, spans = 0;
    for (std::size_t i : swept) {
      lo = std::min(lo, edges_[i].lo[a]);
      hi = std::max(hi, edges_[i].hi[a]);
      spans += edges_[i].hi[a] - edges_[i].lo[a];
    }
    return {lo, hi, (spans / static_cast<double>(swept.size()) + 2 * margin_) / (hi - lo + 2 * margin_)};
  }

  // The edges are swept along the axis on which they overlap least. Across it they are split into
  // strips, each swept on its own, so an edge meets only the active edges of its strips; the
  // number of strips keeps the copies of edges that span several strips few.
  void sweep(const std::vector<std::size_t>& swept) {
    if (swept.size() < 2) return;
    Spread spreads[2] = {spread(swept, 0), spread(swept, 1)};
    int a = spreads[1].ratio < spreads[0].ratio ? 1 : 0;
    int b = 1 - a;
    const Spread& across = spreads[b];
    double n = static_cast<double>(swept.size());
    double strips = std::floor(std::clamp(std::min(std::sqrt(n), 0.5 / across.ratio), 1.0, 4096.0));
    double strip_height = (across.hi - across.lo + 2 * margin_) / strips;
    auto strip_of = [&](double v) {
      double s = std::floor((v - (across.lo - margin_)) / strip_height);
      return static_cast<std::size_t>(std::clamp(s, 0.0, strips - 1));
    };

    // Sorted by where each edge begins along the sweep, then dealt out to its strips in that order.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(swept.size());
    for (std::size_t i : swept) order.emplace_back(edges_[i].lo[a], i);
    std::sort(order.begin(), order.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<std::vector<std::size_t>> strip_edges(static_cast<std::size_t>(strips));
    for (const auto& [key, i] : order)
      for (std::size_t s = strip_of(edges_[i].lo[b] - margin_), last = strip_of(edges_[i].hi[b] + margin_); s <= last; ++s)
        strip_edges[s].push_back(i);

    // The active edges keep what the scan needs side by side, so the inner loop stays in cache.
    struct Active { double end, lo, hi; std::size_t edge; };
    std::vector<Active> active;
    for (const auto& edges : strip_edges) {
      active.clear();
      for (std::size_t i : edges) {
        const ListedEdge& e = edges_[i];
        std::size_t kept = 0;
        for (std::size_t k = 0; k < active.size(); ++k) {
          const Active f = active[k];
          if (f.end + margin_ < e.lo[a]) continue;  // behind the sweep for good
          active[kept++] = f;
          if (f.lo - margin_ <= e.hi[b] && e.lo[b] - margin_ <= f.hi) consider(e, edges_[f.edge]);
        }
        active.resize(kept);
        active.push_back({e.hi[a], e.lo[b], e.hi[b], i});
      }
    }
  }

  std::vector<ListedEdge> edges_;
  double margin_ = 0;
  std::size_t best_ = none;
};

}  // namespace

std::uint64_t edge_pairs_tested() { return pairs_tested; }

bool edges_cross(const Pair& p0, const Pair& p1, const Pair& q0, const Pair& q1) {
  double qx = q1[0] - q0[0], qy = q1[1] - q0[1];
  double px = p1[0] - p0[0], py = p1[1] - p0[1];
  double sides_of_p = cross(qx, qy, p1[0] - q0[0], p1[1] - q0[1]) * cross(qx, qy, p0[0] - q0[0], p0[1] - q0[1]);
  double sides_of_q = cross(px, py, q1[0] - p0[0], q1[1] - p0[1]) * cross(px, py, q0[0] - p0[0], q0[1] - p0[1]);
  return sides_of_p < -1e-9 && sides_of_q < -1e-9;
}

std::optional<Pair> first_crossing_start(std::span<const std::vector<Pair>> polygons) {
  return CrossingSearch(polygons).run();
}

}  // namespace velk
