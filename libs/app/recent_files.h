#pragma once
// The recent files: `recent.json` in the configuration folder, a JSON array of the canonical
// paths of the files last opened or saved, newest first, at most 12, read again at every call.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace velk {

struct App;

inline constexpr std::size_t max_recent_files = 12;

// The listed paths that exist now, in file order; none without a folder or a readable list.
std::vector<std::filesystem::path> load_recent_files(const std::optional<std::filesystem::path>& config_folder);

// Puts the file (canonical where it can be made so) at the front of `recent.json`; a failed write
// is one "[recent files] {path}: {error}" line on the diagnostics.
// A path that is not valid UTF-8 text cannot be written as JSON text: it is left out, and the
// list stays as it was.
void add_recent_file(App& app, const std::filesystem::path& path);

// The first sample model: the ".b3d" (exactly so, in lower case) of the folder `example` in the
// working folder that sorts first by path; none without one.
std::optional<std::filesystem::path> list_examples(const std::filesystem::path& working_folder);

}  // namespace velk
