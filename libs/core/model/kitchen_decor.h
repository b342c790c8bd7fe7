#pragma once
// What the kitchen layout laid besides its units, kept so it can be laid again.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/model/basic.h"

namespace velk {

struct WallBack {
  bool operator==(const WallBack&) const = default;
};
struct WallLeft {
  bool operator==(const WallLeft&) const = default;
};
struct WallRight {
  double x = 0;  // the right wall's x
  bool operator==(const WallRight&) const = default;
};
using Wall = std::variant<WallBack, WallLeft, WallRight>;

// A JSON value kept unchanged, as its compact text (object keys sorted, as generic values keep them),
// so that equal values have equal texts.
struct RawJson {
  std::string text;
  bool operator==(const RawJson&) const = default;
};

using WallIds = std::pair<Wall, std::vector<Id>>;

struct KitchenDecor {
  Point origin{};  // floor corner where the back and left walls meet
  double right_x = 0;
  bool has_right = false;
  std::optional<double> front_wall;  // z of the room's front wall, when the room is used
  double wall_bottom = 0;            // underside of the wall units above the origin
  std::vector<WallIds> walls;        // units per wall in order, base before wall units; Back first
  std::vector<WallIds> countertops;  // countertop pieces per wall
  std::optional<RawJson> plinth;
  std::optional<RawJson> top_plinth;
  std::optional<RawJson> visor;
  std::optional<RawJson> cornice;
  std::vector<Id> made;  // plinth strips, then moldings, then visor boards
  bool operator==(const KitchenDecor&) const = default;
};

}  // namespace velk
