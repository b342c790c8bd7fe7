#pragma once
// Finding the texture picture of a material by its article.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace velk {

// Searches the folder and its subfolders, depth first, for a jpg, jpeg or png picture whose stem
// (letter case ignored) is "d(article)1", "d(article)" or the article itself; the article is
// trimmed and lower-cased first, and an empty one finds nothing. The first match in the order
// the system lists the entries wins. Linked folders are not entered and the search goes at most
// `max_texture_depth` folders deep, so link cycles and runaway trees cannot trap it.
// Unreadable folders and entries are skipped.
std::optional<std::filesystem::path> find_texture(const std::filesystem::path& folder, std::string_view article);

inline constexpr int max_texture_depth = 32;

// Visits every jpg, jpeg or png file (extension in any letter case) below the folders, depth first
// in the order the system lists the entries, by the rules of `find_texture`; `visit` returns false
// to stop the walk, and the walk then returns false.
bool walk_picture_files(const std::vector<std::filesystem::path>& folders,
                        const std::function<bool(const std::filesystem::path&)>& visit);

}  // namespace velk
