#include "account/config_dir.h"

#include <stdlib.h>

#include <array>
#include <string_view>
#include <system_error>

namespace velk {

namespace {

std::optional<std::filesystem::path> base_folder() {
  if (const char* xdg = ::getenv("XDG_CONFIG_HOME")) return std::filesystem::path(xdg);
  if (const char* appdata = ::getenv("APPDATA")) return std::filesystem::path(appdata);
  if (const char* home = ::getenv("HOME")) return std::filesystem::path(home) / ".config";
  return std::nullopt;
}

// The folders of the product's earlier names, oldest first.
constexpr std::array<std::string_view, 2> legacy_names = {"mirel-works", "sornel-kits"};

void move_legacy_folders(const std::filesystem::path& base, const std::filesystem::path& folder) {
  for (std::string_view name : legacy_names) {
    std::error_code ec;
    // symlink_status: the folder's own entry counts, a dangling link included.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return;
    const std::filesystem::path legacy = base / name;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(legacy, ec))) continue;
    std::filesystem::rename(legacy, folder, ec);  // a failure leaves the old folder in place
  }
}

}  // namespace

std::optional<std::filesystem::path> config_dir() {
  auto base = base_folder();
  if (!base) return std::nullopt;
  std::filesystem::path folder = *base / "velk";
  move_legacy_folders(*base, folder);
  return folder;
}

}  // namespace velk
