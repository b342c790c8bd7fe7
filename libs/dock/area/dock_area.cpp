/*
 * Checks a frame's input before handing it to a DockPass, which does the drawing, and translates
 * the toolkit's colours into the dock's own. Neither part keeps state here: a new DockPass is made
 * for each call.
 */
#include "dock/area/dock_area.h"

#include <algorithm>
#include <cmath>

#include "dock/area/dock_pass.h"

namespace velk {

namespace {

DockColor dock_colour(const ImVec4& c) {
  // The dock's colours are premultiplied.
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::round(v * 255.0f), 0.0f, 255.0f)); };
  // White at half opacity gives 0.5 * 255 = 127.5, rounded to 128 in all four channels; the clamp
  // keeps out-of-range colours from overflowing a byte.
  return {channel(c.x * c.w), channel(c.y * c.w), channel(c.z * c.w), channel(c.w)};
}

}  // namespace

DockAreaResult dock_area_show(const DockAreaInput& input) {
  // The pointers are tested before the callbacks' members are read; a missing one is reported as
  // InvalidGeometry and nothing is drawn.
  if (!input.state || !input.style || !input.callbacks || !input.viewer || !input.callbacks->title ||
      !input.callbacks->flags || !input.callbacks->size_limits) {
    DockAreaResult result;
    result.error = DockError::InvalidGeometry;
    return result;
  }
  return dock_area_detail::DockPass(input).run();
}

DockStyle dock_style_from_toolkit(const ImGuiStyle& style) {
  DockStyle out;
  out.separator_stroke = {1, dock_colour(style.Colors[ImGuiCol_Border])};
  out.body_fill = dock_colour(style.Colors[ImGuiCol_WindowBg]);
  out.header_fill = dock_colour(style.Colors[ImGuiCol_TitleBg]);
  out.header_active_fill = dock_colour(style.Colors[ImGuiCol_TitleBgActive]);
  out.text_active = dock_colour(style.Colors[ImGuiCol_Text]);
  out.text_inactive = dock_colour(style.Colors[ImGuiCol_TextDisabled]);
  out.accent = dock_colour(style.Colors[ImGuiCol_SeparatorActive]);
  return out;
}

}  // namespace velk
