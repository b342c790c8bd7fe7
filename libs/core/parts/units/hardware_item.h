#pragma once
// A piece of cabinet hardware placed in the model: the record of a hardware model with its world frame.
#include "core/model/object_tree.h"

namespace velk {

struct HardwareItem {
  Furniture furniture;  // holes and box in the item's own axes
  Frame world;          // where those axes lie in the world
  bool operator==(const HardwareItem&) const = default;
};

}  // namespace velk
