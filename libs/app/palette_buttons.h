#pragma once
// The Tools tab as data: its notice, its five groups of buttons with what each does, whether it
// is enabled and whether it is drawn selected, and which armed tool's panel shows below them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/palette_actions.h"

namespace velk {

struct App;

struct PaletteButton {
  std::string_view group;  // English section title
  std::uint8_t icon = 0;   // the icon, which also gives the caption
  std::string_view hint;   // English hover text
  PaletteAction action;
  bool enabled = false;
  bool selected = false;
};

// The titles of the five sections, in order.
std::span<const std::string_view> palette_groups();

// The 24 buttons in their order, for the App as it is now.
std::vector<PaletteButton> palette_buttons(const App& app);
// The same for armed tools other than the App's (the palette's preview of this frame's action).
std::vector<PaletteButton> palette_buttons(const App& app, const ArmedTools& tools, bool ruler_on);

// The red line above the groups, English; none when modelling is possible.
std::optional<std::string_view> palette_notice(const App& app);

enum class ToolPanel : std::uint8_t { None, Guide, Opening, Transform, Fastener };
// The one panel below the groups, in the order guide, opening, transform, fastener.
ToolPanel tool_panel(const ArmedTools& tools, bool own_project);

// Some selected object can be taken apart: a cabinet, corner unit, countertop or top-level block.
bool can_explode(const App& app);

}  // namespace velk
