#pragma once
// The block row's context menu of the model-structure tree: the block's name, edited in place,
// and Ungroup. The menu fills requests; the tree runs them as commands after it is drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_intents.h"

namespace velk {

// The name the field shows: "Block: " in front of a name is left out.
std::string_view block_menu_shown_name(std::string_view name);

struct BlockRename {
  std::uint32_t id = 0;
  std::string name;
  bool operator==(const BlockRename&) const = default;
};

struct BlockMenuRequests {
  std::optional<BlockRename> rename;
  std::optional<std::uint32_t> ungroup;
};

// `block.set` for a rename and `block.explode` for Ungroup, in that order.
std::vector<intent::RunCommand> block_menu_commands(const BlockMenuRequests& requests);

}  // namespace velk
