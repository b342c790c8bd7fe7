/*
 * Turns what a 3D view reports into a selection change, a ruler point or one document command.
 * apply_view_event dispatches on the event's type: picks and empty clicks edit the active
 * document's selection, while a finished move or resize becomes JSON parameters for
 * run_document_command. The selection has two parts, a list of part references and one focused
 * object id, and the pick handlers here keep them consistent.
 */
#include "app/three_d_events.h"

#include <algorithm>

#include "app/app.h"
#include "app/command.h"
#include "app/front_view_data.h"
#include "app/overloaded.h"
#include "app/part_refs.h"
#include "app/selection.h"
#include "view/front_tools.h"

namespace velk {

namespace {
json::Array point_value(const std::array<double, 3>& p) {
  return {length_value(p[0]), length_value(p[1]), length_value(p[2])};
}

void forget_selection(Document& document) {
  document.selected_parts.clear();
  document.selected_object.reset();
}

void object_picked(App& app, const view_event::ObjectPicked& e) {
  Document& document = active_document(app);
  const Project* project = active_project(app);
  // An id that belongs to a cabinet of the project selects that cabinet's parts; another id is
  // focused as a single object.
  const bool cabinet = project && std::ranges::any_of(project->cabinets, [&](const Cabinet& c) { return c.id == e.id; });
  if (cabinet) {
    if (const std::vector<BuiltPart>* parts = selectable_parts(app)) {
      std::vector<std::size_t> own;
      for (std::size_t i = 0; i < parts->size(); ++i)
        if ((*parts)[i].object == e.id) own.push_back(i);
      // Indices hold only for the current parts list, so the selection is stored as references,
      // which resolve_selection turns back into indices.
      document.selected_parts = part_refs_of_indices(*parts, own);
    }
    document.selected_object.reset();
    return;
  }
  // An additive pick of the object already focused must return here, or the next line would drop
  // the parts selected beside it.
  if (e.additive && document.selected_object == e.id) return;
  document.selected_parts.clear();
  document.selected_object = e.id;
}

void moved(App& app, const view_event::Moved& e) {
  const std::vector<std::uint32_t> ids = selected_object_ids(app);
  if (ids.empty()) return;
  json::Array list;
  for (std::uint32_t id : ids) list.emplace_back(id);
  CommandParams params;
  params.insert("ids", std::move(list));
  params.insert("d", point_value(e.d));
  (void)run_document_command(app, "object.move", std::move(params));
}

void box_changed(App& app, const view_event::BoxChanged& e) {
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  if (!parts) return;
  const std::vector<std::size_t> selected = resolve_selection(app);
  // Only the first selected part is resized, and a part whose panel id is 0 sends no command.
  if (selected.empty() || (*parts)[selected.front()].panel == 0) return;
  CommandParams params;
  params.insert("id", json::Value(std::uint32_t{(*parts)[selected.front()].panel}));
  params.insert("lo", point_value(e.lo));
  params.insert("hi", point_value(e.hi));
  (void)run_document_command(app, "panel.box", std::move(params));
}
}  // namespace

void apply_view_event(App& app, const ViewEvent& event) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const view_event::PartPicked& e) { select_part(app, e.part); },
                 [&](const view_event::ClickedNothing&) {
                   // While the parts have a build error, or additive selection is on, an empty
                   // click leaves the selection as it was.
                   if (!app.built_parts.error && !app.additive_selection) forget_selection(active_document(app));
                 },
                 [&](const view_event::Secondary& e) { ensure_part_selected(app, e.part); },
                 [&](const view_event::ObjectPicked& e) { object_picked(app, e); },
                 [&](const view_event::Moved& e) { moved(app, e); },
                 [&](const view_event::BoxChanged& e) { box_changed(app, e); },
                 [&](const view_event::RulerPoint& e) { add_ruler_point(app, e.at, RulerView::ThreeD); },
                 [&](const view_event::Band& e) {
                   if (!app.built_parts.error) select_band_parts(app, e.parts, e.additive);
                 },
             },
             event);
}

}  // namespace velk
