#include "core/design/dispatcher.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/design/catalog_commands.h"
#include "core/design/material_commands.h"
#include "core/design/order_commands.h"
#include "core/design/project_commands.h"
#include "core/design/replace_material.h"
#include "core/design/room_commands.h"

namespace velk {

namespace {

// A command whose handler this build does not have yet: refused by name, never a silent success.
Result<json::Value> not_available(Project&, std::string_view name, const json::Value&) {
  return fail(fmt::format(msg("the command “{}” is not available yet"), name));
}

constexpr auto routes = std::to_array<CommandRoute>({
    // project, guide lines, moldings, collections, catalogue
    {"project.rename", rename_project},
    {"guide.add", add_guide},
    {"guide.set", set_guide},
    {"guide.remove", remove_guide},
    {"guide.clear", clear_guides},
    {"molding.add", edit_molding},
    {"molding.set", edit_molding},
    {"molding.remove", edit_molding},
    {"collection.save", save_collection},
    {"collection.remove", remove_collection},
    {"collection.apply", apply_collection},
    {"catalog.save", save_catalog},
    {"catalog.load", load_catalog},
    // order card and prices
    {"order.set", set_order},
    {"order.state", add_order_state},
    {"order.payment_add", add_payment},
    {"order.payment_remove", remove_payment},
    {"order.service_add", add_service},
    {"order.service_remove", remove_service},
    {"pricing.set", set_pricing},
    // room
    {"room.set", edit_room},
    {"room.remove", edit_room},
    {"room.item_add", edit_room},
    {"room.item_set", edit_room},
    {"room.item_remove", edit_room},
    // materials and edge bandings
    {"material.add", add_material},
    {"material.set", set_material},
    {"material.remove", remove_material},
    {"material.replace", replace_material},
    {"edge.add", add_edge},
    {"edge.set", set_edge},
    {"edge.remove", remove_edge},
    {"edge.replace", replace_material},
    // cabinets, shelves, partitions, countertops, corner units
    {"cabinet.add", not_available},
    {"cabinet.set", not_available},
    {"cabinet.remove", not_available},
    {"shelf.add", not_available},
    {"shelf.remove", not_available},
    {"partition.add", not_available},
    {"partition.remove", not_available},
    {"countertop.add", not_available},
    {"countertop.set", not_available},
    {"countertop.remove", not_available},
    {"corner.add", not_available},
    {"corner.set", not_available},
    {"corner.remove", not_available},
    {"cabinet.explode", not_available},
    {"corner.explode", not_available},
    {"countertop.explode", not_available},
    // kitchen
    {"kitchen.run", not_available},
    {"kitchen.plan", not_available},
    {"kitchen.add", not_available},
    {"door.add", not_available},
    {"drawers.add", not_available},
    // tree panels, blocks, fasteners, hardware models
    {"panel.add", not_available},
    {"panel.set", not_available},
    {"panel.remove", not_available},
    {"panel.fill", not_available},
    {"panel.facing", not_available},
    {"panel.edge", not_available},
    {"panel.groove", not_available},
    {"panel.groove_remove", not_available},
    {"panel.box", not_available},
    {"panel.resize", not_available},
    {"panel.corner", not_available},
    {"panel.cutout", not_available},
    {"panel.contour", not_available},
    {"block.set", not_available},
    {"block.remove", not_available},
    {"fastener.add", not_available},
    {"fastener.auto", not_available},
    {"fastener.set", not_available},
    {"fastener.remove", not_available},
    {"fastener.def", not_available},
    {"furniture.add", not_available},
    // placing objects and the object actions
    {"object.to_wall", not_available},
    {"object.height", not_available},
    {"object.align", not_available},
    {"object.push", not_available},
    {"object.move", not_available},
    {"object.copy", not_available},
    {"object.rotate", not_available},
    {"object.mirror", not_available},
    {"object.remove", not_available},
    {"block.create", not_available},
    {"block.explode", not_available},
});
static_assert(routes.size() == 86);

}  // namespace

std::span<const CommandRoute> command_routes() { return routes; }

Result<json::Value> dispatch_command(Project& project, std::string_view name, const json::Value& params) {
  const auto* route = std::ranges::find(routes, name, &CommandRoute::name);
  if (route == routes.end()) return fail(fmt::format(msg("unknown command “{}”"), name));
  return route->handler(project, name, params);
}

}  // namespace velk
