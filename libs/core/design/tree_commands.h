#pragma once
// Commands on the object tree by number: panel.set, panel.remove, block.set, block.remove,
// panel.groove_remove; the fasteners that join two tree panels (fastener.add, fastener.set,
// fastener.remove, fastener.def, fastener.auto) and hardware models from files (furniture.add).
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"
#include "core/parts/built_part.h"
#include <vector>
#include <optional>

namespace velk {

Result<json::Value> set_tree_panel(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_tree_panel(Project& project, std::string_view name, const json::Value& params);
// The block's fields only: its contents never change through block.set.
Result<json::Value> set_block(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_block(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_panel_groove(Project& project, std::string_view name, const json::Value& params);

// {"id": n}; the two panels must join, edge on face, in either order.
Result<json::Value> add_fastener(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> set_fastener(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> remove_fastener(Project& project, std::string_view name, const json::Value& params);
// A definition replaces the one of its name, else is appended; the built-in ones are copied in
// when the project had none.
Result<json::Value> define_fastener(Project& project, std::string_view name, const json::Value& params);
// {"ids": [...]}: one fastener for each joint between the chosen tree panels that none joins yet.
Result<json::Value> auto_fasteners(Project& project, std::string_view name, const json::Value& params);

// {"id": n}: a hardware model file placed with the low corner of its box at `position`.
Result<json::Value> add_furniture(Project& project, std::string_view name, const json::Value& params);

// A part built from a tree panel (panel id not 0), and listed when a list is given.
bool part_chosen(const BuiltPart& part, const std::optional<std::vector<Id>>& ids);

}  // namespace velk
