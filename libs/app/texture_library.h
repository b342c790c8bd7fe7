#pragma once
// The texture library's state in the App and its decisions: what the picker window is open for,
// the user's texture folders and the search text, the display names of picture files, the search
// matches and the folder tree the picker groups them by. The scan and preview threads are the
// window's (velk/window/textures.h); nothing here touches the disk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velk {

// What the texture picker window is open for: nothing (closed), the new-material form, or the
// project's material of that name.
struct TexturePickTarget {
  enum class Kind : std::uint8_t { Closed, NewMaterial, Material };
  Kind kind = Kind::Closed;
  std::string material;  // with Kind::Material

  static TexturePickTarget closed() { return {}; }
  static TexturePickTarget new_material() { return {Kind::NewMaterial, {}}; }
  static TexturePickTarget of_material(std::string name) { return {Kind::Material, std::move(name)}; }
  bool operator==(const TexturePickTarget&) const = default;
};

// What the picker hands back: its target and the clicked picture, none for "No texture".
struct TexturePick {
  TexturePickTarget target;
  std::optional<std::filesystem::path> path;
  bool operator==(const TexturePick&) const = default;
};

struct TextureLibrary {
  std::vector<std::string> folders;  // in the user's order, as typed or chosen
  std::string search;                // the picker's search field
  TexturePickTarget target;  // a pick for the new-material form goes into the form itself (App::new_items)
  bool operator==(const TextureLibrary&) const = default;
};

// The picker's requests, applied by `apply_texture_action` (app/texture_picks.h).
namespace texture_action {
// Opens the picker for the target (replacing an earlier one); the closed target closes it.
struct SetTarget {
  TexturePickTarget target;
  bool operator==(const SetTarget&) const = default;
};
struct EditSearch {
  std::string text;
  bool operator==(const EditSearch&) const = default;
};
// Asks for a folder with the choose-folder dialog and appends it unless it is listed already.
struct AddFolder {
  bool operator==(const AddFolder&) const = default;
};
// Takes the folder out of the list; nothing on disk is touched.
struct RemoveFolder {
  std::string folder;
  bool operator==(const RemoveFolder&) const = default;
};
struct Pick {
  TexturePick pick;
  bool operator==(const Pick&) const = default;
};
}  // namespace texture_action
using TextureAction = std::variant<texture_action::SetTarget, texture_action::EditSearch, texture_action::AddFolder,
                                   texture_action::RemoveFolder, texture_action::Pick>;

// The file's stem with invalid bytes replaced; for Baltlaminat names "d(U1234)1" the article
// between "d(" and the first ")" after it.
std::string texture_display_name(const std::filesystem::path& path);

// The search text as the list compares it: white space trimmed at both ends, lower-cased.
std::string texture_query(std::string_view search);
// The picture's lower-cased display name, or else its whole path text, contains the query.
bool texture_matches(const std::filesystem::path& path, std::string_view query);

// The search list shows at most this many rows.
inline constexpr std::size_t texture_match_limit = 300;
// "Found: {}", or its long form once there are more matches than rows shown; English.
std::string texture_found_line(std::size_t matches);

// `folder` lies inside `root` (or is it), compared component by component.
bool folder_contains(const std::filesystem::path& root, const std::filesystem::path& folder);
// Of the library folders that contain the folder, the one with the most components; the later one
// in the list on a tie; none when no library folder contains it.
std::optional<std::filesystem::path> deepest_texture_folder(std::span<const std::string> folders,
                                                            const std::filesystem::path& folder);

// The grouped list: sub-folders by name in byte order, and the pictures directly in a folder.
struct TextureGroup {
  std::map<std::string, TextureGroup> children;
  std::vector<std::filesystem::path> files;
  bool operator==(const TextureGroup&) const = default;
};
// Each picture under the keys of its folder: the deepest library folder's last name (its whole
// text when it has none), then the folders below it; the whole folder path when no library folder
// holds it.
TextureGroup build_texture_groups(std::span<const std::filesystem::path> textures, std::span<const std::string> folders);
// The pictures of the group and of all its sub-groups.
std::size_t count_group_textures(const TextureGroup& group);

// The two paths name the same file, compared component by component.
bool same_texture_path(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace velk
