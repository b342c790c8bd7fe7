/*
 * Turns the stretches of base units along a kitchen's walls into countertop records in the
 * project, and files each new id under the walls it serves. The caller's countertop value is the
 * template: depth and corner are taken out as layout settings and the other fields are copied into
 * each piece. Main pieces are made first, then side pieces, with ids counting up from the shared
 * `next`. In wing mode a side run's first stretch is folded into the main piece at its corner, so
 * the side loop passes over it.
 */
#include "core/design/kitchen_countertops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/design/kitchen_run_support.h"
#include "core/design/patches.h"
#include "core/design/record_forms.h"
#include "core/i18n/message.h"
#include "core/io/units/countertop_json.h"
#include "core/model/queries.h"

namespace velk {

namespace {

constexpr double tolerance = 1e-6;

json::Value point_value(double x, double y, double z) {
  return json::Array{json::Value(x), json::Value(y), json::Value(z)};
}

// The counter moves on only after the record is accepted, so a refused piece leaves `next`
// unchanged.
Result<Id> make_piece(Project& project, json::Object fields, Id& next) {
  const Id id = next;
  VELK_TRY(add_listed(project.countertops, id, json::Value(std::move(fields)), "Countertop", countertop_form()));
  ++next;
  return id;
}

json::Value cutout_list(const std::vector<Cutout>& cutouts) {
  json::Array list;
  for (const Cutout& c : cutouts) list.push_back(serialize_cutout_value(c));
  return list;
}

// Only the first start and the last end are compared, so `main` must be ordered from left to
// right. A wall that is not the left one is taken as the right one.
bool main_reaches(const std::vector<CountertopStretch>& main, const Wall& corner, const Point& origin, double right_x) {
  if (main.empty()) return false;
  if (std::holds_alternative<WallLeft>(corner)) return std::abs(main.front().start - origin[0]) <= tolerance;
  return std::abs(main.back().end - right_x) <= tolerance;
}

}  // namespace

Result<double> countertop_board_length(const Project& project, const json::Value* countertop) {
  const json::Value* material = countertop != nullptr ? countertop->find("material") : nullptr;
  // Infinity lets a caller compare lengths without a special case.
  if (material == nullptr || !material->is_string()) return std::numeric_limits<double>::infinity();
  const Material board = VELK_TRY(find_material(project, material->as_string()));
  // A 4100 sheet gives 4070 with a trim of 15 and 4080 with none.
  return board.sheet[0] - (board.trim ? 2 * *board.trim : 20);
}

Result<CountertopPieces> make_countertops(Project& project, const json::Value& countertop,
                                          const std::vector<CountertopStretch>& main,
                                          const std::vector<SideStretches>& sides, const Point& origin, double right_x,
                                          Id& next) {
  if (!countertop.is_object())
    return fail(std::string(msg("countertop: {material, depth?: 600, edge?, corner?: butt|wing}")));
  json::Object fields = countertop.as_object();
  // A missing or non-number depth becomes 600. The key is erased after it is read, and the
  // resolved number goes into each piece below.
  const json::Value* depth_value = fields.find("depth");
  const double depth = depth_value != nullptr && depth_value->is_number() ? depth_value->as_double() : 600;
  fields.erase("depth");
  bool wing_mode = false;
  if (const json::Value* corner = fields.find("corner")) {
    if (!corner->is_string() || (corner->as_string() != "butt" && corner->as_string() != "wing"))
      return fail(std::string(msg("countertop corner: butt or wing")));
    // This must come before the erase, because `corner` points into `fields`.
    wing_mode = corner->as_string() == "wing";
    fields.erase("corner");
  }

  // The first stretch of each side run becomes a wing of the main piece at its corner.
  std::vector<std::pair<Wall, CountertopStretch>> wings;
  if (wing_mode) {
    const std::vector<Wall> corners{WallLeft{}, WallRight{right_x}};
    wings = walls_with_units(sides, corners);
    for (const auto& [wall, piece] : wings)
      if (!main_reaches(main, wall, origin, right_x))
        return fail(std::string(msg("countertop wing: the main run's base units must reach the corner")));
    // A piece holds one "wing" value. With two or more main pieces the first takes the left wing
    // and the last the right.
    if (wings.size() == 2 && main.size() == 1)
      return fail(std::string(
          msg("countertop corner wing: one piece with two wings (a U) is not supported — use corner: butt")));
  }
  const auto wing_of = [&](bool left) -> const std::pair<Wall, CountertopStretch>* {
    for (const auto& w : wings)
      if (std::holds_alternative<WallLeft>(w.first) == left) return &w;
    return nullptr;
  };

  CountertopPieces pieces;
  for (std::size_t k = 0; k < main.size(); ++k) {
    const CountertopStretch& s = main[k];
    const double length = s.end - s.start;
    json::Object piece = fields;
    std::vector<Cutout> cutouts;
    for (const StretchCutout& c : s.cutouts) {
      Cutout cut = c.cut;
      // A cut-out without its own z sits at mid-depth: 300 for a depth of 600.
      cut.center[1] = c.z.value_or(depth / 2);
      cutouts.push_back(cut);
    }
    std::vector<Wall> wing_walls;
    for (const bool left : {true, false}) {
      const auto* wing = wing_of(left);
      if (wing == nullptr || (left ? k != 0 : k + 1 != main.size())) continue;
      const CountertopStretch& w = wing->second;
      json::Object wing_value;
      wing_value.insert("side", left ? "left" : "right");
      // The wing is measured from the back wall line, not from the main piece's front, so it
      // includes the corner square.
      wing_value.insert("length", w.end - origin[2]);
      wing_value.insert("width", depth);
      piece.insert("wing", std::move(wing_value));
      for (const StretchCutout& c : w.cutouts) {
        Cutout cut = c.cut;
        const double z = c.z.value_or(depth / 2);
        // The wing runs across the main piece, so the axes swap: distance from the side wall
        // becomes x, and the place along that wall becomes the second coordinate. With length 3000
        // and z 300, x is 300 on the left and 2700 on the right.
        cut.center = {left ? z : length - z, w.start + c.cut.center[0] - origin[2]};
        if (cut.size) cut.size = Pair{(*cut.size)[1], (*cut.size)[0]};
        cutouts.push_back(cut);
      }
      wing_walls.push_back(wing->first);
    }
    piece.insert("length", length);
    piece.insert("depth", depth);
    piece.insert("position", point_value(s.start, s.top, origin[2]));
    piece.insert("cutouts", cutout_list(cutouts));
    const Id id = VELK_TRY(make_piece(project, std::move(piece), next));
    pieces.ids.push_back(id);
    add_to_wall_list(pieces.per_wall, WallBack{}, id);
    for (const Wall& w : wing_walls) add_to_wall_list(pieces.per_wall, w, id);
  }

  for (const auto& [wall, stretches] : sides) {
    const bool left = std::holds_alternative<WallLeft>(wall);
    for (std::size_t k = 0; k < stretches.size(); ++k) {
      if (wing_mode && k == 0) continue;
      const CountertopStretch& s = stretches[k];
      // A side piece whose run begins beyond the main piece's front is drawn back to it.
      double a = s.start;
      // With the back line at 0 and depth 600, a start of 650 is drawn back to 600, while 500
      // stays.
      if (!wing_mode && k == 0 && main_reaches(main, wall, origin, right_x)) a = std::min(s.start, origin[2] + depth);
      std::vector<Cutout> cutouts;
      for (const StretchCutout& c : s.cutouts) {
        Cutout cut = c.cut;
        const double along = s.start + c.cut.center[0];
        // A left piece is anchored at its far end and turned 90, so its cut-outs count back from
        // there. For a stretch from 600 to 2400 with a cut-out 400 along, the left piece has it at
        // 1400 and the right piece at 400.
        cut.center = {left ? s.end - along : along - a, c.z.value_or(depth / 2)};
        cutouts.push_back(cut);
      }
      json::Object piece = fields;
      piece.insert("length", s.end - a);
      piece.insert("depth", depth);
      piece.insert("position", left ? point_value(origin[0], s.top, s.end) : point_value(right_x, s.top, a));
      piece.insert("rotation", left ? 90 : -90);
      piece.insert("cutouts", cutout_list(cutouts));
      const Id id = VELK_TRY(make_piece(project, std::move(piece), next));
      pieces.ids.push_back(id);
      add_to_wall_list(pieces.per_wall, wall, id);
    }
  }
  return pieces;
}

}  // namespace velk
