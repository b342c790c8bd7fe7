#include "core/io/project_files/project_path.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace velk {

namespace {

bool equal_ascii_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace

bool is_project_path(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  constexpr std::array<std::string_view, 2> project_extensions{"velk", "sornel"};
  return std::ranges::any_of(project_extensions, [&](std::string_view e) { return equal_ascii_case(extension, e); });
}

}  // namespace velk
