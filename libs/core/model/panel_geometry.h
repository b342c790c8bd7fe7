#pragma once
// The records a panel is made of: its frame, contour segments, edge bands, holes, grooves, facings.
#include <string>
#include <variant>

#include "core/model/basic.h"

namespace velk {

enum class Kind { Body, Back, Door, Drawer };
enum class Texture { Default, Horizontal, Vertical };  // grain along x, along y, or free
enum class Face { Back, Front };

// A local frame: a local point p maps to origin + x*p0 + y*p1 + z*p2.
struct Frame {
  Point origin{0, 0, 0};
  Point x{1, 0, 0};
  Point y{0, 1, 0};
  Point z{0, 0, 1};
  bool operator==(const Frame&) const = default;
};

struct SegLine {
  Pair a{}, b{};
  bool operator==(const SegLine&) const = default;
};
// From a to b about the centre c, counter-clockwise when ccw is set.
struct SegArc {
  Pair a{}, b{}, c{};
  bool ccw = false;
  bool operator==(const SegArc&) const = default;
};
struct SegCircle {
  Pair c{};
  double r = 0;
  bool operator==(const SegCircle&) const = default;
};
using Seg = std::variant<SegLine, SegArc, SegCircle>;

// An edge band on one contour segment.
struct Edge {
  std::string material;
  double thickness = 0;
  double width = 0;
  double allowance = 0;
  bool clip = false;
  Count segment = 0;
  double overhang = 0;
  std::string sign;
  bool operator==(const Edge&) const = default;
};

struct Groove {
  std::string name;
  std::array<Pair, 2> path{};  // the groove line from a to b
  Pair across{};               // strip on the left of the line, looking from a to b
  Pair z{};                    // depth range across the thickness
  bool operator==(const Groove&) const = default;
};

// A hole in the panel's own axes.
struct Hole {
  Point pos{};
  Point dir{};
  double diameter = 0;
  double depth = 0;
  bool operator==(const Hole&) const = default;
};

struct FreeFacing {
  std::string material;
  Face face = Face::Back;
  Texture texture = Texture::Default;
  bool operator==(const FreeFacing&) const = default;
};

}  // namespace velk
