/*
 * Lays the strips and moldings that finish a kitchen run: at the floor, along the countertops and
 * on top of the upper units. The project's parts are expanded once and reduced to a box per object
 * before anything is laid, so new decor does not disturb later measurements. Small helpers turn
 * each box into a position along its wall and a distance from it, which lets the same arithmetic
 * serve the back, left and right walls. Boards are made through the panel.add command and moldings
 * are added to the project directly, with their ids gathered in one LaidDecor. The first failure
 * ends the laying and is returned.
 */
#include "core/design/kitchen_decor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "core/design/dispatcher.h"
#include "core/design/countertop_spans.h"
#include "core/design/kitchen_run_support.h"
#include "core/design/molding.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/units/run_records_json.h"
#include "core/json/text_source.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/part_makers.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// What the laying measures: the decor, and the box of every object's parts before anything is laid.
struct Laying {
  Project& project;
  const KitchenDecor& decor;
  std::unordered_map<Id, Box> boxes;

  // Null means the object built no parts; the layout functions skip such ids.
  const Box* box(Id id) const {
    auto it = boxes.find(id);
    return it == boxes.end() ? nullptr : &it->second;
  }
  const Point& origin() const { return decor.origin; }
};

// One pass over the parts: each owner's box.
std::unordered_map<Id, Box> owner_boxes(const std::vector<BuiltPart>& parts) {
  std::unordered_map<Id, Box> boxes;
  for (const BuiltPart& p : parts) {
    Point lo = p.box_origin, hi = p.box_origin;
    for (int k = 0; k < 3; ++k) hi[k] += p.box_size[k];
    // The first part of an object sets its box, and later parts can only widen it.
    auto [it, fresh] = boxes.try_emplace(p.object, Box{lo, hi});
    if (fresh) continue;
    for (int k = 0; k < 3; ++k) {
      it->second.lo[k] = std::min(it->second.lo[k], lo[k]);
      it->second.hi[k] = std::max(it->second.hi[k], hi[k]);
    }
  }
  return boxes;
}

bool on_back(const Wall& w) { return std::holds_alternative<WallBack>(w); }
bool on_left(const Wall& w) { return std::holds_alternative<WallLeft>(w); }
// For a right wall only: std::get throws on another alternative, so callers rule out back and left
// first.
double right_of(const Wall& w) { return std::get<WallRight>(w).x; }

// The box's extent along the wall.
double box_from(const Wall& w, const Box& b) { return on_back(w) ? b.lo[0] : b.lo[2]; }
double box_to(const Wall& w, const Box& b) { return on_back(w) ? b.hi[0] : b.hi[2]; }
// How far the box's near side stands off the wall, and its far side.
double box_gap(const Wall& w, const Box& b, const Point& o) {
  if (on_back(w)) return b.lo[2] - o[2];
  if (on_left(w)) return b.lo[0] - o[0];
  return right_of(w) - b.hi[0];
}
// With the right wall at x 3000, a box whose low x is 2400 reaches 600.
double box_reach(const Wall& w, const Box& b, const Point& o) {
  if (on_back(w)) return b.hi[2] - o[2];
  if (on_left(w)) return b.hi[0] - o[0];
  return right_of(w) - b.lo[0];
}

// The point at position p along the wall, distance d from it, height y.
Point wall_point(const Wall& w, const Point& o, double p, double d, double y) {
  if (on_back(w)) return {p, y, o[2] + d};
  if (on_left(w)) return {o[0] + d, y, p};
  return {right_of(w) - d, y, p};
}

// The pair is a direction in x and z, pointing from the wall into the room. Moldings use it, or
// its opposite, to say which side their path is oriented to.
Pair inward(const Wall& w) {
  if (on_back(w)) return {0, 1};
  if (on_left(w)) return {1, 0};
  return {-1, 0};
}
Pair outward(const Wall& w) {
  const Pair in = inward(w);
  return {-in[0], -in[1]};
}

Result<json::Value> decor_value(const RawJson& raw) { return json::parse(raw.text); }

json::Value point_value(const Point& p) { return json::Array{json::Value(p[0]), json::Value(p[1]), json::Value(p[2])}; }
json::Value pair_value(double a, double b) { return json::Array{json::Value(a), json::Value(b)}; }

// The board length a sheet gives for decor strips; refused when the trims leave nothing.
Result<double> usable_length(const Material& m) {
  // The longer side counts, whichever way the sheet is stored: 2070 by 2800 without a trim gives
  // 2780. The negated test below also refuses a NaN.
  const double usable = std::max(m.sheet[0], m.sheet[1]) - (m.trim ? 2 * *m.trim : 20);
  if (!(usable > 0))
    return fail(fmt::format(msg("material “{}”: its sheet leaves no length for decor boards once trimmed"), m.name));
  return usable;
}

// Going through the dispatcher means the panel is made by the panel.add command itself, and the id
// is read back from its reply.
Result<Id> add_decor_panel(Project& project, json::Object params) {
  const json::Value reply = VELK_TRY(dispatch_command(project, "panel.add", json::Value(std::move(params))));
  const json::Value* id = reply.find("id");
  if (id == nullptr || id->type() != json::Type::Unsigned) return fail(std::string(msg("panel.add gave no id")));
  return static_cast<Id>(id->as_unsigned());
}

// A base unit on legs along its wall.
struct BaseSpan {
  double from = 0, to = 0;
  double front = 0;  // the carcass front's distance from the wall
  double plinth = 0;
  double gap = 0;
};

// Spans keep the order of the wall's ids and are not merged, so each unit gets its own plinth at
// its own height and front. A wall without fitting units stays in the result with an empty list.
std::vector<std::pair<Wall, std::vector<BaseSpan>>> plinth_spans(const Laying& l) {
  std::vector<std::pair<Wall, std::vector<BaseSpan>>> out;
  for (const auto& [wall, ids] : l.decor.walls) {
    std::vector<BaseSpan> spans;
    for (Id id : ids) {
      auto cab = std::ranges::find(l.project.cabinets, id, &Cabinet::id);
      if (cab == l.project.cabinets.end() || !cab->legs || !(cab->plinth > 0)) continue;
      const Box* b = l.box(id);
      if (b == nullptr) continue;
      const double gap = box_gap(wall, *b, l.origin());
      // The front is the sum of wall gap, back thickness and carcass depth: 0 + 3 + 560 gives 563.
      // The box's far side would not do, since it also spans whatever stands in front of the
      // carcass.
      spans.push_back({box_from(wall, *b), box_to(wall, *b), cab->depth + gap + back_thickness(l.project, *cab),
                       cab->plinth, gap});
    }
    out.emplace_back(wall, std::move(spans));
  }
  return out;
}

// The caller decides `fits`, because a molding and a board need different room; this only words
// the refusal.
Status recess_fits(double recess, double front, bool fits) {
  if (fits) return {};
  return fail(fmt::format(msg("plinth: a {} mm recess does not fit units {} mm deep"), message_number_text(recess),
                          message_number_text(front)));
}

// A "profile" key selects a molding for each span; otherwise a material is required and boards are
// cut. Moldings are recorded in `laid.moldings` and boards in `laid.plinths`.
Status lay_plinth(Laying& l, const json::Value& p, LaidDecor& laid) {
  const json::Value* recess_value = p.find("recess");
  const double recess = recess_value != nullptr && recess_value->is_number() ? recess_value->as_double() : 0;
  const Point& o = l.origin();
  if (p.find("profile") != nullptr) {
    auto run = deserialize_run_molding(p);
    if (!run) return fail(fmt::format(msg("plinth: {}"), run.error()));
    for (const auto& [wall, spans] : plinth_spans(l))
      for (const BaseSpan& s : spans) {
        // Without a size the molding is as high as the unit's plinth and 16 deep.
        const Pair size = run->size.value_or(Pair{s.plinth, 16});
        // The line is a distance from the wall: a front at 563 with a recess of 50 puts it at 513.
        // A molding deeper than that would pass through the wall.
        const double line = s.front - recess;
        VELK_TRY(recess_fits(recess, s.front, !(size[1] > line)));
        std::vector<Point> path{wall_point(wall, o, s.from, line, o[1]), wall_point(wall, o, s.to, line, o[1])};
        laid.moldings.push_back(VELK_TRY(add_decor_molding(l.project, "socle", *run, std::move(path), size, outward(wall))));
      }
    return {};
  }
  const json::Value* material = p.find("material");
  if (material == nullptr || !material->is_string()) return fail(std::string(msg("plinth: a material")));
  const Material board = VELK_TRY(find_material(l.project, material->as_string()));
  const double t = board.thickness;
  const double usable = VELK_TRY(usable_length(board));
  for (const auto& [wall, spans] : plinth_spans(l))
    for (const BaseSpan& s : spans) {
      // This is the board face nearer the wall: front 563, recess 50 and thickness 16 give 497. A
      // negative value would put the board behind the wall line.
      const double d = s.front - recess - t;
      VELK_TRY(recess_fits(recess, s.front, !(d < 0)));
      // The span is cut into equal strips rather than full boards and a remainder: 3000 with 2780
      // usable gives two strips of 1500. The minimum of one keeps the division valid for an empty
      // span.
      const double n = std::max(1.0, std::ceil((s.to - s.from) / usable));
      const double length = (s.to - s.from) / n;
      for (int k = 0; k < n; ++k) {
        const double at = s.from + k * length;
        // A panel is placed by its low corner. On the right wall that is the face nearer the room,
        // so the thickness is subtracted too: wall 3000, d 497 and t 16 give x 2487.
        Point position{};
        if (on_back(wall)) position = {at, o[1], o[2] + d};
        else if (on_left(wall)) position = {o[0] + d, o[1], at};
        else position = {right_of(wall) - d - t, o[1], at};
        json::Object panel;
        panel.insert("material", board.name);
        panel.insert("plane", on_back(wall) ? "front" : "vertical");
        panel.insert("size", pair_value(length, s.plinth));
        panel.insert("position", point_value(position));
        panel.insert("name", translate(msg("Plinth strip")));
        panel.insert("texture", "Horizontal");
        laid.plinths.push_back(VELK_TRY(add_decor_panel(l.project, std::move(panel))));
      }
    }
  return {};
}

// Countertops along one wall, each against it.
struct TopRun {
  double from = 0, to = 0, top = 0, depth = 0, gap = 0;
};

// A winged piece is listed under two walls with one box around both arms, so its depth comes from
// the countertop record and not from the box. An id without a record counts as 600 deep.
std::vector<TopSpan> spans_of(const Laying& l, const Wall& wall) {
  std::vector<TopSpan> spans;
  for (const auto& [w, ids] : l.decor.countertops) {
    if (!same_wall(w, wall)) continue;
    for (Id id : ids) {
      const Box* b = l.box(id);
      if (b == nullptr) continue;
      auto it = std::ranges::find(l.project.countertops, id, &Countertop::id);
      spans.push_back({box_from(wall, *b), box_to(wall, *b), b->hi[1],
                       it == l.project.countertops.end() ? 600 : it->depth, box_gap(wall, *b, l.origin())});
    }
    break;
  }
  return spans;
}

// A unit of the wall's run that rises above the countertop beside `at`.
bool unit_rises_beside(const Laying& l, const Wall& wall, double top, double at) {
  for (const auto& [w, ids] : l.decor.walls) {
    if (!same_wall(w, wall)) continue;
    for (Id id : ids) {
      const Box* b = l.box(id);
      // The unit must start below the top and end more than 1 above it. For a top at 900, a tall
      // unit from 0 to 2100 counts, but a base unit ending at 870 and a wall unit starting at 1400
      // do not.
      if (b == nullptr || !(b->lo[1] < top) || !(b->hi[1] > top + 1)) continue;
      if (std::abs(box_from(wall, *b) - at) <= 1 || std::abs(box_to(wall, *b) - at) <= 1) return true;
    }
    return false;
  }
  return false;
}

Status lay_top_plinth(Laying& l, const json::Value& value, LaidDecor& laid) {
  auto run = deserialize_run_molding(value);
  if (!run) return fail(fmt::format(msg("top_plinth: {}"), run.error()));
  const Pair size = run->size.value_or(Pair{30, 30});
  const Point& o = l.origin();
  const KitchenDecor& d = l.decor;
  // The back wall is measured up front because side runs are clipped against it, whatever order
  // the walls come in.
  const std::vector<TopSpan> back = spans_of(l, WallBack{});
  for (const auto& [wall, ids] : d.countertops) {
    std::vector<TopSpan> spans = spans_of(l, wall);
    // strong_order gives the sort a total order, which plain < on doubles does not once a NaN is
    // present. Merging below needs the spans in order along the wall.
    std::ranges::stable_sort(spans, [](const TopSpan& a, const TopSpan& b) { return std::strong_order(a.from, b.from) < 0; });
    std::vector<TopRun> runs;
    for (const TopSpan& s : spans) {
      // Pieces that meet at the same height and wall gap share one molding: 0 to 1800 and 1800 to
      // 3000 become 0 to 3000. The run keeps the first piece's depth.
      if (!runs.empty() && std::abs(s.from - runs.back().to) < 1 && std::abs(runs.back().top - s.top) < 1 &&
          std::abs(runs.back().gap - s.gap) < 1) {
        runs.back().to = std::max(runs.back().to, s.to);
        continue;
      }
      runs.push_back({s.from, s.to, s.top, s.depth, s.gap});
    }
    if (!on_back(wall))
      for (TopRun& r : runs)
        for (const TopSpan& b : back)
          if (on_left(wall) ? std::abs(b.from - o[0]) <= 1 : std::abs(b.to - d.right_x) <= 1) {
            // The back run turns at the corner and follows the side wall over its own depth, so
            // the side run starts where that return ends. With gap 0 and depth 600, a winged arm
            // starting at 0 is moved to 600, while a butted piece already at 600 stays.
            r.from = std::max(r.from, o[2] + b.gap + b.depth);
            break;
          }
    for (const TopRun& r : runs) {
      const double edge = r.gap, front = r.gap + r.depth;
      // An end turns towards the room where something stands beside it: an adjoining wall or a
      // unit rising above the top. At other ends the molding simply stops. This comes after the
      // clipping, so a side run moved off the corner no longer counts as touching the back wall.
      const bool start_turns = (on_back(wall) ? std::abs(r.from - o[0]) < 1 : std::abs(r.from - o[2]) < 1) ||
                               unit_rises_beside(l, wall, r.top, r.from);
      const bool end_turns = (on_back(wall) ? d.has_right && std::abs(r.to - d.right_x) < 1
                                            : d.front_wall && std::abs(r.to - *d.front_wall) < 1) ||
                             unit_rises_beside(l, wall, r.top, r.to);
      // With both ends turning, a back run from 0 to 3000 and 600 deep goes front, wall, wall,
      // front: (0, 600), (0, 0), (3000, 0), (3000, 600) in x and distance from the back wall line.
      std::vector<Point> path;
      if (start_turns) path.push_back(wall_point(wall, o, r.from, front, r.top));
      path.push_back(wall_point(wall, o, r.from, edge, r.top));
      path.push_back(wall_point(wall, o, r.to, edge, r.top));
      if (end_turns) path.push_back(wall_point(wall, o, r.to, front, r.top));
      laid.moldings.push_back(VELK_TRY(add_decor_molding(l.project, "plinth", *run, std::move(path), size, inward(wall))));
    }
  }
  return {};
}

// A wall unit, or a tall unit as high, along its wall.
struct UpperSpan {
  double from = 0, to = 0;
  double depth = 0;  // its front's distance from the wall
  double top = 0;
};

struct UpperRun {
  Wall wall;
  std::vector<UpperSpan> stretches;
};

UpperRun upper_run(const Laying& l, const Wall& wall, const std::vector<Id>& ids) {
  const Point& o = l.origin();
  std::vector<UpperSpan> spans;
  for (Id id : ids) {
    const Box* b = l.box(id);
    if (b == nullptr) continue;
    // Heights are judged from the floor at `o[1]`. A hung unit starts at the wall units' bottom or
    // higher, with a slack of 1; a tall one starts below 300 and ends above 1500. A base unit from
    // 0 to 870 is neither and is left out.
    const bool hung = b->lo[1] >= o[1] + l.decor.wall_bottom - 1;
    const bool tall = b->lo[1] < o[1] + 300 && b->hi[1] > o[1] + 1500;
    if (!hung && !tall) continue;
    spans.push_back({box_from(wall, *b), box_to(wall, *b), box_reach(wall, *b, o), b->hi[1]});
  }
  std::ranges::stable_sort(spans, [](const UpperSpan& a, const UpperSpan& b) { return std::strong_order(a.from, b.from) < 0; });
  UpperRun run{wall, {}};
  for (const UpperSpan& s : spans) {
    if (!run.stretches.empty()) {
      UpperSpan& last = run.stretches.back();
      // Only units of equal top and depth merge, so a tall unit 600 deep beside wall units 350
      // deep starts a new stretch and the step between them survives. Overlapping units and gaps
      // up to 1 are joined.
      if (last.to + 1 >= s.from && std::abs(s.top - last.top) < 1 && std::abs(s.depth - last.depth) < 1) {
        last.to = std::max(last.to, s.to);
        last.depth = std::max(last.depth, s.depth);
        continue;
      }
    }
    run.stretches.push_back(s);
  }
  return run;
}

// Finds the stretch of equal height that touches `s` at the given end. A stretch of another height
// is not returned, so that end is treated as having no neighbour. `s` itself is recognised by its
// exact ends.
const UpperSpan* neighbour(const UpperRun& run, const UpperSpan& s, double at) {
  for (const UpperSpan& n : run.stretches) {
    if (n.from == s.from && n.to == s.to) continue;
    if (std::abs(n.top - s.top) < 1 && (std::abs(n.from - at) <= 1 || std::abs(n.to - at) <= 1)) return &n;
  }
  return nullptr;
}

// Each stretch gets its visor boards before its cornice, because the cornice stands on the visor
// and follows its overhang.
Status lay_upper(Laying& l, const std::optional<RunVisor>& visor, const std::optional<RunMolding>& cornice,
                 LaidDecor& laid) {
  const KitchenDecor& d = l.decor;
  const Point& o = l.origin();
  std::vector<UpperRun> runs;
  for (const auto& [wall, ids] : d.walls) runs.push_back(upper_run(l, wall, ids));
  // The pointers returned lead into `runs`, so the vector must be complete before the first call
  // and must not grow afterwards.
  const auto first_on = [&](const Wall& w) -> const UpperRun* {
    for (const UpperRun& r : runs)
      if (same_wall(r.wall, w)) return &r;
    return nullptr;
  };
  const UpperRun* back_run = first_on(WallBack{});
  const std::vector<UpperSpan> back = back_run != nullptr ? back_run->stretches : std::vector<UpperSpan>{};
  const UpperRun* left_run = first_on(WallLeft{});
  const UpperRun* right_run = first_on(WallRight{d.right_x});

  // A missing visor or cornice counts as zero overhang, which keeps one set of formulas below. The
  // fallback cornice depth of 40 must match the default size passed to the molding further down.
  const double over = visor ? visor->over : 0;
  const double side = visor ? visor->side : 0;
  const double c_over = cornice ? cornice->over : 0;
  const double c_depth = cornice ? (cornice->size ? (*cornice->size)[1] : 40) : 0;
  // The visor's material is looked up at the first stretch that needs it and kept for the rest.
  std::optional<Material> board;
  double usable = 0;

  for (const UpperRun& run : runs) {
    const Wall& wall = run.wall;
    for (std::size_t k = 0; k < run.stretches.size(); ++k) {
      const UpperSpan& s = run.stretches[k];
      const UpperSpan* start_n = neighbour(run, s, s.from);
      const UpperSpan* end_n = neighbour(run, s, s.to);
      // Side runs start towards the back wall, so their start is not treated as open. On the back
      // wall the start is open unless it touches the left wall.
      bool start_open = on_back(wall) && !(std::abs(s.from - o[0]) < 1);
      bool end_open = on_back(wall) ? !(d.has_right && std::abs(s.to - d.right_x) < 1)
                                    : !(d.front_wall && std::abs(s.to - *d.front_wall) < 1);
      // Beside a neighbour, only the stretch deeper by more than 1 keeps an open end: a 600 unit
      // next to a 350 one shows its side, while the 350 one closes against it.
      if (start_open && start_n != nullptr) start_open = s.depth - 1 > start_n->depth;
      if (end_open && end_n != nullptr) end_open = s.depth - 1 > end_n->depth;

      double vfrom = s.from, vto = s.to;
      // The side overhang is added only at an end without a neighbour, so it does not run into the
      // next stretch's visor.
      if (visor && start_open && start_n == nullptr) vfrom = s.from - side;
      if (visor && end_open && end_n == nullptr) vto = s.to + side;
      double cfrom = vfrom;
      if (!on_back(wall) && k == 0 && !back.empty()) {
        const bool reaches = on_left(wall) ? std::abs(back.front().from - o[0]) < 1 : std::abs(back.back().to - d.right_x) < 1;
        if (reaches) {
          const UpperSpan& b = on_left(wall) ? back.front() : back.back();
          // The side visor starts at the front of the back visor, and the side cornice at the back
          // cornice's line. With back depth 350, over 20 and cornice over 10, they start at 370
          // and 380. Taking the larger value leaves a stretch that already begins farther out
          // where it is.
          cfrom = std::max(vfrom, o[2] + b.depth + over + c_over);
          vfrom = std::max(vfrom, o[2] + b.depth + over);
        }
      }
      double cto = vto;
      // At a corner with a side run, the back cornice stops near the side run's line but runs on
      // by the cornice depth, so the two overlap. With side depth 350, overhangs 20 and 10 and
      // cornice depth 40, it starts at 340 from the left wall; on the right the sum is mirrored.
      // The back visor keeps its full length into the corner.
      if (on_back(wall)) {
        if (k == 0 && !back.empty() && std::abs(back.front().from - o[0]) <= 1 && left_run != nullptr &&
            !left_run->stretches.empty())
          cfrom = std::max(vfrom, o[0] + left_run->stretches.front().depth + over + c_over - c_depth);
        if (k + 1 == run.stretches.size() && !back.empty() && std::abs(back.back().to - d.right_x) <= 1 &&
            right_run != nullptr && !right_run->stretches.empty())
          cto = std::min(vto, d.right_x - (right_run->stretches.front().depth + over + c_over) + c_depth);
      }

      double t = 0;
      if (visor) {
        if (!board) {
          board = VELK_TRY(find_material(l.project, visor->material));
          usable = VELK_TRY(usable_length(*board));
        }
        t = board->thickness;
        // The length is split into equal boards as for the plinth, here including the side
        // overhangs and the corner clipping.
        const double n = std::max(1.0, std::ceil((vto - vfrom) / usable));
        const double length = (vto - vfrom) / n;
        const double width = over + s.depth;
        for (int i = 0; i < n; ++i) {
          const double b = vfrom + i * length;
          json::Object panel;
          panel.insert("material", board->name);
          panel.insert("plane", "horizontal");
          panel.insert("name", translate(msg("Visor")));
          if (on_back(wall)) {
            panel.insert("position", point_value({b, s.top, o[2]}));
            panel.insert("size", pair_value(length, width));
            panel.insert("texture", "Horizontal");
          } else {
            // The board must touch the wall and overhang at the front, so on the right its low x
            // is the wall less the full width.
            const double x = on_left(wall) ? o[0] : right_of(wall) - width;
            panel.insert("position", point_value({x, s.top, b}));
            panel.insert("size", pair_value(width, length));
            panel.insert("texture", "Vertical");
          }
          laid.visors.push_back(VELK_TRY(add_decor_panel(l.project, std::move(panel))));
        }
      }
      if (cornice) {
        // `t` is the visor's thickness, or 0 without one, when the cornice sits directly on the
        // units.
        const double y = s.top + t;
        const double line = s.depth + over + c_over;
        // The return at an open end goes back to the neighbour's cornice line, or to the wall when
        // there is no neighbour. For a 600 stretch beside a 350 one with overhangs 20 and 10, it
        // runs from 630 to 380.
        const auto back_line = [&](const UpperSpan* n) { return n != nullptr ? n->depth + over + c_over : 0.0; };
        std::vector<Point> path;
        if (start_open) path.push_back(wall_point(wall, o, cfrom, back_line(start_n), y));
        path.push_back(wall_point(wall, o, cfrom, line, y));
        path.push_back(wall_point(wall, o, cto, line, y));
        if (end_open) path.push_back(wall_point(wall, o, cto, back_line(end_n), y));
        laid.moldings.push_back(VELK_TRY(add_decor_molding(l.project, "cornice", *cornice, std::move(path),
                                                           cornice->size.value_or(Pair{60, 40}), outward(wall))));
      }
    }
  }
  return {};
}

}  // namespace

Result<Id> add_decor_molding(Project& project, std::string_view kind, const RunMolding& run, std::vector<Point> path,
                             const Pair& size, const Pair& side) {
  const Id id = VELK_TRY(next_id(project));
  path = orient_molding_path(std::move(path), side);
  json::Array points;
  for (const Point& p : path) points.push_back(point_value(p));
  json::Object params;
  params.insert("kind", kind);
  params.insert("profile", run.profile);
  params.insert("path", std::move(points));
  params.insert("size", pair_value(size[0], size[1]));
  params.insert("piece", run.piece);
  // The kind "plinth" is the molding on the countertop; the one at the floor has the kind "socle".
  const std::string_view label = kind == "cornice" ? "Cornice" : kind == "plinth" ? "Countertop plinth" : "Socle";
  VELK_TRY(add_listed(project.moldings, id, json::Value(std::move(params)), label, molding_form()));
  // Validation reads the last molding, so it must directly follow the add.
  VELK_TRY(validate_molding(project.moldings.back()));
  return id;
}

Result<LaidDecor> lay_kitchen_decor(Project& project, const KitchenDecor& decor) {
  // Expansion must come first: after any laying, the boxes would include the new decor.
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  Laying l{project, decor, owner_boxes(parts)};
  LaidDecor laid;
  if (decor.plinth) VELK_TRY(lay_plinth(l, VELK_TRY(decor_value(*decor.plinth)), laid));
  if (decor.top_plinth) VELK_TRY(lay_top_plinth(l, VELK_TRY(decor_value(*decor.top_plinth)), laid));
  // Both are parsed before either is laid, so a malformed cornice is refused before any visor
  // board is added.
  std::optional<RunVisor> visor;
  std::optional<RunMolding> cornice;
  if (decor.visor) {
    auto read = deserialize_run_visor(VELK_TRY(decor_value(*decor.visor)));
    if (!read) return fail(fmt::format(msg("visor: {}"), read.error()));
    visor = std::move(*read);
  }
  if (decor.cornice) {
    auto read = deserialize_run_molding(VELK_TRY(decor_value(*decor.cornice)));
    if (!read) return fail(fmt::format(msg("cornice: {}"), read.error()));
    cornice = std::move(*read);
  }
  // With neither a visor nor a cornice, this call measures the runs and adds nothing.
  VELK_TRY(lay_upper(l, visor, cornice, laid));
  return laid;
}

}  // namespace velk
