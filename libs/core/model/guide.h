#pragma once
// A guide line at one coordinate of one axis.
#include <string>

namespace velk {

struct Guide {
  std::string axis;  // "x", "y" or "z"
  double at = 0;
  bool operator==(const Guide&) const = default;
};

}  // namespace velk
