/*
 * Draws icon buttons in ImGui's immediate mode. Each button reserves an invisible item, reads back
 * that item's rectangle and hover state, paints background, icon and text over it in the window's
 * draw list, and reports the result to the widget probe. Since rectangle and state are those of
 * the last item, no other item may be submitted between reserve and those reads. A hovered button
 * leaves its tooltip in temporary memory under one fixed key, so take_icon_hover_tip has to run
 * after the buttons of the frame.
 */
#include "ui/icon_buttons.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <utility>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/temporary_memory.h"
#include "ui/text_fit.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"

namespace velk::ui {

namespace {

constexpr ImGuiID hover_tip_key() { return 0x1c0a7e11u; }  // a fixed id: the tip is the frame's, not a widget's

// The tooltip after the toolkit's delay, and the tip left for the status bar, for a hovered item.
void hover_tooltip(const std::string& text) {
  // Stored at once, without waiting for the tooltip's delay. It goes in as a std::string and
  // take_icon_hover_tip asks for that same type, so the two must change together.
  temporary_memory().put(hover_tip_key(), text);
  delayed_tooltip(text.c_str());
}

// Reserves the area; a disabled one senses hovering only.
IconResponse reserve(const char* id, ImVec2 size, bool enabled) {
  if (!enabled) ImGui::BeginDisabled();
  // The call stands before && so that the item is submitted even when disabled; the other way
  // round it would be skipped and the layout would shift.
  const bool clicked = ImGui::InvisibleButton(id, size) && enabled;
  if (!enabled) ImGui::EndDisabled();
  // ImGui reports a disabled item as not hovered unless this flag is given, and a disabled button
  // still has to explain itself in a tooltip.
  return {clicked, ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)};
}

// Serves the toolbar button and the toggle; tool_button writes its own record because it also
// reports its caption lines.
void record(const char* label, bool enabled, const IconResponse& r, const std::string& tooltip) {
  record_last_item(label, enabled, r.clicked, tooltip);
}

// Colours here are premultiplied while ImGui takes straight alpha: hovered_background {55, 62, 74,
// 153} is drawn as {92, 103, 123, 153}.
void fill(ImDrawList& dl, Rect r, float radius, Rgba colour) {
  dl.AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, from_premultiplied(colour), radius);
}

// Pairs the icon numbers that draw in icons.cpp switches on with untranslated message keys. The
// array size must follow the rows: an extra row does not compile, and a missing one leaves an
// empty pair for icon 0.
constexpr std::array<std::pair<IconKind, std::string_view>, 25> tile_captions{{
    {7, msg("Analyze")},   {8, msg("Script")},    {10, msg("Cabinet")},    {11, msg("Wall")},
    {12, msg("Corner")},   {13, msg("Countertop")}, {14, msg("Shelf")},    {15, msg("Partition")},
    {16, msg("Back panel")}, {17, msg("Panel")},  {18, msg("Door")},       {19, msg("Drawers")},
    {20, msg("Library")},  {21, msg("Fasteners")}, {22, msg("Move")},      {23, msg("Duplicate")},
    {24, msg("Rotate")},   {25, msg("Mirror")},   {26, msg("Mirrored")},   {27, msg("Delete")},
    {28, msg("Block")},    {29, msg("Explode")},  {45, msg("Ruler")},      {46, msg("Guides")},
    {47, msg("Open")},
}};
}  // namespace

std::string icon_tooltip(const char* tooltip_key, bool enabled) {
  if (enabled) return translate(tooltip_key);
  std::string text(msg("{} (not available now)"));
  // The key goes in before the lookup, so translations are needed for the joined text, such as
  // "Open (not available now)". Replacing the first two characters relies on the message starting
  // with "{}".
  return translate(text.replace(0, 2, tooltip_key));
}

std::string_view tile_caption(IconKind icon) {
  for (const auto& [kind, caption] : tile_captions) {
    if (kind == icon) return caption;
  }
  return "";
}

float toolbar_button_width(const char* caption_key) {
  const std::string caption = caption_key[0] ? translate(caption_key) : std::string();
  const float caption_width =
      caption.empty() ? 0 : ImGui::GetFont()->CalcTextSizeA(pt(toolbar_caption_size), FLT_MAX, 0, caption.c_str()).x;
  // 28 points up to where toolbar_button starts the caption, and 10 to the right of it.
  return caption_width + pt(38);
}

IconResponse toolbar_button(bool enabled, IconKind icon, const char* caption_key, const char* tooltip_key,
                            bool selected, bool captioned) {
  const std::string caption = captioned && caption_key[0] ? translate(caption_key) : std::string();
  ImFont* font = ImGui::GetFont();
  const float caption_size = pt(toolbar_caption_size);
  // The id comes from the untranslated key, so it survives a change of language or a hidden
  // caption. Two buttons with the same key need different id scopes.
  ImGui::PushID(caption_key[0] ? caption_key : tooltip_key);
  const float width = captioned ? toolbar_button_width(caption_key) : pt(28);
  const IconResponse r = reserve("##toolbar_button", {width, pt(26)}, enabled);
  ImGui::PopID();
  const Rect area = last_item_rect();
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  if (selected) fill(dl, area, pt(3), selected_background);
  else if (r.hovered) fill(dl, area, pt(3), hovered_background);
  paint_icon(dl, {area.x + pt(4), area.y + pt(3), pt(20), pt(20)}, icon, !enabled);
  if (!caption.empty()) {
    dl.AddText(font, caption_size, {area.x + pt(28), area.y + (area.h - caption_size) / 2},
               from_premultiplied(enabled ? caption_colour : toolbar_caption_disabled), caption.c_str());
  }
  const std::string tooltip = icon_tooltip(tooltip_key, enabled);
  if (r.hovered) hover_tooltip(tooltip);
  record(caption_key[0] ? caption_key : tooltip_key, enabled, r, tooltip);
  return r;
}

IconResponse tool_button(bool enabled, IconKind icon, const char* tooltip_key, bool selected) {
  // Takes in a disabled block opened by the caller, so that colours, tooltip and probe record all
  // agree with what ImGui will accept.
  enabled = enabled && !(GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled);
  ImGui::PushID(icon);
  const IconResponse r = reserve("##tool_button", pt({74, 54}), enabled);
  ImGui::PopID();
  const Rect area = last_item_rect();
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  if (selected) fill(dl, area, pt(4), selected_background);
  else if (r.hovered && enabled) fill(dl, area, pt(4), hovered_background);
  // The icon is centred at 19 with half its size, 15, above: it spans 4 to 34, clear of the
  // caption that starts at 37.
  paint_icon(dl, {area.x + (area.w - pt(30)) / 2, area.y + pt(19 - 15), pt(30), pt(30)}, icon, !enabled);
  std::string tooltip = icon_tooltip(tooltip_key, enabled);
  std::string shown;  // the caption's lines as drawn, for the probe
  if (const std::string_view key = tile_caption(icon); !key.empty()) {
    const std::string caption = translate(key);
    ImFont* font = ImGui::GetFont();
    const auto measure = [font](std::string_view text, float size) {
      return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
    };
    // The width left for text is 74 less 2 on either side, 70 points. The measuring function takes
    // the size as an argument so that smaller sizes can be tried.
    const FittedCaption fitted = fit_caption(caption, area.w - pt(2 * tile_caption_margin), 2, pt(tile_caption_size),
                                             pt(tile_caption_smallest), measure);
    float y = area.y + pt(37);
    for (const std::string& line : fitted.lines) {
      // Each line is centred by its own width at the size the fitting chose.
      dl.AddText(font, fitted.size, {area.x + (area.w - measure(line, fitted.size)) / 2, y},
                 from_premultiplied(enabled ? caption_colour : tile_caption_disabled), line.c_str());
      y += fitted.size;
      shown += (shown.empty() ? "" : "\n") + line;
    }
    // A cut caption is read whole in the hover text, above the hint.
    if (fitted.cut) tooltip = caption + "\n" + tooltip;
  }
  if (r.hovered) hover_tooltip(tooltip);
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(tooltip_key), .rect = area, .enabled = enabled, .clicked = r.clicked,
                   .value = shown, .tooltip = tooltip});
  }
  return r;
}

IconResponse icon_toggle(IconKind icon, float points, const char* tooltip_key, bool on) {
  const float size = pt(points);
  const bool disabled = (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0;
  ImGui::PushID(tooltip_key);
  // Passes true because only a surrounding disabled block can disable a toggle, and ImGui already
  // refuses clicks there.
  const IconResponse r = reserve("##icon_toggle", {size, size}, true);
  ImGui::PopID();
  const Rect area = last_item_rect();
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  if (on) fill(dl, area, pt(3), selected_background);
  else if (r.hovered) fill(dl, area, pt(3), hovered_background);
  // The ring is inset 2 points on each side, so at 4 points or less nothing would be left to
  // outline.
  if (ImGui::IsItemFocused() && size > pt(4)) {
    const float inset = pt(2);
    dl.AddRect({area.x + inset, area.y + inset}, {area.x + area.w - inset, area.y + area.h - inset},
               from_premultiplied(toggle_focus_ring), pt(3), 0, pt(1));
  }
  // A tenth on each side: a 20-point toggle holds a 16-point icon.
  const float inset = 0.1f * size;
  paint_icon(dl, {area.x + inset, area.y + inset, size - 2 * inset, size - 2 * inset}, icon, disabled);
  const std::string tooltip = translate(tooltip_key);
  if (r.hovered) hover_tooltip(tooltip);
  record(tooltip_key, !disabled, r, tooltip);
  return r;
}

std::optional<std::string> take_icon_hover_tip() { return temporary_memory().take<std::string>(hover_tip_key()); }

}  // namespace velk::ui
