/*
 * Builds the window's colours, spacing and fonts and puts them on the current ImGui context, which
 * must exist before the install call. The palette and spacing are filled into a local style,
 * scaled there, and then assigned over the context's style in one step. After that the interface
 * scale is set and the fonts go into the context's atlas, with the first usable symbol font from
 * the system as an extra source.
 */
#include "velk/window/look.h"

#include <imgui.h>

#include "core/util/read_file.h"
#include "ui/ui_scale.h"

namespace velk {

ui::Visuals dark_visuals() {
  using ui::rgb;
  ui::Visuals v;
  v.text_override = rgb(0xD7DBE0);
  v.noninteractive.bg_stroke = {1, rgb(0x232930)};
  v.noninteractive.fg_stroke = {1, rgb(0xD7DBE0)};
  v.noninteractive.bg_fill = rgb(0x3C4452);
  v.noninteractive.weak_bg_fill = rgb(0x3C4452);
  v.inactive.fg_stroke = {1, rgb(0xD7DBE0)};
  v.inactive.bg_fill = v.inactive.weak_bg_fill = rgb(0x505A6D);
  v.hovered.bg_fill = v.hovered.weak_bg_fill = rgb(0x5C677C);
  v.active.bg_fill = v.active.weak_bg_fill = rgb(0x3D8BFD);
  v.selection_bg = rgb(0x3D8BFD);
  v.faint_bg = rgb(0x313844);
  v.extreme_bg = rgb(0x313844);
  v.window_stroke = {1, rgb(0x232930)};
  v.window_rounding = 6;
  v.menu_rounding = 5;
  v.window_fill = rgb(0x3B4453);
  v.panel_fill = rgb(0x3C4452);
  return v;
}

ui::Spacing window_spacing() { return {.item_spacing = {6, 4}, .button_padding = {6, 3}, .min_interact_height = 20}; }

std::span<const std::string_view> symbol_font_files() {
  static constexpr std::string_view files[] = {
      "/System/Library/Fonts/Menlo.ttc",
      "C:\\Windows\\Fonts\\seguisym.ttf",
      // Debian's fonts-symbola: the pictographs the window's buttons show (📎 🗑 👁 ➕ …).
      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
  };
  return files;
}

std::optional<std::string> read_symbol_font(std::span<const std::string_view> candidates) {
  for (std::string_view path : candidates) {
    // A file that reads as empty is passed over like one that cannot be read, so it does not hide
    // a usable font further down the list.
    if (Result<std::string> bytes = read_file(std::string(path)); bytes && !bytes->empty()) return std::move(*bytes);
  }
  return std::nullopt;
}

ui::FontSet install_look_and_fonts() { return install_look_and_fonts(1); }

ui::FontSet install_look_and_fonts(float scale) {
  // A fresh style each time: ImGui scales sizes only once, so a scale is applied to the base.
  ImGuiStyle style;
  ui::apply_visuals(style, dark_visuals());
  ui::apply_spacing(style, window_spacing(), text_size);
  // Runs after the base spacing is in the style so that the spacing is scaled too: at 1.5 the
  // horizontal item spacing of 6 becomes 9.
  if (scale != 1) style.ScaleAllSizes(scale);
  ImGui::GetStyle() = style;
  // The sizes the window's own drawing gives in points follow the same scale.
  ui::set_interface_scale(scale);
  ui::FontSources sources;
  sources.symbols = read_symbol_font(symbol_font_files());
  return ui::add_font_set(*ImGui::GetIO().Fonts, sources, text_size * scale);
}

}  // namespace velk
