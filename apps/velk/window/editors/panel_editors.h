#pragma once
// The Properties tab's sections for free panels, countertops and hardware models, and the parts
// they share. Like every editor they change nothing: finished edits are appended to `pending`,
// and tool settings the user changed are written into `tools`, which the tab sends on.
#include <optional>
#include <string>
#include <string_view>

#include "app/any_intent.h"
#include "app/edit_tool_settings.h"
#include "app/editors/contour_view.h"
#include "app/field_edits.h"
#include "app/palette_tools.h"
#include "core/model/project.h"
#include "core/parts/built_part.h"

namespace velk {

struct App;

// The title of a section and the tab's hints.
void section_title(const std::string& text);
void weak_hint(std::string_view english);
// A text in a frame with a light fill, as the title and the inspectors' values are shown; the
// probe reads it as `key` with the text as its value.
void value_box(std::string_view key, const std::string& text);
// A text as it is, read by the probe as `key`.
void plain_label(std::string_view key, const std::string& text);
// A label in red, as problems are shown.
void problem_label(const std::string& text);
// A label that shows whether it is chosen; true when clicked.
bool selectable_label(const char* text, bool selected);

// The read-only grid "part_info" about the part.
void part_inspector(const BuiltPart& part);

// The grid of a free panel's own fields and "Delete panel".
void free_panel_editor(const Project& project, const FreePanel& panel, const BuiltPart& built, PendingEdits& pending);
// The grid of a countertop's fields, "Explode into a panel" and "Delete countertop".
void countertop_editor(const Project& project, const Countertop& countertop, PendingEdits& pending);

// The "Fasteners" section of a free panel: the kind, the joins of the selection, the instances on
// the panel and the project's fastener problems.
void panel_fasteners_section(const App& app, const Project& project, std::uint32_t panel, FastenerTool& fastener,
                             PendingEdits& pending);
// The edge banding and contour tools below the free panel editor.
void panel_edge_contour_tools(const Project& project, const FreePanel& panel, const BuiltPart& built, EditToolSettings& tools,
                              PendingEdits& pending);

// A free panel's contour fitted into a strip `height` points high as wide as there is room;
// reports a click inside it in the frame it happened.
std::optional<ContourClick> contour_canvas(std::span<const Seg> segs, std::span<const Edge> edges, float height);

// The view of the focused hardware model. Sets `clear_focus` when the model is gone or deleted.
void hardware_model_view(const App& app, TransformParams& rotation, PendingEdits& pending, bool& clear_focus);

}  // namespace velk
