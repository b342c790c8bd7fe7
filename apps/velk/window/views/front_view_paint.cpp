/*
 * Turns a paint list into draw calls on a toolkit draw list. Items are painted in list order, so a
 * later one covers an earlier one, and clipping is left to the caller.
 */
#include "velk/window/views/front_view_paint.h"

#include <imgui.h>

#include <cfloat>

namespace velk {

namespace {
ImU32 to_colour(PaintColour c) { return IM_COL32(c.r, c.g, c.b, c.a); }
ImVec2 to_vec(ScreenPoint p) { return {p.x, p.y}; }

// Inherits the call operators of several lambdas and merges them into one overload set, so
// std::visit picks the lambda by the item's type.
template <class... F>
struct PaintVisitor : F... {
  using F::operator()...;
};
}  // namespace

void paint_view_list(ImDrawList* draw, const PaintList& list) {
  ImFont* font = ImGui::GetFont();
  for (const PaintItem& item : list) {
    std::visit(PaintVisitor{
                   [&](const PaintLine& l) {
                     // A dash of zero or less means a solid line; otherwise dash_segments cuts the
                     // line into pieces drawn one by one.
                     if (l.dash <= 0) {
                       draw->AddLine(to_vec(l.a), to_vec(l.b), to_colour(l.colour), l.width);
                       return;
                     }
                     for (const PaintLine& d : dash_segments(l))
                       draw->AddLine(to_vec(d.a), to_vec(d.b), to_colour(d.colour), d.width);
                   },
                   [&](const PaintRect& r) {
                     // Fill before outline, so the outline stays visible on top; either may be
                     // absent.
                     if (r.fill) draw->AddRectFilled(to_vec(r.min), to_vec(r.max), to_colour(*r.fill), r.rounding);
                     if (r.outline)
                       draw->AddRect(to_vec(r.min), to_vec(r.max), to_colour(*r.outline), r.rounding, 0, r.width);
                   },
                   [&](const PaintCircle& c) {
                     if (c.filled) draw->AddCircleFilled(to_vec(c.centre), c.radius, to_colour(c.colour));
                     else draw->AddCircle(to_vec(c.centre), c.radius, to_colour(c.colour), 0, c.width);
                   },
                   [&](const PaintText& t) {
                     const ImVec2 size = font->CalcTextSizeA(t.size, FLT_MAX, 0, t.text.c_str());
                     ImVec2 at = to_vec(t.at);
                     // A text of 40 × 12 at 100, 50 starts at 80, 44 for Centre, at 80, 38 for
                     // BottomCentre and at 100, 38 for BottomLeft. With another anchor the point
                     // is the top left corner.
                     if (t.anchor == TextAnchor::Centre) at = {at.x - size.x / 2, at.y - size.y / 2};
                     else if (t.anchor == TextAnchor::BottomCentre) at = {at.x - size.x / 2, at.y - size.y};
                     else if (t.anchor == TextAnchor::BottomLeft) at = {at.x, at.y - size.y};
                     // Painted before the text it backs, 3 points wider at the sides and 2 above
                     // and below.
                     if (t.box) draw->AddRectFilled({at.x - 3, at.y - 2}, {at.x + size.x + 3, at.y + size.y + 2},
                                                    to_colour(*t.box), 3);
                     draw->AddText(font, t.size, at, to_colour(t.colour), t.text.c_str());
                   },
               },
               item);
  }
}

}  // namespace velk
