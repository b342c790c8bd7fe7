#pragma once
// `settings.json`: read once at the window's start, written whole after every change. The command
// line and the MCP server never read it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/platform.h"
#include "app/settings.h"
#include "core/util/result.h"

namespace velk {

// The file's text: the keys in the record's order, the grid's as on, step, major, `keys` sorted,
// floats in their shortest form with a fraction (10.0, 1.25), two-space indentation and no line
// feed at the end.
std::string settings_file_text(const Settings& settings);
// Reads the object form or the array form (values in field order, missing ones at the end take
// their defaults); unknown keys are skipped, a key twice or a value of the wrong type is an error.
Result<Settings> parse_settings(std::string_view text);

struct LoadedSettings {
  Settings settings;
  // The file exists but could not be read or parsed: why. It is moved aside as
  // "settings.json.bad" before anything is written over it.
  std::optional<std::string> unreadable;
  // The language to write back: the file's own; without one, "en" when the language in use is the
  // default English, else none (the run's language came from VELK_LANG or --lang).
  std::string stored_language;
};

// The settings of `settings.json` in the folder, else the defaults (nothing is reported); then the
// sample folders of `working_folder` when the lists are empty, `unset_language` when none is
// stored (the window gives the one VELK_LANG or --lang chose, "en" without them) and 1 for a
// scale outside 0.5..3.0.
LoadedSettings load_settings(const std::optional<std::filesystem::path>& config_folder,
                             const std::filesystem::path& working_folder, std::string_view unset_language = "en");

// Writes the settings as `settings.json` (creating the folder); a failure is one
// "[settings] {path}: {error}" line on the diagnostics. A file that could not be read is first
// renamed to "settings.json.bad" (with its own line); when that fails nothing is written, and the
// next save tries again. `unreadable` is cleared once the file is out of the way.
void save_settings(Platform& platform, const Settings& settings, std::optional<std::string>& unreadable);

}  // namespace velk
