#pragma once
// Buttons made of the vector icons: the toolbar's icon-and-caption button, the tools palette's
// tile and the square on/off toggle. Each translates its texts, shows its tooltip after the hover
// delay and leaves the hovered one's tooltip for the status bar (`take_icon_hover_tip`).
#include <optional>
#include <string>
#include <string_view>

#include "ui/icons.h"

namespace velk::ui {

inline constexpr Rgba selected_background{47, 95, 153, 255};
inline constexpr Rgba hovered_background{55, 62, 74, 153};  // premultiplied
inline constexpr Rgba caption_colour{215, 219, 224, 255};
inline constexpr Rgba toolbar_caption_disabled{128, 134, 144, 255};
inline constexpr Rgba tile_caption_disabled{95, 99, 105, 179};  // premultiplied
inline constexpr Rgba toggle_focus_ring{79, 163, 247, 255};

inline constexpr float toolbar_caption_size = 13;
inline constexpr float tile_caption_size = 11;
// A tile's caption keeps this margin on either side and is drawn smaller, down to the smallest
// size, rather than broken inside a word; in up to two lines.
inline constexpr float tile_caption_margin = 2;
inline constexpr float tile_caption_smallest = 8;

struct IconResponse {
  bool clicked = false;
  bool hovered = false;
};

// The hover text of a button: the translated tooltip, or for a disabled one the tooltip followed
// by " (not available now)", translated as one text.
std::string icon_tooltip(const char* tooltip_key, bool enabled);
// The caption of a palette tile by its icon; empty for icons without one.
std::string_view tile_caption(IconKind icon);

// Sizes are points of the interface scale (ui_scale.h).
// Icon and caption side by side, 26 high and as wide as the caption plus 38; without its caption
// (a row too narrow for them) the icon alone, 28 wide.
IconResponse toolbar_button(bool enabled, IconKind icon, const char* caption_key, const char* tooltip_key,
                            bool selected, bool captioned = true);
// The width of a toolbar button with its caption, at the current scale.
float toolbar_button_width(const char* caption_key);
// A 74 × 54 tile: the icon above its caption, broken between words (`fit_caption`); a caption that
// is cut shows whole in the hover text.
IconResponse tool_button(bool enabled, IconKind icon, const char* tooltip_key, bool selected);
// A square of `points` showing an on/off state.
IconResponse icon_toggle(IconKind icon, float points, const char* tooltip_key, bool on);

// Takes the tooltip the hovered icon button left in this frame; the store is then empty.
std::optional<std::string> take_icon_hover_tip();

}  // namespace velk::ui
