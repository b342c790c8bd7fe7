#pragma once
// The window's icons: vector line art on a 24 × 24 design grid, drawn by code at any size. There
// are no icon images.
#include <imgui.h>

#include <cstdint>

#include "ui/panels.h"
#include "ui/visuals.h"

namespace velk::ui {

// 0..50 have drawings of their own; any higher number draws the outlined cube of 39.
using IconKind = std::uint8_t;
inline constexpr IconKind last_icon_kind = 50;

// Grid units to points (s) and the stroke width in points (w, not scaled with s) for a box.
struct IconScale {
  float s = 1, w = 1;
};
IconScale icon_scale(float box_width);

// Segments of an arc from `a` to `b` degrees: one per 10 degrees, at least 2.
int arc_segments(float a_degrees, float b_degrees);

// The icons' colours, premultiplied; a disabled icon has every colour faded to 35 %.
struct IconColours {
  Rgba ink, blue, orange, red, wood;
};
IconColours icon_colours(bool disabled);
// Every component (alpha included) times f, rounded and held to 0..255.
Rgba scale_colour(Rgba c, float f);
// A premultiplied colour as ImGui's straight-alpha colour.
ImU32 from_premultiplied(Rgba c);

// Draws the icon into the box (its height is not used).
void paint_icon(ImDrawList& painter, Rect box, IconKind kind, bool disabled);

}  // namespace velk::ui
