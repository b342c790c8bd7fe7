#pragma once
// A look described the way the window's design gives it (fills and strokes per widget state,
// radii, spacing), mapped onto ImGui's one-colour-per-slot style.
#include <imgui.h>

#include <cstdint>
#include <optional>

namespace velk::ui {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// An opaque colour written as 0xRRGGBB.
constexpr Rgba rgb(std::uint32_t hex) {
  return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 255};
}

ImVec4 to_imvec4(Rgba c);
ImU32 to_imu32(Rgba c);

struct Stroke {
  float width = 1;
  Rgba colour;
};

// One widget state. ImGui has a single fill per state, so the weak fill is used for buttons
// and the fill for frames and headers.
struct WidgetVisuals {
  Rgba bg_fill, weak_bg_fill;
  Stroke bg_stroke, fg_stroke;
};

struct Visuals {
  std::optional<Rgba> text_override;
  WidgetVisuals noninteractive, inactive, hovered, active;
  Rgba selection_bg, faint_bg, extreme_bg;
  Stroke window_stroke;
  float window_rounding = 6, menu_rounding = 5;
  Rgba window_fill, panel_fill;
};

struct Spacing {
  ImVec2 item_spacing{8, 4};
  ImVec2 button_padding{4, 3};
  float min_interact_height = 0;  // frame height at least this, for a font of the given size
};

// ImGui's dark colours with the visuals' replaced.
void apply_visuals(ImGuiStyle& style, const Visuals& visuals);

// The spacing; the frame padding grows so that a frame of `font_size` text is at least the
// minimum interactive height.
void apply_spacing(ImGuiStyle& style, const Spacing& spacing, float font_size);

}  // namespace velk::ui
