#pragma once
// The start page as data: its first actions, where its rows go in the central area, what a
// recent file's row says, and the files it lists. Drawn by the window's chrome library.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/any_intent.h"
#include "app/main_view.h"
#include "app/recent_files.h"

namespace velk {

struct App;
class Platform;

// A rectangle relative to the central area's top-left corner, in points.
struct PageRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PageRect&) const = default;
};

struct StartAction {
  std::string_view label;  // English key
  Intent click;
  PageRect rect;
};
// "Open…", "New project", "Open a sample" (only with a sample), "How to use", one under another.
std::vector<StartAction> start_page_actions(const std::optional<std::filesystem::path>& sample);

// The recent file row `index` in an area `width` × `height` wide; none once the row's top lies
// below the area (the page does not scroll).
std::optional<PageRect> recent_row_rect(std::size_t index, float width, float height);

struct RecentRowText {
  std::string name;    // the file's name, or the whole path when it has none
  std::string folder;  // the folder holding it; empty when the path has no parent
};
RecentRowText recent_row_text(const std::filesystem::path& path);

// The recent files of `recent.json` in the configuration folder that exist now, newest first; an
// absent or damaged file gives none.
std::vector<std::filesystem::path> load_recent_files(Platform& platform);

// Hides the start page and shows that main view.
void show_main_view(App& app, MainView view);
// The start page's "New project": a new tab unless the active one is an untouched new project,
// then the 3D view.
void start_new_project(App& app);

}  // namespace velk
