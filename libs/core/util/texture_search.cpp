#include "core/util/texture_search.h"

#include <array>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

bool is_picture_file_name(const fs::path& path) {
  std::string ext = path.extension().string();
  if (ext.empty()) return false;
  ext = utf8_to_lower(std::string_view(ext).substr(1));
  return ext == "jpg" || ext == "jpeg" || ext == "png";
}

}  // namespace

bool walk_picture_files(const std::vector<fs::path>& folders, const std::function<bool(const fs::path&)>& visit) {
  std::vector<std::pair<fs::path, int>> stack;
  for (auto f = folders.rbegin(); f != folders.rend(); ++f) stack.emplace_back(*f, 0);
  while (!stack.empty()) {
    auto [dir, depth] = std::move(stack.back());
    stack.pop_back();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::directory_entry& entry = *it;
      std::error_code sec;
      const fs::file_status own = entry.symlink_status(sec);
      if (sec) continue;
      if (fs::is_directory(own)) {
        if (depth < max_texture_depth) stack.emplace_back(entry.path(), depth + 1);
        continue;
      }
      // A link to a picture counts; a link to a folder is not entered, and a dangling one is no picture.
      if (fs::is_symlink(own) && !fs::is_regular_file(entry.status(sec))) continue;
      if (is_picture_file_name(entry.path()) && !visit(entry.path())) return false;
    }
  }
  return true;
}

std::optional<fs::path> find_texture(const fs::path& folder, std::string_view article) {
  std::string key = utf8_to_lower(trim_white_space(article));
  if (key.empty()) return std::nullopt;
  const std::array<std::string, 3> stems = {"d(" + key + ")1", "d(" + key + ")", key};
  std::optional<fs::path> found;
  walk_picture_files({folder}, [&](const fs::path& path) {
    const std::string stem = utf8_to_lower(path.stem().string());
    for (const std::string& s : stems)
      if (stem == s) found = path;
    return !found;
  });
  return found;
}

}  // namespace velk
