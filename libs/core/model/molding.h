#pragma once
// Cornice, plinth, socle and profile runs.
#include <string>
#include <vector>

#include "core/model/basic.h"

namespace velk {

enum class MoldingKind { Cornice, Plinth, Socle, Profile };

struct Molding {
  Id id = 0;
  std::string name;
  MoldingKind kind = MoldingKind::Cornice;
  std::string profile;
  std::vector<Point> path;  // corner points; level runs along x or z
  Pair size{};              // profile height (up from the run) and depth (to the side)
  double piece = 0;         // length of one bought piece
  bool operator==(const Molding&) const = default;
};

}  // namespace velk
