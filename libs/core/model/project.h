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
#include "core/util/shared_list.h"

namespace velk {

// The long lists are shared with the project's copies (an edit's, the undo steps') record by
// record until one is changed, so that a copy and a compare cost what differs.
struct Project {
  std::string format;  // "velk/2" in memory after a load or a new project
  std::string name;
  std::vector<Material> materials;
  std::vector<EdgeMaterial> edges;
  SharedList<Cabinet> cabinets;
  SharedList<Countertop> countertops;
  SharedList<Corner> corners;
  SharedList<Object> objects;
  std::vector<FastenerInst> fasteners;
  std::vector<Def> fastener_defs;  // empty: the built-in definitions apply
  std::vector<Guide> guides;
  Pricing pricing;
  std::optional<Room> room;
  SharedList<Molding> moldings;
  Order order;
  std::vector<Id> kitchen_built;  // what the kitchen layout made
  std::optional<KitchenDecor> kitchen_decor;
  bool operator==(const Project&) const = default;
};

}  // namespace velk
