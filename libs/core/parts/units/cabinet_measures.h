#pragma once
// What a cabinet's carcass settles once and its fronts build on.
#include <optional>
#include <vector>

#include "core/parts/drawers.h"
#include "core/parts/part_makers.h"
#include "core/model/materials.h"

namespace velk {

struct CabinetMeasures {
  Material material;  // the carcass board
  std::optional<EdgeMaterial> edge;       // carcass front edges
  std::optional<EdgeMaterial> door_edge;  // door fronts: their own banding, else the carcass one
  std::optional<EdgeMaterial> box_edge;   // drawer boxes: their own banding, else the carcass one
  double w = 0, h = 0, d = 0;
  double t = 0;   // carcass board thickness
  double p = 0;   // plinth
  double iw = 0;  // w - 2t
  double ih = 0;  // h - p - 2t
  double side_height = 0, side_base = 0;
  std::optional<Material> back;
  double bt = 0;                          // back thickness
  std::optional<BackGrooveCut> groove;    // set only when the back sits in grooves
  double bz = 0;                          // depth taken at the back by the groove
  double inner_depth = 0;                 // d - bz
  std::optional<double> rails;            // rail width when rails replace the top panel
  bool rails_on_edge = false;
  std::vector<Section> sections;          // between sides and partitions, left to right
  std::vector<DrawerBox> drawers;         // bottom first
  double drawer_zone_top = 0;             // above the bottom's top face; 0 without drawers
  bool operator==(const CabinetMeasures&) const = default;
};

}  // namespace velk
