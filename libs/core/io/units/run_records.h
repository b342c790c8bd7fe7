#pragma once
// The parameter records of kitchen.run's decor and unit cut-outs. They come with a command or from
// the decor values a kitchen keeps as raw JSON, never as records of the project file.
#include <optional>
#include <string>

#include "core/model/basic.h"

namespace velk {

// A profile run laid along the units: plinth, top plinth or cornice.
struct RunMolding {
  std::string profile;       // name of the bought profile
  std::optional<Pair> size;  // none: the decor layer chooses the size
  double piece = 0;          // bought length of one piece
  double over = 0;
  bool operator==(const RunMolding&) const = default;
};

// The visor boards over the wall units.
struct RunVisor {
  std::string material;
  double over = 20;  // how far a board stands out past the fronts
  double side = 20;  // how far a board stands out past an open end
  bool operator==(const RunVisor&) const = default;
};

// A sink or hob cut-out of a kitchen unit. An empty object is a complete cut-out.
struct RunCutout {
  std::string kind;  // "sink" or "hob" by convention; the kitchen commands check it
  std::optional<double> z;
  std::optional<Pair> size;  // width and depth of a rectangular cut-out
  std::optional<double> diameter;
  double radius = 0;
  bool operator==(const RunCutout&) const = default;
};

}  // namespace velk
