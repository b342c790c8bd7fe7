#pragma once
// The parameter records of the design commands that take a record: placement, object actions,
// panel shapes, new panels, doors and drawers. They come with a command, never from the project
// file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/basic.h"
#include "core/model/panel_geometry.h"
#include "core/model/room.h"

namespace velk {

// How a door or a drawer front sits on the carcass.
enum class Mount { Overlay, Half, Inset };
// The plane a new free panel lies in.
enum class Plane { Front, Horizontal, Vertical };

// object.to_wall, object.height, object.align, object.push: each command uses its own keys.
struct PlaceArgs {
  std::vector<Id> ids;
  std::optional<Side> wall;
  double gap = 0;
  std::optional<double> at;
  bool turn = true;
  std::optional<double> bottom;
  std::optional<double> top;
  std::optional<Id> to;
  std::optional<std::string> side;  // any text; the command checks the word
  bool flush = false;
  std::optional<std::string> dir;
  bool operator==(const PlaceArgs&) const = default;
};

// object.move, object.copy, object.rotate, object.mirror, object.remove, block.create,
// block.explode. Nothing is required: an empty object is a complete record.
struct ActionArgs {
  std::vector<Id> ids;
  Point d{0, 0, 0};
  std::optional<char32_t> axis;  // any one character; the command checks the letter
  double angle = 0;
  Point center{0, 0, 0};
  double at = 0;
  bool copy = false;
  Id count = 1;
  std::string name;
  bool operator==(const ActionArgs&) const = default;
};

// panel.corner, panel.cutout, panel.contour, panel.box, panel.resize.
struct ShapeArgs {
  Id id = 0;
  std::optional<std::vector<Seg>> segs;
  std::optional<Pair> at;
  std::optional<double> radius;
  std::optional<double> chamfer;
  std::optional<Pair> center;
  std::optional<Pair> size;
  std::optional<Point> lo;
  std::optional<Point> hi;
  bool operator==(const ShapeArgs&) const = default;
};

// panel.add (and panel.fill and the kitchen decor through it).
struct PanelArgs {
  std::string material;
  Plane plane = Plane::Front;
  Pair size{0, 0};
  Point position{0, 0, 0};
  std::string name;  // empty: the command names the panel
  std::optional<Texture> texture;  // none: the command chooses
  Kind kind = Kind::Body;
  std::optional<Id> block;  // none: the top level of the tree
  bool operator==(const PanelArgs&) const = default;
};

// The hinge side a door gets when its command names none.
inline constexpr std::string_view default_hinges = "left";

// door.add
struct DoorArgs {
  Pair at{0, 0};
  std::string material;
  Mount mount = Mount::Overlay;
  bool double_door = false;  // "double": two leaves
  double gap = 2;
  std::optional<std::string> edge;
  std::string hinges{default_hinges};  // any text: "right", "none", else left
  bool operator==(const DoorArgs&) const = default;
};

// drawers.add
struct DrawersArgs {
  Pair at{0, 0};
  std::string material;
  std::vector<double> heights;  // from the bottom up; 0: an automatic front
  Mount mount = Mount::Overlay;
  double gap = 2;
  std::optional<double> depth;
  std::optional<std::string> bottom;
  std::optional<std::string> edge;
  bool operator==(const DrawersArgs&) const = default;
};

}  // namespace velk
