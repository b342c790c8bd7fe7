#pragma once
// A small project for selection tests: a cabinet, a free panel at the top level, a panel inside a
// block inside a block, and a hardware model. The two panels' boxes end at 580.04 and 600.06 mm
// along Z; the nested panel's material differs from the others' only in letter case.
#include "core/model/project.h"

namespace velk::test {

inline constexpr Id cabinet_id = 1, panel_id = 2, outer_block_id = 3, inner_block_id = 4, nested_panel_id = 5,
                    hardware_id = 6;

inline FreePanel selection_panel(Id id, std::string material, double z) {
  FreePanel panel{.id = id, .name = "Panel", .material = std::move(material)};
  panel.segs = {SegLine{{0, 0}, {500, 0}}, SegLine{{500, 0}, {500, 300}}, SegLine{{500, 300}, {0, 300}},
                SegLine{{0, 300}, {0, 0}}};
  panel.frame.origin = {1000, 0, z};
  return panel;
}

inline Project selection_project() {
  Project p;
  p.name = "Selection";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "chipboard 16", .thickness = 16}};
  p.cabinets.push_back(Cabinet{.id = cabinet_id, .name = "Base", .position = {0, 0, 0}, .width = 600, .height = 720,
                               .depth = 560, .material = "Chipboard 16"});
  p.objects.push_back(Object{selection_panel(panel_id, "Chipboard 16", 564.04)});
  Block inner{.id = inner_block_id, .name = "Inner"};
  inner.children.push_back(Object{selection_panel(nested_panel_id, "chipboard 16", 584.06)});
  Block outer{.id = outer_block_id, .name = "Outer"};
  outer.children.push_back(Object{std::move(inner)});
  p.objects.push_back(Object{std::move(outer)});
  p.objects.push_back(Object{Furniture{.id = hardware_id, .name = "Hinge", .kind = "hinge"}});
  return p;
}

}  // namespace velk::test
