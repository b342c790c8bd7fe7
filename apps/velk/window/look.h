#pragma once
// The window's fixed look: the dark theme in the program's blue-grey colours, the fonts with a
// symbol font from the system as their last fallback, spacing and the tooltip delay.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/fonts.h"
#include "ui/tooltip.h"
#include "ui/visuals.h"

namespace velk {

ui::Visuals dark_visuals();
ui::Spacing window_spacing();

inline constexpr double tooltip_delay_seconds = ui::hover_tooltip_delay;
inline constexpr float text_size = 14;  // pixels; with the 3-point padding a frame is 20 high

// Where the symbol font is looked for, in order.
std::span<const std::string_view> symbol_font_files();

// The bytes of the first file that can be read whole; none when no file can.
std::optional<std::string> read_symbol_font(std::span<const std::string_view> candidates);

// Installs the look and the fonts on the current ImGui context; the fonts in use.
ui::FontSet install_look_and_fonts();
// The same at an interface scale (1 = 100 %): the style's sizes and the fonts scaled from the
// base ones. Between frames only; the window then bakes its font texture again.
ui::FontSet install_look_and_fonts(float scale);

}  // namespace velk
