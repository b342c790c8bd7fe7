#pragma once
// The Collections window's body: the project's collections with their actions, the save row and
// the kitchen's own price list.
#include <optional>
#include <string>
#include <vector>

#include "app/collections_window.h"

namespace velk {

void show_collections_window(const Project& project, std::string& collection_name, std::vector<intent::RunCommand>& queue,
                             std::optional<PriceListRequest>& price_list);

}  // namespace velk
