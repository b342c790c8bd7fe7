/*
 * Walks folder trees with an explicit stack, and finds a material's texture as one use of that
 * walk. walk_picture_files takes the listed folders in turn, and walk_one_folder hands pictures to
 * the caller's function, whose false comes back through both as their own result. find_texture
 * ends the walk this way once it has a match. The set of entered folders lives for one listed
 * folder's walk, so nothing is kept between calls.
 */
#include "core/util/texture_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <compare>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

bool is_picture_file_name(const fs::path& path) {
  std::string ext = path.extension().native();
  if (ext.size() < 2) return false;
  ext.erase(0, 1);
  // ASCII letters only: a look-alike letter from elsewhere is not the extension.
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == "jpg" || ext == "jpeg" || ext == "png";
}

struct FolderId {
  dev_t device;
  ino_t inode;
  auto operator<=>(const FolderId&) const = default;
};

std::optional<FolderId> folder_id(const fs::path& folder) {
  struct stat st {};
  // stat follows links, so a linked folder gets its target's identity and a cycle leads to an id
  // already in the set.
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return FolderId{st.st_dev, st.st_ino};
}

bool walk_one_folder(const fs::path& top, const std::function<bool(const fs::path&)>& visit) {
  std::set<FolderId> walked;
  std::vector<std::pair<fs::path, int>> stack{{top, 0}};
  while (!stack.empty()) {
    auto [folder, depth] = std::move(stack.back());
    stack.pop_back();
    const std::optional<FolderId> id = folder_id(folder);
    if (!id || !walked.insert(*id).second) continue;  // unreadable, or walked already
    std::vector<fs::path> inner;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code sec;
      const fs::file_status status = it->status(sec);  // through links
      if (sec) continue;
      if (fs::is_directory(status)) {
        // The top folder has depth 0, so pictures in a folder at depth 32 are still visited, but
        // its sub-folders are not entered.
        if (depth < max_texture_depth) inner.push_back(it->path());
      } else if (fs::is_regular_file(status) && is_picture_file_name(it->path()) && !visit(it->path())) {
        return false;
      }
    }
    // In name order, so that of two ways into one folder the same one is walked every time.
    std::sort(inner.begin(), inner.end(), std::greater<>());
    // The stack gives back what was pushed last, hence the descending sort: of "a" and "b", "b" is
    // pushed first and "a" is walked first.
    for (fs::path& f : inner) stack.emplace_back(std::move(f), depth + 1);
  }
  return true;
}

}  // namespace

bool walk_picture_files(const std::vector<fs::path>& folders, const std::function<bool(const fs::path&)>& visit) {
  for (const fs::path& folder : folders)
    if (!walk_one_folder(folder, visit)) return false;
  return true;
}

std::optional<fs::path> find_texture(const fs::path& folder, std::string_view article) {
  std::string key = utf8_to_lower(trim_white_space(article));
  if (key.empty()) return std::nullopt;
  const std::array<std::string, 3> stems = {"d(" + key + ")1", "d(" + key + ")", key};
  std::optional<fs::path> found;
  walk_picture_files({folder}, [&](const fs::path& path) {
    const std::string stem = utf8_to_lower(path.stem().string());
    // The three stems rank equally: the file visited first wins, whichever of them it has.
    for (const std::string& s : stems)
      if (stem == s) found = path;
    return !found;
  });
  return found;
}

}  // namespace velk
