/*
 * Turns the models found in the library folders into light entries, and those entries into what
 * the tab shows: a folder tree, search hits and lines of text. scan_library_folders fills a list
 * of entries, and build_library_tree files each one under the names library_item_folders gives for
 * its path. The tree holds indices only, so it can be read only with the same unchanged list it
 * was built from. A search goes through library_query once and is then compared with each entry.
 * add_library_folder changes the application's state; the other functions work on what they are
 * given.
 */
#include "app/hardware_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "app/platform/platform.h"
#include "app/settings_changes.h"
#include "app/texture_library.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

LibraryEntry library_entry(ModelItem item) {
  return {.path = std::move(item.path), .name = std::move(item.name), .furn_type = std::move(item.furn_type),
          .holes = item.holes.size(), .box_min = item.box_min, .box_max = item.box_max,
          .thumbnail = std::move(item.thumbnail)};
}

LibraryScan scan_library_folders(std::span<const std::string> folders) {
  LibraryScan scan;
  for (const std::string& folder : folders) {
    FolderScan found = scan_model_folder(folder);
    if (found.items.empty() && found.errors.empty())
      scan.errors.push_back(fmt::format(msg("no .fr3d models in “{}”"), folder));
    // Entries are not compared with each other: a model found from two overlapping folders is
    // listed twice, and count_tree_items counts both.
    for (ModelItem& item : found.items) scan.entries.push_back(library_entry(std::move(item)));
    for (std::string& error : found.errors) scan.errors.push_back(std::move(error));
  }
  return scan;
}

namespace {
// A path component may hold bytes that are not UTF-8, while tree keys and shown texts must be
// valid.
std::string name_text(const fs::path& component) { return to_valid_utf8(component.native()); }
}  // namespace

std::vector<std::string> library_item_folders(std::span<const std::string> folders, const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  const std::optional<fs::path> root = deepest_texture_folder(folders, parent);
  // With no library folder above it, the entry gets a single name, the whole parent path:
  // "/e/Other/h.fr3d" is shown under "/e/Other".
  if (!root) return {name_text(parent)};
  std::vector<std::string> names;
  fs::path last = root->filename();
  if (last.empty()) last = root->parent_path().filename();  // "lib/" is the folder "lib"
  // The root folder "/" has no last name even after the step to its parent, so its whole text is
  // used.
  names.push_back(name_text(last.empty() ? *root : last));
  auto below = parent.begin();
  // Steps over as many components of the parent as the library folder has, counting without
  // comparing, since the folder found is known to hold the parent. "/d/Lib/" ends in an empty
  // component that has no partner in the parent, hence the break.
  for (auto r = root->begin(); r != root->end() && below != parent.end(); ++r) {
    if (r->empty()) break;
    ++below;
  }
  for (; below != parent.end(); ++below)
    if (!below->empty()) names.push_back(name_text(*below));
  return names;
}

// Adding 0.0 turns a negative zero into a plain one: an extent of -0.4 rounds to -0.0 and would
// otherwise keep its sign.
std::array<std::string, 3> format_item_size(const Point& box_min, const Point& box_max) {
  // nearbyint rounds in the default mode, to the nearest with ties to the even number.
  const auto extent = [](double low, double high) { return message_number_text(std::nearbyint(high - low) + 0.0); };
  return {extent(box_min[0], box_max[0]), extent(box_min[1], box_max[1]), extent(box_min[2], box_max[2])};
}

LibraryTree build_library_tree(std::span<const LibraryEntry> entries, std::span<const std::string> folders) {
  LibraryTree root;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    LibraryTree* node = &root;
    // Indexing the map makes the missing nodes on the way down. Nodes are keyed by name alone, so
    // "/a/Lib" and "/b/Lib" share one node "Lib".
    for (const std::string& name : library_item_folders(folders, entries[i].path)) node = &node->children[name];
    node->items.push_back(i);
  }
  return root;
}

std::size_t count_tree_items(const LibraryTree& node) {
  std::size_t count = node.items.size();
  for (const auto& [name, child] : node.children) count += count_tree_items(child);
  return count;
}

std::string library_query(std::string_view search) { return utf8_to_lower(trim_white_space(search)); }

// Only the entry's side is lower-cased here, so the query must come from library_query. An empty
// query is found in every text and matches each entry.
bool library_entry_matches(const LibraryEntry& entry, std::string_view query) {
  return utf8_to_lower(entry.name).find(query) != std::string::npos ||
         utf8_to_lower(entry.furn_type).find(query) != std::string::npos;
}

std::string library_entry_line(const LibraryEntry& entry) {
  const std::array<std::string, 3> size = format_item_size(entry.box_min, entry.box_max);
  const std::string type = entry.furn_type.empty() ? translate(msg("model")) : entry.furn_type;
  return translate(fmt::format(msg("{} · {} mm · holes {}"), type, fmt::format("{}×{}×{}", size[0], size[1], size[2]),
                               entry.holes));
}

std::string library_folder_line(std::span<const std::string> folders, const LibraryEntry& entry) {
  return translate(fmt::format(msg("folder: {}"), fmt::join(library_item_folders(folders, entry.path), " / ")));
}

std::optional<json::Value> place_params(const LibraryEntry& entry, double x) {
  if (!is_valid_utf8(entry.path)) return std::nullopt;
  json::Object params;
  params.insert("path", json::Value(entry.path));
  json::Array position{json::Value(x), json::Value(0), json::Value(0)};
  params.insert("position", json::Value(std::move(position)));
  return json::Value(std::move(params));
}

void add_library_folder(App& app) {
  const DialogAnswer chosen = app.platform->choose_folder_dialog();
  // The answer has two layers: an error when the dialog cannot be shown, and an empty value inside
  // a good answer when the user cancelled.
  if (!chosen) {
    app.window_message = fmt::format(msg("the folder dialog cannot be shown: {}"), chosen.error());
    return;
  }
  if (!*chosen) return;  // cancelled
  // The change is made on a copy, so app.settings still holds the old values when change_settings
  // is called.
  Settings settings = app.settings;
  std::string text = (*chosen)->string();
  if (std::ranges::find(settings.library_dirs, text) != settings.library_dirs.end()) return;
  settings.library_dirs.push_back(std::move(text));
  change_settings(app, settings);
}

}  // namespace velk
