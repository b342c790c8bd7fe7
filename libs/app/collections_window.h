#pragma once
// The Collections window's decisions: each row's summary, what saving takes from the kitchen, the
// commands of its buttons and the price list it asks the document server for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_intents.h"
#include "core/model/project.h"

namespace velk {

// A price list asked for in one frame: of a collection, or of the kitchen's own materials (none).
struct PriceListRequest {
  std::optional<std::string> collection;
  bool operator==(const PriceListRequest&) const = default;
};

// The carcass, front and countertop materials that are set, joined by " · ".
std::string collection_summary(const Collection& collection);

// Saving needs a cabinet to take the materials from and a name that is not blank.
bool can_save_collection(const Project& project, std::string_view name);
// The kitchen's own price list needs a cabinet.
bool can_price_kitchen(const Project& project);

// `collection.save` with the kitchen's materials: the first cabinet's carcass, fronts and edge
// bandings, the first back panel and handle found in cabinet order, the first countertop's
// material. The name is trimmed. Only for a project with a cabinet.
intent::RunCommand save_collection_command(const Project& project, std::string_view name);
intent::RunCommand apply_collection_command(const std::string& name);
intent::RunCommand remove_collection_command(const std::string& name);

// After the window was drawn: its open state kept, the queue run in order, then the price list
// export started for the collection asked for.
void finish_collections_window(App& app, bool open, std::vector<intent::RunCommand> queue,
                               std::optional<PriceListRequest> price_list);

}  // namespace velk
