#pragma once
// The icon toolbar as data: each button's caption, tooltip, icon, whether it is enabled, shown
// and drawn selected, and what a click asks for; then the labels after the last separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/any_intent.h"

namespace velk {

struct App;

// What a click does when it is not one intent: the export menu opens below the button.
enum class ToolbarAction : std::uint8_t { Intent, ExportMenu };

struct ToolbarRow {
  bool separator = false;
  std::string_view caption, tooltip;  // English keys
  std::uint8_t icon = 0;
  bool enabled = true;
  bool selected = false;
  ToolbarAction action = ToolbarAction::Intent;
  std::optional<Intent> click;  // none: the click does nothing yet
};

// The toolbar's buttons and separators, left to right, for the App as it is now.
std::vector<ToolbarRow> toolbar_rows(const App& app);

// "{name} — parts: {count}" of the active document, translated.
std::string toolbar_job_label(const App& app);
// "(Bazis model, read-only)" translated, for a read-only Bazis model only.
std::optional<std::string> toolbar_bazis_label(const App& app);

}  // namespace velk
