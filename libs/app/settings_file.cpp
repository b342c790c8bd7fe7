/*
 * Maps the settings to JSON and back through one record description per struct, and wraps that in
 * loading and saving. load_settings yields usable settings even from a missing or broken file and
 * returns the reason a file was refused; the caller must hand that reason on to save_settings,
 * which uses it to move the file aside before writing. The language in use and the language to
 * write back are kept apart from loading onwards.
 */
#include "app/settings_file.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "core/json/json.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

VELK_JSON_EXTERN_RECORD(velk::GridSettings);
VELK_JSON_EXTERN_RECORD(velk::Settings);

namespace velk {
namespace {

// A 32-bit float in its own shortest form (1.1, not 1.100000023841858): its shortest digits read
// as a double print the same digits again.
struct F32Codec {
  // Widening 0.1f directly would give 0.10000000149011612; going through its shortest digits,
  // "0.1", gives the double 0.1. Infinity and NaN have no such digits and go straight to the
  // writer.
  static void write(json::Out& out, float v) {
    if (!std::isfinite(v)) return out.number(v);
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, v);
    double d = v;
    std::from_chars(digits, written.ptr, d);
    out.number(d);
  }
  static Status read(json::Source& src, float& v) {
    double d = 0;
    VELK_TRY(json::Codec<double>::read(src, d));
    v = static_cast<float>(d);
    // A number beyond a float's range would be written back as null, and the file then refused.
    if (!std::isfinite(v)) return fail(src.error(json::invalid_value(json::found_float(d), "f32")));
    return {};
  }
};

}  // namespace
}  // namespace velk

VELK_JSON_RECORD(velk::GridSettings, "GridSettings",
    field<&GridSettings::on>("on", Req::No),
    field<&GridSettings::step, velk::F32Codec>("step", Req::No),
    field<&GridSettings::major>("major", Req::No));

// The order of the fields is part of the format: the text is written in it and the array form is
// read by position. A new field belongs at the end, or the values of existing arrays would shift.
VELK_JSON_RECORD(velk::Settings, "Settings",
    field<&Settings::library_dirs>("library_dirs", Req::No),
    field<&Settings::language>("language", Req::No),
    field<&Settings::texture_dirs>("texture_dirs", Req::No),
    field<&Settings::grid>("grid", Req::No),
    field<&Settings::keys>("keys", Req::No),
    field<&Settings::scale, velk::F32Codec>("scale", Req::No),
    field<&Settings::orders_dir>("orders_dir", Req::No));

namespace velk {

namespace fs = std::filesystem;

std::string settings_file_text(const Settings& settings) { return json::pretty_text(settings); }

Result<Settings> parse_settings(std::string_view text) { return json::from_text<Settings>(text); }

LoadedSettings load_settings(const std::optional<fs::path>& config_folder, const fs::path& working_folder,
                             std::string_view unset_language) {
  LoadedSettings loaded;
  if (config_folder) {
    const fs::path file = *config_folder / "settings.json";
    // There are three outcomes: an error, an empty optional for no file, or the text. Only the
    // first marks the file unreadable here; a missing file just leaves the defaults.
    const Result<std::optional<std::string>> text = read_file_if_present(file.string());
    if (!text) {
      loaded.unreadable = text.error();
    } else if (*text && !is_valid_utf8(**text)) {
      loaded.unreadable = "not UTF-8 text";
    } else if (*text) {
      if (Result<Settings> parsed = parse_settings(**text)) {
        loaded.settings = std::move(*parsed);
      } else {
        loaded.unreadable = parsed.error();
      }
    }
  }
  Settings& s = loaded.settings;
  std::error_code ec;
  // With an error code `exists` does not throw, and a failed check counts as no folder. The stored
  // path stays relative and is not joined with the working folder.
  if (s.library_dirs.empty() && fs::exists(working_folder / "example", ec)) s.library_dirs = {"example"};
  if (s.texture_dirs.empty() && fs::exists(working_folder / "example/textures", ec)) s.texture_dirs = {"example/textures"};
  // Copied before the fallback below, so a language meant for this run is not saved: with none in
  // the file and "ru" passed in, the run uses "ru" and the stored one stays empty.
  loaded.stored_language = s.language;
  if (s.language.empty()) {
    s.language = unset_language.empty() ? "en" : std::string(unset_language);
    if (s.language == "en") loaded.stored_language = "en";
  }
  // Written as a negated range so that NaN, which fails both comparisons, also becomes 1. The
  // record's default of 0 ends up here too.
  if (!(s.scale >= 0.5f && s.scale <= 3.0f)) s.scale = 1.0f;
  return loaded;
}

void save_settings(Platform& platform, const Settings& settings, std::optional<std::string>& unreadable) {
  const std::optional<fs::path> folder = platform.config_folder();
  if (!folder) return;
  const fs::path file = *folder / "settings.json";
  if (unreadable) {
    // The user's own file is kept for them to mend, not overwritten.
    fs::path bad = file;
    bad += ".bad";
    std::error_code ec;
    // A "settings.json.bad" left from an earlier time is replaced, so only the latest broken file
    // is kept.
    fs::rename(file, bad, ec);
    std::error_code gone;
    // Only a file that is still there blocks the save. `unreadable` stays set on this path, which
    // is what makes the next save try the move again.
    if (ec && fs::exists(file, gone)) {
      platform.diagnostic(fmt::format("[settings] {}: cannot be moved aside ({}), so it is not overwritten", file.string(),
                                      ec.message()));
      return;
    }
    // A file that went away meanwhile leaves nothing to keep.
    if (!ec) {
      platform.diagnostic(fmt::format("[settings] {}: could not be read ({}); kept as {}", file.string(), *unreadable,
                                      bad.string()));
    }
    unreadable.reset();
  }
  std::error_code ec;
  fs::create_directories(*folder, ec);
  // When the folder cannot be created its error is reported and no write is tried.
  const Status written = ec ? fail(ec.message()) : write_atomically(file, settings_file_text(settings));
  if (!written) platform.diagnostic(fmt::format("[settings] {}: {}", file.string(), written.error()));
}

}  // namespace velk
