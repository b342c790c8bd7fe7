/*
 * Turns the App's state into the menu tree and carries out the effects of arming a transform tool
 * and of choosing a camera. The facts about the active document are gathered into one MenuFacts,
 * and the builder of each menu derives enabled flags and intents from it. The builders take the
 * App as const and only describe what a click would queue, so their entries are a snapshot: after
 * a change of the App they have to be built again. Titles and builders are tied together by
 * position alone.
 */
#include "app/menu_bar.h"

#include <fmt/format.h>

#include <array>
#include <span>
#include <utility>

#include "app/app.h"
#include "app/command.h"
#include "app/export_kinds.h"
#include "app/intent.h"
#include "app/platform/platform.h"
#include "app/selection.h"
#include "app/shortcuts.h"
#include "app/start_page_rows.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "view/view_options.h"

namespace velk {

namespace {
// The label is copied into the entry, so a temporary such as the formatted camera name may be
// passed. A disabled entry still carries its intents; the flag alone says that it must not act.
MenuEntry button(std::string_view label, bool enabled, std::vector<Intent> intents) {
  return {.label = std::string(label), .enabled = enabled, .intents = std::move(intents)};
}
MenuEntry separator() { return {.kind = MenuEntryKind::Separator}; }
MenuEntry submenu(std::string_view label, bool enabled, std::vector<MenuEntry> entries) {
  return {.kind = MenuEntryKind::Submenu, .label = std::string(label), .enabled = enabled, .entries = std::move(entries)};
}
// Sets the text shown beside the label; no key is bound here. The entry is taken by value and
// handed back, so the call can wrap button() inside an initializer list.
MenuEntry with_shortcut(MenuEntry entry, std::string shortcut) {
  entry.shortcut = std::move(shortcut);
  return entry;
}
Intent palette(PaletteActionKind kind, std::string text = {}) {
  return intent::RunPaletteAction{PaletteAction{.kind = kind, .text = std::move(text)}};
}
// Without parameters the command still gets an empty JSON object, not a null value.
Intent command(std::string_view name, json::Object params = {}) {
  return intent::RunCommand{std::string(name), json::Value(std::move(params))};
}

// What the entries ask of the active document.
struct MenuFacts {
  // Borrowed from the App and null when the active document has no own project. Do not keep it
  // beyond the building of the entries.
  const Project* project = nullptr;
  // True exactly when project is not null, so a test of own in front of && is what guards a use of
  // the pointer.
  bool own = false;
  bool can_add = false;  // an own project with a material to build from
  // Implies own and at least one selected id, so code behind it may use project and the front of
  // selected.
  bool can_modify = false;
  // The order matters: the first id is the one object.align places the others against.
  std::vector<std::uint32_t> selected;
};

// own is settled first because the later lines rely on it before they touch the project. For a
// read-only document the selection is left empty even if parts are selected there, which keeps
// can_modify false.
MenuFacts menu_facts(const App& app) {
  MenuFacts f;
  f.project = active_project(app);
  f.own = f.project != nullptr;
  f.can_add = f.own && !f.project->materials.empty();
  f.selected = f.own ? selected_object_ids(app) : std::vector<std::uint32_t>{};
  f.can_modify = f.own && !f.selected.empty();
  return f;
}

// The list is loaded from the platform on each call, so building the File menu has that cost every
// time.
std::vector<MenuEntry> recent_entries(const App& app) {
  const std::vector<std::filesystem::path> paths = load_recent_files(*app.platform);
  // One disabled label stands in for the list, so that the submenu opens with an explanation and
  // not with nothing.
  if (paths.empty()) return {MenuEntry{.kind = MenuEntryKind::Label, .label = std::string(msg("empty so far")), .enabled = false}};
  std::vector<MenuEntry> entries;
  for (const std::filesystem::path& path : paths) {
    // A path that ends in a separator has no file name; it is shown whole so that the row is not
    // blank. The hover text holds the full path, which tells apart files of the same name in
    // different folders.
    const std::string shown = path.has_filename() ? path_text(path.filename()) : path_text(path);
    entries.push_back({.label = shown, .verbatim = true, .hover = path_text(path), .intents = {intent::OpenFile{path}}});
  }
  return entries;
}

std::vector<MenuEntry> file_menu(const App& app, const MenuFacts& f) {
  std::vector<MenuEntry> export_entries;
  // Exports are enabled without an own project too, so a read-only model can be exported.
  for (const ExportKind& kind : export_kinds())
    export_entries.push_back(button(kind.label, true, {intent::StartExport{std::string(kind.kind)}}));
  // Both save entries use the same intent; its flag is false for Save and true for Save as. They
  // need an own project, unlike New, Open and Export.
  std::vector<MenuEntry> entries{
      button(msg("New project"), true, {intent::NewProject{}}),
      button(msg("Open…"), true, {intent::OpenFile{}}),
      submenu(msg("Recent"), true, recent_entries(app)),
      separator(),
      with_shortcut(button(msg("Save"), f.own, {intent::Save{false}}), shortcut_key_text(app.settings, "save")),
      button(msg("Save as…"), f.own, {intent::Save{true}}),
      submenu(msg("Export"), true, std::move(export_entries)),
  };
  // Built apart from the list because button() takes no hover text.
  MenuEntry account = button(msg("Account and cloud…"), true, {intent::OpenAccountWindow{}});
  account.hover = msg("Log in, your projects in the cloud and the documents the server makes");
  entries.push_back(std::move(account));
  // Left out, not disabled, once the project is the user's own, so the entries after it change
  // their index with the document. Look entries up by label, not by place.
  if (!f.own) entries.push_back(button(msg("Make editable"), true, {intent::MakeEditable{}}));
  entries.push_back(separator());
  entries.push_back(button(msg("Exit"), true, {intent::ExitWindow{}}));
  return entries;
}

// Delete asks target_object_ids, not the selected ids in MenuFacts, so its enabling need not agree
// with that of the Modify menu. Undo and Redo ask command_enabled by the same names that they then
// run. Esc is written out as a fixed text, while the other shortcuts are looked up in the
// settings.
std::vector<MenuEntry> edit_menu(const App& app, const MenuFacts& f) {
  const bool has_target = f.own && !target_object_ids(app).empty();
  return {
      with_shortcut(button(msg("Undo"), command_enabled(app, "undo"), {command("undo")}), shortcut_key_text(app.settings, "undo")),
      with_shortcut(button(msg("Redo"), command_enabled(app, "redo"), {command("redo")}), shortcut_key_text(app.settings, "redo")),
      separator(),
      with_shortcut(button(msg("Delete"), has_target, {intent::RunSelectionAction{selection_action::Delete{}}}),
                    shortcut_key_text(app.settings, "delete")),
      with_shortcut(button(msg("Clear selection"), true, {intent::RunSelectionAction{selection_action::Clear{}}}), "Esc"),
      separator(),
      button(msg("Settings…"), true, {intent::ShowSettingsWindow{true}}),
  };
}

std::vector<MenuEntry> view_menu(const App& app, const MenuFacts& f) {
  std::vector<MenuEntry> entries{
      button(msg("3D"), true, {intent::ShowView{MainView::ThreeD}}),
      button(msg("Front view"), true, {intent::ShowView{MainView::Front}}),
      button(msg("Parts"), true, {intent::ShowView{MainView::Parts}}),
      button(msg("Cutting"), true, {intent::ShowView{MainView::Cutting}}),
      button(msg("Start"), true, {intent::ShowStartPage{}}),
      separator(),
  };
  // The same order as the view presets: front, left, top, axonometric.
  constexpr std::array<std::string_view, 4> camera_names{msg("Front"), msg("Left"), msg("Top"), msg("Axonometric")};
  // The position in camera_names is the preset's index that set_camera_preset later receives: Top
  // is third and sends 2. Reordering the names alone would make a label turn the view to another
  // side. The formatted English text, such as "Camera: Top", is also the label that lookups must
  // use.
  for (std::size_t i = 0; i < camera_names.size(); ++i)
    entries.push_back(button(fmt::format(msg("Camera: {}"), camera_names[i]), true, {intent::SetCameraPreset{i}}));
  entries.push_back(button(msg("Zoom to fit"), true, {intent::ChooseViewOption{view_choice::ZoomToFit{}}}));
  MenuEntry four = button(msg("4 views"), true, {intent::ToggleFourViews{}});
  // Setting checked at all is what marks an entry as one with a check state; the plain buttons
  // leave the optional empty.
  four.checked = app.four_views;
  entries.push_back(std::move(four));
  MenuEntry fronts = button(msg("Doors and fronts"), true, {intent::ToggleFronts{}});
  fronts.checked = app.fronts_shown;
  entries.push_back(std::move(fronts));
  // The test of own has to come first, as project is null for a read-only model.
  entries.push_back(button(msg("Remove all guide lines"), f.own && !f.project->guides.empty(), {command("guide.clear")}));
  entries.push_back(separator());
  constexpr std::array<std::pair<std::string_view, DisplayMode>, 5> modes{{
      {msg("Hidden lines removed"), DisplayMode::HiddenLinesRemoved},
      {msg("Hidden lines thin"), DisplayMode::HiddenLinesThin},
      {msg("Frame"), DisplayMode::Frame},
      {msg("X-ray"), DisplayMode::XRay},
      {msg("Textured"), DisplayMode::Textured},
  }};
  // The modes differ from each other, so at most one row is checked and the five behave like a
  // radio group.
  for (const auto& [label, mode] : modes) {
    MenuEntry entry = button(label, true, {intent::ChooseViewOption{view_choice::Mode{mode}}});
    entry.checked = app.three_d_view.mode == mode;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<MenuEntry> insert_menu(const MenuFacts& f) {
  // Here the kind comes first and the label second, the reverse of the other tables. Both are
  // string views, so a swapped pair would still compile.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kitchen_units{{
      {"kitchen:base", msg("Base unit")},
      {"kitchen:sink", msg("Sink unit")},
      {"kitchen:drawers", msg("Drawer unit")},
      {"kitchen:oven", msg("Oven unit")},
      {"kitchen:base-corner", msg("Base corner unit")},
      {"kitchen:tall", msg("Tall unit")},
      {"kitchen:wall", msg("Wall unit")},
      {"kitchen:wall-corner", msg("Wall corner unit")},
      {"kitchen:dryer", msg("Dish drainer unit")},
  }};
  std::vector<MenuEntry> kitchen;
  for (const auto& [kind, label] : kitchen_units)
    kitchen.push_back(button(label, f.can_add, {palette(PaletteActionKind::AddModule, std::string(kind))}));
  // Two helpers for two kinds of action: module rows send AddModule, opening rows send OpeningTool
  // with the kind of part to put in. Both follow can_add, since a part needs a material.
  const auto module = [&](std::string_view label, std::string_view kind) {
    return button(label, f.can_add, {palette(PaletteActionKind::AddModule, std::string(kind))});
  };
  const auto opening = [&](std::string_view label, std::string_view kind) {
    return button(label, f.can_add, {palette(PaletteActionKind::OpeningTool, std::string(kind))});
  };
  // A room needs an own project but no material, so it tests own where its neighbours test
  // can_add. The kitchen submenu stays enabled in any case, and its rows carry the restriction, so
  // the user can still see what is on offer.
  return {
      module(msg("Floor cabinet"), "cabinet"),
      module(msg("Wall cabinet"), "wall"),
      module(msg("Corner unit"), "corner"),
      module(msg("Countertop"), "countertop"),
      module(msg("Free panel"), "panel"),
      button(msg("Room…"), f.own, {intent::OpenSideWindow{Window::Room}}),
      button(msg("Kitchen layout…"), f.can_add, {intent::OpenSideWindow{Window::KitchenLayout}}),
      submenu(msg("Kitchen unit"), true, std::move(kitchen)),
      separator(),
      opening(msg("Shelf into an opening"), "horizontal"),
      opening(msg("Partition into an opening"), "vertical"),
      opening(msg("Front panel into an opening"), "front"),
      opening(msg("Door into an opening"), "door"),
      opening(msg("Drawers into an opening"), "drawers"),
      separator(),
      button(msg("Hardware from the library…"), true, {palette(PaletteActionKind::HardwareTab)}),
  };
}

// Model analysis and the orders list work without an own project; the order card, the collections
// and scripts belong to one and test own.
std::vector<MenuEntry> utilities_menu(const MenuFacts& f) {
  return {
      button(msg("Model analysis"), true, {intent::CheckModel{}}),
      separator(),
      button(msg("Order card…"), f.own, {intent::OpenSideWindow{Window::OrderCard}}),
      button(msg("Orders…"), true, {intent::OpenSideWindow{Window::Orders}}),
      button(msg("Collections and price list…"), f.own, {intent::OpenSideWindow{Window::Collections}}),
      separator(),
      button(msg("Run a Bazis script…"), f.own, {palette(PaletteActionKind::Script)}),
  };
}

std::vector<MenuEntry> help_menu() {
  return {
      button(msg("How to use the program"), true, {intent::ShowHelpWindow{true}}),
      button(msg("About"), true, {intent::ShowAboutWindow{true}}),
  };
}

// One placement: the command with its own parameters, the selection's ids added; `object.align`
// places the others against the first selected.
MenuEntry placement(std::string_view label, const MenuFacts& f, std::string_view name, json::Object params) {
  // The rows under the submenus are built only with a selection, but "On the floor" is built
  // without one too. Then front() would have nothing to return, so the entry is left without ids
  // and is disabled below.
  if (!f.selected.empty()) {
    // The reference object stays in ids as well: for the selection 1, 2 the command gets to = 1
    // and ids = [1,2].
    if (name == "object.align") params.insert("to", json::Value(f.selected.front()));
    json::Array ids;
    for (const std::uint32_t id : f.selected) ids.emplace_back(id);
    params.insert("ids", json::Value(std::move(ids)));
  }
  return button(label, f.can_modify, {command(name, std::move(params))});
}

// Holds views only, so it suits the constant tables below, whose texts are literals. The value is
// the word the command expects, not a text to show.
struct PlacementRow {
  std::string_view label;
  std::string_view value;
};

// Each row's value goes into the command under key: key "wall" and value "left" give
// {"wall":"left"}, to which placement() adds the ids.
std::vector<MenuEntry> placement_menu(const MenuFacts& f, std::span<const PlacementRow> rows, std::string_view name,
                                      std::string_view key, bool flush) {
  std::vector<MenuEntry> entries;
  for (const PlacementRow& row : rows) {
    json::Object params;
    params.insert(std::string(key), std::string(row.value));
    // The parameter is present only when true; plain "beside" commands do not mention it.
    if (flush) params.insert("flush", true);
    entries.push_back(placement(row.label, f, name, std::move(params)));
  }
  return entries;
}
}  // namespace

// Gathers its own facts because it is also called directly, not just through menu_bar_entries.
std::vector<MenuEntry> modify_menu_entries(const App& app) {
  const MenuFacts f = menu_facts(app);
  // can_modify already implies an own project, which makes the look at its room valid.
  const bool can_reach_wall = f.can_modify && f.project->room.has_value();
  constexpr std::array<std::pair<std::string_view, ModifyTool>, 5> tools{{
      {msg("Move"), ModifyTool::Move},
      {msg("Copy"), ModifyTool::Copy},
      {msg("Rotate"), ModifyTool::Rotate},
      {msg("Mirror"), ModifyTool::Mirror},
      {msg("Mirror copy"), ModifyTool::MirrorCopy},
  }};
  constexpr std::array<PlacementRow, 4> walls{{
      {msg("Back wall"), "back"}, {msg("Left wall"), "left"}, {msg("Right wall"), "right"}, {msg("Front wall"), "front"}}};
  constexpr std::array<PlacementRow, 6> push{{{msg("To the left"), "left"},
                                              {msg("To the right"), "right"},
                                              {msg("To the back"), "back"},
                                              {msg("To the front"), "front"},
                                              {msg("Downwards"), "down"},
                                              {msg("Upwards"), "up"}}};
  // The labels are those of push, but the words for down and up differ: object.push takes "down"
  // and "up", object.align takes "bottom" and "top". The two tables cannot be merged.
  constexpr std::array<PlacementRow, 6> beside{{{msg("To the left"), "left"},
                                                {msg("To the right"), "right"},
                                                {msg("To the back"), "back"},
                                                {msg("To the front"), "front"},
                                                {msg("Downwards"), "bottom"},
                                                {msg("Upwards"), "top"}}};
  constexpr std::array<PlacementRow, 6> inline_rows{{{msg("Left sides"), "left"},
                                                     {msg("Right sides"), "right"},
                                                     {msg("Backs"), "back"},
                                                     {msg("Fronts"), "front"},
                                                     {msg("Bottoms"), "bottom"},
                                                     {msg("Tops"), "top"}}};
  std::vector<MenuEntry> entries;
  for (const auto& [label, tool] : tools) entries.push_back(button(label, f.can_modify, {intent::ArmModifyTool{tool}}));
  entries.push_back(separator());
  // A disabled placement submenu does not open, so its rows are built only when it can act.
  const auto placement_submenu = [&](std::string_view label, bool enabled, std::span<const PlacementRow> rows,
                                     std::string_view name, std::string_view key, bool flush) {
    return submenu(label, enabled, enabled ? placement_menu(f, rows, name, key, flush) : std::vector<MenuEntry>{});
  };
  entries.push_back(placement_submenu(msg("To a room wall"), can_reach_wall, walls, "object.to_wall", "wall", false));
  entries.push_back(placement_submenu(msg("Push to the stop"), f.can_modify, push, "object.push", "dir", false));
  entries.push_back(placement_submenu(msg("Beside the first selected"), f.can_modify, beside, "object.align", "side", false));
  entries.push_back(
      placement_submenu(msg("In line with the first selected"), f.can_modify, inline_rows, "object.align", "side", true));
  // Same command form as the submenu rows, but with a number: the bottom of the selection goes to
  // height 0.
  json::Object floor;
  floor.insert("bottom", json::Value(std::int64_t{0}));
  entries.push_back(placement(msg("On the floor"), f, "object.height", std::move(floor)));
  entries.push_back(separator());
  entries.push_back(button(msg("Group into block"), f.can_modify, {intent::RunSelectionAction{selection_action::Group{}}}));
  entries.push_back(button(msg("Explode"), f.can_modify, {intent::RunSelectionAction{selection_action::Explode{}}}));
  return entries;
}

// None is ignored before anything is reset, so such a call does not disarm the tool in use. Arming
// the tool that is already armed keeps it armed; this is no toggle.
void arm_modify_tool(App& app, ModifyTool tool) {
  if (tool == ModifyTool::None) return;
  app.tools.opening.reset();
  app.tools.guide.reset();
  // The fastener tool is only switched off, so its other settings survive; the opening and guide
  // tools are dropped whole.
  app.tools.fastener.on = false;
  app.ruler.reset();
  app.tools.modify = tool;
  // Appended to the requests already waiting, not put in their place.
  app.dock_focus.push_back(AppTab::Tools);
}

// An index past the presets returns before the main view is switched, so a bad index changes
// nothing.
void set_camera_preset(App& app, std::size_t index) {
  if (index >= view_presets.size()) return;
  apply_view_choice(app.three_d_view, view_choice::Preset{index});
  app.main_view = MainView::ThreeD;
}

std::span<const std::string_view> menu_bar_titles() {
  // Static, because the function returns a span over the array; a plain local would be gone by the
  // time the caller reads it. The positions must match the cases in menu_bar_entries.
  static constexpr std::array<std::string_view, 7> titles{msg("File"),   msg("Edit"),      msg("View"), msg("Insert"),
                                                          msg("Modify"), msg("Utilities"), msg("Help")};
  return titles;
}

std::vector<MenuEntry> menu_bar_entries(const App& app, std::size_t index) {
  // With this check the default case is reached by index 6 alone. A title added to the array needs
  // its own case, or it would show the Help entries.
  if (index >= menu_bar_titles().size()) return {};
  const MenuFacts f = menu_facts(app);
  switch (index) {
    case 0: return file_menu(app, f);
    case 1: return edit_menu(app, f);
    case 2: return view_menu(app, f);
    case 3: return insert_menu(f);
    case 4: return modify_menu_entries(app);
    case 5: return utilities_menu(f);
    default: return help_menu();
  }
}

// Builds every menu, with the load of the recent files among them; for a single open menu use
// menu_bar_entries.
std::vector<Menu> menu_bar_menus(const App& app) {
  std::vector<Menu> menus;
  for (std::size_t i = 0; i < menu_bar_titles().size(); ++i) menus.push_back({menu_bar_titles()[i], menu_bar_entries(app, i)});
  return menus;
}

// The result points into entries, so the vector must outlive it; do not pass a temporary and keep
// the pointer. An entry is compared before its children, and the first match wins: "To the left"
// searched in the whole Modify menu gives the row of "Push to the stop", so search a submenu's own
// entries for such labels.
const MenuEntry* find_menu_entry(const std::vector<MenuEntry>& entries, std::string_view label) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind != MenuEntryKind::Separator && entry.label == label) return &entry;
    if (const MenuEntry* inner = find_menu_entry(entry.entries, label)) return inner;
  }
  return nullptr;
}

}  // namespace velk
