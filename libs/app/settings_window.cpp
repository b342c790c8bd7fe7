/*
 * Works out the texts and limits that the Settings window shows, changing none of the settings
 * passed in. The grid is corrected on a copy that the caller has to take over, and the shortcut
 * texts are built from the key and clash lookups for one action.
 */
#include "app/settings_window.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/shortcuts.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
constexpr float scale_rows[] = {0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
}  // namespace

std::vector<LanguageChoice> language_choices() {
  return {{"en", "English"}, {"ru", translate_ru(msg("Russian"))}, {"uz", translate_uz(msg("Uzbek"))}};
}

std::span<const float> scale_factors() { return scale_rows; }

// Rounds to the nearest whole percent instead of cutting: 1.125 gives 112.5 and so "113%".
std::string scale_label(float factor) { return fmt::format("{}%", static_cast<int>(std::lround(factor * 100))); }

// NaN needs its own test because clamping compares, and each comparison with NaN is false.
// Infinity clamps to 1000.
GridSettings grid_in_range(GridSettings grid) {
  // Not a number is no spacing at all: the smallest one stands in.
  grid.step = std::isnan(grid.step) ? 1.0f : std::clamp(grid.step, 1.0f, 1000.0f);
  // A major step of 0 becomes 1.
  grid.major = std::clamp<std::uint32_t>(grid.major, 1, 100);
  return grid;
}

std::string shortcut_button_caption(const Settings& settings, std::string_view action,
                                    const std::optional<std::string>& capture) {
  if (capture && *capture == action) return translate(msg("press a combination…"));
  const std::string text = shortcut_key_text(settings, action);
  return text.empty() ? translate(msg("not set")) : text;
}

std::optional<std::string> shortcut_clash_note(const Settings& settings, std::string_view action) {
  const std::optional<std::string_view> other = shortcut_clash(settings, action);
  if (!other) return std::nullopt;
  // The other action's label is the system's text: translated before it is quoted.
  return translate(fmt::format(msg("same as “{}”"), translate(*other)));
}

}  // namespace velk
