#pragma once
// A cabinet (module) and its sub-records. Its own axes have the origin at the back left bottom corner.
#include <optional>
#include <string>
#include <vector>

#include "core/model/basic.h"

namespace velk {

enum class End { Left, Right };
enum class HingeSide { Left, Right, None };
enum class HandlePlace { Top, Middle, Bottom };
enum class Lift { Gas, BlumHkS };
enum class Runners { Ball, BlumTandem550h, HettichAtira };

struct Shelf {
  Count section = 0;  // index of the section between partitions
  double height = 0;  // above the bottom
  bool operator==(const Shelf&) const = default;
};

struct Oven {
  double niche = 600;  // height of the oven opening below the top
  double vent = 60;    // air gap at the back
  bool operator==(const Oven&) const = default;
};

struct Blind {
  End side = End::Left;
  std::optional<double> width;    // computed by the builder when absent
  std::optional<double> spacer;   // 29 with hangers, 39 otherwise when absent
  bool operator==(const Blind&) const = default;
};

struct BackGroove {
  double offset = 16;            // distance of the groove from the back edge
  double depth = 8;
  std::optional<double> width;   // the back's thickness plus 1 when absent
  bool operator==(const BackGroove&) const = default;
};

struct Handle {
  double centres = 0;                 // hole distance; 0 or less means a knob
  std::optional<std::string> name;    // the hardware item's name
  std::optional<HandlePlace> place;   // bottom with hangers, top otherwise when absent
  double dx = 40;                     // from a door's free edge
  double dy = 150;                    // from a door's top or bottom edge
  std::optional<double> drawer_x;     // two handles per drawer front at this distance from each side
  bool operator==(const Handle&) const = default;
};

struct Cabinet {
  Id id = 0;
  std::string name;
  std::optional<std::string> fastener;  // fastener definition of the carcass joints
  Point position{0, 0, 0};              // back left bottom corner; pivot of rotation
  double width = 0;
  double height = 0;
  double depth = 0;
  std::string material;
  std::optional<std::string> edge;       // carcass front edges
  std::optional<std::string> door_edge;  // falls back to edge
  std::optional<std::string> box_edge;   // drawer-box parts; falls back to edge
  double plinth = 0;
  bool legs = false;
  double plinth_recess = 0;
  std::optional<double> rails;  // front and back rails replace the top panel
  bool upright_rails = false;
  bool hangers = false;
  std::optional<std::string> back;  // back panel material; no back when absent
  std::optional<BackGroove> back_groove;
  std::vector<double> partitions;  // x of each partition's left face from the left outer face
  std::vector<Shelf> shelves;
  std::uint32_t doors = 0;
  std::optional<std::string> door_material;  // falls back to material
  double door_gap = 2;
  std::vector<double> drawers;  // front heights, 0 meaning automatic
  std::optional<double> drawer_depth;
  Count drawer_section = 0;
  Runners runners = Runners::Ball;
  HingeSide door_hinges = HingeSide::Left;
  std::optional<Lift> lift;
  std::optional<Handle> handle;  // none means no handles at all
  std::optional<Blind> blind;
  bool open_bottom = false;
  std::optional<Oven> oven;
  bool plinth_back = false;
  double rotation = 0;  // degrees about the vertical axis through position
  bool operator==(const Cabinet&) const = default;
};

}  // namespace velk
