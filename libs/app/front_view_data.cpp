/*
 * Carries the app's state into the front view and the view's result back. `front_view_data` works
 * out and owns the derived lists, `front_view_input` combines them with the app's own state for
 * one drawing, and `apply_front_view_step` stores the new view state and acts on what was picked.
 * The input points into both the app and the data, so both must outlive it and stay unchanged
 * while it is in use.
 */
#include "app/front_view_data.h"

#include "app/app.h"
#include "app/overloaded.h"
#include "app/part_refs.h"
#include "app/selection.h"
#include "core/model/queries.h"

namespace velk {

std::optional<OpeningTool> armed_opening_tool(const App& app) { return app.tools.opening; }

FrontViewData front_view_data(const App& app) {
  FrontViewData data;
  // Null when there are no parts to select from; the hidden and selected lists then stay empty,
  // while guides, cabinets and the tool are still filled in.
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  if (parts) {
    const Document& document = active_document(app);
    if (!document.hidden_parts.empty()) {
      // The document keeps part keys, while the view works with indices into the current parts, so
      // they are resolved on each call.
      const std::vector<PartKey> keys(document.hidden_parts.begin(), document.hidden_parts.end());
      data.hidden = part_indices_of_refs(*parts, keys);
    }
    data.selected = resolve_selection(app);
    data.object_parts = selected_object_part_indices(app);
    data.object_ids = selected_object_ids(app);
  }
  data.opening_tool = armed_opening_tool(app);
  if (const Project* project = active_project(app)) {
    data.guides = view_guides(*project);
    for (const Cabinet& c : project->cabinets)
      data.cabinets.push_back(CabinetOutline{c.position[0], c.position[1], c.width, c.height});
    // Without a tool, or with a material the project lacks, `opening_thickness` keeps its default.
    if (data.opening_tool)
      if (auto material = find_material(*project, data.opening_tool->material)) data.opening_thickness = material->thickness;
  }
  return data;
}

FrontViewInput front_view_input(const App& app, const FrontViewData& data, const ViewRect& area,
                                const PointerFacts& pointer) {
  FrontViewInput in;
  in.area = area;
  // Dereferenced without a check, so call this only once built parts exist.
  in.parts = *app.built_parts.parts;
  in.build_error = app.built_parts.error;
  in.fronts_shown = app.fronts_shown;
  in.hidden = data.hidden;
  in.selected = data.selected;
  in.object_parts = data.object_parts;
  in.object_ids = data.object_ids;
  in.own_project = active_project(app) != nullptr;
  in.guides = data.guides;
  in.cabinets = data.cabinets;
  in.grid = app.grid;
  in.guide_tool = app.tools.guide.has_value();
  // Points into `data`, not into the app, so a temporary must not be passed for `data`.
  in.opening_tool = data.opening_tool ? &*data.opening_tool : nullptr;
  in.opening_thickness = data.opening_thickness;
  in.ruler = app.ruler ? &*app.ruler : nullptr;
  in.pointer = pointer;
  return in;
}

void add_ruler_point(App& app, const ModelPoint& point, RulerView view) {
  if (!app.ruler) return;
  // Calls the overload that takes the ruler itself. The status text changes only when that gives a
  // measurement back.
  if (auto m = add_ruler_point(*app.ruler, point, view)) app.status_text = ruler_label(m->a, m->b);
}

void apply_front_view_step(App& app, const FrontViewState& state, const FrontPick& pick) {
  app.front_view = state;
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const front_pick::Click& c) {
                   // `select_part` is steered by the app's flag, so the click's own value is put
                   // in for this call and the earlier one restored.
                   const bool additive = app.additive_selection;
                   app.additive_selection = c.additive;
                   select_part(app, c.part);
                   app.additive_selection = additive;
                 },
                 [&](const front_pick::Secondary& s) { ensure_part_selected(app, s.part); },
                 [&](const front_pick::Band& b) { select_band_parts(app, b.parts, b.additive); },
                 [&](const front_pick::RulerPoint& r) { add_ruler_point(app, r.at, RulerView::Front); },
             },
             pick);
}

// Turns the axis name into an index: "x" gives 0, "y" gives 1 and any other text 2. The project's
// order is kept.
std::vector<ViewGuide> view_guides(const Project& project) {
  std::vector<ViewGuide> guides;
  guides.reserve(project.guides.size());
  for (const Guide& g : project.guides)
    guides.push_back(ViewGuide{g.axis == "x" ? 0u : (g.axis == "y" ? 1u : 2u), g.at});
  return guides;
}

}  // namespace velk
