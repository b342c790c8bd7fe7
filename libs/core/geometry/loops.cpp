#include "core/geometry/loops.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/geometry/segments.h"

namespace velk {

namespace {

bool meets(const Pair& p, const Pair& q) {
  return std::abs(p[0] - q[0]) < join_tolerance && std::abs(p[1] - q[1]) < join_tolerance;
}

std::string exact_number_text(double v) {
  char buf[64];
  double magnitude = std::abs(v);
  if (std::isfinite(v) && v != 0 && (magnitude < 1e-4 || magnitude >= 1e16)) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);  // e.g. "1.5e-05", "1e+16"
    auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = exponent[0] == '-';
    std::size_t digits = exponent.find_first_not_of("+-0");
    return mantissa + "e" + (negative ? "-" : "") + exponent.substr(digits);
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string exact_pair_text(const Pair& p) {
  return fmt::format("[{}, {}]", exact_number_text(p[0]), exact_number_text(p[1]));
}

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
    while (!meets(open_end, start)) {
      advance_first_free();
      bool found = false;
      for (std::size_t j = first_free; j < segs.size() && !found; ++j) {
        if (taken[j]) continue;
        bool forward = meets(segment_start(segs[j]), open_end);
        bool backward = !forward && !std::holds_alternative<SegCircle>(segs[j]) && meets(segment_end(segs[j]), open_end);
        if (!forward && !backward) continue;
        taken[j] = true;
        loop.push_back({j, backward});
        open_end = backward ? segment_start(segs[j]) : segment_end(segs[j]);
        found = true;
      }
      if (!found) return fail(fmt::format("the contour is not closed: nothing continues from point {}", exact_pair_text(open_end)));
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

std::vector<Pair> loop_points(std::span<const Seg> segs, const Loop& loop, double tolerance) {
  std::vector<Pair> points;
  for (const LoopEntry& entry : loop) {
    if (entry.index >= segs.size()) continue;
    auto part = tessellate_segment(oriented_segment(segs[entry.index], entry.reversed), tolerance);
    points.insert(points.end(), part.begin(), part.end());
  }
  return points;
}

}  // namespace velk
