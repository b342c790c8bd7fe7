/*
 * Draws the Project tab from a constant App and gathers what the user did into a copy of the
 * new-item values and one command queue. `draw_project_tab` builds the name lists once per frame
 * and passes them with the queue in a ProjectTabFrame; `item_list` serves both materials and edge
 * bandings, drawing a framed card for each item and then the box for a new one. Commands stand in
 * the queue in drawing order, the rename first. Between frames the only thing kept here is whether
 * a name field had the keyboard.
 */
#include "velk/window/project_tabs/project_tab.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/app.h"
#include "app/editor_names.h"
#include "app/intent.h"
#include "app/project_tab.h"
#include "app/selection.h"
#include "app/production/usage_totals_worker.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"
#include "ui/editor_widgets.h"
#include "ui/form_widgets.h"
#include "ui/probe.h"
#include "ui/row_actions.h"
#include "ui/temporary_memory.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/project_tabs/card_editors.h"
#include "velk/window/project_tabs/new_item_fields.h"

namespace velk {

namespace {

constexpr float frame_margin = 6;
constexpr ImU32 new_box_fill = IM_COL32(31, 45, 64, 255);

// What one drawing of the tab reads and queues.
struct ProjectTabFrame {
  // The references point at the active project and at the queue local to `draw_project_tab`, so
  // this value must not outlive one drawing.
  const Project& project;
  std::vector<std::uint32_t> selected_ids;
  std::vector<std::string> materials, edges;
  // The same vector is reached through `cards`, so menu commands and card edits share one order.
  std::vector<TabCommand>& queue;
  CardContext cards;
};

// Draws `body` inside a frame with a margin of 6 points, filled when `fill` is given.
template <class Body>
void framed(Body body, std::optional<ImU32> fill = std::nullopt) {
  // ImGui does not support nested splitting of one draw list, so a body must not call `framed` on
  // the same window.
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->ChannelsSplit(2);
  // The frame's size is known only after the body is laid out. The body therefore goes into
  // channel 1 and the frame later into channel 0, which the merge puts underneath; without this
  // the fill would cover the text.
  draw->ChannelsSetCurrent(1);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos({start.x + ui::pt(frame_margin), start.y + ui::pt(frame_margin)});
  ImGui::BeginGroup();
  body();
  ImGui::EndGroup();
  const ImVec2 max = ImGui::GetItemRectMax();
  // The frame spans at least the free width and grows with a wider body. At scale 1, with start.x
  // 100 and 300 free, a narrow body gives an end of 394 and a right edge of 400.
  const ImVec2 end{std::max(max.x, start.x + ImGui::GetContentRegionAvail().x - ui::pt(frame_margin)), max.y};
  draw->ChannelsSetCurrent(0);
  const ImVec2 lo = start, hi{end.x + ui::pt(frame_margin), end.y + ui::pt(frame_margin)};
  if (fill) draw->AddRectFilled(lo, hi, *fill, 4);
  draw->AddRect(lo, hi, ImGui::GetColorU32(ImGuiCol_Border), 4);
  draw->ChannelsMerge();
  ImGui::SetCursorScreenPos({start.x, hi.y});
  // The gap is a real item because ImGui extends a window's content by submitted items, not by
  // moving the cursor alone.
  ImGui::Dummy({0, ImGui::GetStyle().ItemSpacing.y});
}

// The card's first row: its name and the "…" menu of Replace with and Delete.
void card_header(const std::string& name, const char* replace_command, const char* remove_command, std::string_view remove_hover,
                 const std::vector<std::string>& names, const ProjectTabFrame& tab) {
  // A long name gives way to the "…" button, which stays in the column.
  const ImGuiStyle& style = ImGui::GetStyle();
  // The room to reserve is the text, the padding on both of its sides and the spacing before the
  // button. In a column narrower than that the label's width would turn negative, so it is held at
  // 1.
  const float button = ImGui::CalcTextSize("…").x + 2 * style.FramePadding.x + style.ItemSpacing.x;
  ui::fitted_label(name + " title", name, std::max(1.f, ImGui::GetContentRegionAvail().x - button));
  ImGui::SameLine();
  ui::row_actions_button(name.c_str(), [&] {
    ui::ProbeScope scope(name);
    if (ImGui::BeginMenu(translate(msg("Replace with")).c_str())) {
      ui::ProbeScope replace_scope("Replace with");
      // The heading states the reach of the replacement: the same `selected_ids` go into the
      // command, and an empty list stands for the whole project.
      ImGui::TextDisabled("%s", translate(tab.selected_ids.empty() ? msg("In the whole project")
                                                                    : msg("Only in the selected objects")).c_str());
      for (const std::string& other : names) {
        // Replacing an item with itself would change nothing, so it is not offered; with a single
        // material the menu holds just the heading.
        if (other == name) continue;
        const bool clicked = ImGui::MenuItem(other.c_str());
        ui::record_last_item(other, true, clicked, "");
        if (clicked) {
          tab.queue.push_back({replace_command, replace_params(name, other, tab.selected_ids)});
          ImGui::CloseCurrentPopup();
        }
      }
      ImGui::EndMenu();
    }
    const std::string remove = translate(msg("Delete")), hover = translate(remove_hover);
    const bool clicked = ImGui::MenuItem(remove.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hover.c_str());
    // Recorded under the untranslated word, while the menu shows the translated one.
    ui::record_last_item(msg("Delete"), true, clicked, hover);
    if (clicked) {
      tab.queue.push_back({remove_command, name_params(name)});
      ImGui::CloseCurrentPopup();
    }
  });
}

void material_card(const Material& m, const ProjectTabFrame& tab) {
  card_header(m.name, "material.replace", "material.remove",
              msg("Remove the material from the project (if it is not used anywhere)"), tab.materials, tab);
  // Numbers are turned to text before they enter the message, which gives for example "16 mm,
  // sheet 2800×2070, factor 1.2".
  const std::string line =
      translate(fmt::format(msg("{} mm, sheet {}×{}, factor {}"), message_number_text(m.thickness), message_number_text(m.sheet[0]),
                            message_number_text(m.sheet[1]), message_number_text(m.coef)));
  ui::fitted_label(m.name + " summary", line);
  // The outer id keeps a material's card apart from an edge banding's card that bears the same
  // name.
  ImGui::PushID("mat_card");
  ImGui::PushID(m.name.c_str());
  material_editor(tab.cards, m);
  ImGui::PopID();
  ImGui::PopID();
}

void edge_card(const EdgeMaterial& e, const ProjectTabFrame& tab) {
  card_header(e.name, "edge.replace", "edge.remove", msg("Remove the edge banding from the project (if no part uses it)"),
              tab.edges, tab);
  const std::string line =
      translate(fmt::format(msg("{} mm × {} mm"), message_number_text(e.thickness), message_number_text(e.width)));
  ui::fitted_label(e.name + " summary", line);
  ImGui::PushID("edge_card");
  ImGui::PushID(e.name.c_str());
  edge_editor(tab.cards, e);
  ImGui::PopID();
  ImGui::PopID();
}

// Whether the name field had the keyboard in the last frame, kept under the field's own key.
bool& field_focus(const char* field_id) {
  // The key depends on ImGui's current id stack, so this must be called at the same depth in each
  // frame to find the same value again.
  const ImGuiID id = ImGui::GetID(field_id);
  ui::IdMemory& memory = ui::temporary_memory();
  if (bool* kept = memory.get<bool>(id)) return *kept;
  // The first call stores false and reads it back, so that the caller gets a reference to the kept
  // value and can write to it.
  memory.put(id, false);
  return *memory.get<bool>(id);
}

// A list of cards, then the new-item box or its button. The box's name gives way to a free one
// whenever its field does not have the keyboard.
template <class Item, class Values, class Card, class Form, class Params>
void item_list(const std::vector<Item>& items, const std::vector<std::string>& names, Values& values,
               const char* field_id, std::string_view open_label, std::string_view add_label, const char* add_command, Card card,
               Form form, Params params, const ProjectTabFrame& tab) {
  for (const Item& item : items) {
    ImGui::PushID(item.name.c_str());
    framed([&] { card(item, tab); });
    ImGui::PopID();
  }
  bool& focused = field_focus(field_id);
  // Uses the focus of the last frame, since the field is drawn further down. With "Chipboard 16"
  // taken, the name becomes "Chipboard 16 (2)"; doing so during typing would overwrite what the
  // user is writing. It has to come before the check below, so that the warning and the Add button
  // judge the settled name.
  if (!focused) values.name = settled_new_name(values.name, names, false);
  const bool exists = new_name_exists(values.name, names);
  ImGui::Dummy({0, ui::pt(frame_margin)});
  if (!values.open) {
    // A closed box has no field to report its focus, so the flag is cleared here; otherwise a box
    // closed with the keyboard in its name would block the settling above.
    focused = false;
    // Only the flag changes now; the box itself appears in the next frame, once the values have
    // been applied.
    if (ui::button(translate(open_label).c_str())) values.open = true;
    return;
  }
  framed([&] {
    ImGui::TextUnformatted(translate(open_label).c_str());
    focused = form(values, exists);
    // The parameters are taken after the form has run, so a number committed in this same frame is
    // part of the command.
    if (ui::button(translate(add_label).c_str(), new_name_addable(values.name, names)))
      tab.queue.push_back({add_command, params(values)});
    ImGui::SameLine();
    // Cancel only lowers the flag; the entered values are left in place here.
    if (ui::button(translate(msg("Cancel")).c_str())) values.open = false;
  }, new_box_fill);
}

}  // namespace

void draw_project_tab(const App& app, Outbox& out) {
  const Project* project = active_project(app);
  if (!project) return;
  ui::ProbeScope scope("project");
  // Drawing works on a copy, because the App is constant; the copy is compared with the original
  // at the end.
  NewItemValues values = app.new_items;
  std::vector<TabCommand> queue;

  if (auto name = ui::inline_text_edit("project_name", project->name)) queue.push_back({"project.rename", name_params(*name)});

  // A large job's are counted on a worker once per parts revision; meanwhile a line says so.
  if (const std::optional<UsageTotals> totals = current_usage_totals(app)) {
    // A project with nothing to count has no line, and then neither the text nor its record is
    // made.
    if (auto line = usage_totals_line(*totals)) {
      ImGui::TextUnformatted(line->c_str());
      const std::string hover = translate(msg(
          "Quantities with the usage factor × prices; weight of the parts. Details: File → Export → Material estimate. "
          "The customer's price (with work, overheads and profit) is in the quote"));
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hover.c_str());
      ui::record_last_item("totals", true, false, *line);
    }
  } else {
    const std::string counting = translate(msg("Counting the materials and hardware…"));
    ImGui::TextDisabled("%s", counting.c_str());
    ui::record_last_item("totals counting", false, false, counting);
  }

  const ProjectTabFrame tab{*project, selected_object_ids(app), material_names(*project), edge_banding_names(*project), queue,
                             CardContext{app, queue, out}};

  const std::string materials = translate(fmt::format(msg("Materials ({})"), project->materials.size()));
  const bool materials_open = ImGui::CollapsingHeader(materials.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
  // Has to follow the header at once, before the section's content becomes the last item.
  ui::record_last_item(materials, true, false, "");
  if (materials_open) {
    ui::ProbeScope section("materials");
    item_list(project->materials, tab.materials, values.material, "new_material_name", msg("➕ New material"),
              msg("Add material"), "material.add", material_card,
              [&](NewMaterialValues& v, bool exists) { return new_material_fields(v, exists, out); }, material_add_params, tab);
  }
  const std::string edges = translate(fmt::format(msg("Edge banding ({})"), project->edges.size()));
  const bool edges_open = ImGui::CollapsingHeader(edges.c_str());
  ui::record_last_item(edges, true, false, "");
  if (edges_open) {
    ui::ProbeScope section("edges");
    item_list(project->edges, tab.edges, values.edge, "new_edge_name", msg("➕ New edge banding"), msg("Add edge banding"),
              "edge.add", edge_card, new_edge_banding_fields, edge_add_params, tab);
  }
  const std::string prices = translate(msg("Prices and quote"));
  const bool prices_open = ImGui::CollapsingHeader(prices.c_str());
  ui::record_last_item(prices, true, false, "");
  if (prices_open) pricing_editor(tab.cards, *project);

  // A frame in which nothing happened sends nothing. The moves come last because `tab` still
  // refers to the queue while the sections are drawn.
  if (values != app.new_items || !queue.empty()) out.push_back(intent::ProjectTabStep{std::move(values), std::move(queue)});
}

}  // namespace velk
