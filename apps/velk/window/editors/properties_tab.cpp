/*
 * Draws the editor for the current selection without changing the App, which arrives const. The
 * tab works on copies of the tool settings and on a queue of pending edits; it hands both by
 * reference down through `object_editor` to the section that fits the part. After drawing, copies
 * that differ and all queued edits become intents in the outbox. Nothing drawn here therefore sees
 * the effect of an edit made in the same call.
 */
#include "velk/window/editors/properties_tab.h"

#include <imgui.h>

#include <algorithm>

#include <fmt/format.h>

#include "app/app.h"
#include "app/editors/formula_var_sets.h"
#include "app/editors/part_inspector_rows.h"
#include "app/intent.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/editors/cabinet_editor.h"
#include "velk/window/editors/list_rows.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

namespace {

constexpr float title_space = 6;

// The name is put in before translation, so `translate` receives the finished English text, such
// as `Cabinet “Base”`. The template comes in as an argument and fmt cannot check it at compile
// time, hence `fmt::runtime`.
void heading(std::string_view english_template, const std::string& name) {
  section_title(translate(fmt::format(fmt::runtime(english_template), name)));
}

void cabinet_section(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  heading(msg("Cabinet “{}”"), cabinet.name);
  with_formula_vars(cabinet_formula_vars(project, cabinet), [&] { cabinet_editor(project, cabinet, pending); });
  const std::string hover = translate(msg("Parts become separate panels of a block; cabinet parameters stop applying"));
  // The click only queues the command with the cabinet's id; the cabinet stays valid for the rest
  // of the drawing.
  if (ui::button(translate(msg("Explode into panels")).c_str(), true, hover.c_str()))
    queue_command(pending, "cabinet.explode", object_id_params(cabinet.id));
}

void panel_section(const App& app, const Project& project, const FreePanel& panel, const BuiltPart& part, EditToolSettings& tools,
                   FastenerTool& fastener, PendingEdits& pending) {
  // `tools` and `fastener` refer to the tab's own copies, so a change made in one of these blocks
  // is seen by those drawn after it and leaves as an intent at the end.
  panel_fasteners_section(app, project, panel.id, fastener, pending);
  section_title(translate(msg("Panel")));
  with_formula_vars(panel_formula_vars(part), [&] { free_panel_editor(project, panel, part, pending); });
  ImGui::Separator();
  panel_edge_contour_tools(project, panel, part, tools, pending);
}

// The editor of the object the part belongs to; none draws nothing.
void object_editor(const App& app, const Project& project, const BuiltPart& part, EditToolSettings& tools, FastenerTool& fastener,
                   PendingEdits& pending) {
  // `part.object` is looked up among the cabinets, then the corner units, then the countertops.
  // Each match returns, so one editor at most is drawn.
  if (const auto cabinet = std::ranges::find(project.cabinets, part.object, &Cabinet::id); cabinet != project.cabinets.end()) {
    cabinet_section(project, *cabinet, pending);
    return;
  }
  if (const auto corner = std::ranges::find(project.corners, part.object, &Corner::id); corner != project.corners.end()) {
    heading(msg("Corner unit “{}”"), corner->name);
    with_formula_vars(corner_formula_vars(project, *corner), [&] { corner_unit_editor(project, *corner, pending); });
    return;
  }
  if (const auto top = std::ranges::find(project.countertops, part.object, &Countertop::id); top != project.countertops.end()) {
    heading(msg("Countertop “{}”"), top->name);
    countertop_editor(project, *top, pending);
    return;
  }
  // A zero panel id means that the part comes from no free panel, so there is nothing left to look
  // for.
  if (part.panel == 0) return;
  for (const FreePanel* panel : flatten_objects(project))
    if (panel->id == part.panel) {
      panel_section(app, project, *panel, part, tools, fastener, pending);
      return;
    }
}

}  // namespace

void draw_properties_tab(const App& app, Outbox& out) {
  value_box("title", properties_title(app));
  ImGui::Dummy({0, ui::pt(title_space)});

  EditToolSettings tools = app.edit_tools;
  // The fastener kind and the rotation are the palette's tools' too: one value for both.
  ArmedTools armed = app.tools;
  PendingEdits pending;
  bool clear_focus = false;
  // Null when no part is selected; the branches below rely on that to choose the hint.
  const BuiltPart* part = last_selected_part(app);
  // A focused hardware model wins over a selected part, so the inspector is not drawn while one is
  // in focus.
  if (active_document(app).selected_object) {
    hardware_model_view(app, armed.transform, pending, clear_focus);
  } else if (part) {
    part_inspector(*part);
    ImGui::Separator();
    if (const Project* project = active_project(app)) {
      // The editors only queue, so the project they read stays as it is for the whole call.
      object_editor(app, *project, *part, tools, armed.fastener, pending);
    } else {
      weak_hint(msg("The Bazis model is read-only. “Make editable” is in the top bar."));
    }
  } else {
    weak_hint(msg("Select a part by clicking it in 3D, in the front view or in the model structure. Ctrl+click adds to the selection."));
  }
  // The comparison keeps a frame in which nothing was changed from sending an intent.
  if (tools != app.edit_tools) out.push_back(intent::SetEditTools{std::move(tools)});
  if (armed != app.tools) out.push_back(intent::SetArmedTools{std::move(armed)});
  for (PendingEdit& edit : pending) out.push_back(intent::RunCommand{std::move(edit.name), std::move(edit.params)});
  // Sends the part selection as it already stands, after the commands, so leaving the focus does
  // not lose the selected parts.
  if (clear_focus) out.push_back(intent::Select{active_document(app).selected_parts});
}

}  // namespace velk
