/*
 * Builds the toolbar as plain rows from the App's present state, so enabled and selected flags are
 * worked out anew on each call. Whether the document has a history separates an editable project
 * from a read-only Bazis model, and decides the script button, the "Edit model" row and the
 * read-only label. Clicks are carried as intents for the caller to act on; nothing is run here.
 */
#include "app/toolbar_rows.h"

#include <fmt/format.h>

#include "app/app.h"
#include "app/command.h"
#include "app/intent.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
ToolbarRow toolbar_separator() { return {.separator = true}; }

ToolbarRow view_button(const App& app, std::string_view caption, std::string_view tooltip, std::uint8_t icon,
                       MainView view) {
  // The start page covers the main view, so while it shows no view button is drawn selected, even
  // though main_view keeps its value.
  return {.caption = caption,
          .tooltip = tooltip,
          .icon = icon,
          .selected = !app.show_start_page && app.main_view == view,
          .click = intent::ShowView{view}};
}
}  // namespace

std::vector<ToolbarRow> toolbar_rows(const App& app) {
  const Document& doc = active_document(app);
  const bool own = doc.history.has_value();
  // Captions and tooltips stay English keys here. The export row has no click intent, since its
  // action opens a menu instead. These 16 rows, separators included, are the same for both kinds
  // of document.
  std::vector<ToolbarRow> rows = {
      {.caption = msg("New"), .tooltip = msg("New project"), .icon = 0, .click = intent::NewProject{}},
      {.caption = msg("Open"), .tooltip = msg("Open… (.velk, .b3d, .fr3d)"), .icon = 1, .click = intent::OpenFile{}},
      {.caption = msg("Save"), .tooltip = msg("Save (Ctrl+S)"), .icon = 2, .click = intent::Save{false}},
      {.caption = msg("Save as"), .tooltip = msg("Save as…"), .icon = 3, .click = intent::Save{true}},
      toolbar_separator(),
      {.caption = msg("Undo"), .tooltip = msg("Undo (Ctrl+Z)"), .icon = 4, .enabled = command_enabled(app, "undo"),
       .click = intent::RunCommand{"undo", json::Value(json::Object{})}},
      {.caption = msg("Redo"), .tooltip = msg("Redo (Ctrl+Y)"), .icon = 5, .enabled = command_enabled(app, "redo"),
       .click = intent::RunCommand{"redo", json::Value(json::Object{})}},
      toolbar_separator(),
      {.caption = msg("Export"),
       .tooltip = msg("Export: cutting, BAZIS-Cutting, specification, estimate, .b3d, drawings"),
       .icon = 6,
       .action = ToolbarAction::ExportMenu},
      {.caption = msg("Analyze"), .tooltip = msg("Model analysis"), .icon = 7, .click = intent::CheckModel{}},
      {.caption = msg("Script"), .tooltip = msg("Run a Bazis script (.js)"), .icon = 8, .enabled = own,
       .click = intent::RunScript{}},
      toolbar_separator(),
      view_button(app, msg("3D"),
                  msg("Model in 3D (Ctrl+1); the view bar has “4 windows”: front, left, top and 3D"), 33,
                  MainView::ThreeD),
      view_button(app, msg("Front"),
                  msg("Front view (Ctrl+2): put shelves, doors and drawers into an opening, drag with the mouse"),
                  30, MainView::Front),
      view_button(app, msg("Parts"), msg("Parts table (Ctrl+3): sizes, material, edge banding"), 44,
                  MainView::Parts),
      view_button(app, msg("Cutting"), msg("Sheet cutting maps (Ctrl+4)"), 48, MainView::Cutting),
  };
  // The extra button is appended last, so the rows before it keep their positions: an editable
  // project ends with 17 rows, a read-only model with 18.
  if (!own) {
    rows.push_back({.caption = msg("Edit model"),
                    .tooltip = msg("Make editable: import the Bazis model into your own project"),
                    .icon = 9,
                    .click = intent::MakeEditable{}});
  }
  // This closing separator divides the buttons from the labels that follow them.
  rows.push_back(toolbar_separator());
  return rows;
}

// The name and count are filled in before translation, so translate receives the finished text: a
// document "Kitchen" with 12 parts gives "Kitchen — parts: 12". The parts list must exist, as it
// is dereferenced unchecked.
std::string toolbar_job_label(const App& app) {
  return translate(fmt::format(fmt::runtime(msg("{} — parts: {}")), document_name(active_document(app)),
                               app.built_parts.parts->size()));
}

// An editable project yields nullopt rather than an empty string, so the caller can leave the
// label out.
std::optional<std::string> toolbar_bazis_label(const App& app) {
  if (active_document(app).history) return std::nullopt;
  return translate(msg("(Bazis model, read-only)"));
}

}  // namespace velk
