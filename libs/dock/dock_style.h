#pragma once
// The dock's look: its font, the texts of its own menus and handles, its sizes and colours. The
// drawing half fills the colours and the stroke from the toolkit's visual style.
#include <cstdint>
#include <string>

#include "core/util/message.h"

namespace velk {

// Red, green, blue and alpha from 0 to 255, premultiplied.
struct DockColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const DockColor&) const = default;
};

enum class DockFontFamily : std::uint8_t { Proportional, Monospace, Named };

struct DockFont {
  DockFontFamily family = DockFontFamily::Proportional;
  std::string name;  // the family's name when Named
  float size = 12;
  bool operator==(const DockFont&) const = default;
};

struct DockStroke {
  float width = 1;
  DockColor color;
  bool operator==(const DockStroke&) const = default;
};

struct DockStyle {
  DockFont font;
  std::string float_label{msg("Float panel")};
  std::string close_label{msg("Close panel")};
  std::string move_label{msg("Move to group")};
  std::string panels_label{msg("Panels")};
  std::string resize_label{msg("Resize panels")};                 // the split and stack handles
  std::string resize_window_label{msg("Resize panel window")};    // a floating group's grip
  DockStroke separator_stroke;  // outlines groups, draws the move grip
  float header_height = 26;     // tab bars and stack entry headers
  float gap = 4;                // the separator between the two children of a split
  float min_pane = 40;          // a group's and an open entry body's least size; an Auto entry's weight
  DockColor body_fill;           // behind a tab's content
  DockColor header_fill;         // tab bar and idle headers
  DockColor header_active_fill;  // the active or hovered header
  DockColor text_active;         // the active header's text and menu entries
  DockColor text_inactive;       // other headers' text
  DockColor accent;              // drop previews, resize handles, the resize grip
  bool operator==(const DockStyle&) const = default;
};

// The style's sizes (header, gap, least pane, stroke, font) times the interface scale; a scale
// that is not a positive number leaves them as they are.
DockStyle scaled_dock_style(DockStyle style, float scale);

// Whether the dock can draw with this style: its sizes finite, not negative and at most 4,096,
// the header height and the font size above 0.
bool validate_dock_style(const DockStyle& style);

}  // namespace velk
