/*
 * Works out where the start page's actions and recent files stand and what they say, and carries
 * out the step from the page to a main view. Rows are placed by fixed steps from the top, the
 * actions on the left and the recent files from 336 points on.
 */
#include "app/start_page_rows.h"

#include <algorithm>

#include "app/app.h"
#include "app/platform/platform.h"
#include "app/tabs.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"

namespace velk {

namespace fs = std::filesystem;

std::vector<StartAction> start_page_actions(const std::optional<fs::path>& sample) {
  std::vector<StartAction> rows = {{msg("Open…"), intent::OpenFile{}, {}}, {msg("New project"), intent::StartNewProject{}, {}}};
  if (sample) rows.push_back({msg("Open a sample"), intent::OpenFile{*sample}, {}});
  rows.push_back({msg("How to use"), intent::OpenHelp{}, {}});
  // Places are given once the list is complete, so "How to use" closes the gap: y is 228 without a
  // sample, 272 with one.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rect = {34, 140 + 44 * static_cast<float>(i), 220, 34};
  return rows;
}

std::optional<PageRect> recent_row_rect(std::size_t index, float width, float height) {
  const float top = 84 + 46 * static_cast<float>(index);
  if (top > height) return std::nullopt;
  // The lower bound keeps the width from going negative in an area narrower than 372 points.
  return PageRect{336, top, std::clamp(width - 336 - 36, 0.0f, 640.0f), 42};
}

RecentRowText recent_row_text(const fs::path& path) {
  RecentRowText text;
  text.name = path.has_filename() ? path.filename().string() : path.string();
  if (path.has_filename() && path.has_parent_path()) text.folder = path.parent_path().string();
  return text;
}

std::vector<fs::path> load_recent_files(Platform& platform) { return load_recent_files(platform.config_folder()); }

void show_main_view(App& app, MainView view) {
  app.show_start_page = false;
  app.main_view = view;
}

void start_new_project(App& app) {
  // The tab is settled before the view is chosen.
  if (!is_untouched_new_project(active_document(app))) new_project_tab(app);
  show_main_view(app, MainView::ThreeD);
}

}  // namespace velk
