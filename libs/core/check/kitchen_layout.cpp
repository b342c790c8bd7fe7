#include "core/check/kitchen_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "core/check/box_grid.h"
#include "core/check/part_places.h"
#include "core/check/finding_texts.h"
#include "core/check/parts_by_object.h"
#include "core/parts/expand/expand_parts.h"
#include "core/geometry/contour_bounds.h"
#include "core/geometry/frames.h"
#include "core/geometry/loops.h"
#include "core/geometry/side_order.h"
#include "core/i18n/message.h"
#include "core/parts/part_label.h"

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

template <class Records>
std::unordered_set<Id> ids_of(const Records& records) {
  std::unordered_set<Id> ids;
  for (const auto& r : records) ids.insert(r.id);
  return ids;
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

// The floor units' edges sorted, to ask whether one lies within 5 mm of a value and which lies
// nearest to it.
class SortedEdges {
 public:
  explicit SortedEdges(std::vector<double> listed) : edges_(std::move(listed)) {
    for (std::size_t k = 0; k < edges_.size(); ++k)
      if (!std::isnan(edges_[k])) order_.push_back(k);
    std::ranges::stable_sort(order_, [&](std::size_t a, std::size_t b) { return edges_[a] < edges_[b]; });
  }

  // |e − v| ≤ 5 for some edge e; the window searched is a little wider and the test exact.
  bool any_within_5(double v) const {
    for (auto k = first_at_least(v - 6); k != order_.end() && edges_[*k] <= v + 6; ++k)
      if (std::abs(edges_[*k] - v) <= 5) return true;
    return false;
  }

  // The edge nearest to v; of equally near edges the first listed. A distance that is not a
  // number is never nearer, so the first edge stays when its own distance is not one.
  double nearest(double v) const {
    double best = std::abs(edges_.front() - v);
    std::size_t best_at = 0;
    if (std::isnan(best)) return edges_.front();
    auto distance = [&](std::size_t k) { return std::abs(edges_[k] - v); };
    auto consider = [&](std::size_t k) {
      const double d = distance(k);
      if (d < best || (d == best && k < best_at)) {
        best = d;
        best_at = k;
      }
    };
    // The distance grows away from v on either side, so the nearest edges stand next to where v
    // would, and equally near ones run on from there.
    const auto above = first_at_least(v);
    if (above != order_.end())
      for (auto it = above; it != order_.end() && distance(*it) == distance(*above); ++it) consider(*it);
    if (above != order_.begin())
      for (auto it = above; it != order_.begin() && distance(*(it - 1)) == distance(*(above - 1)); --it)
        consider(*(it - 1));
    return edges_[best_at];
  }

 private:
  std::vector<std::size_t>::const_iterator first_at_least(double v) const {
    return std::ranges::lower_bound(order_, v, {}, [&](std::size_t k) { return edges_[k]; });
  }

  std::vector<double> edges_;       // as listed: each floor unit's start and end
  std::vector<std::size_t> order_;  // the places of the edges that are numbers, by value
};

// The floor units of a line by start, with the farthest end reached so far, to ask whether a
// wall unit shares more than 5 mm of the wall with any of them.
struct FloorReach {
  std::vector<double> from;     // the starts of the floor units longer than 5 mm, ascending
  std::vector<double> reach;    // the greatest end among those units up to each
  // min(w.to, f.to) − 5 > max(w.from, f.from) for some floor unit f, taken apart into the four
  // comparisons it holds (the values are never not numbers).
  bool any_under(double w_from, double w_to) const {
    if (!(w_to - 5 > w_from)) return false;
    const auto count = std::ranges::lower_bound(from, w_to - 5) - from.begin();
    return count > 0 && reach[std::size_t(count - 1)] - 5 > w_from;
  }
};

FloorReach floor_reach(const std::vector<const UnitSpan*>& floor) {
  FloorReach r;
  for (const UnitSpan* f : floor) {  // already by start
    if (!(f->to - 5 > f->from)) continue;
    r.from.push_back(f->from);
    r.reach.push_back(r.reach.empty() ? f->to : std::max(r.reach.back(), f->to));
  }
  return r;
}

}  // namespace

std::vector<WallLine> units_along_walls(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts) {
  return units_along_walls(cabinets, CheckedParts(parts));
}

std::vector<WallLine> units_along_walls(const SharedList<Cabinet>& cabinets, const CheckedParts& checked) {
  std::vector<WallLine> lines;
  std::map<std::pair<int, long long>, std::size_t> line_at;  // (quarter, line) → its place in `lines`
  const std::span<const PartPlace> parts = checked.places;
  const PartsByObject& units = checked.units;
  for (const Cabinet& cab : cabinets) {
    UnitSpan span;
    Point lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    const std::span<const std::size_t> own = units.of(cab.id);
    span.parts.assign(own.begin(), own.end());
    for (std::size_t i : own) {
      for (int a = 0; a < 3; ++a) {
        const double l = parts[i].origin[a], h = l + parts[i].size[a];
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
    const auto [at, fresh] = line_at.try_emplace({quarter, line}, lines.size());
    if (fresh) lines.push_back(WallLine{quarter, line, {}});
    lines[at->second].spans.push_back(std::move(span));
  }
  for (WallLine& l : lines)
    std::ranges::stable_sort(l.spans, [](const UnitSpan& a, const UnitSpan& b) { return a.from < b.from; });
  return lines;
}

std::vector<Issue> layout_notes(const SharedList<Cabinet>& cabinets, std::span<const BuiltPart> parts) {
  return layout_notes(cabinets, CheckedParts(parts));
}

std::vector<Issue> layout_notes(const SharedList<Cabinet>& cabinets, const CheckedParts& parts) {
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
    const SortedEdges sorted(std::move(edges));
    const FloorReach reach = floor_reach(floor);
    for (const UnitSpan* w : wall) {
      if (w->blind) continue;
      if (!reach.any_under(w->from, w->to)) continue;
      if (sorted.any_within_5(w->from) || sorted.any_within_5(w->to)) continue;
      out.push_back({std::string(msg("Layout")),
                     fmt::format(msg("“{}” ({}–{} mm along the wall) lines up with no unit below: the nearest edges "
                                     "below are at {} and {} mm"),
                                 w->name, whole_number(w->from), whole_number(w->to),
                                 whole_number(sorted.nearest(w->from)), whole_number(sorted.nearest(w->to))),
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
  return check_cutouts(project, CheckedParts(parts));
}

std::vector<Issue> check_cutouts(const Project& project, const CheckedParts& checked) {
  std::vector<Issue> out;
  const std::span<const BuiltPart> parts = checked.parts;
  const std::span<const PartPlace> places = checked.places;
  const std::unordered_set<Id> countertops = ids_of(project.countertops);
  const std::unordered_set<Id> cabinets = ids_of(project.cabinets);
  std::vector<std::size_t> unit_bodies;  // the body parts of cabinets, in part order
  for (std::size_t r = 0; r < places.size(); ++r)
    if (places[r].kind == Kind::Body && cabinets.contains(places[r].object)) unit_bodies.push_back(r);
  // The bodies by place on the plan, made when the first cut-out asks: a cut-out looks only at
  // the bodies near it.
  std::optional<BoxGrid> bodies_near;
  const auto bodies_under = [&](double x0, double z0, double x1, double z1) {
    if (!bodies_near) {
      std::vector<Box> boxes;
      boxes.reserve(unit_bodies.size());
      for (std::size_t r : unit_bodies) boxes.push_back(places[r].box());
      bodies_near.emplace(boxes);
    }
    return bodies_near->near(Box{{x0, 0, z0}, {x1, 0, z1}});
  };
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (countertops.empty()) break;
    if (!countertops.contains(places[k].object)) continue;
    const BuiltPart& top = parts[k];
    if (!top.frame) continue;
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
      for (std::size_t b : bodies_under(cut.x0, cut.z0, cut.x1, cut.z1)) {
        const std::size_t r = unit_bodies[b];
        const BuiltPart& unit = parts[r];
        if (!(std::abs(unit.box_origin[1] + unit.box_size[1] - top.box_origin[1]) < 1)) continue;
        const double ux0 = unit.box_origin[0], ux1 = ux0 + unit.box_size[0];
        const double uz0 = unit.box_origin[2], uz1 = uz0 + unit.box_size[2];
        const double over_x = std::min({cut.x1 - cut.x0, ux1 - cut.x0, cut.x1 - ux0});
        const double over_z = std::min({cut.z1 - cut.z0, uz1 - cut.z0, cut.z1 - uz0});
        if (over_x > 1 && over_z > 1)
          out.push_back({std::string(msg("Cutout")),
                         fmt::format(msg("a cut-out in “{}” lies over “{}” below: the sink or hob will not fit"),
                                     part_label(top), part_label(unit)),
                         {k, r}});
      }
    }
  }
  return out;
}

}  // namespace velk
