#pragma once
// One piece of hardware placed in the model: cabinet hardware and the tree's hardware models alike.
#include "core/model/object_tree.h"

namespace velk {

struct HardwareItem {
  Furniture furniture;
  Frame world;  // where the piece's own axes lie in the world
  bool operator==(const HardwareItem&) const = default;
};

}  // namespace velk
