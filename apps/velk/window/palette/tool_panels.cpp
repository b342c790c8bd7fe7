/*
 * Draws the panel of the armed tool under the palette buttons. A panel opens with a bright title,
 * lets grids and fields edit the tool settings in place, and turns button presses into intents for
 * the outbox, so the project and the app are only read here. Labels are recorded for the probe
 * under their English text with the translation as the value, which keeps widget paths the same in
 * every language.
 */
#include "velk/window/palette/tool_panels.h"

#include <imgui.h>

#include <optional>
#include <string>

#include "app/editor_names.h"
#include "app/intent.h"
#include "app/palette_panels.h"
#include "app/selection.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_json.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/formula_field.h"
#include "ui/ui_scale.h"
#include "velk/window/palette/tool_grids.h"

namespace velk {

namespace {

const ImVec4 strong_text{1, 1, 1, 1};

// A label the probe knows by its English text, with what it shows as the value.
void record_label(std::string_view english, std::string shown) {
  // Reads the rectangle of the last item, so it has to follow the label's own draw call directly.
  // Without a current probe nothing is recorded.
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(english), .rect = ui::last_item_rect(), .value = std::move(shown)});
}

void strong_label(std::string_view english) {
  const std::string text = translate(english);
  ImGui::PushStyleColor(ImGuiCol_Text, strong_text);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
  record_label(english, text);
}

void weak_label(std::string_view english) {
  const std::string text = translate(english);
  // Position 0 wraps at the right edge of the window, so a long hint grows downwards. The "%s"
  // keeps a percent sign in a translation from being read as a format.
  ImGui::PushTextWrapPos(0);
  ImGui::TextDisabled("%s", text.c_str());
  ImGui::PopTextWrapPos();
  record_label(english, text);
}

// A kind outside the four compared here, "drawers" among them, gets the drawers title.
std::string_view opening_title(std::string_view kind) {
  if (kind == "door") return msg("Door into an opening");
  if (kind == "front") return msg("Front panel into an opening");
  if (kind == "vertical") return msg("Partition into an opening");
  if (kind == "horizontal") return msg("Shelf into an opening");
  return msg("Drawers into an opening");
}

bool enter_pressed_without_focus() {
  // The false turns off key repeat, so a held Enter counts once. While a text field takes input,
  // Enter belongs to that field and must not also apply the tool.
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) && !ImGui::GetIO().WantTextInput;
}

json::Value guide_add_params(const GuideTool& guide) {
  json::Object p;
  // The axis number becomes a letter: 0 gives "x", 1 gives "y", and 2 or more gives "z", as the
  // value is capped before it is added.
  p.insert("axis", std::string(1, static_cast<char>('x' + std::min<std::uint8_t>(guide.axis, 2))));
  p.insert("at", guide.at);
  return p;
}

}  // namespace

void show_opening_panel(const Project& project, ArmedTools& tools) {
  if (!tools.opening) return;
  strong_label(opening_title(tools.opening->name));
  opening_tool_panel(*tools.opening, material_names(project));
}

void show_transform_panel(const App& app, ArmedTools& tools, Outbox& out) {
  strong_label(modify_tool_title(tools.modify));
  const std::vector<std::uint32_t> ids = selected_object_ids(app);
  // The returns from here on come before the Enter test, so the key does nothing while the hint
  // shows or no box can be made.
  if (ids.empty()) {
    weak_label(msg("Select parts by clicking, then “Apply”."));
    return;
  }
  const std::vector<BuiltPart>* parts = selectable_parts(app);
  if (!parts) return;
  const std::optional<SelectionBox> box = selection_box(*parts, selected_object_part_indices(app));
  if (!box) return;
  // The grid runs before the command is built, so a value changed in this frame is already in it.
  modify_tool_panel(tools.modify, tools.transform);
  const std::string apply = translate(msg("Apply (Enter)"));
  const bool clicked = ui::button((apply + "##apply_transform").c_str());
  if (!clicked && !enter_pressed_without_focus()) return;
  // An empty result sends nothing. The tool is left armed, so the same transform can be applied
  // again.
  if (std::optional<PendingEdit> command = transform_command(tools.modify, tools.transform, ids, *box))
    out.push_back(intent::RunCommand{std::move(command->name), std::move(command->params)});
}

void show_fastener_panel(const App& app, const Project& project, ArmedTools& tools, Outbox& out) {
  strong_label(msg("Fasteners"));
  // Just the edited definition leaves as a command. Other changes stay in the tools, which the
  // caller queues ahead of these commands.
  if (std::optional<Def> edited = fastener_tool_panel(tools.fastener, project))
    out.push_back(intent::RunCommand{"fastener.def", def_to_value_gui(std::move(*edited))});
  weak_label(msg("Select a cabinet (click any of its parts) or several free panels (Ctrl+click) and press “Apply”. Holes with "
                 "coordinates appear on both parts of every joint."));
  const std::string apply = translate(msg("Apply to selection"));
  if (ui::button((apply + "##apply_fasteners").c_str(), !selected_object_ids(app).empty())) out.push_back(intent::ApplyFastenerTool{});
}

void show_guide_panel(const Project& project, ArmedTools& tools, Outbox& out) {
  if (!tools.guide) return;
  GuideTool& guide = *tools.guide;
  strong_label(msg("Guide lines"));
  ImGui::PushID("guide_add_row");
  {
    ui::ProbeScope scope("guide_add_row");
    static constexpr const char* axes[] = {"X", "Y", "Z"};
    for (std::uint8_t a = 0; a < 3; ++a) {
      if (a > 0) ImGui::SameLine();
      // A selectable without a size fills the rest of the row; the text's own size leaves room for
      // the next axis and the field.
      const ImVec2 size = ImGui::CalcTextSize(axes[a]);
      if (ImGui::Selectable(axes[a], guide.axis == a, 0, size)) guide.axis = a;
      ui::record_last_item(axes[a], true, false, {});
    }
    ImGui::SameLine();
    // Dragged, or clicked once to type a number or a formula, as every number field.
    {
      ui::ProbeScope field_scope("field");
      ui::formula_field("at", guide.at, {.max_decimals = 1, .suffix = msg(" mm")});
    }
    ui::record_last_item("at", true, false, {});
    ImGui::SameLine();
    const std::string add = translate(msg("Add"));
    if (ui::button((add + "##guide_add").c_str())) out.push_back(intent::RunCommand{"guide.add", guide_add_params(guide)});
  }
  ImGui::PopID();

  // The row to remove is noted in the loop and sent once after it. Its index is the position in
  // the list as drawn, so the second row sends 1.
  std::optional<std::size_t> marked;
  for (std::size_t i = 0; i < project.guides.size(); ++i) {
    // Every row has the same "✕" label, and the index keeps their ids apart.
    ImGui::PushID(static_cast<int>(i));
    ui::ProbeScope scope("guide_list_row" + std::to_string(i));
    const std::string text = guide_row_text(project.guides[i]);
    ImGui::TextUnformatted(text.c_str());
    record_label("line", text);
    ImGui::SameLine();
    const std::string tip = translate(msg("Remove the guide line"));
    if (ui::button("✕", true, tip.c_str())) marked = i;
    ImGui::PopID();
  }
  if (marked) {
    json::Object p;
    p.insert("index", static_cast<std::uint64_t>(*marked));
    out.push_back(intent::RunCommand{"guide.remove", std::move(p)});
  }
  if (!project.guides.empty()) {
    const std::string clear = translate(msg("Remove all guide lines"));
    if (ui::button((clear + "##guide_clear").c_str())) out.push_back(intent::RunCommand{"guide.clear", json::Object{}});
  }
}

}  // namespace velk
