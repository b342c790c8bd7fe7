#pragma once
// The window's menu bar as data: its seven menus with every entry's label, shortcut text, whether
// it is shown, enabled or checked, and the intents a click on it queues. The drawing only asks
// these rows, so what is enabled and what an entry does is decided here and tested in tables.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/any_intent.h"
#include "app/menu_rows.h"
#include "app/palette_tools.h"

namespace velk {

struct App;

struct Menu {
  std::string_view title;  // English
  std::vector<MenuEntry> entries;
};

// "File", "Edit", "View", "Insert", "Modify", "Utilities", "Help", in this order.
std::vector<Menu> menu_bar_menus(const App& app);
// The same titles, and the entries of one menu (by its place among them; none past the last):
// a frame builds only the open menu's entries.
std::span<const std::string_view> menu_bar_titles();
std::vector<MenuEntry> menu_bar_entries(const App& app, std::size_t index);

// The Modify menu: the transform tools, the placements of the selection, group and explode.
std::vector<MenuEntry> modify_menu_entries(const App& app);

// The first entry with that English label, looked for depth first through the submenus; for tests
// and the drawing's probe.
const MenuEntry* find_menu_entry(const std::vector<MenuEntry>& entries, std::string_view label);

// What two of the menus' entries do to the App. Arming a transform tool disarms every other
// tool and the ruler and brings the Tools tab, where its parameters are, forward; a camera preset
// turns the 3D view (also behind the start page) and makes it the main view.
void arm_modify_tool(App& app, ModifyTool tool);
void set_camera_preset(App& app, std::size_t index);

}  // namespace velk
