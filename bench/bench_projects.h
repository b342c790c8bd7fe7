#pragma once
// The projects the benchmarks share.
#include <cstddef>
#include <vector>

#include <fmt/format.h>

#include "app/testing/kitchen_project.h"
#include "core/model/project.h"
#include "core/json/json.h"

namespace velk::bench {

// The tests' kitchen: base units with doors, drawers or shelves, wall units on hangers, a
// countertop per ten base units (200 units give 2,147 parts).
inline Project kitchen(std::size_t cabinets) { return test::kitchen_project(cabinets); }

// `count` free panels of 16 mm board in rows along x, 650 mm apart, one row per 20 panels; every
// fifth panel is a shelf lying across its neighbour, so the check has overlaps to report.
inline Project free_panels(std::size_t count) {
  Project p;
  p.name = "Panels";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  for (std::size_t i = 0; i < count; ++i) {
    FreePanel panel{.id = static_cast<Id>(i + 1), .name = fmt::format("Panel {}", i + 1), .material = "Chipboard 16"};
    const double w = 600, h = 720;
    panel.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
    const double x = double(i % 20) * 650, z = double(i / 20) * 800;
    panel.frame.origin = {x, 0, z};
    if (i % 5 == 4) panel.frame = Frame{{x - 325, 300, z}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    p.objects.push_back(Object{panel});
  }
  return p;
}

// A 1200 × 600 panel with round ends (two arcs of radius 300) and a round cut-out of radius 100.
inline std::vector<Seg> curved_contour() {
  return {SegLine{{300, 0}, {900, 0}}, SegArc{{900, 0}, {900, 600}, {900, 300}, true},
          SegLine{{900, 600}, {300, 600}}, SegArc{{300, 600}, {300, 0}, {300, 300}, true},
          SegCircle{{600, 300}, 100}};
}

// The 200-cabinet kitchen and the 2,000 free panels, made once for all the benchmarks.
inline const Project& kitchen200() {
  static const Project p = kitchen(200);
  return p;
}
inline const Project& panels2000() {
  static const Project p = free_panels(2000);
  return p;
}

// Moves the kitchen's first base unit 1 mm to the right and back, so the project stays the same
// size however many moves a benchmark makes.
inline const json::Value& unit_move_params(bool back) {
  static const json::Value there = json::parse(R"({"ids": [1], "d": [1, 0, 0]})").value();
  static const json::Value home = json::parse(R"({"ids": [1], "d": [-1, 0, 0]})").value();
  return back ? home : there;
}

}  // namespace velk::bench
