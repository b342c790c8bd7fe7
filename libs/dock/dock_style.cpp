/*
 * Scales and checks the five sizes of a dock style. Both functions list the same fields, so a new
 * size has to be added to both.
 */
#include "dock/dock_style.h"

#include <cmath>

namespace velk {

namespace {

constexpr float most_style_size = 4096;

bool style_size_ok(float value) { return std::isfinite(value) && value >= 0 && value <= most_style_size; }

}  // namespace

DockStyle scaled_dock_style(DockStyle style, float scale) {
  if (!std::isfinite(scale) || scale <= 0) return style;
  for (float* size : {&style.header_height, &style.gap, &style.min_pane, &style.separator_stroke.width, &style.font.size})
    *size *= scale;
  return style;
}

bool validate_dock_style(const DockStyle& style) {
  for (const float size : {style.header_height, style.gap, style.min_pane, style.separator_stroke.width, style.font.size})
    if (!style_size_ok(size)) return false;
  // Zero passes the range test above, so these two need a check of their own.
  return style.header_height > 0 && style.font.size > 0;
}

}  // namespace velk
