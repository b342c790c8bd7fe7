#pragma once
// Fasteners joining two tree panels, and the definitions that say which holes one fastener drills.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/basic.h"

namespace velk {

struct FastenerInst {
  Id id = 0;
  std::string kind;  // name of the definition
  Id a = 0;          // tried first as the face panel of the joint
  Id b = 0;          // tried first as the edge panel
  std::optional<std::vector<double>> positions;  // none: the definition's spacing rule places them
  bool outside = false;                          // flips the joint's side
  bool operator==(const FastenerInst&) const = default;
};

// One hole of a fastener, in the joint's axes.
struct HoleDef {
  std::string panel;   // "a" (face panel) or "b" (edge panel)
  Point at{};
  Point at_t{0, 0, 0};   // multiples of panel a's thickness added to at
  Point at_tb{0, 0, 0};  // multiples of panel b's thickness added to at
  Point dir{};
  double diameter = 0;
  double depth = 0;
  double depth_t = 0;    // multiple of panel a's thickness added to depth
  bool inward = false;   // y offset and direction follow the joint's side sign
  bool operator==(const HoleDef&) const = default;
};

struct Def {
  std::string name;
  std::vector<HoleDef> holes;
  double offset = 0;  // from each end of the joint to the first and last fastener
  double step = 0;    // largest spacing between neighbours
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  std::vector<std::pair<std::string, std::uint32_t>> items;  // (definition, how many) for lists and prices
  double grid = 0;                       // spacing rounded down to a multiple of it; 0 or less: none
  std::array<std::uint32_t, 2> rows{0, 0};  // extra holes below and above each hole of panel a
  double price = 0;
  bool operator==(const Def&) const = default;
};

}  // namespace velk
