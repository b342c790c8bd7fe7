#include "core/check/kitchen_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "core/check/finding_texts.h"
#include "core/parts/expand/expand_parts.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/frames.h"
#include "core/geometry/loops.h"
#include "core/geometry/side_order.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

int quarter_of(double rotation) {
  double r = std::fmod(rotation, 360.0);
  if (r < 0) r += 360;
  const double q = std::round(r / 90);
  if (!std::isfinite(q)) return 0;
  return static_cast<int>(static_cast<long long>(q) % 4);
}

// A double taken to a whole number, halves away from zero; undefined or huge values are held at the ends.
long long rounded(double v) {
  const double r = std::round(v);
  if (!(r == r)) return 0;
  if (r >= 9.2e18) return std::numeric_limits<long long>::max();
  if (r <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

double tenth(double v) { return std::round(v * 10) / 10; }

const char* wall_name(int quarter) {
  static constexpr const char* names[] = {"back", "left", "front", "right"};
  return names[quarter];
}

bool has_id(const SharedList<Countertop>& list, Id id) {
  return std::ranges::any_of(list, [&](const Countertop& c) { return c.id == id; });
}
bool has_id(const SharedList<Cabinet>& list, Id id) {
  return std::ranges::any_of(list, [&](const Cabinet& c) { return c.id == id; });
}

void gap_notes(const std::vector<const UnitSpan*>& spans, std::vector<Issue>& out) {
  for (std::size_t k = 1; k < spans.size(); ++k) {
    const UnitSpan& p = *spans[k - 1];
    const UnitSpan& n = *spans[k];
    const double gap = n.from - p.to;
    if (!(gap > 2)) continue;
    std::vector<std::size_t> both = p.parts;
    both.insert(both.end(), n.parts.begin(), n.parts.end());
    out.push_back({std::string(msg("Layout")), fmt::format(msg("{} mm gap along the wall between “{}” and “{}”"), whole_number(gap), p.name, n.name),
                   std::move(both)});
  }
}

// The edge nearest to v; of equally near edges the first.
double nearest(const std::vector<double>& edges, double v) {
  double best = edges.front();
  for (double e : edges)
    if (std::abs(e - v) < std::abs(best - v)) best = e;
  return best;
}

}  // namespace

std::vector<WallLine> units_along_walls(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts) {
  std::vector<WallLine> lines;
  for (const Cabinet& cab : cabinets) {
    UnitSpan span;
    Point lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].object != cab.id) continue;
      span.parts.push_back(i);
      for (int a = 0; a < 3; ++a) {
        const double l = parts[i].box_origin[a], h = l + parts[i].box_size[a];
        if (l < lo[a]) lo[a] = l;
        if (h > hi[a]) hi[a] = h;
      }
    }
    if (span.parts.empty()) continue;
    const int quarter = quarter_of(cab.rotation);
    const bool along_x = quarter % 2 == 0;
    span.name = cab.name;
    span.from = along_x ? lo[0] : lo[2];
    span.to = along_x ? hi[0] : hi[2];
    span.bottom = lo[1];
    span.top = hi[1];
    span.blind = cab.blind.has_value();
    const double back = quarter == 0 ? lo[2] : quarter == 1 ? lo[0] : quarter == 2 ? hi[2] : hi[0];
    const long long line = rounded(back / 100);
    auto it = std::ranges::find_if(lines, [&](const WallLine& l) { return l.quarter == quarter && l.line == line; });
    if (it == lines.end()) it = lines.insert(lines.end(), WallLine{quarter, line, {}});
    it->spans.push_back(std::move(span));
  }
  for (WallLine& l : lines)
    std::ranges::stable_sort(l.spans, [](const UnitSpan& a, const UnitSpan& b) { return a.from < b.from; });
  return lines;
}

std::vector<Issue> layout_notes(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts) {
  std::vector<Issue> out;
  for (const WallLine& line : units_along_walls(cabinets, parts)) {
    std::vector<const UnitSpan*> floor, wall;
    for (const UnitSpan& s : line.spans) {
      if (s.bottom < 300) floor.push_back(&s);
      else if (s.bottom >= 1000) wall.push_back(&s);
    }
    gap_notes(floor, out);
    gap_notes(wall, out);
    if (floor.empty()) continue;
    std::vector<double> edges;
    for (const UnitSpan* f : floor) {
      edges.push_back(f->from);
      edges.push_back(f->to);
    }
    for (const UnitSpan* w : wall) {
      if (w->blind) continue;
      const bool over_floor = std::ranges::any_of(
          floor, [&](const UnitSpan* f) { return std::min(w->to, f->to) - 5 > std::max(w->from, f->from); });
      if (!over_floor) continue;
      const bool lines_up = std::ranges::any_of(
          edges, [&](double e) { return std::abs(e - w->from) <= 5 || std::abs(e - w->to) <= 5; });
      if (lines_up) continue;
      out.push_back({std::string(msg("Layout")),
                     fmt::format(msg("“{}” ({}–{} mm along the wall) lines up with no unit below: the nearest edges "
                                     "below are at {} and {} mm"),
                                 w->name, whole_number(w->from), whole_number(w->to),
                                 whole_number(nearest(edges, w->from)), whole_number(nearest(edges, w->to))),
                     w->parts});
    }
  }
  return out;
}

Result<std::vector<Issue>> kitchen_layout_notes(const Project& project) {
  const auto parts = VELK_TRY(expand_parts(project));
  return layout_notes(project.cabinets, parts);
}

Result<std::vector<PlanWall>> kitchen_wall_runs(const Project& project, const Point& origin) {
  const auto parts = VELK_TRY(expand_parts(project));
  std::vector<PlanWall> walls;
  for (const WallLine& line : units_along_walls(project.cabinets, parts)) {
    PlanWall wall{wall_name(line.quarter), {}, 0, 0};
    const double start = line.quarter % 2 == 0 ? origin[0] : origin[2];
    for (const UnitSpan& s : line.spans) {
      const char* level = s.bottom >= 1000 ? "wall" : s.top > 1500 ? "tall" : "base";
      PlanUnit unit{s.name, level, tenth(s.from - start), tenth(s.to - start), tenth(s.to - s.from)};
      double& end = unit.level == "wall" ? wall.wall_end : wall.base_end;
      end = std::max(end, unit.to);
      wall.units.push_back(std::move(unit));
    }
    walls.push_back(std::move(wall));
  }
  std::ranges::stable_sort(walls, [](const PlanWall& a, const PlanWall& b) { return side_order_less(a.wall, b.wall); });
  return walls;
}

std::vector<Issue> check_cutouts(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<Issue> out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const BuiltPart& top = parts[k];
    if (!has_id(project.countertops, top.object) || !top.frame) continue;
    const auto loops = build_loops(top.segs);
    if (!loops) continue;
    struct Plan {
      double x0, z0, x1, z1;
    };
    std::vector<Plan> boxes;
    for (const Loop& loop : *loops) {
      std::vector<Seg> segs;
      for (const LoopEntry& e : loop) segs.push_back(top.segs[e.index]);
      const auto b = contour_bounds(segs);
      if (!b) continue;
      Plan p{inf, inf, -inf, -inf};
      for (const Pair& c : {Pair{b->min_x, b->min_y}, Pair{b->max_x, b->min_y}, Pair{b->min_x, b->max_y},
                            Pair{b->max_x, b->max_y}}) {
        const Point w = frame_to_world(*top.frame, {c[0], c[1], 0});
        p.x0 = std::min(p.x0, w[0]);
        p.x1 = std::max(p.x1, w[0]);
        p.z0 = std::min(p.z0, w[2]);
        p.z1 = std::max(p.z1, w[2]);
      }
      boxes.push_back(p);
    }
    if (boxes.empty()) continue;
    std::size_t outline = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if ((boxes[i].x1 - boxes[i].x0) * (boxes[i].z1 - boxes[i].z0) >=
          (boxes[outline].x1 - boxes[outline].x0) * (boxes[outline].z1 - boxes[outline].z0))
        outline = i;
    for (std::size_t c = 0; c < boxes.size(); ++c) {
      if (c == outline) continue;
      const Plan& cut = boxes[c];
      for (std::size_t r = 0; r < parts.size(); ++r) {
        const BuiltPart& unit = parts[r];
        if (unit.kind != Kind::Body || !has_id(project.cabinets, unit.object)) continue;
        if (!(std::abs(unit.box_origin[1] + unit.box_size[1] - top.box_origin[1]) < 1)) continue;
        const double ux0 = unit.box_origin[0], ux1 = ux0 + unit.box_size[0];
        const double uz0 = unit.box_origin[2], uz1 = uz0 + unit.box_size[2];
        const double over_x = std::min({cut.x1 - cut.x0, ux1 - cut.x0, cut.x1 - ux0});
        const double over_z = std::min({cut.z1 - cut.z0, uz1 - cut.z0, cut.z1 - uz0});
        if (over_x > 1 && over_z > 1)
          out.push_back({std::string(msg("Cutout")),
                         fmt::format(msg("a cut-out in “{} {}” lies over “{} {}” below: the sink or hob will not fit"),
                                     top.designation, top.name, unit.designation, unit.name),
                         {k, r}});
      }
    }
  }
  return out;
}

}  // namespace velk
