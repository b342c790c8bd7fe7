#pragma once
// What the model structure tab asks for while its tree is drawn, and how the window carries it
// out after drawing: the selection, the focused object and the hidden parts change directly (they
// are the document's window state); blocks and moldings change only through design commands.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/model_tree.h"
#include "app/selection_actions.h"

namespace velk {

struct App;

struct StructureRename {
  std::uint32_t block = 0;
  std::string name;  // as typed
  bool operator==(const StructureRename&) const = default;
};

struct StructureSelect {
  std::vector<std::size_t> indices;
  bool additive = false;  // Ctrl held: each part toggled in or out
  bool operator==(const StructureSelect&) const = default;
};

// The requests of one drawing of the tree; all empty at the start of each frame.
struct StructureActions {
  std::optional<std::size_t> pressed_part;  // a part row's context menu is opening
  std::optional<StructureSelect> select;
  // An eye button's parts; an empty list makes every hidden part visible.
  std::optional<std::vector<std::size_t>> hide_toggle;
  std::optional<StructureRename> rename;
  std::optional<std::uint32_t> focus;  // a hardware row
  std::optional<std::uint32_t> ungroup;
  std::optional<std::uint32_t> remove;  // a molding's delete button
  std::optional<SelectionAction> selection_action;
  bool empty() const { return *this == StructureActions{}; }
  bool operator==(const StructureActions&) const = default;
};

// Carries the requests out in a fixed order: select, pressed part, selection action, focus, hide,
// ungroup, rename, delete. The commands go through `run_document_command`.
void apply_structure_actions(App& app, const StructureActions& actions);

// What the tab's header offers this frame.
struct StructureHeader {
  bool group_enabled = false;
  std::optional<std::uint32_t> ungroup_target;  // the block whose parts are exactly the selection
  bool show_hidden_enabled = false;
  bool operator==(const StructureHeader&) const = default;
};
StructureHeader structure_header(const App& app);

// The eye of these parts shows "show" when every one of them is hidden (and something is).
bool parts_all_hidden(const std::set<PartKey>& hidden, std::span<const PartKey> keys, std::span<const std::size_t> indices);

}  // namespace velk
