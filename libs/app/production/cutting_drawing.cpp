/*
 * Turns one sheet's layout into rectangles in screen points, ready to paint in list order. One
 * scale and origin serve the sheet, its leftovers and its parts, so they keep their places
 * relative to each other.
 */
#include "app/production/cutting_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {
constexpr float sheet_margin = 20;

// The rule of the leftovers that become offcuts: at least 200 across and 300 along.
bool worth_keeping(const FreeRect& r) {
  // Infinite or NaN sizes are refused before they can reach the drawing.
  if (!std::isfinite(r.length) || !std::isfinite(r.width)) return false;
  // The smaller and larger sides are compared, so 200×300 and 300×200 both pass, while 250×250
  // fails for want of a side of 300.
  return std::min(r.length, r.width) >= 200 && std::max(r.length, r.width) >= 300;
}
}  // namespace

std::vector<SheetPaintRect> sheet_drawing(const SheetLayout& layout, const SheetSpec& sheet,
                                          const std::vector<CutPartText>& parts, float left, float top, float width,
                                          float height) {
  std::vector<SheetPaintRect> rects;
  // Written as a negation so that NaN is refused along with zero and negative sizes, before the
  // division below.
  if (!(sheet.length > 0) || !(sheet.width > 0)) return rects;
  // The tighter direction decides, keeping the proportions. A 3000×2000 sheet in a 640×240 area
  // gives min(600/3000, 200/2000) = 0.1. An area smaller than its margins gives 0, not a mirrored
  // drawing.
  const double scale =
      std::max(0.0, std::min((width - 2 * sheet_margin) / sheet.length, (height - 2 * sheet_margin) / sheet.width));
  const float x0 = left + sheet_margin, y0 = top + sheet_margin;
  const auto at = [&](double x, double y, double l, double w) {
    SheetPaintRect r;
    r.x = x0 + static_cast<float>(x * scale);
    r.y = y0 + static_cast<float>(y * scale);
    r.width = static_cast<float>(l * scale);
    r.height = static_cast<float>(w * scale);
    return r;
  };
  SheetPaintRect whole = at(0, 0, sheet.length, sheet.width);
  whole.fill = {250, 225, 225};
  whole.outline = {0, 0, 0};
  rects.push_back(whole);
  for (const FreeRect& left_over : layout.leftovers) {
    if (!worth_keeping(left_over)) continue;
    SheetPaintRect r = at(left_over.x, left_over.y, left_over.length, left_over.width);
    r.fill = {215, 220, 250};
    r.outline = {160, 160, 160};
    r.outline_width = 0.5f;
    r.text = translate(fmt::format(msg("Offcut {}×{}"), fixed_text(left_over.length, 0), fixed_text(left_over.width, 0)));
    r.text_size = 11;
    r.text_colour = {40, 40, 140};
    rects.push_back(std::move(r));
  }
  for (const PlacedPart& p : layout.placed) {
    SheetPaintRect r = at(p.x, p.y, p.length, p.width);
    r.fill = {255, 255, 255};
    r.outline = {220, 0, 0};
    // The cutting row's blank runs along the grain, which a turned part lays across the sheet.
    const double cut_length = p.rotated ? p.width : p.length;
    const double cut_width = p.rotated ? p.length : p.width;
    const CutPartText none;
    // An index past the texts leaves the label and name empty; the size is still written.
    const CutPartText& part = p.index < parts.size() ? parts[p.index] : none;
    r.text = fmt::format("{} {}\n{}×{}", part.label, part.name, fixed_text(cut_length, 0), fixed_text(cut_width, 0));
    // A quarter of the shorter side, held between 8 and 14: a side of 40 gives 10, and one of 20
    // gives 8 instead of 5.
    r.text_size = std::clamp(std::min(r.width, r.height) / 4, 8.f, 14.f);
    r.text_colour = {0, 0, 0};
    r.clip_text = true;
    rects.push_back(std::move(r));
  }
  return rects;
}

}  // namespace velk
