#include "core/design/dispatcher.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace velk {

namespace {

// A command whose handler this build does not have yet: refused by name, never a silent success.
Result<json::Value> not_available(Project&, std::string_view name, const json::Value&) {
  return fail(fmt::format("the command “{}” is not available yet", name));
}

constexpr auto routes = std::to_array<CommandRoute>({
    // project, guide lines, moldings, collections, catalogue
    {"project.rename", not_available},
    {"guide.add", not_available},
    {"guide.set", not_available},
    {"guide.remove", not_available},
    {"guide.clear", not_available},
    {"molding.add", not_available},
    {"molding.set", not_available},
    {"molding.remove", not_available},
    {"collection.save", not_available},
    {"collection.remove", not_available},
    {"collection.apply", not_available},
    {"catalog.save", not_available},
    {"catalog.load", not_available},
    // order card and prices
    {"order.set", not_available},
    {"order.state", not_available},
    {"order.payment_add", not_available},
    {"order.payment_remove", not_available},
    {"order.service_add", not_available},
    {"order.service_remove", not_available},
    {"pricing.set", not_available},
    // room
    {"room.set", not_available},
    {"room.remove", not_available},
    {"room.item_add", not_available},
    {"room.item_set", not_available},
    {"room.item_remove", not_available},
    // materials and edge bandings
    {"material.add", not_available},
    {"material.set", not_available},
    {"material.remove", not_available},
    {"material.replace", not_available},
    {"edge.add", not_available},
    {"edge.set", not_available},
    {"edge.remove", not_available},
    {"edge.replace", not_available},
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
  if (route == routes.end()) return fail(fmt::format("unknown command “{}”", name));
  return route->handler(project, name, params);
}

}  // namespace velk
