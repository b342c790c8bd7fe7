#pragma once
// The Settings window's rows as data: the languages each named in its own language, the scale
// factors and their labels, the grid's ranges, and what a shortcut row's button and note say.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

namespace velk {

struct LanguageChoice {
  std::string_view code;
  std::string name;  // "English", "Русский", "Oʻzbekcha", whatever the current language
};
std::vector<LanguageChoice> language_choices();

// 0.75, 1.0, 1.25, 1.5, 2.0.
std::span<const float> scale_factors();
// The factor as a percentage without a fraction: "125%".
std::string scale_label(float factor);

// The spacing within 1..1000 mm and the major line within 1..100.
GridSettings grid_in_range(GridSettings grid);

// The key button of an action's row: "press a combination…" while it is captured, else its key
// text, else "not set" (the two fixed captions translated).
std::string shortcut_button_caption(const Settings& settings, std::string_view action,
                                    const std::optional<std::string>& capture);
// The row's note, translated: "same as “{}”" with the label of the first other row that has the
// same key; none when there is no such row.
std::optional<std::string> shortcut_clash_note(const Settings& settings, std::string_view action);

}  // namespace velk
