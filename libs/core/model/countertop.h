#pragma once
// A countertop with an optional L-shaped end and its sink and hob cut-outs.
#include <optional>
#include <string>
#include <vector>

#include "core/model/basic.h"
#include "core/model/cabinet.h"

namespace velk {

struct Wing {
  End side = End::Left;
  double length = 0;  // reach from the back edge, more than the countertop's depth
  double width = 0;   // extent along the countertop's length
  double radius = 0;  // inside corner
  bool operator==(const Wing&) const = default;
};

// Either a circle (diameter alone) or a rectangle (size, with rounded corners of radius).
struct Cutout {
  std::string kind;  // label used in messages
  Pair center{};     // x along the length, y from the back edge
  std::optional<Pair> size;
  std::optional<double> diameter;
  double radius = 0;
  bool operator==(const Cutout&) const = default;
};

struct Countertop {
  Id id = 0;
  std::string name;
  std::string material;
  Point position{0, 0, 0};  // back left corner; pivot of rotation
  double length = 0;
  double depth = 0;
  std::optional<std::string> edge;  // front edges
  std::optional<Wing> wing;
  std::vector<Cutout> cutouts;
  double rotation = 0;
  bool operator==(const Countertop&) const = default;
};

}  // namespace velk
