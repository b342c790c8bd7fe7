#include "velk/window/editors/properties_tab.h"

#include <imgui.h>

#include <algorithm>

#include <fmt/format.h>

#include "app/formula_var_sets.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "velk/window/editors/cabinet_editor.h"

namespace velk {

namespace {

void hint(std::string_view english) {
  const std::string text = translate(english);
  ImGui::PushTextWrapPos(0);
  ImGui::TextDisabled("%s", text.c_str());
  ImGui::PopTextWrapPos();
}

void heading(std::string_view english_template, const std::string& name) {
  const std::string text = translate(fmt::format(fmt::runtime(english_template), name));
  ImGui::TextUnformatted(text.c_str());
  ImGui::Separator();
}

// The editor of the object the part belongs to; none draws nothing.
void unit_editor(const Project& project, const BuiltPart& part, PendingEdits& pending) {
  const auto cabinet = std::ranges::find(project.cabinets, part.object, &Cabinet::id);
  if (cabinet != project.cabinets.end()) {
    heading(msg("Cabinet “{}”"), cabinet->name);
    with_formula_vars(cabinet_formula_vars(project, *cabinet), [&] { cabinet_editor(project, *cabinet, pending); });
    return;
  }
  const auto corner = std::ranges::find(project.corners, part.object, &Corner::id);
  if (corner != project.corners.end()) {
    heading(msg("Corner unit “{}”"), corner->name);
    with_formula_vars(corner_formula_vars(project, *corner), [&] { corner_unit_editor(project, *corner, pending); });
  }
}

}  // namespace

void draw_properties_tab(const App& app, Outbox& out) {
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  const std::vector<std::size_t> picked = resolve_selection(app);
  if (!parts || picked.empty()) {
    hint(msg("Select a part by clicking it in 3D, in the front view or in the model structure. Ctrl+click adds to the selection."));
    return;
  }
  const Project* project = active_project(app);
  if (!project) {
    hint(msg("The Bazis model is read-only. “Make editable” is in the top bar."));
    return;
  }
  PendingEdits pending;
  unit_editor(*project, (*parts)[picked.back()], pending);
  for (PendingEdit& edit : pending) out.push_back(intent::RunCommand{std::move(edit.name), std::move(edit.params)});
}

}  // namespace velk
