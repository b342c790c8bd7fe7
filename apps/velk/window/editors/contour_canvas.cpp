/*
 * Draws a panel's outline into a strip of the current ImGui window and turns a click on it into a
 * ContourClick. An invisible button claims the strip first and supplies its layout, hover and
 * click. The fit then maps the contour into the same rectangle, and it also goes to contour_click,
 * so drawing and clicking share one mapping. One hover result per frame drives the highlight, the
 * tooltip and the click, so what is lit is what a click refers to. Nothing is kept between frames.
 */
#include <imgui.h>

#include <vector>

#include "app/editors/contour_view.h"
#include "ui/probe.h"
#include "velk/window/editors/panel_editors.h"

namespace velk {

namespace {

constexpr float label_font_size = 11, background_rounding = 4;
constexpr float thin_line = 1, thick_line = 4, dot_radius = 2.5F, hovered_dot_radius = 5;

ImU32 rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }
ImVec2 at(const Pair& p) { return {static_cast<float>(p[0]), static_cast<float>(p[1])}; }

void draw_polyline(ImDrawList* draw, const std::vector<Pair>& points, ImU32 colour, float width) {
  std::vector<ImVec2> screen;
  screen.reserve(points.size());
  for (const Pair& p : points) screen.push_back(at(p));
  draw->AddPolyline(screen.data(), static_cast<int>(screen.size()), colour, ImDrawFlags_None, width);
}

void draw_label(ImDrawList* draw, const std::vector<Pair>& points, const std::string& text) {
  if (points.empty()) return;
  ImFont* font = ImGui::GetFont();
  const ImVec2 size = font->CalcTextSizeA(label_font_size, FLT_MAX, 0, text.c_str());
  // AddText takes the top left corner, so half the measured text size is taken off the label's
  // centre point.
  const ImVec2 centre = at(label_position(points));
  draw->AddText(font, label_font_size, {centre.x - size.x / 2, centre.y - size.y / 2}, rgb(20, 60, 160), text.c_str());
}

}  // namespace

std::optional<ContourClick> contour_canvas(std::span<const Seg> segs, std::span<const Edge> edges, float height) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  // ImGui asserts that an invisible button has a non-zero size, so a window with no room left
  // still gets one pixel of width.
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0F);
  const bool clicked = ImGui::InvisibleButton("contour", {width, height});
  const bool hovered = ImGui::IsItemHovered();
  const ui::Rect rect{origin.x, origin.y, width, height};

  const std::optional<ContourFit> fit = fit_contour(segs, {origin.x, origin.y, width, height});
  // With no fit the button has still taken its room and the probe still gets the rectangle, so the
  // widget can be found, but nothing is drawn and no click is reported.
  if (!fit) {
    if (ui::WidgetProbe* probe = ui::current_probe()) probe->record({.path = probe->path_of("contour"), .rect = rect});
    return std::nullopt;
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(origin, {origin.x + width, origin.y + height}, rgb(245, 245, 245), background_rounding);

  const std::vector<std::vector<Pair>> lines = contour_screen_polylines(segs, *fit);
  const std::vector<Pair> vertices = contour_vertices(segs);
  std::vector<Pair> screen_vertices;
  screen_vertices.reserve(vertices.size());
  for (const Pair& v : vertices) screen_vertices.push_back(fit->to_screen(v));
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const Pair pointer{mouse.x, mouse.y};
  // The pointer is tested against the fitted lines and vertices, in screen coordinates. When the
  // strip is not hovered, the empty ContourHover leaves everything unlit.
  const ContourHover hover = hovered ? contour_hover(pointer, lines, screen_vertices) : ContourHover{};
  const std::optional<Pair> hovered_vertex = hover.vertex ? std::optional(vertices[*hover.vertex]) : std::nullopt;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty hover.segment compares unequal to every index. Hover is tested before banding, so a
    // banded segment under the pointer turns orange and keeps its thick line.
    if (hover.segment == i) {
      draw_polyline(draw, lines[i], rgb(230, 120, 0), thick_line);
    } else if (segment_banding(edges, i)) {
      draw_polyline(draw, lines[i], rgb(40, 40, 40), thick_line);
    } else {
      draw_polyline(draw, lines[i], rgb(90, 90, 90), thin_line);
    }
    draw_label(draw, lines[i], segment_label(i, edges));
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Compared by position and not by index, so vertices with equal coordinates light up together.
    const bool lit = hovered_vertex && vertices[i] == *hovered_vertex;
    draw->AddCircleFilled(at(screen_vertices[i]), lit ? hovered_dot_radius : dot_radius, lit ? rgb(230, 120, 0) : rgb(90, 90, 90));
  }

  std::string tooltip;
  if (hovered) {
    if (std::optional<std::string> text = contour_hover_text(segs, hovered_vertex, hover.segment)) {
      tooltip = std::move(*text);
      // The text goes through "%s" so that a percent sign in it is not read as a format.
      ImGui::SetTooltip("%s", tooltip.c_str());
    }
  }
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of("contour"), .rect = rect, .clicked = clicked && hovered, .tooltip = tooltip});
  if (!clicked || !hovered) return std::nullopt;
  return contour_click(*fit, pointer, hover, vertices);
}

}  // namespace velk
