#include "core/geometry/contour_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <cmath>
#include <random>
#include <vector>

#include "core/geometry/edge_crossing.h"
#include "core/geometry/segments.h"

namespace velk {
namespace {

// A closed run of lines through the points, the last joining the first.
std::vector<Seg> polyline(const std::vector<Pair>& pts) {
  std::vector<Seg> segs;
  for (std::size_t i = 0; i < pts.size(); ++i) segs.push_back(SegLine{pts[i], pts[(i + 1) % pts.size()]});
  return segs;
}

std::vector<Seg> rect(double x0, double y0, double x1, double y1) { return polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

std::vector<Seg> joined(std::vector<Seg> a, const std::vector<Seg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CheckContour, AcceptsOrRefusesWithTheFirstFailure) {
  struct Case { const char* what; std::vector<Seg> segs; const char* error; };
  const Case cases[] = {
      {"empty", {}, "the contour is empty"},
      {"open", {SegLine{{0, 0}, {100, 0}}, SegLine{{100.002, 0}, {0, 0}}},
       "the contour is not closed: nothing continues from point [100.0, 0.0]"},
      {"triangle", polyline({{0, 0}, {100, 0}, {50, 80}}), nullptr},
      {"circle", {SegCircle{{0, 0}, 100}}, nullptr},
      {"rounded ends", {SegLine{{0, 0}, {100, 0}}, SegArc{{100, 0}, {100, 50}, {100, 25}, true},
                        SegLine{{100, 50}, {0, 50}}, SegArc{{0, 50}, {0, 0}, {0, 25}, true}}, nullptr},
      {"crossing", polyline({{0, 0}, {100, 100}, {100, 0}, {0, 50}}), "the contour crosses itself near (0.0, 0.0)"},
      {"crossing reported at one decimal", polyline({{12.36, 5}, {100, 100}, {100, 0}, {0, 50}}),
       "the contour crosses itself near (12.4, 5.0)"},
      {"symmetric bow-tie has no area", polyline({{0, 0}, {100, 100}, {100, 0}, {0, 100}}),
       "the contour is degenerate: zero area"},
      {"two points only", {SegArc{{0.04, 0}, {-0.04, 0}, {0, 0}, true}, SegArc{{-0.04, 0}, {0.04, 0}, {0, 0}, true}},
       "the contour is degenerate: zero area"},
      {"flat", polyline({{0, 0}, {100, 0}, {200, 0}}), "the contour is degenerate: zero area"},
      {"cut-out inside", joined(rect(0, 0, 600, 400), {SegCircle{{300, 200}, 50}}), nullptr},
      {"cut-out listed first", joined(rect(100, 100, 200, 200), rect(0, 0, 600, 400)), nullptr},
      {"cut-out beside", joined(rect(0, 0, 600, 400), rect(700.25, 0, 800, 100)),
       "the cut-out at (700.3, 0.0) lies outside the panel"},
      {"two equal outlines", joined(rect(0, 0, 100, 100), rect(200, 0, 300, 100)),
       "the cut-out at (0.0, 0.0) lies outside the panel"},
      {"hole across the outline", joined(rect(0, 0, 600, 400), rect(550, 100, 650, 200)),
       "the contour crosses itself near (600.0, 0.0)"},
      {"holes crossing each other", joined(rect(0, 0, 600, 400), joined(rect(100, 100, 200, 200), rect(150, 150, 250, 250))),
       "the contour crosses itself near (200.0, 100.0)"},
      {"hole touching the outline does not cross", joined(rect(0, 0, 600, 400), rect(100, 0, 200, 100)), nullptr},
  };
  for (const Case& c : cases) {
    Status got = check_contour(c.segs);
    if (c.error == nullptr)
      EXPECT_TRUE(got.has_value()) << c.what << ": " << got.error();
    else
      EXPECT_EQ(got.has_value() ? "valid" : got.error(), c.error) << c.what;
  }
}

// Every pair in listing order, stopping at the first crossing: the plain form of the search.
std::optional<Pair> first_crossing_by_pairs(const std::vector<std::vector<Pair>>& polygons) {
  struct E { Pair p0, p1; std::size_t poly, j, n; };
  std::vector<E> edges;
  for (std::size_t k = 0; k < polygons.size(); ++k)
    for (std::size_t j = 0; j < polygons[k].size(); ++j)
      edges.push_back({polygons[k][j], polygons[k][(j + 1) % polygons[k].size()], k, j, polygons[k].size()});
  for (std::size_t a = 0; a < edges.size(); ++a)
    for (std::size_t b = a + 1; b < edges.size(); ++b) {
      const E& e = edges[a];
      const E& f = edges[b];
      if (e.poly == f.poly && (f.j == e.j + 1 || (e.j == 0 && f.j == e.n - 1))) continue;
      if (edges_cross(e.p0, e.p1, f.p0, f.p1)) return e.p0;
    }
  return std::nullopt;
}

TEST(CrossingSearch, FindsWhatTestingEveryPairFinds) {
  std::mt19937 gen(20261215);
  std::uniform_real_distribution<double> unit(0, 1);
  // A star-shaped polygon (never crossing itself) of n points around a centre.
  auto star = [&](Pair centre, double size, int n) {
    std::vector<Pair> poly;
    for (int i = 0; i < n; ++i) {
      double angle = 6.283185307179586 * (i + 0.8 * unit(gen)) / n;
      double r = size * (0.3 + 0.7 * unit(gen));
      poly.push_back({centre[0] + r * std::cos(angle), centre[1] + r * std::sin(angle)});
    }
    return poly;
  };
  std::map<std::string, std::pair<int, int>> found;  // per kind: rounds with and without a crossing
  int rounds = 0;
  auto compare = [&](const std::vector<std::vector<Pair>>& polygons, const char* kind) {
    auto want = first_crossing_by_pairs(polygons);
    (want ? found[kind].first : found[kind].second) += 1;
    ++rounds;
    EXPECT_EQ(first_crossing_start(polygons), want) << kind << " round " << rounds;
  };
  for (int round = 0; round < 300; ++round) {
    // A few random polygons, on a coarse grid every other round for touching and collinear edges.
    std::vector<std::vector<Pair>> polygons(1 + round % 3);
    for (auto& poly : polygons) {
      int n = 3 + round % 10;
      for (int i = 0; i < n; ++i) {
        Pair p{100 * unit(gen), 100 * unit(gen)};
        if (round % 2) p = {std::round(p[0] / 25) * 25, std::round(p[1] / 25) * 25};
        poly.push_back(p);
      }
    }
    compare(polygons, "random");
  }
  for (int round = 0; round < 100; ++round) {
    // Many small polygons scattered over a large panel: the search splits them into strips, and
    // the few that overlap sit anywhere in the listing.
    std::vector<std::vector<Pair>> polygons;
    for (int k = 0; k < 60; ++k) polygons.push_back(star({1000 * unit(gen), 1000 * unit(gen)}, 8, 4 + k % 27));
    compare(polygons, "scattered");
  }
  // A point that is not finite keeps its edges off the sweep.
  std::vector<std::vector<Pair>> wild{star({50, 50}, 40, 12), {{0, 0}, {std::numeric_limits<double>::infinity(), 60}, {0, 100}}};
  compare(wild, "not finite");
  // The samples exercise both answers.
  for (const char* kind : {"random", "scattered"}) {
    EXPECT_GT(found[kind].first, 5) << kind;
    EXPECT_GT(found[kind].second, 5) << kind;
  }
}

// A panel with a wavy edge of many arcs and rows of round holes.
std::vector<Seg> large_contour(int waves, int holes) {
  std::vector<Seg> segs;
  const double w = 10;
  for (int i = 0; i < waves; ++i) {
    double x = i * w;
    segs.push_back(SegArc{{x, 0}, {x + w, 0}, {x + w / 2, 0}, i % 2 == 0});
  }
  double len = waves * w;
  segs.push_back(SegLine{{len, 0}, {len, 600}});
  segs.push_back(SegLine{{len, 600}, {0, 600}});
  segs.push_back(SegLine{{0, 600}, {0, 0}});
  for (int i = 0; i < holes; ++i) segs.push_back(SegCircle{{20.0 + (i % 100) * (len - 40) / 100, 100.0 + (i / 100) * 40}, 8});
  return segs;
}

TEST(CheckContour, ThousandsOfSegmentsCheckQuickly) {
  auto segs = large_contour(3000, 1000);
  const std::uint64_t before = edge_pairs_tested();
  Status ok = check_contour(segs);
  EXPECT_TRUE(ok.has_value()) << ok.error();
  // The sweep tests the few edges met along it, never every pair of the tens of thousands.
  EXPECT_LT(edge_pairs_tested() - before, 4'000'000u);

  // A hole added over the first one is found among them: the first hole's polygon comes earlier,
  // and its first edge that crosses the new circle starts at 49.7 degrees.
  auto bad = segs;
  bad.push_back(SegCircle{{30, 100}, 8});
  EXPECT_EQ(check_contour(bad).error(), "the contour crosses itself near (25.2, 106.1)");
}

}  // namespace
}  // namespace velk
