// Every menu of the menu bar walked in the window's real frame: the title opens its menu, and a
// click on each entry that needs no dialog applies the entry's intents and does what it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "app/command.h"
#include "app/menu_bar.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/testing/selection_project.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

// An own project with a room, a guide line, one undo and one redo step, the cabinet and the free
// panel selected, the 3D view behind no start page.
struct MenuWalk {
  test::AppHarness h;
  // The undo and redo steps are full copies of the project that differ from it only in name, so
  // the project's name alone tells afterwards which step was taken.
  MenuWalk() {
    Document& d = active_document(h.app());
    Project p = test::selection_project();
    p.guides.push_back(Guide{.axis = "x", .at = 100});
    p.room = Room{.width = 4000, .depth = 3000};
    d.history->project = p;
    Project before = p;
    before.name = "Before";
    d.history->undo.push_back(before);
    Project after = p;
    after.name = "After";
    d.history->redo.push_back(after);
    // Must come before select, which looks the objects up in the built parts.
    refresh_parts(h.app());
    select({test::cabinet_id, test::panel_id});
    // Off at the start, so that the "Start" entry has something to change and its check does not
    // hold beforehand.
    h.app().show_start_page = false;
    h.frames(3);
    // Taken after three frames, so that what the first frames do to the dock is not counted as the
    // work of the entry under test.
    dock_before = h.app().dock;
  }
  AppDockState dock_before;
  // Replaces the selection with the parts that belong to the given object ids. An object with
  // several parts has them all selected, and an id without parts adds nothing.
  void select(const std::vector<std::uint32_t>& objects) {
    const auto& parts = *h.app().built_parts.parts;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (std::ranges::find(objects, parts[i].object) != objects.end()) indices.push_back(i);
    active_document(h.app()).selected_parts = part_refs_of_indices(parts, indices);
  }
  const Project& project() { return *active_project(h.app()); }
  // The names of the commands run so far, oldest first, read from the fake platform's log. The
  // prefix is 10 characters long and the name ends at the next space: "[command] cabinet.add {}"
  // gives "cabinet.add". With no space after the name, the length passed to substr is huge and is
  // cut at the line's end.
  std::vector<std::string> commands() const {
    std::vector<std::string> names;
    for (const std::string& line : h.fake.platform->lines)
      if (line.starts_with("[command] ")) names.push_back(line.substr(10, line.find(' ', 10) - 10));
    return names;
  }
};

// Finds an entry by its English labels, going down one submenu for each step of the path. The
// result is null when the menu or a step is not found, or when the path is empty.
const MenuEntry* entry_at(const App& app, std::string_view menu, const std::vector<std::string>& path) {
  const std::vector<Menu> menus = menu_bar_menus(app);
  const auto found = std::ranges::find(menus, menu, &Menu::title);
  if (found == menus.end()) return nullptr;
  const std::vector<MenuEntry>* entries = &found->entries;
  // The menus are built for this call and destroyed when it returns, so the entry is copied here
  // before its address is handed out. The next successful call on the same thread overwrites it; a
  // caller must not hold two results at once.
  static thread_local MenuEntry kept;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto at = std::ranges::find(*entries, path[i], &MenuEntry::label);
    if (at == entries->end()) return nullptr;
    if (i + 1 == path.size()) {
      kept = *at;
      return &kept;
    }
    // Points into the local menus, which stay alive and unchanged until the function returns.
    entries = &at->entries;
  }
  return nullptr;
}

using Check = std::function<bool(MenuWalk&)>;

// A check that passes when the named command stands anywhere in the walk's log, not just on its
// last line. The name is captured by value because the check outlives this call.
Check ran(std::string name) {
  return [name](MenuWalk& w) {
    const std::vector<std::string> names = w.commands();
    return std::ranges::find(names, name) != names.end();
  };
}

// Each case looks its entry up in the menu data, clicks the same path in the drawn menu, and
// compares what the frame applied with the entry's intents before checking the effect. A missing
// or disabled entry ends the whole test; a wrong effect is reported and the next case still runs.
TEST(MenuWalk, EachEntryThatNeedsNoDialogDoesWhatItSays) {
  struct Case {
    std::string menu;
    std::vector<std::string> path;  // submenus, then the entry
    Check done;
    std::vector<std::uint32_t> select = {};  // instead of the cabinet and the free panel
  };
  // About 1.5691 radians. A full 90 degrees is 1.5708, which differs by 0.0017 and so would fail
  // the check's tolerance of 0.0001.
  const double top_pitch = 89.9 * std::numbers::pi / 180;
  // A check reads either the state the entry should leave in the app, or, through ran, the command
  // it should have logged. Labels must match the menu's English text exactly, including the "…"
  // character.
  const std::vector<Case> cases = {
      {"File", {"New project"}, [](MenuWalk& w) { return w.h.app().documents.size() == 2; }},
      {"File", {"Account and cloud…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Account); }},
      {"File", {"Exit"}, [](MenuWalk& w) { return w.h.app().exit_asked || w.h.window.closes == 1; }},
      {"Edit", {"Undo"}, [](MenuWalk& w) { return w.project().name == "Before"; }},
      {"Edit", {"Redo"}, [](MenuWalk& w) { return w.project().name == "After"; }},
      {"Edit", {"Delete"},
       [](MenuWalk& w) { return w.project().cabinets.empty() && w.project().objects.size() == 2; }},
      {"Edit", {"Clear selection"}, [](MenuWalk& w) { return active_document(w.h.app()).selected_parts.empty(); }},
      {"Edit", {"Settings…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Settings); }},
      {"View", {"Front view"}, [](MenuWalk& w) { return w.h.app().main_view == MainView::Front; }},
      {"View", {"Parts"}, [](MenuWalk& w) { return w.h.app().main_view == MainView::Parts; }},
      {"View", {"Cutting"}, [](MenuWalk& w) { return w.h.app().main_view == MainView::Cutting; }},
      {"View", {"Start"}, [](MenuWalk& w) { return w.h.app().show_start_page; }},
      {"View", {"Camera: Top"},
       [&](MenuWalk& w) { return std::abs(w.h.app().three_d_view.camera.pitch - top_pitch) < 1e-4; }},
      {"View", {"Camera: Front"},
       [](MenuWalk& w) { return w.h.app().three_d_view.camera.pitch == 0 && w.h.app().three_d_view.camera.yaw == 0; }},
      {"View", {"4 views"}, [](MenuWalk& w) { return w.h.app().four_views; }},
      {"View", {"Doors and fronts"}, [](MenuWalk& w) { return !w.h.app().fronts_shown; }},
      {"View", {"Remove all guide lines"}, [](MenuWalk& w) { return w.project().guides.empty(); }},
      {"View", {"Frame"}, [](MenuWalk& w) { return w.h.app().three_d_view.mode == DisplayMode::Frame; }},
      {"View", {"X-ray"}, [](MenuWalk& w) { return w.h.app().three_d_view.mode == DisplayMode::XRay; }},
      {"View", {"Textured"}, [](MenuWalk& w) { return w.h.app().three_d_view.mode == DisplayMode::Textured; }},
      {"Insert", {"Floor cabinet"}, ran("cabinet.add")},
      {"Insert", {"Room…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Room); }},
      {"Insert", {"Kitchen layout…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::KitchenLayout); }},
      {"Insert", {"Kitchen unit", "Sink unit"}, ran("kitchen.add")},
      {"Insert", {"Shelf into an opening"}, [](MenuWalk& w) { return w.h.app().tools.opening.has_value(); }},
      {"Insert", {"Hardware from the library…"},
       [](MenuWalk& w) { return !(w.h.app().dock == w.dock_before); }},  // the Hardware tab came forward
      {"Modify", {"Move"}, [](MenuWalk& w) { return w.h.app().tools.modify == ModifyTool::Move; }},
      {"Modify", {"Mirror copy"}, [](MenuWalk& w) { return w.h.app().tools.modify == ModifyTool::MirrorCopy; }},
      {"Modify", {"To a room wall", "Back wall"}, ran("object.to_wall")},
      {"Modify", {"Push to the stop", "Downwards"}, ran("object.push")},
      {"Modify", {"Beside the first selected", "To the right"}, ran("object.align")},
      {"Modify", {"On the floor"}, ran("object.height")},
      {"Modify", {"Group into block"}, ran("block.create"), {test::panel_id}},  // a cabinet is not grouped
      {"Modify", {"Explode"}, ran("cabinet.explode")},
      {"Utilities", {"Order card…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::OrderCard); }},
      {"Utilities", {"Orders…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Orders); }},
      {"Utilities", {"Collections and price list…"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Collections); }},
      {"Help", {"How to use the program"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::Help); }},
      {"Help", {"About"}, [](MenuWalk& w) { return w.h.app().open_windows.contains(Window::About); }},
  };
  for (const Case& c : cases) {
    std::string shown = c.menu;
    for (const std::string& step : c.path) shown += " › " + step;
    SCOPED_TRACE(shown);
    // Built anew for each case, since entries such as "Delete", "Exit" or "New project" leave a
    // state that the following cases could not start from. The order of the cases therefore does
    // not matter.
    MenuWalk w;
    if (!c.select.empty()) {
      w.select(c.select);
      w.h.frames(2);
    }
    // Looked up after the selection is set and before any click, so that whether it is enabled and
    // what it queues are read from the state the click will meet.
    const MenuEntry* entry = entry_at(w.h.app(), c.menu, c.path);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->enabled);
    const std::vector<Intent> intents = entry->intents;
    w.h.click("menu/" + c.menu);
    std::string path = "menu/" + c.menu;
    // Runs for the submenus only, not for the last step. For "Kitchen unit", "Sink unit" the
    // pointer rests on "menu/Insert/Kitchen unit", and the click below goes to
    // "menu/Insert/Kitchen unit/Sink unit". A path of one step skips the loop.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
      path += "/" + c.path[i];
      // A submenu opens when the pointer rests over it.
      w.h.ui.move_to(w.h.ui.widget(path));
      w.h.frames(3);
    }
    path += "/" + c.path.back();
    const FrameReport r = w.h.click(path);
    // The intents must appear as one unbroken run, in order, while others applied in the same
    // frame may stand before or after them. An entry with no intents fails here, because searching
    // for an empty run gives an empty result.
    EXPECT_FALSE(std::ranges::search(r.applied, intents).empty()) << "the entry's intents were not applied";
    w.h.frames(2);
    EXPECT_TRUE(c.done(w)) << (w.h.fake.platform->lines.empty() ? "" : w.h.fake.platform->lines.back());
    // Looks for the first step of the path, so for an entry in a submenu it is the submenu's own
    // title that must be gone.
    EXPECT_FALSE(w.h.ui.find("menu/" + c.menu + "/" + c.path.front()));  // the menu closed
  }
}

}  // namespace
}  // namespace velk
