#pragma once
// The whole design of one document: plain records, linked only by names and ids.
#include <optional>
#include <string>
#include <vector>

#include "core/model/basic.h"
#include "core/model/cabinet.h"
#include "core/model/materials.h"
#include "core/model/corner.h"
#include "core/model/countertop.h"
#include "core/model/fastener.h"
#include "core/model/guide.h"
#include "core/model/kitchen_decor.h"
#include "core/model/molding.h"
#include "core/model/object_tree.h"
#include "core/model/order.h"
#include "core/model/pricing.h"
#include "core/model/room.h"

namespace velk {

struct Project {
  std::string format;  // "velk/2" in memory after a load or a new project
  std::string name;
  std::vector<Material> materials;
  std::vector<EdgeMaterial> edges;
  std::vector<Cabinet> cabinets;
  std::vector<Countertop> countertops;
  std::vector<Corner> corners;
  std::vector<Object> objects;
  std::vector<FastenerInst> fasteners;
  std::vector<Def> fastener_defs;  // empty: the built-in definitions apply
  std::vector<Guide> guides;
  Pricing pricing;
  std::optional<Room> room;
  std::vector<Molding> moldings;
  Order order;
  std::vector<Id> kitchen_built;  // what the kitchen layout made
  std::optional<KitchenDecor> kitchen_decor;
  bool operator==(const Project&) const = default;
};

}  // namespace velk
