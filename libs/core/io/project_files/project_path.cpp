/*
 * Classifies paths by the text of their file name alone, without touching the disk. Each public
 * check takes the extension from one helper and compares it by ASCII case folding, either with a
 * fixed list or with the caller's own extension.
 */
#include "core/io/project_files/project_path.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace velk {

namespace {

bool equal_ascii_case(std::string_view a, std::string_view b) {
  // Bytes outside A to Z stay as they are, so the result does not depend on the locale and UTF-8
  // letters must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The text after the name's last dot; empty without one (a leading dot starts no extension).
std::string extension_of(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  // "..velk" does have an extension, since its last dot is at index 1; ".velk" has its only dot at
  // 0.
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

bool has_one_of(const std::filesystem::path& path, std::span<const std::string_view> extensions) {
  const std::string extension = extension_of(path);
  if (extension.empty()) return false;
  return std::ranges::any_of(extensions, [&](std::string_view e) { return equal_ascii_case(extension, e); });
}

}  // namespace

bool is_project_path(const std::filesystem::path& path) {
  constexpr std::array<std::string_view, 2> project_extensions{"velk", "sornel"};
  return has_one_of(path, project_extensions);
}

bool has_extension(const std::filesystem::path& path, std::string_view extension) {
  // Two empty texts are equal, which is how an empty `extension` matches "folder" or ".pdf".
  return equal_ascii_case(extension_of(path), extension);
}

bool is_work_file_path(const std::filesystem::path& path) {
  constexpr std::array<std::string_view, 6> work_extensions{"velk", "sornel", "b3d", "fr3d", "js", "json"};
  return has_one_of(path, work_extensions);
}

}  // namespace velk
