/*
 * Cuts a dashed line into solid pieces by walking along its length.
 */
#include "view/paint_list.h"

#include <cmath>

namespace velk {

std::vector<PaintLine> dash_segments(const PaintLine& line, std::size_t limit) {
  const float dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
  const float length = std::hypot(dx, dy);
  const float period = line.dash + line.gap;
  // A period that is not positive would not advance the walk.
  if (line.dash <= 0 || !(period > 0) || !std::isfinite(length)) return {line};
  std::vector<PaintLine> out;
  // Length 10, dash 4 and gap 2 give 0 to 4 and 6 to 10.
  for (float s = 0; s < length && out.size() < limit; s += period) {
    const float e = std::min(s + line.dash, length);
    PaintLine d = line;
    d.a = {line.a.x + dx * s / length, line.a.y + dy * s / length};
    d.b = {line.a.x + dx * e / length, line.a.y + dy * e / length};
    d.dash = d.gap = 0;
    out.push_back(d);
  }
  return out;
}

}  // namespace velk
