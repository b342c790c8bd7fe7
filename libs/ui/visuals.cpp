/*
 * Translates Visuals and Spacing into an ImGuiStyle. apply_visuals fills the colour table,
 * roundings and border widths, and apply_spacing sets item spacing and frame padding; they write
 * separate fields, so either may run first. Both only change the style passed in.
 */
#include "ui/visuals.h"

#include <algorithm>

namespace velk::ui {

ImVec4 to_imvec4(Rgba c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
// IM_COL32 packs the channels in the byte order ImGui's vertex colours use, so the result is not a
// 0xRRGGBB number.
ImU32 to_imu32(Rgba c) { return IM_COL32(c.r, c.g, c.b, c.a); }

void apply_visuals(ImGuiStyle& style, const Visuals& v) {
  // Has to come first: it writes the whole colour table, which gives the slots missing below a
  // dark default and would overwrite the ones set below.
  ImGui::StyleColorsDark(&style);
  struct Slot {
    ImGuiCol col;
    Rgba colour;
  };
  // The override beats the noninteractive foreground, and the chosen colour serves both the text
  // and the check mark.
  const Rgba text = v.text_override.value_or(v.noninteractive.fg_stroke.colour);
  const Slot slots[] = {
      {ImGuiCol_Text, text},
      {ImGuiCol_WindowBg, v.window_fill},
      {ImGuiCol_ChildBg, v.panel_fill},
      {ImGuiCol_PopupBg, v.window_fill},
      {ImGuiCol_MenuBarBg, v.panel_fill},
      {ImGuiCol_Border, v.window_stroke.colour},
      {ImGuiCol_Separator, v.noninteractive.bg_stroke.colour},
      {ImGuiCol_FrameBg, v.inactive.bg_fill},
      {ImGuiCol_FrameBgHovered, v.hovered.bg_fill},
      {ImGuiCol_FrameBgActive, v.active.bg_fill},
      {ImGuiCol_Button, v.inactive.weak_bg_fill},
      {ImGuiCol_ButtonHovered, v.hovered.weak_bg_fill},
      {ImGuiCol_ButtonActive, v.active.weak_bg_fill},
      {ImGuiCol_Header, v.inactive.bg_fill},
      {ImGuiCol_HeaderHovered, v.hovered.bg_fill},
      {ImGuiCol_HeaderActive, v.active.bg_fill},
      {ImGuiCol_Tab, v.inactive.weak_bg_fill},
      {ImGuiCol_TabHovered, v.hovered.weak_bg_fill},
      {ImGuiCol_TabActive, v.active.weak_bg_fill},
      {ImGuiCol_TitleBg, v.panel_fill},
      {ImGuiCol_TitleBgActive, v.inactive.bg_fill},
      {ImGuiCol_ScrollbarBg, v.extreme_bg},
      {ImGuiCol_ScrollbarGrab, v.inactive.bg_fill},
      {ImGuiCol_ScrollbarGrabHovered, v.hovered.bg_fill},
      {ImGuiCol_ScrollbarGrabActive, v.active.bg_fill},
      {ImGuiCol_SliderGrab, v.hovered.bg_fill},
      {ImGuiCol_SliderGrabActive, v.active.bg_fill},
      {ImGuiCol_CheckMark, text},
      {ImGuiCol_TableRowBgAlt, v.faint_bg},
      {ImGuiCol_TextSelectedBg, v.selection_bg},
  };
  for (const Slot& s : slots) style.Colors[s.col] = to_imvec4(s.colour);
  style.WindowRounding = v.window_rounding;
  style.ChildRounding = v.window_rounding;
  style.PopupRounding = v.menu_rounding;
  style.WindowBorderSize = v.window_stroke.width;
  style.PopupBorderSize = v.window_stroke.width;
}

void apply_spacing(ImGuiStyle& style, const Spacing& s, float font_size) {
  style.ItemSpacing = s.item_spacing;
  style.FramePadding = s.button_padding;
  // A frame is the font size plus twice this padding. With a minimum of 28 and a 14 font, (28 -
  // 14) / 2 = 7 gives 14 + 2 * 7 = 28; with a minimum of 0 the term is negative and the button
  // padding stays.
  style.FramePadding.y = std::max(s.button_padding.y, (s.min_interact_height - font_size) / 2);
}

}  // namespace velk::ui
