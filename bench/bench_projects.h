#pragma once
// The projects the benchmarks share.
#include <cstddef>
#include <vector>

#include <fmt/format.h>

#include "core/model/project.h"

namespace velk::bench {

// Base units with doors, drawers or shelves, wall units on hangers, a countertop per ten base units.
inline Project kitchen(std::size_t cabinets) {
  Project p;
  p.name = "Kitchen";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4},
                 Material{.name = "MDF 18", .thickness = 18}, Material{.name = "Worktop 38", .thickness = 38}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22},
             EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4, .width = 19}};
  Id id = 1;
  double x = 0;
  for (std::size_t i = 0; i < cabinets; ++i) {
    const bool wall = i % 2 == 1;
    const double width = (i / 2) % 3 == 0 ? 400 : ((i / 2) % 3 == 1 ? 600 : 800);
    Cabinet c{.id = id++, .name = fmt::format("{} {}", wall ? "Wall" : "Base", i + 1),
              .fastener = "Confirmat 7x50", .position = {x, wall ? 1400.0 : 0.0, 0}, .width = width,
              .height = 720, .depth = wall ? 300.0 : 560.0, .material = "Chipboard 16", .edge = "PVC 0.4",
              .door_edge = "PVC 2", .plinth = wall ? 0.0 : 100.0, .hangers = wall, .back = "HDF 4",
              .door_material = "MDF 18", .handle = Handle{.centres = 128}};
    if (!wall && i % 6 == 2) c.drawers = {0, 0, 0};
    else c.doors = width > 500 ? 2 : 1;
    if (c.drawers.empty()) c.shelves = {Shelf{.section = 0, .height = 300}};
    if (wall) x += width;
    p.cabinets.push_back(std::move(c));
  }
  for (double at = 0; at < x; at += 3000)
    p.countertops.push_back(Countertop{.id = id++, .name = "Worktop", .material = "Worktop 38",
                                       .position = {at, 720, 0}, .length = 3000, .depth = 600});
  return p;
}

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

}  // namespace velk::bench
