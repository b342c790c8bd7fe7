/*
 * Draws the inside of a material card, an edge banding card and the prices section. Each editor
 * collects one frame's edits in a local PendingEdits while its grid is drawn, and `send` then
 * turns them into commands on the tab's queue. The project is only read here, so a changed value
 * shows once the queued command has run. Opening the texture picker and reporting a fruitless
 * article search are not design commands, so they skip the queue and go to the outbox.
 */
#include "velk/window/project_tabs/card_editors.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "account/config_dir.h"
#include "app/app.h"
#include "app/editor_names.h"
#include "app/editors/material_editors.h"
#include "app/formula/number_fields.h"
#include "app/intent.h"
#include "app/production/production_state.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/hardware_list.h"
#include "core/production/hardware_prices.h"
#include "ui/editor_widgets.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/shared_rows/editor_rows.h"

namespace velk {

namespace {

constexpr float card_column_spacing = 8, card_row_spacing = 5;
constexpr float card_material_field_width = 48, card_field_width = 72;

// A grid of label and value cells with the cards' spacing and field width.
template <class Body>
void card_grid(const char* id, float width, Body body) {
  // The three pushes are undone in reverse order after the body, so a body must leave ImGui's
  // stacks as it found them. The id keeps equal labels apart when one editor draws two grids, as
  // with "pricing" and "pricing_hw".
  ImGui::PushID(id);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ui::pt({card_column_spacing, card_row_spacing}));
  ImGui::PushItemWidth(ui::pt(width));
  body();
  ImGui::PopItemWidth();
  ImGui::PopStyleVar();
  ImGui::PopID();
}

// Keeps the order in which the rows were drawn. An empty list adds nothing, so a card without a
// change gives the tab no reason to send a step.
void send(const PendingEdits& pending, std::vector<TabCommand>& queue) {
  for (const PendingEdit& edit : pending) queue.push_back({edit.name, edit.params});
}

// "Texture" and "by article": the picker is opened for this material; the search runs at once.
void texture_rows(const CardContext& c, const Material& m, PendingEdits& pending) {
  ui::field_label(msg("Texture"));
  ImGui::SameLine();
  const std::string text = material_texture_text(m);
  const std::string hover = translate(msg("Texture library: folders, previews, search"));
  if (ui::button((text + "##texture").c_str(), true, hover.c_str()))
    c.out.push_back(intent::Texture{texture_action::SetTarget{TexturePickTarget::of_material(m.name)}});
  // The button's text follows the material's texture, so it is recorded under the fixed path
  // "texture" with that text as the value; a path made from the text would change with each pick.
  if (ui::WidgetProbe* probe = ui::current_probe()) probe->record({.path = probe->path_of("texture"), .rect = ui::last_item_rect(), .value = text});

  // The empty label fills the label column, which puts the article button under the texture
  // button.
  ui::field_label({});
  ImGui::SameLine();
  const std::string article_hover = translate(msg("Find d(<article>)1.jpg in the texture folders (Baltlaminat)"));
  if (ui::button(translate(msg("by article")).c_str(), true, article_hover.c_str())) {
    ArticleSearch found = search_texture_by_article(m, c.app.texture_library.folders);
    // A hit is an edit and joins the card's other edits; without one only the status text tells
    // the user what happened.
    if (found.edit) pending.push_back(std::move(*found.edit));
    else c.out.push_back(intent::SetStatusText{std::move(found.status)});
  }
}

void company_catalogue_buttons(const std::filesystem::path& file, PendingEdits& pending) {
  const std::string save_hover = translate(msg("Materials, edge bandings and prices of this project: new projects start from them"));
  const std::string save = translate(msg("Save as the company catalogue")), load = translate(msg("Load the company catalogue"));
  // In a narrow column the second button goes below the first, and a label wider than the column
  // is cut.
  if (ui::fitted_button(save.c_str(), true, save_hover.c_str())) queue_catalogue_save(file, pending);
  ui::same_line_if_room(ui::button_width(load));
  if (ui::fitted_button(load.c_str(), catalogue_loadable(file))) queue_catalogue_load(file, pending);
}

void hardware_prices_grid(const Project& project, const std::vector<HardwareRow>& hardware, PendingEdits& pending) {
  for (const HardwareRow& row : hardware) {
    // The hardware name separates the rows' ids, since each row draws the same kinds of widget.
    ImGui::PushID(row.name.c_str());
    const std::string label = hardware_row_label(row.name);
    ui::field_label(label);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hardware_row_hover(row.name, row.count).c_str());
    ImGui::SameLine();
    // `shown` stays as it was drawn while the field writes into `value`, so the commit gets both
    // the old and the new price.
    const double shown = hardware_price(project.pricing, project, row.name);
    double value = shown;
    const std::string id = "hw " + label;
    if (ui::field_committed(ui::formula_field(id.c_str(), value, number_field(NumberField::PricingRate)))) commit_hardware_price(row.name, shown, value, pending);
    ImGui::PopID();
  }
}

}  // namespace

void material_editor(const CardContext& c, const Material& m) {
  ui::ProbeScope scope(m.name);
  // The cutting settings supply the trim and kerf that the rows take as defaults, so
  // `app.production` must exist before a card is drawn.
  const SheetSpec& sheet = c.app.production->cutting.default_sheet;
  const Project* project = active_project(c.app);
  MaterialEditorInputs inputs{.default_trim = sheet.trim, .default_kerf = sheet.kerf,
                              .edge_names = project ? edge_banding_names(*project) : std::vector<std::string>{}};
  PendingEdits pending;
  card_grid("grid", card_material_field_width, [&] {
    texture_rows(c, m, pending);
    const std::vector<EditorRow> rows = material_editor_rows(m, inputs);
    draw_editor_rows(rows, 0, pending);
  });
  send(pending, c.queue);
}

void edge_editor(const CardContext& c, const EdgeMaterial& e) {
  ui::ProbeScope scope(e.name);
  PendingEdits pending;
  card_grid("grid", card_field_width, [&] { draw_editor_rows(edge_banding_editor_rows(e), 0, pending); });
  send(pending, c.queue);
}

void pricing_editor(const CardContext& c, const Project& project) {
  ui::ProbeScope scope("pricing");
  PendingEdits pending;
  card_grid("pricing", card_field_width, [&] { draw_editor_rows(pricing_rate_rows(project.pricing), 0, pending); });
  // Without a configuration folder there is nowhere to keep a catalogue, so both buttons are left
  // out.
  if (std::optional<std::filesystem::path> folder = config_dir()) company_catalogue_buttons(catalogue_file(*folder), pending);
  // A failed listing and an empty one look the same here: neither the heading nor the price grid
  // is drawn.
  if (auto hardware = list_hardware(project); hardware && !hardware->empty()) {
    ImGui::TextUnformatted(translate(msg("Hardware, price per piece:")).c_str());
    card_grid("pricing_hw", card_field_width, [&] { hardware_prices_grid(project, *hardware, pending); });
  }
  send(pending, c.queue);
}

}  // namespace velk
