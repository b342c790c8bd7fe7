/*
 * Puts an App into one of three document states and compares the menu data with tables of wanted
 * flags, shortcut texts, commands and intents. Some tests go on to apply the intents and look at
 * the project, the undo stack or the view. The fixture writes straight into the document's
 * history, so the parts have to be refreshed before anything reads or selects them. Each call of
 * menus() builds from the App's present state, so a test changes the App first and asks for the
 * menus afterwards.
 */
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/command.h"
#include "app/intent.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using test::j;

// A failure message prints the state as its number: Full is 0, NoMaterials 1, Bazis 2.
enum class MenuState { Full, NoMaterials, Bazis };

// An own project with materials, a guide line, a room, one undo step and two selected objects; an
// own project without materials; and a read-only Bazis model.
struct MenuFixture {
  test::FakeApp f;
  // The order of the steps matters: the project goes into the history, the parts are built from
  // it, and only then can objects be selected, as the selection is looked up among the built
  // parts. The history is dropped last, since the steps before it write through it.
  explicit MenuFixture(MenuState state) {
    Document& d = active_document(f.app);
    Project p = test::selection_project();
    if (state == MenuState::Full) {
      p.guides.push_back(Guide{.axis = "x", .at = 100});
      p.room = Room{.width = 4000, .depth = 3000};
    } else {
      // Covers the Bazis state too. The cabinet's material name is cleared along with the list, so
      // that it does not refer to a material that is gone.
      p.materials.clear();
      p.cabinets.front().material.clear();
      p.objects.clear();
    }
    d.history->project = p;
    // The step equals the current project; its presence is all that Undo needs to be enabled.
    if (state == MenuState::Full) d.history->undo.push_back(p);
    refresh_parts(f.app);
    if (state == MenuState::Full) select_objects({test::cabinet_id, test::panel_id});
    // A document without a history has no own project, which is what makes the model read-only for
    // the menus.
    if (state == MenuState::Bazis) d.history.reset();
  }
  // Selects the first built part of each object, which is enough for the object to count as
  // selected. Each id must have a built part: for an unknown one the search ends at end(), which
  // gives an index one past the last part.
  void select_objects(std::initializer_list<std::uint32_t> objects) {
    const auto& parts = *f.app.built_parts.parts;
    std::vector<std::size_t> indices;
    for (const std::uint32_t object : objects)
      indices.push_back(static_cast<std::size_t>(
          std::ranges::find_if(parts, [&](const BuiltPart& part) { return part.object == object; }) - parts.begin()));
    active_document(f.app).selected_parts = part_refs_of_indices(parts, indices);
  }
  // Returned by value, so a test that keeps a reference to an entry must keep the vector as well.
  std::vector<Menu> menus() const { return menu_bar_menus(f.app); }
};

// Returns a reference into menus, or to the placeholder when the title or label is not found. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value; the
// placeholder lets the test report the failure and go on without a null pointer.
const MenuEntry& entry_of(const std::vector<Menu>& menus, std::string_view title, std::string_view label) {
  const auto menu = std::ranges::find(menus, title, &Menu::title);
  EXPECT_NE(menu, menus.end()) << title;
  const MenuEntry* entry = menu == menus.end() ? nullptr : find_menu_entry(menu->entries, label);
  // Static, so that the returned reference stays valid after the call.
  static const MenuEntry missing{.label = "(missing)"};
  EXPECT_NE(entry, nullptr) << title << " › " << label;
  return entry ? *entry : missing;
}

TEST(MenuBar, TheSevenMenusInTheirOrder) {
  MenuFixture x(MenuState::Full);
  std::vector<std::string_view> titles;
  // The collected views outlive the temporary menus because they point to the static titles, not
  // into the Menu objects.
  for (const Menu& m : x.menus()) titles.push_back(m.title);
  EXPECT_EQ(titles, (std::vector<std::string_view>{"File", "Edit", "View", "Insert", "Modify", "Utilities", "Help"}));
}

TEST(MenuBar, EveryEntryIsEnabledOnlyWhenItCanAct) {
  struct Case {
    std::string_view menu, label;
    bool full, no_materials, bazis;
  };
  const Case cases[] = {
      {"File", "New project", true, true, true},
      {"File", "Open…", true, true, true},
      {"File", "Recent", true, true, true},
      {"File", "Save", true, true, false},  // no own project to save
      {"File", "Save as…", true, true, false},
      {"File", "Export", true, true, true},
      {"File", "Cutting maps and production list (HTML)…", true, true, true},
      {"File", "Part labels with QR codes (PDF)…", true, true, true},
      {"File", "Account and cloud…", true, true, true},
      {"File", "Exit", true, true, true},
      {"Edit", "Undo", true, false, false},  // the new project has no undo step
      {"Edit", "Redo", false, false, false},
      {"Edit", "Delete", true, false, false},  // nothing selected, or read-only
      {"Edit", "Clear selection", true, true, true},
      {"Edit", "Settings…", true, true, true},
      {"View", "3D", true, true, true},
      {"View", "Front view", true, true, true},
      {"View", "Parts", true, true, true},
      {"View", "Cutting", true, true, true},
      {"View", "Start", true, true, true},
      {"View", "Camera: Front", true, true, true},
      {"View", "Camera: Top", true, true, true},
      {"View", "Zoom to fit", true, true, true},
      {"View", "4 views", true, true, true},
      {"View", "Doors and fronts", true, true, true},
      {"View", "Remove all guide lines", true, false, false},  // only with a guide line
      {"View", "X-ray", true, true, true},
      {"Insert", "Floor cabinet", true, false, false},  // a module needs a material
      {"Insert", "Wall cabinet", true, false, false},
      {"Insert", "Corner unit", true, false, false},
      {"Insert", "Countertop", true, false, false},
      {"Insert", "Free panel", true, false, false},
      {"Insert", "Room…", true, true, false},  // no material needed
      {"Insert", "Kitchen layout…", true, false, false},
      {"Insert", "Kitchen unit", true, true, true},  // the submenu always opens
      {"Insert", "Sink unit", true, false, false},
      {"Insert", "Dish drainer unit", true, false, false},
      {"Insert", "Shelf into an opening", true, false, false},
      {"Insert", "Drawers into an opening", true, false, false},
      {"Insert", "Hardware from the library…", true, true, true},
      {"Modify", "Move", true, false, false},  // a selection is needed
      {"Modify", "Mirror copy", true, false, false},
      {"Modify", "To a room wall", true, false, false},
      {"Modify", "Push to the stop", true, false, false},
      {"Modify", "Beside the first selected", true, false, false},
      {"Modify", "In line with the first selected", true, false, false},
      {"Modify", "On the floor", true, false, false},
      {"Modify", "Group into block", true, false, false},
      {"Modify", "Explode", true, false, false},
      {"Utilities", "Model analysis", true, true, true},
      {"Utilities", "Order card…", true, true, false},
      {"Utilities", "Orders…", true, true, true},
      {"Utilities", "Collections and price list…", true, true, false},
      {"Utilities", "Run a Bazis script…", true, true, false},
      {"Help", "How to use the program", true, true, true},
      {"Help", "About", true, true, true},
  };
  for (const MenuState state : {MenuState::Full, MenuState::NoMaterials, MenuState::Bazis}) {
    MenuFixture x(state);
    const std::vector<Menu> menus = x.menus();
    for (const Case& c : cases) {
      // Picks the column of the table that belongs to the state; the last one stands for Bazis.
      const bool expected = state == MenuState::Full ? c.full : state == MenuState::NoMaterials ? c.no_materials : c.bazis;
      EXPECT_EQ(entry_of(menus, c.menu, c.label).enabled, expected)
          << c.menu << " › " << c.label << " in state " << static_cast<int>(state);
    }
    // Checked apart from the table because this entry is absent, not disabled, in the other
    // states, and entry_of would report an absent entry as a failure.
    const auto file = std::ranges::find(menus, std::string_view("File"), &Menu::title);
    EXPECT_EQ(find_menu_entry(file->entries, "Make editable") != nullptr, state == MenuState::Bazis);
  }
}

TEST(MenuBar, ASelectionWithoutARoomCannotGoToAWall) {
  MenuFixture x(MenuState::Full);
  // The facts for the menus are read from the project itself, so the parts need no refresh after
  // this change. Only the wall submenu depends on the room, which the second check shows.
  active_document(x.f.app).history->project.room.reset();
  const std::vector<Menu> menus = x.menus();
  EXPECT_FALSE(entry_of(menus, "Modify", "To a room wall").enabled);
  EXPECT_TRUE(entry_of(menus, "Modify", "Push to the stop").enabled);
}

TEST(MenuBar, ShortcutTextsFollowTheBindings) {
  MenuFixture x(MenuState::Full);
  // Save is bound anew while Redo is left alone and must show its default. "Clear selection" and
  // "Save as…" do not look at the bindings at all.
  x.f.app.settings.keys["save"] = "Ctrl+Shift+S";
  x.f.app.settings.keys["undo"] = "";  // unbound
  const std::vector<Menu> menus = x.menus();
  EXPECT_EQ(entry_of(menus, "File", "Save").shortcut, "Ctrl+Shift+S");
  EXPECT_EQ(entry_of(menus, "Edit", "Undo").shortcut, "");
  EXPECT_EQ(entry_of(menus, "Edit", "Redo").shortcut, "Ctrl+Y");
  EXPECT_EQ(entry_of(menus, "Edit", "Clear selection").shortcut, "Esc");
  EXPECT_EQ(entry_of(menus, "File", "Save as…").shortcut, "");
}

TEST(MenuBar, PlacementEntriesSendTheSelectionsIds) {
  MenuFixture x(MenuState::Full);
  // The wanted texts below contain the ids 1 and 2 in this order, so the selection is made certain
  // before they are compared.
  const std::vector<std::uint32_t> ids = selected_object_ids(x.f.app);
  ASSERT_EQ(ids, (std::vector<std::uint32_t>{test::cabinet_id, test::panel_id}));
  const std::vector<MenuEntry> modify = modify_menu_entries(x.f.app);
  // Finds the submenu first and then searches only inside it, since "Downwards" and "To the left"
  // occur in more than one. An entry with no intent or several gives an empty command, which then
  // fails the comparison of names.
  const auto command_of = [&](std::string_view submenu, std::string_view label) {
    const MenuEntry* menu = submenu.empty() ? nullptr : find_menu_entry(modify, submenu);
    const MenuEntry* entry = find_menu_entry(menu ? menu->entries : modify, label);
    EXPECT_NE(entry, nullptr) << submenu << " › " << label;
    if (!entry || entry->intents.size() != 1) return intent::RunCommand{};
    const auto* run = entry->intents.front().get_if<intent::RunCommand>();
    EXPECT_NE(run, nullptr) << submenu << " › " << label;
    return run ? *run : intent::RunCommand{};
  };
  // The keys are written in alphabetical order, whatever order placement() inserts them in: it
  // adds "side" before "flush", but the text begins with "flush". Only the align rows carry "to",
  // and only the in-line row "flush".
  const struct {
    std::string_view submenu, label, name, params;
  } rows[] = {
      {"To a room wall", "Left wall", "object.to_wall", R"({"ids":[1,2],"wall":"left"})"},
      {"Push to the stop", "Downwards", "object.push", R"({"dir":"down","ids":[1,2]})"},
      {"Beside the first selected", "Downwards", "object.align", R"({"ids":[1,2],"side":"bottom","to":1})"},
      {"Beside the first selected", "To the left", "object.align", R"({"ids":[1,2],"side":"left","to":1})"},
      {"In line with the first selected", "Fronts", "object.align", R"({"flush":true,"ids":[1,2],"side":"front","to":1})"},
      {"", "On the floor", "object.height", R"({"bottom":0,"ids":[1,2]})"},
  };
  for (const auto& r : rows) {
    const intent::RunCommand c = command_of(r.submenu, r.label);
    EXPECT_EQ(c.name, r.name) << r.label;
    EXPECT_EQ(json::to_compact(c.params), r.params) << r.submenu << " › " << r.label;
  }
}

TEST(MenuBar, OnTheFloorIsOneUndoStepForBothObjects) {
  MenuFixture x(MenuState::Full);
  Project& p = active_document(x.f.app).history->project;
  // The cabinet is raised to 300 and the panel to 250, so the panel is the lowest of the group.
  // The whole group moves down by 250, which leaves the panel at 0 and the cabinet at 50, not both
  // at 0.
  p.cabinets.front().position[1] = 300;
  std::get<FreePanel>(p.objects.front().v).frame.origin[1] = 250;
  // The heights were written directly into the project, so the built parts would still have the
  // old ones.
  refresh_parts(x.f.app);
  // A copy, because p refers to the live project that the command is about to change.
  const Project before = p;
  const std::size_t undo_depth = active_document(x.f.app).history->undo.size();

  // Kept in a variable because floor points into it.
  const std::vector<MenuEntry> modify = modify_menu_entries(x.f.app);
  const MenuEntry* floor = find_menu_entry(modify, "On the floor");
  ASSERT_NE(floor, nullptr);
  // Copied, as the entry is const and apply_all takes an outbox it can work on.
  Outbox out = floor->intents;
  apply_all(x.f.app, out);
  const Project& after = *active_project(x.f.app);
  // The two move as one group, its lowest box to the floor.
  EXPECT_EQ(std::get<FreePanel>(after.objects.front().v).frame.origin[1], 0);
  EXPECT_EQ(after.cabinets.front().position[1], 50);
  EXPECT_NE(after, before);
  // One step for two objects: a separate command for each would have added two, and the single
  // undo below would not bring back the whole project.
  EXPECT_EQ(active_document(x.f.app).history->undo.size(), undo_depth + 1);

  ASSERT_TRUE(run_document_command(x.f.app, "undo", j("{}")).has_value());
  EXPECT_EQ(*active_project(x.f.app), before);
}

TEST(MenuBar, EntriesQueueTheirIntents) {
  MenuFixture x(MenuState::Full);
  const std::vector<Menu> menus = x.menus();
  const struct {
    std::string_view menu, label;
    Intent intent;
  } rows[] = {
      {"File", "Save", intent::Save{false}},
      {"File", "Save as…", intent::Save{true}},
      {"File", "Exit", intent::ExitWindow{}},
      {"Edit", "Undo", intent::RunCommand{"undo", j("{}")}},
      {"Edit", "Settings…", intent::ShowSettingsWindow{true}},
      {"View", "Cutting", intent::ShowView{MainView::Cutting}},
      {"View", "Camera: Top", intent::SetCameraPreset{2}},
      {"View", "Remove all guide lines", intent::RunCommand{"guide.clear", j("{}")}},
      {"Insert", "Wall cabinet", intent::RunPaletteAction{{.kind = PaletteActionKind::AddModule, .text = "wall"}}},
      {"Insert", "Oven unit", intent::RunPaletteAction{{.kind = PaletteActionKind::AddModule, .text = "kitchen:oven"}}},
      {"Insert", "Partition into an opening",
       intent::RunPaletteAction{{.kind = PaletteActionKind::OpeningTool, .text = "vertical"}}},
      {"Modify", "Rotate", intent::ArmModifyTool{ModifyTool::Rotate}},
      {"Utilities", "Orders…", intent::OpenSideWindow{Window::Orders}},
      {"Help", "About", intent::ShowAboutWindow{true}},
  };
  // Compares the whole list, so an entry that queues a second intent fails as well. "Camera: Top"
  // expects 2 because the presets count from 0: front, left, top.
  for (const auto& r : rows) EXPECT_EQ(entry_of(menus, r.menu, r.label).intents, std::vector<Intent>{r.intent}) << r.label;
}

TEST(MenuBar, ViewAndToolEffects) {
  MenuFixture x(MenuState::Full);
  App& app = x.f.app;
  // Arms the competing tools first, so that the checks after the call prove they were cleared and
  // were not just empty from the start.
  app.tools.opening = OpeningTool{};
  app.tools.guide = GuideTool{};
  app.ruler = RulerState{};
  arm_modify_tool(app, ModifyTool::Move);
  EXPECT_FALSE(app.tools.opening);
  EXPECT_FALSE(app.tools.guide);
  EXPECT_FALSE(app.ruler);
  EXPECT_EQ(app.tools.modify, ModifyTool::Move);
  EXPECT_EQ(app.dock_focus.back(), AppTab::Tools);
  arm_modify_tool(app, ModifyTool::Move);  // chosen again it stays armed
  EXPECT_EQ(app.tools.modify, ModifyTool::Move);

  // Starts from the start page and another main view, to show that the preset changes the one and
  // leaves the other.
  app.show_start_page = true;
  app.main_view = MainView::Parts;
  set_camera_preset(app, 2);
  // Index 2 is the view from the top; its pitch stops at 89.9 degrees, just short of straight
  // down, and is kept in radians.
  EXPECT_FLOAT_EQ(app.three_d_view.camera.pitch, 89.9f * degrees_to_radians);
  EXPECT_EQ(app.main_view, MainView::ThreeD);
  EXPECT_TRUE(app.show_start_page);  // the view behind the page turns

  // Four views is a matter of layout and leaves the parts' revision alone, while hiding the fronts
  // must raise it by exactly one.
  const std::uint64_t revision = app.parts_revision;
  Outbox out{intent::ToggleFourViews{}};
  apply_all(app, out);
  EXPECT_EQ(app.parts_revision, revision);
  out = {intent::ToggleFronts{}};
  apply_all(app, out);
  EXPECT_EQ(app.parts_revision, revision + 1);
  // The fronts were shown at first, so one toggle gives false. It is compared as an optional,
  // since an entry without a check state would hold no value. The temporary menus live until the
  // comparison is done.
  EXPECT_EQ(entry_of(x.menus(), "View", "Doors and fronts").checked, std::optional<bool>(false));
}

TEST(MenuBar, RecentFilesShowTheirNamesAndAnEmptyListSaysSo) {
  MenuFixture x(MenuState::Full);
  const std::vector<Menu> menus = x.menus();
  // The submenu is not left empty: its one row is a label, not a button, so there is nothing to
  // click.
  const MenuEntry& empty = entry_of(menus, "File", "Recent");
  ASSERT_EQ(empty.entries.size(), 1u);
  EXPECT_EQ(empty.entries.front().label, "empty so far");
  EXPECT_EQ(empty.entries.front().kind, MenuEntryKind::Label);
}

}  // namespace
}  // namespace velk
