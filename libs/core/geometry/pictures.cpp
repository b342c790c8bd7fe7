#include "core/geometry/pictures.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <functional>
#include <limits>
#include <queue>

namespace velk {

namespace {

constexpr double degree = 0.017453292519943295;

bool chosen(const PartBox& p, bool with_fronts) { return with_fronts || p.kind == Kind::Body || p.kind == Kind::Back; }

struct FaceRule {
  Point normal;
  std::array<int, 4> codes;  // 1 adds the width to x, 2 the height to y, 4 the depth to z
  double shade;
};

constexpr std::array<FaceRule, 6> faces = {{
    {{0, 0, 1}, {4, 5, 7, 6}, 1.0},
    {{0, 0, -1}, {0, 2, 3, 1}, 1.0},
    {{1, 0, 0}, {1, 3, 7, 5}, 0.8},
    {{-1, 0, 0}, {0, 4, 6, 2}, 0.8},
    {{0, 1, 0}, {2, 6, 7, 3}, 1.15},
    {{0, -1, 0}, {0, 1, 5, 4}, 1.0},
}};

struct View {
  double cy, sy, cp, sp;  // cos and sin of the yaw and the pitch

  Pair screen(const Point& p) const {
    return {p[0] * cy + p[2] * sy, p[1] * cp - (p[2] * cy - p[0] * sy) * sp};
  }
  double depth(const Point& p) const { return (p[2] * cy - p[0] * sy) * cp + p[1] * sp; }
};

struct Item {
  std::size_t part;
  Point lo, hi;
  double depth;
  std::vector<PictureFace> faces;
};

// i ends before j begins along some axis, and j before i along none.
bool behind(const Item& i, const Item& j) {
  bool ends_before = false, other_before = false;
  for (int a = 0; a < 3; ++a) {
    ends_before = ends_before || i.hi[a] <= j.lo[a] + 1e-6;
    other_before = other_before || j.hi[a] <= i.lo[a] + 1e-6;
  }
  return ends_before && !other_before;
}

}  // namespace

std::vector<PictureFace> depth_sorted_picture(std::span<const PartBox> parts, bool with_fronts, double yaw,
                                              double pitch) {
  const View view{std::cos(yaw * degree), std::sin(yaw * degree), std::cos(pitch * degree), std::sin(pitch * degree)};
  std::vector<Item> items;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const PartBox& p = parts[k];
    if (!chosen(p, with_fronts)) continue;
    Item item{k, p.origin, {}, 0, {}};
    for (int a = 0; a < 3; ++a) item.hi[a] = p.origin[a] + p.size[a];
    item.depth = view.depth({p.origin[0] + p.size[0] / 2, p.origin[1] + p.size[1] / 2, p.origin[2] + p.size[2] / 2});
    for (const FaceRule& f : faces) {
      if (!(view.depth(f.normal) > 1e-9)) continue;
      PictureFace face{{}, f.shade, k, p.kind};
      for (int c = 0; c < 4; ++c) {
        const int code = f.codes[static_cast<std::size_t>(c)];
        const Point corner{p.origin[0] + ((code & 1) ? p.size[0] : 0), p.origin[1] + ((code & 2) ? p.size[1] : 0),
                           p.origin[2] + ((code & 4) ? p.size[2] : 0)};
        face.corners[static_cast<std::size_t>(c)] = view.screen(corner);
      }
      item.faces.push_back(face);
    }
    items.push_back(std::move(item));
  }

  // The painting order is a topological order of "lies behind" that, among the items with nothing
  // left behind them, always takes the smallest depth; a cycle is broken by the smallest depth of all.
  // The relation is not stored: most pairs of a model's boxes are related, so its lists would grow
  // with the square of the parts. It is asked again when an item is painted.
  const std::size_t n = items.size();
  std::vector<std::size_t> count(n, 0);  // how many items not yet painted lie behind item i
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && behind(items[i], items[j])) ++count[j];
  auto later = [&](std::size_t a, std::size_t b) {  // the heap's order: smallest depth, then index
    const auto o = std::strong_order(items[a].depth, items[b].depth);
    return o != 0 ? o > 0 : a > b;
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> ready(later);
  std::vector<std::size_t> by_depth(n);
  for (std::size_t i = 0; i < n; ++i) {
    by_depth[i] = i;
    if (count[i] == 0) ready.push(i);
  }
  std::ranges::sort(by_depth, [&](std::size_t a, std::size_t b) { return later(b, a); });
  std::vector<char> painted(n, 0);
  std::size_t next_by_depth = 0;
  std::vector<PictureFace> out;
  for (std::size_t done = 0; done < n; ++done) {
    std::size_t pick;
    if (!ready.empty()) {
      pick = ready.top();
      ready.pop();
    } else {
      while (painted[by_depth[next_by_depth]]) ++next_by_depth;
      pick = by_depth[next_by_depth];
    }
    painted[pick] = 1;
    out.insert(out.end(), items[pick].faces.begin(), items[pick].faces.end());
    for (std::size_t j = 0; j < n; ++j) {
      if (j == pick || count[j] == 0 || !behind(items[pick], items[j])) continue;
      if (--count[j] == 0 && !painted[j]) ready.push(j);
    }
  }
  return out;
}

std::vector<PictureFace> iso_picture(std::span<const PartBox> parts, bool with_fronts) {
  return depth_sorted_picture(parts, with_fronts, -30, 25);
}

std::vector<FrontRect> front_view_parts(std::span<const PartBox> parts, bool with_fronts) {
  std::vector<FrontRect> rects;
  std::vector<double> z;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const PartBox& p = parts[k];
    if (!chosen(p, with_fronts)) continue;
    rects.push_back({p.origin[0], p.origin[1], p.size[0], p.size[1], k, p.kind});
    z.push_back(p.origin[2]);
  }
  std::vector<std::size_t> order(rects.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return std::strong_order(z[a], z[b]) < 0; });
  std::vector<FrontRect> sorted;
  sorted.reserve(rects.size());
  for (std::size_t i : order) sorted.push_back(rects[i]);
  return sorted;
}

std::optional<RectBounds> bounding_rect(std::span<const FrontRect> rects) {
  if (rects.empty()) return std::nullopt;
  constexpr double inf = std::numeric_limits<double>::infinity();
  RectBounds b{inf, inf, -inf, -inf};
  for (const FrontRect& r : rects) {
    if (r.x < b.min_x) b.min_x = r.x;
    if (r.y < b.min_y) b.min_y = r.y;
    if (r.x + r.w > b.max_x) b.max_x = r.x + r.w;
    if (r.y + r.h > b.max_y) b.max_y = r.y + r.h;
  }
  return b;
}

}  // namespace velk
