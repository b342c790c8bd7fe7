/*
 * Finds the part of a picture that a scene's drawing can reach and divides the picture by it. The
 * scene is first gathered into a DrawnArea: one box round its vertices, holes and lines, with the
 * world axes kept as separate segments. covered_pixels projects these to pixel rectangles, erring
 * on the large side and giving the whole picture where it cannot tell. split_picture then cuts the
 * picture into rectangles that don't overlap, listed as reached or rest. An area can be extended
 * by a stretch of the scene, but it never shrinks.
 */
#include "view/drawn_area.h"

#include <algorithm>
#include <cmath>

#include "view/hole_shape.h"

namespace velk {

namespace {

// A line is a pixel wide and a sample lies inside its pixel: two pixels round the projected
// points hold all the samples they reach.
constexpr float margin_pixels = 2;
// An axis is cut into pieces, each covered by its own rectangle, so that one seen slanting does
// not cover the whole rectangle across its ends.
constexpr int axis_pieces = 4;

void add_points(std::span<const SceneVertex> vertices, SceneBounds& box) {
  for (const SceneVertex& v : vertices) box.add(v.pos);
}

void add_holes(std::span<const HoleRecord> holes, SceneBounds& box) {
  // Every corner lies across the axis's start or end, at most the corner table's reach from it.
  float reach_u = 0, reach_v = 0;
  for (const HoleCorner& k : hole_corners()) {
    reach_u = std::max(reach_u, std::abs(k.c));
    reach_v = std::max(reach_v, std::abs(k.s));
  }
  for (const HoleRecord& h : holes) {
    Float3 across{};
    // Absolute values make this a bound whatever the signs: with both reaches 1, an across_u of 3
    // and an across_v of -4 in one coordinate allow 7 to either side.
    for (int k = 0; k < 3; ++k) across[k] = reach_u * std::abs(h.across_u[k]) + reach_v * std::abs(h.across_v[k]);
    for (const Float3& end : {h.start, h.end}) {
      Float3 lo = end, hi = end;
      for (int k = 0; k < 3; ++k) {
        lo[k] -= across[k];
        hi[k] += across[k];
      }
      box.add(lo);
      box.add(hi);
    }
  }
}

// The line list's points from `first` on, the world axes' range kept apart.
void add_lines(const SceneMesh& scene, std::uint32_t first, std::span<const SceneVertex> lines, DrawnArea& area) {
  const VertexRange axes = line_range(scene, LineRange::WorldAxes);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The place in the scene's whole line list, so that a stretch starting in the middle is sorted
    // like the full list.
    const std::size_t at = first + k;
    if (at < axes.first || at >= std::size_t(axes.first) + axes.count) {
      area.box.add(lines[k].pos);
      continue;
    }
    const std::size_t line = (at - axes.first) / 2;
    // A new line starts with both ends at this point. If the stretch stops before the other end
    // comes, the line has no length instead of running to a made-up point.
    if (area.axes.size() <= line) area.axes.resize(line + 1, {lines[k].pos, lines[k].pos});
    area.axes[line][(at - axes.first) % 2] = lines[k].pos;
  }
}

struct Projected {
  // The limits start reversed, so the first finite point projected sets all four.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
};

}  // namespace

DrawnArea drawn_area(const SceneMesh& scene) {
  DrawnArea area;
  add_points(scene.vertices, area.box);
  add_holes(scene.holes, area.box);
  add_lines(scene, 0, scene.lines, area);
  return area;
}

// Takes in a stretch of one of the scene's lists without going through the rest again. Indices add
// nothing to the area.
void add_drawn_stretch(const SceneMesh& scene, const SceneStretch& stretch, DrawnArea& area) {
  switch (stretch.list) {
    case SceneList::Vertices: add_points(stretch.vertices, area.box); break;
    case SceneList::Lines: add_lines(scene, stretch.first, stretch.vertices, area); break;
    case SceneList::Holes: add_holes(stretch.holes, area.box); break;
    case SceneList::Indices: break;
  }
}

std::vector<PixelRect> covered_pixels(const DrawnArea& area, const SceneUniforms& uniforms, PixelSize size) {
  const PixelRect whole{0, 0, int(size.width), int(size.height)};
  const std::array<float, 16>& m = uniforms.view_proj;
  // These four entries are the row that gives w. With 0, 0, 0, 1 it is 1 for every point, so
  // projecting needs no division and a box's corners bound everything inside it. Any other matrix
  // gets the whole picture.
  if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return {whole};
  auto project = [&](const Float3& p, Projected& into) {
    const float cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const float cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    // Maps -1 to 1 onto 0 to the size: in a picture 800 wide, 0 lands at 400.
    const float px = (cx + 1) * 0.5f * float(size.width), py = (cy + 1) * 0.5f * float(size.height);
    into.x0 = std::min(into.x0, px);
    into.x1 = std::max(into.x1, px);
    into.y0 = std::min(into.y0, py);
    into.y1 = std::max(into.y1, py);
  };
  std::vector<Projected> pieces;
  const SceneBounds& box = area.box;
  // A box with its low side above its high side on any axis counts as empty and adds no piece.
  if (box.lo[0] <= box.hi[0] && box.lo[1] <= box.hi[1] && box.lo[2] <= box.hi[2]) {
    Projected& p = pieces.emplace_back();
    for (int corner = 0; corner < 8; ++corner)
      project({(corner & 1) ? box.hi[0] : box.lo[0], (corner & 2) ? box.hi[1] : box.lo[1], (corner & 4) ? box.hi[2] : box.lo[2]}, p);
  }
  for (const auto& [a, b] : area.axes) {
    for (int k = 0; k < axis_pieces; ++k) {
      Projected& p = pieces.emplace_back();
      for (const int end : {k, k + 1}) {
        const float t = float(end) / axis_pieces;
        project({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t}, p);
      }
    }
  }
  std::vector<PixelRect> out;
  for (const Projected& p : pieces) {
    // One sum tests all four limits. A piece whose points were all NaN still has its starting
    // infinities, and their sum is NaN, so it is caught too.
    if (!std::isfinite(p.x0 + p.x1 + p.y0 + p.y1)) return {whole};
    // Clamped as floats first: a point far off the view never overflows.
    auto clamp_to = [](float v, std::uint32_t end) { return int(std::clamp(v, 0.0f, float(end))); };
    // Rounds outwards after the margin: 10.4 to 20.2 becomes 8 to 23.
    const PixelRect r{clamp_to(std::floor(p.x0 - margin_pixels), size.width), clamp_to(std::floor(p.y0 - margin_pixels), size.height),
                      clamp_to(std::ceil(p.x1 + margin_pixels), size.width), clamp_to(std::ceil(p.y1 + margin_pixels), size.height)};
    // A piece wholly off the view is clamped to nothing and dropped, so the result can be empty.
    if (!r.empty()) out.push_back(r);
  }
  return out;
}

PictureSplit split_picture(std::span<const PixelRect> covered, PixelSize size) {
  const int w = int(size.width), h = int(size.height);
  // The top and bottom edges of the rectangles, with 0 and h, cut the picture into bands. No
  // rectangle starts or ends inside a band, so each one spans a band fully or misses it.
  std::vector<int> ys{0, h};
  for (const PixelRect& r : covered) {
    ys.push_back(std::clamp(r.y0, 0, h));
    ys.push_back(std::clamp(r.y1, 0, h));
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  PictureSplit split;
  // A band's runs across, each reached or not; a band whose runs are the last one's extends its
  // rectangles upwards.
  struct Run {
    int x0, x1;
    bool reached;
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> last;
  std::vector<std::pair<bool, std::size_t>> last_rects;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i], y1 = ys[i + 1];
    std::vector<std::pair<int, int>> spans;
    for (const PixelRect& r : covered)
      if (!r.empty() && r.y0 <= y0 && r.y1 >= y1) spans.push_back({std::clamp(r.x0, 0, w), std::clamp(r.x1, 0, w)});
    std::sort(spans.begin(), spans.end());
    std::vector<Run> runs;
    // The right end of the runs so far; a gap before the next span becomes a run that is not
    // reached.
    int x = 0;
    for (const auto& [a, b] : spans) {
      if (b <= a) continue;
      // Sorted by their left ends, spans that overlap or touch join into one run: 0 to 10 and 10
      // to 20 give 0 to 20.
      if (!runs.empty() && runs.back().reached && a <= runs.back().x1) {
        runs.back().x1 = std::max(runs.back().x1, b);
        x = runs.back().x1;
        continue;
      }
      if (a > x) runs.push_back({x, a, false});
      runs.push_back({std::max(a, x), b, true});
      x = b;
    }
    if (x < w) runs.push_back({x, w, false});
    if (runs == last) {
      // Rectangles are found again by index, because the lists grow and a pointer into them could
      // go stale.
      for (const auto& [reached, at] : last_rects) (reached ? split.reached : split.rest)[at].y1 = y1;
      continue;
    }
    last = runs;
    last_rects.clear();
    for (const Run& run : runs) {
      std::vector<PixelRect>& list = run.reached ? split.reached : split.rest;
      last_rects.push_back({run.reached, list.size()});
      // For a 100 by 100 picture with 20 to 60 across and 30 to 70 up covered, the bands are 0 to
      // 30, 30 to 70 and 70 to 100. That gives one reached rectangle and four others: the
      // full-width first and last bands, and the two sides of the middle one.
      list.push_back({run.x0, y0, run.x1, y1});
    }
  }
  return split;
}

}  // namespace velk
