#pragma once
// The "Fasteners" section of a free panel without the toolkit: which selected objects are panels,
// the joins its buttons queue, the fastener instances listed on the panel.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/field_edits.h"
#include "core/model/project.h"

namespace velk {

struct App;

// The selected objects, in selection order, that are free panels of the project (inside blocks
// too); cabinets and other objects are left out.
std::vector<std::uint32_t> selected_panel_ids(const App& app, const Project& project);

// "Between selected": only for exactly two panels, the first on the second in selection order.
bool can_join_between(std::span<const std::uint32_t> panels);
std::optional<PendingEdit> join_between_edit(const std::string& kind, std::span<const std::uint32_t> panels);
// "On all joints of the selection": every selected panel, none as an empty list.
PendingEdit join_all_edit(const std::string& kind, std::span<const std::uint32_t> panels);
PendingEdit fastener_remove_edit(std::uint32_t fastener);

// A fastener instance joining the panel: its id and "Confirmat 7x50 — panels 12 and 40", translated.
struct PanelFastenerRow {
  std::uint32_t id = 0;
  std::string label;
  bool operator==(const PanelFastenerRow&) const = default;
};
std::vector<PanelFastenerRow> panel_fastener_rows(const Project& project, std::uint32_t panel);

}  // namespace velk
