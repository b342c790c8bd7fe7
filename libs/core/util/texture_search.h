#pragma once
// Finding the texture picture of a material by its article.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace velk {

// Searches the folder and its subfolders for a jpg, jpeg or png picture whose stem (letter case
// ignored) is "d(article)1", "d(article)" or the article itself; the article is trimmed and
// lower-cased first, and an empty one finds nothing. The first match of the walk below wins.
std::optional<std::filesystem::path> find_texture(const std::filesystem::path& folder, std::string_view article);

inline constexpr int max_texture_depth = 32;

// Visits every jpg, jpeg or png file (extension in any ASCII case) below each folder in turn:
// within a folder its pictures in the order the system lists them, then its sub-folders in name
// order. Linked folders and linked pictures count like their targets, but each listed folder's
// walk enters a folder (by device and inode) once and goes at most `max_texture_depth` folders
// deep, so a link cycle or a runaway tree cannot trap it; a folder listed twice is walked twice.
// Unreadable folders and entries are skipped. `visit` returns false to stop the walk, and the walk
// then returns false.
bool walk_picture_files(const std::vector<std::filesystem::path>& folders,
                        const std::function<bool(const std::filesystem::path&)>& visit);

}  // namespace velk
