/*
 * Turns picture paths into what the picker lists: names, search matches and a folder tree. A
 * search compares each path with a query that texture_query has trimmed and lower-cased. For the
 * tree, build_texture_groups gets a chain of keys for each picture from group_keys, which cuts the
 * folder at the library folder found by deepest_texture_folder, and walks that chain down from the
 * top group. All of it works on path text alone, so links and ".." are not resolved.
 */
#include "app/texture_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

std::string texture_display_name(const fs::path& path) {
  const std::string stem = to_valid_utf8(path.stem().native());
  if (stem.starts_with("d(")) {
    const std::size_t close = stem.find(')', 2);
    if (close != std::string::npos) return stem.substr(2, close - 2);
  }
  return stem;
}

std::string texture_query(std::string_view search) { return utf8_to_lower(trim_white_space(search)); }

// Only the path's side is lowered here, so a query with capitals finds nothing; an empty query
// matches every picture.
bool texture_matches(const fs::path& path, std::string_view query) {
  return utf8_to_lower(texture_display_name(path)).find(query) != std::string::npos ||
         utf8_to_lower(path.native()).find(query) != std::string::npos;
}

std::string texture_found_line(std::size_t matches) {
  if (matches <= texture_match_limit) return fmt::format(msg("Found: {}"), matches);
  return fmt::format(msg("Found: {}, showing the first {}"), matches, texture_match_limit);
}

bool folder_contains(const fs::path& root, const fs::path& folder) {
  auto r = root.begin();
  auto f = folder.begin();
  for (; r != root.end(); ++r, ++f) {
    // A trailing separator ("tex/") ends in an empty name, which every folder below matches.
    if (r->empty() && std::next(r) == root.end()) return true;
    // The end test must come first: a root longer than the folder would otherwise read past its
    // last component.
    if (f == folder.end() || *r != *f) return false;
  }
  return true;
}

bool same_texture_path(const fs::path& a, const fs::path& b) { return a.compare(b) == 0; }

std::optional<fs::path> deepest_texture_folder(std::span<const std::string> folders, const fs::path& folder) {
  std::optional<fs::path> best;
  // Starts below zero so that an empty root, which has no components and contains every folder,
  // can still be chosen.
  std::ptrdiff_t best_depth = -1;
  for (const std::string& text : folders) {
    const fs::path root(text);
    if (!folder_contains(root, folder)) continue;
    const std::ptrdiff_t depth = std::distance(root.begin(), root.end());
    if (depth >= best_depth) {  // the later one wins a tie
      best = root;
      best_depth = depth;
    }
  }
  return best;
}

namespace {

std::string key_text(const fs::path& component) { return to_valid_utf8(component.native()); }

std::vector<std::string> group_keys(std::span<const std::string> folders, const fs::path& folder) {
  std::vector<std::string> keys;
  auto below = folder.begin();
  if (const std::optional<fs::path> root = deepest_texture_folder(folders, folder)) {
    fs::path last = root->filename();
    if (last.empty()) last = root->parent_path().filename();  // "tex/" names its folder "tex"
    keys.push_back(key_text(last.empty() ? *root : last));
    // Steps over the part the root covers: "/tex/egger/" and "/tex/egger/h" leave "h". The empty
    // name of a trailing separator has no partner in the folder, so the walk stops there.
    for (auto r = root->begin(); r != root->end() && below != folder.end(); ++r) {
      if (r->empty()) break;
      ++below;
    }
  }
  for (; below != folder.end(); ++below) {
    if (!below->empty()) keys.push_back(key_text(*below));
  }
  return keys;
}

}  // namespace

TextureGroup build_texture_groups(std::span<const fs::path> textures, std::span<const std::string> folders) {
  TextureGroup top;
  for (const fs::path& texture : textures) {
    TextureGroup* group = &top;
    // Missing groups are made on the way; library folders with the same last name, such as
    // "/a/tex" and "/b/tex", share one group.
    for (const std::string& key : group_keys(folders, texture.parent_path())) group = &group->children[key];
    group->files.push_back(texture);
  }
  return top;
}

std::size_t count_group_textures(const TextureGroup& group) {
  std::size_t count = group.files.size();
  for (const auto& [name, child] : group.children) count += count_group_textures(child);
  return count;
}

}  // namespace velk
