#pragma once
// Test helpers: a side and a shelf of the object tree that meet edge to face, and tree hardware.
#include <string>
#include <vector>

#include "core/model/project.h"

namespace velk::testing_tree {

inline std::vector<Seg> rect(double a, double b) {
  return {SegLine{{0, 0}, {a, 0}}, SegLine{{a, 0}, {a, b}}, SegLine{{a, b}, {0, b}}, SegLine{{0, b}, {0, 0}}};
}

// A 16 mm side in the world box (0, 0, 0)-(16, 720, 560).
inline FreePanel side(Id id) {
  return FreePanel{.id = id, .name = "Side", .material = "Board 16", .segs = rect(720, 560),
                   .frame = Frame{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
}

// A shelf whose left edge rests on the side's face, `gap` mm away from it.
inline FreePanel shelf(Id id, double gap = 0) {
  return FreePanel{.id = id, .name = "Shelf board", .material = "Board 16", .segs = rect(500, 568),
                   .frame = Frame{{16 + gap, 300, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
}

inline Object hardware(Id id, std::string name, std::vector<Hole> holes = {}) {
  return Object{Furniture{.id = id, .name = std::move(name), .holes = std::move(holes)}};
}

// The side (10) and the shelf (11) on the board they are made of.
inline Project side_and_shelf(double gap = 0) {
  Project p;
  p.materials = {Material{.name = "Board 16", .thickness = 16}};
  p.objects = {Object{side(10)}, Object{shelf(11, gap)}};
  return p;
}

}  // namespace velk::testing_tree
