/*
 * Keeps the list of recent files on disk and picks a sample model. Nothing is held in memory
 * between calls: an add reads the list, changes it and writes it back whole, so entries whose
 * files are gone drop out at that point. A list that cannot be read counts as empty, while a
 * failed write is reported to the platform's diagnostics.
 */
#include "app/recent_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "app/app.h"
#include "app/platform/platform.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

namespace velk {

std::vector<std::filesystem::path> load_recent_files(const std::optional<std::filesystem::path>& config_folder) {
  std::vector<std::filesystem::path> files;
  if (!config_folder) return files;
  Result<std::string> text = read_file((*config_folder / "recent.json").string());
  if (!text) return files;
  Result<json::Value> list = json::parse(*text);
  if (!list || !list->is_array()) return files;
  for (const json::Value& entry : list->as_array()) {
    // One entry that is not a text discards the whole list, the paths already collected included.
    if (!entry.is_string()) return {};
    std::error_code ec;
    std::filesystem::path path(entry.as_string());
    // This overload does not throw; an error reads as not existing, and the entry is skipped.
    if (std::filesystem::exists(path, ec)) files.push_back(std::move(path));
  }
  return files;
}

void add_recent_file(App& app, const std::filesystem::path& path) {
  const std::optional<std::filesystem::path> folder = app.platform->config_folder();
  if (!folder) return;
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::canonical(path, ec);
  if (ec) canonical = path;
  if (!is_valid_utf8(canonical.native())) return;
  std::vector<std::filesystem::path> files = load_recent_files(folder);
  // Erased before the insert, so a file already listed moves to the front instead of appearing
  // twice.
  std::erase(files, canonical);
  files.insert(files.begin(), std::move(canonical));
  if (files.size() > max_recent_files) files.resize(max_recent_files);
  json::Array list;
  for (const std::filesystem::path& file : files) list.emplace_back(file.string());
  const std::filesystem::path target = *folder / "recent.json";
  // On success this clears `ec`, so an error left by canonical() above does not block the write.
  std::filesystem::create_directories(*folder, ec);
  Status written = ec ? fail(ec.message()) : write_atomically(target, json::to_pretty(json::Value(std::move(list))));
  if (!written) app.platform->diagnostic(fmt::format("[recent files] {}: {}", target.string(), written.error()));
}

std::optional<std::filesystem::path> list_examples(const std::filesystem::path& working_folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(working_folder / "example", ec);
  if (ec) return std::nullopt;
  std::vector<std::filesystem::path> samples;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".b3d") samples.push_back(it->path());
  }
  if (samples.empty()) return std::nullopt;
  // Directory order is unspecified, so the smallest path is searched for.
  return *std::ranges::min_element(samples);
}

}  // namespace velk
