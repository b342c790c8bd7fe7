#pragma once
// Drawer rules: where a cabinet's drawer fronts and boxes go, for the three runner systems.
#include <span>
#include <utility>
#include <vector>

#include "core/model/cabinet.h"
#include "core/model/materials.h"
#include "core/util/result.h"

namespace velk {

// The planned layout of one drawer, in cabinet coordinates.
struct DrawerBox {
  double front_x = 0;
  double front_y = 0;
  double front_width = 0;
  double front_height = 0;
  double section_x = 0;    // start of the section that holds the drawer
  double section_end = 0;  // its start plus its width
  double box_x = 0;        // left outer face of the box
  double box_y = 0;        // bottom of the box
  double box_z = 0;        // back of the box
  double box_width = 0;
  double box_height = 0;
  double box_depth = 0;  // from box_z to the front of the carcass
  double runner_y = 0;
  double side_height = 0;  // Atira side height (70, 144 or 176); 0 for the other runners
  bool operator==(const DrawerBox&) const = default;
};

// One stretch of the inner width between two vertical boards.
struct Section {
  double start = 0;
  double width = 0;
  bool operator==(const Section&) const = default;
};

// The sections between the side boards and the partitions (board thickness a).
std::vector<Section> cabinet_sections(const Cabinet& cab, double a);

// One box per drawer, bottom first. a: carcass board thickness; b: bottom (back material)
// thickness; c: depth lost at the back to a back groove.
Result<std::vector<DrawerBox>> check_drawers(const Cabinet& cab, double a, double b, double c);

// Works out b and c from the cabinet's back and back groove and plans its drawers; drawers
// that cannot be built give an empty list (no runners). Also returns b.
std::pair<std::vector<DrawerBox>, double> cabinet_drawer_boxes(std::span<const Material> materials,
                                                               const Cabinet& cab, double a);

// Shares out the automatic (0) fronts so that all fronts fill total - gaps; the last automatic
// front takes the rest of the division.
Result<std::vector<double>> drawer_front_heights(std::span<const double> heights, double total, double gaps);

}  // namespace velk
