#include "core/model/fastener_defs.h"

namespace velk {
namespace {

// The cam's three holes: the bolt hole into b's end, the 15 mm cup on b's inner face, the pin hole in a.
std::vector<HoleDef> cam_holes() {
  return {
      {.panel = "b", .at = {0, 0, 0}, .at_t = {0, 0, 0}, .at_tb = {0, 0, 0}, .dir = {1, 0, 0},
       .diameter = 8, .depth = 34, .depth_t = 0, .inward = false},
      {.panel = "b", .at = {34, 0, 0}, .at_t = {0, 0, 0}, .at_tb = {0, 0.5, 0}, .dir = {0, -1, 0},
       .diameter = 15, .depth = 13, .depth_t = 0, .inward = true},
      {.panel = "a", .at = {0, 0, 0}, .at_t = {0, 0, 0}, .at_tb = {0, 0, 0}, .dir = {-1, 0, 0},
       .diameter = 5, .depth = 13, .depth_t = 0, .inward = false},
  };
}

// A dowel `along` millimetres along the joint: into b's end and into a's face.
std::vector<HoleDef> dowel_holes(double along) {
  return {
      {.panel = "b", .at = {0, 0, along}, .at_t = {0, 0, 0}, .at_tb = {0, 0, 0}, .dir = {1, 0, 0},
       .diameter = 8, .depth = 20, .depth_t = 0, .inward = false},
      {.panel = "a", .at = {0, 0, along}, .at_t = {0, 0, 0}, .at_tb = {0, 0, 0}, .dir = {-1, 0, 0},
       .diameter = 8, .depth = 13, .depth_t = 0, .inward = false},
  };
}

Def def(std::string name, std::vector<HoleDef> holes, double offset, double step, std::uint32_t min,
        std::uint32_t max, std::array<std::uint32_t, 2> rows = {0, 0},
        std::vector<std::pair<std::string, std::uint32_t>> items = {}) {
  return {.name = std::move(name), .holes = std::move(holes), .offset = offset, .step = step, .min = min,
          .max = max, .items = std::move(items), .grid = 32, .rows = rows, .price = 0};
}

std::vector<Def> make_builtin_fastener_defs() {
  // The confirmat drills through a from its outer face, then 53 less a's thickness into b's end.
  std::vector<HoleDef> confirmat = {
      {.panel = "a", .at = {0, 0, 0}, .at_t = {-1, 0, 0}, .at_tb = {0, 0, 0}, .dir = {1, 0, 0},
       .diameter = 8, .depth = 0, .depth_t = 1, .inward = false},
      {.panel = "b", .at = {0, 0, 0}, .at_t = {0, 0, 0}, .at_tb = {0, 0, 0}, .dir = {1, 0, 0},
       .diameter = 5, .depth = 53, .depth_t = -1, .inward = false},
  };
  // The shelf support sits 2.5 below the shelf's underside: half its thickness below the joint origin.
  std::vector<HoleDef> shelf_support = {
      {.panel = "a", .at = {0, -2.5, 0}, .at_t = {0, 0, 0}, .at_tb = {0, -0.5, 0}, .dir = {-1, 0, 0},
       .diameter = 5, .depth = 9, .depth_t = 0, .inward = false},
  };
  std::vector<HoleDef> cam_and_dowel = cam_holes();
  for (HoleDef& h : dowel_holes(32)) cam_and_dowel.push_back(std::move(h));

  std::vector<Def> defs;
  defs.push_back(def("Confirmat 7x50", std::move(confirmat), 50, 500, 2, 20));
  defs.push_back(def("Minifix 15 cam", cam_holes(), 50, 500, 2, 20));
  defs.push_back(def("Dowel 8x30", dowel_holes(0), 32, 300, 2, 30));
  defs.push_back(def("Shelf support 5", std::move(shelf_support), 50, 10000, 2, 2, {2, 2}));
  defs.push_back(def("Minifix 15 + dowel 8x30", std::move(cam_and_dowel), 50, 500, 2, 20, {0, 0},
                     {{"Minifix 15 cam", 1}, {"Dowel 8x30", 1}}));
  return defs;
}

}  // namespace

const std::vector<Def>& builtin_fastener_defs() {
  // Made once: every build looks its fasteners up here.
  static const std::vector<Def> defs = make_builtin_fastener_defs();
  return defs;
}

}  // namespace velk
