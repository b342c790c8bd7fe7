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

bool is_picture_extension(const std::string& ext) { return ext == "jpg" || ext == "jpeg" || ext == "png"; }

}  // namespace

std::optional<fs::path> find_texture(const fs::path& folder, std::string_view article) {
  std::string key = utf8_to_lower(trim_white_space(article));
  if (key.empty()) return std::nullopt;
  const std::array<std::string, 3> stems = {"d(" + key + ")1", "d(" + key + ")", key};

  std::vector<std::pair<fs::path, int>> stack{{folder, 0}};
  while (!stack.empty()) {
    auto [dir, depth] = std::move(stack.back());
    stack.pop_back();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::directory_entry& entry = *it;
      std::error_code sec;
      fs::file_status own = entry.symlink_status(sec);
      if (sec) continue;
      if (fs::is_directory(own)) {
        if (depth < max_texture_depth) stack.emplace_back(entry.path(), depth + 1);
        continue;
      }
      // A link to a picture counts; a link to a folder is not entered, and a dangling one is no picture.
      if (fs::is_symlink(own) && !fs::is_regular_file(entry.status(sec))) continue;
      std::string ext = entry.path().extension().string();
      if (!ext.empty()) ext = utf8_to_lower(std::string_view(ext).substr(1));
      if (!is_picture_extension(ext)) continue;
      std::string stem = utf8_to_lower(entry.path().stem().string());
      for (const std::string& s : stems)
        if (stem == s) return entry.path();
    }
  }
  return std::nullopt;
}

}  // namespace velk
