/*
 * Lays a whole kitchen from one set of parameters. The back wall comes first, because the side
 * walls start where its corner units end; countertops follow once all runs are known, then the
 * decor, then the measuring of the walls. A RunContext goes through all the runs and carries the
 * next free id, the parameters common to all units and the longest countertop board. The ids of
 * what was made are kept on the project, so a later run can replace it.
 */
#include "core/design/kitchen_run.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/check/kitchen_layout.h"
#include "core/design/kitchen_countertops.h"
#include "core/design/kitchen_decor.h"
#include "core/design/kitchen_run_support.h"
#include "core/design/params.h"
#include "core/design/remove_by_id.h"
#include "core/i18n/message.h"
#include "core/io/reply_json.h"
#include "core/io/units/kitchen_decor_json.h"
#include "core/json/json.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include <array>

namespace velk {

namespace {

// Stands for the parameters of a side wall that was not given, when its length is looked up.
const json::Value null_value;

const Cabinet* cabinet_by_id(const Project& project, Id id) {
  // Searched from the back, where a unit that was just added is found at once.
  auto it = std::find_if(project.cabinets.rbegin(), project.cabinets.rend(), [id](const Cabinet& c) { return c.id == id; });
  return it == project.cabinets.rend() ? nullptr : &*it;
}

bool entry_is(const json::Value& entry, std::string_view kind) {
  const json::Value* k = entry.find("kind");
  return k != nullptr && k->is_string() && k->as_string() == kind;
}

// Picks the blind side to offer for a unit that stands in a corner. On the back wall that is the
// last entry, if there is a right wall and it is not the only entry; on the left wall it is the
// first. The count includes gaps, so a gap at the end of the back wall means no unit gets the
// offer.
std::optional<std::string> offered_blind(const Wall& wall, bool has_right, std::size_t i, std::size_t n) {
  if (std::holds_alternative<WallBack>(wall) && has_right && i > 0 && i + 1 == n) return "right";
  if (std::holds_alternative<WallLeft>(wall) && i == 0) return "right";
  return std::nullopt;
}

// Places the entries one after another, with x as the distance reached along the wall. For base
// units it also gathers the stretches that countertops will cover: neighbours share one stretch
// until a gap, a tall unit or the board length ends it. From 0, units of 600 and 800 with a gap of
// 100 between them end at 1500 and give the stretches 0 to 600 and 700 to 1500.
Result<BaseRun> lay_run(RunContext& context, Project& project, const json::Array& entries, double from,
                        const Wall& wall, double right_x, bool base) {
  BaseRun run;
  double x = from;
  std::optional<CountertopStretch> open;
  const auto close = [&] {
    if (open) run.stretches.push_back(std::move(*open));
    open.reset();
  };
  // Base units start at the origin's height, wall units at wall_bottom above it.
  const double bottom = context.origin[1] + (base ? 0 : context.wall_bottom);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RunPlace place{&context.common, context.origin, x, bottom, wall, right_x,
                         offered_blind(wall, context.has_right, i, entries.size())};
    const RunEntry entry = VELK_TRY(place_run_unit(project, place, entries[i], context.next));
    if (const auto* gap = std::get_if<RunGap>(&entry)) {
      if (base) close();
      x += gap->width;
      continue;
    }
    const RunUnit& unit = std::get<RunUnit>(entry);
    run.ids.push_back(unit.id);
    // Moves the shared counter past this unit, so the next one, on this wall or another, gets a
    // new id.
    context.next = unit.id + 1;
    // A tall unit rises through countertop height, so it ends the stretch and is not part of one.
    if (base && entry_is(entries[i], "tall")) {
      close();
    } else if (base) {
      const Cabinet* cabinet = cabinet_by_id(project, unit.id);
      const double top = cabinet->position[1] + cabinet->height;
      // A countertop longer than its board is joined at a unit's edge, never across a unit.
      if (open && x > open->start && x + unit.width - open->start > context.board_length + 1e-6) close();
      // With a 2800 mm board and units of 600, the fifth unit would bring the stretch to 3000, so
      // the first one ends at 2400 and this unit opens the next. A single unit wider than the
      // board still gets a stretch of its own.
      if (!open) {
        open = CountertopStretch{x, x + unit.width, top, {}};
      } else {
        open->end = x + unit.width;
        // The highest unit sets the level of the stretch. Comparisons with NaN are false, so
        // without the first test a NaN top could never be replaced.
        if (std::isnan(open->top) || top > open->top) open->top = top;
      }
      if (unit.cutout) {
        const RunCutout& c = *unit.cutout;
        Cutout cut{.kind = c.kind,
                   .center = {x - open->start + unit.width / 2, 0},
                   .size = c.size,
                   .diameter = c.diameter,
                   .radius = c.radius};
        open->cutouts.push_back({cut, c.z});
      }
    }
    x += unit.width;
  }
  close();
  // Gaps at the end count too, as x has moved past them.
  run.end = x;
  return run;
}

Result<json::Array> read_unit_list(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  // A missing key is an empty list, but a null or any other value that is no list is an error.
  if (v == nullptr) return json::Array{};
  if (!v->is_array()) return fail(fmt::format(msg("{}: a list of units"), key));
  return v->as_array();
}

Result<const json::Value*> read_wall_spec(const json::Value& params, std::string_view key) {
  const json::Value* v = params.find(key);
  // Null means the same as a missing key: no such wall. Callers must test the pointer for null
  // even when the result is a success.
  if (v == nullptr || v->is_null()) return nullptr;
  if (!v->is_object()) {
    // The key replaces the leading “{}” by hand, because format would take the other braces of the
    // text for fields. A translation must therefore also begin with “{}”.
    std::string message(msg("{}: {base?, wall?, start?, wall_start?}"));
    return fail(message.replace(0, 2, key));
  }
  return v;
}

std::optional<double> number_param(const json::Value& object, std::string_view key) {
  // A value that is no number is treated like a missing one, without an error.
  const json::Value* v = object.find(key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->as_double();
}

// One side wall from its parameters to its laid runs. The spec points into the command's
// parameters, which must outlive it, and is null when the wall is not asked for.
struct SideRun {
  const json::Value* spec = nullptr;
  Wall wall;
  json::Array base, wall_units;
  BaseRun base_run, wall_run;
};

// The decor values as the command takes them; none when no decor is asked for.
struct DecorValues {
  std::optional<json::Value> plinth, top_plinth, visor, cornice;
  bool any() const { return plinth || top_plinth || visor || cornice; }
};

// Collects the decor values without checking most of them; they are read in full when the decor is
// laid. A key counts as given even when its value is null.
Result<DecorValues> take_decor_values(const json::Value& params, const json::Object& common) {
  DecorValues d;
  if (const json::Value* plinth = params.find("plinth")) {
    // A profile makes the plinth a molding, which is kept as it was given. Otherwise it is board
    // strips, and these need a material.
    if (plinth->find("profile") != nullptr) {
      d.plinth = *plinth;
    } else {
      if (!plinth->is_object())
        return fail(std::string(msg("plinth: {material?, recess?: 0} or {profile, size?, piece?, recess?}")));
      json::Object strip = plinth->as_object();
      // Strips without a material of their own take that of the units, and the run fails if there
      // is none either.
      if (strip.find("material") == nullptr) {
        const json::Value* material = common.find("material");
        if (material == nullptr) return fail(std::string(msg("plinth: a material")));
        strip.insert("material", *material);
      }
      d.plinth = json::Value(std::move(strip));
    }
  }
  if (const json::Value* top = params.find("top_plinth"); top != nullptr && params.find("countertop") != nullptr)
    d.top_plinth = *top;
  if (const json::Value* visor = params.find("visor")) d.visor = *visor;
  if (const json::Value* cornice = params.find("cornice")) d.cornice = *cornice;
  return d;
}

std::optional<RawJson> raw(const std::optional<json::Value>& v) {
  if (!v) return std::nullopt;
  return raw_json(*v);
}

// Rounds lengths for messages; nothing is laid with the result.
long long whole_mm(double v) { return static_cast<long long>(std::round(v)); }

json::Value id_list(const std::vector<Id>& ids) {
  json::Array list;
  for (Id id : ids) list.emplace_back(id);
  return list;
}

}  // namespace

Result<BaseRun> lay_base_run(RunContext& context, Project& project, const json::Array& entries, double from,
                             const Wall& wall, double right_x) {
  return lay_run(context, project, entries, from, wall, right_x, true);
}

Result<BaseRun> lay_wall_run(RunContext& context, Project& project, const json::Array& entries, double from,
                             const Wall& wall, double right_x) {
  return lay_run(context, project, entries, from, wall, right_x, false);
}

// The unit that stands in the corner at one end of a run. A gap at that end leaves the corner
// empty, so there is none. The ids leave gaps out, but once the end entry is known to be a unit,
// the first or last id belongs to it.
std::optional<Id> run_end_unit(const json::Array& entries, const std::vector<Id>& ids, bool right_end) {
  if (entries.empty() || ids.empty()) return std::nullopt;
  const json::Value& entry = right_end ? entries.back() : entries.front();
  if (entry.find("gap") != nullptr) return std::nullopt;
  return right_end ? ids.back() : ids.front();
}

Result<double> side_run_start(const Point& origin, bool room_used, const Project& project, std::optional<Id> end_unit,
                              const Wall& wall, double right_x) {
  // With an empty corner the side run starts right at the back wall.
  if (!end_unit) return origin[2];
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  // If the unit has no parts, the infinities stay and the maximum below falls back to the origin.
  double max_x = -std::numeric_limits<double>::infinity(), max_z = max_x;
  for (const BuiltPart& p : parts) {
    if (p.object != *end_unit) continue;
    max_x = std::max(max_x, p.box_origin[0] + p.box_size[0]);
    max_z = std::max(max_z, p.box_origin[2] + p.box_size[2]);
  }
  // A unit that stops short of the right wall does not stand in its corner.
  if (std::holds_alternative<WallRight>(wall) && room_used && right_x - 1 > max_x) return origin[2];
  // The side run starts in front of the corner unit: a unit reaching z = 560 from an origin at 0
  // gives 560.
  return std::max(origin[2], max_z);
}

// Edits the given project step by step, so kitchen.plan hands in a copy. With check_lengths off,
// units that are too long for their wall do not fail the run.
Result<json::Value> run_kitchen(Project& project, const json::Value& params, bool check_lengths) {
  VELK_TRY(require_object(params));
  // Nothing but a true boolean replaces the former kitchen; another value under this key is
  // ignored.
  if (const json::Value* replace = params.find("replace"); replace != nullptr && replace->type() == json::Type::Bool &&
                                                             replace->as_bool()) {
    const std::vector<Id> built = std::exchange(project.kitchen_built, {});
    for (Id id : built) (void)remove_by_id(project, id);  // what the user removed since is passed over
  }

  RunContext context;
  if (const json::Value* origin = params.find("origin")) {
    auto read = json::from_json<Point>(*origin);
    if (!read) return fail(fmt::format(msg("origin: {}"), read.error()));
    context.origin = *read;
  } else if (project.room) {
    context.origin = project.room->origin;
  }
  const Point& origin = context.origin;
  // The room is used only when the run starts within 0.5 mm of its origin on all three axes. From
  // here on a null room means that no lengths or walls are known from it.
  const Room* room = nullptr;
  if (project.room && std::ranges::all_of(std::array{0, 1, 2}, [&](int k) {
        return std::abs(project.room->origin[k] - origin[k]) < 0.5;
      }))
    room = &*project.room;
  context.wall_bottom = number_param(params, "wall_bottom").value_or(1400);
  context.common = extra_unit_params(params).as_object();

  const json::Value* left_spec = VELK_TRY(read_wall_spec(params, "left"));
  const json::Value* right_spec = VELK_TRY(read_wall_spec(params, "right"));
  const json::Array base = VELK_TRY(read_unit_list(params, "base"));
  const json::Array wall = VELK_TRY(read_unit_list(params, "wall"));
  std::vector<SideRun> sides;
  // The right wall's position is not known yet and is filled in after the back wall is laid. Left
  // comes before right, which also settles the order of ids.
  for (const auto& [spec, w] : {std::pair<const json::Value*, Wall>{left_spec, WallLeft{}}, {right_spec, WallRight{}}}) {
    SideRun side{.spec = spec, .wall = w};
    if (spec != nullptr) {
      side.base = VELK_TRY(read_unit_list(*spec, "base"));
      side.wall_units = VELK_TRY(read_unit_list(*spec, "wall"));
    }
    sides.push_back(std::move(side));
  }
  if (base.empty() && wall.empty() && std::ranges::all_of(sides, [](const SideRun& s) { return s.base.empty() && s.wall_units.empty(); }))
    return fail(std::string(msg("kitchen.run: give base and/or wall units")));

  // Must be set before the back wall is laid, because it decides whether its last unit is offered
  // a blind side.
  context.has_right = room != nullptr || right_spec != nullptr;
  const json::Value* countertop = params.find("countertop");
  context.board_length = VELK_TRY(countertop_board_length(project, countertop));
  // Read after the replaced parts are gone; from then on the counter in the context gives the ids.
  context.next = VELK_TRY(next_id(project));

  const BaseRun main_base = VELK_TRY(lay_base_run(context, project, base, origin[0], WallBack{}, 0));
  const BaseRun main_wall = VELK_TRY(lay_wall_run(context, project, wall, origin[0], WallBack{}, 0));
  // Without a room the right wall stands where the longer of the two back rows ends. The back runs
  // above could not know this yet and pass 0.
  const double right_x = room != nullptr ? origin[0] + room->width : std::max(main_base.end, main_wall.end);

  for (SideRun& side : sides) {
    if (side.spec == nullptr) continue;
    const bool right = std::holds_alternative<WallRight>(side.wall);
    if (right) side.wall = WallRight{right_x};
    // A given start is measured from the origin's z. Otherwise the matching row of the back wall
    // decides, base for base and wall for wall, by its last unit for the right side and its first
    // for the left.
    const auto start_of = [&](std::string_view key, const json::Array& entries, const BaseRun& run) -> Result<double> {
      if (auto start = number_param(*side.spec, key)) return *start + origin[2];
      return side_run_start(origin, room != nullptr, project, run_end_unit(entries, run.ids, right), side.wall, right_x);
    };
    const double base_start = VELK_TRY(start_of("start", base, main_base));
    const double wall_start = VELK_TRY(start_of("wall_start", wall, main_wall));
    side.base_run = VELK_TRY(lay_base_run(context, project, side.base, base_start, side.wall, right_x));
    side.wall_run = VELK_TRY(lay_wall_run(context, project, side.wall_units, wall_start, side.wall, right_x));
  }

  CountertopPieces pieces;
  if (countertop != nullptr) {
    std::vector<SideStretches> side_stretches;
    for (const SideRun& side : sides)
      if (side.spec != nullptr) side_stretches.emplace_back(side.wall, side.base_run.stretches);
    // Made after all the base runs, since it takes the stretches of the back and side walls
    // together.
    pieces = VELK_TRY(make_countertops(project, *countertop, main_base.stretches, side_stretches, origin, right_x,
                                       context.next));
  }

  // Cleared in any case, so that a run without decor does not keep the record of an earlier one.
  project.kitchen_decor.reset();
  LaidDecor laid;
  const DecorValues values = VELK_TRY(take_decor_values(params, context.common));
  if (values.any()) {
    // The record holds what is needed to lay the decor again without the command's parameters: the
    // walls with their units, the countertops and the values as given. The front wall is known
    // only with a room, as the origin's z plus its depth.
    KitchenDecor decor{.origin = origin,
                       .right_x = right_x,
                       .has_right = context.has_right,
                       .front_wall = room != nullptr ? std::optional(origin[2] + room->depth) : std::nullopt,
                       .wall_bottom = context.wall_bottom,
                       .countertops = pieces.per_wall,
                       .plinth = raw(values.plinth),
                       .top_plinth = raw(values.top_plinth),
                       .visor = raw(values.visor),
                       .cornice = raw(values.cornice)};
    const auto units_of = [](const BaseRun& b, const BaseRun& w) {
      std::vector<Id> ids = b.ids;
      ids.insert(ids.end(), w.ids.begin(), w.ids.end());
      return ids;
    };
    decor.walls.emplace_back(WallBack{}, units_of(main_base, main_wall));
    for (const SideRun& side : sides)
      if (side.spec != nullptr) decor.walls.emplace_back(side.wall, units_of(side.base_run, side.wall_run));
    laid = VELK_TRY(lay_kitchen_decor(project, decor));
    // Plinths, then moldings, then visors, whatever their ids: a visor with id 4 and its cornice
    // with id 5 are stored as 5, 4.
    for (const auto* list : {&laid.plinths, &laid.moldings, &laid.visors})
      decor.made.insert(decor.made.end(), list->begin(), list->end());
    project.kitchen_decor = std::move(decor);
  }

  const std::vector<PlanWall> walls = VELK_TRY(kitchen_wall_runs(project, origin));
  if (check_lengths) {
    for (const auto& [name, spec, message] :
         {std::tuple{"back", &params, msg("the back wall is {} mm: its units reach {} mm, {} mm too long")},
          std::tuple{"left", left_spec, msg("the left wall is {} mm: its units reach {} mm, {} mm too long")},
          std::tuple{"right", right_spec, msg("the right wall is {} mm: its units reach {} mm, {} mm too long")}}) {
      // Null when the wall has neither a length of its own nor one from the room; there is nothing
      // to check then.
      const std::optional<double> length = wall_length(spec != nullptr ? *spec : null_value, room, name);
      if (!length) continue;
      auto run = std::ranges::find(walls, std::string_view(name), &PlanWall::wall);
      if (run == walls.end()) continue;
      const double end = std::max(run->base_end, run->wall_end);
      // Half a millimetre is forgiven: on a wall of 3000, an end at 3000.4 passes, while 3001
      // fails as 1 mm too long.
      if (end > *length + 0.5)
        return fail(fmt::format(fmt::runtime(message), whole_mm(*length), whole_mm(end), whole_mm(end - *length)));
    }
  }

  // The ids follow the order of laying: back base, back wall, then the same two for left and
  // right.
  std::vector<Id> unit_ids = main_base.ids;
  unit_ids.insert(unit_ids.end(), main_wall.ids.begin(), main_wall.ids.end());
  for (const SideRun& side : sides)
    for (const BaseRun* run : {&side.base_run, &side.wall_run}) unit_ids.insert(unit_ids.end(), run->ids.begin(), run->ids.end());
  json::Array wall_values;
  for (const PlanWall& w : walls) wall_values.push_back(serialize_plan_wall_value(w));
  json::Object reply;
  reply.insert("ids", id_list(unit_ids));
  reply.insert("countertops", id_list(pieces.ids));
  reply.insert("plinths", id_list(laid.plinths));
  reply.insert("moldings", id_list(laid.moldings));
  reply.insert("visors", id_list(laid.visors));
  reply.insert("walls", std::move(wall_values));
  json::Value value(std::move(reply));
  // Taken from the finished reply, so moldings count as well as units: units 1 and 2 with a socle
  // 3 give 1, 2, 3. A later run with replace removes exactly these.
  project.kitchen_built = reply_ids(value);
  return value;
}

Result<json::Value> kitchen_run_command(Project& project, std::string_view, const json::Value& params) {
  return run_kitchen(project, params, true);
}

json::Value extra_unit_params(const json::Value& params) {
  // Keys the run uses itself. All others are handed to each unit as common parameters, so a new
  // key for the run must be added here or it would reach the units as well.
  static constexpr std::array<std::string_view, 13> run_keys = {
      "replace", "origin", "base",   "wall",   "countertop", "wall_bottom", "left",
      "right",   "plinth", "length", "cornice", "visor",     "top_plinth"};
  json::Object extra;
  if (params.is_object())
    for (const auto& [key, value] : params.as_object())
      if (std::ranges::find(run_keys, key) == run_keys.end()) extra.insert(key, value);
  return extra;
}

}  // namespace velk
