/*
 * Chains contour segments, listed in any order and direction, into closed loops and turns a loop
 * into polygon points. A loop holds only segment indices and direction flags, so loop_points needs
 * the same segment list again and applies the flags through oriented_segment. Chaining is greedy
 * and never backtracks: where several segments meet at one point, list order decides.
 */
#include "core/geometry/loops.h"

#include <cmath>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/util/number_text.h"
#include "core/geometry/segments.h"

namespace velk {

namespace {

// The comparison is strict, and a NaN coordinate meets nothing, not even itself.
bool meets(const Pair& p, const Pair& q) {
  return std::abs(p[0] - q[0]) < join_tolerance && std::abs(p[1] - q[1]) < join_tolerance;
}

}  // namespace

Seg oriented_segment(const Seg& s, bool reversed) {
  if (!reversed) return s;
  if (const auto* line = std::get_if<SegLine>(&s)) return SegLine{line->b, line->a};
  if (const auto* arc = std::get_if<SegArc>(&s)) return SegArc{arc->b, arc->a, arc->c, !arc->ccw};
  return s;
}

Result<std::vector<Loop>> build_loops(std::span<const Seg> segs) {
  std::vector<bool> taken(segs.size(), false);
  std::vector<Loop> loops;
  // Every segment before this one is taken, so searches start here; for contours listed in
  // walking order the next segment is found at once.
  std::size_t first_free = 0;
  auto advance_first_free = [&] {
    while (first_free < segs.size() && taken[first_free]) ++first_free;
  };
  for (advance_first_free(); first_free < segs.size(); advance_first_free()) {
    std::size_t i = first_free;
    taken[i] = true;
    Loop loop{{i, false}};
    Pair start = segment_start(segs[i]);
    Pair open_end = segment_end(segs[i]);
    // Closure is tested before any search, so a circle, or a first segment whose own ends meet, is
    // a loop by itself.
    while (!meets(open_end, start)) {
      advance_first_free();
      bool found = false;
      for (std::size_t j = first_free; j < segs.size() && !found; ++j) {
        if (taken[j]) continue;
        bool forward = meets(segment_start(segs[j]), open_end);
        // A circle is never taken reversed, and a segment that fits both ways is taken forward.
        bool backward = !forward && !std::holds_alternative<SegCircle>(segs[j]) && meets(segment_end(segs[j]), open_end);
        if (!forward && !backward) continue;
        taken[j] = true;
        loop.push_back({j, backward});
        open_end = backward ? segment_start(segs[j]) : segment_end(segs[j]);
        found = true;
      }
      // One open chain fails the whole call, and loops already closed are dropped with it.
      if (!found) return fail(fmt::format(msg("the contour is not closed: nothing continues from point {}"), coords_text(open_end)));
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

std::vector<Pair> loop_points(std::span<const Seg> segs, const Loop& loop, double tolerance) {
  std::vector<Pair> points;
  for (const LoopEntry& entry : loop) {
    if (entry.index >= segs.size()) continue;
    // Each part leaves out its segment's end point, which the next part supplies as its start.
    auto part = tessellate_segment(oriented_segment(segs[entry.index], entry.reversed), tolerance);
    points.insert(points.end(), part.begin(), part.end());
  }
  return points;
}

}  // namespace velk
