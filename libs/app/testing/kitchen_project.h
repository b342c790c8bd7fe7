/*
 * Lays out a predictable kitchen of any size: a loop places alternating base and wall units by
 * their index, then worktops cover the length the loop reached, with ids running on from 1 through
 * both.
 */
#pragma once
// A kitchen of `cabinets` units like the benchmarks' yardstick (200 units give 2,147 parts): base
// units with doors, drawers or shelves, wall units on hangers, a countertop per ten base units.
#include <cstddef>

#include <fmt/format.h>

#include "core/model/project.h"

namespace velk::test {

inline Project kitchen_project(std::size_t cabinets) {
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
    // Integer division gives both units of a pair the same width: i = 2 and 3 both yield 1, so
    // 600.
    const double width = (i / 2) % 3 == 0 ? 400 : ((i / 2) % 3 == 1 ? 600 : 800);
    Cabinet c{.id = id++, .name = fmt::format("{} {}", wall ? "Wall" : "Base", i + 1),
              .fastener = "Confirmat 7x50", .position = {x, wall ? 1400.0 : 0.0, 0}, .width = width,
              .height = 720, .depth = wall ? 300.0 : 560.0, .material = "Chipboard 16", .edge = "PVC 0.4",
              .door_edge = "PVC 2", .plinth = wall ? 0.0 : 100.0, .hangers = wall, .back = "HDF 4",
              .door_material = "MDF 18", .handle = Handle{.centres = 128}};
    // Hits exactly the 600 mm base units (i = 2, 8, 14), which get drawers instead of doors and a
    // shelf.
    if (!wall && i % 6 == 2) c.drawers = {0, 0, 0};
    else c.doors = width > 500 ? 2 : 1;
    if (c.drawers.empty()) c.shelves = {Shelf{.section = 0, .height = 300}};
    // The base unit shares its x with the wall unit after it, so only the latter moves x on.
    if (wall) x += width;
    p.cabinets.push_back(std::move(c));
  }
  // 200 units reach 59,800 mm and get 20 worktops, the last ending beyond the row; a single unit
  // leaves x at 0 and gets none.
  for (double at = 0; at < x; at += 3000)
    p.countertops.push_back(Countertop{.id = id++, .name = "Worktop", .material = "Worktop 38",
                                       .position = {at, 720, 0}, .length = 3000, .depth = 600});
  return p;
}

}  // namespace velk::test
