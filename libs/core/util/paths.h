#pragma once
// Material names and the folder checks that guard file access of tools and scripts.
#include <filesystem>
#include <string_view>

namespace velk {

// The name proper: the text before its first carriage return (the article follows it), or the whole text.
std::string_view name_without_article(std::string_view text);

// True when the path lies inside the folder or is the folder. Any ".." in the path answers false.
// Every symbolic link on the way is judged by where it points, a dangling one too, so a link inside
// the folder that leads out of it is outside; a path that does not exist yet is judged by where
// its nearest existing folder really is. A missing folder answers false.
bool is_path_inside(const std::filesystem::path& path, const std::filesystem::path& folder);

// True when both paths name one file once links are followed: the same file on disk, or, when
// either does not exist yet, the same place.
bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace velk
