#pragma once
// An L-shaped corner unit.
#include <optional>
#include <string>
#include <vector>

#include "core/model/basic.h"

namespace velk {

struct Corner {
  Id id = 0;
  std::string name;
  std::optional<std::string> fastener;
  Point position{0, 0, 0};
  double width_x = 0;  // wing along x
  double width_z = 0;  // wing along z
  double height = 0;
  double depth = 0;    // of both wings
  std::string material;
  std::optional<std::string> edge;
  std::optional<std::string> door_edge;  // falls back to edge
  double plinth = 0;
  std::optional<std::string> back;  // the two backs behind both wings
  std::vector<double> shelves;      // heights above the bottom's top face
  bool doors = false;
  std::optional<std::string> door_material;  // falls back to material
  double door_gap = 2;
  bool operator==(const Corner&) const = default;
};

}  // namespace velk
