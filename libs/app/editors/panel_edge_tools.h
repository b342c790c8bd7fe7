#pragma once
// What the edge banding and contour tools of a free panel queue: a click on its contour under the
// chosen operation, the buttons for all edges, the size of a four-sided panel and its grooves.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/editors/contour_view.h"
#include "app/edit_tool_settings.h"
#include "app/field_edits.h"
#include "core/model/object_tree.h"

namespace velk {

// The chosen edge banding as the row shows it: kept while it is among the names, else the first
// name (none when there are none).
std::optional<std::string> corrected_edging(std::span<const std::string> names, const std::optional<std::string>& chosen);

// The command of a click on the contour under the settings' operation; none when the click lacks
// the segment or vertex the operation needs. A click on an edge that already carries the chosen
// banding takes it off.
std::optional<PendingEdit> contour_click_edit(const FreePanel& panel, const EditToolSettings& tools, const ContourClick& click);

// "All edges" with the chosen banding (or none), and "Remove from all".
PendingEdit all_edges_edit(const FreePanel& panel, const EditToolSettings& tools);
PendingEdit remove_all_edges_edit(const FreePanel& panel);

// The "Size:" row committed: a resize when the typed size differs from the built one.
std::optional<PendingEdit> resize_edit(std::uint32_t panel_id, const Pair& built, const Pair& typed);

// "Groove 1 4.3×8": the name, the width across and the depth.
std::string groove_label(const Groove& groove);
PendingEdit groove_remove_edit(std::uint32_t panel_id, std::size_t index);

// What a click on the contour does under the operation, English.
std::string_view operation_hint(ContourOperation operation);
// The prefix of the operation's size field, shown as written; empty when it has none.
std::string_view operation_size_prefix(ContourOperation operation);

}  // namespace velk
